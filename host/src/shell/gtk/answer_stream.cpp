#include "shell/gtk/answer_stream.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <utility>

namespace vesk::shell::gtk {
namespace {

// What is left to read. The engine may read on a worker thread of its own, and close on another.
struct Unread {
    std::mutex mutex;
    std::deque<net::MappedBlock> blocks;
    std::size_t offset = 0;  // into the first block

    gssize read(char* into, std::size_t room) {
        std::lock_guard lock(mutex);
        std::size_t copied = 0;
        while (copied < room && !blocks.empty()) {
            const net::MappedBlock& front = blocks.front();
            const std::size_t taken = std::min(room - copied, front.size() - offset);
            std::memcpy(into + copied, front.data() + offset, taken);
            copied += taken;
            offset += taken;
            if (offset == front.size()) {
                blocks.pop_front();
                offset = 0;
            }
        }
        return static_cast<gssize>(copied);
    }

    void drop() {
        std::lock_guard lock(mutex);
        blocks.clear();
        offset = 0;
    }
};

struct VeskAnswerStream {
    GInputStream parent;
    Unread* unread;
};

struct VeskAnswerStreamClass {
    GInputStreamClass parent_class;
};

G_DEFINE_TYPE(VeskAnswerStream, vesk_answer_stream, G_TYPE_INPUT_STREAM)

gssize read_answer(GInputStream* stream, void* buffer, gsize count, GCancellable*, GError**) {
    return reinterpret_cast<VeskAnswerStream*>(stream)->unread->read(static_cast<char*>(buffer), count);
}

gboolean close_answer(GInputStream* stream, GCancellable*, GError**) {
    reinterpret_cast<VeskAnswerStream*>(stream)->unread->drop();
    return TRUE;
}

// Reading is a copy from memory: done at once, not on a worker thread as a stream with only a
// blocking read would be.
void read_answer_async(GInputStream* stream, void* buffer, gsize count, int, GCancellable* cancellable,
                       GAsyncReadyCallback done, gpointer data) {
    GTask* task = g_task_new(stream, cancellable, done, data);
    g_task_return_int(task, read_answer(stream, buffer, count, cancellable, nullptr));
    g_object_unref(task);
}

gssize read_answer_finish(GInputStream*, GAsyncResult* result, GError** error) {
    return g_task_propagate_int(G_TASK(result), error);
}

void close_answer_async(GInputStream* stream, int, GCancellable* cancellable, GAsyncReadyCallback done,
                        gpointer data) {
    GTask* task = g_task_new(stream, cancellable, done, data);
    g_task_return_boolean(task, close_answer(stream, cancellable, nullptr));
    g_object_unref(task);
}

gboolean close_answer_finish(GInputStream*, GAsyncResult* result, GError** error) {
    return g_task_propagate_boolean(G_TASK(result), error);
}

void finalize_answer(GObject* object) {
    delete reinterpret_cast<VeskAnswerStream*>(object)->unread;
    G_OBJECT_CLASS(vesk_answer_stream_parent_class)->finalize(object);
}

void vesk_answer_stream_class_init(VeskAnswerStreamClass* type) {
    G_INPUT_STREAM_CLASS(type)->read_fn = &read_answer;
    G_INPUT_STREAM_CLASS(type)->close_fn = &close_answer;
    G_INPUT_STREAM_CLASS(type)->read_async = &read_answer_async;
    G_INPUT_STREAM_CLASS(type)->read_finish = &read_answer_finish;
    G_INPUT_STREAM_CLASS(type)->close_async = &close_answer_async;
    G_INPUT_STREAM_CLASS(type)->close_finish = &close_answer_finish;
    G_OBJECT_CLASS(type)->finalize = &finalize_answer;
}

void vesk_answer_stream_init(VeskAnswerStream* stream) { stream->unread = new Unread(); }

}  // namespace

GObjectPtr<GInputStream> answer_stream(std::vector<net::MappedBlock> blocks) {
    auto* stream = static_cast<VeskAnswerStream*>(g_object_new(vesk_answer_stream_get_type(), nullptr));
    for (auto& block : blocks) stream->unread->blocks.push_back(std::move(block));
    return GObjectPtr<GInputStream>(G_INPUT_STREAM(stream));
}

}  // namespace vesk::shell::gtk

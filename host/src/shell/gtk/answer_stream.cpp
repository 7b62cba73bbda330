#include "shell/gtk/answer_stream.h"

#include <string>
#include <utility>

#include "net/api_relay.h"

namespace vesk::shell::gtk {
namespace {

using net::AnswerFlow;

// An answer past its size bound ends once its bytes past the bound are read, not in an error:
// the engine drops the bytes the page has not read yet when a stream fails, and the page's own
// count of them past its bound is what tells it the answer is too large rather than cut off. It
// never takes such a body for whole: it holds more than its bound allows.
bool fails(const AnswerFlow::Read& got) {
    return got.state == AnswerFlow::Read::State::Failed && got.failure != net::RelayFailure::TooLarge;
}

// Tells `task` what the flow gave; takes the task's reference.
void return_read(GTask* task, const AnswerFlow::Read& got) {
    if (fails(got)) {
        g_task_return_new_error(task, G_IO_ERROR, G_IO_ERROR_FAILED, "the answer ended: %s",
                                std::string(net::failure_name(got.failure)).c_str());
        g_object_unref(task);
        return;
    }
    switch (got.state) {
        case AnswerFlow::Read::State::Bytes:
        case AnswerFlow::Read::State::Wait:
            g_task_return_int(task, static_cast<gssize>(got.bytes));
            break;
        case AnswerFlow::Read::State::End:
        case AnswerFlow::Read::State::Failed:
            g_task_return_int(task, 0);
            break;
    }
    g_object_unref(task);
}

// The engine's reads of one answer. Main thread, but for the wake-ups it is handed from others.
struct Reader : std::enable_shared_from_this<Reader> {
    std::shared_ptr<AnswerFlow> flow;
    MainLoop* loop = nullptr;
    // The engine's read waiting for bytes; it holds the stream.
    GTask* pending = nullptr;
    void* buffer = nullptr;
    gsize count = 0;
    gulong cancel_handler = 0;

    void wake() {
        loop->dispatch([reader = weak_from_this()] {
            if (auto held = reader.lock()) held->retry();
        });
    }

    void retry() {
        if (!pending) return;
        GCancellable* cancellable = g_task_get_cancellable(pending);
        const bool cancelled = g_cancellable_is_cancelled(cancellable);
        const AnswerFlow::Read got =
            cancelled ? AnswerFlow::Read{} : flow->read(static_cast<char*>(buffer), count);
        if (got.state == AnswerFlow::Read::State::Wait) return;
        GTask* task = std::exchange(pending, nullptr);
        if (cancel_handler) g_cancellable_disconnect(cancellable, std::exchange(cancel_handler, 0));
        if (cancelled) {
            g_task_return_error_if_cancelled(task);
            g_object_unref(task);
            return;
        }
        return_read(task, got);
    }
};

struct VeskAnswerStream {
    GInputStream parent;
    std::shared_ptr<Reader>* reader;
};

struct VeskAnswerStreamClass {
    GInputStreamClass parent_class;
};

G_DEFINE_TYPE(VeskAnswerStream, vesk_answer_stream, G_TYPE_INPUT_STREAM)

Reader& reader_of(GInputStream* stream) { return **reinterpret_cast<VeskAnswerStream*>(stream)->reader; }

gssize read_answer(GInputStream* stream, void* buffer, gsize count, GCancellable*, GError** error) {
    const auto got = reader_of(stream).flow->read_blocking(static_cast<char*>(buffer), count);
    if (!fails(got)) return static_cast<gssize>(got.bytes);
    g_set_error(error, G_IO_ERROR, G_IO_ERROR_FAILED, "the answer ended: %s",
                std::string(net::failure_name(got.failure)).c_str());
    return -1;
}

gboolean close_answer(GInputStream* stream, GCancellable*, GError**) {
    reader_of(stream).flow->close();
    return TRUE;
}

void on_cancelled(GCancellable*, gpointer data) {
    if (auto reader = static_cast<std::weak_ptr<Reader>*>(data)->lock()) reader->wake();
}

void forget_reader(gpointer data) { delete static_cast<std::weak_ptr<Reader>*>(data); }

// Bytes already there are a copy from memory, done at once; otherwise the read waits on the main
// loop for the flow's next bytes, not on a worker thread.
void read_answer_async(GInputStream* stream, void* buffer, gsize count, int, GCancellable* cancellable,
                       GAsyncReadyCallback done, gpointer data) {
    GTask* task = g_task_new(stream, cancellable, done, data);
    Reader& reader = reader_of(stream);
    const auto got = reader.flow->read(static_cast<char*>(buffer), count);
    if (got.state != AnswerFlow::Read::State::Wait) return return_read(task, got);
    reader.pending = task;
    reader.buffer = buffer;
    reader.count = count;
    if (cancellable)
        reader.cancel_handler =
            g_cancellable_connect(cancellable, G_CALLBACK(&on_cancelled),
                                  new std::weak_ptr<Reader>(reader.weak_from_this()), &forget_reader);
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
    auto* stream = reinterpret_cast<VeskAnswerStream*>(object);
    (*stream->reader)->flow->close();
    delete stream->reader;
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

void vesk_answer_stream_init(VeskAnswerStream* stream) {
    stream->reader = new std::shared_ptr<Reader>(std::make_shared<Reader>());
}

}  // namespace

GObjectPtr<GInputStream> answer_stream(std::shared_ptr<net::AnswerFlow> flow, MainLoop& loop) {
    auto* stream = static_cast<VeskAnswerStream*>(g_object_new(vesk_answer_stream_get_type(), nullptr));
    Reader& reader = **stream->reader;
    reader.flow = std::move(flow);
    reader.loop = &loop;
    reader.flow->on_ready([held = reader.weak_from_this()] {
        if (auto reader = held.lock()) reader->wake();
    });
    return GObjectPtr<GInputStream>(G_INPUT_STREAM(stream));
}

}  // namespace vesk::shell::gtk

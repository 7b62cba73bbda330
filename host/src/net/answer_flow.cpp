/*
 * Passes a body from a transfer to its reader through a queue of blocks guarded by one mutex.
 * push() adds at the back, read() copies from the front, and end() or close() finishes the
 * transfer's or the reader's side. Callbacks to the other side are picked while the lock is held
 * but called after it is released, since they may come back into the flow and the mutex is not
 * recursive.
 */
#include "net/answer_flow.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vesk::net {
namespace {

constexpr std::size_t kFlowBlock = 1024 * 1024;
// The transfer goes on once the reader has taken half the window: not at every small read.
constexpr std::size_t kResumeBelow = kFlowWindow / 2;

}  // namespace

AnswerFlow::AnswerFlow(std::vector<MappedBlock> blocks, Transfer transfer) : m_transfer(std::move(transfer)) {
    for (auto& block : blocks) {
        m_unread += block.size();
        m_blocks.push_back(std::move(block));
    }
}

AnswerFlow::AnswerFlow(std::vector<MappedBlock> blocks) : AnswerFlow(std::move(blocks), {}) {
    m_ended = true;
}

AnswerFlow::Push AnswerFlow::push(std::string_view bytes) {
    std::function<void()> wake;
    {
        std::lock_guard lock(m_mutex);
        if (m_closed) return Push::Gone;
        while (!bytes.empty()) {
            if (m_blocks.empty() || m_blocks.back().room() == 0) {
                MappedBlock block(std::max(kFlowBlock, bytes.size()));
                if (!block.mapped()) return Push::NoMemory;
                m_blocks.push_back(std::move(block));
            }
            const std::size_t taken = m_blocks.back().append(bytes);
            bytes.remove_prefix(taken);
            m_unread += taken;
        }
        // Once set, the flag holds until the reader has drained to half the window: at 4 MiB
        // unread the transfer is to wait, at 3 MiB it still does, and at 2 MiB it goes on.
        m_full = m_full || m_unread >= kFlowWindow;
        wake = arrived();
    }
    if (wake) wake();
    return Push::Taken;
}

void AnswerFlow::end(std::optional<RelayFailure> failure) {
    std::function<void()> wake;
    {
        std::lock_guard lock(m_mutex);
        if (m_ended) return;
        m_ended = true;
        m_failure = failure;
        // The transfer is over: the reader has nothing more to ask of it.
        m_transfer = {};
        wake = arrived();
    }
    if (wake) wake();
}

bool AnswerFlow::full() const {
    std::lock_guard lock(m_mutex);
    return m_full;
}

std::function<void()> AnswerFlow::arrived() {
    m_arrival.notify_all();
    // One wake-up answers one Wait: the flag is cleared here, so further pushes stay silent until
    // a read finds nothing again.
    if (!m_waiting) return {};
    m_waiting = false;
    return m_ready;
}

AnswerFlow::Read AnswerFlow::read_locked(char* into, std::size_t room, std::function<void()>& resume) {
    std::size_t copied = 0;
    while (copied < room && m_unread > 0) {
        const MappedBlock& front = m_blocks.front();
        const std::size_t taken = std::min(room - copied, front.size() - m_offset);
        std::memcpy(into + copied, front.data() + m_offset, taken);
        copied += taken;
        m_offset += taken;
        m_unread -= taken;
        // The block still being filled (the last) stays until it is full.
        if (m_offset == front.size() && (front.room() == 0 || m_ended)) {
            m_blocks.pop_front();
            m_offset = 0;
        }
    }
    if (m_full && m_unread <= kResumeBelow) {
        m_full = false;
        resume = m_transfer.resume;
    }
    // Bytes copied are reported before the end or a failure, which a later read then gets, so
    // nothing received ahead of a failure is lost. A read with no room counts as Bytes with 0.
    if (copied > 0 || room == 0) return {Read::State::Bytes, copied};
    if (!m_ended) return {Read::State::Wait};
    if (m_failure) return {Read::State::Failed, 0, *m_failure};
    return {Read::State::End};
}

AnswerFlow::Read AnswerFlow::read(char* into, std::size_t room) {
    std::function<void()> resume;
    Read got;
    {
        std::lock_guard lock(m_mutex);
        got = read_locked(into, room, resume);
        m_waiting = got.state == Read::State::Wait;
    }
    if (resume) resume();
    return got;
}

AnswerFlow::Read AnswerFlow::read_blocking(char* into, std::size_t room) {
    std::function<void()> resume;
    Read got;
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            // A Wait here sleeps on the condition variable and leaves m_waiting alone, so a
            // blocking reader does not ask for the ready callback.
            got = read_locked(into, room, resume);
            if (got.state != Read::State::Wait) break;
            m_arrival.wait(lock);
        }
    }
    if (resume) resume();
    return got;
}

void AnswerFlow::on_ready(std::function<void()> ready) {
    std::lock_guard lock(m_mutex);
    m_ready = std::move(ready);
}

void AnswerFlow::close() {
    std::function<void()> stop;
    {
        std::lock_guard lock(m_mutex);
        if (m_closed) return;
        m_closed = true;
        m_blocks.clear();
        m_offset = 0;
        m_unread = 0;
        m_ready = {};
        // After end() the transfer has nothing left to stop, so only a body still coming is
        // stopped.
        if (!m_ended) stop = m_transfer.stop;
        m_transfer = {};
    }
    if (stop) stop();
}

}  // namespace vesk::net

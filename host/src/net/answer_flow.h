// An answer's body between the transfer loop, which adds its bytes as they come, and the engine,
// which reads them. The transfer waits while kFlowWindow or more lies unread, so a large answer is
// held about a window at a time; each block goes back to the system once read past.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "net/answer_buffer.h"
#include "net/relay_failure.h"

namespace vesk::net {

inline constexpr std::size_t kFlowWindow = 4 * 1024 * 1024;

class AnswerFlow {
public:
    // What the flow asks of its transfer, from the reader's thread.
    struct Transfer {
        std::function<void()> resume;  // the reader has made room
        std::function<void()> stop;    // the reader has gone
    };

    // A body still coming, `blocks` its first bytes.
    AnswerFlow(std::vector<MappedBlock> blocks, Transfer transfer);
    // A body already whole.
    explicit AnswerFlow(std::vector<MappedBlock> blocks);
    AnswerFlow(const AnswerFlow&) = delete;
    AnswerFlow& operator=(const AnswerFlow&) = delete;

    enum class Push {
        Taken,
        Gone,      // the reader has gone: the transfer stops
        NoMemory,  // the transfer stops
    };
    // The transfer's side. Takes the bytes whatever lies unread: the transfer waits once it is
    // full(), at its loop's next turn.
    Push push(std::string_view bytes);
    // The body ended: whole, or with `failure`. Only the first end counts.
    void end(std::optional<RelayFailure> failure);
    // Whether the transfer waits for the reader (not a stall: the page is not reading).
    bool full() const;

    struct Read {
        enum class State { Bytes, Wait, End, Failed };
        State state = State::End;
        std::size_t bytes = 0;
        RelayFailure failure = RelayFailure::CutOff;
    };
    // The reader's side; Wait when nothing is there yet: `ready` is then called once the next
    // bytes or the end are there, on the transfer's thread.
    Read read(char* into, std::size_t room);
    // As read(), waiting for bytes instead of saying Wait.
    Read read_blocking(char* into, std::size_t room);
    void on_ready(std::function<void()> ready);
    // The reader has gone: what is unread is given back, and the transfer stops.
    void close();

private:
    Read read_locked(char* into, std::size_t room, std::function<void()>& resume);
    // Called with the lock held; returns the reader's wake-up to call once it is let go.
    std::function<void()> arrived();

    mutable std::mutex m_mutex;
    std::condition_variable m_arrival;
    std::deque<MappedBlock> m_blocks;
    std::size_t m_offset = 0;  // into the first block
    std::size_t m_unread = 0;
    Transfer m_transfer;
    std::function<void()> m_ready;
    bool m_waiting = false;
    bool m_full = false;
    bool m_ended = false;
    bool m_closed = false;
    std::optional<RelayFailure> m_failure;
};

}  // namespace vesk::net

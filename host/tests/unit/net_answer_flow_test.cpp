// How an answer's body flows from its transfer to its reader: the transfer is to wait once a
// window lies unread and to go on once the reader has taken half of it, an end after bytes comes after
// them, and a reader that goes stops the transfer.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "net/answer_flow.h"

namespace vesk::net {
namespace {

constexpr std::size_t kMiB = 1024 * 1024;

// Counts how often the flow asked its transfer to go on or to stop.
struct Asked {
    int resumed = 0;
    int stopped = 0;
};

// The callbacks refer to asked, so it must outlive the flow; each test declares it first.
AnswerFlow::Transfer counted(Asked& asked) {
    return {[&asked] { ++asked.resumed; }, [&asked] { ++asked.stopped; }};
}

TEST(AnswerFlow, HoldsTheTransferAtTheWindowUntilHalfOfItIsRead) {
    Asked asked;
    AnswerFlow flow({}, counted(asked));
    std::size_t pushed = 0;
    // Pushes 1 MiB pieces, each filled with its own letter, until the flow says it is full. The
    // total must be exactly the window.
    for (char mark = 'a'; !flow.full(); ++mark, pushed += kMiB)
        EXPECT_EQ(flow.push(std::string(kMiB, mark)), AnswerFlow::Push::Taken);
    EXPECT_EQ(pushed, kFlowWindow);

    std::string piece(kMiB, '\0');
    const std::string marks = "ab";
    for (std::size_t n = 0; n < marks.size(); ++n) {
        // Checked before each read: the transfer is still held after the first MiB, and only the
        // second one brings the single resume expected below.
        EXPECT_EQ(asked.resumed, 0);
        const auto got = flow.read(piece.data(), piece.size());
        EXPECT_EQ(got.state, AnswerFlow::Read::State::Bytes);
        EXPECT_EQ(piece, std::string(kMiB, marks[n]));
    }
    EXPECT_EQ(asked.resumed, 1);
    EXPECT_FALSE(flow.full());
    EXPECT_EQ(flow.push("more"), AnswerFlow::Push::Taken);
}

TEST(AnswerFlow, TellsItsEndOnlyAfterTheBytesBeforeIt) {
    struct Case {
        std::optional<RelayFailure> failure;
        AnswerFlow::Read::State last;
    } cases[] = {{std::nullopt, AnswerFlow::Read::State::End},
                 {RelayFailure::TooLarge, AnswerFlow::Read::State::Failed},
                 {RelayFailure::CutOff, AnswerFlow::Read::State::Failed}};
    for (const auto& c : cases) {
        Asked asked;
        AnswerFlow flow({}, counted(asked));
        int ready = 0;
        flow.on_ready([&ready] { ++ready; });
        char piece[8];
        // A read that finds nothing returns Wait, and the next push announces itself through
        // on_ready once. The ends that follow find no reader waiting, so the count stays at 1.
        EXPECT_EQ(flow.read(piece, sizeof piece).state, AnswerFlow::Read::State::Wait);
        EXPECT_EQ(flow.push("head"), AnswerFlow::Push::Taken);
        EXPECT_EQ(ready, 1);
        flow.end(c.failure);
        // A second end must not replace the first: a failure given above still has to come out as
        // Failed.
        flow.end(std::nullopt);
        EXPECT_EQ(ready, 1);
        const auto bytes = flow.read(piece, sizeof piece);
        EXPECT_EQ(bytes.state, AnswerFlow::Read::State::Bytes);
        // The piece is not null-terminated, so its length comes from the read result.
        EXPECT_EQ(std::string(piece, bytes.bytes), "head");
        const auto last = flow.read(piece, sizeof piece);
        EXPECT_EQ(last.state, c.last);
        if (c.failure) EXPECT_EQ(last.failure, *c.failure);
        // The transfer is already over, so closing must not ask it to stop.
        flow.close();
        EXPECT_EQ(asked.stopped, 0);
    }
}

TEST(AnswerFlow, AReaderThatGoesStopsTheTransferOnce) {
    Asked asked;
    AnswerFlow flow({}, counted(asked));
    EXPECT_EQ(flow.push("bytes"), AnswerFlow::Push::Taken);
    // The reader leaves with bytes unread. The first close stops the transfer, the second does
    // nothing, and a later push is told Gone.
    flow.close();
    flow.close();
    EXPECT_EQ(asked.stopped, 1);
    EXPECT_EQ(flow.push("more"), AnswerFlow::Push::Gone);
}

}  // namespace
}  // namespace vesk::net

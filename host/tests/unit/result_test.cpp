/*
 * Checks that a Result made straight from a value or from make_error reports its state through
 * ok() and gives back its content, for copyable, move-only and void results.
 */
#include "util/result.h"

#include <gtest/gtest.h>

#include <memory>

namespace vesk {
namespace {

TEST(Result, CarriesValueOrError) {
    Result<int> good = 7;
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(*good, 7);

    Result<int> bad = make_error(ErrorCode::NotFound, "no such key");
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().code, ErrorCode::NotFound);
    EXPECT_EQ(bad.error().message, "no such key");
}

TEST(Result, MovesOutMoveOnlyValues) {
    Result<std::unique_ptr<int>> owned = std::make_unique<int>(3);
    // A unique_ptr cannot be copied, so value() has to be called on an rvalue to move the pointer
    // out.
    std::unique_ptr<int> taken = std::move(owned).value();
    EXPECT_EQ(*taken, 3);
}

TEST(Result, VoidResultReportsFailure) {
    Result<void> fine;
    EXPECT_TRUE(fine.ok());
    Result<void> broken = make_error(ErrorCode::Failed, "write failed");
    EXPECT_FALSE(broken.ok());
    EXPECT_EQ(broken.error().message, "write failed");
}

}  // namespace
}  // namespace vesk

// The memory copy of one entry in front of a store: it never answers what the backend no longer
// holds after a command of ours, and never keeps what a failure left unknown.
#include <gtest/gtest.h>

#include <functional>

#include "store/cached_entry_store.h"
#include "store/memory_store.h"

namespace vesk::store {
namespace {

using Op = MemoryStore::Op;

// One scenario: the steps run first, then the key is read through the cache and looked up in the
// backend. The two expected values differ where the cache is meant to answer from its copy.
struct CacheCase {
    const char* label;
    std::string key;
    // Acts on the backend directly and through the caching store.
    std::function<void(MemoryStore&, CredentialStore&)> steps;
    std::optional<std::string> answers;  // what a read of `key` through the cache then gives
    std::optional<std::string> backend;  // what the backend then holds
};

class CachedEntry : public testing::TestWithParam<CacheCase> {};

TEST_P(CachedEntry, AnswersWhatTheStepsLeft) {
    // The reference is taken before ownership moves into the cache, so the test can change the
    // backend behind the cache's back. It stays valid as long as the cache lives.
    auto owned = std::make_unique<MemoryStore>();
    MemoryStore& backend = *owned;
    // Only this key gets a memory copy.
    CachedEntryStore cached(std::move(owned), "auth_token");
    const CacheCase& c = GetParam();

    c.steps(backend, cached);
    // Failures still armed by the steps would otherwise spoil the final read, which must show what
    // the cache holds.
    backend.clear_failures();

    auto read = cached.read(c.key);
    // Any failed read counts as no answer here; the steps check error codes where the kind
    // matters.
    EXPECT_EQ(read.ok() ? std::optional(*read) : std::nullopt, c.answers);
    EXPECT_EQ(backend.get(c.key), c.backend);
}

INSTANTIATE_TEST_SUITE_P(
    Token, CachedEntry,
    testing::Values(CacheCase{"a_read_is_kept", "auth_token",
                              [](MemoryStore& b, CredentialStore& s) {
                                  b.put("auth_token", "t");
                                  (void)s.read("auth_token");
                                  // Changed directly, so the cache cannot know: it goes on
                                  // answering "t" while the backend holds "outside".
                                  b.put("auth_token", "outside");
                              },
                              "t", "outside"},
                    CacheCase{"a_failed_read_keeps_nothing", "auth_token",
                              [](MemoryStore& b, CredentialStore& s) {
                                  b.put("auth_token", "t");
                                  // A failure says nothing about the entry, so neither a value nor
                                  // its absence may be kept. The later read has to ask again and
                                  // finds "u".
                                  b.fail(Op::Read, "auth_token");
                                  EXPECT_FALSE(s.read("auth_token").ok());
                                  b.clear_failures();
                                  b.put("auth_token", "u");
                              },
                              "u", "u"},
                    CacheCase{"a_missing_entry_is_remembered", "auth_token",
                              [](MemoryStore& b, CredentialStore& s) {
                                  // NotFound is a definite answer, unlike a failure, so the
                                  // absence is kept and the entry put next stays unseen.
                                  EXPECT_EQ(s.read("auth_token").error().code, ErrorCode::NotFound);
                                  b.put("auth_token", "outside");
                              },
                              std::nullopt, "outside"},
                    CacheCase{"a_save_after_a_missing_entry", "auth_token",
                              [](MemoryStore&, CredentialStore& s) {
                                  EXPECT_EQ(s.read("auth_token").error().code, ErrorCode::NotFound);
                                  // The write has to replace the remembered absence, or the read
                                  // after a save would still find nothing.
                                  ASSERT_TRUE(s.write("auth_token", "t").ok());
                              },
                              "t", "t"},
                    CacheCase{"a_write_reaches_the_backend_and_the_copy", "auth_token",
                              [](MemoryStore& b, CredentialStore& s) {
                                  ASSERT_TRUE(s.write("auth_token", "w").ok());
                                  // With backend reads failing, "w" can only come from the copy
                                  // the write left.
                                  b.fail(Op::Read, "auth_token");
                                  EXPECT_EQ(*s.read("auth_token"), "w");
                              },
                              "w", "w"},
                    CacheCase{"a_refused_write_drops_the_copy", "auth_token",
                              [](MemoryStore& b, CredentialStore& s) {
                                  ASSERT_TRUE(s.write("auth_token", "old").ok());
                                  // After a refused write the cache cannot tell what the backend
                                  // holds, so it keeps neither "old" nor "new". The next read goes
                                  // to the backend and finds "outside".
                                  b.fail(Op::Write, "auth_token");
                                  EXPECT_FALSE(s.write("auth_token", "new").ok());
                                  b.clear_failures();
                                  b.put("auth_token", "outside");
                              },
                              "outside", "outside"},
                    CacheCase{"an_oversized_write_keeps_the_earlier_value", "auth_token",
                              [](MemoryStore&, CredentialStore& s) {
                                  ASSERT_TRUE(s.write("auth_token", "old").ok());
                                  // One byte over the cap is refused before the backend is asked.
                                  // The stored value is therefore still known, and the copy may
                                  // stay.
                                  EXPECT_FALSE(
                                      s.write("auth_token", std::string(kMaxValueBytes + 1, 'x')).ok());
                              },
                              "old", "old"},
                    CacheCase{"a_removal_empties_both", "auth_token",
                              [](MemoryStore&, CredentialStore& s) {
                                  ASSERT_TRUE(s.write("auth_token", "t").ok());
                                  // The copy has to go with the entry, or a read would bring back
                                  // a removed token.
                                  ASSERT_TRUE(s.remove("auth_token").ok());
                              },
                              std::nullopt, std::nullopt},
                    CacheCase{"a_failed_removal_still_drops_the_copy", "auth_token",
                              [](MemoryStore& b, CredentialStore& s) {
                                  ASSERT_TRUE(s.write("auth_token", "t").ok());
                                  // The removal fails, yet the copy goes: the caller wanted the
                                  // token gone, and what the backend holds is no longer certain.
                                  // The value put afterwards is found because the read asks again.
                                  b.fail(Op::Remove, "auth_token");
                                  EXPECT_FALSE(s.remove("auth_token").ok());
                                  b.clear_failures();
                                  b.put("auth_token", "outside");
                              },
                              "outside", "outside"},
                    CacheCase{"other_keys_read_through", "auth_user",
                              [](MemoryStore& b, CredentialStore& s) {
                                  ASSERT_TRUE(s.write("auth_user", "a").ok());
                                  (void)s.read("auth_user");
                                  // This key has no copy, so the change shows at once, although
                                  // the same steps on the token would still give the earlier
                                  // value.
                                  b.put("auth_user", "b");
                              },
                              "b", "b"}),
    [](const testing::TestParamInfo<CacheCase>& info) { return info.param.label; });

}  // namespace
}  // namespace vesk::store

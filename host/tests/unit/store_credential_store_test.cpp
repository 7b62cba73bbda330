// The checks every credential store makes before its backend is asked.
#include <gtest/gtest.h>

#include "store/memory_store.h"

namespace vesk::store {
namespace {

// One write and its expected outcome. A refused row names the error code it must give.
struct WriteCase {
    const char* label;
    std::string key;
    std::string value;
    std::optional<ErrorCode> refused;  // nullopt: stored
};

// The cap counts UTF-8 bytes: each of these letters takes two.
std::string arabic_letters(std::size_t count) {
    // Three letters, for example, make six bytes, so half the cap in letters fills an even cap
    // exactly.
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) text += "\xD8\xB9";
    return text;
}

class CredentialWrites : public testing::TestWithParam<WriteCase> {};

TEST_P(CredentialWrites, CheckKeyAndValueFirst) {
    MemoryStore store;
    // Put in directly, so that a refused write can be shown to have left the stored entry alone.
    store.put("auth_token", "earlier");
    const WriteCase& c = GetParam();
    auto written = store.write(c.key, c.value);
    if (!c.refused) {
        ASSERT_TRUE(written.ok()) << written.error().message;
        EXPECT_EQ(store.get(c.key), c.value);
        return;
    }
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().code, *c.refused);
    // Rows with another key check this too: a bad key must not disturb the entry already there.
    EXPECT_EQ(store.get("auth_token"), "earlier");
}

// Both limits are tried at the cap and one byte past it. The value with a NUL is given its length,
// 3, because a plain literal would end at the NUL. "\xC3(" is not UTF-8, since \xC3 must be
// followed by a continuation byte. The last key shows that spaces, slashes and dots in a key are
// accepted as they are.
INSTANTIATE_TEST_SUITE_P(
    Store, CredentialWrites,
    testing::Values(
        WriteCase{"empty_value", "auth_token", "", std::nullopt},
        WriteCase{"at_limit", "auth_token", std::string(kMaxValueBytes, 'v'), std::nullopt},
        WriteCase{"over_limit", "auth_token", std::string(kMaxValueBytes + 1, 'v'), ErrorCode::TooLarge},
        WriteCase{"arabic_at_limit", "auth_token", arabic_letters(kMaxValueBytes / 2), std::nullopt},
        WriteCase{"arabic_over_limit", "auth_token", arabic_letters(kMaxValueBytes / 2) + "a",
                  ErrorCode::TooLarge},
        WriteCase{"value_with_nul", "auth_token", std::string("a\0b", 3), ErrorCode::InvalidInput},
        WriteCase{"value_not_utf8", "auth_token", "\xC3(", ErrorCode::InvalidInput},
        WriteCase{"empty_key", "", "v", ErrorCode::InvalidInput},
        WriteCase{"key_not_utf8", "ui_prefs::\xFF", "v", ErrorCode::InvalidInput},
        WriteCase{"company_key_as_sent", "tabs_state:: 12/../x", "v", std::nullopt}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.label); });

TEST(CredentialStore, MissingEntriesAreNotFound) {
    MemoryStore store;
    EXPECT_EQ(store.read("auth_user").error().code, ErrorCode::NotFound);
    EXPECT_EQ(store.remove("auth_user").error().code, ErrorCode::NotFound);
    // The entry is still missing, but a failing backend must report Failed, so that a caller does
    // not take an unreadable store for an empty one.
    store.fail(MemoryStore::Op::Read, "auth_user");
    EXPECT_EQ(store.read("auth_user").error().code, ErrorCode::Failed);
}

}  // namespace
}  // namespace vesk::store

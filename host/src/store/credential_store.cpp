/*
 * Checks keys and written values, then hands them as owned strings to the backend's `*_impl` hook,
 * which can rely on a valid key. A refused call never reaches the backend.
 */
#include "store/credential_store.h"

#include <glib.h>

namespace vesk::store {
namespace {

// False also for text with a NUL byte in it, so backends can pass keys on as C strings without
// cutting them short.
bool is_utf8(std::string_view text) { return g_utf8_validate_len(text.data(), text.size(), nullptr); }

Result<void> check_key(std::string_view key) {
    if (key.empty() || !is_utf8(key)) return make_error(ErrorCode::InvalidInput, "invalid credential key");
    return {};
}

}  // namespace

Result<std::string> CredentialStore::read(std::string_view key) {
    if (auto valid = check_key(key); !valid) return valid.error();
    return read_impl(std::string(key));
}

Result<void> CredentialStore::write(std::string_view key, std::string_view value) {
    if (auto valid = check_key(key); !valid) return valid;
    // Size goes first, so an oversized value is refused without being scanned. Exactly 1048576
    // bytes still pass.
    if (value.size() > kMaxValueBytes)
        return make_error(ErrorCode::TooLarge, "credential value over its size limit");
    if (!is_utf8(value)) return make_error(ErrorCode::InvalidInput, "credential value is not UTF-8 text");
    return write_impl(std::string(key), std::string(value));
}

Result<void> CredentialStore::keep(std::string_view key, std::string_view value) {
    if (auto valid = check_key(key); !valid) return valid;
    return keep_impl(std::string(key), std::string(value));
}

Result<void> CredentialStore::remove(std::string_view key) {
    if (auto valid = check_key(key); !valid) return valid;
    return remove_impl(std::string(key));
}

}  // namespace vesk::store

// The credential store: one text entry per key, read and written whole. The program uses the
// Secret Service (secret_service_store.h); unit tests use the in-memory store (memory_store.h).
// Every method may be called from any thread; of two writes to one key the later one wins.
// Reads, writes and removals never bring up a prompt: a locked keyring answers ErrorCode::Locked,
// and only unlock() asks the user.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "util/result.h"

namespace vesk::store {

// The largest value an entry holds, in bytes of UTF-8. A larger write is refused before the
// backend is asked, and the entry keeps its earlier value.
inline constexpr std::size_t kMaxValueBytes = 1024 * 1024;

class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // The entry's text. ErrorCode::NotFound when the key has no entry; other codes on failure.
    Result<std::string> read(std::string_view key);
    // Creates or replaces the entry. ErrorCode::TooLarge over kMaxValueBytes, InvalidInput for
    // a key or value that is not UTF-8 text (or an empty key).
    Result<void> write(std::string_view key, std::string_view value);
    // ErrorCode::NotFound when there was no entry.
    Result<void> remove(std::string_view key);
    // Asks the user to unlock the keyring: one system prompt, which may wait long for an answer,
    // so never on the GTK main thread. ErrorCode::Locked when the keyring stays locked.
    Result<void> unlock() { return unlock_impl(); }
    // Holds a value for the rest of the run without writing the keyring: for a value built on an
    // entry the keyring, left locked, would not show. ErrorCode::KeptInMemory when held; a store
    // that holds nothing in memory answers ErrorCode::Locked.
    Result<void> keep(std::string_view key, std::string_view value);

protected:
    virtual Result<std::string> read_impl(const std::string& key) = 0;
    virtual Result<void> write_impl(const std::string& key, const std::string& value) = 0;
    virtual Result<void> remove_impl(const std::string& key) = 0;
    // A store that never locks has nothing to ask.
    virtual Result<void> unlock_impl() { return {}; }
    virtual Result<void> keep_impl(const std::string&, const std::string&) {
        return make_error(ErrorCode::Locked, "nothing is held in memory");
    }
};

}  // namespace vesk::store

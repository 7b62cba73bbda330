// A credential store that keeps one entry's text in memory in front of another store, so the
// entry read before every REST call costs no backend round trip. The copy is the text or the
// entry's absence, as last read or written. Writes go to the backend first, then to the copy; a
// failed write or a removal drops the copy; a read that fails for another reason than a missing
// entry caches nothing. Every other key reads and writes straight through.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "store/credential_store.h"

namespace vesk::store {

class CachedEntryStore : public CredentialStore {
public:
    CachedEntryStore(std::unique_ptr<CredentialStore> backend, std::string cached_key)
        : m_backend(std::move(backend)), m_cached_key(std::move(cached_key)) {}

protected:
    Result<std::string> read_impl(const std::string& key) override;
    Result<void> write_impl(const std::string& key, const std::string& value) override;
    Result<void> remove_impl(const std::string& key) override;
    Result<void> keep_impl(const std::string& key, const std::string& value) override;

private:
    std::unique_ptr<CredentialStore> m_backend;
    const std::string m_cached_key;
    // Held across the backend call too, so a read cannot put back a value a concurrent write or
    // removal has just replaced.
    std::mutex m_mutex;
    std::optional<Result<std::string>> m_copy;  // a text, or ErrorCode::NotFound
};

}  // namespace vesk::store

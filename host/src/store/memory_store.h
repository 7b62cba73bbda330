// An in-memory credential store for tests, with switchable failures per operation.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "store/credential_store.h"

namespace vesk::store {

class MemoryStore : public CredentialStore {
public:
    enum class Op { Read, Write, Remove };

    // Makes every later `op` on `key` fail (ErrorCode::Failed); an empty key means every key.
    void fail(Op op, std::string key = {});
    void clear_failures();

    // Direct access for test set-up and checks, bypassing failures and limits.
    void put(const std::string& key, const std::string& value);
    std::optional<std::string> get(const std::string& key) const;
    std::map<std::string, std::string> entries() const;

protected:
    Result<std::string> read_impl(const std::string& key) override;
    Result<void> write_impl(const std::string& key, const std::string& value) override;
    Result<void> remove_impl(const std::string& key) override;

private:
    bool fails(Op op, const std::string& key) const;

    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_entries;
    std::multimap<Op, std::string> m_failures;
};

}  // namespace vesk::store

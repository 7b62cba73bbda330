// An in-memory credential store for tests, with switchable failures per operation and a lock
// whose unlock prompt the test answers.
#pragma once

#include <functional>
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

    // Locks the store: every read, write and removal then answers ErrorCode::Locked, until an
    // unlock() whose prompt answers true. The prompt runs on the unlocking thread, outside the
    // store's lock, so it may wait for the test.
    void lock(std::function<bool()> prompt);
    // How many times unlock() brought up the prompt.
    int prompts() const;

    // Direct access for test set-up and checks, bypassing failures and limits.
    void put(const std::string& key, const std::string& value);
    std::optional<std::string> get(const std::string& key) const;
    std::map<std::string, std::string> entries() const;

protected:
    Result<std::string> read_impl(const std::string& key) override;
    Result<void> write_impl(const std::string& key, const std::string& value) override;
    Result<void> remove_impl(const std::string& key) override;
    Result<void> unlock_impl() override;

private:
    bool fails(Op op, const std::string& key) const;

    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_entries;
    std::multimap<Op, std::string> m_failures;
    bool m_locked = false;
    std::function<bool()> m_prompt;
    int m_prompts = 0;
};

}  // namespace vesk::store

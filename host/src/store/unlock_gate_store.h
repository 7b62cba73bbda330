// Decides who may bring up the keyring's unlock prompt, so that a locked keyring asks once for
// one thing the user does, not once for every entry read or written.
// - Calls that meet a locked keyring share one unlock attempt: one already under way is waited
//   for, never started twice.
// - Background work (the start's restore, preferences, workspaces, the session entries the pages
//   keep) asks only while no unlock has been refused in this run; after a refusal it never asks
//   again.
// - An explicit user action (a UserAction on the calling thread: sign-in, sign-out) may ask once
//   more, so that a user who accepts then gets the session stored.
// - What a refused unlock leaves unwritten stays in memory for the rest of the run (answered with
//   ErrorCode::KeptInMemory), and later reads see it: the sign-in's session too, so the user
//   works until the program ends. An entry held in memory is never written to the keyring by
//   this run, as its value may stand on an entry the run could not read (keep()). What cannot be
//   removed counts as removed for this run; background work is answered KeptInMemory, a user
//   action the keyring's own error.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "store/credential_store.h"

namespace vesk::store {

// Marks the store calls its thread makes while it lives as one user action, which may bring up
// the unlock prompt once. A nested one is part of the outer action.
class UserAction {
public:
    UserAction();
    ~UserAction();
    UserAction(const UserAction&) = delete;
    UserAction& operator=(const UserAction&) = delete;

private:
    friend class UnlockGateStore;
    static UserAction* current();

    bool m_asked = false;
};

class UnlockGateStore final : public CredentialStore {
public:
    explicit UnlockGateStore(std::unique_ptr<CredentialStore> backend) : m_backend(std::move(backend)) {}

protected:
    Result<std::string> read_impl(const std::string& key) override;
    Result<void> write_impl(const std::string& key, const std::string& value) override;
    Result<void> remove_impl(const std::string& key) override;
    Result<void> keep_impl(const std::string& key, const std::string& value) override;

private:
    // Runs `call`; when the keyring is locked and the caller may ask, unlocks it (or waits for
    // the unlock under way) and runs `call` once more.
    template <typename Call>
    auto with_unlock(Call call) -> decltype(call());
    // True when the keyring was unlocked for the caller.
    bool unlock_for_caller();

    std::unique_ptr<CredentialStore> m_backend;
    std::mutex m_mutex;
    std::condition_variable m_unlock_ended;
    bool m_unlocking = false;
    std::uint64_t m_unlocks = 0;  // attempts ended
    bool m_last_unlocked = false;
    bool m_refused = false;
    // Entries held in memory for the rest of the run: a text, or nullopt for a removed entry.
    std::map<std::string, std::optional<std::string>> m_kept;
};

}  // namespace vesk::store

/*
 * Stands between callers and a backend keyring: a call is tried, and a Locked answer leads through
 * with_unlock to at most one unlock and one retry. A write or removal that still ends Locked is
 * settled in m_kept, which reads consult before the backend. m_mutex guards m_kept and the unlock
 * state but is never held during a backend call, so an open prompt does not block calls that need
 * only memory.
 */
#include "store/unlock_gate_store.h"

namespace vesk::store {
namespace {

thread_local UserAction* t_action = nullptr;

Error kept_in_memory() {
    return make_error(ErrorCode::KeptInMemory, "kept in memory: the keyring stays locked");
}

bool is_locked(const Error& error) { return error.code == ErrorCode::Locked; }

}  // namespace

UserAction::UserAction() {
    // Only the outermost action registers, so nested ones share its m_asked, and their destructors
    // leave the pointer alone.
    if (!t_action) t_action = this;
}

UserAction::~UserAction() {
    if (t_action == this) t_action = nullptr;
}

UserAction* UserAction::current() { return t_action; }

bool UnlockGateStore::unlock_for_caller() {
    UserAction* action = UserAction::current();
    std::unique_lock lock(m_mutex);
    if (m_unlocking) {
        // Waiting on the count rather than on m_unlocking lets a waiter go on even if another
        // attempt starts before it wakes: having seen 4, it accepts 5 or 6.
        const std::uint64_t seen = m_unlocks;
        m_unlock_ended.wait(lock, [&] { return m_unlocks != seen; });
        // The user answered a prompt while this action ran: that was its one.
        if (action) action->m_asked = true;
        return m_last_unlocked;
    }
    const bool may_ask = action ? !action->m_asked : !m_refused;
    if (!may_ask) return false;
    if (action) action->m_asked = true;
    m_unlocking = true;
    lock.unlock();
    auto unlocked = m_backend->unlock();
    lock.lock();
    m_unlocking = false;
    ++m_unlocks;
    m_last_unlocked = unlocked.ok();
    // Only a Locked answer counts as a refusal; another failure leaves background work free to ask
    // later. Nothing resets the flag.
    if (!unlocked && is_locked(unlocked.error())) m_refused = true;
    m_unlock_ended.notify_all();
    return m_last_unlocked;
}

template <typename Call>
auto UnlockGateStore::with_unlock(Call call) -> decltype(call()) {
    auto result = call();
    if (result || !is_locked(result.error()) || !unlock_for_caller()) return result;
    return call();
}

Result<std::string> UnlockGateStore::read_impl(const std::string& key) {
    {
        std::lock_guard lock(m_mutex);
        if (auto kept = m_kept.find(key); kept != m_kept.end()) {
            if (kept->second) return *kept->second;
            return make_error(ErrorCode::NotFound, "no entry");
        }
    }
    auto read = with_unlock([&] { return m_backend->read(key); });
    if (read || !is_locked(read.error())) return read;
    // Locked stays the answer of a refusal alone, after which keep() holds what stands on the
    // entry: one still locked after the keyring opened sits elsewhere, and must not read as missing.
    std::lock_guard lock(m_mutex);
    if (!m_refused) return make_error(ErrorCode::Failed, "the entry stays locked");
    return read;
}

Result<void> UnlockGateStore::write_impl(const std::string& key, const std::string& value) {
    {
        std::lock_guard lock(m_mutex);
        auto kept = m_kept.find(key);
        // Only a held text stops here; a nullopt left by a removal lets the write try the keyring,
        // and success erases that mark.
        if (kept != m_kept.end() && kept->second) {
            m_kept[key] = value;
            return kept_in_memory();
        }
    }
    auto written = with_unlock([&] { return m_backend->write(key, value); });
    std::lock_guard lock(m_mutex);
    if (written) {
        m_kept.erase(key);
        return written;
    }
    if (!is_locked(written.error())) return written;
    m_kept[key] = value;
    return kept_in_memory();
}

Result<void> UnlockGateStore::remove_impl(const std::string& key) {
    const bool background = UserAction::current() == nullptr;
    auto removed = with_unlock([&] { return m_backend->remove(key); });
    std::lock_guard lock(m_mutex);
    auto kept = m_kept.find(key);
    // True for a held text, false for a removal mark. A text that lived only in memory was still
    // removed, so the backend's NotFound then becomes success.
    const bool held = kept != m_kept.end() && kept->second;
    if (removed || removed.error().code == ErrorCode::NotFound) {
        if (kept != m_kept.end()) m_kept.erase(kept);
        if (held) return {};
        return removed;
    }
    if (!is_locked(removed.error())) return removed;
    // Hides the entry still in the keyring: later reads find this mark and answer NotFound.
    m_kept[key] = std::nullopt;
    if (background) return kept_in_memory();
    return removed;
}

Result<void> UnlockGateStore::keep_impl(const std::string& key, const std::string& value) {
    std::lock_guard lock(m_mutex);
    m_kept[key] = value;
    return kept_in_memory();
}

}  // namespace vesk::store

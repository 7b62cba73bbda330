/*
 * Stands in for a real keyring: entries live in a map, and a lock flag and a list of injected
 * failures decide whether a call reaches it. Each hook takes the mutex, then tests the lock, then
 * the failures, then the map, so a locked store answers Locked even where a failure is also
 * injected.
 */
#include "store/memory_store.h"

namespace vesk::store {

void MemoryStore::fail(Op op, std::string key) {
    std::lock_guard lock(m_mutex);
    m_failures.emplace(op, std::move(key));
}

void MemoryStore::clear_failures() {
    std::lock_guard lock(m_mutex);
    m_failures.clear();
}

void MemoryStore::lock(std::function<bool()> prompt) {
    std::lock_guard lock(m_mutex);
    m_locked = true;
    m_prompt = std::move(prompt);
}

int MemoryStore::prompts() const {
    std::lock_guard lock(m_mutex);
    return m_prompts;
}

void MemoryStore::put(const std::string& key, const std::string& value) {
    std::lock_guard lock(m_mutex);
    m_entries[key] = value;
}

std::optional<std::string> MemoryStore::get(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    auto entry = m_entries.find(key);
    if (entry == m_entries.end()) return std::nullopt;
    return entry->second;
}

std::map<std::string, std::string> MemoryStore::entries() const {
    std::lock_guard lock(m_mutex);
    return m_entries;
}

// Takes no lock itself: the caller already holds m_mutex, which is not recursive. After
// fail(Op::Write, "a"), writing "a" fails while writing "b" or reading "a" still works.
bool MemoryStore::fails(Op op, const std::string& key) const {
    auto [first, last] = m_failures.equal_range(op);
    for (auto it = first; it != last; ++it) {
        if (it->second.empty() || it->second == key) return true;
    }
    return false;
}

Result<std::string> MemoryStore::read_impl(const std::string& key) {
    std::lock_guard lock(m_mutex);
    if (m_locked) return make_error(ErrorCode::Locked, "locked");
    if (fails(Op::Read, key)) return make_error(ErrorCode::Failed, "injected read failure");
    auto entry = m_entries.find(key);
    if (entry == m_entries.end()) return make_error(ErrorCode::NotFound, "no entry");
    return entry->second;
}

Result<void> MemoryStore::write_impl(const std::string& key, const std::string& value) {
    std::lock_guard lock(m_mutex);
    if (m_locked) return make_error(ErrorCode::Locked, "locked");
    if (fails(Op::Write, key)) return make_error(ErrorCode::Failed, "injected write failure");
    m_entries[key] = value;
    return {};
}

Result<void> MemoryStore::remove_impl(const std::string& key) {
    std::lock_guard lock(m_mutex);
    if (m_locked) return make_error(ErrorCode::Locked, "locked");
    if (fails(Op::Remove, key)) return make_error(ErrorCode::Failed, "injected delete failure");
    if (m_entries.erase(key) == 0) return make_error(ErrorCode::NotFound, "no entry");
    return {};
}

Result<void> MemoryStore::unlock_impl() {
    // The prompt is copied out and run after this block has released m_mutex, so it may itself
    // call the store. It is counted before it is answered, so a dismissed prompt counts too, while
    // unlocking an open store counts nothing.
    std::function<bool()> prompt;
    {
        std::lock_guard lock(m_mutex);
        if (!m_locked) return {};
        ++m_prompts;
        prompt = m_prompt;
    }
    if (!prompt()) return make_error(ErrorCode::Locked, "the prompt was dismissed");
    // Taken again because the flag is shared; a dismissed prompt has returned above and left the
    // store locked.
    std::lock_guard lock(m_mutex);
    m_locked = false;
    return {};
}

}  // namespace vesk::store

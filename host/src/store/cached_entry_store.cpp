/*
 * Remembers the last known answer for m_cached_key and sends calls for other keys straight to the
 * backend. Reads fill the copy; the three changing methods replace or drop it under the same
 * mutex.
 */
#include "store/cached_entry_store.h"

namespace vesk::store {

Result<std::string> CachedEntryStore::read_impl(const std::string& key) {
    if (key != m_cached_key) return m_backend->read(key);
    std::lock_guard lock(m_mutex);
    if (m_copy) return *m_copy;
    auto text = m_backend->read(key);
    // NotFound is kept too, so a missing entry is not looked up again; after Locked, say, the next
    // read asks again.
    if (text || text.error().code == ErrorCode::NotFound) m_copy = text;
    return text;
}

Result<void> CachedEntryStore::write_impl(const std::string& key, const std::string& value) {
    if (key != m_cached_key) return m_backend->write(key, value);
    std::lock_guard lock(m_mutex);
    auto written = m_backend->write(key, value);
    if (written)
        m_copy = Result<std::string>(value);
    else
        m_copy.reset();
    return written;
}

Result<void> CachedEntryStore::remove_impl(const std::string& key) {
    if (key != m_cached_key) return m_backend->remove(key);
    std::lock_guard lock(m_mutex);
    m_copy.reset();
    return m_backend->remove(key);
}

Result<void> CachedEntryStore::keep_impl(const std::string& key, const std::string& value) {
    if (key != m_cached_key) return m_backend->keep(key, value);
    std::lock_guard lock(m_mutex);
    // Dropped whatever keep answers, so the next read asks the backend, which may now hold another
    // value.
    m_copy.reset();
    return m_backend->keep(key, value);
}

}  // namespace vesk::store

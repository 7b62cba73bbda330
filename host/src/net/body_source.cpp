/*
 * Hands out an in-memory body piece by piece through one offset, which read() advances and
 * rewind() resets for resending.
 */
#include "net/body_source.h"

#include <algorithm>
#include <cstring>

namespace vesk::net {

std::optional<std::size_t> StringBody::read(char* into, std::size_t room) {
    const std::size_t taken = std::min(room, m_bytes.size() - m_at);
    std::memcpy(into, m_bytes.data() + m_at, taken);
    m_at += taken;
    return taken;
}

bool StringBody::rewind() {
    m_at = 0;
    return true;
}

}  // namespace vesk::net

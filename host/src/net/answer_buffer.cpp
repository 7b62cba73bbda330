/*
 * Collects bytes in anonymous memory mappings and passes those mappings on without copying them. A
 * block owns its mapping and fills from the front; the buffer appends to its last block and maps
 * another when that one is full. A failed mapping shows as a block without data, which the
 * buffer's append turns into false.
 */
#include "net/answer_buffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace vesk::net {
namespace {

// Most answers are a few kilobytes; past the first block the blocks are large enough that a
// big file takes few of them.
constexpr std::size_t kFirstBlock = 64 * 1024;
constexpr std::size_t kLaterBlock = 1024 * 1024;

}  // namespace

MappedBlock::MappedBlock(std::size_t capacity) {
    if (capacity == 0) return;
    void* mapped = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return;
    m_data = static_cast<char*>(mapped);
    m_capacity = capacity;
}

MappedBlock::~MappedBlock() {
    if (m_data) munmap(m_data, m_capacity);
}

MappedBlock::MappedBlock(MappedBlock&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)),
      m_capacity(std::exchange(other.m_capacity, 0)),
      m_size(std::exchange(other.m_size, 0)) {}

MappedBlock& MappedBlock::operator=(MappedBlock&& other) noexcept {
    if (this != &other) {
        if (m_data) munmap(m_data, m_capacity);
        m_data = std::exchange(other.m_data, nullptr);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

std::size_t MappedBlock::append(std::string_view bytes) {
    const std::size_t taken = std::min(bytes.size(), room());
    // With no room or no bytes the copy is skipped, so memcpy is not given the null pointer of an
    // unmapped block.
    if (taken > 0) std::memcpy(m_data + m_size, bytes.data(), taken);
    m_size += taken;
    return taken;
}

void AnswerBuffer::expect(std::size_t length) { m_expected = length; }

bool AnswerBuffer::append(std::string_view bytes) {
    while (!bytes.empty()) {
        if (m_blocks.empty() || m_blocks.back().room() == 0) {
            // A declared length still outstanding sets the size: 300000 expected and nothing
            // stored maps 300000 bytes at once. With no declaration the first block is 64 KiB and
            // later ones 1 MiB, and bytes past a declared length also go to 1 MiB blocks.
            const std::size_t capacity = m_expected > m_size ? m_expected - m_size
                                         : m_blocks.empty()  ? kFirstBlock
                                                             : kLaterBlock;
            MappedBlock block(capacity);
            if (!block.mapped()) return false;
            m_blocks.push_back(std::move(block));
        }
        const std::size_t taken = m_blocks.back().append(bytes);
        bytes.remove_prefix(taken);
        m_size += taken;
    }
    return true;
}

std::vector<MappedBlock> AnswerBuffer::take_blocks() {
    m_size = 0;
    m_expected = 0;
    return std::exchange(m_blocks, {});
}

std::string AnswerBuffer::text() const {
    std::string joined;
    joined.reserve(m_size);
    for (const auto& block : m_blocks) joined.append(block.data(), block.size());
    return joined;
}

}  // namespace vesk::net

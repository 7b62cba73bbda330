// An answer's bytes as they come, held once: in blocks mapped from the system (never a buffer
// grown by copying), each given back to it whole as soon as its reader lets go of it. A body of a
// declared length gets one block of that length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::net {

class MappedBlock {
public:
    // An empty block when the system has no memory for it.
    explicit MappedBlock(std::size_t capacity);
    ~MappedBlock();
    MappedBlock(MappedBlock&& other) noexcept;
    MappedBlock& operator=(MappedBlock&& other) noexcept;
    MappedBlock(const MappedBlock&) = delete;
    MappedBlock& operator=(const MappedBlock&) = delete;

    bool mapped() const { return m_data != nullptr; }
    const char* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    std::size_t room() const { return m_capacity - m_size; }
    // Appends what fits; returns how much did.
    std::size_t append(std::string_view bytes);

private:
    char* m_data = nullptr;
    std::size_t m_capacity = 0;
    std::size_t m_size = 0;
};

class AnswerBuffer {
public:
    // The body will be `length` bytes long (a declared Content-Length within its bound).
    void expect(std::size_t length);
    // False when memory could not be had.
    bool append(std::string_view bytes);
    std::size_t size() const { return m_size; }
    // The blocks, in order; the buffer is empty after.
    std::vector<MappedBlock> take_blocks();
    // A copy of the bytes, for the small answers read whole (sign-in calls, tests).
    std::string text() const;

private:
    std::vector<MappedBlock> m_blocks;
    std::size_t m_size = 0;
    std::size_t m_expected = 0;
};

}  // namespace vesk::net

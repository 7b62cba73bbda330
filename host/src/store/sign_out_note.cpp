/*
 * Keeps one yes-or-no fact behind a single interface in one of two places: the existence of a
 * file, which outlives the process, or an atomic flag, which does not. The file's content is never
 * read, so writing it twice or clearing it when absent changes nothing. File errors are not
 * thrown; only write() reports them.
 */
#include "store/sign_out_note.h"

#include <glib.h>

#include <atomic>
#include <fstream>
#include <system_error>

namespace vesk::store {
namespace {

class FileNote final : public SignOutNote {
public:
    explicit FileNote(std::filesystem::path path) : m_path(std::move(path)) {}

    bool pending() const override {
        std::error_code error;
        return std::filesystem::exists(m_path, error);
    }
    bool write() override {
        std::error_code error;
        // The folder's error goes unread: without the folder the open below fails, and good()
        // reports that.
        std::filesystem::create_directories(m_path.parent_path(), error);
        std::ofstream file(m_path, std::ios::trunc);
        return file.good();
    }
    void clear() override {
        std::error_code error;
        std::filesystem::remove(m_path, error);
    }

private:
    std::filesystem::path m_path;
};

class MemoryNote final : public SignOutNote {
public:
    bool pending() const override { return m_pending; }
    bool write() override {
        m_pending = true;
        return true;
    }
    void clear() override { m_pending = false; }

private:
    std::atomic<bool> m_pending = false;
};

}  // namespace

std::unique_ptr<SignOutNote> file_sign_out_note(std::filesystem::path path) {
    return std::make_unique<FileNote>(std::move(path));
}

std::unique_ptr<SignOutNote> default_sign_out_note() {
    return file_sign_out_note(std::filesystem::path(g_get_user_state_dir()) / "com.vesk.app" / "signed-out");
}

std::unique_ptr<SignOutNote> memory_sign_out_note() { return std::make_unique<MemoryNote>(); }

}  // namespace vesk::store

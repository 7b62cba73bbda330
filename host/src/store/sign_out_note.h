// A note, kept beside the credential store, that a sign-out has begun and the stored token may
// still be there: written before the keyring is asked to remove it, gone once it is removed.
// While it is there the token counts as gone: the next start removes it before any restore,
// and a new sign-in replaces the note. It holds no secret. Any thread.
#pragma once

#include <filesystem>
#include <memory>

namespace vesk::store {

class SignOutNote {
public:
    virtual ~SignOutNote() = default;
    virtual bool pending() const = 0;
    // False when the note could not be kept.
    virtual bool write() = 0;
    virtual void clear() = 0;
};

// The note as an empty file at `path`, its folder made when needed.
std::unique_ptr<SignOutNote> file_sign_out_note(std::filesystem::path path);
// The program's file: "com.vesk.app/signed-out" in the user's state folder (XDG_STATE_HOME).
std::unique_ptr<SignOutNote> default_sign_out_note();
// In memory only, for tests.
std::unique_ptr<SignOutNote> memory_sign_out_note();

}  // namespace vesk::store

// One company's UI preferences: a free-form JSON object kept whole in "ui_prefs::<company id>".
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "store/credential_store.h"

namespace vesk::store {

// The pseudo company under which the picture-in-picture viewer keeps its preferences.
inline constexpr std::string_view kPipCompanyId = "__pip__";

std::string ui_prefs_key(std::string_view company_id);

// The stored object; an empty object when there is none or it does not read as an object.
// Fails only when the store itself cannot be read, so that a caller about to rewrite the object
// does not replace preferences it merely could not see.
Result<nlohmann::json> read_ui_prefs(CredentialStore& store, std::string_view company_id);

// As read_ui_prefs, with an empty object for every failure.
nlohmann::json load_ui_prefs(CredentialStore& store, std::string_view company_id);

// Writes the object whole; InvalidInput when it is not an object or nests too deep, else the
// store's own error when the write fails.
Result<void> store_ui_prefs(CredentialStore& store, std::string_view company_id, const nlohmann::json& prefs);

// As store_ui_prefs, held in memory for the rest of the run and never written to the keyring
// (CredentialStore::keep): for an object built without the stored one, which a locked keyring hid.
Result<void> keep_ui_prefs(CredentialStore& store, std::string_view company_id, const nlohmann::json& prefs);

// Removes `members` from the company's stored object; other members stay. Nothing is written
// when none of them is stored.
void remove_ui_pref_members(CredentialStore& store, std::string_view company_id,
                            std::initializer_list<std::string_view> members);

// The viewer's copies of the session (its token among them) go when the session ends.
void forget_pip_session(CredentialStore& store);

}  // namespace vesk::store

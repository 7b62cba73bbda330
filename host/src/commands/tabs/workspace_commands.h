// Bodies of the tab-workspace and UI-preference commands. Reads answer null or an empty object
// on failure; writes answer the store's error (InvalidInput for what is never stored). Run on the
// store's worker thread.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "records/tabs_records.h"
#include "store/credential_store.h"

namespace vesk::commands {

Result<void> save_tabs_state(store::CredentialStore& store, const std::string& company_id,
                             const records::TabsState& state);
// The workspace or null; moves the older company-less workspace to the company when the company
// has none.
nlohmann::json load_tabs_state(store::CredentialStore& store, const std::string& company_id);
bool delete_tabs_state(store::CredentialStore& store, const std::string& company_id);

nlohmann::json get_ui_prefs(store::CredentialStore& store, const std::string& company_id);
Result<void> save_ui_pref(store::CredentialStore& store, const std::string& company_id,
                          const std::string& key, const nlohmann::json& value);
bool delete_ui_prefs(store::CredentialStore& store, const std::string& company_id);

}  // namespace vesk::commands

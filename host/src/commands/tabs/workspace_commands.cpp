#include "commands/tabs/workspace_commands.h"

#include "records/record_io.h"
#include "store/ui_prefs_entry.h"

namespace vesk::commands {
namespace {

// Earlier versions kept one workspace for all companies under this key.
constexpr std::string_view kSharedTabsKey = "tabs_state";

std::string tabs_key(const std::string& company_id) { return "tabs_state::" + company_id; }

std::optional<records::TabsState> read_tabs(store::CredentialStore& store, std::string_view key) {
    auto text = store.read(key);
    if (!text) return std::nullopt;
    auto state = records::read_text<records::TabsState>(*text);
    if (!state) return std::nullopt;
    return std::move(*state);
}

}  // namespace

bool save_tabs_state(store::CredentialStore& store, const std::string& company_id,
                     const records::TabsState& state) {
    if (company_id.empty()) return false;
    return store.write(tabs_key(company_id), records::write_text(state)).ok();
}

nlohmann::json load_tabs_state(store::CredentialStore& store, const std::string& company_id) {
    if (company_id.empty()) return nullptr;
    if (auto own = read_tabs(store, tabs_key(company_id))) return records::write_value(*own);

    auto shared = read_tabs(store, kSharedTabsKey);
    if (!shared) return nullptr;
    // The shared entry goes only once the company holds its copy: nothing is lost on a failed write.
    if (save_tabs_state(store, company_id, *shared)) (void)store.remove(kSharedTabsKey);
    return records::write_value(*shared);
}

bool delete_tabs_state(store::CredentialStore& store, const std::string& company_id) {
    if (company_id.empty()) return false;
    return store.remove(tabs_key(company_id)).ok();
}

nlohmann::json get_ui_prefs(store::CredentialStore& store, const std::string& company_id) {
    return store::load_ui_prefs(store, company_id);
}

bool save_ui_pref(store::CredentialStore& store, const std::string& company_id, const std::string& key,
                  const nlohmann::json& value) {
    auto prefs = store::load_ui_prefs(store, company_id);
    prefs[key] = value;
    return store::store_ui_prefs(store, company_id, prefs);
}

bool delete_ui_prefs(store::CredentialStore& store, const std::string& company_id) {
    return store.remove(store::ui_prefs_key(company_id)).ok();
}

}  // namespace vesk::commands

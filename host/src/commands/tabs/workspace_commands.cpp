#include "commands/tabs/workspace_commands.h"

#include "records/record_io.h"
#include "store/ui_prefs_entry.h"

namespace vesk::commands {
namespace {

// Earlier versions kept one workspace for all companies under this key.
constexpr std::string_view kSharedTabsKey = "tabs_state";

std::string tabs_key(const std::string& company_id) { return "tabs_state::" + company_id; }

struct StoredTabs {
    std::optional<records::TabsState> state;
    bool replaceable = true;  // missing or unreadable text; false when the store could not be read
};

StoredTabs read_tabs(store::CredentialStore& store, std::string_view key) {
    auto text = store.read(key);
    if (!text) return {std::nullopt, text.error().code == ErrorCode::NotFound};
    auto state = records::read_text<records::TabsState>(*text);
    if (!state) return {};
    return {std::move(*state)};
}

}  // namespace

Result<void> save_tabs_state(store::CredentialStore& store, const std::string& company_id,
                             const records::TabsState& state) {
    if (company_id.empty()) return make_error(ErrorCode::InvalidInput, "a workspace needs a company");
    return store.write(tabs_key(company_id), records::write_text(state));
}

nlohmann::json load_tabs_state(store::CredentialStore& store, const std::string& company_id) {
    if (company_id.empty()) return nullptr;
    auto own = read_tabs(store, tabs_key(company_id));
    if (own.state) return records::write_value(*own.state);

    auto shared = read_tabs(store, kSharedTabsKey);
    if (!shared.state) return nullptr;
    // The company's entry is replaced only when it is missing or unreadable, not when the store
    // failed to read it; the shared entry goes only once the company holds its copy.
    if (own.replaceable && save_tabs_state(store, company_id, *shared.state))
        (void)store.remove(kSharedTabsKey);
    return records::write_value(*shared.state);
}

bool delete_tabs_state(store::CredentialStore& store, const std::string& company_id) {
    if (company_id.empty()) return false;
    return store.remove(tabs_key(company_id)).ok();
}

nlohmann::json get_ui_prefs(store::CredentialStore& store, const std::string& company_id) {
    return store::load_ui_prefs(store, company_id);
}

Result<void> save_ui_pref(store::CredentialStore& store, const std::string& company_id,
                          const std::string& key, const nlohmann::json& value) {
    auto prefs = store::read_ui_prefs(store, company_id);
    if (prefs) {
        (*prefs)[key] = value;
        return store::store_ui_prefs(store, company_id, *prefs);
    }
    // The keyring stays locked: the member alone is held for this run, never stored over the
    // object it hides.
    if (prefs.error().code != ErrorCode::Locked) return prefs.error();
    return store::keep_ui_prefs(store, company_id, nlohmann::json{{key, value}});
}

bool delete_ui_prefs(store::CredentialStore& store, const std::string& company_id) {
    return store.remove(store::ui_prefs_key(company_id)).ok();
}

}  // namespace vesk::commands

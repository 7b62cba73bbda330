/*
 * Reads and writes one JSON object per company as a text entry in the credential store. Reads go
 * through read_ui_prefs, which tells a store that could not be read from an entry that is missing
 * or unusable; load_ui_prefs drops that difference. Both writers pass the check in stored_text
 * before the store is touched.
 */
#include "store/ui_prefs_entry.h"

#include "records/json_text.h"

namespace vesk::store {

std::string ui_prefs_key(std::string_view company_id) { return "ui_prefs::" + std::string(company_id); }

Result<nlohmann::json> read_ui_prefs(CredentialStore& store, std::string_view company_id) {
    auto text = store.read(ui_prefs_key(company_id));
    if (!text) {
        // A missing entry is no failure and gives {}; any other error goes up, so
        // remove_ui_pref_members stops instead of writing over what it could not read.
        if (text.error().code == ErrorCode::NotFound) return nlohmann::json::object();
        return text.error();
    }
    auto prefs = records::parse_json_text(*text, records::DuplicateKeys::LastWins);
    if (!prefs || !prefs->is_object()) return nlohmann::json::object();
    return std::move(*prefs);
}

nlohmann::json load_ui_prefs(CredentialStore& store, std::string_view company_id) {
    auto prefs = read_ui_prefs(store, company_id);
    if (!prefs) return nlohmann::json::object();
    return std::move(*prefs);
}

namespace {

// What could not be read back is never stored.
Result<std::string> stored_text(const nlohmann::json& prefs) {
    // A depth equal to kMaxJsonDepth is already refused, not only one above it.
    if (!prefs.is_object() || records::json_depth(prefs) >= records::kMaxJsonDepth)
        return make_error(ErrorCode::InvalidInput, "preferences that would not read back");
    return records::to_compact_text(prefs);
}

}  // namespace

Result<void> store_ui_prefs(CredentialStore& store, std::string_view company_id,
                            const nlohmann::json& prefs) {
    auto text = stored_text(prefs);
    if (!text) return text.error();
    return store.write(ui_prefs_key(company_id), *text);
}

Result<void> keep_ui_prefs(CredentialStore& store, std::string_view company_id, const nlohmann::json& prefs) {
    auto text = stored_text(prefs);
    if (!text) return text.error();
    return store.keep(ui_prefs_key(company_id), *text);
}

void remove_ui_pref_members(CredentialStore& store, std::string_view company_id,
                            std::initializer_list<std::string_view> members) {
    auto prefs = read_ui_prefs(store, company_id);
    if (!prefs) return;
    std::size_t removed = 0;
    // Erasing by key answers 0 or 1, so this counts the members that were there: with only
    // pip_auth stored, forget_pip_session gets 1 and writes once.
    for (auto member : members) removed += prefs->erase(std::string(member));
    if (removed > 0) (void)store_ui_prefs(store, company_id, *prefs);
}

void forget_pip_session(CredentialStore& store) {
    remove_ui_pref_members(store, kPipCompanyId, {"pip_auth", "pip_docs"});
}

}  // namespace vesk::store

// The written form of every record: members in declaration order, every field present, null for
// an absent optional text, [] for an empty list.
#include "records/record_io.h"

namespace vesk::records {
namespace {

using ojson = nlohmann::ordered_json;

// Both branches are wrapped in ojson to give the conditional one type. The null keeps the member
// in the output, and read_optional_string turns it back into an empty optional.
ojson optional_text(const std::optional<std::string>& text) { return text ? ojson(*text) : ojson(nullptr); }

// Starts from an explicit array because a default-made ojson is null, and read_string_list refuses
// null for an empty list.
ojson text_list(const std::vector<std::string>& list) {
    auto array = ojson::array();
    for (const auto& text : list) array.push_back(text);
    return array;
}

}  // namespace

// ordered_json keeps insertion order, so the order of these assignments is the order in the
// written text. The keys must match the names in the reader's table, or the text can't be read
// back.
ojson to_json(const User& user) {
    ojson object = ojson::object();
    object["id"] = user.id;
    object["email"] = user.email;
    object["username"] = user.username;
    object["created_at"] = optional_text(user.created_at);
    return object;
}

// A company with only id and name still writes twelve members: the two texts, nine nulls and []
// for permissions.
ojson to_json(const Company& company) {
    ojson object = ojson::object();
    object["id"] = company.id;
    object["name"] = company.name;
    object["nif"] = optional_text(company.nif);
    object["nis"] = optional_text(company.nis);
    object["rc"] = optional_text(company.rc);
    object["address"] = optional_text(company.address);
    object["wilaya"] = optional_text(company.wilaya);
    object["fiscal_year_start"] = optional_text(company.fiscal_year_start);
    object["currency"] = optional_text(company.currency);
    object["created_at"] = optional_text(company.created_at);
    object["role"] = optional_text(company.role);
    object["permissions"] = text_list(company.permissions);
    return object;
}

ojson to_json(const CompanyAccess& access) {
    ojson object = ojson::object();
    object["company_id"] = access.company_id;
    object["role"] = access.role;
    object["permissions"] = text_list(access.permissions);
    return object;
}

ojson to_json(const SavedCreds& creds) {
    ojson object = ojson::object();
    object["email"] = creds.email;
    object["password"] = creds.password;
    return object;
}

// The two lists go through the vector overload of to_json in record_io.h, which calls the
// overloads here for each item. It writes [] for an empty list, as the reader needs, since it
// refuses null there.
ojson to_json(const AuthPayload& payload) {
    ojson object = ojson::object();
    object["user"] = to_json(payload.user);
    object["companies"] = to_json(payload.companies);
    object["access"] = to_json(payload.access);
    return object;
}

// pinned is written even when false, because the reader refuses an object without it.
ojson to_json(const SerializedTab& tab) {
    ojson object = ojson::object();
    object["id"] = tab.id;
    object["path"] = tab.path;
    object["pinned"] = tab.pinned;
    object["group_id"] = optional_text(tab.group_id);
    object["custom_title"] = optional_text(tab.custom_title);
    object["is_custom"] = tab.is_custom;
    return object;
}

ojson to_json(const ClosedTabEntry& entry) {
    ojson object = ojson::object();
    object["path"] = entry.path;
    object["title"] = entry.title;
    // Stored as an unsigned integer, so the full 64-bit range survives and read_u64 accepts it
    // again.
    object["closed_at"] = entry.closed_at;
    return object;
}

ojson to_json(const TabGroup& group) {
    ojson object = ojson::object();
    object["id"] = group.id;
    object["name"] = group.name;
    object["color"] = group.color;
    object["collapsed"] = group.collapsed;
    return object;
}

// An empty workspace still writes open_tabs, closed_history and groups as [], since the reader
// treats any of them missing as a failure. active_path becomes null when there is none.
ojson to_json(const TabsState& state) {
    ojson object = ojson::object();
    object["open_tabs"] = to_json(state.open_tabs);
    object["closed_history"] = to_json(state.closed_history);
    object["active_path"] = optional_text(state.active_path);
    object["groups"] = to_json(state.groups);
    return object;
}

}  // namespace vesk::records

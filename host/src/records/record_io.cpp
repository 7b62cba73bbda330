/*
 * Turns JSON trees into native records by means of one constant table per record type. A public
 * read_value calls detail::read_one, which passes its table to read_record; that chooses between
 * the object and the array form and runs the field readers the table lists. Records holding other
 * records come back through read_one or read_list, so the types recurse along their tables. The
 * order of a table's entries is the order of positions in the array form, so moving an entry
 * changes which arrays are accepted. The tables are constant and are the only state the readers
 * share.
 */
#include "records/record_io.h"

#include "records/record_reader.h"

namespace vesk::records {
namespace detail {

// An explicit specialization must be declared before its first use. The tables below name
// read_one<User> and read_list<Company> before those definitions appear, so the declarations stand
// ahead of them.
template <>
Result<User> read_one<User>(const json& value);
template <>
Result<Company> read_one<Company>(const json& value);
template <>
Result<CompanyAccess> read_one<CompanyAccess>(const json& value);
template <>
Result<SavedCreds> read_one<SavedCreds>(const json& value);
template <>
Result<AuthPayload> read_one<AuthPayload>(const json& value);
template <>
Result<LoginResponse> read_one<LoginResponse>(const json& value);
template <>
Result<SerializedTab> read_one<SerializedTab>(const json& value);
template <>
Result<ClosedTabEntry> read_one<ClosedTabEntry>(const json& value);
template <>
Result<TabGroup> read_one<TabGroup>(const json& value);
template <>
Result<TabsState> read_one<TabsState>(const json& value);

namespace {

using enum Absent;

// The minimum of 3 lets an array leave out the last field: ["7","e","ann"] gives a user with
// created_at empty. Two or five elements are refused.
const RecordSpec<User, 4> kUser{
    "User",
    3,
    {
        field<User, &User::id, read_string>("id", Fails),
        field<User, &User::email, read_string>("email", Fails),
        field<User, &User::username, read_string>("username", Fails),
        field<User, &User::created_at, read_optional_string>("created_at", Default),
    }};

// Arrays of 2 to 12 elements are taken, filled by position: ["7","Shop",null,"55"] leaves nif
// empty and sets nis to "55". permissions may be missing, but null is refused there because
// read_string_list accepts arrays only.
const RecordSpec<Company, 12> kCompany{
    "Company",
    2,
    {
        field<Company, &Company::id, read_string>("id", Fails),
        field<Company, &Company::name, read_string>("name", Fails),
        field<Company, &Company::nif, read_optional_string>("nif", Default),
        field<Company, &Company::nis, read_optional_string>("nis", Default),
        field<Company, &Company::rc, read_optional_string>("rc", Default),
        field<Company, &Company::address, read_optional_string>("address", Default),
        field<Company, &Company::wilaya, read_optional_string>("wilaya", Default),
        field<Company, &Company::fiscal_year_start, read_optional_string>("fiscal_year_start", Default),
        field<Company, &Company::currency, read_optional_string>("currency", Default),
        field<Company, &Company::created_at, read_optional_string>("created_at", Default),
        field<Company, &Company::role, read_optional_string>("role", Default),
        field<Company, &Company::permissions, read_string_list>("permissions", Default),
    }};

// Unlike in Company, permissions must be present here; an empty [] is enough. The array form needs
// exactly three elements.
const RecordSpec<CompanyAccess, 3> kCompanyAccess{
    "CompanyAccess",
    3,
    {
        field<CompanyAccess, &CompanyAccess::company_id, read_string>("company_id", Fails),
        field<CompanyAccess, &CompanyAccess::role, read_string>("role", Fails),
        field<CompanyAccess, &CompanyAccess::permissions, read_string_list>("permissions", Fails),
    }};

const RecordSpec<SavedCreds, 2> kSavedCreds{
    "SavedCreds",
    2,
    {
        field<SavedCreds, &SavedCreds::email, read_string>("email", Fails),
        field<SavedCreds, &SavedCreds::password, read_string>("password", Fails),
    }};

// Only the user is required: [["7","e","ann"]] gives that user and two empty lists. A missing list
// is fine, but null in its place fails, since read_list accepts arrays only.
const RecordSpec<AuthPayload, 3> kAuthPayload{
    "AuthPayload",
    1,
    {
        field<AuthPayload, &AuthPayload::user, read_one<User>>("user", Fails),
        field<AuthPayload, &AuthPayload::companies, read_list<Company>>("companies", Default),
        field<AuthPayload, &AuthPayload::access, read_list<CompanyAccess>>("access", Default),
    }};

// Both lists may be null here, unlike in AuthPayload: null gives an empty optional, while [] gives
// a present but empty list. An object may leave the two keys out, but the minimum of 4 makes an
// array spell out every position, with null where there is no list.
const RecordSpec<LoginResponse, 4> kLoginResponse{
    "LoginResponse",
    4,
    {
        field<LoginResponse, &LoginResponse::token, read_string>("token", Fails),
        field<LoginResponse, &LoginResponse::user, read_one<User>>("user", Fails),
        field<LoginResponse, &LoginResponse::companies, read_optional_list<Company>>("companies", Default),
        field<LoginResponse, &LoginResponse::access, read_optional_list<CompanyAccess>>("access", Default),
    }};

// Only the trailing is_custom may be missing from an array: ["t1","/home",true,null,null] reads
// with is_custom false. group_id and custom_title need their null there to hold the positions,
// though an object may drop both keys.
const RecordSpec<SerializedTab, 6> kSerializedTab{
    "SerializedTab",
    5,
    {
        field<SerializedTab, &SerializedTab::id, read_string>("id", Fails),
        field<SerializedTab, &SerializedTab::path, read_string>("path", Fails),
        field<SerializedTab, &SerializedTab::pinned, read_bool>("pinned", Fails),
        field<SerializedTab, &SerializedTab::group_id, read_optional_string>("group_id", Default),
        field<SerializedTab, &SerializedTab::custom_title, read_optional_string>("custom_title", Default),
        field<SerializedTab, &SerializedTab::is_custom, read_bool>("is_custom", Default),
    }};

const RecordSpec<ClosedTabEntry, 3> kClosedTabEntry{
    "ClosedTabEntry",
    3,
    {
        field<ClosedTabEntry, &ClosedTabEntry::path, read_string>("path", Fails),
        field<ClosedTabEntry, &ClosedTabEntry::title, read_string>("title", Fails),
        field<ClosedTabEntry, &ClosedTabEntry::closed_at, read_u64>("closed_at", Fails),
    }};

const RecordSpec<TabGroup, 4> kTabGroup{
    "TabGroup",
    4,
    {
        field<TabGroup, &TabGroup::id, read_string>("id", Fails),
        field<TabGroup, &TabGroup::name, read_string>("name", Fails),
        field<TabGroup, &TabGroup::color, read_string>("color", Fails),
        field<TabGroup, &TabGroup::collapsed, read_bool>("collapsed", Fails),
    }};

// The three lists must be present, even if as []. active_path may be missing from an object but
// needs a null as the third element of an array. One bad tab, history entry or group fails the
// whole state, so a caller gets no partly read workspace.
const RecordSpec<TabsState, 4> kTabsState{
    "TabsState",
    4,
    {
        field<TabsState, &TabsState::open_tabs, read_list<SerializedTab>>("open_tabs", Fails),
        field<TabsState, &TabsState::closed_history, read_list<ClosedTabEntry>>("closed_history", Fails),
        field<TabsState, &TabsState::active_path, read_optional_string>("active_path", Default),
        field<TabsState, &TabsState::groups, read_list<TabGroup>>("groups", Fails),
    }};

}  // namespace

// The read_one definitions follow the tables because each body names its own table.
template <>
Result<User> read_one<User>(const json& value) {
    return read_record(value, kUser);
}
template <>
Result<Company> read_one<Company>(const json& value) {
    return read_record(value, kCompany);
}
template <>
Result<CompanyAccess> read_one<CompanyAccess>(const json& value) {
    return read_record(value, kCompanyAccess);
}
template <>
Result<SavedCreds> read_one<SavedCreds>(const json& value) {
    return read_record(value, kSavedCreds);
}
template <>
Result<AuthPayload> read_one<AuthPayload>(const json& value) {
    // The nested user and lists are read inside this call through the table. An error from an
    // inner record is passed up unchanged, so its message doesn't say which outer field held it.
    return read_record(value, kAuthPayload);
}
template <>
Result<LoginResponse> read_one<LoginResponse>(const json& value) {
    return read_record(value, kLoginResponse);
}
template <>
Result<SerializedTab> read_one<SerializedTab>(const json& value) {
    return read_record(value, kSerializedTab);
}
template <>
Result<ClosedTabEntry> read_one<ClosedTabEntry>(const json& value) {
    return read_record(value, kClosedTabEntry);
}
template <>
Result<TabGroup> read_one<TabGroup>(const json& value) {
    return read_record(value, kTabGroup);
}
template <>
Result<TabsState> read_one<TabsState>(const json& value) {
    return read_record(value, kTabsState);
}

}  // namespace detail

// Defines the public specialization outside detail. The primary read_value has no definition, so a
// type declared in the header but not listed below compiles at the caller and fails at link time.
#define VESK_RECORD_READER(T)                              \
    template <>                                            \
    Result<T> read_value<T>(const nlohmann::json& value) { \
        return detail::read_one<T>(value);                 \
    }
// Lists go straight to read_list, because no table describes a bare array.
#define VESK_LIST_READER(T)                                                          \
    template <>                                                                      \
    Result<std::vector<T>> read_value<std::vector<T>>(const nlohmann::json& value) { \
        return detail::read_list<T>(value);                                          \
    }

// Keep these lines in step with the specializations declared in record_io.h. A new record also
// needs its table and a read_one declaration above.
VESK_RECORD_READER(User)
VESK_RECORD_READER(Company)
VESK_RECORD_READER(CompanyAccess)
VESK_RECORD_READER(SavedCreds)
VESK_RECORD_READER(AuthPayload)
VESK_RECORD_READER(LoginResponse)
VESK_RECORD_READER(SerializedTab)
VESK_RECORD_READER(ClosedTabEntry)
VESK_RECORD_READER(TabGroup)
VESK_RECORD_READER(TabsState)
VESK_LIST_READER(User)
VESK_LIST_READER(Company)
VESK_LIST_READER(CompanyAccess)

#undef VESK_RECORD_READER
#undef VESK_LIST_READER

}  // namespace vesk::records

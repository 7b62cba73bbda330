/*
 * Gives the session's entries typed access on top of a credential store, one fixed key per entry.
 * The token and the company id are stored as plain text, the others as record text through
 * load_record() and store_record(). Loads turn every failure into nullopt, stores pass the store's
 * result on, and deletes drop it.
 */
#include "store/session_keys.h"

#include "records/record_io.h"

namespace vesk::store {
namespace {

// These names are the keys of entries already saved in users' keyrings. After a rename the old
// entry is no longer found, and the load answers nullopt.
constexpr std::string_view kAuthUser = "auth_user";
constexpr std::string_view kAuthCompanies = "auth_companies";
constexpr std::string_view kCurrentCompanyId = "current_company_id";
constexpr std::string_view kAuthUserAccess = "auth_user_access";
constexpr std::string_view kSavedLoginCreds = "saved_login_creds";

std::optional<std::string> load_text(CredentialStore& store, std::string_view key) {
    auto text = store.read(key);
    // A locked or unreachable keyring looks the same as a missing entry from here on. Code that
    // must tell them apart has to read the store itself.
    if (!text) return std::nullopt;
    return std::move(*text);
}

template <typename T>
std::optional<T> load_record(CredentialStore& store, std::string_view key) {
    auto text = store.read(key);
    if (!text) return std::nullopt;
    // Text that does not parse as a T also counts as absent. The entry itself is left as it is
    // until a store or delete replaces it.
    auto record = records::read_text<T>(*text);
    if (!record) return std::nullopt;
    return std::move(*record);
}

template <typename T>
Result<void> store_record(CredentialStore& store, std::string_view key, const T& record) {
    // A record or list is one entry, so kMaxValueBytes applies to its whole text. A list that
    // encodes to more than 1048576 bytes is refused with TooLarge, and the earlier list stays.
    return store.write(key, records::write_text(record));
}

// Deleting an entry that does not exist is normal, for instance when no one was signed in. Locked
// and other errors are dropped as well, so a return does not prove that the entry is gone.
void remove_ignoring_failure(CredentialStore& store, std::string_view key) { (void)store.remove(key); }

}  // namespace

std::optional<std::string> SessionKeys::load_auth_token() { return load_text(m_store, kAuthTokenKey); }
Result<void> SessionKeys::store_auth_token(const std::string& token) {
    return m_store.write(kAuthTokenKey, token);
}
void SessionKeys::delete_auth_token() { remove_ignoring_failure(m_store, kAuthTokenKey); }

std::optional<records::User> SessionKeys::load_auth_user() {
    return load_record<records::User>(m_store, kAuthUser);
}
Result<void> SessionKeys::store_auth_user(const records::User& user) {
    return store_record(m_store, kAuthUser, user);
}
void SessionKeys::delete_auth_user() { remove_ignoring_failure(m_store, kAuthUser); }

std::optional<std::vector<records::Company>> SessionKeys::load_auth_companies() {
    return load_record<std::vector<records::Company>>(m_store, kAuthCompanies);
}
Result<void> SessionKeys::store_auth_companies(const std::vector<records::Company>& companies) {
    // Replaces the whole list. To change one company, load the list, edit it and store it again;
    // of two such changes made at once, the later write wins.
    return store_record(m_store, kAuthCompanies, companies);
}
void SessionKeys::delete_auth_companies() { remove_ignoring_failure(m_store, kAuthCompanies); }

std::optional<std::string> SessionKeys::load_current_company_id() {
    return load_text(m_store, kCurrentCompanyId);
}
Result<void> SessionKeys::store_current_company_id(const std::string& id) {
    return m_store.write(kCurrentCompanyId, id);
}
void SessionKeys::delete_current_company_id() { remove_ignoring_failure(m_store, kCurrentCompanyId); }

std::optional<std::vector<records::CompanyAccess>> SessionKeys::load_auth_user_access() {
    return load_record<std::vector<records::CompanyAccess>>(m_store, kAuthUserAccess);
}
Result<void> SessionKeys::store_auth_user_access(const std::vector<records::CompanyAccess>& access) {
    return store_record(m_store, kAuthUserAccess, access);
}
void SessionKeys::delete_auth_user_access() { remove_ignoring_failure(m_store, kAuthUserAccess); }

std::optional<records::SavedCreds> SessionKeys::load_saved_login_creds() {
    return load_record<records::SavedCreds>(m_store, kSavedLoginCreds);
}
Result<void> SessionKeys::store_saved_login_creds(const std::string& email, const std::string& password) {
    // Both values go into one entry, so a failed write cannot leave a new email beside an old
    // password.
    return store_record(m_store, kSavedLoginCreds, records::SavedCreds{email, password});
}

}  // namespace vesk::store

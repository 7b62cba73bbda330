/*
 * Assembles the session's store, server origin and client maker, and keeps track of whether the
 * user is signed out. That answer combines two in-memory flags, which last for this run, with a
 * note that can outlast it. The three mark methods move between the states, and signed_out() reads
 * the combination. The create functions return an error instead of a half-built context.
 */
#include "auth/session_context.h"

#include "net/curl_http_client.h"
#include "store/cached_entry_store.h"
#include "store/secret_service_store.h"
#include "store/session_keys.h"
#include "store/unlock_gate_store.h"

namespace vesk::auth {

SessionContext::SessionContext(std::unique_ptr<store::CredentialStore> store, net::ServerOrigin server,
                               HttpClientFactory make_client, std::unique_ptr<store::SignOutNote> note)
    : m_store(std::move(store)),
      m_server(std::move(server)),
      m_make_client(std::move(make_client)),
      m_note(std::move(note)) {}

// The flag is set before the note is written, so the sign-out holds for this run even if the write
// fails. Resetting the other flag lets a pending note count again after a sign-in held in memory.
void SessionContext::mark_signed_out() {
    m_signed_out = true;
    m_signed_in_for_run = false;
    (void)m_note->write();
}

void SessionContext::mark_signed_in() {
    m_signed_out = false;
    m_signed_in_for_run = false;
    m_note->clear();
}

// With a note pending, signed_out() now gives false || (true && !true), which is false. In a new
// context both flags start false, so the same note makes it true again.
void SessionContext::mark_signed_in_for_this_run() {
    m_signed_out = false;
    m_signed_in_for_run = true;
}

Result<std::unique_ptr<SessionContext>> SessionContext::create(std::unique_ptr<store::CredentialStore> store,
                                                               std::string api_base_url,
                                                               HttpClientFactory make_client,
                                                               std::unique_ptr<store::SignOutNote> note) {
    // The address is checked before the other arguments, so a bad address is the error reported
    // when several are wrong.
    auto server = net::ServerOrigin::parse(api_base_url);
    if (!server) return server.error();
    if (!store || !make_client || !note)
        return make_error(ErrorCode::InvalidInput,
                          "a session needs a store, a client maker and a sign-out note");
    // The layers nest from the inside out: a call meets the token cache first, then the unlock
    // gate, then the given store.
    auto gated = std::make_unique<store::UnlockGateStore>(std::move(store));
    auto cached =
        std::make_unique<store::CachedEntryStore>(std::move(gated), std::string(store::kAuthTokenKey));
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<SessionContext>(
        new SessionContext(std::move(cached), std::move(*server), std::move(make_client), std::move(note)));
}

Result<std::unique_ptr<SessionContext>> SessionContext::create_default(std::string api_base_url,
                                                                       net::TransferLoop& loop) {
    auto store = store::create_secret_service_store();
    if (!store) return store.error();
    return create(
        std::move(*store), std::move(api_base_url),
        [&loop]() -> Result<std::unique_ptr<net::HttpClient>> { return net::create_curl_http_client(loop); },
        store::default_sign_out_note());
}

}  // namespace vesk::auth

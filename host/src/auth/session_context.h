// What the session commands act on: the credential store, the ERP server's origin and a maker
// of HTTP clients (a new client for every sign-in and session check). Built once by main on the
// main thread; shared by the synchronous commands and the sign-in tasks, and outlives both.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "net/http_client.h"
#include "net/server_origin.h"
#include "net/transfer_loop.h"
#include "store/credential_store.h"
#include "store/sign_out_note.h"
#include "util/result.h"

namespace vesk::auth {

using HttpClientFactory = std::function<Result<std::unique_ptr<net::HttpClient>>()>;

class SessionContext {
public:
    // The Secret Service store and libcurl clients on `loop` (which outlives the context) with the
    // default limits. Fails when the address is not https (or loopback http) or no Secret Service
    // answers.
    static Result<std::unique_ptr<SessionContext>> create_default(std::string api_base_url,
                                                                  net::TransferLoop& loop);

    // For tests: any store, any client maker, a sign-out note in memory unless one is given.
    static Result<std::unique_ptr<SessionContext>> create(
        std::unique_ptr<store::CredentialStore> store, std::string api_base_url,
        HttpClientFactory make_client,
        std::unique_ptr<store::SignOutNote> note = store::memory_sign_out_note());

    // The given store behind the rule on unlock prompts (store/unlock_gate_store.h) and a memory
    // copy of the token (store/cached_entry_store.h).
    store::CredentialStore& store() { return *m_store; }
    const net::ServerOrigin& server() const { return m_server; }
    Result<std::unique_ptr<net::HttpClient>> new_http_client() const { return m_make_client(); }

    // A sign-out counts from the moment it is asked for, before the store is touched, and for
    // as long as its note says the stored token is not yet removed; a stored new token ends it.
    // The note is written here, outside the keyring, so that a run ending while the keyring asks
    // to be unlocked (or before it is asked) leaves a sign-out the next start finishes.
    // A sign-in held in memory ends it for this run only: the note stays, so the next start still
    // removes the token the keyring kept.
    void mark_signed_out();
    void mark_signed_in();
    void mark_signed_in_for_this_run();
    bool signed_out() const { return m_signed_out || (m_note->pending() && !m_signed_in_for_run); }
    store::SignOutNote& sign_out_note() { return *m_note; }

private:
    SessionContext(std::unique_ptr<store::CredentialStore> store, net::ServerOrigin server,
                   HttpClientFactory make_client, std::unique_ptr<store::SignOutNote> note);

    std::unique_ptr<store::CredentialStore> m_store;
    net::ServerOrigin m_server;
    HttpClientFactory m_make_client;
    std::unique_ptr<store::SignOutNote> m_note;
    std::atomic<bool> m_signed_out = false;
    std::atomic<bool> m_signed_in_for_run = false;
};

}  // namespace vesk::auth

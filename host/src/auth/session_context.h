// What the session commands act on: the credential store, the ERP server's origin and a maker
// of HTTP clients (a new client for every sign-in and session check). Built once by main on the
// main thread; shared by the synchronous commands and the sign-in tasks, and outlives both.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "net/http_client.h"
#include "net/server_origin.h"
#include "store/credential_store.h"
#include "util/result.h"

namespace vesk::auth {

using HttpClientFactory = std::function<Result<std::unique_ptr<net::HttpClient>>()>;

class SessionContext {
public:
    // The Secret Service store and libcurl clients with the default limits. Fails when the
    // address is not https (or loopback http) or no Secret Service answers.
    static Result<std::unique_ptr<SessionContext>> create_default(std::string api_base_url);

    // For tests: any store, any client maker.
    static Result<std::unique_ptr<SessionContext>> create(std::unique_ptr<store::CredentialStore> store,
                                                          std::string api_base_url,
                                                          HttpClientFactory make_client);

    // The given store behind a memory copy of the token (store/cached_entry_store.h).
    store::CredentialStore& store() { return *m_store; }
    const net::ServerOrigin& server() const { return m_server; }
    Result<std::unique_ptr<net::HttpClient>> new_http_client() const { return m_make_client(); }

private:
    SessionContext(std::unique_ptr<store::CredentialStore> store, net::ServerOrigin server,
                   HttpClientFactory make_client);

    std::unique_ptr<store::CredentialStore> m_store;
    net::ServerOrigin m_server;
    HttpClientFactory m_make_client;
};

}  // namespace vesk::auth

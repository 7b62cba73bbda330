// Credential entries as Secret Service items: attributes service="vesk_app" and key=<key>,
// label "<key>.vesk_app", in the default collection. Lookups match those two attributes only,
// so secret-tool and Seahorse see and can remove the same items.
#pragma once

#include <memory>

#include "store/credential_store.h"
#include "util/result.h"

namespace vesk::store {

inline constexpr const char* kServiceName = "vesk_app";

// Fails with ErrorCode::Unavailable when no Secret Service answers on the session bus.
Result<std::unique_ptr<CredentialStore>> create_secret_service_store();

}  // namespace vesk::store

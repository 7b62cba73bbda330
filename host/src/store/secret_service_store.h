// Credential entries as Secret Service items: attributes service="vesk_app" and key=<key>,
// label "<key>.vesk_app", in the default collection. Lookups match those two attributes only,
// so secret-tool and Seahorse see and can remove the same items. Items in a locked collection
// answer ErrorCode::Locked; unlock() brings up the service's prompt for the default collection.
#pragma once

#include <memory>

#include "store/credential_store.h"
#include "util/result.h"

namespace vesk::store {

inline constexpr const char* kServiceName = "vesk_app";

// Connects lazily: without a Secret Service on the session bus every call fails with
// ErrorCode::Unavailable, so the program still starts and its storage commands answer false/null.
Result<std::unique_ptr<CredentialStore>> create_secret_service_store();

}  // namespace vesk::store

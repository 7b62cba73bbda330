// Entries read back from the credential store, whatever another tool or an older version left
// there: every command that reads an entry answers a value or null, and a malformed entry
// never stops the others being read.
#include <array>
#include <memory>

#include "../support/loop_client.h"
#include "auth/session_context.h"
#include "commands/auth/session_commands.h"
#include "commands/tabs/workspace_commands.h"
#include "fuzz_input.h"
#include "net/curl_http_client.h"
#include "records/record_io.h"
#include "store/memory_store.h"

using namespace vesk;

namespace {

constexpr std::array kKeys = {"auth_token",       "auth_user",         "auth_companies", "current_company_id",
                              "auth_user_access", "saved_login_creds", "tabs_state",     "tabs_state::A",
                              "ui_prefs::A",      "ui_prefs::__pip__"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    auto owned = std::make_unique<store::MemoryStore>();
    store::MemoryStore& backend = *owned;
    backend.put(kKeys[data[0] % kKeys.size()], std::string(fuzz::text_of(data + 1, size - 1)));
    backend.put("tabs_state::B", records::write_text(records::TabsState{}));
    auto session = auth::SessionContext::create(std::move(owned), "http://127.0.0.1:9/api/v1",
                                                testing_support::loop_client);
    fuzz::require(session.ok(), "a session over the memory store");
    auto& context = **session;

    (void)commands::get_token(context);
    (void)commands::get_user(context);
    (void)commands::get_companies(context);
    (void)commands::get_current_company_id(context);
    (void)commands::get_user_access(context);
    (void)commands::get_login_creds(context);
    (void)commands::load_tabs_state(context.store(), "A");
    (void)commands::get_ui_prefs(context.store(), "A");
    (void)commands::get_ui_prefs(context.store(), "__pip__");
    fuzz::require(commands::load_tabs_state(context.store(), "B").is_object(),
                  "an untouched entry still reads");
    return 0;
}

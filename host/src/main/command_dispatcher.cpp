/*
 * Finds the handler for a command request by name and runs it on the thread its table entry asks
 * for. Window commands run at once on the calling thread, store commands are queued on
 * store_tasks, and the two network commands move their request on to tasks. Handlers read their
 * arguments first, stop at the first one rejected, and answer through the request's responder.
 * Queued work keeps references to the services and the session, so both must outlive it.
 */
#include "main/command_dispatcher.h"

#include <exception>
#include <memory>
#include <string_view>

#include "auth/login_request.h"
#include "auth/session_context.h"
#include "commands/auth/session_commands.h"
#include "commands/tabs/workspace_commands.h"
#include "commands/window/window_commands.h"
#include "main/command_arg_reader.h"
#include "records/record_io.h"
#include "shell/task_runner.h"

namespace vesk {

using shell::CommandRequest;

namespace {

using auth::SessionContext;
using Handler = void (*)(CommandRequest&, CommandServices&);

// Rejects with the argument's error text; true when the command must stop there.
template <typename T>
bool rejected(CommandRequest& request, const Result<T>& argument) {
    if (argument) return false;
    request.responder.reject(argument.error().message);
    return true;
}

// Runs a body so that an unexpected exception still answers the request.
template <typename Body>
void guarded(CommandRequest& request, Body&& body) {
    try {
        body();
    } catch (const std::exception&) {
        // A body may throw after it has answered; the test keeps the request from being answered
        // twice. The exception's own text is not passed on to the page.
        if (!request.responder.answered()) {
            request.responder.reject("command `" + request.name + "` failed unexpectedly");
        }
    }
}

void run_login(CommandRequest& request, SessionContext& session) {
    // The reader only refers to the request's name and arguments, so the request must stay in
    // place while it is used.
    CommandArgReader args(request.name, request.args);
    auto email = args.text("email");
    if (rejected(request, email)) return;
    auto password = args.text("password");
    if (rejected(request, password)) return;
    auto signed_in = commands::login(session, *email, *password);
    // Unlike a bad argument, which rejects with plain text, a failed sign-in rejects with what
    // sign_in_rejection makes of the error.
    if (!signed_in) return request.responder.reject(auth::sign_in_rejection(signed_in.error()));
    request.responder.resolve(commands::login_reply(*signed_in));
}

// A check that could not reach the server is told with the sign-in's own code for it.
void run_bootstrap_auth(CommandRequest& request, SessionContext& session) {
    auto restored = commands::bootstrap_auth(session);
    // Every error ends in this one code, whatever its cause; other outcomes arrive as a value and
    // are resolved.
    if (!restored)
        return request.responder.reject(
            {{"code", "connection_failed"}, {"message", "the server could not be reached"}});
    request.responder.resolve(std::move(restored).value());
}

// The two network commands own their request on a worker thread and answer when they end.
template <void (*Run)(CommandRequest&, SessionContext&)>
void spawn_task(CommandRequest& request, CommandServices& services) {
    // dispatch_command returns before the task runs, so the request moves into shared ownership.
    // From here on the caller's object is spent and only the task may answer.
    auto owned = std::make_shared<CommandRequest>(std::move(request));
    SessionContext& session = services.session;
    // The guard around the handler in dispatch_command has ended by the time this runs, so the
    // task needs its own. Capturing session by reference binds to the SessionContext itself, not
    // to the local name, and stays valid after this function returns.
    services.tasks.spawn([owned, &session] { guarded(*owned, [&] { Run(*owned, session); }); });
}

nlohmann::json keyring_failure(const char* code, const char* message) {
    return {{"code", code}, {"message", message}};
}

// What the store refuses by its own rules (size, form) answers false as ever; a write the
// keyring itself failed (locked, prompt dismissed, no service) is an error the page can show,
// and so is one kept in memory for the rest of the run after a refused unlock.
void write_reply(CommandRequest& request, const Result<void>& written) {
    // A save has three outcomes for the page: true when written, false when the store refused the
    // value, and a rejection with a code when the keyring was the obstacle.
    if (written) return request.responder.resolve(true);
    const ErrorCode code = written.error().code;
    if (code == ErrorCode::KeptInMemory) {
        return request.responder.reject(keyring_failure(
            "keyring_kept_in_memory", "Kept until the program closes: the keyring stays locked"));
    }
    if (code == ErrorCode::Unavailable || code == ErrorCode::Failed || code == ErrorCode::Locked) {
        return request.responder.reject(
            keyring_failure("keyring_write_failed", "Could not save to the keyring"));
    }
    // The remaining codes end here, InvalidInput among them. A new error code would also be told
    // as a plain false unless it is added above.
    request.responder.resolve(false);
}

void window_reply(CommandRequest& request, const Result<void>& shown) {
    // A missing window rejects with null, without a message. Any other error would still resolve,
    // so the page learns only of missing windows.
    if (!shown && shown.error().code == ErrorCode::NotFound) return request.responder.reject(nullptr);
    request.responder.resolve(nullptr);
}

enum class Runs {
    OnStoreWorker,  // every command that reads or writes the credential store
    OnMainThread,   // window commands, the meter, and the two that start their own task
};

// One row of the command table. The handler is a plain function pointer, so a lambda used for it
// cannot capture; all it needs must come through the request and the services.
struct Command {
    std::string_view name;
    Handler handler;
    // A row that names no thread goes to the store's worker. A window command must therefore say
    // OnMainThread, or it would touch the windows from the wrong thread.
    Runs runs = Runs::OnStoreWorker;
    // Done on the main thread before the body is queued.
    void (*at_once)(CommandServices&) = nullptr;
};

// The table is searched from the top and the first match wins, so a second row with the same name
// would not be reached.
const Command kCommands[] = {
    {"login", &spawn_task<run_login>, Runs::OnMainThread},
    {"bootstrap_auth", &spawn_task<run_bootstrap_auth>, Runs::OnMainThread},
    {"get_token",
     [](CommandRequest& r, CommandServices& s) { r.responder.resolve(commands::get_token(s.session)); }},
    {"set_token",
     [](CommandRequest& r, CommandServices& s) {
         // The reader is a temporary, which is fine because text() returns its own copy of the
         // string.
         auto token = CommandArgReader(r.name, r.args).text("tokenValue");
         if (rejected(r, token)) return;
         write_reply(r, commands::set_token(s.session, *token));
     }},
    {"delete_token",
     [](CommandRequest& r, CommandServices& s) {
         // mark_signed_out has already run when this body starts, so a failure here concerns only
         // what the keyring still holds.
         if (commands::delete_token(s.session)) return r.responder.resolve(nullptr);
         r.responder.reject(keyring_failure(
             "keyring_sign_out_failed",
             "Signed out, but the keyring kept the session; it is removed at the next start"));
     },
     Runs::OnStoreWorker,
     // The session ends for every later request at once, whatever the keyring then does.
     [](CommandServices& s) { s.session.mark_signed_out(); }},
    {"save_user",
     [](CommandRequest& r, CommandServices& s) {
         auto user = CommandArgReader(r.name, r.args).record<records::User>("user");
         if (rejected(r, user)) return;
         write_reply(r, commands::save_user(s.session, *user));
     }},
    {"get_user",
     [](CommandRequest& r, CommandServices& s) { r.responder.resolve(commands::get_user(s.session)); }},
    {"save_companies",
     [](CommandRequest& r, CommandServices& s) {
         auto companies = CommandArgReader(r.name, r.args).record<std::vector<records::Company>>("companies");
         if (rejected(r, companies)) return;
         write_reply(r, commands::save_companies(s.session, *companies));
     }},
    {"get_companies",
     [](CommandRequest& r, CommandServices& s) { r.responder.resolve(commands::get_companies(s.session)); }},
    {"save_current_company_id",
     [](CommandRequest& r, CommandServices& s) {
         auto id = CommandArgReader(r.name, r.args).text("id");
         if (rejected(r, id)) return;
         write_reply(r, commands::save_current_company_id(s.session, *id));
     }},
    {"get_current_company_id",
     [](CommandRequest& r, CommandServices& s) {
         r.responder.resolve(commands::get_current_company_id(s.session));
     }},
    {"save_user_access",
     [](CommandRequest& r, CommandServices& s) {
         auto access = CommandArgReader(r.name, r.args).record<std::vector<records::CompanyAccess>>("access");
         if (rejected(r, access)) return;
         write_reply(r, commands::save_user_access(s.session, *access));
     }},
    {"get_user_access",
     [](CommandRequest& r, CommandServices& s) {
         r.responder.resolve(commands::get_user_access(s.session));
     }},
    {"save_tabs_state",
     [](CommandRequest& r, CommandServices& s) {
         CommandArgReader args(r.name, r.args);
         // The order of the reads decides which error is told: if both arguments are bad, the page
         // hears only about companyId.
         auto company_id = args.text("companyId");
         if (rejected(r, company_id)) return;
         auto state = args.record<records::TabsState>("state");
         if (rejected(r, state)) return;
         write_reply(r, commands::save_tabs_state(s.session.store(), *company_id, *state));
     }},
    {"load_tabs_state",
     [](CommandRequest& r, CommandServices& s) {
         auto company_id = CommandArgReader(r.name, r.args).text("companyId");
         if (rejected(r, company_id)) return;
         r.responder.resolve(commands::load_tabs_state(s.session.store(), *company_id));
     }},
    {"delete_tabs_state",
     [](CommandRequest& r, CommandServices& s) {
         auto company_id = CommandArgReader(r.name, r.args).text("companyId");
         if (rejected(r, company_id)) return;
         // The bool goes to the page as it is: a failed delete resolves with false and does not
         // reject.
         r.responder.resolve(commands::delete_tabs_state(s.session.store(), *company_id));
     }},
    {"save_ui_pref",
     [](CommandRequest& r, CommandServices& s) {
         CommandArgReader args(r.name, r.args);
         auto company_id = args.text("companyId");
         if (rejected(r, company_id)) return;
         auto key = args.text("key");
         if (rejected(r, key)) return;
         // any() lets null through, so a null value reaches save_ui_pref, while a request without
         // the key "value" is rejected.
         auto value = args.any("value");
         if (rejected(r, value)) return;
         write_reply(r, commands::save_ui_pref(s.session.store(), *company_id, *key, *value));
     }},
    {"get_ui_prefs",
     [](CommandRequest& r, CommandServices& s) {
         auto company_id = CommandArgReader(r.name, r.args).text("companyId");
         if (rejected(r, company_id)) return;
         r.responder.resolve(commands::get_ui_prefs(s.session.store(), *company_id));
     }},
    {"delete_ui_prefs",
     [](CommandRequest& r, CommandServices& s) {
         auto company_id = CommandArgReader(r.name, r.args).text("companyId");
         if (rejected(r, company_id)) return;
         r.responder.resolve(commands::delete_ui_prefs(s.session.store(), *company_id));
     }},
    {"save_login_creds",
     [](CommandRequest& r, CommandServices& s) {
         CommandArgReader args(r.name, r.args);
         auto email = args.text("email");
         if (rejected(r, email)) return;
         auto password = args.text("password");
         if (rejected(r, password)) return;
         write_reply(r, commands::save_login_creds(s.session, *email, *password));
     }},
    {"get_login_creds",
     [](CommandRequest& r, CommandServices& s) {
         r.responder.resolve(commands::get_login_creds(s.session));
     }},
    {"show_main_window",
     [](CommandRequest& r, CommandServices& s) { window_reply(r, s.windows.show_main_window()); },
     Runs::OnMainThread},
    {"show_splash_window",
     [](CommandRequest& r, CommandServices& s) { window_reply(r, s.windows.show_splash_window()); },
     Runs::OnMainThread},
    {"show_pip_window",
     [](CommandRequest& r, CommandServices& s) { window_reply(r, s.windows.show_pip_window()); },
     Runs::OnMainThread},
    {"hide_pip_window",
     [](CommandRequest& r, CommandServices& s) { window_reply(r, s.windows.hide_pip_window()); },
     Runs::OnMainThread},
    {"is_pip_visible",
     [](CommandRequest& r, CommandServices& s) { r.responder.resolve(s.windows.is_pip_visible()); },
     Runs::OnMainThread},
    {"start_mic_command",
     [](CommandRequest& r, CommandServices& s) {
         // The callback may be empty; the command then does nothing and still answers null.
         if (s.start_mic) s.start_mic();
         r.responder.resolve(nullptr);
     },
     Runs::OnMainThread},
    {"relay_cancel",
     [](CommandRequest& r, CommandServices& s) {
         auto id = CommandArgReader(r.name, r.args).text("id");
         if (rejected(r, id)) return;
         // The callback reports nothing back, so the reply is null whether or not a request with
         // this id was there to give up.
         if (s.give_up_request) s.give_up_request(*id);
         r.responder.resolve(nullptr);
     },
     Runs::OnMainThread},
};

}  // namespace

// True means that the request was taken: it has been answered, or its task will answer it. False
// means that no row has this name; the request is then neither moved nor answered, which leaves
// the answer to the caller.
bool dispatch_command(CommandRequest& request, CommandServices& services) {
    for (const auto& command : kCommands) {
        if (command.name != request.name) continue;
        // This must come before the queueing below: the body may wait behind other store work, and
        // for delete_token the session has to be over before the next request is looked at.
        if (command.at_once) command.at_once(services);
        if (command.runs == Runs::OnMainThread) {
            // For login and bootstrap_auth this only starts the task; the reply comes later from a
            // worker.
            guarded(request, [&] { command.handler(request, services); });
            return true;
        }
        // After the move the name lives in owned, which is why the guard in the task is given
        // *owned and not request.
        auto owned = std::make_shared<CommandRequest>(std::move(request));
        // The runner made in run_vesk has a single thread, so bodies run in the order they were
        // dispatched: a get_user sent after a save_user runs after it. More threads would break
        // that order.
        services.store_tasks.spawn([owned, &services, handler = command.handler] {
            guarded(*owned, [&] { handler(*owned, services); });
        });
        return true;
    }
    return false;
}

}  // namespace vesk

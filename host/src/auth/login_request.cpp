/*
 * Posts the typed login once and turns the outcome into a SignIn or a rejection. The checks run in
 * a fixed order: transport error, status outside 2xx, missing body, unreadable body, then a token
 * the store refused; the token is stored before the payload is built, so a refusal there yields no
 * sign-in. The error carries only a text, not its code: sign_in_rejection finds the code later by
 * matching the message against the same table, which makes the texts keys as well as wording.
 */
#include "auth/login_request.h"

#include "auth/company_access.h"
#include "auth/server_message.h"
#include "records/record_io.h"

namespace vesk::auth {
namespace {

// Each failure's code and text; the two texts that end in ": " take a detail after them.
struct Failure {
    std::string_view code;
    std::string_view text;
};

constexpr Failure kConnectionFailed{"connection_failed", "فشل الاتصال بالخادم: "};
constexpr Failure kTooManyAttempts{"too_many_attempts", "تم تجاوز حد المحاولات"};
constexpr Failure kAccountInactive{"account_inactive", "حسابك غير مفعل"};
constexpr Failure kBadCredentials{"bad_credentials", "بيانات الاعتماد غير صحيحة"};
constexpr Failure kLoginFailed{"sign_in_failed", "فشل تسجيل الدخول: "};
constexpr Failure kUnreadableAnswer{"unreadable_answer", "فشل في تحليل استجابة تسجيل الدخول"};
constexpr Failure kTokenNotStored{"token_not_stored", "فشل في تخزين التوكن"};

// The rows sign_in_rejection searches. A failure added above must be listed here too, or it is
// reported under the fallback code and without its detail.
constexpr Failure kFailures[] = {kConnectionFailed, kTooManyAttempts,  kAccountInactive, kBadCredentials,
                                 kLoginFailed,      kUnreadableAnswer, kTokenNotStored};

// The ending is the only mark of a text that takes a detail, so both the colon and the space
// count: without them the text would be compared whole and a message with a detail would no longer
// match.
bool takes_detail(const Failure& failure) { return failure.text.ends_with(": "); }

Error rejection(const Failure& failure, std::string_view detail = {}) {
    return make_error(ErrorCode::Failed, std::string(failure.text) + std::string(detail));
}

// 429, 403 and 401 have fixed texts whatever the body says. Other statuses append the server's own
// line when it can be shown, else the status: a 500 with {"error": "db down"} gives the sign-in
// text followed by "db down", and without such a body status_detail(500).
Error status_rejection(const net::HttpResponse& response) {
    const int status = response.status;
    switch (status) {
        case 429:
            return rejection(kTooManyAttempts);
        case 403:
            return rejection(kAccountInactive);
        case 401:
            return rejection(kBadCredentials);
        default: {
            auto text = response.error_body ? server_error_text(*response.error_body) : std::nullopt;
            return rejection(kLoginFailed, text ? *text : status_detail(status));
        }
    }
}

}  // namespace

Error connection_failure(const std::string& detail) { return rejection(kConnectionFailed, detail); }

nlohmann::json sign_in_rejection(const Error& error) {
    const std::string_view message = error.message;
    for (const Failure& failure : kFailures) {
        // Texts with a detail match as a prefix and the others must be equal, so a fixed text with
        // anything after it does not match.
        if (takes_detail(failure) ? !message.starts_with(failure.text) : message != failure.text) continue;
        nlohmann::json reply{{"code", failure.code}, {"message", error.message}};
        if (takes_detail(failure)) reply["detail"] = message.substr(failure.text.size());
        return reply;
    }
    // A message outside the table keeps its text and gets the general sign-in code, with no
    // "detail" member.
    return {{"code", "sign_in_failed"}, {"message", error.message}};
}

Result<SignIn> login_request(net::HttpClient& client, const net::ServerOrigin& server,
                             store::SessionKeys& keys, const std::string& email,
                             const std::string& password) {
    net::HttpRequest request;
    request.method = net::Method::Post;
    request.url = server.url("/api/auth/login");
    request.json_body = records::write_text(records::SavedCreds{email, password});
    // The password goes to the configured server and nowhere else.
    request.redirects = net::RedirectScope::SameOrigin;

    auto response = client.send(request);
    if (!response) return rejection(kConnectionFailed, response.error().message);
    if (response->status < 200 || response->status > 299) return status_rejection(*response);
    if (!response->body) return rejection(kUnreadableAnswer);

    auto answer = records::read_text<records::LoginResponse>(*response->body);
    if (!answer) return rejection(kUnreadableAnswer);

    // A keyring left locked holds the session in memory for this run: the user works, and the
    // next start asks for a sign-in again.
    auto stored = keys.store_auth_token(answer->token);
    // KeptInMemory passes as success; another store error rejects the sign-in even though the
    // server accepted it.
    if (!stored && stored.error().code != ErrorCode::KeptInMemory) return rejection(kTokenNotStored);

    SignIn signed_in;
    signed_in.remembered = stored.ok();
    records::AuthPayload& payload = signed_in.payload;
    payload.user = std::move(answer->user);
    // An answer without companies gives an empty list. This must come before the next line, which
    // derives the access from the payload's companies and not from the moved-from answer.
    payload.companies = std::move(answer->companies).value_or(std::vector<records::Company>{});
    payload.access = company_access_from_companies(payload.companies);
    return signed_in;
}

}  // namespace vesk::auth

#include "auth/login_request.h"

#include "auth/company_access.h"
#include "auth/server_message.h"
#include "records/record_io.h"

namespace vesk::auth {
namespace {

constexpr std::string_view kConnectionFailed = "فشل الاتصال بالخادم: ";
constexpr std::string_view kTooManyAttempts = "تم تجاوز حد المحاولات";
constexpr std::string_view kAccountInactive = "حسابك غير مفعل";
constexpr std::string_view kBadCredentials = "بيانات الاعتماد غير صحيحة";
constexpr std::string_view kLoginFailed = "فشل تسجيل الدخول: ";
constexpr std::string_view kUnreadableAnswer = "فشل في تحليل استجابة تسجيل الدخول";
constexpr std::string_view kTokenNotStored = "فشل في تخزين التوكن";

Error rejection(std::string_view text, std::string_view detail = {}) {
    return make_error(ErrorCode::Failed, std::string(text) + std::string(detail));
}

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

Result<records::AuthPayload> login_request(net::HttpClient& client, const net::ServerOrigin& server,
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

    if (!keys.store_auth_token(answer->token)) return rejection(kTokenNotStored);

    records::AuthPayload payload;
    payload.user = std::move(answer->user);
    payload.companies = std::move(answer->companies).value_or(std::vector<records::Company>{});
    payload.access = company_access_from_companies(payload.companies);
    return payload;
}

}  // namespace vesk::auth

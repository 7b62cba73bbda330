// The server's answers to a sign-in and to a session check: status and body from the input.
// A sign-in that succeeds has stored the token it read; a refused one names no value.
#include <array>
#include <cctype>
#include <memory>

#include "auth/login_request.h"
#include "auth/verify_token.h"
#include "fuzz_input.h"
#include "store/memory_store.h"

using namespace vesk;

namespace {

// Gives the same answer to every request, whatever its URL or body; send returns a copy, so a
// second call sees it too.
class CannedClient : public net::HttpClient {
public:
    explicit CannedClient(net::HttpResponse response) : m_response(std::move(response)) {}
    Result<net::HttpResponse> send(const net::HttpRequest&) override { return m_response; }

private:
    net::HttpResponse m_response;
};

// The second input byte picks one by remainder: 17 % 14 is 3, so 299. The values 0, 99 and 600 lie
// outside the range of HTTP status codes.
constexpr std::array kStatuses = {200, 201, 204, 299, 301, 400, 401, 403, 429, 500, 503, 0, 99, 600};
const std::string kPassword = "pw-\xD8\xB9-secret";

// A "<" opening a tag, other than the phrase of an unknown status code.
bool holds_tag(std::string text) {
    // The phrase is 21 characters long and is cut only at the very end; elsewhere its "<u" counts
    // as a tag.
    if (text.ends_with("<unknown status code>")) text.resize(text.size() - 21);
    // A "<" in last place has nothing after it and opens no tag.
    for (std::size_t at = text.find('<'); at != std::string::npos && at + 1 < text.size();
         at = text.find('<', at + 1)) {
        const char next = text[at + 1];
        // Without the cast, a negative char would be undefined behaviour in isalpha.
        if (std::isalpha(static_cast<unsigned char>(next)) || next == '/' || next == '!' || next == '?')
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const bool sign_in = data[0] & 1;
    const bool body_read = !(data[0] & 2);
    const int status = kStatuses[data[1] % kStatuses.size()];
    const auto body = fuzz::text_of(data + 2, size - 2);
    net::HttpResponse response{status, std::nullopt, std::nullopt};
    // At most one field is filled: 204 puts the text in body, 301 in error_body. With bit 1 of the
    // first byte set, both stay empty.
    if (body_read) (status >= 200 && status <= 299 ? response.body : response.error_body) = std::string(body);
    CannedClient client(std::move(response));
    static const auto server = net::ServerOrigin::parse("http://127.0.0.1:9/api/v1");

    if (!sign_in) {
        (void)auth::verify_token(client, *server, "token");
        return 0;
    }
    // A new store for each input, so a token found below was stored by this sign-in.
    store::MemoryStore store;
    store::SessionKeys keys(store);
    auto payload = auth::login_request(client, *server, keys, "a@b.dz", kPassword);
    if (payload) {
        fuzz::require(store.get("auth_token").has_value(), "a sign-in stores its token");
    } else {
        fuzz::require(payload.error().message.find(kPassword) == std::string::npos,
                      "no password in a refusal");
        fuzz::require(!holds_tag(payload.error().message), "no markup in a refusal");
        fuzz::require(payload.error().message.size() <= 64 + 4 * 300, "a refusal stays short");
        fuzz::require(!store.get("auth_token"), "a refused sign-in stores no token");
    }
    return 0;
}

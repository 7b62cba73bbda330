#include "store/secret_service_store.h"

#include <libsecret/secret.h>

#include <memory>
#include <string>

namespace vesk::store {
namespace {

// Matching on our two attributes alone lets items made by other tools (secret-tool) count.
const SecretSchema* credential_schema() {
    static const SecretSchema schema = {"com.vesk.app.Credential",
                                        SECRET_SCHEMA_DONT_MATCH_NAME,
                                        {
                                            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
                                        },
                                        0,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};
    return &schema;
}

struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using OwnedError = std::unique_ptr<GError, ErrorFree>;

struct SecretFree {
    void operator()(gchar* secret) const { secret_password_free(secret); }
};
using OwnedSecret = std::unique_ptr<gchar, SecretFree>;

// The one place libsecret failures become ours. GError texts are not passed on.
Error from_gerror(const GError* error) {
    if (error->domain == G_DBUS_ERROR || error->domain == G_IO_ERROR) {
        return make_error(ErrorCode::Unavailable, "the Secret Service cannot be reached");
    }
    return make_error(ErrorCode::Failed, "the Secret Service refused the call");
}

class SecretServiceStore final : public CredentialStore {
protected:
    Result<std::string> read_impl(const std::string& key) override {
        GError* raw_error = nullptr;
        OwnedSecret secret(secret_password_lookup_sync(credential_schema(), nullptr, &raw_error, "service",
                                                       kServiceName, "key", key.c_str(), nullptr));
        OwnedError error(raw_error);
        if (error) return from_gerror(error.get());
        if (!secret) return make_error(ErrorCode::NotFound, "no entry");
        return std::string(secret.get());
    }

    Result<void> write_impl(const std::string& key, const std::string& value) override {
        const std::string label = key + "." + kServiceName;
        GError* raw_error = nullptr;
        const gboolean stored = secret_password_store_sync(
            credential_schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), nullptr, &raw_error,
            "service", kServiceName, "key", key.c_str(), nullptr);
        OwnedError error(raw_error);
        if (error) return from_gerror(error.get());
        if (!stored) return make_error(ErrorCode::Failed, "the Secret Service did not store the entry");
        return {};
    }

    Result<void> remove_impl(const std::string& key) override {
        GError* raw_error = nullptr;
        const gboolean removed = secret_password_clear_sync(
            credential_schema(), nullptr, &raw_error, "service", kServiceName, "key", key.c_str(), nullptr);
        OwnedError error(raw_error);
        if (error) return from_gerror(error.get());
        if (!removed) return make_error(ErrorCode::NotFound, "no entry");
        return {};
    }
};

}  // namespace

Result<std::unique_ptr<CredentialStore>> create_secret_service_store() {
    return std::unique_ptr<CredentialStore>(std::make_unique<SecretServiceStore>());
}

}  // namespace vesk::store

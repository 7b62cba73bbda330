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

struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using OwnedService = std::unique_ptr<SecretService, ObjectUnref>;

struct TableUnref {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
using OwnedTable = std::unique_ptr<GHashTable, TableUnref>;

struct ValueUnref {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};
using OwnedValue = std::unique_ptr<SecretValue, ValueUnref>;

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

    // Stored without a schema: libsecret would otherwise add an "xdg:schema" attribute, and the
    // items are to carry our two attributes alone.
    Result<void> write_impl(const std::string& key, const std::string& value) override {
        GError* raw_error = nullptr;
        OwnedService service(secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &raw_error));
        OwnedError error(raw_error);
        if (error) return from_gerror(error.get());

        OwnedTable attributes(g_hash_table_new(g_str_hash, g_str_equal));
        g_hash_table_insert(attributes.get(), const_cast<char*>("service"), const_cast<char*>(kServiceName));
        g_hash_table_insert(attributes.get(), const_cast<char*>("key"), const_cast<char*>(key.c_str()));
        OwnedValue secret(secret_value_new(value.data(), static_cast<gssize>(value.size()), "text/plain"));
        const std::string label = key + "." + kServiceName;

        const gboolean stored =
            secret_service_store_sync(service.get(), nullptr, attributes.get(), SECRET_COLLECTION_DEFAULT,
                                      label.c_str(), secret.get(), nullptr, &raw_error);
        error.reset(raw_error);
        if (error) return from_gerror(error.get());
        if (!stored) return make_error(ErrorCode::Failed, "the Secret Service did not store the entry");
        return {};
    }

    // Nothing removed is not the same as no entry: in a locked collection the item stays and the
    // call still answers "nothing removed". Asking for the item without unlocking tells them apart.
    Result<void> remove_impl(const std::string& key) override {
        GError* raw_error = nullptr;
        const gboolean removed = secret_password_clear_sync(
            credential_schema(), nullptr, &raw_error, "service", kServiceName, "key", key.c_str(), nullptr);
        OwnedError error(raw_error);
        if (error) return from_gerror(error.get());
        if (removed) return {};
        auto kept = holds(key);
        if (!kept) return kept.error();
        if (*kept) return make_error(ErrorCode::Failed, "the Secret Service kept the entry");
        return make_error(ErrorCode::NotFound, "no entry");
    }

private:
    Result<bool> holds(const std::string& key) {
        GError* raw_error = nullptr;
        GList* found =
            secret_password_search_sync(credential_schema(), SECRET_SEARCH_ALL, nullptr, &raw_error,
                                        "service", kServiceName, "key", key.c_str(), nullptr);
        OwnedError error(raw_error);
        const bool any = found != nullptr;
        g_list_free_full(found, g_object_unref);
        if (error) return from_gerror(error.get());
        return any;
    }
};

}  // namespace

Result<std::unique_ptr<CredentialStore>> create_secret_service_store() {
    return std::unique_ptr<CredentialStore>(std::make_unique<SecretServiceStore>());
}

}  // namespace vesk::store

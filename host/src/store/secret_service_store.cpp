/*
 * Maps credential entries to Secret Service items through libsecret's blocking D-Bus path calls.
 * An operation first gets the service from connect(); reads and removals then find their items
 * with readable_items(), while writes and unlocking resolve the default collection. The class has
 * no fields, so concurrent calls share no state of its own. Each raw result and GError goes into
 * an owning pointer straight after the call, before any return, and library errors are turned into
 * the store's own codes.
 */
#include "store/secret_service_store.h"

// The D-Bus path calls are the ones that leave unlocking to us.
#define SECRET_API_SUBJECT_TO_CHANGE
#include <libsecret/secret.h>

#include <memory>
#include <string>

namespace vesk::store {
namespace {

// Matching on our two attributes alone lets items made by other tools (secret-tool) count.
const SecretSchema* credential_schema() {
    // The name is not matched because write_impl stores items without a schema attribute; matching
    // it would hide this store's own items. The array of attributes ends at the null name.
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

// The deleters here need no null check, since unique_ptr does not call its deleter on a null
// pointer. That lets an out parameter be wrapped whether or not the call filled it.
struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using OwnedError = std::unique_ptr<GError, ErrorFree>;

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
    // These two domains cover a missing bus or daemon and a broken connection. A libsecret error
    // such as SECRET_ERROR_IS_LOCKED would end up as Failed below, so calls that can meet a locked
    // item test is_locked_error() first.
    if (error->domain == G_DBUS_ERROR || error->domain == G_IO_ERROR) {
        return make_error(ErrorCode::Unavailable, "the Secret Service cannot be reached");
    }
    return make_error(ErrorCode::Failed, "the Secret Service refused the call");
}

// Frees the strings as well as the array. The element type is gchar*, so get() yields the
// null-terminated gchar** that libsecret hands out.
struct StrvFree {
    void operator()(gchar** list) const { g_strfreev(list); }
};
using OwnedStrv = std::unique_ptr<gchar*, StrvFree>;

struct TextFree {
    void operator()(gchar* text) const { g_free(text); }
};
using OwnedText = std::unique_ptr<gchar, TextFree>;

bool is_locked_error(const GError* error) {
    return error->domain == SECRET_ERROR && error->code == SECRET_ERROR_IS_LOCKED;
}

Error locked_error() { return make_error(ErrorCode::Locked, "the keyring is locked"); }

// A search without matches may leave a null pointer or a list holding just its terminator; both
// count as empty.
bool empty(const OwnedStrv& list) { return !list || !list.get()[0]; }

// Every call here leaves a locked keyring locked: libsecret's own lookup, store and clear would
// bring up an unlock prompt each, and who may ask is decided above the store (unlock_gate_store.h).
class SecretServiceStore final : public CredentialStore {
protected:
    Result<std::string> read_impl(const std::string& key) override {
        auto service = connect();
        if (!service) return service.error();
        auto items = readable_items(service->get(), key);
        if (!items) return items.error();
        GError* raw_error = nullptr;
        // Index 0 is valid because readable_items() never succeeds with an empty list. If several
        // items carry the same key, the first one listed is read.
        OwnedValue secret(secret_service_get_secret_for_dbus_path_sync(service->get(), items->get()[0],
                                                                       nullptr, &raw_error));
        OwnedError error(raw_error);
        if (error) return from_gerror(error.get());
        // The text belongs to `secret` and is null when the value is not textual, so such an item
        // reads as NotFound. The string returned below is a copy, made before `secret` is
        // released.
        const gchar* text = secret ? secret_value_get_text(secret.get()) : nullptr;
        if (!text) return make_error(ErrorCode::NotFound, "no entry");
        return std::string(text);
    }

    // Stored without a schema: libsecret would otherwise add an "xdg:schema" attribute, and the
    // items are to carry our two attributes alone.
    Result<void> write_impl(const std::string& key, const std::string& value) override {
        auto service = connect();
        if (!service) return service.error();
        // Resolved before the attribute builder is started, so no early return leaves a half-built
        // variant behind.
        auto collection = default_collection(service->get());
        if (!collection) return collection.error();

        GVariantBuilder attributes;
        g_variant_builder_init(&attributes, G_VARIANT_TYPE("a{ss}"));
        g_variant_builder_add(&attributes, "{ss}", "service", kServiceName);
        g_variant_builder_add(&attributes, "{ss}", "key", key.c_str());
        // Shown to people in keyring tools and not used for lookup: key "auth_user" gives
        // "auth_user.vesk_app".
        const std::string label = key + "." + kServiceName;
        // The keys are string literals, so they get no destroy function; the values are variants
        // that the table releases.
        OwnedTable properties(g_hash_table_new_full(g_str_hash, g_str_equal, nullptr,
                                                    reinterpret_cast<GDestroyNotify>(g_variant_unref)));
        // New variants start with a floating reference. Sinking it gives the table a reference of
        // its own, which its g_variant_unref later drops.
        g_hash_table_insert(properties.get(), const_cast<char*>("org.freedesktop.Secret.Item.Label"),
                            g_variant_ref_sink(g_variant_new_string(label.c_str())));
        g_hash_table_insert(properties.get(), const_cast<char*>("org.freedesktop.Secret.Item.Attributes"),
                            g_variant_ref_sink(g_variant_builder_end(&attributes)));
        // The length is passed explicitly, so the value does not depend on a terminating zero. The
        // content type matters for read_impl, which gets text back only from a textual value.
        OwnedValue secret(secret_value_new(value.data(), static_cast<gssize>(value.size()), "text/plain"));

        GError* raw_error = nullptr;
        // REPLACE makes the service overwrite an item with the same attributes. Without it, a
        // second write of one key would add a second item, and a read could return either.
        OwnedText item(secret_service_create_item_dbus_path_sync(
            service->get(), collection->get(), properties.get(), secret.get(), SECRET_ITEM_CREATE_REPLACE,
            nullptr, &raw_error));
        OwnedError error(raw_error);
        // Unlike a read, a write does no search that would reveal a lock, so the locked collection
        // shows up here as an error of the create call.
        if (error) return is_locked_error(error.get()) ? locked_error() : from_gerror(error.get());
        if (!item) return make_error(ErrorCode::Failed, "the Secret Service did not store the entry");
        return {};
    }

    // Every readable item of the key goes; a locked one stays, and tells the entry is not gone.
    Result<void> remove_impl(const std::string& key) override {
        auto service = connect();
        if (!service) return service.error();
        auto items = readable_items(service->get(), key);
        if (!items) return items.error();
        // Duplicates are all deleted; otherwise an older one would surface at the next read. The
        // first failure ends the loop, and items deleted before it stay deleted.
        for (gchar** path = items->get(); *path; ++path) {
            GError* raw_error = nullptr;
            secret_service_delete_item_dbus_path_sync(service->get(), *path, nullptr, &raw_error);
            OwnedError error(raw_error);
            if (error) return is_locked_error(error.get()) ? locked_error() : from_gerror(error.get());
        }
        return {};
    }

    // The default collection is where our items live; the service's own prompt asks for it.
    Result<void> unlock_impl() override {
        auto service = connect();
        if (!service) return service.error();
        auto collection = default_collection(service->get());
        if (!collection) return collection.error();
        // The call takes a null-terminated list, here with one path.
        const gchar* paths[] = {collection->get(), nullptr};
        GError* raw_error = nullptr;
        gchar** raw_unlocked = nullptr;
        const gint unlocked =
            secret_service_unlock_dbus_paths_sync(service->get(), paths, nullptr, &raw_unlocked, &raw_error);
        OwnedStrv unlocked_paths(raw_unlocked);
        OwnedError error(raw_error);
        if (error) return from_gerror(error.get());
        // The result is the number of paths unlocked. A dismissed prompt is not a GError but a
        // count of 0, so it needs this separate test.
        if (unlocked < 1) return make_error(ErrorCode::Locked, "the keyring stayed locked");
        return {};
    }

private:
    static Result<OwnedService> connect() {
        GError* raw_error = nullptr;
        // libsecret shares one service proxy per process, so later calls normally reuse it, and
        // releasing the pointer gives up just this reference. The session is opened here because
        // secrets are transferred through it.
        OwnedService service(secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &raw_error));
        OwnedError error(raw_error);
        if (error) return from_gerror(error.get());
        return service;
    }

    static Result<OwnedText> default_collection(SecretService* service) {
        GError* raw_error = nullptr;
        OwnedText path(secret_service_read_alias_dbus_path_sync(service, SECRET_COLLECTION_DEFAULT, nullptr,
                                                                &raw_error));
        OwnedError error(raw_error);
        if (error) return from_gerror(error.get());
        // An unassigned alias gives a null path without an error, which is why both are tested.
        if (!path) return make_error(ErrorCode::Failed, "the keyring has no default collection");
        return path;
    }

    // The key's items the service can read now, never none: ErrorCode::Locked when all it has are
    // locked, NotFound when it has none.
    static Result<OwnedStrv> readable_items(SecretService* service, const std::string& key) {
        // The argument list must end with nullptr, and its names and types must agree with
        // credential_schema().
        OwnedTable attributes(secret_attributes_build(credential_schema(), "service", kServiceName, "key",
                                                      key.c_str(), nullptr));
        GError* raw_error = nullptr;
        gchar** raw_unlocked = nullptr;
        gchar** raw_locked = nullptr;
        secret_service_search_for_dbus_paths_sync(service, credential_schema(), attributes.get(), nullptr,
                                                  &raw_unlocked, &raw_locked, &raw_error);
        OwnedStrv unlocked(raw_unlocked);
        OwnedStrv locked(raw_locked);
        OwnedError error(raw_error);
        if (error) return from_gerror(error.get());
        // Readable items win: with one unlocked and one locked match, the unlocked one is returned
        // and Locked is not reported.
        if (!empty(unlocked)) return unlocked;
        if (!empty(locked)) return locked_error();
        return make_error(ErrorCode::NotFound, "no entry");
    }
};

}  // namespace

// Touches no bus, so a missing service shows up at the first operation, through connect().
Result<std::unique_ptr<CredentialStore>> create_secret_service_store() {
    return std::unique_ptr<CredentialStore>(std::make_unique<SecretServiceStore>());
}

}  // namespace vesk::store

// The credential store and the session commands against a real gnome-keyring. Run through
// scripts/with-keyring, which starts a throwaway keyring; without it these tests skip rather
// than touch the user's own keyring.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/loop_client.h"
#include "auth/session_context.h"
#include "commands/auth/session_commands.h"
#include "commands/tabs/workspace_commands.h"
#include "net/curl_http_client.h"
#include "records/record_io.h"
#include "store/secret_service_store.h"

namespace vesk {
namespace {

using nlohmann::json;

// A stream from popen has to be closed with pclose, which also waits for the shell to end.
// unique_ptr does not call the deleter for a null pipe.
struct PipeClose {
    void operator()(FILE* pipe) const { pclose(pipe); }
};

// Runs a shell command of this test's own making; answers its standard output.
std::string run(const std::string& command) {
    // The pipe closes on each return path. The command's exit status is dropped, so callers judge
    // a command by its output alone.
    std::unique_ptr<FILE, PipeClose> pipe(popen(command.c_str(), "r"));
    std::string output;
    // A pipe that did not open gives the same empty text as a command that prints nothing.
    if (!pipe) return output;
    // Filled again on each pass; appending by the count read keeps zero bytes and cuts off what an
    // earlier, longer read left behind.
    std::array<char, 4096> buffer{};
    while (auto read = fread(buffer.data(), 1, buffer.size(), pipe.get())) output.append(buffer.data(), read);
    return output;
}

// Splits at newlines and leaves them out. A closing newline adds no empty line, but an empty line
// in the middle is kept: "1\n" gives {"1"}, and "a\n\nb" gives "a", "" and "b".
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        // A last line without a newline runs to the end of the text; `start` then becomes size +
        // 1, which ends the loop.
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Locking and unlocking both use this path, so the destructor of LockedLogin opens the same
// collection its constructor closed.
const char* const kLoginCollection = "/org/freedesktop/secrets/collection/login";

// Drops the one reference the owner holds; GVariant is reference counted and must not be freed
// with delete.
struct VariantUnref {
    void operator()(GVariant* value) const { g_variant_unref(value); }
};
using OwnedVariant = std::unique_ptr<GVariant, VariantUnref>;

// One call to the Secret Service over the test's own connection; null when it failed.
OwnedVariant secret_call(GDBusConnection* bus, const char* interface, const char* method, GVariant* args) {
    // The call takes over `args` when it is a floating variant, as g_variant_new returns it, so
    // callers do not unref it. It waits at most 10000 ms, and the null error pointer means the
    // reason for a failure is not kept.
    return OwnedVariant(
        g_dbus_connection_call_sync(bus, "org.freedesktop.secrets", "/org/freedesktop/secrets", interface,
                                    method, args, nullptr, G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, nullptr));
}

// Locks the login collection for one test and unlocks it with the throwaway keyring's password
// (scripts/with-keyring) afterwards, as no one is there to answer an unlock prompt.
class LockedLogin {
public:
    // Holds one reference to the session bus connection, or null when there is no bus; the
    // destructor checks for that.
    LockedLogin() : m_bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
        // True means the Lock call was answered; the reply's contents are not looked at. The
        // format builds an array holding the one collection path.
        locked = m_bus && secret_call(m_bus, "org.freedesktop.Secret.Service", "Lock",
                                      g_variant_new_parsed("([%o],)", kLoginCollection));
    }
    // Runs at the end of the enclosing block, also when an ASSERT returns early, so a failed test
    // does not leave the collection locked for the next one.
    ~LockedLogin() {
        if (!m_bus) return;
        // A "plain" session agrees on no encryption, so the password can be sent as its own bytes
        // and no key exchange is needed.
        auto opened = secret_call(m_bus, "org.freedesktop.Secret.Service", "OpenSession",
                                  g_variant_new("(sv)", "plain", g_variant_new_string("")));
        if (opened) {
            const char* session = nullptr;
            // `&o` lends a pointer into `opened` instead of copying the path, so `opened` must
            // outlive each use of `session`. The null skips the reply's first value.
            g_variant_get(opened.get(), "(v&o)", nullptr, &session);
            static const char kPassword[] = "vesk-test";
            // A Secret Service secret is the session, the cipher parameters, the value and its
            // content type. The parameters are empty for a plain session. `sizeof kPassword - 1`
            // leaves out the closing zero byte: the array has 10 bytes and 9 are sent.
            GVariant* secret = g_variant_new(
                "(o@ay@ays)", session, g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, "", 0, 1),
                g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, kPassword, sizeof kPassword - 1, 1),
                "text/plain");
            // The outer tuple takes over `secret`, and the call takes over the tuple, so neither
            // is released here.
            secret_call(m_bus, "org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface",
                        "UnlockWithMasterPassword", g_variant_new("(o@(oayays))", kLoginCollection, secret));
        }
        // Gives back the reference taken in the constructor, after the last call that uses the
        // connection.
        g_object_unref(m_bus);
    }
    // Stays false when the bus is missing or the call fails. Tests assert it first, since their
    // expectations mean nothing over an open collection.
    bool locked = false;

private:
    // Owned, and null when the session bus could not be reached.
    GDBusConnection* m_bus;
};

// Gives each test a new session context over the keyring with the known entries cleared. Tests act
// through the commands and look beneath them through `m_store` or command line tools.
class Keyring : public testing::Test {
protected:
    void SetUp() override {
        // Must stay ahead of everything else: the loop below deletes entries, and would delete the
        // user's own if it ran outside the throwaway keyring.
        if (!std::getenv("VESK_TEST_KEYRING")) GTEST_SKIP() << "run through scripts/with-keyring";
        auto store = store::create_secret_service_store();
        ASSERT_TRUE(store.ok());
        // Taken before the unique_ptr is moved into the context. The move hands over ownership and
        // leaves the store at the same address.
        m_store = store->get();
        auto context = auth::SessionContext::create(std::move(*store), "http://127.0.0.1:9/api/v1",
                                                    testing_support::loop_client);
        ASSERT_TRUE(context.ok());
        m_context = std::move(*context);
        // Tests in one run share the keyring, so entries left by an earlier test go first. A key
        // that is already missing is fine, hence the ignored result. A test that uses a new key
        // needs it added here.
        for (const char* key :
             {"auth_token", "auth_user", "auth_companies", "current_company_id", "auth_user_access",
              "saved_login_creds", "tabs_state", "tabs_state::A", "ui_prefs::A", "ui_prefs::__pip__"}) {
            (void)m_store->remove(key);
        }
    }

    // Not owned; usable only as long as the context that took the store.
    store::CredentialStore* m_store = nullptr;
    std::unique_ptr<auth::SessionContext> m_context;
};

TEST_F(Keyring, EntriesAreItemsOtherToolsSee) {
    // The last two bytes are one non-ASCII letter in UTF-8, so the lookup below also shows that
    // the text is stored byte for byte.
    ASSERT_TRUE(commands::set_token(*m_context, "tok-\xD8\xB9"));

    EXPECT_EQ(run("secret-tool lookup service vesk_app key auth_token"), "tok-\xD8\xB9");
    // Both output streams are merged, so the label is found whichever one carries it.
    const auto found = lines_of(run("secret-tool search --all service vesk_app key auth_token 2>&1"));
    std::string label;
    for (const auto& line : found) {
        // Searching backwards from position 0 matches only at the start of the line; the prefix is
        // 8 characters long, so the label begins at 8.
        if (line.rfind("label = ", 0) == 0) label = line.substr(8);
    }
    EXPECT_EQ(label, "auth_token.vesk_app");

    // The item sits in the default (login) collection and carries our two attributes, nothing else.
    const std::string service = "gdbus call --session --dest org.freedesktop.secrets ";
    const std::string items = run(service +
                                  "--object-path /org/freedesktop/secrets --method "
                                  "org.freedesktop.Secret.Service.SearchItems "
                                  "\"{'service': 'vesk_app', 'key': 'auth_token'}\"");
    const auto start = items.find("/org/freedesktop/secrets/collection/login/");
    // Stops here, because substr throws when given npos as its start.
    ASSERT_NE(start, std::string::npos) << items;
    // gdbus prints the path in single quotes, so the item's path runs up to the next quote.
    const std::string item = items.substr(start, items.find('\'', start) - start);
    std::string attributes =
        run(service + "--object-path " + item +
            " --method org.freedesktop.DBus.Properties.Get org.freedesktop.Secret.Item Attributes");
    // gnome-keyring marks schema-less items as generic when it reloads its file; that mark is the
    // daemon's, not ours.
    const std::string daemon_mark = ", 'xdg:schema': 'org.freedesktop.Secret.Generic'";
    // The mark is cut together with its leading comma, so the remaining text is the same whether
    // or not the daemon added it.
    if (auto mark = attributes.find(daemon_mark); mark != std::string::npos)
        attributes.erase(mark, daemon_mark.size());
    // Comparing the whole printed reply makes an additional attribute fail the test, which looking
    // for our two would not.
    EXPECT_EQ(attributes, "(<{'key': 'auth_token', 'service': 'vesk_app'}>,)\n");

    // An item made by another tool with the same two attributes is ours too.
    run("printf 'from-tool' | secret-tool store --label=x service vesk_app key current_company_id");
    // The entry was made behind the session's back, so this answer has to come from the keyring.
    EXPECT_EQ(commands::get_current_company_id(*m_context), "from-tool");
    run("secret-tool clear service vesk_app key current_company_id");
    EXPECT_EQ(commands::get_current_company_id(*m_context), nullptr);
}

// An absent key is an error of its own kind for both reading and removing; a removal with nothing
// to remove does not count as success.
TEST_F(Keyring, MissingEntriesReadAsNotFound) {
    auto read = m_store->read("auth_token");
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().code, ErrorCode::NotFound);
    auto removed = m_store->remove("auth_token");
    ASSERT_FALSE(removed.ok());
    EXPECT_EQ(removed.error().code, ErrorCode::NotFound);
}

TEST_F(Keyring, ARemovalTheLockedCollectionRefusesIsAFailureNotAMissingEntry) {
    ASSERT_TRUE(commands::set_token(*m_context, "kept"));
    {
        // The inner block limits the lock: its end unlocks the collection, which the secret-tool
        // lookup after it needs.
        LockedLogin lock;
        ASSERT_TRUE(lock.locked);
        auto removed = m_store->remove("auth_token");
        ASSERT_FALSE(removed.ok());
        EXPECT_EQ(removed.error().code, ErrorCode::Locked);
        // This key was cleared in SetUp and not written since, so even under the lock the answer
        // is NotFound; Locked is kept for items that exist.
        auto missing = m_store->remove("auth_user");
        ASSERT_FALSE(missing.ok());
        EXPECT_EQ(missing.error().code, ErrorCode::NotFound);
    }
    EXPECT_EQ(run("secret-tool lookup service vesk_app key auth_token"), "kept");
}

// Nothing but unlock() may bring up a prompt (none can open in this session, so each is refused):
// a locked item reads, is written and removed as Locked, never as missing, and stays as it was.
TEST_F(Keyring, ALockedKeyringAnswersLockedAndOnlyUnlockAsks) {
    ASSERT_TRUE(m_store->write("ui_prefs::A", R"({"zoom":1})").ok());
    {
        LockedLogin lock;
        ASSERT_TRUE(lock.locked);
        auto read = m_store->read("ui_prefs::A");
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().code, ErrorCode::Locked);
        // The value differs from the stored one, so a write that got through despite its error
        // would show in the lookup at the end.
        auto written = m_store->write("ui_prefs::A", R"({"zoom":2})");
        ASSERT_FALSE(written.ok());
        EXPECT_EQ(written.error().code, ErrorCode::Locked);
        // The prompt cannot open here, so asking for it ends as Locked too.
        auto unlocked = m_store->unlock();
        ASSERT_FALSE(unlocked.ok());
        EXPECT_EQ(unlocked.error().code, ErrorCode::Locked);
        // A refused unlock does not turn a missing entry into a locked one.
        EXPECT_EQ(m_store->read("tabs_state::A").error().code, ErrorCode::NotFound);
    }
    EXPECT_EQ(run("secret-tool lookup service vesk_app key ui_prefs::A"), R"({"zoom":1})");
}

// Forwards to the keyring and counts the unlock prompts asked for.
class CountedUnlocks : public store::CredentialStore {
public:
    explicit CountedUnlocks(std::unique_ptr<store::CredentialStore> keyring)
        : m_keyring(std::move(keyring)) {}
    // Atomic, so the count holds on whichever thread asks for the unlock.
    std::atomic<int> unlocks = 0;

protected:
    // The overrides forward to the wrapped store's public methods and pass its results on
    // unchanged, so error codes such as Locked reach the session as they are.
    Result<std::string> read_impl(const std::string& key) override { return m_keyring->read(key); }
    Result<void> write_impl(const std::string& key, const std::string& value) override {
        return m_keyring->write(key, value);
    }
    Result<void> remove_impl(const std::string& key) override { return m_keyring->remove(key); }
    Result<void> unlock_impl() override {
        // Counted before the request is forwarded, so a refused prompt counts as well.
        ++unlocks;
        return m_keyring->unlock();
    }

private:
    std::unique_ptr<store::CredentialStore> m_keyring;
};

// A start, then tab clicks, with the keyring locked: the one prompt is refused, the start gives
// up its restore, the clicks' writes stay in memory where later reads see them, and the keyring
// keeps what it held.
TEST_F(Keyring, ARefusedUnlockAsksOnceForTheStartAndTheTabClicksAfter) {
    // Saved while the keyring is still open, so the start below meets an existing token that it
    // cannot read.
    ASSERT_TRUE(commands::set_token(*m_context, "tok"));
    // A second store and context are used so that the session under test has not seen the token
    // through the fixture's context.
    auto keyring = store::create_secret_service_store();
    ASSERT_TRUE(keyring.ok());
    auto counted = std::make_unique<CountedUnlocks>(std::move(*keyring));
    // Keeps the counter within reach once the unique_ptr has moved into the session.
    CountedUnlocks& unlocks = *counted;
    auto context = auth::SessionContext::create(std::move(counted), "http://127.0.0.1:9/api/v1",
                                                testing_support::loop_client);
    ASSERT_TRUE(context.ok());
    auth::SessionContext& session = **context;
    records::TabsState tabs;
    tabs.open_tabs = {{"t1", "/ais", false, std::nullopt, std::nullopt, false}};
    {
        LockedLogin lock;
        ASSERT_TRUE(lock.locked);
        // The refused start is a success holding null, not an error; value() depends on that.
        EXPECT_EQ(commands::bootstrap_auth(session).value(), nullptr);
        EXPECT_EQ(commands::get_token(session), nullptr);
        EXPECT_EQ(commands::get_login_creds(session), nullptr);
        EXPECT_EQ(commands::load_tabs_state(session.store(), "A"), nullptr);
        // The start and the three reads after it share a single prompt.
        EXPECT_EQ(unlocks.unlocks, 1);
        for (const char* path : {"/ais/journal", "/stock"}) {
            SCOPED_TRACE(path);
            // KeptInMemory comes back as an error because the keyring did not take the value, yet
            // the reads after the loop still find it.
            EXPECT_EQ(commands::save_ui_pref(session.store(), "A", "last_route", path).error().code,
                      ErrorCode::KeptInMemory);
            tabs.active_path = path;
            EXPECT_EQ(commands::save_tabs_state(session.store(), "A", tabs).error().code,
                      ErrorCode::KeptInMemory);
        }
        // Two paths with two writes each make four writes, and none of them asked again.
        EXPECT_EQ(unlocks.unlocks, 1);
        // The second pass replaced "/ais/journal" under the same name, so only the last route
        // remains.
        EXPECT_EQ(commands::get_ui_prefs(session.store(), "A"), (json{{"last_route", "/stock"}}));
        EXPECT_EQ(commands::load_tabs_state(session.store(), "A"), records::write_value(tabs));
    }
    EXPECT_EQ(run("secret-tool lookup service vesk_app key auth_token"), "tok");
    // Empty output means no item was found: unlocking the collection did not bring the values held
    // in memory into the keyring.
    EXPECT_EQ(run("secret-tool search --all service vesk_app key ui_prefs::A 2>&1"), "");
    EXPECT_EQ(run("secret-tool search --all service vesk_app key tabs_state::A 2>&1"), "");
}

TEST_F(Keyring, WritesReplaceWholeAndKeepTheLimit) {
    ASSERT_TRUE(commands::set_token(*m_context, "first"));
    // An empty token is a value: it reads back as "" where a missing entry would read as null.
    ASSERT_TRUE(commands::set_token(*m_context, ""));
    EXPECT_EQ(commands::get_token(*m_context), "");
    // Counts the lines that start with "[", the heading of each item found. One such line shows
    // that the second save replaced the first item instead of adding another.
    EXPECT_EQ(lines_of(run(
                  "secret-tool search --all service vesk_app key auth_token 2>/dev/null | grep -c '^\\['")),
              (std::vector<std::string>{"1"}));

    // The limit is inclusive: exactly kMaxValueBytes is accepted, one byte more is refused, and
    // the refused save leaves the earlier value in place.
    const std::string at_limit(store::kMaxValueBytes, 'a');
    ASSERT_TRUE(commands::set_token(*m_context, at_limit));
    EXPECT_FALSE(commands::set_token(*m_context, at_limit + "b"));
    EXPECT_EQ(commands::get_token(*m_context), at_limit);
}

TEST_F(Keyring, SignOutKeepsTheSavedLoginAndWorkspaces) {
    ASSERT_TRUE(commands::set_token(*m_context, "t"));
    ASSERT_TRUE(commands::save_user(*m_context, {"u1", "a@b.dz", "amel", std::nullopt}));
    ASSERT_TRUE(
        commands::save_companies(*m_context, {{"c1", "A", {}, {}, {}, {}, {}, {}, {}, {}, "admin", {}}}));
    ASSERT_TRUE(commands::save_current_company_id(*m_context, "c1"));
    ASSERT_TRUE(commands::save_user_access(*m_context, {{"c1", "admin", {}}}));
    ASSERT_TRUE(commands::save_login_creds(*m_context, "a@b.dz", "p\xC3\xA4ss"));
    // Two names are saved under the same "__pip__" entry, so the test can tell removing one name
    // from removing the whole entry.
    ASSERT_TRUE(commands::save_ui_pref(m_context->store(), "__pip__", "pip_auth", json{{"token", "t"}}));
    ASSERT_TRUE(commands::save_ui_pref(m_context->store(), "__pip__", "settings", json{{"zoom", 2}}));

    // Called for the token, but it also clears the user, companies, current company and access
    // entries checked below.
    commands::delete_token(*m_context);
    EXPECT_EQ(commands::get_token(*m_context), nullptr);
    EXPECT_EQ(commands::get_user(*m_context), nullptr);
    EXPECT_EQ(commands::get_companies(*m_context), nullptr);
    EXPECT_EQ(commands::get_current_company_id(*m_context), nullptr);
    EXPECT_EQ(commands::get_user_access(*m_context), nullptr);
    EXPECT_EQ(commands::get_login_creds(*m_context),
              json::parse("{\"email\":\"a@b.dz\",\"password\":\"p\xC3\xA4ss\"}"));
    // Only "pip_auth", which holds a token, is gone; the settings beside it stay.
    EXPECT_EQ(commands::get_ui_prefs(m_context->store(), "__pip__"), (json{{"settings", {{"zoom", 2}}}}));
}

// The session keeps the token in memory; after every command the keyring holds what it answers.
TEST_F(Keyring, TheTokenCopyAgreesWithTheKeyringAfterEachCommand) {
    struct Step {
        const char* label;
        std::function<void(auth::SessionContext&)> command;
        json token;  // what get_token and the keyring then hold (null: no entry)
    };
    // The order matters: the steps share one context and each starts from what the last one left.
    // The refused save expects "two" from the save before it, and the failed check needs the token
    // "three" to clear.
    const std::vector<Step> steps = {
        {"first read of an empty keyring", [](auth::SessionContext&) {}, nullptr},
        {"save", [](auth::SessionContext& c) { EXPECT_TRUE(commands::set_token(c, "one")); }, "one"},
        {"save again", [](auth::SessionContext& c) { EXPECT_TRUE(commands::set_token(c, "two")); }, "two"},
        {"refused save",
         [](auth::SessionContext& c) {
             // One byte over the limit, so the save is refused and both the session and the
             // keyring must still answer "two".
             EXPECT_FALSE(commands::set_token(c, std::string(store::kMaxValueBytes + 1, 'x')));
         },
         "two"},
        {"sign-out", [](auth::SessionContext& c) { commands::delete_token(c); }, nullptr},
        {"save after sign-out", [](auth::SessionContext& c) { EXPECT_TRUE(commands::set_token(c, "three")); },
         "three"},
        // Nothing listens at the session's address: the check fails, says so and clears the session.
        {"failed session check",
         [](auth::SessionContext& c) {
             // A failing ASSERT returns only from this lambda; the loop still makes its
             // comparisons for the step.
             auto restored = commands::bootstrap_auth(c);
             ASSERT_FALSE(restored);
             EXPECT_EQ(restored.error().code, ErrorCode::Unavailable);
         },
         nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        step.command(*m_context);
        EXPECT_EQ(commands::get_token(*m_context), step.token);
        auto stored = m_store->read("auth_token");
        // Reads the store directly, past the session's own copy. Any failed read counts as null
        // here, not just NotFound.
        EXPECT_EQ(stored.ok() ? json(*stored) : json(nullptr), step.token);
        // Asked a second time, so an answer that changes between two reads with no command in
        // between is caught.
        EXPECT_EQ(commands::get_token(*m_context), step.token);
    }
}

// The state is first written under the plain "tabs_state" key, with no company suffix. Loading it
// for "A" has to answer it, store the same text under "tabs_state::A" and remove the plain entry.
TEST_F(Keyring, WorkspaceMovesFromTheSharedEntry) {
    records::TabsState state;
    state.open_tabs = {{"t1", "/ais", true, std::nullopt, std::nullopt, false}};
    ASSERT_TRUE(m_store->write("tabs_state", records::write_text(state)).ok());

    EXPECT_EQ(commands::load_tabs_state(m_context->store(), "A"), records::write_value(state));
    EXPECT_FALSE(m_store->read("tabs_state").ok());
    EXPECT_EQ(run("secret-tool lookup service vesk_app key tabs_state::A"), records::write_text(state));
    EXPECT_TRUE(commands::delete_tabs_state(m_context->store(), "A"));
    // Null after the deletion also shows that no shared entry was left to be moved in again.
    EXPECT_EQ(commands::load_tabs_state(m_context->store(), "A"), nullptr);
}

}  // namespace
}  // namespace vesk

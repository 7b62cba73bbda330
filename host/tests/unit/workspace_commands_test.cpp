// Tab workspace and UI preference commands over the in-memory store.
#include "commands/tabs/workspace_commands.h"

#include <gtest/gtest.h>

#include "records/record_io.h"
#include "store/memory_store.h"

namespace vesk::commands {
namespace {

using Op = store::MemoryStore::Op;
using nlohmann::json;

// Builds a workspace in which only the path varies, so "/ais" and "/old" are enough to tell which
// stored entry an answer came from.
records::TabsState workspace(const std::string& path) {
    records::TabsState state;
    state.open_tabs = {{"t1", path, true, std::nullopt, std::nullopt, false}};
    // The time needs more than 32 bits, so the round trip also fails if it is narrowed on the way.
    state.closed_history = {{"/stock", "Stock", 1765786000123ull}};
    state.active_path = path;
    return state;
}

class Workspace : public testing::Test {
protected:
    // The test framework builds a new fixture for each test, so the store starts empty and without
    // injected failures.
    store::MemoryStore m_store;
};

// The company id is appended to the key after "::". The store holds the text form, while loading
// answers the same record as a JSON value.
TEST_F(Workspace, SaveThenLoadAnswersTheWrittenForm) {
    ASSERT_TRUE(save_tabs_state(m_store, "12", workspace("/ais")));
    EXPECT_EQ(m_store.get("tabs_state::12"), records::write_text(workspace("/ais")));
    EXPECT_EQ(load_tabs_state(m_store, "12"), records::write_value(workspace("/ais")));
}

// The shared entry is put there to be left alone: an empty id must not take it over, delete it or
// add an entry of its own, so the count stays at one.
TEST_F(Workspace, EmptyCompanyIdTouchesNothing) {
    m_store.put("tabs_state", records::write_text(workspace("/old")));
    EXPECT_FALSE(save_tabs_state(m_store, "", workspace("/ais")));
    EXPECT_EQ(load_tabs_state(m_store, ""), nullptr);
    EXPECT_FALSE(delete_tabs_state(m_store, ""));
    EXPECT_EQ(m_store.entries().size(), 1u);
    EXPECT_TRUE(m_store.get("tabs_state"));
}

// A readable own entry ends the search, so the shared one is neither answered nor used up and
// remains for another company.
TEST_F(Workspace, OwnEntryWinsAndTheSharedOneStays) {
    m_store.put("tabs_state", records::write_text(workspace("/old")));
    ASSERT_TRUE(save_tabs_state(m_store, "A", workspace("/ais")));
    EXPECT_EQ(load_tabs_state(m_store, "A"), records::write_value(workspace("/ais")));
    EXPECT_TRUE(m_store.get("tabs_state"));
}

TEST_F(Workspace, SharedEntryMovesToTheFirstCompanyWithout) {
    // The blanks around the text show that the record is parsed and written anew: the copy under A
    // has the plain written form, without them.
    m_store.put("tabs_state", " " + records::write_text(workspace("/old")) + "\n");
    EXPECT_EQ(load_tabs_state(m_store, "A"), records::write_value(workspace("/old")));
    EXPECT_EQ(m_store.get("tabs_state::A"), records::write_text(workspace("/old")));
    EXPECT_FALSE(m_store.get("tabs_state"));
    // The move happens once. A has taken the shared entry, so B finds neither its own nor a shared
    // one.
    EXPECT_EQ(load_tabs_state(m_store, "B"), nullptr);
}

TEST_F(Workspace, UnreadableOwnEntryIsReplacedByTheSharedOne) {
    m_store.put("tabs_state::A", "{broken");
    m_store.put("tabs_state", records::write_text(workspace("/old")));
    EXPECT_EQ(load_tabs_state(m_store, "A"), records::write_value(workspace("/old")));
    EXPECT_EQ(m_store.get("tabs_state::A"), records::write_text(workspace("/old")));
}

TEST_F(Workspace, UnreadableEntriesAreKept) {
    // This parses as JSON but is not accepted as a workspace. With no shared entry to fall back
    // on, the answer is null and the text is left as it was.
    m_store.put("tabs_state::A", R"({"open_tabs":[]})");
    EXPECT_EQ(load_tabs_state(m_store, "A"), nullptr);
    EXPECT_EQ(m_store.get("tabs_state::A"), R"({"open_tabs":[]})");

    m_store.put("tabs_state",
                R"({"open_tabs":[],"closed_history":[{"path":"/","title":"t","closed_at":-1}],"groups":[]})");
    // A shared entry that cannot be read is not moved either: B gets null and the text remains
    // under its key.
    EXPECT_EQ(load_tabs_state(m_store, "B"), nullptr);
    EXPECT_TRUE(m_store.get("tabs_state"));
}

// The copy has to be stored before the shared entry is removed. In the other order, a failed write
// would lose the only workspace; here it is still answered and stays where it was.
TEST_F(Workspace, SharedEntryStaysWhenItsCopyCannotBeStored) {
    m_store.put("tabs_state", records::write_text(workspace("/old")));
    m_store.fail(Op::Write, "tabs_state::A");
    EXPECT_EQ(load_tabs_state(m_store, "A"), records::write_value(workspace("/old")));
    EXPECT_TRUE(m_store.get("tabs_state"));
    EXPECT_FALSE(m_store.get("tabs_state::A"));
}

// A store failure is not the same as unreadable text. The shared workspace is answered for now,
// but nothing is written or removed, because A's own entry may still be good, and it is once the
// failure clears.
TEST_F(Workspace, EntryTheStoreCouldNotReadIsNotOverwritten) {
    ASSERT_TRUE(save_tabs_state(m_store, "A", workspace("/ais")));
    m_store.put("tabs_state", records::write_text(workspace("/old")));
    m_store.fail(Op::Read, "tabs_state::A");
    EXPECT_EQ(load_tabs_state(m_store, "A"), records::write_value(workspace("/old")));
    m_store.clear_failures();
    EXPECT_EQ(load_tabs_state(m_store, "A"), records::write_value(workspace("/ais")));
    EXPECT_TRUE(m_store.get("tabs_state"));
}

TEST_F(Workspace, OversizedWorkspaceKeepsThePreviousOne) {
    ASSERT_TRUE(save_tabs_state(m_store, "A", workspace("/ais")));
    // The path alone is one byte longer than the largest value allowed, so the written form is too
    // large whatever the other fields add.
    EXPECT_FALSE(save_tabs_state(m_store, "A", workspace("/" + std::string(store::kMaxValueBytes, 'x'))));
    EXPECT_EQ(load_tabs_state(m_store, "A"), records::write_value(workspace("/ais")));
}

TEST_F(Workspace, DeleteRemovesOnlyTheCompanyEntry) {
    EXPECT_FALSE(delete_tabs_state(m_store, "A"));
    ASSERT_TRUE(save_tabs_state(m_store, "A", workspace("/ais")));
    m_store.put("tabs_state", records::write_text(workspace("/old")));
    EXPECT_TRUE(delete_tabs_state(m_store, "A"));
    EXPECT_TRUE(m_store.get("tabs_state"));
    // With its own entry gone, A falls back to the shared one, just as a company that never saved
    // would.
    EXPECT_EQ(load_tabs_state(m_store, "A"), records::write_value(workspace("/old")));
}

struct StoredPrefs {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* label;
    const char* stored;  // nullptr: no entry
    json answer;
};

class UiPrefsReads : public testing::TestWithParam<StoredPrefs> {};

TEST_P(UiPrefsReads, AnswerTheObjectOrAnEmptyOne) {
    store::MemoryStore store;
    // A null `stored` leaves the key absent, which is a different case from an entry with unusable
    // text.
    if (GetParam().stored) store.put("ui_prefs::c1", GetParam().stored);
    EXPECT_EQ(get_ui_prefs(store, "c1"), GetParam().answer);
}

// Blanks around the object are accepted but other text after it is not, and valid JSON that is no
// object counts as no preferences. Of a repeated key the last value is kept.
INSTANTIATE_TEST_SUITE_P(
    Prefs, UiPrefsReads,
    testing::Values(StoredPrefs{"none", nullptr, json::object()},
                    StoredPrefs{"object", R"( {"last_route":"/ais","n":null} )",
                                json{{"last_route", "/ais"}, {"n", nullptr}}},
                    StoredPrefs{"repeated_key_last_wins", R"({"a":1,"a":2})", json{{"a", 2}}},
                    StoredPrefs{"array", "[1,2]", json::object()},
                    StoredPrefs{"trailing_text", R"({"a":1} x)", json::object()},
                    StoredPrefs{"not_json", "{a:1}", json::object()}),
    [](const testing::TestParamInfo<StoredPrefs>& info) { return std::string(info.param.label); });

TEST_F(Workspace, SavePrefCreatesReplacesAndKeepsNull) {
    EXPECT_TRUE(save_ui_pref(m_store, "c1", "last_route", "/ais"));
    EXPECT_TRUE(save_ui_pref(m_store, "c1", "sidebar_collapsed:ais", true));
    // Null is stored as a value and does not remove the key, as the next check shows.
    EXPECT_TRUE(save_ui_pref(m_store, "c1", "last_route", nullptr));
    // The extra parentheses keep the commas between the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(get_ui_prefs(m_store, "c1"), (json{{"last_route", nullptr}, {"sidebar_collapsed:ais", true}}));
    EXPECT_EQ(get_ui_prefs(m_store, "c2"), json::object());
}

// An array cannot take a key, so saving starts again from an empty object and the old text is
// lost.
TEST_F(Workspace, SavePrefOverAnUnreadableEntryKeepsOnlyTheNewKey) {
    m_store.put("ui_prefs::c1", "[1]");
    EXPECT_TRUE(save_ui_pref(m_store, "c1", "k", 1));
    EXPECT_EQ(m_store.get("ui_prefs::c1"), R"({"k":1})");
}

// Reading answers an empty object on a store failure, but saving must tell the two apart.
// Otherwise it would write {"k":1} over the settings that are still there.
TEST_F(Workspace, SavePrefDoesNotReplacePrefsTheStoreCouldNotRead) {
    ASSERT_TRUE(save_ui_pref(m_store, "c1", "settings", json{{"zoom", 2}}));
    m_store.fail(Op::Read, "ui_prefs::c1");
    EXPECT_EQ(get_ui_prefs(m_store, "c1"), json::object());
    EXPECT_FALSE(save_ui_pref(m_store, "c1", "k", 1));
    m_store.clear_failures();
    EXPECT_EQ(get_ui_prefs(m_store, "c1"), (json{{"settings", {{"zoom", 2}}}}));
}

// Unlike the tab workspace, preferences accept an empty id, which simply gives the key
// "ui_prefs::".
TEST_F(Workspace, EmptyCompanyIdIsAKeyForPrefs) {
    EXPECT_TRUE(save_ui_pref(m_store, "", "k", 1));
    EXPECT_EQ(m_store.get("ui_prefs::"), R"({"k":1})");
    EXPECT_TRUE(delete_ui_prefs(m_store, ""));
}

TEST_F(Workspace, PrefThatWouldNotFitIsNotStored) {
    ASSERT_TRUE(save_ui_pref(m_store, "c1", "small", 1));
    // The string fills the whole limit by itself, so its key, quotes and the preference already
    // stored push the entry over it.
    EXPECT_FALSE(save_ui_pref(m_store, "c1", "big", std::string(store::kMaxValueBytes, 'x')));
    m_store.fail(Op::Write);
    EXPECT_FALSE(save_ui_pref(m_store, "c1", "other", 2));
    EXPECT_EQ(get_ui_prefs(m_store, "c1"), (json{{"small", 1}}));
}

// Arrays within arrays, `depth` levels in all: the empty array is the first level and each pass
// adds one, so nested(3) is [[[]]].
json nested(std::size_t depth) {
    json value = json::array();
    for (std::size_t i = 1; i < depth; ++i) value = json::array({value});
    return value;
}

TEST_F(Workspace, PrefThatWouldNestTooDeepIsNotStored) {
    // The preference object adds one level to its value's.
    EXPECT_TRUE(save_ui_pref(m_store, "c1", "ok", nested(126)));
    // A value of 126 levels makes an entry of 127, which is stored; one of 127 makes 128, which is
    // refused. The refusal leaves the earlier preferences in place.
    EXPECT_FALSE(save_ui_pref(m_store, "c1", "deep", nested(127)));
    auto prefs = get_ui_prefs(m_store, "c1");
    EXPECT_TRUE(prefs.contains("ok"));
    EXPECT_FALSE(prefs.contains("deep"));
}

TEST_F(Workspace, DeletePrefsAnswersWhetherAnEntryWent) {
    EXPECT_FALSE(delete_ui_prefs(m_store, "c1"));
    ASSERT_TRUE(save_ui_pref(m_store, "c1", "k", 1));
    // With removal failing, the answer is false although the entry exists. It must still be there
    // afterwards, since the later delete answers true.
    m_store.fail(Op::Remove);
    EXPECT_FALSE(delete_ui_prefs(m_store, "c1"));
    m_store.clear_failures();
    EXPECT_TRUE(delete_ui_prefs(m_store, "c1"));
    EXPECT_EQ(get_ui_prefs(m_store, "c1"), json::object());
}

}  // namespace
}  // namespace vesk::commands

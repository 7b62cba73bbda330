// Reading and writing the native records: both forms, strict types, defaults, and the written
// form, through stored text and through decoded argument values.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "records/record_io.h"

namespace vesk::records {
namespace {

struct Outcome {
    bool ok;
    std::string text;  // the written form, or the failure message
};

// A record that was read is written again at once, so a single comparison covers reading, defaults
// and the written form.
template <typename T>
Outcome outcome_of(const Result<T>& read) {
    if (!read) return {false, read.error().message};
    return {true, write_text(*read)};
}

// Builds the text by hand from the parts instead of calling write_text. ordered_json keeps
// insertion order, so token, user, companies and access come out in the order the expected texts
// use; a plain json object would sort them by key.
template <>
Outcome outcome_of(const Result<LoginResponse>& read) {
    if (!read) return {false, read.error().message};
    nlohmann::ordered_json shown = {{"token", read->token}, {"user", to_json(read->user)}};
    // An absent list shows as null and a list without entries as [], so the two stay
    // distinguishable in a comparison.
    shown["companies"] = read->companies ? to_json(*read->companies) : nullptr;
    shown["access"] = read->access ? to_json(*read->access) : nullptr;
    return {true, to_compact_text(shown)};
}

// Takes the stored-text path, where the reader sees the raw characters and so can notice repeated
// keys, trailing text and malformed members.
template <typename T>
Outcome from_text(const std::string& input) {
    return outcome_of(read_text<T>(input));
}

// Takes the argument path: nlohmann parses first, and the reader gets finished values. parse
// throws on malformed text and keeps a single value for a repeated key, so neither fault can reach
// the reader this way.
template <typename T>
Outcome from_argument(const std::string& input) {
    return outcome_of(read_value<T>(nlohmann::json::parse(input)));
}

// StoredOnly marks cases about the text itself, such as whitespace around it, trailing characters
// or repeated keys, which a decoded value no longer shows.
enum class Inputs { Both, StoredOnly };

struct Case {
    const char* label;
    // Plain function pointers hide the record type, which lets cases for different records share
    // one table.
    Outcome (*text)(const std::string&);
    Outcome (*argument)(const std::string&);
    std::string input;
    bool ok;
    std::string expected;  // exact written text, or a part of the failure message
    // Defaulted, so a case runs through both paths unless it ends with StoredOnly.
    Inputs inputs = Inputs::Both;
};

// Expands to two initialisers and so fills text and argument together for one type. A type with a
// comma outside parentheses, such as a map, would be split into two macro arguments.
#define READER(T) &from_text<T>, &from_argument<T>

// A User with its optional created_at left out; kUserOut shows that the writer states the absence
// as null. In array form that member may be dropped too, so three elements are accepted, while two
// leave username missing and five are one too many.
const std::string kUser = R"({"id":"u1","email":"a@b.dz","username":"amel"})";
const std::string kUserOut = R"({"id":"u1","email":"a@b.dz","username":"amel","created_at":null})";
// A fragment without braces or outer commas, to be placed between name and permissions. Its nine
// members with id, name and permissions make the 12 elements that the length message names. Null
// is accepted for these nine, but permissions differ: left out they become [], while an explicit
// null is refused.
const std::string kCompanyNulls =
    R"("nif":null,"nis":null,"rc":null,"address":null,"wilaya":null,"fiscal_year_start":null,"currency":null,"created_at":null,"role":null)";
// active_path may be missing from an object and is then written as null, but the array form needs
// its place filled: [[],[],null,[]] is read, and [[],[],[]] is refused for its length of 3.
const std::string kEmptyTabs = R"({"open_tabs":[],"closed_history":[],"active_path":null,"groups":[]})";

// Splices at in unquoted, so a case can put any JSON value there, and the same call gives the
// expected text. The range is that of a u64: 18446744073709551615 comes back digit for digit, and
// one more is refused as floating point, the kind nlohmann's parser gives integers too large for
// 64 bits. 1000.0 and 1e3 are refused as well, although their values are whole.
std::string closed(const std::string& at) {
    return R"({"open_tabs":[],"closed_history":[{"path":"/ais","title":"T","closed_at":)" + at +
           R"(}],"active_path":null,"groups":[]})";
}

// The strings above must stay defined before this table: globals built at run time are initialised
// from top to bottom within a file, and the entries copy them. Unknown members are skipped, even
// repeated ones, but must be well-formed JSON; a known member given twice is refused even when
// both values agree. With several members missing, the failure names the first in record order, so
// {} for LoginResponse reports token. How short an array may be depends on the record: a
// SerializedTab may drop only is_custom, so five elements are read and four are refused.
const Case kCases[] = {
    // User and Company
    {"user_minimal", READER(User), kUser, true, kUserOut},
    {"user_created_at_null", READER(User),
     R"({"id":"u1","email":"a@b.dz","username":"amel","created_at":null})", true, kUserOut},
    {"user_id_number", READER(User), R"({"id":1,"email":"a","username":"b"})", false,
     "invalid type: integer, expected a string"},
    {"user_id_null", READER(User), R"({"id":null,"email":"a","username":"b"})", false,
     "invalid type: null, expected a string"},
    {"user_not_a_record", READER(User), R"("u1")", false, "invalid type: string, expected struct User"},
    {"user_null", READER(User), "null", false, "expected struct User"},
    {"user_empty_object", READER(User), "{}", false, "missing field `id`"},
    {"user_missing_email_and_username", READER(User), R"({"id":"1"})", false, "missing field `email`"},
    {"user_capital_id_is_unknown", READER(User), R"({"ID":"1","email":"a","username":"b"})", false,
     "missing field `id`"},
    {"user_empty_texts", READER(User), R"({"id":"","email":"","username":"","created_at":""})", true,
     R"({"id":"","email":"","username":"","created_at":""})"},
    {"user_array_three", READER(User), R"(["u1","a@b.dz","amel"])", true, kUserOut},
    {"user_array_null_optional", READER(User), R"(["u1","a@b.dz","amel",null])", true, kUserOut},
    {"user_array_two", READER(User), R"(["u1","a"])", false,
     "invalid length 2, expected struct User with 4 elements"},
    {"user_array_five", READER(User), R"(["u1","a","b",null,"x"])", false,
     "invalid length 5, expected struct User with 4 elements"},
    {"user_array_number_first", READER(User), R"([1,"a","b"])", false,
     "invalid type: integer, expected a string"},
    {"company_without_permissions", READER(Company), R"({"id":"c1","name":"SARL Atlas"})", true,
     R"({"id":"c1","name":"SARL Atlas",)" + kCompanyNulls + R"(,"permissions":[]})"},
    {"company_all_optionals_null", READER(Company),
     R"({"permissions":["a:r"],"id":"c1","name":"N",)" + kCompanyNulls + "}", true,
     R"({"id":"c1","name":"N",)" + kCompanyNulls + R"(,"permissions":["a:r"]})"},
    {"company_permissions_null", READER(Company), R"({"id":"c1","name":"N","permissions":null})", false,
     "invalid type: null, expected a sequence of strings"},
    {"company_permission_number", READER(Company), R"({"id":"c1","name":"N","permissions":["a",1]})", false,
     "invalid type: integer, expected a string"},
    {"company_permission_null", READER(Company), R"({"id":"c1","name":"N","permissions":[null]})", false,
     "invalid type: null, expected a string"},
    {"company_permissions_string", READER(Company), R"({"id":"c1","name":"N","permissions":"a:r"})", false,
     "invalid type: string, expected a sequence of strings"},
    {"company_unknown_nested_member", READER(Company),
     R"({"id":"c1","extra":{"a":[1,2.5,true,null,"x",{"b":[]}]},"name":"N"})", true,
     R"({"id":"c1","name":"N",)" + kCompanyNulls + R"(,"permissions":[]})"},
    {"company_unknown_member_malformed", READER(Company), R"({"id":"c1","name":"N","extra":[1,]})", false,
     "invalid JSON", Inputs::StoredOnly},
    {"company_duplicate_id_equal", READER(Company), R"({"id":"c1","name":"N","id":"c1"})", false,
     "duplicate field `id`", Inputs::StoredOnly},
    {"company_duplicate_unknown_member", READER(Company), R"({"id":"c1","x":1,"x":2,"name":"N"})", true,
     R"({"id":"c1","name":"N",)" + kCompanyNulls + R"(,"permissions":[]})", Inputs::StoredOnly},
    {"company_array_two", READER(Company), R"(["c1","N"])", true,
     R"({"id":"c1","name":"N",)" + kCompanyNulls + R"(,"permissions":[]})"},
    {"company_array_one", READER(Company), R"(["c1"])", false,
     "invalid length 1, expected struct Company with 12 elements"},
    {"company_array_thirteen", READER(Company),
     R"(["c1","N",null,null,null,null,null,null,null,null,null,[],null])", false, "invalid length 13"},
    {"company_escapes", READER(Company),
     "{\"id\":\"c1\",\"name\":\"a\\\"b\\\\c\\nd\\u0001 \xD8\xB9\xD9\x84\xD9\x8A/\"}", true,
     "{\"id\":\"c1\",\"name\":\"a\\\"b\\\\c\\nd\\u0001 \xD8\xB9\xD9\x84\xD9\x8A/\"," + kCompanyNulls +
         ",\"permissions\":[]}"},
    {"companies_empty", READER(std::vector<Company>), "[]", true, "[]"},
    {"companies_null", READER(std::vector<Company>), "null", false,
     "invalid type: null, expected a sequence"},
    {"companies_object", READER(std::vector<Company>), R"({"id":"c1","name":"N"})", false,
     "invalid type: object, expected a sequence"},
    {"companies_mixed_forms", READER(std::vector<Company>), R"([["c1","A"],{"id":"c2","name":"B"}])", true,
     R"([{"id":"c1","name":"A",)" + kCompanyNulls + R"(,"permissions":[]},{"id":"c2","name":"B",)" +
         kCompanyNulls + R"(,"permissions":[]}])"},
    {"companies_third_without_name", READER(std::vector<Company>), R"([["1","A"],["2","B"],{"id":"3"}])",
     false, "missing field `name`"},
    {"stored_text_whitespace_around", READER(User), " \n\t" + kUser + " \r\n ", true, kUserOut,
     Inputs::StoredOnly},
    {"stored_text_trailing_character", READER(User), kUser + " x", false, "invalid JSON", Inputs::StoredOnly},
    {"stored_text_comment", READER(User), kUser + " // c", false, "invalid JSON", Inputs::StoredOnly},
    {"stored_text_empty", READER(User), "", false, "invalid JSON", Inputs::StoredOnly},

    // CompanyAccess, SavedCreds, AuthPayload, LoginResponse
    {"access_without_permissions", READER(CompanyAccess), R"({"company_id":"c1","role":"admin"})", false,
     "missing field `permissions`"},
    {"access_permissions_null", READER(CompanyAccess), R"({"company_id":"c1","role":"r","permissions":null})",
     false, "expected a sequence of strings"},
    {"access_company_id_number", READER(CompanyAccess), R"({"company_id":7,"role":"r","permissions":[]})",
     false, "invalid type: integer, expected a string"},
    {"access_array_three", READER(CompanyAccess), R"(["c1","viewer",[]])", true,
     R"({"company_id":"c1","role":"viewer","permissions":[]})"},
    {"access_array_two", READER(CompanyAccess), R"(["c1","viewer"])", false,
     "invalid length 2, expected struct CompanyAccess with 3 elements"},
    {"creds_without_password", READER(SavedCreds), R"({"email":"a@b.dz"})", false,
     "missing field `password`"},
    {"creds_non_ascii", READER(SavedCreds), "{\"password\":\"p\xC3\xA9 \xD8\xB3\",\"email\":\" a@b.dz \"}",
     true, "{\"email\":\" a@b.dz \",\"password\":\"p\xC3\xA9 \xD8\xB3\"}"},
    {"payload_user_only", READER(AuthPayload), R"({"user":)" + kUser + "}", true,
     R"({"user":)" + kUserOut + R"(,"companies":[],"access":[]})"},
    {"payload_companies_null", READER(AuthPayload), R"({"user":)" + kUser + R"(,"companies":null})", false,
     "invalid type: null, expected a sequence"},
    {"payload_access_null", READER(AuthPayload), R"({"user":)" + kUser + R"(,"access":null})", false,
     "invalid type: null, expected a sequence"},
    {"payload_array_user_only", READER(AuthPayload), "[" + kUser + "]", true,
     R"({"user":)" + kUserOut + R"(,"companies":[],"access":[]})"},
    {"payload_array_empty", READER(AuthPayload), "[]", false,
     "invalid length 0, expected struct AuthPayload with 3 elements"},
    {"payload_nested_duplicate", READER(AuthPayload),
     R"({"user":{"id":"1","id":"2","email":"e","username":"u"}})", false, "duplicate field `id`",
     Inputs::StoredOnly},
    {"login_companies_null", READER(LoginResponse),
     R"({"token":"t","user":)" + kUser + R"(,"companies":null})", true,
     R"({"token":"t","user":)" + kUserOut + R"(,"companies":null,"access":null})"},
    {"login_without_token", READER(LoginResponse), R"({"user":)" + kUser + "}", false,
     "missing field `token`"},
    {"login_without_token_and_user", READER(LoginResponse), "{}", false, "missing field `token`"},
    {"login_access_entry_without_role", READER(LoginResponse),
     R"({"token":"t","user":)" + kUser + R"(,"access":[{"company_id":"c1","permissions":[]}]})", false,
     "missing field `role`"},
    {"login_array_three", READER(LoginResponse), R"(["t",)" + kUser + ",[]]", false,
     "invalid length 3, expected struct LoginResponse with 4 elements"},
    {"login_array_four_nulls", READER(LoginResponse), R"(["t",)" + kUser + ",null,null]", true,
     R"({"token":"t","user":)" + kUserOut + R"(,"companies":null,"access":null})"},

    // Tab workspace
    {"tabs_empty", READER(TabsState), R"({"open_tabs":[],"closed_history":[],"groups":[]})", true,
     kEmptyTabs},
    {"tabs_array_form", READER(TabsState), "[[],[],null,[]]", true, kEmptyTabs},
    {"tabs_array_without_active_path", READER(TabsState), "[[],[],[]]", false,
     "invalid length 3, expected struct TabsState with 4 elements"},
    {"tabs_without_groups", READER(TabsState), R"({"open_tabs":[],"closed_history":[]})", false,
     "missing field `groups`"},
    {"tabs_without_open_tabs", READER(TabsState), R"({"closed_history":[],"groups":[]})", false,
     "missing field `open_tabs`"},
    {"tabs_groups_null", READER(TabsState), R"({"open_tabs":[],"closed_history":[],"groups":null})", false,
     "invalid type: null, expected a sequence"},
    {"tab_defaults", READER(SerializedTab), R"({"id":"t1","path":"/ais","pinned":true})", true,
     R"({"id":"t1","path":"/ais","pinned":true,"group_id":null,"custom_title":null,"is_custom":false})"},
    {"tab_is_custom_null", READER(SerializedTab), R"({"id":"t1","path":"/","pinned":false,"is_custom":null})",
     false, "invalid type: null, expected a boolean"},
    {"tab_pinned_absent", READER(SerializedTab), R"({"id":"t1","path":"/"})", false,
     "missing field `pinned`"},
    {"tab_pinned_null", READER(SerializedTab), R"({"id":"t1","path":"/","pinned":null})", false,
     "expected a boolean"},
    {"tab_array_five", READER(SerializedTab), R"(["t1","/",false,"g1",null])", true,
     R"({"id":"t1","path":"/","pinned":false,"group_id":"g1","custom_title":null,"is_custom":false})"},
    {"tab_array_four", READER(SerializedTab), R"(["t1","/",false,null])", false,
     "invalid length 4, expected struct SerializedTab with 6 elements"},
    {"tab_array_seven", READER(SerializedTab), R"(["t1","/",false,null,null,true,1])", false,
     "invalid length 7"},
    {"tabs_third_tab_fails", READER(TabsState),
     R"({"open_tabs":[["a","/",true,null,null],["b","/",false,null,null],["c","/",1,null,null]],"closed_history":[],"groups":[]})",
     false, "invalid type: integer, expected a boolean"},
    {"group_array", READER(TabGroup), R"(["g1","Ventes","#3b82f6",false])", true,
     R"({"id":"g1","name":"Ventes","color":"#3b82f6","collapsed":false})"},
    {"group_without_collapsed", READER(TabGroup), R"({"id":"g1","name":"V","color":"#fff"})", false,
     "missing field `collapsed`"},
    {"closed_at_now", READER(TabsState), closed("1765786000123"), true, closed("1765786000123")},
    {"closed_at_max", READER(TabsState), closed("18446744073709551615"), true,
     closed("18446744073709551615")},
    {"closed_at_zero", READER(TabsState), closed("0"), true, closed("0")},
    {"closed_at_negative", READER(TabsState), closed("-1"), false,
     "invalid value: negative integer, expected u64"},
    {"closed_at_fraction", READER(TabsState), closed("1.5"), false,
     "invalid type: floating point, expected u64"},
    {"closed_at_exponent", READER(TabsState), closed("1e3"), false,
     "invalid type: floating point, expected u64"},
    {"closed_at_point_zero", READER(TabsState), closed("1000.0"), false,
     "invalid type: floating point, expected u64"},
    {"closed_at_above_u64", READER(TabsState), closed("18446744073709551616"), false,
     "invalid type: floating point, expected u64"},
    {"closed_at_text", READER(TabsState), closed("\"5\""), false, "invalid type: string, expected u64"},
    {"closed_at_null", READER(TabsState), closed("null"), false, "invalid type: null, expected u64"},
    {"closed_camel_case_extra", READER(ClosedTabEntry),
     R"({"path":"/","title":"T","closedAt":1,"closed_at":2})", true,
     R"({"path":"/","title":"T","closed_at":2})"},
    {"closed_camel_case_only", READER(ClosedTabEntry), R"({"path":"/","title":"T","closedAt":1})", false,
     "missing field `closed_at`"},
};

class RecordReadWrite : public testing::TestWithParam<Case> {};

TEST_P(RecordReadWrite, ReadsAndWrites) {
    const Case& c = GetParam();
    // input only names the path in the output, so a failure shows which of the two disagreed.
    auto check = [&](const Outcome& got, const char* input) {
        EXPECT_EQ(got.ok, c.ok) << input << ": " << got.text;
        if (c.ok) {
            // Success is compared in full, because the order of members and the explicit nulls
            // belong to the written form.
            EXPECT_EQ(got.text, c.expected) << input;
        } else {
            // A failure only has to contain the expected part; company_array_thirteen, for
            // instance, gives just the length and not the rest of the message.
            EXPECT_NE(got.text.find(c.expected), std::string::npos) << input << ": " << got.text;
        }
    };
    check(c.text(c.input), "stored text");
    // Malformed input must not get here, as nlohmann's parse would throw out of the check.
    if (c.inputs == Inputs::Both) check(c.argument(c.input), "argument value");
}

INSTANTIATE_TEST_SUITE_P(Records, RecordReadWrite, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             // gtest requires unique names made of letters, digits and
                             // underscores, so the labels must keep to that.
                             return std::string(info.param.label);
                         });

TEST(RecordRoundTrip, WrittenRecordsReadBackUnchanged) {
    TabsState state;
    // The first tab sets every member and the second leaves both optional ones empty, so presence
    // and absence are both carried through. The quotes in the title need escaping on the way.
    state.open_tabs = {{"t1", "/ais/entries", true, "g1", "Journal \"2025\"", true},
                       {"t2", "/dms", false, {}, {}, false}};
    // The largest u64. A detour through double would round it to 18446744073709551616, which no
    // longer fits.
    state.closed_history = {{"/stock", "Stock", 18446744073709551615ull}};
    state.active_path = "/ais/entries";
    state.groups = {{"g1", "Compta", "#3b82f6", true}};
    auto back = read_text<TabsState>(write_text(state));
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(*back, state);

    // Filled by position, so a change in the order of members would shift the values. The last
    // text, role, is empty but present and must not come back as null; the name holds a backslash,
    // quotes, a newline and a non-ASCII letter.
    Company company{"c1", "Sté \\ \"Atlas\"\n",     "nif", {}, "rc", {}, "16", {}, "DZD", {},
                    "",   {"ais:read", "dms:write"}};
    auto companies = read_text<std::vector<Company>>(write_text(std::vector<Company>{company, company}));
    ASSERT_TRUE(companies.ok());
    EXPECT_EQ(*companies, (std::vector<Company>{company, company}));
}

TEST(RecordFailureText, NamesKindsAndKeysNeverValues) {
    const std::string secret = "S3CR3T-pa55";
    // Each input fails in its own way with the secret in the text: a wrong type after it, text
    // that stops too early, trailing text, an array of three elements for two members, and a bare
    // string where a record belongs.
    const std::string inputs[] = {
        R"({"email":")" + secret + R"(","password":5})",
        R"({"email":")" + secret + R"(","password":)",
        R"({"email":")" + secret + R"(","password":"x"} trailing)",
        R"([")" + secret + R"(",")" + secret + R"(","extra"])",
        "\"" + secret + "\"",
    };
    for (const auto& input : inputs) {
        auto read = read_text<SavedCreds>(input);
        ASSERT_FALSE(read.ok()) << input;
        // The message may say what kind of value was found, such as a string, but must not quote
        // the value itself.
        EXPECT_EQ(read.error().message.find(secret), std::string::npos) << read.error().message;
    }
}

// nested_arrays(3) gives [[[]]], so depth is exactly the number of levels.
std::string nested_arrays(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(RecordNesting, StoredTextNestsAtMost127Levels) {
    // The unknown member's value adds its levels to the record's own object level.
    auto at_limit =
        read_text<User>(R"({"id":"1","email":"e","username":"u","x":)" + nested_arrays(126) + "}");
    // 126 + 1 = 127 levels, the last depth accepted, here inside a member that the record doesn't
    // know.
    EXPECT_TRUE(at_limit.ok());
    auto too_deep =
        read_text<User>(R"({"id":"1","email":"e","username":"u","x":)" + nested_arrays(127) + "}");
    // One array more makes 128 levels. A skipped member's depth therefore counts like that of a
    // known one.
    ASSERT_FALSE(too_deep.ok());
    EXPECT_NE(too_deep.error().message.find("recursion limit"), std::string::npos);
    // Without an enclosing object the arrays can use all 127 levels themselves. Arrays have no
    // keys, so the duplicate rule plays no part here.
    EXPECT_TRUE(parse_json_text(nested_arrays(127), DuplicateKeys::LastWins).ok());
    EXPECT_FALSE(parse_json_text(nested_arrays(128), DuplicateKeys::LastWins).ok());
    // Far past the limit the answer must still be an ordinary failure: a parser that recursed once
    // per level without a bound could run out of stack on this input.
    EXPECT_FALSE(parse_json_text(nested_arrays(100000), DuplicateKeys::LastWins).ok());
}

}  // namespace
}  // namespace vesk::records

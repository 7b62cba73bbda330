/*
 * Parses JSON text into a tree under a nesting limit and offers helpers to measure, print and name
 * values. The parser's events drive a stack of open containers: each value is written straight
 * into its place in the tree, and a container is pushed until its end event. In Mark mode a
 * repeated member's value is still parsed in full, then replaced by an empty binary value, which
 * JSON text cannot produce. Any event that returns false stops the parse, and the builder's state
 * then tells which error to report.
 */
#include "records/json_text.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace vesk::records {
namespace {

using json = nlohmann::json;

// Builds the tree from the parser's events, so that the nesting limit holds before anything
// deep is built and repeated members can be told apart from the last value nlohmann keeps.
class TreeBuilder final : public nlohmann::json_sax<json> {
public:
    explicit TreeBuilder(DuplicateKeys duplicates) : m_duplicates(duplicates) {}

    bool null() override { return put(nullptr); }
    bool boolean(bool value) override { return put(value); }
    bool number_integer(number_integer_t value) override { return put(value); }
    bool number_unsigned(number_unsigned_t value) override { return put(value); }
    bool number_float(number_float_t value, const string_t&) override { return put(value); }
    bool string(string_t& value) override { return put(std::move(value)); }
    bool binary(binary_t&) override { return false; }  // never produced by JSON text

    bool start_object(std::size_t) override { return open(json::object()); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& name) override {
        Frame& frame = m_stack.back();
        // The test must precede operator[] below, which creates the member and would make each
        // name look repeated. A third occurrence finds the marker in place and is marked again.
        if (m_duplicates == DuplicateKeys::Mark && frame.node->contains(name)) frame.duplicate_key = name;
        frame.member = &(*frame.node)[name];
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        m_error_position = position;
        return false;
    }

    json take_root() { return std::move(m_root); }
    bool too_deep() const { return m_too_deep; }
    std::size_t error_position() const { return m_error_position.value_or(0); }

private:
    struct Frame {
        // Points into the tree. It stays valid while the frame is open, because the parent gains
        // no element until this container closes.
        json* node;
        json* member = nullptr;
        std::optional<std::string> duplicate_key;
    };

    // Where the next value goes: the root, a fresh array element, or the member that key() just
    // chose.
    json* slot() {
        if (m_stack.empty()) return &m_root;
        Frame& frame = m_stack.back();
        if (frame.node->is_array()) {
            frame.node->push_back(nullptr);
            return &frame.node->back();
        }
        return frame.member;
    }

    // A value that named an already-met member is replaced by the marker once it is complete.
    void value_done() {
        if (m_stack.empty()) return;
        Frame& frame = m_stack.back();
        if (frame.duplicate_key) {
            (*frame.node)[*frame.duplicate_key] = json::binary({});
            frame.duplicate_key.reset();
        }
    }

    template <typename V>
    bool put(V&& value) {
        *slot() = json(std::forward<V>(value));
        value_done();
        return true;
    }

    bool open(json container) {
        // Counts the container about to open, so at most kMaxJsonDepth - 1 are open at once. The
        // refusal comes before the container is stored.
        if (m_stack.size() + 1 >= kMaxJsonDepth) {
            m_too_deep = true;
            return false;
        }
        json* target = slot();
        *target = std::move(container);
        m_stack.push_back(Frame{target, nullptr, std::nullopt});
        return true;
    }

    bool close() {
        // The closed container is itself a value of its parent, so the pop comes first and
        // value_done() then looks at the parent's duplicate mark.
        m_stack.pop_back();
        value_done();
        return true;
    }

    DuplicateKeys m_duplicates;
    json m_root;
    std::vector<Frame> m_stack;
    bool m_too_deep = false;
    std::optional<std::size_t> m_error_position;
};

}  // namespace

Result<nlohmann::json> parse_json_text(std::string_view text, DuplicateKeys duplicates) {
    TreeBuilder builder(duplicates);
    bool parsed = false;
    try {
        // The last two arguments make text after the value an error and disallow comments.
        parsed = json::sax_parse(text, &builder, json::input_format_t::json, true, false);
    } catch (const std::exception&) {
        parsed = false;
    }
    // Tested before the general failure, since a refused depth also makes the parse return false
    // and would be reported as invalid text.
    if (builder.too_deep()) {
        return make_error(ErrorCode::InvalidInput, "recursion limit exceeded: JSON nests too deep");
    }
    if (!parsed) {
        return make_error(ErrorCode::InvalidInput,
                          "invalid JSON text near byte " + std::to_string(builder.error_position()));
    }
    return builder.take_root();
}

// The kind alone is enough for values from parse_json_text(), as no parsed value is binary.
bool is_duplicate_marker(const nlohmann::json& value) { return value.is_binary(); }

std::size_t json_depth(const nlohmann::json& value) {
    // Iterative: values from outside may nest deeper than the stack should.
    std::size_t deepest = 0;
    // Each entry carries the number of containers around it. A scalar gives 0, an empty array 1,
    // and [[1]] gives 2: the outer array counts 1, the inner 2, and the number is skipped.
    std::vector<std::pair<const json*, std::size_t>> pending{{&value, 0}};
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) continue;
        deepest = std::max(deepest, depth + 1);
        for (const auto& child : *node) pending.emplace_back(&child, depth + 1);
    }
    return deepest;
}

std::string to_compact_text(const nlohmann::json& value) {
    // Invalid UTF-8 in a string is written as the replacement character; the default handler would
    // throw.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string to_compact_text(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

const char* json_kind_name(const nlohmann::json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "integer";
        case json::value_t::number_float:
            return "floating point";
        case json::value_t::string:
            return "string";
        case json::value_t::array:
            return "array";
        case json::value_t::object:
            return "object";
        // Binary values, the duplicate marker among them, end up here.
        default:
            return "value";
    }
}

}  // namespace vesk::records

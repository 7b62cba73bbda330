/*
 * Turns a command's JSON arguments into typed values or a rejection text. The public readers go
 * through member(), which finds the key, and then check or convert what it points to; failure()
 * wraps each cause in the common prefix.
 */
#include "main/command_arg_reader.h"

#include "records/record_io.h"

namespace vesk {

Error CommandArgReader::failure(std::string_view key, std::string_view cause) const {
    return make_error(ErrorCode::InvalidInput, "invalid args `" + std::string(key) + "` for command `" +
                                                   std::string(m_command) + "`: " + std::string(cause));
}

// The pointer leads into the payload and is good only while that lives unchanged; the public
// readers hand out copies.
Result<const nlohmann::json*> CommandArgReader::member(std::string_view key) const {
    if (!m_payload) {
        return failure(key, "command " + std::string(m_command) + " expected a value for key " +
                                std::string(key) + " but the IPC call used a bytes payload");
    }
    // A payload that is no object, such as an array, is reported like a missing key. For `id` of
    // relay_cancel the cause reads "command relay_cancel missing required key id".
    if (m_payload->is_object()) {
        auto found = m_payload->find(key);
        if (found != m_payload->end()) return &*found;
    }
    return failure(key, "command " + std::string(m_command) + " missing required key " + std::string(key));
}

Result<std::string> CommandArgReader::text(std::string_view key) const {
    auto value = member(key);
    if (!value) return value.error();
    if (!(*value)->is_string()) {
        return failure(
            key, std::string("invalid type: ") + records::json_kind_name(**value) + ", expected a string");
    }
    return (*value)->get<std::string>();
}

Result<nlohmann::json> CommandArgReader::any(std::string_view key) const {
    auto value = member(key);
    if (!value) return value.error();
    return **value;
}

template <typename T>
Result<T> CommandArgReader::record(std::string_view key) const {
    auto value = member(key);
    if (!value) return value.error();
    auto read = records::read_value<T>(**value);
    if (!read) return failure(key, read.error().message);
    return std::move(*read);
}

// The template's body is visible only here, so each record type that callers use must be
// instantiated below; another T would fail at link time.
template Result<records::User> CommandArgReader::record<records::User>(std::string_view) const;
template Result<std::vector<records::Company>> CommandArgReader::record<std::vector<records::Company>>(
    std::string_view) const;
template Result<std::vector<records::CompanyAccess>>
    CommandArgReader::record<std::vector<records::CompanyAccess>>(std::string_view) const;
template Result<records::TabsState> CommandArgReader::record<records::TabsState>(std::string_view) const;

}  // namespace vesk

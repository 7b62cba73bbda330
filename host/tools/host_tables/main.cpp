// Test tool: shows what the host's fixed tables and record readers hold, so the browser tests'
// stand-in host can be checked against the program itself.
//   host_tables tables OUTPUT.json   the granted shell operations, as JSON
//   host_tables read                 reads [{"record", "input"}...] on stdin and prints, for each,
//                                    {"ok": true, "value"} as the host writes it back, or {"ok": false}
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "config/permission_table.h"
#include "records/record_io.h"

namespace {

template <typename T>
nlohmann::json read_back(const nlohmann::json& input) {
    auto record = vesk::records::read_value<T>(input);
    if (!record) return {{"ok", false}, {"error", record.error().message}};
    return {{"ok", true}, {"value", vesk::records::write_value(*record)}};
}

nlohmann::json read_case(const nlohmann::json& entry) {
    const auto record = entry.value("record", "");
    const auto& input = entry.at("input");
    if (record == "User") return read_back<vesk::records::User>(input);
    if (record == "Company") return read_back<vesk::records::Company>(input);
    if (record == "CompanyAccess") return read_back<vesk::records::CompanyAccess>(input);
    if (record == "TabsState") return read_back<vesk::records::TabsState>(input);
    return {{"ok", false}, {"error", "unknown record " + record}};
}

int write_tables(const char* path) {
    nlohmann::json tables;
    tables["granted_operations"] = vesk::config::PermissionTable::built_in().operations();
    std::ofstream out(path);
    out << tables.dump(2) << '\n';
    if (!out) {
        std::cerr << "host_tables: cannot write " << path << '\n';
        return 1;
    }
    return 0;
}

int read_records() {
    const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    const auto cases = nlohmann::json::parse(text, nullptr, false);
    if (!cases.is_array()) {
        std::cerr << "host_tables: stdin must hold a JSON array of cases\n";
        return 2;
    }
    auto results = nlohmann::json::array();
    for (const auto& entry : cases) results.push_back(read_case(entry));
    std::cout << results.dump() << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "tables" && argc == 3) return write_tables(argv[2]);
    if (mode == "read" && argc == 2) return read_records();
    std::cerr << "usage: host_tables tables OUTPUT.json | host_tables read < cases.json\n";
    return 2;
}

// One company's tab workspace as the main window saves and restores it.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace vesk::records {

// The initializers matter on reading: an object without is_custom keeps the false given here.
struct SerializedTab {
    std::string id;
    std::string path;
    bool pinned = false;
    // The reader takes any text here and doesn't look it up among the groups.
    std::optional<std::string> group_id;
    std::optional<std::string> custom_title;
    bool is_custom = false;
    bool operator==(const SerializedTab&) const = default;
};

struct ClosedTabEntry {
    std::string path;
    std::string title;
    std::uint64_t closed_at = 0;  // milliseconds since 1970
    bool operator==(const ClosedTabEntry&) const = default;
};

struct TabGroup {
    std::string id;
    std::string name;
    std::string color;
    bool collapsed = false;
    bool operator==(const TabGroup&) const = default;
};

// Equality covers the order of the lists too, so moving a tab makes two states differ. The reader
// doesn't check that active_path matches the path of an open tab.
struct TabsState {
    std::vector<SerializedTab> open_tabs;
    std::vector<ClosedTabEntry> closed_history;
    std::optional<std::string> active_path;
    std::vector<TabGroup> groups;
    bool operator==(const TabsState&) const = default;
};

nlohmann::ordered_json to_json(const SerializedTab& tab);
nlohmann::ordered_json to_json(const ClosedTabEntry& entry);
nlohmann::ordered_json to_json(const TabGroup& group);
nlohmann::ordered_json to_json(const TabsState& state);

}  // namespace vesk::records

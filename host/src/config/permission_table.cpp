/*
 * Holds the list of shell operations the pages may call and answers whether one call is allowed.
 * built_in() expands the grouped names in kGranted into a map keyed by the full operation name,
 * and check() looks a call up there. What is not in the map is refused, so a page that needs a new
 * operation needs a new name in kGranted.
 */
#include "config/permission_table.h"

#include <algorithm>
#include <initializer_list>

namespace vesk::config {

namespace {

// An initializer_list does not own its elements; the name lists last because they are part of the
// static kGranted.
struct GroupGrant {
    const char* group;
    std::initializer_list<const char*> operations;
};

// The operations granted to the three windows, by group.
const GroupGrant kGranted[] = {
    {"app",
     {"bundle_type", "identifier", "name", "register_listener", "remove_listener", "version",
      "shell_version"}},
    {"event", {"emit", "emit_to", "listen", "unlisten"}},
    {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
    {"menu",
     {"append",
      "create_default",
      "get",
      "insert",
      "is_checked",
      "is_enabled",
      "items",
      "new",
      "popup",
      "prepend",
      "remove",
      "remove_at",
      "set_accelerator",
      "set_as_app_menu",
      "set_as_help_menu_for_nsapp",
      "set_as_window_menu",
      "set_as_windows_menu_for_nsapp",
      "set_checked",
      "set_enabled",
      "set_icon",
      "set_text",
      "text"}},
    {"opener", {"open_url", "reveal_item_in_dir"}},
    {"path",
     {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"}},
    {"resources", {"close"}},
    {"tray",
     {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_menu",
      "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}},
    {"webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
    {"window",
     {// the window group's default set
      "available_monitors", "current_monitor", "cursor_position", "get_all_windows", "inner_position",
      "inner_size", "internal_toggle_maximize", "is_always_on_top", "is_closable", "is_decorated",
      "is_enabled", "is_focused", "is_fullscreen", "is_maximizable", "is_maximized", "is_minimizable",
      "is_minimized", "is_resizable", "is_visible", "monitor_from_point", "outer_position", "outer_size",
      "primary_monitor", "scale_factor", "theme", "title",
      // granted one by one
      "center", "close", "hide", "maximize", "minimize", "set_size", "show", "unmaximize", "set_position",
      "set_always_on_top", "start_dragging"}},
};

}  // namespace

PermissionTable PermissionTable::built_in() {
    PermissionTable table;
    // One entry is copied under every operation, so the three windows have equal rights.
    // Origin::Local shuts out a remote page even in these windows.
    const GrantEntry entry{{"PIP", "main", "splashscreen"}, Origin::Local};
    for (const auto& group : kGranted) {
        for (const char* operation : group.operations) {
            // Group "window" and operation "close" give the key "plugin:window|close"; check()
            // expects this full form.
            table.m_allowed[std::string("plugin:") + group.group + "|" + operation].push_back(entry);
        }
    }
    return table;
}

std::vector<std::string> PermissionTable::operations() const {
    std::vector<std::string> names;
    names.reserve(m_allowed.size());
    // The map iterates in key order, which is what makes the result sorted.
    for (const auto& [name, entries] : m_allowed) names.push_back(name);
    return names;
}

Result<void> PermissionTable::check(std::string_view operation, std::string_view window_label,
                                    Origin origin) const {
    // The map's std::less<> lets find() take the string_view without building a string.
    auto found = m_allowed.find(operation);
    if (found != m_allowed.end()) {
        for (const auto& entry : found->second) {
            bool window_matches =
                std::find(entry.windows.begin(), entry.windows.end(), window_label) != entry.windows.end();
            // Window and origin must match within the same entry. Labels are compared exactly, so
            // "pip" does not match "PIP".
            if (window_matches && entry.origin == origin) return {};
        }
    }
    return make_error(ErrorCode::InvalidInput, "Command " + std::string(operation) + " not allowed by ACL");
}

}  // namespace vesk::config

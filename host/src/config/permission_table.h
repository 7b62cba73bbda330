// Which "plugin:" shell operations each window's page may call. Fixed at build time, read-only
// afterwards, so it may be consulted from any thread.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "util/result.h"

namespace vesk::config {

// Where the calling page was loaded from: the embedded assets or anywhere else.
enum class Origin { Local, Remote };

struct GrantEntry {
    std::vector<std::string> windows;  // exact window labels
    Origin origin = Origin::Local;
};

class PermissionTable {
public:
    // The program's grant: the default operation sets of every group plus the single window
    // operations the pages need, for "main", "splashscreen" and "PIP", local pages only.
    static PermissionTable built_in();

    // Succeeds when a grant entry names the caller's window and origin; otherwise the error's
    // message is the rejection text "Command <operation> not allowed by ACL".
    Result<void> check(std::string_view operation, std::string_view window_label, Origin origin) const;

    size_t allowed_count() const { return m_allowed.size(); }

    // Every operation some window may call, sorted; the browser tests' stand-in host checks its
    // copy against this list.
    std::vector<std::string> operations() const;

private:
    std::map<std::string, std::vector<GrantEntry>, std::less<>> m_allowed;
};

}  // namespace vesk::config

// The built-in configuration: identity, the window table, the permission table and the window
// icon. Built once at start-up and never changed afterwards.
#pragma once

#include <string>
#include <vector>

#include "config/permission_table.h"
#include "config/window_config.h"
#include "config/window_icon.h"
#include "util/result.h"

namespace vesk::config {

struct Version {
    unsigned major = 0;
    unsigned minor = 0;
    unsigned patch = 0;
};

struct AppConfig {
    std::string product_name;
    Version version;
    std::string version_text;
    std::string identifier;
    std::string description;
    std::vector<WindowConfig> windows;  // in creation order
    PermissionTable permissions;
    WindowIcon icon;
};

inline constexpr const char* kMainLabel = "main";
inline constexpr const char* kSplashLabel = "splashscreen";
inline constexpr const char* kPipLabel = "PIP";

// "MAJOR.MINOR.PATCH", digits only, no leading zeros except a lone 0.
Result<Version> parse_version(const std::string& text);

// The program's configuration; fails only if one of its built-in texts does not parse.
Result<AppConfig> build_app_config();

}  // namespace vesk::config

// The "vesk://localhost/" scheme: every page, script, style, font and image of the three web
// views, served from the embedded asset table.
#pragma once

#include <webkit2/webkit2.h>

#include <optional>
#include <string>
#include <string_view>

#include "assets/asset_table.h"
#include "shell/gtk/api_relay_scheme.h"

namespace vesk::shell::gtk {

inline constexpr const char* kScheme = "vesk";
inline constexpr std::string_view kAppOrigin = "vesk://localhost";
inline constexpr std::string_view kAppRoot = "vesk://localhost/";

// Whether `uri` lies within the app's origin (the only place pages may come from).
bool is_app_uri(const char* uri);

// The address of a window table page: "index.html" is the root, others keep their path.
std::string page_uri(std::string_view page);

// What the scheme serves: the asset table, and the relay's prefix when the program has one.
struct SchemeSources {
    const assets::AssetTable& assets;
    std::optional<RelayServices> relay;
};

// Registers the scheme on `context`, secure and CORS-enabled. `sources` must outlive it.
void register_asset_scheme(WebKitWebContext* context, const SchemeSources& sources);

}  // namespace vesk::shell::gtk

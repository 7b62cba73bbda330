// The GTK3 + WebKitGTK window system: one web context for every view, with the asset scheme and
// persistent website data under $XDG_DATA_HOME/<identifier> and the engine's memory settings.
#pragma once

#include <memory>
#include <string>

#include "assets/asset_table.h"
#include "config/web_memory.h"
#include "config/window_icon.h"
#include "net/api_relay.h"
#include "shell/capture_devices.h"
#include "shell/shell_backend.h"
#include "shell/task_runner.h"
#include "util/result.h"

namespace vesk::shell::gtk {

struct GtkBackendOptions {
    const assets::AssetTable& assets;  // must outlive the backend
    const config::WindowIcon& icon;
    std::string identifier;  // names the website data folder
    CaptureDevices capture_devices = CaptureDevices::Real;
    config::WebMemory memory;  // for every web process of the context
    // Carries the pages' requests to the ERP server; outlives the backend.
    const net::ApiRelay* relay = nullptr;
};

// Fails with Unavailable when no display can be opened.
Result<std::unique_ptr<ShellBackend>> create_gtk_backend(const GtkBackendOptions& options);

}  // namespace vesk::shell::gtk

// Builds the configuration on a thread of its own with an 8 MiB stack and waits for it.
#pragma once

#include <functional>

#include "config/app_config.h"
#include "util/result.h"

namespace vesk {

inline constexpr size_t kConfigThreadStack = 8 * 1024 * 1024;

// Fails with Unavailable when the thread could not be started (the message
// then carries the system's error), Failed when building failed. `build` is the builder
// (build_app_config in the program).
Result<config::AppConfig> build_config_on_thread(const std::function<Result<config::AppConfig>()>& build);

}  // namespace vesk

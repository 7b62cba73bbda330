// Which cameras the web views see: the machine's own, or WebKit's mock devices (test build only).
#pragma once

namespace vesk::shell {

enum class CaptureDevices { Real, Mock };

}  // namespace vesk::shell

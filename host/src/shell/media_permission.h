// Which capture requests of a page are granted: the camera only, to the app's own pages in the
// main window. Audio and screen capture, other windows and other origins are refused.
#pragma once

#include <string_view>

namespace vesk::shell {

enum class MediaRequestKind { UserMedia, DeviceInfo, Other };

struct MediaRequest {
    MediaRequestKind kind = MediaRequestKind::Other;
    bool video = false;    // asks for a camera
    bool audio = false;    // asks for a microphone
    bool display = false;  // asks for screen capture
    std::string_view window_label;
    std::string_view page_uri;
};

enum class MediaDecision { Allow, Deny };

[[nodiscard]] MediaDecision decide_media_permission(const MediaRequest& request);

}  // namespace vesk::shell

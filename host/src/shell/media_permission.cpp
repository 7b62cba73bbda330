/*
 * Grants a capture request only after the window label and the page address both match, and then
 * by its kind.
 */
#include "shell/media_permission.h"

namespace vesk::shell {

namespace {

constexpr std::string_view kCaptureWindow = "main";
// The closing slash ends the host name, so a longer host that merely begins with localhost does
// not match.
constexpr std::string_view kAppRoot = "vesk://localhost/";

bool from_app_page(const MediaRequest& request) {
    return request.window_label == kCaptureWindow && request.page_uri.starts_with(kAppRoot);
}

}  // namespace

MediaDecision decide_media_permission(const MediaRequest& request) {
    if (!from_app_page(request)) return MediaDecision::Deny;
    switch (request.kind) {
        case MediaRequestKind::UserMedia:
            // An audio or display flag refuses the whole request: camera plus microphone is
            // denied, not cut down to the camera.
            return request.video && !request.audio && !request.display ? MediaDecision::Allow
                                                                       : MediaDecision::Deny;
        case MediaRequestKind::DeviceInfo:
            return MediaDecision::Allow;
        case MediaRequestKind::Other:
            return MediaDecision::Deny;
    }
    return MediaDecision::Deny;
}

}  // namespace vesk::shell

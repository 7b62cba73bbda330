/*
 * Runs a table of media requests through decide_media_permission and compares each decision. A
 * request is allowed only when its kind, the devices asked for, the window label and the page
 * address all fit, so most rows change one of these from an allowed request and expect a refusal.
 */
#include <gtest/gtest.h>

#include "shell/media_permission.h"

namespace vesk::shell {
namespace {

using Kind = MediaRequestKind;
constexpr auto Allow = MediaDecision::Allow;
constexpr auto Deny = MediaDecision::Deny;

struct Row {
    const char* name;
    MediaRequest request;
    MediaDecision decision;
};

TEST(ShellMediaPermission, CameraOnlyForTheMainWindowsAppPages) {
    const char* scan = "vesk://localhost/dms/scan";
    const Row rows[] = {
        {"camera", {Kind::UserMedia, true, false, false, "main", scan}, Allow},
        {"camera at the root", {Kind::UserMedia, true, false, false, "main", "vesk://localhost/"}, Allow},
        {"camera and microphone", {Kind::UserMedia, true, true, false, "main", scan}, Deny},
        {"microphone", {Kind::UserMedia, false, true, false, "main", scan}, Deny},
        {"screen", {Kind::UserMedia, false, false, true, "main", scan}, Deny},
        {"camera and screen", {Kind::UserMedia, true, false, true, "main", scan}, Deny},
        {"nothing asked", {Kind::UserMedia, false, false, false, "main", scan}, Deny},
        {"login window",
         {Kind::UserMedia, true, false, false, "splashscreen", "vesk://localhost/splashscreen.html"},
         Deny},
        {"viewer window",
         {Kind::UserMedia, true, false, false, "PIP", "vesk://localhost/pici_n_pic.html"},
         Deny},
        {"other origin", {Kind::UserMedia, true, false, false, "main", "https://example.test/"}, Deny},
        {"look-alike host", {Kind::UserMedia, true, false, false, "main", "vesk://localhost.evil/"}, Deny},
        {"origin without path", {Kind::UserMedia, true, false, false, "main", "vesk://localhost"}, Deny},
        {"no page", {Kind::UserMedia, true, false, false, "main", ""}, Deny},
        {"device list", {Kind::DeviceInfo, false, false, false, "main", scan}, Allow},
        {"device list, login window", {Kind::DeviceInfo, false, false, false, "splashscreen", scan}, Deny},
        {"device list, other origin",
         {Kind::DeviceInfo, false, false, false, "main", "http://127.0.0.1/"},
         Deny},
        {"notification or other", {Kind::Other, false, false, false, "main", scan}, Deny},
    };
    for (const auto& row : rows) EXPECT_EQ(decide_media_permission(row.request), row.decision) << row.name;
}

}  // namespace
}  // namespace vesk::shell

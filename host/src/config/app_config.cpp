/*
 * Builds the program's fixed configuration in one call. The window table and the texts are filled
 * in from constants, and the version text is parsed into its three numbers, so a malformed one
 * makes the whole build fail. Of the three windows only the splash starts visible; main and PIP
 * wait for a command to show them.
 */
#include "config/app_config.h"

#include <charconv>

namespace vesk::config {

namespace {

Result<unsigned> parse_version_part(std::string_view part) {
    unsigned value = 0;
    const auto* end = part.data() + part.size();
    auto [ptr, ec] = std::from_chars(part.data(), end, value);
    // from_chars stops at the first character that is no digit, so ptr must have reached the end:
    // "1a" is refused. A number too large for unsigned sets ec. "0" passes, "01" does not.
    if (part.empty() || ec != std::errc{} || ptr != end || (part.size() > 1 && part.front() == '0'))
        return make_error(ErrorCode::InvalidInput, "not a version number part");
    return value;
}

std::vector<WindowConfig> window_table() {
    WindowConfig main;
    main.label = kMainLabel;
    main.url = "index.html";
    main.title = "vesk";
    main.size = {900, 600};
    main.min_size = LogicalSize{900, 600};
    main.visible = false;
    main.decorations = false;

    WindowConfig splash;
    splash.label = kSplashLabel;
    splash.url = "/splashscreen.html";
    splash.title = "vesk";
    splash.size = {900, 500};
    splash.center = true;
    splash.decorations = false;
    splash.resizable = false;
    splash.always_on_top = true;

    WindowConfig pip;
    pip.label = kPipLabel;
    pip.url = "/pici_n_pic.html";
    pip.title = "VESK ERP";
    pip.size = {400, 225};
    pip.min_size = LogicalSize{280, 157};
    pip.visible = false;
    pip.decorations = false;
    pip.always_on_top = true;
    pip.transparent = true;
    pip.shadow = false;

    return {main, splash, pip};
}

}  // namespace

Result<Version> parse_version(const std::string& text) {
    std::string_view rest = text;
    unsigned parts[3] = {};
    for (int i = 0; i < 3; ++i) {
        auto dot = rest.find('.');
        bool last = i == 2;
        if (last != (dot == std::string_view::npos))
            return make_error(ErrorCode::InvalidInput, "version is not MAJOR.MINOR.PATCH");
        // For the last part dot is npos, and substr then takes all that is left.
        auto part = parse_version_part(rest.substr(0, dot));
        if (!part) return make_error(ErrorCode::InvalidInput, "version is not MAJOR.MINOR.PATCH");
        parts[i] = *part;
        rest = last ? std::string_view{} : rest.substr(dot + 1);
    }
    return Version{parts[0], parts[1], parts[2]};
}

Result<AppConfig> build_app_config() {
    AppConfig config;
    config.product_name = "vesk";
    config.identifier = "com.vesk.app";
    config.description = "VESK ERP - Accounting Stock Sales Invoicing";
    config.windows = window_table();
    config.version_text = "1.0.2";
    auto version = parse_version(config.version_text);
    if (!version) return version.error();
    config.version = *version;
    config.permissions = PermissionTable::built_in();
    config.icon = default_window_icon();
    return config;
}

}  // namespace vesk::config

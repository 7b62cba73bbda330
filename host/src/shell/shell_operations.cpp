/*
 * Turns a named operation and its JSON arguments into a call on the calling window, the event hub
 * or the stored identity, and the outcome back into JSON. run() strips the group prefix and hands
 * the rest to run_window or run_event. Arguments are checked by member(), pixels() and text(),
 * which return an error instead of throwing, and done() and reply() convert what the window
 * answers. An empty optional is kept for unknown names, so each failure of a known operation
 * travels as an error inside the Result.
 */
#include "shell/shell_operations.h"

#include <cmath>

namespace vesk::shell {

namespace {

using nlohmann::json;

// `operation` is the name without its group prefix, so a missing width reads: invalid args `width`
// for command `set_size`: command set_size missing required key width.
Error bad_arg(std::string_view operation, std::string_view key, std::string_view cause) {
    return make_error(ErrorCode::InvalidInput, "invalid args `" + std::string(key) + "` for command `" +
                                                   std::string(operation) + "`: " + std::string(cause));
}

// The pointer refers into `args` and is valid only as long as it is. find() on JSON that is not an
// object returns end(), so such arguments are reported as a missing key.
Result<const json*> member(std::string_view operation, const json& args, const char* key) {
    auto found = args.find(key);
    if (found == args.end())
        return bad_arg(operation, key,
                       "command " + std::string(operation) + " missing required key " + std::string(key));
    return &*found;
}

Result<std::int64_t> pixels(std::string_view operation, const json& args, const char* key) {
    auto value = member(operation, args, key);
    if (!value) return value.error();
    if (!(*value)->is_number()) return bad_arg(operation, key, "expected a number");
    double number = (*value)->get<double>();
    // Must come before llround, whose result is unspecified for values that do not fit. The limit
    // itself, 1e9, is still accepted.
    if (!std::isfinite(number) || std::fabs(number) > 1e9)
        return bad_arg(operation, key, "number out of range");
    return static_cast<std::int64_t>(std::llround(number));
}

Result<std::string> text(std::string_view operation, const json& args, const char* key) {
    auto value = member(operation, args, key);
    if (!value) return value.error();
    if (!(*value)->is_string() || (*value)->get_ref<const std::string&>().empty())
        return bad_arg(operation, key, "expected a non-empty string");
    return (*value)->get<std::string>();
}

// A missing payload is sent as null, the same as an explicit null.
json payload_of(const json& args) {
    auto found = args.find("payload");
    return found == args.end() ? json(nullptr) : *found;
}

// Turns a backend answer into the operation's reply.
template <typename T>
Result<json> reply(Result<T> result) {
    if (!result) return result.error();
    // The geometry to_json functions take one argument and return the value, so they are not the
    // hook that json's own conversion looks for and must be called by name. A missing monitor is a
    // successful answer of null, not an error.
    if constexpr (std::is_same_v<T, std::optional<MonitorInfo>>) {
        return *result ? to_json(**result) : json(nullptr);
    } else if constexpr (std::is_same_v<T, PhysicalSize> || std::is_same_v<T, PhysicalPosition>) {
        return to_json(*result);
    } else {
        return json(*result);
    }
}

// For operations without a value: success is answered as null.
Result<json> done(Result<void> result) {
    if (!result) return result.error();
    return json(nullptr);
}

}  // namespace

// "plugin:window|show" becomes run_window("show"). The prefix includes the bar, so a group name
// that only starts alike does not match.
std::optional<Result<json>> ShellOperations::run(std::string_view operation, WindowShell& caller,
                                                 const json& args) {
    constexpr std::string_view kWindow = "plugin:window|", kEvent = "plugin:event|", kApp = "plugin:app|";
    if (operation.starts_with(kWindow)) return run_window(operation.substr(kWindow.size()), caller, args);
    if (operation.starts_with(kEvent)) {
        auto name = operation.substr(kEvent.size());
        // The names are filtered here because run_event treats whatever is not listen, unlisten or
        // emit as emit_to. A new event operation must be added in both places.
        if (name == "listen" || name == "unlisten" || name == "emit" || name == "emit_to")
            return run_event(name, args);
        return std::nullopt;
    }
    if (operation.starts_with(kApp)) {
        auto name = operation.substr(kApp.size());
        if (name == "name") return Result<json>(json(m_identity.name));
        if (name == "version") return Result<json>(json(m_identity.version));
        if (name == "identifier") return Result<json>(json(m_identity.identifier));
    }
    return std::nullopt;
}

Result<json> ShellOperations::run_event(std::string_view name, const json& args) {
    // Required by all four operations, so even an unlisten with a valid id is rejected without a
    // non-empty event name.
    auto event = text(name, args, "event");
    if (!event) return event.error();
    // Ids count up from 1 across all windows. Neither listen nor unlisten touches m_events here.
    if (name == "listen") return json(m_next_listener_id++);
    if (name == "unlisten") {
        auto id = member(name, args, "id");
        if (!id) return id.error();
        if (!(*id)->is_number_integer()) return bad_arg(name, "id", "expected an integer");
        return json(nullptr);
    }
    if (name == "emit") {
        m_events.broadcast(*event, payload_of(args));
        return json(nullptr);
    }
    auto target = text(name, args, "target");
    if (!target) return target.error();
    m_events.emit_to(*target, *event, payload_of(args));
    return json(nullptr);
}

// Errors are wrapped in a Result<json> so that they reach the page as a rejection with their own
// text; std::nullopt would be reported as an unknown command.
std::optional<Result<json>> ShellOperations::run_window(std::string_view name, WindowShell& window,
                                                        const json& args) {
    if (name == "show") return done(window.show());
    if (name == "hide") return done(window.hide());
    if (name == "close") {
        // A close handler may cancel the close; the page is answered null either way.
        window.close();
        return Result<json>(json(nullptr));
    }
    if (name == "center") return done(window.center());
    if (name == "minimize") return done(window.minimize());
    if (name == "maximize") return done(window.maximize());
    if (name == "unmaximize") return done(window.unmaximize());
    if (name == "internal_toggle_maximize") return done(window.toggle_maximize());
    if (name == "start_dragging") return done(window.start_dragging());
    if (name == "set_size") {
        // Both numbers are read before the window is touched, so a bad height does not leave a
        // changed width behind.
        auto width = pixels(name, args, "width");
        if (!width) return Result<json>(width.error());
        auto height = pixels(name, args, "height");
        if (!height) return Result<json>(height.error());
        return done(window.set_size({*width, *height}));
    }
    if (name == "set_position") {
        auto x = pixels(name, args, "x");
        if (!x) return Result<json>(x.error());
        auto y = pixels(name, args, "y");
        if (!y) return Result<json>(y.error());
        return done(window.set_position({*x, *y}));
    }
    if (name == "set_always_on_top") {
        auto value = member(name, args, "value");
        if (!value) return Result<json>(value.error());
        // Only true and false are taken; 0, 1 and strings are rejected, with no conversion.
        if (!(*value)->is_boolean()) return Result<json>(bad_arg(name, "value", "expected a boolean"));
        return done(window.set_always_on_top((*value)->get<bool>()));
    }
    if (name == "is_visible") return reply(window.is_visible());
    if (name == "is_maximized") return reply(window.is_maximized());
    if (name == "is_minimized") return reply(window.is_minimized());
    if (name == "is_focused") return reply(window.is_focused());
    if (name == "is_always_on_top") return Result<json>(json(window.is_always_on_top()));
    // Decorations, resizability and title are answered from the window's configuration, without
    // asking the native window. Maximizable follows resizable because toggle_maximize() does
    // nothing on a window that is not resizable.
    if (name == "is_decorated") return Result<json>(json(window.config().decorations));
    if (name == "is_resizable" || name == "is_maximizable")
        return Result<json>(json(window.config().resizable));
    if (name == "is_closable" || name == "is_minimizable" || name == "is_enabled")
        return Result<json>(json(true));
    if (name == "is_fullscreen") return Result<json>(json(false));
    if (name == "title") return Result<json>(json(window.config().title));
    if (name == "outer_size") return reply(window.outer_size());
    if (name == "inner_size") return reply(window.inner_size());
    if (name == "outer_position") return reply(window.outer_position());
    if (name == "inner_position") return reply(window.inner_position());
    if (name == "scale_factor") return reply(window.scale_factor());
    if (name == "current_monitor") return reply(window.current_monitor());
    if (name == "primary_monitor") return reply(window.primary_monitor());
    return std::nullopt;
}

}  // namespace vesk::shell

// Host benchmarks, each a ratio against a bare baseline measured in the same run:
//   assets      serving every asset of the embedded bundle vs plain Brotli decoding of its streams
//   startup     process start to the login window's first paint vs a bare GTK + WebKit window
//               showing a static page from a custom scheme; again vs the same bare window painting
//               as the program's views do (on the CPU on a machine without a GPU)
//   memory      proportional set size of the program and every process it started, its three
//               windows up, vs three bare web views in one bare GTK process
//   round trip  1,000 sequential get_token calls from a page vs a bare echo message handler, and
//               the same with a shell operation that touches no credential store
// Runs under Xvfb with a keyring (bench/host/run).
#include <brotli/decode.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "assets/asset_server.h"
#include "assets/asset_table.h"
#include "shell/gpu_presence.h"
#include "xvfb_harness.h"

// After the others: Xlib's macros (Success, None, ...) would break their declarations.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace vesk;
using Clock = std::chrono::steady_clock;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename F>
double milliseconds(F&& work) {
    auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Figure {
    const char* name;
    double measured;
    double baseline;
    double target;
};

Figure bench_assets() {
    std::ifstream in(VESK_ASSET_BLOB, std::ios::binary);
    std::vector<std::uint8_t> blob((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto table = assets::AssetTable::from_blob(blob);
    if (!table) throw std::runtime_error(table.error().message);
    std::vector<double> served, plain;
    size_t sink = 0;
    for (int round = 0; round < 7; ++round) {
        served.push_back(milliseconds([&] {
            for (const auto& entry : table->entries())
                sink += assets::serve_asset(*table, entry.key)->bytes.size();
        }));
        plain.push_back(milliseconds([&] {
            for (const auto& entry : table->entries()) {
                std::vector<std::uint8_t> out(entry.unpacked_size);
                size_t size = out.size();
                BrotliDecoderDecompress(entry.packed.size(), entry.packed.data(), &size, out.data());
                sink += size;
            }
        }));
    }
    if (sink == 0) std::puts("(empty bundle)");
    return {"serve every asset", median(served), median(plain), 1.1};
}

// Whether a viewable top-level window named `name` shows anything but one colour.
bool painted(Display* display, const char* name) {
    Window root = DefaultRootWindow(display), parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* window_name = nullptr;
        if (!XFetchName(display, children[i], &window_name) || !window_name) continue;
        bool match = std::string(window_name) == name;
        XFree(window_name);
        XWindowAttributes attributes;
        if (!match || !XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable || attributes.width < 100)
            continue;
        XImage* image =
            XGetImage(display, children[i], 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        if (!image) continue;
        unsigned long first = XGetPixel(image, 0, 0);
        for (int y = 0; y < attributes.height && !found; y += 4)
            for (int x = 0; x < attributes.width && !found; x += 4) found = XGetPixel(image, x, y) != first;
        XDestroyImage(image);
    }
    if (children) XFree(children);
    return found;
}

// Waits until `name` has painted; answers the time since `start` in milliseconds.
double wait_for_paint(const xvfb::AppProcess& app, const std::string& binary, const char* name,
                      Clock::time_point start) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) throw std::runtime_error("no display");
    double elapsed = -1;
    while (Clock::now() - start < std::chrono::seconds(30)) {
        if (painted(display, name)) {
            elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    XCloseDisplay(display);
    if (elapsed < 0) throw std::runtime_error(binary + " never painted: " + app.output());
    return elapsed;
}

double time_to_first_paint(const std::string& binary, const std::vector<std::string>& args, const char* name,
                           std::map<std::string, std::string> env = {}) {
    xvfb::TempDir dir;
    env["XDG_DATA_HOME"] = (dir.path() / "data").string();
    env["XDG_CACHE_HOME"] = (dir.path() / "cache").string();
    auto start = Clock::now();
    xvfb::AppProcess app(binary, env, {}, args);
    return wait_for_paint(app, binary, name, start);
}

// The process and all its descendants (web and network processes), from /proc.
std::set<pid_t> process_tree(pid_t root) {
    std::multimap<pid_t, pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const auto close = text.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(text.substr(close + 2));
        char state;
        pid_t parent;
        if (fields >> state >> parent) children.emplace(parent, std::stoi(name));
    }
    std::set<pid_t> tree{root};
    std::vector<pid_t> open{root};
    while (!open.empty()) {
        const pid_t pid = open.back();
        open.pop_back();
        for (auto [it, end] = children.equal_range(pid); it != end; ++it)
            if (tree.insert(it->second).second) open.push_back(it->second);
    }
    return tree;
}

// Proportional set size of the tree in MiB (shared pages split between their users).
double tree_pss_mib(pid_t root) {
    double kib = 0;
    for (pid_t pid : process_tree(root)) {
        std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
        for (std::string line; std::getline(rollup, line);)
            if (line.rfind("Pss:", 0) == 0) kib += std::stod(line.substr(4));
    }
    return kib / 1024;
}

// After the first paint, the hidden pages are given time to load and settle before the count.
double memory_after_start(const std::string& binary, const std::vector<std::string>& args, const char* name) {
    xvfb::TempDir dir;
    xvfb::AppProcess app(binary,
                         {{"XDG_DATA_HOME", (dir.path() / "data").string()},
                          {"XDG_CACHE_HOME", (dir.path() / "cache").string()}},
                         {}, args);
    wait_for_paint(app, binary, name, Clock::now());
    std::this_thread::sleep_for(std::chrono::seconds(8));
    return tree_pss_mib(app.pid());
}

Figure bench_memory() {
    std::vector<double> product, bare;
    for (int round = 0; round < 3; ++round) {
        product.push_back(memory_after_start(VESK_BINARY, {}, "vesk"));
        bare.push_back(memory_after_start(VESK_BARE_WEBVIEW, {"three"}, "bare"));
    }
    return {"memory after start-up (PSS, MiB)", median(product), median(bare), 1.2};
}

// The bare window painting as the program's views do on this machine (on the CPU without a GPU).
const char* program_paint_mode() { return shell::has_gpu_render_node() ? "paint" : "paint-cpu"; }

// One set of program starts against both bare windows, taken in turn.
std::vector<Figure> bench_startup() {
    std::vector<double> product, bare, bare_alike;
    for (int round = 0; round < 5; ++round) {
        product.push_back(time_to_first_paint(VESK_BINARY, {}, "vesk"));
        bare.push_back(time_to_first_paint(VESK_BARE_WEBVIEW, {"paint"}, "bare"));
        bare_alike.push_back(time_to_first_paint(VESK_BARE_WEBVIEW, {program_paint_mode()}, "bare"));
    }
    return {{"start-up to first paint", median(product), median(bare), 1.3},
            {"start-up to first paint, bare window painting as the program does", median(product),
             median(bare_alike), 1.3}};
}

// The same with the Xvfb suite's light probe pages, against the bare window painting as the
// program's views do here: what the shell itself costs.
Figure bench_shell_startup() {
    xvfb::ReportServer server;
    xvfb::TempDir pages;
    const auto blob = xvfb::pack_test_pages(pages, server.port());
    std::vector<double> shell, bare;
    for (int round = 0; round < 5; ++round) {
        shell.push_back(
            time_to_first_paint(VESK_TEST_APP, {}, "vesk", {{"VESK_TEST_ASSET_BLOB", blob.string()}}));
        bare.push_back(time_to_first_paint(VESK_BARE_WEBVIEW, {program_paint_mode()}, "bare"));
    }
    return {"start-up to first paint, probe pages", median(shell), median(bare), 1.3};
}

// `cmd` from the main page, sequentially, against the same count of bare echo round trips.
Figure bench_round_trips(const char* name, const std::string& cmd) {
    constexpr int kCalls = 1000;
    std::vector<double> product, bare;
    for (int round = 0; round < 3; ++round) {
        xvfb::ReportServer server;
        xvfb::TempDir dir;
        auto blob = xvfb::pack_test_pages(dir, server.port());
        xvfb::AppProcess app(VESK_TEST_APP, {{"VESK_TEST_ASSET_BLOB", blob.string()},
                                             {"XDG_DATA_HOME", (dir.path() / "data").string()},
                                             {"XDG_CACHE_HOME", (dir.path() / "cache").string()}});
        if (!server.wait_for([](const xvfb::Report& r) { return r.label == "main" && r.kind == "ready"; }))
            throw std::runtime_error("probe page never ready: " + app.output());
        server.instruct("main", {{"repeat", {{"cmd", cmd}, {"count", kCalls}}}});
        auto done = server.wait_for([](const xvfb::Report& r) { return r.kind == "repeated"; },
                                    std::chrono::minutes(2));
        if (!done) throw std::runtime_error("round trips never finished");
        product.push_back(done->data["elapsed"].get<double>());

        xvfb::AppProcess echo(VESK_BARE_WEBVIEW, {}, {}, {"echo", std::to_string(kCalls)});
        if (echo.wait_exit(std::chrono::minutes(2)) != std::optional<int>(0))
            throw std::runtime_error("echo baseline failed: " + echo.output());
        std::smatch match;
        std::string output = echo.output();
        if (!std::regex_search(output, match, std::regex("elapsed ([0-9.]+)")))
            throw std::runtime_error("echo baseline printed no figure: " + output);
        bare.push_back(std::stod(match[1]));
    }
    return {name, median(product), median(bare), 1.5};
}

}  // namespace

int main() {
    // Windows of other processes come and go while they are inspected; such errors are expected.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    std::vector<Figure> figures;
    try {
        figures.push_back(bench_assets());
        for (const auto& figure : bench_startup()) figures.push_back(figure);
        figures.push_back(bench_shell_startup());
        figures.push_back(bench_memory());
        figures.push_back(bench_round_trips("1,000 get_token round trips", "get_token"));
        // The same road without the credential store: relay, router and shell operation only.
        figures.push_back(bench_round_trips("1,000 plugin:app|version round trips", "plugin:app|version"));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "shell_bench: %s\n", error.what());
        return 1;
    }
    std::printf("| benchmark | vesk | baseline | ratio | target |\n|---|---|---|---|---|\n");
    for (const auto& figure : figures)
        std::printf("| %s | %.1f | %.1f | %.2f | <= %.1f |\n", figure.name, figure.measured, figure.baseline,
                    figure.measured / figure.baseline, figure.target);
    return 0;
}

// Host benchmarks, each a ratio against a bare baseline measured in the same run:
//   assets      serving every asset of the embedded bundle vs plain Brotli decoding of its streams
//   startup     process start to the login window's first paint vs a bare GTK + WebKit window
//               showing a static page from a custom scheme; again vs the same bare window painting
//               as the program's views do (on the CPU on a machine without a GPU)
//   memory      proportional set size of the program and every process it started, its three
//               windows up, vs three bare web views in one bare GTK process
//   round trip  1,000 sequential get_token calls from a page vs a bare echo message handler, and
//               the same with a shell operation that touches no credential store
// Runs under Xvfb with a keyring (bench/host/run [assets|startup|memory|round-trips]...).
#include <brotli/decode.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

#include "../../host/tests/support/relay_test_server.h"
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

struct ProcessStat {
    pid_t parent;
    unsigned long long started;  // clock ticks after boot
    unsigned long long cpu;      // clock ticks run, user and system
    std::string name;
};

// From /proc/<pid>/stat; nothing for a process that is gone.
std::optional<ProcessStat> read_stat(const std::filesystem::path& dir) {
    std::ifstream stat(dir / "stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto open = text.find('('), close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos) return std::nullopt;
    std::istringstream fields(text.substr(close + 2));
    std::vector<std::string> values{std::istream_iterator<std::string>(fields), {}};
    // After the name: state, parent, ..., user and system time 12th and 13th, the start time 20th.
    if (values.size() < 20) return std::nullopt;
    return ProcessStat{std::stoi(values[1]), std::stoull(values[19]),
                       std::stoull(values[11]) + std::stoull(values[12]),
                       text.substr(open + 1, close - open - 1)};
}

// The process and all its descendants (web and network processes), in the order they started.
std::vector<std::pair<pid_t, ProcessStat>> process_tree(pid_t root) {
    std::map<pid_t, ProcessStat> all;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        if (auto stat = read_stat(entry.path())) all.emplace(std::stoi(name), *stat);
    }
    std::vector<std::pair<pid_t, ProcessStat>> tree;
    if (auto self = all.find(root); self != all.end()) tree.push_back(*self);
    for (size_t i = 0; i < tree.size(); ++i)
        for (const auto& [pid, stat] : all)
            if (stat.parent == tree[i].first) tree.emplace_back(pid, stat);
    std::stable_sort(tree.begin() + (tree.empty() ? 0 : 1), tree.end(),
                     [](const auto& a, const auto& b) { return a.second.started < b.second.started; });
    return tree;
}

// Proportional set size of one process in MiB (shared pages split between their users).
double pss_mib(pid_t pid) {
    double kib = 0;
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    for (std::string line; std::getline(rollup, line);)
        if (line.rfind("Pss:", 0) == 0) kib += std::stod(line.substr(4));
    return kib / 1024;
}

// One count of a process tree: each process by its part, and the whole.
struct TreeMemory {
    std::vector<std::pair<std::string, double>> parts;
    double total = 0;
};

// The root is the program, WebKit's network process is named as such, and web processes take the
// names in `pages` in the order they started (the program starts its shown page first).
TreeMemory tree_memory(pid_t root, const std::vector<std::string>& pages) {
    TreeMemory memory;
    size_t web = 0;
    for (const auto& [pid, stat] : process_tree(root)) {
        std::string part = stat.name;
        if (pid == root)
            part = "program";
        else if (stat.name.starts_with("WebKitNetwork"))
            part = "network process";
        else if (stat.name.starts_with("WebKitWebProc"))
            part = web < pages.size() ? pages[web++] : "web process " + std::to_string(++web);
        const double mib = pss_mib(pid);
        memory.parts.emplace_back(part, mib);
        memory.total += mib;
    }
    return memory;
}

// The bare window painting as the program's views do on this machine (on the CPU without a GPU).
const char* program_paint_mode() { return shell::has_gpu_render_node() ? "paint" : "paint-cpu"; }

// Waits until the tree has its three web processes and has run for less than a tenth of a core
// over one second: every page has loaded and settled. A fixed wait counted too early on a loaded
// machine, before the hidden main page had loaded.
void wait_until_settled(pid_t root) {
    const unsigned long long idle = sysconf(_SC_CLK_TCK) / 10;
    std::optional<unsigned long long> before;
    for (auto deadline = Clock::now() + std::chrono::minutes(2); Clock::now() < deadline;) {
        size_t pages = 0;
        unsigned long long cpu = 0;
        for (const auto& [pid, stat] : process_tree(root)) {
            cpu += stat.cpu;
            if (stat.name.starts_with("WebKitWebProc")) ++pages;
        }
        if (pages >= 3 && before && cpu - *before < idle) return;
        before = pages >= 3 ? std::optional(cpu) : std::nullopt;
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    throw std::runtime_error("the pages never settled");
}

// Counted once the login window has painted and every page has settled.
TreeMemory memory_after_start(const std::string& binary, const std::vector<std::string>& args,
                              const char* name, const std::vector<std::string>& pages) {
    xvfb::TempDir dir;
    xvfb::AppProcess app(binary,
                         {{"XDG_DATA_HOME", (dir.path() / "data").string()},
                          {"XDG_CACHE_HOME", (dir.path() / "cache").string()}},
                         {}, args);
    wait_for_paint(app, binary, name, Clock::now());
    wait_until_settled(app.pid());
    return tree_memory(app.pid(), pages);
}

// One table for a set of starts of one kind: each process as a row, each start as a column.
void print_memory_by_process(const char* title, const std::vector<TreeMemory>& starts) {
    std::printf("\n%s, PSS in MiB\n\n| process |", title);
    for (size_t i = 0; i < starts.size(); ++i) std::printf(" start %zu |", i + 1);
    std::printf("\n|---|");
    for (size_t i = 0; i < starts.size(); ++i) std::printf("---|");
    std::vector<std::string> parts;
    for (const auto& start : starts)
        for (const auto& [part, mib] : start.parts)
            if (std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(part);
    for (const auto& part : parts) {
        std::printf("\n| %s |", part.c_str());
        for (const auto& start : starts) {
            double sum = 0;
            for (const auto& [name, mib] : start.parts)
                if (name == part) sum += mib;
            std::printf(" %.1f |", sum);
        }
    }
    std::printf("\n| whole tree |");
    for (const auto& start : starts) std::printf(" %.1f |", start.total);
    std::printf("\n");
}

struct MemoryRun {
    std::vector<TreeMemory> product, bare, bare_alike;
    std::vector<Figure> figures;
};

// The program against three bare views painting as WebKit does by default, and against three
// painting as the program's views do here.
MemoryRun bench_memory() {
    const std::vector<std::string> pages{"login page (shown)", "main window's page (hidden)",
                                         "picture-in-picture page (hidden)"};
    const std::vector<std::string> views{"shown view", "hidden view 1", "hidden view 2"};
    const std::string alike = program_paint_mode() == std::string("paint") ? "three" : "three-cpu";
    MemoryRun run;
    for (int round = 0; round < 3; ++round) {
        run.product.push_back(memory_after_start(VESK_BINARY, {}, "vesk", pages));
        run.bare.push_back(memory_after_start(VESK_BARE_WEBVIEW, {"three"}, "bare", views));
        run.bare_alike.push_back(memory_after_start(VESK_BARE_WEBVIEW, {alike}, "bare", views));
    }
    auto total = [](const std::vector<TreeMemory>& starts) {
        std::vector<double> totals;
        for (const auto& start : starts) totals.push_back(start.total);
        return median(totals);
    };
    run.figures = {{"memory after start-up (PSS, MiB)", total(run.product), total(run.bare), 1.2},
                   {"memory after start-up, bare views painting as the program does (PSS, MiB)",
                    total(run.product), total(run.bare_alike), 1.2}};
    return run;
}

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
        // The hidden main page loads after the login page; a loaded machine can take a while.
        if (!server.wait_for([](const xvfb::Report& r) { return r.label == "main" && r.kind == "ready"; },
                             std::chrono::minutes(2)))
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

// The program over the probe pages with its relay aimed at `erp`, its main page ready.
std::unique_ptr<xvfb::AppProcess> relay_app(const xvfb::TempDir& dir, const std::filesystem::path& blob,
                                            xvfb::ReportServer& reports,
                                            const testing_support::RelayTestServer& erp) {
    auto environment = xvfb::probe_app_environment(dir, blob);
    environment["VESK_TEST_API_BASE"] = erp.api_base();
    auto app = std::make_unique<xvfb::AppProcess>(VESK_TEST_APP, environment);
    if (!reports.wait_for([](const xvfb::Report& r) { return r.label == "main" && r.kind == "ready"; },
                          std::chrono::minutes(2)))
        throw std::runtime_error("probe page never ready: " + app->output());
    return app;
}

nlohmann::json relayed_get(const std::string& tag, const std::string& path, std::size_t max_bytes = 1 << 20) {
    return {{"tag", tag},
            {"path", path},
            {"headers",
             {{"X-Vesk-Max-Bytes", std::to_string(max_bytes)},
              {"X-Vesk-Time-Ms", "60000"},
              {"X-Vesk-Body-Bytes", "0"},
              {"X-Vesk-Request-Id", tag}}}};
}

double reported_ms(xvfb::ReportServer& reports, const std::string& kind, const std::string& tag = {}) {
    auto report = reports.wait_for(
        [&](const xvfb::Report& r) { return r.kind == kind && (tag.empty() || r.data["tag"] == tag); },
        std::chrono::minutes(2));
    if (!report) throw std::runtime_error(kind + " " + tag + " never reported");
    return report->data.contains("elapsed") ? report->data["elapsed"].get<double>()
                                            : report->data["ms"].get<double>();
}

// 60 small requests one after another through the relay, against the page's own fetch straight
// to the same server; and 20 in a row while the server holds thirty, against the same without.
std::vector<Figure> bench_relay_requests() {
    std::vector<double> relayed, direct, alone, behind;
    const auto series = [](xvfb::ReportServer& reports, const std::string& tag, const std::string& path,
                           int count) {
        auto spec = relayed_get(tag, path);
        spec["count"] = count;
        reports.instruct("main", {{"relaySeries", spec}});
        return reported_ms(reports, "series", tag);
    };
    for (int round = 0; round < 3; ++round) {
        testing_support::RelayTestServer erp;
        xvfb::ReportServer reports;
        xvfb::TempDir dir;
        const auto app = relay_app(dir, xvfb::pack_test_pages(dir, reports.port()), reports, erp);
        relayed.push_back(series(reports, "row", "/fast/", 60));
        reports.instruct("main", {{"directSeries", {{"url", erp.api_base() + "/fast/"}, {"count", 60}}}});
        direct.push_back(reported_ms(reports, "direct"));

        alone.push_back(series(reports, "alone", "/fast/a", 20));
        for (int n = 0; n < 30; ++n)
            reports.instruct("main", {{"relay", relayed_get("held-" + std::to_string(n), "/held")}});
        if (!erp.wait_holding(30)) throw std::runtime_error("the server never held thirty");
        behind.push_back(series(reports, "behind", "/fast/b", 20));
        erp.release();
    }
    return {{"60 small requests in a row, relayed against the page's own fetch (ms)", median(relayed),
             median(direct), 1.5},
            {"20 requests in a row while the server holds 30, against the same without (ms)", median(behind),
             median(alone), 1.5}};
}

// The program's own PSS while six answers of 40 MB go through at once: its rise against the
// bytes in flight, and what it keeps once they are through.
std::vector<Figure> bench_relay_memory() {
    constexpr int kAnswers = 6;
    constexpr double kInFlightMib = kAnswers * 40.0;
    testing_support::RelayTestServer erp;
    xvfb::ReportServer reports;
    xvfb::TempDir dir;
    const auto app = relay_app(dir, xvfb::pack_test_pages(dir, reports.port()), reports, erp);
    // A first answer through, so what the relay sets up once is in the starting figure.
    reports.instruct("main", {{"relay", relayed_get("warm", "/fast/warm")}});
    reported_ms(reports, "relayed", "warm");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const double before = pss_mib(app->pid());
    for (int n = 0; n < kAnswers; ++n)
        reports.instruct("main", {{"relay", relayed_get("big-" + std::to_string(n), "/big", 48u << 20)}});
    double peak = before;
    const auto all_through = [&] {
        int through = 0;
        for (const auto& report : reports.reports())
            if (report.kind == "relayed" && report.data["tag"].get<std::string>().starts_with("big-"))
                ++through;
        return through == kAnswers;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!all_through()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("the six answers never came");
        peak = std::max(peak, pss_mib(app->pid()));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const double after = pss_mib(app->pid());
    std::printf("relay memory: program PSS %.1f MiB before, %.1f at the peak, %.1f after\n", before, peak,
                after);
    return {{"program PSS rise during six 40 MB answers, against the bytes in flight (MiB)", peak - before,
             kInFlightMib, 1.2},
            {"program PSS kept after them, against 20 MiB", std::max(after - before, 0.0), 20.0, 1.0}};
}

}  // namespace

int main(int argc, char** argv) {
    // Names on the command line pick benchmarks (assets, startup, memory, round-trips, relay); none
    // runs all.
    const std::vector<std::string> picked(argv + 1, argv + argc);
    auto wanted = [&picked](const char* group) {
        return picked.empty() || std::find(picked.begin(), picked.end(), group) != picked.end();
    };
    // Windows of other processes come and go while they are inspected; such errors are expected.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    std::vector<Figure> figures;
    MemoryRun memory;
    bool failed = false;
    // A benchmark that fails is reported and the others still run and print.
    auto attempt = [&](const char* group, const char* name, const auto& run) {
        if (!wanted(group)) return;
        try {
            run();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "shell_bench: %s: %s\n", name, error.what());
            failed = true;
        }
    };
    attempt("assets", "assets", [&] { figures.push_back(bench_assets()); });
    attempt("startup", "start-up", [&] {
        for (const auto& figure : bench_startup()) figures.push_back(figure);
    });
    attempt("startup", "start-up, probe pages", [&] { figures.push_back(bench_shell_startup()); });
    attempt("memory", "memory", [&] {
        memory = bench_memory();
        figures.insert(figures.end(), memory.figures.begin(), memory.figures.end());
    });
    attempt("round-trips", "get_token",
            [&] { figures.push_back(bench_round_trips("1,000 get_token round trips", "get_token")); });
    // The same road without the credential store: relay, router and shell operation only.
    attempt("round-trips", "plugin:app|version", [&] {
        figures.push_back(bench_round_trips("1,000 plugin:app|version round trips", "plugin:app|version"));
    });
    attempt("relay", "relay requests", [&] {
        for (const auto& figure : bench_relay_requests()) figures.push_back(figure);
    });
    attempt("relay", "relay memory", [&] {
        for (const auto& figure : bench_relay_memory()) figures.push_back(figure);
    });
    std::printf("| benchmark | vesk | baseline | ratio | target |\n|---|---|---|---|---|\n");
    for (const auto& figure : figures)
        std::printf("| %s | %.1f | %.1f | %.2f | <= %.1f |\n", figure.name, figure.measured, figure.baseline,
                    figure.measured / figure.baseline, figure.target);
    if (!memory.product.empty()) {
        print_memory_by_process("The program by process", memory.product);
        print_memory_by_process("`vesk_bare_webview three`", memory.bare);
        print_memory_by_process("Bare views painting as the program does", memory.bare_alike);
    }
    return failed ? 1 : 0;
}

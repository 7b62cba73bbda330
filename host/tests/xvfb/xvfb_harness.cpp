/*
 * Runs a program as a child process against test pages and observes it from outside, over loopback
 * HTTP, through its captured output and through xdotool. The order of setup matters: a
 * ReportServer has to be bound first, because pack_test_pages writes its port into the pages, and
 * the resulting blob path goes into the environment handed to AppProcess. From then on the pages
 * post reports and poll for steps, while the test thread queues steps and waits on the recorded
 * reports. The HTTP handlers run on the server's threads, so the reports, steps and stray paths
 * they share with the test are guarded by one mutex.
 */
#include "xvfb_harness.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include "assets/asset_packer.h"

extern char** environ;

namespace vesk::xvfb {

namespace fs = std::filesystem;
using nlohmann::json;

ReportServer::ReportServer() {
    m_server.Post("/report", [this](const httplib::Request& request, httplib::Response& response) {
        response.set_header("Access-Control-Allow-Origin", "*");
        // With exceptions turned off, malformed JSON parses to a discarded value, which is not an
        // object, so it records nothing and still gets the normal answer.
        auto body = json::parse(request.body, nullptr, false);
        if (body.is_object()) {
            std::lock_guard lock(m_mutex);
            m_reports.push_back(
                {body.value("label", ""), body.value("kind", ""), body.value("data", json())});
        }
        m_changed.notify_all();
        response.set_content("{}", "application/json");
    });
    m_server.Get("/next", [this](const httplib::Request& request, httplib::Response& response) {
        response.set_header("Access-Control-Allow-Origin", "*");
        std::vector<json> steps;
        {
            std::lock_guard lock(m_mutex);
            // Taking the list and leaving an empty one under the same lock delivers each step
            // once: two queued steps arrive together in order, and the next poll gets [] unless
            // more were added.
            steps = std::exchange(m_steps[request.get_param_value("label")], {});
        }
        response.set_content(json(steps).dump(), "application/json");
    });
    m_server.set_error_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (request.path != "/report" && request.path != "/next") {
            std::lock_guard lock(m_mutex);
            m_other.push_back(request.path);
        }
        response.status = 404;
    });
    // Binding here, before the thread starts, means the port is already known when the constructor
    // returns.
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
}

ReportServer::~ReportServer() {
    // Stopping makes listen_after_bind return, so the join can finish; destroying a thread that is
    // still joinable would terminate the test program.
    m_server.stop();
    m_thread.join();
}

void ReportServer::instruct(const std::string& label, json step) {
    std::lock_guard lock(m_mutex);
    m_steps[label].push_back(std::move(step));
}

std::optional<Report> ReportServer::wait_for(const std::function<bool(const Report&)>& match,
                                             std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    std::optional<Report> found;
    // The predicate runs once before any waiting, which is how a report that arrived earlier is
    // found, and it rescans from the oldest after each notification. `match` is called with
    // m_mutex held, so it must not call back into this server's locking methods.
    m_changed.wait_for(lock, timeout, [&] {
        for (const auto& report : m_reports)
            if (match(report)) {
                found = report;
                return true;
            }
        return false;
    });
    return found;
}

std::vector<Report> ReportServer::reports() {
    std::lock_guard lock(m_mutex);
    return m_reports;
}

std::vector<std::string> ReportServer::other_requests() {
    std::lock_guard lock(m_mutex);
    return m_other;
}

std::optional<json> ReportServer::call(const std::string& label, const std::string& cmd, json args) {
    size_t from;
    {
        std::lock_guard lock(m_mutex);
        // The mark is taken before the step is queued, so a fast reply cannot be missed and an
        // older reply to the same command is not mistaken for this one. Reports are only ever
        // appended, so the index stays valid.
        from = m_reports.size();
    }
    instruct(label, {{"cmd", cmd}, {"args", std::move(args)}});
    std::unique_lock lock(m_mutex);
    std::optional<json> reply;
    m_changed.wait_for(lock, 20s, [&] {
        for (size_t i = from; i < m_reports.size(); ++i) {
            const auto& report = m_reports[i];
            if (report.label == label && report.kind == "reply" && report.data["cmd"] == cmd) {
                reply = report.data["reply"];
                return true;
            }
        }
        return false;
    });
    return reply;
}

TempDir::TempDir() {
    m_path = fs::temp_directory_path() / ("vesk-xvfb-" + std::to_string(std::random_device{}()));
    fs::create_directories(m_path);
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(m_path, ignored);
}

fs::path pack_test_pages(const TempDir& dir, int report_port) {
    fs::path pages = dir.path() / "pages";
    fs::create_directories(pages);
    for (const auto& entry : fs::directory_iterator(VESK_XVFB_PAGES)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // The port is known only at run time, so it is substituted into copies; with port 40123,
        // each __REPORT_PORT__ becomes 40123 and the source pages stay untouched.
        std::string content =
            std::regex_replace(text.str(), std::regex("__REPORT_PORT__"), std::to_string(report_port));
        // The temporary stream closes at the end of this statement, so the copy is fully written
        // before pack_directory reads the folder.
        std::ofstream(pages / entry.path().filename(), std::ios::binary) << content;
    }
    auto blob = assets::pack_directory(pages, {1});
    if (!blob) throw std::runtime_error(blob.error().message);
    fs::path out = dir.path() / "pages.blob";
    std::ofstream(out, std::ios::binary)
        .write(reinterpret_cast<const char*>(blob->data()), static_cast<std::streamsize>(blob->size()));
    return out;
}

std::map<std::string, std::string> probe_app_environment(const TempDir& dir, const fs::path& blob) {
    return {
        {"VESK_TEST_ASSET_BLOB", blob.string()},
        {"XDG_DATA_HOME", (dir.path() / "data").string()},
        {"XDG_CACHE_HOME", (dir.path() / "cache").string()},
    };
}

AppProcess::AppProcess(const std::string& binary, const std::map<std::string, std::string>& set,
                       const std::vector<std::string>& unset, const std::vector<std::string>& args) {
    const std::string name = std::to_string(std::random_device{}());
    m_output = fs::temp_directory_path() / ("vesk-xvfb-out-" + name);
    m_errors = fs::temp_directory_path() / ("vesk-xvfb-err-" + name);
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        std::string text = *entry;
        std::string name = text.substr(0, text.find('='));
        // Inherited entries that `set` replaces are dropped so that no name appears twice. A name
        // in both `set` and `unset` ends up set, since `set` is appended afterwards.
        if (set.count(name) || std::find(unset.begin(), unset.end(), name) != unset.end()) continue;
        environment.push_back(text);
    }
    for (const auto& [name, value] : set) environment.push_back(name + "=" + value);
    std::vector<char*> envp;
    // Pointers are collected only once `environment` is complete, because a later push_back could
    // reallocate it and leave them dangling. The same holds for `words` and argv below.
    for (auto& text : environment) envp.push_back(text.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, m_output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, m_errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> words{binary};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // posix_spawn does not search PATH, so `binary` has to be a usable path. On failure the pid is
    // reset to -1, which wait_exit and the destructor test for.
    if (posix_spawn(&m_pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
}

AppProcess::~AppProcess() {
    // Once m_status is set the child has been reaped and its pid may belong to another process, so
    // it must not be signalled.
    if (m_pid > 0 && !m_status) {
        kill(m_pid, SIGTERM);
        if (!wait_exit(5s)) {
            kill(m_pid, SIGKILL);
            // SIGKILL cannot be ignored, so this wait without a time limit just collects the child
            // and leaves no zombie.
            waitpid(m_pid, nullptr, 0);
        }
    }
    std::error_code ignored;
    fs::remove(m_output, ignored);
    fs::remove(m_errors, ignored);
}

std::optional<int> AppProcess::wait_exit(std::chrono::milliseconds timeout) {
    // A child can be reaped only once, so the first result is kept and returned to later callers.
    if (m_status) return m_status;
    if (m_pid <= 0) return std::nullopt;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    // Polling before checking the deadline means even a zero timeout notices a process that has
    // already ended.
    do {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            // Follows the shell's convention: an exit with 3 gives 3, while death by SIGKILL,
            // signal 9, gives 137.
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return m_status;
        }
        std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

namespace {

std::string file_text(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns an empty string if the pipe cannot be opened, and ignores the command's exit status, so
// failure looks the same as no output.
std::string run_command(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// What a command that answers one line printed, without its line end.
std::string line_of(const std::string& command) {
    std::string line = run_command(command);
    while (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

}  // namespace

std::string AppProcess::output() const { return file_text(m_output) + file_text(m_errors); }

std::string AppProcess::error_output() const { return file_text(m_errors); }

std::vector<MappedWindow> mapped_windows() {
    std::vector<MappedWindow> windows;
    std::istringstream ids(
        run_command("xdotool search --onlyvisible --name '^(vesk|VESK ERP)$' 2>/dev/null"));
    for (std::string id; ids >> id;) {
        MappedWindow window;
        window.id = id;
        window.name = line_of("xdotool getwindowname " + id + " 2>/dev/null");
        std::smatch match;
        std::string geometry = run_command("xdotool getwindowgeometry " + id + " 2>/dev/null");
        // A window can vanish between the search and these queries; it is then still listed, with
        // an empty name and a size of 0 by 0. "Geometry: 800x600" gives 800 and 600.
        if (std::regex_search(geometry, match, std::regex("Geometry: (\\d+)x(\\d+)"))) {
            window.width = std::stoi(match[1]);
            window.height = std::stoi(match[2]);
        }
        windows.push_back(window);
    }
    return windows;
}

std::string focused_window() { return line_of("xdotool getwindowfocus 2>/dev/null"); }

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the clock, so it runs at least once and again after the last
    // sleep; the call can therefore overrun `timeout` by about one sleep plus the condition's own
    // run time.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

}  // namespace vesk::xvfb

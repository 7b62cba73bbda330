// What the Xvfb suite drives: the real executable as a child process, a loopback server that the
// test pages report to and take their instructions from, and the X server's view of windows.
#pragma once

#include <httplib.h>
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vesk::xvfb {

using namespace std::chrono_literals;

struct Report {
    std::string label;  // "main", "splashscreen", "PIP" or "frame"
    std::string kind;   // "ready", "reply", "event", "storage", ...
    nlohmann::json data;
};

class ReportServer {
public:
    ReportServer();
    ~ReportServer();

    int port() const { return m_port; }
    // Queues one step for a page (see probe.js): {"cmd", "args"}, {"storage_set"}, ...
    void instruct(const std::string& label, nlohmann::json step);
    // The first report, old or new, that matches; nothing after `timeout`.
    std::optional<Report> wait_for(const std::function<bool(const Report&)>& match,
                                   std::chrono::milliseconds timeout = 20s);
    std::vector<Report> reports();
    // Paths requested other than the two the pages use.
    std::vector<std::string> other_requests();

    // The reply to `cmd` from `label`'s page, sent by the step just queued.
    std::optional<nlohmann::json> call(const std::string& label, const std::string& cmd,
                                       nlohmann::json args = nlohmann::json::object());

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Report> m_reports;
    std::map<std::string, std::vector<nlohmann::json>> m_steps;
    std::vector<std::string> m_other;
    size_t m_seen_replies = 0;
};

// A throwaway folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Packs the test pages, with the report server's port filled in, into an asset blob file.
std::filesystem::path pack_test_pages(const TempDir& dir, int report_port);

// The environment of the program over the pages in `blob`, with its own website data in `dir`.
std::map<std::string, std::string> probe_app_environment(const TempDir& dir,
                                                         const std::filesystem::path& blob);

class AppProcess {
public:
    // Starts `binary` with `args`, the current environment plus `set` and without `unset`; its
    // standard output and its error stream go to a file each.
    AppProcess(const std::string& binary, const std::map<std::string, std::string>& set,
               const std::vector<std::string>& unset = {}, const std::vector<std::string>& args = {});
    ~AppProcess();

    // The exit code once the process has ended; nothing after `timeout`.
    std::optional<int> wait_exit(std::chrono::milliseconds timeout);
    // Everything written so far: the standard output, then the error stream.
    std::string output() const;
    // What has been written to the error stream so far.
    std::string error_output() const;
    // -1 when the process could not be started.
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    std::filesystem::path m_output;
    std::filesystem::path m_errors;
    std::optional<int> m_status;
};

struct MappedWindow {
    std::string id;
    std::string name;
    int width = 0;
    int height = 0;
};

// The program's mapped windows (named "vesk" or "VESK ERP"), as the X server has them.
std::vector<MappedWindow> mapped_windows();

// The window that has the keyboard, as the X server has it.
std::string focused_window();

// Polls `condition` until it holds or `timeout` passes.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s);

}  // namespace vesk::xvfb

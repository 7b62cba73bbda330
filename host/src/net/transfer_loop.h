// The program's one libcurl multi loop: every HTTP transfer (the pages' relayed requests and the
// sign-in calls) runs on its single thread, side by side, none waiting behind a slow one. One
// connection cache, DNS cache and TLS session cache serve them all, so connections are kept and
// reused; HTTP/2 is multiplexed where the server offers it.
//
// The loop holds each transfer to its deadline and to the stall rule (transfer_rules.h) and tells
// the transfer how it ended, with whether any byte of its request left the host.
#pragma once

#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "util/result.h"

namespace vesk::net {

using Clock = std::chrono::steady_clock;

enum class TransferEnd {
    Completed,  // libcurl finished it; see the code
    Expired,    // its deadline passed first
    Stalled,    // it carried too little for too long
    Cancelled,  // its owner gave it up, or the loop closed
};

struct TransferResult {
    TransferEnd end = TransferEnd::Cancelled;
    CURLcode code = CURLE_OK;   // for Completed
    bool request_sent = false;  // some byte of the request left the host
};

// One transfer's own part: its options, callbacks and answer. Everything here runs on the
// loop's thread.
class Transfer {
public:
    virtual ~Transfer() = default;
    // Sets the transfer's options on its handle; false when it cannot (it then ends Cancelled,
    // nothing sent).
    virtual bool configure(CURL* curl) = 0;
    // When the loop stops it; may move (an answer's declared length grows a read's bound).
    virtual Clock::time_point deadline() const = 0;
    // Exactly once, on the loop's thread.
    virtual void finish(const TransferResult& result) = 0;
    // Whether it waits for its reader: the loop then stops receiving for it between its turns
    // (never inside a read: libcurl cannot hold a decoded read halfway) until resume(); no bytes
    // are due meanwhile, so it is not stalled.
    virtual bool held() const { return false; }
};

using TransferId = std::uint64_t;

struct TransferLoopSettings {
    // A PEM file of the authorities the loop's TLS transfers trust in place of the system's, for
    // a server on a certificate of its own; the program leaves it empty: the system's store.
    std::string ca_file;
};

class TransferLoop {
public:
    static Result<std::unique_ptr<TransferLoop>> create(TransferLoopSettings settings = {});
    // Cancels whatever still runs (each is told) and ends the thread.
    ~TransferLoop();
    TransferLoop(const TransferLoop&) = delete;
    TransferLoop& operator=(const TransferLoop&) = delete;

    // Any thread. The transfer is configured and added at the loop's next turn.
    TransferId start(std::unique_ptr<Transfer> transfer);
    // Any thread. A transfer already ended, or unknown, is left alone.
    void cancel(TransferId id);
    // Any thread: a held transfer receives again. As cancel().
    void resume(TransferId id);

    // The most connections held open to one server at once (requests past it wait their turn
    // within their own bound).
    static constexpr long kConnectionsPerServer = 48;

    // The loop's record of one running transfer (transfer_loop.cpp only).
    struct Running;

private:
    TransferLoop(CURLM* multi, CURLSH* share, TransferLoopSettings settings);
    void run();
    void take_orders();
    void add(TransferId id, std::unique_ptr<Transfer> transfer);
    void end(TransferId id, TransferEnd how, CURLcode code);
    void check_times();
    void pause_held();
    long wait_ms() const;

    CURLM* m_multi;
    CURLSH* m_share;
    const TransferLoopSettings m_settings;
    std::mutex m_mutex;
    std::vector<std::pair<TransferId, std::unique_ptr<Transfer>>> m_new;
    std::vector<TransferId> m_cancelled;
    std::vector<TransferId> m_resumed;
    TransferId m_next_id = 1;
    bool m_closing = false;
    std::map<TransferId, std::unique_ptr<Running>> m_running;  // loop thread only
    std::thread m_thread;
};

}  // namespace vesk::net

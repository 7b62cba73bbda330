/*
 * Runs libcurl transfers side by side on one thread. Callers append orders to lists under the
 * mutex and wake the loop, which takes the lists over at the start of a turn, lets libcurl work,
 * ends what finished, checks deadlines and stalls, pauses held transfers and sleeps until the next
 * time limit. The running records belong to the loop thread and need no lock. Transfers learn
 * their end through finish(), called with the mutex released, so a finish() that calls back into
 * the loop does not deadlock.
 */
#include "net/transfer_loop.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "net/curl_handles.h"
#include "net/stall_watch.h"

namespace vesk::net {
namespace {

using std::chrono::milliseconds;

// How long the loop sleeps with nothing due; a new order wakes it at once.
constexpr milliseconds kIdleWait{60'000};

}  // namespace

struct TransferLoop::Running {
    TransferId id = 0;
    std::unique_ptr<Transfer> transfer;
    // Declared after the transfer so that it is destroyed first: the handle's options may point
    // into the transfer.
    EasyHandle handle;
    StallWatch watch;
    std::uint64_t moved = 0;  // as libcurl last said
    bool due = false;
    bool paused = false;
    bool expired = false;
    bool stalled = false;

    // Checked from libcurl's progress call, so a transfer in the middle of a read ends there, and
    // from the loop's own turns, for one libcurl is not calling back (waiting for its turn).
    bool overdue(Clock::time_point now) {
        // The deadline is tested first and wins over a stall. Both flags stay set, so end() can
        // still read the reason after libcurl reports a mere abort.
        if (now >= transfer->deadline())
            expired = true;
        else if (watch.stalled(now, moved, due && !transfer->held()))
            stalled = true;
        return expired || stalled;
    }
};

namespace {

int on_progress(void* user, curl_off_t download_total, curl_off_t downloaded, curl_off_t upload_total,
                curl_off_t uploaded) {
    auto* running = static_cast<TransferLoop::Running*>(user);
    long status = 0;
    curl_easy_getinfo(running->handle.get(), CURLINFO_RESPONSE_CODE, &status);
    const bool sending = upload_total > 0 && uploaded < upload_total;
    // A status means the answer has begun; a total of 0 means its length is unknown, so bytes stay
    // due. Between the last uploaded byte and the status neither side is due, and the stall window
    // is cleared.
    const bool receiving = status > 0 && (download_total == 0 || downloaded < download_total);
    running->moved = static_cast<std::uint64_t>(downloaded + uploaded);
    running->due = sending || receiving;
    // Nonzero makes libcurl abort the transfer, which then reaches run() as a finished message.
    return running->overdue(Clock::now()) ? 1 : 0;
}

// Called once the connection is up, right before the request goes out: one whose deadline has
// passed meanwhile is never sent.
int on_ready_to_send(void* user, char*, char*, int, int) {
    const auto* running = static_cast<TransferLoop::Running*>(user);
    return Clock::now() < running->transfer->deadline() ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
}

// Head and body bytes are counted apart by libcurl: a request without a body shows only in the
// first count.
bool request_left(CURL* curl) {
    long request_bytes = 0;
    curl_off_t body_bytes = 0;
    curl_easy_getinfo(curl, CURLINFO_REQUEST_SIZE, &request_bytes);
    curl_easy_getinfo(curl, CURLINFO_SIZE_UPLOAD_T, &body_bytes);
    return request_bytes > 0 || body_bytes > 0;
}

}  // namespace

Result<std::unique_ptr<TransferLoop>> TransferLoop::create(TransferLoopSettings settings) {
    if (!curl_ready()) return make_error(ErrorCode::Unavailable, "the HTTP library could not be set up");
    CURLM* multi = curl_multi_init();
    CURLSH* share = curl_share_init();
    if (!multi || !share) {
        // Either one may have been created without the other.
        if (multi) curl_multi_cleanup(multi);
        if (share) curl_share_cleanup(share);
        return make_error(ErrorCode::Unavailable, "the HTTP library could not be set up");
    }
    curl_multi_setopt(multi, CURLMOPT_PIPELINING, CURLPIPE_MULTIPLEX);
    curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, kConnectionsPerServer);
    curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, kConnectionsPerServer);
    // The multi handle keeps the connections; the share adds what it does not: TLS sessions (a
    // new connection resumes one) and names already resolved. One thread uses it: no locks.
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    return std::unique_ptr<TransferLoop>(new TransferLoop(multi, share, std::move(settings)));
}

TransferLoop::TransferLoop(CURLM* multi, CURLSH* share, TransferLoopSettings settings)
    : m_multi(multi), m_share(share), m_settings(std::move(settings)) {
    m_thread = std::thread([this] { run(); });
}

TransferLoop::~TransferLoop() {
    {
        std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    curl_multi_wakeup(m_multi);
    // The thread uses both handles until it returns, and run() ends every transfer before that, so
    // no easy handle is still attached to the share when it is cleaned up.
    m_thread.join();
    curl_multi_cleanup(m_multi);
    curl_share_cleanup(m_share);
}

// Returns before the transfer is configured; a failure there is reported through finish(), not
// here.
TransferId TransferLoop::start(std::unique_ptr<Transfer> transfer) {
    TransferId id = 0;
    {
        std::lock_guard lock(m_mutex);
        id = m_next_id++;
        m_new.emplace_back(id, std::move(transfer));
    }
    curl_multi_wakeup(m_multi);
    return id;
}

void TransferLoop::cancel(TransferId id) {
    {
        std::lock_guard lock(m_mutex);
        m_cancelled.push_back(id);
    }
    // A wakeup sent while the loop is not polling makes its next poll return at once, so an order
    // queued just before the sleep is not left waiting.
    curl_multi_wakeup(m_multi);
}

void TransferLoop::resume(TransferId id) {
    {
        std::lock_guard lock(m_mutex);
        m_resumed.push_back(id);
    }
    curl_multi_wakeup(m_multi);
}

void TransferLoop::run() {
    for (;;) {
        take_orders();
        {
            std::lock_guard lock(m_mutex);
            if (m_closing) break;
        }
        int active = 0;
        curl_multi_perform(m_multi, &active);
        int queued = 0;
        // Finished transfers are drained before check_times(), so one that completed in this turn
        // is not called expired there. The result is passed by value because removing the handle
        // in end() invalidates the message.
        while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            void* id = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &id);
            end(reinterpret_cast<TransferId>(id), TransferEnd::Completed, message->data.result);
        }
        check_times();
        pause_held();
        curl_multi_poll(m_multi, nullptr, 0, static_cast<int>(wait_ms()), nullptr);
    }
    while (!m_running.empty()) end(m_running.begin()->first, TransferEnd::Cancelled, CURLE_OK);
    std::vector<std::pair<TransferId, std::unique_ptr<Transfer>>> unstarted;
    {
        // Catches transfers queued after the last take_orders() but before m_closing was seen;
        // they get the default result, Cancelled with nothing sent.
        std::lock_guard lock(m_mutex);
        unstarted.swap(m_new);
    }
    for (auto& [id, transfer] : unstarted) transfer->finish({});
}

void TransferLoop::take_orders() {
    std::vector<std::pair<TransferId, std::unique_ptr<Transfer>>> added;
    std::vector<TransferId> cancelled;
    std::vector<TransferId> resumed;
    {
        std::lock_guard lock(m_mutex);
        added.swap(m_new);
        cancelled.swap(m_cancelled);
        resumed.swap(m_resumed);
    }
    // Additions come first, so a transfer started and cancelled within one turn is found by its
    // cancellation and still gets its finish().
    for (auto& [id, transfer] : added) add(id, std::move(transfer));
    for (TransferId id : resumed)
        if (auto found = m_running.find(id); found != m_running.end() && found->second->paused) {
            // Cleared before receiving goes on; if the transfer is still held, pause_held() pauses
            // it again later in the turn.
            found->second->paused = false;
            curl_easy_pause(found->second->handle.get(), CURLPAUSE_CONT);
        }
    for (TransferId id : cancelled)
        if (m_running.contains(id)) end(id, TransferEnd::Cancelled, CURLE_OK);
}

void TransferLoop::add(TransferId id, std::unique_ptr<Transfer> transfer) {
    // On the heap because libcurl keeps its address as callback data; moving the pointer into the
    // map leaves that address unchanged.
    auto running = std::make_unique<Running>();
    running->id = id;
    running->transfer = std::move(transfer);
    running->handle.reset(curl_easy_init());
    CURL* curl = running->handle.get();
    if (!curl || !running->transfer->configure(curl)) {
        running->transfer->finish({});
        return;
    }
    // Set after configure(), so the loop's own options win over the transfer's. The id itself is
    // stored as the pointer value and is never dereferenced.
    curl_easy_setopt(curl, CURLOPT_PRIVATE, reinterpret_cast<void*>(id));
    curl_easy_setopt(curl, CURLOPT_SHARE, m_share);
    if (!m_settings.ca_file.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, m_settings.ca_file.c_str());
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &on_progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, running.get());
    curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, &on_ready_to_send);
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, running.get());
    if (curl_multi_add_handle(m_multi, curl) != CURLM_OK) {
        running->transfer->finish({});
        return;
    }
    m_running.emplace(id, std::move(running));
}

void TransferLoop::end(TransferId id, TransferEnd how, CURLcode code) {
    auto found = m_running.find(id);
    if (found == m_running.end()) return;
    std::unique_ptr<Running> running = std::move(found->second);
    // Taken out of the map before finish(), so a second end() for the same id finds nothing and
    // finish() runs once.
    m_running.erase(found);
    CURL* curl = running->handle.get();
    curl_multi_remove_handle(m_multi, curl);
    // The flags overrule the caller's reason: a transfer aborted by on_progress() arrives here as
    // Completed.
    if (running->expired)
        how = TransferEnd::Expired;
    else if (running->stalled)
        how = TransferEnd::Stalled;
    running->transfer->finish({how, code, request_left(curl)});
}

void TransferLoop::check_times() {
    const auto now = Clock::now();
    // Ids are collected first because end() erases from the map being walked. Expired is passed
    // for all of them; end() turns it into Stalled where that flag is set.
    std::vector<TransferId> overdue;
    for (auto& [id, running] : m_running)
        if (running->overdue(now)) overdue.push_back(id);
    for (TransferId id : overdue) end(id, TransferEnd::Expired, CURLE_OK);
}

void TransferLoop::pause_held() {
    for (auto& [id, running] : m_running) {
        if (running->paused || !running->transfer->held()) continue;
        running->paused = true;
        curl_easy_pause(running->handle.get(), CURLPAUSE_RECV);
    }
}

long TransferLoop::wait_ms() const {
    if (m_running.empty()) return kIdleWait.count();
    const auto now = Clock::now();
    auto next = now + kIdleWait;
    for (const auto& [id, running] : m_running) {
        next = std::min(next, running->transfer->deadline());
        if (auto window = running->watch.window_end()) next = std::min(next, *window);
    }
    // The cast drops the fraction, so 1 is added to wake after the limit rather than spin just
    // before it: 5.4 ms left gives 6. A limit 3 ms past gives -2, clamped to 0.
    const auto wait = std::chrono::duration_cast<milliseconds>(next - now).count() + 1;
    return std::clamp<long>(wait, 0, INT_MAX);
}

}  // namespace vesk::net

/*
 * Runs a builder on a thread with a chosen stack size and hands its result back to the caller, who
 * waits. The job record stays on the caller's stack while the thread writes into it through a
 * pointer; the join keeps that record alive long enough and orders the write before the read, so
 * no lock is needed.
 */
#include "main/config_thread.h"

#include <pthread.h>

#include <cstring>
#include <optional>

namespace vesk {

namespace {

struct Job {
    const std::function<Result<config::AppConfig>()>* build;
    std::optional<Result<config::AppConfig>> result;
};

void* run_job(void* data) {
    auto* job = static_cast<Job*>(data);
    pthread_setname_np(pthread_self(), "create-config");
    // A std::exception that left the thread's start function would end the whole process, so it
    // becomes an ordinary error here.
    try {
        job->result.emplace((*job->build)());
    } catch (const std::exception& error) {
        job->result.emplace(make_error(ErrorCode::Failed, error.what()));
    }
    return nullptr;
}

Error thread_error(int code) {
    return make_error(ErrorCode::Unavailable,
                      std::string("unable to create thread with 8MiB stack: ") + std::strerror(code));
}

}  // namespace

Result<config::AppConfig> build_config_on_thread(const std::function<Result<config::AppConfig>()>& build) {
    Job job{&build, std::nullopt};
    pthread_attr_t attributes;
    if (int code = pthread_attr_init(&attributes)) return thread_error(code);
    int code = pthread_attr_setstacksize(&attributes, kConfigThreadStack);
    pthread_t thread{};
    if (code == 0) code = pthread_create(&thread, &attributes, run_job, &job);
    pthread_attr_destroy(&attributes);
    if (code) return thread_error(code);
    pthread_join(thread, nullptr);
    if (!job.result || !*job.result)
        return make_error(ErrorCode::Failed,
                          "creating the configuration failed: " +
                              (job.result ? job.result->error().message : std::string("no result")));
    return std::move(*job.result);
}

}  // namespace vesk

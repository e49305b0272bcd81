/*
 * Runs the world checks on one worker thread and passes the work and the results through fields
 * guarded by one mutex. Start stores a Job and wakes the thread. Run takes it, checks the snapshot
 * outside the lock, then publishes results_ and sets finished_ before calling done_. Take moves
 * the results out and clears finished_. running_ stays true from Start until the results are
 * published, and that is what refuses a second Start.
 */
#include "editor/background_check.h"

#include <chrono>
#include <utility>

#include "editor/model.h"

struct BackgroundCheck::Job {
  std::unique_ptr<WorldModel> snapshot;
  uint64_t revision = 0;
  bool story = false;
};

BackgroundCheck::BackgroundCheck(std::function<void()> done)
    : done_(std::move(done)), thread_([this] { Run(); }) {}

BackgroundCheck::~BackgroundCheck() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock so that Run's wait predicate cannot miss it between its check and its
    // sleep.
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

bool BackgroundCheck::Start(std::unique_ptr<WorldModel> snapshot, uint64_t revision, bool story) {
  if (!snapshot) return false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (running_ || stop_) return false;
    job_ = std::make_unique<Job>();
    job_->snapshot = std::move(snapshot);
    job_->revision = revision;
    job_->story = story;
    running_ = true;
  }
  wake_.notify_all();
  return true;
}

bool BackgroundCheck::Running() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return running_;
}

bool BackgroundCheck::Pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return running_ || finished_;
}

bool BackgroundCheck::Take(CheckResults& out) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!finished_) return false;
  out = std::move(results_);
  results_ = CheckResults{};
  finished_ = false;
  return true;
}

void BackgroundCheck::Run() {
  for (;;) {
    std::unique_ptr<Job> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // The predicate guards against spurious wake-ups, and stop_ wins over a job that was handed
      // over but not yet taken, so that job is never run.
      wake_.wait(lock, [this] { return stop_ || job_ != nullptr; });
      if (stop_) return;
      job = std::move(job_);
    }
    auto start = std::chrono::steady_clock::now();
    CheckResults results;
    results.revision = job->revision;
    results.problems = job->snapshot->FindProblems();
    if (job->story) {
      results.story = job->snapshot->Story();
      results.hasStory = true;
    }
    job.reset();  // the snapshot is freed here, not on the window's thread
    results.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      results_ = std::move(results);
      finished_ = true;
      running_ = false;
    }
    if (done_) done_();
  }
}

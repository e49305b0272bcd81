// The checks of a whole world (the problems, the story) worked out on a thread of their own,
// on a snapshot of the model, so that the window never waits for them: on a 2048x2048 map one
// run takes a good part of a second. One run at a time; the thread reads only the snapshot
// it was handed, never the model the author goes on editing.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "editor/problems.h"
#include "editor/story_graph.h"

class WorldModel;

// What one run found, for the model revision its snapshot was taken at.
struct CheckResults {
  uint64_t revision = 0;
  std::vector<Problem> problems;
  bool hasStory = false;  // the story was asked for
  StoryGraph story;
  double seconds = 0.0;  // the run's time
};

class BackgroundCheck {
 public:
  // `done` runs on the checking thread each time a run has finished (the window wakes up on
  // it); empty = nothing.
  explicit BackgroundCheck(std::function<void()> done = {});
  ~BackgroundCheck();  // waits for a run in progress to finish
  BackgroundCheck(const BackgroundCheck&) = delete;
  BackgroundCheck& operator=(const BackgroundCheck&) = delete;

  // Starts a run on `snapshot` (WorldModel::Snapshot) for `revision`, with the story when
  // `story`. False, and nothing started, while a run is in progress.
  bool Start(std::unique_ptr<WorldModel> snapshot, uint64_t revision, bool story);
  bool Running() const;
  // A run in progress, or one finished whose results have not been taken yet.
  bool Pending() const;
  // Moves the newest finished run's results into `out`: false when none finished since the
  // last call.
  bool Take(CheckResults& out);

 private:
  struct Job;
  void Run();

  std::function<void()> done_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::unique_ptr<Job> job_;  // handed over, not yet taken by the thread
  bool running_ = false;      // a job is handed over or being worked on
  bool stop_ = false;
  bool finished_ = false;  // `results_` holds a run not yet taken
  CheckResults results_;
  std::thread thread_;
};

// The checks on a thread of their own: a snapshot is the world as it stood, apart from the
// model the author goes on editing, and a run on it finds what the model itself finds.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "editor/background_check.h"
#include "editor/model.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

void CopySmallWorld() {
  fs::create_directories("world");
  CopyTree(SourcePath("tests/worlds/small/gamedata"), "world/gamedata");
  CopyTree(SourcePath("game/img"), "world/img");
}

std::vector<std::string> Lines(const std::vector<Problem>& problems) {
  std::vector<std::string> out;
  for (const Problem& p : problems) out.push_back(ProblemLine(p));
  return out;
}

// A world with problems of several kinds: a spawn off the map, an unreadable terrain row in
// the map, the ending's flag never set.
void Damage(WorldModel& model) {
  EnemySpawn spawn = model.Rows().spawns[0];
  spawn.x = 500;
  ASSERT_EQ(model.SetSpawn(0, spawn), "");
  model.StrokePaint(2, 2, 99);
  EventDef gate = model.Rows().events[3];
  gate.onFlag = 5;
  ASSERT_EQ(model.SetEvent(3, gate), "");
}

TEST(EditorSnapshot, HoldsTheWorldAsItStoodWhileTheModelGoesOn) {
  ScopedTempDir dir;
  CopySmallWorld();
  WorldModel model;
  std::string error;
  ASSERT_TRUE(model.Open("world", &error)) << error;
  Damage(model);
  std::vector<std::string> damaged = Lines(model.FindProblems());
  ASSERT_GE(damaged.size(), 3u);
  std::unique_ptr<WorldModel> snapshot = model.Snapshot();
  EXPECT_EQ(Lines(snapshot->FindProblems()), damaged);
  EXPECT_EQ(snapshot->Rows().map, model.Rows().map);
  EXPECT_FALSE(snapshot->CanUndo());  // the history stays with the model
  // The model keeps its history, and edits after the snapshot do not reach it.
  ASSERT_TRUE(model.CanUndo());
  while (model.Undo()) {
  }
  EXPECT_TRUE(model.FindProblems().empty());
  EXPECT_EQ(Lines(snapshot->FindProblems()), damaged);
  EXPECT_EQ(snapshot->TerrainAt(2, 2), 99);
  ASSERT_TRUE(model.Redo());
  EXPECT_EQ(model.Rows().spawns[0].x, 500);
}

TEST(EditorBackgroundCheck, FindsWhatTheModelFindsForTheSnapshotsRevision) {
  ScopedTempDir dir;
  CopySmallWorld();
  WorldModel model;
  std::string error;
  ASSERT_TRUE(model.Open("world", &error)) << error;
  Damage(model);
  std::mutex mutex;
  std::condition_variable doneSignal;
  int done = 0;
  BackgroundCheck check([&] {
    std::lock_guard<std::mutex> lock(mutex);
    ++done;
    doneSignal.notify_all();
  });
  CheckResults results;
  EXPECT_FALSE(check.Take(results));
  uint64_t revision = model.Revision();
  std::vector<std::string> expected = Lines(model.FindProblems());
  StoryGraph story = model.Story();
  ASSERT_TRUE(check.Start(model.Snapshot(), revision, true));
  // Editing the model while the run goes on does not change what it finds.
  while (model.Undo()) {
  }
  {
    std::unique_lock<std::mutex> lock(mutex);
    doneSignal.wait(lock, [&] { return done == 1; });
  }
  ASSERT_TRUE(check.Take(results));
  CheckResults none;
  EXPECT_FALSE(check.Take(none));  // each run is taken once
  EXPECT_EQ(results.revision, revision);
  EXPECT_EQ(Lines(results.problems), expected);
  ASSERT_TRUE(results.hasStory);
  EXPECT_EQ(results.story.flagsNobodySets, story.flagsNobodySets);
  EXPECT_EQ(results.story.nodes.size(), story.nodes.size());
  EXPECT_EQ(results.story.endingReachable, story.endingReachable);

  // A second run, without the story, on the world as it is now.
  ASSERT_TRUE(check.Start(model.Snapshot(), model.Revision(), false));
  {
    std::unique_lock<std::mutex> lock(mutex);
    doneSignal.wait(lock, [&] { return done == 2; });
  }
  ASSERT_TRUE(check.Take(results));
  EXPECT_TRUE(results.problems.empty());
  EXPECT_FALSE(results.hasStory);
  EXPECT_FALSE(check.Running());
}

}  // namespace

// The editor's story analysis against the game itself, on many small generated worlds: random
// terrain with closed tiles, events stacked on shared tiles with random flags, notflags,
// onflags and objects (items, enemies, the end of the game), shops and spawns. A bot plays each
// world through the field's own investigate step: from the prologue's outcome it stands on
// every tile the game's movement lets the hero reach, in every flag state the investigations
// lead to, and investigates. What fired there, and whether the game ended, is what the game's
// code decided. The editor must agree on every event's "can fire" and on "ending reachable".
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "data/world_rules.h"
#include "editor/model.h"
#include "editor/world_analysis.h"
#include "field/events.h"
#include "field/move_range.h"
#include "tests/support/frame_driver.h"
#include "tests/support/test_support.h"

namespace {

constexpr int32_t kFlags = 5;  // flag numbers 0..4 (and 5, which no event sets)

struct Dice {
  std::mt19937 engine;
  explicit Dice(uint32_t seed) : engine(seed) {}
  int32_t UpTo(int32_t most) {  // 0..most
    return std::uniform_int_distribution<int32_t>(0, most)(engine);
  }
  bool OneIn(int32_t n) { return UpTo(n - 1) == 0; }
};

// No flag mostly, else one or two: mostly one that the prologue or an earlier event on a tile
// sets (a chain), else any of 0..5.
std::vector<int32_t> SomeFlags(Dice& dice, const std::vector<EventDef>& earlier) {
  std::vector<int32_t> flags;
  if (dice.OneIn(2)) return flags;
  for (int n = 1 + dice.UpTo(1); n > 0; --n) {
    int32_t pick = dice.UpTo(static_cast<int32_t>(earlier.size()) - 1);
    const EventDef& e = earlier[static_cast<size_t>(pick == 1 ? 0 : pick)];
    flags.push_back(e.onFlag >= 0 && !dice.OneIn(4) ? e.onFlag : dice.UpTo(kFlags));
  }
  return flags;
}

World MakeWorld(Dice& dice, TilePos& start) {
  World w;
  const int32_t heroCosts[] = {1, 1, 2, 3, 0, -1, kClosedCost, kClosedCost + 20};
  for (int i = 0; i < 4; ++i) {
    int32_t hero = heroCosts[dice.UpTo(i == 0 ? 5 : 7)];  // row 0 always open
    w.terrain.push_back(TerrainDef{-1, {hero, dice.UpTo(4)}});
  }
  const int32_t width = 2 + dice.UpTo(3), height = 2 + dice.UpTo(3);
  for (int32_t y = 0; y < height; ++y) {
    std::vector<Tile> row;
    for (int32_t x = 0; x < width; ++x) {
      // Now and then a terrain id without a row: closed as well.
      int32_t terrain = dice.OneIn(12) ? 7 : dice.OneIn(2) ? 0 : dice.UpTo(3);
      row.push_back(Tile{x, y, terrain, -1});
    }
    w.tileMap.push_back(row);
  }
  start = TilePos{dice.UpTo(width - 1), dice.UpTo(height - 1)};
  auto anyTile = [&] { return TilePos{dice.UpTo(width - 1), dice.UpTo(height - 1)}; };

  w.levels = {LevelRow{0, 20, {4, 5, 3, 4, 3}}};
  w.items = {ItemDef{"herb", Consumable, 10, {30, 0, 0, 0, 0}}};
  w.enemies = {EnemyDef{"slime", 8, 2, Stand, 3, 1, 2, 2, 1, true, {}, 0}};
  for (int n = dice.UpTo(2); n > 0; --n) {
    TilePos at = anyTile();
    w.shops.push_back(ShopDef{at.x, at.y, {0}});
  }
  for (int n = dice.UpTo(2); n > 0; --n) {
    TilePos at = anyTile();
    w.spawns.push_back(EnemySpawn{at.x, at.y, 0});
  }

  // A few tiles that the events share; one of them may lie off the map.
  std::vector<TilePos> places;
  for (int n = 1 + dice.UpTo(2); n > 0; --n) places.push_back(anyTile());
  if (dice.OneIn(5)) places.push_back(TilePos{width, 0});
  const int32_t events = 2 + 2 + dice.UpTo(6);
  for (int32_t i = 0; i < events; ++i) {
    EventDef e;
    e.message = "e" + std::to_string(i);
    // The prologue and the defeat event have no tile, but for now and then.
    bool onTile = i >= 2 ? !dice.OneIn(10) : dice.OneIn(8);
    if (onTile) {
      TilePos at = places[static_cast<size_t>(dice.UpTo(static_cast<int32_t>(places.size()) - 1))];
      e.x = at.x;
      e.y = at.y;
    }
    if (i > 0) e.flags = SomeFlags(dice, w.events);
    if (i > 0 && dice.OneIn(2)) e.notFlags = SomeFlags(dice, w.events);
    e.onFlag = dice.OneIn(4) ? -1 : dice.UpTo(kFlags - 1);
    // Mostly the pattern of a one-time event: it steps aside once its own flag is set.
    if (e.onFlag >= 0 && !dice.OneIn(3)) e.notFlags.push_back(e.onFlag);
    for (int n = dice.UpTo(2); n > 0; --n) {
      TilePos at = anyTile();
      int32_t type = dice.UpTo(4);  // PlaceEnemy, GiveItem, EndGame, or types that do nothing
      if (type == EndGame && i > 0 && !dice.OneIn(3)) type = GiveItem;  // endings stay rare
      e.objects.push_back(EventObject{type, 0, at.x, at.y});
    }
    w.events.push_back(e);
  }
  return w;
}

// The flags as a set, whatever size the list has grown to.
std::vector<int32_t> SetFlags(const FlagList& flags) {
  std::vector<int32_t> set;
  for (size_t i = 0; i < flags.size(); ++i) {
    if (flags[i]) set.push_back(static_cast<int32_t>(i));
  }
  return set;
}

// What the bot found by playing.
struct Played {
  TileGrid reach;           // tiles the hero can stand on
  std::vector<bool> fired;  // per event: investigation fired it
  bool ended = false;       // the game ended
};

// The tiles the game's movement range lets the hero reach from `start`, turn after turn (the
// enemies can be beaten, so none stands in the way).
TileGrid GameReach(const World& w, TilePos start) {
  TileGrid reach(MapRows(w.tileMap), std::vector<uint8_t>(MapWidth(w.tileMap), 0));
  std::deque<TilePos> open{start};
  reach[start.y][start.x] = 1;
  while (!open.empty()) {
    TilePos from = open.front();
    open.pop_front();
    ReachGrid range =
        MoveRange(Mover{from, 0, true}, kClosedCost - 1, {}, from, w.tileMap, w.terrain);
    for (size_t y = 0; y < range.size(); ++y) {
      for (size_t x = 0; x < range[y].size(); ++x) {
        if (!range[y][x] || reach[y][x]) continue;
        reach[y][x] = 1;
        open.push_back(TilePos{static_cast<int32_t>(x), static_cast<int32_t>(y)});
      }
    }
  }
  return reach;
}

// The game's investigate step on `tile` in `state`, frame by frame: the first frame opens the
// message, Cancel closes it, and the step applies the event it chose. The event fired (-1 for
// none) and whether the game ended.
int InvestigateOn(FrameDriver& driver, GameState& state, TilePos tile, const World& w,
                  bool& ended) {
  FieldContext context;
  MessageWindowState window;
  state.hero.x = tile.x;
  state.hero.y = tile.y;
  driver.NextFrame();
  InvestigateFrame(context, window, driver.input, state, w);
  const int fired = context.selectedEvent;
  for (int frame = 0; frame < 8; ++frame) {
    // Cancel every other frame, so each is a new press.
    driver.NextFrame(frame % 2 == 0 ? std::initializer_list<int>{kKeyEscape}
                                    : std::initializer_list<int>{});
    FieldStep step = InvestigateFrame(context, window, driver.input, state, w);
    if (step.next == Investigate) continue;
    ended = step.scene == Ending;
    return fired;
  }
  ADD_FAILURE() << "the investigation never closed";
  return fired;
}

Played Play(const World& w, TilePos start) {
  Played played;
  played.fired.assign(w.events.size(), false);
  played.reach = GameReach(w, start);
  FrameDriver driver;
  GameState first = MakeEmptyGameState();
  if (ApplyEventOutcome(w.events[0], first, w.enemies)) {  // the prologue, as a new game does
    played.ended = true;
    return played;
  }
  std::set<std::vector<int32_t>> seen{SetFlags(first.flags)};
  std::deque<FlagList> open{first.flags};
  while (!open.empty()) {
    FlagList flags = open.front();
    open.pop_front();
    for (int32_t y = 0; y < MapRows(w.tileMap); ++y) {
      for (int32_t x = 0; x < MapWidth(w.tileMap); ++x) {
        if (!played.reach[y][x]) continue;
        GameState state = MakeEmptyGameState();
        state.flags = flags;
        bool ended = false;
        int fired = InvestigateOn(driver, state, TilePos{x, y}, w, ended);
        if (fired >= 0) played.fired[static_cast<size_t>(fired)] = true;
        if (ended) {
          played.ended = true;
          continue;
        }
        if (seen.insert(SetFlags(state.flags)).second) open.push_back(state.flags);
      }
    }
  }
  return played;
}

TEST(StoryRules, TheEditorAgreesWithTheGamePlayedOnEveryReachableState) {
  OffscreenSetRasterise(false);  // only the game's decisions count here, not its pictures
  int shadowedEndings = 0, shadowedEvents = 0, endings = 0, noEndings = 0, neverFire = 0;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    Dice dice(seed);
    TilePos start;
    const World w = MakeWorld(dice, start);
    const Played played = Play(w, start);

    const TileGrid reach = HeroReach(w, start);
    const StoryRun run = PlayStory(w, reach);
    const StoryGraph graph = BuildStoryGraph(w, reach, run);
    bool shadowedEnding = false;  // no ending fires, and one would but for an earlier event
    ASSERT_EQ(reach, played.reach) << "seed " << seed;
    ASSERT_TRUE(run.complete) << "seed " << seed;
    EXPECT_EQ(graph.endingReachable, played.ended) << "seed " << seed;
    for (size_t i = 2; i < w.events.size(); ++i) {
      EXPECT_EQ(graph.nodes[i].canFire, played.fired[i]) << "seed " << seed << " event " << i;
      if (!played.fired[i]) ++neverFire;
      if (!played.fired[i] && graph.nodes[i].shadowedBy >= 0) {
        ++shadowedEvents;
        if (EventEndsGame(w.events[i]) && !played.ended) shadowedEnding = true;
      }
    }
    ++(played.ended ? endings : noEndings);
    shadowedEndings += shadowedEnding ? 1 : 0;
  }
  // The worlds are varied enough to say something: events that never fire, many of them
  // shadowed, worlds with and without a way to the ending, and some whose only ending is
  // shadowed.
  EXPECT_GT(shadowedEvents, 100);
  EXPECT_GT(neverFire, shadowedEvents);
  EXPECT_GT(endings, 30);
  EXPECT_GT(noEndings, 30);
  EXPECT_GE(shadowedEndings, 5);
}

// One-time chests on tiles of their own, each opened once a quest's flag is set: each chest
// is followed with the quest alone, so the states add up instead of multiplying.
TEST(StoryRules, IndependentOneTimeEventsAreFollowedApart) {
  World w;
  w.terrain = {TerrainDef{-1, {1, 1}}};
  w.tileMap.assign(8, std::vector<Tile>(8, Tile{0, 0, 0, -1}));
  w.events.resize(2);
  EventDef quest;
  quest.x = 7;
  quest.y = 7;
  quest.onFlag = 1000;
  w.events.push_back(quest);
  for (int32_t i = 0; i < 40; ++i) {
    EventDef chest;
    chest.x = i % 7;
    chest.y = i / 7;
    chest.flags = {1000};
    chest.notFlags = {i};
    chest.onFlag = i;
    w.events.push_back(chest);
  }
  const StoryRun run = PlayStory(w, HeroReach(w, TilePos{0, 0}));
  EXPECT_TRUE(run.complete);
  EXPECT_LT(run.stateCount, 200u);
  for (size_t i = 2; i < w.events.size(); ++i) EXPECT_TRUE(run.canFire[i]) << i;
}

// A reader waiting for seventeen flags, each set by a chest of its own: its part has 2^17 flag
// states, more than are followed. The chests are judged in parts of their own; the reader is
// named as not judged rather than as never firing, and the ending is still found.
TEST(StoryRules, APartTooLargeToFollowLeavesItsEventsUnjudged) {
  ScopedTempDir dir;
  std::filesystem::create_directories("world");
  CopyTree(SourcePath("tests/worlds/small/gamedata"), "world/gamedata");
  WorldModel model;
  std::string error;
  ASSERT_TRUE(model.Open("world", &error)) << error;
  const int32_t chests = 17, firstFlag = 100;
  EventDef reader;
  reader.x = 0;
  reader.y = 2;
  reader.message = "reader";
  for (int32_t i = 0; i < chests; ++i) {
    EventDef chest;
    chest.x = i % 10;  // open ground in the top rows of the map
    chest.y = i / 10;
    chest.notFlags = {firstFlag + i};
    chest.onFlag = firstFlag + i;
    chest.message = "chest";
    const int32_t row = static_cast<int32_t>(model.Rows().events.size());
    ASSERT_EQ(model.InsertRow(Table::Events, row), "");
    ASSERT_EQ(model.SetEvent(row, chest), "");
    reader.flags.push_back(firstFlag + i);
  }
  const int32_t readerRow = static_cast<int32_t>(model.Rows().events.size());
  ASSERT_EQ(model.InsertRow(Table::Events, readerRow), "");
  ASSERT_EQ(model.SetEvent(readerRow, reader), "");

  const StoryGraph graph = model.Story();
  EXPECT_FALSE(graph.complete);
  EXPECT_TRUE(graph.endingReachable);
  for (int32_t row = 5; row < readerRow; ++row) {
    EXPECT_TRUE(graph.nodes[row].canFire) << row;
    EXPECT_TRUE(graph.nodes[row].judged) << row;
  }
  EXPECT_FALSE(graph.nodes[readerRow].canFire);
  EXPECT_FALSE(graph.nodes[readerRow].judged);
  std::vector<std::string> story;  // the story's problems
  for (const Problem& p : model.FindProblems()) {
    if (p.message.find("fire") != std::string::npos) story.push_back(p.message);
  }
  EXPECT_EQ(story, (std::vector<std::string>{
                       "the story has too many flag states to follow them all (more than 65536 "
                       "in one part): whether events 22 can fire is not judged"}));
}

}  // namespace

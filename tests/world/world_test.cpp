// The bundled world in game/, read with the game's own readers: every file reads cleanly and
// completely, every reference names something, every place the story sends the hero can be
// walked to, every enemy can meet the hero, every event and shop stands on a tile drawn for it,
// and the story's flags lead from the prologue to the ending with every event able to fire.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "data/game_state.h"
#include "data/map_file.h"
#include "data/table_files.h"
#include "data/tag_files.h"
#include "data/world_check.h"
#include "editor/world_analysis.h"
#include "field/move_range.h"
#include "platform/host_offscreen.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

std::string GamePath(const std::string& relative) { return SourcePath("game/" + relative); }

struct ImageInfo {
  int width = 0;   // pixels
  int height = 0;  // pixels
};

ImageInfo ImageOf(const std::string& relative) {
  ImageInfo info;
  int handle = LoadImage(GamePath(relative).c_str());
  EXPECT_NE(handle, -1) << relative;
  ImageSize(handle, &info.width, &info.height);
  return info;
}

// The start tile, from init.wgd's first two numbers.
TilePos StartTile() {
  std::istringstream in(ReadFile(GamePath("gamedata/init.wgd")));
  TilePos start{-1, -1};
  in >> start.x >> start.y;
  return start;
}

// Records a file holds: its non-empty lines (the table files keep one record a line).
int NonEmptyLines(const std::string& relative) {
  std::istringstream in(ReadFile(GamePath(relative)));
  std::string line;
  int count = 0;
  while (std::getline(in, line))
    if (line.find_first_not_of(" \t\r") != std::string::npos) ++count;
  return count;
}

int Occurrences(const std::string& relative, const std::string& needle) {
  std::string text = ReadFile(GamePath(relative));
  int count = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
    ++count;
  return count;
}

struct Bundled {
  World world;
  int mapChipCount = 0;    // cells of mapchip.png
  int characterCount = 0;  // characters of chara.bmp
};

// Reads the whole world the way start-up does, with the cell counts of the real images.
Bundled LoadBundled() {
  Bundled b;
  ImageInfo chips = ImageOf("img/mapchip.png");
  ImageInfo chara = ImageOf("img/chara.bmp");
  b.mapChipCount = (chips.width / 32) * (chips.height / 32);
  b.characterCount = (chara.width / 24) / 3;
  std::vector<int> chipHandles(b.mapChipCount);
  for (int i = 0; i < b.mapChipCount; ++i) chipHandles[i] = 1000 + i;
  std::vector<std::vector<int>> characterFrames(b.characterCount);
  for (int c = 0; c < b.characterCount; ++c)
    for (int f = 0; f < 12; ++f) characterFrames[c].push_back(2000 + 12 * c + f);

  World& w = b.world;
  EXPECT_EQ(LoadTerrainTable(GamePath("gamedata/landdata.wgd").c_str(), chipHandles, w.terrain), 0);
  EXPECT_EQ(LoadTileMap(GamePath("gamedata/worldmap.smp").c_str(), w.terrain, w.tileMap), 0);
  EXPECT_EQ(LoadLevelTable(GamePath("gamedata/lvtable.wgd").c_str(), w.levels), 0);
  w.events = LoadEvents(GamePath("gamedata/event.wtl").c_str());
  w.items = LoadItemTable(GamePath("gamedata/itemdata.wgd").c_str());
  w.shops = LoadShops(GamePath("gamedata/shop.wtl").c_str());
  w.enemies = LoadEnemyTable(GamePath("gamedata/enemydata.wgd").c_str(), characterFrames);
  w.spawns = LoadEnemySpawns(GamePath("gamedata/enemyposition.wgd").c_str());
  return b;
}

class BundledWorld : public testing::Test {
 protected:
  void SetUp() override {
    OffscreenClearBoxes();
    b_ = LoadBundled();
  }
  Bundled b_;
};

TEST_F(BundledWorld, EveryFileReadsCompletelyAndEveryReferenceNamesARow) {
  const World& w = b_.world;
  EXPECT_TRUE(OffscreenBoxes().empty()) << OffscreenBoxes()[0].text;
  // The readers stop silently at a malformed record, so compare with what the files hold.
  EXPECT_EQ(static_cast<int>(w.terrain.size()), NonEmptyLines("gamedata/landdata.wgd"));
  EXPECT_EQ(static_cast<int>(w.levels.size()), NonEmptyLines("gamedata/lvtable.wgd"));
  EXPECT_EQ(static_cast<int>(w.items.size()), NonEmptyLines("gamedata/itemdata.wgd"));
  EXPECT_EQ(static_cast<int>(w.enemies.size()), NonEmptyLines("gamedata/enemydata.wgd"));
  EXPECT_EQ(static_cast<int>(w.spawns.size()), NonEmptyLines("gamedata/enemyposition.wgd"));
  EXPECT_EQ(static_cast<int>(w.events.size()), Occurrences("gamedata/event.wtl", "<event>"));
  EXPECT_EQ(static_cast<int>(w.shops.size()), Occurrences("gamedata/shop.wtl", "<shop>"));

  World checked = w;
  EXPECT_EQ(CheckWorld(checked, b_.mapChipCount, b_.characterCount), 0);
  EXPECT_TRUE(OffscreenBoxes().empty()) << OffscreenBoxes()[0].text;
  // Nothing was dropped as naming nothing.
  EXPECT_EQ(checked.spawns.size(), w.spawns.size());
  EXPECT_EQ(checked.shops.size(), w.shops.size());
  for (size_t i = 0; i < w.events.size(); ++i)
    EXPECT_EQ(checked.events[i].objects.size(), w.events[i].objects.size()) << "event " << i;
}

TEST_F(BundledWorld, HoldsWhatAFullGameNeeds) {
  const World& w = b_.world;
  EXPECT_GE(w.terrain.size(), 10u);
  EXPECT_GE(MapWidth(w.tileMap), 64);
  EXPECT_GE(MapRows(w.tileMap), 48);
  EXPECT_GE(w.levels.size(), 20u);
  EXPECT_GE(w.items.size(), 15u);
  EXPECT_GE(w.enemies.size(), 10u);
  EXPECT_GE(w.shops.size(), 3u);
  std::set<int32_t> kinds;
  for (const ItemDef& item : w.items) kinds.insert(item.kind);
  EXPECT_EQ(kinds, (std::set<int32_t>{Consumable, Head, RightHand, LeftHand, Body, Feet}));
  std::set<int32_t> behaviours;
  std::set<bool> escapable;
  for (const EnemyDef& e : w.enemies) {
    behaviours.insert(e.behaviour);
    escapable.insert(e.escapable);
  }
  EXPECT_EQ(behaviours, (std::set<int32_t>{Stand, Chase}));
  EXPECT_EQ(escapable, (std::set<bool>{false, true}));
  // Shops differ in what they sell.
  for (size_t i = 0; i < w.shops.size(); ++i)
    for (size_t j = i + 1; j < w.shops.size(); ++j)
      EXPECT_NE(w.shops[i].items, w.shops[j].items) << "shops " << i << " and " << j;
}

TEST_F(BundledWorld, ImagesHaveTheSizesTheScreensDrawAndEnoughCells) {
  EXPECT_GE(b_.mapChipCount, static_cast<int>(b_.world.terrain.size()));
  ImageInfo chara = ImageOf("img/chara.bmp");
  EXPECT_EQ(chara.height, 128);
  EXPECT_EQ(chara.width % 72, 0);
  EXPECT_GE(b_.characterCount, 9);  // the hero and at least eight monster looks
  ImageInfo back = ImageOf("img/back.jpg");
  EXPECT_EQ(back.width, 640);
  EXPECT_EQ(back.height, 480);
  ImageInfo cursor = ImageOf("img/cursor.png");
  EXPECT_EQ(cursor.width, 32);
  EXPECT_EQ(cursor.height, 32);
  ImageInfo arrow = ImageOf("img/sankaku.png");
  EXPECT_EQ(arrow.width, 16);
  EXPECT_EQ(arrow.height, 16);
}

TEST_F(BundledWorld, HeroCanWalkToEveryEventAndShop) {
  const World& w = b_.world;
  TilePos start = StartTile();
  ASSERT_TRUE(OnMap(w.tileMap, start.x, start.y));
  ASSERT_LT(TerrainCost(w.tileMap, w.terrain, start.x, start.y, kHeroCostColumn), kClosedCost);
  auto reach = HeroReach(w, start);
  for (size_t i = 0; i < w.events.size(); ++i) {
    const EventDef& e = w.events[i];
    if (e.x == -1 && e.y == -1) continue;  // prologue and defeat: no tile
    ASSERT_TRUE(OnMap(w.tileMap, e.x, e.y)) << "event " << i;
    EXPECT_TRUE(reach[e.y][e.x]) << "event " << i << " at " << e.x << "," << e.y;
  }
  for (size_t i = 0; i < w.shops.size(); ++i) {
    const ShopDef& s = w.shops[i];
    ASSERT_TRUE(OnMap(w.tileMap, s.x, s.y)) << "shop " << i;
    EXPECT_TRUE(reach[s.y][s.x]) << "shop " << i << " at " << s.x << "," << s.y;
  }
}

// No dead content among the enemies: each one of the position list, and each one an event
// places, can reach the hero or be reached by him.
TEST_F(BundledWorld, EveryEnemyCanMeetTheHero) {
  const World& w = b_.world;
  auto reach = HeroReach(w, StartTile());
  MeetingCheck meeting(w, reach);
  for (size_t i = 0; i < w.spawns.size(); ++i) {
    const EnemySpawn& s = w.spawns[i];
    ASSERT_LT(static_cast<size_t>(s.kind), w.enemies.size()) << "spawn " << i;
    EXPECT_TRUE(meeting.CanMeetHero(TilePos{s.x, s.y}, s.kind))
        << "spawn " << i << " at " << s.x << "," << s.y;
  }
  for (size_t i = 0; i < w.events.size(); ++i)
    for (const EventObject& o : w.events[i].objects) {
      if (o.type != PlaceEnemy) continue;
      ASSERT_LT(static_cast<size_t>(o.item), w.enemies.size()) << "event " << i;
      EXPECT_TRUE(meeting.CanMeetHero(TilePos{o.x, o.y}, o.item))
          << "event " << i << " places an enemy at " << o.x << "," << o.y;
    }
}

// Every event and shop sits on a tile drawn for it: a terrain row found on no other tile of
// the map than those of events and shops, so a player sees where to investigate.
TEST_F(BundledWorld, EveryEventAndShopTileIsMarked) {
  const World& w = b_.world;
  std::set<std::pair<int, int>> places;
  for (const EventDef& e : w.events)
    if (OnMap(w.tileMap, e.x, e.y)) places.insert({e.x, e.y});
  for (const ShopDef& s : w.shops)
    if (OnMap(w.tileMap, s.x, s.y)) places.insert({s.x, s.y});
  std::set<int32_t> marks;
  for (const auto& [x, y] : places) marks.insert(w.tileMap[y][x].terrain);
  for (int y = 0; y < MapRows(w.tileMap); ++y)
    for (int x = 0; x < MapWidth(w.tileMap); ++x) {
      if (!marks.count(w.tileMap[y][x].terrain)) continue;
      EXPECT_TRUE(places.count({x, y}))
          << "terrain " << w.tileMap[y][x].terrain << " marks an event tile, yet " << x << "," << y
          << " holds nothing";
    }
}

TEST_F(BundledWorld, EnemiesStartOnGroundAndNeverOnTheHero) {
  const World& w = b_.world;
  TilePos start = StartTile();
  for (size_t i = 0; i < w.spawns.size(); ++i) {
    const EnemySpawn& s = w.spawns[i];
    ASSERT_TRUE(OnMap(w.tileMap, s.x, s.y)) << "spawn " << i;
    EXPECT_LT(w.terrain[w.tileMap[s.y][s.x].terrain].moveCost[1], kClosedCost) << "spawn " << i;
    EXPECT_FALSE(s.x == start.x && s.y == start.y) << "spawn " << i;
  }
}

// Plays the story on paper (the editor's story check): starting from the prologue's outcome,
// investigate every tile the hero can reach in every flag state the story can reach, firing
// what the game fires there (the first allowed event of the tile). An event ending the game
// must fire; every flag some event waits for must be set in some state, and every event on a
// tile must fire in one of them (none hidden for good behind an earlier event on its tile).
TEST_F(BundledWorld, StoryFlagsLeadFromThePrologueToTheEnding) {
  const World& w = b_.world;
  ASSERT_GE(w.events.size(), 2u);
  auto reach = HeroReach(w, StartTile());
  ASSERT_FALSE(EventEndsGame(w.events[0]));
  StoryRun run = PlayStory(w, reach);
  ASSERT_TRUE(run.complete) << run.stateCount << " flag states";
  EXPECT_TRUE(run.ended) << "no event with EndGame could fire";
  for (size_t i = 2; i < w.events.size(); ++i) {
    const EventDef& e = w.events[i];
    if (e.x == -1) continue;
    EXPECT_TRUE(run.canFire[i]) << "event " << i << " at " << e.x << "," << e.y
                                << " can never fire (shadowed by " << run.shadowedBy[i] << ")";
  }
  std::set<int32_t> awaited;
  for (const EventDef& e : w.events) awaited.insert(e.flags.begin(), e.flags.end());
  for (int32_t f : awaited) EXPECT_TRUE(FlagIsSet(run.flags, f)) << "flag " << f << " never set";
  EXPECT_TRUE(BuildStoryGraph(w, reach, run).flagsNobodySets.empty());
  EXPECT_GE(run.fired.size(), 8u) << "a story of at least eight one-time events";
}

// The roads of the first hour: every tile the hero walks at road cost (road, bridge, paving,
// the marked tiles on them) west of the great river, and the port town behind the port bridge
// (the second signpost sends him there before the cave). Beyond lie the desert and the swamp,
// which the signposts warn of.
TileGrid FirstHourRoads(const World& w) {
  constexpr int kRiverX = 33;                // the first column of the river's bridges
  constexpr TilePos kPortBridge{kRiverX, 24};  // the port road's bridge
  constexpr int kPortEndX = 45;              // the port town's last column, before the road north
  const int rows = MapRows(w.tileMap), width = MapWidth(w.tileMap);
  TileGrid roads(rows, std::vector<uint8_t>(width, 0));
  auto road = [&](int x, int y) {
    return OnMap(w.tileMap, x, y) && TerrainCost(w.tileMap, w.terrain, x, y, kHeroCostColumn) == 1;
  };
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < std::min(width, kRiverX); ++x) roads[y][x] = road(x, y);
  if (!road(kPortBridge.x, kPortBridge.y)) return roads;
  std::deque<TilePos> open{kPortBridge};
  roads[kPortBridge.y][kPortBridge.x] = 1;
  while (!open.empty()) {
    TilePos t = open.front();
    open.pop_front();
    for (const TilePos& step : kNeighbourSteps) {
      int x = t.x + step.x, y = t.y + step.y;
      if (x < kRiverX || x > kPortEndX || !road(x, y) || roads[y][x]) continue;
      roads[y][x] = 1;
      open.push_back({x, y});
    }
  }
  return roads;
}

// The tiles where an enemy starting on `at` can come to blows with a hero standing there: a
// standing enemy's four neighbours; for a chaser, every tile within its Sight from which its
// own movement range (the field's) reaches a side of the hero in one turn, as the enemy turn
// demands before it moves at all.
std::vector<TilePos> WhereItStrikes(const World& w, TilePos at, const EnemyDef& e) {
  std::vector<TilePos> tiles;
  if (e.behaviour == Stand) {
    for (const TilePos& step : kNeighbourSteps)
      if (OnMap(w.tileMap, at.x + step.x, at.y + step.y))
        tiles.push_back({at.x + step.x, at.y + step.y});
    return tiles;
  }
  Mover mover{at, e.behaviour, false};
  for (int y = at.y - e.sight; y <= at.y + e.sight; ++y)
    for (int x = at.x - e.sight; x <= at.x + e.sight; ++x) {
      if (!OnMap(w.tileMap, x, y) || std::abs(x - at.x) + std::abs(y - at.y) > e.sight) continue;
      if (x == at.x && y == at.y) continue;
      TilePos hero{x, y};
      ReachGrid range = MoveRange(mover, e.move, {}, hero, w.tileMap, w.terrain);
      for (const TilePos& step : kNeighbourSteps) {
        int nx = x + step.x, ny = y + step.y;
        if (OnMap(w.tileMap, nx, ny) && range[ny][nx]) {
          tiles.push_back(hero);
          break;
        }
      }
    }
  return tiles;
}

// A level-1 hero in nothing but his clothes survives any single blow on the first hour's roads,
// a critical one (3 x Attack - Block) included: nothing there takes him from full to dead.
TEST_F(BundledWorld, NoBlowOnTheFirstHoursRoadsKillsALevelOneHeroFromFull) {
  const World& w = b_.world;
  ASSERT_FALSE(w.levels.empty());
  const int32_t hp = w.levels[0].maxHp, block = w.levels[0].stats[Block];
  TileGrid roads = FirstHourRoads(w);
  int roadTiles = 0;
  for (const auto& row : roads)
    for (uint8_t r : row) roadTiles += r;
  EXPECT_GT(roadTiles, 150) << "the first hour's roads were not found";
  for (size_t i = 0; i < w.spawns.size(); ++i) {
    const EnemySpawn& s = w.spawns[i];
    ASSERT_LT(static_cast<size_t>(s.kind), w.enemies.size());
    const EnemyDef& e = w.enemies[s.kind];
    int32_t critical = 3 * e.attack - block;
    if (critical < hp) continue;
    for (const TilePos& t : WhereItStrikes(w, {s.x, s.y}, e))
      if (roads[t.y][t.x]) {
        ADD_FAILURE() << "spawn " << i << " (kind " << s.kind << ", at " << s.x << "," << s.y
                      << ") strikes a level-1 hero on the road at " << t.x << "," << t.y
                      << " for up to " << critical << " of his " << hp;
        break;
      }
  }
}

// Walking the story's own order, every tile that holds a story event answers in every state on
// the way (the editor's check): a holder speaks before his time and after it, an opened chest
// says so.
TEST_F(BundledWorld, EveryStoryTileAnswersAtEveryStepOfTheStory) {
  const World& w = b_.world;
  StoryRun run = PlayStory(w, HeroReach(w, StartTile()));
  ASSERT_TRUE(run.ended);
  ASSERT_GE(run.fired.size(), 8u);
  for (const SilentPlace& p : FindSilentStoryPlaces(w, run))
    ADD_FAILURE() << "nothing answers at " << p.tile.x << "," << p.tile.y << " (event " << p.event
                  << "'s place) " << (p.after < 0 ? "at the start" : "once event ")
                  << (p.after < 0 ? "" : std::to_string(p.after) + " has fired");
}

// The flags the story moves on: those an event waits for that itself sets a flag or ends the
// game (a flag read only by lines that answer after the fact leads nowhere).
std::set<int32_t> StoryFlags(const World& w) {
  std::set<int32_t> awaited;
  for (const EventDef& e : w.events)
    if (e.onFlag >= 0 || EventEndsGame(e)) awaited.insert(e.flags.begin(), e.flags.end());
  return awaited;
}

// The quest's reward is worth the quest: no shop sells a weapon as strong as the one the story
// hands out, and no shop sells what the story gives for nothing on its way.
TEST_F(BundledWorld, TheQuestSwordOutclassesEveryShopWeaponAndShopsSellNothingTheStoryGives) {
  const World& w = b_.world;
  std::set<int32_t> awaited = StoryFlags(w);
  std::set<int32_t> storyGifts;
  int32_t questSword = -1;
  for (const EventDef& e : w.events) {
    if (e.onFlag < 0 || !awaited.count(e.onFlag)) continue;
    for (const EventObject& o : e.objects) {
      if (o.type != GiveItem || o.item < 0 || o.item >= static_cast<int32_t>(w.items.size()))
        continue;
      storyGifts.insert(o.item);
      if (w.items[o.item].kind == RightHand) questSword = o.item;
    }
  }
  ASSERT_GE(questSword, 0) << "the story gives no weapon";
  for (size_t i = 0; i < w.shops.size(); ++i)
    for (int32_t id : w.shops[i].items) {
      ASSERT_LT(static_cast<size_t>(id), w.items.size());
      EXPECT_FALSE(storyGifts.count(id) && w.items[id].kind != Consumable)
          << "shop " << i << " sells item " << id << ", which the story gives";
      if (w.items[id].kind == RightHand) {
        EXPECT_GT(w.items[questSword].bonus[Attack], w.items[id].bonus[Attack])
            << "shop " << i << " sells item " << id << ", as strong as the quest's sword";
      }
    }
}

TEST_F(BundledWorld, StoryUsesEveryKindOfEventAndItsMessagesFitTheWindow) {
  const World& w = b_.world;
  ASSERT_GE(w.events.size(), 2u);
  EXPECT_EQ(w.events[0].x, -1);  // the prologue and the defeat event fire by role only
  EXPECT_EQ(w.events[1].x, -1);
  bool flag = false, notFlag = false, onFlag = false, pages = false;
  std::set<int32_t> objectTypes;
  for (size_t i = 0; i < w.events.size(); ++i) {
    const EventDef& e = w.events[i];
    flag |= !e.flags.empty();
    notFlag |= !e.notFlags.empty();
    onFlag |= e.onFlag >= 0;
    for (const EventObject& o : e.objects) objectTypes.insert(o.type);
    std::istringstream lines(e.message);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
      ++count;
      // 80 bytes fill the window's width: a longer line would wrap where nobody chose.
      EXPECT_LE(line.size(), 80u) << "event " << i << " line " << count;
    }
    pages |= count > 4;
  }
  EXPECT_TRUE(flag && notFlag && onFlag);
  EXPECT_EQ(objectTypes, (std::set<int32_t>{PlaceEnemy, GiveItem, EndGame}));
  EXPECT_TRUE(pages) << "some message should run over several pages";
}

}  // namespace

// Cost of one whole frame of the heaviest screens, on the offscreen host with the bundled
// world: "logic" runs the frame with rasterising off (the game's own work and its drawing
// calls), "whole" with it on (plus the software rasteriser and the presented copy).
//
// Each screen is set up directly in the Program, then RunFrame is called in the loop with no
// key held; whatever a frame advances (a walking enemy's step counter, a list's scroll) is put
// back before every frame so each one draws the same heavy picture.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>

#include "bench/bench_world.h"
#include "bench/message_lines.h"
#include "field/move_range.h"
#include "platform/host_offscreen.h"
#include "platform/text.h"

namespace {

struct FrameScene {
  void (*setUp)(Program& program);        // after the heavy field: enter the screen
  void (*rewind)(Program& program);       // before each frame: undo what a frame advances
  bool (*holds)(const Program& program);  // after a frame: still the screen being measured
};

// The field at its busiest: the hero in the middle of the map, every tile explored (300 chips
// and the darkness beyond sight), three enemies in sight.
void BusyField(Program& program) {
  GameState& game = program.game;
  const TileMap& map = program.world.tileMap;
  game.hero.x = MapWidth(map) / 2;
  game.hero.y = MapRows(map) / 2;
  game.cursor = TilePos{game.hero.x, game.hero.y};
  for (auto& row : game.explored) std::fill(row.begin(), row.end(), 1);
  const TilePos offsets[] = {{3, 0}, {0, -3}, {-2, 2}};
  for (size_t i = 0; i < game.enemies.size() && i < std::size(offsets); ++i) {
    game.enemies[i].x = game.hero.x + offsets[i].x;
    game.enemies[i].y = game.hero.y + offsets[i].y;
  }
  program.field.state = Menu;
}

void Nothing(Program&) {}

void EnterMoveOverlay(Program& program) {
  const Hero& hero = program.game.hero;
  // Allowance 99 reaches every tile: a blue box over all 300 tiles of the view.
  program.field.reachGrid =
      MoveRange(Mover{{hero.x, hero.y}, 0, true}, kClosedCost, program.game.enemies,
                {hero.x, hero.y}, program.world.tileMap, program.world.terrain);
  program.field.state = SelectDestination;
}

void EnterFullMessage(Program& program) {
  MessageWindowState& window = program.messageWindow;
  const auto page = FullPageUtf8();
  MessagePage full;
  for (size_t i = 0; i < page.size(); ++i) full.lines[i] = Sjis(page[i]);
  window.pages = {full};
  window.page = 0;
  window.typed = 0;
  for (const std::string& line : full.lines) {  // typed out: every character shown
    for (size_t at = 0; at < line.size(); at += MessageCharacterBytes(line, at)) ++window.typed;
  }
  window.lines = full.lines;
  program.field.messageOpen = true;
  program.field.state = Investigate;
}

// Enemy 0 walks from three tiles right of the hero toward it, in the middle of its first step.
void EnterEnemyWalk(Program& program) {
  FieldContext& field = program.field;
  const Hero& hero = program.game.hero;
  field.path = {{hero.x + 1, hero.y}, {hero.x + 2, hero.y}, {hero.x + 3, hero.y}};
  field.pathPos = 2;
  field.currentEnemy = 0;
  field.enemyPhaseStarted = true;
  field.state = EnemyWalk;
}
void RewindEnemyWalk(Program& program) {
  program.field.stepFrames = 3;
  program.game.enemies[0].x = program.game.hero.x + 3;
}

void EnterBattle(Program& program) {
  BattleState& battle = program.fieldScreens.battle;
  battle.started = true;
  battle.phase = BattlePhase::Command;
  battle.enemyHp = program.world.enemies[static_cast<size_t>(program.game.enemies[0].kind)].hp;
  program.field.currentEnemy = 0;
  program.field.state = Fighting;
}

// A shop of 14 wares on the hero's tile, scrolled down by two.
void EnterShop(Program& program) {
  ShopDef shop;
  shop.x = program.game.hero.x;
  shop.y = program.game.hero.y;
  for (int32_t i = 0; i < 14; ++i) {
    shop.items.push_back(i % static_cast<int32_t>(program.world.items.size()));
  }
  program.world.shops.insert(program.world.shops.begin(), shop);
  program.game.hero.money = 99999;
  program.field.state = Shop;
}
void RewindShop(Program& program) {
  program.fieldScreens.shop.firstRow = 2;
  program.fieldScreens.shop.cursorRow = 5;
}

// 24 kinds of item carried (the table repeated up to 24 rows), the list scrolled down by six.
void EnterItems(Program& program) {
  std::vector<ItemDef>& items = program.world.items;
  const size_t original = items.size();
  for (size_t i = original; i < 24; ++i) items.push_back(items[i % original]);
  program.game.hero.inventory.assign(items.size(), 0);
  for (size_t i = 0; i < items.size(); ++i) {
    program.game.hero.inventory[i] = static_cast<int32_t>(i % 3 + 1);
  }
  program.field.state = Items;
}
void RewindItems(Program& program) {
  program.fieldScreens.items.firstRow = 6;
  program.fieldScreens.items.cursorRow = 4;
}

void EnterKeyConfig(Program& program) { program.scene = KeyConfig; }

bool StillIn(const Program& program, int32_t state) {
  return program.scene == Field && program.field.state == state;
}

const FrameScene kMenu{Nothing, Nothing, [](const Program& p) { return StillIn(p, Menu); }};
const FrameScene kMoveOverlay{EnterMoveOverlay, Nothing,
                              [](const Program& p) { return StillIn(p, SelectDestination); }};
const FrameScene kFullMessage{EnterFullMessage, Nothing, [](const Program& p) {
                                return StillIn(p, Investigate) && p.field.messageOpen &&
                                       p.messageWindow.lines[3].size() == 80;
                              }};
const FrameScene kEnemyWalk{EnterEnemyWalk, RewindEnemyWalk,
                            [](const Program& p) { return StillIn(p, EnemyWalk); }};
const FrameScene kBattle{EnterBattle, Nothing, [](const Program& p) {
                           return StillIn(p, Fighting) &&
                                  p.fieldScreens.battle.phase == BattlePhase::Command;
                         }};
const FrameScene kShop{EnterShop, RewindShop, [](const Program& p) { return StillIn(p, Shop); }};
const FrameScene kItems{EnterItems, RewindItems, [](const Program& p) {
                          return StillIn(p, Items) && p.fieldScreens.items.firstRow > 0;
                        }};
const FrameScene kKeyConfig{EnterKeyConfig, Nothing,
                            [](const Program& p) { return p.scene == KeyConfig; }};

void BM_Frame(benchmark::State& state, const FrameScene& scene, bool rasterise) {
  std::unique_ptr<Program> program = StartNewGame();
  if (program == nullptr) {
    state.SkipWithError("start-up failed");
    return;
  }
  BusyField(*program);
  scene.setUp(*program);
  OffscreenSetRasterise(rasterise);
  // A few frames first: screens load their cursor images on their first call.
  for (int i = 0; i < 3; ++i) {
    scene.rewind(*program);
    RunFrame(*program);
  }
  if (!scene.holds(*program)) {
    state.SkipWithError("the screen did not stay in the state it was set up in");
    OffscreenSetRasterise(true);
    return;
  }
  const size_t calls = OffscreenFrameRecords().size();
  for (auto _ : state) {
    scene.rewind(*program);
    RunFrame(*program);
  }
  if (!scene.holds(*program) || OffscreenFrameRecords().size() != calls) {
    state.SkipWithError("the frames drifted from the screen being measured");
  }
  state.counters["draw_calls"] = static_cast<double>(calls);
  OffscreenSetRasterise(true);
}

// Registered under names spelt out as strings: bench/report_table.py finds each figure by its
// name, and a name stringified from macro arguments would follow the formatter's spacing.
[[maybe_unused]] const bool kFramesRegistered = [] {
  const std::pair<const char*, const FrameScene*> scenes[] = {
      {"menu", &kMenu},           {"move_overlay", &kMoveOverlay},
      {"message", &kFullMessage}, {"enemy_walk", &kEnemyWalk},
      {"battle", &kBattle},       {"shop", &kShop},
      {"items", &kItems},         {"key_config", &kKeyConfig}};
  for (const auto& [name, scene] : scenes) {
    for (const bool whole : {false, true}) {
      const std::string id = std::string("BM_Frame/") + name + (whole ? "/whole" : "/logic");
      benchmark::RegisterBenchmark(id.c_str(), [scene = scene, whole](benchmark::State& state) {
        BM_Frame(state, *scene, whole);
      })->Unit(benchmark::kMicrosecond);
    }
  }
  return true;
}();

}  // namespace

// velk_editor_story_world: what a world author does with the editor, done through its model
// alone, and then played by the game itself. Starting from --new it builds a world with a
// map, a shop, two enemy kinds, a flag-gated chain of events with a line for each marked place
// at every step, and an ending; saves it; checks that the editor finds no problem; then runs
// the game's own start-up and scene loop on the written files (offscreen, driven through the
// frame hooks with the keys a player presses) and succeeds only when the ending screen is
// reached.
//
//   velk_editor_story_world
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "app/program.h"
#include "data/game_state.h"
#include "editor/command_line.h"
#include "editor/model.h"
#include "field/move_range.h"
#include "platform/host_offscreen.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "velk_editor_story_world: %s\n", why.c_str());
  std::exit(1);
}

void Require(const std::string& refusal, const char* what) {
  if (!refusal.empty()) Fail(std::string(what) + " was refused: " + refusal);
}

// Terrain rows of the bundled world that --new copies.
constexpr int32_t kClosed = 6;  // 99/99
constexpr int32_t kMark = 7;    // 1/1, drawn as a marked tile
constexpr int32_t kShopMark = 13;

constexpr TilePos kGift{10, 5};   // event 2: needs flag 0, sets 1, gives the sword
constexpr TilePos kGate{15, 13};  // event 3: needs flag 1, sets 2, places a bat
constexpr TilePos kEnd{18, 9};    // event 4: needs flag 2, ends the game
constexpr TilePos kShop{8, 9};

EventObject Object(int32_t type, int32_t item, int32_t x = -1, int32_t y = -1) {
  EventObject o;
  o.type = type;
  o.item = item;
  o.x = x;
  o.y = y;
  return o;
}

void BuildWorld(const std::string& dir) {
  std::string newArg = "--new";
  std::string prog = "velkarune-editor";
  std::string folder = dir;
  char* argv[] = {prog.data(), newArg.data(), folder.data()};
  if (EditorCommandLine(3, argv) != 0) Fail("--new failed");

  WorldModel m;
  std::string error;
  if (!m.Open(dir, &error)) Fail(error);

  // The map: a wall across the middle with one gap, the marked tiles of the story and a shop.
  m.BeginStroke();
  for (int32_t y = 1; y < 17; ++y) {
    if (y != 11) m.StrokePaint(13, y, kClosed);
  }
  m.EndStroke();
  Require(
      m.PaintTiles(
          {{kGift.x, kGift.y, kMark}, {kGate.x, kGate.y, kMark}, {kShop.x, kShop.y, kShopMark}}),
      "painting the marks");

  // Items: the starter's herb and a sword sold at the shop and given by event 2.
  Require(m.InsertRow(Table::Items, 1), "a new item");
  ItemDef sword;
  sword.name = Sjis("銅の剣");
  sword.kind = RightHand;
  sword.price = 50;
  sword.bonus = {0, 4, 0, 0, 0};
  Require(m.SetItem(1, sword), "the sword");
  Require(m.InsertRow(Table::Shops, 0), "a shop");
  ShopDef shop;
  shop.x = kShop.x;
  shop.y = kShop.y;
  shop.items = {0, 1};
  Require(m.SetShop(0, shop), "the shop");

  // Two enemy kinds, both weak: the starter's slime and a bat that stands.
  EnemyDef slime = m.Rows().enemies[0];
  slime.hp = 1;
  slime.attack = 1;
  Require(m.SetEnemy(0, slime), "the slime");
  Require(m.DuplicateRow(Table::Enemies, 0), "a second enemy kind");
  EnemyDef bat = m.Rows().enemies[1];
  bat.name = Sjis("コウモリ");
  bat.behaviour = Stand;
  bat.character = 2;
  Require(m.SetEnemy(1, bat), "the bat");
  Require(m.InsertRow(Table::Spawns, 1), "a spawn");
  Require(m.SetSpawn(1, EnemySpawn{17, 14, 1}), "the bat's spawn");

  // The chain: event 2 (flag 0 -> 1), event 3 (flag 1 -> 2), the ending (flag 2).
  Require(m.InsertRow(Table::Events, 2), "event 2");
  Require(m.InsertRow(Table::Events, 3), "event 3");
  EventDef gift;
  gift.flags = {0};
  gift.notFlags = {1};
  gift.onFlag = 1;
  gift.x = kGift.x;
  gift.y = kGift.y;
  gift.message = Sjis("老人「この剣を持っていきなさい。\n南東の門が開いたぞ」");
  gift.objects = {Object(GiveItem, 1)};
  Require(m.SetEvent(2, gift), "the gift event");
  EventDef gate;
  gate.flags = {1};
  gate.notFlags = {2};
  gate.onFlag = 2;
  gate.x = kGate.x;
  gate.y = kGate.y;
  gate.message = Sjis("門が開いた。コウモリが飛び出してきた！");
  gate.objects = {Object(PlaceEnemy, 1, kGate.x + 1, kGate.y)};
  Require(m.SetEvent(3, gate), "the gate event");
  EventDef ending = m.Rows().events[4];
  ending.flags = {2};
  Require(m.SetEvent(4, ending), "the ending");

  // Each marked place answers at every step: the old man once he has given the sword; the gate
  // before and after its own event, which comes first on its tile while it may fire.
  EventDef after;
  after.flags = {1};
  after.x = kGift.x;
  after.y = kGift.y;
  after.message = Sjis("老人「門は南東じゃ」");
  Require(m.InsertRow(Table::Events, 5), "event 5");
  Require(m.SetEvent(5, after), "the old man's later line");
  EventDef stone;
  stone.x = kGate.x;
  stone.y = kGate.y;
  stone.message = Sjis("古い石の門がある。");
  Require(m.InsertRow(Table::Events, 6), "event 6");
  Require(m.SetEvent(6, stone), "the gate's stone");

  std::vector<Problem> problems = m.FindProblems();
  for (const Problem& p : problems) std::fprintf(stderr, "%s\n", ProblemLine(p).c_str());
  if (!problems.empty()) Fail("the built world has problems");
  StoryGraph story = m.Story();
  if (!story.endingReachable) Fail("the story graph sees no way to the ending");
  if (!m.Save(&error)) Fail(error);
  if (m.Dirty()) Fail("dirty after saving");
}

// ---- the player ------------------------------------------------------------------------------

constexpr int kKeyDown = 208, kKeyLeft = 203, kKeyRight = 205, kKeyUp = 200;
constexpr int kKeyDecide = 28, kKeyCancel = 1;
enum Command { MoveCommand = 0, InvestigateCommand = 2 };

struct Player {
  const Program* program = nullptr;
  std::deque<std::vector<int>> queue;  // keys to hold, one entry a frame
  long frames = 0;
  long endingFrames = 0;
  bool defeated = false;
  bool chainDone = false;  // flags 1 and 2 were set when the ending came
  int32_t swordsCarried = 0;
  TilePos destination{-1, -1};
  std::vector<TilePos> goals{kGift, kGate, kEnd};
};

void Press(Player& p, std::vector<int> keys) {
  p.queue.push_back(std::move(keys));
  p.queue.push_back({});
}

void ChooseCommand(Player& p, int want) {
  int at = p.program->fieldScreens.menu.menuIndex;
  if (at == want) return Press(p, {kKeyDecide});
  if (at / 5 != want / 5) return Press(p, {kKeyRight});
  Press(p, {at % 5 < want % 5 ? kKeyDown : kKeyUp});
}

// The goal the story waits for: the first whose flag is not set yet.
TilePos Goal(const Player& p) {
  const FlagList& flags = p.program->game.flags;
  if (!FlagIsSet(flags, 1)) return kGift;
  if (!FlagIsSet(flags, 2)) return kGate;
  return kEnd;
}

void FieldKeys(Player& p) {
  const Program& g = *p.program;
  const Hero& hero = g.game.hero;
  TilePos at{hero.x, hero.y};
  switch (g.field.state) {
    case Menu: {
      TilePos goal = Goal(p);
      if (at == goal) return ChooseCommand(p, InvestigateCommand);
      int allowance = EffectiveStat(hero, Move, g.world.levels, g.world.items);
      auto costs = MoveRangeCosts(Mover{at, 0, true}, allowance, g.game.enemies, at,
                                  g.world.tileMap, g.world.terrain);
      int best = INT_MAX;
      for (int y = 0; y < MapRows(g.world.tileMap); ++y) {
        for (int x = 0; x < MapWidth(g.world.tileMap); ++x) {
          if (costs[y][x] > allowance || (x == at.x && y == at.y)) continue;
          // Round the wall through its gap: first to the gap's row, then along it.
          int gapX = 13, gapY = 11;
          bool crossing = (at.x < gapX) != (goal.x < gapX);
          int d = crossing ? std::abs(x - gapX) + std::abs(y - gapY) + 100
                           : std::abs(x - goal.x) + std::abs(y - goal.y);
          if (d < best) {
            best = d;
            p.destination = TilePos{x, y};
          }
        }
      }
      if (best == INT_MAX) return Press(p, {kKeyCancel});
      return ChooseCommand(p, MoveCommand);
    }
    case SelectDestination: {
      TilePos c = g.game.cursor, t = p.destination;
      if (c == t) return Press(p, {kKeyDecide});
      std::vector<int> keys;
      if (t.y < c.y) keys.push_back(kKeyUp);
      if (t.y > c.y) keys.push_back(kKeyDown);
      if (t.x < c.x) keys.push_back(kKeyLeft);
      if (t.x > c.x) keys.push_back(kKeyRight);
      return Press(p, keys);
    }
    case Fighting: {
      const BattleState& s = g.fieldScreens.battle;
      if (!s.started) return p.queue.push_back({});
      if (s.phase == BattlePhase::Command && s.commandCursor != 0) return Press(p, {kKeyUp});
      return Press(p, {kKeyDecide});
    }
    case Prologue:
    case Investigate:
    case DefeatEvent:
    case NoShop:
    case Rest: return Press(p, {kKeyDecide});
    case MapView:
    case Status:
    case Shop:
    case Items: return Press(p, {kKeyCancel});
    default: return p.queue.push_back({});
  }
}

bool BeforeFrame(void* user) {
  Player& p = *static_cast<Player*>(user);
  if (p.defeated || p.frames > 200000) return false;
  if (p.program && p.program->scene == Ending && ++p.endingFrames > 30) return false;
  if (p.queue.empty() && p.program) {
    switch (p.program->scene) {
      case Title:
        if (p.program->title.cursor != 0) {
          Press(p, {kKeyUp});
        } else {
          Press(p, {kKeyDecide});
        }
        break;
      case Field: FieldKeys(p); break;
      case GameOver: p.defeated = true; return false;
      default: p.queue.push_back({}); break;
    }
  }
  if (p.queue.empty()) p.queue.push_back({});
  OffscreenSetKeys(p.queue.front());
  p.queue.pop_front();
  OffscreenSetRasterise(false);
  return true;
}

void AfterFrame(void* user, const Program& program) {
  Player& p = *static_cast<Player*>(user);
  p.program = &program;
  ++p.frames;
  if (program.scene == Ending && p.endingFrames == 0) {
    p.chainDone = FlagIsSet(program.game.flags, 1) && FlagIsSet(program.game.flags, 2);
    const Hero& h = program.game.hero;
    p.swordsCarried = h.inventory.size() > 1 ? h.inventory[1] : 0;
  }
  OffscreenClearBoxes();
}

}  // namespace

int main() {
  std::string pattern = (fs::temp_directory_path() / "velk-story-world-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) Fail("cannot make a temporary folder");
  fs::path folder = pattern;
  std::string world = (folder / "world").string();
  BuildWorld(world);

  fs::path started = fs::current_path();
  fs::current_path(world);
  OffscreenReset();
  OffscreenSeed(1);
  OffscreenSetFrameMs(16);
  Player player;
  FrameHooks hooks;
  hooks.beforeFrame = BeforeFrame;
  hooks.afterFrame = AfterFrame;
  hooks.user = &player;
  int status = RunGame(&hooks);
  fs::current_path(started);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  if (status != 0) Fail("the game did not start on the written world");
  if (player.defeated) Fail("the hero was defeated");
  if (player.endingFrames == 0) {
    Fail("the ending was not reached in " + std::to_string(player.frames) + " frames");
  }
  if (!player.chainDone) Fail("the ending came before the chain of events had run");
  if (player.swordsCarried != 1) Fail("the gift event did not give the sword");
  std::printf("velk_editor_story_world: the ending was reached after %ld frames\n", player.frames);
  return 0;
}

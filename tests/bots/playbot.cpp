// velk_playbot: plays the bundled world from the title to the ending on the offscreen host,
// driving the game's own scene loop through its frame hooks with the keys a player would
// press, and reads back only what it needs to choose the next key.
//
//   velk_playbot --source DIR --mode optimal [--script-out FILE]
//   velk_playbot --source DIR --mode newcomer [--think-frames N] [--budget-minutes M]
//                [--no-defeat-below LEVEL] [--seed N]
//   velk_playbot --source DIR --mode defeat [--script-out FILE]
//
// optimal: knows the world's files and the story's route (the walkthrough) and plays it
// with the fewest rounds it can; --script-out writes its keys as a velkarune-replay script,
// which is how tests/replay/playthrough.txt is made (seed 1, 16 ms frames, no config.txt, no
// save: the replay runner's defaults).
//
// newcomer: knows only what the screen shows. It reads the story's messages as they are
// typed, heads for the marked tile of the kind the last message names (exploring in the
// direction it names while that tile has not been seen), investigates there, fights or flees
// by its hit points, uses herbs and rests at shops when hurt, buys the best gear it can pay
// for, saves after each rest and loads that save after a defeat, then trains a level more.
// It reports rounds, fights and frames; frames include a fixed thinking time per decision.
//
// Both end with status 0 only when the ending screen was reached.
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "app/program.h"
#include "data/game_state.h"
#include "data/world_rules.h"
#include "field/move_range.h"
#include "platform/host_offscreen.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

// The default key bindings (no config.txt).
constexpr int kKeyDown = 208, kKeyLeft = 203, kKeyRight = 205, kKeyUp = 200;
constexpr int kKeyDecide = 28, kKeyCancel = 1;

std::string KeyWord(int code) {
  switch (code) {
    case kKeyDown: return "down";
    case kKeyLeft: return "left";
    case kKeyRight: return "right";
    case kKeyUp: return "up";
    case kKeyDecide: return "RETURN";
    case kKeyCancel: return "ESC";
  }
  return "dik:" + std::to_string(code);
}

// Terrain rows of the bundled world's marked tiles (game/editor-names.txt names them).
enum Mark : int32_t {
  MarkShop = 13,
  MarkShrine = 20,
  MarkGate = 21,
  MarkChest = 24,
  MarkMonument = 25,
  MarkElder = 26,
  MarkGirl = 27,
  MarkPortElder = 28,
  MarkSailor = 29,
  MarkOracle = 30,
  MarkThrone = 31,
  MarkSignpost = 32,
};

enum class Mode { Optimal, Newcomer, Defeat };

struct Options {
  std::string source;
  Mode mode = Mode::Optimal;
  std::string scriptOut;
  int thinkFrames = 180;     // a human's time for one decision, in frames (3 s)
  double budgetMinutes = 0;  // > 0: fail when the run, thinking included, takes longer
  int safeBelowLevel = 0;    // > 0: fail on a defeat at a (1-based) level below this
  unsigned seed = 1;         // the dice; the committed replays are made with 1
  long maxFrames = 400000;
  bool log = false;  // VELK_BOT_LOG set: one line per fight and per step of the plan
};

// One step of a plan.
struct Step {
  enum Kind { Goto, Investigate, Shop, Rest, Save, TitleAndLoad, Train, Heal, Look } kind;
  TilePos at{-1, -1};          // Goto
  int level = 0;               // Train: until the hero's level index reaches this
  const char* note = nullptr;  // written into the replay script where the step begins
};

// A hint of the story: a phrase of a message, the marked tile it sends the hero to, and the
// direction it names (where to look while that tile has not been seen).
struct Hint {
  const char* phrase;
  int32_t mark;
  int dx, dy;
};

const Hint kHints[] = {
    {"長老さまが立っている", MarkElder, -1, 0},    {"東の森の祠", MarkShrine, 1, 0},
    {"北の山の洞窟の奥", MarkChest, -1, -1},       {"港町ミナトの長老", MarkPortElder, 1, 0},
    {"北の沼地の奥に立つ碑", MarkMonument, 1, -1}, {"南東の砂漠の町の巫女", MarkOracle, 1, 1},
    {"城の門は北東の荒れ地", MarkGate, 1, -1},     {"玉座の間はこの先", MarkThrone, 0, -1},
    {"竜の座に黒い炎", MarkThrone, 0, -1},         {"城門の結界を破らなければ", MarkGate, 0, 1},
};

// What the signposts say: for the tile the hero looks for, the way to it.
const Hint kSigns[] = {
    {"北：賢者の祠", MarkShrine, 0, -1},
    {"北の峠", MarkChest, 0, -1},
    {"東：橋をわたって砂漠の町", MarkOracle, 1, 0},
    {"北：峠と山の洞窟", MarkChest, 0, -1},
    {"東：港町ミナト", MarkPortElder, 1, 0},
    {"西：山の洞窟", MarkChest, -1, 0},
    {"北：沼地と封印の碑", MarkMonument, 0, -1},
    {"南：砂漠の町", MarkOracle, 0, 1},
};

struct Bot {
  Options options;
  const Program* program = nullptr;    // after the last frame
  std::deque<std::vector<int>> queue;  // keys to hold, one entry a frame

  // The replay script: runs of identical input merged.
  std::vector<std::string> script;
  std::vector<int> runKeys;
  long runFrames = 0;

  long frames = 0;
  long decisions = 0;
  int fights = 0;
  int defeats = 0;
  int firstDefeatLevel = 0;  // 1-based level of the first defeat, 0 = none
  bool inFight = false;
  int lastScene = Title;
  int loggedRound = 0;
  int lastRound = 0;  // the round counter and level index after the last frame
  int lastLevel = 0;
  long endingFrames = 0;  // frames run on the ending (or, losing on purpose, the title after)
  bool failed = false;
  std::string failure;

  // The plan and where it stands.
  std::vector<Step> plan;
  size_t stepIndex = 0;
  size_t notedStep = SIZE_MAX;  // the last step whose note went into the script
  bool stepStarted = false;     // the current step's command was given
  bool wantLoad = false;        // the title should load the save

  // What a field command is for, chosen in Menu and carried out by its state.
  TilePos destination{-1, -1};
  std::vector<int32_t> shopping;
  int32_t herbToUse = -1;

  // Newcomer's knowledge.
  std::string lastStory;  // the last story message read
  int32_t wantedMark = -1;
  int hintDx = 0, hintDy = 0;
  std::set<std::pair<int, int>> investigated;      // marked tiles already asked (this story step)
  std::set<std::pair<int, int>> signsVisited;      // signposts read
  std::set<std::string> signsRead;                 // what they said
  std::vector<std::pair<int, size_t>> hintsHeard;  // round, kHints entry, in order
  bool justLoaded = false;
  int desiredLevel = 0;    // raised after every defeat or flight
  TilePos anchor{0, 0};    // where the hero stood when he was told the way
  int idleLegs = 0;        // training walks since the last enemy seen
  bool restock = false;    // rest at the shop to bring the enemies back
  int patrol = 0;          // which point round the shop the training walk heads for
  bool savedHere = false;  // saved since arriving on this shop's tile
  std::set<std::pair<int, int>> visitedShops;  // shops saved at
};

// ---- what the bot reads ---------------------------------------------------------------

const World& W(const Bot& b) { return b.program->world; }
const GameState& G(const Bot& b) { return b.program->game; }
const Hero& H(const Bot& b) { return b.program->game.hero; }

int32_t Stat(const Bot& b, int stat) { return EffectiveStat(H(b), stat, W(b).levels, W(b).items); }
int32_t MaxHp(const Bot& b) {
  const Hero& h = H(b);
  if (h.level < 0 || h.level >= static_cast<int32_t>(W(b).levels.size())) return 1;
  return W(b).levels[h.level].maxHp;
}
int32_t Carried(const Hero& h, int32_t id) {
  return id >= 0 && id < static_cast<int32_t>(h.inventory.size()) ? h.inventory[id] : 0;
}
bool Explored(const Bot& b, int x, int y) {
  const auto& e = G(b).explored;
  return y >= 0 && y < static_cast<int>(e.size()) && x >= 0 && x < static_cast<int>(e[y].size()) &&
         e[y][x] != 0;
}
int Manhattan(TilePos a, TilePos b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }
TilePos HeroTile(const Bot& b) { return TilePos{H(b).x, H(b).y}; }
int32_t TerrainAtHero(const Bot& b) {
  const TileMap& map = W(b).tileMap;
  return OnMap(map, H(b).x, H(b).y) ? map[H(b).y][H(b).x].terrain : -1;
}

// The cheapest hero cost from every tile to the nearest goal tile. With `knownOnly`, tiles not
// yet explored cannot be walked (the newcomer plans over what the map has shown him).
std::vector<std::vector<int>> DistanceTo(const Bot& b, const std::vector<TilePos>& goals,
                                         bool knownOnly) {
  const TileMap& map = W(b).tileMap;
  int rows = MapRows(map), width = MapWidth(map);
  std::vector<std::vector<int>> dist(rows, std::vector<int>(width, INT_MAX));
  using Item = std::pair<int, int>;  // cost, y * width + x
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  for (TilePos g : goals) {
    if (!OnMap(map, g.x, g.y)) continue;
    dist[g.y][g.x] = 0;
    open.push({0, g.y * width + g.x});
  }
  while (!open.empty()) {
    auto [d, at] = open.top();
    open.pop();
    int x = at % width, y = at / width;
    if (d != dist[y][x]) continue;
    // Stepping from (nx, ny) onto (x, y) costs the terrain of (x, y).
    int32_t enter = TerrainCost(map, W(b).terrain, x, y, 0);
    if (enter >= kClosedCost) enter = 1;  // a goal on closed ground (a dais) is stood beside
    for (const TilePos& step : kNeighbourSteps) {
      int nx = x + step.x, ny = y + step.y;
      if (!OnMap(map, nx, ny)) continue;
      if (TerrainCost(map, W(b).terrain, nx, ny, 0) >= kClosedCost) continue;
      if (knownOnly && !Explored(b, nx, ny)) continue;
      int nd = d + enter;
      if (nd < dist[ny][nx]) {
        dist[ny][nx] = nd;
        open.push({nd, ny * width + nx});
      }
    }
  }
  return dist;
}

// ---- battle arithmetic ------------------------------------------------------------------

struct FightOutlook {
  bool heroFirst = true;
  int heroHit = 0;      // average damage of one hero strike
  int enemyHit = 0;     // average damage of one enemy strike
  int enemyMaxHit = 0;  // the largest ordinary enemy strike
  int strikesToWin = INT_MAX;
  int expectedLoss = 0;  // hit points an average fight costs from full enemy health
};

FightOutlook Outlook(const Bot& b, const EnemyDef& e, int32_t enemyHp) {
  FightOutlook o;
  int32_t a = Stat(b, Attack), bl = Stat(b, Block), sp = Stat(b, Speed);
  o.heroFirst = sp >= e.speed;
  o.heroHit = std::max(0, a - e.block);
  o.enemyHit = std::max(0, e.attack - bl);
  o.enemyMaxHit = std::max(0, (e.attack - bl) * 149 / 100);
  if (o.heroHit > 0) o.strikesToWin = (enemyHp + o.heroHit - 1) / o.heroHit;
  int enemyStrikes =
      o.strikesToWin == INT_MAX ? 1000 : (o.heroFirst ? o.strikesToWin - 1 : o.strikesToWin);
  o.expectedLoss =
      enemyStrikes >= 1000 ? 1000000 : enemyStrikes * o.enemyHit;  // 1000000: never won
  return o;
}

int ExperienceFrom(const Bot& b, const EnemyDef& e) {
  int gain = e.level * e.level - H(b).level * H(b).level;
  return gain <= 0 ? 1 : gain;
}

// The consumable to drink for a deficit: the smallest that fills it, else the largest.
int32_t HerbFor(const Bot& b, int32_t deficit) {
  int32_t best = -1, largest = -1;
  for (size_t id = 0; id < W(b).items.size(); ++id) {
    const ItemDef& item = W(b).items[id];
    if (item.kind != Consumable || Carried(H(b), static_cast<int32_t>(id)) == 0) continue;
    int32_t heal = item.bonus[Move];
    if (heal >= deficit && (best < 0 || heal < W(b).items[best].bonus[Move]))
      best = static_cast<int32_t>(id);
    if (largest < 0 || heal > W(b).items[largest].bonus[Move]) largest = static_cast<int32_t>(id);
  }
  return best >= 0 ? best : largest;
}

// How much a piece of equipment is worth to this player.
int Worth(const ItemDef& item) {
  return 3 * item.bonus[Attack] + 3 * item.bonus[Block] + 2 * item.bonus[Speed] +
         4 * item.bonus[Move] + item.bonus[Sight];
}

// The best item for each slot among what the hero wears and carries.
std::array<int32_t, kEquipmentSlots> BestLoadout(const Bot& b) {
  std::array<int32_t, kEquipmentSlots> best = H(b).equipment;
  for (size_t id = 0; id < W(b).items.size(); ++id) {
    const ItemDef& item = W(b).items[id];
    if (item.kind < 0 || item.kind >= kEquipmentSlots) continue;
    if (Carried(H(b), static_cast<int32_t>(id)) == 0) continue;
    int32_t& slot = best[item.kind];
    if (slot < 0 || Worth(item) > Worth(W(b).items[slot])) slot = static_cast<int32_t>(id);
  }
  return best;
}

// What to buy here: per slot the best upgrade the money allows (weapon first), then herbs.
std::vector<int32_t> ShoppingList(const Bot& b, const ShopDef& shop) {
  std::vector<int32_t> list;
  int32_t money = H(b).money;
  std::array<int32_t, kEquipmentSlots> have = BestLoadout(b);
  const int slotOrder[] = {RightHand, Body, LeftHand, Head, Feet};
  for (int slot : slotOrder) {
    int32_t pick = -1;
    int current = have[slot] < 0 ? 0 : Worth(W(b).items[have[slot]]);
    for (int32_t id : shop.items) {
      const ItemDef& item = W(b).items[id];
      if (item.kind != slot || item.price > money || Worth(item) <= current) continue;
      if (pick < 0 || Worth(item) > Worth(W(b).items[pick])) pick = id;
    }
    if (pick >= 0) {
      list.push_back(pick);
      money -= W(b).items[pick].price;
      current = Worth(W(b).items[pick]);
    }
  }
  // Herbs: enough to heal about a full bar, the strongest the money buys first.
  int32_t healCarried = 0;
  for (size_t id = 0; id < W(b).items.size(); ++id)
    if (W(b).items[id].kind == Consumable)
      healCarried += Carried(H(b), static_cast<int32_t>(id)) * W(b).items[id].bonus[Move];
  int32_t want = MaxHp(b) * 3 / 2;
  while (healCarried < want) {
    int32_t pick = -1;
    for (int32_t id : shop.items) {
      const ItemDef& item = W(b).items[id];
      if (item.kind != Consumable || item.price > money) continue;
      if (item.bonus[Move] > MaxHp(b) && pick >= 0) continue;  // no need for more than a bar
      if (pick < 0 || item.bonus[Move] > W(b).items[pick].bonus[Move]) pick = id;
    }
    if (pick < 0) break;
    list.push_back(pick);
    money -= W(b).items[pick].price;
    healCarried += W(b).items[pick].bonus[Move];
  }
  return list;
}

const ShopDef* ShopAt(const Bot& b, TilePos at) { return ShopAt(at, W(b).shops); }

// ---- keys ---------------------------------------------------------------------------------

void FlushRun(Bot& b);

void Press(Bot& b, std::vector<int> keys) {
  b.queue.push_back(std::move(keys));
  b.queue.push_back({});
}
void Wait(Bot& b) { b.queue.push_back({}); }
void Decision(Bot& b) { ++b.decisions; }

// Moves a list cursor from `at` to `want` by Up/Down taps (one tap a call).
bool StepList(Bot& b, int at, int want) {
  if (at == want) return true;
  Press(b, {at < want ? kKeyDown : kKeyUp});
  return false;
}

// ---- the field ----------------------------------------------------------------------------

enum class Command {
  Move = 0,
  Status = 1,
  Investigate = 2,
  Shop = 3,
  Items = 4,
  Rest = 5,
  Save = 7,
  Title = 8
};

// One tap toward command `c`; true when this tap is the Decide that chooses it.
bool ChooseCommand(Bot& b, Command c) {
  int want = static_cast<int>(c);
  int at = b.program->fieldScreens.menu.menuIndex;
  if (at == want) {
    Decision(b);
    if (c == Command::Title) {
      OffscreenQueueAnswer(BoxAnswer::Yes);
      FlushRun(b);
      b.script.push_back("answer yes");
    }
    Press(b, {kKeyDecide});
    return true;
  }
  if (at / 5 != want / 5) {
    // Left and Right stay on アイテム (row 4 has no neighbour in the other column): step up first.
    Press(b, {at == 4 ? kKeyUp : kKeyRight});
  } else {
    Press(b, {at % 5 < want % 5 ? kKeyDown : kKeyUp});
  }
  return false;
}

// The reachable tile that brings the hero nearest to the goals (never his own tile).
std::optional<TilePos> BestStep(Bot& b, const std::vector<TilePos>& goals, bool knownOnly) {
  auto dist = DistanceTo(b, goals, knownOnly);
  const TileMap& map = W(b).tileMap;
  Mover hero{HeroTile(b), 0, true};
  int allowance = Stat(b, Move);
  auto costs = MoveRangeCosts(hero, allowance, G(b).enemies, HeroTile(b), map, W(b).terrain);
  std::optional<TilePos> best;
  int bestDist = INT_MAX, bestCost = INT_MAX;
  for (int y = 0; y < MapRows(map); ++y)
    for (int x = 0; x < MapWidth(map); ++x) {
      if (costs[y][x] > allowance || (x == H(b).x && y == H(b).y)) continue;
      if (dist[y][x] == INT_MAX) continue;
      if (dist[y][x] < bestDist || (dist[y][x] == bestDist && costs[y][x] < bestCost)) {
        best = TilePos{x, y};
        bestDist = dist[y][x];
        bestCost = costs[y][x];
      }
    }
  return best;
}

bool HeroAt(const Bot& b, TilePos t) { return H(b).x == t.x && H(b).y == t.y; }

// The nearest shop by walking cost; the newcomer only knows shops he has seen.
std::optional<TilePos> NearestShop(Bot& b, bool knownOnly) {
  std::optional<TilePos> best;
  int bestCost = INT_MAX;
  for (const ShopDef& s : W(b).shops) {
    if (knownOnly && !Explored(b, s.x, s.y)) continue;
    auto dist = DistanceTo(b, {TilePos{s.x, s.y}}, knownOnly);
    int d = dist[H(b).y][H(b).x];
    if (d < bestCost) {
      bestCost = d;
      best = TilePos{s.x, s.y};
    }
  }
  return best;
}

// Which enemy to train on: a fight the hero wins with hit points to spare, the most
// experience per step of walking. The newcomer only sees enemies within his Sight.
std::optional<TilePos> TrainingTarget(Bot& b, bool knownOnly) {
  std::optional<TilePos> best;
  double bestScore = 0;
  int sight = Stat(b, Sight);
  for (const Enemy& e : G(b).enemies) {
    if (e.kind < 0 || e.kind >= static_cast<int32_t>(W(b).enemies.size())) continue;
    if (knownOnly && Manhattan(TilePos{e.x, e.y}, HeroTile(b)) > sight) continue;
    const EnemyDef& def = W(b).enemies[e.kind];
    FightOutlook o = Outlook(b, def, def.hp);
    if (o.expectedLoss * 3 / 2 + o.enemyMaxHit > H(b).hp) continue;  // a fight with room to spare
    std::vector<TilePos> beside;
    for (const TilePos& step : kNeighbourSteps) {
      beside.push_back(TilePos{e.x + step.x, e.y + step.y});
    }
    auto dist = DistanceTo(b, beside, knownOnly);
    int d = dist[H(b).y][H(b).x];
    if (d == INT_MAX) continue;
    double score = static_cast<double>(ExperienceFrom(b, def)) / ((d + 4.0) * (d + 4.0));
    if (!best || score > bestScore) {
      best = TilePos{e.x, e.y};
      bestScore = score;
    }
  }
  return best;
}

std::vector<TilePos> Beside(TilePos t) {
  return {TilePos{t.x, t.y - 1}, TilePos{t.x - 1, t.y}, TilePos{t.x + 1, t.y},
          TilePos{t.x, t.y + 1}};
}

// Starts a walk toward the goals: chooses 移動 and keeps the destination for SelectDestination.
bool WalkToward(Bot& b, const std::vector<TilePos>& goals, bool knownOnly) {
  auto step = BestStep(b, goals, knownOnly);
  if (!step) return false;
  b.destination = *step;
  if (b.options.log && std::getenv("VELK_BOT_WALKS"))
    std::printf("round %d: walk %d,%d -> %d,%d (goal %d,%d of %zu)\n", G(b).round, H(b).x, H(b).y,
                step->x, step->y, goals[0].x, goals[0].y, goals.size());
  ChooseCommand(b, Command::Move);
  return true;
}

// ---- plans ------------------------------------------------------------------------------

// The walkthrough's route, with training where the story's next fights need it.
std::vector<Step> OptimalPlan() {
  using S = Step;
  return {
      {S::Goto, {8, 36}, 0, "walk west to the elder (8, 36)"},
      {S::Investigate, {}, 0, "調査: the elder sends the hero to the sage and gives a 木の盾"},
      {S::Goto, {13, 37}, 0, "the village shop: a 木の剣, and both put on"},
      {S::Shop},
      {S::Goto, {13, 34}, 0, "a first fight: the slime north of the village"},
      {S::Train, {}, 0},
      {S::Goto, {13, 37}, 0, "back to the shop: rest, save, return to the title and load"},
      {S::Rest, {}, 1},
      {S::Save},
      {S::TitleAndLoad},
      {S::Look},
      {S::Goto, {24, 35}, 0, "east, then north into the forest: the sage's shrine (24, 35)"},
      {S::Investigate},
      {S::Train, {}, 5, "training to level 6 for the cave"},
      {S::Goto, {6, 6}, 0, "north over the pass, west to the cave: the chest (6, 6)"},
      {S::Investigate},
      {S::Goto, {39, 23}, 0, "east over the bridge to the port elder (39, 23)"},
      {S::Investigate},
      {S::Goto, {42, 26}, 0, "the port shop"},
      {S::Shop},
      {S::Goto, {46, 12}, 0, "north through the swamp: the monument (46, 12)"},
      {S::Investigate},
      {S::Goto, {51, 39}, 0, "south to the desert town: the oracle (51, 39)"},
      {S::Investigate},
      {S::Goto, {53, 40}, 0, "the desert shop: steel"},
      {S::Shop},
      {S::Rest},
      {S::Train, {}, 9, "training to level 10"},
      {S::Goto, {53, 40}, 0, "rest before the castle"},
      {S::Rest},
      {S::Goto, {57, 15}, 0, "north-east over the scorched land, to the knight's pass"},
      {S::Heal},
      {S::Goto, {57, 11}, 0, "past the knight: the gate"},
      {S::Investigate},
      {S::Goto, {57, 5}, 0, "the throne (57, 5): heal, investigate, the dragon, the ending"},
      {S::Heal},
      {S::Investigate},
      {S::Investigate},
  };
}

// Hurt: drink a herb, or go and rest at the nearest shop. True when a command was chosen.
bool LookAfterHealth(Bot& b, bool knownOnly) {
  int32_t hp = H(b).hp, max = MaxHp(b);
  // The newcomer plays safer: he looks after himself below 60 %, the optimal player at 50 %.
  if (knownOnly ? hp * 5 >= max * 3 : hp * 2 >= max) return false;
  if (auto shop = NearestShop(b, knownOnly)) {
    auto dist = DistanceTo(b, {*shop}, knownOnly);
    int d = dist[H(b).y][H(b).x];
    if (d == 0) {
      b.shopping = ShoppingList(b, *ShopAt(b, *shop));
      if (!b.shopping.empty()) {
        ChooseCommand(b, Command::Shop);
        return true;
      }
      if (BestLoadout(b) != H(b).equipment) {
        ChooseCommand(b, Command::Status);
        return true;
      }
      ChooseCommand(b, Command::Rest);
      return true;
    }
    if (d <= 3 * Stat(b, Move) && hp * 3 >= max) return WalkToward(b, {*shop}, knownOnly);
  }
  int32_t herb = HerbFor(b, max - hp);
  if (herb >= 0) {
    b.herbToUse = herb;
    ChooseCommand(b, Command::Items);
    return true;
  }
  if (auto shop = NearestShop(b, knownOnly)) return WalkToward(b, {*shop}, knownOnly);
  return false;
}

// On a shop's tile: buys what the list says (once per visit), then puts on the best gear.
// True when that took this decision.
bool ShopAndDress(Bot& b, const ShopDef& shop) {
  if (!b.stepStarted) {
    b.shopping = ShoppingList(b, shop);
    if (b.shopping.empty()) {
      b.stepStarted = true;
    } else {
      b.stepStarted = ChooseCommand(b, Command::Shop);
      return true;
    }
  }
  if (BestLoadout(b) != H(b).equipment) {
    ChooseCommand(b, Command::Status);
    return true;
  }
  return false;
}

void NextStep(Bot& b) {
  if (b.options.log)
    std::printf("round %d: step %zu done; level %d hp %d money %d\n", G(b).round, b.stepIndex,
                H(b).level + 1, H(b).hp, H(b).money);
  ++b.stepIndex;
  b.stepStarted = false;
}

// Menu, optimal player: the plan's current step.
void OptimalMenu(Bot& b) {
  if (b.stepIndex >= b.plan.size()) {
    b.failed = true;
    b.failure = "the plan ran out before the ending";
    return;
  }
  Step& s = b.plan[b.stepIndex];
  if (s.note && b.notedStep != b.stepIndex) {
    b.notedStep = b.stepIndex;
    FlushRun(b);
    b.script.push_back(std::string("# ") + s.note);
  }
  bool onShop = ShopAt(b, HeroTile(b)) != nullptr;
  if (s.kind != Step::Rest && s.kind != Step::Save && s.kind != Step::TitleAndLoad &&
      s.kind != Step::Investigate && !(s.kind == Step::Shop && onShop) && LookAfterHealth(b, false))
    return;
  switch (s.kind) {
    case Step::Goto:
      if (HeroAt(b, s.at)) return NextStep(b);
      if (!WalkToward(b, {s.at}, false)) {
        b.failed = true;
        b.failure = "no way to the next place";
      }
      return;
    case Step::Investigate:
      if (b.stepStarted) return NextStep(b);
      b.stepStarted = ChooseCommand(b, Command::Investigate);
      return;
    case Step::Shop: {
      const ShopDef* shop = ShopAt(b, HeroTile(b));
      if (shop && ShopAndDress(b, *shop)) return;
      if (!shop && BestLoadout(b) != H(b).equipment) {
        ChooseCommand(b, Command::Status);
        return;
      }
      return NextStep(b);
    }
    case Step::Rest:  // level 1: rest even unhurt
      if (b.stepStarted || (H(b).hp >= MaxHp(b) && s.level == 0)) return NextStep(b);
      b.stepStarted = ChooseCommand(b, Command::Rest);
      return;
    case Step::Save:
      if (b.stepStarted) return NextStep(b);
      b.stepStarted = ChooseCommand(b, Command::Save);
      return;
    case Step::TitleAndLoad:
      if (b.stepStarted) return NextStep(b);
      b.stepStarted = ChooseCommand(b, Command::Title);
      b.wantLoad = b.stepStarted;
      return;
    case Step::Look:  // the status panel, opened and closed again
      if (b.stepStarted) return NextStep(b);
      b.stepStarted = ChooseCommand(b, Command::Status);
      return;
    case Step::Heal: {
      // Before the last fight: drink until the hit points are nearly full.
      int32_t herb = HerbFor(b, MaxHp(b) - H(b).hp);
      if (H(b).hp * 5 >= MaxHp(b) * 4 || herb < 0) return NextStep(b);
      b.herbToUse = herb;
      ChooseCommand(b, Command::Items);
      return;
    }
    case Step::Train:  // level 0: until the first experience
      if (s.level > 0 ? H(b).level >= s.level : H(b).experience > 0) return NextStep(b);
      if (auto target = TrainingTarget(b, false)) {
        if (Manhattan(*target, HeroTile(b)) == 1) {
          // Beside it already: step to another side so that a round passes.
          std::vector<TilePos> sides;
          for (TilePos t : Beside(*target))
            if (!(t == HeroTile(b))) sides.push_back(t);
          if (WalkToward(b, sides, false)) return;
        }
        if (WalkToward(b, Beside(*target), false)) return;
      }
      b.failed = true;
      b.failure = "nothing left to train on";
      return;
  }
}

// ---- the newcomer ---------------------------------------------------------------------------

// Reads the message window's lines shown this frame and keeps the story's last hint.
void ReadScreen(Bot& b) {
  std::string shown;
  for (const DrawRecord& r : OffscreenFrameRecords())
    if (r.kind == DrawRecord::Text && r.y1 >= 416) shown += Utf8(r.text);
  if (shown.empty()) return;
  for (const Hint& h : kSigns)
    if (shown.find(h.phrase) != std::string::npos) b.signsRead.insert(h.phrase);
  auto followSigns = [&] {
    for (const Hint& h : kSigns) {
      if (h.mark != b.wantedMark || !b.signsRead.count(h.phrase)) continue;
      if (b.hintDx != h.dx || b.hintDy != h.dy) b.anchor = HeroTile(b);
      b.hintDx = h.dx;
      b.hintDy = h.dy;
    }
  };
  followSigns();
  for (const Hint& h : kHints) {
    if (shown.find(h.phrase) == std::string::npos) continue;
    if (b.wantedMark != h.mark || b.lastStory != h.phrase) {
      if (b.lastStory != h.phrase) b.investigated.clear();
      if (b.options.log && b.lastStory != h.phrase)
        std::printf("round %d: hint \"%s\"\n", b.program->game.round, h.phrase);
      b.lastStory = h.phrase;
      b.hintsHeard.push_back({b.program->game.round, static_cast<size_t>(&h - kHints)});
      b.wantedMark = h.mark;
      b.hintDx = h.dx;
      b.hintDy = h.dy;
      b.anchor = HeroTile(b);
      followSigns();  // what the signposts read before say about this place
    }
  }
}

// Explored tiles next to unexplored ones that the hero can walk to, scored by walking cost
// less the progress they make in the hinted direction.
std::optional<TilePos> Frontier(Bot& b) {
  const TileMap& map = W(b).tileMap;
  auto dist = DistanceTo(b, {HeroTile(b)}, true);
  std::optional<TilePos> best;
  int bestScore = INT_MAX;
  for (int y = 0; y < MapRows(map); ++y)
    for (int x = 0; x < MapWidth(map); ++x) {
      if (!Explored(b, x, y) || dist[y][x] == INT_MAX) continue;
      bool edge = false;
      for (TilePos n : Beside(TilePos{x, y}))
        if (OnMap(map, n.x, n.y) && !Explored(b, n.x, n.y)) edge = true;
      if (!edge) continue;
      // Along the way he was told, and not far off its line.
      int ax = x - b.anchor.x, ay = y - b.anchor.y;
      int progress = ax * b.hintDx + ay * b.hintDy;
      int aside = std::abs(ay * b.hintDx - ax * b.hintDy);
      int score = dist[y][x] - 4 * progress + 3 * aside;
      if (score < bestScore) {
        bestScore = score;
        best = TilePos{x, y};
      }
    }
  return best;
}

void NewcomerMenu(Bot& b) {
  // Just loaded: the story stands where it stood at the save's round.
  if (b.justLoaded) {
    b.justLoaded = false;
    const Hint* h = nullptr;
    for (const auto& [round, index] : b.hintsHeard)
      if (round < G(b).round || !h) h = &kHints[index];
    if (h) {
      b.lastStory = h->phrase;
      b.wantedMark = h->mark;
      b.hintDx = h->dx;
      b.hintDy = h->dy;
      b.anchor = HeroTile(b);
    }
  }
  // A shop it stands on: buy, put on, rest when hurt, and save after resting.
  if (const ShopDef* shop = ShopAt(b, HeroTile(b))) {
    if (ShopAndDress(b, *shop)) return;
    if (H(b).hp < MaxHp(b) || b.restock) {
      if (ChooseCommand(b, Command::Rest)) {
        b.savedHere = false;
        b.restock = false;
      }
      return;
    }
    if (!b.savedHere) {
      if (ChooseCommand(b, Command::Save)) {
        b.savedHere = true;
        b.visitedShops.insert({H(b).x, H(b).y});
      }
      return;
    }
  } else {
    b.stepStarted = false;
    b.savedHere = false;  // the next shop is saved at
  }
  // Standing on the place the story sends him to: ask there first.
  if (TerrainAtHero(b) == b.wantedMark && !b.investigated.count({H(b).x, H(b).y})) {
    if (ChooseCommand(b, Command::Investigate)) b.investigated.insert({H(b).x, H(b).y});
    return;
  }
  if (LookAfterHealth(b, true)) return;
  // Train after a defeat or a flight until a level more: fight what it sees, else walk the
  // rounds of the points about the nearest shop.
  if (H(b).level < b.desiredLevel) {
    if (auto target = TrainingTarget(b, true)) {
      // Only a walk that gets nearer counts: an enemy whose sides other enemies keep him from
      // would have him step to and fro for ever.
      std::vector<TilePos> sides = Beside(*target);
      auto dist = DistanceTo(b, sides, true);
      auto step = BestStep(b, sides, true);
      if (step && dist[step->y][step->x] < dist[H(b).y][H(b).x] && WalkToward(b, sides, true)) {
        b.idleLegs = 0;
        return;
      }
    }
    if (auto shop = NearestShop(b, true)) {
      // Nothing about for a while: a rest at the shop brings the enemies back.
      if (b.idleLegs >= 6) b.restock = true;
      if (b.restock) {
        b.idleLegs = 0;
        if (WalkToward(b, {*shop}, true)) return;
      }
      // The walk: known ground 5 to 12 steps from the shop, taken round about it.
      auto fromShop = DistanceTo(b, {*shop}, true);
      std::vector<TilePos> ring;
      for (int y = 0; y < MapRows(W(b).tileMap); ++y)
        for (int x = 0; x < MapWidth(W(b).tileMap); ++x) {
          int d = Manhattan(TilePos{x, y}, *shop);
          if (d >= 5 && d <= 12 && fromShop[y][x] != INT_MAX) ring.push_back(TilePos{x, y});
        }
      for (int tries = 0; tries < 4 && !ring.empty(); ++tries) {
        TilePos p = ring[(static_cast<size_t>(b.patrol) * 7919u) % ring.size()];
        ++b.patrol;
        if (Manhattan(p, HeroTile(b)) <= 2) continue;
        ++b.idleLegs;
        if (WalkToward(b, {p}, true)) return;
      }
    }
  }
  const TileMap& map = W(b).tileMap;
  // A shop seen in a new town: look at its wares, and save there.
  for (const ShopDef& shop : W(b).shops) {
    if (!Explored(b, shop.x, shop.y) || b.visitedShops.count({shop.x, shop.y})) continue;
    auto dist = DistanceTo(b, {TilePos{shop.x, shop.y}}, true);
    if (dist[H(b).y][H(b).x] <= 4 * Stat(b, Move) && WalkToward(b, {TilePos{shop.x, shop.y}}, true))
      return;
  }
  // Signposts it has seen nearby and not read while looking for this place.
  auto near = DistanceTo(b, {HeroTile(b)}, true);
  for (int y = 0; y < MapRows(map); ++y)
    for (int x = 0; x < MapWidth(map); ++x) {
      if (map[y][x].terrain != MarkSignpost || !Explored(b, x, y) || b.signsVisited.count({x, y}) ||
          near[y][x] > 3 * Stat(b, Move))
        continue;
      if (HeroAt(b, TilePos{x, y})) {
        if (ChooseCommand(b, Command::Investigate)) b.signsVisited.insert({x, y});
        return;
      }
      if (WalkToward(b, {TilePos{x, y}}, true)) return;
    }
  // The marked tile the last hint names, when it has been seen.
  std::vector<TilePos> marks;
  for (int y = 0; y < MapRows(map); ++y)
    for (int x = 0; x < MapWidth(map); ++x)
      if (map[y][x].terrain == b.wantedMark && Explored(b, x, y) && !b.investigated.count({x, y}))
        marks.push_back(TilePos{x, y});
  for (TilePos m : marks) {
    if (HeroAt(b, m)) {
      if (ChooseCommand(b, Command::Investigate)) b.investigated.insert({m.x, m.y});
      return;
    }
  }
  if (!marks.empty() && WalkToward(b, marks, true)) return;
  if (auto edge = Frontier(b)) {
    if (WalkToward(b, {*edge}, true)) return;
  }
  if (marks.empty() && !b.investigated.empty()) {
    b.investigated.clear();  // asked everywhere already: ask again
    return Wait(b);
  }
  // Hemmed in: any step at all lets the round pass.
  std::vector<TilePos> anywhere;
  for (TilePos t : Beside(HeroTile(b)))
    for (TilePos u : Beside(t)) anywhere.push_back(u);
  if (WalkToward(b, anywhere, true)) return;
  b.failed = true;
  b.failure = "the newcomer has nowhere left to look";
}

// ---- the reckless player ------------------------------------------------------------------

// Walks east along the village road to the wolves and takes on whatever is strongest nearby,
// never drinking or resting, until he falls.
void RecklessMenu(Bot& b) {
  std::optional<TilePos> best;
  double bestScore = -1;
  for (const Enemy& e : G(b).enemies) {
    if (e.kind < 0 || e.kind >= static_cast<int32_t>(W(b).enemies.size())) continue;
    auto dist = DistanceTo(b, Beside(TilePos{e.x, e.y}), false);
    int d = dist[H(b).y][H(b).x];
    if (d == INT_MAX || d > 40) continue;
    double score = W(b).enemies[e.kind].level / ((d + 4.0) * (d + 4.0));
    if (score > bestScore) {
      bestScore = score;
      best = TilePos{e.x, e.y};
    }
  }
  if (!b.stepStarted) best = TilePos{27, 41};  // the wolf east of the village first
  if (best && Manhattan(*best, HeroTile(b)) <= 1) {
    b.stepStarted = true;
    std::vector<TilePos> sides;
    for (TilePos t : Beside(*best))
      if (!(t == HeroTile(b))) sides.push_back(t);
    if (WalkToward(b, sides, false)) return;
  }
  if (best && WalkToward(b, Beside(*best), false)) return;
  b.failed = true;
  b.failure = "the reckless player found nobody to fight";
}

// ---- screens ------------------------------------------------------------------------------

void StatusScreenKeys(Bot& b) {
  const EquipmentScreenMemory& m = b.program->fieldScreens.equipment;
  std::array<int32_t, kEquipmentSlots> want = BestLoadout(b);
  const Hero& h = H(b);
  if (m.choosingItem) {
    std::vector<int32_t> candidates;
    for (size_t id = 0; id < W(b).items.size(); ++id)
      if (W(b).items[id].kind == m.slotCursor && Carried(h, static_cast<int32_t>(id)) > 0)
        candidates.push_back(static_cast<int32_t>(id));
    auto it = std::find(candidates.begin(), candidates.end(), want[m.slotCursor]);
    if (it == candidates.end()) return Press(b, {kKeyCancel});
    int index = static_cast<int>(it - candidates.begin());
    if (StepList(b, m.firstRow + m.cursorRow, index)) {
      Decision(b);
      Press(b, {kKeyDecide});
    }
    return;
  }
  for (int slot = 0; slot < kEquipmentSlots; ++slot) {
    if (want[slot] == h.equipment[slot]) continue;
    if (!StepList(b, m.slotCursor, slot)) return;
    Decision(b);
    return Press(b, {kKeyDecide});  // off with the old, or open the list for the new
  }
  Press(b, {kKeyCancel});
}

void ShopKeys(Bot& b) {
  if (b.options.log && b.program->fieldScreens.shop.cursorRow == 0 && !b.shopping.empty() &&
      std::getenv("VELK_BOT_WALKS"))
    std::printf("round %d: shopping at %d,%d with %d: %zu items, first %d\n", G(b).round, H(b).x,
                H(b).y, H(b).money, b.shopping.size(), b.shopping.front());
  const ShopScreenMemory& m = b.program->fieldScreens.shop;
  const ShopDef* shop = ShopAt(b, HeroTile(b));
  if (!shop || b.shopping.empty()) return Press(b, {kKeyCancel});
  int32_t want = b.shopping.front();
  auto it = std::find(shop->items.begin(), shop->items.end(), want);
  if (it == shop->items.end() || W(b).items[want].price > H(b).money) {
    b.shopping.erase(b.shopping.begin());
    return Wait(b);
  }
  if (StepList(b, m.firstRow + m.cursorRow, static_cast<int>(it - shop->items.begin()))) {
    Decision(b);
    Press(b, {kKeyDecide});
    b.shopping.erase(b.shopping.begin());
  }
}

// The item screen: select `herb` and use it; Cancel once it is used (or missing).
void ItemKeys(Bot& b, bool inBattle) {
  const ItemScreenMemory& m = b.program->fieldScreens.items;
  std::vector<int32_t> list;
  for (size_t id = 0; id < H(b).inventory.size(); ++id)
    if (H(b).inventory[id] != 0) list.push_back(static_cast<int32_t>(id));
  bool used = !inBattle && b.program->field.itemUsed;
  auto it = std::find(list.begin(), list.end(), b.herbToUse);
  if (used || b.herbToUse < 0 || it == list.end()) {
    b.herbToUse = -1;
    return Press(b, {kKeyCancel});
  }
  if (StepList(b, m.firstRow + m.cursorRow, static_cast<int>(it - list.begin()))) {
    Decision(b);
    Press(b, {kKeyDecide});
    b.herbToUse = -1;  // used: in the field the next look closes the screen
  }
}

void BattleKeys(Bot& b) {
  const BattleState& s = b.program->fieldScreens.battle;
  size_t current = static_cast<size_t>(b.program->field.currentEnemy);
  if (current >= G(b).enemies.size()) return Wait(b);  // the field carries on without a fight
  const Enemy& enemy = G(b).enemies[current];
  if (enemy.kind < 0 || static_cast<size_t>(enemy.kind) >= W(b).enemies.size()) return Wait(b);
  const EnemyDef& def = W(b).enemies[enemy.kind];
  // Messages: the newcomer reads them; the optimal player skips the blows with Cancel but
  // lets the enemy's name be read, so that the fight shows in the trace.
  if (!s.started) return Wait(b);  // the battle begins with the next frame
  if (s.phase == BattlePhase::Intro) return Press(b, {kKeyDecide});
  if (s.phase == BattlePhase::Attack || s.phase == BattlePhase::Flee ||
      (s.phase == BattlePhase::ItemUse && s.messagePending)) {
    return Press(b, {b.options.mode == Mode::Optimal ? kKeyCancel : kKeyDecide});
  }
  if (s.phase == BattlePhase::ItemUse) {
    if (b.herbToUse < 0) b.herbToUse = HerbFor(b, MaxHp(b) - H(b).hp);
    return ItemKeys(b, true);
  }
  // The command strip.
  FightOutlook o = Outlook(b, def, s.enemyHp);
  int32_t hp = H(b).hp;
  int want = 0;
  if (b.options.mode == Mode::Defeat) {
    if (s.commandCursor != 0) return Press(b, {kKeyUp});
    Decision(b);
    return Press(b, {kKeyDecide});
  }
  bool enemyStrikesNext = !(o.heroFirst && o.strikesToWin <= 1);
  bool lowHp = enemyStrikesNext && hp <= o.enemyMaxHit + 1;
  if (lowHp && HerbFor(b, MaxHp(b) - hp) >= 0 && MaxHp(b) > hp) {
    want = 1;
    b.herbToUse = HerbFor(b, MaxHp(b) - hp);
  } else if (def.escapable && (b.options.mode == Mode::Newcomer ? o.expectedLoss * 4 >= hp * 3
                                                                : o.expectedLoss >= hp)) {
    want = 2;
  }
  if (s.commandCursor != want) {
    return Press(b, {s.commandCursor < want ? kKeyDown : kKeyUp});
  }
  if (want == 2 && b.options.mode == Mode::Newcomer)
    b.desiredLevel = std::max(b.desiredLevel, H(b).level + 1);  // too strong: train first
  Decision(b);
  Press(b, {kKeyDecide});
}

void FieldKeys(Bot& b) {
  const FieldContext& f = b.program->field;
  switch (f.state) {
    case Menu:
      if (b.options.mode == Mode::Optimal) {
        OptimalMenu(b);
      } else if (b.options.mode == Mode::Newcomer) {
        NewcomerMenu(b);
      } else {
        RecklessMenu(b);
      }
      if (b.queue.empty() && !b.failed) Wait(b);
      return;
    case SelectDestination: {
      TilePos c = G(b).cursor, t = b.destination;
      if (c == t) {
        Decision(b);
        return Press(b, {kKeyDecide});
      }
      std::vector<int> keys;
      if (t.y < c.y) keys.push_back(kKeyUp);
      if (t.y > c.y) keys.push_back(kKeyDown);
      if (t.x < c.x) keys.push_back(kKeyLeft);
      if (t.x > c.x) keys.push_back(kKeyRight);
      return Press(b, keys);
    }
    case Status: return StatusScreenKeys(b);
    case Shop: return ShopKeys(b);
    case Items: return ItemKeys(b, false);
    case Fighting: return BattleKeys(b);
    case Prologue:
    case Investigate:
    case DefeatEvent:
    case NoShop:
    case Rest: return Press(b, {kKeyDecide});
    case MapView: return Press(b, {kKeyCancel});
    default: return Wait(b);  // walking, enemy phase, saving, the title question
  }
}

void Think(Bot& b) {
  const Program& p = *b.program;
  switch (p.scene) {
    case Title: {
      if (b.options.mode == Mode::Defeat && b.defeats > 0) return Wait(b);
      bool saveExists = access("gamedata/savedata.wgd", R_OK) == 0;
      int want = b.wantLoad && saveExists ? 0 : (saveExists ? 1 : 0);
      if (StepList(b, p.title.cursor, want)) {
        Decision(b);
        Press(b, {kKeyDecide});
        b.wantLoad = false;
      }
      return;
    }
    case Field: return FieldKeys(b);
    case GameOver:
      if (b.options.mode == Mode::Defeat) return Press(b, {kKeyDecide});
      if (b.options.mode == Mode::Optimal) {
        b.failed = true;
        b.failure = "the hero was defeated";
        return;
      }
      b.wantLoad = true;
      b.investigated.clear();  // the save may lie before what was asked since
      b.justLoaded = true;
      return Press(b, {kKeyDecide});
    default: return Wait(b);
  }
}

// ---- hooks ----------------------------------------------------------------------------------

void FlushRun(Bot& b) {
  if (b.runFrames == 0) return;
  std::string line = std::to_string(b.runFrames);
  for (int key : b.runKeys) line += " " + KeyWord(key);
  b.script.push_back(line);
  b.runFrames = 0;
}

bool BeforeFrame(void* user) {
  Bot& b = *static_cast<Bot*>(user);
  if (b.failed || b.frames >= b.options.maxFrames) return false;
  if (b.program && b.program->scene == Ending && ++b.endingFrames > 150) return false;
  // The title after the game-over screen, once drawn, ends this run.
  if (b.options.mode == Mode::Defeat && b.defeats > 0 && b.program->scene == Title &&
      ++b.endingFrames > 2)
    return false;
  if (b.queue.empty()) {
    if (b.program) {
      Think(b);
      if (b.failed) return false;
    }
    if (b.queue.empty()) Wait(b);
  }
  std::vector<int> held = b.queue.front();
  b.queue.pop_front();
  OffscreenSetKeys(held);
  OffscreenSetRasterise(false);  // nothing is photographed: only the drawing calls are needed
  if (b.runFrames > 0 && b.runKeys != held) FlushRun(b);
  b.runKeys = held;
  ++b.runFrames;
  return true;
}

void AfterFrame(void* user, const Program& program) {
  Bot& b = *static_cast<Bot*>(user);
  b.program = &program;
  b.lastRound = program.game.round;
  b.lastLevel = program.game.hero.level;
  ++b.frames;
  bool fighting = program.scene == Field && program.field.state == Fighting;
  if (fighting && !b.inFight) {
    ++b.fights;
    size_t current = static_cast<size_t>(program.field.currentEnemy);
    if (b.options.log && current < program.game.enemies.size()) {
      const Enemy& e = program.game.enemies[current];
      std::printf("round %d: fight %d with kind %d at %d,%d; hero level %d hp %d at %d,%d\n",
                  program.game.round, b.fights, e.kind, e.x, e.y, program.game.hero.level + 1,
                  program.game.hero.hp, program.game.hero.x, program.game.hero.y);
      if (e.kind == 12 || e.kind == 11) {
        std::printf("  carrying:");
        for (size_t id = 0; id < program.game.hero.inventory.size(); ++id)
          if (program.game.hero.inventory[id])
            std::printf(" %zu*%d", id, program.game.hero.inventory[id]);
        std::printf("; wearing:");
        for (int32_t id : program.game.hero.equipment) std::printf(" %d", id);
        std::printf("; money %d\n", program.game.hero.money);
      }
    }
  }
  b.inFight = fighting;
  if (program.scene == GameOver && b.lastScene != GameOver) {
    ++b.defeats;
    if (b.firstDefeatLevel == 0) b.firstDefeatLevel = program.game.hero.level + 1;
    b.desiredLevel = std::max(b.desiredLevel, program.game.hero.level + 1);
    if (b.options.log) std::printf("round %d: defeated\n", program.game.round);
  }
  b.lastScene = program.scene;
  if (b.options.mode == Mode::Newcomer) ReadScreen(b);
  if (b.options.log && program.scene == Field && program.game.round % 50 == 0 &&
      program.field.state == Menu && b.loggedRound != program.game.round) {
    b.loggedRound = program.game.round;
    std::printf("round %d: at %d,%d level %d hp %d, wants level %d, mark %d\n", program.game.round,
                program.game.hero.x, program.game.hero.y, program.game.hero.level + 1,
                program.game.hero.hp, b.desiredLevel + 1, b.wantedMark);
  }
  OffscreenClearBoxes();
}

[[noreturn]] void Usage(const std::string& problem) {
  std::fprintf(stderr, "velk_playbot: %s\n", problem.c_str());
  std::exit(2);
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (i + 1 >= argc) Usage("missing value after " + arg);
    std::string value = argv[++i];
    if (arg == "--source") {
      o.source = value;
    } else if (arg == "--mode") {
      if (value == "optimal") {
        o.mode = Mode::Optimal;
      } else if (value == "newcomer") {
        o.mode = Mode::Newcomer;
      } else if (value == "defeat") {
        o.mode = Mode::Defeat;
      } else {
        Usage("--mode is optimal, newcomer or defeat");
      }
    } else if (arg == "--script-out") {
      o.scriptOut = value;
    } else if (arg == "--think-frames") {
      o.thinkFrames = std::atoi(value.c_str());
    } else if (arg == "--budget-minutes") {
      o.budgetMinutes = std::atof(value.c_str());
    } else if (arg == "--seed") {
      o.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
    } else if (arg == "--no-defeat-below") {
      o.safeBelowLevel = std::atoi(value.c_str());
    } else if (arg == "--max-frames") {
      o.maxFrames = std::atol(value.c_str());
    } else {
      Usage("unknown argument " + arg);
    }
  }
  if (o.source.empty()) Usage("--source DIR is required");
  o.log = std::getenv("VELK_BOT_LOG") != nullptr;
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  Bot b;
  b.options = ParseOptions(argc, argv);
  if (b.options.mode == Mode::Optimal) b.plan = OptimalPlan();
  fs::path source = fs::absolute(b.options.source);
  std::string scriptOut =
      b.options.scriptOut.empty() ? std::string() : fs::absolute(b.options.scriptOut).string();
  std::string pattern = (fs::temp_directory_path() / "velk-playbot-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) Usage("cannot make a temporary folder");
  fs::path folder = pattern;
  fs::copy(source / "game/gamedata", folder / "gamedata", fs::copy_options::recursive);
  fs::copy(source / "game/img", folder / "img", fs::copy_options::recursive);
  fs::remove(folder / "gamedata/savedata.wgd");
  fs::path started = fs::current_path();
  fs::current_path(folder);

  OffscreenReset();
  OffscreenSeed(b.options.seed);
  OffscreenSetFrameMs(16);
  FrameHooks hooks;
  hooks.beforeFrame = BeforeFrame;
  hooks.afterFrame = AfterFrame;
  hooks.user = &b;
  int status = RunGame(&hooks);
  b.program = nullptr;  // the game's records are gone with RunGame
  FlushRun(b);
  int round = b.lastRound;
  int level = b.lastLevel + 1;
  bool ended = b.endingFrames > 0;
  fs::current_path(started);
  std::error_code ignored;
  fs::remove_all(folder, ignored);

  long humanFrames = b.frames + b.decisions * b.options.thinkFrames;
  const char* modeName = b.options.mode == Mode::Optimal    ? "optimal"
                         : b.options.mode == Mode::Newcomer ? "newcomer"
                                                            : "defeat";
  std::printf(
      "%s: %s, %d rounds, %d fights, level %d, %ld frames (%.1f min at 60 fps), "
      "%ld decisions, %.1f min with %d frames to think per decision%s\n",
      modeName,
      !ended                           ? "did not reach the ending"
      : b.options.mode == Mode::Defeat ? "fell and came back to the title"
                                       : "reached the ending",
      round, b.fights, level, b.frames, b.frames / 3600.0, b.decisions, humanFrames / 3600.0,
      b.options.thinkFrames,
      b.defeats ? (", " + std::to_string(b.defeats) + " defeats").c_str() : "");
  std::fflush(stdout);
  if (!scriptOut.empty()) {
    FILE* out = std::fopen(scriptOut.c_str(), "w");
    if (!out) Usage("cannot write " + scriptOut);
    if (b.options.mode == Mode::Defeat) {
      std::fprintf(out,
                   "# world: game\n"
                   "# A new game lost early (seed 1), written by velk_playbot --mode defeat\n"
                   "# (tests/bots/playbot.cpp; `cmake --build build --target defeat-update`): the\n"
                   "# hero walks east along the road to the wolf and takes on the strongest enemy\n"
                   "# near him, never drinking nor resting, until he falls; then the defeat\n"
                   "# event, the game-over screen and, after Decide, the title again.\n");
    } else {
      std::fprintf(
          out,
          "# world: game\n"
          "# The whole play-through of the bundled world, seed 1, written by velk_playbot\n"
          "# --mode optimal (tests/bots/playbot.cpp; `cmake --build build --target\n"
          "# playthrough-update` writes it again after a change to the world): the story\n"
          "# in the order of docs/world-walkthrough.md, with a rest, a save and a load\n"
          "# through the title on the village shop's tile, and the ending.\n");
    }
    for (const std::string& line : b.script) std::fprintf(out, "%s\n", line.c_str());
    std::fclose(out);
  }
  if (status != 0) {
    std::fprintf(stderr, "velk_playbot: start-up failed\n");
    return 1;
  }
  if (!ended) {
    std::fprintf(stderr, "velk_playbot: %s\n",
                 b.failure.empty() ? "ran out of frames" : b.failure.c_str());
    return 1;
  }
  if (b.firstDefeatLevel > 0 && b.firstDefeatLevel < b.options.safeBelowLevel) {
    std::fprintf(stderr, "velk_playbot: defeated at level %d, below level %d\n",
                 b.firstDefeatLevel, b.options.safeBelowLevel);
    return 1;
  }
  if (b.options.budgetMinutes > 0 && humanFrames / 3600.0 > b.options.budgetMinutes) {
    std::fprintf(stderr, "velk_playbot: %.1f minutes, over the budget of %.0f\n",
                 humanFrames / 3600.0, b.options.budgetMinutes);
    return 1;
  }
  return 0;
}

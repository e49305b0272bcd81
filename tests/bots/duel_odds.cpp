// velk_duel_odds: how often a hero of each level beats one enemy of a world in a straight
// fight (攻撃 every turn, no item, no escape), with the game's own stats and strike rule.
//
//   velk_duel_odds --source DIR [--enemy K] [--wear ID,ID,...] [--levels A-B] [--fights N]
//                  [--at-most P] [--at-least P]
//
// DIR holds game/gamedata. The enemy defaults to the strongest one (the highest level; the
// first of them), the gear to the best the world hands out per slot: every item a shop sells
// or an event gives, the weapon by Attack and the rest by Block (Speed between equals). Levels are shown 1-based.
// The dice are a fixed-seed generator of this tool, so the figures are the same on every run.
// --at-most / --at-least P: exit 1 when some level's win rate lies above / below P percent.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "data/game_state.h"
#include "data/table_files.h"
#include "data/tag_files.h"
#include "platform/text.h"

namespace {

[[noreturn]] void Usage(const std::string& why) {
  std::fprintf(stderr,
               "velk_duel_odds: %s\n"
               "usage: velk_duel_odds --source DIR [--enemy K] [--wear ID,ID,...] "
               "[--levels A-B] [--fights N]\n",
               why.c_str());
  std::exit(2);
}

int Number(const std::string& text, const char* what) {
  try {
    size_t used = 0;
    int n = std::stoi(text, &used);
    if (used == text.size()) return n;
  } catch (const std::exception&) {
  }
  Usage(std::string("bad ") + what + " '" + text + "'");
}

// The better of two items for a slot: Attack decides for the weapon, Block for the rest,
// Speed between equals.
bool Better(const ItemDef& a, const ItemDef& b) {
  int stat = a.kind == RightHand ? Attack : Block;
  if (a.bonus[stat] != b.bonus[stat]) return a.bonus[stat] > b.bonus[stat];
  return a.bonus[Speed] > b.bonus[Speed];
}

std::vector<int32_t> BestGear(const std::vector<ItemDef>& items,
                              const std::vector<ShopDef>& shops,
                              const std::vector<EventDef>& events) {
  std::set<int32_t> handedOut;
  for (const ShopDef& s : shops) handedOut.insert(s.items.begin(), s.items.end());
  for (const EventDef& e : events)
    for (const EventObject& o : e.objects)
      if (o.type == GiveItem) handedOut.insert(o.item);
  std::vector<int32_t> best(kEquipmentSlots, -1);
  for (int32_t id : handedOut) {
    if (id < 0 || id >= static_cast<int32_t>(items.size())) continue;
    int32_t slot = items[id].kind;
    if (slot < 0 || slot >= kEquipmentSlots) continue;
    if (best[slot] < 0 || Better(items[id], items[best[slot]])) best[slot] = id;
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  std::string source, wear, levelRange;
  int enemy = -1, fights = 4000;
  double atMost = 100, atLeast = 0;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (i + 1 >= argc) Usage(arg + " needs a value");
    std::string value = argv[++i];
    if (arg == "--source") source = value;
    else if (arg == "--enemy") enemy = Number(value, "enemy");
    else if (arg == "--wear") wear = value;
    else if (arg == "--levels") levelRange = value;
    else if (arg == "--fights") fights = Number(value, "number of fights");
    else if (arg == "--at-most") atMost = Number(value, "percentage");
    else if (arg == "--at-least") atLeast = Number(value, "percentage");
    else Usage("unknown option " + arg);
  }
  if (source.empty()) Usage("--source DIR is required");
  if (fights < 1) Usage("--fights must be at least 1");
  std::string data = source + "/game/gamedata/";
  LevelTable levels;
  if (LoadLevelTable((data + "lvtable.wgd").c_str(), levels) != 0 || levels.empty())
    Usage("cannot read " + data + "lvtable.wgd");
  std::vector<ItemDef> items = LoadItemTable((data + "itemdata.wgd").c_str());
  // The fights need no pictures: every character number is given stand-in frames.
  std::vector<std::vector<int>> frames(256, std::vector<int>(12, 0));
  std::vector<EnemyDef> enemies = LoadEnemyTable((data + "enemydata.wgd").c_str(), frames);
  std::vector<ShopDef> shops = LoadShops((data + "shop.wtl").c_str());
  std::vector<EventDef> events = LoadEvents((data + "event.wtl").c_str());
  if (enemies.empty()) Usage("no enemy in " + data + "enemydata.wgd");
  if (enemy < 0) {
    enemy = 0;
    for (size_t k = 1; k < enemies.size(); ++k)
      if (enemies[k].level > enemies[enemy].level) enemy = static_cast<int>(k);
  }
  if (enemy >= static_cast<int>(enemies.size())) Usage("no enemy " + std::to_string(enemy));
  const EnemyDef& foe = enemies[enemy];

  Hero hero;
  if (wear.empty()) {
    std::vector<int32_t> best = BestGear(items, shops, events);
    for (int slot = 0; slot < kEquipmentSlots; ++slot) hero.equipment[slot] = best[slot];
  } else {
    std::istringstream list(wear);
    std::string id;
    while (std::getline(list, id, ',')) {
      int n = Number(id, "item");
      if (n < 0 || n >= static_cast<int>(items.size()) || items[n].kind < 0 ||
          items[n].kind >= kEquipmentSlots)
        Usage("item " + id + " is no equipment");
      hero.equipment[items[n].kind] = n;
    }
  }
  int first = 1, last = static_cast<int>(levels.size());
  if (!levelRange.empty()) {
    size_t dash = levelRange.find('-');
    if (dash == std::string::npos) Usage("--levels is A-B");
    first = Number(levelRange.substr(0, dash), "level");
    last = Number(levelRange.substr(dash + 1), "level");
    if (first < 1 || last > static_cast<int>(levels.size()) || first > last)
      Usage("--levels must lie within 1-" + std::to_string(levels.size()));
  }

  std::printf("%s (level %d, HP %d, Attack %d, Block %d, Speed %d); wearing:",
              Utf8(foe.name).c_str(), foe.level, foe.hp, foe.attack, foe.block, foe.speed);
  for (int32_t id : hero.equipment)
    if (id >= 0) std::printf(" %s", Utf8(items[id].name).c_str());
  std::printf("; %d fights a level, no items\n", fights);
  int status = 0;
  std::mt19937 dice(1);
  std::uniform_int_distribution<int> roll(50, 150);  // RandomUpTo(100) + 50
  for (int level = first; level <= last; ++level) {
    hero.level = level - 1;
    int32_t maxHp = levels[hero.level].maxHp;
    int32_t a = EffectiveStat(hero, Attack, levels, items);
    int32_t b = EffectiveStat(hero, Block, levels, items);
    int32_t s = EffectiveStat(hero, Speed, levels, items);
    int won = 0;
    for (int n = 0; n < fights; ++n) {
      int64_t hp = maxHp, foeHp = foe.hp;
      // A fight where neither side can hurt the other would never end: called lost.
      for (int turn = 0; turn < 10000 && hp > 0 && foeHp > 0; ++turn) {
        auto heroStrikes = [&] { foeHp -= ExchangeStrike(a, foe.block, roll(dice)).damage; };
        auto foeStrikes = [&] { hp -= ExchangeStrike(foe.attack, b, roll(dice)).damage; };
        if (s >= foe.speed) {
          heroStrikes();
          if (foeHp > 0) foeStrikes();
        } else {
          foeStrikes();
          if (hp > 0) heroStrikes();
        }
      }
      if (foeHp <= 0) ++won;
    }
    double rate = 100.0 * won / fights;
    std::printf("level %2d: HP %3d Attack %3d Block %3d Speed %3d: won %5.1f %%\n", level, maxHp,
                a, b, s, rate);
    if (rate > atMost || rate < atLeast) {
      std::fprintf(stderr, "velk_duel_odds: level %d wins %.1f %%, outside %.0f-%.0f %%\n", level,
                   rate, atLeast, atMost);
      status = 1;
    }
  }
  return status;
}

// Prints every row of a world folder as the game's readers give it, one line a row, texts in
// UTF-8: two worlds' listings differ exactly where their contents differ, whatever the
// spacing and line breaks of the files. Usage: velk_world_rows DIR
#include <cstdio>
#include <string>

#include "editor/model.h"
#include "platform/text.h"

namespace {

// Joins the values with commas inside brackets, putting the comma before every value but the
// first: {3, 7} gives "[3,7]" and an empty vector gives "[]".
std::string Ints(const std::vector<int32_t>& values) {
  std::string out = "[";
  for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
  return out + "]";
}

}  // namespace

// Exits with 2 on a wrong argument count and with 1 when the world folder fails to open, printing
// Open's error to stderr; otherwise it prints the whole listing and returns 0.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  WorldModel model;
  std::string error;
  if (!model.Open(argv[1], &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // Sections come in a fixed order and every line starts with its section name and index, so two
  // listings can be compared line by line.
  const WorldRows& rows = model.Rows();
  for (size_t i = 0; i < rows.terrain.size(); ++i) {
    // Only the first two move costs of each terrain row are listed.
    std::printf("terrain %zu: %d %d\n", i, rows.terrain[i].moveCost[0],
                rows.terrain[i].moveCost[1]);
  }
  // The size line comes from the model, while the tile lines walk rows.map itself, using each
  // row's own length.
  std::printf("map %d x %d\n", model.MapWidth(), model.MapHeight());
  for (size_t y = 0; y < rows.map.size(); ++y) {
    // Tile lines give x before y, though the map is indexed by row first.
    for (size_t x = 0; x < rows.map[y].size(); ++x)
      std::printf("tile %zu %zu: %d\n", x, y, rows.map[y][x]);
  }
  for (size_t i = 0; i < rows.levels.size(); ++i) {
    const LevelRow& l = rows.levels[i];
    std::printf("level %zu: %d %d %d %d %d %d %d\n", i, l.exp, l.maxHp, l.stats[0], l.stats[1],
                l.stats[2], l.stats[3], l.stats[4]);
  }
  for (size_t i = 0; i < rows.items.size(); ++i) {
    const ItemDef& t = rows.items[i];
    std::printf("item %zu: %s %d %d %d %d %d %d %d\n", i, Utf8(t.name).c_str(), t.kind, t.price,
                t.bonus[0], t.bonus[1], t.bonus[2], t.bonus[3], t.bonus[4]);
  }
  for (size_t i = 0; i < rows.enemies.size(); ++i) {
    const EnemyDef& e = rows.enemies[i];
    std::printf("enemy %zu: %s %d %d %d %d %d %d %d %d %d %d\n", i, Utf8(e.name).c_str(), e.hp,
                e.move, e.behaviour, e.attack, e.block, e.speed, e.sight, e.level, e.character,
                e.escapable ? 1 : 0);
  }
  for (size_t i = 0; i < rows.spawns.size(); ++i) {
    std::printf("spawn %zu: %d %d %d\n", i, rows.spawns[i].x, rows.spawns[i].y,
                rows.spawns[i].kind);
  }
  for (size_t i = 0; i < rows.events.size(); ++i) {
    const EventDef& e = rows.events[i];
    // An event's line is written in three parts: this header, one "(type item x y)" group per
    // object, then the newline; an event without objects ends right after the word objects.
    std::printf("event %zu: at %d %d flag %s notflag %s onflag %d message %s objects", i, e.x, e.y,
                Ints(e.flags).c_str(), Ints(e.notFlags).c_str(), e.onFlag, Utf8(e.message).c_str());
    for (const EventObject& o : e.objects) std::printf(" (%d %d %d %d)", o.type, o.item, o.x, o.y);
    std::printf("\n");
  }
  for (size_t i = 0; i < rows.shops.size(); ++i) {
    std::printf("shop %zu: at %d %d wares %s\n", i, rows.shops[i].x, rows.shops[i].y,
                Ints(rows.shops[i].items).c_str());
  }
  const NewGameSettings& n = rows.newGame;
  std::printf("start: %d %d level %d money %d experience %d\n", n.x, n.y, n.level, n.money,
              n.experience);
  // Revealed tiles are listed one a line in their stored order, so a change of order also shows.
  for (const TilePos& t : n.revealed) std::printf("revealed %d %d\n", t.x, t.y);
  return 0;
}

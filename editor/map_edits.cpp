// Map edits that carry the events, shops and spawns standing on the tiles.
#include "editor/map_edits.h"

#include <algorithm>
#include <map>
#include <set>

#include "data/numbers.h"
#include "editor/editor_text.h"
#include "platform/format.h"

namespace {

// Checks the row's own length, so a ragged map (rows of different lengths) is judged tile by tile.
bool OnRowsMap(const WorldRows& rows, int32_t x, int32_t y) {
  return y >= 0 && static_cast<size_t>(y) < rows.map.size() && x >= 0 &&
         static_cast<size_t>(x) < rows.map[y].size();
}

// True when every tile of the block lies on the map.
bool RectOnMap(const WorldRows& rows, const MapRect& r) {
  // Only each row's first and last column are tested: the tiles between them lie on the same row,
  // so they fit too. Example: a block at x=2, 3 wide, on a row of 4 tiles fails at x=4.
  if (r.width <= 0 || r.height <= 0) return false;
  for (int32_t y = r.y; y < r.y + r.height; ++y) {
    if (!OnRowsMap(rows, r.x, y) || !OnRowsMap(rows, r.x + r.width - 1, y)) return false;
  }
  return true;
}

std::string At(int32_t x, int32_t y) { return Format("(%d,%d)", x, y); }

// What stands on tile (x, y), for a refusal ("event 4", "shop 0", "spawn 2"); "" when nothing.
// Rows for which `skip` says true (the ones being moved) do not count.
template <typename Skip>
std::string Occupant(const WorldRows& rows, int32_t x, int32_t y, Skip skip) {
  // Events are searched first, then shops, then spawns, and the first match is named: a tile
  // holding both an event and a shop reads as the event.
  for (size_t i = 0; i < rows.events.size(); ++i) {
    if (rows.events[i].x == x && rows.events[i].y == y && !skip(PlaceKind::Event, i)) {
      return Format(_("event %zu"), i);
    }
  }
  for (size_t i = 0; i < rows.shops.size(); ++i) {
    if (rows.shops[i].x == x && rows.shops[i].y == y && !skip(PlaceKind::Shop, i)) {
      return Format(_("shop %zu"), i);
    }
  }
  for (size_t i = 0; i < rows.spawns.size(); ++i) {
    if (rows.spawns[i].x == x && rows.spawns[i].y == y && !skip(PlaceKind::Spawn, i)) {
      return Format(_("spawn %zu"), i);
    }
  }
  return "";
}

std::string OffMap(const MapRect& r) {
  return Format(_("a block of %d x %d tiles at %s does not fit on the map"), r.width, r.height,
                At(r.x, r.y).c_str());
}

// Where the clip's things land when its corner goes to `at`, each checked against what
// stands there already (except rows `skip` names). "" when all land on free tiles.
template <typename Skip>
std::string Collision(const WorldRows& rows, const MapClip& clip, TilePos at, Skip skip) {
  // Example: a clip copied from (3,4) and pasted at (10,4) gives dx=7, dy=0, so a clip event at
  // (5,6) is checked at (12,6).
  int32_t dx = at.x - clip.source.x, dy = at.y - clip.source.y;
  // `refusal` names the moved thing and takes the tile and what stands there.
  auto check = [&](const char* refusal, int32_t x, int32_t y) -> std::string {
    // Each thing is tested only against the rows as they stand, never against the clip's other
    // things.
    std::string there = Occupant(rows, x + dx, y + dy, skip);
    if (there.empty()) return "";
    // Every refusal format takes the tile first and its occupant second.
    return Format(refusal, At(x + dx, y + dy).c_str(), there.c_str());
  };
  // The first thing that would collide ends the search, events before shops before spawns.
  for (const EventDef& e : clip.events) {
    std::string why = check(_("the event would land on %s where %s stands"), e.x, e.y);
    if (!why.empty()) return why;
  }
  for (const ShopDef& s : clip.shops) {
    std::string why = check(_("the shop would land on %s where %s stands"), s.x, s.y);
    if (!why.empty()) return why;
  }
  for (const EnemySpawn& s : clip.spawns) {
    std::string why = check(_("the spawn would land on %s where %s stands"), s.x, s.y);
    if (!why.empty()) return why;
  }
  return "";
}

// Shifts an event's tile and the enemies it places inside `source` by (dx, dy).
void ShiftEvent(EventDef& e, const MapRect& source, int32_t dx, int32_t dy) {
  e.x += dx;
  e.y += dy;
  for (EventObject& o : e.objects) {
    // The object is tested against `source` by its own old position, so it does not matter that
    // e.x and e.y were shifted just above.
    if (o.type == PlaceEnemy && InRect(source, o.x, o.y)) {
      o.x += dx;
      o.y += dy;
    }
  }
}

// Neither painter checks bounds: each caller has already passed the rectangle through RectOnMap.
void PaintBlock(WorldRows& rows, const MapRect& r, int32_t terrain) {
  for (int32_t y = r.y; y < r.y + r.height; ++y) {
    for (int32_t x = r.x; x < r.x + r.width; ++x) rows.map[y][x] = terrain;
  }
}

void PaintClip(WorldRows& rows, const MapClip& clip, TilePos at) {
  for (int32_t y = 0; y < clip.height; ++y) {
    for (int32_t x = 0; x < clip.width; ++x) rows.map[at.y + y][at.x + x] = clip.tiles[y][x];
  }
}

}  // namespace

// Example: a=(5,2), b=(3,4) gives x=3, y=2, width=3, height=3.
MapRect RectBetween(TilePos a, TilePos b) {
  MapRect r;
  r.x = std::min(a.x, b.x);
  r.y = std::min(a.y, b.y);
  r.width = std::max(a.x, b.x) - r.x + 1;
  r.height = std::max(a.y, b.y) - r.y + 1;
  return r;
}

bool InRect(const MapRect& r, int32_t x, int32_t y) {
  // Comparing differences keeps the test in range even when r.x + r.width would overflow.
  return x >= r.x && y >= r.y && x - r.x < r.width && y - r.y < r.height;
}

MapClip CopyMapRegion(const WorldRows& rows, const MapRect& rect) {
  MapClip clip;
  // A block that is not wholly on the map yields a clip whose width and height are 0, so Empty()
  // is true and PasteMapClip refuses it.
  if (!RectOnMap(rows, rect)) return clip;
  clip.source = rect;
  clip.width = rect.width;
  clip.height = rect.height;
  for (int32_t y = rect.y; y < rect.y + rect.height; ++y) {
    const std::vector<int32_t>& row = rows.map[y];
    clip.tiles.emplace_back(row.begin() + rect.x, row.begin() + rect.x + rect.width);
  }
  // Events 0 and 1 are copied like any other event; a paste appends them as new rows.
  for (const EventDef& e : rows.events) {
    if (InRect(rect, e.x, e.y)) clip.events.push_back(e);
  }
  for (const ShopDef& s : rows.shops) {
    if (InRect(rect, s.x, s.y)) clip.shops.push_back(s);
  }
  for (const EnemySpawn& s : rows.spawns) {
    if (InRect(rect, s.x, s.y)) clip.spawns.push_back(s);
  }
  return clip;
}

std::string CutMapRegion(WorldRows& rows, const MapRect& rect, int32_t fillTerrain) {
  if (!RectOnMap(rows, rect)) return OffMap(rect);
  // All refusals come before any change, so a refused cut leaves the rows as they were.
  for (size_t i = 0; i < rows.events.size() && i < 2; ++i) {
    if (InRect(rect, rows.events[i].x, rows.events[i].y)) {
      return Format(i == 0 ? _("event %zu (the prologue) stands in the block and cannot be deleted")
                           : _("event %zu (the defeat) stands in the block and cannot be deleted"),
                    i);
    }
  }
  // The generic lambda serves all three vectors; remove_if keeps the order of the rows that stay.
  auto inside = [&](const auto& thing) { return InRect(rect, thing.x, thing.y); };
  rows.events.erase(std::remove_if(rows.events.begin(), rows.events.end(), inside),
                    rows.events.end());
  rows.shops.erase(std::remove_if(rows.shops.begin(), rows.shops.end(), inside), rows.shops.end());
  rows.spawns.erase(std::remove_if(rows.spawns.begin(), rows.spawns.end(), inside),
                    rows.spawns.end());
  // The tiles are painted after the rows are erased, and only once nothing can refuse.
  PaintBlock(rows, rect, fillTerrain);
  return "";
}

std::string PasteMapClip(WorldRows& rows, const MapClip& clip, TilePos at) {
  if (clip.Empty()) return _("nothing has been copied");
  MapRect target{at.x, at.y, clip.width, clip.height};
  if (!RectOnMap(rows, target)) return OffMap(target);
  // A paste moves nothing, so every row that stands counts as an obstacle.
  std::string why = Collision(rows, clip, at, [](PlaceKind, size_t) { return false; });
  if (!why.empty()) return why;
  int32_t dx = at.x - clip.source.x, dy = at.y - clip.source.y;
  // Both checks above come before the first write, so a refused paste changes nothing.
  PaintClip(rows, clip, at);
  // The loop works on copies, so the clip stays unshifted and can be pasted again. The new rows
  // follow every existing one.
  for (EventDef e : clip.events) {
    ShiftEvent(e, clip.source, dx, dy);
    rows.events.push_back(std::move(e));
  }
  for (ShopDef s : clip.shops) {
    s.x += dx;
    s.y += dy;
    rows.shops.push_back(std::move(s));
  }
  for (EnemySpawn s : clip.spawns) {
    s.x += dx;
    s.y += dy;
    rows.spawns.push_back(s);
  }
  return "";
}

std::string MoveMapRegion(WorldRows& rows, const MapRect& rect, TilePos to, int32_t fillTerrain) {
  if (!RectOnMap(rows, rect)) return OffMap(rect);
  MapRect target{to.x, to.y, rect.width, rect.height};
  if (!RectOnMap(rows, target)) return OffMap(target);
  int32_t dx = to.x - rect.x, dy = to.y - rect.y;
  // No offset means no change, so the model's Apply records no undo step.
  if (dx == 0 && dy == 0) return "";
  // The copy is taken before any painting, because the source and target may overlap.
  MapClip clip = CopyMapRegion(rows, rect);
  // What stands in the block moves with it, so it is no obstacle.
  auto moving = [&](PlaceKind kind, size_t i) {
    switch (kind) {
      case PlaceKind::Event: return InRect(rect, rows.events[i].x, rows.events[i].y);
      case PlaceKind::Shop: return InRect(rect, rows.shops[i].x, rows.shops[i].y);
      case PlaceKind::Spawn: return InRect(rect, rows.spawns[i].x, rows.spawns[i].y);
    }
    return false;
  };
  std::string why = Collision(rows, clip, to, moving);
  if (!why.empty()) return why;
  // Filling first and then painting the clip lets the clip win where source and target overlap.
  // Example: moving a 4-wide block at x=0 to x=2 fills x=0..3, then writes the clip over x=2..5.
  PaintBlock(rows, rect, fillTerrain);
  PaintClip(rows, clip, to);
  // Each row is visited once and tested by its old position, so a row shifted into `rect` is not
  // shifted again. Row order is kept.
  for (EventDef& e : rows.events) {
    if (InRect(rect, e.x, e.y)) ShiftEvent(e, rect, dx, dy);
  }
  for (ShopDef& s : rows.shops) {
    if (InRect(rect, s.x, s.y)) {
      s.x += dx;
      s.y += dy;
    }
  }
  for (EnemySpawn& s : rows.spawns) {
    if (InRect(rect, s.x, s.y)) {
      s.x += dx;
      s.y += dy;
    }
  }
  // The hero's start moves along but is never tested as an obstacle.
  if (InRect(rect, rows.newGame.x, rows.newGame.y)) {
    rows.newGame.x += dx;
    rows.newGame.y += dy;
  }
  return "";
}

std::string PlaceOnTile(WorldRows& rows, PlaceKind kind, TilePos tile, int32_t enemy,
                        int32_t markTerrain) {
  if (!OnRowsMap(rows, tile.x, tile.y)) {
    return Format(_("the tile %s is off the map"), At(tile.x, tile.y).c_str());
  }
  // A negative markTerrain means the tile is not painted, so its row is only checked when it is 0
  // or more.
  if (markTerrain >= 0 && !NamesRow(markTerrain, rows.terrain.size())) {
    return Format(_("terrain %d is no row of the terrain table"), markTerrain);
  }
  switch (kind) {
    case PlaceKind::Spawn: {
      if (!NamesRow(enemy, rows.enemies.size())) {
        return Format(_("enemy %d is no row of the enemy table"), enemy);
      }
      for (size_t i = 0; i < rows.spawns.size(); ++i) {
        if (rows.spawns[i].x == tile.x && rows.spawns[i].y == tile.y) {
          return Format(_("spawn %zu already stands on %s"), i, At(tile.x, tile.y).c_str());
        }
      }
      EnemySpawn spawn;
      spawn.x = tile.x;
      spawn.y = tile.y;
      spawn.kind = enemy;
      rows.spawns.push_back(spawn);
      break;
    }
    // No duplicate test for events: several may stand on one tile.
    case PlaceKind::Event: {
      EventDef event;
      event.x = tile.x;
      event.y = tile.y;
      rows.events.push_back(std::move(event));
      break;
    }
    case PlaceKind::Shop: {
      for (size_t i = 0; i < rows.shops.size(); ++i) {
        if (rows.shops[i].x == tile.x && rows.shops[i].y == tile.y) {
          return Format(_("shop %zu already stands on %s"), i, At(tile.x, tile.y).c_str());
        }
      }
      ShopDef shop;
      shop.x = tile.x;
      shop.y = tile.y;
      rows.shops.push_back(std::move(shop));
      break;
    }
  }
  // The tile is painted only after the place succeeded, so a refusal leaves the map unchanged.
  if (markTerrain >= 0) rows.map[tile.y][tile.x] = markTerrain;
  return "";
}

int32_t UsualMarkTerrain(const WorldRows& rows, PlaceKind kind) {
  // Places, not events: a chest that answers before and after its time is still one chest.
  std::map<int32_t, int32_t> count;
  std::set<std::pair<int32_t, int32_t>> seen;
  auto add = [&](int32_t x, int32_t y) {
    // `seen` counts each tile once however many rows stand on it. Positions off the map, such as
    // -1, are skipped.
    if (OnRowsMap(rows, x, y) && seen.insert({x, y}).second) ++count[rows.map[y][x]];
  };
  // Any kind other than Shop counts the event tiles, a spawn included.
  if (kind == PlaceKind::Shop) {
    for (const ShopDef& s : rows.shops) add(s.x, s.y);
  } else {
    for (const EventDef& e : rows.events) add(e.x, e.y);
  }
  int32_t best = -1, most = 0;
  // std::map runs in ascending terrain order and only a strictly larger count replaces `best`, so
  // a tie keeps the lower row. Example: counts {3:2, 5:2} give 3.
  for (const auto& [terrain, n] : count) {
    if (n > most) {
      best = terrain;
      most = n;
    }
  }
  return best;
}

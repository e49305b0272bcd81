/*
 * Draws the world map's editing view with Dear ImGui and turns the author's clicks and drags into
 * WorldModel edits. DrawMapCanvas works out the view's size, scroll and hovered tile, then hands
 * the mouse to HandleMouse, whose tool actions and drags live in MapViewMemory between frames, and
 * then draws the visible tiles, previews, grid and overlays. Every model setter returns a reason
 * string; a non-empty one is kept in the view and shown by the palette until dismissed. The
 * palette, minimap, start settings and resize dialog read and write the same MapViewMemory. The
 * minimap's SDL texture belongs to that memory until FreeMapView destroys it.
 */
#include "editor/ui/map_view.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/numbers.h"
#include "data/world_rules.h"
#include "editor/editor_text.h"
#include "editor/model.h"
#include "editor/ui/world_sprites.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

// The first redraw after the texture is made is immediate; later model changes wait until 250 ms
// have passed since the last redraw.
constexpr uint32_t kMinimapRedrawMs = 250;  // at most four minimap redraws a second
constexpr float kMinimapPixels = 220.0f;    // the minimap's longer side on screen
constexpr ImU32 kGridColour = IM_COL32(0, 0, 0, 90);
constexpr ImU32 kHeroColour = IM_COL32(255, 220, 40, 255);
constexpr ImU32 kSpawnColour = IM_COL32(240, 70, 70, 255);
constexpr ImU32 kEventColour = IM_COL32(80, 160, 255, 255);
constexpr ImU32 kShopColour = IM_COL32(60, 220, 110, 255);
constexpr ImU32 kRevealColour = IM_COL32(255, 255, 255, 70);
// Magenta marks a terrain with no chip, both on the canvas and in the minimap, where the IM_COL32
// value goes straight into the ABGR8888 texture.
constexpr ImU32 kMissingChipColour = IM_COL32(255, 0, 255, 255);
constexpr ImU32 kSelectionColour = IM_COL32(255, 255, 255, 255);

ImTextureID Texture(SDL_Texture* texture) { return static_cast<ImTextureID>(texture); }

// The pixel the map's tile (x, y) starts at on screen.
ImVec2 TileCorner(const MapViewMemory& view, ImVec2 origin, int32_t x, int32_t y) {
  float tile = kChipPixels * view.zoom;
  return ImVec2(std::floor(origin.x - view.scrollX + x * tile),
                std::floor(origin.y - view.scrollY + y * tile));
}

// Uses the chip sheet's UV rectangle when ChipUv finds the terrain, and otherwise fills the tile
// with the missing-chip colour.
void DrawChip(ImDrawList* list, const WorldSprites& sprites, int32_t terrain, ImVec2 a, ImVec2 b) {
  UvRect uv;
  if (ChipUv(sprites, terrain, uv)) {
    list->AddImage(Texture(sprites.chips), a, b, ImVec2(uv.u0, uv.v0), ImVec2(uv.u1, uv.v1));
  } else {
    list->AddRectFilled(a, b, kMissingChipColour);
  }
}

// A character's standing frame over a tile, as the field places it (24 px frame centred).
void DrawCharacter(ImDrawList* list, const WorldSprites& sprites, int32_t character, ImVec2 corner,
                   float zoom, ImU32 fallback) {
  UvRect uv;
  float tile = kChipPixels * zoom;
  if (CharacterUv(sprites, character, kStandingFrame, uv)) {
    // The frame is shifted 4 px (scaled by zoom) right of the tile's corner and top-aligned.
    // Without a sprite, a circle a third of the tile wide stands in, in the caller's colour.
    ImVec2 a(corner.x + 4 * zoom, corner.y);
    ImVec2 b(a.x + kFramePixelsWide * zoom, a.y + kFramePixelsHigh * zoom);
    list->AddImage(Texture(sprites.characters), a, b, ImVec2(uv.u0, uv.v0), ImVec2(uv.u1, uv.v1));
  } else {
    list->AddCircleFilled(ImVec2(corner.x + tile / 2, corner.y + tile / 2), tile / 3, fallback);
  }
}

// A marker with a letter for things without a sprite (events, shops).
void DrawMarker(ImDrawList* list, ImVec2 corner, float zoom, ImU32 colour, const char* letter) {
  float tile = kChipPixels * zoom;
  float inset = std::max(1.0f, tile / 6);
  ImVec2 a(corner.x + inset, corner.y + inset), b(corner.x + tile - inset, corner.y + tile - inset);
  // Keeps the colour's RGB and replaces its alpha byte (the top byte in IM_COL32) with 0xA0,
  // giving a translucent fill under a solid outline.
  list->AddRectFilled(a, b, (colour & 0x00FFFFFF) | 0xA0000000);
  list->AddRect(a, b, colour, 0, 0, std::max(1.0f, zoom));
  // The letter is drawn only when a tile is at least 16 px, so it does not spill over small tiles.
  if (tile >= 16) {
    ImVec2 size = ImGui::CalcTextSize(letter);
    list->AddText(ImVec2(corner.x + (tile - size.x) / 2, corner.y + (tile - size.y) / 2),
                  IM_COL32_WHITE, letter);
  }
}

bool SameTile(int32_t x, int32_t y, TilePos tile) { return x == tile.x && y == tile.y; }

std::string CostText(int32_t cost) {
  // Any cost at or above kClosedCost shows as "closed", not as a number.
  return cost >= kClosedCost ? std::string(_("closed")) : std::to_string(cost);
}

// The first line of a message, in UTF-8, cut to a length a tooltip can show.
std::string MessageHead(const std::string& sjis) {
  // Keeps only the first line and cuts the text at 60 bytes, stepping back over UTF-8 continuation
  // bytes (10xxxxxx) so no character is split. For example, if byte 60 is the second byte of a
  // three-byte kanji, the cut moves back to that kanji's lead byte.
  std::string text = Utf8(sjis);
  size_t cut = text.find('\n');
  if (cut != std::string::npos) text = text.substr(0, cut) + " …";
  if (text.size() > 60) {
    size_t end = 60;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text = text.substr(0, end) + " …";
  }
  return text;
}

// Lists everything on the hovered tile: its terrain and costs, the hero's start, and any spawns,
// events, shops and revealed mark there.
void Tooltip(const WorldModel& model, const MapViewMemory& view) {
  const WorldRows& rows = model.Rows();
  TilePos t = view.hover;
  int32_t terrain = model.TerrainAt(t.x, t.y);
  ImGui::BeginTooltip();
  ImGui::Text(_("tile %d, %d"), t.x, t.y);
  // TerrainAt can give an id with no row, so the id is range-checked before the terrain rows are
  // indexed.
  if (terrain >= 0 && terrain < static_cast<int32_t>(rows.terrain.size())) {
    const TerrainDef& def = rows.terrain[static_cast<size_t>(terrain)];
    ImGui::Text(_("terrain %d %s   hero %s   chasers %s"), terrain,
                model.TerrainName(terrain).c_str(), CostText(def.moveCost[0]).c_str(),
                CostText(def.moveCost[1]).c_str());
  } else {
    ImGui::Text(_("terrain %d (no such row)"), terrain);
  }
  if (SameTile(rows.newGame.x, rows.newGame.y, t))
    ImGui::TextColored(ImVec4(1, 0.86f, 0.16f, 1), "%s", _("hero's start"));
  for (size_t i = 0; i < rows.spawns.size(); ++i) {
    const EnemySpawn& spawn = rows.spawns[i];
    if (!SameTile(spawn.x, spawn.y, t)) continue;
    // A spawn whose enemy kind has no row shows "?" for its name.
    std::string name = spawn.kind >= 0 && spawn.kind < static_cast<int32_t>(rows.enemies.size())
                           ? Utf8(rows.enemies[static_cast<size_t>(spawn.kind)].name)
                           : std::string("?");
    ImGui::Text(_("spawn %zu: enemy %d %s"), i, spawn.kind, name.c_str());
  }
  for (size_t i = 0; i < rows.events.size(); ++i) {
    const EventDef& event = rows.events[i];
    if (!SameTile(event.x, event.y, t)) continue;
    ImGui::Text(_("event %zu: %s"), i, MessageHead(event.message).c_str());
  }
  for (size_t i = 0; i < rows.shops.size(); ++i) {
    if (SameTile(rows.shops[i].x, rows.shops[i].y, t)) {
      ImGui::Text(_("shop %zu: %zu wares"), i, rows.shops[i].items.size());
    }
  }
  for (const TilePos& r : rows.newGame.revealed) {
    if (r == t) {
      ImGui::TextDisabled("%s", _("revealed at the start"));
      break;
    }
  }
  ImGui::EndTooltip();
}

void Refused(MapViewMemory& view, const std::string& reason) {
  // An empty reason means the edit was accepted; it leaves any earlier refusal showing rather than
  // clearing it.
  if (!reason.empty()) view.refusal = reason;
}

// What the Move tool picks up on a tile: the hero's start first, then the topmost event,
// shop and spawn (the overlay drawn last is the one the author sees).
bool PickUp(const WorldRows& rows, TilePos t, MapDrag& kind, int32_t& row) {
  // Checks in this order: the hero's start, then spawns, then shops, then events. Each list is
  // searched from its last row back, so the highest-numbered row on the tile wins.
  if (SameTile(rows.newGame.x, rows.newGame.y, t)) {
    kind = MapDrag::HeroStart;
    row = -1;
    return true;
  }
  for (size_t i = rows.spawns.size(); i-- > 0;) {
    if (SameTile(rows.spawns[i].x, rows.spawns[i].y, t)) {
      kind = MapDrag::Spawn;
      row = static_cast<int32_t>(i);
      return true;
    }
  }
  for (size_t i = rows.shops.size(); i-- > 0;) {
    if (SameTile(rows.shops[i].x, rows.shops[i].y, t)) {
      kind = MapDrag::Shop;
      row = static_cast<int32_t>(i);
      return true;
    }
  }
  for (size_t i = rows.events.size(); i-- > 0;) {
    if (SameTile(rows.events[i].x, rows.events[i].y, t)) {
      kind = MapDrag::Event;
      row = static_cast<int32_t>(i);
      return true;
    }
  }
  return false;
}

void Drop(WorldModel& model, MapViewMemory& view, TilePos to) {
  const WorldRows& rows = model.Rows();
  // The hero's dragRow of -1 turns into a huge size_t, but the hero case never reads `row`. The
  // other cases ignore a row that is no longer within its list.
  size_t row = static_cast<size_t>(view.dragRow);
  // Dropping on the tile the drag started from calls no setter at all.
  if (view.dragFrom == to) return;
  switch (view.drag) {
    case MapDrag::HeroStart: {
      // Copies the whole row and changes only its position, so every other field goes back to the
      // model as it was.
      NewGameSettings settings = rows.newGame;
      settings.x = to.x;
      settings.y = to.y;
      Refused(view, model.SetNewGame(settings));
      break;
    }
    case MapDrag::Spawn:
      if (row < rows.spawns.size()) {
        EnemySpawn spawn = rows.spawns[row];
        spawn.x = to.x;
        spawn.y = to.y;
        Refused(view, model.SetSpawn(view.dragRow, spawn));
      }
      break;
    case MapDrag::Event:
      if (row < rows.events.size()) {
        EventDef event = rows.events[row];
        event.x = to.x;
        event.y = to.y;
        Refused(view, model.SetEvent(view.dragRow, event));
      }
      break;
    case MapDrag::Shop:
      if (row < rows.shops.size()) {
        ShopDef shop = rows.shops[row];
        shop.x = to.x;
        shop.y = to.y;
        Refused(view, model.SetShop(view.dragRow, shop));
      }
      break;
    default: break;
  }
}

bool InRevealed(const std::vector<TilePos>& tiles, TilePos t) {
  return std::find(tiles.begin(), tiles.end(), t) != tiles.end();
}

// Runs once a frame, after DrawMapCanvas has set the hovered tile. A pan takes the mouse for
// itself. After that come right-click picking, then paste, then a new left press, and last the
// drag that is still in progress.
void HandleMouse(WorldModel& model, MapViewMemory& view, bool hovered) {
  ImGuiIO& io = ImGui::GetIO();
  TilePos t = view.hover;
  bool onMap = view.hovering;
  const WorldRows& rows = model.Rows();

  // A middle press anywhere on the canvas, even beside the map, starts a pan. The pan moves the
  // scroll by the mouse's movement each frame until the button is released, and returns early so
  // no tool acts meanwhile.
  if (hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Middle)) view.drag = MapDrag::Pan;
  if (view.drag == MapDrag::Pan) {
    view.scrollX -= io.MouseDelta.x;
    view.scrollY -= io.MouseDelta.y;
    if (!ImGui::IsMouseDown(ImGuiMouseButton_Middle)) view.drag = MapDrag::None;
    return;
  }
  // Right-click picks the tile's terrain whatever the tool is. While pasting, the same click also
  // cancels the paste below.
  if (hovered && onMap && ImGui::IsMouseClicked(ImGuiMouseButton_Right)) {
    view.terrain = model.TerrainAt(t.x, t.y);
  }

  if (view.pasting && hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Right)) {
    view.pasting = false;
    return;
  }
  // A paste that is accepted selects the pasted block, so it can be moved or copied straight away.
  if (view.pasting && hovered && onMap && view.drag == MapDrag::None &&
      ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
    std::string why = model.PasteClip(view.clip, t);
    Refused(view, why);
    if (why.empty()) {
      view.pasting = false;
      view.selected = true;
      view.selection = MapRect{t.x, t.y, view.clip.width, view.clip.height};
    }
    return;
  }
  if (hovered && onMap && view.drag == MapDrag::None &&
      ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
    // The press tile anchors rectangles, selections and moves. Place, Fill and Pick act at once
    // and start no drag.
    view.dragFrom = t;
    switch (view.tool) {
      case MapTool::Select:
        // A press inside the current selection drags the block; a press anywhere else starts a new
        // selection.
        view.drag = view.selected && InRect(view.selection, t.x, t.y) ? MapDrag::MoveBlock
                                                                      : MapDrag::Select;
        break;
      case MapTool::Place:
        Refused(view, model.PlaceOnTile(
                          view.placeKind, t, view.placeEnemy,
                          view.placeKind == PlaceKind::Spawn ? -1 : PlaceMarkTerrain(model, view)));
        break;
      case MapTool::Brush:
        // BeginStroke here and EndStroke on release bracket every tile the stroke paints.
        model.BeginStroke();
        model.StrokePaint(t.x, t.y, view.terrain);
        view.lastStrokeTile = t;
        view.drag = MapDrag::Stroke;
        break;
      case MapTool::Rectangle: view.drag = MapDrag::Rectangle; break;
      case MapTool::Fill: Refused(view, model.FloodFill(t.x, t.y, view.terrain)); break;
      case MapTool::Eyedropper: view.terrain = model.TerrainAt(t.x, t.y); break;
      case MapTool::Move:
        // PickUp writes the drag kind and row straight into the view; when nothing is on the tile,
        // the drag is reset to None.
        if (!PickUp(rows, t, view.drag, view.dragRow)) view.drag = MapDrag::None;
        break;
      case MapTool::Reveal:
        // The first tile decides the whole stroke: pressing on an unrevealed tile makes the stroke
        // reveal, and pressing on a revealed one makes it unreveal.
        view.revealSets = !InRevealed(rows.newGame.revealed, t);
        view.revealStroke.assign(1, t);
        view.drag = MapDrag::Reveal;
        break;
    }
    return;
  }

  // From the frame after the press, each drag follows the mouse and finishes in the first frame
  // the left button is up.
  bool held = ImGui::IsMouseDown(ImGuiMouseButton_Left);
  switch (view.drag) {
    case MapDrag::Stroke:
      // Paints every tile on the line from the last painted tile, so a fast mouse leaves no gaps.
      // For example, (0,0) to (3,1) paints (0,0), (1,0), (2,1) and (3,1).
      if (onMap && !(t == view.lastStrokeTile)) {
        for (const TilePos& p : TileLine(view.lastStrokeTile, t)) {
          model.StrokePaint(p.x, p.y, view.terrain);
        }
        view.lastStrokeTile = t;
      }
      if (!held) {
        model.EndStroke();
        view.drag = MapDrag::None;
      }
      break;
    // On release, both corners are included and the rectangle goes to the model as one PaintTiles
    // call. For example, from (4,1) to (2,3) paints x 2..4 and y 1..3, nine tiles.
    case MapDrag::Rectangle:
      if (!held) {
        std::vector<TilePaint> tiles;
        int32_t x0 = std::min(view.dragFrom.x, t.x), x1 = std::max(view.dragFrom.x, t.x);
        int32_t y0 = std::min(view.dragFrom.y, t.y), y1 = std::max(view.dragFrom.y, t.y);
        for (int32_t y = y0; y <= y1; ++y) {
          for (int32_t x = x0; x <= x1; ++x) tiles.push_back(TilePaint{x, y, view.terrain});
        }
        Refused(view, model.PaintTiles(tiles));
        view.drag = MapDrag::None;
      }
      break;
    case MapDrag::Reveal:
      // The stroke collects each tile once. The start settings change only on release, and only
      // when the result differs from the current list.
      if (onMap && !InRevealed(view.revealStroke, t)) view.revealStroke.push_back(t);
      if (!held) {
        NewGameSettings settings = rows.newGame;
        settings.revealed =
            ApplyRevealStroke(rows.newGame.revealed, view.revealStroke, view.revealSets);
        if (!(settings == rows.newGame)) Refused(view, model.SetNewGame(settings));
        view.revealStroke.clear();
        view.drag = MapDrag::None;
      }
      break;
    case MapDrag::Select:
      if (!held) {
        view.selection = RectBetween(view.dragFrom, t);
        view.selected = true;
        view.drag = MapDrag::None;
      }
      break;
    case MapDrag::MoveBlock:
      if (!held) {
        // The block moves by the offset from the press to the release tile. For example, a
        // selection at (10,5), pressed at (12,6) and released at (15,4), goes to (13,3). The
        // selection follows only if MoveRegion accepts the move.
        TilePos to{view.selection.x + t.x - view.dragFrom.x,
                   view.selection.y + t.y - view.dragFrom.y};
        std::string why = model.MoveRegion(view.selection, to, view.terrain);
        Refused(view, why);
        if (why.empty()) {
          view.selection.x = to.x;
          view.selection.y = to.y;
        }
        view.drag = MapDrag::None;
      }
      break;
    case MapDrag::HeroStart:
    case MapDrag::Spawn:
    case MapDrag::Event:
    case MapDrag::Shop:
      if (!held) {
        // `onMap` is true only while the pointer is over the map, so releasing outside the canvas
        // cancels the move without an edit.
        if (onMap) Drop(model, view, t);
        view.drag = MapDrag::None;
        view.dragRow = -1;
      }
      break;
    default: break;
  }
}

void ClampScroll(MapViewMemory& view, int32_t width, int32_t height) {
  // Scroll runs from 0 to the map's pixel size less the view's size. For example, 50 tiles of 20
  // px with a 600 px view gives 0..400, and a map smaller than the view stays at 0.
  float tile = kChipPixels * view.zoom;
  float maxX = std::max(0.0f, width * tile - view.viewWidth);
  float maxY = std::max(0.0f, height * tile - view.viewHeight);
  view.scrollX = std::clamp(view.scrollX, 0.0f, maxX);
  view.scrollY = std::clamp(view.scrollY, 0.0f, maxY);
}

void StepZoom(MapViewMemory& view, int steps) {
  int now = 0;
  // A zoom that matches no step within 0.01 counts as step 0. The step found is then moved and
  // clamped to the list's ends.
  for (int i = 0; i < static_cast<int>(std::size(kZoomSteps)); ++i) {
    if (std::fabs(kZoomSteps[i] - view.zoom) < 0.01f) now = i;
  }
  int next = std::clamp(now + steps, 0, static_cast<int>(std::size(kZoomSteps)) - 1);
  SetMapZoom(view, kZoomSteps[next]);
}

void DrawOverlays(const WorldModel& model, const WorldSprites& sprites, const MapViewMemory& view,
                  ImDrawList* list, ImVec2 origin, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  const WorldRows& rows = model.Rows();
  // The range is half-open, as VisibleRange gives it: x1 and y1 are one past the last visible
  // tile.
  auto visible = [&](int32_t x, int32_t y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
  bool dragging = view.drag == MapDrag::HeroStart || view.drag == MapDrag::Spawn ||
                  view.drag == MapDrag::Event || view.drag == MapDrag::Shop;
  // The thing being moved is drawn at the mouse, not where it stood.
  auto moved = [&](MapDrag kind, int32_t row) {
    // Hides the dragged thing at its old tile; a translucent square at the hovered tile shows
    // where it would land.
    return dragging && view.drag == kind && view.dragRow == row;
  };
  float tile = kChipPixels * view.zoom;
  char label[32];
  // Drawing order is events, shops, spawns, then the hero's start, so on a shared tile the later
  // ones cover the earlier.
  for (size_t i = 0; i < rows.events.size(); ++i) {
    const EventDef& e = rows.events[i];
    if (!visible(e.x, e.y) || moved(MapDrag::Event, static_cast<int32_t>(i))) continue;
    std::snprintf(label, sizeof label, "E%zu", i);
    DrawMarker(list, TileCorner(view, origin, e.x, e.y), view.zoom, kEventColour, label);
  }
  for (size_t i = 0; i < rows.shops.size(); ++i) {
    const ShopDef& s = rows.shops[i];
    if (!visible(s.x, s.y) || moved(MapDrag::Shop, static_cast<int32_t>(i))) continue;
    DrawMarker(list, TileCorner(view, origin, s.x, s.y), view.zoom, kShopColour, "$");
  }
  for (size_t i = 0; i < rows.spawns.size(); ++i) {
    const EnemySpawn& s = rows.spawns[i];
    if (!visible(s.x, s.y) || moved(MapDrag::Spawn, static_cast<int32_t>(i))) continue;
    int32_t character = s.kind >= 0 && s.kind < static_cast<int32_t>(rows.enemies.size())
                            ? rows.enemies[static_cast<size_t>(s.kind)].character
                            : -1;
    ImVec2 c = TileCorner(view, origin, s.x, s.y);
    DrawCharacter(list, sprites, character, c, view.zoom, kSpawnColour);
    list->AddRect(c, ImVec2(c.x + tile, c.y + tile), kSpawnColour);
  }
  const NewGameSettings& start = rows.newGame;
  if (visible(start.x, start.y) && !moved(MapDrag::HeroStart, -1)) {
    ImVec2 c = TileCorner(view, origin, start.x, start.y);
    // The hero's start is drawn with character 0.
    DrawCharacter(list, sprites, 0, c, view.zoom, kHeroColour);
    list->AddRect(c, ImVec2(c.x + tile, c.y + tile), kHeroColour, 0, 0, 2.0f);
  }
  if (dragging && view.hovering) {
    ImVec2 c = TileCorner(view, origin, view.hover.x, view.hover.y);
    ImU32 colour = view.drag == MapDrag::HeroStart ? kHeroColour
                   : view.drag == MapDrag::Spawn   ? kSpawnColour
                   : view.drag == MapDrag::Event   ? kEventColour
                                                   : kShopColour;
    list->AddRectFilled(c, ImVec2(c.x + tile, c.y + tile), (colour & 0x00FFFFFF) | 0x80000000);
  }
}

}  // namespace

// An integer line of tiles for any direction that includes both ends; each step moves x, y or both
// by one. From (0,0) to (3,1): dx 3, dy -1, error 2, which gives (0,0), (1,0), (2,1), (3,1).
std::vector<TilePos> TileLine(TilePos from, TilePos to) {
  std::vector<TilePos> line;
  int32_t dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
  int32_t sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
  int32_t error = dx + dy;
  TilePos p = from;
  for (;;) {
    line.push_back(p);
    if (p == to) break;
    int32_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      p.x += sx;
    }
    if (twice <= dx) {
      error += dx;
      p.y += sy;
    }
  }
  return line;
}

// Gives the first tile that touches the view and one past the last, clamped to [0, mapTiles] with
// end never below first. For example, scroll 50, view 100 and 20 px tiles give floor(2.5) = 2 and
// ceil(7.5) = 8, so tiles 2..7. A tile size of zero or less, or an empty map, gives an empty
// range.
void VisibleRange(float scrollPixels, float viewPixels, float tilePixels, int32_t mapTiles,
                  int32_t& first, int32_t& end) {
  if (tilePixels <= 0 || mapTiles <= 0) {
    first = end = 0;
    return;
  }
  double lo = std::floor(scrollPixels / tilePixels);
  double hi = std::ceil((scrollPixels + viewPixels) / tilePixels);
  // Clamping in double before the cast keeps an extreme scroll from overflowing the int32
  // conversion.
  first = static_cast<int32_t>(std::clamp(lo, 0.0, static_cast<double>(mapTiles)));
  end = static_cast<int32_t>(
      std::clamp(hi, static_cast<double>(first), static_cast<double>(mapTiles)));
}

// When setting, it keeps every revealed tile and appends the stroke's new tiles in stroke order.
// When clearing, it drops each revealed tile found in the stroke. For example, revealed {A,B} with
// stroke {B,C} gives {A,B,C} when setting and {A} when clearing.
std::vector<TilePos> ApplyRevealStroke(const std::vector<TilePos>& revealed,
                                       const std::vector<TilePos>& stroke, bool sets) {
  std::vector<TilePos> out;
  for (const TilePos& t : revealed) {
    if (sets || !InRevealed(stroke, t)) out.push_back(t);
  }
  if (sets) {
    for (const TilePos& t : stroke) {
      if (!InRevealed(out, t)) out.push_back(t);
    }
  }
  return out;
}

void SetMapZoom(MapViewMemory& view, float zoom) {
  // Zoom is held within the first and last of kZoomSteps.
  zoom = std::clamp(zoom, kZoomSteps[0], kZoomSteps[std::size(kZoomSteps) - 1]);
  if (zoom == view.zoom) return;
  // Keep the map pixel under the anchor (the mouse, else the view's centre) where it is.
  float ax = view.zoomAnchorX >= 0 ? view.zoomAnchorX : view.viewWidth / 2;
  float ay = view.zoomAnchorY >= 0 ? view.zoomAnchorY : view.viewHeight / 2;
  float scale = zoom / view.zoom;
  // Example: scroll 100 with the anchor at 200 going from zoom 1 to 2 gives (100 + 200) * 2 - 200
  // = 400. Map pixel 300, now at 600, still sits 200 px into the view. The scroll is not clamped
  // here; the next DrawMapCanvas clamps it.
  view.scrollX = (view.scrollX + ax) * scale - ax;
  view.scrollY = (view.scrollY + ay) * scale - ay;
  view.zoom = zoom;
  // The anchor is used once, so a later zoom from a button falls back to the view's centre.
  view.zoomAnchorX = view.zoomAnchorY = -1;
}

void JumpMapView(MapViewMemory& view, TilePos tile) {
  // The jump waits for the next DrawMapCanvas, which knows the view's size and centres the tile in
  // it.
  view.jumpPending = true;
  view.jumpTile = tile;
}

void DrawMapCanvas(WorldModel& model, const WorldSprites& sprites, MapViewMemory& view) {
  ImVec2 origin = ImGui::GetCursorScreenPos();
  ImVec2 size = ImGui::GetContentRegionAvail();
  // At least 32 px each way, so the canvas's button and clip rectangle are never empty.
  size.x = std::max(size.x, 32.0f);
  size.y = std::max(size.y, 32.0f);
  view.viewWidth = size.x;
  view.viewHeight = size.y;
  int32_t width = model.MapWidth(), height = model.MapHeight();

  // The invisible button claims all three mouse buttons for the canvas, so a drag over it does not
  // move the window, and IsItemHovered reports the canvas.
  ImGui::InvisibleButton("map", size,
                         ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight |
                             ImGuiButtonFlags_MouseButtonMiddle);
  bool hovered = ImGui::IsItemHovered();
  ImGuiIO& io = ImGui::GetIO();
  // Ctrl+wheel zooms about the mouse, Shift+wheel scrolls sideways, and the plain wheel scrolls
  // down and up, 96 px per notch.
  if (hovered && io.MouseWheel != 0) {
    if (io.KeyCtrl) {
      view.zoomAnchorX = io.MousePos.x - origin.x;
      view.zoomAnchorY = io.MousePos.y - origin.y;
      StepZoom(view, io.MouseWheel > 0 ? 1 : -1);
    } else if (io.KeyShift) {
      view.scrollX -= io.MouseWheel * 96;
    } else {
      view.scrollY -= io.MouseWheel * 96;
    }
  }
  if (hovered) view.scrollX -= io.MouseWheelH * 96;
  if (view.jumpPending) {
    float tile = kChipPixels * view.zoom;
    // Puts the tile's middle at the view's centre. For example, tile x 10 with 20 px tiles in a
    // 600 px view gives 210 - 300 = -90, which the clamp below turns into 0.
    view.scrollX = (view.jumpTile.x + 0.5f) * tile - size.x / 2;
    view.scrollY = (view.jumpTile.y + 0.5f) * tile - size.y / 2;
    view.jumpPending = false;
  }
  // Clamped after the wheel and the jump, but before the hovered tile is worked out, so the hover
  // uses this frame's final scroll.
  ClampScroll(view, width, height);

  float tile = kChipPixels * view.zoom;
  view.hovering = false;
  if (hovered && width > 0 && height > 0) {
    float mx = io.MousePos.x - origin.x + view.scrollX,
          my = io.MousePos.y - origin.y + view.scrollY;
    int32_t tx = static_cast<int32_t>(std::floor(mx / tile)),
            ty = static_cast<int32_t>(std::floor(my / tile));
    if (tx >= 0 && ty >= 0 && tx < width && ty < height) {
      view.hovering = true;
      // pointedAt is only ever set here, never cleared.
      view.pointedAt = true;
      view.hover = TilePos{tx, ty};
    }
  } else if (view.drag != MapDrag::None && width > 0 && height > 0) {
    // A drag that leaves the view keeps following the mouse, clamped to the map's edge.
    float mx = io.MousePos.x - origin.x + view.scrollX,
          my = io.MousePos.y - origin.y + view.scrollY;
    // The clamped tile lets a drag keep following the mouse along the map's edge while `hovering`
    // stays false.
    view.hover = TilePos{std::clamp(static_cast<int32_t>(std::floor(mx / tile)), 0, width - 1),
                         std::clamp(static_cast<int32_t>(std::floor(my / tile)), 0, height - 1)};
  }
  HandleMouse(model, view, hovered);

  ImDrawList* list = ImGui::GetWindowDrawList();
  list->PushClipRect(origin, ImVec2(origin.x + size.x, origin.y + size.y), true);
  list->AddRectFilled(origin, ImVec2(origin.x + size.x, origin.y + size.y), IM_COL32(0, 0, 0, 255));
  int32_t x0, x1, y0, y1;
  VisibleRange(view.scrollX, size.x, tile, width, x0, x1);
  VisibleRange(view.scrollY, size.y, tile, height, y0, y1);
  const WorldRows& rows = model.Rows();
  for (int32_t y = y0; y < y1; ++y) {
    // A row can be shorter than the map's width; rowEnd stops at the row's own end.
    const std::vector<int32_t>& row = rows.map[static_cast<size_t>(y)];
    int32_t rowEnd = std::min(x1, static_cast<int32_t>(row.size()));
    for (int32_t x = x0; x < rowEnd; ++x) {
      ImVec2 a = TileCorner(view, origin, x, y);
      DrawChip(list, sprites, row[static_cast<size_t>(x)], a,
               TileCorner(view, origin, x + 1, y + 1));
    }
  }
  // A rectangle drag previews its result with the palette's terrain over the visible part, and
  // draws the outline around the whole rectangle.
  if (view.drag == MapDrag::Rectangle) {
    int32_t rx0 = std::min(view.dragFrom.x, view.hover.x),
            rx1 = std::max(view.dragFrom.x, view.hover.x);
    int32_t ry0 = std::min(view.dragFrom.y, view.hover.y),
            ry1 = std::max(view.dragFrom.y, view.hover.y);
    // y1 and x1 are one past the last visible tile, hence the minus one for these inclusive loops.
    for (int32_t y = std::max(ry0, y0); y <= std::min(ry1, y1 - 1); ++y) {
      for (int32_t x = std::max(rx0, x0); x <= std::min(rx1, x1 - 1); ++x) {
        DrawChip(list, sprites, view.terrain, TileCorner(view, origin, x, y),
                 TileCorner(view, origin, x + 1, y + 1));
      }
    }
    list->AddRect(TileCorner(view, origin, rx0, ry0), TileCorner(view, origin, rx1 + 1, ry1 + 1),
                  IM_COL32_WHITE, 0, 0, 2.0f);
  }
  // The selected block (where a drag would move it), and the clip following the mouse.
  if (view.selected || view.drag == MapDrag::Select) {
    // While selecting, the rectangle runs between the press and the hovered tile. While moving a
    // block, it is shifted by the hover's offset from the press.
    MapRect r =
        view.drag == MapDrag::Select ? RectBetween(view.dragFrom, view.hover) : view.selection;
    if (view.drag == MapDrag::MoveBlock) {
      r.x += view.hover.x - view.dragFrom.x;
      r.y += view.hover.y - view.dragFrom.y;
    }
    list->AddRect(TileCorner(view, origin, r.x, r.y),
                  TileCorner(view, origin, r.x + r.width, r.y + r.height), kSelectionColour, 0, 0,
                  2.0f);
  }
  if (view.pasting && view.hovering) {
    const MapClip& clip = view.clip;
    // Draws the clip's tiles, indexed [y][x], with their corner at the hovered tile, skipping any
    // that fall outside the visible range.
    for (int32_t y = 0; y < clip.height; ++y) {
      for (int32_t x = 0; x < clip.width; ++x) {
        int32_t mx = view.hover.x + x, my = view.hover.y + y;
        if (mx < x0 || mx >= x1 || my < y0 || my >= y1) continue;
        DrawChip(list, sprites, clip.tiles[y][x], TileCorner(view, origin, mx, my),
                 TileCorner(view, origin, mx + 1, my + 1));
      }
    }
    list->AddRect(TileCorner(view, origin, view.hover.x, view.hover.y),
                  TileCorner(view, origin, view.hover.x + clip.width, view.hover.y + clip.height),
                  kSelectionColour, 0, 0, 2.0f);
  }
  if (view.showRevealed || view.tool == MapTool::Reveal) {
    // During a reveal drag, this shows what the list will be on release. Binding
    // ApplyRevealStroke's temporary to a const reference keeps it alive to the end of the block.
    const std::vector<TilePos>& revealed =
        view.drag == MapDrag::Reveal
            ? ApplyRevealStroke(rows.newGame.revealed, view.revealStroke, view.revealSets)
            : rows.newGame.revealed;
    for (const TilePos& t : revealed) {
      if (t.x < x0 || t.x >= x1 || t.y < y0 || t.y >= y1) continue;
      list->AddRectFilled(TileCorner(view, origin, t.x, t.y),
                          TileCorner(view, origin, t.x + 1, t.y + 1), kRevealColour);
    }
  }
  // Grid lines are drawn only when tiles are at least 8 px. The loops run to x1 and y1 inclusive,
  // so both outer edges get lines.
  if (view.grid && tile >= 8) {
    ImVec2 end = TileCorner(view, origin, x1, y1);
    for (int32_t x = x0; x <= x1; ++x) {
      float px = TileCorner(view, origin, x, y0).x;
      list->AddLine(ImVec2(px, TileCorner(view, origin, x, y0).y), ImVec2(px, end.y), kGridColour);
    }
    for (int32_t y = y0; y <= y1; ++y) {
      float py = TileCorner(view, origin, x0, y).y;
      list->AddLine(ImVec2(TileCorner(view, origin, x0, y).x, py), ImVec2(end.x, py), kGridColour);
    }
  }
  // Overlays go over the grid; the hover outline goes over everything.
  if (view.overlays) DrawOverlays(model, sprites, view, list, origin, x0, y0, x1, y1);
  if (view.hovering) {
    ImVec2 a = TileCorner(view, origin, view.hover.x, view.hover.y);
    list->AddRect(a, ImVec2(a.x + tile, a.y + tile), IM_COL32_WHITE, 0, 0, 1.5f);
  }
  list->PopClipRect();
  // The tooltip shows only when no drag or paste is in progress, so it does not cover the preview.
  if (view.hovering && view.drag == MapDrag::None && !view.pasting) Tooltip(model, view);
}

namespace {

std::string ClipSummary(const MapClip& clip) {
  return Format(_("%d x %d tiles, %zu events, %zu shops, %zu spawns"), clip.width, clip.height,
                clip.events.size(), clip.shops.size(), clip.spawns.size());
}

void DrawBlockTools(WorldModel& model, MapViewMemory& view) {
  if (view.selected) {
    ImGui::Text(_("Block %d, %d  %d x %d"), view.selection.x, view.selection.y,
                view.selection.width, view.selection.height);
  } else {
    ImGui::TextDisabled("%s", _("Drag out a block on the map"));
  }
  // Copy and Cut need a selection, and Paste needs a non-empty clip.
  ImGui::BeginDisabled(!view.selected);
  if (ImGui::Button(_("Copy"))) CopySelection(model, view);
  ImGui::SameLine();
  if (ImGui::Button(_("Cut"))) CutSelection(model, view);
  ImGui::EndDisabled();
  ImGui::SameLine();
  ImGui::BeginDisabled(view.clip.Empty());
  if (ImGui::Button(_("Paste"))) StartPaste(view);
  ImGui::EndDisabled();
  ImGui::PushTextWrapPos(0);
  if (!view.clip.Empty()) ImGui::TextDisabled(_("Copied: %s"), ClipSummary(view.clip).c_str());
  if (view.pasting)
    ImGui::TextDisabled("%s", _("Click a tile for the block's corner; Escape drops it"));
  ImGui::PopTextWrapPos();
}

void DrawPlaceTools(WorldModel& model, const WorldSprites& sprites, MapViewMemory& view) {
  const WorldRows& rows = model.Rows();
  // The radio buttons work on an int copy of the enum, which is written back after all three are
  // drawn.
  int kind = static_cast<int>(view.placeKind);
  ImGui::RadioButton(_("Spawn"), &kind, static_cast<int>(PlaceKind::Spawn));
  ImGui::SameLine();
  ImGui::RadioButton(_("Event"), &kind, static_cast<int>(PlaceKind::Event));
  ImGui::SameLine();
  ImGui::RadioButton(_("Shop"), &kind, static_cast<int>(PlaceKind::Shop));
  view.placeKind = static_cast<PlaceKind>(kind);
  if (view.placeKind == PlaceKind::Spawn) {
    auto name = [&](int32_t i) {
      // A row that NamesRow accepts shows its number and name; any other shows "(no enemy)".
      return NamesRow(i, rows.enemies.size())
                 ? std::to_string(i) + " " + Utf8(rows.enemies[static_cast<size_t>(i)].name)
                 : std::string(_("(no enemy)"));
    };
    ImGui::SetNextItemWidth(-1);
    if (ImGui::BeginCombo("##enemy", name(view.placeEnemy).c_str())) {
      for (size_t i = 0; i < rows.enemies.size(); ++i) {
        int32_t row = static_cast<int32_t>(i);
        if (ImGui::Selectable(name(row).c_str(), view.placeEnemy == row)) view.placeEnemy = row;
      }
      ImGui::EndCombo();
    }
    return;
  }
  ImGui::Checkbox(_("Paint the marked chip"), &view.paintMark);
  if (ImGui::IsItemHovered()) {
    ImGui::SetTooltip("%s", view.placeKind == PlaceKind::Shop
                                ? _("The tile gets the chip the world shows under its shops")
                                : _("The tile gets the chip the world shows under its events"));
  }
  if (!view.paintMark) return;
  int32_t mark = PlaceMarkTerrain(model, view);
  if (mark >= 0) {
    ImVec2 corner = ImGui::GetCursorScreenPos();
    // The Dummy reserves layout space for the half-size chip that the draw list then paints in it.
    ImGui::Dummy(ImVec2(kChipPixels / 2, kChipPixels / 2));
    DrawChip(ImGui::GetWindowDrawList(), sprites, mark, corner,
             ImVec2(corner.x + kChipPixels / 2, corner.y + kChipPixels / 2));
    ImGui::SameLine();
  }
  ImGui::Text(_("terrain %d"), mark);
  ImGui::SameLine();
  // Sets an explicit mark terrain, which PlaceMarkTerrain prefers over the world's usual chip.
  if (ImGui::SmallButton(_("Palette's"))) view.markTerrain = view.terrain;
  if (ImGui::IsItemHovered())
    ImGui::SetTooltip("%s", _("Paint the terrain chosen in the palette instead"));
}

}  // namespace

// -1 means paint nothing: painting is off, or the kind is a spawn. Otherwise an explicit
// markTerrain of zero or more wins, and failing that the world's usual chip for the kind.
int32_t PlaceMarkTerrain(const WorldModel& model, const MapViewMemory& view) {
  if (!view.paintMark || view.placeKind == PlaceKind::Spawn) return -1;
  if (view.markTerrain >= 0) return view.markTerrain;
  return UsualMarkTerrain(model.Rows(), view.placeKind);
}

// Returns a status line for the caller, or "" when nothing was copied. An empty clip leaves the
// earlier clip in place.
std::string CopySelection(WorldModel& model, MapViewMemory& view) {
  if (!view.selected) return "";
  MapClip clip = model.CopyRegion(view.selection);
  if (clip.Empty()) return "";
  view.clip = std::move(clip);
  return Format(_("Copied %s"), ClipSummary(view.clip).c_str());
}

std::string CutSelection(WorldModel& model, MapViewMemory& view) {
  if (!view.selected) return "";
  MapClip clip;
  // A refusal goes to the palette's refusal line, and the clip and the returned message are left
  // empty.
  std::string why = model.CutRegion(view.selection, view.terrain, &clip);
  Refused(view, why);
  if (!why.empty()) return "";
  view.clip = std::move(clip);
  return Format(_("Cut %s"), ClipSummary(view.clip).c_str());
}

// Only arms paste mode; the paste itself happens at the next left click over the map.
std::string StartPaste(MapViewMemory& view) {
  if (view.clip.Empty()) return "";
  view.pasting = true;
  return _("Click a tile for the pasted block's top-left corner (Escape: no paste)");
}

void DrawMapPalette(WorldModel& model, const WorldSprites& sprites, MapViewMemory& view) {
  struct ToolButton {
    MapTool tool;
    const char* label;
    const char* hint;
  };
  // N_ marks the strings for translation; each one is translated with _() when it is drawn.
  static constexpr ToolButton kTools[] = {
      {MapTool::Brush, N_("Brush"), N_("B: paint while the button is held")},
      {MapTool::Rectangle, N_("Rect"), N_("R: paint the rectangle dragged out")},
      {MapTool::Fill, N_("Fill"), N_("F: paint the connected area of one terrain")},
      {MapTool::Eyedropper, N_("Pick"),
       N_("I: pick a tile's terrain (the right button always does)")},
      {MapTool::Move, N_("Move"), N_("M: drag the hero's start, a spawn, an event or a shop")},
      {MapTool::Reveal, N_("Reveal"), N_("V: mark the tiles revealed at the start")},
      {MapTool::Select, N_("Select"),
       N_("S: drag out a block; Ctrl+C copy, Ctrl+X cut, Ctrl+V paste; drag inside it to move it")},
      {MapTool::Place, N_("Place"), N_("P: put a spawn, an event or a shop on the clicked tile")},
  };
  for (size_t i = 0; i < std::size(kTools); ++i) {
    // Three tool buttons to a row.
    if (i % 3 != 0) ImGui::SameLine();
    bool chosen = view.tool == kTools[i].tool;
    // The chosen tool's button takes the active colour, pushed and popped around that one button
    // only.
    if (chosen)
      ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
    if (ImGui::Button(_(kTools[i].label), ImVec2(64, 0))) view.tool = kTools[i].tool;
    if (chosen) ImGui::PopStyleColor();
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", _(kTools[i].hint));
  }
  // The zoom as a whole percentage, rounded.
  int percent = static_cast<int>(std::lround(view.zoom * 100));
  if (ImGui::Button("-")) StepZoom(view, -1);
  ImGui::SameLine();
  ImGui::Text("%3d %%", percent);
  ImGui::SameLine();
  if (ImGui::Button("+")) StepZoom(view, 1);
  ImGui::SameLine();
  ImGui::Checkbox(_("Grid"), &view.grid);
  ImGui::SameLine();
  ImGui::Checkbox(_("Things"), &view.overlays);
  if (ImGui::Button(_("Resize map..."))) OpenResizeDialog(model, view);
  if (view.tool == MapTool::Select) DrawBlockTools(model, view);
  if (view.tool == MapTool::Place) DrawPlaceTools(model, sprites, view);
  // A refusal stays until the author presses OK.
  if (!view.refusal.empty()) {
    ImGui::PushTextWrapPos(0);
    ImGui::TextColored(ImVec4(1, 0.5f, 0.4f, 1), "%s", view.refusal.c_str());
    ImGui::PopTextWrapPos();
    if (ImGui::SmallButton(_("OK"))) view.refusal.clear();
  }
  ImGui::Separator();
  ImGui::TextDisabled("%s", _("Terrain (hero / chasers cost)"));
  const std::vector<TerrainDef>& terrain = model.Rows().terrain;
  ImGui::BeginChild("palette", ImVec2(0, 0), false);
  for (size_t i = 0; i < terrain.size(); ++i) {
    ImGui::PushID(static_cast<int>(i));
    ImVec2 corner = ImGui::GetCursorScreenPos();
    bool chosen = view.terrain == static_cast<int32_t>(i);
    // Choosing a terrain switches Move, Reveal and Pick back to Brush, since those tools paint
    // nothing.
    if (ImGui::Selectable("##row", chosen, 0, ImVec2(0, kChipPixels))) {
      view.terrain = static_cast<int32_t>(i);
      if (view.tool == MapTool::Move || view.tool == MapTool::Reveal ||
          view.tool == MapTool::Eyedropper) {
        view.tool = MapTool::Brush;
      }
    }
    // The selectable is one chip high and holds the row's place; the chip and the label are drawn
    // over it with the draw list.
    ImDrawList* list = ImGui::GetWindowDrawList();
    DrawChip(list, sprites, static_cast<int32_t>(i), corner,
             ImVec2(corner.x + kChipPixels, corner.y + kChipPixels));
    std::string text = std::to_string(i) + "   " + CostText(terrain[i].moveCost[0]) + " / " +
                       CostText(terrain[i].moveCost[1]) + "   " +
                       model.TerrainName(static_cast<int32_t>(i));
    list->AddText(ImVec2(corner.x + kChipPixels + 8, corner.y + 8),
                  ImGui::GetColorU32(ImGuiCol_Text), text.c_str());
    ImGui::PopID();
  }
  ImGui::EndChild();
}

// One texel per tile, in the chip's colour. The texture is made again when the map's size changes,
// and redrawn at most every kMinimapRedrawMs after a model change.
void DrawMinimap(WorldModel& model, const WorldSprites& sprites, MapViewMemory& view,
                 SDL_Renderer* renderer) {
  int32_t width = model.MapWidth(), height = model.MapHeight();
  if (width <= 0 || height <= 0) {
    ImGui::TextDisabled("%s", _("no map"));
    return;
  }
  uint32_t now = SDL_GetTicks();
  bool stale = view.minimapRevision != model.Revision();
  bool resized = view.minimapWidth != width || view.minimapHeight != height;
  if (resized && view.minimap != nullptr) {
    SDL_DestroyTexture(view.minimap);
    view.minimap = nullptr;
  }
  if (view.minimap == nullptr) {
    view.minimap = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                     SDL_TEXTUREACCESS_STREAMING, width, height);
    view.minimapWidth = width;
    view.minimapHeight = height;
    // Revision 0 marks a freshly made texture, which the test below redraws at once, whatever the
    // time.
    view.minimapRevision = 0;
    stale = true;
  }
  if (view.minimap == nullptr) return;
  // Unsigned subtraction gives the right elapsed time even after SDL_GetTicks wraps.
  if (stale && (view.minimapRevision == 0 || now - view.minimapTicks >= kMinimapRedrawMs)) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(view.minimap, nullptr, &pixels, &pitch) == 0) {
      const WorldRows& rows = model.Rows();
      for (int32_t y = 0; y < height; ++y) {
        // `pitch` is the locked row's length in bytes, which can exceed width * 4.
        uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
        const std::vector<int32_t>& row = rows.map[static_cast<size_t>(y)];
        for (int32_t x = 0; x < width; ++x) {
          // Tiles past a short row's end, and terrains with no colour, show the missing-chip
          // colour.
          int32_t t = x < static_cast<int32_t>(row.size()) ? row[static_cast<size_t>(x)] : -1;
          out[x] = t >= 0 && t < static_cast<int32_t>(sprites.chipColours.size())
                       ? sprites.chipColours[static_cast<size_t>(t)]
                       : kMissingChipColour;
        }
      }
      SDL_UnlockTexture(view.minimap);
    }
    view.minimapRevision = model.Revision();
    view.minimapTicks = now;
  }
  // Example: a 100 x 50 map gives a scale of 2.2, so the image is 220 x 110.
  float scale = kMinimapPixels / static_cast<float>(std::max(width, height));
  ImVec2 size(width * scale, height * scale);
  ImVec2 corner = ImGui::GetCursorScreenPos();
  ImGui::Image(Texture(view.minimap), size);
  // Holding the left button over the minimap moves the view to the tile under the mouse on every
  // frame, so dragging pans the map.
  if (ImGui::IsItemHovered() && ImGui::IsMouseDown(ImGuiMouseButton_Left)) {
    ImVec2 m = ImGui::GetIO().MousePos;
    JumpMapView(view, TilePos{static_cast<int32_t>((m.x - corner.x) / scale),
                              static_cast<int32_t>((m.y - corner.y) / scale)});
  }
  float tile = kChipPixels * view.zoom;
  // The scroll and the view's size in pixels, divided by the tile size, give tiles; multiplied by
  // the scale, they give the view's outline on the minimap.
  ImVec2 a(corner.x + view.scrollX / tile * scale, corner.y + view.scrollY / tile * scale);
  ImVec2 b(a.x + view.viewWidth / tile * scale, a.y + view.viewHeight / tile * scale);
  ImDrawList* list = ImGui::GetWindowDrawList();
  list->PushClipRect(corner, ImVec2(corner.x + size.x, corner.y + size.y), true);
  list->AddRect(a, b, IM_COL32(255, 255, 255, 220), 0, 0, 1.5f);
  const NewGameSettings& start = model.Rows().newGame;
  list->AddCircleFilled(
      ImVec2(corner.x + (start.x + 0.5f) * scale, corner.y + (start.y + 0.5f) * scale), 3,
      kHeroColour);
  list->PopClipRect();
}

void DrawNewGameSettings(WorldModel& model, MapViewMemory& view) {
  NewGameSettings settings = model.Rows().newGame;
  ImGui::Text(_("Hero's start: %d, %d"), settings.x, settings.y);
  ImGui::SameLine();
  if (ImGui::SmallButton(_("Show"))) JumpMapView(view, TilePos{settings.x, settings.y});
  ImGui::TextDisabled("%s", _("(drag it on the map with the Move tool)"));
  bool changed = false;
  // Shown one-based as the game shows it, stored zero-based.
  int level = settings.level + 1;  // shown as the game shows it
  ImGui::SetNextItemWidth(120);
  if (ImGui::InputInt(_("Level"), &level)) {
    settings.level = level - 1;
    changed = true;
  }
  ImGui::SetNextItemWidth(120);
  changed |= ImGui::InputInt(_("Money"), &settings.money);
  ImGui::SetNextItemWidth(120);
  changed |= ImGui::InputInt(_("Experience"), &settings.experience);
  // All three fields go to the model in one SetNewGame call in a frame where any of them changed.
  if (changed) Refused(view, model.SetNewGame(settings));
  ImGui::Text(_("Revealed at the start: %zu tiles"), settings.revealed.size());
  ImGui::Checkbox(_("Show revealed tiles"), &view.showRevealed);
  if (ImGui::SmallButton(_("Paint revealed tiles"))) view.tool = MapTool::Reveal;
}

// The dialog starts from the map's current size and the top-left anchor. The popup itself opens in
// the next DrawResizeDialog, through resizeRequested.
void OpenResizeDialog(WorldModel& model, MapViewMemory& view) {
  view.resizeWidth = model.MapWidth();
  view.resizeHeight = model.MapHeight();
  view.resizeAnchor = static_cast<int32_t>(Anchor::TopLeft);
  view.resizeRequested = true;
}

void DrawResizeDialog(WorldModel& model, MapViewMemory& view) {
  // The request flag carries the palette button's press to this popup. The flag is consumed on
  // every call.
  if (view.resizeRequested) ImGui::OpenPopup(_("Resize map"));
  view.resizeRequested = false;
  if (!ImGui::BeginPopupModal(_("Resize map"), nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  ImGui::Text(_("Now %d x %d tiles"), model.MapWidth(), model.MapHeight());
  ImGui::SetNextItemWidth(120);
  ImGui::InputInt(_("Width"), &view.resizeWidth);
  ImGui::SetNextItemWidth(120);
  ImGui::InputInt(_("Height"), &view.resizeHeight);
  ImGui::TextUnformatted(_("Keep the old map at:"));
  static constexpr const char* kAnchorLabels[] = {N_("NW"), N_("N"),  N_("NE"), N_("W"), N_("C"),
                                                  N_("E"),  N_("SW"), N_("S"),  N_("SE")};
  // The anchors 0..8 run in reading order, from NW to SE, three to a row.
  for (int i = 0; i < 9; ++i) {
    if (i % 3 != 0) ImGui::SameLine();
    ImGui::PushID(i);
    if (ImGui::RadioButton(_(kAnchorLabels[i]), view.resizeAnchor == i)) view.resizeAnchor = i;
    ImGui::PopID();
  }
  ImGui::Text(_("New tiles get terrain %d"), view.terrain);
  if (ImGui::Button(_("Resize"), ImVec2(100, 0))) {
    Refused(view, model.ResizeMap(view.resizeWidth, view.resizeHeight,
                                  static_cast<Anchor>(view.resizeAnchor), view.terrain));
    // The dialog closes even when the resize is refused; the reason then shows in the palette.
    ImGui::CloseCurrentPopup();
  }
  ImGui::SameLine();
  if (ImGui::Button(_("Cancel"), ImVec2(100, 0))) ImGui::CloseCurrentPopup();
  ImGui::EndPopup();
}

// Resetting the revision, with the null texture, makes the next DrawMinimap make and fill a fresh
// texture.
void FreeMapView(MapViewMemory& view) {
  if (view.minimap != nullptr) SDL_DestroyTexture(view.minimap);
  view.minimap = nullptr;
  view.minimapRevision = 0;
}

// The map view: the world map drawn with its own chips, the palette of terrain rows, the
// painting tools, the overlays of what stands on the map (the hero's start, spawns, events,
// shops, the tiles revealed at the start) and the minimap. Every change goes to the model as
// one undoable step; the view only keeps how it looks (zoom, scroll, tool, drag).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/tile_pos.h"
#include "editor/map_edits.h"

class WorldModel;
struct WorldSprites;
struct SDL_Renderer;
struct SDL_Texture;

enum class MapTool : int32_t {
  Brush,       // paints the chosen terrain under the mouse while the button is held
  Rectangle,   // paints the rectangle dragged out
  Fill,        // paints the connected area of one terrain
  Eyedropper,  // picks the terrain of a tile (the right button does too, with every tool)
  Move,        // drags the hero's start, a spawn, an event or a shop to another tile
  Reveal,      // marks the tiles revealed at the start (a stroke from a revealed tile clears)
  Select,      // drags out a block (Ctrl+C/X/V copy, cut, paste it); a drag inside moves it
  Place,       // puts a spawn, an event or a shop on the clicked tile
};

enum class MapDrag : int32_t {
  None,
  Stroke,
  Rectangle,
  HeroStart,
  Spawn,
  Event,
  Shop,
  Reveal,
  Pan,
  Select,     // a block being dragged out
  MoveBlock,  // the selected block being dragged to another place
};

constexpr float kZoomSteps[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 3.0f, 4.0f};

struct MapViewMemory {
  float zoom = 1.0f;                    // 0.25 .. 4, one of kZoomSteps
  float scrollX = 0, scrollY = 0;       // pixels of the zoomed map left of and above the view
  float viewWidth = 0, viewHeight = 0;  // pixels of the view, as last drawn
  MapTool tool = MapTool::Brush;
  int32_t terrain = 0;  // terrain row the tools paint
  bool grid = true;
  bool overlays = true;
  bool showRevealed = false;  // tint the tiles revealed at the start

  MapDrag drag = MapDrag::None;
  int32_t dragRow = -1;               // the spawn, event or shop row being moved, -1 = none
  TilePos dragFrom{};                 // tile where the drag began
  TilePos lastStrokeTile{};           // last tile a stroke painted (to join fast moves)
  bool revealSets = true;             // a reveal stroke marks (true) or clears tiles
  std::vector<TilePos> revealStroke;  // tiles of the reveal stroke in progress

  bool hovering = false;     // the mouse is over a tile of the map
  TilePos hover{};           // that tile
  bool pointedAt = false;    // hover holds a tile the mouse has been over
  bool jumpPending = false;  // centre the view on `jumpTile` in the next frame
  TilePos jumpTile{};
  float zoomAnchorX = -1, zoomAnchorY = -1;  // view pixel kept in place by a zoom, -1 = centre

  SDL_Texture* minimap = nullptr;               // one pixel a tile, the chips' mean colours
  int32_t minimapWidth = 0, minimapHeight = 0;  // tiles
  uint64_t minimapRevision = 0;                 // model revision drawn into it, 0 = none
  uint32_t minimapTicks = 0;                    // ms when it was last redrawn

  int32_t resizeWidth = 0, resizeHeight = 0;  // the resize dialog's fields, tiles
  int32_t resizeAnchor = 0;                   // Anchor value
  bool resizeRequested = false;               // open the resize dialog in the next frame
  std::string refusal;  // the model's reason for the last refused edit (UTF-8)

  bool selected = false;  // `selection` holds a block
  MapRect selection;
  MapClip clip;          // what Ctrl+C or Ctrl+X took
  bool pasting = false;  // the clip follows the mouse; a click puts it down, Escape drops it
  PlaceKind placeKind = PlaceKind::Event;
  int32_t placeEnemy = 0;    // the enemy a placed spawn is of
  bool paintMark = true;     // a placed event or shop paints its tile `markTerrain`
  int32_t markTerrain = -1;  // -1 = the chip most often under the world's events (or shops)
};

// The block tools, also on Ctrl+C, Ctrl+X and Ctrl+V: copy or cut the selected block (a cut
// leaves the palette's terrain), and start a paste that follows the mouse. The status text
// says what was done ("" when nothing was).
std::string CopySelection(WorldModel& model, MapViewMemory& view);
std::string CutSelection(WorldModel& model, MapViewMemory& view);
std::string StartPaste(MapViewMemory& view);
// The terrain a placed event or shop paints, -1 for none (the tool's choice, else the world's
// usual one).
int32_t PlaceMarkTerrain(const WorldModel& model, const MapViewMemory& view);

// The tools, zoom, grid and the terrain palette with chip previews and costs.
void DrawMapPalette(WorldModel& model, const WorldSprites& sprites, MapViewMemory& view);
// The map itself, filling the space left in the current window. Only visible tiles are drawn.
void DrawMapCanvas(WorldModel& model, const WorldSprites& sprites, MapViewMemory& view);
// The whole map small, with the view's frame; a click moves the view there.
void DrawMinimap(WorldModel& model, const WorldSprites& sprites, MapViewMemory& view,
                 SDL_Renderer* renderer);
// The new-game settings: start tile, level, money, experience, the revealed tiles' tool.
void DrawNewGameSettings(WorldModel& model, MapViewMemory& view);
// The resize dialog: OpenResizeDialog asks for it, DrawResizeDialog (once a frame, at the
// top window level) shows it.
void OpenResizeDialog(WorldModel& model, MapViewMemory& view);
void DrawResizeDialog(WorldModel& model, MapViewMemory& view);
// Centres the view on a tile in the next frame (a problem's jump).
void JumpMapView(MapViewMemory& view, TilePos tile);
void SetMapZoom(MapViewMemory& view, float zoom);
void FreeMapView(MapViewMemory& view);

// Tiles of a straight line from `from` to `to`, both ends included (a fast brush stroke).
std::vector<TilePos> TileLine(TilePos from, TilePos to);
// The first and one-past-last visible columns (or rows) for a view `viewPixels` wide scrolled
// by `scrollPixels`, with tiles `tilePixels` wide, clamped to a map `mapTiles` long.
void VisibleRange(float scrollPixels, float viewPixels, float tilePixels, int32_t mapTiles,
                  int32_t& first, int32_t& end);
// The revealed tiles after a reveal stroke: a marking stroke adds its tiles once each, a
// clearing stroke removes them; the order of the tiles already there is kept.
std::vector<TilePos> ApplyRevealStroke(const std::vector<TilePos>& revealed,
                                       const std::vector<TilePos>& stroke, bool sets);

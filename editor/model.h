// The world editor's model: one document of a world folder. For each data file it keeps the
// bytes as opened and the rows the game's own readers made of them; every edit goes through
// this class as one undoable step, and saving writes only the files whose rows changed, each
// whole in the writers' canonical form and atomically. Nothing here draws or needs a window.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "data/new_game.h"
#include "data/tile_pos.h"
#include "editor/problems.h"
#include "editor/story_graph.h"

// The nine data files of a world, in the order start-up reads them.
enum class DataFile : int32_t {
  Terrain,
  Map,
  Levels,
  Events,
  Items,
  Shops,
  Enemies,
  Spawns,
  NewGame
};
constexpr int kDataFileCount = 9;
// The file's path relative to the world folder, e.g. "gamedata/landdata.wgd".
const char* DataFilePath(DataFile file);

// The tables whose rows can be added, deleted and moved.
enum class Table : int32_t { Terrain, Levels, Items, Enemies, Spawns, Events, Shops };
// The file a table lives in.
DataFile TableFile(Table table);

// Every file's rows as the game's readers give them. Records that the game turns into image
// handles keep the numbers of the file instead: TerrainDef::chip is the map-chip cell (= the
// row number), EnemyDef::character the character number and EnemyDef::frames stays empty.
struct WorldRows {
  std::vector<TerrainDef> terrain;
  std::vector<std::vector<int32_t>> map;  // [y][x] terrain row
  LevelTable levels;
  std::vector<EventDef> events;
  std::vector<ItemDef> items;
  std::vector<ShopDef> shops;
  std::vector<EnemyDef> enemies;
  std::vector<EnemySpawn> spawns;
  NewGameSettings newGame;
  // The unread rest of each file (indexed by DataFile), byte for byte as on disk: from the
  // record where the game's reader stops to the end of the file (the map and the new-game
  // file: the whole file when it does not read). Saving writes it back after the rows, so a
  // file that does not read in full is never shortened; empty when the file reads in full.
  std::array<std::string, kDataFileCount> unread;
};
// How many rows `table` has in `rows`.
size_t RowCount(const WorldRows& rows, Table table);
// The rows as the game's World, for the game's own rules.
World ToWorld(const WorldRows& rows);

// Where a resized map keeps its old tiles: the old map is pinned to this corner, edge or the
// centre of the new one.
enum class Anchor : int32_t {
  TopLeft,
  Top,
  TopRight,
  Left,
  Centre,
  Right,
  BottomLeft,
  Bottom,
  BottomRight
};

// One tile of a paint step.
struct TilePaint {
  int32_t x = 0, y = 0;  // tile
  int32_t terrain = 0;   // the new terrain row
};

struct MapRect;
struct MapClip;
enum class PlaceKind : int32_t;

class WorldModel {
 public:
  WorldModel();
  ~WorldModel();
  WorldModel(const WorldModel&) = delete;
  WorldModel& operator=(const WorldModel&) = delete;

  // Opens the world folder `dir` (the folder holding gamedata/ and img/). A data file that
  // is missing opens as empty (the problems say so). False with a reason (UTF-8) in *error
  // when `dir` holds no gamedata/ folder; the model is then left as it was.
  bool Open(const std::string& dir, std::string* error);
  const std::string& Folder() const;

  // --- Reading -------------------------------------------------------------------------
  const WorldRows& Rows() const;
  int32_t MapWidth() const;   // tiles; the width of row 0
  int32_t MapHeight() const;  // tiles
  // The terrain row of a tile, -1 off the map.
  int32_t TerrainAt(int32_t x, int32_t y) const;
  // Cells of img/mapchip.png and characters of img/chara.bmp, read from the images' headers
  // (0 when an image is missing or not a PNG/BMP the header reader knows).
  int32_t MapChipCount() const;
  int32_t CharacterCount() const;

  // --- Edits: each is one undo step. Those returning std::string give "" when done, else
  // --- the reason it was refused (UTF-8, for the window) and change nothing.
  // A paint stroke: every StrokePaint between BeginStroke and EndStroke is one undo step
  // (a stroke that changes nothing adds no step). StrokePaint off the map is ignored.
  void BeginStroke();
  void StrokePaint(int32_t x, int32_t y, int32_t terrain);
  void EndStroke();
  // Paints a set of tiles in one step (rectangle tool, pasted block).
  std::string PaintTiles(const std::vector<TilePaint>& tiles);
  // Flood fill of the 4-connected area of (x, y)'s terrain.
  std::string FloodFill(int32_t x, int32_t y, int32_t terrain);
  // New size in tiles; new tiles get `fillTerrain`. Positions of the start, revealed tiles,
  // events, objects, shops and spawns move with the anchor; those that fall off the new map
  // are reported by the problems (they are not deleted).
  std::string ResizeMap(int32_t width, int32_t height, Anchor anchor, int32_t fillTerrain);

  // What stands on the map, placed and carried by clicks (see map_edits.h for the rules).
  // Placing: a spawn of `enemy`, an event or a shop on `tile`, that tile painted `markTerrain`
  // when it is >= 0.
  std::string PlaceOnTile(PlaceKind kind, TilePos tile, int32_t enemy, int32_t markTerrain);
  // A block of tiles with the events, shops and spawns in it (not an edit).
  MapClip CopyRegion(const MapRect& rect) const;
  // Copies the block into *clip, then deletes what stands in it and fills it `fillTerrain`.
  std::string CutRegion(const MapRect& rect, int32_t fillTerrain, MapClip* clip);
  // Refused when terrain, item or enemy rows were inserted, deleted or moved since the copy
  // (the block names them by number).
  std::string PasteClip(const MapClip& clip, TilePos at);
  std::string MoveRegion(const MapRect& rect, TilePos to, int32_t fillTerrain);

  // Replaces the unread rest of `file` (Shift-JIS bytes, e.g. with its bad line mended): the
  // file is read again as the rows before the rest followed by `bytes`, so the records that
  // now read become rows and whatever still does not stays unread. The map and the new-game
  // file take `bytes` as their whole text while they do not read.
  std::string SetUnreadText(DataFile file, const std::string& bytes);

  // Replaces one row (a table cell edit is a row with one field changed). Refused when the
  // row does not exist or the value cannot be written so that the game reads it back (a name
  // that is empty, holds whitespace or is longer than 255 bytes; a message holding '<' or '>'
  // or a space or tab).
  std::string SetTerrain(int32_t row, const TerrainDef& value);
  std::string SetLevel(int32_t row, const LevelRow& value);
  std::string SetItem(int32_t row, const ItemDef& value);
  std::string SetEnemy(int32_t row, const EnemyDef& value);
  std::string SetSpawn(int32_t row, const EnemySpawn& value);
  std::string SetEvent(int32_t row, const EventDef& value);
  std::string SetShop(int32_t row, const ShopDef& value);
  std::string SetNewGame(const NewGameSettings& value);
  // The author's name of a terrain row, kept in the world's editor-names.txt (terrain_names.h),
  // which the game never reads; "" for none. Saved with the world; not an undo step.
  const std::vector<std::string>& TerrainNames() const;
  std::string TerrainName(int32_t row) const;
  void SetTerrainName(int32_t row, const std::string& name);

  // Row operations. References from other files follow: inserting before a row shifts the
  // references to it and after it; deleting refuses while anything refers to the row (the
  // reason says what) and otherwise shifts later references down; moving re-points every
  // reference. Events 0 and 1 (prologue and defeat) keep their places. `at` may equal the
  // row count (append).
  std::string InsertRow(Table table, int32_t at);
  std::string DuplicateRow(Table table, int32_t row);  // the copy goes right after `row`
  std::string DeleteRow(Table table, int32_t row);
  std::string MoveRow(Table table, int32_t from, int32_t to);
  // What refers to a row ("map: 12 tiles", "shop 2", "event 5 object 0"), empty when none.
  std::vector<std::string> ReferencesTo(Table table, int32_t row) const;

  // --- History ---------------------------------------------------------------------------
  bool CanUndo() const;
  bool CanRedo() const;
  bool Undo();  // false when there is nothing to undo
  bool Redo();
  // The 1-based line of FileBytes(file) where its unread rest starts, 0 when it has none.
  int32_t UnreadLine(DataFile file) const;
  // A short name of the step Undo/Redo would take back or do again ("paint", "edit item 3").
  std::string UndoLabel() const;
  std::string RedoLabel() const;
  // True while some file's rows differ from what is on disk (for the title and close prompt).
  bool Dirty() const;
  // Bumped on every change of the rows (edit, undo, redo, open), so views can cache.
  uint64_t Revision() const;

  // --- Saving ----------------------------------------------------------------------------
  // The files whose rows differ from the ones on disk.
  std::vector<DataFile> ChangedFiles() const;
  // The bytes a save would leave in the file: the original bytes while unchanged, else the
  // canonical text of the rows followed by the file's unread rest.
  std::string FileBytes(DataFile file) const;
  // Writes every changed file, all or nothing: every temporary first, then the renames. False
  // with the file and the system's reason in *error (UTF-8) when a write failed; the files on
  // disk are then as they were and the model stays dirty.
  bool Save(std::string* error);
  // Writes the whole world (gamedata/ as FileBytes gives it, plus copies of img/ and the
  // world's config.txt) to another folder, e.g. a scratch copy for a play-test or "save a
  // copy". The model's own folder and dirty state are not touched.
  bool SaveCopyTo(const std::string& dir, std::string* error) const;
  // Save As: writes the whole world to `dir` like SaveCopyTo, and on success the model works
  // on that folder with nothing unsaved. On failure the model is left as it was.
  bool SaveAs(const std::string& dir, std::string* error);

  // --- Checking --------------------------------------------------------------------------
  // Every problem of the world as the rows stand now (see problems.h).
  std::vector<Problem> FindProblems() const;
  // The story: events as nodes, flags as edges (see story_graph.h).
  StoryGraph Story() const;
  // A copy of the world as it stands (rows, the files as opened, the images' sizes) without
  // the history: what a check on another thread reads while the author goes on editing.
  std::unique_ptr<WorldModel> Snapshot() const;

  // The model's insides (opaque outside model.cpp).
  struct State;

 private:
  std::string SetTerrainRow(int32_t row, const TerrainDef& value);
  std::string SetEnemyRow(int32_t row, const EnemyDef& value);
  std::unique_ptr<State> s_;
};

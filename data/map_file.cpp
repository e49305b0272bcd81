// The world map file: "W H", then W*H terrain ids row by row.
#include "data/map_file.h"

#include <string>

#include "data/messages.h"
#include "data/numbers.h"
#include "data/scan.h"
#include "platform/platform.h"

namespace {

// `why`, when given, is a second line that says what is wrong.
std::vector<std::vector<int32_t>> FailMap(const std::string& why = "") {
  ShowErrorBox(why.empty() ? kMapReadFailed : kMapReadFailed + "\n" + why);
  return {};
}

}  // namespace

// A negative size is treated like a header that does not convert. A partly read map is never
// returned.
bool ParseMapGrid(std::string_view text, std::vector<std::vector<int32_t>>& grid,
                  std::string* why) {
  grid.clear();
  TextCursor cursor{text};
  int32_t width = 0, height = 0;
  if (!ScanInt(cursor, width) || !ScanInt(cursor, height)) return false;
  if (width < 0 || height < 0) return false;
  if (static_cast<int64_t>(width) * height > kMapCellLimit || width > kMapSideLimit ||
      height > kMapSideLimit) {
    if (why != nullptr) *why = MapTooLarge(width, height);
    return false;
  }
  // Rows are made as their cells arrive, so a header that promises more than the file holds
  // costs no more than the file itself.
  for (int32_t y = 0; y < height; ++y) {
    std::vector<int32_t> row(static_cast<size_t>(width), 0);
    for (int32_t& cell : row) {
      if (!ScanInt(cursor, cell)) {
        grid.clear();
        return false;
      }
    }
    grid.push_back(std::move(row));
  }
  return true;
}

std::vector<std::vector<int32_t>> ReadMapGrid(const char* path) {
  std::string text;
  if (!ReadTextFile(path, text)) return FailMap();
  std::vector<std::vector<int32_t>> grid;
  std::string why;
  if (!ParseMapGrid(text, grid, &why)) return FailMap(why);
  return grid;
}

std::string MapGridText(const std::vector<std::vector<int32_t>>& grid) {
  size_t width = grid.empty() ? 0 : grid[0].size();
  std::string out = std::to_string(width) + " " + std::to_string(grid.size()) + "\n";
  for (const auto& row : grid) {
    for (size_t x = 0; x < row.size(); ++x) {
      if (x > 0) out += ' ';
      out += std::to_string(row[x]);
    }
    out += '\n';
  }
  return out;
}

// A terrain id with no row gets no chip here; the world check reports it before play.
int LoadTileMap(const char* path, const std::vector<TerrainDef>& terrain, TileMap& out) {
  out.clear();
  std::vector<std::vector<int32_t>> grid = ReadMapGrid(path);
  if (grid.empty()) return -1;
  out.reserve(grid.size());
  for (size_t y = 0; y < grid.size(); ++y) {
    std::vector<Tile> row;
    row.reserve(grid[y].size());
    for (size_t x = 0; x < grid[y].size(); ++x) {
      int32_t id = grid[y][x];
      Tile tile;
      tile.x = static_cast<int32_t>(x);
      tile.y = static_cast<int32_t>(y);
      tile.terrain = id;
      tile.chip = NamesRow(id, terrain.size()) ? terrain[id].chip : -1;
      row.push_back(tile);
    }
    out.push_back(std::move(row));
  }
  return 0;
}

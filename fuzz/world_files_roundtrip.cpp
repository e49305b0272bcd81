// Every data file through its reader, its writer and its reader again: the first byte chooses
// the file, the rest are its bytes. The rows read back from the written text must equal the
// rows first read, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/map_file.h"
#include "data/new_game.h"
#include "data/table_files.h"
#include "data/tag_files.h"
#include "fuzz/fuzz_support.h"

namespace {

// Text mode, as the readers see a file: a carriage return before a line feed is dropped.
std::string TextMode(std::string_view raw) {
  std::string out;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    out.push_back(raw[i]);
  }
  return out;
}

// Reads `text` as file `kind`, writes the rows, reads the written text; the rows must agree.
template <typename Read, typename Write>
void RoundTrip(const std::string& text, Read read, Write write) {
  auto first = read(text);
  std::string written = write(first);
  auto second = read(TextMode(written));
  FUZZ_CHECK(first == second);
  FUZZ_CHECK(write(second) == written);  // the canonical form is a fixed point
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzOpenPlatform();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string text = TextMode(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  const std::vector<int>& chips = FuzzMapChips();
  const std::vector<std::vector<int>>& frames = FuzzCharacterFrames();
  switch (data[0] % 9) {
    case 0:
      RoundTrip(
          text, [&](const std::string& t) { return ParseTerrainTable(t, chips); },
          TerrainTableText);
      break;
    case 1:
      RoundTrip(
          text,
          [](const std::string& t) {
            // A map that does not read gives the empty map, written as "0 0".
            std::vector<std::vector<int32_t>> grid;
            ParseMapGrid(t, grid);
            return grid;
          },
          MapGridText);
      break;
    case 2:
      RoundTrip(
          text, [](const std::string& t) { return ParseLevelTable(t); }, LevelTableText);
      break;
    case 3:
      RoundTrip(
          text, [&](const std::string& t) { return ParseItemTable(t); }, ItemTableText);
      break;
    case 4:
      RoundTrip(
          text, [&](const std::string& t) { return ParseEnemyTable(t, frames); }, EnemyTableText);
      break;
    case 5:
      RoundTrip(
          text, [](const std::string& t) { return ParseEnemySpawns(t); }, EnemySpawnsText);
      break;
    case 6:
      RoundTrip(
          text, [](const std::string& t) { return ParseEvents(t); }, EventsText);
      break;
    case 7:
      RoundTrip(
          text, [](const std::string& t) { return ParseShops(t); }, ShopsText);
      break;
    case 8:
      RoundTrip(
          text,
          [](const std::string& t) {
            NewGameSettings s;
            bool ok = ParseNewGameSettings(t, s);
            return std::make_pair(ok, s);
          },
          [](const std::pair<bool, NewGameSettings>& r) {
            return r.first ? NewGameSettingsText(r.second) : std::string();
          });
      break;
  }
  return 0;
}

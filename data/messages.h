// The error texts of the data files (Shift-JIS), shared by the readers and the world check,
// and the second lines that say what is wrong and where.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

extern const std::string kTerrainFailed;    // landdata.wgd
extern const std::string kMapReadFailed;    // worldmap.smp, the grid reader's own message
extern const std::string kWorldMapFailed;   // worldmap.smp, start-up's message
extern const std::string kLevelsFailed;     // lvtable.wgd
extern const std::string kEventsFailed;     // event.wtl cannot be opened
extern const std::string kEventsMalformed;  // event.wtl
extern const std::string kItemsFailed;      // itemdata.wgd
extern const std::string kShopsFailed;      // shop.wtl cannot be opened
extern const std::string kShopsMalformed;   // shop.wtl
extern const std::string kEnemiesFailed;    // enemydata.wgd
extern const std::string kSpawnsFailed;     // enemyposition.wgd
extern const std::string kSaveFailed;
extern const std::string kLoadFailed;
extern const std::string kInitFailed;  // init.wgd

// "<what> <row>: " — the start of a second line naming a record by its row number.
std::string RecordLabel(const std::string& what, int32_t row);
// "(x,y)"
std::string PositionText(int32_t x, int32_t y);

// The problems found in one file: the first is shown, the others only counted, so the player
// gets one box per file.
struct Problems {
  std::string first;  // Shift-JIS, empty when none
  int32_t count = 0;
  std::vector<std::string> lines;  // every problem, for the world editor's list
  void Add(const std::string& line) {
    if (count++ == 0) first = line;
    lines.push_back(line);
  }
};
// Shows "<fileMessage>\n<first problem>（ほかN件）" when there is any problem.
void ReportProblems(const std::string& fileMessage, const Problems& problems);

extern const std::string kLabelTerrain;     // 地形
extern const std::string kLabelEnemy;       // 敵
extern const std::string kLabelSpawn;       // 敵配置
extern const std::string kLabelEvent;       // イベント
extern const std::string kLabelShop;        // 店
extern const std::string kLabelRevealed;    // 探索済みマス (init.wgd)
extern const std::string kNoMapChip;        // "no map-chip cell for this row"
extern const std::string kNoTerrainRow;     // "terrain id N has no row"
extern const std::string kNoCharacter;      // "character N does not exist"
extern const std::string kNoEnemyKind;      // "enemy kind N does not exist"
extern const std::string kNoItem;           // "item N does not exist"
extern const std::string kOffMap;           // "position off the map"
extern const std::string kFlagTooLarge;     // "flag number too large (limit)"
extern const std::string kLevelTableEmpty;  // "the level table is empty"
extern const std::string kOthersBefore;     // " (N more)": before N
extern const std::string kOthersAfter;      // " (N more)": after N
extern const std::string kNoCharacters;     // "the character sheet holds no character"

// "the map is too large (limits): W×H"
std::string MapTooLarge(int32_t width, int32_t height);
// "too many items (limit): the rest is not read"
extern const std::string kTooManyItems;
// "negative move cost, taken as 0: "
extern const std::string kNegativeCost;
// init.wgd: "fewer revealed tiles listed than counted: N (listed M)"
std::string FewerTilesListed(int32_t count, int32_t listed);
extern const std::string kInitNumbersMissing;  // "a number is missing or is not a number"
extern const std::string kHeroOffMap;          // "the hero's tile is off the map: "
extern const std::string kNoLevelRow;          // "no level table row for level: "

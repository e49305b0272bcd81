// The error texts of the data files.
#include "data/messages.h"

#include "data/game_state.h"
#include "platform/platform.h"
#include "platform/text.h"

// Each of these is the first line of an error box. When a second line is given, it is joined after
// a "\n", as ReadMapGrid and ReportProblems do.
const std::string kTerrainFailed = Sjis("地形データの読み込みに失敗しました");
const std::string kMapReadFailed = Sjis("マップの読み込みに失敗しました");
const std::string kWorldMapFailed = Sjis("ワールドマップの読み込みに失敗しました");
const std::string kLevelsFailed = Sjis("経験値テーブルの読み込みに失敗しました");
const std::string kEventsFailed = Sjis("イベントの読み込みに失敗しました。");
const std::string kEventsMalformed = Sjis("イベントファイルが不正です");
const std::string kItemsFailed = Sjis("アイテムデータの読み込みに失敗しました。");
const std::string kShopsFailed = Sjis("店の読み込みに失敗しました。");
const std::string kShopsMalformed = Sjis("店ファイルが不正です");
const std::string kEnemiesFailed = Sjis("敵データの読み込みに失敗しました。");
const std::string kSpawnsFailed = Sjis("敵配置データの読み込みに失敗しました。");
const std::string kSaveFailed = Sjis("セーブに失敗しました");
const std::string kLoadFailed = Sjis("ロードに失敗しました");
const std::string kInitFailed = Sjis("設定の読み込みに失敗しました");

// These labels are passed to RecordLabel as `what` to name the kind of record at fault.
const std::string kLabelTerrain = Sjis("地形");
const std::string kLabelEnemy = Sjis("敵");
const std::string kLabelSpawn = Sjis("敵配置");
const std::string kLabelEvent = Sjis("イベント");
const std::string kLabelShop = Sjis("店");
const std::string kLabelRevealed = Sjis("探索済みマス");
const std::string kNoMapChip = Sjis("マップチップ画像にこの地形の絵がありません");
// A message ending in ": " is a prefix: the caller appends the offending number or PositionText.
const std::string kNoTerrainRow = Sjis("地形データにない地形番号です: ");
const std::string kNoCharacter = Sjis("キャラクター画像にないキャラクター番号です: ");
const std::string kNoEnemyKind = Sjis("敵データにない敵の種類です: ");
const std::string kNoItem = Sjis("アイテムデータにないアイテム番号です: ");
const std::string kOffMap = Sjis("マップの外の座標です: ");
// Built when the program starts, from kFlagLimit. The limit it shows is the largest flag number
// accepted, kFlagLimit - 1.
const std::string kFlagTooLarge =
    Sjis("フラグ番号が大きすぎます（上限 ") + std::to_string(kFlagLimit - 1) + Sjis("）: ");
const std::string kLevelTableEmpty = Sjis("経験値テーブルが空です");
const std::string kNoCharacters = Sjis("キャラクター画像に主人公のキャラクターがありません");
const std::string kOthersBefore = Sjis("（ほか");
const std::string kOthersAfter = Sjis("件）");

// For example, RecordLabel(kLabelEnemy, 3) gives the enemy label followed by " 3: ".
std::string RecordLabel(const std::string& what, int32_t row) {
  return what + " " + std::to_string(row) + ": ";
}

// Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) on "(" + std::string.
std::string PositionText(int32_t x, int32_t y) {
  std::string text = "(";
  text += std::to_string(x);
  text += ',';
  text += std::to_string(y);
  text += ')';
  return text;
}

// With a count of 0 no box is shown. With a count of 3, the box shows the file message, then the
// first problem with kOthersBefore + "2" + kOthersAfter appended, so the two unshown problems are
// only counted.
void ReportProblems(const std::string& fileMessage, const Problems& problems) {
  if (problems.count == 0) return;
  std::string text = fileMessage + "\n" + problems.first;
  if (problems.count > 1) {
    text += kOthersBefore + std::to_string(problems.count - 1) + kOthersAfter;
  }
  ShowErrorBox(text);
}

// The limits a world must keep, and what is done about the problems that do not stop the game.
const std::string kTooManyItems = Sjis("アイテムが多すぎます（上限 ") + std::to_string(kItemLimit) +
                                  Sjis("個）。それより後のアイテムは読みません");
// These are prefixes like kNoTerrainRow, completed by the value or position at fault.
const std::string kNegativeCost = Sjis("移動コストが負の値です（0として扱います）: ");
const std::string kInitNumbersMissing = Sjis("数値が足りないか、数値でない値があります");
const std::string kHeroOffMap = Sjis("主人公の位置がマップの外です: ");
const std::string kNoLevelRow = Sjis("経験値テーブルにないレベルです: ");

// Names both limits before the rejected size. For example, width 5000 and height 10 end the text
// with "5000×10".
std::string MapTooLarge(int32_t width, int32_t height) {
  return Sjis("マップが大きすぎます（上限 ") + std::to_string(kMapCellLimit) + Sjis("マス、一辺 ") +
         std::to_string(kMapSideLimit) + Sjis("マス）: ") + std::to_string(width) + Sjis("×") +
         std::to_string(height);
}

// `count` is the number the file promised and `listed` is how many pairs were read. For example, 5
// and 3 put 5 after the message and 3 inside the closing bracket.
std::string FewerTilesListed(int32_t count, int32_t listed) {
  return Sjis("探索済みマスの数より書かれたマスが少ないです: ") + std::to_string(count) +
         Sjis("（書かれたマス ") + std::to_string(listed) + Sjis("）");
}

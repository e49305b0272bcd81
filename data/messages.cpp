// The error texts of the data files.
#include "data/messages.h"

#include "platform/text.h"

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

const std::string kLabelTerrain = Sjis("地形");
const std::string kLabelEnemy = Sjis("敵");
const std::string kLabelSpawn = Sjis("敵配置");
const std::string kLabelEvent = Sjis("イベント");
const std::string kLabelShop = Sjis("店");
const std::string kNoMapChip = Sjis("マップチップ画像にこの地形の絵がありません");
const std::string kNoTerrainRow = Sjis("地形データにない地形番号です: ");
const std::string kNoCharacter = Sjis("キャラクター画像にないキャラクター番号です: ");
const std::string kNoEnemyKind = Sjis("敵データにない敵の種類です: ");
const std::string kNoItem = Sjis("アイテムデータにないアイテム番号です: ");
const std::string kOffMap = Sjis("マップの外の座標です: ");
const std::string kFlagTooLarge = Sjis("フラグ番号が大きすぎます: ");
const std::string kLevelTableEmpty = Sjis("経験値テーブルが空です");
const std::string kOthersBefore = Sjis("（ほか");
const std::string kOthersAfter = Sjis("件）");

std::string RecordLabel(const std::string& what, int32_t row) {
  return what + " " + std::to_string(row) + ": ";
}
const std::string kNoCharacters = Sjis("キャラクター画像に主人公のキャラクターがありません");

/*
 * Builds an item's two-line Shift-JIS description from its kind and its bonus array. Each kind
 * picks a heading whose second line opens with the first stat word. Consumables add one number and
 * a closing word. The five equipment kinds share one layout and differ only in their heading.
 */
#include "data/item_text.h"

#include "platform/text.h"

namespace {

const std::string kConsumableHeading = Sjis("消費アイテム\nHP");
const std::string kRestores = Sjis("回復");
const std::string kHeadHeading = Sjis("頭装備アイテム\n移動");
const std::string kRightHandHeading = Sjis("右手装備アイテム\n移動");
const std::string kLeftHandHeading = Sjis("左手装備アイテム\n移動");
const std::string kBodyHeading = Sjis("体装備アイテム\n移動");
const std::string kFeetHeading = Sjis("足装備アイテム\n移動");
const std::string kAttackWord = Sjis(" 攻撃");
const std::string kBlockWord = Sjis(" 防御");
const std::string kSpeedWord = Sjis(" 速さ");
const std::string kSightWord = Sjis(" 視界");

}  // namespace

std::string ItemDescription(const ItemDef& item) {
  const std::string* heading = nullptr;
  switch (item.kind) {
    // A consumable shows only the bonus[Move] entry, placed right after its heading.
    case Consumable: return kConsumableHeading + std::to_string(item.bonus[Move]) + kRestores;
    case Head: heading = &kHeadHeading; break;
    case RightHand: heading = &kRightHandHeading; break;
    case LeftHand: heading = &kLeftHandHeading; break;
    case Body: heading = &kBodyHeading; break;
    case Feet: heading = &kFeetHeading; break;
    default: return "";
  }
  // The heading already ends with the first stat word, so bonus[Move] follows it directly. For
  // example, bonuses Move 1, Attack 2, Block 3, Speed 4, Sight 5 give the heading, then "1", the
  // attack word, "2", and so on up to the sight word and "5".
  return *heading + std::to_string(item.bonus[Move]) + kAttackWord +
         std::to_string(item.bonus[Attack]) + kBlockWord + std::to_string(item.bonus[Block]) +
         kSpeedWord + std::to_string(item.bonus[Speed]) + kSightWord +
         std::to_string(item.bonus[Sight]);
}

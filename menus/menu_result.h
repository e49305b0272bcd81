// What a hero menu (the item, shop and equipment screens) tells the screen that opened it, once
// a frame. What the player did that costs a turn (an item used, a purchase, the equipment
// changed) is raised in a flag the opener owns and clears.
#pragma once

#include <cstdint>

enum class MenuResult : int32_t {
  Open,    // still open: call it again next frame
  Closed,  // the player closed it in this frame
  NoShop,  // the shop screen only: no shop stands on the hero's tile, nothing was opened
};

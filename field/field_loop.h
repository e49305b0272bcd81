// The field scene: one step of the field's state machine per frame.
#pragma once

#include "battle/battle.h"
#include "data/game_state.h"
#include "field/command_menu.h"
#include "field/field_context.h"
#include "field/field_view.h"
#include "menus/equipment_screen.h"
#include "menus/item_screen.h"
#include "menus/shop_screen.h"
#include "ui/message_window.h"
#include "ui/scene.h"

// The memories of the screens the field runs inside its frame.
struct FieldScreens {
  FieldViewMemory view;
  CommandMenuMemory menu;
  BattleState battle;
  ItemScreenMemory items;
  EquipmentScreenMemory equipment;
  ShopScreenMemory shop;
};

// Returns Field to stay, Title after the confirmed return, Ending, or GameOver.
SceneId FieldFrame(FieldContext& context, FieldScreens& screens, MessageWindowState& window,
                   const InputSnapshot& input, GameState& state, const World& world, int background,
                   bool newGameFlag);

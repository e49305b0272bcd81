// Investigation, events (prologue, defeat event), rest and the field's system messages.
// Each *Frame function runs one frame of its state after the field view has been drawn.
#pragma once

#include <string_view>

#include "app/message_window.h"
#include "app/scene.h"
#include "data/game_state.h"
#include "field/field_context.h"

// Index of the event that investigation fires on `tile`, or -1.
int FindEventAt(TilePos tile, const std::vector<EventDef>& events,
                const FlagList& flags);
// Applies the objects then the onFlag. True when an EndGame object ended the game.
bool ApplyEventOutcome(const EventDef& event, GameState& state,
                       const std::vector<EnemyDef>& enemyTable);

// The two-phase message of the field: shows `text` on the first frame (instantly for a system
// message, typed for an event's), then true on the frame the player dismisses it.
bool FieldMessage(FieldContext& context, MessageWindowState& window,
                  const InputSnapshot& input, std::string_view text, bool systemMessage);

// Return Field to stay, Ending when an event ended the game, GameOver after the defeat event.
SceneId InvestigateFrame(FieldContext& context, MessageWindowState& window,
                         const InputSnapshot& input, GameState& state, const World& world);
// The caller runs RevealSight and draws the view before this.
SceneId PrologueFrame(FieldContext& context, MessageWindowState& window,
                      const InputSnapshot& input, GameState& state, const World& world);
SceneId DefeatEventFrame(FieldContext& context, MessageWindowState& window,
                         const InputSnapshot& input, GameState& state, const World& world);
void NoShopFrame(FieldContext& context, MessageWindowState& window, const InputSnapshot& input);
void RestFrame(FieldContext& context, MessageWindowState& window, const InputSnapshot& input,
               GameState& state, const World& world);

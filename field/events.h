// Investigation, events (prologue, defeat event), rest and the field's system messages.
// Each *Frame function runs one frame of its state after the field view has been drawn.
#pragma once

#include <string_view>

#include "data/game_state.h"
#include "data/world_rules.h"  // ApplyEventOutcome, for the callers of these
#include "field/field_context.h"
#include "ui/message_window.h"
#include "ui/scene.h"

// The two-phase message of the field: shows `text` on the first frame (instantly for a system
// message, typed for an event's), then true on the frame the player dismisses it.
bool FieldMessage(FieldContext& context, MessageWindowState& window, const InputSnapshot& input,
                  std::string_view text, bool systemMessage);

// Each frame function returns the state of the next frame: its own to stay, Menu when done,
// EnemyPhase when the action cost a round.

// Ending leaves the field when an event ended the game.
FieldStep InvestigateFrame(FieldContext& context, MessageWindowState& window,
                           const InputSnapshot& input, GameState& state, const World& world);
// The events the game shows by their place in the event list rather than on a tile: the
// prologue (state Prologue, event 0) that opens every new game and the defeat event (state
// DefeatEvent, event 1) after a lost battle. The message is shown, the outcome applied once it
// has been read and the hero's sight revealed; then the field goes on (prologue) or GameOver
// follows (defeat event), or Ending when the outcome ended the game. An event the list does not
// hold is skipped at once. For the prologue the caller runs RevealSight and draws the view
// before this.
FieldStep RoleEventFrame(FieldState role, FieldContext& context, MessageWindowState& window,
                         const InputSnapshot& input, GameState& state, const World& world);
FieldState NoShopFrame(FieldContext& context, MessageWindowState& window,
                       const InputSnapshot& input);
FieldState RestFrame(FieldContext& context, MessageWindowState& window, const InputSnapshot& input,
                     GameState& state, const World& world);

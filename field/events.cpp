/*
 * Runs the field states that show a message or apply an event: investigation, the prologue and
 * defeat events, the no-shop notice and resting. Every message goes through FieldMessage, where
 * context.messageOpen tells the opening frame apart from the frames that wait for dismissal.
 * Investigation keeps the event it found in context.selectedEvent across those frames.
 */
#include "field/events.h"

#include <string>

#include "data/new_game.h"
#include "data/world_rules.h"
#include "field/field_view.h"
#include "platform/text.h"

namespace {

// System texts, shown instantly: no event on the hero's tile, the no-shop notice and a refused
// rest.
const std::string kNothingFound = Sjis("何も見つかりませんでした");
const std::string kNoShopHere = Sjis("ここには店が存在しません");
const std::string kCannotRestHere = Sjis("ここでは休養できません");

// A role event: its EventDef index and the scene after it has been read.
struct RoleEvent {
  size_t index;
  SceneId after;
};
constexpr RoleEvent kPrologueEvent{0, Field};   // shown at the start of a new game
constexpr RoleEvent kDefeatEvent{1, GameOver};  // shown after a lost battle

}  // namespace

bool FieldMessage(FieldContext& context, MessageWindowState& window, const InputSnapshot& input,
                  std::string_view text, bool systemMessage) {
  // Opening frame: the text reaches the window only here; later frames pass an empty text and
  // systemMessage false, so the window goes on with what it holds.
  if (!context.messageOpen) {
    // An empty text would make the window go on with whatever it still holds.
    if (text.empty()) window = MessageWindowState{};
    MessageWindow(window, systemMessage, input, text);
    context.messageOpen = true;
    return false;
  }
  // A result of 1 marks the dismissing frame; only then does the flag drop, so the next state's
  // message can open.
  if (MessageWindow(window, false, input, std::string_view()) != 1) return false;
  context.messageOpen = false;
  return true;
}

FieldStep InvestigateFrame(FieldContext& context, MessageWindowState& window,
                           const InputSnapshot& input, GameState& state, const World& world) {
  if (!context.messageOpen) {
    context.selectedEvent =
        FindEventAt(TilePos{state.hero.x, state.hero.y}, world.events, state.flags);
    if (context.selectedEvent < 0) {
      FieldMessage(context, window, input, kNothingFound, true);
    } else {
      FieldMessage(context, window, input, world.events[context.selectedEvent].message, false);
    }
    return Investigate;
  }
  if (!FieldMessage(context, window, input, std::string_view(), false)) return Investigate;

  const int selected = context.selectedEvent;
  context.selectedEvent = -1;
  // No event, or an index beyond the list: back to the menu without spending a round.
  if (selected < 0 || selected >= static_cast<int>(world.events.size())) return Menu;
  if (ApplyEventOutcome(world.events[selected], state, world.enemies)) return {Menu, Ending};
  state.round += 1;
  return EnemyPhase;
}

FieldStep RoleEventFrame(FieldState role, FieldContext& context, MessageWindowState& window,
                         const InputSnapshot& input, GameState& state, const World& world) {
  const RoleEvent& event = role == DefeatEvent ? kDefeatEvent : kPrologueEvent;
  // For example, a list with a single event has no defeat event, so DefeatEvent goes straight to
  // GameOver with no message.
  if (world.events.size() <= event.index) {
    context.messageOpen = false;
    return {Menu, event.after};
  }
  const EventDef& def = world.events[event.index];
  if (!FieldMessage(context, window, input, def.message, false)) return role;
  if (ApplyEventOutcome(def, state, world.enemies)) return {Menu, Ending};
  RevealSight(state.hero, state.explored, world.levels, world.items);
  return {Menu, event.after};
}

FieldState NoShopFrame(FieldContext& context, MessageWindowState& window,
                       const InputSnapshot& input) {
  return FieldMessage(context, window, input, kNoShopHere, true) ? Menu : NoShop;
}

FieldState RestFrame(FieldContext& context, MessageWindowState& window, const InputSnapshot& input,
                     GameState& state, const World& world) {
  Hero& hero = state.hero;
  // Rest works only on a shop's tile and takes effect at once, with no message; the test is
  // skipped while the refusal is open, so those frames only wait for dismissal.
  if (!context.messageOpen && ShopAt(TilePos{hero.x, hero.y}, world.shops) != nullptr) {
    state.enemies = PlaceEnemies(world.spawns, world.enemies, TilePos{hero.x, hero.y});
    state.round += 1;
    // A level outside the table leaves hp unchanged.
    if (hero.level >= 0 && hero.level < static_cast<int32_t>(world.levels.size())) {
      hero.hp = world.levels[hero.level].maxHp;
    }
    return EnemyPhase;
  }
  return FieldMessage(context, window, input, kCannotRestHere, true) ? Menu : Rest;
}

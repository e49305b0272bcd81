#include "field/events.h"

#include <string>

#include "platform/text.h"
#include "data/new_game.h"
#include "field/field_view.h"

namespace {

const std::string kNothingFound = Sjis("何も見つかりませんでした");
const std::string kNoShopHere = Sjis("ここには店が存在しません");
const std::string kCannotRestHere = Sjis("ここでは休養できません");

constexpr size_t kPrologueEvent = 0;  // EventDef index shown at the start of a new game
constexpr size_t kDefeatEvent = 1;    // EventDef index shown after a lost battle

bool EnemyStandsOn(const std::vector<Enemy>& enemies, int32_t x, int32_t y) {
  for (const Enemy& enemy : enemies) {
    if (enemy.x == x && enemy.y == y) return true;
  }
  return false;
}

bool ShopStandsOn(const std::vector<ShopDef>& shops, int32_t x, int32_t y) {
  for (const ShopDef& shop : shops) {
    if (shop.x == x && shop.y == y) return true;
  }
  return false;
}

// Shows a role event (prologue or defeat event) and applies its outcome once it has been
// read. Returns true on the frame the outcome has been applied; `ended` tells whether it ended
// the game.
bool RunRoleEvent(FieldContext& context, MessageWindowState& window, const InputSnapshot& input,
                  GameState& state, const World& world, size_t index, bool& ended) {
  const EventDef& event = world.events[index];
  if (!FieldMessage(context, window, input, event.message, false)) return false;
  ended = ApplyEventOutcome(event, state, world.enemies);
  return true;
}

}  // namespace

// An event without a tile (negative x or y, -1 in the file) is never found, wherever the hero
// stands.
int FindEventAt(TilePos tile, const std::vector<EventDef>& events,
                const FlagList& flags) {
  for (size_t i = 0; i < events.size(); ++i) {
    const EventDef& event = events[i];
    if (event.x < 0 || event.y < 0) continue;
    if (event.x != tile.x || event.y != tile.y) continue;
    bool allowed = true;
    for (int32_t flag : event.flags) {
      if (!FlagIsSet(flags, flag)) allowed = false;
    }
    for (int32_t flag : event.notFlags) {
      if (FlagIsSet(flags, flag)) allowed = false;
    }
    if (allowed) return static_cast<int>(i);
  }
  return -1;
}

// An object naming no enemy row or a negative item id is skipped like an unknown type: there
// is nothing sound it could place or give.
bool ApplyEventOutcome(const EventDef& event, GameState& state,
                       const std::vector<EnemyDef>& enemyTable) {
  for (const EventObject& object : event.objects) {
    switch (object.type) {
      case PlaceEnemy:
        if (object.item >= 0 && object.item < static_cast<int32_t>(enemyTable.size()) &&
            !EnemyStandsOn(state.enemies, object.x, object.y)) {
          state.enemies.push_back(MakeEnemy(object.x, object.y, object.item, enemyTable));
        }
        break;
      case GiveItem:
        if (object.item >= 0) AddItem(state.hero, object.item);
        break;
      case EndGame:
        return true;
      default:
        break;
    }
  }
  if (event.onFlag >= 0) SetFlag(state.flags, event.onFlag);
  return false;
}

bool FieldMessage(FieldContext& context, MessageWindowState& window,
                  const InputSnapshot& input, std::string_view text, bool systemMessage) {
  if (!context.messageOpen) {
    // An empty text would make the window go on with whatever it still holds.
    if (text.empty()) window = MessageWindowState{};
    MessageWindow(window, systemMessage, input, text);
    context.messageOpen = true;
    return false;
  }
  if (MessageWindow(window, false, input, std::string_view()) != 1) return false;
  context.messageOpen = false;
  return true;
}

SceneId InvestigateFrame(FieldContext& context, MessageWindowState& window,
                         const InputSnapshot& input, GameState& state, const World& world) {
  if (!context.messageOpen) {
    context.selectedEvent =
        FindEventAt(TilePos{state.hero.x, state.hero.y}, world.events, state.flags);
    if (context.selectedEvent < 0) {
      FieldMessage(context, window, input, kNothingFound, true);
    } else {
      FieldMessage(context, window, input, world.events[context.selectedEvent].message, false);
    }
    return Field;
  }
  if (!FieldMessage(context, window, input, std::string_view(), false)) return Field;

  const int selected = context.selectedEvent;
  context.selectedEvent = -1;
  if (selected < 0 || selected >= static_cast<int>(world.events.size())) {
    context.state = Menu;
    return Field;
  }
  if (ApplyEventOutcome(world.events[selected], state, world.enemies)) {
    context.state = Menu;
    return Ending;
  }
  state.round += 1;
  context.state = EnemyPhase;
  return Field;
}

SceneId PrologueFrame(FieldContext& context, MessageWindowState& window,
                      const InputSnapshot& input, GameState& state, const World& world) {
  if (world.events.size() <= kPrologueEvent) {
    context.messageOpen = false;
    context.state = Menu;
    return Field;
  }
  bool ended = false;
  if (!RunRoleEvent(context, window, input, state, world, kPrologueEvent, ended)) return Field;
  context.state = Menu;
  if (ended) return Ending;
  RevealSight(state.hero, state.explored, world.levels, world.items);
  return Field;
}

SceneId DefeatEventFrame(FieldContext& context, MessageWindowState& window,
                         const InputSnapshot& input, GameState& state, const World& world) {
  if (world.events.size() <= kDefeatEvent) {
    context.messageOpen = false;
    context.state = Menu;
    return GameOver;
  }
  bool ended = false;
  if (!RunRoleEvent(context, window, input, state, world, kDefeatEvent, ended)) return Field;
  context.state = Menu;
  if (ended) return Ending;
  RevealSight(state.hero, state.explored, world.levels, world.items);
  return GameOver;
}

void NoShopFrame(FieldContext& context, MessageWindowState& window, const InputSnapshot& input) {
  if (FieldMessage(context, window, input, kNoShopHere, true)) context.state = Menu;
}

void RestFrame(FieldContext& context, MessageWindowState& window, const InputSnapshot& input,
               GameState& state, const World& world) {
  Hero& hero = state.hero;
  if (!context.messageOpen && ShopStandsOn(world.shops, hero.x, hero.y)) {
    state.enemies = PlaceEnemies(world.spawns, world.enemies, TilePos{hero.x, hero.y});
    state.round += 1;
    context.state = EnemyPhase;
    if (hero.level >= 0 && hero.level < static_cast<int32_t>(world.levels.size())) {
      hero.hp = world.levels[hero.level].maxHp;
    }
    return;
  }
  if (FieldMessage(context, window, input, kCannotRestHere, true)) context.state = Menu;
}

/*
 * Builds the small worlds, states, enemies and input that the field tests run on, and steps a
 * FieldRig one frame at a time the way the scene loop does. FixtureWorld turns each map character
 * into a terrain index, a tile and a chip handle. FixtureState and MakeRig then put a hero with
 * full hit points on that map. RunFrame moves the current keys into the previous ones before it
 * sets the new ones, so an action counts as a fresh press only when it was not held in the frame
 * before.
 */
#include "tests/field/field_fixture.h"

#include "platform/host_offscreen.h"
#include "platform/platform.h"
#include "platform/text.h"

namespace {

// Any character that is not listed, '.' included, becomes terrain 0, the plain.
int TerrainOf(char c) {
  switch (c) {
    case 'f': return 1;
    case 'h': return 2;
    case '~': return 3;
    case 'm': return 4;
    case 's': return 5;
    default: return 0;
  }
}

}  // namespace

World FixtureWorld(const std::vector<std::string>& rows) {
  World world;
  // Each pair is {hero cost, enemy cost} for terrain index t, and 99 marks a closed tile. For
  // example, mountain (index 4) is {99, 1}: the hero cannot enter it, but an enemy pays 1.
  const std::array<std::array<int32_t, 2>, 6> costs{
      {{1, 1}, {2, 1}, {3, 2}, {99, 99}, {99, 1}, {1, 4}}};
  for (size_t t = 0; t < costs.size(); ++t) {
    // The chip handle of terrain t is kChipBase + t, so draw records can be matched back to a
    // terrain.
    world.terrain.push_back({kChipBase + static_cast<int>(t), costs[t]});
  }
  for (size_t y = 0; y < rows.size(); ++y) {
    std::vector<Tile> row;
    for (size_t x = 0; x < rows[y].size(); ++x) {
      const int terrain = TerrainOf(rows[y][x]);
      row.push_back(
          {static_cast<int32_t>(x), static_cast<int32_t>(y), terrain, kChipBase + terrain});
    }
    world.tileMap.push_back(row);
  }
  world.levels = {{0, 20, {4, 5, 3, 4, 3}}, {10, 30, {5, 7, 4, 5, 4}}};
  world.items = {{Sjis("かぶと"), Head, 10, {0, 0, 1, 0, 2}},
                 {Sjis("くつ"), Feet, 10, {1, 0, 0, 0, 0}},
                 {Sjis("やくそう"), Consumable, 5, {10, 0, 0, 0, 0}}};
  for (int kind = 0; kind < 2; ++kind) {
    EnemyDef def;
    def.name = kind == 0 ? Sjis("いわ") : Sjis("おおかみ");
    def.hp = 8;
    def.move = 3;
    def.behaviour = kind == 0 ? Stand : Chase;
    def.attack = 3;
    def.sight = 5;
    for (int i = 0; i < 12; ++i) def.frames.push_back(kEnemyFrameBase + 100 * kind + i);
    world.enemies.push_back(def);
  }
  return world;
}

World PlainWorld(int width, int height) {
  return FixtureWorld(std::vector<std::string>(height, std::string(width, '.')));
}

GameState FixtureState(const World& world, int x, int y) {
  GameState state;
  state.hero.x = x;
  state.hero.y = y;
  for (int i = 0; i < 12; ++i) state.hero.frames.push_back(kHeroFrameBase + i);
  // Hit points start at level 0's maxHp, or at 1 when the world has no levels.
  state.hero.hp = world.levels.empty() ? 1 : world.levels[0].maxHp;
  // Each explored row gets the same width as its map row, and every entry starts at 0.
  for (const auto& row : world.tileMap) state.explored.emplace_back(row.size(), 0);
  state.round = 1;
  state.cursor = {x, y};
  return state;
}

Enemy FixtureEnemy(const World& world, int x, int y, int kind) {
  return MakeEnemy(x, y, kind, world.enemies);
}

namespace {

void SetKeys(std::array<uint8_t, kKeyCount>& keys, const KeyBindings& bindings,
             std::initializer_list<Action> actions) {
  // The array is cleared first, so only the listed actions end up down.
  keys.fill(0);
  for (Action action : actions) keys[bindings.keyboardRow[action]] = 1;
}

}  // namespace

std::unique_ptr<FixtureInput> MakeInput(std::initializer_list<Action> held,
                                        std::initializer_list<Action> before) {
  auto input = std::make_unique<FixtureInput>();
  input->snapshot = InitialInputSnapshot();
  SetDefaultKeyBindings(input->snapshot, input->bindings);
  // The pad is cleared as well, so only keyboard state affects the press logic.
  input->snapshot.prevPad = 0;
  SetKeys(input->snapshot.keys, input->bindings, held);
  SetKeys(input->snapshot.prevKeys, input->bindings, before);
  return input;
}

std::unique_ptr<FieldRig> MakeRig(World world, int x, int y) {
  OffscreenReset();
  auto rig = std::make_unique<FieldRig>();
  rig->world = std::move(world);
  rig->state = FixtureState(rig->world, x, y);
  rig->input = InitialInputSnapshot();
  SetDefaultKeyBindings(rig->input, rig->bindings);
  return rig;
}

SceneId RunFrame(FieldRig& rig, std::initializer_list<Action> held, bool newGameFlag) {
  ClearBackBuffer();
  // The previous frame's keys are copied before the new ones are written. Holding the same action
  // in two RunFrame calls in a row therefore counts as one press, which is why PressTimes puts an
  // empty frame between presses.
  rig.input.prevKeys = rig.input.keys;
  rig.input.prevPad = rig.input.pad;
  SetKeys(rig.input.keys, rig.bindings, held);
  return FieldFrame(rig.context, *rig.screens, rig.window, rig.input, rig.state, rig.world, -1,
                    newGameFlag);
}

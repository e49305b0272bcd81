// Investigation, the prologue and defeat events, the shop-less message and rest, driven frame
// by frame as the field runs them, with Decide pressed after the first frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/world_rules.h"
#include "field/events.h"
#include "field/field_loop.h"
#include "platform/host_offscreen.h"
#include "platform/text.h"
#include "tests/field/field_fixture.h"

namespace {

// Fields follow EventObject's order: type, item, x, y. The tile defaults to -1 for objects that
// need no position, such as GiveItem and EndGame.
EventObject Object(int32_t type, int32_t item, int32_t x = -1, int32_t y = -1) {
  return EventObject{type, item, x, y};
}

// The onFlag value of -1 and the empty flag lists are the defaults for events that raise no flag
// and have no flag conditions.
EventDef Event(std::string message, int32_t x, int32_t y, std::vector<EventObject> objects,
               int32_t onFlag = -1, std::vector<int32_t> flags = {},
               std::vector<int32_t> notFlags = {}) {
  EventDef event;
  event.message = std::move(message);
  event.x = x;
  event.y = y;
  event.objects = std::move(objects);
  event.onFlag = onFlag;
  event.flags = std::move(flags);
  event.notFlags = std::move(notFlags);
  return event;
}

// The fixture's 8 x 8 plain (two enemy kinds) with shops on (1,1) and (2,2); the second
// stands on an enemy's spawn.
World MakeWorld() {
  // PlainWorld supplies the fixture's levels, which are replaced below by a single level.
  World world = PlainWorld(8, 8);
  LevelRow level;
  level.maxHp = 30;
  // As in the fixture, the first stat is Move and the last is Sight, so the hero has Move 4 and
  // Sight 1. The prologue test checks that reveal of 1 around (5,5).
  level.stats = {4, 5, 5, 5, 1};
  // maxHp 30 is the value the rest test expects the hero to be healed to.
  world.levels = {level};
  // There are five items, so the item indices 1 to 4 used by GiveItem below all fall inside the
  // list.
  world.items.resize(5);
  world.shops = {ShopDef{1, 1, {0}}, ShopDef{2, 2, {0}}};
  // Rest restocks the enemies from this list. The spawn on (2,2) shares a tile with the second
  // shop.
  world.spawns = {EnemySpawn{6, 6, 0}, EnemySpawn{2, 2, 1}, EnemySpawn{4, 6, 0}};
  // Position matters here. Entry 0 is read as the prologue and entry 1 as the defeat event, as the
  // role-event tests show by truncating the list. "first" and "second" share (3,3): "first" needs
  // flag 5 clear and sets it, while "second" needs flag 5 set.
  world.events = {
      Event("Welcome", -1, -1, {Object(GiveItem, 2)}, 9),
      Event("Fallen", -1, -1, {}),
      Event("first", 3, 3, {Object(GiveItem, 1)}, 5, {}, {5}),
      Event("second", 3, 3, {}, -1, {5}),
      Event("end", 4, 4, {Object(GiveItem, 3), Object(EndGame, 0), Object(GiveItem, 4)}, 6),
      Event("", 0, 7, {}),
  };
  return world;
}

// Hit points of 3 are below maxHp 30 and the round is 10, so a heal or a round's cost shows up as
// a change.
GameState MakeState(TilePos hero) {
  GameState state;
  state.hero.x = hero.x;
  state.hero.y = hero.y;
  state.hero.level = 0;
  state.hero.hp = 3;
  state.round = 10;
  state.explored.assign(8, std::vector<int32_t>(8, 0));
  return state;
}

// This is an exact match on a whole draw text, not a substring test. Typed messages are therefore
// checked by their single first character.
bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class FieldEvents : public testing::Test {
 protected:
  void SetUp() override {
    // Clears the offscreen host's records from any earlier test.
    OffscreenReset();
    idle_ = InitialInputSnapshot();
    SetDefaultKeyBindings(idle_, bindings_);
    // With prevKeys empty and never updated, Decide in decide_ reads as a fresh press in every
    // frame it is passed.
    idle_.prevKeys.fill(0);
    decide_ = idle_;
    // keyboardRow maps an action to its key index under the default bindings.
    decide_.keys[bindings_.keyboardRow[Decide]] = 1;
  }

  struct Run {
    // Menu is the value left when no frame has run.
    FieldState next = Menu;  // the state the last frame asked for
    SceneId scene = Field;
    int frames = 0;
    std::vector<std::string> firstTexts;  // UTF-8 texts of the first frame
  };

  // Calls `step` once per frame (the first frame without input, then Decide held down
  // freshly every frame) while it asks to stay in `fieldState` and in the field.
  Run Drive(FieldState fieldState, const std::function<FieldStep(const InputSnapshot&)>& step) {
    Run run;
    // The 200-frame cap ends the run if a state never leaves, instead of looping forever.
    while (run.frames < 200) {
      // Each frame starts from an empty back buffer, so the recorded texts belong to that frame
      // only.
      ClearBackBuffer();
      // Frame 1 runs idle so the opening frame cannot be skipped by Decide. A message that opens
      // in frame 1 and closes on Decide gives a run of 2 frames.
      const FieldStep next = step(run.frames == 0 ? idle_ : decide_);
      run.next = next.next;
      run.scene = next.scene;
      ++run.frames;
      // Only the first frame's texts are kept, while the message is still being opened or typed.
      if (run.frames == 1) run.firstTexts = OffscreenFrameTextsUtf8();
      // The run ends on the first frame that asks for another state or scene, and that frame is
      // counted in frames.
      if (run.scene != Field || run.next != fieldState) break;
    }
    return run;
  }

  // context_ and window_ persist between calls, so a second investigation in the same test
  // continues from what the first left behind.
  Run RunInvestigation(GameState& state) {
    return Drive(Investigate, [&](const InputSnapshot& input) {
      return InvestigateFrame(context_, window_, input, state, world_);
    });
  }

  // The world is rebuilt for each test, so tests can change world_.events without affecting one
  // another.
  World world_ = MakeWorld();
  FieldContext context_;
  MessageWindowState window_;
  KeyBindings bindings_;
  InputSnapshot idle_;
  InputSnapshot decide_;
};

TEST_F(FieldEvents, NothingFoundIsShownAtOnceAndCostsNoRound) {
  // No event stands on (6,1).
  GameState state = MakeState({6, 1});
  const Run run = RunInvestigation(state);
  EXPECT_TRUE(Contains(run.firstTexts, "何も見つかりませんでした"));
  // Two frames: the idle frame shows the message at once, and Decide closes it.
  EXPECT_EQ(run.frames, 2);
  EXPECT_EQ(run.scene, Field);
  EXPECT_EQ(run.next, Menu);
  EXPECT_FALSE(context_.messageOpen);
  // Finding nothing costs no round and leads back to the menu, not to the enemy phase.
  EXPECT_EQ(state.round, 10);
}

TEST_F(FieldEvents, FlagsAndNotFlagsOnOneTileFireTheFirstEventOnceThenTheSecond) {
  GameState state = MakeState({3, 3});
  Run run = RunInvestigation(state);
  // Typed: one character in the first frame, then one per frame, then Decide.
  EXPECT_TRUE(Contains(run.firstTexts, "f"));
  // "first" has 5 characters: frames 1 to 5 type them, and frame 6 is the Decide that closes the
  // message. Decide held during typing does not skip it.
  EXPECT_EQ(run.frames, 6);
  EXPECT_EQ(run.next, EnemyPhase);
  EXPECT_EQ(context_.selectedEvent, -1);
  // An event that fires costs a round: 10 becomes 11.
  EXPECT_EQ(state.round, 11);
  // The event's onFlag of 5 has been raised.
  EXPECT_TRUE(FlagIsSet(state.flags, 5));
  ASSERT_GE(state.hero.inventory.size(), 2u);
  // GiveItem 1 adds one of item 1.
  EXPECT_EQ(state.hero.inventory[1], 1);

  // With flag 5 set, "first" is blocked by its notFlags, so "second" fires on each later visit.
  for (int again = 0; again < 2; ++again) {
    run = RunInvestigation(state);
    EXPECT_TRUE(Contains(run.firstTexts, "s"));
    // "second" has 6 characters, so 6 typing frames plus Decide gives 7.
    EXPECT_EQ(run.frames, 7);
    EXPECT_EQ(run.next, EnemyPhase);
    EXPECT_EQ(state.round, 12 + again);
    // "second" gives nothing, so the count from "first" stays at 1.
    EXPECT_EQ(state.hero.inventory[1], 1);
  }
  // FindEventAt returns the index of the event that qualifies under the current flags.
  EXPECT_EQ(FindEventAt({3, 3}, world_.events, state.flags), 3);
  // The role events also sit at (-1,-1), but no event is found there, so FindEventAt does not
  // return them by tile.
  EXPECT_EQ(FindEventAt({-1, -1}, world_.events, state.flags), -1);
}

TEST_F(FieldEvents, EndGameStopsTheOutcomeAtOnce) {
  GameState state = MakeState({4, 4});
  const Run run = RunInvestigation(state);
  // EndGame switches the scene to the ending in the same run.
  EXPECT_EQ(run.scene, Ending);
  EXPECT_EQ(run.next, Menu);
  EXPECT_FALSE(context_.messageOpen);
  // The round is not charged when the game ends.
  EXPECT_EQ(state.round, 10);
  ASSERT_GE(state.hero.inventory.size(), 4u);
  // The GiveItem before EndGame was applied.
  EXPECT_EQ(state.hero.inventory[3], 1);
  // The GiveItem after EndGame was not applied: the inventory either never grew to index 4 or
  // holds 0 there.
  EXPECT_TRUE(state.hero.inventory.size() == 4 || state.hero.inventory[4] == 0);
  // The outcome stopped before the event's onFlag of 6 could be raised.
  EXPECT_FALSE(FlagIsSet(state.flags, 6));
}

TEST_F(FieldEvents, EventWithAnEmptyMessageShowsNoLeftoverText) {
  GameState state = MakeState({0, 7});
  // Puts text into the shared window first, to show that an event with an empty message does not
  // bring the old text back.
  MessageWindow(window_, true, idle_, "left over");
  const Run run = RunInvestigation(state);
  EXPECT_FALSE(Contains(run.firstTexts, "left over"));
  // Two frames: the empty message, then the Decide that closes it. The event still fires and leads
  // to the enemy phase.
  EXPECT_EQ(run.frames, 2);
  EXPECT_EQ(run.next, EnemyPhase);
}

TEST(EventOutcome, PlacesEnemiesOnlyOnTilesNoEnemyHolds) {
  const World world = MakeWorld();
  GameState state = MakeState({5, 5});
  // A kind-1 enemy already holds (6,6).
  state.enemies.push_back(MakeEnemy(6, 6, 1, world.enemies));
  // Outcome per object: (6,5) kind 0 is placed; (6,6) is held, so it is skipped; type 9 does
  // nothing; kinds 99 and -1 are skipped as outside the enemy list; GiveItem -3 gives nothing;
  // kind 1 on the hero's tile (5,5) is placed; the second (6,5) is skipped because the first
  // placement now holds it.
  const EventDef event =
      Event("", 5, 5,
            {Object(PlaceEnemy, 0, 6, 5), Object(PlaceEnemy, 0, 6, 6), Object(9, 1, 1, 1),
             Object(PlaceEnemy, 99, 7, 7), Object(PlaceEnemy, -1, 7, 6), Object(GiveItem, -3),
             Object(PlaceEnemy, 1, 5, 5), Object(PlaceEnemy, 0, 6, 5)},
            7);
  EXPECT_FALSE(ApplyEventOutcome(event, state, world.enemies));
  ASSERT_EQ(state.enemies.size(), 3u);
  EXPECT_EQ(state.enemies[0].kind, 1);  // the one already standing on (6,6)
  EXPECT_EQ(state.enemies[1].x, 6);
  EXPECT_EQ(state.enemies[1].y, 5);
  EXPECT_EQ(state.enemies[1].kind, 0);
  // The hero's own tile does not prevent a placement.
  EXPECT_EQ(state.enemies[2].x, 5);
  EXPECT_EQ(state.enemies[2].y, 5);
  EXPECT_EQ(state.enemies[2].kind, 1);
  EXPECT_TRUE(state.hero.inventory.empty());
  // The onFlag of 7 is raised even though some objects were skipped.
  EXPECT_TRUE(FlagIsSet(state.flags, 7));
}

TEST_F(FieldEvents, PrologueShowsEntryZeroThenAppliesItWithoutARound) {
  GameState state = MakeState({5, 5});
  const Run run = Drive(Prologue, [&](const InputSnapshot& input) {
    return RoleEventFrame(Prologue, context_, window_, input, state, world_);
  });
  EXPECT_TRUE(Contains(run.firstTexts, "W"));
  // "Welcome" has 7 characters typed in frames 1 to 7, and Decide in frame 8 closes it.
  EXPECT_EQ(run.frames, 8);
  EXPECT_EQ(run.scene, Field);
  EXPECT_EQ(run.next, Menu);
  // The prologue costs no round and leads to the menu.
  EXPECT_EQ(state.round, 10);
  ASSERT_GE(state.hero.inventory.size(), 3u);
  EXPECT_EQ(state.hero.inventory[2], 1);
  EXPECT_TRUE(FlagIsSet(state.flags, 9));
  // Sight 1 around (5,5) has been revealed after the outcome.
  EXPECT_EQ(state.explored[4][5], 1);
  EXPECT_EQ(state.explored[5][6], 1);
  EXPECT_EQ(state.explored[4][4], 0);
}

bool AnyStartsWith(const std::vector<std::string>& texts, const std::string& prefix) {
  // rfind with a start position of 0 can only match at index 0, so this is a starts-with test.
  return std::any_of(texts.begin(), texts.end(),
                     [&](const std::string& text) { return text.rfind(prefix, 0) == 0; });
}

// Through the field's own frame, as the scene loop runs it: the prologue opens a new game
// (also one started after a finished play-through) and never a loaded one.
TEST_F(FieldEvents, PrologueOpensEveryNewGameButNoLoadedOne) {
  auto screens = std::make_unique<FieldScreens>();
  // Each call clears the back buffer and runs the field's full frame, as the scene loop does.
  // newGame is true only in the frame a game starts.
  auto frame = [&](GameState& state, const InputSnapshot& input, bool newGame) {
    ClearBackBuffer();
    return FieldFrame(context_, *screens, window_, input, state, world_, -1, newGame);
  };

  GameState game = MakeState({5, 5});
  // A new game enters the prologue in its very first frame, and the message's first character is
  // already drawn.
  EXPECT_EQ(frame(game, idle_, true), Field);
  EXPECT_EQ(context_.state, Prologue);
  EXPECT_TRUE(Contains(OffscreenFrameTextsUtf8(), "W"));
  // Sight has already been revealed around the hero in that first frame.
  EXPECT_EQ(game.explored[5][6], 1);
  // The loop is capped at 100 frames in case the prologue never ends.
  for (int frames = 1; context_.state == Prologue && frames < 100; ++frames) {
    frame(game, decide_, false);
  }
  EXPECT_EQ(context_.state, Menu);
  EXPECT_TRUE(FlagIsSet(game.flags, 9));
  EXPECT_EQ(game.round, 10);

  // context_ is left in Menu by the game above. A loaded game never gets newGame, so it shows the
  // menu, including the "Round:" text, and no prologue.
  GameState loaded = MakeState({3, 3});
  for (int frames = 0; frames < 3; ++frames) {
    EXPECT_EQ(frame(loaded, idle_, false), Field);
    EXPECT_EQ(context_.state, Menu);
    const std::vector<std::string> texts = OffscreenFrameTextsUtf8();
    EXPECT_FALSE(Contains(texts, "W"));
    EXPECT_TRUE(AnyStartsWith(texts, "Round:"));
  }
  // The prologue's outcome, flag 9 and item 2, was never applied to the loaded game.
  EXPECT_FALSE(FlagIsSet(loaded.flags, 9));
  EXPECT_TRUE(loaded.hero.inventory.empty());

  // context_ is the same one as before, so the prologue is started again by the newGame flag
  // alone.
  GameState next = MakeState({5, 5});
  frame(next, idle_, true);
  EXPECT_EQ(context_.state, Prologue);
  EXPECT_TRUE(Contains(OffscreenFrameTextsUtf8(), "W"));
}

TEST_F(FieldEvents, RoleEventsMissingFromTheFileAreSkipped) {
  struct Case {
    const char* what;
    FieldState fieldState;
    size_t events;
    SceneId scene;
  } cases[] = {{"no prologue", Prologue, 0, Field},
               {"no defeat event", DefeatEvent, 1, GameOver},
               {"no events at all, defeat", DefeatEvent, 0, GameOver}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The full event list is restored, then truncated. 0 entries leaves no prologue, and 1 entry
    // keeps the prologue but leaves no defeat event.
    world_.events = MakeWorld().events;
    world_.events.resize(c.events);
    GameState state = MakeState({5, 5});
    const Run run = Drive(c.fieldState, [&](const InputSnapshot& input) {
      return RoleEventFrame(c.fieldState, context_, window_, input, state, world_);
    });
    // A missing role event ends in one frame with nothing drawn. Defeat goes straight to the
    // game-over scene.
    EXPECT_EQ(run.frames, 1);
    EXPECT_EQ(run.scene, c.scene);
    EXPECT_EQ(run.next, Menu);
    EXPECT_FALSE(context_.messageOpen);
    EXPECT_TRUE(run.firstTexts.empty());
  }
}

TEST_F(FieldEvents, DefeatEventLeadsToGameOverOrToTheEndingWhenItEndsTheGame) {
  for (bool endsGame : {false, true}) {
    SCOPED_TRACE(endsGame ? "ends the game" : "plain");
    // The false case runs first, so replacing the defeat event's objects with EndGame only affects
    // the second case.
    if (endsGame) world_.events[1].objects = {Object(EndGame, 0)};
    GameState state = MakeState({5, 5});
    state.hero.hp = 0;
    const Run run = Drive(DefeatEvent, [&](const InputSnapshot& input) {
      return RoleEventFrame(DefeatEvent, context_, window_, input, state, world_);
    });
    EXPECT_TRUE(Contains(run.firstTexts, "F"));
    // "Fallen" has 6 characters typed, plus the Decide that closes it, giving 7 frames.
    EXPECT_EQ(run.frames, 7);
    EXPECT_EQ(run.scene, endsGame ? Ending : GameOver);
    EXPECT_EQ(run.next, Menu);
    // The defeat event does not touch hit points or the round.
    EXPECT_EQ(state.hero.hp, 0);
    EXPECT_EQ(state.round, 10);
  }
}

TEST_F(FieldEvents, NoShopMessageIsShownAtOnceAndReturnsToTheMenu) {
  GameState state = MakeState({5, 5});
  const Run run = Drive(
      NoShop, [&](const InputSnapshot& input) { return NoShopFrame(context_, window_, input); });
  EXPECT_TRUE(Contains(run.firstTexts, "ここには店が存在しません"));
  // Two frames: the message shows at once, then Decide closes it.
  EXPECT_EQ(run.frames, 2);
  EXPECT_EQ(run.next, Menu);
  EXPECT_EQ(state.round, 10);
}

TEST_F(FieldEvents, RestRestocksTheEnemiesOnlyOnAShopTile) {
  struct Case {
    const char* what;
    TilePos hero;
    bool rests;
    // Enemy positions in list order after the rest.
    std::vector<TilePos> enemies;  // after the rest
  } cases[] = {
      {"on a shop", {1, 1}, true, {{6, 6}, {2, 2}, {4, 6}}},
      {"on a shop over a spawn", {2, 2}, true, {{6, 6}, {4, 6}}},
      {"away from the shops", {3, 3}, false, {{7, 7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState state = MakeState(c.hero);
    // This enemy stands on no spawn, so it shows that a rest replaces the whole enemy list.
    state.enemies.push_back(MakeEnemy(7, 7, 1, world_.enemies));  // placed by an event
    const Run run = Drive(Rest, [&](const InputSnapshot& input) {
      return RestFrame(context_, window_, input, state, world_);
    });
    std::vector<TilePos> enemies;
    for (const Enemy& enemy : state.enemies) enemies.push_back({enemy.x, enemy.y});
    EXPECT_EQ(enemies, c.enemies);
    EXPECT_FALSE(context_.messageOpen);
    if (c.rests) {
      // A successful rest finishes in one frame with nothing drawn. It costs a round and heals to
      // level 0's maxHp of 30.
      EXPECT_EQ(run.frames, 1);
      EXPECT_TRUE(run.firstTexts.empty());
      EXPECT_EQ(run.next, EnemyPhase);
      EXPECT_EQ(state.round, 11);
      EXPECT_EQ(state.hero.hp, 30);
    } else {
      // Away from a shop, a message is shown instead, and hit points, round and enemies stay as
      // they were.
      EXPECT_TRUE(Contains(run.firstTexts, "ここでは休養できません"));
      EXPECT_EQ(run.frames, 2);
      EXPECT_EQ(run.next, Menu);
      EXPECT_EQ(state.round, 10);
      EXPECT_EQ(state.hero.hp, 3);
    }
  }
}

}  // namespace

// What the panels show, checked against the game itself: the item screen's description, the
// message window's pages as the player pages through them, and the story view's layout.
#include "editor/ui/panels/panel_logic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/ui/panels/message_preview.h"
#include "editor/ui/panels/offscreen_frame.h"
#include "editor/ui/panels/panels.h"
#include "menus/item_screen.h"
#include "tests/support/frame_driver.h"

namespace {

ItemDef MakeItem(int32_t kind, std::array<int32_t, kStatCount> bonus) {
  ItemDef item;
  item.name = Sjis("テスト");
  item.kind = kind;
  item.bonus = bonus;
  return item;
}

// The whole back buffer as it stands, 0xAARRGGBB with alpha 255.
std::vector<uint32_t> BackBufferPixels() {
  std::vector<uint32_t> pixels;
  pixels.reserve(static_cast<size_t>(kScreenWidth) * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) pixels.push_back(0xFF000000u | OffscreenPixel(x, y));
  }
  return pixels;
}

// The item panel's description column is the text the item screen writes into its message
// window for the selected item, for every kind (and nothing for a kind the game does not know).
TEST(ItemDescriptionText, IsWhatTheItemScreenShows) {
  const ItemDef items[] = {
      MakeItem(Consumable, {30, 0, 0, 0, 0}), MakeItem(Head, {1, 2, 3, 4, 5}),
      MakeItem(RightHand, {0, 12, 0, -1, 0}), MakeItem(LeftHand, {0, 0, 7, 0, 0}),
      MakeItem(Body, {-1, 0, 20, -2, 0}),     MakeItem(Feet, {2, 0, 1, 3, 1}),
      MakeItem(7, {1, 1, 1, 1, 1}),
  };
  for (const ItemDef& item : items) {
    SCOPED_TRACE(item.kind);
    FrameDriver driver;
    ItemScreenMemory memory;
    MessageWindowState window;
    Hero hero;
    hero.inventory = {1};
    bool itemUsed = false;
    LevelTable levels(1);
    driver.NextFrame();
    ItemScreen(memory, window, hero, itemUsed, {item}, levels, driver.input);
    std::string shown = TextAt(0, 416);
    if (!TextAt(0, 432).empty()) shown += "\n" + TextAt(0, 432);
    EXPECT_EQ(ItemDescriptionUtf8(item), shown);
  }
  EXPECT_EQ(ItemDescriptionUtf8(items[1]), "頭装備アイテム\n移動1 攻撃2 防御3 速さ4 視界5");
}

// The pictures the game shows while the player reads `sjis`: each page once it has been typed
// out (one character a frame), Decide turning the pages until the message closes.
std::vector<std::vector<uint32_t>> PagesAsThePlayerSeesThem(const std::string& sjis) {
  FrameDriver driver;
  MessageWindowState window;
  std::vector<std::vector<uint32_t>> pages;
  driver.NextFrame();
  MessageWindow(window, false, driver.input, sjis);
  const int typingFrames = static_cast<int>(sjis.size()) + 4;  // a page types in fewer frames
  for (int page = 0; page < 100; ++page) {
    for (int frame = 0; frame < typingFrames; ++frame) {
      driver.NextFrame();
      MessageWindow(window, false, driver.input, "");
    }
    pages.push_back(BackBufferPixels());
    driver.NextFrame({kKeyReturn});
    if (MessageWindow(window, false, driver.input, "") == 1) break;
  }
  return pages;
}

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// The preview is the game's own window: page for page and pixel for pixel what the player
// sees once each page is typed out, for wrapping at 640 px, the line break, page breaks, a
// break that falls on a page's end, and a two-byte character that no longer fits a line.
TEST(MessagePreview, EqualsTheGamesMessageWindowPageForPage) {
  const std::string texts[] = {
      Sjis("こんにちは"),
      Sjis(Repeat("あ", 50)),  // wraps after 40 characters
      Sjis("一行目\n二行目\n\n四行目"),
      Sjis(Repeat("長い話です。", 40)),                    // several pages
      Sjis("1\n2\n3\n4\n5\n6\n7\n8\n9"),                   // breaks on a page's end
      Sjis(Repeat("ab", 45) + "\n" + Repeat("かき", 30)),  // 80-byte line limit
      Sjis(Repeat("a", 79) + "あい" + Repeat("b", 300)),   // a lead byte at the wrap
      std::string(),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(Utf8(text));
    std::vector<std::vector<uint32_t>> expected = PagesAsThePlayerSeesThem(text);
    std::vector<MessagePage> pages = MessagePages(text);
    ASSERT_EQ(pages.size(), expected.size());
    for (size_t i = 0; i < pages.size(); ++i) {
      std::vector<uint32_t> preview = DrawGameFrame([&] { DrawMessagePage(pages[i]); });
      EXPECT_TRUE(preview == expected[i]) << "page " << i;
    }
  }
}

TEST(MessagePreview, CountsPagesOfFourLines) {
  EXPECT_EQ(MessagePages(Sjis("1\n2\n3\n4")).size(), 1u);
  EXPECT_EQ(MessagePages(Sjis("1\n2\n3\n4\n5")).size(), 2u);
  EXPECT_EQ(MessagePages(Sjis(Repeat("あ", 161))).size(), 2u);  // 4 lines of 40, one more
  EXPECT_EQ(PageText(MessagePages(Sjis("1\n2\n3\n4\n5"))[1]), "5");
}

TEST(MessageText, ConvertsAndFlagsWhatShiftJisCannotHold) {
  EXPECT_EQ(MessageToSjis("宝箱を見つけた"), Sjis("宝箱を見つけた"));
  EXPECT_EQ(MessageToUtf8(Sjis("宝箱\n中身")), "宝箱\n中身");
  EXPECT_TRUE(FitsShiftJis("勇者は①を手に入れた"));
  EXPECT_FALSE(FitsShiftJis("絵文字🐉"));
  EXPECT_FALSE(FitsShiftJis("한글"));
}

StoryNode Node(int32_t event, std::vector<int32_t> needs, int32_t sets, bool canFire,
               bool onTile = true, bool reachable = true) {
  StoryNode node;
  node.event = event;
  node.needs = std::move(needs);
  node.sets = sets;
  node.canFire = canFire;
  node.onTile = onTile;
  node.reachable = reachable;
  return node;
}

// A chain 0 -> 2 -> 3 (flags 10 and 11), event 1 forbidding 10, event 4 waiting for flag 99
// that nobody sets, event 5 on a tile the hero cannot reach.
StoryGraph ChainStory() {
  StoryGraph graph;
  graph.nodes = {Node(0, {}, 10, true, false), Node(1, {}, -1, true, false),
                 Node(2, {10}, 11, true),      Node(3, {11}, -1, true),
                 Node(4, {99}, -1, false),     Node(5, {}, -1, false, true, false)};
  graph.edges = {{0, 2, 10, false}, {2, 3, 11, false}, {0, 1, 10, true}};
  graph.flagsNobodySets = {99};
  return graph;
}

TEST(StoryLayout, ChainsReadLeftToRightAndDeadEventsAreMarked) {
  StoryGraph graph = ChainStory();
  StoryLayout layout = LayOutStory(graph);
  ASSERT_EQ(layout.events.size(), 6u);
  ASSERT_EQ(layout.missingFlags.size(), 1u);
  EXPECT_EQ(layout.missingFlags[0].column, 0);
  const int32_t wantColumns[] = {1, 1, 2, 3, 1, 1};  // a forbidding edge does not push right
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(layout.events[i].column, wantColumns[i]) << i;
  EXPECT_EQ(layout.columns, 4);
  // Every place is taken once.
  for (size_t i = 0; i < 6; ++i) {
    for (size_t j = i + 1; j < 6; ++j) {
      EXPECT_FALSE(layout.events[i].column == layout.events[j].column &&
                   layout.events[i].row == layout.events[j].row);
    }
  }
  EXPECT_EQ(DeadEvents(graph), (std::vector<int32_t>{4, 5}));
  EXPECT_EQ(MarkOf(graph.nodes[4]), StoryMark::NeverFires);
  EXPECT_EQ(MarkOf(graph.nodes[5]), StoryMark::Unreachable);
  EXPECT_EQ(MarkOf(graph.nodes[1]), StoryMark::Fires);
  // An event that did not fire in a part of the story too large to follow is not dead.
  graph.nodes[4].judged = false;
  EXPECT_EQ(MarkOf(graph.nodes[4]), StoryMark::Unjudged);
  EXPECT_EQ(DeadEvents(graph), (std::vector<int32_t>{5}));
}

TEST(StoryLayout, FlagsInACircleDoNotHangTheLayout) {
  StoryGraph graph;
  graph.nodes = {Node(0, {2}, 1, false), Node(1, {1}, 2, false)};
  graph.edges = {{0, 1, 1, false}, {1, 0, 2, false}};
  StoryLayout layout = LayOutStory(graph);
  ASSERT_EQ(layout.events.size(), 2u);
  EXPECT_LE(layout.columns, 3);
}

TEST(LevelCurves, RisesAndDropsPerLevel) {
  LevelTable levels(3);
  levels[0].exp = 0;
  levels[1].exp = 10;
  levels[2].exp = 40;
  levels[0].maxHp = 20;
  levels[1].maxHp = 30;
  levels[2].maxHp = 25;  // a level that loses hit points
  levels[2].stats[Attack] = 5;
  std::vector<LevelCurve> curves = LevelCurves(levels);
  ASSERT_EQ(curves.size(), 5u);
  EXPECT_EQ(curves[0].steps, (std::vector<float>{0, 10, 30}));
  EXPECT_TRUE(curves[0].drops.empty());
  EXPECT_EQ(curves[1].values, (std::vector<float>{20, 30, 25}));
  EXPECT_EQ(curves[1].drops, (std::vector<int32_t>{2}));
  EXPECT_EQ(curves[2].values, (std::vector<float>{0, 0, 5}));
}

TEST(ProblemJump, TilesAndRowsAndNothingElse) {
  Problem tile;
  tile.jump = JumpKind::Tile;
  tile.x = 3;
  tile.y = 4;
  JumpRequest jump = JumpFor(tile);
  EXPECT_EQ(jump.kind, JumpKind::Tile);
  EXPECT_EQ(jump.x, 3);
  EXPECT_EQ(jump.y, 4);

  Problem row;
  row.jump = JumpKind::Row;
  row.table = static_cast<int32_t>(Table::Items);
  row.row = 2;
  jump = JumpFor(row);
  EXPECT_EQ(jump.kind, JumpKind::Row);
  EXPECT_EQ(jump.table, Table::Items);
  EXPECT_EQ(jump.row, 2);

  row.table = 42;  // names no table
  EXPECT_EQ(JumpFor(row).kind, JumpKind::None);
  EXPECT_EQ(JumpFor(Problem{}).kind, JumpKind::None);
}

TEST(WalkFrameTest, WalksFacingDown) {
  EXPECT_EQ(WalkFrame(0), 6);
  EXPECT_EQ(WalkFrame(8), 7);
  EXPECT_EQ(WalkFrame(16), 8);
  EXPECT_EQ(WalkFrame(24), 7);
  EXPECT_EQ(WalkFrame(32), 6);
}

}  // namespace

namespace {

// A cheap check runs again on the next frame after an edit; a slow one rests as long as it
// took; an unchanged world never runs it again.
TEST(LiveCheckTest, CheapChecksFollowAtOnceSlowOnesWait) {
  struct Case {
    double cost;        // seconds the last run took (at time 10)
    uint64_t revision;  // the model's revision now
    double now;         // seconds
    bool due;
  };
  const Case cases[] = {
      {0.001, 1, 10.0, false},                        // nothing changed
      {0.001, 2, 10.0, true},                         // changed, cheap: at once
      {0.5, 2, 10.0, false},                          // changed, slow: not yet
      {0.5, 2, 10.4, false},   {0.5, 2, 10.5, true},  // its own cost later
      {0.5, 1, 20.0, false},                          // slow but nothing changed
  };
  for (const Case& c : cases) {
    LiveCheck check;
    EXPECT_TRUE(LiveCheckDue(check, c.revision, c.now));  // never run: always due
    LiveCheckDone(check, 1, 10.0, c.cost);
    EXPECT_EQ(LiveCheckDue(check, c.revision, c.now), c.due) << c.cost << " " << c.now;
  }
}

}  // namespace

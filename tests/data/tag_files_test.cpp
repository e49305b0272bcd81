/*
 * Exercises the tag-based event and shop loaders. An event or shop tag opens a record, value tags
 * inside fill its fields, and text or unknown tags outside records are ignored. Tag names match
 * with case and spaces ignored. A structural error stops reading, keeps the records completed
 * before it and shows one message. A file that ends inside a record just drops that record
 * silently.
 */
#include <gtest/gtest.h>

#include "data/tag_files.h"
#include "tests/data/data_fixture.h"

using TagFiles = DataTest;

// One event covers every field: coordinates, repeated flag and notflag tags collected in order,
// onflag, a message with br, and objects each carrying their own type, item and coordinates.
TEST_F(TagFiles, FullEventWithObjects) {
  auto events = LoadEvents(Put("e.wtl", R"(
<event>
  <coordinate_x>12</coordinate_x><coordinate_y>4</coordinate_y>
  <flag>0</flag><flag>3</flag><notflag>1</notflag><onflag>2</onflag>
  <message>湖の ほとり<br>やくそう</message>
  <object><object_type>1</object_type><object_item>0</object_item>
          <object_coordinate_x>5</object_coordinate_x><object_coordinate_y>6</object_coordinate_y></object>
  <object><object_type>2</object_type></object>
</event>)")
                               .c_str());
  ASSERT_EQ(events.size(), 1u);
  const EventDef& e = events[0];
  EXPECT_EQ(e.x, 12);
  EXPECT_EQ(e.y, 4);
  EXPECT_EQ(e.flags, (std::vector<int32_t>{0, 3}));
  EXPECT_EQ(e.notFlags, (std::vector<int32_t>{1}));
  EXPECT_EQ(e.onFlag, 2);
  // Spaces and line breaks typed in the file are gone; br is one line feed.
  EXPECT_EQ(e.message, Sjis("湖のほとり\nやくそう"));
  ASSERT_EQ(e.objects.size(), 2u);
  EXPECT_EQ(e.objects[0].type, GiveItem);
  EXPECT_EQ(e.objects[0].item, 0);
  EXPECT_EQ(e.objects[0].x, 5);
  EXPECT_EQ(e.objects[0].y, 6);
  // The second object gave only its type; the rest does not come from the first one.
  EXPECT_EQ(e.objects[1].type, EndGame);
  EXPECT_EQ(e.objects[1].item, -1);
  EXPECT_EQ(e.objects[1].x, -1);
  EXPECT_EQ(e.objects[1].y, -1);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TagFiles, TagNamesIgnoreCaseAndSpaces) {
  auto events = LoadEvents(Put("e.wtl",
                               "<EVENT><Coordinate _X>3</coordinate_x><F l a g>7</FLAG>"
                               "<MESSAGE>a<BR>b</Message></ Event>")
                               .c_str());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].x, 3);
  EXPECT_EQ(events[0].flags, (std::vector<int32_t>{7}));
  EXPECT_EQ(events[0].message, "a\nb");
}

// The first event sets message, onflag and flag. The second shows that none of them carry over:
// message empty, onFlag -1, y -1, flags empty. The trailing stray text and unknown tag add nothing
// and show no message.
TEST_F(TagFiles, ValuesStartFreshInEveryEvent) {
  auto events = LoadEvents(Put("e.wtl",
                               "<event><message>first</message><onflag>4</onflag>"
                               "<flag>word</flag></event>"
                               "<event><coordinate_x>2</coordinate_x></event>"
                               "stray text<unknown>ignored</unknown>")
                               .c_str());
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].flags, (std::vector<int32_t>{0}));  // a word gives flag 0
  EXPECT_EQ(events[1].message, "");
  EXPECT_EQ(events[1].onFlag, -1);
  EXPECT_EQ(events[1].y, -1);
  EXPECT_TRUE(events[1].flags.empty());
  EXPECT_TRUE(Boxes().empty());
}

// A later -5 leaves the earlier 3 in place, while -1 is taken and resets onFlag.
TEST_F(TagFiles, NegativeOnflagOtherThanMinusOneIsIgnored) {
  auto events = LoadEvents(Put("e.wtl",
                               "<event><onflag>3</onflag><onflag>-5</onflag></event>"
                               "<event><onflag>3</onflag><onflag>-1</onflag></event>")
                               .c_str());
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].onFlag, 3);
  EXPECT_EQ(events[1].onFlag, -1);
}

TEST_F(TagFiles, MalformedEventFilesKeepTheEventsCompletedBefore) {
  struct Case {
    const char* text;
    size_t kept;
  };
  const char* good = "<event><message>ok</message></event>";
  // Each bad piece sits between two good events, and only the first one survives. So reading stops
  // at the error rather than skipping past it. The fifth case closes object_item with object_type.
  const Case cases[] = {
      {"<message>a<flag>1</message></event>", 1},          // flag opened inside a message
      {"a > b", 1},                                        // '>' outside a tag
      {"</flag>", 1},                                      // closing with nothing open
      {"<event><object_type>1</object_type></event>", 1},  // object value outside an object
      {"<event><object><object_item>1</object_type></object></event>", 1},
      {"<event></object></event>", 1},
  };
  for (const Case& c : cases) {
    OffscreenClearBoxes();
    auto events = LoadEvents(Put("e.wtl", std::string(good) + c.text + good).c_str());
    EXPECT_EQ(events.size(), c.kept) << c.text;
    EXPECT_EQ(Boxes(), (Texts{"イベントファイルが不正です"})) << c.text;
  }
}

TEST_F(TagFiles, FileEndingInsideAnEventIsNotAnError) {
  // An unfinished message, an unclosed event and a broken tag name at the end each just end the
  // file. The finished first event is kept and no message is shown.
  for (const char* tail : {"<event><message>half", "<event><message>x</message>", "<ev<ent>"}) {
    OffscreenClearBoxes();
    auto events = LoadEvents(Put("e.wtl", std::string("<event></event>") + tail).c_str());
    EXPECT_EQ(events.size(), 1u) << tail;
    EXPECT_TRUE(Boxes().empty()) << tail;
  }
  EXPECT_TRUE(LoadEvents(Put("e.wtl", "").c_str()).empty());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TagFiles, Shops) {
  // Ids are kept in file order. A br inside a shop is not an error.
  auto shops = LoadShops(Put("s.wtl",
                             "<shop><position_x>6</position_x><position_y>8</position_y>"
                             "<id>2</id><id>0</id><id>2</id></shop>"
                             "<SHOP><id>1</id><br></shop>")
                             .c_str());
  ASSERT_EQ(shops.size(), 2u);
  EXPECT_EQ(shops[0].x, 6);
  EXPECT_EQ(shops[0].y, 8);
  EXPECT_EQ(shops[0].items, (std::vector<int32_t>{2, 0, 2}));  // repeated ids stay
  EXPECT_EQ(shops[1].x, -1);                                   // no position: no tile matches it
  EXPECT_EQ(shops[1].y, -1);
  EXPECT_EQ(shops[1].items, (std::vector<int32_t>{1}));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TagFiles, MalformedShopFile) {
  // The three pieces are a closing tag that does not match, a stray '>', and a close with nothing
  // open.
  for (const char* bad : {"<id>1</position_x>", ">", "</id>"}) {
    OffscreenClearBoxes();
    auto shops =
        LoadShops(Put("s.wtl", std::string("<shop></shop>") + bad + "<shop></shop>").c_str());
    EXPECT_EQ(shops.size(), 1u) << bad;
    EXPECT_EQ(Boxes(), (Texts{"店ファイルが不正です"})) << bad;
  }
}

TEST_F(TagFiles, MissingFiles) {
  EXPECT_TRUE(LoadEvents(Missing().c_str()).empty());
  EXPECT_TRUE(LoadShops(Missing().c_str()).empty());
  // Each missing file records its own message, events first.
  EXPECT_EQ(Boxes(), (Texts{"イベントの読み込みに失敗しました。", "店の読み込みに失敗しました。"}));
}

// Shift-JIS conversion, text measuring and the key-name table.
#include <gtest/gtest.h>

#include <string>

#include "platform/format.h"
#include "platform/key_names.h"
#include "platform/platform.h"
#include "platform/text.h"

namespace {

struct WidthCase {
  const char* name;
  std::string bytes;
  int byteCount;
  int width;  // pixels
};

TEST(TextWidth, SplitsShiftJisIntoOneAndTwoByteCells) {
  const WidthCase cases[] = {
      {"ascii", "GAME OVER", 9, 72},
      {"two-byte", Sjis("決定"), 4, 32},
      {"mixed", Sjis("HP：12"), 6, 48},
      {"half-width katakana", "\xB1\xB2\xB3", 3, 24},
      {"byte count stops early", "ABCDEF", 2, 16},
      {"byte count past the end", "AB", 50, 16},
      {"zero bytes", "AB", 0, 0},
      {"negative count", "AB", -3, 0},
      {"lead byte at the end", "A\x82", 2, 16},
      {"lead byte cut by the count", Sjis("あ"), 1, 8},
      {"lead byte before NUL", std::string("\x82\0A", 3), 3, 24},
      {"invalid single bytes", "\x80\xA0\xFD\xFF", 4, 32},
      {"lead byte with a bad trail", "\x81\x20", 2, 16},
      {"widest line counts", "AB\nABCD\nA", 9, 32},
  };
  for (const WidthCase& c : cases) {
    EXPECT_EQ(TextWidth(c.bytes, c.byteCount), c.width) << c.name;
  }
}

TEST(TextWidth, EightyBytesFillTheScreen) {
  std::string mixed;
  for (int i = 0; i < 20; ++i) mixed += Sjis("あ") + "ab";
  ASSERT_EQ(mixed.size(), 80u);
  EXPECT_EQ(TextWidth(mixed, 80), kScreenWidth);
  EXPECT_EQ(TextWidthFormatted("%s", mixed.c_str()), kScreenWidth);
}

TEST(TextWidth, FormattedNeverTruncates) {
  std::string longText(5000, 'x');
  EXPECT_EQ(TextWidthFormatted("%s%d", longText.c_str(), 42), 5002 * 8);
  EXPECT_EQ(Format("%s-%d", longText.c_str(), 7).size(), 5002u);
}

TEST(ShiftJis, GameTextsRoundTrip) {
  const char* texts[] = {"何も見つかりませんでした", "～①", "ジョイパッド0", "キーコンフィグの終了",
                         "Clear Round:57",           "ｱｲｳ", "ポルン"};
  for (const char* text : texts) {
    std::string sjis = Sjis(text);
    EXPECT_EQ(Utf8(sjis), text);
  }
  EXPECT_EQ(Sjis("～"), "\x81\x60");
  EXPECT_EQ(Sjis("①"), "\x87\x40");
  EXPECT_EQ(Sjis("ｱ"), "\xB1");
}

TEST(ShiftJis, UnconvertibleInputIsReplaced) {
  EXPECT_EQ(Sjis("a😀b"), "a?b");
  EXPECT_EQ(Sjis("a\xFF"
                 "b"),
            "a?b");
  EXPECT_EQ(Utf8("a\x80"
                 "b"),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(Utf8("a\x82"), "a\xEF\xBF\xBD");
}

TEST(ShiftJis, LeadBytes) {
  EXPECT_TRUE(IsSjisLeadByte(0x81));
  EXPECT_TRUE(IsSjisLeadByte(0x9F));
  EXPECT_TRUE(IsSjisLeadByte(0xE0));
  EXPECT_TRUE(IsSjisLeadByte(0xFC));
  EXPECT_FALSE(IsSjisLeadByte(0x80));
  EXPECT_FALSE(IsSjisLeadByte(0xA0));
  EXPECT_FALSE(IsSjisLeadByte(0xB1));
  EXPECT_FALSE(IsSjisLeadByte(0xFD));
  EXPECT_FALSE(IsSjisLeadByte('A'));
}

TEST(KeyNames, TableSpotChecks) {
  EXPECT_EQ(KeyName(42), "LShift");
  EXPECT_EQ(KeyName(200), Sjis("↑"));
  EXPECT_EQ(KeyName(208), Sjis("↓"));
  EXPECT_EQ(KeyName(125), "\\");
  EXPECT_EQ(KeyName(43), "\\");
  EXPECT_EQ(KeyName(197), "Pause/Break");
  EXPECT_EQ(KeyName(156), "TEnter");
  EXPECT_EQ(KeyName(13), "");
  EXPECT_EQ(KeyName(0), "");
  EXPECT_EQ(KeyName(255), "");
  EXPECT_EQ(KeyName(-1), "");
  EXPECT_EQ(KeyName(256), "");
}

TEST(KeyNames, CodeByNameRoundTripsEveryAsciiName) {
  for (int code = 0; code < kKeyCount; ++code) {
    const std::string& name = KeyName(code);
    if (name.empty() || static_cast<unsigned char>(name[0]) >= 0x80) continue;
    int expected = name == "\\" ? 43 : code;
    EXPECT_EQ(KeyCodeByName(name), expected) << name;
  }
  EXPECT_EQ(KeyCodeByName("up"), 200);
  EXPECT_EQ(KeyCodeByName("down"), 208);
  EXPECT_EQ(KeyCodeByName("left"), 203);
  EXPECT_EQ(KeyCodeByName("right"), 205);
  EXPECT_EQ(KeyCodeByName("return"), 28);
  EXPECT_EQ(KeyCodeByName("NoSuchKey"), -1);
  EXPECT_EQ(KeyCodeByName(""), -1);
}

}  // namespace

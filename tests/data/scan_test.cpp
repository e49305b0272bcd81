/*
 * Exercises the low-level text readers against literal inputs: the strict and clamping integer
 * scanners, the whitespace-delimited name scanner, tag-value conversion and text-mode file
 * reading. Each scan gets its own TextCursor over a literal, so every case starts at the beginning
 * of its text.
 */
#include <gtest/gtest.h>

#include "data/scan.h"
#include "tests/support/test_support.h"

TEST(Scan, IntegerConversionLikePercentD) {
  // ScanInt converts a field that starts with digits and fits in 32 bits; ScanClampedInt
  // (config.txt) converts any field that starts with digits, clamping it to 32 bits.
  struct Case {
    const char* text;
    bool digits, fits;
    int32_t value;
  };
  // Here digits means that, after leading whitespace, the field is one optional sign followed by a
  // digit. Fits means the number lies within int32. Value is what the clamping scanner gives: for
  // example "2147483648" clamps to 2147483647, while ScanInt refuses it.
  const Case cases[] = {
      {"42", true, true, 42},
      {"  \n\t-7x", true, true, -7},
      {"\v\f\r+5", true, true, 5},
      {"-", false, false, 0},
      {"abc", false, false, 0},
      {"", false, false, 0},
      {"+-5", false, false, 0},
      {"2147483647", true, true, 2147483647},
      {"-2147483648", true, true, -2147483647 - 1},
      {"2147483648", true, false, 2147483647},
      {"-99999999999999999999", true, false, -2147483647 - 1},
      {"007", true, true, 7},
  };
  for (const Case& c : cases) {
    TextCursor cursor{c.text};
    int32_t value = 0;
    EXPECT_EQ(ScanInt(cursor, value), c.digits && c.fits) << c.text;
    if (c.digits && c.fits) {
      EXPECT_EQ(value, c.value) << c.text;
    }
    // A second cursor is needed because the first scan has already moved its cursor past the
    // field.
    TextCursor clampCursor{c.text};
    int32_t clamped = 0;
    EXPECT_EQ(ScanClampedInt(clampCursor, clamped), c.digits) << c.text;
    if (c.digits) {
      EXPECT_EQ(clamped, c.value) << c.text;
    }
  }
}

TEST(Scan, NamesAreRunsOfNonWhitespaceUpToTheLimit) {
  TextCursor cursor{"  ab\xe3\x81\x82 cd"};
  std::string name;
  ASSERT_TRUE(ScanName(cursor, name, 255));
  EXPECT_EQ(name, "ab\xe3\x81\x82");
  // The cursor now stands before " cd". That run is two bytes, more than the limit of 1, so it is
  // refused.
  EXPECT_FALSE(ScanName(cursor, name, 1));
  TextCursor end{"   "};
  EXPECT_FALSE(ScanName(end, name, 255));
}

TEST(Scan, TagValuesConvertLikeAtoi) {
  struct Case {
    const char* text;
    int32_t value;
  };
  const Case cases[] = {{"12", 12},
                        {"-3", -3},
                        {"abc", 0},
                        {"7abc", 7},
                        {"", 0},
                        {"+", 0},
                        {"99999999999", 2147483647},
                        {"-99999999999", -2147483647 - 1}};
  for (const Case& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
}

TEST(Scan, TextModeDropsOnlyCarriageReturnsBeforeLineFeeds) {
  ScopedTempDir dir;
  WriteFile("f.txt", "a\r\nb\rc\r\r\n");
  std::string text;
  ASSERT_TRUE(ReadTextFile("f.txt", text));
  // Only a carriage return directly before a line feed is dropped. The lone one after b stays, and
  // so does the first of "\r\r\n".
  EXPECT_EQ(text, "a\nb\rc\r\n");
  EXPECT_FALSE(ReadTextFile("missing.txt", text));
}

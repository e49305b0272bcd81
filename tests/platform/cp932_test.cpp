// The game's own CP932 tables against glibc's iconv, which they were made from: every byte and
// byte pair decodes, every code point encodes, and Sjis / Utf8 convert any input as an
// iconv-based conversion does, replacement characters included.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "platform/text.h"

namespace {

bool IsLead(int byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

// One code point from exactly these bytes, or 0.
uint32_t IconvDecode(iconv_t cd, const std::string& bytes) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string in = bytes;
  char* inPtr = in.data();
  size_t inLeft = in.size();
  unsigned char out[16] = {};
  char* outPtr = reinterpret_cast<char*>(out);
  size_t outLeft = sizeof(out);
  size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  if (result == static_cast<size_t>(-1) || inLeft != 0 || sizeof(out) - outLeft != 4) return 0;
  return out[0] | out[1] << 8 | out[2] << 16 | static_cast<uint32_t>(out[3]) << 24;
}

// The conversion the game made with iconv before it carried its own tables: a sequence iconv
// refuses becomes `replacement`, and `skip` bytes are stepped over.
template <typename Skip>
std::string IconvConvert(const char* to, const char* from, const std::string& input,
                         const std::string& replacement, Skip skip) {
  std::string out;
  iconv_t cd = iconv_open(to, from);
  std::vector<char> buffer(input.size() * 4 + 16);
  std::string copy = input;
  char* in = copy.data();
  size_t inLeft = copy.size();
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    size_t outLeft = buffer.size();
    size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer.data(), static_cast<size_t>(outPtr - buffer.data()));
    if (result != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    out += replacement;
    size_t step = std::min(skip(static_cast<unsigned char>(*in)), inLeft);
    in += step;
    inLeft -= step;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return out;
}

size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

TEST(Cp932, DecodeTableEqualsIconvForEveryByteAndPair) {
  iconv_t cd = iconv_open("UTF-32LE", "CP932");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  const std::vector<uint32_t>& table = Cp932DecodeTable();
  ASSERT_EQ(table.size(), 65536u);
  int differences = 0;
  for (int code = 1; code < 65536; ++code) {
    int lead = code >> 8;
    std::string bytes;
    if (lead == 0) {
      if (IsLead(code)) continue;  // a lead byte alone is never a character
      bytes = std::string(1, static_cast<char>(code));
    } else {
      if (!IsLead(lead) || (code & 0xFF) == 0) continue;
      bytes = {static_cast<char>(lead), static_cast<char>(code & 0xFF)};
    }
    uint32_t expected = IconvDecode(cd, bytes);
    if (table[static_cast<size_t>(code)] != expected && ++differences <= 5) {
      ADD_FAILURE() << std::hex << "code 0x" << code << ": table "
                    << table[static_cast<size_t>(code)] << ", iconv " << expected;
    }
  }
  iconv_close(cd);
  EXPECT_EQ(differences, 0);
  // Characters iconv's SHIFT_JIS lacks or maps otherwise are here as CP932 has them.
  EXPECT_EQ(table[0x8740], 0x2460u);  // ①
  EXPECT_EQ(table[0x8160], 0xFF5Eu);  // ～
  EXPECT_EQ(table[0x00], 0u);
}

TEST(Cp932, EncodeEqualsIconvForEveryCodePoint) {
  int differences = 0;
  for (uint32_t point = 1; point < 0x10000; ++point) {
    if (point >= 0xD800 && point <= 0xDFFF) continue;
    std::string utf8;
    if (point < 0x80) {
      utf8 = std::string(1, static_cast<char>(point));
    } else if (point < 0x800) {
      utf8 = {static_cast<char>(0xC0 | point >> 6), static_cast<char>(0x80 | (point & 0x3F))};
    } else {
      utf8 = {static_cast<char>(0xE0 | point >> 12), static_cast<char>(0x80 | (point >> 6 & 0x3F)),
              static_cast<char>(0x80 | (point & 0x3F))};
    }
    std::string expected = IconvConvert("CP932", "UTF-8", utf8, "?", Utf8Length);
    std::string actual = Sjis(utf8);
    if (actual != expected && ++differences <= 5) {
      ADD_FAILURE() << std::hex << "U+" << point << ": " << actual.size() << " bytes, iconv "
                    << expected.size();
    }
  }
  EXPECT_EQ(differences, 0);
  EXPECT_EQ(Cp932Encode(0x3042), 0x82A0);  // あ
  EXPECT_EQ(Cp932Encode(0x1F600), -1);
}

// Random byte strings, biased towards the bytes that matter (lead bytes, UTF-8 leads and
// continuation bytes, NUL), through both directions: same output as iconv, byte for byte.
TEST(Cp932, ConversionsOfArbitraryBytesMatchIconv) {
  std::mt19937 random(7);
  const unsigned char interesting[] = {0x00, 0x41, 0x5C, 0x7F, 0x80, 0x81, 0x82, 0x9F,
                                       0xA0, 0xA4, 0xC2, 0xE0, 0xE3, 0xED, 0xEF, 0xF0,
                                       0xF4, 0xFC, 0xFD, 0xFF, 0x40, 0xBF, 0x8F};
  for (int round = 0; round < 20000; ++round) {
    std::string bytes;
    int length = static_cast<int>(random() % 12);
    for (int i = 0; i < length; ++i) {
      bool pick = random() % 2 == 0;
      bytes +=
          static_cast<char>(pick ? interesting[random() % sizeof(interesting)] : random() % 256);
    }
    ASSERT_EQ(Utf8(bytes), IconvConvert("UTF-8", "CP932", bytes, "\xEF\xBF\xBD",
                                        [](unsigned char) { return size_t{1}; }))
        << "Utf8 of round " << round;
    ASSERT_EQ(Sjis(bytes), IconvConvert("CP932", "UTF-8", bytes, "?", Utf8Length))
        << "Sjis of round " << round;
  }
}

}  // namespace

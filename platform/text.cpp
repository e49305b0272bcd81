#include "platform/text.h"

#include <algorithm>
#include <vector>

#include "platform/cp932.h"

namespace {

// Byte length of the UTF-8 sequence that starts with `lead` (1 for stray bytes).
size_t Utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

// The code point of the well-formed UTF-8 sequence at text[pos] (its length in `length`), or
// -1 for a malformed, overlong, surrogate or cut-off sequence.
int32_t DecodeUtf8(std::string_view text, size_t pos, size_t& length) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[pos + i]); };
  unsigned char lead = byte(0);
  length = Utf8SequenceLength(lead);
  if (length == 1) return lead < 0x80 ? lead : -1;
  if (pos + length > text.size()) return -1;
  // The second byte's range is narrower after E0, ED, F0 and F4 (no overlong forms, no
  // surrogates, nothing past U+10FFFF).
  unsigned char low = 0x80, high = 0xBF;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  if (byte(1) < low || byte(1) > high) return -1;
  int32_t point = lead & (0xFF >> (length + 1));
  for (size_t i = 1; i < length; ++i) {
    if (i > 1 && (byte(i) & 0xC0) != 0x80) return -1;
    point = point << 6 | (byte(i) & 0x3F);
  }
  return point;
}

void AppendUtf8(std::string& out, uint32_t point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | point >> 6);
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | point >> 12);
    out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | point >> 18);
    out += static_cast<char>(0x80 | (point >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

}  // namespace

// A sequence that is not UTF-8, or a character CP932 lacks, becomes one '?' and the whole
// sequence its lead byte announces is stepped over.
std::string Sjis(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    size_t length = 1;
    int32_t point = DecodeUtf8(utf8, pos, length);
    int32_t code = point < 0 ? -1 : Cp932Encode(static_cast<uint32_t>(point));
    if (code < 0) {
      out += '?';
    } else if (code > 0xFF) {
      out += static_cast<char>(code >> 8);
      out += static_cast<char>(code & 0xFF);
    } else {
      out += static_cast<char>(code);
    }
    pos += std::min(length, utf8.size() - pos);
  }
  return out;
}

// A byte that starts no character (a lead byte without a valid trail among them) becomes one
// U+FFFD and only that byte is stepped over.
std::string Utf8(std::string_view sjis) {
  const std::vector<uint32_t>& decode = Cp932DecodeTable();
  std::string out;
  out.reserve(sjis.size() * 2);
  for (size_t pos = 0; pos < sjis.size();) {
    unsigned char lead = static_cast<unsigned char>(sjis[pos]);
    if (IsSjisLeadByte(lead) && pos + 1 < sjis.size()) {
      size_t pair = static_cast<size_t>(lead << 8 | static_cast<unsigned char>(sjis[pos + 1]));
      if (decode[pair] != 0) {
        AppendUtf8(out, decode[pair]);
        pos += 2;
        continue;
      }
    }
    uint32_t point = IsSjisLeadByte(lead) ? 0 : decode[lead];
    if (lead == 0) {
      out += '\0';
    } else if (point != 0) {
      AppendUtf8(out, point);
    } else {
      out += "\xEF\xBF\xBD";
    }
    ++pos;
  }
  return out;
}

bool IsSjisLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

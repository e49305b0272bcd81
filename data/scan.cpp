// Reading the data files: text mode and the number conversions.
#include "data/scan.h"

#include <cerrno>
#include <cstdio>
#include <limits>

namespace {

// Takes an unsigned char so that bytes of 0x80 and above never compare as negative values.
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// These limits are 64-bit so the range checks below can compare them with a magnitude that has
// already grown past 32 bits.
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();

// Sign and digits from `pos`; `digits` tells whether any digit was found. The magnitude stops
// growing once it is beyond 32 bits, so `overflow` can be told without overflowing itself.
struct Digits {
  int64_t value = 0;
  bool digits = false;
  bool overflow = false;
};
Digits ParseSignedDigits(std::string_view text, size_t& pos) {
  Digits out;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  int64_t magnitude = 0;
  while (pos < text.size() && IsDigit(static_cast<unsigned char>(text[pos]))) {
    out.digits = true;
    // The magnitude grows only while it is at most 2147483648, so it can reach at most 21474836489
    // and int64 never overflows. Any further digits are still consumed.
    if (magnitude <= kIntMax + 1) magnitude = magnitude * 10 + (text[pos] - '0');
    ++pos;
  }
  // "-2147483648" gives exactly kIntMin and is accepted, but "2147483648" is above kIntMax, so it
  // is flagged and clamped to kIntMax.
  int64_t value = negative ? -magnitude : magnitude;
  if (value > kIntMax || value < kIntMin) {
    out.overflow = true;
    value = value > 0 ? kIntMax : kIntMin;
  }
  out.value = value;
  return out;
}

void SkipSpace(TextCursor& cursor) {
  while (cursor.pos < cursor.text.size() && IsSpaceByte(cursor.text[cursor.pos])) {
    ++cursor.pos;
  }
}

// White space, then sign and digits; the cursor ends after the last digit.
Digits ScanDigits(TextCursor& cursor) {
  SkipSpace(cursor);
  size_t pos = cursor.pos;
  Digits parsed = ParseSignedDigits(cursor.text, pos);
  cursor.pos = pos;
  return parsed;
}

}  // namespace

bool ReadFileBytes(const char* path, std::string& out) {
  out.clear();
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  char buffer[65536];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, got);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  return !failed;
}

int FileReadError(const char* path) {
  FILE* file = std::fopen(path, "rb");
  // EIO stands in when fopen fails without setting errno, so a failure is never reported as 0.
  if (file == nullptr) return errno != 0 ? errno : EIO;
  char byte = 0;
  // errno is cleared here so that a value left from earlier calls is not taken as the cause of
  // this read.
  errno = 0;
  int error = 0;
  // An empty file reads 0 bytes without ferror, so it counts as readable and returns 0.
  if (std::fread(&byte, 1, 1, file) != 1 && std::ferror(file) != 0) error = errno != 0 ? errno : EIO;
  std::fclose(file);
  return error;
}

std::string TextMode(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    // Only the pair CR LF loses its CR: "a\r\r\n" becomes "a\r\n", and a final lone "\r" is kept.
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    out.push_back(raw[i]);
  }
  return out;
}

bool ReadTextFile(const char* path, std::string& out) {
  std::string raw;
  if (!ReadFileBytes(path, raw)) {
    out.clear();
    return false;
  }
  out = TextMode(raw);
  return true;
}

bool ScanInt(TextCursor& cursor, int32_t& value) {
  Digits parsed = ScanDigits(cursor);
  // On failure the cursor has already moved past any sign and digits, and `value` is left
  // unchanged.
  if (!parsed.digits || parsed.overflow) return false;
  value = static_cast<int32_t>(parsed.value);
  return true;
}

bool ScanClampedInt(TextCursor& cursor, int32_t& value) {
  Digits parsed = ScanDigits(cursor);
  if (!parsed.digits) return false;
  value = static_cast<int32_t>(parsed.value);
  return true;
}

bool ScanName(TextCursor& cursor, std::string& name, size_t maxBytes) {
  SkipSpace(cursor);
  size_t start = cursor.pos;
  while (cursor.pos < cursor.text.size() && !IsSpaceByte(cursor.text[cursor.pos])) {
    ++cursor.pos;
  }
  size_t length = cursor.pos - start;
  // On a too-long run the cursor still ends after it, and `name` keeps its old contents.
  if (length == 0 || length > maxBytes) return false;
  name.assign(cursor.text.substr(start, length));
  return true;
}

int32_t TextToInt(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size() && IsSpaceByte(text[pos])) ++pos;
  Digits parsed = ParseSignedDigits(text, pos);
  // "12x" gives 12 and "abc" gives 0.
  return parsed.digits ? static_cast<int32_t>(parsed.value) : 0;
}

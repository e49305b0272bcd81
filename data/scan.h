// Reading the data files: the whole file in text mode, and the conversions the readers use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The file's bytes exactly as stored. False when the file cannot be opened or read.
bool ReadFileBytes(const char* path, std::string& out);

// 0 when the file opens and reads; otherwise the system's reason it does not (an errno value:
// ENOENT, EACCES, EISDIR, ...). For saying why a read failed.
int FileReadError(const char* path);

// `raw` in text mode: every carriage return that stands before a line feed dropped (the same
// on every platform).
std::string TextMode(std::string_view raw);

// The file's bytes in text mode. False when the file cannot be opened or read.
bool ReadTextFile(const char* path, std::string& out);

// The white space that separates a file's fields: the space and the controls tab to carriage
// return (the C library's isspace in the "C" locale).
inline bool IsSpaceByte(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A read position in a file's text.
struct TextCursor {
  std::string_view text;
  size_t pos = 0;
};

// The "%d" conversion: skips whitespace, then an optional sign and at least one decimal
// digit, up to the first byte that is not a digit. False when the field does not start that
// way or its value does not fit in 32 bits.
bool ScanInt(TextCursor& cursor, int32_t& value);

// The "%d" conversion as config.txt is read: like ScanInt, but a value beyond 32 bits is
// clamped to the nearest 32-bit value instead of refused. False only when the field does not
// start with an optional sign and a digit, including at the end of the text.
bool ScanClampedInt(TextCursor& cursor, int32_t& value);

// The "%s" conversion: skips whitespace, then takes a run of non-whitespace bytes. False at
// the end of the text or when the run is longer than maxBytes.
bool ScanName(TextCursor& cursor, std::string& name, size_t maxBytes);

// The tag files' string-to-integer rule: leading whitespace, an optional sign and the leading
// digits; text without leading digits gives 0, anything after the digits is ignored, and a
// value beyond 32 bits is clamped to the nearest 32-bit value.
int32_t TextToInt(std::string_view text);

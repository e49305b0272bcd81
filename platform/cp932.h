// Code page 932 (Shift-JIS with the NEC and IBM extensions), from tables the game carries, so
// that every host decodes and encodes the same way whatever its C library offers.
#pragma once

#include <cstdint>
#include <vector>

// Shift-JIS code -> Unicode code point: 65536 entries indexed by a single byte (0..255) or by
// lead << 8 | trail; 0 = not a character (the NUL byte included). Built once, never changes.
const std::vector<uint32_t>& Cp932DecodeTable();

// The Shift-JIS code iconv writes for a Unicode code point: a byte (0..255), lead << 8 | trail,
// or -1 when CP932 has no such character. Code point 0 gives 0.
int32_t Cp932Encode(uint32_t codePoint);

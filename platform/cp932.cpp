/*
 * Turns the carried pair lists into lookups: decode pairs fill a 65536-entry table once, unlisted
 * codes staying 0; encoding binary-searches encode pairs, which must be sorted by key.
 */
#include "platform/cp932.h"

#include <algorithm>

namespace {

struct Cp932Pair {
  uint32_t key;
  uint32_t value;
};

#include "platform/cp932_table.inc"

std::vector<uint32_t> BuildDecodeTable() {
  std::vector<uint32_t> table(65536, 0);
  for (const Cp932Pair& pair : kCp932Decode) table[pair.key] = pair.value;
  return table;
}

}  // namespace

const std::vector<uint32_t>& Cp932DecodeTable() {
  static const std::vector<uint32_t> table = BuildDecodeTable();
  return table;
}

int32_t Cp932Encode(uint32_t codePoint) {
  if (codePoint == 0) return 0;
  const Cp932Pair* end = std::end(kCp932Encode);
  const Cp932Pair* found =
      std::lower_bound(std::begin(kCp932Encode), end, codePoint,
                       [](const Cp932Pair& pair, uint32_t point) { return pair.key < point; });
  // For an absent code point lower_bound lands on the next larger key, hence the equality test.
  if (found == end || found->key != codePoint) return -1;
  return static_cast<int32_t>(found->value);
}

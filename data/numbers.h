// Two integer rules that the readers, the world check and the screens share.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

// The nearest 32-bit value. Sums and products of game numbers are worked out in 64 bits and
// brought back with this, so they saturate instead of wrapping round.
inline int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// True when the row number `id` names one of the `rows` rows of a table.
inline bool NamesRow(int32_t id, size_t rows) { return id >= 0 && static_cast<size_t>(id) < rows; }

// Input: Actions, key bindings and config.txt, the pressed/held tests and key repeat.
#include "ui/input.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "platform/key_codes.h"
#include "platform/text.h"

namespace {

const std::string kConfigReadFailed =
    Sjis("コンフィグファイルの読み込みに失敗しました。デフォルト設定を使用します");
const std::string kConfigWriteFailed = Sjis("コンフィグファイルの書き込みに失敗しました");

constexpr std::array<int32_t, kActionCount> kDefaultKeys = {kKeyDown, kKeyLeft,   kKeyRight,
                                                            kKeyUp,   kKeyReturn, kKeyEscape,
                                                            kKeyLShift};
constexpr std::array<int32_t, kActionCount> kDefaultPad = {1, 2, 4, 8, 16, 32, 64};

void ResetBindings(KeyBindings& bindings) {
  bindings.keyboardRow = kDefaultKeys;
  bindings.padRow = kDefaultPad;
}

// Reads one decimal integer the way "%d" does: white space, an optional sign, digits. Values
// beyond 32 bits are clamped (they are bad key codes either way and are never used as an
// index). False when no number starts here, including at the end of the text.
bool ReadDecimal(const std::string& text, size_t& pos, int32_t& value) {
  while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
  size_t p = pos;
  bool negative = false;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
    negative = text[p] == '-';
    ++p;
  }
  if (p >= text.size() || !std::isdigit(static_cast<unsigned char>(text[p]))) return false;
  int64_t magnitude = 0;
  while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
    if (magnitude <= INT32_MAX) magnitude = magnitude * 10 + (text[p] - '0');
    ++p;
  }
  int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue > INT32_MAX) signedValue = INT32_MAX;
  if (signedValue < INT32_MIN) signedValue = INT32_MIN;
  value = static_cast<int32_t>(signedValue);
  pos = p;
  return true;
}

bool ReadWholeFile(const char* path, std::string& out) {
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, got);
  bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

// The key state entry of an Action; false when its code is not a key (outside 0..255): such
// an Action is simply never held or pressed on the keyboard.
bool KeyIndex(const InputSnapshot& snapshot, Action action, size_t& index) {
  if (snapshot.bindings == nullptr || action < 0 || action >= kActionCount) return false;
  int32_t code = snapshot.bindings->keyboardRow[action];
  if (code < 0 || code >= kKeyCount) return false;
  index = static_cast<size_t>(code);
  return true;
}

uint32_t PadMask(const InputSnapshot& snapshot, Action action) {
  if (snapshot.bindings == nullptr || action < 0 || action >= kActionCount) return 0;
  return static_cast<uint32_t>(snapshot.bindings->padRow[action]);
}

// A file that is missing, unreadable, or that ends (or stops holding numbers) before the
// fourteenth number gives the defaults and is rewritten; anything after the fourteenth number
// is ignored and the file is then left as it is.
void ReadKeyBindings(KeyBindings& bindings, const char* path) {
  std::string text;
  if (!ReadWholeFile(path, text)) {
    ShowErrorBox(kConfigReadFailed);
    SaveKeyBindings(bindings, path);
    return;
  }
  size_t pos = 0;
  for (int row = 0; row < 2; ++row) {
    std::array<int32_t, kActionCount>& entries = row == 0 ? bindings.keyboardRow : bindings.padRow;
    for (int i = 0; i < kActionCount; ++i) {
      int32_t value = 0;
      if (!ReadDecimal(text, pos, value)) {
        ShowErrorBox(kConfigReadFailed);
        ResetBindings(bindings);
        SaveKeyBindings(bindings, path);
        return;
      }
      entries[i] = value;
    }
  }
}

}  // namespace

void ApplyBoxKeys(const KeyBindings& bindings) {
  SetBoxKeys(bindings.keyboardRow[Decide], bindings.keyboardRow[Cancel],
             static_cast<uint32_t>(bindings.padRow[Decide]),
             static_cast<uint32_t>(bindings.padRow[Cancel]));
  SetBoundKeys(bindings.keyboardRow.data(), kActionCount);
}

InputSnapshot InitialInputSnapshot() {
  InputSnapshot snapshot;
  ResetInputSnapshot(snapshot);
  snapshot.padId = 1;
  return snapshot;
}

void ResetInputSnapshot(InputSnapshot& snapshot) {
  snapshot.pad = 0;
  snapshot.prevPad = 0xFFFFFFFFu;
  snapshot.keys.fill(0);
  snapshot.prevKeys.fill(1);
}

void SetDefaultKeyBindings(InputSnapshot& snapshot, KeyBindings& bindings) {
  ResetBindings(bindings);
  snapshot.bindings = &bindings;
  ApplyBoxKeys(bindings);
}

void LoadKeyBindings(KeyBindings& bindings, const char* path) {
  ReadKeyBindings(bindings, path);
  ApplyBoxKeys(bindings);
}

// When the file cannot be opened for writing at all, one box is shown and the bindings stay as
// they are in memory.
// The numbers go to a temporary file beside config.txt, which then replaces it: a write that
// fails half-way leaves the previous bindings file whole.
int SaveKeyBindings(const KeyBindings& bindings, const char* path) {
  const std::string temporary = std::string(path) + ".tmp";
  FILE* file = std::fopen(temporary.c_str(), "w");
  if (file == nullptr) {
    ShowErrorBox(kConfigWriteFailed);
    return -1;
  }
  bool failed = false;
  for (int row = 0; row < 2; ++row) {
    const std::array<int32_t, kActionCount>& entries = row == 0 ? bindings.keyboardRow : bindings.padRow;
    for (int i = 0; i < kActionCount; ++i) {
      if (std::fprintf(file, "%d", entries[i]) < 0) {
        ShowErrorBox(kConfigWriteFailed);
        failed = true;
      }
      std::fputs(i < kActionCount - 1 ? " " : "\n", file);
    }
  }
  bool closed = std::fflush(file) == 0;
  closed = std::fclose(file) == 0 && closed;
  if (!failed && (!closed || std::rename(temporary.c_str(), path) != 0)) {
    ShowErrorBox(kConfigWriteFailed);
    failed = true;
  }
  if (failed) std::remove(temporary.c_str());
  else MakeDurable();
  return failed ? -1 : 0;
}

// While any joypad bit is set this frame the joypad alone counts, for every Action.
bool ActionPressed(const InputSnapshot& snapshot, Action action) {
  if (snapshot.pad != 0) return (snapshot.pad & ~snapshot.prevPad & PadMask(snapshot, action)) != 0;
  size_t k = 0;
  if (!KeyIndex(snapshot, action, k)) return false;
  return snapshot.keys[k] != 0 && snapshot.prevKeys[k] == 0;
}

bool ActionHeld(const InputSnapshot& snapshot, Action action) {
  if (snapshot.pad != 0) return (snapshot.pad & PadMask(snapshot, action)) != 0;
  size_t k = 0;
  if (!KeyIndex(snapshot, action, k)) return false;
  return snapshot.keys[k] != 0;
}

bool MenuRepeat(const InputSnapshot& snapshot, Action direction, int now, int& lastStep) {
  if (ActionPressed(snapshot, direction) ||
      (ActionHeld(snapshot, direction) && now - lastStep >= kMenuRepeatMs)) {
    lastStep = now;
    return true;
  }
  return false;
}

// All four directions are judged against the one timer, so two held together move the cursor
// diagonally in one frame. The timer restarts only when the cursor really moved, with a fresh
// clock reading; pushing against the map's edge leaves it alone.
void GridCursorStep(GridCursorTimer& timer, TilePos& cursor, const InputSnapshot& snapshot,
                    int rows, int firstRowWidth) {
  int now = MillisecondClock();
  if (!timer.started) {
    timer.started = true;
    timer.lastStep = now;
  }
  if (rows <= 0 || firstRowWidth <= 0) return;
  bool dash = ActionHeld(snapshot, Dash);
  int elapsed = now - timer.lastStep;
  auto fires = [&](Action direction) {
    if (ActionPressed(snapshot, direction)) return true;
    if (!ActionHeld(snapshot, direction)) return false;
    return (dash && elapsed >= kDashRepeatMs) || elapsed >= kMenuRepeatMs;
  };
  bool moved = false;
  if (fires(Up) && cursor.y > 0) {
    --cursor.y;
    moved = true;
  }
  if (fires(Left) && cursor.x > 0) {
    --cursor.x;
    moved = true;
  }
  if (fires(Down) && cursor.y < rows - 1) {
    ++cursor.y;
    moved = true;
  }
  if (fires(Right) && cursor.x < firstRowWidth - 1) {
    ++cursor.x;
    moved = true;
  }
  if (moved) timer.lastStep = MillisecondClock();
}

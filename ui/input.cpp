// Input: Actions, key bindings and config.txt, the pressed/held tests and key repeat.
#include "ui/input.h"

#include <string>

#include "data/atomic_file.h"
#include "data/scan.h"
#include "platform/key_codes.h"
#include "platform/text.h"

namespace {

const std::string kConfigReadFailed =
    Sjis("コンフィグファイルの読み込みに失敗しました。デフォルト設定を使用します");
const std::string kConfigWriteFailed = Sjis("コンフィグファイルの書き込みに失敗しました");

constexpr std::array<int32_t, kActionCount> kDefaultKeys = {
    kKeyDown, kKeyLeft, kKeyRight, kKeyUp, kKeyReturn, kKeyEscape, kKeyLShift};
constexpr std::array<int32_t, kActionCount> kDefaultPad = {1, 2, 4, 8, 16, 32, 64};

void ResetBindings(KeyBindings& bindings) {
  bindings.keyboardRow = kDefaultKeys;
  bindings.padRow = kDefaultPad;
}

// The file's two rows as the game writes them: the seven numbers of a row separated by
// spaces, each row ended by a line feed.
std::string KeyBindingsText(const KeyBindings& bindings) {
  std::string text;
  for (const auto* entries : {&bindings.keyboardRow, &bindings.padRow}) {
    for (int i = 0; i < kActionCount; ++i) {
      text += std::to_string((*entries)[i]);
      text += i < kActionCount - 1 ? ' ' : '\n';
    }
  }
  return text;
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
// is ignored and the file is then left as it is. The numbers are read like the data files'
// (their white space, "%d"), except that a value beyond 32 bits is clamped: it is a bad key
// code either way and is never used as an index.
void ReadKeyBindings(KeyBindings& bindings, const char* path) {
  std::string text;
  if (!ReadTextFile(path, text)) {
    ShowErrorBox(kConfigReadFailed);
    SaveKeyBindings(bindings, path);
    return;
  }
  TextCursor cursor{text};
  for (auto* entries : {&bindings.keyboardRow, &bindings.padRow}) {
    for (int32_t& entry : *entries) {
      if (!ScanClampedInt(cursor, entry)) {
        ShowErrorBox(kConfigReadFailed);
        ResetBindings(bindings);
        SaveKeyBindings(bindings, path);
        return;
      }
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

// Written like the save file: a failed write shows one box, leaves the previous config.txt
// whole and the bindings in memory as they are.
int SaveKeyBindings(const KeyBindings& bindings, const char* path) {
  if (!WriteFileAtomically(path, KeyBindingsText(bindings))) {
    ShowErrorBox(kConfigWriteFailed);
    return -1;
  }
  MakeDurable(path);
  return 0;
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

// The key configuration screen.
#include "scenes/key_config.h"

#include <string>

#include "platform/colors.h"
#include "platform/key_codes.h"
#include "platform/key_names.h"
#include "platform/text.h"
#include "ui/screen_parts.h"

namespace {

const std::string kDecideLabel = Sjis("決定");
const std::string kCancelLabel = Sjis("キャンセル");
const std::string kDashLabel = Sjis("高速移動");
const std::string kEndLabel = Sjis("キーコンフィグの終了");
const std::string kPageLeft = Sjis("←");
const std::string kPageRight = Sjis("→");
const std::string kKeyboardPage = Sjis("キーボード");
const std::string kJoypadPageFormat = Sjis("ジョイパッド%d");
const std::string kButtonFormat = Sjis("ボタン%d");
const std::string kNoButton = "--";

constexpr int kEndRow = 3;
constexpr int kLastPage = 1;
constexpr int kValueX = 120;    // pixels
constexpr int kRowHeight = 20;  // pixels
constexpr int kFirstRowY = 20;  // pixels

// Arrow keys are never taken as a binding: they move the bar and the page.
bool IsArrowKey(int code) {
  return code == kKeyUp || code == kKeyLeft || code == kKeyRight || code == kKeyDown;
}

// The button number shown for a joypad mask: its highest set bit minus 3 (16 -> 1). A mask of 0
// or below has no such bit and is shown as "--".
void DrawPadBinding(int y, int32_t mask) {
  if (mask <= 0) {
    DrawText(kValueX, y, kNoButton, ColorWhite);
    return;
  }
  int highest = 0;
  for (int bit = 0; bit < 31; ++bit) {
    if ((mask >> bit) & 1) highest = bit;
  }
  DrawTextFormatted(kValueX, y, ColorWhite, kButtonFormat.c_str(), highest - 3);
}

void DrawScreen(const KeyConfigMemory& memory, const KeyBindings& bindings) {
  DrawText(0, 20, kDecideLabel, ColorWhite);
  DrawText(0, 40, kCancelLabel, ColorWhite);
  DrawText(0, 60, kDashLabel, ColorWhite);
  DrawText(120, 80, kEndLabel, ColorWhite);

  if (memory.page != 0) DrawText(100, 0, kPageLeft, ColorWhite);
  int pads = PadCount();
  if (memory.page != pads && memory.page < kLastPage) DrawText(210, 0, kPageRight, ColorWhite);

  if (memory.page == 0) {
    DrawText(kValueX, 0, kKeyboardPage, ColorWhite);
  } else {
    DrawTextFormatted(kValueX, 0, ColorWhite, kJoypadPageFormat.c_str(), memory.page - 1);
  }
  for (int r = 0; r < kEndRow; ++r) {
    int y = kFirstRowY + kRowHeight * r;
    if (memory.page == 0) {
      DrawTextFormatted(kValueX, y, ColorWhite, "%s",
                        KeyName(bindings.keyboardRow[Decide + r]).c_str());
    } else {
      DrawPadBinding(y, bindings.padRow[Decide + r]);
    }
  }

  int top = kFirstRowY + kRowHeight * memory.row;
  DrawTranslucentRect(kValueX, top, 200, top + 16, ColorWhite, kBackdropAlpha);
}

bool DirectionFires(const InputSnapshot& input, Action direction, int now, int lastStep) {
  return ActionPressed(input, direction) ||
         (ActionHeld(input, direction) && now - lastStep >= kMenuRepeatMs);
}

// Handles the first direction that fires, in the order Up, Down, Left, Right. True when one did.
bool MoveByDirection(KeyConfigMemory& memory, const InputSnapshot& input, int now) {
  if (DirectionFires(input, Up, now, memory.lastStep)) {
    if (memory.row > 0) --memory.row;
  } else if (DirectionFires(input, Down, now, memory.lastStep)) {
    if (memory.row < kEndRow) ++memory.row;
  } else if (DirectionFires(input, Left, now, memory.lastStep)) {
    if (memory.page > 0) --memory.page;
    memory.rearmed = false;
  } else if (DirectionFires(input, Right, now, memory.lastStep)) {
    int pads = PadCount();
    if (memory.page < pads && memory.page < kLastPage) ++memory.page;
    memory.rearmed = false;
  } else {
    return false;
  }
  memory.lastStep = MillisecondClock();
  return true;
}

// A held key is taken, not only a new press; the lowest held code wins, arrows never.
void TakeHeldKey(KeyConfigMemory& memory, const InputSnapshot& input, KeyBindings& bindings) {
  for (int code = 0; code < kKeyCount; ++code) {
    if (IsArrowKey(code) || input.keys[code] == 0) continue;
    bindings.keyboardRow[Decide + memory.row] = code;
    ApplyBoxKeys(bindings);
    memory.lastStep = MillisecondClock();
    return;
  }
}

// While a direction is held on the pad nothing is taken, so moving the bar with the pad never
// rebinds a button; otherwise the lowest set button bit wins.
void TakeHeldButton(KeyConfigMemory& memory, const InputSnapshot& input, KeyBindings& bindings) {
  if (ActionHeld(input, Up) || ActionHeld(input, Right) || ActionHeld(input, Down) ||
      ActionHeld(input, Left)) {
    return;
  }
  for (int bit = 4; bit < 32; ++bit) {
    if (((input.pad >> bit) & 1u) == 0) continue;
    bindings.padRow[Decide + memory.row] = static_cast<int32_t>(1u << bit);
    ApplyBoxKeys(bindings);
    memory.lastStep = MillisecondClock();
    return;
  }
}

}  // namespace

// On the first frame of a visit, and on the frame after a page change, the snapshot is re-armed
// so the press that brought the player here does not act again.
SceneId KeyConfigScreen(KeyConfigMemory& memory, InputSnapshot& input, KeyBindings& bindings,
                        const char* configPath) {
  int now = MillisecondClock();
  if (!memory.started) {
    memory.started = true;
    memory.lastStep = now;
  }
  if (memory.row < 0 || memory.row > kEndRow) memory.row = 0;
  if (memory.page < 0 || memory.page > kLastPage) memory.page = 0;

  DrawScreen(memory, bindings);

  if (!memory.rearmed) {
    ResetInputSnapshot(input);
    memory.rearmed = true;
  }
  input.pad = ReadPad(input.padId);
  ReadKeyboard(input.keys.data());

  if (!MoveByDirection(memory, input, now)) {
    if (memory.row == kEndRow) {
      if (ActionPressed(input, Decide)) {
        memory.lastStep = MillisecondClock();
        memory.rearmed = false;
        memory.row = 0;
        input.prevPad = input.pad;
        input.prevKeys = input.keys;
        SaveKeyBindings(bindings, configPath);
        return Title;
      }
    } else if (memory.page == 0) {
      TakeHeldKey(memory, input, bindings);
    } else {
      TakeHeldButton(memory, input, bindings);
    }
  }
  input.prevPad = input.pad;
  input.prevKeys = input.keys;
  return KeyConfig;
}

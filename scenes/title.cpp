// The title screen.
#include "scenes/title.h"

#include <cstdio>
#include <string>

#include "data/paths.h"
#include "platform/colors.h"
#include "platform/text.h"
#include "ui/screen_parts.h"

namespace {

const std::string kLoadGame = Sjis("ロードゲーム");
const std::string kGameStart = Sjis("ゲームスタート");
const std::string kKeyConfig = Sjis("キーコンフィグ");

constexpr int kMenuX = 60;        // pixels
constexpr int kFirstEntryY = 60;  // pixels
constexpr int kEntryHeight = 16;  // pixels
constexpr int kBarRight = 200;    // pixels, exclusive

struct TitleEntry {
  const std::string* text;
  SceneId next;
};

// Whether a save file is there to offer loading; nothing is read from it here.
bool SaveFileExists() {
  FILE* file = std::fopen(SaveFilePath(), "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

}  // namespace

// The menu is chosen anew every frame, so a save file that appears or disappears changes it at
// once; the cursor index stays, wrapped into the menu of this frame, so the bar may then stand
// on a different entry.
SceneId TitleScreen(TitleMemory& memory, const InputSnapshot& input, int background) {
  int now = MillisecondClock();
  if (!memory.started) {
    memory.started = true;
    memory.lastStep = now;
  }
  DrawImage(0, 0, background, true);
  DrawTranslucentRect(0, 0, kScreenWidth, kScreenHeight, ColorBlack, kBackdropAlpha);

  const TitleEntry withSave[] = {
      {&kLoadGame, LoadGame}, {&kGameStart, Field}, {&kKeyConfig, KeyConfig}};
  const TitleEntry withoutSave[] = {{&kGameStart, Field}, {&kKeyConfig, KeyConfig}};
  bool saveExists = SaveFileExists();
  const TitleEntry* entries = saveExists ? withSave : withoutSave;
  int count = saveExists ? 3 : 2;

  for (int i = 0; i < count; ++i) {
    DrawText(kMenuX, kFirstEntryY + kEntryHeight * i, *entries[i].text, ColorWhite);
  }

  if (MenuRepeat(input, Down, now, memory.lastStep)) ++memory.cursor;
  if (MenuRepeat(input, Up, now, memory.lastStep)) --memory.cursor;
  if (memory.cursor < 0) memory.cursor = count - 1;
  if (memory.cursor > count - 1) memory.cursor = 0;

  if (ActionPressed(input, Decide)) return entries[memory.cursor].next;

  int top = kFirstEntryY + kEntryHeight * memory.cursor;
  DrawTranslucentRect(kMenuX, top, kBarRight, top + kEntryHeight, ColorWhite, kBackdropAlpha);
  return Title;
}

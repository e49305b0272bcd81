// The game-over and ending screens.
#include "scenes/closing_scenes.h"

#include <string>

#include "platform/colors.h"
#include "platform/text.h"
#include "ui/screen_parts.h"

namespace {

const std::string kGameOver = "GAME OVER";
const std::string kThanks = "Thank you for playing Velkarune";
const std::string kClearRoundFormat = "Clear Round:%d";
const std::string kCreditProgram = "Program: the Velkarune developers";
const std::string kCreditMapChips = "Map chips: drawn by Velkarune's own art generator";
const std::string kCreditCharacters = "Character chips: drawn by Velkarune's own art generator";
const std::string kCreditArtSource = "(tools/artgen in the Velkarune source)";
const std::string kCreditPlatform =
    "Platform: SDL2 by Sam Lantinga and the SDL developers, GNU Unifont";
const std::string kCreditPlatformAddress = "(https://www.libsdl.org/)";
const std::string kSeeReadMe = Sjis("それ以外についてはReadMeを参照してください...");

constexpr int kFadeMs = 2000;         // fade in from black
constexpr int kDecideAfterMs = 1000;  // Decide is ignored before this
constexpr int kGameOverY = 232;       // pixels

// Clock reading on entry, set on the first frame of each visit. Returns ms since entry. The
// 31-bit clock can wrap while the screen is shown; the screen then starts its fade again
// rather than waiting forever for an elapsed time that never comes.
int Enter(ClosingMemory& memory, int now) {
  if (!memory.running || now < memory.start) {
    memory.running = true;
    memory.start = now;
  }
  return now - memory.start;
}

// The black sheet over the texts, then the Decide test. Only a new press counts, so a Decide
// held down from the field does not skip the screen.
SceneId Finish(ClosingMemory& memory, const InputSnapshot& input, int elapsed, SceneId self) {
  DrawTranslucentRect(0, 0, kScreenWidth, kScreenHeight, ColorBlack, FadeAmount(elapsed));
  if (ActionPressed(input, Decide) && elapsed >= kDecideAfterMs) {
    memory.running = false;
    return Title;
  }
  return self;
}

}  // namespace

int FadeAmount(int elapsedMs) {
  if (elapsedMs >= kFadeMs) return 0;
  if (elapsedMs < 0) elapsedMs = 0;
  return 255 - 255 * elapsedMs / kFadeMs;
}

SceneId GameOverScreen(ClosingMemory& memory, const InputSnapshot& input) {
  int elapsed = Enter(memory, MillisecondClock());
  int width = TextWidth(kGameOver, static_cast<int>(kGameOver.size()));
  DrawText((kScreenWidth - width) / 2, kGameOverY, kGameOver, ColorWhite);
  return Finish(memory, input, elapsed, GameOver);
}

SceneId EndingScreen(ClosingMemory& memory, const InputSnapshot& input, int32_t round) {
  int elapsed = Enter(memory, MillisecondClock());
  DrawText(0, 0, kThanks, ColorWhite);
  DrawTextFormatted(0, 16, ColorWhite, kClearRoundFormat.c_str(), round);
  DrawText(0, 48, kCreditProgram, ColorWhite);
  DrawText(0, 64, kCreditMapChips, ColorWhite);
  DrawText(0, 96, kCreditCharacters, ColorWhite);
  DrawText(0, 112, kCreditArtSource, ColorWhite);
  DrawText(0, 144, kCreditPlatform, ColorWhite);
  DrawText(0, 160, kCreditPlatformAddress, ColorWhite);
  DrawText(0, 192, kSeeReadMe, ColorWhite);
  return Finish(memory, input, elapsed, Ending);
}

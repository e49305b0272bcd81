// Game frames for the shell's SDL_Renderer.
#include "editor/ui/game_frame_texture.h"

#include <SDL.h>

#include "editor/ui/panels/offscreen_frame.h"
#include "platform/platform.h"

// Returns a callable that draws one game frame offscreen and hands it to the panels as this
// shell's texture; it keeps only a reference to `holder`.
std::function<PanelImage(const std::function<void()>& draw)> GameFrameSource(
    GameFrameTexture& holder) {
  return [&holder](const std::function<void()>& draw) {
    // The offscreen drawing runs before any check of the renderer, so `draw` is called even on
    // frames that end up showing nothing.
    std::vector<uint32_t> pixels = DrawGameFrame(draw);
    if (holder.renderer == nullptr) return PanelImage{};
    // The texture is made once, at the game's fixed screen size, and then reused for every later
    // frame until FreeGameFrameTexture destroys it.
    if (holder.texture == nullptr) {
      holder.texture = SDL_CreateTexture(holder.renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
      if (holder.texture == nullptr) return PanelImage{};
    }
    if (SDL_UpdateTexture(holder.texture, nullptr, pixels.data(),
                          kScreenWidth * static_cast<int>(sizeof(uint32_t))) != 0) {
      return PanelImage{};
    }
    PanelImage image;
    image.texture = static_cast<ImTextureID>(holder.texture);
    return image;
  };
}

void FreeGameFrameTexture(GameFrameTexture& holder) {
  if (holder.texture != nullptr) SDL_DestroyTexture(holder.texture);
  // Clearing the pointer lets the next frame make a fresh texture instead of using a destroyed
  // one.
  holder.texture = nullptr;
}

// The shell's half of PanelImages::gameFrame for a window drawn with SDL_Renderer (ImGui's
// SDL_Renderer backend takes an SDL_Texture* as its texture id): the game's drawing is made
// on the offscreen host and copied into one streaming texture of the shell's renderer.
#pragma once

#include <functional>

#include "editor/ui/panels/panels.h"

struct SDL_Renderer;
struct SDL_Texture;

struct GameFrameTexture {
  SDL_Renderer* renderer = nullptr;  // the shell's renderer; not owned
  SDL_Texture* texture = nullptr;    // 640x480 ARGB8888, made on first use; owned
};

// A gameFrame function for PanelImages that draws into `holder`'s texture. The offscreen
// platform must be open (InitPlatform) for the game's text to be drawn. `holder` must outlive
// the function; a frame that cannot be uploaded gives a PanelImage without a texture.
std::function<PanelImage(const std::function<void()>& draw)> GameFrameSource(
    GameFrameTexture& holder);
void FreeGameFrameTexture(GameFrameTexture& holder);

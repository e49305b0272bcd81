// The editor's window and Dear ImGui on it: one SDL window with an SDL_Renderer, ImGui's SDL2
// and SDL_Renderer backends, and the Japanese font. The benchmarks open the same host on the
// dummy video driver with the software renderer.
#pragma once
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

struct ImGuiHost {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
};

// 0, or -1 with a message on standard error. `software` asks for SDL's software renderer.
int OpenImGuiHost(ImGuiHost& host, const char* title, int width, int height, bool software);
void CloseImGuiHost(ImGuiHost& host);
// Hands one event to ImGui; true when ImGui wants it for itself (text typed into a field).
bool ImGuiHostEvent(const SDL_Event& event);
void BeginImGuiFrame();
// Draws ImGui's frame over a cleared back buffer and presents it.
void EndImGuiFrame(ImGuiHost& host);
// The two halves of EndImGuiFrame, for a caller that reads the picture before it is shown.
void DrawImGuiFrame(ImGuiHost& host);
void PresentImGuiFrame(ImGuiHost& host);
// Writes what the back buffer holds (after DrawImGuiFrame) to a PNG file; false on failure.
bool SaveImGuiFrame(ImGuiHost& host, const std::string& path);
void SetHostTitle(ImGuiHost& host, const std::string& utf8Title);

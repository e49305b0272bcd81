// What the editor's layout must hold at any window size the author may have (the window test
// runs it at 1024x768 and 1280x800): every item of every window lies where it can be seen or
// scrolled to, every window lies inside the editor's window, and no table column is narrower
// than its contents or its header. Read from ImGui's own record of the frame just ended.
#pragma once
#include <string>
#include <vector>

// One line per fault ("window 敵: an item ends 42 px right of what can be scrolled to"),
// empty when the layout holds. Call after ImGui::Render and before the next frame begins.
std::vector<std::string> LayoutFaults();

// Names of the DirectInput key codes, as the key configuration screen shows them and as
// velkarune-replay scripts write them.
#pragma once

#include <string>
#include <string_view>

// The name shown for a key code (Shift-JIS; "" for codes without a name or outside 0..255).
const std::string& KeyName(int code);
// The key code whose name is `name`, or -1. ASCII names only; "\\" gives 43. Also accepts the
// arrows as "up", "down", "left", "right".
int KeyCodeByName(std::string_view name);

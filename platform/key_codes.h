// DirectInput key codes (the PC/AT scan code set 1 numbering) of the keys the game, its hosts
// and its tests name in code. config.txt and velkarune-replay scripts use the same numbers;
// key_names.cpp has the name of every code, keyboard_map.cpp the SDL scancode of every code.
#pragma once

constexpr int kKeyEscape = 1;
constexpr int kKeyTab = 15;
constexpr int kKeyReturn = 28;
constexpr int kKeyLShift = 42;
constexpr int kKeyZ = 44;
constexpr int kKeySpace = 57;
constexpr int kKeyF11 = 87;
constexpr int kKeyF12 = 88;
constexpr int kKeyPadEnter = 156;
constexpr int kKeyUp = 200;
constexpr int kKeyLeft = 203;
constexpr int kKeyRight = 205;
constexpr int kKeyDown = 208;

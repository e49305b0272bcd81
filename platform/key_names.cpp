#include "platform/key_names.h"

#include <array>
#include <cctype>

#include "platform/text.h"

namespace {

struct KeyNameRow {
  int code;          // DirectInput key code
  const char* utf8;  // name as written here; stored as Shift-JIS
};

// Every named key; codes not listed have the empty name. The T keys are the numeric keypad.
constexpr KeyNameRow kKeyNameRows[] = {
    {1, "ESC"},      {2, "1"},       {3, "2"},        {4, "3"},        {5, "4"},
    {6, "5"},        {7, "6"},       {8, "7"},        {9, "8"},        {10, "9"},
    {11, "0"},       {12, "-"},      {14, "BS"},      {15, "TAB"},     {16, "Q"},
    {17, "W"},       {18, "E"},      {19, "R"},       {20, "T"},       {21, "Y"},
    {22, "U"},       {23, "I"},      {24, "O"},       {25, "P"},       {26, "["},
    {27, "]"},       {28, "RETURN"}, {29, "LCtrl"},   {30, "A"},       {31, "S"},
    {32, "D"},       {33, "F"},      {34, "G"},       {35, "H"},       {36, "J"},
    {37, "K"},       {38, "L"},      {39, ";"},       {42, "LShift"},  {43, "\\"},
    {44, "Z"},       {45, "X"},      {46, "C"},       {47, "V"},       {48, "B"},
    {49, "N"},       {50, "M"},      {51, ","},       {52, "."},       {53, "/"},
    {54, "RShift"},  {55, "T*"},     {56, "LALT"},    {57, "Space"},   {58, "CAPS"},
    {59, "F1"},      {60, "F2"},     {61, "F3"},      {62, "F4"},      {63, "F5"},
    {64, "F6"},      {65, "F7"},     {66, "F8"},      {67, "F9"},      {68, "F10"},
    {70, "SCRL"},    {71, "T7"},     {72, "T8"},      {73, "T9"},      {74, "T-"},
    {75, "T4"},      {76, "T5"},     {77, "T6"},      {78, "T+"},      {79, "T1"},
    {80, "T2"},      {81, "T3"},     {82, "T0"},      {83, "T."},      {87, "F11"},
    {88, "F12"},     {125, "\\"},    {144, "^"},      {145, "@"},      {146, ":"},
    {156, "TEnter"}, {157, "RCtrl"}, {181, "T/"},     {184, "RALT"},   {197, "Pause/Break"},
    {199, "Home"},   {200, "↑"},     {201, "PgUp"},   {203, "←"},      {205, "→"},
    {207, "End"},    {208, "↓"},     {209, "PgDown"}, {210, "Insert"}, {211, "DEL"},
};

std::array<std::string, 256> BuildKeyNames() {
  std::array<std::string, 256> names;
  for (const KeyNameRow& row : kKeyNameRows) names[static_cast<size_t>(row.code)] = Sjis(row.utf8);
  return names;
}

const std::array<std::string, 256> kKeyNames = BuildKeyNames();
const std::string kNoKeyName;

// The arrows have no ASCII name of their own; scripts write them in words.
struct ArrowName {
  const char* name;
  int code;
};
constexpr ArrowName kArrowNames[] = {{"up", 200}, {"down", 208}, {"left", 203}, {"right", 205}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

const std::string& KeyName(int code) {
  if (code < 0 || code >= static_cast<int>(kKeyNames.size())) return kNoKeyName;
  return kKeyNames[static_cast<size_t>(code)];
}

// Exact spelling first, then the same letters in any case ("return", "lshift"); of two keys
// with one name ("\" is both 43 and 125) the lower code wins.
int KeyCodeByName(std::string_view name) {
  if (name.empty()) return -1;
  for (const ArrowName& arrow : kArrowNames) {
    if (SameIgnoringCase(name, arrow.name)) return arrow.code;
  }
  for (const KeyNameRow& row : kKeyNameRows) {
    if (name == row.utf8) return row.code;
  }
  for (const KeyNameRow& row : kKeyNameRows) {
    if (SameIgnoringCase(name, row.utf8)) return row.code;
  }
  return -1;
}

// The names world authors give the terrain rows ("grass", "sea", "village gate"): the game has
// none, since a terrain row is only a chip and two costs. They live in the world folder in a
// file of the editor's own, editor-names.txt, which the game never opens; a world without it
// just shows row numbers.
//
// The file is UTF-8 text (the editor's own, not the game's Shift-JIS), one name a line:
//   # comments and blank lines are kept as they are
//   terrain 0 草原
//   terrain 6 岩山（通れない）
// A name runs to the end of its line. A line the editor does not know is kept as written, so
// later kinds of names can join the file.
#pragma once

#include <string>
#include <vector>

constexpr char kTerrainNamesPath[] = "editor-names.txt";  // in the world folder

// The name of each terrain row the text names ("" for rows it leaves out).
std::vector<std::string> ParseTerrainNames(const std::string& text);
// `text` with its terrain lines made to say `names`: a changed name is rewritten where its line
// stands, a new one appended, an emptied one removed; every other line stays byte for byte.
std::string TerrainNamesText(const std::string& text, const std::vector<std::string>& names);

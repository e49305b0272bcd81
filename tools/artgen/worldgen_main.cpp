// velkarune-worldgen SRC_DIR OUT_DIR: builds the game's data files from their readable
// sources. The text files are kept in UTF-8 and written out in Shift-JIS (CP932); the world
// map is drawn one character per tile in worldmap.txt, with a legend, and written out as
// the numeric grid the game reads. The output is the same on every run.

#include <iconv.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The data files that are plain text, converted byte for byte apart from the encoding.
const char* const kTextFiles[] = {
    "landdata.wgd",      "lvtable.wgd", "itemdata.wgd", "enemydata.wgd",
    "enemyposition.wgd", "init.wgd",    "shop.wtl",     "event.wtl",
};

bool ReadWhole(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

bool WriteWhole(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

// UTF-8 to CP932; false when a character has no Shift-JIS form.
bool ToSjis(const std::string& utf8, std::string& out) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string in = utf8;
  out.assign(in.size() * 2 + 16, '\0');
  char* src = in.data();
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return false;
  out.resize(out.size() - dstLeft);
  return true;
}

// worldmap.txt: "legend C N name…" lines, then "map", then one line per row.
bool BuildMap(const std::string& source, std::string& out, std::string& error) {
  std::istringstream in(source);
  std::string line;
  std::map<char, int> legend;
  std::vector<std::string> rows;
  bool inMap = false;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!inMap) {
      if (line.empty() || line[0] == '#') continue;
      if (line == "map") {
        inMap = true;
        continue;
      }
      std::istringstream fields(line);
      std::string word, symbol;
      int id = -1;
      if (!(fields >> word >> symbol >> id) || word != "legend" || symbol.size() != 1) {
        error = "line " + std::to_string(lineNo) + ": expected 'legend C N'";
        return false;
      }
      legend[symbol[0]] = id;
      continue;
    }
    if (!line.empty()) rows.push_back(line);
  }
  if (rows.empty()) {
    error = "no map rows";
    return false;
  }
  size_t width = rows[0].size();
  std::string text = std::to_string(width) + " " + std::to_string(rows.size()) + "\n";
  for (size_t y = 0; y < rows.size(); ++y) {
    if (rows[y].size() != width) {
      error = "map row " + std::to_string(y) + " is not " + std::to_string(width) + " wide";
      return false;
    }
    for (size_t x = 0; x < width; ++x) {
      auto it = legend.find(rows[y][x]);
      if (it == legend.end()) {
        error = "map row " + std::to_string(y) + ": no legend for '" + rows[y][x] + "'";
        return false;
      }
      text += std::to_string(it->second);
      text += x + 1 < width ? " " : "\n";
    }
  }
  out = text;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: velkarune-worldgen SRC_DIR OUT_DIR\n");
    return 2;
  }
  std::string src = argv[1], dst = argv[2];
  for (const char* name : kTextFiles) {
    std::string utf8, sjis;
    if (!ReadWhole(src + "/" + name, utf8)) {
      std::fprintf(stderr, "worldgen: cannot read %s/%s\n", src.c_str(), name);
      return 1;
    }
    if (!ToSjis(utf8, sjis)) {
      std::fprintf(stderr, "worldgen: %s holds text with no Shift-JIS form\n", name);
      return 1;
    }
    if (!WriteWhole(dst + "/" + name, sjis)) {
      std::fprintf(stderr, "worldgen: cannot write %s/%s\n", dst.c_str(), name);
      return 1;
    }
  }
  std::string mapSource, mapText, error;
  if (!ReadWhole(src + "/worldmap.txt", mapSource)) {
    std::fprintf(stderr, "worldgen: cannot read %s/worldmap.txt\n", src.c_str());
    return 1;
  }
  if (!BuildMap(mapSource, mapText, error)) {
    std::fprintf(stderr, "worldgen: worldmap.txt: %s\n", error.c_str());
    return 1;
  }
  if (!WriteWhole(dst + "/worldmap.smp", mapText)) {
    std::fprintf(stderr, "worldgen: cannot write %s/worldmap.smp\n", dst.c_str());
    return 1;
  }
  return 0;
}

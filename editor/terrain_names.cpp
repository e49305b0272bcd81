/*
 * Reads and rewrites the "terrain N name" lines of the editor's names file. Lines splits the text
 * and TerrainLine recognises one such line, giving its row and name. ParseTerrainNames builds a
 * vector indexed by row in which a later line for the same row wins. TerrainNamesText walks the
 * old text again, keeping other lines as written, rewriting changed names in place, dropping
 * emptied and repeated ones and appending new rows in ascending order.
 */
#include "editor/terrain_names.h"

#include <cstdlib>

namespace {

constexpr char kPrefix[] = "terrain ";
constexpr size_t kMaxRow = 1u << 20;  // far beyond any map-chip sheet; a larger number is ignored

// The row a "terrain N name" line names, or -1 for any other line. `name` gets the rest.
long TerrainLine(const std::string& line, std::string* name) {
  // sizeof counts the terminating NUL, hence the minus one to compare only the prefix.
  if (line.compare(0, sizeof kPrefix - 1, kPrefix) != 0) return -1;
  size_t at = sizeof kPrefix - 1, digits = at;
  while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
  // At most 7 digits keeps strtol well inside long, and the kMaxRow check then refuses rows of
  // 1048576 and above.
  if (digits == at || digits - at > 7) return -1;
  long row = std::strtol(line.c_str() + at, nullptr, 10);
  if (row < 0 || static_cast<size_t>(row) >= kMaxRow) return -1;
  size_t start = digits;
  while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
  size_t end = line.size();
  while (end > start && (line[end - 1] == '\r' || line[end - 1] == ' ')) --end;
  if (name) *name = line.substr(start, end - start);
  return row;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // A final line without a newline is kept, and text ending in a newline adds no empty last line:
  // "a\n\nb" gives "a", "", "b".
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::vector<std::string> ParseTerrainNames(const std::string& text) {
  std::vector<std::string> names;
  for (const std::string& line : Lines(text)) {
    std::string name;
    long row = TerrainLine(line, &name);
    if (row < 0) continue;
    // Skipped rows get empty names; a repeated row keeps the later name.
    if (names.size() <= static_cast<size_t>(row)) names.resize(static_cast<size_t>(row) + 1);
    names[static_cast<size_t>(row)] = name;
  }
  while (!names.empty() && names.back().empty()) names.pop_back();
  return names;
}

std::string TerrainNamesText(const std::string& text, const std::vector<std::string>& names) {
  std::vector<bool> written(names.size(), false);
  std::string out;
  for (const std::string& line : Lines(text)) {
    std::string old;
    long row = TerrainLine(line, &old);
    if (row < 0) {
      out += line + "\n";
      continue;
    }
    size_t r = static_cast<size_t>(row);
    // A repeated row keeps only its first line's place; later ones are dropped.
    if (r >= names.size() || names[r].empty() || written[r]) continue;  // removed or repeated
    // An unchanged name keeps its line byte for byte, including its spacing and CR; a changed one
    // is written as "terrain N name".
    out += names[r] == old ? line + "\n" : kPrefix + std::to_string(r) + " " + names[r] + "\n";
    written[r] = true;
  }
  // Rows with no line in the old text are appended in ascending row order, each ending in a
  // newline.
  for (size_t r = 0; r < names.size(); ++r) {
    if (!written[r] && !names[r].empty())
      out += kPrefix + std::to_string(r) + " " + names[r] + "\n";
  }
  return out;
}

// The editor's search over texts, names and flags.
#include "editor/world_search.h"

#include <algorithm>
#include <cctype>

#include "editor/editor_text.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

// Lowercases byte by byte, so the folded copy keeps the original's length and a byte offset found
// in it also points into the original text.
std::string Folded(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The flag number a query names ("12", "flag 12"), -1 when it names none.
int32_t FlagOfQuery(const std::string& query) {
  std::string q = Folded(query);
  // "flag 12" skips the four letters and then the spaces, leaving "12"; a bare "12" starts at 0;
  // "flag" alone leaves nothing and gives -1.
  size_t at = q.rfind("flag", 0) == 0 ? 4 : 0;
  while (at < q.size() && q[at] == ' ') ++at;
  // Capping at nine digits keeps the number below 1,000,000,000, so flag * 10 + digit cannot
  // overflow int32_t.
  if (at >= q.size() || q.size() - at > 9) return -1;
  int32_t flag = 0;
  for (size_t i = at; i < q.size(); ++i) {
    if (q[i] < '0' || q[i] > '9') return -1;
    flag = flag * 10 + (q[i] - '0');
  }
  return flag;
}

// Up to `limit` bytes of UTF-8 text around byte `at`, cut at character boundaries, line breaks
// shown as spaces.
std::string Around(const std::string& text, size_t at, size_t limit) {
  // Starts a third of the limit before the hit: at 100 with limit 90, begin is 70 and end is 160.
  size_t begin = at > limit / 3 ? at - limit / 3 : 0;
  while (begin > 0 && (static_cast<unsigned char>(text[begin]) & 0xC0) == 0x80) --begin;
  size_t end = std::min(text.size(), begin + limit);
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  std::string out =
      (begin > 0 ? "…" : "") + text.substr(begin, end - begin) + (end < text.size() ? "…" : "");
  // Line breaks become spaces so each hit stays on one line of the list.
  std::replace(out.begin(), out.end(), '\n', ' ');
  std::replace(out.begin(), out.end(), '\r', ' ');
  return out;
}

bool Holds(const std::vector<int32_t>& flags, int32_t flag) {
  return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

}  // namespace

std::vector<SearchHit> SearchWorld(const WorldRows& rows, const std::string& query) {
  std::vector<SearchHit> out;
  if (query.empty()) return out;
  std::string needle = Folded(query);
  int32_t flag = FlagOfQuery(query);
  auto add = [&](Table table, size_t row, int32_t x, int32_t y, std::string text) {
    out.push_back(SearchHit{table, static_cast<int32_t>(row), x, y, std::move(text)});
  };
  for (size_t i = 0; i < rows.events.size(); ++i) {
    const EventDef& e = rows.events[i];
    std::string message = Utf8(e.message);
    // The offset comes from the folded copy but is applied to the original message, which is safe
    // because folding keeps byte positions.
    size_t at = Folded(message).find(needle);
    if (at != std::string::npos) {
      add(Table::Events, i, e.x, e.y,
          Format(_("event %zu: %s"), i, Around(message, at, 90).c_str()));
    }
    // Flag hits are added only when the query is a number, so one event can yield a text hit and
    // up to three flag hits.
    if (flag < 0) continue;
    std::vector<const char*> uses;  // formats taking the event and the flag
    if (Holds(e.flags, flag)) uses.push_back(_("event %zu: needs flag %d"));
    if (Holds(e.notFlags, flag)) uses.push_back(_("event %zu: must not have flag %d"));
    if (e.onFlag == flag) uses.push_back(_("event %zu: sets flag %d"));
    for (const char* use : uses) add(Table::Events, i, e.x, e.y, Format(use, i, flag));
  }
  // Match results are remembered so spawns and shops reuse them instead of searching names again.
  std::vector<bool> itemMatches(rows.items.size()), enemyMatches(rows.enemies.size());
  for (size_t i = 0; i < rows.items.size(); ++i) {
    std::string name = Utf8(rows.items[i].name);
    itemMatches[i] = Folded(name).find(needle) != std::string::npos;
    if (itemMatches[i]) {
      add(Table::Items, i, -1, -1, Format(_("item %zu: %s"), i, name.c_str()));
    }
  }
  for (size_t i = 0; i < rows.enemies.size(); ++i) {
    std::string name = Utf8(rows.enemies[i].name);
    enemyMatches[i] = Folded(name).find(needle) != std::string::npos;
    if (enemyMatches[i]) {
      add(Table::Enemies, i, -1, -1, Format(_("enemy %zu: %s"), i, name.c_str()));
    }
  }
  for (size_t i = 0; i < rows.spawns.size(); ++i) {
    const EnemySpawn& s = rows.spawns[i];
    // Spawns whose kind names no enemy row are skipped.
    if (s.kind < 0 || static_cast<size_t>(s.kind) >= enemyMatches.size() || !enemyMatches[s.kind])
      continue;
    add(Table::Spawns, i, s.x, s.y,
        Format(_("spawn %zu: %s at (%d,%d)"), i, Utf8(rows.enemies[s.kind].name).c_str(), s.x,
               s.y));
  }
  for (size_t i = 0; i < rows.shops.size(); ++i) {
    const ShopDef& shop = rows.shops[i];
    // Each matching item a shop lists gives its own hit, so an item listed twice gives two.
    for (int32_t id : shop.items) {
      if (id < 0 || static_cast<size_t>(id) >= itemMatches.size() || !itemMatches[id]) continue;
      add(Table::Shops, i, shop.x, shop.y,
          Format(_("shop %zu sells %s"), i, Utf8(rows.items[id].name).c_str()));
    }
  }
  return out;
}

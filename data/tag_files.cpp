// The tag-language files: events and shops. One scanner reads the bytes and hands each
// complete tag to the reader's own tag handler.
#include "data/tag_files.h"

#include <string>
#include <string_view>

#include "data/messages.h"
#include "data/scan.h"
#include "platform/platform.h"

namespace {

// What the scanner keeps between bytes.
struct TagScan {
  bool inTag = false;
  std::string name;     // the tag name collected so far
  std::string text;     // the text collected so far (the value the next closing tag ends)
  size_t tagStart = 0;  // offset of the '<' of the tag being handled
  size_t tagEnd = 0;    // offset of its '>'
};

enum class TagResult { Continue, Malformed };

// Reads `bytes`, calling handle(scan) for each tag with scan.name lowercased. The handler
// empties name and text itself (br keeps the text). False when the file is malformed.
template <typename Handler>
bool ScanTags(std::string_view bytes, Handler handle, size_t* stop) {
  TagScan scan;
  for (size_t at = 0; at < bytes.size(); ++at) {
    char c = bytes[at];
    if (c == '\t' || c == '\n' || c == ' ') continue;
    if (c == '<') {
      scan.inTag = true;
      scan.tagStart = at;
    } else if (c == '>') {
      if (stop != nullptr) *stop = at;
      if (!scan.inTag) return false;
      scan.inTag = false;
      scan.tagEnd = at;
      for (char& n : scan.name) {
        if (n >= 'A' && n <= 'Z') n = static_cast<char>(n - 'A' + 'a');
      }
      if (handle(scan) == TagResult::Malformed) return false;
    } else if (scan.inTag) {
      scan.name.push_back(c);
    } else {
      scan.text.push_back(c);
    }
  }
  return true;
}

enum class EventValue {
  None,
  Flag,
  NotFlag,
  OnFlag,
  Message,
  X,
  Y,
  Object,
  ObjectX,
  ObjectY,
  ObjectItem,
  ObjectType
};

struct EventTag {
  std::string_view name;
  EventValue value;
};

// Values that may be opened anywhere, and the four that only an open object may hold.
constexpr EventTag kEventValues[] = {
    {"flag", EventValue::Flag},      {"notflag", EventValue::NotFlag},
    {"onflag", EventValue::OnFlag},  {"message", EventValue::Message},
    {"coordinate_x", EventValue::X}, {"coordinate_y", EventValue::Y},
    {"object", EventValue::Object},
};
constexpr EventTag kObjectValues[] = {
    {"object_coordinate_x", EventValue::ObjectX},
    {"object_coordinate_y", EventValue::ObjectY},
    {"object_item", EventValue::ObjectItem},
    {"object_type", EventValue::ObjectType},
};

struct EventReader {
  std::vector<EventDef> events;
  std::vector<size_t>* starts = nullptr;
  std::vector<std::vector<size_t>>* parts = nullptr;
  size_t start = 0;    // '<' of the open record's "<event>"
  size_t kept = 0;     // just past the '>' of the last record's "</event>"
  EventDef event;      // under construction
  EventObject object;  // under construction
  size_t objectStart = 0;            // '<' of the open object's "<object>"
  std::vector<size_t> objectStarts;  // of event.objects, one for each
  EventValue value = EventValue::None;
};

const EventTag* FindTag(std::string_view name, const EventTag* begin, const EventTag* end) {
  for (const EventTag* t = begin; t != end; ++t) {
    if (t->name == name) return t;
  }
  return nullptr;
}

// Stores a closed value. A negative onflag other than -1 could never be set, so it is
// ignored (the event keeps the onflag it had).
void StoreEventValue(EventReader& r, EventValue value, const std::string& text) {
  int32_t number = TextToInt(text);
  switch (value) {
    case EventValue::Flag: r.event.flags.push_back(number); break;
    case EventValue::NotFlag: r.event.notFlags.push_back(number); break;
    case EventValue::OnFlag:
      if (number >= -1) r.event.onFlag = number;
      break;
    case EventValue::Message: r.event.message = text; break;
    case EventValue::X: r.event.x = number; break;
    case EventValue::Y: r.event.y = number; break;
    case EventValue::ObjectX: r.object.x = number; break;
    case EventValue::ObjectY: r.object.y = number; break;
    case EventValue::ObjectItem: r.object.item = number; break;
    case EventValue::ObjectType: r.object.type = number; break;
    case EventValue::None:
    case EventValue::Object: break;
  }
}

TagResult HandleEventTag(EventReader& r, TagScan& scan) {
  std::string_view name = scan.name;
  if (name == "br") {
    scan.text.push_back('\n');
    scan.name.clear();
    return TagResult::Continue;
  }
  bool closing = !name.empty() && name[0] == '/';
  std::string_view bare = closing ? name.substr(1) : name;
  const EventTag* plain = FindTag(bare, std::begin(kEventValues), std::end(kEventValues));
  const EventTag* inObject = FindTag(bare, std::begin(kObjectValues), std::end(kObjectValues));
  if (!closing && bare == "event") {
    r.event = EventDef{};
    r.objectStarts.clear();
    r.start = scan.tagStart;
  } else if (!closing && plain != nullptr) {
    r.value = plain->value;
    // Every object starts from nothing, so a value it leaves out never comes from the one
    // before it.
    if (plain->value == EventValue::Object) {
      r.object = EventObject{};
      r.objectStart = scan.tagStart;
    }
  } else if (!closing && inObject != nullptr) {
    if (r.value != EventValue::Object) return TagResult::Malformed;
    r.value = inObject->value;
  } else if (closing && bare == "event") {
    r.events.push_back(r.event);
    if (r.starts != nullptr) r.starts->push_back(r.start);
    if (r.parts != nullptr) r.parts->push_back(r.objectStarts);
    r.kept = scan.tagEnd + 1;
  } else if (closing && plain != nullptr && plain->value == EventValue::Object) {
    if (r.value != EventValue::Object) return TagResult::Malformed;
    r.value = EventValue::None;
    r.event.objects.push_back(r.object);
    r.objectStarts.push_back(r.objectStart);
  } else if (closing && plain != nullptr) {
    if (r.value != plain->value) return TagResult::Malformed;
    r.value = EventValue::None;
    StoreEventValue(r, plain->value, scan.text);
  } else if (closing && inObject != nullptr) {
    if (r.value != inObject->value) return TagResult::Malformed;
    StoreEventValue(r, inObject->value, scan.text);
    r.value = EventValue::Object;
  }
  scan.name.clear();
  scan.text.clear();
  return TagResult::Continue;
}

enum class ShopValue { None, X, Y, Id };

struct ShopReader {
  std::vector<ShopDef> shops;
  std::vector<size_t>* starts = nullptr;
  std::vector<std::vector<size_t>>* parts = nullptr;
  size_t start = 0;  // '<' of the open record's "<shop>"
  size_t kept = 0;   // just past the '>' of the last record's "</shop>"
  ShopDef shop;      // under construction
  size_t idStart = 0;            // '<' of the open "<id>"
  std::vector<size_t> idStarts;  // of shop.items, one for each
  ShopValue value = ShopValue::None;
};

ShopValue ShopValueNamed(std::string_view name) {
  if (name == "position_x") return ShopValue::X;
  if (name == "position_y") return ShopValue::Y;
  if (name == "id") return ShopValue::Id;
  return ShopValue::None;
}

TagResult HandleShopTag(ShopReader& r, TagScan& scan) {
  std::string_view name = scan.name;
  bool closing = !name.empty() && name[0] == '/';
  std::string_view bare = closing ? name.substr(1) : name;
  ShopValue value = ShopValueNamed(bare);
  if (!closing && bare == "shop") {
    r.shop = ShopDef{};
    r.idStarts.clear();
    r.start = scan.tagStart;
  } else if (!closing && value != ShopValue::None) {
    r.value = value;
    if (value == ShopValue::Id) r.idStart = scan.tagStart;
  } else if (closing && bare == "shop") {
    r.shops.push_back(r.shop);
    if (r.starts != nullptr) r.starts->push_back(r.start);
    if (r.parts != nullptr) r.parts->push_back(r.idStarts);
    r.kept = scan.tagEnd + 1;
  } else if (closing && value != ShopValue::None) {
    if (r.value != value) return TagResult::Malformed;
    r.value = ShopValue::None;
    int32_t number = TextToInt(scan.text);
    if (value == ShopValue::X) r.shop.x = number;
    if (value == ShopValue::Y) r.shop.y = number;
    if (value == ShopValue::Id) {
      r.shop.items.push_back(number);
      r.idStarts.push_back(r.idStart);
    }
  }
  scan.name.clear();
  scan.text.clear();
  return TagResult::Continue;
}

}  // namespace

std::vector<EventDef> ParseEvents(std::string_view text, bool* malformed,
                                  std::vector<size_t>* starts, size_t* stop, size_t* kept,
                                  std::vector<std::vector<size_t>>* parts) {
  EventReader reader;
  reader.starts = starts;
  reader.parts = parts;
  bool ok = ScanTags(
      text, [&reader](TagScan& scan) { return HandleEventTag(reader, scan); }, stop);
  if (malformed != nullptr) *malformed = !ok;
  if (kept != nullptr) *kept = reader.kept;
  return reader.events;
}

std::vector<ShopDef> ParseShops(std::string_view text, bool* malformed, std::vector<size_t>* starts,
                                size_t* stop, size_t* kept,
                                std::vector<std::vector<size_t>>* parts) {
  ShopReader reader;
  reader.starts = starts;
  reader.parts = parts;
  bool ok = ScanTags(
      text, [&reader](TagScan& scan) { return HandleShopTag(reader, scan); }, stop);
  if (malformed != nullptr) *malformed = !ok;
  if (kept != nullptr) *kept = reader.kept;
  return reader.shops;
}

std::vector<EventDef> LoadEvents(const char* path) {
  std::string bytes;
  if (!ReadTextFile(path, bytes)) {
    ShowErrorBox(kEventsFailed);
    return {};
  }
  bool malformed = false;
  std::vector<EventDef> events = ParseEvents(bytes, &malformed);
  if (malformed) ShowErrorBox(kEventsMalformed);
  return events;
}

std::vector<ShopDef> LoadShops(const char* path) {
  std::string bytes;
  if (!ReadTextFile(path, bytes)) {
    ShowErrorBox(kShopsFailed);
    return {};
  }
  bool malformed = false;
  std::vector<ShopDef> shops = ParseShops(bytes, &malformed);
  if (malformed) ShowErrorBox(kShopsMalformed);
  return shops;
}

namespace {

void AppendValue(std::string& out, const char* indent, const char* tag, int32_t value) {
  out += indent;
  out += '<';
  out += tag;
  out += '>';
  out += std::to_string(value);
  out += "</";
  out += tag;
  out += ">\n";
}

}  // namespace

// A message is written on one line, its breaks as <br>: the reader drops the file's own line
// breaks, so the text between the tags is exactly the message.
std::string EventsText(const std::vector<EventDef>& events) {
  std::string out;
  for (const EventDef& e : events) {
    out += "<event>\n";
    for (int32_t f : e.flags) AppendValue(out, "  ", "flag", f);
    for (int32_t f : e.notFlags) AppendValue(out, "  ", "notflag", f);
    if (e.onFlag != -1) AppendValue(out, "  ", "onflag", e.onFlag);
    if (e.x != -1) AppendValue(out, "  ", "coordinate_x", e.x);
    if (e.y != -1) AppendValue(out, "  ", "coordinate_y", e.y);
    if (!e.message.empty()) {
      out += "  <message>";
      for (char c : e.message) {
        if (c == '\n') {
          out += "<br>";
        } else {
          out += c;
        }
      }
      out += "</message>\n";
    }
    for (const EventObject& o : e.objects) {
      out += "  <object>\n";
      AppendValue(out, "    ", "object_type", o.type);
      AppendValue(out, "    ", "object_item", o.item);
      AppendValue(out, "    ", "object_coordinate_x", o.x);
      AppendValue(out, "    ", "object_coordinate_y", o.y);
      out += "  </object>\n";
    }
    out += "</event>\n";
  }
  return out;
}

std::string ShopsText(const std::vector<ShopDef>& shops) {
  std::string out;
  for (const ShopDef& shop : shops) {
    out += "<shop>\n";
    AppendValue(out, "  ", "position_x", shop.x);
    AppendValue(out, "  ", "position_y", shop.y);
    for (int32_t id : shop.items) AppendValue(out, "  ", "id", id);
    out += "</shop>\n";
  }
  return out;
}

bool MessageFitsEvents(std::string_view message) {
  for (char c : message) {
    if (c == '<' || c == '>' || c == ' ' || c == '\t') return false;
  }
  return true;
}

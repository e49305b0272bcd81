#include "editor/editor_text.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr char kDomain[] = "velkarune-editor";

struct LanguageMemory {
  bool looked = false;  // the catalogue has been looked for
  bool bound = false;   // the catalogue's folder is known and gettext is set up
  EditorLanguage chosen = EditorLanguage::Auto;
  EditorLanguage environment = EditorLanguage::English;
};
LanguageMemory& Memory() {
  static LanguageMemory memory;
  return memory;
}

bool IsJapanese(const std::string& locale) { return locale.rfind("ja", 0) == 0; }

// The language the author's environment asks for. GNU gettext would ignore LANGUAGE under the
// "C" locale and fall back to English when the asked-for locale is not generated on the
// machine (common: LANG=ja_JP.UTF-8 without the ja_JP locale); the editor only needs the
// language's name, so it reads the variables itself. LANGUAGE is a list: its first entry the
// editor has a catalogue for wins.
EditorLanguage EnvironmentLanguage() {
  if (const char* list = std::getenv("LANGUAGE")) {
    std::string entries = list;
    size_t start = 0;
    while (start <= entries.size()) {
      size_t end = entries.find(':', start);
      if (end == std::string::npos) end = entries.size();
      std::string entry = entries.substr(start, end - start);
      if (IsJapanese(entry)) return EditorLanguage::Japanese;
      if (entry.rfind("en", 0) == 0) return EditorLanguage::English;
      start = end + 1;
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') {
      return IsJapanese(value) ? EditorLanguage::Japanese : EditorLanguage::English;
    }
  }
  return EditorLanguage::English;
}

// The folder holding <lang>/LC_MESSAGES/velkarune-editor.mo: the installed share folder
// beside the running program, the install prefix it was built for, then a "locale" folder in
// the program's folder or one above it (a build folder: the editor, or a test in tests/).
std::string CatalogueFolder() {
  std::vector<fs::path> candidates;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) candidates.push_back(exe.parent_path().parent_path() / "share" / "locale");
  candidates.push_back(VELK_EDITOR_LOCALE_DIR);
  if (!ec) {
    for (fs::path dir = exe.parent_path(); dir.has_relative_path(); dir = dir.parent_path()) {
      candidates.push_back(dir / "locale");
    }
  }
  for (const fs::path& dir : candidates) {
    if (fs::exists(dir / "ja" / "LC_MESSAGES" / (std::string(kDomain) + ".mo"), ec)) {
      return dir.string();
    }
  }
  return "";
}

// Points gettext at the shown language. The messages locale is the built-in C.UTF-8 (always
// there, and not "C", under which gettext would ignore LANGUAGE), and LANGUAGE names the
// catalogue. Setting the text domain again, even to the same one, is gettext's way to hear that
// the environment changed: it forgets the texts it looked up in the other language.
void Apply() {
  LanguageMemory& m = Memory();
  if (!m.bound) return;
  setenv("LANGUAGE", ShownEditorLanguage() == EditorLanguage::Japanese ? "ja" : "en", 1);
  if (std::setlocale(LC_MESSAGES, "C.UTF-8") == nullptr) std::setlocale(LC_MESSAGES, "");
  textdomain(textdomain(nullptr));
}

void Bind() {
  LanguageMemory& m = Memory();
  if (m.looked) return;
  m.looked = true;
  std::string folder = CatalogueFolder();
  if (folder.empty()) return;
  bindtextdomain(kDomain, folder.c_str());
  bind_textdomain_codeset(kDomain, "UTF-8");
  m.bound = true;
}

}  // namespace

void InitEditorLanguage() {
  Memory().environment = EnvironmentLanguage();
  Bind();
  Apply();
}

void SetEditorLanguage(EditorLanguage language) {
  Memory().chosen = language;
  Bind();
  Apply();
}

EditorLanguage ChosenEditorLanguage() { return Memory().chosen; }

EditorLanguage ShownEditorLanguage() {
  const LanguageMemory& m = Memory();
  return m.chosen == EditorLanguage::Auto ? m.environment : m.chosen;
}

const char* EditorText(const char* msgid) {
  // gettext answers "" with the catalogue's header.
  if (!Memory().bound || msgid[0] == '\0') return msgid;
  return dgettext(kDomain, msgid);
}

// The editor's texts in one language at a time: the Japanese catalogue is found from the build
// folder and switched at run time, every translation can be drawn by the editor's font and
// keeps its widget name, and --check speaks the chosen language. Also the terrain names file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/command_line.h"
#include "editor/editor_text.h"
#include "editor/model.h"
#include "editor/terrain_names.h"
#include "platform/cp932.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Leaves the process's texts in English, as every other test expects them.
struct EnglishAfter {
  ~EnglishAfter() { SetEditorLanguage(EditorLanguage::English); }
};

TEST(EditorText, TheMenuChoiceSwitchesTheCatalogueAtOnce) {
  EnglishAfter restore;
  SetEditorLanguage(EditorLanguage::Japanese);
  EXPECT_STREQ(_("Save"), "保存");
  EXPECT_STREQ(_("Closed##hero"), "通行不可##hero");
  EXPECT_EQ(ShownEditorLanguage(), EditorLanguage::Japanese);
  SetEditorLanguage(EditorLanguage::English);
  EXPECT_STREQ(_("Save"), "Save");
  SetEditorLanguage(EditorLanguage::Japanese);
  EXPECT_STREQ(_("Save"), "保存");
  EXPECT_STREQ(_(""), "");  // not the catalogue's header
}

// Without a menu choice the environment decides, LANGUAGE first, then LC_ALL, LC_MESSAGES and
// LANG; a Japanese locale counts even where it is not generated on the machine.
TEST(EditorText, TheEnvironmentChoosesWithoutAMenuChoice) {
  EnglishAfter restore;
  struct Case {
    const char* language;
    const char* lcAll;
    const char* lang;
    const char* save;  // what _("Save") gives
  };
  const Case cases[] = {
      {"ja", nullptr, nullptr, "保存"},       {"fr:ja:en", "C", nullptr, "保存"},
      {"en", nullptr, "ja_JP.UTF-8", "Save"}, {nullptr, nullptr, "ja_JP.UTF-8", "保存"},
      {nullptr, "C", "ja_JP.UTF-8", "Save"},  {nullptr, nullptr, nullptr, "Save"},
  };
  for (const Case& c : cases) {
    for (const auto& [name, value] :
         {std::pair{"LANGUAGE", c.language}, {"LC_ALL", c.lcAll}, {"LANG", c.lang}}) {
      if (value) {
        setenv(name, value, 1);
      } else {
        unsetenv(name);
      }
    }
    unsetenv("LC_MESSAGES");
    InitEditorLanguage();
    SetEditorLanguage(EditorLanguage::Auto);
    EXPECT_STREQ(_("Save"), c.save) << (c.language ? c.language : "-") << " "
                                    << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-");
  }
}

// Each translation of po/ja.po: every character is one code page 932 holds (the editor's font
// is loaded with exactly those), and a "##name" after the text, which names the widget, is
// kept as it is.
TEST(EditorText, EveryTranslationCanBeDrawnAndKeepsItsWidgetName) {
  std::string po = ReadFile(SourcePath("po/ja.po"));
  ASSERT_FALSE(po.empty());
  auto unquote = [](const std::string& line) {
    std::string out;
    size_t open = line.find('"'), close = line.rfind('"');
    for (size_t i = open + 1; i < close; ++i) {
      if (line[i] == '\\' && i + 1 < close) {
        ++i;
        out += line[i] == 'n' ? '\n' : line[i] == 't' ? '\t' : line[i];
      } else {
        out += line[i];
      }
    }
    return out;
  };
  std::vector<std::pair<std::string, std::string>> entries;  // msgid, msgstr
  std::string* into = nullptr;
  size_t pos = 0;
  while (pos < po.size()) {
    size_t end = po.find('\n', pos);
    if (end == std::string::npos) end = po.size();
    std::string line = po.substr(pos, end - pos);
    pos = end + 1;
    if (line.rfind("msgid ", 0) == 0) {
      entries.emplace_back();
      into = &entries.back().first;
    } else if (line.rfind("msgstr ", 0) == 0 && !entries.empty()) {
      into = &entries.back().second;
    } else if (line.empty() || line[0] == '#') {
      into = nullptr;
      continue;
    } else if (line[0] != '"') {
      continue;
    }
    if (into) *into += unquote(line);
  }
  ASSERT_GT(entries.size(), 100u);
  for (const auto& [id, str] : entries) {
    if (id.empty()) continue;  // the header
    size_t mark = id.find("##");
    if (mark != std::string::npos) {
      std::string name = id.substr(mark);
      EXPECT_TRUE(str.size() >= name.size() &&
                  str.compare(str.size() - name.size(), name.size(), name) == 0)
          << id << " -> " << str;
    }
    for (size_t i = 0; i < str.size();) {
      unsigned char lead = static_cast<unsigned char>(str[i]);
      int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
      for (int k = 1; k < length && i + k < str.size(); ++k) {
        code = (code << 6) | (static_cast<unsigned char>(str[i + k]) & 0x3F);
      }
      EXPECT_GE(Cp932Encode(code), 0) << "U+" << std::hex << code << " in " << str;
      i += static_cast<size_t>(length);
    }
  }
}

// The first line --check prints.
std::string CheckOutput() {
  std::vector<std::string> args = {"velkarune-editor", "--check", "w"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  EditorCommandLine(static_cast<int>(argv.size()), argv.data());
  std::string out = testing::internal::GetCapturedStdout();
  return out.substr(0, out.find('\n'));
}

// The editor's own words follow the language; the game's own messages (Japanese, as the game
// shows them) and the world's names stay as they are.
TEST(EditorText, CheckSpeaksTheChosenLanguage) {
  EnglishAfter restore;
  ScopedTempDir dir;
  fs::create_directories("w");
  CopyTree(SourcePath("tests/worlds/small/gamedata"), "w/gamedata");
  CopyTree(SourcePath("game/img"), "w/img");
  fs::remove("w/gamedata/init.wgd");
  SetEditorLanguage(EditorLanguage::English);
  EXPECT_EQ(CheckOutput(), "w/gamedata/init.wgd: the file is missing");
  SetEditorLanguage(EditorLanguage::Japanese);
  EXPECT_EQ(CheckOutput(), "w/gamedata/init.wgd: ファイルがありません");
  SetEditorLanguage(EditorLanguage::English);
  EXPECT_EQ(CheckOutput(), "w/gamedata/init.wgd: the file is missing");
}

TEST(TerrainNames, ReadAndWrittenKeepingEveryOtherLine) {
  const std::string text =
      "# names\nterrain 0 草原\n\nterrain 2 深い 水\nterrain x not a row\nterrain 5\n";
  std::vector<std::string> names = ParseTerrainNames(text);
  EXPECT_EQ(names, (std::vector<std::string>{"草原", "", "深い 水"}));
  EXPECT_EQ(TerrainNamesText(text, names),
            "# names\nterrain 0 草原\n\nterrain 2 深い 水\n"
            "terrain x not a row\n");
  names = {"", "道", "海"};
  EXPECT_EQ(TerrainNamesText(text, names),
            "# names\n\nterrain 2 海\nterrain x not a row\n"
            "terrain 1 道\n");
  EXPECT_TRUE(ParseTerrainNames("terrain 99999999 huge\nterrain -1 no\n").empty());
}

// A name edit marks the world unsaved and is written on save, beside the data files it leaves
// alone; the next open reads it back.
TEST(TerrainNames, TheModelSavesThemBesideTheWorld) {
  ScopedTempDir dir;
  fs::create_directories("w");
  CopyTree(SourcePath("tests/worlds/small/gamedata"), "w/gamedata");
  CopyTree(SourcePath("game/img"), "w/img");
  WriteFile("w/editor-names.txt", "# mine\nterrain 0 grass\n");
  WorldModel model;
  ASSERT_TRUE(model.Open("w", nullptr));
  EXPECT_EQ(model.TerrainName(0), "grass");
  EXPECT_FALSE(model.Dirty());
  model.SetTerrainName(1, " a\nroad ");
  EXPECT_TRUE(model.Dirty());
  EXPECT_TRUE(model.ChangedFiles().empty());
  ASSERT_TRUE(model.Save(nullptr));
  EXPECT_FALSE(model.Dirty());
  EXPECT_EQ(ReadFile("w/editor-names.txt"), "# mine\nterrain 0 grass\nterrain 1 a road\n");
  WorldModel again;
  ASSERT_TRUE(again.Open("w", nullptr));
  EXPECT_EQ(again.TerrainName(1), "a road");
}

}  // namespace

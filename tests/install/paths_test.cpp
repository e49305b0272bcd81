// Where the game finds its world and writes its files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/paths.h"
#include "platform/paths.h"

namespace {

namespace fs = std::filesystem;

struct TempFolder {
  fs::path path;
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "velk-paths-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempFolder() { fs::remove_all(path); }
};

TEST(Paths, UserDataHomeFollowsXdgElseHome) {
  struct Case {
    const char* xdg;
    const char* home;
    std::string expected;
  } cases[] = {
      {"/x/data", "/home/p", "/x/data"},
      {nullptr, "/home/p", "/home/p/.local/share"},
      {"", "/home/p", "/home/p/.local/share"},
      {"relative/data", "/home/p", "/home/p/.local/share"},  // XDG wants absolute paths
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UserDataHome(c.xdg, c.home), c.expected)
        << (c.xdg ? c.xdg : "(null)") << " / " << (c.home ? c.home : "(null)");
  }
}

TEST(Paths, EachWorldHasAFolderOfItsOwn) {
  EXPECT_EQ(WorldFolderName("/usr/share/velkarune", true), "default");
  std::string a = WorldFolderName("/home/p/worlds/a/game", false);
  std::string b = WorldFolderName("/home/p/worlds/b/game", false);
  EXPECT_NE(a, b);  // same folder name, different worlds
  EXPECT_EQ(a.rfind("game-", 0), 0u) << a;
  EXPECT_EQ(a, WorldFolderName("/home/p/worlds/a/game", false));  // stable
  EXPECT_EQ(WorldFolderName("/", false).rfind("world-", 0), 0u);
  EXPECT_EQ(a.find('/'), std::string::npos);
}

TEST(Paths, WritesGoBesideTheWorldUntilAFolderIsSet) {
  EXPECT_STREQ(SaveFilePath(), "gamedata/savedata.wgd");
  EXPECT_STREQ(ConfigFilePath(), "config.txt");
  SetWriteFolder("/home/p/.local/share/velkarune/default");
  EXPECT_STREQ(SaveFilePath(), "/home/p/.local/share/velkarune/default/savedata.wgd");
  EXPECT_STREQ(ConfigFilePath(), "/home/p/.local/share/velkarune/default/config.txt");
  SetWriteFolder("");
  EXPECT_STREQ(SaveFilePath(), "gamedata/savedata.wgd");
  EXPECT_STREQ(ConfigFilePath(), "config.txt");
}

// Played from the world folder: the first time the write folder takes the world's own
// config.txt; after that the player's bindings there stay.
TEST(Paths, AWriteFolderStartsWithTheWorldsBindingsOnce) {
  TempFolder root;
  fs::create_directories(root.path / "world/gamedata");
  fs::create_directories(root.path / "user");
  std::ofstream(root.path / "world/config.txt") << "world's";
  const fs::path started = fs::current_path();
  fs::current_path(root.path / "world");
  const std::string user = (root.path / "user").string();
  UseWriteFolder(user);
  EXPECT_EQ(ConfigFilePath(), user + "/config.txt");
  EXPECT_EQ(SaveFilePath(), user + "/savedata.wgd");
  std::string copied;
  std::getline(std::ifstream(user + "/config.txt"), copied);
  EXPECT_EQ(copied, "world's");
  std::ofstream(user + "/config.txt") << "player's";
  UseWriteFolder(user);
  std::string kept;
  std::getline(std::ifstream(user + "/config.txt"), kept);
  EXPECT_EQ(kept, "player's");
  SetWriteFolder("");
  fs::current_path(started);
}

TEST(Paths, TheInstalledWorldIsFoundBesideTheExecutable) {
  TempFolder root;
  fs::create_directories(root.path / "usr/bin");
  fs::create_directories(root.path / "usr/share/velkarune/gamedata");
  fs::create_directories(root.path / "opt/fallback/gamedata");
  std::string exe = (root.path / "usr/bin/velkarune").string();
  std::string fallback = (root.path / "opt/fallback").string();
  EXPECT_EQ(InstalledWorld(exe, fallback), (root.path / "usr/share/velkarune").string());
  fs::remove_all(root.path / "usr/share/velkarune/gamedata");
  EXPECT_EQ(InstalledWorld(exe, fallback), fallback);
  EXPECT_EQ(InstalledWorld("", fallback), fallback);
  EXPECT_EQ(InstalledWorld(exe, (root.path / "nowhere").string()), "");
  EXPECT_TRUE(HoldsWorld(fallback));
  EXPECT_FALSE(HoldsWorld((root.path / "usr").string()));
  EXPECT_TRUE(WorldWritable(fallback));
}

// No gamedata/ folder, however it is missing, is "no world" (ENOENT); anything else is the
// system's reason the folder cannot be looked into.
TEST(Paths, WorldFolderErrorTellsNoWorldFromAFolderThatDoesNotRead) {
  TempFolder root;
  fs::create_directories(root.path / "world/gamedata");
  fs::create_directories(root.path / "empty");
  fs::create_directories(root.path / "flat");
  std::ofstream(root.path / "flat/gamedata") << "x";
  std::ofstream(root.path / "file") << "x";
  struct Case {
    std::string dir;
    int expected;
  } cases[] = {
      {(root.path / "world").string(), 0},
      {(root.path / "empty").string(), ENOENT},
      {(root.path / "missing").string(), ENOENT},
      {(root.path / "flat").string(), ENOENT},  // gamedata is a file
      {(root.path / "file").string(), ENOENT},  // not a folder at all
      {"", ENOENT},
  };
  for (const Case& c : cases) EXPECT_EQ(WorldFolderError(c.dir), c.expected) << c.dir;
}

TEST(Paths, MakeFoldersMakesEveryMissingParent) {
  TempFolder root;
  fs::path deep = root.path / "a/b/c";
  EXPECT_EQ(MakeFolders(deep.string()), 0);
  EXPECT_TRUE(fs::is_directory(deep));
  EXPECT_EQ(MakeFolders(deep.string()), 0);  // already there
  std::ofstream(root.path / "file") << "x";
  EXPECT_EQ(MakeFolders((root.path / "file/sub").string()), -1);
}

TEST(Paths, PicturesFolderFollowsXdg) {
  TempFolder root;
  fs::create_directories(root.path / "config");
  std::string home = (root.path / "home").string();
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root.path / "config").c_str(), 1);
  unsetenv("XDG_PICTURES_DIR");
  EXPECT_EQ(PicturesFolder(), home + "/Pictures");
  std::ofstream(root.path / "config/user-dirs.dirs")
      << "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  EXPECT_EQ(PicturesFolder(), home + "/Bilder");
  setenv("XDG_PICTURES_DIR", "/srv/shots", 1);
  EXPECT_EQ(PicturesFolder(), "/srv/shots");
  unsetenv("XDG_PICTURES_DIR");
  unsetenv("XDG_CONFIG_HOME");
}

}  // namespace

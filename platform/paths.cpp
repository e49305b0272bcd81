// Where the game's world lies and where it may write. See paths.h.
#include "platform/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// Follows symbolic links, so a link to a folder counts as one; any stat failure, including a
// missing path, gives false.
bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Cuts at the last slash: "/opt/v/bin/velkarune" gives "/opt/v/bin", "game" gives ".", "/etc"
// gives "/". A trailing slash is cut alone, so "a/b/" gives "a/b". Parent of "/" and of "." is the
// path itself, which ends MakeFolders' climb.
std::string Parent(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Trailing slashes go first, so "/home/p/game/" gives "game"; a lone "/" is kept and gives "/".
std::string Basename(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  size_t slash = trimmed.find_last_of('/');
  return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

// $HOME's value in a user-dirs.dirs line ("$HOME/Bilder"); only $HOME is expanded there.
std::string ExpandHome(const std::string& value, const std::string& home) {
  // The five characters of "$HOME" are replaced: "$HOME/Bilder" with home "/home/p" gives
  // "/home/p/Bilder".
  if (value.rfind("$HOME", 0) == 0) return home + value.substr(5);
  return value;
}

}  // namespace

int WorldFolderError(const std::string& dir) {
  // Checked first because "" + "/gamedata" would look at a folder at the file-system root.
  if (dir.empty()) return ENOENT;
  struct stat info {};
  // ENOTDIR means `dir` is a file, which is reported like a missing folder; other errors such as
  // EACCES pass through.
  if (::stat((dir + "/gamedata").c_str(), &info) != 0) return errno == ENOTDIR ? ENOENT : errno;
  // A gamedata that exists but is a file is not a world either.
  return S_ISDIR(info.st_mode) ? 0 : ENOENT;
}

bool HoldsWorld(const std::string& dir) { return WorldFolderError(dir) == 0; }

bool WorldWritable(const std::string& dir) {
  return ::access(dir.c_str(), W_OK) == 0 && ::access((dir + "/gamedata").c_str(), W_OK) == 0;
}

std::string InstalledWorld(const std::string& executablePath, const std::string& fallback) {
  if (!executablePath.empty()) {
    // Two steps up from the executable: "/opt/v/bin/velkarune" gives "/opt/v/share/velkarune".
    std::string beside = Parent(Parent(executablePath)) + "/share/velkarune";
    if (HoldsWorld(beside)) return beside;
  }
  return HoldsWorld(fallback) ? fallback : std::string();
}

std::string UserDataHome(const char* xdgDataHome, const char* home) {
  // A relative $XDG_DATA_HOME is ignored, as the XDG base directory rules require.
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return xdgDataHome;
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share";
  return {};
}

// FNV-1a: short, stable across builds and machines, good enough to tell folders apart.
std::string WorldFolderName(const std::string& canonicalWorld, bool installed) {
  // Every installed copy shares one folder whatever its path.
  if (installed) return "default";
  uint32_t hash = 2166136261u;
  for (unsigned char c : canonicalWorld) {
    hash ^= c;
    hash *= 16777619u;
  }
  std::string name = Basename(canonicalWorld);
  // The root has no usable name of its own, so "/" becomes "world-" and the hash.
  if (name.empty() || name == "/" || name == "." || name == "..") name = "world";
  char suffix[16];
  // Zero-padded to exactly eight hex digits, so the suffix is always 9 characters and fits the
  // 16-byte buffer with its terminator.
  std::snprintf(suffix, sizeof suffix, "-%08x", static_cast<unsigned>(hash));
  return name + suffix;
}

int MakeFolders(const std::string& path) {
  if (path.empty()) return -1;
  if (IsFolder(path)) return 0;
  std::string parent = Parent(path);
  // Climbs until an existing folder is found, then creates each level on the way back down.
  if (parent != path && !IsFolder(parent) && MakeFolders(parent) != 0) return -1;
  // EEXIST is let through because another process may have made it in between; a non-folder of
  // that name is caught by the check below.
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return -1;
  return IsFolder(path) ? 0 : -1;
}

std::string PicturesFolder() {
  const char* home = std::getenv("HOME");
  std::string homeDir = home != nullptr ? home : "";
  // An absolute environment value wins outright; a relative one is skipped.
  if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && pictures[0] == '/')
    return pictures;
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  std::string config = configHome != nullptr && configHome[0] == '/' ? std::string(configHome)
                                                                     : homeDir + "/.config";
  std::ifstream dirs(config + "/user-dirs.dirs");
  // A missing file leaves the stream failed, so the loop never runs.
  for (std::string line; std::getline(dirs, line);) {
    const std::string key = "XDG_PICTURES_DIR=";
    // Only lines that begin with the key count, so commented-out lines are skipped.
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    value = ExpandHome(value, homeDir);
    // A value still relative after expansion is skipped, and later lines are tried.
    if (!value.empty() && value[0] == '/') return value;
  }
  // Empty only when $HOME is unknown.
  return homeDir.empty() ? std::string() : homeDir + "/Pictures";
}

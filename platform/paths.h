// Where the game's world lies and where it may write: the program entry's choice of folders.
// The world's own files are named in data/paths.h.
#pragma once

#include <string>

// Whether `dir` holds a world: a folder with a gamedata/ folder in it.
bool HoldsWorld(const std::string& dir);
// Why `dir` holds no world: 0 when it holds one; ENOENT when there is no gamedata/ folder in
// it (or no folder `dir`); otherwise the system's reason the folder cannot be looked into,
// such as EACCES for a folder the player may not read.
int WorldFolderError(const std::string& dir);
// Whether the game may write config.txt into `dir` and the save into `dir`/gamedata.
bool WorldWritable(const std::string& dir);

// The installed world: share/velkarune beside the executable's bin/ (so an unpacked package
// works wherever it lies), else `fallback` (the install prefix the build was made for).
// Empty when neither holds a world.
std::string InstalledWorld(const std::string& executablePath, const std::string& fallback);

// The base of the player's data: $XDG_DATA_HOME when it is an absolute path, else
// $HOME/.local/share. Empty when neither is known. Arguments may be null.
std::string UserDataHome(const char* xdgDataHome, const char* home);
// The name of a world's own folder under <data home>/velkarune: "default" for the installed
// world, otherwise the world folder's name and a short hash of its full path, so two worlds
// (even two folders both named game) never share a save.
std::string WorldFolderName(const std::string& canonicalWorld, bool installed);

// Makes `path` and every missing parent (mode 0700, as the XDG folders want). 0 or -1.
int MakeFolders(const std::string& path);

// The player's pictures folder: $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when unset), else $HOME/Pictures.
std::string PicturesFolder();

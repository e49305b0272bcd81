// Writing a whole file so that a failure never leaves it half written: the bytes go to
// "<path>.tmp", are forced to disk and the temporary file is renamed over `path`. The save
// file, config.txt and the world editor's writers share it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// True when the file now holds exactly `bytes`. On failure the old file is left as it was
// and the temporary file is removed.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// One file of a set written together.
struct FileWrite {
  std::string path;
  std::string bytes;
};

// Where a set write failed: the file (its temporary while writing, the file itself while
// renaming) and the system's error number.
struct FileWriteFailure {
  std::string path;
  int error = 0;
};

// Writes a set of files all or nothing: every file's temporary is written and forced to disk
// first, and only then are they renamed over the files. When a temporary cannot be written,
// no file is touched; when a rename fails, the files already renamed get their old bytes back.
// On failure every temporary is removed and *failure (when given) says where and why.
bool WriteFilesAtomically(const std::vector<FileWrite>& files, FileWriteFailure* failure);

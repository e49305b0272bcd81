// Whole-file writes through a temporary file, fsync and rename.
#include "data/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "data/scan.h"

namespace {

// Writes the whole text to `path` and forces it to disk. False on any failure, with errno
// telling why.
bool WriteWholeFile(const std::string& path, std::string_view text) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  int error = 0;
  while (ok && done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) {
      ok = false;
      error = n < 0 ? errno : ENOSPC;
    } else {
      done += static_cast<size_t>(n);
    }
  }
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = errno;
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) errno = error;
  return ok;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
  std::string temporary = path + ".tmp";
  if (!WriteWholeFile(temporary, bytes) || std::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());  // may not exist, or may be a folder: unlink leaves those
    return false;
  }
  return true;
}

bool WriteFilesAtomically(const std::vector<FileWrite>& files, FileWriteFailure* failure) {
  auto fail = [&](const std::string& path, int error, size_t temporaries) {
    for (size_t i = 0; i < temporaries; ++i) ::unlink((files[i].path + ".tmp").c_str());
    if (failure != nullptr) *failure = FileWriteFailure{path, error};
    return false;
  };
  for (size_t i = 0; i < files.size(); ++i) {
    std::string temporary = files[i].path + ".tmp";
    if (!WriteWholeFile(temporary, files[i].bytes)) {
      int error = errno;
      ::unlink(temporary.c_str());  // a folder in its place stays
      return fail(temporary, error, i);
    }
  }
  // What the files held, to put back should a later rename fail.
  std::vector<std::string> old(files.size());
  std::vector<bool> existed(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    existed[i] = ReadFileBytes(files[i].path.c_str(), old[i]);
  }
  for (size_t i = 0; i < files.size(); ++i) {
    std::string temporary = files[i].path + ".tmp";
    if (std::rename(temporary.c_str(), files[i].path.c_str()) == 0) continue;
    int error = errno;
    for (size_t j = 0; j < i; ++j) {
      if (existed[j]) {
        WriteFileAtomically(files[j].path, old[j]);
      } else {
        ::unlink(files[j].path.c_str());
      }
    }
    for (size_t j = i; j < files.size(); ++j) ::unlink((files[j].path + ".tmp").c_str());
    if (failure != nullptr) *failure = FileWriteFailure{files[i].path, error};
    return false;
  }
  return true;
}

// Whole-file writes through a temporary file, fsync and rename.
#include "data/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Writes the whole text to `path` and forces it to disk. False on any failure.
bool WriteWholeFile(const std::string& path, std::string_view text) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (ok && done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) {
      ok = false;
    } else {
      done += static_cast<size_t>(n);
    }
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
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

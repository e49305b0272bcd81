// Helpers shared by the test suites.
#pragma once

#include <string>
#include <string_view>

// A path inside the source tree, e.g. SourcePath("tests/worlds/small").
std::string SourcePath(std::string_view relative);

// Whole-file read and write (binary).
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view bytes);

// A fresh temporary folder that is the working directory while the object lives; the
// previous working directory comes back and the folder is removed afterwards.
class ScopedTempDir {
 public:
  ScopedTempDir();
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

// Copies a folder tree (e.g. a fixture world) into `destination`.
void CopyTree(const std::string& source, const std::string& destination);

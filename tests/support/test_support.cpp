/*
 * Builds paths under the source tree, reads and writes whole files in binary, makes a throwaway
 * working directory, and copies folder trees. ScopedTempDir makes itself the process's current
 * directory, so the plain relative names that tests pass to ReadFile, WriteFile and CopyTree land
 * inside it until it is destroyed.
 */
#include "tests/support/test_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

std::string SourcePath(std::string_view relative) {
  return std::string(VELK_SOURCE_DIR) + "/" + std::string(relative);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

ScopedTempDir::ScopedTempDir() {
  std::string pattern = (fs::temp_directory_path() / "velk-test-XXXXXX").string();
  // mkdtemp overwrites the trailing XXXXXX in the string's own buffer, so afterwards `pattern`
  // holds the name of the folder it created; a null result means no folder exists and the
  // constructor throws.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  previous_ = fs::current_path().string();
  fs::current_path(path_);
}

ScopedTempDir::~ScopedTempDir() {
  std::error_code ignored;
  // The error_code overloads keep the destructor from throwing, and the old directory is restored
  // before the folder is removed so the process is not left inside a deleted folder.
  fs::current_path(previous_, ignored);
  fs::remove_all(path_, ignored);
}

void CopyTree(const std::string& source, const std::string& destination) {
  fs::copy(source, destination, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// Where the game writes its two files. See paths.h.
#include "data/paths.h"

#include <filesystem>
#include <system_error>

namespace {

// The two paths the game writes, as handed out by SaveFilePath / ConfigFilePath.
struct WritePaths {
  std::string save = std::string("gamedata/") + kSaveFileName;
  std::string config = kConfigFileName;
};

WritePaths gWritePaths;

}  // namespace

const char* SaveFilePath() { return gWritePaths.save.c_str(); }
const char* ConfigFilePath() { return gWritePaths.config.c_str(); }

void SetWriteFolder(const std::string& folder) {
  if (folder.empty()) {
    gWritePaths = WritePaths{};
    return;
  }
  gWritePaths.save = folder + "/" + kSaveFileName;
  gWritePaths.config = folder + "/" + kConfigFileName;
}

void UseWriteFolder(const std::string& folder) {
  const std::string config = folder + "/" + kConfigFileName;
  std::error_code error;
  if (!std::filesystem::exists(config, error) && std::filesystem::exists(kConfigFileName, error)) {
    std::filesystem::copy_file(kConfigFileName, config, error);
  }
  SetWriteFolder(folder);
}

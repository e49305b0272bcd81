// Writing a whole file so that a failure never leaves it half written: the bytes go to
// "<path>.tmp", are forced to disk and the temporary file is renamed over `path`. The save
// file, config.txt and the world editor's writers share it.
#pragma once

#include <string>
#include <string_view>

// True when the file now holds exactly `bytes`. On failure the old file is left as it was
// and the temporary file is removed.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

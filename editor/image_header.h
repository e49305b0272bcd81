// The size of an image read from its header, so the editor's core can count map-chip cells
// and characters without an image library.
#pragma once

#include <string>

// Width and height in pixels of a PNG or BMP file; false when the file cannot be read or is
// neither.
bool ImageHeaderSize(const std::string& path, int& width, int& height);

// printf into a std::string.
#include "platform/format.h"

#include <cstdio>

std::string FormatArgs(const char* format, va_list args) {
  std::string text;
  if (format == nullptr) return text;
  // vsnprintf consumes the va_list, so the sizing pass runs on a copy and the writing pass still
  // gets args.
  va_list copy;
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length > 0) {
    // One extra byte takes vsnprintf's terminating NUL; the resize below drops it again.
    text.resize(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(length));
  }
  return text;
}

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatArgs(format, args);
  va_end(args);
  return text;
}

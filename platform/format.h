// printf into a std::string, sized to fit the whole result (never truncated).
#pragma once

#include <cstdarg>
#include <string>

// `args` is consumed as vsnprintf consumes it; a null format gives "".
std::string FormatArgs(const char* format, va_list args);
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

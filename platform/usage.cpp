// The command-line convention of the three programs. See usage.h.
#include "platform/usage.h"

#include <cstdio>

#ifndef VELK_VERSION
#error "VELK_VERSION names the project's version (the build defines it)"
#endif

const char* ProgramVersion() { return VELK_VERSION; }

bool AnswerInfoOption(const ProgramUsage& usage, const std::string& arg) {
  if (arg == "-h" || arg == "--help") {
    std::fputs(usage.usage, stdout);
    // The extra text follows the usage after one added newline, and only when `more` is not empty;
    // neither string gets a trailing newline from this code.
    if (usage.more[0] != '\0') std::printf("\n%s", usage.more);
    return true;
  }
  if (arg == "-V" || arg == "--version") {
    std::printf("%s %s\n", usage.program, ProgramVersion());
    return true;
  }
  // Only exact matches count: an argument such as "-hx" falls through to the caller.
  return false;
}

int UsageError(const ProgramUsage& usage, const std::string& problem) {
  // The usage is printed as it stands after the problem line, with no newline added after it.
  std::fprintf(stderr, "%s: %s\n%s", usage.program, problem.c_str(), usage.usage);
  return kUsageStatus;
}

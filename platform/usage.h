// The command-line convention the three programs share (velkarune, velkarune-editor,
// velkarune-replay):
//   -h, --help      the help on standard output, exit 0
//   -V, --version   "PROGRAM VERSION" on standard output, exit 0
//   a bad argument, or none where one is needed: "PROGRAM: what is wrong" and the usage on
//   standard error, exit 2.
#pragma once

#include <string>

constexpr int kUsageStatus = 2;  // exit status of a bad command line

struct ProgramUsage {
  const char* program;  // the program's name, "velkarune-replay"
  const char* usage;    // the synopsis and options, shown by --help and after a bad argument
  const char* more;     // what --help shows after the usage ("" = nothing)
};

// The version all three report: the project's, as CMake names it.
const char* ProgramVersion();

// When `arg` is -h/--help or -V/--version, prints the answer on standard output and returns
// true: the program then exits with status 0.
bool AnswerInfoOption(const ProgramUsage& usage, const std::string& arg);

// Prints "PROGRAM: problem" and the usage on standard error; returns kUsageStatus.
int UsageError(const ProgramUsage& usage, const std::string& problem);

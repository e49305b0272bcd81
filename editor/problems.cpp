/*
 * Formats one problem as "file:line: message", leaving out ":line" when the line is 0 or below.
 */
#include "editor/problems.h"

std::string ProblemLine(const Problem& problem) {
  std::string out = problem.file;
  if (problem.line > 0) {
    out += ':';
    out += std::to_string(problem.line);
  }
  out += ": ";
  out += problem.message;
  return out;
}

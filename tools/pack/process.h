#pragma once

#include <string>
#include <vector>

namespace corvane::pack {

struct ProcessResult {
  int status = -1;     // exit status; -1 when the program could not be started
  std::string output;  // standard output and standard error together
};

/// Runs a program with its arguments (no shell), collecting what it prints.
ProcessResult Run(const std::vector<std::string>& command);

}  // namespace corvane::pack

#pragma once
// For tests that check what another program prints: runs a shell command and
// gives back its standard output and exit status.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace velmora::base::testing {

struct CommandOutput {
  std::string out;
  int exitCode = -1;  // -1 when the command could not be started
};

inline CommandOutput runCommand(const std::string& command) {
  CommandOutput result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.out.append(buffer, n);
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Only the standard output.
inline std::string commandOutput(const std::string& command) { return runCommand(command).out; }

}  // namespace velmora::base::testing

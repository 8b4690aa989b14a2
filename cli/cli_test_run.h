#pragma once
// Runs velmora-cli for the command-line tests, the way a script would.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/fs/file_system.h"

namespace velmora::cli {

struct CliResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs argv in its own session (so the program has no terminal to prompt on),
// with stdinFile as its standard input; what it writes goes through outFile
// and errFile, which are read back.
inline CliResult runInOwnSession(fs::FileSystem& fs, std::vector<std::string> argv, const std::string& stdinFile,
                                 const std::string& outFile, const std::string& errFile) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::setsid();
    ::dup2(::open(stdinFile.c_str(), O_RDONLY), 0);
    ::dup2(::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    ::dup2(::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, fs.readFile(outFile).value(), fs.readFile(errFile).value()};
}

}  // namespace velmora::cli

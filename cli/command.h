#pragma once
// velmora-cli commands. Each cmd_*.cpp file registers its commands with a
// static CommandRegistration; main() parses the common options and dispatches.

#include <iosfwd>
#include <string>
#include <vector>

namespace velmora::cli {

// Exit codes of every command.
constexpr int kExitOk = 0;
constexpr int kExitError = 1;  // the command failed; the reason is on standard error
constexpr int kExitUsage = 2;  // the command line was wrong

struct Context {
  std::string programDir;          // the diary's folder, ending in '/'
  std::vector<std::string> args;   // the command's own arguments
  bool passwordFromStdin = false;  // --password-stdin was given
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

using CommandFunction = int (*)(Context&);

struct Command {
  std::string name;
  std::string usage;  // arguments and a short description, for the help text
  CommandFunction run;
};

const std::vector<Command>& commands();

struct CommandRegistration {
  CommandRegistration(std::string name, std::string usage, CommandFunction run);
};

}  // namespace velmora::cli

// velmora-cli: the diary's command-line companion for scripts, backups and checks.

#include <algorithm>
#include <iostream>
#include <string_view>

#include "cli/command.h"
#include "platform/base/core_dumps.h"
#include "platform/base/program_dir.h"

namespace velmora::cli {
namespace {

// A function-local static, so registrations constructed during static initialisation in other
// files, in any order, find the vector already built.
std::vector<Command>& registry() {
  static std::vector<Command> all;
  return all;
}

void printUsage(std::ostream& os) {
  os << "usage: velmora-cli [--dir FOLDER] [--password-stdin] COMMAND [ARGS...]\n"
        "  --dir FOLDER              work on the diary in FOLDER instead of the program's folder\n"
        "  --password-stdin          read the diary password from the first line of standard input\n"
        "commands:\n";
  // A copy is sorted, so the registry keeps its registration order.
  auto sorted = registry();
  std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.name < b.name; });
  for (const auto& c : sorted) {
    // A usage is "ARGS  description": the columns are aligned here.
    const auto text = c.usage.substr(std::min(c.usage.find_first_not_of(' '), c.usage.size()));
    // A usage starting with a space has no arguments: help's "   print this help" gives args ""
    // and description "print this help".
    const bool hasArgs = !c.usage.empty() && c.usage.front() != ' ';
    // The first double space ends the arguments; with none, gap is npos and the description stays
    // empty.
    const auto gap = hasArgs ? text.find("  ") : 0;
    const std::string args = hasArgs ? text.substr(0, gap) : "";
    const std::string description = gap == std::string::npos ? "" : text.substr(text.find_first_not_of(' ', gap));
    std::string left = c.name + " " + args;
    // Pads to 26 columns but always adds at least one space, so a long name and arguments stay
    // apart from the description.
    left.resize(std::max<size_t>(left.size() + 1, 26), ' ');
    os << "  " << left << description << "\n";
  }
}

int helpCommand(Context& ctx) {
  printUsage(ctx.out);
  return kExitOk;
}

// Help is registered like any other command, so it is listed and dispatched the same way.
const CommandRegistration kHelp("help", "                   print this help", helpCommand);

}  // namespace

const std::vector<Command>& commands() { return registry(); }

CommandRegistration::CommandRegistration(std::string name, std::string usage, CommandFunction run) {
  registry().push_back({std::move(name), std::move(usage), run});
}

}  // namespace velmora::cli

int main(int argc, char** argv) {
  using namespace velmora::cli;
  velmora::base::disableCoreDumps();  // a dump would hold entries and the password
  Context ctx{velmora::base::programDir(), {}, false, std::cin, std::cout, std::cerr};
  int i = 1;
  // Global options must come before the command; the first argument without a leading "-" is the
  // command, and everything after it goes to that command unread here.
  for (; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A trailing "--dir" with no folder falls through to the unknown-option branch.
    if (arg == "--dir" && i + 1 < argc) {
      ctx.programDir = velmora::base::withTrailingSlash(argv[++i]);
    } else if (arg == "--password-stdin") {
      ctx.passwordFromStdin = true;
    } else if (arg == "-h" || arg == "--help") {
      printUsage(std::cout);
      return kExitOk;
    } else if (arg.starts_with("-")) {
      std::cerr << "velmora-cli: unknown option " << arg << "\n";
      printUsage(std::cerr);
      return kExitUsage;
    } else {
      break;
    }
  }
  if (i >= argc) {
    printUsage(std::cerr);
    return kExitUsage;
  }
  const std::string name = argv[i++];
  for (; i < argc; ++i) ctx.args.emplace_back(argv[i]);
  // The first registered command with that name runs; its result is the exit code.
  for (const auto& c : commands()) {
    if (c.name == name) return c.run(ctx);
  }
  std::cerr << "velmora-cli: unknown command " << name << "\n";
  printUsage(std::cerr);
  return kExitUsage;
}

#include <ostream>

#include "cli/command.h"

namespace velmora::cli {
namespace {

int versionCommand(Context& ctx) {
  if (!ctx.args.empty()) {
    ctx.err << "usage: velmora-cli version\n";
    return kExitUsage;
  }
  ctx.out << "velmora-cli 2.9k\n";
  return kExitOk;
}

const CommandRegistration kVersion("version", "                print the program's version", versionCommand);

}  // namespace
}  // namespace velmora::cli

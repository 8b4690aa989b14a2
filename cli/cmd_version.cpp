/*
 * Registers the version command, which prints the program name and base::kVersionText and refuses
 * any argument with the usage exit code.
 */
#include <ostream>

#include "cli/command.h"
#include "platform/base/version.h"

namespace velmora::cli {
namespace {

// Any argument is a usage error with exit code 2.
int versionCommand(Context& ctx) {
  if (!ctx.args.empty()) {
    ctx.err << "usage: velmora-cli version\n";
    return kExitUsage;
  }
  ctx.out << "velmora-cli " << base::kVersionText << "\n";
  return kExitOk;
}

const CommandRegistration kVersion("version", "                print the program's version", versionCommand);

}  // namespace
}  // namespace velmora::cli

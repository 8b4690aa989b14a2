#include "platform/base/core_dumps.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace velmora::base {

bool disableCoreDumps() {
  // Both: a system whose core pattern pipes dumps to a collector ignores the
  // size limit, and the dumpable mark alone leaves the limit to child tools.
  const rlimit none{0, 0};
  const bool limited = ::setrlimit(RLIMIT_CORE, &none) == 0;
  const bool undumpable = ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
  return limited && undumpable;
}

}  // namespace velmora::base

#pragma once

namespace velmora::base {

// The program's version, as the about box, the configuration report and
// velmora-cli show it.
inline constexpr char kVersionText[] = "2.9k";

}  // namespace velmora::base

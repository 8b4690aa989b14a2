#pragma once
#include <string>

namespace velmora::base {

// The folder of the running executable, ending in '/'. The diary lives beside
// the program; only entry points (app/, cli/) call this, every other function
// takes the folder as a parameter.
std::string programDir();

// Adds the trailing '/' a folder name needs to have file names appended to it.
std::string withTrailingSlash(std::string folder);

}  // namespace velmora::base

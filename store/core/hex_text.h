#pragma once
// Bytes as lower-case hexadecimal text, so any byte fits a line of a text file.

#include <optional>
#include <string>
#include <string_view>

namespace velmora::store {

std::string toHex(std::string_view bytes);
// nullopt unless hex is an even number of hexadecimal digits (either case).
std::optional<std::string> fromHex(std::string_view hex);

}  // namespace velmora::store

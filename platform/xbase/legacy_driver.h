#pragma once
// The driver number the old database engine was asked to open a table with,
// chosen from the table's first byte and the index files beside it. Our reader
// reads every such table the same way; the choice is kept so a conversion can
// say which driver the old program would have used.

#include <cstdint>

namespace velmora::xbase {

// 0x83/0x86 give 1; 0xF5/0xF6 give 2; 0xE5/0xE6 give 3; 0x03/0x06 give 2 with
// a ".CDX" index of the same name, else 3 with a ".NSX" index, else 2; any
// other byte gives 2.
constexpr int legacyDriverNumber(std::uint8_t version, bool hasCdxIndex, bool hasNsxIndex) {
  switch (version) {
    case 0x83:
    case 0x86: return 1;
    case 0xE5:
    case 0xE6: return 3;
    case 0x03:
    case 0x06: return hasCdxIndex ? 2 : hasNsxIndex ? 3 : 2;
    default: return 2;  // 0xF5, 0xF6 and everything else
  }
}

}  // namespace velmora::xbase

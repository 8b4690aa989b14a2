#pragma once
// The entries of the benchmark diary: formatted RTF as the editor writes it,
// the same for the same seed on every machine.

#include <cstdint>
#include <string>

namespace velmora::bench {

// About 3.6 KB of RTF: paragraphs of plain, bold, italic, underlined,
// coloured and larger runs, with changing indents and alignment. No entry
// holds the word "zebra".
std::string makeEntry(std::uint32_t seed);

}  // namespace velmora::bench

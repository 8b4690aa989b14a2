// Writes the test metafiles into a folder: name.wmf for each fixture, to make
// reference renderings from and to seed the fuzzer.
#include <cstdio>
#include <fstream>

#include "platform/metafile/testing/metafile_fixtures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  for (const velmora::metafile::testing::Fixture& f : velmora::metafile::testing::allFixtures()) {
    std::ofstream out(std::string(argv[1]) + "/" + f.name + ".wmf", std::ios::binary);
    out.write(reinterpret_cast<const char*>(f.bytes.data()), std::streamsize(f.bytes.size()));
    if (!out) return 1;
  }
  return 0;
}

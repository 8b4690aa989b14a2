// velmora-mkdict WORDLIST OUT: the build's tool that writes the main dictionary.

#include <iostream>

#include "platform/fs/real_file_system.h"
#include "spell/core/dict_builder.h"

// Turns the word list named first into the main dictionary written to the second path; exits 2 on
// a wrong argument count, 1 with the builder's message on failure, else prints stored, segment and
// skipped counts.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: velmora-mkdict WORDLIST OUT\n";
    return 2;
  }
  velmora::fs::RealFileSystem files;
  const auto result = velmora::spell::buildMainDictionaryFromList(files, argv[1], argv[2]);
  if (!result) {
    std::cerr << "velmora-mkdict: " << result.status().message() << "\n";
    return 1;
  }
  std::cout << "velmora-mkdict: " << result->wordsStored << " words in " << result->segmentNodes.size() << " segments, "
            << result->wordsSkipped << " skipped\n";
  return 0;
}

// Reads arbitrary bytes as RTF, writes the document as RTF and reads that
// output again: neither reading nor writing may crash, leak or overflow,
// whatever the input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "richtext/rtf/rtf_reader.h"
#include "richtext/rtf/rtf_text_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  richtext::TWPRTFText doc;
  rtf::TWPRtfReader reader;
  reader.read(input, &doc, doc.firstParagraph());
  rtf::TWPRTFTextIo io;
  io.saveFormat = richtext::TWPFormat::fmRtf;
  io.forceRtf = true;
  rtf::StringSink out;
  io.save(out, doc);
  richtext::TWPRTFText again;
  rtf::TWPRtfReader second;
  second.read(out.bytes, &again, again.firstParagraph());
  // The format choice and the other readers see the same bytes too.
  richtext::TWPRTFText chosen;
  rtf::TWPRTFTextIo().load(input, chosen);
  (void)doc.debugDump();
  return 0;
}

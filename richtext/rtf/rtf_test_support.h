#pragma once
// Reading and writing whole documents in the RTF tests; a failure is reported
// to the running test with the reader's message.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "richtext/rtf/rtf_reader.h"
#include "richtext/rtf/rtf_writer.h"

namespace velmora::rtf::testing {

inline std::unique_ptr<richtext::TWPRTFText> readRtf(const std::string& bytes) {
  auto doc = std::make_unique<richtext::TWPRTFText>();
  TWPRtfReader reader;
  EXPECT_EQ(reader.read(bytes, doc.get(), doc->firstParagraph()), 0) << reader.errorText();
  return doc;
}

inline std::string writeRtf(richtext::TWPRTFText& doc) {
  TWPRTFWriter writer;
  StringSink sink;
  EXPECT_EQ(writer.write(sink, doc), 0);
  return sink.bytes;
}

}  // namespace velmora::rtf::testing

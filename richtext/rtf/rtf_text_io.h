#pragma once
// TWPRTFTextIo: the document I/O layer. Loading picks the reader by looking
// at the data (RTF, HTML or plain text); saving picks the writer.

#include <string>
#include <string_view>

#include "richtext/core/wprtf_text.h"
#include "richtext/rtf/byte_sink.h"
#include "richtext/rtf/text_writer.h"

namespace velmora::rtf {

struct LoadResult {
  int code = 0;  // 0 success, 2 or 7 failure (the reader's result code)
  std::string error;
  richtext::TWPFormat format = richtext::TWPFormat::fmNone;  // the reader used
};

class TWPRTFTextIo {
 public:
  richtext::TWPFormat loadFormat = richtext::TWPFormat::fmNone;  // fmNone: choose by content
  richtext::TWPFormat saveFormat = richtext::TWPFormat::fmNone;  // fmNone: automatic
  bool forceRtf = false;                                         // write an empty document as RTF all the same
  bool utf8Text = false;                                         // plain text and HTML are UTF-8, not cp1252
  WriterOptions writerOptions;

  // The format the data would be read as.
  static richtext::TWPFormat detectFormat(std::string_view data);

  // Reads into the document. An empty document gets its title, subject and
  // comment cleared and is read into its first paragraph; otherwise the text
  // is appended as new paragraphs. The chosen format is remembered in the
  // header as the format to save in.
  LoadResult load(std::string_view data, richtext::TWPRTFText& doc) const;

  // Writes the whole document with the chosen writer; unused objects are
  // freed afterwards. Returns 0 or 7.
  int save(ByteSink& sink, richtext::TWPRTFText& doc) const;
  // Saving to a named file: RTF when the upper-cased name contains ".RTF"
  // (also for an empty document), HTML when it contains ".HTM", else as save().
  int saveForFileName(const std::string& fileName, ByteSink& sink, richtext::TWPRTFText& doc) const;
  // The writer save() would use.
  richtext::TWPFormat chooseSaveFormat(const richtext::TWPRTFText& doc) const;
};

}  // namespace velmora::rtf

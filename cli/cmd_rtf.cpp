// rtf2text and rtfcat: read an entry's RTF (or any RTF, HTML or text file) the
// way the diary does, and print its text or the bytes the diary would store.
#include <ostream>
#include <string>

#include "cli/command.h"
#include "platform/base/unicode_text.h"
#include "platform/fs/real_file_system.h"
#include "richtext/rtf/rtf_text_io.h"

namespace velmora::cli {
namespace {

using namespace velmora::richtext;

// Through the file layer: only a regular file of a bounded size is read, so a
// pipe or a device cannot hang or exhaust the program.
bool readFile(const std::string& path, std::string& bytes, std::ostream& err) {
  fs::RealFileSystem files;
  auto read = files.readFile(path);
  if (!read) {
    err << "velmora-cli: " << read.status().message() << "\n";
    return false;
  }
  bytes = std::move(*read);
  return true;
}

// The text of each paragraph in UTF-8 on a line of its own; object
// characters are left out. The document is read without attributes, so the
// codes that stand for objects are taken as objects.
void printDocumentText(const TWPRTFText& doc, std::ostream& out) {
  std::string line;
  for (const TParagraph* p = doc.firstParagraph(); p; p = p->next.get()) {
    line.clear();
    for (const TLine* l = p->firstLine.get(); l; l = l->next.get()) {
      for (int i = 0; i < l->length; ++i) {
        const TChar c = l->text[i];
        if (c < 0x80) {
          if (c != kObjectByTag && c != kObjectBySerial) line += static_cast<char>(c);
        } else {
          base::appendUtf8(line, c);
        }
      }
    }
    line += '\n';
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
  }
}

int loadArgument(Context& ctx, const char* usage, TWPRTFText& doc, rtf::LoadResult& result) {
  if (ctx.args.size() != 1) {
    ctx.err << usage;
    return kExitUsage;
  }
  std::string bytes;
  if (!readFile(ctx.args[0], bytes, ctx.err)) return kExitError;
  result = rtf::TWPRTFTextIo().load(bytes, doc);
  return kExitOk;
}

int rtf2textCommand(Context& ctx) {
  TWPRTFText doc;
  rtf::LoadResult result;
  // Text needs no attributes: reading without them takes a fifth of the memory.
  doc.setMemoryFormat(TWPMemoryFormat::fmPlainText);
  if (int rc = loadArgument(ctx, "usage: velmora-cli rtf2text FILE\n", doc, result); rc != kExitOk) return rc;
  printDocumentText(doc, ctx.out);
  if (result.code != 0) {
    ctx.err << "rtf2text: " << ctx.args[0] << ": " << result.error << " (result " << result.code << ")\n";
    return kExitError;
  }
  return kExitOk;
}

int rtfcatCommand(Context& ctx) {
  TWPRTFText doc;
  rtf::LoadResult result;
  if (int rc = loadArgument(ctx, "usage: velmora-cli rtfcat FILE\n", doc, result); rc != kExitOk) return rc;
  rtf::TWPRTFTextIo io;
  io.saveFormat = TWPFormat::fmRtf;  // entries are always stored as RTF
  io.forceRtf = true;
  rtf::StreamSink sink(ctx.out);
  const int code = io.save(sink, doc);
  ctx.out.flush();
  if (result.code != 0) {
    ctx.err << "rtfcat: " << ctx.args[0] << ": " << result.error << " (result " << result.code << ")\n";
    return kExitError;
  }
  if (code != 0) {
    ctx.err << "rtfcat: write failed\n";
    return kExitError;
  }
  return kExitOk;
}

const CommandRegistration kRtf2Text("rtf2text",
                                    "FILE          print the text of an RTF, HTML or text file, a paragraph a line",
                                    rtf2textCommand);
const CommandRegistration kRtfCat("rtfcat",
                                  "FILE            write FILE as the diary stores it (RTF) to standard output",
                                  rtfcatCommand);

}  // namespace
}  // namespace velmora::cli

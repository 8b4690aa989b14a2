// TWPRichText: files, memory, the clipboard and copying between editors.
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <stdexcept>

#include "richtext/core/document_merge.h"
#include "richtext/rtf/rtf_text_io.h"
#include "richtext/rtf/text_reader.h"
#include "richtext/widgets/wp_rich_text.h"

namespace velmora::richtext {

namespace {

// Each copy stores the same RTF bytes under all three names, and paste tries them in the order
// Rich Text Format, text/rtf, application/rtf.
constexpr const char* kRtfMime = "text/rtf";
constexpr const char* kRtfFormatName = "Rich Text Format";

std::string upper(const QString& s) { return s.toUpper().toStdString(); }

}  // namespace

// Reads bytes into the document: straight into an empty document, else into a
// document of its own that is inserted at the caret once the owner agrees.
bool TWPRichText::readIntoDocument(std::string_view bytes, bool fromClipboard) {
  rtf::TWPRTFTextIo io;
  // An empty document is loaded in place. A veto from OnBeforePasteEvent clears it again, and the
  // engine is reset either way. The result reports only the read, not the veto.
  if (m_doc->isEmpty()) {
    const rtf::LoadResult r = io.load(bytes, *m_doc);
    bool doIt = true;
    if (OnBeforePasteEvent) OnBeforePasteEvent(this, doIt, m_doc->firstParagraph());
    if (!doIt) m_doc->clear();
    m_engine.reset();
    if (r.code != rtf::kReadOk) m_lastError = QString::fromStdString(r.error);
    return r.code == rtf::kReadOk;
  }
  TWPRTFText chain;
  // The resolution is copied before loading, so the inserted chain uses the same resolution as the
  // document.
  chain.header().resolutionX = m_doc->header().resolutionX;
  chain.header().resolutionY = m_doc->header().resolutionY;
  const rtf::LoadResult r = io.load(bytes, chain);
  // The owner's handler may turn the engine's answer either way. A chain that read with errors is
  // still pasted, and the error is recorded.
  bool doIt = m_engine.canPasteHere();
  if (OnBeforePasteEvent) OnBeforePasteEvent(this, doIt, chain.firstParagraph());
  if (doIt && m_engine.pasteDocument(chain)) afterEdit();
  if (r.code != rtf::kReadOk) m_lastError = QString::fromStdString(r.error);
  (void)fromClipboard;
  return r.code == rtf::kReadOk;
}

bool TWPRichText::loadFromString(std::string_view bytes) {
  // Reformats and moves the caret whatever the result. The input attribute is taken from the text
  // at the caret.
  const bool ok = readIntoDocument(bytes, false);
  reformat();
  afterCaretMove();
  return ok;
}

bool TWPRichText::LoadFromFile(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    m_lastError = file.errorString();
    return false;
  }
  const QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    m_lastError = file.errorString();
    return false;
  }
  // The name is stored once the bytes are read, before parsing, so a parse error still leaves it
  // set. Into a non-empty document the file is inserted at the caret.
  m_fileName = fileName;
  return loadFromString(data.toStdString());
}

std::string TWPRichText::saveToString(bool asRtf) {
  rtf::TWPRTFTextIo io;
  // With asRtf false, fmNone leaves the choice of format to the writer.
  io.saveFormat = asRtf ? TWPFormat::fmRtf : TWPFormat::fmNone;
  io.forceRtf = asRtf;
  rtf::StringSink sink;
  io.save(sink, *m_doc);
  return sink.bytes;
}

bool TWPRichText::SaveToFile(const QString& fileName) {
  const std::string name = upper(fileName);
  rtf::TWPRTFTextIo io;
  // The extension is matched as a substring of the upper-cased name: "notes.rtf.bak" is saved as
  // RTF and ".html" matches ".HTM". Any other name keeps the writer's default format.
  if (name.find(".RTF") != std::string::npos) {
    io.saveFormat = TWPFormat::fmRtf;
    io.forceRtf = true;
  } else if (name.find(".HTM") != std::string::npos) {
    io.saveFormat = TWPFormat::fmHtml;
  }
  rtf::StringSink sink;
  // The text is written to memory first, so the file is not touched when writing fails.
  if (io.save(sink, *m_doc) != rtf::kWriteOk) {
    m_lastError = QStringLiteral("The text could not be written");
    return false;
  }
  QFile file(fileName);
  // A short write or a failed flush also fails, and m_fileName then keeps its earlier value.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(sink.bytes.data(), static_cast<qint64>(sink.bytes.size())) != static_cast<qint64>(sink.bytes.size()) ||
      !file.flush()) {
    m_lastError = file.errorString();
    return false;
  }
  m_fileName = fileName;
  return true;
}

void TWPRichText::AssignHeader(const TWPRichText& other) {
  m_doc->header().copyFormatsFrom(other.m_doc->header());
  ReformatAll();
}

void TWPRichText::FastAppendText(TWPRichText& other) {
  // Appending an editor to itself throws. The other editor's document is passed unchanged to
  // appendDocument and is not reformatted here.
  if (&other == this) throw std::logic_error("Cannot perform FastAppendText(self)");
  appendDocument(*m_doc, *other.m_doc);
  reformat(true);
}

std::string TWPRichText::selectionAsRtf() {
  TWPRTFText part;
  // The selection is copied into a separate document, so the whole RTF writer runs on just that
  // range.
  copyRange(*m_doc, selFrom(), selTo(), part);
  rtf::TWPRTFTextIo io;
  io.saveFormat = TWPFormat::fmRtf;
  io.forceRtf = true;
  // noShad is set when the document's protection includes ppDontCopyProtectedAttribute.
  io.writerOptions.noShad = (m_doc->protection & ppDontCopyProtectedAttribute) != 0;
  rtf::StringSink sink;
  io.save(sink, part);
  return sink.bytes;
}

void TWPRichText::CopyToClipboard() {
  bool doIt = true;
  if (OnBeforeCopyEvent) OnBeforeCopyEvent(this, doIt);
  // A veto or an empty selection leaves the clipboard as it was.
  if (!doIt || !m_engine.hasSelection()) return;
  auto* mime = new QMimeData;
  const QByteArray rtf = QByteArray::fromStdString(selectionAsRtf());
  mime->setData(kRtfMime, rtf);
  mime->setData(kRtfFormatName, rtf);
  mime->setData("application/rtf", rtf);
  mime->setText(selectedText());
  // A lone picture goes to the clipboard as an image as well.
  if (const TWPObject* obj = m_engine.selectedPicture()) {
    QImage image;
    // The image is added only when the picture's bytes decode as a QImage.
    if (image.loadFromData(obj->picture->bytes.data(), static_cast<int>(obj->picture->bytes.size())))
      mime->setImageData(image);
  }
  // The clipboard takes ownership of the mime data.
  QApplication::clipboard()->setMimeData(mime);
}

void TWPRichText::CutToClipboard() {
  CopyToClipboard();
  // Deletes whether or not the copy was vetoed, but only when the text can change.
  if (canChange()) DeleteSelection();
}

void TWPRichText::PasteFromClipboard() {
  if (!canChange()) return;
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  if (!mime) return;
  for (const char* format : {kRtfFormatName, kRtfMime, "application/rtf"}) {
    if (!mime->hasFormat(format)) continue;
    QByteArray data = mime->data(format);
    // Bytes after the first NUL are dropped before reading.
    const int nul = data.indexOf('\0');
    if (nul >= 0) data.truncate(nul);
    // Goes through readIntoDocument, so pasting into an empty document loads the clipboard as the
    // whole document.
    readIntoDocument(data.toStdString(), true);
    reformat();
    afterCaretMove(true);
    return;
  }
  if (mime->hasText()) {
    // Plain text takes the input attribute, one paragraph per line.
    const TString text = toCodePoints(mime->text());
    // The chain exists only to show OnBeforePasteEvent a first paragraph. The text is inserted by
    // typeText, and the chain is thrown away.
    TWPRTFText chain;
    insertText(chain, documentStart(chain), text, m_doc->inputAttr());
    bool doIt = true;
    if (OnBeforePasteEvent) OnBeforePasteEvent(this, doIt, chain.firstParagraph());
    if (doIt) typeText(text);
    return;
  }
  // An image is used only when neither RTF nor text is offered.
  if (mime->hasImage()) InsertGraphic(qvariant_cast<QImage>(mime->imageData()));
}

}  // namespace velmora::richtext

#pragma once
// TWPRTFText: one rich-text document in memory. Paragraphs form a doubly
// linked list that the document owns; each paragraph owns its chain of lines.
// Text is Unicode code points (TChar), one per place; in rich memory format
// every character has a TAttr. Structural operations throw EWPError with the
// engine's fixed texts when they cannot go on (wp_errors.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "richtext/core/attr.h"
#include "richtext/core/character_attr.h"
#include "richtext/core/edit_recorder.h"
#include "richtext/core/objects.h"
#include "richtext/core/paragraph.h"
#include "richtext/core/text_header.h"

namespace velmora::richtext {

// Which kinds of text may not be changed.
enum TProtectProp : uint32_t {
  ppProtected = 0x001,
  ppHidden = 0x002,
  ppIsInsertpoint = 0x004,
  ppAutomatic = 0x008,
  ppIsInvisible = 0x010,
  ppParProtected = 0x020,
  ppProtectSelectedTextToo = 0x040,
  ppDontCopyProtectedAttribute = 0x080,
  ppDontUseAttrOfProtected = 0x100,
};

// Screen-less tools (the command-line tool, tests, fuzzers) use this
// resolution so that reading rounds indents exactly as the diary does.
inline constexpr int32_t kDefaultPixelsPerInch = 96;

class TWPRTFText {
 public:
  explicit TWPRTFText(int32_t pixelsPerInch = kDefaultPixelsPerInch);
  virtual ~TWPRTFText();
  TWPRTFText(const TWPRTFText&) = delete;
  TWPRTFText& operator=(const TWPRTFText&) = delete;

  // --- document parts
  TTextHeader& header() { return m_header; }
  const TTextHeader& header() const { return m_header; }
  TParagraph* firstParagraph() { return m_first.get(); }
  const TParagraph* firstParagraph() const { return m_first.get(); }
  TParagraph* lastParagraph();
  TAttr& inputAttr() { return m_inputAttr; }
  const TAttr& inputAttr() const { return m_inputAttr; }
  TAttr& pasteAttr() { return m_pasteAttr; }
  bool insertMode = true;
  uint32_t protection = 0;  // TProtectProp bits

  TCharacterAttr InsertPointAttr{kStyleInsertPoint};
  TCharacterAttr AutomaticTextAttr{kStyleAutoText};
  TCharacterAttr HyperlinkTextAttr{kStyleDoubleUnderline};
  TCharacterAttr ProtectedTextAttr{kStyleProtected};

  // Events. protectedChange gets the text of the protected run an edit hit;
  // objectRequest is asked to supply a picture for an object without one;
  // tabOverflow is told (code 2) when no tab entry could be freed.
  std::function<void(const TString&)> onProtectedChange;
  std::function<void(TWPObject&)> onObjectRequest;
  std::function<void(int)> onTabOverflow;

  // Plain memory format metrics.
  std::vector<int16_t> plainWidths = std::vector<int16_t>(257, 16);
  uint16_t plainLineHeight = 16;
  uint16_t plainAscent = 14;

  // --- lifecycle
  // The document becomes one empty paragraph; font 0 is the input attribute's
  // font ("Arial" when the table is empty). Objects and footnotes are freed.
  void clear();
  // True when the document is one paragraph of one empty line.
  bool isEmpty() const;

  // --- paragraphs and lines
  // Creates a paragraph after `after` (nullptr: at the start) copying its
  // properties; throws kErrNewParagraphMemory when memory runs out.
  TParagraph* NewParagraph(TParagraph* after, int lineCapacity);
  TLine* newLine(TParagraph& par, TLine* after, int capacity);
  // Throws kErrLineTooLong beyond 10000 characters; the line is then unchanged.
  void growLine(TLine& line, int capacity);
  // Throws kErrNoLastLine for a paragraph without lines.
  TLine* Get_LastLine(TParagraph& par);
  void deleteLine(TParagraph& par, TLine* line);
  // Puts a copy of `line` that keeps no spare places in its place, when the
  // spare places are worth the copy (a reader finishing a paragraph); returns
  // the line now in its place. Pointers to the old line become invalid.
  TLine* fitLine(TParagraph& par, TLine& line);
  void deleteParagraph(TParagraph* par);
  // Takes the paragraphs after `par` out of the list (for a chain to insert elsewhere).
  std::unique_ptr<TParagraph> unlinkAfter(TParagraph& par);

  // --- text
  int paragraphCount() const;  // 0 for a document that is one empty paragraph
  TParagraph* paragraphAt(int n);
  static int paragraphLength(const TParagraph& par);
  static TString paragraphText(const TParagraph& par, size_t maxLength = SIZE_MAX);
  // Replaces all text of paragraph n (-1: a new first paragraph) by `text` with one attribute.
  void setParagraphText(int n, TStringView text, const TAttr& attr);
  // Appends characters to the paragraph's last line, chaining lines of
  // `chunkCapacity` as lines fill (used by readers).
  void appendText(TParagraph& par, TStringView text, const TAttr* attr, int chunkCapacity = 60);

  // --- edit primitives (see edit.cpp for the exact rules)
  int replaceInLine(TParagraph& par, TLine& line, int index, int count, TStringView text, const TAttr* attr);
  bool insertChar(TParagraph& par, TLine& line, TChar ch, int position);
  void insertText(TParagraph& par, int charIndex, TStringView text, const TAttr* attr);
  void deleteText(TParagraph& par, int index, int count);
  bool deleteChar(TParagraph& par, TLine& line, int position);
  TParagraph* splitParagraph(TParagraph& par, TLine& line, int position);
  // Splits `par` at charIndex and links the chain in; refused inside a table cell.
  bool insertParagraphs(TParagraph& par, int charIndex, std::unique_ptr<TParagraph> chain);
  // Sets the attribute of one character (also fills the plain width cache).
  virtual void setAttribute(TLine& line, int position, const TAttr& attr);

  // While set, the primitives above that take a paragraph tell the recorder
  // what they are about to touch. Code that changes a paragraph's fields by
  // hand calls beforeFormatChange (properties) or beforeTextChange (text and
  // attributes) first.
  void setEditRecorder(EditRecorder* recorder) { m_recorder = recorder; }
  EditRecorder* editRecorder() const { return m_recorder; }
  void beforeFormatChange(TParagraph& par) {
    if (m_recorder) m_recorder->willChangeFormat(par);
  }
  void beforeTextChange(TParagraph& par) {
    if (m_recorder) m_recorder->willChange(par);
  }

  // --- objects and footnotes
  // number -1: next free tag from 2000; other non-zero: that tag; 0: next serial from 1.
  TWPObject& addObject(std::optional<TPicture> picture, int32_t number);
  TWPObject* findObjectByTag(int32_t tag);
  TWPObject* findObjectBySerial(int32_t serial);
  TWPObject* findObjectByName(const std::string& name);
  TWPObject* objectForCharacter(TChar code, uint16_t number);
  std::vector<TWPObject>& objects() { return m_objects; }
  const std::vector<TWPObject>& objects() const { return m_objects; }
  void clearObjectMarks();
  void sweepUnmarkedObjects();
  TFootnote& addFootnote(uint8_t kind, TChar reference, const TString& text);
  TFootnote* findFootnote(int32_t number);
  std::vector<TFootnote>& footnotes() { return m_footnotes; }
  const std::vector<TFootnote>& footnotes() const { return m_footnotes; }

  // --- memory format
  void setMemoryFormat(TWPMemoryFormat format);
  bool isRich() const { return m_header.memoryFormat == TWPMemoryFormat::fmRichText; }

  // Frees tab entries that no paragraph selects (the tab-table-full handler).
  void freeUnusedTabs();
  void markAllChanged();

  // A text form of the whole document for tests: header, paragraphs with
  // their properties and runs, objects and footnotes; no layout fields.
  std::string debugDump() const;

 private:
  bool isProtected(const TParagraph& par, const TAttr* attr) const;
  TLine* lineAt(TParagraph& par, int charIndex, int& offset);
  TLine* splitLine(TParagraph& par, TLine& line, int offset);
  void joinNextParagraph(TParagraph& par, bool atParagraphStart);

  TTextHeader m_header;
  std::unique_ptr<TParagraph> m_first;
  TAttr m_inputAttr;
  TAttr m_pasteAttr;
  std::vector<TWPObject> m_objects;
  std::vector<TFootnote> m_footnotes;
  EditRecorder* m_recorder = nullptr;
};

}  // namespace velmora::richtext

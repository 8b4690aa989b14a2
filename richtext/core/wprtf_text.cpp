/*
 * Holds a document as a linked chain of paragraphs, each owning a chain of fixed-capacity lines
 * whose characters, and in rich format their attributes, share one block. A new line's block rides
 * in the record's own allocation, drawn from a size-prefixed allocator that pools blocks of one
 * size per thread; reallocating moves a line into a separate block held in storage. TWPRTFText
 * creates, links, unlinks and fills paragraphs and lines, calling beforeTextChange and markChanged
 * around edits. It also manages the object and footnote lists, the switch between memory formats
 * and the freeing of unused tabs. Allocation failures and over-long lines surface as EWPError.
 */
#include "richtext/core/wprtf_text.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>

#include "platform/base/cp1252.h"
#include "richtext/core/wp_errors.h"

namespace velmora::richtext {

namespace {
// Upper bound on places per line: newLine clamps to it and growLine throws past it.
constexpr int kMaxLineCapacity = 10000;
// Automatic object tags count upward from this value, skipping tags already in use.
constexpr int32_t kFirstObjectTag = 2000;
}  // namespace

TLine::~TLine() {
  // Long paragraphs have long chains; free them in a loop, not by recursion.
  std::unique_ptr<TLine> rest = std::move(next);
  while (rest) rest = std::move(rest->next);
}

namespace {
// The attributes follow the line record in its block, so the record needs no padding.
constexpr size_t kLineRecordSize = sizeof(TLine);
static_assert(kLineRecordSize % alignof(TAttr) == 0 && kLineRecordSize % alignof(TChar) == 0);
// Bytes for a line's buffers: attributes first (rich only), then text; e.g. capacity 60 in plain
// format needs 60 * sizeof(TChar).
size_t blockBytes(int capacity, bool rich) {
  return (rich ? size_t(capacity) * sizeof(TAttr) : 0) + size_t(capacity) * sizeof(TChar);
}
}  // namespace

namespace {

// Each allocation starts with a prefix holding its size, so delete knows
// whether the block goes back to the free list. Only blocks of exactly
// the reading size are pooled: any other line gets a block of its own size, so
// short display lines do not each hold a block of the reading size.
constexpr size_t kPrefix = sizeof(size_t);
// Both the prefix and the default new alignment are multiples of TLine's alignment, so the pointer
// returned after the prefix stays aligned.
static_assert(kPrefix % alignof(TLine) == 0 && __STDCPP_DEFAULT_NEW_ALIGNMENT__ % alignof(TLine) == 0);
// The size of a rich line of capacity 60, e.g. a setParagraphText chunk for text of up to 54
// characters, since max(60, 54 + 6) is 60.
constexpr size_t kPooledSize = kPrefix + kLineRecordSize + 60 * (sizeof(TAttr) + sizeof(TChar));
// At most this many freed blocks are kept per thread; further ones go back to the global heap.
constexpr size_t kPoolLimit = 4096;

// Trivially destructible, so a line freed during program exit never meets a
// destroyed pool; the few blocks left in it at exit stay reachable from it.
struct LinePool {
  void* items[kPoolLimit];
  size_t count;
};

LinePool& linePool() {
  // The pool is per thread, so it needs no locking; a block freed on another thread joins that
  // thread's pool.
  thread_local LinePool pool{};
  return pool;
}

}  // namespace

// Allocates the record plus extra.count trailing bytes behind a size prefix and returns the
// address after the prefix; a request of exactly kPooledSize reuses a pooled block when one is
// available.
void* TLine::operator new(size_t size, TrailingBytes extra) {
  const size_t total = kPrefix + size + extra.count;
  void* block = nullptr;
  if (total == kPooledSize) {
    LinePool& pool = linePool();
    if (pool.count > 0) {
      block = pool.items[--pool.count];
    } else {
      block = ::operator new(kPooledSize);
    }
  } else {
    block = ::operator new(total);
  }
  *static_cast<size_t*>(block) = total;
  return static_cast<std::byte*>(block) + kPrefix;
}

// This placement form runs only when the constructor throws after a placement new, and it routes
// to the ordinary delete.
void TLine::operator delete(void* p, TrailingBytes) { operator delete(p); }

void TLine::operator delete(void* p) {
  if (!p) return;
  void* block = static_cast<std::byte*>(p) - kPrefix;
  LinePool& pool = linePool();
  // A pooled-size block is kept while the pool has room; any other block, or one freed while the
  // pool is full, is released.
  if (*static_cast<size_t*>(block) == kPooledSize && pool.count < kPoolLimit) {
    pool.items[pool.count++] = block;
  } else {
    ::operator delete(block);
  }
}

std::unique_ptr<TLine> TLine::create(int capacity, bool rich) {
  // At least 2 places, room for one character plus the terminating 0.
  capacity = std::max(capacity, 2);
  // The buffers follow the record in the same allocation, so a new line costs one allocation.
  std::unique_ptr<TLine> line(new (TrailingBytes{kLineRecordSize - sizeof(TLine) + blockBytes(capacity, rich)}) TLine);
  line->useBlock(reinterpret_cast<std::byte*>(line.get()) + kLineRecordSize, capacity, rich);
  line->text[0] = 0;
  return line;
}

// In rich format attrs points at the block start and text follows capacity attributes; in plain
// format text takes the whole block and attrs is null.
void TLine::useBlock(std::byte* block, int newCapacity, bool rich) {
  text = reinterpret_cast<TChar*>(block + (rich ? size_t(newCapacity) * sizeof(TAttr) : 0));
  attrs = rich ? reinterpret_cast<TAttr*>(block) : nullptr;
  capacity = static_cast<uint16_t>(newCapacity);
}

// At most newCapacity - 1 characters are kept so the terminator fits; e.g. moving a 10-character
// line to capacity 6 keeps 5.
void TLine::reallocate(int newCapacity, bool rich) {
  newCapacity = std::max(newCapacity, 2);
  auto block = std::make_unique_for_overwrite<std::byte[]>(blockBytes(newCapacity, rich));
  const int keep = std::min<int>(length, newCapacity - 1);
  TChar* oldText = text;
  TAttr* oldAttrs = attrs;
  std::unique_ptr<std::byte[]> oldBlock = std::move(storage);  // freed after the copy
  useBlock(block.get(), newCapacity, rich);
  if (oldText && keep > 0) std::memcpy(text, oldText, size_t(keep) * sizeof(TChar));
  // Attributes are copied only when both blocks have them; when switching to rich, the new
  // attributes start uninitialised and the caller must fill them, as setMemoryFormat does.
  if (attrs && oldAttrs && keep > 0) std::memcpy(attrs, oldAttrs, size_t(keep) * sizeof(TAttr));
  text[keep] = 0;
  length = static_cast<uint16_t>(keep);
  storage = std::move(block);
}

// Frees the following paragraphs in a loop, as TLine's destructor does for lines.
TParagraph::~TParagraph() {
  std::unique_ptr<TParagraph> rest = std::move(next);
  while (rest) rest = std::move(rest->next);
}

// Sets both resolutions to the given pixels per inch, wires a full tab table to freeUnusedTabs,
// and lets clear() build the single empty paragraph.
TWPRTFText::TWPRTFText(int32_t pixelsPerInch) {
  m_header.resolutionX = pixelsPerInch;
  m_header.resolutionY = pixelsPerInch;
  m_header.measureInches = true;
  m_header.tabTableFull = [this] { freeUnusedTabs(); };
  m_inputAttr.size = 10;
  InsertPointAttr.setTextColor({255, 0, 0});
  HyperlinkTextAttr.setUnderline(TThreeState::tsTRUE);
  HyperlinkTextAttr.setUnderlineColor({0, 0, 255});
  clear();
}

TWPRTFText::~TWPRTFText() = default;

TParagraph* TWPRTFText::lastParagraph() {
  TParagraph* p = m_first.get();
  while (p && p->next) p = p->next.get();
  return p;
}

// Drops all paragraphs, objects and footnotes and leaves one empty paragraph with one line.
void TWPRTFText::clear() {
  m_first.reset();
  m_objects.clear();
  m_footnotes.clear();
  // Font 0 gets a name if it has none, since the input attribute is reset to font 0 below.
  if (m_header.fonts[0].name.empty()) m_header.fonts[0].name = "Arial";
  m_inputAttr.font = 0;
  if (m_inputAttr.size == 0) m_inputAttr.size = 10;
  NewParagraph(nullptr, 40);
}

// Empty means exactly one paragraph holding one zero-length line, the state clear() produces.
bool TWPRTFText::isEmpty() const {
  return m_first && !m_first->next && m_first->firstLine && !m_first->firstLine->next &&
         m_first->firstLine->length == 0;
}

// Links a new paragraph after `after`, or at the front when it is null, copying the format fields
// from `after`, and then gives it one line of lineCapacity.
TParagraph* TWPRTFText::NewParagraph(TParagraph* after, int lineCapacity) {
  try {
    auto par = std::make_unique<TParagraph>();
    if (after) {
      const TParFormat& src = *after;
      TParFormat& dst = *par;
      dst.firstIndent = src.firstIndent;
      dst.leftIndent = src.leftIndent;
      dst.rightIndent = src.rightIndent;
      dst.spaceBefore = src.spaceBefore;
      dst.lineSpacing = src.lineSpacing;
      dst.lineMultiple = src.lineMultiple;
      dst.spaceAfter = src.spaceAfter;
      dst.alignment = src.alignment;
      dst.spare[0] = src.spare[0];
      dst.spare[1] = src.spare[1];
      dst.shadingColours = src.shadingColours;
      dst.patternWide = src.patternWide;
      dst.shadingBackWide = src.shadingBackWide;
      dst.shading = src.shading;
      dst.flags = src.flags;
      // A cell does not pass its tab set on, and a border is inherited only when the source does
      // not end its border group.
      if (!after->isCell()) dst.tabSet = src.tabSet;
      if (!(src.border.flags & kBorderGroupEnds)) dst.border = src.border;
    }
    TParagraph* raw = par.get();
    if (after) {
      par->next = std::move(after->next);
      if (par->next) par->next->prev = raw;
      par->prev = after;
      after->next = std::move(par);
    } else {
      par->next = std::move(m_first);
      if (par->next) par->next->prev = raw;
      m_first = std::move(par);
    }
    // The recorder hears of the paragraph before its first line is added.
    if (m_recorder) m_recorder->inserted(*raw);
    newLine(*raw, nullptr, lineCapacity);
    return raw;
  } catch (const std::bad_alloc&) {
    throw EWPError(kErrNewParagraphMemory);
  }
}

// The capacity is clamped to 8..10000, e.g. 40 stays 40 and 3 becomes 8.
TLine* TWPRTFText::newLine(TParagraph& par, TLine* after, int capacity) {
  capacity = std::clamp(capacity, 8, kMaxLineCapacity);
  beforeTextChange(par);
  auto line = TLine::create(capacity, isRich());
  // A rich line's first attribute slot starts as the input attribute; a plain line takes the
  // document's plain line metrics.
  if (isRich()) {
    line->attrs[0] = m_inputAttr;
  } else {
    line->height = plainLineHeight;
    line->ascent = plainAscent;
  }
  TLine* raw = line.get();
  if (after) {
    line->next = std::move(after->next);
    if (line->next) line->next->prev = raw;
    line->prev = after;
    after->next = std::move(line);
  } else {
    line->next = std::move(par.firstLine);
    if (line->next) line->next->prev = raw;
    par.firstLine = std::move(line);
  }
  par.markChanged();
  return raw;
}

// When freePlaces() reports at least 8, the line is replaced by a copy of capacity length + 1
// carrying its layout fields, e.g. 12 characters in 60 places become 13 places. Callers must use
// the returned pointer, since the old line is freed.
TLine* TWPRTFText::fitLine(TParagraph& par, TLine& line) {
  constexpr int kWorthFitting = 8;
  if (line.freePlaces() < kWorthFitting) return &line;
  const bool rich = line.attrs != nullptr;
  auto fitted = TLine::create(line.length + 1, rich);
  std::copy_n(line.text, line.length + 1, fitted->text);
  if (rich) std::copy_n(line.attrs, line.length, fitted->attrs);
  fitted->length = line.length;
  fitted->height = line.height;
  fitted->ascent = line.ascent;
  fitted->offset = line.offset;
  fitted->flags = line.flags;
  fitted->selection = line.selection;
  fitted->usedWidth = line.usedWidth;
  fitted->justifyCount = line.justifyCount;
  fitted->justifyExtra = line.justifyExtra;
  // The links are taken from the old line before its owning pointer is reassigned, which destroys
  // it.
  fitted->prev = line.prev;
  fitted->next = std::move(line.next);
  if (fitted->next) fitted->next->prev = fitted.get();
  TLine* raw = fitted.get();
  (line.prev ? line.prev->next : par.firstLine) = std::move(fitted);  // frees `line`
  return raw;
}

void TWPRTFText::growLine(TLine& line, int capacity) {
  // An odd capacity is rounded up to even, e.g. 61 becomes 62, and anything above 10000 after
  // rounding throws instead of growing.
  capacity += capacity & 1;
  if (capacity > kMaxLineCapacity) throw EWPError(kErrLineTooLong);
  line.reallocate(capacity, isRich());
}

TLine* TWPRTFText::Get_LastLine(TParagraph& par) {
  TLine* l = par.firstLine.get();
  // A paragraph without lines is an error here, not an empty result.
  if (!l) throw EWPError(kErrNoLastLine);
  while (l->next) l = l->next.get();
  return l;
}

void TWPRTFText::deleteLine(TParagraph& par, TLine* line) {
  beforeTextChange(par);
  // The line is freed through whichever pointer owns it: the previous line's next or the
  // paragraph's firstLine.
  std::unique_ptr<TLine>& owner = line->prev ? line->prev->next : par.firstLine;
  std::unique_ptr<TLine> gone = std::move(owner);
  owner = std::move(gone->next);
  if (owner) owner->prev = gone->prev;
  par.markChanged();
}

void TWPRTFText::deleteParagraph(TParagraph* par) {
  // The recorder is warned before removal, and removing the only paragraph leaves a fresh one in
  // its place.
  if (m_recorder) m_recorder->willRemove(*par);
  std::unique_ptr<TParagraph>& owner = par->prev ? par->prev->next : m_first;
  std::unique_ptr<TParagraph> gone = std::move(owner);
  owner = std::move(gone->next);
  if (owner) owner->prev = gone->prev;
  if (!m_first) NewParagraph(nullptr, 40);
}

// Detaches every paragraph after par as one chain for the caller, telling the recorder about each
// one first; the chain's head loses its back link.
std::unique_ptr<TParagraph> TWPRTFText::unlinkAfter(TParagraph& par) {
  if (m_recorder)
    for (TParagraph* p = par.next.get(); p; p = p->next.get()) m_recorder->willRemove(*p);
  std::unique_ptr<TParagraph> chain = std::move(par.next);
  if (chain) chain->prev = nullptr;
  return chain;
}

int TWPRTFText::paragraphCount() const {
  // The empty state counts as 0, although one paragraph exists.
  if (isEmpty()) return 0;
  int n = 0;
  for (const TParagraph* p = m_first.get(); p; p = p->next.get()) ++n;
  return n;
}

// A negative n returns the first paragraph, and n past the end returns null.
TParagraph* TWPRTFText::paragraphAt(int n) {
  TParagraph* p = m_first.get();
  while (p && n-- > 0) p = p->next.get();
  return p;
}

int TWPRTFText::paragraphLength(const TParagraph& par) {
  int n = 0;
  for (const TLine* l = par.firstLine.get(); l; l = l->next.get()) n += l->length;
  return n;
}

// Joins the line texts up to maxLength; e.g. lines "ab" and "cde" with maxLength 4 give "abcd".
TString TWPRTFText::paragraphText(const TParagraph& par, size_t maxLength) {
  TString out;
  for (const TLine* l = par.firstLine.get(); l && out.size() < maxLength; l = l->next.get()) {
    out.append(l->text, std::min<size_t>(l->length, maxLength - out.size()));
  }
  return out;
}

void TWPRTFText::setParagraphText(int n, TStringView text, const TAttr& attr) {
  // A negative n makes a new first paragraph; an n past the end changes nothing.
  TParagraph* par = n < 0 ? NewParagraph(nullptr, 40) : paragraphAt(n);
  if (!par) return;
  beforeTextChange(*par);
  while (par->firstLine->next) deleteLine(*par, par->firstLine->next.get());
  TLine& line = *par->firstLine;
  line.length = 0;
  line.text[0] = 0;
  // Lines added while appending get max(60, size + 6) places, e.g. 106 for 100 characters.
  appendText(*par, text, &attr, std::max<int>(60, static_cast<int>(text.size()) + 6));
}

void TWPRTFText::appendText(TParagraph& par, TStringView text, const TAttr* attr, int chunkCapacity) {
  beforeTextChange(par);
  TLine* line = Get_LastLine(par);
  const TAttr& a = attr ? *attr : m_inputAttr;
  for (size_t i = 0; i < text.size(); ++i) {
    // A new line is started once fewer than 4 places remain.
    if (line->freePlaces() < 4) line = newLine(par, line, chunkCapacity);
    line->text[line->length] = text[i];
    if (line->attrs) line->attrs[line->length] = a;
    ++line->length;
    line->text[line->length] = 0;
  }
  par.markChanged();
}

TWPObject& TWPRTFText::addObject(std::optional<TPicture> picture, int32_t number) {
  TWPObject obj;
  obj.picture = std::move(picture);
  // -1 picks the first free tag from 2000 up, another nonzero number becomes the tag, and 0 picks
  // the first free serial from 1 up.
  if (number == -1) {
    int32_t tag = kFirstObjectTag;
    while (findObjectByTag(tag)) ++tag;
    obj.tag = tag;
  } else if (number != 0) {
    obj.tag = number;
  } else {
    int32_t serial = 1;
    while (findObjectBySerial(serial)) ++serial;
    obj.serial = serial;
  }
  m_objects.push_back(std::move(obj));
  TWPObject& added = m_objects.back();
  // onObjectRequest may supply content for an object without a picture, except an auto-tagged one.
  if (!added.picture && number != -1 && onObjectRequest) onObjectRequest(added);
  return added;
}

TWPObject* TWPRTFText::findObjectByTag(int32_t tag) {
  for (auto& o : m_objects)
    if (o.tag == tag) return &o;
  return nullptr;
}

TWPObject* TWPRTFText::findObjectBySerial(int32_t serial) {
  for (auto& o : m_objects)
    if (o.serial == serial && serial != 0) return &o;
  return nullptr;
}

TWPObject* TWPRTFText::findObjectByName(const std::string& name) {
  // Names compare case-insensitively byte by byte with std::tolower, and objects with an empty
  // name never match.
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const std::string key = lower(name);
  for (auto& o : m_objects)
    if (!o.name.empty() && lower(o.name) == key) return &o;
  return nullptr;
}

// Only the two object marker codes map to an object, with number read as a tag or a serial
// accordingly.
TWPObject* TWPRTFText::objectForCharacter(TChar code, uint16_t number) {
  if (code == kObjectByTag) return findObjectByTag(number);
  if (code == kObjectBySerial) return findObjectBySerial(number);
  return nullptr;
}

void TWPRTFText::clearObjectMarks() {
  for (auto& o : m_objects) o.used = false;
}

// Removes every object whose used flag was not set again since clearObjectMarks.
void TWPRTFText::sweepUnmarkedObjects() {
  std::erase_if(m_objects, [](const TWPObject& o) { return !o.used; });
}

TFootnote& TWPRTFText::addFootnote(uint8_t kind, TChar reference, const TString& text) {
  // Takes the lowest number from 1 that no footnote holds.
  int32_t number = 1;
  while (findFootnote(number)) ++number;
  m_footnotes.push_back(TFootnote{reference, number, kind, text});
  return m_footnotes.back();
}

TFootnote* TWPRTFText::findFootnote(int32_t number) {
  for (auto& f : m_footnotes)
    if (f.number == number) return &f;
  return nullptr;
}

void TWPRTFText::setMemoryFormat(TWPMemoryFormat format) {
  if (format == m_header.memoryFormat) return;
  if (format == TWPMemoryFormat::fmPlainText) {
    for (TParagraph* p = m_first.get(); p; p = p->next.get())
      for (TLine* l = p->firstLine.get(); l; l = l->next.get()) {
        l->reallocate(l->capacity, false);
        l->height = plainLineHeight;
        l->ascent = plainAscent;
      }
    m_header.memoryFormat = format;
  } else {
    // A line's new block either is allocated or throws before the line changes;
    // on failure the attributes made so far are dropped and the document stays plain.
    try {
      for (TParagraph* p = m_first.get(); p; p = p->next.get())
        for (TLine* l = p->firstLine.get(); l; l = l->next.get()) {
          l->reallocate(l->capacity, true);
          // Every place gets the input attribute; each character's width then comes from
          // plainWidths, indexed by its cp1252 code.
          for (int i = 0; i < l->capacity; ++i) l->attrs[i] = m_inputAttr;
          for (int i = 0; i < l->length; ++i) l->attrs[i].width = plainWidths[base::unicodeToCp1252(l->text[i])];
          l->height = 0;
          l->ascent = 0;
        }
      m_header.memoryFormat = format;
    } catch (const std::bad_alloc&) {
      for (TParagraph* p = m_first.get(); p; p = p->next.get())
        for (TLine* l = p->firstLine.get(); l; l = l->next.get())
          if (l->attrs) l->reallocate(l->capacity, false);
    }
  }
  // Every paragraph is marked changed after either switch, including one that failed and stayed
  // plain.
  markAllChanged();
}

void TWPRTFText::markAllChanged() {
  for (TParagraph* p = m_first.get(); p; p = p->next.get()) p->markChanged();
}

// ORs every paragraph's tabSet bitmask and clears each header tab whose bit no paragraph uses;
// e.g. with used = 0b101, tab 1 is freed if it has a position. When nothing is freed,
// onTabOverflow is called with 2 instead.
void TWPRTFText::freeUnusedTabs() {
  uint64_t used = 0;
  for (const TParagraph* p = m_first.get(); p; p = p->next.get()) used |= p->tabSet;
  bool freed = false;
  for (int i = 0; i < kTabCount; ++i) {
    if (!(used & (uint64_t{1} << i)) && m_header.tabs[i].position != 0) {
      m_header.tabs[i].position = 0;
      m_header.tabs[i].pixels = 0;
      freed = true;
    }
  }
  if (freed) {
    m_header.rebuildTabOrder();
  } else if (onTabOverflow) {
    onTabOverflow(2);
  }
}

}  // namespace velmora::richtext

#include "richtext/core/wprtf_text.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>

#include "richtext/core/wp_errors.h"

namespace velmora::richtext {

namespace {
constexpr int kMaxLineCapacity = 10000;
constexpr int32_t kFirstObjectTag = 2000;
}  // namespace

TLine::~TLine() {
  // Long paragraphs have long chains; free them in a loop, not by recursion.
  std::unique_ptr<TLine> rest = std::move(next);
  while (rest) rest = std::move(rest->next);
}

TParagraph::~TParagraph() {
  std::unique_ptr<TParagraph> rest = std::move(next);
  while (rest) rest = std::move(rest->next);
}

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

void TWPRTFText::clear() {
  m_first.reset();
  m_objects.clear();
  m_footnotes.clear();
  if (m_header.fonts[0].name.empty()) m_header.fonts[0].name = "Arial";
  m_inputAttr.font = 0;
  if (m_inputAttr.size == 0) m_inputAttr.size = 10;
  NewParagraph(nullptr, 40);
}

bool TWPRTFText::isEmpty() const {
  return m_first && !m_first->next && m_first->firstLine && !m_first->firstLine->next &&
         m_first->firstLine->length == 0;
}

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
      dst.spaceAfter = src.spaceAfter;
      dst.alignment = src.alignment;
      dst.spare[0] = src.spare[0];
      dst.spare[1] = src.spare[1];
      dst.shadingColours = src.shadingColours;
      dst.shading = src.shading;
      dst.flags = src.flags;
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
    newLine(*raw, nullptr, lineCapacity);
    return raw;
  } catch (const std::bad_alloc&) {
    throw EWPError(kErrNewParagraphMemory);
  }
}

void TWPRTFText::allocateAttrs(TLine& line) {
  line.attrs.assign(line.capacity, TAttr{});
  if (line.capacity > 0) line.attrs[0] = m_inputAttr;
}

TLine* TWPRTFText::newLine(TParagraph& par, TLine* after, int capacity) {
  capacity = std::clamp(capacity, 8, kMaxLineCapacity);
  auto line = std::make_unique<TLine>();
  line->capacity = static_cast<uint16_t>(capacity);
  line->text.assign(capacity, 0);
  if (isRich()) {
    allocateAttrs(*line);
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

void TWPRTFText::growLine(TLine& line, int capacity) {
  capacity += capacity & 1;
  if (capacity > kMaxLineCapacity) throw EWPError(kErrLineTooLong);
  if (capacity < 2) capacity = 2;
  line.text.resize(capacity, 0);
  if (isRich()) line.attrs.resize(capacity);
  line.capacity = static_cast<uint16_t>(capacity);
  if (line.length >= capacity) line.length = static_cast<uint16_t>(capacity - 1);
  line.text[line.length] = 0;
}

TLine* TWPRTFText::Get_LastLine(TParagraph& par) {
  TLine* l = par.firstLine.get();
  if (!l) throw EWPError(kErrNoLastLine);
  while (l->next) l = l->next.get();
  return l;
}

void TWPRTFText::deleteLine(TParagraph& par, TLine* line) {
  std::unique_ptr<TLine>& owner = line->prev ? line->prev->next : par.firstLine;
  std::unique_ptr<TLine> gone = std::move(owner);
  owner = std::move(gone->next);
  if (owner) owner->prev = gone->prev;
  par.markChanged();
}

void TWPRTFText::deleteParagraph(TParagraph* par) {
  std::unique_ptr<TParagraph>& owner = par->prev ? par->prev->next : m_first;
  std::unique_ptr<TParagraph> gone = std::move(owner);
  owner = std::move(gone->next);
  if (owner) owner->prev = gone->prev;
  if (!m_first) NewParagraph(nullptr, 40);
}

std::unique_ptr<TParagraph> TWPRTFText::unlinkAfter(TParagraph& par) {
  std::unique_ptr<TParagraph> chain = std::move(par.next);
  if (chain) chain->prev = nullptr;
  return chain;
}

int TWPRTFText::paragraphCount() const {
  if (isEmpty()) return 0;
  int n = 0;
  for (const TParagraph* p = m_first.get(); p; p = p->next.get()) ++n;
  return n;
}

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

std::string TWPRTFText::paragraphText(const TParagraph& par, size_t maxLength) {
  std::string out;
  for (const TLine* l = par.firstLine.get(); l && out.size() < maxLength; l = l->next.get()) {
    out.append(l->text.data(), std::min<size_t>(l->length, maxLength - out.size()));
  }
  return out;
}

void TWPRTFText::setParagraphText(int n, const std::string& text, const TAttr& attr) {
  TParagraph* par = n < 0 ? NewParagraph(nullptr, 40) : paragraphAt(n);
  if (!par) return;
  while (par->firstLine->next) deleteLine(*par, par->firstLine->next.get());
  TLine& line = *par->firstLine;
  line.length = 0;
  line.text[0] = 0;
  appendText(*par, text.data(), text.size(), &attr, std::max<int>(60, static_cast<int>(text.size()) + 6));
}

void TWPRTFText::appendText(TParagraph& par, const char* text, size_t count, const TAttr* attr,
                            int chunkCapacity) {
  TLine* line = Get_LastLine(par);
  const TAttr& a = attr ? *attr : m_inputAttr;
  for (size_t i = 0; i < count; ++i) {
    if (line->freePlaces() < 4) line = newLine(par, line, chunkCapacity);
    line->text[line->length] = text[i];
    if (!line->attrs.empty()) line->attrs[line->length] = a;
    ++line->length;
    line->text[line->length] = 0;
  }
  par.markChanged();
}

TWPObject& TWPRTFText::addObject(std::optional<TPicture> picture, int32_t number) {
  TWPObject obj;
  obj.picture = std::move(picture);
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
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const std::string key = lower(name);
  for (auto& o : m_objects)
    if (!o.name.empty() && lower(o.name) == key) return &o;
  return nullptr;
}

TWPObject* TWPRTFText::objectForCharacter(char code, uint16_t number) {
  if (code == kObjectByTag) return findObjectByTag(number);
  if (code == kObjectBySerial) return findObjectBySerial(number);
  return nullptr;
}

void TWPRTFText::clearObjectMarks() {
  for (auto& o : m_objects) o.used = false;
}

void TWPRTFText::sweepUnmarkedObjects() {
  std::erase_if(m_objects, [](const TWPObject& o) { return !o.used; });
}

TFootnote& TWPRTFText::addFootnote(uint8_t kind, char reference, const std::string& text) {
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
        l->attrs = {};
        l->height = plainLineHeight;
        l->ascent = plainAscent;
      }
    m_header.memoryFormat = format;
  } else {
    // vector allocation either succeeds for a line or throws before changing it;
    // on failure the arrays made so far are dropped and the document stays plain.
    try {
      for (TParagraph* p = m_first.get(); p; p = p->next.get())
        for (TLine* l = p->firstLine.get(); l; l = l->next.get()) {
          TAttr a = m_inputAttr;
          l->attrs.assign(l->capacity, a);
          for (int i = 0; i < l->length; ++i)
            l->attrs[i].width = plainWidths[static_cast<unsigned char>(l->text[i])];
          l->height = 0;
          l->ascent = 0;
        }
      m_header.memoryFormat = format;
    } catch (const std::bad_alloc&) {
      for (TParagraph* p = m_first.get(); p; p = p->next.get())
        for (TLine* l = p->firstLine.get(); l; l = l->next.get()) l->attrs = {};
    }
  }
  markAllChanged();
}

void TWPRTFText::markAllChanged() {
  for (TParagraph* p = m_first.get(); p; p = p->next.get()) p->markChanged();
}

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

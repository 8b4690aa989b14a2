/*
 * Checks insertDocument, copyRange and appendDocument on small documents built with insertText.
 * Each test compares the whole text of the result, in which a paragraph end reads as "\r\n", and
 * checks single attributes or objects.
 */
#include "richtext/core/document_merge.h"

#include <gtest/gtest.h>

namespace velmora::richtext {
namespace {

// The text from the document's start to its end, paragraph ends included.
std::u32string allText(TWPRTFText& doc) { return rangeText(documentStart(doc), documentEnd(doc)); }

TEST(DocumentMergeTest, InsertedDocumentKeepsItsFontsAndSplitsAroundTheCaret) {
  TWPRTFText into, from;
  insertText(into, documentStart(into), U"abcdef", into.inputAttr());
  from.header().fonts[1].name = "Courier New";
  TAttr courier = from.inputAttr();
  courier.font = 1;
  courier.style = kStyleBold;
  insertText(from, documentStart(from), U"X\rY", courier);
  // Global position 2 lies between "b" and "c", so the paste splits "abcdef" there.
  const TextPos end = insertDocument(into, positionAt(into, 2), from);
  EXPECT_EQ(allText(into), U"abX\r\nYcdef");
  // Each paragraph end counts as one position: "abX" is 0 to 2, the end is 3, and "Y" is 4, so the
  // position after it is 5.
  EXPECT_EQ(globalPosition(into, end), 5);  // after "Y"
  const TAttr* x = attrAt(positionAt(into, 3));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(into.header().fonts[x->font].name, "Courier New");
  EXPECT_EQ(x->style & kStyleBold, kStyleBold);
  EXPECT_EQ(attrAt(positionAt(into, 2))->font, 0);  // "b" keeps its own
}

TEST(DocumentMergeTest, CopyRangeTakesTheStretchWithItsObjects) {
  TWPRTFText from, to;
  insertText(from, documentStart(from), U"one\rtwo\rthree", from.inputAttr());
  TWPObject& obj = from.addObject(TPicture{}, 0);
  obj.width = 720;
  TAttr objectAttr = from.inputAttr();
  objectAttr.style |= kStyleObject;
  objectAttr.number = static_cast<uint16_t>(obj.serial);
  // Global position 5 is after the "t" of "two" ("one" is 0 to 2, the end 3, "t" 4), so the object
  // sits between "t" and "wo".
  insertText(from, positionAt(from, 5), TString(1, kObjectBySerial), objectAttr);
  // The nine positions from 1 to 10 cover "ne", an end, "t", the object, "wo", an end and "t".
  copyRange(from, positionAt(from, 1), positionAt(from, 10), to);
  EXPECT_EQ(allText(to), TString(U"ne\r\nt") + kObjectBySerial + U"wo\r\nt");
  // attrAt gives the character before a position, so position 5 names the object character at
  // index 4 of the copy.
  const TAttr* a = attrAt(positionAt(to, 5));
  ASSERT_NE(to.objectForCharacter(kObjectBySerial, a->number), nullptr);
  EXPECT_EQ(to.objectForCharacter(kObjectBySerial, a->number)->width, 720);
}

TEST(DocumentMergeTest, AppendFillsAnEmptyDocument) {
  TWPRTFText into, from;
  insertText(from, documentStart(from), U"a\rb", from.inputAttr());
  appendDocument(into, from);
  EXPECT_EQ(allText(into), U"a\r\nb");
  // The second append finds the document not empty, so no paragraph is dropped and the text
  // doubles.
  appendDocument(into, from);
  EXPECT_EQ(allText(into), U"a\r\nb\r\na\r\nb");
}

}  // namespace
}  // namespace velmora::richtext

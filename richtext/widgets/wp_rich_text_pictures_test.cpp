/*
 * Tests for inserting metafile pictures. A bare metafile, made of a header and an end record, is
 * built and can be put behind a placeable header that gives its box and units per inch; both are
 * inserted through InsertMetafile. The tests check that the object keeps its kind and bytes, takes
 * its display size from the placeable header when none is passed, and survives a save and reload.
 * They also check that a bare metafile gets a header made for the size passed, that empty bytes
 * throw, and that a read-only editor inserts nothing.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "richtext/core/metafile_picture.h"
#include "richtext/widgets/wp_rich_text.h"

namespace velmora::richtext {
namespace {

// A metafile header and an end record: enough for the editor, which keeps the
// records without playing them.
std::vector<uint8_t> bareMetafile() {
  return {1, 0, 9, 0, 0, 3, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // header: 9 words, version 0x300, 12 words
          3, 0, 0, 0, 0, 0};                                      // end record
}

std::vector<uint8_t> placeable(int16_t right, int16_t bottom, uint16_t inch) {
  std::vector<uint8_t> bytes(kPlaceableHeaderSize, 0);
  fillPlaceableHeader(bytes, right, bottom);
  // The units-per-inch value is written low byte first into bytes 14 and 15, after the box that
  // fillPlaceableHeader has set.
  bytes[14] = uint8_t(inch);
  bytes[15] = uint8_t(inch >> 8);
  const std::vector<uint8_t> records = bareMetafile();
  bytes.insert(bytes.end(), records.begin(), records.end());
  return bytes;
}

// The first object added to a document has serial 1, so this finds the single inserted picture, or
// null if there is none.
const TWPObject* onlyPicture(TWPRichText& w) { return w.Document().objectForCharacter(kObjectBySerial, 1); }

TEST(PictureInsertTest, AMetafileStaysAMetafileThroughSaveAndLoad) {
  TWPRichText w;
  QSignalSpy changes(&w, &TWPRichText::OnChange);
  const std::vector<uint8_t> file = placeable(2000, 1000, 1000);  // 2 x 1 inches
  w.InsertMetafile(file);
  // One insertion raises exactly one OnChange.
  EXPECT_EQ(changes.count(), 1);
  const TWPObject* obj = onlyPicture(w);
  ASSERT_NE(obj, nullptr);
  ASSERT_TRUE(obj->picture);
  EXPECT_EQ(obj->picture->kind, TPictureKind::Metafile);
  EXPECT_EQ(obj->picture->bytes, file);
  // 2000 by 1000 units at 1000 units per inch is 2 by 1 inches, which at 1440 twips per inch gives
  // 2880 by 1440.
  EXPECT_EQ(obj->width, 2880);  // its own size, from the header
  EXPECT_EQ(obj->height, 1440);

  TWPRichText reloaded;
  ASSERT_TRUE(reloaded.loadFromString(w.saveToString()));
  const TWPObject* again = onlyPicture(reloaded);
  ASSERT_NE(again, nullptr);
  ASSERT_TRUE(again->picture);
  EXPECT_EQ(again->picture->kind, TPictureKind::Metafile);
  // After reloading, the bytes carry a placeable header again, so only what follows it is compared
  // with the bare records.
  EXPECT_EQ(std::vector<uint8_t>(again->picture->bytes.begin() + kPlaceableHeaderSize, again->picture->bytes.end()),
            bareMetafile());
  EXPECT_EQ(again->width, 2880);
  EXPECT_EQ(again->height, 1440);
  EXPECT_EQ(again->picture->width, 2000);  // the box of the file's header
}

TEST(PictureInsertTest, AMetafileWithoutHeaderGetsOneForItsSize) {
  TWPRichText w;
  w.InsertMetafile(bareMetafile(), 1440, 720);
  const TWPObject* obj = onlyPicture(w);
  ASSERT_NE(obj, nullptr);
  ASSERT_TRUE(obj->picture);
  EXPECT_EQ(obj->width, 1440);
  EXPECT_EQ(obj->height, 720);
  // InsertMetafile puts a placeable header in front of the bare records, and that header reads
  // back as the 1440 by 720 twips passed in.
  EXPECT_EQ(obj->picture->bytes.size(), kPlaceableHeaderSize + bareMetafile().size());
  const TwipSize size = placeableSizeTwips(obj->picture->bytes);
  EXPECT_EQ(size.width, 1440);
  EXPECT_EQ(size.height, 720);
}

TEST(PictureInsertTest, NoBytesRaiseAndAReadOnlyEditorRefuses) {
  TWPRichText w;
  EXPECT_THROW(w.InsertMetafile({}), std::invalid_argument);
  w.setReadOnly(true);
  w.InsertMetafile(placeable(100, 100, 1440));
  // The bytes are not empty, so nothing throws; the read-only editor just returns without
  // inserting.
  EXPECT_TRUE(w.IsEmpty());
}

}  // namespace
}  // namespace velmora::richtext

/*
 * Checks objectExtent against a table of objects: a stored size, a bitmap, and metafiles with and
 * without a placeable header. It also checks that a null object is not found.
 */
#include <gtest/gtest.h>

#include "richtext/core/metafile_picture.h"
#include "richtext/core/object_extent.h"

namespace velmora::richtext {
namespace {

// Width and height default to 0, which leaves the size to the picture.
TWPObject pictureObject(TPicture picture, int32_t width = 0, int32_t height = 0) {
  TWPObject obj;
  obj.picture = std::move(picture);
  obj.width = width;
  obj.height = height;
  return obj;
}

TEST(ObjectExtent, StoredSizeWinsElseThePicturesOwnSizeInItsUnits) {
  TPicture bitmap;
  bitmap.kind = TPictureKind::Bitmap;
  bitmap.width = 96;
  bitmap.height = 48;
  // An inch by half an inch: 2540 by 1270 hundredths of a millimetre.
  const TPicture withHeader = metafilePicture(std::vector<uint8_t>(40, 0), 2540, 1270);
  TPicture withoutHeader;
  withoutHeader.kind = TPictureKind::Metafile;
  withoutHeader.bytes.assign(40, 0);
  withoutHeader.width = 2540;
  withoutHeader.height = 1270;
  const struct {
    const char* what;
    TWPObject obj;
    int32_t width, height;
  } cases[] = {
      {"stored size", pictureObject(bitmap, 500, 300), 500, 300},
      {"bitmap at 96 per inch", pictureObject(bitmap), 1440, 720},
      {"metafile header", pictureObject(withHeader), 1440, 720},
      {"metafile without header", pictureObject(withoutHeader), 1440, 720},
  };
  // `what` labels each failure with its case, since all cases share these checks.
  for (const auto& c : cases) {
    const ObjectExtent extent = objectExtent(&c.obj);
    EXPECT_TRUE(extent.found) << c.what;
    EXPECT_EQ(extent.widthTwips, c.width) << c.what;
    EXPECT_EQ(extent.heightTwips, c.height) << c.what;
  }
  EXPECT_FALSE(objectExtent(nullptr).found);
}

}  // namespace
}  // namespace velmora::richtext

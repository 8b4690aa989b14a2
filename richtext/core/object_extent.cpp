#include "richtext/core/object_extent.h"

#include "platform/base/units.h"
#include "richtext/core/metafile_picture.h"

namespace velmora::richtext {
namespace {

// A metafile's size is in its header (bounds and units per inch); a bitmap's
// pixels count at 96 per inch.
TwipSize ownSizeTwips(const TPicture& picture) {
  if (picture.kind == TPictureKind::Metafile) {
    const TwipSize fromHeader = placeableSizeTwips(picture.bytes);
    if (fromHeader.width > 0 && fromHeader.height > 0) return fromHeader;
    return {base::mulDiv(picture.width, 1440, 2540), base::mulDiv(picture.height, 1440, 2540)};  // 0.01 mm
  }
  return {base::mulDiv(picture.width, 1440, 96), base::mulDiv(picture.height, 1440, 96)};
}

}  // namespace

ObjectExtent objectExtent(const TWPObject* obj) {
  if (!obj) return ObjectExtent{};
  int32_t w = obj->width, h = obj->height;
  if ((w == 0 || h == 0) && obj->picture) {
    const TwipSize own = ownSizeTwips(*obj->picture);
    w = own.width;
    h = own.height;
  }
  return ObjectExtent{true, w, h, obj->verticalMode};
}

}  // namespace velmora::richtext

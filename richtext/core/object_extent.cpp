/*
 * Decides the twips an object character takes: its stored display size, or the picture's width and
 * height taken as pixels at 96 per inch.
 */
#include "richtext/core/object_extent.h"

#include "platform/base/units.h"

namespace velmora::richtext {

namespace {
constexpr int32_t kPicturePixelsPerInch = 96;
}

ObjectExtent objectExtent(const TWPObject* obj) {
  if (!obj) return ObjectExtent{};
  int32_t w = obj->width, h = obj->height;
  // A zero on either side replaces both sides; an object without a picture keeps its zeros.
  if ((w == 0 || h == 0) && obj->picture) {
    w = base::toTwips(base::Pixels{obj->picture->width}, kPicturePixelsPerInch).value;
    h = base::toTwips(base::Pixels{obj->picture->height}, kPicturePixelsPerInch).value;
  }
  return ObjectExtent{true, w, h, obj->verticalMode};
}

}  // namespace velmora::richtext

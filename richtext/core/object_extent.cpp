#include "richtext/core/object_extent.h"

#include "platform/base/units.h"

namespace velmora::richtext {

ObjectExtent objectExtent(const TWPObject* obj) {
  if (!obj) return ObjectExtent{};
  int32_t w = obj->width, h = obj->height;
  if ((w == 0 || h == 0) && obj->picture) {
    w = base::mulDiv(obj->picture->width, 1440, 96);
    h = base::mulDiv(obj->picture->height, 1440, 96);
  }
  return ObjectExtent{true, w, h, obj->verticalMode};
}

}  // namespace velmora::richtext

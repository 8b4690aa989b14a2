#pragma once
// The one rule for how large an object character is, shared by every device
// (screen, printer, PDF) so a page looks like the view.

#include "richtext/core/layout.h"
#include "richtext/core/objects.h"

namespace velmora::richtext {

// The display size stored with the object; a picture without one takes its
// own size at 96 pixels per inch. A null object is measured as text.
ObjectExtent objectExtent(const TWPObject* obj);

}  // namespace velmora::richtext

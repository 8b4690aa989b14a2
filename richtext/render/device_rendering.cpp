/*
 * Builds the measurer, layout and painter for one document on one device; members are constructed
 * in declaration order, so layout and painter get a ready measurer, and lookups capture the
 * document by reference.
 */
#include "richtext/render/device_rendering.h"

#include "richtext/core/object_extent.h"

namespace velmora::richtext {

DeviceRendering::DeviceRendering(TWPRTFText& doc, int resolutionX, int resolutionY, ObjectPainter paintObject)
    : m_measurer(resolutionX, resolutionY),
      m_layout(doc.header(), m_measurer),
      m_painter(doc.header(), m_measurer, m_layout) {
  m_layout.setObjectLookup(
      [&doc](TChar code, uint16_t number) { return objectExtent(doc.objectForCharacter(code, number)); });
  m_painter.setStyles({&doc.InsertPointAttr, &doc.AutomaticTextAttr, &doc.HyperlinkTextAttr, &doc.ProtectedTextAttr});
  m_painter.setObjectPainter(std::move(paintObject));
}

}  // namespace velmora::richtext

#pragma once
// DeviceRendering: the measurer, layout and painter that draw one document on
// one device (the screen at its zoom, a printer, a PDF). Every device is set
// up here, so objects are sized by one rule and special text is styled alike
// on the screen and on paper.

#include "richtext/core/wprtf_text.h"
#include "richtext/render/qt_text_measurer.h"
#include "richtext/render/text_painter.h"

namespace velmora::richtext {

class DeviceRendering {
 public:
  // The document must outlive this. `paintObject` draws object characters.
  DeviceRendering(TWPRTFText& doc, int resolutionX, int resolutionY, ObjectPainter paintObject);
  DeviceRendering(const DeviceRendering&) = delete;
  DeviceRendering& operator=(const DeviceRendering&) = delete;

  QtTextMeasurer& measurer() { return m_measurer; }
  const QtTextMeasurer& measurer() const { return m_measurer; }
  TextLayout& layout() { return m_layout; }
  const TextLayout& layout() const { return m_layout; }
  const TextPainter& painter() const { return m_painter; }

 private:
  QtTextMeasurer m_measurer;
  TextLayout m_layout;
  TextPainter m_painter;
};

}  // namespace velmora::richtext

// TWPRichText: pictures put into the text as objects.
#include <stdexcept>

#include "richtext/widgets/wp_rich_text.h"

namespace velmora::richtext {

void TWPRichText::InsertMetafile(const std::vector<uint8_t>& bytes, int widthTwips, int heightTwips) {
  if (bytes.empty()) throw std::invalid_argument("No object was defined");
  if (m_engine.insertMetafile(bytes, widthTwips, heightTwips)) afterEdit();
}

}  // namespace velmora::richtext

// TWPRichText: pictures put into the text as objects.
#include <stdexcept>

#include "richtext/core/metafile_picture.h"
#include "richtext/widgets/wp_rich_text.h"

namespace velmora::richtext {

void TWPRichText::InsertMetafile(const std::vector<uint8_t>& bytes, int widthTwips, int heightTwips) {
  if (bytes.empty()) throw std::invalid_argument("No object was defined");
  if (!canChange()) return;
  if (!widthTwips || !heightTwips) {
    const TwipSize own = placeableSizeTwips(bytes);
    widthTwips = widthTwips ? widthTwips : own.width;
    heightTwips = heightTwips ? heightTwips : own.height;
  }
  // A metafile without a header of its own is described in hundredths of a
  // millimetre, the unit readers of the saved entry expect.
  insertPictureObject(metafilePicture(bytes, widthTwips * 127 / 72, heightTwips * 127 / 72), widthTwips, heightTwips);
}

void TWPRichText::insertPictureObject(TPicture picture, int widthTwips, int heightTwips) {
  TWPObject& obj = m_doc->addObject(std::move(picture), 0);
  obj.width = widthTwips;
  obj.height = heightTwips;
  TAttr attr = m_doc->inputAttr();
  attr.style |= kStyleObject;
  attr.number = static_cast<uint16_t>(obj.serial);
  if (m_engine.insertWithAttr(TString(1, kObjectBySerial), attr)) afterEdit();
}

}  // namespace velmora::richtext

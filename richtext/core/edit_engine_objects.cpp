// Pictures in the text: each is an object of the document, shown where its
// object character stands.
#include "richtext/core/edit_engine.h"
#include "richtext/core/metafile_picture.h"

namespace velmora::richtext {

bool EditEngine::insertPicture(TPicture picture, int32_t widthTwips, int32_t heightTwips) {
  if (m_readOnly) return false;
  TWPObject& obj = m_doc.addObject(std::move(picture), 0);
  obj.width = widthTwips;
  obj.height = heightTwips;
  TAttr attr = m_doc.inputAttr();
  attr.style |= kStyleObject;
  attr.number = static_cast<uint16_t>(obj.serial);
  return insertWithAttr(TString(1, kObjectBySerial), attr);
}

bool EditEngine::insertMetafile(const std::vector<uint8_t>& bytes, int32_t widthTwips, int32_t heightTwips) {
  if (m_readOnly) return false;
  if (!widthTwips || !heightTwips) {
    const TwipSize own = placeableSizeTwips(bytes);
    widthTwips = widthTwips ? widthTwips : own.width;
    heightTwips = heightTwips ? heightTwips : own.height;
  }
  // A metafile without a header of its own is described in hundredths of a
  // millimetre, the unit readers of the saved entry expect.
  return insertPicture(metafilePicture(bytes, widthTwips * 127 / 72, heightTwips * 127 / 72), widthTwips, heightTwips);
}

const TWPObject* EditEngine::selectedPicture() const {
  const TextPos from = selFrom();
  if (selectionLength() != 1 || charAt(from) != kObjectBySerial) return nullptr;
  const TAttr* a = attrAt({from.par, from.offset + 1});
  const TWPObject* obj = a ? m_doc.objectForCharacter(kObjectBySerial, a->number) : nullptr;
  return obj && obj->picture ? obj : nullptr;
}

}  // namespace velmora::richtext

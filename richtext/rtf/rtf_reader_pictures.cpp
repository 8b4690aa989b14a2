// Pictures in RTF: the hex data of a \pict group becomes a picture object
// (placeable metafile, bitmap file or device bitmap), and a \picfile group
// names an object by file name.
#include <algorithm>
#include <cstring>

#include "richtext/core/metafile_picture.h"
#include "richtext/rtf/rtf_reader.h"

namespace velmora::rtf {

using namespace velmora::richtext;

namespace {

constexpr size_t kInfoHeaderMin = 16;  // up to and including the bit count

void put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  put16(b, at, static_cast<uint16_t>(v));
  put16(b, at + 2, static_cast<uint16_t>(v >> 16));
}

uint32_t get32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// A bitmap file from an info header with its bits; false when the data is too short.
bool buildBitmapFile(std::vector<uint8_t>& data, TPicture& pic) {
  if (data.size() < kInfoHeaderMin) return false;
  const uint32_t infoSize = get32(data, 0);
  pic.width = static_cast<int32_t>(get32(data, 4));
  const int32_t h = static_cast<int32_t>(get32(data, 8));
  pic.height = h == INT32_MIN ? INT32_MAX : (h < 0 ? -h : h);
  pic.bitsPerPixel = data[14] | data[15] << 8;
  pic.planes = 1;
  const uint32_t entries = pic.bitsPerPixel == 1 ? 2 : pic.bitsPerPixel == 4 ? 16 : pic.bitsPerPixel == 8 ? 256 : 0;
  std::vector<uint8_t> file(14, 0);
  file[0] = 'B';
  file[1] = 'M';
  put32(file, 2, static_cast<uint32_t>(14 + data.size()));
  put32(file, 10, static_cast<uint32_t>(14 + std::min<uint64_t>(infoSize, UINT32_MAX - 1100) + entries * 4));
  file.insert(file.end(), data.begin(), data.end());
  pic.bytes = std::move(file);
  return true;
}

int32_t scaled(int32_t goal, int32_t scale) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{goal} * scale / 100, INT32_MIN, INT32_MAX));
}

// PNG and JPEG pictures, and kinds the engine cannot draw, are kept byte for
// byte so that a save writes them back as they came. False for a group
// without data.
bool keepAsData(TWPRtfReader::PictureData& p, TPicture& pic) {
  if (p.bytes.empty()) return false;
  pic.kind = p.kind == kPicPng ? TPictureKind::Png : p.kind == kPicJpeg ? TPictureKind::Jpeg : TPictureKind::Opaque;
  if (p.kind == kPicEmf) pic.format = "emfblip";
  if (p.kind == kPicMacPict) pic.format = "macpict";
  pic.width = p.picw;
  pic.height = p.pich;
  pic.bytes = std::move(p.bytes);
  return true;
}

}  // namespace

void TWPRtfReader::startPicture() {
  m_pic = PictureData{};
  m_dest = Dest::Picture;
}

void TWPRtfReader::finishPicture() {
  PictureData p = std::move(m_pic);
  m_pic = PictureData{};
  if (m_dest != Dest::Text) return;
  TPicture pic;
  if (p.kind == kPicMetafile) {
    if (p.bytes.size() < kPlaceableHeaderSize) return;
    fillPlaceableHeader(p.bytes, p.picw, p.pich);
    pic.kind = TPictureKind::Metafile;
    pic.width = p.picw;
    pic.height = p.pich;
    pic.bytes = std::move(p.bytes);
  } else if (p.kind == kPicDib) {
    pic.kind = TPictureKind::Bitmap;
    if (!buildBitmapFile(p.bytes, pic)) return;
  } else if (p.kind == kPicDeviceBitmap) {
    pic.kind = TPictureKind::DeviceBitmap;
    pic.width = p.picw;
    pic.height = p.pich;
    pic.bitsPerPixel = p.bits;
    pic.planes = p.planes;
    pic.widthBytes = p.widthBytes;
    pic.bytes = std::move(p.bytes);
  } else if (!keepAsData(p, pic)) {
    return;
  }
  TWPObject& obj = m_doc->addObject(std::move(pic), 0);
  obj.width = scaled(p.goalw, p.scalex);
  obj.height = scaled(p.goalh, p.scaley);
  insertObjectChar(kObjectBySerial, obj.serial);
}

void TWPRtfReader::finishPictureFile() {
  PictureData p = std::move(m_pic);
  m_pic = PictureData{};
  if (m_dest != Dest::Text || p.fileName.empty()) return;
  TWPObject* obj = m_doc->findObjectByName(p.fileName);
  if (!obj) {
    obj = &m_doc->addObject(std::nullopt, -1);
    obj->name = p.fileName;
  }
  obj->width = scaled(p.goalw, p.scalex);
  obj->height = scaled(p.goalh, p.scaley);
  // Loading the named file is the owner's job (it has the file system).
  if (!obj->picture && m_doc->onObjectRequest) m_doc->onObjectRequest(*obj);
  insertObjectChar(kObjectByTag, obj->tag);
}

}  // namespace velmora::rtf

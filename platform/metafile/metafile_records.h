#pragma once
// The record interpreter behind playMetafile: one device context, the object
// table, the saved states and the work limits.

#include <cstdint>
#include <span>

#include "platform/base/status.h"
#include "platform/metafile/metafile_canvas.h"
#include "platform/metafile/metafile_format.h"
#include "platform/metafile/metafile_player.h"

namespace velmora::metafile {

// Work one file may ask for; past any of them playing stops with an error.
struct PlayLimits {
  static constexpr uint64_t kRecords = 1'000'000;
  static constexpr uint64_t kDrawings = 100'000;
  static constexpr uint64_t kPoints = 2'000'000;
  static constexpr uint64_t kCharacters = 200'000;
  static constexpr uint64_t kBitmapPixels = 64u << 20;
  static constexpr size_t kObjects = 16384;
  static constexpr size_t kSavedStates = 64;  // deeper saves are ignored
};

bool isDrawingRecord(uint16_t function);

// Plays the records after `header` with `frame` stretched onto `box`.
base::Status playRecords(std::span<const uint8_t> bytes, const MetafileHeader& header, const Frame& frame,
                         Canvas& canvas, const RectF& box);

}  // namespace velmora::metafile

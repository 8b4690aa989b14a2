// Documents written by other word processors survive a write and a second
// read unchanged, and writing is a fixed point from the first write on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "richtext/rtf/rtf_reader.h"
#include "richtext/rtf/rtf_test_support.h"
#include "richtext/rtf/rtf_writer.h"

namespace velmora::rtf {
namespace {

using namespace velmora::richtext;

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using testing::readRtf;
using testing::writeRtf;

// The corpus's RTF files; with `normalised`, also those of its folder of
// documents that a first save changes.
std::vector<std::filesystem::path> corpus(bool normalised) {
  const std::filesystem::path root = std::string(std::getenv("VELMORA_TESTDATA")) + "/corpus";
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    const bool inNormalised = e.path().parent_path().filename() == "normalised";
    if (e.is_regular_file() && e.path().extension() == ".rtf" && (normalised || !inNormalised))
      files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(RtfRoundTripTest, CorpusSurvivesWriteAndRead) {
  const auto files = corpus(false);
  ASSERT_GE(files.size(), 4u);
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    auto first = readRtf(readFile(file));
    auto second = readRtf(writeRtf(*first));
    EXPECT_EQ(second->debugDump(), first->debugDump());
  }
}

// Saving what was just read gives the bytes of the save before: widths do
// not drift and rows do not merge, also for tables that the first save
// has to normalise.
TEST(RtfRoundTripTest, SavingTwiceEqualsSavingOnce) {
  const auto files = corpus(true);
  ASSERT_GE(files.size(), 20u);
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string once = writeRtf(*readRtf(readFile(file)));
    EXPECT_EQ(writeRtf(*readRtf(once)), once);
  }
}

// Damaged data without its closing braces, or without an opening one, saves
// the same the second time, also when it ends in an empty paragraph.
TEST(RtfRoundTripTest, CutOffDataSavesTheSameTwice) {
  for (const char* rtf : {R"({\rtf1{\qc\li1440\tx720\box centred\par)", R"([\rtf1 x\par\intbl a\cell b\cell\r)",
                          R"({\rtf1\trowd\cellx2000\intbl a\cell\row\pard\qr\page\par)"}) {
    SCOPED_TRACE(rtf);
    const std::string once = writeRtf(*readRtf(rtf));
    EXPECT_EQ(writeRtf(*readRtf(once)), once);
  }
}

// Every cell keeps its own tab stops, whichever cell of a row it is and
// whatever the cell before it had.
TEST(RtfRoundTripTest, CellTabStopsSurviveSaving) {
  const char* const kTables[] = {
      R"({\rtf1\trowd\cellx2000\cellx4000\pard\intbl a\cell\pard\intbl\tqr\tx1440 b\tab c\cell\row})",
      R"({\rtf1\trowd\cellx2000\cellx4000\pard\intbl\tx720 a\cell\pard\intbl b\cell\row})",
      R"({\rtf1\trowd\cellx2000\cellx4000\pard\intbl\tx720 a\cell\pard\intbl\tqc\tx1440 b\cell\row)"
      R"(\trowd\cellx2000\cellx4000\pard\intbl c\cell\pard\intbl\tqdec\tx900 d\cell\row\pard e})",
      // A shaded cell's group closes after its \cell; the next cell's tabs replace, not add to, its tabs.
      R"({\rtf1\trowd\clcbpat1\cellx2000\clcbpat2\cellx4000\cellx6000\pard\intbl\tx720 a\cell)"
      R"(\pard\intbl\tqc\tx1440 b\cell\pard\intbl c\cell\row})",
  };
  for (const char* rtf : kTables) {
    SCOPED_TRACE(rtf);
    auto first = readRtf(rtf);
    const std::string written = writeRtf(*first);
    EXPECT_EQ(readRtf(written)->debugDump(), first->debugDump());
  }
}

}  // namespace
}  // namespace velmora::rtf

/*
 * Checks the report layout against a complete expected listing, along with the fallbacks when
 * facts stay at their defaults and the newline joining. It also covers thousands grouping with
 * several separators, the colour wording per screen depth, and the font wording per DPI. The
 * table-driven tests stream each case's input on failure, so the failing row is named.
 */
#include "sysinfo/core/configuration_report.h"

#include <gtest/gtest.h>

namespace velmora::sysinfo {
namespace {

// Every field holds a distinct value, so a misplaced or swapped line shows up in the full
// comparison. Available page file is one below total so the two cannot be confused.
ReportFacts sampleFacts() {
  ReportFacts f;
  f.today = "Saturday, December 12, 2026";
  f.version = "2.9k";
  EnvironmentFacts& e = f.environment;
  e.operatingSystem = "Debian GNU/Linux  (version 12 build:6.1.0-18-amd64 bookworm)";
  e.processor = "Processor:  x86_64 Intel(R) Xeon(R)";
  e.video = "1280 x 1024 x 65,536 colors";
  e.fontSize = "Small Fonts in use";
  // The initializer follows MemoryFigures' field order: the load, then total and available for
  // physical, page file and virtual memory.
  e.memory = MemoryFigures{25, 16000000000, 12000000000, 2000000000, 1999999999, 1073741824, 1000000000};
  e.thousandsSeparator = ",";
  e.language = "User: English (United States);    System: C";
  e.country = "User: USA;    System: ";
  e.shortDateFormat = "M/d/yyyy";
  e.longDateFormat = "dddd, MMMM d, yyyy";
  e.shortTimeFormat = "h:mm AP";
  e.longTimeFormat = "h:mm:ss AP";
  e.path = "/usr/bin:/bin";
  e.printers = {{"Office", "HP LaserJet 4", "socket://10.0.0.5"}, {"PDF", "Generic PDF", "cups-pdf:/"}};
  // The fields are positional: font name, size, bold, italic, underline, colour, icon file and
  // icon showing. Bold and underline are true with italic false, which proves each flag lands in
  // its own slot.
  f.vmIni = {"Times New Roman", 12, true, false, true, 255, "/home/anna/Velmora/icons/misc1.icl", true};
  return f;
}

TEST(ConfigurationReport, LinesInOrderWithTheirLabelsAndTabs) {
  // The memory lines sit between Font and Language, and the printers appear twice, once per
  // section, in input order.
  const std::vector<std::string> expected = {
      "Saturday, December 12, 2026",
      "",
      "[Product]",
      "Program:     \tVelmora!",
      "Version:     \t2.9k",
      "",
      "[Environment]",
      "Windows:     \tDebian GNU/Linux  (version 12 build:6.1.0-18-amd64 bookworm)",
      "CPU:         \tProcessor:  x86_64 Intel(R) Xeon(R)",
      "Video:       \t1280 x 1024 x 65,536 colors",
      "Font:        \tSmall Fonts in use",
      "Memory Load: \t25",
      "Phys Memory: \tTotal: 16,000,000,000;    Available: 12,000,000,000",
      "Page File:   \tTotal: 2,000,000,000;    Available: 1,999,999,999",
      "Virt Memory: \tTotal: 1,073,741,824;    Available: 1,000,000,000",
      "Language:    \tUser: English (United States);    System: C",
      "Country:     \tUser: USA;    System: ",
      "Date Format: \tShort: M/d/yyyy;    Long: dddd, MMMM d, yyyy",
      "Time Format: \tShort: h:mm AP;    Long: h:mm:ss AP",
      "Path:        \t/usr/bin:/bin",
      "",
      "[Devices]",
      "Office=HP LaserJet 4,socket://10.0.0.5",
      "PDF=Generic PDF,cups-pdf:/",
      "",
      "[PrinterPorts]",
      "Office=HP LaserJet 4,socket://10.0.0.5",
      "PDF=Generic PDF,cups-pdf:/",
      "",
      "[VM.INI]",
      "",
      "DeFFont      \tTimes New Roman,12,1,0,1,255",
      "LastIconFile:\t/home/anna/Velmora/icons/misc1.icl",
      "IconShowing :\t1",
  };
  EXPECT_EQ(configurationReportLines(sampleFacts()), expected);
}

TEST(ConfigurationReport, FailedProbesKeepTheirLinesWithEmptyValues) {
  // A default record has no memory figures and no printers, so the empty-value fallbacks are the
  // ones exercised.
  ReportFacts facts;
  facts.version = "2.9k";
  const auto lines = configurationReportLines(facts);
  for (const char* line : {"Windows:     \t", "CPU:         \t", "Video:       \t", "Memory Load: \t",
                           "Phys Memory: \tTotal: ", "Virt Memory: \tTotal: ", "Path:        \t"}) {
    // An exact whole-line match proves the label is kept and nothing follows it.
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
  // No printers: both sections stand, empty.
  const auto devices = std::find(lines.begin(), lines.end(), "[Devices]");
  ASSERT_NE(devices, lines.end());
  // With no printers, [Devices] is followed directly by the empty line that opens [PrinterPorts].
  EXPECT_EQ(*(devices + 1), "");
  EXPECT_EQ(*(devices + 2), "[PrinterPorts]");
  // The last line shows that iconShowing's default of false prints as 0.
  EXPECT_EQ(lines.back(), "IconShowing :\t0");
}

TEST(ConfigurationReport, TextEndsEveryLine) {
  EXPECT_EQ(reportText({"a\tb", "", "c"}), "a\tb\n\nc\n");
  // An empty list gives empty text, not a lone newline.
  EXPECT_EQ(reportText({}), "");
}

TEST(ConfigurationReport, ThousandsSeparators) {
  const struct {
    std::uint64_t value;
    const char* separator;
    const char* text;
  } cases[] = {
      {0, ",", "0"},
      {999, ",", "999"},
      {1000, ",", "1,000"},
      {65536, ",", "65,536"},
      {65536, ".", "65.536"},
      {65536, "", "65536"},
      {16777216, "\u202f", "16\u202f777\u202f216"},
      {18446744073709551615ull, ",", "18,446,744,073,709,551,615"},
  };
  // The cases cover no grouping, the first grouping at 1000, a dot and an empty separator, a
  // multi-byte UTF-8 separator, and the largest 64-bit value.
  for (const auto& c : cases) EXPECT_EQ(formatThousands(c.value, c.separator), c.text) << c.value;
}

TEST(ConfigurationReport, ColoursOfEachScreenDepth) {
  const struct {
    int bits;
    const char* video;
  } cases[] = {
      {1, "640 x 480 x 2 colors"},           {4, "640 x 480 x 16 colors"},      {8, "640 x 480 x 256 colors"},
      {15, "640 x 480 x 32,768 colors"},     {16, "640 x 480 x 65,536 colors"}, {24, "640 x 480 x 16,777,216 colors"},
      {32, "640 x 480 x 16,777,216 colors"}, {30, "640 x 480 x 30 colors"},
  };
  // A depth of 30 is not listed, so it reports its own number; 24 and 32 share the same count.
  for (const auto& c : cases) EXPECT_EQ(videoText(640, 480, c.bits, ","), c.video) << c.bits;
}

TEST(ConfigurationReport, FontSizeWordingByLogicalDpi) {
  // The values 72 and 144 check that resolutions on either side of the named settings fall to the
  // custom wording.
  EXPECT_EQ(fontSizeText(96), "Small Fonts in use");
  EXPECT_EQ(fontSizeText(120), "Large Fonts in use");
  EXPECT_EQ(fontSizeText(144), "Custom font size in use");
  EXPECT_EQ(fontSizeText(72), "Custom font size in use");
}

}  // namespace
}  // namespace velmora::sysinfo

#pragma once
// The configuration report: a plain-text description of the program, the
// machine and the diary's preferences, meant to be pasted into a message to
// technical support. The report is built from a facts record, so the window,
// the command-line tool and the tests share one layout.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora::sysinfo {

// The machine's memory in bytes, as the kernel reports it. The swap space
// stands for the page file; the process's address-space limit for virtual memory.
struct MemoryFigures {
  std::uint64_t loadPercent = 0;
  std::uint64_t totalPhysical = 0, availablePhysical = 0;
  std::uint64_t totalPageFile = 0, availablePageFile = 0;
  std::uint64_t totalVirtual = 0, availableVirtual = 0;
};

// One printer of the printing system: its queue name, its driver (make and
// model) and the device it prints to.
struct PrinterEntry {
  std::string name, driver, port;
};

// The [Environment] section. Every text is UTF-8; a probe that failed leaves
// its text empty, and the report still shows the line.
struct EnvironmentFacts {
  std::string operatingSystem;
  std::string processor;
  std::string video;
  std::string fontSize;
  std::optional<MemoryFigures> memory;  // none: the memory lines have empty values
  std::string thousandsSeparator;       // of the user's locale; may be empty
  std::string language, country;
  std::string shortDateFormat, longDateFormat;
  std::string shortTimeFormat, longTimeFormat;
  std::string path;
  std::vector<PrinterEntry> printers;
};

// The diary's preferences the report quotes (as in VM.INI).
struct VmIniValues {
  std::string defaultFontName = "Arial";
  int defaultFontSize = 10;
  bool defaultFontBold = false, defaultFontItalic = false, defaultFontUnderline = false;
  int defaultFontColor = 0;
  std::string iconFile;
  bool iconShowing = false;
};

struct ReportFacts {
  std::string today;    // today's date in the long date format
  std::string version;  // the program's version text
  EnvironmentFacts environment;
  VmIniValues vmIni;
};

// The report, one line per element, without line ends. Labels end in a tab
// character so a mail program lines the values up.
std::vector<std::string> configurationReportLines(const ReportFacts& facts);

// The lines joined with '\n', each one ended, as the report is saved.
std::string reportText(const std::vector<std::string>& lines);

// A whole number with the separator between groups of three digits: 65536 and
// "," give "65,536".
std::string formatThousands(std::uint64_t value, const std::string& separator);

// The number of colours a screen of that many bits per pixel shows; an
// unusual depth is reported as its own number.
std::uint64_t colourCount(int bitsPerPixel);

// "1280 x 1024 x 16,777,216 colors".
std::string videoText(int width, int height, int bitsPerPixel, const std::string& separator);

// The wording for the screen's logical resolution: 96 and 120 pixels per inch
// are the small and large font settings, anything else is a custom size.
std::string fontSizeText(int logicalDpi);

}  // namespace velmora::sysinfo

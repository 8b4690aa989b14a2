/*
 * Lays out the support report as a list of lines built from a facts record. The list starts with a
 * date line, followed by [Product], [Environment] with its memory and printer parts, and [VM.INI];
 * each section is preceded by an empty line. Stateless helpers format numbers with the locale's
 * thousands separator and turn screen depth and logical DPI into wording.
 */
#include "sysinfo/core/configuration_report.h"

namespace velmora::sysinfo {
namespace {

// Booleans appear in the report as the digits 1 and 0.
std::string flag(bool value) { return value ? "1" : "0"; }

std::string totalAndAvailable(const char* label, std::uint64_t total, std::uint64_t available,
                              const std::string& separator) {
  return std::string(label) + "Total: " + formatThousands(total, separator) +
         ";    Available: " + formatThousands(available, separator);
}

void appendMemory(std::vector<std::string>& lines, const EnvironmentFacts& env) {
  // Without figures, the same four lines are written with their labels only, so the layout matches
  // the measured case.
  if (!env.memory) {
    // The memory could not be read: the labels stay, the values are empty.
    for (const char* label :
         {"Memory Load: \t", "Phys Memory: \tTotal: ", "Page File:   \tTotal: ", "Virt Memory: \tTotal: "}) {
      lines.push_back(label);
    }
    return;
  }
  const MemoryFigures& m = *env.memory;
  const std::string& sep = env.thousandsSeparator;
  lines.push_back("Memory Load: \t" + std::to_string(m.loadPercent));
  lines.push_back(totalAndAvailable("Phys Memory: \t", m.totalPhysical, m.availablePhysical, sep));
  lines.push_back(totalAndAvailable("Page File:   \t", m.totalPageFile, m.availablePageFile, sep));
  lines.push_back(totalAndAvailable("Virt Memory: \t", m.totalVirtual, m.availableVirtual, sep));
}

void appendPrinters(std::vector<std::string>& lines, const std::vector<PrinterEntry>& printers) {
  // Both sections list the same printers. With none, each heading is still written, preceded by
  // its empty line.
  for (const char* section : {"[Devices]", "[PrinterPorts]"}) {
    lines.emplace_back();
    lines.emplace_back(section);
    // Each printer becomes name=driver,port, for example "PDF=Generic PDF,cups-pdf:/"; empty
    // fields leave their separators in place.
    for (const PrinterEntry& p : printers) lines.push_back(p.name + "=" + p.driver + "," + p.port);
  }
}

void appendEnvironment(std::vector<std::string>& lines, const EnvironmentFacts& env) {
  lines.push_back("Windows:     \t" + env.operatingSystem);
  lines.push_back("CPU:         \t" + env.processor);
  lines.push_back("Video:       \t" + env.video);
  lines.push_back("Font:        \t" + env.fontSize);
  appendMemory(lines, env);
  lines.push_back("Language:    \t" + env.language);
  lines.push_back("Country:     \t" + env.country);
  lines.push_back("Date Format: \tShort: " + env.shortDateFormat + ";    Long: " + env.longDateFormat);
  lines.push_back("Time Format: \tShort: " + env.shortTimeFormat + ";    Long: " + env.longTimeFormat);
  lines.push_back("Path:        \t" + env.path);
  appendPrinters(lines, env.printers);
}

}  // namespace

std::vector<std::string> configurationReportLines(const ReportFacts& facts) {
  std::vector<std::string> lines;
  lines.push_back(facts.today);
  // The program name is fixed text; only the version comes from the facts.
  lines.insert(lines.end(), {"", "[Product]", "Program:     \tVelmora!", "Version:     \t" + facts.version});
  lines.insert(lines.end(), {"", "[Environment]"});
  appendEnvironment(lines, facts.environment);
  lines.insert(lines.end(), {"", "[VM.INI]", ""});
  const VmIniValues& v = facts.vmIni;
  // Six comma-joined fields: name, size, the bold, italic and underline flags, and colour. For
  // example, Times New Roman at 12 points, bold and underlined, in colour 255 gives "Times New
  // Roman,12,1,0,1,255".
  lines.push_back("DeFFont      \t" + v.defaultFontName + "," + std::to_string(v.defaultFontSize) + "," +
                  flag(v.defaultFontBold) + "," + flag(v.defaultFontItalic) + "," + flag(v.defaultFontUnderline) + "," +
                  std::to_string(v.defaultFontColor));
  lines.push_back("LastIconFile:\t" + v.iconFile);
  lines.push_back("IconShowing :\t" + flag(v.iconShowing));
  return lines;
}

std::string reportText(const std::vector<std::string>& lines) {
  std::string text;
  // Every line, the last included, gets its own newline; an empty list gives an empty string.
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::string formatThousands(std::uint64_t value, const std::string& separator) {
  const std::string digits = std::to_string(value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes before digit i when the digits from i to the end form whole groups of
    // three. For 65536 (five digits), i=2 leaves three, giving "65,536". The i>0 test keeps a
    // separator from leading numbers like 999.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

std::uint64_t colourCount(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    case 15: return 32768;
    case 16: return 65536;
    case 24:
    case 32: return 16777216;
    // Depths not listed return their own value, for example 30 gives 30. Negative depths give 0
    // rather than wrapping to a huge unsigned count.
    default: return bitsPerPixel < 0 ? 0 : static_cast<std::uint64_t>(bitsPerPixel);
  }
}

std::string videoText(int width, int height, int bitsPerPixel, const std::string& separator) {
  return std::to_string(width) + " x " + std::to_string(height) + " x " +
         formatThousands(colourCount(bitsPerPixel), separator) + " colors";
}

std::string fontSizeText(int logicalDpi) {
  if (logicalDpi == 96) return "Small Fonts in use";
  if (logicalDpi == 120) return "Large Fonts in use";
  return "Custom font size in use";
}

}  // namespace velmora::sysinfo

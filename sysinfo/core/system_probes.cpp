/*
 * Gathers the machine facts of the configuration report from text files read through the given
 * FileSystem, from the C library (uname, getrlimit, the locale database) and from an environment
 * lookup. Two small parsers turn file text into maps: assignments reads shell-style KEY=value
 * files, where a later key replaces an earlier one, and colonFields reads kernel "key: value"
 * files, where the first key is kept. Each probe stands alone and gives an empty text or nullopt
 * when its source is missing. collectEnvironment runs them all once and fills one
 * EnvironmentFacts.
 */
#include "sysinfo/core/system_probes.h"

#include <langinfo.h>
#include <locale.h>
#include <sys/resource.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

#include "platform/base/cp1252.h"
#include "platform/ini/profile_file.h"
#include "sysinfo/core/printer_probe.h"

namespace velmora::sysinfo {
namespace {

// Strips spaces, tabs, carriage returns and newlines from both ends, so "  de_DE \r" gives
// "de_DE"; a text made only of those characters gives an empty string.
std::string trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// Drops one pair of matching quotes around the whole value, so "\"Debian\"" and "'12'" lose them;
// "\"12'" or a lone quote character stay as they are, and inner quotes and escapes are left alone.
std::string unquote(std::string value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

// KEY=value lines of a shell-style file (os-release, default/locale).
std::map<std::string, std::string> assignments(const std::string& text) {
  std::map<std::string, std::string> values;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    line = trim(line);
    if (line.empty() || line.front() == '#') continue;
    // An "export KEY=value" line counts as "KEY=value"; the seven characters removed are "export"
    // with its space.
    if (line.starts_with("export ")) line = trim(line.substr(7));
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    // Assignment rather than emplace, so when a key is set twice the last line wins; a line with
    // no '=' sets nothing, and "KEY=" sets an empty value.
    values[trim(line.substr(0, eq))] = unquote(trim(line.substr(eq + 1)));
  }
  return values;
}

// "key : value" lines (cpuinfo, meminfo, status); the first of each key counts.
std::map<std::string, std::string> colonFields(const std::string& text) {
  std::map<std::string, std::string> values;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    // emplace leaves an existing key alone, so in cpuinfo, which repeats its fields once per
    // processor, the values are those of the first processor listed.
    values.emplace(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
  }
  return values;
}

// Tries the paths in the order given and returns the text of the first one that can be read;
// nullopt when none can.
std::optional<std::string> readFirst(fs::FileSystem& fs, std::initializer_list<const char*> paths) {
  for (const char* path : paths) {
    if (auto text = fs.readFile(path)) return *text;
  }
  return std::nullopt;
}

// A "1234 kB" figure in bytes.
std::optional<std::uint64_t> kilobytes(const std::map<std::string, std::string>& fields, const char* key) {
  const auto it = fields.find(key);
  if (it == fields.end()) return std::nullopt;
  char* end = nullptr;
  // strtoull stops at the first non-digit, so "16318480 kB" yields 16318480, and 16318480 * 1024 =
  // 16710123520 bytes.
  const unsigned long long value = std::strtoull(it->second.c_str(), &end, 10);
  // With no digit at all, end stays at the start, which counts as a missing figure rather than as
  // zero.
  if (end == it->second.c_str()) return std::nullopt;
  return static_cast<std::uint64_t>(value) * 1024;
}

// The user part of the address space when no limit is set: 128 TiB on 64-bit
// Linux, 3 GiB on 32-bit.
constexpr std::uint64_t kUserAddressSpace = sizeof(void*) == 8 ? (std::uint64_t{1} << 47) : (std::uint64_t{3} << 30);

}  // namespace

std::optional<std::string> processEnvironment(const char* name) {
  // getenv's pointer is copied into a string at once; an unset variable gives nullopt, while one
  // set to an empty value gives an empty string.
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

std::string operatingSystemText(fs::FileSystem& fs) {
  const auto release = readFirst(fs, {"/etc/os-release", "/usr/lib/os-release"});
  if (!release) return {};
  auto values = assignments(*release);
  // A missing NAME falls back to "Linux"; a missing VERSION_ID falls back to VERSION, and
  // operator[] gives an empty string when both are absent.
  const std::string name = values.count("NAME") ? values["NAME"] : "Linux";
  const std::string version = values.count("VERSION_ID") ? values["VERSION_ID"] : values["VERSION"];
  const auto kernel = fs.readFile("/proc/sys/kernel/osrelease");
  // The kernel file ends in a newline, which trim removes; if the file cannot be read, the build
  // stays empty.
  const std::string build = kernel ? trim(*kernel) : std::string();
  // A missing VERSION_CODENAME leaves the text ending in " )", as in "Linux  (version 1
  // build:6.5.6 )".
  return name + "  (version " + version + " build:" + build + " " + values["VERSION_CODENAME"] + ")";
}

std::string processorText(fs::FileSystem& fs, const std::string& machine) {
  std::string model;
  if (auto cpuinfo = fs.readFile("/proc/cpuinfo")) {
    const auto fields = colonFields(*cpuinfo);
    // x86 names the model "model name"; ARM and others use one of the rest.
    for (const char* key : {"model name", "Model", "cpu model", "Processor", "cpu"}) {
      if (auto it = fields.find(key); it != fields.end() && !it->second.empty()) {
        model = it->second;
        break;
      }
    }
  }
  // With no model, the text still ends in the space after the architecture.
  return "Processor:  " + machine + " " + model;
}

std::string machineArchitecture() {
  struct utsname names {};
  // uname fills names only on success; otherwise the zero-initialised struct is not read.
  return ::uname(&names) == 0 ? std::string(names.machine) : std::string();
}

std::optional<MemoryFigures> readMemoryFigures(fs::FileSystem& fs, std::optional<std::uint64_t> addressSpaceLimit) {
  const auto meminfo = fs.readFile("/proc/meminfo");
  if (!meminfo) return std::nullopt;
  const auto fields = colonFields(*meminfo);
  const auto total = kilobytes(fields, "MemTotal");
  // A total of zero is refused as well, since loadPercent divides by it.
  if (!total || *total == 0) return std::nullopt;
  MemoryFigures m;
  m.totalPhysical = *total;
  // Kernels before 3.14 have no MemAvailable: free memory plus the caches.
  const auto available = kilobytes(fields, "MemAvailable");
  m.availablePhysical = available
                            ? *available
                            : kilobytes(fields, "MemFree").value_or(0) + kilobytes(fields, "Buffers").value_or(0) +
                                  kilobytes(fields, "Cached").value_or(0);
  // Capping available at total keeps the subtraction below from wrapping around; with 8 GiB total
  // and 2 GiB available, loadPercent is 6 * 100 / 8 = 75.
  m.availablePhysical = std::min(m.availablePhysical, m.totalPhysical);
  m.loadPercent = (m.totalPhysical - m.availablePhysical) * 100 / m.totalPhysical;
  m.totalPageFile = kilobytes(fields, "SwapTotal").value_or(0);
  m.availablePageFile = kilobytes(fields, "SwapFree").value_or(0);
  // The virtual figures do not come from meminfo: they are the limit, or else the built-in
  // address-space size, less the VmSize of this process.
  m.totalVirtual = addressSpaceLimit.value_or(kUserAddressSpace);
  m.availableVirtual = m.totalVirtual;
  if (auto status = fs.readFile("/proc/self/status")) {
    const std::uint64_t mapped = kilobytes(colonFields(*status), "VmSize").value_or(0);
    // A VmSize larger than the total gives zero rather than a wrapped value; an unreadable status
    // file leaves the whole total available.
    m.availableVirtual = mapped < m.totalVirtual ? m.totalVirtual - mapped : 0;
  }
  return m;
}

std::optional<std::uint64_t> readAddressSpaceLimit() {
  struct rlimit limit {};
  // A failed call and an unlimited limit both mean no limit; only the soft limit rlim_cur is used.
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  return static_cast<std::uint64_t>(limit.rlim_cur);
}

std::string userLocaleName(const EnvironmentLookup& env) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // An empty variable counts as unset, so "LANG=" in the environment moves on to the next name
    // and finally to "C".
    if (auto value = env(name); value && !value->empty()) return *value;
  }
  return "C";
}

std::string systemLocaleName(fs::FileSystem& fs) {
  const auto text = readFirst(fs, {"/etc/default/locale", "/etc/locale.conf"});
  if (!text) return {};
  auto values = assignments(*text);
  // operator[] gives an empty LANG when the file has none, so a file without LANG yields "C".
  return values["LANG"].empty() ? "C" : values["LANG"];
}

std::string thousandsSeparatorOf(const std::string& localeName) {
  // Builds a separate locale for LC_NUMERIC only and leaves the process's own locale untouched; a
  // name the system has not installed gives null.
  const locale_t locale = ::newlocale(LC_NUMERIC_MASK, localeName.c_str(), static_cast<locale_t>(0));
  if (!locale) return {};
  // The string that nl_langinfo_l returns belongs to the locale, so it is copied before freelocale
  // runs.
  std::string separator = ::nl_langinfo_l(THOUSEP, locale);
  ::freelocale(locale);
  return separator;
}

LocaleDescription describeLocale(const std::string& localeName) {
  // "ll_CC.codeset@modifier": the language and the territory of the name.
  const size_t end = localeName.find_first_of(".@");
  const std::string base = localeName.substr(0, end);
  const size_t underscore = base.find('_');
  LocaleDescription d{base.substr(0, underscore), underscore == std::string::npos ? "" : base.substr(underscore + 1)};
  // Only the identification and address categories are loaded, because those are the ones the
  // three lookups below read.
  const locale_t locale =
      ::newlocale(LC_IDENTIFICATION_MASK | LC_ADDRESS_MASK, localeName.c_str(), static_cast<locale_t>(0));
  if (!locale) return d;
  const std::string language = ::nl_langinfo_l(_NL_IDENTIFICATION_LANGUAGE, locale);
  const std::string territory = ::nl_langinfo_l(_NL_IDENTIFICATION_TERRITORY, locale);
  // All three texts are copied into strings before the locale that owns them is freed.
  const std::string abbreviation = ::nl_langinfo_l(_NL_ADDRESS_COUNTRY_AB3, locale);
  ::freelocale(locale);
  // The C locales name no language; they keep the description of their name.
  if (!language.empty() && !d.country.empty()) {
    // Only names with a territory part take the library's words; the language becomes, for
    // example, "German (Austria)", or just the language when the library names no territory.
    d.language = territory.empty() ? language : language + " (" + territory + ")";
  }
  // The library's three-letter code, such as "AUT", replaces the two letters taken from the name.
  if (!abbreviation.empty() && !d.country.empty()) d.country = abbreviation;
  return d;
}

EnvironmentFacts collectEnvironment(fs::FileSystem& fs, const EnvironmentLookup& env) {
  EnvironmentFacts facts;
  facts.operatingSystem = operatingSystemText(fs);
  // The architecture is read first and handed in, so processorText itself reads only through the
  // FileSystem.
  facts.processor = processorText(fs, machineArchitecture());
  facts.memory = readMemoryFigures(fs, readAddressSpaceLimit());
  const std::string user = userLocaleName(env);
  const std::string system = systemLocaleName(fs);
  // The separator follows the user's locale, not the system's.
  facts.thousandsSeparator = thousandsSeparatorOf(user);
  const LocaleDescription userLocale = describeLocale(user);
  // Without a system locale file, both system parts stay empty, so the texts end in "System: ".
  const LocaleDescription systemLocale = system.empty() ? LocaleDescription{} : describeLocale(system);
  facts.language = "User: " + userLocale.language + ";    System: " + systemLocale.language;
  facts.country = "User: " + userLocale.country + ";    System: " + systemLocale.country;
  // An unset PATH is reported as empty.
  facts.path = env("PATH").value_or("");
  // The printers come from the print server, not through fs.
  facts.printers = installedPrinters();
  return facts;
}

VmIniValues readVmIniValues(fs::FileSystem& fs, const std::string& programDir) {
  // programDir is joined without a separator, so it must end in '/'.
  const ini::ProfileFile file(fs, programDir + "VM.INI");
  VmIniValues v;
  // Texts of VM.INI are cp1252; the icon file is a file name, the file system's own bytes.
  v.defaultFontName = base::cp1252ToUtf8(file.readString("Default Font", "Name", "Arial"));
  v.defaultFontSize = file.readInteger("Default Font", "Size", 10);
  v.defaultFontBold = file.readFlag("Default Font", "Bold", false);
  v.defaultFontItalic = file.readFlag("Default Font", "Italic", false);
  v.defaultFontUnderline = file.readFlag("Default Font", "Underline", false);
  v.defaultFontColor = file.readInteger("Default Font", "Color", 0);
  // The default path is built from programDir and, like a value read from the file, is not
  // converted from cp1252.
  v.iconFile = file.readString("Icons", "File", programDir + "icons/misc1.icl");
  v.iconShowing = file.readFlag("Icons", "Visible", false);
  return v;
}

}  // namespace velmora::sysinfo

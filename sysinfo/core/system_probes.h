#pragma once
// Probes of the machine for the configuration report. Each reads the kernel's
// and the distribution's files through a FileSystem, so tests hand in fixture
// files; a probe that cannot find its facts gives an empty text (or none).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/fs/file_system.h"
#include "sysinfo/core/configuration_report.h"

namespace velmora::sysinfo {

// Looks up an environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
// The process's own environment.
std::optional<std::string> processEnvironment(const char* name);

// The distribution's name and version (os-release) with the kernel release:
// "Debian GNU/Linux  (version 12 build:6.1.0-18-amd64 bookworm)". Empty when
// no os-release file can be read.
std::string operatingSystemText(fs::FileSystem& fs);

// "Processor:  " + the machine's architecture + " " + the processor's model
// name from cpuinfo; the model is empty when cpuinfo cannot be read.
std::string processorText(fs::FileSystem& fs, const std::string& machine);
// The kernel's name for the machine's architecture ("x86_64"); empty on failure.
std::string machineArchitecture();

// Physical memory and swap from meminfo, virtual memory from the address-space
// limit (the whole user address space when there is none) less what the
// process has mapped. Nullopt when meminfo cannot be read.
std::optional<MemoryFigures> readMemoryFigures(fs::FileSystem& fs, std::optional<std::uint64_t> addressSpaceLimit);
// The process's address-space limit in bytes; nullopt when it is unlimited.
std::optional<std::uint64_t> readAddressSpaceLimit();

// The locale the user's programs run in: LC_ALL, else LC_MESSAGES, else LANG.
std::string userLocaleName(const EnvironmentLookup& env);
// The system's default locale: LANG of /etc/default/locale (or of
// /etc/locale.conf); "C" when that file sets none; empty when neither exists.
std::string systemLocaleName(fs::FileSystem& fs);

// How the report names a locale: its language ("English (United States)") and
// its country's abbreviation ("USA") as the C library knows them; a locale the
// library does not have is described by the parts of its name ("en", "US").
struct LocaleDescription {
  std::string language, country;
};
LocaleDescription describeLocale(const std::string& localeName);

// The separator between groups of digits in a locale's numbers; empty when it
// uses none or is not installed.
std::string thousandsSeparatorOf(const std::string& localeName);

// Every fact that does not need the screen: the operating system, processor,
// memory, languages and countries, the search path and the printers. The
// video, font, date and time texts are the caller's (they come from the
// windowing system or the locale the program formats with).
EnvironmentFacts collectEnvironment(fs::FileSystem& fs, const EnvironmentLookup& env);

// The diary's preferences the report quotes, read from VM.INI in programDir,
// with the defaults the program starts with.
VmIniValues readVmIniValues(fs::FileSystem& fs, const std::string& programDir);

}  // namespace velmora::sysinfo

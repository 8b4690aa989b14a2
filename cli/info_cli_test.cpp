// velmora-cli info end to end: the built program run on a temporary program folder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/base/command_output_testing.h"
#include "platform/base/status_testing.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/real_file_system.h"
#include "platform/fs/test_folder.h"

namespace velmora::cli {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The single quotes keep a folder path with spaces as one shell word; the exit code comes back
// through exitCode and standard output is returned.
std::string runInfo(const std::string& folder, int& exitCode) {
  const std::string command = std::string(VELMORA_CLI_PATH) + " --dir '" + folder + "' info";
  base::testing::CommandOutput result = base::testing::runCommand(command);
  exitCode = result.exitCode;
  return result.out;
}

// The VM.INI uses CRLF line ends; the report must show the product, environment and devices
// sections and fold the font keys into one DeFFont line.
TEST(InfoCommand, PrintsTheReportWithTheDiarysPreferences) {
  fs::TestFolder folder;
  fs::RealFileSystem disk;
  ASSERT_OK(fs::replaceFile(disk, folder.file("VM.INI"),
                            "[Default Font]\r\nName=Courier New\r\nSize=9\r\nBold=1\r\n[Icons]\r\nVisible=1\r\n"));
  // -1 shows the code was never set, so a failed run cannot pass for exit 0.
  int exitCode = -1;
  const std::string report = runInfo(folder.path(), exitCode);
  EXPECT_EQ(exitCode, 0);
  EXPECT_THAT(report, HasSubstr("\n[Product]\nProgram:     \tVelmora!\nVersion:     \t2.9k\n\n[Environment]\n"));
  // This machine answers these probes: the values are filled.
  EXPECT_THAT(report, HasSubstr("\nCPU:         \tProcessor:  "));
  EXPECT_THAT(report, HasSubstr("\nMemory Load: \t"));
  // Only the first digit of the total is matched, as the amount differs from machine to machine.
  EXPECT_THAT(report, ::testing::ContainsRegex("\nPhys Memory: \tTotal: [0-9]"));
  EXPECT_THAT(report, HasSubstr("\n[Devices]\n"));
  // The icon file is expected under the folder passed with --dir, so the report follows that
  // option.
  EXPECT_THAT(report, HasSubstr("\n[VM.INI]\n\nDeFFont      \tCourier New,9,1,0,0,0\nLastIconFile:\t" + folder.path() +
                                "/icons/misc1.icl\nIconShowing :\t1\n"));
}

}  // namespace
}  // namespace velmora::cli

#include "platform/fs/single_instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace velmora::fs {
namespace {

std::string freshFolder() {
  auto dir = std::filesystem::temp_directory_path() / ("velmora-lock-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string() + "/";
}

// A child process that takes the lock and then waits to be killed.
pid_t startHolder(const std::string& dir) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    const char held = AlreadyRunning(dir) ? 'n' : 'y';
    (void)!::write(ready[1], &held, 1);
    for (;;) ::pause();
  }
  char held = 0;
  (void)!::read(ready[0], &held, 1);
  ::close(ready[0]);
  ::close(ready[1]);
  return held == 'y' ? pid : -1;
}

TEST(SingleInstance, SecondStartIsRefusedUntilTheFirstDies) {
  const auto dir = freshFolder();
  const pid_t first = startHolder(dir);
  ASSERT_GT(first, 0);

  // A second process (we are one) is refused while the first runs ...
  EXPECT_TRUE(AlreadyRunning(dir));

  // ... and allowed once the first was killed without any chance to clean up.
  ::kill(first, SIGKILL);
  ::waitpid(first, nullptr, 0);
  EXPECT_FALSE(AlreadyRunning(dir));
  // The instance that holds the lock never refuses itself.
  EXPECT_FALSE(AlreadyRunning(dir));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velmora::fs

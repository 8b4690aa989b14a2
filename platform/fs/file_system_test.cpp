// The same contract checked on the real disk and in memory, so tests that use
// the memory file system prove something about the real one.

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/base/status_testing.h"
#include "platform/fs/failing_file_system.h"
#include "platform/fs/memory_file_system.h"
#include "platform/fs/real_file_system.h"
#include "platform/fs/test_folder.h"

namespace velmora::fs {
namespace {

// Returns the first failure. When append fails, close is skipped and the file is closed by its
// destructor, so only the append error is seen.
Status write(FileSystem& fs, const std::string& file, std::string_view bytes) {
  auto out = fs.createFile(file, kPrivateFilePermissions);
  if (!out) return out.status();
  Status s = (*out)->append(bytes);
  return s.isOk() ? (*out)->close() : s;
}

using ::testing::UnorderedElementsAre;

// name becomes the suffix of each test's name; make builds a fresh file system for every test.
struct Backend {
  std::string name;
  std::function<std::unique_ptr<FileSystem>()> make;
};

class FileSystemContract : public ::testing::TestWithParam<Backend> {
 protected:
  // createFolders is Ok for a folder that already exists, so the same call works for the real disk
  // and for an empty memory file system.
  void SetUp() override {
    m_fs = GetParam().make();
    m_root = m_folder.path();
    ASSERT_OK(m_fs->createFolders(m_root));
  }
  std::string path(const std::string& name) const { return m_root + "/" + name; }
  Status write(const std::string& file, std::string_view bytes) { return fs::write(*m_fs, file, bytes); }

  TestFolder m_folder;
  std::string m_root;
  std::unique_ptr<FileSystem> m_fs;
};

TEST_P(FileSystemContract, WrittenBytesReadBackExactlyAndCreateNeverTruncates) {
  // The length is given because the literal begins with a NUL byte, which the plain char*
  // constructor would stop at; the 10 bytes also cover 0xff and CR LF.
  const std::string bytes("\0\x01\xff\xe9 line\r\n", 10);
  ASSERT_OK(write(path("a.bin"), bytes));
  // createFile refuses an existing name, so this fails and the read below still sees the first
  // bytes.
  EXPECT_FALSE(write(path("a.bin"), "another content").isOk());
  auto read = m_fs->readFile(path("a.bin"));
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, bytes);
  EXPECT_EQ(*m_fs->fileSize(path("a.bin")), bytes.size());
  EXPECT_TRUE(m_fs->exists(path("a.bin")));
}

TEST_P(FileSystemContract, ReadsStopAtTheLimitBeforeReading) {
  ASSERT_OK(write(path("ten"), "0123456789"));
  EXPECT_EQ(*m_fs->readFile(path("ten"), 10), "0123456789");
  // The file has 10 bytes, one more than the limit of 9, so it is refused with InvalidInput
  // without being read.
  const auto refused = m_fs->readFile(path("ten"), 9);
  EXPECT_EQ(refused.status().code(), ErrorCode::InvalidInput);
  EXPECT_EQ(refused.status().message(), path("ten") + ": larger than 9 bytes, too large to read");
  // 64 << 20 is 67108864 bytes, which the message shows as 64 MB.
  EXPECT_EQ(fileTooLarge("x", kDefaultReadLimit).message(), "x: larger than 64 MB, too large to read");
  EXPECT_FALSE(m_fs->readFile(m_root));  // a folder
}

TEST_P(FileSystemContract, NewFilesGetExactlyThePermissionsAsked) {
  // A umask of 077 would clear every group and other bit, so 0640 and 0444 survive only if
  // createFile sets the bits exactly.
  const mode_t saved = ::umask(077);  // the umask must not narrow them
  for (std::uint32_t bits : {0600u, 0640u, 0444u}) {
    const std::string file = path("mode" + std::to_string(bits));
    auto out = m_fs->createFile(file, bits);
    ASSERT_TRUE(out);
    EXPECT_OK((*out)->close());
    EXPECT_EQ(*m_fs->permissions(file), bits);
  }
  ::umask(saved);
}

TEST_P(FileSystemContract, MissingFilesReportNotFound) {
  EXPECT_EQ(m_fs->readFile(path("none")).status().code(), ErrorCode::NotFound);
  EXPECT_EQ(m_fs->fileSize(path("none")).status().code(), ErrorCode::NotFound);
  EXPECT_EQ(m_fs->removeFile(path("none")).code(), ErrorCode::NotFound);
  EXPECT_EQ(m_fs->permissions(path("none")).status().code(), ErrorCode::NotFound);
  // Renaming a missing source reports NotFound as well, not a failure of some other kind.
  EXPECT_EQ(m_fs->rename(path("none"), path("other")).code(), ErrorCode::NotFound);
  EXPECT_FALSE(m_fs->exists(path("none")));
  EXPECT_FALSE(m_fs->createFile(path("no-folder/file"), kPrivateFilePermissions));
  EXPECT_FALSE(m_fs->listFolder(path("no-folder")));
}

TEST_P(FileSystemContract, FoldersNestListAndCreateTwice) {
  ASSERT_OK(m_fs->createFolders(path("x/y/z")));
  // The same folder again, with a trailing '/', is still Ok because it exists.
  ASSERT_OK(m_fs->createFolders(path("x/y/z/")));
  ASSERT_OK(write(path("x/file"), "1"));
  auto entries = m_fs->listFolder(path("x"));
  ASSERT_TRUE(entries);
  std::vector<std::string> names;
  // A folder gets "/" and anything not a regular file gets "?", so "y/?" is a folder that is not a
  // file.
  for (const auto& e : *entries) names.push_back(e.name + (e.isFolder ? "/" : "") + (e.isFile ? "" : "?"));
  EXPECT_THAT(names, UnorderedElementsAre("y/?", "file"));
  EXPECT_OK(m_fs->syncFolder(path("x/y/z")));
}

TEST_P(FileSystemContract, RenameReplacesTheTargetAndRemoveDeletes) {
  ASSERT_OK(write(path("new"), "new"));
  ASSERT_OK(write(path("old"), "old"));
  ASSERT_OK(m_fs->rename(path("new"), path("old")));
  EXPECT_FALSE(m_fs->exists(path("new")));
  EXPECT_EQ(*m_fs->readFile(path("old")), "new");
  ASSERT_OK(m_fs->removeFile(path("old")));
  EXPECT_FALSE(m_fs->exists(path("old")));
}

// The buffer is cut to the count read, so '?' bytes never filled are not compared; an error
// becomes text so the comparison shows it.
std::string readAt(RandomAccessFile& file, std::uint64_t offset, std::size_t size) {
  std::string buffer(size, '?');
  auto got = file.readAt(offset, buffer.data(), size);
  if (!got) return "error: " + got.status().message();
  buffer.resize(*got);
  return buffer;
}

TEST_P(FileSystemContract, RandomAccessReadsAndWritesInPlace) {
  ASSERT_OK(write(path("f"), "0123456789"));
  auto file = m_fs->openFile(path("f"), Access::ReadWrite);
  ASSERT_TRUE(file) << file.status().message();
  RandomAccessFile& f = **file;
  EXPECT_EQ(readAt(f, 3, 4), "3456");
  // Asking for 5 bytes at offset 8 of a 10-byte file returns only bytes 8 and 9.
  EXPECT_EQ(readAt(f, 8, 5), "89") << "fewer bytes only at the end";
  // An offset past the end reads zero bytes rather than failing.
  EXPECT_EQ(readAt(f, 20, 5), "");
  ASSERT_OK(f.writeAt(2, "ab"));
  // The file is still 10 bytes, so writing at 12 makes it 13, with bytes 10 and 11 reading as
  // zeros.
  ASSERT_OK(f.writeAt(12, "Z")) << "past the end, leaving a gap";
  ASSERT_OK(f.sync());
  EXPECT_EQ(*f.size(), 13u);
  // Built with an explicit length because of the two embedded NUL bytes.
  EXPECT_EQ(*m_fs->readFile(path("f")), std::string("01ab456789\0\0Z", 13));

  // A second handle, opened while the first is still open, sees the bytes the first one wrote.
  auto readOnly = m_fs->openFile(path("f"), Access::Read);
  ASSERT_TRUE(readOnly);
  EXPECT_FALSE((*readOnly)->writeAt(0, "x").isOk());
  EXPECT_EQ(readAt(**readOnly, 0, 4), "01ab");
  EXPECT_EQ(m_fs->openFile(path("none"), Access::Read).status().code(), ErrorCode::NotFound);
  EXPECT_FALSE(m_fs->openFile(m_root, Access::Read)) << "a folder";
}

// Each contract test runs once per backend, named "Real" or "Memory".
INSTANTIATE_TEST_SUITE_P(
    Backends, FileSystemContract,
    ::testing::Values(Backend{"Real", [] { return std::unique_ptr<FileSystem>(new RealFileSystem); }},
                      Backend{"Memory", [] { return std::unique_ptr<FileSystem>(new MemoryFileSystem); }}),
    [](const auto& info) { return info.param.name; });

TEST(RealFileSystem, ReportsTheSystemErrorWithThePath) {
  RealFileSystem fs;
  auto read = fs.readFile("/nonexistent-folder/x");
  // The message is the path, a colon and the system's text for the error.
  EXPECT_EQ(read.status().message(), "/nonexistent-folder/x: No such file or directory");
}

// Only a regular file is read: a pipe would block the caller for ever and a
// device like /dev/zero never ends; each is refused at once with a clear text.
TEST(RealFileSystem, ReadsOnlyRegularFiles) {
  TestFolder folder;
  RealFileSystem fs;
  ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0600), 0);
  // The link is followed to a device, which is then refused just as /dev/zero is.
  ASSERT_EQ(::symlink("/dev/zero", folder.file("zero-link").c_str()), 0);
  ::alarm(20);  // a read that blocks ends the test run instead of hanging it
  for (const std::string& path : {folder.file("pipe"), std::string("/dev/zero"), folder.file("zero-link")}) {
    const auto read = fs.readFile(path);
    EXPECT_EQ(read.status().code(), ErrorCode::InvalidInput) << path;
    EXPECT_EQ(read.status().message(), path + ": not a regular file (a device, a pipe or a socket)");
  }
  // A folder is refused with the system's own error text, not the message used for devices and
  // pipes.
  EXPECT_EQ(fs.readFile(folder.path()).status().message(), folder.path() + ": Is a directory");
  ::alarm(0);
}

// The listing tells a regular file (also through a link) from a dangling link,
// a pipe or a folder, which no reader can use.
TEST(RealFileSystem, OpensOnlyRegularFilesAtAnyPosition) {
  TestFolder folder;
  RealFileSystem fs;
  ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0600), 0);
  ::alarm(20);  // an open that waits for a writer ends the test run instead of hanging it
  for (const std::string& path : {folder.file("pipe"), std::string("/dev/zero")}) {
    EXPECT_EQ(fs.openFile(path, Access::Read).status().code(), ErrorCode::InvalidInput) << path;
  }
  ::alarm(0);
}

TEST(RealFileSystem, ListingMarksRegularFiles) {
  TestFolder folder;
  RealFileSystem fs;
  ASSERT_OK(write(fs, folder.file("real"), "x"));
  // The link to a regular file counts as a file; the dangling link and the pipe below do not.
  ASSERT_EQ(::symlink(folder.file("real").c_str(), folder.file("link").c_str()), 0);
  ASSERT_EQ(::symlink(folder.file("gone").c_str(), folder.file("dangling").c_str()), 0);
  ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0600), 0);
  std::vector<std::string> files;
  for (const auto& e : *fs.listFolder(folder.path())) {
    if (e.isFile) files.push_back(e.name);
  }
  EXPECT_THAT(files, UnorderedElementsAre("real", "link"));
}

// A new file is made only where nothing, not even a dangling link, has its
// name: a link planted there is never written through.
TEST(RealFileSystem, CreateFileNeverFollowsALink) {
  TestFolder folder;
  RealFileSystem fs;
  ASSERT_OK(write(fs, folder.file("outside"), "keep me"));
  ASSERT_EQ(::symlink(folder.file("outside").c_str(), folder.file("link").c_str()), 0);
  ASSERT_EQ(::symlink(folder.file("nowhere").c_str(), folder.file("dangling").c_str()), 0);
  EXPECT_FALSE(fs.createFile(folder.file("link"), kPrivateFilePermissions));
  EXPECT_FALSE(fs.createFile(folder.file("dangling"), kPrivateFilePermissions));
  EXPECT_EQ(*fs.readFile(folder.file("outside")), "keep me");
  // The dangling link's target was not created, so the refused create did not follow the link.
  EXPECT_FALSE(fs.exists(folder.file("nowhere")));
}

TEST(RealFileSystem, NewFoldersAreOpenToTheOwnerOnly) {
  TestFolder folder;
  RealFileSystem fs;
  // Under a umask of 022 a folder made with the usual 0777 would get 0755; the expected 0700 shows
  // the bits are set as the contract says.
  const mode_t saved = ::umask(022);
  ASSERT_OK(fs.createFolders(folder.file("a/Entries")));
  ::umask(saved);
  for (const char* made : {"a", "a/Entries"}) {
    struct stat info {};
    ASSERT_EQ(::stat(folder.file(made).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
  }
}

// Every call on an open file counts, and a short write leaves its first half.
TEST(FailingFileSystem, FailsTheNthCallOnAnOpenFileToo) {
  MemoryFileSystem memory;
  memory.putFile("/d/f", "0123456789");
  for (int failAt = 1; failAt <= 5; ++failAt) {
    FailingFileSystem failing(memory, failAt, Fault::ShortWrite);
    // Opening is call 1, so only failAt 1 leaves no file to work on.
    auto file = failing.openFile("/d/f", Access::ReadWrite);  // call 1
    if (!file) {
      EXPECT_EQ(failAt, 1);
      continue;
    }
    char byte = 0;
    const bool read = (*file)->readAt(0, &byte, 1).isOk();  // call 2
    const bool wrote = (*file)->writeAt(0, "abcd").isOk();  // call 3
    const bool synced = (*file)->sync().isOk();             // call 4
    const bool sized = (*file)->size().isOk();              // call 5
    EXPECT_EQ(read, failAt != 2);
    EXPECT_EQ(wrote, failAt != 3);
    EXPECT_EQ(synced, failAt != 4);
    EXPECT_EQ(sized, failAt != 5);
    // Only a fault on the write (call 3) leaves the half "ab" over "0123"; a fault on any other
    // call leaves the whole "abcd".
    EXPECT_EQ(memory.files().at("/d/f").substr(0, 4), failAt == 3 ? "ab23" : "abcd") << failAt;
    // The same memory file system serves every round, so the file is reset before the next fault
    // position.
    memory.putFile("/d/f", "0123456789");
  }
}

TEST(Paths, SplitAndJoin) {
  EXPECT_EQ(parentFolder("/a/b/c.VME"), "/a/b");
  // A file directly under the root keeps "/" as its folder, and a name with no '/' gets ".".
  EXPECT_EQ(parentFolder("/c"), "/");
  EXPECT_EQ(parentFolder("c"), ".");
  EXPECT_EQ(fileNameOf("/a/b/c.VME"), "c.VME");
  EXPECT_EQ(joinPath("/a/", "b"), "/a/b");
  EXPECT_EQ(joinPath("/a", "b"), "/a/b");
}

}  // namespace
}  // namespace velmora::fs

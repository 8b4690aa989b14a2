// The same contract checked on the real disk and in memory, so tests that use
// the memory file system prove something about the real one.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/fs/memory_file_system.h"
#include "platform/fs/real_file_system.h"
#include "platform/fs/test_folder.h"

namespace velmora::fs {
namespace {

using ::testing::UnorderedElementsAre;

struct Backend {
  std::string name;
  std::function<std::unique_ptr<FileSystem>()> make;
};

class FileSystemContract : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    m_fs = GetParam().make();
    m_root = m_folder.path();
    ASSERT_TRUE(m_fs->createFolders(m_root));
  }
  std::string path(const std::string& name) const { return m_root + "/" + name; }
  Status write(const std::string& file, std::string_view bytes) {
    auto out = m_fs->createFile(file);
    if (!out) return out.status();
    Status s = (*out)->append(bytes);
    return s ? (*out)->close() : s;
  }

  TestFolder m_folder;
  std::string m_root;
  std::unique_ptr<FileSystem> m_fs;
};

TEST_P(FileSystemContract, WrittenBytesReadBackExactlyAndCreateTruncates) {
  const std::string bytes("\0\x01\xff\xe9 line\r\n", 10);
  ASSERT_TRUE(write(path("a.bin"), "a much longer previous content"));
  ASSERT_TRUE(write(path("a.bin"), bytes));
  auto read = m_fs->readFile(path("a.bin"));
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, bytes);
  EXPECT_EQ(*m_fs->fileSize(path("a.bin")), bytes.size());
  EXPECT_TRUE(m_fs->exists(path("a.bin")));
}

TEST_P(FileSystemContract, MissingFilesReportNotFound) {
  EXPECT_EQ(m_fs->readFile(path("none")).status().code(), ErrorCode::NotFound);
  EXPECT_EQ(m_fs->fileSize(path("none")).status().code(), ErrorCode::NotFound);
  EXPECT_EQ(m_fs->removeFile(path("none")).code(), ErrorCode::NotFound);
  EXPECT_EQ(m_fs->rename(path("none"), path("other")).code(), ErrorCode::NotFound);
  EXPECT_FALSE(m_fs->exists(path("none")));
  EXPECT_FALSE(m_fs->createFile(path("no-folder/file")));
  EXPECT_FALSE(m_fs->listFolder(path("no-folder")));
}

TEST_P(FileSystemContract, FoldersNestListAndCreateTwice) {
  ASSERT_TRUE(m_fs->createFolders(path("x/y/z")));
  ASSERT_TRUE(m_fs->createFolders(path("x/y/z/")));
  ASSERT_TRUE(write(path("x/file"), "1"));
  auto entries = m_fs->listFolder(path("x"));
  ASSERT_TRUE(entries);
  std::vector<std::string> names;
  for (const auto& e : *entries) names.push_back(e.name + (e.isFolder ? "/" : ""));
  EXPECT_THAT(names, UnorderedElementsAre("y/", "file"));
  EXPECT_TRUE(m_fs->syncFolder(path("x/y/z")));
}

TEST_P(FileSystemContract, RenameReplacesTheTargetAndRemoveDeletes) {
  ASSERT_TRUE(write(path("new"), "new"));
  ASSERT_TRUE(write(path("old"), "old"));
  ASSERT_TRUE(m_fs->rename(path("new"), path("old")));
  EXPECT_FALSE(m_fs->exists(path("new")));
  EXPECT_EQ(*m_fs->readFile(path("old")), "new");
  ASSERT_TRUE(m_fs->removeFile(path("old")));
  EXPECT_FALSE(m_fs->exists(path("old")));
}

INSTANTIATE_TEST_SUITE_P(
    Backends, FileSystemContract,
    ::testing::Values(Backend{"Real", [] { return std::unique_ptr<FileSystem>(new RealFileSystem); }},
                      Backend{"Memory", [] { return std::unique_ptr<FileSystem>(new MemoryFileSystem); }}),
    [](const auto& info) { return info.param.name; });

TEST(RealFileSystem, ReportsTheSystemErrorWithThePath) {
  RealFileSystem fs;
  auto read = fs.readFile("/nonexistent-folder/x");
  EXPECT_EQ(read.status().message(), "/nonexistent-folder/x: No such file or directory");
}

TEST(Paths, SplitAndJoin) {
  EXPECT_EQ(parentFolder("/a/b/c.VME"), "/a/b");
  EXPECT_EQ(parentFolder("/c"), "/");
  EXPECT_EQ(parentFolder("c"), ".");
  EXPECT_EQ(fileNameOf("/a/b/c.VME"), "c.VME");
  EXPECT_EQ(joinPath("/a/", "b"), "/a/b");
  EXPECT_EQ(joinPath("/a", "b"), "/a/b");
}

}  // namespace
}  // namespace velmora::fs

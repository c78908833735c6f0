// Files replaced whole or not at all: the bytes that land, what a failure
// says and that it leaves the old file and no new one behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "qvcore/atomicfile.h"
#include "qvtest/filesizelimit.h"
#include "qvtest/testsupport.h"

namespace fs = std::filesystem;

namespace {

// Returns a string built from both ends of the bytes, so zero bytes and the length take part in
// each comparison.
std::string Read(const std::string& path) {
  const std::vector<BYTE> bytes = qvtest::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// The iterator gives the entries in no fixed order, so the names are sorted before they are
// compared. Listing the whole folder makes a leftover temporary file show up whatever its name is.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(WriteFileAtomically, ReplacesTheFileWithExactlyTheBytes) {
  qvtest::TempDir dir;
  const std::string path = dir.file("table.bin");
  // The length 14 keeps the zero byte and what follows it; a plain literal would end after "\r\n".
  // The empty case then has to shorten the file to nothing, and the last one writes 200003 bytes.
  const std::string cases[] = {std::string("first\r\n\0\xff tail", 14), "", std::string(200000, 'x') + "end"};
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.size());
    EXPECT_EQ(qv::WriteFileAtomically(path, bytes), "");
    EXPECT_EQ(Read(path), bytes);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"table.bin"});
  }
  // Without the sync the bytes are the same.
  EXPECT_EQ(qv::WriteFileAtomically(path, "quick", false), "");
  EXPECT_EQ(Read(path), "quick");
}

TEST(WriteFileAtomically, KeepsThePermissionsAndFollowsALink) {
  qvtest::TempDir dir;
  const std::string file = dir.file("real.ini");
  const std::string link = dir.file("link.ini");
  qvtest::WriteFileBytes(file, {'o', 'l', 'd'});
  ::chmod(file.c_str(), 0640);
  // The link's target is relative and is resolved from the link's own folder.
  fs::create_symlink("real.ini", link);
  // The write has to go to the link's target. Putting the new file at the link's own path would
  // turn the link into a plain file and leave real.ini old.
  EXPECT_EQ(qv::WriteFileAtomically(link, "new"), "");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Read(file), "new");
  struct stat st;
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // The mask drops the file type bits that stat also puts in st_mode, so only the permissions are
  // compared.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"link.ini", "real.ini"}));
}

TEST(WriteFileAtomically, AFailureSaysWhyAndLeavesTheOldFileAndNoNewOne) {
  qvtest::TempDir dir;
  qvtest::WriteFileBytes(dir.file("plain"), {'p'});
  qvtest::WriteFileBytes(dir.file("kept"), {'o', 'l', 'd'});
  fs::create_directory(dir.file("folder"));
  struct Case {
    std::string path;
    std::uint64_t sizeLimit;  // 0: none
    std::string message;
    int error;
  } cases[] = {
      {dir.file("missing/x.bin"), 0,
       "The file \"" + dir.file("missing/x.bin") + "\" cannot be written: No such file or directory.", ENOENT},
      {dir.file("plain/x.bin"), 0, "The file \"" + dir.file("plain/x.bin") + "\" cannot be written: Not a directory.",
       ENOTDIR},
      {dir.file("folder"), 0, "The file \"" + dir.file("folder") + "\" cannot be replaced: Is a directory.", EISDIR},
      {dir.file("kept"), 4, "The file \"" + dir.file("kept") + "\" cannot be written: File too large.", EFBIG},
  };
  // The cases share one folder, and each must leave it as it was for the next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string message;
    int error = 0;
    if (c.sizeLimit != 0) {
      // The limit lasts only for this block. The text has 22 bytes against a limit of 4, so the
      // write itself fails, after the new file could be made.
      qvtest::ScopedFileSizeLimit limit(c.sizeLimit);
      message = qv::WriteFileAtomically(c.path, "longer than four bytes");
      // Read right after the call, because the limit's destructor and the checks below may make
      // calls that change errno.
      error = errno;
    } else {
      message = qv::WriteFileAtomically(c.path, "bytes");
      error = errno;
    }
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(error, c.error);
    // Also shows that the folder "missing" was not created on the way.
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"folder", "kept", "plain"}));
    // A target that is a folder must not collect the temporary file inside it either.
    EXPECT_TRUE(fs::is_empty(dir.file("folder")));
    EXPECT_EQ(Read(dir.file("kept")), "old");
  }
}

TEST(WriteFileAtomically, TakesAFileAnotherWriterMakesAtThePathGiven) {
  qvtest::TempDir dir;
  const std::string path = dir.file("Show.qvz");
  qvtest::WriteFileBytes(path, {'o', 'l', 'd'});
  std::string given;
  // This form hands the callback a path to fill. The string it returns is empty for success,
  // otherwise the message of the failure.
  const std::string done = qv::WriteFileAtomically(path, [&](const std::string& temporary) -> std::string {
    given = temporary;
    EXPECT_TRUE(fs::is_regular_file(temporary));
    // The new file lies in the target's own folder, since a rename is atomic only within one file
    // system.
    EXPECT_EQ(fs::path(temporary).parent_path(), dir.path());
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) return "no file";
    std::fputs("archive", f);
    std::fclose(f);
    return {};
  });
  EXPECT_EQ(done, "");
  EXPECT_EQ(Read(path), "archive");
  EXPECT_FALSE(fs::exists(given));

  // A writer that fails: its message, the old file, no new one.
  const std::string failed = qv::WriteFileAtomically(path, [&](const std::string& temporary) -> std::string {
    // Part of the new content is really on disk when the writer gives up, so the checks show that
    // it does not reach the target.
    qvtest::WriteFileBytes(temporary, {'p', 'a', 'r', 't'});
    return "The archive could not be written.";
  });
  EXPECT_EQ(failed, "The archive could not be written.");
  EXPECT_EQ(Read(path), "archive");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"Show.qvz"});

  // A writer that took its file away has written nothing.
  const std::string gone = qv::WriteFileAtomically(path, [&](const std::string& temporary) -> std::string {
    // The writer reports success here, so the missing file has to be noticed by the caller of the
    // callback.
    fs::remove(temporary);
    return {};
  });
  EXPECT_EQ(gone, "The file \"" + path + "\" cannot be written: No such file or directory.");
  EXPECT_EQ(Read(path), "archive");
}

// A file written over several steps: the new file stands beside the
// target until Commit puts it in place; Abandon, a second Begin and the
// destructor remove it and leave the target as it was.
TEST(PendingFile, TakesThePlaceOnCommitAndOtherwiseLeavesNothing) {
  qvtest::TempDir dir;
  const std::string path = dir.file("Show.qvz");
  qvtest::WriteFileBytes(path, {'o', 'l', 'd'});
  std::string first;
  {
    qv::PendingFile file;
    EXPECT_FALSE(file.IsPending());
    EXPECT_EQ(file.Commit(), "");  // nothing pending, nothing replaced
    ASSERT_EQ(file.Begin(path), "");
    // Kept as a copy, to ask after the second Begin whether this file is gone.
    first = file.Path();
    EXPECT_EQ(fs::path(first).parent_path(), dir.path());
    EXPECT_EQ(fs::file_size(first), 0u);
    // Begin on a pending file drops the earlier new file and starts another one.
    ASSERT_EQ(file.Begin(path), "");
    EXPECT_FALSE(fs::exists(first));
    qvtest::WriteFileBytes(file.Path(), {'n'});
    file.Abandon();
    EXPECT_FALSE(file.IsPending());
    ASSERT_EQ(file.Begin(path), "");
    // The block ends with this file still pending, which leaves its removal to the destructor; the
    // checks after the block see the result.
    qvtest::WriteFileBytes(file.Path(), {'l', 'o', 's', 't'});
  }
  EXPECT_EQ(Read(path), "old");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"Show.qvz"});

  qv::PendingFile file;
  ASSERT_EQ(file.Begin(path), "");
  qvtest::WriteFileBytes(file.Path(), {'n', 'e', 'w'});
  EXPECT_EQ(file.Commit(), "");
  // Commit ends the pending state, so the same object can begin again below.
  EXPECT_FALSE(file.IsPending());
  EXPECT_EQ(Read(path), "new");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"Show.qvz"});

  // A writer that took its file away, and a target that cannot be replaced.
  ASSERT_EQ(file.Begin(path), "");
  fs::remove(file.Path());
  EXPECT_EQ(file.Commit(), "The file \"" + path + "\" cannot be written: No such file or directory.");
  const std::string folder = dir.file("Folder.qvz");
  // The target is a folder with something in it. Begin accepts it, and the refusal comes only from
  // Commit.
  fs::create_directories(folder + "/inside");
  ASSERT_EQ(file.Begin(folder), "");
  EXPECT_EQ(file.Commit(), "The file \"" + folder + "\" cannot be replaced: Is a directory.");
  // Neither of the two failed commits left a new file behind.
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"Folder.qvz", "Show.qvz"}));
  EXPECT_EQ(Read(path), "new");
}

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "qvarchive/archive.h"
#include "qvstorage/storage.h"
#include "qvtest/testsupport.h"

namespace {

std::vector<BYTE> Pattern(size_t n, int seed) {
  std::vector<BYTE> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<BYTE>(i * 31 + seed);
  return v;
}

void WriteStream(CStorage& storage, const char* name, const std::vector<BYTE>& bytes) {
  auto s = storage.CreateStream(name);
  if (!bytes.empty()) s->Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

std::vector<BYTE> ReadStream(const CStorage& storage, const char* name) {
  auto s = storage.OpenStream(name);
  std::vector<BYTE> out(static_cast<size_t>(s->GetLength()));
  EXPECT_EQ(s->Read(out.data(), static_cast<UINT>(out.size())), out.size());
  return out;
}

CStorageException::Cause CauseOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const CStorageException& e) {
    return e.m_cause;
  }
  return CStorageException::kNone;
}

}  // namespace

// Streams of every size class (empty, mini stream, exactly at the 4096-byte
// cutoff, several big sectors, megabytes) in the root and in nested storages
// survive a commit and a reopen byte for byte.
TEST(CompoundFile, RoundTripOfStreamsAndStoragesOfEverySize) {
  qvtest::TempDir dir;
  const std::string path = dir.file("round.qvp");
  const struct {
    const char* storage;  // "" for the root
    const char* name;
    size_t size;
  } streams[] = {
      {"", "Contents", 3000},  {"", "Empty", 0},      {"", "Cutoff", 4096},          {"", "JustBelow", 4095},
      {"Pages", "Big", 70000}, {"Pages", "Small", 1}, {"Pages/Inner", "Deep", 5000}, {"Pages/Inner", "Tiny", 64},
      {"", "Large", 5u << 20},  // sent to the disk in parts while the file is written
  };
  {
    auto file = CCompoundFile::Create(path.c_str());
    CStorage pages = file->Root().CreateStorage("Pages");
    CStorage inner = pages.CreateStorage("Inner");
    file->Root().CreateStorage("Nothing");  // an empty storage
    int seed = 0;
    for (const auto& s : streams) {
      CStorage target =
          std::string(s.storage).empty() ? file->Root() : (std::string(s.storage) == "Pages" ? pages : inner);
      WriteStream(target, s.name, Pattern(s.size, ++seed));
    }
    file->Commit();
  }
  auto file = CCompoundFile::Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
  EXPECT_TRUE(file->IsReadOnly());
  int seed = 0;
  for (const auto& s : streams) {
    CStorage target = file->Root();
    if (std::string(s.storage) != "") target = target.OpenStorage("Pages");
    if (std::string(s.storage) == "Pages/Inner") target = target.OpenStorage("Inner");
    EXPECT_EQ(ReadStream(target, s.name), Pattern(s.size, ++seed)) << s.storage << "/" << s.name;
  }
  const auto nothing = file->Root().FindElement("Nothing");
  ASSERT_TRUE(nothing.has_value());
  EXPECT_TRUE(nothing->isStorage);
  EXPECT_TRUE(file->Root().OpenStorage("Nothing").EnumElements().empty());
}

TEST(CompoundFile, AnArchiveReadsAndWritesAStreamDirectly) {
  qvtest::TempDir dir;
  const std::string path = dir.file("archive.qvp");
  {
    auto file = CCompoundFile::Create(path.c_str());
    auto stream = file->Root().CreateStream("Contents");
    CArchive ar(stream.get(), CArchive::store);
    ar << CString("Lobby") << static_cast<DWORD>(6202) << CString('x', 9000);
    ar.Close();
    file->Commit();
  }
  auto file = CCompoundFile::Open(path.c_str(), CFile::modeReadWrite | CFile::shareExclusive);
  auto stream = file->Root().OpenStream("contents");  // names ignore case
  CArchive ar(stream.get(), CArchive::load);
  CString name, filler;
  DWORD version = 0;
  ar >> name >> version >> filler;
  EXPECT_EQ(name, "Lobby");
  EXPECT_EQ(version, 6202u);
  EXPECT_EQ(filler.GetLength(), 9000);
  EXPECT_EQ(ar.BytesRemaining(), 0u);
}

TEST(CompoundFile, ElementsAreEnumeratedReplacedAndDestroyed) {
  qvtest::TempDir dir;
  const std::string path = dir.file("elements.qvp");
  auto file = CCompoundFile::Create(path.c_str());
  CStorage root = file->Root();
  WriteStream(root, "Contents", Pattern(10, 1));
  root.CreateStorage("Pages");
  WriteStream(root, "Extra", Pattern(20, 2));

  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& e : root.EnumElements())
      out.push_back(std::string(e.name.GetString()) + (e.isStorage ? "/" : "") + ":" + std::to_string(e.size));
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"Contents:10", "Pages/:0", "Extra:20"}));

  WriteStream(root, "CONTENTS", Pattern(3, 3));  // replaces in place, whatever the case
  EXPECT_EQ(names(), (std::vector<std::string>{"CONTENTS:3", "Pages/:0", "Extra:20"}));
  root.CreateStream("pages");  // a stream replaces a storage of the same name
  EXPECT_EQ(names(), (std::vector<std::string>{"CONTENTS:3", "pages:0", "Extra:20"}));
  root.DestroyElement("extra");
  EXPECT_EQ(names(), (std::vector<std::string>{"CONTENTS:3", "pages:0"}));
  file->Commit();
  file.reset();

  file = CCompoundFile::Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
  root = file->Root();
  // Read back in the file's directory order: shorter names first.
  EXPECT_EQ(names(), (std::vector<std::string>{"pages:0", "CONTENTS:3"}));
}

TEST(CompoundFile, ErrorsNameTheirCauseTheFileAndTheElement) {
  qvtest::TempDir dir;
  const std::string path = dir.file("errors.qvp");
  auto file = CCompoundFile::Create(path.c_str());
  CStorage root = file->Root();
  WriteStream(root, "Contents", {});
  root.CreateStorage("Pages");

  try {
    root.OpenStream("Missing");
    FAIL();
  } catch (const CStorageException& e) {
    EXPECT_EQ(e.m_cause, CStorageException::kElementNotFound);
    EXPECT_STREQ(e.what(),
                 ("Storage error: no stream or storage of that name (\"" + path + "\"): \"Missing\".").c_str());
  }
  EXPECT_EQ(CauseOf([&] { root.OpenStorage("Contents"); }), CStorageException::kWrongElementKind);
  EXPECT_EQ(CauseOf([&] { root.OpenStream("Pages"); }), CStorageException::kWrongElementKind);
  EXPECT_EQ(CauseOf([&] { root.OpenStorage("Pages").OpenStream("Deep"); }), CStorageException::kElementNotFound);
  EXPECT_EQ(CauseOf([&] { root.DestroyElement("Missing"); }), CStorageException::kElementNotFound);
  for (const char* bad : {"", "a/b", "a\\b", "c:d", "bang!", "0123456789012345678901234567890X"})
    EXPECT_EQ(CauseOf([&] { root.CreateStream(bad); }), CStorageException::kInvalidName) << bad;
  EXPECT_EQ(CauseOf([&] { root.CreateStream("0123456789012345678901234567890"); }), CStorageException::kNone);
  EXPECT_EQ(CauseOf([&] { root.CreateStream("\x05SummaryInformation"); }), CStorageException::kNone);
  try {
    root.OpenStorage("Pages").OpenStream("Deep");
  } catch (const CStorageException& e) {
    EXPECT_EQ(e.m_strDetail, "\"Pages/Deep\"");
  }
}

TEST(CompoundFile, AFileOpenedForReadingRefusesEveryChange) {
  qvtest::TempDir dir;
  const std::string path = dir.file("ro.qvp");
  {
    auto file = CCompoundFile::Create(path.c_str());
    WriteStream(file->Root(), "Contents", Pattern(100, 1));
    file->Root().CreateStorage("Pages");
    file->Commit();
  }
  const auto before = qvtest::ReadFileBytes(path);
  auto file = CCompoundFile::Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
  CStorage root = file->Root();
  EXPECT_EQ(CauseOf([&] { root.CreateStream("New"); }), CStorageException::kReadOnly);
  EXPECT_EQ(CauseOf([&] { root.CreateStorage("New"); }), CStorageException::kReadOnly);
  EXPECT_EQ(CauseOf([&] { root.DestroyElement("Contents"); }), CStorageException::kReadOnly);
  EXPECT_EQ(CauseOf([&] { file->Commit(); }), CStorageException::kReadOnly);
  auto stream = root.OpenStream("Contents");
  try {
    stream->Write("x", 1);
    FAIL();
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::accessDenied);
  }
  EXPECT_THROW(stream->SetLength(0), CFileException);
  EXPECT_THROW(stream->Reserve(1000), CFileException);
  file.reset();
  EXPECT_EQ(qvtest::ReadFileBytes(path), before);
}

TEST(CompoundFile, ChangesReachTheDiskOnlyOnCommit) {
  qvtest::TempDir dir;
  const std::string path = dir.file("commit.qvp");
  {
    auto file = CCompoundFile::Create(path.c_str());
    EXPECT_TRUE(qv::IsStorageFile(path.c_str()));  // the empty file is there at once
    WriteStream(file->Root(), "Contents", Pattern(10, 1));
    file->Commit();
    WriteStream(file->Root(), "Contents", Pattern(99, 2));
    WriteStream(file->Root(), "Later", Pattern(5, 3));
  }  // released without a commit
  auto file = CCompoundFile::Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
  EXPECT_EQ(ReadStream(file->Root(), "Contents"), Pattern(10, 1));
  EXPECT_FALSE(file->Root().FindElement("Later").has_value());
}

TEST(CompoundFile, ExclusiveSharingGivesASharingViolationDistinctFromOtherErrors) {
  qvtest::TempDir dir;
  const std::string path = dir.file("shared.qvp");
  auto first = CCompoundFile::Create(path.c_str());
  WriteStream(first->Root(), "Contents", Pattern(10, 1));
  first->Commit();  // the lock moves to the new file

  EXPECT_EQ(CauseOf([&] { CCompoundFile::Open(path.c_str(), CFile::modeReadWrite | CFile::shareExclusive); }),
            CStorageException::kSharingViolation);
  EXPECT_EQ(CauseOf([&] { CCompoundFile::Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite); }),
            CStorageException::kSharingViolation);
  EXPECT_EQ(CauseOf([&] { CCompoundFile::Create(path.c_str()); }), CStorageException::kSharingViolation);
  // A plain file opened with exclusive sharing by CFile is refused the same way.
  first.reset();
  {
    CFile holder(path.c_str(), CFile::modeRead | CFile::shareExclusive);
    EXPECT_EQ(CauseOf([&] { CCompoundFile::Open(path.c_str(), CFile::modeReadWrite | CFile::shareExclusive); }),
              CStorageException::kSharingViolation);
  }
  // Two readers with deny-write sharing may share the file.
  auto r1 = CCompoundFile::Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
  auto r2 = CCompoundFile::Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
  EXPECT_EQ(CauseOf([&] { CCompoundFile::Open(path.c_str(), CFile::modeReadWrite | CFile::shareExclusive); }),
            CStorageException::kSharingViolation);
  r1.reset();
  r2.reset();
  EXPECT_NO_THROW(CCompoundFile::Open(path.c_str(), CFile::modeReadWrite | CFile::shareExclusive));

  EXPECT_EQ(CauseOf([&] { CCompoundFile::Open(dir.file("missing.qvp").c_str(), CFile::modeRead); }),
            CStorageException::kFileNotFound);
  EXPECT_EQ(CauseOf([&] { CCompoundFile::Open(dir.path().string().c_str(), CFile::modeRead); }),
            CStorageException::kAccessDenied);
  if (::geteuid() != 0) {  // the superuser may write anything
    ::chmod(path.c_str(), 0444);
    EXPECT_EQ(CauseOf([&] { CCompoundFile::Open(path.c_str(), CFile::modeReadWrite | CFile::shareExclusive); }),
              CStorageException::kAccessDenied);
    EXPECT_NO_THROW(CCompoundFile::Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite));
  }
}

TEST(CompoundFile, ATemporaryFileIsDeletedOnRelease) {
  std::string path;
  {
    auto file = CCompoundFile::CreateTemporary();
    EXPECT_TRUE(file->IsTemporary());
    path = file->GetPath().GetString();
    WriteStream(file->Root(), "Contents", Pattern(5000, 1));
    file->Commit();
    EXPECT_TRUE(qv::IsStorageFile(path.c_str()));
    auto again = CCompoundFile::Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone);
    EXPECT_EQ(ReadStream(again->Root(), "Contents"), Pattern(5000, 1));
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(CompoundFile, IsStorageFileChecksTheSignature) {
  qvtest::TempDir dir;
  const struct {
    const char* bytes;
    bool storage;
  } cases[] = {
      {"D0 CF 11 E0 A1 B1 1A E1", true},  {"D0 CF 11 E0 A1 B1 1A E1 00 00", true}, {"D0 CF 11 E0 A1 B1 1A", false},
      {"D0 CF 11 E0 A1 B1 1A E0", false}, {"50 4B 03 04 14 00 00 00", false},      {"", false},
  };
  int i = 0;
  for (const auto& c : cases) {
    const std::string path = dir.file("f" + std::to_string(i++));
    qvtest::WriteFileBytes(path, qvtest::Bytes(c.bytes));
    int error = -1;
    EXPECT_EQ(qv::IsStorageFile(path.c_str(), &error), c.storage) << c.bytes;
    EXPECT_EQ(error, 0) << c.bytes;  // read, whatever it holds
  }
  // A file that cannot be read says why.
  int error = 0;
  EXPECT_FALSE(qv::IsStorageFile(dir.file("missing").c_str(), &error));
  EXPECT_EQ(error, ENOENT);
  EXPECT_FALSE(qv::IsStorageFile(dir.path().string().c_str(), &error));
  EXPECT_EQ(error, EISDIR);
  const std::string locked = dir.file("f0");
  qv::SetOpenFaultHook([&](const std::string& native) { return native == locked ? EACCES : 0; });
  EXPECT_FALSE(qv::IsStorageFile(locked.c_str(), &error));
  EXPECT_EQ(error, EACCES);
  try {
    CCompoundFile::Open(locked.c_str(), CFile::modeRead);
    ADD_FAILURE() << "opened";
  } catch (const CStorageException& e) {
    EXPECT_EQ(e.m_cause, CStorageException::kAccessDenied);
    EXPECT_EQ(e.m_lOsError, EACCES);
  }
  qv::SetOpenFaultHook(nullptr);
  EXPECT_TRUE(qv::IsStorageFile(locked.c_str(), &error));
}

TEST(CompoundFile, ACommitKeepsTheFilePermissionsAndFollowsALink) {
  qvtest::TempDir dir;
  const std::string path = dir.file("real.qvp");
  const std::string link = dir.file("link.qvp");
  CCompoundFile::Create(path.c_str());
  ::chmod(path.c_str(), 0640);
  ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
  {
    auto file = CCompoundFile::Open(link.c_str(), CFile::modeReadWrite | CFile::shareExclusive);
    WriteStream(file->Root(), "Contents", Pattern(10, 1));
    file->Commit();
  }
  struct stat st;
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  auto file = CCompoundFile::Open(path.c_str(), CFile::modeRead);
  EXPECT_EQ(ReadStream(file->Root(), "Contents"), Pattern(10, 1));
}

// What the descriptors of this process that lie in `folder` point at: the
// path, with " (deleted)" after it for a file no longer in its folder.
std::vector<std::string> HeldIn(const std::string& folder) {
  std::vector<std::string> held;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const std::string target = std::filesystem::read_symlink(entry.path(), ec).string();
    if (!ec && target.rfind(folder + "/", 0) == 0) held.push_back(target);
  }
  return held;
}

size_t ReplacedAmong(const std::vector<std::string>& held) {
  return static_cast<size_t>(std::count_if(held.begin(), held.end(), [](const std::string& target) {
    return target.size() > 10 && target.compare(target.size() - 10, 10, " (deleted)") == 0;
  }));
}

// Each commit replaces the file by a new one, held as the old one was; the
// replaced file is let go of by the next commit at the latest, and every
// one once the file is released.
TEST(CompoundFile, TheFilesACommitReplacesAreLetGoOfByTheNextCommitAndTheRelease) {
  qvtest::TempDir dir;
  const std::string folder = std::filesystem::canonical(dir.path()).string();
  const std::string path = folder + "/again.qvp";
  CCompoundFile::Create(path.c_str());
  auto file = CCompoundFile::Open(path.c_str(), CFile::modeReadWrite | CFile::shareExclusive);
  for (int round = 1; round <= 4; ++round) {
    WriteStream(file->Root(), "Contents", Pattern(5000 * static_cast<size_t>(round), round));
    file->Commit();
    const std::vector<std::string> held = HeldIn(folder);
    EXPECT_EQ(std::count(held.begin(), held.end(), path), 1) << "round " << round;
    EXPECT_LE(ReplacedAmong(held), 1u) << "round " << round;
    EXPECT_EQ(CauseOf([&] { CCompoundFile::Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite); }),
              CStorageException::kSharingViolation);
  }
  file.reset();
  EXPECT_TRUE(HeldIn(folder).empty());
  auto reader = CCompoundFile::Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
  EXPECT_EQ(ReadStream(reader->Root(), "Contents"), Pattern(20000, 4));
}

// A commit that fails at any step leaves the old file byte for byte as it
// was, and no temporary file behind.
TEST(CompoundFile, AFailedCommitLeavesTheOldFileIntact) {
  qvtest::TempDir dir;
  const std::string path = dir.file("safe.qvp");
  {
    auto file = CCompoundFile::Create(path.c_str());
    WriteStream(file->Root(), "Contents", Pattern(3000, 1));
    file->Commit();
  }
  const auto before = qvtest::ReadFileBytes(path);
  const struct {
    qv::CommitStep step;
    int failAt;  // which call of that step fails
    int err;
    CStorageException::Cause cause;
    size_t size = 200000;  // of the new content: several write chunks
  } cases[] = {
      {qv::CommitStep::kCreateTemp, 1, EACCES, CStorageException::kAccessDenied},
      {qv::CommitStep::kWrite, 1, ENOSPC, CStorageException::kDiskFull},
      {qv::CommitStep::kWrite, 2, ENOSPC, CStorageException::kDiskFull},  // half-way through the data
      {qv::CommitStep::kWrite, 2, EIO, CStorageException::kIoError},
      // Late in a file of megabytes, after the disk was asked to take the first of them.
      {qv::CommitStep::kWrite, 60, EIO, CStorageException::kIoError, 5u << 20},
      {qv::CommitStep::kSync, 1, EIO, CStorageException::kIoError},
      {qv::CommitStep::kRename, 1, EXDEV, CStorageException::kIoError},
  };
  for (const auto& c : cases) {
    auto file = CCompoundFile::Open(path.c_str(), CFile::modeReadWrite | CFile::shareExclusive);
    WriteStream(file->Root(), "Contents", Pattern(c.size, 2));
    int calls = 0;
    qv::SetCommitFaultHook([&](qv::CommitStep step) { return step == c.step && ++calls == c.failAt ? c.err : 0; });
    EXPECT_EQ(CauseOf([&] { file->Commit(); }), c.cause);
    qv::SetCommitFaultHook({});
    EXPECT_EQ(calls, c.failAt) << "the commit ended before the failing step";
    EXPECT_EQ(qvtest::ReadFileBytes(path), before);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1) << "a temporary file was left behind";
    // The file is still held: a second opener is refused.
    EXPECT_EQ(CauseOf([&] { CCompoundFile::Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite); }),
              CStorageException::kSharingViolation);
  }
}

// Where no buffer for another run can be had, the commit writes that run
// itself, after those waiting: the same file, and a failing write still
// fails the commit as it would have.
TEST(CompoundFile, ACommitWithoutMemoryForItsRunsWritesTheSameFile) {
  qvtest::TempDir dir;
  const std::string path = dir.file("tight.qvp");
  const std::vector<BYTE> content = Pattern(5u << 20, 7);
  const std::string reference = dir.file("reference.qvp");
  {
    auto file = CCompoundFile::Create(reference.c_str());
    WriteStream(file->Root(), "Contents", content);
    file->Commit();
  }
  const struct {
    int deniedEvery;  // every n-th buffer asked for is refused
    int failWriteAt;  // 0: no write fails
  } cases[] = {{1, 0}, {3, 0}, {1, 40}, {2, 41}};
  for (const auto& c : cases) {
    {
      auto file = CCompoundFile::Create(path.c_str());
      WriteStream(file->Root(), "Contents", Pattern(100, 1));
      file->Commit();
    }
    const auto before = qvtest::ReadFileBytes(path);
    auto file = CCompoundFile::Open(path.c_str(), CFile::modeReadWrite | CFile::shareExclusive);
    WriteStream(file->Root(), "Contents", content);
    std::atomic<int> buffers{0}, writes{0};
    qv::SetCommitFaultHook([&](qv::CommitStep step) {
      if (step == qv::CommitStep::kBuffer) return ++buffers % c.deniedEvery == 0 ? ENOMEM : 0;
      if (step == qv::CommitStep::kWrite && c.failWriteAt != 0) return ++writes == c.failWriteAt ? EIO : 0;
      return 0;
    });
    if (c.failWriteAt == 0) {
      file->Commit();
      qv::SetCommitFaultHook({});
      EXPECT_GT(buffers.load(), 0) << "no buffer was asked for";
      file.reset();
      EXPECT_EQ(qvtest::ReadFileBytes(path), qvtest::ReadFileBytes(reference)) << "every " << c.deniedEvery;
    } else {
      EXPECT_EQ(CauseOf([&] { file->Commit(); }), CStorageException::kIoError) << "every " << c.deniedEvery;
      qv::SetCommitFaultHook({});
      EXPECT_EQ(writes.load(), c.failWriteAt) << "a run was written after the failed one was asked for";
      EXPECT_EQ(qvtest::ReadFileBytes(path), before);
    }
  }
}

TEST(CompoundFile, ACommitIntoAnUnwritableFolderFailsAndKeepsTheFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write into any folder";
  qvtest::TempDir dir;
  const std::string path = dir.file("locked/p.qvp");
  std::filesystem::create_directory(dir.path() / "locked");
  {
    auto file = CCompoundFile::Create(path.c_str());
    WriteStream(file->Root(), "Contents", Pattern(100, 1));
    file->Commit();
  }
  const auto before = qvtest::ReadFileBytes(path);
  ::chmod((dir.path() / "locked").c_str(), 0555);
  auto file = CCompoundFile::Open(path.c_str(), CFile::modeReadWrite | CFile::shareExclusive);
  WriteStream(file->Root(), "Contents", Pattern(100, 2));
  EXPECT_EQ(CauseOf([&] { file->Commit(); }), CStorageException::kAccessDenied);
  EXPECT_EQ(qvtest::ReadFileBytes(path), before);
}

TEST(CompoundFile, ACreateThatCannotWriteRemovesTheFileItMade) {
  qvtest::TempDir dir;
  const std::string path = dir.file("new.qvp");
  qv::SetCommitFaultHook([](qv::CommitStep step) { return step == qv::CommitStep::kWrite ? ENOSPC : 0; });
  EXPECT_EQ(CauseOf([&] { CCompoundFile::Create(path.c_str()); }), CStorageException::kDiskFull);
  qv::SetCommitFaultHook({});
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(CauseOf([&] { CCompoundFile::Create(dir.file("no/such/folder.qvp").c_str()); }),
            CStorageException::kFileNotFound);
}

TEST(StorageStream, SeeksBeyondTheEndAndKeepsItsBytesAfterTheElementIsDestroyed) {
  auto file = CCompoundFile::CreateTemporary();
  auto stream = file->Root().CreateStream("S");
  stream->Seek(10, CFile::begin);
  stream->Write("ab", 2);
  EXPECT_EQ(stream->GetLength(), 12u);
  stream->SeekToBegin();
  BYTE buf[12];
  EXPECT_EQ(stream->Read(buf, 12), 12u);
  EXPECT_EQ(buf[0], 0);
  EXPECT_EQ(buf[10], 'a');
  EXPECT_THROW(stream->Seek(-1, CFile::begin), CFileException);
  EXPECT_THROW(stream->Seek(CStorageStream::kMaxLength + 1, CFile::begin), CFileException);
  EXPECT_THROW(stream->Seek(INT64_MAX, CFile::current), CFileException);
  stream->SetLength(4);
  EXPECT_EQ(stream->GetPosition(), 4u);
  file->Root().DestroyElement("S");
  stream->Write("z", 1);  // harmless: the stream is no longer in the file
  EXPECT_EQ(stream->GetLength(), 5u);
  stream->Close();
  EXPECT_FALSE(stream->IsOpen());
  EXPECT_THROW(stream->Read(buf, 1), CFileException);
}

// Room made ahead changes nothing a reader sees; writes over the middle,
// across the end and past it all land where they belong.
TEST(StorageStream, RoomMadeAheadChangesNothingAndWritesLandInPlace) {
  auto file = CCompoundFile::CreateTemporary();
  auto stream = file->Root().CreateStream("S");
  stream->Write("abcdef", 6);
  stream->Seek(2, CFile::begin);
  stream->Reserve(1 << 20);
  EXPECT_EQ(stream->GetLength(), 6u);
  EXPECT_EQ(stream->GetPosition(), 2u);
  stream->Write("XY", 2);
  stream->Seek(5, CFile::begin);
  stream->Write("123", 3);
  stream->Write("!", 1);
  EXPECT_EQ(ReadStream(file->Root(), "S"), std::vector<BYTE>({'a', 'b', 'X', 'Y', 'e', '1', '2', '3', '!'}));
}

namespace {

// A process id that no process has: a child that has ended and been
// waited for.
pid_t EndedProcess() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return pid;
}

std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(CompoundFile, TheTemporaryFilesOfASaveThatWasKilledGoOnTheNextOpenOrCommit) {
  // A save killed between making its new file and renaming it over the old
  // one leaves that file beside the project: ".NAME.~PID-N".
  qvtest::TempDir dir;
  const std::string path = dir.file("site.qvp");
  {
    auto file = CCompoundFile::Create(path.c_str());
    WriteStream(file->Root(), "Contents", Pattern(10, 1));
    file->Commit();
  }
  const std::string dead = std::to_string(EndedProcess());
  const std::string alive = std::to_string(::getpid());
  const auto leave = [&](const std::string& name) { qvtest::WriteFileBytes(dir.file(name), {1, 2, 3}); };
  const auto leaveAll = [&] {
    leave(".site.qvp.~" + dead + "-0");                             // the compound file's own
    leave(".site.qvp.~" + dead + "-save-a1B2c3");                   // the project's save
    leave("..site.qvp.~" + dead + "-save-a1B2c3.~" + dead + "-4");  // the commit of that save
    leave(".site.qvp.~" + alive + "-1");                            // of a process that runs
    leave(".other.qvp.~" + dead + "-0");                            // of another project
    leave(".site.qvp.~x-0");                                        // no process id
  };
  const std::vector<std::string> kept = {".other.qvp.~" + dead + "-0", ".site.qvp.~" + alive + "-1", ".site.qvp.~x-0",
                                         "site.qvp"};
  leaveAll();
  CCompoundFile::Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite).reset();
  EXPECT_EQ(Names(dir.path()), kept);

  leaveAll();
  {
    auto file = CCompoundFile::Open(path.c_str(), CFile::modeReadWrite | CFile::shareExclusive);
    leaveAll();
    WriteStream(file->Root(), "Contents", Pattern(20, 2));
    file->Commit();
  }
  EXPECT_EQ(Names(dir.path()), kept);

  // One that its process still holds (a save on another machine of a
  // shared folder, say) stays.
  leave(".site.qvp.~" + dead + "-9");
  {
    CFile holder(dir.file(".site.qvp.~" + dead + "-9").c_str(), CFile::modeRead | CFile::shareExclusive);
    CCompoundFile::Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite).reset();
    EXPECT_TRUE(std::filesystem::exists(dir.file(".site.qvp.~" + dead + "-9")));
  }
  qv::RemoveStaleTemporaries(path.c_str());
  EXPECT_FALSE(std::filesystem::exists(dir.file(".site.qvp.~" + dead + "-9")));
}

// A commit writes the file as it goes, in runs: streams of every size
// around the runs' and the small streams' bounds, beside one another and
// in a nested storage, read back byte for byte; and a failure at the last
// run of the file still fails the commit and keeps the old file.
TEST(CompoundFile, StreamsOfEverySizeAroundTheWritesBoundsReadBackWhole) {
  qvtest::TempDir dir;
  const std::string path = dir.file("sizes.qvp");
  const struct {
    const char* name;
    size_t size;
  } streams[] = {
      {"Empty", 0},       {"One", 1},           {"Small", 4095},  {"Cutoff", 4096},
      {"Run", 64 * 1024}, {"RunAndOne", 65537}, {"Runs", 200001}, {"Sector", 512},
  };
  {
    auto file = CCompoundFile::Create(path.c_str());
    CStorage root = file->Root();
    CStorage nested = root.CreateStorage("Nested");
    int seed = 1;
    for (const auto& s : streams) {
      WriteStream(root, s.name, Pattern(s.size, seed));
      WriteStream(nested, s.name, Pattern(s.size, seed + 50));
      ++seed;
    }
    file->Commit();
  }
  {
    auto file = CCompoundFile::Open(path.c_str(), CFile::modeRead);
    const CStorage root = file->Root();
    const CStorage nested = root.OpenStorage("Nested");
    int seed = 1;
    for (const auto& s : streams) {
      EXPECT_EQ(ReadStream(root, s.name), Pattern(s.size, seed)) << s.name;
      EXPECT_EQ(ReadStream(nested, s.name), Pattern(s.size, seed + 50)) << s.name;
      ++seed;
    }
  }
  // The number of runs a commit of this file writes, then a failure at
  // the last of them.
  const auto before = qvtest::ReadFileBytes(path);
  auto file = CCompoundFile::Open(path.c_str(), CFile::modeReadWrite | CFile::shareExclusive);
  int runs = 0;
  qv::SetCommitFaultHook([&](qv::CommitStep step) {
    if (step == qv::CommitStep::kWrite) ++runs;
    return step == qv::CommitStep::kRename ? EXDEV : 0;
  });
  EXPECT_EQ(CauseOf([&] { file->Commit(); }), CStorageException::kIoError);
  ASSERT_GT(runs, 1);
  int calls = 0;
  qv::SetCommitFaultHook(
      [&](qv::CommitStep step) { return step == qv::CommitStep::kWrite && ++calls == runs ? ENOSPC : 0; });
  EXPECT_EQ(CauseOf([&] { file->Commit(); }), CStorageException::kDiskFull);
  qv::SetCommitFaultHook({});
  EXPECT_EQ(qvtest::ReadFileBytes(path), before);
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1) << "a temporary file was left behind";
}

// The commit's writer is woken for runs in batches, and for the last of
// them when the file is finished: files of one write up to more than may
// wait at once (twice that), each commit (of a new file and over the old
// one) read back whole.
TEST(CompoundFile, FilesOfEveryNumberOfWritesAreWrittenWhole) {
  qvtest::TempDir dir;
  std::vector<size_t> sizes = {100, 5000, 40000};
  for (size_t runs = 1; runs <= 14; ++runs) sizes.push_back(runs * 64 * 1024 - 8 * 1024);
  std::vector<int> writes;
  for (const size_t size : sizes) {
    const std::string path = dir.file("size-" + std::to_string(size) + ".qvp");
    const std::vector<BYTE> content = Pattern(size, static_cast<int>(size % 251));
    for (int commit = 0; commit < 2; ++commit) {
      auto file = commit == 0 ? CCompoundFile::Create(path.c_str())
                              : CCompoundFile::Open(path.c_str(), CFile::modeReadWrite | CFile::shareExclusive);
      CStorage root = file->Root();
      WriteStream(root, "Contents", content);
      std::atomic<int> written{0};
      qv::SetCommitFaultHook([&](qv::CommitStep step) {
        if (step == qv::CommitStep::kWrite) ++written;
        return 0;
      });
      file->Commit();
      qv::SetCommitFaultHook({});
      file.reset();
      if (commit == 0) writes.push_back(written.load());
      auto reader = CCompoundFile::Open(path.c_str(), CFile::modeRead);
      EXPECT_EQ(ReadStream(reader->Root(), "Contents"), content) << size << " bytes";
    }
  }
  // The files took every number of writes from a few to twice what may wait.
  EXPECT_LE(writes.front(), 3);
  EXPECT_GE(writes.back(), 16);
  for (size_t i = 1; i < writes.size(); ++i) EXPECT_LE(writes[i] - writes[i - 1], 1) << sizes[i] << " bytes";
}

// The closer takes descriptors over and closes them on its thread: each
// is closed once the next is handed over or the closer is waited for, and
// the file of a descriptor held across a rename keeps its bytes until then.
TEST(ReplacedFileCloser, ClosesWhatItIsHandedOnceWaitedFor) {
  qvtest::TempDir dir;
  const std::string target = dir.file("target.qvp");
  const std::string other = dir.file("other.qvp");
  for (const char* path : {target.c_str(), other.c_str()}) {
    auto file = CCompoundFile::Create(path);
    WriteStream(file->Root(), "Contents", Pattern(3000, path == target ? 1 : 2));
    file->Commit();
  }
  const auto replaced = qvtest::ReadFileBytes(target);
  qv::ReplacedFileCloser closer;
  closer.Close(-1);  // nothing to close
  const int held = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::rename(other.c_str(), target.c_str()), 0);
  std::vector<BYTE> bytes(replaced.size());
  ASSERT_EQ(::pread(held, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  EXPECT_EQ(bytes, replaced) << "the replaced file lost its bytes";
  closer.Close(held);
  closer.Wait();
  EXPECT_EQ(::fcntl(held, F_GETFD), -1);
  EXPECT_EQ(errno, EBADF);
}

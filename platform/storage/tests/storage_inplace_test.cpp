// Large streams of an opened file are read where they lie in the file's
// bytes until they are changed: changes to one stream, through any of its
// handles, reach neither the others nor the file before a commit.
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "qvarchive/archive.h"
#include "qvstorage/storage.h"
#include "qvtest/testsupport.h"

namespace {

std::vector<BYTE> Pattern(size_t n, int seed) {
  std::vector<BYTE> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<BYTE>(i * 13 + seed);
  return v;
}

std::vector<BYTE> ReadAllOf(CStorageStream& s) {
  s.SeekToBegin();
  std::vector<BYTE> out(static_cast<size_t>(s.GetLength()));
  EXPECT_EQ(s.Read(out.data(), static_cast<UINT>(out.size())), out.size());
  return out;
}

TEST(StorageStreamInPlace, ChangesToALargeStreamStayWithThatStreamUntilCommitted) {
  qvtest::TempDir dir;
  const std::string path = dir.file("large.qvp");
  const std::vector<BYTE> first = Pattern(200000, 1), second = Pattern(150000, 2), small = Pattern(100, 3);
  {
    auto file = CCompoundFile::Create(path.c_str());
    for (auto [name, bytes] : {std::pair{"First", &first}, std::pair{"Second", &second}, std::pair{"Small", &small}})
      file->Root().CreateStream(name)->Write(bytes->data(), static_cast<UINT>(bytes->size()));
    file->Commit();
  }
  const std::vector<BYTE> onDisk = qvtest::ReadFileBytes(path);

  std::vector<BYTE> changed = first;
  {
    auto file = CCompoundFile::Open(path.c_str(), CFile::modeReadWrite | CFile::shareExclusive);
    auto a = file->Root().OpenStream("First");
    auto b = file->Root().OpenStream("First");
    EXPECT_EQ(ReadAllOf(*a), first);
    // An archive reads the stream's bytes in place and leaves it at its end.
    a->Seek(100, CFile::begin);
    {
      CArchive ar(a.get(), CArchive::load);
      EXPECT_EQ(ar.BytesRemaining(), first.size() - 100);
      BYTE x = 0;
      ar >> x;
      EXPECT_EQ(x, first[100]);
    }
    EXPECT_EQ(a->GetPosition(), first.size());

    const BYTE patch[3] = {0xA1, 0xB2, 0xC3};
    a->Seek(5000, CFile::begin);
    a->Write(patch, sizeof patch);
    std::copy(patch, patch + 3, changed.begin() + 5000);
    EXPECT_EQ(ReadAllOf(*b), changed);  // the other handle sees the change
    EXPECT_EQ(ReadAllOf(*file->Root().OpenStream("Second")), second);
    EXPECT_EQ(qvtest::ReadFileBytes(path), onDisk);

    auto s = file->Root().OpenStream("Second");
    s->SetLength(10);
    EXPECT_EQ(ReadAllOf(*s), std::vector<BYTE>(second.begin(), second.begin() + 10));
    EXPECT_EQ(file->Root().FindElement("Second")->size, 10u);
    file->Root().DestroyElement("First");
    EXPECT_EQ(ReadAllOf(*b), changed);  // an open handle keeps its bytes
    file->Root().CreateStream("First")->Write(changed.data(), static_cast<UINT>(changed.size()));
    file->Commit();
  }
  auto file = CCompoundFile::Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
  EXPECT_EQ(ReadAllOf(*file->Root().OpenStream("First")), changed);
  EXPECT_EQ(ReadAllOf(*file->Root().OpenStream("Second")), std::vector<BYTE>(second.begin(), second.begin() + 10));
  EXPECT_EQ(ReadAllOf(*file->Root().OpenStream("Small")), small);
}

TEST(StorageStreamInPlace, AReadOnlyStreamRefusesChangesAndKeepsItsBytes) {
  qvtest::TempDir dir;
  const std::string path = dir.file("ro.qvp");
  const std::vector<BYTE> big = Pattern(100000, 4);
  {
    auto file = CCompoundFile::Create(path.c_str());
    file->Root().CreateStream("Big")->Write(big.data(), static_cast<UINT>(big.size()));
    file->Commit();
  }
  auto file = CCompoundFile::Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
  auto s = file->Root().OpenStream("Big");
  const BYTE one = 1;
  EXPECT_THROW(s->Write(&one, 1), CFileException);
  EXPECT_THROW(s->SetLength(5), CFileException);
  EXPECT_THROW(s->Reserve(5), CFileException);
  EXPECT_EQ(ReadAllOf(*s), big);
}

// The bytes of an opened file go on arriving from the disk after the open;
// a part that cannot be read fails the read that needs it, with the cause.
TEST(StorageStreamInPlace, StreamsStillArrivingCanBeReadOnSeveralThreadsAtOnce) {
  qvtest::TempDir dir;
  const std::string path = dir.file("threads.qvp");
  std::vector<std::vector<BYTE>> contents;
  {
    auto file = CCompoundFile::Create(path.c_str());
    for (int i = 0; i < 4; ++i) {
      contents.push_back(Pattern(300000 + 70000 * static_cast<size_t>(i), 10 + i));
      file->Root()
          .CreateStream(("S" + std::to_string(i)).c_str())
          ->Write(contents.back().data(), static_cast<UINT>(contents.back().size()));
    }
    file->Commit();
  }
  for (int round = 0; round < 5; ++round) {
    auto file = CCompoundFile::Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
    std::vector<std::unique_ptr<CStorageStream>> streams;
    for (int i = 0; i < 4; ++i) streams.push_back(file->Root().OpenStream(("S" + std::to_string(i)).c_str()));
    std::vector<std::vector<BYTE>> read(4);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
      threads.emplace_back([&, i] {
        // Half through an archive reading in place, half in one go.
        if (i % 2 == 0) {
          CArchive ar(streams[static_cast<size_t>(i)].get(), CArchive::load);
          read[static_cast<size_t>(i)].resize(contents[static_cast<size_t>(i)].size());
          ar.EnsureRead(read[static_cast<size_t>(i)].data(), read[static_cast<size_t>(i)].size());
        } else {
          read[static_cast<size_t>(i)] = ReadAllOf(*streams[static_cast<size_t>(i)]);
        }
      });
    }
    for (auto& thread : threads) thread.join();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(read[static_cast<size_t>(i)], contents[static_cast<size_t>(i)]) << i;
  }
}

class LoadFaults : public ::testing::Test {
 protected:
  void TearDown() override { qv::SetLoadFaultHook(nullptr); }

  // A file with the one stream "Big".
  std::string MakeFile(qvtest::TempDir& dir, const std::vector<BYTE>& big) {
    const std::string path = dir.file("arriving.qvp");
    auto file = CCompoundFile::Create(path.c_str());
    file->Root().CreateStream("Big")->Write(big.data(), static_cast<UINT>(big.size()));
    file->Commit();
    return path;
  }
  static std::string What(const CException& e) { return e.GetErrorMessage().GetString(); }
};

TEST_F(LoadFaults, ReadingAStreamPastAPartThatFailsReportsTheCause) {
  struct Case {
    size_t size;     // of the stream: a file of 5 MB is read to whole huge pages
    size_t faultAt;  // the offset in the file of the part that fails
    int fault;
    std::string message;
  };
  const std::string ioError = "the file could not be read or written (\"PATH\"): Input/output error.";
  const std::string shorter = "the compound file is damaged (\"PATH\"): the file became shorter while it was read.";
  for (const Case& c : {Case{1 << 20, 512 * 1024, EIO, ioError}, Case{1 << 20, 512 * 1024, -1, shorter},
                        Case{5 << 20, 3 << 20, EIO, ioError}, Case{5 << 20, 3 << 20, -1, shorter}}) {
    SCOPED_TRACE(std::to_string(c.size) + " bytes, fault " + std::to_string(c.fault));
    const std::vector<BYTE> big = Pattern(c.size, 5);
    qvtest::TempDir dir;
    const std::string path = MakeFile(dir, big);
    // The stream starts after the header; its part at faultAt fails.
    qv::SetLoadFaultHook([&](size_t offset) { return offset == c.faultAt ? c.fault : 0; });
    auto file = CCompoundFile::Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
    auto stream = file->Root().OpenStream("Big");
    std::string expected = "Storage error: " + c.message;
    expected.replace(expected.find("PATH"), 4, path);
    size_t read = 0;
    try {
      CArchive ar(stream.get(), CArchive::load);
      for (; read < big.size(); ++read) {
        BYTE b = 0;
        ar >> b;
        ASSERT_EQ(b, big[read]) << read;
      }
      ADD_FAILURE() << "the whole stream was read";
    } catch (const CStorageException& e) {
      EXPECT_EQ(What(e), expected);
    }
    // Everything before the failing part was read.
    EXPECT_GE(read, c.faultAt - 512 - 64 * 1024);
    EXPECT_LT(read, c.faultAt);
    // Reading it whole, or changing it, fails the same way.
    try {
      ReadAllOf(*stream);
      ADD_FAILURE() << "the whole stream was read";
    } catch (const CStorageException& e) {
      EXPECT_EQ(What(e), expected);
    }
  }
}

TEST_F(LoadFaults, AFileOfManyHugePagesReadsWhole) {
  // Read to whole huge pages: every byte arrives, the last part too.
  const std::vector<BYTE> big = Pattern((5 << 20) + 12345, 7);
  qvtest::TempDir dir;
  const std::string path = MakeFile(dir, big);
  for (int round = 0; round < 2; ++round) {
    auto file = CCompoundFile::Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
    EXPECT_EQ(ReadAllOf(*file->Root().OpenStream("Big")), big);
  }
}

TEST_F(LoadFaults, APartThatTheOpenNeedsFailsTheOpen) {
  const std::vector<BYTE> big = Pattern(1 << 20, 6);
  qvtest::TempDir dir;
  const std::string path = MakeFile(dir, big);
  const size_t size = qvtest::ReadFileBytes(path).size();
  // The sector tables and the directory lie at the end of the file.
  const size_t last = (size - 1) / (64 * 1024) * (64 * 1024);
  qv::SetLoadFaultHook([&](size_t offset) { return offset == last ? EIO : 0; });
  try {
    CCompoundFile::Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
    FAIL() << "the file opened";
  } catch (const CStorageException& e) {
    EXPECT_EQ(e.m_cause, CStorageException::kIoError);
    EXPECT_EQ(What(e), "Storage error: the file could not be read or written (\"" + path + "\"): Input/output error.");
  }
  // Without the fault the same file opens and reads whole.
  qv::SetLoadFaultHook(nullptr);
  auto file = CCompoundFile::Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
  EXPECT_EQ(ReadAllOf(*file->Root().OpenStream("Big")), big);
}

}  // namespace

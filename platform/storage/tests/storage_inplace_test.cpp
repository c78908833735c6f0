// Large streams of an opened file are read where they lie in the file's
// bytes until they are changed: changes to one stream, through any of its
// handles, reach neither the others nor the file before a commit.
#include <gtest/gtest.h>

#include <string>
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

}  // namespace

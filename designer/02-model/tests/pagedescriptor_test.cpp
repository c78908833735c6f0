/*
 * Checks the stored form of a page descriptor by writing one through an archive into memory and
 * comparing the bytes, then by loading hand-written records. The record runs class header, two
 * length-prefixed texts, a 16-bit value and a 32-bit value, low byte first, so 0x1234 is stored as
 * 34 12.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "qvmodel/pagedescriptor.h"
#include "qvtest/writtenbuild.h"
#include "qvtest/testsupport.h"

using qvtest::Bytes;
using qvtest::Hex;

namespace {

// A descriptor as a project holds it: announced by class name, schema 0.
const char* const kRecord =
    "FF FF 00 00 0F 00 'CPageDescriptor'"
    " 04 'Main' 00 34 12 78 56 34 12";

TEST(PageDescriptor, RecordByteForByte) {
  CPageDescriptor d;
  d.m_strTextA = "Main";
  d.m_wValue = 0x1234;
  d.m_dwValue = 0x12345678;
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    qvtest::WriteAsNamed(ar);
    // Going through the CObject pointer writes the class header ahead of the fields; 0F 00 is the
    // name's length, 15.
    ar << static_cast<const CObject*>(&d);
    // Closing flushes the archive's buffer, so the file holds the whole record before Detach.
    ar.Close();
  }
  EXPECT_EQ(Hex(file.Detach()), Hex(Bytes(kRecord)));
}

TEST(PageDescriptor, CreatedByNameAndRead) {
  const std::vector<BYTE> bytes = Bytes(
      "FF FF 00 00 0F 00 'CPageDescriptor'"
      " 01 'A' 02 'Bb' FE FF FF FF FF FF");
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  std::unique_ptr<CObject> obj = ar.ReadOwnedObject(nullptr);
  auto* d = DYNAMIC_DOWNCAST(CPageDescriptor, obj.get());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->m_strTextA, "A");
  EXPECT_EQ(d->m_strTextB, "Bb");
  EXPECT_EQ(d->m_wValue, 0xFFFEu);  // zero-extended
  EXPECT_EQ(d->m_dwValue, 0xFFFFFFFFu);
  EXPECT_EQ(ar.BytesRemaining(), 0u);
}

TEST(PageDescriptor, DefaultsAndShortRecord) {
  const CPageDescriptor fresh;
  EXPECT_EQ(fresh.m_wValue, 0u);
  EXPECT_EQ(fresh.m_dwValue, 0u);
  EXPECT_TRUE(fresh.m_strTextA.IsEmpty() && fresh.m_strTextB.IsEmpty());
  EXPECT_EQ(RUNTIME_CLASS(CPageDescriptor)->m_wSchema, 0u);

  // The 32-bit value is cut short.
  const std::vector<BYTE> bytes = Bytes("FF FF 00 00 0F 00 'CPageDescriptor' 00 00 01 00 02 00");
  // After two empty texts and 01 00, only two of the last value's four bytes remain.
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  try {
    ar.ReadOwnedObject(RUNTIME_CLASS(CPageDescriptor));
    // Without this, a read that throws nothing would pass.
    FAIL() << "a short record must not read";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
  }
}

}  // namespace

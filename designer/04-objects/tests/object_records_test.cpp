// The records of the image, animation, indicator, sound and video kinds:
// their own parts byte for byte, the version gates, round trips of every
// form and the refusal of records that end early.
#include <gtest/gtest.h>

#include "qvdemoproject/demoproject.h"
#include "qvtest/writtenbuild.h"
#include "kinds_support.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/objfactory.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/kindsupport.h"
#include "qvobjects/panelimage.h"
#include "qvobjects/projectapps.h"
#include "qvobjects/soundobj.h"
#include "qvobjects/video.h"

using namespace kindstest;
using qvtest::Bytes;
using qvtest::Hex;

namespace {

// Adds no state or setup to KindsTest; it gives the record tests a suite name of their own.
class RecordsTest : public KindsTest {};

// The bytes of the object's own part: the record without its rectangle part.
template <class T>
std::vector<BYTE> OwnPart(T& object, Form form = {}) {
  // The own part is found by length: the same object is stored whole and then as its rectangle
  // part alone, under the same form, and the shorter length is cut off the front. This holds only
  // while the rectangle part is written first and has the same size in both stores.
  const std::vector<BYTE> whole = Store([&](CArchive& ar) { object.Serialize(ar); }, form);
  const std::vector<BYTE> base = Store(
      [&](CArchive& ar) {
        // The class-qualified calls bypass virtual dispatch, so a derived override cannot add its
        // fields to the base bytes. The branch must follow the form's tagged switch, or the cut
        // would land at the wrong offset.
        if (form.tagged)
          object.CDrawRect::SerializeTaggedFormat(ar);
        else
          object.CDrawRect::SerializeCurrentFormat(ar);
      },
      form);
  // The lengths are unsigned, so a base longer than the whole would wrap the subtraction in the
  // next step into a huge number.
  EXPECT_GE(whole.size(), base.size());
  return Slice(whole, base.size(), whole.size() - base.size());
}

// Stores the object, reads the bytes into a fresh object of the same class
// and stores that: the two must be equal and nothing may be left unread.
template <class T>
void ExpectRoundTrip(T& object, Form form = {}) {
  // Callers should set fields to values that differ from a fresh object's. A field that is lost on
  // the way still compares equal when it holds its default.
  const std::vector<BYTE> first = Store([&](CArchive& ar) { object.Serialize(ar); }, form);
  T copy;
  // Load returns the number of bytes left unread. Zero shows that the reader consumed as much as
  // the writer produced, which the comparison of the two stores alone would not show.
  EXPECT_EQ(Load(
                first, [&](CArchive& ar) { copy.Serialize(ar); }, form),
            0u);
  // The copy is stored under the same form as the original, since a different version or tagged
  // switch could change which fields are written. Comparing hex text makes a mismatch readable in
  // the test output.
  const std::vector<BYTE> second = Store([&](CArchive& ar) { copy.Serialize(ar); }, form);
  EXPECT_EQ(Hex(second), Hex(first));
}

}  // namespace

TEST_F(RecordsTest, TheSoundKeepsItsFileBytesNameAndFormatInItsRecord) {
  const BYTE bytes[] = {1, 2, 3, 4};
  CSoundObj sound(CString("t.wav"), bytes, sizeof bytes);
  sound.CreateDefaultStates();
  // No WAVE header: the four format values stay 0 until set.
  EXPECT_EQ(sound.GetSampleRate(), 0);
  const std::vector<BYTE> own = OwnPart(sound);
  // The record starts with the byte count 4 as a little-endian integer, then the four bytes
  // themselves, then the name as a length byte 5 and the characters of "t.wav". The zeros after
  // that include the unset format values.
  EXPECT_EQ(Hex(own), "04 00 00 00 01 02 03 04 05 74 2E 77 61 76 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
  // The sound takes its current record also under the tagged switch.
  EXPECT_EQ(Hex(OwnPart(sound, {6200, true})).size() > 0, true);
  ExpectRoundTrip(sound);
}

TEST_F(RecordsTest, ASavedSoundReopensWithTheSameBytesAndFormatWithoutReparsing) {
  // Unlike the four bytes of the previous test, this is a real wave, so the format values are
  // filled from it and the copy has something other than zero to bring back.
  const std::vector<BYTE> wave = qv::demo::MakeDemoWave();
  CSoundObj sound(CString("tone.wav"), wave.data(), wave.size());
  sound.CreateDefaultStates();
  const std::vector<BYTE> stored = Store([&](CArchive& ar) { sound.Serialize(ar); });
  CSoundObj copy;
  Load(stored, [&](CArchive& ar) { copy.Serialize(ar); });
  EXPECT_TRUE(copy.GetSoundData() == wave);
  // In the WAVE format, tag 1 is plain PCM. Together the four values describe 11025 samples a
  // second, 8 bits each, on one channel.
  EXPECT_EQ(copy.GetFormatTag(), 1);
  EXPECT_EQ(copy.GetSampleRate(), 11025);
  EXPECT_EQ(copy.GetBitsPerSample(), 8);
  EXPECT_EQ(copy.GetChannels(), 1);
  EXPECT_EQ(copy.GetSoundName(), "tone.wav");
}

TEST_F(RecordsTest, ASoundRecordWhoseByteCountRunsPastTheRecordIsRefusedBeforeMemoryIsTaken) {
  const BYTE bytes[] = {1, 2, 3, 4};
  CSoundObj sound(CString("t.wav"), bytes, sizeof bytes);
  sound.CreateDefaultStates();
  std::vector<BYTE> stored = Store([&](CArchive& ar) { sound.Serialize(ar); });
  const std::vector<BYTE> own = OwnPart(sound);
  // The sound's own part ends the record and begins with its byte count, so the total size less
  // the own size is the offset of that count. The patch and the cut below both work from it.
  const size_t at = stored.size() - own.size();
  // A count of 2 GB - 1 in a record of a few bytes.
  stored[at] = 0xFF, stored[at + 1] = 0xFF, stored[at + 2] = 0xFF, stored[at + 3] = 0x7F;
  CSoundObj copy;
  EXPECT_THROW(Load(stored, [&](CArchive& ar) { copy.Serialize(ar); }), CArchiveException);
  // Cut short inside the bytes.
  std::vector<BYTE> cut = Slice(Store([&](CArchive& ar) { sound.Serialize(ar); }), 0, at + 6);
  // The cut record is stored afresh because the first one now carries the false count. It keeps
  // the true count of 4 but ends at offset 6 of the own part: four count bytes and only two of the
  // four sound bytes.
  CSoundObj other;
  EXPECT_THROW(Load(cut, [&](CArchive& ar) { other.Serialize(ar); }), CArchiveException);
}

TEST_F(RecordsTest, TheImageWritesItsFlagsAndDynamicGraphicValuesBeforeItsStates) {
  CPanelImage image(CRect(0, 0, 20, 20), TRUE);
  image.m_bKeepAspectOnResize = 1;
  image.m_bCompressed = TRUE;
  image.m_b16Bit = 1;
  image.m_nSerialPathJoin = 710;
  image.m_nErrorReportJoin = 711;
  image.m_strDefaultPath = "p";
  image.m_nRefreshRate = 5;
  image.m_nAspectRatioJoin = 9;
  image.m_bKeepAspectRatio = 1;
  const std::vector<BYTE> own = OwnPart(image);
  // The 34 bytes are three flags (12), the joins 710 and 711 as C6 02 and C7 02 (8), the path "p"
  // as a length byte and one character (2), then refresh rate, aspect join and keep-ratio flag
  // (12). A longer path moves everything behind it.
  EXPECT_EQ(Hex(Slice(own, 0, 34)),
            "01 00 00 00 01 00 00 00 01 00 00 00 C6 02 00 00 C7 02 00 00 01 70 05 00 00 00 09 00 00 00 01 00 00 00");
  // Then the one image state's own record.
  const std::vector<BYTE> state = Store([&](CArchive& ar) { image.GetImageState()->Serialize(ar); });
  // The length asked for is larger than what remains after offset 34, so this relies on Slice
  // stopping at the end of the bytes.
  EXPECT_EQ(Hex(Slice(own, 34, own.size())), Hex(state));
  ExpectRoundTrip(image);
  ExpectRoundTrip(image, {6200, true});
}

TEST_F(RecordsTest, AnImageRecordOfVersion3802AddsTheAspectJoinAndKeepRatioFlag) {
  CPanelImage image(CRect(0, 0, 20, 20), TRUE);
  for (const int version : {3700, 3802}) {
    SCOPED_TRACE(version);
    // The version being written is set to the same number that the archive form carries, so that
    // both agree on which fields belong in the record.
    qvtest::WriteAs(version);
    const std::vector<BYTE> own = OwnPart(image, {version, false});
    const std::vector<BYTE> state =
        Store([&](CArchive& ar) { image.GetImageState()->Serialize(ar); }, {version, false});
    // Subtracting the state's record, stored under the same version, leaves the image's own
    // fields. With an empty path they take 33 bytes from 3802 on; without the aspect join and the
    // keep-ratio flag, four bytes each, 25 remain.
    EXPECT_EQ(own.size() - state.size(), version >= 3802 ? 34u - 1 : 26u - 1);  // an empty path is one byte
  }
}

TEST_F(RecordsTest, ATaggedImageRecordWithCountFourEndsAfterTheCompressedFlag) {
  CPanelImage image(CRect(0, 0, 20, 20), TRUE);
  image.m_bCompressed = TRUE;
  image.m_nSerialPathJoin = 44;
  qvtest::WriteAs(3000);  // a writer of 2400-3402: four fields
  const std::vector<BYTE> stored = Store([&](CArchive& ar) { image.Serialize(ar); }, {3000, true});
  // The writing version goes back to 6200 before the load, while the archive still says 3000. The
  // reader therefore has to go by the record and not by the version now being written.
  qvtest::WriteAs(6200);
  CPanelImage copy;
  // The 7 is a marker: it differs from the 44 set on the source, so finding it after the load
  // shows that the reader did not touch the field.
  copy.m_nSerialPathJoin = 7;
  EXPECT_EQ(Load(stored, [&](CArchive& ar) { copy.Serialize(ar); }, {3000, true}), 0u);
  EXPECT_TRUE(copy.m_bCompressed);
  EXPECT_EQ(copy.m_nSerialPathJoin, 7);  // not in the record: kept
}

TEST_F(RecordsTest, TheAnimationDropsEmptyFrameNamesAndKeepsItsLogicThroughEveryForm) {
  CAnimatedObject a(CRect(0, 0, 16, 16), TRUE);
  a.AddFrameName("one.bmp");
  a.AddFrameName("");
  a.AddFrameName("two.bmp");
  a.m_nFwdJoin = 12;
  a.m_nFrameSpeed = 4;
  a.m_bBounce = 1;
  a.m_nAOListAnalogJoin = 77;
  a.m_nGraphicFillMode = 1;
  for (const bool tagged : {false, true}) {
    SCOPED_TRACE(tagged);
    const std::vector<BYTE> stored = Store([&](CArchive& ar) { a.Serialize(ar); }, {6200, tagged});
    CAnimatedObject copy;
    EXPECT_EQ(Load(stored, [&](CArchive& ar) { copy.Serialize(ar); }, {6200, tagged}), 0u);
    // Three names were added and the empty one is gone from the copy, so "two.bmp" moves from
    // index 2 to index 1. Frame indexes are therefore not stable across a save when a name is
    // empty.
    ASSERT_EQ(copy.GetFrameCount(), 2);
    EXPECT_EQ(copy.GetFrameName(1), "two.bmp");
    EXPECT_EQ(copy.m_nFwdJoin, 12);
    EXPECT_EQ(copy.m_nFrameSpeed, 4);
    EXPECT_EQ(copy.m_bBounce, 1);
    EXPECT_EQ(copy.m_nAOListAnalogJoin, 77);
    // The fill mode is not in the tagged record.
    EXPECT_EQ(copy.m_nGraphicFillMode, tagged ? -1 : 1);
  }
  ExpectRoundTrip(a);
  ExpectRoundTrip(a, {6200, true});
}

TEST_F(RecordsTest, AnimationRecordsOfBuilds5000To5004CarryNoAnimationListJoin) {
  CAnimatedObject a(CRect(0, 0, 16, 16), TRUE);
  a.AddFrameName("one.bmp");
  a.m_nAOListAnalogJoin = 5;
  // The four versions sit on both sides of each edge of the range. Inside it the load leaves four
  // bytes unread, the size of one integer, and the join stays 0; at 4999 and 5005 nothing is left
  // and the 5 arrives.
  struct Case {
    int version;
    ULONGLONG left;
  } cases[] = {{4999, 0}, {5000, 4}, {5004, 4}, {5005, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    qvtest::WriteAs(c.version);
    // What such a build stored: the field only where it wrote one.
    std::vector<BYTE> stored = Store([&](CArchive& ar) { a.Serialize(ar); }, {c.version, false});
    CAnimatedObject copy;
    EXPECT_EQ(Load(stored, [&](CArchive& ar) { copy.Serialize(ar); }, {c.version, false}), c.left);
    EXPECT_EQ(copy.m_nAOListAnalogJoin, c.left ? 0 : 5);
  }
}

TEST_F(RecordsTest, TaggedAnimationCountsFollowTheWrittenVersionAndFrames) {
  // The frame count stays at 3 so that only the version moves the result. The calls for 2399 and
  // 2400 fix an exact edge, from 0 to 11 fields; the later steps to 12, 38 and 39 are only
  // bracketed by the versions tried.
  EXPECT_EQ(CAnimatedObject::OwnTaggedFieldCount(4303, 3), 39);
  EXPECT_EQ(CAnimatedObject::OwnTaggedFieldCount(3900, 3), 38);
  EXPECT_EQ(CAnimatedObject::OwnTaggedFieldCount(3402, 3), 12);
  EXPECT_EQ(CAnimatedObject::OwnTaggedFieldCount(2400, 3), 11);
  EXPECT_EQ(CAnimatedObject::OwnTaggedFieldCount(2399, 3), 0);
}

TEST_F(RecordsTest, TheVideoWindowWritesItsSixteenValuesThenItsGatedOnesThenItsStates) {
  CVideo video(CRect(0, 0, 100, 80), TRUE);
  video.m_nInputJoin = 20;
  video.m_nAspectJoin = 3;
  const std::vector<BYTE> own = OwnPart(video);
  // These 84 bytes are 21 four-byte values, the sixteen fixed ones and five gated ones. The input
  // join 20 shows as 14 hex at offset 36 and the aspect join 3 fills the last four bytes; the
  // others are what a newly created window holds.
  EXPECT_EQ(Hex(Slice(own, 0, 84)),
            "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
            "E8 03 00 00 01 00 00 00 14 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 03 00 00 00");
  ExpectRoundTrip(video);
  ExpectRoundTrip(video, {6200, true});
}

TEST_F(RecordsTest, AnAspectPresetOutsideOneAndTwoReadsBackAsNoneFromTheCurrentRecordOnly) {
  CVideo video(CRect(0, 0, 100, 80), TRUE);
  // The 3 is deliberately out of range. The current form gives 0 back for it, while the tagged
  // form returns the 3 unchanged, so code that loads tagged records can still meet such a value.
  video.m_nAspectPreset = 3;
  for (const bool tagged : {false, true}) {
    const std::vector<BYTE> stored = Store([&](CArchive& ar) { video.Serialize(ar); }, {6200, tagged});
    CVideo copy;
    Load(stored, [&](CArchive& ar) { copy.Serialize(ar); }, {6200, tagged});
    EXPECT_EQ(copy.m_nAspectPreset, tagged ? 3 : 0);
  }
}

TEST_F(RecordsTest, AVideoRecordOfVersion3700CarriesTheRuntimeRatioButNoBlackBarValues) {
  CVideo video(CRect(0, 0, 100, 80), TRUE);
  video.m_bRuntimeRatio = 1;
  video.m_nBlackBarValue = 2;
  video.m_nAspectJoin = 4;
  struct Case {
    int version;
    int blackBar, aspect;
  } cases[] = {{3700, 0, 0}, {3701, 2, 0}, {3802, 2, 4}};
  // Each version adds one step: 3700 has neither value, 3701 brings the black bar value, and 3802
  // the aspect join as well. A field missing from the record is expected to be 0 in the copy
  // although the source had it set.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    qvtest::WriteAs(c.version);
    const std::vector<BYTE> stored = Store([&](CArchive& ar) { video.Serialize(ar); }, {c.version, false});
    CVideo copy;
    // The states follow the gated values, so a gate that differed between writer and reader would
    // make the states start at the wrong offset. Nothing left unread shows that both sides agree
    // for this version.
    EXPECT_EQ(Load(stored, [&](CArchive& ar) { copy.Serialize(ar); }, {c.version, false}), 0u);
    EXPECT_EQ(copy.m_bRuntimeRatio, 1);
    EXPECT_EQ(copy.m_nBlackBarValue, c.blackBar);
    EXPECT_EQ(copy.m_nAspectJoin, c.aspect);
    ASSERT_NE(copy.GetActivePropState(0), nullptr);
  }
}

TEST_F(RecordsTest, TheRgbVideoWindowKeepsItsPresetCropAndOffsetsInItsRecord) {
  CRGBVideo rgb(CRect(0, 0, 320, 180), TRUE);
  rgb.m_nRGBPreset = 3;
  rgb.m_nResizeMode = 1;
  rgb.m_ptCropPercent = CPoint(50, 25);
  rgb.m_ptOffset = CPoint(512, 150);
  const std::vector<BYTE> own = OwnPart(rgb);
  // Six integers in order: preset 3, resize mode 1, crop 50 and 25 (32 and 19 hex), then offset
  // 512 and 150 (00 02 and 96 in little-endian order). Each point is stored with x before y.
  EXPECT_EQ(Hex(Slice(own, 0, 24)), "03 00 00 00 01 00 00 00 32 00 00 00 19 00 00 00 00 02 00 00 96 00 00 00");
  ExpectRoundTrip(rgb);
  // The tagged record restores every field it carries, the aspect join
  // (its last one) included.
  rgb.m_nAspectJoin = 9;
  const std::vector<BYTE> tagged = Store([&](CArchive& ar) { rgb.Serialize(ar); }, {6200, true});
  CRGBVideo copy;
  // The source holds preset 3, so a copy that still has 11 after the load proves the tagged reader
  // left the preset alone.
  copy.m_nRGBPreset = 11;
  EXPECT_EQ(Load(tagged, [&](CArchive& ar) { copy.Serialize(ar); }, {6200, true}), 0u);
  EXPECT_EQ(copy.m_nAspectJoin, 9);
  EXPECT_EQ(copy.m_ptOffset.x, 512);
  EXPECT_EQ(copy.m_nRGBPreset, 11);  // not in the tagged record
}

TEST_F(RecordsTest, EveryKindReadsTruncatedRecordsAsAFailureNotAsSuccess) {
  std::vector<std::unique_ptr<CDrawObj>> objects;
  CQWNObjectFactory factory;
  // The factory hands over raw pointers, which the vector owns from here on. The sound is not
  // among these ids; its shortened record is covered by its own test.
  for (int id : {19, 23, 24, 25, 32, 33}) objects.emplace_back(factory.NewObject(id, TRUE, 0, 0, 40, 40));
  for (auto& object : objects) {
    SCOPED_TRACE(object->GetClassID());
    const std::vector<BYTE> stored = Store([&](CArchive& ar) { object->Serialize(ar); });
    // Dropping one byte breaks the very last field, which a reader that ignores the end would
    // miss; cutting at half ends the data well inside the record.
    for (size_t cut : {stored.size() - 1, stored.size() / 2}) {
      std::unique_ptr<CDrawObj> copy(factory.NewObject(object->GetClassID(), FALSE, 0, 0, 0, 0));
      EXPECT_THROW(Load(Slice(stored, 0, cut), [&](CArchive& ar) { copy->Serialize(ar); }), CArchiveException);
    }
  }
}

TEST_F(RecordsTest, AStateCountTheRecordCannotHoldIsRefusedNamingTheCountAndTheStates) {
  // The archive holds 32 bytes: room for two states of at least 16 bytes.
  const std::vector<BYTE> bytes(32, 0);
  struct Case {
    int count;
    const char* what;
    CArchiveException::Cause cause;
    const char* message;  // "" for a count that is taken
  };
  // A negative count is a bad index, while a count too large for the data is an early end. With 32
  // bytes and at least 16 per state, 2 fits exactly and 3 would need 48. A null name stands for
  // the default wording, "object states".
  const Case cases[] = {
      {-1, nullptr, CArchiveException::badIndex,
       "Archive error: the data holds an invalid object or class index (a negative count of object states)."},
      {-7, "button states", CArchiveException::badIndex,
       "Archive error: the data holds an invalid object or class index (a negative count of button states)."},
      {3, nullptr, CArchiveException::endOfFile,
       "Archive error: reached the end of the data before the record was complete (a count of 3 object states "
       "exceeds the data)."},
      {2000000000, "gauge states", CArchiveException::endOfFile,
       "Archive error: reached the end of the data before the record was complete (a count of 2000000000 gauge "
       "states exceeds the data)."},
      {2, nullptr, CArchiveException::none, ""},
      {0, "button states", CArchiveException::none, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    std::string message;
    CArchiveException::Cause cause = CArchiveException::none;
    // The exception is caught inside the callback so that its cause and text can both be compared.
    // For an accepted count nothing is thrown, and the cause and message keep their starting
    // values.
    Load(bytes, [&](CArchive& ar) {
      try {
        if (c.what)
          qv::objects::CheckStateCount(ar, c.count, c.what);
        else
          qv::objects::CheckStateCount(ar, c.count);
      } catch (const CArchiveException& e) {
        cause = e.m_cause;
        message = e.what();
      }
    });
    EXPECT_EQ(cause, c.cause);
    EXPECT_EQ(message, c.message);
  }
}

TEST_F(RecordsTest, TheFactoryMakesTheKindsByTypeId) {
  CQWNObjectFactory factory;
  struct Case {
    int id;
    const char* className;
  } cases[] = {{19, "CPanelImage"},     {23, "CVideo"},   {24, "CRGBVideo"},
               {25, "CAnimatedObject"}, {32, "CBattery"}, {33, "CRfIndicator"}};
  for (const Case& c : cases) {
    std::unique_ptr<CDrawObj> object(factory.NewObject(c.id, TRUE, 0, 0, 10, 10));
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(object->GetRuntimeClass()->m_lpszClassName, c.className);
    // The object must report the id it was made from: the truncation test creates its second
    // object from GetClassID, and would otherwise read a record into the wrong kind.
    EXPECT_EQ(object->GetClassID(), c.id);
  }
}

TEST_F(RecordsTest, WidgetAndEmbeddedApplicationRecordsStartAtTheirDefaults) {
  CWidget widget;
  EXPECT_EQ(widget.m_nWidth, 100);
  EXPECT_EQ(widget.m_nHeight, 100);
  EXPECT_EQ(widget.m_bCompile, 1);
  CEmbedApp app;
  EXPECT_EQ(app.m_nWidth, 320);
  EXPECT_EQ(app.m_nHeight, 240);
  EXPECT_EQ(app.m_nOpenCloseJoinType, 1);
  // An empty widget list is its version and a count of 0.
  CWidgetList list;
  const std::vector<BYTE> stored = Store([&](CArchive& ar) { list.Serialize(ar); });
  // 38 18 is 1838 hex, which is 6200, the version; the second integer is the count of widgets.
  EXPECT_EQ(Hex(stored), "38 18 00 00 00 00 00 00");
}

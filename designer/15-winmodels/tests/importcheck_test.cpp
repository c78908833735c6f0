// The checks of picked files: filters, extensions, the name buffer, sizes,
// contents and the sound length limit; every refusal names the file.
#include <gtest/gtest.h>

#include <fstream>

#include "qvtest/testsupport.h"
#include "qvwinmodels/importcheck.h"

namespace {

using namespace qv::windows;

void Write(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// An MPEG-1 layer III stream at 128 kbit/s, 44.1 kHz: 417-byte frames of
// 1152 samples (26.12 ms each), after an ID3v2 tag.
std::vector<unsigned char> Mp3(int frames) {
  std::vector<unsigned char> bytes = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 10};
  bytes.resize(bytes.size() + 10, 0);
  for (int i = 0; i < frames; ++i) {
    std::vector<unsigned char> frame(417, 0);
    frame[0] = 0xFF;
    frame[1] = 0xFB;
    frame[2] = 0x90;
    frame[3] = 0x00;
    bytes.insert(bytes.end(), frame.begin(), frame.end());
  }
  return bytes;
}

TEST(ImportFilters, OfferWhatTheProjectTakes) {
  EXPECT_FALSE(CheckExtension("/x/a.gif", ImageFilter(false), ".%s images not supported in this project"));
  const auto refused = CheckExtension("/x/a.gif", ImageFilter(true), ".%s images not supported in this project");
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(*refused, ".GIF images not supported in this project");
  // Flash-container projects take MP3 sounds, the others WAVE sounds.
  const auto wav = CheckExtension("/x/a.wav", SoundFilter(true), ".%s sound files not supported in this project");
  ASSERT_TRUE(wav.has_value());
  EXPECT_EQ(*wav, ".WAV sound files not supported in this project");
  EXPECT_FALSE(CheckExtension("/x/a.mp3", SoundFilter(true), ".%s sound files not supported in this project"));
  const auto mp3 = CheckExtension("/x/a.mp3", SoundFilter(false), ".%s sound files not supported in this project");
  ASSERT_TRUE(mp3.has_value());
  EXPECT_EQ(*mp3, ".MP3 sound files not supported in this project");
  EXPECT_FALSE(CheckExtension("/x/a.wav", SoundFilter(false), ".%s sound files not supported in this project"));
  // The sound dialog offers only its first entry.
  const auto entries = FilterEntries(SoundFilter(true));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].first, "All Sound Files (*.MP3)");
  EXPECT_EQ(FilterEntries(SoundFilter(false)).front().first, "All Sound Files (*.WAV)");
  EXPECT_EQ(FilterEntries(ImageFilter(false)).size(), 7u);
}

TEST(ImportFilters, TooManyNamesForTheBufferAreRefused) {
  std::vector<CString> names(20, CString(std::string(200, 'a').c_str()));
  EXPECT_TRUE(FitsNameBuffer(names, 4096));
  names.resize(21, names[0]);
  EXPECT_FALSE(FitsNameBuffer(names, 4096));
}

TEST(PickedFiles, ContentMustMatchTheExtensionAndSizeIsBounded) {
  qvtest::TempDir dir;
  Write(dir.file("ok.png"), {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0});
  Write(dir.file("fake.png"), {'G', 'I', 'F', '8', '9', 'a'});
  Write(dir.file("big.bmp"), std::vector<unsigned char>(2048, 'B'));
  EXPECT_FALSE(CheckPickedFile(dir.file("ok.png").c_str(), kMaxImageFileBytes, nullptr).has_value());
  const auto fake = CheckPickedFile(dir.file("fake.png").c_str(), kMaxImageFileBytes, nullptr);
  ASSERT_TRUE(fake.has_value());
  EXPECT_NE(fake->Find(dir.file("fake.png").c_str()), -1);
  EXPECT_NE(fake->Find("not a valid PNG file"), -1);
  const auto big = CheckPickedFile(dir.file("big.bmp").c_str(), 1024, nullptr);
  ASSERT_TRUE(big.has_value());
  EXPECT_NE(big->Find("larger than"), -1);
  const auto missing = CheckPickedFile(dir.file("none.png").c_str(), kMaxImageFileBytes, nullptr);
  ASSERT_TRUE(missing.has_value());
  EXPECT_NE(missing->Find("none.png"), -1);
}

TEST(SoundLength, FramesAreSummedAfterTheTag) {
  const std::vector<unsigned char> bytes = Mp3(383);  // 383 x 26.122 ms
  EXPECT_NEAR(Mp3LengthMs(bytes.data(), bytes.size()), 10005, 2);
  EXPECT_EQ(Mp3LengthMs(reinterpret_cast<const unsigned char*>("nothing"), 7), 0);
}

TEST(SoundLength, TheLimitIsElevenSecondsAndTheOthersAreStillTaken) {
  qvtest::TempDir dir;
  Write(dir.file("short.mp3"), Mp3(402));  // 10.5 s
  Write(dir.file("long.mp3"), Mp3(429));   // 11.2 s
  Write(dir.file("empty.mp3"), {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0});
  const CString shortPath(dir.file("short.mp3").c_str()), longPath(dir.file("long.mp3").c_str());
  const SoundCheck check = CheckSoundFiles({shortPath, longPath, CString(dir.file("empty.mp3").c_str()), "\""}, 11000);
  ASSERT_EQ(check.accepted.size(), 1u);
  EXPECT_EQ(check.accepted[0], shortPath);
  // The file without frames is refused as no MP3; the long one with the
  // ten-second text in the box and the log.
  ASSERT_EQ(check.refusals.size(), 2u);
  CString tooLong;
  tooLong.Format(kSoundTooLong, longPath.GetString());
  EXPECT_EQ(check.refusals[0], tooLong);
  ASSERT_EQ(check.logLines.size(), 1u);
  EXPECT_EQ(check.logLines[0], tooLong);
  // Exactly the limit is accepted; a length that cannot be measured is
  // skipped silently.
  const SoundCheck edge = CheckSoundFiles({shortPath}, 11000, [](const CString&) { return 11000L; });
  EXPECT_EQ(edge.accepted.size(), 1u);
  const SoundCheck unknown = CheckSoundFiles({shortPath}, 11000, [](const CString&) { return 0L; });
  EXPECT_TRUE(unknown.accepted.empty());
  EXPECT_TRUE(unknown.refusals.empty());
}

}  // namespace

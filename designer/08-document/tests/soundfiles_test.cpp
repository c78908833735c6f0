// The sounds of a Kelvo Graphics project written out for the rich-page
// platform, byte for byte, and a sound file's length: read from the file,
// or from the project's sound folder when the file has gone; a missing
// file measures -1, a file that cannot be measured 0 with its message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "document_test_support.h"
#include "qvcore/paths.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvdocument/richpages.h"
#include "qvobjects/soundobj.h"

using namespace doctest;

namespace {

// A PCM WAVE file of `ms` milliseconds at 8000 bytes a second.
std::vector<BYTE> Wave(int ms) {
  std::vector<BYTE> b;
  // Copies exactly four characters and no terminator, so each tag passed in must have four; that
  // is why "fmt " carries its trailing space.
  auto text = [&](const char* t) { b.insert(b.end(), t, t + 4); };
  auto put32 = [&](unsigned v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>(v >> (8 * i)));
  };
  auto put16 = [&](unsigned v) {
    b.push_back(static_cast<BYTE>(v));
    b.push_back(static_cast<BYTE>(v >> 8));
  };
  // One channel of one-byte samples at 8000 a second makes 8 bytes a millisecond: Wave(250) holds
  // 2000 data bytes and is 2044 bytes long with its 44-byte header.
  const unsigned bytes = static_cast<unsigned>(ms) * 8;
  text("RIFF");
  // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes, hence 36 plus
  // the data.
  put32(36 + bytes);
  text("WAVE");
  text("fmt ");
  put32(16);
  put16(1);
  put16(1);
  put32(8000);
  put32(8000);
  put16(1);
  put16(8);
  text("data");
  put32(bytes);
  // 0x80 is the middle level of unsigned 8-bit samples, so the sound is silence. Resizing from the
  // current size appends the data after the header.
  b.resize(b.size() + bytes, 0x80);
  return b;
}

void WriteFile(const std::string& path, const std::vector<BYTE>& bytes) {
  // The stream is a temporary, closed at the end of the statement, so the bytes are on disk when
  // the function returns. The folder must exist already: a failed open is not reported here.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as an empty vector, so comparing it with a sound's bytes
// fails instead of stopping the test.
std::vector<BYTE> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

class SoundFilesTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"}};
    };
    document = NewProject("Lobby.qvp", "DOC-KELVO");
  }
  void TearDown() override { DocumentTest::TearDown(); }
  // A failed ASSERT leaves only this helper, not the test that called it. The sound is tied to its
  // page only once the page has accepted it.
  void AddSound(CPrjItem& page, const char* name, const std::vector<BYTE>& bytes) {
    auto* sound = new CSoundObj(name, bytes.data(), bytes.size());
    ASSERT_EQ(page.AddObject(sound), 1);
    sound->SetPageItem(&page);
  }
  // The export folder ends in a slash, so the tests append file names to it directly.
  std::string Folder() { return qv::NativePath(document->GetSoundExportFolder()); }
  // Destroyed with the fixture, which gtest does after TearDown, so the project is still alive
  // while the base class tears down.
  std::unique_ptr<CPrjDoc> document;
};

TEST_F(SoundFilesTest, TheSoundManagersSoundsAreWrittenIntoTheProjectsSoundFolderByteForByte) {
  // The 20 characters are the whole expected ending; its middle part "Lobby" is the title of the
  // project file Lobby.qvp made in SetUp.
  EXPECT_EQ(document->GetSoundExportFolder().Right(20), "/Pelix/Lobby/sounds/");
  // Without a sound-manager page nothing is written.
  EXPECT_EQ(document->ExportSoundManagerSounds(), 0);
  CPrjItem* manager = document->CreatePageItem(CPrjItem::kSoundManagerPage, FALSE);
  const std::vector<BYTE> bell = Wave(250), odd{'I', 'D', '3', 0, 1, 2};
  AddSound(*manager, "bell.wav", bell);
  AddSound(*manager, "odd.mp3", odd);
  AddSound(*manager, "../escape.wav", bell);  // only its file name is used
  // The folder is prepared by the open road; not there, nothing is written.
  EXPECT_EQ(document->ExportSoundManagerSounds(), 0);
  std::filesystem::create_directories(Folder());
  // A file of the same name is already there, so the export has to replace its content; skipping
  // existing files would fail the comparison below.
  std::ofstream(Folder() + "bell.wav") << "an older copy, longer than the new one's header";
  EXPECT_EQ(document->ExportSoundManagerSounds(), 3);
  EXPECT_EQ(qvtest::Hex(ReadFile(Folder() + "bell.wav")), qvtest::Hex(bell));
  EXPECT_EQ(qvtest::Hex(ReadFile(Folder() + "odd.mp3")), "49 44 33 00 01 02");
  EXPECT_TRUE(std::filesystem::exists(Folder() + "escape.wav"));
  // This path would lie one level above the sound folder. Together with the check before it, it
  // shows that the "../" was dropped and the sound was still written.
  EXPECT_FALSE(std::filesystem::exists(Folder() + "../escape.wav"));
}

// MPEG-1 layer III frames at 128 kbit/s and 44100 Hz (417 bytes, 1152
// samples each).
std::vector<BYTE> Mp3(int frames) {
  std::vector<BYTE> b;
  for (int i = 0; i < frames; ++i) {
    b.insert(b.end(), {0xFF, 0xFB, 0x90, 0x00});
    // 413 bytes of filler after the 4-byte header complete the 417-byte frame, so the next header
    // stands exactly where a reader stepping by frame length looks for it.
    b.resize(b.size() + 413, 0);
  }
  return b;
}

// MP3 sounds pasted into a Kelvo Graphics project: one of 10.5 seconds is
// added, its sound resource plays the pasted file and the sound is
// written into the project's sound folder byte for byte; one of 11.5
// seconds is refused with the 10-seconds message.
TEST_F(SoundFilesTest, PastedMp3SoundsAreMeasuredAndWrittenIntoTheSoundFolder) {
  auto source = NewProject("Source.qvp", "DOC-KELVO");
  CPrjItem* from = source->CreatePageItem(CPrjItem::kSoundManagerPage, FALSE);
  // 402 frames of 1152 samples at 44100 Hz last 10501 ms, and 441 frames last 11520 ms. Dividing
  // the 167634 bytes of the first by the bit rate would give about 10477 ms, so the lengths
  // expected below come from counting samples.
  const std::vector<BYTE> shortOne = Mp3(402), longOne = Mp3(441);
  AddSound(*from, "Short.mp3", shortOne);
  AddSound(*from, "long.mp3", longOne);
  // The list holds only pointers to the source page's sounds, in the order they were added: the
  // short one is the head, the long one the tail.
  CObList sounds;
  for (POSITION pos = from->GetDrawObjList()->GetHeadPosition(); pos;)
    sounds.AddTail(from->GetDrawObjList()->GetNext(pos));
  EXPECT_EQ(CPrjDoc::GetSoundLength(*dynamic_cast<CSoundObj*>(sounds.GetHead())), 10501);
  EXPECT_EQ(CPrjDoc::GetSoundLength(*dynamic_cast<CSoundObj*>(sounds.GetTail())), 11520);
  source->CopySoundsToClipboard(sounds);
  auto resource = std::make_unique<CResourceItem>(document.get(), CResourceItem::kSound, CString("Short.mp3"), FALSE);
  resource->SetSoundPath("/elsewhere/Short.mp3");
  // The unique_ptr is empty after the move, so the resource is followed through the pointer
  // AddItem returns. Its path starts out as "/elsewhere/Short.mp3" so that the change made by the
  // paste can be seen.
  auto* held = static_cast<CResourceItem*>(document->AddItem(std::move(resource)));
  // The folder has to exist before the paste, as the paste also writes the sound file and the
  // export does not create the folder.
  std::filesystem::create_directories(Folder());
  messages.clear();
  EXPECT_EQ(document->PasteSounds(), 1);
  EXPECT_EQ(messages, std::vector<std::string>{"The sound file long.mp3 is longer than 10 seconds, which is the "
                                               "maximum length allowed. The file will not be added."});
  // The test never made this page in the receiving project; the paste did.
  CPrjItem* manager = document->FindSoundManagerPage();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->GetDrawObjList()->GetCount(), 1);
  EXPECT_EQ(dynamic_cast<CSoundObj*>(manager->GetDrawObjList()->GetHead())->GetSoundName(), "Short.mp3");
  EXPECT_EQ(held->GetSoundPath(), "Short.mp3");
  EXPECT_EQ(ReadFile(Folder() + "Short.mp3"), shortOne);
  EXPECT_FALSE(std::filesystem::exists(Folder() + "long.mp3"));
  // Written again under the sound's own name whatever the case asked.
  std::filesystem::remove(Folder() + "Short.mp3");
  document->WriteSoundToPelixFolder("SHORT.MP3");
  EXPECT_EQ(ReadFile(Folder() + "Short.mp3"), shortOne);
  // No sound on the page has this name, so nothing is written.
  document->WriteSoundToPelixFolder("other.mp3");
  EXPECT_FALSE(std::filesystem::exists(Folder() + "other.mp3"));
}

TEST_F(SoundFilesTest, ASoundsLengthComesFromItsFileOrItsCopyInTheSoundFolder) {
  std::filesystem::create_directories(Folder());
  const std::string own = File("chime.wav");
  WriteFile(own, Wave(1500));
  WriteFile(Folder() + "gone.wav", Wave(400));
  // The file starts like a WAVE file but has no format or data chunk after it, so there is nothing
  // to work a length out from.
  std::ofstream(File("broken.wav"), std::ios::binary) << "RIFF....WAVEnothing else";
  const struct {
    std::string path;
    int length;
    bool said;
  } cases[] = {
      {own, 1500, false},
      {File("gone.wav"), 400, false},  // deleted since: the sound folder's copy
      {File("never.wav"), -1, false},  // in neither place
      {File("broken.wav"), 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    messages.clear();
    // The log keeps growing over the cases while the messages are cleared, so new lines are told
    // by comparing with this size.
    const size_t logged = document->GetLog().size();
    EXPECT_EQ(document->GetSoundLength(CString(c.path.c_str()), TRUE), c.length);
    if (!c.said) {
      EXPECT_TRUE(messages.empty());
      EXPECT_EQ(document->GetLog().size(), logged);
      continue;
    }
    const std::string text =
        "The sound file " + c.path + " encountered an error and its length cannot be determined by Quorvel";
    EXPECT_EQ(messages, std::vector<std::string>{text});
    ASSERT_EQ(document->GetLog().size(), logged + 1);
    EXPECT_EQ(document->GetLog().back(), CString(text.c_str()));
  }
  // Unasked, the failure is only logged.
  messages.clear();
  // The second argument decides whether the user sees the message; the result is 0 either way.
  EXPECT_EQ(document->GetSoundLength(CString(File("broken.wav").c_str()), FALSE), 0);
  EXPECT_TRUE(messages.empty());
  // A file that exists keeps its own path; one that has gone is looked up by its bare file name in
  // the sound folder, as the length is.
  EXPECT_EQ(document->GetSoundFilePath(CString(own.c_str())), CString(own.c_str()));
  EXPECT_EQ(document->GetSoundFilePath("/nowhere/gone.wav"), document->GetSoundExportFolder() + "gone.wav");
}

// The sounds on the sound-manager page, by name.
std::vector<std::string> SoundList(CPrjDoc& document) {
  std::vector<std::string> names;
  CPrjItem* page = document.FindSoundManagerPage();
  // A project without the page gives the same empty list as a page without sounds.
  if (!page) return names;
  CObList& objects = *page->GetDrawObjList();
  for (POSITION pos = objects.GetHeadPosition(); pos;)
    if (auto* sound = dynamic_cast<CSoundObj*>(static_cast<CObject*>(objects.GetNext(pos))))
      names.push_back(sound->GetSoundName().GetString());
  return names;
}

TEST_F(SoundFilesTest, APackagesSoundIsAddedUnlessTooLongAndOneThatCannotBeMeasuredWithAWarning) {
  std::filesystem::create_directories(File("pkg/sounds"));
  WriteFile(File("pkg/sounds/chime.wav"), Wave(1500));
  WriteFile(File("pkg/sounds/long.wav"), Wave(12000));
  WriteFile(File("pkg/sounds/odd.mp3"), {'I', 'D', '3', 0, 1, 2});  // no frame to measure
  const std::string folder = File("pkg/sounds");
  // The sound manager's page is there (its first sound makes it otherwise).
  ASSERT_NE(document->CreatePageItem(CPrjItem::kSoundManagerPage, FALSE), nullptr);
  // The cases run in turn on one project, so the sounds add up. A file that cannot be measured is
  // still added, after an error line and a warning; a missing one gets the warning alone and is
  // refused.
  const struct {
    const char* name;
    bool added;
    std::vector<std::string> lines;  // the message log's new lines
  } cases[] = {
      {"chime.wav", true, {}},
      {"long.wav",
       false,
       {"The sound file " + folder +
        "/long.wav is longer than 10 seconds, which is the maximum length allowed. The "
        "file will not be added."}},
      {"odd.mp3",
       true,
       {"The sound file " + folder + "/odd.mp3 encountered an error and its length cannot be determined by Quorvel",
        "WARNING! The size of sound file " + folder + "/odd.mp3 could not be determined."}},
      {"never.wav", false, {"WARNING! The size of sound file " + folder + "/never.wav could not be determined."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t logged = document->GetLog().size();
    const CString path = (folder + "/" + c.name).c_str();
    // The limit is in milliseconds: the 1500 ms sound is under 11000 and the 12000 ms one over it.
    CResourceItem* item = document->AddSoundFileChecked(path, 11000);
    EXPECT_EQ(item != nullptr, c.added);
    EXPECT_EQ(document->FindResource(CResourceItem::kSound, c.name) != nullptr, c.added);
    std::vector<std::string> lines;
    for (size_t i = logged; i < document->GetLog().size(); ++i) lines.push_back(document->GetLog()[i].GetString());
    EXPECT_EQ(lines, c.lines);
    if (!item) continue;
    // For a new sound both fields hold the folder without the file name, unlike a replacing sound,
    // which the next test checks.
    EXPECT_EQ(item->GetSoundPath(), CString(folder.c_str()));
    EXPECT_EQ(item->GetSourcePath(), CString(folder.c_str()));
    EXPECT_EQ(qvtest::Hex(item->GetData()), qvtest::Hex(ReadFile(folder + "/" + c.name)));
  }
  EXPECT_EQ(SoundList(*document), (std::vector<std::string>{"chime.wav", "odd.mp3"}));
  // The error for odd.mp3 went to the log only, so even that case leaves no message.
  EXPECT_TRUE(messages.empty()) << "nothing is asked of the user for new sounds";
  EXPECT_TRUE(document->IsModified());
}

TEST_F(SoundFilesTest, APackagesSoundOfANameTheProjectHasReplacesItWhenTheUserAgrees) {
  std::filesystem::create_directories(File("old"));
  std::filesystem::create_directories(File("new"));
  // Lengths of 500 and 900 ms give files of 4044 and 7244 bytes, so the data tells which of the
  // two chime.wav files the project holds.
  WriteFile(File("old/chime.wav"), Wave(500));
  WriteFile(File("new/chime.wav"), Wave(900));
  // The first sound makes the sound manager's page.
  ASSERT_EQ(document->FindSoundManagerPage(), nullptr);
  ASSERT_NE(document->AddSoundFileChecked(File("old/chime.wav").c_str(), 11000), nullptr);
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  // Answering No returns null and leaves the old sound's data in place, the same result a caller
  // gets for a refused file.
  EXPECT_EQ(document->AddSoundFileChecked(File("new/chime.wav").c_str(), 11000), nullptr);
  // Checked before the second attempt, as the messages are not cleared and that attempt may ask
  // again.
  EXPECT_EQ(messages,
            std::vector<std::string>{"Sound 'chime.wav' already exists. Would you like to replace with new sound?"});
  EXPECT_EQ(qvtest::Hex(document->FindResource(CResourceItem::kSound, "chime.wav")->GetData()), qvtest::Hex(Wave(500)));
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  CResourceItem* item = document->AddSoundFileChecked(File("new/chime.wav").c_str(), 11000);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(document->FindResource(CResourceItem::kSound, "chime.wav"), item);
  EXPECT_EQ(qvtest::Hex(item->GetData()), qvtest::Hex(Wave(900)));
  // A replacing sound keeps its whole path in both fields.
  EXPECT_EQ(item->GetSoundPath(), CString(File("new/chime.wav").c_str()));
  EXPECT_EQ(item->GetSourcePath(), CString(File("new/chime.wav").c_str()));
  // The name appears once: the page's sound was replaced, not joined by a second one.
  EXPECT_EQ(SoundList(*document), std::vector<std::string>{"chime.wav"});
}

}  // namespace

// The sound manager without its window, on an empty project of a panel
// that plays 16-bit mono PCM at 22050 Hz: the join list's rules, sounds
// added from files (and refused with the texts the designer reads), the
// fields of a selected sound, Cancel taking back the page it made, removal,
// previews through a recording player, and the resource tree's sound
// commands (menu, properties' join rule, play, export, delete).
#include "qvwinmodels/soundmanager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "qvapp/app.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvobjects/soundobj.h"
#include "qvundo/actionhistory.h"
#include "qvwinmodels/resourceexport.h"
#include "qvwinmodels/restree.h"
#include "shell_test_support.h"

namespace {

using qv::windows::CSoundManagerModel;

// The defaults are the one format the panel plays, so `Wave{}` is a file that can be added and a
// case changes only what it wants refused. 2000 bytes at 2 bytes a sample make 1000 samples.
struct Wave {
  int channels = 1;
  int rate = 22050;
  int bits = 16;
  int dataBytes = 2000;
  // When false, the last chunk is called "junk" instead of "data" but keeps its length and bytes,
  // so the file is well formed and merely has no samples.
  bool dataChunk = true;
};

// Builds the file in memory as a 44-byte header followed by dataBytes of samples, 2044 bytes for
// the defaults. No pad byte is written after the samples, so dataBytes should be even, as RIFF
// chunks are aligned to two bytes.
std::vector<unsigned char> WaveBytes(const Wave& w) {
  std::vector<unsigned char> b;
  // Appends the low n bytes of v, lowest first, as RIFF wants them whatever the machine's own byte
  // order: 22050 (0x5622) in 4 bytes becomes 22 56 00 00.
  auto put = [&](unsigned v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto text = [&](const char* t) { b.insert(b.end(), t, t + std::strlen(t)); };
  // Bytes for one sample across all channels: 1 * 16 / 8 = 2 for the default, 2 * 16 / 8 = 4 for
  // the stereo case. The byte rate below is built from it, 22050 * 2 = 44100.
  const unsigned block = static_cast<unsigned>(w.channels * w.bits / 8);
  text("RIFF");
  // The RIFF size leaves out its own 8 bytes of id and length, so it is the rest of the header
  // (36) plus the samples: 2036 for a file of 2044 bytes.
  put(36 + static_cast<unsigned>(w.dataBytes), 4);
  text("WAVEfmt ");
  put(16, 4);
  put(1, 2);
  put(static_cast<unsigned>(w.channels), 2);
  put(static_cast<unsigned>(w.rate), 4);
  put(static_cast<unsigned>(w.rate) * block, 4);
  put(block, 2);
  put(static_cast<unsigned>(w.bits), 2);
  text(w.dataChunk ? "data" : "junk");
  put(static_cast<unsigned>(w.dataBytes), 4);
  // A pattern instead of silence, so a shifted or cut copy shows. Byte 1 is 13, which the play
  // test looks for; the cast keeps the low 8 bits, so byte 20 is 260 - 256 = 4.
  for (int i = 0; i < w.dataBytes; ++i) b.push_back(static_cast<unsigned char>(i * 13));
  return b;
}

// Takes the place of a sound device: it keeps what it was asked to play and returns at once.
// Playback does not end by itself, so a test has to tell the model when a sound is done.
class RecordingPlayer : public CSoundPlayer {
 public:
  BOOL Play(const WaveFormat& format, const BYTE* samples, size_t length) override {
    // A refusal returns before anything is recorded, so `played` holds only the sounds that were
    // accepted.
    if (refuse) {
      m_lastError = "no sound device";
      return FALSE;
    }
    // The samples are copied, so a test can look at them after the caller's buffer is gone.
    played.emplace_back(samples, samples + length);
    rates.push_back(format.sampleRate);
    return TRUE;
  }
  void Stop() override { ++stops; }
  void Finish() { NotifyFinished(); }
  bool refuse = false;
  std::vector<std::vector<BYTE>> played;
  std::vector<int> rates;
  int stops = 0;
};

// Each test gets an open project without sounds. What goes through the model's reporter lands in
// `reports`, while texts shown in a box land in `messages`, so a test can tell the two ways apart.
class SoundManagerTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    const CString path = Path("projects/sounds.qvp");
    std::filesystem::create_directories(File("projects"));
    {
      // The project is made and saved in a scope of its own, so this document is destroyed before
      // the shell opens the same file as a second one.
      CPrjDoc empty;
      ASSERT_TRUE(empty.NewProjectOfType(path, "QLT-5000"));
      ASSERT_TRUE(empty.OnSaveDocument(empty.GetPathName()));
    }
    shell = MakeShell();
    // The shell gets a pointer to a member of the fixture, so the template has to be set before
    // the file is opened and taken away again in TearDown.
    shell->SetDocTemplate(&docTemplate);
    shell->RegisterDocTemplates();
    ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
    document = shell->GetLastOpenedDocument();
    ASSERT_NE(document, nullptr);
    // The program's sound output, as the shell's context hands it down.
    shell->GetProjectContext().soundPlayer = std::shared_ptr<CSoundPlayer>(&player, [](CSoundPlayer*) {});
  }
  // The reporter the sound manager's window hands its model: what it
  // reports reaches `reports`, not a box.
  qv::model::Reporter Recorder() {
    // The lambda holds `this`, so a model given this reporter must not outlive the fixture. The
    // models here are locals of the test bodies and end before TearDown.
    return [this](const CString& text, UINT) { reports.push_back(text.GetString()); };
  }
  std::vector<std::string> reports;
  void TearDown() override {
    while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
    // The order matters: the documents are closed above while shell and template still exist, then
    // the template is detached, then the shell goes, and the base class cleans up last. The loop
    // above ends only because closing a document takes it off the project list.
    shell->SetDocTemplate(nullptr);
    shell.reset();
    ShellTest::TearDown();
  }
  CString WriteWave(const std::string& name, const Wave& wave = {}) {
    const std::vector<unsigned char> bytes = WaveBytes(wave);
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before its path is returned. A file of the same name is overwritten.
    std::ofstream(File(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return Path(name);
  }
  // Adds the file through the edit box and Add.
  bool AddFile(CSoundManagerModel& model, const CString& path) {
    // The path has to be in the box first, because Add takes no argument and reads it from there.
    model.OnEditChange(path);
    return model.Add();
  }
  std::vector<std::string> Names(const CSoundManagerModel& model) {
    std::vector<std::string> names;
    for (const CString& name : model.GetSoundNames()) names.emplace_back(name.GetString());
    return names;
  }
  // Puts a sound straight onto the sound page, past the model and its join rules. That lets a test
  // start from a state the model would refuse, such as two sounds on join 7. The first call makes
  // the page and later calls reuse it.
  CSoundObj* PlaceSound(const std::string& name, int join) {
    CPrjItem* page = document->FindSoundManagerPage();
    if (!page) page = document->CreatePageItem(CPrjItem::kSoundManagerPage, FALSE);
    const std::vector<unsigned char> bytes = WaveBytes({});
    auto* sound = new CSoundObj(name.c_str(), bytes.data(), bytes.size());
    sound->SetMainJoin(join);
    sound->SetPageItem(page);
    // The list holds the bare pointer, so the sound belongs to the page from here on; callers use
    // the returned pointer but must not delete it.
    page->GetObjectList()->AddTail(sound);
    return sound;
  }

  CQPCDocTemplate docTemplate;
  std::unique_ptr<CQuorvelShell> shell;
  CPrjDoc* document = nullptr;
  // SetUp hands this member to the shell in a shared_ptr whose deleter does nothing, so dropping
  // the last reference does not try to delete a part of the fixture.
  RecordingPlayer player;
};

TEST_F(SoundManagerTest, TheJoinListKeepsSoundJoinsUniqueAndAudioJoinsApartFromThem) {
  // The audio joins 5, 5, 0 and the sounds' joins 7 and 9.
  PlaceSound("a.wav", 7);
  PlaceSound("b.wav", 9);
  CSoundManagerModel model(document);
  model.SetReporter(Recorder());
  // The audio joins are set before Initialize, which gathers the sounds' joins behind them. The
  // list therefore starts with three audio entries, a 0 where none is set, followed by one entry
  // for each sound placed here.
  model.SetJoin(CSoundManagerModel::kSoundPlaying, 5);
  model.SetJoin(CSoundManagerModel::kMuteSounds, 5);
  model.Initialize();
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(model.GetJoinList(), (std::vector<int>{5, 5, 0, 7, 9}));
  struct Case {
    int join;
    // Picks the rule: true checks the number as an audio join, false as the join of a sound.
    bool system;
    bool accepted;
    const char* message;  // "" for none
  } cases[] = {
      {0, false, true, ""},
      {0, true, true, ""},
      // A sound's join: apart from the audio joins and the other sounds.
      {5, false, false, "A join number must be unique for every sound control in the project."},
      {9, false, false, "A join number must be unique for every sound control in the project."},
      {11, false, true, ""},
      // An audio join: apart from the sounds only.
      {7, true, false, "A system sound join must be unique to all other sound controls in the project."},
      {5, true, true, ""},
      {12, true, true, ""},
  };
  for (const Case& c : cases) {
    reports.clear();
    // Each case gets a model of its own, because an accepted sound join stays in the list: 11
    // would otherwise still be there for the cases after it.
    CSoundManagerModel rules(document);
    rules.SetReporter(Recorder());
    rules.SetJoin(CSoundManagerModel::kSoundPlaying, 5);
    rules.SetJoin(CSoundManagerModel::kMuteSounds, 5);
    rules.Initialize();
    const size_t before = rules.GetJoinList().size();
    EXPECT_EQ(rules.AddJoin(c.join, c.system), c.accepted) << c.join << " " << c.system;
    EXPECT_EQ(reports.empty() ? std::string() : reports.front(), c.message) << c.join << " " << c.system;
    // Only an accepted sound join other than 0 joins the list.
    EXPECT_EQ(rules.GetJoinList().size(), before + (c.accepted && !c.system && c.join != 0 ? 1 : 0));
  }
}

TEST_F(SoundManagerTest, OpeningWithTwoSoundsOnOneJoinTellsItOnceForTheSecond) {
  PlaceSound("a.wav", 7);
  PlaceSound("b.wav", 7);
  PlaceSound("c.wav", 8);
  CSoundManagerModel model(document);
  model.SetReporter(Recorder());
  model.Initialize();
  // The first sound takes 7 unopposed and the second one meets it, so a pair gives one report and
  // not two. The clash is only told: both sounds stay in the list below.
  EXPECT_EQ(reports, std::vector<std::string>{"A join number must be unique for every sound control in the project."});
  EXPECT_EQ(Names(model), (std::vector<std::string>{"a.wav", "b.wav", "c.wav"}));
  // PlaceSound had already made the page, so the model found one and did not make its own.
  EXPECT_FALSE(model.WasPageCreatedHere());
}

TEST_F(SoundManagerTest, AnAudioJoinThatASoundHasIsRefusedAndTheBoxKeepsItsJoin) {
  PlaceSound("a.wav", 7);
  CSoundManagerModel model(document);
  model.SetReporter(Recorder());
  model.SetJoin(CSoundManagerModel::kSoundPlaying, 3);
  model.Initialize();
  // The new number is checked before it is stored, so after a refusal the box, the join list and
  // JoinsChanged are as they were.
  EXPECT_FALSE(model.ChangeJoin(CSoundManagerModel::kSoundPlaying, "7"));
  EXPECT_EQ(reports.back(), "A system sound join must be unique to all other sound controls in the project.");
  EXPECT_EQ(model.GetJoinText(CSoundManagerModel::kSoundPlaying), "3");
  EXPECT_FALSE(model.JoinsChanged());
  // Two audio joins may be the same; NONE is no join.
  EXPECT_TRUE(model.ChangeJoin(CSoundManagerModel::kMuteSounds, "3"));
  EXPECT_TRUE(model.ChangeJoin(CSoundManagerModel::kMuteKeyClicks, "NONE"));
  EXPECT_EQ(model.GetJoinNumber(CSoundManagerModel::kMuteSounds), 3);
  EXPECT_EQ(model.GetJoinText(CSoundManagerModel::kMuteKeyClicks), "NONE");
  // The entries are the playing join 3, the mute join 3, the key click join 0 for NONE, and then
  // the sound's 7.
  EXPECT_EQ(model.GetJoinList(), (std::vector<int>{3, 3, 0, 7}));
  EXPECT_TRUE(model.JoinsChanged());
  // A join the protection reserves.
  CPrjProtect& protect = document->GetPrjData()->m_protect;
  protect.m_bActive = TRUE;
  protect.SetDigitalRange(10, 20);
  reports.clear();
  EXPECT_FALSE(model.ChangeJoin(CSoundManagerModel::kSoundPlaying, "12"));
  EXPECT_EQ(reports, std::vector<std::string>{"Join 12 is protected join"});
  EXPECT_EQ(model.GetJoinText(CSoundManagerModel::kSoundPlaying), "3");
  // Auto takes the first join that no audio join and no sound has.
  EXPECT_TRUE(model.AutoJoin(CSoundManagerModel::kMuteKeyClicks));
  // With 3, 3, 0 and 7 in the list, the lowest free number is 1. It also lies outside the reserved
  // 10 to 20.
  EXPECT_EQ(model.GetJoinNumber(CSoundManagerModel::kMuteKeyClicks), 1);
}

TEST_F(SoundManagerTest, AJoinBoxsNumberIsItsTextAsANumberAndNoneForTextThatIsNoNumber) {
  struct Case {
    const char* typed;
    int number;
    const char* shown;
  };
  const Case cases[] = {
      {"9", 9, "9"}, {"NONE", 0, "NONE"}, {"abc", 0, "NONE"}, {"", 0, "NONE"}, {"-4", 0, "NONE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    CSoundManagerModel model(document);
    model.SetReporter(Recorder());
    // Starting from 5 shows that text which is no number really clears the join to 0 and does not
    // just leave the old one. A negative number counts as none as well, and the change still
    // succeeds, since 0 cannot clash.
    model.SetJoin(CSoundManagerModel::kMuteSounds, 5);
    model.Initialize();
    EXPECT_TRUE(model.ChangeJoin(CSoundManagerModel::kMuteSounds, c.typed));
    EXPECT_EQ(model.GetJoinNumber(CSoundManagerModel::kMuteSounds), c.number);
    EXPECT_EQ(model.GetJoinText(CSoundManagerModel::kMuteSounds), c.shown);
  }
}

TEST_F(SoundManagerTest, AddingASoundMakesThePageShowsItsFieldsAndRefusesWhatCannotBeAdded) {
  CSoundManagerModel model(document);
  model.SetReporter(Recorder());
  model.Initialize();
  // On a project without a sound page, Initialize already counts the page as made here, before a
  // sound is added. Cancel depends on this.
  EXPECT_TRUE(model.WasPageCreatedHere());
  EXPECT_FALSE(model.GetButtons().add);
  model.OnEditChange(WriteWave("chime.wav"));
  // A path in the box turns on the first and fourth flags. The second and third need a selected
  // row, and the fifth is on only while a sound plays.
  EXPECT_EQ(model.GetButtons(), (CSoundManagerModel::Buttons{true, false, false, true, false}));
  ASSERT_TRUE(model.Add());
  CPrjItem* page = document->FindSoundManagerPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetDrawObjList()->GetCount(), 1);
  // Adding does two things: the sound goes onto the page, and its file becomes a resource of the
  // project. Both have to be there.
  EXPECT_NE(document->FindResource(CResourceItem::kSound, "chime.wav"), nullptr);
  EXPECT_EQ(Names(model), std::vector<std::string>{"chime.wav"});
  // The new sound is selected at once, which is why its fields and the row's buttons show without
  // a click in the list.
  EXPECT_EQ(model.GetSelection(), 0);
  EXPECT_EQ(model.GetInfo(), (CSoundManagerModel::Info{"NONE", "PCM", "22050", "16", "mono"}));
  EXPECT_EQ(model.GetButtons(), (CSoundManagerModel::Buttons{true, true, true, true, false}));
  EXPECT_TRUE(reports.empty());

  struct Case {
    const char* what;
    // A function instead of a path, so that a wave file is written only when its case runs.
    std::function<CString()> file;
    const char* message;  // "" for none
  } cases[] = {
      {"the same name again", [&] { return Path("chime.wav"); }, "The sound resource 'chime.wav' already exists."},
      {"a missing file", [&] { return Path("gone.wav"); }, "Could not add sound resource."},
      {"a format the panel does not play",
       [&] {
         return WriteWave("loud.wav", Wave{2, 44100, 16, 400, true});
       },
       "Could not add sound resource.  The format of this sound resource is not supported by the target.\n"
       "The following formats are supported by the target:\n\nFormat\tBits\tChannel\tFrequency (Hz)\n\n"
       "PCM\t16\tmono\t22050\n"},
      {"a WAVE file without samples",
       [&] {
         // This file has the right format but no data chunk. Add refuses it without a word, so the
         // expected message is empty.
         return WriteWave("empty.wav", Wave{1, 22050, 16, 400, false});
       },
       ""},
  };
  for (const Case& c : cases) {
    reports.clear();
    // Both lists are emptied for each case, since a text may arrive by either way and one left
    // from the case before would be taken for this one's.
    messages.clear();
    EXPECT_FALSE(AddFile(model, c.file())) << c.what;
    // A name already taken is told in a box; what cannot be added is reported.
    const std::vector<std::string>& said = reports.empty() ? messages : reports;
    EXPECT_EQ(said.empty() ? std::string() : said.front(), c.message) << c.what;
    EXPECT_LE(reports.size() + messages.size(), 1u) << c.what;
    // The page still holds only chime.wav, so a refused file leaves nothing half added.
    EXPECT_EQ(page->GetDrawObjList()->GetCount(), 1) << c.what;
  }
  // The sound's join (KEY CLICK and a number) in the fields.
  CSoundObj* chime = model.FindSound("chime.wav");
  ASSERT_NE(chime, nullptr);
  chime->SetMainJoin(-1);
  // The join was set on the sound directly, behind the model's back, so the row is selected again
  // to make the model read its fields anew.
  model.OnListSelChange(0);
  EXPECT_EQ(model.GetInfo().join, "KEY CLICK");
  chime->SetMainJoin(31);
  model.OnListSelChange(0);
  EXPECT_EQ(model.GetInfo().join, "31");
  model.OnListSelChange(-1);
  EXPECT_EQ(model.GetInfo(), CSoundManagerModel::Info{});
  // Row -1 means no selection. The path in the box keeps the first flag on, but the fourth goes
  // off although a path is there, because the list was used last.
  EXPECT_EQ(model.GetButtons(), (CSoundManagerModel::Buttons{true, false, false, false, false}));
}

TEST_F(SoundManagerTest, CancelTakesBackThePageItMadeWithOneSoundAndKeepsTwo) {
  {
    // The three blocks work on one document in turn, each starting from what the one before left
    // behind, so their order must not change.
    CSoundManagerModel model(document);
    model.SetReporter(Recorder());
    model.Initialize();
    ASSERT_TRUE(AddFile(model, WriteWave("one.wav")));
    model.Cancel();
    EXPECT_EQ(document->FindSoundManagerPage(), nullptr);
    // The resource goes with the page. If it stayed, the next block could not add one.wav again,
    // as its name would be taken.
    EXPECT_EQ(document->FindResource(CResourceItem::kSound, "one.wav"), nullptr);
  }
  {
    CSoundManagerModel model(document);
    model.SetReporter(Recorder());
    model.Initialize();
    ASSERT_TRUE(AddFile(model, WriteWave("one.wav")));
    ASSERT_TRUE(AddFile(model, WriteWave("two.wav")));
    model.Cancel();
    ASSERT_NE(document->FindSoundManagerPage(), nullptr);
    // With two sounds the page survives Cancel, although this model made it, and it is the page
    // the next block finds.
    EXPECT_EQ(document->FindSoundManagerPage()->GetDrawObjList()->GetCount(), 2);
  }
  // A page that was there before stays, whatever was added.
  {
    CSoundManagerModel model(document);
    model.SetReporter(Recorder());
    model.Initialize();
    EXPECT_FALSE(model.WasPageCreatedHere());
    ASSERT_TRUE(AddFile(model, WriteWave("three.wav")));
    model.Cancel();
    EXPECT_EQ(document->FindSoundManagerPage()->GetDrawObjList()->GetCount(), 3);
  }
}

TEST_F(SoundManagerTest, RemovingTheLastSoundTakesThePageAndUndoBringsBoth) {
  CSoundManagerModel model(document);
  model.SetReporter(Recorder());
  model.Initialize();
  ASSERT_TRUE(AddFile(model, WriteWave("one.wav")));
  model.OnListSelChange(0);
  EXPECT_TRUE(model.RemoveSelected());
  // The page goes with its last sound, and one Undo brings both back, so page and sound are
  // removed as a single undo step.
  EXPECT_EQ(document->FindSoundManagerPage(), nullptr);
  EXPECT_TRUE(model.GetSoundNames().empty());
  EXPECT_EQ(model.GetButtons().remove, false);
  document->Undo();
  ASSERT_NE(document->FindSoundManagerPage(), nullptr);
  EXPECT_EQ(document->FindSoundManagerPage()->GetDrawObjList()->GetCount(), 1);
  EXPECT_FALSE(model.RemoveSoundByName("nothing.wav"));
}

TEST_F(SoundManagerTest, PlayingARowOrTheFileGoesToThePlayerAndAFailureIsTold) {
  PlaceSound("a.wav", 0);
  CSoundManagerModel model(document);
  model.SetReporter(Recorder());
  model.Initialize();
  model.OnListSelChange(0);
  // The argument tells where the sound comes from: false plays the selected row, true the file
  // named in the edit box.
  ASSERT_TRUE(model.Play(false));
  ASSERT_EQ(player.played.size(), 1u);
  EXPECT_EQ(player.played[0].size(), 2000u);
  // 2000 bytes starting with the sample pattern show that the 44 header bytes were left out; with
  // them, byte 1 would be the "I" of "RIFF".
  EXPECT_EQ(player.played[0][1], 13);
  EXPECT_EQ(model.GetButtons(), (CSoundManagerModel::Buttons{false, false, false, false, true}));
  // The player tells the end; the buttons come back.
  model.OnSoundDone(false);
  // The test calls OnSoundDone itself. Until then the model counts as playing and offers only the
  // fifth button, whatever is selected.
  EXPECT_FALSE(model.IsPlaying());
  EXPECT_EQ(model.GetButtons(), (CSoundManagerModel::Buttons{false, true, true, true, false}));
  // With the focus in the edit box, the file plays.
  model.OnEditChange(WriteWave("file.wav", Wave{1, 22050, 16, 600, true}));
  ASSERT_TRUE(model.Play(true));
  ASSERT_EQ(player.played.size(), 2u);
  // The row is still selected, and its sound has 2000 bytes; the 600 show that the file was played
  // instead.
  EXPECT_EQ(player.played[1].size(), 600u);
  model.StopSound();
  EXPECT_GE(player.stops, 1);
  // Without a device: said, and nothing plays.
  player.refuse = true;
  EXPECT_FALSE(model.Play(true));
  EXPECT_FALSE(model.IsPlaying());
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back(), "Could not play sound file '" + File("file.wav") + "'.");
  // Nothing to play: nothing happens.
  reports.clear();
  model.OnEditChange(CString());
  // An empty box does not fall back to the selected row. The player still refuses at this point,
  // so an attempt to play would have left a report.
  EXPECT_FALSE(model.Play(true));
  EXPECT_TRUE(reports.empty());
}

TEST_F(SoundManagerTest, TheWaveDialogRefusesOtherExtensionsAndTakesAWaveFile) {
  CSoundManagerModel model(document);
  model.SetReporter(Recorder());
  model.Initialize();
  CString remembered;
  EXPECT_FALSE(model.TakeWaveFile(Path("tune.mp3")));
  // No tune.mp3 exists on disk, yet the text is about the extension, so that is checked before the
  // file is looked for. It is shown in a box and not reported.
  EXPECT_EQ(messages.back(), ".mp3 sound files not supported in this project");
  // The extension is compared without regard to case. The callback is given the folder of the
  // chosen file, without the file's name.
  EXPECT_TRUE(model.TakeWaveFile(WriteWave("ok.WAV"), [&](const CString& folder) { remembered = folder; }));
  EXPECT_EQ(model.GetSoundPath(), Path("ok.WAV"));
  EXPECT_EQ(std::string(remembered.GetString()), std::filesystem::path(File("ok.WAV")).parent_path().string());
  // A chosen file that is gone: said, and the path emptied.
  reports.clear();
  // The result is true even though the file is missing, because the extension was accepted.
  // Callers learn of the missing file from the emptied path.
  EXPECT_TRUE(model.TakeWaveFile(Path("gone.wav")));
  EXPECT_EQ(reports, std::vector<std::string>{"Could not add sound resource."});
  EXPECT_TRUE(model.GetSoundPath().IsEmpty());
}

TEST_F(SoundManagerTest, OkMarksTheProjectModifiedOnlyWhenSoundsOrJoinsChanged) {
  // Starts from an unmodified project, so that a flag seen later can only come from Accept.
  document->SetProjectModified(FALSE, FALSE);
  {
    CSoundManagerModel model(document);
    model.SetReporter(Recorder());
    model.Initialize();
    // The project had no sound page when this model opened, and that alone does not count as a
    // change.
    model.Accept();
    EXPECT_FALSE(document->GetModifiedFlag());
  }
  {
    CSoundManagerModel model(document);
    model.SetReporter(Recorder());
    model.Initialize();
    // From no join to 4 is a real change. The flag was still clear after the first block, so it is
    // this Accept that sets it.
    ASSERT_TRUE(model.ChangeJoin(CSoundManagerModel::kMuteSounds, "4"));
    model.Accept();
    EXPECT_TRUE(document->GetModifiedFlag());
  }
}

// ---- The resource tree's sound commands ---------------------------------------------------

class SoundTreeHost : public qv::windows::IPrjTreeHost {
 public:
  // The tree needs a host, but the tests read their results from the tree and the document, so
  // these calls do nothing.
  void OpenPageView(CPrjDoc&, CPrjItem&) override {}
  void WarnInvalidSelection() override {}
  UINT ChooseCopyOrMove() override { return 0; }
  void EditLabel(qv::windows::TreeItem) override {}
  void RunFrameCommand(UINT) override {}
};

class ExportDialogs : public qv::windows::IResTreeDialogs {
 public:
  void ShowImageProperties(const qv::windows::CResImageProperties&) override {}
  void ShowFontProperties(const qv::windows::CResFontProperties&) override {}
  bool RunImageExport(qv::windows::CResourceExportModel& model) override {
    // The proposal is noted before it is overwritten, so a test sees both the path the model
    // suggested and the file written to the target. An empty target keeps the proposal.
    proposed.emplace_back(model.exportPath.GetString());
    if (!target.empty()) model.exportPath = target.c_str();
    return ok;
  }
  bool RunSoundExport(qv::windows::CSoundExportModel& model) override {
    proposed.emplace_back(model.exportPath.GetString());
    if (!target.empty()) model.exportPath = target.c_str();
    // Asks for the file to be opened afterwards, which comes back through OpenFile and is recorded
    // there.
    model.openAfterExport = true;
    return ok;
  }
  void OpenFile(const CString& path) override { openedFiles.emplace_back(path.GetString()); }
  std::vector<std::string> proposed, openedFiles;
  std::string target;
  bool ok = true;
};

TEST_F(SoundManagerTest, TheResourceTreeOffersASoundsCommandsAndKeepsItsJoinRule) {
  CSoundObj* a = PlaceSound("a.wav", 7);
  CSoundObj* b = PlaceSound("b.wav", 9);
  SoundTreeHost host;
  // Host and dialogs are handed over as pointers and declared before the tree, so they are
  // destroyed after it.
  ExportDialogs dialogs;
  qv::windows::CResTreeModel tree(*shell, &host);
  tree.SetDialogs(&dialogs);
  tree.SyncProjects();
  tree.SetActive(true);
  const qv::windows::TreeItem project = tree.GetProjectItemOf(document);
  const qv::windows::TreeItem folder = tree.FindFolder(project, "Sound Files");
  ASSERT_NE(folder, qv::windows::kNoTreeItem);
  qv::windows::TreeItem itemA = qv::windows::kNoTreeItem;
  for (qv::windows::TreeItem child : tree.GetChildren(folder))
    if (tree.GetSoundOfItem(child) == a) itemA = child;
  ASSERT_NE(itemA, qv::windows::kNoTreeItem);
  // The commands act on the selection and take no item, so the row has to be clicked before each
  // group of them.
  tree.OnLeftDown(itemA, false);
  std::vector<std::string> labels;
  for (const qv::windows::CTreeMenuEntry& entry : tree.BuildContextMenu(itemA))
    if (!entry.text.IsEmpty()) labels.emplace_back(entry.text.GetString());
  EXPECT_EQ(labels,
            (std::vector<std::string>{"&Copy\tCtrl+C", "&Delete\tDel", "&Export Sound(s)", "Proper&ties\tCtrl+P",
                                      "P&lay Sound", "Stop Sound", "Show &Tree Tooltip\tCtrl+T"}));

  // Copied and pasted onto the sound folder of its own project: the name
  // is there already, so nothing is added and the designer is told.
  ASSERT_TRUE(tree.OnKey('C', true, false));
  tree.OnLeftDown(folder, false);
  std::vector<std::string> pasteMenu;
  // A grayed entry gets a "~" in front, so finding "&Paste" without one proves that the entry is
  // there and can be used.
  for (const qv::windows::CTreeMenuEntry& entry : tree.BuildContextMenu(folder))
    if (!entry.text.IsEmpty())
      pasteMenu.emplace_back(std::string(entry.IsGrayed() ? "~" : "") + entry.text.GetString());
  EXPECT_NE(std::find(pasteMenu.begin(), pasteMenu.end(), "&Paste\tCtrl+V"), pasteMenu.end());
  const INT_PTR sounds = a->GetPageItem() ? static_cast<CPrjItem*>(a->GetPageItem())->GetObjectList()->GetCount() : 0;
  // The command counts as handled even though nothing is added, so the result alone does not show
  // the refusal; the text and the unchanged count do.
  ASSERT_TRUE(tree.RunCommand(qv::windows::CResTreeModel::kCmdPasteSounds));
  // A shell without windows says it on its error output.
  EXPECT_NE(ErrorText().find("quorvel: The sound a.wav already exists.\n"), std::string::npos) << ErrorText();
  EXPECT_EQ(static_cast<CPrjItem*>(a->GetPageItem())->GetObjectList()->GetCount(), sounds);
  // The click on the folder moved the selection away, and playing, exporting and deleting below
  // need the sound selected again.
  tree.OnLeftDown(itemA, false);

  // Play hands the sound's samples to the player.
  ASSERT_TRUE(tree.RunCommand(qv::windows::CResTreeModel::kCmdPlaySound));
  ASSERT_EQ(player.played.size(), 1u);
  EXPECT_EQ(player.played[0].size(), 2000u);
  EXPECT_TRUE(tree.RunCommand(qv::windows::CResTreeModel::kCmdStopSound));

  // A join another sound has is put back after the properties dialog.
  qv::windows::CSoundManagerModel manager(document);
  manager.SetReporter(Recorder());
  manager.TakeProjectJoins();
  // The lambda plays the part of the properties dialog. It puts 9, the join of b.wav, on a.wav;
  // the check runs after it returns, and the old 7 is put back.
  manager.EditSoundProperties(*a, [&](CSoundObj& sound) {
    sound.SetMainJoin(b->GetMainJoin());
    return 1;
  });
  EXPECT_EQ(a->GetMainJoin(), 7);
  EXPECT_EQ(reports.back(), "A join number must be unique for every sound control in the project.");
  manager.EditSoundProperties(*a, [&](CSoundObj& sound) {
    sound.SetMainJoin(8);
    return 1;
  });
  // 8 is free, so it stays. The check refuses only joins that are taken, not every change.
  EXPECT_EQ(a->GetMainJoin(), 8);

  // Export: the proposal beside the project, the bytes unchanged.
  dialogs.target = File("out.wav");
  ASSERT_TRUE(tree.RunCommand(qv::windows::CResTreeModel::kCmdExportSounds));
  ASSERT_EQ(dialogs.proposed.size(), 1u);
  // The proposal is the project's folder joined with the sound's name, while the file itself goes
  // to the target set above.
  EXPECT_EQ(dialogs.proposed[0], File("projects/a.wav"));
  std::ifstream in(File("out.wav"), std::ios::binary);
  // The extra parentheses around the first argument are needed: without them the line would
  // declare a function instead of reading the file.
  const std::vector<char> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::vector<unsigned char> expected = WaveBytes({});
  // With both ends given, std::equal compares the lengths too. The cast is needed where char is
  // signed: byte 11 is 143 and would be read as -113.
  EXPECT_TRUE(std::equal(written.begin(), written.end(), expected.begin(), expected.end(),
                         [](char x, unsigned char y) { return static_cast<unsigned char>(x) == y; }))
      << written.size() << " bytes written";
  EXPECT_EQ(dialogs.openedFiles, std::vector<std::string>{File("out.wav")});

  // Delete takes the sound off the page as one undo step.
  ASSERT_TRUE(tree.RunCommand(qv::windows::CResTreeModel::kCmdDeleteSounds));
  // b.wav is left, so the page stays, unlike when the last sound is removed.
  EXPECT_EQ(document->FindSoundManagerPage()->GetDrawObjList()->GetCount(), 1);
  document->Undo();
  EXPECT_EQ(document->FindSoundManagerPage()->GetDrawObjList()->GetCount(), 2);
}

// Sounds dragged onto another project (its item or its sound folder) are
// copied onto that project's sound page; onto their own folder or a
// picture folder they are refused.
TEST_F(SoundManagerTest, SoundsDraggedOntoAnotherProjectAreCopiedToItsSoundPage) {
  PlaceSound("a.wav", 7);
  const CString otherPath = Path("projects/other.qvp");
  {
    // As in SetUp, the new project's document is gone before the shell opens the file.
    CPrjDoc empty;
    ASSERT_TRUE(empty.NewProjectOfType(otherPath, "QLT-5000"));
    ASSERT_TRUE(empty.OnSaveDocument(empty.GetPathName()));
  }
  ASSERT_EQ(shell->OpenProjectFile(otherPath), CQuorvelShell::kOpened);
  CPrjDoc* other = shell->GetLastOpenedDocument();
  ASSERT_NE(other, document);
  SoundTreeHost host;
  qv::windows::CResTreeModel tree(*shell, &host);
  tree.SyncProjects();
  tree.SetActive(true);
  const qv::windows::TreeItem project = tree.GetProjectItemOf(document);
  const qv::windows::TreeItem otherProject = tree.GetProjectItemOf(other);
  const qv::windows::TreeItem folder = tree.FindFolder(project, "Sound Files");
  ASSERT_NE(folder, qv::windows::kNoTreeItem);
  tree.OnLeftDown(tree.GetChildren(folder).front(), false);
  EXPECT_EQ(tree.ClassifyDragSelection(), 8);
  // The sound's own folder, its own project and no item at all give the same answer, and only the
  // other project gives a different one, so a sound cannot be copied onto the page it is already
  // on.
  EXPECT_EQ(tree.GetDropAction(folder, false), 4);
  EXPECT_EQ(tree.GetDropAction(project, false), 4);
  EXPECT_EQ(tree.GetDropAction(qv::windows::kNoTreeItem, true), 4);
  ASSERT_EQ(tree.GetDropAction(otherProject, false), 2);
  ASSERT_TRUE(tree.DropOnProject(otherProject));
  CPrjItem* page = other->FindSoundManagerPage();
  // The other project was empty, so the drop has to make its sound page before it can put the copy
  // there.
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->GetDrawObjList()->GetCount(), 1);
  EXPECT_EQ(static_cast<CSoundObj*>(page->GetDrawObjList()->GetHead())->GetSoundName(), "a.wav");
  // The drop also makes the target the current project, and the tree now has a sound folder under
  // it.
  EXPECT_EQ(tree.GetCurrentProject(), other);
  EXPECT_NE(tree.FindFolder(otherProject, "Sound Files"), qv::windows::kNoTreeItem);
}

}  // namespace

// What the kinds do beside their records: the WAVE header, presets and
// resizing, joins, the project's embedded applications and widgets and
// the models of their dialogs.
#include <gtest/gtest.h>

#include "qvdemoproject/demoproject.h"
#include "kinds_support.h"
#include "qvdocument/resourceitem.h"
#include "qvgdi/cdc.h"
#include "qvgditesting/testing.h"
#include "qvmodel/imagestates.h"
#include "qvobjects/animatedobject.h"
#include "qvmodel/convertwarning.h"
#include "qvobjects/appdialogs.h"
#include "qvobjects/panelimage.h"
#include "qvobjects/projectapps.h"
#include "qvobjects/soundobj.h"
#include "qvobjects/video.h"
#include "qvmodel/unknown.h"

using namespace kindstest;

namespace {

// Adds nothing to KindsTest. The derived class only gives these tests a suite name of their own,
// so they can be filtered and reported apart from other tests on the same fixture.
class BehaviourTest : public KindsTest {};

// Builds a small WAVE file in memory. The fixed header fills bytes 0 to 35, extra goes in from
// byte 36, and then come the data tag, its length and four sample bytes. Without extra that makes
// 36 + 4 + 4 + 4 = 48 bytes, and the tests below patch and cut the result by these positions.
std::vector<BYTE> Wave(WORD tag, int channels, int rate, int bits, const std::string& extra = "") {
  std::vector<BYTE> b;
  // Writes the n low bytes of v, lowest first, as RIFF files store numbers. The rate 22050 is
  // 0x5622, so it goes out as 22 56 00 00.
  auto put = [&](unsigned v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<BYTE>(v >> (8 * i)));
  };
  for (char c : std::string("RIFF")) b.push_back(static_cast<BYTE>(c));
  // This size is a constant and does not follow the real length, and the format chunk size below
  // stays 16 even when extra is given. The tests that expect a valid header therefore also show
  // that the reader does not insist on matching sizes.
  put(100, 4);
  for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<BYTE>(c));
  put(16, 4);
  put(tag, 2);
  put(static_cast<unsigned>(channels), 2);
  put(static_cast<unsigned>(rate), 4);
  // Bytes per second, then bytes per sample frame. For 22050 Hz, mono, 16 bits these are 22050 * 1
  // * 16 / 8 = 44100 and 1 * 16 / 8 = 2.
  put(static_cast<unsigned>(rate * channels * bits / 8), 4);
  put(static_cast<unsigned>(channels * bits / 8), 2);
  put(static_cast<unsigned>(bits), 2);
  for (char c : extra) b.push_back(static_cast<BYTE>(c));
  for (char c : std::string("data")) b.push_back(static_cast<BYTE>(c));
  put(4, 4);
  put(0x01020304, 4);
  return b;
}

// Stands in for a sound output: it plays nothing and keeps what it was asked to do. Entry i of
// played and entry i of lengths belong to the same Play call, and stops counts the Stop calls. The
// tests hold it in a shared_ptr, as the preview calls take it that way.
class RecordingPlayer : public CSoundPlayer {
 public:
  BOOL Play(const WaveFormat& f, const BYTE*, size_t length) override {
    played.push_back(SoundSignature(f).GetString());
    lengths.push_back(length);
    // Reporting success is what lets PlayPreview succeed and leave the preview open in the tests
    // below.
    return TRUE;
  }
  void Stop() override { ++stops; }
  std::vector<std::string> played;
  std::vector<size_t> lengths;
  int stops = 0;
};

}  // namespace

// Checks the path from header bytes to the signature text, and then that CreateSoundObject holds
// that text against the panel's list. The two wave files offered to the panel differ in the
// channel count alone, so the refusal can only come from the signature.
TEST_F(BehaviourTest, WaveHeadersGiveTheSignaturesThePanelsList) {
  struct Case {
    WORD tag;
    int channels, rate, bits;
    const char* signature;
  } cases[] = {{1, 1, 22050, 16, "PCM,16,mono,22050"}, {2, 2, 11025, 8, "NON-PCM,8,stereo,11025"}};
  for (const Case& c : cases) {
    const std::vector<BYTE> w = Wave(c.tag, c.channels, c.rate, c.bits);
    const WaveFormat f = ReadWaveHeader(w.data(), w.size());
    ASSERT_TRUE(f.valid);
    EXPECT_EQ(std::string(SoundSignature(f).GetString()), c.signature);
  }
  // QV-3500 lists PCM,16,mono,22050 only.
  const std::vector<BYTE> good = Wave(1, 1, 22050, 16);
  // Two channels turn the signature into its stereo form, which the panel does not list.
  const std::vector<BYTE> bad = Wave(1, 2, 22050, 16);
  const qvpanelcaps::PanelRef panel("QV-3500");
  EXPECT_NE(CreateSoundObject("good.wav", TRUE, good.data(), good.size(), panel), nullptr);
  EXPECT_EQ(CreateSoundObject("bad.wav", TRUE, bad.data(), bad.size(), panel), nullptr);
  CString message;
  // The same bytes were accepted above. With the additional TRUE they are refused because they are
  // not mp3 data, and the reason comes back through the message pointer, built with the file name.
  EXPECT_EQ(CreateSoundObject("bad.wav", TRUE, good.data(), good.size(), panel, TRUE, &message), nullptr);
  EXPECT_EQ(message, "bad.wav is not an mp3 file");
}

TEST_F(BehaviourTest, TheFirstDataTagAnywhereCountsAndNothingIsReadPastTheBytes) {
  // "data" inside the format chunk's extra bytes is taken as the tag.
  const std::vector<BYTE> early = Wave(1, 1, 22050, 16, std::string("data\x02\x00\x00\x00", 8));
  WaveFormat f = ReadWaveHeader(early.data(), early.size());
  ASSERT_TRUE(f.valid);
  EXPECT_EQ(f.dataLength, 2u);
  // The planted tag starts at byte 36, right behind the fixed header. Its four letters and four
  // length bytes put the samples at 36 + 8 = 44. The real data tag sits there, but it is no longer
  // looked at as a tag.
  EXPECT_EQ(f.dataOffset, 44u);
  // Shorter than the fixed header, no RIFF, or no data: refused.
  std::vector<BYTE> w = Wave(1, 1, 22050, 16);
  // One byte short of the 36 byte header, so the upper byte of the bits field is missing.
  EXPECT_FALSE(ReadWaveHeader(w.data(), 35).valid);
  std::vector<BYTE> noRiff = w;
  noRiff[0] = 'X';
  EXPECT_FALSE(ReadWaveHeader(noRiff.data(), noRiff.size()).valid);
  // A length that runs past the end is cut to the bytes there are.
  std::vector<BYTE> liar = w;
  // The last eight bytes are the length field and the four samples, so size - 8 is the lowest
  // length byte, at 40. Setting three of the four bytes gives 0x00FFFFFF, far more than the four
  // bytes that follow.
  liar[liar.size() - 8] = 0xFF, liar[liar.size() - 7] = 0xFF, liar[liar.size() - 6] = 0xFF;
  f = ReadWaveHeader(liar.data(), liar.size());
  ASSERT_TRUE(f.valid);
  EXPECT_EQ(f.dataLength, 4u);
}

// Follows one sound through opening and closing a preview, and then through the two ways a preview
// can fail to start: a file that is not there and no player at all.
TEST_F(BehaviourTest, PreviewsGoToThePlayerAndStopThroughIt) {
  auto player = std::make_shared<RecordingPlayer>();
  const std::vector<BYTE> wave = qv::demo::MakeDemoWave();
  CSoundObj sound(CString("tone.wav"), wave.data(), wave.size());
  EXPECT_TRUE(sound.PlayPreview(player));
  EXPECT_TRUE(sound.IsPreviewOpen());
  sound.ClosePreview();
  EXPECT_EQ(player->stops, 1);
  EXPECT_EQ(player->played, std::vector<std::string>{"PCM,8,mono,11025"});
  // The player is handed the sample bytes without the header. At 11025 one-byte samples a second,
  // 1102 bytes are about a tenth of a second.
  EXPECT_EQ(player->lengths, std::vector<size_t>{1102});
  // A file that cannot be read leaves the sound's own bytes.
  EXPECT_FALSE(sound.PlayFile(CString(dir.file("missing.wav").c_str()), player));
  EXPECT_TRUE(sound.GetSoundData() == wave);
  // Without a player the call reports failure, and the sound must not count as open afterwards, or
  // a later close would have a preview to end that never began.
  EXPECT_FALSE(sound.PlayPreview(nullptr));
  EXPECT_FALSE(sound.IsPreviewOpen());
}

// Two players (the outputs of two owners): each preview stops the player
// it plays on, and a preview whose player has gone closes without it.
TEST_F(BehaviourTest, APreviewStopsThePlayerItPlaysOnEvenAfterThatPlayerHasGone) {
  auto first = std::make_shared<RecordingPlayer>();
  auto second = std::make_shared<RecordingPlayer>();
  const std::vector<BYTE> wave = qv::demo::MakeDemoWave();
  CSoundObj one(CString("one.wav"), wave.data(), wave.size());
  CSoundObj two(CString("two.wav"), wave.data(), wave.size());
  ASSERT_TRUE(one.PlayPreview(first));
  ASSERT_TRUE(two.PlayPreview(second));
  // Stopping one sound must reach the first player only. A sound that stopped whichever player was
  // used last would raise the count of second here.
  one.StopPreview();
  EXPECT_EQ(first->stops, 1);
  EXPECT_EQ(second->stops, 0);
  two.ClosePreview();
  EXPECT_EQ(first->stops, 1);
  EXPECT_EQ(second->stops, 1);
  // The first player goes while its preview is still open.
  first.reset();
  // Both calls run after the test has let go of the first player. They must neither use it nor
  // turn to the second one, whose count has to stay at 1.
  one.StopPreview();
  one.ClosePreview();
  EXPECT_FALSE(one.IsPreviewOpen());
  EXPECT_EQ(second->stops, 1);
}

// Tests the upper end of the range on both sides: the panel's highest digital join is accepted and
// the next number is refused with a text that names the range. The limit is read from the panel
// data, so the test still holds if that number changes.
TEST_F(BehaviourTest, ASoundOnlyPanelKeepsSoundJoinsInsideItsDigitalRange) {
  const qvpanelcaps::PanelRef panel("ZRVHD");
  // The test needs a panel that handles sound only. If the data does not describe this one as
  // such, the test is skipped and does not count as failed.
  if (!panel.IsSoundOnlyPanel()) GTEST_SKIP() << "no sound-only panel in the database";
  CString why;
  const int high = panel.GetMaxDigitalJoin();
  EXPECT_TRUE(CSoundObj::CheckSoundOnlyJoin(panel, high, &why));
  EXPECT_FALSE(CSoundObj::CheckSoundOnlyJoin(panel, high + 1, &why));
  EXPECT_NE(why.Find("between"), -1);
}

// Covers both ways a video window gets its shape: ApplySizePreset, which works from the presets
// and the page, and ConstrainResizeRect, which corrects a rectangle while a handle is dragged. In
// each case the left and top edges stay and the right or bottom edge moves.
TEST_F(BehaviourTest, SizeAndAspectPresetsFollowThePage) {
  auto doc = Project("QV-3500");
  CPrjItem* page = doc->CreatePageItem("Main", FALSE);
  auto* video = new CVideo(CRect(10, 20, 410, 320), TRUE);
  page->GetObjectList()->AddTail(video);
  // Preset 1 is 4:3 and takes the height from the width: 400 wide gives 400 * 3 / 4 = 300.
  video->m_nAspectPreset = 1;
  video->ApplySizePreset();
  EXPECT_EQ(video->m_position, CRect(10, 20, 410, 320));  // 300 high already
  // 310 high is ten pixels off, so the height is pulled back to 300.
  video->m_position = CRect(10, 20, 410, 330);
  video->ApplySizePreset();
  EXPECT_EQ(video->m_position.Height(), 300);
  // 301 high lies within the one pixel of tolerance. Rounding in an earlier resize therefore does
  // not make the window move again each time the preset is applied.
  video->m_position = CRect(10, 20, 410, 321);
  video->ApplySizePreset();
  EXPECT_EQ(video->m_position.Height(), 301);  // one pixel off is left
  video->m_nAspectPreset = 0;
  // Size preset 2 takes half the page in each direction, 320 x 240, so the corner at (10, 20)
  // gives the right and bottom edges 330 and 260. The size is then fixed by the page, and the
  // window offers no handles.
  video->m_nSizePreset = 2;
  video->ApplySizePreset();
  EXPECT_EQ(video->m_position, CRect(10, 20, 330, 260));  // 640 x 480 page
  EXPECT_EQ(video->GetHandleCount(), 0);
  // Dragging with a 16:9 preset.
  CVideo free(CRect(0, 0, 320, 100), TRUE);
  free.m_nAspectPreset = 2;
  CRect r(0, 0, 320, 100);
  // With handle 4 the width leads and the height follows: 320 * 9 / 16 = 180.
  free.ConstrainResizeRect(r, 4);
  EXPECT_EQ(r.Height(), 180);
  r = CRect(0, 0, 100, 90);
  // With handle 2 the height leads and the width follows: 90 * 16 / 9 = 160.
  free.ConstrainResizeRect(r, 2);
  EXPECT_EQ(r.Width(), 160);
}

TEST_F(BehaviourTest, TheRgbCropPositionBecomesPixelsOfThePage) {
  CRGBVideo rgb(CRect(0, 0, 100, 100), TRUE);
  rgb.m_ptCropPercent = CPoint(50, 25);
  rgb.DeriveOffsetFromCrop(CSize(1024, 600));
  // Each axis is a percentage of the page's own side: 1024 * 50 / 100 = 512 across and 600 * 25 /
  // 100 = 150 down.
  EXPECT_EQ(rgb.m_ptOffset, CPoint(512, 150));
}

// Runs one RGB window through the calls that deal with its joins. In all of them a join of 0 means
// that none is set: it is not exported, matches no search and is not moved by an offset.
TEST_F(BehaviourTest, VideoJoinsListOffsetAndClear) {
  CRGBVideo rgb(CRect(0, 0, 100, 100), TRUE);
  rgb.m_nInputJoin = 20;
  EXPECT_EQ(rgb.ExportJoinList(), "|JOIN=20~IO=INPUT~TYPE=ANALOG~DESC=VIDEO_INPUT");
  rgb.m_nInputJoin = 0;
  rgb.m_nBlackBarJoin = 50;
  BOOL found = FALSE;
  // The last argument is added to the window's own join before the comparison, so 50 + 5 matches
  // 55.
  EXPECT_TRUE(rgb.MatchAnalogJoin(55, FALSE, 0, &found, nullptr, nullptr, 5));
  EXPECT_TRUE(found);
  // The input join is 0 at this point and the offset is 0 too. A plain comparison would report a
  // match, so unset joins have to be passed over.
  EXPECT_FALSE(rgb.MatchAnalogJoin(0, FALSE, 0, &found, nullptr, nullptr, 0));
  rgb.m_nLeftJoin = 5;
  rgb.m_nHeightJoin = 7;
  rgb.m_nAspectJoin = 2;
  // The translucency value carries two things: a join in the high word, here 3, and the level in
  // the low word, here 80.
  rgb.GetActivePropState(0)->SetTranslucency((3 << 16) | 80);
  // The first offset goes to digital joins and the second to analog ones. The aspect join goes
  // from 2 to 12, the left join from 5 to 105, and the unset top join stays 0.
  rgb.ApplyPasteOffsets(10, 100);
  EXPECT_EQ(rgb.m_nLeftJoin, 105);
  EXPECT_EQ(rgb.m_nHeightJoin, 107);
  EXPECT_EQ(rgb.m_nTopJoin, 0);
  EXPECT_EQ(rgb.m_nAspectJoin, 12);
  // Only the join in the high word moves, from 3 to 103. Adding the offset to the whole value
  // would have changed the level of 80.
  EXPECT_EQ(rgb.GetActivePropState(0)->GetTranslucency(), (103 << 16) | 80);
  CStringArray lines;
  // The middle entry is the one added to analog joins, so input join 4 is shown as 1004, while the
  // unset transition join is shown as 0 and not as 1000.
  int offsets[3] = {0, 1000, 0};
  rgb.m_nInputJoin = 4;
  rgb.GetJoinInfoText(lines, CString(), CString(), offsets);
  ASSERT_EQ(lines.GetSize(), 3);
  EXPECT_EQ(lines[0], "Video Input Join: 1004");
  EXPECT_EQ(lines[1], "Transition Effect Join: 0");
}

// Checks that the image's serial and analog joins are exported with their own type and direction,
// that clearing one type of join leaves the other alone, and that a resize keeps the shape of the
// picture.
TEST_F(BehaviourTest, ImageJoinsAndClearing) {
  CPanelImage image(CRect(0, 0, 20, 20), TRUE);
  image.m_nSerialPathJoin = 3;
  image.m_nErrorReportJoin = 4;
  EXPECT_EQ(image.ExportJoinList(),
            "|JOIN=3~IO=INPUT~TYPE=SERIAL~DESC=DYNAMIC_IAMGE"
            "|JOIN=4~IO=OUTPUT~TYPE=ANALOG~DESC=DYNAMIC_IAMGE_ERROR");
  // Clearing is tested only where the current panel has dynamic graphics. Type 1 touches neither
  // join; type 2 clears the analog error join and leaves the serial path join at 3.
  if (pnlHasDynamicGraphic()) {
    image.ClearJoins(1);
    EXPECT_EQ(image.m_nSerialPathJoin, 3);
    image.ClearJoins(2);
    EXPECT_EQ(image.m_nErrorReportJoin, 0);
    EXPECT_EQ(image.m_nSerialPathJoin, 3);
  }
  // Keep-aspect resizing of a 200 x 100 picture.
  image.m_bKeepAspectOnResize = 1;
  CRect r(0, 0, 300, 10);
  // Handle 4 takes the height from the width, 300 * 100 / 200 = 150. Handle 2 below goes the other
  // way, 50 * 200 / 100 = 100. The side that follows is overwritten, whatever it was before.
  image.ConstrainResizeRect(200, 100, r, 4);
  EXPECT_EQ(r.Height(), 150);
  r = CRect(0, 0, 10, 50);
  image.ConstrainResizeRect(200, 100, r, 2);
  EXPECT_EQ(r.Width(), 100);
}

// With no touch join the forward and stop joins are both listed. Once a touch join is set, it is
// listed alone, though the other two still have their numbers.
TEST_F(BehaviourTest, AnimationJoinsPreferTheTouchJoin) {
  CAnimatedObject a(CRect(0, 0, 10, 10), TRUE);
  a.m_nFwdJoin = 5;
  a.m_nStopJoin = 6;
  CObList list;
  EXPECT_TRUE(a.GetDigitalJoins(&list, 0));
  EXPECT_EQ(list.GetCount(), 2);
  // The list holds bare pointers and does not delete them, so the caller frees the entries.
  // RemoveAll must follow, because the list is filled again and would otherwise still hold the
  // freed pointers.
  for (POSITION p = list.GetHeadPosition(); p;) delete list.GetNext(p);
  list.RemoveAll();
  a.m_nTouchDigitalJoin = 9;
  EXPECT_TRUE(a.GetDigitalJoins(&list, 0));
  EXPECT_EQ(list.GetCount(), 1);
  for (POSITION p = list.GetHeadPosition(); p;) delete list.GetNext(p);
  a.RemoveFrameAt(5);  // past the end: nothing
  // The frame is found again by file name alone: the folder is ignored and so is upper or lower
  // case.
  a.AddFrameName("C:\\pics\\One.BMP");
  EXPECT_TRUE(a.IsFrameImage("one.bmp"));
  EXPECT_EQ(a.CountImageUses("ONE.bmp"), 1);
}

// Goes from an empty list through filling it for one panel to changing to another. The number of
// applications a panel offers comes from the panel data, so the test reads it and does not fix it.
TEST_F(BehaviourTest, EmbeddedApplicationsFollowThePanelModel) {
  CEmbedAppList list;
  list.SetPageSize(CSize(640, 480));
  // Neither of these negative types is a real application, so nothing may be added for them.
  list.AddDefaultApp(-19, "HMDX-10");
  list.AddDefaultApp(-1, "HMDX-10");
  EXPECT_EQ(list.GetCount(), 0);
  // A type that is not in the list gives an empty rectangle and no failure.
  EXPECT_EQ(list.GetAppRect(0), CRect(0, 0, 0, 0));
  list.AddAllForPanel("HMDX-10");
  const int offered = list.GetCount();
  for (CEmbedApp* app = list.GetFirst(); app; app = list.GetNext()) {
    EXPECT_LE(app->m_nWidth, 640);
    EXPECT_LE(app->m_nHeight, 480);
  }
  if (offered > 0) {
    CEmbedApp* first = list.GetAt(0);
    first->m_nLeft = 10;
    // GetAt takes a position in the list, but GetAppRect takes an application type, so the type of
    // the first entry is passed here and not 0.
    EXPECT_EQ(list.GetAppRect(first->m_nAppType).left, 10);
  }
  // A panel without embedded applications keeps none of them.
  list.ChangePanel("QV-3500");
  EXPECT_EQ(list.GetCount(), pnlGetFirstEmbedAppForPanel("QV-3500") == -19 ? 0 : list.GetCount());
  EXPECT_EQ(GetEmbeddedAppName(23, "QV-3500"), "MJPEG Viewer");
  EXPECT_EQ(GetEmbeddedAppName(16, "HMDX-10"), "PowerPoint Viewer");
  EXPECT_EQ(GetEmbeddedAppIdFromName("Skype"), 26);
}

TEST_F(BehaviourTest, CancellingTheSheetKeepsTheRecordButTheSizeCut) {
  // The record's project shows the sheet its owner lends it.
  struct OwnedProject : CObjectProject, qv::objects::IObjectDialogOwner {
    int GetFileVersion() const override { return 6202; }
    CString GetPanelType() const override { return CString(); }
    const CString& GetProjectFilePath() const override { return path; }
    void UnregisterKelvoObjectId(int) override {}
    // Returns the member by reference, so a function assigned to dialogs later in the test is the
    // one the next EditProperties call finds.
    const qv::objects::ObjectDialogServices& GetObjectDialogs() const override { return dialogs; }
    CString path{"/projects/Owned.qvp"};
    qv::objects::ObjectDialogServices dialogs;
  } project;
  // The application is given the address of project, which is declared first and so is destroyed
  // after it.
  CEmbedApp app(&project);
  app.SetAppType(2);
  app.m_nWidth = 5000;
  qv::objects::ObjectDialogServices& dialogs = project.dialogs;
  // Plays a user who changes the left edge and then cancels. The 33 reaches only the model and
  // must not get into the record.
  dialogs.embedAppSheet = [](CEmbedAppPropModel& m) {
    m.m_left = 33;
    return FALSE;
  };
  EXPECT_EQ(app.EditProperties(CSize(640, 480)), 0);
  // The width of 5000 is cut to the page width although the sheet was cancelled, so the cut does
  // not depend on the user's answer.
  EXPECT_EQ(app.m_nWidth, 640);
  EXPECT_EQ(app.m_nLeft, 0);
  EXPECT_EQ(app.m_strDefaultPath, "G:\\Norvane.txt");
  // Plays a user who types into two fields and confirms. The text that is not a number leaves its
  // field at the old value, and the good one beside it is still taken over.
  dialogs.embedAppSheet = [](CEmbedAppPropModel& m) {
    m.SetPositionText(CEmbedAppPropModel::kLeft, "x1");
    m.SetPositionText(CEmbedAppPropModel::kTop, "25");
    return TRUE;
  };
  EXPECT_EQ(app.EditProperties(CSize(640, 480)), 1);
  EXPECT_EQ(app.m_nLeft, 0);  // not a number
  EXPECT_EQ(app.m_nTop, 25);
}

// Each model is built after the application's type and joins are set, since its answers rest on
// the application and the panel name together. The blocks keep the first two models apart from
// those that follow.
TEST_F(BehaviourTest, TheDesignPageRulesOfOldFormatPanels) {
  CEmbedApp app;
  app.SetAppType(2);
  {
    CEmbedAppPropModel m(app, "HMDX-10");
    EXPECT_FALSE(m.IsEnabled(CEmbedAppPropModel::kLeft));
    EXPECT_FALSE(m.IsEnabled(CEmbedAppPropModel::kJoinBox));
    EXPECT_EQ(m.GetPageCount(), 1);
  }
  app.SetAppType(23);
  {
    CEmbedAppPropModel m(app, "HMDX-10");
    EXPECT_TRUE(m.IsEnabled(CEmbedAppPropModel::kLeft));
    EXPECT_TRUE(m.IsEnabled(CEmbedAppPropModel::kWidth));
    EXPECT_EQ(m.GetPageCount(), 2);
    m.SetFeedbackJoin(12);  // the left slot
    // A position that is driven by a join cannot also be typed in, so giving the left slot a join
    // locks the left field.
    EXPECT_FALSE(m.IsEnabled(CEmbedAppPropModel::kLeft));
  }
  // A file serial join disables the default path.
  app.SetAppType(0);
  app.m_nSerialJoin = 5;
  CEmbedAppPropModel m(app, "QV-3500");
  EXPECT_FALSE(m.IsEnabled(CEmbedAppPropModel::kPathEdit));
  // Clearing the join in the model opens the path field again at once, without building a new
  // model.
  m.SetFileJoin(0);
  EXPECT_TRUE(m.IsEnabled(CEmbedAppPropModel::kPathEdit));
  // Protection of the open/close analog join.
  app.m_nOpenCloseAnalogJoin = 40;
  // The function passed in tells the model which joins are protected. It is asked with a kind and
  // a number, and kind 2 stands for analog, so the analog field is locked while the digital one
  // beside it stays open.
  CEmbedAppPropModel p(app, "QV-3500", [](int kind, int join) { return kind == 2 && join == 40; });
  EXPECT_FALSE(p.IsEnabled(CEmbedAppPropModel::kOpenAnalogBox));
  EXPECT_TRUE(p.IsEnabled(CEmbedAppPropModel::kOpenDigitalBox));
}

// First the dialog's model on one widget, then the widget list. The model is changed step by step
// and the widget is read only after ApplyTo, so a value the dialog does not show, such as the
// width join, must come through that call unharmed.
TEST_F(BehaviourTest, TheWidgetDialogKeepsWidthAndHeightAndItsEnableRules) {
  CWidget widget;
  widget.m_nJoinLeft = 4;
  widget.m_nJoinWidth = 8;
  CWidgetPropModel m(widget);
  // Left has join 4 and is locked; top has no join yet and can be edited.
  EXPECT_FALSE(m.IsEnabled(CWidgetPropModel::kLeft));
  EXPECT_TRUE(m.IsEnabled(CWidgetPropModel::kTop));
  // Slot 1 is the top edge: join 6 set here locks the top field and arrives in m_nJoinTop below.
  m.SelectJoinType(1);
  m.SetSelectedJoin(6);
  EXPECT_FALSE(m.IsEnabled(CWidgetPropModel::kTop));
  m.SetPathJoin(3);
  EXPECT_FALSE(m.IsEnabled(CWidgetPropModel::kDefaultPath));
  // Values above 100 percent are cut to 100.
  m.SetTranslucency(140);
  EXPECT_EQ(m.GetTranslucencyText(), "100");
  m.ApplyTo(widget);
  EXPECT_EQ(widget.m_nJoinTop, 6);
  EXPECT_EQ(widget.m_nJoinWidth, 8);
  EXPECT_EQ(widget.m_nWidth, 100);
  // A protected left join is locked from the start.
  CWidgetPropModel locked(widget, [](int kind, int join) { return kind == 2 && join == 4; });
  EXPECT_FALSE(locked.IsEnabled(CWidgetPropModel::kJoinBox));
  CWidgetList list;
  // An id that is not in the list ends the call with 0, the same answer as for no change.
  EXPECT_EQ(list.EditById(99), 0);
  auto a = std::make_unique<CWidget>();
  a->m_strName = "Clock";
  auto b = std::make_unique<CWidget>();
  b->m_strName = "clock";
  list.Add(std::move(a));
  list.Add(std::move(b));
  // The two names differ only in the case of one letter, and the widget added second is the one
  // found. Names are therefore compared exactly, unlike the image file names of an animation.
  EXPECT_EQ(list.FindByName("clock")->m_strName, "clock");
  list.RemoveWidget(list.FindByName("Clock"));
  EXPECT_EQ(list.GetCount(), 1);
}

// Three panel changes in a row on one window. In each CheckPanelSupport call the new page size and
// panel come first and the old ones after them; the result 0 means that the window can stay.
TEST_F(BehaviourTest, APanelChangeAddsOrRemovesTheDockedStateAndFollowsThePage) {
  // From a panel without video images to one with: the docked state and
  // the mode join come with it.
  Use("QLT-6X");
  CVideo video(CRect(10, 20, 110, 120), TRUE);
  video.m_nSizePreset = 2;
  // Set on purpose, so that the check below can see the change turn the view back to the inactive
  // state.
  video.m_bShowsActive = 1;
  EXPECT_EQ(video.CheckPanelSupport(640, 480, 0, "QLT-6X", 640, 480, 0, "QLT-5000", 0), 0);
  ASSERT_NE(video.GetActiveStateList()->FindState(1), nullptr);
  EXPECT_EQ(video.GetActiveStateList()->FindState(1)->GetText(), "Video is available when docked.");
  EXPECT_EQ(video.m_nActiveModeJoin, 18228);
  EXPECT_EQ(video.m_position, CRect(10, 20, 330, 260));  // quarter of the page
  EXPECT_EQ(video.m_bShowsActive, 0);
  // Between two panels with video images it stays.
  EXPECT_EQ(video.CheckPanelSupport(800, 600, 0, "HMDX-10", 640, 480, 0, "QLT-6X", 1), 0);
  EXPECT_NE(video.GetActiveStateList()->FindState(1), nullptr);
  EXPECT_EQ(video.m_position, CRect(10, 20, 410, 320));
  // To a panel without: it goes and key 0 becomes current.
  Use("QLT-5000");
  // Makes the docked state the current one before it is removed. Without this the key would be 0
  // already and the test could not show that it is reset.
  video.SelectActiveState(1);
  EXPECT_EQ(video.CheckPanelSupport(640, 480, 0, "QLT-5000", 800, 600, 0, "HMDX-10", 0), 0);
  EXPECT_EQ(video.GetActiveStateList()->FindState(1), nullptr);
  EXPECT_EQ(video.m_nCurrentActiveKey, 0);
  // The index -1 asks for the current state, which must now be the state of key 0 and not the one
  // that was removed.
  EXPECT_EQ(video.GetActivePropState(-1), video.GetActivePropState(0));
}

TEST_F(BehaviourTest, AVideoWindowOnAPanelThatCannotHoldItGivesWayToAPlaceholder) {
  // QV-3500 lists no video windows among its object types.
  auto doc = Project("QV-3500");
  CPrjItem* page = doc->CreatePageItem("Main", FALSE);
  auto* video = new CVideo(CRect(5, 6, 105, 86), TRUE);
  page->GetObjectList()->AddTail(video);
  auto* rgb = new CRGBVideo(CRect(200, 6, 300, 86), TRUE);
  page->GetObjectList()->AddTail(rgb);
  // Both windows go through the same steps. They stand at different places, so the position is
  // enough to tell which placeholder belongs to which window.
  for (CDrawObj* window : {static_cast<CDrawObj*>(video), static_cast<CDrawObj*>(rgb)}) {
    // Position, name and class are noted before the call, and the placeholder is then compared
    // with them.
    const CRect where = window->m_position;
    const CString name = window->GetTypeName();
    const int classId = window->GetClassID();
    EXPECT_NE(window->CheckPanelSupport(640, 480, 2, "QV-3500", 640, 480, 0, "QLT-6X", 0), 0);
    EXPECT_EQ(static_cast<CVideoWindowBase*>(window)->m_bSupported, 0);
    // The window is no longer in the page's list after the replacement, so nothing else deletes
    // it. The unique_ptr does so at the end of this round, after the list has been searched for
    // its address.
    std::unique_ptr<CDrawObj> gone(window);  // the caller disposes of it
    bool found = false;
    // Walks the whole list, because it also holds the other window or its placeholder. The window
    // itself must not turn up, and one placeholder must stand at its old place, with its type
    // name, class id and page.
    for (POSITION pos = page->GetObjectList()->GetList().GetHeadPosition(); pos;) {
      auto* object = static_cast<CDrawObj*>(page->GetObjectList()->GetList().GetNext(pos));
      EXPECT_NE(object, window);
      if (auto* placeholder = dynamic_cast<CUnknown*>(object); placeholder && placeholder->m_position == where) {
        found = true;
        EXPECT_EQ(placeholder->GetTypeNameText(), name);
        EXPECT_EQ(placeholder->GetReplacedClassId(), classId);
        EXPECT_EQ(placeholder->GetPageItem(), page);
      }
    }
    EXPECT_TRUE(found) << name.GetString();
  }
}

// Several answers depend on the code of the current panel, so the expected values are taken from
// pnlGetPanelCode and not written down for one model. Use has to come before the questions it is
// meant to influence.
TEST_F(BehaviourTest, TheVideoWindowsCapabilityAnswersFollowThePanel) {
  Use("QV-3500");
  CVideo video(CRect(0, 0, 10, 10), TRUE);
  CRGBVideo rgb(CRect(0, 0, 10, 10), TRUE);
  EXPECT_TRUE(video.HasActiveState());
  EXPECT_FALSE(video.SupportsFaceColor());
  // The face color belongs to the active look: it is refused while the inactive one is shown and
  // depends on the panel once the active one is.
  video.m_bShowsActive = 1;
  EXPECT_EQ(video.SupportsFaceColor(), pnlGetPanelCode() != 1);
  EXPECT_EQ(rgb.SupportsTextColor(), pnlGetPanelCode() == 3);
  EXPECT_EQ(video.SupportsScrollingTextJoin(), pnlGetPanelCode() == 3);
  Use("ZRV-4");
  EXPECT_TRUE(video.HasAnalogJoin());
  // A theme sample offers no indirect or scrolling texts.
  video.SetDefaultEffect(TRUE);
  EXPECT_FALSE(video.SupportsIndirectText());
  EXPECT_FALSE(video.SupportsScrollingText());
  // Styles give the presets and settings, never the joins.
  CVideo style(CRect(0, 0, 10, 10), TRUE);
  style.m_nSizePreset = 1;
  style.m_nBlackBarValue = 3;
  // A join set in the style shows whether joins are left out; the target's own join has to stay 0.
  style.m_nInputJoin = 77;
  CVideo target(CRect(0, 0, 10, 10), TRUE);
  target.CopyStatesFrom(&style, 0, 0);
  EXPECT_EQ(target.m_nSizePreset, 1);
  EXPECT_EQ(target.m_nBlackBarValue, 3);
  EXPECT_EQ(target.m_nInputJoin, 0);
}

TEST_F(BehaviourTest, AnImageFollowsAPanelChangeAndAStyle) {
  auto doc = Project("QV-3500");
  doc->CreatePageItem("Main", FALSE);
  qv::demo::AddMediaKinds(*doc);
  CPrjItem* media = doc->FindPageByName("Media");
  auto* image = static_cast<CPanelImage*>(media->GetObjectList()->GetList().GetHead());
  // This pointer is read again after the panel change and after the style is copied, so the test
  // counts on both calls keeping the same state object and changing it in place.
  CImagePropState* state = image->GetImageState();
  state->m_container.m_bDither = TRUE;
  state->m_container.m_nDitherStyle = 2;
  // To a compiler-type-11 panel the dithering goes, noted as a feature the
  // panel lacks; the image stays bound.
  EXPECT_EQ(image->CheckPanelSupport(640, 480, 0, "QLT-5000", 640, 480, 0, "QV-3500", 1), 0);
  EXPECT_FALSE(state->m_container.m_bDither);
  EXPECT_EQ(state->m_container.m_nDitherStyle, 0);
  EXPECT_NE(state->m_container.GetResourceItem(), nullptr);
  const CStringArray& features = doc->GetUnsupportedFeatures();
  ASSERT_EQ(features.GetSize(), 1);
  EXPECT_EQ(features[0], "Graphic Dither");
  // A style gives its flags and its look, and the image is bound again.
  CPanelImage style(CRect(0, 0, 10, 10), TRUE);
  style.m_bKeepAspectOnResize = 1;
  style.m_b16Bit = 1;
  style.GetImageState()->SetImageName("demo_logo.bmp");
  // Unbinds the picture first. Otherwise the last check would pass on the old binding and say
  // nothing about CopyStatesFrom.
  state->m_container.SetResourceItem(nullptr, FALSE);
  image->CopyStatesFrom(&style, 0, 0);
  EXPECT_EQ(image->m_bKeepAspectOnResize, 1);
  EXPECT_EQ(image->m_b16Bit, 1);
  EXPECT_NE(state->m_container.GetResourceItem(), nullptr);
}

namespace {
// A project image resource by file name, for the replace and restore calls.
struct NamedResource : CObjectResource {
  explicit NamedResource(const char* n) : name(n) {}
  CString GetFileName() const override { return name; }
  // Counts references and does not look at who holds them. One is expected for each bound frame,
  // so a frame that is bound twice or not released shows up in the count.
  void AddObjectRef(const CObject*) override { ++refs; }
  void ReleaseObjectRef(const CObject*) override { --refs; }
  CString name;
  int refs = 0;
};
}  // namespace

TEST_F(BehaviourTest, ReplacingAndDeletingAProjectImageChangesTheFramesThatShowIt) {
  // The resources outlive the object that holds references to them.
  NamedResource one("one.bmp"), three("three.bmp");
  CAnimatedObject a(CRect(0, 0, 16, 16), TRUE);
  // Three names for two files: the first and last differ in folder and case only and must be
  // treated as the same picture.
  for (const char* name : {"C:\\pics\\One.bmp", "two.bmp", "ONE.BMP"}) a.AddFrameName(name);
  // Replaced: both frames of the file, in place, bound to the new item.
  a.LoadFrameResources();
  // With an old item given, the frames are chosen by its file name, and the result lists their
  // positions in rising order.
  EXPECT_EQ(a.ReplaceImageUses(&one, &three, -1), (std::vector<int>{0, 2}));
  EXPECT_EQ(a.GetFrameName(0), "three.bmp");
  EXPECT_EQ(a.GetFrameName(1), "two.bmp");
  EXPECT_EQ(a.GetFrameName(2), "three.bmp");
  EXPECT_EQ(a.GetFrameContainerCount(), 3);
  EXPECT_EQ(three.refs, 2);
  // Nothing of that name: nothing changes.
  EXPECT_TRUE(a.ReplaceImageUses(&one, &three, -1).empty());
  EXPECT_EQ(a.GetFrameCount(), 3);
  // Deleted: the frames go and those behind move up; the undo puts them back.
  const std::vector<int> removed = a.ReplaceImageUses(&three, nullptr, -1);
  EXPECT_EQ(removed, (std::vector<int>{0, 2}));
  ASSERT_EQ(a.GetFrameCount(), 1);
  EXPECT_EQ(a.GetFrameName(0), "two.bmp");
  EXPECT_EQ(three.refs, 0);
  // Putting the frames back in rising order makes each old position right again: inserting at 0
  // gives three, two, and inserting at 2 then gives three, two, three.
  a.RestoreImageUses(&three, removed.data(), static_cast<int>(removed.size()));
  ASSERT_EQ(a.GetFrameCount(), 3);
  EXPECT_EQ(a.GetFrameName(0), "three.bmp");
  EXPECT_EQ(a.GetFrameName(1), "two.bmp");
  EXPECT_EQ(a.GetFrameName(2), "three.bmp");
  // Without an old item the index names the frame; a new item beyond the
  // last frame fills the frames up to it.
  EXPECT_EQ(a.ReplaceImageUses(nullptr, &one, 4), (std::vector<int>{3, 4}));
  EXPECT_EQ(a.GetFrameCount(), 5);
  EXPECT_EQ(a.GetFrameName(4), "one.bmp");
  // With neither an old nor a new item, the frame at the index is removed. Frame 1 was two.bmp;
  // the frame behind it moves up, so three.bmp is found there.
  EXPECT_EQ(a.ReplaceImageUses(nullptr, nullptr, 1), (std::vector<int>{1}));
  EXPECT_EQ(a.GetFrameName(1), "three.bmp");
  // An object without frames is left alone.
  CAnimatedObject empty(CRect(0, 0, 16, 16), TRUE);
  EXPECT_TRUE(empty.ReplaceImageUses(&one, &three, 0).empty());
}

// Sets up one analog and one serial range and moves joins in and out of them. Both ends belong to
// a range: the serial one from 10 to 10 holds exactly join 10.
TEST_F(BehaviourTest, ProtectedJoinsProtectVideoWindowsAndImages) {
  auto doc = Project("QV-3500");
  CPrjItem* page = doc->CreatePageItem("Main", FALSE);
  auto* video = new CVideo(CRect(0, 0, 50, 50), TRUE);
  page->GetObjectList()->AddTail(video);
  auto* image = new CPanelImage(CRect(60, 0, 80, 20), TRUE);
  page->GetObjectList()->AddTail(image);
  CPrjProtect& protect = doc->GetPrjData()->m_protect;
  protect.m_nAnalogFrom = 100;
  protect.m_nAnalogTo = 199;
  protect.m_nSerialFrom = 10;
  protect.m_nSerialTo = 10;
  video->m_nHeightJoin = 150;
  // The number lies inside the analog range on purpose. Once the height join has left the range,
  // this one is still in it, and the window must not count as protected.
  video->m_nBlackBarJoin = 120;  // never checked
  image->m_nSerialPathJoin = 10;
  // Without a password protection is off.
  EXPECT_FALSE(video->IsProtected());
  EXPECT_FALSE(image->IsProtected());
  protect.m_bActive = TRUE;
  EXPECT_TRUE(video->IsProtected());
  EXPECT_TRUE(image->IsProtected());
  video->m_nHeightJoin = 200;  // just past the range
  EXPECT_FALSE(video->IsProtected());
  image->m_nSerialPathJoin = 11;
  // The serial join is now outside, but the analog error join sits on the first number of its
  // range. One protected join of either type is enough.
  image->m_nErrorReportJoin = 100;
  EXPECT_TRUE(image->IsProtected());
  // An object without a document is never protected.
  CVideo loose(CRect(0, 0, 10, 10), TRUE);
  // The number would lie in the range set above, but that range belongs to a document this window
  // is not part of.
  loose.m_nInputJoin = 150;
  EXPECT_FALSE(loose.IsProtected());
}

TEST_F(BehaviourTest, AnAnimationKeepsItsFramesOnAPanelWithAnimationsAndGivesWayElsewhere) {
  auto doc = Project("QV-3500");
  doc->CreatePageItem("Main", FALSE);
  qv::demo::AddMediaKinds(*doc);
  CPrjItem* media = doc->FindPageByName("Media");
  CAnimatedObject* animation = nullptr;
  for (POSITION pos = media->GetObjectList()->GetList().GetHeadPosition(); pos;)
    if (auto* a =
            dynamic_cast<CAnimatedObject*>(static_cast<CDrawObj*>(media->GetObjectList()->GetList().GetNext(pos))))
      animation = a;
  ASSERT_NE(animation, nullptr);
  // QV-3500 holds animations: the frames are bound again.
  EXPECT_EQ(animation->CheckPanelSupport(640, 480, 0, "QV-3500", 640, 480, 0, "QV-3500", 1), 0);
  EXPECT_EQ(animation->GetFrameContainerCount(), 3);
  // Index 2 is the last of the three frames, so the binding has reached the end of the list.
  EXPECT_NE(animation->GetFrameImage(2), nullptr);
  // A style gives its drawing flags and logic; its frames come along only
  // when the project theme holds their pictures, and this project has none.
  CAnimatedObject style(CRect(0, 0, 16, 16), TRUE);
  style.m_bBounce = 0;
  style.m_nFrameSpeed = 9;
  style.AddFrameName("demo_frame2.bmp");
  animation->CopyStatesFrom(&style, 0, 0);
  EXPECT_EQ(animation->m_nFrameSpeed, 9);
  EXPECT_EQ(animation->m_bBounce, 0);
  // The animation's own three frames are gone as well: the style's frames take the place of the
  // old list and are not added to it, even when none of them can come along.
  EXPECT_EQ(animation->GetFrameCount(), 0);
}

namespace {

// The animation of the demo's media page.
CAnimatedObject* MediaAnimation(CPrjDoc& doc) {
  CPrjItem* media = doc.FindPageByName("Media");
  if (!media) return nullptr;
  for (POSITION pos = media->GetObjectList()->GetList().GetHeadPosition(); pos;)
    if (auto* a =
            dynamic_cast<CAnimatedObject*>(static_cast<CDrawObj*>(media->GetObjectList()->GetList().GetNext(pos))))
      return a;
  return nullptr;
}

// Changes the names only. The callers run LoadFrameResources afterwards, which binds the frames to
// their pictures.
void SetFrames(CAnimatedObject& a, const std::vector<CString>& names) {
  a.ClearFrameNames();
  for (const CString& name : names) a.AddFrameName(name);
}

// Copies the frame names out in order, so that a state can be kept and compared after the
// animation has changed.
std::vector<CString> Frames(const CAnimatedObject& a) {
  std::vector<CString> names;
  for (int i = 0; i < a.GetFrameCount(); ++i) names.push_back(a.GetFrameName(i));
  return names;
}

}  // namespace

// Deleting a picture leaves a record with the picture's resource item, telling which object lost
// which frames, and replaying the records puts them back. The test runs this once with the
// animation on its page and once with it taken off before the replay.
TEST_F(BehaviourTest, AnImageRemovedFromAnAnimationKeepsWhereItWasAndPutsItBackOnReplay) {
  auto doc = Project("QV-3500");
  qv::demo::AddMediaKinds(*doc, false);
  CAnimatedObject* animation = MediaAnimation(*doc);
  ASSERT_NE(animation, nullptr);
  SetFrames(*animation, {"demo_frame2.bmp", "demo_frame1.bmp", "DEMO_FRAME2.BMP", "demo_frame3.bmp"});
  animation->LoadFrameResources();
  auto* second = dynamic_cast<CResourceItem*>(doc->FindImageResource("demo_frame2.bmp", FALSE));
  ASSERT_NE(second, nullptr);
  const std::vector<CString> before = Frames(*animation);
  struct Case {
    const char* name;
    int quiet;
    bool removeObject;
    size_t records;
    std::vector<CString> afterReplay;
  };
  const std::vector<CString> removed = {"demo_frame1.bmp", "demo_frame3.bmp"};
  // The replay puts the image's own file name back.
  const std::vector<CString> restored = {"demo_frame2.bmp", "demo_frame1.bmp", "demo_frame2.bmp", "demo_frame3.bmp"};
  for (const Case& c : {Case{"undo record kept and replayed", 0, false, 1, restored},
                        Case{"a record of an object no longer on a page is dropped", 0, true, 1, removed}}) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same four frames, whatever the case before has left.
    SetFrames(*animation, before);
    animation->LoadFrameResources();
    SetQuietMode(c.quiet);
    // Frame 2 has the name in capitals and is found as well. The index 0 does not narrow the
    // search, since an old item is given.
    EXPECT_EQ(animation->ReplaceImageUses(second, nullptr, 0), (std::vector<int>{0, 2}));
    EXPECT_EQ(Frames(*animation), removed);
    ASSERT_EQ(second->GetRestoreRecords().size(), c.records);
    if (c.records) {
      EXPECT_EQ(second->GetRestoreRecords()[0].object, animation);
      EXPECT_EQ(second->GetRestoreRecords()[0].inactive, (std::vector<int>{0, 2}));
    }
    CPrjItem* media = doc->FindPageByName("Media");
    POSITION at = media->GetObjectList()->GetList().Find(animation);
    // Takes the pointer out of the page's list without deleting the object. It is put back after
    // the replay, so the page holds it again for the rest of the test.
    if (c.removeObject) media->GetObjectList()->GetList().RemoveAt(at);
    second->ApplyRestoreRecords();
    if (c.removeObject) media->GetObjectList()->AddTail(animation);
    // The records are used up by the replay, including one whose object could not be found on a
    // page.
    EXPECT_TRUE(second->GetRestoreRecords().empty());
    EXPECT_EQ(Frames(*animation), c.afterReplay);
    if (c.afterReplay == restored) {
      // The names alone would not show that the pictures are back; the replay also has to bind the
      // frames it puts in.
      EXPECT_EQ(animation->GetFrameContainerCount(), 4);
      EXPECT_NE(animation->GetFrameImage(2), nullptr);
    }
  }
  // An equal item coming back takes the other's records.
  CResourceItem spare(doc.get(), CResourceItem::kImage, "demo_frame2.bmp", FALSE);
  // Place 1 makes a record on the spare item. The call after it names no places and must add none,
  // so exactly one record moves across, and the spare is left empty.
  spare.AddObjectUser(animation, {1}, {}, 0, FALSE);
  spare.AddObjectUser(animation, {}, {}, 0, FALSE);  // no places: no record
  second->TakeRestoreRecords(spare);
  EXPECT_TRUE(spare.GetRestoreRecords().empty());
  ASSERT_EQ(second->GetRestoreRecords().size(), 1u);
  // Removes the record that was added for the check, so that it does not stay behind with the
  // document's own item.
  second->ClearRestoreRecords();
}

// While a resize is going on none of the three objects keeps its aspect. Once it ends, the plain
// animation does so and reports its handle, and the two indicators, which derive from the same
// class, do not.
TEST_F(BehaviourTest, APlainAnimationFollowsItsResizeHandleOnceResizingEndsButAnIndicatorDoesNot) {
  CAnimatedObject animation(CRect(0, 0, 16, 16), TRUE);
  CBattery battery(CRect(0, 0, 16, 16), TRUE);
  CRfIndicator rf(CRect(0, 0, 16, 16), TRUE);
  animation.m_nResizeHandle = 3;
  for (CAnimatedObject* a : {&animation, static_cast<CAnimatedObject*>(&battery), static_cast<CAnimatedObject*>(&rf)}) {
    a->SetResizing(1);
    EXPECT_EQ(a->IsResizing(), 1);
    EXPECT_EQ(a->KeepsAspectOnResize(), 0);
    a->SetResizing(0);
    EXPECT_EQ(a->IsResizing(), 0);
    // Class id 25 is the plain animation. The check goes by id because all three are reached
    // through the same base pointer.
    const bool plain = a->GetClassID() == 25;
    EXPECT_EQ(a->KeepsAspectOnResize(), plain ? 1 : 0) << a->GetClassID();
    EXPECT_EQ(a->GetAspectResizeHandle(), plain ? 3 : 0) << a->GetClassID();
  }
}

TEST_F(BehaviourTest, AVideoWindowKeepsItsTwoLooksAlikeAfterAnEdit) {
  // One panel of panel code 3 and one of another code.
  const char* code3 = nullptr;
  const char* other = nullptr;
  // The panel code comes from the panel data, so the test looks for one panel with code 3 and one
  // without. The loop runs to the end, and the last match of each sort is used.
  for (const char* panel : {"QV-3500", "QLT-5000", "QLT-6X", "HMDX-10", "ZRV-4"}) {
    Use(panel);
    (pnlGetPanelCode() == 3 ? code3 : other) = panel;
  }
  ASSERT_TRUE(code3 && other);
  // One property id, the look shown at the time, and the limit on when it is copied. Most ids copy
  // from the look shown to the other one. Those with onlyCode3 go from active to inactive
  // whichever is shown, and id 99 copies nothing.
  struct Case {
    int id;
    bool showsActive;
    bool onlyCode3;  // active to inactive on panel code 3 only
  };
  for (const Case& c : {Case{13, false, false}, Case{13, true, false}, Case{14, true, false}, Case{17, false, false},
                        Case{15, false, true}, Case{19, false, true}, Case{26, false, true}, Case{32, false, true},
                        Case{42, false, true}, Case{43, false, true}, Case{99, false, false}}) {
    for (const char* panel : {code3, other}) {
      SCOPED_TRACE(testing::Message() << "id " << c.id << " on " << panel << " shows active " << c.showsActive);
      Use(panel);
      CVideo video(CRect(0, 0, 100, 80), TRUE);
      video.m_bShowsActive = c.showsActive ? 1 : 0;
      CDrawObjPropState* inactive = video.m_pCurrentInactiveState;
      CDrawObjPropState* active = video.m_pCurrentActiveState;
      ASSERT_TRUE(inactive && active);
      CDrawObjPropState* shown = c.showsActive ? active : inactive;
      // For id 15 with the inactive look shown, the source is still the active state. On the panel
      // of code 3 the inactive face color becomes RGB(9, 8, 7); on the other panel it stays as it
      // was.
      CDrawObjPropState* from = c.onlyCode3 ? active : shown;
      // All the properties are changed in the source, not just those of the id under test, so that
      // a copy that takes too much can be noticed.
      from->SetFrameWidth(7);
      from->SetFrameStyle(3);
      from->SetFrameStyleContrast(40);
      from->SetFrameColor(RGB(1, 2, 3));
      from->SetFrameColorFlag(2);
      from->SetFaceColor(RGB(9, 8, 7));
      from->SetFaceColorFlag(2);
      from->TextDisplay().m_crTextColor = RGB(4, 5, 6);
      from->TextDisplay().m_font.lfHeight = 33;
      from->TextDisplay().m_strText = "Docked";
      from->TextDisplay().m_nTextJustify = 6;
      from->SetIndirectTextFlag(1);
      from->SetIndirectTextJoin(55);
      from->TextDisplay().m_nScrollTextJoin = 66;
      from->TextDisplay().m_bWordWrapped = 1;
      CDrawObjPropState* to = from == active ? inactive : active;
      // A new state that nobody has edited supplies the values the target should still have when
      // nothing is copied.
      const CVideoPropState untouched(&video, 0);
      video.CopyCurrentStateLook(c.id);
      const bool copies = c.id != 99 && (!c.onlyCode3 || panel == code3);
      // Picks the expected value for the case at hand: the edited one if this id copies on this
      // panel, the untouched one if not. The two must have the same type, hence WORD{2} and 33L
      // below.
      auto expect = [&](auto got, auto want, auto before) { EXPECT_EQ(got, copies ? want : before); };
      switch (c.id) {
        case 13: expect(to->GetFrameWidth(), 7, untouched.GetFrameWidth()); break;
        case 14:
          expect(to->GetFrameStyle(), 3, untouched.GetFrameStyle());
          expect(to->GetFrameStyleContrast(), 40, untouched.GetFrameStyleContrast());
          break;
        case 17:
          expect(to->GetFrameColor(), RGB(1, 2, 3), untouched.GetFrameColor());
          expect(to->GetFrameColorFlag(), WORD{2}, untouched.GetFrameColorFlag());
          break;
        case 15: expect(to->GetFaceColor(), RGB(9, 8, 7), untouched.GetFaceColor()); break;
        case 19: expect(to->TextDisplay().m_crTextColor, RGB(4, 5, 6), untouched.TextDisplay().m_crTextColor); break;
        case 26: expect(to->TextDisplay().m_font.lfHeight, 33L, untouched.TextDisplay().m_font.lfHeight); break;
        case 32:
          expect(to->TextDisplay().m_strText, CString("Docked"), untouched.TextDisplay().m_strText);
          expect(to->TextDisplay().m_nTextJustify, 6, untouched.TextDisplay().m_nTextJustify);
          break;
        case 42: expect(to->GetIndirectTextJoin(), 55, untouched.GetIndirectTextJoin()); break;
        case 43:
          expect(to->TextDisplay().m_nScrollTextJoin, 66, untouched.TextDisplay().m_nScrollTextJoin);
          expect(to->TextDisplay().m_bWordWrapped, 1, untouched.TextDisplay().m_bWordWrapped);
          break;
        default:
          EXPECT_EQ(to->GetFrameWidth(), untouched.GetFrameWidth());
          EXPECT_EQ(to->TextDisplay().m_strText, untouched.TextDisplay().m_strText);
          break;
      }
      // The frame values of other ids never travel.
      if (c.id != 13) {
        EXPECT_EQ(to->GetFrameWidth(), untouched.GetFrameWidth());
      }
    }
  }
}

// Draws three pictures of the same rectangle: a window marked as not supported, the base
// rectangle's own drawing and a supported window. The first must equal the second in all pixels
// and differ from the third.
TEST_F(BehaviourTest, AVideoWindowThePanelCannotHoldIsDrawnAsTheRectanglesPlaceholder) {
  // Fonts are fixed first, since the drawings may contain text and are compared pixel by pixel.
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  CVideo video(CRect(2, 2, 38, 28), TRUE);
  CVideo reference(CRect(2, 2, 38, 28), TRUE);
  qv::gdi::testing::Surface drawn(40, 30), placeholder(40, 30), supported(40, 30);
  CDC drawnDc(drawn.dc()), placeholderDc(placeholder.dc()), supportedDc(supported.dc());
  reference.Draw(&supportedDc, 0, 0, 0, 0);
  video.m_bSupported = 0;
  video.Draw(&drawnDc, 0, 0, 0, 0);
  // Naming the base class calls its Draw directly and goes round the override in the video window,
  // which gives the picture to compare with.
  reference.CDrawRect::Draw(&placeholderDc, 0, 0, 0, 0);
  bool same = true, differs = false;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      same = same && drawn.Pixel(x, y) == placeholder.Pixel(x, y);
      // One differing pixel is enough. Without this check the test would also pass if the
      // supported window looked like the placeholder and the flag made no difference.
      differs = differs || drawn.Pixel(x, y) != supported.Pixel(x, y);
    }
  EXPECT_TRUE(same);
  EXPECT_TRUE(differs);
}

// The animation's "Graphic" page and its frame-list editor without their
// windows: the frames appended, inserted and removed, the selection and
// the scroll bar, the indicators' frame limits, the project's pictures
// picked in order and confirmed, animation-list files, and frames chosen
// in the file dialog becoming the object's and the project's on OK.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphicpage_test_support.h"
#include "objdialogs_test_support.h"
#include "qvdocument/resourceitem.h"
#include "qvobjdialogs/animationgraphicpage.h"
#include "recording_combo.h"
#include "qvobjdialogs/graphanimation.h"
#include "qvobjdialogs/aolistjoin.h"
#include "qvobjdialogs/graphdither.h"
#include "qvobjdialogs/graphdraw.h"
#include "qvobjdialogs/graphprjres.h"
#include "qvobjdialogs/monodialogs.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/propdialogs.h"
#include "qvthemes/stylekinds.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"

namespace {

using namespace objdialogstest;
using namespace graphicpagetest;
using qv::objdialogs::CAnimationGraphicPage;
using qv::objdialogs::CGraphAnimation;
using qv::objdialogs::CGraphPrjRes;
using qv::objdialogs::CObjectPropDialog;
using qv::objdialogs::CreateObjectPropDialog;

// Turns the page's strings into std::string, so whole lists can be compared with a literal vector
// and are readable when an expectation fails.
std::vector<std::string> Strings(const std::vector<CString>& list) {
  std::vector<std::string> out;
  for (const CString& text : list) out.emplace_back(text.GetString());
  return out;
}

// Open builds the project, the object and the dialog, and each test then works the panels through
// their own handlers, as a click or a key would. The dialog owns the pages, so tab is valid only
// until dialog is reset; a test that opens twice clears both first.
class AnimationGraphicPageTest : public ProjectTest {
 protected:
  // An ASSERT in here leaves Open only, not the calling test, so a caller that goes on in a loop
  // has to ask HasFatalFailure itself. The class must be one that yields a CAnimatedObject, as 25,
  // 32 and 33 do here.
  void Open(int classId = 25, int frames = 0, const char* panel = "VELKOR") {
    ASSERT_NE(MakeProject(panel), nullptr);
    object = Add(classId, 40, 60, 140, 110);
    ASSERT_NE(object, nullptr);
    auto* animation = dynamic_cast<CAnimatedObject*>(object);
    ASSERT_NE(animation, nullptr);
    // Frames the project holds already.
    for (int i = 0; i < frames; ++i) {
      // The same name is used for the resource and the frame: with frames = 2 the project gets
      // f0.png and f1.png and the animation names them in that order.
      const std::string name = "f" + std::to_string(i) + ".png";
      ASSERT_NE(document->AddResource(CResourceItem::kImage, Picture(name), FALSE), nullptr);
      animation->AddFrameName(name.c_str());
    }
    // Comes after all names are added, so that the animation has its pictures before the dialog is
    // created on it.
    animation->LoadFrameResources();
    dialog = CreateObjectPropDialog(*object, "Animation Properties", pnlGetPanelCode(), true);
    // The theme and the host are handed over before anything is loaded, so a test that edits a
    // style must set editedTheme before it calls Open.
    dialog->SetEditedTheme(editedTheme);
    dialog->SetHost(&host);
    // The page is looked up by its type, so the tests do not depend on its position among the
    // tabs.
    for (int i = 0; i < dialog->GetSheet().GetPageCount(); ++i)
      if (auto* graphic = dynamic_cast<CAnimationGraphicPage*>(dialog->GetSheet().GetPage(i))) tab = graphic;
    ASSERT_NE(tab, nullptr);
    tab->SetHost(&files);
    // The values are loaded before either OnInitDialog runs, and the page is initialised before
    // the dialog around it. The Cancel test repeats this order for the dialog it opens itself.
    dialog->LoadFromObject();
    tab->OnInitDialog();
    dialog->OnInitDialog();
  }
  // Writes a picture into the test's own folder and returns its full path. Different widths let a
  // test tell afterwards which picture a frame really shows.
  CString Picture(const std::string& name, int width = 4) {
    return CString(WritePicture(dir.file(name), width, 3, {20, 160, 90, 255}).c_str());
  }
  CGraphAnimation& Frames() { return *tab->GetFramePanel(); }
  // Gives file titles without folders, so a frame from the project and one from the temporary
  // folder compare alike and the expected lists stay short.
  std::vector<std::string> FramePaths() {
    std::vector<std::string> paths;
    for (int i = 0; i < Frames().GetFrameCount(); ++i)
      paths.emplace_back(CAnimationGraphicPage::GetFileTitle(Frames().GetFramePath(i)).GetString());
    return paths;
  }
  // Puts files in the page as already confirmed, without the file dialog. The buttons are not
  // refreshed by it: a test that asks whether Append or Insert is enabled calls UpdateButtons
  // first.
  void Choose(std::vector<CString> chosen) { tab->SetConfirmedFiles(chosen); }
  // The dialog goes first, while the object and project it was created on still exist and while
  // both hosts it points to are alive. Left to member destruction, the hosts, declared later,
  // would go before it.
  void TearDown() override {
    dialog.reset();
    ProjectTest::TearDown();
  }

  CDrawObj* object = nullptr;
  std::unique_ptr<CObjectPropDialog> dialog;
  // The theme whose style the dialog edits (null: an object of the project).
  CTheme* editedTheme = nullptr;
  // Borrowed from the dialog's sheet, never deleted here.
  CAnimationGraphicPage* tab = nullptr;
  RecordingHost host;
  ScriptedHost files;
};

// Each of the page's fields comes from its own member of the animation
// and goes back to it.
TEST_F(AnimationGraphicPageTest, EachFieldLoadsFromAndStoresToItsOwnMember) {
  // This panel type is used because it offers the list join as well as dithering; on the default
  // panel the join row would drop out.
  Open(25, 1, "TPS-740");
  auto* animation = dynamic_cast<CAnimatedObject*>(object);
  ASSERT_NE(animation, nullptr);
  auto* draw = dynamic_cast<qv::objdialogs::CGraphDraw*>(tab->GetDrawingPanel());
  auto* dither = dynamic_cast<qv::objdialogs::CGraphDither*>(tab->GetDitherPanel());
  auto* listJoin = tab->GetListJoinPanel();
  ASSERT_NE(draw, nullptr);
  // Each row pairs a member of the animation with the getter and setter of its control. The
  // closing true stands on the rows whose getter yields just 0 or 1; the dither style and the list
  // join take wider values and leave it out.
  std::vector<PageField> fields = {
      {"keep aspect",
       Of(animation->m_bKeepAspectRatio),
       {[&] { return draw->GetKeepAspect() ? 1 : 0; }, [&](int v) { draw->SetKeepAspect(v); }},
       true},
      {"compressed",
       Of(animation->m_bCompressed),
       {[&] { return tab->GetCompress() ? 1 : 0; }, [&](int v) { tab->SetCompress(v); }},
       true},
      {"16 bits",
       Of(animation->m_b16Bit),
       {[&] { return tab->Get16Bits() ? 1 : 0; }, [&](int v) { tab->Set16Bits(v); }},
       true},
  };
  // The panels the panel type offers.
  if (dither) {
    fields.push_back({"dither",
                      Of(animation->m_bDither),
                      {[&] { return dither->IsEnabled() ? 1 : 0; }, [&](int v) { dither->SetEnabled(v); }},
                      true});
    fields.push_back({"dither style",
                      Of(animation->m_nDitherStyle),
                      {[&] { return dither->GetMethod(); }, [&](int v) { dither->SetMethod(v); }}});
  }
  if (listJoin)
    fields.push_back({"list join",
                      Of(animation->m_nAOListAnalogJoin),
                      {[&] { return listJoin->GetJoin(); }, [&](int v) { listJoin->SetJoin(v); }}});
  // An EXPECT, not an ASSERT: if a panel is absent the test fails, yet the remaining fields are
  // still checked.
  EXPECT_TRUE(dither && listJoin) << "the panel offers no dithering or list join: the test reaches less";
  ExpectEachFieldInItsPlace(
      fields, [&] { LoadAnimationPage(*tab, *object); }, [&] { StoreAnimationPage(*tab, *object, FALSE); });
  // The stretch flag is the picture size mode (stored as 1), apart from
  // the fill mode kept on rotation.
  const struct {
    int sizeMode, fillMode;
    bool stretched, keepOnRotation;
  } cases[] = {{0, 1, false, true}, {2, -1, true, false}, {1, 1, true, true}};
  for (const auto& c : cases) {
    animation->m_nImageSizeMode = c.sizeMode;
    animation->m_nGraphicFillMode = c.fillMode;
    LoadAnimationPage(*tab, *object);
    EXPECT_EQ(draw->GetStretch() != qv::objdialogs::CGraphDraw::kNotStretched, c.stretched) << c.sizeMode;
    EXPECT_EQ(draw->GetKeepAspectOnRotation() != 0, c.keepOnRotation) << c.fillMode;
    // 7 is none of the expected results, so the check below passes only if the store really writes
    // the member.
    animation->m_nImageSizeMode = 7;
    StoreAnimationPage(*tab, *object, FALSE);
    EXPECT_EQ(animation->m_nImageSizeMode, c.stretched ? 1 : 0) << c.sizeMode;
  }
}

}  // namespace

TEST_F(AnimationGraphicPageTest, TheFramesOfTheObjectFillTheEditorAndItsLabels) {
  Open(25, 3);
  EXPECT_EQ(FramePaths(), (std::vector<std::string>{"f0.png", "f1.png", "f2.png"}));
  EXPECT_EQ(Frames().GetCurrent(), 0);
  EXPECT_EQ(Frames().GetSelection(), std::vector<int>{0});
  EXPECT_STREQ(Frames().GetTotalLabel().GetString(), "Total images: 3;   True color");
  EXPECT_STREQ(Frames().GetCurrentLabel().GetString(), "Current Frame: 0");
  // Fewer than five frames: no scrolling.
  EXPECT_FALSE(Frames().IsScrollEnabled());
  EXPECT_EQ(Frames().GetScrollThumb(), 0);
  // Nothing chosen yet: nothing to append.
  EXPECT_FALSE(Frames().IsAppendEnabled());
  EXPECT_STREQ(tab->GetImageCaption().GetString(), "Image: New Selections");
}

// The new frames follow the chosen order when appended, and the last one added becomes current:
// two frames plus two make index 3.
TEST_F(AnimationGraphicPageTest, AppendAddsAtTheEndInsertAddsBeforeTheCurrentFrameInReverseOrder) {
  Open(25, 2);
  Choose({Picture("a.png"), Picture("b.png")});
  Frames().UpdateButtons();
  ASSERT_TRUE(Frames().IsAppendEnabled());
  Frames().OnAppend();
  EXPECT_EQ(FramePaths(), (std::vector<std::string>{"f0.png", "f1.png", "a.png", "b.png"}));
  EXPECT_EQ(Frames().GetCurrent(), 3);
  EXPECT_EQ(Frames().GetSelection(), std::vector<int>{3});
  // Makes f1.png current. Inserting c and then d, each at index 1, gives f0, d, c, f1: the second
  // file pushes the first one back, which is where the reversed order comes from.
  Frames().OnSelchangeFrameCombo(1);
  Choose({Picture("c.png"), Picture("d.png")});
  Frames().OnInsert();
  EXPECT_EQ(FramePaths(), (std::vector<std::string>{"f0.png", "d.png", "c.png", "f1.png", "a.png", "b.png"}));
  // Six frames no longer fit in the visible places, so the bar comes on.
  EXPECT_TRUE(Frames().IsScrollEnabled());
}

TEST_F(AnimationGraphicPageTest, RemovingTheLastFrameMakesTheOneBeforeCurrentAndTheOnlyOneLeavesNone) {
  Open(25, 3);
  // Index 2 is the last of three. Once it is removed no frame has that index, so the current one
  // falls back to 1.
  Frames().OnSelchangeFrameCombo(2);
  Frames().OnRemove();
  EXPECT_EQ(FramePaths(), (std::vector<std::string>{"f0.png", "f1.png"}));
  EXPECT_EQ(Frames().GetCurrent(), 1);
  // Two more removals empty the list. The current index is then -1 and the label is blank, which
  // code reading the current frame has to allow for.
  Frames().OnRemove();
  Frames().OnRemove();
  EXPECT_EQ(Frames().GetFrameCount(), 0);
  EXPECT_EQ(Frames().GetCurrent(), -1);
  EXPECT_FALSE(Frames().IsRemoveEnabled());
  EXPECT_STREQ(Frames().GetCurrentLabel().GetString(), "");
}

TEST_F(AnimationGraphicPageTest, CtrlClicksPickSeveralFramesAndUnpickingTheCurrentMovesToTheNextPicked) {
  Open(25, 4);
  Frames().OnThumbnailClick(0, FALSE);
  // TRUE stands for Ctrl held: the click adds the frame to the selection, or takes it out if it is
  // already in. With FALSE the click selects that frame alone.
  Frames().OnThumbnailClick(2, TRUE);
  Frames().OnThumbnailClick(3, TRUE);
  EXPECT_EQ(Frames().GetSelection(), (std::vector<int>{0, 2, 3}));
  // These are places counted from 1, not frame indexes: frames 0, 2 and 3 show as 1, 3 and 4.
  EXPECT_EQ(Frames().GetVisibleSelected(), (std::vector<int>{1, 3, 4}));
  // Makes sense of the order of clicks: frame 3 was clicked last, and clicking 2 again leaves 0
  // and 3 picked with 3 current.
  Frames().OnThumbnailClick(2, TRUE);
  EXPECT_EQ(Frames().GetSelection(), (std::vector<int>{0, 3}));
  EXPECT_EQ(Frames().GetCurrent(), 3);
  // Several selected: no insert; removing takes them all.
  Choose({Picture("x.png")});
  Frames().UpdateButtons();
  EXPECT_FALSE(Frames().IsInsertEnabled());
  // Frames 0 and 3 go together, so f1 and f2 remain; the indexes must not shift while the
  // selection is being removed.
  Frames().OnRemove();
  EXPECT_EQ(FramePaths(), (std::vector<std::string>{"f1.png", "f2.png"}));
  // A click beside the frames changes nothing.
  Frames().OnThumbnailClick(3, FALSE);
  EXPECT_EQ(Frames().GetFrameCount(), 2);
}

// With ten frames the first visible one stops at 6, so four are in view and a page is four frames.
// The thumb is the first visible frame as a whole percentage of 6: frame 1 gives 16, frame 2 gives
// 33 and frame 5 gives 83.
TEST_F(AnimationGraphicPageTest, TheScrollBarMovesTheFirstVisibleFrameByLineAndPageWithinTheList) {
  Open(25, 10);
  // The steps run one after another on the same panel, so each starts where the previous one
  // ended. From 5 a page right would reach 9 and is held at 6; from 2 a page left would reach -2
  // and is held at 0. The position counts for kThumbTrack, where 50 percent of 6 gives frame 3.
  const struct {
    CGraphAnimation::ScrollCode code;
    int position, firstVisible, thumb;
  } steps[] = {{CGraphAnimation::kLineRight, 0, 1, 16},   {CGraphAnimation::kPageRight, 0, 5, 83},
               {CGraphAnimation::kPageRight, 0, 6, 100},  {CGraphAnimation::kLineRight, 0, 6, 100},
               {CGraphAnimation::kPageLeft, 0, 2, 33},    {CGraphAnimation::kPageLeft, 0, 0, 0},
               {CGraphAnimation::kLineLeft, 0, 0, 0},     {CGraphAnimation::kRight, 0, 6, 100},
               {CGraphAnimation::kThumbTrack, 50, 3, 50}, {CGraphAnimation::kLeft, 0, 0, 0}};
  for (const auto& step : steps) {
    Frames().OnHScroll(step.code, step.position);
    EXPECT_EQ(Frames().GetFirstVisible(), step.firstVisible) << step.code;
    EXPECT_EQ(Frames().GetScrollThumb(), step.thumb) << step.code;
  }
}

// The limit is compared with the frames already there, not with the total that would result. A
// battery holding 6 refuses all three files with a message, while one holding 5 takes them and
// ends with 8; likewise an RF indicator holding 1 ends with 4.
TEST_F(AnimationGraphicPageTest, ABatteryTakesSixFramesAndAnRfIndicatorTwo) {
  const struct {
    int classId, frames;
    bool refused;
    const char* text;
  } cases[] = {{32, 6, true, CGraphAnimation::kBatteryLimitText},
               {32, 5, false, nullptr},
               {33, 2, true, CGraphAnimation::kRfLimitText},
               {33, 1, false, nullptr}};
  for (const auto& c : cases) {
    // Names the failing row by one number: class 32 with 6 frames shows as 326.
    SCOPED_TRACE(c.classId * 10 + c.frames);
    // The old dialog must go before Open makes another project. Clearing tab keeps Open's own
    // check honest, since a pointer left from the previous row would pass it even if no page was
    // found.
    dialog.reset();
    tab = nullptr;
    messages.clear();
    // The handheld remote's indicators.
    Open(c.classId, c.frames, "RMT-500");
    if (HasFatalFailure()) return;
    Choose({Picture("p.png"), Picture("q.png"), Picture("r.png")});
    Frames().OnAppend();
    EXPECT_EQ(Frames().GetFrameCount(), c.refused ? c.frames : c.frames + 3);
    EXPECT_EQ(messages, c.refused ? std::vector<std::string>{c.text} : std::vector<std::string>{});
  }
  // The RF indicator's frames are its two states.
  EXPECT_TRUE(Frames().IsLevelShown());
  EXPECT_STREQ(Frames().GetLevelCaption().GetString(), "     RF State:");
  EXPECT_EQ(Strings(Frames().GetLevels()), (std::vector<std::string>{"Inactive", "Active"}));
}

TEST_F(AnimationGraphicPageTest, ProjectPicturesPickedOneByOneKeepTheirOrderAndARangeTakesListOrder) {
  Open(25, 0);
  for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
    ASSERT_NE(document->AddResource(CResourceItem::kImage, Picture(name), FALSE), nullptr);
  CGraphPrjRes& resources = *tab->GetResourcesPanel();
  resources.FillList();
  ASSERT_EQ(Strings(resources.GetNames()), (std::vector<std::string>{"a.png", "b.png", "c.png", "d.png"}));
  // Entries 3, 1 and 2 picked with Ctrl, one at a time.
  resources.OnSelchangeResourceList({3}, 3);
  resources.OnSelchangeResourceList({1, 3}, 1);
  resources.OnSelchangeResourceList({1, 2, 3}, 2);
  EXPECT_EQ(resources.GetOrder(), (std::vector<int>{3, 1, 2}));
  // The one just picked is previewed.
  EXPECT_TRUE(tab->IsImageShown());
  EXPECT_STREQ(tab->GetImageFile().GetString(), "c.png");
  ASSERT_TRUE(resources.IsConfirmEnabled());
  // Confirming hands the pictures to the page in picking order, replaces the single preview with
  // the list of names and brings the frame panel to the front.
  resources.OnConfirm();
  EXPECT_EQ(Strings(tab->GetFrameList()), (std::vector<std::string>{"d.png", "b.png", "c.png"}));
  EXPECT_FALSE(tab->IsImageShown());
  EXPECT_STREQ(tab->GetSelectionsText().GetString(), "d.png\r\nb.png\r\nc.png\r\n");
  ASSERT_NE(tab->GetShownPanel(), nullptr);
  EXPECT_EQ(tab->GetShownPanel(), tab->GetFramePanel());
  // Four picked at once with Shift: list order.
  resources.SyncSelection(TRUE);
  resources.OnSelchangeResourceList({0}, 0);
  // Entries 1 to 3 arrive in one change, so there is no click order among them and they follow
  // entry 0 as listed.
  resources.OnSelchangeResourceList({0, 1, 2, 3}, 3);
  EXPECT_EQ(resources.GetOrder(), (std::vector<int>{0, 1, 2, 3}));
}

// "Max" is the highest index, not a count: Max=2 gives three frames, and index 1, which has no
// entry, becomes "None" so the later ones keep their places. Without a subfolder its part of the
// path is empty, which leaves two backslashes in a row.
TEST_F(AnimationGraphicPageTest, AnAnimationListNamesItsFramesInTheBuiltInFolderAndMarksMissingOnes) {
  Open(25, 0);
  const struct {
    const char* text;
    std::vector<std::string> frames;
    const char* first;
  } cases[] = {
      {"[Image Props]\nMax=2\n[SubFolder]\nDir=Fans\n[Images List]\n0=fan0.png\n2=fan2.png\n",
       {"/builtin\\Fans\\fan0.png", "None", "/builtin\\Fans\\fan2.png"},
       "/builtin\\Fans\\fan0.png"},
      {"[Image Props]\nMax=0\n[Images List]\n0=lamp.png\n", {"/builtin\\\\lamp.png"}, "/builtin\\\\lamp.png"},
  };
  for (const auto& c : cases) {
    const std::string path = dir.file("list.AO");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the page reads it.
    std::ofstream(path) << c.text;
    EXPECT_TRUE(CAnimationGraphicPage::IsAnimationListFile(path.c_str()));
    EXPECT_STREQ(tab->LoadAnimationList(path.c_str(), "/builtin").GetString(), c.first);
    EXPECT_EQ(Strings(tab->GetFrameList()), c.frames);
  }
  // Without "Max" nothing changes.
  std::ofstream(dir.file("empty.ao")) << "[Images List]\n0=x.png\n";
  EXPECT_TRUE(tab->LoadAnimationList(dir.file("empty.ao").c_str(), "/builtin").IsEmpty());
  // The list is still the one from the last case: a file that yields nothing must not clear the
  // frames already chosen.
  EXPECT_EQ(Strings(tab->GetFrameList()), cases[1].frames);
}

TEST_F(AnimationGraphicPageTest, FilesPickedInOrderInTheFileDialogBecomeFramesAndTheProjectsPicturesOnOk) {
  Open(25, 1);
  const CString second = Picture("second.png"), first = Picture("first.png");
  // The user picks "second" then "first"; the dialog lists them by name.
  files.clicks = {CString((dir.file("") + "second.png").c_str()),
                  CString((dir.file("") + "\"first.png\" \"second.png\" ").c_str())};
  files.chosen = {first, second};
  files.answer = first;
  tab->OnBrowse();
  EXPECT_EQ(Strings(tab->GetFrameList()), (std::vector<std::string>{second.GetString(), first.GetString()}));
  EXPECT_STREQ(tab->GetSelectionsText().GetString(), "second.png\r\nfirst.png\r\n");
  EXPECT_EQ(tab->GetShownPanel(), tab->GetFramePanel());
  Frames().OnAppend();
  EXPECT_EQ(FramePaths(), (std::vector<std::string>{"f0.png", "second.png", "first.png"}));
  // While the dialog is open the project does not hold them, but the page
  // shows them already: each frame has its picture.
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "second.png"), nullptr);
  auto& animation = *dynamic_cast<CAnimatedObject*>(object);
  // Counts the document's resources that have their creation flag set, which is how the pictures
  // made for the open dialog differ from the project's own.
  const auto temporaries = [&] {
    int count = 0;
    CPrjDocIterator it(document.get());
    for (CResourceItem* item = it.GetFirstAnyResource(); item; item = it.GetNextAnyResource())
      count += item->GetCreationFlag() ? 1 : 0;
    return count;
  };
  // The edited object already has f0 and the two new frames, before OK. Only the two new ones need
  // a temporary resource, as f0.png belongs to the project.
  ASSERT_EQ(animation.GetFrameCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_NE(animation.GetFrameImage(i), nullptr) << i;
  EXPECT_EQ(temporaries(), 2);
  // A later change keeps the same two, not new ones.
  dialog->ApplyChanges(0);
  EXPECT_EQ(temporaries(), 2);
  ASSERT_NE(animation.GetFrameImage(1), nullptr);
  // OK comes first and must succeed before the values are stored in the object, the same order the
  // theme test uses.
  ASSERT_TRUE(dialog->OnOK());
  dialog->StoreToObject();
  ASSERT_EQ(animation.GetFrameCount(), 3);
  EXPECT_STREQ(animation.GetFrameName(1).GetString(), "second.png");
  CResourceItem* stored = document->FindResource(CResourceItem::kImage, "second.png");
  ASSERT_NE(stored, nullptr);
  EXPECT_NE(document->FindResource(CResourceItem::kImage, "first.png"), nullptr);
  ASSERT_NE(animation.GetFrameImage(2), nullptr);
  // The frames show the project's own pictures; the temporary ones are gone.
  EXPECT_EQ(animation.GetFrameImage(1), stored->GetImageResource());
  EXPECT_EQ(temporaries(), 0);
}

TEST_F(AnimationGraphicPageTest, AnAnimationStylesFramesJoinTheEditedThemeOnOkNotTheProject) {
  CTheme theme;
  // Set before Open, which passes it to the dialog; set later it would have no effect on the
  // dialog.
  editedTheme = &theme;
  Open(25, 0);
  qv::themes::SetThemeObject(*object, TRUE);
  const CString second = Picture("second.png", 6), first = Picture("first.png", 5);
  Choose({second, first});
  Frames().OnAppend();
  ASSERT_EQ(FramePaths(), (std::vector<std::string>{"second.png", "first.png"}));
  // Until OK the theme holds nothing new, although the frames are already in the editor.
  EXPECT_EQ(theme.FindGraphic("second.png"), nullptr);
  ASSERT_TRUE(dialog->OnOK());
  dialog->StoreToObject();
  // In the list's order, and none of them in the project's resources.
  CStringArray graphics;
  theme.FillGraphicList(graphics);
  ASSERT_EQ(graphics.GetSize(), 2);
  EXPECT_STREQ(graphics[0].GetString(), "second.png");
  EXPECT_STREQ(graphics[1].GetString(), "first.png");
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "second.png"), nullptr);
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "first.png"), nullptr);
  // Shown again, each frame is the theme's picture.
  Frames().InitFrames();
  ASSERT_EQ(Frames().GetFrameCount(), 2);
  EXPECT_EQ(Frames().GetFrameImage(0)->GetWidth(), 6);
}

TEST_F(AnimationGraphicPageTest, ADitheringChoiceLoadsTheFramesAgainAndDropsOneWhosePictureIsGone) {
  Open(25, 0);
  Choose({Picture("kept.png"), Picture("gone.png")});
  Frames().OnAppend();
  ASSERT_EQ(FramePaths(), (std::vector<std::string>{"kept.png", "gone.png"}));
  // The frame was appended while its file existed. Only a fresh read of the files can notice that
  // it has gone.
  std::filesystem::remove(dir.file("gone.png"));
  auto* dither = dynamic_cast<qv::objdialogs::CGraphDither*>(tab->GetDitherPanel());
  ASSERT_NE(dither, nullptr);
  dither->UpdateEnabling();
  // Switching dithering changes how the pictures are made, so the frames are read again; the one
  // that cannot be read is dropped from the list and the other keeps its picture.
  dither->OnEnable();
  EXPECT_EQ(FramePaths(), std::vector<std::string>{"kept.png"});
  ASSERT_NE(Frames().GetFrameImage(0), nullptr);
}

TEST_F(AnimationGraphicPageTest, WhereThePanelOffersItTheAnimationListsJoinIsATool) {
  struct Case {
    const char* panel;
    bool offered;
  };
  for (const Case& c : {Case{"VELKOR", false}, Case{"TPS-740", true}}) {
    SCOPED_TRACE(c.panel);
    dialog.reset();
    tab = nullptr;
    Open(25, 0, c.panel);
    bool listed = false;
    // The tool's entry in the list and its panel have to appear or be absent together, hence the
    // two checks against the same flag.
    for (const CString& tool : tab->GetTools()) listed = listed || tool == "Animation List Analog Join";
    EXPECT_EQ(listed, c.offered);
    EXPECT_EQ(tab->GetListJoinPanel() != nullptr, c.offered);
  }
}

TEST_F(AnimationGraphicPageTest, TheAnimationListsJoinIsTypedAppliedAtOnceAndAWrongOneRefused) {
  Open(25, 0, "TPS-740");
  auto* animation = dynamic_cast<CAnimatedObject*>(object);
  // Changed after Open had loaded the page, so the dialog must load once more to see the 12.
  animation->m_nAOListAnalogJoin = 12;
  dialog->LoadFromObject();
  CAOListAnalogJoin* join = tab->GetListJoinPanel();
  ASSERT_NE(join, nullptr);
  EXPECT_EQ(join->GetJoin(), 12);
  objdialogstest::RecordingCombo box;
  join->OnInitDialog(nullptr, &box);
  EXPECT_EQ(box.text, "12");
  // The tool's panel is the one shown.
  for (size_t i = 0; i < tab->GetTools().size(); ++i)
    if (tab->GetTools()[i] == "Animation List Analog Join") tab->OnSelchangePropertyList(static_cast<int>(i));
  EXPECT_EQ(tab->GetShownPanel(), join);
  // Opening may have redrawn already, so the check is for more redraws than at this point, not for
  // a fixed number.
  const int redraws = host.redraws;
  box.text = "40";
  join->OnEditChange();
  EXPECT_EQ(join->GetJoin(), 40);
  // The object's member has changed without OK: typing in the box is applied straight away.
  EXPECT_EQ(animation->m_nAOListAnalogJoin, 40);
  EXPECT_GT(host.redraws, redraws);
  // A join the picker refuses: the previous comes back.
  box.text = "KEY CLICK";
  join->OnEditChange();
  EXPECT_EQ(join->GetJoin(), 40);
  box.text = "None";
  join->OnEditChange();
  // "None" is accepted as a join and stored as 0, unlike the refused text above, which leaves 40
  // in place.
  EXPECT_EQ(animation->m_nAOListAnalogJoin, 0);
}

TEST_F(AnimationGraphicPageTest, AFrameRemovedShowsAtOnceAndCancelBringsBackTheFramesAndTheirPictures) {
  Open(25, 2);
  // The fixture's own dialog is closed, so the one opened through the object below is the only one
  // editing it.
  dialog.reset();
  auto& animation = *dynamic_cast<CAnimatedObject*>(object);
  // The pointers are kept to compare identity: after Cancel the frames must have these very
  // pictures, not equal copies.
  CImageResource* first = animation.GetFrameImage(0);
  CImageResource* second = animation.GetFrameImage(1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  int shownWhileOpen = -1;
  CImageResource* shownFirst = nullptr;
  // Stands in for the modal dialog: ShowPropertiesDialog calls it, it makes the edit and its
  // return value is the user's answer.
  context.objectDialogs.propertyDialog = [&](qv::objects::PropertyDialogRun& run, CDrawObj& edited) {
    auto opened = CreateObjectPropDialog(edited, run.title, run.panelCode, true);
    opened->SetHost(&host);
    opened->LoadFromObject();
    CAnimationGraphicPage* graphic = nullptr;
    for (int i = 0; i < opened->GetSheet().GetPageCount(); ++i)
      if (auto* found = dynamic_cast<CAnimationGraphicPage*>(opened->GetSheet().GetPage(i))) graphic = found;
    // Without the page nothing is recorded, so shownWhileOpen stays -1 and the check after the
    // dialog fails.
    if (!graphic) return IDCANCEL;
    graphic->SetHost(&files);
    graphic->OnInitDialog();
    opened->OnInitDialog();
    // The first frame removed: the animation shows the other one.
    graphic->GetFramePanel()->OnSelchangeFrameCombo(0);
    graphic->GetFramePanel()->OnRemove();
    // Recorded while the dialog is open, since once IDCANCEL is returned the object is put back
    // and the intermediate state is lost.
    shownWhileOpen = animation.GetFrameCount();
    shownFirst = animation.GetFrameImage(0);
    return IDCANCEL;
  };
  animation.ShowPropertiesDialog(nullptr);
  EXPECT_EQ(shownWhileOpen, 1);
  EXPECT_EQ(shownFirst, second);
  // Cancel: both frames again, each with its own picture.
  ASSERT_EQ(animation.GetFrameCount(), 2);
  EXPECT_EQ(animation.GetFrameImage(0), first);
  EXPECT_EQ(animation.GetFrameImage(1), second);
}

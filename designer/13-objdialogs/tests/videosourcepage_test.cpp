// The video windows' "Source" page without its window: the inputs of the
// device families the page knows itself, the transition packed into the
// effect value and read back (the built-in codes and the panel library's),
// the duration range, the run-time joins and the defaults they lock, the
// URL-only page of stream sources, and the values carried between the
// window and the page by the video dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "objdialogs_test_support.h"
#include "qvdocument/prjdata.h"
#include "qvmodel/imagestates.h"
#include "qvobjdialogs/monodialogs.h"
#include "qvobjdialogs/textpage.h"
#include "qvobjdialogs/videosourcepage.h"
#include "qvobjects/video.h"

namespace {

using namespace qv::objdialogs;
using Source = CVideoSourcePage;
using objdialogstest::Texts;

// Tests the page in two ways. Make builds a page by itself for any model, compiler and source
// type, which reaches the input and effect tables without a matching project. The tests of loading
// and storing take the page out of the video dialog instead and compare it with the window. Both
// need MakeVideo first, since a page is constructed on a dialog and a dialog on a window of the
// project.
class VideoSourcePageTest : public objdialogstest::ProjectTest {
 protected:
  // A video window on a project of the panel and its dialog; the page is
  // made on its own for the model, compiler and source type given.
  bool MakeVideo(const char* panel, bool rulesDatabase = true) {
    // The database is switched before the project is made, because the project is made for a panel
    // that the database describes. Tests on panels outside the tests' data pass false and keep the
    // database that is open.
    if (rulesDatabase && pnlOpenNewDatabase(QV_SOURCE_ROOT "/designer/13-objdialogs/tests/data") != PNL_OK)
      return false;
    if (!MakeProject(panel)) return false;
    video = dynamic_cast<CVideoWindowBase*>(Add(23, 40, 60, 200, 180));
    if (!video) return false;
    dialog = CreateObjectPropDialog(*video, "Video Properties", pnlGetPanelCode(), false);
    if (!dialog) return false;
    dialog->SetHost(&host);
    return true;
  }
  // Replaces the page, so a reference from an earlier call is dead after the next one. An effect
  // of -1 leaves the page's own default in place, while 0 is a value like any other and is set.
  Source& Make(const char* model, int compiler, int sourceType, int input = 1, int effect = -1) {
    page = std::make_unique<Source>(*dialog, model, compiler, sourceType, false);
    // The stored values go in before OnInitDialog, so that the page can select the matching
    // entries while it fills its lists.
    page->SetInputValue(input);
    if (effect >= 0) page->SetTransitionEffect(effect);
    page->OnInitDialog();
    page->RefreshState();
    return *page;
  }
  // An empty string stands for no selection, so a negative index doesn't reach the list.
  CString SelectedInput() const {
    const int index = page->GetInputIndex();
    return index >= 0 ? page->GetInputs()[static_cast<size_t>(index)] : CString();
  }
  // Compares the whole text and gives -1 when the entry is missing. The tests hand this result
  // straight to the page's handlers.
  static int IndexOf(const std::vector<CString>& list, const char* text) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] == text) return static_cast<int>(i);
    return -1;
  }
  // Names come out in the order of the list below with the direction buttons last, whatever their
  // order on the page. Expected lists have to be written in that order.
  std::vector<std::string> ShownControls() const {
    std::vector<std::string> shown;
    std::vector<const char*> all = {Source::kJoinType, Source::kJoin,     Source::kInput,      Source::kInputNumber,
                                    Source::kEffect,   Source::kDuration, Source::kAspectJoin, Source::kMaintainAspect,
                                    Source::kRatio,    Source::kUrl,      Source::kSerialJoin, Source::kAutoSerial};
    for (const char* name : Source::kDirections) all.push_back(name);
    for (const char* name : all)
      if (page->GetControl(name).shown) shown.emplace_back(name);
    return shown;
  }
  void TearDown() override {
    // The page was constructed with a reference to the dialog, and the dialog with one to the
    // window, so they are destroyed in the reverse order before the project goes.
    page.reset();
    dialog.reset();
    objdialogstest::ProjectTest::TearDown();
  }

  CVideoWindowBase* video = nullptr;
  std::unique_ptr<CObjectPropDialog> dialog;
  std::unique_ptr<Source> page;
  objdialogstest::RecordingHost host;
};

TEST_F(VideoSourcePageTest, TheBuiltInInputTablesListAndSelectTheirInputs) {
  ASSERT_TRUE(MakeVideo("RULE-PLAIN"));
  struct Case {
    const char* model;
    int compiler, sourceType, input;
    size_t count;
    const char* selected;
  };
  // The count guards the length of each table and the text guards the lookup from value to entry.
  // Two rows cover values outside a table, and they differ: one falls back to the first entry, the
  // other to an entry the table names as its default.
  const std::vector<Case> cases = {
      {"ZRV-4DI", 5, 0, 17, 24, "Video Input 1 C composite"},
      {"ZRV-4DI", 5, 0, 30, 24, "DVI/RGB 1"},  // no such input: the first
      {"ZRV-4", 5, 0, 13, 16, "Video Input 3 A composite"},
      {"ODN", 5, 0, 3, 13, "HDTV 1"},
      {"ANY", 1, 2, 12, 13, "YPBPR 1"},
      {"ANY", 1, 6, 9, 8, "Auto Detect 1"},
      {"ANY", 1, 6, 99, 8, "CVBS 1"},  // the table's default entry
      {"ANY", 1, 3, 4, 6, "S-Video 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " type " + std::to_string(c.sourceType) + " input " + std::to_string(c.input));
    Make(c.model, c.compiler, c.sourceType, c.input);
    EXPECT_EQ(page->GetInputs().size(), c.count);
    EXPECT_EQ(SelectedInput(), c.selected);
  }
  // The model with digital inputs in its order, each entry with its value.
  Make("ZRV-4DI", 5, 0);
  // The order shown is not the order of the values: 17 stands between 10 and 11, because the C
  // inputs were numbered after all the A and B ones. A page that worked out the value from the
  // position would return 11 at index 10, where 17 is expected.
  const std::vector<std::pair<std::string, int>> digital = {{"DVI/RGB 1", 1},
                                                            {"DVI/RGB 2", 2},
                                                            {"DVI/RGB 3", 3},
                                                            {"DVI/RGB 4", 4},
                                                            {"S-Video Input 1 (Y&C)", 5},
                                                            {"S-Video Input 2 (Y&C)", 6},
                                                            {"S-Video Input 3 (Y&C)", 7},
                                                            {"S-Video Input 4 (Y&C)", 8},
                                                            {"Video Input 1 A composite", 9},
                                                            {"Video Input 1 B composite", 10},
                                                            {"Video Input 1 C composite", 17},
                                                            {"Video Input 2 A composite", 11},
                                                            {"Video Input 2 B composite", 12},
                                                            {"Video Input 2 C composite", 18},
                                                            {"Video Input 3 A composite", 13},
                                                            {"Video Input 3 B composite", 14},
                                                            {"Video Input 3 C composite", 19},
                                                            {"Video Input 4 A composite", 15},
                                                            {"Video Input 4 B composite", 16},
                                                            {"Video Input 4 C composite", 20},
                                                            {"Component Video 1 (YPbPr)", 21},
                                                            {"Component Video 2 (YPbPr)", 22},
                                                            {"Component Video 3 (YPbPr)", 23},
                                                            {"Component Video 4 (YPbPr)", 24}};
  // An ASSERT, because the loop below uses one index for both lists.
  ASSERT_EQ(page->GetInputs().size(), digital.size());
  for (size_t i = 0; i < digital.size(); ++i) {
    EXPECT_EQ(page->GetInputs()[i], digital[i].first.c_str()) << i;
    page->OnInputChosen(static_cast<int>(i));
    EXPECT_EQ(page->GetInputValue(), digital[i].second) << i;
  }
  // Choosing an entry gives its value.
  page->OnInputChosen(IndexOf(page->GetInputs(), "Component Video 2 (YPbPr)"));
  EXPECT_EQ(page->GetInputValue(), 22);
}

TEST_F(VideoSourcePageTest, PackedInputsComeFromTheProjectsVideoInputList) {
  ASSERT_TRUE(MakeVideo("ODN", false));
  // No inputs in the project: the one entry "NONE".
  Make("ZRVHD", 5, 7);
  EXPECT_EQ(Texts(page->GetInputs()), (std::vector<std::string>{"NONE"}));
  // The mother inputs at even places, the daughter inputs at odd ones.
  document->GetPrjData()->m_videoInput.m_inputs = {1, 2, 0, 4};
  Make("ZRVHD", 5, 7, (4 << 16) | 4);
  EXPECT_EQ(Texts(page->GetInputs()), (std::vector<std::string>{"HDMI 1 1", "HDMI 3 2", "HDMI 4 4"}));
  EXPECT_EQ(SelectedInput(), "HDMI 4 4");
  page->OnInputChosen(0);
  // Two numbers share one value, 16 bits apart, so the first entry "HDMI 1 1" gives 65537.
  EXPECT_EQ(page->GetInputValue(), (1 << 16) | 1);
}

// For source type 0 the value is a base for the effect plus a direction: Cut 1000, Dissolve 1100,
// Reveal 1200 and Pan 1300. Reveal with direction 33 is 1233, and Pan with 36 is 1336. Source type
// 7 has codes of its own above 32768; Fly is 32832 plus its direction 6, which makes 32838.
TEST_F(VideoSourcePageTest, TheBuiltInTransitionsPackEffectAndDirection) {
  ASSERT_TRUE(MakeVideo("RULE-PLAIN"));
  struct Case {
    int sourceType;
    const char* effect;
    int button;  // -1: none pressed
    int value;
    // A row without a fifth value loads 1000, an effect whose direction is 0. With -1 nothing is
    // loaded, and Cut then comes out as 1033 instead of 1000.
    int loaded = 1000;  // -1: the page's own default
  };
  const std::vector<Case> cases = {
      {0, "Reveal", 1, 1233},                          // N
      {0, "Pan", 0, 1336},                             // NW
      {0, "Cut", -1, 1033, -1},                        // the page's default direction 33
      {0, "Cut", -1, 1000},                            // the loaded direction
      {0, "Dissolve", 5, 1130}, {7, "Fly", 8, 32838},  // SE
      {7, "Stretch", 4, 32793},                        // C
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.effect) + " " + std::to_string(c.button));
    Make("ZRV-4", 5, c.sourceType, 1, c.loaded);
    page->OnEffectChosen(IndexOf(page->GetEffects(), c.effect));
    if (c.button >= 0) page->OnDirection(c.button);
    // The value is read after OnOK, as it would be when the dialog closes.
    page->OnOK();
    EXPECT_EQ(page->GetEffectValue(), c.value);
  }
}

// The way back from the packing: a value is taken apart into its effect, its direction and the one
// button that shows that direction.
TEST_F(VideoSourcePageTest, AStoredEffectValueShowsItsEffectAndDirection) {
  ASSERT_TRUE(MakeVideo("RULE-PLAIN"));
  Make("ANY", 1, 7, 1, 32838);
  EXPECT_EQ(page->GetEffectName(), "Fly");
  EXPECT_EQ(page->GetDirection(), 6);
  // All nine buttons are looked at, so a second one left pushed is noticed as well.
  for (int b = 0; b < 9; ++b) EXPECT_EQ(page->IsPushed(b), b == 8) << b;
  // 1233 splits into 1200 for Reveal and 33 for the direction, which belongs to button 1.
  Make("ZRV-4", 5, 0, 1, 1233);
  EXPECT_EQ(page->GetEffectName(), "Reveal");
  EXPECT_EQ(page->GetDirection(), 33);
  EXPECT_EQ(page->GetPanMemory(), 33);
  EXPECT_TRUE(page->IsPushed(1));
  // Reveal shows the four sides, pan one corner more.
  EXPECT_EQ(ShownControls(),
            (std::vector<std::string>{"m_joinType", "m_analogJoin", "m_input", "m_effect", "m_duration",
                                      "m_maintainAspect", "m_ratio", "m_dirN", "m_dirW", "m_dirE", "m_dirS"}));
}

TEST_F(VideoSourcePageTest, ZoomWritesFiveAndLocksTheDurationAndTypedDurationsKeepToTheirRange) {
  ASSERT_TRUE(MakeVideo("RULE-PLAIN"));
  Make("ZRV-4", 5, 0, 1, 1133);
  // 7 differs from the 5 that Zoom writes, so the text below can't be right merely because nothing
  // changed.
  page->SetTransitionDuration(7);
  EXPECT_TRUE(page->GetControl(Source::kDuration).enabled);
  page->OnEffectChosen(IndexOf(page->GetEffects(), "Zoom"));
  EXPECT_EQ(page->GetDurationText(), "5");
  EXPECT_FALSE(page->GetControl(Source::kDuration).enabled);
  // Going back to an effect with a free duration doesn't bring back the 7. The 5 stays and is the
  // value that rejected input returns to.
  page->OnEffectChosen(IndexOf(page->GetEffects(), "Dissolve"));
  // One below the range, one above it and a text that isn't a number. Each gives the same single
  // message, and the field shows its last good value again.
  for (const char* typed : {"0", "31", "x"}) {
    SCOPED_TRACE(typed);
    // The list is shared by the turns, so it is emptied first and the comparison sees the message
    // of this turn alone.
    messages.clear();
    page->OnDurationTyped(typed);
    page->OnDurationDone();
    EXPECT_EQ(messages, (std::vector<std::string>{"Please enter a number between 1 and 30"}));
    EXPECT_EQ(page->GetDurationText(), "5");
  }
  messages.clear();
  // The upper end belongs to the range: 30 is taken without a message.
  page->OnDurationTyped("30");
  page->OnDurationDone();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(page->GetDuration(), 30);
  // Out of the page's range on loading: 0.
  page->SetTransitionDuration(101);
  EXPECT_EQ(page->GetDuration(), 0);
}

TEST_F(VideoSourcePageTest, ARunTimeJoinShowsUnderItsTypeAndLocksItsDefault) {
  ASSERT_TRUE(MakeVideo("RULE-PLAIN"));
  // Compiler type 1: the transition's joins as well.
  page = std::make_unique<Source>(*dialog, "ZRV-4", 1, 1, false);
  // Slot 2 is the transition's duration, the third entry of the list below.
  page->SetTypeJoin(2, 12);
  page->SetTransitionEffect(1133);
  page->OnInitDialog();
  page->RefreshState();
  EXPECT_EQ(Texts(page->GetJoinTypes()),
            (std::vector<std::string>{"Input Selection", "Transition Effect and Direction", "Transition Duration"}));
  // The first type, the input, is selected at the start and has no join.
  EXPECT_EQ(page->GetJoinText(), "None");
  page->OnJoinTypeChosen(2);
  EXPECT_EQ(page->GetJoinText(), "12");
  // A join locks the default of its own type and no other, so the input and the effect stay
  // enabled.
  EXPECT_FALSE(page->GetControl(Source::kDuration).enabled);
  EXPECT_TRUE(page->GetControl(Source::kInput).enabled);
  EXPECT_TRUE(page->GetControl(Source::kEffect).enabled);
}

// For this model the lists come from the panel library, and so do the values behind them. The
// expected numbers are therefore asked of the library and not written down here.
TEST_F(VideoSourcePageTest, TheLibrarysEffectsAndInputsReplaceTheBuiltInOnes) {
  ASSERT_TRUE(MakeVideo("HMDX-10", false));
  Make("HMDX-10", 5, 5, 3, 0);
  ASSERT_TRUE(page->IsLibraryMode());
  EXPECT_EQ(Texts(page->GetInputs()), (std::vector<std::string>{"Video 1", "RGB 1"}));
  // The input value 3 selects the second entry, so the library's values are not positions in the
  // list. The first entry gives 1, as the end of the test shows.
  EXPECT_EQ(SelectedInput(), "RGB 1");
  EXPECT_EQ(Texts(page->GetEffects()), (std::vector<std::string>{"Cut", "Dissolve", "Reveal", "Pan", "Zoom"}));
  // The library's directions of the effect: its value once encoded, read
  // back with the same button pushed.
  page->OnEffectChosen(IndexOf(page->GetEffects(), "Reveal"));
  page->OnDirection(2);
  page->OnOK();
  const int value = page->GetEffectValue();
  EXPECT_EQ(value, pnlGetTransitonDirValue(2, "Reveal"));
  // Makes sure that the direction really changed the value. Without this, a page that stored the
  // plain effect could pass if the library returned the same number for both.
  EXPECT_NE(value, pnlGetVideoEffectValue("Reveal"));
  // A new page gets just the value, so the effect and the button it shows must come from decoding
  // and not from the clicks above.
  Make("HMDX-10", 5, 5, 3, value);
  EXPECT_EQ(page->GetEffectName(), "Reveal");
  for (int b = 0; b < 9; ++b) EXPECT_EQ(page->IsPushed(b), b == 2) << b;
  // An effect without durations locks the duration.
  page->OnEffectChosen(IndexOf(page->GetEffects(), "Cut"));
  EXPECT_FALSE(page->GetControl(Source::kDuration).enabled);
  page->OnInputChosen(0);
  EXPECT_EQ(page->GetInputValue(), 1);
}

TEST_F(VideoSourcePageTest, AStreamSourceWithoutLibrarySerialJoinsShowsTheUrlAlone) {
  ASSERT_TRUE(MakeVideo("RULE-VIDEO-URL"));
  Make("RULE-VIDEO-URL", 1, 0);
  // The comparison is exact, so it also shows that the input, effect, duration, ratio and
  // direction controls are hidden.
  EXPECT_EQ(ShownControls(), (std::vector<std::string>{"m_url", "m_serialJoin", "m_autoSerial"}));
  EXPECT_TRUE(page->GetControl(Source::kUrl).enabled);
}

TEST_F(VideoSourcePageTest, TheSmallFormShowsTheInputNumberCountedFromZeroAndStoresItBackPlusOne) {
  ASSERT_TRUE(MakeVideo("RULE-VIDEO-INPUTS"));
  // The window counts inputs from 1 and the short form from 0: the 3 is shown as index 2, and
  // choosing index 4 stores 5.
  video->m_nDefInput = 3;
  video->m_nDefEffect = 1234;
  dialog = CreateObjectPropDialog(*video, "Video Properties", pnlGetPanelCode(), false);
  dialog->SetHost(&host);
  auto* kind = dynamic_cast<CVideoPropDialog*>(dialog.get());
  ASSERT_NE(kind, nullptr);
  // The load comes before OnInitDialog, so that the page fills its controls from the window's
  // values.
  dialog->LoadFromObject();
  Source* source = kind->SourcePage();
  ASSERT_NE(source, nullptr);
  source->OnInitDialog();
  EXPECT_FALSE(source->UsesFullForm());
  EXPECT_EQ(source->GetInputNumberIndex(), 2);
  EXPECT_TRUE(source->GetControl(Source::kInputNumber).shown);
  EXPECT_FALSE(source->GetControl(Source::kInput).shown);
  EXPECT_EQ(Texts(source->GetInputNumbers()).size(), 6u);
  source->OnInputNumberChosen(4);
  ASSERT_TRUE(dialog->OnOK());
  dialog->StoreToObject();
  EXPECT_EQ(video->m_nDefInput, 5);
  EXPECT_EQ(video->m_nDefEffect, 1234);  // not this page's
}

// A round trip without any editing must leave the window as it was. The joins have different
// numbers, so two that changed places would show.
TEST_F(VideoSourcePageTest, EverySourceValueGoesToThePageAndBack) {
  ASSERT_TRUE(MakeVideo("RULE-SINGLE-VIDEO"));
  video->m_nDefInput = 2;
  video->m_nDefEffect = 1131;
  video->m_nDefDuration = 4;
  video->m_nInputJoin = 11;
  video->m_nEffectJoin = 12;
  video->m_nDurationJoin = 13;
  video->m_bRuntimeRatio = 1;
  video->m_nAspectJoin = 15;
  video->m_nBlackBarValue = 2;
  video->m_nBlackBarRatio = 5;
  // The whole record is compared, which also catches a change to a member that the test doesn't
  // set.
  const std::vector<BYTE> before = objdialogstest::RecordOf(*video);
  dialog = CreateObjectPropDialog(*video, "Video Properties", pnlGetPanelCode(), false);
  dialog->SetHost(&host);
  auto* kind = dynamic_cast<CVideoPropDialog*>(dialog.get());
  ASSERT_NE(kind, nullptr);
  dialog->LoadFromObject();
  Source* source = kind->SourcePage();
  ASSERT_NE(source, nullptr);
  source->OnInitDialog();
  EXPECT_TRUE(source->UsesFullForm());
  // Slot 1 is the effect's join. 1131 is read as Dissolve, 1100, with 31 for the direction.
  EXPECT_EQ(source->GetTypeJoin(1), 12);
  EXPECT_EQ(source->GetEffectName(), "Dissolve");
  EXPECT_EQ(source->GetAspectJoinText(), "15");
  EXPECT_FALSE(source->GetControl(Source::kInput).enabled);  // the input join decides
  ASSERT_TRUE(dialog->OnOK());
  dialog->StoreToObject();
  EXPECT_EQ(objdialogstest::RecordOf(*video), before);
}

// Covers both sides of one decision: on the two stream panels the path and the join travel both
// ways, and on the third they are neither shown nor written.
TEST_F(VideoSourcePageTest, AStreamsUrlAndSerialJoinGoBetweenTheWindowsFirstModeAndThePage) {
  // (panel, whether its windows show streams)
  const struct {
    const char* panel;
    bool streams;
  } cases[] = {{"RULE-VIDEO-URL", true}, {"RULE-SINGLE-VIDEO-URL", true}, {"RULE-SINGLE-VIDEO", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    ASSERT_TRUE(MakeVideo(c.panel));
    auto* kind = dynamic_cast<CVideoPropDialog*>(dialog.get());
    ASSERT_NE(kind, nullptr);
    auto* first = dynamic_cast<CVideoPropState*>(video->GetInactiveStateList()->FindState(0));
    ASSERT_NE(first, nullptr);
    // A known start, so that the 0 expected on the panel without streams means that nothing was
    // stored.
    first->m_dynamic.serialJoin = 0;
    first->m_dynamic.defaultPath = "rtsp://camera/1";
    dialog->LoadFromObject();
    Source* source = kind->SourcePage();
    ASSERT_NE(source, nullptr);
    source->OnInitDialog();
    EXPECT_EQ(std::string(source->m_url.GetString()), c.streams ? "rtsp://camera/1" : "");
    EXPECT_EQ(source->GetControl(Source::kUrl).shown, c.streams);
    // Typed on the panel without streams too, where the field is hidden. The text must then stay
    // on the page and leave the window's first path as it was.
    source->OnUrlTyped("rtsp://camera/2");
    source->m_serialJoin = 9;
    dialog->StoreToObject();
    EXPECT_EQ(std::string(first->m_dynamic.defaultPath.GetString()), c.streams ? "rtsp://camera/2" : "rtsp://camera/1");
    EXPECT_EQ(first->m_dynamic.serialJoin, c.streams ? 9 : 0);
    // MakeVideo makes a new project in the next turn, and this dialog still refers to the window
    // of the old one.
    dialog.reset();
  }
}

TEST_F(VideoSourcePageTest, TheMultiModeDialogKeepsTheStreamInTheFirstInactiveModeToo) {
  ASSERT_TRUE(MakeVideo("RULE-MULTI-VIDEO-URL"));
  auto* first = dynamic_cast<CVideoPropState*>(video->GetInactiveStateList()->FindState(0));
  ASSERT_NE(first, nullptr);
  first->m_dynamic.defaultPath = "rtsp://camera/1";
  // The last argument asks for the multi-mode dialog, which takes the place of the one MakeVideo
  // made. The class name is checked next, because the test would prove nothing new on the
  // single-mode dialog.
  dialog = CreateObjectPropDialog(*video, "Video Properties", pnlGetPanelCode(), true);
  ASSERT_STREQ(dialog->GetDialogClassName(), "CVideoMultiPropDialog");
  dialog->SetHost(&host);
  dialog->LoadFromObject();
  // This dialog isn't reached through CVideoPropDialog and its SourcePage as in the tests above,
  // so the page is looked up by its slot in the sheet.
  auto* source = dynamic_cast<Source*>(dialog->GetSheet().FindPage(SheetSlot::kVideoSource));
  ASSERT_NE(source, nullptr);
  source->OnInitDialog();
  EXPECT_TRUE(source->GetControl(Source::kUrl).shown);
  EXPECT_EQ(std::string(source->m_url.GetString()), "rtsp://camera/1");
  source->OnUrlTyped("rtsp://camera/2");
  source->m_serialJoin = 4;
  dialog->StoreToObject();
  EXPECT_EQ(std::string(first->m_dynamic.defaultPath.GetString()), "rtsp://camera/2");
  EXPECT_EQ(first->m_dynamic.serialJoin, 4);
}

// On panel code 3 the look a video window shows when it is not showing
// video (its active state) is its picture's too: a store of the multi-mode
// dialog carries the text, font, colours, indirect text and scrolling text
// into the inactive state of the mode.
TEST_F(VideoSourcePageTest, TheMultiModeDialogKeepsTheInactiveLookAlikeWithTheActiveOne) {
  ASSERT_TRUE(MakeVideo("RULE-MULTI-VIDEO-LOOK"));
  ASSERT_EQ(pnlGetPanelCode(), 3);
  video->m_bShowsActive = 1;
  CDrawObjPropState* active = video->GetActivePropState(0);
  CDrawObjPropState* inactive = video->GetInactivePropState(0);
  // The two states must be different objects. If they were one, every comparison at the end would
  // hold without any copying.
  ASSERT_TRUE(active && inactive && active != inactive);
  // These values are set on the active state before the load, and the inactive state is left
  // alone. Finding them there later shows that the store carried over the whole look and not just
  // the text edited on the page.
  active->SetFaceColor(RGB(10, 20, 30));
  active->SetIndirectTextFlag(1);
  active->SetIndirectTextJoin(45);
  active->TextDisplay().m_nScrollTextJoin = 46;
  active->TextDisplay().m_crTextColor = RGB(200, 100, 50);
  dialog = CreateObjectPropDialog(*video, "Video Properties", pnlGetPanelCode(), true);
  ASSERT_STREQ(dialog->GetDialogClassName(), "CVideoMultiPropDialog");
  dialog->SetHost(&host);
  dialog->LoadFromObject();
  CObjectTextPage* text = TextPageOf(dialog->GetSheet());
  ASSERT_NE(text, nullptr);
  // The one change made through the page. It has to reach the active state first and the inactive
  // one from there or beside it.
  text->SetText("Camera off");
  dialog->StoreToObject();
  EXPECT_EQ(std::string(active->TextDisplay().m_strText.GetString()), "Camera off");
  EXPECT_EQ(std::string(inactive->TextDisplay().m_strText.GetString()), "Camera off");
  EXPECT_EQ(inactive->GetFaceColor(), RGB(10, 20, 30));
  EXPECT_EQ(inactive->TextDisplay().m_crTextColor, RGB(200, 100, 50));
  EXPECT_EQ(inactive->GetIndirectTextFlag(), 1);
  EXPECT_EQ(inactive->GetIndirectTextJoin(), 45);
  EXPECT_EQ(inactive->TextDisplay().m_nScrollTextJoin, 46);
}

// Each source value and the stream come from their own members of the
// window (and its first state) and go back to them, on both kinds of
// window.
TEST_F(VideoSourcePageTest, EachFieldLoadsFromAndStoresToItsOwnMember) {
  using objdialogstest::Of;
  for (int classId : {23, 24}) {
    SCOPED_TRACE(classId);
    ASSERT_TRUE(MakeVideo("RULE-VIDEO-URL"));
    // A second window, of the kind under test. The one from MakeVideo is of class 23 in both turns
    // and serves to give the page its dialog.
    CDrawObj* object = Add(classId, 40, 60, 200, 180);
    auto* window = dynamic_cast<CVideoWindowBase*>(object);
    ASSERT_NE(window, nullptr);
    auto* first = dynamic_cast<CVideoPropState*>(window->GetInactiveStateList()->FindState(0));
    ASSERT_NE(first, nullptr);
    Source& source = Make("", 0, 0);
    // Builds the reader and writer for one join slot. The slot is captured by value because the
    // parameter is gone by the time they run, while source lives until the end of the turn.
    const auto join = [&](int slot) {
      return objdialogstest::Access{[&source, slot] { return source.GetTypeJoin(slot); },
                                    [&source, slot](int v) { source.SetTypeJoin(slot, v); }};
    };
    objdialogstest::ExpectEachFieldInItsPlace(
        {{"input",
          Of(window->m_nDefInput),
          {[&] { return source.GetInputValue(); }, [&](int v) { source.SetInputValue(v); }}},
         {"input join", Of(window->m_nInputJoin), join(0)},
         {"effect join", Of(window->m_nEffectJoin), join(1)},
         {"duration join", Of(window->m_nDurationJoin), join(2)},
         {"black bar join", Of(window->m_nBlackBarJoin), join(3)},
         {"runtime ratio", Of(window->m_bRuntimeRatio), Of(source.m_maintainAspect)},
         {"black bar value", Of(window->m_nBlackBarValue), Of(source.m_blackBarMode)},
         {"black bar ratio", Of(window->m_nBlackBarRatio), Of(source.m_blackBarRatio)},
         {"aspect join", Of(window->m_nAspectJoin), Of(source.m_aspectJoin)},
         {"stream join", Of(first->m_dynamic.serialJoin), Of(source.m_serialJoin)}},
        [&] {
          // With true the input is passed on unchanged, as on the full form. The short form's
          // shift by one is tested separately below, since it would break the plain pairing of
          // this table.
          LoadVideoSourcePage(source, *window, true);
          LoadVideoStream(source, *window);
        },
        [&] {
          StoreVideoSourcePage(source, *window, true);
          StoreVideoStream(source, *window);
        });
    // The stream's path, and the input shown one lower on the short form.
    first->m_dynamic.defaultPath = "rtsp://camera/1";
    // With false the load takes one off, 3 to 2, and the store adds it again, 4 to 5. Load and
    // store have to be given the same flag, or the input moves by one.
    window->m_nDefInput = 3;
    LoadVideoStream(source, *window);
    LoadVideoSourcePage(source, *window, false);
    EXPECT_EQ(std::string(source.m_url.GetString()), "rtsp://camera/1");
    EXPECT_EQ(source.GetInputValue(), 2);
    source.m_url = "rtsp://camera/2";
    source.SetInputValue(4);
    StoreVideoStream(source, *window);
    StoreVideoSourcePage(source, *window, false);
    EXPECT_EQ(std::string(first->m_dynamic.defaultPath.GetString()), "rtsp://camera/2");
    EXPECT_EQ(window->m_nDefInput, 5);
    // Page first, then dialog, as in TearDown, before the next turn replaces the project under
    // them.
    page.reset();
    dialog.reset();
  }
}

}  // namespace

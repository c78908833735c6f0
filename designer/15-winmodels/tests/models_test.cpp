// The models of the preferences and object-defaults dialogs, the bar
// layout store, the frame's close sequence and auto-save tick, and the
// command table, driven without a display.
#include <gtest/gtest.h>

#include <cstring>

#include "qvapp/app.h"
#include "actionspace_fixture.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvobjects/propdialogs.h"
#include "qvobjects/pushbutton.h"
#include "qvpageview/clickassign.h"
#include "qvpanelcaps/pnl.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvui/msgbox.h"
#include "qvsettings/profile.h"
#include "qvsettings/registry.h"
#include "qvshell/appsettings.h"
#include "qvwinmodels/barlayout.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/framelogic.h"
#include "qvwinmodels/objdefaults.h"
#include "qvwinmodels/prefsmodel.h"
#include "shell_test_support.h"

namespace {

using qv::windows::CAppPrefsModel;

// Adds nothing to the shell fixture and only gives the preferences tests a suite name of their
// own.
class PrefsTest : public shelltest::ShellTest {};

TEST_F(PrefsTest, OkWithoutChangesLeavesEveryKeyAsItWas) {
  auto shell = MakeShell();
  const CString ini = Ini();
  // The keys are written before the model is made, because the model reads them in its
  // constructor.
  qv::WriteProfileText(ini, "Compile", "CompileOption", "False");
  qv::WriteProfileText(ini, "Properties", "QuickEditGlobal", "0");
  qv::WriteProfileText(ini, "Properties", "WarnOnObjectsOffPage", "False");
  qv::WriteProfileText(ini, "Properties", "ShowTooltips", "True");
  qv::WriteProfileText(ini, "ProjectConvert", "RetainJoinNumber", "1");
  CAppPrefsModel model(*shell);
  // The sense is reversed between file and model: "False" under CompileOption reads as 1 here.
  EXPECT_EQ(model.suppressDontCompile, 1);
  EXPECT_EQ(model.quickEditGlobal, 0);
  EXPECT_EQ(model.includeCompiled, 0);
  model.Apply();
  // The keys spell their flags in different ways, some as words and some as digits. Comparing the
  // exact texts catches a value written back in the other spelling.
  EXPECT_EQ(qv::GetProfileText(ini, "Compile", "CompileOption", ""), "False");
  EXPECT_EQ(qv::GetProfileText(ini, "Properties", "QuickEditGlobal", ""), "0");
  EXPECT_EQ(qv::GetProfileText(ini, "Properties", "WarnOnObjectsOffPage", ""), "False");
  EXPECT_EQ(qv::GetProfileText(ini, "Properties", "ShowTooltips", ""), "True");
  EXPECT_EQ(qv::GetProfileText(ini, "ProjectConvert", "RetainJoinNumber", ""), "1");
  // Written on every OK whatever they were.
  EXPECT_EQ(qv::GetProfileText(ini, "Properties", "IncludeQvz", ""), "0");
  EXPECT_EQ(qv::GetProfileText(ini, "Properties", "RemovePagesDuringSaveAs", ""), "0");
}

TEST_F(PrefsTest, ChangedValuesReachTheSettingsTheFileAndTheShell) {
  auto shell = MakeShell();
  CAppPrefsModel model(*shell);
  model.autoSave = 1;
  model.revertToSelect = 1;
  model.warnOffPage = 1;
  model.hardButtonWarning = 0;
  model.pngWarning = 0;
  model.graphicsFolder = "/data/graphics";
  // An empty result means the period was accepted. A refused one returns the text to put back.
  ASSERT_FALSE(model.SetPeriodText("7").has_value());
  model.Apply();
  const CAppSettingValues& v = shell->GetAppSettings()->GetSettingValues();
  EXPECT_EQ(v.m_bAutoSave, 1);
  EXPECT_EQ(v.m_bRevertToSelect, 1);
  EXPECT_EQ(v.m_nAutoSavePeriod, 7);
  EXPECT_EQ(v.m_strGraphicsFolder, "/data/graphics");
  EXPECT_EQ(shell->GetHardBtnWarning(), 0);
  // The two warning switches and the off-page warning are in the file right after Apply, whereas
  // the auto-save period gets there with the Save below.
  EXPECT_EQ(qv::GetProfileText(Ini(), "HardBtnWarning", "ApplySettings", ""), "0");
  EXPECT_EQ(qv::GetProfileText(Ini(), "PNGWarning", "HideDialog", ""), "0");
  EXPECT_EQ(qv::GetProfileText(Ini(), "Properties", "WarnOnObjectsOffPage", ""), "True");
  // The record itself is saved by the command after OK.
  ASSERT_TRUE(shell->GetAppSettings()->Save());
  EXPECT_EQ(qv::GetProfileText(Ini(), "AutoSave", "Period", ""), "7");
}

TEST_F(PrefsTest, APeriodBelowOneMinuteIsRefusedAndThePreviousOneComesBack) {
  auto shell = MakeShell();
  CAppPrefsModel model(*shell);
  // A valid period comes first, so the text handed back can be recognised as the previous one.
  ASSERT_FALSE(model.SetPeriodText("5").has_value());
  // Text that is not a number, the empty text included, is refused in the same way as 0 and a
  // negative number.
  for (const char* bad : {"0", "-3", "abc", ""}) {
    const std::optional<CString> back = model.SetPeriodText(bad);
    ASSERT_TRUE(back.has_value()) << bad;
    EXPECT_EQ(*back, "5");
  }
  EXPECT_EQ(model.GetPeriodText(), "5");
  model.autoSave = 0;
  // The period can be edited only while auto-save is on.
  EXPECT_FALSE(model.IsPeriodEnabled());
}

TEST_F(PrefsTest, AlwaysShowFoldersTakesEffectAtOnceAndSurvivesCancel) {
  auto shell = MakeShell();
  {
    // The inner block ends the model's life before the checks, which is what closing the dialog by
    // Cancel amounts to.
    CAppPrefsModel model(*shell);
    model.SetAlwaysShowFolders(0);
    // Cancel: the model goes without Apply.
  }
  EXPECT_EQ(shell->GetShowFolders(), 0);
  // Read with a default of "1", so the check holds when the key is absent as well as when it is
  // still 1. The change lives in the shell and has not been written to the file.
  EXPECT_EQ(qv::GetProfileText(Ini(), "ShowFolders", "Folders", "1"), "1");
}

class ObjectDefaultsTest : public shelltest::ShellTest {};

TEST_F(ObjectDefaultsTest, ListsShownPanelsAndTheCurrentPanelsKindsByName) {
  auto shell = MakeShell();
  // The panel type of the database that lists its object kinds.
  ASSERT_EQ(pnlSetCurrentPanelType("QV-3500"), PNL_OK);
  // 6202 is the application number that panels are measured against: those with a higher target
  // number stay out of the list. The null pointer means no dialogs are lent, which is enough for
  // reading lists.
  qv::windows::CObjectDefaultsModel model(6202, shell->GetAppSettings(), nullptr);
  ASSERT_TRUE(model.GetErrors().empty());
  ASSERT_FALSE(model.GetPanelTypes().empty());
  EXPECT_EQ(model.GetOpeningPanelType(), "QV-3500");
  // Checked with ASSERT, because the index is cast to an unsigned type next and a -1 would turn
  // into a huge position.
  ASSERT_GE(model.GetSelectedPanel(), 0);
  EXPECT_EQ(model.GetPanelTypes()[static_cast<size_t>(model.GetSelectedPanel())], "QV-3500");
  for (const CString& panel : model.GetPanelTypes()) {
    EXPECT_TRUE(pnlGetShowInTargetListForPanel(panel));
    EXPECT_LE(pnlGetTargetAppVersion(panel), 6202);
  }
  ASSERT_FALSE(model.GetKindNames().empty());
  // Names and ids are parallel lists. Each name is compared with the name looked up from the id at
  // the same position.
  for (size_t i = 0; i < model.GetKindIds().size(); ++i)
    EXPECT_EQ(model.GetKindNames()[i], *qv::windows::ObjectKindName(model.GetKindIds()[i]));
}

// Panels whose database entry lists no object kinds take every kind on
// their pages: they offer every kind that has a defaults dialog, each name
// once, the panel family's kind for a name two kinds share.
TEST_F(ObjectDefaultsTest, APanelThatListsNoKindsOffersEveryKindWithADefaultsDialog) {
  auto shell = MakeShell();
  for (const char* panel : {"QLT-5000", "QLT-6000"}) {
    SCOPED_TRACE(panel);
    ASSERT_EQ(pnlSetCurrentPanelType(panel), PNL_OK);
    // A first id of 0 means the panel's list is empty. Without this the test would not reach the
    // case it is about.
    ASSERT_EQ(pnlGetFirstObjectID(), 0);
    qv::windows::CObjectDefaultsModel model(6202, shell->GetAppSettings(), nullptr);
    ASSERT_EQ(model.GetPanelTypes()[static_cast<size_t>(model.GetSelectedPanel())], panel);
    const std::vector<CString>& names = model.GetKindNames();
    const std::vector<int>& ids = model.GetKindIds();
    // The ids are read below at positions found among the names, so both lists must be equally
    // long.
    ASSERT_EQ(names.size(), ids.size());
    struct Kind {
      const char* name;
      int id;
    };
    for (const Kind& kind : {Kind{"Button", 20}, Kind{"Slider", 17}, Kind{"Gauge", 18}, Kind{"Image", 19},
                             Kind{"Border", 2}, Kind{"Text", 5}, Kind{"Clock", 13}, Kind{"Scroll List", 36}}) {
      const auto at = std::find(names.begin(), names.end(), CString(kind.name));
      ASSERT_NE(at, names.end()) << kind.name;
      // For a shared name the id tells which kind won. "Button" has to lead to 20 and not to 1,
      // which carries the same name.
      EXPECT_EQ(ids[static_cast<size_t>(at - names.begin())], kind.id) << kind.name;
      EXPECT_EQ(std::count(names.begin(), names.end(), CString(kind.name)), 1) << kind.name;
    }
    // These names belong to kinds without a defaults dialog and must not be offered, even though
    // the panel takes every kind on its pages.
    for (const char* without : {"Date", "Sound", "PolyLine", "TouchPanel Page"})
      EXPECT_EQ(std::find(names.begin(), names.end(), CString(without)), names.end()) << without;
    EXPECT_EQ(model.GetSelectedKind(), 0);
    // Puts back the panel type the model opened with, before the next pass sets another.
    model.Close();
  }
}

// A panel that lists both kinds of a name (the runtime's button 1 and 20)
// offers the name once, as the panel family's kind its pages are drawn with.
TEST_F(ObjectDefaultsTest, ANameTwoListedKindsShareIsOfferedOnceAsThePanelFamilysKind) {
  auto shell = MakeShell();
  ASSERT_EQ(pnlSetCurrentPanelType("VELKOR"), PNL_OK);
  // Confirms that the panel really lists both kinds of the shared name. Otherwise a single
  // "Button" in the list would prove nothing.
  ASSERT_TRUE(pnlIsObjectIDInList(1) && pnlIsObjectIDInList(20));
  qv::windows::CObjectDefaultsModel model(6202, shell->GetAppSettings(), nullptr);
  const std::vector<CString>& names = model.GetKindNames();
  const std::vector<int>& ids = model.GetKindIds();
  struct Kind {
    const char* name;
    int id;
  };
  for (const Kind& kind :
       {Kind{"Button", 20}, Kind{"Slider", 17}, Kind{"Gauge", 18}, Kind{"Image", 19}, Kind{"Line", 4}}) {
    EXPECT_EQ(std::count(names.begin(), names.end(), CString(kind.name)), 1) << kind.name;
    const auto at = std::find(names.begin(), names.end(), CString(kind.name));
    ASSERT_NE(at, names.end()) << kind.name;
    EXPECT_EQ(ids[static_cast<size_t>(at - names.begin())], kind.id) << kind.name;
  }
  model.Close();
}

TEST_F(ObjectDefaultsTest, ConfirmingWritesTheKindsSectionAndCloseRestoresThePanelType) {
  auto shell = MakeShell();
  ASSERT_EQ(pnlSetCurrentPanelType("QLT-5000"), PNL_OK);
  qv::windows::CObjectDefaultsModel model(6202, shell->GetAppSettings(), nullptr);
  // Another panel type than the opening one, with a clock among its kinds.
  int other = -1;
  for (size_t i = 0; i < model.GetPanelTypes().size(); ++i)
    if (model.GetPanelTypes()[i] == "QV-3500") other = static_cast<int>(i);
  ASSERT_GE(other, 0);
  // Choosing a panel replaces the list of kinds, so the clock's position has to be looked up after
  // this call.
  model.SelectPanel(other);
  int clock = -1;
  for (size_t i = 0; i < model.GetKindIds().size(); ++i)
    if (model.GetKindIds()[i] == 13) clock = static_cast<int>(i);
  ASSERT_GE(clock, 0);
  model.SelectKind(clock);
  CString seenTitle;
  // Cancelled: nothing is written.
  EXPECT_FALSE(model.SetDefaults([&](const qv::windows::DefaultsDialogSpec& spec, CDrawObj&) {
    // Keeping the title shows that the dialog was reached for the clock, and that false came from
    // the cancel and not from an earlier exit.
    seenTitle = spec.title;
    return false;
  }));
  EXPECT_EQ(seenTitle, "Default Clock Properties");
  // The callback stands for the user's OK: returning true is what lets the model write the
  // section.
  EXPECT_TRUE(model.SetDefaults([](const qv::windows::DefaultsDialogSpec&, CDrawObj&) { return true; }));
  const CString file = shell->GetAppSettings()->GetObjectDefaultsPath();
  ASSERT_FALSE(file.IsEmpty());
  // The file records which panel type its defaults belong to, here the one selected in the model
  // and not the one it was opened with.
  EXPECT_EQ(qv::GetProfileText(file, "PanelType", "Name", ""), model.GetPanelTypes()[static_cast<size_t>(other)]);
  model.Close();
  char current[80] = {};
  // Selecting a panel in the model changes the library's current type. Without Close, the rest of
  // the program would go on with the other panel.
  ASSERT_EQ(pnlGetCurrentPanelType(current, sizeof current), PNL_OK);
  EXPECT_STREQ(current, "QLT-5000");
}

TEST(ObjectDefaultsDialogs, KindsGetTheirDialogByPanelCode) {
  // The panel code chooses between the plain dialog and the multi-state one: kind 1 gets
  // CButtonPropDialog for code 1 and CButtonMultiPropDialog for code 3. Kinds 32, 33 and 35 share
  // the animation dialog, and for kind 33 that holds although its own name is "RF Indicator".
  struct Case {
    int id, panelCode;
    const char* title;
    const char* dialog;
  };
  const Case cases[] = {
      {1, 1, "Default Button Properties", "CButtonPropDialog"},
      {1, 3, "Default Button Properties", "CButtonMultiPropDialog"},
      {13, 2, "Default Clock Properties", "CClockMultiPropDialog"},
      {32, 1, "Default Animation Properties", "CAnimationPropDialog"},
      {33, 5, "Default Animation Properties", "CAnimationPropDialog"},
      {35, 5, "Default Animation Properties", "CAnimationPropDialog"},
      {4, 3, "Default Line Properties", "CLinePropDialog"},
  };
  for (const Case& c : cases) {
    const auto spec = qv::windows::DefaultsDialogFor(c.id, c.panelCode, false);
    // Checked before use, since a kind without a dialog yields an empty optional and reading it
    // would be undefined.
    ASSERT_TRUE(spec.has_value()) << c.id;
    EXPECT_EQ(spec->title, c.title);
    EXPECT_EQ(spec->dialogClass, c.dialog);
  }
  for (int none : {0, 3, 9, 15, 21, 22, 26, 28, 29, 30, 31, 34, 37, 38, 40})
    EXPECT_FALSE(qv::windows::DefaultsDialogFor(none, 1, false).has_value()) << none;
  // For the video kind the panel code alone does not settle the dialog: with the same code 4, the
  // last argument switches between the two.
  EXPECT_EQ(qv::windows::DefaultsDialogFor(23, 4, true)->dialogClass, "CVideoMultiPropDialog");
  EXPECT_EQ(qv::windows::DefaultsDialogFor(23, 4, false)->dialogClass, "CVideoPropDialog");
  EXPECT_FALSE(qv::windows::ObjectKindName(28).has_value());
  EXPECT_EQ(*qv::windows::ObjectKindName(33), "RF Indicator");
}

TEST_F(ObjectDefaultsTest, SetDefaultsRunsTheKindsDialogOnAnObjectOnNoPageAndNewObjectsReadWhatItStored) {
  auto shell = MakeShell();
  ASSERT_EQ(pnlSetCurrentPanelType("QV-3500"), PNL_OK);
  // The template object lies on no page: the model lends it these
  // dialogs.
  qv::objects::ObjectDialogServices dialogs;
  // The model is given the address of dialogs, whose propertyDialog is filled in further down.
  // This works because the services object outlives the model and is asked only when SetDefaults
  // runs.
  qv::windows::CObjectDefaultsModel model(6202, shell->GetAppSettings(), &dialogs);
  int clock = -1;
  for (size_t i = 0; i < model.GetKindIds().size(); ++i)
    if (model.GetKindIds()[i] == 13) clock = static_cast<int>(i);
  ASSERT_GE(clock, 0);
  model.SelectKind(clock);
  struct Seen {
    CString title;
    bool multiState = true, themeMode = false;
    int panelCode = -1;
    // Starts as a pointer that is not null and is never followed. If the dialog were not run, the
    // later comparison with nullptr would fail, so it proves that the object reported no page. The
    // other members start with values the checks below would notice in the same way.
    const CObjectPage* page = reinterpret_cast<const CObjectPage*>(1);
  } seen;
  const COLORREF chosen = RGB(0x12, 0x34, 0x56);
  // The kind's dialog, as the windows show it: the user picks a text
  // colour and confirms (then, a second time, cancels).
  int reply = IDOK;
  // Captures by reference, so changing reply later changes the answer of this same dialog. The
  // colour is set on the object before the answer is given, on Cancel too, which leaves it to the
  // model to store or drop it.
  dialogs.propertyDialog = [&](qv::objects::PropertyDialogRun& run, CDrawObj& object) {
    seen = {run.title, run.multiState, run.themeMode, run.panelCode, object.GetPageItem()};
    if (CDrawObjPropState* state = object.GetInactivePropState(-1)) state->SetTextColor(chosen);
    return reply;
  };
  EXPECT_TRUE(model.SetDefaults());
  EXPECT_EQ(seen.title, "Default Clock Properties");
  EXPECT_EQ(seen.panelCode, pnlGetPanelCode());
  // Panel code 1 stands apart: its dialogs show a single state, those of the other codes several.
  EXPECT_EQ(seen.multiState, pnlGetPanelCode() != 1);
  EXPECT_TRUE(seen.themeMode);
  EXPECT_EQ(seen.page, nullptr);
  // A new clock of the panel type takes the stored colour.
  std::unique_ptr<CDrawObj> fresh = qv::windows::CreateTemplateObject("CClock");
  ASSERT_NE(fresh, nullptr);
  // A new clock must not have the chosen colour by itself, or the check after ApplyObjectDefaults
  // would pass without anything having been read.
  ASSERT_NE(fresh->GetInactivePropState(-1)->GetTextColor(), chosen);
  // A result other than 0 says that stored defaults were found and applied.
  EXPECT_NE(shell->ApplyObjectDefaults(fresh.get(), nullptr), 0);
  EXPECT_EQ(fresh->GetInactivePropState(-1)->GetTextColor(), chosen);
  // Cancel stores nothing.
  reply = IDCANCEL;
  EXPECT_FALSE(model.SetDefaults());
  model.Close();
  // A model handed no dialogs: the kind's dialog says it cannot be shown
  // and nothing is stored.
  qv::windows::CObjectDefaultsModel bare(6202, shell->GetAppSettings(), nullptr);
  // The position found earlier still fits: closing the first model left the same panel type
  // current, so this one lists the same kinds.
  bare.SelectKind(clock);
  // Drops messages from the earlier steps, so the comparison covers this call alone.
  messages.clear();
  EXPECT_FALSE(bare.SetDefaults());
  EXPECT_EQ(messages, (std::vector<std::string>{"The \"Default Clock Properties\" dialog cannot be shown: the project "
                                                "of the object has no window for it."}));
  bare.Close();
}

// The click-assign font tool starts from the font of the panel type's
// default push button.
class FontStartChooser : public qv::views::IClickAssignChooser {
 public:
  // Notes the font it is offered and then answers as a cancelled dialog, so the tool has nothing
  // to apply and the test sees just the starting font.
  BOOL ChooseFont(LOGFONTA& font) override {
    offered = font;
    return FALSE;
  }
  // Starts zeroed, so if the chooser were never called the face name would be empty and the
  // comparison would fail.
  LOGFONTA offered{};
};

TEST_F(ObjectDefaultsTest, TheClickAssignFontToolStartsFromTheDefaultButtonsFont) {
  auto shell = MakeShell();
  CQPCDocTemplate docTemplate;
  shell->SetDocTemplate(&docTemplate);
  shell->RegisterDocTemplates();
  ASSERT_EQ(shell->OpenProjectFile(WriteDemoProject("fonts/demo.qvp")), CQuorvelShell::kOpened);
  CPrjDoc* document = shell->App().GetProjectList().front();
  CPanelPushButton button(CRect(0, 0, 0, 0), TRUE);
  // A copy, not a pointer into the button's state. The changes below reach the button through
  // SetFont.
  LOGFONTA font = *button.GetInactivePropState(-1)->GetFont();
  // The default must be another face, otherwise the final comparison would succeed without the
  // stored font being used.
  ASSERT_STRNE(font.lfFaceName, "Times New Roman");
  std::strcpy(font.lfFaceName, "Times New Roman");
  font.lfHeight = -23;
  button.GetInactivePropState(-1)->SetFont(&font);
  // Stores the button's properties as the defaults for the current panel type, which is where the
  // font tool then looks.
  ASSERT_NE(shell->GetAppSettings()->WriteObjectDefaults(&button), 0);
  FontStartChooser chooser;
  EXPECT_EQ(qv::views::StartClickAssign(*document, 15, chooser), 0);
  EXPECT_STREQ(chooser.offered.lfFaceName, "Times New Roman");
  EXPECT_EQ(chooser.offered.lfHeight, -23);
  document->OnCloseDocument();
  // The template is a local object declared after the shell and is therefore destroyed first.
  // Taking it back keeps the shell from holding a dangling pointer, and the document is closed
  // before that.
  shell->SetDocTemplate(nullptr);
}

class BarLayoutTest : public shelltest::ShellTest {
 protected:
  CWinAppProfile profile{"Quorvel"};
  void SetUp() override {
    // The override hides the base fixture's SetUp, so it is called by hand, and first, before the
    // profile is given its registry key.
    ShellTest::SetUp();
    profile.SetRegistryKey("Norvane");
  }
};

TEST_F(BarLayoutTest, DockRectanglesAreSixteenLittleEndianBytes) {
  qv::windows::CBarLayoutStore store(profile);
  // The four sides are stored in the order left, top, right, bottom, each as four bytes with the
  // lowest first. So 0x01020304 becomes 4, 3, 2, 1, and -1 becomes four times 0xFF.
  store.WriteDockRect("AppWrkSpcDockPos", CRect(1, 2, 0x01020304, -1));
  std::vector<BYTE> bytes;
  ASSERT_TRUE(profile.GetProfileBinary("Settings", "AppWrkSpcDockPos", bytes));
  const std::vector<BYTE> expected = {1, 0, 0, 0, 2, 0, 0, 0, 4, 3, 2, 1, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(store.ReadDockRect("AppWrkSpcDockPos")->right, 0x01020304);
}

TEST_F(BarLayoutTest, SizesFollowTheirDefaultsAndRules) {
  qv::windows::CBarLayoutStore store(profile);
  // Nothing is stored yet, so these are the defaults.
  EXPECT_EQ(store.GetWorkspaceBarSize(), (qv::windows::BarSize{200, 200}));
  EXPECT_EQ(store.GetPropertyBarSize(), (qv::windows::BarSize{200, 400}));
  store.WriteDockRect("AppObjPropertiesDockPos", CRect(0, 0, 250, 420));
  // The stored rectangle is 250 wide and 420 high. The width is taken over, but the height stays
  // at 400.
  EXPECT_EQ(store.GetPropertyBarSize(), (qv::windows::BarSize{250, 400}));
  int listSize = 0;
  EXPECT_EQ(store.LoadControlBrowserSettings(1280, 1024, listSize), (qv::windows::BarSize{200, 400}));
  EXPECT_EQ(listSize, 4);
  EXPECT_EQ(store.GetControlBrowserSize({200, 400}), (qv::windows::BarSize{400, 1000}));
  // Until a rectangle is stored under this name, the answer is 400 by 1000. With one of 10 by 10
  // stored, the size passed in comes back.
  store.WriteDockRect("AppFlashCtrlDlgBarDockPos", CRect(0, 0, 10, 10));
  EXPECT_EQ(store.GetControlBrowserSize({200, 400}), (qv::windows::BarSize{200, 400}));
  EXPECT_EQ(store.LoadCompileLogSize(1280, 1024), (qv::windows::BarSize{100, 100}));
  store.SaveCompileLogPosition(CRect(10, 700, 1010, 900));
  // The stored rectangle measures 1010 - 10 = 1000 by 900 - 700 = 200. Each side is judged against
  // the screen on its own: on 800 by 600 the width of 1000 falls back to 100, while the height of
  // 200 is kept.
  EXPECT_EQ(store.LoadCompileLogSize(1280, 1024), (qv::windows::BarSize{1000, 200}));
  EXPECT_EQ(store.LoadCompileLogSize(800, 600), (qv::windows::BarSize{100, 200}));
  // Docked at the left: top and bottom take left and right.
  const CRect stored = qv::windows::CBarLayoutStore::DockRectToStore(CRect(0, 100, 200, 700), false, true);
  // Left and right are 0 and 200. With top and bottom set to the same values, the 600 pixels of
  // height are gone and both sides measure 200.
  EXPECT_EQ(stored.Width(), stored.Height());
}

TEST_F(BarLayoutTest, ThePropertyGridsColumnWidthsAndBarPlaces) {
  qv::windows::CBarLayoutStore store(profile);
  EXPECT_EQ(store.ReadGridColumnWidths(), (qv::windows::BarSize{200, 200}));
  // The widths read the same whether they are defaults or were stored as 200 and 200, so this
  // separate question tells the two apart.
  EXPECT_FALSE(store.HasGridColumnWidths());
  store.WriteGridColumnWidths(150, 250);
  std::vector<BYTE> bytes;
  ASSERT_TRUE(profile.GetProfileBinary("Settings", "ObjPropGridColWidth", bytes));
  EXPECT_EQ(bytes, (std::vector<BYTE>{150, 0, 0, 0, 250, 0, 0, 0}));
  EXPECT_EQ(store.ReadGridColumnWidths(), (qv::windows::BarSize{150, 250}));
  EXPECT_TRUE(store.HasGridColumnWidths());
  // Only a value of 8 bytes is taken.
  const BYTE shorter[] = {1, 2, 3, 4};
  // Overwrites the good value with one of 4 bytes. It must be ignored as a whole, so both widths
  // return to 200 and not just the second.
  profile.WriteProfileBinary("Settings", "ObjPropGridColWidth", shorter, 4);
  EXPECT_EQ(store.ReadGridColumnWidths(), (qv::windows::BarSize{200, 200}));
  EXPECT_FALSE(store.HasGridColumnWidths());
  const qv::windows::PropertyBarPlaces places = qv::windows::PlacePropertyBarChildren(300, 400);
  EXPECT_EQ(places.grid, CRect(0, 0, 300, 340));
  // The help area is 60 pixels high and begins 3 pixels below the grid, which ends at 340.
  EXPECT_EQ(places.help, CRect(0, 343, 300, 403));
  // The value column takes the rest, at least 51 pixels.
  struct Fit {
    int client, name, fitted;
  };
  // The name column may take at most the client width less 51. For 251 that is exactly 200, for
  // 250 it is 199, and for 198 it is 147. For 40 the difference is negative and the column gets 0.
  for (const Fit& c : {Fit{400, 200, 200}, Fit{251, 200, 200}, Fit{250, 200, 199}, Fit{198, 200, 147}, Fit{40, 200, 0},
                       Fit{400, 0, 0}})
    EXPECT_EQ(qv::windows::FitNameColumn(c.client, c.name), c.fitted) << c.client << " " << c.name;
}

TEST_F(BarLayoutTest, OnlyOurOwnUndamagedArrangementIsTaken) {
  qv::windows::CBarLayoutStore store(profile);
  // The panes the program knows. An arrangement that names another one is refused as a whole.
  const std::set<std::string> panes = {"Workspace", "MessageLog"};
  // A section serves its own number and those above it up to the next section: 3199 still belongs
  // to ToolBar2321, and 2320 falls to the plain ToolBar.
  EXPECT_STREQ(qv::windows::CBarLayoutStore::BarStateSection(6202), "ToolBar3200");
  EXPECT_STREQ(qv::windows::CBarLayoutStore::BarStateSection(3199), "ToolBar2321");
  EXPECT_STREQ(qv::windows::CBarLayoutStore::BarStateSection(2320), "ToolBar");
  EXPECT_FALSE(store.LoadArrangement(6202, panes).has_value());
  const std::string good = "layout2|name=Workspace;caption=A|name=MessageLog;caption=B|dock_size(4,1,0)=120|";
  store.SaveArrangement(6202, good);
  EXPECT_EQ(store.LoadArrangement(6202, panes), good);
  // 2000 leads to another section than 6202, and nothing was saved there.
  EXPECT_FALSE(store.LoadArrangement(2000, panes).has_value());
  store.SaveArrangement(6202, "layout2|name=Workspace;|name=Unknown;|");
  EXPECT_FALSE(store.LoadArrangement(6202, panes).has_value());
  store.SaveArrangement(6202, "garbage");
  EXPECT_FALSE(store.LoadArrangement(6202, panes).has_value());
  store.SaveArrangement(6202, good);
  // The good arrangement was just saved again, so the foreign mark in the section of 6202 is the
  // one thing wrong, and it alone causes the refusal.
  profile.WriteProfileString("ToolBar3200", "Version", "another-program-2");
  EXPECT_FALSE(store.LoadArrangement(6202, panes).has_value());
}

TEST(BarLayout, FloatingBarsAreKeptThirtyPixelsInsideTheScreen) {
  EXPECT_EQ(qv::windows::CBarLayoutStore::KeepOnScreen(CRect(100, 100, 300, 300), 1280, 1024), CPoint(100, 100));
  // The bar is 200 wide and may reach 1280 - 30 = 1250, so its left side moves from 1200 to 1050.
  // In the next case a height of 100 gives 1024 - 30 - 100 = 894. A bar that already fits is not
  // moved.
  EXPECT_EQ(qv::windows::CBarLayoutStore::KeepOnScreen(CRect(1200, 100, 1400, 300), 1280, 1024), CPoint(1050, 100));
  EXPECT_EQ(qv::windows::CBarLayoutStore::KeepOnScreen(CRect(10, 1000, 210, 1100), 1280, 1024), CPoint(10, 894));
}

TEST(AutoSaveTick, SavesOnTickNPlusOneAndNeverWhenOff) {
  qv::windows::CAutoSaveTicker ticker;
  std::vector<int> saves;
  // With a period of 5, five ticks pass and the sixth saves. The count then starts again, which
  // makes 12 the next one.
  for (int tick = 1; tick <= 12; ++tick)
    if (ticker.Tick(5, true)) saves.push_back(tick);
  EXPECT_EQ(saves, (std::vector<int>{6, 12}));
  qv::windows::CAutoSaveTicker off;
  // Twenty rounds go well past the sixth tick, so a count that ran on while saving is off would
  // show. Both a period of 0 and a cleared switch must hold it back.
  for (int tick = 0; tick < 20; ++tick) {
    EXPECT_FALSE(off.Tick(0, true));
    EXPECT_FALSE(off.Tick(5, false));
  }
}

TEST(CopyData, OnlyProjectAndArchiveNamesAreOpened) {
  // The literal holds a zero in its middle. The name ends there although the size passed also
  // covers the bytes after it.
  const char data[] = "/home/u/demo.qvp\0garbage";
  EXPECT_EQ(*qv::windows::ProjectPathFromCopyData(data, sizeof data), "/home/u/demo.qvp");
  // The 8 bytes are exactly the name without a closing zero, so the end must come from the size
  // and not from a terminator.
  EXPECT_EQ(*qv::windows::ProjectPathFromCopyData("/a/b.qva", 8), "/a/b.qva");
  // All 16 bytes are passed, so it is the upper-case ending that is refused: the comparison minds
  // the case.
  EXPECT_FALSE(qv::windows::ProjectPathFromCopyData("/home/u/DEMO.QVP", 16).has_value());
  // Ten bytes reach just as far as "/home/u/de", which has no project ending, although the memory
  // behind it goes on.
  EXPECT_FALSE(qv::windows::ProjectPathFromCopyData("/home/u/demo.qvp", 10).has_value());
  EXPECT_FALSE(qv::windows::ProjectPathFromCopyData(nullptr, 4).has_value());
}

class CloseSequenceTest : public shelltest::ShellTest {};

TEST_F(CloseSequenceTest, CancelKeepsEveryProjectOpenAndNoClosesThem) {
  auto shell = MakeShell();
  CQPCDocTemplate docTemplate;
  shell->SetDocTemplate(&docTemplate);
  shell->RegisterDocTemplates();
  ASSERT_EQ(shell->OpenProjectFile(WriteDemoProject("a/one.qvp")), CQuorvelShell::kOpened);
  ASSERT_EQ(shell->OpenProjectFile(WriteDemoProject("b/two.qvp")), CQuorvelShell::kOpened);
  CQuorvelApp& app = GetQuorvelApp();
  ASSERT_EQ(app.GetProjectList().size(), 2u);
  // Projects without changes would close without a question, so both are marked as modified to get
  // two questions.
  for (CPrjDoc* doc : app.GetProjectList()) doc->SetProjectModified(TRUE, TRUE);
  // No for the first, Cancel for the second: both stay open and modified.
  int asked = 0;
  // The counter is raised before it is compared, so the first question gets No and the second,
  // like any after it, Cancel.
  answer = [&](const qv::ui::MessageBoxRequest&) { return ++asked == 1 ? IDNO : IDCANCEL; };
  EXPECT_FALSE(shell->CloseProjectsForExit());
  EXPECT_EQ(asked, 2);
  ASSERT_EQ(app.GetProjectList().size(), 2u);
  // The No given for the first project must not take effect until all questions are answered.
  // Otherwise a later Cancel would find that project closed or its modified mark gone.
  for (CPrjDoc* doc : app.GetProjectList()) EXPECT_TRUE(doc->IsModified());
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  EXPECT_TRUE(shell->CloseProjectsForExit());
  EXPECT_TRUE(app.GetProjectList().empty());
  shell->SetDocTemplate(nullptr);
}

TEST(CommandTable, EveryMenuAndToolBarCommandIsRegisteredOnce) {
  const qvui::CommandRegistry& commands = winmodelstest::LibraryActions();
  // Held in a std::function so that the lambda can call itself for submenus of any depth. For an
  // entry with a submenu the entries inside are checked and not its own id, and an id of 0 is
  // passed over.
  std::function<void(const std::vector<qv::windows::MenuEntry>&)> check = [&](const auto& entries) {
    for (const qv::windows::MenuEntry& entry : entries) {
      if (!entry.submenu.empty()) {
        check(entry.entries);
      } else if (entry.id != 0) {
        EXPECT_NE(commands.Find(entry.id), nullptr) << entry.id;
      }
    }
  };
  for (const qv::windows::MenuDefinition& menu : qv::windows::MainMenu()) check(menu.entries);
  // The project bar's 33136 names no command of the program: its button
  // stays off the bar.
  for (const qv::windows::ToolBarDefinition& bar : qv::windows::ToolBars())
    for (unsigned id : bar.buttons) {
      if (id != 0 && id != 33136) {
        EXPECT_NE(commands.Find(id), nullptr) << bar.pane << " " << id;
      }
    }
  EXPECT_EQ(commands.Find(33136), nullptr);
  // Accelerators are not given twice.
  std::set<std::string> keys;
  for (const qvui::CommandInfo& info : commands.All()) {
    if (!info.accelerator.empty()) {
      // The insertion fails when the key is already in the set. Normalising first makes two
      // spellings of the same key combination count as one.
      EXPECT_TRUE(keys.insert(qvui::CommandRegistry::NormalizeAccelerator(info.accelerator)).second) << info.name;
    }
  }
  // With no step to take back, the tip is the disabled menu text, accelerator included.
  EXPECT_EQ(qv::windows::ToolTipText(*commands.Find(qv::windows::cmd::kUndo)), "Can't &Undo\tCtrl+Z");
  EXPECT_EQ(qv::windows::ToolTipText(*commands.Find(qv::windows::cmd::kRedo)), "Can't &Redo\tCtrl+Y");
  EXPECT_EQ(qv::windows::ToolTipText(qvui::CommandInfo()), "");
  // A tool's action has its tip from its own record.
  EXPECT_EQ(qv::windows::ToolTipText(*commands.Find(qv::windows::cmd::kRunAs)), "Run Project");
}

// The Undo and Redo buttons' tips follow the step they would take back or
// do again, cut to the 80 characters a tip holds.
TEST(CommandTable, TheUndoAndRedoTipsNameTheStep) {
  using qv::windows::UndoToolTip;
  namespace cmd = qv::windows::cmd;
  // The text is 6 + 90 + 7 = 103 characters long. Cut to 80, it keeps "&Undo " and 74 of the x's,
  // and the accelerator at its end is lost.
  const std::string longName = "&Undo " + std::string(90, 'x') + "\tCtrl+Z";
  const struct {
    UINT id;
    std::string menuText;
    std::string tip;
  } cases[] = {
      {cmd::kUndo, "&Undo Move\tCtrl+Z", "&Undo Move\tCtrl+Z"},
      {cmd::kRedo, "&Redo Resize\tCtrl+Y", "&Redo Resize\tCtrl+Y"},
      {cmd::kUndo, "Can't &Undo\tCtrl+Z", "Can't &Undo\tCtrl+Z"},
      {cmd::kUndo, "", "Can't &Undo\tCtrl+Z"},
      {cmd::kRedo, "", "Can't &Redo\tCtrl+Y"},
      {cmd::kUndo, longName, longName.substr(0, 80)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menuText);
    // An empty menu text is answered with the disabled text that suits the id, so Undo and Redo
    // still get different tips.
    EXPECT_EQ(UndoToolTip(c.id, c.menuText), c.tip);
  }
}

}  // namespace

namespace {

TEST(ToolBarRows, BarsThatDoNotFitGetARowOfTheirOwnAndComeBackWhenTheyFit) {
  using qv::windows::ToolBarPlace;
  // Small icons: two bars share row 2 with a gap left between them.
  std::vector<ToolBarPlace> bars = {{"Project", 0, 0, 771},
                                    {"Format", 1, 0, 544},
                                    {"Click", 2, 0, 663},
                                    {"Layout", 2, 665, 399},
                                    {"Drawing", 3, 0, 948}};
  // The click-assign bar ends at 663, so the gap before 665 closes. Together the two bars take 663
  // + 399 = 1062 of the 1270 pixels and stay in one row.
  qv::windows::FitToolBarRows(bars, 1270);
  EXPECT_EQ(bars[3].row, 2);
  EXPECT_EQ(bars[3].offset, 663);  // beside its neighbour
  EXPECT_EQ(bars[3].homeRow, -1);
  // Large icons: the layout bar no longer fits beside the click-assign bar
  // and goes under it; the rows below move down.
  bars[0].width = 1187;
  bars[2].width = 1047;
  bars[3].width = 655;
  bars[4].width = 1276;
  // Now 1047 + 655 = 1702 is too wide. The layout bar moves to a new row 3 and remembers row 2 as
  // its home, and the drawing bar is pushed from 3 to 4. At 1276 that bar is also wider than the
  // frame, but it is alone in its row.
  qv::windows::FitToolBarRows(bars, 1270);
  EXPECT_EQ(bars[2].row, 2);
  EXPECT_EQ(bars[3].row, 3);
  EXPECT_EQ(bars[3].offset, 0);
  EXPECT_EQ(bars[3].homeRow, 2);
  EXPECT_EQ(bars[4].row, 4);
  // Back to small icons: it returns beside its neighbour.
  bars[0].width = 771;
  bars[2].width = 663;
  bars[3].width = 399;
  bars[4].width = 948;
  // The same list goes through all three calls, because the home row noted in the second is what
  // brings the bar back in the third. Its extra row closes again and the drawing bar returns to 3.
  qv::windows::FitToolBarRows(bars, 1270);
  EXPECT_EQ(bars[3].row, 2);
  EXPECT_EQ(bars[3].offset, 663);
  EXPECT_EQ(bars[3].homeRow, -1);
  EXPECT_EQ(bars[4].row, 3);
  // A bar wider than the width alone keeps its row.
  std::vector<ToolBarPlace> wide = {{"Wide", 0, 0, 2000}};
  qv::windows::FitToolBarRows(wide, 1000);
  EXPECT_EQ(wide[0].row, 0);
}

}  // namespace

// The subpage reference's navigation dialog model: the targets it offers
// from the page that holds the reference, how it fills and selects the
// sixteen lists, its labels, and the round trip through the reference as
// one undo step of the page view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qvapp/appmsgbox.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/objfactory.h"
#include "qvobjects/gauge.h"
#include "qvobjects/propdialogs.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"
#include "qvdocument/actions.h"
#include "qvpageview/pageview.h"
#include "qvpanelcaps/pnl.h"
#include "qvundo/actionhistory.h"
#include "qvwinmodels/subpagenav.h"
#include "shell_test_support.h"

namespace {

using qv::document::WritePageRecord;
using qv::windows::CSubpageRefNavigationModel;

std::vector<CString> Nones(int count) { return std::vector<CString>(count, CString("(None)")); }

class SubpageNavigationTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_EQ(pnlSetCurrentPanelType("QLT-5000"), PNL_OK);
    ASSERT_EQ(pnlGetNavigation(""), 1);
    document = std::make_unique<CPrjDoc>();
    // The owner asks and tells in the program's message box, as the shell does.
    context.askDesigner = [](const CString& text, UINT style) { return AppMessageBox(text, style); };
    context.report = [](const CString& text, UINT style) { AppMessageBox(text, style); };
    document->UseProjectContext(&context);
    ASSERT_TRUE(document->NewProjectOfType(Path("Navigation.qvp"), "QLT-5000"));
    page = document->CreatePageItem("Main", FALSE);
    keys = document->CreatePageItem("Keys", TRUE);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(keys, nullptr);
    ASSERT_TRUE(keys->IsSubpage());
  }
  void TearDown() override {
    document.reset();
    ShellTest::TearDown();
  }
  CPanelPushButton* Button(CPrjItem* on, const char* name, int top) {
    auto* button = new CPanelPushButton(CRect(10, top, 90, top + 30), TRUE);
    button->AssignNavigationName(name);
    button->SetPageItem(on);
    EXPECT_EQ(on->AddObject(button), 1);
    return button;
  }
  CSubObject* Reference(CPrjItem* on, CPrjItem* shows, const char* name, int top) {
    auto* reference = new CSubObject(CRect(200, top, 300, top + 50), TRUE);
    reference->SetPageItem(on);
    reference->SetSubpage(shows);
    reference->AssignNavigationName(name);
    EXPECT_EQ(on->AddObject(reference), 1);
    return reference;
  }
  // Main: Play, Stop (default focus), the slider Volume, an unnamed button,
  // Hidden (not navigating), the reference Pad itself and the reference
  // Menu over Keys; Keys holds One and a reference that shows Keys again.
  CSubObject* MakeMainPage() {
    Button(page, "Play", 10);
    Button(page, "Stop", 50)->m_nOptionF = 1;
    CQWNObjectFactory factory;
    CDrawObj* slider = factory.NewObject(17, TRUE, 100, 10, 130, 150);
    EXPECT_NE(slider, nullptr);
    dynamic_cast<CPanelSlider*>(slider)->AssignNavigationName("Volume");
    slider->SetPageItem(page);
    EXPECT_EQ(page->AddObject(slider), 1);
    Button(page, "", 90);
    Button(page, "Hidden", 130)->m_bSupportsNavigation = 0;
    CSubObject* pad = Reference(page, keys, "Pad", 10);
    Reference(page, keys, "Menu", 100);
    Button(keys, "One", 10);
    Reference(keys, keys, "Loop", 50);
    return pad;
  }
  // The first reference of the main page (an undo puts new objects in
  // place of the old ones).
  CSubObject* FirstReference() {
    for (POSITION pos = page->GetDrawObjList()->GetHeadPosition(); pos;)
      if (auto* reference = dynamic_cast<CSubObject*>(static_cast<CDrawObj*>(page->GetDrawObjList()->GetNext(pos))))
        return reference;
    return nullptr;
  }
  qv::objects::SubpageNavigationValues ValuesOf(CSubObject& reference) {
    qv::objects::SubpageNavigationValues values;
    values.supportsNavigation = reference.m_bSupportsNavigation;
    values.name = reference.GetNavigationName();
    for (INT_PTR i = 0; i < reference.m_exits.GetSize(); ++i) values.targets.push_back(reference.m_exits[i]);
    return values;
  }

  // The project's owner (declared first: the project reaches it to its
  // end); its dialogs are the ones the test hands it.
  qv::document::ProjectContext context;
  std::unique_ptr<CPrjDoc> document;
  CPrjItem* page = nullptr;
  CPrjItem* keys = nullptr;
};

TEST_F(SubpageNavigationTest, TargetsComeFromThePageAndTheSubpagesOfOtherReferences) {
  CSubObject* pad = MakeMainPage();
  pad->m_exits.Add("Play");  // fewer than sixteen: not taken
  CSubpageRefNavigationModel model(page, ValuesOf(*pad), 1);
  // Never the reference's own name; "Menu:One" from inside Menu's subpage;
  // the subpage that shows itself is walked once.
  EXPECT_EQ(model.GetCandidates(), (std::vector<CString>{"Play", "Stop", "Volume", "Menu:One"}));
  EXPECT_EQ(model.GetDefaultCandidate(), CString("Stop"));
  // The default target is the default candidate, everything else "(None)".
  std::vector<CString> expected{"Stop"};
  for (const CString& none : Nones(15)) expected.push_back(none);
  EXPECT_EQ(model.GetTargets(), expected);
  EXPECT_EQ(model.GetEntries(0), model.GetCandidates());
  EXPECT_EQ(model.GetSelection(0), 1);  // the entry that shows "Stop"
  for (int index = 1; index < 16; ++index) {
    ASSERT_EQ(model.GetEntries(index).size(), 5u) << index;
    EXPECT_EQ(model.GetEntries(index)[0], CString("(None)"));
    EXPECT_EQ(model.GetSelection(index), 0) << index;
  }
  // A choice becomes the target of its list.
  model.SelectEntry(3, 4);
  EXPECT_EQ(model.GetTargets()[3], CString("Menu:One"));
  EXPECT_EQ(model.GetSelection(3), 4);
  model.SelectEntry(3, 9);  // no such entry: nothing changes
  EXPECT_EQ(model.GetTargets()[3], CString("Menu:One"));
}

TEST_F(SubpageNavigationTest, EveryOtherReferenceOverTheSameSubpageOffersItsTargets) {
  CSubObject* pad = MakeMainPage();
  // A second reference over Keys, and one over a subpage that shows Keys
  // in turn: each offers Keys' button under its own name.
  Reference(page, keys, "Extra", 150);
  CPrjItem* outer = document->CreatePageItem("Outer", TRUE);
  ASSERT_NE(outer, nullptr);
  Reference(outer, keys, "Inner", 10);
  Reference(page, outer, "Wrap", 200);
  CSubpageRefNavigationModel model(page, ValuesOf(*pad), 1);
  EXPECT_EQ(model.GetCandidates(),
            (std::vector<CString>{"Play", "Stop", "Volume", "Menu:One", "Extra:One", "Inner:One"}));
}

TEST_F(SubpageNavigationTest, AFullListKeepsTheTargetsThePageStillOffers) {
  CSubObject* pad = MakeMainPage();
  qv::objects::SubpageNavigationValues values = ValuesOf(*pad);
  values.targets = {"Play", "Volume", "Gone", ""};
  for (const CString& none : Nones(13)) values.targets.push_back(none);
  values.targets.push_back("Extra");  // a seventeenth entry is dropped
  CSubpageRefNavigationModel model(page, values, 1);
  ASSERT_EQ(model.GetTargets().size(), 16u);
  EXPECT_EQ(model.GetSelection(0), 0);
  EXPECT_EQ(model.GetSelection(1), 3);  // "Volume" after "(None)", "Play", "Stop"
  // A target the page no longer offers, and an empty one, become "(None)".
  EXPECT_EQ(model.GetTargets()[2], CString("(None)"));
  EXPECT_EQ(model.GetTargets()[3], CString("(None)"));
  EXPECT_EQ(model.GetSelection(2), 0);
  EXPECT_EQ(model.GetValues().targets, model.GetTargets());
}

TEST_F(SubpageNavigationTest, APageWithoutNavigatingObjectsOffersOnlyNone) {
  CSubObject* pad = Reference(page, keys, "Pad", 10);
  CSubpageRefNavigationModel model(page, ValuesOf(*pad), 1);
  EXPECT_TRUE(model.GetEntries(0).empty());
  EXPECT_EQ(model.GetSelection(0), -1);
  for (int index = 1; index < 16; ++index) EXPECT_EQ(model.GetEntries(index), Nones(1)) << index;
  std::vector<CString> expected{""};
  for (const CString& none : Nones(15)) expected.push_back(none);
  EXPECT_EQ(model.GetTargets(), expected);
}

TEST_F(SubpageNavigationTest, LabelsMoveUpByOneOnPanelsOfNavigationModeTwo) {
  const CSubpageRefNavigationModel plain(nullptr, {}, 1);
  const CSubpageRefNavigationModel shifted(nullptr, {}, 2);
  const struct {
    int index;
    const char* plain;
    const char* shifted;
  } cases[] = {
      {0, "Exit to Default Object:", "Exit to Default Object:"}, {1, "Forward to Object:", "Exit (1) to Object:"},
      {2, "Exit (1) to Object:", "Exit (2) to Object:"},         {9, "Exit (8) to Object:", "Exit (9) to Object:"},
      {15, "Exit (14) to Object:", "Exit (15) to Object:"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plain.GetLabel(c.index), CString(c.plain)) << c.index;
    EXPECT_EQ(shifted.GetLabel(c.index), CString(c.shifted)) << c.index;
  }
}

// The window's dialog stand-in: each run hands the model what the user
// did and answers OK, until the script runs out (Cancel).
struct ScriptedRun {
  CString name;
  int list = -1, entry = -1;
  BOOL supports = TRUE;
};

TEST_F(SubpageNavigationTest, OkChangesTheReferenceAsOneUndoStepAndRefusedNamesReopen) {
  CSubObject* pad = MakeMainPage();
  std::vector<ScriptedRun> script;
  std::vector<CString> shownNames;
  context.objectDialogs.subpageNavigation = [&](qv::objects::SubpageNavigationValues& values, CSubObject& reference,
                                                HWND) {
    if (script.empty()) return IDCANCEL;
    const ScriptedRun run = script.front();
    script.erase(script.begin());
    CSubpageRefNavigationModel model(reference.GetPageItem(), values, pnlGetNavigation(""));
    shownNames.push_back(model.GetName());
    if (run.list >= 0) model.SelectEntry(run.list, run.entry);
    model.SetName(run.name);
    model.SetSupportsNavigation(run.supports);
    values = model.GetValues();
    return IDOK;
  };
  CPageView view(document.get(), page);
  const std::vector<BYTE> before = WritePageRecord(*page);
  const int steps = page->GetUndoHistory() ? page->GetUndoHistory()->GetUndoCount() : 0;

  // A name with ':' and one another object has (in other letters) are
  // refused with their messages; the dialog opens again each time.
  script = {{"Pad:1"}, {"play"}, {"Keypad", 2, 3}};
  ASSERT_TRUE(view.EditNavigationName(pad));
  EXPECT_EQ(messages, (std::vector<std::string>{"A Navigation name cannot contain ':' characters",
                                                "This name already exist in this page."}));
  EXPECT_EQ(shownNames, (std::vector<CString>{"Pad", "Pad", "Pad"}));
  pad = FirstReference();
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->GetNavigationName(), CString("Keypad"));
  ASSERT_EQ(pad->m_exits.GetSize(), 16);
  EXPECT_EQ(pad->m_exits[0], CString("Stop"));
  EXPECT_EQ(pad->m_exits[2], CString("Volume"));
  EXPECT_EQ(pad->m_exits[15], CString("(None)"));
  const std::vector<BYTE> after = WritePageRecord(*page);
  EXPECT_NE(after, before);
  ASSERT_NE(page->GetUndoHistory(), nullptr);
  EXPECT_EQ(page->GetUndoHistory()->GetUndoCount(), steps + 1);
  ASSERT_TRUE(view.Undo());
  EXPECT_EQ(WritePageRecord(*page), before);
  ASSERT_TRUE(view.Redo());
  EXPECT_EQ(WritePageRecord(*page), after);

  // Cancel leaves the page as it is and records nothing.
  messages.clear();
  pad = FirstReference();
  ASSERT_NE(pad, nullptr);
  script.clear();
  EXPECT_FALSE(view.EditNavigationName(pad));
  EXPECT_EQ(WritePageRecord(*page), after);
  EXPECT_EQ(page->GetUndoHistory()->GetUndoCount(), steps + 1);
  EXPECT_TRUE(messages.empty());
}

TEST_F(SubpageNavigationTest, ARenamedReferenceLeadsTheOtherReferencesExitsToItsNewName) {
  CSubObject* pad = MakeMainPage();
  CSubObject* menu = nullptr;
  for (POSITION pos = page->GetDrawObjList()->GetHeadPosition(); pos;) {
    auto* each = dynamic_cast<CSubObject*>(static_cast<CDrawObj*>(page->GetDrawObjList()->GetNext(pos)));
    if (each && each->GetNavigationName() == CString("Menu")) menu = each;
  }
  ASSERT_NE(menu, nullptr);
  // Menu leaves to Pad's One, to Play, and to a "Padding" that only begins
  // with Pad's name.
  menu->m_exits.Add("Stop");
  menu->m_exits.Add("Pad:One");
  menu->m_exits.Add("Play");
  menu->m_exits.Add("Padding");
  context.objectDialogs.subpageNavigation = [](qv::objects::SubpageNavigationValues& values, CSubObject&, HWND) {
    values.name = "Keypad";
    return IDOK;
  };
  EXPECT_EQ(pad->ShowNavigationDialog(nullptr), 1);
  EXPECT_EQ(pad->GetNavigationName(), CString("Keypad"));
  ASSERT_EQ(menu->m_exits.GetSize(), 4);
  EXPECT_EQ(menu->m_exits[0], CString("Stop"));
  EXPECT_EQ(menu->m_exits[1], CString("Keypad:One"));
  EXPECT_EQ(menu->m_exits[2], CString("Play"));
  EXPECT_EQ(menu->m_exits[3], CString("Padding"));
}

}  // namespace

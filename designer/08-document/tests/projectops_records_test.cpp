// Widgets of a project, font names, unreferenced resources, the records
// kept for the configuration tool, pad areas across panel types and the
// colour adjustment of 18-bit panels.
#include <gtest/gtest.h>

#include "document_test_support.h"
#include "qvdocument/toolsession.h"
#include "qvprojectrecords/projectrecords.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvobjects/projectapps.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"

using namespace doctest;

namespace {

// These tests run project operations on a CPrjDoc and check the outcome in its project data, its
// iterators or its tool session. The fixture gives each test a new QV-3500 project, and the base
// fixture supplies the `answer` hook for message boxes and the `messages` they showed. Wizard mode
// and the panel library live outside the document, so tests set them up explicitly before relying
// on them. Where an operation depends on the panel type or file version, that value is set on the
// document before the call.
class ProjectRecordsTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    document = NewProject("R.qvp", "QV-3500");
  }
  void TearDown() override {
    // Wizard mode belongs to the application object and would outlive the document. Resetting it
    // here also covers a test that stops early at a failed ASSERT.
    GetQuorvelApp().SetWizardMode(FALSE);
    DocumentTest::TearDown();
  }
  // Puts a widget straight into the project list, bypassing AddWidget, so neither the name
  // callback nor the widget counter is involved. The list takes the unique_ptr; the returned
  // pointer is only borrowed.
  CWidget* Widget(const char* name) {
    auto widget = std::make_unique<CWidget>(document.get());
    widget->m_strName = name;
    return document->GetPrjData()->m_widgets.Add(std::move(widget));
  }
  std::unique_ptr<CPrjDoc> document;
};

TEST_F(ProjectRecordsTest, AddingAWidgetProposesTheFirstFreeNameAndCountsOnce) {
  Widget("Widget1");
  Widget("Widget2");
  // The counter deliberately lags behind the two existing widgets. Widget2 is already taken, so
  // the proposal has to move on to Widget3.
  document->SetWidgetCounter(1);
  CString proposed, name;
  // Cancelled: nothing changes.
  EXPECT_EQ(document->AddWidget(name,
                                [&](CString& n) {
                                  proposed = n;
                                  return FALSE;
                                }),
            nullptr);
  EXPECT_EQ(proposed, "Widget3");
  EXPECT_EQ(document->GetWidgetCounter(), 1);
  // The callback may overwrite the proposal through its reference. The accepted text comes back in
  // `name`, and the counter goes up by one, from 1 to 2, whatever name was chosen.
  CWidget* added = document->AddWidget(name, [](CString& n) {
    n = "Lobby";
    return TRUE;
  });
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(name, "Lobby");
  EXPECT_EQ(document->GetWidgetCounter(), 2);
  EXPECT_EQ(document->WidgetNameExists("Lobby"), 1);
  // Widget names are compared with regard to case, unlike the font names below.
  EXPECT_EQ(document->WidgetNameExists("lobby"), 0);
  EXPECT_EQ(document->HasWidgets(), 1);
}

TEST_F(ProjectRecordsTest, DeletingAWidgetRemovesTheFirstObjectShowingItOnEachPage) {
  CWidget* widget = Widget("Clock");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  CQWNObjectFactory factory;
  std::vector<CDrawObj*> shown;
  for (int i = 0; i < 2; ++i) {
    std::unique_ptr<CDrawObj> made(factory.NewObject(34, TRUE, 0, 0, 40, 40));
    ASSERT_NE(made, nullptr);
    // The factory may return an object of another class for this id. The skip leaves the test
    // while `made` still owns the object, so it is freed.
    if (made->GetClassID() != 34) GTEST_SKIP() << "no widget objects yet";
    CDrawObj* object = made.release();
    // The text of the inactive state is what ties a drawn object to the widget of that name.
    static_cast<CDrawObjPropState*>(object->GetInactiveStateList()->GetHead())->SetText("Clock");
    page->GetObjectList()->AddTail(object);
    shown.push_back(object);
  }
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  EXPECT_EQ(document->DeleteWidgets({widget}), 1);
  EXPECT_EQ(messages.back(), "Are you certain you want to delete this Widget?");
  EXPECT_EQ(page->GetDrawObjList()->GetCount(), 1);
  // Two objects on one page show the widget and only the first goes. Only the pointer kept for the
  // second is compared; neither `widget` nor shown[0] is dereferenced after the deletion.
  EXPECT_EQ(page->GetDrawObjList()->GetHead(), shown[1]);
  EXPECT_EQ(document->HasWidgets(), 0);
}

TEST_F(ProjectRecordsTest, DeletingWidgetsAsksFirst) {
  CWidget* a = Widget("A");
  CWidget* b = Widget("B");
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  EXPECT_EQ(document->DeleteWidgets({a, b}), 0);
  // Two widgets select the plural wording; the single deletion above gets the singular one.
  EXPECT_EQ(messages.back(), "Are you certain you want to delete these Widgets?");
  EXPECT_EQ(document->GetPrjData()->m_widgets.GetCount(), 2);
  document->SetWidgetsTranslucent({a}, 1);
  EXPECT_EQ(a->m_nTranslucent, 1);
  EXPECT_EQ(b->m_nTranslucent, 0);
}

// The result tells whether the list changed: TRUE adds and FALSE removes. "ARIAL" returns 0
// because "Arial" is present, and "arial" then removes that same entry.
TEST_F(ProjectRecordsTest, FontNamesAreKeptOnceWithoutRegardToCase) {
  EXPECT_EQ(document->AddRemoveFontName("", TRUE), 0);
  EXPECT_EQ(document->AddRemoveFontName("Arial", TRUE), 1);
  EXPECT_EQ(document->AddRemoveFontName("ARIAL", TRUE), 0);
  EXPECT_EQ(document->GetFontNames().GetSize(), 1);
  EXPECT_EQ(document->AddRemoveFontName("arial", FALSE), 1);
  EXPECT_EQ(document->AddRemoveFontName("arial", FALSE), 0);
  EXPECT_EQ(document->GetFontNames().GetSize(), 0);
}

TEST_F(ProjectRecordsTest, AnImageUsedOnlyByAnImageListSurvivesTheCleanUp) {
  auto add = [&](const char* name) {
    auto* item = static_cast<CResourceItem*>(document->AddItem(
        std::make_unique<CResourceItem>(document.get(), CResourceItem::kImage, CString(name), FALSE)));
    item->SetData({1, 2, 3});
    return item;
  };
  add("Unused.png");
  add("Listed.png");
  auto list = std::make_unique<CAOListObject>();
  // The differing case is intentional: "LISTED.png" must still count as a reference to the
  // resource "Listed.png".
  list->m_imageNames.Add("LISTED.png");
  document->GetPrjData()->m_aoLists.Add(std::move(list));
  EXPECT_EQ(document->DeleteUnreferencedResources(), 1);
  CPrjDocIterator it(document.get());
  CResourceItem* left = it.GetFirstResource();
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->GetFileName(), "Listed.png");
  EXPECT_EQ(it.GetNextResource(), nullptr);
}

TEST_F(ProjectRecordsTest, PurgingUnusedResourcesIsOneNamedUndoStep) {
  auto* item = static_cast<CResourceItem*>(document->AddItem(
      std::make_unique<CResourceItem>(document.get(), CResourceItem::kImage, CString("Unused.png"), FALSE)));
  item->SetData({1, 2, 3});
  document->SetProjectModified(FALSE, FALSE);
  document->DeleteUnusedResources();
  CPrjDocIterator it(document.get());
  EXPECT_EQ(it.GetFirstResource(), nullptr);
  CActionHistory* history = document->GetUndoHistory();
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->GetUndoText(), "&Undo Delete Resources\tCtrl+Z");
  history->Undo();
  // The first iterator has already run to its end, so the restored resource is looked up with a
  // new one.
  CPrjDocIterator again(document.get());
  CResourceItem* back = again.GetFirstResource();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetFileName(), "Unused.png");
}

TEST_F(ProjectRecordsTest, JoinActionsAndCustomMenuItems) {
  EXPECT_EQ(document->ToolSession().JoinHasAction(1, 5), 1);  // a fresh document: every join is handled
  document->ToolSession().SetJoinAction(1, 5, 0);
  EXPECT_EQ(document->ToolSession().JoinHasAction(1, 5), 0);
  EXPECT_EQ(document->ToolSession().JoinHasAction(1, 6), 1);
  EXPECT_EQ(document->ToolSession().JoinHasAction(8, 5), 1);  // a kind without a map

  EXPECT_EQ(document->ToolSession().AddCustomMenuItem("Edit", 1, 1), -1);  // only while the tool drives
  GetQuorvelApp().SetWizardMode(TRUE);
  // The result is a running position over all groups, separators included. The refused call above
  // used none, so counting starts at 1.
  EXPECT_EQ(document->ToolSession().AddCustomMenuItem("-", 2, 1), 1);
  EXPECT_EQ(document->ToolSession().AddCustomMenuItem("Edit", 1, 1), 2);
  EXPECT_EQ(document->ToolSession().AddCustomMenuItem("Open", 2, 0), 3);
  EXPECT_EQ(document->ToolSession().AddCustomMenuItem("-", 1, 1), 4);
  EXPECT_EQ(document->ToolSession().AddCustomMenuItem("Run", 1, 1), 5);
  const auto first = document->ToolSession().GetCustomMenuEntries(1, 100);
  ASSERT_EQ(first.size(), 3u);
  // A command is the base plus the position less one: "Edit" at position 2 gives 100 + 2 - 1 =
  // 101, and "Run" at position 5 gives 104. Items of other groups leave gaps in the numbers.
  EXPECT_EQ(first[0].command, 101);
  EXPECT_TRUE(first[1].separator);
  EXPECT_EQ(first[2].command, 104);
  const auto second = document->ToolSession().GetCustomMenuEntries(2, 100);
  ASSERT_EQ(second.size(), 1u);  // the leading separator adds nothing to an empty menu
  EXPECT_EQ(second[0].command, 102);
  EXPECT_TRUE(second[0].grayed);

  // Group 2 ("-", "Open") appended to menus that already hold entries.
  const struct {
    const char* what;
    int menuItems, lastCommand;
    const char* expected;
  } menus[] = {
      {"an empty menu", 0, 0, "102"},
      {"a menu of one command", 1, 21, "- 102"},
      {"a menu ending in command 2048", 3, 2048, "102"},
      {"a menu ending in a separator", 2, 0, "- 102"},
  };
  // The leading separator is left out when the menu is empty or its last command is 2048. A last
  // command of 0 with two items present still gets it.
  for (const auto& c : menus) {
    SCOPED_TRACE(c.what);
    std::string seen;
    // Joining the entries into one string checks their number, order and kind in a single
    // comparison.
    for (const auto& entry : document->ToolSession().GetCustomMenuEntries(2, 100, c.menuItems, c.lastCommand))
      seen += (seen.empty() ? "" : " ") + (entry.separator ? std::string("-") : std::to_string(entry.command));
    EXPECT_EQ(seen, c.expected);
  }
}

TEST_F(ProjectRecordsTest, PadAreasMoveBetweenTheListAndTheFixedRecords) {
  // The library is reset first so that the PO- panel types come from the test database opened
  // next.
  qvpanelcaps::ResetLibrary();
  ASSERT_EQ(pnlOpenNewDatabase((std::string(QV_TEST_DATA_DIR) + "/projectops").c_str()), PNL_OK);
  CPadAreaList& list = document->GetPrjData()->m_padAreaList;
  document->SetPadAreaCount(5);
  for (int i = 0; i < 5; ++i) list.GetAt(i)->m_nSerialJoin = 10 + i;
  // Shrinking drops areas from the end: joins 10 to 13 stay and 14 goes.
  document->SetPadAreaCount(4);
  ASSERT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list.GetAt(3)->m_nSerialJoin, 13);

  // From four areas to a panel of two: the first two go to the fixed records.
  document->SetPanelType("PO-PADS2");
  // The argument is the previous panel type; the new one is read from the document, so
  // SetPanelType has to come first.
  document->AdjustPadAreasForPanel("PO-PADS4");
  EXPECT_EQ(list.GetCount(), 0);
  // Index 2 of a fixed record holds the serial join.
  EXPECT_EQ(document->GetPrjData()->m_padAreas[0][2], 10);
  EXPECT_EQ(document->GetPrjData()->m_padAreas[1][2], 11);
  // And back: areas 1 and 2 again, two empty ones after them.
  document->SetPanelType("PO-PADS4");
  document->AdjustPadAreasForPanel("PO-PADS2");
  ASSERT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list.GetAt(0)->m_nSerialJoin, 10);
  EXPECT_EQ(list.GetAt(1)->m_nSerialJoin, 11);
  // Joins 12 and 13 were lost on the way to two areas, so the refilled entries start at 0.
  EXPECT_EQ(list.GetAt(2)->m_nSerialJoin, 0);
  EXPECT_EQ(list.GetAt(3)->m_nSerialJoin, 0);
}

TEST_F(ProjectRecordsTest, EighteenBitPanelsDropTheLowBitsOfEveryColour) {
  qvpanelcaps::ResetLibrary();
  ASSERT_EQ(pnlOpenNewDatabase((std::string(QV_TEST_DATA_DIR) + "/projectops").c_str()), PNL_OK);
  document->SetPanelType("PO-18");
  EXPECT_EQ(document->AdjustColorForPanel(RGB(255, 255, 255)), RGB(252, 252, 252));
  // Each channel loses its two lowest bits: 0x12 becomes 0x10, 0x34 stays and 0x57 becomes 0x54.
  // The top byte is cleared as well.
  EXPECT_EQ(document->AdjustColorForPanel(0xFF123457), 0x00103454u);
  document->SetPanelType("PO-SMALL");
  EXPECT_EQ(document->AdjustColorForPanel(RGB(255, 255, 255)), RGB(255, 255, 255));
}

TEST_F(ProjectRecordsTest, ExactlyThreeAdditionalOutputsAndTheLegacyOneFirst) {
  CPrjMultiOutputList& list = document->GetPrjData()->m_multiOutputs;
  for (int i = 0; i < 5; ++i) list.Add(std::make_unique<CPrjMultiOutput>())->m_nClipValue = i + 1;
  document->PrepareAdditionalOutputs();
  ASSERT_EQ(list.GetCount(), 3);
  // Surplus outputs are cut from the end, so of the values 1 to 5 the first three remain.
  EXPECT_EQ(list.GetAt(2)->m_nClipValue, 3);
  document->GetPrjData()->m_firstOutput[0] = 7;
  document->GetPrjData()->m_firstOutput[1] = 8;
  // At this file version the legacy record overwrites the first output: element 0 becomes the
  // resolution index and element 1 the clip value.
  document->SetFileVersion(4050);
  document->PrepareAdditionalOutputs();
  EXPECT_EQ(list.GetAt(0)->m_nResolutionIndex, 7);
  EXPECT_EQ(list.GetAt(0)->m_nClipValue, 8);
  list.DeleteAll();
  document->SetFileVersion(4100);
  document->PrepareAdditionalOutputs();
  ASSERT_EQ(list.GetCount(), 3);
  // The legacy record still holds 7 and 8, but at version 4100 it is not copied. The emptied list
  // is simply filled up to three default outputs.
  EXPECT_EQ(list.GetAt(0)->m_nResolutionIndex, 0);
}

}  // namespace

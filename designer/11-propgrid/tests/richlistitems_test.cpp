// The numbered items of a rich control's list in the grid, without a
// window: a shipped list control dropped on a rich page (its three items
// made from its list's template and filled from its description), its items
// inserted, deleted and moved from the grid's rows (the list renumbered,
// its count kept, each change one undo step of the page), and the menu's
// entries on an item's row.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/richpages.h"
#include "qvpageview/richpagesession.h"
#include "qvpropgrid/gridcommands.h"
#include "qvpropgrid/richgridcommands.h"
#include "qvundo/actionhistory.h"

#include "grid_test_support.h"

namespace {

using namespace qv::propgrid;
using namespace qv::propgrid::testing;

class RichListItemsTest : public GridRowsFixture<SilentRowsView> {
 protected:
  // What the owner of the tests' projects has installed.
  qv::document::ProjectContext context;
  void SetUp() override {
    GridRowsFixture<SilentRowsView>::SetUp();
    context.richPages = projectContext.richPages;  // the same program's projects
    ASSERT_EQ(pnlSetCurrentPanelType("PELIX-UI"), PNL_OK);
    context.richPages->systemControlsFolder = QV_SHIPPED_CONTROLS;
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"}};
    };
    folder = TestTempFolder("richlist");
    std::filesystem::create_directories(folder);
    project = std::make_unique<CPrjDoc>();
    project->UseProjectContext(&context);
    ASSERT_TRUE(project->NewProjectOfType(CString((folder + "/list.qvp").c_str()), "PELIX-UI"));
    richPage = project->CreatePageItem("Main", FALSE);
    ASSERT_TRUE(richPage && richPage->IsFlashPage());
    richPage->SetPageSize(640, 480);
    session = std::make_unique<CRichPageSession>(project.get(), *richPage);
    session->Load();
    FlashLibraryEntry entry;
    entry.movieName = "List";
    entry.controlName = "List";
    entry.descriptionFile = CString(QV_SHIPPED_CONTROLS) + "/controls/List.xml";
    ASSERT_EQ(session->DropControl(entry, CPoint(40, 40)), 1)
        << (session->Log().empty() ? "" : session->Log().back().GetString())
        << ::testing::PrintToString(messages.texts);
    control = richPage->GetFlashContainer().Children().front().get();
    ASSERT_NE(control->PropertyRoot, nullptr);
    commands = std::make_unique<CGridCommands>(*rows, *manager, clipboard);
    Show();
  }
  void TearDown() override {
    rows->LoadProperties(nullptr);
    manager->SetCurrentTree(nullptr);
    commands.reset();
    session.reset();
    project.reset();
    std::filesystem::remove_all(folder);
    GridRowsFixture<SilentRowsView>::TearDown();
  }
  void Show() {
    rows->LoadProperties(nullptr);
    manager->SetCurrentTree(control->PropertyRoot);
    rows->LoadProperties(control->PropertyRoot);
  }
  CProperty* Items() { return control->PropertyRoot->FindPropertyByKey("Root.Properties.Items", 0); }
  CProperty* Count() { return control->PropertyRoot->FindPropertyByKey("Root.Properties.NumItems", 0); }
  CProperty* Item(int uid) {
    CString key;
    key.Format("Root.Properties.Items.Item uid=\"%d\"", uid);
    return control->PropertyRoot->FindPropertyByKey(key, 0);
  }
  CString LabelOf(int uid) {
    CProperty* item = Item(uid);
    CProperty* label = item ? item->FindPropertyByDisplayName("Label") : nullptr;
    return label ? label->GetValue() : CString("(none)");
  }
  void Select(const CProperty* property) {
    const int index = rows->FindRow(property);
    ASSERT_GE(index, 0);
    rows->SelectTreeItem(index);
    rows->SelectRow(index);
  }
  // The items' display names, attributes and labels, in order.
  std::vector<std::string> Listed() {
    std::vector<std::string> listed;
    CProperty* items = Items();
    for (int i = 0; items && i < items->GetChildCount(); ++i) {
      const CProperty* c = items->GetChildAt(i);
      if (!IsListItem(c)) continue;
      const CProperty* label = c->FindPropertyByDisplayName("Label");
      listed.push_back(std::string(c->GetName().GetString()) + "|" + c->GetDisplayName().GetString() + "|" +
                       c->GetAttributes().GetString() + "|" + (label ? label->GetValue().GetString() : ""));
    }
    return listed;
  }
  int Steps() { return richPage->GetUndoHistory() ? richPage->GetUndoHistory()->GetUndoCount() : 0; }
  void NameItems() {
    for (int uid = 1; uid <= 3; ++uid) {
      CString text;
      text.Format("L%d", uid);
      Item(uid)->FindPropertyByDisplayName("Label")->SetValue(text);
    }
  }

  std::string folder;
  std::unique_ptr<CPrjDoc> project;
  CPrjItem* richPage = nullptr;
  std::unique_ptr<CRichPageSession> session;
  mySWF* control = nullptr;
  PropertyClipboard clipboard;
  std::unique_ptr<CGridCommands> commands;
};

TEST_F(RichListItemsTest, AnItemIsInsertedBeforeOrAfterAnotherAndTheListRenumbered) {
  ASSERT_NE(Items(), nullptr);
  ASSERT_NE(Count(), nullptr);
  EXPECT_EQ(Count()->GetValue(), "3");
  ASSERT_EQ(Listed().size(), 3u) << ::testing::PrintToString(Listed());
  NameItems();
  struct Case {
    int uid;
    bool after;
    std::vector<std::string> listed;
  } cases[] = {
      {2,
       false,
       {"Item-1|Item uid=\"1\"|uid=\"1\"|L1", "Item-2|Item uid=\"2\"|uid=\"2\"|Item 3",
        "Item-3|Item uid=\"3\"|uid=\"3\"|L2", "Item-4|Item uid=\"4\"|uid=\"4\"|L3"}},
      {1,
       true,
       {"Item-1|Item uid=\"1\"|uid=\"1\"|L1", "Item-2|Item uid=\"2\"|uid=\"2\"|Item 3",
        "Item-3|Item uid=\"3\"|uid=\"3\"|L2", "Item-4|Item uid=\"4\"|uid=\"4\"|L3"}},
      // Before the first: the new item takes the list's first number
      // (and the template's values, which the description gave it).
      {1,
       false,
       {"Item-1|Item uid=\"1\"|uid=\"1\"|Item 3", "Item-2|Item uid=\"2\"|uid=\"2\"|L1",
        "Item-3|Item uid=\"3\"|uid=\"3\"|L2", "Item-4|Item uid=\"4\"|uid=\"4\"|L3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.uid) + (c.after ? " after" : " before"));
    const CProperty* tree = control->PropertyRoot;
    const int steps = Steps();
    richPage->SetModified(FALSE);
    Select(Item(c.uid));
    ASSERT_TRUE(commands->Rich().InsertListItem(c.after));
    EXPECT_EQ(Listed(), c.listed);
    EXPECT_EQ(Count()->GetValue(), "4");
    EXPECT_TRUE(richPage->GetModifiedFlag());
    EXPECT_EQ(Steps(), steps + 1);
    // The new item's row is selected in the rows read again.
    const GridRow* selected = rows->GetRow(rows->GetSelectedRow());
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->property, Item(c.after ? c.uid + 1 : c.uid));
    // One undo gives the tree its three items back; redo the four.
    rows->LoadProperties(nullptr);
    ASSERT_TRUE(richPage->GetUndoHistory()->Undo());
    EXPECT_EQ(Listed().size(), 3u);
    EXPECT_EQ(Count()->GetValue(), "3");
    EXPECT_EQ(LabelOf(1), "L1");
    ASSERT_TRUE(richPage->GetUndoHistory()->Redo());
    EXPECT_EQ(Listed(), c.listed);
    ASSERT_TRUE(richPage->GetUndoHistory()->Undo());
    EXPECT_NE(control->PropertyRoot, nullptr);
    (void)tree;
    Show();
  }
}

TEST_F(RichListItemsTest, DeletingAndMovingItemsRenumberTheListAndTheBoundsAreKept) {
  NameItems();
  Select(Item(2));
  ASSERT_TRUE(commands->Rich().DeleteListItem());
  EXPECT_EQ(Listed(),
            (std::vector<std::string>{"Item-1|Item uid=\"1\"|uid=\"1\"|L1", "Item-2|Item uid=\"2\"|uid=\"2\"|L3"}));
  EXPECT_EQ(Count()->GetValue(), "2");
  // Dragged onto a lower number it goes before that item.
  const int steps = Steps();
  ASSERT_TRUE(commands->Rich().CanDropListItem(Item(2), Item(1)));
  EXPECT_FALSE(commands->Rich().CanDropListItem(Item(2), Item(2)));
  EXPECT_FALSE(commands->Rich().CanDropListItem(Item(2), Count()));
  ASSERT_TRUE(commands->Rich().MoveListItem(Item(2), Item(1)));
  EXPECT_EQ(Listed(),
            (std::vector<std::string>{"Item-1|Item uid=\"1\"|uid=\"1\"|L3", "Item-2|Item uid=\"2\"|uid=\"2\"|L1"}));
  EXPECT_EQ(Steps(), steps + 1);
  // Onto a higher number, after it.
  ASSERT_TRUE(commands->Rich().MoveListItem(Item(1), Item(2)));
  EXPECT_EQ(Listed(),
            (std::vector<std::string>{"Item-1|Item uid=\"1\"|uid=\"1\"|L1", "Item-2|Item uid=\"2\"|uid=\"2\"|L3"}));

  // The last item is never deleted; the message says why.
  Select(Item(1));
  ASSERT_TRUE(commands->Rich().DeleteListItem());
  Select(Item(1));
  EXPECT_FALSE(commands->Rich().DeleteListItem());
  EXPECT_EQ(messages.texts, std::vector<std::string>{"This is the only item in the list. It cannot be deleted."});
  EXPECT_EQ(Listed().size(), 1u);

  // A list at its maximum takes no more items.
  messages.texts.clear();
  Count()->Schema().maxOccurs = "1";
  const int before = Steps();
  Select(Item(1));
  EXPECT_FALSE(commands->Rich().InsertListItem(true));
  EXPECT_EQ(messages.texts,
            std::vector<std::string>{"Value entered '2' is outside of specified range (min = 0 to max = "
                                     "1).\nSetting back to previous value."});
  EXPECT_EQ(Listed().size(), 1u);
  EXPECT_EQ(Count()->GetValue(), "1");
  EXPECT_EQ(Steps(), before);
  // "unbounded" (and 0) set no maximum.
  for (const char* unbounded : {"unbounded", "0"}) {
    Count()->Schema().maxOccurs = unbounded;
    Select(Item(1));
    EXPECT_TRUE(commands->Rich().InsertListItem(true)) << unbounded;
  }
  EXPECT_EQ(Listed().size(), 3u);
}

// A theme list ("Number of Themes", in any case) holds at most the themes
// installed here, whatever its schema says.
TEST_F(RichListItemsTest, AThemeListTakesNoMoreItemsThanThereAreInstalledThemes) {
  Count()->SetName("Number Of Themes");
  Count()->Schema().maxOccurs = "32";
  context.themes.installed = [] {
    return std::vector<qv::document::InstalledTheme>{
        {"Carbon.xml", "/themes/Carbon.xml"}, {"Dusk.xml", "/themes/Dusk.xml"}, {"Sand.xml", "/themes/Sand.xml"}};
  };
  ASSERT_EQ(Count()->GetValue(), "3");
  const int before = Steps();
  Select(Item(1));
  EXPECT_FALSE(commands->Rich().InsertListItem(true));
  EXPECT_EQ(messages.texts,
            std::vector<std::string>{"Value entered '4' is outside of specified range (min = 0 to max = "
                                     "3).\nSetting back to previous value."});
  EXPECT_EQ(Listed().size(), 3u);
  EXPECT_EQ(Steps(), before);
  // One more theme installed: the list takes a fourth.
  context.themes.installed = [] {
    return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"},
                                                     {"Dusk.xml", "/themes/Dusk.xml"},
                                                     {"Sand.xml", "/themes/Sand.xml"},
                                                     {"Sky.xml", "/themes/Sky.xml"}};
  };
  Select(Item(1));
  EXPECT_TRUE(commands->Rich().InsertListItem(true));
  EXPECT_EQ(Listed().size(), 4u);
}

// The control deleted from the page and brought back is a record made
// again: an older step of its tree gives the tree to that record.
TEST_F(RichListItemsTest, AnInsertionUndoneAfterTheControlCameBackNamesTheRecordBroughtBack) {
  Select(Item(2));
  ASSERT_TRUE(commands->Rich().InsertListItem(true));
  rows->LoadProperties(nullptr);
  manager->SetCurrentTree(nullptr);
  CFlashContainer& box = richPage->GetFlashContainer();
  box.m_selection = {control->SwfId};
  ASSERT_TRUE(session->OnKeyDown(0x2E, FALSE));  // Delete
  ASSERT_TRUE(richPage->GetUndoHistory()->Undo());
  mySWF* back = box.FindChildById(1);
  ASSERT_NE(back, nullptr);
  control = back;
  ASSERT_NE(Item(4), nullptr);
  ASSERT_TRUE(richPage->GetUndoHistory()->Undo());
  EXPECT_EQ(Item(4), nullptr);
  ASSERT_NE(Item(3), nullptr);
  EXPECT_EQ(RichControlOf(Item(3)), back);
  EXPECT_EQ(RichControlOf(back->PropertyRoot), back);
  EXPECT_EQ(Count()->GetValue(), "3");
}

TEST_F(RichListItemsTest, TheMenuOffersTheItemEntriesOnAnItemsRowOnly) {
  auto has = [&](int id) {
    for (const GridMenuEntry& entry : commands->BuildMenu())
      if (entry.id == id) return true;
    return false;
  };
  Select(Item(1));
  EXPECT_TRUE(has(kGridCmdInsertItemBefore));
  EXPECT_TRUE(has(kGridCmdInsertItemAfter));
  EXPECT_TRUE(has(kGridCmdDeleteItem));
  Select(Count());
  EXPECT_FALSE(has(kGridCmdInsertItemBefore));
  EXPECT_FALSE(has(kGridCmdDeleteItem));
  // A theme's item too: the project's theme list takes and lets go of
  // themes here.
  Item(1)->SetAttributes("uid=\"1\" Theme=\"Carbon\"");
  Select(Item(1));
  EXPECT_TRUE(has(kGridCmdInsertItemBefore));
  EXPECT_TRUE(has(kGridCmdDeleteItem));
}

TEST(RenumberListItems, ItemsTakeTheirPlaceNumberAndKeepTheRestOfTheirAttributes) {
  CProperty list(0, "Items", "Items", 0);
  struct Row {
    const char* name;
    const char* label;
    const char* attributes;
  } rows[] = {
      {"Mode-5", "Mode uid=\"5\"", "uid=\"5\" Type=\"x\"  "},
      {"Other", "Other", ""},
      {"Mode-9", "Mode uid=\"9\"", "uid=\"9\""},
      {"Mode-2", "Mode uid=\"2\"", "uid=\"2\" "},
  };
  for (const Row& r : rows) list.AddChildProperty(r.name, r.label, 0, 0)->SetAttributes(r.attributes);
  RenumberListItems(list);
  std::vector<std::string> got;
  for (int i = 0; i < list.GetChildCount(); ++i) {
    const CProperty* c = list.GetChildAt(i);
    got.push_back(std::string(c->GetName().GetString()) + "|" + c->GetDisplayName().GetString() + "|" +
                  c->GetAttributes().GetString());
  }
  // Without a template the list counts from its lowest number.
  EXPECT_EQ(got, (std::vector<std::string>{"Mode-2|Mode uid=\"2\"|uid=\"2\" Type=\"x\"", "Other|Other|",
                                           "Mode-3|Mode uid=\"3\"|uid=\"3\"", "Mode-4|Mode uid=\"4\"|uid=\"4\""}));
}

}  // namespace

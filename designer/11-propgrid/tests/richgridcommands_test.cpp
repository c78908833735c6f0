// The grid's commands on a rich page's control rows without a window: the
// menu's entries, the property XML of a row shown and exported, and the
// quick-edit row of a control (set, moved, cleared, spread to the other
// controls of its kind in the open projects and kept in the program's
// control-command list).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "qvdocument/projectarchive.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/richpages.h"
#include "qvdocument/savingpages.h"
#include "qvapp/app.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/drawrect.h"
#include "qvprogress/progresswnd.h"
#include "qvpropgrid/gridcommands.h"
#include "qvpropgrid/gridpaint.h"
#include "qvpropgrid/propertyxml.h"
#include "qvpropgrid/richgridcommands.h"
#include "qvpropgrid/richrowpaste.h"
#include "qvundo/actionhistory.h"

#include "qvproperties/catalogueids.h"
#include "grid_test_support.h"

namespace {

using namespace qv::propgrid;
using namespace qv::propgrid::testing;

class RichGridCommandsTest : public GridRowsFixture<SilentRowsView> {
 protected:
  // What the owner of the tests' projects has installed.
  qv::document::ProjectContext context;
  void SetUp() override {
    GridRowsFixture<SilentRowsView>::SetUp();
    context.richPages = projectContext.richPages;  // the same program's projects
    context.program = projectContext.program;
    ASSERT_EQ(pnlSetCurrentPanelType("PELIX-UI"), PNL_OK);
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"}};
    };
    folder = TestTempFolder("richgrid");
    std::filesystem::create_directories(folder);
    for (auto& project : projects) {
      project = std::make_unique<CPrjDoc>();
      project->UseProjectContext(&context);
      ASSERT_TRUE(project->NewProjectOfType(
          CString((folder + "/p" + std::to_string(&project - projects) + ".qvp").c_str()), "PELIX-UI"));
    }
    richPage = projects[0]->CreatePageItem("Main", FALSE);
    otherPage = projects[1]->CreatePageItem("Hall", FALSE);
    ASSERT_TRUE(richPage && richPage->IsFlashPage() && otherPage);
    commands = std::make_unique<CGridCommands>(*rows, *manager, clipboard);
    RichGridHost host;
    host.quickEditEnabled = [this] { return enabled; };
    host.quickEditGlobal = [this] { return global; };
    host.openProjects = [this] { return std::vector<CPrjDoc*>{projects[0].get(), projects[1].get()}; };
    host.recordControlCommand = [this](const CString& kind, const CString& key, const CString& command) {
      list[kind.GetString()] = std::string(key.GetString()) + "|" + command.GetString();
    };
    host.removeControlCommand = [this](const CString& kind) { list.erase(kind.GetString()); };
    commands->Rich().SetHost(std::move(host));
  }
  void TearDown() override {
    rows->LoadProperties(nullptr);
    manager->SetCurrentTree(nullptr);
    commands.reset();
    for (auto& project : projects) project.reset();
    std::filesystem::remove_all(folder);
    GridRowsFixture<SilentRowsView>::TearDown();
  }
  // A control as the page keeps it: its tree "Properties" with a label, a
  // read-only version, a hidden target, and a list of items each with its
  // own label.
  mySWF& AddControl(CPrjItem& where, int id, const char* kind, const char* label) {
    auto record = std::make_unique<mySWF>();
    record->PageItem = &where;
    record->SwfId = id;
    record->Name = kind;
    CProperty* root = record->CreateRootProperty(&where, "Root");
    root->SetName(kind);
    CProperty* hidden = root->AddChildProperty("TargetControl", "TargetControl", 1, 0);
    hidden->SetValue(kind);
    hidden->SetVisible(FALSE);
    root->AddChildProperty("VersionNumber", "VersionNumber", 1, 0)->SetValue("1.0");
    root->GetChildAt(1)->SetReadOnly(TRUE);
    CProperty* properties = root->AddChildProperty("Properties", "Properties", 0, 0);
    properties->AddChildProperty("Label", "Label", 1, 0)->SetValue(label);
    properties->AddChildProperty("PressJoin", "PressJoin", 1, 0)->SetValue("12");
    CProperty* items = properties->AddChildProperty("Items", "Items", 0, 0);
    CProperty* item = items->AddChildProperty("Item-1", "Item uid=\"1\"", 0, 0);
    item->SetAttributes("uid=\"1\"");
    item->AddChildProperty("Label", "Label", 1, 0)->SetValue("First & best");
    root->SetLinkedObjectRecursive(record.get(), &where);
    record->AssignUniquePropId(root);
    where.GetFlashContainer().Children().push_back(std::move(record));
    return *where.GetFlashContainer().Children().back();
  }
  // Modes on the control's tree, each with a normal and a pressed state
  // holding a synchronised colour and a text that takes no part.
  void AddModes(mySWF& control, const char* synchronize) {
    CProperty* root = control.PropertyRoot;
    root->AddChildProperty("Synchronize", "Synchronize", 1, 0)->SetValue(synchronize);
    CProperty* modes = root->GetChildAt(2)->AddChildProperty("Modes", "Modes", 0, 0);
    const char* colours[2][2] = {{"red", "blue"}, {"green", "white"}};
    for (int m = 0; m < 2; ++m) {
      CString name, label, attributes;
      name.Format("Mode-%d", m);
      label.Format("Mode uid=\"%d\"", m);
      attributes.Format("uid=\"%d\"", m);
      CProperty* mode = modes->AddChildProperty(name.GetString(), label.GetString(), 0, 0);
      mode->SetAttributes(attributes);
      const char* states[] = {"NormalModeState", "PressedModeState"};
      for (int st = 0; st < 2; ++st) {
        CProperty* state = mode->AddChildProperty(states[st], states[st], 0, 0);
        CProperty* colour = state->AddChildProperty("Color", "Color", 1, 0);
        colour->SetValue(colours[m][st]);
        colour->SetSynchronized(TRUE);
        colour->SetSyncEnabled(TRUE);
        CProperty* text = state->AddChildProperty("Text", "Text", 1, 0);
        text->SetValue(states[st]);
        text->SetSynchronized(TRUE);
        text->SetSyncEnabled(FALSE);
      }
    }
    root->SetLinkedObjectRecursive(&control, control.PageItem);
    control.AssignUniquePropId(root);
  }
  // The colours and texts of the modes' states, mode by mode.
  std::vector<std::string> States(mySWF& control) {
    std::vector<std::string> states;
    for (int m = 0; m < 2; ++m)
      for (const char* st : {"NormalModeState", "PressedModeState"}) {
        CString key;
        key.Format("Root.Properties.Modes.Mode uid=\"%d\".%s", m, st);
        const CProperty* state = control.PropertyRoot->FindPropertyByKey(key, 0);
        states.push_back(state ? std::string(state->GetChildAt(0)->GetValue().GetString()) + "/" +
                                     state->GetChildAt(1)->GetValue().GetString()
                               : std::string("(none)"));
      }
    return states;
  }
  // The control's tree shown in the grid, as the frame shows it.
  void ShowControl(mySWF& control) {
    rows->LoadProperties(nullptr);
    manager->SetCurrentTree(control.PropertyRoot);
    rows->LoadProperties(control.PropertyRoot);
  }
  // Selects the row of the property with the key.
  CProperty* Select(mySWF& control, const char* key) {
    CProperty* property = key ? control.PropertyRoot->FindPropertyByKey(key, 0) : control.PropertyRoot;
    const int index = rows->FindRow(property);
    EXPECT_GE(index, 0) << (key ? key : "root");
    rows->SelectTreeItem(index);
    rows->SelectRow(index);
    return property;
  }
  CString Command(mySWF& control, const char* key) {
    return control.PropertyRoot->FindPropertyByKey(key, 0)->GetControlCommandValue();
  }
  std::vector<int> Ids(const std::vector<GridMenuEntry>& menu) {
    std::vector<int> ids;
    for (const GridMenuEntry& entry : menu) ids.push_back(entry.enabled ? entry.id : -entry.id);
    return ids;
  }

  std::string folder;
  std::unique_ptr<CPrjDoc> projects[2];
  CPrjItem* richPage = nullptr;
  CPrjItem* otherPage = nullptr;
  PropertyClipboard clipboard;
  std::unique_ptr<CGridCommands> commands;
  bool enabled = true, global = true;
  std::map<std::string, std::string> list;
};

constexpr const char* kLabel = "Root.Properties.Label";
constexpr const char* kJoin = "Root.Properties.PressJoin";
constexpr const char* kItemLabel = "Root.Properties.Items.Item uid=\"1\".Label";

TEST_F(RichGridCommandsTest, TheMenuOffersQuickEditAndTheXmlOnARichControlsRowsOnly) {
  mySWF& button = AddControl(*richPage, 1, "Button", "Lights");
  ShowControl(button);
  ASSERT_NE(rows->FindRow(button.PropertyRoot->FindPropertyByKey(kLabel, 0)), -1)
      << "keys: " << button.PropertyRoot->GetChildAt(2)->GetChildAt(0)->GetKey().GetString();
  const std::vector<int> xml = {kGridCmdShowXml, kGridCmdShowXmlWithHidden, kGridCmdExportXml,
                                kGridCmdExportXmlWithHidden};
  auto tail = [&](std::vector<int> rich) {
    std::vector<int> ids = {kGridCmdAutoColumnSize};
    ids.insert(ids.end(), rich.begin(), rich.end());
    ids.push_back(kGridCmdSettings);
    return ids;
  };
  struct Case {
    const char* key;  // null: the tree's root
    bool enabled;
    std::vector<int> rich;
  } cases[] = {
      {kLabel, true,
       [&] {
         std::vector<int> v{kGridCmdSetQuickEdit};
         v.insert(v.end(), xml.begin(), xml.end());
         return v;
       }()},
      {kLabel, false,
       [&] {
         std::vector<int> v{-kGridCmdSetQuickEdit};
         v.insert(v.end(), xml.begin(), xml.end());
         return v;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    enabled = c.enabled;
    Select(button, c.key);
    const std::vector<int> ids = Ids(commands->BuildMenu());
    const std::vector<int> expected = tail(c.rich);
    ASSERT_GE(ids.size(), expected.size());
    EXPECT_EQ(std::vector<int>(ids.end() - static_cast<long>(expected.size()), ids.end()), expected);
  }
  // A read-only row is no quick-edit row: the grid lets nobody edit it.
  Select(button, kJoin);
  button.PropertyRoot->FindPropertyByKey(kJoin, 0)->SetReadOnly(TRUE);
  EXPECT_EQ(tail(xml), [&] {
    const std::vector<int> ids = Ids(commands->BuildMenu());
    return std::vector<int>(ids.end() - static_cast<long>(xml.size() + 2), ids.end());
  }());
  EXPECT_FALSE(commands->Rich().SetQuickEdit(false));
  button.PropertyRoot->FindPropertyByKey(kJoin, 0)->SetReadOnly(FALSE);
  // The quick-edit row's entry carries its check mark.
  enabled = true;
  Select(button, kLabel);
  ASSERT_TRUE(commands->Rich().SetQuickEdit(false));
  bool checked = false;
  for (const GridMenuEntry& entry : commands->BuildMenu())
    checked = checked || (entry.id == kGridCmdSetQuickEdit && entry.checked);
  EXPECT_TRUE(checked);

  // An object of an ordinary page offers none of them.
  CDrawObj* object = Make(20);
  ASSERT_NE(object, nullptr);
  rows->LoadProperties(nullptr);
  manager->SetCurrentTree(nullptr);
  Show(object);
  manager->RefreshGrid(2);
  rows->SelectRow(rows->FindRowById(104, 0));
  for (int id : Ids(commands->BuildMenu())) {
    EXPECT_NE(std::abs(id), kGridCmdSetQuickEdit);
    EXPECT_NE(std::abs(id), kGridCmdShowXml);
    EXPECT_NE(std::abs(id), kGridCmdExportXml);
  }
}

// The whole menu, entry by entry (its text, greyed, checked), for the
// kinds of row a designer right-clicks: the rows of a button on a plain
// page (its whole tree, a plain value, a join, a colour, a read-only row)
// and those of a rich page's control (its quick-edit row, a read-only
// row, a list's item, a mode and a mode's state) and of the project's
// data sources.
TEST_F(RichGridCommandsTest, EachKindOfRowShowsItsWholeMenu) {
  namespace prop = qv::propgrid::prop;
  auto listing = [&] {
    std::string listed;
    for (const GridMenuEntry& entry : commands->BuildMenu())
      listed += std::to_string(entry.id) + " " + entry.text.GetString() + (entry.enabled ? "" : " [grey]") +
                (entry.checked ? " [check]" : "") + "\n";
    return listed;
  };
  const std::string objectTail =
      "1829 Expand All\n"
      "1930 Collapse All\n"
      "1802 Export Property File...\n"
      "1823 Import Property File...\n"
      "1825 Show Check Boxes\n"
      "1932 Apply Checked Properties to Objects\n"
      "1814 Enable Image Preview\n"
      "1826 Auto Column Size\n"
      "1931 Settings\n";
  // A button of the plain project's own.
  ASSERT_EQ(pnlSetCurrentPanelType("QV-3500"), PNL_OK);
  CDrawObj* object = Make(20);
  ASSERT_NE(object, nullptr);
  Show(object);
  manager->RefreshGrid(2);
  struct PlainCase {
    const char* what;
    int id;  // 0: the grid's first row
    bool readOnly;
    std::string menu;
  };
  const PlainCase plain[] = {
      {"the whole tree", 0, false, objectTail},
      {"a plain value", 104, false, "1800 Copy\n1801 Paste [grey]\n" + objectTail},
      {"a join", prop::DigitalJoinOther, false, "1800 Copy\n1801 Paste [grey]\n" + objectTail},
      {"a colour", prop::FaceColour, false, "1800 Copy\n1801 Paste [grey]\n" + objectTail},
      {"a read-only row", 104, true, "1800 Copy\n1801 Paste [grey]\n" + objectTail},
      {"a state's modes, the mode join 0", 3900, false,
       "1800 Copy\n1801 Paste [grey]\n1829 Expand All\n1930 Collapse All\n1806 Add Mode [grey]\n"
       "1822 Delete All Modes [grey]\n" +
           objectTail.substr(objectTail.find("1802"))},
  };
  for (const PlainCase& c : plain) {
    SCOPED_TRACE(c.what);
    const int index = c.id == 0 ? 0 : rows->FindRowById(c.id, 0);
    ASSERT_GE(index, 0);
    CProperty* property = rows->Rows()[static_cast<size_t>(index)].property;
    ASSERT_NE(property, nullptr);
    property->SetReadOnly(c.readOnly ? TRUE : FALSE);
    rows->SelectTreeItem(index);
    rows->SelectRow(index);
    EXPECT_EQ(listing(), c.menu);
    property->SetReadOnly(FALSE);
  }

  // A rich page's button with a list and modes.
  ASSERT_EQ(pnlSetCurrentPanelType("PELIX-UI"), PNL_OK);
  mySWF& button = AddControl(*richPage, 1, "Button", "Lights");
  AddModes(button, "true");
  ShowControl(button);
  // The rich rows' entries close the menu: the quick-edit row's where it
  // is offered, the XML's, and the grid's settings.
  auto tail = [](const std::string& quick) {
    return "1826 Auto Column Size\n" + quick +
           "1948 Show XML...\n"
           "1945 Show XML with Hidden Properties...\n"
           "1937 Export to XML...\n"
           "1944 Export to XML with Hidden Properties...\n"
           "1931 Settings\n";
  };
  const std::string head = "1800 Copy\n1801 Paste [grey]\n1829 Expand All\n1930 Collapse All\n";
  const std::string quick = "1946 Set Quick Edit \tCtrl+Q\n";
  const std::string preview = "1814 Enable Image Preview\n";
  const std::string items = "1938 Insert Item Before\n1939 Insert Item After\n1940 Delete Item\n";
  struct RichCase {
    const char* what;
    const char* key;  // null: the tree's root
    bool quickEditOn;
    bool readOnly;
    std::string menu;
  };
  const RichCase rich[] = {
      {"the control's root", nullptr, true, false, "1829 Expand All\n1930 Collapse All\n" + preview + tail(quick)},
      {"a plain value", kLabel, true, false, head + preview + tail(quick)},
      {"a plain value, quick edit off", kLabel, false, false,
       head + preview + tail("1946 Set Quick Edit \tCtrl+Q [grey]\n")},
      {"a read-only row", kJoin, true, true, head + preview + tail("")},
      {"a list's item", "Root.Properties.Items.Item uid=\"1\"", true, false, head + items + preview + tail(quick)},
      {"a mode", "Root.Properties.Modes.Mode uid=\"1\"", true, false,
       "1952 Sync States in Mode-1 using Normal\n1953 Sync Across all Modes using Normal\n" + head + items + preview +
           tail(quick)},
      {"a mode's state", "Root.Properties.Modes.Mode uid=\"1\".PressedModeState", true, false,
       "1952 Sync States in Mode-1 using PressedModeState\n"
       "1953 Sync Across all Modes using PressedModeState [grey]\n" +
           head + preview + tail(quick)},
  };
  for (const RichCase& c : rich) {
    SCOPED_TRACE(c.what);
    enabled = c.quickEditOn;
    CProperty* property = Select(button, c.key);
    ASSERT_NE(property, nullptr);
    property->SetReadOnly(c.readOnly ? TRUE : FALSE);
    EXPECT_EQ(listing(), c.menu);
    property->SetReadOnly(FALSE);
  }
  // The quick-edit row carries its check mark; the image preview's entry
  // follows the program's setting.
  enabled = true;
  Select(button, kLabel);
  ASSERT_TRUE(commands->Rich().SetQuickEdit(false));
  std::string menu;
  for (const GridMenuEntry& entry : commands->BuildMenu(true))
    menu += std::to_string(entry.id) + " " + entry.text.GetString() + (entry.enabled ? "" : " [grey]") +
            (entry.checked ? " [check]" : "") + "\n";
  EXPECT_EQ(menu, head + "1815 Disable Image Preview\n" + tail("1946 Set Quick Edit \tCtrl+Q [check]\n"));
}

// The project's own rows: its "DataSources" list offers the export of all
// of them, one data source its own, several theirs; a list without data
// sources, a data source with nothing below it and a control's row offer
// none. The entry follows Paste.
TEST_F(RichGridCommandsTest, TheProjectsDataSourceRowsOfferTheExportOfWhatIsSelected) {
  mySWF& project = projects[0]->GetProjectSWF();
  CProperty* root = project.PropertyRoot;
  ASSERT_NE(root, nullptr);
  CProperty* sources =
      root->AddChildProperty("Properties", "Properties", 0, 0)->AddChildProperty("DataSources", "DataSources", 0, 0);
  CProperty* count = sources->AddChildProperty("DataSourceCount", "DataSourceCount", 1, 0);
  count->SetValue("3");
  for (int n = 1; n <= 3; ++n) {
    CString label;
    label.Format("DataSource uid=\"%d\"", n);
    CProperty* source = sources->AddChildProperty("DataSource", label, 0, 0);
    source->SetAttributes("uid=\"" + CString(std::to_string(n).c_str()) + "\"");
    // The third is an empty group.
    if (n < 3) source->AddChildProperty("FriendlyName", "FriendlyName", 1, 0)->SetValue("Tuner");
  }
  root->SetLinkedObjectRecursive(&project, projects[0]->GetDummyFlashPage());
  project.AssignUniquePropId(root);
  rows->LoadProperties(nullptr);
  manager->SetCurrentTree(root);
  rows->LoadProperties(root);
  const int listRow = rows->FindRow(sources);
  const int first = rows->FindRow(root->FindPropertyByDisplayName("DataSource uid=\"1\""));
  const int second = rows->FindRow(root->FindPropertyByDisplayName("DataSource uid=\"2\""));
  const int empty = rows->FindRow(root->FindPropertyByDisplayName("DataSource uid=\"3\""));
  ASSERT_TRUE(listRow > 0 && first > listRow && second > first && empty > second);
  auto entries = [&] {
    std::vector<std::string> texts;
    const std::vector<GridMenuEntry> menu = commands->BuildMenu();
    for (std::size_t i = 0; i < menu.size(); ++i)
      if (menu[i].id == kGridCmdExportDataSources || menu[i].id == kGridCmdExportDataSource) {
        EXPECT_TRUE(i > 0 && menu[i - 1].id == kGridCmdPaste) << i;
        texts.push_back(std::to_string(menu[i].id) + " " + menu[i].text.GetString());
      }
    return texts;
  };
  auto select = [&](std::vector<int> picked) {
    rows->SelectTreeItem(picked.front());
    rows->SelectRow(picked.front());
    for (std::size_t i = 1; i < picked.size(); ++i) rows->ToggleRowSelected(picked[i]);
  };
  const struct {
    std::vector<int> picked;
    const char* count;
    int kind;
    std::vector<std::string> entries;
  } cases[] = {
      {{listRow}, "3", -1, {"1949 Export All Data Sources"}},
      {{listRow}, "0", -2, {}},
      {{first}, "3", 1, {"1950 Export Data Source"}},
      {{first, second}, "3", 2, {"1949 Export Data Sources"}},
      {{first, empty}, "3", 1, {"1950 Export Data Source"}},
      {{empty}, "3", 0, {}},
      {{first, listRow}, "3", -1, {"1949 Export All Data Sources"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picked.size() * 100 + static_cast<std::size_t>(c.picked.front()));
    count->SetValue(c.count);
    select(c.picked);
    EXPECT_EQ(rows->GetSelectedIndexes().size(), c.picked.size());
    EXPECT_EQ(commands->Rich().DataSourceSelectionKind(), c.kind);
    EXPECT_EQ(entries(), c.entries);
  }
  count->SetValue("3");
  select({first, second});
  EXPECT_EQ(commands->Rich().SelectedProperties(),
            (std::vector<CProperty*>{rows->Rows()[static_cast<std::size_t>(first)].property,
                                     rows->Rows()[static_cast<std::size_t>(second)].property}));
  // A control's rows offer no export.
  mySWF& button = AddControl(*richPage, 1, "Button", "Lights");
  ShowControl(button);
  Select(button, kLabel);
  EXPECT_TRUE(entries().empty());
}

TEST_F(RichGridCommandsTest, TheXmlOfTheSelectedRowIsItsOwnWithTheHiddenRowsOnlyWhenAskedFor) {
  mySWF& button = AddControl(*richPage, 1, "Button", "Lights");
  ShowControl(button);
  struct Case {
    const char* key;
    bool hidden;
    const char* xml;
  } cases[] = {
      {kLabel, false, "<Label>Lights</Label>"},
      // The item's label, not the first row of that name in the tree.
      {kItemLabel, false, "<Label>First &amp; best</Label>"},
      {"Root.Properties.Items.Item uid=\"1\"", false, "<Item uid=\"1\">\n   <Label>First &amp; best</Label>\n</Item>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Select(button, c.key);
    EXPECT_EQ(std::string(commands->Rich().SelectedRowXml(c.hidden).GetString()), c.xml);
  }
  // The tree's root is written as "root"; its hidden target only with the
  // hidden rows.
  Select(button, nullptr);
  const std::string shown = commands->Rich().SelectedRowXml(false).GetString();
  const std::string all = commands->Rich().SelectedRowXml(true).GetString();
  EXPECT_EQ(shown.rfind("<root>", 0), 0u) << shown;
  EXPECT_EQ(shown.find("TargetControl"), std::string::npos) << shown;
  EXPECT_NE(all.find("<TargetControl>Button</TargetControl>"), std::string::npos) << all;
  EXPECT_NE(shown.find("<VersionNumber>1.0</VersionNumber>"), std::string::npos) << shown;

  // Exported, the file holds the text as the XML library writes it.
  Select(button, "Root.Properties.Items.Item uid=\"1\"");
  const std::string path = folder + "/item.xml";
  EXPECT_EQ(commands->Rich().ExportXml(CString(path.c_str()), false), "");
  std::ifstream in(path, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, "<Item uid=\"1\">\n    <Label>First &amp; best</Label>\n</Item>\n");
  // A file that cannot be written is named in the error.
  const std::string nowhere = folder + "/no/such/folder/item.xml";
  EXPECT_EQ(std::string(commands->Rich().ExportXml(CString(nowhere.c_str()), false).GetString()),
            "File '" + nowhere + "' was not saved");
  EXPECT_FALSE(std::filesystem::exists(nowhere));
  // Text that is no XML is not saved either.
  EXPECT_EQ(std::string(SaveXmlFile(CString(path.c_str()), "<a><b></a>").GetString()),
            "File '" + path + "' was not saved");
}

TEST_F(RichGridCommandsTest, QuickEditSetsMovesAndClearsTheChoiceOfEveryControlOfTheKind) {
  mySWF& button = AddControl(*richPage, 1, "Button", "Lights");
  mySWF& twin = AddControl(*otherPage, 1, "Button", "Fan");
  mySWF& slider = AddControl(*richPage, 2, "Slider", "Volume");
  ShowControl(button);
  struct Step {
    const char* key;  // the row selected
    bool clear;       // Clear Quick Edit instead of Set
    bool global;
    const char* row;  // the quick-edit row of the button afterwards ("" none)
    const char* twinRow;
    const char* listed;  // the program's list for "Button" ("" none)
  } steps[] = {
      {kLabel, false, true, kLabel, kLabel, "Root.Properties.Label|dblClk=Edit"},
      // Moved to another row: the old one is cleared, here and in the twin.
      {kJoin, false, true, kJoin, kJoin, "Root.Properties.PressJoin|dblClk=Edit"},
      // The quick-edit row again: the choice goes, from the list too.
      {kJoin, false, true, "", "", ""},
      // Without the global setting only the control itself changes.
      {kItemLabel, false, false, kItemLabel, "", "Root.Properties.Items.Item uid=\"1\".Label|dblClk=Edit"},
      // Clear takes the control's choice away whichever row is selected.
      {kLabel, true, false, "", "", ""},
      // Clear on a control without a choice sets the selected row.
      {kLabel, true, true, kLabel, kLabel, "Root.Properties.Label|dblClk=Edit"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.key) + (s.clear ? " clear" : " set"));
    global = s.global;
    richPage->SetModified(FALSE);
    Select(button, s.key);
    ASSERT_TRUE(commands->Rich().SetQuickEdit(s.clear));
    EXPECT_TRUE(richPage->GetModifiedFlag());
    for (const char* key : {kLabel, kJoin, kItemLabel}) {
      EXPECT_EQ(Command(button, key), std::string(s.row) == key ? "dblClk=Edit" : "") << key;
      EXPECT_EQ(Command(twin, key), std::string(s.twinRow) == key ? "dblClk=Edit" : "") << key;
      EXPECT_EQ(Command(slider, key), "") << key;
    }
    EXPECT_EQ(button.PropertyRoot->GetControlCommandValue(), s.row);
    EXPECT_EQ(twin.PropertyRoot->GetControlCommandValue(), s.twinRow);
    EXPECT_EQ(list.count("Button") ? list["Button"] : "", s.listed);
    EXPECT_EQ(list.count("Slider"), 0u);
    // The rows are read again with the same row selected.
    EXPECT_EQ(rows->GetRow(rows->GetSelectedRow())->property, button.PropertyRoot->FindPropertyByKey(s.key, 0));
  }
}

// A rich control's quick-edit row shows the double-click icon, and its
// "Synchronize" row whether it is on; the other rows and the root keep
// the grid's icons.
TEST_F(RichGridCommandsTest, TheQuickEditRowAndTheSynchronizeRowShowTheirIcons) {
  for (const char* synchronize : {"true", "false"}) {
    SCOPED_TRACE(synchronize);
    mySWF& button = AddControl(*richPage, 1, "Button", "Lights");
    AddModes(button, synchronize);
    ShowControl(button);
    Select(button, kLabel);
    ASSERT_TRUE(commands->Rich().SetQuickEdit(false));
    const auto iconOf = [&](const CProperty* property) {
      const int index = rows->FindRow(property);
      EXPECT_GE(index, 0);
      return index >= 0 ? GetRowIcon(*rows, index) : -1;
    };
    EXPECT_EQ(iconOf(button.PropertyRoot->FindPropertyByKey(kLabel, 0)), kIconDoubleClick);
    EXPECT_EQ(iconOf(button.PropertyRoot->FindPropertyByKey(kJoin, 0)), kIconRow);
    EXPECT_NE(iconOf(button.PropertyRoot), kIconDoubleClick);
    EXPECT_EQ(iconOf(button.PropertyRoot->FindPropertyByName("Synchronize", 1)),
              std::string(synchronize) == "true" ? kIconSyncOn : kIconSyncOff);
    // Cleared, the row shows the plain icon again.
    Select(button, kLabel);
    ASSERT_TRUE(commands->Rich().SetQuickEdit(false));
    EXPECT_EQ(iconOf(button.PropertyRoot->FindPropertyByKey(kLabel, 0)), kIconRow);
  }
}

// While a rich control's "Synchronize" row is on, every row its states
// can share shows left of its icon whether it is shared (the blue S) or
// not (the grey S); off, and on rows that cannot be shared, nothing.
TEST_F(RichGridCommandsTest, WhileSynchronizeIsOnTheRowsStatesCanShareSayWhetherTheyDo) {
  // The row marks the rows built after it: one standing below them marks
  // none.
  struct Case {
    const char* synchronize;
    bool first;
    int colour, text;
  };
  const Case cases[] = {
      {"true", true, kIconSynchronized, kIconSyncable},
      {"false", true, -1, -1},
      {"true", false, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.synchronize) + (c.first ? " first" : " last"));
    mySWF& button = AddControl(*richPage, 1, "Button", "Lights");
    AddModes(button, c.synchronize);
    if (c.first) {
      CProperty* root = button.PropertyRoot;
      std::unique_ptr<CProperty> sync;
      ASSERT_EQ(root->RemoveChild(root->FindPropertyByName("Synchronize", 1), 0, 0, &sync), 1);
      root->InsertChild(std::move(sync), nullptr, 0);
    }
    ShowControl(button);
    const auto secondOf = [&](const char* key) {
      const CProperty* property = button.PropertyRoot->FindPropertyByKey(key, 0);
      const int index = property ? rows->FindRow(property) : -1;
      EXPECT_GE(index, 0) << key;
      return index >= 0 ? rows->GetRow(index)->secondIcon : -2;
    };
    for (const char* mode : {"0", "1"}) {
      for (const char* state : {"NormalModeState", "PressedModeState"}) {
        const std::string prefix = std::string("Root.Properties.Modes.Mode uid=\"") + mode + "\"." + state + ".";
        EXPECT_EQ(secondOf((prefix + "Color").c_str()), c.colour) << prefix;
        EXPECT_EQ(secondOf((prefix + "Text").c_str()), c.text) << prefix;
      }
    }
    EXPECT_EQ(secondOf(kLabel), -1);
    // The "Synchronize" row itself shows its own icon only.
    const int sync = rows->FindRow(button.PropertyRoot->FindPropertyByName("Synchronize", 1));
    ASSERT_GE(sync, 0);
    EXPECT_EQ(rows->GetRow(sync)->secondIcon, -1);
  }
}

// A click on a row's synchronise mark switches whether its states are
// shared; with several controls selected on the page, the row of the same
// key of each follows. A row without a mark takes no switch.
TEST_F(RichGridCommandsTest, ASyncMarkSwitchedOnOneControlIsSwitchedOnEverySelectedControl) {
  mySWF& first = AddControl(*richPage, 2, "Button", "Lights");
  mySWF& second = AddControl(*richPage, 3, "Button", "Doors");
  mySWF& apart = AddControl(*richPage, 4, "Button", "Fans");
  for (mySWF* control : {&first, &second, &apart}) {
    AddModes(*control, "true");
    CProperty* root = control->PropertyRoot;
    std::unique_ptr<CProperty> sync;
    ASSERT_EQ(root->RemoveChild(root->FindPropertyByName("Synchronize", 1), 0, 0, &sync), 1);
    root->InsertChild(std::move(sync), nullptr, 0);
  }
  richPage->GetFlashContainer().m_selection = {2, 3};
  richPage->SetModified(FALSE);
  ShowControl(first);
  const char* colour = "Root.Properties.Modes.Mode uid=\"1\".PressedModeState.Color";
  const auto shared = [&](mySWF& control) {
    return control.PropertyRoot->FindPropertyByKey(colour, 0)->IsSyncEnabled() != FALSE;
  };
  const int index = rows->FindRow(first.PropertyRoot->FindPropertyByKey(colour, 0));
  ASSERT_GE(index, 0);
  struct Step {
    bool on;
    int icon;
  };
  for (const Step& step : {Step{false, kIconSyncable}, Step{true, kIconSynchronized}}) {
    SCOPED_TRACE(step.on);
    ASSERT_TRUE(commands->Rich().SwitchSyncMark(index));
    EXPECT_EQ(shared(first), step.on);
    EXPECT_EQ(shared(second), step.on);
    EXPECT_TRUE(shared(apart));
    EXPECT_EQ(rows->GetRow(index)->secondIcon, step.icon);
    EXPECT_TRUE(richPage->IsModified());
  }
  // One control selected: only its own row switches.
  richPage->GetFlashContainer().m_selection = {2};
  ASSERT_TRUE(commands->Rich().SwitchSyncMark(index));
  EXPECT_FALSE(shared(first));
  EXPECT_TRUE(shared(second));
  const int plain = rows->FindRow(first.PropertyRoot->FindPropertyByKey(kLabel, 0));
  ASSERT_GE(plain, 0);
  EXPECT_FALSE(commands->Rich().SwitchSyncMark(plain));
  EXPECT_FALSE(commands->Rich().SwitchSyncMark(-1));
}

TEST_F(RichGridCommandsTest, AModesNormalStateIsSynchronisedIntoItsOtherStatesOrEveryModesAsOneStep) {
  mySWF& button = AddControl(*richPage, 1, "Button", "Lights");
  AddModes(button, "true");
  ShowControl(button);
  const std::vector<std::string> opened = {"red/NormalModeState", "blue/PressedModeState", "green/NormalModeState",
                                           "white/PressedModeState"};
  ASSERT_EQ(States(button), opened);
  auto menu = [&] {
    std::vector<std::string> texts;
    for (const GridMenuEntry& entry : commands->BuildMenu())
      if (entry.id == kGridCmdSyncStatesInMode || entry.id == kGridCmdSyncAcrossModes)
        texts.push_back(std::string(entry.enabled ? "" : "-") + entry.text.GetString());
    return texts;
  };
  const char* mode0 = "Root.Properties.Modes.Mode uid=\"0\"";
  const char* mode1 = "Root.Properties.Modes.Mode uid=\"1\"";
  const char* pressed1 = "Root.Properties.Modes.Mode uid=\"1\".PressedModeState";
  struct Case {
    const char* key;
    std::vector<std::string> entries;
    int kind;
  } cases[] = {
      {mode0, {"Sync States in Mode-0 using Normal", "Sync Across all Modes using Normal"}, 1},
      {mode1, {"Sync States in Mode-1 using Normal", "Sync Across all Modes using Normal"}, 1},
      {pressed1, {"Sync States in Mode-1 using PressedModeState", "-Sync Across all Modes using PressedModeState"}, 2},
      {kLabel, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Select(button, c.key);
    EXPECT_EQ(commands->Rich().GetModeSyncKind(), c.kind);
    EXPECT_EQ(menu(), c.entries);
    if (!c.entries.empty()) {
      EXPECT_EQ(commands->BuildMenu().front().id, kGridCmdSyncStatesInMode);
    }
  }

  // In the mode: its normal colour goes to its pressed state; the text,
  // not enabled for it, and the other mode stay.
  const int steps = richPage->GetUndoHistory() ? richPage->GetUndoHistory()->GetUndoCount() : 0;
  Select(button, mode0);
  ASSERT_TRUE(commands->Rich().SyncStatesInMode());
  EXPECT_EQ(States(button), (std::vector<std::string>{"red/NormalModeState", "red/PressedModeState",
                                                      "green/NormalModeState", "white/PressedModeState"}));
  EXPECT_EQ(richPage->GetUndoHistory()->GetUndoCount(), steps + 1);
  rows->LoadProperties(nullptr);
  ASSERT_TRUE(richPage->GetUndoHistory()->Undo());
  EXPECT_EQ(States(button), opened);
  ShowControl(button);
  // Across the modes: the second mode's normal colour goes everywhere.
  Select(button, mode1);
  ASSERT_TRUE(commands->Rich().SyncAcrossModes());
  EXPECT_EQ(States(button), (std::vector<std::string>{"green/NormalModeState", "green/PressedModeState",
                                                      "green/NormalModeState", "green/PressedModeState"}));
  // A state's row synchronises within its mode only.
  Select(button, pressed1);
  EXPECT_FALSE(commands->Rich().SyncAcrossModes());

  // With the control's "Synchronize" off nothing is offered.
  button.PropertyRoot->FindPropertyByDisplayName("Synchronize")->SetValue("false");
  Select(button, mode0);
  EXPECT_EQ(commands->Rich().GetModeSyncKind(), 0);
  EXPECT_TRUE(menu().empty());
  EXPECT_FALSE(commands->Rich().SyncStatesInMode());
}

}  // namespace

// ---- Pasting copied rows onto rich controls ----------------------------------------------------------

namespace {

using RichPasteTest = RichGridCommandsTest;

CString ValueAt(mySWF& control, const char* key) {
  const CProperty* row = control.PropertyRoot->FindPropertyByKey(key, 0);
  return row ? row->GetValue() : CString("(none)");
}

TEST_F(RichPasteTest, ALabelCopiedGoesToTheSelectedRowAndToEveryOtherSelectedControlAsOneStep) {
  mySWF& source = AddControl(*richPage, 1, "Button", "Lights");
  mySWF& first = AddControl(*richPage, 2, "Button", "Fans");
  mySWF& second = AddControl(*richPage, 3, "Button", "Blinds");
  mySWF& apart = AddControl(*richPage, 4, "Button", "Doors");
  ShowControl(source);
  Select(source, kLabel);
  ASSERT_TRUE(commands->Copy());
  // Nothing to paste onto the root, a group without a row of that name, or
  // the page's own tree.
  ShowControl(first);
  Select(first, nullptr);
  EXPECT_FALSE(commands->CanPaste());
  Select(first, "Root.Properties.Items");
  EXPECT_FALSE(commands->CanPaste());

  // Two controls selected on the page, the first shown.
  richPage->GetFlashContainer().m_selection = {2, 3};
  Select(first, kLabel);
  ASSERT_TRUE(commands->CanPaste());
  const int steps = richPage->GetUndoHistory() ? richPage->GetUndoHistory()->GetUndoCount() : 0;
  ASSERT_TRUE(commands->Paste());
  EXPECT_EQ(ValueAt(first, kLabel), "Lights");
  EXPECT_EQ(ValueAt(second, kLabel), "Lights");
  EXPECT_EQ(ValueAt(apart, kLabel), "Doors");
  EXPECT_EQ(ValueAt(first, kJoin), "12");
  EXPECT_TRUE(richPage->IsModified());
  ASSERT_NE(richPage->GetUndoHistory(), nullptr);
  EXPECT_EQ(richPage->GetUndoHistory()->GetUndoCount(), steps + 1);
  // The pasted row is selected again in the rows read back.
  ASSERT_NE(rows->GetRow(rows->GetSelectedRow()), nullptr);
  EXPECT_EQ(rows->GetRow(rows->GetSelectedRow())->property, first.PropertyRoot->FindPropertyByKey(kLabel, 0));
  EXPECT_EQ(rows->GetRow(rows->GetSelectedRow())->value, "Lights");

  // The same value again changes nothing and records nothing.
  EXPECT_FALSE(commands->Paste());
  EXPECT_EQ(richPage->GetUndoHistory()->GetUndoCount(), steps + 1);

  // One undo gives both controls their labels back; redo pastes again.
  rows->LoadProperties(nullptr);
  ASSERT_TRUE(richPage->GetUndoHistory()->Undo());
  EXPECT_EQ(ValueAt(first, kLabel), "Fans");
  EXPECT_EQ(ValueAt(second, kLabel), "Blinds");
  ASSERT_TRUE(richPage->GetUndoHistory()->Redo());
  EXPECT_EQ(ValueAt(first, kLabel), "Lights");
  EXPECT_EQ(ValueAt(second, kLabel), "Lights");

  // A group row takes the copied row by its name below it.
  rows->LoadProperties(nullptr);
  ASSERT_TRUE(richPage->GetUndoHistory()->Undo());
  richPage->GetFlashContainer().m_selection = {2};
  ShowControl(first);
  Select(first, "Root.Properties");
  ASSERT_TRUE(commands->CanPaste());
  ASSERT_TRUE(commands->Paste());
  EXPECT_EQ(ValueAt(first, kLabel), "Lights");
  EXPECT_EQ(ValueAt(second, kLabel), "Blinds");
  EXPECT_TRUE(messages.texts.empty());
}

// The grid shows the summary of two selected controls: a label pasted onto
// its row goes into each control's own row, as one step, and the summary
// shows the value they now share.
TEST_F(RichPasteTest, ALabelPastedOntoTheSummaryOfTwoSelectedControlsGoesIntoEachOfThem) {
  mySWF& source = AddControl(*richPage, 1, "Button", "Lights");
  mySWF& first = AddControl(*richPage, 2, "Button", "Fans");
  mySWF& second = AddControl(*richPage, 3, "Button", "Blinds");
  ShowControl(source);
  Select(source, kLabel);
  ASSERT_TRUE(commands->Copy());
  CFlashContainer& box = richPage->GetFlashContainer();
  box.m_selection = {2, 3};
  box.BuildSelectionSummary(2, 0, -1);
  box.BuildSelectionSummary(3, 0, -1);
  CProperty* summary = box.SelectionSummary();
  ASSERT_NE(summary, nullptr);
  CProperty* label = summary->FindPropertyByKey(kLabel, 0);
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->IsValuesDiffer());
  rows->LoadProperties(nullptr);
  manager->SetCurrentTree(summary);
  rows->LoadProperties(summary);
  const int index = rows->FindRow(label);
  ASSERT_GE(index, 0);
  rows->SelectTreeItem(index);
  rows->SelectRow(index);
  ASSERT_TRUE(commands->CanPaste());
  const int steps = richPage->GetUndoHistory() ? richPage->GetUndoHistory()->GetUndoCount() : 0;
  ASSERT_TRUE(commands->Paste());
  EXPECT_EQ(ValueAt(first, kLabel), "Lights");
  EXPECT_EQ(ValueAt(second, kLabel), "Lights");
  EXPECT_EQ(richPage->GetUndoHistory()->GetUndoCount(), steps + 1);
  // The grid still shows the summary, its row shared now.
  EXPECT_EQ(rows->GetRootProperty(), summary);
  EXPECT_EQ(label->GetValue(), "Lights");
  EXPECT_FALSE(label->IsValuesDiffer());
  ASSERT_NE(rows->GetRow(rows->GetSelectedRow()), nullptr);
  EXPECT_EQ(rows->GetRow(rows->GetSelectedRow())->property, label);
  rows->LoadProperties(nullptr);
  ASSERT_TRUE(richPage->GetUndoHistory()->Undo());
  EXPECT_EQ(ValueAt(first, kLabel), "Fans");
  EXPECT_EQ(ValueAt(second, kLabel), "Blinds");
}

TEST_F(RichPasteTest, AGroupCopiedGivesItsRowsByTheirKeysAndAListItemToAnotherItem) {
  mySWF& source = AddControl(*richPage, 1, "Button", "Lights");
  mySWF& target = AddControl(*richPage, 2, "Button", "Fans");
  source.PropertyRoot->FindPropertyByKey(kJoin, 0)->SetValue("40");
  source.PropertyRoot->FindPropertyByKey(kItemLabel, 0)->SetValue("Dim");
  // A second item on the target, with its own uid.
  CProperty* items = target.PropertyRoot->FindPropertyByKey("Root.Properties.Items", 0);
  ASSERT_NE(items, nullptr);
  CProperty* second = items->AddChildProperty("Item-2", "Item uid=\"2\"", 0, 0);
  second->SetAttributes("uid=\"2\"");
  second->AddChildProperty("Label", "Label", 1, 0)->SetValue("Second");
  target.PropertyRoot->SetLinkedObjectRecursive(&target, richPage);
  target.AssignUniquePropId(target.PropertyRoot);
  for (mySWF* c : {&source, &target}) {
    c->PropertyRoot->FindPropertyByKey("Root.Properties.Items.Item uid=\"1\"", 0)->SetItemUid(1);
  }
  second->SetItemUid(2);
  constexpr const char* kSecondLabel = "Root.Properties.Items.Item uid=\"2\".Label";
  ASSERT_NE(target.PropertyRoot->FindPropertyByKey(kSecondLabel, 0), nullptr);
  // A hidden row of the copy gives nothing.
  source.PropertyRoot->FindPropertyByKey(kJoin, 0)->SetVisible(FALSE);

  ShowControl(source);
  Select(source, "Root.Properties");
  ASSERT_TRUE(commands->Copy());
  ShowControl(target);
  Select(target, "Root.Properties");
  ASSERT_TRUE(commands->CanPaste());
  ASSERT_TRUE(commands->Paste());
  EXPECT_EQ(ValueAt(target, kLabel), "Lights");
  EXPECT_EQ(ValueAt(target, kJoin), "12");
  EXPECT_EQ(ValueAt(target, kItemLabel), "Dim");
  EXPECT_EQ(ValueAt(target, kSecondLabel), "Second");
  // The pasted rows keep their own keys and uids.
  EXPECT_EQ(target.PropertyRoot->FindPropertyByKey(kSecondLabel, 0)->GetParent(), second);

  // The first item copied onto the second: its rows by the second's uid.
  ShowControl(source);
  Select(source, "Root.Properties.Items.Item uid=\"1\"");
  ASSERT_TRUE(commands->Copy());
  ShowControl(target);
  Select(target, "Root.Properties.Items.Item uid=\"2\"");
  ASSERT_TRUE(commands->CanPaste());
  ASSERT_TRUE(commands->Paste());
  EXPECT_EQ(ValueAt(target, kSecondLabel), "Dim");
  EXPECT_EQ(second->GetItemUid(), 2);
}

// A value pasted onto a row that depends on its group sets the group's
// preview back to the first state and mode; the undo brings it back. A
// row without the mark leaves the preview.
TEST_F(RichPasteTest, APasteOntoARowDependingOnItsGroupResetsTheGroupsPreview) {
  mySWF& source = AddControl(*richPage, 1, "Button", "Lights");
  mySWF& target = AddControl(*richPage, 2, "Button", "Fans");
  ShowControl(source);
  Select(source, kLabel);
  ASSERT_TRUE(commands->Copy());
  CProperty* group = target.PropertyRoot->FindPropertyByKey("Root.Properties", 0);
  ASSERT_NE(group, nullptr);
  CProperty* state = group->AddChildProperty("PreviewState", "PreviewState", 1, 0);
  CProperty* mode = group->AddChildProperty("PreviewMode", "PreviewMode", 1, 0);
  for (const BOOL marked : {FALSE, TRUE}) {
    SCOPED_TRACE(marked);
    target.PropertyRoot->FindPropertyByKey(kLabel, 0)->SetValue("Fans");
    target.PropertyRoot->FindPropertyByKey(kLabel, 0)->Schema().groupDependency = marked;
    state->SetValue("2");
    mode->SetValue("1");
    richPage->GetFlashContainer().m_selection = {2};
    ShowControl(target);
    Select(target, kLabel);
    ASSERT_TRUE(commands->Paste());
    EXPECT_EQ(ValueAt(target, kLabel), "Lights");
    EXPECT_EQ(state->GetValue(), marked ? "0" : "2");
    EXPECT_EQ(mode->GetValue(), marked ? "0" : "1");
  }
  rows->LoadProperties(nullptr);
  ASSERT_TRUE(richPage->GetUndoHistory()->Undo());
  EXPECT_EQ(ValueAt(target, "Root.Properties.PreviewState"), "2");
  EXPECT_EQ(ValueAt(target, "Root.Properties.PreviewMode"), "1");
  EXPECT_EQ(ValueAt(target, kLabel), "Fans");
}

TEST_F(RichPasteTest, RowsAControlKeepsToItselfAndValuesItDoesNotOfferAreRefused) {
  mySWF& source = AddControl(*richPage, 1, "Button", "Lights");
  mySWF& target = AddControl(*richPage, 2, "Button", "Fans");
  // A name, a place, and a choice of two looks on each.
  for (mySWF* c : {&source, &target}) {
    CProperty* properties = c->PropertyRoot->FindPropertyByKey("Root.Properties", 0);
    properties->AddChildProperty("ObjectName", "ObjectName", 1, 0)->SetValue(c == &source ? "Button1" : "Button2");
    CProperty* place = properties->AddChildProperty("PositionAndSize", "PositionAndSize", 0, 0);
    place->AddChildProperty("Left", "Left", 1, 0)->SetValue(c == &source ? "10" : "200");
    CProperty* look = properties->AddChildProperty("Look", "Look", 10, 0);
    look->SetChoiceList(c == &source ? "Flat|Raised|Glass" : "Flat|Raised");
    look->SetValue(c == &source ? "Glass" : "Flat");
    c->PropertyRoot->SetLinkedObjectRecursive(c, richPage);
    c->AssignUniquePropId(c->PropertyRoot);
  }
  struct Case {
    const char* key;
    bool accepted;
  } cases[] = {
      {"Root.Properties.ObjectName", false},
      {"Root.Properties.PositionAndSize.Left", false},
      {"Root.Properties.Look", false},  // "Glass" is no look of the target
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ShowControl(source);
    Select(source, c.key);
    ASSERT_TRUE(commands->Copy());
    ShowControl(target);
    Select(target, c.key);
    EXPECT_EQ(commands->CanPaste(), c.accepted);
    EXPECT_TRUE(messages.texts.empty());
  }
  // A look the target offers is taken; the whole group pasted leaves the
  // name and place alone.
  source.PropertyRoot->FindPropertyByKey("Root.Properties.Look", 0)->SetValue("Raised");
  ShowControl(source);
  Select(source, "Root.Properties");
  ASSERT_TRUE(commands->Copy());
  ShowControl(target);
  Select(target, "Root.Properties");
  ASSERT_TRUE(commands->Paste());
  EXPECT_EQ(ValueAt(target, "Root.Properties.Look"), "Raised");
  EXPECT_EQ(ValueAt(target, "Root.Properties.ObjectName"), "Button2");
  EXPECT_EQ(ValueAt(target, "Root.Properties.PositionAndSize.Left"), "200");
  EXPECT_EQ(ValueAt(target, kLabel), "Lights");
  // The keyboard's paste says so when the copy has no place.
  Select(target, "Root.Properties.ObjectName");
  EXPECT_FALSE(commands->PasteFromKeyboard());
  EXPECT_EQ(messages.texts, std::vector<std::string>{"Unable to paste property"});
}

TEST_F(RichPasteTest, CtrlClickedRowsJoinAndLeaveTheSelectionInListOrder) {
  mySWF& control = AddControl(*richPage, 1, "Button", "Lights");
  ShowControl(control);
  const int label = rows->FindRow(control.PropertyRoot->FindPropertyByKey(kLabel, 0));
  const int join = rows->FindRow(control.PropertyRoot->FindPropertyByKey(kJoin, 0));
  const int item = rows->FindRow(control.PropertyRoot->FindPropertyByKey(kItemLabel, 0));
  ASSERT_TRUE(label > 0 && join > label && item > join);
  struct Step {
    int toggled;
    std::vector<int> selected;
    int first;
  } steps[] = {
      {item, {join, item}, join},          // joins after the selected row
      {label, {label, join, item}, join},  // joins before them, in list order
      {join, {label, item}, label},        // the selected row leaves: the first left takes its place
      {item, {label}, label},
      {label, {label}, label},  // the last row stays selected
  };
  // Only rows the grid lists can be picked: the item's groups are opened.
  rows->SelectTreeItem(item);
  rows->SelectRow(join);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.toggled);
    rows->ToggleRowSelected(step.toggled);
    EXPECT_EQ(rows->GetSelectedIndexes(), step.selected);
    EXPECT_EQ(rows->GetSelectedRow(), step.first);
    EXPECT_EQ(rows->GetSelectedRows().size(), step.selected.size());
  }
  // Shift+click: the listed rows from the selected one to the one pressed,
  // either way; a closed group's rows are left out.
  rows->SelectRowsUpTo(item);
  EXPECT_EQ(rows->GetSelectedIndexes().front(), label);
  EXPECT_EQ(rows->GetSelectedIndexes().back(), item);
  EXPECT_EQ(rows->GetSelectedIndexes().size(), static_cast<size_t>(item - label + 1));
  rows->SelectRow(join);
  rows->SelectRowsUpTo(label);
  EXPECT_EQ(rows->GetSelectedIndexes(), (std::vector<int>{label, join}));
  EXPECT_EQ(rows->GetSelectedRow(), join);
  rows->SelectRowsUpTo(join);
  EXPECT_EQ(rows->GetSelectedIndexes(), std::vector<int>{join});
  const int itemGroup = rows->Rows()[static_cast<size_t>(item)].parent;
  rows->SetRowCollapsed(itemGroup, true);
  rows->SelectRow(label);
  rows->SelectRowsUpTo(itemGroup);
  EXPECT_EQ(rows->GetSelectedIndexes().back(), itemGroup);
  EXPECT_FALSE(rows->IsRowSelected(item));
  rows->SetRowCollapsed(itemGroup, false);
  rows->SelectRow(label);
  // A row its closed group hides leaves them.
  rows->ToggleRowSelected(item);
  const int items = rows->Rows()[static_cast<size_t>(item)].parent;
  ASSERT_GT(items, 0);
  rows->SetRowCollapsed(items, true);
  EXPECT_EQ(rows->GetSelectedIndexes(), std::vector<int>{label});
  rows->SetRowCollapsed(items, false);
  EXPECT_EQ(rows->GetSelectedIndexes(), (std::vector<int>{label, item}));
  // Another selection or a load ends a selection of several.
  rows->ToggleRowSelected(item);
  rows->SelectRow(join);
  EXPECT_EQ(rows->GetSelectedIndexes(), std::vector<int>{join});
  rows->ToggleRowSelected(item);
  ShowControl(control);
  EXPECT_LE(rows->GetSelectedIndexes().size(), 1u);
}

TEST_F(RichPasteTest, SeveralRowsCopiedGoOntoAGroupOfEveryControlSelectedAsOneStep) {
  mySWF& source = AddControl(*richPage, 1, "Button", "Lights");
  mySWF& first = AddControl(*richPage, 2, "Button", "Fans");
  mySWF& second = AddControl(*richPage, 3, "Button", "Blinds");
  mySWF& apart = AddControl(*richPage, 4, "Button", "Doors");
  source.PropertyRoot->FindPropertyByKey(kJoin, 0)->SetValue("40");
  ShowControl(source);
  Select(source, kLabel);
  rows->ToggleRowSelected(rows->FindRow(source.PropertyRoot->FindPropertyByKey(kJoin, 0)));
  ASSERT_TRUE(commands->Copy());
  // A plain root with a copy of each row.
  ASSERT_NE(clipboard.root, nullptr);
  EXPECT_EQ(clipboard.rowsCopied, 2);
  ASSERT_EQ(clipboard.root->GetChildCount(), 2);
  EXPECT_EQ(clipboard.root->GetChildAt(0)->GetValue(), "Lights");
  EXPECT_EQ(clipboard.root->GetChildAt(1)->GetValue(), "40");

  richPage->GetFlashContainer().m_selection = {2, 3};
  ShowControl(first);
  // Onto one group only: not onto a single row, nor onto a group among
  // several rows selected.
  Select(first, kLabel);
  EXPECT_FALSE(commands->CanPaste());
  Select(first, "Root.Properties");
  rows->ToggleRowSelected(rows->FindRow(first.PropertyRoot->FindPropertyByKey(kLabel, 0)));
  EXPECT_FALSE(commands->CanPaste());
  Select(first, "Root.Properties");
  ASSERT_TRUE(commands->CanPaste());
  const int steps = richPage->GetUndoHistory() ? richPage->GetUndoHistory()->GetUndoCount() : 0;
  ASSERT_TRUE(commands->Paste());
  for (mySWF* c : {&first, &second}) {
    EXPECT_EQ(ValueAt(*c, kLabel), "Lights");
    EXPECT_EQ(ValueAt(*c, kJoin), "40");
    EXPECT_EQ(ValueAt(*c, kItemLabel), "First & best");
  }
  EXPECT_EQ(ValueAt(apart, kLabel), "Doors");
  EXPECT_EQ(ValueAt(apart, kJoin), "12");
  ASSERT_NE(richPage->GetUndoHistory(), nullptr);
  EXPECT_EQ(richPage->GetUndoHistory()->GetUndoCount(), steps + 1);
  rows->LoadProperties(nullptr);
  ASSERT_TRUE(richPage->GetUndoHistory()->Undo());
  EXPECT_EQ(ValueAt(first, kLabel), "Fans");
  EXPECT_EQ(ValueAt(second, kJoin), "12");
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(RichPasteTest, OneRowCopiedGoesOntoEverySelectedRowOfEveryControlSelected) {
  mySWF& source = AddControl(*richPage, 1, "Button", "Lights");
  mySWF& first = AddControl(*richPage, 2, "Button", "Fans");
  mySWF& second = AddControl(*richPage, 3, "Button", "Blinds");
  // A colour beside the texts, on each control.
  for (mySWF* c : {&first, &second}) {
    c->PropertyRoot->FindPropertyByKey("Root.Properties", 0)
        ->AddChildProperty("Tint", "Tint", 39, 0)
        ->SetValue("RGB(1,2,3)");
    c->PropertyRoot->SetLinkedObjectRecursive(c, richPage);
    c->AssignUniquePropId(c->PropertyRoot);
  }
  ShowControl(source);
  Select(source, kLabel);
  ASSERT_TRUE(commands->Copy());
  EXPECT_EQ(clipboard.rowsCopied, 1);
  richPage->GetFlashContainer().m_selection = {2, 3};
  ShowControl(first);
  // Each selected row must be of the copied row's kind or a group.
  Select(first, kLabel);
  rows->ToggleRowSelected(rows->FindRow(first.PropertyRoot->FindPropertyByKey("Root.Properties.Tint", 0)));
  EXPECT_FALSE(commands->CanPaste());
  Select(first, kItemLabel);
  Select(first, kLabel);
  rows->ToggleRowSelected(rows->FindRow(first.PropertyRoot->FindPropertyByKey(kItemLabel, 0)));
  ASSERT_EQ(rows->GetSelectedIndexes().size(), 2u);
  ASSERT_TRUE(commands->CanPaste());
  const int steps = richPage->GetUndoHistory() ? richPage->GetUndoHistory()->GetUndoCount() : 0;
  ASSERT_TRUE(commands->Paste());
  for (mySWF* c : {&first, &second}) {
    EXPECT_EQ(ValueAt(*c, kLabel), "Lights");
    EXPECT_EQ(ValueAt(*c, kItemLabel), "Lights");
    EXPECT_EQ(ValueAt(*c, kJoin), "12");
    EXPECT_EQ(ValueAt(*c, "Root.Properties.Tint"), "RGB(1,2,3)");
  }
  EXPECT_EQ(richPage->GetUndoHistory()->GetUndoCount(), steps + 1);
  EXPECT_EQ(ValueAt(source, kItemLabel), "First & best");
}

TEST(RichPasteKeys, ACopiedKeyIsRewrittenForItsTarget) {
  struct Case {
    const char* key;
    int childUid;
    const char* copiedLabel;
    const char* targetLabel;
    int targetUid;
    const char* rewritten;
  } cases[] = {
      {"Root.Properties.Label", -1, "Properties", "Properties", -1, "Properties.Label"},
      {"Root.Properties.Label", -1, "Properties", "Style", -1, ""},
      {"Root.Items.Item uid=\"1\".Label", 1, "Item uid=\"1\"", "Item uid=\"2\"", 2, "Root.Items.Item uid=\"2\".Label"},
      {"Root.Items.Item uid=\"1\".Label", 1, "Items", "Items", 5, "Items.Item uid=\"5\".Label"},
      {"Root.Items.Row uid=\"1\".Label", 1, "Row uid=\"1\"", "Line uid=\"3\"", 3, "Root.Items.Row uid=\"3\".Label"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_STREQ(
        qv::propgrid::RewriteCopiedKey(c.key, c.childUid, c.copiedLabel, c.targetLabel, c.targetUid).GetString(),
        c.rewritten);
  }
}

}  // namespace

namespace {

TEST_F(RichGridCommandsTest, APagesThemeRowIsLockedWhileThePageUsesTheProjectTheme) {
  mySWF& record = richPage->GetFlashContainer().GetPageRecord();
  CProperty* root = record.CreateRootProperty(richPage, "Root");
  ASSERT_NE(root, nullptr);
  CProperty* properties = root->AddChildProperty("Properties", "Properties", 0, 0);
  CProperty* use = properties->AddChildProperty("UseProjectTheme", "UseProjectTheme", 16, 0);
  CProperty* theme = properties->AddChildProperty("ThemeID", "ThemeID", 2, 0);
  theme->SetValue("Carbon.xml");
  root->SetLinkedObjectRecursive(&record, richPage);
  record.AssignUniquePropId(root);
  for (const char* value : {"true", "false", "True"}) {
    SCOPED_TRACE(value);
    use->SetValue(value);
    rows->LoadProperties(nullptr);
    manager->SetCurrentTree(root);
    rows->LoadProperties(root);
    const GridRow* row = rows->GetRow(rows->FindRow(theme));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->editable, std::string(value) == "false");
  }
  rows->LoadProperties(nullptr);
  manager->SetCurrentTree(nullptr);
}

}  // namespace

// ---- Counted item lists: the "+" and "-" of their count row ------------------------------------------

namespace {

// The display names of a group's children, and each child's first value.
std::vector<std::string> Children(const CProperty& group) {
  std::vector<std::string> names;
  for (int i = 0; i < group.GetChildCount(); ++i) {
    const CProperty* child = group.GetChildAt(i);
    std::string text = child->GetDisplayName().GetString();
    if (child->GetChildCount() > 0) text += "(" + std::string(child->GetChildAt(0)->GetValue().GetString()) + ")";
    names.push_back(text);
  }
  return names;
}

// A list of items "Growl-1" ... "Growl-<n>" counted by "Count", each with
// its own "Text" row, below `parent`.
CProperty* AddCountedList(CProperty& parent, int n) {
  CProperty* count = parent.AddChildProperty("Count", "Count", 37, 0);
  count->SetValue(std::to_string(n).c_str());
  for (int i = 1; i <= n; ++i) {
    const std::string name = "Growl-" + std::to_string(i);
    CProperty* item = parent.AddChildProperty(name.c_str(), name.c_str(), 0, 0);
    item->AddChildProperty("Text", "Text", 2, 0)->SetValue(("text " + std::to_string(i)).c_str());
  }
  return count;
}

TEST(CountedItemList, AddCopiesTheFirstItemToTheEndAndRemoveKeepsOneItem) {
  CProperty root;
  CProperty* group = root.AddChildProperty("Alerts", "Alerts", 0, 0);
  CProperty* count = AddCountedList(*group, 3);
  ASSERT_TRUE(AddRemoveCountedItem(*count, true));
  EXPECT_EQ(count->GetValue(), "4");
  EXPECT_EQ(Children(*group), (std::vector<std::string>{"Count", "Growl-1(text 1)", "Growl-2(text 2)",
                                                        "Growl-3(text 3)", "Growl-4(text 1)"}));
  EXPECT_EQ(group->GetLastChild()->GetName(), "Growl-4");
  // Removing takes the last items away down to one, then nothing.
  for (const char* left : {"3", "2", "1"}) {
    ASSERT_TRUE(AddRemoveCountedItem(*count, false)) << left;
    EXPECT_EQ(count->GetValue(), left);
  }
  EXPECT_FALSE(AddRemoveCountedItem(*count, false));
  EXPECT_EQ(count->GetValue(), "1");
  EXPECT_EQ(Children(*group), (std::vector<std::string>{"Count", "Growl-1(text 1)"}));

  // Without a first item nothing changes; nor is a row after the items
  // that is no item taken away.
  CProperty* bare = root.AddChildProperty("Bare", "Bare", 0, 0)->AddChildProperty("Count", "Count", 37, 0);
  bare->SetValue("2");
  EXPECT_FALSE(AddRemoveCountedItem(*bare, true));
  EXPECT_EQ(bare->GetValue(), "2");
  group->AddChildProperty("Footer", "Footer", 2, 0);
  count->SetValue("2");
  EXPECT_FALSE(AddRemoveCountedItem(*count, false));
  EXPECT_EQ(group->GetChildCount(), 3);
}

TEST_F(RichGridCommandsTest, AControlsCountedListGrowsAndShrinksFromItsCountRowAsOneStepEach) {
  mySWF& control = AddControl(*richPage, 1, "Notifier", "Alerts");
  CProperty* properties = control.PropertyRoot->GetChildAt(2);
  AddCountedList(*properties, 1);
  control.PropertyRoot->SetLinkedObjectRecursive(&control, richPage);
  control.AssignUniquePropId(control.PropertyRoot);
  ShowControl(control);
  const char* countKey = "Root.Properties.Count";
  auto steps = [&] { return richPage->GetUndoHistory() ? richPage->GetUndoHistory()->GetUndoCount() : 0; };
  const int before = steps();
  // A row of another kind takes neither.
  Select(control, kLabel);
  EXPECT_FALSE(commands->AddRemoveListItem(true));
  Select(control, countKey);
  ASSERT_TRUE(commands->AddRemoveListItem(true));
  EXPECT_EQ(steps(), before + 1);
  EXPECT_EQ(ValueAt(control, countKey), "2");
  const CProperty* added = control.PropertyRoot->FindPropertyByName("Growl-2", 1);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->GetLinkedChild(), &control);
  // The rows are read again: the new item has its rows, the count row is
  // still selected.
  EXPECT_GE(rows->FindRow(added), 0);
  const GridRow* selected = rows->GetRow(rows->GetSelectedRow());
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->property->GetKey(), countKey);
  EXPECT_EQ(selected->value, "2");
  // The only item stays: "-" on one item is no step.
  ASSERT_TRUE(commands->AddRemoveListItem(false));
  EXPECT_EQ(ValueAt(control, countKey), "1");
  EXPECT_EQ(steps(), before + 2);
  EXPECT_FALSE(commands->AddRemoveListItem(false));
  EXPECT_EQ(steps(), before + 2);
  // Undone, the item added comes back with its count.
  rows->LoadProperties(nullptr);
  ASSERT_TRUE(richPage->GetUndoHistory()->Undo());
  EXPECT_EQ(ValueAt(control, countKey), "2");
  EXPECT_NE(control.PropertyRoot->FindPropertyByName("Growl-2", 1), nullptr);
}

}  // namespace

// ---- A subpage's size from the size popup ------------------------------------------------------------

namespace {

TEST_F(RichGridCommandsTest, ASubpagesSizeFromThePopupIsOneStepAtLeastOneAndAtMostTheProjectsPages) {
  CPrjItem* popup = projects[0]->CreatePageItem("Popup", TRUE);
  ASSERT_TRUE(popup && popup->IsSubpage() && popup->IsFlashPage());
  popup->SetPageSize(200, 100);
  mySWF& record = popup->GetFlashContainer().GetPageRecord();
  CProperty* root = record.CreateRootProperty(popup, "Root");
  CProperty* place = root->AddChildProperty("Properties", "Properties", 0, 0)
                         ->AddChildProperty("PositionAndSize", "PositionAndSize", 0, 0);
  place->AddChildProperty("Width", "Width", 46, 0)->SetValue("200");
  place->AddChildProperty("Height", "Height", 46, 0)->SetValue("100");
  root->SetLinkedObjectRecursive(&record, popup);
  record.AssignUniquePropId(root);
  auto shown = [&] {
    return std::string(place->GetChildAt(0)->GetValue().GetString()) + "x" +
           place->GetChildAt(1)->GetValue().GetString() + " page " + std::to_string(popup->GetPageSize().cx) + "x" +
           std::to_string(popup->GetPageSize().cy);
  };
  auto steps = [&] { return popup->GetUndoHistory() ? popup->GetUndoHistory()->GetUndoCount() : 0; };
  const int before = steps();
  // Nothing typed below 1 is kept: 1 is.
  ASSERT_TRUE(commands->Rich().SetSubpageSize(*popup, "300", "0"));
  EXPECT_EQ(shown(), "300x1 page 300x1");
  EXPECT_EQ(record.Width, 300);
  EXPECT_EQ(steps(), before + 1);
  ASSERT_TRUE(popup->GetUndoHistory()->Undo());
  EXPECT_EQ(shown(), "200x100 page 200x100");
  ASSERT_TRUE(popup->GetUndoHistory()->Redo());
  EXPECT_EQ(shown(), "300x1 page 300x1");
  // Never larger than the project's pages.
  const CSize project = projects[0]->GetProjectPageSize();
  ASSERT_TRUE(commands->Rich().SetSubpageSize(*popup, "99999", "x"));
  EXPECT_EQ(shown(), std::to_string(project.cx) + "x1 page " + std::to_string(project.cx) + "x1");
  // The same size again, a locked subpage and a page are no step.
  const int now = steps();
  EXPECT_FALSE(commands->Rich().SetSubpageSize(*popup, std::to_string(project.cx).c_str(), "1"));
  record.Locked = 1;
  EXPECT_FALSE(commands->Rich().SetSubpageSize(*popup, "50", "50"));
  record.Locked = 0;
  EXPECT_FALSE(commands->Rich().SetSubpageSize(*richPage, "50", "50"));
  EXPECT_EQ(steps(), now);
  EXPECT_EQ(shown(), std::to_string(project.cx) + "x1 page " + std::to_string(project.cx) + "x1");
}

}  // namespace

// ---- An installed theme's row -----------------------------------------------------------------------

namespace {

TEST_F(RichGridCommandsTest, AnInstalledThemesRowNamingNoneListsNoneAsWell) {
  mySWF& control = AddControl(*richPage, 1, "Themes", "Themes");
  CProperty* path = control.PropertyRoot->GetChildAt(2)->AddChildProperty("Path", "Path", 41, 0);
  control.PropertyRoot->SetLinkedObjectRecursive(&control, richPage);
  control.AssignUniquePropId(control.PropertyRoot);
  struct Case {
    const char* value;
    const char* shown;
    std::vector<std::string> offered;
  } cases[] = {
      {"", "<None>", {"Carbon.xml", "<None>"}},
      {"Carbon.xml", "Carbon.xml", {"Carbon.xml"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    path->SetValue(c.value);
    ShowControl(control);
    const GridRow* row = rows->GetRow(rows->FindRow(path));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->value, c.shown);
    std::vector<std::string> offered;
    for (const CString& entry : row->offered.empty() ? row->choices : row->offered)
      offered.push_back(entry.GetString());
    EXPECT_EQ(offered, c.offered);
  }
}

}  // namespace

namespace {

// A tree of no rich control (an object's own rows) changes at once, with
// no undo step, and its rows are read again; with no object to remember a
// row, no row is selected again.
TEST_F(RichGridCommandsTest, ACountedListOfAnotherTreeChangesAtOnceWithItsRowsReadAgain) {
  CProperty root;
  root.SetPageItem(otherPage);
  CProperty* group = root.AddChildProperty("Alerts", "Alerts", 0, 0);
  CProperty* count = AddCountedList(*group, 2);
  rows->LoadProperties(nullptr);
  manager->SetCurrentTree(&root);
  rows->LoadProperties(&root);
  const int index = rows->FindRow(count);
  ASSERT_GE(index, 0);
  rows->SelectTreeItem(index);
  rows->SelectRow(index);
  const int steps = otherPage->GetUndoHistory() ? otherPage->GetUndoHistory()->GetUndoCount() : 0;
  ASSERT_TRUE(commands->AddRemoveListItem(true));
  EXPECT_EQ(count->GetValue(), "3");
  EXPECT_GE(rows->FindRow(root.FindPropertyByName("Growl-3", 1)), 0);
  EXPECT_EQ(rows->GetRow(rows->GetSelectedRow()), nullptr);
  EXPECT_EQ(otherPage->GetUndoHistory() ? otherPage->GetUndoHistory()->GetUndoCount() : 0, steps);
  rows->SelectTreeItem(rows->FindRow(count));
  rows->SelectRow(rows->FindRow(count));
  ASSERT_TRUE(commands->AddRemoveListItem(false));
  EXPECT_EQ(count->GetValue(), "2");
  EXPECT_EQ(rows->FindRow(root.FindPropertyByName("Growl-3", 1)), -1);
  rows->LoadProperties(nullptr);
  manager->SetCurrentTree(nullptr);
}

}  // namespace

// ---- Expand All and Collapse All over the controls selected on a rich page --------------------------

namespace {

using RichExpansionTest = RichGridCommandsTest;

TEST_F(RichExpansionTest, TheOtherSelectedControlsOpenAndCloseTheirGroupsAsTheShownOneDid) {
  mySWF& button = AddControl(*richPage, 1, "Button", "Lights");
  // Controls of other kinds (every control's rows are remembered under one
  // name). The slider has a hidden group, with a group of its own.
  mySWF& slider = AddControl(*richPage, 2, "Slider", "Level");
  CProperty* hidden = slider.PropertyRoot->AddChildProperty("Hidden", "Hidden", 0, 0);
  hidden->SetVisible(FALSE);
  hidden->AddChildProperty("Inner", "Inner", 0, 0)->AddChildProperty("Depth", "Depth", 1, 0);
  slider.PropertyRoot->SetLinkedObjectRecursive(&slider, richPage);
  slider.AssignUniquePropId(slider.PropertyRoot);
  slider.PropertyRoot->SetDisplayName("Slider");
  mySWF& gauge = AddControl(*richPage, 3, "Gauge", "Heat");
  gauge.PropertyRoot->SetDisplayName("Gauge");
  const char* groups[] = {"Root.Properties", "Root.Properties.Items", "Root.Properties.Items.Item uid=\"1\"",
                          "Root.Hidden", "Root.Hidden.Inner"};
  // Which of the control's groups its rows list open, by the keys above.
  auto open = [&](mySWF& control) {
    ShowControl(control);
    std::string shown;
    for (const char* key : groups) {
      const int index = rows->FindRow(control.PropertyRoot->FindPropertyByKey(key, 0));
      shown += index < 0 ? '-' : rows->Rows()[static_cast<size_t>(index)].collapsed ? 'c' : 'o';
    }
    return shown;
  };
  EXPECT_EQ(open(slider), "ccccc");

  // The button shown, the button and the slider selected on the page.
  richPage->GetFlashContainer().m_selection = {1, 2};
  ShowControl(button);
  commands->ExpandAll();
  EXPECT_EQ(commands->Rich().SetKelvoTreesExpanded(button.PropertyRoot, true), 2);
  EXPECT_EQ(open(button), "ooo--");
  EXPECT_EQ(open(slider), "ooocc");
  // The gauge is not selected: it opens as the control shown before it
  // was left, as any control shown next does.
  EXPECT_EQ(open(gauge), "ooo--");

  // Collapse All closes them again.
  ShowControl(button);
  commands->CollapseAll();
  EXPECT_EQ(open(slider), "ccccc");
  EXPECT_EQ(open(button), "ccc--");

  // Outside a rich project nothing else is touched.
  EXPECT_EQ(commands->Rich().SetKelvoTreesExpanded(nullptr, true), 0);
  EXPECT_TRUE(messages.texts.empty());
}

// A subpage's control changed by a paste (and its undo and redo) or a
// mode's synchronisation: the pages that show the subpage are told; a
// page's own controls tell nobody.
TEST_F(RichPasteTest, APasteOntoASubpagesControlIsToldToThePagesShowingTheSubpage) {
  CPrjItem* popup = projects[0]->CreatePageItem("Popup", TRUE);
  ASSERT_TRUE(popup && popup->IsFlashPage() && popup->IsSubpage());
  std::vector<std::string> told;
  RichGridHost host;
  host.subpageChanged = [&](CPrjItem& subpage) { told.push_back(subpage.GetPageName().GetString()); };
  commands->Rich().SetHost(std::move(host));
  mySWF& source = AddControl(*richPage, 1, "Button", "Lights");
  mySWF& near = AddControl(*richPage, 2, "Button", "Fans");
  mySWF& inside = AddControl(*popup, 1, "Button", "Close");
  ShowControl(source);
  Select(source, kLabel);
  ASSERT_TRUE(commands->Copy());

  ShowControl(near);
  Select(near, kLabel);
  ASSERT_TRUE(commands->Paste());
  EXPECT_TRUE(told.empty());
  ShowControl(inside);
  Select(inside, kLabel);
  ASSERT_TRUE(commands->Paste());
  EXPECT_EQ(ValueAt(inside, kLabel), "Lights");
  EXPECT_EQ(told, std::vector<std::string>{"Popup"});
  // The same value again changes nothing and tells nothing.
  EXPECT_FALSE(commands->Paste());
  EXPECT_EQ(told.size(), 1u);
  // Its undo and redo are told as well.
  rows->LoadProperties(nullptr);
  ASSERT_NE(popup->GetUndoHistory(), nullptr);
  ASSERT_TRUE(popup->GetUndoHistory()->Undo());
  EXPECT_EQ(ValueAt(inside, kLabel), "Close");
  ASSERT_TRUE(popup->GetUndoHistory()->Redo());
  EXPECT_EQ(ValueAt(inside, kLabel), "Lights");
  EXPECT_EQ(told.size(), 3u);
  // A mode's states synchronised on the subpage's control.
  AddModes(inside, "true");
  ShowControl(inside);
  Select(inside, "Root.Properties.Modes.Mode uid=\"0\"");
  ASSERT_TRUE(commands->Rich().SyncStatesInMode());
  EXPECT_EQ(told, std::vector<std::string>(4, "Popup"));
  EXPECT_TRUE(messages.texts.empty());
}

// Sync States in Mode with several controls selected on the page: each
// that has the mode synchronises it, as one undo step.
TEST_F(RichGridCommandsTest, SyncStatesInModeSynchronisesTheModeOfEverySelectedControl) {
  mySWF& first = AddControl(*richPage, 1, "Button", "Lights");
  mySWF& second = AddControl(*richPage, 2, "Button", "Fans");
  mySWF& plain = AddControl(*richPage, 3, "Button", "Doors");
  mySWF& apart = AddControl(*richPage, 4, "Button", "Blinds");
  for (mySWF* control : {&first, &second, &apart}) AddModes(*control, "true");
  const std::vector<std::string> opened = {"red/NormalModeState", "blue/PressedModeState", "green/NormalModeState",
                                           "white/PressedModeState"};
  const std::vector<std::string> synced = {"red/NormalModeState", "red/PressedModeState", "green/NormalModeState",
                                           "white/PressedModeState"};
  // The third selected has no modes; the fourth is not selected.
  richPage->GetFlashContainer().m_selection = {1, 2, 3};
  ShowControl(first);
  const char* mode0 = "Root.Properties.Modes.Mode uid=\"0\"";
  Select(first, mode0);
  const int steps = richPage->GetUndoHistory() ? richPage->GetUndoHistory()->GetUndoCount() : 0;
  ASSERT_TRUE(commands->Rich().SyncStatesInMode());
  EXPECT_EQ(States(first), synced);
  EXPECT_EQ(States(second), synced);
  EXPECT_EQ(States(apart), opened);
  EXPECT_EQ(ValueAt(plain, kLabel), "Doors");
  ASSERT_NE(richPage->GetUndoHistory(), nullptr);
  EXPECT_EQ(richPage->GetUndoHistory()->GetUndoCount(), steps + 1);
  // The shown control's row is selected again.
  ASSERT_NE(rows->GetRow(rows->GetSelectedRow()), nullptr);
  EXPECT_EQ(rows->GetRow(rows->GetSelectedRow())->property, first.PropertyRoot->FindPropertyByKey(mode0, 0));
  // One undo takes both back.
  rows->LoadProperties(nullptr);
  ASSERT_TRUE(richPage->GetUndoHistory()->Undo());
  EXPECT_EQ(States(first), opened);
  EXPECT_EQ(States(second), opened);
  EXPECT_TRUE(messages.texts.empty());
}

// The grid shows the summary of two selected controls with modes: Sync
// States in Mode synchronises the mode of each of them, and the summary
// shows the values they have now.
TEST_F(RichGridCommandsTest, SyncStatesInModeOnTheSummaryOfTwoControlsShowsTheirNewValues) {
  mySWF& first = AddControl(*richPage, 1, "Button", "Lights");
  mySWF& second = AddControl(*richPage, 2, "Button", "Fans");
  for (mySWF* control : {&first, &second}) AddModes(*control, "true");
  CFlashContainer& box = richPage->GetFlashContainer();
  box.m_selection = {1, 2};
  box.BuildSelectionSummary(1, 0, -1);
  box.BuildSelectionSummary(2, 0, -1);
  CProperty* summary = box.SelectionSummary();
  ASSERT_NE(summary, nullptr);
  const char* mode0 = "Root.Properties.Modes.Mode uid=\"0\"";
  const CString pressed = CString(mode0) + ".PressedModeState";
  CProperty* pressedColour = summary->FindPropertyByKey(pressed, 0)->GetChildAt(0);
  EXPECT_EQ(pressedColour->GetValue(), "blue");
  rows->LoadProperties(nullptr);
  manager->SetCurrentTree(summary);
  rows->LoadProperties(summary);
  const int index = rows->FindRow(summary->FindPropertyByKey(mode0, 0));
  ASSERT_GE(index, 0);
  rows->SelectTreeItem(index);
  rows->SelectRow(index);
  ASSERT_TRUE(commands->Rich().SyncStatesInMode());
  const std::vector<std::string> synced = {"red/NormalModeState", "red/PressedModeState", "green/NormalModeState",
                                           "white/PressedModeState"};
  EXPECT_EQ(States(first), synced);
  EXPECT_EQ(States(second), synced);
  EXPECT_EQ(rows->GetRootProperty(), summary);
  EXPECT_EQ(pressedColour->GetValue(), "red");
  EXPECT_FALSE(pressedColour->IsValuesDiffer());
}

}  // namespace

// ---- Where the grid stood on the trees of rich pages ---------------------------------------------------

namespace {

using RichRememberedRowsTest = RichGridCommandsTest;

TEST_F(RichRememberedRowsTest, ARichTreeIsRememberedByItsRecordAndRestoredFromTheShorterName) {
  CPrjItem* popup = projects[0]->CreatePageItem("Popup", TRUE);
  ASSERT_TRUE(popup && popup->IsSubpage() && popup->IsFlashPage());
  mySWF& button = AddControl(*richPage, 1, "Button", "Go");
  button.PropertyRoot->SetDisplayName("Push Button");
  mySWF& pageRecord = richPage->GetFlashContainer().GetPageRecord();
  pageRecord.CreateRootProperty(richPage, "Main")->SetDisplayName("Main Page");
  mySWF& subpageRecord = popup->GetFlashContainer().GetPageRecord();
  subpageRecord.CreateRootProperty(popup, "Popup");
  // Records no page's container holds.
  mySWF loosePage, looseSubpage, looseControl;
  loosePage.PageItem = richPage;
  loosePage.CreateRootProperty(richPage, "Main")->SetDisplayName("Main Page");
  looseSubpage.PageItem = popup;
  looseSubpage.CreateRootProperty(popup, "Popup");
  looseControl.PageItem = richPage;
  looseControl.SwfId = 4;
  looseControl.CreateRootProperty(richPage, "Slider")->SetDisplayName("Level Slider");
  CProperty summary(0, "2 Selected (last = Button)", nullptr, 1);
  CProperty ordinary(0, "Button", "Push Button", 1);
  struct Case {
    const CProperty* root;
    const char* remembered;
    const char* restored;
  };
  const Case cases[] = {
      {button.PropertyRoot, "Subpage", "Subpage"},
      {pageRecord.PropertyRoot, "Main", "Main Page"},
      {subpageRecord.PropertyRoot, "Subpage", "Subpage"},
      {loosePage.PropertyRoot, "Page", "Main Page"},
      {looseSubpage.PropertyRoot, "Subpage", "Subpage"},
      {looseControl.PropertyRoot, "Level Slider", "Subpage"},
      {&summary, "CommonProp", "CommonProp"},
      {&ordinary, "Push Button", "Push Button"},
      {nullptr, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remembered);
    EXPECT_EQ(CPropertyGridRows::GetRememberedRowKey(c.root), c.remembered);
    EXPECT_EQ(CPropertyGridRows::GetRestoreRowKey(c.root), c.restored);
  }
}

TEST_F(RichRememberedRowsTest, EveryControlOfTheRichPagesComesBackOnTheRowLeftOnAnyOfThem) {
  mySWF& button = AddControl(*richPage, 1, "Button", "Go");
  mySWF& slider = AddControl(*richPage, 2, "Slider", "Level");
  // Two kinds of control, each its own display name.
  button.PropertyRoot->SetDisplayName("Button");
  slider.PropertyRoot->SetDisplayName("Slider");
  auto show = [&](CProperty* root) {
    rows->LoadProperties(nullptr);
    rows->LoadProperties(root);
  };
  auto find = [&](const char* name) {
    for (int i = 0; i < rows->GetRowCount(); ++i)
      if (rows->Rows()[static_cast<size_t>(i)].name == name) return i;
    return -1;
  };
  show(button.PropertyRoot);
  rows->SetRowCollapsed(find("Properties"), false);
  const int label = find("Label");
  ASSERT_GT(label, 0);
  const int line = rows->GetRowIndex(label);
  rows->SelectRow(label);
  const CPrjDoc::RememberedRows* record = projects[0]->FindRememberedRows("Subpage");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->selectedRow, line);
  EXPECT_EQ(projects[0]->FindRememberedRows("Button"), nullptr);
  // Another kind of control: its groups open as the button's were, and the
  // row left on the button is selected on it.
  show(slider.PropertyRoot);
  rows->RestoreSelectedRow(0);
  EXPECT_EQ(rows->GetSelectedRow(), -1);  // line 0 selects nothing
  rows->RestoreSelectedRow(1);
  EXPECT_EQ(rows->GetSelectedRow(), find("Label"));
  EXPECT_EQ(rows->GetRootProperty(), slider.PropertyRoot);
  // The page's own rows are remembered under its name, apart.
  mySWF& pageRecord = richPage->GetFlashContainer().GetPageRecord();
  CProperty* pageRoot = pageRecord.CreateRootProperty(richPage, "Main");
  pageRoot->AddChildProperty("Title", "Title", 1, 0)->SetValue("Hello");
  pageRoot->AddChildProperty("Note", "Note", 1, 0)->SetValue("x");
  show(pageRoot);
  rows->SelectRow(find("Note"));
  const CPrjDoc::RememberedRows* pageRows = projects[0]->FindRememberedRows("Main");
  ASSERT_NE(pageRows, nullptr);
  EXPECT_EQ(pageRows->selectedRow, 2);
  EXPECT_EQ(projects[0]->FindRememberedRows("Subpage")->selectedRow, line);
}

}  // namespace

// While the application keeps the grid from updating, a load lets go of
// the shown tree but leaves its rows, a clear clears nothing and no
// remembered row is selected; once it lets the grid update again the
// next load runs.
using GridLoadGateTest = RichGridCommandsTest;

TEST_F(GridLoadGateTest, NothingIsLoadedOrRestoredWhileTheApplicationKeepsTheGridFromUpdating) {
  mySWF& button = AddControl(*richPage, 1, "Button", "Go");
  mySWF& slider = AddControl(*richPage, 2, "Slider", "Level");
  CQuorvelApp& app = GetQuorvelApp();
  FlashAppState& state = *context.richPages;
  struct Gate {
    const char* what;
    std::function<void(bool)> close;
  };
  const Gate gates[] = {
      {"grid-update switch off", [&](bool on) { app.m_nGridUpdate = on ? 0 : 1; }},
      {"project-wide operation", [&](bool on) { state.batchOperation = on ? 1 : 0; }},
      {"reactivation pending", [&](bool on) { state.reactivationPause = on; }},
  };
  for (const Gate& gate : gates) {
    SCOPED_TRACE(gate.what);
    rows->LoadProperties(nullptr);
    rows->LoadProperties(button.PropertyRoot);
    const int shown = rows->GetRowCount();
    ASSERT_GT(shown, 1);
    gate.close(true);
    rows->LoadProperties(nullptr);
    EXPECT_EQ(rows->GetRootProperty(), nullptr);
    EXPECT_EQ(rows->GetRowCount(), shown);
    rows->LoadProperties(slider.PropertyRoot);
    EXPECT_EQ(rows->GetRowCount(), shown);
    EXPECT_EQ(rows->GetRootProperty(), nullptr);
    EXPECT_EQ(rows->Rows()[0].property, button.PropertyRoot);
    gate.close(false);
    rows->LoadProperties(slider.PropertyRoot);
    EXPECT_EQ(rows->GetRootProperty(), slider.PropertyRoot);
    // A remembered row is selected only with the gate open.
    gate.close(true);
    rows->RestoreSelectedRow(1);
    EXPECT_EQ(rows->GetSelectedRow(), -1);
    gate.close(false);
    rows->RestoreSelectedRow(1);
    EXPECT_EQ(rows->GetSelectedRow(), rows->GetRowItem(1));
    EXPECT_GE(rows->GetSelectedRow(), 1);
  }
}

// Each project-wide operation keeps the grid from loading while it runs
// (what the progress window shows, or an object told of the replaced
// resource, is the moment looked at) and lets it load again once it is
// over, however it ends.
TEST_F(GridLoadGateTest, EveryProjectWideOperationKeepsTheGridFromLoadingUntilItIsOver) {
  mySWF& button = AddControl(*richPage, 1, "Button", "Go");
  mySWF& slider = AddControl(*richPage, 2, "Slider", "Level");
  FlashAppState& state = *context.richPages;
  // At a moment inside the operation: whether the mark was set and the
  // grid refused a load (the shown tree stays listed).
  std::vector<std::string> seen;
  auto During = [&] {
    const int before = rows->GetRowCount();
    rows->LoadProperties(nullptr);
    rows->LoadProperties(slider.PropertyRoot);
    const bool refused = rows->GetRootProperty() == nullptr && rows->GetRowCount() == before;
    seen.push_back(std::to_string(state.batchOperation) + (refused ? " refused" : " loaded"));
  };
  struct SeeingView : qv::IProgressWndView {
    std::function<void()> during;
    void Changed(const CProgressWnd&) override { during(); }
  };
  const qv::ProgressWndViewMaker previous = std::exchange(context.progressViews, [&](CProgressWnd&) {
    auto seeing = std::make_unique<SeeingView>();
    seeing->during = During;
    return std::unique_ptr<qv::IProgressWndView>(std::move(seeing));
  });
  // The project converted has an owner of its own: its windows are seen too.
  projectContext.progressViews = context.progressViews;
  // An object told of a replaced resource looks at the moment too.
  struct SeeingObject : CDrawRect {
    std::function<void()> during;
    void ReplaceResourceRefs(CObjectResource*, CObjectResource*) override { during(); }
  };
  auto* watcher = new SeeingObject;
  watcher->during = During;
  watcher->SetPageItem(richPage);
  richPage->GetObjectList()->AddTail(watcher);
  CPrjDoc& project = *projects[0];
  const CString path = project.GetPathName();
  const struct {
    const char* what;
    std::function<void()> run;
  } operations[] = {
      {"archiving (the project file missing)", [&] { qv::document::ArchiveProject(project, path, FALSE); }},
      {"updating the controls", [&] { project.UpdateControls(0); }},
      {"converting a project to Kelvo Graphics",
       [&] {
         document->ConvertToKelvoGraphicsProject([&](int& result) {
           result = 0;
           return projects[1].get();
         });
       }},
      {"replacing a resource",
       [&] {
         CDocItem* used = project.AddItem(std::make_unique<CResourceItem>(CString("old.png")));
         CDocItem* fresh = project.AddItem(std::make_unique<CResourceItem>(CString("new.png")));
         CResourceItem* old = static_cast<CResourceItem*>(used);
         project.ReplaceResource(static_cast<CResourceItem*>(fresh), old, TRUE);
       }},
  };
  for (const auto& operation : operations) {
    SCOPED_TRACE(operation.what);
    rows->LoadProperties(nullptr);
    rows->LoadProperties(button.PropertyRoot);
    seen.clear();
    operation.run();
    ASSERT_FALSE(seen.empty());
    for (const std::string& moment : seen) EXPECT_EQ(moment, "1 refused");
    EXPECT_EQ(state.batchOperation, 0);
    rows->LoadProperties(nullptr);
    rows->LoadProperties(slider.PropertyRoot);
    EXPECT_EQ(rows->GetRootProperty(), slider.PropertyRoot);
  }
  context.progressViews = previous;
  projectContext.progressViews = {};
}

// While rich pages wait for their update, the trees of subpages and
// controls are not shown, a page's own tree is; a page's trees are not
// shown while the page is being written.
TEST_F(GridLoadGateTest, PendingRichPageUpdatesAndAPageBeingSavedKeepTheirTreesOut) {
  CPrjItem* popup = projects[0]->CreatePageItem("Popup", TRUE);
  ASSERT_TRUE(popup && popup->IsSubpage() && popup->IsFlashPage());
  mySWF& button = AddControl(*richPage, 1, "Button", "Go");
  CProperty* pageRoot = richPage->GetFlashContainer().GetPageRecord().CreateRootProperty(richPage, "Main");
  pageRoot->AddChildProperty("Title", "Title", 1, 0)->SetValue("Hello");
  CProperty* subpageRoot = popup->GetFlashContainer().GetPageRecord().CreateRootProperty(popup, "Popup");
  subpageRoot->AddChildProperty("Title", "Title", 1, 0)->SetValue("Pop");
  CQuorvelApp& app = GetQuorvelApp();
  struct Case {
    CProperty* root;
    int pending;
    bool shown;
  };
  const Case cases[] = {
      {button.PropertyRoot, 1, false}, {subpageRoot, 2, false}, {pageRoot, 1, true},
      {button.PropertyRoot, 0, true},  {subpageRoot, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root->GetName().GetString() + std::string(" ") + std::to_string(c.pending));
    rows->LoadProperties(nullptr);
    app.m_nPendingKelvoPageUpdates = c.pending;
    rows->LoadProperties(c.root);
    app.m_nPendingKelvoPageUpdates = 0;
    EXPECT_EQ(rows->GetRootProperty(), c.shown ? c.root : nullptr);
    EXPECT_EQ(rows->GetRowCount() > 1, c.shown) << rows->GetRowCount();
  }

  // Asked to show the page's tree while the page is written: nothing shown.
  rows->LoadProperties(nullptr);
  struct WhileSaving final : qv::document::IPageSaveFollower {
    WhileSaving(CPrjItem* p, CProperty* r, CPropertyGridRows* g) : page(p), root(r), grid(g) {}
    void OnSavingPage(const CPrjItem& written) override {
      if (&written != page) return;
      grid->LoadProperties(root);
      seen.push_back(grid->GetRootProperty() == root ? "shown" : "not shown");
    }
    CPrjItem* page;
    CProperty* root;
    CPropertyGridRows* grid;
    std::vector<std::string> seen;
  } saving(richPage, pageRoot, rows.get());
  const BOOL saved = projects[0]->OnSaveDocument(CString((folder + "/saved.qvp").c_str()), &saving);
  const std::vector<std::string>& whileSaving = saving.seen;
  EXPECT_TRUE(saved);
  EXPECT_EQ(whileSaving, std::vector<std::string>{"not shown"});
  rows->LoadProperties(pageRoot);
  EXPECT_EQ(rows->GetRootProperty(), pageRoot);
}

// A page choice edited on a data-source control goes to its data source in
// the project's rows; one edited on a data source goes to every data-source
// control of it on the pages that are not subpages.
TEST_F(RichGridCommandsTest, APageChoiceOfADataSourceControlOrOfItsDataSourceGoesToTheOtherSide) {
  mySWF& project = projects[0]->GetProjectSWF();
  CProperty* root = project.PropertyRoot;
  ASSERT_NE(root, nullptr);
  CProperty* sources =
      root->AddChildProperty("Properties", "Properties", 0, 0)->AddChildProperty("DataSources", "DataSources", 0, 0);
  CProperty* source = sources->AddChildProperty("DataSource", "DataSource uid=\"2\"", 0, 0);
  source->AddChildProperty("DataSourceInstance", "DataSourceInstance", 1, 0)->SetValue("2");
  CProperty* sourceFlip = source->AddChildProperty("PageFlip", "PageFlip", 3, 0);
  root->SetLinkedObjectRecursive(&project, projects[0]->GetDummyFlashPage());
  CPrjItem* popup = projects[0]->CreatePageItem("Popup", TRUE);
  ASSERT_NE(popup, nullptr);
  const auto control = [&](CPrjItem& where, int id, const char* instance, bool dsp) {
    mySWF& made = AddControl(where, id, "Fader", "Gain");
    made.IsDsp = dsp ? 1 : 0;
    CProperty* properties = made.PropertyRoot->FindPropertyByName("Properties", 1);
    properties->AddChildProperty("DataSourceInstance", "DataSourceInstance", 1, 0)->SetValue(instance);
    CProperty* flip = properties->AddChildProperty("PageFlip", "PageFlip", 3, 0);
    flip->SetValue("(None)");
    made.PropertyRoot->SetLinkedObjectRecursive(&made, &where);
    return flip;
  };
  CProperty* first = control(*richPage, 1, "2", true);
  CProperty* second = control(*richPage, 2, "2", true);
  CProperty* otherSource = control(*richPage, 3, "1", true);
  CProperty* plain = control(*richPage, 4, "2", false);
  CProperty* onSubpage = control(*popup, 1, "2", true);
  const auto flips = [&] {
    std::vector<std::string> seen;
    for (const CProperty* p : {sourceFlip, first, second, otherSource, plain, onSubpage})
      seen.push_back(std::string(p->GetValue().GetString()) + "/" + std::to_string(p->GetSelectedIndex()));
    return seen;
  };
  const int none = first->GetSelectedIndex();
  const std::string untouched = "(None)/" + std::to_string(none);

  first->SetValue("Hall");
  first->SetSelectedIndex(3);
  CPropertyGridRows::FollowDataSourcePageFlip(*first);
  EXPECT_EQ(flips(), (std::vector<std::string>{"Hall/3", "Hall/3", untouched, untouched, untouched, untouched}));

  sourceFlip->SetValue("Lobby");
  sourceFlip->SetSelectedIndex(5);
  CPropertyGridRows::FollowDataSourcePageFlip(*sourceFlip);
  EXPECT_EQ(flips(), (std::vector<std::string>{"Lobby/5", "Lobby/5", "Lobby/5", untouched, untouched, untouched}));

  // A control that is no data-source control passes nothing on.
  plain->SetValue("Hall");
  plain->SetSelectedIndex(3);
  CPropertyGridRows::FollowDataSourcePageFlip(*plain);
  EXPECT_EQ(sourceFlip->GetValue(), "Lobby");
}

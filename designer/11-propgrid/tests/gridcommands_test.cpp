// The grid's list commands without a window: the menu built as data, copy
// and paste of values between objects (one undo step each), expanding and
// collapsing every group, and property files written and read back.
#include <climits>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "qvapp/app.h"
#include "qvapp/configtoollink.h"
#include "qvdocument/docevents.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/liststates.h"
#include "qvmodel/scrolllistitem.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/vscrolllist.h"
#include "qvobjects/script.h"
#include "qvpropgrid/celleditors.h"
#include "qvpropgrid/gridcommands.h"
#include "qvpropgrid/gridmenu.h"
#include "qvui/msgbox.h"

#include "grid_test_support.h"
#include "catalogue_support.h"

namespace {

using namespace qv::propgrid;
using namespace qv::propgrid::testing;

class GridCommandsTest : public GridRowsFixture<SilentRowsView> {
 protected:
  void SetUp() override {
    GridRowsFixture<SilentRowsView>::SetUp();
    commands = std::make_unique<CGridCommands>(*rows, *manager, clipboard);
  }
  void TearDown() override {
    commands.reset();
    clipboard.root.reset();
    GridRowsFixture<SilentRowsView>::TearDown();
  }
  // Binds one object and loads its tree as the frame does.
  void Bind(CDrawObj* object) {
    Show(object);
    manager->RefreshGrid(2);
  }
  // Selects the row of the id as a click on it does.
  int Select(int id) {
    const int index = rows->FindRowById(id, 0);
    EXPECT_GE(index, 0) << id;
    rows->SelectTreeItem(index);
    rows->SelectRow(index);
    return index;
  }
  CString Value(int id) {
    const int index = rows->FindRowById(id, 0);
    return index >= 0 ? rows->Rows()[static_cast<size_t>(index)].value : CString("(no row)");
  }
  // The group row the width row is in.
  int SizeGroup() {
    const int width = rows->FindRowById(104, 0);
    return width >= 0 ? rows->Rows()[static_cast<size_t>(width)].parent : -1;
  }
  // Two buttons, the first's rows shown with its width and height edited.
  void ShowTwoButtons(const char* width, const char* height, CDrawObj*& first, CDrawObj*& second) {
    first = Make(20);
    second = Make(20);
    ASSERT_TRUE(first && second);
    Bind(first);
    ASSERT_TRUE(rows->CommitRowValue(rows->FindRowById(104, 0), width));
    ASSERT_TRUE(rows->CommitRowValue(rows->FindRowById(103, 0), height));
  }
  std::vector<int> Ids(const std::vector<GridMenuEntry>& menu) {
    std::vector<int> ids;
    for (const GridMenuEntry& entry : menu) ids.push_back(entry.enabled ? entry.id : -entry.id);
    return ids;
  }
  PropertyClipboard clipboard;
  std::unique_ptr<CGridCommands> commands;
};

// The entries by the row, its line and the clipboard test: a grayed entry
// is given as its negative id.
TEST_F(GridCommandsTest, TheMenuOffersItsEntriesByRowLineAndClipboard) {
  CDrawObj* script = Make(kScriptedControlClassId);
  ASSERT_NE(script, nullptr);
  CProperty tree(0, "Object", nullptr, 1);
  CProperty* text = tree.AddChildProperty("Text", "Text", 2, 1);
  CProperty* devices = tree.AddChildProperty("Devices", "Devices", 51, 1);
  CProperty* selector = tree.AddChildProperty("Group", "Group", 1, 1);
  selector->SetPropertyId(100011);
  CDrawObj* animation = Make(kAnimationClassId);
  ASSERT_NE(animation, nullptr);
  CProperty frames(0, "Object", nullptr, 1);
  CProperty* list = frames.AddChildProperty("Frames", "#Frames", 0, 1);
  list->SetOwningObject(animation);
  CProperty* frame = list->AddChildProperty("Frame 1", "#AnimationFrame", 6, 1);
  frame->SetOwningObject(animation);
  CProperty* items = frames.AddChildProperty("List Items", "List Items", 0, 1);
  items->SetPropertyId(2700);
  items->SetOwningObject(animation);
  CProperty* item = items->AddChildProperty("Item 1", "#ScrollingTextItem", 0, 1);
  item->SetPropertyId(2701);
  item->SetOwningObject(animation);
  CProperty* pictured = list->AddChildProperty("Frame 2", "#AnimationFrame", 6, 1);
  pictured->SetOwningObject(animation);
  pictured->SetValue("one.png");
  CProperty* none = frames.AddChildProperty("Image", "#Image", 6, 1);
  none->SetOwningObject(animation);
  none->SetValue("<None>");
  CProperty scripted(0, "Object", nullptr, 1);
  CProperty* scriptRow = scripted.AddChildProperty("Value", "Value", 2, 1);
  scriptRow->SetOwningObject(script);
  CProperty* scriptImage = scripted.AddChildProperty("Image", "#Image", 6, 1);
  scriptImage->SetOwningObject(script);
  scriptImage->SetValue("one.png");
  // A script may name its rows as the lists of other objects are named.
  CProperty* scriptFrames = scripted.AddChildProperty("Frames", "#Frames", 0, 1);
  scriptFrames->SetOwningObject(script);
  CProperty* scriptItems = scripted.AddChildProperty("Items", "Items", 0, 1);
  scriptItems->SetPropertyId(2700);
  scriptItems->SetOwningObject(script);
  CProperty* scriptModes = scripted.AddChildProperty("Modes", "#Modes", 0, 1);
  scriptModes->SetOwningObject(script);
  const struct {
    const char* what;
    const CProperty* row;
    int line;
    bool paste;
    std::vector<int> ids;
    int frames = 0;
    bool preview = false;
    bool checkBoxes = false;
    bool applyMode = false;
  } cases[] = {
      {"no row", nullptr, 3, true, {}},
      {"a value row", text, 3, false, {1800, -1801, 1829, 1930, 1814, 1826, 1931}},
      {"a value row the clipboard fits", text, 3, true, {1800, 1801, 1829, 1930, 1814, 1826, 1931}},
      {"the grid's first row", &tree, 0, true, {1829, 1930, 1814, 1826, 1931}},
      {"a devices row", devices, 2, true, {-1800, 1801, 1829, 1930, 1814, 1826, 1931}},
      {"the page's group selector", selector, 4, true, {1829, 1930, 1814, 1826, 1931}},
      {"a scripted control's row", scriptRow, 1, false, {1800, -1801, 1802, 1823, 1825, 1814, 1826, 1931}},
      {"a scripted control's image row", scriptImage, 1, false, {1800, -1801, 1802, 1823, 1825, 1814, 1826, 1931}},
      {"a scripted control's frame list", scriptFrames, 2, false, {1800, -1801, 1802, 1823, 1825, 1814, 1826, 1931}, 1},
      {"a scripted control's text items", scriptItems, 2, false, {1800, -1801, 1802, 1823, 1825, 1814, 1826, 1931}},
      {"a scripted control's mode list", scriptModes, 2, false, {1800, -1801, 1802, 1823, 1825, 1814, 1826, 1931}},
      {"an animation's frame list",
       list,
       2,
       false,
       {1800, -1801, 1829, 1930, 1810, 1827, 1813, 1802, 1823, 1825, 1932, 1814, 1826, 1931},
       1},
      {"a frame list without frames",
       list,
       2,
       false,
       {1800, -1801, 1829, 1930, 1810, 1827, -1813, 1802, 1823, 1825, 1932, 1814, 1826, 1931},
       0},
      {"a blank frame", frame, 3, false, {1800, -1801, 1829, 1930, 1811, 1802, 1823, 1825, 1932, 1814, 1826, 1931}, 1},
      {"a frame of an image",
       pictured,
       3,
       false,
       {1800, -1801, 1829, 1930, 1811, 1828, 1802, 1823, 1825, 1932, 1814, 1826, 1931},
       2},
      {"an image row without an image",
       none,
       3,
       false,
       {1800, -1801, 1829, 1930, 1802, 1823, 1825, 1932, 1814, 1826, 1931}},
      {"a list's text items",
       items,
       2,
       false,
       {1800, -1801, 1829, 1930, 1816, 1817, 1802, 1823, 1825, 1932, 1814, 1826, 1931}},
      {"a text item", item, 3, false, {1800, -1801, 1829, 1930, 1818, 1802, 1823, 1825, 1932, 1814, 1826, 1931}},
      {"a value row, the preview on", text, 3, false, {1800, -1801, 1829, 1930, 1815, 1826, 1931}, 0, true},
      {"a frame, check boxes shown",
       frame,
       3,
       false,
       {1800, -1801, 1829, 1930, 1811, 1802, 1823, 1824, 1932, 1814, 1826, 1931},
       1,
       false,
       true},
      {"a frame in apply mode",
       frame,
       3,
       false,
       {1800, -1801, 1829, 1930, 1811, 1802, 1823, 1933, 1814, 1826, 1931},
       1,
       false,
       true,
       true},
  };
  for (const auto& c : cases) {
    GridMenuContext context;
    context.row = c.row;
    context.line = c.line;
    context.pasteAccepted = c.paste;
    context.frameCount = c.frames;
    context.imagePreview = c.preview;
    context.checkBoxes = c.checkBoxes;
    context.applyMode = c.applyMode;
    context.singleObject = true;
    context.modeJoin = 1;
    EXPECT_EQ(Ids(BuildGridMenu(context)), c.ids) << c.what;
  }
  GridMenuContext context;
  context.row = text;
  context.line = 1;
  const std::vector<GridMenuEntry> menu = BuildGridMenu(context);
  ASSERT_EQ(menu.size(), 7u);
  EXPECT_EQ(menu[0].text, "Copy");
  EXPECT_EQ(menu[1].text, "Paste");
  EXPECT_EQ(menu[2].text, "Expand All");
  EXPECT_EQ(menu[3].text, "Collapse All");
  EXPECT_EQ(menu[4].text, "Enable Image Preview");
  EXPECT_EQ(menu[5].text, "Auto Column Size");
  EXPECT_EQ(menu[6].text, "Settings");
  context.imagePreview = true;
  EXPECT_EQ(BuildGridMenu(context)[4].text, "Disable Image Preview");
  context.row = pictured;
  const std::vector<GridMenuEntry> frameMenu = BuildGridMenu(context);
  const auto replace = std::find_if(frameMenu.begin(), frameMenu.end(),
                                    [](const GridMenuEntry& e) { return e.id == kGridCmdReplaceImage; });
  ASSERT_NE(replace, frameMenu.end());
  EXPECT_EQ(replace->text, "Replace Image");
  const auto boxes = std::find_if(frameMenu.begin(), frameMenu.end(),
                                  [](const GridMenuEntry& e) { return e.id == kGridCmdCheckBoxesOn; });
  ASSERT_NE(boxes, frameMenu.end());
  EXPECT_EQ(boxes->text, "Show Check Boxes");
}

TEST_F(GridCommandsTest, AValueCopiedFromOneObjectIsPastedOntoAnotherAsOneUndoStep) {
  CDrawObj* first = Make(20);
  CDrawObj* second = Make(20);
  ASSERT_TRUE(first && second);
  Bind(first);
  ASSERT_TRUE(rows->CommitRowValue(rows->FindRowById(104, 0), "123"));
  const int steps = UndoSteps();
  Select(104);
  // Nothing copied yet: Paste is grayed, and Ctrl+V says so.
  EXPECT_FALSE(commands->CanPaste());
  EXPECT_FALSE(commands->PasteFromKeyboard());
  EXPECT_EQ(messages.texts, std::vector<std::string>{"Unable to paste property"});
  ASSERT_TRUE(commands->Copy());
  ASSERT_NE(clipboard.root, nullptr);
  EXPECT_EQ(clipboard.root->GetValue(), "123");
  EXPECT_EQ(clipboard.document, document.get());

  manager->SetSelectedObjects({second});
  Bind(second);
  // The clipboard outlives the object it was copied from.
  objects.erase(objects.begin());
  first = nullptr;
  Select(104);
  EXPECT_TRUE(commands->CanPaste());
  EXPECT_EQ(Ids(commands->BuildMenu()),
            (std::vector<int>{1800, 1801, 1829, 1930, 1802, 1823, 1825, 1932, 1814, 1826, 1931}));
  ASSERT_TRUE(commands->Paste());
  EXPECT_EQ(second->GetPosition().Width(), 123);
  EXPECT_EQ(Value(104), "123");
  EXPECT_EQ(UndoSteps(), steps + 1);
  // The selected row stays where it was.
  EXPECT_EQ(rows->GetSelectedRow(), rows->FindRowById(104, 0));
  page->Undo();
  EXPECT_EQ(second->GetPosition().Width(), 100);
}

TEST_F(GridCommandsTest, AGroupPastedOntoAnotherObjectIsOneUndoStepForAllItsRows) {
  CDrawObj *first = nullptr, *second = nullptr;
  ASSERT_NO_FATAL_FAILURE(ShowTwoButtons("90", "40", first, second));
  const int group = SizeGroup();
  ASSERT_GT(group, 0);
  rows->SelectRow(group);
  ASSERT_TRUE(commands->Copy());
  const int steps = UndoSteps();
  manager->SetSelectedObjects({second});
  Bind(second);
  const int target = SizeGroup();
  ASSERT_GT(target, 0);
  rows->SelectRow(target);
  ASSERT_TRUE(commands->Paste());
  EXPECT_EQ(second->GetPosition().Width(), 90);
  EXPECT_EQ(second->GetPosition().Height(), 40);
  EXPECT_EQ(UndoSteps(), steps + 1);
  page->Undo();
  EXPECT_EQ(second->GetPosition().Width(), 100);
  EXPECT_EQ(second->GetPosition().Height(), 50);
}

// Rows picked together are copied together, each with its rows; an
// object's row takes no such copy (only a rich control's group does).
TEST_F(GridCommandsTest, SeveralRowsCopiedTogetherAreNoValueForAnObjectsRow) {
  CDrawObj *first = nullptr, *second = nullptr;
  ASSERT_NO_FATAL_FAILURE(ShowTwoButtons("90", "40", first, second));
  Select(104);
  rows->ToggleRowSelected(rows->FindRowById(103, 0));
  ASSERT_EQ(rows->GetSelectedIndexes().size(), 2u);
  ASSERT_TRUE(commands->Copy());
  ASSERT_NE(clipboard.root, nullptr);
  EXPECT_EQ(clipboard.rowsCopied, 2);
  ASSERT_EQ(clipboard.root->GetChildCount(), 2);
  // In list order, whichever was picked first.
  std::vector<std::string> copied;
  for (int i = 0; i < 2; ++i) copied.push_back(clipboard.root->GetChildAt(i)->GetValue().GetString());
  const bool heightFirst = rows->FindRowById(103, 0) < rows->FindRowById(104, 0);
  EXPECT_EQ(copied, heightFirst ? (std::vector<std::string>{"40", "90"}) : (std::vector<std::string>{"90", "40"}));
  const int steps = UndoSteps();
  manager->SetSelectedObjects({second});
  Bind(second);
  for (int target : {104, -1}) {
    SCOPED_TRACE(target);
    if (target > 0)
      Select(target);
    else
      rows->SelectRow(SizeGroup());
    EXPECT_FALSE(commands->CanPaste());
    messages.texts.clear();
    EXPECT_FALSE(commands->PasteFromKeyboard());
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Unable to paste property"});
  }
  EXPECT_EQ(second->GetPosition().Width(), 100);
  EXPECT_EQ(UndoSteps(), steps);
  // A row of row 0 among them is left out; row 0 first copies nothing.
  Bind(first);
  rows->SelectRow(0);
  rows->ToggleRowSelected(rows->FindRowById(104, 0));
  EXPECT_FALSE(commands->Copy());
  EXPECT_EQ(clipboard.root->GetChildCount(), 2);
}

// A page's row copied from one page and pasted onto another's: the page
// takes it as one undo step.
TEST_F(GridCommandsTest, APagesValueIsPastedOntoAnotherPageAsOneUndoStep) {
  CPrjItem* other = document->CreatePageItem("Other", FALSE);
  ASSERT_NE(other, nullptr);
  manager->ShowPageProperties(page, 0);
  manager->RefreshTreeValues(page, 0);
  manager->RefreshGrid(2);
  ASSERT_TRUE(rows->CommitRowValue(rows->FindRowById(20002, 0), "Welcome"));
  Select(20002);
  ASSERT_TRUE(commands->Copy());
  manager->ShowPageProperties(other, 0);
  manager->RefreshTreeValues(other, 0);
  manager->RefreshGrid(2);
  Select(20002);
  ASSERT_TRUE(commands->CanPaste());
  ASSERT_TRUE(commands->Paste());
  EXPECT_EQ(other->GetPageData()->m_strTitle, "Welcome");
  EXPECT_EQ(Value(20002), "Welcome");
  ASSERT_NE(other->GetUndoHistory(), nullptr);
  EXPECT_EQ(other->GetUndoHistory()->GetUndoCount(), 1);
  other->Undo();
  EXPECT_EQ(other->GetPageData()->m_strTitle, "");
}

// Which rows the clipboard may go onto (the copied row is the width row
// of a button).
TEST_F(GridCommandsTest, ThePasteChecksDecideByIdKindNameAndFixedFlag) {
  CDrawObj* button = Make(20);
  ASSERT_NE(button, nullptr);
  Bind(button);
  Select(104);
  ASSERT_TRUE(commands->Copy());
  CProperty* width = manager->GetCurrentTree()->FindPropertyByIdAndItem(104, 0, 1);
  ASSERT_NE(width, nullptr);
  const struct {
    const char* what;
    int id;
    int kind;
    const char* name;
    bool fixed;
    bool pasted;
  } cases[] = {
      {"the same id", 104, 1, "Other", false, true},
      {"a fixed row of the same id", 104, 1, "Other", true, false},
      {"another id and name", 777, 2, "Caption", false, false},
      {"another id, the same name in other case", 777, 2, "", false, true},
      {"a mode-list row", 3900, 0, "Modes", false, true},
  };
  for (const auto& c : cases) {
    CString upper = width->GetName();
    upper.MakeUpper();
    CProperty target(c.kind, c.name[0] ? c.name : upper.GetString(), nullptr, 1);
    target.SetPropertyId(c.id);
    target.SetFixed(c.fixed);
    EXPECT_EQ(clipboard.root->CanPasteRow(&target, 0), c.pasted) << c.what;
  }
  // The grid's first row takes nothing and copies nothing; the clipboard
  // stays as it was.
  rows->SelectRow(0);
  EXPECT_FALSE(commands->CanPaste());
  EXPECT_FALSE(commands->Paste());
  CProperty* kept = clipboard.root.get();
  EXPECT_FALSE(commands->Copy());
  EXPECT_EQ(clipboard.root.get(), kept);
}

TEST_F(GridCommandsTest, ExpandAllAndCollapseAllLeaveAHiddenGroupAsItWas) {
  CDrawObj* button = Make(20);
  ASSERT_NE(button, nullptr);
  Bind(button);
  commands->CollapseAll();
  EXPECT_EQ(rows->GetListedCount(), 1);
  commands->ExpandAll();
  EXPECT_EQ(rows->GetListedCount(), rows->GetRowCount());
  // A hidden group is passed over with its branch.
  int hidden = -1;
  for (int i = 1; i < rows->GetRowCount() && hidden < 0; ++i)
    if (rows->Rows()[static_cast<size_t>(i)].group) hidden = i;
  ASSERT_GT(hidden, 0);
  rows->Collapse(hidden);
  rows->Rows()[static_cast<size_t>(hidden)].property->SetVisible(0);
  commands->ExpandAll();
  EXPECT_TRUE(rows->Rows()[static_cast<size_t>(hidden)].collapsed);
  rows->Rows()[static_cast<size_t>(hidden)].property->SetVisible(1);
}

class FrameDragTest : public GridCommandsTest {
 protected:
  // The frame rows in the order the grid lists them.
  std::vector<int> FrameRows() {
    std::vector<int> frames;
    for (int i = 0; i < rows->GetRowCount(); ++i)
      if (rows->Rows()[static_cast<size_t>(i)].property->GetPropertyId() == 2309) frames.push_back(i);
    return frames;
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    for (int i : FrameRows())
      shown.push_back(std::string(rows->Rows()[static_cast<size_t>(i)].name.GetString()) + "=" +
                      rows->Rows()[static_cast<size_t>(i)].value.GetString());
    return shown;
  }
  static std::vector<std::string> Kept(const CAnimatedObject& animation) {
    std::vector<std::string> kept;
    for (int i = 0; i < animation.GetFrameCount(); ++i) kept.push_back(animation.GetFrameName(i).GetString());
    return kept;
  }
};

TEST_F(FrameDragTest, AFrameDroppedOnAnotherTakesItsPlaceAsOneUndoStep) {
  auto* animation = dynamic_cast<CAnimatedObject*>(Make(kAnimationClassId));
  ASSERT_NE(animation, nullptr);
  for (const char* name : {"\\pics\\a.png", "\\pics\\b.png", "\\pics\\c.png"}) animation->AddFrameName(name);
  Bind(animation);
  std::vector<int> frames = FrameRows();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Frame 1=a.png", "Frame 2=b.png", "Frame 3=c.png"}));
  const int group = rows->Rows()[static_cast<size_t>(frames[0])].parent;
  EXPECT_TRUE(commands->CanDragRow(frames[1]));
  EXPECT_FALSE(commands->CanDragRow(group));
  EXPECT_FALSE(commands->CanDropRow(frames[1], frames[1]));
  EXPECT_FALSE(commands->CanDropRow(frames[1], group));
  EXPECT_FALSE(commands->CanDropRow(frames[1], rows->FindRowById(104, 0)));
  EXPECT_TRUE(commands->CanDropRow(frames[1], frames[0]));
  EXPECT_FALSE(commands->DropRow(frames[1], group));

  // Onto a frame above: before it.
  const int steps = UndoSteps();
  ASSERT_TRUE(commands->DropRow(frames[1], frames[0]));
  const std::vector<std::string> moved{"\\pics\\b.png", "\\pics\\a.png", "\\pics\\c.png"};
  EXPECT_EQ(Kept(*animation), moved);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Frame 1=b.png", "Frame 2=a.png", "Frame 3=c.png"}));
  EXPECT_EQ(rows->GetSelectedRow(), FrameRows()[0]);
  EXPECT_EQ(UndoSteps(), steps + 1);
  // Onto a frame below: after it.
  frames = FrameRows();
  ASSERT_TRUE(commands->DropRow(frames[0], frames[2]));
  EXPECT_EQ(Kept(*animation), (std::vector<std::string>{"\\pics\\a.png", "\\pics\\c.png", "\\pics\\b.png"}));
  EXPECT_EQ(rows->GetSelectedRow(), FrameRows()[2]);
  page->Undo();
  EXPECT_EQ(Kept(*animation), moved);
  page->Undo();
  EXPECT_EQ(Kept(*animation), (std::vector<std::string>{"\\pics\\a.png", "\\pics\\b.png", "\\pics\\c.png"}));
  page->Redo();
  EXPECT_EQ(Kept(*animation), moved);
}

TEST_F(FrameDragTest, FramesAreAddedAndDeletedFromTheirRowsAsOneUndoStepEach) {
  auto* animation = dynamic_cast<CAnimatedObject*>(Make(kAnimationClassId));
  ASSERT_NE(animation, nullptr);
  for (const char* name : {"\\pics\\a.png", "\\pics\\b.png", "\\pics\\c.png", "\\pics\\d.png"})
    animation->AddFrameName(name);
  Bind(animation);
  const auto list = [&] { return rows->Rows()[static_cast<size_t>(FrameRows()[0])].parent; };
  const int steps = UndoSteps();
  // The last of four deleted: the row above is selected.
  rows->SelectRow(FrameRows()[3]);
  ASSERT_TRUE(commands->DeleteFrame());
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Frame 1=a.png", "Frame 2=b.png", "Frame 3=c.png"}));
  EXPECT_EQ(rows->GetSelectedRow(), FrameRows()[2]);
  // The second deleted: the others move up and are named anew.
  rows->SelectRow(FrameRows()[1]);
  ASSERT_TRUE(commands->DeleteFrame());
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Frame 1=a.png", "Frame 2=c.png"}));
  EXPECT_EQ(Kept(*animation), (std::vector<std::string>{"\\pics\\a.png", "\\pics\\c.png"}));
  rows->SelectRow(list());
  ASSERT_TRUE(commands->AddBlankFrame());
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Frame 1=a.png", "Frame 2=c.png", "Frame 3=<None>"}));
  EXPECT_EQ(rows->GetSelectedRow(), FrameRows()[2]);
  rows->SelectRow(list());
  ASSERT_TRUE(commands->DeleteAllFrames());
  EXPECT_EQ(animation->GetFrameCount(), 0);
  EXPECT_TRUE(FrameRows().empty());
  EXPECT_EQ(UndoSteps(), steps + 4);
  // Nothing left to delete: no step.
  int at = -1;
  for (int i = 0; i < rows->GetRowCount() && at < 0; ++i)
    if (rows->Rows()[static_cast<size_t>(i)].property->GetDisplayName() == "#Frames") at = i;
  ASSERT_GE(at, 0);
  rows->SelectRow(at);
  EXPECT_FALSE(commands->DeleteAllFrames());
  EXPECT_EQ(UndoSteps(), steps + 4);
  // The object's record keeps no frame without a picture.
  page->Undo();
  EXPECT_EQ(Kept(*animation), (std::vector<std::string>{"\\pics\\a.png", "\\pics\\c.png"}));
}

// A battery takes six frames and an RF indicator two.
TEST_F(FrameDragTest, ABatteryAndAnRfIndicatorRefuseAFrameBeyondTheirLimits) {
  const struct {
    int classId;
    const char* message;
    int limit;
  } cases[] = {{32, "Battery only allows 6 frames", 6}, {33, "RF Indicator only allows 2 frames", 2}};
  for (const auto& c : cases) {
    auto* indicator = dynamic_cast<CAnimatedObject*>(Make(c.classId));
    ASSERT_NE(indicator, nullptr);
    while (indicator->GetFrameCount() < c.limit) indicator->AddFrameName("");
    messages.texts.clear();
    EXPECT_TRUE(commands->CheckFrameLimit(indicator, c.limit - 1)) << c.message;
    EXPECT_FALSE(commands->CheckFrameLimit(indicator, c.limit)) << c.message;
    EXPECT_EQ(messages.texts, std::vector<std::string>{c.message});
    Bind(indicator);
    for (int i = 0; i < rows->GetRowCount(); ++i)
      if (rows->Rows()[static_cast<size_t>(i)].property->GetDisplayName() == "#Frames") rows->SelectRow(i);
    const int steps = UndoSteps();
    EXPECT_FALSE(commands->AddBlankFrame()) << c.message;
    EXPECT_EQ(indicator->GetFrameCount(), c.limit);
    EXPECT_EQ(UndoSteps(), steps);
  }
}

// Frames of chosen pictures: appended after the others as one undo step;
// the limit is that of the frames there before the pictures were chosen.
TEST_F(FrameDragTest, ChosenPicturesBecomeFramesAfterTheOthersAsOneUndoStep) {
  auto* animation = dynamic_cast<CAnimatedObject*>(Make(kAnimationClassId));
  ASSERT_NE(animation, nullptr);
  animation->AddFrameName("\\pics\\a.png");
  Bind(animation);
  const auto selectList = [&] {
    for (int i = 0; i < rows->GetRowCount(); ++i)
      if (rows->Rows()[static_cast<size_t>(i)].property->GetDisplayName() == "#Frames") rows->SelectRow(i);
  };
  selectList();
  const int steps = UndoSteps();
  EXPECT_FALSE(commands->AddFrames({}));
  ASSERT_TRUE(commands->AddFrames({"b.png", "c.png"}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Frame 1=a.png", "Frame 2=b.png", "Frame 3=c.png"}));
  EXPECT_EQ(rows->GetSelectedRow(), FrameRows()[2]);
  EXPECT_EQ(UndoSteps(), steps + 1);
  page->Undo();
  EXPECT_EQ(Kept(*animation), std::vector<std::string>{"\\pics\\a.png"});

  auto* battery = dynamic_cast<CAnimatedObject*>(Make(32));
  ASSERT_NE(battery, nullptr);
  for (const char* name : {"v1.png", "v2.png", "v3.png", "v4.png", "v5.png"}) battery->AddFrameName(name);
  Bind(battery);
  selectList();
  ASSERT_TRUE(commands->CanAddFrames());
  ASSERT_TRUE(commands->AddFrames({"x.png", "y.png", "z.png"}));
  EXPECT_EQ(battery->GetFrameCount(), 8);
  selectList();
  messages.texts.clear();
  EXPECT_FALSE(commands->CanAddFrames());
  EXPECT_EQ(messages.texts, std::vector<std::string>{"Battery only allows 6 frames"});
  EXPECT_FALSE(commands->AddFrames({"w.png"}));
  EXPECT_EQ(battery->GetFrameCount(), 8);
}

// A battery's frames stand for its levels: they are not reordered.
TEST_F(FrameDragTest, ABatterysFramesAreNotDragged) {
  auto* battery = dynamic_cast<CAnimatedObject*>(Make(32));
  ASSERT_NE(battery, nullptr);
  battery->AddFrameName("\\pics\\low.png");
  battery->AddFrameName("\\pics\\full.png");
  Bind(battery);
  const std::vector<int> frames = FrameRows();
  ASSERT_GE(frames.size(), 2u);
  EXPECT_FALSE(commands->CanDragRow(frames[1]));
  EXPECT_FALSE(commands->DropRow(frames[1], frames[0]));
}

// Text items of both kinds of lists, added and deleted from their rows.
TEST_F(GridCommandsTest, TextItemsAreAddedAndDeletedFromTheirRowsAsOneUndoStepEach) {
  for (const int classId : {36, 39}) {
    CDrawObj* list = Make(classId);
    ASSERT_NE(list, nullptr) << classId;
    Bind(list);
    const auto select = [&](int id, int sub) {
      for (int i = 0; i < rows->GetRowCount(); ++i) {
        const CProperty* p = rows->Rows()[static_cast<size_t>(i)].property;
        if (p->GetPropertyId() == id && (id == 2700 || p->GetSubItemNumber() == sub)) {
          rows->SelectRow(i);
          return true;
        }
      }
      return false;
    };
    const auto texts = [&] {
      std::vector<std::string> shown;
      for (const GridRow& row : rows->Rows())
        if (row.property->GetPropertyId() == 2701) shown.push_back(row.name.GetString());
      return shown;
    };
    ASSERT_TRUE(select(2700, 0)) << classId;
    const size_t before = texts().size();
    const int steps = UndoSteps();
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(select(2700, 0));
      ASSERT_TRUE(commands->AddTextItem()) << classId;
    }
    std::vector<std::string> shown = texts();
    ASSERT_EQ(shown.size(), before + 3) << classId;
    EXPECT_EQ(shown.back(), "Item " + std::to_string(before + 3)) << classId;
    // The new item's row is selected.
    EXPECT_EQ(rows->Rows()[static_cast<size_t>(rows->GetSelectedRow())].property->GetSubItemNumber(),
              static_cast<int>(before + 2));
    ASSERT_TRUE(select(2701, static_cast<int>(before)));
    ASSERT_TRUE(commands->DeleteTextItem()) << classId;
    shown = texts();
    ASSERT_EQ(shown.size(), before + 2);
    EXPECT_EQ(shown[before], "Item " + std::to_string(before + 2)) << classId;
    ASSERT_TRUE(select(2700, 0));
    ASSERT_TRUE(commands->DeleteAllTextItems()) << classId;
    EXPECT_TRUE(texts().empty()) << classId;
    ASSERT_TRUE(select(2700, 0));
    EXPECT_FALSE(commands->DeleteAllTextItems()) << classId;
    EXPECT_EQ(UndoSteps(), steps + 5) << classId;
    // Undo gives the list its items back; undoing an addition takes the
    // item's rows away again.
    page->Undo();
    manager->RebuildObjectRows(list);
    manager->RefreshGrid(2);
    EXPECT_EQ(texts().size(), before + 2) << classId;
    page->Undo();
    page->Undo();
    manager->UpdateObjectValues(list);
    manager->RefreshGrid(2);
    EXPECT_EQ(texts().size(), before + 2) << classId;
  }
}

TEST_F(GridCommandsTest, ATextItemDroppedOnAnotherTakesItsPlaceAsOneUndoStep) {
  for (const int classId : {36, 39}) {
    CDrawObj* list = Make(classId);
    ASSERT_NE(list, nullptr) << classId;
    Bind(list);
    auto row = [&](int id, int sub) {
      for (int i = 0; i < rows->GetRowCount(); ++i) {
        const CProperty* p = rows->Rows()[static_cast<size_t>(i)].property;
        if (p->GetPropertyId() == id && (id == 2700 || p->GetSubItemNumber() == sub)) return i;
      }
      return -1;
    };
    const auto texts = [&] {
      std::vector<std::string> shown;
      for (const GridRow& r : rows->Rows())
        if (r.property->GetPropertyId() == 2701) shown.push_back(r.name.GetString());
      return shown;
    };
    // Three items of their own.
    rows->SelectRow(row(2700, 0));
    ASSERT_TRUE(commands->DeleteAllTextItems() || texts().empty()) << classId;
    for (int i = 0; i < 3; ++i) {
      rows->SelectRow(row(2700, 0));
      ASSERT_TRUE(commands->AddTextItem()) << classId;
    }
    ASSERT_EQ(texts(), (std::vector<std::string>{"Item 1", "Item 2", "Item 3"})) << classId;
    EXPECT_TRUE(commands->CanDragRow(row(2701, 0)));
    EXPECT_FALSE(commands->CanDragRow(row(2700, 0)));
    // Not onto itself, its own list or a row of another list.
    EXPECT_FALSE(commands->CanDropRow(row(2701, 0), row(2701, 0)));
    EXPECT_FALSE(commands->CanDropRow(row(2701, 0), row(2700, 0)));
    EXPECT_FALSE(commands->CanDropRow(row(2701, 0), rows->FindRowById(104, 0)));
    const int steps = UndoSteps();
    // Onto a lower item: after it; onto a higher one: before it.
    ASSERT_TRUE(commands->DropRow(row(2701, 0), row(2701, 2))) << classId;
    EXPECT_EQ(texts(), (std::vector<std::string>{"Item 2", "Item 3", "Item 1"})) << classId;
    EXPECT_EQ(rows->Rows()[static_cast<size_t>(rows->GetSelectedRow())].property->GetSubItemNumber(), 2);
    ASSERT_TRUE(commands->DropRow(row(2701, 1), row(2701, 0))) << classId;
    EXPECT_EQ(texts(), (std::vector<std::string>{"Item 3", "Item 2", "Item 1"})) << classId;
    EXPECT_EQ(UndoSteps(), steps + 2) << classId;
    page->Undo();
    manager->RebuildObjectRows(list);
    manager->RefreshGrid(2);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Item 2", "Item 3", "Item 1"})) << classId;
  }
}

class PropertyFileCommandTest : public GridCommandsTest {
 protected:
  std::string Folder() {
    const std::string folder = TestTempFolder("prp");
    std::filesystem::create_directories(folder);
    return folder;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

TEST_F(PropertyFileCommandTest, AnObjectsRowsGoToAFileAndBackOntoAnotherObjectAsOneUndoStep) {
  CDrawObj* first = Make(20);
  CDrawObj* second = Make(20);
  ASSERT_TRUE(first && second);
  Bind(first);
  ASSERT_TRUE(rows->CommitRowValue(rows->FindRowById(104, 0), "88"));
  rows->SelectRow(SizeGroup());
  const std::string path = Folder() + "/size.prp";
  EXPECT_EQ(commands->ExportPropertyFile(path.c_str()), "");
  const std::string written = Read(path);
  EXPECT_NE(written.find("|104|88|"), std::string::npos) << written;
  EXPECT_EQ(written.find("  "), std::string::npos);

  manager->SetSelectedObjects({second});
  Bind(second);
  rows->SelectRow(SizeGroup());
  const int steps = UndoSteps();
  EXPECT_EQ(commands->ImportPropertyFile(path.c_str()), "");
  EXPECT_EQ(second->GetPosition().Width(), 88);
  EXPECT_EQ(Value(104), "88");
  EXPECT_EQ(UndoSteps(), steps + 1);
  // What the second object now writes is the file, byte for byte.
  rows->SelectRow(SizeGroup());
  std::string again;
  ASSERT_TRUE(commands->BuildPropertyFile(again));
  EXPECT_EQ(again, written);
  page->Undo();
  EXPECT_EQ(second->GetPosition().Width(), 100);
}

// A state's group of a button saved to a file and read back: onto the same
// state it gives its rows their values again (the file the same byte for
// byte), onto the other state's group that state's rows take them; the
// state not read into keeps its own.
TEST_F(PropertyFileCommandTest, AStatesGroupGoesBackOntoItsOwnStateOrOntoTheOther) {
  CDrawObj* button = Make(20);
  ASSERT_NE(button, nullptr);
  Bind(button);
  // The states' texts kept apart, the active text in the active state's
  // group (its id carries the state's offset of 3000).
  ASSERT_TRUE(rows->CommitRowValue(rows->FindRowById(2, 0), "No"));
  const int activeId = 4401, inactiveId = 1401;
  ASSERT_TRUE(rows->CommitRowValue(rows->FindRowById(activeId, 0), "Pressed"));
  ASSERT_TRUE(rows->CommitRowValue(rows->FindRowById(inactiveId, 0), "Resting"));
  ASSERT_EQ(Value(activeId), "Pressed");
  ASSERT_EQ(Value(inactiveId), "Resting");
  const auto groupOf = [&](int id) { return rows->Rows()[static_cast<size_t>(rows->FindRowById(id, 0))].parent; };
  rows->SelectRow(groupOf(activeId));
  const std::string path = Folder() + "/active.prp";
  EXPECT_EQ(commands->ExportPropertyFile(path.c_str()), "");
  const std::string written = Read(path);
  CString line;
  line.Format("|%d|Pressed|", inactiveId);
  EXPECT_NE(written.find(line.GetString()), std::string::npos) << written;

  ASSERT_TRUE(rows->CommitRowValue(rows->FindRowById(activeId, 0), "Changed"));
  rows->SelectRow(groupOf(activeId));
  EXPECT_EQ(commands->ImportPropertyFile(path.c_str()), "");
  EXPECT_EQ(Value(activeId), "Pressed");
  EXPECT_EQ(Value(inactiveId), "Resting");
  rows->SelectRow(groupOf(activeId));
  std::string again;
  ASSERT_TRUE(commands->BuildPropertyFile(again));
  EXPECT_EQ(again, written);

  rows->SelectRow(groupOf(inactiveId));
  EXPECT_EQ(commands->ImportPropertyFile(path.c_str()), "");
  EXPECT_EQ(Value(inactiveId), "Pressed");
  EXPECT_EQ(Value(activeId), "Pressed");
  ASSERT_TRUE(rows->CommitRowValue(rows->FindRowById(activeId, 0), "Own"));
  rows->SelectRow(groupOf(inactiveId));
  EXPECT_EQ(commands->ImportPropertyFile(path.c_str()), "");
  EXPECT_EQ(Value(activeId), "Own");
}

// What the grid shows of the object: every row's name and value, in order.
std::vector<std::string> Shown(const CPropertyGridRows& rows) {
  std::vector<std::string> shown;
  for (const GridRow& row : rows.Rows())
    shown.push_back(std::string(row.name.GetString()) + "=" + row.value.GetString());
  return shown;
}

// A file changes the rows it holds and no other: a one-line Width file
// leaves the button as typing the width does, an empty one leaves it as it
// was (no undo step), and every row the grid showed is still shown with
// its value.
TEST_F(PropertyFileCommandTest, AnImportChangesExactlyTheRowsTheFileHolds) {
  CDrawObj* typed = Make(20);
  CDrawObj* imported = Make(20);
  ASSERT_TRUE(typed && imported);
  manager->SetSelectedObjects({typed});
  Bind(typed);
  ASSERT_TRUE(rows->CommitRowValue(rows->FindRowById(104, 0), "70"));
  manager->RefreshGrid(2);
  const std::vector<std::string> expected = Shown(*rows);

  manager->SetSelectedObjects({imported});
  Bind(imported);
  const std::vector<std::string> before = Shown(*rows);
  const int shape = imported->GetShape();
  {
    rows->SelectRow(SizeGroup());
    const int steps = UndoSteps();
    EXPECT_EQ(commands->ImportPropertyText("", "empty.prp"), "");
    EXPECT_EQ(UndoSteps(), steps);
    manager->RefreshGrid(2);
    EXPECT_EQ(Shown(*rows), before);
  }
  rows->SelectRow(SizeGroup());
  const int steps = UndoSteps();
  EXPECT_EQ(commands->ImportPropertyText("Width|104|70|0|0|0\n", "width.prp"), "");
  EXPECT_EQ(UndoSteps(), steps + 1);
  EXPECT_EQ(imported->GetPosition().Width(), 70);
  EXPECT_EQ(imported->GetShape(), shape);
  manager->RefreshGrid(2);
  EXPECT_EQ(Shown(*rows), expected);
}

// Numbers at the ends of the range of an int, in a one-line file or typed:
// refused with a message before any arithmetic, the object unchanged.
TEST_F(PropertyFileCommandTest, NumbersThatWouldOverflowAreRefusedAndChangeNothing) {
  CDrawObj* button = Make(20);
  ASSERT_NE(button, nullptr);
  Bind(button);
  const CRect place = button->GetPosition();
  const struct {
    int id;
    const char* value;
    const char* message;
  } cases[] = {
      {101, "2147483647", "Error! Top is out of range"},           {102, "2147483647", "Error! Left is out of range"},
      {103, "2147483647", "Error! Height is out of range"},        {104, "2147483647", "Error! Width is out of range"},
      {101, "99999999999999999999", "Error! Top is out of range"}, {101, "-2147483648", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + c.value);
    for (const bool typedIn : {false, true}) {
      messages.texts.clear();
      const int steps = UndoSteps();
      rows->SelectRow(SizeGroup());
      if (typedIn) {
        rows->CommitRowValue(rows->FindRowById(c.id, 0), c.value);
      } else {
        CString line;
        line.Format("Row|%d|%s|0|0|0\n", c.id, c.value);
        EXPECT_EQ(commands->ImportPropertyText(line.GetString(), "edge.prp"), "");
      }
      if (!*c.message) {
        // The lowest top still fits with the button's height below it.
        EXPECT_EQ(button->GetPosition().top, INT_MIN);
        page->Undo();
        manager->RefreshGrid(2);
        continue;
      }
      EXPECT_EQ(messages.texts, std::vector<std::string>{c.message});
      EXPECT_EQ(button->GetPosition(), place);
      EXPECT_EQ(UndoSteps(), steps);
    }
  }
}

// A hand-made file onto a button's size rows, and damaged files refused
// with nothing changed.
TEST_F(PropertyFileCommandTest, AHandMadeFileIsReadAndADamagedOneChangesNothing) {
  CDrawObj* button = Make(20);
  ASSERT_NE(button, nullptr);
  Bind(button);
  rows->SelectRow(SizeGroup());
  using namespace std::string_literals;
  const struct {
    std::string text;
    const char* error;
    int width;
  } cases[] = {
      {"Width|104|70|12632256|0|0\nHeight|103|30|12632256|0|0\n", "", 70},
      {"Width|104|60|12632256|0|0\nHeight|103|30|red|0|0\n", "h.prp: line 2: the colour fields are no numbers", 100},
      {"Width|104|60|12632256|0\n", "h.prp: line 1: the line holds fewer than six fields", 100},
      {"Width|104|60|12632256|0|0\n|103\n", "h.prp: line 2: the line names no property", 100},
      {"Width|wide|60|12632256|0|0\n", "h.prp: line 1: the line holds no property id", 100},
      {"Width|104|6\0|12632256|0|0\n"s, "h.prp: line 1: the line holds a zero byte", 100},
  };
  for (const auto& c : cases) {
    const int steps = UndoSteps();
    EXPECT_EQ(commands->ImportPropertyText(c.text, "h.prp"), c.error) << c.text;
    EXPECT_EQ(button->GetPosition().Width(), c.width) << c.text;
    EXPECT_EQ(UndoSteps(), steps + (*c.error ? 0 : 1)) << c.text;
    if (!*c.error) {
      EXPECT_EQ(button->GetPosition().Height(), 30);
      page->Undo();
      manager->RefreshGrid(2);
    }
    rows->SelectRow(SizeGroup());
  }
  EXPECT_EQ(commands->ImportPropertyFile((Folder() + "/missing.prp").c_str()),
            CString("Unable to read the property file \"") + (Folder() + "/missing.prp").c_str() + "\".");
  // A page's rows go to no property file.
  rows->SelectRow(0);
  manager->ShowPageProperties(page, TRUE);
  manager->RefreshGrid(2);
  rows->SelectRow(1);
  EXPECT_FALSE(commands->CanUsePropertyFile());
  EXPECT_EQ(commands->ExportPropertyFile((Folder() + "/page.prp").c_str()),
            "Only an object's properties are saved to a property file.");
}

// With check boxes the whole tree is written, but only its ticked rows: a
// ticked group whose rows are not ticked writes only its own line; ticking
// a group ticks the rows below it, ticking a row the groups above it.
TEST_F(PropertyFileCommandTest, WithCheckBoxesOnlyTheTickedRowsOfTheWholeTreeAreWritten) {
  CDrawObj* button = Make(20);
  ASSERT_NE(button, nullptr);
  Bind(button);
  ASSERT_TRUE(rows->CommitRowValue(rows->FindRowById(104, 0), "88"));
  commands->SetCheckBoxes(true);
  EXPECT_EQ(manager->IsCheckBoxMode(), 1);
  const int group = SizeGroup();
  ASSERT_GT(group, 0);
  const CProperty* size = rows->Rows()[static_cast<size_t>(group)].property;
  CString groupLine = size->GetName();
  groupLine.MakeUpper();
  groupLine.AppendFormat("|%d\n", size->GetPropertyId());
  const CString width = "Width|104|88|";
  const auto written = [&] {
    // Any row of the tree writes the same file.
    rows->SelectRow(rows->FindRowById(104, 0));
    std::string text;
    EXPECT_TRUE(commands->BuildPropertyFile(text));
    return text;
  };
  EXPECT_EQ(written(), "");
  const struct {
    const char* what;
    int row;
    bool checked;
    bool group, width;
  } steps[] = {
      {"the width ticked", rows->FindRowById(104, 0), true, true, true},
      {"the width cleared", rows->FindRowById(104, 0), false, true, false},
      {"the group cleared", group, false, false, false},
      {"the group ticked", group, true, true, true},
      {"the group cleared again", group, false, false, false},
  };
  for (const auto& step : steps) {
    commands->SetRowChecked(step.row, step.checked);
    const std::string text = written();
    EXPECT_EQ(text.find(groupLine.GetString()) != std::string::npos, step.group) << step.what << "\n" << text;
    EXPECT_EQ(text.find(width.GetString()) != std::string::npos, step.width) << step.what << "\n" << text;
  }
  // A ticked group without ticked rows: its line alone.
  commands->SetRowChecked(group, true);
  commands->SetRowChecked(rows->FindRowById(104, 0), false);
  const std::string text = written();
  EXPECT_NE(text.find(groupLine.GetString()), std::string::npos) << text;
  EXPECT_EQ(text.find(width.GetString()), std::string::npos) << text;
  // Without check boxes the selected row's rows are written, ticked or not.
  commands->SetCheckBoxes(false);
  rows->SelectRow(SizeGroup());
  std::string plain;
  ASSERT_TRUE(commands->BuildPropertyFile(plain));
  EXPECT_NE(plain.find(width.GetString()), std::string::npos) << plain;
  EXPECT_EQ(plain.find(groupLine.GetString()), std::string::npos) << plain;
}

// Replace Image finds the project image an object's image row names; a
// row naming no project image, or none at all, has nothing to replace.
TEST_F(GridCommandsTest, ReplaceImageFindsTheProjectImageTheRowNames) {
  auto* animation = dynamic_cast<CAnimatedObject*>(Make(kAnimationClassId));
  ASSERT_NE(animation, nullptr);
  ASSERT_NE(document->AddItem(
                std::make_unique<CResourceItem>(document.get(), CResourceItem::kImage, CString("one.png"), FALSE)),
            nullptr);
  animation->AddFrameName("one.png");
  animation->AddFrameName("gone.png");
  animation->AddFrameName("");
  Bind(animation);
  std::vector<int> frames;
  for (int i = 0; i < rows->GetRowCount(); ++i)
    if (rows->Rows()[static_cast<size_t>(i)].property->GetPropertyId() == 2309) frames.push_back(i);
  ASSERT_EQ(frames.size(), 3u);
  const struct {
    int frame;
    bool found;
  } cases[] = {{0, true}, {1, false}, {2, false}};
  for (const auto& c : cases) {
    rows->SelectTreeItem(frames[static_cast<size_t>(c.frame)]);
    rows->SelectRow(frames[static_cast<size_t>(c.frame)]);
    CResourceItem* image = commands->GetImageToReplace();
    EXPECT_EQ(image != nullptr, c.found) << c.frame;
    if (image) {
      EXPECT_EQ(image->GetFileName(), "one.png");
    }
  }
  // Once replaced, the rows are read again with the row still selected.
  rows->SelectTreeItem(frames[0]);
  rows->SelectRow(frames[0]);
  commands->ImageReplaced();
  const GridRow* selected = rows->GetRow(rows->GetSelectedRow());
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->property->GetPropertyId(), 2309);
  EXPECT_EQ(selected->property->GetSubItemNumber(), 0);
}

// Apply mode: the ticked rows of the shown tree go to another object as
// one undo step; the tree's own object takes nothing; ending the mode
// clears the ticks and the boxes.
// The page's views hear that the object changed, whole (its place or size
// may be another), with nothing asked of them after the change.
class HeardChanges : public qv::document::CDocumentListener {
 public:
  void OnDocumentChanged(const qv::document::CDocumentEvent& event) override {
    if (event.kind == qv::document::CDocumentEvent::kObjectChanged) heard.push_back(event);
  }
  bool HeardWhole(const CPrjItem* page, const CObject* object) const {
    return std::any_of(heard.begin(), heard.end(), [&](const qv::document::CDocumentEvent& event) {
      return event.page == page && event.object == object && event.update == ViewUpdate::kEverything;
    });
  }
  std::vector<qv::document::CDocumentEvent> heard;
};

TEST_F(GridCommandsTest, InApplyModeTheTickedRowsGoToAnotherObjectAsOneUndoStep) {
  CDrawObj *first = nullptr, *second = nullptr;
  ASSERT_NO_FATAL_FAILURE(ShowTwoButtons("88", "44", first, second));
  HeardChanges views;
  views.ListenTo(document.get());
  // Nothing is applied before the mode is on, nor with nothing ticked.
  EXPECT_FALSE(commands->ApplyTickedRows(*second));
  commands->SetApplyMode(true);
  EXPECT_EQ(manager->IsCheckBoxMode(), 1);
  EXPECT_FALSE(commands->ApplyTickedRows(*second));
  commands->SetRowChecked(rows->FindRowById(104, 0), true);
  const int steps = UndoSteps();
  EXPECT_FALSE(commands->ApplyTickedRows(*first));
  EXPECT_TRUE(views.heard.empty());
  ASSERT_TRUE(commands->ApplyTickedRows(*second));
  EXPECT_TRUE(views.HeardWhole(page, second));
  EXPECT_EQ(second->GetPosition().Width(), 88);
  EXPECT_NE(second->GetPosition().Height(), 44);
  EXPECT_EQ(UndoSteps(), steps + 1);
  // The grid still shows the first object's rows.
  EXPECT_EQ(rows->GetRootProperty(), first->GetPropertyTree());
  page->Undo();
  EXPECT_NE(second->GetPosition().Width(), 88);
  commands->SetApplyMode(false);
  EXPECT_EQ(manager->IsApplyMode(), 0);
  EXPECT_EQ(manager->IsCheckBoxMode(), 0);
  EXPECT_TRUE(manager->GetChangedIds().empty());
  EXPECT_FALSE(first->GetPropertyTree()->FindPropertyByIdAndItem(104, 0, 0)->IsEdited());
  EXPECT_FALSE(commands->ApplyTickedRows(*second));
}

// In apply mode a tree loaded into the grid comes with the rows of the
// ticked ids ticked (and no others), so another object shown meanwhile
// passes its own values of those rows on; out of the mode a load leaves
// the ticks as the tree holds them.
TEST_F(GridCommandsTest, InApplyModeALoadedTreeShowsTheTickedIdsTicked) {
  CDrawObj *first = nullptr, *second = nullptr;
  ASSERT_NO_FATAL_FAILURE(ShowTwoButtons("88", "44", first, second));
  CDrawObj* third = Make(20);
  ASSERT_NE(third, nullptr);
  // The second button's tree holds a tick of its height row from before.
  Bind(second);
  CProperty* tree = second->GetPropertyTree();
  ASSERT_NE(tree, nullptr);
  tree->FindPropertyByIdAndItem(103, 0, 0)->SetEdited(TRUE);
  Bind(first);
  commands->SetApplyMode(true);
  commands->SetRowChecked(rows->FindRowById(104, 0), true);
  // Shown in the mode, it has the width row ticked, and only that.
  Bind(second);
  ASSERT_EQ(rows->GetRootProperty(), tree);
  EXPECT_TRUE(tree->FindPropertyByIdAndItem(104, 0, 0)->IsEdited());
  EXPECT_FALSE(tree->FindPropertyByIdAndItem(103, 0, 0)->IsEdited());
  ASSERT_TRUE(rows->CommitRowValue(rows->FindRowById(104, 0), "66"));
  ASSERT_TRUE(commands->ApplyTickedRows(*third));
  EXPECT_EQ(third->GetPosition().Width(), 66);
  // Out of the mode the ticks a tree holds stay as they are.
  commands->SetApplyMode(false);
  tree->FindPropertyByIdAndItem(103, 0, 0)->SetEdited(TRUE);
  Bind(first);
  Bind(second);
  EXPECT_TRUE(tree->FindPropertyByIdAndItem(103, 0, 0)->IsEdited());
}

// A connected configuration tool hears of a text item dragged to a new
// place: the item itself at its new position; a refused drop tells it
// nothing.
class OrderHearingTool : public CConfigToolLink {
 public:
  void NotifyBusyStateChanged(BOOL) override {}
  void NotifyHideFunctionDialog() override {}
  void NotifyShowFunctionDialog(int) override {}
  BOOL IsFunctionDialogHidden() const override { return FALSE; }
  // Heard as the item's text, its position and whether the list holds
  // that very item there.
  void NotifyChildObjectOrderChanged(CObject* item, int position) override {
    heard.push_back(describe(item, position));
  }
  std::function<std::string(CObject*, int)> describe;
  std::vector<std::string> heard;
};

// The row of a list's item group (2700) or of its text item of that number
// (2701); -1 when there is none.
int ListRow(const CPropertyGridRows& rows, int id, int item) {
  for (int i = 0; i < rows.GetRowCount(); ++i) {
    const CProperty* p = rows.Rows()[static_cast<size_t>(i)].property;
    if (p->GetPropertyId() == id && (id == 2700 || p->GetSubItemNumber() == item)) return i;
  }
  return -1;
}

TEST_F(GridCommandsTest, TheToolHearsWhereADraggedTextItemWent) {
  for (const int classId : {36, 39}) {
    CDrawObj* list = Make(classId);
    ASSERT_NE(list, nullptr) << classId;
    Bind(list);
    auto row = [&](int id, int item) { return ListRow(*rows, id, item); };
    rows->SelectRow(row(2700, 0));
    commands->DeleteAllTextItems();
    for (int i = 0; i < 3; ++i) {
      rows->SelectRow(row(2700, 0));
      ASSERT_TRUE(commands->AddTextItem()) << classId;
    }
    auto* tool = new OrderHearingTool;
    tool->describe = [list](CObject* item, int position) {
      CString text;
      bool there = false;
      if (auto* vertical = dynamic_cast<CVerticalScrollList*>(list)) {
        auto* entry = dynamic_cast<CVerticalScrollListChildItem*>(item);
        text = entry ? entry->m_strText : CString("?");
        there = entry && vertical->GetListItem(position) == entry;
      } else {
        auto* entry = dynamic_cast<CScrollListChildItem*>(item);
        auto* state = static_cast<CScrollListPropState*>(list->GetInactiveStateList()->FindState(0));
        text = entry ? entry->m_strText : CString("?");
        there = entry && state->GetItem(position) == entry;
      }
      return std::string(text.GetString()) + " at " + std::to_string(position) + (there ? "" : " (not there)");
    };
    std::unique_ptr<CConfigToolLink> before = GetQuorvelApp().SetConfigToolLink(std::unique_ptr<CConfigToolLink>(tool));
    EXPECT_FALSE(commands->DropRow(row(2701, 1), row(2701, 1)));
    // Onto a lower item: after it; onto a higher one: before it.
    ASSERT_TRUE(commands->DropRow(row(2701, 0), row(2701, 2))) << classId;
    ASSERT_TRUE(commands->DropRow(row(2701, 2), row(2701, 1))) << classId;
    EXPECT_EQ(tool->heard, (std::vector<std::string>{"Item 1 at 2", "Item 1 at 1"})) << classId;
    GetQuorvelApp().SetConfigToolLink(std::move(before));
  }
}

// A tool driving the program that shows an object or a page as its
// current one and hears what the grid tells it of selected rows.
class SelectionHearingTool : public CConfigToolLink {
 public:
  void NotifyBusyStateChanged(BOOL) override {}
  void NotifyHideFunctionDialog() override {}
  void NotifyShowFunctionDialog(int) override {}
  BOOL IsFunctionDialogHidden() const override { return FALSE; }
  const CObject* GetCurrentObject() const override { return current; }
  CString GetCurrentItemName() const override { return currentPage; }
  void NotifyObjectSelected(CObject* object, BOOL, int) override { heard.push_back(object); }
  void NotifyPageSelected(CObject* shown, int, int) override { heard.push_back(shown); }
  const CObject* current = nullptr;
  CString currentPage;
  std::vector<const CObject*> heard;
};

TEST_F(GridCommandsTest, ARowTheUserSelectsTellsTheDrivingToolOfItsObjectOrPageOnce) {
  auto* tool = new SelectionHearingTool;
  std::unique_ptr<CConfigToolLink> before = GetQuorvelApp().SetConfigToolLink(std::unique_ptr<CConfigToolLink>(tool));
  GetQuorvelApp().SetWizardMode(TRUE);
  CDrawObj* button = Make(20);
  Bind(button);
  const int left = rows->FindRowById(102, 0), top = rows->FindRowById(101, 0);
  ASSERT_GE(left, 0);
  ASSERT_GE(top, 0);
  struct Step {
    int row;
    const CObject* current;
    size_t heard;  // what the tool has heard after the step
  };
  const Step objectSteps[] = {
      {left, nullptr, 1},  // the tool shows no object: told
      {left, button, 1},   // it shows the button, the same row: not again
      {top, button, 2},    // another row of the button: told
      {top, nullptr, 3},   // the tool shows another object (none): told
  };
  for (const Step& step : objectSteps) {
    tool->current = step.current;
    rows->TellToolOfSelectedRow(step.row);
    ASSERT_EQ(tool->heard.size(), step.heard) << step.row;
    EXPECT_EQ(tool->heard.back(), button);
  }
  // A page's row: told unless the tool shows that page, no object, and
  // the row was the last told.
  manager->ShowPageProperties(page, 0);
  manager->RefreshTreeValues(page, 0);
  manager->RefreshGrid(2);
  const int title = rows->FindRowById(20002, 0);
  ASSERT_GE(title, 0);
  tool->heard.clear();
  tool->current = nullptr;
  tool->currentPage = page->GetPageName();
  rows->TellToolOfSelectedRow(title);  // another row was told last
  rows->TellToolOfSelectedRow(title);  // the same row, the page shown: not again
  tool->current = button;
  rows->TellToolOfSelectedRow(title);  // the tool shows an object: told
  tool->current = nullptr;
  tool->currentPage = "Other";
  rows->TellToolOfSelectedRow(title);  // the tool shows another page: told
  EXPECT_EQ(tool->heard, (std::vector<const CObject*>{page, page, page}));
  // Out of wizard mode nothing is told.
  GetQuorvelApp().SetWizardMode(FALSE);
  tool->currentPage = "Other";
  rows->TellToolOfSelectedRow(title);
  EXPECT_EQ(tool->heard.size(), 3u);
  GetQuorvelApp().SetConfigToolLink(std::move(before));
}

// Records what a driving tool hears of an edit, in order.
class EditHearingTool : public SelectionHearingTool {
 public:
  void NotifyMultiplePropertiesChanging(int phase, int flag) override {
    said.push_back("several " + std::to_string(phase) + "," + std::to_string(flag));
  }
  void NotifyPropertiesChanged(const CObject* object, int phase, int flag) override {
    said.push_back(std::string(std::count(pages.begin(), pages.end(), object) ? "page "
                               : object == owner                              ? "owner "
                                                                              : "other ") +
                   std::to_string(phase) + "," + std::to_string(flag));
  }
  void NotifyPageSizePropertiesChanging() override { said.push_back("page size"); }
  std::vector<const CObject*> pages;
  const CObject* owner = nullptr;
  std::vector<std::string> said;
};

// A design script that answers every change as told (0x20006 refuses it).
class AnsweringScript : public CScriptEngineHooks {
 public:
  int Ensure(CScript*) override { return 1; }
  int Stop(CScript*) override { return 1; }
  void Forget(CScript*) override {}
  int FireOnCreate(CScript*) override { return 0; }
  int FireOnPropSelected(CScript*, CProperty*) override { return 0; }
  int FireOnPropChanged(CScript*, CProperty*, CProperty*) override { return answer; }
  int answer = 0;
};

TEST_F(GridCommandsTest, AnEditTellsTheDrivingToolWhatChangesBeforeAndAfter) {
  auto* tool = new EditHearingTool;
  std::unique_ptr<CConfigToolLink> before = GetQuorvelApp().SetConfigToolLink(std::unique_ptr<CConfigToolLink>(tool));
  CPrjItem* subpage = document->CreatePageItem("Sub", FALSE);
  ASSERT_NE(subpage, nullptr);
  subpage->GetPageData()->m_bSubpage = 1;
  tool->pages = {page, subpage};
  // Shows a page's rows as the frame does; the row of the id.
  auto ShowPage = [&](CPrjItem* shown, int id) {
    manager->ShowPageProperties(shown, 0);
    manager->RefreshTreeValues(shown, 0);
    manager->RefreshGrid(2);
    return rows->FindRowById(id, 0);
  };
  CDrawObj* button = Make(20);
  CDrawObj* other = Make(20);
  CDrawObj* control = Make(kScriptedControlClassId);
  ASSERT_TRUE(button && other && control);
  auto script = std::make_unique<AnsweringScript>();
  // A scripted control's own row (no id), applied by the control itself.
  CProperty scripted(0, "Object", nullptr, 1);
  CProperty* scriptRow = scripted.AddChildProperty("Value", "Value", 2, 1);
  scriptRow->SetOwningObject(control);
  // Shows the control's row, its design script (when it has one) giving
  // the answer to a change.
  auto ShowScripted = [&](bool withScript, int answer) {
    tool->owner = control;
    script->answer = answer;
    if (withScript) projectContext.scriptEngine = script.get();
    rows->LoadProperties(&scripted);
    return rows->FindRow(scriptRow);
  };
  const struct {
    const char* what;
    bool wizard;
    std::function<int()> show;  // shows the rows, gives the row edited
    const char* text;
    std::vector<std::string> said;
  } cases[] = {
      {"one object's row",
       true,
       [&] {
         Bind(button);
         return rows->FindRowById(104, 0);
       },
       "120",
       {}},
      {"a row of two selected objects",
       true,
       [&] {
         Bind(button);
         manager->SetSelectedObjects({button, other});
         return rows->FindRowById(104, 0);
       },
       "130",
       {"several 0,0", "several 0,0"}},
      {"a page's row", true, [&] { return ShowPage(page, 20002); }, "Told", {"page 0,0", "page 1,0"}},
      {"a subpage's width row",
       true,
       [&] { return ShowPage(subpage, 30101); },
       "640",
       {"page 0,0", "page size", "page 1,0"}},
      {"a scripted control's own row", true, [&] { return ShowScripted(false, 0); }, "7", {"owner 0,0", "owner 1,0"}},
      {"a scripted control's own row its script takes",
       true,
       [&] { return ShowScripted(true, 0); },
       "8",
       {"owner 0,0", "owner 1,0"}},
      {"a scripted control's own row its script refuses",
       true,
       [&] { return ShowScripted(true, 0x20006); },
       "9",
       {"owner 0,0"}},
      {"a subpage's width row, wizard mode off", false, [&] { return ShowPage(subpage, 30101); }, "600", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    manager->ClearSelectedObjects();
    GetQuorvelApp().SetWizardMode(c.wizard ? TRUE : FALSE);
    const int row = c.show();
    ASSERT_GE(row, 0);
    tool->said.clear();
    rows->CommitRowValue(row, c.text);
    EXPECT_EQ(tool->said, c.said);
    tool->owner = nullptr;
    projectContext.scriptEngine = nullptr;
  }
  GetQuorvelApp().SetWizardMode(FALSE);
  GetQuorvelApp().SetConfigToolLink(std::move(before));
}

// A scripted control's place and size rows take whole pixels: a typed
// number with a point keeps what stands before the point (the script is
// not asked, the edit is one undo step); any other text or row goes to the
// control's script as usual.
TEST_F(GridCommandsTest, AScriptedControlsPlaceRowsCutATextWithAPointAtThePoint) {
  CDrawObj* control = Make(kScriptedControlClassId);
  ASSERT_NE(control, nullptr);
  struct CountingScript : AnsweringScript {
    int FireOnPropChanged(CScript*, CProperty*, CProperty*) override {
      ++asked;
      return answer;
    }
    int asked = 0;
  } script;
  projectContext.scriptEngine = &script;
  CProperty tree(0, "Object", nullptr, 1);
  tree.SetOwningObject(control);
  CProperty* place = tree.AddChildProperty("Size and Location", "#SizeAndLocation", 0, 1);
  place->SetOwningObject(control);
  auto AddRow = [&](CProperty* parent, const char* name, const char* label, int id) {
    CProperty* row = parent->AddChildProperty(name, label, 1, 1);
    row->SetOwningObject(control);
    row->SetPropertyId(id);
    row->SetValue("10");
    return row;
  };
  CProperty* left = AddRow(place, "Left", "#Left", 0);
  CProperty* top = AddRow(place, "Top", "#Top", 0);
  CProperty* width = AddRow(place, "Width", "#Width", 0);
  CProperty* height = AddRow(place, "Height", "#Height", -3);
  CProperty* level = AddRow(&tree, "Level", "Level", 0);
  CProperty* idTop = AddRow(&tree, "Top", "#Top", 5000);
  const struct {
    const char* what;
    CProperty* row;
    const char* text;
    const char* kept;  // the row's value afterwards
    int asked;         // how often the script heard of the change
  } cases[] = {
      {"top with a point", top, "12.7", "12", 0},
      {"left with a point", left, "40.", "40", 0},
      {"width with two points", width, "120.5.3", "120", 0},
      {"height (id below 0), a negative number", height, "-4.9", "-4", 0},
      {"top without a point", top, "13", "13", 1},
      {"another row of the control with a point", level, "1.5", "1.5", 1},
      {"a top row with an id", idTop, "2.5", "2.5", 1},
  };
  CActionHistory* history = page->GetUndoHistory();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rows->LoadProperties(nullptr);
    rows->LoadProperties(&tree);
    const int index = rows->FindRow(c.row);
    ASSERT_GE(index, 0);
    script.asked = 0;
    const int steps = history ? history->GetUndoCount() : 0;
    EXPECT_TRUE(rows->CommitRowValue(index, c.text));
    EXPECT_EQ(c.row->GetValue(), c.kept);
    EXPECT_EQ(script.asked, c.asked);
    const int shown = rows->FindRow(c.row);
    ASSERT_GE(shown, 0);
    EXPECT_EQ(rows->Rows()[static_cast<size_t>(shown)].value, c.kept);
    // A cut number is one undo step of the control.
    history = page->GetUndoHistory();
    ASSERT_NE(history, nullptr);
    if (c.asked == 0) {
      EXPECT_EQ(history->GetUndoCount(), steps + 1);
    }
  }
  projectContext.scriptEngine = nullptr;
}

// A value the grid commits marks the project modified (the document's own
// flag, which a save clears), with the tool driving the program or not.
// Undoing the edit leaves the flag: the project counts as modified until
// it is saved.
TEST_F(GridCommandsTest, AnEditMarksTheProjectModifiedUntilItIsSaved) {
  CDrawObj* button = Make(20);
  CDrawObj* control = Make(kScriptedControlClassId);
  ASSERT_TRUE(button && control);
  CProperty scripted(0, "Object", nullptr, 1);
  CProperty* scriptRow = scripted.AddChildProperty("Value", "Value", 2, 1);
  scriptRow->SetOwningObject(control);
  // What a save leaves: no flag set, the histories at their save points.
  auto Saved = [&] {
    document->SetProjectModified(FALSE, TRUE);
    page->SetModified(FALSE);
    document->MarkUndoSavePoint();
  };
  const struct {
    const char* what;
    bool wizard;
    std::function<int()> show;  // shows the rows, gives the row edited
    const char* text;
  } cases[] = {
      {"an object's row", false,
       [&] {
         Bind(button);
         return rows->FindRowById(104, 0);
       },
       "120"},
      {"an object's row, driven by the tool", true,
       [&] {
         Bind(button);
         return rows->FindRowById(104, 0);
       },
       "121"},
      {"a page's row", true,
       [&] {
         manager->ShowPageProperties(page, 0);
         manager->RefreshTreeValues(page, 0);
         manager->RefreshGrid(2);
         return rows->FindRowById(20002, 0);
       },
       "Modified"},
      {"a scripted control's own row", true,
       [&] {
         rows->LoadProperties(nullptr);
         rows->LoadProperties(&scripted);
         return rows->FindRow(scriptRow);
       },
       "7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    manager->ClearSelectedObjects();
    GetQuorvelApp().SetWizardMode(c.wizard ? TRUE : FALSE);
    const int row = c.show();
    ASSERT_GE(row, 0);
    Saved();
    ASSERT_FALSE(document->IsModified());
    EXPECT_TRUE(rows->CommitRowValue(row, c.text));
    EXPECT_TRUE(document->GetModifiedFlag());
    EXPECT_TRUE(document->IsModified());
  }
  GetQuorvelApp().SetWizardMode(FALSE);

  // Undone back to the save point: still modified (the document's flag);
  // saved: not.
  Bind(button);
  Saved();
  ASSERT_TRUE(rows->CommitRowValue(rows->FindRowById(104, 0), "140"));
  ASSERT_TRUE(document->IsModified());
  CActionHistory* history = page->GetUndoHistory();
  ASSERT_NE(history, nullptr);
  ASSERT_TRUE(history->Undo());
  EXPECT_FALSE(history->IsModifiedSinceSave());
  EXPECT_TRUE(document->IsModified());
  Saved();
  EXPECT_FALSE(document->IsModified());
}

// Records what the configuration tool hears of text items coming and
// going: the item's text and id, "end" for the call without an item.
class ItemHearingTool : public SelectionHearingTool {
 public:
  void NotifyObjectJoinAdded(CObject* item, int a, int b, int c) override {
    said.push_back("added " + Describe(item) + " " + std::to_string(a) + std::to_string(b) + std::to_string(c));
  }
  void NotifyObjectDeleted(CObject* item, int flag) override {
    said.push_back("deleted " + Describe(item) + " " + std::to_string(flag));
  }
  static std::string Describe(CObject* item) {
    if (!item) return "end";
    int id = 0;
    CString text = "?";
    if (auto* entry = dynamic_cast<CVerticalScrollListChildItem*>(item)) {
      text = entry->m_strText;
      id = entry->GetUniqueId();
    } else if (auto* scrolled = dynamic_cast<CScrollListChildItem*>(item)) {
      text = scrolled->m_strText;
      id = scrolled->GetUniqueId();
    }
    return std::string(text.GetString()) + (id > 0 ? " (id)" : " (no id)");
  }
  std::vector<std::string> said;
};

TEST_F(GridCommandsTest, TheToolHearsOfTextItemsAddedAndDeletedWithTheirIds) {
  for (const int classId : {36, 39}) {
    SCOPED_TRACE(classId);
    CDrawObj* list = Make(classId);
    ASSERT_NE(list, nullptr);
    Bind(list);
    auto row = [&](int id, int item) { return ListRow(*rows, id, item); };
    rows->SelectRow(row(2700, 0));
    commands->DeleteAllTextItems();
    auto* tool = new ItemHearingTool;
    std::unique_ptr<CConfigToolLink> before = GetQuorvelApp().SetConfigToolLink(std::unique_ptr<CConfigToolLink>(tool));
    for (int i = 0; i < 3; ++i) {
      rows->SelectRow(row(2700, 0));
      ASSERT_TRUE(commands->AddTextItem());
    }
    rows->SelectRow(row(2701, 1));
    ASSERT_TRUE(commands->DeleteTextItem());
    rows->SelectRow(row(2700, 0));
    ASSERT_TRUE(commands->DeleteAllTextItems());
    EXPECT_EQ(tool->said, (std::vector<std::string>{
                              "added Item 1 (id) 101",
                              "added end 101",
                              "added Item 2 (id) 101",
                              "added end 101",
                              "added Item 3 (id) 101",
                              "added end 101",
                              "deleted Item 2 (id) 0",
                              "deleted end 0",
                              "deleted Item 1 (id) 0",
                              "deleted Item 3 (id) 0",
                              "deleted end 0",
                          }));
    // Without the link the commands tell no one and change the list alike.
    GetQuorvelApp().SetConfigToolLink(std::move(before));
    rows->SelectRow(row(2700, 0));
    ASSERT_TRUE(commands->AddTextItem());
    EXPECT_GE(ListRow(*rows, 2701, 0), 0);
  }
}

TEST_F(FrameDragTest, ADroppedFrameTellsTheDrivingToolOfItsObjectBeforeAndAfter) {
  auto* animation = dynamic_cast<CAnimatedObject*>(Make(kAnimationClassId));
  ASSERT_NE(animation, nullptr);
  for (const char* name : {"\\pics\\a.png", "\\pics\\b.png"}) animation->AddFrameName(name);
  Bind(animation);
  auto* tool = new EditHearingTool;
  tool->owner = animation;
  std::unique_ptr<CConfigToolLink> before = GetQuorvelApp().SetConfigToolLink(std::unique_ptr<CConfigToolLink>(tool));
  for (const bool wizard : {true, false}) {
    SCOPED_TRACE(wizard);
    GetQuorvelApp().SetWizardMode(wizard ? TRUE : FALSE);
    tool->said.clear();
    const std::vector<int> frames = FrameRows();
    ASSERT_EQ(frames.size(), 2u);
    ASSERT_TRUE(commands->DropRow(frames[1], frames[0]));
    EXPECT_EQ(tool->said, wizard ? (std::vector<std::string>{"owner 0,0", "owner 1,0"}) : std::vector<std::string>{});
  }
  GetQuorvelApp().SetWizardMode(FALSE);
  GetQuorvelApp().SetConfigToolLink(std::move(before));
}

// A counted list's "+" and "-" on an object's rows: the list grows or loses
// its last item, the rows are read again, and the row the object remembers
// is selected again: a scripted control keeps the count row it was pressed
// on, an ordinary object keeps no row, and no row is selected.
TEST_F(GridCommandsTest, ACountedListsPlusAndMinusSelectTheRowItsObjectRemembers) {
  const struct {
    const char* what;
    int classId;
    bool countSelected;
  } cases[] = {{"a push button", 20, false}, {"a scripted control", kScriptedControlClassId, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CDrawObj* object = Make(c.classId);
    ASSERT_NE(object, nullptr);
    Bind(object);
    CProperty* root = rows->GetRootProperty();
    ASSERT_NE(root, nullptr);
    // The object's tree given a counted list of one item.
    CProperty* group = root->AddChildProperty("Alerts", "Alerts", 0, 0);
    CProperty* count = group->AddChildProperty("Count", "Count", 37, 0);
    count->SetValue("1");
    group->AddChildProperty("Growl-1", "Growl-1", 0, 0)->AddChildProperty("Text", "Text", 2, 0)->SetValue("Door");
    root->SetOwningObjectRecursive(object);
    rows->LoadProperties(nullptr);
    rows->LoadProperties(root);
    for (const bool add : {true, false}) {
      SCOPED_TRACE(add ? "+" : "-");
      // The press selects the count row, which the object remembers (as it
      // does a row of its own tree selected).
      const int pressed = rows->FindRow(count);
      ASSERT_GE(pressed, 0);
      rows->SelectTreeItem(pressed);
      rows->SelectRow(pressed);
      object->SetGridSelectedRow(rows->GetRowIndex(pressed));
      ASSERT_TRUE(commands->AddRemoveListItem(add));
      EXPECT_EQ(count->GetValue(), add ? "2" : "1");
      EXPECT_EQ(rows->GetRootProperty(), root);
      EXPECT_EQ(rows->FindRow(group->FindPropertyByName("Growl-2", 1)) >= 0, add);
      EXPECT_EQ(rows->GetSelectedRow(), c.countSelected ? rows->FindRow(count) : -1);
    }
  }
}

// The mode, frame and page-image commands tell a driving tool of the object
// they change before and after, as the designer's own change (the value 0:
// no undo or redo); out of wizard mode nothing is told.
TEST_F(FrameDragTest, TheModeFrameAndPageImageCommandsTellTheDrivingToolBeforeAndAfter) {
  auto* tool = new EditHearingTool;
  std::unique_ptr<CConfigToolLink> before = GetQuorvelApp().SetConfigToolLink(std::unique_ptr<CConfigToolLink>(tool));
  auto* animation = dynamic_cast<CAnimatedObject*>(Make(kAnimationClassId));
  CDrawObj* button = Make(20);
  ASSERT_TRUE(animation && button);
  for (const char* name : {"\\pics\\a.png", "\\pics\\b.png", "\\pics\\c.png"}) animation->AddFrameName(name);
  button->m_nInactiveModeJoin = 12;
  ASSERT_NE(document->AddItem(
                std::make_unique<CResourceItem>(document.get(), CResourceItem::kImage, CString("a.png"), FALSE)),
            nullptr);
  messages.answer = IDYES;
  // Selects the first row of the label (and item) on the rows shown.
  auto select = [&](const char* label, int item) {
    for (int i = 0; i < rows->GetRowCount(); ++i)
      if (const CProperty* p = rows->Rows()[static_cast<size_t>(i)].property;
          p && p->GetDisplayName() == label &&
          (item < 0 || p->GetItemNumber() == item || p->GetSubItemNumber() == item)) {
        rows->SelectTreeItem(i);
        rows->SelectRow(i);
        return true;
      }
    return false;
  };
  auto showPage = [&] {
    manager->ShowPageProperties(page, 0);
    manager->RefreshGrid(2);
    return true;
  };
  const std::vector<std::string> told{"owner 0,0", "owner 1,0"};
  const struct {
    const char* what;
    CDrawObj* owner;
    std::function<bool()> run;
    std::vector<std::string> said;
  } cases[] = {
      {"Add Mode", button,
       [&] {
         Bind(button);
         return select("#Modes", -1) && commands->AddMode();
       },
       told},
      {"Delete Mode", button,
       [&] {
         Bind(button);
         return select("#Mode1", -1) && commands->DeleteMode();
       },
       told},
      {"Add Blank Frame", animation,
       [&] {
         Bind(animation);
         return select("#Frames", -1) && commands->AddBlankFrame();
       },
       told},
      {"Delete Frame", animation,
       [&] {
         animation->AddFrameName("\\pics\\d.png");
         Bind(animation);
         return select("#AnimationFrame", 0) && commands->DeleteFrame();
       },
       told},
      {"Delete All Frames", animation,
       [&] {
         if (animation->GetFrameCount() == 0) animation->AddFrameName("\\pics\\a.png");
         Bind(animation);
         return select("#Frames", -1) && commands->DeleteAllFrames();
       },
       told},
      // The page's first image makes its background animation: the page
      // hears that its background changes.
      {"Add Image(s)",
       nullptr,
       [&] { return showPage() && select("#Images", -1) && commands->AddPageImages({"a.png"}); },
       {"other 1,0", "page 0,0"}},
  };
  tool->pages = {page};
  for (const bool wizard : {true, false}) {
    GetQuorvelApp().SetWizardMode(wizard ? TRUE : FALSE);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (wizard ? "" : ", wizard mode off"));
      tool->owner = c.owner;
      tool->said.clear();
      ASSERT_TRUE(c.run());
      EXPECT_EQ(tool->said, wizard ? c.said : std::vector<std::string>{});
    }
  }
  GetQuorvelApp().SetWizardMode(FALSE);
  GetQuorvelApp().SetConfigToolLink(std::move(before));
}

// Every item of the menu names an action of the grid's registry, and every
// action has its handler and its enable rule (a check rule for a check
// entry): an entry without one cannot drop out of the menu unseen.
TEST(GridMenuActionsTest, EveryItemNamesAnActionWithAHandlerAndARule) {
  const qvui::CommandRegistry& actions = GridMenuActions();
  for (const qvui::CommandInfo& info : actions.All()) {
    EXPECT_TRUE(info.run) << "no handler: " << info.id << " " << info.name;
    EXPECT_FALSE(info.enabledWhen.IsEmpty()) << "no enable rule: " << info.name;
    if (info.kind == qvui::CommandKind::kCheck) {
      EXPECT_FALSE(info.checkedWhen.IsEmpty()) << info.name;
    }
  }
  for (const GridMenuItem& item : GridMenuItems()) {
    EXPECT_NE(actions.Find(static_cast<UINT>(item.id)), nullptr) << item.id << " is no action";
    EXPECT_TRUE(actions.HasHandler(static_cast<UINT>(item.id))) << item.id;
  }
  // A number without an action runs nothing.
  GridMenuContext context;
  EXPECT_FALSE(RunGridMenuAction(4242, context));
}

}  // namespace

namespace {

// A value read from a property file is held to what the grid takes from
// the designer: a list row's text one of its entries, a slider's number in
// its range, a colour one "RGB(r,g,b)" gives. A value typing refuses
// refuses the file, which then changes nothing; one typing takes is taken
// the same.
TEST_F(PropertyFileCommandTest, AnImportTakesAValueAsTypingTakesIt) {
  const struct {
    int row;     // the row's id in the button's tree
    int fileId;  // the id the file gives it (without the active state's offset)
    const char* text;
    long long colour;
    const char* refusal;  // the import's message after the file's name; empty: taken
  } cases[] = {
      {130, 130, "Nothing", 0, "\"Nothing\" is none of the choices of Frame Style; nothing was read"},
      {9, 9, "Nowhere", 0, "\"Nowhere\" is none of the choices of Page Flip; nothing was read"},
      {4601, 1601, "2147483647", 0, "\"2147483647\" is none of the choices of Image; nothing was read"},
      {34, 34, "2147483647%", 0, "\"2147483647%\" is outside the range of Edit Type (0 to 100); nothing was read"},
      {4467, 1467, "RGB(0,0,0)", 2147483647,
       "2147483647 is no colour of Fringe Colour (red, green and blue, each from 0 to 255); nothing was read"},
      {130, 130, "Raised", 0, ""},
      {34, 34, "40%", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<BYTE> ended[2];
    for (const bool typedIn : {true, false}) {
      CDrawObj* button = Make(20);
      ASSERT_NE(button, nullptr);
      Bind(button);
      const std::vector<BYTE> before = Stored(*button);
      const int index = rows->FindRowById(c.row, 0);
      ASSERT_GE(index, 0);
      rows->SelectRow(index);
      if (typedIn) {
        CString text = c.text;
        if (c.colour) text.Format("%lld", c.colour);
        if (rows->Rows()[static_cast<size_t>(index)].control == kControlSlider) {
          const CSliderEdit slider(*rows->Rows()[static_cast<size_t>(index)].property, false);
          const int value = CPropertyGridManager::ParseNumber(c.text);
          if (value >= slider.GetMinPosition() && value <= slider.GetMaxPosition())
            EXPECT_TRUE(rows->CommitSliderValue(index, value, c.text, nullptr));
        } else {
          EXPECT_EQ(rows->CommitRowValue(index, text), !*c.refusal);
        }
      } else {
        CString line;
        line.Format("Row|%d|%s|%lld|0|0\n", c.fileId, c.text, c.colour);
        const CString error = commands->ImportPropertyText(line.GetString(), "p.prp");
        EXPECT_EQ(std::string(error.GetString()), *c.refusal ? std::string("p.prp: ") + c.refusal : "");
      }
      ended[typedIn ? 0 : 1] = Stored(*button);
      if (*c.refusal) {
        EXPECT_EQ(ended[typedIn ? 0 : 1], before) << (typedIn ? "typed" : "imported");
      } else {
        EXPECT_NE(ended[typedIn ? 0 : 1], before) << (typedIn ? "typed" : "imported");
      }
    }
    EXPECT_EQ(ended[0], ended[1]);
  }
}

// What the grid writes of an object of each kind reads back onto another
// object of the kind: every value it writes is one the grid takes.
TEST_F(PropertyFileCommandTest, EveryKindsOwnFileReadsBackOntoAnotherObject) {
  int read = 0;
  for (int kind :
       {1, 2, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 23, 24, 25, 27, 30, 32, 33, 34, 36, 39}) {
    SCOPED_TRACE(kind);
    CDrawObj* first = Make(kind);
    CDrawObj* second = Make(kind);
    if (!first || !second) continue;
    Bind(first);
    for (int group = 0; group < rows->GetRowCount(); ++group) {
      if (rows->Rows()[static_cast<size_t>(group)].parent != 0) continue;  // the root's groups
      rows->SelectRow(group);
      std::string written;
      if (!commands->BuildPropertyFile(written)) continue;
      const CString name = rows->Rows()[static_cast<size_t>(group)].name;
      Bind(second);
      const int again = rows->FindRow(rows->Rows()[static_cast<size_t>(group)].property);
      ASSERT_GE(again, 0);
      rows->SelectRow(group);
      EXPECT_EQ(commands->ImportPropertyText(written, "own.prp"), "") << name.GetString() << "\n" << written;
      read += written.find('|') != std::string::npos;
      Bind(first);
    }
  }
  EXPECT_GT(read, 100);
}

}  // namespace

namespace {

// A frame style given to an object with rounded corners sets the corner
// radius to its fourth size (15 pixels) and the shape row's choice to
// "Radius 2", whichever style it is: typed, the object's own too. The rows
// read again show the radius the object then holds ("Radius 2" under the
// sunken style, which draws the corners 9 pixels round whatever their
// size). An object without rounded corners keeps its shape and radius.
// A file applies the rows it changes: one that gives the frame style
// another value does what typing it does; one that gives every row its
// own value (the group as exported) changes nothing. On a wall panel and
// on the runtime alike.
TEST_F(PropertyFileCommandTest, AFrameStyleGivenToARoundedObjectSetsItsCornerRadius) {
  const struct {
    const char* shape;  // the shape typed first (null: the fresh button's "Radius 2")
    const char* style;  // the frame style given
    int styleIndex, shapeCode, radiusIndex;
    const char* shapeRow;  // the shape row read again
    int pixels;
  } cases[] = {
      {nullptr, "None", 0, 3, 3, "Radius 3", 15},           {nullptr, "Raised", 1, 3, 3, "Radius 3", 15},
      {nullptr, "Sunken", 2, 3, 3, "Radius 2", 9},          {nullptr, "Flat", 3, 3, 3, "Radius 3", 15},
      {"Rectangular", "Raised", 1, 0, 2, "Rectangular", 9},
  };
  for (const char* panel : {"QLT-5000", "VELKOR"}) {
    ASSERT_EQ(pnlSetCurrentPanelType(panel), PNL_OK);
    document->SetPanelType(panel);
    for (const auto& c : cases) {
      for (const bool typedIn : {true, false}) {
        SCOPED_TRACE(std::string(panel) + " " + (c.shape ? c.shape : "") + " " + c.style +
                     (typedIn ? " typed" : " imported"));
        CDrawObj* button = Make(20);
        ASSERT_NE(button, nullptr);
        Bind(button);
        ASSERT_EQ(Value(122), "Radius 2");
        ASSERT_EQ(Value(130), "None");
        ASSERT_EQ(button->GetCornerRadiusPixels(), 9);
        if (c.shape) ASSERT_TRUE(rows->CommitRowValue(rows->FindRowById(122, 0), c.shape));
        const int style = rows->FindRowById(130, 0);
        ASSERT_GE(style, 0);
        rows->SelectRow(rows->Rows()[static_cast<size_t>(style)].parent);
        std::string file;
        ASSERT_TRUE(commands->BuildPropertyFile(file));
        const std::vector<BYTE> before = Stored(*button);
        const bool itsOwn = !c.shape && c.styleIndex == 0;
        if (typedIn) {
          ASSERT_TRUE(rows->CommitRowValue(style, c.style));
        } else {
          // The exported group read back as it is changes nothing.
          ASSERT_EQ(commands->ImportPropertyText(file, "own.prp"), "");
          EXPECT_EQ(Stored(*button), before);
          const std::string own = "Frame Style|130|None|";
          const size_t at = file.find(own);
          ASSERT_NE(at, std::string::npos) << file;
          file.replace(at, own.size(), std::string("Frame Style|130|") + c.style + "|");
          ASSERT_EQ(commands->ImportPropertyText(file, "style.prp"), "");
          if (itsOwn) {
            EXPECT_EQ(Stored(*button), before);
            EXPECT_EQ(Value(122), "Radius 2");
            EXPECT_EQ(button->GetCornerRadiusPixels(), 9);
            continue;
          }
        }
        EXPECT_EQ(button->GetStyle(), c.styleIndex);
        EXPECT_EQ(button->GetShape(), c.shapeCode);
        EXPECT_EQ(button->m_nCornerRadius, c.radiusIndex);
        EXPECT_EQ(button->GetCornerRadiusPixels(), c.pixels);
        EXPECT_EQ(Value(130), c.style);
        EXPECT_EQ(Value(122), c.shapeRow);
      }
    }
  }
}

}  // namespace

// The property grid's right-button menu under a display, as the designer
// uses it: a value copied from one object's row and pasted onto another's,
// an object's rows saved to a property file and read onto another object.
#include <filesystem>
#include <fstream>

#include <chrono>
#include <cstdlib>
#include <wx/dnd.h>
#include <wx/odcombo.h>

#include <optional>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/kelvoobjecttable.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjkelvo.h"
#include "qvmodel/drawtool.h"
#include "qvcontainer/container.h"
#include "qvpageview/richpagesession.h"
#include "qvpropgrid/dyngraphic.h"
#include "qvpropgrid/gridpaint.h"
#include "qvpropgrid/richgridcommands.h"
#include "qvdbustest/testclient.h"
#include "qvshell/automation.h"
#include "qvshell/toollink.h"
#include "qvsettings/registry.h"
#include "qvwinmodels/barlayout.h"
#include "qvwindows/controlbrowserwindow.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvmodel/pathname.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/kinddraw.h"
#include "qvobjects/vscrolllist.h"
#include "gridmenu_user.h"
#include "objectdialog_driver.h"
#include "privatebus_user.h"
#include "synthetic_user.h"
#include "qvproperties/catalogueids.h"

namespace {

namespace prop = qv::propgrid::prop;

using namespace qvguitest;
using qv::propgrid::GridMenuEntry;
using qv::propgrid::GridRow;

// Saves under the path in the toolkit's save dialog: the path typed into
// its name box, Enter pressed until the dialog has gone (a completion list
// of the box may take the first one).
class SaveDialogHand : public wxTimer {
 public:
  SaveDialogHand(const std::string& title, const std::string& path, wxUIActionSimulator& keys, const char* shot,
                 std::function<void()> typed = nullptr)
      : m_title(title), m_path(path), m_keys(keys), m_shot(shot), m_typed(std::move(typed)) {
    Start(100);
  }
  bool Seen() const { return m_seen; }
  void Notify() override {
    const std::optional<XWindowPlace> place = FindXWindowPlace(m_title);
    if (!place) {
      if (m_seen) Stop();
      return;
    }
    if (!m_seen) {
      if (!HasXFocus(place->id)) return;
      m_seen = true;
      m_keys.Char('a', wxMOD_CONTROL);
      m_keys.Text(m_path.c_str());
      const wxImage shot = SettledShot(place->rect);
      if (m_shot) KeepShot(shot, m_shot);
      // What the test does once the name is typed (a file made then is no
      // completion of the name).
      if (m_typed) m_typed();
    }
    m_keys.Char(WXK_RETURN);
    Start(1000);
  }

 private:
  std::string m_title, m_path;
  wxUIActionSimulator& m_keys;
  const char* m_shot;
  std::function<void()> m_typed;
  bool m_seen = false;
};

class GridMenuTest : public SyntheticUserTest {
 protected:
  // The demo's first page with the grid shown and two buttons of the
  // test's own.
  bool Start() {
    session = OpenDemoWithPropertyGrid();
    if (!session.grid) return false;
    grid = session.grid;
    for (int i = 0; i < 2; ++i) {
      buttons[i] = CQWNObjectFactory().NewObject(20, TRUE, 40 + 160 * i, 300, 160 + 160 * i, 360);
      if (!buttons[i]) return false;
      buttons[i]->SetPageItem(session.page);
      if (session.page->AddObject(buttons[i]) != 1) return false;
    }
    return true;
  }
  bool SelectButton(int i) {
    session.view->SelectDrawObj(buttons[i]);
    return WaitUntil([&] { return grid->Rows().GetRootProperty() == buttons[i]->GetPropertyTree(); });
  }
  // The row of the id listed and on the screen.
  int ShowRow(int id) {
    const int index = grid->Rows().FindRowById(id, 0);
    if (index < 0) return -1;
    grid->Rows().SelectTreeItem(index);
    grid->ExpansionChanged();
    grid->EnsureVisible(grid->GetRowProperty(index));
    SyncWithServer();
    return index;
  }
  // A right click on the row's name, and the menu's entry chosen.
  void ChooseFromRowMenu(int id, int entry, const char* shot) {
    const int index = ShowRow(id);
    ASSERT_GE(index, 0) << id;
    ChooseFromMenuAt(index, entry, shot);
  }
  void ChooseFromMenuAt(int index, int entry, const char* shot, int height = 200) {
    ChooseFromGridMenuAt(grid, m_mouse, m_sim, m_lastMenuClick, index, entry, shot, height);
  }
  std::chrono::steady_clock::time_point m_lastMenuClick{};
  // The row scrolled to the top of the grid: near the bottom of the screen
  // a menu opens over the pointer, which lights the entry under it.
  void ScrollRowToTop(int index) {
    wxPGProperty* property = grid->GetRowProperty(index);
    ASSERT_NE(property, nullptr);
    int unitX = 0, unitY = 0;
    grid->GetScrollPixelsPerUnit(&unitX, &unitY);
    ASSERT_GT(unitY, 0);
    grid->Scroll(-1, grid->GetPropertyRect(property, property).y / unitY);
    SyncWithServer();
    PumpUntilIdle();
  }
  int Width(int i) const { return buttons[i]->GetPosition().Width(); }
  // A vertical list of the test's own on the page, selected and its rows
  // shown; null when it could not be made.
  CVerticalScrollList* AddVerticalList() {
    auto* list = dynamic_cast<CVerticalScrollList*>(CQWNObjectFactory().NewObject(39, TRUE, 400, 100, 560, 360));
    if (!list) return nullptr;
    list->SetPageItem(session.page);
    if (session.page->AddObject(list) != 1) return nullptr;
    session.view->SelectDrawObj(list);
    if (!WaitUntil([&] { return grid->Rows().GetRootProperty() == list->GetPropertyTree(); })) return nullptr;
    return list;
  }
  // An animation of the test's own on the page with the frames named,
  // selected and its rows shown; null when it could not be made.
  CAnimatedObject* AddAnimation(std::initializer_list<const char*> names) {
    auto* animation = dynamic_cast<CAnimatedObject*>(CQWNObjectFactory().NewObject(25, TRUE, 400, 300, 480, 360));
    if (!animation) return nullptr;
    for (const char* name : names) animation->AddFrameName(name);
    animation->SetPageItem(session.page);
    if (session.page->AddObject(animation) != 1) return nullptr;
    session.view->SelectDrawObj(animation);
    if (!WaitUntil([&] { return grid->Rows().GetRootProperty() == animation->GetPropertyTree(); })) return nullptr;
    return animation;
  }
  // The first button's rows shown, the row of the id on the screen; -1
  // when the program could not be brought there.
  int StartOnRow(int id) {
    if (!Start() || !SelectButton(0)) return -1;
    return ShowRow(id);
  }
  // The first button 140 pixels wide by its width row; the id of the
  // width's group, 0 when it could not be made so.
  int WidenFirstButton() {
    if (!Start() || !SelectButton(0)) return 0;
    grid->EditRow(grid->Rows().FindRowById(prop::Width, 0), "140");
    if (!WaitUntil([&] { return Width(0) == 140; })) return 0;
    const int group = GroupOf(grid->Rows().FindRowById(prop::Width, 0));
    return group > 0 ? grid->Rows().Rows()[static_cast<size_t>(group)].property->GetPropertyId() : 0;
  }
  // A click on a row's name: the row selected, the grid with the keys.
  void ClickName(int index) {
    ASSERT_TRUE(m_mouse.MoveTo(grid, NameOf(index)));
    ASSERT_TRUE(m_mouse.Click(grid));
    ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetSelectedRow() == index; }));
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == grid; }));
  }
  // The group row a row is in.
  int GroupOf(int index) const { return index >= 0 ? grid->Rows().Rows()[static_cast<size_t>(index)].parent : -1; }
  // The middle of a row's name, in the grid's client coordinates.
  wxPoint NameOf(int index) const {
    const wxRect cell = grid->ValueCellOnScreen(index);
    return grid->ScreenToClient(
        wxPoint(grid->ClientToScreen(wxPoint(0, 0)).x + grid->GetSplitterPosition() / 2, cell.y + cell.height / 2));
  }
  int UndoCount() const { return session.page->GetUndoHistory() ? session.page->GetUndoHistory()->GetUndoCount() : 0; }

  GridSession session;
  qv::windows::CObjPropGrid* grid = nullptr;
  CDrawObj* buttons[2] = {nullptr, nullptr};
};

TEST_F(GridMenuTest, AValueCopiedFromOneObjectsRowIsPastedOntoAnothersFromTheMenu) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(SelectButton(0));
  grid->EditRow(grid->Rows().FindRowById(prop::Width, 0), "123");
  ASSERT_TRUE(WaitUntil([&] { return Width(0) == 123; }));
  ChooseFromRowMenu(104, qv::propgrid::kGridCmdCopy, "grid-menu-copy.png");
  ASSERT_TRUE(WaitUntil([&] { return grid->Clipboard().root != nullptr; }));
  EXPECT_EQ(grid->Clipboard().root->GetValue(), "123");

  ASSERT_TRUE(SelectButton(1));
  const int steps = UndoCount();
  ChooseFromRowMenu(104, qv::propgrid::kGridCmdPaste, "grid-menu-paste.png");
  ASSERT_TRUE(WaitUntil([&] { return Width(1) == 123; }));
  EXPECT_EQ(UndoCount(), steps + 1);
  const int row = grid->Rows().FindRowById(prop::Width, 0);
  ASSERT_GE(row, 0);
  ASSERT_TRUE(WaitUntil([&] { return grid->GetRowProperty(row)->GetValueAsString() == "123"; }));
  SyncWithServer();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "grid-pasted.png"), "");
  // Undo takes the paste back as one step.
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_TRUE(WaitUntil([&] { return Width(1) == 120; }));
}

TEST_F(GridMenuTest, CollapseAllAndExpandAllFromTheMenuCloseAndOpenEveryGroup) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(SelectButton(0));
  ChooseFromRowMenu(104, qv::propgrid::kGridCmdCollapseAll, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return !grid->GetRowProperty(0)->IsExpanded(); }));
  EXPECT_EQ(grid->Rows().GetListedCount(), 1);
  // The root row opens the menu too.
  ChooseFromMenuAt(0, qv::propgrid::kGridCmdExpandAll, "grid-menu-root.png");
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetListedCount() == grid->Rows().GetRowCount(); }));
  ASSERT_TRUE(WaitUntil([&] { return grid->GetRowProperty(grid->Rows().FindRowById(prop::Width, 0))->IsVisible(); }));
  SyncWithServer();
  EXPECT_EQ(CheckShot(SettledClientShot(grid), "grid-expanded-all.png"), "");
}

TEST_F(GridMenuTest, AnObjectsRowsSavedToAPropertyFileAreReadOntoAnotherObject) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(SelectButton(0));
  grid->EditRow(grid->Rows().FindRowById(prop::Width, 0), "140");
  ASSERT_TRUE(WaitUntil([&] { return Width(0) == 140; }));
  const int group = grid->Rows().Rows()[static_cast<size_t>(grid->Rows().FindRowById(prop::Width, 0))].parent;
  ASSERT_GT(group, 0);
  const int groupId = grid->Rows().Rows()[static_cast<size_t>(group)].property->GetPropertyId();
  const std::string path = File("size.prp");
  {
    SaveDialogHand dialog("Export", path, m_sim, "grid-export-dialog.png");
    ChooseFromRowMenu(groupId, qv::propgrid::kGridCmdExportFile, "grid-menu-export.png");
    ASSERT_TRUE(WaitUntil([&] { return dialog.Seen() && std::filesystem::exists(path); }, 20000));
  }
  std::ifstream in(path, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(written.find("|104|140|"), std::string::npos) << written;

  ASSERT_TRUE(SelectButton(1));
  const int steps = UndoCount();
  {
    auto dialog = ChooseFile("Import", path, nullptr);
    ChooseFromRowMenu(groupId, qv::propgrid::kGridCmdImportFile, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return dialog->Seen() && Width(1) == 140; }, 20000));
  }
  EXPECT_EQ(UndoCount(), steps + 1);
  ASSERT_TRUE(WaitUntil([&] {
    const int row = grid->Rows().FindRowById(prop::Width, 0);
    return row >= 0 && grid->GetRowProperty(row) && grid->GetRowProperty(row)->GetValueAsString() == "140";
  }));

  // A damaged file is refused with its message, and nothing changes.
  {
    std::ofstream damaged(File("damaged.prp"), std::ios::binary);
    damaged << "Width|104|60|12632256|0|0\nHeight|103|x|1|0\n";
  }
  messages.clear();
  {
    auto dialog = ChooseFile("Import", File("damaged.prp"), nullptr);
    ChooseFromRowMenu(groupId, qv::propgrid::kGridCmdImportFile, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return dialog->Seen() && !messages.empty(); }, 20000));
  }
  EXPECT_EQ(messages, std::vector<std::string>{File("damaged.prp") + ": line 2: the line holds fewer than six fields"});
  EXPECT_EQ(Width(1), 140);
  EXPECT_EQ(UndoCount(), steps + 1);
}

// The grid's menu while the configuration tool drives the program, the
// tool's peer on a private session bus.
class GridMenuToolTest : public GridMenuTest {
 protected:
  void SetUp() override {
    tool.Up();
    GridMenuTest::SetUp();
  }
  void TearDown() override {
    tool.Leave();
    GridMenuTest::TearDown();
    tool.Down();
  }
  ToolPeer tool;
};

// A property file read onto an object from the grid's menu: the tool
// hears of the object before its values change and once they have. A file
// the grid refuses changes nothing, and the tool hears nothing.
TEST_F(GridMenuToolTest, APropertyFileReadOntoAnObjectIsToldToTheToolBeforeAndAfter) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(tool.Connect(*shell));
  ASSERT_TRUE(SelectButton(1));
  const int group = grid->Rows().Rows()[static_cast<size_t>(grid->Rows().FindRowById(prop::Width, 0))].parent;
  ASSERT_GT(group, 0);
  const int groupId = grid->Rows().Rows()[static_cast<size_t>(group)].property->GetPropertyId();
  const std::string path = File("wide.prp");
  std::ofstream(path, std::ios::binary) << "Width|104|140|0|0|0\n";
  tool.client->heard.clear();
  {
    auto dialog = ChooseFile("Import", path, nullptr);
    ChooseFromRowMenu(groupId, qv::propgrid::kGridCmdImportFile, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return dialog->Seen() && Width(1) == 140; }, 20000));
  }
  // What was sent has arrived once the tool's next call is answered.
  ASSERT_EQ(tool.Call("Fire").error, "");
  const std::string id = std::to_string(buttons[1]->m_nKelvoObjectId);
  EXPECT_EQ(tool.Heard("WM_WIZARD_PROPERTIESCHANGED"), (std::vector<std::string>{id + ",0", id + ",1"}));

  std::ofstream(File("damaged.prp"), std::ios::binary) << "Width|104|60|12632256|0|0\nHeight|103|x|1|0\n";
  tool.client->heard.clear();
  messages.clear();
  {
    auto dialog = ChooseFile("Import", File("damaged.prp"), nullptr);
    ChooseFromRowMenu(groupId, qv::propgrid::kGridCmdImportFile, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return dialog->Seen() && !messages.empty(); }, 20000));
  }
  ASSERT_EQ(tool.Call("Fire").error, "");
  EXPECT_EQ(Width(1), 140);
  EXPECT_EQ(tool.Heard("WM_WIZARD_PROPERTIESCHANGED"), std::vector<std::string>{});
}

// A name typed without the extension names the file with it: a file
// there already under that name is replaced only when the designer agrees.
TEST_F(GridMenuTest, APropertyFileTypedWithoutItsExtensionReplacesAnotherOnlyWhenAgreed) {
  const int groupId = WidenFirstButton();
  ASSERT_GT(groupId, 0);
  const std::string path = File("kept.prp");
  const auto contents = [&] {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  // The file is made once the name is typed: made before, the name box
  // would offer it as the name's completion.
  const auto makeOld = [&] {
    std::ofstream old(path, std::ios::binary);
    old << "Width|104|60|12632256|0|0\n";
  };
  const std::string question = path + " already exists.\nDo you want to replace it?";
  messages.clear();
  {
    SaveDialogHand dialog("Export", File("kept"), m_sim, nullptr, makeOld);
    ChooseFromRowMenu(groupId, qv::propgrid::kGridCmdExportFile, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return dialog.Seen() && !messages.empty(); }, 20000));
  }
  EXPECT_EQ(messages, std::vector<std::string>{question});
  EXPECT_EQ(contents(), "Width|104|60|12632256|0|0\n");
  messages.clear();
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  std::filesystem::remove(path);
  {
    SaveDialogHand dialog("Export", File("kept"), m_sim, nullptr, makeOld);
    ChooseFromRowMenu(groupId, qv::propgrid::kGridCmdExportFile, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return dialog.Seen() && contents().find("|104|140|") != std::string::npos; }, 20000));
  }
  EXPECT_EQ(messages, std::vector<std::string>{question});
  answer = nullptr;
}

// An animation's second frame dragged by its name onto the first: the
// frames change places, as one undo step.
TEST_F(GridMenuTest, AnAnimationsFrameDraggedOntoAnotherTakesItsPlace) {
  ASSERT_TRUE(Start());
  CAnimatedObject* animation = AddAnimation({"\\pics\\one.png", "\\pics\\two.png", "\\pics\\three.png"});
  ASSERT_NE(animation, nullptr);
  std::vector<int> frames;
  for (int i = 0; i < grid->Rows().GetRowCount(); ++i)
    if (grid->Rows().Rows()[static_cast<size_t>(i)].property->GetPropertyId() == prop::Frame) frames.push_back(i);
  ASSERT_EQ(frames.size(), 3u);
  ShowRow(2309);
  grid->Rows().SelectTreeItem(frames[2]);
  grid->ExpansionChanged();
  SyncWithServer();
  const int steps = UndoCount();
  const wxPoint from = NameOf(frames[1]), to = NameOf(frames[0]);
  ASSERT_TRUE(m_mouse.MoveTo(grid, from));
  ASSERT_TRUE(m_mouse.Down(grid));
  for (int step = 1; step <= 4; ++step) ASSERT_TRUE(m_mouse.MoveTo(grid, from + (to - from) * step / 4));
  ASSERT_TRUE(WaitUntil([&] { return grid->IsDraggingRow() && grid->GetDropRow() == frames[0]; }));
  SyncWithServer();
  EXPECT_EQ(CheckShot(SettledClientShotUnderPointer(grid), "grid-dragging-frame.png"), "");
  ASSERT_TRUE(m_mouse.Up(grid));
  ASSERT_TRUE(WaitUntil([&] { return animation->GetFrameName(0) == "\\pics\\two.png"; }));
  EXPECT_EQ(animation->GetFrameName(1), "\\pics\\one.png");
  EXPECT_EQ(animation->GetFrameName(2), "\\pics\\three.png");
  EXPECT_EQ(UndoCount(), steps + 1);
  EXPECT_FALSE(grid->IsDraggingRow());
  ASSERT_TRUE(WaitUntil([&] {
    const int first = grid->Rows().FindRowById(prop::Frame, 0);
    return first >= 0 && grid->GetRowProperty(first) && grid->GetRowProperty(first)->GetValueAsString() == "two.png";
  }));
  SyncWithServer();
  EXPECT_EQ(CheckShot(SettledClientShot(grid), "grid-dropped-frame.png"), "");
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_TRUE(WaitUntil([&] { return animation->GetFrameName(0) == "\\pics\\one.png"; }));
}

// A frame dragged to the grid's bottom edge scrolls the list until it
// ends; dropped on a frame that came into view, it takes that place.
// Escape during a drag ends it without a drop.
TEST_F(GridMenuTest, AFrameDraggedToTheBottomEdgeScrollsTheListAndIsDroppedFurtherDown) {
  ASSERT_TRUE(Start());
  std::vector<std::string> names;
  for (int i = 1; i <= 40; ++i) names.push_back("\\pics\\f" + std::to_string(i) + ".png");
  auto* animation = dynamic_cast<CAnimatedObject*>(CQWNObjectFactory().NewObject(25, TRUE, 400, 300, 480, 360));
  ASSERT_NE(animation, nullptr);
  for (const std::string& name : names) animation->AddFrameName(name.c_str());
  animation->SetPageItem(session.page);
  ASSERT_EQ(session.page->AddObject(animation), 1);
  session.view->SelectDrawObj(animation);
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == animation->GetPropertyTree(); }));
  const int first = ShowRow(2309);
  ASSERT_GE(first, 0);
  // The first frame at the top of the grid, the frames below running past
  // its bottom edge.
  ScrollRowToTop(first);
  const wxPoint from = NameOf(first);
  ASSERT_GT(from.y, 0);
  const int bottom = grid->GetClientSize().y;
  ASSERT_GT(grid->ValueCellOnScreen(first + 39).y, grid->ClientToScreen(wxPoint(0, bottom)).y);
  const int steps = UndoCount();

  // Escape while dragging: the drag ends, nothing moves.
  ASSERT_TRUE(m_mouse.MoveTo(grid, from));
  ASSERT_TRUE(m_mouse.Down(grid));
  ASSERT_TRUE(m_mouse.MoveTo(grid, from + wxPoint(0, 30)));
  ASSERT_TRUE(m_mouse.MoveTo(grid, from + wxPoint(0, 60)));
  ASSERT_TRUE(WaitUntil([&] { return grid->IsDraggingRow(); }));
  // Escape held while the pointer moves.
  m_sim.KeyDown(WXK_ESCAPE);
  ASSERT_TRUE(WaitUntil([] { return wxGetKeyState(WXK_ESCAPE); }));
  ASSERT_TRUE(m_mouse.MoveTo(grid, from + wxPoint(0, 40)));
  ASSERT_TRUE(WaitUntil([&] { return !grid->IsDraggingRow(); }));
  m_sim.KeyUp(WXK_ESCAPE);
  ASSERT_TRUE(WaitUntil([] { return !wxGetKeyState(WXK_ESCAPE); }));
  ASSERT_TRUE(m_mouse.Up(grid));
  PumpUntilIdle();
  EXPECT_EQ(animation->GetFrameName(0), names[0].c_str());
  EXPECT_EQ(UndoCount(), steps);

  // Held within a row of the bottom edge, the list scrolls by itself (the
  // press away from the last, which would make a double click of it).
  ScrollRowToTop(first);
  const int top = grid->GetViewStart().y;
  const wxPoint again = from + wxPoint(-grid->GetSplitterPosition() / 4, 0);
  ASSERT_TRUE(m_mouse.MoveTo(grid, again));
  ASSERT_TRUE(m_mouse.Down(grid));
  // Within the last row of the grid as it is now (the grid's height may
  // have changed since the first drag).
  const wxPoint edge(from.x, grid->GetClientSize().y - std::max(2, grid->GetRowHeight() / 3));
  for (int step = 1; step <= 4; ++step) ASSERT_TRUE(m_mouse.MoveTo(grid, again + (edge - again) * step / 4));
  ASSERT_TRUE(WaitUntil([&] { return grid->IsDraggingRow() && grid->GetViewStart().y > top + 3; }, 10000))
      << grid->GetViewStart().y;
  SyncWithServer();
  // Back over the middle of the grid: a frame further down takes the drop.
  ASSERT_TRUE(m_mouse.MoveTo(grid, wxPoint(from.x, bottom / 2)));
  int target = -1;
  ASSERT_TRUE(WaitUntil([&] {
    target = grid->GetDropRow();
    return target > first + 1 && grid->Rows().GetRow(target) &&
           grid->Rows().GetRow(target)->property->GetPropertyId() == prop::Frame;
  })) << grid->GetDropRow();
  const int place = target - first;
  ASSERT_TRUE(m_mouse.Up(grid));
  ASSERT_TRUE(WaitUntil([&] { return animation->GetFrameName(place) == names[0].c_str(); })) << place;
  EXPECT_EQ(animation->GetFrameName(0), names[1].c_str());
  EXPECT_EQ(animation->GetFrameCount(), 40);
  EXPECT_EQ(UndoCount(), steps + 1);
  SyncWithServer();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(SettledClientShot(grid), "grid-drag-scrolled-dropped.png"), "");
  EXPECT_TRUE(messages.empty()) << Said();
}

// The frames' menu entries: a frame deleted from its row's menu, a blank
// frame added from the frame list's, and the name column sized to its texts.
TEST_F(GridMenuTest, FramesAreDeletedAndAddedFromTheirRowsMenus) {
  ASSERT_TRUE(Start());
  auto* animation = dynamic_cast<CAnimatedObject*>(CQWNObjectFactory().NewObject(25, TRUE, 400, 300, 480, 360));
  ASSERT_NE(animation, nullptr);
  for (const char* name : {"\\pics\\one.png", "\\pics\\two.png"}) animation->AddFrameName(name);
  animation->SetPageItem(session.page);
  ASSERT_EQ(session.page->AddObject(animation), 1);
  session.view->SelectDrawObj(animation);
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == animation->GetPropertyTree(); }));
  const int steps = UndoCount();
  const int first = ShowRow(2309);
  ASSERT_GE(first, 0);
  ChooseFromMenuAt(first, qv::propgrid::kGridCmdDeleteFrame, "grid-menu-frame.png");
  ASSERT_TRUE(WaitUntil([&] { return animation->GetFrameCount() == 1; }));
  EXPECT_EQ(animation->GetFrameName(0), "\\pics\\two.png");
  const int list = grid->Rows().Rows()[static_cast<size_t>(grid->Rows().FindRowById(prop::Frame, 0))].parent;
  ASSERT_GT(list, 0);
  ChooseFromMenuAt(list, qv::propgrid::kGridCmdAddBlankFrame, "grid-menu-frames.png");
  ASSERT_TRUE(WaitUntil([&] { return animation->GetFrameCount() == 2; }));
  EXPECT_EQ(UndoCount(), steps + 2);
  // A name column too narrow for its names is widened to them.
  grid->SetSplitterPosition(40);
  ChooseFromMenuAt(list, qv::propgrid::kGridCmdAutoColumnSize, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return grid->GetSplitterPosition() > 100; })) << grid->GetSplitterPosition();
  SyncWithServer();
  EXPECT_EQ(CheckShot(SettledClientShot(grid), "grid-frames-changed.png"), "");
}

// Neither column of the grid is ever narrower than 20 pixels, so no press
// has to open one: the divider dragged to the left edge stops short of
// it, a name column kept narrower (the grid was last used in a pane too
// narrow for its labels, and the width was kept) is not taken, and the
// value column keeps its 51 pixels.
TEST_F(GridMenuTest, NeitherColumnOfTheGridIsEverNarrowerThanTwentyPixels) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(SelectButton(0));
  PumpUntilIdle();
  wxPGProperty* second = grid->GetRowProperty(1);
  ASSERT_NE(second, nullptr);
  const wxRect place = grid->GetPropertyRect(second, second);
  const wxPoint from = grid->CalcScrolledPosition(wxPoint(grid->GetSplitterPosition(), place.y + place.height / 2));
  ASSERT_TRUE(m_mouse.Drag(grid, from, wxPoint(2, from.y), 8));
  PumpUntilIdle();
  EXPECT_GE(grid->GetSplitterPosition(), 20);
  SyncWithServer();
  EXPECT_EQ(CheckShot(SettledClientShot(grid), "grid-name-column-narrowest.png"), "");
  CWinAppProfile narrow{"QuorvelNarrowGrid"};
  narrow.SetRegistryKey("Norvane");
  qv::windows::CBarLayoutStore store(narrow);
  store.WriteGridColumnWidths(6, 300);
  grid->LoadColumnWidths(store);
  PumpUntilIdle();
  EXPECT_GE(grid->GetSplitterPosition(), 20);
  // The divider dragged to the right edge leaves the values their room.
  const wxPoint at = grid->CalcScrolledPosition(wxPoint(grid->GetSplitterPosition(), place.y + place.height / 2));
  ASSERT_TRUE(m_mouse.Drag(grid, at, wxPoint(grid->GetClientSize().x - 2, at.y), 8));
  PumpUntilIdle();
  EXPECT_GE(grid->GetClientSize().x - grid->GetSplitterPosition(), 51);
}

// Delete on an animation's frame row, its name clicked so that the grid
// has the keys, deletes that frame as one undo step.
TEST_F(GridMenuTest, DeleteOnAFramesRowDeletesTheFrame) {
  ASSERT_TRUE(Start());
  CAnimatedObject* animation = AddAnimation({"\\pics\\one.png", "\\pics\\two.png", "\\pics\\three.png"});
  ASSERT_NE(animation, nullptr);
  const int first = ShowRow(2309);
  ASSERT_GE(first, 0);
  const int second = first + 1;
  ASSERT_EQ(grid->Rows().Rows()[static_cast<size_t>(second)].property->GetPropertyId(), 2309);
  ASSERT_NO_FATAL_FAILURE(ClickName(second));
  const int steps = UndoCount();
  m_sim.Char(WXK_DELETE);
  ASSERT_TRUE(WaitUntil([&] { return animation->GetFrameCount() == 2; }));
  EXPECT_EQ(animation->GetFrameName(0), "\\pics\\one.png");
  EXPECT_EQ(animation->GetFrameName(1), "\\pics\\three.png");
  EXPECT_EQ(UndoCount(), steps + 1);
  // Delete on a row that is no frame deletes nothing.
  const int list = grid->Rows().Rows()[static_cast<size_t>(grid->Rows().FindRowById(prop::Frame, 0))].parent;
  ASSERT_NO_FATAL_FAILURE(ClickName(list));
  m_sim.Char(WXK_DELETE);
  SyncWithServer();
  EXPECT_EQ(animation->GetFrameCount(), 2);
  EXPECT_EQ(UndoCount(), steps + 1);
  EXPECT_EQ(CheckShot(SettledClientShot(grid), "grid-frame-deleted-by-key.png"), "");
}

// A double click on a group's name closes it and a second one opens it
// again; the root row stays open.
TEST_F(GridMenuTest, ADoubleClickOnAGroupsNameClosesAndOpensIt) {
  const int width = StartOnRow(104);
  ASSERT_GE(width, 0);
  const int group = GroupOf(width);
  ASSERT_GT(group, 0);
  // Each double click a few pixels beside the last, so that the toolkit
  // does not take its first press for a third click of the last.
  int shift = 0;
  const auto doubleClick = [&](int index) {
    shift = shift == 0 ? 12 : 0;
    ASSERT_TRUE(m_mouse.MoveTo(grid, NameOf(index) + wxPoint(shift, 0)));
    m_mouse.Simulator().MouseDblClick();
  };
  doubleClick(group);
  ASSERT_TRUE(WaitUntil([&] { return !grid->GetRowProperty(group)->IsExpanded(); }));
  EXPECT_FALSE(grid->Rows().IsRowListed(width));
  SyncWithServer();
  EXPECT_EQ(CheckShot(SettledClientShot(grid), "grid-group-closed-by-double-click.png"), "");
  doubleClick(group);
  ASSERT_TRUE(WaitUntil([&] { return grid->GetRowProperty(group)->IsExpanded(); }));
  EXPECT_TRUE(grid->Rows().IsRowListed(width));
  const int listed = grid->Rows().GetListedCount();
  grid->EnsureVisible(grid->GetRowProperty(0));
  SyncWithServer();
  doubleClick(0);
  SyncWithServer();
  EXPECT_TRUE(grid->GetRowProperty(0)->IsExpanded());
  EXPECT_EQ(grid->Rows().GetListedCount(), listed);
}

// F3 and F4 pressed while the grid has the keys show or hide the page's
// join numbers and group marks, as they do on the page itself.
TEST_F(GridMenuTest, F3AndF4InTheGridShowOrHideThePagesJoinNumbersAndGroupMarks) {
  const int width = StartOnRow(104);
  ASSERT_GE(width, 0);
  const int group = GroupOf(width);
  ASSERT_NO_FATAL_FAILURE(ClickName(group));
  const bool joins = qv::objects::DisplaysJoins(&GetQuorvelApp()),
             groups = qv::objects::DisplaysGroups(&GetQuorvelApp());
  m_sim.Char(WXK_F3);
  ASSERT_TRUE(WaitUntil([&] { return qv::objects::DisplaysJoins(&GetQuorvelApp()) != joins; }));
  SyncWithServer();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "grid-f3-join-numbers.png"), "");
  m_sim.Char(WXK_F4);
  ASSERT_TRUE(WaitUntil([&] { return qv::objects::DisplaysGroups(&GetQuorvelApp()) != groups; }));
  EXPECT_EQ(wxWindow::FindFocus(), grid);
  m_sim.Char(WXK_F3);
  ASSERT_TRUE(WaitUntil([&] { return qv::objects::DisplaysJoins(&GetQuorvelApp()) == joins; }));
  m_sim.Char(WXK_F4);
  ASSERT_TRUE(WaitUntil([&] { return qv::objects::DisplaysGroups(&GetQuorvelApp()) == groups; }));
}

// Ctrl+Z and Ctrl+Y pressed while the grid has the keys undo and redo the
// page's last step, a value edited in the grid among them.
TEST_F(GridMenuTest, CtrlZAndCtrlYInTheGridUndoAndRedoAnEditedValue) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(SelectButton(0));
  grid->EditRow(grid->Rows().FindRowById(prop::Width, 0), "77");
  ASSERT_TRUE(WaitUntil([&] { return Width(0) == 77; }));
  const int width = ShowRow(104);
  ASSERT_GE(width, 0);
  const int group = GroupOf(width);
  ASSERT_NO_FATAL_FAILURE(ClickName(group));
  m_sim.Char('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return Width(0) == 120; }));
  ASSERT_TRUE(WaitUntil([&] {
    const int row = grid->Rows().FindRowById(prop::Width, 0);
    return row >= 0 && grid->Rows().Rows()[static_cast<size_t>(row)].value == "120";
  }));
  ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == grid; }));
  m_sim.Char('y', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return Width(0) == 77; }));
  ASSERT_TRUE(WaitUntil([&] {
    const int row = grid->Rows().FindRowById(prop::Width, 0);
    return row >= 0 && grid->Rows().Rows()[static_cast<size_t>(row)].value == "77";
  }));
}

// Enter while the grid has the keys: on a group's row it closes or opens
// the group; on a list's row it opens the row's drop list.
TEST_F(GridMenuTest, EnterOnAGroupSwitchesItAndOnAListRowOpensItsList) {
  const int locked = StartOnRow(105);
  ASSERT_GE(locked, 0);
  const int group = GroupOf(locked);
  ASSERT_NO_FATAL_FAILURE(ClickName(group));
  m_sim.Char(WXK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return !grid->GetRowProperty(group)->IsExpanded(); }));
  EXPECT_FALSE(grid->Rows().IsRowListed(locked));
  m_sim.Char(WXK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return grid->GetRowProperty(group)->IsExpanded(); }));
  EXPECT_TRUE(grid->Rows().IsRowListed(locked));
  SyncWithServer();
  ASSERT_NO_FATAL_FAILURE(ClickName(locked));
  m_sim.Char(WXK_RETURN);
  wxOwnerDrawnComboBox* list = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    list = dynamic_cast<wxOwnerDrawnComboBox*>(grid->GetEditorControl());
    return list && list->IsPopupShown();
  }));
  SyncWithServer();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "grid-enter-list.png"), "");
  list->Dismiss();
}

// The rows follow the object: a button moved and resized on the page by
// the arrow keys shows its new place and size in the grid at once.
TEST_F(GridMenuTest, TheRowsShowWhereTheButtonWasMovedOnThePage) {
  const int left = StartOnRow(102);
  ASSERT_GE(left, 0);
  const auto shown = [&](int id) {
    const int row = grid->Rows().FindRowById(id, 0);
    return row >= 0 ? std::string(grid->Rows().Rows()[static_cast<size_t>(row)].value.GetString()) : std::string();
  };
  const auto onScreen = [&](int id) {
    const int row = grid->Rows().FindRowById(id, 0);
    wxPGProperty* property = row >= 0 ? grid->GetRowProperty(row) : nullptr;
    return property ? property->GetValueAsString().utf8_string() : std::string();
  };
  ASSERT_EQ(shown(102), "40");
  session.window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == session.window; }));
  m_sim.Char(WXK_RIGHT);
  ASSERT_TRUE(WaitUntil([&] { return buttons[0]->GetPosition().left != 40; }));
  const std::string moved = std::to_string(buttons[0]->GetPosition().left);
  ASSERT_TRUE(WaitUntil([&] { return shown(102) == moved && onScreen(102) == moved; }))
      << shown(102) << " " << onScreen(102) << " " << moved;
  m_sim.Char(WXK_RIGHT, wxMOD_SHIFT);
  ASSERT_TRUE(WaitUntil([&] { return buttons[0]->GetPosition().Width() != 120; }));
  const std::string wide = std::to_string(buttons[0]->GetPosition().Width());
  ASSERT_TRUE(WaitUntil([&] { return shown(104) == wide && onScreen(104) == wide; }))
      << shown(104) << " " << onScreen(104) << " " << wide;
  SyncWithServer();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "grid-follows-moved-button.png"), "");
}

// A double click on a list's value (another row selected) opens the list.
TEST_F(GridMenuTest, ADoubleClickOnAListsValueOpensTheList) {
  const int locked = StartOnRow(105);
  ASSERT_GE(locked, 0);
  ASSERT_GE(ShowRow(104), 0);
  const wxRect cell = grid->ValueCellOnScreen(locked);
  // Left of the drop arrow.
  ASSERT_TRUE(m_mouse.MoveTo(grid, grid->ScreenToClient(wxPoint(cell.x + 12, cell.y + cell.height / 2))));
  m_mouse.Simulator().MouseDblClick();
  wxOwnerDrawnComboBox* list = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    list = dynamic_cast<wxOwnerDrawnComboBox*>(grid->GetEditorControl());
    return list && list->IsPopupShown();
  }));
  SyncWithServer();
  EXPECT_EQ(CheckShot(SettledClientShot(grid), "grid-double-click-list.png"), "");
  list->Dismiss();
}

// A double click acts on the column its first press chose: on a list's
// name it leaves the list closed, on its value it opens it; a press below
// the rows edits nothing and leaves the column where it was.
TEST_F(GridMenuTest, ADoubleClickOpensAListOnlyFromItsValueColumn) {
  const int locked = StartOnRow(105);
  ASSERT_GE(locked, 0);
  ASSERT_GE(ShowRow(104), 0);
  ASSERT_TRUE(WaitUntil([&] { return grid->GetRowProperty(locked) != nullptr; }));
  auto listShown = [&] {
    auto* list = dynamic_cast<wxOwnerDrawnComboBox*>(grid->GetEditorControl());
    return list && list->IsPopupShown();
  };
  // On the name: the row is selected, its list stays closed.
  ASSERT_TRUE(m_mouse.MoveTo(grid, NameOf(locked)));
  m_mouse.Simulator().MouseDblClick();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetSelectedRow() == locked; }));
  EXPECT_EQ(grid->GetKeyboardColumn(), 0);
  PumpUntilIdle();
  SyncWithServer();
  EXPECT_FALSE(listShown());
  EXPECT_EQ(CheckShot(SettledClientShot(grid), "grid-double-click-list-name.png"), "");
  // Below the rows: nothing moves.
  const wxRect last = grid->ValueCellOnScreen(grid->Rows().GetRowItem(grid->Rows().GetListedCount() - 1));
  const wxPoint below = grid->ScreenToClient(wxPoint(last.x + 12, last.GetBottom() + 12));
  if (!last.IsEmpty() && below.y < grid->GetClientSize().y - 4) {
    ASSERT_TRUE(m_mouse.MoveTo(grid, below));
    ASSERT_TRUE(m_mouse.Click(grid));
    PumpUntilIdle();
    EXPECT_EQ(grid->GetKeyboardColumn(), 0);
    EXPECT_EQ(grid->Rows().GetSelectedRow(), locked);
  }
  // Another row's name pressed (the list's row left), then a double click
  // on the list's value: the list opens.
  const int width = grid->Rows().FindRowById(prop::Width, 0);
  ASSERT_TRUE(m_mouse.MoveTo(grid, NameOf(width)));
  ASSERT_TRUE(m_mouse.Click(grid));
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetSelectedRow() == width; }));
  EXPECT_EQ(grid->GetKeyboardColumn(), 0);
  const wxRect cell = grid->ValueCellOnScreen(locked);
  ASSERT_TRUE(m_mouse.MoveTo(grid, grid->ScreenToClient(wxPoint(cell.x + 12, cell.y + cell.height / 2))));
  m_mouse.Simulator().MouseDblClick();
  ASSERT_TRUE(WaitUntil(listShown));
  EXPECT_EQ(grid->GetKeyboardColumn(), 1);
  SyncWithServer();
  EXPECT_EQ(CheckShot(SettledClientShot(grid), "grid-double-click-list-value.png"), "");
  dynamic_cast<wxOwnerDrawnComboBox*>(grid->GetEditorControl())->Dismiss();
}

// "<Dynamic...>" of a list runs the program's dynamic-graphic dialog for
// the row selected; what it answers is the cell's text.
TEST_F(GridMenuTest, TheDynamicGraphicChooserRunsTheDialogForTheSelectedRow) {
  const int width = StartOnRow(104);
  ASSERT_GE(width, 0);
  ClickName(width);
  CProperty* asked = nullptr;
  CDrawObj* owner = nullptr;
  // The frame gave its grid the program's dialog; this one answers.
  const qv::propgrid::DynamicGraphicDialog program = grid->GetDynamicGraphicDialog();
  EXPECT_TRUE(static_cast<bool>(program));
  grid->UseDynamicGraphicDialog(
      [&](CPrjDoc&, CDrawObj& object, CProperty& property,
          const qv::propgrid::DynamicGraphicOpening&) -> std::optional<qv::propgrid::DynamicGraphicChoice> {
        owner = &object;
        asked = &property;
        qv::propgrid::DynamicGraphicChoice choice;
        choice.params = "|0|0|C:/feed.png|0|0|1";
        choice.path = "C:/feed.png";
        return choice;
      });
  EXPECT_EQ(grid->ChooseDynamicGraphic("<Dynamic...>"), "<Dynamic Graphic>C:/feed.png");
  EXPECT_EQ(owner, buttons[0]);
  EXPECT_EQ(asked, grid->Rows().Rows()[static_cast<size_t>(width)].property);
  // A grid without a dialog: the entry's text comes back.
  grid->UseDynamicGraphicDialog({});
  EXPECT_EQ(grid->ChooseDynamicGraphic("<Dynamic...>"), "<Dynamic...>");
  grid->UseDynamicGraphicDialog(program);
}

// A list of more entries than twelve shows twelve at once and scrolls.
TEST_F(GridMenuTest, ALongListShowsTwelveEntriesAtOnceAndScrolls) {
  ASSERT_TRUE(Start());
  // Pages enough for the button's page flip list.
  CPrjDoc* document = session.page->GetDocument();
  ASSERT_NE(document, nullptr);
  for (int i = 1; i <= 12; ++i)
    ASSERT_NE(document->CreatePageItem(("Extra " + std::to_string(i)).c_str(), FALSE), nullptr);
  ASSERT_TRUE(SelectButton(0));
  int found = -1;
  for (int i = 0; i < grid->Rows().GetRowCount() && found < 0; ++i) {
    const qv::propgrid::GridRow& row = grid->Rows().Rows()[static_cast<size_t>(i)];
    const size_t entries = (row.offered.empty() ? row.choices : row.offered).size();
    if (row.editable && entries > 12 &&
        (row.control == qv::propgrid::kControlDropList || row.control == qv::propgrid::kControlSortedDropList))
      found = i;
  }
  size_t most = 0;
  for (const qv::propgrid::GridRow& row : grid->Rows().Rows())
    most = std::max(most, (row.offered.empty() ? row.choices : row.offered).size());
  ASSERT_GE(found, 0) << "the button has no list of more than twelve entries, at most " << most;
  grid->Rows().SelectTreeItem(found);
  grid->ExpansionChanged();
  wxOwnerDrawnComboBox* list = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    wxPGProperty* cell = grid->GetRowProperty(found);
    if (!cell) return false;
    grid->EnsureVisible(cell);
    if (grid->GetSelection() != cell) grid->SelectProperty(cell, true);
    list = dynamic_cast<wxOwnerDrawnComboBox*>(grid->GetEditorControl());
    return list != nullptr;
  }));
  // The list holds the row's entries, each once.
  const qv::propgrid::GridRow& row = grid->Rows().Rows()[static_cast<size_t>(found)];
  std::vector<std::string> offered, listed;
  for (const CString& entry : row.offered.empty() ? row.choices : row.offered) offered.emplace_back(entry.GetString());
  for (unsigned i = 0; i < list->GetCount(); ++i) listed.emplace_back(list->GetString(i).utf8_string());
  std::sort(offered.begin(), offered.end());
  std::sort(listed.begin(), listed.end());
  ASSERT_EQ(listed, offered);
  list->Popup();
  ASSERT_TRUE(WaitUntil([&] { return list->IsPopupShown(); }));
  SyncWithServer();
  PumpUntilIdle();
  // Twelve whole entries in the list's height; the others are scrolled to.
  auto* entries = dynamic_cast<wxVListBoxComboPopup*>(list->GetPopupControl());
  ASSERT_NE(entries, nullptr);
  ASSERT_GT(entries->GetLineHeight(0), 0);
  EXPECT_EQ(entries->GetClientSize().y / entries->GetLineHeight(0), 12)
      << entries->GetClientSize().y << " high, entries " << entries->GetLineHeight(0);
  EXPECT_EQ(entries->GetRowCount(), list->GetCount());
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "grid-long-list.png"), "");
  list->Dismiss();
}

// The keys of the rows: on a group row (which has no cell editor to take
// the keys), Ctrl+V with nothing copied says so, and Ctrl+C and Ctrl+V copy
// the group's values from one object onto another.
TEST_F(GridMenuTest, CtrlCAndCtrlVOnAGroupRowCopyItsValuesOntoAnotherObject) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(SelectButton(0));
  grid->EditRow(grid->Rows().FindRowById(prop::Height, 0), "44");
  ASSERT_TRUE(WaitUntil([&] { return buttons[0]->GetPosition().Height() == 44; }));
  // A click on the group's name selects it, the grid keeping the keys.
  const auto clickGroup = [&] {
    const int height = ShowRow(103);
    ASSERT_GE(height, 0);
    const int group = grid->Rows().Rows()[static_cast<size_t>(height)].parent;
    const wxRect cell = grid->ValueCellOnScreen(group);
    ASSERT_TRUE(m_mouse.MoveTo(
        grid, wxPoint(grid->GetSplitterPosition() / 2, grid->ScreenToClient(cell.GetPosition()).y + cell.height / 2)));
    ASSERT_TRUE(m_mouse.Click(grid));
    ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetSelectedRow() == group; }));
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == grid; }));
  };
  clickGroup();
  messages.clear();
  m_sim.Char('v', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); }));
  EXPECT_EQ(messages, std::vector<std::string>{"Unable to paste property"});
  m_sim.Char('c', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return grid->Clipboard().root != nullptr; }));
  ASSERT_TRUE(SelectButton(1));
  clickGroup();
  const int steps = UndoCount();
  m_sim.Char('v', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return buttons[1]->GetPosition().Height() == 44; }));
  EXPECT_EQ(buttons[1]->GetPosition().Width(), 120);
  EXPECT_EQ(buttons[1]->GetPosition().left, 40);
  EXPECT_EQ(UndoCount(), steps + 1);
  SyncWithServer();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "grid-pasted-by-keys.png"), "");
}

// A vertical list's text items: one added from the items' row menu, one
// deleted from its own row's.
TEST_F(GridMenuTest, AListsTextItemIsAddedAndDeletedFromTheRowsMenus) {
  ASSERT_TRUE(Start());
  CVerticalScrollList* list = AddVerticalList();
  ASSERT_NE(list, nullptr);
  const int before = list->GetListItemCount();
  const int steps = UndoCount();
  const int items = ShowRow(2700);
  ASSERT_GE(items, 0);
  ChooseFromMenuAt(items, qv::propgrid::kGridCmdAddTextItem, "grid-menu-text-items.png");
  ASSERT_TRUE(WaitUntil([&] { return list->GetListItemCount() == before + 1; }));
  EXPECT_EQ(list->GetListItem(before)->m_strText, CString("Item ") + std::to_string(before + 1).c_str());
  // The new item's row is selected and shown.
  ASSERT_TRUE(WaitUntil([&] {
    const GridRow* row = grid->Rows().GetRow(grid->Rows().GetSelectedRow());
    return row && row->property->GetPropertyId() == 2701 && row->property->GetSubItemNumber() == before;
  }));
  SyncWithServer();
  EXPECT_EQ(CheckShot(SettledClientShot(grid), "grid-text-item-added.png"), "");
  ChooseFromMenuAt(grid->Rows().GetSelectedRow(), qv::propgrid::kGridCmdDeleteTextItem, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return list->GetListItemCount() == before; }));
  EXPECT_EQ(UndoCount(), steps + 2);
}

// A vertical list's third text item dragged by its name onto the first:
// its picture follows the pointer, and it goes before the first, as one
// undo step.
TEST_F(GridMenuTest, AListsTextItemDraggedOntoAnotherTakesItsPlace) {
  ASSERT_TRUE(Start());
  CVerticalScrollList* list = AddVerticalList();
  ASSERT_NE(list, nullptr);
  while (list->GetListItemCount() < 3) {
    grid->Rows().SelectRow(ShowRow(2700));
    ASSERT_TRUE(grid->Commands().AddTextItem());
  }
  const CString first = list->GetListItem(0)->m_strText, third = list->GetListItem(2)->m_strText;
  ASSERT_NE(first, third);
  auto itemRow = [&](int item) {
    for (int i = 0; i < grid->Rows().GetRowCount(); ++i) {
      const CProperty* p = grid->Rows().Rows()[static_cast<size_t>(i)].property;
      if (p->GetPropertyId() == 2701 && p->GetSubItemNumber() == item) return i;
    }
    return -1;
  };
  // The items shown, the rows below them closed.
  grid->Rows().SelectTreeItem(itemRow(2));
  grid->ExpansionChanged();
  for (int item = 0; item < 3; ++item)
    if (wxPGProperty* cell = grid->GetRowProperty(itemRow(item))) grid->Collapse(cell);
  grid->EnsureVisible(grid->GetRowProperty(itemRow(0)));
  PumpUntilIdle();
  SyncWithServer();
  const int steps = UndoCount();
  const int target = itemRow(0);
  const wxPoint from = NameOf(itemRow(2)), to = NameOf(target);
  ASSERT_TRUE(m_mouse.MoveTo(grid, from));
  ASSERT_TRUE(m_mouse.Down(grid));
  for (int step = 1; step <= 4; ++step) ASSERT_TRUE(m_mouse.MoveTo(grid, from + (to - from) * step / 4));
  ASSERT_TRUE(WaitUntil([&] { return grid->IsDraggingRow() && grid->GetDropRow() == target; }));
  // The picture's corner at the pointer.
  ASSERT_TRUE(WaitUntil([&] { return grid->IsDragPictureShown(); }));
  EXPECT_EQ(grid->DragPictureOnScreen().GetTopLeft(), grid->ClientToScreen(to));
  SyncWithServer();
  EXPECT_EQ(CheckShot(SettledClientShotUnderPointer(grid), "grid-dragging-text-item.png"), "");
  ASSERT_TRUE(m_mouse.Up(grid));
  ASSERT_TRUE(WaitUntil([&] { return list->GetListItem(0)->m_strText == third; }));
  EXPECT_EQ(list->GetListItem(1)->m_strText, first);
  EXPECT_EQ(UndoCount(), steps + 1);
  EXPECT_FALSE(grid->IsDragPictureShown());
  SyncWithServer();
  EXPECT_EQ(CheckShot(SettledClientShot(grid), "grid-dropped-text-item.png"), "");
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_TRUE(WaitUntil([&] { return list->GetListItem(0)->m_strText == first; }));
}

}  // namespace

namespace {

// A button's modes: the mode list's menu adds one, Alt+A on the list adds
// the next, and a mode's own menu deletes it after the question.
TEST_F(GridMenuTest, AButtonsModesAreAddedFromTheMenuAndByKeysAndDeletedFromTheirRow) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(SelectButton(0));
  CDrawObj* button = buttons[0];
  const auto modes = [&] { return static_cast<int>(button->GetInactiveStateList()->GetCount()) - 1; };
  grid->EditRow(grid->Rows().FindRowById(prop::ModeJoin, 0), "12");
  ASSERT_TRUE(WaitUntil([&] { return button->m_nInactiveModeJoin == 12; }));
  const int steps = UndoCount();
  ASSERT_GE(ShowRow(3900), 0);
  ASSERT_NO_FATAL_FAILURE(ScrollRowToTop(ShowRow(3900)));
  ChooseFromMenuAt(grid->Rows().FindRowById(prop::ModeList, 0), qv::propgrid::kGridCmdAddMode, "grid-menu-modes.png");
  ASSERT_TRUE(WaitUntil([&] { return modes() == 1 && grid->Rows().FindRowById(prop::ModeRow, 1) >= 0; }));
  EXPECT_EQ(UndoCount(), steps + 1);

  // Alt+A on the mode list adds the next mode.
  ASSERT_GE(ShowRow(3900), 0);
  grid->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == grid; }));
  RepeatUntil([&] { Press('a', wxMOD_ALT); }, [&] { return modes() >= 2; }, 3, 5000);
  ASSERT_TRUE(WaitUntil([&] { return modes() == 2 && grid->Rows().FindRowById(prop::ModeRow, 2) >= 0; }));
  SyncWithServer();
  EXPECT_EQ(CheckShot(SettledClientShot(grid), "grid-modes-added.png"), "");

  // The first mode's menu deletes it once the question is answered Yes.
  int asked = 0;
  const shelltest::ScopedAnswer answering(answer, [&](const qv::ui::MessageBoxRequest& request) {
    if (request.text == "This will delete this Mode permanently. Proceed?") {
      ++asked;
      return IDYES;
    }
    return qv::ui::SafeAnswer(request.style);
  });
  const int first = grid->Rows().FindRowById(prop::ModeRow, 1);
  ASSERT_GE(first, 0);
  ASSERT_NO_FATAL_FAILURE(ScrollRowToTop(first));
  ChooseFromMenuAt(first, qv::propgrid::kGridCmdDeleteMode, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return modes() == 1 && grid->Rows().FindRowById(prop::ModeRow, 1) < 0; }));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(button->GetInactiveStateList()->GetStateAt(1)->GetMode(), 2);
  EXPECT_EQ(UndoCount(), steps + 3);
  answer = nullptr;
}

// Hears what the program posts to a driving tool.
class ToolPostsHeard : public qv::automation::CToolChannel {
 public:
  std::string FindToolWindow() override { return ":1.7"; }
  void Post(const std::string&, UINT message, int wparam, int lparam) override {
    const char* name = qv::automation::ToolMessageName(message);
    posted.push_back(std::string(name ? name : "?") + "(" + std::to_string(wparam) + "," + std::to_string(lparam) +
                     ")");
  }
  void SendData(const std::string&, int, const CString&) override {}
  std::vector<std::string> posted;
};

// While a configuration tool drives the program, a mode added from the
// mode list's menu is told to the tool before and after as the designer's
// own change: the tool, asking whether its last notice came from an undo
// or redo, hears no (after an undo it had heard yes).
TEST_F(GridMenuTest, WhileAToolDrivesTheProgramAModeAddedFromTheMenuIsNotTakenForAnUndoOrRedo) {
  ASSERT_TRUE(Start());
  ToolPostsHeard heard;
  auto owned = std::make_unique<qv::automation::CToolLink>(*shell);
  qv::automation::CToolLink* link = owned.get();
  link->SetChannel(&heard);
  std::unique_ptr<CConfigToolLink> before = GetQuorvelApp().SetConfigToolLink(std::move(owned));
  GetQuorvelApp().SetWizardMode(TRUE);
  struct Restore {
    std::unique_ptr<CConfigToolLink>& before;
    ~Restore() {
      GetQuorvelApp().SetWizardMode(FALSE);
      GetQuorvelApp().SetConfigToolLink(std::move(before));
    }
  } restore{before};
  ASSERT_TRUE(SelectButton(0));
  CDrawObj* button = buttons[0];
  // The mode join set, undone and done again: the tool last heard of a
  // redo.
  grid->EditRow(grid->Rows().FindRowById(1001, 0), "12");
  ASSERT_TRUE(WaitUntil([&] { return button->m_nInactiveModeJoin == 12; }));
  session.page->Undo();
  ASSERT_TRUE(WaitUntil([&] { return button->m_nInactiveModeJoin == 0; }));
  session.page->Redo();
  ASSERT_TRUE(WaitUntil([&] { return button->m_nInactiveModeJoin == 12; }));
  ASSERT_EQ(link->m_bUndoRedo, 1);

  const auto modes = [&] { return static_cast<int>(button->GetInactiveStateList()->GetCount()) - 1; };
  ASSERT_GE(ShowRow(3900), 0);
  ASSERT_NO_FATAL_FAILURE(ScrollRowToTop(ShowRow(3900)));
  heard.posted.clear();
  ChooseFromMenuAt(grid->Rows().FindRowById(3900, 0), qv::propgrid::kGridCmdAddMode, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return modes() == 1 && grid->Rows().FindRowById(3901, 1) >= 0; }));
  SyncWithServer();
  EXPECT_EQ(CheckShot(SettledClientShot(grid), "grid-mode-added-tool-driving.png"), "");
  EXPECT_EQ(link->m_bUndoRedo, 0);
  const std::string id = std::to_string(button->m_nKelvoObjectId);
  const auto told = [&](const std::string& what) { return std::count(heard.posted.begin(), heard.posted.end(), what); };
  EXPECT_EQ(told("WM_WIZARD_PROPERTIESCHANGED(" + id + ",0)"), 1) << ::testing::PrintToString(heard.posted);
  EXPECT_EQ(told("WM_WIZARD_PROPERTIESCHANGED(" + id + ",1)"), 1) << ::testing::PrintToString(heard.posted);
}

// An animation's frames from pictures picked in the import dialog: the
// picture becomes a project image and the animation's next frame.
TEST_F(GridMenuTest, AnAnimationsFrameIsAddedFromAPicturePickedInTheImportDialog) {
  ASSERT_TRUE(Start());
  auto* animation = dynamic_cast<CAnimatedObject*>(CQWNObjectFactory().NewObject(25, TRUE, 400, 100, 500, 200));
  ASSERT_NE(animation, nullptr);
  animation->SetPageItem(session.page);
  ASSERT_EQ(session.page->AddObject(animation), 1);
  session.view->SelectDrawObj(animation);
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == animation->GetPropertyTree(); }));
  int list = -1;
  for (int i = 0; i < grid->Rows().GetRowCount() && list < 0; ++i)
    if (grid->Rows().Rows()[static_cast<size_t>(i)].property->GetDisplayName() == "#Frames") list = i;
  ASSERT_GE(list, 0);
  grid->Rows().SelectTreeItem(list);
  grid->ExpansionChanged();
  grid->EnsureVisible(grid->GetRowProperty(list));
  SyncWithServer();
  const int frames = animation->GetFrameCount();
  std::unique_ptr<FileDialogHand> files =
      ChooseFile("Select Resource(s) to Import", QV_SOURCE_ROOT "/data/ZDLX-1to1.bmp", "grid-add-frames-dialog.png");
  ChooseFromMenuAt(list, qv::propgrid::kGridCmdAddFrames, "grid-menu-add-frames.png");
  ASSERT_TRUE(WaitUntil([&] { return animation->GetFrameCount() == frames + 1; }, 30000));
  EXPECT_TRUE(files->Seen());
  EXPECT_EQ(CPathName(animation->GetFrameName(frames)).GetFileName(), "ZDLX-1to1.bmp");
  EXPECT_NE(session.page->GetDocument()->FindResource(CResourceItem::kImage, "ZDLX-1to1.bmp"), nullptr);
  SyncWithServer();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "grid-frame-added.png"), "");
}

// A page's images: the page's image list offers Add Image(s), the picture
// picked becomes the page's full-page background animation and picture.
TEST_F(GridMenuTest, APagesImageIsAddedFromItsImageListsMenu) {
  ASSERT_TRUE(Start());
  CPrjDoc* demo = session.page->GetDocument();
  CPrjItem* main = demo->FindPageByName("Settings");
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(main->GetBackgroundAnimation(), nullptr);
  frame->ShowPage(*demo, *main);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == main; }));
  CPageView* view = frame->ActivePageView()->View();
  ASSERT_NE(view, nullptr);
  view->ClearSelection();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == main->GetPropertyTree(); }));
  int list = -1;
  ASSERT_TRUE(WaitUntil([&] {
    for (int i = 0; i < grid->Rows().GetRowCount() && list < 0; ++i)
      if (grid->Rows().Rows()[static_cast<size_t>(i)].property->GetDisplayName() == "#Images") list = i;
    return list >= 0;
  }));
  grid->Rows().SelectTreeItem(list);
  grid->ExpansionChanged();
  grid->EnsureVisible(grid->GetRowProperty(list));
  SyncWithServer();
  const int steps = main->GetUndoHistory() ? main->GetUndoHistory()->GetUndoCount() : 0;
  std::unique_ptr<FileDialogHand> files =
      ChooseFile("Select Resource(s) to Import", QV_SOURCE_ROOT "/data/ZDLX-1to1.bmp", nullptr);
  ChooseFromMenuAt(list, qv::propgrid::kGridCmdAddPageImages, "grid-menu-page-images.png");
  ASSERT_TRUE(WaitUntil([&] { return main->GetBackgroundAnimation() != nullptr; }, 30000));
  EXPECT_TRUE(files->Seen());
  EXPECT_EQ(main->GetBackgroundAnimation()->GetFrameCount(), 1);
  EXPECT_EQ(main->GetPageData()->GetResContainer().GetResourceName(), "ZDLX-1to1.bmp");
  ASSERT_NE(main->GetBackgroundImage(), nullptr);
  EXPECT_TRUE(main->GetBackgroundImage()->HasImage());
  EXPECT_EQ(main->GetBackgroundAnimation()->GetFrameName(0), "ZDLX-1to1.bmp");
  const CRect place = main->GetBackgroundAnimation()->GetPosition();
  EXPECT_EQ(place.left, 0);
  EXPECT_EQ(place.top, 0);
  EXPECT_EQ(place.Width(), main->GetPageSize().cx);
  EXPECT_EQ(place.Height(), main->GetPageSize().cy);
  EXPECT_EQ(main->GetUndoHistory()->GetUndoCount(), steps + 1);
  ASSERT_TRUE(WaitUntil([&] {
    for (const GridRow& row : grid->Rows().Rows())
      if (row.property && row.property->GetDisplayName() == "#PageMultiImages") return true;
    return false;
  }));
  frame->ActivePageView()->Refresh();
  PumpUntilIdle();
  SyncWithServer();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "grid-page-image-added.png"), "");
}

}  // namespace

namespace {

using namespace qvguitest;
using qv::propgrid::GridRow;

// An animation of the test's own on the session's page, showing its rows
// in the grid, with a frame of the project image of the data folder's
// bitmap.
template <class Session>
CAnimatedObject* ShowPicturedAnimation(Session& session, CResourceItem*& image) {
  CPrjDoc* document = session.page->GetDocument();
  image = document->FindResource(CResourceItem::kImage, "ZDLX-1to1.bmp");
  if (!image) image = document->AddResource(CResourceItem::kImage, QV_SOURCE_ROOT "/data/ZDLX-1to1.bmp", FALSE);
  auto* animation = dynamic_cast<CAnimatedObject*>(CQWNObjectFactory().NewObject(25, TRUE, 400, 300, 480, 360));
  if (!image || !animation) return nullptr;
  animation->AddFrameName("ZDLX-1to1.bmp");
  animation->SetPageItem(session.page);
  if (session.page->AddObject(animation) != 1) return nullptr;
  // The frame shows the project's picture, as a frame read with its page does.
  animation->LoadFrameResources();
  session.view->SelectDrawObj(animation);
  if (!WaitUntil([&] { return session.grid->Rows().GetRootProperty() == animation->GetPropertyTree(); }))
    return nullptr;
  return animation;
}

// Replace Image on a frame's row: the picture picked in the file dialog
// takes the project image's place, under its own name, for every object
// that shows it; Undo brings the old picture and name back.
TEST_F(GridMenuTest, AFramesImageIsReplacedByThePicturePickedFromItsRowsMenu) {
  ASSERT_TRUE(Start());
  CResourceItem* image = nullptr;
  CAnimatedObject* animation = ShowPicturedAnimation(session, image);
  ASSERT_NE(animation, nullptr);
  ASSERT_NE(image->GetImageResource(), nullptr);
  const int width = image->GetImageResource()->GetWidth();
  const int row = ShowRow(2309);
  ASSERT_GE(row, 0);
  ASSERT_EQ(grid->Rows().Rows()[static_cast<size_t>(row)].property->GetValue(), "ZDLX-1to1.bmp");
  ASSERT_NO_FATAL_FAILURE(ScrollRowToTop(row));
  CPrjDoc* document = session.page->GetDocument();
  std::unique_ptr<FileDialogHand> files =
      ChooseFile("Select Replacement Resource", QV_SOURCE_ROOT "/data/devices/Images/QLT5000Keys.png",
                 "grid-replace-image-dialog.png");
  ChooseFromMenuAt(row, qv::propgrid::kGridCmdReplaceImage, "grid-menu-replace-image.png");
  const auto widthOf = [&](const char* name) {
    CResourceItem* now = document->FindResource(CResourceItem::kImage, name);
    return now && now->GetImageResource() ? now->GetImageResource()->GetWidth() : -1;
  };
  ASSERT_TRUE(WaitUntil([&] { return files->Seen() && widthOf("QLT5000Keys.png") > 0; }, 30000))
      << widthOf("QLT5000Keys.png");
  EXPECT_EQ(widthOf("ZDLX-1to1.bmp"), -1);
  // The frame names the new picture; the row is still the frame's.
  EXPECT_EQ(animation->GetFrameName(0), "QLT5000Keys.png");
  ASSERT_TRUE(WaitUntil([&] {
    const GridRow* selected = grid->Rows().GetRow(grid->Rows().GetSelectedRow());
    return selected && selected->property->GetPropertyId() == prop::Frame;
  }));
  frame->ActivePageView()->Refresh();
  PumpUntilIdle();
  SyncWithServer();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "grid-image-replaced.png"), "");
  // Undo gives the frame its old picture and name.
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_TRUE(WaitUntil([&] { return widthOf("ZDLX-1to1.bmp") == width; })) << widthOf("ZDLX-1to1.bmp");
  EXPECT_EQ(animation->GetFrameName(0), "ZDLX-1to1.bmp");
  EXPECT_EQ(widthOf("QLT5000Keys.png"), -1);
}

// The image preview, switched on from the menu: the picture of the image
// value under the pointer beside the grid, put away off the value; once
// switched off, nothing is shown.
TEST_F(GridMenuTest, TheImagePreviewSwitchedOnFromTheMenuShowsThePictureUnderThePointer) {
  ASSERT_TRUE(Start());
  CResourceItem* image = nullptr;
  ASSERT_NE(ShowPicturedAnimation(session, image), nullptr);
  EXPECT_FALSE(GetQuorvelApp().GetImagePreview());
  const int row = ShowRow(2309);
  ASSERT_GE(row, 0);
  ASSERT_NO_FATAL_FAILURE(ScrollRowToTop(row));
  ChooseFromMenuAt(row, qv::propgrid::kGridCmdEnableImagePreview, "grid-menu-preview.png");
  ASSERT_TRUE(WaitUntil([&] { return GetQuorvelApp().GetImagePreview() != FALSE; }));
  const auto valueOf = [&](int index) {
    const wxRect cell = grid->ValueCellOnScreen(index);
    return grid->ScreenToClient(wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
  };
  // The frame list is selected (the selected row's value is its editor's),
  // and the frame's row moved below the preview's height, so that the
  // popup stays on the grid.
  const int list = grid->Rows().Rows()[static_cast<size_t>(row)].parent;
  ASSERT_GE(list, 0);
  grid->Rows().SelectTreeItem(list);
  grid->ExpansionChanged();
  grid->Scroll(-1, 0);
  SyncWithServer();
  PumpUntilIdle();
  ASSERT_EQ(grid->GetSelection(), grid->GetRowProperty(list));
  ASSERT_TRUE(m_mouse.MoveTo(grid, valueOf(row) + wxPoint(-10, 0)));
  ASSERT_TRUE(m_mouse.MoveTo(grid, valueOf(row)));
  ASSERT_TRUE(WaitUntil([&] { return grid->IsPreviewShown(); }));
  const wxRect popup = grid->PreviewOnScreen();
  EXPECT_EQ(popup.x, grid->ClientToScreen(wxPoint(0, 0)).x);
  EXPECT_EQ(popup.y, grid->ValueCellOnScreen(row).y - 45);
  EXPECT_EQ(popup.GetSize(), wxSize(150, 100));
  SyncWithServer();
  EXPECT_EQ(CheckShot(SettledShot(grid->GetScreenRect().Union(popup)), "grid-image-preview.png"), "");
  // Off the image value the popup goes.
  ASSERT_TRUE(m_mouse.MoveTo(grid, valueOf(list)));
  ASSERT_TRUE(WaitUntil([&] { return !grid->IsPreviewShown(); }));
  // Switched off from the menu, the image shows no preview.
  ChooseFromMenuAt(row, qv::propgrid::kGridCmdDisableImagePreview, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return GetQuorvelApp().GetImagePreview() == FALSE; }));
  grid->Rows().SelectTreeItem(list);
  grid->ExpansionChanged();
  PumpUntilIdle();
  ASSERT_TRUE(m_mouse.MoveTo(grid, valueOf(list)));
  ASSERT_TRUE(m_mouse.MoveTo(grid, valueOf(row)));
  PumpUntilIdle();
  EXPECT_FALSE(grid->IsPreviewShown());
}

// Settings: a colour picked in "Property Grid Settings" repaints the grid
// after OK; Cancel leaves the colours as they were.
TEST_F(GridMenuTest, TheGridsColoursArePickedInItsSettingsDialog) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(SelectButton(0));
  const qv::propgrid::GridColours before = grid->Colours();
  ASSERT_NE(before.categoryBackground, RGB(255, 0, 0));
  const auto settings = [] { return ShownDialog("Property Grid Settings"); };
  const auto picker = [] { return ColourPickerOnScreen(); };
  {
    ModalDriver driver({
        {[&] { return settings() && Shown<wxButton>(settings(), "m_catBkgColor"); },
         [&] {
           Shoot(*settings(), "grid-settings-dialog.png");
           EXPECT_EQ(Shown<wxButton>(settings(), "m_treeColor"), nullptr);
           ClickOn(Shown<wxButton>(settings(), "m_catBkgColor"));
         }},
        {[&] {
           wxWindow* swatches = picker() ? picker()->FindWindow("m_basicColours") : nullptr;
           return swatches && swatches->IsShownOnScreen() && swatches->GetClientSize().x > 8 * 26;
         },
         [&] { Click(picker()->FindWindow("m_basicColours"), wxPoint(14, 26 + 14)); }},
        {[&] {
           auto* hex = picker() ? dynamic_cast<wxTextCtrl*>(picker()->FindWindow("m_hex")) : nullptr;
           return hex && hex->GetValue() == "#FF0000";
         },
         [&] { Click(picker()->FindWindow(wxID_OK)); }},
        {[&] { return !picker() && settings(); },
         [&] {
           Shoot(*settings(), "grid-settings-picked.png");
           ClickOn(settings()->FindWindow(wxID_OK));
         }},
    });
    ChooseFromRowMenu(104, qv::propgrid::kGridCmdSettings, "grid-menu-settings.png");
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !settings(); }, 40000)) << driver.StepsTaken();
    EXPECT_EQ(driver.StepsTaken(), 4u);
  }
  EXPECT_EQ(grid->Colours().categoryBackground, RGB(255, 0, 0));
  EXPECT_EQ(grid->GetCaptionBackgroundColour(), wxColour(255, 0, 0));
  EXPECT_EQ(grid->Colours().text, before.text);
  SyncWithServer();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(grid)), "grid-settings-applied.png"), "");
  // Cancel keeps the grid's colours.
  {
    ModalDriver driver({
        {[&] { return settings() && Shown<wxButton>(settings(), "m_textColor"); },
         [&] { ClickOn(settings()->FindWindow(wxID_CANCEL)); }},
    });
    ChooseFromRowMenu(104, qv::propgrid::kGridCmdSettings, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !settings(); }, 40000)) << driver.StepsTaken();
  }
  EXPECT_EQ(grid->Colours().categoryBackground, RGB(255, 0, 0));
}

// Check boxes, switched on from the menu: a row ticked by a press on its
// box, another by Space, and the property file taking the ticked rows
// only.
TEST_F(GridMenuTest, RowsTickedInCheckBoxModeAreWhatThePropertyFileTakes) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(SelectButton(0));
  grid->EditRow(grid->Rows().FindRowById(prop::Width, 0), "150");
  ASSERT_TRUE(WaitUntil([&] { return Width(0) == 150; }));
  EXPECT_FALSE(grid->HasDrawnStateImage());
  ChooseFromRowMenu(104, qv::propgrid::kGridCmdCheckBoxesOn, "grid-menu-check-boxes.png");
  ASSERT_TRUE(WaitUntil([&] { return grid->CheckBoxOnScreen(grid->Rows().FindRowById(prop::Width, 0)).width > 0; }));
  // The boxes drawn: the icons of the rows drawn since stand a pixel higher.
  EXPECT_TRUE(WaitUntil([&] { return grid->HasDrawnStateImage(); }));
  const auto property = [&](int id) {
    return grid->Rows().Rows()[static_cast<size_t>(grid->Rows().FindRowById(id, 0))].property;
  };
  EXPECT_FALSE(property(104)->IsEdited());
  // A press on the width's box ticks it.
  const int width = ShowRow(104);
  ASSERT_NO_FATAL_FAILURE(ScrollRowToTop(width));
  const wxRect box = grid->CheckBoxOnScreen(width);
  ASSERT_TRUE(m_mouse.MoveTo(grid, grid->ScreenToClient(wxPoint(box.x + box.width / 2, box.y + box.height / 2))));
  ASSERT_TRUE(m_mouse.Click(grid));
  ASSERT_TRUE(WaitUntil([&] { return property(104)->IsEdited() != FALSE; }));
  EXPECT_FALSE(property(103)->IsEdited());
  // Space on the top edge's row ticks it.
  const int top = ShowRow(101);
  ASSERT_GE(top, 0);
  grid->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == grid; }));
  RepeatUntil([&] { Press(' ', wxMOD_NONE); }, [&] { return property(101)->IsEdited() != FALSE; }, 3, 5000);
  ASSERT_TRUE(property(101)->IsEdited());
  SyncWithServer();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(grid)), "grid-rows-ticked.png"), "");
  const std::string path = File("ticked.prp");
  {
    SaveDialogHand dialog("Export", path, m_sim, nullptr);
    ChooseFromRowMenu(104, qv::propgrid::kGridCmdExportFile, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return dialog.Seen() && std::filesystem::exists(path); }, 20000));
  }
  std::ifstream in(path, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(written.find("|104|150|"), std::string::npos) << written;
  EXPECT_NE(written.find("|101|"), std::string::npos) << written;
  EXPECT_EQ(written.find("|103|"), std::string::npos) << written;
  // Hidden again from the menu.
  ChooseFromRowMenu(104, qv::propgrid::kGridCmdCheckBoxesOff, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return grid->CheckBoxOnScreen(grid->Rows().FindRowById(prop::Width, 0)).width == 0; }));
}

}  // namespace

namespace {

using namespace qvguitest;
using qv::propgrid::GridMenuEntry;

// Apply mode from the menu: the width ticked on one button goes to the
// button clicked next on the page, while the grid keeps the first one's
// rows; Escape in the grid ends the mode and the grid shows the clicked
// button.
TEST_F(GridMenuTest, ACheckedPropertyGoesToTheObjectClickedInApplyMode) {
  ASSERT_TRUE(Start());
  // The second button is made wider than the width it takes: the page
  // must paint where it no longer reaches.
  ASSERT_TRUE(SelectButton(1));
  grid->EditRow(grid->Rows().FindRowById(prop::Width, 0), "250");
  ASSERT_TRUE(WaitUntil([&] { return Width(1) == 250; }));
  ASSERT_TRUE(SelectButton(0));
  grid->EditRow(grid->Rows().FindRowById(prop::Width, 0), "150");
  ASSERT_TRUE(WaitUntil([&] { return Width(0) == 150; }));
  const int height = buttons[1]->GetPosition().Height();
  ChooseFromRowMenu(104, qv::propgrid::kGridCmdApplyModeOn, "grid-menu-apply-mode.png");
  ASSERT_TRUE(WaitUntil([&] { return grid->CheckBoxOnScreen(grid->Rows().FindRowById(prop::Width, 0)).width > 0; }));
  const int width = ShowRow(104);
  ASSERT_NO_FATAL_FAILURE(ScrollRowToTop(width));
  const wxRect box = grid->CheckBoxOnScreen(width);
  ASSERT_TRUE(m_mouse.MoveTo(grid, grid->ScreenToClient(wxPoint(box.x + box.width / 2, box.y + box.height / 2))));
  ASSERT_TRUE(m_mouse.Click(grid));
  ASSERT_TRUE(WaitUntil([&] { return buttons[0]->GetPropertyTree()->FindPropertyByIdAndItem(104, 0, 0)->IsEdited(); }));
  const int steps = UndoCount();
  // The second button clicked on the page takes the ticked width; over the
  // page the pointer is the mode's.
  ASSERT_TRUE(m_mouse.MoveTo(
      session.window, session.window->ScreenToClient(ScreenCentre(*session.window, *session.view, *buttons[1]))));
  EXPECT_TRUE(WaitUntil([&] { return session.view->GetCursorShape() == CDrawTool::kPickCursor; }))
      << session.view->GetCursorShape();
  ASSERT_TRUE(m_mouse.Click(session.window));
  ASSERT_TRUE(WaitUntil([&] { return Width(1) == 150; }));
  // The page shows the wider button as the page tells its views, with
  // nothing asked of the window.
  EXPECT_TRUE(WaitUntil([&] {
    return Difference(ClientShot(session.window), ExpectedPicture(*session.view, session.window->GetClientSize())) <
           0.0005;
  }));
  EXPECT_EQ(buttons[1]->GetPosition().Height(), height);
  EXPECT_EQ(UndoCount(), steps + 1);
  EXPECT_EQ(grid->Rows().GetRootProperty(), buttons[0]->GetPropertyTree());
  SyncWithServer();
  PumpUntilIdle();
  // Its rows keep the first button's values.
  const int left = grid->Rows().FindRowById(prop::Left, 0);
  ASSERT_GE(left, 0);
  EXPECT_EQ(grid->Rows().Rows()[static_cast<size_t>(left)].value, "40");
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "grid-apply-mode-applied.png"), "");
  // Escape in the grid ends the mode: the boxes go, the clicked button's
  // rows are shown.
  grid->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == grid; }));
  RepeatUntil([&] { Press(WXK_ESCAPE, wxMOD_NONE); },
              [&] { return grid->Rows().GetRootProperty() == buttons[1]->GetPropertyTree(); }, 3, 5000);
  ASSERT_EQ(grid->Rows().GetRootProperty(), buttons[1]->GetPropertyTree());
  EXPECT_EQ(grid->CheckBoxOnScreen(grid->Rows().FindRowById(prop::Width, 0)).width, 0);
  // The pointer over the page is the arrow again.
  ASSERT_TRUE(m_mouse.MoveTo(session.window, wxPoint(10, 10)));
  EXPECT_TRUE(WaitUntil([&] { return session.view->GetCursorShape() == CDrawTool::kArrowCursor; }))
      << session.view->GetCursorShape();
  // The page's select tool ends the mode too.
  ChooseFromRowMenu(104, qv::propgrid::kGridCmdApplyModeOn, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return grid->CheckBoxOnScreen(grid->Rows().FindRowById(prop::Width, 0)).width > 0; }));
  frame->RunCommand(static_cast<int>(qv::windows::cmd::kSelectTool));
  ASSERT_TRUE(WaitUntil([&] { return grid->CheckBoxOnScreen(grid->Rows().FindRowById(prop::Width, 0)).width == 0; }));
  for (const GridMenuEntry& entry : grid->MenuEntries())
    EXPECT_NE(entry.id, qv::propgrid::kGridCmdApplyModeOff) << entry.text.GetString();
}

TEST_F(GridMenuTest, AModeCopiedFromOneButtonIsPastedOntoAnothersModeListAndAddedThere) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(SelectButton(0));
  // The first button's mode join, a mode added from the mode list's menu,
  // and the mode's text typed.
  grid->EditRow(grid->Rows().FindRowById(prop::ModeJoin, 0), "12");
  ASSERT_TRUE(WaitUntil([&] { return buttons[0]->m_nInactiveModeJoin == 12; }));
  ChooseFromRowMenu(3900, qv::propgrid::kGridCmdAddMode, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return buttons[0]->GetInactiveStateList()->FindState(1) != nullptr; })) << Said();
  auto rowOf = [&](int id, int item) { return grid->Rows().FindRowById(id, item); };
  ASSERT_TRUE(WaitUntil([&] { return rowOf(1401, 1) >= 0; }));
  grid->EditRow(rowOf(1401, 1), "Night");
  ASSERT_TRUE(WaitUntil([&] { return buttons[0]->GetInactiveStateList()->FindState(1)->GetText() == "Night"; }))
      << Said();
  int mode = rowOf(3901, 1);
  ASSERT_GE(mode, 0);
  grid->Rows().SelectTreeItem(mode);
  grid->ExpansionChanged();
  grid->EnsureVisible(grid->GetRowProperty(mode));
  SyncWithServer();
  ChooseFromMenuAt(rowOf(3901, 1), qv::propgrid::kGridCmdCopy, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return grid->Clipboard().root != nullptr; }));

  // The second button has no modes: its mode list takes the copied one.
  ASSERT_TRUE(SelectButton(1));
  ASSERT_EQ(buttons[1]->GetInactiveStateList()->FindState(1), nullptr);
  const int steps = UndoCount();
  ChooseFromRowMenu(3900, qv::propgrid::kGridCmdPaste, "grid-menu-paste-mode.png");
  ASSERT_TRUE(WaitUntil([&] { return buttons[1]->GetInactiveStateList()->FindState(1) != nullptr; })) << Said();
  EXPECT_EQ(buttons[1]->GetInactiveStateList()->FindState(1)->GetText(), "Night");
  EXPECT_EQ(UndoCount(), steps + 1);
  ASSERT_TRUE(WaitUntil([&] { return rowOf(3901, 1) >= 0; })) << Said();
  grid->EnsureVisible(grid->GetRowProperty(rowOf(3901, 1)));
  SyncWithServer();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "grid-mode-pasted.png"), "");

  // Ctrl+Z in the page takes the mode away again.
  session.window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return session.window->HasFocus(); }));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return buttons[1]->GetInactiveStateList()->FindState(1) == nullptr; })) << Said();
  EXPECT_NE(buttons[0]->GetInactiveStateList()->FindState(1), nullptr);
  EXPECT_TRUE(messages.empty()) << Said();
}

TEST_F(GridMenuTest, AButtonsGraphicsModeListLeavesOutWhatItsSmallPictureCannotTake) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(SelectButton(0));
  // A picture far smaller than the button, in the project's images.
  CPrjDoc* document = session.page->GetDocument();
  ASSERT_NE(document, nullptr);
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(qv::image::EncodePng(qv::image::Image(16, 12, {200, 40, 40, 255}), png));
  auto item = std::make_unique<CResourceItem>(document, CResourceItem::kImage, CString("dot.png"), FALSE);
  item->SetData(std::vector<BYTE>(png.begin(), png.end()));
  ASSERT_NE(document->AddItem(std::move(item)), nullptr);
  // The button's rows read again: its picture list offers the new one.
  ASSERT_TRUE(SelectButton(1));
  ASSERT_TRUE(SelectButton(0));
  const int picture = ShowRow(1601);
  ASSERT_GE(picture, 0);
  grid->EditRow(picture, "dot.png");
  ASSERT_TRUE(WaitUntil([&] { return buttons[0]->GetInactivePropState(0)->GetImageName().Find("dot.png") >= 0; }))
      << Said();
  // The graphics mode's row selected: its list has no crop choice.
  const int mode = ShowRow(1619);
  ASSERT_GE(mode, 0);
  ASSERT_NO_FATAL_FAILURE(ScrollRowToTop(mode));
  wxOwnerDrawnComboBox* list = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    list = dynamic_cast<wxOwnerDrawnComboBox*>(grid->GetEditorControl());
    return list != nullptr;
  })) << Said();
  std::vector<std::string> offered;
  for (unsigned i = 0; i < list->GetCount(); ++i) offered.push_back(list->GetString(i).utf8_string());
  EXPECT_EQ(offered,
            (std::vector<std::string>{"Original Size,shrink to fit,8 pixel offset",
                                      "Original Size,shrink to fit,0 pixel offset", "User Specified Width and Height",
                                      "Size graphic to fit button", "Size button to fit graphic"}));
  list->Popup();
  ASSERT_TRUE(WaitUntil([&] { return list->IsPopupShown(); }));
  SyncWithServer();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "grid-graphics-mode-list.png"), "");
  list->Dismiss();
  EXPECT_TRUE(messages.empty()) << Said();
}

// A rich page's button dropped on its page, its tree in the grid: a row's
// XML shown in the XML viewer and exported to a file from the row's menu,
// and its quick-edit row set with Ctrl+Q and cleared from the menu.
class RichGridMenuTest : public GridMenuTest {
 protected:
  // The program runs the queue its containers raise their events through.
  void SetUp() override {
    GridMenuTest::SetUp();
    m_pump = std::make_unique<qvui::CWxQueuePump>();
  }
  void TearDown() override {
    GridMenuTest::TearDown();
    m_pump.reset();
  }
  std::unique_ptr<qvui::CWxQueuePump> m_pump;
  bool StartRich(const char* control = "Button") {
    shell->LoadControlLibrary();
    session = OpenProjectOfPanel("PELIX-UI");
    if (!session.page) return false;
    frame->ShowPane("PropertyGrid", true);
    grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
    if (!grid) return false;
    // The control let go over the page, as the control browser's drag
    // hands it to the page's drop target.
    CPoint target(120, 100);
    session.view->DocToClient(target);
    auto* drop = dynamic_cast<wxTextDropTarget*>(session.window->GetDropTarget());
    if (!drop || !drop->OnDropText(target.x, target.y, qv::windows::CControlBrowserBar::DragText(control)))
      return false;
    CFlashContainer& box = session.page->GetFlashContainer();
    if (box.Children().size() != 1) return false;
    button = box.Children().front().get();
    return WaitUntil([&] { return grid->Rows().GetRootProperty() == button->PropertyRoot; });
  }
  int LabelRow() {
    CProperty* label = button->PropertyRoot->FindPropertyByKey("Root.Properties.Label", 0);
    const int index = grid->Rows().FindRow(label);
    if (index < 0) return -1;
    grid->Rows().SelectTreeItem(index);
    grid->ExpansionChanged();
    grid->EnsureVisible(grid->GetRowProperty(index));
    SyncWithServer();
    return index;
  }
  mySWF* button = nullptr;
};

// Escape and Ctrl+E on a rich control's rows give the keys back to its
// page, the control still selected and its rows still shown.
TEST_F(RichGridMenuTest, EscapeAndCtrlEInTheGridGiveTheKeysBackToTheRichPage) {
  ASSERT_TRUE(StartRich()) << Said();
  ASSERT_GE(LabelRow(), 0);
  const struct { int key, modifiers; } keys[] = {{WXK_ESCAPE, wxMOD_NONE}, {'E', wxMOD_CONTROL}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.key);
    grid->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == grid; }));
    Press(k.key, k.modifiers);
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == session.window; })) << Said();
    CRichPageSession* rich = session.view->GetRichPage();
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->Inside().Selection(), std::vector<std::string>{"C1"});
    EXPECT_EQ(grid->Rows().GetRootProperty(), button->PropertyRoot);
  }
  EXPECT_TRUE(messages.empty()) << Said();
}

TEST_F(RichGridMenuTest, ARowsXmlIsShownInTheViewerAndExportedToAFile) {
  ASSERT_TRUE(StartRich()) << Said();
  // The viewer shows the text itself (no browser under the test display).
  setenv("QV_XML_VIEWER_TEXT", "1", 1);
  const int label = LabelRow();
  ASSERT_GE(label, 0);
  std::string shown;
  {
    DialogHand viewer("XML Viewer", [&](wxDialog& dialog) {
      wxTextCtrl* text = nullptr;
      std::function<void(wxWindow*)> find = [&](wxWindow* w) {
        if (!text) text = dynamic_cast<wxTextCtrl*>(w);
        for (wxWindow* child : w->GetChildren()) find(child);
      };
      find(&dialog);
      if (text) shown = text->GetValue().utf8_string();
      Shoot(dialog, "rich-grid-xml-viewer.png");
      // The viewer has no buttons: Escape closes it.
      if (text) text->SetFocus();
      m_sim.Char(WXK_ESCAPE);
    });
    ChooseFromMenuAt(label, qv::propgrid::kGridCmdShowXml, "rich-grid-menu.png", 420);
    ASSERT_TRUE(WaitUntil([&] { return viewer.Seen(); }, 20000)) << Said();
  }
  unsetenv("QV_XML_VIEWER_TEXT");
  EXPECT_EQ(shown, "<?xml version=\"1.0\"?>\n<Label>Button</Label>");

  // The whole tree exported with its hidden rows, under the name typed.
  ScrollRowToTop(0);
  const std::string path = File("button.xml");
  {
    SaveDialogHand dialog("Export to XML", File("button"), m_sim, "rich-grid-export-dialog.png");
    ChooseFromMenuAt(0, qv::propgrid::kGridCmdExportXmlWithHidden, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return dialog.Seen() && std::filesystem::exists(path); }, 20000)) << Said();
  }
  std::ifstream in(path, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written.rfind("<root>\n", 0), 0u) << written;
  // The XML library writes the texts as the writer gave them, in CDATA.
  EXPECT_NE(written.find("<TargetControl>\n        <![CDATA[Button]]>"), std::string::npos) << written;
  EXPECT_NE(written.find("<Label>\n            <![CDATA[Button]]>"), std::string::npos) << written;
  EXPECT_TRUE(messages.empty()) << Said();
}

TEST_F(RichGridMenuTest, CtrlQSetsTheQuickEditRowAndItsCheckedMenuEntryClearsIt) {
  ASSERT_TRUE(StartRich()) << Said();
  const int label = LabelRow();
  ASSERT_GE(label, 0);
  CProperty* row = button->PropertyRoot->FindPropertyByKey("Root.Properties.Label", 0);
  grid->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == grid; }));
  session.page->SetModified(FALSE);
  Press('q', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return row->GetControlCommandValue() == "dblClk=Edit"; })) << Said();
  EXPECT_EQ(button->PropertyRoot->GetControlCommandValue(), "Root.Properties.Label");
  EXPECT_TRUE(session.page->GetModifiedFlag());
  // The label's row shows that a double click on the button edits it.
  ASSERT_TRUE(WaitUntil([&] {
    const int shown = grid->Rows().FindRow(row);
    return shown >= 0 && qv::propgrid::GetRowIcon(grid->Rows(), shown) == qv::propgrid::kIconDoubleClick;
  }));
  SyncWithServer();
  EXPECT_EQ(CheckShot(SettledClientShot(grid), "rich-grid-quickedit-row.png"), "");
  // The program keeps the choice for buttons made later.
  const CtrlCommands* kept = shell->FindControlCommand("Button");
  ASSERT_NE(kept, nullptr);
  EXPECT_STREQ(kept->szPropertyKey, "Root.Properties.Label");
  EXPECT_STREQ(kept->szValue, "dblClk=Edit");

  // A button dropped next takes the choice for its label, which keeps its
  // text.
  CPoint target(300, 300);
  session.view->DocToClient(target);
  auto* drop = dynamic_cast<wxTextDropTarget*>(session.window->GetDropTarget());
  ASSERT_NE(drop, nullptr);
  ASSERT_TRUE(drop->OnDropText(target.x, target.y, qv::windows::CControlBrowserBar::DragText("Button")));
  ASSERT_EQ(session.page->GetFlashContainer().Children().size(), 2u);
  mySWF* second = session.page->GetFlashContainer().Children().back().get();
  const CProperty* secondLabel = second->PropertyRoot->FindPropertyByKey("Root.Properties.Label", 0);
  ASSERT_NE(secondLabel, nullptr);
  EXPECT_EQ(secondLabel->GetControlCommandValue(), "dblClk=Edit");
  EXPECT_EQ(secondLabel->GetValue(), "Button");
  EXPECT_EQ(second->PropertyRoot->GetControlCommandValue(), "Root.Properties.Label");
  // The first button back in the grid.
  CPoint first(150, 120);
  session.view->DocToClient(first);
  Click(session.window, wxPoint(first.x, first.y));
  CRichPageSession* rich = session.view->GetRichPage();
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().Selection() == std::vector<std::string>{"C1"}; }))
      << ::testing::PrintToString(rich->Inside().Selection()) << Said();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == button->PropertyRoot; })) << Said();
  ASSERT_GE(LabelRow(), 0);

  // The menu shows the entry checked; choosing it clears the choice, in
  // every button (the setting "QuickEditGlobal" is on).
  bool checked = false;
  for (const GridMenuEntry& entry : grid->MenuEntries())
    checked = checked || (entry.id == qv::propgrid::kGridCmdSetQuickEdit && entry.checked);
  EXPECT_TRUE(checked);
  ChooseFromMenuAt(grid->Rows().FindRow(row), qv::propgrid::kGridCmdSetQuickEdit, "rich-grid-quickedit-menu.png", 420);
  ASSERT_TRUE(WaitUntil([&] { return row->GetControlCommandValue().IsEmpty(); })) << Said();
  EXPECT_EQ(button->PropertyRoot->GetControlCommandValue(), "");
  EXPECT_EQ(secondLabel->GetControlCommandValue(), "");
  EXPECT_EQ(shell->FindControlCommand("Button"), nullptr);
  EXPECT_TRUE(messages.empty()) << Said();
}

TEST_F(RichGridMenuTest, AListsItemIsInsertedFromItsRowsMenuDraggedOntoAnotherAndUndone) {
  ASSERT_TRUE(StartRich("List")) << Said();
  auto item = [&](int uid) {
    CString key;
    key.Format("Root.Properties.Items.Item uid=\"%d\"", uid);
    return button->PropertyRoot->FindPropertyByKey(key, 0);
  };
  auto label = [&](int uid) {
    CProperty* p = item(uid);
    p = p ? p->FindPropertyByDisplayName("Label") : nullptr;
    return p ? std::string(p->GetValue().GetString()) : std::string("(none)");
  };
  auto count = [&] {
    return std::string(button->PropertyRoot->FindPropertyByKey("Root.Properties.NumItems", 0)->GetValue().GetString());
  };
  ASSERT_NE(item(3), nullptr);
  EXPECT_EQ(label(2), "Item 2");
  // The second item's row opened and chosen from its menu.
  auto showRow = [&](const CProperty* property) {
    const int index = grid->Rows().FindRow(property);
    if (index < 0) return -1;
    grid->Rows().SelectTreeItem(index);
    grid->ExpansionChanged();
    grid->EnsureVisible(grid->GetRowProperty(index));
    SyncWithServer();
    return index;
  };
  int row = showRow(item(2));
  ASSERT_GE(row, 0);
  ScrollRowToTop(row);
  const int steps = UndoCount();
  ChooseFromMenuAt(grid->Rows().FindRow(item(2)), qv::propgrid::kGridCmdInsertItemAfter, "rich-grid-list-item-menu.png",
                   420);
  ASSERT_TRUE(WaitUntil([&] { return item(4) != nullptr; })) << Said();
  EXPECT_EQ(count(), "4");
  EXPECT_EQ(label(2), "Item 2");
  EXPECT_EQ(label(4), "Item 3");
  EXPECT_EQ(UndoCount(), steps + 1);
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().FindRow(item(3)) >= 0; }));
  SyncWithServer();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "rich-grid-list-item-inserted.png"), "");

  // The fourth item dragged by its name onto the first: it goes before it.
  const int from = showRow(item(4));
  const int onto = showRow(item(1));
  ASSERT_TRUE(from >= 0 && onto >= 0);
  auto nameAt = [&](int index) {
    const wxRect cell = grid->ValueCellOnScreen(index);
    return grid->ScreenToClient(
        wxPoint(grid->ClientToScreen(wxPoint(0, 0)).x + grid->GetSplitterPosition() / 2, cell.y + cell.height / 2));
  };
  const wxPoint a = nameAt(grid->Rows().FindRow(item(4))), b = nameAt(grid->Rows().FindRow(item(1)));
  ASSERT_TRUE(m_mouse.MoveTo(grid, a));
  m_sim.MouseDown();
  WaitForButton(true);
  for (int i = 1; i <= 8; ++i) m_sim.MouseMove(grid->ClientToScreen(wxPoint(a.x, a.y + (b.y - a.y) * i / 8)));
  m_sim.MouseUp();
  WaitForButton(false);
  ASSERT_TRUE(WaitUntil([&] { return label(1) == "Item 3"; })) << label(1) << Said();
  EXPECT_EQ(label(2), "Item 1");
  EXPECT_EQ(label(3), "Item 2");
  EXPECT_EQ(UndoCount(), steps + 2);

  // Ctrl+Z in the page takes the move back, then the insertion: the grid
  // shows the three items again.
  session.window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return session.window->HasFocus(); }));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return label(1) == "Item 1"; })) << Said();
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return item(4) == nullptr && count() == "3"; })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == button->PropertyRoot; }));
  EXPECT_TRUE(messages.empty()) << Said();
}

TEST_F(RichGridMenuTest, ALabelCopiedFromOneButtonIsPastedOntoAnotherFromTheMenuAndUndone) {
  ASSERT_TRUE(StartRich()) << Said();
  mySWF* first = button;
  const char* kLabelKey = "Root.Properties.Label";
  int label = LabelRow();
  ASSERT_GE(label, 0);
  grid->EditRow(label, "Hall lights");
  ASSERT_TRUE(WaitUntil([&] {
    return first->PropertyRoot->FindPropertyByKey(kLabelKey, 0)->GetValue() == "Hall lights";
  })) << Said();
  // The rows read back and settled on the screen before the menu.
  auto settled = [&](const char* text) {
    label = LabelRow();
    wxPGProperty* cell = label >= 0 ? grid->GetRowProperty(label) : nullptr;
    return cell && cell->GetValueAsString() == text && grid->GetSelection() == cell;
  };
  ASSERT_TRUE(WaitUntil([&] { return settled("Hall lights"); })) << Said();
  PumpUntilIdle();
  ChooseFromMenuAt(label, qv::propgrid::kGridCmdCopy, "rich-grid-copy-menu.png", 420);
  ASSERT_TRUE(WaitUntil([&] { return grid->Clipboard().root != nullptr; }));
  EXPECT_EQ(grid->Clipboard().root->GetValue(), "Hall lights");

  // A second button dropped on the page: its rows in the grid.
  CPoint target(300, 300);
  session.view->DocToClient(target);
  auto* drop = dynamic_cast<wxTextDropTarget*>(session.window->GetDropTarget());
  ASSERT_NE(drop, nullptr);
  ASSERT_TRUE(drop->OnDropText(target.x, target.y, qv::windows::CControlBrowserBar::DragText("Button")));
  ASSERT_EQ(session.page->GetFlashContainer().Children().size(), 2u);
  mySWF* second = session.page->GetFlashContainer().Children().back().get();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == second->PropertyRoot; })) << Said();
  auto secondLabel = [&] { return second->PropertyRoot->FindPropertyByKey(kLabelKey, 0)->GetValue(); };
  EXPECT_EQ(secondLabel(), "Button");
  button = second;
  ASSERT_TRUE(WaitUntil([&] { return settled("Button"); })) << Said();
  PumpUntilIdle();
  const int steps = UndoCount();
  ChooseFromMenuAt(label, qv::propgrid::kGridCmdPaste, "rich-grid-paste-menu.png", 420);
  ASSERT_TRUE(WaitUntil([&] { return secondLabel() == "Hall lights"; })) << Said();
  EXPECT_EQ(UndoCount(), steps + 1);
  ASSERT_TRUE(WaitUntil([&] {
    const int row = grid->Rows().FindRow(second->PropertyRoot->FindPropertyByKey(kLabelKey, 0));
    return row >= 0 && grid->GetRowProperty(row) && grid->GetRowProperty(row)->GetValueAsString() == "Hall lights";
  })) << Said();
  EXPECT_TRUE(session.page->GetModifiedFlag());
  SyncWithServer();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "rich-grid-pasted-label.png"), "");

  // Ctrl+Z in the page gives the second button its own label again.
  session.window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return session.window->HasFocus(); }));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return secondLabel() == "Button"; })) << Said();
  EXPECT_EQ(first->PropertyRoot->FindPropertyByKey(kLabelKey, 0)->GetValue(), "Hall lights");
  EXPECT_TRUE(messages.empty()) << Said();
}

// Two rows picked with Ctrl+click, copied together from the menu and
// pasted onto another button's group of them.
TEST_F(RichGridMenuTest, TwoRowsPickedWithCtrlAreCopiedTogetherAndPastedOntoAnotherButtonsGroup) {
  ASSERT_TRUE(StartRich()) << Said();
  mySWF* first = button;
  const char* kLabelKey = "Root.Properties.Label";
  const char* kJoinKey = "Root.Properties.PressJoin";
  auto value = [](mySWF* c, const char* key) { return c->PropertyRoot->FindPropertyByKey(key, 0)->GetValue(); };
  grid->EditRow(LabelRow(), "Hall lights");
  ASSERT_TRUE(WaitUntil([&] { return value(first, kLabelKey) == "Hall lights"; })) << Said();
  auto rowOf = [&](mySWF* c, const char* key) {
    return grid->Rows().FindRow(c->PropertyRoot->FindPropertyByKey(key, 0));
  };
  ASSERT_TRUE(WaitUntil([&] { return rowOf(first, kJoinKey) >= 0; }));
  grid->EditRow(rowOf(first, kJoinKey), "41");
  ASSERT_TRUE(WaitUntil([&] { return value(first, kJoinKey) == "41"; })) << Said();
  ASSERT_TRUE(WaitUntil([&] {
    const int row = rowOf(first, kJoinKey);
    return row >= 0 && grid->GetRowProperty(row) && grid->GetRowProperty(row)->GetValueAsString() == "41";
  })) << Said();
  PumpUntilIdle();

  // The label clicked, then the press join with Ctrl held: both selected.
  ClickName(LabelRow());
  const int join = rowOf(first, kJoinKey);
  ASSERT_GE(join, 0);
  ASSERT_TRUE(m_mouse.MoveTo(grid, NameOf(join)));
  m_sim.KeyDown(WXK_CONTROL);
  m_sim.MouseClick();
  m_sim.KeyUp(WXK_CONTROL);
  WaitForModifiersUp();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetSelectedIndexes().size() == 2; })) << Said();
  EXPECT_TRUE(grid->IsOneOfSeveral(rowOf(first, kLabelKey)));
  EXPECT_TRUE(grid->IsOneOfSeveral(join));
  SyncWithServer();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "rich-grid-two-rows-selected.png"), "");
  // The menu opened on one of them copies both.
  ChooseFromMenuAt(join, qv::propgrid::kGridCmdCopy, "rich-grid-copy-two-rows-menu.png", 420);
  ASSERT_TRUE(WaitUntil([&] { return grid->Clipboard().root != nullptr; }));
  EXPECT_EQ(grid->Clipboard().rowsCopied, 2);
  ASSERT_EQ(grid->Clipboard().root->GetChildCount(), 2);

  // A second button: its "Properties" group takes both values.
  CPoint target(300, 300);
  session.view->DocToClient(target);
  auto* drop = dynamic_cast<wxTextDropTarget*>(session.window->GetDropTarget());
  ASSERT_NE(drop, nullptr);
  ASSERT_TRUE(drop->OnDropText(target.x, target.y, qv::windows::CControlBrowserBar::DragText("Button")));
  ASSERT_EQ(session.page->GetFlashContainer().Children().size(), 2u);
  mySWF* second = session.page->GetFlashContainer().Children().back().get();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == second->PropertyRoot; })) << Said();
  button = second;
  int group = -1;
  ASSERT_TRUE(WaitUntil([&] {
    group = rowOf(second, "Root.Properties");
    return group >= 0 && grid->GetRowProperty(group);
  }));
  grid->EnsureVisible(grid->GetRowProperty(group));
  SyncWithServer();
  PumpUntilIdle();
  const int steps = UndoCount();
  ChooseFromMenuAt(group, qv::propgrid::kGridCmdPaste, "rich-grid-paste-two-rows-menu.png", 420);
  ASSERT_TRUE(WaitUntil([&] { return value(second, kLabelKey) == "Hall lights" && value(second, kJoinKey) == "41"; }))
      << Said();
  EXPECT_EQ(UndoCount(), steps + 1);
  ASSERT_TRUE(WaitUntil([&] {
    const int row = rowOf(second, kLabelKey);
    return row >= 0 && grid->GetRowProperty(row) && grid->GetRowProperty(row)->GetValueAsString() == "Hall lights";
  })) << Said();
  // The group opened to show both values.
  ASSERT_GE(LabelRow(), 0);
  ASSERT_TRUE(WaitUntil([&] {
    wxPGProperty* cell = grid->GetRowProperty(rowOf(second, kJoinKey));
    return cell && cell->IsVisible() && cell->GetValueAsString() == "41";
  }));
  SyncWithServer();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "rich-grid-pasted-two-rows.png"), "");

  // Shift+click selects the rows from the selected one to the one pressed.
  ClickName(LabelRow());
  const int feedback = rowOf(second, "Root.Properties.FeedbackJoin");
  ASSERT_GT(feedback, rowOf(second, kLabelKey));
  ASSERT_TRUE(m_mouse.MoveTo(grid, NameOf(feedback)));
  m_sim.KeyDown(WXK_SHIFT);
  m_sim.MouseClick();
  m_sim.KeyUp(WXK_SHIFT);
  WaitForModifiersUp();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetSelectedIndexes().size() == 4; }))
      << grid->Rows().GetSelectedIndexes().size();
  EXPECT_TRUE(grid->IsOneOfSeveral(rowOf(second, kJoinKey)));
  SyncWithServer();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(SettledClientShot(grid), "rich-grid-shift-click-rows.png"), "");
  // A plain click on another row leaves it alone selected.
  ClickName(rowOf(second, "Root.Properties.ControlJoin"));
  EXPECT_EQ(grid->Rows().GetSelectedIndexes().size(), 1u);
  EXPECT_FALSE(grid->IsOneOfSeveral(rowOf(second, kJoinKey)));
  SyncWithServer();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(SettledClientShot(grid), "rich-grid-one-row-again.png"), "");
  EXPECT_TRUE(messages.empty()) << Said();
}

// Two controls of a rich page picked with the mouse (the second with
// Ctrl), Expand All from the menu of the rows shown meanwhile: each control
// shows its groups open when it is picked alone afterwards; Collapse All
// closes them the same way.
TEST_F(RichGridMenuTest, ExpandAllOnTwoPickedControlsOpensTheGroupsOfEachOfThem) {
  ASSERT_TRUE(StartRich()) << Said();
  CPoint target(320, 300);
  session.view->DocToClient(target);
  auto* drop = dynamic_cast<wxTextDropTarget*>(session.window->GetDropTarget());
  ASSERT_NE(drop, nullptr);
  ASSERT_TRUE(drop->OnDropText(target.x, target.y, qv::windows::CControlBrowserBar::DragText("Slider")));
  CFlashContainer& box = session.page->GetFlashContainer();
  ASSERT_EQ(box.Children().size(), 2u);
  mySWF* slider = box.Children().back().get();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == slider->PropertyRoot; })) << Said();
  CRichPageSession* rich = session.view->GetRichPage();
  ASSERT_NE(rich, nullptr);
  // The middle of a control on the page, in the page window.
  auto middle = [&](const mySWF* c) {
    CPoint point(c->Left + c->Width / 2, c->Top + c->Height / 2);
    session.view->DocToClient(point);
    return wxPoint(point.x, point.y);
  };
  auto pick = [&](const mySWF* c) {
    // A click on one of several picked controls keeps them all: the page
    // is clicked first where no control stands.
    if (rich->Inside().Selection().size() > 1) {
      CPoint empty(20, 420);
      session.view->DocToClient(empty);
      Click(session.window, wxPoint(empty.x, empty.y));
      if (!WaitUntil([&] { return rich->Inside().Selection().empty(); })) return false;
    }
    Click(session.window, middle(c));
    return WaitUntil([&] { return grid->Rows().GetRootProperty() == c->PropertyRoot; });
  };
  // The groups with rows below them among the shown rows: open ('o') or
  // closed ('c'), in order.
  auto groups = [&] {
    std::string shown;
    const qv::propgrid::CPropertyGridRows& rows = grid->Rows();
    for (int i = 1; i < rows.GetRowCount(); ++i) {
      const GridRow& row = rows.Rows()[static_cast<size_t>(i)];
      const bool children = i + 1 < rows.GetRowCount() && rows.Rows()[static_cast<size_t>(i) + 1].parent == i;
      if (row.group && children && row.property && row.property->IsVisible() && rows.IsRowListed(i))
        shown += row.collapsed ? 'c' : 'o';
    }
    return shown;
  };
  auto closed = [&] {
    const std::string shown = groups();
    return !shown.empty() && shown.find('o') == std::string::npos;
  };
  // Both controls' groups closed, each on its own rows.
  for (mySWF* c : {button, slider}) {
    ASSERT_TRUE(pick(c)) << Said();
    ScrollRowToTop(0);
    ChooseFromMenuAt(0, qv::propgrid::kGridCmdCollapseAll, nullptr, 420);
    // Everything closed, the tree's own row too.
    ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetListedCount() == 1; })) << groups();
  }
  ASSERT_TRUE(pick(button)) << Said();
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().Selection() == std::vector<std::string>{"C1"}; })) << Said();
  ASSERT_TRUE(m_mouse.MoveTo(session.window, middle(slider)));
  m_sim.KeyDown(WXK_CONTROL);
  const bool clicked = m_mouse.Click(session.window);
  m_sim.KeyUp(WXK_CONTROL);
  WaitForModifiersUp();
  ASSERT_TRUE(clicked);
  // The grid shows the page's rows while both are picked.
  auto bothPicked = [&] {
    return rich->Inside().Selection().size() == 2 && grid->Rows().GetRowCount() > 1 &&
           grid->Rows().GetRootProperty() != button->PropertyRoot &&
           grid->Rows().GetRootProperty() != slider->PropertyRoot;
  };
  ASSERT_TRUE(WaitUntil(bothPicked)) << Said();
  SyncWithServer();
  PumpUntilIdle();
  ScrollRowToTop(0);
  ChooseFromMenuAt(0, qv::propgrid::kGridCmdExpandAll, "rich-grid-expand-all-two-menu.png", 420);
  ASSERT_TRUE(WaitUntil([&] {
    const std::string shown = groups();
    return !shown.empty() && shown.find('c') == std::string::npos;
  })) << groups();

  // Each picked alone: every group it shows is open (as it was left closed
  // on its own rows).
  for (mySWF* c : {button, slider}) {
    ASSERT_TRUE(pick(c)) << Said();
    const std::string open = groups();
    EXPECT_EQ(open, "oo");
    EXPECT_EQ(open.find('c'), std::string::npos) << open;
    SyncWithServer();
    PumpUntilIdle();
    EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"),
                        c == button ? "rich-grid-expanded-button.png" : "rich-grid-expanded-slider.png"),
              "");
  }

  // Collapse All on the two again: each shows its groups closed.
  ASSERT_TRUE(m_mouse.MoveTo(session.window, middle(button)));
  m_sim.KeyDown(WXK_CONTROL);
  ASSERT_TRUE(m_mouse.Click(session.window));
  m_sim.KeyUp(WXK_CONTROL);
  WaitForModifiersUp();
  ASSERT_TRUE(WaitUntil(bothPicked)) << Said() << rich->Inside().Selection().size();
  SyncWithServer();
  PumpUntilIdle();
  ScrollRowToTop(0);
  ChooseFromMenuAt(0, qv::propgrid::kGridCmdCollapseAll, nullptr, 420);
  for (mySWF* c : {slider, button}) {
    ASSERT_TRUE(pick(c)) << Said();
    EXPECT_TRUE(closed()) << groups();
  }
  SyncWithServer();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "rich-grid-collapsed-button.png"), "");
  EXPECT_TRUE(messages.empty()) << Said();
}

// Two buttons of a rich page picked with the mouse (the second with Ctrl):
// the grid shows the rows they share, a row whose values differ shows no
// value; a label typed there goes to both buttons as one undo step, and
// Ctrl+Z on the page takes it back from both, the rows following.
TEST_F(RichGridMenuTest, TwoPickedControlsShowTheirCommonRowsAndAValueTypedThereGoesToBoth) {
  ASSERT_TRUE(StartRich()) << Said();
  CPoint target(320, 300);
  session.view->DocToClient(target);
  auto* drop = dynamic_cast<wxTextDropTarget*>(session.window->GetDropTarget());
  ASSERT_NE(drop, nullptr);
  ASSERT_TRUE(drop->OnDropText(target.x, target.y, qv::windows::CControlBrowserBar::DragText("Button")));
  CFlashContainer& box = session.page->GetFlashContainer();
  ASSERT_EQ(box.Children().size(), 2u);
  mySWF* second = box.Children().back().get();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == second->PropertyRoot; })) << Said();
  CRichPageSession* rich = session.view->GetRichPage();
  ASSERT_NE(rich, nullptr);
  auto middle = [&](const mySWF* c) {
    CPoint point(c->Left + c->Width / 2, c->Top + c->Height / 2);
    session.view->DocToClient(point);
    return wxPoint(point.x, point.y);
  };
  Click(session.window, middle(button));
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == button->PropertyRoot; })) << Said();
  ASSERT_TRUE(m_mouse.MoveTo(session.window, middle(second)));
  m_sim.KeyDown(WXK_CONTROL);
  const bool clicked = m_mouse.Click(session.window);
  m_sim.KeyUp(WXK_CONTROL);
  WaitForModifiersUp();
  ASSERT_TRUE(clicked);
  ASSERT_TRUE(WaitUntil([&] {
    return rich->Inside().Selection().size() == 2 && box.SelectionSummary() &&
           grid->Rows().GetRootProperty() == box.SelectionSummary();
  })) << Said();
  CProperty* summary = box.SelectionSummary();
  EXPECT_EQ(summary->GetName().Find(" Selected (last = "), 1) << summary->GetName().GetString();
  const CString labelKey = "Root.Properties.Label", leftKey = "Root.Properties.PositionAndSize.Left";
  // The buttons stand at different places: their left edge is mixed.
  CProperty* left = summary->FindPropertyByKey(leftKey, 0);
  ASSERT_NE(left, nullptr);
  EXPECT_TRUE(left->IsValuesDiffer());
  const int leftRow = grid->Rows().FindRow(left);
  ASSERT_GE(leftRow, 0);
  grid->EnsureVisible(grid->GetRowProperty(leftRow));
  EXPECT_EQ(grid->GetRowProperty(leftRow)->GetValueAsString(), "");
  CProperty* label = summary->FindPropertyByKey(labelKey, 0);
  ASSERT_NE(label, nullptr);
  const CString before = button->PropertyRoot->FindPropertyByKey(labelKey, 0)->GetValue();
  const int undoBefore = UndoCount();
  SyncWithServer();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "rich-grid-common-rows.png"), "");

  // The label typed in the summary's row.
  const int labelRow = grid->Rows().FindRow(label);
  ASSERT_GE(labelRow, 0);
  wxPGProperty* cell = grid->GetRowProperty(labelRow);
  ASSERT_NE(cell, nullptr);
  grid->EnsureVisible(cell);
  SyncWithServer();
  const wxRect rect = grid->GetPropertyRect(cell, cell);
  const int x = std::min(grid->GetSplitterPosition() + 30, grid->GetClientSize().x - 8);
  Click(grid, grid->CalcScrolledPosition(wxPoint(x, rect.y + rect.height / 2)));
  ASSERT_TRUE(WaitUntil([&] { return grid->GetEditorControl() != nullptr; }, 2000)) << Said();
  Click(grid->GetEditorControl());
  m_sim.Char('a', wxMOD_CONTROL);
  m_sim.Text("Hall");
  auto* editor = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return grid->GetEditorControl() == editor && editor->GetValue() == "Hall"; }, 2000));
  m_sim.Char(WXK_RETURN);
  auto labels = [&](const char* text) {
    for (const mySWF* c : {static_cast<const mySWF*>(button), static_cast<const mySWF*>(second)})
      if (c->PropertyRoot->FindPropertyByKey(labelKey, 0)->GetValue() != text) return false;
    return true;
  };
  ASSERT_TRUE(WaitUntil([&] { return labels("Hall"); })) << Said();
  EXPECT_EQ(UndoCount(), undoBefore + 1);
  EXPECT_FALSE(label->IsValuesDiffer());
  // Both buttons show it in their container.
  ASSERT_TRUE(WaitUntil([&] {
    const auto* a = rich->Inside().FindChild("C" + std::to_string(button->SwfId));
    const auto* b = rich->Inside().FindChild("C" + std::to_string(second->SwfId));
    return a && b && a->label == "Hall" && b->label == "Hall";
  })) << Said();
  EXPECT_EQ(grid->Rows().GetRootProperty(), summary);
  SyncWithServer();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "rich-grid-common-label-typed.png"), "");

  // Ctrl+Z on the page: both labels come back, the summary's row too.
  session.window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return session.window->HasFocus(); }));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return labels(before.GetString()); })) << Said();
  ASSERT_TRUE(WaitUntil([&] {
    const int row = grid->Rows().FindRow(summary->FindPropertyByKey(labelKey, 0));
    return grid->Rows().GetRootProperty() == summary && row >= 0 &&
           grid->GetRowProperty(row)->GetValueAsString() == wxString::FromUTF8(before.GetString());
  })) << Said();
  SyncWithServer();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "rich-grid-common-label-undone.png"), "");
  EXPECT_TRUE(messages.empty()) << Said();
}

// A Kelvo Object ID typed in a rich control's row that a control of
// another type holds is refused: the program says where the id is and the
// row shows its old id again; an object name typed there is taken by the
// project's index of Kelvo objects.
TEST_F(RichGridMenuTest, AKelvoObjectIdOfAnotherTypeIsRefusedInTheGridAndANameTypedThereReachesTheIndex) {
  ASSERT_TRUE(StartRich()) << Said();
  CPoint target(320, 300);
  session.view->DocToClient(target);
  auto* drop = dynamic_cast<wxTextDropTarget*>(session.window->GetDropTarget());
  ASSERT_NE(drop, nullptr);
  ASSERT_TRUE(drop->OnDropText(target.x, target.y, qv::windows::CControlBrowserBar::DragText("Button")));
  CFlashContainer& box = session.page->GetFlashContainer();
  ASSERT_EQ(box.Children().size(), 2u);
  mySWF* other = box.Children().back().get();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == other->PropertyRoot; })) << Said();
  // The controls of the test: both named, the second one a label holding
  // Kelvo Object ID 7.
  for (auto [record, name] : {std::pair<mySWF*, const char*>{button, "Hall"}, {other, "Porch"}}) {
    CProperty* group = record->PropertyRoot->FindPropertyByKey("Root.Properties", 0);
    ASSERT_NE(group, nullptr);
    CProperty* row = group->AddChildProperty("ObjectName", "ObjectName", 2, 0);
    row->SetValue(name);
    row->SetLinkedChild(record);
    record->AssignUniquePropId(record->PropertyRoot);
  }
  other->PropertyRoot->FindPropertyByName("ControlName", 1)->SetValue("Label");
  other->PropertyRoot->FindPropertyByKey("Root.Properties.ControlJoin", 0)->SetValue("7");
  CPrjKelvo& kelvo = session.page->GetDocument()->GetKelvo();
  kelvo.RebuildKelvoObjectTables();
  auto entryOf = [&](const mySWF* record) -> const CKelvoObjectTable::Entry* {
    for (const CKelvoObjectTable::Entry& entry : kelvo.KelvoObjects().Entries())
      if (entry.key == record->Guid) return &entry;
    return nullptr;
  };
  ASSERT_NE(entryOf(button), nullptr);
  // The first button picked: the grid shows its rows, the name among them.
  CPoint middle(button->Left + button->Width / 2, button->Top + button->Height / 2);
  session.view->DocToClient(middle);
  Click(session.window, wxPoint(middle.x, middle.y));
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == button->PropertyRoot; })) << Said();
  auto type = [&](CProperty* property, const char* text) {
    const int index = grid->Rows().FindRow(property);
    ASSERT_GE(index, 0);
    wxPGProperty* cell = grid->GetRowProperty(index);
    ASSERT_NE(cell, nullptr);
    grid->EnsureVisible(cell);
    SyncWithServer();
    const wxRect rect = grid->GetPropertyRect(cell, cell);
    const int x = std::min(grid->GetSplitterPosition() + 30, grid->GetClientSize().x - 8);
    Click(grid, grid->CalcScrolledPosition(wxPoint(x, rect.y + rect.height / 2)));
    ASSERT_TRUE(WaitUntil([&] { return grid->GetEditorControl() != nullptr; }, 2000)) << Said();
    Click(grid->GetEditorControl());
    m_sim.Char('a', wxMOD_CONTROL);
    m_sim.Text(text);
    auto* editor = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return grid->GetEditorControl() == editor && editor->GetValue() == text; }, 2000));
    m_sim.Char(WXK_RETURN);
  };
  auto shows = [&](CProperty* property, const char* text) {
    const int row = grid->Rows().FindRow(property);
    return row >= 0 && grid->GetRowProperty(row)->GetValueAsString() == text;
  };
  CProperty* id = button->PropertyRoot->FindPropertyByKey("Root.Properties.ControlJoin", 0);
  ASSERT_NE(id, nullptr);
  const int undoBefore = UndoCount();
  messages.clear();
  type(id, "7");
  ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); })) << Said();
  EXPECT_EQ(Said(),
            "Controls assigned the same Kelvo Object ID must be the same type of control.\n\n"
            "Kelvo Object ID 7 is already assigned to a Label on page 'Main'. \n");
  ASSERT_TRUE(WaitUntil([&] { return id->GetValue() == "0" && shows(id, "0"); })) << Said();
  EXPECT_EQ(entryOf(button)->id, 0);
  EXPECT_EQ(UndoCount(), undoBefore);
  // Another row picked by its name: the id row shows its old id.
  CProperty* label = button->PropertyRoot->FindPropertyByKey("Root.Properties.Label", 0);
  ASSERT_NE(label, nullptr);
  const int labelRow = grid->Rows().FindRow(label);
  ASSERT_GE(labelRow, 0);
  const wxRect labelRect = grid->GetPropertyRect(grid->GetRowProperty(labelRow), grid->GetRowProperty(labelRow));
  Click(grid, grid->CalcScrolledPosition(wxPoint(grid->GetSplitterPosition() / 2, labelRect.y + labelRect.height / 2)));
  ASSERT_TRUE(WaitUntil([&] { return grid->GetSelection() == grid->GetRowProperty(labelRow); })) << Said();
  EXPECT_TRUE(shows(id, "0"));
  SyncWithServer();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "rich-grid-kelvo-id-refused.png"), "");

  // A free name typed in the name row: the index takes it.
  messages.clear();
  CProperty* name = button->PropertyRoot->FindPropertyByKey("Root.Properties.ObjectName", 0);
  ASSERT_NE(name, nullptr);
  type(name, "Garden");
  ASSERT_TRUE(WaitUntil([&] { return entryOf(button)->objectName == "Garden"; })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return shows(name, "Garden"); })) << Said();
  EXPECT_EQ(UndoCount(), undoBefore + 1);
  Click(grid, grid->CalcScrolledPosition(wxPoint(grid->GetSplitterPosition() / 2, labelRect.y + labelRect.height / 2)));
  ASSERT_TRUE(WaitUntil([&] { return grid->GetSelection() == grid->GetRowProperty(labelRow); })) << Said();
  SyncWithServer();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "rich-grid-object-name-taken.png"), "");
  EXPECT_TRUE(messages.empty()) << Said();
}

// The entries of the first menu the grid opens, as the menu holds them
// (text, greyed, ticked).
class OpenedMenu {
 public:
  explicit OpenedMenu(wxWindow* window) : m_window(window) {
    m_window->Bind(wxEVT_MENU_OPEN, &OpenedMenu::OnOpen, this);
  }
  ~OpenedMenu() { m_window->Unbind(wxEVT_MENU_OPEN, &OpenedMenu::OnOpen, this); }
  const std::vector<std::string>& Listed() const { return m_listed; }

 private:
  void OnOpen(wxMenuEvent& event) {
    event.Skip();
    if (!m_listed.empty() || !event.GetMenu()) return;
    for (wxMenuItem* item : event.GetMenu()->GetMenuItems()) {
      std::string line = item->GetItemLabel().ToStdString();
      if (!item->IsEnabled()) line += " [grey]";
      if (item->IsCheckable()) line += item->IsChecked() ? " [ticked]" : " [tick]";
      m_listed.push_back(line);
    }
  }
  wxWindow* m_window;
  std::vector<std::string> m_listed;
};

// A right click on a row opens its whole menu as the grid lists it: a
// button's width row its values' entries, an animation's frame list the
// frames' too; Copy chosen takes the width, Add Blank Frame chosen adds a
// frame as one undo step.
TEST_F(GridMenuTest, ARowsMenuShowsEveryEntryOfItsListingAndTheEntryChosenActs) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(SelectButton(0));
  grid->EditRow(grid->Rows().FindRowById(prop::Width, 0), "130");
  ASSERT_TRUE(WaitUntil([&] { return Width(0) == 130; }));
  // The image preview is the program's setting: an earlier case may have
  // switched it.
  const std::string preview = GetQuorvelApp().GetImagePreview() ? "Disable Image Preview" : "Enable Image Preview";
  {
    OpenedMenu menu(grid);
    ChooseFromRowMenu(prop::Width, qv::propgrid::kGridCmdCopy, "grid-menu-width-row.png");
    ASSERT_TRUE(WaitUntil([&] { return grid->Clipboard().root != nullptr; }));
    EXPECT_EQ(grid->Clipboard().root->GetValue(), "130");
    EXPECT_EQ(menu.Listed(), (std::vector<std::string>{"Copy", "Paste [grey]", "Expand All", "Collapse All",
                                                       "Export Property File...", "Import Property File...",
                                                       "Show Check Boxes", "Apply Checked Properties to Objects",
                                                       preview, "Auto Column Size", "Settings"}));
  }
  CAnimatedObject* animation = AddAnimation({"\\pics\\one.png"});
  ASSERT_NE(animation, nullptr);
  const int list = grid->Rows().Rows()[static_cast<size_t>(grid->Rows().FindRowById(prop::Frame, 0))].parent;
  ASSERT_GT(list, 0);
  const int steps = UndoCount();
  {
    OpenedMenu menu(grid);
    ChooseFromMenuAt(list, qv::propgrid::kGridCmdAddBlankFrame, "grid-menu-frame-list.png", 320);
    ASSERT_TRUE(WaitUntil([&] { return animation->GetFrameCount() == 2; }));
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(menu.Listed(),
              (std::vector<std::string>{
                  "Copy", "Paste [grey]", "Expand All", "Collapse All", "Add Frame(s)", "Add Blank Frame",
                  "Delete All Frames", "Export Property File...", "Import Property File...", "Show Check Boxes",
                  "Apply Checked Properties to Objects", preview, "Auto Column Size", "Settings"}));
  }
  SyncWithServer();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "grid-menu-blank-frame-added.png"), "");
}

}  // namespace

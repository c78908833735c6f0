// Scripted controls as a designer meets them: the Level Meter the program
// ships is picked in "Pivra Selection" and drawn on a page, its design
// script builds its rows and children and speaks in the message log, and
// a level typed out of range is refused; a control's script decides where
// its grid rows may be dragged and what a drop does.
#include <wx/textctrl.h>

#include <algorithm>
#include <filesystem>

#include "qvcontrollib/pivrapkgmgr.h"
#include "qvobjects/script.h"
#include "qvpageview/pagetools.h"
#include "qvpageview/viewcommands.h"
#include "qvproperties/property.h"
#include "qvzip/zip.h"
#include "pivra_user.h"
#include "privatebus_user.h"

namespace qvguitest {
namespace {

namespace fs = std::filesystem;

class LevelMeterUse : public PivraUserTest {
 protected:
  // The demo's page "Main" with the grid and the message log shown.
  bool Start() {
    session = OpenDemoWithPropertyGrid();
    if (!session.grid) return false;
    CPrjDoc* demo = session.page->GetDocument();
    CPrjItem* page = demo ? demo->FindPageByName("Main") : nullptr;
    if (!page) return false;
    frame->ShowPage(*demo, *page);
    if (!WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == page; })) return false;
    session.window = frame->ActivePageView();
    session.view = session.window->View();
    session.page = page;
    session.window->Raise();
    session.window->SetFocus();
    WaitUntil([&] { return session.window->IsShownOnScreen() && session.window->GetClientSize().x > 0; });
    frame->ShowPane("MessageLog", true);
    PumpUntilIdle();
    session.grid = frame->GetObjPropBar()->GetGrid();
    return session.grid != nullptr;
  }
  // The point of a row's name in the grid's client coordinates: the
  // middle of the stretch the grid's own hit test gives to the row.
  wxPoint NameOf(CProperty* row) {
    qv::windows::CObjPropGrid& grid = *session.grid;
    const wxPGProperty* cell = grid.GetRowProperty(grid.Rows().FindRow(row));
    const int x = grid.GetSplitterPosition() / 2;
    int first = -1, last = -1;
    for (int y = 0; y < grid.GetClientSize().y; ++y)
      if (grid.HitTest(wxPoint(x, y)).GetProperty() == cell) {
        if (first < 0) first = y;
        last = y;
      }
    return wxPoint(x, first < 0 ? -1 : (first + last) / 2);
  }
  int UndoCount() const { return session.page->GetUndoHistory() ? session.page->GetUndoHistory()->GetUndoCount() : 0; }
  void ShowMessageLog(const char* shot) {
    wxListBox* shown = ShownMessageLog();
    ASSERT_NE(shown, nullptr);
    shown->SetSelection(static_cast<int>(shown->GetCount()) - 1);
    shown->Refresh();
    shown->Update();
    PumpUntilIdle();
    KeepShot(SettledShot(wxRect(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize())), shot);
  }
  // A package of the test, "Stack": its control has a group "Rows" of
  // three rows (1, 2, 3) and the script's further functions. The control
  // is placed on the page and shown in the grid with the rows' group open.
  bool PlaceStack(const std::string& functions, const std::string& moreRows = "") {
    if (!Start()) return false;
    const fs::path installed = File("pivra");
    fs::create_directories(installed);
    qv::zip::Writer writer;
    const std::string manifest =
        "<Manifest><Control Name=\"Stack\" DisplayName=\"Stack\" Version=\"1\">"
        "<DesignScript><Filename>stack.js</Filename></DesignScript></Control></Manifest>";
    const std::string script =
        "function OnCreate() {\n"
        "  var r = this.Properties.Add('Rows', PropertyType.List, 'Rows');\n"
        "  r.Add('Top Row', PropertyType.Long, 'Top Row').Value = 1;\n"
        "  r.Add('Middle Row', PropertyType.Long, 'Middle Row').Value = 2;\n"
        "  r.Add('Bottom Row', PropertyType.Long, 'Bottom Row').Value = 3;\n" +
        moreRows + "}\n" + functions;
    if (!writer.Open((installed / "Stack.zip").string()) ||
        !writer.AddBytes("Manifest.xml", manifest.data(), manifest.size(), 1767225600) ||
        !writer.AddBytes("stack.js", script.data(), script.size(), 1767225600) || !writer.Close())
      return false;
    CPivraPkgMgr& packages = shell->GetPivraPkgMgr();
    packages.SetInstalledFolder(installed.string().c_str());
    packages.SetSettingsFolder("");
    CPivraPkgInfo chosen;
    CString folder;
    if (packages.Load() != 1 || !(chosen = packages.GetPackages()[0], packages.DecompressPackage(chosen, folder)))
      return false;
    control = new CScript(CRect(420, 300, 560, 380), TRUE, &chosen);
    control->SetPageItem(session.page);
    if (session.page->AddObject(control) != 1) return false;
    control->SetDefaultProperties();
    tree = control->GetPropertyTree()->FindPropertyByName("Rows", 1);
    top = tree ? tree->FindPropertyByName("Top Row", 1) : nullptr;
    middle = tree ? tree->FindPropertyByName("Middle Row", 1) : nullptr;
    bottom = tree ? tree->FindPropertyByName("Bottom Row", 1) : nullptr;
    if (!top || !middle || !bottom) return false;
    session.view->SelectDrawObj(control);
    qv::windows::CObjPropGrid* grid = session.grid;
    if (!WaitUntil([&] { return grid->Rows().FindRow(bottom) >= 0; })) return false;
    grid->Rows().SelectTreeItem(grid->Rows().FindRow(bottom));
    grid->ExpansionChanged();
    grid->EnsureVisible(grid->GetRowProperty(grid->Rows().FindRow(bottom)));
    SyncWithServer();
    return true;
  }
  // A click on the row's name: the row is chosen and the grid has the keys.
  void ClickRowName(CProperty* row) {
    qv::windows::CObjPropGrid* grid = session.grid;
    PumpUntilIdle();
    ASSERT_TRUE(m_mouse.MoveTo(grid, NameOf(row)));
    ASSERT_TRUE(m_mouse.Click(grid));
    ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetSelectedRow() == grid->Rows().FindRow(row); }));
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == grid; }));
  }
  GridSession session;
  CScript* control = nullptr;
  CProperty* tree = nullptr;
  CProperty* top = nullptr;
  CProperty* middle = nullptr;
  CProperty* bottom = nullptr;
};

TEST_F(LevelMeterUse, TheShippedLevelMeterIsPickedDrawnAndSpeaksInTheMessageLog) {
  ASSERT_TRUE(Start());
  // The packages as the program loads them at its start.
  shell->LoadPivraPackages();
  CPivraPkgMgr& packages = shell->GetPivraPkgMgr();
  int meter = -1;
  for (size_t i = 0; i < packages.GetPackages().size(); ++i)
    if (packages.GetPackages()[i].m_strControlName == "LevelMeter") meter = static_cast<int>(i);
  ASSERT_GE(meter, 0) << "the shipped package is not listed";
  qv::windows::CPageViewWindow* window = session.window;
  CPageView* view = session.view;
  {
    DialogHand hand("Pivra Selection", [&](wxDialog& dialog) {
      auto* list = dynamic_cast<wxVListBox*>(dialog.FindWindow(104));
      ASSERT_NE(list, nullptr);
      ClickItem(list, meter);
      EXPECT_TRUE(WaitUntil([&] { return dialog.FindWindow(wxID_OK)->IsEnabled(); }, 3000));
      Shoot(dialog, "level-meter-selection.png");
      Click(dialog.FindWindow(wxID_OK));
    });
    window->SetFocus();
    ClickTool("DrawingTools", qv::views::kCmdToolScript);
    EXPECT_TRUE(hand.Seen());
  }
  ASSERT_EQ(view->GetCurrentToolKind(), qv::views::kToolScript);

  // Drawn with the mouse on the page.
  const size_t before = view->GetPageObjects().size();
  DrawOnPage(window, view, wxPoint(40, 40), wxPoint(120, 100), wxPoint(200, 160));
  CScript* placed = nullptr;
  for (CDrawObj* object : view->GetPageObjects())
    if (auto* script = dynamic_cast<CScript*>(object)) placed = script;
  ASSERT_NE(placed, nullptr);
  // The control and the two children its script placed.
  EXPECT_EQ(view->GetPageObjects().size(), before + 3);
  const std::string placedLine =
      std::string("Level Meter LevelMeter placed on ") + session.page->GetPageName().GetString() + " at level 50.";
  ASSERT_TRUE(WaitUntil([&] { return Logged(placedLine); })) << LogText();
  ASSERT_EQ(placed->GetChildNames().GetSize(), 2);
  CDrawObj* face = placed->GetChildObject("Face");
  CDrawObj* caption = placed->GetChildObject("Caption");
  ASSERT_TRUE(face && caption);
  // The face fills the control but for the caption's strip below it.
  const CRect area = placed->GetPosition();
  EXPECT_EQ(face->GetPosition(), CRect(area.left, area.top, area.right, area.bottom - 20));
  EXPECT_EQ(caption->GetPosition(), CRect(area.left, area.bottom - 20, area.right, area.bottom));
  // The face is drawn in the meter's blue (beside its text, the level).
  const CRect faceArea = face->GetPosition();
  CPoint centre(faceArea.left + faceArea.Width() / 6, faceArea.top + faceArea.Height() / 2);
  view->DocToClient(centre);
  view->InvalidateAll();
  window->Refresh(false);
  PumpUntilIdle();
  const wxImage page = SettledShot(wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize()));
  KeepShot(page, "level-meter-page.png");
  EXPECT_EQ(page.GetRed(centre.x, centre.y), 0x1F);
  EXPECT_EQ(page.GetGreen(centre.x, centre.y), 0x6E);
  EXPECT_EQ(page.GetBlue(centre.x, centre.y), 0xB4);

  // The grid shows the control's rows; a level out of range is refused.
  CProperty* level = placed->GetPropertyTree()->FindPropertyByName("Level", 1);
  ASSERT_NE(level, nullptr);
  session.view->SelectDrawObj(placed);
  ASSERT_TRUE(WaitUntil([&] { return session.grid->Rows().FindRow(level) >= 0; }));
  Enter(*session.grid, level, "150");
  ASSERT_TRUE(WaitUntil([&] {
    return Logged("Level Meter LevelMeter: the level must lie between 0 and 100 (it stays 50).");
  })) << LogText();
  EXPECT_EQ(level->GetValue(), "50");
  Enter(*session.grid, level, "75");
  ASSERT_TRUE(WaitUntil([&] { return Logged("Level Meter LevelMeter at level 75."); })) << LogText();
  EXPECT_EQ(level->GetValue(), "75");
  ShowMessageLog("level-meter-placed.png");
}

// The script lets one row be dragged onto one other, and moves it there
// when it is dropped.
TEST_F(LevelMeterUse, AScriptedControlsRowIsDraggedOnlyWhereItsScriptAllowsAndTheDropIsTheScripts) {
  ASSERT_TRUE(
      PlaceStack("function OnPropCanDrag(p) { return p.Name == 'Bottom Row'; }\n"
                 "function OnPropCanDrop(t, d) { return t.Name == 'Top Row'; }\n"
                 "function OnPropDrop(t, d) { DebugPrint(d.Name + ' dropped on ' + t.Name); d.Move(t, "
                 "PropertyRelationship.Before); "
                 "}\n"));
  qv::windows::CObjPropGrid* grid = session.grid;

  // The row it lets go, dragged over a row the script refuses (no drop is
  // offered there) on to the one it takes.
  const int steps = UndoCount();
  const auto moveOnto = [&](CProperty* onto) {
    const wxPoint to = NameOf(onto);
    const wxPoint at = grid->ScreenToClient(wxGetMousePosition());
    for (int step = 1; step <= 4; ++step) ASSERT_TRUE(m_mouse.MoveTo(grid, at + (to - at) * step / 4));
    SyncWithServer();
    ASSERT_TRUE(WaitUntil([&] { return grid->IsDraggingRow() && grid->GetDropRow() == grid->Rows().FindRow(onto); }));
  };
  PumpUntilIdle();
  SyncWithServer();
  ASSERT_TRUE(m_mouse.MoveTo(grid, NameOf(bottom)));
  ASSERT_TRUE(m_mouse.Down(grid));
  moveOnto(middle);
  EXPECT_FALSE(grid->Commands().CanDropRow(grid->Rows().FindRow(bottom), grid->Rows().FindRow(middle)));
  moveOnto(top);
  EXPECT_TRUE(grid->Commands().CanDropRow(grid->Rows().FindRow(bottom), grid->Rows().FindRow(top)));
  SyncWithServer();
  KeepShot(ClientShot(grid), "scripted-row-dragging.png");
  ASSERT_TRUE(m_mouse.Up(grid));
  ASSERT_TRUE(WaitUntil([&] { return Logged("Bottom Row dropped on Top Row"); })) << LogText();
  EXPECT_FALSE(grid->IsDraggingRow());
  EXPECT_TRUE(bottom->IsScriptDropped());
  // The script moved the row before the target; the grid shows it there.
  int topAt = -1, bottomAt = -1;
  for (int i = 0; i < tree->GetChildCount(); ++i) {
    if (tree->GetChildAt(i) == top) topAt = i;
    if (tree->GetChildAt(i) == bottom) bottomAt = i;
  }
  EXPECT_EQ(bottomAt + 1, topAt);
  EXPECT_EQ(UndoCount(), steps + 1);
  ASSERT_TRUE(WaitUntil(
      [&] { return grid->Rows().FindRow(bottom) >= 0 && grid->Rows().FindRow(bottom) < grid->Rows().FindRow(top); }));
  EXPECT_EQ(top->GetValue(), "1");
  EXPECT_EQ(bottom->GetValue(), "3");
  // The rows read again, shown in their new order.
  grid->Rows().SelectTreeItem(grid->Rows().FindRow(bottom));
  grid->ExpansionChanged();
  SyncWithServer();
  KeepShot(SettledShot(wxRect(grid->ClientToScreen(wxPoint(0, 0)), grid->GetClientSize())), "scripted-row-dropped.png");

  // A row the script keeps does not start a drag.
  EXPECT_FALSE(grid->Commands().CanDragRow(grid->Rows().FindRow(middle)));
  PumpUntilIdle();
  grid->Rows().SelectTreeItem(grid->Rows().FindRow(middle));
  grid->ExpansionChanged();
  SyncWithServer();
  const wxPoint keptFrom = NameOf(middle), keptTo = NameOf(top);
  ASSERT_TRUE(m_mouse.MoveTo(grid, keptFrom));
  ASSERT_TRUE(m_mouse.Down(grid));
  for (int step = 1; step <= 4; ++step) ASSERT_TRUE(m_mouse.MoveTo(grid, keptFrom + (keptTo - keptFrom) * step / 4));
  SyncWithServer();
  EXPECT_FALSE(grid->IsDraggingRow());
  ASSERT_TRUE(m_mouse.Up(grid));
  SyncWithServer();
}

// The script lets a copied row be pasted on one row only, and hears of
// the values the paste gave it.
TEST_F(LevelMeterUse, AScriptedControlsRowIsPastedOnlyWhereItsScriptAllowsAndItsScriptHearsOfIt) {
  ASSERT_TRUE(
      PlaceStack("function OnPropCanPaste(t, s) { DebugPrint('paste ' + s.Value + ' on ' + t.Name + '?'); "
                 "return t.Name == 'Middle Row'; }\n"
                 "function OnPropChanged(changed, old) { DebugPrint(changed.Name + ' from ' + old.Value + ' to ' + "
                 "changed.Value); "
                 "return true; }\n"));
  qv::windows::CObjPropGrid* grid = session.grid;
  ClickRowName(top);
  m_sim.Char('c', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return grid->Clipboard().root != nullptr; }));
  // Refused on the bottom row: the program says so and the row keeps 3.
  ClickRowName(bottom);
  messages.clear();
  m_sim.Char('v', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); }));
  EXPECT_EQ(messages, std::vector<std::string>{"Unable to paste property"});
  EXPECT_TRUE(Logged("paste 1 on Bottom Row?")) << LogText();
  EXPECT_EQ(bottom->GetValue(), "3");
  // Taken on the middle row, which the script hears of.
  ClickRowName(middle);
  m_sim.Char('v', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return Logged("Middle Row from 2 to 1"); })) << LogText();
  EXPECT_TRUE(Logged("paste 1 on Middle Row?"));
  EXPECT_EQ(middle->GetValue(), "1");
  ASSERT_TRUE(WaitUntil([&] {
    const int row = grid->Rows().FindRow(middle);
    return row >= 0 && grid->GetRowProperty(row) && grid->GetRowProperty(row)->GetValueAsString() == "1";
  }));
  grid->Rows().SelectTreeItem(grid->Rows().FindRow(middle));
  grid->ExpansionChanged();
  ShowMessageLog("scripted-row-pasted.png");
}

// A scripted control's place rows take whole pixels: "12.7" typed into
// its "#Top" row leaves 12 there and its script hears nothing; a whole
// number typed afterwards goes to the script as any value does.
TEST_F(LevelMeterUse, ANumberWithAPointTypedIntoAScriptedControlsTopRowKeepsItsWholePart) {
  ASSERT_TRUE(
      PlaceStack("function OnPropChanged(changed, old) { DebugPrint(changed.Name + ' from ' + old.Value + ' to ' + "
                 "changed.Value); "
                 "return true; }\n"));
  qv::windows::CObjPropGrid* grid = session.grid;
  // The place rows the program looks for, as a control's script makes them.
  CProperty* place = control->GetPropertyTree()->AddChildProperty("Size and Location", "#SizeAndLocation", 0, 0);
  place->SetOwningObject(control);
  CProperty* topRow = place->AddChildProperty("Top", "#Top", 1, 0);
  topRow->SetOwningObject(control);
  topRow->SetValue("300");
  session.view->ClearSelection();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().FindRow(topRow) < 0; }));
  session.view->SelectDrawObj(control);
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().FindRow(topRow) >= 0; }));
  const int steps = UndoCount();
  Enter(*grid, topRow, "12.7");
  const auto shows = [&](const char* text) {
    const int row = grid->Rows().FindRow(topRow);
    return row >= 0 && grid->GetRowProperty(row) && grid->GetRowProperty(row)->GetValueAsString() == text;
  };
  ASSERT_TRUE(WaitUntil([&] { return topRow->GetValue() == "12" && shows("12"); })) << topRow->GetValue().GetString();
  EXPECT_EQ(UndoCount(), steps + 1);
  EXPECT_EQ(LogText().find("#Top from"), std::string::npos) << LogText();
  grid->EnsureVisible(grid->GetRowProperty(grid->Rows().FindRow(topRow)));
  SyncWithServer();
  KeepShot(SettledShot(wxRect(grid->ClientToScreen(wxPoint(0, 0)), grid->GetClientSize())), "scripted-top-cut.png");
  Enter(*grid, topRow, "13");
  ASSERT_TRUE(WaitUntil([&] { return Logged("#Top from 12 to 13"); })) << LogText();
  EXPECT_EQ(topRow->GetValue(), "13");
}

// A value typed into the grid marks the project modified, and undoing it
// leaves the project modified until it is saved.
TEST_F(LevelMeterUse, AValueTypedIntoTheGridMarksTheProjectModifiedUntilItIsSaved) {
  ASSERT_TRUE(PlaceStack(""));
  qv::windows::CObjPropGrid* grid = session.grid;
  CPrjDoc* project = session.page->GetDocument();
  ASSERT_NE(project, nullptr);
  // As a save leaves it.
  project->SetProjectModified(FALSE, TRUE);
  session.page->SetModified(FALSE);
  project->MarkUndoSavePoint();
  ASSERT_FALSE(project->IsModified());
  const int steps = UndoCount();
  Enter(*grid, middle, "7");
  ASSERT_TRUE(WaitUntil([&] { return middle->GetValue() == "7"; })) << middle->GetValue().GetString();
  EXPECT_TRUE(project->GetModifiedFlag());
  EXPECT_TRUE(project->IsModified());
  ASSERT_EQ(UndoCount(), steps + 1);
  // The frame's title bar and its top (the window manager draws the title).
  const wxRect outer = frame->GetScreenRect();
  const wxRect titleArea(wxPoint(std::max(outer.x, 0), std::max(outer.y - 30, 0)), wxSize(outer.width, 140));
  KeepShot(SettledShot(titleArea), "grid-edit-modified-title.png");
  // Ctrl+Z on the page takes the edit back; the project stays modified.
  session.window->SetFocus();
  ASSERT_TRUE(
      WaitUntil([&] { return session.window->HasFocus() || session.window->IsDescendant(wxWindow::FindFocus()); }));
  ASSERT_TRUE(RepeatUntil([&] { m_sim.Char('z', wxMOD_CONTROL); }, [&] { return UndoCount() == steps; }, 3));
  EXPECT_TRUE(project->IsModified());
}

}  // namespace
}  // namespace qvguitest

namespace qvguitest {
namespace {

class LevelMeterToolUse : public LevelMeterUse {
 protected:
  void SetUp() override {
    tool.Up();
    LevelMeterUse::SetUp();
  }
  void TearDown() override {
    tool.Leave();
    LevelMeterUse::TearDown();
    tool.Down();
  }
  ToolPeer tool;
};

// A scripted control's join as the configuration tool reads it: that of
// the row chosen in the grid, by the row's kind: a digital join's row is a
// press (-1), an analog join's an analog input (-2), a serial join's an
// indirect text (-3), each with the row's join; any other row offers none.
TEST_F(LevelMeterToolUse, AScriptedControlsJoinIsThatOfTheRowChosenInTheGrid) {
  ASSERT_TRUE(PlaceStack("",
                         "  r.Add('Press', PropertyType.DigitalJoin, 'Press').Value = 21;\n"
                         "  r.Add('Level', PropertyType.AnalogJoin, 'Level').Value = 31;\n"
                         "  r.Add('Caption', PropertyType.SerialJoin, 'Caption').Value = 41;\n"
                         "  r.Add('Picture', PropertyType.DynamicGraphic, 'Picture');\n"));
  ASSERT_TRUE(tool.Connect(*shell));
  CProperty* press = tree->FindPropertyByName("Press", 1);
  CProperty* level = tree->FindPropertyByName("Level", 1);
  CProperty* caption = tree->FindPropertyByName("Caption", 1);
  CProperty* picture = tree->FindPropertyByName("Picture", 1);
  ASSERT_TRUE(press && level && caption && picture);
  // The dynamic graphic's record as its dialog keeps it: no image, serial
  // path join 51, no default path, error join 52.
  picture->SetEditorText("|0|51| |52|0|0");
  // The control's id, as the tool's project hands it out.
  if (control->m_nKelvoObjectId <= 0) control->SetUniqueId(session.page->GetDocument()->AllocateObjectId());
  const int id = control->m_nKelvoObjectId;
  ASSERT_GT(id, 0);
  const auto offered = [&] {
    const qvdbus::testing::Answer answer = tool.Call("GetObjectProperties", g_variant_new("(iii)", id, -1, 0));
    return answer.items.empty() ? std::string("(no answer: ") + answer.error + ")" : answer.items[0].text;
  };
  const auto join = [&](int property) {
    const qvdbus::testing::Answer answer = tool.Call("GetObjectPropertyJoin", g_variant_new("(iii)", id, property, 0));
    return answer.items.empty() ? -99 : answer.items[0].number;
  };
  const struct {
    CProperty* row;
    const char* offered;
    int property;
    int join;
  } cases[] = {{press, "-1", -1, 21}, {level, "-2", -2, 31}, {caption, "-3", -3, 41}, {top, "", -1, 0}};
  for (const auto& c : cases) {
    session.grid->EnsureVisible(session.grid->GetRowProperty(session.grid->Rows().FindRow(c.row)));
    ClickRowName(c.row);
    EXPECT_EQ(offered(), c.offered) << c.row->GetName().GetString();
    EXPECT_EQ(join(c.property), c.join) << c.row->GetName().GetString();
  }
  // Its record lists its join rows from its tree, numbered in their order,
  // whichever row the grid shows.
  const qvdbus::testing::Answer record = tool.Call("GetObjectInfo", g_variant_new("(is)", id, ""));
  ASSERT_FALSE(record.items.empty()) << record.error;
  const std::string& text = record.items[0].text;
  for (const char* part :
       {"|PP1DISPLAYNAME=Press|", "|PP1JOINTYPE=1|PP1JOIN=21|PP1BUTTON=1|", "|PP2DISPLAYNAME=Level|",
        "|PP2JOINTYPE=2|PP2JOIN=31|PP2BUTTON=0|", "|PP3DISPLAYNAME=Caption|", "|PP3JOINTYPE=4|PP3JOIN=41|",
        ".Picture.Path|", "|PP4INPUT=1|PP4OUTPUT=0|PP4SYNC=0|PP4JOINTYPE=4|PP4JOIN=51|", ".Picture.Error|",
        "|PP5INPUT=0|PP5OUTPUT=1|PP5SYNC=0|PP5JOINTYPE=2|PP5JOIN=52|", "|PP=1;2;3;4;5;|"})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
  // Another object in the grid: the control's row is none.
  ClickRowName(press);
  session.view->ClearSelection();
  ASSERT_TRUE(WaitUntil([&] { return session.grid->Rows().GetRootProperty() != control->GetPropertyTree(); }));
  EXPECT_EQ(offered(), "");
  EXPECT_EQ(join(-1), 0);
}

}  // namespace
}  // namespace qvguitest

// A scripted control's design script in the running program: a click on
// the control runs it (its words reach the message log), and a value
// typed into one of the control's grid rows is put to the script, which
// takes one value and refuses another.
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <tuple>
#include <vector>

#include "qvobjects/script.h"
#include "qvproperties/property.h"
#include "qvwindows/workspacebar.h"
#include "pivra_user.h"

namespace {

using namespace qvguitest;
namespace fs = std::filesystem;

constexpr int kScriptedControlId = 35;

class DesignScriptTest : public PivraUserTest {};

TEST_F(DesignScriptTest, AClickOnAScriptedControlRunsItsDesignScriptAndItsScriptJudgesTypedValues) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.grid, nullptr);
  frame->ShowPane("MessageLog", true);
  ASSERT_TRUE(WaitUntil([&] { return frame->GetObjPropBar() && frame->GetObjPropBar()->GetGrid(); }));
  session.grid = frame->GetObjPropBar()->GetGrid();

  // The control package's folder with its design script.
  const fs::path package = File("packages/Meters");
  fs::create_directories(package);
  std::ofstream(package / "design.js", std::ios::binary)
      << "function OnDocOpen(doc) { DebugPrint('Meter design script opened on ' + doc.GetPage('Main').Name); }\n"
         "function OnPropSelected(p) { DebugPrint(p.Name + ' chosen'); }\n"
         "function OnPropChanged(changed, old) {\n"
         "  DebugPrint(changed.Name + ' changed from ' + old.Value + ' to ' + changed.Value);\n"
         "  return changed.Value != 13;\n"
         "}\n";
  CDrawObj* object = CQWNObjectFactory().NewObject(kScriptedControlId, TRUE, 60, 60, 260, 140);
  auto* control = dynamic_cast<CScript*>(object);
  ASSERT_NE(control, nullptr);
  control->Package().m_strControlName = "Meter";
  control->Package().m_strPackagePath = package.string().c_str();
  control->Package().m_strDesignFile = "design.js";
  control->SetObjectName("Meter");
  CProperty* level = control->GetPropertyTree()->AddChildProperty("Level", "Level", 1, 0);
  level->SetScriptFlags(1);
  level->SetValue("5");
  object->SetPageItem(session.page);
  ASSERT_EQ(session.page->AddObject(object), 1);
  session.window->Refresh(false);
  PumpUntilIdle();

  // A click on the control selects it and runs its design script.
  const std::string openedLine = "Meter design script opened on Main";
  CPoint centre = object->GetPosition().CenterPoint();
  session.view->DocToClient(centre);
  ASSERT_TRUE(WaitUntil(
      [&] {
        Click(session.window, wxPoint(centre.x, centre.y));
        return WaitUntil([&] { return Logged(openedLine); }, 3000);
      },
      20000))
      << [&] {
           std::string lines = "selected " + std::to_string(session.view->GetSelectedObjects().size()) + "; log:";
           for (const CString& each : frame->Output().GetLines()) lines += std::string(" [") + each.GetString() + "]";
           KeepShot(ClientShot(frame), "design-script-no-line.png");
           return lines;
         }();
  // The grid shows the control's own rows.
  ASSERT_TRUE(WaitUntil([&] { return session.grid->Rows().FindRow(level) >= 0; }));

  // A value the script takes, in the row the script hears chosen.
  Enter(*session.grid, level, "7");
  EXPECT_TRUE(Logged("Level chosen"));
  ASSERT_TRUE(WaitUntil([&] { return Logged("Level changed from 5 to 7"); })) << level->GetValue().GetString();
  EXPECT_EQ(level->GetValue(), "7");
  // One it refuses: the row keeps what it had.
  Enter(*session.grid, level, "13");
  ASSERT_TRUE(WaitUntil([&] { return Logged("Level changed from 7 to 13"); }));
  EXPECT_EQ(level->GetValue(), "7");
  // The message log shows the script's lines.
  wxListBox* shown = ShownMessageLog();
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(shown->FindString("Level changed from 7 to 13"), wxNOT_FOUND);
  shown->Refresh();
  shown->Update();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "MessageLog"), "design-script-message-log.png"), "");
}

// A design script that never ends its call is stopped at the time limit the
// settings give, and one that does not compile is named with its line:
// both reach the message log, and the program goes on answering the
// designer.
TEST_F(DesignScriptTest, AScriptThatNeverEndsIsStoppedAtTheSettingsLimitAndABrokenOneIsNamedWithItsLine) {
  // The frame reads the limit when it is made.
  profile.WriteProfileInt("Scripts", "DesignScriptTimeLimit", 400);
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.grid, nullptr);
  frame->ShowPane("MessageLog", true);
  const auto place = [&](const char* name, const std::string& script, int left) {
    const fs::path package = File(std::string("packages/") + name);
    fs::create_directories(package);
    std::ofstream(package / "design.js", std::ios::binary) << script;
    CDrawObj* object = CQWNObjectFactory().NewObject(kScriptedControlId, TRUE, left, 60, left + 160, 140);
    auto* control = dynamic_cast<CScript*>(object);
    control->Package().m_strControlName = name;
    control->Package().m_strPackagePath = package.string().c_str();
    control->Package().m_strDesignFile = "design.js";
    control->SetObjectName(name);
    object->SetPageItem(session.page);
    EXPECT_EQ(session.page->AddObject(object), 1);
    return object;
  };
  CDrawObj* looping = place("Looper", "function OnDocOpen(doc) { DebugPrint('Looper starts'); for (;;) {} }\n", 40);
  CDrawObj* broken = place("Broken", "var a = 1;\nvar b = ;\n", 300);
  session.window->Refresh(false);
  PumpUntilIdle();
  const auto clickOn = [&](CDrawObj* object, const std::string& line) {
    CPoint centre = object->GetPosition().CenterPoint();
    session.view->DocToClient(centre);
    return WaitUntil(
        [&] {
          Click(session.window, wxPoint(centre.x, centre.y));
          return WaitUntil([&] { return Logged(line); }, 3000);
        },
        20000);
  };

  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(clickOn(looping, "Script stopped: it ran longer than 400 ms.")) << LogText();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15));
  EXPECT_TRUE(Logged("Looper starts"));
  EXPECT_TRUE(Logged("Failed to call 'EVENT_ONDOCOPEN'.")) << LogText();
  // Still the designer's: the other control is chosen, its script read.
  // One line of the log: the message, the line number and the line.
  ASSERT_TRUE(clickOn(broken, "expected expression, got ';' [2]var b = ;")) << LogText();
  EXPECT_TRUE(WaitUntil([&] {
    const auto& selected = session.view->GetSelectedObjects();
    return selected.size() == 1 && selected.front() == broken;
  }));
  wxListBox* shown = ShownMessageLog();
  ASSERT_NE(shown, nullptr);
  shown->Refresh();
  shown->Update();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "MessageLog"), "design-script-stopped-and-broken.png"), "");
}

// A design script that asks for gigabytes is stopped at the memory limit,
// and one that never finishes loading is stopped at the time limit once and
// not run again: the designer goes on answering at once, the project as it
// was.
TEST_F(DesignScriptTest, AScriptThatAsksForGigabytesAndOneThatNeverLoadsLeaveTheDesignerAnswering) {
  profile.WriteProfileInt("Scripts", "DesignScriptTimeLimit", 400);
  profile.WriteProfileInt("Scripts", "DesignScriptMemoryLimit", 16);
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.grid, nullptr);
  frame->ShowPane("MessageLog", true);
  const auto place = [&](const char* name, const std::string& script, int left) {
    const fs::path package = File(std::string("packages/") + name);
    fs::create_directories(package);
    std::ofstream(package / "design.js", std::ios::binary) << script;
    CDrawObj* object = CQWNObjectFactory().NewObject(kScriptedControlId, TRUE, left, 60, left + 120, 140);
    auto* control = dynamic_cast<CScript*>(object);
    control->Package().m_strControlName = name;
    control->Package().m_strPackagePath = package.string().c_str();
    control->Package().m_strDesignFile = "design.js";
    control->SetObjectName(name);
    object->SetPageItem(session.page);
    EXPECT_EQ(session.page->AddObject(object), 1);
    return object;
  };
  CDrawObj* hungry = place("Hungry",
                           "function OnDocOpen(doc) { DebugPrint('Hungry starts'); var a = [];"
                           " for (var i = 0; i < 268435456; ++i) a.push(i + 0.5); DebugPrint('Hungry holds it'); }\n",
                           30);
  const fs::path stuckScript = File("packages/Stuck/design.js");
  CDrawObj* stuck = place("Stuck", "DebugPrint('Stuck loads'); for (;;) {}\n", 180);
  CDrawObj* calm = place("Calm", "function OnDocOpen(doc) { DebugPrint('Calm opened'); }\n", 330);
  session.window->Refresh(false);
  PumpUntilIdle();
  const auto places = [&] {
    std::vector<std::string> out;
    for (CDrawObj* object : {hungry, stuck, calm}) {
      const CRect r = object->GetPosition();
      out.push_back(std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
                    std::to_string(r.bottom));
    }
    out.push_back(std::to_string(session.page->GetDrawObjList()->GetCount()));
    return out;
  };
  const std::vector<std::string> before = places();
  const auto clickOn = [&](CDrawObj* object, const std::string& line) {
    CPoint centre = object->GetPosition().CenterPoint();
    session.view->DocToClient(centre);
    return WaitUntil(
        [&] {
          Click(session.window, wxPoint(centre.x, centre.y));
          return WaitUntil([&] { return Logged(line); }, 3000);
        },
        20000);
  };
  const auto count = [&](const std::string& line) {
    int n = 0;
    for (const CString& each : frame->Output().GetLines()) n += each == line.c_str();
    return n;
  };

  ASSERT_TRUE(clickOn(hungry, "Script stopped: it used more than 16 MiB of memory.")) << LogText();
  EXPECT_TRUE(Logged("Hungry starts"));
  EXPECT_FALSE(Logged("Hungry holds it"));
  EXPECT_TRUE(Logged("Failed to call 'EVENT_ONDOCOPEN'.")) << LogText();
  const std::string notAgain =
      "The design script " + stuckScript.string() + " was stopped while it loaded; it is not run again.";
  ASSERT_TRUE(clickOn(stuck, notAgain)) << LogText();
  EXPECT_EQ(count("Script stopped: it ran longer than 400 ms."), 1);
  // The designer answers: the calm control's script runs at a click, and
  // choosing the stuck one again costs nothing and says nothing more.
  ASSERT_TRUE(clickOn(calm, "Calm opened")) << LogText();
  const auto again = std::chrono::steady_clock::now();
  CPoint centre = stuck->GetPosition().CenterPoint();
  session.view->DocToClient(centre);
  ASSERT_TRUE(WaitUntil([&] {
    Click(session.window, wxPoint(centre.x, centre.y));
    const auto& selected = session.view->GetSelectedObjects();
    return selected.size() == 1 && selected.front() == stuck;
  }));
  EXPECT_LT(std::chrono::steady_clock::now() - again, std::chrono::seconds(10));
  ASSERT_TRUE(clickOn(calm, "Calm opened")) << LogText();
  EXPECT_EQ(count("Stuck loads"), 1);
  EXPECT_EQ(count("Script stopped: it ran longer than 400 ms."), 1);
  EXPECT_EQ(places(), before);
  wxListBox* shown = ShownMessageLog();
  ASSERT_NE(shown, nullptr);
  shown->Refresh();
  shown->Update();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "MessageLog"), "design-script-memory-and-load-stops.png"), "");
}

// The green pixels of the picture in a part of the screen.
int GreenPixels(const wxImage& shot) {
  int count = 0;
  const unsigned char* data = shot.GetData();
  const size_t n = static_cast<size_t>(shot.GetWidth()) * static_cast<size_t>(shot.GetHeight());
  for (size_t i = 0; i < n; ++i)
    if (data[i * 3] < 60 && data[i * 3 + 1] > 150 && data[i * 3 + 2] < 60) ++count;
  return count;
}

// A project of its own with the property grid and the message log shown,
// and a scripted control of a package whose design script the test writes:
// the control placed on the page and chosen, its rows in the grid.
class ScriptedRowsTest : public DesignScriptTest {
 protected:
  void SetUp() override {
    DesignScriptTest::SetUp();
    session = OpenProjectOfPanel("VELKOR");
    ASSERT_NE(session.page, nullptr);
    frame->ShowPane("PropertyGrid", true);
    frame->ShowPane("MessageLog", true);
    ASSERT_TRUE(WaitUntil([&] { return frame->GetObjPropBar() && frame->GetObjPropBar()->GetGrid(); }));
    session.grid = frame->GetObjPropBar()->GetGrid();
  }
  // The package folder with the design script.
  fs::path Package(const char* name, const std::string& script) {
    const fs::path folder = File((std::string("packages/") + name).c_str());
    fs::create_directories(folder);
    std::ofstream(folder / "design.js", std::ios::binary) << script;
    return folder;
  }
  // The control of that package at 60,60-260,140 with its rows (name,
  // kind, value; the first one the script's), placed and chosen.
  void PlaceAndChoose(const char* name, const fs::path& package,
                      const std::vector<std::tuple<const char*, int, const char*>>& rows) {
    CDrawObj* object = CQWNObjectFactory().NewObject(kScriptedControlId, TRUE, 60, 60, 260, 140);
    control = dynamic_cast<CScript*>(object);
    ASSERT_NE(control, nullptr);
    control->Package().m_strControlName = name;
    control->Package().m_strPackagePath = package.string().c_str();
    control->Package().m_strDesignFile = "design.js";
    control->SetObjectName(name);
    for (const auto& [label, kind, value] : rows) {
      CProperty* row = control->GetPropertyTree()->AddChildProperty(label, label, kind, 0);
      row->SetScriptFlags(1);
      row->SetValue(value);
    }
    object->SetPageItem(session.page);
    ASSERT_EQ(session.page->AddObject(object), 1);
    PumpUntilIdle();
    CProperty* first = Row(std::get<0>(rows.front()));
    CPoint centre = object->GetPosition().CenterPoint();
    session.view->DocToClient(centre);
    ASSERT_TRUE(WaitUntil(
        [&] {
          Click(session.window, wxPoint(centre.x, centre.y));
          return WaitUntil([&] { return session.grid->Rows().FindRow(first) >= 0; }, 3000);
        },
        20000));
  }
  CProperty* Row(const char* label) const { return control->GetPropertyTree()->FindPropertyByDisplayName(label); }
  // Whether the grid shows a row of that name.
  bool Shows(const char* name) const {
    for (const qv::propgrid::GridRow& row : session.grid->Rows().Rows())
      if (row.name == name) return true;
    return false;
  }
  wxRect PageOnScreen(CRect rect) const {
    session.view->DocToClient(rect);
    return {session.window->ClientToScreen(wxPoint(rect.left, rect.top)), wxSize(rect.Width(), rect.Height())};
  }
  void KeepPage(const char* name) {
    EXPECT_EQ(
        CheckShot(SettledShot(wxRect(session.window->ClientToScreen(wxPoint(0, 0)), session.window->GetClientSize())),
                  name),
        "");
  }

  GridSession session;
  CScript* control = nullptr;
};

// A design script that places an image child and gives it a picture of
// its package when the designer switches the control's "Lamp" row on: the
// page shows the picture, and switching the row off takes it away again.
TEST_F(ScriptedRowsTest, APictureTheScriptGivesItsImageChildIsDrawnOnThePage) {
  const fs::path package =
      Package("Lamps",
              "var lampDocument = null;\n"
              "function OnDocOpen(doc) { lampDocument = doc; }\n"
              "function OnPropChanged(changed, old) {\n"
              "  if (changed.Name != 'Lamp') return true;\n"
              "  var lamp = this.GetObject('Lamp');\n"
              "  if (!lamp) lamp = this.AddObject('Lamp', 10);\n"
              "  lamp.Move(this.x + 10, this.y + 10, 80, 50);\n"
              "  lamp.SetGraphic(changed.Value == 'on' ? lampDocument.AddGraphic('lamp.png') : null,"
              " 0, 0);\n"
              "  var shown = lamp.GetGraphic(0, 0);\n"
              "  DebugPrint('Lamp ' + changed.Value + ': ' + (shown ? shown.Name : 'no picture'));\n"
              "  return true;\n"
              "}\n");
  wxImage lamp(40, 30);
  lamp.SetRGB(wxRect(0, 0, 40, 30), 0, 200, 0);
  ASSERT_TRUE(lamp.SaveFile((package / "lamp.png").string(), wxBITMAP_TYPE_PNG));
  PlaceAndChoose("Lamps", package, {{"Lamp", 2, "off"}});
  const wxRect onScreen = PageOnScreen(CRect(70, 70, 110, 100));

  Enter(*session.grid, Row("Lamp"), "on");
  ASSERT_TRUE(WaitUntil([&] { return Logged("Lamp on: lamp.png"); })) << LogText();
  CDrawObj* child = control->GetChildObject("Lamp");
  ASSERT_NE(child, nullptr);
  // Where the script put it, as large as its picture (an image takes its
  // picture's size).
  EXPECT_EQ(child->GetPosition().TopLeft(), CPoint(70, 70));
  EXPECT_EQ(child->GetPosition().Size(), CSize(40, 30));
  wxImage shot;
  EXPECT_TRUE(WaitUntil([&] {
    shot = SettledShot(onScreen);
    return GreenPixels(shot) >= 40 * 30 * 3 / 4;
  })) << GreenPixels(shot);
  KeepPage("design-script-lamp-on.png");

  Enter(*session.grid, Row("Lamp"), "off");
  ASSERT_TRUE(WaitUntil([&] { return Logged("Lamp off: no picture"); })) << LogText();
  EXPECT_TRUE(WaitUntil([&] {
    shot = SettledShot(onScreen);
    return GreenPixels(shot) == 0;
  })) << GreenPixels(shot);
  KeepPage("design-script-lamp-off.png");
}

// Each change a design script makes, against the windows that show it:
// the resource tree lists a picture the script added to the project, the
// message log shows the lines the script printed, with nothing asked of
// the windows after the script ran. A row is one change the designer sets
// off and what the windows must show once the script has made it.
TEST_F(ScriptedRowsTest, EveryWindowShowsWhatTheDesignScriptChanged) {
  const fs::path package =
      Package("Signs",
              "var signDocument = null;\n"
              "function OnDocOpen(doc) { signDocument = doc; }\n"
              "function OnPropChanged(changed, old) {\n"
              "  if (changed.Name != 'Sign') return true;\n"
              "  var added = signDocument.AddGraphic(changed.Value + '.png');\n"
              "  DebugPrint('Sign ' + changed.Value + ': ' + (added ? added.Name : 'no picture'));\n"
              "  return true;\n"
              "}\n");
  for (const char* name : {"exit", "stairs"}) {
    wxImage sign(24, 16);
    sign.SetRGB(wxRect(0, 0, 24, 16), 0, 160, 0);
    ASSERT_TRUE(sign.SaveFile((package / (std::string(name) + ".png")).string(), wxBITMAP_TYPE_PNG));
  }
  PlaceAndChoose("Signs", package, {{"Sign", 2, "none"}});
  qv::windows::CWorkspaceTree* resources = frame->GetWorkspaceBar()->ResourceTree();
  ASSERT_NE(resources, nullptr);
  // Whether the resource tree holds an item of that text.
  auto treeHas = [&](const wxString& text) {
    std::function<bool(const wxTreeItemId&)> under = [&](const wxTreeItemId& item) {
      if (!item.IsOk()) return false;
      if (resources->GetItemText(item) == text) return true;
      wxTreeItemIdValue cookie;
      for (wxTreeItemId child = resources->GetFirstChild(item, cookie); child.IsOk();
           child = resources->GetNextChild(item, cookie))
        if (under(child)) return true;
      return false;
    };
    return under(resources->GetRootItem());
  };
  // Whether the message log's list shows that line.
  auto logShows = [&](const wxString& text) {
    wxListBox* list = MessageLogList(*frame);
    return list && list->IsShownOnScreen() && list->FindString(text) != wxNOT_FOUND;
  };
  ASSERT_FALSE(treeHas("exit.png"));
  // The resource tab on top, as the designer looks at it.
  qv::windows::CWorkspaceBar* bar = frame->GetWorkspaceBar();
  Click(bar->TabButton(0));
  ASSERT_TRUE(WaitUntil([&] { return bar->GetSelectedTab() == 0 && resources->IsShownOnScreen(); }));

  struct Step {
    const char* change;     // what the designer did, the script answering it
    const char* listeners;  // the windows that must show it
    const char* value;
    std::function<bool()> shown;
  };
  const std::vector<Step> steps = {
      {"the Sign row set to exit: the script adds exit.png", "resource tree, message log", "exit",
       [&] {
         return Logged("Sign exit: exit.png") && resources->IsShownOnScreen() && treeHas("exit.png") &&
                logShows("Sign exit: exit.png");
       }},
      {"the Sign row set to stairs: the script adds stairs.png", "resource tree, message log", "stairs",
       [&] {
         return Logged("Sign stairs: stairs.png") && treeHas("stairs.png") && treeHas("exit.png") &&
                logShows("Sign stairs: stairs.png");
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.change);
    Enter(*session.grid, Row("Sign"), step.value);
    const bool shown = WaitUntil(step.shown, 5000);
    EXPECT_TRUE(shown) << step.change << " -> " << step.listeners << ": log" << LogText();
  }
}

// A design script that changes the control's rows when the designer
// changes one: the grid then shows the rows the script left, and the row
// it added takes typed values as the others do.
TEST_F(ScriptedRowsTest, RowsTheScriptAddsAndRemovesOnAChangeAreWhatTheGridThenShows) {
  const fs::path package = Package("Knobs",
                                   "function OnPropChanged(changed, old) {\n"
                                   "  var root = this.Properties;\n"
                                   "  if (changed.Name == 'Shape' && changed.Value == 'round') {\n"
                                   "    root.Remove('Corner');\n"
                                   "    root.Add('Radius', PropertyType.Long, 'Radius').Value = 12;\n"
                                   "  }\n"
                                   "  DebugPrint(changed.Name + ' is ' + changed.Value);\n"
                                   "  return true;\n"
                                   "}\n");
  PlaceAndChoose("Knobs", package, {{"Shape", 2, "square"}, {"Corner", 1, "3"}});
  EXPECT_TRUE(Shows("Corner"));
  EXPECT_FALSE(Shows("Radius"));

  Enter(*session.grid, Row("Shape"), "round");
  ASSERT_TRUE(WaitUntil([&] { return Logged("Shape is round"); })) << LogText();
  EXPECT_EQ(Row("Corner"), nullptr);
  CProperty* radius = Row("Radius");
  ASSERT_NE(radius, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Shows("Radius") && !Shows("Corner"); }));
  EXPECT_GE(session.grid->Rows().FindRow(radius), 0);
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(frame->GetObjPropBar())), "design-script-rows-changed.png"), "");

  Enter(*session.grid, radius, "20");
  ASSERT_TRUE(WaitUntil([&] { return Logged("Radius is 20"); })) << LogText();
  EXPECT_EQ(radius->GetValue(), "20");
}

// A script that takes away the very row the designer changed: the grid
// lets go of the row (it shows the control's rows as the script left
// them) and the designer goes on with the others.
TEST_F(ScriptedRowsTest, ARowTheScriptTakesAwayWhenItChangesLeavesTheGridAndTheOthersStayUsable) {
  const fs::path package = Package("Switches",
                                   "function OnPropChanged(changed, old) {\n"
                                   "  var root = this.Properties;\n"
                                   "  DebugPrint(changed.Name + ' is ' + changed.Value);\n"
                                   "  if (changed.Name == 'Once') {\n"
                                   "    root.Add('After', PropertyType.Long, 'After').Value = 1;\n"
                                   "    root.Remove('Once');\n"
                                   "  }\n"
                                   "  return true;\n"
                                   "}\n");
  PlaceAndChoose("Switches", package, {{"Once", 2, "ready"}, {"Level", 1, "4"}});

  Enter(*session.grid, Row("Once"), "gone");
  ASSERT_TRUE(WaitUntil([&] { return Logged("Once is gone"); })) << LogText();
  EXPECT_EQ(Row("Once"), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Shows("After") && !Shows("Once"); }));

  Enter(*session.grid, Row("Level"), "9");
  ASSERT_TRUE(WaitUntil([&] { return Logged("Level is 9"); })) << LogText();
  EXPECT_EQ(Row("Level")->GetValue(), "9");
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(frame->GetObjPropBar())), "design-script-row-taken-away.png"), "");
}

}  // namespace

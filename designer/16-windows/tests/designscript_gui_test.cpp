// A scripted control's design script in the running program: a click on
// the control runs it (its words reach the message log), and a value
// typed into one of the control's grid rows is put to the script, which
// takes one value and refuses another.
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>

#include "qvobjects/script.h"
#include "qvproperties/property.h"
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
  ASSERT_TRUE(WaitUntil([&] {
    Click(session.window, wxPoint(centre.x, centre.y));
    return WaitUntil([&] { return Logged(openedLine); }, 3000);
  }, 20000)) << [&] {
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
  KeepShot(SettledShot(wxRect(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize())),
           "design-script-message-log.png");
}

}  // namespace

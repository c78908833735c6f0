// The HTML label editor under a display: a label opened from its grid row,
// made bold, sized, coloured and given a join value with the mouse and
// keys, stored in the label markup, saved, compiled and read back from the
// compiled project.
#include <wx/combobox.h>
#include <wx/xrc/xmlres.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

// The runtime's headers before the X server's (the fixture includes last).
#include "velkorhosts/webhosts.h"

#include "qvdemoproject/demoproject.h"
#include "qvdocument/prjdoc.h"
#include "qvobjects/script.h"
#include "qvproperties/property.h"
#include "qvwindows/webview.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
namespace fs = std::filesystem;
namespace cmd = qv::windows::cmd;

constexpr int kScriptedControl = 35;
constexpr int kLabelKind = 45;  // a label text, edited in the HTML editor

// How much of the picture is the selection's highlight (blue).
double SelectedShare(const wxImage& shot) {
  size_t blue = 0;
  for (int y = 0; y < shot.GetHeight(); ++y)
    for (int x = 0; x < shot.GetWidth(); ++x)
      if (shot.GetBlue(x, y) > shot.GetRed(x, y) + 15) ++blue;
  const double all = static_cast<double>(shot.GetWidth()) * shot.GetHeight();
  return all > 0 ? static_cast<double>(blue) / all : 0;
}

// The value a script line gives a property of the compiled script, its
// escapes undone: Properties["name"] = "value".
std::string CompiledProperty(const std::string& script, const std::string& name) {
  const std::string key = "Properties[\"" + name + "\"] = \"";
  const size_t at = script.find(key);
  if (at == std::string::npos) return std::string();
  std::string value;
  for (size_t i = at + key.size(); i < script.size() && script[i] != '"'; ++i) {
    if (script[i] == '\\' && i + 1 < script.size()) ++i;
    value += script[i];
  }
  return value;
}

class LabelEditorTest : public SyntheticUserTest {
 protected:
  template <class T>
  static T* Control(wxDialog& dialog, const char* name) {
    return dynamic_cast<T*>(dialog.FindWindow(wxXmlResource::GetXRCID(name)));
  }
  // A click into the browser: it takes the pointer and the button itself
  // (the toolkit sees neither its mouse events nor its focus), so the
  // click waits on the pointer and the button.
  void ClickInBrowser(wxWindow* web, wxPoint at) { ClickOnScreen(web->ClientToScreen(at)); }
  void ClickOnScreen(wxPoint screen) {
    m_sim.MouseMove(screen);
    ASSERT_TRUE(WaitUntil([&] { return wxGetMousePosition() == screen; }, 3000));
    m_sim.MouseDown();
    WaitForButton(true);
    m_sim.MouseUp();
    WaitForButton(false);
  }
  // Picks the entry of a combo box's list, as a click on it does.
  static void PickIn(wxComboBox* combo, const wxString& entry) {
    ASSERT_NE(combo, nullptr);
    const int index = combo->FindString(entry);
    ASSERT_NE(index, wxNOT_FOUND) << entry;
    combo->SetSelection(index);
    wxCommandEvent picked(wxEVT_COMBOBOX, combo->GetId());
    picked.SetEventObject(combo);
    picked.SetInt(index);
    picked.SetString(entry);
    combo->GetEventHandler()->ProcessEvent(picked);
  }
};

// A scripted control whose run-time properties hold a label, placed on the
// page and its rows shown in the grid as a rich control's rows show; the
// label's row selected, so that its button shows. Null when any of it
// fails.
CProperty* ShowLabelRow(qv::windows::CPageViewWindow& window, qv::windows::CObjPropGrid& grid, const char* text) {
  CDrawObj* object = CQWNObjectFactory().NewObject(kScriptedControl, TRUE, 40, 40, 240, 100);
  auto* control = dynamic_cast<CScript*>(object);
  if (!control) return nullptr;
  control->Package().m_strControlName = "Meter";
  control->SetObjectName("Meter");
  CProperty* label = control->GetPropertyTree()->AddChildProperty("Label", "Label", kLabelKind, 0);
  label->SetScriptFlags(1);
  label->SetValue(text);
  object->SetPageItem(window.Page());
  if (window.Page()->AddObject(object) != 1) return nullptr;
  window.View()->SelectDrawObj(object);
  grid.Rows().LoadProperties(nullptr);
  grid.Rows().LoadProperties(control->GetPropertyTree());
  int row = -1;
  if (!WaitUntil([&] {
        row = grid.Rows().FindRow(label);
        return row >= 0 && grid.GetRowProperty(row) != nullptr;
      }))
    return nullptr;
  grid.SelectProperty(grid.GetRowProperty(row), true);
  if (!WaitUntil([&] { return grid.GetEditorControlSecondary() != nullptr; })) return nullptr;
  return label;
}

// Where no browser can be made the label is edited as its source: a
// marker typed there becomes a join value on OK.
TEST_F(LabelEditorTest, WithoutABrowserTheSourceIsEditedAndATypedMarkerBecomesAJoinValue) {
  ::setenv("QV_LABEL_EDITOR_SOURCE", "1", 1);
  qvguitest::WindowsTest::GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.grid, nullptr);
  CProperty* label = ShowLabelRow(*session.window, *session.grid, "Room");
  ASSERT_NE(label, nullptr);
  wxString shown;
  bool bold = true;
  DialogHand editor("HTML Editor", [&](wxDialog& dialog) {
    auto* source = Control<wxTextCtrl>(dialog, "m_source");
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return source->IsShownOnScreen(); }));
    shown = source->GetValue();
    bold = Control<wxWindow>(dialog, "m_bold")->IsEnabled();
    // Once the window manager has placed the dialog.
    Shoot(dialog, "label-editor-source-only-opened.png");
    // The source box has the focus when the editor opens: typed over.
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == source; }));
    const wxString typed = "<FONT size=\"20\" face=\"Arial\">Room S$3?abc</FONT>";
    Press('a', wxMOD_CONTROL);
    m_sim.Text(typed.c_str());
    ASSERT_TRUE(WaitUntil([&] { return source->GetValue() == typed; })) << source->GetValue();
    Shoot(dialog, "label-editor-source-only.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  Click(session.grid->GetEditorControlSecondary());
  ASSERT_TRUE(WaitUntil([&] { return editor.Seen() && !ShownDialog("HTML Editor"); }, 30000));
  ::unsetenv("QV_LABEL_EDITOR_SOURCE");
  // A plain label opens as one run of the editor's face (the first of the
  // list when its own is not there), size and colour.
  EXPECT_TRUE(shown.StartsWith("<FONT size=\"18\" face=\"")) << shown;
  EXPECT_TRUE(shown.EndsWith("\" color=\"#ffffff\">Room</FONT>")) << shown;
  EXPECT_FALSE(bold);
  ASSERT_TRUE(WaitUntil([&] { return label->GetValue().Find("nwxs") >= 0; })) << label->GetValue().GetString();
  EXPECT_STREQ(label->GetValue(), "<FONT size=\"20\" face=\"Arial\">Room <nwxs>3?abc</nwxs></FONT>");
}

// Enter in the edit document breaks the line: the label keeps a BR, not
// a block of the browser's own.
TEST_F(LabelEditorTest, EnterBreaksTheLineInsideTheLabelsRun) {
  UseTheBrowser();
  qvguitest::WindowsTest::GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.grid, nullptr);
  CProperty* label = ShowLabelRow(*session.window, *session.grid,
                                  "<FONT size=\"18\" face=\"DejaVu Sans\" color=\"#ffffff\">One</FONT>");
  ASSERT_NE(label, nullptr);
  DialogHand editor("HTML Editor", [&](wxDialog& dialog) {
    wxWindow* web = FindByClass(&dialog, "WebView");
    ASSERT_NE(web, nullptr) << "the editor holds no browser";
    ASSERT_TRUE(WaitUntil([&] { return GreyShare(ScreenShot(web->GetScreenRect())) > 0.5; }, 20000));
    ClickInBrowser(web, wxPoint(web->GetClientSize().x - 10, web->GetClientSize().y - 10));
    Press(WXK_END, wxMOD_CONTROL);
    Press(WXK_RETURN);
    m_sim.Text("Two");
    std::string text;
    WaitUntil(
        [&] {
          return qv::windows::WebViewRunScript(web, "document.body.innerText", &text) &&
                 text.find("Two") != std::string::npos;
        },
        5000);
    Shoot(dialog, "label-editor-line-break.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  Click(session.grid->GetEditorControlSecondary());
  ASSERT_TRUE(WaitUntil([&] { return editor.Seen() && !ShownDialog("HTML Editor"); }, 60000));
  ASSERT_TRUE(WaitUntil([&] { return label->GetValue().Find("Two") >= 0; })) << label->GetValue().GetString();
  const std::string stored = label->GetValue().GetString();
  EXPECT_NE(stored.find("One<BR>Two"), std::string::npos) << stored;
  EXPECT_EQ(stored.find("DIV"), std::string::npos) << stored;
  EXPECT_EQ(stored.rfind("<FONT size=\"18\" face=\"DejaVu Sans\" color=\"#ffffff\">", 0), 0u) << stored;
}

TEST_F(LabelEditorTest, ALabelEditedFromItsGridRowIsStoredSavedAndCompiledIntoTheProject) {
  UseTheBrowser();
  MakeFrame();
  SizeFrame(1280, 900);
  // A project for the PC runtime, whose compiled script carries the
  // scripted controls' properties.
  fs::create_directories(File("work"));
  const CString path = Path("work/Labels.qvp");
  {
    CPrjDoc document;
    document.UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(document.NewProjectOfType(path, "VELKOR"));
    qv::demo::BuildDemoProject(document);
    ASSERT_TRUE(document.OnSaveDocument(document.GetPathName()));
  }
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  GetQuorvelApp().WriteProfileString("Properties", "WarnOnObjectsOffPage", "False");
  CPrjDoc* project = shell->GetLastOpenedDocument();
  ASSERT_NE(project, nullptr);
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  frame->ShowPane("PropertyGrid", true);
  ASSERT_TRUE(WaitUntil([&] { return frame->GetObjPropBar() && OnScreen(frame->GetObjPropBar()); }));
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar()->GetGrid();
  ASSERT_NE(grid, nullptr);

  // A scripted control with a label among its run-time properties.
  CProperty* label =
      ShowLabelRow(*window, *grid, "<FONT size=\"18\" face=\"DejaVu Sans\" color=\"#ffffff\">Volume</FONT>");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(CheckShot(SettledClientShot(grid), "label-editor-grid-row.png"), "");

  bool edited = false;
  DialogHand editor("HTML Editor", [&](wxDialog& dialog) {
    wxWindow* web = FindByClass(&dialog, "WebView");
    ASSERT_NE(web, nullptr) << "the editor holds no browser";
    // The label shows on the edit document's grey page.
    ASSERT_TRUE(WaitUntil([&] { return GreyShare(ScreenShot(web->GetScreenRect())) > 0.5; }, 20000));
    Shoot(dialog, "label-editor-opened.png");
    // The whole text selected, made bold and 24 pixels high.
    ClickInBrowser(web, wxPoint(20, 12));
    Press('a', wxMOD_CONTROL);
    const bool selected = WaitUntil([&] { return SelectedShare(ScreenShot(web->GetScreenRect())) > 0.001; }, 5000);
    EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(dialog)), "label-editor-selected.png"), "");
    ASSERT_TRUE(selected);
    Click(Control<wxWindow>(dialog, "m_bold"));
    PickIn(Control<wxComboBox>(dialog, "m_sizeCombo"), "24");
    // A colour from the program's colour picker, opened under the Col
    // button: its hexadecimal text typed, then OK (which takes it).
    DialogHand colour("Colour", [&](wxDialog& picker) {
      EXPECT_LE(std::abs(picker.GetScreenPosition().x - Control<wxWindow>(dialog, "m_color")->GetScreenPosition().x),
                40);
      Shoot(picker, "label-editor-colour.png");
      Type(Control<wxTextCtrl>(picker, "m_hex"), "#00FF00");
      Shoot(picker, "label-editor-colour-typed.png");
      Click(picker.FindWindow(wxID_OK));
    });
    Click(Control<wxWindow>(dialog, "m_color"));
    ASSERT_TRUE(WaitUntil([&] { return colour.Seen() && !ShownDialog("Colour"); }, 15000));
    // The caret to the end; an analog join value there.
    ClickInBrowser(web, wxPoint(web->GetClientSize().x - 10, web->GetClientSize().y - 10));
    Press(WXK_END, wxMOD_CONTROL);
    DialogHand join("Dynamic Text", [&](wxDialog& value) {
      Type(Control<wxTextCtrl>(value, "m_join"), "12");
      PickIn(Control<wxComboBox>(value, "m_format"), "%7d  -  Signed Integer");
      Shoot(value, "label-editor-join-value.png");
      Click(value.FindWindow(wxID_OK));
    });
    Click(Control<wxWindow>(dialog, "m_analog"));
    ASSERT_TRUE(WaitUntil([&] { return join.Seen() && !ShownDialog("Dynamic Text"); }, 15000));
    PumpUntilIdle();
    // (The Bold button is left out: it follows the caret's place in the
    // page, which the web view reports at its own time.)
    ShotTolerance boldLeftOut;
    boldLeftOut.masks.push_back(wxRect(240, 38, 46, 40));
    Shoot(dialog, "label-editor-edited.png", boldLeftOut);
    edited = true;
    Click(dialog.FindWindow(wxID_OK));
  });
  Click(grid->GetEditorControlSecondary());
  ASSERT_TRUE(WaitUntil([&] { return editor.Seen() && !ShownDialog("HTML Editor"); }, 90000)) << [] {
    std::string titles;
    for (wxWindow* w : wxTopLevelWindows)
      titles += "[" + w->GetLabel().ToStdString() + (w->IsShown() ? " shown] " : "] ");
    return titles;
  }();
  ASSERT_TRUE(edited);

  // The row and the property hold the stored label.
  ASSERT_TRUE(WaitUntil([&] { return label->GetValue().Find("<nwxa>") >= 0; })) << label->GetValue().GetString();
  const std::string stored = label->GetValue().GetString();
  // Bold, 24 pixels and green on the whole run (the browser puts them on
  // the run's own FONT element); the join value at the end, after the run.
  EXPECT_EQ(stored, "<FONT size=\"24\" face=\"DejaVu Sans\" color=\"#00ff00\"><B>Volume</B></FONT><nwxa>12?%7d</nwxa>");
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "label-editor-stored.png"), "");

  // Saved, compiled, and read back from the compiled project's script.
  Choose(cmd::kSave);
  Click(window, wxPoint(window->GetClientSize().x - 20, window->GetClientSize().y - 20));
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
  Press(WXK_F12);
  ASSERT_TRUE(WaitUntil([&] { return LogHas(" Successful ") || LogHas(" Failed ") || LogHas(" Canceled "); }, 60000));
  EXPECT_TRUE(LogHas("---------- Successful")) << Log();
  ASSERT_TRUE(fs::exists(File("work/Labels.qvz")));
  std::string folder, error;
  ASSERT_TRUE(velkorhosts::OpenPackage(File("work/Labels.qvz"), File("package"), folder, error)) << error;
  velkorhosts::FinishRemovals();  // every file of the package written, not only those the runtime asked for
  std::ifstream in(fs::path(folder) / "Index.js");
  ASSERT_TRUE(in.good()) << folder;
  std::stringstream script;
  script << in.rdbuf();
  EXPECT_EQ(CompiledProperty(script.str(), "Label"), stored) << script.str();
}

}  // namespace

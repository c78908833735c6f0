// The project dialogs under a display (new project, Save As, page names,
// renaming, the first page, image replacement, Run As, the theme library,
// project defaults, the compile's progress, the subpage reference manager
// and the PNG warning): each shown as the program shows it holds all of
// its controls, none cut off at an edge.
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "qvdocument/prjdoc.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/projectdialogs.h"
#include "qvwinmodels/compileprogress.h"
#include "qvwindows/projectdialogwindows.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;

using ProjectDialogWindowsTest = SyntheticUserTest;

// Whether the child lies inside the dialog's client area.
bool Inside(wxDialog& dialog, wxWindow& child) {
  if (!child.IsShown()) return true;
  const wxRect area(dialog.GetClientSize());
  const wxRect place(dialog.ScreenToClient(child.GetScreenPosition()), child.GetSize());
  return area.Contains(place);
}

void Children(wxWindow& window, std::vector<wxWindow*>& all) {
  for (wxWindow* child : window.GetChildren()) {
    if (child->IsTopLevel()) continue;
    all.push_back(child);
    Children(*child, all);
  }
}

TEST_F(ProjectDialogWindowsTest, EveryProjectDialogShowsAllOfItsControls) {
  MakeFrame();
  int n = 0;
  for (wxDialog* dialog : qv::windows::MakeProjectDialogs(frame, *shell)) {
    SCOPED_TRACE(dialog->GetTitle().utf8_string());
    dialog->Show();
    ASSERT_TRUE(WaitUntil([&] { return dialog->IsShownOnScreen(); }));
    const wxImage shot = SettledShot(ScreenPlaceOf(dialog));
    EXPECT_EQ(CheckShot(shot, ("project-dialog-" + std::to_string(++n) + ".png").c_str()), "");
    // The layout fits the window.
    const wxSize need = dialog->GetSizer()->GetMinSize();
    EXPECT_GE(dialog->GetClientSize().x, need.x);
    EXPECT_GE(dialog->GetClientSize().y, need.y);
    std::vector<wxWindow*> all;
    Children(*dialog, all);
    for (wxWindow* child : all)
      EXPECT_TRUE(Inside(*dialog, *child))
          << child->GetName().utf8_string() << " " << child->GetLabel().utf8_string() << " at "
          << dialog->ScreenToClient(child->GetScreenPosition()).x << ","
          << dialog->ScreenToClient(child->GetScreenPosition()).y << " size " << child->GetSize().x << "x"
          << child->GetSize().y << " in " << dialog->GetClientSize().x << "x" << dialog->GetClientSize().y;
    dialog->Hide();
    dialog->Destroy();
  }
}

}  // namespace

namespace {

// Clicks the progress window's Cancel once it can be pressed: the pointer
// moved there and the button clicked, which the compile's own handling of
// events delivers.
class CancelClicker : public PacedTimer {
 public:
  explicit CancelClicker(wxUIActionSimulator& sim) : m_sim(sim) { Begin(10); }
  void Look() override {
    wxDialog* dialog = ShownDialog(qv::windows::CCompileProgressModel::kTitle);
    if (!dialog || m_clicked) return;
    wxWindow* cancel = dialog->FindWindow("m_cancel");
    if (!cancel || !cancel->IsEnabled() || cancel->GetLabel() != "Cancel") return;
    // Clicked once the window shows its texts (it is painted a moment
    // after it changes).
    wxWindow* text = dialog->FindWindow("m_text");
    if (!text) return;
    const wxImage label = ScreenShot(text->GetScreenRect());
    size_t dark = 0;
    for (int y = 0; y < label.GetHeight(); ++y)
      for (int x = 0; x < label.GetWidth(); ++x)
        if (label.GetRed(x, y) + label.GetGreen(x, y) + label.GetBlue(x, y) < 300) ++dark;
    if (dark < 30) return;
    // The pointer goes there first; the click comes at a later tick, once
    // the X server has the pointer over the button.
    const wxRect place = cancel->GetScreenRect();
    const wxPoint centre = place.GetPosition() + wxPoint(place.width / 2, place.height / 2);
    if (wxGetMousePosition() != centre) {
      m_sim.MouseMove(centre);
      return;
    }
    m_shot = ScreenShot(dialog->GetScreenRect());
    m_clicked = true;
    m_sim.MouseClick();
    End();
  }
  bool Clicked() const { return m_clicked; }
  const wxImage& Shot() const { return m_shot; }

 private:
  wxUIActionSimulator& m_sim;
  bool m_clicked = false;
  wxImage m_shot;
};

TEST_F(ProjectDialogWindowsTest, CancelInTheProgressWindowStopsTheCompileAndKeepsTheOutput) {
  MakeFrame();
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  const std::string output = File("projects/demo.qvz");
  std::ofstream(output) << "the last good compile";
  CancelClicker clicker(m_sim);
  Choose(qv::windows::cmd::kCompileProject);
  ASSERT_TRUE(WaitUntil([&] { return !ShownDialog(qv::windows::CCompileProgressModel::kTitle); }, 60000));
  ASSERT_TRUE(clicker.Clicked());
  KeepShot(clicker.Shot(), "compile-progress-cancel.png");
  std::string log;
  for (const CString& line : frame->Output().GetLines()) log += std::string(line.GetString()) + "\n";
  EXPECT_NE(log.find("---------- Canceled ----------"), std::string::npos) << log;
  EXPECT_EQ(log.find("---------- Successful ----------"), std::string::npos) << log;
  std::ifstream in(output);
  std::string kept((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(kept, "the last good compile");
}

// The compile's progress window draws what it tells as it tells it: each
// time it shows a change, the compile going on as soon as it has, the
// screen already shows the project bar and the page bar at their values
// (a window a step behind would show the last page's fill under this
// page's name).
TEST_F(ProjectDialogWindowsTest, TheCompilesProgressWindowDrawsEachPagesBarsWhenItTellsThem) {
  MakeFrame();
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  struct Look {
    std::string text;
    int bar = 0, range = 0, pageBar = 0;
    double barDrawn = 0, pageBarDrawn = 0, twoPixels = 0;
  };
  std::vector<Look> looks;
  wxImage middle;
  frame->WatchProgressWindow([&](wxDialog& dialog) {
    if (!OnScreen(&dialog)) return;
    auto* bar = Child<wxGauge>(dialog, "m_bar");
    auto* pageBar = Child<wxGauge>(dialog, "m_pageBar");
    ASSERT_TRUE(bar && pageBar);
    Look look;
    look.text = Child<wxStaticText>(dialog, "m_text")->GetLabel().utf8_string();
    look.bar = bar->GetValue();
    look.range = bar->GetRange();
    look.pageBar = pageBar->GetValue();
    // Read at once: nothing is handled between the change and the look.
    look.barDrawn = BarFill(QuickShot(bar->GetScreenRect()));
    look.pageBarDrawn = BarFill(QuickShot(pageBar->GetScreenRect()));
    look.twoPixels = 2.0 / bar->GetSize().x;
    if (look.text == "Compiling page Settings" && look.pageBar == 100) middle = QuickShot(dialog.GetScreenRect());
    looks.push_back(look);
  });
  Choose(qv::windows::cmd::kCompileProject);
  ASSERT_TRUE(WaitUntil([&] { return !ShownDialog(qv::windows::CCompileProgressModel::kTitle); }, 60000));
  frame->WatchProgressWindow({});
  ASSERT_TRUE(LogHas("---------- Successful ----------")) << Log();
  std::vector<std::string> pages;
  for (const Look& look : looks) {
    SCOPED_TRACE(look.text + " at " + std::to_string(look.bar) + "/" + std::to_string(look.range) + ", page bar " +
                 std::to_string(look.pageBar));
    if (pages.empty() || pages.back() != look.text) pages.push_back(look.text);
    EXPECT_NEAR(look.barDrawn, static_cast<double>(look.bar) / look.range, look.twoPixels);
    EXPECT_NEAR(look.pageBarDrawn, look.pageBar / 100.0, look.twoPixels);
  }
  // Every page was looked at as it was compiled, its bar full at its end.
  for (const char* page :
       {"Compiling page Main", "Compiling page Lights", "Compiling page Settings", "Compiling page Rooms"}) {
    EXPECT_NE(std::find(pages.begin(), pages.end(), page), pages.end()) << page;
    EXPECT_TRUE(std::any_of(looks.begin(), looks.end(), [&](const Look& look) {
      return look.text == page && look.pageBar == 100 && std::abs(look.pageBarDrawn - 1) <= look.twoPixels;
    })) << page;
  }
  ASSERT_TRUE(middle.IsOk());
  EXPECT_EQ(CheckShot(middle, "compile-progress-page-drawn.png"), "");
}

// A PNG picture imported into a project whose panel loses translucency:
// the warning names the picture; ticking its box keeps it from showing
// again while the designer works on the project.
TEST_F(ProjectDialogWindowsTest, APngPictureOnAPanelWithoutPngWarnsUntilTheBoxIsTicked) {
  MakeFrame();
  SizeFrame(1100, 800);
  std::filesystem::create_directories(File("panels"));
  const CString path = Path("panels/OPLU.qvp");
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(path, "OPLU") && made->CreatePageItem("Main", FALSE) &&
                made->OnSaveDocument(path));
    DropProject(made);
  }
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  CPrjDoc* project = shell->GetLastOpenedDocument();
  ASSERT_NE(project, nullptr);
  // Three pictures of the PNG format.
  for (const char* name : {"sunset.png", "dawn.png", "noon.png"}) {
    qv::image::Image image(24, 16, qv::image::Rgba{220, 120, 20, 128});
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(qv::image::EncodePng(image, bytes));
    std::ofstream(File(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  struct Case {
    const char* picture;
    bool warned;  // the warning shows
    bool tick;    // its box ticked
  };
  for (const Case c : {Case{"sunset.png", true, false}, Case{"dawn.png", true, true}, Case{"noon.png", false, false}}) {
    SCOPED_TRACE(c.picture);
    std::string shownPath;
    DialogHand warning(qv::windows::PngWarningTexts::kTitle, [&](wxDialog& dialog) {
      if (wxWindow* label = dialog.FindWindow("m_path")) shownPath = label->GetLabel().utf8_string();
      if (c.tick) {
        Shoot(dialog, "png-warning.png");
        auto* box = dynamic_cast<wxCheckBox*>(dialog.FindWindow("m_dontShow"));
        Click(box);
        WaitUntil([&] { return box->GetValue(); }, 2000);
      }
      Click(dialog.FindWindow(wxID_OK));
    });
    auto file = ChooseFile("Select Resource(s) to Import", File(c.picture), nullptr);
    Choose(qv::windows::cmd::kImportResources);
    ASSERT_TRUE(
        WaitUntil([&] { return file->Seen() && project->FindResource(CResourceItem::kImage, c.picture); }, 10000))
        << Said();
    PumpUntilIdle();
    EXPECT_EQ(warning.Seen(), c.warned);
    if (c.warned) {
      EXPECT_EQ(shownPath, File(c.picture));
    }
    ASSERT_TRUE(WaitUntil([&] { return !ShownDialog(qv::windows::PngWarningTexts::kTitle); }));
  }
  EXPECT_EQ(shell->GetPngWarningFlag(0), 1);
}

}  // namespace

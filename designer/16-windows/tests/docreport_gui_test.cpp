// The documentation report as a designer makes it: Alt+F, G opens "Project
// Documentation", the pages are selected and the graphics ticked with the
// mouse, OK writes the report beside the project, says where, and shows
// the HTML in the browser window.
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <filesystem>
#include <fstream>

#include "qvwindows/webview.h"
#include "qvwinmodels/commandtable.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;

class DocReportUse : public SyntheticUserTest {
 protected:
  void SetUp() override {
    SyntheticUserTest::SetUp();
    UseTheBrowser(/*wholeSuite=*/true);
    std::filesystem::copy_file(QV_SOURCE_ROOT "/data/quorvel.xsl", File("data/quorvel.xsl"),
                               std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override {
    unsetenv("QV_REPORT_VIEWER_TEXT");
    SyntheticUserTest::TearDown();
  }
  // The share of the picture in the heading's colour (the report's page
  // headings have it; a blank browser none).
  static double HeadingShare(const wxImage& shot) {
    size_t heading = 0;
    for (int y = 0; y < shot.GetHeight(); ++y)
      for (int x = 0; x < shot.GetWidth(); ++x)
        if (shot.GetRed(x, y) == 0xdd && shot.GetGreen(x, y) == 0xe6 && shot.GetBlue(x, y) == 0xf2) ++heading;
    const double all = static_cast<double>(shot.GetWidth()) * shot.GetHeight();
    return all > 0 ? static_cast<double>(heading) / all : 0;
  }
  static wxWindow* ReportWindow() {
    for (wxWindow* window : wxTopLevelWindows)
      if (window->GetName() == "DocumentationReport" && window->IsShown()) return window;
    return nullptr;
  }
};

TEST_F(DocReportUse, AltFGChoosesPagesAndSectionsAndTheReportOpensInTheBrowser) {
  MakeFrame();
  frame->SetSize(0, 0, 1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  frame->SyncProjects();
  answer = [](const qv::ui::MessageBoxRequest&) { return IDOK; };
  {
    DialogHand hand("Project Documentation", [&](wxDialog& dialog) {
      auto* pages = Child<wxListBox>(dialog, "m_pageList");
      auto* count = Child<wxStaticText>(dialog, "m_countLabel");
      auto* graphics = Child<wxCheckBox>(dialog, "m_graphics");
      auto* digital = Child<wxCheckBox>(dialog, "m_digital");
      auto* subpages = Child<wxCheckBox>(dialog, "m_subpages");
      ASSERT_TRUE(pages && count && graphics && digital && subpages);
      ASSERT_GT(pages->GetCount(), 1u);
      EXPECT_EQ(count->GetLabel(), "None");
      EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled()) << "no page chosen";
      // Clearing the digital objects takes the subpages with them.
      if (!digital->GetValue()) {
        Click(digital);
        ASSERT_TRUE(WaitUntil([&] { return digital->GetValue(); }));
      }
      EXPECT_TRUE(subpages->IsEnabled());
      Click(digital, wxPoint(6, digital->GetClientSize().y / 2));
      ASSERT_TRUE(WaitUntil([&] { return !digital->GetValue() && !subpages->IsEnabled(); }));
      // The box has the focus: the space bar ticks it again.
      ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == digital; }));
      Press(WXK_SPACE);
      ASSERT_TRUE(WaitUntil([&] { return digital->GetValue() && subpages->IsEnabled(); }));
      // Select All, and the pictures of the pages.
      Click(dialog.FindWindow("m_selectAll"));
      ASSERT_TRUE(WaitUntil([&] { return count->GetLabel() == wxString::Format("%u", pages->GetCount()); }));
      if (!graphics->GetValue()) Click(graphics);
      ASSERT_TRUE(WaitUntil([&] { return graphics->GetValue() && dialog.FindWindow(wxID_OK)->IsEnabled(); }));
      Shoot(dialog, "project-documentation-dialog.png");
      Click(dialog.FindWindow(wxID_OK));
    });
    frame->Raise();
    frame->SetFocus();
    SyncWithServer();
    Press('f', wxMOD_ALT);
    PumpUntilIdle();
    Press('g');
    ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && ReportWindow(); }, 30000)) << Said();
  }
  const std::string report = File("projects/demo.doc/demo.htm");
  EXPECT_EQ(Said(), "The project's documentation file has been created at '" + report + "'.\n");
  EXPECT_TRUE(std::filesystem::exists(File("projects/demo.doc/demo.xml")));
  // Every page's picture lies beside the report.
  CPrjDocIterator it(demo);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (page->IsFolderPlaceholder() || page->IsTreePlaceholder()) continue;
    EXPECT_TRUE(std::filesystem::exists(File("projects/demo.doc/") + page->GetPageName().GetString() + ".JPG"))
        << page->GetPageName().GetString();
  }

  auto* window = dynamic_cast<wxTopLevelWindow*>(ReportWindow());
  ASSERT_NE(window, nullptr);
  wxWindow* view = window->FindWindow("m_report");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(window->GetTitle().Contains("demo.htm"));
  // The browser has the report: its title and the first page's section.
  const std::string first = demo->GetFirstPageName().GetString();
  std::string title, body;
  ASSERT_TRUE(WaitUntil(
      [&] {
        return !qv::windows::WebViewIsBusy(view) && qv::windows::WebViewRunScript(view, "document.title", &title) &&
               title.find("Project Documentation") == 0 &&
               qv::windows::WebViewRunScript(view, "document.body.innerText", &body) &&
               body.find(first) != std::string::npos &&
               qv::windows::WebViewRunScript(view, "String(document.images.length > 0 && document.images[0].complete)",
                                             &title) &&
               title == "true";
      },
      30000))
      << title << "\n"
      << body.substr(0, 400);
  // The screen shows the report.
  EXPECT_TRUE(WaitUntil([&] { return HeadingShare(ScreenShot(view->GetScreenRect())) > 0.005; }, 20000));
  window->Raise();
  wxRect place;
  int same = 0;
  WaitUntil(
      [&] {
        const wxRect now = window->GetScreenRect();
        same = now == place ? same + 1 : 0;
        place = now;
        return window->IsShownOnScreen() && same >= 3;
      },
      3000);
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(window)), "project-documentation-report.png"), "");
  // Further down: a page's objects with their joins.
  std::string scrolled;
  ASSERT_TRUE(qv::windows::WebViewRunScript(
      view,
      "var t = document.querySelector('table.objects'); window.scrollTo(0, t.offsetTop - 40); String(window.scrollY)",
      &scrolled));
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(window)), "project-documentation-report-objects.png"), "");
  window->Destroy();
  PumpUntilIdle();
}

}  // namespace

// "Print All pages" as a designer meets it: File > Print All pages opens
// the printing dialog once for a job of every page of the project; the
// pages without an editor get one for the print and lose it again, and
// Cancel prints nothing.
#include <wx/dcmemory.h>
#include <wx/prntbase.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvwindows/pageviewwindow.h"
#include "qvwinmodels/framecommands.h"

#include "synthetic_user.h"

namespace {

using namespace qvguitest;
namespace cmd = qv::windows::cmd;

class PrintAllPagesUse : public SyntheticUserTest {};

// The pages of the project that are printed: every one but the sound page.
std::vector<CPrjItem*> PrintedPages(CPrjDoc& project) {
  std::vector<CPrjItem*> pages;
  CPrjDocIterator walk(&project);
  for (CPrjItem* page = walk.GetFirstPage(); page; page = walk.GetNextPage())
    if (!page->IsSoundManagerPage()) pages.push_back(page);
  return pages;
}

// Whether the screen's rectangle shows dark writing (an enabled button's
// label).
bool ShowsWriting(const wxRect& rect) {
  const wxImage shot = SettledShot(rect);
  int dark = 0;
  for (int y = 0; y < shot.GetHeight(); ++y)
    for (int x = 0; x < shot.GetWidth(); ++x)
      if (shot.GetRed(x, y) < 90 && shot.GetGreen(x, y) < 90 && shot.GetBlue(x, y) < 90) ++dark;
  return dark > 15;
}

// How often a PDF file names a kind of object ("/Type /Page" counts the
// printed pages, not their list "/Type /Pages").
int PdfObjectCount(const std::string& path, const std::string& kind) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int count = 0;
  for (size_t at = text.find(kind); at != std::string::npos; at = text.find(kind, at + 1))
    if (at + kind.size() >= text.size() || text[at + kind.size()] != 's') ++count;
  return count;
}
int PdfPageCount(const std::string& path) { return PdfObjectCount(path, "/Type /Page"); }

TEST_F(PrintAllPagesUse, TheFileMenuPrintsEveryPageAsOneJobAndClosesTheEditorsItOpened) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* project = OpenDemo();
  ASSERT_NE(project, nullptr);
  ASSERT_NE(WaitForActivePageView(), nullptr);
  // A page made since the project opened has no tab yet.
  ASSERT_NE(project->CreatePageItem("Porch", FALSE), nullptr);
  const std::vector<CPrjItem*> pages = PrintedPages(*project);
  ASSERT_GE(pages.size(), 2u);
  std::vector<CPrjItem*> withoutTab;
  for (CPrjItem* page : pages)
    if (FindTab(frame, page) < 0) withoutTab.push_back(page);
  ASSERT_FALSE(withoutTab.empty()) << "every page has its tab already";
  auto tabsOfTheRest = [&] {
    for (CPrjItem* page : pages)
      if (std::find(withoutTab.begin(), withoutTab.end(), page) == withoutTab.end() && FindTab(frame, page) < 0)
        return false;
    return true;
  };
  auto noTabsOpenedForThePrint = [&] {
    return std::none_of(withoutTab.begin(), withoutTab.end(),
                        [&](CPrjItem* page) { return FindTab(frame, page) >= 0; });
  };

  // Cancel: while the dialog is up every page has its editor; once it is
  // cancelled the editors opened for the print are closed again, the
  // others stay.
  bool allOpen = false;
  {
    FileDialogHand hand("Print", [&](const XWindowPlace& place) {
      allOpen = std::all_of(pages.begin(), pages.end(), [&](CPrjItem* page) { return FindTab(frame, page) >= 0; });
      EXPECT_TRUE(WaitUntil([&] { return HasXFocus(place.id); }, 5000)) << "the printing dialog has no focus";
      KeepShot(SettledShot(place.rect), "print-all-pages-dialog.png");
      m_sim.Char(WXK_ESCAPE);
    });
    Choose(cmd::kPrintAllPages);
    EXPECT_TRUE(hand.Seen()) << "no printing dialog";
  }
  EXPECT_TRUE(allOpen);
  ASSERT_TRUE(WaitUntil(noTabsOpenedForThePrint));
  EXPECT_TRUE(tabsOfTheRest());
  EXPECT_TRUE(frame->IsEnabled());

  // Printed to a file: one printed page for each page of the project. The
  // file goes to the folder the program runs in (there is no documents
  // folder here).
  const std::string folder = File("print");
  std::filesystem::create_directories(folder);
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  {
    FileDialogHand hand("Print", [&](const XWindowPlace& place) {
      EXPECT_TRUE(WaitUntil([&] { return HasXFocus(place.id); }, 5000)) << "the printing dialog has no focus";
      // The one printer there is: "Print to File"; then the Print button
      // is enabled.
      const wxRect print(place.rect.x + place.rect.width - 100, place.rect.y + place.rect.height - 40, 90, 30);
      auto clickAt = [&](const wxPoint& screen) {
        m_sim.MouseMove(screen);
        EXPECT_TRUE(WaitUntil([&] { return wxGetMousePosition() == screen; }, 3000));
        m_sim.MouseClick();
      };
      clickAt(place.rect.GetPosition() + wxPoint(80, 86));
      EXPECT_TRUE(WaitUntil([&] { return ShowsWriting(print); }, 5000)) << "Print stays disabled";
      KeepShot(SettledShot(place.rect), "print-all-pages-to-file.png");
      clickAt(print.GetPosition() + wxPoint(print.width / 2, print.height / 2));
    });
    Choose(cmd::kPrintAllPages);
    EXPECT_TRUE(hand.Seen()) << "no printing dialog";
  }
  std::filesystem::current_path(before);
  const std::string printed = folder + "/output.pdf";
  ASSERT_TRUE(WaitUntil([&] { return PdfPageCount(printed) == static_cast<int>(pages.size()); }, 10000))
      << printed << ": " << PdfPageCount(printed) << " pages of " << pages.size();
  // Each printed page carries its page's picture.
  EXPECT_EQ(PdfObjectCount(printed, "/Subtype /Image"), static_cast<int>(pages.size()));
  ASSERT_TRUE(WaitUntil(noTabsOpenedForThePrint));
  EXPECT_TRUE(tabsOfTheRest());
  std::filesystem::create_directories(QV_ARTIFACT_DIR);
  std::filesystem::copy_file(printed, std::string(QV_ARTIFACT_DIR) + "/print-all-pages.pdf",
                             std::filesystem::copy_options::overwrite_existing);
}

// The job has a printed page for each picture, in their order, and no
// more; an empty job prints nothing.
TEST_F(PrintAllPagesUse, AJobOfPagePicturesHasOnePrintedPageForEachPicture) {
  MakeFrame();
  std::vector<wxImage> pictures;
  for (int i = 0; i < 3; ++i) {
    wxImage picture(80 + 10 * i, 60);
    picture.SetRGB(wxRect(0, 0, 80 + 10 * i, 60), 40 * i, 0, 0);
    pictures.push_back(picture);
  }
  std::unique_ptr<wxPrintout> job = qv::windows::MakePagePrintout("Lobby", pictures);
  EXPECT_EQ(job->GetTitle(), "Lobby");
  int minPage = 0, maxPage = 0, from = 0, to = 0;
  job->GetPageInfo(&minPage, &maxPage, &from, &to);
  EXPECT_EQ((std::vector<int>{minPage, maxPage, from, to}), (std::vector<int>{1, 3, 1, 3}));
  EXPECT_FALSE(job->HasPage(0));
  EXPECT_TRUE(job->HasPage(1));
  EXPECT_TRUE(job->HasPage(3));
  EXPECT_FALSE(job->HasPage(4));
  // Each printed page shows its own picture, scaled to the paper.
  wxBitmap paper(400, 300);
  wxMemoryDC dc(paper);
  job->SetDC(&dc);
  job->SetPPIScreen(96, 96);
  job->SetPPIPrinter(96, 96);
  job->SetPageSizePixels(400, 300);
  job->SetPaperRectPixels(wxRect(0, 0, 400, 300));
  job->SetPageSizeMM(106, 79);
  for (int page = 1; page <= 3; ++page) {
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    ASSERT_TRUE(job->OnPrintPage(page));
    dc.SetDeviceOrigin(0, 0);
    dc.SetUserScale(1, 1);
    dc.SelectObject(wxNullBitmap);
    const wxImage printed = paper.ConvertToImage();
    dc.SelectObject(paper);
    int marked = 0;
    for (int y = 0; y < printed.GetHeight(); ++y)
      for (int x = 0; x < printed.GetWidth(); ++x)
        if (printed.GetRed(x, y) == 40 * (page - 1) && printed.GetGreen(x, y) == 0) ++marked;
    EXPECT_GT(marked, 100) << "page " << page;
  }
  EXPECT_FALSE(job->OnPrintPage(4));
  job->SetDC(nullptr);
  EXPECT_FALSE(qv::windows::PrintPagePictures(frame, "Lobby", {}));
}

}  // namespace

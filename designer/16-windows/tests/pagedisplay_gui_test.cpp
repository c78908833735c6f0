// The page windows' output and display commands as a designer meets
// them: the print preview of a remote's character page, and the video
// grid of a panel with video.
#include <wx/prntbase.h>
#include <wx/tooltip.h>

#include "qvmodel/objfactory.h"
#include "qvmodel/unknown.h"
#include "qvpageview/viewcommands.h"
#include "qvwinmodels/framecommands.h"
#include "synthetic_user.h"

namespace qvguitest {
namespace {

class PageDisplayUse : public SyntheticUserTest {
 protected:
  // An object of the kind placed on the session's page and shown there
  // (null when it could not be placed).
  CDrawObj* PlaceObject(GridSession& session, int kind, const CRect& rect, int join = 0) {
    CDrawObj* object = CQWNObjectFactory().NewObject(kind, TRUE, rect.left, rect.top, rect.right, rect.bottom);
    if (!object) return nullptr;
    object->SetPageItem(session.page);
    if (join) object->SetMainJoin(join);
    if (session.page->AddObject(object) != 1) return nullptr;
    session.view->InvalidateAll();
    session.window->Refresh(false);
    WaitUntilShownAsPainted(session.window, *session.view);
    return object;
  }
};

// The print preview window that is open (null when none).
wxPreviewFrame* OpenPreview() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* preview = dynamic_cast<wxPreviewFrame*>(window); preview && preview->IsShown()) return preview;
  return nullptr;
}

// The dark pixels drawn on the preview's paper (a blank page has none),
// counted inside the paper's middle, once the canvas is settled.
int DarkPixelsOnPaper(wxPreviewFrame* preview) {
  wxWindow* canvas = FindByClass(preview, "wxPreviewCanvas");
  if (!canvas) return -1;
  const wxImage paper = SettledShot(ScreenPlaceOf(canvas));
  int dark = 0;
  for (int y = paper.GetHeight() / 10; y < paper.GetHeight() * 6 / 10; ++y)
    for (int x = paper.GetWidth() * 15 / 100; x < paper.GetWidth() * 85 / 100; ++x)
      if (paper.GetRed(x, y) < 40 && paper.GetGreen(x, y) < 40 && paper.GetBlue(x, y) < 40) ++dark;
  return dark;
}

// File > Print Preview on a remote's character page opens the page's
// preview in a window of its own; closing it gives the program back.
TEST_F(PageDisplayUse, PrintPreviewShowsACharacterPageInAWindowOfItsOwn) {
  GridSession session = OpenProjectOfPanel("ZDLX-2");
  ASSERT_NE(session.window, nullptr);
  // A frame on the page, so that the preview has something to show.
  ASSERT_NE(PlaceObject(session, 2, CRect(8, 8, 88, 60)), nullptr);
  session.window->SetFocus();
  session.window->Refresh(false);
  EXPECT_EQ(CheckShot(WaitUntilShownAsPainted(session.window, *session.view), "print-preview-source-page.png"), "");
  Choose(qv::windows::cmd::kPrintPreview);
  wxPreviewFrame* preview = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (preview = OpenPreview()) != nullptr && preview->IsShownOnScreen(); }));
  EXPECT_TRUE(preview->GetTitle().StartsWith("Print Preview - ")) << preview->GetTitle();
  // The preview shows the page on its canvas while it is open; the frame
  // waits.
  EXPECT_FALSE(frame->IsEnabled());
  Shoot(*preview, "print-preview-character-page.png");
  // The page's frame is drawn on the preview's paper: black lines inside
  // the paper, where a blank page is all white.
  EXPECT_GT(DarkPixelsOnPaper(preview), 1000);
  preview->Close();
  ASSERT_TRUE(WaitUntil([&] { return OpenPreview() == nullptr && frame->IsEnabled(); }));
}

// A touch panel's design page: File > Print Preview, chosen with the keys
// from the menu opened by Alt+F, shows the page on the preview's paper in
// a window of its own; the main window cannot be closed meanwhile. The
// preview's Close button, clicked, gives the program back.
TEST_F(PageDisplayUse, PrintPreviewShowsADesignPageChosenFromTheFileMenu) {
  GridSession session = OpenProjectOfPanel("QLT-6X");
  ASSERT_NE(session.window, nullptr);
  // A black page with a frame on it, so that the paper shows it.
  session.page->GetPageData()->m_crBack = RGB(0, 0, 0);
  ASSERT_NE(PlaceObject(session, 2, CRect(40, 40, 400, 300)), nullptr);
  session.window->SetFocus();
  EXPECT_EQ(CheckShot(WaitUntilShownAsPainted(session.window, *session.view), "print-preview-design-source-page.png"),
            "");
  wxMenu* file = frame->GetMenuBar()->GetMenu(0);
  ASSERT_NE(file, nullptr);
  {
    MenuPickHand pick(
        frame, [&] { return MenuDownsTo(file, qv::windows::cmd::kPrintPreview); }, m_sim, frame->GetScreenRect(),
        "print-preview-file-menu.png");
    frame->Raise();
    SyncWithServer();
    Press('f', wxMOD_ALT);
    ASSERT_TRUE(WaitUntil([&] { return pick.Done(); }, 20000)) << "the File menu did not open";
  }
  wxPreviewFrame* preview = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (preview = OpenPreview()) != nullptr && preview->IsShownOnScreen(); }));
  EXPECT_EQ(preview->GetTitle(), "Print Preview - " + wxString(session.page->GetPageName().GetString()));
  EXPECT_TRUE(session.view->IsInPrintPreview());
  EXPECT_FALSE(frame->IsEnabled());
  // It stands where the main window stands, as large.
  const wxRect main = frame->GetScreenRect();
  WaitUntil([&] { return (preview->GetScreenRect().GetPosition() - main.GetPosition()) == wxPoint(0, 0); }, 3000);
  const wxRect shown = preview->GetScreenRect();
  EXPECT_NEAR(shown.x, main.x, 2);
  EXPECT_NEAR(shown.y, main.y, 2);
  EXPECT_NEAR(shown.width, main.width, 2);
  EXPECT_NEAR(shown.height, main.height, 2);
  Shoot(*preview, "print-preview-design-page.png");
  // Most of the paper is the page's black.
  EXPECT_GT(DarkPixelsOnPaper(preview), 20000);
  // A second preview is not made while this one is open.
  EXPECT_FALSE(session.view->DoPrintPreview());
  wxWindow* close = preview->FindWindow(wxID_PREVIEW_CLOSE);
  ASSERT_NE(close, nullptr);
  Click(close);
  ASSERT_TRUE(WaitUntil([&] { return OpenPreview() == nullptr && frame->IsEnabled(); }));
  EXPECT_FALSE(session.view->IsInPrintPreview());
}

// On a panel that lists the kinds it holds, an object of a kind it lacks
// is not drawn, but the placeholder standing for one (here the factory's
// for a type without a class) shows on the canvas as a white box with a
// black frame over the page's colour.
TEST_F(PageDisplayUse, APlaceholderShowsAsAWhiteBoxOnAPanelThatListsItsKinds) {
  GridSession session = OpenProjectOfPanel("QV-3500");
  ASSERT_NE(session.window, nullptr);
  ASSERT_FALSE(session.page->IsObjectTypeSupported(CUnknown::kClassId));
  session.page->GetPageData()->m_crBack = RGB(0, 0, 128);
  CDrawObj* placeholder = CQWNObjectFactory().NewObject(3, TRUE, 40, 40, 160, 100);
  ASSERT_NE(placeholder, nullptr);
  placeholder->SetPageItem(session.page);
  session.page->GetDrawObjList()->AddTail(placeholder);
  session.window->SetFocus();
  session.view->InvalidateAll();
  session.window->Refresh(false);
  const wxImage shot = WaitUntilShownAsPainted(session.window, *session.view);
  EXPECT_EQ(CheckShot(shot, "display-placeholder-listing-panel.png"), "");
  // The colour shown at a page point, as "#RRGGBB".
  auto pixel = [&](int docX, int docY) {
    CPoint point(docX, docY);
    session.view->DocToClient(point);
    return wxColour(shot.GetRed(point.x, point.y), shot.GetGreen(point.x, point.y), shot.GetBlue(point.x, point.y))
        .GetAsString(wxC2S_HTML_SYNTAX);
  };
  EXPECT_EQ(pixel(40, 70), "#000000");   // the frame, left
  EXPECT_EQ(pixel(159, 70), "#000000");  // and right
  EXPECT_EQ(pixel(45, 45), "#FFFFFF");   // the box
  EXPECT_EQ(pixel(155, 95), "#FFFFFF");
  EXPECT_EQ(pixel(203, 71), "#000080");  // the page beside it
}

// Display > Video Grid on a panel with video: the canvas shows the video
// grid's 128 x 24 marks instead of the page's own 8 x 8 grid, the menu
// item carries its check mark, and a second choice brings the page's grid
// back.
TEST_F(PageDisplayUse, TheVideoGridShowsItsMarksOnTheCanvasAndGivesThePagesGridBack) {
  GridSession session = OpenProjectOfPanel("QLT-6X");
  ASSERT_NE(session.window, nullptr);
  CPrjItem* page = session.page;
  page->GetPageData()->m_nGridX = page->GetPageData()->m_nGridY = 8;
  page->SetShowGrid(FALSE);
  session.window->SetFocus();
  session.view->InvalidateAll();
  session.window->Refresh(false);
  const wxImage before = WaitUntilShownAsPainted(session.window, *session.view);

  Choose(qv::views::kCmdToggleVideoGrid);
  int x = 0, y = 0;
  page->GetGridSize(x, y);
  EXPECT_EQ(CSize(x, y), CSize(128, 24));
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  wxMenuItem* item = frame->GetMenuBar()->FindItem(qv::windows::ToWxId(qv::views::kCmdToggleVideoGrid));
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->IsChecked());
  session.window->Refresh(false);
  // The marks are one pixel in each 128 x 24 cell of the page: the wait
  // takes the picture once it differs from the view's own painting in
  // fewer pixels than that, not while the canvas still shows the page
  // without them.
  const wxImage shot = WaitUntilShownAsPainted(session.window, *session.view, 1.0 / (128 * 24 * 4));
  EXPECT_EQ(CheckShot(shot, "display-video-grid.png"), "");
  // A mark is the page's colour inverted, on the 128 x 24 points only.
  auto pixel = [&](const wxImage& image, int docX, int docY) {
    CPoint point(docX, docY);
    session.view->DocToClient(point);
    return wxColour(image.GetRed(point.x, point.y), image.GetGreen(point.x, point.y), image.GetBlue(point.x, point.y));
  };
  const wxColour paper = pixel(before, 128, 24);
  const wxColour mark(255 - paper.Red(), 255 - paper.Green(), 255 - paper.Blue());
  for (const auto& [px, py] : {std::pair{128, 24}, std::pair{256, 48}, std::pair{384, 72}})
    EXPECT_EQ(pixel(shot, px, py), mark) << px << "," << py;
  for (const auto& [px, py] : {std::pair{8, 8}, std::pair{136, 24}, std::pair{128, 32}})
    EXPECT_EQ(pixel(shot, px, py), pixel(before, px, py)) << px << "," << py;

  Choose(qv::views::kCmdToggleVideoGrid);
  page->GetGridSize(x, y);
  EXPECT_EQ(CSize(x, y), CSize(8, 8));
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_FALSE(item->IsChecked());
}

// Resting the pointer on a button shows its information as the canvas's
// tip: its kind and its join. With "Show Mouse Over Object Tooltips" of
// the page's menu turned off, the next move over it shows none.
TEST_F(PageDisplayUse, APointerOverAButtonShowsItsJoinAsATipUntilTipsAreTurnedOff) {
  GridSession session = OpenProjectOfPanel("QLT-6X");
  ASSERT_NE(session.window, nullptr);
  CDrawObj* button = PlaceObject(session, 20, CRect(100, 100, 260, 160), 12);
  ASSERT_NE(button, nullptr);
  CRect shown(button->GetPosition());
  session.view->DocToClient(shown);
  const wxPoint over(shown.CenterPoint().x, shown.CenterPoint().y);
  const wxPoint away(shown.right + 80, shown.bottom + 80);

  ASSERT_TRUE(m_mouse.MoveTo(session.window, away));
  ASSERT_TRUE(m_mouse.MoveTo(session.window, over));
  ASSERT_TRUE(WaitUntil([&] { return session.window->GetToolTip() != nullptr; }));
  const wxString tip = session.window->GetToolTip()->GetTip();
  EXPECT_TRUE(tip.Contains("Digital Join: 12")) << tip;
  EXPECT_TRUE(tip.StartsWith(wxString::FromUTF8(button->GetTypeName().GetString()).Upper())) << tip;
  // The tip window itself comes up a moment later.
  WaitUntil([&] { return FindXWindow("gtk-tooltip", true).has_value(); }, 3000);
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(session.window)), "object-tooltip-over-button.png"), "");

  ASSERT_TRUE(m_mouse.MoveTo(session.window, away));
  ASSERT_TRUE(WaitUntil([&] { return session.window->GetToolTip() == nullptr; }));
  ASSERT_TRUE(qv::views::RunContextEntry(*session.view, 44));
  EXPECT_EQ(GetQuorvelApp().GetProfileString("Properties", "ShowTooltips", ""), "False");
  ASSERT_TRUE(m_mouse.MoveTo(session.window, over));
  PumpUntilIdle();
  EXPECT_EQ(session.window->GetToolTip(), nullptr);
  ASSERT_TRUE(qv::views::RunContextEntry(*session.view, 44));
  EXPECT_EQ(GetQuorvelApp().GetProfileString("Properties", "ShowTooltips", ""), "True");
}

}  // namespace
}  // namespace qvguitest

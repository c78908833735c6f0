// The "Graphic" page of an animation as a designer uses it: a double
// click on the animation opens its dialog, "&Browse..." picks two
// pictures at once in the graphic file dialog, the frame-list editor
// appends them; OK is one undo step, the page shows the first frame and
// the compiled animation carries both. A picture browsed for an image
// shows at once and Cancel brings back the image's own.
#include <wx/button.h>
#include <wx/filectrl.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>

// The runtime's data library reads the compiled package (its headers
// before the X server's).
#include "velkordata/prjxdata.h"
#include "velkordata/xdata.h"
#include "velkorhosts/webhosts.h"

#include "graphicpage_gui_support.h"
#include "objectdialog_driver.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/panelimage.h"
#include "qvmodel/imagestates.h"
#include "qvsettings/profile.h"

namespace {

using namespace qvguitest;

}  // namespace

TEST_F(GraphicPageWindowsTest, TwoPicturesPickedAtOnceBecomeAnAnimationsFramesShownCompiledAndOneUndoStep) {
  qv::windows::CPageViewWindow* window = OpenRuntimePage("lights.qvp", "Lights");
  ASSERT_NE(window, nullptr);
  CPageView& view = *window->View();
  auto* animation = dynamic_cast<CAnimatedObject*>(PlaceObject(*window, 25, CRect(300, 200, 340, 230)));
  ASSERT_NE(animation, nullptr);
  CPrjDoc* document = dynamic_cast<CPrjDoc*>(animation->GetDocument());
  ASSERT_NE(document, nullptr);
  StartFileDialogIn(File("frames"));
  const std::string red = WritePngPicture(File("frames/frame1.png"), 40, 30, {230, 40, 40, 255});
  WritePngPicture(File("frames/frame2.png"), 40, 30, {40, 60, 230, 255});

  wxFileCtrl* files = nullptr;
  ModalDriver driver({
      GraphicTabStep(),
      {[] { return ShownObjectDialog() && Shown<wxButton>(ShownObjectDialog(), "m_browse"); },
       [] {
         PumpUntilIdle();
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "animation-graphic-page-empty.png"), "");
         ClickOn(Shown<wxButton>(ShownObjectDialog(), "m_browse"));
       }},
      // The first picture clicked, the second added with Shift+Down.
      ClickFirstFileStep(files, File("frames")),
      {[&] {
         wxArrayString paths;
         files->GetPaths(paths);
         return paths.size() == 1 && paths[0] == wxString(red);
       },
       [&] { wxUIActionSimulator().Char(WXK_DOWN, wxMOD_SHIFT); }},
      {[&] {
         wxArrayString paths;
         files->GetPaths(paths);
         return paths.size() == 2;
       },
       [&] {
         PumpUntilIdle();
         KeepShot(SettledShot(ScreenPlaceOf(ShownGraphicFileDialog())), "animation-file-dialog.png");
         ClickOn(ShownGraphicFileDialog()->FindWindow(wxID_OK));
       }},
      // Back on the page: the two files as text, the frame-list editor
      // shown; "+" appends them.
      // (The text box too: the step reads it, and under load it was once
      // not yet on the screen when the button was.)
      {[&] {
         return !ShownGraphicFileDialog() && ShownObjectDialog() && Shown<wxButton>(ShownObjectDialog(), "m_append") &&
                Shown<wxTextCtrl>(ShownObjectDialog(), "m_newSelections");
       },
       [&] {
         wxDialog& dialog = *ShownObjectDialog();
         EXPECT_EQ(Shown<wxTextCtrl>(&dialog, "m_newSelections")->GetValue(), "frame1.png\nframe2.png\n");
         EXPECT_TRUE(Shown<wxButton>(&dialog, "m_append")->IsEnabled());
         ClickOn(Shown<wxButton>(&dialog, "m_append"));
       }},
      // The page shows the first frame while the dialog is still open.
      {[&] {
         auto* total = ShownObjectDialog() ? Shown<wxStaticText>(ShownObjectDialog(), "m_totalLabel") : nullptr;
         if (!total || !total->GetLabel().StartsWith("Total images: 2")) return false;
         CPoint inside(animation->GetPosition().left + 12, animation->GetPosition().top + 14);
         view.DocToClient(inside);
         const wxImage shot = ExpectedPicture(view, window->GetClientSize());
         return inside.x < shot.GetWidth() && inside.y < shot.GetHeight() &&
                wxColour(shot.GetRed(inside.x, inside.y), shot.GetGreen(inside.x, inside.y),
                         shot.GetBlue(inside.x, inside.y)) == wxColour(230, 40, 40);
       },
       [&] {
         wxDialog& dialog = *ShownObjectDialog();
         // The second frame is current: it can be removed, and the chosen
         // files inserted before it.
         EXPECT_TRUE(Shown<wxButton>(&dialog, "m_remove")->IsEnabled());
         EXPECT_TRUE(Shown<wxButton>(&dialog, "m_insert")->IsEnabled());
         EXPECT_EQ(Shown<wxChoice>(&dialog, "m_frameList")->GetStringSelection(), "frame2.png");
         PumpUntilIdle();
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "animation-graphic-page-frames.png"), "");
         dialog.Move(1280 - dialog.GetSize().x, 0);
         PumpUntilIdle();
         // The page beside the dialog.
         const wxRect page(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
         EXPECT_EQ(CheckShot(SettledShot(page.Intersect(wxRect(0, 0, 1280 - dialog.GetSize().x, 1024))),
                             "animation-on-page-while-open.png"),
                   "");
         ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
       }},
  });
  DoubleClickOn(*window, view, *animation);
  const bool done = WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 40000);
  if (!done) KeepShot(SettledShot(wxRect(0, 0, 1280, 1024)), "animation-graphic-page-stuck.png");
  ASSERT_TRUE(done) << driver.StepsTaken() << " " << (files ? files->GetDirectory().ToStdString() : std::string("-"));
  EXPECT_EQ(driver.StepsTaken(), 7u);

  ASSERT_EQ(animation->GetFrameCount(), 2);
  EXPECT_STREQ(animation->GetFrameName(0).GetString(), "frame1.png");
  EXPECT_STREQ(animation->GetFrameName(1).GetString(), "frame2.png");
  EXPECT_NE(document->FindResource(CResourceItem::kImage, "frame1.png"), nullptr);
  EXPECT_NE(document->FindResource(CResourceItem::kImage, "frame2.png"), nullptr);

  // The page shows the first frame.
  view.InvalidateAll();
  const wxImage shown = WaitUntilShownAsPainted(window, view);
  EXPECT_EQ(CheckShot(shown, "animation-on-page.png"), "");
  CPoint inside(animation->GetPosition().left + 12, animation->GetPosition().top + 14);
  view.DocToClient(inside);
  EXPECT_EQ(
      wxColour(shown.GetRed(inside.x, inside.y), shown.GetGreen(inside.x, inside.y), shown.GetBlue(inside.x, inside.y)),
      wxColour(230, 40, 40));

  // Saved and compiled: the animation carries both frames.
  const std::string log = SaveAndCompile(*frame, *window, *document);
  ASSERT_TRUE(CompiledWell(log)) << log;
  std::string folder, error;
  ASSERT_TRUE(velkorhosts::OpenPackage(File("projects/lights.qvz"), File("package"), folder, error)) << error;
  CPrjXData data;
  ASSERT_EQ(data.ReadDataFromFile(folder.c_str(), nullptr), 1) << data.GetLoadError();
  CObjXData* compiled = nullptr;
  for (CPageXData* page = data.GetFirstPage(); page; page = data.GetNextPage())
    if (std::string(page->GetPageName()) == "Lights")
      for (CObjXData* object = page->GetFirstObj(); object; object = page->GetNextObj())
        if (object->GetClassId() == 25) compiled = object;
  ASSERT_NE(compiled, nullptr);
  auto* frames = dynamic_cast<CAnimationStateXData*>(
      compiled->GetFirstActiveState() ? compiled->GetFirstActiveState() : compiled->GetFirstInactiveState());
  ASSERT_NE(frames, nullptr);
  ASSERT_EQ(frames->GetGraphicCount(), 2);
  for (int i = 0; i < 2; ++i) {
    const char* name = frames->GetGraphicState(i) ? frames->GetGraphicState(i)->GetGraphicName() : nullptr;
    const std::string stem = "frame" + std::to_string(i + 1);
    EXPECT_TRUE(name && std::string(name).rfind(stem, 0) == 0) << (name ? name : "(none)");
  }

  // The whole dialog is one step back: no frames.
  CDrawObj* undone = UndoneInPlaceOf(*frame, view, animation);
  ASSERT_NE(undone, nullptr);
  auto* before = dynamic_cast<CAnimatedObject*>(undone);
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->GetFrameCount(), 0);
}

TEST_F(GraphicPageWindowsTest, APictureBrowsedForAnImageShowsOnThePageAndCancelBringsBackItsOwn) {
  qv::windows::CPageViewWindow* window = OpenRuntimePage("hall.qvp", "Hall");
  ASSERT_NE(window, nullptr);
  CPageView& view = *window->View();
  auto* image = dynamic_cast<CPanelImage*>(PlaceObject(*window, 19, CRect(300, 200, 340, 230)));
  ASSERT_NE(image, nullptr);
  CPrjDoc* document = dynamic_cast<CPrjDoc*>(image->GetDocument());
  ASSERT_NE(document, nullptr);
  // The image shows a red picture of the project.
  const std::string red = WritePngPicture(File("red.png"), 40, 30, {230, 40, 40, 255});
  CResourceItem* own = document->AddResource(CResourceItem::kImage, CString(red.c_str()), FALSE);
  ASSERT_NE(own, nullptr);
  CImagePropState& state = *image->GetImageState();
  state.SetImageName("red.png");
  state.m_container.BindOwned(image, own);
  state.m_container.SetResourceName("red.png");
  view.InvalidateAll();
  StartFileDialogIn(File("outside"));
  const std::string blue = WritePngPicture(File("outside/blue.png"), 40, 30, {40, 60, 230, 255});
  // The colour the page shows inside the image.
  const auto shownInside = [&] {
    CPoint inside(image->GetPosition().left + 12, image->GetPosition().top + 14);
    view.DocToClient(inside);
    const wxImage shot = ExpectedPicture(view, window->GetClientSize());
    if (inside.x >= shot.GetWidth() || inside.y >= shot.GetHeight()) return wxColour();
    return wxColour(shot.GetRed(inside.x, inside.y), shot.GetGreen(inside.x, inside.y),
                    shot.GetBlue(inside.x, inside.y));
  };
  ASSERT_TRUE(WaitUntil([&] { return shownInside() == wxColour(230, 40, 40); }));

  wxFileCtrl* files = nullptr;
  ModalDriver driver({
      GraphicTabStep(),
      {[] { return ShownObjectDialog() && Shown<wxButton>(ShownObjectDialog(), "m_browse"); },
       [] { ClickOn(Shown<wxButton>(ShownObjectDialog(), "m_browse")); }},
      ClickFirstFileStep(files, File("outside")),
      ConfirmFileStep(files, blue),
      // The page shows the blue picture while the dialog is open; Cancel.
      {[&] { return !ShownGraphicFileDialog() && ShownObjectDialog() && shownInside() == wxColour(40, 60, 230); },
       [&] {
         wxDialog& dialog = *ShownObjectDialog();
         dialog.Move(1280 - dialog.GetSize().x, 0);
         PumpUntilIdle();
         // The page beside the dialog.
         const wxRect page(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
         EXPECT_EQ(CheckShot(SettledShot(page.Intersect(wxRect(0, 0, 1280 - dialog.GetSize().x, 1024))),
                             "image-browsed-before-cancel.png"),
                   "");
         ClickOn(dialog.FindWindow(wxID_CANCEL));
       }},
  });
  DoubleClickOn(*window, view, *image);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 40000)) << driver.StepsTaken();
  // The image names and shows its own picture again.
  EXPECT_STREQ(state.GetImageName().GetString(), "red.png");
  EXPECT_EQ(state.GetResourceItem(), own);
  EXPECT_TRUE(WaitUntil([&] { return shownInside() == wxColour(230, 40, 40); }));
  view.InvalidateAll();
  EXPECT_EQ(CheckShot(WaitUntilShownAsPainted(window, view), "image-after-cancel.png"), "");
}

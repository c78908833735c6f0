// The "Graphic" page of a video window as a designer uses it: the active
// state chosen in the window's dialog, "&Browse..." chooses the picture
// the window shows while active; OK imports it and is one undo step.
#include <wx/button.h>
#include <wx/filectrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>

#include "graphicpage_gui_support.h"
#include "objectdialog_driver.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvmodel/propstate.h"
#include "qvsettings/profile.h"

namespace {

using namespace qvguitest;

}  // namespace

// Queues the dialog's steps in a ModalDriver before the double click that opens the dialog, then
// reads the outcome from the object, the project's resources and the painted page. A last undo
// must leave the active state without a picture.
TEST_F(GraphicPageWindowsTest, AVideoWindowsActivePictureIsChosenOnlyInItsActiveStateAndImportedOnOk) {
  qv::windows::CPageViewWindow* window = OpenRuntimePage("studio.qvp", "Studio");
  ASSERT_NE(window, nullptr);
  CPageView& view = *window->View();
  CDrawObj* video = PlaceObject(*window, 23, CRect(60, 40, 220, 160));
  ASSERT_NE(video, nullptr);
  CPrjDoc* document = dynamic_cast<CPrjDoc*>(video->GetDocument());
  ASSERT_NE(document, nullptr);
  // The file dialog starts in the folder where the test writes its one picture, so the step that
  // clicks the first file there lands on camera.png.
  StartFileDialogIn(File("cameras"));
  const std::string camera = WritePngPicture(File("cameras/camera.png"), 30, 20, {200, 120, 20, 255});

  wxFileCtrl* files = nullptr;
  ModalDriver driver({
      GraphicTabStep(),
      // The inactive state shows no Browse; the active state does.
      {[] { return ShownObjectDialog() && Shown<wxButton>(ShownObjectDialog(), "m_browse"); },
       [&] {
         // Checked before the click on the active state, since that click is what enables the
         // button; the next step waits for both the object's flag and the button.
         EXPECT_FALSE(Shown<wxButton>(ShownObjectDialog(), "m_browse")->IsEnabled());
         ClickOn(Shown<wxRadioButton>(ShownObjectDialog(), "m_activeState"));
       }},
      {[&] { return video->m_bShowsActive != 0 && Shown<wxButton>(ShownObjectDialog(), "m_browse")->IsEnabled(); },
       [&] {
         PumpUntilIdle();
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "video-graphic-page-active.png"), "");
         ClickOn(Shown<wxButton>(ShownObjectDialog(), "m_browse"));
       }},
      ClickFirstFileStep(files, File("cameras")),
      ConfirmFileStep(files, camera),
      {[&] { return !ShownGraphicFileDialog() && ShownObjectDialog(); },
       [&] {
         PumpUntilIdle();
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "video-graphic-page-chosen.png"), "");
         ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
       }},
  });
  DoubleClickOn(*window, view, *video);
  // The last step only clicks OK, so the driver can be done while the dialog is still up; the
  // model is read once both have ended.
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 40000)) << driver.StepsTaken();
  // Six steps: the Graphic tab, the active state, Browse, the file click, its confirmation and OK.
  EXPECT_EQ(driver.StepsTaken(), 6u);
  CDrawObjPropState* active = video->GetActivePropState(-1);
  ASSERT_NE(active, nullptr);
  EXPECT_STREQ(active->GetImageName().GetString(), "camera.png");
  CResourceItem* stored = document->FindResource(CResourceItem::kImage, "camera.png");
  ASSERT_NE(stored, nullptr);
  // The same pointer, not just an equal name: the state refers to the project's own stored
  // resource.
  EXPECT_EQ(active->GetResourceItem(), stored);
  EXPECT_TRUE(video->GetInactivePropState(-1)->GetImageName().IsEmpty());
  view.InvalidateAll();
  EXPECT_EQ(CheckShot(WaitUntilShownAsPainted(window, view), "video-on-page.png"), "");

  // The undo may put another object in the place of video, so the checks below read the returned
  // one.
  CDrawObj* undone = UndoneInPlaceOf(*frame, view, video);
  ASSERT_NE(undone, nullptr);
  ASSERT_NE(undone->GetActivePropState(-1), nullptr);
  EXPECT_TRUE(undone->GetActivePropState(-1)->GetImageName().IsEmpty());
}

// The panels of a button's "Graphic" page as a designer uses them: the
// dialog opened by a double click on the button, a panel chosen in the
// page's tool list, its radios, buttons and the program's colour picker
// clicked; each change shown on the page view at once, OK one undo step.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>

#include "gui_test_support.h"
#include "objectdialog_driver.h"
#include "synthetic_user.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvtest/testsupport.h"
#include "qvmodel/propstate.h"
#include "qvmodel/rescontainer.h"

namespace {

using namespace qvguitest;

// The colour picker on the screen, or null.
wxDialog* ShownColourPicker() {
  // The title picks the picker out from the object dialog, which can be open beneath it. A picker
  // that is hidden, or no longer modal because it is closing, does not count, so the tests use a
  // null result to know that it is gone. Call it anew for each use instead of keeping the pointer:
  // the dialog lives only while its own loop runs.
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(window);
        dialog && dialog->IsModal() && dialog->IsShown() && dialog->GetTitle() == "Colour")
      return dialog;
  return nullptr;
}

// A tool of the page's list chosen as a person picks it.
void ChooseGraphicTool(wxDialog& dialog, const char* tool) {
  auto* list = Shown<wxChoice>(&dialog, "m_toolList");
  // A failed assertion here leaves this helper only, not the test that called it. The failure is
  // recorded and the driver carries on with its next step.
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->FindString(tool), wxNOT_FOUND) << tool;
  ChooseEntry(*list, tool);
}

// How many pixels of the page view's part (page coordinates) show the
// colour.
int PixelsOfColourIn(qv::windows::CPageViewWindow& window, CPageView& view, const CRect& part, COLORREF colour) {
  // One shot is taken per call, so two calls in the same condition may look at different moments
  // of the page.
  const wxImage shot = ClientShot(&window);
  CRect place = part;
  // The shot is in client pixels while the part is in page coordinates, so the rectangle is
  // converted first. It is then normalized because the loops below count upwards and would find
  // nothing in a rectangle whose edges had come out swapped.
  view.DocToClient(place);
  place.NormalizeRect();
  int hits = 0;
  // The bounds are cut to the shot, so a part that lies outside the window adds nothing and no
  // pixel is read beyond the image. Right and bottom are exclusive, as is usual for a CRect. The
  // match is exact in all three channels; a blended edge pixel is not counted.
  for (int y = std::max<int>(place.top, 0); y < std::min<int>(place.bottom, shot.GetHeight()); ++y)
    for (int x = std::max<int>(place.left, 0); x < std::min<int>(place.right, shot.GetWidth()); ++x)
      hits += shot.GetRed(x, y) == GetRValue(colour) && shot.GetGreen(x, y) == GetGValue(colour) &&
              shot.GetBlue(x, y) == GetBValue(colour);
  return hits;
}

// The cases click as a person does on a project of one page for the PC
// runtime with one button whose inactive state shows a project picture.
class GraphicPanelsTest : public SyntheticUserTest {
 protected:
  // What a test works on. The pointers own nothing. The button is filled in last, so a button that
  // is not null means that the whole setup succeeded; each test asserts just that before it goes
  // on.
  struct Session {
    qv::windows::CPageViewWindow* window = nullptr;
    CPageView* view = nullptr;
    CPrjItem* page = nullptr;
    CDrawObj* button = nullptr;
  };
  // The picture: the left half amber, the right half red (which the
  // colour picker offers among its basic colours); or a two-colour one.
  Session OpenButtonWithPicture(int width = 60, int height = 40, CRect place = CRect(40, 480, 240, 600),
                                int sizeMode = 2, bool twoColour = false) {
    Session session;
    const CString path = Path("projects/panels.qvp");
    std::filesystem::create_directories(File("projects"));
    {
      // The document that writes the project lives in this block only. It is saved and destroyed
      // before the shell opens the same path further down, so the page under test comes from the
      // saved file and not from this object.
      CPrjDoc written;
      written.UseProjectContext(&shell->GetProjectContext());
      if (!written.NewProjectOfType(path, "VELKOR")) return session;
      CPrjItem* room = written.CreatePageItem("Room", FALSE);
      if (!room) return session;
      room->SetPageSize(1024, 768);
      if (!written.OnSaveDocument(written.GetPathName())) return session;
    }
    MakeFrame();
    // OpenTool relies on this width: it places the dialog against x = 1280. Change the two
    // together.
    SizeFrame(1280, 900);
    if (shell->OpenProjectFile(path) != CQuorvelShell::kOpened) return session;
    session.window = ShowOpenedPage("Room");
    if (!session.window) return session;
    session.view = session.window->View();
    session.page = session.window->Page();
    CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, place.left, place.top, place.right, place.bottom);
    button->SetPageItem(session.page);
    // A result of 1 means that the page took the object. On any other result it still belongs to
    // this function and is deleted here; after success it must not be deleted.
    if (session.page->AddObject(button) != 1) {
      delete button;
      return session;
    }
    qv::image::Image picture(width, height, qv::image::Rgba{255, 160, 0, 255});
    // Columns from width / 2 on are red. The default 60 by 40 picture has columns 30 to 59 red,
    // which is 30 * 40 = 1200 pixels at its own size; the thresholds of 500 in the tests leave a
    // wide margin below that.
    for (int y = 0; y < height; ++y)
      for (int x = width / 2; x < width; ++x) picture.SetPixel(x, y, {255, 0, 0, 255});
    std::vector<std::uint8_t> bytes;
    if (twoColour) {
      // One bit per pixel: a black drawing (the left half) on white.
      bytes = qvtest::OneBitBmp(width, height, 0x000000, 0xFFFFFF, [width](int x, int) { return x < width / 2; });
    } else {
      EXPECT_TRUE(qv::image::EncodeBmp(picture, bytes));
    }
    // The stream is a temporary, destroyed at the end of this statement, which flushes and closes
    // the file. AddResource is therefore given the path of a complete file.
    std::ofstream(File("lamp.bmp"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    auto* document = dynamic_cast<CPrjDoc*>(button->GetDocument());
    CResourceItem* item = document->AddResource(CResourceItem::kImage, CString(File("lamp.bmp").c_str()), FALSE);
    if (!item) return session;
    CDrawObjPropState* state = button->GetInactivePropState(-1);
    // The name goes to the state and, below, to its container as well. The resources test depends
    // on it: it waits for this entry to be selected in the panel's list and expects it back after
    // the undo.
    state->SetImageName("lamp.bmp");
    state->GetImageContainer()->BindOwned(button, item);
    state->GetImageContainer()->SetResourceName("lamp.bmp");
    state->SetGraphicsMode(sizeMode);
    // The fit comes after the picture is bound and the size mode set. The cast is unchecked, so
    // the kind of object created above must remain one that derives from CDrawRect.
    static_cast<CDrawRect*>(button)->FitStateImage(state);
    // The state was changed directly and not through the dialog, so the view is told to repaint.
    // The painting comes later, which is why tests wait for the first colours instead of counting
    // them straight away.
    session.view->InvalidateAll();
    session.button = button;
    return session;
  }
  // The colour picker's steps: red, the first swatch of the second row of
  // basic colours, then OK.
  void PickRedInThePicker(std::vector<ModalDriver::Step>& steps) {
    // The swatch cells are taken as 26 pixels apart. The click at (14, 40) thus falls in the first
    // column (0 to 25) and the second row (26 to 51). The step waits until the control is wider
    // than 8 * 26 = 208 pixels, so that the click is not made before the layout has given it its
    // size.
    steps.push_back({[] {
                       wxWindow* swatches =
                           ShownColourPicker() ? ShownColourPicker()->FindWindow("m_basicColours") : nullptr;
                       return swatches && swatches->IsShownOnScreen() && swatches->GetClientSize().x > 8 * 26;
                     },
                     [this] { Click(ShownColourPicker()->FindWindow("m_basicColours"), wxPoint(14, 26 + 14)); }});
    // OK is clicked only once the hex field shows the red. If the swatch click missed, the steps
    // stop here instead of accepting some other colour.
    steps.push_back({[] {
                       auto* hex = ShownColourPicker()
                                       ? dynamic_cast<wxTextCtrl*>(ShownColourPicker()->FindWindow("m_hex"))
                                       : nullptr;
                       return hex && hex->GetValue() == "#FF0000";
                     },
                     [this] { Click(ShownColourPicker()->FindWindow(wxID_OK)); }});
  }
  // The steps that open the Graphic page and choose the tool, the dialog
  // moved off the button first.
  static std::vector<ModalDriver::Step> OpenTool(const char* tool, const char* control) {
    // Each step pairs a condition with the action to take once it holds. The last one has an empty
    // action: it only holds back the caller's steps until the panel's control is shown. The
    // lambdas keep the two pointers and not the text, so pass string literals or strings that
    // outlive the driver.
    return {
        {[] { return ShownObjectDialog() && Shown<wxNotebook>(ShownObjectDialog(), "m_sheet"); },
         [] {
           // The dialog's right edge lands at x = 1280: a dialog 500 wide is moved to x = 780.
           ShownObjectDialog()->Move(1280 - ShownObjectDialog()->GetSize().x, 0);
           EXPECT_TRUE(ClickSheetTab(*ShownObjectDialog(), "Graphic"));
         }},
        {[] { return ShownObjectDialog() && Shown<wxChoice>(ShownObjectDialog(), "m_toolList"); },
         [tool] { ChooseGraphicTool(*ShownObjectDialog(), tool); }},
        {[control] { return ShownObjectDialog() && Shown<wxWindow>(ShownObjectDialog(), control); }, [] {}},
    };
  }
};

}  // namespace

TEST_F(GraphicPanelsTest, ATransparentColourPickedOnTheBackgroundPanelLetsTheFaceShowThroughTheButtonsPicture) {
  Session session = OpenButtonWithPicture();
  ASSERT_NE(session.button, nullptr);
  // This state is watched while the dialog is open, which shows that the changes arrive before OK.
  // The checks after OK fetch the state from the button again.
  CDrawObjPropState* state = session.button->GetInactivePropState(-1);
  const CRect place = session.button->GetPosition();
  // The page shows the picture's red half first.
  ASSERT_TRUE(WaitUntil([&] { return PixelsOfColourIn(*session.window, *session.view, place, RGB(255, 0, 0)) > 500; }));
  // A pixel count is never negative, so -1 means that the page was not measured. A final 0
  // therefore proves that the count was made and found no red.
  int redAfter = -1;
  std::vector<ModalDriver::Step> steps = OpenTool("Background", "m_transparent");
  steps.push_back({[] { return Shown<wxRadioButton>(ShownObjectDialog(), "m_transparent")->IsEnabled(); },
                   [] { ClickOn(Shown<wxRadioButton>(ShownObjectDialog(), "m_transparent")); }});
  steps.push_back(
      {[&] { return state->IsTransparent() && Shown<wxButton>(ShownObjectDialog(), "m_bleed")->IsEnabled(); },
       [] {
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "graphic-background-panel.png"), "");
         // Not waited on: the picker runs its own loop.
         ClickOn(Shown<wxButton>(ShownObjectDialog(), "m_bleed"));
       }});
  PickRedInThePicker(steps);
  // The red half is no longer drawn: the face shows through it at once.
  steps.push_back({[&] {
                     // The order matters: the page is counted only after the picker has closed and
                     // the state has taken the colour. Until then the && stops early and redAfter
                     // keeps its old value.
                     return !ShownColourPicker() && state->GetTransparentColor() == RGB(255, 0, 0) &&
                            (redAfter = PixelsOfColourIn(*session.window, *session.view, place, RGB(255, 0, 0))) == 0;
                   },
                   [&] {
                     EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "graphic-background-picked.png"), "");
                     EXPECT_EQ(CheckShot(SettledClientShot(session.window), "graphic-background-on-page.png"), "");
                     ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
                   }});
  // The driver has to exist before the double click, because it works the dialog while that runs
  // its modal loop. It is also declared after the locals that its lambdas refer to, so it is
  // destroyed before them.
  ModalDriver driver(std::move(steps));
  DoubleClickOn(*session.window, *session.view, *session.button);
  // Both parts are needed: the last step only clicks OK, and the dialog may still be closing when
  // the driver is done. On a timeout the number of steps taken tells which one got stuck.
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 40000)) << driver.StepsTaken();
  EXPECT_EQ(redAfter, 0);
  EXPECT_TRUE(session.button->GetInactivePropState(-1)->IsTransparent());
  EXPECT_EQ(session.button->GetInactivePropState(-1)->GetTransparentColor(), RGB(255, 0, 0));
  // The checks use the object returned here and not session.button. The dialog made two changes,
  // the radio and then the colour; the earlier one must be gone too.
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, session.button);
  ASSERT_NE(undone, nullptr);
  EXPECT_FALSE(undone->GetInactivePropState(-1)->IsTransparent());
}

TEST_F(GraphicPanelsTest, ThePictureMovesToTheLowerRightWhenThatPositionIsClickedOnTheAlignmentPanel) {
  // The picture at its own size (shrunk to fit the button).
  Session session = OpenButtonWithPicture(60, 40, CRect(40, 480, 240, 600), 0);
  ASSERT_NE(session.button, nullptr);
  CDrawObjPropState* state = session.button->GetInactivePropState(-1);
  // The starting sector is read, not assumed, and serves again for the check after the undo. If it
  // were already 8, the click would prove nothing.
  const int sectorBefore = state->GetGraphicSector();
  ASSERT_NE(sectorBefore, 8);
  std::vector<ModalDriver::Step> steps = OpenTool("Alignment", "m_position8");
  steps.push_back({[] { return Shown<wxButton>(ShownObjectDialog(), "m_position8")->IsEnabled(); },
                   [&] {
                     EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "graphic-alignment-panel.png"), "");
                     // The click made again while the panel has not taken it.
                     EXPECT_TRUE(RepeatUntil([] { ClickOn(Shown<wxButton>(ShownObjectDialog(), "m_position8")); },
                                             [&] { return state->GetGraphicSector() == 8; }));
                     PumpUntilIdle();
                   }});
  // The picture's red half now lies in the button's lower right quarter.
  steps.push_back({[&] {
                     // For the button at (40, 480, 240, 600) the centre is (140, 540), so the part
                     // searched is 100 by 60 pixels, room enough for the whole 60 by 40 picture.
                     const CRect object = session.button->GetPosition();
                     const CPoint centre = object.CenterPoint();
                     return Shown<wxButton>(ShownObjectDialog(), "m_position8")->GetLabel() == "X" &&
                            PixelsOfColourIn(*session.window, *session.view,
                                             CRect(centre.x, centre.y, object.right, object.bottom),
                                             RGB(255, 0, 0)) > 500;
                   },
                   [&] {
                     auto* name = Shown<wxStaticText>(ShownObjectDialog(), "m_positionName");
                     EXPECT_TRUE(name && name->GetLabel() == "Lower Right");
                     EXPECT_EQ(state->GetGraphicSector(), 8) << "before OK";
                     EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "graphic-alignment-chosen.png"), "");
                     EXPECT_EQ(CheckShot(SettledClientShot(session.window), "graphic-alignment-on-page.png"), "");
                     ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
                   }});
  ModalDriver driver(std::move(steps));
  DoubleClickOn(*session.window, *session.view, *session.button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 40000)) << driver.StepsTaken();
  EXPECT_EQ(session.button->GetInactivePropState(-1)->GetGraphicSector(), 8);
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, session.button);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(undone->GetInactivePropState(-1)->GetGraphicSector(), sectorBefore);
}

TEST_F(GraphicPanelsTest, SizingTheButtonToItsPictureOnTheSizePanelResizesItAtOnceAndUndoPutsItBack) {
  Session session = OpenButtonWithPicture(100, 50, CRect(40, 480, 160, 560));
  ASSERT_NE(session.button, nullptr);
  const CRect before = session.button->GetPosition();
  // No frame: the object takes the picture's size exactly.
  session.button->GetInactivePropState(-1)->SetFrameWidth(0);
  std::vector<ModalDriver::Step> steps = OpenTool("Size", "m_sizeButtonToGraphic");
  steps.push_back({[] { return Shown<wxRadioButton>(ShownObjectDialog(), "m_sizeButtonToGraphic")->IsEnabled(); },
                   [&] {
                     EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "graphic-size-panel.png"), "");
                     ClickOn(Shown<wxRadioButton>(ShownObjectDialog(), "m_sizeButtonToGraphic"));
                   }});
  // The button takes the picture's size around its centre, the picture
  // filling it (its red half in the right half of the new rectangle; the
  // right quarter is clear of the caption and of the selection's handles).
  steps.push_back({[&] {
                     // The button starts as 120 by 80 around the centre (100, 520). At the
                     // picture's 100 by 50 that gives 100 - 50 = 50, 520 - 25 = 495, 150 and 545.
                     // The sample is 17 wide and 42 high, and all of its 714 pixels must be red,
                     // so this holds only while one page unit is drawn as one pixel.
                     return session.button->GetPosition() == CRect(50, 495, 150, 545) &&
                            PixelsOfColourIn(*session.window, *session.view, CRect(127, 499, 144, 541),
                                             RGB(255, 0, 0)) == 17 * 42;
                   },
                   [&] {
                     PumpUntilIdle();
                     // The chosen mode stays marked; the shrink mode is not.
                     EXPECT_TRUE(Shown<wxRadioButton>(ShownObjectDialog(), "m_sizeButtonToGraphic")->GetValue());
                     EXPECT_FALSE(Shown<wxRadioButton>(ShownObjectDialog(), "m_sizeShrink")->GetValue());
                     EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "graphic-size-chosen.png"), "");
                     EXPECT_EQ(CheckShot(SettledClientShot(session.window), "graphic-size-on-page.png"), "");
                     ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
                   }});
  ModalDriver driver(std::move(steps));
  DoubleClickOn(*session.window, *session.view, *session.button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 40000)) << driver.StepsTaken();
  EXPECT_EQ(session.button->GetPosition(), CRect(50, 495, 150, 545));
  // The setup left the mode at its default of 2, so 4 can only have come from the radio.
  EXPECT_EQ(session.button->GetInactivePropState(-1)->GetGraphicsMode(), 4);
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, session.button);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(undone->GetPosition(), before);
}

TEST_F(GraphicPanelsTest, AForeColourPickedOnTheTwoColourPaletteRecoloursThePreviewAndReachesTheState) {
  Session session = OpenButtonWithPicture(60, 40, CRect(40, 480, 240, 600), 0, true);
  ASSERT_NE(session.button, nullptr);
  CDrawObjPropState* state = session.button->GetInactivePropState(-1);
  // The share of the page's preview in red.
  const auto previewRed = [] {
    // A share is used because the test does not fix the preview's size. A missing or empty preview
    // gives 0, which also avoids a division by zero and simply keeps the later wait going.
    wxWindow* preview = Shown<wxWindow>(ShownObjectDialog(), "m_preview");
    if (!preview) return 0.0;
    const wxImage shot = ClientShot(preview);
    int red = 0;
    for (int y = 0; y < shot.GetHeight(); ++y)
      for (int x = 0; x < shot.GetWidth(); ++x)
        red += shot.GetRed(x, y) == 255 && shot.GetGreen(x, y) == 0 && shot.GetBlue(x, y) == 0;
    const int all = shot.GetWidth() * shot.GetHeight();
    return all > 0 ? static_cast<double>(red) / all : 0.0;
  };
  std::vector<ModalDriver::Step> steps = OpenTool("2-Color Palette", "m_fore");
  steps.push_back({[] { return Shown<wxButton>(ShownObjectDialog(), "m_fore")->IsEnabled(); },
                   [&] {
                     // Nearly no red beforehand makes the later share meaningful. The drawing is
                     // half of the picture, so a picture that fills the preview would give about
                     // 0.5; the limit of 0.4 leaves room for edges.
                     EXPECT_LT(previewRed(), 0.01);
                     EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "graphic-palette-panel.png"), "");
                     // Not waited on: the picker runs its own loop.
                     ClickOn(Shown<wxButton>(ShownObjectDialog(), "m_fore"));
                   }});
  PickRedInThePicker(steps);
  // The picture's drawing (its left half) is red in the preview and on the
  // page at once, and the state takes the colour.
  const CRect place = session.button->GetPosition();
  steps.push_back({[&] {
                     return !ShownColourPicker() && state->GetForeColor() == RGB(255, 0, 0) && previewRed() > 0.4 &&
                            PixelsOfColourIn(*session.window, *session.view, place, RGB(255, 0, 0)) > 500;
                   },
                   [&] {
                     EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "graphic-palette-picked.png"), "");
                     EXPECT_EQ(CheckShot(SettledClientShot(session.window), "graphic-palette-on-page.png"), "");
                     ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
                   }});
  ModalDriver driver(std::move(steps));
  DoubleClickOn(*session.window, *session.view, *session.button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 40000)) << driver.StepsTaken();
  EXPECT_EQ(session.button->GetInactivePropState(-1)->GetForeColor(), RGB(255, 0, 0));
  EXPECT_EQ(session.button->GetInactivePropState(-1)->GetForeColorFlag(), 0);
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, session.button);
  ASSERT_NE(undone, nullptr);
  EXPECT_NE(undone->GetInactivePropState(-1)->GetForeColor(), RGB(255, 0, 0));
}

TEST_F(GraphicPanelsTest, APictureOfTheProjectChosenOnTheResourcesPanelReplacesTheButtonsOneAtOnce) {
  Session session = OpenButtonWithPicture();
  ASSERT_NE(session.button, nullptr);
  // A second picture of the project: blue all over.
  qv::image::Image blue(40, 30, qv::image::Rgba{0, 0, 255, 255});
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(qv::image::EncodeBmp(blue, bytes));
  std::ofstream(File("zinc.bmp"), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  auto* document = dynamic_cast<CPrjDoc*>(session.button->GetDocument());
  // The picture is only added to the project, not bound to the button; that is left to the panel.
  // It is added before the dialog opens so that the list can offer it.
  ASSERT_NE(document->AddResource(CResourceItem::kImage, CString(File("zinc.bmp").c_str()), FALSE), nullptr);
  CDrawObjPropState* state = session.button->GetInactivePropState(-1);
  const CRect place = session.button->GetPosition();
  // Red has to be on the page first, or its absence at the end would prove nothing.
  ASSERT_TRUE(WaitUntil([&] { return PixelsOfColourIn(*session.window, *session.view, place, RGB(255, 0, 0)) > 500; }));
  std::vector<ModalDriver::Step> steps = OpenTool("Project Graphic Resources", "m_resourceList");
  steps.push_back(
      {[] { return Shown<wxChoice>(ShownObjectDialog(), "m_resourceList")->GetStringSelection() == "lamp.bmp"; },
       [] {
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "graphic-resources-panel.png"), "");
         ChooseEntry(*Shown<wxChoice>(ShownObjectDialog(), "m_resourceList"), "zinc.bmp");
       }});
  steps.push_back({[&] {
                     // Blue present and red gone are both required: the new picture must replace
                     // the old one and not merely be drawn beside it.
                     return state->GetImageName() == "zinc.bmp" &&
                            PixelsOfColourIn(*session.window, *session.view, place, RGB(0, 0, 255)) > 500 &&
                            PixelsOfColourIn(*session.window, *session.view, place, RGB(255, 0, 0)) == 0;
                   },
                   [&] {
                     EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "graphic-resources-chosen.png"), "");
                     EXPECT_EQ(CheckShot(SettledClientShot(session.window), "graphic-resources-on-page.png"), "");
                     ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
                   }});
  ModalDriver driver(std::move(steps));
  DoubleClickOn(*session.window, *session.view, *session.button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 40000)) << driver.StepsTaken();
  EXPECT_STREQ(session.button->GetInactivePropState(-1)->GetImageName().GetString(), "zinc.bmp");
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, session.button);
  ASSERT_NE(undone, nullptr);
  EXPECT_STREQ(undone->GetInactivePropState(-1)->GetImageName().GetString(), "lamp.bmp");
}

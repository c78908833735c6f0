// The "Graphic" page of an image object as a designer uses it: a double
// click on the image opens its dialog, "&Browse..." chooses a picture in
// the graphic file dialog, the "Drawing" panel stretches the image and
// keeps the picture's aspect ratio; OK is one undo step, the page shows
// the picture and the compiled image carries it.
#include <wx/checkbox.h>
#include <wx/notebook.h>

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
#include "qvmodel/imagestates.h"
#include "qvobjects/panelimage.h"

namespace {

using namespace qvguitest;

// A PNG picture of one colour with a band of another at its top.
std::string WriteBandedPicture(const std::string& path, int width, int height, qv::image::Rgba body,
                               qv::image::Rgba band) {
  qv::image::Image picture(width, height, body);
  for (int y = 0; y < height / 4; ++y)
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, band);
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(qv::image::EncodePng(picture, bytes));
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace

TEST_F(GraphicPageWindowsTest, AnImagesPictureChosenStretchedAndKeptInRatioIsOneUndoStepShownAndCompiled) {
  qv::windows::CPageViewWindow* window = OpenRuntimePage("garden.qvp", "Garden");
  ASSERT_NE(window, nullptr);
  CPageView& view = *window->View();
  auto* image = dynamic_cast<CPanelImage*>(PlaceObject(*window, 19, CRect(300, 200, 400, 260)));
  ASSERT_NE(image, nullptr);
  CPrjDoc* document = dynamic_cast<CPrjDoc*>(image->GetDocument());
  ASSERT_NE(document, nullptr);
  // A picture twice as wide as high in the folder the file dialog starts in.
  StartFileDialogIn(File("pictures"));
  const std::string fern =
      WriteBandedPicture(File("pictures/fern.png"), 80, 40, {30, 140, 60, 255}, {250, 230, 40, 255});

  wxFileCtrl* files = nullptr;
  ModalDriver driver({
      GraphicTabStep(),
      {[] { return ShownObjectDialog() && Shown<wxButton>(ShownObjectDialog(), "m_browse"); },
       [] {
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "image-graphic-page-empty.png"), "");
         ClickOn(Shown<wxButton>(ShownObjectDialog(), "m_browse"));
       }},
      // The picture clicked in the file dialog's list, then OK.
      ClickFirstFileStep(files, File("pictures")),
      ConfirmFileStep(files, fern),
      // Back on the page: the "Drawing" tool.
      {[&] {
         return !ShownGraphicFileDialog() && ShownObjectDialog() && Shown<wxChoice>(ShownObjectDialog(), "m_toolList");
       },
       [&] {
         PumpUntilIdle();
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "image-graphic-page-chosen.png"), "");
         ChooseEntry(*Shown<wxChoice>(ShownObjectDialog(), "m_toolList"), "Drawing");
       }},
      // "Keep aspect ratio" waits for "Stretch to fit".
      {[] { return Shown<wxCheckBox>(ShownObjectDialog(), "m_stretch") != nullptr; },
       [] {
         EXPECT_FALSE(Shown<wxCheckBox>(ShownObjectDialog(), "m_keepAspect")->IsEnabled());
         ClickOn(Shown<wxCheckBox>(ShownObjectDialog(), "m_stretch"));
       }},
      {[] { return Shown<wxCheckBox>(ShownObjectDialog(), "m_keepAspect")->IsEnabled(); },
       [] { ClickOn(Shown<wxCheckBox>(ShownObjectDialog(), "m_keepAspect")); }},
      // The image (100 x 60) takes the picture's ratio at once: 60 high,
      // 120 wide.
      {[&] { return image->GetPosition().Width() == 120; },
       [&] {
         EXPECT_TRUE(Shown<wxCheckBox>(ShownObjectDialog(), "m_keepAspect")->GetValue());
         ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
       }},
  });
  DoubleClickOn(*window, view, *image);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 40000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 8u);

  // The image shows the picture, which the project now holds, stretched
  // and keeping its ratio.
  CImagePropState* state = image->GetImageState();
  ASSERT_NE(state, nullptr);
  EXPECT_STREQ(state->GetImageName().GetString(), "fern.png");
  CResourceItem* stored = document->FindResource(CResourceItem::kImage, "fern.png");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(state->GetResourceItem(), stored);
  EXPECT_EQ(state->m_bStretch, 1);
  EXPECT_EQ(image->m_bKeepAspectOnResize, 1);
  EXPECT_EQ(CRect(image->GetPosition()), CRect(300, 200, 420, 260));

  // Opened again, the dialog shows the image's drawing choices; Cancel.
  ModalDriver again({
      GraphicTabStep(),
      {[] { return ShownObjectDialog() && Shown<wxChoice>(ShownObjectDialog(), "m_toolList"); },
       [] { ChooseEntry(*Shown<wxChoice>(ShownObjectDialog(), "m_toolList"), "Drawing"); }},
      {[] { return Shown<wxCheckBox>(ShownObjectDialog(), "m_keepAspect") != nullptr; },
       [] {
         wxDialog& dialog = *ShownObjectDialog();
         EXPECT_TRUE(Shown<wxCheckBox>(&dialog, "m_stretch")->GetValue());
         EXPECT_TRUE(Shown<wxCheckBox>(&dialog, "m_keepAspect")->GetValue());
         EXPECT_TRUE(Shown<wxCheckBox>(&dialog, "m_keepAspect")->IsEnabled());
         PumpUntilIdle();
         EXPECT_EQ(CheckShot(SettledClientShot(&dialog), "image-graphic-page-drawing.png"), "");
         ClickOn(dialog.FindWindow(wxID_CANCEL));
       }},
  });
  DoubleClickOn(*window, view, *image);
  ASSERT_TRUE(WaitUntil([&] { return again.Done() && !ShownObjectDialog(); }, 40000)) << again.StepsTaken();
  EXPECT_EQ(CRect(image->GetPosition()), CRect(300, 200, 420, 260));

  // The page shows it: the band at the top, the body below (away from
  // the selection's handles).
  view.InvalidateAll();
  const wxImage shown = WaitUntilShownAsPainted(window, view);
  EXPECT_EQ(CheckShot(shown, "image-graphic-page-on-page.png"), "");
  auto colourAt = [&](int x, int y) {
    CPoint point(x, y);
    view.DocToClient(point);
    return wxColour(shown.GetRed(point.x, point.y), shown.GetGreen(point.x, point.y), shown.GetBlue(point.x, point.y));
  };
  EXPECT_EQ(colourAt(330, 206), wxColour(250, 230, 40));
  EXPECT_EQ(colourAt(330, 245), wxColour(30, 140, 60));

  // Saved (Ctrl+S), then Compile Project (F12): the compiled image carries
  // the picture.
  const std::string log = SaveAndCompile(*frame, *window, *document);
  ASSERT_TRUE(CompiledWell(log)) << log;
  std::string folder, error;
  ASSERT_TRUE(velkorhosts::OpenPackage(File("projects/garden.qvz"), File("package"), folder, error)) << error;
  CPrjXData data;
  ASSERT_EQ(data.ReadDataFromFile(folder.c_str(), nullptr), 1) << data.GetLoadError();
  CObjXData* compiled = nullptr;
  for (CPageXData* page = data.GetFirstPage(); page; page = data.GetNextPage())
    if (std::string(page->GetPageName()) == "Garden")
      for (CObjXData* object = page->GetFirstObj(); object; object = page->GetNextObj())
        if (object->GetClassId() == 19) compiled = object;
  ASSERT_NE(compiled, nullptr);
  CObjStateXData* shownState = compiled->GetFirstInactiveState();
  ASSERT_TRUE(shownState && shownState->GetGraphicState());
  const char* name = shownState->GetGraphicState()->GetGraphicName();
  EXPECT_TRUE(name && std::string(name).rfind("fern", 0) == 0) << (name ? name : "(none)");
  CResGraphicXData* picture = shownState->GetGraphicState()->GetGraphicRes(&data);
  ASSERT_NE(picture, nullptr);
  EXPECT_GT(picture->GetImageSize().cx, 0);

  // The whole dialog is one step back: the image as it was placed.
  CDrawObj* undone = UndoneInPlaceOf(*frame, view, image);
  ASSERT_NE(undone, nullptr);
  auto* before = dynamic_cast<CPanelImage*>(undone);
  ASSERT_NE(before, nullptr);
  EXPECT_TRUE(before->GetImageState()->GetImageName().IsEmpty());
  EXPECT_EQ(before->m_bKeepAspectOnResize, 0);
}

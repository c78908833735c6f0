// The image objects' "Graphic" page and its "Drawing" panel without their
// windows: the tools each panel type gives an image, the drawing choices
// from and into the image, the aspect fit and its undoing, and a picture
// chosen for an image going into the project.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphicpage_test_support.h"
#include "objdialogs_test_support.h"
#include "qvdocument/resourceitem.h"
#include "qvimageres/imageres.h"
#include "qvmodel/imagestates.h"
#include "qvobjdialogs/graphdraw.h"
#include "qvobjdialogs/imagegraphicpage.h"
#include "qvobjdialogs/monodialogs.h"
#include "qvobjdialogs/positiondlg.h"
#include "qvobjects/panelimage.h"
#include "qvobjects/propdialogs.h"
#include "qvgditesting/testing.h"
#include "qvgdi/cdc.h"
#include "qvtest/testsupport.h"
#include "qvobjdialogs/graphpalette.h"

namespace {

using namespace objdialogstest;
using namespace graphicpagetest;
using qv::objdialogs::CGraphDraw;
using qv::objdialogs::CImageGraphicPage;
using qv::objdialogs::CObjectPropDialog;
using qv::objdialogs::CreateObjectPropDialog;

// Walks the sheet's pages and picks the first one by its dynamic type, so the page's position in
// the sheet doesn't matter. A dialog without an image page gives null.
CImageGraphicPage* ImagePageOf(qv::objdialogs::CObjectPropDialog& dialog) {
  for (int i = 0; i < dialog.GetSheet().GetPageCount(); ++i)
    if (auto* page = dynamic_cast<CImageGraphicPage*>(dialog.GetSheet().GetPage(i))) return page;
  return nullptr;
}

// Copies the names into standard strings, in list order. A comparison with an expected vector
// therefore checks the order of the tools as well as their presence.
std::vector<std::string> ToolsOf(const CImageGraphicPage& page) {
  std::vector<std::string> tools;
  for (const CString& tool : page.GetTools()) tools.emplace_back(tool.GetString());
  return tools;
}

// Tests call Open first and then act on the page and its panels directly, with no window. The
// scripted host answers the file and colour pickers, so its fields must be filled before the call
// that asks for them.
class ImageGraphicPageTest : public ProjectTest {
 protected:
  // An image of 100 x 50 on a page of the panel type, its dialog loaded
  // and shown.
  void Open(const char* panel, int classId = 19) {
    // An ASSERT in this helper returns from the helper only, not from the test. A caller that must
    // not go on after a failure has to ask HasFatalFailure.
    ASSERT_NE(MakeProject(panel), nullptr) << panel;
    object = Add(classId, 40, 60, 140, 110);
    ASSERT_NE(object, nullptr);
    // The panel code is read after MakeProject has set up the panel. The last argument is the
    // multi-state choice: false for code 1, true for every other code.
    dialog = CreateObjectPropDialog(*object, "Image Properties", pnlGetPanelCode(), pnlGetPanelCode() != 1);
    dialog->SetHost(&host);
    dialog->LoadFromObject();
    page = ImagePageOf(*dialog);
    // Class 19 must have an image page. For other kinds page may stay null, and a test may rely on
    // that.
    if (classId == 19) {
      ASSERT_NE(page, nullptr);
    }
    if (page) {
      page->SetHost(&files);
      page->OnInitDialog();
    }
    dialog->OnInitDialog();
  }
  // Valid only when the object really is a CPanelImage, since the cast result is dereferenced
  // unchecked. Draw likewise needs a page that isn't null.
  CPanelImage& Image() { return *dynamic_cast<CPanelImage*>(object); }
  CGraphDraw& Draw() { return *page->GetDrawPanel(); }
  void TearDown() override {
    // The dialog works on an object of the project, so it goes before the base class takes the
    // project down. This also keeps it from outliving host and files, which are declared after it
    // and so are destroyed earlier.
    dialog.reset();
    ProjectTest::TearDown();
  }

  CDrawObj* object = nullptr;
  std::unique_ptr<CObjectPropDialog> dialog;
  // Not owned: it points into the dialog's sheet and dangles once the dialog is reset, until Open
  // assigns it again.
  CImageGraphicPage* page = nullptr;
  RecordingHost host;
  ScriptedHost files;
};

}  // namespace

TEST_F(ImageGraphicPageTest, EachPanelTypeGivesAnImageTheToolsItsCodeAndCompilerTypeAllow) {
  const struct {
    const char* panel;
    std::vector<std::string> tools;
  } cases[] = {
      // Code 4: every tool.
      {"VELKOR", {"2-Color Palette", "Background", "Dithering", "Drawing", "Project Graphic Resources"}},
      // Code 8 and code 5: no background.
      {"ZLT-1000C", {"2-Color Palette", "Dithering", "Drawing", "Project Graphic Resources"}},
      {"RMT-500", {"2-Color Palette", "Dithering", "Drawing", "Project Graphic Resources"}},
      // Code 1 (the single-state dialog): no background.
      {"TPS-100", {"2-Color Palette", "Dithering", "Drawing", "Project Graphic Resources"}},
      // Compiler type 12: neither background nor dithering.
      {"OPLU", {"2-Color Palette", "Drawing", "Project Graphic Resources"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    // The dialog of the previous round still refers to an object of the old project, so it must be
    // gone before Open makes the next one.
    dialog.reset();
    Open(c.panel);
    // Without this check a failed Open would let the next line dereference a null page.
    if (HasFatalFailure()) return;
    EXPECT_EQ(ToolsOf(*page), c.tools);
    EXPECT_TRUE(page->IsToolListShown());
    EXPECT_NE(page->GetShownPanel(), nullptr);
  }
}

TEST_F(ImageGraphicPageTest, AnotherKindGetsNoToolsSoTheListIsHiddenAndNoPanelShown) {
  Open("VELKOR", 2);
  ASSERT_EQ(page, nullptr);
  // Class 2 has no image page in its own dialog, so one is built by hand over that dialog to see
  // what it does with an object that isn't an image.
  CImageGraphicPage other(*dialog, pnlGetPanelCode());
  other.OnInitDialog();
  EXPECT_TRUE(other.GetTools().empty());
  EXPECT_FALSE(other.IsToolListShown());
  EXPECT_EQ(other.GetShownPanel(), nullptr);
}

TEST_F(ImageGraphicPageTest, KeepAspectRatioWaitsForStretchAndALockedImageOffersNeither) {
  Open("VELKOR");
  page->UpdateControls();
  EXPECT_TRUE(Draw().GetControls().stretch);
  EXPECT_FALSE(Draw().GetControls().keepAspect);
  // OnStretch works as a toggle: this call turns stretching on and gives 8 handles, the second
  // call below turns it off and leaves 0.
  Draw().OnStretch();
  EXPECT_TRUE(Draw().GetControls().keepAspect);
  // The stretch reaches the image at once: stretched, it has handles.
  EXPECT_EQ(Image().GetImageState()->GetGraphicsMode(), 2);
  EXPECT_EQ(Image().GetHandleCount(), 8);

  object->m_bLocked = TRUE;
  // The lock is set on the object behind the panel's back, so the panel has to be refreshed to
  // take it in. Stretching is still on here, which means that it is the lock that disables keep
  // aspect.
  Draw().Refresh();
  EXPECT_FALSE(Draw().GetControls().stretch);
  EXPECT_FALSE(Draw().GetControls().keepAspect);
  object->m_bLocked = FALSE;
  Draw().OnStretch();
  Draw().Refresh();
  EXPECT_TRUE(Draw().GetControls().stretch);
  EXPECT_FALSE(Draw().GetControls().keepAspect);
  EXPECT_EQ(Image().GetHandleCount(), 0);
}

TEST_F(ImageGraphicPageTest, KeepAspectRatioFitsTheImageToItsPictureAndOffPutsItBack) {
  Open("VELKOR");
  // A picture three times as wide as high.
  const std::string wide = WritePicture(dir.file("wide.png"), 30, 10, {0, 128, 0, 255});
  files.answer = CString(wide.c_str());
  page->OnBrowse();
  ASSERT_NE(page->GetImageResource(), nullptr);
  // Stretch comes first because keep aspect is only offered for a stretched image.
  Draw().OnStretch();
  Draw().OnKeepAspect();
  // The right edge moves: 50 high gives 150 wide.
  EXPECT_EQ(CRect(object->GetPosition()), CRect(40, 60, 190, 110));
  EXPECT_EQ(Image().m_bKeepAspectOnResize, 1);
  // The position panel is held by reference, so the same variable shows the fitted width, 190 - 40
  // = 150, and later the restored one, 140 - 40 = 100.
  const qv::objdialogs::CDlgPosition& position = *dialog->GetPositionDialog();
  EXPECT_EQ(position.GetWidth(), 150);
  EXPECT_EQ(position.GetHeight(), 50);
  // The second call switches the choice off and brings back the rectangle from before the fit.
  Draw().OnKeepAspect();
  EXPECT_EQ(CRect(object->GetPosition()), CRect(40, 60, 140, 110));
  EXPECT_EQ(position.GetWidth(), 100);
  EXPECT_EQ(Image().m_bKeepAspectOnResize, 0);
}

TEST_F(ImageGraphicPageTest, SwitchingKeepAspectOffWithoutAnEarlierRectangleLeavesTheImageWhereItIs) {
  ASSERT_NE(MakeProject("VELKOR"), nullptr);
  object = Add(19, 40, 60, 140, 110);
  ASSERT_NE(object, nullptr);
  // Mode and aspect flag are set before the dialog exists, so that it loads an image already
  // stretched and fitted. Open would load the object too early for that, hence the steps written
  // out here.
  Image().GetImageState()->SetGraphicsMode(2);
  Image().m_bKeepAspectOnResize = 1;
  dialog = CreateObjectPropDialog(*object, "Image Properties", pnlGetPanelCode(), pnlGetPanelCode() != 1);
  dialog->SetHost(&host);
  dialog->LoadFromObject();
  page = ImagePageOf(*dialog);
  ASSERT_NE(page, nullptr);
  page->OnInitDialog();
  dialog->OnInitDialog();
  // The dialog shows what the image holds.
  EXPECT_EQ(Draw().GetStretch(), CGraphDraw::kStretched);
  EXPECT_TRUE(Draw().GetKeepAspect());
  // The object and the position panel are given the same new rectangle, so they agree. It differs
  // from the one the dialog loaded, so a jump back to that would show.
  object->MoveToRect(CRect(50, 70, 130, 90));
  dialog->GetPositionDialog()->SetRect(CRect(50, 70, 130, 90));
  // No fit was made while this dialog was open, so there is no rectangle to go back to and only
  // the flag changes.
  Draw().OnKeepAspect();
  EXPECT_EQ(CRect(object->GetPosition()), CRect(50, 70, 130, 90));
  EXPECT_EQ(Image().m_bKeepAspectOnResize, 0);
}

TEST_F(ImageGraphicPageTest, APictureChosenForAnImageIsDrawnAndGoesIntoTheProjectOnOk) {
  Open("VELKOR");
  page->UpdateControls();
  const std::string red = WritePicture(dir.file("red.png"), 12, 8, {255, 0, 0, 255});
  files.answer = CString(red.c_str());
  page->OnBrowse();
  ASSERT_NE(page->GetImageResource(), nullptr);
  EXPECT_STREQ(page->GetImageCaption().GetString(), "Image: True color");
  CImagePropState& state = *Image().GetImageState();
  EXPECT_STREQ(state.GetImageName().GetString(), "red.png");
  // While the dialog is open the project does not hold it yet.
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "red.png"), nullptr);
  // OK is accepted first and the values are stored after it. The lookup that found nothing before
  // must then find the picture, and the image's state must point at that very resource.
  ASSERT_TRUE(dialog->OnOK());
  dialog->StoreToObject();
  CResourceItem* stored = document->FindResource(CResourceItem::kImage, "red.png");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(state.GetResourceItem(), stored);
  ASSERT_NE(Image().GetBoundImage(), nullptr);
  EXPECT_EQ(Image().GetBoundImage()->GetWidth(), 12);
  // Clear takes it away again.
  page->OnClear();
  EXPECT_EQ(page->GetImageResource(), nullptr);
  EXPECT_TRUE(state.GetImageName().IsEmpty());
}

TEST_F(ImageGraphicPageTest, TheDefaultsOfTheImageKindHaveNoSizeToType) {
  Open("VELKOR");
  dialog->SetDefaultObject(1);
  // The boxes are checked after this update, which follows the switch to defaults.
  page->UpdateControls();
  const qv::objdialogs::CDlgPosition& position = *dialog->GetPositionDialog();
  EXPECT_FALSE(position.IsBoxEnabled(qv::objdialogs::controls::kWidth));
  EXPECT_FALSE(position.IsBoxEnabled(qv::objdialogs::controls::kHeight));
  EXPECT_TRUE(position.IsBoxEnabled(qv::objdialogs::controls::kLeft));
}

TEST_F(ImageGraphicPageTest, ThePalettesColoursReachTheImagesStateAndThePageDrawsThePictureInThem) {
  Open("VELKOR");
  page->UpdateControls();
  // A picture of one bit per pixel: a black drawing (the left half) on white.
  const std::string path = dir.file("mark.bmp");
  qvtest::WriteFileBytes(path, qvtest::OneBitBmp(8, 4, 0x000000, 0xFFFFFF, [](int x, int) { return x < 4; }));
  // Clicked in the file dialog, then chosen.
  files.clicks = {CString(path.c_str())};
  files.answer = CString(path.c_str());
  page->OnBrowse();
  ASSERT_NE(page->GetImageResource(), nullptr);
  EXPECT_EQ(page->GetImageResource()->GetBitsPerPixel(0), 1);
  EXPECT_EQ(page->GetColourCount(), 2);
  qv::objdialogs::CGraphPalette* palette = page->GetPalettePanel();
  ASSERT_NE(palette, nullptr);
  // The picture's own colours first; then red and a transparent background
  // from the picker.
  EXPECT_EQ(palette->GetForeColour(), RGB(0, 0, 0));
  EXPECT_EQ(palette->GetBackColour(), RGB(255, 255, 255));
  // The second value of a choice is the flag that ends up in m_wBackFlag when given to the
  // background: 0 here, 2 further down. The colour must be set before each call, as OnFore and
  // OnBack pick it up when they run.
  files.colour = qv::pickers::ColourChoice{RGB(255, 0, 0), 0, 255};
  palette->OnFore();
  files.colour = qv::pickers::ColourChoice{RGB(0, 0, 255), 0, 255};
  palette->OnBack();
  CImagePropState& state = *Image().GetImageState();
  EXPECT_EQ(state.m_crFore, RGB(255, 0, 0));
  EXPECT_EQ(state.m_crBack, RGB(0, 0, 255));
  // The page shows the picture in those colours, at its own size.
  qv::gdi::testing::Surface drawn(200, 140);
  CDC dc(drawn.dc());
  Image().Draw(&dc, 0, 0, 200, 140);
  const CRect at = Image().GetPosition();
  // The picture is 8 wide and split at x = 4. Column 1 lies in the drawing and takes the
  // foreground, column 6 lies beside it and takes the background.
  EXPECT_EQ(drawn.Pixel(at.left + 1, at.top + 1), RGB(255, 0, 0));
  EXPECT_EQ(drawn.Pixel(at.left + 6, at.top + 2), RGB(0, 0, 255));
  // A background keyed transparent leaves what lies under the picture.
  files.colour = qv::pickers::ColourChoice{RGB(0, 0, 255), 2, 255};
  palette->OnBack();
  EXPECT_EQ(state.m_wBackFlag, 2);
  qv::gdi::testing::Surface keyed(200, 140);
  CDC keyedDc(keyed.dc());
  Image().Draw(&keyedDc, 0, 0, 200, 140);
  EXPECT_EQ(keyed.Pixel(at.left + 1, at.top + 1), RGB(255, 0, 0));
  // Pixel (0, 0) is outside the image, so it shows the bare surface. An equal colour at column 6
  // means that nothing was painted there.
  EXPECT_EQ(keyed.Pixel(at.left + 6, at.top + 2), keyed.Pixel(0, 0));
  // The dialog read again from the image shows the colours.
  dialog->LoadFromObject();
  EXPECT_EQ(palette->GetForeColour(), RGB(255, 0, 0));
  EXPECT_EQ(palette->GetBackColour(), RGB(0, 0, 255));
  EXPECT_EQ(palette->GetBackFlags(), 2);
}

TEST_F(ImageGraphicPageTest, APictureBrowsedThenCancelledLeavesTheImagesOwnPictureShown) {
  Open("VELKOR");
  // Open served only to make the project and the image. The dialog under test is created in the
  // callback below, and page must not be used from here on.
  dialog.reset();
  const std::string red = WritePicture(dir.file("red.png"), 12, 8, {255, 0, 0, 255});
  CResourceItem* own = document->AddResource(CResourceItem::kImage, CString(red.c_str()), FALSE);
  ASSERT_NE(own, nullptr);
  CImagePropState& state = *Image().GetImageState();
  // Name, bound resource and container name are set together, so the image starts out holding
  // red.png from the project.
  state.SetImageName("red.png");
  state.m_container.BindOwned(object, own);
  state.m_container.SetResourceName("red.png");
  const std::string blue = WritePicture(dir.file("blue.png"), 6, 6, {0, 0, 255, 255});
  CImageResource* shownWhileOpen = nullptr;
  // Takes the place of the modal dialog run. It captures locals by reference, so it may only be
  // called while this test is running.
  context.objectDialogs.propertyDialog = [&](qv::objects::PropertyDialogRun& run, CDrawObj& edited) {
    auto opened = CreateObjectPropDialog(edited, run.title, run.panelCode, run.multiState);
    opened->SetHost(&host);
    opened->LoadFromObject();
    CImageGraphicPage* graphic = ImagePageOf(*opened);
    // ASSERT can't be used in a lambda that returns a value. Leaving early keeps shownWhileOpen
    // null, and the assertion after the run reports it.
    if (!graphic) return IDCANCEL;
    graphic->SetHost(&files);
    graphic->OnInitDialog();
    opened->OnInitDialog();
    graphic->UpdateControls();
    files.answer = CString(blue.c_str());
    graphic->OnBrowse();
    shownWhileOpen = Image().GetBoundImage();
    return IDCANCEL;
  };
  object->ShowPropertiesDialog(nullptr);
  ASSERT_NE(shownWhileOpen, nullptr);
  EXPECT_EQ(shownWhileOpen->GetWidth(), 6);
  EXPECT_STREQ(state.GetImageName().GetString(), "red.png");
  ASSERT_NE(Image().GetBoundImage(), nullptr);
  // The widths tell the pictures apart: 6 is the browsed blue one, 12 the image's own red one,
  // which must be bound again after the cancel.
  EXPECT_EQ(Image().GetBoundImage()->GetWidth(), 12);
}

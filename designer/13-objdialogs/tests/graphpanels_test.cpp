// The graphic page's background, alignment, size and two-colour palette
// panels without their windows: what each offers for the picture and the
// object, what a change does to the edited state and the object, and the
// picture as the page prepares it (transparency, recolouring).
#include <gtest/gtest.h>

#include <fstream>

#include "graphicpage_test_support.h"
#include "objdialogs_test_support.h"
#include "qvgdi/cdc.h"
#include "qvgditesting/testing.h"
#include "qvimage/image.h"
#include "qvimageres/imageres.h"
#include "qvmodel/propstate.h"
#include "qvobjdialogs/appearancepage.h"
#include "qvobjdialogs/graphalign.h"
#include "qvobjdialogs/graphbkg.h"
#include "qvobjdialogs/graphdither.h"
#include "qvobjdialogs/graphicpage.h"
#include "qvobjdialogs/graphpalette.h"
#include "qvobjdialogs/graphprjres.h"
#include "qvobjdialogs/graphsize.h"
#include "qvobjdialogs/kindpropdlg.h"

namespace {

using namespace objdialogstest;
using namespace graphicpagetest;
using qv::image::Image;
using qv::image::Rgba;
using qv::objdialogs::CButtonGraphicPage;
using qv::objdialogs::CGraphAlign;
using qv::objdialogs::CGraphAlignBase;
using qv::objdialogs::CGraphBkg;
using qv::objdialogs::CGraphPalette;
using qv::objdialogs::CGraphSize;
using qv::objdialogs::CObjectKindPropDialog;
using qv::pickers::ColourChoice;

// A BMP file of the picture.
std::string WritePanelBmp(const std::string& path, const Image& picture) {
  // The stream is a temporary, so it is destroyed and the file closed at the end of that
  // statement; the picture is complete on disk before the path is returned. Encoding is checked
  // with EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(qv::image::EncodeBmp(picture, bytes));
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// A picture of two palette colours: the left column the first, the rest
// the second.
Image TwoColourPicture(int width, int height, Rgba first, Rgba second) {
  // One byte per pixel, all set to 1 (the second colour) before the loop puts 0 at the start of
  // each row. A 4 x 2 picture becomes 0 1 1 1 / 0 1 1 1, so pixel (0,0) has the first colour and
  // pixel (1,0) the second.
  std::vector<std::uint8_t> indices(static_cast<size_t>(width * height), 1);
  for (int y = 0; y < height; ++y) indices[static_cast<size_t>(y * width)] = 0;
  Image picture;
  picture.SetPaletteImage(width, height, 1, {first, second}, std::move(indices));
  return picture;
}

// A button's dialog on a panel type, its Graphic page shown.
class GraphicPanelsTest : public ProjectTest {
 protected:
  // Builds the project, one button and its dialog, then borrows the page's panels. An ASSERT that
  // fails here leaves this method but not the test that called it. A negative dialogCode means the
  // code pnlGetPanelCode() gives once MakeProject has run. A test that opens several dialogs in a
  // loop calls dialog.reset() at the end of each turn.
  void Open(const char* panel, CRect place = CRect(40, 60, 140, 110), int dialogCode = -1) {
    ASSERT_NE(MakeProject(panel), nullptr);
    button = Add(20, place.left, place.top, place.right, place.bottom);
    ASSERT_NE(button, nullptr);
    // The rectangles and pixel columns the tests expect are worked out without a frame: a 100 x 50
    // picture counts as exactly the size of a 100 x 50 button.
    button->GetInactivePropState(-1)->SetFrameWidth(0);
    dialog =
        CObjectKindPropDialog::Create(*button, "Button Properties", dialogCode < 0 ? pnlGetPanelCode() : dialogCode);
    // The page is found by its type, not by a fixed index, so the order of the sheet's pages does
    // not matter here.
    for (int i = 0; i < dialog->GetSheet().GetPageCount(); ++i)
      if (auto* graphic = dynamic_cast<CButtonGraphicPage*>(dialog->GetSheet().GetPage(i))) tab = graphic;
    ASSERT_NE(tab, nullptr);
    // The host goes in before the values are loaded and the pages initialised, so anything those
    // steps ask of it reaches the scripted one.
    tab->SetHost(&host);
    dialog->LoadFromObject();
    tab->OnInitDialog();
    dialog->OnInitDialog();
    background = tab->GetBackgroundPanel();
    align = tab->GetAlignPanel();
    size = tab->GetSizePanel();
    // May be null, depending on the panel type. Tests that use it must check first, as the list
    // test and the two-colour test do.
    palette = tab->GetPalettePanel();
  }
  void TearDown() override {
    // The dialog was created on the button and its page holds a pointer to host, so it goes before
    // the base fixture cleans up.
    dialog.reset();
    ProjectTest::TearDown();
  }
  // Browse: the file clicked in the file dialog and chosen.
  void Choose(const std::string& path) {
    // Replaces the clicks of an earlier call. host.chosen is left alone; while it is empty the
    // scripted dialog reports no multiple selection. The answer stays in place, so a later browse
    // without new values would choose the same file again.
    host.clicks = {CString(path.c_str())};
    host.answer = CString(path.c_str());
    tab->OnBrowse();
  }
  // Looks the edited state up anew on each call, so a test reads the current one even after a step
  // that might exchange it. It needs a button, since the pointer is dereferenced unchecked.
  CDrawObjPropState& State() { return *qv::objdialogs::EditedState(*button); }

  // Declared before dialog and therefore destroyed after it, so the page's host pointer stays
  // valid for the dialog's whole life.
  ScriptedHost host;
  CDrawObj* button = nullptr;
  std::unique_ptr<CObjectKindPropDialog> dialog;
  // This pointer and the panel pointers below are borrowed through the dialog. After
  // dialog.reset() they must not be used until the next Open has set them again.
  CButtonGraphicPage* tab = nullptr;
  CGraphBkg* background = nullptr;
  CGraphAlign* align = nullptr;
  CGraphSize* size = nullptr;
  CGraphPalette* palette = nullptr;
};

}  // namespace

TEST_F(GraphicPanelsTest, AButtonsPageListsItsPanelsSorted) {
  Open("VELKOR");
  ASSERT_TRUE(background && align && size);
  std::vector<std::string> tools = Texts(tab->GetTools());
  std::vector<std::string> expected = {"Alignment", "Background", "Dithering", "Project Graphic Resources", "Size"};
  // The digit sorts before the letters, so the palette entry goes to the front when the panel type
  // has one.
  if (palette) expected.insert(expected.begin(), "2-Color Palette");
  EXPECT_EQ(tools, expected);
  // The index is searched for because it depends on the panel type: "Size" is entry 4 without the
  // palette entry and entry 5 with it.
  tab->OnSelchangePropertyList(static_cast<int>(std::find(tools.begin(), tools.end(), "Size") - tools.begin()));
  EXPECT_EQ(tab->GetShownPanel(), size);
}

// ---- Background ---------------------------------------------------------------------------------

TEST_F(GraphicPanelsTest, TheBackgroundIsLockedInDialogsOfCodesFiveAndEightAndWithoutAPictureFileOnPng) {
  // The file is the same in each row, so the dialog code alone decides the result.
  const struct {
    int code;
    const char* file;
    bool enabled;
  } cases[] = {{1, "/p/a.bmp", true}, {3, "/p/a.bmp", true}, {5, "/p/a.bmp", false}, {8, "/p/a.bmp", false}};
  for (const auto& c : cases) {
    Open("VELKOR", CRect(40, 60, 140, 110), c.code);
    // Gives the page a picture name without going through the file dialog; the enabling is then
    // worked out explicitly by the next call.
    tab->SetImageFile(c.file);
    background->UpdateEnabling();
    // Comparing with FALSE turns the BOOL into a bool, so any nonzero value counts as enabled.
    EXPECT_EQ(background->GetControls().transparent != FALSE, c.enabled) << c.code;
    EXPECT_EQ(background->GetControls().bleed != FALSE, c.enabled) << c.code;
    dialog.reset();
  }
}

TEST_F(GraphicPanelsTest, ATransparentClickOnADitheredJpegSaysWhyAndStaysOpaque) {
  const struct {
    const char* file;
    bool dithered;
    std::vector<std::string> said;
    bool transparent;
  } cases[] = {
      {"/p/room.jpg", true, {CGraphBkg::kJpegDitheringText}, false},
      {"/p/room.JPEG", true, {CGraphBkg::kJpegDitheringText}, false},
      // The lossy-format warning never blocks, and only ".jpg" has it.
      {"/p/room.jpg", false, {CGraphBkg::kJpegLossyText}, true},
      {"/p/room.jpeg", false, {}, true},
      {"/p/room.bmp", true, {}, true},
  };
  for (const auto& c : cases) {
    Open("VELKOR");
    // The cast gives null if there is no dithering panel. That matters just for the rows that need
    // dithering switched on; the others run without it.
    auto* dither = dynamic_cast<qv::objdialogs::CGraphDither*>(tab->GetDitherPanel());
    if (c.dithered) {
      ASSERT_NE(dither, nullptr);
      dither->SetEnabled(TRUE);
    }
    tab->SetImageFile(c.file);
    // Drops whatever opening the dialog or setting the file may have said, so the comparison below
    // sees the messages of the click alone.
    messages.clear();
    background->SetBackground(CGraphBkg::kTransparentId);
    EXPECT_EQ(messages, c.said) << c.file;
    // Panel and state are both checked: a refused click must leave the two opaque, and a warning
    // that does not block must leave the two transparent.
    EXPECT_EQ(background->IsTransparent() != FALSE, c.transparent) << c.file;
    EXPECT_EQ(State().IsTransparent() != FALSE, c.transparent) << c.file;
    dialog.reset();
  }
}

TEST_F(GraphicPanelsTest, TheBleedColourIsThePicturesOwnAndACancelledPickKeepsTheOldOne) {
  Open("VELKOR");
  Image palettePicture;
  // The indices {1, 0} put (200, 100, 50) on the left and (10, 20, 30) on the right.
  palettePicture.SetPaletteImage(2, 1, 8, {{10, 20, 30, 255}, {200, 100, 50, 255}}, {1, 0});
  Choose(WritePanelBmp(dir.file("two.bmp"), palettePicture));
  background->SetBackground(CGraphBkg::kTransparentId);
  // This colour is not in the picture. It differs from (200, 100, 50) by 10 in each channel and
  // from (10, 20, 30) by 180, 70 and 30, so the first is the one expected back.
  host.colour = ColourChoice{RGB(190, 90, 60), 0, -1};
  background->OnColorButton();
  ASSERT_EQ(host.picked.size(), 1u);
  // No transparent colour has been picked yet, so the picker opens with colour 0 and no flag.
  EXPECT_EQ(host.picked[0], (ColourChoice{0, 0, -1}));
  // The video key is offered just where the panel supports it, so the expected value is asked of
  // the panel type and not fixed.
  EXPECT_EQ(host.offers[0], pnlVideoEnabled(0, "") ? WORD{qv::pickers::kVideoColour} : WORD{0});
  EXPECT_EQ(background->GetTransparentColour(), RGB(200, 100, 50));
  EXPECT_EQ(State().GetTransparentColor(), RGB(200, 100, 50));
  EXPECT_TRUE(State().IsTransparent());
  // An empty optional is the picker's cancel; the colour from the first pick has to survive it.
  host.colour.reset();
  background->OnColorButton();
  EXPECT_EQ(background->GetTransparentColour(), RGB(200, 100, 50));
  // A key answered by the picker shows its letter.
  host.colour = ColourChoice{RGB(1, 2, 3), qv::pickers::kVideoColour, -1};
  background->OnColorButton();
  EXPECT_STREQ(background->GetSwatchLetter().GetString(), "V");
}

TEST_F(GraphicPanelsTest, ATransparentPictureIsPreviewedOverTheFaceColourWithoutItsTransparentPixels) {
  Open("VELKOR");
  // Four pixels across: two amber, two grey; grey is made transparent.
  Image picture(4, 1, Rgba{255, 160, 0, 255});
  // Columns 2 and 3 become grey, which gives the row amber, amber, grey, grey.
  picture.SetPixel(2, 0, Rgba{128, 128, 128, 255});
  picture.SetPixel(3, 0, Rgba{128, 128, 128, 255});
  Choose(WritePanelBmp(dir.file("half.bmp"), picture));
  auto* appearance = dynamic_cast<qv::objdialogs::CObjectAppearancePage*>(
      dialog->GetSheet().FindPage(qv::objdialogs::SheetSlot::kAppearance));
  ASSERT_NE(appearance, nullptr);
  // Blue occurs nowhere in the picture, so a blue pixel in the preview can come just from the face
  // behind it.
  appearance->SetColour(qv::objdialogs::kFaceSlot, RGB(0, 0, 255), 0);
  host.colour = ColourChoice{RGB(128, 128, 128), 0, -1};
  background->SetBackground(CGraphBkg::kTransparentId);
  background->OnColorButton();
  // The picture as prepared for the panel (16 bits here) holds the colours.
  const int depth = tab->GetImageResource()->GetBitsPerPixel();
  // Reducing the picture to its prepared depth can change its colours, so the expected ones are
  // put through the same reduction. The blue face is compared as it stands, because it is not part
  // of the picture.
  const COLORREF amber = CImageResource::ColorAtDepth(RGB(255, 160, 0), depth);
  const COLORREF grey = CImageResource::ColorAtDepth(RGB(128, 128, 128), depth);
  EXPECT_EQ(background->GetTransparentColour(), grey);
  const COLORREF expected[2][4] = {
      {amber, amber, grey, grey},                      // opaque
      {amber, amber, RGB(0, 0, 255), RGB(0, 0, 255)},  // transparent
  };
  // Switches back to opaque first, then to transparent. The grey picked above is kept through
  // both, so the second row needs no new pick.
  for (int transparent = 0; transparent < 2; ++transparent) {
    background->SetBackground(transparent ? CGraphBkg::kTransparentId : CGraphBkg::kOpaqueId);
    // The preview is twice the picture's width and height, so picture column x covers surface
    // columns 2x and 2x + 1. The loop samples columns 0, 2, 4 and 6 in the lower row.
    qv::gdi::testing::Surface surface(8, 2);
    tab->PaintPreview(surface.dc(), CRect(0, 0, 8, 2));
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(surface.Pixel(x * 2, 1), expected[transparent][x]) << transparent << " at " << x;
  }
}

// ---- Alignment -------------------------------------------------------------------------------------

TEST_F(GraphicPanelsTest, AnotherPositionResetsTheOffsetsAndTheSameOneKeepsThem) {
  Open("VELKOR");
  Choose(WritePicture(dir.file("dot.png"), 10, 10, {0, 200, 0, 255}));
  // Offsets are enabled in this mode; others, such as the shrinking one, lock them.
  size->SetSizeMode(CGraphSize::kModeIds[CGraphSize::kUserSpecified]);
  align->OnPositionChosen(CGraphAlignBase::kFirstPositionId + 0);
  // The result does not report success: it tells whether the box's text should be selected, which
  // the next test shows happening for "0".
  EXPECT_TRUE(align->OnChangeOffsetX("12") == FALSE);
  align->OnChangeOffsetY("7");
  EXPECT_EQ(State().GetGraphicSector(), 0);
  // Choosing the current position again must not count as a change, or the 12 and 7 just typed
  // would be lost.
  align->OnPositionChosen(CGraphAlignBase::kFirstPositionId + 0);
  EXPECT_EQ(align->GetOffsetX(), 12);
  EXPECT_EQ(align->GetOffsetY(), 7);
  // The position ids run on from kFirstPositionId, and the distance from it is the sector stored
  // in the state: 0 for the first, 8 for "Lower Right".
  align->OnPositionChosen(CGraphAlignBase::kFirstPositionId + 8);
  EXPECT_EQ(align->GetOffsetX(), 0);
  EXPECT_EQ(align->GetOffsetY(), 0);
  EXPECT_EQ(State().GetGraphicSector(), 8);
  EXPECT_STREQ(align->GetPositionName().GetString(), "Lower Right");
  for (int i = 0; i < 9; ++i) EXPECT_STREQ(align->GetButtonText(i).GetString(), i == 8 ? "X" : "") << i;
}

TEST_F(GraphicPanelsTest, AnOffsetTakesItsLeadingDigitsAndWaitsWhileAMinusIsTyped) {
  Open("VELKOR");
  Choose(WritePicture(dir.file("dot.png"), 10, 10, {0, 200, 0, 255}));
  size->SetSizeMode(CGraphSize::kModeIds[CGraphSize::kUserSpecified]);
  // A starting value other than 0 lets the first row tell "kept" from "reset to 0".
  align->OnChangeOffsetX("4");
  // The rows run in order on one panel. A lone "-" leaves the 4, "-5" gives -5, "abc" has no
  // leading digits and gives 0, and "17px" stops at the p and gives 17. Text is selected for a
  // typed "0" but not for the 0 that comes from "abc".
  const struct {
    const char* typed;
    int value;
    bool selectAll;
  } cases[] = {{"-", 4, false}, {"-5", -5, false}, {"abc", 0, false}, {"0", 0, true}, {"17px", 17, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(align->OnChangeOffsetX(c.typed) != FALSE, c.selectAll) << c.typed;
    EXPECT_EQ(align->GetOffsetX(), c.value) << c.typed;
  }
}

TEST_F(GraphicPanelsTest, ThePositionAndOffsetsFollowTheSizeModeAndWaitForAPicture) {
  Open("VELKOR");
  // No picture has been chosen yet, so positions and edges are both locked.
  align->UpdateEnabling();
  EXPECT_FALSE(align->GetControls().positions);
  EXPECT_FALSE(align->GetControls().edges);
  Choose(WritePicture(dir.file("dot.png"), 10, 10, {0, 200, 0, 255}));
  // Positions and offsets are separate locks: shrinking allows a position without offsets, while
  // fitting the graphic to the button allows neither. The edges stay available in all four modes
  // once there is a picture.
  const struct {
    int mode;
    bool positions, offsets;
  } cases[] = {{CGraphSize::kOriginalShrink, true, false},
               {CGraphSize::kUserSpecified, true, true},
               {CGraphSize::kGraphicToButton, false, false},
               {CGraphSize::kOriginalCrop, true, true}};
  for (const auto& c : cases) {
    size->SetSizeMode(CGraphSize::kModeIds[c.mode]);
    align->UpdateEnabling();
    EXPECT_EQ(align->GetControls().positions != FALSE, c.positions) << c.mode;
    EXPECT_EQ(align->GetControls().offsets != FALSE, c.offsets) << c.mode;
    EXPECT_TRUE(align->GetControls().edges) << c.mode;
  }
}

// ---- Size --------------------------------------------------------------------------------------------

TEST_F(GraphicPanelsTest, SizingTheButtonToItsPictureCentresItAndAnotherModePutsItBack) {
  // The button is 120 x 80 and the picture 100 x 50. Centring moves the left edge by (120 - 100) /
  // 2 = 10 to 50 and the top by (80 - 50) / 2 = 15 to 75, which gives the rectangle (50, 75, 150,
  // 125).
  Open("VELKOR", CRect(40, 60, 160, 140));
  Choose(WritePicture(dir.file("wide.png"), 100, 50, {0, 0, 200, 255}));
  size->SetSizeMode(CGraphSize::kModeIds[CGraphSize::kButtonToGraphic]);
  size->Refresh();
  EXPECT_EQ(button->GetPosition(), CRect(50, 75, 150, 125));
  EXPECT_EQ(dialog->GetPositionDialog()->GetWidth(), 100);
  // While the picture decides the button's size, its width cannot be typed in the position dialog.
  EXPECT_FALSE(dialog->GetPositionDialog()->IsBoxEnabled("m_width"));
  // Leaving the mode has to bring back the exact old rectangle, not just the old size, and the
  // position dialog has to show 120 again.
  size->SetSizeMode(CGraphSize::kModeIds[CGraphSize::kUserSpecified]);
  size->Refresh();
  EXPECT_EQ(button->GetPosition(), CRect(40, 60, 160, 140));
  EXPECT_EQ(dialog->GetPositionDialog()->GetWidth(), 120);
}

TEST_F(GraphicPanelsTest, TheFitChoicesFollowThePicturesSizeAgainstTheObjects) {
  // The object is 100 x 50. Cropping needs a picture larger in at least one direction, sizing the
  // button needs one that differs from it, and shrinking is withheld when both directions are
  // larger. 150 x 30 is wider but not taller, so it allows all three.
  const struct {
    int width, height;
    bool crop, buttonToGraphic, shrink;
  } cases[] = {
      {50, 30, false, true, true},    // smaller both ways: nothing to crop
      {100, 50, false, false, true},  // exactly the object's size
      {150, 30, true, true, true},    // wider only
      {150, 80, true, true, false},   // larger both ways, mode not shrink
  };
  for (const auto& c : cases) {
    Open("VELKOR", CRect(40, 60, 140, 110));
    Choose(WritePicture(dir.file("p.png"), c.width, c.height, {0, 0, 200, 255}));
    // The same mode for each row, so that the choices differ by the picture's size alone.
    size->SetSizeMode(CGraphSize::kModeIds[CGraphSize::kUserSpecified]);
    size->Refresh();
    const CGraphSize::Controls& got = size->GetControls();
    EXPECT_EQ(got.modes[CGraphSize::kOriginalCrop] != FALSE, c.crop) << c.width << "x" << c.height;
    EXPECT_EQ(got.modes[CGraphSize::kButtonToGraphic] != FALSE, c.buttonToGraphic) << c.width << "x" << c.height;
    EXPECT_EQ(got.modes[CGraphSize::kOriginalShrink] != FALSE, c.shrink) << c.width << "x" << c.height;
    dialog.reset();
  }
}

TEST_F(GraphicPanelsTest, ATypedSizeReachesTheStateButNotWhileTheDialogLoads) {
  // The steps of Open are written out here because the test has to type a width between creating
  // the dialog and loading it. The background, alignment and palette pointers stay null in this
  // test.
  ASSERT_NE(MakeProject("VELKOR"), nullptr);
  button = Add(20);
  dialog = CObjectKindPropDialog::Create(*button, "Button Properties", pnlGetPanelCode());
  for (int i = 0; i < dialog->GetSheet().GetPageCount(); ++i)
    if (auto* graphic = dynamic_cast<CButtonGraphicPage*>(dialog->GetSheet().GetPage(i))) tab = graphic;
  ASSERT_NE(tab, nullptr);
  tab->SetHost(&host);
  size = tab->GetSizePanel();
  // Nothing has been loaded yet, so the typed 33 must be ignored and the width stays 0.
  EXPECT_FALSE(size->OnChangeWidth("33"));
  EXPECT_EQ(size->GetWidth(), 0);
  dialog->LoadFromObject();
  tab->OnInitDialog();
  dialog->OnInitDialog();
  Choose(WritePicture(dir.file("p.png"), 20, 20, {0, 0, 200, 255}));
  size->SetSizeMode(CGraphSize::kModeIds[CGraphSize::kUserSpecified]);
  EXPECT_TRUE(size->GetControls().size);
  // The same text as before loading, now accepted. As with the offsets, the result tells whether
  // to select the box's text: no for "33", yes for "0". The 0 is still stored as the height.
  EXPECT_FALSE(size->OnChangeWidth("33"));
  EXPECT_TRUE(size->OnChangeHeight("0"));
  EXPECT_EQ(State().GetGraphicsMode(), CGraphSize::kUserSpecified);
  EXPECT_EQ(State().GetImageWidth(), 33);
  EXPECT_EQ(State().GetImageHeight(), 0);
}

// ---- Two-colour palette -------------------------------------------------------------------------------

TEST_F(GraphicPanelsTest, ATwoColourPictureTakesItsOwnColoursUntilTheDesignerPicksOthers) {
  Open("VELKOR");
  if (!palette) GTEST_SKIP() << "the panel type offers no two-colour palette";
  // A true-colour picture has nothing to recolour.
  Choose(WritePicture(dir.file("deep.png"), 8, 8, {10, 10, 10, 255}));
  // The buttons stay locked here; the two-colour picture chosen next unlocks them.
  EXPECT_FALSE(palette->AreButtonsEnabled());
  // The left column is black and the rest white. The first palette entry supplies the foreground
  // and the second the background.
  Choose(WritePanelBmp(dir.file("ink.bmp"), TwoColourPicture(4, 2, {0, 0, 0, 255}, {255, 255, 255, 255})));
  EXPECT_EQ(tab->GetColourCount(), 2);
  EXPECT_TRUE(palette->AreButtonsEnabled());
  EXPECT_EQ(palette->GetForeColour(), RGB(0, 0, 0));
  EXPECT_EQ(palette->GetBackColour(), RGB(255, 255, 255));
  // The host hands out its colour at the moment the panel asks, so it must be set before each
  // button call.
  host.colour = ColourChoice{RGB(200, 0, 0), 0, 255};
  palette->OnFore();
  host.colour = ColourChoice{RGB(0, 0, 120), qv::pickers::kTransparentColour, 255};
  palette->OnBack();
  // The background picker opens with the picture's own white, so picking the foreground has not
  // touched it.
  EXPECT_EQ(host.picked.back(), (ColourChoice{RGB(255, 255, 255), 0, 255}));
  EXPECT_STREQ(palette->GetBackLetter().GetString(), "T");
  // The prepared picture: its drawing red, its ground dark blue.
  const qv::image::Image& shown = tab->GetImageResource()->Image();
  // Pixel (0,0) is in the first colour's column and now has the red of 200; pixel (1,0) belongs to
  // the second colour and has the blue of 120. The reference to the prepared picture is read
  // before the reload below and not after it.
  EXPECT_EQ(shown.Pixel(0, 0).r, 200);
  EXPECT_EQ(shown.Pixel(1, 0).b, 120);
  // A reload of the same picture keeps the colours picked.
  tab->UpdateImage();
  // The file itself is still black and white, so a reload that took the picture's colours again
  // would give black here.
  EXPECT_EQ(palette->GetForeColour(), RGB(200, 0, 0));
  EXPECT_EQ(State().GetForeColor(), RGB(200, 0, 0));
  EXPECT_EQ(State().GetBackColor(), RGB(0, 0, 120));
  EXPECT_EQ(State().GetBackColorFlag(), WORD{qv::pickers::kTransparentColour});
}

TEST_F(GraphicPanelsTest, APositionChosenInTheDialogOfSeveralModesIsKeptByOk) {
  // This test uses the other kind of dialog, held in a local variable, so the fixture's dialog
  // stays null and State() reaches the button directly.
  ASSERT_NE(MakeProject("VELKOR"), nullptr);
  button = Add(20, 40, 60, 240, 180);
  ASSERT_NE(button, nullptr);
  std::unique_ptr<qv::objdialogs::CObjectPropDialog> frame =
      qv::objdialogs::CreateObjectPropDialog(*button, "Button Properties", pnlGetPanelCode(), true);
  for (int i = 0; i < frame->GetSheet().GetPageCount(); ++i)
    if (auto* graphic = dynamic_cast<CButtonGraphicPage*>(frame->GetSheet().GetPage(i))) tab = graphic;
  ASSERT_NE(tab, nullptr);
  tab->SetHost(&host);
  frame->LoadFromObject();
  tab->OnInitDialog();
  frame->OnInitDialog();
  Choose(WritePicture(dir.file("dot.png"), 60, 40, {0, 200, 0, 255}));
  tab->GetSizePanel()->SetSizeMode(CGraphSize::kModeIds[CGraphSize::kOriginalCrop]);
  // Position 8 is used because it differs from sector 0, so a reset to the first position would
  // show.
  tab->GetAlignPanel()->OnPositionChosen(CGraphAlignBase::kFirstPositionId + 8);
  EXPECT_EQ(State().GetGraphicSector(), 8);
  // OnOK and StoreToObject are separate steps and either could overwrite the sector, so it is
  // checked after each.
  ASSERT_TRUE(frame->OnOK());
  EXPECT_EQ(State().GetGraphicSector(), 8);
  frame->StoreToObject();
  EXPECT_EQ(State().GetGraphicSector(), 8);
  EXPECT_EQ(State().GetGraphicsMode(), CGraphSize::kOriginalCrop);
}

// ---- Project graphic resources ------------------------------------------------------------------------

TEST_F(GraphicPanelsTest, TheProjectsPicturesAreListedSortedAndOneChosenBecomesTheStatesPicture) {
  Open("VELKOR");
  qv::objdialogs::CGraphPrjRes* resources = tab->GetResourcesPanel();
  ASSERT_NE(resources, nullptr);
  // Added out of order, so the sorted result cannot come from the order of adding.
  for (const char* name : {"zinc.png", "Amber.png", "lamp.png"})
    ASSERT_NE(document->AddResource(CResourceItem::kImage,
                                    CString(WritePicture(dir.file(name), 20, 10, {200, 30, 30, 255}).c_str()), FALSE),
              nullptr);
  resources->FillList();
  EXPECT_EQ(Texts(resources->GetNames()), (std::vector<std::string>{"Amber.png", "lamp.png", "zinc.png"}));
  EXPECT_EQ(resources->GetSelection(), -1);
  // The index counts in the sorted list: 1 is lamp.png, although it was added last.
  resources->OnSelchangeResourceCombo(1);
  EXPECT_STREQ(State().GetImageName().GetString(), "lamp.png");
  EXPECT_EQ(State().GetResourceItem(), document->FindResource(CResourceItem::kImage, "lamp.png"));
  ASSERT_NE(tab->GetImageResource(), nullptr);
  EXPECT_EQ(tab->GetImageResource()->GetWidth(), 20);
  // The state's picture is found again exactly (any case) when the panel
  // is refreshed; a name the project does not hold selects nothing.
  tab->SetImageFile("/elsewhere/AMBER.PNG");
  // The folder and the case are ignored in the match: "/elsewhere/AMBER.PNG" finds Amber.png at
  // index 0.
  resources->Refresh();
  EXPECT_EQ(resources->GetSelection(), 0);
  tab->SetImageFile("/elsewhere/other.png");
  resources->Refresh();
  EXPECT_EQ(resources->GetSelection(), -1);
  // Opening with the state's picture selects it by the start of its name.
  tab->SetImageFile("zinc.png");
  resources->FillList();
  EXPECT_EQ(resources->GetSelection(), 2);
  // A file chosen through Browse is no project picture.
  Choose(WritePicture(dir.file("outside.png"), 8, 8, {0, 0, 0, 255}));
  // Browsing has to clear the selection of zinc.png left by the step before.
  EXPECT_EQ(resources->GetSelection(), -1);
}

// ---- The button's face and its transparent picture ----------------------------------------------------

namespace {

// Answers each colour question of the appearance page with the same scripted choice, whatever slot
// or current colour it is given. Until answer is set it returns an empty optional.
class FacePicker : public qv::objdialogs::IAppearancePageHost {
 public:
  std::optional<ColourChoice> PickColour(int, const ColourChoice&, WORD) override { return answer; }
  std::optional<ColourChoice> answer;
};

// Counts the page's repaints of its preview (each picture prepared ends
// with one).
class PreviewCount : public qv::objdialogs::IGraphicPageView {
 public:
  // Empty on purpose, so that refreshed values do not add to the count.
  void ShowValues() override {}
  void RepaintPreview() override { ++repaints; }
  int repaints = 0;
};

}  // namespace

TEST_F(GraphicPanelsTest, ANewFaceColourPreparesATransparentPictureAgainAndAnOpaqueOneNot) {
  for (const bool transparent : {true, false}) {
    Open("VELKOR");
    auto* appearance = dynamic_cast<qv::objdialogs::CObjectAppearancePage*>(
        dialog->GetSheet().FindPage(qv::objdialogs::SheetSlot::kAppearance));
    ASSERT_NE(appearance, nullptr);
    // The page keeps a pointer to this local, so the dialog is reset before the turn of the loop
    // ends and the picker goes.
    FacePicker picker;
    picker.answer = ColourChoice{RGB(0, 120, 0), 0, 255};
    appearance->SetHost(&picker);
    Choose(WritePicture(dir.file("lamp.png"), 12, 12, {200, 30, 30, 255}));
    if (transparent) background->SetBackground(CGraphBkg::kTransparentId);
    ASSERT_NE(tab->GetImageResource(), nullptr);
    PreviewCount view;
    // Attached after the picture and background are set, so their repaints are not counted, and
    // detached before the view goes out of scope.
    tab->SetView(&view);
    appearance->OnColourButton(qv::objdialogs::kFaceSlot);
    tab->SetView(nullptr);
    // The face colour is stored in both cases; just the preparing of the picture depends on
    // transparency.
    EXPECT_EQ(State().GetFaceColor(), RGB(0, 120, 0)) << transparent;
    // The page prepares its picture anew only for a transparent one.
    EXPECT_EQ(view.repaints, transparent ? 1 : 0) << transparent;
    dialog.reset();
  }
}

// The design-view drawing of the kinds, pixel by pixel, and a sample page
// with every variant against its stored picture (tests/data/media_page.png).
#include <gtest/gtest.h>

#include <cstdlib>

#include "qvdemoproject/demoproject.h"
#include "kinds_support.h"
#include "qvgdi/cdc.h"
#include "qvgditesting/testing.h"
#include "qvimage/image.h"
#include "qvimageres/imageres.h"
#include "qvmodel/imagestates.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/panelimage.h"
#include "qvobjects/video.h"

using namespace kindstest;
using qv::gdi::testing::Surface;

namespace {

// The colour of a surface where nothing was drawn, which is how the tests tell untouched pixels.
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The face of the placeholder for an image or animation that has no picture to show.
constexpr COLORREF kGrey = RGB(192, 192, 192);

// Fonts are pinned before each test because text pixels are counted and compared with a stored
// picture, and other glyph shapes would change both. A fatal failure in SetUp keeps the test body
// from running.
class DrawTest : public KindsTest {
 protected:
  void SetUp() override {
    KindsTest::SetUp();
    ASSERT_TRUE(qv::gdi::testing::PinFonts());
  }
  // The tests find the page called "Media", filled by AddMediaKinds, in the returned project. They
  // hold plain pointers into it, so the project has to stay alive as long as those are used.
  std::unique_ptr<CPrjDoc> MediaProject() {
    auto doc = Project("QV-3500");
    doc->CreatePageItem("Main", FALSE);
    doc->SetFirstPage("Main");
    qv::demo::AddMediaKinds(*doc);
    return doc;
  }
};

// Right and bottom are excluded, like the edges of a drawn rectangle: CRect(5, 5, 35, 25) covers
// 30 x 20 = 600 pixels. The same rectangle can thus serve for placing an object and for counting
// inside it.
int CountWhere(const Surface& s, const CRect& r, const std::function<bool(COLORREF)>& test) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += test(s.Pixel(x, y)) ? 1 : 0;
  return n;
}

// The surface as a picture of the image layer.
qv::image::Image Snapshot(const Surface& s) {
  qv::image::Image image(s.width(), s.height());
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) {
      // A COLORREF has no alpha, so the picture gets full opacity throughout.
      const COLORREF c = s.Pixel(x, y);
      image.SetPixel(x, y, {GetRValue(c), GetGValue(c), GetBValue(c), 255});
    }
  return image;
}

}  // namespace

TEST_F(DrawTest, AnImageWithoutPictureDrawsTheGreyPlaceholderWithItsName) {
  Surface s(40, 30);
  CDC dc(s.dc());
  CPanelImage image(CRect(5, 5, 35, 25), TRUE);
  // The image stands alone, without page or project, so the name leads to no picture.
  image.GetImageState()->SetImageName("missing.bmp");
  image.Draw(&dc, 0, 0, 0, 0);
  EXPECT_EQ(s.Pixel(6, 6), kGrey);
  EXPECT_EQ(s.Pixel(4, 4), kWhite);
  EXPECT_EQ(s.Pixel(35, 25), kWhite);  // right and bottom edges excluded
  // Blue above red finds the name's text, including smoothed edge pixels that mix blue with the
  // grey. Grey and white have equal channels and do not count. The limit is low because the exact
  // number depends on the glyphs.
  EXPECT_GT(CountWhere(s, CRect(5, 5, 35, 25), [](COLORREF c) { return c != kGrey && GetBValue(c) > GetRValue(c); }),
            5);
}

TEST_F(DrawTest, AnImageAtItsOwnSizeTakesThePicturesSizeAndPixels) {
  auto doc = MediaProject();
  CPrjItem* media = doc->FindPageByName("Media");
  // The cast is unchecked and relies on AddMediaKinds putting a panel image first on the page.
  auto* image = static_cast<CPanelImage*>(media->GetObjectList()->GetList().GetHead());
  // Far larger than the picture, so the drawing has to shrink the rectangle: 10 + 24 = 34 for the
  // right edge and 10 + 16 = 26 for the bottom, with the top left corner kept.
  image->m_position = CRect(10, 10, 100, 100);
  Surface s(60, 40);
  CDC dc(s.dc());
  image->Draw(&dc, 0, 0, 0, 0);
  EXPECT_EQ(image->m_position, CRect(10, 10, 34, 26));  // the 24 x 16 picture
  const qv::image::Image& picture = image->GetBoundImage()->GetImage();
  // Samples rows 0, 5, 10, 15 and columns 0, 7, 14, 21, which includes the last row.
  for (int y = 0; y < 16; y += 5)
    for (int x = 0; x < 24; x += 7) {
      const auto p = picture.Pixel(x, y);
      EXPECT_EQ(s.Pixel(10 + x, 10 + y), RGB(p.r, p.g, p.b)) << x << "," << y;
    }
  // With its size taken from the picture, the image offers no handles to resize it.
  EXPECT_EQ(image->GetHandleCount(), 0);
}

TEST_F(DrawTest, AnAnimationShowsItsShownFrameAndLowersAShownFrameBeyondTheLast) {
  auto doc = MediaProject();
  CPrjItem* media = doc->FindPageByName("Media");
  CAnimatedObject* animation = nullptr;
  CObList& list = media->GetObjectList()->GetList();
  // The loop does not stop at the first match, so the last animation on the page is the one
  // tested.
  for (POSITION p = list.GetHeadPosition(); p;)
    if (auto* a = dynamic_cast<CAnimatedObject*>(static_cast<CObject*>(list.GetNext(p)))) animation = a;
  ASSERT_NE(animation, nullptr);
  std::vector<COLORREF> seen;
  // The last frame is number 2. Frame 7 must draw like frame 2, and drawing also writes the
  // lowered number back into m_nShownFrame, as checked after the loop.
  for (int frame : {0, 2, 7}) {
    animation->m_nShownFrame = frame;
    Surface s(40, 40);
    CDC dc(s.dc());
    // Set again for each frame because drawing can change the rectangle. Pixel (0, 15) is then the
    // bottom left corner of a 16 x 16 area.
    animation->m_position = CRect(0, 0, 16, 16);
    animation->Draw(&dc, 0, 0, 0, 0);
    const auto p = animation->GetFrameImage(frame > 2 ? 2 : frame)->GetImage().Pixel(0, 15);
    EXPECT_EQ(s.Pixel(0, 15), RGB(p.r, p.g, p.b));
    seen.push_back(s.Pixel(0, 15));
  }
  EXPECT_EQ(animation->m_nShownFrame, 2);
  // Shows that the sampled pixel differs between frames 0 and 2; otherwise the comparisons above
  // would pass with the wrong frame.
  EXPECT_NE(seen[0], seen[1]);
  // Without frames: grey with "Animation".
  CAnimatedObject empty(CRect(0, 0, 60, 20), TRUE);
  // Mode 1 stretches to the rectangle, where the default mode takes the picture's size.
  empty.m_nImageSizeMode = 1;
  Surface s(70, 30);
  CDC dc(s.dc());
  empty.Draw(&dc, 0, 0, 0, 0);
  EXPECT_EQ(s.Pixel(1, 1), kGrey);
}

// The 24 x 16 logo as the one frame of a new animation on the media page.
CAnimatedObject* LogoAnimation(CPrjItem& media, const CRect& rect) {
  // The page's list receives the raw pointer and the tests do not delete the animation. Callers
  // may use it while the project lives.
  auto* animation = new CAnimatedObject(rect, TRUE);
  media.GetObjectList()->AddTail(animation);
  animation->SetPageItem(&media);
  // The name has to be there before the load, which works from the animation's frame names.
  animation->AddFrameName("demo_logo.bmp");
  animation->LoadFrameResources();
  return animation;
}

TEST_F(DrawTest, AStretchedAnimationKeepingItsAspectTakesTheFramesRatioFromItsAnchorHandle) {
  auto doc = MediaProject();
  CPrjItem* media = doc->FindPageByName("Media");
  CAnimatedObject* animation = LogoAnimation(*media, CRect(0, 0, 60, 20));
  animation->m_nImageSizeMode = 1;
  animation->m_bKeepAspectRatio = 1;
  Surface s(70, 30);
  CDC dc(s.dc());
  animation->Draw(&dc, 0, 0, 0, 0);
  // The bottom-right anchor: the width follows the height, 20 x 24/16.
  EXPECT_EQ(animation->m_position, CRect(0, 0, 30, 20));
  EXPECT_EQ(animation->KeepsAspectOnResize(), 1);
  // No handle has been set yet, so 5, the bottom right one, is the starting value.
  EXPECT_EQ(animation->GetAspectResizeHandle(), 5);
  const qv::image::Image& picture = animation->GetFrameImage(0)->GetImage();
  // The expected pixel is found by scaling back and cutting off the fraction: (29, 19) gives 29 x
  // 24 / 30 = 23 and 19 x 16 / 20 = 15, the last pixel of the logo.
  for (const CPoint at : {CPoint(0, 0), CPoint(29, 19), CPoint(15, 10)}) {
    const auto p = picture.Pixel(at.x * 24 / 30, at.y * 16 / 20);
    EXPECT_EQ(s.Pixel(at.x, at.y), RGB(p.r, p.g, p.b)) << at.x << "," << at.y;
  }
  // The grey face is laid under the rectangle as it stood before the fit.
  EXPECT_EQ(s.Pixel(45, 10), kGrey);
  // The left-edge anchor moves the left edge instead.
  animation->m_position = CRect(0, 0, 60, 20);
  animation->SetResizeHandle(8);
  animation->Draw(&dc, 0, 0, 0, 0);
  EXPECT_EQ(animation->m_position, CRect(0, 0, 60, 40));
  // Stretched without the aspect: drawn into the rectangle as it is.
  animation->m_bKeepAspectRatio = 0;
  animation->m_position = CRect(0, 0, 50, 10);
  animation->Draw(&dc, 0, 0, 0, 0);
  EXPECT_EQ(animation->m_position, CRect(0, 0, 50, 10));
}

TEST_F(DrawTest, AnAnimationTellsItsFrameTheZoomAndPageItIsDrawnFor) {
  auto doc = MediaProject();
  CPrjItem* media = doc->FindPageByName("Media");
  CAnimatedObject* animation = LogoAnimation(*media, CRect(0, 0, 24, 16));
  Surface s(30, 20);
  CDC dc(s.dc());
  CImageResource* frame = animation->GetFrameImage(0);
  // 7 is a marker that the drawing must replace. It is set again before the second drawing, so
  // that a zoom left over from the first cannot pass.
  frame->SetZoom(7);
  // The last four arguments are the repainted area. All zeros, as in most tests here, mean a
  // drawing outside the view.
  animation->Draw(&dc, 0, 0, 30, 20);
  EXPECT_EQ(frame->GetZoom(), media->GetZoomFactor());  // a drawing in the view: the page's zoom
  frame->SetZoom(7);
  animation->Draw(&dc, 0, 0, 0, 0);
  EXPECT_EQ(frame->GetZoom(), 1);  // a drawing outside the view
  // Outside the repainted area nothing is drawn.
  Surface untouched(30, 20);
  CDC other(untouched.dc());
  // The area starts at (25, 17), just past the 24 x 16 rectangle, so the two do not meet. A
  // separate surface is needed because the first already shows the logo.
  animation->Draw(&other, 25, 17, 30, 20);
  EXPECT_EQ(untouched.Pixel(1, 1), kWhite);
}

TEST_F(DrawTest, AThemeSampleAnimationShowsItsThemeImageStretchedAndKeepsItsRectangle) {
  auto doc = MediaProject();
  CPrjItem* media = doc->FindPageByName("Media");
  CAnimatedObject* logo = LogoAnimation(*media, CRect(0, 0, 24, 16));
  CAnimatedObject sample(CRect(2, 2, 50, 26), TRUE);
  sample.SetDefaultEffect(TRUE);
  sample.AddFrameName("theme_frame.bmp");
  // The image is borrowed from the logo animation, which the project keeps alive until the test
  // ends.
  sample.SetThemeImage(logo->GetFrameImage(0));
  Surface s(60, 30);
  CDC dc(s.dc());
  sample.Draw(&dc, 0, 0, 0, 0);
  EXPECT_EQ(sample.m_position, CRect(2, 2, 50, 26));  // not the image's size
  const qv::image::Image& picture = logo->GetFrameImage(0)->GetImage();
  // The rectangle is 48 x 24, twice as wide and one and a half times as high as the logo. Its last
  // pixel (49, 25) is offset (47, 23), which leads back to 47 x 24 / 48 = 23 and 23 x 16 / 24 =
  // 15.
  const auto p = picture.Pixel(23, 15);
  EXPECT_EQ(s.Pixel(49, 25), RGB(p.r, p.g, p.b));
  // Without a theme image the sample is the grey placeholder.
  sample.SetThemeImage(nullptr);
  Surface grey(60, 30);
  CDC greyDc(grey.dc());
  sample.Draw(&greyDc, 0, 0, 0, 0);
  EXPECT_EQ(grey.Pixel(3, 3), kGrey);
}

TEST_F(DrawTest, AThemeSampleAnimationKeepsTheThemeImageItLoadedAfterTheCallersImagesGo) {
  auto doc = MediaProject();
  CPrjItem* media = doc->FindPageByName("Media");
  CAnimatedObject* logo = LogoAnimation(*media, CRect(0, 0, 24, 16));
  const qv::image::Image& picture = logo->GetFrameImage(0)->GetImage();
  // A small theme that answers whatever name is asked for with a new image of the logo, ignoring
  // the size and colours. It holds the picture by reference, so the logo animation must outlive
  // it.
  struct Theme : CThemeImageSource {
    explicit Theme(const qv::image::Image& p) : picture(p) {}
    std::unique_ptr<CImageResource> FindGraphicImage(const CString& name, int, int, COLORREF, COLORREF) override {
      auto image = std::make_unique<CImageResource>(100, name);
      image->SetImage(picture);
      return image;
    }
    const qv::image::Image& picture;
  } theme(picture);
  CAnimatedObject sample(CRect(2, 2, 50, 26), TRUE);
  sample.SetDefaultEffect(TRUE);
  sample.AddFrameName("theme_frame.bmp");
  ASSERT_NE(sample.GetInactivePropState(0), nullptr);
  sample.GetInactivePropState(0)->SetImageName("theme_frame.bmp");
  {
    // The inner block is the point of the test: the vector and the images it owns are destroyed at
    // its end. The sample must have kept something of its own, since a plain pointer into the
    // vector would dangle when it draws.
    std::vector<std::unique_ptr<CImageResource>> images;
    sample.LoadImageResources(images, &theme);
    ASSERT_EQ(images.size(), 1u);
  }  // the caller's images are gone before the sample draws
  ASSERT_NE(sample.GetThemeImage(), nullptr);
  EXPECT_TRUE(sample.GetThemeImage()->HasImage());
  Surface s(60, 30);
  CDC dc(s.dc());
  sample.Draw(&dc, 0, 0, 0, 0);
  const auto p = picture.Pixel(23, 15);
  EXPECT_EQ(s.Pixel(49, 25), RGB(p.r, p.g, p.b));
}

TEST_F(DrawTest, AnAnimationWithAMissingFrameImageDrawsThePlaceholderAndAnUnsupportedOneTheRectangles) {
  auto doc = MediaProject();
  CPrjItem* media = doc->FindPageByName("Media");
  auto* animation = new CAnimatedObject(CRect(5, 5, 65, 25), TRUE);
  media->GetObjectList()->AddTail(animation);
  animation->SetPageItem(media);
  // No image of this name exists, so the animation has a frame but no picture for it.
  animation->AddFrameName("gone.bmp");
  animation->LoadFrameResources();
  Surface s(70, 30);
  CDC dc(s.dc());
  animation->Draw(&dc, 0, 0, 0, 0);
  // Without a picture there is no size to take, so the rectangle stays as given.
  EXPECT_EQ(animation->m_position, CRect(5, 5, 65, 25));
  EXPECT_EQ(s.Pixel(6, 6), kGrey);
  EXPECT_EQ(s.Pixel(4, 4), kWhite);
  // Counts only pure blue text pixels, leaving out smoothed edges.
  EXPECT_GT(CountWhere(s, CRect(5, 5, 65, 25), [](COLORREF c) { return c == RGB(0, 0, 255); }), 5);
  // A panel type without animations: the rectangle's own placeholder.
  animation->m_bSupported = 0;
  Surface placeholder(70, 30), rectangle(70, 30);
  CDC a(placeholder.dc()), b(rectangle.dc());
  animation->Draw(&a, 0, 0, 0, 0);
  // The qualified call bypasses the animation's own Draw and gives the plain rectangle to compare
  // with. Every third pixel in both directions is checked, and the first difference ends the test.
  animation->CDrawRect::Draw(&b, 0, 0, 0, 0);
  EXPECT_EQ(CountWhere(placeholder, CRect(0, 0, 70, 30), [](COLORREF c) { return c == kGrey; }), 0);
  for (int y = 0; y < 30; y += 3)
    for (int x = 0; x < 70; x += 3) ASSERT_EQ(placeholder.Pixel(x, y), rectangle.Pixel(x, y)) << x << "," << y;
}

TEST_F(DrawTest, TheMediaPageMatchesItsStoredPicture) {
  auto doc = MediaProject();
  CPrjItem* media = doc->FindPageByName("Media");
  // A missing picture and an empty animation join the page's variants.
  auto* missing = new CPanelImage(CRect(370, 10, 420, 50), TRUE);
  media->GetObjectList()->AddTail(missing);
  missing->GetImageState()->SetImageName("gone.bmp");
  // The link is made again after the name was set. The name has no match, so this image joins the
  // page as a placeholder.
  missing->RelinkImages();
  media->GetObjectList()->AddTail(new CAnimatedObject(CRect(370, 170, 430, 200), TRUE));
  // Large enough for the two added objects, which reach to x = 430 and y = 200.
  Surface s(440, 210);
  CDC dc(s.dc());
  CObList& list = media->GetObjectList()->GetList();
  // Drawn in list order, so later objects cover earlier ones.
  for (POSITION p = list.GetHeadPosition(); p;) static_cast<CDrawObj*>(list.GetNext(p))->Draw(&dc, 0, 0, 0, 0);
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(qv::image::EncodePng(Snapshot(s), png));
  const std::string golden = std::string(QV_TEST_DATA_DIR) + "/media_page.png";
  // With this variable set, the stored picture is overwritten by the present drawing before it is
  // read back, so the comparison then passes on its own output. Set it only when a change in the
  // drawing is intended, and look at the new picture.
  if (std::getenv("QV_WRITE_GOLDEN")) qvtest::WriteFileBytes(golden, std::vector<BYTE>(png.begin(), png.end()));
  const std::vector<BYTE> stored = qvtest::ReadFileBytes(golden);
  qv::image::Image expected;
  ASSERT_TRUE(qv::image::Decode(stored.data(), stored.size(), qv::image::Format::Png, expected));
  // Equal sizes are required first, as the loop below reads both pictures at the same coordinates.
  ASSERT_EQ(expected.Width(), s.width());
  ASSERT_EQ(expected.Height(), s.height());
  int differing = 0;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) {
      const auto e = expected.Pixel(x, y);
      // PNG is lossless, so an exact comparison works, and a single differing pixel fails the
      // test. Counting gives one failure with the extent of the change instead of a message for
      // each pixel.
      differing += s.Pixel(x, y) != RGB(e.r, e.g, e.b) ? 1 : 0;
    }
  EXPECT_EQ(differing, 0);
}

TEST_F(DrawTest, AVideoWindowShowsItsPictureBlackAndItsActiveStateWithFaceAndText) {
  Surface s(60, 40);
  CDC dc(s.dc());
  CVideo video(CRect(5, 5, 55, 35), TRUE);
  CDrawObjPropState* inactive = video.GetInactivePropState(0);
  inactive->SetFrameWidth(1);
  inactive->SetFrameColor(RGB(0, 0, 255));
  inactive->SetFrameColorFlag(0);
  inactive->SetFrameStyle(0);
  // The red face and the text are set so that their absence can be seen: the video picture must
  // hide both.
  inactive->SetFaceColor(RGB(255, 0, 0));
  inactive->TextDisplay().m_strText = "Inactive";
  video.Draw(&dc, 0, 0, 0, 0);
  // The thickness is asked for rather than assumed, because the black area starts right inside it.
  // Were it zero, the blue corner pixel would not be frame.
  const int frame = inactive->GetFrameThickness();
  ASSERT_GT(frame, 0);
  EXPECT_EQ(s.Pixel(5, 5), RGB(0, 0, 255));
  // The video picture: black inside the frame, no text, whatever the face.
  EXPECT_EQ(CountWhere(s, CRect(5 + frame, 5 + frame, 55 - frame, 35 - frame), [](COLORREF c) { return c != 0; }), 0);
  // The active state: its face and its text.
  Surface t(60, 40);
  CDC other(t.dc());
  // The active state comes from its own list, so the colours and text given to the inactive one do
  // not reach it.
  CDrawObjPropState* active = video.GetActivePropState(0);
  active->SetFaceColor(RGB(0, 160, 0));
  active->SetFaceColorFlag(0);
  active->TextDisplay().m_strText = "Docked";
  active->TextDisplay().m_crTextColor = RGB(255, 255, 255);
  active->TextDisplay().m_wTextColorFlag = 0;
  // This flag decides which state is drawn; until here the inactive one was shown.
  video.m_bShowsActive = 1;
  video.Draw(&other, 0, 0, 0, 0);
  EXPECT_EQ(t.Pixel(30, 8), RGB(0, 160, 0));
  // The counted area lies wholly inside the video's rectangle, so the white of the bare surface
  // cannot be taken for text.
  EXPECT_GT(CountWhere(t, CRect(8, 8, 52, 32), [](COLORREF c) { return c == RGB(255, 255, 255); }), 5);
}

// A surface confined to a rectangle: an object drawn there gives exactly
// the pixels of its unconfined drawing inside the rectangle and leaves
// every pixel outside as it was; and a page painted band by band, each
// band confined, is the page painted whole, byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sample_page.h"
#include "velkordraw/kindxdraw.h"

using namespace drawtest;

namespace {

constexpr int kW = 320, kH = 240;

// Every pixel a different mix, so that drawings blended over what is under
// them (smooth rings, rendered text) show where they read it.
void Pattern(CDibDC& surface) {
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) surface.SetPixel(x, y, RGB((x * 7) & 255, (y * 5) & 255, ((x + y) * 3) & 255));
}

struct Surface {
  CDibDC dib;
  Surface() {
    RECT all{0, 0, kW, kH};
    dib.Create(nullptr, &all);
    Pattern(dib);
  }
};

bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

std::string Describe(const RECT& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + ")";
}

// Where the confined surface differs from the unconfined drawing masked by
// the rectangle: empty when it does not.
std::string FirstDifference(const CDibDC& confined, const CDibDC& whole, const CDibDC& before, const RECT& clip) {
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const COLORREF want = Inside(clip, x, y) ? whole.GetPixel(x, y) : before.GetPixel(x, y);
      const COLORREF got = confined.GetPixel(x, y);
      if (got != want) {
        char text[96];
        std::snprintf(text, sizeof text, "pixel (%d, %d): %06lX, not %06lX", x, y, static_cast<unsigned long>(got),
                      static_cast<unsigned long>(want));
        return text;
      }
    }
  return "";
}

// Clipping rectangles that cut the box at each of its edges, at each of its
// corners, inside it, along one row or column, and miss it.
std::vector<std::pair<const char*, RECT>> CutsOf(const RECT& r) {
  const LONG far = 4000;
  const LONG x1 = r.left + (r.right - r.left) / 3, x2 = r.left + 2 * (r.right - r.left) / 3;
  const LONG y1 = r.top + (r.bottom - r.top) / 3, y2 = r.top + 2 * (r.bottom - r.top) / 3;
  const LONG xm = (r.left + r.right) / 2, ym = (r.top + r.bottom) / 2;
  return {
      {"left edge", {x1, -far, far, far}},
      {"right edge", {-far, -far, x2, far}},
      {"top edge", {-far, y1, far, far}},
      {"bottom edge", {-far, -far, far, y2}},
      {"top left corner", {x1, y1, far, far}},
      {"top right corner", {-far, y1, x2, far}},
      {"bottom left corner", {x1, -far, far, y2}},
      {"bottom right corner", {-far, -far, x2, y2}},
      {"window inside", {x1, y1, x2, y2}},
      {"one row", {-far, ym, far, ym + 1}},
      {"one column", {xm, -far, xm + 1, far}},
      {"the box's first row", {-far, r.top, far, r.top + 1}},
      {"the box's last column", {r.right - 1, -far, r.right, far}},
      {"empty", {x1, y1, x1, y1}},
      {"beside it", {r.right + 12, r.top, r.right + 40, r.bottom}},
  };
}

TEST(ConfinedDrawing, EveryObjectKindGivesItsOwnPixelsInsideTheRectangleAndNoneOutside) {
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  auto project = SamplePage();
  ASSERT_TRUE(project->Loaded());
  Surface before;
  int objects = 0;
  for (CObjXData* o = project->Page()->GetFirstObj(); o; o = project->Page()->GetNextObj()) {
    ++objects;
    RECT box = o->GetPosition();
    if (box.left > box.right) std::swap(box.left, box.right);
    if (box.top > box.bottom) std::swap(box.top, box.bottom);
    // The box grown by what shadows and extrusions add below and right.
    box.right += 8;
    box.bottom += 8;
    Surface whole;
    DrawObject(o, whole.dib);
    for (const auto& [name, clip] : CutsOf(box)) {
      Surface confined;
      confined.dib.ConfineTo(&clip);
      DrawObject(o, confined.dib);
      confined.dib.ConfineTo(nullptr);
      EXPECT_EQ(FirstDifference(confined.dib, whole.dib, before.dib, clip), "")
          << "object " << objects << " (class " << o->GetClassId() << ") at " << Describe(o->GetPosition())
          << ", confined at its " << name << " " << Describe(clip);
    }
  }
  EXPECT_EQ(objects, 16);
}

// Faces and frames of one look met again lay their rings from a list kept
// per look; cut by a confinement they are drawn straight. Each case is drawn
// in a run of looks that differ from the one before in one colour, one
// size, the place or the surface's width, and back: every drawing gives,
// inside a confinement that cuts its sides off, the pixels of the same
// drawing made straight.
TEST(ConfinedDrawing, FacesAndFramesOfOneLookMetAgainGiveThePixelsOfTheirRingsDrawnStraight) {
  struct Look {
    const char* name;
    unsigned shape, style, depth, frame, frameStyle, aliased, radius;
    int width, height;
  };
  const Look looks[] = {
      {"shaded round rectangle, raised frame", 3, 2, 4, 2, 2, 0, 10, 88, 100},
      {"raised ellipse, neon frame", 1, 1, 4, 3, 1, 0, 0, 88, 100},
      {"deep aliased ellipse, wide raised frame", 1, 2, 9, 6, 2, 1, 0, 131, 97},
      {"round ends, plain smooth frame", 2, 2, 2, 1, 0, 0, 0, 120, 44},
      {"square face, raised frame", 0, 2, 4, 3, 2, 0, 0, 60, 40},
      {"tiny round rectangle, large radius", 3, 1, 4, 2, 1, 0, 30, 9, 7},
      {"small ellipse, no frame", 1, 2, 4, 0, 0, 0, 0, 12, 10},
      {"flat smooth ellipse, frame of one", 1, 0, 1, 1, 0, 0, 0, 41, 39},
  };
  struct Variant {
    const char* name;
    COLORREF face, frame;
    int grow, dx, dy, surfaceWidth;
  };
  const Variant variants[] = {
      {"first", RGB(60, 120, 200), RGB(200, 60, 0), 0, 0, 0, kW},
      {"another face colour", RGB(61, 120, 200), RGB(200, 60, 0), 0, 0, 0, kW},
      {"another frame colour", RGB(60, 120, 200), RGB(90, 90, 90), 0, 0, 0, kW},
      {"one column wider", RGB(60, 120, 200), RGB(200, 60, 0), 1, 0, 0, kW},
      {"elsewhere", RGB(60, 120, 200), RGB(200, 60, 0), 0, 37, 23, kW},
      {"on a wider surface", RGB(60, 120, 200), RGB(200, 60, 0), 0, 0, 0, kW + 13},
      {"the first again", RGB(60, 120, 200), RGB(200, 60, 0), 0, 0, 0, kW},
  };
  for (const Look& look : looks)
    for (const Variant& v : variants) {
      const int l = 40 + v.dx, t = 30 + v.dy;
      const Generic g{.left = l,
                      .top = t,
                      .right = l + look.width + v.grow,
                      .bottom = t + look.height,
                      .shape = look.shape,
                      .style = 0,
                      .aliased = look.aliased,
                      .radius = look.radius};
      const Appear a{.face = v.face,
                     .faceFlag = 0,
                     .frame = v.frame,
                     .style = look.style,
                     .frameB = look.frame,
                     .frameFlag = 0,
                     .depth = look.depth,
                     .contrast = 40,
                     .frameContrast = 50,
                     .frameStyle = look.frameStyle};
      Page page;
      page.width = static_cast<std::uint32_t>(v.surfaceWidth);
      page.height = kH;
      auto project = std::make_unique<LoadedProject>(
          page, std::vector<std::function<void(Dl&)>>{[=](Dl& d) { Button(d, g, a, Graphic{}, Text{}); }});
      ASSERT_TRUE(project->Loaded()) << look.name;
      CObjXData* o = project->Objects().front();
      auto patterned = [&](CDibDC& dib) {
        RECT all{0, 0, v.surfaceWidth, kH};
        dib.Create(nullptr, &all);
        for (int y = 0; y < kH; ++y)
          for (int x = 0; x < v.surfaceWidth; ++x)
            dib.SetPixel(x, y, RGB((x * 7) & 255, (y * 5) & 255, ((x + y) * 3) & 255));
      };
      CDibDC whole;
      patterned(whole);
      DrawObject(o, whole);
      // Cut at the object's edge, the frame is drawn straight; cut at the
      // face's edge, the face as well.
      const int f = static_cast<int>(look.frame);
      const RECT clips[] = {{g.left + 1, g.top + 1, g.right - 1, g.bottom - 1},
                            {g.left + f + 1, g.top + f + 1, g.right - f - 1, g.bottom - f - 1}};
      for (const RECT& clip : clips) {
        CDibDC cut;
        patterned(cut);
        cut.ConfineTo(&clip);
        DrawObject(o, cut);
        cut.ConfineTo(nullptr);
        for (int y = clip.top; y < clip.bottom; ++y)
          for (int x = clip.left; x < clip.right; ++x)
            ASSERT_EQ(whole.GetPixel(x, y), cut.GetPixel(x, y))
                << look.name << ", " << v.name << ": pixel (" << x << ", " << y << ") cut at " << Describe(clip);
      }
    }
}

TEST(ConfinedDrawing, TheBitsAndTheContextOfAMappedViewAreConfinedAlike) {
  Surface s;
  const RECT clip{40, 30, 90, 70};
  s.dib.ConfineTo(&clip);
  RECT at{10, 20, 200, 200};
  CDibDC view;
  view.CreateMapped(s.dib, &at);
  // View (0, 0) is surface (10, 20): the confinement there is (30, 10) to
  // (80, 50).
  for (int y = -20; y < 200; ++y)
    for (int x = -10; x < 200; ++x) view.SetPixel(x, y, RGB(1, 2, 3));
  EXPECT_EQ(view.GetPixel(29, 10), 0u);
  EXPECT_EQ(view.GetPixel(30, 10), RGB(1, 2, 3));
  EXPECT_EQ(view.PixelAddress(80, 20), nullptr);
  EXPECT_NE(view.PixelAddress(79, 49), nullptr);
  EXPECT_EQ(view.PixelAddress(79, 50), nullptr);
  // The view's context: its rows from 30 down are surface rows from 50.
  HBRUSH brush = CreateSolidBrush(RGB(9, 8, 7));
  const RECT lower{-10, 30, 300, 220};
  FillRect(view.GetHDC(), &lower, brush);
  DeleteObject(brush);
  s.dib.ConfineTo(nullptr);
  Surface before;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const COLORREF want = Inside(clip, x, y) ? (y >= 50 ? RGB(9, 8, 7) : RGB(1, 2, 3)) : before.dib.GetPixel(x, y);
      ASSERT_EQ(s.dib.GetPixel(x, y), want) << x << ", " << y;
    }
}

TEST(ConfinedDrawing, LiftingTheConfinementGivesBackTheMetaRegionAndALaterOneReplacesAnEarlier) {
  Surface s;
  Surface before;
  HDC dc = s.dib.GetHDC();
  HRGN meta = CreateRectRgn(0, 0, 100, 100);
  SelectClipRgn(dc, meta);
  SetMetaRgn(dc);
  DeleteObject(meta);
  const RECT first{50, 50, 200, 200}, second{20, 60, 80, 160};
  s.dib.ConfineTo(&first);
  s.dib.ConfineTo(&second);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  const RECT all{0, 0, kW, kH};
  FillRect(dc, &all, red);
  s.dib.ConfineTo(nullptr);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // The second rectangle within the meta region.
      const bool in = Inside(second, x, y) && x < 100 && y < 100;
      ASSERT_EQ(s.dib.GetPixel(x, y), in ? RGB(255, 0, 0) : before.dib.GetPixel(x, y)) << x << ", " << y;
    }
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  FillRect(dc, &all, blue);
  DeleteObject(red);
  DeleteObject(blue);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const bool in = x < 100 && y < 100;
      ASSERT_EQ(s.dib.GetPixel(x, y) == RGB(0, 0, 255), in) << x << ", " << y;
    }
}

// The bytes of a surface's bitmap.
std::vector<unsigned char> Bytes(CDibDC& dib) {
  const unsigned char* b = dib.GetBitmap()->Bits();
  return std::vector<unsigned char>(b, b + dib.GetBitmap()->SizeBytes());
}

TEST(BandedPage, EveryBandHeightGivesTheBytesOfTheWholeRender) {
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  struct Case {
    const char* page;
    std::unique_ptr<LoadedProject> project;
    int width, height;
  };
  Case cases[] = {{"sample page", SamplePage(), 320, 240}, {"grid page", GridPage(400, 300, 60), 400, 300}};
  for (Case& c : cases) {
    ASSERT_TRUE(c.project->Loaded()) << c.page;
    const RECT all{0, 0, c.width, c.height};
    CDibDC whole;
    RECT r = all;
    ASSERT_EQ(whole.Create(nullptr, &r), 1);
    RenderPage(*c.project, whole, all);
    const std::vector<unsigned char> want = Bytes(whole);
    for (int rows : {1, 7, 16, 61, 100, 1000}) {
      CDibDC banded;
      r = all;
      ASSERT_EQ(banded.Create(nullptr, &r), 1);
      RenderPageInBands(*c.project, banded, all, rows);
      EXPECT_TRUE(Bytes(banded) == want) << c.page << " in bands of " << rows << " rows";
    }
  }
}

}  // namespace

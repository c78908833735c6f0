// The body of an object: shadows, frames and faces in each shape.
#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <thread>

#include "fixture.h"
#include "velkordraw/kindxdraw.h"
#include "velkordraw/shading.h"
#include "velkordraw/velkordraw.h"

using namespace drawtest;

namespace {

// Border records without text are loaded as one-object projects and drawn by the plain object
// drawer, so the surface shows only shadow, frame and face. The early tests work out expected
// pixels by hand from the geometry and colour rules. The later ones compare whole surfaces,
// against stored hashes or against a second drawing made over other contents. Body holds the
// project and the canvas together, since the drawer points into the project; tests that need a
// pressed state build the drawer themselves.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFace = RGB(0, 0, 200);
constexpr COLORREF kFrame = RGB(200, 0, 0);

// A border (body only: no text) drawn at its own rectangle.
struct Body {
  // The record and the appearance are copied into the callback, and the empty text keeps glyphs
  // off the face. The canvas must be large enough for what a test reads, shadow included.
  Body(const Generic& g, const Appear& a, int canvasW = 64, int canvasH = 64)
      : project(Page{}, {[=](Dl& d) { Border(d, g, a, Text{.text = ""}); }}), canvas(canvasW, canvasH) {}
  int Draw() {
    // The last argument is the pressed state, always 0 here. A new drawer is made on each call, so
    // nothing is carried over from one drawing to the next.
    CObjXDraw draw(project.Object(0), project.State(0), 0);
    draw.SetPosition(project.Object(0)->GetPosition());
    return draw.Draw(canvas.dib());
  }
  LoadedProject project;
  Canvas canvas;
};

// Contrast and depth are 0, so the face is a single colour and pixels can be compared exactly. In
// the tests below, frame style 0 is plain, 1 neon and 2 raised, and face flag 2 leaves the face
// out.
Appear Flat(unsigned frame = 0, unsigned frameStyle = 0, unsigned faceFlag = 0) {
  return Appear{.face = kFace,
                .faceFlag = faceFlag,
                .frame = kFrame,
                .style = 0,
                .frameB = frame,
                .frameFlag = 0,
                .depth = 0,
                .contrast = 0,
                .frameContrast = 0,
                .frameStyle = frameStyle};
}

// The shape (10, 10, 50, 30) moved by 8 is (18, 18, 58, 38). Taking the object away leaves an L:
// columns 50 to 57 on the right and rows 30 to 37 below.
TEST(ObjectDrawer, ShadowIsTheShapeMovedByEightLessTheShape) {
  Body b(Generic{.left = 10, .top = 10, .right = 50, .bottom = 30, .shape = 0, .style = 2, .aliased = 1}, Flat());
  EXPECT_EQ(b.Draw(), 1);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool object = x >= 10 && x < 50 && y >= 10 && y < 30;
      // The two arms overlap in the lower right corner, and the gap beside the object's top right
      // and bottom left corners must stay white.
      const bool band = (x >= 50 && x < 58 && y >= 18 && y < 38) || (x >= 18 && x < 58 && y >= 30 && y < 38);
      const COLORREF want = object ? kFace : band ? RGB(0, 0, 0) : kWhite;
      ASSERT_EQ(b.canvas.Pixel(x, y), want) << x << "," << y;
    }
}

TEST(ObjectDrawer, NoFaceFlagLeavesAnUnfilledOutline) {
  // Plain frame of 1 drawn as an outline: a pen of 2 centred on the
  // rectangle (shrunk by 1 / 2 = 0) reaches one pixel outside it. No face.
  Body b(Generic{.left = 4, .top = 4, .right = 20, .bottom = 14, .shape = 0, .style = 0, .aliased = 1}, Flat(1, 0, 2));
  EXPECT_EQ(b.Draw(), 1);
  EXPECT_EQ(b.canvas.Pixel(3, 3), kFrame);
  EXPECT_EQ(b.canvas.Pixel(4, 4), kFrame);
  EXPECT_EQ(b.canvas.Pixel(5, 5), kWhite);
  // The middle is white because the canvas was; a face painted by mistake would show here first.
  EXPECT_EQ(b.canvas.Pixel(12, 9), kWhite);  // inside: nothing
  EXPECT_EQ(b.canvas.Pixel(20, 14), kFrame);
  EXPECT_EQ(b.canvas.Pixel(21, 15), kWhite);
}

// Frame style 1 is set on purpose: a width of 0 must win over it, so the face fills the whole
// rectangle and nothing reaches outside.
TEST(ObjectDrawer, FrameWidthZeroDrawsNoFrameWhateverItsStyle) {
  Body b(Generic{.left = 4, .top = 4, .right = 20, .bottom = 14, .shape = 0, .style = 0, .aliased = 1}, Flat(0, 1));
  EXPECT_EQ(b.Draw(), 1);
  for (int y = 4; y < 14; ++y)
    for (int x = 4; x < 20; ++x) ASSERT_EQ(b.canvas.Pixel(x, y), kFace);
  EXPECT_EQ(b.canvas.Pixel(3, 3), kWhite);
}

TEST(ObjectDrawer, RoundEndsUseHalfTheSmallerSide) {
  // 100 x 40: corner ellipse 40 x 40. Row 0 (centre 0.5) reaches
  // 20 * sqrt(1 - (19.5 / 20)^2) = 4.44 from the corner's centre: first
  // face pixel at ceil(20 - 4.44 - 0.5) = 16.
  Body b(Generic{.left = 0, .top = 0, .right = 100, .bottom = 40, .shape = 2, .style = 0, .aliased = 1}, Flat(), 110,
         50);
  EXPECT_EQ(b.Draw(), 1);
  EXPECT_EQ(b.canvas.Pixel(15, 0), kWhite);
  EXPECT_EQ(b.canvas.Pixel(16, 0), kFace);
  // The right end mirrors the left: 99 - 16 = 83 is the last face pixel of the row.
  EXPECT_EQ(b.canvas.Pixel(83, 0), kFace);
  EXPECT_EQ(b.canvas.Pixel(84, 0), kWhite);
  // The middle row crosses the ends at their widest, so the face begins at column 0.
  EXPECT_EQ(b.canvas.Pixel(0, 20), kFace);
  EXPECT_EQ(b.canvas.Pixel(0, 39 - 19), kFace);
}

// Row 4 has its centre at 4.5, which is 5.5 above the corner's centre at 10. The half width there
// is sqrt(6 * 6 - 5.5 * 5.5) = 2.40. With the outer radius of 10 kept for the face, the corner
// would be cut further in.
TEST(ObjectDrawer, RoundedFaceInsideAFrameTakesTheRadiusLessTheFrame) {
  // Radius 10, frame 4: the face (4, 4, 36, 26) has corners of radius 6;
  // its row 4 starts at ceil(4 + 6 - 2.40 - 0.5) = 8. The plain frame
  // (pen 5 centred on the rectangle shrunk by 2) covers the rest of row 4.
  Body b(Generic{.left = 0, .top = 0, .right = 40, .bottom = 30, .shape = 3, .style = 0, .aliased = 1, .radius = 10},
         Flat(4));
  EXPECT_EQ(b.Draw(), 1);
  EXPECT_EQ(b.canvas.Pixel(7, 4), kFrame);
  EXPECT_EQ(b.canvas.Pixel(8, 4), kFace);
  EXPECT_EQ(b.canvas.Pixel(20, 2), kFrame);
  EXPECT_EQ(b.canvas.Pixel(20, 15), kFace);
}

// The light colour adds 25 to each channel, and the dark one takes off a fifth: 200 becomes 225
// and 160. Column and row 15 are used because they lie clear of the corners, where the rings of
// two sides meet.
TEST(ObjectDrawer, RaisedFrameRingsRunFromLightToDark) {
  // Frame colour (200, 100, 50) at contrast 20: light (225, 125, 75), dark
  // (160, 80, 40). Top rings: light, 2/3 + 1/3, 1/3 + 2/3, dark; bottom
  // rings the reverse.
  Appear a = Flat(4, 2);
  a.frame = RGB(200, 100, 50);
  a.frameContrast = 20;
  Body b(Generic{.left = 0, .top = 0, .right = 30, .bottom = 30, .shape = 0, .style = 0, .aliased = 1}, a);
  EXPECT_EQ(b.Draw(), 1);
  const COLORREF L = RGB(225, 125, 75), D = RGB(160, 80, 40);
  // Each product is divided on its own before the sum, and the rounding matters: for one part
  // light and two parts dark, green is 125 / 3 + 160 / 3 = 41 + 53 = 94, where dividing the sum
  // 285 once would give 95.
  auto mix = [&](int l, int d) {
    return RGB(225 * l / 3 + 160 * d / 3, 125 * l / 3 + 80 * d / 3, 75 * l / 3 + 40 * d / 3);
  };
  const COLORREF top[4] = {L, mix(2, 1), mix(1, 2), D};
  const COLORREF bottom[4] = {D, mix(1, 2), mix(2, 1), L};
  // Ring 0 is the outermost. The left side follows the top and the right side follows the bottom,
  // as if lit from the upper left.
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(b.canvas.Pixel(15, k), top[k]) << k;
    EXPECT_EQ(b.canvas.Pixel(k, 15), top[k]) << k;
    EXPECT_EQ(b.canvas.Pixel(15, 29 - k), bottom[k]) << k;
    EXPECT_EQ(b.canvas.Pixel(29 - k, 15), bottom[k]) << k;
  }
  EXPECT_EQ(b.canvas.Pixel(15, 4), kFace);  // ring 4 lies under the face
}

// Face style 1 takes its edge colours from the face's own contrast, by the same rule as the raised
// frame: 200, 100, 50 gives 225, 125, 75 in the top row and 160, 80, 40 in the bottom row. The
// middle keeps the plain face colour.
TEST(ObjectDrawer, ThreeDimensionalFaceHasLightTopAndDarkBottom) {
  Appear a = Flat();
  a.style = 1;
  a.face = RGB(200, 100, 50);
  a.contrast = 20;
  Body b(Generic{.left = 0, .top = 0, .right = 30, .bottom = 20, .shape = 0, .style = 0, .aliased = 1}, a);
  EXPECT_EQ(b.Draw(), 1);
  EXPECT_EQ(b.canvas.Pixel(15, 0), RGB(225, 125, 75));
  EXPECT_EQ(b.canvas.Pixel(15, 19), RGB(160, 80, 40));
  EXPECT_EQ(b.canvas.Pixel(15, 10), RGB(200, 100, 50));
}

// Aliased 0 turns smoothing on, so the edge holds mixed colours; the other shapes above set it to
// 1 where exact edges are needed.
TEST(ObjectDrawer, SmoothEllipseBlendsItsEdge) {
  Body b(Generic{.left = 0, .top = 0, .right = 40, .bottom = 30, .shape = 1, .style = 0, .aliased = 0}, Flat());
  EXPECT_EQ(b.Draw(), 1);
  EXPECT_EQ(b.canvas.Pixel(20, 15), kFace);
  EXPECT_EQ(b.canvas.Pixel(0, 0), kWhite);
  int blended = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const COLORREF p = b.canvas.Pixel(x, y);
      blended += p != kWhite && p != kFace;
    }
  EXPECT_GT(blended, 10);  // edge pixels between face and background
}

// The rectangle runs from column 5 to column 5 and so has no area. A drawer built without an
// object or state must also answer 0 and not touch the surface through missing data.
TEST(ObjectDrawer, NothingWithoutDataOrArea) {
  Body b(Generic{.left = 5, .top = 5, .right = 5, .bottom = 30, .shape = 0, .style = 0}, Flat());
  EXPECT_EQ(b.Draw(), 0);
  CObjXDraw empty;
  EXPECT_EQ(empty.Draw(b.canvas.dib()), 0);
}

TEST(ObjectDrawer, JoinNumberSitsAtTheBottomRightOnWhite) {
  Body b(Generic{.left = 0, .top = 0, .right = 60, .bottom = 40, .shape = 0, .style = 0}, Flat(), 64, 48);
  // The body is drawn first, so the number's white cell stands out against the face colour around
  // it.
  b.Draw();
  CObjXDraw draw(b.project.Object(0), b.project.State(0), 0);
  draw.SetPosition(b.project.Object(0)->GetPosition());
  // Pinning comes before both the number and the measuring below, so that the two use the same
  // font.
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  draw.DrawJoinNumber(b.canvas.dib(), 17, RGB(0, 0, 255), 1);
  // The cell of "17" in Arial 16 bold, right-aligned in (1, 1, 59, 39).
  HDC probe = CreateCompatibleDC(nullptr);
  // A positive height asks GDI for the height of the whole cell, where a negative one would mean
  // the characters alone. This must match the font the drawer uses, or the measured cell would be
  // the wrong size.
  LOGFONTA lf{};
  lf.lfHeight = 16;
  lf.lfWeight = 700;
  std::strcpy(lf.lfFaceName, "Arial");
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(probe, font);
  SIZE size;
  GetTextExtentPoint32A(probe, "17", 2, &size);
  // The old font goes back first, because a GDI font should not be deleted while it is selected
  // into a device context.
  SelectObject(probe, old);
  DeleteObject(font);
  DeleteDC(probe);
  for (int y = 39 - size.cy; y < 39; ++y)
    for (int x = 59 - size.cx; x < 59; ++x) {
      const COLORREF p = b.canvas.Pixel(x, y);
      // Only the two pure colours are allowed, so the number must be drawn without smoothed glyph
      // edges.
      ASSERT_TRUE(p == kWhite || p == RGB(0, 0, 255)) << x << "," << y;
    }
  // One pixel left of the cell and one right of it the face still shows, so the white box is no
  // wider than the text.
  EXPECT_EQ(b.canvas.Pixel(59 - size.cx - 1, 38), kFace);
  EXPECT_EQ(b.canvas.Pixel(59, 38), kFace);
}

// The shape, shadow and frame styles have values that the other tests do not use, so the lock has
// to be released on that path too.
TEST(ObjectDrawer, TheDrawingLockIsFreeAfterEveryDrawing) {
  Body b(Generic{.left = 0, .top = 0, .right = 10, .bottom = 10, .shape = 9, .style = 9}, Flat(3, 7));
  b.Draw();
  // The mutex is recursive, so this thread could lock it again even if the drawing had kept it.
  // Only another thread can tell that it is free.
  std::thread other([] {
    std::unique_lock<std::recursive_mutex> lock(velkordraw::DrawingLock(), std::try_to_lock);
    EXPECT_TRUE(lock.owns_lock());
  });
  other.join();
}

}  // namespace

namespace {

// Curved bodies whose rings are laid point by point: every pen rule of the
// rings (blended over the surface, over the ring before, graded, plain),
// pressed or not, inside the surface and cut by each of its edges. The
// hashes are of the pixels these drawings have always given.
TEST(ObjectDrawer, RingedBodiesKeepTheirPixels) {
  // Appear 0 is a flat face, 1 a 3D one and 2 a shaded one. The radius counts for shape 3 only;
  // the other shapes here leave it at 0.
  struct Case {
    const char* what;
    int left, top, right, bottom;
    unsigned shape, appear, frame, frameStyle, aliased, radius;
    int pressed;
    std::uint64_t hash;
  };
  const Case cases[] = {
      {"smooth shaded ellipse, neon frame", 6, 5, 58, 43, 1, 2, 3, 1, 0, 0, 0, 0x9327CE4E12903DCCull},
      {"smooth shaded ellipse, neon frame, pressed", 6, 5, 58, 43, 1, 2, 3, 1, 0, 0, 1, 0x012B6ACBB09A5A4Dull},
      {"smooth 3D ellipse, raised frame", 4, 4, 60, 44, 1, 1, 4, 2, 0, 0, 0, 0x8CC8218ACB03B145ull},
      {"smooth flat ellipse, plain frame", 4, 4, 60, 44, 1, 0, 2, 0, 0, 0, 0, 0x7C6EBA9997177FE5ull},
      {"aliased shaded ellipse, neon frame", 6, 5, 58, 43, 1, 2, 3, 1, 1, 0, 0, 0xC1D210FDFA6FDC19ull},
      {"aliased 3D ellipse, raised frame, pressed", 4, 4, 60, 44, 1, 1, 4, 2, 1, 0, 1, 0x620A1A3B460EB75Cull},
      {"ellipse cut by the left and top edges", -9, -7, 40, 30, 1, 2, 3, 1, 0, 0, 0, 0x553847A63BE44692ull},
      {"ellipse cut by the right and bottom edges", 30, 20, 80, 66, 1, 2, 3, 2, 0, 0, 0, 0xE327F957CE12AFDEull},
      {"ellipse wider than the surface", -20, 8, 90, 40, 1, 1, 2, 1, 0, 0, 0, 0x1C6F3EB85663D75Dull},
      {"smooth shaded round rectangle, raised frame", 4, 4, 60, 44, 3, 2, 2, 2, 0, 12, 0, 0x3A49F83E85D60638ull},
      {"smooth 3D round rectangle, neon frame, pressed", 4, 4, 60, 44, 3, 1, 3, 1, 0, 10, 1, 0xD0A4A3E303E5C38Eull},
      {"aliased shaded round rectangle, raised frame", 4, 4, 60, 44, 3, 2, 2, 2, 1, 12, 0, 0xC783B1D0B237CB8Cull},
      {"smooth round ends, neon frame", 2, 10, 62, 38, 2, 2, 3, 1, 0, 0, 0, 0xDAF9049FB9C176E9ull},
      {"aliased 3D round ends, raised frame", 2, 10, 62, 38, 2, 1, 2, 2, 1, 0, 0, 0xE69E97B3A855E645ull},
      {"round rectangle cut by the left and top edges", -6, -5, 30, 25, 3, 2, 3, 2, 0, 14, 0, 0x608F53138BC02B88ull},
      {"round rectangle cut by the right and bottom edges", 40, 30, 75, 60, 3, 1, 2, 1, 0, 14, 1,
       0xE277FC4ADD1D02EBull},
      {"small smooth ellipse", 20, 15, 34, 27, 1, 2, 1, 1, 0, 0, 0, 0x00B461CE59E9ACA6ull},
  };
  for (const Case& c : cases) {
    // Depth and both contrasts are above 0, so shading and rings have distinct tones. The stored
    // hashes hold for exactly these colours, this canvas size and its white fill; changing any of
    // them calls for new hashes.
    const Appear look{.face = RGB(60, 120, 200),
                      .faceFlag = 0,
                      .frame = RGB(200, 60, 0),
                      .style = c.appear,
                      .frameB = c.frame,
                      .frameFlag = 0,
                      .depth = 4,
                      .contrast = 40,
                      .frameContrast = 50,
                      .frameStyle = c.frameStyle};
    Body b(Generic{.left = c.left,
                   .top = c.top,
                   .right = c.right,
                   .bottom = c.bottom,
                   .shape = c.shape,
                   .style = 0,
                   .aliased = c.aliased,
                   .radius = c.radius},
           look, 64, 48);
    // Body's own Draw is not used, because it passes no pressed state.
    CObjXDraw draw(b.project.Object(0), b.project.State(0), c.pressed);
    draw.SetPosition(b.project.Object(0)->GetPosition());
    EXPECT_EQ(draw.Draw(b.canvas.dib()), 1) << c.what;
    // The hash takes in the whole canvas, so a stray pixel far from the body changes it as well. A
    // mismatch names the case but not the pixel.
    EXPECT_EQ(PixelHash(b.canvas, 64, 48), c.hash) << c.what;
  }
}

}  // namespace

namespace {

// Rectangular faces, flat, 3D and shaded, of every depth against their
// size: each pixel of the face is the drawing's own, whatever lay under
// it. The same body drawn where the face was first filled with its colour
// must give the same pixels, over the whole surface and in a part of it.
TEST(ObjectDrawer, RectangularFacesCoverWhatLiesUnderThem) {
  struct Case {
    const char* what;
    int left, top, right, bottom;
    unsigned appear, depth, frame, frameStyle, aliased;
    int pressed;
  };
  // Depths are chosen around the point where opposite edges meet: a face 7 high with depth 6 would
  // have them overlap, and one 5 wide with depth 2 leaves a single middle column, 2 + 1 + 2. Faces
  // one pixel wide or high have no middle at all.
  const Case cases[] = {
      {"smooth flat face", 5, 4, 41, 30, 0, 0, 0, 0, 0, 0},
      {"smooth flat face in a raised frame", 5, 4, 41, 30, 0, 0, 3, 2, 0, 0},
      {"3D face", 5, 4, 41, 30, 1, 0, 0, 0, 0, 0},
      {"3D face, pressed, neon frame", 5, 4, 41, 30, 1, 0, 2, 1, 0, 1},
      {"shaded face of depth 0", 3, 3, 30, 20, 2, 0, 0, 0, 0, 0},
      {"shaded face of depth 4", 3, 3, 30, 20, 2, 4, 1, 2, 0, 0},
      {"shaded face, pressed, aliased", 3, 3, 30, 20, 2, 6, 0, 0, 1, 1},
      {"shaded face deeper than half its height", 2, 2, 40, 9, 2, 6, 0, 0, 0, 0},
      {"shaded face deeper than half its width", 2, 2, 9, 40, 2, 6, 0, 0, 0, 0},
      {"shaded face of odd sides, depth to the middle", 10, 10, 15, 17, 2, 2, 0, 0, 0, 0},
      {"face one pixel wide", 20, 4, 21, 30, 2, 3, 0, 0, 0, 0},
      {"face one pixel high", 4, 20, 30, 21, 1, 0, 0, 0, 0, 0},
      {"face of two by two", 20, 20, 22, 22, 2, 5, 0, 0, 0, 0},
      {"face cut by the left and top edges", -7, -5, 20, 18, 2, 4, 2, 2, 0, 0},
      {"face cut by the right and bottom edges", 30, 25, 70, 60, 1, 0, 0, 0, 0, 1},
  };
  // The parts are the whole surface, a block that cuts through most of the bodies, and a strip one
  // pixel high, row 10.
  const RECT parts[] = {{0, 0, 48, 40}, {8, 6, 23, 19}, {0, 10, 48, 11}};
  // This colour is far from the face and frame colours, so a pixel the drawing leaves out shows up
  // as a difference.
  constexpr COLORREF kUnder = RGB(250, 10, 130);
  const COLORREF face = RGB(60, 120, 200);
  for (const Case& c : cases)
    for (const RECT& part : parts) {
      const Appear look{.face = face,
                        .faceFlag = 0,
                        .frame = RGB(200, 60, 0),
                        .style = c.appear,
                        .frameB = c.frame,
                        .frameFlag = 0,
                        .depth = c.depth,
                        .contrast = 40,
                        .frameContrast = 50,
                        .frameStyle = c.frameStyle};
      const Generic where{.left = c.left,
                          .top = c.top,
                          .right = c.right,
                          .bottom = c.bottom,
                          .shape = 0,
                          .style = 0,
                          .aliased = c.aliased};
      Body over(where, look, 48, 40), filled(where, look, 48, 40);
      const RECT all{0, 0, 48, 40};
      // The face lies inside the frame on each side: for (5, 4, 41, 30) with a frame of 3 it is
      // (8, 7, 38, 27). Only this area is filled beforehand, as the frame is not promised to cover
      // what lies under it.
      const RECT inner{c.left + static_cast<int>(c.frame), c.top + static_cast<int>(c.frame),
                       c.right - static_cast<int>(c.frame), c.bottom - static_cast<int>(c.frame)};
      // Both surfaces get the same ground over their full size before any confining, so they start
      // out equal everywhere.
      for (Body* b : {&over, &filled}) {
        HBRUSH under = CreateSolidBrush(kUnder);
        FillRect(b->canvas.dc(), &all, under);
        DeleteObject(under);
      }
      for (Body* b : {&over, &filled}) {
        // The confining comes before the extra fill. Otherwise the face colour would also land
        // outside the part, where the drawing never reaches, and the two surfaces would differ
        // there for no fault of the drawer.
        b->canvas.dib()->ConfineTo(&part);
        if (b == &filled) {
          HBRUSH faceBrush = CreateSolidBrush(face);
          FillRect(b->canvas.dc(), &inner, faceBrush);
          DeleteObject(faceBrush);
        }
        CObjXDraw draw(b->project.Object(0), b->project.State(0), c.pressed);
        draw.SetPosition(b->project.Object(0)->GetPosition());
        EXPECT_EQ(draw.Draw(b->canvas.dib()), 1) << c.what;
        // The limit is lifted again so that it does not outlast the drawing it was set for.
        b->canvas.dib()->ConfineTo(nullptr);
      }
      // Pixels outside the part are compared too: both must still hold the ground colour, or at
      // least agree.
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 48; ++x)
          ASSERT_EQ(over.canvas.Pixel(x, y), filled.canvas.Pixel(x, y))
              << c.what << " in part " << part.left << "," << part.top << " at " << x << "," << y;
    }
}

}  // namespace

/*
 * Builds two fixed test pages and paints them with the same drawers for every caller. A page
 * builder collects functions that each add one object and hands them, with the page settings and
 * the logo picture, to a LoadedProject. RenderPage and RenderPageInBands then draw the page
 * background first and walk the project's objects in order, passing those that reach the wanted
 * area to DrawObject, which picks the drawer by class id. Later objects therefore paint over
 * earlier ones, and the order of the builders is part of the picture. The state shared between the
 * steps is the project and the surface the caller passes in.
 */
#include "sample_page.h"

#include <algorithm>

#include "velkordraw/kindxdraw.h"

namespace drawtest {

namespace {

// The frame argument goes to frameB and the colour to frame, so the names do not line up with the
// fields. Callers that need another contrast or depth have to give the frame colour too, because
// the defaults come after it.
Appear Look(COLORREF face, unsigned style, unsigned frame, unsigned frameStyle, COLORREF frameColour = RGB(40, 40, 40),
            unsigned contrast = 40, unsigned depth = 4) {
  return Appear{.face = face,
                .faceFlag = 0,
                .frame = frameColour,
                .style = style,
                .frameB = frame,
                .frameFlag = 0,
                .depth = depth,
                .contrast = contrast,
                .frameContrast = 50,
                .frameStyle = frameStyle};
}

Text Label(const char* s, COLORREF colour, unsigned sector = 4, unsigned style = 0, int height = -13) {
  return Text{
      .text = s, .colour = colour, .justification = sector, .height = height, .textStyle = style, .textContrast = 60};
}

// A 16 x 16 opaque picture on white. The white matters: the sample button names 0xFFFFFF as its
// transparent colour.
qv::image::Image Logo() {
  qv::image::Image img(16, 16, qv::image::Rgba{255, 255, 255, 255});
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Squared distance from (8, 8), both limits excluded. In column 8, row 1 gives 49 and is
      // out, rows 2 and 3 give 36 and 25 and are in, and row 4 gives 16 and is out.
      const bool ring = (x - 8) * (x - 8) + (y - 8) * (y - 8) < 49 && (x - 8) * (x - 8) + (y - 8) * (y - 8) > 16;
      if (ring) img.SetPixel(x, y, qv::image::Rgba{0, 120, 200, 255});
      // Set after the ring so that the diagonals win where they cross it: (4, 4) has squared
      // distance 32, lies in the ring and still ends up red.
      if (x == y || x == 15 - y) img.SetPixel(x, y, qv::image::Rgba{220, 40, 40, 255});
    }
  return img;
}

}  // namespace

// The golden test compares every pixel and expects 16 objects drawn, so moving, recolouring,
// adding or reordering an object here calls for a new golden picture, and a changed count for a
// new number in the test.
std::unique_ptr<LoadedProject> SamplePage() {
  Page page;
  page.width = 320;
  page.height = 240;
  page.bg = RGB(235, 238, 242);
  std::vector<std::function<void(Dl&)>> objects = {
      // A shaded rounded button with an image and text.
      [](Dl& d) {
        Button(
            d,
            Generic{
                .left = 10, .top = 10, .right = 110, .bottom = 50, .shape = 3, .style = 0, .aliased = 0, .radius = 12},
            Look(RGB(60, 120, 200), 2, 2, 2),
            Graphic{.name = "logo.png",
                    .transparent = 1,
                    .transColor = 0xFFFFFF,
                    .left = 16,
                    .top = 22,
                    .right = 32,
                    .bottom = 38},
            Label("Start", RGB(255, 255, 255), 5, 1));
      },
      // Plain text object.
      [](Dl& d) {
        TextObject(d, Generic{.left = 120, .top = 10, .right = 310, .bottom = 30}, Label("Runtime drawing", 0, 3));
      },
      // Border with a neon frame, ellipse.
      [](Dl& d) {
        Border(d, Generic{.left = 120, .top = 36, .right = 200, .bottom = 76, .shape = 1, .style = 0, .aliased = 0},
               Look(RGB(250, 220, 80), 1, 3, 1, RGB(200, 60, 0)), Label("Neon", RGB(80, 40, 0)));
      },
      // Legend with a shadow and embossed text.
      [](Dl& d) {
        Border(d, Generic{.left = 210, .top = 36, .right = 300, .bottom = 70, .shape = 0, .style = 2},
               Look(RGB(200, 200, 200), 0, 1, 0, RGB(0, 0, 0)), Label("Embossed", RGB(60, 60, 60), 4, 2), 11);
      },
      // Horizontal bar gauge.
      [](Dl& d) {
        Gauge(d, Generic{.left = 10, .top = 60, .right = 110, .bottom = 80, .shape = 0, .style = 0},
              Look(RGB(255, 255, 255), 0, 2, 0, RGB(90, 90, 90)), Indicator{.colour = RGB(40, 170, 70)});
      },
      // Vertical line gauge (a slider's look).
      [](Dl& d) {
        Gauge(d, Generic{.left = 10, .top = 90, .right = 30, .bottom = 190, .shape = 0, .style = 0},
              Look(RGB(220, 220, 230), 1, 1, 0), Indicator{.colour = RGB(200, 30, 30), .type = 1, .thickness = 4});
      },
      // Crosshair gauge.
      [](Dl& d) {
        Gauge(d, Generic{.left = 40, .top = 90, .right = 110, .bottom = 150, .shape = 0, .style = 0},
              Look(RGB(20, 30, 60), 0, 2, 2, RGB(120, 120, 160)),
              Indicator{.colour = RGB(90, 220, 255), .dim = 1, .type = 1, .thickness = 2});
      },
      // Combo box.
      [](Dl& d) {
        Combo(d, Generic{.left = 120, .top = 86, .right = 230, .bottom = 108, .shape = 0, .style = 0},
              Look(RGB(255, 255, 255), 0, 1, 0, RGB(0, 0, 0)), Label("Choice", 0, 3));
      },
      // Edit box (class 28 drawn as a border kind).
      [](Dl& d) {
        Border(d, Generic{.left = 120, .top = 116, .right = 230, .bottom = 138, .shape = 0, .style = 0},
               Look(RGB(255, 255, 240), 0, 1, 0, RGB(100, 100, 100)), Label("Edit me", RGB(0, 0, 120), 3));
      },
      // Thick lines.
      [](Dl& d) { Line(d, Generic{.left = 240, .top = 90, .right = 310, .bottom = 140}, RGB(180, 0, 180), 3); },
      [](Dl& d) { Line(d, Generic{.left = 240, .top = 150, .right = 310, .bottom = 150}, RGB(0, 0, 0), 1); },
      // Image object.
      [](Dl& d) {
        Image(d, Generic{.left = 120, .top = 146, .right = 152, .bottom = 178},
              Graphic{.name = "logo.png", .left = 120, .top = 146, .right = 152, .bottom = 178});
      },
      // Extruded rectangle with drop-shadow text.
      [](Dl& d) {
        Border(d, Generic{.left = 160, .top = 146, .right = 230, .bottom = 176, .shape = 0, .style = 3},
               Look(RGB(240, 180, 120), 0, 1, 0, RGB(120, 60, 0)), Label("Shadow", RGB(255, 255, 255), 4, 4));
      },
      // Smooth round-ended border with raised text and wrapped plain text.
      [](Dl& d) {
        // Black is passed only to reach the contrast of 30 and the depth of 6 behind it; the frame
        // width is 0.
        Border(d, Generic{.left = 40, .top = 160, .right = 110, .bottom = 190, .shape = 2, .style = 0, .aliased = 0},
               Look(RGB(120, 200, 120), 2, 0, 0, 0, 30, 6), Label("Raised", RGB(20, 80, 20), 4, 3));
      },
      [](Dl& d) {
        Border(
            d, Generic{.left = 240, .top = 160, .right = 310, .bottom = 230, .shape = 0, .style = 0},
            Look(RGB(255, 250, 230), 0, 1, 0, RGB(150, 120, 60)),
            Text{.text = "Words wrap inside the frame", .colour = 0, .justification = 0, .height = -12, .wrapped = 1});
      },
      // Digital display (a clock's look): right-aligned, fringed.
      [](Dl& d) {
        Border(d, Generic{.left = 10, .top = 200, .right = 230, .bottom = 230, .shape = 0, .style = 0},
               Look(RGB(0, 0, 0), 0, 2, 2, RGB(90, 90, 90)),
               Text{.text = "12:34:56",
                    .colour = RGB(0, 255, 120),
                    .justification = 5,
                    .fringe = 1,
                    .height = -20,
                    .weight = 700,
                    .fringeColor = RGB(0, 90, 40)});
      },
  };
  // The resource name has to match the name given in the Graphic of the button and of the image
  // object.
  return std::make_unique<LoadedProject>(page, objects, std::vector<ImageResource>{{"logo.png", Logo(), 3}});
}

// The benchmark page's hash is taken over these pixels, so the cell arithmetic, the colours and
// the order of kinds are fixed by the test as well.
std::unique_ptr<LoadedProject> GridPage(int width, int height, int count) {
  Page page;
  page.width = static_cast<std::uint32_t>(width);
  page.height = static_cast<std::uint32_t>(height);
  page.bg = RGB(230, 232, 236);
  const int columns = 20;
  // Rounds up so that a last, partly filled row gets its own cells: 200 objects give 10 rows, 201
  // give 11.
  const int rows = (count + columns - 1) / columns;
  // The max keeps a count of 0 from dividing by zero. Both divisions truncate, so pixels left over
  // stay as background at the right and bottom.
  const int cw = width / columns, ch = height / std::max(rows, 1);
  std::vector<std::function<void(Dl&)>> objects;
  for (int i = 0; i < count; ++i) {
    // Each object is inset by 4 pixels on every side of its cell, leaving 8 between neighbours. At
    // 1920 x 1080 with 200 objects a cell is 96 x 108, and object 21 (column 1, row 1) covers 100,
    // 112 to 188, 212. Cells have to be larger than 8 pixels each way for the rectangle to keep
    // its order.
    const int l = (i % columns) * cw + 4, t = (i / columns) * ch + 4;
    const int r = l + cw - 8, b = t + ch - 8;
    const std::string label = "Item " + std::to_string(i);
    // Eight kinds over 20 columns shift by four from one row to the next, so a column alternates
    // between two kinds.
    switch (i % 8) {
      case 0:
        // Captures by value because the function runs after this pass of the loop has ended;
        // label.c_str() then points into the closure's own copy of the string.
        objects.push_back([=](Dl& d) {
          Button(
              d,
              Generic{.left = l, .top = t, .right = r, .bottom = b, .shape = 3, .style = 0, .aliased = 0, .radius = 10},
              Look(RGB(60, 120, 200), 2, 2, 2), Graphic{}, Label(label.c_str(), RGB(255, 255, 255), 4, 1));
        });
        break;
      case 1:
        objects.push_back([=](Dl& d) {
          Border(d, Generic{.left = l, .top = t, .right = r, .bottom = b, .shape = 0, .style = 0},
                 Look(RGB(255, 255, 240), 0, 1, 0, RGB(90, 90, 90)), Label(label.c_str(), 0, 3));
        });
        break;
      case 2:
        objects.push_back([=](Dl& d) {
          Gauge(d, Generic{.left = l, .top = t, .right = r, .bottom = b, .shape = 0, .style = 0},
                Look(RGB(255, 255, 255), 0, 2, 0, RGB(90, 90, 90)), Indicator{.colour = RGB(40, 170, 70)});
        });
        break;
      case 3:
        objects.push_back([=](Dl& d) {
          Border(d, Generic{.left = l, .top = t, .right = r, .bottom = b, .shape = 1, .style = 0, .aliased = 0},
                 Look(RGB(250, 220, 80), 1, 3, 1, RGB(200, 60, 0)), Label(label.c_str(), RGB(80, 40, 0)));
        });
        break;
      case 4:
        objects.push_back([=](Dl& d) {
          TextObject(d, Generic{.left = l, .top = t, .right = r, .bottom = b}, Label(label.c_str(), 0, 4));
        });
        break;
      case 5:
        objects.push_back(
            [=](Dl& d) { Line(d, Generic{.left = l, .top = t, .right = r, .bottom = b}, RGB(180, 0, 180), 3); });
        break;
      case 6:
        objects.push_back([=](Dl& d) {
          Image(d, Generic{.left = l, .top = t, .right = r, .bottom = b},
                Graphic{.name = "logo.png", .left = l, .top = t, .right = r, .bottom = b});
        });
        break;
      default:
        objects.push_back([=](Dl& d) {
          Combo(d, Generic{.left = l, .top = t, .right = r, .bottom = b, .shape = 0, .style = 0},
                Look(RGB(255, 255, 255), 0, 1, 0, RGB(0, 0, 0)), Label(label.c_str(), 0, 3));
        });
        break;
    }
  }
  return std::make_unique<LoadedProject>(page, objects, std::vector<ImageResource>{{"logo.png", Logo(), 3}});
}

namespace {

// The levels of a gauge or slider at the value its join holds before the
// controller sends one (0), inside its frame unless its indicator picture
// is aligned outside, as the runtime places them.
void StartLevels(CObjXData* o, CObjStateXData* state, unsigned& first, unsigned& second) {
  // Either cast may give null, for a missing state or an object of another type, and each use
  // below has a fallback for that.
  auto* indicator = dynamic_cast<CIndicatorStateXData*>(state);
  auto* gauge = dynamic_cast<CGaugeXData*>(o);
  // A maximum of 0 counts as unset and becomes 100. An object that is not a CGaugeXData gets the
  // full 16-bit range, with 32768, the 16-bit pattern of -32768, as its minimum.
  const unsigned range = gauge ? (gauge->GetMaxAnalogValue() ? gauge->GetMaxAnalogValue() : 100) : 65535;
  const unsigned minimum = gauge ? gauge->GetMinAnalogValue() : 32768;
  // With signed feedback the start value is the low 16 bits of the minimum: -100 becomes 65436.
  const unsigned value = state && state->IsSignedFeedback() ? minimum % 65536 : 0;
  CObjAppearStateXData* appear = state ? state->GetAppearState() : nullptr;
  CObjGraphicStateXData* picture = indicator ? indicator->GetIndicatorGraphicState() : nullptr;
  const bool inside = !picture || picture->IsIndicatorGraphicsInnerAlignment();
  const long long inset = appear && inside ? appear->GetFrame() : 0;
  // Capped at 1048576 while still an unsigned DWORD, before it is widened for the level
  // arithmetic.
  const long long thickness = indicator ? std::min<DWORD>(indicator->GetLineThickness(), 1u << 20) : 0;
  // The one start value is passed for both levels, so a two-way gauge starts from it in both
  // directions.
  CGaugeXDraw::Levels(indicator, o->GetPosition(), inset, thickness, range, value, value, first, second);
}

}  // namespace

// Each drawer is a local that lives for one drawing. The position, and for a gauge its levels,
// must be set before Draw; the line drawer is the exception, taking no position here and drawing
// on the HDC.
void DrawObject(CObjXData* o, CDibDC& surface, Shown shown) {
  CObjStateXData* state = o->GetFirstInactiveState();
  switch (o->GetClassId()) {
    case 4: CLineXDraw(o, state, 0).Draw(surface.GetHDC()); break;
    case 5: {
      CTextXDraw t(o, state, 0);
      t.SetPosition(o->GetPosition());
      t.Draw(&surface);
      break;
    }
    case 17:
    case 18: {
      CGaugeXDraw g(o, state, 0);
      g.SetPosition(o->GetPosition());
      const RECT p = o->GetPosition();
      // A square gauge counts as vertical. The 100 x 20 sample gauge gets levels 60 and 6, the 20
      // x 100 one gets 40 and 30.
      const bool horizontal = p.right - p.left > p.bottom - p.top;
      unsigned first = static_cast<unsigned>(horizontal ? (p.right - p.left) * 6 / 10 : (p.bottom - p.top) * 4 / 10);
      unsigned second = static_cast<unsigned>((p.bottom - p.top) * 3 / 10);
      // Overwrites both sample levels through the references.
      if (shown == Shown::kAsTheEngineStarts) StartLevels(o, state, first, second);
      g.SetData(first, second);
      g.Draw(&surface);
      break;
    }
    case 19: {
      CImageXDraw i(o, state);
      i.SetPosition(o->GetPosition());
      i.Draw(&surface);
      break;
    }
    case 20: {
      CButtonXDraw b(o, state, 0);
      b.SetPosition(o->GetPosition());
      b.Draw(&surface);
      break;
    }
    case 29: {
      CComboXDraw c(o, state, 0);
      RECT p = o->GetPosition();
      CObjTextStateXData* text = state ? state->GetTextState() : nullptr;
      const int frame = state && state->GetAppearState() ? state->GetAppearState()->GetFrame() : 0;
      // Only the local copy of the rectangle is shortened to the header row; the object keeps its
      // own. Without a text state the font is passed as null.
      if (shown == Shown::kAsTheEngineStarts)
        p.bottom = CComboXDraw::HeaderBottom(p, frame, text ? text->GetFont() : nullptr);
      c.SetPosition(p);
      c.Draw(&surface);
      break;
    }
    // Borders, legends, edit boxes and any class id without a case of its own end up here.
    default: {
      CBorderXDraw b(o, state, 0);
      b.SetPosition(o->GetPosition());
      b.Draw(&surface);
      break;
    }
  }
}

// The area only selects objects and does not clip: the background is placed over the whole page
// and a selected object is drawn whole, as far as the surface lets it.
int RenderPage(LoadedProject& project, CDibDC& surface, const RECT& area, Shown shown) {
  CPageXDraw page(project.Page());
  page.SetPosition(RECT{0, 0, page.GetWidth(), page.GetHeight()});
  page.Draw(&surface);
  int drawn = 0;
  for (CObjXData* o : project.Objects()) {
    RECT r = o->GetPosition();
    // Lines may run right to left or upwards, so the copy is put in order before the overlap test;
    // DrawObject still sees the object's own direction.
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    // A flat line would otherwise miss an area that starts on it. The line at y = 150 is tested as
    // rows 150 to 151, so an area with top 150 keeps it.
    if (r.right == r.left) ++r.right;
    if (r.bottom == r.top) ++r.bottom;
    // Right and bottom edges are exclusive, so touching is not overlapping. For the area 10, 60 to
    // 110, 80 only the bar gauge of the sample page remains: the button ends at 50 and the neon
    // border starts at 120.
    if (r.right <= area.left || r.left >= area.right || r.bottom <= area.top || r.top >= area.bottom) continue;
    ++drawn;
    DrawObject(o, surface, shown);
  }
  return drawn;
}

// bandRows must be positive, or the loop does not advance.
int RenderPageInBands(LoadedProject& project, CDibDC& surface, const RECT& area, int bandRows, Shown shown) {
  int drawn = 0;
  for (int top = area.top; top < area.bottom; top += bandRows) {
    // The last band is cut at the area's end: 240 rows in bands of 100 give 100, 100 and 40.
    const RECT band{area.left, top, area.right, std::min<LONG>(top + bandRows, area.bottom)};
    // Must come before the page is drawn, since each band repaints the whole background and would
    // otherwise wipe out the bands above it.
    surface.ConfineTo(&band);
    CPageXDraw page(project.Page());
    page.SetPosition(RECT{0, 0, page.GetWidth(), page.GetHeight()});
    page.Draw(&surface);
    for (CObjXData* o : project.Objects()) {
      RECT r = o->GetPosition();
      if (r.left > r.right) std::swap(r.left, r.right);
      if (r.top > r.bottom) std::swap(r.top, r.bottom);
      // Only rows are tested, so objects left or right of the area are drawn and counted too. For
      // a band from 80 to 100, an object ending at 80 is still drawn (96 is past 80), while one
      // ending at 64 is skipped. The margin also covers flat lines, which need no widening here.
      if (r.bottom + 16 <= band.top || r.top - 16 >= band.bottom) continue;
      ++drawn;
      DrawObject(o, surface, shown);
    }
  }
  // Hands the surface back unconfined, so that later drawing or reading is not held to the last
  // band.
  surface.ConfineTo(nullptr);
  return drawn;
}

}  // namespace drawtest

// The design view draws what the compiled page shows: a page holding an
// object of each kind whose look the runtime draws (bevelled and shaded
// faces, neon and raised frames, shadows, embossed, raised and shadowed
// text, gauge and slider indicators) is drawn as the design view draws it,
// and compiled for the PC runtime, whose engine draws the same page from
// the package; each object's pixels are compared with the runtime's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "compile_support.h"
#include "qvdocument/prjdata.h"
#include "qvgdi/cdc.h"
#include "qvgditesting/testing.h"
#include "qvimage/image.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/textdisplay.h"
#include "qvobjects/border.h"
#include "qvobjects/displays.h"
#include "qvobjects/gauge.h"
#include "qvobjects/pushbutton.h"
#include "qvdemoproject/demoproject.h"
#include "qvpageview/pageview.h"
#include "qvui/window.h"
#include "velkorengine/xengine.h"
#include "velkorhosts/webhosts.h"

using namespace kindstest;

namespace {

constexpr COLORREF kPage = RGB(28, 34, 48);
constexpr COLORREF kFace = RGB(52, 62, 84);
constexpr COLORREF kFrame = RGB(90, 104, 134);
constexpr COLORREF kText = RGB(240, 242, 248);

// A page picture, row by row.
struct Picture {
  int width = 0, height = 0;
  std::vector<COLORREF> pixels;
  COLORREF At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Picture Take(int width, int height, const std::function<COLORREF(int, int)>& pixel) {
  Picture p;
  p.width = width;
  p.height = height;
  p.pixels.reserve(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.pixels.push_back(pixel(x, y) & 0xFFFFFF);
  return p;
}

// The pixels of the area that differ between the two pictures, and the
// first of them.
struct Difference {
  int count = 0;
  int area = 0;
  std::string first;
};

Difference Compare(const Picture& design, const Picture& runtime, RECT r) {
  Difference d;
  r.left = std::max<LONG>(r.left, 0);
  r.top = std::max<LONG>(r.top, 0);
  r.right = std::min<LONG>(r.right, design.width);
  r.bottom = std::min<LONG>(r.bottom, design.height);
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      ++d.area;
      if (design.At(x, y) == runtime.At(x, y)) continue;
      if (d.count++ == 0) {
        std::ostringstream s;
        s << "(" << x << ", " << y << ") is " << std::hex << design.At(x, y) << " in the design view and "
          << runtime.At(x, y) << " in the runtime";
        d.first = s.str();
      }
    }
  return d;
}

// Keeps a picture as a PNG file among the tests' pictures.
void Keep(const Picture& p, const std::string& name) {
  qv::image::Image image(p.width, p.height, qv::image::Rgba{0, 0, 0, 255});
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const COLORREF c = p.At(x, y);
      image.SetPixel(x, y, qv::image::Rgba{GetRValue(c), GetGValue(c), GetBValue(c), 255});
    }
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(qv::image::EncodePng(image, png));
  std::filesystem::create_directories(QV_ARTIFACT_DIR);
  std::ofstream(std::string(QV_ARTIFACT_DIR) + "/" + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

LRESULT PanelProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

class DesignAsRuntime : public CompilingTest {
 protected:
  void SetUp() override {
    CompilingTest::SetUp();
    ASSERT_TRUE(qv::gdi::testing::PinFonts());
    doc = Project("VELKOR", "Look.qvp");
    page = doc->CreatePageItem("Main", FALSE);
    ASSERT_NE(page, nullptr);
    doc->SetFirstPage("Main");
    page->GetPageData()->m_crBack = kPage;
  }

  template <class T>
  T* Add(T* object, const char* name) {
    page->GetObjectList()->AddTail(object);
    object->SetPageItem(page);
    names.emplace_back(name);
    return object;
  }
  static void Look(CDrawObjPropState& s, COLORREF face, const char* text, int textStyle, int height = 20) {
    s.SetFaceColor(face);
    s.SetFrameColor(kFrame);
    CTextDisplay& t = s.TextDisplay();
    t.m_strText = text;
    t.m_crTextColor = kText;
    t.m_nTextStyle = textStyle;
    t.m_nTextContrast = 50;
    t.m_font.lfHeight = -height;
    t.m_font.lfWeight = 700;
  }
  CPanelPushButton* Button(const CRect& rect, const char* name, int shape, int style, int frameStyle, int textStyle,
                           int join) {
    auto* button = Add(new CPanelPushButton(rect, TRUE), name);
    button->SetShape(shape);
    button->m_nCornerRadius = 2;
    button->SetMainJoin(join);
    for (CDrawObjPropState* s : {button->GetInactivePropState(0), button->GetActivePropState(0)}) {
      Look(*s, s == button->GetActivePropState(0) ? RGB(240, 170, 40) : kFace, name, textStyle);
      s->SetStyle(style);
      s->SetStyleContrast(50);
      s->SetStyleDepth(3);
      s->SetFrameWidth(1);
      s->SetFrameStyle(frameStyle);
      s->SetFrameStyleContrast(50);
    }
    return button;
  }
  template <class T>
  T* Indicator(T* object, const char* name, int join, int barOrLine, int dimension, int orientation, int polarity = 0) {
    Add(object, name);
    object->SetMainJoin(join);
    qv::model::GaugeLikePropState* s = object->CurrentGaugeState();
    s->SetFaceColor(kFace);
    s->SetFrameColor(kFrame);
    s->SetFrameWidth(1);
    s->SetFrameStyle(2);
    s->m_crIndicator = RGB(64, 156, 255);
    s->m_nBarOrLine = barOrLine;
    s->m_nLineStyle = dimension;
    s->m_nLineOrientation = orientation;
    s->m_nLineThickness = 4;
    s->m_nBarFillDirection = polarity;
    s->m_nDirection = object->DirectionOfShape();
    return object;
  }

  // The page as the design view draws it: its colour, then every object
  // (on a surface of the rows' other order or of 32 bits a pixel too,
  // which the runtime's drawing cannot paint in place).
  Picture DesignPicture(int bitsPerPixel = 24, bool topDown = false) {
    const CSize size = page->GetPageSize();
    qv::gdi::testing::Surface surface(size.cx, size.cy, bitsPerPixel, topDown, page->GetPageData()->m_crBack);
    CDC dc(surface.dc());
    CObList& objects = *page->GetDrawObjList();
    for (POSITION pos = objects.GetHeadPosition(); pos;)
      static_cast<CDrawObj*>(objects.GetNext(pos))->Draw(&dc, 0, 0, 0, 0);
    dc.Detach();
    return Take(size.cx, size.cy, [&](int x, int y) { return surface.Pixel(x, y); });
  }
  // The project compiled for the PC runtime and its package opened by the
  // runtime's engine in a panel of the page's size, handed to `use`.
  void WithRuntime(const std::function<void(CXEngine&)>& use) {
    int result = 0;
    const auto lines = Compile(*doc, &result);
    EXPECT_EQ(result, 1) << Joined(lines);
    std::string folder, error;
    EXPECT_TRUE(velkorhosts::OpenPackage(dir.file("Look.qvz"), dir.file("cache") + "/", folder, error)) << error;
    static const bool registered = qvui::RegisterClass("DesignLookPanel", &PanelProc) != 0;
    (void)registered;
    const CSize size = page->GetPageSize();
    HWND window = qvui::CreateWindow("DesignLookPanel", "panel", 0, 0, 0, size.cx, size.cy, nullptr);
    {
      CXEngine engine(window, nullptr);
      EXPECT_EQ(engine.Create(size.cx, size.cy, folder.c_str(), nullptr), 1);
      use(engine);
      engine.OnDestroy();
    }
    qvui::DestroyWindow(window);
    velkorhosts::FinishRemovals();
  }
  // The engine's current page as its page walk draws it.
  Picture EnginePicture(CXEngine& engine) {
    const CSize size = page->GetPageSize();
    engine.DrawPage();
    HBITMAP bitmap = engine.GetOffscreenBitmap();
    EXPECT_NE(bitmap, nullptr);
    if (!bitmap) return Picture{};
    return Take(size.cx, size.cy, [&](int x, int y) { return bitmap->Pixel(x, y); });
  }
  // The page compiled for the PC runtime and drawn by its engine from the
  // package, after `joins` (the controller's values) reached it.
  Picture RuntimePicture(const std::function<void(CXEngine&)>& joins = nullptr) {
    Picture picture;
    WithRuntime([&](CXEngine& engine) {
      if (joins) joins(engine);
      picture = EnginePicture(engine);
    });
    return picture;
  }
  // Every object's area (with the 8 pixels its shadow reaches) compared;
  // both pictures are kept for a look.
  void ExpectSameObjects(const Picture& design, const Picture& runtime) {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    Keep(design, "design-look-" + name + "-design.png");
    Keep(runtime, "design-look-" + name + "-runtime.png");
    std::vector<std::pair<std::string, CDrawObj*>> objects;
    CObList& list = *page->GetDrawObjList();
    std::size_t i = 0;
    for (POSITION pos = list.GetHeadPosition(); pos; ++i)
      objects.emplace_back(names[i], static_cast<CDrawObj*>(list.GetNext(pos)));
    ExpectSameAreas(design, runtime, objects);
  }
  static CRect Reach(const CDrawObj& object) {
    CRect r = object.m_position;
    r.NormalizeRect();
    return CRect(r.left - 2, r.top - 2, r.right + 10, r.bottom + 10);
  }
  static void ExpectSameAreas(const Picture& design, const Picture& runtime,
                              const std::vector<std::pair<std::string, CDrawObj*>>& objects) {
    ASSERT_EQ(design.width, runtime.width);
    ASSERT_EQ(design.height, runtime.height);
    for (const auto& [name, object] : objects) {
      const Difference d = Compare(design, runtime, Reach(*object));
      EXPECT_EQ(d.count, 0) << name << ": " << d.count << " of " << d.area << " pixels differ, the first " << d.first;
    }
  }

  std::unique_ptr<CPrjDoc> doc;
  CPrjItem* page = nullptr;
  std::vector<std::string> names;
};

// Bevels and frames of every style, on every shape, with the text effects
// the runtime renders.
TEST_F(DesignAsRuntime, ButtonsShowTheRuntimesBevelsFramesAndTextEffects) {
  struct Case {
    const char* name;
    int shape, style, frameStyle, textStyle;
    WORD faceFlag = 0, frameFlag = 0;
  } cases[] = {
      {"Shaded raised", 3, 2, 2, 2},          // rounded, shaded face, raised frame, embossed text
      {"3D neon", 0, 1, 1, 3},                // rectangle, 3D face, neon frame, raised text
      {"Flat plain", 2, 0, 0, 1},             // round ends, flat face, plain frame, smooth text
      {"Shaded oval", 1, 2, 2, 4},            // ellipse, shaded face, raised frame, drop shadow
      {"Aliased", 0, 0, 0, 0},                // plain text
      {"No face", 3, 2, 2, 2, 2},             // embossed text lit from white
      {"No frame colour", 0, 2, 1, 2, 0, 4},  // the frame plain
  };
  int i = 0;
  for (const Case& c : cases) {
    const int x = 20 + (i % 3) * 200, y = 20 + (i / 3) * 100;
    CPanelPushButton* button =
        Button(CRect(x, y, x + 170, y + 70), c.name, c.shape, c.style, c.frameStyle, c.textStyle, 11 + i);
    button->GetInactivePropState(0)->SetFaceColorFlag(c.faceFlag);
    button->GetInactivePropState(0)->SetFrameColorFlag(c.frameFlag);
    ++i;
  }
  // A text on the page and a border, both with embossed text.
  CText* label = Add(new CText(CRect(20, 330, 400, 370), TRUE), "Engraved label");
  Look(*label->GetInactivePropState(0), kPage, "Engraved label", 2, 24);
  CBorder* border = Add(new CBorder(CRect(420, 320, 620, 390), TRUE), "Shaded border");
  CDrawObjPropState& b = *border->GetInactivePropState(0);
  Look(b, kFace, "Border", 2);
  b.SetStyle(2);
  b.SetStyleContrast(75);
  b.SetStyleDepth(2);
  b.SetFrameWidth(2);
  b.SetFrameStyle(1);
  b.SetFrameStyleContrast(50);
  const Picture design = DesignPicture();
  ExpectSameObjects(design, RuntimePicture());
  for (auto [bits, topDown] : {std::pair{24, true}, {32, false}}) {
    const Picture other = DesignPicture(bits, topDown);
    EXPECT_TRUE(other.pixels == design.pixels) << bits << " bits, top-down " << topDown;
  }
}

// A button whose join the controller has turned on shows its active state
// pressed: the shaded face's light and dark sides change places and the
// text moves, in the design view's active look as in the runtime.
TEST_F(DesignAsRuntime, APressedButtonLooksAsTheRuntimeShowsItsActiveState) {
  CPanelPushButton* button = Button(CRect(40, 40, 240, 120), "Pressed", 3, 2, 2, 2, 21);
  button->m_bShowsActive = TRUE;
  const Picture design = DesignPicture();
  ExpectSameObjects(design, RuntimePicture([](CXEngine& engine) { engine.OnXDigital(21, 0); }));
}

// Gauges and sliders show the level their joins hold before the controller
// sends a value: a bar that has not grown, a line at its start, and no
// thumb of the slider's own; a gauge of signed feedback starts half way.
TEST_F(DesignAsRuntime, GaugesAndSlidersShowTheLevelTheRuntimeStartsWith) {
  Indicator(new CPanelGauge(CRect(30, 30, 70, 230), TRUE, 0), "Vertical bar", 201, 0, 0, 0);
  Indicator(new CPanelGauge(CRect(100, 30, 400, 70), TRUE, 0), "Horizontal bar from the right", 202, 0, 0, 0, 1);
  Indicator(new CPanelGauge(CRect(100, 100, 400, 140), TRUE, 0), "Horizontal line", 203, 1, 0, 0);
  Indicator(new CPanelGauge(CRect(100, 170, 400, 210), TRUE, 0), "Vertical line", 204, 1, 0, 1);
  Indicator(new CPanelGauge(CRect(430, 30, 600, 200), TRUE, 0), "Crosshair", 205, 1, 1, 0);
  CPanelGauge* signedGauge = Indicator(new CPanelGauge(CRect(100, 240, 400, 280), TRUE, 0), "Signed bar", 206, 0, 0, 0);
  signedGauge->CurrentGaugeState()->SetSignedFeedback(1);
  Indicator(new CPanelSlider(CRect(100, 310, 400, 360), TRUE), "Horizontal slider", 207, 0, 0, 0);
  Indicator(new CPanelSlider(CRect(430, 230, 480, 450), TRUE), "Vertical slider", 208, 0, 0, 0);
  const Picture design = DesignPicture();
  const Picture runtime = RuntimePicture();
  ExpectSameObjects(design, runtime);
  // The signed gauge's bar reaches half way; the others show none.
  EXPECT_EQ(runtime.At(150, 260), RGB(64, 156, 255));
  EXPECT_NE(runtime.At(380, 260), RGB(64, 156, 255));
  EXPECT_NE(runtime.At(50, 200), RGB(64, 156, 255));
}

// The view keeps what it painted of a body or a text and lays it again
// when it is painted over what lay under it before: one painted again over
// other pixels (the page's new colour round the border and under the
// labels, the border's changed face under the labels) shows them, as a
// paint that keeps nothing does (onto a 32-bit surface, which the
// runtime's drawing cannot paint in place); painted again over the same
// pixels it is the same.
TEST_F(DesignAsRuntime, ABodyOrTextPaintedAgainShowsWhatLiesUnderItNow) {
  CBorder* border = Add(new CBorder(CRect(20, 20, 300, 120), TRUE), "Border under");
  Look(*border->GetInactivePropState(0), kFace, "", 0);
  for (const int style : {1, 2, 3}) {
    CText* label = Add(new CText(CRect(30, 30 + 30 * style, 290, 60 + 30 * style), TRUE), "Label");
    Look(*label->GetInactivePropState(0), kPage, "Over what lies under", style, 18);
  }
  for (const COLORREF page : {kPage, RGB(200, 60, 60), kPage}) {
    SCOPED_TRACE(page);
    this->page->GetPageData()->m_crBack = page;
    for (const COLORREF face : {kFace, RGB(90, 200, 90)}) {
      border->GetInactivePropState(0)->SetFaceColor(face);
      const Picture kept = DesignPicture();
      EXPECT_TRUE(kept.pixels == DesignPicture().pixels);
      EXPECT_TRUE(kept.pixels == DesignPicture(32).pixels);
    }
  }
}

// The room demo made for the PC runtime: each of its pages as the design
// view paints it (the view's own paint at 100 %, without the grid) and as
// the runtime's page walk draws the compiled page. Every object the
// runtime's look paints shows the runtime's pixels.
TEST_F(DesignAsRuntime, TheRoomDemosPagesShowWhatTheRuntimeDraws) {
  doc.reset();
  doc = Project("VELKOR", "Look.qvp");
  qv::demo::BuildRoomControlDemo(*doc);
  // The pages (not the subpages: they show through their references).
  std::vector<CPrjItem*> pages;
  for (int n = 1; n <= doc->GetPageCount(); ++n)
    if (CPrjItem* found = doc->GetNthPage(n); found && std::find(pages.begin(), pages.end(), found) == pages.end())
      pages.push_back(found);
  ASSERT_GT(pages.size(), 1u);
  page = pages.front();
  std::vector<Picture> designs;
  for (CPrjItem* shown : pages) {
    shown->SetShowGrid(FALSE);
    const CSize size = shown->GetPageSize();
    qv::gdi::testing::Surface surface(size.cx, size.cy, 24, false, RGB(255, 255, 255));
    CDC dc(surface.dc());
    CPageView view(doc.get(), shown);
    view.Paint(dc, CRect(0, 0, size.cx, size.cy));
    dc.Detach();
    designs.push_back(Take(size.cx, size.cy, [&](int x, int y) { return surface.Pixel(x, y); }));
  }
  WithRuntime([&](CXEngine& engine) {
    for (std::size_t n = 0; n < pages.size(); ++n) {
      const std::string name = pages[n]->GetPageName().GetString();
      SCOPED_TRACE(name);
      const int index = engine.FindPageIndex(name.c_str());
      ASSERT_GE(index, 0);
      ASSERT_NE(engine.GetPage(index), nullptr);
      engine.SetCurPageId(index);
      const Picture runtime = EnginePicture(engine);
      Keep(designs[n], "design-look-room-" + std::to_string(n) + "-design.png");
      Keep(runtime, "design-look-room-" + std::to_string(n) + "-runtime.png");
      // The kinds the runtime's look paints: push buttons, borders, texts,
      // legends, gauges and sliders (pictures, subpage references and the
      // displays of values and the time show what the design view shows
      // of them); an object is compared where no object of another kind
      // meets it.
      auto painted = [](const CDrawObj* object) {
        static const std::set<int> kinds{1, 20, 2, 5, 11, 6, 7, 17, 18};
        return kinds.count(object->GetClassID()) != 0;
      };
      std::vector<CDrawObj*> all;
      CObList& list = *pages[n]->GetDrawObjList();
      for (POSITION pos = list.GetHeadPosition(); pos;) all.push_back(static_cast<CDrawObj*>(list.GetNext(pos)));
      std::vector<std::pair<std::string, CDrawObj*>> objects;
      for (CDrawObj* object : all) {
        const bool alone = std::none_of(all.begin(), all.end(), [&](const CDrawObj* other) {
          CRect common;
          return !painted(other) && common.IntersectRect(Reach(*object), Reach(*other));
        });
        if (painted(object) && alone)
          objects.emplace_back("kind " + std::to_string(object->GetClassID()) + " at " +
                                   std::to_string(object->m_position.left) + "," +
                                   std::to_string(object->m_position.top),
                               object);
      }
      EXPECT_GE(objects.size(), 5u);
      ExpectSameAreas(designs[n], runtime, objects);
    }
  });
}

}  // namespace

// A test project drawn by the engine in several join states, compared pixel
// for pixel with golden pictures a person has looked at. With
// QV_UPDATE_GOLDEN=1 in the environment the pictures are written anew into
// the source tree (look at them before committing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine_fixture.h"
#include "qvgditesting/testing.h"
#include "qvimage/image.h"
#include "velkorengine/kindx.h"

using namespace enginetest;

namespace {

// Builds one state with both look and text. The frame argument goes to frameB, while the frame
// colour, depth and contrasts are fixed here, so a change to them alters each golden picture that
// shows such an object. The mode is not set; a caller with several states sets it on the state
// that needs it.
State Face(COLORREF face, const std::string& text, COLORREF textColour = RGB(0, 0, 0), unsigned frame = 2,
           unsigned style = 2) {
  State s;
  s.look = Appear{.face = face,
                  .faceFlag = 0,
                  .frame = RGB(60, 60, 60),
                  .style = style,
                  .frameB = frame,
                  .frameFlag = 0,
                  .depth = 4,
                  .contrast = 40,
                  .frameContrast = 50,
                  .frameStyle = 2};
  s.text = Text{.text = text, .colour = textColour, .justification = 4, .height = -14, .weight = 700};
  return s;
}

// Draws an orange disc on white around (12, 12). The test is on the squared distance, so in row 12
// the disc runs from x = 3 (81 < 100) to x = 21, and x = 2 (exactly 100) stays white. That white
// rim is what the image record names as its transparent colour.
qv::image::Image Logo() {
  qv::image::Image img(24, 24, qv::image::Rgba{255, 255, 255, 255});
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x)
      if ((x - 12) * (x - 12) + (y - 12) * (y - 12) < 100) img.SetPixel(x, y, qv::image::Rgba{220, 120, 0, 255});
  return img;
}

// Main: a power button (join 1) that turns green, a volume bar (analog 10),
// a slider (analog 11), a level readout (analog 12), a status text (serial
// 20), a legend with two states (analog 13), a line and a logo, and a
// subpage reference (digital 30) showing "Panel" with a button (join 40).
std::vector<std::uint8_t> GoldenProject() {
  // Capture reads exactly 320 by 240 pixels, so an object placed outside this page size would not
  // be compared.
  PageSpec main{Page{.name = "Main", .bg = RGB(232, 236, 242), .width = 320, .height = 240}, {}};
  main.objects.push_back([](Dl& d) {
    ButtonRecord(d,
                 Generic{.left = 10,
                         .top = 10,
                         .right = 110,
                         .bottom = 50,
                         .join = 1,
                         .shape = 3,
                         .style = 0,
                         .aliased = 0,
                         .radius = 10},
                 "", {Face(RGB(90, 110, 140), "Power", RGB(255, 255, 255))},
                 {Face(RGB(40, 170, 80), "Power", RGB(255, 255, 255))});
  });
  main.objects.push_back([](Dl& d) {
    GaugeRecord(d, Generic{.left = 10, .top = 60, .right = 150, .bottom = 80, .join = 10, .shape = 0, .style = 0}, 0,
                Face(RGB(255, 255, 255), "", 0, 2, 0), Indicator{.colour = RGB(40, 120, 220)}, 100, 0);
  });
  main.objects.push_back([](Dl& d) {
    SliderRecord(d, Generic{.left = 160, .top = 60, .right = 180, .bottom = 170, .join = 11, .shape = 0, .style = 0}, 0,
                 0, false, Face(RGB(220, 220, 230), "", 0, 1, 1),
                 Indicator{.colour = RGB(200, 40, 40), .type = 1, .thickness = 6}, false, 100, 0);
  });
  main.objects.push_back([](Dl& d) {
    State s = Face(RGB(10, 10, 10), "", RGB(0, 255, 120), 2, 0);
    s.text.justification = 5;
    s.text.fringe = 1;
    s.text.fringeColor = RGB(0, 90, 40);
    // With {4, 1} the value 1234 sent later should read 123.4, by the rule that makes {3, 2} show
    // 1234 as 2.34 in the engine tests.
    NumberRecord(d, 12, Generic{.left = 190, .top = 60, .right = 310, .bottom = 90, .join = 12, .shape = 0, .style = 0},
                 {4, 1}, s);
  });
  main.objects.push_back([](Dl& d) {
    State s = Face(RGB(255, 255, 230), "", RGB(30, 30, 90), 1, 0);
    // This replaces the whole text that Face made, including its weight of 700. The words come
    // from serial join 20 instead of the record, so the text colour has to be given again.
    s.text = Text{.type = 1, .indirect = 20, .colour = RGB(30, 30, 90), .justification = 3, .height = -13};
    BorderRecord(d, Generic{.left = 10, .top = 90, .right = 150, .bottom = 115, .shape = 0, .style = 0}, {s});
  });
  main.objects.push_back([](Dl& d) {
    State off = Face(RGB(200, 60, 60), "Stopped", RGB(255, 255, 255), 1, 1);
    State on = Face(RGB(60, 160, 60), "Running", RGB(255, 255, 255), 1, 1);
    // Marks the second state with 1, the value the test later sends on analog join 13. The legend
    // listens through inactiveJoin, not join.
    on.mode = 1;
    LegendRecord(
        d, Generic{.left = 10, .top = 125, .right = 150, .bottom = 150, .shape = 1, .style = 0, .inactiveJoin = 13},
        {off, on});
  });
  main.objects.push_back([](Dl& d) {
    LineRecord(d, Generic{.left = 10, .top = 160, .right = 150, .bottom = 160}, RGB(120, 120, 120), 2);
  });
  main.objects.push_back([](Dl& d) {
    // The place is 24 by 24 (144 - 120 and 42 - 18), the size of the picture itself, and the
    // graphic repeats the object's page coordinates.
    ImageRecord(d, Generic{.left = 120, .top = 18, .right = 144, .bottom = 42},
                Graphic{.name = "logo.png",
                        .transparent = 1,
                        .transColor = RGB(255, 255, 255),
                        .left = 120,
                        .top = 18,
                        .right = 144,
                        .bottom = 42});
  });
  main.objects.push_back([](Dl& d) {
    // The place is 120 by 120 (310 - 190 and 230 - 110), matching the size of the "Panel" page it
    // refers to by name. Change both together.
    SubpageRecord(d, Generic{.left = 190, .top = 110, .right = 310, .bottom = 230, .join = 30, .shape = 0, .style = 0},
                  Reference{.page = "Panel"});
  });
  PageSpec panel{Page{.name = "Panel", .subpage = 1, .bg = RGB(40, 50, 70), .width = 120, .height = 120}, {}};
  panel.objects.push_back([](Dl& d) {
    ButtonRecord(d,
                 Generic{.left = 10,
                         .top = 10,
                         .right = 110,
                         .bottom = 50,
                         .join = 40,
                         .shape = 3,
                         .style = 0,
                         .aliased = 0,
                         .radius = 8},
                 "", {Face(RGB(230, 230, 240), "Lights", RGB(20, 20, 20))},
                 {Face(RGB(250, 210, 60), "Lights", RGB(20, 20, 20))});
  });
  panel.objects.push_back([](Dl& d) {
    State s = Face(RGB(40, 50, 70), "", RGB(255, 255, 255), 0, 0);
    s.text = Text{.type = 1, .indirect = 41, .colour = RGB(255, 255, 255), .justification = 4, .height = -12};
    BorderRecord(d, Generic{.left = 10, .top = 60, .right = 110, .bottom = 110, .shape = 0, .style = 0}, {s});
  });
  // The image's name must match the one in the image record on the main page, as "Panel" must
  // match the subpage reference.
  return ProjectBytes(Project{.debug = 0, .tooltips = 0, .firstPage = "Main"}, {main, panel},
                      {ImageSpec{"logo.png", Logo()}});
}

// Copies what the harness shows at this moment, so call Settle first or updates still waiting are
// missed. A COLORREF carries no alpha, hence the fixed 255.
qv::image::Image Capture(Harness& h) {
  qv::image::Image img(320, 240);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      const COLORREF c = h.Pixel(x, y);
      img.SetPixel(x, y, qv::image::Rgba{GetRValue(c), GetGValue(c), GetBValue(c), 255});
    }
  return img;
}

// Checks one picture. Its ASSERTs leave only this function, so after a failure the test goes on to
// the next picture.
void CompareWithGolden(Harness& h, const std::string& name) {
  const qv::image::Image got = Capture(h);
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(qv::image::EncodePng(got, png));
  // Written before any comparison, so a failed run leaves the drawn picture to look at beside the
  // golden one.
  qvtest::WriteFileBytes(std::string(QV_BINARY_DIR) + "/engine-" + name + ".png", png);
  const std::string golden = std::string(QV_SOURCE_ROOT) + "/runtime/engine/tests/data/" + name + ".png";
  // Only the exact value "1" updates. The run then goes on to load and compare the file just
  // written, which also checks that the picture survives encoding and decoding.
  if (const char* update = std::getenv("QV_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
    qvtest::WriteFileBytes(golden, png);
  }
  ASSERT_TRUE(std::filesystem::exists(golden)) << "no golden at " << golden;
  qv::image::Image want;
  ASSERT_TRUE(qv::image::Load(golden, qv::image::Format::Png, want));
  // The sizes are checked first because the loop below reads the golden picture at fixed bounds.
  ASSERT_EQ(want.Width(), 320);
  ASSERT_EQ(want.Height(), 240);
  int different = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      const auto a = got.Pixel(x, y), b = want.Pixel(x, y);
      // Adds one for a pixel however many of its channels differ, so the failure message gives a
      // pixel count. Alpha is not compared.
      different += a.r != b.r || a.g != b.g || a.b != b.b;
    }
  EXPECT_EQ(different, 0) << name;
}

class Golden : public ::testing::Test {
 protected:
  // Text is part of the pictures, so the fonts are pinned before a harness exists. If that fails,
  // the test body does not run.
  void SetUp() override { ASSERT_TRUE(qv::gdi::testing::PinFonts()); }
};

// One harness goes through all the states, and joins keep their values between pictures. A step
// added or moved early on therefore changes the later pictures too.
TEST_F(Golden, TheTestProjectInThreeJoinStates) {
  Harness h(GoldenProject());
  ASSERT_TRUE(h.created) << h.engine->GetStatusMsg(0);
  // No join has been sent yet, so this picture shows the start values.
  h.engine->InvalidateRect(nullptr, false);
  h.Settle();
  CompareWithGolden(h, "golden_idle");

  // The controller's updates arrive: each object redraws its own place.
  h.On(1);
  h.Analog(10, 65);
  h.Analog(11, 30);
  h.Analog(12, 1234);
  h.Serial(20, "Ready");
  h.Analog(13, 1);
  h.On(30);
  h.Settle();
  CompareWithGolden(h, "golden_running");

  // The subpage's own joins and a full redraw give the same picture as
  // the partial ones.
  h.On(40);
  h.Serial(41, "Living room");
  h.Settle();
  CompareWithGolden(h, "golden_panel");
  // The second comparison uses the same golden name, and its output replaces the file the first
  // one wrote to the binary directory.
  h.engine->InvalidateRect(nullptr, false);
  h.Settle();
  CompareWithGolden(h, "golden_panel");
}

}  // namespace

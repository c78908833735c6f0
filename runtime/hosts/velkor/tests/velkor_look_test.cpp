// What the desktop shows of the runtime's window: the program's icon, on
// the window and, through the toolkit's default, on every other window the
// program opens.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/image.h>

#include "velkorapp/velkorapp.h"
#include "velkorhosts/hostsettings.h"
#include "window_support.h"
// Last: the X server's headers come with it.
#include "qvtest/xscreen.h"

namespace {

using qvtest::XIconWidth;
using velkortest::PumpUntil;
using velkortest::SaveArtifact;

TEST(VelkorLook, TheViewsPixelsReachTheScreenAsTheyWereDrawn) {
  // Widths around the five-pixel steps of the copy to the screen's image,
  // every pixel its own colour (its channels from its place).
  for (int width : {1, 4, 5, 6, 7, 10, 11, 16, 33}) {
    velkorapp::ViewSurface surface;
    ASSERT_TRUE(surface.Resize(width, 3));
    auto colour = [](int x, int y) {
      return RGB((x * 37 + y * 11) & 0xFF, (x * 53 + 200 - y * 7) & 0xFF, (255 - x * 29 + y * 3) & 0xFF);
    };
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < width; ++x) SetPixel(surface.dc(), x, y, colour(x, y));
    const wxImage image = surface.ToImage();
    ASSERT_EQ(image.GetWidth(), width);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < width; ++x) {
        const COLORREF c = colour(x, y);
        ASSERT_EQ(image.GetRed(x, y), GetRValue(c)) << width << " " << x << " " << y;
        ASSERT_EQ(image.GetGreen(x, y), GetGValue(c)) << width << " " << x << " " << y;
        ASSERT_EQ(image.GetBlue(x, y), GetBValue(c)) << width << " " << x << " " << y;
      }
  }
}

TEST(VelkorLook, TheWindowAndAWindowWithoutOwnerCarryTheProgramsIcon) {
  velkorhosts::CommandLine line;
  auto* frame = new velkorapp::MainFrame(line);
  std::vector<int> iconSizes;
  for (size_t i = 0; i < frame->GetIcons().GetIconCount(); ++i)
    iconSizes.push_back(frame->GetIcons().GetIconByIndex(i).GetWidth());
  EXPECT_EQ(iconSizes, (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
  frame->SetSize(0, 0, 400, 200);
  frame->Show();
  EXPECT_TRUE(PumpUntil([&] { return XIconWidth(frame) >= 16; }));
  // A window of the program nobody gave an icon: the toolkit's default.
  auto* lone = new wxDialog(nullptr, wxID_ANY, "Lone window", wxPoint(450, 0), wxSize(300, 150));
  lone->Show();
  EXPECT_TRUE(PumpUntil([&] { return XIconWidth(lone) >= 16; }));
  // The title bars, to look at (the window manager's frames included),
  // once the window manager has drawn them.
  wxImage picture;
  EXPECT_TRUE(PumpUntil([&] {
    // Where the window manager placed them, with their title bars.
    wxRect both = frame->GetScreenRect().Union(lone->GetScreenRect());
    both.Inflate(0, 30);
    both.Intersect(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    picture = qvtest::ScreenPicture(both);
    const unsigned char* p = picture.GetData();
    for (size_t i = 0; i < static_cast<size_t>(both.width) * both.height * 3; ++i)
      if (p[i] != 0) return true;
    return false;
  }));
  EXPECT_TRUE(SaveArtifact(picture, "velkor-look-title.png"));
  lone->Destroy();
  frame->Destroy();
  PumpUntil([] { return wxTopLevelWindows.IsEmpty(); }, 2000);
}

}  // namespace

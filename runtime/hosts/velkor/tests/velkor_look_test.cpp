// What the desktop shows of the runtime's window: the program's icon, on
// the window and, through the toolkit's default, on every other window the
// program opens.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/image.h>

#include <filesystem>

#include "velkorapp/velkorapp.h"
#include "velkorhosts/hostsettings.h"
#include "window_support.h"
// Last: the X server's headers come with it.
#include "qvtest/xscreen.h"

namespace {

using qvtest::XIconWidth;
using velkortest::PumpUntil;

TEST(VelkorLook, TheWindowAndAWindowWithoutOwnerCarryTheProgramsIcon) {
  velkorhosts::CommandLine line;
  auto* frame = new velkorapp::MainFrame(line);
  EXPECT_GE(frame->GetIcons().GetIconCount(), 2u);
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
  std::filesystem::create_directories(QV_ARTIFACT_DIR);
  picture.SaveFile(QV_ARTIFACT_DIR "/velkor-look-title.png", wxBITMAP_TYPE_PNG);
  lone->Destroy();
  frame->Destroy();
  PumpUntil([] { return wxTopLevelWindows.IsEmpty(); }, 2000);
}

}  // namespace

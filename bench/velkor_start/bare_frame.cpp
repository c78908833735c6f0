// The yardstick of velkor_start: a program of the runtime's toolkit that
// opens a frame showing one bitmap of the page's size and colour, and
// nothing else.
//   bare_frame WIDTH HEIGHT RRGGBB
#include <wx/wx.h>

#include <cstdlib>
#include <string>

namespace {
int g_width = 800, g_height = 600;
unsigned long g_colour = 0;
}  // namespace

class BareApp : public wxApp {
 public:
  bool OnInit() override {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bare");
    wxBitmap bitmap(g_width, g_height, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(wxBrush(wxColour((g_colour >> 16) & 0xFF, (g_colour >> 8) & 0xFF, g_colour & 0xFF)));
      dc.Clear();
    }
    new wxStaticBitmap(frame, wxID_ANY, bitmap);
    frame->SetClientSize(g_width, g_height);
    frame->Show();
    return true;
  }
};

wxIMPLEMENT_APP_NO_MAIN(BareApp);

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  g_width = std::atoi(argv[1]);
  g_height = std::atoi(argv[2]);
  g_colour = std::strtoul(argv[3], nullptr, 16);
  int wxArgc = 1;
  char* wxArgv[] = {argv[0], nullptr};
  return wxEntry(wxArgc, wxArgv);
}

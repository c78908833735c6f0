// The browser of the XML viewer: its module (and the browser engine under
// it) is loaded when the viewer first needs it, not with the program.
#include <fstream>
#include <string>

#include "gui_test_support.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;

// Whether the process has loaded a shared object whose path holds the text.
bool Loaded(const std::string& text) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

TEST_F(WindowsTest, TheBrowserIsLoadedWhenTheXmlViewerFirstShowsADocument) {
  UseTheBrowser();
  MakeFrame();
  EXPECT_FALSE(Loaded("libqv_webview")) << "the main window loaded the browser";
  EXPECT_FALSE(Loaded("libwebkit2gtk")) << "the main window loaded the browser engine";
  std::vector<wxDialog*> dialogs = qv::windows::MakeDialogGroup("XmlViewer", frame, *shell);
  EXPECT_TRUE(Loaded("libqv_webview"));
  EXPECT_TRUE(Loaded("libwebkit2gtk"));
  // The viewer shows the document in the browser.
  wxDialog* viewer = nullptr;
  for (wxDialog* dialog : dialogs)
    if (FindByClass(dialog, "WebView")) viewer = dialog;
  ASSERT_NE(viewer, nullptr) << "no dialog holds a browser";
  EXPECT_TRUE(ShowAndWait(viewer));
  for (wxDialog* dialog : dialogs) dialog->Destroy();
  PumpUntilIdle();
}

}  // namespace

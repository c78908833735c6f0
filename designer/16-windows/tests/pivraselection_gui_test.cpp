// "Pivra Object..." as a designer uses it: the package picked in "Pivra
// Selection", unpacked, and the scripted control drawn with the mouse.
#include <filesystem>

#include "qvcontrollib/pivrapkgmgr.h"
#include "qvobjects/script.h"
#include "qvpageview/pagetools.h"
#include "qvpageview/viewcommands.h"
#include "qvzip/zip.h"
#include "pivra_user.h"

namespace qvguitest {
namespace {

namespace fs = std::filesystem;

// Writes a zip of two entries. The manifest names design.js as the design script, so that name
// must match the second entry's. The ASSERT macros end only this helper: after a failure the
// calling test goes on and meets it later, at the count that Load returns.
void MakePackage(const fs::path& path, const std::string& name, const std::string& display) {
  fs::create_directories(path.parent_path());
  qv::zip::Writer writer;
  ASSERT_TRUE(writer.Open(path.string()));
  const std::string manifest = "<Manifest><Control Name=\"" + name + "\" DisplayName=\"" + display +
                               "\" Version=\"1.2\"><Description>A control of the test.</Description>"
                               "<DesignScript><Filename>design.js</Filename></DesignScript></Control></Manifest>";
  const std::string script = "// design";
  ASSERT_TRUE(writer.AddBytes("Manifest.xml", manifest.data(), manifest.size(), 1767225600));
  ASSERT_TRUE(writer.AddBytes("design.js", script.data(), script.size(), 1767225600));
  ASSERT_TRUE(writer.Close());
}

class PivraSelectionUse : public PivraUserTest {
 protected:
  // Answers nullptr on a failure instead of asserting, because the ASSERT macros need a function
  // that returns void; each caller asserts on the result.
  qv::windows::CPageViewWindow* ShowFirstPage() {
    MakeFrame();
    SizeFrame(1280, 900);
    CPrjDoc* demo = OpenDemo();
    if (!demo) return nullptr;
    frame->SyncProjects();
    CPrjItem* page = demo->FindPageByName(demo->GetFirstPageName());
    if (!page) return nullptr;
    frame->ShowPage(*demo, *page);
    // The wait's result is dropped on purpose: the lines below look at the active view again and
    // turn a timeout into nullptr.
    WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == page; });
    qv::windows::CPageViewWindow* window = frame->ActivePageView();
    if (!window || window->Page() != page) return nullptr;
    window->Raise();
    window->SetFocus();
    WaitUntil([&] { return window->IsShownOnScreen() && window->GetClientSize().x > 0; });
    return window;
  }
};

TEST_F(PivraSelectionUse, ThePickedPackageIsUnpackedAndTheControlDrawnOnThePage) {
  const fs::path installed = File("pivra");
  MakePackage(installed / "Clock.zip", "Clock", "Wall Clock");
  MakePackage(installed / "Meter.zip", "Meter", "Level Meter");
  qv::windows::CPageViewWindow* window = ShowFirstPage();
  ASSERT_NE(window, nullptr);
  CPivraPkgMgr& packages = shell->GetPivraPkgMgr();
  // The folder must be set before Load, which then counts the two zips made above.
  packages.SetInstalledFolder(installed.string().c_str());
  packages.SetSettingsFolder("");
  ASSERT_EQ(packages.Load(), 2);
  CPageView* view = window->View();
  // Declared outside the block so that it outlives the hand, whose handler writes it through a
  // reference.
  bool okWasDisabled = false;
  {
    DialogHand hand("Pivra Selection", [&](wxDialog& dialog) {
      auto* list = dynamic_cast<wxVListBox*>(dialog.FindWindow(104));
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->GetItemCount(), 2u);
      // Read before any entry is clicked, since choosing one is what enables OK.
      okWasDisabled = !dialog.FindWindow(wxID_OK)->IsEnabled();
      // Item 1 is the second row: ClickItem aims at y = 1 * 66 + 33 = 99. The checks after the
      // dialog expect Meter there, so Clock has to be listed first.
      ClickItem(list, 1);
      EXPECT_TRUE(WaitUntil([&] { return dialog.FindWindow(wxID_OK)->IsEnabled(); }, 3000));
      Shoot(dialog, "pivra-selection.png");
      Click(dialog.FindWindow(wxID_OK));
    });
    window->SetFocus();
    ClickTool("DrawingTools", qv::views::kCmdToolScript);
    // The click is the X server's at once, the window's once the program has
    // handled it (on a loaded machine later): its dialog is waited for.
    EXPECT_TRUE(WaitUntil([&] { return hand.Seen(); }));
  }
  EXPECT_TRUE(okWasDisabled);
  ASSERT_EQ(view->GetCurrentToolKind(), qv::views::kToolScript);
  EXPECT_EQ(view->GetScriptPackage().m_strControlName, "Meter");
  // A package is unpacked beside its zip, in a folder named "qvpdpm_" plus the control's name,
  // here qvpdpm_Meter.
  EXPECT_TRUE(fs::is_regular_file(installed / "qvpdpm_Meter" / "design.js"));
  EXPECT_TRUE(fs::is_regular_file(installed / "qvpdpm_Meter" / "qvpdpm.info"));

  // Drawn with the mouse on an empty part of the page.
  const size_t before = view->GetPageObjects().size();
  // The drag runs from (40, 40) to (140, 100) in the window's client coordinates. A failed
  // assertion inside DrawOnPage returns only from there, so the object count is checked next. The
  // new object is then taken from the end of the list.
  DrawOnPage(window, view, wxPoint(40, 40), wxPoint(90, 70), wxPoint(140, 100));
  ASSERT_EQ(view->GetPageObjects().size(), before + 1);
  auto* placed = dynamic_cast<CScript*>(view->GetPageObjects().back());
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->Package().m_strControlName, "Meter");
  EXPECT_EQ(placed->Package().m_strPackagePath, CString((installed / "qvpdpm_Meter").string().c_str()));
  // CheckShot answers with a text, and an empty one is the pass.
  EXPECT_EQ(CheckShot(SettledClientShot(window), "pivra-placed.png"), "");
}

TEST_F(PivraSelectionUse, WithoutPackagesTheNoticeStartsNoTool) {
  qv::windows::CPageViewWindow* window = ShowFirstPage();
  ASSERT_NE(window, nullptr);
  CPivraPkgMgr& packages = shell->GetPivraPkgMgr();
  packages.SetInstalledFolder(File("empty").c_str());
  packages.SetSettingsFolder("");
  packages.Load();
  CPageView* view = window->View();
  // The tool is remembered, not assumed, so the test holds whichever tool is current at the start.
  const int tool = view->GetCurrentToolKind();
  {
    DialogHand hand("Pivra Selection", [&](wxDialog& dialog) {
      auto* list = dynamic_cast<wxVListBox*>(dialog.FindWindow(104));
      ASSERT_NE(list, nullptr);
      // With no package the list still has one row, the notice. It can be selected and it enables
      // OK like a package does, but OK must then leave the tool as it was.
      EXPECT_EQ(list->GetItemCount(), 1u);
      EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled());
      ClickItem(list, 0);
      EXPECT_TRUE(WaitUntil([&] { return dialog.FindWindow(wxID_OK)->IsEnabled(); }, 3000));
      Shoot(dialog, "pivra-selection-empty.png");
      Click(dialog.FindWindow(wxID_OK));
    });
    window->SetFocus();
    ClickTool("DrawingTools", qv::views::kCmdToolScript);
    // The click is the X server's at once, the window's once the program has
    // handled it (on a loaded machine later): its dialog is waited for.
    EXPECT_TRUE(WaitUntil([&] { return hand.Seen(); }));
  }
  EXPECT_EQ(view->GetCurrentToolKind(), tool);
}

}  // namespace
}  // namespace qvguitest

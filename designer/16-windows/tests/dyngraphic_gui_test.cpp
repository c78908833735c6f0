// A button's dynamic graphic as a designer sets it on a panel with dynamic
// graphics: the "Dynamic Graphic" tool of its "Graphic" page, a default
// path typed, the placeholder picture shown in the preview and on the
// page, the values kept through saving and reading the project again, and
// the project compiled.
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "graphicpage_gui_support.h"
#include "objectdialog_driver.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/imagestates.h"

namespace {

using namespace qvguitest;

constexpr const char* kPlaceholder = "~Norvane Dynamic Graphic.jpg";

}  // namespace

TEST_F(GraphicPageWindowsTest, AButtonsDynamicGraphicPathShowsThePlaceholderAndIsKeptAndCompiled) {
  // A project for the desk panel with dynamic graphics, opened and shown
  // (the test's data folder stands in for the program's).
  qv::windows::CPageViewWindow* window = OpenDynamicGraphicPage("camera.qvp", "Camera");
  ASSERT_NE(window, nullptr);
  CPageView& view = *window->View();
  CDrawObj* button = PlaceObject(*window, 20, CRect(200, 150, 360, 270));
  ASSERT_NE(button, nullptr);
  CPrjDoc* document = dynamic_cast<CPrjDoc*>(button->GetDocument());
  ASSERT_NE(document, nullptr);
  auto* state = dynamic_cast<CButtonPropState*>(button->GetInactivePropState(-1));
  ASSERT_NE(state, nullptr);

  wxTextCtrl* path = nullptr;
  ModalDriver driver({
      GraphicTabStep(),
      {[] { return ShownObjectDialog() && Shown<wxChoice>(ShownObjectDialog(), "m_toolList"); },
       [&] {
         wxChoice& tools = *Shown<wxChoice>(ShownObjectDialog(), "m_toolList");
         wxString listed;
         for (unsigned i = 0; i < tools.GetCount(); ++i) listed += tools.GetString(i) + "; ";
         EXPECT_NE(tools.FindString("Dynamic Graphic"), wxNOT_FOUND) << listed.utf8_string();
         ChooseEntry(tools, "Dynamic Graphic");
       }},
      // The panel's path box: clicked, then the path typed.
      {[&] { return (path = Shown<wxTextCtrl>(ShownObjectDialog(), "m_defaultPath")) != nullptr; },
       [&] {
         PumpUntilIdle();
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "dynamic-graphic-panel.png"), "");
         EXPECT_TRUE(path->IsEnabled());
         ClickOn(path);
       }},
      {[&] { return path->HasFocus(); }, [] { wxUIActionSimulator().Text("cams/still.jpg"); }},
      // The placeholder stands in the state at once, the preview shows it.
      {[&] { return path->GetValue() == "cams/still.jpg" && state->GetImageName() == kPlaceholder; },
       [&] {
         PumpUntilIdle();
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "dynamic-graphic-placeholder.png"), "");
         ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
       }},
  });
  DoubleClickOn(*window, view, *button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 40000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 5u);

  // The state keeps the path and shows the placeholder, which the project
  // now holds.
  EXPECT_STREQ(state->m_dynamic.defaultPath.GetString(), "cams/still.jpg");
  EXPECT_STREQ(state->GetImageName().GetString(), kPlaceholder);
  EXPECT_NE(document->FindResource(CResourceItem::kImage, kPlaceholder), nullptr);
  view.InvalidateAll();
  EXPECT_EQ(CheckShot(WaitUntilShownAsPainted(window, view), "dynamic-graphic-on-page.png"), "");

  // Saved and compiled; read again, the button keeps its dynamic graphic.
  const std::string log = SaveAndCompile(*frame, *window, *document);
  EXPECT_TRUE(CompiledWell(log)) << log;
  // (A copy: the program holds the project open.)
  std::filesystem::copy_file(File("projects/camera.qvp"), File("projects/camera-copy.qvp"));
  CPrjDoc reread;
  reread.UseProjectContext(&shell->GetProjectContext());
  ASSERT_TRUE(reread.OnOpenDocument(Path("projects/camera-copy.qvp")))
      << (messages.empty() ? std::string() : messages.back());
  CDrawObj* again = nullptr;
  CPrjDocIterator it(&reread);
  for (CPrjItem* page = it.GetFirstPage(); page && !again; page = it.GetNextPage())
    for (POSITION pos = page->GetDrawObjList()->GetHeadPosition(); pos;)
      if (auto* object = static_cast<CDrawObj*>(page->GetDrawObjList()->GetNext(pos));
          object && object->GetClassID() == 20)
        again = object;
  ASSERT_NE(again, nullptr);
  auto* kept = dynamic_cast<CButtonPropState*>(again->GetInactivePropState(-1));
  ASSERT_NE(kept, nullptr);
  EXPECT_STREQ(kept->m_dynamic.defaultPath.GetString(), "cams/still.jpg");
  EXPECT_STREQ(kept->GetImageName().GetString(), kPlaceholder);
}

// A legend keeps a dynamic graphic in each state as a button does: a path
// typed into its "Graphic" page's dynamic-graphic panel and a refresh rate
// are the state's once OK is clicked, and the page shows them again when
// the dialog is opened once more.
TEST_F(GraphicPageWindowsTest, ALegendsDynamicGraphicTypedOnItsGraphicPageIsItsStatesAndShownAgain) {
  qv::windows::CPageViewWindow* window = OpenDynamicGraphicPage("hall.qvp", "Hall");
  ASSERT_NE(window, nullptr);
  CPageView& view = *window->View();
  CDrawObj* legend = PlaceObject(*window, 11, CRect(200, 150, 360, 270));
  ASSERT_NE(legend, nullptr);
  auto* state = dynamic_cast<CLegendPropState*>(legend->GetInactivePropState(-1));
  ASSERT_NE(state, nullptr);

  // The graphic page's dynamic-graphic panel, its path and refresh boxes
  // clicked and typed into, then OK.
  wxTextCtrl* path = nullptr;
  wxTextCtrl* rate = nullptr;
  const auto toolStep =
      ModalDriver::Step{[] { return ShownObjectDialog() && Shown<wxChoice>(ShownObjectDialog(), "m_toolList"); },
                        [] { ChooseEntry(*Shown<wxChoice>(ShownObjectDialog(), "m_toolList"), "Dynamic Graphic"); }};
  ModalDriver typing({
      GraphicTabStep(),
      toolStep,
      {[&] { return (path = Shown<wxTextCtrl>(ShownObjectDialog(), "m_defaultPath")) != nullptr; },
       [&] { ClickOn(path); }},
      {[&] { return path->HasFocus(); }, [] { wxUIActionSimulator().Text("cams/hall.jpg"); }},
      {[&] {
         return path->GetValue() == "cams/hall.jpg" &&
                (rate = Shown<wxTextCtrl>(ShownObjectDialog(), "m_refreshRate")) != nullptr;
       },
       [&] { ClickOn(rate); }},
      {[&] { return rate->HasFocus(); },
       [&] {
         rate->SelectAll();
         wxUIActionSimulator().Text("7");
       }},
      {[&] { return rate->GetValue() == "7"; },
       [&] {
         PumpUntilIdle();
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "legend-dynamic-graphic.png"), "");
         ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
       }},
  });
  DoubleClickOn(*window, view, *legend);
  ASSERT_TRUE(WaitUntil([&] { return typing.Done() && !ShownObjectDialog(); }, 40000)) << typing.StepsTaken();
  EXPECT_EQ(typing.StepsTaken(), 7u);
  EXPECT_STREQ(state->m_dynamic.defaultPath.GetString(), "cams/hall.jpg");
  EXPECT_EQ(state->m_dynamic.refreshRate, 7);
  EXPECT_STREQ(state->GetImageName().GetString(), kPlaceholder);

  // Opened again, the panel shows what the state keeps; Cancel.
  wxString shownPath, shownRate;
  ModalDriver reading({
      GraphicTabStep(),
      toolStep,
      {[&] {
         path = Shown<wxTextCtrl>(ShownObjectDialog(), "m_defaultPath");
         rate = Shown<wxTextCtrl>(ShownObjectDialog(), "m_refreshRate");
         return path && rate;
       },
       [&] {
         shownPath = path->GetValue();
         shownRate = rate->GetValue();
         ClickOn(ShownObjectDialog()->FindWindow(wxID_CANCEL));
       }},
  });
  DoubleClickOn(*window, view, *legend);
  ASSERT_TRUE(WaitUntil([&] { return reading.Done() && !ShownObjectDialog(); }, 40000)) << reading.StepsTaken();
  EXPECT_EQ(reading.StepsTaken(), 3u);
  EXPECT_EQ(shownPath, "cams/hall.jpg");
  EXPECT_EQ(shownRate, "7");
}

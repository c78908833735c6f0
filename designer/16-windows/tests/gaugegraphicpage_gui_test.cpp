// The gauge's "Indicator Graphic" page as a designer uses it: a double
// click on the gauge opens its dialog, the indicator's tab chooses a
// picture in the graphic file dialog and places it; OK is one undo step,
// the page shows the picture and the compiled gauge's indicator carries
// it while its face keeps none.
#include <wx/button.h>
#include <wx/filectrl.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>

// The runtime's data library reads the compiled package (its headers
// before the X server's).
#include "velkordata/prjxdata.h"
#include "velkordata/xdata.h"
#include "velkorhosts/webhosts.h"

#include "graphicpage_gui_support.h"
#include "objectdialog_driver.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvmodel/gaugestates.h"
#include "qvsettings/profile.h"

namespace {

using namespace qvguitest;

}  // namespace

TEST_F(GraphicPageWindowsTest, AGaugesIndicatorPictureChosenOnItsOwnPageIsShownAndCompiledWithoutTheFace) {
  qv::windows::CPageViewWindow* window = OpenRuntimePage("meter.qvp", "Meter");
  ASSERT_NE(window, nullptr);
  CPageView& view = *window->View();
  CDrawObj* gauge = PlaceObject(*window, 18, CRect(300, 200, 500, 260));
  ASSERT_NE(gauge, nullptr);
  CPrjDoc* document = dynamic_cast<CPrjDoc*>(gauge->GetDocument());
  ASSERT_NE(document, nullptr);

  StartFileDialogIn(File("needles"));
  const std::string needle = WritePngPicture(File("needles/needle.png"), 24, 40, {220, 30, 30, 255});

  wxFileCtrl* files = nullptr;
  ModalDriver driver({
      {[] { return ShownObjectDialog() && Shown<wxNotebook>(ShownObjectDialog(), "m_sheet"); },
       [] { EXPECT_TRUE(ClickSheetTab(*ShownObjectDialog(), "Indicator Graphic")); }},
      {[] {
         auto* sheet = ShownObjectDialog() ? Shown<wxNotebook>(ShownObjectDialog(), "m_sheet") : nullptr;
         return sheet && sheet->GetPageText(static_cast<size_t>(sheet->GetSelection())) == "Indicator Graphic" &&
                Shown<wxButton>(ShownObjectDialog(), "m_browse");
       },
       [] {
         PumpUntilIdle();
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "gauge-indicator-page-empty.png"), "");
         ClickOn(Shown<wxButton>(ShownObjectDialog(), "m_browse"));
       }},
      ClickFirstFileStep(files, File("needles")),
      ConfirmFileStep(files, needle),
      {[&] { return !ShownGraphicFileDialog() && ShownObjectDialog(); },
       [&] {
         PumpUntilIdle();
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "gauge-indicator-page-chosen.png"), "");
         ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
       }},
  });
  DoubleClickOn(*window, view, *gauge);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 40000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 5u);

  auto* state = dynamic_cast<qv::model::GaugeLikePropState*>(gauge->GetInactivePropState(-1));
  ASSERT_NE(state, nullptr);
  state->SelectImage(1);
  EXPECT_STREQ(state->GetImageName().GetString(), "needle.png");
  CResourceItem* stored = document->FindResource(CResourceItem::kImage, "needle.png");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(state->GetResourceItem(), stored);
  state->SelectImage(0);
  EXPECT_TRUE(state->GetImageName().IsEmpty());

  // The page shows the needle inside the gauge's bar, which starts half
  // way on a gauge of signed feedback, as in the runtime before any value
  // comes.
  state->SetSignedFeedback(1);
  view.InvalidateAll();
  const wxImage shown = WaitUntilShownAsPainted(window, view);
  EXPECT_EQ(CheckShot(shown, "gauge-indicator-on-page.png"), "");
  int red = 0;
  for (int y = 200; y < 260; ++y)
    for (int x = 300; x < 500; ++x) {
      CPoint point(x, y);
      view.DocToClient(point);
      if (shown.GetRed(point.x, point.y) == 220 && shown.GetGreen(point.x, point.y) == 30) ++red;
    }
  EXPECT_GT(red, 0);

  // Saved and compiled: the indicator carries the picture.
  const std::string log = SaveAndCompile(*frame, *window, *document);
  ASSERT_TRUE(CompiledWell(log)) << log;
  std::string folder, error;
  ASSERT_TRUE(velkorhosts::OpenPackage(File("projects/meter.qvz"), File("package"), folder, error)) << error;
  CPrjXData data;
  ASSERT_EQ(data.ReadDataFromFile(folder.c_str(), nullptr), 1) << data.GetLoadError();
  CObjXData* compiled = nullptr;
  for (CPageXData* page = data.GetFirstPage(); page; page = data.GetNextPage())
    if (std::string(page->GetPageName()) == "Meter")
      for (CObjXData* object = page->GetFirstObj(); object; object = page->GetNextObj())
        if (object->GetClassId() == 18) compiled = object;
  ASSERT_NE(compiled, nullptr);
  auto* compiledState = dynamic_cast<CIndicatorStateXData*>(compiled->GetFirstInactiveState());
  ASSERT_NE(compiledState, nullptr);
  ASSERT_NE(compiledState->GetIndicatorGraphicState(), nullptr);
  const char* name = compiledState->GetIndicatorGraphicState()->GetGraphicName();
  EXPECT_TRUE(name && std::string(name).rfind("needle", 0) == 0) << (name ? name : "(none)");
  const char* faceName =
      compiledState->GetGraphicState() ? compiledState->GetGraphicState()->GetGraphicName() : nullptr;
  EXPECT_TRUE(!faceName || !*faceName) << faceName;

  // The whole dialog is one step back.
  CDrawObj* undone = UndoneInPlaceOf(*frame, view, gauge);
  ASSERT_NE(undone, nullptr);
  auto* before = dynamic_cast<qv::model::GaugeLikePropState*>(undone->GetInactivePropState(-1));
  ASSERT_NE(before, nullptr);
  before->SelectImage(1);
  EXPECT_TRUE(before->GetImageName().IsEmpty());
  before->SelectImage(0);
}

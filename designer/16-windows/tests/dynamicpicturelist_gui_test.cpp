// The "Graphic" page of a button in dynamic-graphic mode: the list of the
// project's pictures shown beside the tools, the page's picture selected
// in it, another one chosen with the keys, shown in the preview and kept
// by the state on OK.
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <memory>

#include "graphicpage_gui_support.h"
#include "objectdialog_driver.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/propstate.h"
#include "qvobjdialogs/graphicpage.h"
#include "qvobjdialogs/monodialogs.h"
#include "qvpanelcaps/pnl.h"
#include "qvwindows/windowdialogs.h"

namespace {

using namespace qvguitest;

}  // namespace

// The dialog is built here from a model instead of being opened from the page view, so the test
// can put the graphic page in dynamic mode before anything is shown.
TEST_F(GraphicPageWindowsTest, InDynamicModeAPictureOfTheProjectIsChosenFromItsListWithTheKeys) {
  qv::windows::CPageViewWindow* window = OpenRuntimePage("pictures.qvp", "Pictures");
  ASSERT_NE(window, nullptr);
  CDrawObj* button = PlaceObject(*window, 20, CRect(200, 150, 360, 270));
  ASSERT_NE(button, nullptr);
  CPrjDoc* document = dynamic_cast<CPrjDoc*>(button->GetDocument());
  ASSERT_NE(document, nullptr);
  std::filesystem::create_directories(File("pictures"));
  // Listed letter case aside: "arrow.png" before "Zed.png".
  const struct {
    const char* name;
    qv::image::Rgba colour;
  } pictures[] = {{"Zed.png", {0, 160, 0, 255}}, {"arrow.png", {200, 0, 0, 255}}};
  // Added in the order Zed, arrow, which is also byte order ('Z' is 90, 'a' is 97), so neither of
  // those orders passes the check of the list below.
  for (const auto& picture : pictures) {
    const std::string path = WritePngPicture(File(std::string("pictures/") + picture.name), 60, 40, picture.colour);
    ASSERT_NE(document->AddResource(CResourceItem::kImage, Path(std::string("pictures/") + picture.name), FALSE),
              nullptr)
        << path;
  }
  CDrawObjPropState* state = button->GetInactivePropState(-1);
  ASSERT_NE(state, nullptr);
  // The name is set before the model loads, so the list should open on entry 0 and one Down key
  // has entry 1 to move to.
  state->SetImageName("arrow.png");

  std::unique_ptr<qv::objdialogs::CObjectPropDialog> model =
      qv::objdialogs::CreateObjectPropDialog(*button, "Button Properties", pnlGetPanelCode(), false);
  ASSERT_NE(model, nullptr);
  qv::objdialogs::CObjectGraphicPage* page = nullptr;
  for (int i = 0; i < model->GetSheet().GetPageCount() && !page; ++i)
    page = dynamic_cast<qv::objdialogs::CObjectGraphicPage*>(model->GetSheet().GetPage(i));
  ASSERT_NE(page, nullptr);
  // Set before the load and before the dialog is made, because the second step waits until
  // m_dynamicList is shown.
  page->SetDynamicMode(1);
  model->LoadFromObject();

  // Filled in by the second step's condition; the later steps run after it and rely on it.
  wxChoice* list = nullptr;
  // Made before ShowModal, which blocks: the steps have to run while the dialog is open.
  ModalDriver driver({
      GraphicTabStep(),
      {[&] { return ShownObjectDialog() && (list = Shown<wxChoice>(ShownObjectDialog(), "m_dynamicList")) != nullptr; },
       [&] {
         // A failed ASSERT leaves only this lambda, which guards the two reads by index below.
         ASSERT_EQ(list->GetCount(), 2u);
         EXPECT_EQ(list->GetString(0), "arrow.png");
         EXPECT_EQ(list->GetString(1), "Zed.png");
         EXPECT_EQ(list->GetSelection(), 0);
         PumpUntilIdle();
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "dynamic-picture-list.png"), "");
         // A simulated key goes to whatever has the focus, so the next step waits for it.
         list->SetFocus();
       }},
      {[&] { return list->HasFocus(); }, [] { wxUIActionSimulator().Char(WXK_DOWN); }},
      {[&] { return list->GetSelection() == 1 && state->GetImageName() == "Zed.png"; },
       [&] {
         PumpUntilIdle();
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "dynamic-picture-chosen.png"), "");
         ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
       }},
  });
  int result = wxID_CANCEL;
  {
    // The block destroys the dialog before the model it refers to is stored.
    std::unique_ptr<wxDialog> dialog(qv::windows::MakeObjectPropertiesDialog(frame, *model));
    result = dialog->ShowModal();
  }
  EXPECT_TRUE(driver.Done()) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 4u);
  ASSERT_EQ(result, wxID_OK);
  // The state already had the new name before OK was clicked; this checks that storing keeps it.
  model->StoreToObject();
  EXPECT_STREQ(state->GetImageName().GetString(), "Zed.png");
  // Compares pointers: the state must refer to the document's own entry.
  EXPECT_EQ(state->GetResourceItem(), document->FindResource(CResourceItem::kImage, "Zed.png"));
}

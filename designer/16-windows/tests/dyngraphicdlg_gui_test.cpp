// "Graphics", the dynamic-graphic dialog, as the designer reaches it: the
// value button of a scripted control's dynamic-graphic row opens it over
// the grid; a picture chosen in its list with the keys, the serial path
// join switched on and given the next free join go to the row as one undo step, and Cancel
// changes nothing.
#include <wx/checkbox.h>
#include <wx/odcombo.h>
#include <wx/popupwin.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "gridcells_driver.h"
#include "objectdialog_driver.h"
#include "synthetic_user.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvobjects/script.h"
#include "qvproperties/property.h"

namespace {

using namespace qvguitest;

wxDialog* ShownGraphics() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(window);
        dialog && dialog->IsModal() && dialog->IsShown() && dialog->GetTitle() == "Graphics")
      return dialog;
  return nullptr;
}

// Whether the keys go to the window (or a part of it).
bool HasKeys(wxWindow* window) {
  for (wxWindow* at = wxWindow::FindFocus(); at; at = at->GetParent())
    if (at == window) return true;
  return false;
}

// The picture popup of the dialog's resource list, when it is shown.
wxPopupWindow* ShownPicture(wxDialog* dialog) {
  for (wxWindow* child : dialog->GetChildren())
    if (auto* popup = dynamic_cast<wxPopupWindow*>(child); popup && popup->IsShown()) return popup;
  return nullptr;
}

bool AddPicture(CPrjDoc& document, const std::string& path);

class DynamicGraphicUse : public GridCellsTest {
 protected:
  // A scripted control on the demo's first page with a dynamic-graphic
  // row, and a picture of the project the row may show; the control
  // selected, its rows in the grid.
  bool SelectScriptedControl() {
    session = OpenDemoWithPropertyGrid();
    if (!session.grid) return false;
    grid = session.grid;
    if (!AddPicture(*session.page->GetDocument(), File("Aerial.png"))) return false;
    CDrawObj* object = CQWNObjectFactory().NewObject(35, TRUE, 40, 300, 200, 380);
    control = dynamic_cast<CScript*>(object);
    if (!control) return false;
    control->SetObjectName("Camera");
    picture = control->GetPropertyTree()->AddChildProperty("Picture", "Picture", 14, 0);
    picture->SetScriptFlags(1);
    picture->SetValue("<None>");
    picture->SetEditorText("|0|0| |0|0|0");
    object->SetPageItem(session.page);
    if (session.page->AddObject(object) != 1) return false;
    session.view->SelectDrawObj(object);
    return WaitUntil([&] { return grid->Rows().GetRootProperty() == control->GetPropertyTree(); });
  }
  // The row as the control holds it now (an undo reads the control's
  // rows back from its record).
  CProperty* Picture() const { return control->GetPropertyTree()->FindPropertyByDisplayName("Picture"); }
  CScript* control = nullptr;
  CProperty* picture = nullptr;
};

// A picture file of one colour taken into the project under that name.
bool AddPicture(CPrjDoc& document, const std::string& path) {
  qv::image::Image image(30, 20, qv::image::Rgba{20, 160, 40, 255});
  std::vector<std::uint8_t> bytes;
  if (!qv::image::EncodePng(image, bytes)) return false;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return document.AddResource(CResourceItem::kImage, CString(path.c_str()), FALSE) != nullptr;
}

TEST_F(DynamicGraphicUse, APictureAndASerialPathJoinChosenInTheDialogAreOneUndoStepOfTheRow) {
  ASSERT_TRUE(SelectScriptedControl());
  const int row = RowNamed("Picture", qv::propgrid::kControlDynamicGraphic);
  ASSERT_GE(row, 0);
  const int steps = Steps();
  wxUIActionSimulator keys;
  std::string seen;
  int join = 0;
  ModalDriver driver({
      {[] { return ShownGraphics() != nullptr; },
       [&] {
         wxDialog* dialog = ShownGraphics();
         auto* list = Shown<wxOwnerDrawnComboBox>(dialog, "m_resource");
         ASSERT_NE(list, nullptr);
         // No serial path join is checked: the first entry stands for the
         // picture that comes from outside.
         EXPECT_EQ(list->GetString(0), "<Default>");
         EXPECT_NE(list->FindString("Aerial.png"), wxNOT_FOUND);
         // "Default Path:" is checked: the serial join's box is not usable.
         EXPECT_TRUE(Shown<wxCheckBox>(dialog, "m_useDefaultPath")->GetValue());
         EXPECT_FALSE(Shown<wxComboBox>(dialog, "m_serialJoin")->IsEnabled());
         EXPECT_EQ(CheckShot(SettledClientShot(dialog), "dynamic-graphic-opened.png"), "");
         ClickOn(Shown<wxCheckBox>(dialog, "m_useSerialJoin"));
       }},
      // The serial path join box is usable once its check is on.
      {[] { return ShownGraphics() && Shown<wxComboBox>(ShownGraphics(), "m_serialJoin")->IsEnabled(); },
       [&] {
         wxDialog* dialog = ShownGraphics();
         // Checked with no join: no picture comes from outside.
         EXPECT_EQ(Shown<wxOwnerDrawnComboBox>(dialog, "m_resource")->GetString(0), "<None>");
         ClickOn(Shown<wxButton>(dialog, "m_serialAuto"));
       }},
      // A join makes the first entry "<Default>"; the picture is chosen
      // with the keys in the list.
      {[&] {
         wxDialog* dialog = ShownGraphics();
         if (dialog)
           seen = std::string(Shown<wxComboBox>(dialog, "m_serialJoin")->GetValue().utf8_str()) + " / " +
                  std::string(Shown<wxOwnerDrawnComboBox>(dialog, "m_resource")->GetString(0).utf8_str());
         if (dialog) join = std::atoi(Shown<wxComboBox>(dialog, "m_serialJoin")->GetValue().utf8_str());
         return join > 0 && Shown<wxOwnerDrawnComboBox>(dialog, "m_resource")->GetString(0) == "<Default>";
       },
       [&] { Shown<wxOwnerDrawnComboBox>(ShownGraphics(), "m_resource")->SetFocus(); }},
      {[] {
         auto* list = ShownGraphics() ? Shown<wxOwnerDrawnComboBox>(ShownGraphics(), "m_resource") : nullptr;
         return list && HasKeys(list);
       },
       [&] {
         auto* list = Shown<wxOwnerDrawnComboBox>(ShownGraphics(), "m_resource");
         for (int i = list->GetSelection(); i < list->FindString("Aerial.png"); ++i) keys.Char(WXK_DOWN);
       }},
      {[] {
         auto* list = ShownGraphics() ? Shown<wxOwnerDrawnComboBox>(ShownGraphics(), "m_resource") : nullptr;
         return list && list->GetValue() == "Aerial.png";
       },
       [&] {
         EXPECT_EQ(CheckShot(SettledClientShot(ShownGraphics()), "dynamic-graphic-chosen.png"), "");
         ClickOn(ShownGraphics()->FindWindow(wxID_OK));
       }},
  });
  ASSERT_TRUE(PressValueButton(row));
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownGraphics(); }, 30000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 5u) << seen;
  const CString joinText = CString("Serial Join:") + std::to_string(join).c_str();
  ASSERT_TRUE(WaitUntil([&] { return picture->GetValue() == joinText; })) << picture->GetValue().GetString();
  EXPECT_EQ(picture->GetEditorText(), CString("|0|") + std::to_string(join).c_str() + "| |0|0|0");
  EXPECT_EQ(picture->GetImagePath(), "Aerial.png");
  EXPECT_TRUE(picture->UsesSerialPath());
  EXPECT_TRUE(WaitUntil([&] {
    return CellText(RowNamed("Picture", qv::propgrid::kControlDynamicGraphic)) == wxString(joinText.GetString());
  }));
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(CheckShot(SettledClientShot(frame->GetObjPropBar()), "dynamic-graphic-row.png"), "");
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_TRUE(WaitUntil([&] { return Picture() && Picture()->GetEditorText() == "|0|0| |0|0|0"; }));
  ASSERT_NE(Picture(), nullptr);
  EXPECT_EQ(Picture()->GetValue(), "<None>");
  EXPECT_EQ(Picture()->GetImagePath(), "");
  // And back again.
  frame->RunCommand(qv::views::kCmdRedo);
  EXPECT_TRUE(WaitUntil([&] { return Picture() && Picture()->GetValue() == joinText; }));
}

TEST_F(DynamicGraphicUse, EnterOpensItAndCancelLeavesTheRowAndRecordsNothing) {
  ASSERT_TRUE(SelectScriptedControl());
  const int row = RowNamed("Picture", qv::propgrid::kControlDynamicGraphic);
  ASSERT_GE(row, 0);
  const int steps = Steps();
  ModalDriver driver({
      {[] { return ShownGraphics() != nullptr; },
       [&] {
         wxDialog* dialog = ShownGraphics();
         ClickOn(Shown<wxCheckBox>(dialog, "m_useSerialJoin"));
       }},
      {[] { return ShownGraphics() && Shown<wxCheckBox>(ShownGraphics(), "m_useSerialJoin")->GetValue(); },
       [&] { ClickOn(ShownGraphics()->FindWindow(wxID_CANCEL)); }},
  });
  // Enter on the row opens it as its button does.
  ASSERT_TRUE(ClickCell(row));
  // The grid itself, not the cell's editor, has the keys.
  grid->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return grid->HasFocus(); }));
  wxUIActionSimulator keys;
  keys.Char(WXK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownGraphics(); }, 30000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 2u);
  // The keys are back in the grid.
  EXPECT_TRUE(WaitUntil([&] { return grid->HasFocus(); }));
  PumpUntilIdle();
  EXPECT_EQ(picture->GetValue(), "<None>");
  EXPECT_EQ(picture->GetEditorText(), "|0|0| |0|0|0");
  EXPECT_FALSE(picture->UsesSerialPath());
  EXPECT_EQ(Steps(), steps);
}

// A serial path join typed into its box one key at a time, as a person
// types, over the box's selected text: every key stays (the box is not
// selected again after each key), and OK gives the row that join.
TEST_F(DynamicGraphicUse, ASerialPathJoinTypedKeyByKeyKeepsEveryKey) {
  ASSERT_TRUE(SelectScriptedControl());
  const int row = RowNamed("Picture", qv::propgrid::kControlDynamicGraphic);
  ASSERT_GE(row, 0);
  wxUIActionSimulator keys;
  auto box = [] { return ShownGraphics() ? Shown<wxComboBox>(ShownGraphics(), "m_serialJoin") : nullptr; };
  std::string seen;
  auto shows = [&](const char* text) {
    if (!box()) return false;
    seen = box()->GetValue().utf8_str();
    return seen == text;
  };
  ModalDriver driver({
      {[] { return ShownGraphics() != nullptr; },
       [&] { ClickOn(Shown<wxCheckBox>(ShownGraphics(), "m_useSerialJoin")); }},
      {[&] { return box() && box()->IsEnabled(); }, [&] { ClickOn(box()); }},
      {[&] { return box() && HasKeys(box()); },
       [&] {
         box()->SelectAll();
         keys.Char('1');
       }},
      {[&] { return shows("1"); }, [&] { keys.Char('2'); }},
      {[&] { return shows("12"); }, [&] { ClickOn(ShownGraphics()->FindWindow(wxID_OK)); }},
  });
  ASSERT_TRUE(PressValueButton(row));
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownGraphics(); }, 30000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 5u) << "the box showed " << seen;
  EXPECT_TRUE(WaitUntil([&] { return picture->GetValue() == "Serial Join:12"; })) << picture->GetValue().GetString();
  EXPECT_EQ(picture->GetEditorText(), "|0|12| |0|0|0");
}

// The dropped resource list shows the picture of the entry under the
// pointer beside it, and puts it away when it closes.
TEST_F(DynamicGraphicUse, TheResourceListPreviewsThePictureUnderThePointer) {
  ASSERT_TRUE(SelectScriptedControl());
  const int row = RowNamed("Picture", qv::propgrid::kControlDynamicGraphic);
  ASSERT_GE(row, 0);
  Mouse mouse;
  auto list = [] { return Shown<wxOwnerDrawnComboBox>(ShownGraphics(), "m_resource"); };
  wxRect shownAt;
  ModalDriver driver({
      {[] { return ShownGraphics() != nullptr; }, [&] { list()->Popup(); }},
      {[&] { return ShownGraphics() && list()->IsPopupShown(); },
       [&] {
         auto* entries = dynamic_cast<wxVListBoxComboPopup*>(list()->GetPopupControl());
         ASSERT_NE(entries, nullptr);
         const wxRect item = entries->GetItemRect(static_cast<size_t>(list()->FindString("Aerial.png")));
         EXPECT_TRUE(mouse.MoveTo(entries, wxPoint(item.x + item.width / 3, item.y + item.height / 2)));
       },
       std::chrono::seconds(2)},
      {[&] { return ShownGraphics() && ShownPicture(ShownGraphics()); },
       [&] {
         shownAt = ShownPicture(ShownGraphics())->GetScreenRect();
         // Left of the list, as large as a preview.
         EXPECT_LE(shownAt.GetRight(), list()->GetPopupControl()->GetControl()->GetScreenRect().x + 1);
         EXPECT_EQ(shownAt.GetSize(), wxSize(150, 100));
         EXPECT_EQ(
             CheckShot(SettledShot(wxRect(shownAt.GetTopLeft() - wxPoint(0, 40), wxSize(shownAt.width + 320, 220))),
                       "dynamic-graphic-preview.png"),
             "");
         list()->Dismiss();
       }},
      {[&] { return ShownGraphics() && !list()->IsPopupShown() && !ShownPicture(ShownGraphics()); },
       [&] { ClickOn(ShownGraphics()->FindWindow(wxID_CANCEL)); }},
  });
  ASSERT_TRUE(PressValueButton(row));
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownGraphics(); }, 30000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 4u);
  EXPECT_FALSE(shownAt.IsEmpty());
}

// A graphic's name too long for the closed list shows whole in the list's
// tip while the pointer is over it; a short one shows none.
TEST_F(DynamicGraphicUse, AGraphicNameTooLongForTheListShowsWholeInItsTip) {
  ASSERT_TRUE(SelectScriptedControl());
  const std::string longName = "a-camera-picture-whose-name-is-far-too-long-for-the-box.png";
  ASSERT_TRUE(AddPicture(*session.page->GetDocument(), File(longName)));
  picture->SetImagePath(longName.c_str());
  const int row = RowNamed("Picture", qv::propgrid::kControlDynamicGraphic);
  ASSERT_GE(row, 0);
  Mouse mouse;
  auto list = [] { return Shown<wxOwnerDrawnComboBox>(ShownGraphics(), "m_resource"); };
  wxString tipOfLong = "unset", tipOfShort = "unset";
  ModalDriver driver({
      {[] { return ShownGraphics() != nullptr; },
       [&] {
         EXPECT_EQ(list()->GetValue(), wxString(longName));
         EXPECT_TRUE(mouse.MoveTo(list(), wxPoint(20, list()->GetClientSize().y / 2)));
       },
       std::chrono::seconds(2)},
      {[&] { return ShownGraphics() && list()->GetToolTip() != nullptr; },
       [&] {
         tipOfLong = list()->GetToolTipText();
         // A short name: the pointer moved over it again shows no tip.
         list()->SetSelection(list()->FindString("Aerial.png"));
         EXPECT_TRUE(mouse.MoveTo(list(), wxPoint(30, list()->GetClientSize().y / 2)));
       },
       std::chrono::seconds(2)},
      {[&] { return ShownGraphics() && list()->GetToolTip() == nullptr; },
       [&] {
         tipOfShort = "";
         ClickOn(ShownGraphics()->FindWindow(wxID_CANCEL));
       }},
  });
  ASSERT_TRUE(PressValueButton(row));
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownGraphics(); }, 30000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 3u);
  EXPECT_EQ(tipOfLong, wxString(longName));
  EXPECT_EQ(tipOfShort, "");
}

}  // namespace

// The object property dialogs as a designer meets them: opened from the
// page view by a double click or by Enter on the selected object, edited
// with the mouse and keys, closed with OK (one undo step) or Cancel (the
// object as it was, byte for byte).
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "gui_test_support.h"
#include "objectdialog_driver.h"
#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvmodel/recordform.h"
#include "qvobjects/gauge.h"
#include "qvobjects/pushbutton.h"
#include "qvproperties/catalogueids.h"

namespace {

namespace prop = qv::propgrid::prop;

using namespace qvguitest;

constexpr int kBorder = 2;

// A border put on the page the session shows, as the insertion tool would.
CDrawObj* PlaceBorder(CPrjItem& page, CPageView& view) {
  CDrawObj* border = CQWNObjectFactory().NewObject(kBorder, TRUE, 200, 160, 320, 240);
  if (!border) return nullptr;
  border->SetPageItem(&page);
  if (page.AddObject(border) != 1) {
    delete border;
    return nullptr;
  }
  view.InvalidateAll();
  return border;
}

size_t ObjectIndex(CPageView& view, CDrawObj* object) {
  const std::vector<CDrawObj*> objects = view.GetPageObjects();
  return static_cast<size_t>(std::find(objects.begin(), objects.end(), object) - objects.begin());
}

}  // namespace

TEST_F(WindowsTest, ADoubleClickOpensTheObjectsDialogAndOkIsOneUndoStep) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.view, nullptr);
  CDrawObj* border = PlaceBorder(*session.page, *session.view);
  ASSERT_NE(border, nullptr);
  const CString before = border->GetObjectName();

  wxString title;
  wxTextCtrl* box = nullptr;
  ModalDriver driver({
      {[] { return ShownObjectDialog() != nullptr; },
       [&] {
         wxDialog& dialog = *ShownObjectDialog();
         title = dialog.GetTitle();
         ChooseCategory(dialog, "Object Name");
         box = Shown<wxTextCtrl>(&dialog, "m_descriptionText");
         if (box) ClickOn(box);
       }},
      {[&] { return box && wxWindow::FindFocus() == box; },
       [&] {
         box->SelectAll();
         wxUIActionSimulator().Text("Hall1");
       }},
      {[&] { return box->GetValue() == "Hall1"; },
       [&] {
         wxDialog& dialog = *ShownObjectDialog();
         EXPECT_EQ(CheckShot(SettledClientShot(&dialog), "object-dialog-name.png"), "");
         ClickOn(dialog.FindWindow(wxID_OK));
       }},
  });
  Mouse mouse;
  ASSERT_TRUE(mouse.MoveTo(session.window,
                           session.window->ScreenToClient(ScreenCentre(*session.window, *session.view, *border))));
  wxUIActionSimulator& sim = mouse.Simulator();
  sim.MouseDblClick();
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 25000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 3u);
  EXPECT_EQ(title.ToStdString(), border->GetTypeName().GetString() + std::string(" Properties"));
  EXPECT_STREQ(border->GetObjectName().GetString(), "Hall1");
  EXPECT_EQ(CheckShot(SettledClientShot(session.window), "object-dialog-name-page.png"), "");
  // The property grid shows the name the dialog gave.
  qv::propgrid::CPropertyGridRows& rows = session.grid->Rows();
  auto nameCell = [&] {
    const int row = rows.FindRowById(prop::ObjectName, 0);
    wxPGProperty* cell = row >= 0 ? session.grid->GetRowProperty(row) : nullptr;
    return cell ? cell->GetValueAsString() : wxString("(no row)");
  };
  EXPECT_TRUE(WaitUntil([&] { return nameCell() == "Hall1"; })) << nameCell();
  // The whole dialog is one step back (the page's objects come back as
  // they were before it, in their places).
  const size_t place = ObjectIndex(*session.view, border);
  frame->RunCommand(qv::views::kCmdUndo);
  ASSERT_LT(place, session.view->GetPageObjects().size());
  CDrawObj* undone = session.view->GetPageObjects()[place];
  EXPECT_EQ(undone->GetClassID(), kBorder);
  EXPECT_STREQ(undone->GetObjectName().GetString(), before.GetString());
  EXPECT_TRUE(WaitUntil([&] { return nameCell() == wxString(before.GetString()); })) << nameCell();
}

TEST_F(WindowsTest, EnterOnTheSelectedObjectOpensItsDialogWhichPreviewsAndCancelRestoresTheObject) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.view, nullptr);
  CDrawObj* border = PlaceBorder(*session.page, *session.view);
  ASSERT_NE(border, nullptr);
  const std::vector<BYTE> record = RecordOf(*border);
  const int width = border->GetPosition().Width();
  const int wanted = width + 40;

  Mouse mouse;
  ASSERT_TRUE(mouse.MoveTo(session.window,
                           session.window->ScreenToClient(ScreenCentre(*session.window, *session.view, *border))));
  wxUIActionSimulator& sim = mouse.Simulator();
  sim.MouseClick();
  ASSERT_TRUE(WaitUntil([&] { return session.view->GetSelection().GetCount() == 1; }));

  wxTextCtrl* box = nullptr;
  int previewed = 0;
  ModalDriver driver({
      {[] { return ShownObjectDialog() != nullptr; },
       [&] {
         wxDialog& dialog = *ShownObjectDialog();
         // The dialog (the border's multi-mode one, with its mode controls)
         // goes to the right, off the border, so that the page shows it.
         const wxRect view = session.window->GetScreenRect();
         dialog.Move(view.GetRight() - dialog.GetSize().x, dialog.GetPosition().y);
         ChooseCategory(dialog, "Position and Size");
         box = Shown<wxTextCtrl>(&dialog, "m_width");
       }},
      {[&] {
         wxDialog* dialog = ShownObjectDialog();
         return box && dialog && dialog->GetScreenRect().GetLeft() > session.window->GetScreenRect().GetLeft() + 400;
       },
       [&] { ClickOn(box); }},
      {[&] { return box && wxWindow::FindFocus() == box; },
       [&] {
         box->SelectAll();
         wxUIActionSimulator typing;
         typing.Text(std::to_string(wanted).c_str());
         typing.Char(WXK_TAB);
       }},
      // The width is in the object (and on the page) while the dialog is
      // still open.
      {[&] { return border->GetPosition().Width() == wanted; },
       [&] {
         previewed = border->GetPosition().Width();
         // The dialog (with its Appearance page) moved aside, off the object.
         CRect area = border->GetPosition();
         session.view->DocToClient(area);
         const wxPoint right = session.window->ClientToScreen(wxPoint(area.right + 24, 0));
         ShownObjectDialog()->Move(right.x, ShownObjectDialog()->GetPosition().y);
       }},
      // The page under the dialog shows it too.
      {[&] {
         CRect area = border->GetPosition();
         session.view->DocToClient(area);
         const wxRect around = wxRect(area.left - 8, area.top - 8, area.Width() + 16, area.Height() + 16)
                                   .Intersect(wxRect(session.window->GetClientSize()));
         const wxImage shot = ClientShot(session.window).GetSubImage(around);
         const wxImage expected = ExpectedPicture(*session.view, session.window->GetClientSize()).GetSubImage(around);
         return Difference(shot, expected) < 0.002;
       },
       [&] {
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "object-dialog-position.png"), "");
         EXPECT_EQ(CheckShot(SettledClientShot(session.window), "object-dialog-position-preview.png"), "");
         wxUIActionSimulator().Char(WXK_ESCAPE);
       }},
  });
  // Enter goes where the keyboard is: the page, once what the selection
  // set going (the property grid's refresh) is done and the page has the
  // focus.
  PumpUntilIdle();
  session.window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return session.window->HasFocus(); }));
  sim.Char(WXK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 25000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 5u);
  EXPECT_EQ(previewed, wanted);
  EXPECT_EQ(border->GetPosition().Width(), width);
  EXPECT_EQ(RecordOf(*border), record);
}

TEST_F(WindowsTest, EveryObjectDialogResourceLoads) {
  MakeFrame();
  qv::windows::LoadDialogResources();
  wxXmlResource& resources = *wxXmlResource::Get();
  wxDialog frameDialog;
  EXPECT_TRUE(resources.LoadDialog(&frameDialog, frame, "CObjectPropBase"));
  for (const char* name : {"CDlgDescriptionBase", "CDlgPositionBase", "CDlgPositionLineBase", "CDlgCommandBase",
                           "CDlgKeyClickBase", "CDlgSpringReturnBase", "CDlgSignedTouchBase", "CDlgSimulationBase",
                           "CDlgSlewRateBase", "CDlgSoundBase", "CObjAnchorBase", "CDlgJoinBase", "CDlgStyleBase",
                           "CDlgPageFlipBase", "CDlgNavigationEditBase", "CObjectModesBase"}) {
    wxPanel* panel = resources.LoadPanel(&frameDialog, name);
    EXPECT_NE(panel, nullptr) << name;
    if (panel) panel->Destroy();
  }
  frameDialog.Destroy();
}

// Each kind's dialog lists its categories; each one chosen shows its
// sub-dialog (kept as a picture once the dialog has drawn it); a value
// changed there reaches the object on OK.
TEST_F(WindowsTest, EachCategoryOfAKindsDialogShowsItsSubDialogAndItsValueReachesTheObject) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.view, nullptr);
  struct Kind {
    int classId;
    const char* name;
  };
  int left = 40;
  for (const Kind kind : {Kind{17, "slider"}, Kind{20, "button"}, Kind{4, "line"}}) {
    SCOPED_TRACE(kind.name);
    CDrawObj* object = CQWNObjectFactory().NewObject(kind.classId, TRUE, left, 160, left + 120, 240);
    left += 180;
    ASSERT_NE(object, nullptr);
    object->SetPageItem(session.page);
    ASSERT_EQ(session.page->AddObject(object), 1);
    session.view->InvalidateAll();

    // One category per turn: chosen, then kept once the dialog's picture
    // has stayed the same for a few turns after it was drawn again.
    std::vector<std::string> categories;
    size_t index = 0;
    bool chosen = false;
    int paints = 0, stable = 0;
    wxImage last;
    std::function<void(wxWindow*)> countPaints = [&](wxWindow* window) {
      window->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++paints;
        event.Skip();
      });
      for (wxWindow* child : window->GetChildren()) countPaints(child);
    };
    auto walked = [&]() -> bool {
      wxDialog* dialog = ShownObjectDialog();
      if (!dialog) return false;
      auto* combo = Shown<wxChoice>(dialog, "m_category");
      if (!combo) return false;
      if (categories.empty()) {
        for (unsigned i = 0; i < combo->GetCount(); ++i) categories.push_back(combo->GetString(i).ToStdString());
        countPaints(dialog);
      }
      if (index == categories.size()) return true;
      if (!chosen) {
        ChooseCategory(*dialog, categories[index].c_str());
        dialog->Refresh();
        chosen = true;
        paints = stable = 0;
        last = wxImage();
        return false;
      }
      const wxImage shot = ClientShot(dialog);
      stable = paints > 0 && last.IsOk() && Difference(shot, last) == 0 ? stable + 1 : 0;
      last = shot;
      if (stable < 3) return false;
      std::string file = std::string("object-dialog-") + kind.name + "-" + categories[index] + ".png";
      // A file name of the label ("Analog Touch/Feedback Join" has a slash).
      std::replace(file.begin(), file.end(), ' ', '-');
      std::replace(file.begin(), file.end(), '/', '-');
      EXPECT_EQ(CheckShot(shot, file.c_str()), "");
      // The value a designer would change there.
      if (auto* mode = Shown<wxChoice>(dialog, "m_simulationMode")) {
        mode->SetSelection(1);
        wxCommandEvent picked(wxEVT_CHOICE, mode->GetId());
        picked.SetEventObject(mode);
        picked.SetInt(1);
        mode->GetEventHandler()->ProcessEvent(picked);
      }
      if (auto* rate = Shown<wxTextCtrl>(dialog, "m_rampRate")) rate->SetValue("2.5");
      ++index;
      chosen = false;
      return false;
    };
    ModalDriver driver({
        {walked, [&] { ClickOn(ShownObjectDialog()->FindWindow(wxID_OK)); }},
    });
    Mouse mouse;
    ASSERT_TRUE(mouse.MoveTo(session.window,
                             session.window->ScreenToClient(ScreenCentre(*session.window, *session.view, *object))));
    wxUIActionSimulator& sim = mouse.Simulator();
    sim.MouseDblClick();
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 25000));
    ASSERT_EQ(driver.StepsTaken(), 1u) << (categories.empty() ? "no dialog came"
                                                              : "the dialog came; categories walked: ")
                                       << index << " of " << categories.size() << " (the last one's picture was "
                                       << (paints > 0 ? "drawn" : "not drawn") << ", the same " << stable << " times)";
    std::string listed;
    for (const std::string& category : categories) listed += category + "; ";
    std::printf("%s: %s\n", kind.name, listed.c_str());
    auto listedAs = [&](const char* label) {
      return std::find(categories.begin(), categories.end(), label) != categories.end();
    };
    EXPECT_TRUE(listedAs("Position and Size"));
    EXPECT_TRUE(listedAs("Description"));
    EXPECT_TRUE(listedAs("Object Name"));
    if (auto* slider = dynamic_cast<CPanelSlider*>(object); slider && listedAs("Slew Rate")) {
      EXPECT_EQ(slider->m_nSlewRate, 25);
    }
    if (listedAs("Simulation Mode")) {
      EXPECT_EQ(object->m_nSimulationMode, 1);
    }
    session.view->SelectDrawObj(nullptr, FALSE);
  }
}

// Where dialogs open: each one, opened by the designer's gesture (a menu
// command, a double click on an object), lies centred over the main
// window and wholly inside the screen's work area, the first time and
// again after it was closed and opened once more with the main window
// elsewhere, its controls fitting on the screen; a dialog taller than the
// screen is cut to it.
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "objectdialog_driver.h"
#include "qvpageview/clickassign.h"
#include "qvwinmodels/commandtable.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
namespace cmd = qv::windows::cmd;

// The newest dialog on the screen (modal or not), or null.
wxDialog* ShownModal() {
  for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it)
    if (auto* dialog = dynamic_cast<wxDialog*>(*it); dialog && dialog->IsShown()) return dialog;
  return nullptr;
}

// The dialog's rectangle on the screen, once the window manager has placed
// it and it stays.
wxRect SettledPlace(wxDialog& dialog) {
  wxRect place;
  int same = 0;
  WaitUntil(
      [&] {
        const wxRect now = dialog.GetScreenRect();
        same = now == place ? same + 1 : 0;
        place = now;
        return OnScreen(&dialog) && same >= 3;
      },
      3000);
  return place;
}

struct Seen {
  wxString title;
  wxRect place;
  // The height the dialog's controls need, its frame's own edges with it.
  int needs = 0;
};

struct PlaceCase {
  const char* name;       // of the case and its screenshot
  UINT command;           // 0: a double click on a button put on the page
  bool inMenuBar = true;  // else chosen from the project tree's menu
  // The dialog opens again where it was closed (the object dialogs), not
  // over the main window moved meanwhile.
  bool keepsItsPlace = false;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class DialogPlace : public SyntheticUserTest, public ::testing::WithParamInterface<PlaceCase> {
 protected:
  // Opens the case's dialog by its gesture, notes where it stands, and
  // closes it with Escape.
  std::optional<Seen> OpenAndClose(const PlaceCase& c, const char* shot) {
    std::optional<Seen> seen;
    ModalDriver driver({
        {[] { return ShownModal() != nullptr && OnScreen(ShownModal()); },
         [&] {
           wxDialog& dialog = *ShownModal();
           const wxRect place = SettledPlace(dialog);
           const int edges = dialog.GetSize().y - dialog.GetClientSize().y;
           seen = Seen{dialog.GetTitle(), place, dialog.GetSizer() ? dialog.GetSizer()->GetMinSize().y + edges : 0};
           Shoot(dialog, shot);
           dialog.Raise();
           WaitForKeyboard(dialog);
           m_keys.Char(WXK_ESCAPE);
         },
         std::chrono::seconds(3)},
    });
    if (c.command && c.inMenuBar) {
      Choose(c.command);
    } else if (c.command) {
      // As the tree's context menu sends it.
      wxCommandEvent chosen(wxEVT_MENU, qv::windows::ToWxId(c.command));
      chosen.SetEventObject(frame);
      frame->GetEventHandler()->ProcessEvent(chosen);
    } else {
      CDrawObj* button = PlaceButton();
      if (!button) return std::nullopt;
      DoubleClickOn(*frame->ActivePageView(), *frame->ActivePageView()->View(), *button);
    }
    EXPECT_TRUE(WaitUntil([&] { return driver.Done() && !ShownModal(); }, 30000)) << driver.StepsTaken();
    PumpUntilIdle();
    return seen;
  }
  // A button put on the page shown, as the insertion tool would (once).
  CDrawObj* PlaceButton() {
    if (m_button) return m_button;
    CPageView& view = *frame->ActivePageView()->View();
    CPrjItem& page = *frame->ActivePageView()->Page();
    CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, 60, 60, 180, 120);
    if (!button) return nullptr;
    button->SetPageItem(&page);
    if (page.AddObject(button) != 1) {
      delete button;
      return nullptr;
    }
    view.InvalidateAll();
    PumpUntilIdle();
    return m_button = button;
  }
  CDrawObj* m_button = nullptr;
  wxUIActionSimulator m_keySim;
  Keyboard m_keys{m_keySim};
};

TEST_P(DialogPlace, OpensCentredOverTheMainWindowAndInsideTheScreen) {
  const PlaceCase& c = GetParam();
  // The program keeps dialog places, as it does when it runs.
  const auto store = qv::windows::MakeDialogPlacementStore(profile);
  qvui::SetPlacementStore(store.get());
  struct Unset {
    ~Unset() { qvui::SetPlacementStore(nullptr); }
  } unset;
  MakeFrame();
  // A main window off the screen's centre, so that centred on it and
  // centred on the screen (or put in a corner) differ.
  SizeFrame(900, 640, 300, 260);
  ASSERT_NE(OpenDemo(), nullptr);
  ASSERT_NE(WaitForActivePageView(), nullptr);
  const wxRect work = wxDisplay(0u).GetClientArea();
  wxRect first;
  for (int round = 0; round < 2; ++round) {
    // The second time the main window stands elsewhere: the dialog comes
    // over it there, not where it was.
    if (round == 1) SizeFrame(860, 600, 60, 90);
    const wxRect main = frame->GetScreenRect();
    // The pointer away from where the last gesture left it.
    m_keys.MouseMove(main.GetBottomRight() - wxPoint(5, 5));
    WaitUntil([&] { return wxGetMousePosition() == main.GetBottomRight() - wxPoint(5, 5); }, 2000);
    const std::string shot = std::string("dialog-place-") + c.name + (round ? "-again" : "") + ".png";
    const std::optional<Seen> seen = OpenAndClose(c, shot.c_str());
    ASSERT_TRUE(seen.has_value()) << "round " << round;
    const wxRect& r = seen->place;
    SCOPED_TRACE(testing::Message() << seen->title << " round " << round << " at " << r.x << "," << r.y << " "
                                    << r.width << "x" << r.height << "; main window at " << main.x << "," << main.y
                                    << " " << main.width << "x" << main.height);
    EXPECT_TRUE(work.Contains(r));
    // Its controls fit on the screen: none is cut off at its foot (a
    // Button Properties dialog once needed more than a 1000-pixel screen).
    EXPECT_LE(seen->needs, work.height);
    if (round == 1 && c.keepsItsPlace) {
      EXPECT_EQ(r.GetPosition(), first.GetPosition());
      continue;
    }
    first = r;
    // Centred over the main window, as far as the screen lets it be.
    const int wantX =
        std::clamp(main.x + (main.width - r.width) / 2, work.x, std::max(work.x, work.GetRight() + 1 - r.width));
    const int wantY =
        std::clamp(main.y + (main.height - r.height) / 2, work.y, std::max(work.y, work.GetBottom() + 1 - r.height));
    EXPECT_NEAR(r.x, wantX, 30);
    EXPECT_NEAR(r.y, wantY, 40);
  }
}

// A dialog whose layout is taller than the screen is cut to the work area,
// centred over the main window (not put in the screen's top-left corner).
class TallDialog : public SyntheticUserTest {
 protected:
  wxUIActionSimulator m_keySim;
  Keyboard m_keys{m_keySim};
};

TEST_F(TallDialog, ADialogTallerThanTheScreenIsCutToTheWorkAreaCentredOverTheMainWindow) {
  MakeFrame();
  SizeFrame(900, 640, 300, 260);
  const wxRect work = wxDisplay(0u).GetClientArea();
  auto* dialog = new qvui::CWxDialogBase();
  ASSERT_TRUE(dialog->Create(frame, wxID_ANY, "Tall Dialog", wxDefaultPosition, wxDefaultSize,
                             wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* ok = new wxButton(dialog, wxID_OK, "OK");
  sizer->Add(ok, 0, wxALL, 6);
  auto* tall = new wxPanel(dialog, wxID_ANY);
  tall->SetMinSize(wxSize(420, work.height + 300));
  sizer->Add(tall, 0, wxALL, 6);
  dialog->SetSizerAndFit(sizer);
  dialog->InitDialogBase("TallDialog", ok);
  ASSERT_GT(sizer->GetMinSize().y, work.height);
  wxRect place;
  ModalDriver driver({
      {[&] { return dialog->IsShown() && OnScreen(dialog); },
       [&] {
         place = SettledPlace(*dialog);
         Shoot(*dialog, "dialog-place-tall.png");
         WaitForKeyboard(*dialog);
         m_keys.Char(WXK_ESCAPE);
       },
       std::chrono::seconds(3)},
  });
  const int ended = dialog->ShowModal();
  EXPECT_EQ(ended, wxID_CANCEL);
  EXPECT_TRUE(driver.Done());
  dialog->Destroy();
  SCOPED_TRACE(testing::Message() << "at " << place.x << "," << place.y << " " << place.width << "x" << place.height);
  EXPECT_TRUE(work.Contains(place));
  const wxRect main = frame->GetScreenRect();
  EXPECT_NEAR(place.x, main.x + (main.width - place.width) / 2, 30);
}

// The colour picker opens with its corner at the pointer and lies wholly
// inside the screen's work area, also when the pointer stands at the
// screen's foot: chosen from the page's click-assign Face Color command,
// and from the Face button of an object's dialog moved down the screen.
struct PickerCase {
  const char* name;  // of the case and its screenshot
  bool fromObjectDialog;
};

void PrintTo(const PickerCase& c, std::ostream* out) { *out << c.name; }

class ColourPickerPlace : public SyntheticUserTest, public ::testing::WithParamInterface<PickerCase> {
 protected:
  wxUIActionSimulator m_keySim;
  Keyboard m_keys{m_keySim};
};

TEST_P(ColourPickerPlace, OpensAtThePointerWhollyInsideTheScreen) {
  const PickerCase& c = GetParam();
  MakeFrame();
  SizeFrame(900, 640, 300, 260);
  ASSERT_NE(OpenDemo(), nullptr);
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  const wxRect work = wxDisplay(0u).GetClientArea();
  // Where the pointer was when the picker was asked for, and where the
  // picker stood.
  wxPoint pointer;
  std::optional<wxRect> seen;
  auto look = [&] {
    wxDialog* picker = ShownModal();
    ASSERT_NE(picker, nullptr);
    seen = SettledPlace(*picker);
    Shoot(*picker, (std::string("dialog-place-colour-") + c.name + ".png").c_str());
    picker->Raise();
    WaitForKeyboard(*picker);
    m_keys.Char(WXK_ESCAPE);
  };
  auto pickerShown = [] {
    wxDialog* dialog = ShownModal();
    return dialog && OnScreen(dialog) && dialog->GetTitle() == "Colour";
  };
  if (c.fromObjectDialog) {
    CPageView& view = *window->View();
    CPrjItem& page = *window->Page();
    CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, 60, 60, 180, 120);
    ASSERT_NE(button, nullptr);
    button->SetPageItem(&page);
    ASSERT_EQ(page.AddObject(button), 1);
    view.InvalidateAll();
    PumpUntilIdle();
    wxButton* face = nullptr;
    wxPoint last;
    int same = 0;
    ModalDriver driver({
        // The dialog moved down until its Face button stands low on the
        // screen, less than a picker's height above its foot.
        {[&] {
           return ShownObjectDialog() && (face = Shown<wxButton>(ShownObjectDialog(), "m_face")) && OnScreen(face);
         },
         [&] {
           wxDialog& dialog = *ShownObjectDialog();
           const int below = face->GetScreenRect().GetBottom() - dialog.GetScreenPosition().y;
           dialog.Move(dialog.GetScreenPosition().x, work.GetBottom() - 120 - below);
         }},
        {[&] {
           // Moved, and standing still there.
           const wxPoint now = ShownObjectDialog()->GetScreenPosition();
           same = now == last ? same + 1 : 0;
           last = now;
           return face->GetScreenRect().GetBottom() > work.GetBottom() - 200 && same >= 3;
         },
         [&] {
           pointer = face->GetScreenRect().GetPosition() + wxPoint(face->GetSize().x / 2, face->GetSize().y / 2);
           ShownObjectDialog()->Raise();
           WaitForKeyboard(*ShownObjectDialog());
           // Not waited on: the picker runs its own loop.
           m_keys.MouseMove(pointer);
           WaitUntil([&] { return wxGetMousePosition() == pointer; }, 2000);
           m_keySim.MouseClick();
         }},
        {pickerShown, look, std::chrono::seconds(3)},
        {[&] { return !ColourPickerOnScreen() && ShownObjectDialog(); },
         [&] {
           ShownObjectDialog()->Raise();
           WaitForKeyboard(*ShownObjectDialog());
           m_keys.Char(WXK_ESCAPE);
         }},
    });
    DoubleClickOn(*window, view, *button);
    EXPECT_TRUE(WaitUntil([&] { return driver.Done() && !ShownModal(); }, 40000)) << driver.StepsTaken();
  } else {
    // The pointer at the screen's foot, over the main window's lower edge.
    pointer = wxPoint(work.x + work.width / 2, work.GetBottom() - 8);
    m_keys.MouseMove(pointer);
    WaitUntil([&] { return wxGetMousePosition() == pointer; }, 2000);
    ModalDriver driver({{pickerShown, look, std::chrono::seconds(3)}});
    Choose(qv::views::kCmdCaFaceColor);
    EXPECT_TRUE(WaitUntil([&] { return driver.Done() && !ShownModal(); }, 30000)) << driver.StepsTaken();
  }
  PumpUntilIdle();
  ASSERT_TRUE(seen.has_value());
  const wxRect& r = *seen;
  SCOPED_TRACE(testing::Message() << "picker at " << r.x << "," << r.y << " " << r.width << "x" << r.height
                                  << "; pointer at " << pointer.x << "," << pointer.y);
  EXPECT_TRUE(work.Contains(r));
  // Its corner at the pointer, as far as the screen lets it be.
  EXPECT_NEAR(r.x, std::clamp(pointer.x, work.x, work.GetRight() + 1 - r.width), 30);
  EXPECT_NEAR(r.y, std::clamp(pointer.y, work.y, work.GetBottom() + 1 - r.height), 40);
}

INSTANTIATE_TEST_SUITE_P(Pickers, ColourPickerPlace,
                         ::testing::Values(PickerCase{"ClickAssignFace", false}, PickerCase{"ButtonDialogFace", true}),
                         [](const ::testing::TestParamInfo<PickerCase>& param) {
                           return std::string(param.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogPlace,
    ::testing::Values(PlaceCase{"Preferences", cmd::kPreferences}, PlaceCase{"RenamePage", cmd::kRenamePage, false},
                      PlaceCase{"ProjectProperties", cmd::kProjectProperties},
                      PlaceCase{"JoinManager", cmd::kJoinManager}, PlaceCase{"ThemeManager", cmd::kThemeManager},
                      PlaceCase{"SoundManager", cmd::kSoundManager}, PlaceCase{"ObjectDefaults", cmd::kObjectDefaults},
                      PlaceCase{"ButtonDialog", 0, true, true}),
    [](const ::testing::TestParamInfo<PlaceCase>& param) { return std::string(param.param.name); });

}  // namespace

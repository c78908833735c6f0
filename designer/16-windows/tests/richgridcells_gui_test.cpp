// The property grid's cells that only rich controls have, as a designer
// uses them: a button dragged from the control browser onto a Kelvo
// Graphics page, its label opened in the HTML label editor from the row's
// button (the toolbar following the clicks, a face on one paragraph, the
// control's style text written, one undo step, the label compiled into the
// project), and its width and height set in their popup; and a design
// script's dynamic text, whose serial join is typed in the join box.
#include <wx/combobox.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/dnd.h>
#include <wx/listctrl.h>
#include <wx/odcombo.h>
#include <wx/propgrid/editors.h>
#include <wx/propgrid/propgrid.h>
#include <wx/tglbtn.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcontainer/container.h"
#include "qvcontrollib/flashctrlmgr.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/resourceitem.h"
#include "qvdocument/richpages.h"
#include "qvobjects/soundobj.h"
#include "qvobjects/script.h"
#include "qvpageview/richpagesession.h"
#include "qvproperties/property.h"
#include "qvpropgrid/celleditors.h"
#include "qvwindows/controlbrowserwindow.h"
#include "qvwindows/propertybar.h"
#include "qvwindows/webview.h"
#include "qvwinmodels/compileprogress.h"
#include "qvzip/zip.h"
#include "controlbrowser_user.h"
#include "joinmap_user.h"
#include "richcontrol_records.h"
#include "objectdialog_driver.h"
#include "synthetic_user.h"

namespace qvguitest {
namespace {

namespace cmd = qv::windows::cmd;
namespace fs = std::filesystem;

class RichGridCellsUse : public ControlBrowserUserTest {
 protected:
  template <class T>
  static T* Control(wxWindow& dialog, const char* name) {
    return dynamic_cast<T*>(dialog.FindWindow(wxXmlResource::GetXRCID(name)));
  }

  // The frame as it shows once everything has been painted again.
  wxImage FrameShot() {
    frame->Refresh();
    frame->Update();
    PumpUntilIdle();
    return SettledShot(wxRect(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize()));
  }

  void ClickOnScreenAt(wxPoint screen) {
    m_sim.MouseMove(screen);
    ASSERT_TRUE(WaitUntil([&] { return wxGetMousePosition() == screen; }, 3000));
    m_sim.MouseDown();
    WaitForButton(true);
    m_sim.MouseUp();
    WaitForButton(false);
  }

  // A project of the rich-control panel with a button dragged from the
  // control browser (View menu) onto its page; the button's tree shows in
  // the grid. False when any of it fails.
  // `afterLibrary` runs once the control library is loaded.
  bool DropButton(const std::function<void()>& afterLibrary = {}) { return DropControlOf("Button", afterLibrary); }
  // The same with a control of another kind of the library.
  bool DropControlOf(const char* kind, const std::function<void()>& afterLibrary = {}) {
    shell->LoadControlLibrary();
    if (afterLibrary) afterLibrary();
    m_session = OpenProjectOfPanel("PELIX-UI");
    if (!m_session.page) return false;
    m_rich = m_session.window->View()->GetRichPage();
    frame->ShowPane("PropertyGrid", true);
    m_grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
    if (!m_rich || !m_grid) return false;
    // The browser shown with its first folder (the buttons'); the control
    // dropped by its name.
    if (!OpenFirstFolder("Button") || !DropControl(*m_session.window, CPoint(120, 100), kind)) return false;
    CFlashContainer& box = m_session.page->GetFlashContainer();
    if (box.Children().size() != 1) return false;
    m_button = box.Children().front().get();
    return WaitUntil([&] { return m_grid->Rows().GetRootProperty() == m_button->PropertyRoot; });
  }

  // The row of the button's property under its key, selected, its value
  // button shown; -1 when it is not.
  int SelectRow(const char* key) {
    CProperty* property = m_button->PropertyRoot->FindPropertyByKey(key, 0);
    int row = -1;
    // The rows may be shown again meanwhile (after an undo): the row is
    // looked up and selected until it stands selected with its button.
    const bool selected = WaitUntil([&] {
      row = m_grid->Rows().FindRow(property);
      wxPGProperty* shown = row >= 0 ? m_grid->GetRowProperty(row) : nullptr;
      if (!shown) return false;
      if (m_grid->GetSelection() != shown) m_grid->SelectProperty(shown, true);
      return m_grid->GetSelection() == shown && m_grid->GetEditorControlSecondary() != nullptr;
    });
    return selected ? row : -1;
  }

  // The label row's button pressed: the editor, once its document shows,
  // is handed to `act` (which ends it); true when it was seen and closed.
  bool EditLabel(const std::function<void(wxDialog&, wxWindow&)>& act) {
    if (SelectRow("Root.Properties.Label") < 0) return false;
    DialogHand editor("HTML Editor", [&](wxDialog& dialog) {
      wxWindow* web = FindByClass(&dialog, "WebView");
      ASSERT_NE(web, nullptr) << "the editor holds no browser";
      ASSERT_TRUE(WaitUntil([&] { return GreyShare(ScreenShot(web->GetScreenRect())) > 0.3; }, 15000));
      act(dialog, *web);
    });
    Click(m_grid->GetEditorControlSecondary());
    return WaitUntil([&] { return editor.Seen() && !ShownDialog("HTML Editor"); }, 60000);
  }

  GridSession m_session;
  CRichPageSession* m_rich = nullptr;
  qv::windows::CObjPropGrid* m_grid = nullptr;
  mySWF* m_button = nullptr;
};

// Another program's window taken to the front and the designer's clicked
// again: for a moment the rich page is left alone (the grid loads
// nothing), then the grid shows the page's selection again.
TEST_F(RichGridCellsUse, BackAtTheFrontARichPageIsLeftAloneForAMomentThenTheGridShowsItsSelection) {
  ASSERT_TRUE(DropButton());
  FlashAppState& state = shell->RichPageState();
  ASSERT_TRUE(WaitUntil([&] { return frame->IsAppActive(); }));
  // Another program, at the screen's top left corner.
  const long other = wxExecute("xmessage -geometry 240x80+0+0 -name other 'Another program'", wxEXEC_ASYNC);
  ASSERT_GT(other, 0);
  struct Ending {
    long pid;
    ~Ending() { wxKill(pid, wxSIGTERM); }
  } ending{other};
  // Its window is clicked once it is on the screen, in front at the corner,
  // as a person clicks it: a click that comes before it lands on the
  // designer's frame, which the window manager then raises over the window
  // that came meanwhile, and every click after it lands there too.
  ASSERT_TRUE(WaitUntil([&] {
    const std::optional<XWindowPlace> place = FindXWindowPlace("other");
    return place && XWindowInFrontAt(place->id, wxPoint(120, 20));
  })) << "the other program's window is not in front at the screen's corner";
  ClickOnScreenAt(wxPoint(120, 20));
  ASSERT_TRUE(RepeatUntil([&] { ClickOnScreenAt(wxPoint(120, 20)); }, [&] { return !frame->IsAppActive(); }, 10, 2000));
  EXPECT_FALSE(state.reactivationPause);
  // Back on the designer's frame (its status bar): the pause, during which
  // a load of the grid does nothing.
  CProperty* shown = m_grid->Rows().GetRootProperty();
  ASSERT_NE(shown, nullptr);
  bool refused = false;
  wxStatusBar* status = frame->GetStatusBar();
  ASSERT_NE(status, nullptr);
  ClickOnScreenAt(status->GetScreenRect().GetTopLeft() + wxPoint(40, status->GetSize().y / 2));
  ASSERT_TRUE(WaitUntil(
      [&] {
        if (!state.reactivationPause) return false;
        m_grid->Rows().LoadProperties(nullptr);
        refused = m_grid->Rows().GetRowCount() > 0;
        return true;
      },
      3000));
  EXPECT_TRUE(refused);
  // Once it is over the grid shows the page's selection again.
  ASSERT_TRUE(WaitUntil([&] { return !state.reactivationPause; }, 5000));
  ASSERT_TRUE(WaitUntil([&] {
    CProperty* root = m_grid->Rows().GetRootProperty();
    return root && m_grid->Rows().GetRowCount() > 1;
  }));
  EXPECT_TRUE(frame->IsAppActive());
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "reactivation-grid-shown-again.png"), "");
}

TEST_F(RichGridCellsUse, AButtonsWidthAndHeightAreSetInTheirPopupAsOneUndoStep) {
  ASSERT_TRUE(DropButton()) << Said();
  ASSERT_EQ(m_button->Width, 120);
  ASSERT_EQ(m_button->Height, 50);
  const int widthRow = SelectRow("Root.Properties.PositionAndSize.Width");
  ASSERT_GE(widthRow, 0);
  const wxRect cell = m_grid->ValueCellOnScreen(widthRow);

  // Opened from the width's button: the width box has the keys, its text
  // selected, so the typed number replaces it; Tab goes to the height.
  bool seen = false;
  DialogHand popup("Width and Height", [&](wxDialog& dialog) {
    seen = true;
    auto* width = Control<wxTextCtrl>(dialog, "m_width");
    auto* height = Control<wxTextCtrl>(dialog, "m_height");
    ASSERT_NE(width, nullptr);
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(width->GetValue(), "120");
    EXPECT_EQ(height->GetValue(), "50");
    // Over the cell, 17 pixels below its top (the cell at the screen's
    // right edge: the popup's right edge at the work area's); its list of
    // page sizes stays hidden for a control.
    const wxRect area = wxDisplay(0u).GetClientArea();
    EXPECT_EQ(dialog.GetScreenPosition().x, std::min(cell.x, area.GetRight() + 1 - dialog.GetSize().x));
    EXPECT_EQ(dialog.GetScreenPosition().y, cell.y + 17);
    EXPECT_FALSE(Control<wxChoice>(dialog, "m_sizes")->IsShown());
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == width; }));
    Shoot(dialog, "rich-width-height-popup.png");
    // Letters do not go in.
    m_sim.Text("2x00");
    ASSERT_TRUE(WaitUntil([&] { return width->GetValue() == "200"; })) << width->GetValue();
    Press(WXK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == height; }));
    height->SelectAll();
    m_sim.Text("80");
    ASSERT_TRUE(WaitUntil([&] { return height->GetValue() == "80"; }));
    Shoot(dialog, "rich-width-height-typed.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  Click(m_grid->GetEditorControlSecondary());
  ASSERT_TRUE(WaitUntil([&] { return seen && !ShownDialog("Width and Height"); }, 15000)) << Said();
  // The control, the container and both rows have the new size.
  ASSERT_TRUE(WaitUntil([&] { return m_button->Width == 200 && m_button->Height == 80; }))
      << m_button->Width << "x" << m_button->Height;
  EXPECT_EQ(m_rich->Inside().FindChild("C1")->normal, (qv::container::Geometry{120, 100, 200, 80}));
  EXPECT_STREQ(m_button->PropertyRoot->FindPropertyByKey("Root.Properties.PositionAndSize.Width", 0)->GetValue(),
               "200");
  EXPECT_STREQ(m_button->PropertyRoot->FindPropertyByKey("Root.Properties.PositionAndSize.Height", 0)->GetValue(),
               "80");
  ASSERT_TRUE(WaitUntil([&] {
    const int row =
        m_grid->Rows().FindRow(m_button->PropertyRoot->FindPropertyByKey("Root.Properties.PositionAndSize.Height", 0));
    return row >= 0 && m_grid->Rows().GetRow(row)->value == "80";
  }));
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "rich-width-height-applied.png"), "");

  // Escape and Cancel change nothing; the height's button opens the popup
  // with the height box taking the keys.
  for (const bool escape : {true, false}) {
    const int heightRow = SelectRow("Root.Properties.PositionAndSize.Height");
    ASSERT_GE(heightRow, 0);
    bool dismissed = false;
    DialogHand again("Width and Height", [&](wxDialog& dialog) {
      auto* height = Control<wxTextCtrl>(dialog, "m_height");
      // The height's button: the height box has the keys.
      ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == height; }));
      m_sim.Text("5");
      ASSERT_TRUE(WaitUntil([&] { return height->GetValue() == "5"; }));
      if (escape)
        Press(WXK_ESCAPE);
      else
        Click(dialog.FindWindow(wxID_CANCEL));
      dismissed = true;
    });
    Click(m_grid->GetEditorControlSecondary());
    ASSERT_TRUE(WaitUntil([&] { return dismissed && !ShownDialog("Width and Height"); }, 15000)) << escape;
    PumpUntilIdle();
    EXPECT_EQ(m_button->Height, 80) << escape;
  }

  // A locked control keeps its size.
  m_button->Locked = 1;
  ASSERT_GE(SelectRow("Root.Properties.PositionAndSize.Width"), 0);
  DialogHand locked("Width and Height", [&](wxDialog& dialog) {
    auto* width = Control<wxTextCtrl>(dialog, "m_width");
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == width; }));
    m_sim.Text("300");
    ASSERT_TRUE(WaitUntil([&] { return width->GetValue() == "300"; }));
    Click(dialog.FindWindow(wxID_OK));
  });
  Click(m_grid->GetEditorControlSecondary());
  ASSERT_TRUE(WaitUntil([&] { return locked.Seen() && !ShownDialog("Width and Height"); }, 15000));
  PumpUntilIdle();
  EXPECT_EQ(m_button->Width, 200);
  m_button->Locked = 0;

  // Ctrl+Z takes both numbers back in one step; Ctrl+Y gives them again.
  m_session.window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return m_session.window->HasFocus(); }));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return m_button->Width == 120 && m_button->Height == 50; }))
      << m_button->Width << "x" << m_button->Height;
  EXPECT_EQ(m_rich->Inside().FindChild("C1")->normal, (qv::container::Geometry{120, 100, 120, 50}));
  EXPECT_STREQ(m_button->PropertyRoot->FindPropertyByKey("Root.Properties.PositionAndSize.Width", 0)->GetValue(),
               "120");
  // The button stays selected and the grid keeps its rows.
  EXPECT_EQ(m_rich->Inside().Selection(), std::vector<std::string>{"C1"});
  ASSERT_TRUE(WaitUntil([&] { return m_grid->Rows().GetRootProperty() == m_button->PropertyRoot; }))
      << m_grid->Rows().GetRootProperty();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "rich-width-height-undone.png"), "");
  Press('y', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return m_button->Width == 200 && m_button->Height == 80; }));
  EXPECT_TRUE(messages.empty()) << Said();
}

TEST_F(RichGridCellsUse, AButtonsLabelIsEditedInTheLabelEditorStyledUndoneAndCompiled) {
  UseTheBrowser();
  ASSERT_TRUE(DropButton()) << Said();
  // The control's style: a face, a size, a colour and bold. Its label has
  // two paragraphs in two faces and sizes.
  m_button->FontInfo = "DejaVu Sans|20|#ff0000|<B>|";
  CProperty* label = m_button->PropertyRoot->FindPropertyByKey("Root.Properties.Label", 0);
  ASSERT_NE(label, nullptr);
  ASSERT_EQ(label->GetKind(), 45);
  // The plain label opens in the control's face and size; Cancel changes
  // neither the label nor the style.
  wxString faceAtOpen, sizeAtOpen;
  ASSERT_TRUE(EditLabel([&](wxDialog& dialog, wxWindow&) {
    faceAtOpen = Control<wxChoice>(dialog, "m_faceCombo")->GetStringSelection();
    sizeAtOpen = Control<wxComboBox>(dialog, "m_sizeCombo")->GetValue();
    Shoot(dialog, "rich-label-editor-plain.png");
    Click(dialog.FindWindow(wxID_CANCEL));
  })) << Said();
  EXPECT_EQ(faceAtOpen, "DejaVu Sans");
  EXPECT_EQ(sizeAtOpen, "20");
  EXPECT_STREQ(label->GetValue(), "Button");
  EXPECT_STREQ(m_button->FontInfo, "DejaVu Sans|20|#ff0000|<B>|");

  const CString opening =
      "<P><FONT size=\"30\" face=\"DejaVu Sans\" color=\"#ff0000\">Hall</FONT></P>"
      "<P><FONT size=\"12\" face=\"DejaVu Serif\" color=\"#ff0000\">lights</FONT></P>";
  {
    const int row = m_grid->Rows().FindRow(label);
    ASSERT_GE(row, 0);
    m_grid->EditRow(row, wxString(opening.GetString()));
    ASSERT_TRUE(WaitUntil([&] { return label->GetValue() == opening; })) << Said();
  }
  ASSERT_GE(SelectRow("Root.Properties.Label"), 0);
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "rich-label-row.png"), "");

  wxString faceInLights, sizeInLights, faceInHall, sizeInHall, pickedJoin;
  bool boldInLights = true;
  ASSERT_TRUE(EditLabel([&](wxDialog& dialog, wxWindow& browser) {
    wxWindow* web = &browser;
    auto* face = Control<wxChoice>(dialog, "m_faceCombo");
    auto* size = Control<wxComboBox>(dialog, "m_sizeCombo");
    ASSERT_NE(face, nullptr);
    ASSERT_NE(size, nullptr);
    Shoot(dialog, "rich-label-editor-opened.png");
    // A point inside the text of the document's FONT element.
    auto fontPoint = [&](int index) {
      std::string place;
      const std::string script =
          "(function(){var f=document.getElementsByTagName('font');if(f.length<=" + std::to_string(index) +
          ")return '';var r=f[" + std::to_string(index) +
          "].getBoundingClientRect();return Math.round(r.left+6)+','+Math.round(r.top+r.height/2);})()";
      WaitUntil([&] { return qv::windows::WebViewRunScript(web, script, &place) && !place.empty(); }, 10000);
      const size_t comma = place.find(',');
      return comma == std::string::npos ? wxPoint(4, 4)
                                        : wxPoint(std::atoi(place.c_str()), std::atoi(place.c_str() + comma + 1));
    };
    // A click into the second paragraph: the toolbar shows its face and
    // size; a click into the first shows the first's.
    ClickOnScreenAt(web->ClientToScreen(fontPoint(1)));
    ASSERT_TRUE(
        WaitUntil([&] { return face->GetStringSelection() == "DejaVu Serif" && size->GetValue() == "12"; }, 10000))
        << face->GetStringSelection() << " " << size->GetValue();
    faceInLights = face->GetStringSelection();
    sizeInLights = size->GetValue();
    boldInLights = Control<wxToggleButton>(dialog, "m_bold")->GetValue();
    Shoot(dialog, "rich-label-editor-second-paragraph.png");
    // The caret stays in "lights" with nothing selected: a face chosen goes
    // onto its whole paragraph, not onto the first.
    const int mono = face->FindString("DejaVu Sans Mono");
    ASSERT_NE(mono, wxNOT_FOUND);
    face->SetSelection(mono);
    wxCommandEvent picked(wxEVT_CHOICE, face->GetId());
    picked.SetEventObject(face);
    picked.SetInt(mono);
    face->GetEventHandler()->ProcessEvent(picked);
    PumpUntilIdle();
    ClickOnScreenAt(web->ClientToScreen(fontPoint(0)));
    ASSERT_TRUE(
        WaitUntil([&] { return face->GetStringSelection() == "DejaVu Sans" && size->GetValue() == "30"; }, 10000))
        << face->GetStringSelection() << " " << size->GetValue();
    faceInHall = face->GetStringSelection();
    sizeInHall = size->GetValue();
    // The first paragraph's line selected with the keys and made bold.
    Press(WXK_HOME);
    Press(WXK_END, wxMOD_SHIFT);
    Click(Control<wxWindow>(dialog, "m_bold"));
    PumpUntilIdle();
    Shoot(dialog, "rich-label-editor-edited.png");
    Click(dialog.FindWindow(wxID_OK));
  })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return label->GetValue() != opening; })) << Said();
  const CString styled = label->GetValue();
  // The page's record of the selected control: the label's text and bold,
  // and the face that was confirmed in its list.
  {
    const CPrjItem::TextFormat& format = m_session.page->GetSelectedFormat();
    EXPECT_NE(format.text.Find("Hall"), -1) << format.text.GetString();
    EXPECT_NE(format.text.Find("lights"), -1) << format.text.GetString();
    EXPECT_EQ(format.bold, 1);
    EXPECT_EQ(format.italic, 0);
    EXPECT_FALSE(format.face.IsEmpty());
  }

  // An analog value at the end of the text, its join picked from the join
  // map with the Dynamic Text dialog's "...".
  ASSERT_TRUE(EditLabel([&](wxDialog& dialog, wxWindow& web) {
    ClickOnScreenAt(web.ClientToScreen(wxPoint(web.GetClientSize().x - 10, web.GetClientSize().y - 10)));
    Press(WXK_END, wxMOD_CONTROL);
    DialogHand join("Dynamic Text", [&](wxDialog& value) {
      auto* number = Control<wxTextCtrl>(value, "m_join");
      ASSERT_NE(number, nullptr);
      EXPECT_FALSE(value.FindWindow(wxID_OK)->IsEnabled());
      // The map runs inside the dialog's button: it is answered when it
      // shows.
      DialogHand mapHand("Join Map", [&](wxDialog& map) {
        ASSERT_TRUE(WaitUntil([&] { return map.IsShownOnScreen(); }, 10000));
        EXPECT_EQ(CheckShot(SettledClientShot(&map), "rich-label-join-map.png"), "");
        wxWindow* cells = map.FindWindow("m_cells");
        ASSERT_NE(cells, nullptr);
        // The second cell of the map's first row: its tip once the pointer
        // rests on it, then a click.
        ASSERT_TRUE(m_mouse.MoveTo(cells, wxPoint(12 + 40 + 18, 13 + 9)));
        ASSERT_TRUE(WaitUntil([&] { return cells->GetToolTipText() != ""; }, 10000));
        m_sim.MouseClick();
      });
      Click(Control<wxWindow>(value, "m_pickJoin"));
      ASSERT_TRUE(WaitUntil([&] { return mapHand.Seen() && !ShownJoinMap() && !number->GetValue().IsEmpty(); }, 15000));
      pickedJoin = number->GetValue();
      EXPECT_TRUE(value.FindWindow(wxID_OK)->IsEnabled());
      Shoot(value, "rich-label-join-value.png");
      Click(value.FindWindow(wxID_OK));
    });
    Click(Control<wxWindow>(dialog, "m_analog"));
    ASSERT_TRUE(WaitUntil([&] { return join.Seen() && !ShownDialog("Dynamic Text"); }, 30000));
    PumpUntilIdle();
    Shoot(dialog, "rich-label-editor-join.png");
    Click(dialog.FindWindow(wxID_OK));
  })) << Said();
  EXPECT_EQ(faceInLights, "DejaVu Serif");
  EXPECT_EQ(sizeInLights, "12");
  EXPECT_FALSE(boldInLights);
  EXPECT_EQ(faceInHall, "DejaVu Sans");
  EXPECT_EQ(sizeInHall, "30");

  // The label in its stored form: the second paragraph in the new face,
  // the first bold and in its own face, the join value at the end.
  ASSERT_TRUE(WaitUntil([&] { return label->GetValue().Find("<nwxa>") >= 0; })) << label->GetValue().GetString();
  const std::string stored = label->GetValue().GetString();
  EXPECT_NE(stored.find("face=\"DejaVu Sans Mono\""), std::string::npos) << stored;
  EXPECT_NE(stored.find("Hall</B>"), std::string::npos) << stored;
  EXPECT_NE(stored.find("face=\"DejaVu Sans\""), std::string::npos) << stored;
  EXPECT_EQ(stored.find("DejaVu Serif"), std::string::npos) << stored;
  EXPECT_EQ(stored.find('\n'), std::string::npos) << stored;
  ASSERT_FALSE(pickedJoin.IsEmpty());
  EXPECT_NE(stored.find("<nwxa>" + pickedJoin.ToStdString() + "?%3.5f</nwxa>"), std::string::npos) << stored;
  // The control's style text: the editor's face, size and colour, and the
  // bold marker (the label holds a B element).
  EXPECT_EQ(std::string(m_button->FontInfo.GetString()).rfind("|<B>|"), m_button->FontInfo.GetLength() - 5u)
      << m_button->FontInfo.GetString();
  EXPECT_STREQ(qv::propgrid::SplitLabelStyle(m_button->FontInfo).color, "#ff0000");
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "rich-label-stored.png"), "");

  // Each edit one undo step: Ctrl+Z gives the label it had, Ctrl+Y the
  // edited one.
  m_session.window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return m_session.window->HasFocus(); }));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return label->GetValue() == styled; })) << label->GetValue().GetString();
  Press('y', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return std::string(label->GetValue().GetString()) == stored; }));

  // Saved and compiled: the package's environment carries the label.
  MakeRichCompileSupport(shell->GetControlLibraryFolder(0).GetString());
  CPrjDoc* project = shell->GetActiveDocument();
  project->SetFirstPage("Main");
  Press('s', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return !project->IsModified(); }, 10000)) << Said();
  // The compile asks to save the project (the page's container keeps it
  // marked): yes.
  answer = [](const qv::ui::MessageBoxRequest& request) {
    return std::string(request.text.GetString()).find("save it before compiling") != std::string::npos ? IDYES
           : (request.style & MB_YESNOCANCEL) == MB_YESNOCANCEL                                        ? IDCANCEL
                                                                                                       : IDOK;
  };
  Choose(cmd::kCompileProject);
  ASSERT_TRUE(WaitUntil([&] { return LogHas(" Successful ") || LogHas(" Failed ") || LogHas(" Canceled "); }, 60000))
      << Log();
  EXPECT_TRUE(LogHas("---------- Successful")) << Log() << Said();
  ASSERT_TRUE(WaitUntil([] { return ShownDialog(qv::windows::CCompileProgressModel::kTitle) == nullptr; }, 10000));
  const std::string package = File("panels/Wall.pkxprj/Wall.pkxp");
  ASSERT_TRUE(fs::exists(package)) << Log();
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(qv::zip::ReadEntry(package, "swf/Environment.xml", bytes, 1 << 20));
  std::string env;
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) env += static_cast<char>(bytes[i]);
  // The label as it is stored, whole.
  EXPECT_NE(env.find("<![CDATA[" + stored + "]]>"), std::string::npos) << env;
}

// A scripted control's dynamic text (a design script's serial text): its
// row's button opens the join box over the cell, which takes any text;
// Enter stores what was typed, Escape nothing.
TEST_F(RichGridCellsUse, ADynamicTextsJoinIsTypedInTheJoinBoxOverItsCell) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.grid, nullptr);
  constexpr int kScriptedControl = 35, kSerialText = 15;
  CDrawObj* object = CQWNObjectFactory().NewObject(kScriptedControl, TRUE, 40, 40, 240, 100);
  auto* control = dynamic_cast<CScript*>(object);
  ASSERT_NE(control, nullptr);
  control->Package().m_strControlName = "Meter";
  control->SetObjectName("Meter");
  CProperty* text = control->GetPropertyTree()->AddChildProperty("Status", "Status", kSerialText, 0);
  text->SetScriptFlags(1);
  object->SetPageItem(session.window->Page());
  ASSERT_EQ(session.window->Page()->AddObject(object), 1);
  session.view->SelectDrawObj(object);
  qv::windows::CObjPropGrid* grid = session.grid;
  grid->Rows().LoadProperties(nullptr);
  grid->Rows().LoadProperties(control->GetPropertyTree());
  int row = -1;
  ASSERT_TRUE(WaitUntil([&] {
    row = grid->Rows().FindRow(text);
    return row >= 0 && grid->GetRowProperty(row) != nullptr;
  }));
  // An empty text shows "<None>".
  EXPECT_STREQ(grid->Rows().GetRow(row)->value, "<None>");
  grid->SelectProperty(grid->GetRowProperty(row), true);
  ASSERT_TRUE(WaitUntil([&] { return grid->GetEditorControlSecondary() != nullptr; }));
  const wxRect cell = grid->ValueCellOnScreen(row);

  for (const bool escape : {true, false}) {
    DialogHand box("Join", [&](wxDialog& dialog) {
      auto* combo = Control<wxComboBox>(dialog, "m_join");
      ASSERT_NE(combo, nullptr);
      // Over the cell, two pixels down (kept inside the screen).
      EXPECT_EQ(dialog.GetScreenPosition().y, cell.y + 2);
      EXPECT_LT(dialog.GetScreenPosition().x, cell.GetRight());
      ASSERT_TRUE(WaitUntil([&] {
        return combo->HasFocus() || wxWindow::FindFocus() == combo ||
               (wxWindow::FindFocus() && wxWindow::FindFocus()->GetParent() == combo);
      }));
      // The keys go to the box once the server has given its window the
      // keyboard (a slow run gets the toolkit's focus first).
      if (const std::optional<XWindowPlace> place = FindXWindowPlace("Join")) {
        EXPECT_TRUE(WaitUntil([&] { return HasXFocus(place->id); }, 10000)) << "the join box has no keyboard focus";
      }
      // A heavily loaded server can drop typed keys (the box keeps what it
      // had): the text is typed again, at most three times in all.
      bool typed = false;
      for (int attempt = 0; attempt < 3 && !typed; ++attempt) {
        combo->SetFocus();
        combo->SelectAll();
        m_sim.Text("Room 4");
        typed = WaitUntil([&] { return combo->GetValue() == "Room 4"; }, 10000);
      }
      ASSERT_TRUE(typed) << combo->GetValue();
      if (!escape) Shoot(dialog, "serial-text-join-box.png");
      Press(escape ? WXK_ESCAPE : WXK_RETURN);
    });
    Click(grid->GetEditorControlSecondary());
    ASSERT_TRUE(WaitUntil([&] { return box.Seen() && !ShownDialog("Join"); }, 15000)) << Said();
    PumpUntilIdle();
    if (escape) {
      EXPECT_TRUE(text->GetValue().IsEmpty()) << text->GetValue().GetString();
    }
  }
  ASSERT_TRUE(WaitUntil([&] { return text->GetValue() == "Room 4"; })) << text->GetValue().GetString();
  EXPECT_EQ(CheckShot(SettledClientShot(grid), "serial-text-join-stored.png"), "");
}

// The join map of a rich control's join row (Alt+J) shows the joins the
// Kelvo Graphics project already uses, read from its controls' trees: a
// feedback join set before is a used cell; a free join picked becomes the
// press join, and the next map shows it used too.
TEST_F(RichGridCellsUse, TheJoinMapOfARichJoinRowShowsTheProjectsUsedJoinsAndPicksAFreeOne) {
  ASSERT_TRUE(DropButton()) << Said();
  CProperty* press = m_button->PropertyRoot->FindPropertyByKey("Root.Properties.PressJoin", 0);
  ASSERT_NE(press, nullptr);
  // A control stored on the page before, whose feedback join is 6.
  mySWF& lamp = richtest::AddControl(*m_session.page, 90, "Lamp", CRect(300, 300, 400, 340), "Lamp");
  lamp.PropertyRoot->AddChildProperty("FeedbackJoin", "Feedback Join", 8, 0)->SetValue("6");
  // The press join's row chosen in the grid.
  auto choosePress = [&] {
    return WaitUntil([&] {
      const int row = m_grid->Rows().FindRow(press);
      wxPGProperty* shown = row >= 0 ? m_grid->GetRowProperty(row) : nullptr;
      if (!shown) return false;
      if (m_grid->GetSelection() != shown) m_grid->SelectProperty(shown, true);
      return m_grid->GetSelection() == shown;
    });
  };
  // The keys go to the grid once it (or the row's editor) has the focus.
  auto focusGrid = [&] {
    m_grid->SetFocus();
    return WaitUntil(
        [&] { return m_grid->HasFocus() || (m_grid->GetEditorControl() && m_grid->GetEditorControl()->HasFocus()); });
  };
  ASSERT_TRUE(choosePress());
  {
    const qv::propgrid::GridRow* shown = m_grid->Rows().GetRow(m_grid->Rows().FindRow(press));
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->control, qv::propgrid::kControlJoin) << press->GetKind();
    ASSERT_TRUE(shown->visible && shown->editable);
  }
  ASSERT_TRUE(focusGrid());
  wxString usedTip, freeTip;
  auto pickFrom = [&](int used, int free, const char* shot) {
    SCOPED_TRACE("the map that picks " + std::to_string(free));
    wxDialog* map = nullptr;
    // The cells' tip as last seen while the map was on the screen (the
    // map may be closed by the watch of dialogs left open).
    wxString tip = "no map";
    auto tipNow = [&] {
      if (map && ShownJoinMap() == map) tip = MapCells(map)->GetToolTipText();
      return map && ShownJoinMap() == map ? tip : wxString("no map");
    };
    ModalDriver driver(
        {
            {[&] { return (map = ShownJoinMap()) != nullptr && OnScreen(map); },
             [&] { EXPECT_TRUE(m_mouse.MoveTo(MapCells(map), MapCellCentre(used, 1))); }},
            {[&] { return tipNow() != "" && tipNow() != "Not Used" && tipNow() != "no map"; },
             [&] {
               usedTip = tip;
               if (shot) EXPECT_EQ(CheckShot(SettledClientShot(map), shot), "");
               EXPECT_TRUE(m_mouse.MoveTo(MapCells(map), MapCellCentre(free, 1)));
             }},
            {[&] { return tipNow() == "Not Used"; },
             [&] {
               freeTip = tip;
               m_sim.MouseClick();
             }},
        },
        std::chrono::seconds(30));
    m_sim.Char('j', wxMOD_ALT);
    EXPECT_TRUE(WaitUntil([&] { return driver.Done() && !ShownJoinMap(); }, 35000)) << driver.StepsTaken();
    EXPECT_EQ(driver.StepsTaken(), 3u) << "the cells' tip: " << tip;
  };
  pickFrom(6, 3, "rich-join-map.png");
  EXPECT_NE(usedTip.Find("Feedback"), wxNOT_FOUND) << usedTip;
  ASSERT_TRUE(WaitUntil([&] { return press->GetValue() == "3"; })) << press->GetValue().GetString();
  // The press join now counts as used where the next map looks. (The
  // grid shows the new value in rows made again, and the focus the map
  // gave back may be on none of them yet.)
  ASSERT_TRUE(choosePress());
  ASSERT_TRUE(focusGrid());
  pickFrom(3, 4, nullptr);
  EXPECT_NE(usedTip.Find("Press"), wxNOT_FOUND) << usedTip;
  ASSERT_TRUE(WaitUntil([&] { return press->GetValue() == "4"; })) << press->GetValue().GetString();
}

// The rich project's sounds list gets a sound on a join nothing else uses;
// the project holds its file. In the join map opened from the press join's
// row, the right press over that join's cell offers "&Sound Join 15" with
// the file's name; choosing it plays the project's sound.
TEST_F(RichGridCellsUse, ASoundsJoinChosenInTheMapsUseMenuPlaysTheSound) {
  ASSERT_TRUE(DropButton()) << Said();
  CPrjDoc* document = m_session.window->View()->GetDocument();
  ASSERT_NE(document, nullptr);
  CProperty* root = document->GetProjectSWF().PropertyRoot;
  ASSERT_NE(root, nullptr);
  CProperty* item =
      root->AddChildProperty("Sounds", "Sounds", 0, 0)->AddChildProperty("Sound uid=\"0\"", "Sound uid=\"0\"", 0, 0);
  for (const auto& [id, name, value] :
       {std::tuple{8, "SoundJoin", "15"}, std::tuple{47, "Path", "C:\\Media\\chime.wav"}}) {
    CProperty* row = item->AddChildProperty(name, name, id, 0);
    row->SetValue(value);
    row->SetKey(CString("Project|Sounds|Sound uid=\"0\"|") + name);
    row->SetItemUid(0);
  }
  // A second of silence at 8000 Hz, 16-bit mono.
  std::vector<unsigned char> wave = {'R', 'I', 'F', 'F', 0,  0, 0,   0,   'W', 'A',  'V',  'E',  'f', 'm',  't',
                                     ' ', 16,  0,   0,   0,  1, 0,   1,   0,   0x40, 0x1f, 0,    0,   0x80, 0x3e,
                                     0,   0,   2,   0,   16, 0, 'd', 'a', 't', 'a',  0x80, 0x3e, 0,   0};
  wave.resize(wave.size() + 16000, 0);
  wave[4] = static_cast<unsigned char>((wave.size() - 8) & 0xff);
  wave[5] = static_cast<unsigned char>(((wave.size() - 8) >> 8) & 0xff);
  {
    std::ofstream out(File("chime.wav"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(wave.data()), static_cast<std::streamsize>(wave.size()));
  }
  ASSERT_NE(document->AddResource(CResourceItem::kSound, Path("chime.wav"), FALSE), nullptr);
  struct Recorder : CSoundPlayer {
    BOOL Play(const WaveFormat& format, const BYTE*, size_t length) override {
      rates.push_back(format.sampleRate);
      lengths.push_back(length);
      return TRUE;
    }
    void Stop() override {}
    std::vector<int> rates;
    std::vector<size_t> lengths;
  } recorder;
  // The program's sound output, as the shell's context hands it down.
  ASSERT_EQ(&document->GetContext(), &shell->GetProjectContext());
  shell->GetProjectContext().soundPlayer = std::shared_ptr<CSoundPlayer>(&recorder, [](CSoundPlayer*) {});

  CProperty* press = m_button->PropertyRoot->FindPropertyByKey("Root.Properties.PressJoin", 0);
  ASSERT_NE(press, nullptr);
  ASSERT_TRUE(WaitUntil([&] {
    const int row = m_grid->Rows().FindRow(press);
    wxPGProperty* shown = row >= 0 ? m_grid->GetRowProperty(row) : nullptr;
    if (!shown) return false;
    if (m_grid->GetSelection() != shown) m_grid->SelectProperty(shown, true);
    return m_grid->GetSelection() == shown;
  }));
  m_grid->SetFocus();
  ASSERT_TRUE(WaitUntil(
      [&] { return m_grid->HasFocus() || (m_grid->GetEditorControl() && m_grid->GetEditorControl()->HasFocus()); }));
  wxDialog* map = nullptr;
  int menusOpened = 0;
  wxString tip;
  ModalDriver driver(
      {
          {[&] { return (map = ShownJoinMap()) != nullptr && OnScreen(map); },
           [&] {
             map->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
               ++menusOpened;
               event.Skip();
             });
             EXPECT_TRUE(m_mouse.MoveTo(MapCells(map), MapCellCentre(15, 1)));
           }},
          {[&] { return MapCells(map)->GetToolTipText().Find("SoundJoin") != wxNOT_FOUND; },
           [&] {
             tip = MapCells(map)->GetToolTipText();
             m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
           }},
          {[&] { return menusOpened >= 1; }, [&] { m_sim.Char('s'); }},
          {[&] { return menusOpened >= 2; },
           [&] {
             const wxPoint cell = MapCells(map)->ClientToScreen(MapCellCentre(15, 1));
             KeepShot(
                 ScreenShot(wxRect(cell - wxPoint(420, 60), wxSize(640, 240)).Intersect(wxRect(wxGetDisplaySize()))),
                 "rich-join-map-sound-menu.png");
             m_sim.Char(WXK_RETURN);
           }},
          {[&] { return !recorder.rates.empty() && ShownJoinMap() != nullptr; }, [&] { m_sim.Char(WXK_ESCAPE); }},
      },
      std::chrono::seconds(60));
  m_sim.Char('j', wxMOD_ALT);
  const bool done = WaitUntil([&] { return driver.Done() && !ShownJoinMap(); }, 65000);
  shell->GetProjectContext().soundPlayer.reset();
  ASSERT_TRUE(done) << driver.StepsTaken() << " " << tip;
  EXPECT_EQ(recorder.rates, std::vector<int>{8000});
  EXPECT_EQ(recorder.lengths, std::vector<size_t>{16000});
  EXPECT_EQ(Said(), "");
}

// A control of the designer's own library may count a list of items with
// an add-and-remove row: its "+" adds a copy of the first item, its "-"
// takes the last one away (never the only one), each one undo step of the
// page, the rows shown again with the count row selected.
TEST_F(RichGridCellsUse, ACountedListsPlusAndMinusButtonsAddAndRemoveItemsAsOneStepEach) {
  ASSERT_TRUE(DropButton()) << Said();
  // The button's tree given the rows such a control's schema makes.
  CProperty* root = m_button->PropertyRoot;
  CProperty* properties = root->FindPropertyByKey("Root.Properties", 0);
  ASSERT_NE(properties, nullptr);
  CProperty* count = properties->AddChildProperty("Alerts", "Alerts", 37, 0);
  count->SetValue("1");
  properties->AddChildProperty("Growl-1", "Growl-1", 0, 0)
      ->AddChildProperty("Text", "Text", 2, 0)
      ->SetValue("Door open");
  root->SetLinkedObjectRecursive(m_button, m_session.page);
  m_button->AssignUniquePropId(root);
  // The frame finds the tree changed and reads its rows again (every group
  // opened here).
  m_grid->RunGridCommand(qv::propgrid::kGridCmdExpandAll);
  const CString countKey = count->GetKey();
  auto countRow = [&] { return m_grid->Rows().FindRow(m_button->PropertyRoot->FindPropertyByKey(countKey, 0)); };
  auto countText = [&] {
    const CProperty* shown = m_button->PropertyRoot->FindPropertyByKey(countKey, 0);
    return shown ? std::string(shown->GetValue().GetString()) : std::string("(none)");
  };
  auto items = [&] {
    std::vector<std::string> names;
    const CProperty* group = m_button->PropertyRoot->FindPropertyByKey("Root.Properties", 0);
    for (int i = 0; group && i < group->GetChildCount(); ++i)
      if (group->GetChildAt(i)->GetDisplayName().Find("Growl-") == 0)
        names.push_back(group->GetChildAt(i)->GetDisplayName().GetString());
    return names;
  };
  auto steps = [&] { return m_session.page->GetUndoHistory() ? m_session.page->GetUndoHistory()->GetUndoCount() : 0; };
  ASSERT_TRUE(WaitUntil([&] { return countRow() >= 0 && m_grid->GetRowProperty(countRow()) != nullptr; }));
  const int before = steps();

  // The "+" drawn at the right end of the count's cell, the row not yet
  // selected.
  wxPGProperty* cell = m_grid->GetRowProperty(countRow());
  m_grid->EnsureVisible(cell);
  PumpUntilIdle();
  ASSERT_NE(m_grid->GetSelection(), cell);
  const wxRect onScreen = m_grid->ValueCellOnScreen(countRow());
  Mouse mouse;
  ASSERT_TRUE(
      mouse.MoveTo(m_grid, m_grid->ScreenToClient(wxPoint(onScreen.GetRight() + 1 - m_grid->ValueButtonArrowWidth() / 2,
                                                          onScreen.y + onScreen.height / 2))));
  ASSERT_TRUE(mouse.Click(m_grid));
  ASSERT_TRUE(WaitUntil([&] { return countText() == "2"; })) << countText();
  EXPECT_EQ(items(), (std::vector<std::string>{"Growl-1", "Growl-2"}));
  EXPECT_EQ(steps(), before + 1);
  // The new item shows its rows, a copy of the first's; the count row
  // stays selected with its value.
  ASSERT_TRUE(WaitUntil([&] {
    const CProperty* added = m_button->PropertyRoot->FindPropertyByName("Growl-2", 1);
    const int row = countRow();
    return added && m_grid->Rows().FindRow(added) >= 0 && row >= 0 && m_grid->GetRowProperty(row) &&
           m_grid->GetSelection() == m_grid->GetRowProperty(row) &&
           m_grid->GetRowProperty(row)->GetValueAsString() == "2";
  }));
  EXPECT_STREQ(m_button->PropertyRoot->FindPropertyByName("Growl-2", 1)->GetChildAt(0)->GetValue(), "Door open");
  // The container has the control's tree with the new item.
  EXPECT_NE(m_button->PropertyRoot->FindPropertyByName("Growl-2", 1)->GetLinkedChild(), nullptr);
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "rich-grid-counted-list-added.png"), "");

  // The selected row's own buttons: "-" (left of "+") takes the last item
  // away; on the only item it does nothing.
  auto pressMinus = [&](const char* shot = nullptr) {
    // (A narrow cell shows the buttons alone.)
    wxPGMultiButton* buttons = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
      wxPGProperty* shown = countRow() >= 0 ? m_grid->GetRowProperty(countRow()) : nullptr;
      if (!shown) return false;
      if (m_grid->GetSelection() != shown) m_grid->SelectProperty(shown, true);
      buttons = dynamic_cast<wxPGMultiButton*>(m_grid->GetEditorControlSecondary());
      if (!buttons) buttons = dynamic_cast<wxPGMultiButton*>(m_grid->GetEditorControl());
      return m_grid->GetSelection() == shown && buttons != nullptr;
    }));
    ASSERT_EQ(buttons->GetCount(), 2u);
    PumpUntilIdle();
    if (shot) EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), shot), "");
    Click(buttons->GetButton(0));
  };
  ASSERT_NO_FATAL_FAILURE(pressMinus());
  ASSERT_TRUE(WaitUntil([&] { return countText() == "1"; })) << countText();
  EXPECT_EQ(items(), std::vector<std::string>{"Growl-1"});
  EXPECT_EQ(steps(), before + 2);
  ASSERT_NO_FATAL_FAILURE(pressMinus());
  PumpUntilIdle();
  EXPECT_EQ(countText(), "1");
  EXPECT_EQ(items(), std::vector<std::string>{"Growl-1"});
  EXPECT_EQ(steps(), before + 2);

  // Ctrl+Z in the page brings the item taken away back.
  m_session.window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return m_session.window->HasFocus(); }));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return countText() == "2"; })) << countText();
  EXPECT_EQ(items(), (std::vector<std::string>{"Growl-1", "Growl-2"}));
  // In a wider grid the count shows left of the buttons.
  frame->Aui().GetPane("PropertyGrid").MinSize(wxSize(360, -1)).BestSize(wxSize(360, -1));
  frame->Aui().Update();
  ASSERT_TRUE(WaitUntil([&] { return m_grid->GetClientSize().x >= 340; }));
  ASSERT_NO_FATAL_FAILURE(pressMinus());
  ASSERT_TRUE(WaitUntil([&] { return countText() == "1"; })) << countText();
  ASSERT_NO_FATAL_FAILURE(pressMinus("rich-grid-counted-list-selected.png"));
  PumpUntilIdle();
  // Nothing to take away: the rows stay as they were, the count row
  // selected.
  EXPECT_EQ(countText(), "1");
  EXPECT_EQ(m_grid->GetSelection(), m_grid->GetRowProperty(countRow()));
  // The wide cell shows the count, not to be typed into, beside them.
  auto* shownCount = dynamic_cast<wxTextCtrl*>(m_grid->GetEditorControl());
  ASSERT_NE(shownCount, nullptr);
  EXPECT_EQ(shownCount->GetValue(), "1");
  EXPECT_FALSE(shownCount->IsEditable());
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "rich-grid-counted-list-wide.png"), "");
  EXPECT_TRUE(messages.empty()) << Said();
}

}  // namespace
}  // namespace qvguitest

namespace qvguitest {
namespace {

// A button dropped on a rich page is drawn in its page theme's default
// style, and its Style row's list, opened from its arrow, offers the
// styles the theme gives buttons.
TEST_F(RichGridCellsUse, AButtonsStyleRowOffersThePageThemesStylesOfButtons) {
  ASSERT_TRUE(DropButton());
  CProperty* style = m_button->PropertyRoot->FindPropertyByKey("Root.Properties.Style", 0);
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->GetValue(), "1-Default");
  wxOwnerDrawnComboBox* list = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    const int row = m_grid->Rows().FindRow(style);
    wxPGProperty* cell = row >= 0 ? m_grid->GetRowProperty(row) : nullptr;
    if (!cell) return false;
    m_grid->EnsureVisible(cell);
    if (m_grid->GetSelection() != cell) m_grid->SelectProperty(cell, true);
    list = dynamic_cast<wxOwnerDrawnComboBox*>(m_grid->GetEditorControl());
    return list != nullptr && list->IsShownOnScreen();
  }));
  EXPECT_EQ(list->GetValue(), "1-Default");
  // The list's arrow pressed, as the designer opens it: the grid's own
  // list of the styles (name and id) drops under the cell.
  DialogHand styleList("Style", [&](wxDialog& dialog) {
    auto* entries = Control<wxListCtrl>(dialog, "m_list");
    ASSERT_NE(entries, nullptr);
    ASSERT_EQ(entries->GetItemCount(), 1);
    EXPECT_EQ(entries->GetItemText(0, 0), "Default");
    EXPECT_EQ(entries->GetItemText(0, 1), "1");
    EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(dialog)), "rich-style-row-list.png"), "");
    Press(WXK_ESCAPE);
  });
  const wxRect box = list->GetScreenRect();
  ClickOnScreenAt(wxPoint(box.GetRight() - 4, box.y + box.height / 2));
  ASSERT_TRUE(WaitUntil([&] { return styleList.Seen() && !ShownDialog("Style"); }, 15000)) << Said();
  EXPECT_FALSE(list->IsPopupShown()) << "the toolkit's list stays closed";
  EXPECT_EQ(style->GetValue(), "1-Default");
}

// Alt+A on a rich control's join row gives it the next join no row of the
// project uses: a lamp on the page holds joins 1 and 2 of that kind, and
// its caption names 3 in its markup.
TEST_F(RichGridCellsUse, AltAOnARichJoinRowTakesTheNextJoinTheProjectDoesNotUse) {
  ASSERT_TRUE(DropButton()) << Said();
  CProperty* press = m_button->PropertyRoot->FindPropertyByKey("Root.Properties.PressJoin", 0);
  ASSERT_NE(press, nullptr);
  mySWF& lamp = richtest::AddControl(*m_session.page, 90, "Lamp", CRect(300, 300, 400, 340), "Lamp");
  lamp.PropertyRoot->AddChildProperty("FeedbackJoin", "Feedback Join", press->GetKind(), 0)->SetValue("1");
  lamp.PropertyRoot->AddChildProperty("HoldJoin", "Hold Join", press->GetKind(), 0)->SetValue("2");
  lamp.PropertyRoot->AddChildProperty("Caption", "Caption", 45, 0)->SetValue("On <nwxd>3?");
  press->SetValue("0");
  ASSERT_TRUE(WaitUntil([&] {
    const int row = m_grid->Rows().FindRow(press);
    wxPGProperty* shown = row >= 0 ? m_grid->GetRowProperty(row) : nullptr;
    if (!shown) return false;
    if (m_grid->GetSelection() != shown) m_grid->SelectProperty(shown, true);
    return m_grid->GetSelection() == shown;
  }));
  m_grid->SetFocus();
  ASSERT_TRUE(WaitUntil(
      [&] { return m_grid->HasFocus() || (m_grid->GetEditorControl() && m_grid->GetEditorControl()->HasFocus()); }));
  m_sim.Char('a', wxMOD_ALT);
  ASSERT_TRUE(WaitUntil([&] { return press->GetValue() == "4"; })) << press->GetValue().GetString();
  // No join box was left open.
  EXPECT_FALSE(ShownDialog("Join"));
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(SettledClientShot(m_grid), "rich-join-next-free.png"), "");
}

}  // namespace
}  // namespace qvguitest

namespace qvguitest {
namespace {

// A theme of three button styles, the second its default.
const char kThreeStyles[] =
    "<?xml version=\"1.0\"?>\n<Theme>\n"
    "<Categorylist><Buttons/></Categorylist>\n"
    "<ControlStyles><Control Category=\"Buttons\" name=\"Button\"><Properties title=\"Properties\">"
    "<StyleID>7</StyleID><StyleID>8</StyleID><StyleID>12</StyleID><DefaultID>8</DefaultID></Properties></Control>"
    "</ControlStyles>\n"
    "<Styles>"
    "<Style uid=\"7\" Name=\"Bright\"><Categories><Buttons/></Categories></Style>"
    "<Style uid=\"8\" Name=\"Quiet\"><Categories><Buttons/></Categories></Style>"
    "<Style uid=\"12\" Name=\"Amber\"><Categories><Buttons/></Categories></Style>"
    "</Styles>\n</Theme>\n";

// The Style row's arrow drops the grid's own list under the cell: the
// styles by name with their ids, the one under the pointer written into
// the row at once, as is the one the keys reach (and said in the page's
// log); Escape or a click into another window puts the style from before
// back, a click on an entry commits it.
TEST_F(RichGridCellsUse, AButtonsStyleListPreviewsTheStyleUnderThePointerAndCommitsOnlyAClickedOne) {
  const std::string theme = File("Carbon.xml");
  std::ofstream(theme) << kThreeStyles;
  // The project's page theme is this one.
  ASSERT_TRUE(DropButton([&] {
    shell->GetProjectContext().themes.installed = [theme] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", CString(theme.c_str())}};
    };
  })) << Said();
  CProperty* style = m_button->PropertyRoot->FindPropertyByKey("Root.Properties.Style", 0);
  ASSERT_NE(style, nullptr);
  const CString before = style->GetValue();
  ASSERT_TRUE(before == "7-Bright" || before == "8-Quiet") << before.GetString();
  // The entry shown at 1 is the style from before, at 2 the other one.
  const bool bright = before == "7-Bright";
  const CString other = bright ? "8-Quiet" : "7-Bright";
  const long otherItem = bright ? 2 : 1;
  std::vector<std::string> logged;
  m_session.page->GetFlashContainer().SetLogTarget([&](const CString& line) { logged.emplace_back(line.GetString()); });
  wxOwnerDrawnComboBox* combo = nullptr;
  wxRect cell;
  // The row selected, then its arrow pressed as the designer opens it.
  const auto openList = [&] {
    const bool ready = WaitUntil([&] {
      const int row = m_grid->Rows().FindRow(style);
      wxPGProperty* shown = row >= 0 ? m_grid->GetRowProperty(row) : nullptr;
      if (!shown) return false;
      m_grid->EnsureVisible(shown);
      if (m_grid->GetSelection() != shown) m_grid->SelectProperty(shown, true);
      combo = dynamic_cast<wxOwnerDrawnComboBox*>(m_grid->GetEditorControl());
      cell = m_grid->ValueCellOnScreen(row);
      return combo != nullptr && combo->IsShownOnScreen();
    });
    if (!ready) return false;
    // The press opens the list (which runs until it closes), so the
    // button is let go at once rather than waited on.
    const wxRect box = combo->GetScreenRect();
    const wxPoint arrow(box.GetRight() - 4, box.y + box.height / 2);
    m_sim.MouseMove(arrow);
    if (!WaitUntil([&] { return wxGetMousePosition() == arrow; }, 3000)) return false;
    m_sim.MouseClick();
    return true;
  };
  // The pointer moved over an entry of the list, as the designer does,
  // until the row holds `value` (a pixel further each time, so that a list
  // still being placed gets a move over the entry).
  const auto hover = [&](wxListCtrl* list, long item, const CString& value) {
    int step = 0;
    return WaitUntil([&] {
      wxRect line;
      if (!list->GetItemRect(item, line)) return false;
      const wxPoint screen = list->ClientToScreen(wxPoint(line.x + 20 + step++ % 5, line.y + line.height / 2));
      wxWindow* rows = wxFindWindowAtPoint(screen);
      if (rows && (rows == list || rows->GetParent() == list)) m_sim.MouseMove(screen);
      return style->GetValue() == value;
    });
  };

  // Hovered, then Escape: the style from before.
  DialogHand escaped("Style", [&](wxDialog& dialog) {
    auto* list = Control<wxListCtrl>(dialog, "m_list");
    ASSERT_NE(list, nullptr);
    // Under the cell, at least as wide as it.
    EXPECT_NEAR(dialog.GetScreenPosition().y, cell.GetBottom() + 1, 3);
    EXPECT_GE(dialog.GetSize().x, cell.width);
    ASSERT_EQ(list->GetColumnCount(), 2);
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT);
    list->GetColumn(1, column);
    EXPECT_EQ(column.GetText(), "ID");
    ASSERT_EQ(list->GetItemCount(), 3);
    std::string shown;
    for (long i = 0; i < 3; ++i) shown += list->GetItemText(i, 0) + "/" + list->GetItemText(i, 1) + ";";
    EXPECT_EQ(shown, "Amber/12;Bright/7;Quiet/8;");
    ASSERT_TRUE(WaitUntil([&] { return dialog.IsActive(); })) << "the list is not the active window";
    ASSERT_TRUE(hover(list, 0, "12-Amber")) << style->GetValue().GetString();
    // The keys move the selection on: each entry shown as it is reached.
    for (long i = 0; i < otherItem; ++i) Press(WXK_DOWN);
    ASSERT_TRUE(WaitUntil([&] { return style->GetValue() == other; })) << style->GetValue().GetString();
    EXPECT_EQ(CheckShot(SettledShot(m_grid->GetScreenRect().Union(ScreenPlaceOf(dialog))), "grid-style-list.png"), "");
    Press(WXK_ESCAPE);
  });
  ASSERT_TRUE(openList()) << Said();
  ASSERT_TRUE(WaitUntil([&] { return escaped.Seen() && !ShownDialog("Style"); }, 15000)) << Said();
  EXPECT_EQ(style->GetValue(), before);
  EXPECT_NE(std::find(logged.begin(), logged.end(), "12-Amber,iSel=0,m_pos=-1,Changed=1"), logged.end());
  const std::string second = std::string(other.GetString()) + ",iSel=" + std::to_string(otherItem) +
                             ",m_pos=" + std::to_string(otherItem - 1) + ",Changed=1";
  EXPECT_NE(std::find(logged.begin(), logged.end(), second), logged.end()) << second;

  // Hovered, then another window clicked: cancelled as well.
  wxFrame* window = nullptr;
  DialogHand left("Style", [&](wxDialog& dialog) {
    auto* list = Control<wxListCtrl>(dialog, "m_list");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return dialog.IsActive(); })) << "the list is not the active window";
    ASSERT_TRUE(hover(list, 0, "12-Amber")) << style->GetValue().GetString();
    window = new wxFrame(nullptr, wxID_ANY, "Another window", wxPoint(10, 10), wxSize(200, 120));
    ASSERT_TRUE(ShowAndWait(window));
    // Shown, it may have the activation already (the list then closes);
    // clicked, it has it. The click is not waited on.
    if (dialog.IsModal() && m_mouse.MoveTo(window, wxPoint(100, 60))) m_sim.MouseClick();
  });
  ASSERT_TRUE(openList()) << Said();
  ASSERT_TRUE(WaitUntil([&] { return left.Seen() && !ShownDialog("Style"); }, 15000)) << Said();
  EXPECT_EQ(style->GetValue(), before);
  if (window) {
    EXPECT_TRUE(DestroyAndWait(window));
  }

  // An entry clicked: the row and the button take it.
  DialogHand chosen("Style", [&](wxDialog& dialog) {
    auto* list = Control<wxListCtrl>(dialog, "m_list");
    ASSERT_NE(list, nullptr);
    wxRect line;
    ASSERT_TRUE(WaitUntil([&] { return list->GetItemRect(0, line); }));
    const wxPoint screen = list->ClientToScreen(wxPoint(line.x + 20, line.y + line.height / 2));
    wxWindow* rows = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
      rows = wxFindWindowAtPoint(screen);
      return rows && (rows == list || rows->GetParent() == list);
    })) << "the entry is not over the list";
    // The press closes the list: the click is not waited on.
    ASSERT_TRUE(m_mouse.MoveTo(rows, rows->ScreenToClient(screen)));
    m_sim.MouseClick();
  });
  ASSERT_TRUE(openList()) << Said();
  ASSERT_TRUE(WaitUntil([&] { return chosen.Seen() && !ShownDialog("Style"); }, 15000)) << Said();
  ASSERT_TRUE(WaitUntil([&] { return style->GetValue() == CString("12-Amber"); })) << style->GetValue().GetString();
  ASSERT_TRUE(WaitUntil([&] {
    const int row = m_grid->Rows().FindRow(style);
    return row >= 0 && m_grid->Rows().GetRow(row)->value == "12-Amber";
  })) << Said();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "grid-style-chosen.png"), "");
}

// A rich control whose "Synchronize" row (before its other rows) is on:
// rows its states can share show, left of their icon, a blue S when they
// are shared and a grey one when not; switched off, neither shows.
TEST_F(RichGridCellsUse, WhileAButtonsSynchronizeRowIsOnItsShareableRowsShowABlueOrGreySBesideTheirIcon) {
  ASSERT_TRUE(DropButton()) << Said();
  CProperty* root = m_button->PropertyRoot;
  CProperty* sync = root->InsertChildProperty("Synchronize", "Synchronize", 16, 0, nullptr);
  ASSERT_NE(sync, nullptr);
  sync->SetValue("true");
  root->SetLinkedObjectRecursive(m_button, m_button->PageItem);
  m_button->AssignUniquePropId(root);
  CProperty* label = root->FindPropertyByKey("Root.Properties.Label", 0);
  CProperty* width = root->FindPropertyByKey("Root.Properties.PositionAndSize.Width", 0);
  CProperty* height = root->FindPropertyByKey("Root.Properties.PositionAndSize.Height", 0);
  ASSERT_TRUE(label && width && height);
  label->SetSynchronized(TRUE);
  label->SetSyncEnabled(TRUE);
  width->SetSynchronized(TRUE);
  width->SetSyncEnabled(FALSE);

  // The pixels one icon width left of a row's icon: how many are blue (the
  // shared mark) and how many a mid grey (the mark of a row not shared;
  // the tree's lines are lighter).
  struct Mark {
    int blue = 0, grey = 0;
  };
  const auto markOf = [&](CProperty* property) {
    Mark mark;
    const int index = m_grid->Rows().FindRow(property);
    const wxPGProperty* cell = index >= 0 ? m_grid->GetRowProperty(index) : nullptr;
    if (!cell) return mark;
    const int indent = m_grid->Rows().GetRow(index)->indent;
    const wxRect row = m_grid->GetPropertyRect(cell, cell);
    const wxRect place(m_grid->ClientToScreen(wxPoint((indent - 1) * 16, row.y)), wxSize(16, row.height));
    const wxImage shot = SettledShot(place, 2000);
    for (int x = 0; x < shot.GetWidth(); ++x)
      for (int y = 0; y < shot.GetHeight(); ++y) {
        const int r = shot.GetRed(x, y), g = shot.GetGreen(x, y), b = shot.GetBlue(x, y);
        if (b > r + 50) ++mark.blue;
        if (std::abs(r - g) < 16 && std::abs(g - b) < 16 && r >= 0x70 && r <= 0xB0) ++mark.grey;
      }
    return mark;
  };
  // The rows read again; the groups of the three rows opened by a click
  // on their expand boxes where they are closed.
  const auto showRows = [&] {
    m_grid->Rows().LoadProperties(nullptr);
    m_grid->Rows().LoadProperties(root);
    for (const char* key : {"Root.Properties", "Root.Properties.PositionAndSize"}) {
      const CProperty* group = root->FindPropertyByKey(key, 0);
      int index = -1;
      if (!WaitUntil([&] {
            index = m_grid->Rows().FindRow(group);
            return index >= 0 && m_grid->GetRowProperty(index) != nullptr;
          }))
        return false;
      if (!m_grid->Rows().GetRow(index)->collapsed) continue;
      ClickOnScreenAt(m_grid->ExpandBoxOnScreen(index).GetPosition() + wxPoint(5, 5));
      if (!WaitUntil([&] {
            index = m_grid->Rows().FindRow(group);
            return index >= 0 && !m_grid->Rows().GetRow(index)->collapsed;
          }))
        return false;
    }
    return WaitUntil([&] {
      const int index = m_grid->Rows().FindRow(height);
      return index >= 0 && m_grid->Rows().IsRowListed(index);
    });
  };
  ASSERT_TRUE(showRows());
  m_grid->Refresh();
  m_grid->Update();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "grid-sync-marks.png"), "");
  const Mark shared = markOf(label), alone = markOf(width), none = markOf(height);
  EXPECT_GT(shared.blue, 20);
  EXPECT_LT(alone.blue, 5);
  EXPECT_GT(alone.grey, 20);
  EXPECT_LT(none.blue, 5);
  EXPECT_LT(none.grey, 5);

  // The grey S of the width clicked: the width's states are shared, its
  // mark turns blue; clicked again (after a click on the height's name, so
  // that it is no double click, which leaves the mark alone), grey.
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    const int index = m_grid->Rows().FindRow(width);
    ASSERT_GE(index, 0);
    if (!on) {
      wxPGProperty* other = m_grid->GetRowProperty(m_grid->Rows().FindRow(height));
      ASSERT_NE(other, nullptr);
      const wxRect line = m_grid->GetPropertyRect(other, other);
      Click(m_grid, wxPoint(line.x + 60, line.y + line.height / 2));
      ASSERT_TRUE(WaitUntil([&] { return m_grid->GetSelection() == other; })) << Said();
    }
    const wxRect mark = m_grid->SyncMarkOnScreen(index);
    ASSERT_FALSE(mark.IsEmpty());
    ClickOnScreenAt(wxPoint(mark.x + mark.width / 2, mark.y + mark.height / 2));
    ASSERT_TRUE(WaitUntil([&] { return (width->IsSyncEnabled() != FALSE) == on; })) << Said();
    m_grid->Refresh();
    m_grid->Update();
    // The press selected the row too.
    EXPECT_TRUE(WaitUntil([&] { return m_grid->GetSelection() == m_grid->GetRowProperty(index); }));
    if (on) EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "grid-sync-mark-switched.png"), "");
    const Mark now = markOf(width);
    EXPECT_EQ(now.blue > 20, on) << now.blue;
    EXPECT_EQ(now.grey > 20, !on) << now.grey;
    EXPECT_TRUE(label->IsSyncEnabled());
  }

  // "Synchronize" off (the control's tree changed, its rows read again):
  // no row shows a mark.
  sync->SetValue("false");
  ASSERT_TRUE(showRows());
  m_grid->Refresh();
  m_grid->Update();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "grid-sync-marks-off.png"), "");
  EXPECT_LT(markOf(label).blue, 5);
  EXPECT_LT(markOf(width).grey, 5);
}

// A Kelvo Object ID typed into the join box of a button's id row: the id
// a project data source holds is refused with the project's message and
// the row keeps its id; a free one is taken.
TEST_F(RichGridCellsUse, AKelvoObjectIdTypedInTheJoinBoxIsRefusedWhereAProjectDataSourceHoldsIt) {
  ASSERT_TRUE(DropButton()) << Said();
  CProperty* id = m_button->PropertyRoot->FindPropertyByKey("Root.Properties.ControlJoin", 0);
  ASSERT_NE(id, nullptr);
  ASSERT_EQ(id->GetKind(), 48);
  // The project's data source 1 holds id 12.
  CProperty* project = m_session.page->GetDocument()->GetProjectSWF().PropertyRoot;
  ASSERT_NE(project, nullptr);
  CProperty* sources = project->AddChildProperty("DataSources", "DataSources", 0, 0);
  sources->AddChildProperty("DataSourceCount", "DataSourceCount", 1, 0)->SetValue("1");
  sources->AddChildProperty("DataSource uid=\"1\"", "DataSource uid=\"1\"", 0, 0)
      ->AddChildProperty("ControlJoin", "ControlJoin", 48, 0)
      ->SetValue("12");
  const CString before = id->GetValue();
  answer = [](const qv::ui::MessageBoxRequest&) { return IDOK; };
  auto typeId = [&](const char* number, const char* shot) {
    ASSERT_TRUE(WaitUntil([&] {
      const int row = m_grid->Rows().FindRow(id);
      wxPGProperty* shown = row >= 0 ? m_grid->GetRowProperty(row) : nullptr;
      if (!shown) return false;
      if (m_grid->GetSelection() != shown) m_grid->SelectProperty(shown, true);
      return m_grid->GetSelection() == shown;
    }));
    DialogHand box("Join", [&](wxDialog& dialog) {
      auto* combo = Control<wxComboBox>(dialog, "m_join");
      ASSERT_NE(combo, nullptr);
      if (const std::optional<XWindowPlace> place = FindXWindowPlace("Join")) {
        EXPECT_TRUE(WaitUntil([&] { return HasXFocus(place->id); }, 10000)) << "the join box has no keyboard focus";
      }
      bool typed = false;
      for (int attempt = 0; attempt < 3 && !typed; ++attempt) {
        combo->SetFocus();
        combo->SelectAll();
        m_sim.Text(number);
        typed = WaitUntil([&] { return combo->GetValue() == number; }, 10000);
      }
      ASSERT_TRUE(typed) << combo->GetValue();
      if (shot) Shoot(dialog, shot);
      Press(WXK_RETURN);
    });
    m_grid->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return m_grid->HasFocus(); }));
    Press(WXK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return box.Seen() && !ShownDialog("Join"); }, 15000)) << Said();
    PumpUntilIdle();
  };
  messages.clear();
  typeId("12", "kelvo-id-join-box.png");
  ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); })) << Said();
  EXPECT_EQ(messages, std::vector<std::string>{"Please enter a different Kelvo Object ID number.\n Kelvo Object ID 12 "
                                               "is assigned to project Data Source-1"});
  EXPECT_EQ(id->GetValue(), before);
  messages.clear();
  typeId("13", nullptr);
  ASSERT_TRUE(WaitUntil([&] { return id->GetValue() == "13"; })) << id->GetValue().GetString();
  EXPECT_TRUE(messages.empty()) << Said();
  EXPECT_EQ(CheckShot(SettledClientShot(m_grid), "kelvo-id-taken.png"), "");
}

}  // namespace
}  // namespace qvguitest

namespace qvguitest {
namespace {

// A list's item row dragged by its name onto another: while it is dragged
// the project's Kelvo Graphics manager knows the grid's row is dragged and
// previews no state on the page; dropped, the item takes the other's
// place, and the manager previews again.
TEST_F(RichGridCellsUse, WhileAListsItemRowIsDraggedThePageIsShownNoPreviewedState) {
  ASSERT_TRUE(DropControlOf("List")) << Said();
  CPrjDoc* document = m_session.page->GetDocument();
  ASSERT_NE(document, nullptr);
  CPrjKelvo& kelvo = document->GetKelvo();
  CFlashObj& flash = kelvo.Manager();
  CFlashContainer& box = m_session.page->GetFlashContainer();
  m_grid->RunGridCommand(qv::propgrid::kGridCmdExpandAll);
  CProperty* root = m_button->PropertyRoot;
  const auto item = [&](int uid) {
    CString label;
    label.Format("Item uid=\"%d\"", uid);
    return root->FindPropertyByName(label, 1);
  };
  CProperty* first = item(1);
  CProperty* third = item(3);
  ASSERT_TRUE(first && third) << "the list has no three items";
  ASSERT_TRUE(WaitUntil([&] { return m_grid->Rows().FindRow(first) >= 0 && m_grid->Rows().FindRow(third) >= 0; }));
  // The items' rows closed, the first one on the screen.
  for (CProperty* each : {item(1), item(2), item(3)})
    if (wxPGProperty* cell = m_grid->GetRowProperty(m_grid->Rows().FindRow(each))) m_grid->Collapse(cell);
  m_grid->EnsureVisible(m_grid->GetRowProperty(m_grid->Rows().FindRow(first)));
  PumpUntilIdle();
  SyncWithServer();
  const auto nameOf = [&](CProperty* property) {
    const wxRect cell = m_grid->ValueCellOnScreen(m_grid->Rows().FindRow(property));
    return m_grid->ScreenToClient(
        wxPoint(m_grid->ClientToScreen(wxPoint(0, 0)).x + m_grid->GetSplitterPosition() / 2, cell.y + cell.height / 2));
  };
  EXPECT_FALSE(kelvo.IsGridRowDragging());
  const wxPoint from = nameOf(third), to = nameOf(first);
  Mouse mouse;
  ASSERT_TRUE(mouse.MoveTo(m_grid, from));
  ASSERT_TRUE(mouse.Down(m_grid));
  for (int step = 1; step <= 4; ++step) ASSERT_TRUE(mouse.MoveTo(m_grid, from + (to - from) * step / 4));
  ASSERT_TRUE(WaitUntil([&] { return m_grid->IsDraggingRow(); })) << Said();
  EXPECT_TRUE(kelvo.IsGridRowDragging());
  // A state previewed meanwhile (as a row chosen in the grid previews it)
  // leaves the page's container as it stands.
  box.m_bPreviewPending = 1;
  flash.m_pCurrentPageItem = m_session.page;
  flash.ApplyPreviewState(third);
  EXPECT_EQ(box.m_bPreviewPending, 1);
  SyncWithServer();
  EXPECT_EQ(CheckShot(ClientShot(m_grid), "rich-list-item-dragged.png"), "");
  ASSERT_TRUE(mouse.Up(m_grid));
  ASSERT_TRUE(WaitUntil([&] { return !m_grid->IsDraggingRow() && item(1) == third; })) << Said();
  EXPECT_FALSE(kelvo.IsGridRowDragging());
  EXPECT_EQ(item(2), first);
  // Once dropped, a preview reaches the container again.
  flash.m_pCurrentPageItem = m_session.page;
  flash.ApplyPreviewState(third);
  EXPECT_EQ(box.m_bPreviewPending, 0);
}

}  // namespace
}  // namespace qvguitest

// "Project Properties" under a display: opened from the Project menu on the
// demo, a value changed on three pages with the mouse and keys, OK, the
// project saved, closed and opened again with the values; and the
// protection page's password and locked ranges.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/slider.h>

#include "qvdocument/joinusage.h"
#include "qvwindows/hardbuttonmgrwindow.h"
#include "qvwindows/projectdialogwindows.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/projectsheet.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
using qv::windows::cmd::kProjectProperties;

// Drives the Project Properties sheet with mouse and keyboard input, then checks what the project
// holds after it. A test opens a project, through OpenDemo or OpenProjectFor, and sets up a
// DialogHand whose body works the sheet. Only after that does it choose the command that opens the
// sheet, and Seen() then tells whether the body met its dialog. Dialogs opened from the sheet get
// a nested DialogHand in the same order: hand first, click second. Project data is reached through
// references and pointers into the open document, so starting values are copied before the sheet
// changes them.
class ProjectPropertiesUse : public SyntheticUserTest {
 protected:
  // Clicks the notebook's tab of the caption, as a person does.
  void ClickTab(wxNotebook* book, const wxString& caption) {
    // A failed ASSERT returns from this helper alone. The calling body goes on with its next step
    // on whatever tab is showing, so a later failure in the same test can stem from here.
    ASSERT_NE(book, nullptr);
    int index = wxNOT_FOUND;
    // The first page with the caption wins, and later ones of the same name are passed over. The
    // RMT-500 test depends on this, because its sheet has two "Hard Keys" tabs and it wants the
    // first.
    for (size_t i = 0; i < book->GetPageCount(); ++i)
      if (index == wxNOT_FOUND && book->GetPageText(i) == caption) index = static_cast<int>(i);
    // With the index known to be a real page, the hit test below cannot match by accident: HitTest
    // gives wxNOT_FOUND for a point beside the tabs, and that value would equal an index that was
    // never found.
    ASSERT_NE(index, wxNOT_FOUND) << caption;
    // The tab's place: the first point of the tab row that hits it. A tab
    // scrolled out of the row is brought in with the row's arrow, as a
    // person does.
    std::optional<wxPoint> at;
    // Each attempt scans the tab row for the wanted tab and, if no point hits it, clicks an arrow
    // once. The bound of 20 ends the search when the tab never comes into view, and the ASSERT
    // after the loop reports the caption.
    for (int attempt = 0; attempt < 20 && !at; ++attempt) {
      // Points are probed 3 pixels apart downwards and 4 across, in the top 60 pixels of the
      // notebook, which is fine enough to meet a tab without asking for its rectangle.
      for (int y = 2; y < 60 && !at; y += 3)
        for (int x = 2; x < book->GetClientSize().x && !at; x += 4) {
          long flags = 0;
          // The hit is the tab's first probed point, so it lies close to the tab's edge. The click
          // goes 6 pixels right and 4 down from it to land inside: a first hit at (2, 2) is
          // clicked at (8, 6).
          if (book->HitTest(wxPoint(x, y), &flags) == index) at = wxPoint(x + 6, y + 4);
        }
      if (at) break;
      // The selection is read before the arrow is clicked. It gives the direction, right when the
      // wanted index is higher, and it is the value the wait below compares with to see that the
      // click has moved the row.
      const int before = book->GetSelection();
      const bool right = index > before;
      // The arrows are reached by position: 10 pixels in from the right or the left end of the
      // row, at height 18. A row drawn with its arrows elsewhere would need other points here.
      Click(book, wxPoint(right ? book->GetClientSize().x - 10 : 10, 18));
      // The result is dropped on purpose: when the selection has not moved within two seconds, the
      // next attempt scans and clicks again, and the failure is reported once, after the loop.
      WaitUntil([&] { return book->GetSelection() != before; }, 2000);
      PumpUntilIdle();
    }
    ASSERT_TRUE(at.has_value()) << caption;
    // The arrow may already have selected the wanted page by the time its tab is found. The click
    // is then harmless, and the wait below is met at once.
    Click(book, *at);
    ASSERT_TRUE(WaitUntil([&] { return book->GetSelection() == index; })) << caption;
    PumpUntilIdle();
  }
  // A project of its own for the panel, with one page, written and opened.
  CPrjDoc* OpenProjectFor(const char* panel) {
    std::filesystem::create_directories(File("panels"));
    // The file is named after the panel, so "HMDX-12" is written to panels/HMDX-12.qvp. Opening a
    // second project for the same panel within one test would write over the first.
    const CString path = Path(std::string("panels/") + panel + ".qvp");
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    // The steps run left to right and stop at the first failure: the page needs the project made,
    // and the save must come last so that the file holds "Main". A nullptr goes back for a
    // failure, and callers assert on it before they touch the project.
    if (!made->NewProjectOfType(path, panel) || !made->CreatePageItem("Main", FALSE) || !made->OnSaveDocument(path))
      return nullptr;
    // The document that wrote the file is dropped before the shell opens the same path. The
    // pointer returned below is therefore the shell's own open document, not the one built here.
    DropProject(made);
    if (shell->OpenProjectFile(path) != CQuorvelShell::kOpened) return nullptr;
    return shell->GetLastOpenedDocument();
  }
  // The captions come in page order, so a caller can compare the whole row of tabs with a fixed
  // list, or look at back() for the last tab alone.
  static std::vector<std::string> Captions(wxNotebook& book) {
    std::vector<std::string> captions;
    for (size_t i = 0; i < book.GetPageCount(); ++i) captions.push_back(book.GetPageText(i).ToStdString());
    return captions;
  }
};

// Takes one value from each of several pages through the sheet, checks it in the open project
// after OK, and checks it a second time in a document opened from the saved file. The first check
// shows that OK stores the value, the second that saving and loading keep it.
TEST_F(ProjectPropertiesUse, ValuesChangedOnThreePagesAreSavedAndOpenAgain) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  ASSERT_TRUE(WaitForActivePageView());
  // The path is copied out of the document because it is needed again after the project has been
  // closed, when demo and data may no longer be used.
  const CString path = demo->GetProjectFilePath();
  CPrjData& data = *demo->GetPrjData();
  const int grid = data.m_nGridX;
  const int log = demo->m_bCompileLog;
  // The test picks 24 below. Were that the grid already, the later checks would pass without the
  // sheet having stored anything.
  ASSERT_NE(grid, 24);
  const int translucency = data.m_nTranslucency;

  {
    // The hand must exist before Choose opens the sheet. An ASSERT that fails inside its body
    // leaves only the body, so the steps after it, the click on OK among them, are skipped. The
    // checks after the block still run if Seen() holds.
    DialogHand hand("Project Properties", [&](wxDialog& sheet) {
      auto* book = Child<wxNotebook>(sheet, "m_pages");
      ASSERT_NE(book, nullptr);
      // The wall panel's pages this program shows, in the sheet's order.
      EXPECT_EQ(Captions(*book), (std::vector<std::string>{"Design", "Information", "Compile", "Page Resize",
                                                           "Hard Keys", "Status Report", "Effect", "Protection"}));
      // Design: the grid width chosen from its list, the grid switched.
      auto* width = Child<wxChoice>(sheet, "m_gridH");
      ASSERT_NE(width, nullptr);
      EXPECT_EQ(width->GetStringSelection(), wxString::Format("%d", grid));
      Pick(width, "24");
      auto* show = Child<wxCheckBox>(sheet, "m_showGrid");
      ASSERT_NE(show, nullptr);
      // The box may start either way, so its state is remembered and the wait looks for the
      // opposite one. The stored value is read after OK and compared after reopening.
      const bool shown = show->GetValue();
      Click(show);
      ASSERT_TRUE(WaitUntil([&] { return show->GetValue() != shown; }));
      Shoot(sheet, "project-properties-design.png");
      // Information: the designer typed.
      ClickTab(book, "Information");
      Type(Child<wxTextCtrl>(sheet, "m_designer"), "Ada Example");
      Shoot(sheet, "project-properties-information.png");
      // Compile: the compile log switched.
      ClickTab(book, "Compile");
      auto* showLog = Child<wxCheckBox>(sheet, "m_showCompileLog");
      ASSERT_NE(showLog, nullptr);
      EXPECT_EQ(showLog->GetValue(), log != 0);
      Click(showLog);
      // The setting is an int in the document and a bool in the box. Comparing with log != 0 makes
      // any nonzero value count as switched on.
      ASSERT_TRUE(WaitUntil([&] { return showLog->GetValue() != (log != 0); }));
      Shoot(sheet, "project-properties-compile.png");
      // Effect: the translucency moved to its end with the keyboard.
      ClickTab(book, "Effect");
      auto* slider = Child<wxSlider>(sheet, "m_slider");
      ASSERT_NE(slider, nullptr);
      EXPECT_EQ(slider->GetValue(), translucency);
      Click(slider);
      // Keys go to the window that has the focus, so End may be pressed only once the slider has
      // it. Pressed earlier, it could act on another control of the sheet.
      ASSERT_TRUE(WaitUntil([&] { return slider->HasFocus(); }));
      Press(WXK_END);
      ASSERT_TRUE(WaitUntil([&] { return slider->GetValue() == 100; })) << slider->GetValue();
      auto* value = Child<wxStaticText>(sheet, "m_value");
      EXPECT_TRUE(WaitUntil([&] { return value->GetLabel() == "100"; })) << value->GetLabel();
      Shoot(sheet, "project-properties-effect.png");
      Click(sheet.FindWindow(wxID_OK));
    });
    Choose(kProjectProperties);
    ASSERT_TRUE(hand.Seen()) << Said();
  }
  EXPECT_EQ(data.m_nGridX, 24);
  EXPECT_EQ(std::string(data.m_strProjectText[1].GetString()), "Ada Example");
  // The expected value is the reverse of the one read at the start: a log setting of 0 must have
  // become 1, and a nonzero one 0.
  EXPECT_EQ(demo->m_bCompileLog, log ? 0 : 1);
  EXPECT_EQ(data.m_nTranslucency, 100);
  // Read after OK, so this is the value the save has to keep; the reopened project is compared
  // with it further down.
  const int gridVisible = data.m_bGridVisible;

  // Saved, closed and opened again.
  frame->SetFocus();
  Choose(qv::windows::cmd::kSave);
  // The cleared modified flag is the sign that the save is through. Closing before that could
  // bring up a question about unsaved changes or leave the old values in the file.
  ASSERT_TRUE(WaitUntil([&] { return !demo->GetModifiedFlag(); }, 10000)) << Said();
  Choose(qv::windows::cmd::kClose);
  // The project has to be off the application's list before its path is opened again, so that the
  // values checked below come from the file. From here on demo and data belong to a closed project
  // and are not touched.
  ASSERT_TRUE(WaitUntil([&] { return GetQuorvelApp().GetProjectList().empty(); })) << Said();
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  CPrjDoc* reopened = shell->GetLastOpenedDocument();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetPrjData()->m_nGridX, 24);
  EXPECT_EQ(reopened->GetPrjData()->m_bGridVisible, gridVisible);
  EXPECT_EQ(std::string(reopened->GetPrjData()->m_strProjectText[1].GetString()), "Ada Example");
  EXPECT_EQ(reopened->m_bCompileLog, log ? 0 : 1);
  EXPECT_EQ(reopened->GetPrjData()->m_nTranslucency, 100);
}

// Walks the protection page in the order its rules demand: switching on without a password is
// refused, then the range is typed and the password set, and then the switch is accepted once the
// password has been given.
TEST_F(ProjectPropertiesUse, TheProtectionPageSetsAPasswordAndLocksARange) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  ASSERT_TRUE(WaitForActivePageView());
  // This is a reference into the open project, not a copy. The waits in the sheet's body watch the
  // record itself through it and see a change as soon as it is stored.
  CPrjProtect& protect = demo->GetPrjData()->m_protect;
  ASSERT_TRUE(protect.IsPasswordEmpty());

  {
    DialogHand hand("Project Properties", [&](wxDialog& sheet) {
      auto* book = Child<wxNotebook>(sheet, "m_pages");
      ClickTab(book, "Protection");
      auto* active = Child<wxCheckBox>(sheet, "m_protectionActive");
      ASSERT_NE(active, nullptr);
      // Without a password the protection cannot be switched on.
      Click(active);
      // The refusal comes as a message, which is waited for before the box is read. The box must
      // have stayed off, since the same box is clicked again once a password exists.
      ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); })) << Said();
      EXPECT_EQ(messages.back(), "A password must be set before activating this feature.");
      EXPECT_FALSE(active->GetValue());
      // The range typed, the password set twice alike.
      Type(Child<wxTextCtrl>(sheet, "m_digitalMin"), "10");
      Type(Child<wxTextCtrl>(sheet, "m_digitalMax"), "20");
      {
        DialogHand set("Set Password", [&](wxDialog& dialog) {
          // The project has no password yet, as asserted at the start, so there is no old one to
          // ask for and its field is disabled.
          EXPECT_FALSE(Child<wxTextCtrl>(dialog, "m_oldPassword")->IsEnabled());
          Type(Child<wxTextCtrl>(dialog, "m_newPassword"), "s3cret");
          Type(Child<wxTextCtrl>(dialog, "m_confirmPassword"), "s3cret");
          Shoot(dialog, "project-properties-set-password.png");
          Click(dialog.FindWindow(wxID_OK));
        });
        Click(Child<wxButton>(sheet, "m_setPassword"));
        // Having seen the dialog is not enough: its body may have run while the new password was
        // still on its way. The wait also looks at the record, which shows that the password
        // reaches the project while the sheet is still open, before its own OK.
        ASSERT_TRUE(WaitUntil([&] { return set.Seen() && !protect.IsPasswordEmpty(); }, 10000)) << Said();
      }
      // Switching it on asks the password.
      {
        DialogHand ask("Password", [&](wxDialog& dialog) {
          Type(Child<wxTextCtrl>(dialog, "m_password"), "s3cret");
          Click(dialog.FindWindow(wxID_OK));
        });
        Click(active);
        // As with the password, the active state is looked for in the project's record, and it is
        // set there before the sheet itself is confirmed.
        ASSERT_TRUE(WaitUntil([&] { return ask.Seen() && protect.IsActive(); }, 10000)) << Said();
      }
      EXPECT_TRUE(active->GetValue());
      EXPECT_EQ(active->GetLabel(), "Project Protection is currently Active.");
      // The range fields are closed to editing while the protection is on. That is why the range
      // is typed before the box is switched on; in the other order the typing would have no
      // effect.
      EXPECT_FALSE(Child<wxTextCtrl>(sheet, "m_digitalMin")->IsEditable());
      Shoot(sheet, "project-properties-protection.png");
      Click(sheet.FindWindow(wxID_OK));
    });
    Choose(kProjectProperties);
    ASSERT_TRUE(hand.Seen()) << Said();
  }
  // The record keeps a salted hash, never the password.
  EXPECT_EQ(protect.m_strPassword.Find("s3cret"), -1);
  EXPECT_TRUE(protect.CheckPassword("s3cret"));
  // Both ends belong to the locked range: with 10 to 20 typed, joins 10 and 20 are protected and
  // 21 is the first one free again.
  EXPECT_TRUE(protect.IsProtectedDigitalJoin(10));
  EXPECT_TRUE(protect.IsProtectedDigitalJoin(20));
  EXPECT_FALSE(protect.IsProtectedDigitalJoin(21));
}

TEST_F(ProjectPropertiesUse, TheFontsPageListsTheBuiltInFontsOfAPanelThatHasThem) {
  MakeFrame();
  SizeFrame(1280, 900);
  // A project for a panel with built-in fonts.
  CPrjDoc* project = OpenProjectFor("HMDX-12");
  ASSERT_NE(project, nullptr) << Said();
  {
    DialogHand hand("Project Properties", [&](wxDialog& sheet) {
      auto* book = Child<wxNotebook>(sheet, "m_pages");
      ASSERT_NE(book, nullptr);
      EXPECT_EQ(Captions(*book).back(), "Fonts");
      ClickTab(book, "Fonts");
      auto* list = Child<wxListBox>(sheet, "m_list");
      ASSERT_NE(list, nullptr);
      ASSERT_EQ(list->GetCount(), 3u);
      // Row 0 ends in ")*". It is the row chosen below as the built-in font that cannot be
      // removed.
      EXPECT_TRUE(list->GetString(0).EndsWith(")*")) << list->GetString(0);
      EXPECT_EQ(Child<wxStaticText>(sheet, "m_remaining")->GetLabel(), "Font Selections Remaining: 61");
      // A built-in font chosen in the list cannot be removed.
      auto* remove = Child<wxButton>(sheet, "m_remove");
      // The list's rows lie in a window of their own: the first row is
      // where the list itself finds it.
      int row = -1;
      // Walks down the list until a point hits row 0, then goes 3 pixels further to be clear of
      // the row's edge: a first hit at y = 0 gives 3. A row still at -1 means that no point hit,
      // and the ASSERT below stops the body before a click goes astray.
      for (int y = 0; y < list->GetClientSize().y && row < 0; ++y)
        if (list->HitTest(wxPoint(20, y)) == 0) row = y + 3;
      ASSERT_GE(row, 0);
      m_sim.MouseMove(list->ClientToScreen(wxPoint(20, row)));
      m_sim.MouseClick();
      ASSERT_TRUE(WaitUntil([&] { return list->GetSelection() == 0; }));
      // The selection and the button's state are waited for one after the other, because the
      // button follows the selection and may lag behind it.
      EXPECT_TRUE(WaitUntil([&] { return !remove->IsEnabled(); }));
      EXPECT_TRUE(Child<wxButton>(sheet, "m_add")->IsEnabled());
      Shoot(sheet, "project-properties-fonts.png");
      Click(sheet.FindWindow(wxID_CANCEL));
    });
    Choose(kProjectProperties);
    ASSERT_TRUE(hand.Seen()) << Said();
  }
}

// "Add..." of the Fonts page opens the font picker on its first choices
// whatever font it starts from, and a face typed into its face box is the
// face the project's list takes.
TEST_F(ProjectPropertiesUse, TheFontsPagesAddTakesAFaceTypedIntoTheFontChooser) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* project = OpenProjectFor("HMDX-12");
  ASSERT_NE(project, nullptr) << Said();
  wxString firstFace, openedSize, openedStyle;
  // These two start at the values that count as failure. If the chooser never opens and its body
  // never runs, the checks at the end of the test fail instead of passing on untouched variables.
  bool openedWithEffects = true;
  bool added = false;
  {
    DialogHand hand("Project Properties", [&](wxDialog& sheet) {
      auto* book = Child<wxNotebook>(sheet, "m_pages");
      ClickTab(book, "Fonts");
      auto* list = Child<wxListBox>(sheet, "m_list");
      ASSERT_NE(list, nullptr);
      const unsigned before = list->GetCount();
      // The chooser's hand is set up before "Add..." is clicked. Its body only records how the
      // chooser opened, for checks after the sheet has gone, and then replaces the face.
      DialogHand chooser("Font", [&](wxDialog& font) {
        auto* face = Child<wxTextCtrl>(font, "m_faceText");
        ASSERT_TRUE(face && face->IsShownOnScreen());
        firstFace = Child<wxListBox>(font, "m_faces")->GetString(0);
        openedSize = Child<wxComboBox>(font, "m_size")->GetValue();
        openedStyle = Child<wxChoice>(font, "m_style")->GetStringSelection();
        openedWithEffects =
            Child<wxCheckBox>(font, "m_underline")->GetValue() || Child<wxCheckBox>(font, "m_strikeOut")->GetValue();
        EXPECT_EQ(face->GetValue(), firstFace);
        Type(face, "Lab Sans");
        Shoot(font, "project-font-chooser.png");
        Click(font.FindWindow(wxID_OK));
      });
      Click(Child<wxButton>(sheet, "m_add"));
      // The result is kept rather than asserted, so that the sheet is still closed with Cancel
      // when no font arrives; the EXPECT after the block reports it.
      added = WaitUntil([&] { return list->GetCount() == before + 1; });
      if (added) {
        // The old count is the index of the row that was added: with three fonts before, the new
        // one is row 3. Its text carries size 8, the size the chooser opened on, which was not
        // changed.
        EXPECT_TRUE(list->GetString(before).StartsWith("Lab Sans (8")) << list->GetString(before);
      }
      Click(sheet.FindWindow(wxID_CANCEL));
    });
    Choose(kProjectProperties);
    ASSERT_TRUE(hand.Seen()) << Said();
  }
  EXPECT_TRUE(added);
  EXPECT_FALSE(firstFace.IsEmpty());
  EXPECT_EQ(openedSize, "8");
  EXPECT_EQ(openedStyle, "Regular");
  EXPECT_FALSE(openedWithEffects);
}

TEST_F(ProjectPropertiesUse, TheWebPageTakesAHostNameAndAnAdditionalGateway) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* project = OpenProjectFor("VELKOR");
  ASSERT_NE(project, nullptr) << Said();
  {
    DialogHand hand("Project Properties", [&](wxDialog& sheet) {
      auto* book = Child<wxNotebook>(sheet, "m_pages");
      ASSERT_NE(book, nullptr);
      ClickTab(book, "Web");
      auto* dhcp = Child<wxCheckBox>(sheet, "m_dhcp");
      auto* host = Child<wxTextCtrl>(sheet, "m_hostName");
      ASSERT_NE(dhcp, nullptr);
      // The box is first brought to off, whatever the project started with, so that both states of
      // the host name field can be seen: disabled without DHCP, enabled with it. It ends switched
      // on, which the host name typed next needs.
      if (dhcp->GetValue()) Click(dhcp);
      ASSERT_TRUE(WaitUntil([&] { return !dhcp->GetValue() && !host->IsEnabled(); }));
      Click(dhcp);
      ASSERT_TRUE(WaitUntil([&] { return dhcp->GetValue() && host->IsEnabled(); }));
      Type(host, "controller.local");
      {
        DialogHand gateways("Additional Gateways", [&](wxDialog& dialog) {
          Type(Child<wxTextCtrl>(dialog, "m_alias"), "Lobby");
          Type(Child<wxTextCtrl>(dialog, "m_newAddress"), "10.0.0.5");
          Click(Child<wxCheckBox>(dialog, "m_newDefault"));
          Click(Child<wxButton>(dialog, "m_add"));
          auto* list = Child<wxListBox>(dialog, "m_list");
          ASSERT_TRUE(WaitUntil([&] { return list->GetCount() == 1; })) << Said();
          EXPECT_EQ(list->GetString(0), "Lobby");
          // No port was typed; 41794 is what the new entry gets by itself. The address is split
          // over several fields, of which the last holds the 5 of 10.0.0.5.
          EXPECT_EQ(Child<wxTextCtrl>(dialog, "m_port")->GetValue(), "41794");
          EXPECT_EQ(Child<wxTextCtrl>(dialog, "m_part4")->GetValue(), "5");
          EXPECT_TRUE(Child<wxCheckBox>(dialog, "m_default")->GetValue());
          Shoot(dialog, "project-properties-gateways.png");
          Click(dialog.FindWindow(wxID_OK));
        });
        Click(Child<wxButton>(sheet, "m_additional"));
        ASSERT_TRUE(WaitUntil([&] { return gateways.Seen(); }, 10000)) << Said();
      }
      Shoot(sheet, "project-properties-web.png");
      Click(sheet.FindWindow(wxID_OK));
    });
    // Project > Project Properties, as for every panel's project.
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    // The menu's enabled states are brought up to date by the call above before this one is read;
    // without it the item could still show the state from before the project was opened.
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(qv::windows::ToWxId(kProjectProperties)));
    Choose(kProjectProperties);
    ASSERT_TRUE(hand.Seen()) << Said();
  }
  const CPrjData& d = *project->GetPrjData();
  EXPECT_EQ(d.m_bDHCP, 1);
  EXPECT_EQ(std::string(d.m_strHostName.GetString()), "controller.local");
  // Aliases, addresses and ports are parallel arrays, in which one index stands for one gateway.
  // The default gateway is kept by its alias, "Lobby", not by its address.
  ASSERT_EQ(d.m_gatewayAliases.GetSize(), 1);
  EXPECT_EQ(std::string(d.m_gatewayAliases[0].GetString()), "Lobby");
  EXPECT_EQ(std::string(d.m_gatewayAddresses[0].GetString()), "10.0.0.5");
  EXPECT_EQ(std::string(d.m_gatewayPorts[0].GetString()), "41794");
  EXPECT_EQ(std::string(d.m_strDefaultGateway.GetString()), "Lobby");
}

// Goes through three pages of one sheet and confirms them with a single OK. The checks afterwards
// show that the values of the earlier pages are kept while later pages are worked on.
TEST_F(ProjectPropertiesUse, ThePadAreaAndVideoInputPagesStoreWhatIsChosen) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* project = OpenProjectFor("ODN-2-MSO");
  ASSERT_NE(project, nullptr) << Said();
  {
    DialogHand hand("Project Properties", [&](wxDialog& sheet) {
      ClickTab(Child<wxNotebook>(sheet, "m_pages"), "Pad Area");
      auto* area = Child<wxChoice>(sheet, "m_area");
      ASSERT_NE(area, nullptr);
      EXPECT_EQ(area->GetCount(), 3u);
      Pick(area, "Pad Area 2");
      Pick(Child<wxChoice>(sheet, "m_type"), "Keypad");
      Pick(Child<wxChoice>(sheet, "m_comm"), "Serial");
      auto* join = Child<wxComboBox>(sheet, "m_serialJoin");
      // The serial join box opens up only after "Serial" is chosen, so typing has to wait for it.
      // The device ID belongs to the other kind of connection and is disabled in its place.
      ASSERT_TRUE(WaitUntil([&] { return join->IsEnabled(); }));
      EXPECT_FALSE(Child<wxChoice>(sheet, "m_deviceId")->IsEnabled());
      Click(join, wxPoint(12, join->GetSize().y / 2));
      // Ctrl+A marks what the box holds, so that the digits replace it. Without it "12" would be
      // added to the text already there.
      Press('a', wxMOD_CONTROL);
      m_sim.Text("12");
      ASSERT_TRUE(WaitUntil([&] { return join->GetValue() == "12"; })) << join->GetValue();
      Shoot(sheet, "project-properties-pad-area.png");
      // Video Input Source: input 3 given a source frees input 4.
      ClickTab(Child<wxNotebook>(sheet, "m_pages"), "Video Input Source");
      auto* input3 = Child<wxChoice>(sheet, "m_input3");
      auto* input4 = Child<wxChoice>(sheet, "m_input4");
      ASSERT_NE(input3, nullptr);
      EXPECT_FALSE(input4->IsEnabled());
      Pick(input3, "HDMI 1");
      ASSERT_TRUE(WaitUntil([&] { return input4->IsEnabled(); }));
      Shoot(sheet, "project-properties-video-inputs.png");
      // Display Output: an analog join takes the choice of the output away.
      ClickTab(Child<wxNotebook>(sheet, "m_pages"), "Display Output");
      auto* output = Child<wxChoice>(sheet, "m_defaultOutput");
      ASSERT_NE(output, nullptr);
      EXPECT_EQ(output->GetCount(), 14u);
      Pick(output, "HDTV 1");
      auto* analog = Child<wxComboBox>(sheet, "m_analogJoin");
      analog->SetFocus();
      ASSERT_TRUE(WaitUntil([&] { return analog->HasFocus(); }));
      Press('a', wxMOD_CONTROL);
      m_sim.Text("9");
      // The join takes the choice away but does not clear it. After OK the project holds both: the
      // output picked before, stored as 3, and the analog join 9.
      ASSERT_TRUE(WaitUntil([&] { return !output->IsEnabled(); })) << analog->GetValue();
      Shoot(sheet, "project-properties-display-output.png");
      Click(sheet.FindWindow(wxID_OK));
    });
    Choose(kProjectProperties);
    ASSERT_TRUE(hand.Seen()) << Said();
  }
  const CPadAreaList& list = project->GetPrjData()->m_padAreaList;
  ASSERT_EQ(list.GetCount(), 3);
  // The list counts from 0, so "Pad Area 2" is entry 1. In the same way input 3 is found in
  // inputs[2] below.
  EXPECT_EQ(list.GetAt(1)->m_nPadType, 1);
  EXPECT_EQ(list.GetAt(1)->m_nSerialJoin, 12);
  const std::vector<int>& inputs = project->GetPrjData()->m_videoInput.m_inputs;
  ASSERT_GE(inputs.size(), 3u);
  EXPECT_EQ(inputs[2], pnlGetMotherInputValue("HDMI 1"));
  EXPECT_EQ(project->GetPrjData()->m_nDefaultDisplayOutput, 3);
  EXPECT_EQ(project->GetPrjData()->m_nDisplayOutputJoin, 9);
}

// A desk panel of two pad areas: its Pad Area page shows both side by
// side, each with its own lists; what is chosen is the project's two fixed
// pad areas after OK, and the first area's untouched values stay.
TEST_F(ProjectPropertiesUse, TheTwoPadAreasOfADeskPanelAreEditedSideBySideAndStored) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* project = OpenProjectFor("QV-3500");
  ASSERT_NE(project, nullptr) << Said();
  int* first = project->GetPrjData()->m_padAreas[0];
  // The values are written straight into the project before the sheet opens, so the page has to
  // load them. The checks below tie the places to the fields: type, connection, serial join,
  // device ID.
  first[0] = 2, first[1] = 0, first[2] = 0, first[3] = 7;  // a touch pad on the network, device 07
  {
    DialogHand hand("Project Properties", [&](wxDialog& sheet) {
      ClickTab(Child<wxNotebook>(sheet, "m_pages"), "Pad Area");
      auto* type1 = Child<wxChoice>(sheet, "m_type1");
      auto* type2 = Child<wxChoice>(sheet, "m_type2");
      ASSERT_NE(type1, nullptr);
      ASSERT_NE(type2, nullptr);
      ASSERT_TRUE(WaitUntil([&] { return OnScreen(type1) && OnScreen(type2); }));
      EXPECT_EQ(type1->GetStringSelection(), "Touch Pad");
      EXPECT_EQ(Child<wxChoice>(sheet, "m_comm1")->GetStringSelection(), "TCP/IP");
      EXPECT_EQ(Child<wxChoice>(sheet, "m_deviceId1")->GetStringSelection(), "07");
      EXPECT_TRUE(Child<wxChoice>(sheet, "m_deviceId1")->IsEnabled());
      EXPECT_FALSE(Child<wxComboBox>(sheet, "m_serialJoin1")->IsEnabled());
      // The second area: a keypad on the serial port, serial join 12.
      Pick(type2, "Keypad");
      Pick(Child<wxChoice>(sheet, "m_comm2"), "Serial");
      auto* join = Child<wxComboBox>(sheet, "m_serialJoin2");
      ASSERT_TRUE(WaitUntil([&] { return join->IsEnabled(); }));
      EXPECT_FALSE(Child<wxChoice>(sheet, "m_deviceId2")->IsEnabled());
      EXPECT_EQ(join->GetString(0), "None");
      // The list has one row more than there are joins, because row 0 is "None" and stands for no
      // join.
      EXPECT_EQ(join->GetCount(), static_cast<unsigned>(pnlGetMaxSerialJoin() + 1));
      Click(join, wxPoint(12, join->GetSize().y / 2));
      Press('a', wxMOD_CONTROL);
      m_sim.Text("12");
      ASSERT_TRUE(WaitUntil([&] { return join->GetValue() == "12"; })) << join->GetValue();
      Shoot(sheet, "project-properties-two-pad-areas.png");
      Click(sheet.FindWindow(wxID_OK));
    });
    Choose(kProjectProperties);
    ASSERT_TRUE(hand.Seen()) << Said();
  }
  const auto& pads = project->GetPrjData()->m_padAreas;
  // The first area's lists were only read in the sheet, so its four numbers must come back exactly
  // as they were set above, although OK writes the page.
  EXPECT_EQ(std::vector<int>(pads[0], pads[0] + 4), (std::vector<int>{2, 0, 0, 7}));
  EXPECT_EQ(pads[1][0], 1);
  // The index of a connection depends on the type of pad as well, so the expected number is looked
  // up for "Keypad" and not written out.
  EXPECT_EQ(pads[1][1], pnlGetCommIndex("Serial", "Keypad"));
  EXPECT_EQ(pads[1][2], 12);
}

// Fills in one hard key and, on another page, the connection join, and finds both in the project
// after a single OK. The key's join is kept as text, the connection join as a number.
TEST_F(ProjectPropertiesUse, TheHardKeysAndStatusReportPagesTakeTheirJoins) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  ASSERT_TRUE(WaitForActivePageView());
  const CString target = demo->GetFirstPageName();
  {
    DialogHand hand("Project Properties", [&](wxDialog& sheet) {
      ClickTab(Child<wxNotebook>(sheet, "m_pages"), "Hard Keys");
      auto* button = Child<wxChoice>(sheet, "m_button");
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->GetCount(), 6u);
      Pick(button, "Up");
      Pick(Child<wxChoice>(sheet, "m_pageFlip"), wxString::FromUTF8(target.GetString()));
      auto* join = Child<wxComboBox>(sheet, "m_join");
      Click(join, wxPoint(12, join->GetSize().y / 2));
      Press('a', wxMOD_CONTROL);
      m_sim.Text("77");
      ASSERT_TRUE(WaitUntil([&] { return join->GetValue() == "77"; })) << join->GetValue();
      Type(Child<wxTextCtrl>(sheet, "m_templateData"), "lights");
      Shoot(sheet, "project-properties-hard-keys.png");
      // Status Report: the connection join typed.
      ClickTab(Child<wxNotebook>(sheet, "m_pages"), "Status Report");
      auto* connection = Child<wxComboBox>(sheet, "m_connection");
      ASSERT_NE(connection, nullptr);
      connection->SetFocus();
      ASSERT_TRUE(WaitUntil([&] { return connection->HasFocus(); }));
      Press('a', wxMOD_CONTROL);
      m_sim.Text("21");
      ASSERT_TRUE(WaitUntil([&] { return connection->GetValue() == "21"; })) << connection->GetValue();
      Shoot(sheet, "project-properties-status-report.png");
      Click(sheet.FindWindow(wxID_OK));
    });
    Choose(kProjectProperties);
    ASSERT_TRUE(hand.Seen()) << Said();
  }
  const HardKeyArray& keys = demo->GetPrjData()->m_hardKeys;
  ASSERT_GE(keys.size(), 2u);
  // "Up" is the second button of the list and therefore entry 1 of the array.
  EXPECT_EQ(keys[1]->m_strPageFlip, target);
  EXPECT_EQ(std::string(keys[1]->m_strJoin.GetString()), "77");
  EXPECT_EQ(std::string(keys[1]->m_strTemplateData.GetString()), "lights");
  EXPECT_EQ(demo->GetPrjData()->m_nConnectJoin, 21);
}

// The demo's panel comes with a picture of its keys: each key carries its
// label, a click on a key chooses it in "Button:" with its settings, and
// the chosen key is outlined; a click beside the keys keeps the choice.
TEST_F(ProjectPropertiesUse, TheHardKeysPictureLabelsItsKeysAndAClickChoosesOne) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  ASSERT_TRUE(WaitForActivePageView());
  const HardKeyArray& keys = demo->GetPrjData()->m_hardKeys;
  // The sixth key is written to below, so the array must reach that far. Its page flip, data and
  // join are set before the sheet opens, which gives the fields something to show that belongs to
  // this key.
  ASSERT_GE(keys.size(), 6u);
  keys[5]->m_strPageFlip = demo->GetFirstPageName();
  keys[5]->m_strTemplateData = "power key";
  keys[5]->m_strJoin = "65";
  // A label is dark writing on the light key: dark pixels inside it.
  const auto darkInside = [](const wxImage& shot, const wxRect& key) {
    // The count keeps 3 pixels away from each edge, so that the black outline of a chosen key is
    // not taken for its label. For a key at y = 10 and 20 high, rows 13 to 26 are looked at.
    // Points outside the shot are skipped rather than read.
    int dark = 0;
    for (int y = key.y + 3; y < key.GetBottom() - 2; ++y)
      for (int x = key.x + 3; x < key.GetRight() - 2; ++x)
        if (x >= 0 && y >= 0 && x < shot.GetWidth() && y < shot.GetHeight() && shot.GetRed(x, y) < 90 &&
            shot.GetGreen(x, y) < 90 && shot.GetBlue(x, y) < 90)
          ++dark;
    return dark;
  };
  // The outline: the key's top edge drawn black.
  const auto outlined = [](const wxImage& shot, const wxRect& key) {
    int black = 0;
    for (int x = key.x + 2; x < key.GetRight() - 1; ++x)
      if (key.y >= 0 && key.y < shot.GetHeight() && x >= 0 && x < shot.GetWidth() && shot.GetRed(x, key.y) < 30 &&
          shot.GetGreen(x, key.y) < 30 && shot.GetBlue(x, key.y) < 30)
        ++black;
    // More than three quarters of the top edge must be black, which leaves room for rounded
    // corners and stray pixels. A key 40 wide has 36 pixels looked at and needs more than 37 * 3 /
    // 4 = 27 of them.
    return black > (key.width - 3) * 3 / 4;
  };
  std::vector<int> labelPixels;
  // The start values are again the failing ones: the key expected to gain the outline starts
  // without it, and the one expected to lose it starts with it.
  bool firstOutlined = false, powerOutlinedAfter = false, firstOutlinedAfter = true;
  wxString chosen, flip, data, join, chosenAfterMiss;
  {
    DialogHand hand("Project Properties", [&](wxDialog& sheet) {
      ClickTab(Child<wxNotebook>(sheet, "m_pages"), "Hard Keys");
      wxWindow* picture = sheet.FindWindow("m_keyImage");
      ASSERT_NE(picture, nullptr);
      std::vector<qv::windows::KeyOutline> outlines;
      ASSERT_TRUE(WaitUntil([&] {
        // The outlines depend on the picture's size, so they are asked for again in each round
        // until the picture is on screen and the first key has a real width. Places taken before
        // the layout would send the click to the wrong point.
        outlines = qv::windows::HardKeysPageKeyOutlines(picture);
        return OnScreen(picture) && outlines.size() == 6u && outlines[0].place.width > 10;
      })) << outlines.size();
      PumpUntilIdle();
      const wxImage before = ClientShot(picture);
      for (const auto& o : outlines) labelPixels.push_back(darkInside(before, o.place));
      // The page's own record and the pixels must agree. Either one alone could be right while the
      // other is not.
      firstOutlined = outlines[0].shown && outlined(before, outlines[0].place);
      // "Power", the sixth key, clicked in the picture.
      const wxRect power = outlines[5].place;
      Click(picture, wxPoint(power.x + power.width / 2, power.y + power.height / 2));
      auto* button = Child<wxChoice>(sheet, "m_button");
      ASSERT_TRUE(WaitUntil([&] { return button->GetStringSelection() == "Power"; })) << button->GetStringSelection();
      PumpUntilIdle();
      chosen = button->GetStringSelection();
      flip = Child<wxChoice>(sheet, "m_pageFlip")->GetStringSelection();
      data = Child<wxTextCtrl>(sheet, "m_templateData")->GetValue();
      join = Child<wxComboBox>(sheet, "m_join")->GetValue();
      // The button's list can change before the picture is drawn again, so fresh shots are taken
      // until the outline appears around the clicked key.
      ASSERT_TRUE(WaitUntil([&] { return outlined(ClientShot(picture), power); }));
      const std::vector<qv::windows::KeyOutline> after = qv::windows::HardKeysPageKeyOutlines(picture);
      powerOutlinedAfter = after[5].shown;
      // One of the two signs is enough to say that the first key is still outlined; the test wants
      // both gone.
      firstOutlinedAfter = after[0].shown || outlined(ClientShot(picture), outlines[0].place);
      Shoot(sheet, "project-properties-hard-keys-picture.png");
      // Beside the keys (on the screen of the panel): Power stays chosen.
      Click(picture, wxPoint(outlines[0].place.x + 4, outlines[0].place.y - 30));
      PumpUntilIdle();
      chosenAfterMiss = button->GetStringSelection();
      Click(sheet.FindWindow(wxID_CANCEL));
    });
    Choose(kProjectProperties);
    ASSERT_TRUE(hand.Seen()) << Said();
  }
  // The count is asserted first, because the loop below would check nothing at all if the list had
  // stayed empty.
  ASSERT_EQ(labelPixels.size(), 6u);
  for (size_t i = 0; i < labelPixels.size(); ++i) EXPECT_GT(labelPixels[i], 8) << "key " << i + 1 << " has no label";
  EXPECT_TRUE(firstOutlined);
  EXPECT_EQ(chosen, "Power");
  EXPECT_EQ(flip, wxString::FromUTF8(demo->GetFirstPageName().GetString()));
  EXPECT_EQ(data, "power key");
  EXPECT_EQ(join, "65");
  EXPECT_TRUE(powerOutlinedAfter);
  EXPECT_FALSE(firstOutlinedAfter);
  EXPECT_EQ(chosenAfterMiss, "Power");
}

TEST_F(ProjectPropertiesUse, TheRfIrPageOfTheZlt1000CTakesAnIrId) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* project = OpenProjectFor("ZLT-1000C");
  ASSERT_NE(project, nullptr) << Said();
  {
    DialogHand hand("Project Properties", [&](wxDialog& sheet) {
      ClickTab(Child<wxNotebook>(sheet, "m_pages"), "RF/IR");
      auto* ir = Child<wxRadioButton>(sheet, "m_ir");
      ASSERT_NE(ir, nullptr);
      Click(ir);
      auto* label = Child<wxStaticText>(sheet, "m_idLabel");
      // The changed label shows that the page has switched over to IR. The ID list is counted and
      // picked from only after that, so that it is the IR one.
      ASSERT_TRUE(WaitUntil([&] { return label->GetLabel() == "IR ID:"; })) << label->GetLabel();
      auto* id = Child<wxChoice>(sheet, "m_id");
      EXPECT_EQ(id->GetCount(), 2u);
      Pick(id, "10");
      Shoot(sheet, "project-properties-rf-ir.png");
      Click(sheet.FindWindow(wxID_OK));
    });
    Choose(kProjectProperties);
    ASSERT_TRUE(hand.Seen()) << Said();
  }
  // The choice of IR and the ID end up in one number, so this single check covers both.
  EXPECT_EQ(project->GetPrjData()->m_nRFID, 0x8001);
}

// Panel code 8: the Hard Keys tab's scroll buttons say how the page a key
// flips to comes in.
TEST_F(ProjectPropertiesUse, TheZlt1000CsHardKeysTakeHowTheirPageComesIn) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* project = OpenProjectFor("ZLT-1000C");
  ASSERT_NE(project, nullptr) << Said();
  {
    DialogHand hand("Project Properties", [&](wxDialog& sheet) {
      ClickTab(Child<wxNotebook>(sheet, "m_pages"), "Hard Keys");
      auto* scroll = Child<wxRadioButton>(sheet, "m_scrollRightToLeft");
      ASSERT_NE(scroll, nullptr);
      ASSERT_TRUE(WaitUntil([&] { return scroll->IsShownOnScreen(); }));
      // "Replace" is the choice the key starts with. The other button must therefore be switched
      // on by the click for the stored effect to come out as 2.
      EXPECT_TRUE(Child<wxRadioButton>(sheet, "m_scrollReplace")->GetValue());
      Click(scroll);
      ASSERT_TRUE(WaitUntil([&] { return scroll->GetValue(); }));
      Shoot(sheet, "project-properties-hard-keys-scroll.png");
      Click(sheet.FindWindow(wxID_OK));
    });
    Choose(kProjectProperties);
    ASSERT_TRUE(hand.Seen()) << Said();
  }
  ASSERT_FALSE(project->GetPrjData()->m_hardKeys.empty());
  // No key was chosen on the page, so the effect goes to the key shown first, entry 0.
  EXPECT_EQ(project->GetPrjData()->m_hardKeys[0]->m_nPageFlipEffect, 2);
}

TEST_F(ProjectPropertiesUse, TheRemotesKeyPageTakesALabelAndAPageJump) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* project = OpenProjectFor("RMT-500");
  ASSERT_NE(project, nullptr) << Said();
  {
    DialogHand hand("Project Properties", [&](wxDialog& sheet) {
      // The remote's page is the first of its two "Hard Keys" tabs.
      ClickTab(Child<wxNotebook>(sheet, "m_pages"), "Hard Keys");
      Type(Child<wxTextCtrl>(sheet, "m_label1"), "Vol");
      // "Main" is the page that OpenProjectFor puts into its projects, which is why it can be
      // offered as a jump. The fields are numbered from 1 and stored from 0: label 1 is entry 0,
      // jump 2 is entry 1.
      Pick(Child<wxChoice>(sheet, "m_jump2"), "Main");
      Shoot(sheet, "project-properties-remote-keys.png");
      Click(sheet.FindWindow(wxID_OK));
    });
    Choose(kProjectProperties);
    ASSERT_TRUE(hand.Seen()) << Said();
  }
  const CPrjData& d = *project->GetPrjData();
  ASSERT_EQ(d.m_hardKeyLabels.GetSize(), 4);
  EXPECT_EQ(std::string(d.m_hardKeyLabels[0].GetString()), "Vol");
  EXPECT_EQ(std::string(d.m_hardKeyJumps[1].GetString()), "Main");
  // A label that nobody typed into keeps its default text through OK.
  EXPECT_EQ(std::string(d.m_hardKeyLabels[2].GetString()), "No Lable");
}

}  // namespace

namespace {

// The design page's "Page..." opens the program's colour picker at the
// pointer; the colour picked there shows beside the button, goes to the
// project on OK, and a new page takes it.
TEST_F(ProjectPropertiesUse, TheDesignPagesPageColourIsPickedAndANewPageTakesIt) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* project = OpenProjectFor("QLT-6000");
  ASSERT_NE(project, nullptr) << Said();
  CPrjData& data = *project->GetPrjData();
  // The page colour must not be red beforehand, or the checks for red would prove nothing about
  // the picker.
  ASSERT_NE(data.m_crPageBack, RGB(255, 0, 0));
  bool picked = false;
  wxColour sampled;
  {
    DialogHand hand("Project Properties", [&](wxDialog& sheet) {
      auto* button = Child<wxButton>(sheet, "m_pageColour");
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(Child<wxButton>(sheet, "m_subpageColour")->GetLabel(), "&Subpage...");
      DialogHand picker("Colour", [&](wxDialog& colour) {
        wxWindow* swatches = colour.FindWindow("m_basicColours");
        auto* hex = dynamic_cast<wxTextCtrl*>(colour.FindWindow("m_hex"));
        ASSERT_TRUE(swatches && hex);
        // The colours are laid out in cells of 26 pixels. The grid has to be wider than eight of
        // them before a point in it can be trusted to mean a certain colour.
        ASSERT_TRUE(WaitUntil([&] { return OnScreen(swatches) && swatches->GetClientSize().x > 8 * 26; }));
        // Red: the first swatch of the second row of basic colours.
        picked = RepeatUntil(
            [&] {
              // The point (14, 40) lies in the first column, 0 to 25, and in the second row, 26 to
              // 51. Moving and clicking are repeated together until the hex field reads red, since
              // a single click may come too early for the new window.
              EXPECT_TRUE(m_mouse.MoveTo(swatches, wxPoint(14, 26 + 14)));
              m_sim.MouseClick();
            },
            [&] { return hex->GetValue() == "#FF0000"; });
        Shoot(colour, "project-design-colour-picker.png");
        Click(colour.FindWindow(wxID_OK));
      });
      Click(button);
      // The picker must be gone as well as seen: the sample beside the button is read next, and it
      // has its colour once the picker's OK has been taken.
      ASSERT_TRUE(WaitUntil([&] { return picker.Seen() && !ShownDialog("Colour"); }));
      sampled = sheet.FindWindow("m_pageColourSample")->GetBackgroundColour();
      Shoot(sheet, "project-design-background-colours.png");
      Click(sheet.FindWindow(wxID_OK));
    });
    Choose(kProjectProperties);
    ASSERT_TRUE(hand.Seen()) << Said();
  }
  EXPECT_TRUE(picked);
  EXPECT_EQ(sampled, wxColour(255, 0, 0));
  EXPECT_EQ(data.m_crPageBack, RGB(255, 0, 0));
  CPrjItem* page = project->CreatePageItem("Red", FALSE);
  ASSERT_NE(page, nullptr);
  // The page is created after the sheet was confirmed, so its background comes from the project's
  // new colour.
  EXPECT_EQ(page->GetPageData()->m_crBack, RGB(255, 0, 0));
}

TEST_F(ProjectPropertiesUse, TheDesignPageOfADisplayProcessorChoosesItsResolutionRatePointerAndWake) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* project = OpenProjectFor("ODN");
  ASSERT_NE(project, nullptr) << Said();
  CPrjData& data = *project->GetPrjData();
  const CString resolution = data.m_strResolution, rate = data.m_strRefreshRate;
  const int width = data.m_nPageWidth, height = data.m_nPageHeight, pointer = data.m_nMousePointer,
            wake = data.m_nRemoteWake;
  // The sheet is run twice with the same picks, and the Cancel round can only show that nothing is
  // kept if the picks differ from what is there.
  ASSERT_NE(resolution, CString("720p"));
  // The choices as a designer makes them; Cancel the first time, OK the second.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    DialogHand hand("Project Properties", [&](wxDialog& sheet) {
      auto* sizes = Child<wxChoice>(sheet, "m_sizeList");
      ASSERT_NE(sizes, nullptr);
      EXPECT_TRUE(sizes->IsShown());
      EXPECT_FALSE(Child<wxComboBox>(sheet, "m_pageWidth")->IsShown());
      ASSERT_EQ(sizes->GetCount(), 3u);
      EXPECT_EQ(sizes->GetString(0), "XGA");
      EXPECT_EQ(sizes->GetString(1), "720p");
      EXPECT_EQ(sizes->GetString(2), "1080p");
      EXPECT_FALSE(Child<wxChoice>(sheet, "m_outputConfig")->IsEnabled());
      Pick(sizes, "720p");
      auto* rates = Child<wxChoice>(sheet, "m_refreshRate");
      // The rates offered depend on the resolution, so the list is read only after it has been
      // filled for 720p with its two entries.
      ASSERT_TRUE(WaitUntil([&] { return rates->IsShownOnScreen() && rates->GetCount() == 2u; }));
      EXPECT_EQ(rates->GetString(1), "50");
      Pick(rates, "50");
      auto* pointers = Child<wxChoice>(sheet, "m_mousePointer");
      ASSERT_TRUE(pointers && pointers->IsShown());
      Pick(pointers, "Hand");
      auto* wakes = Child<wxChoice>(sheet, "m_remoteWake");
      ASSERT_TRUE(wakes && wakes->IsShown());
      EXPECT_EQ(wakes->GetCount(), 2u);
      Pick(wakes, "Serial Wake");
      // The window-layout panel shows its output resolution box too.
      EXPECT_TRUE(Child<wxChoice>(sheet, "m_outputResolution")->IsShown());
      if (ok) Shoot(sheet, "project-properties-design-output.png");
      Click(sheet.FindWindow(ok ? wxID_OK : wxID_CANCEL));
    });
    Choose(kProjectProperties);
    ASSERT_TRUE(hand.Seen()) << Said();
    // The sheet has to be off the screen before the values are compared and before the next round,
    // whose hand waits for a dialog with the same title.
    ASSERT_TRUE(WaitUntil([&] { return !ShownDialog("Project Properties"); }));
    if (!ok) {
      EXPECT_EQ(data.m_strResolution, resolution);
      EXPECT_EQ(data.m_nPageWidth, width);
      EXPECT_EQ(data.m_nMousePointer, pointer);
      EXPECT_EQ(data.m_nRemoteWake, wake);
    }
  }
  EXPECT_EQ(data.m_strResolution, CString("720p"));
  EXPECT_EQ(data.m_strRefreshRate, CString("50"));
  EXPECT_EQ(data.m_nMousePointer, 1);
  EXPECT_EQ(data.m_nRemoteWake, 2);
  // The page size was not entered anywhere: it follows from the resolution, 1280 by 720 for 720p.
  EXPECT_EQ(data.m_nPageWidth, 1280);
  EXPECT_EQ(data.m_nPageHeight, 720);
  // One undo step takes it all back.
  project->Undo();
  // The Cancel round left the project as it was, so the values copied before the loop are also
  // those from just before OK. One step brings back the derived page size along with the choices.
  EXPECT_EQ(data.m_strResolution, resolution);
  EXPECT_EQ(data.m_strRefreshRate, rate);
  EXPECT_EQ(data.m_nMousePointer, pointer);
  EXPECT_EQ(data.m_nRemoteWake, wake);
  EXPECT_EQ(data.m_nPageWidth, width);
  EXPECT_EQ(data.m_nPageHeight, height);
}

TEST_F(ProjectPropertiesUse, TheReturnJoinsDroppedListOpensTheJoinMapAndAFreeJoinIsPicked) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  // The command is chosen once the frame shows the project: a page tab
  // that comes while the sheet is open takes the toolkit's focus to its
  // page.
  ASSERT_TRUE(WaitForActivePageView());
  CPrjData& data = *demo->GetPrjData();
  // With no return join to begin with, a value above 0 found after OK must come from the sheet.
  data.m_nReturnJoin = 0;
  int free = 0;
  for (int join = 1; join <= 20 && !free; ++join)
    if (!demo->Joins().IsDigitalJoinUsed(join)) free = join;
  // The search covers joins 1 to 20 and keeps the first unused one. A 0 here means that the demo
  // uses all twenty, and there would be no cell to click.
  ASSERT_GT(free, 0);
  bool mapSeen = false;
  wxString shown;
  {
    DialogHand hand("Project Properties", [&](wxDialog& sheet) {
      auto* box = Child<wxComboBox>(sheet, "m_returnJoin");
      ASSERT_TRUE(box && OnScreen(box));
      // The map's cell of the free join (the map starts at join 1).
      DialogHand map("Join Map", [&](wxDialog& dialog) {
        wxWindow* cells = dialog.FindWindow("m_cells");
        ASSERT_TRUE(cells && WaitUntil([&] { return OnScreen(cells); }));
        const int index = free - 1;
        Shoot(dialog, "project-design-return-join-map.png");
        // The map has four cells to a row, 40 pixels apart across and 25 down, starting at (12,
        // 13). Join 6 has index 5, column 1 and row 1, so the click goes to (70, 47). The click
        // alone picks the join and closes the map; there is no OK to press.
        Click(cells, wxPoint(12 + 40 * (index % 4) + 18, 13 + 25 * (index / 4) + 9));
      });
      // The list dropped with the keyboard, as Alt+Down does.
      box->SetFocus();
      // The focus may sit in an inner window of the combo box, so the test asks whether the
      // focused window belongs to this sheet instead of comparing it with the box.
      ASSERT_TRUE(
          WaitUntil([&] { return wxWindow::FindFocus() && wxGetTopLevelParent(wxWindow::FindFocus()) == &sheet; }));
      Press(WXK_DOWN, wxMOD_ALT);
      mapSeen = WaitUntil([&] { return map.Seen() && !ShownDialog("Join Map"); });
      // Whether the wait succeeds is not looked at here. The box's text is copied next, and a
      // wrong one is reported after the sheet has closed.
      WaitUntil([&] { return box->GetValue() == wxString::Format("%d", free); });
      shown = box->GetValue();
      Click(sheet.FindWindow(wxID_OK));
    });
    Choose(kProjectProperties);
    ASSERT_TRUE(hand.Seen()) << Said();
  }
  EXPECT_TRUE(mapSeen);
  EXPECT_EQ(shown, wxString::Format("%d", free));
  EXPECT_EQ(data.m_nReturnJoin, free);
}

// A return join typed into its box is the project's after OK.
TEST_F(ProjectPropertiesUse, AReturnJoinTypedIntoItsBoxIsKept) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  // The command is chosen once the frame shows the project: a page tab
  // that comes while the sheet is open takes the toolkit's focus to its
  // page.
  ASSERT_TRUE(WaitForActivePageView());
  CPrjData& data = *demo->GetPrjData();
  data.m_nReturnJoin = 0;
  int free = 0;
  // A two-digit join is wanted, so the search starts at 40. Typing it takes two key presses, and a
  // box that lost one of them would show another number.
  for (int join = 40; join <= 90 && !free; ++join)
    if (!demo->Joins().IsDigitalJoinUsed(join)) free = join;
  ASSERT_GT(free, 0);
  const std::string typed = std::to_string(free);
  wxString shown;
  {
    DialogHand hand("Project Properties", [&](wxDialog& sheet) {
      auto* box = Child<wxComboBox>(sheet, "m_returnJoin");
      ASSERT_TRUE(box && OnScreen(box));
      // The text part of the box (its right end opens the join map).
      Click(box, wxPoint(box->GetClientSize().x / 4, box->GetClientSize().y / 2));
      ASSERT_TRUE(WaitUntil([&] { return box->HasFocus(); }));
      Press('A', wxMOD_CONTROL);
      wxUIActionSimulator().Text(typed.c_str());
      WaitUntil([&] { return box->GetValue() == typed; });
      shown = box->GetValue();
      Click(sheet.FindWindow(wxID_OK));
    });
    Choose(kProjectProperties);
    ASSERT_TRUE(hand.Seen()) << Said();
  }
  EXPECT_EQ(shown, typed);
  EXPECT_EQ(data.m_nReturnJoin, free);
}

TEST_F(ProjectPropertiesUse, ThePhoneApplicationsDesignPageTakesADefaultUrlPath) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* project = OpenProjectFor("FENNIK-PHONE");
  ASSERT_NE(project, nullptr) << Said();
  {
    DialogHand hand("Project Properties", [&](wxDialog& sheet) {
      auto* url = Child<wxTextCtrl>(sheet, "m_defaultUrl");
      ASSERT_TRUE(url && url->IsShown());
      // The same design page hides the mouse pointer choice for this panel, whereas the test with
      // the "ODN" panel finds it shown.
      EXPECT_FALSE(Child<wxChoice>(sheet, "m_mousePointer")->IsShown());
      Type(url, "http://control.local/start");
      Shoot(sheet, "project-properties-design-url.png");
      Click(sheet.FindWindow(wxID_OK));
    });
    Choose(kProjectProperties);
    ASSERT_TRUE(hand.Seen()) << Said();
  }
  // The URL has no field of its own: it is stored in the host name, the same member the Web page
  // fills for other panels.
  EXPECT_EQ(project->GetPrjData()->m_strHostName, CString("http://control.local/start"));
}

TEST_F(ProjectPropertiesUse, ThePageResizePicturePlaysTheWayToTheModeChosen) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* project = OpenProjectFor("QLT-6000");
  ASSERT_NE(project, nullptr) << Said();
  CPrjData& data = *project->GetPrjData();
  // The project starts in mode 2, which the picture shows as scaling. Clicking "crop" must turn it
  // into 1, so the final check cannot pass on the starting value.
  data.m_nResizeMode = 2;
  // Where the picture's smaller page shows the object cut off (crop) and
  // where it shows the object shrunk (scale).
  const auto blue = [](const wxImage& shot, int x, int y) {
    // Wide limits for what counts as blue let blended edge pixels and small differences in drawing
    // pass.
    return shot.GetBlue(x, y) > 150 && shot.GetRed(x, y) < 60 && shot.GetGreen(x, y) < 140;
  };
  bool scaleShown = false, cropShown = false;
  {
    DialogHand hand("Project Properties", [&](wxDialog& sheet) {
      ClickTab(Child<wxNotebook>(sheet, "m_pages"), "Page Resize");
      wxWindow* picture = sheet.FindWindow("m_resizePicture");
      ASSERT_TRUE(picture && OnScreen(picture));
      // The picture moves, so shots are taken until the wanted state comes by. Point (100, 19)
      // tells the two apart: it is blue when the object is cropped and not when it is shrunk.
      // Point (86, 10) makes sure that the object is there at all.
      scaleShown = WaitUntil([&] {
        const wxImage shot = ClientShot(picture);
        return blue(shot, 86, 10) && !blue(shot, 100, 19);
      });
      Click(Child<wxRadioButton>(sheet, "m_crop"));
      cropShown = WaitUntil([&] {
        const wxImage shot = ClientShot(picture);
        return blue(shot, 100, 19);
      });
      Shoot(sheet, "project-properties-page-resize.png");
      Click(sheet.FindWindow(wxID_OK));
    });
    Choose(kProjectProperties);
    ASSERT_TRUE(hand.Seen()) << Said();
  }
  EXPECT_TRUE(scaleShown);
  EXPECT_TRUE(cropShown);
  EXPECT_EQ(data.m_nResizeMode, 1);
}

TEST_F(ProjectPropertiesUse, TheAnnotationPagesSlotsTakeAColourAndAThicknessOnOk) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* project = OpenProjectFor("HMDX-17-CH");
  ASSERT_NE(project, nullptr) << Said();
  CPrjData& data = *project->GetPrjData();
  // These values are written straight into the project before the sheet opens. They give the page
  // something recognisable to show, and they are what the undo at the end must lead back to.
  data.m_colors[2] = RGB(0, 0, 255);
  data.m_nLineThickness[1] = 3;
  // Kept to show that picking a colour for the third slot leaves the first one alone.
  const DWORD colourOne = data.m_colors[0];
  bool picked = false;
  {
    DialogHand hand("Project Properties", [&](wxDialog& sheet) {
      ClickTab(Child<wxNotebook>(sheet, "m_pages"), "Annotation");
      auto* colourSlot = Child<wxChoice>(sheet, "m_colourSlot");
      auto* lineSlot = Child<wxChoice>(sheet, "m_lineSlot");
      auto* thickness = Child<wxTextCtrl>(sheet, "m_thickness");
      ASSERT_TRUE(colourSlot && lineSlot && thickness);
      ASSERT_EQ(colourSlot->GetCount(), 8u);
      EXPECT_EQ(colourSlot->GetString(2), "Annotation Color 3");
      // The third colour: its swatch shows it, and the picker gives it red.
      Pick(colourSlot, "Annotation Color 3");
      EXPECT_EQ(Child<wxWindow>(sheet, "m_colourSwatch")->GetBackgroundColour(), wxColour(0, 0, 255));
      DialogHand picker("Colour", [&](wxDialog& colour) {
        wxWindow* swatches = colour.FindWindow("m_basicColours");
        auto* hex = dynamic_cast<wxTextCtrl*>(colour.FindWindow("m_hex"));
        ASSERT_TRUE(swatches && hex);
        ASSERT_TRUE(WaitUntil([&] { return OnScreen(swatches) && swatches->GetClientSize().x > 8 * 26; }));
        // The picker is worked as in the page colour test: the same swatch is clicked until the
        // hex field reads red.
        picked = RepeatUntil(
            [&] {
              EXPECT_TRUE(m_mouse.MoveTo(swatches, wxPoint(14, 26 + 14)));
              m_sim.MouseClick();
            },
            [&] { return hex->GetValue() == "#FF0000"; });
        Click(colour.FindWindow(wxID_OK));
      });
      Click(sheet.FindWindow("m_colourButton"));
      ASSERT_TRUE(WaitUntil([&] { return picker.Seen() && !ShownDialog("Colour"); }));
      EXPECT_EQ(Child<wxWindow>(sheet, "m_colourSwatch")->GetBackgroundColour(), wxColour(255, 0, 0));
      // The second line: its thickness shown, then typed over.
      Pick(lineSlot, "Annotation Line Thickness 2");
      // "Annotation Line Thickness 2" is entry 1, which was set to 3 above. Reading it first shows
      // that the field follows the chosen slot.
      EXPECT_EQ(thickness->GetValue(), "3");
      Type(thickness, "7");
      // 0 is no thickness: the text before stays the slot's.
      Type(thickness, "0");
      Shoot(sheet, "project-annotation-page.png");
      Click(sheet.FindWindow(wxID_OK));
    });
    Choose(kProjectProperties);
    ASSERT_TRUE(hand.Seen()) << Said();
  }
  EXPECT_TRUE(picked);
  EXPECT_EQ(data.m_colors[2], RGB(255, 0, 0));
  EXPECT_EQ(data.m_colors[0], colourOne);
  EXPECT_EQ(data.m_nLineThickness[1], 7);
  // One undo step takes the page's values back.
  project->Undo();
  // Colour and thickness come from different controls but were stored by one OK, so a single undo
  // has to restore both.
  EXPECT_EQ(data.m_colors[2], RGB(0, 0, 255));
  EXPECT_EQ(data.m_nLineThickness[1], 3);
}

}  // namespace

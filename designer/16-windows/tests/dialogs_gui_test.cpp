// The design program's dialogs under a display: every dialog opened and
// closed, the theme style dialogs, the keyboard page, the report list, dialog
// placement, Enter and Escape.
#include <set>
#include <string>

#include "gui_test_support.h"

namespace {

using namespace qvguitest;

// Each group of the shell's dialogs, a case of its own: every dialog of
// the group is shown, on the screen, and closed.
class DialogGroupTest : public WindowsTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(DialogGroupTest, EveryDialogOpensAndCloses) {
  MakeFrame();
  const std::vector<wxDialog*> dialogs = qv::windows::MakeDialogGroup(GetParam().c_str(), frame, *shell);
  EXPECT_FALSE(dialogs.empty());
  for (wxDialog* dialog : dialogs) {
    EXPECT_TRUE(ShowAndWait(dialog)) << dialog->GetTitle();
    EXPECT_TRUE(dialog->IsShown()) << dialog->GetTitle();
    dialog->Hide();
    dialog->Destroy();
  }
  PumpUntilIdle();
}

std::vector<std::string> DialogGroupNames() {
  std::vector<std::string> names;
  for (const qv::windows::DialogGroup& group : qv::windows::EveryDialogGroup()) names.emplace_back(group.name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(EveryGroup, DialogGroupTest, ::testing::ValuesIn(DialogGroupNames()),
                         [](const ::testing::TestParamInfo<std::string>& each) { return each.param; });

TEST(DialogGroups, EveryDialogIsInOneGroupOfItsOwnName) {
  std::set<std::string> names;
  for (const qv::windows::DialogGroup& group : qv::windows::EveryDialogGroup())
    EXPECT_TRUE(names.insert(group.name).second) << group.name;
  EXPECT_TRUE(names.count("Preferences") && names.count("DeviceDatabase") && names.count("XmlViewer"));
}

TEST_F(WindowsTest, TheWaitWindowSplashAndThemeStyleDialogsShow) {
  MakeFrame();
  // The wait window is never made in quiet mode.
  SetQuietMode(1);
  EXPECT_EQ(qv::windows::CHourGlass::Create(frame, true), nullptr);
  SetQuietMode(0);
  std::unique_ptr<qv::windows::CHourGlass> wait = qv::windows::CHourGlass::Create(frame, false);
  ASSERT_NE(wait, nullptr);
  wait->SetText("Working...");
  WaitUntil([&] { return OnScreen(wait->GetWindow()); });
  EXPECT_TRUE(wait->GetWindow()->IsShown());
  wait.reset();
  qv::windows::CSplash splash(*shell);
  splash.InitProgress(0, 10, 1);
  EXPECT_EQ(splash.StepProgress(), 0);
  EXPECT_EQ(splash.StepProgress(), 1);
  PumpUntilIdle();

  // The theme style dialogs, over projects with a theme: the demo's page
  // for the page's dialog, and a panel whose kinds take styles for the
  // objects' dialogs. Each dialog is raised over the main window and its
  // picture kept for people to look at; the preview on the screen is what
  // the model draws.
  CPrjDoc* document = OpenDemo();
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(SaveTheme(document->GetPanelType()));
  ASSERT_TRUE(document->GetThemeMgr()->LoadProjectTheme("Blue"));
  CPrjItem* page = document->FindPageByName("Main");
  ASSERT_NE(page, nullptr);
  const std::unique_ptr<CThemedPage> themed = CPrjDocThemes::ThemedPage(*page);
  qv::themes::CThemePageEditModel pageModel(document->GetThemeMgr());
  pageModel.SetPanelType(document->GetPanelType());
  pageModel.SetPageItem(themed.get());
  pageModel.FillStyles();
  pageModel.SelectName("Style1");
  ASSERT_EQ(pageModel.GetSelectedName(), "Style1");

  CDrawObj* button = nullptr;
  std::unique_ptr<CPrjDoc> styled = MakeStyledProject(button);
  ASSERT_NE(styled, nullptr);
  qv::themes::CThemeObjEditModel objectModel(qv::themes::kThemeObjEditDialog, styled->GetThemeMgr());
  objectModel.SetPanelType(kStyledPanel);
  objectModel.SetObject(button);
  objectModel.FillStyles();
  objectModel.SelectName("Style1");
  ASSERT_NE(objectModel.GetCurrentStyle(), nullptr);
  qv::themes::CThemeObjEditMultiModel objectsModel(styled->GetThemeMgr());
  objectsModel.SetPanelType(kStyledPanel);
  objectsModel.Rebuild();
  for (int c = 0; c < static_cast<int>(objectsModel.GetCategories().size()); ++c)
    if (objectsModel.GetCategories()[static_cast<size_t>(c)].name == button->GetTypeName())
      objectsModel.Click({c, static_cast<int>(objectsModel.GetCategories()[static_cast<size_t>(c)].styles.size()) - 1});
  ASSERT_NE(objectsModel.GetCurrentStyle(), nullptr);

  struct ThemeDialog {
    wxDialog* dialog;
    const char* title;
    const char* picture;
    qv::themes::CThemeDlgModel* model;
  };
  const ThemeDialog themeDialogs[] = {
      {qv::windows::MakeThemeObjectDialog(frame, objectModel), "Assign Theme Styles to Object",
       "quorvel-theme-style-dialog.png", &objectModel},
      {qv::windows::MakeThemeObjectsDialog(frame, objectsModel), "Assign Theme Styles to Objects",
       "quorvel-theme-styles-dialog.png", &objectsModel},
      {qv::windows::MakeThemePageDialog(frame, pageModel), "Page Theme Style", "quorvel-page-theme-style-dialog.png",
       &pageModel}};
  for (const ThemeDialog& each : themeDialogs) {
    wxDialog* dialog = each.dialog;
    EXPECT_EQ(dialog->GetTitle(), each.title);
    EXPECT_EQ(dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK))->GetLabel(), "Appl&y");
    dialog->Move(40, 40);
    EXPECT_TRUE(ShowAndWait(dialog)) << each.title;
    // Opening the project brings the main window up meanwhile: the dialog
    // goes over it once that is done.
    dialog->Raise();
    dialog->Refresh();
    dialog->Update();
    EXPECT_TRUE(dialog->IsShown()) << each.title;
    // The preview as the screen shows it and as the model draws it.
    wxWindow* preview = dialog->FindWindow("m_preview");
    ASSERT_NE(preview, nullptr);
    const wxSize size = preview->GetClientSize();
    const wxImage drawn = qv::windows::DrawToImage(size.x, size.y, [&](HDC hdc) {
      CDC surface(hdc);
      each.model->DrawPreview(surface, CRect(0, 0, size.x, size.y));
      surface.Detach();
    });
    // Read from the X server (a screen context of the toolkit gives the
    // first dialog's pixels again for the later ones), until the dialog is
    // over the main window and its preview drawn.
    wxRect rect;
    wxImage picture;
    wxPoint at;
    size_t differ = 0, coloured = 0;
    WaitUntil([&] {
      rect = dialog->GetScreenRect();
      picture = ScreenShot(rect);
      at = preview->ClientToScreen(wxPoint(0, 0)) - rect.GetPosition();
      if (!wxRect(wxPoint(0, 0), picture.GetSize()).Contains(wxRect(at, size))) return false;
      const wxImage shown = picture.GetSubImage(wxRect(at, size));
      // The sunken border's rounded corners reach into the client area.
      differ = coloured = 0;
      for (int y = 4; y < size.y - 4; ++y)
        for (int x = 4; x < size.x - 4; ++x) {
          const bool same = shown.GetRed(x, y) == drawn.GetRed(x, y) && shown.GetGreen(x, y) == drawn.GetGreen(x, y) &&
                            shown.GetBlue(x, y) == drawn.GetBlue(x, y);
          if (!same) ++differ;
          if (drawn.GetRed(x, y) != 255 || drawn.GetGreen(x, y) != 255 || drawn.GetBlue(x, y) != 255) ++coloured;
        }
      return differ == 0;
    });
    std::filesystem::create_directories(QV_ARTIFACT_DIR);
    EXPECT_TRUE(picture.SaveFile(std::string(QV_ARTIFACT_DIR) + "/" + each.picture, wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(wxRect(wxPoint(0, 0), picture.GetSize()).Contains(wxRect(at, size))) << each.title;
    EXPECT_EQ(differ, 0u) << each.title;
    // The style chosen shows: the preview is not left white.
    EXPECT_GT(coloured, 0u) << each.title;
    if (&each == &themeDialogs[0]) {
      EXPECT_TRUE(drawn.SaveFile(std::string(QV_ARTIFACT_DIR) + "/quorvel-theme-style-preview.png", wxBITMAP_TYPE_PNG));
    }
    dialog->Hide();
    EXPECT_TRUE(DestroyAndWait(dialog));
  }
  // The main window lets go of the second project at idle time.
  DropProject(styled);
  PumpUntilIdle();
}

TEST_F(WindowsTest, TheObjectsThemeStyleTreeTakesClicksAsTheModelsRules) {
  MakeFrame();
  CDrawObj* button = nullptr;
  std::unique_ptr<CPrjDoc> styled = MakeStyledProject(button);
  ASSERT_NE(styled, nullptr);
  qv::themes::CThemeObjEditMultiModel model(styled->GetThemeMgr());
  model.SetPanelType(kStyledPanel);
  model.Rebuild();
  wxDialog* dialog = qv::windows::MakeThemeObjectsDialog(frame, model);
  ASSERT_TRUE(ShowAndWait(dialog));
  auto* tree = dynamic_cast<wxTreeCtrl*>(dialog->FindWindow("m_styleTree"));
  ASSERT_NE(tree, nullptr);
  // The item of a style ("None" or a name) under a kind.
  auto find = [&](const char* kind, const char* style) {
    wxTreeItemIdValue k, c;
    for (wxTreeItemId category = tree->GetFirstChild(tree->GetRootItem(), k); category.IsOk();
         category = tree->GetNextChild(tree->GetRootItem(), k)) {
      if (tree->GetItemText(category) != kind) continue;
      tree->Expand(category);
      for (wxTreeItemId item = tree->GetFirstChild(category, c); item.IsOk(); item = tree->GetNextChild(category, c))
        if (tree->GetItemText(item) == style) return item;
    }
    return wxTreeItemId();
  };
  auto at = [&](int category, int style) { return qv::themes::CThemeObjEditMultiModel::Item{category, style}; };
  int buttons = -1, sliders = -1;
  for (size_t c = 0; c < model.GetCategories().size(); ++c) {
    if (model.GetCategories()[c].name == "Button") buttons = static_cast<int>(c);
    if (model.GetCategories()[c].name == "Slider") sliders = static_cast<int>(c);
  }
  ASSERT_GE(buttons, 0);
  ASSERT_GE(sliders, 0);
  const wxTreeItemId buttonStyle = find("Button", "Style1"), buttonNone = find("Button", "None");
  const wxTreeItemId sliderStyle = find("Slider", "Style1");
  ASSERT_TRUE(buttonStyle.IsOk() && buttonNone.IsOk() && sliderStyle.IsOk());
  PumpUntilIdle();
  // Left-button events on an item's text, with Ctrl or Shift held or not.
  auto mouse = [&](const wxTreeItemId& item, bool ctrl, bool shift, std::initializer_list<wxEventType> types) {
    tree->EnsureVisible(item);
    // Once the tree has laid out its items and shows this one.
    wxRect rect;
    WaitUntil([&] {
      return tree->GetBoundingRect(item, rect, true) && wxRect(tree->GetClientSize()).Contains(rect.GetTopLeft());
    });
    ASSERT_TRUE(tree->GetBoundingRect(item, rect, true));
    for (wxEventType type : types) {
      wxMouseEvent event(type);
      event.SetPosition(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
      event.SetControlDown(ctrl);
      event.SetShiftDown(shift);
      event.SetEventObject(tree);
      tree->GetEventHandler()->ProcessEvent(event);
    }
    PumpUntilIdle();
  };
  auto click = [&](const wxTreeItemId& item, bool ctrl, bool shift) {
    mouse(item, ctrl, shift, {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP});
  };
  using Selection = std::vector<qv::themes::CThemeObjEditMultiModel::Item>;
  click(buttonStyle, false, false);
  EXPECT_EQ(model.GetSelection(), (Selection{at(buttons, 1)}));
  click(sliderStyle, true, false);
  EXPECT_EQ(model.GetSelection(), (Selection{at(buttons, 1), at(sliders, 1)}));
  EXPECT_EQ(model.GetCaret(), at(sliders, 1));
  // Ctrl-clicking the style the preview shows takes it out again.
  click(sliderStyle, true, false);
  EXPECT_EQ(model.GetSelection(), (Selection{at(buttons, 1)}));
  EXPECT_EQ(model.GetCaret(), at(buttons, 1));
  // "None" replaces the kind's other style.
  click(buttonNone, true, false);
  EXPECT_EQ(model.GetSelection(), (Selection{at(buttons, 0)}));
  click(sliderStyle, true, false);
  // A plain click on the shown style leaves it alone chosen.
  click(sliderStyle, false, false);
  EXPECT_EQ(model.GetSelection(), (Selection{at(sliders, 1)}));
  // Shift-clicks and the arrow keys change nothing.
  click(buttonStyle, false, true);
  for (int key : {WXK_UP, WXK_DOWN, WXK_HOME}) {
    wxKeyEvent press(wxEVT_KEY_DOWN);
    press.m_keyCode = key;
    press.SetEventObject(tree);
    tree->GetEventHandler()->ProcessEvent(press);
    wxKeyEvent typed(wxEVT_CHAR);
    typed.m_keyCode = key;
    typed.SetEventObject(tree);
    tree->GetEventHandler()->ProcessEvent(typed);
    PumpUntilIdle();
  }
  EXPECT_EQ(model.GetSelection(), (Selection{at(sliders, 1)}));
  EXPECT_EQ(model.GetCaret(), at(sliders, 1));
  EXPECT_EQ(tree->GetSelection(), sliderStyle);
  // A double click opens or closes a kind, and does nothing on a style or
  // with Ctrl or Shift held.
  auto doubleClick = [&](const wxTreeItemId& item, bool ctrl, bool shift) {
    mouse(item, ctrl, shift, {wxEVT_LEFT_DCLICK});
  };
  const wxTreeItemId sliderKind = tree->GetItemParent(sliderStyle);
  ASSERT_TRUE(tree->IsExpanded(sliderKind));
  struct DoubleClickCase {
    bool ctrl, shift;
    bool expandedAfter;
  };
  for (const DoubleClickCase& c : {DoubleClickCase{true, false, true}, DoubleClickCase{false, true, true},
                                   DoubleClickCase{false, false, false}, DoubleClickCase{false, false, true}}) {
    doubleClick(sliderKind, c.ctrl, c.shift);
    EXPECT_EQ(tree->IsExpanded(sliderKind), c.expandedAfter) << c.ctrl << c.shift;
  }
  doubleClick(sliderStyle, false, false);
  EXPECT_EQ(model.GetSelection(), (Selection{at(sliders, 1)}));
  EXPECT_TRUE(DestroyAndWait(dialog));
  DropProject(styled);
  PumpUntilIdle();
}

TEST_F(WindowsTest, TheKeyboardPageIsAllDisabledWhileItsSerialJoinIsProtected) {
  MakeFrame();
  CPrjDoc* document = OpenDemo();
  ASSERT_NE(document, nullptr);
  CPrjProtect& protect = document->GetPrjData()->m_protect;
  const struct {
    bool protect;
    BOOL include;
    bool check, label, combo;
  } cases[] = {
      {false, TRUE, true, true, true},
      {false, FALSE, true, false, false},
      {true, TRUE, false, false, false},
      {true, FALSE, false, false, false},
  };
  for (const auto& c : cases) {
    protect = CPrjProtect();
    if (c.protect) {
      protect.m_strPassword = "x";
      protect.m_bActive = TRUE;
      protect.m_nSerialFrom = 10;
      protect.m_nSerialTo = 20;
    }
    wxDialog* host = qv::windows::MakeKeyboardPageHost(frame, document, c.include, 15);
    EXPECT_TRUE(ShowAndWait(host));
    auto* check = dynamic_cast<wxCheckBox*>(host->FindWindow("m_includeKeyboard"));
    auto* label = dynamic_cast<wxStaticText*>(host->FindWindow("m_serialJoinLabel"));
    auto* combo = dynamic_cast<wxComboBox*>(host->FindWindow("m_serialJoin"));
    ASSERT_TRUE(check && label && combo);
    EXPECT_EQ(check->IsEnabled(), c.check);
    EXPECT_EQ(label->IsEnabled(), c.label);
    EXPECT_EQ(combo->IsEnabled(), c.combo);
    EXPECT_EQ(combo->GetValue(), "15");
    EXPECT_EQ(check->GetValue(), c.include != FALSE);
    EXPECT_TRUE(DestroyAndWait(host));
  }
  protect = CPrjProtect();
}

// A join of 0 shows "None" selected whole, as a Windows combo box shows a
// chosen entry, so that the next key typed replaces it.
TEST_F(WindowsTest, TheKeyboardPagesSerialJoinCanBeTypedAgainAfterItBecameNone) {
  MakeFrame();
  wxDialog* host = qv::windows::MakeKeyboardPageHost(frame, nullptr, TRUE, 15);
  EXPECT_TRUE(ShowAndWait(host));
  auto* combo = dynamic_cast<wxComboBox*>(host->FindWindow("m_serialJoin"));
  ASSERT_NE(combo, nullptr);
  combo->SetFocus();
  PumpUntilIdle();
  // Typed over the whole text: "0" gives "None", the next digit replaces it.
  combo->SelectAll();
  combo->WriteText("0");
  WaitUntil([&] { return combo->GetValue() == "None"; });
  EXPECT_EQ(combo->GetValue(), "None");
  combo->WriteText("7");
  WaitUntil([&] { return combo->GetValue() == "7"; });
  EXPECT_EQ(combo->GetValue(), "7");
  // Cleared: "None" again, and a typed join replaces it.
  combo->SelectAll();
  combo->Remove(0, combo->GetLastPosition());
  WaitUntil([&] { return combo->GetValue() == "None"; });
  EXPECT_EQ(combo->GetValue(), "None");
  combo->WriteText("23");
  WaitUntil([&] { return combo->GetValue() == "23"; });
  EXPECT_EQ(combo->GetValue(), "23");
  EXPECT_TRUE(DestroyAndWait(host));
}

TEST_F(WindowsTest, TheReportListEditsTheFirstColumnInPlaceAndHandsOtherCellsToItsParent) {
  MakeFrame();
  auto* host = new wxDialog(frame, wxID_ANY, "Report list");
  auto* list = new qv::windows::CListCtrlEx(host);
  host->SetClientSize(400, 200);
  list->SetSize(0, 0, 400, 200);
  list->InsertColumn(0, "Name", qv::windows::CListCtrlExModel::kFormatLeft, 80);
  list->InsertColumn(1, "Join", qv::windows::CListCtrlExModel::kFormatRight, 60);
  list->InsertColumn(2, "Description", qv::windows::CListCtrlExModel::kFormatLeft, 100);
  for (int i = 0; i < 3; ++i) {
    list->InsertItem(i, i == 0 ? "Lobby" : "Conference room");
    list->SetItemText(i, 1, "12");
    list->SetItemText(i, 2, "A description far too long for its column");
  }
  std::vector<int> edits;
  host->Bind(qv::windows::EVT_LIST_EDIT_CELL, [&](wxCommandEvent& event) { edits.push_back(event.GetInt()); });
  EXPECT_TRUE(ShowAndWait(host));
  // The third column of row 1: the first click selects, the second edits.
  list->ClickAt(170, 1);
  list->ClickAt(170, 1);
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0], 1 * 65536 + 2);
  EXPECT_EQ(list->GetEditControl(), nullptr);
  // The first column: the edit box appears and its text is kept.
  list->ClickAt(10, 1);
  wxTextCtrl* edit = list->GetEditControl();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetValue(), "Conference room");
  edit->SetValue("Board room");
  list->EndEdit(true);
  EXPECT_EQ(list->GetItemText(1, 0), "Board room");
  EXPECT_EQ(edits.size(), 1u);
  // A selected row is filled with the highlight colour.
  const wxImage row = list->DrawRow(1, 240);
  const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  EXPECT_EQ(row.GetRed(235, 1), highlight.Red());
  EXPECT_EQ(row.GetBlue(235, 1), highlight.Blue());
  EXPECT_TRUE(DestroyAndWait(host));
}

TEST_F(WindowsTest, DialogsKeepTheirPlaceOnTheScreen) {
  std::unique_ptr<qvui::IPlacementStore> store = qv::windows::MakeDialogPlacementStore(profile);
  qvui::SetPlacementStore(store.get());
  // A place far off the screen comes back on it.
  store->Save("DeviceDatabase", {5000, 4000, 400, 300});
  MakeFrame();
  std::vector<wxDialog*> dialogs = qv::windows::MakeDialogGroup("DeviceDatabase", frame, *shell);
  ASSERT_EQ(dialogs.size(), 1u);
  wxDialog* database = dialogs[0];
  EXPECT_TRUE(ShowAndWait(database));
  const wxRect r = database->GetScreenRect();
  EXPECT_LT(r.GetRight(), 1280 + 1);
  EXPECT_LT(r.GetBottom(), 1024 + 1);
  database->SetSize(100, 120, 420, 310);
  database->Hide();
  const std::optional<qvui::DialogPlacement> kept = store->Load("DeviceDatabase");
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->width, database->GetSize().x);
  for (wxDialog* dialog : dialogs) dialog->Destroy();
  qvui::SetPlacementStore(nullptr);
}

TEST(DialogPlacement, ClampedToTheScreen) {
  const qvui::DialogPlacement far = qvui::ClampToScreen({5000, 4000, 400, 300}, 1280, 1024);
  EXPECT_EQ(far.x, 880);
  EXPECT_EQ(far.y, 724);
  const qvui::DialogPlacement huge = qvui::ClampToScreen({-50, -50, 3000, 2000}, 1280, 1024);
  EXPECT_EQ(huge.width, 1280);
  EXPECT_EQ(huge.height, 1024);
  EXPECT_EQ(huge.x, 0);
  EXPECT_EQ(huge.y, 0);
}

TEST_F(WindowsTest, EscapeCancelsAndEnterPressesTheDefaultButton) {
  MakeFrame();
  std::vector<wxDialog*> dialogs = qv::windows::MakeDialogGroup("Preferences", frame, *shell);
  for (wxDialog* dialog : qv::windows::MakeDialogGroup("DeviceDatabase", frame, *shell)) dialogs.push_back(dialog);
  ASSERT_EQ(dialogs.size(), 2u);
  wxDialog* prefs = dialogs[0];
  wxDialog* database = dialogs[1];
  EXPECT_TRUE(ShowAndWait(database));
  wxKeyEvent escape(wxEVT_CHAR_HOOK);
  escape.m_keyCode = WXK_ESCAPE;
  escape.SetEventObject(database);
  database->GetEventHandler()->ProcessEvent(escape);
  WaitUntil([&] { return !database->IsShown(); });
  EXPECT_FALSE(database->IsShown());

  EXPECT_TRUE(ShowAndWait(prefs));
  EXPECT_TRUE(prefs->IsShown());
  // A person presses Enter once the dialog is the active window: the key
  // goes to the control that has the focus in it.
  EXPECT_TRUE(WaitUntil([&] {
    wxWindow* focus = wxWindow::FindFocus();
    return focus && wxGetTopLevelParent(focus) == prefs;
  }));
  wxKeyEvent enter(wxEVT_CHAR_HOOK);
  enter.m_keyCode = WXK_RETURN;
  enter.SetEventObject(prefs);
  prefs->GetEventHandler()->ProcessEvent(enter);
  WaitUntil([&] { return !prefs->IsShown(); });
  EXPECT_FALSE(prefs->IsShown());
  for (wxDialog* dialog : dialogs) dialog->Destroy();
}

}  // namespace

// The property windows of the project's applications, reached as a
// designer reaches them: a double click on an embedded application's
// placeholder opens the application's sheet (the camera viewer with its
// camera page), a double click on a widget's placeholder the "Widget
// Properties" dialog, and Project Properties of a handheld remote's
// project the remote's own dialog with its tree of groups and pages.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "objectdialog_driver.h"
#include "qvdocument/prjdata.h"
#include "qvobjects/placeholders.h"
#include "qvobjects/projectapps.h"
#include "qvui/msgbox.h"
#include "qvundo/actionhistory.h"
#include "qvpageview/viewcommands.h"
#include "qvwinmodels/commandtable.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;

wxDialog* ModalTitled(const wxString& title) {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(window);
        dialog && dialog->IsModal() && dialog->IsShown() && TitleIs(dialog->GetTitle(), title))
      return dialog;
  return nullptr;
}

class ProjectAppsUse : public SyntheticUserTest {
 protected:
  // The placeholder of a record on the shown page, named as the page
  // names it.
  template <class Placeholder>
  Placeholder* Place(GridSession& session, const CString& name, const CRect& rect) {
    auto* placeholder = new Placeholder(rect, TRUE);
    placeholder->GetInactiveState(0)->TextDisplay().m_strText = name;
    placeholder->SetPageItem(session.page);
    if (session.page->AddObject(placeholder) != 1) {
      delete placeholder;
      return nullptr;
    }
    session.view->InvalidateAll();
    PumpUntilIdle();
    return placeholder;
  }
  // The record of the type in the project (added when the panel's
  // defaults left none).
  static CEmbedApp* AppOfType(CPrjDoc& project, int type) {
    CEmbedAppList& apps = project.GetPrjData()->m_embedApps;
    if (CEmbedApp* found = apps.FindByType(type)) return found;
    auto app = std::make_unique<CEmbedApp>(&project);
    app->SetAppType(static_cast<BYTE>(type));
    apps.Add(std::move(app));
    return apps.FindByType(type);
  }
};

struct SheetRow {
  int type;
  const char* name;                // of the case and its picture
  std::vector<std::string> pages;  // the sheet's tabs
  bool positionsEnabled;           // the four position edits
};

void PrintTo(const SheetRow& row, std::ostream* out) { *out << row.name; }

class EmbedAppSheetUse : public ProjectAppsUse, public ::testing::WithParamInterface<SheetRow> {};

// On the older panel HMDX-10 a WordPad window keeps its place
// (all four position edits off) while the camera viewer's is typed; the
// camera viewer alone has the camera page. OK takes the typed values into
// the record and the placeholder follows its rectangle; Cancel leaves
// the record as it was.
TEST_P(EmbedAppSheetUse, APlaceholdersDoubleClickOpensItsApplicationsSheetWhoseOkKeepsTheValues) {
  const SheetRow& row = GetParam();
  GridSession session = OpenProjectOfPanel("HMDX-10");
  ASSERT_NE(session.view, nullptr);
  CPrjDoc& project = *session.page->GetDocument();
  CEmbedApp* app = AppOfType(project, row.type);
  ASSERT_NE(app, nullptr);
  app->m_nLeft = 10;
  app->m_nTop = 20;
  app->m_nWidth = 200;
  app->m_nHeight = 150;
  const wxString caption = wxString(app->GetDisplayName().GetString()) + " Embedded Application Properties";
  CEmbedObj* placeholder = Place<CEmbedObj>(session, app->GetDisplayName(), CRect(60, 60, 260, 200));
  ASSERT_NE(placeholder, nullptr);

  std::vector<std::string> tabs;
  bool leftEnabled = false, widthEnabled = false;
  wxTextCtrl* left = nullptr;
  wxTextCtrl* address = nullptr;
  ModalDriver okDriver({
      {[&] { return ModalTitled(caption) != nullptr; },
       [&] {
         wxDialog& sheet = *ModalTitled(caption);
         auto* pages = Shown<wxNotebook>(&sheet, "m_pages");
         for (size_t i = 0; pages && i < pages->GetPageCount(); ++i)
           tabs.push_back(pages->GetPageText(i).ToStdString());
         left = Shown<wxTextCtrl>(&sheet, "m_left");
         leftEnabled = left && left->IsEnabled();
         auto* width = Shown<wxTextCtrl>(&sheet, "m_width");
         widthEnabled = width && width->IsEnabled();
         Shoot(sheet, (std::string("embedapp-") + row.name + "-design.png").c_str());
         if (row.positionsEnabled && left) Type(left, "40");
         if (tabs.size() > 1) pages->SetSelection(1);
       }},
      {[&] { return tabs.size() < 2 || Shown<wxTextCtrl>(ModalTitled(caption), "m_cameraAddress") != nullptr; },
       [&] {
         wxDialog& sheet = *ModalTitled(caption);
         if (tabs.size() > 1) {
           address = Shown<wxTextCtrl>(&sheet, "m_cameraAddress");
           Type(address, "10.0.0.9");
           // "Auto" gives the camera type a free analog join: its default
           // is then off.
           Click(Shown<wxButton>(&sheet, "m_cameraTypeAuto"));
         }
       }},
      {[&] {
         auto* type = tabs.size() > 1 ? Shown<wxTextCtrl>(ModalTitled(caption), "m_cameraType") : nullptr;
         return tabs.size() < 2 || (type && !type->IsEnabled());
       },
       [&] {
         wxDialog& sheet = *ModalTitled(caption);
         if (tabs.size() > 1) Shoot(sheet, (std::string("embedapp-") + row.name + "-camera.png").c_str());
         Click(sheet.FindWindow(wxID_OK));
       }},
  });
  DoubleClickOn(*session.window, *session.view, *placeholder);
  ASSERT_TRUE(WaitUntil([&] { return okDriver.Done() && !ModalTitled(caption); }, 25000)) << okDriver.StepsTaken();
  ASSERT_EQ(okDriver.StepsTaken(), 3u);
  EXPECT_EQ(tabs, row.pages);
  EXPECT_EQ(leftEnabled, row.positionsEnabled);
  EXPECT_EQ(widthEnabled, row.positionsEnabled);
  EXPECT_EQ(app->m_nLeft, row.positionsEnabled ? 40 : 10);
  if (tabs.size() > 1) {
    EXPECT_STREQ(app->m_strDefaultSerialIPAddress.GetString(), "10.0.0.9");
    EXPECT_GT(app->m_cameraJoins[0], 0);
  }
  // The placeholder takes the record's rectangle.
  EXPECT_EQ(placeholder->GetPosition().left, app->m_nLeft);
  EXPECT_EQ(placeholder->GetPosition().top, 20);

  // Cancel: a typed path is gone.
  const CString path = app->m_strDefaultPath;
  ModalDriver cancelDriver({
      {[&] { return ModalTitled(caption) != nullptr; },
       [&] {
         wxDialog& sheet = *ModalTitled(caption);
         if (auto* edit = Shown<wxTextCtrl>(&sheet, "m_pathEdit"); edit && edit->IsEnabled()) Type(edit, "gone.txt");
         Click(sheet.FindWindow(wxID_CANCEL));
       }},
  });
  session.view->SelectDrawObj(nullptr, FALSE);
  DoubleClickOn(*session.window, *session.view, *placeholder);
  ASSERT_TRUE(WaitUntil([&] { return cancelDriver.Done() && !ModalTitled(caption); }, 25000));
  EXPECT_STREQ(app->m_strDefaultPath.GetString(), path.GetString());
  EXPECT_EQ(app->m_nLeft, row.positionsEnabled ? 40 : 10);

  // The sheet's OK was one step of the page: Undo gives the record back
  // (the placeholder's dialog always answers that it ran, so the
  // cancelled run left a step of no change, undone first).
  frame->RunCommand(qv::views::kCmdUndo);
  frame->RunCommand(qv::views::kCmdUndo);
  const CEmbedApp* undone = project.GetPrjData()->m_embedApps.FindByType(row.type);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(undone->m_nLeft, 10);
  EXPECT_STREQ(undone->m_strDefaultSerialIPAddress.GetString(), "");
  EXPECT_EQ(undone->m_cameraJoins[0], 0);
}

INSTANTIATE_TEST_SUITE_P(OlderPanel, EmbedAppSheetUse,
                         ::testing::Values(SheetRow{2, "WordPad", {"Design:"}, false},
                                           SheetRow{23, "CameraViewer", {"Design:", "Camera Controls:"}, true}),
                         [](const ::testing::TestParamInfo<SheetRow>& row) { return std::string(row.param.name); });

// A widget's placeholder opens "Widget Properties": Left typed, the Join
// box switched to the top join and a join typed there, the translucency
// slider moved; OK keeps all of it in the widget's record, and the
// placeholder moves to the widget's place.
TEST_F(ProjectAppsUse, AWidgetsPlaceholderOpensWidgetPropertiesWhoseOkKeepsTheValues) {
  GridSession session = OpenProjectOfPanel("VELKOR");
  ASSERT_NE(session.view, nullptr);
  CPrjDoc& project = *session.page->GetDocument();
  auto made = std::make_unique<CWidget>(&project);
  made->m_strName = "Clock";
  made->m_nLeft = 30;
  made->m_nTop = 40;
  made->m_nJoinLeft = 0;
  made->m_nJoinTop = 0;
  CWidget* widget = made.get();
  project.GetPrjData()->m_widgets.Add(std::move(made));
  CWidgetObject* placeholder = Place<CWidgetObject>(session, "Clock", CRect(30, 40, 130, 140));
  ASSERT_NE(placeholder, nullptr);

  bool widthShown = true;
  auto dialog = [] { return ModalTitled("Widget Properties"); };
  auto joinBox = [&] { return dialog() ? Shown<wxComboBox>(dialog(), "m_joinBox") : nullptr; };
  auto slider = [&] { return dialog() ? Shown<wxSlider>(dialog(), "m_translucency") : nullptr; };
  auto focusIn = [](wxWindow* window) {
    wxWindow* focus = wxWindow::FindFocus();
    return window && focus && (focus == window || window->IsDescendant(focus));
  };
  ModalDriver driver({
      {[&] { return dialog() != nullptr; },
       [&] {
         widthShown = Shown<wxTextCtrl>(dialog(), "m_width") != nullptr;
         Type(Shown<wxTextCtrl>(dialog(), "m_left"), "75");
         Pick(Shown<wxChoice>(dialog(), "m_joinType"), "Top");
         Click(joinBox(), wxPoint(10, joinBox()->GetClientSize().y / 2));
       }},
      {[&] { return focusIn(joinBox()); },
       [&] {
         m_sim.Char('a', wxMOD_CONTROL);
         m_sim.Text("12");
       }},
      {[&] { return joinBox() && joinBox()->GetValue() == "12"; }, [&] { Click(slider()); }},
      {[&] { return focusIn(slider()); }, [&] { m_sim.Char(WXK_PAGEUP); }},
      {[&] {
         auto* text = dialog() ? Shown<wxStaticText>(dialog(), "m_translucencyText") : nullptr;
         return text && text->GetLabel() != "0" &&
                text->GetLabel().ToStdString() == std::to_string(slider()->GetValue());
       },
       [&] {
         Shoot(*dialog(), "widget-properties.png");
         Click(dialog()->FindWindow(wxID_OK));
       }},
  });
  DoubleClickOn(*session.window, *session.view, *placeholder);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ModalTitled("Widget Properties"); }, 25000))
      << driver.StepsTaken();
  ASSERT_EQ(driver.StepsTaken(), 5u);
  EXPECT_FALSE(widthShown);
  EXPECT_EQ(widget->m_nLeft, 75);
  EXPECT_EQ(widget->m_nJoinTop, 12);
  EXPECT_EQ(widget->m_nJoinLeft, 0);
  EXPECT_GT(widget->m_nTranslucent, 0);
  EXPECT_EQ(widget->m_nWidth, 100);
  EXPECT_EQ(placeholder->GetPosition().left, 75);

  // One step of the page: Undo gives the widget and its placeholder back.
  frame->RunCommand(qv::views::kCmdUndo);
  const CWidget* undone = project.GetPrjData()->m_widgets.FindByName("Clock");
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(undone->m_nLeft, 30);
  EXPECT_EQ(undone->m_nJoinTop, 0);
  EXPECT_EQ(undone->m_nTranslucent, 0);
  ASSERT_FALSE(session.view->GetPageObjects().empty());
  EXPECT_EQ(session.view->GetPageObjects().back()->GetPosition().left, 30);
}

// Project Properties of a handheld remote's project: the remote's dialog.
// MAIN_1 selected, "Add Group" names the group TV in "Group Name"; the
// group gets a page, whose first key is labelled and flips to MAIN_1;
// OK replaces the project's remote record (the group, its page and the
// flip) as one undo step, which Undo takes back.
TEST_F(ProjectAppsUse, ARemotesProjectPropertiesAddAGroupWithAPageAndOkStoresTheRemoteRecord) {
  GridSession session = OpenProjectOfPanel("ZDL-500");
  ASSERT_NE(session.view, nullptr);
  CPrjDoc& project = *session.page->GetDocument();
  ASSERT_EQ(pnlGetPanelCodeForPanel(project.GetPanelType()), 7);
  const int steps = project.GetUndoHistory() ? project.GetUndoHistory()->GetUndoCount() : 0;
  // The remote's dialog, its tree.
  auto dialog = [] { return ModalTitled("Project Properties"); };
  auto tree = [&]() -> wxTreeCtrl* { return dialog() ? Shown<wxTreeCtrl>(dialog(), "m_tree") : nullptr; };
  auto item = [&](const wxString& text) {
    wxTreeCtrl* t = tree();
    std::function<wxTreeItemId(wxTreeItemId)> find = [&](wxTreeItemId at) -> wxTreeItemId {
      wxTreeItemIdValue cookie;
      for (wxTreeItemId child = t->GetFirstChild(at, cookie); child.IsOk(); child = t->GetNextChild(at, cookie)) {
        if (t->GetItemText(child) == text) return child;
        if (wxTreeItemId inner = find(child); inner.IsOk()) return inner;
      }
      return wxTreeItemId();
    };
    return t ? find(t->GetRootItem()) : wxTreeItemId();
  };
  // A click on the item's text in the tree.
  auto clickItem = [&](const wxString& text) {
    wxTreeCtrl* t = tree();
    const wxTreeItemId id = item(text);
    ASSERT_TRUE(id.IsOk()) << text;
    wxRect rect;
    ASSERT_TRUE(t->GetBoundingRect(id, rect, true));
    Click(t, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
  };
  auto selectedIs = [&](const wxString& text) {
    wxTreeCtrl* t = tree();
    return t && t->GetSelection().IsOk() && t->GetItemText(t->GetSelection()) == text;
  };
  std::vector<std::string> texts;
  // No question asks anything in this session.
  std::vector<std::string> said;
  const auto previous = qv::ui::SetMessageBoxPresenter([&](const qv::ui::MessageBoxRequest& request) {
    said.emplace_back(request.text.GetString());
    return IDNO;
  });
  ModalDriver driver({
      {[&] { return tree() && item("MAIN_1").IsOk(); },
       [&] {
         Shoot(*dialog(), "remote-properties-new.png");
         clickItem("MAIN_1");
       }},
      {[&] { return selectedIs("MAIN_1") && dialog()->FindWindow("m_addGroup")->IsEnabled(); },
       // (The click opens a modal dialog: it is not waited on.)
       [&] { ClickOn(dialog()->FindWindow("m_addGroup")); }},
      {[] { return ModalTitled("Group Name") != nullptr; },
       [&] {
         wxDialog& name = *ModalTitled("Group Name");
         Type(Shown<wxTextCtrl>(&name, "m_name"), "TV");
         ClickOn(name.FindWindow(wxID_OK));
       }},
      {[&] { return !ModalTitled("Group Name") && item("TV").IsOk(); }, [&] { clickItem("TV"); }},
      {[&] { return selectedIs("TV") && dialog()->FindWindow("m_addPage")->IsEnabled(); },
       [&] {
         Shoot(*dialog(), "remote-properties-group.png");
         Click(dialog()->FindWindow("m_addPage"));
       }},
      {[&] { return item("PAGE1").IsOk(); }, [&] { clickItem("PAGE1"); }},
      {[&] {
         return selectedIs("PAGE1") && Shown<wxTextCtrl>(dialog(), "m_label1") &&
                Shown<wxTextCtrl>(dialog(), "m_label1")->IsEnabled();
       },
       [&] {
         Type(Shown<wxTextCtrl>(dialog(), "m_label1"), "Vol");
         Pick(Shown<wxChoice>(dialog(), "m_flip1"), "MAIN_1");
         Click(dialog()->FindWindow("m_saveLabels"));
       }},
      {[&] {
         return Shown<wxStaticText>(dialog(), "m_title1") &&
                Shown<wxStaticText>(dialog(), "m_title1")->GetLabel() == "KEY1";
       },
       [&] {
         Shoot(*dialog(), "remote-properties-page.png");
         wxTreeCtrl* t = tree();
         std::function<void(wxTreeItemId)> walk = [&](wxTreeItemId at) {
           wxTreeItemIdValue cookie;
           for (wxTreeItemId c = t->GetFirstChild(at, cookie); c.IsOk(); c = t->GetNextChild(at, cookie)) {
             texts.push_back(t->GetItemText(c).ToStdString());
             walk(c);
           }
         };
         walk(t->GetRootItem());
         Click(dialog()->FindWindow(wxID_OK));
       }},
  });
  Choose(qv::windows::cmd::kProjectProperties);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !dialog(); }, 30000)) << driver.StepsTaken();
  qv::ui::SetMessageBoxPresenter(previous);
  ASSERT_EQ(driver.StepsTaken(), 8u);
  EXPECT_EQ(texts, (std::vector<std::string>{"ZDL-500", "MAIN_1", "TV", "PAGE1", "FAV", "PAGE1"}));
  EXPECT_TRUE(said.empty()) << said.front();

  CPrjData& data = *project.GetPrjData();
  ASSERT_NE(data.m_pRemote, nullptr);
  const CRemoteData::Device& tv = data.m_pRemote->devices[0];
  EXPECT_STREQ(tv.label.GetString(), "TV   ");
  EXPECT_EQ(tv.pageCount, 1);
  EXPECT_STREQ(tv.names[0].GetString(), "Vol  ");
  // The page's first key flips to MAIN_1: key slot 36.
  EXPECT_EQ(tv.learned[2 * 36], 20);
  EXPECT_EQ(tv.learned[2 * 36 + 1], 0);
  EXPECT_EQ(data.m_nDeviceBanks, 2);
  EXPECT_EQ(data.m_nMacroBanks, 1);
  ASSERT_NE(project.GetUndoHistory(), nullptr);
  EXPECT_EQ(project.GetUndoHistory()->GetUndoCount(), steps + 1);

  // Undo takes the record back.
  project.Undo();
  EXPECT_TRUE(!data.m_pRemote || data.m_pRemote->devices[0].pageCount == 0);
}

}  // namespace

namespace {

using namespace qvguitest;

// The remote's second main page and its ID: "Enable second main page"
// adds MAIN_2 to the tree and shows its ID; switching it off asks first
// (No keeps it, Yes removes it); IR turns the ID captions to "IR ID:".
// Every answer is the designer's, through the program's message box.
TEST_F(ProjectAppsUse, TheRemotesSecondMainPageAsksBeforeItGoesAndInfraredRenamesTheId) {
  GridSession session = OpenProjectOfPanel("ZDL-500");
  ASSERT_NE(session.view, nullptr);
  auto dialog = [] { return ModalTitled("Project Properties"); };
  auto hasItem = [&](const wxString& text) {
    auto* tree = dialog() ? Shown<wxTreeCtrl>(dialog(), "m_tree") : nullptr;
    if (!tree) return false;
    std::function<bool(wxTreeItemId)> find = [&](wxTreeItemId at) {
      wxTreeItemIdValue cookie;
      for (wxTreeItemId c = tree->GetFirstChild(at, cookie); c.IsOk(); c = tree->GetNextChild(at, cookie))
        if (tree->GetItemText(c) == text || find(c)) return true;
      return false;
    };
    return find(tree->GetRootItem());
  };
  auto check = [&] { return dialog() ? Shown<wxCheckBox>(dialog(), "m_secondMain") : nullptr; };
  auto caption = [&](const char* name) {
    auto* text = dialog() ? Shown<wxStaticText>(dialog(), name) : nullptr;
    return text ? text->GetLabel() : wxString();
  };
  std::vector<std::string> asked;
  int reply = IDNO;
  const auto previous = qv::ui::SetMessageBoxPresenter([&](const qv::ui::MessageBoxRequest& request) {
    asked.emplace_back(request.text.GetString());
    return reply;
  });
  bool keptAfterNo = false;
  ModalDriver driver({
      {[&] { return check() != nullptr; }, [&] { Click(check()); }},
      {[&] { return hasItem("MAIN_2") && !caption("m_secondId").empty(); },
       [&] {
         Shoot(*dialog(), "remote-properties-second-main.png");
         Click(check());
       }},
      // No: the second main page stays.
      {[&] { return asked.size() == 1; },
       [&] {
         keptAfterNo = hasItem("MAIN_2") && check()->GetValue();
         reply = IDYES;
         Click(check());
       }},
      {[&] { return asked.size() == 2 && !hasItem("MAIN_2"); }, [&] { Click(Shown<wxRadioButton>(dialog(), "m_ir")); }},
      {[&] { return caption("m_idCaption") == "IR ID:"; },
       [&] {
         Shoot(*dialog(), "remote-properties-infrared.png");
         Click(dialog()->FindWindow(wxID_OK));
       }},
  });
  Choose(qv::windows::cmd::kProjectProperties);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !dialog(); }, 30000)) << driver.StepsTaken();
  qv::ui::SetMessageBoxPresenter(previous);
  ASSERT_EQ(driver.StepsTaken(), 5u);
  EXPECT_TRUE(keptAfterNo);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], "Are you sure you want to remove MAIN2.");
  // Infrared is bit 15 of the ID the project keeps.
  const CPrjData& data = *session.page->GetDocument()->GetPrjData();
  EXPECT_NE(data.m_nRemoteRFID & 0x8000, 0);
  EXPECT_EQ(data.m_bSecondMainPage, 0);
}

}  // namespace

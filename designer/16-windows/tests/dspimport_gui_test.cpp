// A device file (".dsx") imported into a Kelvo Graphics project as a
// designer does it: the project's context menu, "Import Devices...", the
// file picked in the file dialog, "Add DSP Device" answered with a new
// data source; the project's tree then holds it and the control library
// the category of its controls.
#include <wx/aui/aui.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "graphicpage_gui_support.h"
#include "projecttree_user.h"
#include "qvbridge/myswf.h"
#include "qvcontrollib/flashctrlmgr.h"
#include "qvdocument/prjkelvo.h"
#include "qvproperties/property.h"
#include "qvpropgrid/richgridcommands.h"
#include "qvwindows/propertybar.h"
#include "qvwindows/workspacebar.h"
#include "qvzip/zip.h"
#include "qvwindows/controlbrowserwindow.h"
#include "qvdocument/richpages.h"
#include "richcontrol_records.h"

namespace {

using namespace qvguitest;

class DspImportUse : public ProjectTreeUserTest {
 protected:
  // A Kelvo Graphics project of PELIX-UI saved in "panels", opened in the
  // program with its tree on the screen.
  void OpenRichProjectInTree() {
    answer = [](const qv::ui::MessageBoxRequest&) { return IDOK; };
    MakeFrame();
    SizeFrame(1100, 800);
    shell->LoadControlLibrary();
    std::filesystem::create_directories(File("panels"));
    const CString path = Path("panels/Hall.qvp");
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(path, "PELIX-UI"));
    ASSERT_TRUE(made->OnSaveDocument(path));
    DropProject(made);
    ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
    demo = shell->GetActiveDocument();
    ASSERT_NE(demo, nullptr);
    ASSERT_TRUE(demo->IsKelvoGraphicsProject());
    bar = frame->GetWorkspaceBar();
    tree = bar->ProjectTree();
    model = &bar->ProjectModel();
    ASSERT_TRUE(WaitUntil([&] { return model->GetProjectItemOf(demo) != 0 && OnScreen(tree); }));
    PumpUntilIdle();
  }
  // The device file `dsx` imported as a designer does it: the project's
  // item clicked, Import Devices from its menu, the file picked in the
  // file dialog and OK in "Add DSP Device".
  void ImportDeviceFileFromMenu(const std::string& dsx) {
    const TreeItem project = model->GetProjectItemOf(demo);
    ClickItem(project);
    wxFileCtrl* files = nullptr;
    ModalDriver import(
        {
            ClickFirstFileStep(files, File("panels")),
            ConfirmFileStep(files, dsx),
            {[] { return ShownDialog("Add DSP Device") != nullptr; },
             [&] { ClickOn(ShownDialog("Add DSP Device")->FindWindow(wxID_OK)); }},
        },
        std::chrono::seconds(40));
    ChooseFromMenu(project, CPrjTreeModel::kCmdImportDevices);
    ASSERT_TRUE(WaitUntil([&] { return import.Done(); }, 40000)) << "steps taken: " << import.StepsTaken() << Said();
  }
  // The message log's lines, one text.
  CString OutputText() const {
    CString text;
    for (const CString& line : frame->Output().GetLines()) text += line + "\n";
    return text;
  }
};

TEST_F(DspImportUse, ImportDevicesAddsThePickedFileAsANewDataSourceWithItsControls) {
  OpenRichProjectInTree();
  CProperty* root = demo->GetProjectSWF().PropertyRoot;
  ASSERT_NE(root, nullptr);
  richtest::AddDataSourceRows(root);
  const std::string dsx = File("panels/Amp.dsx");
  std::ofstream(dsx, std::ios::binary)
      << "<?xml version=\"1.0\"?>\n<Device DeviceType=\"DSP-Quad\">\n"
         "  <ZKGObject "
         "Type=\"Analog\"><ControlTitle>Level</ControlTitle><DSPParameterId>lvl</DSPParameterId></ZKGObject>\n"
         "  <ZKGObject "
         "Type=\"Digital\"><ControlTitle>Mute</ControlTitle><DSPParameterId>mute</DSPParameterId></ZKGObject>\n"
         "</Device>\n";
  // The control browser open from the View menu, in its tree.
  Choose(qv::windows::cmd::kControlBrowser);
  auto* browser = dynamic_cast<qv::windows::CControlBrowserBar*>(frame->Aui().GetPane("ControlBrowser").window);
  ASSERT_NE(browser, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return browser->IsShownOnScreen() && browser->Tree()->IsShownOnScreen(); }));
  auto browserRoots = [&] {
    std::vector<std::string> roots;
    wxTreeCtrl* shown = browser->Tree();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId top = shown->GetFirstChild(shown->GetRootItem(), cookie); top.IsOk();
         top = shown->GetNextChild(shown->GetRootItem(), cookie))
      roots.push_back(shown->GetItemText(top).utf8_string());
    return roots;
  };
  auto browserShows = [&](const char* category) {
    const std::vector<std::string> roots = browserRoots();
    return std::find(roots.begin(), roots.end(), category) != roots.end();
  };
  ASSERT_FALSE(browserShows("DSP1-[Quad]-Amp"));
  const TreeItem project = model->GetProjectItemOf(demo);
  ClickItem(project);

  wxFileCtrl* files = nullptr;
  bool offered = false;
  ModalDriver driver(
      {
          ClickFirstFileStep(files, File("panels")),
          ConfirmFileStep(files, dsx),
          {[] { return ShownDialog("Add DSP Device") != nullptr; },
           [&] {
             wxDialog& dialog = *ShownDialog("Add DSP Device");
             PumpUntilIdle();
             auto* message = Child<wxTextCtrl>(dialog, "m_message");
             auto* number = Child<wxComboBox>(dialog, "m_dspNumber");
             auto* append = Child<wxRadioButton>(dialog, "m_append");
             ASSERT_TRUE(message && number && append);
             EXPECT_EQ(message->GetValue(),
                       "Please choose one of the following actions below for the following file:\r\nAmp.dsx");
             EXPECT_TRUE(Child<wxRadioButton>(dialog, "m_addAsNew")->GetValue());
             EXPECT_EQ(number->GetValue(), "1");
             EXPECT_EQ(number->GetCount(), 2u);
             // No data source of the device type yet: nothing to append to.
             EXPECT_FALSE(append->IsEnabled());
             EXPECT_EQ(Child<wxListCtrl>(dialog, "m_dspList")->GetItemCount(), 0);
             EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsEnabled());
             offered = true;
             Shoot(dialog, "add-dsp-device.png");
             ClickOn(dialog.FindWindow(wxID_OK));
           }},
      },
      std::chrono::seconds(40));
  ChooseFromMenu(project, CPrjTreeModel::kCmdImportDevices);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done(); }, 40000)) << "steps taken: " << driver.StepsTaken() << Said();
  ASSERT_TRUE(offered);
  ASSERT_TRUE(WaitUntil([&] { return root->FindPropertyByDisplayName("DataSource uid=\"1\"") != nullptr; }));
  CProperty* source = root->FindPropertyByDisplayName("DataSource uid=\"1\"");
  EXPECT_EQ(root->FindPropertyByName("DataSourceCount", 1)->GetValue(), "1");
  EXPECT_EQ(source->GetValue(), "DSP 1");
  EXPECT_EQ(source->FindPropertyByName("FriendlyName", 1)->GetValue(), "Quad");
  EXPECT_EQ(source->FindPropertyByDisplayName("File uid=\"1\"")->GetValue(), "Amp");
  // The new data source has a GUID of its own, not the one of the list's
  // first item it was made from.
  const CString guid = source->FindPropertyByName("DSPGUID", 1)->GetValue();
  EXPECT_EQ(guid.GetLength(), 36) << guid.GetString();
  EXPECT_NE(guid, "{5E1D}");
  ASSERT_EQ(demo->GetKelvo().DataSources()->size(), 2u);
  EXPECT_EQ((*demo->GetKelvo().DataSources())[1].Entry(), "mute:DSP(1)");
  // The control library has the category of the file's controls, and the
  // open browser shows it at once.
  EXPECT_GE(shell->GetFlashCtrlMgr().GetCategoryIndex("DSP1-[Quad]-Amp"), 0);
  EXPECT_TRUE(WaitUntil([&] { return browserShows("DSP1-[Quad]-Amp"); })) << ::testing::PrintToString(browserRoots());
  // The category holds a control for each parameter of the file, made from
  // the library's templates: the analog level a fader, the mute a button.
  wxTreeCtrl* shown = browser->Tree();
  const auto deviceCategory = [&] {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId top = shown->GetFirstChild(shown->GetRootItem(), cookie); top.IsOk();
         top = shown->GetNextChild(shown->GetRootItem(), cookie))
      if (shown->GetItemText(top) == "DSP1-[Quad]-Amp") return top;
    return wxTreeItemId();
  };
  const auto deviceControls = [&] {
    std::vector<std::string> names;
    const wxTreeItemId category = deviceCategory();
    wxTreeItemIdValue cookie;
    if (category.IsOk())
      for (wxTreeItemId item = shown->GetFirstChild(category, cookie); item.IsOk();
           item = shown->GetNextChild(category, cookie))
        names.push_back(shown->GetItemText(item).utf8_string());
    return names;
  };
  ASSERT_TRUE(WaitUntil([&] { return deviceControls().size() == 2u; })) << ::testing::PrintToString(deviceControls());
  EXPECT_EQ(deviceControls(), (std::vector<std::string>{"lvl", "mute"}));
  CFlashCtrlMgr& library = shell->GetFlashCtrlMgr();
  const CFlashCtrlProp* fader = library.FindControl("lvl", "DSP1-[Quad]-Amp");
  const CFlashCtrlProp* mute = library.FindControl("mute", "DSP1-[Quad]-Amp");
  ASSERT_TRUE(fader && mute);
  EXPECT_EQ(fader->m_strMovieName, "DSP_FaderSlider");
  EXPECT_EQ(mute->m_strMovieName, "DSP_Button");
  EXPECT_EQ(mute->m_strDspLabel, "mute:DSP(1)");
  EXPECT_TRUE(std::filesystem::is_regular_file(std::string(mute->m_strThumbnailPath.GetString())))
      << mute->m_strThumbnailPath.GetString();
  // Opened with a click on its name and the Right arrow, the category
  // shows them with their pictures.
  wxRect label;
  ASSERT_TRUE(WaitUntil([&] { return shown->GetBoundingRect(deviceCategory(), label, true); }));
  Click(shown, label.GetPosition() + wxPoint(label.width / 2, label.height / 2));
  ASSERT_TRUE(WaitUntil([&] { return shown->GetSelection() == deviceCategory(); })) << Said();
  ASSERT_TRUE(RepeatUntil([&] { Press(WXK_RIGHT); }, [&] { return shown->IsExpanded(deviceCategory()); }, 3, 5000));
  // Down to its last control, which the tree scrolls into view.
  ASSERT_TRUE(RepeatUntil(
      [&] { Press(WXK_DOWN); },
      [&] { return shown->GetSelection().IsOk() && shown->GetItemText(shown->GetSelection()) == "mute"; }, 4, 5000));
  browser->Update();
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(browser)), "add-dsp-device-browser.png"), "");
  EXPECT_TRUE(demo->GetModifiedFlag());
  // The message log says the file was added.
  EXPECT_TRUE(WaitUntil([&] { return OutputText().Find("Success! DSP file was added to project.\n") >= 0; }))
      << OutputText();
  Shot("add-dsp-device-imported.png");
  // The View menu's Message Log shows the line.
  wxAuiPaneInfo& log = frame->Aui().GetPane("MessageLog");
  ASSERT_TRUE(log.IsOk());
  if (!log.IsShown()) Choose(qv::windows::cmd::kMessageLog);
  ASSERT_TRUE(WaitUntil([&] { return log.window->IsShownOnScreen() && OnScreen(log.window); }));
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "MessageLog"), "add-dsp-device-logged.png"), "");

  // A second file of the device type, appended to that data source: the
  // one listed is checked at once and OK takes it.
  const std::string second = File("panels/Aux.dsx");
  std::filesystem::copy_file(dsx, File("panels/Aaa.dsx"));
  std::filesystem::rename(File("panels/Aaa.dsx"), second);
  std::filesystem::rename(dsx, File("panels/Zone.dsx"));
  bool appended = false;
  wxFileCtrl* again = nullptr;
  ModalDriver append(
      {
          ClickFirstFileStep(again, File("panels")),
          ConfirmFileStep(again, second),
          {[] { return ShownDialog("Add DSP Device") != nullptr; },
           [&] {
             wxDialog& dialog = *ShownDialog("Add DSP Device");
             PumpUntilIdle();
             auto* choice = Child<wxRadioButton>(dialog, "m_append");
             ASSERT_TRUE(choice && choice->IsEnabled());
             Click(choice);
           }},
          {[] {
             wxDialog* dialog = ShownDialog("Add DSP Device");
             auto* list = dialog ? Child<wxListCtrl>(*dialog, "m_dspList") : nullptr;
             return list && list->GetItemCount() == 1 && list->IsItemChecked(0) &&
                    dialog->FindWindow(wxID_OK)->IsEnabled();
           },
           [&] {
             wxDialog& dialog = *ShownDialog("Add DSP Device");
             auto* list = Child<wxListCtrl>(dialog, "m_dspList");
             EXPECT_EQ(list->GetItemText(0, 0), "DSP-1");
             EXPECT_EQ(list->GetItemText(0, 1), "1");
             EXPECT_FALSE(Child<wxComboBox>(dialog, "m_dspNumber")->IsEnabled());
             appended = true;
             Shoot(dialog, "add-dsp-device-append.png");
             ClickOn(dialog.FindWindow(wxID_OK));
           }},
      },
      std::chrono::seconds(40));
  ChooseFromMenu(project, CPrjTreeModel::kCmdImportDevices);
  ASSERT_TRUE(WaitUntil([&] { return append.Done(); }, 40000)) << "steps taken: " << append.StepsTaken() << Said();
  ASSERT_TRUE(appended);
  ASSERT_TRUE(WaitUntil([&] { return source->FindPropertyByName("NumFiles", 1)->GetValue() == "2"; }));
  EXPECT_EQ(root->FindPropertyByName("DataSourceCount", 1)->GetValue(), "1");
  EXPECT_EQ(source->FindPropertyByDisplayName("File uid=\"2\"")->GetValue(), "Aux");
  // Appending a file keeps the data source's GUID.
  EXPECT_EQ(source->FindPropertyByName("DSPGUID", 1)->GetValue(), guid);
  EXPECT_EQ(demo->GetKelvo().DataSources()->size(), 4u);
}

// The devices of the project's data sources exported as a designer does
// it: a device file imported, the project's rows in the property grid, a
// right click on "DataSources" and "Export All Data Sources": the file is
// packed as "Hall.Devices" beside the project with the markup it was
// imported with, and the message log names the archive. Exported again,
// the designer answers No to replacing it and gets "Hall(1).Devices".
TEST_F(DspImportUse, TheImportedDevicesAreExportedFromTheGridsMenuIntoTheDevicesArchive) {
  OpenRichProjectInTree();
  CProperty* root = demo->GetProjectSWF().PropertyRoot;
  ASSERT_NE(root, nullptr);
  richtest::AddDataSourceRows(root);
  const std::string dsx = File("panels/Amp.dsx");
  std::ofstream(dsx, std::ios::binary)
      << "<?xml version=\"1.0\"?>\n<Device DeviceType=\"DSP-Quad\">\n"
         "  <ZKGObject "
         "Type=\"Digital\"><ControlTitle>Mute</ControlTitle><DSPParameterId>mute</DSPParameterId></ZKGObject>\n"
         "</Device>\n";
  ImportDeviceFileFromMenu(dsx);
  if (HasFatalFailure()) return;
  const TreeItem project = model->GetProjectItemOf(demo);
  ASSERT_TRUE(WaitUntil([&] { return root->FindPropertyByDisplayName("DataSource uid=\"1\"") != nullptr; }));
  const CString imported =
      root->FindPropertyByDisplayName("File uid=\"1\"")->FindPropertyByName("XMLScript", 1)->GetValue();
  ASSERT_FALSE(imported.IsEmpty());

  // The project's rows in the grid: the project item selected again.
  frame->ShowPane("PropertyGrid", true);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  ASSERT_NE(grid, nullptr);
  ClickItem(project);
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == root; })) << Said();
  CProperty* sources = root->FindPropertyByDisplayName("DataSources");
  const int row = grid->Rows().FindRow(sources);
  ASSERT_GT(row, 0);
  grid->Rows().SelectTreeItem(row);
  grid->Rows().SelectRow(row);
  grid->ExpansionChanged();
  grid->EnsureVisible(grid->GetRowProperty(row));
  SyncWithServer();
  PumpUntilIdle();
  auto choose = [&](int index, int id, const char* text, const char* shot) {
    grid->Rows().SelectTreeItem(index);
    grid->Rows().SelectRow(index);
    grid->ExpansionChanged();
    grid->EnsureVisible(grid->GetRowProperty(index));
    SyncWithServer();
    PumpUntilIdle();
    const wxRect cell = grid->ValueCellOnScreen(index);
    const wxPoint name(grid->ClientToScreen(wxPoint(0, 0)).x + grid->GetSplitterPosition() / 2, cell.y);
    const wxPoint at = grid->ScreenToClient(name + wxPoint(0, cell.height / 2));
    const wxRect area = wxRect(name - wxPoint(240, 0), wxSize(480, 240)).Intersect(wxRect(wxGetDisplaySize()));
    // The screen before the menu is taken with the pointer on the row and
    // the grid drawn as it lights it: its repaint still to come would pass
    // for the menu, and the keys would go before the menu has them.
    ASSERT_TRUE(m_mouse.MoveTo(grid, at));
    SettledShot(area);
    MenuPickHand hand(
        grid,
        [grid, id, text] {
          int downs = 0;
          for (const qv::propgrid::GridMenuEntry& item : grid->MenuEntries()) {
            if (!item.enabled) continue;
            ++downs;
            if (item.id == id && item.text == text) return downs;
          }
          return 0;
        },
        m_sim, area, shot);
    m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitUntil([&] { return hand.Done(); }));
    PumpUntilIdle();
  };
  auto exportAll = [&](const char* shot) {
    choose(row, qv::propgrid::kGridCmdExportDataSources, "Export All Data Sources", shot);
  };
  exportAll("grid-export-all-data-sources-menu.png");
  const std::string archive = File("panels/Hall.Devices");
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(archive); })) << Said();
  std::vector<qv::zip::Entry> entries;
  ASSERT_TRUE(qv::zip::ListEntries(archive, entries));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "Amp.dsx");
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(qv::zip::ReadEntry(archive, "Amp.dsx", bytes));
  const std::string written(bytes.begin(), bytes.end());
  EXPECT_NE(written.find("<Device DeviceType=\"DSP-Quad\">"), std::string::npos) << written;
  EXPECT_NE(written.find("<DSPParameterId>mute</DSPParameterId>"), std::string::npos) << written;
  EXPECT_FALSE(std::filesystem::exists(File("panels/Hall.qvp.Devices")));
  // The message log names the archive.
  ASSERT_TRUE(WaitUntil([&] { return OutputText().Find(CString(archive.c_str())) >= 0; })) << OutputText().GetString();
  EXPECT_GE(OutputText().Find("[Export Devices]"), 0);

  // Again: the archive is there; No keeps it and writes the next name.
  auto asked = std::make_shared<std::vector<std::string>>();
  answer = [asked](const qv::ui::MessageBoxRequest& request) {
    asked->push_back(request.text.GetString());
    return IDNO;
  };
  exportAll(nullptr);
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(File("panels/Hall(1).Devices")); })) << Said();
  ASSERT_EQ(asked->size(), 1u);
  EXPECT_EQ(asked->front(),
            "The project file " + archive +
                " already exists. Would you like to overwrite ?\nYES - will overwrite the existing file.\nNO - "
                "will create new file with a different name.\nCANCEL - cancels the operation.");
  EXPECT_EQ(imported,
            root->FindPropertyByDisplayName("File uid=\"1\"")->FindPropertyByName("XMLScript", 1)->GetValue());

  // The data source's own row exports its files alone; Yes replaces the
  // archive there.
  std::filesystem::remove(archive);
  std::ofstream(archive) << "old";
  answer = [asked](const qv::ui::MessageBoxRequest& request) {
    asked->push_back(request.text.GetString());
    return IDYES;
  };
  const int source = grid->Rows().FindRow(root->FindPropertyByDisplayName("DataSource uid=\"1\""));
  ASSERT_GT(source, row);
  choose(source, qv::propgrid::kGridCmdExportDataSource, "Export Data Source", "grid-export-data-source-menu.png");
  ASSERT_TRUE(WaitUntil([&] {
    std::vector<qv::zip::Entry> now;
    return qv::zip::ListEntries(archive, now) && now.size() == 1 && now[0].name == "Amp.dsx";
  })) << Said();
  EXPECT_EQ(asked->size(), 2u);
}

// A theme package put into the user's themes folder while the program
// runs: "Update Themes" in the project's menu reads the library again, so
// the theme is installed and the project's controls offer its styles; the
// control browser still shows the library's controls.
TEST_F(DspImportUse, UpdateThemesInTheProjectsMenuInstallsAThemePutInTheThemesFolderMeanwhile) {
  OpenRichProjectInTree();
  CFlashCtrlMgr& library = shell->GetFlashCtrlMgr();
  ASSERT_FALSE(library.GetThemes().empty());
  const auto installed = [this] {
    std::vector<std::string> names;
    for (const auto& theme : shell->GetProjectContext().themes.installed()) names.push_back(theme.first.GetString());
    return names;
  };
  const std::vector<std::string> before = installed();
  ASSERT_EQ(std::count(before.begin(), before.end(), "Onyx.xml"), 0);
  const std::size_t descriptions = demo->GetKelvo().ThemeDescriptions()->size();
  const int controls = library.GetControlCount();
  auto* browser = dynamic_cast<qv::windows::CControlBrowserBar*>(frame->Aui().GetPane("ControlBrowser").window);
  ASSERT_NE(browser, nullptr);
  const int listed = browser->List()->GetItemCount();
  // The shipped theme's text under another name, packed as a theme.
  std::string text;
  {
    std::ifstream in(std::string(library.GetThemes().front().m_strFilePath.GetString()), std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_FALSE(text.empty());
  const std::filesystem::path folder(library.GetFolder(3).GetString());
  std::filesystem::create_directories(folder);
  qv::zip::Writer writer;
  ASSERT_TRUE(writer.Open((folder / "Onyx.pelix_theme").string()));
  ASSERT_TRUE(writer.AddBytes("Onyx.xml", text.data(), text.size(), 1767225600));
  ASSERT_TRUE(writer.Close());

  const TreeItem project = model->GetProjectItemOf(demo);
  ClickItem(project);
  ChooseWithShot(project, CPrjTreeModel::kCmdUpdateThemes, "projecttree-update-themes-menu.png");
  ASSERT_TRUE(WaitUntil([&] {
    const std::vector<std::string> now = installed();
    return std::count(now.begin(), now.end(), "Onyx.xml") == 1;
  })) << Said();
  EXPECT_EQ(installed().size(), before.size() + 1);
  EXPECT_EQ(demo->GetKelvo().ThemeDescriptions()->size(), descriptions + 1);
  EXPECT_FALSE(demo->IsProgressShown());
  // The library read again still has its controls, and the browser shows
  // it anew.
  EXPECT_EQ(library.GetControlCount(), controls);
  EXPECT_GT(controls, 0);
  EXPECT_EQ(browser->List()->GetItemCount(), listed);
  // The bar's tree view lists the library's categories with their controls.
  EXPECT_GT(browser->Tree()->GetCount(), browser->Model().TreeRoots().size());
  EXPECT_TRUE(messages.empty()) << Said();
}

// A device file deleted from the project as a designer does it: the file's
// row of the project's data source in the grid, a right click, "Delete
// File-1"; the dialog names the parameters and the page whose control uses
// one; OK empties the data source and leaves the control without a source.
TEST_F(DspImportUse, DeletingADeviceFileFromTheGridShowsTheControlsItAffectsAndResetsThem) {
  OpenRichProjectInTree();
  CProperty* root = demo->GetProjectSWF().PropertyRoot;
  ASSERT_NE(root, nullptr);
  richtest::AddDataSourceRows(root);
  const std::string dsx = File("panels/Amp.dsx");
  std::ofstream(dsx, std::ios::binary)
      << "<?xml version=\"1.0\"?>\n<Device DeviceType=\"DSP-Quad\">\n"
         "  <ZKGObject "
         "Type=\"Enumeration\"><ControlTitle>Input</ControlTitle><DSPParameterId>input</DSPParameterId></ZKGObject>\n"
         "  <ZKGObject "
         "Type=\"Enumeration\"><ControlTitle>Mode</ControlTitle><DSPParameterId>mode</DSPParameterId></ZKGObject>\n"
         "</Device>\n";
  ImportDeviceFileFromMenu(dsx);
  if (HasFatalFailure()) return;
  const TreeItem project = model->GetProjectItemOf(demo);
  ASSERT_TRUE(WaitUntil([&] { return root->FindPropertyByDisplayName("File uid=\"1\"") != nullptr; }));
  ASSERT_EQ(demo->GetKelvo().DataSources()->size(), 2u);
  // A page whose control takes "input" from the data source.
  CPrjItem* page = demo->CreatePageItem("Lobby", FALSE);
  ASSERT_NE(page, nullptr);
  mySWF& control = richtest::AddControl(*page, 1, "DSPControl", CRect(10, 10, 60, 40), "Input");
  control.PropertyRoot->AddChildProperty("IsDSP", "IsDSP", 1, 0)->SetValue("true");
  control.PropertyRoot->AddChildProperty("NumberParameter", "NumberParameter", 1, 0)->SetValue("input:DSP(1)");
  control.PropertyRoot->AddChildProperty("DataSourceInstance", "DataSourceInstance", 1, 0)->SetValue("1");
  control.PropertyRoot->AddChildProperty("DSPControlId", "DSPControlId", 1, 0)->SetValue("Amp");

  frame->ShowPane("PropertyGrid", true);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  ASSERT_NE(grid, nullptr);
  ClickItem(project);
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == root; })) << Said();
  const int row = grid->Rows().FindRow(root->FindPropertyByDisplayName("File uid=\"1\""));
  ASSERT_GT(row, 0);
  grid->Rows().SelectTreeItem(row);
  grid->Rows().SelectRow(row);
  grid->ExpansionChanged();
  grid->EnsureVisible(grid->GetRowProperty(row));
  SyncWithServer();
  PumpUntilIdle();

  bool listed = false;
  ModalDriver confirm(
      {
          {[] { return ShownDialog("Delete File-1") != nullptr; },
           [&] {
             wxDialog& dialog = *ShownDialog("Delete File-1");
             PumpUntilIdle();
             auto* message = Child<wxTextCtrl>(dialog, "m_message");
             auto* list = Child<wxListCtrl>(dialog, "m_dspList");
             ASSERT_TRUE(message && list);
             EXPECT_EQ(message->GetValue(),
                       "Deleting the selected File from DSP 1 will affect the following controls.");
             EXPECT_FALSE(Child<wxRadioButton>(dialog, "m_addAsNew")->IsShown());
             EXPECT_FALSE(Child<wxComboBox>(dialog, "m_dspNumber")->IsShown());
             ASSERT_EQ(list->GetItemCount(), 2);
             EXPECT_EQ(list->GetItemText(0, 0), "Amp");
             EXPECT_EQ(list->GetItemText(0, 1), "input");
             EXPECT_EQ(list->GetItemText(0, 2), "Lobby");
             EXPECT_EQ(list->GetItemText(1, 1), "mode");
             EXPECT_EQ(list->GetItemText(1, 2), "Control is not in use");
             listed = true;
             Shoot(dialog, "grid-delete-dsp-file-dialog.png");
             ClickOn(dialog.FindWindow(wxID_OK));
           }},
      },
      std::chrono::seconds(40));
  const wxRect cell = grid->ValueCellOnScreen(row);
  const wxPoint name(grid->ClientToScreen(wxPoint(0, 0)).x + grid->GetSplitterPosition() / 2, cell.y);
  const wxPoint at = grid->ScreenToClient(name + wxPoint(0, cell.height / 2));
  const wxRect area = wxRect(name - wxPoint(240, 0), wxSize(480, 240)).Intersect(wxRect(wxGetDisplaySize()));
  MenuPickHand hand(
      grid,
      [grid] {
        int downs = 0;
        for (const qv::propgrid::GridMenuEntry& item : grid->MenuEntries()) {
          if (!item.enabled) continue;
          ++downs;
          if (item.id == qv::propgrid::kGridCmdDeleteDataSources && item.text == "Delete File-1") return downs;
        }
        return 0;
      },
      m_sim, area, "grid-delete-dsp-file-menu.png");
  ASSERT_TRUE(m_mouse.MoveTo(grid, at));
  m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(WaitUntil([&] { return hand.Done(); }));
  ASSERT_TRUE(WaitUntil([&] { return confirm.Done(); }, 40000)) << "steps taken: " << confirm.StepsTaken() << Said();
  ASSERT_TRUE(listed);
  CProperty* source = root->FindPropertyByDisplayName("DataSource uid=\"1\"");
  ASSERT_TRUE(WaitUntil([&] { return source->GetChildCount() == 0; })) << Said();
  EXPECT_EQ(source->GetValue(), "");
  EXPECT_TRUE(demo->GetKelvo().DataSources()->empty());
  EXPECT_EQ(control.PropertyRoot->FindPropertyByName("NumberParameter", 1)->GetValue(), "(None)");
  EXPECT_EQ(control.PropertyRoot->FindPropertyByName("DataSourceInstance", 1)->GetValue(), "0");
  EXPECT_TRUE(page->IsModified());
  EXPECT_TRUE(demo->GetModifiedFlag());
  // The grid shows the project's rows again, the file gone.
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == root; }));
  EXPECT_LT(grid->Rows().FindRow(root->FindPropertyByDisplayName("File uid=\"1\"")), 0);
  EXPECT_GT(grid->Rows().FindRow(source), 0);
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "grid-delete-dsp-file-done.png"), "");
}

// A device file imported again under its name, appended to the data source
// that holds it: "Warning" names the data source and the control of the
// parameter the new file lacks; OK reads the file again and the import
// ends.
TEST_F(DspImportUse, AFileImportedAgainUnderItsNameIsReadAgainAfterTheWarning) {
  OpenRichProjectInTree();
  CProperty* root = demo->GetProjectSWF().PropertyRoot;
  ASSERT_NE(root, nullptr);
  richtest::AddDataSourceRows(root);
  const std::string dsx = File("panels/Amp.dsx");
  auto write = [&](const char* second) {
    std::ofstream(dsx, std::ios::binary)
        << "<?xml version=\"1.0\"?>\n<Device DeviceType=\"DSP-Quad\">\n"
           "  <ZKGObject "
           "Type=\"Enumeration\"><ControlTitle>Input</ControlTitle><DSPParameterId>input</DSPParameterId></ZKGObject>\n"
           "  <ZKGObject Type=\"Enumeration\"><ControlTitle>X</ControlTitle><DSPParameterId>"
        << second << "</DSPParameterId></ZKGObject>\n</Device>\n";
  };
  write("mode");
  ImportDeviceFileFromMenu(dsx);
  if (HasFatalFailure()) return;
  const TreeItem project = model->GetProjectItemOf(demo);
  ASSERT_TRUE(WaitUntil([&] { return demo->GetKelvo().DataSources()->size() == 2u; }));
  CPrjItem* page = demo->CreatePageItem("Lobby", FALSE);
  ASSERT_NE(page, nullptr);
  mySWF& control = richtest::AddControl(*page, 1, "DSPControl", CRect(10, 10, 60, 40), "Mode");
  control.PropertyRoot->AddChildProperty("IsDSP", "IsDSP", 1, 0)->SetValue("true");
  control.PropertyRoot->AddChildProperty("PresetParameter", "PresetParameter", 1, 0)->SetValue("mode:DSP(1)");
  control.PropertyRoot->AddChildProperty("DataSourceInstance", "DataSourceInstance", 1, 0)->SetValue("1");

  // The file again, its second parameter now "scene".
  write("scene");
  bool warned = false;
  wxFileCtrl* again = nullptr;
  ModalDriver replace(
      {
          ClickFirstFileStep(again, File("panels")),
          ConfirmFileStep(again, dsx),
          {[] { return ShownDialog("Add DSP Device") != nullptr; },
           [&] { Click(Child<wxRadioButton>(*ShownDialog("Add DSP Device"), "m_append")); }},
          {[] {
             wxDialog* dialog = ShownDialog("Add DSP Device");
             auto* list = dialog ? Child<wxListCtrl>(*dialog, "m_dspList") : nullptr;
             return list && list->GetItemCount() == 1 && list->IsItemChecked(0) &&
                    dialog->FindWindow(wxID_OK)->IsEnabled();
           },
           [&] { ClickOn(ShownDialog("Add DSP Device")->FindWindow(wxID_OK)); }},
          {[] { return ShownDialog("Warning") != nullptr; },
           [&] {
             wxDialog& dialog = *ShownDialog("Warning");
             PumpUntilIdle();
             auto* message = Child<wxTextCtrl>(dialog, "m_message");
             auto* list = Child<wxListCtrl>(dialog, "m_dspList");
             ASSERT_TRUE(message && list);
             EXPECT_EQ(message->GetValue(),
                       "- DSP 1 already has 1 file(s). If you proceed with adding the file Amp, the following controls "
                       "will be removed from the project.\n");
             ASSERT_EQ(list->GetItemCount(), 1);
             EXPECT_EQ(list->GetItemText(0, 0), "1");
             EXPECT_EQ(list->GetItemText(0, 1), "mode");
             EXPECT_FALSE(Child<wxListCtrl>(dialog, "m_fileList")->IsShown());
             warned = true;
             Shoot(dialog, "add-dsp-device-replace-warning.png");
             ClickOn(dialog.FindWindow(wxID_OK));
           }},
      },
      std::chrono::seconds(40));
  ChooseFromMenu(project, CPrjTreeModel::kCmdImportDevices);
  ASSERT_TRUE(WaitUntil([&] { return replace.Done(); }, 40000)) << "steps taken: " << replace.StepsTaken() << Said();
  ASSERT_TRUE(warned);
  ASSERT_TRUE(WaitUntil([&] { return ShownDialog("Add DSP Device") == nullptr; })) << Said();
  std::vector<std::string> entries;
  for (const DSPParam& r : *demo->GetKelvo().DataSources()) entries.push_back(r.Entry().GetString());
  EXPECT_EQ(entries, (std::vector<std::string>{"input:DSP(1)", "scene:DSP(1)"}));
  CProperty* source = root->FindPropertyByDisplayName("DataSource uid=\"1\"");
  EXPECT_EQ(source->FindPropertyByName("NumFiles", 1)->GetValue(), "1");
  EXPECT_NE(std::string(source->FindPropertyByDisplayName("File uid=\"1\"")
                            ->FindPropertyByName("XMLScript", 1)
                            ->GetValue()
                            .GetString())
                .find("scene"),
            std::string::npos);
  EXPECT_EQ(control.PropertyRoot->FindPropertyByName("PresetParameter", 1)->GetValue(), "(None)");
  EXPECT_EQ(control.PropertyRoot->FindPropertyByName("DataSourceInstance", 1)->GetValue(), "0");
}

}  // namespace

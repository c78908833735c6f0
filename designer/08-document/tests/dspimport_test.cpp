// A device file (".dsx") imported into a Kelvo Graphics project: the data
// source and its file entry made in the project record's tree, the
// parameter records, the Kelvo Object id, and the imports refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "document_test_support.h"
#include "richcontrol_records.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/prjdsp.h"
#include "qvdocument/richpages.h"
#include "qvdocument/prjkelvo.h"
#include "qvproperties/property.h"
#include "qvprogress/progresswnd.h"

namespace {

class DspImportTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon [System]/Carbon.xml"}};
    };
    qv::document::DspImportHooks& hooks = context.dspImport;
    hooks.addDeviceDialog = [this](CPrjDoc&, AddDeviceRequest& request) {
      asked.push_back(request.message.GetString());
      request.addAsNew = 1;
      request.number = request.firstNumber;
      return !cancel;
    };
    hooks.addCategory = [this](const CString& group, int) { categories.push_back(group.GetString()); };
    hooks.generateControl = [this](const DSPParam& r) { generated.push_back(r.Entry().GetString()); };
  }
  void TearDown() override { DocumentTest::TearDown(); }
  std::string Write(const char* name, const char* text) {
    std::ofstream(File(name), std::ios::binary) << text;
    return File(name);
  }
  bool cancel = false;
  std::vector<std::string> asked, categories, generated;
};

const char* const kAmp =
    "<?xml version=\"1.0\"?>\n<Device DeviceType=\"DSP-Quad\">\n"
    "  <ZKGObject Type=\"Analog\"><ControlTitle>Level</ControlTitle><DSPParameterId>lvl</DSPParameterId></ZKGObject>\n"
    "  <ZKGObject Type=\"Digital\"><ControlTitle>Mute</ControlTitle><DSPParameterId>mute</DSPParameterId></ZKGObject>\n"
    "</Device>\n";

TEST_F(DspImportTest, ADeviceFileBecomesADataSourceOfTheProject) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  ASSERT_TRUE(document->IsKelvoGraphicsProject());
  CProperty* root = document->GetProjectSWF().PropertyRoot;
  richtest::AddDataSourceRows(root);
  document->SetProjectModified(FALSE, FALSE);
  const std::string path = Write("Amp.dsx", kAmp);
  ASSERT_TRUE(document->ImportDspFile(path.c_str()));
  EXPECT_EQ(asked, std::vector<std::string>{
                       "Please choose one of the following actions below for the following file:\r\nAmp.dsx"});
  EXPECT_EQ(root->FindPropertyByName("DataSourceCount", 1)->GetValue(), "1");
  CProperty* source = root->FindPropertyByDisplayName("DataSource uid=\"1\"");
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->GetValue(), "DSP 1");
  EXPECT_EQ(source->FindPropertyByName("FriendlyName", 1)->GetValue(), "Quad");
  EXPECT_EQ(source->FindPropertyByName("NumFiles", 1)->GetValue(), "1");
  CProperty* file = source->FindPropertyByDisplayName("File uid=\"1\"");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->GetValue(), "Amp");
  EXPECT_EQ(file->GetChoiceList(), "Amp|");
  EXPECT_NE(std::string(file->FindPropertyByName("XMLScript", 1)->GetValue().GetString()).find("<DSPParameterId>lvl<"),
            std::string::npos);
  // The data source holds the first free Kelvo Object id of the project.
  const int id = std::atoi(source->FindPropertyById(48)->GetValue().GetString());
  EXPECT_GT(id, 0);
  EXPECT_EQ(document->FindKelvoObject(id), document->GetDummyFlashPage());
  // The new data source has a GUID of its own, not the list's first item's
  // (which it was made from): its definition file names it.
  const CString guid = source->FindPropertyByName("DSPGUID", 1)->GetValue();
  EXPECT_EQ(guid.GetLength(), 36) << guid.GetString();
  EXPECT_NE(guid, "{5E1D}");
  EXPECT_EQ(guid.Find('{'), -1);
  const std::vector<DSPParam>& records = *document->GetKelvo().DataSources();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].groupName, "DSP1-[Quad]-Amp");
  EXPECT_EQ(records[1].controlType, "Digital");
  EXPECT_EQ(categories, std::vector<std::string>{"DSP1-[Quad]-Amp"});
  EXPECT_EQ(generated, (std::vector<std::string>{"lvl:DSP(1)", "mute:DSP(1)"}));
  EXPECT_TRUE(document->GetModifiedFlag());
  // The message log says so.
  ASSERT_FALSE(document->GetMessageLog().empty());
  EXPECT_EQ(document->GetMessageLog().back(), "Success! DSP file was added to project.");
}

TEST_F(DspImportTest, ADataSourceItemTakesTheRowsOfTheLibrarysDataSourceControl) {
  // A library of our own whose data-source control is a copy of the shipped
  // button under the data-source control's name.
  namespace fs = std::filesystem;
  const fs::path library = fs::path(File("controls"));
  fs::copy(QV_SHIPPED_CONTROLS, library, fs::copy_options::recursive);
  std::stringstream button;
  button << std::ifstream(library / "controls" / "Button.xml").rdbuf();
  std::string text = button.str();
  const std::string name = "<ControlName>Button</ControlName>";
  text.replace(text.find(name), name.size(), "<ControlName>DSPDataSource</ControlName>");
  std::ofstream(library / "controls" / "DSPDataSource.xml") << text;
  context.richPages->systemControlsFolder = CString(library.string().c_str());

  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  CProperty* root = document->GetProjectSWF().PropertyRoot;
  richtest::AddDataSourceRows(root);
  CProperty* sources = root->FindPropertyByName("DataSources", 1);
  CProperty* item = sources->AddChildProperty("DataSource uid=\"1\"", "DataSource uid=\"1\"", 0, 0);
  item->AddChildProperty("Leftover", "Leftover", 1, 0);
  CFlashContainer& container = document->GetDummyFlashPage()->GetFlashContainer();
  qv::document::CPrjDspHost host(*document);
  container.SetDataSourceHost(&host);
  EXPECT_EQ(container.BuildDataSourceProperties(item, 0, CString()), 1);
  EXPECT_EQ(item->FindPropertyByName("Leftover", 1), nullptr);
  const CProperty* label = item->FindPropertyByName("Label", 1);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetValue(), "Button");
  EXPECT_EQ(label->GetParent(), item);
  // A control the library does not have leaves the item as it is.
  const int rows = item->GetChildCount();
  EXPECT_EQ(container.BuildDataSourceProperties(item, 1, "NoSuchSource"), 0);
  EXPECT_EQ(item->GetChildCount(), rows);
  container.SetDataSourceHost(nullptr);
}

TEST_F(DspImportTest, ImportsAreRefusedByOtherProjectsCancelsAndFilesOfNoParameter) {
  auto plain = NewProject("Keys.qvp");
  EXPECT_FALSE(plain->ImportDspFile(Write("Amp.dsx", kAmp).c_str()));
  EXPECT_TRUE(asked.empty());
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  CProperty* root = document->GetProjectSWF().PropertyRoot;
  // Without data-source rows nothing is added, and the designer is told
  // the controls need updating.
  messages.clear();
  EXPECT_FALSE(document->ImportDspFile(Write("Amp.dsx", kAmp).c_str()));
  EXPECT_EQ(messages, std::vector<std::string>{"Please update Kelvo Graphice controls then try again."});
  EXPECT_TRUE(asked.empty());
  richtest::AddDataSourceRows(root);
  cancel = true;
  EXPECT_FALSE(document->ImportDspFile(Write("Amp.dsx", kAmp).c_str()));
  EXPECT_EQ(root->FindPropertyByName("DataSourceCount", 1)->GetValue(), "0");
  cancel = false;
  messages.clear();
  const std::string empty = Write("Empty.dsx", "<Device DeviceType=\"DSP-Quad\"><ZKGObject Type=\"A\"/></Device>");
  EXPECT_FALSE(document->ImportDspFile(empty.c_str()));
  EXPECT_EQ(messages, std::vector<std::string>{"File read error : " + empty + " . Examine code at Row=0 , Col=0."});
  // The project's report, not a box of the bridge's own.
  EXPECT_EQ(reports, std::vector<std::string>{"File read error : " + empty + " . Examine code at Row=0 , Col=0."});
  EXPECT_EQ(root->FindPropertyByName("DataSourceCount", 1)->GetValue(), "0");
  EXPECT_EQ(root->FindPropertyByDisplayName("DataSource uid=\"1\""), nullptr);
  EXPECT_EQ(document->GetLog().back(), "WARNING! DSPParameterId is Empty. Control skipped : ");
  // A file entry without its XMLScript row asks for newer controls.
  root->FindPropertyByDisplayName("File")->DeleteChildren();
  messages.clear();
  EXPECT_FALSE(document->ImportDspFile(Write("Amp.dsx", kAmp).c_str()));
  EXPECT_EQ(messages, std::vector<std::string>{"Please update Kelvo Graphice controls then try again."});
  EXPECT_TRUE(document->GetKelvo().DataSources()->empty());
}

TEST_F(DspImportTest, TheDataSourcesParametersComeBackWhenTheProjectIsReadAgain) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  richtest::AddDataSourceRows(document->GetProjectSWF().PropertyRoot);
  ASSERT_TRUE(document->ImportDspFile(Write("Amp.dsx", kAmp).c_str()));
  const std::vector<BYTE> bytes = ArchiveBytes(*document);
  categories.clear();
  generated.clear();
  CPrjDoc again;
  again.UseProjectContext(&context);
  again.UseProjectContext(&context);
  ASSERT_TRUE(LoadArchive(again, bytes));
  const std::vector<DSPParam>& records = *again.GetKelvo().DataSources();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].groupName, "DSP1-[Quad]-Amp");
  EXPECT_EQ(records[0].number, 1);
  EXPECT_EQ(records[1].parameterId, "mute");
  EXPECT_EQ(again.GetKelvo().DspFileNames(), std::vector<CString>{"Amp"});
  EXPECT_EQ(categories, std::vector<std::string>{"DSP1-[Quad]-Amp"});
  EXPECT_EQ(generated, (std::vector<std::string>{"lvl:DSP(1)", "mute:DSP(1)"}));
  EXPECT_TRUE(asked.size() == 1u) << "reading the project asks nothing";
}

// Two projects of two owners (frames): each import asks the "Add DSP
// Device" dialog of its own owner; one whose owner lends none is cancelled.
TEST_F(DspImportTest, EachProjectsImportAsksTheDialogOfItsOwner) {
  // The owner outlives its project.
  qv::document::ProjectContext theirOwner;
  auto mine = NewProject("Lobby.qvp", "DOC-KELVO");
  auto theirs = NewProject("Hall.qvp", "DOC-KELVO");
  theirs->UseProjectContext(&theirOwner);
  richtest::AddDataSourceRows(mine->GetProjectSWF().PropertyRoot);
  richtest::AddDataSourceRows(theirs->GetProjectSWF().PropertyRoot);
  const std::string path = Write("Amp.dsx", kAmp);
  EXPECT_FALSE(theirs->ImportDspFile(path.c_str()));
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(theirs->GetProjectSWF().PropertyRoot->FindPropertyByName("DataSourceCount", 1)->GetValue(), "0");
  EXPECT_TRUE(mine->ImportDspFile(path.c_str()));
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(mine->GetProjectSWF().PropertyRoot->FindPropertyByName("DataSourceCount", 1)->GetValue(), "1");
}

// The data sources' controls taken out of the library and loaded again:
// the first unload after the program starts only arms the next; a load
// that brings controls marks them loaded, one of a project without data
// sources leaves them unloaded.
TEST_F(DspImportTest, UnloadingTheDataSourceControlsArmsFirstThenTakesTheDspCategoriesOut) {
  std::vector<std::string> unloaded;
  int refreshed = 0;
  qv::document::DspImportHooks& hooks = context.dspImport;
  hooks.unloadControls = [&](const CString& prefix) { unloaded.push_back(prefix.GetString()); };
  hooks.refreshControlBar = [&] { ++refreshed; };
  CQuorvelApp& app = GetQuorvelApp();
  app.m_bDataSourceUnloadArmed = FALSE;
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  richtest::AddDataSourceRows(document->GetProjectSWF().PropertyRoot);
  ASSERT_TRUE(document->ImportDspFile(Write("Amp.dsx", kAmp).c_str()));
  app.m_bDataSourceControlsLoaded = TRUE;
  refreshed = 0;

  document->UnloadDspControls();
  EXPECT_TRUE(unloaded.empty());
  EXPECT_EQ(refreshed, 0);
  EXPECT_TRUE(app.m_bDataSourceUnloadArmed);
  EXPECT_FALSE(app.m_bDataSourceControlsLoaded);
  document->UnloadDspControls();
  EXPECT_EQ(unloaded, std::vector<std::string>{"DSP"});
  EXPECT_EQ(refreshed, 1);

  categories.clear();
  generated.clear();
  document->SetProjectModified(FALSE, FALSE);
  EXPECT_EQ(document->LoadDspControls(), 1);
  EXPECT_FALSE(document->GetModifiedFlag()) << "loading the controls changes nothing of the project";
  EXPECT_EQ(categories, std::vector<std::string>{"DSP1-[Quad]-Amp"});
  EXPECT_EQ(generated, (std::vector<std::string>{"lvl:DSP(1)", "mute:DSP(1)"}));
  EXPECT_TRUE(app.m_bDataSourceControlsLoaded);
  // Loaded again, the project keeps one record per parameter.
  EXPECT_EQ(document->GetKelvo().DataSources()->size(), 2u);
  EXPECT_EQ(document->GetKelvo().DspFileNames(), std::vector<CString>{"Amp"});
  auto plain = NewProject("Hall.qvp", "DOC-KELVO");
  app.m_bDataSourceControlsLoaded = TRUE;
  EXPECT_EQ(plain->LoadDspControls(), 0);
  EXPECT_FALSE(app.m_bDataSourceControlsLoaded);
}

// Loading the data sources' controls shows the project's progress window:
// its text, a step for each data source, closed at the end. A window that
// other work shows is left to that work.
TEST_F(DspImportTest, LoadingTheDataSourceControlsShowsItsProgressWindowUnlessOneIsShown) {
  struct ShownLines : qv::IProgressWndView {
    explicit ShownLines(std::vector<std::string>& into) : lines(into) {}
    void Changed(const CProgressWnd& window) override {
      std::ostringstream line;
      line << window.GetTitle() << ": " << window.GetText() << " " << window.GetPos() << "/" << window.GetUpper();
      if (lines.empty() || lines.back() != line.str()) lines.push_back(line.str());
    }
    std::vector<std::string>& lines;
  };
  std::vector<std::string> seen;
  context.progressViews = [&](CProgressWnd&) { return std::make_unique<ShownLines>(seen); };
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  richtest::AddDataSourceRows(document->GetProjectSWF().PropertyRoot);
  ASSERT_TRUE(document->ImportDspFile(Write("Amp.dsx", kAmp).c_str()));
  document->CloseCompileProgress();
  seen.clear();
  EXPECT_EQ(document->LoadDspControls(), 1);
  EXPECT_FALSE(document->IsProgressShown());
  ASSERT_FALSE(seen.empty());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Progress: Loading DSP Controls. Please wait... 1/3"), seen.end());
  // The file's controls are generated over a range of the parameters'
  // count, which the load steps once more.
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Progress: Adding DSP controls... 0/2"), seen.end());
  EXPECT_EQ(seen.back(), "Progress: Adding DSP controls... 1/2");

  document->ShowProgress(10, 0);
  document->SetProgressText("Updating themes & controls. Please wait...");
  CProgressWnd* window = document->GetProgressWindow();
  seen.clear();
  EXPECT_EQ(document->LoadDspControls(), 1);
  EXPECT_TRUE(document->IsProgressShown());
  EXPECT_EQ(document->GetProgressWindow(), window);
  EXPECT_EQ(window->GetText(), "Adding DSP controls...");
  EXPECT_EQ(window->GetPos(), 0);
  document->CloseCompileProgress();
}

// An import steps the progress window its caller shows ("Adding DSP
// controls...", its range the parameters' count), then shows the project's
// tree in the grid again; once the memory watchdog has tripped it adds no
// data source.
TEST_F(DspImportTest, AnImportStepsTheShownProgressRedrawsTheProjectsGridAndStopsOnceTheWatchdogTripped) {
  struct ShownLines : qv::IProgressWndView {
    explicit ShownLines(std::vector<std::string>& into) : lines(into) {}
    void Changed(const CProgressWnd& window) override {
      std::ostringstream line;
      line << window.GetText() << " " << window.GetPos() << "/" << window.GetUpper();
      if (lines.empty() || lines.back() != line.str()) lines.push_back(line.str());
    }
    std::vector<std::string>& lines;
  };
  struct Grid : IKelvoWindows {
    CString PropertyXml(CPrjDoc&, CProperty*, const CString&, bool) override { return CString(); }
    bool HasObjectPropertyGrid() const override { return true; }
    void ShowPageProperties(CPrjItem*) override {}
    void RestoreSelectedRow() override {}
    void RefreshPropertyRow(CProperty*) override {}
    void ShowMessageLog() override {}
    void ClearMessageLog() override {}
    std::vector<CProperty*> loaded;
  } grid;
  context.kelvoWindows = &grid;
  std::vector<std::string> seen;
  context.progressViews = [&](CProgressWnd&) { return std::make_unique<ShownLines>(seen); };
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  // The grid loads the tree the document shows (kPropertyTreeShown).
  doctest::EventTap shown(qv::document::CDocumentEvent::kPropertyTreeShown,
                          [&](const auto& event) { grid.loaded.push_back(event.tree); });
  shown.ListenTo(document.get());
  CProperty* root = document->GetProjectSWF().PropertyRoot;
  richtest::AddDataSourceRows(root);
  document->ShowProgress(10, 0);
  grid.loaded.clear();
  ASSERT_TRUE(document->ImportDspFile(Write("Amp.dsx", kAmp).c_str()));
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Adding DSP controls... 0/2"), seen.end());
  ASSERT_FALSE(grid.loaded.empty());
  EXPECT_EQ(grid.loaded.back(), root);
  document->CloseCompileProgress();
  // The watchdog tripped: the next file adds no data source.
  CQuorvelApp& app = document->GetProgram();
  app.m_bMemoryLimitReached = TRUE;
  const size_t sources = document->GetKelvo().DataSources()->size();
  EXPECT_FALSE(document->ImportDspFile(Write("Other.dsx", kAmp).c_str()));
  app.m_bMemoryLimitReached = FALSE;
  EXPECT_EQ(document->GetKelvo().DataSources()->size(), sources);
  context.kelvoWindows = nullptr;
}

TEST_F(DspImportTest, ADataSourceSlotIsFreeBelowTheLimitInAnEmptySourceOrForTheSameDevice) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  CProperty* root = document->GetProjectSWF().PropertyRoot;
  richtest::AddDataSourceRows(root);
  EXPECT_TRUE(document->HasFreeDataSourceSlot(1, "Quad"));
  ASSERT_TRUE(document->ImportDspFile(Write("Amp.dsx", kAmp).c_str()));
  // One data source of one allowed: only its own device type may come.
  EXPECT_FALSE(document->HasFreeDataSourceSlot(1, "Octo"));
  EXPECT_TRUE(document->HasFreeDataSourceSlot(1, "Quad"));
  EXPECT_TRUE(document->HasFreeDataSourceSlot(2, "Octo"));
  // An emptied data source is a free slot again.
  root->FindPropertyByDisplayName("DataSource uid=\"1\"")->DeleteChildren();
  EXPECT_TRUE(document->HasFreeDataSourceSlot(1, "Octo"));
}

// "Update Themes": the program's control library read again under the
// project's progress text, the project's theme descriptions read again
// (a theme installed since is offered) and its data sources' controls,
// which the library read anew no longer holds, generated again.
TEST_F(DspImportTest, UpdatingThemesReadsTheLibraryAgainAndBringsTheDataSourcesControlsBack) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  richtest::AddDataSourceRows(document->GetProjectSWF().PropertyRoot);
  ASSERT_TRUE(document->ImportDspFile(Write("Amp.dsx", kAmp).c_str()));
  ASSERT_EQ(document->GetKelvo().ThemeDescriptions()->size(), 1u);
  // Without a library of the project's owner there is nothing to read,
  // and the designer is told so.
  generated.clear();
  messages.clear();
  EXPECT_EQ(document->ReloadThemesAndControls(), 0);
  EXPECT_TRUE(generated.empty());
  EXPECT_EQ(messages, (std::vector<std::string>{"There is no control library to read the themes and controls from."}));
  EXPECT_FALSE(document->IsProgressShown());

  int reads = 0;
  std::string shownText, shownTitle;
  context.themes.reloadControlLibrary = [&] {
    ++reads;
    if (const CProgressWnd* progress = document->GetProgressWindow()) {
      shownText = progress->GetText();
      shownTitle = progress->GetTitle();
    }
    // A theme was installed meanwhile.
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon [System]/Carbon.xml"},
                                                       {"Onyx.xml", "/themes/Onyx [User]/Onyx.xml"}};
    };
    return 1;
  };
  document->SetProjectModified(FALSE, FALSE);
  EXPECT_EQ(document->ReloadThemesAndControls(), 1);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(shownText, "Updating themes & controls. Please wait...");
  EXPECT_EQ(shownTitle, "Progress");
  EXPECT_FALSE(document->IsProgressShown());
  EXPECT_EQ(document->GetKelvo().ThemeDescriptions()->size(), 2u);
  EXPECT_EQ(generated, (std::vector<std::string>{"lvl:DSP(1)", "mute:DSP(1)"}));
  // The project keeps one record per parameter and is not changed.
  EXPECT_EQ(document->GetKelvo().DataSources()->size(), 2u);
  EXPECT_FALSE(document->GetModifiedFlag());
}

}  // namespace

namespace {

// A DSP control of a page with its parameter property and its instance.
mySWF& AddDspControl(CPrjItem& page, int uid, const char* parameter, const char* value) {
  mySWF& control = richtest::AddControl(page, uid, "DSPControl", CRect(10, 10, 60, 40), "Level");
  control.PropertyRoot->AddChildProperty(parameter, parameter, 1, 0)->SetValue(value);
  control.PropertyRoot->AddChildProperty("DataSourceInstance", "DataSourceInstance", 1, 0)->SetValue("3");
  return control;
}

std::string Bound(const mySWF& control) {
  const CProperty* parameter = control.FindDspParameter();
  const CProperty* instance = control.PropertyRoot->FindPropertyByName("DataSourceInstance", 1);
  return std::string(parameter ? parameter->GetValue().GetString() : "-") + " " + instance->GetValue().GetString();
}

}  // namespace

// A parameter control bound to a data source: the mark at the end of its
// parameter names the data source and so does its instance. Matched on
// the page, the first control of the same parameter is bound; a control
// without a parameter binds nothing.
TEST_F(DspImportTest, AParameterControlIsBoundToADataSourceItselfOrByItsParameterOnThePage) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  ASSERT_NE(page, nullptr);
  mySWF& level = AddDspControl(*page, 1, "MeterParameter", "Level:DSP(3)");
  mySWF& same = AddDspControl(*page, 2, "MeterParameter", "Gain");
  mySWF& again = AddDspControl(*page, 3, "MeterParameter", "Gain");
  EXPECT_EQ(page->AssignDataSource(document.get(), level, 5, FALSE), 1);
  EXPECT_EQ(Bound(level), "Level:DSP(5) 5");
  // A value without a mark takes the mark alone.
  EXPECT_EQ(page->AssignDataSource(document.get(), same, 7, FALSE), 1);
  EXPECT_EQ(Bound(same), ":DSP(7) 7");
  EXPECT_EQ(Bound(again), "Gain 3");

  // On the page: a pasted control of the parameter ":DSP(7)" binds the
  // first control that has that value, the pasted one left as it is.
  mySWF pasted;
  pasted.CreateRootProperty(page, "DSPControl");
  pasted.PropertyRoot->AddChildProperty("NumberParameter", "NumberParameter", 1, 0)->SetValue(":DSP(7)");
  EXPECT_EQ(page->AssignDataSource(document.get(), pasted, 2, TRUE), 1);
  EXPECT_EQ(Bound(same), ":DSP(2) 2");
  EXPECT_EQ(Bound(again), "Gain 3");
  EXPECT_EQ(pasted.FindDspParameter()->GetValue(), ":DSP(7)");
  // Nothing on the page has the value, or the control has no parameter.
  pasted.FindDspParameter()->SetValue("Treble");
  EXPECT_EQ(page->AssignDataSource(document.get(), pasted, 4, TRUE), 0);
  mySWF bare;
  bare.CreateRootProperty(page, "DSPControl");
  bare.PropertyRoot->AddChildProperty("DataSourceInstance", "DataSourceInstance", 1, 0)->SetValue("3");
  EXPECT_EQ(page->AssignDataSource(document.get(), bare, 4, FALSE), 0);
  EXPECT_EQ(bare.PropertyRoot->FindPropertyByName("DataSourceInstance", 1)->GetValue(), "3");
  EXPECT_EQ(Bound(level), "Level:DSP(5) 5");
  EXPECT_EQ(Bound(again), "Gain 3");
}

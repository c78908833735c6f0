// Data sources and device files deleted from a Kelvo Graphics project: the
// grid's entry text, the dialog's message and list of the controls the
// deletion affects, and the tree, records and controls afterwards.
#include <gtest/gtest.h>

#include <fstream>

#include "document_test_support.h"
#include "qvbridge/myswf.h"
#include "qvdocument/dspremoval.h"
#include "qvdocument/prjdsp.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/richpages.h"
#include "qvprogress/progresswnd.h"
#include "qvproperties/property.h"
#include "richcontrol_records.h"

namespace {

using doctest::DocumentTest;
using qv::document::CDataSourceRemoval;

class DspRemovalTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon [System]/Carbon.xml"}};
    };
    qv::document::DspImportHooks& hooks = context.dspImport;
    // A new data source, or the file appended to the data source named.
    hooks.addDeviceDialog = [this](CPrjDoc&, AddDeviceRequest& request) {
      request.addAsNew = appendTo == 0 ? 1 : 0;
      request.number = appendTo == 0 ? newNumber : 1;
      request.checkedNumbers.clear();
      if (appendTo) request.checkedNumbers.push_back(appendTo);
      return true;
    };
    context.dataSourceRemoval = [this](CDataSourceRemoval& removal) {
      shown.push_back(removal.Message().GetString());
      return answer;
    };
  }
  // A device file of the parameters given (each an enumeration).
  std::string Device(const std::string& title, const std::vector<std::string>& parameters) {
    std::string text = "<?xml version=\"1.0\"?>\n<Device DeviceType=\"DSP-Quad\">\n";
    for (const std::string& p : parameters)
      text += "  <ZKGObject Type=\"Enumeration\"><ControlTitle>" + p + "</ControlTitle><DSPParameterId>" + p +
              "</DSPParameterId></ZKGObject>\n";
    text += "</Device>\n";
    std::ofstream(File(title + ".dsx"), std::ios::binary) << text;
    return File(title + ".dsx");
  }
  // A project with data source 1 holding Amp (lvl, mute), Aux (gain) and
  // Bus (pan), and data source 2 holding Zone (vol); the page "Main" has a
  // control on each parameter.
  void MakeProject() {
    document = NewProject("Lobby.qvp", "DOC-KELVO");
    root = document->GetProjectSWF().PropertyRoot;
    richtest::AddDataSourceRows(root);
    appendTo = 0;
    ASSERT_TRUE(document->ImportDspFile(Device("Amp", {"lvl", "mute"}).c_str()));
    appendTo = 1;
    ASSERT_TRUE(document->ImportDspFile(Device("Aux", {"gain"}).c_str()));
    ASSERT_TRUE(document->ImportDspFile(Device("Bus", {"pan"}).c_str()));
    appendTo = 0;
    newNumber = 2;
    ASSERT_TRUE(document->ImportDspFile(Device("Zone", {"vol"}).c_str()));
    main = document->CreatePageItem("Main", FALSE);
    ASSERT_NE(main, nullptr);
    const std::pair<const char*, const char*> controls[] = {{"lvl:DSP(1)", "Amp"},
                                                            {"mute:DSP(1)", "Amp"},
                                                            {"gain:DSP(1)", "Aux"},
                                                            {"pan:DSP(1)", "Bus"},
                                                            {"vol:DSP(2)", "Zone"}};
    int id = 1;
    for (const auto& [value, file] : controls) {
      mySWF& control = richtest::AddControl(*main, id++, "DSPControl", CRect(10, 10, 60, 40), "Level");
      control.PropertyRoot->AddChildProperty("IsDSP", "IsDSP", 1, 0)->SetValue("True");
      control.PropertyRoot->AddChildProperty("OnOffParameter", "OnOffParameter", 1, 0)->SetValue(value);
      control.PropertyRoot->AddChildProperty("DataSourceInstance", "DataSourceInstance", 1, 0)->SetValue("1");
      control.PropertyRoot->AddChildProperty("ExportSnipit", "ExportSnipit", 1, 0)->SetValue("<snip/>");
      control.PropertyRoot->AddChildProperty("DSPControlId", "DSPControlId", 1, 0)->SetValue(file);
    }
    main->SetModified(FALSE);
    document->SetProjectModified(FALSE, FALSE);
  }
  CProperty* Source(int n) const {
    CString name;
    name.Format("DataSource uid=\"%d\"", n);
    return root->FindPropertyByDisplayName(name);
  }
  CProperty* FileOf(int source, int n) const {
    CString name;
    name.Format("File uid=\"%d\"", n);
    return Source(source)->FindPropertyByDisplayName(name);
  }
  // Each control's parameter, instance and snippet.
  std::vector<std::string> Controls() const {
    std::vector<std::string> out;
    for (const auto& c : main->GetFlashContainer().Children()) {
      auto value = [&](const char* row) {
        return std::string(c->PropertyRoot->FindPropertyByName(row, 1)->GetValue().GetString());
      };
      out.push_back(value("OnOffParameter") + " " + value("DataSourceInstance") + " " + value("ExportSnipit"));
    }
    return out;
  }
  std::vector<std::string> Records() const {
    std::vector<std::string> out;
    for (const DSPParam& r : *document->GetKelvo().DataSources()) out.push_back(r.Entry().GetString());
    return out;
  }
  static std::vector<std::string> Rows(const CDataSourceRemoval& removal) {
    std::vector<std::string> out;
    for (const auto& row : removal.Rows())
      out.push_back(std::string(row.fileName.GetString()) + "|" + row.controlId.GetString() + "|" +
                    row.pages.GetString());
    return out;
  }

  std::unique_ptr<CPrjDoc> document;
  CProperty* root = nullptr;
  CPrjItem* main = nullptr;
  int appendTo = 0;
  int newNumber = 1;
  bool answer = true;
  std::vector<std::string> shown;
};

TEST_F(DspRemovalTest, TheMenuTextNamesWhatTheSelectedRowsDelete) {
  MakeProject();
  CProperty* one = Source(1);
  CProperty* two = Source(2);
  CProperty* amp = FileOf(1, 1);
  CProperty* aux = FileOf(1, 2);
  ASSERT_TRUE(one && two && amp && aux);
  CProperty* empty = Source(2)->GetParent()->AddChildProperty("DataSource-3", "DataSource uid=\"3\"", 0, 0);
  CProperty* other = root->FindPropertyByName("DataSourceCount", 1);
  struct Case {
    std::vector<CProperty*> rows;
    const char* text;
    int kind;
  } cases[] = {
      {{other}, "", 9},
      {{two, one, amp, aux}, "Delete Data Sources && Files", 2},
      {{one, amp, aux}, "Delete DataSource-1 && Files", 2},
      {{one, two, amp}, "Delete Data Sources && File-1", 2},
      {{two, amp}, "Delete DataSource-2 && File-1", 2},
      {{aux}, "Delete File-2", 1},
      {{amp, aux}, "Delete Files", 1},
      {{one, two}, "Delete Data Sources", 0},
      {{two}, "Delete DataSource-2", 0},
      {{one, empty}, "Delete Data Sources", 3},
      {{empty}, "Delete DataSource-3", 3},
  };
  for (const Case& c : cases) {
    int kind = 9;
    EXPECT_EQ(qv::document::DataSourceDeleteText(c.rows, kind), c.text);
    EXPECT_EQ(kind, c.kind) << c.text;
  }
}

TEST_F(DspRemovalTest, RemovingAMiddleFileRenumbersTheRestAndResetsOnlyTheControlsOfItsParameters) {
  MakeProject();
  ASSERT_EQ(Source(1)->FindPropertyByName("NumFiles", 1)->GetValue(), "3");
  CDataSourceRemoval removal(*document, {FileOf(1, 2)}, "Delete File-2");
  EXPECT_EQ(removal.Title(), "Delete File-2");
  EXPECT_EQ(removal.Message(), "Deleting the selected File from DSP 1 will affect the following controls.");
  EXPECT_EQ(Rows(removal), std::vector<std::string>{"Aux|gain|Main"});
  EXPECT_EQ(removal.Apply(), 0) << "the page is not open: nothing is sent";
  EXPECT_EQ(Source(1)->FindPropertyByName("NumFiles", 1)->GetValue(), "2");
  CProperty* moved = FileOf(1, 2);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->GetValue(), "Bus");
  EXPECT_EQ(moved->GetName(), "File-2");
  EXPECT_EQ(moved->GetAttributes(), "uid=\"2\"");
  EXPECT_EQ(FileOf(1, 3), nullptr);
  EXPECT_EQ(FileOf(1, 1)->GetValue(), "Amp");
  EXPECT_EQ(Records(), (std::vector<std::string>{"lvl:DSP(1)", "mute:DSP(1)", "pan:DSP(1)", "vol:DSP(2)"}));
  EXPECT_EQ(Controls(), (std::vector<std::string>{"lvl:DSP(1) 1 <snip/>", "mute:DSP(1) 1 <snip/>", "(None) 0 ",
                                                  "pan:DSP(1) 1 <snip/>", "vol:DSP(2) 1 <snip/>"}));
  EXPECT_TRUE(main->IsModified());
  EXPECT_TRUE(document->GetModifiedFlag());
}

TEST_F(DspRemovalTest, ADataSourceGoesWithItsFilesAndLeavesAnEmptySlot) {
  MakeProject();
  const int id = std::atoi(Source(1)->FindPropertyById(48)->GetValue().GetString());
  ASSERT_GT(id, 0);
  ASSERT_NE(document->FindKelvoObject(id), nullptr);
  // The data source's own file selected with it is not deleted twice.
  CDataSourceRemoval removal(*document, {Source(1), FileOf(1, 1)}, "Delete DataSource-1 && File-1");
  EXPECT_EQ(removal.Title(), "Delete DataSource-1 & File-1");
  EXPECT_EQ(removal.Message(), "Deleting the selected File from DSP 1 will affect the following controls.");
  EXPECT_EQ(Rows(removal), (std::vector<std::string>{"Amp|lvl|Main", "Aux|mute|Main", "Bus|gain|Main", "|pan|Main"}));
  removal.Apply();
  CProperty* slot = Source(1);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->GetChildCount(), 0);
  EXPECT_EQ(slot->GetValue(), "");
  EXPECT_EQ(document->FindKelvoObject(id), nullptr);
  EXPECT_EQ(root->FindPropertyByName("DataSourceCount", 1)->GetValue(), "2");
  EXPECT_EQ(Records(), std::vector<std::string>{"vol:DSP(2)"});
  EXPECT_EQ(Controls(),
            (std::vector<std::string>{"(None) 0 ", "(None) 0 ", "(None) 0 ", "(None) 0 ", "vol:DSP(2) 1 <snip/>"}));
  // The empty slot takes the next device file.
  EXPECT_TRUE(document->HasFreeDataSourceSlot(2, "Other"));
}

TEST_F(DspRemovalTest, TheOnlyFileOfADataSourceEmptiesItAndACancelChangesNothing) {
  MakeProject();
  // Cancelled: nothing changes.
  answer = false;
  EXPECT_FALSE(qv::document::DeleteDataSourceRows(*document, {FileOf(2, 1)}, "Delete File-1"));
  EXPECT_EQ(shown,
            std::vector<std::string>{"Deleting the selected File from DSP 2 will affect the following controls."});
  EXPECT_EQ(Source(2)->FindPropertyByName("NumFiles", 1)->GetValue(), "1");
  EXPECT_EQ(Records().size(), 5u);
  EXPECT_FALSE(document->GetModifiedFlag());
  answer = true;
  EXPECT_TRUE(qv::document::DeleteDataSourceRows(*document, {FileOf(2, 1)}, "Delete File-1"));
  EXPECT_EQ(Source(2)->GetChildCount(), 0);
  EXPECT_EQ(Records(), (std::vector<std::string>{"lvl:DSP(1)", "mute:DSP(1)", "gain:DSP(1)", "pan:DSP(1)"}));
  EXPECT_EQ(Controls().back(), "(None) 0 ");
  // No row of a data source or file: no dialog, nothing deleted.
  shown.clear();
  EXPECT_FALSE(qv::document::DeleteDataSourceRows(*document, {}, "Delete"));
  EXPECT_TRUE(shown.empty());
  // Several files of two data sources, a parameter no control uses.
  main->GetFlashContainer().Children().pop_back();
  CDataSourceRemoval files(*document, {FileOf(1, 1), FileOf(1, 3)}, "Delete Files");
  EXPECT_EQ(files.Message(), "Deleting the selected Files from DSP 1 will affect the following controls.");
  EXPECT_EQ(Rows(files), (std::vector<std::string>{"Amp|lvl|Main", "Bus|mute|Main", "|pan|Main"}));
}

// A deletion is shown in the dialog of the project's own owner (its frame);
// an owner without one deletes nothing and says so.
TEST_F(DspRemovalTest, TheRemovalIsShownInTheDialogOfTheProjectsOwnerAndWithoutOneNothingGoes) {
  MakeProject();
  qv::document::ProjectContext other = context;
  std::vector<std::string> shownByOther;
  other.dataSourceRemoval = [&](CDataSourceRemoval& removal) {
    shownByOther.push_back(removal.Message().GetString());
    return false;
  };
  document->UseProjectContext(&other);
  EXPECT_FALSE(qv::document::DeleteDataSourceRows(*document, {FileOf(2, 1)}, "Delete File-1"));
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(shownByOther,
            std::vector<std::string>{"Deleting the selected File from DSP 2 will affect the following controls."});

  other.dataSourceRemoval = {};
  messages.clear();
  EXPECT_FALSE(qv::document::DeleteDataSourceRows(*document, {FileOf(2, 1)}, "Delete File-1"));
  EXPECT_EQ(messages, std::vector<std::string>{
                          "Nothing was deleted: there is no window to show which controls the deletion affects."});
  EXPECT_EQ(styles.back() & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
  EXPECT_EQ(Source(2)->FindPropertyByName("NumFiles", 1)->GetValue(), "1");
  EXPECT_EQ(Records().size(), 5u);
  EXPECT_FALSE(document->GetModifiedFlag());

  document->UseProjectContext(&context);
  EXPECT_TRUE(qv::document::DeleteDataSourceRows(*document, {FileOf(2, 1)}, "Delete File-1"));
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(Source(2)->GetChildCount(), 0);
}

// The deletion's passes show in the document's progress window, closed
// before the dialog; OK shows the load of the data sources' controls and
// the update of the controls; Cancel in the window stops it with nothing
// deleted.
TEST_F(DspRemovalTest, TheDeletionsPassesShowInTheProgressWindowWhoseCancelStopsIt) {
  MakeProject();
  std::vector<std::string> seen;
  int cancelOnPump = 0;
  context.progressViews = [&](CProgressWnd&) { return std::make_unique<doctest::ProgressTexts>(seen, cancelOnPump); };
  CDataSourceRemoval removal(*document, {Source(2), FileOf(1, 2)}, "Delete");
  EXPECT_EQ(seen, (std::vector<std::string>{"Loading Data Sources...", "Updating property list..."}));
  EXPECT_FALSE(document->IsProgressShown());
  EXPECT_EQ(removal.Message(), "Deleting the selected File from DSP 2;1 will affect the following controls.");
  seen.clear();
  removal.Apply();
  // The data sources' controls are loaded again first, under their own
  // text, each file's controls added under theirs.
  EXPECT_EQ(seen, (std::vector<std::string>{"Loading DSP Controls. Please wait...", "Adding DSP controls...",
                                            "Updating controls on page(s). Please wait..."}));
  EXPECT_FALSE(document->IsProgressShown());
  EXPECT_EQ(Records(), (std::vector<std::string>{"lvl:DSP(1)", "mute:DSP(1)", "pan:DSP(1)"}));
  // Cancelled in either pass: no dialog, nothing deleted, the window gone.
  for (const int pump : {1, 2}) {
    SCOPED_TRACE(pump);
    cancelOnPump = pump;
    seen.clear();
    shown.clear();
    EXPECT_FALSE(qv::document::DeleteDataSourceRows(*document, {Source(1), FileOf(1, 1)}, "Delete"));
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(document->IsProgressShown());
    EXPECT_EQ(Records(), (std::vector<std::string>{"lvl:DSP(1)", "mute:DSP(1)", "pan:DSP(1)"}));
  }
  context.progressViews = {};
}

// A device file added again under its name: the warning names the data
// source that holds it and the controls of the parameter the new file
// lacks; OK resets those controls and reads the held file again.
TEST_F(DspRemovalTest, AFileOfAHeldNameIsReadAgainAndTheControlsOfParametersItLacksAreReset) {
  MakeProject();
  const std::string amp = Device("Amp", {"lvl", "treble"});
  qv::document::CDataSourceReplacement check(*document, amp.c_str(), CString(), "Quad", 1, false);
  ASSERT_TRUE(check.IsNeeded());
  EXPECT_EQ(check.Message(),
            "- DSP 1 already has 1 file(s). If you proceed with adding the file Amp, the following controls will be "
            "removed from the project.\n");
  ASSERT_EQ(check.Rows().size(), 1u);
  EXPECT_EQ(check.Rows()[0].dataSource, "1");
  EXPECT_EQ(check.Rows()[0].controlId, "mute");
  EXPECT_TRUE(check.RemovedFiles().empty());
  // Cancelled: nothing changes.
  std::vector<std::string> warned;
  auto warn = [&](qv::document::CDataSourceReplacement& w) {
    warned.push_back(w.Message().GetString());
    return answer;
  };
  answer = false;
  EXPECT_EQ(qv::document::CheckNewDspFile(*document, amp.c_str(), CString(), "Quad", 1, false, warn), 2);
  EXPECT_EQ(warned.size(), 1u);
  EXPECT_EQ(Records().size(), 5u);
  answer = true;
  EXPECT_EQ(qv::document::CheckNewDspFile(*document, amp.c_str(), CString(), "Quad", 1, false, warn), 1);
  EXPECT_EQ(Records(),
            (std::vector<std::string>{"gain:DSP(1)", "pan:DSP(1)", "vol:DSP(2)", "lvl:DSP(1)", "treble:DSP(1)"}));
  EXPECT_NE(std::string(FileOf(1, 1)->FindPropertyByName("XMLScript", 1)->GetValue().GetString()).find("treble"),
            std::string::npos);
  EXPECT_EQ(FileOf(1, 1)->GetValue(), "Amp");
  EXPECT_EQ(Controls(), (std::vector<std::string>{"lvl:DSP(1) 1 <snip/>", "(None) 0 ", "gain:DSP(1) 1 <snip/>",
                                                  "pan:DSP(1) 1 <snip/>", "vol:DSP(2) 1 <snip/>"}));
  EXPECT_TRUE(document->GetModifiedFlag());
  // A new name, into a new data source: nothing to warn of.
  warned.clear();
  EXPECT_EQ(qv::document::CheckNewDspFile(*document, Device("Deck", {"eq"}).c_str(), CString(), "Quad", 3, true, warn),
            1);
  EXPECT_TRUE(warned.empty());
}

// A new data source into a number that holds files: the warning lists the
// files it loses; OK empties it, so the new file is its only one.
TEST_F(DspRemovalTest, ANewDataSourceIntoANumberThatHoldsFilesEmptiesItFirst) {
  MakeProject();
  const std::string deck = Device("Deck", {"eq"});
  qv::document::CDataSourceReplacement check(*document, deck.c_str(), CString(), "Quad", 2, true);
  ASSERT_TRUE(check.IsNeeded());
  EXPECT_EQ(check.Message(),
            "- File with same name already exists. Adding this file will overwrite the files in the following DSP(s).");
  EXPECT_EQ(check.RemovedFiles(), std::vector<CString>{"Zone"});
  EXPECT_TRUE(check.Rows().empty());
  const int id = std::atoi(Source(2)->FindPropertyById(48)->GetValue().GetString());
  ASSERT_NE(document->FindKelvoObject(id), nullptr);
  check.Apply();
  EXPECT_EQ(Source(2)->FindPropertyByName("NumFiles", 1)->GetValue(), "0");
  EXPECT_EQ(FileOf(2, 1), nullptr);
  EXPECT_EQ(Source(2)->FindPropertyByName("FriendlyName", 1)->GetValue(), "");
  EXPECT_EQ(document->FindKelvoObject(id), nullptr);
  EXPECT_EQ(Records(), (std::vector<std::string>{"lvl:DSP(1)", "mute:DSP(1)", "gain:DSP(1)", "pan:DSP(1)"}));
  // Its control loses the data source.
  EXPECT_EQ(Controls().back(), "(None) 0 ");
  // Then the import itself puts the file into the emptied data source.
  appendTo = 0;
  newNumber = 2;
  ASSERT_TRUE(document->ImportDspFile(deck.c_str()));
  EXPECT_EQ(FileOf(2, 1)->GetValue(), "Deck");
  EXPECT_EQ(Records().back(), "eq:DSP(2)");
}

}  // namespace

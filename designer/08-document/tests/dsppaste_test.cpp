// Data-source controls pasted from another project: which of this
// project's data sources can take one, the instance pairs that wait for a
// mapping, the device-file scripts compared between the two projects, and
// a pasted page's controls the panel cannot take or that the container
// refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document_test_support.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/projectcontext.h"
#include "richcontrol_records.h"
#include "qvapp/app.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcontrollib/flashctrlmgr.h"
#include "qvdocument/richpages.h"
#include "qvdocument/prjkelvo.h"
#include "qvproperties/property.h"
#include "qvui/clipboard.h"

using namespace doctest;

namespace {

// Checks how a project takes data-source controls from a second project, which the application
// object holds as the copy source. The tests put parameter records and device-file rows into
// either project by hand, then call the target's CPrjKelvo directly or run a whole CopyPages and
// PastePages round trip through the clipboard folder. The resolver's answer, the list of pending
// pairs and the pending flag are the state watched between pastes. The copy source has to be set
// before scripts are compared, because the comparison sets the target's script against the
// source's.
constexpr char kDeviceScript[] =
    "<Device DeviceType=\"DSP-Mixer\"><ZKGObject Type=\"Fader\">"
    "<DSPParameterId>Gain</DSPParameterId></ZKGObject></Device>";

// Here hall is the project copied from and lobby the one pasted into. Both start without parameter
// records or data sources, so a test adds just the side it needs.
class DspPasteTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"}};
    };
    hall = NewProject("Hall.qvp", "DOC-KELVO");
    lobby = NewProject("Lobby.qvp", "DOC-KELVO");
    // The application gets a raw pointer while the fixture keeps ownership, so hall has to stay
    // alive as long as it is the copy source.
    GetQuorvelApp().SetCopySourceDoc(hall.get());
    GetQuorvelApp().SetCopySourcePanelType(hall->GetPanelType());
  }
  void TearDown() override {
    // Cleared while hall still exists: the fixture's members are destroyed after TearDown, and the
    // application would otherwise keep a pointer to a deleted document.
    GetQuorvelApp().SetCopySourceDoc(nullptr);
    DocumentTest::TearDown();
  }
  // Data source n of a project, with its friendly name and one device file
  // serving the DSP control id with its script.
  static void AddDataSource(CPrjDoc& document, int n, const char* friendly, const char* controlId, const char* script) {
    richtest::AddDataSource(document.GetProjectSWF().PropertyRoot, n, friendly, controlId, script);
  }
  // Adds a parameter record alone, without a data source in the property tree. A test can
  // therefore give a project a record for data source 4 that has no friendly name or script behind
  // it.
  static void AddParam(CPrjDoc& document, const char* controlId, int n, const char* group = "") {
    DSPParam param(controlId, n, "0", "", "Gain");
    param.groupName = group;
    document.GetKelvo().DataSources()->push_back(param);
  }
  // A data-source control of instance n serving the DSP control id.
  static mySWF& AddDspControl(CPrjItem& page, int id, const char* controlId, const char* instance) {
    mySWF& child = richtest::AddControl(page, id, "Fader", CRect(20, 20, 120, 220), "Gain");
    child.IsDsp = 1;
    // The Guid follows from the id, so a test can tell whether a pasted copy kept it: control 1 is
    // "{fader-1}".
    child.Guid.Format("{fader-%d}", id);
    CProperty* root = child.PropertyRoot;
    root->AddChildProperty("IsDSP", "IsDSP", 1, 0)->SetValue("true");
    root->AddChildProperty("DSPControlId", "DSPControlId", 1, 0)->SetValue(controlId);
    root->AddChildProperty("DataSourceInstance", "DataSourceInstance", 1, 0)->SetValue(instance);
    root->AddChildProperty("Device", "Device", 51, 0)->SetValue("DSP2-[Mixer]-EQ");
    return child;
  }
  // Flattens the pending list for comparison: a comma after each part, a semicolon after each
  // entry. An entry of EQ, 2 and 2 reads "EQ,2,2,;", one still without a target reads "EQ,2,;",
  // and an empty list gives an empty text.
  static std::string Pending(CPrjKelvo& kelvo) {
    std::string text;
    for (const auto& pair : kelvo.PendingInstances()) {
      for (const CString& part : pair) text += part.str() + ",";
      text += ";";
    }
    return text;
  }
  std::unique_ptr<CPrjDoc> hall, lobby;
};

// The answer is -1 for a control without an instance, 1 for a match and 0 otherwise. A match still
// queues its entry, with the target's data source as third part. A differing friendly name queues
// nothing, whereas a differing script or data source number leaves a two-part entry waiting.
TEST_F(DspPasteTest, APastedDataSourceControlIsBoundWhereOneDataSourceMatchesAndItsPairWaitsOtherwise) {
  const struct {
    const char* name;
    const char* instance;
    int lobbySource;       // the data source the lobby's parameters give (0: none)
    const char* friendly;  // the lobby's friendly name
    const char* script;    // the lobby's script
    int answer;
    const char* pending;
    bool waiting;
  } cases[] = {
      {"no instance", "0", 2, "Mixer", kDeviceScript, -1, "", false},
      {"no parameters here", "2", 0, "Mixer", kDeviceScript, 0, "EQ,2,;", true},
      {"the same device", "2", 2, "Mixer", kDeviceScript, 1, "EQ,2,2,;", true},
      {"another device name", "2", 2, "Amp", kDeviceScript, 0, "", false},
      {"another script", "2", 2, "Mixer", "<Device DeviceType=\"DSP-Mixer\"/>", 0, "EQ,2,;", true},
      {"another data source", "2", 1, "Mixer", kDeviceScript, 0, "EQ,2,;", true},
  };
  AddDataSource(*hall, 2, "Mixer", "EQ", kDeviceScript);
  CPrjItem* stage = hall->CreatePageItem("Stage", FALSE);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh target for each case, since pending entries stay in the project's CPrjKelvo and
    // would show up in the next case's text. The pointer difference is the case's index, which
    // keeps the file names distinct.
    auto target = NewProject(std::string("Target") + std::to_string(&c - cases) + ".qvp", "DOC-KELVO");
    // With 0 the target gets neither a parameter record nor a data source, which is the "no
    // parameters here" case.
    if (c.lobbySource) {
      AddParam(*target, "EQ", c.lobbySource);
      AddDataSource(*target, c.lobbySource, c.friendly, "EQ", c.script);
    }
    CPrjKelvo& kelvo = target->GetKelvo();
    // The controls pile up on the one source page, so the index plus one gives each its own id, 1
    // to 6.
    mySWF& fader = AddDspControl(*stage, static_cast<int>(&c - cases) + 1, "EQ", c.instance);
    EXPECT_EQ(kelvo.ResolvePastedDspControl(fader), c.answer);
    EXPECT_EQ(Pending(kelvo), c.pending);
    EXPECT_EQ(kelvo.IsDspPending(), c.waiting);
  }
}

// Runs the same control through the resolver twice. The first call queues the entry and leaves
// MappedInstance at 0; the second finds the entry, reports instance 2 and adds no duplicate.
TEST_F(DspPasteTest, APairMappedOnceIsResolvedAtOnceOnTheNextPaste) {
  AddDataSource(*hall, 2, "Mixer", "EQ", kDeviceScript);
  AddDataSource(*lobby, 2, "Mixer", "EQ", kDeviceScript);
  AddParam(*lobby, "EQ", 2);
  AddParam(*lobby, "EQ", 3);  // two data sources of the lobby could take it
  CPrjItem* stage = hall->CreatePageItem("Stage", FALSE);
  mySWF& fader = AddDspControl(*stage, 1, "EQ", "2");
  CPrjKelvo& kelvo = lobby->GetKelvo();
  EXPECT_EQ(kelvo.ResolvePastedDspControl(fader), 1);
  EXPECT_EQ(Pending(kelvo), "EQ,2,2,;");
  EXPECT_EQ(kelvo.MappedInstance(), 0);
  // Lowered by hand so that the check after the second call shows that a known pair does not raise
  // the flag again.
  kelvo.SetDspPending(false);
  EXPECT_EQ(kelvo.ResolvePastedDspControl(fader), 1);
  EXPECT_EQ(kelvo.MappedInstance(), 2);
  EXPECT_FALSE(kelvo.IsDspPending());
  EXPECT_EQ(Pending(kelvo), "EQ,2,2,;");
  // A second control of another instance waits behind the first pair.
  mySWF& other = AddDspControl(*stage, 2, "EQ", "3");
  // Instance 3 has no data source in the hall and just a bare record in the lobby, so nothing
  // matches. The entry is appended with two parts and the mapped one ahead of it is left as it
  // was.
  EXPECT_EQ(kelvo.ResolvePastedDspControl(other), 0);
  EXPECT_EQ(Pending(kelvo), "EQ,2,2,;EQ,3,;");
  kelvo.ClearPendingInstances();
  EXPECT_EQ(Pending(kelvo), "");
}

// The two projects hold different scripts for the same control id and data source, which the
// script comparisons at the end depend on.
TEST_F(DspPasteTest, TheQueriesOfParametersScriptsAndLabelsFollowTheirRecords) {
  AddDataSource(*hall, 2, "Mixer", "EQ", kDeviceScript);
  AddDataSource(*lobby, 2, "Mixer", "EQ", "<Device DeviceType=\"DSP-Mixer\"/>");
  AddParam(*lobby, "EQ", 2, "DSP2-[Mixer]-EQ");
  AddParam(*lobby, "EQ", 4);
  AddParam(*lobby, "Gate", 5);
  CPrjKelvo& kelvo = lobby->GetKelvo();
  // Mode 1 counts from the project's parameter records: EQ has records for data sources 2 and 4,
  // hence 2, even though data source 4 has no rows in the tree.
  EXPECT_EQ(CPrjKelvo::CountDspControlDataSources("EQ", *lobby, 1), 2);
  EXPECT_EQ(CPrjKelvo::CountDspControlDataSources("Comp", *lobby, 1), 0);
  EXPECT_EQ(CPrjKelvo::GetParamDataSourceNumber("Gate", *lobby), 5);
  EXPECT_EQ(CPrjKelvo::GetParamDataSourceNumber("Comp", *lobby), -1);
  EXPECT_EQ(kelvo.GetDataSourceFriendlyName("EQ"), "Mixer");
  // Gate has a record for data source 5, but no such data source was added, so there is no
  // friendly name to return.
  EXPECT_EQ(kelvo.GetDataSourceFriendlyName("Gate"), "");
  CPrjItem* main = lobby->CreatePageItem("Main", FALSE);
  mySWF& fader = AddDspControl(*main, 1, "EQ", "2");
  EXPECT_EQ(CPrjKelvo::GetDspControlDataSource(fader, *lobby, 1), 2);
  // The label is put together from the number, the friendly name and the control id, and it equals
  // the group name given to the first EQ record. That group name is what the next two lookups
  // search for.
  EXPECT_EQ(kelvo.BuildDspControlLabel(fader, 2), "DSP2-[Mixer]-EQ");
  EXPECT_EQ(kelvo.HasDspParamLabel("DSP2-[Mixer]-EQ"), 1);
  EXPECT_EQ(kelvo.HasDspParamLabel("DSP4-[Mixer]-EQ"), 0);
  EXPECT_EQ(kelvo.GetDspXmlScript(2, "EQ"), "<Device DeviceType=\"DSP-Mixer\"/>");
  // A missing file in an existing data source and a missing data source give the same text,
  // "Error!", so a caller can't tell the two apart by it.
  EXPECT_EQ(kelvo.GetDspXmlScript(2, "Gate"), "Error!");
  EXPECT_EQ(kelvo.GetDspXmlScript(7, "EQ"), "Error!");
  // The result is not a plain yes or no: 1 means the scripts differ, 0 that they are equal, as
  // when the hall is compared with itself, and -1 that there is no copy source.
  EXPECT_EQ(kelvo.CompareDspXmlScripts("EQ", 2), 1);
  EXPECT_EQ(hall->GetKelvo().CompareDspXmlScripts("EQ", 2), 0);
  GetQuorvelApp().SetCopySourceDoc(nullptr);
  EXPECT_EQ(kelvo.CompareDspXmlScripts("EQ", 2), -1);
}

// In mode 0 the count comes from the control library reached through the document's owner, and -2
// stands for no answer: no library, or a mode that is not known, such as 7. A plain 0 means that
// the library was asked and has no control of that id.
TEST_F(DspPasteTest, TheControlLibrarysCountForAnIdIsTheNumberOfDataSourcesItMadeControlsFor) {
  EXPECT_EQ(CPrjKelvo::CountDspControlDataSources("Gain", *lobby, 0), -2);  // no control library
  // The definition file has to be on disk before LoadControls reads the folder.
  std::filesystem::create_directories(dir.path() / "controls");
  std::ofstream(dir.path() / "controls" / "DSP_FaderSlider.xml")
      << "<root><TargetControl>DSP_FaderSlider</TargetControl><IsDSP>true</IsDSP>"
         "<ControlName>Gain</ControlName><CategoryName>Mixers</CategoryName></root>";
  struct Host : CFlashCtrlHost {
    bool GetCurrentProject(CString& path) override {
      path = "/p/lobby.qvp";
      return true;
    }
  } host;
  CFlashCtrlMgr library;
  library.SetHost(&host);
  library.SetFolder(0, dir.path().string().c_str());
  library.LoadControls();
  // Made for data sources 2 and 3 of "Gain" (twice for 2) and 2 of "Trim".
  const struct {
    const char* category;
    int number;
    const char* name;
  } made[] = {{"DSP2-[Mixer] Hall", 2, "Gain"},
              {"DSP3-[Mixer] Stage", 3, "Gain"},
              {"DSP2-[Mixer] Hall", 2, "Trim"},
              {"DSP2-[Mixer] Side", 2, "Gain"}};
  // Gain is made three times, in two categories of data source 2 and one of data source 3, so a
  // count of 2 shows that data sources are counted and not controls.
  for (const auto& m : made) {
    library.AddCategory(m.category, m.number);
    CDspParameter parameter;
    parameter.m_nDataSourceNumber = m.number;
    parameter.m_strType = "Analog";
    parameter.m_strName = m.name;
    ASSERT_EQ(library.AddDspControl(m.category, parameter), 1) << m.category << m.name;
  }
  // The library is the one of the lobby's owner (its document template);
  // the hall, whose owner has no library, reaches none.
  qv::document::ProjectContext lobbyOwner;
  lobbyOwner.controlLibrary = &library;
  CQPCDocTemplate owner;
  owner.UseProjectContext(&lobbyOwner);
  // Ownership moves to the template and lobby is empty from here on, so the checks go through the
  // raw pointer until the document is taken back.
  CPrjDoc* owned = owner.AdoptDocument(std::move(lobby));
  const struct {
    const char* id;
    int mode;
    int count;
  } cases[] = {{"Gain", 0, 2}, {"Trim", 0, 1}, {"Comp", 0, 0}, {"Gain", 1, 0}, {"Gain", 7, -2}};
  // Gain in mode 1 gives 0 although the library holds it, because that mode looks at parameter
  // records and the lobby has none here.
  for (const auto& c : cases)
    EXPECT_EQ(CPrjKelvo::CountDspControlDataSources(c.id, *owned, c.mode), c.count) << c.id << " mode " << c.mode;
  EXPECT_EQ(CPrjKelvo::CountDspControlDataSources("Gain", *hall, 0), -2);
  owner.UseProjectContext(nullptr);
  EXPECT_EQ(CPrjKelvo::CountDspControlDataSources("Gain", *owned, 0), -2);
  // Handed back before the local template is destroyed, so the fixture owns the document again for
  // its teardown.
  lobby = owner.TakeDocument(owned);
}

// The instance is read from the ":DSP(n)" ending and not from a number earlier in the text:
// "DSP2-[Mixer]-EQ:DSP(12)" gives 12, not 2. Text without that ending, or with a non-number in it,
// gives 0.
TEST_F(DspPasteTest, ARegisteredDeviceRowGivesThePasteItsDataSourceInstance) {
  CPrjKelvo& kelvo = lobby->GetKelvo();
  const struct {
    const char* value;
    int instance;
  } cases[] = {{"Gain:DSP(4)", 4}, {"DSP2-[Mixer]-EQ:DSP(12)", 12}, {"(None)", 0}, {"", 0}, {"Gain:DSP(x)", 0}};
  for (const auto& c : cases) {
    CProperty device(51, "Device", "Device", 0);
    device.SetValue(c.value);
    EXPECT_EQ(kelvo.RegisterDataSourceControl(&device), c.instance) << c.value;
    EXPECT_EQ(kelvo.PasteDataSourceInstance(), c.instance) << c.value;
  }
  // A null row is accepted and leaves the instance at 0.
  kelvo.RegisterDataSourceControl(nullptr);
  EXPECT_EQ(kelvo.PasteDataSourceInstance(), 0);
  kelvo.RegisterDataSourceControl(nullptr);
  kelvo.SetDspPending(true);
  kelvo.FinishDataSourceImport();
  EXPECT_FALSE(kelvo.IsDspPending());
}

TEST_F(DspPasteTest, APastedPagesDataSourceControlsAreLoadedWithTheirSourcesScriptOrTheControlGoes) {
  qv::ui::SetClipboardFolder(File("clipboard"));
  AddDataSource(*hall, 2, "Mixer", "EQ", kDeviceScript);
  AddDataSource(*hall, 3, "Amp", "Gate", "not a device file");
  CPrjItem* stage = hall->CreatePageItem("Stage", FALSE);
  AddDspControl(*stage, 1, "EQ", "2");
  richtest::AddControl(*stage, 2, "Button", CRect(200, 20, 300, 60), "Lights").Guid = "{button}";
  CObList list;
  // The list holds a pointer to the page, not a snapshot, so the second CopyPages with the same
  // list also takes the control added to the page in between.
  list.AddTail(stage);
  hall->CopyPages(list);
  CObList pasted;
  ASSERT_EQ(lobby->PastePages(nullptr, FALSE, &pasted), 1);
  auto* copy = dynamic_cast<CPrjItem*>(pasted.GetHead());
  ASSERT_NE(copy, nullptr);
  // The lobby has no parameters of the device: the control is loaded with
  // the hall's device file; both controls are new objects.
  const auto& children = copy->GetFlashContainer().Children();
  ASSERT_EQ(children.size(), 2u);
  // New Guids show that the pasted controls got identities of their own; the plain button is
  // renewed like the data-source control.
  EXPECT_NE(children[0]->Guid, "{fader-1}");
  EXPECT_NE(children[1]->Guid, "{button}");
  EXPECT_FALSE(children[1]->Guid.IsEmpty());
  EXPECT_TRUE(lobby->GetKelvo().PendingInstances().empty());

  // A control whose device file the container cannot read is refused and
  // taken off the pasted page.
  AddDspControl(*stage, 3, "Gate", "3");
  hall->CopyPages(list);
  CObList again;
  ASSERT_EQ(lobby->PastePages(nullptr, FALSE, &again), 1);
  qv::ui::SetClipboardFolder(std::string());
  auto* second = dynamic_cast<CPrjItem*>(again.GetHead());
  ASSERT_NE(second, nullptr);
  // The source page has three controls by now. The copy has two, and the lookup by id 3 confirms
  // that the refused one is missing while the paste itself still counts as one page.
  EXPECT_EQ(second->GetFlashContainer().Children().size(), 2u);
  EXPECT_EQ(second->GetFlashContainer().FindChildById(3), nullptr);
  EXPECT_TRUE(lobby->GetKelvo().PendingInstances().empty());
  // Within the project nothing is loaded anew.
  EXPECT_EQ(stage->GetFlashContainer().Children().size(), 3u);
}

TEST_F(DspPasteTest, APastedPagesLabelsTakeTheFontsOfTheTargetPagesTheme) {
  qv::ui::SetClipboardFolder(File("clipboard"));
  const std::string theme = File("Slate.xml");
  const std::string fonts =
      "<Fonts><Library><FontClasses FontFamily=\"Tahoma\"/>"
      "<FontClasses FontFamily=\"Verdana\"/></Library></Fonts>";
  qvtest::WriteFileBytes(theme, std::vector<BYTE>(fonts.begin(), fonts.end()));
  // The path is captured by value because the callback is stored in the fixture's context, which
  // outlives this test body's local string.
  context.themes.installed = [theme] {
    return std::vector<qv::document::InstalledTheme>{{"Slate.xml", CString(theme.c_str())}};
  };
  lobby->GetProjectThemeList() = {"Slate.xml"};
  // The projects were created under the other theme list, so the descriptions are read again after
  // the new theme is named; the paste then finds Slate's fonts.
  lobby->GetKelvo().ReloadThemeDescriptions();
  CPrjItem* stage = hall->CreatePageItem("Stage", FALSE);
  CProperty* label = richtest::AddControl(*stage, 1, "Button", CRect(20, 20, 120, 60), "Lights")
                         .PropertyRoot->AddChildProperty("Label", "Label", 45, 0);
  // One font the target theme lacks and one it has: Arial becomes Tahoma, the first family in the
  // theme's list, while Verdana stays although it is listed second.
  label->SetValue("<FONT face=\"Arial\">On</FONT><FONT face=\"Verdana\">Off</FONT>");
  CObList list;
  list.AddTail(stage);
  hall->CopyPages(list);
  CObList pasted;
  ASSERT_EQ(lobby->PastePages(nullptr, FALSE, &pasted), 1);
  qv::ui::SetClipboardFolder(std::string());
  auto* copy = dynamic_cast<CPrjItem*>(pasted.GetHead());
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->GetFlashContainer().Children().size(), 1u);
  const CProperty* after = copy->GetFlashContainer().Children()[0]->PropertyRoot->FindPropertyById(45);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->GetValue(), "<FONT face=\"Tahoma\">On</FONT><FONT face=\"Verdana\">Off</FONT>");
  // The source page keeps its own.
  EXPECT_EQ(label->GetValue(), "<FONT face=\"Arial\">On</FONT><FONT face=\"Verdana\">Off</FONT>");
}

}  // namespace

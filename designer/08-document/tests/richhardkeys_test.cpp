// The hard keys of a rich project kept in its property trees: the project
// tree's and the pages' "Hardkeys" lists read into the key records and
// written back, a page that uses the project's keys brought in step with
// the hard-key manager following, and the keys carried across by Convert to
// Kelvo Graphics. The library is the shipped one with a hard-key list added
// to the project's and the pages' schemas (no shipped schema has one).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "pageops_support.h"
#include "qvapp/app.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/richpages.h"
#include "qvui/clipboard.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kKeyList = R"(<xs:element name="Hardkeys" type="Group"><xs:complexType><xs:sequence>
  <xs:element name="NumHardkeys" type="xs:int" value="0" dependency="Hardkey"/>
  <xs:element name="Hardkey" type="Group" minOccurs="0" maxOccurs="20" startingValue="1" dependency="NumHardkeys">
    <xs:complexType><xs:sequence>
      <xs:element name="JoinNumber" type="xs:string"/>
      <xs:element name="PageFlip" type="xs:string"/>
    </xs:sequence></xs:complexType>
  </xs:element>
</xs:sequence></xs:complexType></xs:element>
)";
constexpr const char* kKeyValues =
    "<Hardkeys><NumHardkeys>0</NumHardkeys><Hardkey uid=\"1\"><JoinNumber>0</JoinNumber>"
    "<PageFlip>(None)</PageFlip></Hardkey></Hardkeys>\n";

// The grid as the windows lend it: whether there is one, the tree it shows
// and how often its rows were read again.
class GridWindows : public IKelvoWindows {
 public:
  CString PropertyXml(CPrjDoc&, CProperty*, const CString&, bool) override { return CString(); }
  bool HasObjectPropertyGrid() const override { return grid; }
  void ShowPageProperties(CPrjItem*) override {}
  void RestoreSelectedRow() override {}
  void RefreshPropertyRow(CProperty*) override {}
  void ShowMessageLog() override {}
  void ClearMessageLog() override {}
  CProperty* ShownTree() const override { return shown; }
  void ReadGridRowsAgain() override { ++reads; }
  bool grid = true;
  CProperty* shown = nullptr;
  int reads = 0;
};

// The document's side of an open hard-key manager, its calls written down.
class RecordingManager : public IHardKeyManager {
 public:
  void FillKeyRow(const HardKeyChange&) override {}
  void CommitShownRows() override { calls += "commit;"; }
  void CloseWithoutCommit() override {}
  void Raise() override {}
  void SelectKeyRow(int, const CString&) override {}
  void ShowObjectTab(const CString&, const CDrawObj&) override {}
  void Close(bool) override {}
  bool IsInitialized() const override { return initialised; }
  void ReloadShownRows() override { calls += "reload;"; }
  void FillGrid(const CString& page, bool projectLevel) override {
    calls += "fill " + std::string(page.GetString()) + (projectLevel ? " project;" : ";");
  }
  bool initialised = true;
  std::string calls;
};

class RichHardKeysTest : public PageOpsTest {
 protected:
  void SetUp() override {
    PageOpsTest::SetUp();
    library = fs::path(File("controls"));
    fs::copy(QV_SHIPPED_CONTROLS, library, fs::copy_options::recursive);
    const std::string afterJoin = "<xs:element name=\"PageThemeJoin\" type=\"AnalogJoin\" title=\"Page Theme Join\"/>";
    Edit("Page.xsd", afterJoin, afterJoin + kKeyList);
    Edit("Page.xml", "<PageThemeJoin>0</PageThemeJoin>", std::string("<PageThemeJoin>0</PageThemeJoin>") + kKeyValues);
    const std::string beforeProperties = "<xs:element name=\"Properties\" type=\"Group\">";
    Edit("Project.xsd", beforeProperties,
         std::string("<xs:element name=\"CategoryName\" type=\"xs:string\" hidden=\"true\"/>") + kKeyList +
             beforeProperties);
    Edit("Project.xml", "<Properties>",
         std::string("<CategoryName>Project</CategoryName>") + kKeyValues + "<Properties>");
    context.richPages->systemControlsFolder = CString(library.string().c_str());
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"}};
    };
    context.kelvoWindows = &windows;
  }
  void TearDown() override {
    context.kelvoWindows = nullptr;
    GetQuorvelApp().SetActiveDocument(nullptr);
    context.richPages->systemControlsFolder.Empty();
    PageOpsTest::TearDown();
  }
  void Edit(const char* file, const std::string& from, const std::string& to) {
    const fs::path path = library / file;
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << ": " << from;
    text.replace(at, from.size(), to);
    std::ofstream(path) << text;
  }
  // A rich project of three hard keys with the pages "Main" and "Volume".
  std::unique_ptr<CPrjDoc> Rich() {
    auto document = Project("Keys.qvp", "DOC-KELVO-PAGEKEYS");
    EXPECT_TRUE(document->IsKelvoGraphicsProject());
    document->CreatePageItem("Main", FALSE);
    document->CreatePageItem("Volume", FALSE);
    return document;
  }
  static CProperty* ProjectKeys(CPrjDoc& document) {
    return document.GetProjectSWF().PropertyRoot->FindPropertyByKey("Root.Hardkeys", 0);
  }
  static CProperty* PageKeys(CPrjDoc& document, const char* page) {
    return document.FindPageByName(page)->GetFlashContainer().GetPagePropertyTree()->FindPropertyByKey(
        "Root.Properties.Hardkeys", 0);
  }
  // Key n's (from 1) join and page flip in a list, "join|flip".
  static std::string Item(const CProperty* list, int n) {
    CString name;
    name.Format("Hardkey uid=\"%d\"", n);
    const CProperty* item = list ? list->FindPropertyByName(name, 1) : nullptr;
    if (!item) return "(none)";
    const CProperty* join = item->FindPropertyByName("JoinNumber", 1);
    const CProperty* flip = item->FindPropertyByName("PageFlip", 1);
    return std::string(join ? join->GetValue().GetString() : "-") + "|" + (flip ? flip->GetValue().GetString() : "-");
  }
  static void SetItem(CProperty* list, int n, const char* join, const char* flip) {
    CString name;
    name.Format("Hardkey uid=\"%d\"", n);
    CProperty* item = list->FindPropertyByName(name, 1);
    ASSERT_NE(item, nullptr) << n;
    item->FindPropertyByName("JoinNumber", 1)->SetValue(join);
    item->FindPropertyByName("PageFlip", 1)->SetValue(flip);
  }
  static std::string Key(const HardKeyArray& keys, size_t i) {
    if (i >= keys.size()) return "(none)";
    return std::string(keys[i]->m_strJoin.GetString()) + "|" + keys[i]->m_strPageFlip.GetString();
  }
  static void SetKey(HardKeyArray& keys, size_t i, const char* label, const char* join, const char* flip) {
    ASSERT_LT(i, keys.size());
    keys[i]->m_strLabel = label;
    keys[i]->m_strJoin = join;
    keys[i]->m_strPageFlip = flip;
  }
  fs::path library;
  GridWindows windows;
};

TEST_F(RichHardKeysTest, TheTreesOfARichProjectHoldOneItemPerHardKeyOfThePanel) {
  auto document = Rich();
  for (CProperty* list : {ProjectKeys(*document), PageKeys(*document, "Main")}) {
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Schema().itemCount, 3);
    EXPECT_NE(Item(list, 3), "(none)");
    EXPECT_EQ(Item(list, 4), "(none)");
  }
  EXPECT_EQ(document->GetPrjData()->m_hardKeys.size(), 3u);
}

TEST_F(RichHardKeysTest, TheProjectTreesKeysAreReadFromItemOneOnUpToThePanelsKeysAMissingRowLeavingItsField) {
  auto document = Rich();
  CProperty* list = ProjectKeys(*document);
  // A list of four items on a panel of three keys.
  CProperty* count = list->FindPropertyByName("NumHardkeys", 1);
  count->SetValue("4");
  document->GetKelvo().OnPropertyChanged(count);
  ASSERT_EQ(list->Schema().itemCount, 4);
  SetItem(list, 1, "11", "Main");
  SetItem(list, 2, "12", "Volume");
  SetItem(list, 3, "13", "(None)");
  SetItem(list, 4, "14", "Main");
  // Key 1's item has no page flip: the key keeps its own.
  CProperty* second = list->FindPropertyByName("Hardkey uid=\"2\"", 1);
  second->DeleteChild(second->FindPropertyByName("PageFlip", 1));
  HardKeyArray& keys = document->GetPrjData()->m_hardKeys;
  SetKey(keys, 1, "Up", "", "Kept");
  document->ReadProjectHardKeys();
  EXPECT_EQ(document->GetPrjData()->m_nHardKeyCount, 3);
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(Key(keys, 0), "11|Main");
  EXPECT_EQ(Key(keys, 1), "12|Kept");
  EXPECT_EQ(Key(keys, 2), "13|(None)");
}

TEST_F(RichHardKeysTest,
       WrittenKeysReachTheTreeAndTheGridOfTheActiveProjectShowingItReadsItsRowsOnlyWhenAValueChanged) {
  auto document = Rich();
  auto other = Rich();
  HardKeyArray& keys = document->GetPrjData()->m_hardKeys;
  SetKey(keys, 0, "Menu", "21", "Main");
  SetKey(keys, 1, "Up", "22", "Volume");
  SetKey(keys, 2, "Down", "", "(None)");
  CProperty* tree = document->GetProjectSWF().PropertyRoot;
  const struct {
    const char* what;
    CPrjDoc* active;
    bool shown;   // the grid shows the project's tree
    bool change;  // the records differ from the tree
    int reads;
  } rows[] = {
      {"changed, active and shown", document.get(), true, true, 1},
      {"nothing changed", document.get(), true, false, 0},
      {"another project active", other.get(), true, true, 0},
      {"the grid shows another tree", document.get(), false, true, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.change) SetItem(ProjectKeys(*document), 1, "0", "(None)");
    GetQuorvelApp().SetActiveDocument(row.active);
    windows.shown = row.shown ? tree : nullptr;
    windows.reads = 0;
    EXPECT_EQ(document->WriteProjectHardKeys(), 1);
    EXPECT_EQ(Item(ProjectKeys(*document), 1), "21|Main");
    EXPECT_EQ(Item(ProjectKeys(*document), 2), "22|Volume");
    EXPECT_EQ(Item(ProjectKeys(*document), 3), "|(None)");
    EXPECT_EQ(windows.reads, row.reads);
  }
  // Read back, the records are as they were written.
  document->ReadProjectHardKeys();
  EXPECT_EQ(Key(keys, 0), "21|Main");
  EXPECT_EQ(Key(keys, 1), "22|Volume");
}

TEST_F(RichHardKeysTest, APageWithFewerKeysThanItsTreeGrowsToItAndTheProjectsKeyCountFollows) {
  auto document = Rich();
  CPageData& data = *document->FindPageByName("Main")->GetPageData();
  data.m_nHardKeyCount = 1;
  data.ResetHardKeys();
  data.m_hardKeys[0]->m_strLabel = "Menu";
  CProperty* list = PageKeys(*document, "Main");
  SetItem(list, 1, "31", "Volume");
  SetItem(list, 2, "32", "(None)");
  SetItem(list, 3, "33", "Main");
  CProperty* count = ProjectKeys(*document)->FindPropertyByName("NumHardkeys", 1);
  count->SetValue("1");
  document->ReadPageHardKeys("Main");
  EXPECT_EQ(data.m_nHardKeyCount, 3);
  ASSERT_EQ(data.m_hardKeys.size(), 3u);
  EXPECT_EQ(data.m_hardKeys[0]->m_strLabel, "Menu");
  EXPECT_EQ(Key(data.m_hardKeys, 0), "31|Volume");
  EXPECT_EQ(Key(data.m_hardKeys, 1), "32|(None)");
  EXPECT_EQ(Key(data.m_hardKeys, 2), "33|Main");
  EXPECT_EQ(count->GetValue(), "3");
}

TEST_F(RichHardKeysTest, WritingAPagesKeysAnswersWhetherThePageItsKeysAndItsTreeAreThere) {
  auto document = Rich();
  CPageData& data = *document->FindPageByName("Main")->GetPageData();
  ASSERT_EQ(data.m_hardKeys.size(), 3u);
  SetKey(data.m_hardKeys, 0, "Menu", "41", "Volume");
  EXPECT_EQ(document->WritePageHardKeys("Nowhere"), 0);
  EXPECT_EQ(document->WritePageHardKeys("Main"), 1);
  EXPECT_EQ(Item(PageKeys(*document, "Main"), 1), "41|Volume");
  // A tree without the list: nothing to write, and no failure.
  CProperty* properties = PageKeys(*document, "Volume")->GetParent();
  properties->DeleteChild(PageKeys(*document, "Volume"));
  EXPECT_EQ(document->WritePageHardKeys("Volume"), 1);
  // A page without keys.
  CPageData& volume = *document->FindPageByName("Volume")->GetPageData();
  volume.m_nHardKeyCount = 0;
  volume.ResetHardKeys();
  EXPECT_EQ(document->WritePageHardKeys("Volume"), 0);
}

TEST_F(RichHardKeysTest, APageUsingTheProjectsKeysTakesThemAKeyFlippingToItselfFlippingNowhereAndTheManagerFollows) {
  auto document = Rich();
  HardKeyArray& project = document->GetPrjData()->m_hardKeys;
  SetKey(project, 0, "Menu", "51", "Main");
  SetKey(project, 1, "Up", "52", "Volume");
  SetKey(project, 2, "Down", "53", "(None)");
  CPageData& data = *document->FindPageByName("Main")->GetPageData();
  data.m_bUseProjectKeys = 1;
  RecordingManager manager;
  document->SetHardButtonMgr(&manager);
  document->ShowPageHardKeys("Main");
  EXPECT_EQ(data.m_hardKeys[0]->m_strLabel, "Menu");
  EXPECT_EQ(Key(data.m_hardKeys, 0), "51|(None)");
  EXPECT_EQ(Key(data.m_hardKeys, 1), "52|Volume");
  EXPECT_EQ(Key(data.m_hardKeys, 2), "53|(None)");
  EXPECT_EQ(Item(PageKeys(*document, "Main"), 1), "51|(None)");
  EXPECT_EQ(Item(PageKeys(*document, "Main"), 2), "52|Volume");
  EXPECT_EQ(manager.calls, "reload;reload;fill Main;");
  // The project's keys themselves are left as they were.
  EXPECT_EQ(Key(project, 0), "51|Main");

  // A name of no page stands for the project's tree, whose root is named
  // after the panel: only that name brings the manager to the project.
  const struct {
    const char* name;
    bool initialised;
    const char* calls;
  } rows[] = {
      {"Nowhere", true, ""},
      {"DOC-KELVO-PAGEKEYS", true, "reload;fill DOC-KELVO-PAGEKEYS project;"},
      {"DOC-KELVO-PAGEKEYS", false, "reload;"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    manager.calls.clear();
    manager.initialised = row.initialised;
    document->ShowPageHardKeys(row.name);
    EXPECT_EQ(manager.calls, row.calls);
  }
  document->SetHardButtonMgr(nullptr);
}

TEST_F(RichHardKeysTest, APagesTreeShownInTheGridByItsRecordBringsThePagesKeysInStep) {
  auto document = Rich();
  SetKey(document->GetPrjData()->m_hardKeys, 1, "Up", "65", "Volume");
  CPrjItem* page = document->FindPageByName("Main");
  page->GetPageData()->m_bUseProjectKeys = 1;
  document->GetKelvo().Manager().RedrawPropertyGrid(page->GetFlashContainer().GetPageRecord());
  EXPECT_EQ(Key(page->GetPageData()->m_hardKeys, 1), "65|Volume");
  EXPECT_EQ(Item(PageKeys(*document, "Main"), 2), "65|Volume");
}

TEST_F(RichHardKeysTest, AKeyRowEditedInAPagesTreeReachesThePagesKey) {
  auto document = Rich();
  CPrjItem* page = document->FindPageByName("Main");
  page->GetPageData()->m_bUseProjectKeys = 0;
  CProperty* join =
      PageKeys(*document, "Main")->FindPropertyByKey("Root.Properties.Hardkeys.Hardkey uid=\"2\".JoinNumber", 0);
  ASSERT_NE(join, nullptr);
  const CString before = join->GetValue();
  join->SetValue("91");
  EXPECT_TRUE(document->GetKelvo().ApplyPageProperty(*page, join, before));
  EXPECT_EQ(page->GetPageData()->m_hardKeys[1]->m_strJoin, "91");
  EXPECT_TRUE(page->IsModified());
}

TEST_F(RichHardKeysTest, WithoutAPropertyGridAPagesKeysAreNotBroughtInStep) {
  auto document = Rich();
  SetKey(document->GetPrjData()->m_hardKeys, 0, "Menu", "61", "Volume");
  CPageData& data = *document->FindPageByName("Main")->GetPageData();
  data.m_bUseProjectKeys = 1;
  windows.grid = false;
  document->ShowPageHardKeys("Main");
  EXPECT_NE(Key(data.m_hardKeys, 0), "61|Volume");
}

TEST_F(RichHardKeysTest, ConvertingAProjectCarriesTheProjectsAndThePagesKeysIntoTheNewRecordsAndTrees) {
  auto legacy = Project("Legacy.qvp", "DOC-KEYS");
  legacy->CreatePageItem("Main", FALSE);
  legacy->CreatePageItem("Volume", TRUE);
  legacy->SyncProjectHardKeys();
  legacy->FindPageByName("Main")->GetPageData()->m_bUseProjectKeys = 0;
  legacy->SyncPageHardKeys(legacy->FindPageByName("Main"));
  HardKeyArray& keys = legacy->GetPrjData()->m_hardKeys;
  ASSERT_EQ(keys.size(), 4u);
  SetKey(keys, 0, "Menu", "71", "Main");
  SetKey(keys, 1, "Up", "72", "(None)");
  SetKey(keys, 2, "Down", "73", "Main");
  SetKey(keys, 3, "Power", "74", "Main");
  CPageData& main = *legacy->FindPageByName("Main")->GetPageData();
  ASSERT_EQ(main.m_hardKeys.size(), 2u);
  SetKey(main.m_hardKeys, 0, "A", "81", "Volume");
  SetKey(main.m_hardKeys, 1, "B", "82", "(None)");
  std::unique_ptr<CPrjDoc> made;
  const CPrjDoc::KelvoConversion result = legacy->ConvertToKelvoGraphicsProject([&](int& outcome) {
    made = Project("Converted.qvp", "DOC-KELVO-PAGEKEYS");
    outcome = 0;
    return made.get();
  });
  ASSERT_EQ(result.project, made.get());
  // As many keys as both projects have.
  const HardKeyArray& project = made->GetPrjData()->m_hardKeys;
  EXPECT_EQ(Key(project, 0), "71|Main");
  EXPECT_EQ(Key(project, 2), "73|Main");
  EXPECT_EQ(Key(project, 3), "(none)");
  EXPECT_EQ(project[1]->m_strLabel, "Up");
  EXPECT_EQ(Item(ProjectKeys(*made), 1), "71|Main");
  EXPECT_EQ(Item(ProjectKeys(*made), 3), "73|Main");
  CPrjItem* converted = made->FindPageByName("Main");
  ASSERT_NE(converted, nullptr);
  const CPageData& page = *converted->GetPageData();
  EXPECT_EQ(page.m_bUseProjectKeys, 0);
  EXPECT_EQ(page.m_hardKeys[0]->m_strLabel, "A");
  EXPECT_EQ(Key(page.m_hardKeys, 0), "81|Volume");
  EXPECT_EQ(Key(page.m_hardKeys, 1), "82|(None)");
  EXPECT_EQ(Item(PageKeys(*made, "Main"), 1), "81|Volume");
  EXPECT_EQ(Item(PageKeys(*made, "Main"), 2), "82|(None)");
}

}  // namespace

// A renamed page: the key rows of the project's tree and of the other
// pages' trees that flip to it name its new name, as the key records do,
// so that reading the trees back keeps the flips.
TEST_F(RichHardKeysTest, RenamingAPageRenamesTheKeyRowsFlippingToItInEveryTree) {
  auto document = Rich();
  SetItem(ProjectKeys(*document), 1, "11", "Volume");
  SetItem(ProjectKeys(*document), 2, "12", "Main");
  SetItem(PageKeys(*document, "Main"), 1, "21", "Volume");
  document->ReadProjectHardKeys();
  document->ReadPageHardKeys("Main");
  document->RenamePage(document->FindPageByName("Volume"), "Sound", FALSE, FALSE);
  EXPECT_EQ(Item(ProjectKeys(*document), 1), "11|Sound");
  EXPECT_EQ(Item(ProjectKeys(*document), 2), "12|Main");
  EXPECT_EQ(Item(PageKeys(*document, "Main"), 1), "21|Sound");
  document->ReadProjectHardKeys();
  document->ReadPageHardKeys("Main");
  EXPECT_EQ(Key(document->GetPrjData()->m_hardKeys, 0), "11|Sound");
  EXPECT_EQ(Key(document->FindPageByName("Main")->GetPageData()->m_hardKeys, 0), "21|Sound");
}

// A project key's row edited in the project's tree: the pages that follow
// the project's keys take it in their own rows and records (a flip to the
// page itself flipping nowhere there); a page with keys of its own keeps
// them.
TEST_F(RichHardKeysTest, AProjectKeysRowEditedReachesThePagesThatFollowTheProjectsKeys) {
  auto document = Rich();
  document->FindPageByName("Volume")->GetPageData()->m_bUseProjectKeys = 0;
  SetItem(PageKeys(*document, "Volume"), 1, "31", "(None)");
  document->ReadPageHardKeys("Volume");
  CProperty* item = ProjectKeys(*document)->FindPropertyByName("Hardkey uid=\"1\"", 1);
  const struct {
    const char* row;
    const char* value;
    const char* main;
  } edits[] = {{"JoinNumber", "41", "41|"}, {"PageFlip", "Volume", "41|Volume"}, {"PageFlip", "Main", "41|(None)"}};
  for (const auto& edit : edits) {
    SCOPED_TRACE(std::string(edit.row) + " " + edit.value);
    CProperty* row = item->FindPropertyByName(edit.row, 1);
    const CString before = row->GetValue();
    row->SetValue(edit.value);
    EXPECT_TRUE(document->GetKelvo().ApplyProjectProperty(row, before));
    const std::string main = Item(PageKeys(*document, "Main"), 1);
    EXPECT_EQ(main.substr(0, std::strlen(edit.main)), edit.main);
    EXPECT_EQ(Key(document->FindPageByName("Main")->GetPageData()->m_hardKeys, 0), main);
    EXPECT_EQ(Item(PageKeys(*document, "Volume"), 1), "31|(None)");
  }
}

namespace {

// A page's keys, record and tree item side by side: "label|join|flip" of
// the record, then "=" and the tree item's "label|join|flip" (or "(none)").
std::string PageKey(CPrjItem& page, int n) {
  const HardKeyArray& keys = page.GetPageData()->m_hardKeys;
  const size_t i = static_cast<size_t>(n - 1);
  std::string record = "(none)";
  if (i < keys.size())
    record = std::string(keys[i]->m_strLabel.GetString()) + "|" + keys[i]->m_strJoin.GetString() + "|" +
             keys[i]->m_strPageFlip.GetString();
  const CProperty* list =
      page.GetFlashContainer().GetPagePropertyTree()->FindPropertyByKey("Root.Properties.Hardkeys", 0);
  CString name;
  name.Format("Hardkey uid=\"%d\"", n);
  const CProperty* item = list ? list->FindPropertyByName(name, 1) : nullptr;
  std::string shown = "(none)";
  if (item) {
    const CProperty* join = item->FindPropertyByName("JoinNumber", 1);
    const CProperty* flip = item->FindPropertyByName("PageFlip", 1);
    shown = std::string(item->GetValue().GetString()) + "|" + (join ? join->GetValue().GetString() : "-") + "|" +
            (flip ? flip->GetValue().GetString() : "-");
  }
  return record + "=" + shown;
}

std::string KeyCountRow(CPrjItem& page) {
  const CProperty* row =
      page.GetFlashContainer().GetPagePropertyTree()->FindPropertyByKey("Root.Properties.Hardkeys.NumHardkeys", 0);
  return row ? std::string(row->GetValue().GetString()) : "(none)";
}

}  // namespace

// A rich page pasted from a project for a panel of two keys into one of
// three: the page has the target's three keys under the target panel's
// labels; the keys it had keep their joins and flips (a key that followed
// its project's key taking that key's), a flip to a page the target lacks
// flips nowhere, and the further key takes the panel's initial join.
TEST_F(RichHardKeysTest, APagePastedFromAProjectForAnotherPanelTakesThatPanelsKeysAndKeepsItsJoinsAndFlips) {
  qv::ui::SetClipboardFolder(File("clipboard"));
  auto source = Project("Two.qvp", "DOC-KELVO-TWOKEYS");
  CPrjItem* stage = source->CreatePageItem("Stage", FALSE);
  source->CreatePageItem("Lost", FALSE);
  SetKey(source->GetPrjData()->m_hardKeys, 1, "Right", "45", "Lost");
  CPageData& own = *stage->GetPageData();
  own.m_bUseProjectKeys = 0;
  ASSERT_EQ(own.m_hardKeys.size(), 2u);
  SetKey(own.m_hardKeys, 0, "Left", "44", "Volume");
  own.m_hardKeys[1]->m_nKeyInt0 = 1;
  SetItem(PageKeys(*source, "Stage"), 1, "44", "Volume");
  SetItem(PageKeys(*source, "Stage"), 2, "99", "Stage");
  auto target = Project("Three.qvp", "DOC-KELVO-JOINKEYS");
  target->CreatePageItem("Main", FALSE);
  target->CreatePageItem("Volume", FALSE);
  CObList list;
  list.AddTail(stage);
  source->CopyPages(list);
  CObList pasted;
  ASSERT_EQ(target->PastePages(nullptr, FALSE, &pasted), 1);
  qv::ui::SetClipboardFolder(std::string());
  auto* page = dynamic_cast<CPrjItem*>(pasted.GetHead());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetPageData()->m_nHardKeyCount, 3);
  EXPECT_EQ(KeyCountRow(*page), "3");
  EXPECT_EQ(PageKey(*page, 1), "Home|44|Volume=Home|44|Volume");
  EXPECT_EQ(PageKey(*page, 2), "Lift|45|(None)=Lift|45|(None)");
  EXPECT_EQ(PageKey(*page, 3), "Drop|19|(None)=Drop|19|(None)");
  EXPECT_EQ(PageKey(*page, 4), "(none)=(none)");
  // The source page is as it was.
  EXPECT_EQ(PageKey(*stage, 1), "Left|44|Volume=Left|44|Volume");
}

// The cases the remap leaves or hands to the project's keys: a paste
// between projects of one panel keeps the page's keys, a page from a panel
// without keys or one that followed its project's keys follows this
// project's (a flip to itself flipping nowhere), and "(Return)" stays.
TEST_F(RichHardKeysTest, ThePastedPagesKeysAreRemappedOnlyBetweenPanelsAndFollowTheProjectWhereTheSourceDid) {
  const struct {
    const char* what;
    const char* sourcePanel;
    int followsProject;
    int answer;
    int followsAfter;
    const char* keys[3];
  } rows[] = {
      {"same panel",
       "DOC-KELVO-JOINKEYS",
       0,
       0,
       0,
       {"A|1|Main=A|1|Main", "B|2|(Return)=B|2|(Return)", "C|3|Lost=C|3|Lost"}},
      {"source panel without keys",
       "DOC-KELVO",
       0,
       1,
       1,
       {"Home|61|(None)=Home|61|(None)", "Lift|62|Main=Lift|62|Main", "Drop|63|(Return)=Drop|63|(Return)"}},
      {"source page followed its project",
       "DOC-KELVO-TWOKEYS",
       1,
       1,
       1,
       {"Home|61|(None)=Home|61|(None)", "Lift|62|Main=Lift|62|Main", "Drop|63|(Return)=Drop|63|(Return)"}},
      {"own keys",
       "DOC-KELVO-TWOKEYS",
       0,
       1,
       0,
       {"Home|1|Main=Home|1|Main", "Lift|2|(Return)=Lift|2|(Return)", "Drop|19|(None)=Drop|19|(None)"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    auto source = Project("Source.qvp", row.sourcePanel);
    CPrjItem* from = source->CreatePageItem("Stage", FALSE);
    from->GetPageData()->m_bUseProjectKeys = row.followsProject;
    HardKeyArray& fromKeys = from->GetPageData()->m_hardKeys;
    const char* flips[] = {"Main", "(Return)", "Lost"};
    for (size_t i = 0; i < fromKeys.size(); ++i) {
      const CString join(std::to_string(i + 1).c_str());
      SetKey(fromKeys, i, "", join, flips[i]);
    }
    source->WritePageHardKeys("Stage");
    auto target = Project("Target.qvp", "DOC-KELVO-JOINKEYS");
    target->CreatePageItem("Main", FALSE);
    CPrjItem* page = target->CreatePageItem("Stage", FALSE);
    HardKeyArray& projectKeys = target->GetPrjData()->m_hardKeys;
    SetKey(projectKeys, 0, "P", "61", "Stage");
    SetKey(projectKeys, 1, "Q", "62", "Main");
    SetKey(projectKeys, 2, "R", "63", "(Return)");
    target->WriteProjectHardKeys();
    HardKeyArray& keys = page->GetPageData()->m_hardKeys;
    page->GetPageData()->m_bUseProjectKeys = 0;
    SetKey(keys, 0, "A", "1", "Main");
    SetKey(keys, 1, "B", "2", "(Return)");
    SetKey(keys, 2, "C", "3", "Lost");
    CProperty* list = PageKeys(*target, "Stage");
    for (int n = 1; n <= 3; ++n) {
      CString name;
      name.Format("Hardkey uid=\"%d\"", n);
      list->FindPropertyByName(name, 1)->SetValue(keys[static_cast<size_t>(n - 1)]->m_strLabel);
    }
    target->WritePageHardKeys("Stage");
    EXPECT_EQ(CPrjDoc::RemapPastedPageHardKeys(*source, *target, "Stage (join: 12)", page), row.answer);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(PageKey(*page, n), row.keys[n - 1]) << n;
    EXPECT_EQ(page->GetPageData()->m_bUseProjectKeys, row.followsAfter);
  }
}

// A project without keys in its tree gives a page nothing to follow.
TEST_F(RichHardKeysTest, APageFollowsTheProjectsKeysOnlyWhenTheProjectAndThePageHaveTheirRows) {
  auto document = Rich();
  CPrjItem* page = document->FindPageByName("Main");
  EXPECT_EQ(CPrjDoc::ApplyProjectHardKeysToPage(*document, "Main", nullptr), 0);
  CProperty* properties = PageKeys(*document, "Volume")->GetParent();
  properties->DeleteChild(PageKeys(*document, "Volume"));
  EXPECT_EQ(CPrjDoc::ApplyProjectHardKeysToPage(*document, "Volume", document->FindPageByName("Volume")), 0);
  CProperty* tree = document->GetProjectSWF().PropertyRoot;
  tree->DeleteChild(ProjectKeys(*document));
  page->GetPageData()->m_bUseProjectKeys = 0;
  EXPECT_EQ(CPrjDoc::ApplyProjectHardKeysToPage(*document, "Main", page), 0);
  EXPECT_EQ(page->GetPageData()->m_bUseProjectKeys, 0);
}

// A subpage has no keys of its own: pasted from a project for another
// panel it is given none.
TEST_F(RichHardKeysTest, APastedSubpageIsGivenNoKeys) {
  auto source = Project("Two.qvp", "DOC-KELVO-TWOKEYS");
  CPrjItem* from = source->CreatePageItem("Panel", TRUE);
  from->GetPageData()->m_bUseProjectKeys = 0;
  auto target = Project("Three.qvp", "DOC-KELVO-JOINKEYS");
  CPrjItem* subpage = target->CreatePageItem("Panel", TRUE);
  const size_t keys = subpage->GetPageData()->m_hardKeys.size();
  EXPECT_EQ(CPrjDoc::RemapPastedPageHardKeys(*source, *target, "Panel", subpage), 0);
  EXPECT_EQ(subpage->GetPageData()->m_hardKeys.size(), keys);
  EXPECT_EQ(CPrjDoc::RemapPastedPageHardKeys(*source, *target, "Panel", nullptr), 0);
}

// Save As for a panel of other keys: the keys both panels have keep their
// joins and flips (a flip to a page the project lacks flipping nowhere,
// "(Return)" staying), the further keys take the panel's labels and
// initial joins and flip nowhere, in the copy's tree and its records.
TEST_F(RichHardKeysTest, SaveAsForAPanelOfOtherKeysCarriesTheKeysAndGivesAddedKeysThePanelsDefaults) {
  const struct {
    const char* from;
    const char* to;
    std::vector<std::pair<const char*, const char*>> keys;  // join, flip of the source's keys
    const char* count;
    std::vector<std::string> expected;  // label|join|flip of the copy's keys, then one past them
  } rows[] = {
      {"DOC-KELVO-TWOKEYS",
       "DOC-KELVO-JOINKEYS",
       {{"44", "Volume"}, {"45", "(Return)"}},
       "3",
       {"Home|44|Volume", "Lift|45|(Return)", "Drop|19|(None)", "(none)"}},
      {"DOC-KELVO-JOINKEYS",
       "DOC-KELVO-TWOKEYS",
       {{"44", "Gone"}, {"45", "Main"}, {"46", "Volume"}},
       "2",
       {"Left|44|(None)", "Right|45|Main", "(none)"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.from) + " to " + row.to);
    auto source = Project(std::string(row.from) + ".qvp", row.from);
    source->CreatePageItem("Main", FALSE);
    source->CreatePageItem("Volume", FALSE);
    source->SetFirstPage("Main");
    for (size_t i = 0; i < row.keys.size(); ++i) {
      SetItem(ProjectKeys(*source), static_cast<int>(i + 1), row.keys[i].first, row.keys[i].second);
      source->GetPrjData()->m_hardKeys[i]->m_strJoin = row.keys[i].first;
      source->GetPrjData()->m_hardKeys[i]->m_strPageFlip = row.keys[i].second;
    }
    ASSERT_TRUE(source->OnSaveDocument(source->GetPathName())) << ::testing::PrintToString(messages);
    const CString target(File(std::string(row.to) + ".qvp").c_str());
    ASSERT_EQ(source->SaveAsPanel(source->GetPathName(), target, row.from, row.to), 1);
    CPrjDoc* copy = qv::document::FindOpenProject(GetQuorvelApp(), target);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, source.get());
    CProperty* list = ProjectKeys(*copy);
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->FindPropertyByName("NumHardkeys", 1)->GetValue(), row.count);
    const HardKeyArray& records = copy->GetPrjData()->m_hardKeys;
    for (size_t i = 0; i < row.expected.size(); ++i) {
      CString name;
      name.Format("Hardkey uid=\"%d\"", static_cast<int>(i + 1));
      const CProperty* item = list->FindPropertyByName(name, 1);
      const std::string shown =
          item ? std::string(item->GetValue().GetString()) + "|" + Item(list, static_cast<int>(i + 1)) : "(none)";
      EXPECT_EQ(shown, row.expected[i]) << i + 1;
      if (item) {
        EXPECT_EQ(row.expected[i].substr(row.expected[i].find('|') + 1), Key(records, i)) << i + 1;
      }
    }
    EXPECT_EQ(records.size(), row.expected.size() - 1);
    // The source is as it was.
    EXPECT_EQ(Item(ProjectKeys(*source), 1), std::string(row.keys[0].first) + "|" + row.keys[0].second);
    copy->OnCloseDocument();
  }
}

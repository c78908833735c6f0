// Kelvo Graphics projects in the project file: a new project of a
// rich-control panel, the header rows and the page records it writes,
// what reads back byte for byte, and the refusals of a project without
// an installed theme.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "document_test_support.h"
#include "richcontrol_records.h"
#include "qvbridge/flashcontainer.h"
#include "qvtest/writtenbuild.h"
#include "qvbridge/myswf.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/richpages.h"
#include "qvmodel/recordform.h"
#include "qvproperties/property.h"
#include "qvui/clipboard.h"

using namespace doctest;

namespace {

// Sets up one installed theme before each test, because a Kelvo Graphics project cannot be made or
// loaded without one. Tests that need another set call Install again, which replaces the list.
class KelvoProjectTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    Install({{"Carbon.xml", "/themes/Carbon [System]/Carbon.xml"}});
  }
  void Install(std::vector<qv::document::InstalledTheme> themes) {
    // The list is captured by value, so it stays valid after the parameter is gone.
    context.themes.installed = [themes] { return themes; };
  }
  // A child control on the page's container, with a small tree.
  static mySWF& AddChild(CPrjItem& page, int id, const char* name) {
    // Position follows from the id: id 2 gives a left edge of 20 and a right edge of 140. The
    // tests compare such values after a round trip.
    mySWF& child = richtest::AddControl(page, id, name, CRect(10 * id, 20, 10 * id + 120, 60), "Lights");
    // The key depends on the id alone, so controls with the same id on two pages share it.
    child.Guid = "{guid-" + CString(std::to_string(id).c_str()) + "}";
    return child;
  }
  // Writes one page by itself and returns the bytes. The archive gets the page's document before
  // Serialize runs, because what a page writes depends on that document's state, such as whether
  // it is carrying page records.
  static std::vector<BYTE> PageBytes(CPrjItem& page) {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      qvtest::WriteAsNamed(ar);
      ar.m_pDocument = page.GetDocument();
      qvtest::WriteAsNamed(ar);
      // The version is taken from the archive at this point, so a version set through WriteAs
      // beforehand reaches the page.
      ar.Context().fileVersion = qv::WrittenVersion(ar);
      page.Serialize(ar);
      // Closed, and then left with its scope, before the bytes are taken from the file: what the
      // archive still buffers would be missing otherwise.
      ar.Close();
    }
    return file.Detach();
  }
  // Gives the offset of the first match at or after `from`, or npos. `from` must not lie beyond
  // the end of the bytes.
  static size_t Find(const std::vector<BYTE>& bytes, const std::vector<BYTE>& what, size_t from = 0) {
    const auto at = std::search(bytes.begin() + static_cast<long>(from), bytes.end(), what.begin(), what.end());
    return at == bytes.end() ? std::string::npos : static_cast<size_t>(at - bytes.begin());
  }
};

TEST_F(KelvoProjectTest, ANewProjectOfARichControlPanelIsAKelvoGraphicsProject) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  ASSERT_TRUE(document->IsKelvoGraphicsProject());
  EXPECT_EQ(document->GetProjectThemes(), std::vector<CString>{"Carbon.xml"});
  // The hidden page exists from the start and carries the project's own record. It is a rich page
  // like the others but is kept out of the compile.
  CPrjItem* hidden = document->GetDummyFlashPage();
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(hidden->GetPageName(), CPrjItem::kDummyFlashPage);
  EXPECT_TRUE(hidden->IsFlashPage());
  EXPECT_EQ(hidden->GetPageData()->m_bCompile, 0);
  mySWF& project = document->GetProjectSWF();
  // Ids tell the records apart: -1 is the project's, 0 a page's own, and the controls in these
  // tests count from 1. The same ids appear in the markers written to the file.
  EXPECT_EQ(project.SwfId, -1);
  EXPECT_EQ(project.Name, "DOC-KELVO");
  EXPECT_EQ(project.PageItem, hidden);
  ASSERT_NE(project.PropertyRoot, nullptr);
  EXPECT_EQ(project.Width, 1024);
  EXPECT_EQ(project.Height, 600);

  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->IsFlashPage());
  // The index counts in the project's theme list, where "Carbon.xml" is the first.
  EXPECT_EQ(page->GetThemeIndex(), 0);
  mySWF& record = page->GetFlashContainer().GetPageRecord();
  EXPECT_EQ(record.SwfId, 0);
  EXPECT_EQ(record.Name, "Main");
  EXPECT_EQ(record.PageItem, page);
  ASSERT_NE(record.PropertyRoot, nullptr);
  EXPECT_EQ(record.PropertyRoot->GetName(), "Main");
  EXPECT_EQ(page->GetFlashContainer().GetPageItem(), page);

  // Other panels keep their classic pages.
  auto classic = NewProject("Classic.qvp", "QV-3500");
  EXPECT_FALSE(classic->IsKelvoGraphicsProject());
  EXPECT_EQ(classic->GetDummyFlashPage(), nullptr);
  EXPECT_FALSE(classic->CreatePageItem("Main", FALSE)->IsFlashPage());
}

// A new Kelvo Graphics project shows its own rows in the property grid,
// the grid bound to the hidden page that carries them; a classic project
// leaves the grid alone.
TEST_F(KelvoProjectTest, ANewKelvoGraphicsProjectShowsItsOwnRowsInTheGrid) {
  struct GridWindows : IKelvoWindows {
    CString PropertyXml(CPrjDoc&, CProperty*, const CString&, bool) override { return CString(); }
    bool HasObjectPropertyGrid() const override { return true; }
    void ShowPageProperties(CPrjItem* page) override { bound = page; }
    void RestoreSelectedRow() override {}
    void RefreshPropertyRow(CProperty*) override {}
    void ShowMessageLog() override {}
    void ClearMessageLog() override {}
    CPrjItem* bound = nullptr;
  } windows;
  context.kelvoWindows = &windows;
  // Takes the pointer back when the test leaves, also through a failed ASSERT. It is declared
  // after `windows` and before the documents, so the documents go first, then the pointer is
  // cleared, and the stub goes last.
  struct Lent {
    qv::document::ProjectContext& lent;
    ~Lent() { lent.kelvoWindows = nullptr; }
  } lent{context};
  // The grid loads the tree the document shows (kPropertyTreeShown).
  std::vector<CProperty*> loaded;
  doctest::EventTap shown(qv::document::CDocumentEvent::kPropertyTreeShown,
                          [&](const auto& event) { loaded.push_back(event.tree); });
  // Builds the document by hand instead of through NewProject, because the listener has to be
  // attached before the project is made; events sent during creation would be missed otherwise.
  auto made = [&](const char* name, const char* panel) {
    auto document = std::make_unique<CPrjDoc>();
    document->UseProjectContext(&context);
    shown.ListenTo(document.get());
    EXPECT_TRUE(document->NewProjectOfType(CString(File(name).c_str()), panel));
    return document;
  };
  auto document = made("Lobby.qvp", "DOC-KELVO");
  ASSERT_FALSE(loaded.empty());
  // The last tree loaded is the one the grid is left showing, so earlier loads during creation do
  // not matter.
  EXPECT_EQ(loaded.back(), document->GetProjectSWF().PropertyRoot);
  EXPECT_EQ(windows.bound, document->GetDummyFlashPage());
  // Emptied so that what follows can come from the classic project alone.
  loaded.clear();
  auto classic = made("Classic.qvp", "QV-3500");
  EXPECT_TRUE(loaded.empty());
  shown.StopListeningAll();
}

TEST_F(KelvoProjectTest, WithoutAnInstalledThemeNoKelvoGraphicsProjectIsMade) {
  Install({});
  auto document = std::make_unique<CPrjDoc>();
  document->UseProjectContext(&context);
  EXPECT_FALSE(document->NewProjectOfType(CString(File("Lobby.qvp").c_str()), "DOC-KELVO"));
  // The size is asserted first, since the lines below read the first message and its style.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "No themes were found installed on this machine. Please reinstall the themes");
  EXPECT_EQ(styles[0] & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
}

TEST_F(KelvoProjectTest, TheHeaderCarriesTheFlagTheThemesAndTheCompileRecords) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  const std::vector<BYTE> bytes = ArchiveBytes(*document);
  // Numbers are four bytes with the lowest byte first: 6200 is 0x1838 and is written as 38 18 00
  // 00. A text follows a byte with its length, so "DOC-KELVO" starts with 09 and an empty text is
  // a single 00.
  const std::vector<BYTE> expected = qvtest::Bytes(
      "38 18 00 00"                   // product version 6200
      " 00"                           // first page name
      " 09 'DOC-KELVO'"               // panel type
      " 00 00 00 00"                  // reserved number
      " 01 00 00 00 01 00 00 00"      // release output, compile log
      " 00 00 00 00 00"               // insert remap file flag, remap file name
      " 8E 00 00 00"                  // panel id (142)
      " 01 00 00 00"                  // a Kelvo Graphics project
      " 01 00 00 00 0A 'Carbon.xml'"  // its one theme
      " 00 00 00 00"                  // no compile records
      " 3A 18 00 00");                // the project data record: build number 6202
  EXPECT_EQ(qvtest::Hex(Slice(bytes, 0, expected.size())), qvtest::Hex(expected));
  // The project's own record closes the file.
  const std::vector<BYTE> start = qvtest::Bytes("0C 'SWF--1-START'");
  const std::vector<BYTE> end = qvtest::Bytes("0A 'SWF--1-END'");
  const size_t at = Find(bytes, start);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(qvtest::Hex(Slice(bytes, at + start.size(), 8)), "00 00 00 00 00 00 00 00");  // the two spare ints
  EXPECT_EQ(qvtest::Hex(Slice(bytes, at + start.size() + 8, 4)), "FF FF FF FF");          // id -1
  // Checked first because the subtraction below is unsigned and would wrap around for a shorter
  // file.
  ASSERT_GE(bytes.size(), end.size());
  EXPECT_EQ(qvtest::Hex(Slice(bytes, bytes.size() - end.size(), end.size())), qvtest::Hex(end));
}

TEST_F(KelvoProjectTest, AProjectWithPagesAndControlsReadsBackByteForByte) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjItem* sub = document->CreatePageItem("Volume", TRUE);
  // Scale, lock and the DeviceName row are given distinct values on different records, so a field
  // that is dropped or read into the wrong record shows up after loading.
  AddChild(*main, 1, "Button").ScaleX = 1.5f;
  AddChild(*main, 2, "Slider").Locked = 1;
  // Id 1 is used again on purpose: child ids count per page, so the two pages do not disturb each
  // other.
  AddChild(*sub, 1, "Gauge");
  document->GetProjectSWF().PropertyRoot->AddChildProperty("DeviceName", "DeviceName", 1, 0)->SetValue("Lobby");
  const std::vector<BYTE> bytes = ArchiveBytes(*document);

  CPrjDoc read;
  // Needed before loading, because the themes named in the header are looked up among the
  // installed ones of the context.
  read.UseProjectContext(&context);
  ASSERT_TRUE(LoadArchive(read, bytes)) << (messages.empty() ? "" : messages[0]);
  EXPECT_TRUE(read.IsKelvoGraphicsProject());
  EXPECT_EQ(read.GetProjectThemes(), std::vector<CString>{"Carbon.xml"});
  ASSERT_NE(read.GetDummyFlashPage(), nullptr);
  EXPECT_EQ(read.GetDummyFlashPage()->GetPageName(), CPrjItem::kDummyFlashPage);
  CPrjItem* readMain = read.FindPageByName("Main");
  CPrjItem* readSub = read.FindPageByName("Volume");
  ASSERT_NE(readMain, nullptr);
  ASSERT_NE(readSub, nullptr);
  EXPECT_TRUE(readMain->IsFlashPage());
  EXPECT_TRUE(readSub->IsSubpage());
  auto& children = readMain->GetFlashContainer().Children();
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0]->Name, "Button");
  EXPECT_EQ(children[0]->ScaleX, 1.5f);
  EXPECT_EQ(children[0]->Guid, "{guid-1}");
  EXPECT_EQ(children[0]->PageItem, readMain);
  EXPECT_EQ(children[1]->Left, 20);
  EXPECT_EQ(children[1]->Locked, 1);
  ASSERT_NE(children[1]->PropertyRoot, nullptr);
  CProperty* label = children[1]->PropertyRoot->FindPropertyByName("Label", 1);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetValue(), "Lights");
  // Ids 1 and 2 are in use, so the counter must stand at 3 after loading; a lower value would give
  // a new control an id that is already taken.
  EXPECT_EQ(readMain->GetFlashContainer().m_nNextChildId, 3);
  EXPECT_EQ(readSub->GetFlashContainer().Children().size(), 1u);
  EXPECT_EQ(readMain->GetFlashContainer().GetPageRecord().Name, "Main");
  mySWF& project = read.GetProjectSWF();
  EXPECT_EQ(project.SwfId, -1);
  EXPECT_EQ(project.Name, "DOC-KELVO");
  ASSERT_NE(project.PropertyRoot, nullptr);
  ASSERT_NE(project.PropertyRoot->FindPropertyByName("DeviceName", 1), nullptr);
  EXPECT_EQ(project.PropertyRoot->FindPropertyByName("DeviceName", 1)->GetValue(), "Lobby");

  // Writing the loaded project again also covers the fields that have no check of their own above.
  EXPECT_EQ(qvtest::Hex(ArchiveBytes(read)), qvtest::Hex(bytes));
}

TEST_F(KelvoProjectTest, AKelvoGraphicsProjectFileOpensAndSavesToTheSameContents) {
  const std::string path = File("Lobby.qvp");
  {
    auto document = NewProject("Lobby.qvp", "DOC-KELVO");
    AddChild(*document->CreatePageItem("Main", FALSE), 1, "Button");
    ASSERT_TRUE(document->OnSaveDocument(CString(path.c_str())));
  }
  // Read before the second save, which overwrites the same path.
  const std::vector<BYTE> first = ReadContents(path);
  ASSERT_FALSE(first.empty());
  messages.clear();
  CPrjDoc* reopened = qv::document::OpenProjectFile(GetQuorvelApp(), CString(path.c_str()));
  ASSERT_NE(reopened, nullptr) << (messages.empty() ? "" : messages.back());
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_TRUE(reopened->IsKelvoGraphicsProject());
  ASSERT_NE(reopened->FindPageByName("Main"), nullptr);
  EXPECT_EQ(reopened->FindPageByName("Main")->GetFlashContainer().Children().size(), 1u);
  ASSERT_TRUE(reopened->OnSaveDocument(CString(path.c_str())));
  EXPECT_EQ(qvtest::Hex(ReadContents(path)), qvtest::Hex(first));
}

TEST_F(KelvoProjectTest, ACopiedAndPastedRichPageKeepsItsControls) {
  // Puts the clipboard in the test's own folder. The setting is global, so it is undone right
  // after the paste, before an ASSERT can leave the test.
  qv::ui::SetClipboardFolder(File("clipboard"));
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  AddChild(*main, 1, "Button");
  AddChild(*main, 2, "Slider").Top = 90;
  CObList list;
  list.AddTail(main);
  document->CopyPages(list);
  CObList pasted;
  EXPECT_EQ(document->PastePages(nullptr, FALSE, &pasted), 1);
  qv::ui::SetClipboardFolder(std::string());
  // The application would otherwise go on pointing at this test's document as the source of the
  // copy.
  GetQuorvelApp().SetCopySourceDoc(nullptr);
  ASSERT_EQ(pasted.GetCount(), 1);
  auto* copy = dynamic_cast<CPrjItem*>(pasted.GetHead());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, main);
  EXPECT_TRUE(copy->IsFlashPage());
  const auto& children = copy->GetFlashContainer().Children();
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0]->Name, "Button");
  EXPECT_EQ(children[1]->Top, 90);
  // The pasted controls must refer to the new page. A pointer carried over from the original would
  // tie them to the wrong page.
  EXPECT_EQ(children[1]->PageItem, copy);
  EXPECT_EQ(main->GetFlashContainer().Children().size(), 2u);
}

TEST_F(KelvoProjectTest, ARichPageStoresItsContainerAfterItsPageData) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  AddChild(*page, 1, "Button");
  const std::vector<BYTE> bytes = PageBytes(*page);
  // The rich-page byte and the theme index of the project's first theme.
  const CString path = document->GetProjectFilePath();
  // The path is stored as one length byte and its characters, with four bytes before it and two
  // four-byte values after it. For a path of 20 characters the rich-page byte is at 4 + 1 + 20 + 4
  // + 4 = 33. The single length byte assumes a short path.
  const size_t flag = 4 + 1 + static_cast<size_t>(path.GetLength()) + 4 + 4;
  // 01 marks the page as rich; the four zero bytes are theme index 0.
  EXPECT_EQ(qvtest::Hex(Slice(bytes, flag, 5)), "01 00 00 00 00");
  // One child, then the page's own record (id 0) and its tree.
  const size_t child = Find(bytes, qvtest::Bytes("01 00 00 00 0B 'SWF-1-START'"));
  ASSERT_NE(child, std::string::npos);
  const size_t pageRecord = Find(bytes, qvtest::Bytes("0B 'SWF-0-START'"), child);
  EXPECT_NE(pageRecord, std::string::npos);
  // The child's record is complete before the page's begins, so the records follow one another and
  // are not nested.
  EXPECT_LT(Find(bytes, qvtest::Bytes("09 'SWF-1-END'")), pageRecord);
  EXPECT_NE(Find(bytes, qvtest::Bytes("09 'SWF-0-END'"), pageRecord), std::string::npos);
}

TEST_F(KelvoProjectTest, TheHiddenPageAndTheCopyMarkFollowTheirRules) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  page->m_nControlCopyMark = 7;
  CPrjItem* hidden = document->GetDummyFlashPage();
  const std::vector<BYTE> hiddenBytes = PageBytes(*hidden);
  // The hidden page writes no page record of its own; what it carries is the project's record,
  // which is written at the end of the file.
  EXPECT_EQ(Find(hiddenBytes, qvtest::Bytes("'SWF-0-START'")), std::string::npos);

  const std::vector<BYTE> saved = PageBytes(*page);
  // From here on, pages of this document are written for a copy instead of a save, which adds the
  // copy mark as four bytes at the very end.
  document->SetCarryingPageRecords(TRUE);
  const std::vector<BYTE> copied = PageBytes(*page);
  ASSERT_EQ(copied.size(), saved.size() + 4);
  EXPECT_EQ(qvtest::Hex(Slice(copied, saved.size(), 4)), "07 00 00 00");
  // The document is still carrying page records during this load, so writing and reading happen
  // under the same state.
  CPrjItem read(document.get());
  CMemFile in(copied.data(), copied.size());
  CArchive ar(&in, CArchive::load);
  ar.m_pDocument = document.get();
  ar.Context().fileVersion = qv::ProgramBuildNumber();
  read.Serialize(ar);
  EXPECT_EQ(read.m_nControlCopyMark, 7);
  EXPECT_TRUE(read.IsFlashPage());
}

// Two projects open at once: the page records travelling for one
// project's copy are that project's alone. Another project's records
// written meanwhile carry no copy mark, and a project made meanwhile (the
// scratch project of a dialog) does not end the copy.
TEST_F(KelvoProjectTest, OneProjectsPageRecordsInTransitLeaveAnotherProjectAlone) {
  auto lobby = NewProject("Lobby.qvp", "DOC-KELVO");
  auto foyer = NewProject("Foyer.qvp", "DOC-KELVO");
  CPrjItem* lobbyPage = lobby->CreatePageItem("Main", FALSE);
  CPrjItem* foyerPage = foyer->CreatePageItem("Main", FALSE);
  lobbyPage->m_nControlCopyMark = 7;
  foyerPage->m_nControlCopyMark = 5;
  // Both pages are written before the flag is set, as the plain form to compare with.
  const std::vector<BYTE> foyerSaved = PageBytes(*foyerPage);
  const std::vector<BYTE> lobbySaved = PageBytes(*lobbyPage);

  lobby->SetCarryingPageRecords(TRUE);
  // Were the flag shared by the open projects, these bytes would be four longer and end with the
  // mark 5.
  EXPECT_EQ(PageBytes(*foyerPage), foyerSaved);
  { const CPrjDoc scratch; }
  const std::vector<BYTE> lobbyCopied = PageBytes(*lobbyPage);
  ASSERT_EQ(lobbyCopied.size(), lobbySaved.size() + 4);
  EXPECT_EQ(qvtest::Hex(Slice(lobbyCopied, lobbySaved.size(), 4)), "07 00 00 00");
  EXPECT_FALSE(foyer->IsCarryingPageRecords());
}

TEST_F(KelvoProjectTest, RichPagesOfOlderFilesDoNotSnapInTheirContainer) {
  struct Case {
    int version;
    int snap;
  };
  // The two versions lie on either side of the change: a page read as 5602 loses its snap, one
  // read as 5603 keeps it.
  for (const Case& c : {Case{5602, 0}, Case{5603, 1}}) {
    SCOPED_TRACE(c.version);
    auto document = NewProject("Lobby.qvp", "DOC-KELVO");
    CPrjItem* page = document->CreatePageItem("Main", FALSE);
    page->SetSnapToGrid(1);
    // The version applies to what is written after this call, so it is set back right after the
    // page is written and does not leak into later writing.
    qvtest::WriteAs(c.version);
    std::vector<BYTE> bytes = PageBytes(*page);
    qvtest::WriteAs(0);
    CPrjItem read(document.get());
    CMemFile in(bytes.data(), bytes.size());
    CArchive ar(&in, CArchive::load);
    ar.m_pDocument = document.get();
    // Must match the version the bytes were written as, because it decides how the page is read.
    ar.Context().fileVersion = c.version;
    read.Serialize(ar);
    EXPECT_EQ(read.GetPageData()->m_bSnapToGrid, c.snap);
    // (The container holds the snap off only while the page loads.)
    EXPECT_EQ(read.GetFlashContainer().m_bGridSnapAtLoad, 0);
  }
}

TEST_F(KelvoProjectTest, ThemesThatAreNotInstalledAreLoggedAndAProjectWithoutAnyIsRefused) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  // Written while "Carbon.xml" is still installed; the blocks below change what is installed and
  // load these same bytes.
  const std::vector<BYTE> bytes = ArchiveBytes(*document);
  {
    SCOPED_TRACE("another theme installed");
    Install({{"Slate.xml", "/themes/Slate.xml"}});
    CPrjDoc read;
    read.UseProjectContext(&context);
    // One installed theme of another name is enough for the project to load. The missing name
    // leaves the theme list but is kept in the names as read, and a log line reports it.
    EXPECT_TRUE(LoadArchive(read, bytes));
    EXPECT_TRUE(read.GetProjectThemes().empty());
    EXPECT_EQ(read.GetThemeNamesAsRead(), std::vector<CString>{"Carbon.xml"});
    EXPECT_NE(std::find(read.GetLog().begin(), read.GetLog().end(),
                        CString("Could not find the referenced theme installed on this machine: Carbon.xml")),
              read.GetLog().end());
  }
  {
    SCOPED_TRACE("no theme installed, in wizard mode too");
    Install({});
    GetQuorvelApp().SetWizardMode(TRUE);
    messages.clear();
    CPrjDoc read;
    read.UseProjectContext(&context);
    EXPECT_FALSE(LoadArchive(read, bytes));
    // Wizard mode belongs to the application and would reach later tests, so it is switched off
    // before the ASSERT below can leave the block.
    GetQuorvelApp().SetWizardMode(FALSE);
    ASSERT_EQ(messages.size(), 1u);
    // The refusal is shown even in wizard mode, and its wording differs from the one for a new
    // project.
    EXPECT_EQ(messages[0], "No themes were found installed on this machine. Cannot continue loading the project");
    EXPECT_EQ(read.GetPageCount(), 0);
  }
}

}  // namespace

namespace {

// A control with the rows of a Kelvo Object: its type, id and name.
mySWF& AddKelvoObject(CPrjItem& page, int id, const char* type, const char* join, const char* name) {
  mySWF& child = richtest::AddControl(page, id, type, CRect(10 * id, 20, 10 * id + 120, 60), name);
  // Page name and id together give a key such as "{Stage-1}", so controls with the same id on
  // different pages can be told apart.
  child.Guid.Format("{%s-%d}", page.GetPageName().GetString(), id);
  CProperty* root = child.PropertyRoot;
  root->AddChildProperty("ControlName", "ControlName", 1, 0)->SetValue(type);
  // A null id text leaves the row out, which makes the object one that has a name alone and
  // belongs in the named table.
  if (join) root->AddChildProperty("ControlJoin", "ControlJoin", 48, 0)->SetValue(join);
  root->AddChildProperty("ObjectName", "ObjectName", 1, 0)->SetValue(name);
  root->AddChildProperty("TargetControl", "TargetControl", 1, 0);
  return child;
}

CString RowOf(const mySWF& child, const char* name) {
  return child.PropertyRoot->FindPropertyByName(name, 1)->GetValue();
}

// The project's data sources, each with its id ("ControlJoin").
void AddDataSources(CPrjDoc& document, std::vector<const char*> ids) {
  CProperty* root = document.GetProjectSWF().PropertyRoot;
  root->AddChildProperty("CategoryName", "CategoryName", 1, 0)->SetValue("Project");
  CProperty* sources = root->AddChildProperty("DataSources", "DataSources", 0, 0);
  sources->AddChildProperty("DataSourceCount", "DataSourceCount", 1, 0)->SetValue(std::to_string(ids.size()).c_str());
  // The labels count from 1 while the list counts from 0: for {"4", "12"}, uid 1 gets id 4 and uid
  // 2 gets id 12.
  for (size_t n = 1; n <= ids.size(); ++n) {
    CString label;
    label.Format("DataSource uid=\"%d\"", static_cast<int>(n));
    CProperty* source = sources->AddChildProperty(label, label, 0, 0);
    source->AddChildProperty("ControlJoin", "ControlJoin", 48, 0)->SetValue(ids[n - 1]);
  }
}

// Takes the same number, from 1, that AddDataSources put in the label. The source must exist, as
// the result is used without a check.
CProperty* DataSourceId(CPrjDoc& document, int n) {
  CString label;
  label.Format("DataSource uid=\"%d\"", n);
  return document.GetProjectSWF().PropertyRoot->FindPropertyByDisplayName(label)->FindPropertyByName("ControlJoin", 1);
}

}  // namespace

TEST_F(KelvoProjectTest, APagePastedFromAnotherProjectGetsFreeIdsAndNamesForWhatClashesWithAWarningEach) {
  qv::ui::SetClipboardFolder(File("clipboard"));
  auto hall = NewProject("Hall.qvp", "DOC-KELVO");
  CPrjItem* source = hall->CreatePageItem("Stage", FALSE);
  AddKelvoObject(*source, 1, "Button", "5", "Play");
  AddKelvoObject(*source, 2, "Slider", "7", "Level");
  AddKelvoObject(*source, 3, "Gauge", "8", "Meter");
  AddKelvoObject(*source, 4, "Label", nullptr, "Caption");
  auto lobby = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* main = lobby->CreatePageItem("Main", FALSE);
  // The held ids are 5, 3 and 8, so the pasted Button gets 1, the smallest free one. The pasted
  // Slider keeps its 7 and becomes "Level_1". The Gauge agrees in type, id and name and is left as
  // it is.
  AddKelvoObject(*main, 1, "Slider", "5", "Fader");  // id 5 on another type: the button's id goes
  AddKelvoObject(*main, 2, "Button", "3", "Level");  // name Level on another id: the slider's name goes
  AddKelvoObject(*main, 3, "Gauge", "8", "Meter");   // the same object again: kept
  AddKelvoObject(*main, 4, "Label", nullptr, "Caption");
  // The rows above were written straight into the trees, so the index has to be built from them
  // before the paste can find a clash.
  lobby->GetKelvo().RebuildKelvoObjectTables();

  std::vector<std::string> log;
  // The log callback refers to a local list and is therefore removed again after the paste.
  context.messageLog = [&](const CString& line) { log.push_back(line.str()); };
  CObList list;
  list.AddTail(source);
  hall->CopyPages(list);
  CObList pasted;
  ASSERT_EQ(lobby->PastePages(nullptr, FALSE, &pasted), 1);
  qv::ui::SetClipboardFolder(std::string());
  context.messageLog = {};
  GetQuorvelApp().SetCopySourceDoc(nullptr);
  auto* copy = dynamic_cast<CPrjItem*>(pasted.GetHead());
  ASSERT_NE(copy, nullptr);
  const auto& children = copy->GetFlashContainer().Children();
  ASSERT_EQ(children.size(), 4u);
  EXPECT_EQ(RowOf(*children[0], "ControlJoin"), "1");
  EXPECT_EQ(RowOf(*children[0], "ObjectName"), "Play");
  EXPECT_EQ(RowOf(*children[1], "ControlJoin"), "7");
  EXPECT_EQ(RowOf(*children[1], "ObjectName"), "Level_1");
  EXPECT_EQ(RowOf(*children[2], "ControlJoin"), "8");
  EXPECT_EQ(RowOf(*children[2], "ObjectName"), "Meter");
  // The label has no id and is numbered in the named table, where counting starts at _2. No line
  // is logged for it.
  EXPECT_EQ(RowOf(*children[3], "ObjectName"), "Caption_2");
  // Every pasted control is a new object, with a key of its own.
  for (int i = 0; i < 4; ++i) EXPECT_NE(children[i]->Guid, CString("{Stage-") + std::to_string(i + 1).c_str() + "}");
  EXPECT_NE(children[0]->Guid, children[1]->Guid);
  const CString page = copy->GetPageName();
  // Two lines for four controls: the id clash and the name clash. Both the clash and what was
  // assigned instead are told in one line, and an object kept as it is adds none.
  EXPECT_EQ(log, (std::vector<std::string>{
                     ("Warning! [Lobby] Kelvo Object ID 5 is already assigned to a Slider on page 'Main'. \n"
                      "Reassigning Kelvo Object ID to 1 with Object Name Play for control Button on page " +
                      page + ".")
                         .str(),
                     ("Warning! [Lobby] Button with an Object Name of 'Level' is assigned to Kelvo Object ID 3 on "
                      "page 'Main'. \nReassigning Kelvo Object ID 7 and Object Name to Level_1 for control Slider "
                      "on page " +
                      page + ".")
                         .str()}));
  // The index holds every object with what it has now, the list of clashes is empty.
  CKelvoObjectTable& table = lobby->GetKelvo().KelvoObjects();
  // Three objects of "Main" and three pasted ones; the pasted entries follow in the order of the
  // children, so index 3 is the Button. The labels are counted in the named table instead.
  ASSERT_EQ(table.Entries().size(), 6u);
  const CKelvoObjectTable::Entry& button = table.Entries()[3];
  EXPECT_EQ(button.page, page);
  EXPECT_EQ(button.key, children[0]->Guid);
  EXPECT_EQ(button.id, 1);
  EXPECT_EQ(table.Entries()[4].objectName, "Level_1");
  EXPECT_TRUE(table.PasteConflicts().empty());
  ASSERT_EQ(table.NamedEntries().size(), 2u);
  EXPECT_EQ(table.NamedEntries()[1].objectName, "Caption_2");
  EXPECT_EQ(table.NamedEntries()[1].page, page);
  // The source project is as it was.
  EXPECT_EQ(RowOf(*source->GetFlashContainer().Children()[0], "ControlJoin"), "5");
  EXPECT_TRUE(messages.empty());
}

TEST_F(KelvoProjectTest, APagePastedWithinItsProjectKeepsItsIdsAndNamesAndEntersTheIndex) {
  qv::ui::SetClipboardFolder(File("clipboard"));
  auto lobby = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* main = lobby->CreatePageItem("Main", FALSE);
  AddKelvoObject(*main, 1, "Button", "5", "Play");
  // A Button and a Slider share id 5 here, which would be a clash for a page from another project.
  // Within the project both ids are kept in the copy.
  AddKelvoObject(*main, 2, "Slider", "5", "Level");
  lobby->GetKelvo().RebuildKelvoObjectTables();
  // Noted after the rebuild, so that the comparison at the end covers the copy and paste alone.
  const size_t logged = lobby->GetLog().size();
  CObList list;
  list.AddTail(main);
  lobby->CopyPages(list);
  CObList pasted;
  ASSERT_EQ(lobby->PastePages(nullptr, FALSE, &pasted), 1);
  qv::ui::SetClipboardFolder(std::string());
  GetQuorvelApp().SetCopySourceDoc(nullptr);
  auto* copy = dynamic_cast<CPrjItem*>(pasted.GetHead());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(RowOf(*copy->GetFlashContainer().Children()[0], "ControlJoin"), "5");
  EXPECT_EQ(RowOf(*copy->GetFlashContainer().Children()[1], "ObjectName"), "Level");
  const auto& entries = lobby->GetKelvo().KelvoObjects().Entries();
  // The two originals come first, then the two copies in child order, so index 3 is the pasted
  // Slider.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[2].page, copy->GetPageName());
  EXPECT_EQ(entries[3].id, 5);
  EXPECT_EQ(lobby->GetLog().size(), logged);
}

TEST_F(KelvoProjectTest, AKelvoObjectIdEditedInTheGridIsRefusedWhereADataSourceOrForADataSourceAControlHasIt) {
  auto lobby = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* main = lobby->CreatePageItem("Main", FALSE);
  mySWF& button = AddKelvoObject(*main, 1, "Button", "5", "Play");
  AddKelvoObject(*main, 2, "Slider", "6", "Level");
  // Gives Data Source-1 the id 4 and Data Source-2 the id 12.
  AddDataSources(*lobby, {"4", "12"});
  CProperty* buttonId = button.PropertyRoot->FindPropertyByName("ControlJoin", 1);
  CProperty* firstSource = DataSourceId(*lobby, 1);
  // The value in `taken` is 1 where the edit is accepted and 0 where it is refused. The row
  // decides what is compared: a control's id against the data sources, a data source's id against
  // the controls and the other data sources.
  const struct {
    CProperty* row;
    const char* value;
    int taken;
    const char* message;
  } cases[] = {
      {buttonId, "12", 0,
       "Please enter a different Kelvo Object ID number.\n Kelvo Object ID 12 is assigned to project Data Source-2"},
      {buttonId, "6", 1, nullptr},  // a control's id is checked against the data sources only
      {buttonId, "0", 1, nullptr},
      {firstSource, "5", 0,
       "Please enter a different Kelvo Object ID number.\nKelvo Object ID 5 is assigned to control Button on page "
       "'Main'"},
      {firstSource, "12", 0,
       "Please enter a different Kelvo Object ID number.\n Kelvo Object ID 12 is assigned to project Data Source-2"},
      {firstSource, "4", 1, nullptr},  // its own id
      {firstSource, "20", 1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    messages.clear();
    EXPECT_EQ(lobby->GetKelvo().ValidateKelvoObjectIdEdit(c.row, c.value), c.taken);
    if (c.message)
      EXPECT_EQ(messages, std::vector<std::string>{c.message});
    else
      EXPECT_TRUE(messages.empty());
  }
  // While the project compiles the refusal is a line of the compile.
  std::vector<std::string> lines;
  // With a sink set, the same refusals go to the compile as error lines and no message box
  // appears. The lines also name the data source being checked, which the message for the grid
  // leaves out.
  lobby->SetCompileMessageSink([&](BOOL error, const CString& text, int) {
    if (error) lines.push_back(text.str());
  });
  messages.clear();
  EXPECT_EQ(lobby->GetKelvo().ValidateKelvoObjectIdEdit(firstSource, "12"), 0);
  EXPECT_EQ(lobby->GetKelvo().ValidateKelvoObjectIdEdit(firstSource, "5"), 0);
  // The sink refers to the local list, so it is taken off again before the test ends.
  lobby->SetCompileMessageSink({});
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Project Data Source-1 Kelvo Object ID 12 is assigned to project Data Source-2",
                       "Project Data Source-1 Kelvo Object ID 5 is assigned to control Button on page 'Main'"}));
}

namespace {

// Flattens the index to pairs such as {"Main:Play", 5} in table order, so one comparison covers
// page, name, id and order.
std::vector<std::pair<CString, int>> IdEntries(CPrjDoc& document) {
  std::vector<std::pair<CString, int>> out;
  for (const CKelvoObjectTable::Entry& entry : document.GetKelvo().KelvoObjects().Entries())
    out.emplace_back(entry.page + ":" + entry.objectName, entry.id);
  return out;
}

// The same for the named table, with the object's number in place of an id.
std::vector<std::pair<CString, int>> NamedEntries(CPrjDoc& document) {
  std::vector<std::pair<CString, int>> out;
  for (const CKelvoObjectTable::NamedEntry& entry : document.GetKelvo().KelvoObjects().NamedEntries())
    out.emplace_back(entry.page + ":" + entry.objectName, entry.number);
  return out;
}

}  // namespace

// A deleted rich page frees its controls' ids and names for the pages that
// stay; brought back by Undo, it takes them again (its named controls under
// the numbers they had).
TEST_F(KelvoProjectTest, ADeletedRichPageFreesItsControlsIdsAndNamesAndUndoTakesThemBack) {
  auto lobby = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* main = lobby->CreatePageItem("Main", FALSE);
  AddKelvoObject(*main, 1, "Button", "5", "Play");
  CPrjItem* spare = lobby->CreatePageItem("Spare", FALSE);
  AddKelvoObject(*spare, 1, "Slider", "6", "Level");
  AddKelvoObject(*spare, 2, "Label", nullptr, "Caption");
  lobby->GetKelvo().RebuildKelvoObjectTables();
  CKelvoObjectTable& table = lobby->GetKelvo().KelvoObjects();
  ASSERT_EQ(IdEntries(*lobby), (std::vector<std::pair<CString, int>>{{"Main:Play", 5}, {"Spare:Level", 6}}));
  ASSERT_EQ(NamedEntries(*lobby), (std::vector<std::pair<CString, int>>{{"Spare:Caption", 1}}));
  EXPECT_EQ(table.IsKelvoObjectIdFree(6, 0), 0);
  // Set before the deletion, after which DeletePage hands the page over to the caller for Undo.
  spare->SetKeptByUndo(TRUE);
  std::unique_ptr<CPrjItem> kept = lobby->DeletePage(spare, 0);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(IdEntries(*lobby), (std::vector<std::pair<CString, int>>{{"Main:Play", 5}}));
  EXPECT_TRUE(NamedEntries(*lobby).empty());
  // The lookup is silent, so just the verdict changes: 0 while the page was there, 1 now that it
  // is gone.
  EXPECT_EQ(table.IsKelvoObjectIdFree(6, 0), 1);
  EXPECT_EQ(table.IsKelvoObjectNameFree("Level", 0), 1);
  // Ownership goes back to the document, and the page returns to position 1, behind "Main".
  lobby->RestorePage(std::move(kept), 1);
  EXPECT_EQ(IdEntries(*lobby), (std::vector<std::pair<CString, int>>{{"Main:Play", 5}, {"Spare:Level", 6}}));
  // The label has its number 1 again. Entered as a new object it would have got the next number,
  // 2.
  EXPECT_EQ(NamedEntries(*lobby), (std::vector<std::pair<CString, int>>{{"Spare:Caption", 1}}));
}

// The index keeps of a page only what its controls carry: an entry of the
// page no control has any more goes, the other pages' entries stay (also
// for a page without controls).
TEST_F(KelvoProjectTest, PruningAPagesIdsDropsOnlyItsEntriesNoControlCarries) {
  auto lobby = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* main = lobby->CreatePageItem("Main", FALSE);
  AddKelvoObject(*main, 1, "Button", "5", "Play");
  AddKelvoObject(*main, 2, "Slider", "6", "Level");
  CPrjItem* other = lobby->CreatePageItem("Other", FALSE);
  AddKelvoObject(*other, 1, "Slider", "7", "Volume");
  CPrjItem* empty = lobby->CreatePageItem("Empty", FALSE);
  lobby->GetKelvo().RebuildKelvoObjectTables();
  // A page without controls has no entries to lose, and the entries of the other pages must not be
  // taken for its own.
  empty->PruneKelvoObjectIds();
  EXPECT_EQ(IdEntries(*lobby),
            (std::vector<std::pair<CString, int>>{{"Main:Play", 5}, {"Main:Level", 6}, {"Other:Volume", 7}}));
  // The slider leaves the page without its entry being taken.
  main->GetFlashContainer().Children().pop_back();
  main->PruneKelvoObjectIds();
  EXPECT_EQ(IdEntries(*lobby), (std::vector<std::pair<CString, int>>{{"Main:Play", 5}, {"Other:Volume", 7}}));
}

// A page holds a list of subpage references while one of its controls (one
// still on it) is a subpage host.
TEST_F(KelvoProjectTest, APageHoldsASubpageReferenceListWhileAHostControlIsOnIt) {
  auto lobby = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* main = lobby->CreatePageItem("Main", FALSE);
  AddKelvoObject(*main, 1, "Button", "5", "Play");
  EXPECT_FALSE(main->HasSubpageRefList());
  mySWF& host = AddKelvoObject(*main, 2, "List", "6", "Rooms");
  // Nothing is rebuilt after this: the answer follows the control's current flags.
  host.IsSubpageHost = 1;
  EXPECT_TRUE(main->HasSubpageRefList());
  // The control is still among the children but is marked as removed, and such a control no longer
  // counts as a host.
  host.Removed = 1;
  EXPECT_FALSE(main->HasSubpageRefList());
}

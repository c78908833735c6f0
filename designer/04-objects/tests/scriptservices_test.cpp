// What the rows of an object's property tree and a scripted control reach
// through the object and the project it lies in: the object's kind and
// page, the project's script engine and installed packages. Nothing of it
// needs a property grid, and two projects open at once each reach their
// own owner's.
#include <memory>
#include <string>
#include <vector>

#include "kindtest.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectcontext.h"
#include "qvobjects/script.h"

using namespace kindtest;

namespace {

// A design-script engine that writes down what it hears, each line led by
// the engine's name and the control's name.
class RecordingEngine : public CScriptEngineHooks {
 public:
  explicit RecordingEngine(const char* name) : m_name(name) {}
  int Ensure(CScript* control) override {
    control->SetRunningEngine(this);
    return Say("ensure", control);
  }
  int Stop(CScript* control) override {
    control->SetRunningEngine(nullptr);
    return Say("stop", control);
  }
  void Forget(CScript* control) override { Say("forget", control); }
  int FireOnCreate(CScript* control) override { return Say("create", control); }
  int FireOnPropSelected(CScript* control, CProperty* row) override { return Say("selected " + Name(row), control); }
  int FireOnPropChanged(CScript* control, CProperty* before, CProperty* changed) override {
    return Say("changed " + Name(changed) + " " + Value(before) + "->" + Value(changed), control);
  }
  bool CanDragRow(CScript* control, CProperty* row) override { return Say("drag " + Name(row), control) == 0; }
  bool CanDropRow(CScript* control, CProperty* target, CProperty* dropped) override {
    return Say("drop? " + Name(dropped) + " on " + Name(target), control) == 0;
  }
  bool CanPasteRow(CScript* control, CProperty* target, CProperty* copied) override {
    return Say("paste? " + Name(copied) + " on " + Name(target), control) == 0;
  }
  void RowDropped(CScript* control, CProperty* target, CProperty* dropped) override {
    Say("dropped " + Name(dropped) + " on " + Name(target), control);
  }
  std::vector<std::string> heard;

 private:
  static std::string Name(const CProperty* row) { return row ? row->GetName().GetString() : "-"; }
  static std::string Value(const CProperty* row) { return row ? row->GetValue().GetString() : "-"; }
  int Say(const std::string& what, CScript* control) {
    heard.push_back(m_name + " " + control->GetObjectName().GetString() + ": " + what);
    return 0;
  }
  std::string m_name;
};

// Installed packages: "Meters" is installed and unpacks into the folder
// the source was made with; every other package is missing.
class FolderPackages : public CScriptPackageSource {
 public:
  explicit FolderPackages(const char* folder) : m_folder(folder) {}
  int FindPackageRecord(CPivraPkgInfo& record) override {
    heard.push_back("find " + std::string(record.m_strPackageName.GetString()));
    if (record.m_strPackageName != "Meters") return 0;
    record.m_strDesignFile = "design.js";
    return 1;
  }
  int DecompressPackage(CPivraPkgInfo& record, CString& folder) override {
    heard.push_back("unpack " + std::string(record.m_strPackageName.GetString()));
    folder = m_folder;
    return 1;
  }
  void ReportMissingPackage(const CPivraPkgInfo& record) override {
    heard.push_back("missing " + std::string(record.m_strPackageName.GetString()));
  }
  std::vector<std::string> heard;

 private:
  CString m_folder;
};

// One open project: its owner's context (engine and packages given by the
// test), the project of a panel type, and its page "Main".
struct OpenProject {
  OpenProject(const char* panelType, CScriptEngineHooks* engine, CScriptPackageSource* packages) {
    context.scriptEngine = engine;
    context.scriptPackages = packages;
    document = std::make_unique<CPrjDoc>();
    document->UseProjectContext(&context);
    document->SetPanelType(panelType);
    main = document->CreatePageItem("Main", FALSE);
  }
  // A control of the package "Meters" placed on the page as the designer
  // places one (its design script hears of the creation).
  CScript* Place(const char* controlName) {
    CPivraPkgInfo package;
    package.m_strControlName = controlName;
    package.m_strPackageName = "Meters";
    auto* control = new CScript(CRect(10, 10, 110, 60), TRUE, &package);
    main->GetObjectList()->AddTail(control);
    control->SetDefaultProperties();
    return control;
  }
  qv::document::ProjectContext context;
  std::unique_ptr<CPrjDoc> document;
  CPrjItem* main = nullptr;
};

class ScriptServicesTest : public KindTest {
 protected:
  void SetUp() override {
    KindTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(UseShippedPanel("VELKOR"));
  }
};

// A row added to the control's own tree, under its root.
CProperty* AddRow(CScript& control, const char* name, const char* value) {
  CProperty* row = control.GetPropertyTree()->AddChildProperty(name, name, 1, 1);
  row->SetValue(value);
  return row;
}

// The control's record read back into a new control on the page (the
// page's project reads it).
CScript* ReadInto(CPrjItem* page, CScript& written) {
  const auto bytes = Store([&](CArchive& ar) { written.Serialize(ar); });
  auto* read = new CScript;
  read->SetPageItem(page);
  page->GetObjectList()->AddTail(read);
  Load(bytes, [&](CArchive& ar) { read->Serialize(ar); });
  return read;
}

// A project used without any property grid (the command line, the
// automation interface before a window shows one): the rows of a scripted
// control still take their visibility and read-only state from their
// script flags, and a paste onto them is heard by the control's script.
TEST_F(ScriptServicesTest, AScriptedControlsRowsAnswerFromTheControlWithoutAPropertyGrid) {
  RecordingEngine engine("engine");
  OpenProject project("VELKOR", &engine, nullptr);
  CScript* control = project.Place("Meter");
  const struct {
    const char* what;
    DWORD flags;
    bool visible, readOnly;
  } cases[] = {
      {"no flags", 0, true, false},
      {"hidden by its script", 2, false, false},
      {"read-only by its script", 4, true, true},
      {"both", 6, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CProperty* row = AddRow(*control, "Level", "1");
    // The row's own flags say the opposite: the script's flags decide.
    row->SetVisible(c.visible ? 0 : 1);
    row->SetReadOnly(c.readOnly ? 0 : 1);
    row->SetScriptFlags(c.flags);
    EXPECT_EQ(row->OwnerClassId(), kScriptedControlClassId);
    EXPECT_EQ(row->IsVisible(), c.visible);
    EXPECT_EQ(row->IsReadOnly(), c.readOnly);
    control->GetPropertyTree()->DeleteChild(row);
  }
  CProperty* row = AddRow(*control, "Level", "1");
  CProperty source(1, "Level", "Level", 1);
  source.SetValue("7");
  engine.heard.clear();
  source.CopyValuesTo(row);
  EXPECT_EQ(row->GetValue(), "7");
  EXPECT_EQ(engine.heard, (std::vector<std::string>{"engine Meter: changed Level 1->7"}));
}

// A row of an object on the rich project's hidden page takes only the
// values of a row shown there; elsewhere every value (the description
// among them) is copied.
TEST_F(ScriptServicesTest, ARowOnTheHiddenRichPageCopiesOnlyWhatThatPageShows) {
  OpenProject project("VELKOR", nullptr, nullptr);
  CPrjItem* hidden = project.document->CreatePageItem(CPrjItem::kDummyFlashPage, FALSE);
  ASSERT_NE(hidden, nullptr);
  const struct {
    const char* what;
    CPrjItem* page;
    const char* description;  // the target's afterwards
  } cases[] = {
      {"an ordinary page", project.main, "copied"},
      {"the hidden page", hidden, "kept"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto button = Make<CDrawObj>(20);
    button->SetPageItem(c.page);
    CProperty tree(0, "Object", nullptr, 1);
    tree.SetOwningObject(button.get());
    CProperty* row = tree.AddChildProperty("Text", "Text", 2, 1);
    tree.SetOwningObjectRecursive(button.get());
    ASSERT_EQ(row->GetPageItem(), c.page);
    row->SetValue("new");
    row->SetDescription("copied");
    CProperty target(2, "Text", "Text", 1);
    target.SetDescription("kept");
    row->CopyValuesTo(&target);
    EXPECT_EQ(target.GetValue(), "new");
    EXPECT_EQ(target.GetDescription(), c.description);
  }
}

// Two projects of different panels open at once, each of its own owner:
// each control's design script runs in its own project's engine, its rows
// ask that engine, and a control read into a project finds its package in
// that project's installed packages.
TEST_F(ScriptServicesTest, TwoOpenProjectsEachReachTheirOwnScriptEngineAndPackages) {
  RecordingEngine engineA("A"), engineB("B");
  FolderPackages packagesA("/packages/a/"), packagesB("/packages/b/");
  OpenProject a("VELKOR", &engineA, &packagesA), b("QLT-5000", &engineB, &packagesB);
  CScript* meterA = a.Place("Meter");
  CScript* meterB = b.Place("Gauge");
  EXPECT_EQ(engineA.heard, (std::vector<std::string>{"A Meter: create"}));
  EXPECT_EQ(engineB.heard, (std::vector<std::string>{"B Gauge: create"}));
  EXPECT_EQ(meterA->GetEngineHooks(), &engineA);
  EXPECT_EQ(meterB->GetEngineHooks(), &engineB);

  CProperty* rowA = AddRow(*meterA, "Level", "1");
  CProperty* rowB = AddRow(*meterB, "Level", "2");
  engineA.heard.clear();
  engineB.heard.clear();
  EXPECT_TRUE(rowA->CanDrag());
  EXPECT_TRUE(rowB->CanDrop(rowB));
  rowA->DropOnScript(rowA);
  CProperty copied(1, "Level", "Level", 1);
  copied.SetValue("9");
  EXPECT_TRUE(copied.CanPasteOnScript(rowB, meterB, rowB->ScriptControlKind()));
  copied.CopyValuesTo(rowB);
  EXPECT_EQ(engineA.heard, (std::vector<std::string>{"A Meter: drag Level", "A Meter: dropped Level on Level"}));
  EXPECT_EQ(engineB.heard, (std::vector<std::string>{"B Gauge: drop? Level on Level", "B Gauge: paste? Level on Level",
                                                     "B Gauge: changed Level 2->9"}));

  // The same record read into each project: each asks its own packages.
  CScript* readA = ReadInto(a.main, *meterA);
  CScript* readB = ReadInto(b.main, *meterA);
  EXPECT_EQ(packagesA.heard, (std::vector<std::string>{"find Meters", "unpack Meters"}));
  EXPECT_EQ(packagesB.heard, (std::vector<std::string>{"find Meters", "unpack Meters"}));
  EXPECT_EQ(readA->Package().m_strPackagePath, "/packages/a/");
  EXPECT_EQ(readB->Package().m_strPackagePath, "/packages/b/");
}

// A control tells the engine that runs it, and only that one, when it
// goes away or its page's objects are destroyed; a control no engine runs
// tells no one (its project may be going away with it).
TEST_F(ScriptServicesTest, AControlTellsOnlyTheEngineThatRunsItWhenItGoesAway) {
  RecordingEngine engineA("A"), engineB("B");
  auto a = std::make_unique<OpenProject>("VELKOR", &engineA, nullptr);
  OpenProject b("QLT-5000", &engineB, nullptr);
  CScript* running = a->Place("Meter");
  CScript* idle = a->Place("Dial");
  CScript* other = b.Place("Gauge");
  ASSERT_EQ(engineA.heard.size(), 2u);
  EXPECT_EQ(running->GetEngineHooks()->Ensure(running), 0);
  EXPECT_EQ(running->GetRunningEngine(), &engineA);
  EXPECT_EQ(idle->GetRunningEngine(), nullptr);
  engineA.heard.clear();
  engineB.heard.clear();
  a->main->GetDrawObjList()->RemoveAt(a->main->GetDrawObjList()->Find(idle));
  delete idle;
  EXPECT_TRUE(engineA.heard.empty());
  // The project closes: its page's object list goes, the running control
  // with it.
  a.reset();
  EXPECT_EQ(engineA.heard, (std::vector<std::string>{"A Meter: stop"}));
  EXPECT_TRUE(engineB.heard.empty());
  EXPECT_EQ(other->GetRunningEngine(), nullptr);
}

}  // namespace

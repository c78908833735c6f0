// Scripted controls as the program makes and edits them: placing one runs
// its design script's OnCreate, one read from a project finds its
// installed package again, and the property model asks its script before
// a row is dragged, dropped or pasted, and tells it of pasted values.
#include <filesystem>

#include "qvcontrollib/pivrapkgmgr.h"
#include "qvzip/zip.h"
#include "scripthost_support.h"

namespace {

using scripthosttest::ScriptHostTest;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// The rows of a control's tree learn its kind from the control itself.
using ScriptRowsTest = ScriptHostTest;

std::vector<std::string> ChildNames(const CProperty& node) {
  std::vector<std::string> names;
  for (int i = 0; i < node.GetChildCount(); ++i) names.emplace_back(node.GetChildAt(i)->GetName().GetString());
  return names;
}

TEST_F(ScriptHostTest, PlacingAControlRaisesItsOnCreateOnceBeforeTheAnchorAndTemplateRows) {
  Write(package, "design.js",
        "function OnCreate() {\n"
        "  this.Properties.Add('Level', PropertyType.Long, 'Level', PropertyOption.Runtime).Value = 40;\n"
        "  this.AddObject('Face', ObjectType.Border);\n"
        "  DebugPrint('created ' + this.Name + ' with ' + this.Properties.Get('#CtrlName').Value);\n"
        "}\n");
  CScript* first = PlacedWithScript(main, "Meter", package);
  CScript* second = PlacedWithScript(main, "Meter", package);
  EXPECT_EQ(log, (Lines{"created Meter with Meter", "created Meter_2 with Meter"}));
  // The script's rows come after the control's internal rows and before
  // the template row; the children it placed are the control's.
  const std::vector<std::string> rows = ChildNames(*first->GetPropertyTree());
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows.front(), "Internal Properties");
  EXPECT_EQ(rows[1], "Level");
  EXPECT_EQ(rows.back(), "Template Data");
  EXPECT_EQ(first->GetPropertyTree()->FindPropertyByName("Level", 1)->GetValue(), "40");
  ASSERT_EQ(first->GetChildNames().GetSize(), 1);
  EXPECT_EQ(first->GetChildNames()[0], "Meter|Face");
  ASSERT_EQ(second->GetChildNames().GetSize(), 1);
  EXPECT_EQ(second->GetChildNames()[0], "Meter_2|Face");
}

TEST_F(ScriptHostTest, AControlWithoutADesignScriptIsPlacedWithItsOwnRowsOnly) {
  CScript* placed = Place(main, "Meter", package);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(ChildNames(*placed->GetPropertyTree()).front(), "Internal Properties");
  EXPECT_EQ(qv::scripthost::HostControl(), nullptr);
}

// The rows of the control ask its running script; the table gives each
// question, the script's answer and what the script printed.
TEST_F(ScriptRowsTest, TheRowsOfAScriptedControlAskItsScriptBeforeADragADropOrAPaste) {
  // Placing a control binds the engine to it: this one is placed first.
  CScript* second = Place(other, "Meter", package);
  CScript* control = Start(
      "function OnPropCanDrag(p) { return p.Name == 'Free'; }\n"
      "function OnPropCanDrop(t, d) { DebugPrint('drop ' + d.Name + ' on ' + t.Name + '?'); return t.Name == 'Slot'; "
      "}\n"
      "function OnPropCanPaste(t, s) { DebugPrint('paste ' + s.Value + ' on ' + t.Name + '?'); return t.Name != "
      "'Locked'; }\n"
      "function OnPropDrop(t, d) { DebugPrint('dropped ' + d.Name + ' on ' + t.Name); d.Move(t, "
      "PropertyRelationship.After); }\n");
  ASSERT_EQ(qv::scripthost::HostControl(), control);
  CProperty* tree = control->GetPropertyTree();
  CProperty* kind = tree->FindPropertyByName("#CtrlName", 1);
  ASSERT_NE(kind, nullptr);
  CProperty* free = tree->AddChildProperty("Free", "Free", 1, 0);
  CProperty* locked = tree->AddChildProperty("Locked", "Locked", 1, 0);
  CProperty* slot = tree->AddChildProperty("Slot", "Slot", 1, 0);
  CProperty copied(1, "Free", "Free", 0);
  copied.SetValue("9");
  struct Case {
    const char* what;
    std::function<bool()> ask;
    bool answer;
    Lines printed;
  };
  const std::vector<Case> cases = {
      {"a row the script lets go", [&] { return free->CanDrag(); }, true, {}},
      {"a row the script keeps", [&] { return locked->CanDrag(); }, false, {}},
      {"a drop the script takes", [&] { return free->CanDrop(slot); }, true, {"drop Free on Slot?"}},
      {"a drop the script refuses", [&] { return free->CanDrop(locked); }, false, {"drop Free on Locked?"}},
      {"a paste the script takes",
       [&] { return copied.CanPasteOnScript(slot, control, "Meter"); },
       true,
       {"paste 9 on Slot?"}},
      {"a paste the script refuses",
       [&] { return copied.CanPasteOnScript(locked, control, "Meter"); },
       false,
       {"paste 9 on Locked?"}},
      {"a copy of another kind of control", [&] { return copied.CanPasteOnScript(slot, control, "Dial"); }, false, {}},
      {"a copy whose control is gone", [&] { return copied.CanPasteOnScript(slot, nullptr, "Meter"); }, false, {}},
  };
  for (const Case& c : cases) {
    log.clear();
    EXPECT_EQ(c.ask(), c.answer) << c.what;
    EXPECT_EQ(log, c.printed) << c.what;
  }
  // The drop is the script's: here it moves the row behind the target.
  log.clear();
  EXPECT_EQ(free->DropOnScript(slot), 1);
  EXPECT_TRUE(free->IsScriptDropped());
  EXPECT_EQ(log, (Lines{"dropped Free on Slot"}));
  EXPECT_EQ(tree->GetChildAt(tree->GetChildCount() - 1), free);
  // A row of no object is no drop.
  CProperty loose(1, "Loose", nullptr, 0);
  EXPECT_EQ(loose.DropOnScript(slot), 0);
  EXPECT_FALSE(loose.IsScriptDropped());

  // Another control's rows find no engine of theirs: every answer is no.
  CProperty* secondRow = second->GetPropertyTree()->AddChildProperty("Free", "Free", 1, 0);
  log.clear();
  EXPECT_FALSE(secondRow->CanDrag());
  EXPECT_FALSE(secondRow->CanDrop(slot));
  EXPECT_FALSE(copied.CanPasteOnScript(secondRow, second, "Meter"));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(qv::scripthost::HostControl(), control);
}

TEST_F(ScriptRowsTest, AValuePastedOntoAScriptedControlsRowIsToldToItsScript) {
  CScript* control = Start(
      "function OnPropChanged(changed, old) { DebugPrint(changed.Name + ' from ' + old.Value + ' to ' + "
      "changed.Value); "
      "return true; }\n");
  CProperty* level = control->GetPropertyTree()->AddChildProperty("Level", "Level", 1, 0);
  level->SetValue("5");
  CProperty copied(1, "Level", "Level", 0);
  copied.SetValue("12");
  copied.PasteNode(level);
  EXPECT_EQ(level->GetValue(), "12");
  EXPECT_EQ(log, (Lines{"Level from 5 to 12"}));
}

// A package made here, listed by the package manager of the program.
class InstalledPackageTest : public ScriptHostTest {
 protected:
  void SetUp() override {
    ScriptHostTest::SetUp();
    installed = packages.path() / "installed";
    fs::create_directories(installed);
    qv::zip::Writer writer;
    ASSERT_TRUE(writer.Open((installed / "Meters.zip").string()));
    const std::string manifest =
        "<Manifest><Control Name=\"Meter\" DisplayName=\"Level Meter\" Version=\"3.0\">"
        "<DesignScript><Filename>design.js</Filename></DesignScript>"
        "<RuntimeScript><Filename>meter.js</Filename></RuntimeScript></Control></Manifest>";
    const std::string script = "function OnDocOpen(doc) { DebugPrint('design script of the installed Meter'); }\n";
    ASSERT_TRUE(writer.AddBytes("Manifest.xml", manifest.data(), manifest.size(), 1767225600));
    ASSERT_TRUE(writer.AddBytes("design.js", script.data(), script.size(), 1767225600));
    ASSERT_TRUE(writer.Close());
    manager = std::make_unique<CPivraPkgMgr>(installed.string().c_str());
    ASSERT_EQ(manager->Load(), 1);
    context.scriptPackages = manager.get();
  }
  void TearDown() override {
    context.scriptPackages = nullptr;
    manager.reset();
    ScriptHostTest::TearDown();
  }
  // The control's record read back into a control on the page.
  CScript* ReadBack(CScript& written) {
    const auto bytes = kindtest::Store([&](CArchive& ar) { written.Serialize(ar); });
    auto* read = new CScript;
    read->SetPageItem(main);
    main->GetObjectList()->AddTail(read);
    kindtest::Load(bytes, [&](CArchive& ar) { read->Serialize(ar); });
    return read;
  }
  qvtest::TempDir packages;
  fs::path installed;
  std::unique_ptr<CPivraPkgMgr> manager;
};

TEST_F(InstalledPackageTest, AControlReadFromAProjectFindsItsInstalledPackageAndRunsItsDesignScript) {
  // Placed as the page tool places it: the chosen package unpacked first.
  CPivraPkgInfo chosen = manager->GetPackages()[0];
  CString folder;
  ASSERT_EQ(manager->DecompressPackage(chosen, folder), 1);
  CScript written(CRect(0, 0, 80, 40), TRUE, &chosen);
  written.SetPageItem(main);
  written.SetDefaultProperties();
  EXPECT_EQ(log, (Lines{"design script of the installed Meter"}));
  // The program starts again: nothing is unpacked yet.
  fs::remove_all(installed / "qvpdpm_Meters");
  ASSERT_EQ(manager->Load(), 1);
  CScript* read = ReadBack(written);
  const CPivraPkgInfo& found = read->Package();
  EXPECT_EQ(found.m_strControlName, "Meter");
  EXPECT_EQ(found.m_strPackageName, "Meters.zip");
  EXPECT_EQ(found.m_strVersion, "3.0");
  EXPECT_EQ(found.m_strDesignFile, "design.js");
  EXPECT_EQ(found.m_strRuntimeFile, "meter.js");
  EXPECT_EQ(found.m_strPackagePath, CString((installed / "qvpdpm_Meters").string().c_str()));
  EXPECT_TRUE(fs::is_regular_file(installed / "qvpdpm_Meters" / "design.js"));
  log.clear();
  EXPECT_EQ(EnsureScriptEngine(read, &program), 0);
  EXPECT_EQ(log, (Lines{"design script of the installed Meter"}));
}

TEST_F(InstalledPackageTest, AControlWhosePackageIsNotInstalledKeepsItsNamesAndRunsNothing) {
  CPivraPkgInfo missing;
  missing.m_strPackageName = "Dials.zip";
  missing.m_strControlName = "Dial";
  CScript written(CRect(0, 0, 80, 40), TRUE, &missing);
  written.SetPageItem(main);
  written.SetDefaultProperties();
  CScript* read = ReadBack(written);
  EXPECT_EQ(read->Package().m_strControlName, "Dial");
  EXPECT_EQ(read->Package().m_strPackageName, "Dials.zip");
  EXPECT_TRUE(read->Package().m_strPackagePath.IsEmpty());
  EXPECT_TRUE(read->Package().m_strDesignFile.IsEmpty());
  EXPECT_FALSE(fs::exists(installed / "qvpdpm_Dials"));
  EXPECT_EQ(EnsureScriptEngine(read, &program), 1);
  EXPECT_TRUE(messages.empty());
  // Named once, however many of its controls are read.
  ReadBack(written);
  EXPECT_EQ(manager->TakeProblems(), (std::vector<CString>{"WARNING! The package \"Dials.zip\" of the scripted control "
                                                           "\"Dial\" is not installed: the control runs no design "
                                                           "script."}));
  EXPECT_TRUE(manager->TakeProblems().empty());
}

// The package the program ships, placed and edited as a designer does.
TEST_F(ScriptHostTest, TheShippedLevelMeterBuildsItsRowsAndChildrenAndKeepsItsLevelInRange) {
  const fs::path installed = package.path() / "installed";
  fs::create_directories(installed);
  fs::copy_file(fs::path(QV_PIVRA_DIR) / "LevelMeter.zip", installed / "LevelMeter.zip");
  CPivraPkgMgr manager(installed.string().c_str());
  ASSERT_EQ(manager.Load(), 1);
  CPivraPkgInfo chosen = manager.GetPackages()[0];
  CString folder;
  ASSERT_EQ(manager.DecompressPackage(chosen, folder), 1);
  auto* meter = new CScript(CRect(20, 30, 140, 110), TRUE, &chosen);
  meter->SetPageItem(main);
  main->GetObjectList()->AddTail(meter);
  meter->SetDefaultProperties();
  EXPECT_EQ(log, (Lines{"Level Meter LevelMeter placed on Main at level 50."}));
  CProperty* tree = meter->GetPropertyTree();
  const struct {
    const char* label;
    const char* value;
    DWORD runtime;
  } rows[] = {{"#Name", "LevelMeter", 0},
              {"#Left", "20", 0},
              {"#Top", "30", 0},
              {"#Width", "120", 0},
              {"#Height", "80", 0},
              {"Caption", "Level", 1},
              {"Level", "50", 1},
              {"Level Join", "0", 1},
              {"#CtrlName", "LevelMeter", 0},
              {"#PkgeName", "LevelMeter.zip", 0},
              {"#Ver", "1.0", 0}};
  for (const auto& r : rows) {
    const CProperty* row = tree->FindPropertyByName(r.label, 1);
    ASSERT_NE(row, nullptr) << r.label;
    EXPECT_EQ(row->GetValue(), r.value) << r.label;
    EXPECT_EQ(row->GetScriptFlags() & 1, r.runtime) << r.label;
  }
  ASSERT_EQ(meter->GetChildNames().GetSize(), 2);
  EXPECT_EQ(meter->GetChildNames()[0], "LevelMeter|Face");
  EXPECT_EQ(meter->GetChildNames()[1], "LevelMeter|Caption");
  const CDrawObj* face = meter->GetChildObject("Face");
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->GetPosition(), CRect(20, 30, 140, 90));
  const CDrawObjPropState* faceLook = const_cast<CDrawObj*>(face)->GetInactivePropState(0);
  ASSERT_NE(faceLook, nullptr);
  EXPECT_EQ(faceLook->GetFaceColor(), 0x00B46E1Fu);
  EXPECT_EQ(faceLook->GetFaceColorFlag(), 0);
  EXPECT_EQ(const_cast<CDrawObj*>(face)->m_pCurrentInactiveState, faceLook);
  EXPECT_EQ(faceLook->TextDisplay().m_strText, "50%");
  // Moved and sized, the control writes its size rows and its script lays
  // the children out again.
  meter->MoveToRect(CRect(40, 50, 200, 150));
  EXPECT_EQ(tree->FindPropertyByName("#Width", 1)->GetValue(), "160");
  EXPECT_EQ(face->GetPosition(), CRect(40, 50, 200, 130));
  EXPECT_EQ(meter->GetChildObject("Caption")->GetPosition(), CRect(40, 130, 200, 150));

  // A level out of range is refused (the row keeps its value); one in
  // range is taken.
  CProperty* level = tree->FindPropertyByName("Level", 1);
  log.clear();
  CProperty before(*level);
  level->SetValue("150");
  EXPECT_EQ(meter->OnPropertyChanged(level, &before, 0, {}), 0);
  level->SetValue("75");
  EXPECT_EQ(meter->OnPropertyChanged(level, &before, 0, {}), 1);
  EXPECT_EQ(log, (Lines{"Level Meter LevelMeter: the level must lie between 0 and 100 (it stays 50).",
                        "Level Meter LevelMeter at level 75."}));
  // The face shows the level taken.
  EXPECT_EQ(const_cast<CDrawObj*>(face)->GetInactivePropState(0)->TextDisplay().m_strText, "75%");
}

}  // namespace

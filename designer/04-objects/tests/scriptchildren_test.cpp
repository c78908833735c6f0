// The scripted control in a project: its unique names across the pages,
// the child objects its design script places on the page (added, found,
// reordered, renamed, removed and deleted), its join lines, its copies and
// its record's child names.
#include <memory>
#include <string>
#include <vector>

#include "kindtest.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectcontext.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvobjects/script.h"

using namespace kindtest;

namespace {

class ScriptChildrenTest : public KindTest {
 protected:
  void SetUp() override {
    KindTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(UseShippedPanel("VELKOR"));
    document = std::make_unique<CPrjDoc>();
    // The project's owner hands the program's services.
    owner.modelHost = &program;
    document->UseProjectContext(&owner);
    document->SetPanelType("VELKOR");
    main = document->CreatePageItem("Main", FALSE);
    other = document->CreatePageItem("Other", FALSE);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(other, nullptr);
  }
  void TearDown() override {
    document.reset();
    KindTest::TearDown();
  }

  // A control of the package's control name placed on the page as the
  // designer places one.
  CScript* Place(CPrjItem* page, const char* controlName, const CRect& rect = CRect(10, 10, 110, 60)) {
    CPivraPkgInfo package;
    package.m_strControlName = controlName;
    package.m_strPackageName = "Meters";
    auto* control = new CScript(rect, TRUE, &package);
    page->GetObjectList()->AddTail(control);
    control->SetDefaultProperties();
    return control;
  }
  // A control with the name as it stands (no unique name given).
  CScript* Put(CPrjItem* page, const char* name) {
    auto* control = new CScript(CRect(0, 0, 50, 50), TRUE);
    control->SetObjectName(name);
    page->GetObjectList()->AddTail(control);
    return control;
  }
  static bool Holds(CPrjItem* page, const CDrawObj* object) {
    return page->GetDrawObjList()->Find(const_cast<CDrawObj*>(object)) != nullptr;
  }
  static std::vector<std::string> Names(const CStringArray& names) {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) out.emplace_back(names[i].GetString());
    return out;
  }
  static std::vector<CDrawObj*> Objects(const CObList& list) {
    std::vector<CDrawObj*> out;
    for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(static_cast<CDrawObj*>(list.GetNext(pos)));
    return out;
  }

  // The program and the context that own the project (before it, so that
  // they outlive it).
  CQuorvelApp program;
  qv::document::ProjectContext owner;
  std::unique_ptr<CPrjDoc> document;
  CPrjItem* main = nullptr;
  CPrjItem* other = nullptr;
};

using Strings = std::vector<std::string>;

TEST_F(ScriptChildrenTest, TwoControlsOfOnePackageOnAPageAreNamedApart) {
  CScript* first = Place(main, "Meter");
  CScript* second = Place(main, "Meter");
  EXPECT_EQ(first->GetObjectName(), "Meter");
  EXPECT_EQ(second->GetObjectName(), "Meter_2");
  EXPECT_EQ(second->GetPropertyTree()->GetName(), "Meter_2");
  // A third on the other page meets both names on the first.
  EXPECT_EQ(Place(other, "Meter")->GetObjectName(), "Meter_3");
}

// A record of a control without a name: the control takes a unique one
// from its control name when it is read, and its root property the same
// one (a second read of what it then writes changes nothing).
TEST_F(ScriptChildrenTest, AControlReadWithoutANameTakesOneAndItsRootPropertyTheSame) {
  CScript* control = Place(main, "Meter");
  control->SetObjectName("");
  control->GetPropertyTree()->SetName("");
  control->SyncPackageFromProperties();
  EXPECT_EQ(control->GetObjectName(), "Meter");
  EXPECT_EQ(control->GetPropertyTree()->GetName(), "Meter");
}

// A name is free only when no page holds it: a name taken on the first
// page is not handed out because the candidate reached it from a later one
// (searching page by page once gave Meter_2 here, a second Meter_2).
TEST_F(ScriptChildrenTest, AUniqueNameIsFreeOnEveryPage) {
  Put(main, "Meter_2");
  Put(other, "Meter");
  CScript* control = Put(other, "");
  EXPECT_EQ(control->MakeUniqueName("Meter"), "Meter_3");
  // A control of no document has no unique name; nor does the name of
  // other kinds of object count.
  CScript loose(CRect(0, 0, 10, 10), TRUE);
  EXPECT_EQ(loose.MakeUniqueName("Meter"), "");
  auto* border = CQWNObjectFactory().NewObject(2, TRUE, 0, 0, 10, 10);
  border->SetObjectName("Dial");
  main->GetObjectList()->AddTail(border);
  EXPECT_EQ(control->MakeUniqueName("Dial"), "Dial");
}

TEST_F(ScriptChildrenTest, ADesignScriptsChildIsMadeFoundAndRemoved) {
  CScript* control = Put(main, "Fader1");
  CDrawObj* knob = control->AddChildObject(3, "Knob", TRUE);
  ASSERT_NE(knob, nullptr);
  EXPECT_EQ(knob->GetClassID(), 20);
  EXPECT_EQ(knob->GetObjectName(), "Fader1|Knob");
  EXPECT_EQ(knob->m_position, CRect(0, 0, 1, 1));
  EXPECT_EQ(knob->m_bScriptChild, 1);
  EXPECT_EQ(knob->GetPageItem(), main);
  EXPECT_TRUE(Holds(main, knob));
  for (CDrawObjPropState* state : {knob->GetInactivePropState(0), knob->GetActivePropState(0)}) {
    auto* button = dynamic_cast<CButtonPropState*>(state);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->m_nButtonValue, 1);
  }
  // Without the prefix the name is the one given; each kind its type.
  CDrawObj* label = control->AddChildObject(16, "Label", FALSE);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetObjectName(), "Label");
  EXPECT_EQ(label->GetClassID(), 5);
  const int kinds[][2] = {{2, 2}, {7, 12}, {10, 19}};
  for (const auto& k : kinds) {
    CDrawObj* made = control->AddChildObject(k[0], "K", TRUE);
    ASSERT_NE(made, nullptr) << k[0];
    EXPECT_EQ(made->GetClassID(), k[1]) << k[0];
  }
  EXPECT_EQ(control->AddChildObject(4, "None", TRUE), nullptr);
  CScript loose(CRect(0, 0, 10, 10), TRUE);
  EXPECT_EQ(loose.AddChildObject(3, "Knob", TRUE), nullptr);
  EXPECT_EQ(control->GetChildCount(), 5);
  EXPECT_EQ(Names(control->GetChildNames()), (Strings{"Fader1|Knob", "Label", "Fader1|K", "Fader1|K", "Fader1|K"}));

  EXPECT_EQ(control->GetChildObject("Knob"), knob);
  EXPECT_EQ(control->GetChildObject("Fader1|Knob"), nullptr);
  EXPECT_EQ(control->GetChildObject("knob"), nullptr);
  EXPECT_EQ(control->FindScriptChildOnPage("Fader1|Knob"), knob);
  EXPECT_EQ(control->FindScriptChildOnPage("Knob"), nullptr);

  // A name no child has changes nothing.
  EXPECT_EQ(control->RemoveChildObject("Nothing"), 0);
  EXPECT_EQ(control->GetChildCount(), 5);
  const int pageObjects = main->GetObjectList()->GetCount();
  EXPECT_EQ(control->RemoveChildObject("Knob"), 1);
  EXPECT_EQ(main->GetObjectList()->GetCount(), pageObjects - 1);
  EXPECT_EQ(control->FindScriptChildOnPage("Fader1|Knob"), nullptr);
  EXPECT_EQ(control->GetChildObject("Knob"), nullptr);
  EXPECT_EQ(control->GetChildCount(), 4);
  EXPECT_EQ(Names(control->GetChildNames()), (Strings{"Label", "Fader1|K", "Fader1|K", "Fader1|K"}));
  EXPECT_EQ(control->GetChildObjects().GetCount(), 4);
}

// The control's child list does not own the children on its page: one the
// page let go of and deleted (as deleting it on the page does) is no child
// to find, remove or rename any more, and is never read.
TEST_F(ScriptChildrenTest, AChildDeletedOnThePageIsNeitherFoundNorRemovedNorRenamed) {
  Put(main, "Fader1");
  CScript* control = Put(main, "Fader1");
  CDrawObj* knob = control->AddChildObject(3, "Knob", TRUE);
  CDrawObj* label = control->AddChildObject(16, "Label", TRUE);
  ASSERT_NE(knob, nullptr);
  ASSERT_NE(label, nullptr);
  main->RemoveObject(knob);
  delete knob;
  EXPECT_EQ(control->GetChildObject("Knob"), nullptr);
  EXPECT_EQ(control->GetChildObject("Label"), label);
  const int pageObjects = main->GetObjectList()->GetCount();
  EXPECT_EQ(control->RemoveChildObject("Knob"), 0);
  EXPECT_EQ(main->GetObjectList()->GetCount(), pageObjects);
  control->AddNameProperty(nullptr);
  EXPECT_EQ(control->GetObjectName(), "Fader1_2");
  EXPECT_EQ(label->GetObjectName(), "Fader1_2|Label");
  EXPECT_EQ(Names(control->GetChildNames()), (Strings{"Fader1_2|Label"}));
  EXPECT_EQ(Objects(control->GetChildObjects()), (std::vector<CDrawObj*>{label}));

  // Deleting the children takes only those still there.
  CScript* dimmer = Put(main, "Dimmer");
  CDrawObj* gone = dimmer->AddChildObject(2, "Frame", TRUE);
  CDrawObj* kept = dimmer->AddChildObject(16, "Text", TRUE);
  main->RemoveObject(gone);
  delete gone;
  const int before = main->GetObjectList()->GetCount();
  EXPECT_EQ(dimmer->DeleteChildObjects(), 1);
  EXPECT_EQ(main->GetObjectList()->GetCount(), before - 1);
  EXPECT_FALSE(Holds(main, kept));
  EXPECT_TRUE(dimmer->GetChildObjects().IsEmpty());
}

TEST_F(ScriptChildrenTest, MovingAChildToTheBackPutsItsNameFirstUntilTheListIsRebuilt) {
  CScript* control = Put(main, "F");
  CDrawObj* a = control->AddChildObject(2, "A", TRUE);
  CDrawObj* b = control->AddChildObject(2, "B", TRUE);
  CDrawObj* c = control->AddChildObject(2, "C", TRUE);
  control->MoveChildName(c, 0);
  EXPECT_EQ(Names(control->GetChildNames()), (Strings{"F|C", "F|A", "F|B"}));
  CStringArray names;
  names.Add("stale");
  control->RebuildChildList(names);
  EXPECT_EQ(Names(names), (Strings{"F|A", "F|B", "F|C"}));
  EXPECT_EQ(Objects(control->GetChildObjects()), (std::vector<CDrawObj*>{a, b, c}));
  // The list itself keeps its order until it takes the rebuilt names.
  EXPECT_EQ(Names(control->GetChildNames()), (Strings{"F|C", "F|A", "F|B"}));
}

TEST_F(ScriptChildrenTest, AnExistingObjectIsAttachedAsAChild) {
  CScript* control = Put(main, "F");
  CDrawObj* text = control->AddChildObject(16, "T", TRUE);
  auto* button = CQWNObjectFactory().NewObject(20, TRUE, 0, 0, 10, 10);
  main->GetObjectList()->AddTail(button);
  control->AttachChildObject(main, button, 3, "F|B");
  EXPECT_EQ(button->m_bScriptChild, 1);
  EXPECT_EQ(button->GetObjectName(), "F|B");
  // A push button goes first in the list of objects, its name last.
  EXPECT_EQ(Objects(control->GetChildObjects()), (std::vector<CDrawObj*>{button, text}));
  EXPECT_EQ(Names(control->GetChildNames()), (Strings{"F|T", "F|B"}));
  EXPECT_EQ(control->GetChildCount(), 2);
  // A kind the design script has no children of is not attached.
  auto* line = CQWNObjectFactory().NewObject(4, TRUE, 0, 0, 10, 10);
  main->GetObjectList()->AddTail(line);
  control->AttachChildObject(main, line, 4, "F|L");
  EXPECT_EQ(line->m_bScriptChild, 0);
  EXPECT_EQ(control->GetChildCount(), 2);
}

TEST_F(ScriptChildrenTest, ARenamedControlRenamesItsChildrenAndItsNameProperty) {
  Put(main, "Fader1");
  CScript* control = Put(main, "Fader1");
  CProperty* name = control->GetPropertyTree()->AddChildProperty("Name", "#Name", 2, 0);
  CDrawObj* knob = control->AddChildObject(3, "Knob", TRUE);
  CDrawObj* plain = control->AddChildObject(16, "Plain", FALSE);
  control->AddNameProperty(nullptr);
  EXPECT_EQ(control->GetObjectName(), "Fader1_2");
  EXPECT_EQ(knob->GetObjectName(), "Fader1_2|Knob");
  EXPECT_EQ(plain->GetObjectName(), "Fader1_2|Plain");
  EXPECT_EQ(name->GetValue(), "Fader1_2");
  EXPECT_EQ(Names(control->GetChildNames()), (Strings{"Fader1_2|Knob", "Fader1_2|Plain"}));
  EXPECT_EQ(Objects(control->GetChildObjects()), (std::vector<CDrawObj*>{knob, plain}));
  EXPECT_EQ(control->GetChildObject("Knob"), knob);
}

TEST_F(ScriptChildrenTest, TheChildrenAreDeletedWithTheirNamesKept) {
  CScript* control = Put(main, "F");
  control->AddChildObject(2, "A", TRUE);
  control->AddChildObject(3, "B", TRUE);
  const int pageObjects = main->GetObjectList()->GetCount();
  // In a project no program owns nothing is deleted.
  document->UseProjectContext(nullptr);
  EXPECT_EQ(control->DeleteChildObjects(), 0);
  EXPECT_EQ(main->GetObjectList()->GetCount(), pageObjects);
  document->UseProjectContext(&owner);
  EXPECT_EQ(control->DeleteChildObjects(), 1);
  EXPECT_EQ(main->GetObjectList()->GetCount(), pageObjects - 2);
  EXPECT_EQ(control->GetChildCount(), 0);
  EXPECT_TRUE(control->GetChildObjects().IsEmpty());
  EXPECT_EQ(Names(control->GetChildNames()), (Strings{"F|A", "F|B"}));
}

// A page that holds no object (as a panel that refuses every kind).
class RefusingPage : public CObjectPage {
 public:
  CObjectProject* GetProject() const override { return nullptr; }
  CSize GetPageSize() const override { return CSize(800, 600); }
  CString GetPageName() const override { return "Refusing"; }
  CObList* GetDrawObjList() override { return &objects; }
  CObList objects;
};

TEST_F(ScriptChildrenTest, AChildThePageRefusesIsStillTheControlsChild) {
  RefusingPage page;
  CScript control(CRect(0, 0, 50, 50), TRUE);
  control.SetObjectName("F");
  control.SetPageItem(&page);
  CDrawObj* child = control.AddChildObject(2, "A", TRUE);
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(page.objects.IsEmpty());
  EXPECT_EQ(control.GetChildObject("A"), child);
  EXPECT_EQ(control.GetChildCount(), 1);
  EXPECT_EQ(control.RemoveChildObject("A"), 1);  // the control deletes it
  EXPECT_EQ(control.GetChildCount(), 0);
  control.AddChildObject(2, "B", TRUE);  // goes with the control
}

TEST_F(ScriptChildrenTest, TheControlsJoinLinesAreItsChildrens) {
  CScript* control = Put(main, "F");
  EXPECT_EQ(control->ExportJoinList(), "");
  CDrawObj* a = control->AddChildObject(3, "A", TRUE);
  CDrawObj* b = control->AddChildObject(7, "B", TRUE);
  a->m_nInactiveModeJoin = 11;
  b->m_nInactiveModeJoin = 12;
  const CString expected = a->ExportJoinList() + b->ExportJoinList();
  EXPECT_FALSE(a->ExportJoinList().IsEmpty());
  EXPECT_FALSE(b->ExportJoinList().IsEmpty());
  EXPECT_EQ(control->ExportJoinList(), expected);
  // A child the page no longer holds is no child any more.
  main->RemoveObject(b);
  std::unique_ptr<CDrawObj> gone(b);
  EXPECT_EQ(control->ExportJoinList(), a->ExportJoinList());
}

TEST_F(ScriptChildrenTest, ACopyTakesTheNamesPackageAndPropertiesButNotTheChildren) {
  CScript* control = Place(main, "Meter");
  control->AddChildObject(3, "Knob", TRUE);
  control->AddChildObject(16, "Label", TRUE);
  control->Package().m_strVersion = "1.2";
  control->Package().m_strRuntimeFile = "meter.js";
  CProperty* colour = control->GetPropertyTree()->AddChildProperty("Colour", "#Colour", 2, 0);
  colour->SetValue("red");
  control->GetInactivePropState(0)->SetFaceColor(RGB(1, 2, 3));
  control->m_nInactiveModeJoin = 7;
  const int pageObjects = main->GetObjectList()->GetCount();

  std::unique_ptr<CDrawObj> loose(control->Clone(nullptr));
  auto* copy = dynamic_cast<CScript*>(loose.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->m_position, control->m_position);
  EXPECT_EQ(copy->GetObjectName(), "Meter");
  EXPECT_EQ(copy->GetPropertyTree()->GetName(), "Meter");
  EXPECT_EQ(Names(copy->GetChildNames()), (Strings{"Meter|Knob", "Meter|Label"}));
  EXPECT_EQ(copy->GetChildCount(), 2);
  EXPECT_TRUE(copy->GetChildObjects().IsEmpty());
  EXPECT_EQ(copy->Package().m_strControlName, "Meter");
  EXPECT_EQ(copy->Package().m_strVersion, "1.2");
  EXPECT_EQ(copy->Package().m_strRuntimeFile, "meter.js");
  CProperty* copied = copy->GetPropertyTree()->FindPropertyByName("#Colour", 1);
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, colour);
  EXPECT_EQ(copied->GetValue(), "red");
  EXPECT_EQ(copied->GetOwningObject(), copy);
  ASSERT_NE(copy->GetPropertyTree()->FindPropertyByName("#CtrlName", 1), nullptr);
  EXPECT_EQ(copy->GetInactivePropState(0)->GetFaceColor(), RGB(1, 2, 3));
  EXPECT_NE(copy->GetInactivePropState(0), control->GetInactivePropState(0));
  EXPECT_EQ(copy->m_nInactiveModeJoin, 7);
  EXPECT_EQ(copy->GetFillMode(), control->GetFillMode());
  EXPECT_EQ(main->GetObjectList()->GetCount(), pageObjects);

  // Onto a page: 8 pixels off, and the page holds it.
  CDrawObj* placed = control->Clone(main, FALSE, TRUE);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->m_position, CRect(18, 18, 118, 68));
  EXPECT_TRUE(Holds(main, placed));
  EXPECT_EQ(placed->GetPageItem(), main);
}

// A stored control writes the names of the children its page holds; a
// read one takes its package's names from its properties.
TEST_F(ScriptChildrenTest, TheRecordCarriesTheChildrenOfThePageAndTheReadControlItsPackage) {
  CScript* control = Place(main, "Meter");
  CDrawObj* knob = control->AddChildObject(3, "Knob", TRUE);
  control->AddChildObject(3, "Gone", TRUE);
  control->RemoveChildObject("Gone");
  control->AddChildName("Meter|Missing");
  (void)knob;
  const auto bytes = Store([&](CArchive& ar) { control->Serialize(ar); });
  EXPECT_EQ(Names(control->GetChildNames()), (Strings{"Meter|Knob"}));

  CScript read;
  Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
  EXPECT_EQ(read.GetObjectName(), "Meter");
  EXPECT_EQ(Names(read.GetChildNames()), (Strings{"Meter|Knob"}));
  EXPECT_EQ(read.GetChildCount(), 1);
  EXPECT_EQ(read.Package().m_strControlName, "Meter");
  EXPECT_EQ(read.Package().m_strPackageName, "Meters");
  EXPECT_EQ(read.GetPropertyTree()->GetName(), "Meter");

  // A control on no page keeps the names it has.
  CScript loose(CRect(0, 0, 10, 10), TRUE);
  loose.AddChildName("X|A");
  const auto looseBytes = Store([&](CArchive& ar) { loose.Serialize(ar); });
  CScript again;
  Load(looseBytes, [&](CArchive& ar) { again.Serialize(ar); });
  EXPECT_EQ(Names(again.GetChildNames()), (Strings{"X|A"}));
}

}  // namespace

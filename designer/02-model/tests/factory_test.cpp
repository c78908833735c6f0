// The object factory: every type id gives an object of its class or the
// placeholder, with its default states; pages give nothing.
#include <gtest/gtest.h>

#include <memory>

#include "model_test_support.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/unknown.h"
#include "record_tables.h"
#include "test_objects.h"
#include "test_page.h"

using namespace modeltest;

namespace {

class FactoryTest : public ModelTest {};

std::unique_ptr<CDrawObj> Make(int typeId, BOOL states = TRUE) {
  CQWNObjectFactory factory;
  return std::unique_ptr<CDrawObj>(factory.NewObject(typeId, states, 10, 20, 110, 70));
}

TEST_F(FactoryTest, EveryTypeIdWithoutAClassGivesAPlaceholderThatKeepsTheId) {
  for (int id = -3; id <= 45; ++id) {
    SCOPED_TRACE(id);
    std::unique_ptr<CDrawObj> object = Make(id);
    if (id == 21 || id == 22) {
      EXPECT_EQ(object, nullptr);
      continue;
    }
    ASSERT_NE(object, nullptr);
    if (CQWNObjectFactory::FindClass(id)) continue;  // a kind with its own class
    auto* unknown = DYNAMIC_DOWNCAST(CUnknown, object.get());
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->GetTypeCode(), id);
    EXPECT_EQ(unknown->GetTypeNameText(), "Unknown");
    EXPECT_EQ(unknown->GetReplacedClassId(), 0);
    EXPECT_EQ(unknown->GetClassID(), CUnknown::kClassId);
    EXPECT_EQ(RectText(object->GetPosition()), "10,20,110,70");
    // Its default states: one plain state in each list, current.
    ASSERT_NE(object->GetInactivePropState(-1), nullptr);
    ASSERT_NE(object->GetActivePropState(-1), nullptr);
    EXPECT_EQ(object->GetInactiveStateList()->GetCount(), 1);
    EXPECT_EQ(object->GetActiveStateList()->GetCount(), 1);
    EXPECT_EQ(object->GetInactivePropState(-1)->GetActiveFlag(), 0);
    EXPECT_EQ(object->GetActivePropState(-1)->GetActiveFlag(), 1);
    EXPECT_EQ(pnlGetCurrectObjID(), CUnknown::kClassId);  // the placeholder's states told the library
  }
}

BOOL g_lastFlag = -1;

CDrawObj* MakeTestObject(const CRect& rect, BOOL states, const qvpanelcaps::PanelRef&) {
  g_lastFlag = states;
  auto* o = new CTestObject(rect);
  o->m_nShape = 2;
  return o;
}

TEST_F(FactoryTest, RegisteredClassesAreCreatedWithTheFlagAndPanelAdjustments) {
  const auto previous = CQWNObjectFactory::RegisterClass(5, &MakeTestObject);
  {
    std::unique_ptr<CDrawObj> object = Make(5, FALSE);
    ASSERT_NE(DYNAMIC_DOWNCAST(CTestObject, object.get()), nullptr);
    EXPECT_EQ(g_lastFlag, FALSE);
    EXPECT_EQ(pnlGetCurrectObjID(), 5);
    // On a rich panel the constructor's shape stays.
    EXPECT_EQ(object->GetShape(), 2);
    EXPECT_EQ(object->m_bAliased, 0);
  }
  for (const char* panel : {"TEST-RICH4", "TEST-CODE8"}) {
    Use(panel);
    EXPECT_EQ(Make(5)->GetShape(), 2) << panel;
  }
  Use("TEST-PLAIN");
  {
    std::unique_ptr<CDrawObj> object = Make(5);
    EXPECT_EQ(object->GetShape(), 0);
    EXPECT_EQ(object->m_bAliased, 1);
    EXPECT_EQ(g_lastFlag, TRUE);
  }
  CQWNObjectFactory::RegisterClass(5, previous);
  // The class registered before makes type 5 again (the placeholder when
  // there was none).
  EXPECT_EQ(CQWNObjectFactory::FindClass(5), previous);
  if (!previous) {
    EXPECT_NE(DYNAMIC_DOWNCAST(CUnknown, Make(5).get()), nullptr);
  }
}

TEST_F(FactoryTest, PlaceholderAndObjectShapesFollowThePanelDefaults) {
  Use("TEST-RICH");
  EXPECT_EQ(Make(0)->GetShape(), 3);
  Use("TEST-CODE12");
  EXPECT_EQ(Make(0)->GetShape(), 0);
  Use("TEST-LIMITS");  // property 122 value 2 answers 1
  EXPECT_EQ(CTestObject().GetShape(), 0);
}

TEST_F(FactoryTest, PlaceholderRecordsInBothDocumentForms) {
  CUnknown source(CRect(1, 2, 3, 4), 26, "Sound", nullptr);
  source.SetMainJoin(9);
  for (int fileVersion : {2100, 6200}) {
    const auto bytes = Store([&](CArchive& ar) { source.Serialize(ar); }, Form{fileVersion, false});
    CUnknown read;
    EXPECT_EQ(Load(
                  bytes, [&](CArchive& ar) { read.Serialize(ar); }, Form{fileVersion, false}),
              0u)
        << fileVersion;
    EXPECT_EQ(read.GetMainJoin(), 9);
    // The legacy form carries the type name; the current form the rectangle's part alone.
    EXPECT_EQ(read.GetTypeNameText(), fileVersion < 2200 ? "Sound" : "Unknown");
    EXPECT_NE(read.GetInactivePropState(-1), nullptr);
  }
  // The tagged switch does not change the placeholder's form.
  const auto current = Store([&](CArchive& ar) { source.Serialize(ar); }, Form{6200, false});
  const auto tagged = Store([&](CArchive& ar) { source.Serialize(ar); }, Form{6200, true});
  EXPECT_EQ(qvtest::Hex(current), qvtest::Hex(tagged));
}

TEST_F(FactoryTest, TypeNamesComeFromTheStringTable) {
  struct Owner : CTestObject {
    int id;
    explicit Owner(int i) : id(i) {}
    int GetClassID() const override { return id; }
  };
  EXPECT_EQ(Owner(20).GetTypeName(), "Button");
  EXPECT_EQ(Owner(10).GetTypeName(), "Subpage Reference");
  EXPECT_EQ(Owner(30).GetTypeName(), "Embeded App");
  EXPECT_EQ(Owner(28).GetTypeName(), "Unknown");
  EXPECT_EQ(CUnknown().GetTypeName(), "Unknown");
}

// A page that holds its objects in a list it can replace in, and answers
// for the kinds the panel holds.
class CReplacingPage : public CTestPage {
 public:
  BOOL IsObjectTypeSupported(int typeId) const override { return typeId != refused; }
  int ReplaceObject(CDrawObj* oldObject, CDrawObj* newObject) override {
    POSITION pos = objects.Find(oldObject);
    if (!pos) return 0;
    objects.SetAt(pos, newObject);
    return 1;
  }
  int refused = 0;
};

TEST_F(FactoryTest, APlaceholderCompilesToAWarningNamingItsPageAndKind) {
  CTestProject project;
  CReplacingPage page;
  page.project = &project;
  auto* placeholder = page.Add(new CUnknown(CRect(1, 2, 30, 40), CUnknown::kClassId, "Sound", nullptr));
  EXPECT_EQ(placeholder->CompileForPanel(nullptr), 0);
  ASSERT_EQ(project.warnings.size(), 1u);
  EXPECT_EQ(project.warnings[0].first, "[Main]:[Sound]:Unknown object has not been compiled");
  EXPECT_EQ(project.warnings[0].second, 0);
}

TEST_F(FactoryTest, APlaceholderRefusesEditingWithAMessage) {
  CTestProject project;
  CTestPage page;
  page.project = &project;
  CUnknown* placeholder = page.Add(new CUnknown(CRect(1, 2, 30, 40), CUnknown::kClassId, "Sound", nullptr));
  EXPECT_EQ(placeholder->ShowPropertiesDialog(nullptr), 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "Cannot edit this object because it is not supported by the project target or is not recognized by this "
            "version of the application.");
}

TEST_F(FactoryTest, APlaceholderGivesWayToItsKindOnceThePanelHoldsItAgain) {
  const auto previous = CQWNObjectFactory::RegisterClass(5, &MakeTestObject);
  {
    CTestProject project;
    project.panelType = "TEST-RICH";
    CReplacingPage page;
    page.project = &project;
    CTestObject text(CRect(0, 0, 1, 1));
    const CRect where(10, 20, 110, 70);
    auto* placeholder = page.Add(new CUnknown(where, CUnknown::kClassId, "Text", &text));
    ASSERT_EQ(placeholder->GetReplacedClassId(), 5);

    // The panel still refuses the kind: the placeholder stays.
    page.refused = 5;
    EXPECT_FALSE(placeholder->ReplaceIfSupported());
    EXPECT_EQ(page.objects.GetHead(), placeholder);
    EXPECT_EQ(placeholder->CheckPanelSupport(320, 240, 0, "TEST-RICH", 320, 240, 0, "TEST-RICH", 0), 0);

    // Once it holds it: a default object of the kind at the same place,
    // and the placeholder is left to the caller of the panel check.
    page.refused = 0;
    EXPECT_EQ(placeholder->CheckPanelSupport(320, 240, 0, "TEST-RICH", 320, 240, 0, "TEST-RICH", 0), 1);
    std::unique_ptr<CDrawObj> gone(placeholder);
    auto* made = DYNAMIC_DOWNCAST(CTestObject, static_cast<CObject*>(page.objects.GetHead()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_position, where);
    EXPECT_EQ(made->GetPageItem(), &page);

    // A placeholder of no known kind stays what it is.
    auto* unknown = page.Add(new CUnknown(where, 40, "Unknown", nullptr));
    EXPECT_FALSE(unknown->ReplaceIfSupported());
    EXPECT_EQ(page.objects.GetTail(), unknown);
  }
  CQWNObjectFactory::RegisterClass(5, previous);
}

TEST_F(FactoryTest, AClonedPlaceholderKeepsTheNameButNotTheReplacedKind) {
  CTestObject text(CRect(0, 0, 1, 1));
  CUnknown placeholder(CRect(5, 6, 50, 60), CUnknown::kClassId, "Clock", &text);
  std::unique_ptr<CDrawObj> copy(placeholder.Clone(nullptr));
  auto* clone = DYNAMIC_DOWNCAST(CUnknown, copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetTypeNameText(), "Clock");
  EXPECT_EQ(clone->m_position, CRect(5, 6, 50, 60));
  EXPECT_EQ(clone->GetReplacedClassId(), 0);
}

}  // namespace

namespace {

// ---- Placeholders made by their class name, as a project's read makes them ----

const char* const kPlaceholderClass = "FF FF 66 00 08 00 'CUnknown'";  // a new class, schema 102

// The legacy form (documents below 2200): the drawing object's legacy
// fields, the rectangle's frame, then the type name and the replaced id.
const char* const kLegacyPlaceholderFields =
    "3A 18 00 00"                                       // record version 6202
    " 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00"  // rectangle
    " 01 00 00 00 09 00 00 00 00 00 00 00 00"           // option, join 9, join name, shows active
    " 00 00 00 00 66 55 44 00 00 00 00 00 00 00"        // active brush: face 0x445566
    " 00 00 00 00 33 22 11 00 00 00 00 00 00 00"        // inactive brush: face 0x112233
    " 00 00 00 00 00 00 00 00 00 00 00 00"              // page size, option
    " 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00"  // edit type and options
    " 00 00 00 00 00 00 00 00 00 00 00 00 00 00"        // two texts, groups, anchors, option
    " 03 00 99 88 77 00 CC BB AA 00"                    // frame width 3, inactive and active frames
    " 05 'Sound' 1A 00 00 00";                          // type name, replaced type id 26
// Where the inactive face colour starts in those fields.
constexpr size_t kLegacyInactiveFaceAt = 4 + 16 + 13 + 14 + 4;

// The current form: the drawing object's current fields alone; no state
// is stored.
const char* const kCurrentPlaceholderFields =
    "3A 18 00 00"                                       // record version 6202
    " 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00"  // rectangle
    " 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"  // shape, style, shows active, panel join
    " 09 00 00 00 00"                                   // join 9, join name
    " 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 01 00 00 00"  // keys, counts
    " 00 00"                                                                                // description, project path
    " 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"                                      // options, locked
    " 04 'None' 00 FF 00 00 00"                               // theme style, text, simulation mode
    " 00 00 00 00 00 00 00 00 02 00 00 00"                    // option, aliased, corner radius
    " 00 00 00 00 00 00 00 00"                                // names, script child, texts
    " 01 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00"        // options, touch index
    " 00 00 00 00 00 00 00 00 00 00 00 00"                    // highlighted keys and flag
    " 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00"  // edit type, options, two texts
    " 00 00 00 00 00 00 00 00 00 00 00 00 00";                // groups, option, text, anchors

std::string Spec(const char* a, const char* b) { return std::string(a) + " " + b; }

// What a placeholder read ends with: one state in each list, current, owned
// by it, with the faces and frames its record gave (the defaults where the
// record holds none).
struct PlaceholderLooks {
  COLORREF inactiveFace, activeFace;
  int frameWidth;
  COLORREF inactiveFrame, activeFrame;
};

void ExpectPlaceholderStates(CDrawObj* object, const PlaceholderLooks& looks) {
  ASSERT_NE(object, nullptr);
  ASSERT_NE(object->GetInactiveStateList(), nullptr);
  ASSERT_NE(object->GetActiveStateList(), nullptr);
  ASSERT_EQ(object->GetInactiveStateList()->GetCount(), 1);
  ASSERT_EQ(object->GetActiveStateList()->GetCount(), 1);
  CDrawObjPropState* inactive = object->GetInactivePropState(-1);
  CDrawObjPropState* active = object->GetActivePropState(-1);
  EXPECT_EQ(inactive, object->GetInactiveStateList()->GetHead());
  EXPECT_EQ(active, object->GetActiveStateList()->GetHead());
  ASSERT_NE(inactive, nullptr);
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(inactive->GetActiveFlag(), 0);
  EXPECT_EQ(active->GetActiveFlag(), 1);
  EXPECT_EQ(inactive->GetOwner(), object);
  EXPECT_EQ(active->GetOwner(), object);
  EXPECT_EQ(inactive->GetFaceColor(), looks.inactiveFace);
  EXPECT_EQ(active->GetFaceColor(), looks.activeFace);
  EXPECT_EQ(inactive->GetFrameWidth(), looks.frameWidth);
  EXPECT_EQ(active->GetFrameWidth(), looks.frameWidth);
  EXPECT_EQ(inactive->GetFrameColor(), looks.inactiveFrame);
  EXPECT_EQ(active->GetFrameColor(), looks.activeFrame);
}

TEST_F(FactoryTest, PlaceholdersReadByClassNameEndWithTheirStates) {
  struct Case {
    const char* form;
    int fileVersion;
    const char* fields;
    PlaceholderLooks looks;
    const char* typeName;
    int replaced;
  };
  const Case cases[] = {
      {"legacy", 2100, kLegacyPlaceholderFields, {0x112233, 0x445566, 3, 0x778899, 0xAABBCC}, "Sound", 26},
      {"current", 6200, kCurrentPlaceholderFields, {0xC0C0C0, 0xC0C0C0, 1, 0xC0C0C0, 0xC0C0C0}, "Unknown", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    std::unique_ptr<CObject> read;
    const std::vector<BYTE> bytes = qvtest::Bytes(Spec(kPlaceholderClass, c.fields));
    EXPECT_EQ(Load(
                  bytes, [&](CArchive& ar) { read = ar.ReadRequiredObject(RUNTIME_CLASS(CDrawObj), "a page object"); },
                  Form{c.fileVersion, false}),
              0u);
    auto* placeholder = DYNAMIC_DOWNCAST(CUnknown, read.get());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(RectText(placeholder->GetPosition()), "1,2,3,4");
    EXPECT_EQ(placeholder->GetMainJoin(), 9);
    EXPECT_EQ(placeholder->GetTypeNameText(), c.typeName);
    EXPECT_EQ(placeholder->GetTypeCode(), CUnknown::kClassId);
    EXPECT_EQ(placeholder->GetReplacedClassId(), c.replaced);
    ExpectPlaceholderStates(placeholder, c.looks);
    // Written again, it gives the same record.
    EXPECT_EQ(qvtest::Hex(Store([&](CArchive& ar) { ar.WriteObject(placeholder); }, Form{c.fileVersion, false})),
              qvtest::Hex(bytes));
  }
}

TEST_F(FactoryTest, APlaceholderCutInItsStatesFailsAndThePlaceholdersBeforeItKeepTheirs) {
  // Two legacy placeholders in a list; the second ends inside its
  // inactive face colour.
  std::vector<BYTE> bytes = qvtest::Bytes("02 00 " + Spec(kPlaceholderClass, kLegacyPlaceholderFields) + " 01 80 " +
                                          kLegacyPlaceholderFields);
  const size_t secondFields = bytes.size() - qvtest::Bytes(kLegacyPlaceholderFields).size();
  bytes.resize(secondFields + kLegacyInactiveFaceAt + 2);
  CObjectList list;
  std::string message;
  CArchiveException::Cause cause = CArchiveException::none;
  try {
    Load(
        bytes, [&](CArchive& ar) { list.Serialize(ar); }, Form{2100, false});
  } catch (const CArchiveException& e) {
    cause = e.m_cause;
    message = e.GetErrorMessage().GetString();
  }
  EXPECT_EQ(cause, CArchiveException::endOfFile);
  EXPECT_EQ(message, "Archive error: reached the end of the data before the record was complete.");
  ASSERT_EQ(list.GetCount(), 1);
  auto* first = DYNAMIC_DOWNCAST(CUnknown, list.GetList().GetHead());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetTypeNameText(), "Sound");
  ExpectPlaceholderStates(first, {0x112233, 0x445566, 3, 0x778899, 0xAABBCC});
}

}  // namespace

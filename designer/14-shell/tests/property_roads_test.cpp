// Every property of every kind of page object along each road that reads
// or writes it: the grid's catalogue (its accessors, and a row applied as
// an undo step), Object Defaults (its roles, which reach the catalogue's
// fields) and the configuration tool's property joins (the catalogue's
// fields of the tool's road among them) and the keys of the tool's records
// that name an object's own fields. A value written along one road is the
// value every other road that holds the same field then reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "qvpropgrid/catalogue.h"
#include "qvdocument/prjdoc.h"
#include "qvobjdialogs/graphicpage.h"
#include "qvobjdialogs/monodialogs.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvobjdialogs/textpage.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/liststates.h"
#include "qvmodel/scrolllistitem.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/scrolllist.h"
#include "qvobjects/vscrolllist.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/pnl.h"
#include "qvpropgrid/gridmanager.h"
#include "qvshell/objectdefaults.h"
#include "qvshell/shell.h"
#include "qvshell/toollink.h"
#include "qvshell/toolpropertyids.h"
#include "qvshell/toolrecordfields.h"
#include "qvundo/actionhistory.h"
#include "quiet_grid.h"
#include "shell_test_support.h"

namespace property_roads {

using qv::automation::CToolPropertyIds;
using qv::automation::FindRecordField;
using qv::automation::ReadRecordField;
using qv::automation::RecordField;
using qv::automation::WriteRecordField;
using qv::propgrid::CatalogueEntry;
using qv::propgrid::Form;
using qv::propgrid::Scope;
using qv::shell::CKindDefaultsTarget;
using qv::shell::DefaultsHolder;
using qv::shell::DefaultsRole;
namespace prop = qv::propgrid::prop;

// The kinds of page object the program makes.
const int kKinds[] = {1,  2,  4,  5,  6,  7,  8,  10, 11, 12, 13, 14, 15, 16,
                      17, 18, 19, 20, 23, 24, 25, 27, 30, 32, 33, 34, 36, 39};

// The state groups of the catalogue's state ids: the inactive and the
// active states (the id plus 3000), with the holder Object Defaults
// names them by.
struct Group {
  int offset;
  DefaultsHolder holder;
};
const Group kGroups[] = {{0, DefaultsHolder::kInactive}, {3000, DefaultsHolder::kActive}};

// The roles of Object Defaults that hold a number (texts and fonts are
// compared by the Object Defaults tests themselves).
const DefaultsRole kNumberRoles[] = {
    DefaultsRole::kFaceColor,        DefaultsRole::kFaceColorFlags,
    DefaultsRole::kFillColor,        DefaultsRole::kFrameColor,
    DefaultsRole::kFrameWidth,       DefaultsRole::kLoopLiter,
    DefaultsRole::kLoopDarker,       DefaultsRole::kDeltaLiter,
    DefaultsRole::kDeltaDarker,      DefaultsRole::kMultiBorderStyle,
    DefaultsRole::kTextColor,        DefaultsRole::kTextSector,
    DefaultsRole::kTextFringing,     DefaultsRole::kIndirectTextJoin,
    DefaultsRole::kIndirectTextFlag, DefaultsRole::kGraphicsMode,
    DefaultsRole::kBleedColor,       DefaultsRole::kTransparent,
    DefaultsRole::kDither,           DefaultsRole::kDitherStyle,
    DefaultsRole::kForeColor,        DefaultsRole::kForeColorFlag,
    DefaultsRole::kBackColor,        DefaultsRole::kBackColorFlag,
    DefaultsRole::kGraphicSector,    DefaultsRole::kCompression,
    DefaultsRole::kStretch,          DefaultsRole::kTimeFormat,
    DefaultsRole::kTimerFormat,      DefaultsRole::kBlinking,
    DefaultsRole::kDigits,           DefaultsRole::kDecimalPos,
    DefaultsRole::kHexDecimal,       DefaultsRole::kPrefix,
    DefaultsRole::kSuffix,           DefaultsRole::kRange,
    DefaultsRole::kPrecision,        DefaultsRole::kSymbol,
    DefaultsRole::kGaugeType,        DefaultsRole::kDimension,
    DefaultsRole::kLineThickness,    DefaultsRole::kLineDirection,
    DefaultsRole::kPolarity,         DefaultsRole::kDirection,
    DefaultsRole::kJoinNumber,       DefaultsRole::kShape,
    DefaultsRole::kBorderStyle,      DefaultsRole::kShowActive,
    DefaultsRole::kSyncStates,       DefaultsRole::kSizeBase,
    DefaultsRole::kLineWidth,        DefaultsRole::kVideoInput,
    DefaultsRole::kSizePreset,       DefaultsRole::kAspectPreset,
    DefaultsRole::kTouchAndGrow,     DefaultsRole::kKeepAspect,
    DefaultsRole::kPreset,           DefaultsRole::kDisplayMode,
    DefaultsRole::kPercentX,         DefaultsRole::kPercentY,
    DefaultsRole::kOffsetX,          DefaultsRole::kOffsetY,
    DefaultsRole::kDitherMode,       DefaultsRole::kMode,
    DefaultsRole::kVisible,
};

using shelltest::QuietGrid;
using QuietMessages = shelltest::RecordedGridMessages;

// One place a road keeps a number: an entry of the catalogue (its id with
// the group's offset), a role of Object Defaults, or a tool property id.
struct Spot {
  char road;  // 'c' catalogue, 'd' Object Defaults, 't' the tool's joins, 'r' the tool's record keys
  int id;     // the catalogue's or the tool's id; the role for Object Defaults; a record key's field
  DefaultsHolder holder = DefaultsHolder::kObject;
  bool operator<(const Spot& o) const {
    if (road != o.road) return road < o.road;
    if (id != o.id) return id < o.id;
    return static_cast<int>(holder) < static_cast<int>(o.holder);
  }
  bool operator==(const Spot& o) const { return road == o.road && id == o.id && holder == o.holder; }
};

std::string Name(const Spot& p) {
  const char* holder = p.holder == DefaultsHolder::kInactive ? "I" : p.holder == DefaultsHolder::kActive ? "A" : "O";
  switch (p.road) {
    case 'c': return "grid " + std::to_string(p.id);
    case 'd': return std::string("defaults ") + holder + " role " + std::to_string(p.id);
    case 'r': return std::string("record ") + holder + " field " + std::to_string(p.id);
    default: return "tool " + std::to_string(p.id);
  }
}

bool IsJoinForm(Form form) { return form == Form::JoinDigital || form == Form::JoinAnalog || form == Form::JoinSerial; }

class PropertyRoadsTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_EQ(pnlSetCurrentPanelType("QV-3500"), PNL_OK);
    document = std::make_unique<CPrjDoc>();
    document->SetPanelType("QV-3500");
    manager = std::make_unique<CPropertyGridManager>();
    manager->SetGrid(&grid);
    manager->SetMessages(&messages);
  }
  void TearDown() override {
    manager.reset();
    document.reset();
    ShellTest::TearDown();
  }

  // An object of the kind on a page of its own (the page owns it, so that
  // the grid's edits become the page's undo steps).
  CDrawObj* Place(int kind) {
    const std::string name = "Kind " + std::to_string(kind);
    page = document->CreatePageItem(name.c_str(), FALSE);
    if (!page) return nullptr;
    CQWNObjectFactory factory;
    auto* made = static_cast<CDrawObj*>(factory.NewObject(kind, TRUE, 10, 20, 110, 70));
    if (!made) return nullptr;
    made->SetPageItem(page);
    page->GetObjectList()->AddTail(made);
    return made;
  }

  // The object selected and shown in the grid: the grid's tree of it.
  CProperty* ShowInGrid(CDrawObj* object) {
    manager->SetSelectedObjects({object});
    manager->ShowObjectProperties(object, document.get(), 0, nullptr, 0);
    return manager->GetCurrentTree();
  }

  static CDrawObjPropState* StateOf(CDrawObj& object, int offset) {
    return offset == 0 ? object.GetInactivePropState(0) : object.GetActivePropState(0);
  }

  // The plain catalogue entries of the kind with number accessors, each
  // with the group offsets it is read in.
  static std::vector<std::pair<const CatalogueEntry*, int>> Entries(CDrawObj& object) {
    std::vector<std::pair<const CatalogueEntry*, int>> out;
    const int kind = object.GetClassID();
    for (const CatalogueEntry* e = qv::propgrid::CatalogueBegin(); e != qv::propgrid::CatalogueEnd(); ++e) {
      if (e->classes && !(e->classes & (std::uint64_t{1} << kind))) continue;
      if (!e->get || !e->set || e->form == Form::Rule) continue;
      if (qv::propgrid::FindCatalogueEntry(e->id, kind) != e) continue;
      if (e->scope == Scope::Object) {
        out.emplace_back(e, 0);
        continue;
      }
      for (const Group& g : kGroups)
        if (StateOf(object, g.offset)) out.emplace_back(e, g.offset);
    }
    return out;
  }

  // Every number each road keeps for the object.
  std::map<Spot, long> Snapshot(CDrawObj& object) {
    std::map<Spot, long> all;
    for (const auto& [e, offset] : Entries(object))
      all[{'c', e->id + offset}] = e->get(object, e->scope == Scope::State ? StateOf(object, offset) : nullptr);
    CKindDefaultsTarget defaults(object);
    for (DefaultsHolder h : {DefaultsHolder::kInactive, DefaultsHolder::kActive, DefaultsHolder::kObject})
      for (DefaultsRole r : kNumberRoles)
        if (defaults.HasValue(h, r)) all[{'d', static_cast<int>(r), h}] = defaults.GetValue(h, r);
    for (int id : ToolIds(object)) all[{'t', id}] = CToolPropertyIds::GetDrawObjPropertyJoin(id, object, 0);
    // The record's number and switch keys: the object's own, and the
    // indirect-text switch of the first inactive and active states.
    CString text;
    for (const char* key : {"LOCALFEEDBACK", "LOCALFBDURATION", "LIST_STATICITEM_COUNT", "NAV_ENABLED"})
      if (const RecordField* f = FindRecordField(key, false); f && ReadRecordField(*f, object, nullptr, text))
        all[{'r', f->field}] = std::atol(text.GetString());
    const RecordField* indirect = FindRecordField("INDIRECTTEXT", true);
    for (const Group& g : kGroups)
      if (CDrawObjPropState* state = StateOf(object, g.offset);
          state && ReadRecordField(*indirect, object, state, text))
        all[{'r', indirect->field, g.holder}] = std::atol(text.GetString());
    return all;
  }

  // The tool's ids for the object: those of the catalogue's join entries
  // and of the catalogue's fields that only the tool's road reaches (a
  // subpage reference's offsets and show, hide and toggle joins, a
  // vertical list's further joins, an animation's joins as the tool
  // numbers them).
  static std::set<int> ToolIds(CDrawObj& object) {
    std::set<int> ids;
    for (const auto& [e, offset] : Entries(object))
      if (IsJoinForm(e->form)) ids.insert(e->id + offset);
    for (const CatalogueEntry* e = qv::propgrid::FieldsBegin(); e != qv::propgrid::FieldsEnd(); ++e)
      // The fields numbered beyond the panel library's ids are the
      // records' (read by their keys), none of them a join.
      if ((e->roads & qv::propgrid::kToolRoad) && e->id < prop::FieldTwentyFourHour &&
          qv::propgrid::FindField(qv::propgrid::kToolRoad, e->id, object, nullptr))
        ids.insert(e->id);
    return ids;
  }

  // Whether a record key of the field is a switch ("1" or "0").
  static bool IsSwitch(int field) {
    for (const char* key : {"NAV_ENABLED", "INDIRECTTEXT"})
      if (const RecordField* f = FindRecordField(key, false); f && f->field == field)
        return f->form == qv::automation::RecordFieldForm::kSwitch;
    return false;
  }

  // The places whose number changed between two snapshots.
  static std::set<Spot> Changed(const std::map<Spot, long>& before, const std::map<Spot, long>& after) {
    std::set<Spot> out;
    for (const auto& [place, value] : after) {
      auto was = before.find(place);
      if (was == before.end() || was->second != value) out.insert(place);
    }
    return out;
  }

  QuietGrid grid;
  QuietMessages messages;
  std::unique_ptr<CPrjDoc> document;
  CPrjItem* page = nullptr;
  std::unique_ptr<CPropertyGridManager> manager;
};

// The entries whose accessors give the number as the grid shows it, with
// the difference to the stored field every other road reads.
const std::map<int, int> kShownOffsets = {
    {prop::VideoDefaultInput, -1},  // the inputs are counted from 0 in the grid, from 1 in the object
};

int ShownOffset(const CatalogueEntry& e) {
  auto it = kShownOffsets.find(e.id);
  return it == kShownOffsets.end() ? 0 : it->second;
}

// A number written through a catalogue entry is read by every road that
// holds the same field, and the same number.
TEST_F(PropertyRoadsTest, AValueTheGridWritesIsWhatObjectDefaultsAndTheToolRead) {
  for (int kind : kKinds) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    CDrawObj* object = Place(kind);
    ASSERT_NE(object, nullptr);
    for (const auto& [e, offset] : Entries(*object)) {
      SCOPED_TRACE("grid " + std::to_string(e->id + offset) + " " + e->field);
      CDrawObjPropState* state = e->scope == Scope::State ? StateOf(*object, offset) : nullptr;
      const auto before = Snapshot(*object);
      const int value = e->get(*object, state) == 1 ? 0 : 1;
      e->set(*object, state, value);
      const auto after = Snapshot(*object);
      for (const Spot& p : Changed(before, after)) {
        if (p.road == 'c') continue;
        EXPECT_EQ(after.at(p), value - ShownOffset(*e)) << Name(p) << " reads the field otherwise";
      }
      e->set(*object, state, static_cast<int>(before.at({'c', e->id + offset})));
    }
  }
}

// A number Object Defaults writes into a role is what the catalogue's
// entries of the same field then read.
TEST_F(PropertyRoadsTest, AValueObjectDefaultsWritesIsWhatTheGridReads) {
  for (int kind : kKinds) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    CDrawObj* object = Place(kind);
    ASSERT_NE(object, nullptr);
    CKindDefaultsTarget defaults(*object);
    for (DefaultsHolder h : {DefaultsHolder::kInactive, DefaultsHolder::kActive, DefaultsHolder::kObject})
      for (DefaultsRole r : kNumberRoles) {
        if (!defaults.HasValue(h, r)) continue;
        const Spot role{'d', static_cast<int>(r), h};
        SCOPED_TRACE(Name(role));
        const auto before = Snapshot(*object);
        const long value = before.at(role) == 1 ? 0 : 1;
        defaults.SetValue(h, r, value);
        const auto after = Snapshot(*object);
        for (const Spot& p : Changed(before, after)) {
          if (p.road != 'c') continue;
          const CatalogueEntry* e = qv::propgrid::FindCatalogueEntry(p.id % 3000, kind);
          const int offset = e ? ShownOffset(*e) : 0;
          EXPECT_EQ(after.at(p), value + offset) << Name(p) << " reads the field otherwise";
        }
        defaults.SetValue(h, r, before.at(role));
      }
  }
}

// The fields of Object Defaults that every state answers for and only
// some states keep: the bleed colour, the indicator colour, the graphics
// mode and the dithering.
const std::set<int> kAnsweredByEveryState = {prop::FieldBleedColour, prop::FieldFillColour, prop::FieldGraphicsMode,
                                             prop::FieldStateDither, prop::FieldStateDitherStyle};

// The catalogue's fields beyond the grid's rows are the other roads' own:
// a number written through a field's accessors is what Object Defaults
// (for its fields) or the configuration tool (for its joins) then reads,
// and every field is kept by some kind.
TEST_F(PropertyRoadsTest, AFieldBeyondTheRowsIsWhatItsRoadReads) {
  std::set<const CatalogueEntry*> reached;
  for (int kind : kKinds) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    CDrawObj* object = Place(kind);
    ASSERT_NE(object, nullptr);
    for (const CatalogueEntry* e = qv::propgrid::FieldsBegin(); e != qv::propgrid::FieldsEnd(); ++e) {
      // The object dialogs' own fields are walked by the dialogs' tests.
      const qv::propgrid::Road road = (e->roads & qv::propgrid::kToolRoad)       ? qv::propgrid::kToolRoad
                                      : (e->roads & qv::propgrid::kDefaultsRoad) ? qv::propgrid::kDefaultsRoad
                                                                                 : qv::propgrid::kDialogRoad;
      for (const Group& g : kGroups) {
        CDrawObjPropState* state = e->scope == Scope::State ? StateOf(*object, g.offset) : nullptr;
        if (e->scope == Scope::Object && g.offset != 0) continue;
        // Text fields are walked with the record keys that name them.
        if (qv::propgrid::FindField(road, e->id, *object, state) != e || !e->get) continue;
        SCOPED_TRACE(std::to_string(e->id) + " " + e->field);
        const auto before = Snapshot(*object);
        if (!e->get) {
          // A text the dialogs alone keep: what is written is read back.
          const CString kept = e->getText(*object, state);
          e->setText(*object, state, kept + "~");
          EXPECT_EQ(e->getText(*object, state), kept + "~");
          reached.insert(e);
          e->setText(*object, state, kept);
          EXPECT_EQ(Snapshot(*object), before);
          continue;
        }
        const int kept = e->get(*object, state);
        const int value = kept == 1 ? 2 : 1;
        e->set(*object, state, value);
        if (kAnsweredByEveryState.count(e->id) && e->get(*object, state) != value) {
          // Every state answers for these; a state that keeps none reads
          // its fixed value (and Object Defaults stores that).
          EXPECT_EQ(Snapshot(*object), before);
          continue;
        }
        EXPECT_EQ(e->get(*object, state), value);
        reached.insert(e);
        // The road reads the number as it is (a role that derives its own
        // value from the field, such as a picture's graphics mode from its
        // stretch flag, reads it otherwise).
        bool read = false;
        const auto after = Snapshot(*object);
        for (const Spot& p : Changed(before, after))
          read = read || ((road == qv::propgrid::kToolRoad ? p.road == 't' || p.road == 'r' : p.road == 'd') &&
                          after.at(p) == value);
        // The record's key of the field (a switch gives 1 for any number
        // but 0).
        if (const auto key = after.find({'r', e->id}); key != after.end())
          read = read || key->second == (IsSwitch(e->id) ? value != 0 : value);
        EXPECT_TRUE(read || road == qv::propgrid::kDialogRoad) << "the field's road does not read it";
        e->set(*object, state, kept);
        EXPECT_EQ(Snapshot(*object), before);
      }
    }
  }
  for (const CatalogueEntry* e = qv::propgrid::FieldsBegin(); e != qv::propgrid::FieldsEnd(); ++e)
    EXPECT_TRUE(reached.count(e) || !e->get) << e->id << " " << e->field << " is kept by no kind";
}

// The ids the tool and the grid give to different fields, with the
// reason. The state's analog join: the tool, the join lists and the
// compile keep it as the state's second option, whose low word the grid
// shows as the extra colour's flag; the grid's join row edits an
// extension value nothing else reads.
const std::map<int, const char*> kApart = {
    {prop::StateJoin, "the grid keeps the state's analog join apart from the second option"},
    {prop::StateJoin + 3000, "the grid keeps the state's analog join apart from the second option"},
    // The configuration tool numbers the navigation directions up, down,
    // left, right; the grid's rows (and the panel library's names) follow
    // the stored order up, right, down, left. The tool's numbering is what
    // the tool relies on.
    {prop::NavigationJoinRight, "the tool's down join"},
    {prop::NavigationJoinDown, "the tool's left join"},
    {prop::NavigationJoinLeft, "the tool's right join"},
};

// A join the configuration tool writes through a property id is what the
// grid's entry of the same id reads (both take their ids from the panel
// library, which names the row and the property alike), and the other way
// round.
TEST_F(PropertyRoadsTest, TheToolAndTheGridReadAndWriteAJoinThroughTheSameId) {
  for (int kind : kKinds) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    CDrawObj* object = Place(kind);
    ASSERT_NE(object, nullptr);
    if (auto* navigation = dynamic_cast<qv::objects::KeyNavigation*>(object)) navigation->m_bSupportsNavigation = 1;
    for (const auto& [e, offset] : Entries(*object)) {
      if (!IsJoinForm(e->form)) continue;
      const int id = e->id + offset;
      if (kApart.count(id)) continue;
      SCOPED_TRACE("id " + std::to_string(id) + " " + e->field);
      CDrawObjPropState* state = e->scope == Scope::State ? StateOf(*object, offset) : nullptr;
      // The tool gives the indirect-text join of a state whose text is
      // indirect.
      if (state) state->SetIndirectTextFlag(1);
      const int kept = e->get(*object, state);
      const auto before = Snapshot(*object);
      const int join = kept + 17;
      if (CToolPropertyIds::SetDrawObjPropertyJoin(id, join, *object, 0, nullptr) == 0) {
        EXPECT_EQ(Changed(before, Snapshot(*object)).size(), 0u) << "a refused join changed the object";
        continue;
      }
      const auto after = Snapshot(*object);
      std::string changed;
      for (const Spot& p : Changed(before, after))
        if (p.road == 'c') changed += " " + Name(p);
      EXPECT_EQ(e->get(*object, state), join) << "the tool's join changed:" << changed;
      e->set(*object, state, kept);
      e->set(*object, state, kept + 23);
      EXPECT_EQ(CToolPropertyIds::GetDrawObjPropertyJoin(id, *object, 0), kept + 23);
      e->set(*object, state, kept);
    }
  }
}

// A row applied in the grid is one undo step; undoing it gives every road
// the number it read before, redoing it the number the row wrote.
TEST_F(PropertyRoadsTest, AGridEditAndItsUndoReachEveryRoad) {
  for (int kind : kKinds) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    CDrawObj* object = Place(kind);
    ASSERT_NE(object, nullptr);
    object->m_bSyncStates = 0;
    CProperty* tree = ShowInGrid(object);
    ASSERT_NE(tree, nullptr);
    for (const auto& [e, offset] : Entries(*object)) {
      if (!IsJoinForm(e->form) && e->form != Form::Number) continue;
      const int state = offset == 0 ? 1 : 2;
      CProperty* row = tree->FindPropertyByIdAndItem(e->id + offset, 0, 1);
      if (!row || row->GetStateNumber() != (e->scope == Scope::State ? state : row->GetStateNumber())) continue;
      SCOPED_TRACE("row " + std::to_string(e->id + offset) + " " + e->field);
      manager->UpdateObjectValues(object);
      const auto before = Snapshot(*object);
      const int value = std::atoi(row->GetValue().GetString()) + 7;
      row->SetValue(std::to_string(value).c_str());
      manager->ApplyToSelection(row, object, TRUE);
      const auto after = Snapshot(*object);
      const Spot own{'c', e->id + offset};
      EXPECT_EQ(after.at(own), value);
      std::set<Spot> changed = Changed(before, after);
      // Editing a row of the active states shows them.
      changed.erase({'d', static_cast<int>(DefaultsRole::kShowActive), DefaultsHolder::kObject});
      page->Undo();
      EXPECT_EQ(Snapshot(*object), before) << "the undo step left a road changed";
      page->Redo();
      EXPECT_EQ(Snapshot(*object), after) << "the redo step differs";
      for (const Spot& p : changed) {
        if (p.road != 'c') {
          EXPECT_EQ(after.at(p), value) << Name(p) << " reads the field otherwise";
        }
      }
    }
  }
  EXPECT_TRUE(messages.texts.empty()) << (messages.texts.empty() ? "" : messages.texts.front());
}

// The keys of the tool's records that name an object's own fields: what
// the tool writes through a key is what its record then gives, and what
// the grid's row and Object Defaults' role of the same field read (a field
// only the tool reaches is read in the object model itself).
struct RecordCase {
  const char* key;
  bool ofState;       // a key after STATE<n>MODE<m> (the active state here)
  const char* value;  // what the tool writes
  const char* reads;  // what the record then gives
  int row;            // the grid's row of the field (0: none)
  DefaultsRole role;  // Object Defaults' role of the field
  bool defaults;      // whether Object Defaults has the field
  // The field as the object model keeps it, for the fields no other road
  // reads (null: the grid or Object Defaults reads it).
  std::string (*model)(CDrawObj&);
  bool rowByIndex = false;  // the grid's row shows the number as its selected index
};

std::string Decimal(long n) { return std::to_string(n); }

const RecordCase kRecordCases[] = {
    {"DESCR", false, "Lobby lights", "Lobby lights", prop::Description, DefaultsRole::kDescription, true, nullptr},
    {"OBJECT_NAME", false, "Lamp 3", "Lamp 3", prop::ObjectName, DefaultsRole::kDescription, false, nullptr},
    {"LOCALFEEDBACK", false, "3", "3", 0, DefaultsRole::kDescription, false,
     [](CDrawObj& o) { return Decimal(o.m_nOptionA); }},
    {"LOCALFBDURATION", false, " 250ms", "250", 0, DefaultsRole::kDescription, false,
     [](CDrawObj& o) { return Decimal(o.m_nOptionB); }},
    {"LIST_STATICITEM_COUNT", false, "6", "6", 0, DefaultsRole::kDescription, false,
     [](CDrawObj& o) {
       auto* list = dynamic_cast<CVerticalScrollList*>(&o);
       return Decimal(list->m_nTotalItems) + " " + Decimal(list->m_nDisplayItemNum);
     }},
    {"NAV_ENABLED", false, "1", "1", 0, DefaultsRole::kDescription, false,
     [](CDrawObj& o) { return Decimal(o.IsNavigationEnabled()); }},
    {"INDIRECTTEXT", false, "1", "1", prop::IndirectText, DefaultsRole::kIndirectTextFlag, true, nullptr, true},
    {"TEXT", true, "On", "On", 0, DefaultsRole::kText, true, nullptr},
    {"INDIRECTTEXT", true, "1", "1", prop::IndirectText + 3000, DefaultsRole::kIndirectTextFlag, true, nullptr, true},
};

// What the model reads of the LIST_STATICITEM_COUNT case's list: both
// counts take the tool's count.
std::string ModelReads(const RecordCase& c) {
  return std::string(c.key) == "LIST_STATICITEM_COUNT" ? std::string(c.reads) + " " + c.reads : c.reads;
}

TEST_F(PropertyRoadsTest, TheToolsRecordKeysAreTheFieldsTheGridAndObjectDefaultsRead) {
  std::set<std::string> reached;
  for (int kind : kKinds) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    CDrawObj* object = Place(kind);
    ASSERT_NE(object, nullptr);
    CProperty* tree = ShowInGrid(object);
    ASSERT_NE(tree, nullptr);
    for (const RecordCase& c : kRecordCases) {
      const std::string name = std::string(c.ofState ? "STATE1MODE0" : "") + c.key;
      SCOPED_TRACE(name);
      const RecordField* field = FindRecordField(c.key, c.ofState);
      ASSERT_NE(field, nullptr);
      CDrawObjPropState* state = c.ofState || field->field == prop::IndirectText
                                     ? (c.ofState ? object->GetActivePropState(0) : object->GetInactivePropState(0))
                                     : nullptr;
      CString was;
      if (!ReadRecordField(*field, *object, state, was)) {
        EXPECT_FALSE(WriteRecordField(*field, *object, state, c.value)) << "a field the object lacks took a value";
        continue;
      }
      ASSERT_TRUE(WriteRecordField(*field, *object, state, c.value));
      reached.insert(name);
      CString reads;
      ASSERT_TRUE(ReadRecordField(*field, *object, state, reads));
      EXPECT_EQ(std::string(reads.GetString()), c.reads);
      if (c.model) {
        EXPECT_EQ(c.model(*object), ModelReads(c));
      }
      if (c.defaults) {
        CKindDefaultsTarget defaults(*object);
        const DefaultsHolder holder = c.ofState ? DefaultsHolder::kActive
                                      : state   ? DefaultsHolder::kInactive
                                                : DefaultsHolder::kObject;
        const std::string held = c.role == DefaultsRole::kText || c.role == DefaultsRole::kDescription
                                     ? defaults.GetText(holder, c.role).GetString()
                                     : Decimal(defaults.GetValue(holder, c.role));
        EXPECT_EQ(held, c.reads) << "Object Defaults reads the field otherwise";
      }
      manager->UpdateObjectValues(object);
      if (CProperty* row = c.row ? tree->FindPropertyByIdAndItem(c.row, 0, 1) : nullptr) {
        const std::string shown = c.rowByIndex ? Decimal(row->GetSelectedIndex()) : row->GetValue().GetString();
        EXPECT_EQ(shown, c.reads) << "the grid's row reads the field otherwise";
      }
      WriteRecordField(*field, *object, state, was);
    }
  }
  for (const RecordCase& c : kRecordCases)
    EXPECT_TRUE(reached.count(std::string(c.ofState ? "STATE1MODE0" : "") + c.key)) << c.key << " is kept by no kind";
}

// A grid edit of a field the tool wrote through its record is one undo
// step: undone, the record gives the tool's value again; redone, the
// grid's.
TEST_F(PropertyRoadsTest, AGridEditOfARecordFieldAndItsUndoReachTheRecord) {
  struct Edit {
    const char* key;
    int row;
    const char* tool;
    const char* grid;
  };
  const Edit kEdits[] = {
      {"DESCR", prop::Description, "From the tool", "From the grid"},
      {"OBJECT_NAME", prop::ObjectName, "ToolName", "GridName"},
  };
  for (int kind : {1, 5, 11, 20}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    CDrawObj* object = Place(kind);
    ASSERT_NE(object, nullptr);
    CProperty* tree = ShowInGrid(object);
    ASSERT_NE(tree, nullptr);
    for (const Edit& edit : kEdits) {
      SCOPED_TRACE(edit.key);
      const RecordField* field = FindRecordField(edit.key, false);
      ASSERT_NE(field, nullptr);
      ASSERT_TRUE(WriteRecordField(*field, *object, nullptr, edit.tool));
      manager->UpdateObjectValues(object);
      CProperty* row = tree->FindPropertyByIdAndItem(edit.row, 0, 1);
      ASSERT_NE(row, nullptr);
      row->SetValue(edit.grid);
      manager->ApplyToSelection(row, object, TRUE);
      const auto record = [&] {
        CString value;
        EXPECT_TRUE(ReadRecordField(*field, *object, nullptr, value));
        return std::string(value.GetString());
      };
      EXPECT_EQ(record(), edit.grid);
      page->Undo();
      EXPECT_EQ(record(), edit.tool);
      page->Redo();
      EXPECT_EQ(record(), edit.grid);
    }
  }
  EXPECT_TRUE(messages.texts.empty()) << (messages.texts.empty() ? "" : messages.texts.front());
}

// ---- The font ---------------------------------------------------------------------------------

// The font of a state along each road that reads it: the grid's font row,
// Object Defaults' font of the holder, the text page of the object's
// dialog and the configuration tool's object text (which names the face of
// the state its kind shows, for the kinds that have a text).
class FontRoadsTest : public PropertyRoadsTest {
 protected:
  enum class Way { kGrid, kDefaults, kDialog };

  void SetUp() override {
    PropertyRoadsTest::SetUp();
    shell = MakeShell();
    link = std::make_unique<qv::automation::CToolLink>(*shell);
  }
  void TearDown() override {
    dialog.reset();
    link.reset();
    shell.reset();
    PropertyRoadsTest::TearDown();
  }

  static std::string Described(const LOGFONTA& font) { return qv::propgrid::FontDescription(font).GetString(); }
  static int Offset(DefaultsHolder holder) { return holder == DefaultsHolder::kActive ? 3000 : 0; }

  CProperty* FontRow(CDrawObj& object, DefaultsHolder holder) {
    manager->UpdateObjectValues(&object);
    CProperty* row = tree ? tree->FindPropertyByIdAndItem(prop::Font + Offset(holder), 0, 1) : nullptr;
    return row && row->GetStateNumber() == (holder == DefaultsHolder::kActive ? 2 : 1) ? row : nullptr;
  }
  qv::objdialogs::CObjectTextPage* TextPage(CDrawObj& object) {
    if (!dialog) dialog = qv::objdialogs::CreateObjectPropDialog(object, "Properties", pnlGetPanelCode(), false);
    return dialog ? qv::objdialogs::TextPageOf(dialog->GetSheet()) : nullptr;
  }
  static constexpr int kScrollList = 36;
  // The state the tool names the face of: a legend's active one, the
  // inactive one of the others.
  static DefaultsHolder ToolHolder(CDrawObj& object) {
    return object.GetClassID() == 11 ? DefaultsHolder::kActive : DefaultsHolder::kInactive;
  }

  // What each road reads of the holder's font ("" for a road that has
  // none for the object).
  std::map<std::string, std::string> Read(CDrawObj& object, DefaultsHolder holder) {
    std::map<std::string, std::string> seen;
    CDrawObjPropState* state = StateOf(object, Offset(holder));
    if (CProperty* row = FontRow(object, holder)) seen["grid"] = Described(row->GetFont());
    CKindDefaultsTarget defaults(object);
    if (defaults.HasFont(holder)) seen["defaults"] = Described(defaults.GetFont(holder));
    if (qv::objdialogs::CObjectTextPage* text = TextPage(object); text && state) {
      qv::objdialogs::LoadTextPage(*text, object, *state);
      seen["dialog"] = Described(text->GetLogFont());
    }
    // A scrolling list's object text names its item font (walked below).
    if (holder == ToolHolder(object) && object.GetClassID() != kScrollList) {
      int found = 0;
      const std::string given = link->GetObjectText(0, &object, FALSE, &found).GetString();
      if (found) seen["tool"] = given.substr(0, given.find('|'));
    }
    return seen;
  }

  // Writes the font along one road.
  void Write(Way way, CDrawObj& object, DefaultsHolder holder, const LOGFONTA& font) {
    switch (way) {
      case Way::kGrid: {
        CProperty* row = FontRow(object, holder);
        ASSERT_NE(row, nullptr);
        row->SetFont(font);
        manager->ApplyToSelection(row, &object, TRUE);
        break;
      }
      case Way::kDefaults: CKindDefaultsTarget(object).SetFont(holder, font); break;
      case Way::kDialog: {
        qv::objdialogs::CObjectTextPage* text = TextPage(object);
        ASSERT_NE(text, nullptr);
        const int shows = object.m_bShowsActive;
        object.m_bShowsActive = holder == DefaultsHolder::kActive ? 1 : 0;
        qv::objdialogs::LoadTextPage(*text, object, *StateOf(object, Offset(holder)));
        text->SetLogFont(font);
        qv::objdialogs::StoreTextPage(*text, object);
        object.m_bShowsActive = shows;
        break;
      }
    }
  }

  // Every road that reads the holder's font reads `font` (the tool its
  // face).
  static void ExpectEveryRoadReads(const std::map<std::string, std::string>& seen, const LOGFONTA& font) {
    for (const auto& [road, value] : seen) {
      const std::string expected = road == "tool" ? "font=" + std::string(qv::FaceNameOf(font)) : Described(font);
      EXPECT_EQ(value, expected) << road << " reads the font otherwise";
    }
  }

  std::unique_ptr<CQuorvelShell> shell;
  std::unique_ptr<qv::automation::CToolLink> link;
  std::unique_ptr<qv::objdialogs::CObjectPropDialog> dialog;
  CProperty* tree = nullptr;
};

// A font of every value the record keeps, unlike any kind's own.
LOGFONTA WalkFont(int n) {
  LOGFONTA font{};
  font.lfHeight = -17 - n;
  font.lfWidth = 3;
  font.lfEscapement = 0;
  font.lfOrientation = 0;
  font.lfWeight = 700;
  font.lfItalic = 1;
  font.lfUnderline = static_cast<BYTE>(n % 2);
  font.lfStrikeOut = 1;
  font.lfCharSet = 161;
  font.lfOutPrecision = 3;
  font.lfClipPrecision = 2;
  font.lfQuality = 4;
  font.lfPitchAndFamily = 0x32;
  qv::SetFaceName(font, "Walk Face " + std::to_string(n));
  return font;
}

// A font written along the grid, Object Defaults or the text page is the
// font every other road then reads, for both state groups of every kind
// with a font; the grid's edit is one undo step that gives every road the
// font it read before, and its redo the new one again.
TEST_F(FontRoadsTest, AFontWrittenAlongOneRoadIsTheFontEveryRoadReads) {
  const std::pair<Way, const char*> kWays[] = {
      {Way::kGrid, "grid"}, {Way::kDefaults, "defaults"}, {Way::kDialog, "dialog"}};
  std::set<std::string> writtenBy, readBy;
  int n = 0;
  for (int kind : kKinds) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    dialog.reset();
    CDrawObj* object = Place(kind);
    ASSERT_NE(object, nullptr);
    object->m_bSyncStates = 0;
    tree = ShowInGrid(object);
    for (DefaultsHolder holder : {DefaultsHolder::kInactive, DefaultsHolder::kActive}) {
      if (!StateOf(*object, Offset(holder))) continue;
      SCOPED_TRACE(holder == DefaultsHolder::kActive ? "active" : "inactive");
      for (const auto& [way, name] : kWays) {
        const auto before = Read(*object, holder);
        if (!before.count(name)) continue;
        SCOPED_TRACE(std::string("written along ") + name);
        const LOGFONTA font = WalkFont(++n);
        Write(way, *object, holder, font);
        const auto after = Read(*object, holder);
        ExpectEveryRoadReads(after, font);
        writtenBy.insert(name);
        for (const auto& seen : after) readBy.insert(seen.first);
        // The other state group keeps its own font.
        const DefaultsHolder other =
            holder == DefaultsHolder::kActive ? DefaultsHolder::kInactive : DefaultsHolder::kActive;
        if (StateOf(*object, Offset(other)))
          for (const auto& [road, value] : Read(*object, other))
            if (road != "tool") {
              EXPECT_NE(value, Described(font)) << road << " of the other state took the font";
            }
        if (way == Way::kGrid) {
          page->Undo();
          EXPECT_EQ(Read(*object, holder), before) << "the undo step left a road's font changed";
          page->Redo();
          EXPECT_EQ(Read(*object, holder), after) << "the redo step differs";
        }
      }
    }
  }
  for (const char* road : {"grid", "defaults", "dialog"}) EXPECT_TRUE(writtenBy.count(road)) << road;
  for (const char* road : {"grid", "defaults", "dialog", "tool"}) EXPECT_TRUE(readBy.count(road)) << road;
  EXPECT_TRUE(messages.texts.empty()) << (messages.texts.empty() ? "" : messages.texts.front());
}

// A scrolling list's title and item fonts: the grid's edit of either is
// what the grid then shows and (for the item font) the face the tool
// names; one undo gives both back, and the other font is left alone.
TEST_F(FontRoadsTest, AListsFontsAreTheGridsRowsAndTheToolsFace) {
  CDrawObj* list = Place(kScrollList);
  ASSERT_NE(list, nullptr);
  tree = ShowInGrid(list);
  ASSERT_NE(tree, nullptr);
  const auto row = [&](int id) {
    manager->UpdateObjectValues(list);
    return tree->FindPropertyByIdAndItem(id, 0, 1);
  };
  const auto face = [&] {
    int found = 0;
    const std::string given = link->GetObjectText(0, list, FALSE, &found).GetString();
    EXPECT_EQ(found, 1);
    return given.substr(0, given.find('|'));
  };
  const auto fonts = [&] {
    return Described(row(prop::ListTitleFont)->GetFont()) + " / " + Described(row(prop::ListItemFont)->GetFont());
  };
  int n = 0;
  for (int id : {prop::ListTitleFont, prop::ListItemFont}) {
    SCOPED_TRACE(id);
    ASSERT_NE(row(id), nullptr);
    const int other = id == prop::ListTitleFont ? prop::ListItemFont : prop::ListTitleFont;
    const std::string otherFont = Described(row(other)->GetFont());
    const std::string faceBefore = face();
    const std::string before = fonts();
    const LOGFONTA font = WalkFont(++n);
    CProperty* edited = row(id);
    edited->SetFont(font);
    manager->ApplyToSelection(edited, list, TRUE);
    EXPECT_EQ(Described(row(id)->GetFont()), Described(font));
    EXPECT_EQ(Described(row(other)->GetFont()), otherFont);
    EXPECT_EQ(face(), id == prop::ListItemFont ? "font=" + std::string(qv::FaceNameOf(font)) : faceBefore);
    const std::string after = fonts();
    page->Undo();
    EXPECT_EQ(fonts(), before);
    EXPECT_EQ(face(), faceBefore);
    page->Redo();
    EXPECT_EQ(fonts(), after);
  }
  EXPECT_TRUE(messages.texts.empty()) << (messages.texts.empty() ? "" : messages.texts.front());
}

// ---- The dynamic graphics ---------------------------------------------------------------------

// A dynamic graphic's six values along each road that reads or writes
// them, on a panel that has dynamic graphics: the grid's rows (of an image
// and a push button), the graphic page of the object's dialog (a legend's
// too), the configuration tool's property joins and its dynamic-graphic
// joins (the path and error joins of an image and a push button).
class DynamicGraphicRoadsTest : public FontRoadsTest {
 protected:
  enum class Way { kGrid, kDialog, kToolJoin, kToolLink };
  struct Value {
    int field;
    const char* name;
  };
  static constexpr Value kValues[] = {
      {prop::DynamicSerialJoin, "path join"},   {prop::DynamicDefaultPath, "path"},
      {prop::DynamicErrorJoin, "error join"},   {prop::DynamicRefreshRate, "refresh rate"},
      {prop::DynamicKeepAspect, "keep aspect"}, {prop::DynamicAspectJoin, "aspect join"},
  };
  static bool IsJoin(int field) {
    return field == prop::DynamicSerialJoin || field == prop::DynamicErrorJoin || field == prop::DynamicAspectJoin;
  }
  // The tool's dynamic-graphic joins: the path's and the error's.
  static bool IsLinkJoin(int field) { return field == prop::DynamicSerialJoin || field == prop::DynamicErrorJoin; }

  void SetUp() override {
    FontRoadsTest::SetUp();
    ASSERT_EQ(pnlSetCurrentPanelType("TPS-770"), PNL_OK);
    ASSERT_TRUE(pnlHasDynamicGraphic());
    document->SetPanelType("TPS-770");
    link->m_pDocument = document.get();
  }
  void TearDown() override {
    link->m_pDocument = nullptr;
    FontRoadsTest::TearDown();
  }

  qv::objdialogs::CObjectGraphicPage* GraphicPage(CDrawObj& object) {
    if (!dialog) dialog = qv::objdialogs::CreateObjectPropDialog(object, "Properties", pnlGetPanelCode(), false);
    if (!dialog) return nullptr;
    for (int i = 0; i < dialog->GetSheet().GetPageCount(); ++i)
      if (auto* graphic = dynamic_cast<qv::objdialogs::CObjectGraphicPage*>(dialog->GetSheet().GetPage(i));
          graphic && graphic->GetDynamicPanel())
        return graphic;
    return nullptr;
  }
  // The grid's row of the value for the group (an image's rows are the
  // object's).
  CProperty* Row(CDrawObj& object, int field, int offset) {
    manager->UpdateObjectValues(&object);
    const int id = field + (object.GetClassID() == kImage ? 0 : offset);
    return tree ? tree->FindPropertyByIdAndItem(id, 0, 1) : nullptr;
  }
  static constexpr int kImage = 19, kButton = 20;

  // What each road reads of the group's values, by road and value.
  std::map<std::string, std::string> Read(CDrawObj& object, int offset) {
    std::map<std::string, std::string> seen;
    CDrawObjPropState* state = StateOf(object, offset);
    qv::objdialogs::CObjectGraphicPage* graphic = GraphicPage(object);
    if (graphic && state) qv::objdialogs::LoadGraphicPage(*graphic, object, *state);
    for (const Value& v : kValues) {
      if (CProperty* row = Row(object, v.field, offset))
        seen[std::string("grid ") + v.name] = v.field == prop::DynamicKeepAspect
                                                  ? std::to_string(row->GetSelectedIndex())
                                                  : std::string(row->GetValue().GetString());
      if (graphic && state) seen[std::string("dialog ") + v.name] = PageValue(*graphic, v.field);
      // The tool reaches an image's and a push button's values.
      const bool tool = object.GetClassID() == kImage || object.GetClassID() == kButton;
      if (tool && IsJoin(v.field))
        seen[std::string("tool ") + v.name] =
            std::to_string(CToolPropertyIds::GetDrawObjPropertyJoin(v.field + offset, object, 0));
      if (tool && IsLinkJoin(v.field))
        seen[std::string("tool link ") + v.name] = std::to_string(link->GetDynamicGraphicJoin(
            object.m_nKelvoObjectId, offset != 0, "", v.field == prop::DynamicErrorJoin ? TRUE : FALSE));
    }
    return seen;
  }
  static std::string PageValue(const qv::objdialogs::CObjectGraphicPage& page, int field) {
    switch (field) {
      case prop::DynamicSerialJoin: return std::to_string(page.GetDynamicPathJoin());
      case prop::DynamicDefaultPath: return page.GetDynamicPath().GetString();
      case prop::DynamicErrorJoin: return std::to_string(page.GetDynamicErrorJoin());
      case prop::DynamicRefreshRate: return std::to_string(page.GetDynamicRefreshRate());
      case prop::DynamicKeepAspect: return std::to_string(page.GetDynamicKeepAspect());
      default: return std::to_string(page.GetDynamicAspectJoin());
    }
  }
  static void SetPageValue(qv::objdialogs::CObjectGraphicPage& page, int field, const std::string& value) {
    const int n = std::atoi(value.c_str());
    switch (field) {
      case prop::DynamicSerialJoin: page.SetDynamicPathJoin(n); break;
      case prop::DynamicDefaultPath: page.SetDynamicPath(value.c_str()); break;
      case prop::DynamicErrorJoin: page.SetDynamicErrorJoin(n); break;
      case prop::DynamicRefreshRate: page.SetDynamicRefreshRate(n); break;
      case prop::DynamicKeepAspect: page.SetDynamicKeepAspect(n); break;
      default: page.SetDynamicAspectJoin(n); break;
    }
  }

  // Writes the value along the way; false when the way has no such value
  // for the object.
  bool Write(Way way, CDrawObj& object, int offset, int field, const std::string& value) {
    const int n = std::atoi(value.c_str());
    switch (way) {
      case Way::kGrid: {
        CProperty* row = field == prop::DynamicKeepAspect ? nullptr : Row(object, field, offset);
        if (!row) return false;
        row->SetValue(value.c_str());
        manager->ApplyToSelection(row, &object, TRUE);
        return true;
      }
      case Way::kDialog: {
        qv::objdialogs::CObjectGraphicPage* graphic = GraphicPage(object);
        CDrawObjPropState* state = StateOf(object, offset);
        if (!graphic || !state) return false;
        qv::objdialogs::LoadGraphicPage(*graphic, object, *state);
        SetPageValue(*graphic, field, value);
        qv::objdialogs::StoreGraphicPage(*graphic, object, *state);
        return true;
      }
      case Way::kToolJoin:
        return IsJoin(field) && CToolPropertyIds::SetDrawObjPropertyJoin(field + offset, n, object, 0, nullptr) == 1;
      case Way::kToolLink:
        return IsLinkJoin(field) && link->EditDynamicGraphicJoin(object.m_nKelvoObjectId, n, offset != 0, "",
                                                                 field == prop::DynamicErrorJoin ? TRUE : FALSE) == 0;
    }
    return false;
  }
};

// Each of a dynamic graphic's values written along one road is what every
// road that has the value then reads, for the inactive and the active
// states (an image's once for both); the values beside it and the other
// state's stay as they were; a grid edit is one undo step for every road.
TEST_F(DynamicGraphicRoadsTest, AValueWrittenAlongOneRoadIsWhatEveryRoadReads) {
  const std::pair<Way, const char*> kWays[] = {
      {Way::kGrid, "grid"}, {Way::kDialog, "dialog"}, {Way::kToolJoin, "tool"}, {Way::kToolLink, "tool link"}};
  std::set<std::string> written, read;
  int n = 0;
  for (int kind : {11, kImage, kButton}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    dialog.reset();
    CDrawObj* object = Place(kind);
    ASSERT_NE(object, nullptr);
    object->SetUniqueId(document->AllocateObjectId());
    object->m_bSyncStates = 0;
    tree = ShowInGrid(object);
    for (int offset : {0, 3000}) {
      if (!StateOf(*object, offset)) continue;
      SCOPED_TRACE(offset ? "active" : "inactive");
      for (const Value& v : kValues) {
        SCOPED_TRACE(v.name);
        for (const auto& [way, wayName] : kWays) {
          const auto before = Read(*object, offset);
          const auto otherBefore = Read(*object, 3000 - offset);
          ++n;
          const std::string value =
              v.field == prop::DynamicDefaultPath ? "walk/path " + std::to_string(n) + ".jpg"
              : v.field == prop::DynamicKeepAspect
                  ? std::to_string(before.count("dialog keep aspect") && before.at("dialog keep aspect") == "0")
                  : std::to_string(20 + n % 50);
          if (!Write(way, *object, offset, v.field, value)) continue;
          SCOPED_TRACE(std::string("written along ") + wayName);
          written.insert(std::string(wayName) + " " + v.name);
          const auto after = Read(*object, offset);
          for (const auto& [spot, seen] : after) {
            const bool same = spot.size() >= std::strlen(v.name) &&
                              spot.compare(spot.size() - std::strlen(v.name), std::string::npos, v.name) == 0;
            if (same) {
              EXPECT_EQ(seen, value) << spot << " reads the value otherwise";
              read.insert(spot);
            } else {
              EXPECT_EQ(seen, before.at(spot)) << spot << " changed with another value";
            }
          }
          // An image keeps one set of values for its states.
          if (kind != kImage) {
            EXPECT_EQ(Read(*object, 3000 - offset), otherBefore) << "the other state's values changed";
          }
          if (way == Way::kGrid) {
            page->Undo();
            EXPECT_EQ(Read(*object, offset), before) << "the undo step left a road changed";
            page->Redo();
            EXPECT_EQ(Read(*object, offset), after) << "the redo step differs";
          }
        }
      }
    }
  }
  // Every road wrote and read each of its values somewhere.
  for (const Value& v : kValues) {
    std::vector<std::string> ways = {"dialog", "grid"};
    if (v.field == prop::DynamicKeepAspect) ways.pop_back();
    if (IsJoin(v.field)) ways.push_back("tool");
    if (IsLinkJoin(v.field)) ways.push_back("tool link");
    for (const std::string& way : ways) {
      EXPECT_TRUE(written.count(way + " " + v.name)) << way << " wrote no " << v.name;
      EXPECT_TRUE(read.count(way + " " + v.name)) << way << " read no " << v.name;
    }
  }
  EXPECT_TRUE(messages.texts.empty()) << (messages.texts.empty() ? "" : messages.texts.front());
}

// ---- A state's picture ----------------------------------------------------------------------------

// The name an image's picture goes by: the configuration tool writes it as
// the record's animation list, the graphic page then shows it, and what the
// page stores is what the tool's record gives; the record names a list
// only.
TEST_F(FontRoadsTest, AnImagesPictureNameIsTheOneTheToolsRecordAndTheGraphicPageShare) {
  constexpr int kImage = 19;
  CDrawObj* image = Place(kImage);
  ASSERT_NE(image, nullptr);
  image->SetUniqueId(document->AllocateObjectId());
  link->m_pDocument = document.get();
  const auto record = [&] {
    qv::automation::CToolLink::RecordPanel panel;
    return std::string(link->GetObjectRecord(image, FALSE, "ANIMFRAMES_LIST", panel).GetString());
  };
  dialog = qv::objdialogs::CreateObjectPropDialog(*image, "Properties", pnlGetPanelCode(), false);
  ASSERT_NE(dialog, nullptr);
  qv::objdialogs::CObjectGraphicPage* graphic = nullptr;
  for (int i = 0; i < dialog->GetSheet().GetPageCount() && !graphic; ++i)
    graphic = dynamic_cast<qv::objdialogs::CObjectGraphicPage*>(dialog->GetSheet().GetPage(i));
  ASSERT_NE(graphic, nullptr);
  CDrawObjPropState* state = image->GetInactivePropState(0);
  ASSERT_NE(state, nullptr);

  EXPECT_EQ(link->SetObjectRecord(image->m_nKelvoObjectId, "ANIMFRAMES_LIST=lights.ao", ""), 0);
  EXPECT_EQ(record(), "ANIMFRAMES_LIST=lights.ao|");
  qv::objdialogs::LoadGraphicPage(*graphic, *image, *state);
  EXPECT_EQ(std::string(graphic->GetImageFile().GetString()), "lights.ao");

  graphic->SetImageFile("stairs.ao");
  qv::objdialogs::StoreGraphicPage(*graphic, *image, *state);
  EXPECT_EQ(record(), "ANIMFRAMES_LIST=stairs.ao|");
  graphic->SetImageFile("stairs.png");
  qv::objdialogs::StoreGraphicPage(*graphic, *image, *state);
  EXPECT_EQ(record(), "");
  link->m_pDocument = nullptr;
}

// A list item's text, page flip and template data: the grid's rows of the
// item and the tool's record keys are the same fields, each the item's own
// member. Each member holds a text of its own, so that a row or key wired
// to another member shows or stores the wrong one; a row's edit is one
// undo step that the record follows.
TEST_F(PropertyRoadsTest, AListItemsRowsAndRecordKeysAreEachTheItemsOwnMember) {
  for (int kind : {36, 39}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    CDrawObj* object = Place(kind);
    ASSERT_NE(object, nullptr);
    object->m_bSyncStates = 0;
    struct Member {
      const char* key;
      int row;
      CString* member;
    };
    CObject* item = nullptr;
    std::vector<Member> members;
    if (auto* vertical = dynamic_cast<CVerticalScrollList*>(object)) {
      CVerticalScrollListChildItem* v = vertical->InsertListItem(0);
      ASSERT_NE(v, nullptr);
      item = v;
      members = {{"TEXT", prop::ItemText, &v->m_strText},
                 {"PAGEFLIP", prop::ItemPageFlip, &v->m_strPageFlip},
                 {"TDATA", prop::ItemTemplateData, &v->m_strItemTemplateData}};
    } else {
      auto* list = dynamic_cast<CScrollList*>(object);
      ASSERT_TRUE(list && list->FirstState());
      CScrollListChildItem* h = list->FirstState()->InsertItem(0);
      ASSERT_NE(h, nullptr);
      item = h;
      members = {{"TEXT", prop::ItemText, &h->m_strText},
                 {"PAGEFLIP", prop::ItemPageFlip, &h->m_strExtra1},
                 {"TDATA", prop::ItemTemplateData, &h->m_strExtra2}};
    }
    for (const Member& m : members) *m.member = CString("held ") + m.key;
    CProperty* tree = ShowInGrid(object);
    ASSERT_NE(tree, nullptr);
    for (const Member& m : members) {
      SCOPED_TRACE(m.key);
      const RecordField* field = qv::automation::FindItemRecordField(m.key);
      ASSERT_NE(field, nullptr);
      const auto record = [&] {
        CString value;
        EXPECT_TRUE(qv::automation::ReadItemRecordField(*field, *item, value));
        return std::string(value.GetString());
      };
      CProperty* row = tree->FindPropertyByIdAndItem(m.row, 0, 0);
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(std::string(row->GetValue().GetString()), std::string("held ") + m.key)
          << "the row shows another member";
      EXPECT_EQ(record(), std::string("held ") + m.key) << "the record gives another member";
      // The tool's write reaches the member and the row.
      ASSERT_TRUE(qv::automation::WriteItemRecordField(*field, *item, CString("tool ") + m.key));
      EXPECT_EQ(std::string(m.member->GetString()), std::string("tool ") + m.key) << "the tool stored elsewhere";
      manager->UpdateObjectValues(object);
      EXPECT_EQ(std::string(row->GetValue().GetString()), std::string("tool ") + m.key);
      // The grid's edit reaches the member and the record, and its undo
      // gives the tool's text back.
      row->SetValue(CString("grid ") + m.key);
      manager->ApplyToSelection(row, object, TRUE);
      EXPECT_EQ(std::string(m.member->GetString()), std::string("grid ") + m.key) << "the row stored elsewhere";
      EXPECT_EQ(record(), std::string("grid ") + m.key);
      page->Undo();
      EXPECT_EQ(record(), std::string("tool ") + m.key);
      page->Redo();
      EXPECT_EQ(record(), std::string("grid ") + m.key);
      tree = manager->GetCurrentTree();
      row = tree->FindPropertyByIdAndItem(m.row, 0, 0);
      ASSERT_NE(row, nullptr);
    }
  }
  EXPECT_TRUE(messages.texts.empty()) << (messages.texts.empty() ? "" : messages.texts.front());
}

}  // namespace property_roads

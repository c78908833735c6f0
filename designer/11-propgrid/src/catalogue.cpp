// The table of plain catalogue entries: each names the value an object row
// shows and edits, its form and the rows that follow it.
#include "qvpropgrid/catalogue.h"
#include "rules.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "qvdocument/hardkeys.h"
#include "qvdocument/pagedata.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/liststates.h"
#include "qvmodel/objectroles.h"
#include "qvmodel/propstate.h"
#include "qvmodel/scrolllistitem.h"
#include "qvmodel/textstates.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/border.h"
#include "qvobjects/gauge.h"
#include "qvobjects/panelimage.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/scrolllist.h"
#include "qvobjects/subobject.h"
#include "qvobjects/video.h"
#include "qvobjects/vscrolllist.h"

namespace qv::propgrid {
namespace {

using O = CDrawObj;
using S = CDrawObjPropState;

// Zero is the mask of an entry open to every class: TakesClass tests for 0 before it looks at any
// bit. It is therefore not an empty set. It is also the only mask that passes a class id outside 0
// to 63, which the item lookups rely on when they search with -1.
constexpr std::uint64_t kAll = 0;
// A class mask carries one bit per class id and TakesClass reads it as (classes >> classId) & 1,
// so class 17 passes this one and class 18 does not. The mask has 64 bits, which limits ids that
// can be named in it to 0 to 63.
constexpr std::uint64_t kSliders = Classes({17});
// Class 17 is in this mask as well as in kSliders, so a slider gets the gauge entries (line
// thickness, line orientation, polarity) besides its own. Those entries then cast the state, not
// the object, to reach the value.
constexpr std::uint64_t kGauges = Classes({17, 18});
// Only class 20 takes the button entries of kEntries. Other objects derived from CPushButton are
// reached through kFields, whose entries are open to all classes and test the C++ type with
// ObjectIs instead.
constexpr std::uint64_t kButtons = Classes({20});
// Classes 23 and 24 share the window's entries. Where a row belongs to class 23 alone, such as
// VideoDefaultInput or the two stream rows, the entry writes Classes({23}) itself, so widening
// this mask does not widen those.
constexpr std::uint64_t kVideo = Classes({23, 24});
// Three class ids share the members of CAnimatedObject. Class 25 also has an entry of its own in
// kFields, which gives the configuration tool its press join under the id DigitalJoinOther.
constexpr std::uint64_t kAnimations = Classes({25, 32, 33});

// The class mask chooses an entry and this cast guards the access: two separate checks that have
// to agree for a value to get through. The cast works on the address because a failed dynamic_cast
// of a pointer gives null, while one of a reference throws. On null the accessors built from it
// read 0 or an empty text and write nothing.
CPanelPushButton* Button(O& o) { return dynamic_cast<CPanelPushButton*>(&o); }
// Serves the spring-return and slew-rate entries, which class 17 alone takes. The slider's key
// click goes another way: kFields reaches it with OBJECT_OF and the type test
// ObjectIs<CPanelSlider>.
CPanelSlider* Slider(O& o) { return dynamic_cast<CPanelSlider*>(&o); }
// The cast is to the common base, so one set of accessors serves the window kinds of both classes
// in kVideo. Members that only CVideo or CRGBVideo has are left to kFields, which casts to those
// types.
CVideoWindowBase* Video(O& o) { return dynamic_cast<CVideoWindowBase*>(&o); }
// Null for an object of another type, which the accessors turn into 0 on reading and no change on
// writing. FrameNamesOf and the kFields entries make the same cast through As<CAnimatedObject>.
CAnimatedObject* Animation(O& o) { return dynamic_cast<CAnimatedObject*>(&o); }
// Works on the state record, not on the object. dynamic_cast of a null pointer gives null, so a
// null state and a state without gauge members end the same way, and GAUGE_INT needs just one
// test.
qv::model::GaugeLikePropState* Gauge(S* s) { return dynamic_cast<qv::model::GaugeLikePropState*>(s); }
// Null for a null state or for a state of another kind. The video value and the two stream rows
// test the result before they touch a member.
CVideoPropState* VideoState(S* s) { return dynamic_cast<CVideoPropState*>(s); }
// ButtonDynamic builds on this cast, so whatever passes here is also what KeepsButtonDynamic
// accepts as a state with dynamic-graphic values.
CButtonPropState* ButtonState(S* s) { return dynamic_cast<CButtonPropState*>(s); }
// An image keeps its dynamic-graphic values in the object and gives them out through getters and
// setters. That is why its entries spell out their accessors instead of using DYNAMIC_INT, which
// needs a plain member of a DynamicGraphicValues.
CImageObjectValues* ImageValues(O& o) { return dynamic_cast<CImageObjectValues*>(&o); }
// Serves the entry and exit times, which are edited both as plain numbers and in hundredths. Both
// forms go through the same members m_nEntrySpeed and m_nExitSpeed, so a change by one row is what
// the other shows.
CSubObject* Subpage(O& o) { return dynamic_cast<CSubObject*>(&o); }
// The dynamic-graphic ids have three entries each, told apart by class: 19 takes the image's
// object-wide one, 20 the push button's and 11 the legend's, both of which live in the state. The
// masks do not overlap, so their order within an id does not matter.
constexpr std::uint64_t kImages = Classes({19});
// Class 36 is the scrolling list, whose texts and fonts sit in a state record. The vertical list
// is class 39 with a mask of its own, and none of the text-appearance entries apply to it.
constexpr std::uint64_t kScrollLists = Classes({36});
// A scrolling list's first inactive state, which holds its text appearance.
CScrollListPropState* ListText(O& o) {
  // An object may have no inactive states, in which case the result is null and the accessors
  // built on it read 0 or an empty text.
  CDrawObjPropStateList* states = o.GetInactiveStateList();
  // State 0 is used whatever state the caller is working on, so an edit made while another state
  // is shown still lands here. The cast also turns a state of another type into null, so callers
  // have one test for all the ways the text can be absent.
  return states ? dynamic_cast<CScrollListPropState*>(states->GetStateAt(0)) : nullptr;
}
// Class 10 alone. The other fields of a subpage reference, such as its offsets and its show and
// hide joins, are in kFields, open to all classes but held back by ObjectIs<CSubObject>.
constexpr std::uint64_t kSubpages = Classes({10});
// The `holds` test of the two list-font entries. Without it FindField would accept a list that has
// no text state, and ReadTextField would report success with an empty description; with it the
// read returns false. The state argument is ignored because the text is found from the object.
bool KeepsListText(O& o, S*) { return ListText(o) != nullptr; }
// A dynamic graphic's values as a push button's and a legend's states
// keep them.
constexpr std::uint64_t kLegends = Classes({11});
// The result points into the state record itself, so a write through it changes the state
// directly, and it is good only as long as that state lives. DYNAMIC_INT, DYNAMIC_RATE and
// DYNAMIC_PATH take this function by name as their OF argument.
qv::model::DynamicGraphicValues* ButtonDynamic(S* s) {
  auto* b = ButtonState(s);
  // The test has to come before the member's address is formed: &b->m_dynamic on a null b is not a
  // valid way to get null, and the callers depend on a true null.
  return b ? &b->m_dynamic : nullptr;
}
// The legend's counterpart of ButtonDynamic. Both return the same type, which lets the same three
// macros serve a push button and a legend with only the function name changed.
qv::model::DynamicGraphicValues* LegendDynamic(S* s) {
  auto* l = dynamic_cast<CLegendPropState*>(s);
  // As with the button, null means the state is no legend state, or that there is no state at all.
  return l ? &l->m_dynamic : nullptr;
}
// Lets FindField turn away a state that is not a button's. The accessors alone would answer 0 or
// an empty text for it, which a caller could not tell from a real join of 0.
bool KeepsButtonDynamic(O&, S* s) { return ButtonDynamic(s) != nullptr; }
// The same test for the legend entries. These are also limited to kDialogRoad, so a legend's
// dynamic values are refused on the grid, the tool and the defaults roads even when this test
// passes.
bool KeepsLegendDynamic(O&, S* s) { return LegendDynamic(s) != nullptr; }
// Roads are bits of one mask and FindField asks for e.roads & road, so an entry can be open to
// several callers at once. The default path, refresh rate and aspect option of images and push
// buttons use this mask; the tool cannot reach them.
constexpr unsigned kDynamicRoads = kGridRoad | kDialogRoad;
// Adds the configuration tool for the values that are joins: the serial path join, the error join
// and the aspect-ratio join.
constexpr unsigned kDynamicJoinRoads = kGridRoad | kDialogRoad | kToolRoad;
// Expands to six initialisers, not to an expression: number get and set, text get and set, then a
// second number pair that some colour entries use for their flag. The four nulls keep the later
// fields of the entry in place, so a macro of this family must fill exactly six. OF is
// ButtonDynamic or LegendDynamic and is called again on each access, so no pointer is kept between
// calls.
#define DYNAMIC_INT(OF, MEMBER)             \
  [](O&, S* s) {                            \
    auto* d = OF(s);                        \
    return d ? d->MEMBER : 0;               \
  },                                        \
      [](O&, S* s, int n) {                 \
        if (auto* d = OF(s)) d->MEMBER = n; \
      },                                    \
      nullptr, nullptr, nullptr, nullptr
// The refresh rate is kept as a positive number.
#define DYNAMIC_RATE(OF)                                    \
  [](O&, S* s) {                                            \
    auto* d = OF(s);                                        \
    return d ? d->refreshRate : 0;                          \
  },                                                        \
      [](O&, S* s, int n) {                                 \
        if (auto* d = OF(s)) d->refreshRate = Magnitude(n); \
      },                                                    \
      nullptr, nullptr, nullptr, nullptr
// The first two slots are null because the path has no number form. ReadField therefore returns
// false for it while ReadTextField works. A state of another kind reads as an empty text and is
// not written.
#define DYNAMIC_PATH(OF)                         \
  nullptr, nullptr,                              \
      [](O&, S* s) {                             \
        auto* d = OF(s);                         \
        return d ? d->defaultPath : CString();   \
      },                                         \
      [](O&, S* s, const CString& t) {           \
        if (auto* d = OF(s)) d->defaultPath = t; \
      },                                         \
      nullptr, nullptr
// A font of a scrolling list's text appearance, as its description.
#define LIST_FONT(MEMBER)                                              \
  nullptr, nullptr,                                                    \
      [](O& o, S*) {                                                   \
        auto* l = ListText(o);                                         \
        return l ? FontDescription(l->MEMBER) : CString();             \
      },                                                               \
      [](O& o, S*, const CString& t) {                                 \
        if (auto* l = ListText(o)) ParseFontDescription(t, l->MEMBER); \
      },                                                               \
      nullptr, nullptr

// A list item's texts, of a scrolling list's item or a vertical list's.
CString* ListItemText(CObject& item) {
  // The two item classes are tried in turn and the first that fits gives the address of its text.
  // FindItemField calls this both to learn whether the item keeps such a text and to get at it, so
  // null has to mean "not here" and nothing else.
  if (auto* h = dynamic_cast<CScrollListChildItem*>(&item)) return &h->m_strText;
  // Reached only when the item is not a scrolling list's. If this cast fails too, the function
  // returns null and the entry does not apply to the item.
  auto* v = dynamic_cast<CVerticalScrollListChildItem*>(&item);
  return v ? &v->m_strText : nullptr;
}
// The two classes keep the page flip under different member names: m_strExtra1 in a scrolling
// list's item, m_strPageFlip in a vertical list's. This function is where the two are brought
// together, so callers can use the one id ItemPageFlip.
CString* ListItemPageFlip(CObject& item) {
  if (auto* h = dynamic_cast<CScrollListChildItem*>(&item)) return &h->m_strExtra1;
  auto* v = dynamic_cast<CVerticalScrollListChildItem*>(&item);
  // Null for an item of neither class, for example a hard key. FindItemField then moves on to
  // kFields, where the same id has an entry that uses HardKeyPageFlip.
  return v ? &v->m_strPageFlip : nullptr;
}
// In a scrolling list's item the template data is m_strExtra2, next to the m_strExtra1 that holds
// its page flip. Swapping the two members would exchange the two fields for every caller without
// any error.
CString* ListItemTemplateData(CObject& item) {
  if (auto* h = dynamic_cast<CScrollListChildItem*>(&item)) return &h->m_strExtra2;
  auto* v = dynamic_cast<CVerticalScrollListChildItem*>(&item);
  // Null here sends the search on to kFields, as for the page flip, where HardKeyTemplateData
  // answers for a hard key.
  return v ? &v->m_strItemTemplateData : nullptr;
}
// A list item's joins: a scrolling list's item keeps one, a vertical
// list's a digital and a serial join.
int* ListItemDigitalJoin(CObject& item) {
  // The single join of a scrolling list's item is m_nNumber, and it answers under the digital
  // join's id. The address of the integer is returned, so ReadItemField and WriteItemField can
  // share this one function.
  if (auto* h = dynamic_cast<CScrollListChildItem*>(&item)) return &h->m_nNumber;
  auto* v = dynamic_cast<CVerticalScrollListChildItem*>(&item);
  return v ? &v->m_nDigitalJoin : nullptr;
}
// The scrolling list's item is not tried here because it has no second join. For such an item
// ReadItemField with ItemSerialJoin therefore returns false, not a join of 0.
int* ListItemSerialJoin(CObject& item) {
  auto* v = dynamic_cast<CVerticalScrollListChildItem*>(&item);
  return v ? &v->m_nSerialJoin : nullptr;
}
// A hard key's page flip and template data.
CString* HardKeyPageFlip(CObject& item) {
  // Used by a kFields entry with the id ItemPageFlip. The search tries kEntries first, where
  // ListItemPageFlip gives null for an item that is neither kind of list item, so the two entries
  // share an id without getting in each other's way.
  auto* key = dynamic_cast<HARDKEYS*>(&item);
  return key ? &key->m_strPageFlip : nullptr;
}
// The template-data partner of HardKeyPageFlip, open to the tool and dialog roads only. The grid
// does not reach a hard key by these ids.
CString* HardKeyTemplateData(CObject& item) {
  auto* key = dynamic_cast<HARDKEYS*>(&item);
  return key ? &key->m_strTemplateData : nullptr;
}

// A scalar member of a kind's object, read and written through a cast.
#define OBJ_INT(CAST, MEMBER)                   \
  [](O& o, S*) {                                \
    auto* k = CAST(o);                          \
    return k ? static_cast<int>(k->MEMBER) : 0; \
  },                                            \
      [](O& o, S*, int v) {                     \
        if (auto* k = CAST(o)) k->MEMBER = v;   \
      },                                        \
      nullptr, nullptr, nullptr, nullptr
// The text twin of OBJ_INT: the number slots are null and the text slots are filled. CAST is any
// function from an object to a pointer, so both Button and As<CPushButton> fit; an object it
// refuses reads as an empty text and is left unchanged on writing.
#define OBJ_TEXT(CAST, MEMBER)                \
  nullptr, nullptr,                           \
      [](O& o, S*) {                          \
        auto* k = CAST(o);                    \
        return k ? k->MEMBER : CString();     \
      },                                      \
      [](O& o, S*, const CString& t) {        \
        if (auto* k = CAST(o)) k->MEMBER = t; \
      },                                      \
      nullptr, nullptr
// Goes through ListText on each access, so it edits the list's first inactive state although the
// entries that use it have Scope::Object. The state handed to the accessor is unnamed and ignored,
// and may be null.
#define LIST_INT(MEMBER)                          \
  [](O& o, S*) {                                  \
    auto* l = ListText(o);                        \
    return l ? static_cast<int>(l->MEMBER) : 0;   \
  },                                              \
      [](O& o, S*, int v) {                       \
        if (auto* l = ListText(o)) l->MEMBER = v; \
      },                                          \
      nullptr, nullptr, nullptr, nullptr
// For members of CDrawObj itself, which every object has, so there is neither a cast nor a null
// test. The getter converts to int because the slot returns int while a member may have another
// arithmetic type.
#define BASE_INT(MEMBER)                                                                                        \
  [](O& o, S*) { return static_cast<int>(o.MEMBER); }, [](O& o, S*, int v) { o.MEMBER = v; }, nullptr, nullptr, \
      nullptr, nullptr
// The text counterpart for CDrawObj members. The getter returns a CString by value, so the
// caller's text does not change when the object is edited later.
#define BASE_TEXT(MEMBER)                                                                                         \
  nullptr, nullptr, [](O& o, S*) { return o.MEMBER; }, [](O& o, S*, const CString& t) { o.MEMBER = t; }, nullptr, \
      nullptr
// The state is used without a null test. That holds because FindField refuses a state entry when
// it is given no state; code that takes the accessors straight from an entry has to make sure of
// the state itself. A GET that returns bool reads as 0 or 1.
#define STATE_INT(GET, SET)                                                                                           \
  [](O&, S* s) { return static_cast<int>(s->GET()); }, [](O&, S* s, int v) { s->SET(v); }, nullptr, nullptr, nullptr, \
      nullptr
// The index is fixed by the entry: 1 is the state join, 2 the extension value row and 3 the
// graphic option. Value 0, the graphic kind, is not served by this macro but by the rules of
// TransparencyKind.
#define STATE_EXT(I)                                                                                              \
  [](O&, S* s) { return s->GetExtensionValue(I); }, [](O&, S* s, int v) { s->SetExtensionValue(I, v); }, nullptr, \
      nullptr, nullptr, nullptr
// Both accessors work on a member of the record that TextDisplay() gives, so there is no setter to
// call after the write. Like STATE_INT it expects a state that is not null.
#define TEXT_DISPLAY(MEMBER)                                          \
  [](O&, S* s) { return static_cast<int>(s->TextDisplay().MEMBER); }, \
      [](O&, S* s, int v) { s->TextDisplay().MEMBER = v; }, nullptr, nullptr, nullptr, nullptr
// Unlike STATE_INT this tests the cast, because the class mask speaks for the object and not for
// its state record. A state without gauge members reads as 0 and ignores a write.
#define GAUGE_INT(MEMBER)                      \
  [](O&, S* s) {                               \
    auto* g = Gauge(s);                        \
    return g ? g->MEMBER : 0;                  \
  },                                           \
      [](O&, S* s, int v) {                    \
        if (auto* g = Gauge(s)) g->MEMBER = v; \
      },                                       \
      nullptr, nullptr, nullptr, nullptr
// The high or low 16 bits of a state's packed word.
#define STATE_HALF(GET, SET, HIGH)                                                         \
  [](O&, S* s) { return HIGH ? (s->GET() >> 16) & 0xFFFF : s->GET() & 0xFFFF; },           \
      [](O&, S* s, int v) {                                                                \
        const int w = s->GET();                                                            \
        s->SET(HIGH ? ((v & 0xFFFF) << 16) | (w & 0xFFFF) : (w & ~0xFFFF) | (v & 0xFFFF)); \
      },                                                                                   \
      nullptr, nullptr, nullptr, nullptr
// A navigation direction of sliders and push buttons (0 up, 1 right,
// 2 down, 3 left).
#define NAV_INT(MEMBER, D)                                                             \
  [](O& o, S*) {                                                                       \
    auto* n = dynamic_cast<qv::objects::KeyNavigation*>(&o);                           \
    return n ? n->MEMBER[D] : 0;                                                       \
  },                                                                                   \
      [](O& o, S*, int v) {                                                            \
        if (auto* n = dynamic_cast<qv::objects::KeyNavigation*>(&o)) n->MEMBER[D] = v; \
      },                                                                               \
      nullptr, nullptr, nullptr, nullptr
// Each direction has two row ids for one and the same string, for example NavigationTargetUp and
// NavigationOtherTargetUp both on index 0. The direction's kind row decides which is listed: for
// up it lists row 252 when the kind is 0 and row 254 otherwise. Changing the kind thus swaps the
// row but keeps the stored target. D must stay within 0 to 3.
#define NAV_TARGET(D)                                                                          \
  nullptr, nullptr,                                                                            \
      [](O& o, S*) {                                                                           \
        auto* n = dynamic_cast<qv::objects::KeyNavigation*>(&o);                               \
        return n ? n->m_strNavTarget[D] : CString();                                           \
      },                                                                                       \
      [](O& o, S*, const CString& t) {                                                         \
        if (auto* n = dynamic_cast<qv::objects::KeyNavigation*>(&o)) n->m_strNavTarget[D] = t; \
      },                                                                                       \
      nullptr, nullptr

// An entry whose own rules read and apply its row (either may be null:
// the accessors of the class's plain entry take that side).
#define RULES(READ, APPLY) nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, READ, APPLY
// Gives an entry with no accessors and no following rows, only a read and an apply rule.
// FindCatalogueEntry and FindField pass over it because get and getText are null, so a plain entry
// with the same id can stand beside it. SizePreset shows the use: its READ is null, so reading
// falls to the plain entry, while applying goes to ApplySizePreset.
#define RULE_ONLY(ID, FIELD, READ, APPLY) \
  { ID, kAll, Scope::Object, Form::Rule, FIELD, RULES(READ, APPLY) }
using R = CPropertyGridManager::Rules;
// Class 39, the vertical list, for the bar-graphic and item-icon rows. Its joins are in kFields,
// where they are matched by type and not by this mask.
constexpr std::uint64_t kVerticalLists = Classes({39});

// The preprocessor splits macro arguments at commas and does not respect braces, so {9,
// When::Zero} arrives in pieces; __VA_ARGS__ puts the pieces back with their commas. Each inner
// group is a row id, then optionally the test and its operand for IsShown, as in {1010,
// When::Above, 1}.
#define ROWS(...) \
  { __VA_ARGS__ }

// Ordered by id; an id may have one entry per group of classes (the first
// that matches the object's class is taken).
const CatalogueEntry kEntries[] = {
    // ---- Object-wide ---------------------------------------------------------------------
    RULE_ONLY(prop::SynchronizeStates, "CDrawObj::m_bSyncStates (the manager keeps it too)", &R::ReadSynchronizeStates,
              &R::ApplySynchronizeStates),
    RULE_ONLY(prop::Description, "the object description (CDrawObj::SetDescription)", &R::ReadDescription,
              &R::ApplyDescription),
    RULE_ONLY(prop::DigitalJoin, "the main join as a digital join (CDrawObj::SetMainJoin)", &R::ReadDigitalJoins,
              &R::ApplyDigitalJoins),
    RULE_ONLY(prop::DigitalJoinOther, "the main join as a digital join (CDrawObj::SetMainJoin)", &R::ReadDigitalJoins,
              &R::ApplyDigitalJoins),
    RULE_ONLY(prop::AnalogJoin, "the main join as an analog join (CDrawObj::SetMainJoin)", &R::ReadAnalogJoins,
              &R::ApplyAnalogJoins),
    RULE_ONLY(prop::AnalogJoinSecond, "the main join as an analog join (CDrawObj::SetMainJoin)", &R::ReadAnalogJoins,
              &R::ApplyAnalogJoins),
    RULE_ONLY(prop::AnalogJoinThird, "the main join as an analog join (CDrawObj::SetMainJoin)", &R::ReadAnalogJoins,
              &R::ApplyAnalogJoins),
    RULE_ONLY(prop::PageFlip, "CPushButton::m_strPageFlip by the page's name, \"(Return)\" or \"(None)\"",
              &R::ReadPageFlip, &R::ApplyPageFlip),
    {prop::PageFlipKind, kButtons, Scope::Object, Form::Choice, "CPushButton::m_bJumpToLink (page-flip kind)",
     OBJ_INT(Button, m_bJumpToLink), ROWS({9, When::Zero}, {11, When::NonZero})},
    {prop::PageFlipCommand,
     kButtons,
     Scope::Object,
     Form::Text,
     "CPushButton::m_strLinkAddress (page-flip command)",
     OBJ_TEXT(Button, m_strLinkAddress),
     {}},
    {prop::SpringReturnOrKeyClick,
     kSliders,
     Scope::Object,
     Form::Choice,
     "CPanelSlider::m_bSpringReturned",
     OBJ_INT(Slider, m_bSpringReturned),
     {},
     nullptr,
     nullptr,
     kGridRoad | kDialogRoad},
    {prop::SpringReturnOrKeyClick,
     kButtons,
     Scope::Object,
     Form::Choice,
     "CPushButton::m_bSuppressKeyClick",
     OBJ_INT(Button, m_bSuppressKeyClick),
     {}},
    {prop::VideoLeftJoin,
     kVideo,
     Scope::Object,
     Form::JoinAnalog,
     "CVideoWindowBase::m_nLeftJoin",
     OBJ_INT(Video, m_nLeftJoin),
     {},
     nullptr,
     nullptr,
     kGridRoad | kToolRoad | kDialogRoad},
    // The window's joins in the order the panel library numbers them:
    // left, height, top, width (the configuration tool's ids alike).
    {prop::VideoHeightJoin,
     kVideo,
     Scope::Object,
     Form::JoinAnalog,
     "CVideoWindowBase::m_nHeightJoin",
     OBJ_INT(Video, m_nHeightJoin),
     {},
     nullptr,
     nullptr,
     kGridRoad | kToolRoad | kDialogRoad},
    {prop::VideoTopJoin,
     kVideo,
     Scope::Object,
     Form::JoinAnalog,
     "CVideoWindowBase::m_nTopJoin",
     OBJ_INT(Video, m_nTopJoin),
     {},
     nullptr,
     nullptr,
     kGridRoad | kToolRoad | kDialogRoad},
    {prop::VideoWidthJoin,
     kVideo,
     Scope::Object,
     Form::JoinAnalog,
     "CVideoWindowBase::m_nWidthJoin",
     OBJ_INT(Video, m_nWidthJoin),
     {},
     nullptr,
     nullptr,
     kGridRoad | kToolRoad | kDialogRoad},
    {prop::SlewRate,
     kSliders,
     Scope::Object,
     Form::NumberOnly,
     "CPanelSlider::m_nSlewRate",
     OBJ_INT(Slider, m_nSlewRate),
     {},
     nullptr,
     nullptr,
     kGridRoad | kDialogRoad},
    {prop::OptionM, kAll, Scope::Object, Form::Number, "CDrawObj::m_nOptionM", BASE_INT(m_nOptionM), {}},
    {prop::PageFlipEffectCode,
     kButtons,
     Scope::Object,
     Form::Choice,
     "CPushButton::m_nJumpEffect (page-flip effect code)",
     OBJ_INT(Button, m_nJumpEffect),
     {}},
    {prop::OptionN, kAll, Scope::Object, Form::NumberOnly, "CDrawObj::m_nOptionN", BASE_INT(m_nOptionN), {}},
    {prop::StateData,
     kAll,
     Scope::State,
     Form::Number,
     "state data (CDrawObjPropState::SetStateData)",
     STATE_INT(GetStateData, SetStateData),
     {}},
    RULE_ONLY(prop::ObjectName, "the object name (CDrawObj::SetObjectName)", &R::ReadObjectName, &R::ApplyObjectName),
    {prop::OptionI, kAll, Scope::Object, Form::Choice, "CDrawObj::m_nOptionI", BASE_INT(m_nOptionI), {}},
    {prop::SummaryText,
     kAll,
     Scope::Object,
     Form::Text,
     "CDrawObj::m_strExtraA (summary text)",
     BASE_TEXT(m_strExtraA),
     {}},
    RULE_ONLY(prop::PageFlipEffect, "CPushButton::m_nJumpEffect by the effect's name (and its duration)",
              &R::ReadPageFlipEffect, &R::ApplyPageFlipEffect),
    RULE_ONLY(prop::PageFlipEffectTime, "CPushButton::m_nJumpEffectDuration in seconds", &R::ReadPageFlipEffectTime,
              &R::ApplyPageFlipEffectTime),
    RULE_ONLY(prop::PageFlipEffectTimed, "CPushButton::m_nJumpEffectDuration on (0.25 s) or off (-1)",
              &R::ReadPageFlipEffectTimed, &R::ApplyPageFlipEffectTimed),
    RULE_ONLY(prop::EditIndex, "CDrawObj::m_nIndexAndEditType, low word", &R::ReadEditIndex, &R::ApplyEditIndex),
    RULE_ONLY(prop::EditType, "CDrawObj::m_nIndexAndEditType, high word", &R::ReadEditType, &R::ApplyEditType),
    {prop::SecondText,
     kAll,
     Scope::Object,
     Form::Text,
     "CDrawObj::m_strExtraF (second text)",
     BASE_TEXT(m_strExtraF),
     {}},
    RULE_ONLY(prop::Top, "the top of the position (CDrawObj::MoveToRect)", &R::ReadTop, &R::ApplyTop),
    RULE_ONLY(prop::Left, "the left of the position (CDrawObj::MoveToRect)", &R::ReadLeft, &R::ApplyLeft),
    RULE_ONLY(prop::Height, "the height of the position (CDrawObj::MoveToRect)", &R::ReadHeight, &R::ApplyHeight),
    RULE_ONLY(prop::Width, "the width of the position (CDrawObj::MoveToRect)", &R::ReadWidth, &R::ApplyWidth),
    RULE_ONLY(prop::Locked, "CDrawObj::m_bLocked", &R::ReadLocked, &R::ApplyLocked),
    RULE_ONLY(prop::LineRight, "the right of a line's rectangle (an end point)", &R::ReadLineEnd, &R::ApplyLineEnd),
    RULE_ONLY(prop::LineBottom, "the bottom of a line's rectangle (an end point)", &R::ReadLineEnd, &R::ApplyLineEnd),
    RULE_ONLY(prop::LineLeft, "the left of a line's rectangle (an end point)", &R::ReadLineEnd, &R::ApplyLineEnd),
    RULE_ONLY(prop::LineTop, "the top of a line's rectangle (an end point)", &R::ReadLineEnd, &R::ApplyLineEnd),
    RULE_ONLY(prop::CornerSwitch, "CDrawObj::m_nOptionJ, shown inverted (and the style)", &R::ReadCornerSwitch,
              &R::ApplyCornerSwitch),
    RULE_ONLY(prop::Shape, "the shape and the corner radius (CDrawObj::SetShape, m_nCornerRadius)", &R::ReadShape,
              &R::ApplyShape),
    RULE_ONLY(prop::Style, "the style (CDrawObj::SetStyle)", &R::ReadStyle, &R::ApplyStyle),
    {prop::PageFlipTarget,
     kButtons,
     Scope::Object,
     Form::Text,
     "CPushButton::m_strPageFlip (page-flip target)",
     OBJ_TEXT(Button, m_strPageFlip),
     {}},
    {prop::ItemTextFirst, kAll, Scope::Object, Form::Rule, "an item text (a subpage reference's item name)",
     RULES(&R::ReadItemText, &R::ApplyItemText)},
    {prop::ItemTextSecond + 0, kAll, Scope::Object, Form::Rule, "an item text (a subpage reference's item name)",
     RULES(&R::ReadItemText, &R::ApplyItemText)},
    {prop::ItemTextSecond + 1, kAll, Scope::Object, Form::Rule, "an item text (a subpage reference's item name)",
     RULES(&R::ReadItemText, &R::ApplyItemText)},
    {prop::ItemTextSecond + 2, kAll, Scope::Object, Form::Rule, "an item text (a subpage reference's item name)",
     RULES(&R::ReadItemText, &R::ApplyItemText)},
    {prop::ItemTextSecond + 3, kAll, Scope::Object, Form::Rule, "an item text (a subpage reference's item name)",
     RULES(&R::ReadItemText, &R::ApplyItemText)},
    {prop::ItemTextSecond + 4, kAll, Scope::Object, Form::Rule, "an item text (a subpage reference's item name)",
     RULES(&R::ReadItemText, &R::ApplyItemText)},
    {prop::ItemTextSecond + 5, kAll, Scope::Object, Form::Rule, "an item text (a subpage reference's item name)",
     RULES(&R::ReadItemText, &R::ApplyItemText)},
    {prop::ItemTextSecond + 6, kAll, Scope::Object, Form::Rule, "an item text (a subpage reference's item name)",
     RULES(&R::ReadItemText, &R::ApplyItemText)},
    {prop::ItemTextSecond + 7, kAll, Scope::Object, Form::Rule, "an item text (a subpage reference's item name)",
     RULES(&R::ReadItemText, &R::ApplyItemText)},
    {prop::ItemTextSecond + 8, kAll, Scope::Object, Form::Rule, "an item text (a subpage reference's item name)",
     RULES(&R::ReadItemText, &R::ApplyItemText)},
    {prop::ItemTextSecond + 9, kAll, Scope::Object, Form::Rule, "an item text (a subpage reference's item name)",
     RULES(&R::ReadItemText, &R::ApplyItemText)},
    {prop::ItemTextSecond + 10, kAll, Scope::Object, Form::Rule, "an item text (a subpage reference's item name)",
     RULES(&R::ReadItemText, &R::ApplyItemText)},
    {prop::ItemTextSecond + 11, kAll, Scope::Object, Form::Rule, "an item text (a subpage reference's item name)",
     RULES(&R::ReadItemText, &R::ApplyItemText)},
    {prop::ItemTextSecond + 12, kAll, Scope::Object, Form::Rule, "an item text (a subpage reference's item name)",
     RULES(&R::ReadItemText, &R::ApplyItemText)},
    {prop::ItemTextSecond + 13, kAll, Scope::Object, Form::Rule, "an item text (a subpage reference's item name)",
     RULES(&R::ReadItemText, &R::ApplyItemText)},
    {prop::TextGroupText, kAll, Scope::Object, Form::Text, "CDrawObj::m_strExtraE", BASE_TEXT(m_strExtraE), {}},
    {prop::TextGroupOption, kAll, Scope::Object, Form::NumberOnly, "CDrawObj::m_nOptionO", BASE_INT(m_nOptionO), {}},
    {prop::TextGroupSwitch, kAll, Scope::Object, Form::NumberOnly, "CDrawObj::m_nOptionF (text group switch)",
     BASE_INT(m_nOptionF), ROWS({241}, {242}, {250}, {260}, {270}, {280}, {200})},
    // Navigation: directions one to four are up, right, down and left.
    {prop::NavigationJoinUp,
     Classes({17, 20}),
     Scope::Object,
     Form::JoinDigital,
     "navigation join up",
     NAV_INT(m_nNavJoin, 0),
     {}},
    {prop::NavigationTargetUp, Classes({17, 20}), Scope::Object, Form::Text, "navigation target up", NAV_TARGET(0), {}},
    {prop::NavigationKindUp, Classes({17, 20}), Scope::Object, Form::NumberOnly, "navigation kind up",
     NAV_INT(m_nNavType, 0), ROWS({252, When::Zero}, {254, When::NonZero})},
    {prop::NavigationOtherTargetUp,
     Classes({17, 20}),
     Scope::Object,
     Form::Text,
     "navigation target up",
     NAV_TARGET(0),
     {}},
    {prop::NavigationJoinRight,
     Classes({17, 20}),
     Scope::Object,
     Form::JoinDigital,
     "navigation join right",
     NAV_INT(m_nNavJoin, 1),
     {}},
    {prop::NavigationTargetRight,
     Classes({17, 20}),
     Scope::Object,
     Form::Text,
     "navigation target right",
     NAV_TARGET(1),
     {}},
    {prop::NavigationKindRight, Classes({17, 20}), Scope::Object, Form::NumberOnly, "navigation kind right",
     NAV_INT(m_nNavType, 1), ROWS({262, When::Zero}, {264, When::NonZero})},
    {prop::NavigationOtherTargetRight,
     Classes({17, 20}),
     Scope::Object,
     Form::Text,
     "navigation target right",
     NAV_TARGET(1),
     {}},
    {prop::NavigationJoinDown,
     Classes({17, 20}),
     Scope::Object,
     Form::JoinDigital,
     "navigation join down",
     NAV_INT(m_nNavJoin, 2),
     {}},
    {prop::NavigationTargetDown,
     Classes({17, 20}),
     Scope::Object,
     Form::Text,
     "navigation target down",
     NAV_TARGET(2),
     {}},
    {prop::NavigationKindDown, Classes({17, 20}), Scope::Object, Form::NumberOnly, "navigation kind down",
     NAV_INT(m_nNavType, 2), ROWS({272, When::Zero}, {274, When::NonZero})},
    {prop::NavigationOtherTargetDown,
     Classes({17, 20}),
     Scope::Object,
     Form::Text,
     "navigation target down",
     NAV_TARGET(2),
     {}},
    {prop::NavigationJoinLeft,
     Classes({17, 20}),
     Scope::Object,
     Form::JoinDigital,
     "navigation join left",
     NAV_INT(m_nNavJoin, 3),
     {}},
    {prop::NavigationTargetLeft,
     Classes({17, 20}),
     Scope::Object,
     Form::Text,
     "navigation target left",
     NAV_TARGET(3),
     {}},
    {prop::NavigationKindLeft, Classes({17, 20}), Scope::Object, Form::NumberOnly, "navigation kind left",
     NAV_INT(m_nNavType, 3), ROWS({282, When::Zero}, {284, When::NonZero})},
    {prop::NavigationOtherTargetLeft,
     Classes({17, 20}),
     Scope::Object,
     Form::Text,
     "navigation target left",
     NAV_TARGET(3),
     {}},
    // ---- State colours and frame ------------------------------------------------------------
    RULE_ONLY(prop::Anchor1, "CDrawObj::m_nAnchorFlags, bit 0", &R::ReadAnchors, &R::ApplyAnchors),
    RULE_ONLY(prop::Anchor2, "CDrawObj::m_nAnchorFlags, bit 1", &R::ReadAnchors, &R::ApplyAnchors),
    RULE_ONLY(prop::Anchor3, "CDrawObj::m_nAnchorFlags, bit 2", &R::ReadAnchors, &R::ApplyAnchors),
    RULE_ONLY(prop::Anchor4, "CDrawObj::m_nAnchorFlags, bit 3", &R::ReadAnchors, &R::ApplyAnchors),
    RULE_ONLY(prop::Anchor5, "CDrawObj::m_nAnchorFlags, bit 4", &R::ReadAnchors, &R::ApplyAnchors),
    RULE_ONLY(prop::Anchor6, "CDrawObj::m_nAnchorFlags, bit 5", &R::ReadAnchors, &R::ApplyAnchors),
    RULE_ONLY(prop::ListFeedbackJoin, "the first item's analog join of a list", &R::ReadListJoins, &R::ApplyListJoins),
    {prop::FirstBarGraphicFirst + 0, kVerticalLists, Scope::Object, Form::Rule, "a bar graphic's row",
     RULES(&R::ReadBarGraphic, &R::ApplyBarGraphic)},
    {prop::FirstBarGraphicFirst + 1, kVerticalLists, Scope::Object, Form::Rule, "a bar graphic's row",
     RULES(&R::ReadBarGraphic, &R::ApplyBarGraphic)},
    {prop::FirstBarGraphicFirst + 2, kVerticalLists, Scope::Object, Form::Rule, "a bar graphic's row",
     RULES(&R::ReadBarGraphic, &R::ApplyBarGraphic)},
    {prop::FirstBarGraphicFirst + 3, kVerticalLists, Scope::Object, Form::Rule, "a bar graphic's row",
     RULES(&R::ReadBarGraphic, &R::ApplyBarGraphic)},
    {prop::FirstBarGraphicFirst + 4, kVerticalLists, Scope::Object, Form::Rule, "a bar graphic's row",
     RULES(&R::ReadBarGraphic, &R::ApplyBarGraphic)},
    {prop::SecondBarGraphicFirst + 0, kVerticalLists, Scope::Object, Form::Rule, "a bar graphic's row",
     RULES(&R::ReadBarGraphic, &R::ApplyBarGraphic)},
    {prop::SecondBarGraphicFirst + 1, kVerticalLists, Scope::Object, Form::Rule, "a bar graphic's row",
     RULES(&R::ReadBarGraphic, &R::ApplyBarGraphic)},
    {prop::SecondBarGraphicFirst + 2, kVerticalLists, Scope::Object, Form::Rule, "a bar graphic's row",
     RULES(&R::ReadBarGraphic, &R::ApplyBarGraphic)},
    {prop::SecondBarGraphicFirst + 3, kVerticalLists, Scope::Object, Form::Rule, "a bar graphic's row",
     RULES(&R::ReadBarGraphic, &R::ApplyBarGraphic)},
    {prop::SecondBarGraphicFirst + 4, kVerticalLists, Scope::Object, Form::Rule, "a bar graphic's row",
     RULES(&R::ReadBarGraphic, &R::ApplyBarGraphic)},
    RULE_ONLY(prop::ModeJoin, "CDrawObj::m_nInactiveModeJoin or m_nActiveModeJoin by the row's state", &R::ReadModeJoin,
              &R::ApplyModeJoin),
    {prop::StateStyle, kAll, Scope::State, Form::Choice, "state style (\"BorderStyle\")", STATE_INT(GetStyle, SetStyle),
     ROWS({1010, When::Above, 1}, {1011, When::Above, 1}), nullptr, nullptr, kGridRoad | kDialogRoad},
    {prop::StyleContrast,
     kAll,
     Scope::State,
     Form::Number,
     "state style contrast",
     STATE_INT(GetStyleContrast, SetStyleContrast),
     {},
     nullptr,
     nullptr,
     kGridRoad | kDialogRoad},
    {prop::StyleDepth,
     kAll,
     Scope::State,
     Form::Number,
     "state style depth",
     STATE_INT(GetStyleDepth, SetStyleDepth),
     {},
     nullptr,
     nullptr,
     kGridRoad | kDialogRoad},
    RULE_ONLY(prop::FaceColour, "state face colour and its flag", &R::ReadFaceColours, &R::ApplyStateColour),
    RULE_ONLY(prop::FaceColourFlag, "state face colour flag (by its choice code)", &R::ReadFaceColourFlag,
              &R::ApplyStateColourFlag),
    {prop::VideoValue,
     kVideo,
     Scope::State,
     Form::NumberOnly,
     "CVideoPropState::m_nVideoValue",
     [](O&, S* s) {
       // Two entries share the id VideoValue. This one takes classes 23 and 24; the one after it
       // takes every class and reads the state data instead. The search stops at the first match,
       // so this entry has to stay in front: behind the open one it would not be reached.
       auto* v = VideoState(s);
       // A state of another type reads as 0. The entry has no `holds` test, so such a read still
       // counts as a success.
       return v ? v->m_nVideoValue : 0;
     },
     [](O&, S* s, int n) {
       // Stores the number as it comes, with no range check. If the state is not a video state the
       // call does nothing and reports nothing.
       if (auto* v = VideoState(s)) v->m_nVideoValue = n;
     },
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     {}},
    {prop::VideoValue,
     kAll,
     Scope::State,
     Form::NumberOnly,
     "state data (the value of id 23)",
     STATE_INT(GetStateData, SetStateData),
     {}},
    RULE_ONLY(prop::FrameColour, "state frame colour and its flag", &R::ReadFrameColour, &R::ApplyStateColour),
    RULE_ONLY(prop::FrameColourFlag, "state frame colour flag (by its choice code)", &R::ReadFrameColourFlag,
              &R::ApplyStateColourFlag),
    {prop::FrameStyle, kAll, Scope::State, Form::NumberOnly, "state frame style",
     STATE_INT(GetFrameStyle, SetFrameStyle), ROWS({1082, When::Above, 0}), nullptr, nullptr, kGridRoad | kDialogRoad},
    RULE_ONLY(prop::FrameWidth, "state frame width", &R::ReadFrameWidth, &R::ApplyFrameWidth),
    RULE_ONLY(prop::FrameStyleContrast, "state frame style contrast, in percent", &R::ReadFrameStyleContrast,
              &R::ApplyFrameStyleContrast),
    {prop::FillNumber,
     kAll,
     Scope::Object,
     Form::Number,
     "CDrawObj::m_nOptionL (fill number, shown one less)",
     [](O& o, S*) { return Sum(o.m_nOptionL, -1); },
     [](O& o, S*, int v) { o.m_nOptionL = Sum(v, 1); },
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     {}},
    RULE_ONLY(prop::FaceColourOther, "state face colour and its flag", &R::ReadFaceColours, &R::ApplyStateColour),
    {prop::ExtraColour,
     kAll,
     Scope::State,
     Form::Colour,
     "state extra colour",
     [](O&, S* s) { return static_cast<int>(s->GetExtraColor()); },
     [](O&, S* s, int v) { s->SetExtraColor(static_cast<COLORREF>(v)); },
     nullptr,
     nullptr,
     [](O&, S* s) { return s->GetSecondStateOption() & 0xFFFF; },
     [](O&, S* s, int v) { s->SetSecondStateOption((s->GetSecondStateOption() & ~0xFFFF) | (v & 0xFFFF)); },
     {}},
    {prop::ExtraColourFlag, kAll, Scope::State, Form::ChoiceByCode, "state extra colour flag",
     [](O&, S* s) { return s->GetSecondStateOption() & 0xFFFF; },
     [](O&, S* s, int v) { s->SetSecondStateOption((s->GetSecondStateOption() & ~0xFFFF) | (v & 0xFFFF)); }, nullptr,
     nullptr, nullptr, nullptr, ROWS({1095, When::Below, 1})},
    {prop::ExtensionValue2, kAll, Scope::State, Form::NumberOnly, "state extension value 2", STATE_EXT(2), {}},
    // ---- State face numbers --------------------------------------------------------------------
    RULE_ONLY(prop::SignedDirection, "gauge state signed feedback (and the signs of its directions)",
              &R::ReadSignedDirection, &R::ApplySignedDirection),
    RULE_ONLY(prop::Direction, "gauge state direction (negative with signed feedback)", &R::ReadDirections,
              &R::ApplyDirections),
    RULE_ONLY(prop::DimensionValue, "gauge state dimension (negative with signed feedback)", &R::ReadDirections,
              &R::ApplyDirections),
    RULE_ONLY(prop::Digits, "CDigitalGaugePropState::m_nDigits (from the sample text)", &R::ReadDigitFormat,
              &R::ApplyDigitFormat),
    RULE_ONLY(prop::DecimalPosition, "CDigitalGaugePropState::m_nDecimalPosition", &R::ReadDigitFormat,
              &R::ApplyDigitFormat),
    RULE_ONLY(prop::BarOrLine, "gauge state bar or line type", &R::ReadBarOrLine, &R::ApplyBarOrLine),
    {prop::LineThickness,
     kGauges,
     Scope::State,
     Form::NumberOnly,
     "gauge state line thickness (\"LineThickness\")",
     GAUGE_INT(m_nLineThickness),
     {}},
    RULE_ONLY(prop::Dimension, "gauge state dimension (GaugeLikePropState::m_nLineStyle)", &R::ReadDimension,
              &R::ApplyDimension),
    {prop::Translucency,
     kAll,
     Scope::State,
     Form::NumberOnly,
     "state translucency",
     STATE_INT(GetTranslucency, SetTranslucency),
     {}},
    {prop::WordWrap,
     kAll,
     Scope::State,
     Form::NumberOnly,
     "state word wrap",
     STATE_INT(GetWordWrap, SetWordWrap),
     {},
     nullptr,
     nullptr,
     kGridRoad | kDialogRoad},
    {prop::ScrollLimit,
     kAll,
     Scope::State,
     Form::NumberOnly,
     "state scroll limit",
     STATE_INT(IsScrollLimited, SetScrollLimited),
     {},
     nullptr,
     nullptr,
     kGridRoad | kDialogRoad},
    {prop::SignedFeedback,
     kAll,
     Scope::State,
     Form::NumberOnly,
     "state signed feedback",
     STATE_INT(GetSignedFeedback, SetSignedFeedback),
     {}},
    RULE_ONLY(prop::StateOption, "state option (clears signed feedback and lighter delta when 0)", &R::ReadStateOption,
              &R::ApplyStateOption),
    {prop::Graphic16Bit,
     kAll,
     Scope::State,
     Form::NumberOnly,
     "state 16-bit graphic",
     STATE_INT(Is16BitsGraphic, Set16BitsGraphic),
     {},
     nullptr,
     nullptr,
     kGridRoad | kDialogRoad},
    RULE_ONLY(prop::SizePreset, "CVideoWindowBase::m_nSizePreset (sizes the window to the page)", nullptr,
              &R::ApplySizePreset),
    {prop::SizePreset,
     kVideo,
     Scope::Object,
     Form::NumberOnly,
     "CVideoWindowBase::m_nSizePreset",
     OBJ_INT(Video, m_nSizePreset),
     {},
     nullptr,
     nullptr,
     kGridRoad | kDefaultsRoad | kDialogRoad},
    RULE_ONLY(prop::AspectPreset, "CVideoWindowBase::m_nAspectPreset", &R::ReadAspectPreset, &R::ApplyAspectPreset),
    {prop::PadType,
     kVideo,
     Scope::Object,
     Form::NumberOnly,
     "CVideoWindowBase::m_nPadType",
     OBJ_INT(Video, m_nPadType),
     {},
     nullptr,
     nullptr,
     kGridRoad | kDialogRoad},
    {prop::LineOrientation,
     kGauges,
     Scope::State,
     Form::NumberOnly,
     "gauge state line orientation (\"LineDirection\")",
     GAUGE_INT(m_nLineOrientation),
     {}},
    {prop::Polarity,
     kGauges,
     Scope::State,
     Form::NumberOnly,
     "gauge state polarity, the bar fill direction (\"Polarity\")",
     GAUGE_INT(m_nBarFillDirection),
     {}},
    {prop::PolarityReversed,
     kGauges,
     Scope::State,
     Form::NumberOnly,
     "gauge state polarity, the bar fill direction (\"Polarity\")",
     GAUGE_INT(m_nBarFillDirection),
     {}},
    // ---- State text -----------------------------------------------------------------------------
    RULE_ONLY(prop::Text, "state text", &R::ReadText, &R::ApplyText),
    RULE_ONLY(prop::Font, "state font", &R::ReadFont, &R::ApplyFont),
    // The font as every road takes it: its description (FontDescription).
    // The grid's row shows and applies it by its rules above, which read
    // and write it through this entry.
    {prop::Font,
     kAll,
     Scope::State,
     Form::Text,
     "the state's font (CDrawObjPropState::GetFont), as its description",
     nullptr,
     nullptr,
     [](O&, S* s) { return FontDescription(*s->GetFont()); },
     [](O&, S* s, const CString& t) {
       // Starts from a copy of the state's present font. ParseFontDescription compares the new
       // face name with this copy and keeps the name bytes when they match, so beginning with an
       // empty record would lose them.
       LOGFONTA font = *s->GetFont();
       // SetFont is called only after the whole text has been read. A text such as "12 0 bold"
       // fails at its third number and leaves the state's font alone. The setter has no result, so
       // WriteTextField still returns true in that case.
       if (ParseFontDescription(t, font)) s->SetFont(&font);
     },
     nullptr,
     nullptr,
     {},
     nullptr,
     nullptr,
     kGridRoad | kDefaultsRoad | kToolRoad | kDialogRoad},
    {prop::TextOption,
     kAll,
     Scope::State,
     Form::Choice,
     "state text option",
     STATE_INT(GetTextOption, SetTextOption),
     {},
     nullptr,
     nullptr,
     kGridRoad | kDialogRoad},
    RULE_ONLY(prop::TextColour, "state text colour", &R::ReadTextColour, &R::ApplyStateColour),
    RULE_ONLY(prop::TextColourFlag, "state text colour flag (by its choice code)", &R::ReadTextColourFlag,
              &R::ApplyStateColourFlag),
    {prop::StateJoin, kAll, Scope::State, Form::JoinAnalog, "state join (extension value 1)", STATE_EXT(1), {}},
    {prop::TextSector,
     kAll,
     Scope::State,
     Form::ChoiceByCode,
     "state text sector (\"TextSector\")",
     STATE_INT(GetTextSector, SetTextSector),
     {},
     nullptr,
     nullptr,
     kGridRoad | kDefaultsRoad | kDialogRoad},
    {prop::TextStyle, kAll, Scope::State, Form::Choice, "state text style", STATE_INT(GetTextStyle, SetTextStyle),
     ROWS({1466, When::Below, 1}, {1477, When::Equal, 2}), nullptr, nullptr, kGridRoad | kDialogRoad},
    {prop::TextFringing, kAll, Scope::State, Form::Choice, "state text fringing (\"TextFringing\")",
     STATE_INT(GetFringe, SetFringe), ROWS({1467, When::NonZero}), nullptr, nullptr,
     kGridRoad | kDefaultsRoad | kDialogRoad},
    {prop::FringeColour,
     kAll,
     Scope::State,
     Form::ColourOnly,
     "state fringe colour",
     [](O&, S* s) { return static_cast<int>(s->GetFringeColor()); },
     [](O&, S* s, int v) { s->SetFringeColor(static_cast<COLORREF>(v)); },
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     {},
     nullptr,
     nullptr,
     kGridRoad | kDialogRoad},
    {prop::TextContrast,
     kAll,
     Scope::State,
     Form::Number,
     "state text contrast",
     STATE_INT(GetTextContrast, SetTextContrast),
     {},
     nullptr,
     nullptr,
     kGridRoad | kDialogRoad},
    // ---- State graphic ----------------------------------------------------------------------------
    RULE_ONLY(prop::Image, "the state's image and its resource binding", &R::ReadImage, &R::ApplyImage),
    RULE_ONLY(prop::ImageListIndex, "an image state's image-list index (its image value)", &R::ReadImageListIndex,
              &R::ApplyImageListIndex),
    {prop::Compression,
     kAll,
     Scope::State,
     Form::NumberOnly,
     "graphic compression (\"Compression\")",
     STATE_INT(IsCompressed, SetCompressed),
     {},
     nullptr,
     nullptr,
     kGridRoad | kDefaultsRoad | kDialogRoad},
    {prop::GraphicSector,
     kAll,
     Scope::State,
     Form::NumberOnly,
     "graphic sector (\"GraphicSector\")",
     STATE_INT(GetGraphicSector, SetGraphicSector),
     {},
     nullptr,
     nullptr,
     kGridRoad | kDefaultsRoad | kDialogRoad},
    RULE_ONLY(prop::Dithering, "state dithering and its style", &R::ReadDithering, &R::ApplyDithering),
    {prop::GraphicTransparency, kAll, Scope::State, Form::Choice, "graphic transparency (\"Transparent\")",
     STATE_INT(IsTransparent, SetTransparent), ROWS({1615, When::NonZero})},
    {prop::BleedColour,
     kAll,
     Scope::State,
     Form::ColourOnly,
     "bleed colour (\"BleedColor\")",
     [](O&, S* s) { return static_cast<int>(s->GetTransparentColor()); },
     [](O&, S* s, int v) { s->SetTransparentColor(static_cast<COLORREF>(v)); },
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     {}},
    {prop::GraphicX,
     kAll,
     Scope::State,
     Form::Number,
     "graphic x offset",
     STATE_INT(GetImageOffsetX, SetImageOffsetX),
     {},
     nullptr,
     nullptr,
     kGridRoad | kDialogRoad},
    {prop::GraphicY,
     kAll,
     Scope::State,
     Form::Number,
     "graphic y offset",
     STATE_INT(GetImageOffsetY, SetImageOffsetY),
     {},
     nullptr,
     nullptr,
     kGridRoad | kDialogRoad},
    {prop::GraphicOption, kAll, Scope::State, Form::NumberOnly, "graphic option (extension value 3)", STATE_EXT(3), {}},
    RULE_ONLY(prop::GraphicsMode, "state graphics mode (and the no-offset flag)", &R::ReadGraphicsModes,
              &R::ApplyGraphicsModes),
    {prop::GraphicWidth,
     kAll,
     Scope::State,
     Form::Number,
     "graphic width",
     STATE_INT(GetImageWidth, SetImageWidth),
     {},
     nullptr,
     nullptr,
     kGridRoad | kDialogRoad},
    {prop::GraphicHeight,
     kAll,
     Scope::State,
     Form::Number,
     "graphic height",
     STATE_INT(GetImageHeight, SetImageHeight),
     {},
     nullptr,
     nullptr,
     kGridRoad | kDialogRoad},
    RULE_ONLY(prop::TransparencyKind, "state extension value 0 (the graphic kind)", &R::ReadTransparencyKind,
              &R::ApplyTransparencyKind),
    RULE_ONLY(prop::ButtonGraphicsMode, "state graphics mode (and the no-offset flag)", &R::ReadGraphicsModes,
              &R::ApplyGraphicsModes),
    RULE_ONLY(prop::ImageStretch, "state fill mode, \"Yes\" stretches (2)", &R::ReadImageStretch,
              &R::ApplyImageStretch),
    {prop::ForeColour,
     kAll,
     Scope::State,
     Form::ColourOnly,
     "fore colour (\"ForeColor\")",
     [](O&, S* s) { return static_cast<int>(s->GetForeColor()); },
     [](O&, S* s, int v) { s->SetForeColor(static_cast<COLORREF>(v)); },
     nullptr,
     nullptr,
     [](O&, S* s) { return static_cast<int>(s->GetForeColorFlag()); },
     [](O&, S* s, int v) { s->SetForeColorFlag(static_cast<WORD>(v)); },
     {},
     nullptr,
     nullptr,
     kGridRoad | kDefaultsRoad | kDialogRoad},
    {prop::BackColour,
     kAll,
     Scope::State,
     Form::ColourOnly,
     "back colour (\"BackColor\")",
     [](O&, S* s) { return static_cast<int>(s->GetBackColor()); },
     [](O&, S* s, int v) { s->SetBackColor(static_cast<COLORREF>(v)); },
     nullptr,
     nullptr,
     [](O&, S* s) { return static_cast<int>(s->GetBackColorFlag()); },
     [](O&, S* s, int v) { s->SetBackColorFlag(static_cast<WORD>(v)); },
     {},
     nullptr,
     nullptr,
     kGridRoad | kDefaultsRoad | kDialogRoad},
    RULE_ONLY(prop::FillMode, "state image fill mode by its name", &R::ReadFillModes, &R::ApplyFillModes),
    {prop::ImageListValue,
     kAnimations,
     Scope::Object,
     Form::Number,
     "CAnimatedObject::m_nAOListAnalogJoin (image-list value)",
     OBJ_INT(Animation, m_nAOListAnalogJoin),
     {}},
    {prop::IndirectText, kAll, Scope::State, Form::NumberOnly, "indirect text flag (\"IndirectTextFlag\")",
     STATE_INT(GetIndirectTextFlag, SetIndirectTextFlag), ROWS({1401, When::Zero}, {1702, When::NonZero}), nullptr,
     nullptr, kGridRoad | kDefaultsRoad | kToolRoad | kDialogRoad},
    {prop::IndirectTextJoin,
     kAll,
     Scope::State,
     Form::JoinSerial,
     "indirect text join (\"IndirectTextJoin\")",
     STATE_INT(GetIndirectTextJoin, SetIndirectTextJoin),
     {},
     nullptr,
     nullptr,
     kGridRoad | kDefaultsRoad | kDialogRoad},
    // ---- Text scrolling -----------------------------------------------------------------------------
    RULE_ONLY(prop::ScrollVertical, "state vertical scrolling", &R::ReadScrollVertical, &R::ApplyScrollVertical),
    {prop::ScrollAnalogJoin,
     kAll,
     Scope::State,
     Form::JoinAnalog,
     "scroll join",
     STATE_INT(GetScrollingTextJoin, SetScrollingTextJoin),
     {}},
    {prop::ScrollDigitalJoin,
     kAll,
     Scope::State,
     Form::JoinDigital,
     "scroll join",
     STATE_INT(GetScrollingTextJoin, SetScrollingTextJoin),
     {}},
    {prop::ScrollRateHigh,
     kAll,
     Scope::State,
     Form::Number,
     "scroll rate, high word",
     STATE_HALF(GetScrollRateWord, SetScrollRateWord, true),
     {}},
    {prop::ScrollRateLow,
     kAll,
     Scope::State,
     Form::Number,
     "scroll rate, low word",
     STATE_HALF(GetScrollRateWord, SetScrollRateWord, false),
     {}},
    {prop::ScrollDelayHigh,
     kAll,
     Scope::State,
     Form::Number,
     "scroll delay, high word",
     STATE_HALF(GetScrollDelayWord, SetScrollDelayWord, true),
     {}},
    {prop::ScrollOnce,
     kAll,
     Scope::State,
     Form::NumberOnly,
     "scroll once",
     TEXT_DISPLAY(m_bScrollOnce),
     {},
     nullptr,
     nullptr,
     kGridRoad | kDialogRoad},
    {prop::ScrollDelayLow,
     kAll,
     Scope::State,
     Form::Number,
     "scroll delay, low word",
     STATE_HALF(GetScrollDelayWord, SetScrollDelayWord, false),
     {}},
    {prop::ScrollModeHigh,
     kAll,
     Scope::State,
     Form::Number,
     "scroll mode, high word",
     STATE_HALF(GetScrollModeWord, SetScrollModeWord, true),
     {}},
    {prop::ScrollModeLow,
     kAll,
     Scope::State,
     Form::NumberOnly,
     "scroll mode, low word",
     STATE_HALF(GetScrollModeWord, SetScrollModeWord, false),
     {}},
    {prop::ScrollMode,
     kAll,
     Scope::State,
     Form::NumberOnly,
     "scroll mode",
     STATE_INT(GetScrollModeWord, SetScrollModeWord),
     {},
     nullptr,
     nullptr,
     kGridRoad | kDialogRoad},
    // ---- Dynamic graphics: images keep them in the object, push buttons and legends in each state ------
    // The grid shows an image's and a push button's; the graphic page
    // edits a legend's too; the configuration tool reaches the joins of
    // images and push buttons.
    {prop::DynamicSerialJoin, kImages, Scope::Object, Form::JoinSerial, "CImageObjectValues serial path join",
     [](O& o, S*) {
       // The state argument is unnamed because an image keeps this join once for the object, not
       // per state. The entry's Scope::Object lets FindField accept it with a null state.
       auto* v = ImageValues(o);
       // The 0 for an object without image values looks the same as a join that is not set. The
       // value also drives the row after it: 1902 is listed while the join is below 1, so a join
       // of 0 shows it and a join of 12 hides it.
       return v ? v->GetSerialPathJoin() : 0;
     },
     [](O& o, S*, int n) {
       // Written through the setter, while a push button's join under the same id is assigned
       // straight to serialJoin by DYNAMIC_INT.
       if (auto* v = ImageValues(o)) v->SetSerialPathJoin(n);
     },
     nullptr, nullptr, nullptr, nullptr, ROWS({1902, When::Below, 1}), nullptr, nullptr, kDynamicJoinRoads},
    {prop::DynamicSerialJoin, kButtons, Scope::State, Form::JoinSerial, "CButtonPropState::m_dynamic.serialJoin",
     DYNAMIC_INT(ButtonDynamic, serialJoin), ROWS({1902, When::Below, 1}), nullptr, nullptr, kDynamicJoinRoads,
     &KeepsButtonDynamic},
    {prop::DynamicSerialJoin,
     kLegends,
     Scope::State,
     Form::JoinSerial,
     "CLegendPropState::m_dynamic.serialJoin",
     DYNAMIC_INT(LegendDynamic, serialJoin),
     {},
     nullptr,
     nullptr,
     kDialogRoad,
     &KeepsLegendDynamic},
    {prop::DynamicDefaultPath,
     kImages,
     Scope::Object,
     Form::Text,
     "CImageObjectValues default path",
     nullptr,
     nullptr,
     [](O& o, S*) {
       // Text entry of the image: the two number slots above are null, so only ReadTextField and
       // WriteTextField get through to it.
       auto* v = ImageValues(o);
       // An empty text stands both for "no path" and for an object that has no image values; the
       // entry has no `holds` test to tell the two apart.
       return v ? v->GetDefaultPath() : CString();
     },
     [](O& o, S*, const CString& t) {
       // The path is taken as it is, an empty one included, so writing an empty text is the way to
       // clear it.
       if (auto* v = ImageValues(o)) v->SetDefaultPath(t);
     },
     nullptr,
     nullptr,
     {},
     nullptr,
     nullptr,
     kDynamicRoads},
    {prop::DynamicDefaultPath,
     kButtons,
     Scope::State,
     Form::Text,
     "CButtonPropState::m_dynamic.defaultPath",
     DYNAMIC_PATH(ButtonDynamic),
     {},
     nullptr,
     nullptr,
     kDynamicRoads,
     &KeepsButtonDynamic},
    {prop::DynamicDefaultPath,
     kLegends,
     Scope::State,
     Form::Text,
     "CLegendPropState::m_dynamic.defaultPath",
     DYNAMIC_PATH(LegendDynamic),
     {},
     nullptr,
     nullptr,
     kDialogRoad,
     &KeepsLegendDynamic},
    {prop::DynamicErrorJoin,
     kImages,
     Scope::Object,
     Form::JoinAnalog,
     "CImageObjectValues error-report join",
     [](O& o, S*) {
       // One error join serves all states of an image. For push buttons and legends the same id
       // leads to a value in each state, so a caller must pass the state for those even though it
       // can leave it out here.
       auto* v = ImageValues(o);
       return v ? v->GetErrorReportJoin() : 0;
     },
     [](O& o, S*, int n) {
       // Any number is handed on unchanged; unlike the refresh rate, a negative one is not turned
       // round here.
       if (auto* v = ImageValues(o)) v->SetErrorReportJoin(n);
     },
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     {},
     nullptr,
     nullptr,
     kDynamicJoinRoads},
    {prop::DynamicErrorJoin,
     kButtons,
     Scope::State,
     Form::JoinAnalog,
     "CButtonPropState::m_dynamic.errorJoin",
     DYNAMIC_INT(ButtonDynamic, errorJoin),
     {},
     nullptr,
     nullptr,
     kDynamicJoinRoads,
     &KeepsButtonDynamic},
    {prop::DynamicErrorJoin,
     kLegends,
     Scope::State,
     Form::JoinAnalog,
     "CLegendPropState::m_dynamic.errorJoin",
     DYNAMIC_INT(LegendDynamic, errorJoin),
     {},
     nullptr,
     nullptr,
     kDialogRoad,
     &KeepsLegendDynamic},
    // The refresh rate is kept as a positive number.
    {prop::DynamicRefreshRate,
     kImages,
     Scope::Object,
     Form::Number,
     "CImageObjectValues refresh rate",
     [](O& o, S*) {
       // Reads the rate as stored, with no conversion. The rule that it is positive is applied on
       // the way in, by the setter below, so a value that came into the object by another way is
       // shown as it is.
       auto* v = ImageValues(o);
       return v ? v->GetRefreshRate() : 0;
     },
     [](O& o, S*, int n) {
       // Magnitude drops the sign before the value is stored: -30 becomes 30, and 30 stays. The
       // lowest int has no positive partner and becomes INT_MAX. DYNAMIC_RATE does the same for
       // push buttons and legends, which keeps the rule equal on all three.
       if (auto* v = ImageValues(o)) v->SetRefreshRate(Magnitude(n));
     },
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     {},
     nullptr,
     nullptr,
     kDynamicRoads},
    {prop::DynamicRefreshRate,
     kButtons,
     Scope::State,
     Form::Number,
     "CButtonPropState::m_dynamic.refreshRate",
     DYNAMIC_RATE(ButtonDynamic),
     {},
     nullptr,
     nullptr,
     kDynamicRoads,
     &KeepsButtonDynamic},
    {prop::DynamicRefreshRate,
     kLegends,
     Scope::State,
     Form::Number,
     "CLegendPropState::m_dynamic.refreshRate",
     DYNAMIC_RATE(LegendDynamic),
     {},
     nullptr,
     nullptr,
     kDialogRoad,
     &KeepsLegendDynamic},
    {prop::DynamicKeepAspect,
     kImages,
     Scope::Object,
     Form::Choice,
     "CImageObjectValues dynamic-graphic option (keep aspect ratio)",
     [](O& o, S*) {
       // The image calls this value its dynamic-graphic value, whereas the button and legend
       // states name the member keepAspectRatio. The shared id is what joins them.
       auto* v = ImageValues(o);
       return v ? v->GetDynamicGraphicValue() : 0;
     },
     [](O& o, S*, int n) {
       // The number of the choice is stored as given; nothing here limits it to 0 and 1.
       if (auto* v = ImageValues(o)) v->SetDynamicGraphicValue(n);
     },
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     {},
     nullptr,
     nullptr,
     kDynamicRoads},
    {prop::DynamicKeepAspect,
     kButtons,
     Scope::State,
     Form::Choice,
     "CButtonPropState::m_dynamic.keepAspectRatio",
     DYNAMIC_INT(ButtonDynamic, keepAspectRatio),
     {},
     nullptr,
     nullptr,
     kDynamicRoads,
     &KeepsButtonDynamic},
    {prop::DynamicKeepAspect,
     kLegends,
     Scope::State,
     Form::Choice,
     "CLegendPropState::m_dynamic.keepAspectRatio",
     DYNAMIC_INT(LegendDynamic, keepAspectRatio),
     {},
     nullptr,
     nullptr,
     kDialogRoad,
     &KeepsLegendDynamic},
    {prop::DynamicAspectJoin,
     kImages,
     Scope::Object,
     Form::JoinDigital,
     "CImageObjectValues aspect-ratio join",
     [](O& o, S*) {
       // The digital join that goes with the aspect option. It is open to the configuration tool
       // as well, while the option itself is not, since the tool is given only the joins.
       auto* v = ImageValues(o);
       return v ? v->GetAspectRatioJoin() : 0;
     },
     [](O& o, S*, int n) {
       // As with the other image setters, an object without image values makes this a call without
       // effect.
       if (auto* v = ImageValues(o)) v->SetAspectRatioJoin(n);
     },
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     {},
     nullptr,
     nullptr,
     kDynamicJoinRoads},
    {prop::DynamicAspectJoin,
     kButtons,
     Scope::State,
     Form::JoinDigital,
     "CButtonPropState::m_dynamic.aspectRatioJoin",
     DYNAMIC_INT(ButtonDynamic, aspectRatioJoin),
     {},
     nullptr,
     nullptr,
     kDynamicJoinRoads,
     &KeepsButtonDynamic},
    {prop::DynamicAspectJoin,
     kLegends,
     Scope::State,
     Form::JoinDigital,
     "CLegendPropState::m_dynamic.aspectRatioJoin",
     DYNAMIC_INT(LegendDynamic, aspectRatioJoin),
     {},
     nullptr,
     nullptr,
     kDialogRoad,
     &KeepsLegendDynamic},
    // ---- Video ---------------------------------------------------------------------------------------
    {prop::VideoInputJoin, kVideo, Scope::Object, Form::JoinAnalog, "CVideoWindowBase::m_nInputJoin",
     OBJ_INT(Video, m_nInputJoin), ROWS({2005, When::Zero}), nullptr, nullptr, kGridRoad | kToolRoad | kDialogRoad},
    // The black-bar join (analog), then the effect join, which shows the
    // default effect while it is 0, and the duration join; the aspect join
    // (digital) comes after the effects.
    {prop::BlackBarJoin,
     kVideo,
     Scope::Object,
     Form::JoinAnalog,
     "CVideoWindowBase::m_nBlackBarJoin",
     OBJ_INT(Video, m_nBlackBarJoin),
     {},
     nullptr,
     nullptr,
     kGridRoad | kToolRoad | kDialogRoad},
    {prop::VideoEffectJoin, kVideo, Scope::Object, Form::JoinAnalog, "CVideoWindowBase::m_nEffectJoin",
     OBJ_INT(Video, m_nEffectJoin), ROWS({2028, When::Zero}), nullptr, nullptr, kGridRoad | kToolRoad | kDialogRoad},
    {prop::VideoDurationJoin,
     kVideo,
     Scope::Object,
     Form::JoinAnalog,
     "CVideoWindowBase::m_nDurationJoin",
     OBJ_INT(Video, m_nDurationJoin),
     {},
     nullptr,
     nullptr,
     kGridRoad | kToolRoad | kDialogRoad},
    {prop::VideoInput, kVideo, Scope::Object, Form::Rule, "CVideoWindowBase::m_nDefInput (by the panel's input names)",
     RULES(&R::ReadVideoInput, &R::ApplyVideoInput)},
    {prop::VideoDefaultInput,
     Classes({23}),
     Scope::Object,
     Form::NumberOnly,
     "CVideoWindowBase::m_nDefInput (shown one less)",
     [](O& o, S*) {
       // Limited to class 23. The same member is reached without the shift by the FieldVideoInput
       // entries of kFields, so a caller has to know which id it used before it compares two
       // values.
       auto* v = Video(o);
       // The stored number counts from one higher than the number shown: a stored 3 is shown as 2.
       // The 0 returned for an object that is not a video window is the same as what a stored 1
       // gives.
       return v ? v->m_nDefInput - 1 : 0;
     },
     [](O& o, S*, int n) {
       // Undoes the shift of the getter, so a shown 2 is stored as 3 again. The two lines must
       // change together, or each read followed by a write would move the value.
       if (auto* v = Video(o)) v->m_nDefInput = n + 1;
     },
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     {}},
    RULE_ONLY(prop::VideoEffect, "CVideoWindowBase::m_nDefEffect by the effect's name", &R::ReadVideoEffects,
              &R::ApplyVideoEffects),
    RULE_ONLY(prop::VideoDefaultEffect, "CVideoWindowBase::m_nDefEffect by the effect's name", &R::ReadVideoEffects,
              &R::ApplyVideoEffects),
    {prop::VideoAspectJoin, kVideo, Scope::Object, Form::JoinDigital, "CVideoWindowBase::m_nAspectJoin",
     OBJ_INT(Video, m_nAspectJoin), ROWS({2046, When::Zero}), nullptr, nullptr, kGridRoad | kToolRoad | kDialogRoad},
    {prop::BlackBarValue,
     kVideo,
     Scope::Object,
     Form::NumberOnly,
     "CVideoWindowBase::m_nBlackBarValue",
     OBJ_INT(Video, m_nBlackBarValue),
     {},
     nullptr,
     nullptr,
     kGridRoad | kDialogRoad},
    {prop::BlackBarRatio,
     kVideo,
     Scope::Object,
     Form::NumberOnly,
     "CVideoWindowBase::m_nBlackBarRatio",
     OBJ_INT(Video, m_nBlackBarRatio),
     {},
     nullptr,
     nullptr,
     kGridRoad | kDialogRoad},
    {prop::RuntimeRatio,
     kVideo,
     Scope::Object,
     Form::NumberOnly,
     "CVideoWindowBase::m_bRuntimeRatio",
     OBJ_INT(Video, m_bRuntimeRatio),
     {},
     nullptr,
     nullptr,
     kGridRoad | kDialogRoad},
    RULE_ONLY(prop::VideoEffectDuration, "CVideoWindowBase::m_nDefDuration (within the effect's limits)", nullptr,
              &R::ApplyVideoEffectDuration),
    {prop::VideoEffectDuration,
     kVideo,
     Scope::Object,
     Form::Number,
     "CVideoWindowBase::m_nDefDuration",
     OBJ_INT(Video, m_nDefDuration),
     {},
     nullptr,
     nullptr,
     kGridRoad | kDialogRoad},
    RULE_ONLY(prop::VideoEffectDirection, "the direction part of CVideoWindowBase::m_nDefEffect",
              &R::ReadVideoEffectDirection, &R::ApplyVideoEffectDirection),
    {prop::VideoDynamicSerialJoin, Classes({23}), Scope::State, Form::JoinSerial,
     "CVideoPropState::m_dynamic.serialJoin",
     [](O&, S* s) {
       // This row is for class 23. kFields has the same member under FieldVideoStreamJoin for any
       // state that is a CVideoPropState, but on the dialog road only.
       auto* v = VideoState(s);
       // The row 2064 follows while the join is below 1, so both a join of 0 and a state of
       // another type, which reads as 0, list it.
       return v ? v->m_dynamic.serialJoin : 0;
     },
     [](O&, S* s, int n) {
       // Assigns straight into the state's m_dynamic record, the same kind of record a push
       // button's and a legend's states keep.
       if (auto* v = VideoState(s)) v->m_dynamic.serialJoin = n;
     },
     nullptr, nullptr, nullptr, nullptr, ROWS({2064, When::Below, 1})},
    {prop::VideoDynamicDefaultPath,
     Classes({23}),
     Scope::State,
     Form::Text,
     "CVideoPropState::m_dynamic.defaultPath",
     nullptr,
     nullptr,
     [](O&, S* s) {
       // Text entry, so the number slots are null and ReadField refuses this id while
       // ReadTextField accepts it.
       auto* v = VideoState(s);
       return v ? v->m_dynamic.defaultPath : CString();
     },
     [](O&, S* s, const CString& t) {
       // Replaces the whole path. An empty text clears it, and a state that is not a video state
       // is left unchanged.
       if (auto* v = VideoState(s)) v->m_dynamic.defaultPath = t;
     },
     nullptr,
     nullptr,
     {}},
    // ---- Subpage reference effects -------------------------------------------------------------
    RULE_ONLY(prop::Translucence, "CSubObject::m_nTranslucency, else the state translucency", &R::ReadTranslucence,
              &R::ApplyTranslucence),
    {prop::Transparent,
     kAll,
     Scope::State,
     Form::NumberOnly,
     "state transparency flag",
     STATE_INT(IsTransparent, SetTransparent),
     {},
     nullptr,
     nullptr,
     kGridRoad | kDefaultsRoad | kDialogRoad},
    {prop::EntryTime,
     kSubpages,
     Scope::Object,
     Form::Number,
     "CSubObject::m_nEntrySpeed (first effect time)",
     OBJ_INT(Subpage, m_nEntrySpeed),
     {}},
    RULE_ONLY(prop::EntryEffect, "CSubObject::m_nEntryEffect by the effect's name", &R::ReadSubpageEffects,
              &R::ApplySubpageEffects),
    {prop::EntrySeconds,
     kSubpages,
     Scope::Object,
     Form::Hundredths,
     "CSubObject::m_nEntrySpeed (first effect time)",
     OBJ_INT(Subpage, m_nEntrySpeed),
     {}},
    RULE_ONLY(prop::EntryTimed, "CSubObject::m_nEntrySpeed on or off (-1)", &R::ReadSubpageTimed,
              &R::ApplySubpageTimed),
    {prop::ExitTime,
     kSubpages,
     Scope::Object,
     Form::Number,
     "CSubObject::m_nExitSpeed (second effect time)",
     OBJ_INT(Subpage, m_nExitSpeed),
     {}},
    RULE_ONLY(prop::ExitEffect, "CSubObject::m_nExitEffect by the effect's name", &R::ReadSubpageEffects,
              &R::ApplySubpageEffects),
    {prop::ExitSeconds,
     kSubpages,
     Scope::Object,
     Form::Hundredths,
     "CSubObject::m_nExitSpeed (second effect time)",
     OBJ_INT(Subpage, m_nExitSpeed),
     {}},
    // ---- Layout of animations -----------------------------------------------------------------------
    RULE_ONLY(prop::ExitTimed, "CSubObject::m_nExitSpeed on or off (-1)", &R::ReadSubpageTimed, &R::ApplySubpageTimed),
    {prop::LayoutSize,
     kAnimations,
     Scope::Object,
     Form::NumberOnly,
     "CAnimatedObject::m_bKeepAspectRatio (layout size value)",
     OBJ_INT(Animation, m_bKeepAspectRatio),
     {}},
    {prop::LayoutPageImage, kAnimations, Scope::Object, Form::NumberOnly,
     "CAnimatedObject::m_bPageImage (layout switch)", OBJ_INT(Animation, m_bPageImage), ROWS({2306, When::NonZero})},
    // ---- Animations ------------------------------------------------------------------------------------
    RULE_ONLY(prop::Frames, "the group of an animation's frame rows", &R::ReadFrames, nullptr),
    RULE_ONLY(prop::Frame, "one frame's image of an animation", &R::ReadFrame, &R::ApplyFrame),
    RULE_ONLY(prop::AnimationFillMode, "CAnimatedObject::m_nGraphicFillMode by its name", &R::ReadFillModes,
              &R::ApplyFillModes),
    RULE_ONLY(prop::AnimationStretch, "CAnimatedObject::m_nGraphicFillMode, \"Yes\" stretches (2)",
              &R::ReadAnimationStretch, &R::ApplyAnimationStretch),
    RULE_ONLY(prop::RunLocal, "CAnimatedObject::m_bRunLocal, shown inverted", &R::ReadAnimationSource,
              &R::ApplyAnimationSource),
    {prop::StopAtFrame,
     kAnimations,
     Scope::Object,
     Form::Number,
     "CAnimatedObject::m_nStopAtFrame",
     OBJ_INT(Animation, m_nStopAtFrame),
     {}},
    {prop::StopType,
     kAnimations,
     Scope::Object,
     Form::NumberOnly,
     "CAnimatedObject::m_nStopType",
     OBJ_INT(Animation, m_nStopType),
     {}},
    RULE_ONLY(prop::RunAlways, "CAnimatedObject::m_bRunAlways", &R::ReadAnimationSource, &R::ApplyAnimationSource),
    RULE_ONLY(prop::RunForward, "CAnimatedObject::m_bRunFwd (and its join rows)", nullptr, &R::ApplyAnimationSwitch),
    {prop::RunForward,
     kAnimations,
     Scope::Object,
     Form::NumberOnly,
     "CAnimatedObject::m_bRunFwd (first join switch)",
     OBJ_INT(Animation, m_bRunFwd),
     {}},
    {prop::ForwardJoin,
     kAnimations,
     Scope::Object,
     Form::JoinDigital,
     "CAnimatedObject::m_nFwdJoin (first join)",
     OBJ_INT(Animation, m_nFwdJoin),
     {}},
    {prop::ForwardType,
     kAnimations,
     Scope::Object,
     Form::NumberOnly,
     "CAnimatedObject::m_nRunFwdType",
     OBJ_INT(Animation, m_nRunFwdType),
     {}},
    RULE_ONLY(prop::RunReverse, "CAnimatedObject::m_bRunReverse (and its join rows)", nullptr,
              &R::ApplyAnimationSwitch),
    {prop::RunReverse,
     kAnimations,
     Scope::Object,
     Form::NumberOnly,
     "CAnimatedObject::m_bRunReverse (second join switch)",
     OBJ_INT(Animation, m_bRunReverse),
     {}},
    {prop::ReverseJoin,
     kAnimations,
     Scope::Object,
     Form::JoinDigital,
     "CAnimatedObject::m_nReverseJoin (second join)",
     OBJ_INT(Animation, m_nReverseJoin),
     {}},
    {prop::ReverseType,
     kAnimations,
     Scope::Object,
     Form::NumberOnly,
     "CAnimatedObject::m_nRunReverseType",
     OBJ_INT(Animation, m_nRunReverseType),
     {}},
    RULE_ONLY(prop::StopWhenJoin, "CAnimatedObject::m_bStopWhenStopJoin (and its join row)", nullptr,
              &R::ApplyAnimationSwitch),
    {prop::StopWhenJoin,
     kAnimations,
     Scope::Object,
     Form::NumberOnly,
     "CAnimatedObject::m_bStopWhenStopJoin (third join switch)",
     OBJ_INT(Animation, m_bStopWhenStopJoin),
     {}},
    {prop::StopJoin,
     kAnimations,
     Scope::Object,
     Form::Number,
     "CAnimatedObject::m_nStopJoin (third join)",
     OBJ_INT(Animation, m_nStopJoin),
     {}},
    RULE_ONLY(prop::FeedbackToControl, "CAnimatedObject::m_bFbToCtrl (and its join rows)", nullptr,
              &R::ApplyAnimationSwitch),
    {prop::FeedbackToControl,
     kAnimations,
     Scope::Object,
     Form::NumberOnly,
     "CAnimatedObject::m_bFbToCtrl (fourth join switch)",
     OBJ_INT(Animation, m_bFbToCtrl),
     {}},
    {prop::FeedbackJoin,
     kAnimations,
     Scope::Object,
     Form::JoinDigital,
     "CAnimatedObject::m_nFeedbackJoin (fourth join)",
     OBJ_INT(Animation, m_nFeedbackJoin),
     {}},
    {prop::FeedbackSetsHigh,
     kAnimations,
     Scope::Object,
     Form::NumberOnly,
     "CAnimatedObject::m_bFbSetJoinHigh",
     OBJ_INT(Animation, m_bFbSetJoinHigh),
     {}},
    RULE_ONLY(prop::StopAfterTimes, "CAnimatedObject::m_bStopAfterNTimes (and its count row)", nullptr,
              &R::ApplyAnimationSwitch),
    {prop::StopAfterTimes,
     kAnimations,
     Scope::Object,
     Form::NumberOnly,
     "CAnimatedObject::m_bStopAfterNTimes (fifth value switch)",
     OBJ_INT(Animation, m_bStopAfterNTimes),
     {}},
    {prop::Times,
     kAnimations,
     Scope::Object,
     Form::NumberOnly,
     "CAnimatedObject::m_nNumOfTimes",
     OBJ_INT(Animation, m_nNumOfTimes),
     {}},
    {prop::FrameSpeed,
     kAnimations,
     Scope::Object,
     Form::NumberOnly,
     "CAnimatedObject::m_nFrameSpeed",
     OBJ_INT(Animation, m_nFrameSpeed),
     {}},
    {prop::Bounce,
     kAnimations,
     Scope::Object,
     Form::NumberOnly,
     "CAnimatedObject::m_bBounce",
     OBJ_INT(Animation, m_bBounce),
     {}},
    RULE_ONLY(prop::StopAtFirstFrame, "CAnimatedObject::m_bStopAtFirstFrame (and its join row)", nullptr,
              &R::ApplyAnimationSwitch),
    {prop::StopAtFirstFrame,
     kAnimations,
     Scope::Object,
     Form::NumberOnly,
     "CAnimatedObject::m_bStopAtFirstFrame (sixth join switch)",
     OBJ_INT(Animation, m_bStopAtFirstFrame),
     {}},
    {prop::TouchJoin,
     kAnimations,
     Scope::Object,
     Form::JoinDigital,
     "CAnimatedObject::m_nTouchDigitalJoin (sixth join)",
     OBJ_INT(Animation, m_nTouchDigitalJoin),
     {}},
    // The text appearance of a scrolling list, kept in its first state.
    RULE_ONLY(prop::ListTitle, "CScrollListPropState::m_strTitle (an empty title is refused)", nullptr,
              &R::ApplyListTitle),
    {prop::ListTitle,
     kScrollLists,
     Scope::Object,
     Form::Text,
     "CScrollListPropState::m_strTitle",
     nullptr,
     nullptr,
     [](O& o, S*) {
       // The rule entry in front has no read side, so the title shown in the grid comes from this
       // getter while an edit goes through ApplyListTitle.
       auto* l = ListText(o);
       return l ? l->m_strTitle : CString();
     },
     [](O& o, S*, const CString& t) {
       // Stores what it is given, an empty title included. The refusal of an empty title belongs
       // to ApplyListTitle, so a caller that uses this setter directly passes that check by.
       if (auto* l = ListText(o)) l->m_strTitle = t;
     },
     nullptr,
     nullptr,
     {}},
    RULE_ONLY(prop::ListTitleFont, "CScrollListPropState::m_titleFont", &R::ReadListFonts, &R::ApplyListFonts),
    {prop::ListTitleFont,
     kScrollLists,
     Scope::Object,
     Form::Text,
     "CScrollListPropState::m_titleFont, as its description",
     LIST_FONT(m_titleFont),
     {},
     nullptr,
     nullptr,
     kGridRoad,
     &KeepsListText},
    {prop::ListTitleSector,
     kScrollLists,
     Scope::Object,
     Form::NumberOnly,
     "CScrollListPropState::m_nTitleSector",
     LIST_INT(m_nTitleSector),
     {}},
    RULE_ONLY(prop::ListItemFont, "CScrollListPropState::m_itemFont", &R::ReadListFonts, &R::ApplyListFonts),
    // The tool names the face of a list's item font.
    {prop::ListItemFont,
     kScrollLists,
     Scope::Object,
     Form::Text,
     "CScrollListPropState::m_itemFont, as its description",
     LIST_FONT(m_itemFont),
     {},
     nullptr,
     nullptr,
     kGridRoad | kToolRoad,
     &KeepsListText},
    {prop::ListIndicator,
     kScrollLists,
     Scope::Object,
     Form::Text,
     "CScrollListPropState::m_strIndicator",
     nullptr,
     nullptr,
     [](O& o, S*) {
       // No rule stands before this entry, so both the reading and the writing of the indicator go
       // through the accessors here.
       auto* l = ListText(o);
       return l ? l->m_strIndicator : CString();
     },
     [](O& o, S*, const CString& t) {
       // A list without a text state ignores the write, because the entry has no KeepsListText
       // test that would have turned the caller away first.
       if (auto* l = ListText(o)) l->m_strIndicator = t;
     },
     nullptr,
     nullptr,
     {}},
    RULE_ONLY(prop::ListJoin, "the first item's analog join of a list", &R::ReadListJoins, &R::ApplyListJoins),
    {prop::ListWrap,
     kScrollLists,
     Scope::Object,
     Form::NumberOnly,
     "CScrollListPropState::m_bWrapSelector",
     LIST_INT(m_bWrapSelector),
     {}},
    {prop::ListScrollBarRight,
     kScrollLists,
     Scope::Object,
     Form::NumberOnly,
     "CScrollListPropState::m_bScrollBarRight",
     LIST_INT(m_bScrollBarRight),
     {}},
    {prop::ListExtendIntoMenu,
     kScrollLists,
     Scope::Object,
     Form::NumberOnly,
     "CScrollListPropState::m_bExtendIntoMenu",
     LIST_INT(m_bExtendIntoMenu),
     {}},
    RULE_ONLY(prop::ListItems, "the group of a list's item rows", &R::ReadListItems, nullptr),
    // A list item's texts: the rows of the item below its list, and the
    // configuration tool's record of the item and the hard-key manager's
    // list tab.
    {prop::ItemText, kAll, Scope::Item, Form::Rule, "a list item's text",
     RULES(&R::ReadListItemRow, &R::ApplyListItemRow), kGridRoad | kToolRoad | kDialogRoad, nullptr, &ListItemText},
    {prop::ItemDigitalJoin, kAll, Scope::Item, Form::Rule, "a list item's digital join",
     RULES(&R::ReadListItemRow, &R::ApplyListItemRow), kGridRoad | kToolRoad, nullptr, nullptr, nullptr,
     &ListItemDigitalJoin},
    {prop::ItemPageFlip, kAll, Scope::Item, Form::Rule, "a list item's page flip",
     RULES(&R::ReadListItemRow, &R::ApplyListItemRow), kGridRoad | kToolRoad | kDialogRoad, nullptr, &ListItemPageFlip},
    {prop::ItemTemplateData, kAll, Scope::Item, Form::Rule, "a list item's template data",
     RULES(&R::ReadListItemRow, &R::ApplyListItemRow), kGridRoad | kToolRoad | kDialogRoad, nullptr,
     &ListItemTemplateData},
    {prop::ItemSerialJoin, kAll, Scope::Item, Form::Rule, "a vertical scroll list item's serial join",
     RULES(&R::ReadListItemRow, &R::ApplyListItemRow), kGridRoad | kToolRoad, nullptr, nullptr, nullptr,
     &ListItemSerialJoin},
    RULE_ONLY(prop::ItemSynchronize, "a vertical scroll list item's icon synchronisation", &R::ReadListItemRow,
              &R::ApplyListItemRow),
    {prop::IconFirst + 0, kVerticalLists, Scope::Object, Form::Rule, "an item's icon row",
     RULES(&R::ReadListItemIcon, &R::ApplyListItemIcon)},
    {prop::IconFirst + 1, kVerticalLists, Scope::Object, Form::Rule, "an item's icon row",
     RULES(&R::ReadListItemIcon, &R::ApplyListItemIcon)},
    {prop::IconFirst + 2, kVerticalLists, Scope::Object, Form::Rule, "an item's icon row",
     RULES(&R::ReadListItemIcon, &R::ApplyListItemIcon)},
    {prop::IconFirst + 3, kVerticalLists, Scope::Object, Form::Rule, "an item's icon row",
     RULES(&R::ReadListItemIcon, &R::ApplyListItemIcon)},
    {prop::IconFirst + 4, kVerticalLists, Scope::Object, Form::Rule, "an item's icon row",
     RULES(&R::ReadListItemIcon, &R::ApplyListItemIcon)},
    {prop::IconFirst + 5, kVerticalLists, Scope::Object, Form::Rule, "an item's icon row",
     RULES(&R::ReadListItemIcon, &R::ApplyListItemIcon)},
    {prop::IconFirst + 10, kVerticalLists, Scope::Object, Form::Rule, "an item's icon row",
     RULES(&R::ReadListItemIcon, &R::ApplyListItemIcon)},
    {prop::IconFirst + 11, kVerticalLists, Scope::Object, Form::Rule, "an item's icon row",
     RULES(&R::ReadListItemIcon, &R::ApplyListItemIcon)},
    {prop::IconFirst + 12, kVerticalLists, Scope::Object, Form::Rule, "an item's icon row",
     RULES(&R::ReadListItemIcon, &R::ApplyListItemIcon)},
    {prop::IconFirst + 13, kVerticalLists, Scope::Object, Form::Rule, "an item's icon row",
     RULES(&R::ReadListItemIcon, &R::ApplyListItemIcon)},
    {prop::IconFirst + 14, kVerticalLists, Scope::Object, Form::Rule, "an item's icon row",
     RULES(&R::ReadListItemIcon, &R::ApplyListItemIcon)},
    {prop::IconFirst + 15, kVerticalLists, Scope::Object, Form::Rule, "an item's icon row",
     RULES(&R::ReadListItemIcon, &R::ApplyListItemIcon)},
    {prop::IconFirst + 20, kVerticalLists, Scope::Object, Form::Rule, "an item's icon row",
     RULES(&R::ReadListItemIcon, &R::ApplyListItemIcon)},
    {prop::IconFirst + 21, kVerticalLists, Scope::Object, Form::Rule, "an item's icon row",
     RULES(&R::ReadListItemIcon, &R::ApplyListItemIcon)},
    {prop::IconFirst + 22, kVerticalLists, Scope::Object, Form::Rule, "an item's icon row",
     RULES(&R::ReadListItemIcon, &R::ApplyListItemIcon)},
    {prop::IconFirst + 23, kVerticalLists, Scope::Object, Form::Rule, "an item's icon row",
     RULES(&R::ReadListItemIcon, &R::ApplyListItemIcon)},
    {prop::IconFirst + 24, kVerticalLists, Scope::Object, Form::Rule, "an item's icon row",
     RULES(&R::ReadListItemIcon, &R::ApplyListItemIcon)},
    {prop::IconFirst + 25, kVerticalLists, Scope::Object, Form::Rule, "an item's icon row",
     RULES(&R::ReadListItemIcon, &R::ApplyListItemIcon)},
    {prop::IconFirst + 30, kVerticalLists, Scope::Object, Form::Rule, "an item's icon row",
     RULES(&R::ReadListItemIcon, &R::ApplyListItemIcon)},
    {prop::IconFirst + 31, kVerticalLists, Scope::Object, Form::Rule, "an item's icon row",
     RULES(&R::ReadListItemIcon, &R::ApplyListItemIcon)},
    {prop::IconFirst + 32, kVerticalLists, Scope::Object, Form::Rule, "an item's icon row",
     RULES(&R::ReadListItemIcon, &R::ApplyListItemIcon)},
    {prop::IconFirst + 33, kVerticalLists, Scope::Object, Form::Rule, "an item's icon row",
     RULES(&R::ReadListItemIcon, &R::ApplyListItemIcon)},
    {prop::IconFirst + 34, kVerticalLists, Scope::Object, Form::Rule, "an item's icon row",
     RULES(&R::ReadListItemIcon, &R::ApplyListItemIcon)},
    {prop::IconFirst + 35, kVerticalLists, Scope::Object, Form::Rule, "an item's icon row",
     RULES(&R::ReadListItemIcon, &R::ApplyListItemIcon)},
    RULE_ONLY(prop::ModeList, "the group of a state's mode rows", &R::ReadModeList, nullptr),
    RULE_ONLY(prop::ModeRow, "the mode its state's list has selected", &R::ReadModeRow, &R::ApplyModeRow),
    RULE_ONLY(prop::ModeNumber, "a mode's number (the mode is renumbered)", nullptr, &R::ApplyModeNumber),
};

// ---- Fields beyond the rows ------------------------------------------------------------------------

template <typename T>
T* As(O& o) {
  // Turns a reference into a pointer cast, so that OBJ_INT and OBJ_TEXT, which call their CAST
  // with an object, can be given a type: As<CLine> is used just as Button or Slider is.
  return dynamic_cast<T*>(&o);
}
// The `holds` test for entries matched by C++ type and not by class id. Derived types pass as
// well: an entry for CPushButton takes each kind of push button. FindField then refuses other
// objects, so a read of a subpage field on, say, a line returns false and not 0.
template <typename T>
bool ObjectIs(O& o, S*) {
  return dynamic_cast<T*>(&o) != nullptr;
}
// The state's version of As. A null state gives null, since dynamic_cast passes a null pointer
// through.
template <typename T>
T* StateAs(S* s) {
  return dynamic_cast<T*>(s);
}
// The state's version of ObjectIs, and false for a null state. The entries that use it have
// Scope::State, so FindField has already refused a null state before it is called.
template <typename T>
bool StateIs(O&, S* s) {
  return dynamic_cast<T*>(s) != nullptr;
}
// A button's, a legend's and an image's states keep an extra value with
// their picture (the join of its animation list's frame).
bool KeepsImageExtra(O&, S* s) {
  // The three types are tested one after another and any one is enough. A new state type that
  // keeps such a value has to be added here, or FindField will refuse its FieldImageListJoin
  // although the setter exists on every state.
  return dynamic_cast<CButtonPropState*>(s) || dynamic_cast<CLegendPropState*>(s) || dynamic_cast<CImagePropState*>(s);
}
// A picture's border allowance and inside-frame flag: an image object's
// state places its picture by the object alone.
bool KeepsPicturePlacement(O&, S* s) {
  // Two conditions: the state must be one that has a picture container, and it must not be an
  // image's. The second test is needed because it is the only thing that keeps an image's state
  // from passing whenever that state counts as a container state too.
  return dynamic_cast<qv::model::ContainerPropState*>(s) && !dynamic_cast<CImagePropState*>(s);
}
// Same test as ObjectIs<KeyNavigation>, under a short name for the many navigation entries. It
// looks at the type only, so an object whose m_bSupportsNavigation is 0 still has its navigation
// fields read and written.
bool IsNavigation(O& o, S*) { return dynamic_cast<qv::objects::KeyNavigation*>(&o) != nullptr; }
// Stricter than ObjectIs<CScrollList>: the join lives in the first state, so a list that has none
// is refused. Without that, the tool would get a join of 0 for a list that has nowhere to keep
// one.
bool HasFirstListState(O& o, S*) {
  auto* list = dynamic_cast<CScrollList*>(&o);
  // The left side is tested first, so FirstState() is not called on an object that is no scrolling
  // list. Each of the two list ids is followed by an entry for the vertical list, which takes over
  // when this test fails.
  return list && list->FirstState();
}

// The first item's analog join of a scrolling list.
#define LIST_FIRST_JOIN                                                                                  \
  [](O& o, S*) {                                                                                         \
    auto* list = dynamic_cast<CScrollList*>(&o);                                                         \
    CScrollListPropState* first = list ? list->FirstState() : nullptr;                                   \
    return first ? first->m_nAnalogJoin : 0;                                                             \
  },                                                                                                     \
      [](O& o, S*, int v) {                                                                              \
        auto* list = dynamic_cast<CScrollList*>(&o);                                                     \
        if (CScrollListPropState* first = list ? list->FirstState() : nullptr) first->m_nAnalogJoin = v; \
      },                                                                                                 \
      nullptr, nullptr, nullptr, nullptr
// COLORREF is an unsigned 32-bit value. The casts to int and back keep its bits, so white,
// 0x00FFFFFF, travels as 16777215 and comes back the same.
#define BLEED_COLOUR                                                   \
  [](O&, S* s) { return static_cast<int>(s->GetTransparentColor()); }, \
      [](O&, S* s, int v) { s->SetTransparentColor(static_cast<COLORREF>(v)); }, nullptr, nullptr, nullptr, nullptr
// The size mode that FieldPictureSize writes for a set stretch flag. Only the setter uses it; the
// getter takes any mode other than 0 as stretched.
constexpr int kAnimationStretchMode = 2;

// A scalar member of a kind's state record, read and written through a cast.
#define STATE_OF(TYPE, MEMBER)                               \
  [](O&, S* s) {                                             \
    auto* k = dynamic_cast<TYPE*>(s);                        \
    return k ? static_cast<int>(k->MEMBER) : 0;              \
  },                                                         \
      [](O&, S* s, int v) {                                  \
        if (auto* k = dynamic_cast<TYPE*>(s)) k->MEMBER = v; \
      },                                                     \
      nullptr, nullptr, nullptr, nullptr
// A text member of a kind's state record.
#define STATE_TEXT_OF(TYPE, MEMBER)                    \
  nullptr, nullptr,                                    \
      [](O&, S* s) {                                   \
        auto* k = StateAs<TYPE>(s);                    \
        return k ? k->MEMBER : CString();              \
      },                                               \
      [](O&, S* s, const CString& t) {                 \
        if (auto* k = StateAs<TYPE>(s)) k->MEMBER = t; \
      },                                               \
      nullptr, nullptr
// Type first, member second, and the number accessors come out. MEMBER may be a path such as
// m_ptCropPercent.x, since it is simply placed after the arrow. The read of an object of another
// type gives 0, so the entries add ObjectIs<TYPE> to have it refused instead.
#define OBJECT_OF(TYPE, MEMBER) OBJ_INT(As<TYPE>, MEMBER)
// The navigation option exists in two unrelated-looking places, the KeyNavigation part of a button
// or slider and the subpage reference. This test accepts either, and it has to list the same types
// as the accessors of FieldNavigationEnabled.
bool HoldsNavigationOption(O& o, S*) {
  return dynamic_cast<qv::objects::KeyNavigation*>(&o) != nullptr || dynamic_cast<CSubObject*>(&o) != nullptr;
}
// A state's number kept as another type (a colour, a flag word).
#define STATE_AS(TYPE, GET, SET)                                                                                       \
  [](O&, S* s) { return static_cast<int>(s->GET()); }, [](O&, S* s, int v) { s->SET(static_cast<TYPE>(v)); }, nullptr, \
      nullptr, nullptr, nullptr
// A state's colour (the bits of the colour as they are) and a flag word.
#define STATE_COLOUR(NAME) STATE_AS(COLORREF, Get##NAME, Set##NAME)
// A WORD holds 16 bits, so a number above 65535 loses its upper part when it is stored: 65537
// becomes 1. Used for colour flags.
#define STATE_WORD(GET, SET) STATE_AS(WORD, GET, SET)
// Closes a kFields entry after its six accessor slots: no following rows, no read or apply rule,
// then the roads and the `holds` test. HOLDS may be nullptr, which FindField takes as "fits every
// object and state". The item and list slots come after it, so they can be added behind the macro.
#define ON(ROADS, HOLDS) {}, nullptr, nullptr, ROADS, HOLDS
// The picture container of a state (of the picture the state has chosen,
// for a state of two).
CResContainer* Picture(S* s) { return s ? s->GetImageContainer() : nullptr; }
// The test for the picture fields. It asks for the container that is there now, so the same state
// can pass at one time and be refused at another.
bool KeepsPicture(O&, S* s) { return Picture(s) != nullptr; }
// A value of the container, set through its setter (which gives a colour
// to the bound picture too).
#define PICTURE_VALUE(MEMBER, SET, TYPE)                                 \
  [](O&, S* s) {                                                         \
    const CResContainer* c = Picture(s);                                 \
    return c ? static_cast<int>(c->MEMBER) : 0;                          \
  },                                                                     \
      [](O&, S* s, int v) {                                              \
        if (CResContainer* c = Picture(s)) c->SET(static_cast<TYPE>(v)); \
      },                                                                 \
      nullptr, nullptr, nullptr, nullptr
// Leaves all six accessor slots empty for a field that is a list of texts. With neither get nor
// getText, FindField does not return such an entry; TextListField finds it by its textList slot.
#define NO_NUMBER_OR_TEXT nullptr, nullptr, nullptr, nullptr, nullptr, nullptr
// A button's or slider's forward list of a direction, and an animation's
// frame names.
template <int D>
CStringArray* ForwardListOf(O& o, S*) {
  // The direction is a template argument so that each direction is a function of its own whose
  // address can be stored in the entry. A lambda that captured the direction could not be turned
  // into a plain function pointer.
  auto* n = dynamic_cast<qv::objects::KeyNavigation*>(&o);
  // The address of the object's own list is handed out, not a copy, so WriteTextListField changes
  // the navigation directly. Null tells the caller that the object has no key navigation.
  return n ? &n->ForwardList(D) : nullptr;
}
// Gives access to the names only. Replacing them through WriteTextListField does not load the
// pictures of the frames; that remains with the caller.
CStringArray* FrameNamesOf(O& o, S*) {
  auto* animation = As<CAnimatedObject>(o);
  // The list belongs to the animation, so the pointer must not be deleted and must not be kept
  // beyond the object's life.
  return animation ? &animation->GetFrameNames() : nullptr;
}

// The fields that roads other than the grid reach by ids no row of the
// grid edits (or gives to another field), ordered by id: the
// configuration tool's own joins and the fields of Object Defaults that no
// row shows as they are stored.
const CatalogueEntry kFields[] = {
    // A touch animation's Join page edits its press join.
    {prop::DigitalJoinOther, Classes({25}), Scope::Object, Form::JoinDigital, "CAnimatedObject::m_nTouchDigitalJoin",
     OBJECT_OF(CAnimatedObject, m_nTouchDigitalJoin), ON(kToolRoad, &ObjectIs<CAnimatedObject>)},
    {prop::ToolSubpageDigitalOffset, kAll, Scope::Object, Form::Number, "CSubObject::m_nDigitalOffset",
     OBJECT_OF(CSubObject, m_nDigitalOffset), ON(kToolRoad | kDialogRoad, &ObjectIs<CSubObject>)},
    {prop::ToolSubpageAnalogOffset, kAll, Scope::Object, Form::Number, "CSubObject::m_nAnalogOffset",
     OBJECT_OF(CSubObject, m_nAnalogOffset), ON(kToolRoad | kDialogRoad, &ObjectIs<CSubObject>)},
    {prop::ToolSubpageSerialOffset, kAll, Scope::Object, Form::Number, "CSubObject::m_nSerialOffset",
     OBJECT_OF(CSubObject, m_nSerialOffset), ON(kToolRoad | kDialogRoad, &ObjectIs<CSubObject>)},
    {prop::ToolSubpageShowJoin, kAll, Scope::Object, Form::JoinDigital, "CSubObject::m_nShowJoin",
     OBJECT_OF(CSubObject, m_nShowJoin), ON(kToolRoad | kDialogRoad, &ObjectIs<CSubObject>)},
    {prop::ToolSubpageHideJoin, kAll, Scope::Object, Form::JoinDigital, "CSubObject::m_nHideJoin",
     OBJECT_OF(CSubObject, m_nHideJoin), ON(kToolRoad | kDialogRoad, &ObjectIs<CSubObject>)},
    {prop::ToolSubpageToggleJoin, kAll, Scope::Object, Form::JoinDigital, "CSubObject::m_nToggleJoin",
     OBJECT_OF(CSubObject, m_nToggleJoin), ON(kToolRoad | kDialogRoad, &ObjectIs<CSubObject>)},
    // A list's join: a scrolling list's first item's, a vertical list's own.
    {prop::ListFeedbackJoin, kAll, Scope::Object, Form::JoinAnalog, "the first item's analog join of a scrolling list",
     LIST_FIRST_JOIN, ON(kToolRoad, &HasFirstListState)},
    {prop::ListFeedbackJoin, kAll, Scope::Object, Form::JoinAnalog, "CVerticalScrollList::m_nListAnalogJoin",
     OBJECT_OF(CVerticalScrollList, m_nListAnalogJoin), ON(kToolRoad, &ObjectIs<CVerticalScrollList>)},
    // A vertical list's further joins: the top entry's number, the number
    // of entries shown (when it is not fixed), the external control's item,
    // highlighted-entry and top-highlight joins, the local list's join and
    // the join that hides the scroll bar.
    {prop::ToolListTopItemJoin, kAll, Scope::Object, Form::JoinAnalog, "CVerticalScrollList::m_nTopListItemJoin",
     OBJECT_OF(CVerticalScrollList, m_nTopListItemJoin), ON(kToolRoad, &ObjectIs<CVerticalScrollList>)},
    {prop::ToolListShownCountJoin, kAll, Scope::Object, Form::JoinAnalog, "CVerticalScrollList::m_nDisplayItemNumJoin",
     OBJECT_OF(CVerticalScrollList, m_nDisplayItemNumJoin), ON(kToolRoad, &ObjectIs<CVerticalScrollList>)},
    {prop::ToolListExternalItemJoin, kAll, Scope::Object, Form::JoinAnalog,
     "CVerticalScrollList::m_nExternalCtlItemJoin", OBJECT_OF(CVerticalScrollList, m_nExternalCtlItemJoin),
     ON(kToolRoad, &ObjectIs<CVerticalScrollList>)},
    {prop::ToolListExternalHighlightJoin, kAll, Scope::Object, Form::JoinAnalog,
     "CVerticalScrollList::m_nExternalHighlightedJoin", OBJECT_OF(CVerticalScrollList, m_nExternalHighlightedJoin),
     ON(kToolRoad, &ObjectIs<CVerticalScrollList>)},
    {prop::ToolListExternalTopHighlightJoin, kAll, Scope::Object, Form::JoinAnalog,
     "CVerticalScrollList::m_nExternalTopHighlightJoin", OBJECT_OF(CVerticalScrollList, m_nExternalTopHighlightJoin),
     ON(kToolRoad, &ObjectIs<CVerticalScrollList>)},
    {prop::ToolListLocalDigitalJoin, kAll, Scope::Object, Form::JoinDigital, "CVerticalScrollList::m_nLocalDigitalJoin",
     OBJECT_OF(CVerticalScrollList, m_nLocalDigitalJoin), ON(kToolRoad, &ObjectIs<CVerticalScrollList>)},
    {prop::ToolListHideBarJoin, kAll, Scope::Object, Form::JoinDigital, "CVerticalScrollList::m_nHideBarJoin",
     OBJECT_OF(CVerticalScrollList, m_nHideBarJoin), ON(kToolRoad, &ObjectIs<CVerticalScrollList>)},
    {prop::ToolAnimationListJoin, kAll, Scope::Object, Form::JoinAnalog, "CAnimatedObject::m_nAOListAnalogJoin",
     OBJECT_OF(CAnimatedObject, m_nAOListAnalogJoin), ON(kToolRoad | kDialogRoad, &ObjectIs<CAnimatedObject>)},
    // An animation's run, stop and drive joins as the tool numbers them
    // (the drive join steps its frames, group 0 only).
    {prop::ToolAnimationForwardJoin, kAll, Scope::Object, Form::JoinDigital, "CAnimatedObject::m_nFwdJoin",
     OBJECT_OF(CAnimatedObject, m_nFwdJoin), ON(kToolRoad, &ObjectIs<CAnimatedObject>)},
    {prop::ToolAnimationReverseJoin, kAll, Scope::Object, Form::JoinDigital, "CAnimatedObject::m_nReverseJoin",
     OBJECT_OF(CAnimatedObject, m_nReverseJoin), ON(kToolRoad, &ObjectIs<CAnimatedObject>)},
    {prop::ToolAnimationStopJoin, kAll, Scope::Object, Form::JoinDigital, "CAnimatedObject::m_nStopJoin",
     OBJECT_OF(CAnimatedObject, m_nStopJoin), ON(kToolRoad, &ObjectIs<CAnimatedObject>)},
    {prop::ToolAnimationDriveJoin, kAll, Scope::Object, Form::JoinAnalog, "CAnimatedObject::m_nFeedbackJoin",
     OBJECT_OF(CAnimatedObject, m_nFeedbackJoin), ON(kToolRoad, &ObjectIs<CAnimatedObject>)},
    {prop::ListJoin, kAll, Scope::Object, Form::JoinAnalog, "the first item's analog join of a scrolling list",
     LIST_FIRST_JOIN, ON(kToolRoad, &HasFirstListState)},
    {prop::ListJoin, kAll, Scope::Object, Form::JoinAnalog, "CVerticalScrollList::m_nListAnalogJoin",
     OBJECT_OF(CVerticalScrollList, m_nListAnalogJoin), ON(kToolRoad, &ObjectIs<CVerticalScrollList>)},
    // A hard key's page flip and template data, by the ids of a list
    // item's (the configuration tool's record names both by the same keys;
    // the hard-key manager edits them).
    {prop::ItemPageFlip, kAll, Scope::Item, Form::Text, "HARDKEYS::m_strPageFlip", nullptr, nullptr, nullptr, nullptr,
     nullptr, nullptr, ON(kToolRoad | kDialogRoad, nullptr), &HardKeyPageFlip},
    {prop::ItemTemplateData, kAll, Scope::Item, Form::Text, "HARDKEYS::m_strTemplateData", nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr, ON(kToolRoad | kDialogRoad, nullptr), &HardKeyTemplateData},
    // ---- State records ----
    {prop::FieldTwentyFourHour, kAll, Scope::State, Form::Number, "CClockPropState::m_b24Hour",
     STATE_OF(CClockPropState, m_b24Hour), ON(kDefaultsRoad | kDialogRoad, &StateIs<CClockPropState>)},
    {prop::FieldFlashingColon, kAll, Scope::State, Form::Number, "CClockPropState::m_bFlashingColon",
     STATE_OF(CClockPropState, m_bFlashingColon), ON(kDefaultsRoad | kDialogRoad, &StateIs<CClockPropState>)},
    {prop::FieldTimerFormat, kAll, Scope::State, Form::Number, "CTimePropState::m_nTimeFormat",
     STATE_OF(CTimePropState, m_nTimeFormat), ON(kDefaultsRoad | kDialogRoad, &StateIs<CTimePropState>)},
    {prop::FieldDigits, kAll, Scope::State, Form::Number, "CDigitalGaugePropState::m_nDigits",
     STATE_OF(CDigitalGaugePropState, m_nDigits), ON(kDefaultsRoad | kDialogRoad, &StateIs<CDigitalGaugePropState>)},
    {prop::FieldDecimalPosition, kAll, Scope::State, Form::Number, "CDigitalGaugePropState::m_nDecimalPosition",
     STATE_OF(CDigitalGaugePropState, m_nDecimalPosition),
     ON(kDefaultsRoad | kDialogRoad, &StateIs<CDigitalGaugePropState>)},
    {prop::FieldHexDigits, kAll, Scope::State, Form::Number, "CHexGaugePropState::m_nHexDigits",
     STATE_OF(CHexGaugePropState, m_nHexDigits), ON(kDefaultsRoad | kDialogRoad, &StateIs<CHexGaugePropState>)},
    {prop::FieldHexPrefix, kAll, Scope::State, Form::Number, "CHexGaugePropState::m_bPrefix0x",
     STATE_OF(CHexGaugePropState, m_bPrefix0x), ON(kDefaultsRoad | kDialogRoad, &StateIs<CHexGaugePropState>)},
    {prop::FieldHexSuffix, kAll, Scope::State, Form::Number, "CHexGaugePropState::m_bSuffixH",
     STATE_OF(CHexGaugePropState, m_bSuffixH), ON(kDefaultsRoad | kDialogRoad, &StateIs<CHexGaugePropState>)},
    {prop::FieldPercentRange, kAll, Scope::State, Form::Number, "CPercentPropState::m_nRange",
     STATE_OF(CPercentPropState, m_nRange), ON(kDefaultsRoad | kDialogRoad, &StateIs<CPercentPropState>)},
    {prop::FieldPercentDecimals, kAll, Scope::State, Form::Number, "CPercentPropState::m_nDecimalDigits",
     STATE_OF(CPercentPropState, m_nDecimalDigits), ON(kDefaultsRoad | kDialogRoad, &StateIs<CPercentPropState>)},
    {prop::FieldPercentSymbol, kAll, Scope::State, Form::Number, "CPercentPropState::m_bShowSymbol",
     STATE_OF(CPercentPropState, m_bShowSymbol), ON(kDefaultsRoad | kDialogRoad, &StateIs<CPercentPropState>)},
    {prop::FieldBarOrLine, kAll, Scope::State, Form::Number, "GaugeLikePropState::m_nBarOrLine",
     STATE_OF(qv::model::GaugeLikePropState, m_nBarOrLine),
     ON(kDefaultsRoad | kDialogRoad, &StateIs<qv::model::GaugeLikePropState>)},
    {prop::FieldLineStyle, kAll, Scope::State, Form::Number, "GaugeLikePropState::m_nLineStyle",
     STATE_OF(qv::model::GaugeLikePropState, m_nLineStyle),
     ON(kDefaultsRoad | kDialogRoad, &StateIs<qv::model::GaugeLikePropState>)},
    {prop::FieldImageStretch, kAll, Scope::State, Form::Number, "CImagePropState::m_bStretch",
     STATE_OF(CImagePropState, m_bStretch), ON(kDefaultsRoad, &StateIs<CImagePropState>)},
    {prop::FieldStateStyle, kAll, Scope::State, Form::Number, "the state's style (CDrawObjPropState::SetStyle)",
     STATE_INT(GetStyle, SetStyle), ON(kDefaultsRoad, nullptr)},
    {prop::FieldBleedColour, kAll, Scope::State, Form::Number,
     "the state's transparent colour (CDrawObjPropState::SetTransparentColor)", BLEED_COLOUR,
     ON(kDefaultsRoad | kDialogRoad, nullptr)},
    {prop::FieldGaugeDirection, kAll, Scope::State, Form::Number, "GaugeLikePropState::m_nDirection",
     STATE_OF(qv::model::GaugeLikePropState, m_nDirection),
     ON(kDefaultsRoad | kDialogRoad, &StateIs<qv::model::GaugeLikePropState>)},
    // A gauge-like state's line and bar, which Object Defaults keeps for
    // every kind with such states (the grid's rows are the gauges' and
    // sliders' alone).
    {prop::FieldGaugeLineThickness, kAll, Scope::State, Form::Number, "GaugeLikePropState::m_nLineThickness",
     STATE_OF(qv::model::GaugeLikePropState, m_nLineThickness),
     ON(kDefaultsRoad | kDialogRoad, &StateIs<qv::model::GaugeLikePropState>)},
    {prop::FieldGaugeLineOrientation, kAll, Scope::State, Form::Number, "GaugeLikePropState::m_nLineOrientation",
     STATE_OF(qv::model::GaugeLikePropState, m_nLineOrientation),
     ON(kDefaultsRoad | kDialogRoad, &StateIs<qv::model::GaugeLikePropState>)},
    {prop::FieldGaugePolarity, kAll, Scope::State, Form::Number, "GaugeLikePropState::m_nBarFillDirection",
     STATE_OF(qv::model::GaugeLikePropState, m_nBarFillDirection),
     ON(kDefaultsRoad | kDialogRoad, &StateIs<qv::model::GaugeLikePropState>)},
    {prop::FieldShowSeconds, kAll, Scope::State, Form::Number, "CClockPropState::m_bShowSeconds",
     STATE_OF(CClockPropState, m_bShowSeconds), ON(kDialogRoad, &StateIs<CClockPropState>)},
    {prop::FieldHourOffset, kAll, Scope::State, Form::Number, "CClockPropState::m_nHourOffset",
     STATE_OF(CClockPropState, m_nHourOffset), ON(kDialogRoad, &StateIs<CClockPropState>)},
    {prop::FieldMinuteOffset, kAll, Scope::State, Form::Number, "CClockPropState::m_nMinuteOffset",
     STATE_OF(CClockPropState, m_nMinuteOffset), ON(kDialogRoad, &StateIs<CClockPropState>)},
    {prop::FieldDateFormat, kAll, Scope::State, Form::Number, "CDatePropState::m_nDateFormat",
     STATE_OF(CDatePropState, m_nDateFormat), ON(kDialogRoad, &StateIs<CDatePropState>)},
    {prop::FieldSignedFeedback, kAll, Scope::State, Form::Number,
     "the state's signed feedback (CDrawObjPropState::SetSignedFeedback)",
     STATE_INT(GetSignedFeedback, SetSignedFeedback), ON(kDialogRoad, nullptr)},
    // ---- Objects ----
    {prop::FieldShowsActive, kAll, Scope::Object, Form::Number, "CDrawObj::m_bShowsActive", BASE_INT(m_bShowsActive),
     ON(kDefaultsRoad | kDialogRoad, nullptr)},
    {prop::FieldSyncStates, kAll, Scope::Object, Form::Number, "CDrawObj::m_bSyncStates", BASE_INT(m_bSyncStates),
     ON(kDefaultsRoad, nullptr)},
    {prop::FieldSizeBase, kAll, Scope::Object, Form::Number, "CPushButton::m_nSizeBase",
     OBJECT_OF(CPushButton, m_nSizeBase), ON(kDefaultsRoad, &ObjectIs<CPushButton>)},
    {prop::FieldLineThickness, kAll, Scope::Object, Form::Number, "CLine::m_nLineThickness",
     OBJECT_OF(CLine, m_nLineThickness), ON(kDefaultsRoad | kDialogRoad, &ObjectIs<CLine>)},
    {prop::FieldVideoInput, kAll, Scope::Object, Form::Number, "CVideo::m_nDefInput", OBJECT_OF(CVideo, m_nDefInput),
     ON(kDefaultsRoad, &ObjectIs<CVideo>)},
    // The video dialogs edit every video window's input and aspect preset
    // (Object Defaults keeps the composite window's alone).
    {prop::FieldVideoInput, kAll, Scope::Object, Form::Number, "CVideoWindowBase::m_nDefInput",
     OBJECT_OF(CVideoWindowBase, m_nDefInput), ON(kDialogRoad, &ObjectIs<CVideoWindowBase>)},
    {prop::FieldAspectPreset, kAll, Scope::Object, Form::Number, "CVideo::m_nAspectPreset",
     OBJECT_OF(CVideo, m_nAspectPreset), ON(kDefaultsRoad, &ObjectIs<CVideo>)},
    {prop::FieldAspectPreset, kAll, Scope::Object, Form::Number, "CVideoWindowBase::m_nAspectPreset",
     OBJECT_OF(CVideoWindowBase, m_nAspectPreset), ON(kDialogRoad, &ObjectIs<CVideoWindowBase>)},
    {prop::FieldTouchAndGrow, kAll, Scope::Object, Form::Number, "CVideo::m_bTouchAndGrow",
     OBJECT_OF(CVideo, m_bTouchAndGrow), ON(kDefaultsRoad, &ObjectIs<CVideo>)},
    // Keeping the picture's aspect: an RGB window's aspect preset, an
    // image's and an animation's own flags.
    {prop::FieldKeepAspect, kAll, Scope::Object, Form::Number, "CRGBVideo::m_nAspectPreset",
     OBJECT_OF(CRGBVideo, m_nAspectPreset), ON(kDefaultsRoad, &ObjectIs<CRGBVideo>)},
    {prop::FieldKeepAspect, kAll, Scope::Object, Form::Number, "CPanelImage::m_bKeepAspectOnResize",
     OBJECT_OF(CPanelImage, m_bKeepAspectOnResize), ON(kDefaultsRoad | kDialogRoad, &ObjectIs<CPanelImage>)},
    {prop::FieldKeepAspect, kAll, Scope::Object, Form::Number, "CAnimatedObject::m_bKeepAspectRatio",
     OBJECT_OF(CAnimatedObject, m_bKeepAspectRatio), ON(kDefaultsRoad | kDialogRoad, &ObjectIs<CAnimatedObject>)},
    {prop::FieldRgbPreset, kAll, Scope::Object, Form::Number, "CRGBVideo::m_nRGBPreset",
     OBJECT_OF(CRGBVideo, m_nRGBPreset), ON(kDefaultsRoad | kDialogRoad, &ObjectIs<CRGBVideo>)},
    {prop::FieldResizeMode, kAll, Scope::Object, Form::Number, "CRGBVideo::m_nResizeMode",
     OBJECT_OF(CRGBVideo, m_nResizeMode), ON(kDefaultsRoad | kDialogRoad, &ObjectIs<CRGBVideo>)},
    {prop::FieldCropPercentX, kAll, Scope::Object, Form::Number, "CRGBVideo::m_ptCropPercent.x",
     OBJECT_OF(CRGBVideo, m_ptCropPercent.x), ON(kDefaultsRoad | kDialogRoad, &ObjectIs<CRGBVideo>)},
    {prop::FieldCropPercentY, kAll, Scope::Object, Form::Number, "CRGBVideo::m_ptCropPercent.y",
     OBJECT_OF(CRGBVideo, m_ptCropPercent.y), ON(kDefaultsRoad | kDialogRoad, &ObjectIs<CRGBVideo>)},
    {prop::FieldOffsetX, kAll, Scope::Object, Form::Number, "CRGBVideo::m_ptOffset.x",
     OBJECT_OF(CRGBVideo, m_ptOffset.x), ON(kDefaultsRoad, &ObjectIs<CRGBVideo>)},
    {prop::FieldOffsetY, kAll, Scope::Object, Form::Number, "CRGBVideo::m_ptOffset.y",
     OBJECT_OF(CRGBVideo, m_ptOffset.y), ON(kDefaultsRoad, &ObjectIs<CRGBVideo>)},
    {prop::FieldCompressed, kAll, Scope::Object, Form::Number, "CPanelImage::m_bCompressed",
     OBJECT_OF(CPanelImage, m_bCompressed), ON(kDefaultsRoad, &ObjectIs<CPanelImage>)},
    {prop::FieldCompressed, kAll, Scope::Object, Form::Number, "CAnimatedObject::m_bCompressed",
     OBJECT_OF(CAnimatedObject, m_bCompressed), ON(kDialogRoad, &ObjectIs<CAnimatedObject>)},
    {prop::FieldDither, kAll, Scope::Object, Form::Number, "CAnimatedObject::m_bDither",
     OBJECT_OF(CAnimatedObject, m_bDither), ON(kDefaultsRoad | kDialogRoad, &ObjectIs<CAnimatedObject>)},
    {prop::FieldDitherStyle, kAll, Scope::Object, Form::Number, "CAnimatedObject::m_nDitherStyle",
     OBJECT_OF(CAnimatedObject, m_nDitherStyle), ON(kDefaultsRoad | kDialogRoad, &ObjectIs<CAnimatedObject>)},
    {prop::FieldSubpageMode, kAll, Scope::Object, Form::Number, "CSubObject::m_nMode", OBJECT_OF(CSubObject, m_nMode),
     ON(kDefaultsRoad | kDialogRoad, &ObjectIs<CSubObject>)},
    {prop::FieldSubpageVisible, kAll, Scope::Object, Form::Number, "CSubObject::m_bVisible",
     OBJECT_OF(CSubObject, m_bVisible), ON(kDefaultsRoad | kDialogRoad, &ObjectIs<CSubObject>)},
    {prop::FieldObjectStyle, kAll, Scope::Object, Form::Number, "the object's style (CDrawObj::SetStyle)",
     [](O& o, S*) { return o.GetStyle(); }, [](O& o, S*, int v) { o.SetStyle(v); }, nullptr, nullptr, nullptr, nullptr,
     ON(kDefaultsRoad, nullptr)},
    // The stretch flag of an animation is its picture size mode: 0 keeps
    // the picture's own size, 2 stretches it to the object.
    {prop::FieldPictureSize, kAll, Scope::Object, Form::Number, "CAnimatedObject::m_nImageSizeMode, as a stretch flag",
     [](O& o, S*) {
       // Not built with OBJECT_OF because the value is translated in both directions between a
       // size mode and a yes-or-no flag. FieldAnimationSizeMode gives the dialogs the same member
       // without translation.
       auto* a = dynamic_cast<CAnimatedObject*>(&o);
       // The condition groups as (a && mode != 0) ? 1 : 0, so the member is read only when the
       // cast succeeded. Modes 1 and 2 both read as 1; mode 0 and an object that is no animation
       // read as 0.
       return a && a->m_nImageSizeMode != 0 ? 1 : 0;
     },
     [](O& o, S*, int v) {
       // Any value other than 0 stores mode 2, and 0 stores mode 0. Because the getter gives only
       // 0 or 1, another mode does not survive being read and written back: mode 1 reads as 1 and
       // is stored as 2.
       if (auto* a = dynamic_cast<CAnimatedObject*>(&o)) a->m_nImageSizeMode = v ? kAnimationStretchMode : 0;
     },
     nullptr, nullptr, nullptr, nullptr, ON(kDefaultsRoad, &ObjectIs<CAnimatedObject>)},
    // ---- The object dialogs' own ----
    // A video window's default effect as stored (the grid shows it by the
    // effect's name and direction).
    {prop::FieldVideoEffect, kAll, Scope::Object, Form::Number, "CVideoWindowBase::m_nDefEffect",
     OBJECT_OF(CVideoWindowBase, m_nDefEffect), ON(kDialogRoad, &ObjectIs<CVideoWindowBase>)},
    // The stream of a video window's first state, on every video kind the
    // panel gives a stream (the grid's rows are the composite window's).
    {prop::FieldVideoStreamJoin, kAll, Scope::State, Form::JoinSerial, "CVideoPropState::m_dynamic.serialJoin",
     STATE_OF(CVideoPropState, m_dynamic.serialJoin), ON(kDialogRoad, &StateIs<CVideoPropState>)},
    {prop::FieldVideoStreamPath, kAll, Scope::State, Form::Text, "CVideoPropState::m_dynamic.defaultPath",
     STATE_TEXT_OF(CVideoPropState, m_dynamic.defaultPath), ON(kDialogRoad, &StateIs<CVideoPropState>)},
    // A subpage reference's local logic: whether its show, hide and toggle
    // joins act, the join state each acts on, whether it sends its state
    // and whether the logic is on.
    {prop::FieldSubpageShowOnJoin, kAll, Scope::Object, Form::Number, "CSubObject::m_bShowOnJoin",
     OBJECT_OF(CSubObject, m_bShowOnJoin), ON(kDialogRoad, &ObjectIs<CSubObject>)},
    {prop::FieldSubpageHideOnJoin, kAll, Scope::Object, Form::Number, "CSubObject::m_bHideOnJoin",
     OBJECT_OF(CSubObject, m_bHideOnJoin), ON(kDialogRoad, &ObjectIs<CSubObject>)},
    {prop::FieldSubpageToggleOnJoin, kAll, Scope::Object, Form::Number, "CSubObject::m_bToggleOnJoin",
     OBJECT_OF(CSubObject, m_bToggleOnJoin), ON(kDialogRoad, &ObjectIs<CSubObject>)},
    {prop::FieldSubpageShowState, kAll, Scope::Object, Form::Number, "CSubObject::m_nShowState",
     OBJECT_OF(CSubObject, m_nShowState), ON(kDialogRoad, &ObjectIs<CSubObject>)},
    {prop::FieldSubpageHideState, kAll, Scope::Object, Form::Number, "CSubObject::m_nHideState",
     OBJECT_OF(CSubObject, m_nHideState), ON(kDialogRoad, &ObjectIs<CSubObject>)},
    {prop::FieldSubpageToggleState, kAll, Scope::Object, Form::Number, "CSubObject::m_nToggleState",
     OBJECT_OF(CSubObject, m_nToggleState), ON(kDialogRoad, &ObjectIs<CSubObject>)},
    {prop::FieldSubpageFeedback, kAll, Scope::Object, Form::Number, "CSubObject::m_bFeedback",
     OBJECT_OF(CSubObject, m_bFeedback), ON(kDialogRoad, &ObjectIs<CSubObject>)},
    {prop::FieldSubpageLogic, kAll, Scope::Object, Form::Number, "CSubObject::m_bLogicEnabled",
     OBJECT_OF(CSubObject, m_bLogicEnabled), ON(kDialogRoad, &ObjectIs<CSubObject>)},
    // An animation's picture size mode and fill mode as stored, and its
    // 16-bit flag.
    {prop::FieldAnimationSizeMode, kAll, Scope::Object, Form::Number, "CAnimatedObject::m_nImageSizeMode",
     OBJECT_OF(CAnimatedObject, m_nImageSizeMode), ON(kDialogRoad, &ObjectIs<CAnimatedObject>)},
    {prop::FieldAnimationFillMode, kAll, Scope::Object, Form::Number, "CAnimatedObject::m_nGraphicFillMode",
     OBJECT_OF(CAnimatedObject, m_nGraphicFillMode), ON(kDialogRoad, &ObjectIs<CAnimatedObject>)},
    {prop::FieldAnimationHighColour, kAll, Scope::Object, Form::Number, "CAnimatedObject::m_b16Bit",
     OBJECT_OF(CAnimatedObject, m_b16Bit), ON(kDialogRoad, &ObjectIs<CAnimatedObject>)},
    // A push button's key click and page flip, on every kind of button
    // (the grid's rows are the panel button's).
    {prop::FieldButtonKeyClick, kAll, Scope::Object, Form::Number, "CPushButton::m_bSuppressKeyClick",
     OBJECT_OF(CPushButton, m_bSuppressKeyClick), ON(kDialogRoad, &ObjectIs<CPushButton>)},
    {prop::FieldButtonLinkKind, kAll, Scope::Object, Form::Number, "CPushButton::m_bJumpToLink",
     OBJECT_OF(CPushButton, m_bJumpToLink), ON(kDialogRoad, &ObjectIs<CPushButton>)},
    {prop::FieldButtonPageFlip, kAll, Scope::Object, Form::Text, "CPushButton::m_strPageFlip",
     OBJ_TEXT(As<CPushButton>, m_strPageFlip), ON(kDialogRoad, &ObjectIs<CPushButton>)},
    {prop::FieldButtonLinkAddress, kAll, Scope::Object, Form::Text, "CPushButton::m_strLinkAddress",
     OBJ_TEXT(As<CPushButton>, m_strLinkAddress), ON(kDialogRoad, &ObjectIs<CPushButton>)},
    {prop::FieldButtonJumpEffect, kAll, Scope::Object, Form::Number, "CPushButton::m_nJumpEffect",
     OBJECT_OF(CPushButton, m_nJumpEffect), ON(kDialogRoad, &ObjectIs<CPushButton>)},
    {prop::FieldButtonJumpDuration, kAll, Scope::Object, Form::Number, "CPushButton::m_nJumpEffectDuration",
     OBJECT_OF(CPushButton, m_nJumpEffectDuration), ON(kDialogRoad, &ObjectIs<CPushButton>)},
    // A button's or slider's key navigation, per direction (up, right,
    // down, left), on every kind that has it (the grid's rows are the
    // panel button's and slider's, numbered by the tool's directions).
    {prop::FieldNavigationTargetUp, kAll, Scope::Object, Form::Text, "KeyNavigation::m_strNavTarget[0]", NAV_TARGET(0),
     ON(kDialogRoad, &IsNavigation)},
    {prop::FieldNavigationTargetRight, kAll, Scope::Object, Form::Text, "KeyNavigation::m_strNavTarget[1]",
     NAV_TARGET(1), ON(kDialogRoad, &IsNavigation)},
    {prop::FieldNavigationTargetDown, kAll, Scope::Object, Form::Text, "KeyNavigation::m_strNavTarget[2]",
     NAV_TARGET(2), ON(kDialogRoad, &IsNavigation)},
    {prop::FieldNavigationTargetLeft, kAll, Scope::Object, Form::Text, "KeyNavigation::m_strNavTarget[3]",
     NAV_TARGET(3), ON(kDialogRoad, &IsNavigation)},
    {prop::FieldNavigationTargetKindUp, kAll, Scope::Object, Form::Number, "KeyNavigation::m_nNavType[0]",
     NAV_INT(m_nNavType, 0), ON(kDialogRoad, &IsNavigation)},
    {prop::FieldNavigationTargetKindRight, kAll, Scope::Object, Form::Number, "KeyNavigation::m_nNavType[1]",
     NAV_INT(m_nNavType, 1), ON(kDialogRoad, &IsNavigation)},
    {prop::FieldNavigationTargetKindDown, kAll, Scope::Object, Form::Number, "KeyNavigation::m_nNavType[2]",
     NAV_INT(m_nNavType, 2), ON(kDialogRoad, &IsNavigation)},
    {prop::FieldNavigationTargetKindLeft, kAll, Scope::Object, Form::Number, "KeyNavigation::m_nNavType[3]",
     NAV_INT(m_nNavType, 3), ON(kDialogRoad, &IsNavigation)},
    {prop::FieldNavigationJoinUp, kAll, Scope::Object, Form::Number, "KeyNavigation::m_nNavJoin[0]",
     NAV_INT(m_nNavJoin, 0), ON(kDialogRoad, &IsNavigation)},
    {prop::FieldNavigationJoinRight, kAll, Scope::Object, Form::Number, "KeyNavigation::m_nNavJoin[1]",
     NAV_INT(m_nNavJoin, 1), ON(kDialogRoad, &IsNavigation)},
    {prop::FieldNavigationJoinDown, kAll, Scope::Object, Form::Number, "KeyNavigation::m_nNavJoin[2]",
     NAV_INT(m_nNavJoin, 2), ON(kDialogRoad, &IsNavigation)},
    {prop::FieldNavigationJoinLeft, kAll, Scope::Object, Form::Number, "KeyNavigation::m_nNavJoin[3]",
     NAV_INT(m_nNavJoin, 3), ON(kDialogRoad, &IsNavigation)},
    {prop::FieldNavigationJoinKindUp, kAll, Scope::Object, Form::Number, "KeyNavigation::m_nNavJoinKind[0]",
     NAV_INT(m_nNavJoinKind, 0), ON(kDialogRoad, &IsNavigation)},
    {prop::FieldNavigationJoinKindRight, kAll, Scope::Object, Form::Number, "KeyNavigation::m_nNavJoinKind[1]",
     NAV_INT(m_nNavJoinKind, 1), ON(kDialogRoad, &IsNavigation)},
    {prop::FieldNavigationJoinKindDown, kAll, Scope::Object, Form::Number, "KeyNavigation::m_nNavJoinKind[2]",
     NAV_INT(m_nNavJoinKind, 2), ON(kDialogRoad, &IsNavigation)},
    {prop::FieldNavigationJoinKindLeft, kAll, Scope::Object, Form::Number, "KeyNavigation::m_nNavJoinKind[3]",
     NAV_INT(m_nNavJoinKind, 3), ON(kDialogRoad, &IsNavigation)},
    {prop::FieldPanelDescribedJoin, kAll, Scope::Object, Form::Number, "CDrawObj::m_bPanelDescribedJoin",
     BASE_INT(m_bPanelDescribedJoin), ON(kDialogRoad, nullptr)},
    // A state's colours and their flags, its frame width and frame
    // contrast as the appearance page keeps them (the grid shows them by
    // its own rules); gauge-like states keep an indicator colour, states
    // with a picture container a background.
    {prop::FieldFrameColourFlag, kAll, Scope::State, Form::Number,
     "the state's FrameColorFlag (CDrawObjPropState::SetFrameColorFlag)",
     STATE_AS(WORD, GetFrameColorFlag, SetFrameColorFlag), ON(kDialogRoad, nullptr)},
    {prop::FieldTextColourFlag, kAll, Scope::State, Form::Number,
     "the state's TextColorFlag (CDrawObjPropState::SetTextColorFlag)",
     STATE_AS(WORD, GetTextColorFlag, SetTextColorFlag), ON(kDialogRoad, nullptr)},
    {prop::FieldIndicatorColour, kAll, Scope::State, Form::Number,
     "the state's IndicatorColor (CDrawObjPropState::SetIndicatorColor)",
     STATE_AS(COLORREF, GetIndicatorColor, SetIndicatorColor),
     ON(kDialogRoad, &StateIs<qv::model::GaugeLikePropState>)},
    {prop::FieldIndicatorColourFlag, kAll, Scope::State, Form::Number,
     "the state's IndicatorColorFlag (CDrawObjPropState::SetIndicatorColorFlag)",
     STATE_AS(WORD, GetIndicatorColorFlag, SetIndicatorColorFlag),
     ON(kDialogRoad, &StateIs<qv::model::GaugeLikePropState>)},
    {prop::FieldBackColour, kAll, Scope::State, Form::Number, "the state's BackColor (CDrawObjPropState::SetBackColor)",
     STATE_AS(COLORREF, GetBackColor, SetBackColor), ON(kDialogRoad, &StateIs<qv::model::ContainerPropState>)},
    {prop::FieldBackColourFlag, kAll, Scope::State, Form::Number,
     "the state's BackColorFlag (CDrawObjPropState::SetBackColorFlag)",
     STATE_AS(WORD, GetBackColorFlag, SetBackColorFlag), ON(kDialogRoad, &StateIs<qv::model::ContainerPropState>)},
    {prop::FieldFrameContrast, kAll, Scope::State, Form::Number,
     "the state's FrameStyleContrast (CDrawObjPropState::SetFrameStyleContrast)",
     STATE_AS(int, GetFrameStyleContrast, SetFrameStyleContrast), ON(kDialogRoad, nullptr)},
    // ---- The configuration tool's record fields ----
    {prop::FieldDescription, kAll, Scope::Object, Form::Text, "the object description (CDrawObj::SetDescription)",
     nullptr, nullptr, [](O& o, S*) { return o.GetDescription(); },
     [](O& o, S*, const CString& t) { o.SetDescription(t); }, nullptr, nullptr, ON(kToolRoad | kDefaultsRoad, nullptr)},
    {prop::FieldObjectName, kAll, Scope::Object, Form::Text, "the object name (CDrawObj::SetObjectName)", nullptr,
     nullptr, [](O& o, S*) { return o.GetObjectName(); }, [](O& o, S*, const CString& t) { o.SetObjectName(t); },
     nullptr, nullptr, ON(kToolRoad, nullptr)},
    {prop::FieldFeedbackDuration, kAll, Scope::Object, Form::Number, "CDrawObj::m_nOptionB (local feedback duration)",
     BASE_INT(m_nOptionB), ON(kToolRoad, nullptr)},
    // The list keeps its static count twice: the entries it holds and the
    // entries it shows; both take the count.
    {prop::FieldStaticItemCount, kAll, Scope::Object, Form::Number,
     "CVerticalScrollList::m_nTotalItems and m_nDisplayItemNum",
     [](O& o, S*) {
       // A hand-written pair of accessors, because one number stands for two members and OBJECT_OF
       // can reach only one.
       auto* list = dynamic_cast<CVerticalScrollList*>(&o);
       // Only m_nTotalItems is read. If the two members differ, the number of entries shown is not
       // visible through this field.
       return list ? list->m_nTotalItems : 0;
     },
     [](O& o, S*, int v) {
       // The chain assigns from the right: the shown count first, then the total. Writing back a
       // value that was just read therefore makes the two equal, even if they differed before.
       if (auto* list = dynamic_cast<CVerticalScrollList*>(&o)) list->m_nTotalItems = list->m_nDisplayItemNum = v;
     },
     nullptr, nullptr, nullptr, nullptr, ON(kToolRoad, &ObjectIs<CVerticalScrollList>)},
    // Key navigation: a slider's or push button's, or a subpage reference's.
    {prop::FieldNavigationEnabled, kAll, Scope::Object, Form::Number, "the navigation option (m_bSupportsNavigation)",
     [](O& o, S*) {
       // Key navigation is tried first and answers at once. The order matters only for an object
       // that passes both casts.
       if (auto* joins = dynamic_cast<qv::objects::KeyNavigation*>(&o))
         return static_cast<int>(joins->m_bSupportsNavigation);
       // Reached when the object has no KeyNavigation part. A subpage reference has a member of
       // the same name, but in another class, so a second cast is needed.
       auto* reference = dynamic_cast<CSubObject*>(&o);
       // The final 0 is for an object of neither kind. FindField does not let one through, because
       // HoldsNavigationOption makes the same two casts.
       return reference ? static_cast<int>(reference->m_bSupportsNavigation) : 0;
     },
     [](O& o, S*, int v) {
       // Unlike the getter, the setter does not stop after the first match. An object that passed
       // both casts would have both members set, so its two options cannot drift apart through
       // this field.
       if (auto* joins = dynamic_cast<qv::objects::KeyNavigation*>(&o)) joins->m_bSupportsNavigation = v;
       // For a button or slider this cast simply fails, and the line above has already done the
       // work.
       if (auto* reference = dynamic_cast<CSubObject*>(&o)) reference->m_bSupportsNavigation = v;
     },
     nullptr, nullptr, nullptr, nullptr, ON(kToolRoad | kDialogRoad, &HoldsNavigationOption)},
    {prop::FieldStateText, kAll, Scope::State, Form::Text, "the state's text (CDrawObjPropState::SetText)", nullptr,
     nullptr, [](O&, S* s) { return s->GetText(); }, [](O&, S* s, const CString& t) { s->SetText(t); }, nullptr,
     nullptr, ON(kToolRoad | kDefaultsRoad | kDialogRoad, nullptr)},
    // ---- Object Defaults' fields of every object ----
    {prop::FieldFaceColour, kAll, Scope::State, Form::Number, "the state's face colour", STATE_COLOUR(FaceColor),
     ON(kDefaultsRoad | kDialogRoad, nullptr)},
    {prop::FieldFaceColourFlags, kAll, Scope::State, Form::Number, "the state's face colour flags",
     STATE_WORD(GetFaceColorFlag, SetFaceColorFlag), ON(kDefaultsRoad | kDialogRoad, nullptr)},
    {prop::FieldFillColour, kAll, Scope::State, Form::Number, "the state's indicator (fill) colour",
     STATE_COLOUR(IndicatorColor), ON(kDefaultsRoad, nullptr)},
    {prop::FieldFrameColour, kAll, Scope::State, Form::Number, "the state's frame colour", STATE_COLOUR(FrameColor),
     ON(kDefaultsRoad | kDialogRoad, nullptr)},
    {prop::FieldFrameWidth, kAll, Scope::State, Form::Number, "the state's frame width",
     STATE_INT(GetFrameWidth, SetFrameWidth), ON(kDefaultsRoad | kDialogRoad, nullptr)},
    {prop::FieldLighterLoop, kAll, Scope::State, Form::Number, "the state's lighter loop",
     STATE_INT(GetLighterLoop, SetLighterLoop), ON(kDefaultsRoad, nullptr)},
    {prop::FieldDarkerLoop, kAll, Scope::State, Form::Number, "the state's darker loop",
     STATE_INT(GetDarkerLoop, SetDarkerLoop), ON(kDefaultsRoad, nullptr)},
    {prop::FieldLighterDelta, kAll, Scope::State, Form::Number, "the state's lighter delta",
     STATE_INT(GetLighterDelta, SetLighterDelta), ON(kDefaultsRoad, nullptr)},
    {prop::FieldDarkerDelta, kAll, Scope::State, Form::Number, "the state's darker delta",
     STATE_INT(GetDarkerDelta, SetDarkerDelta), ON(kDefaultsRoad, nullptr)},
    {prop::FieldTextColour, kAll, Scope::State, Form::Number, "the state's text colour", STATE_COLOUR(TextColor),
     ON(kDefaultsRoad | kDialogRoad, nullptr)},
    {prop::FieldGraphicsMode, kAll, Scope::State, Form::Number, "the state's graphics mode",
     STATE_INT(GetGraphicsMode, SetGraphicsMode), ON(kDefaultsRoad | kDialogRoad, nullptr)},
    {prop::FieldStateDither, kAll, Scope::State, Form::Number, "the state's dithering", STATE_INT(IsDither, SetDither),
     ON(kDefaultsRoad | kDialogRoad, nullptr)},
    {prop::FieldStateDitherStyle, kAll, Scope::State, Form::Number, "the state's dithering style",
     STATE_INT(GetDitherStyle, SetDitherStyle), ON(kDefaultsRoad | kDialogRoad, nullptr)},
    {prop::FieldJoinNumber, kAll, Scope::Object, Form::Number, "the main join's number (CDrawObj::GetMainJoinRecord)",
     [](O& o, S*) { return o.GetMainJoinRecord().GetNumber(); },
     [](O& o, S*, int v) { o.GetMainJoinRecord().SetNumber(v); }, nullptr, nullptr, nullptr, nullptr,
     ON(kDefaultsRoad, nullptr)},
    {prop::FieldShape, kAll, Scope::Object, Form::Number, "the shape (CDrawObj::SetShape)",
     [](O& o, S*) { return o.GetShape(); }, [](O& o, S*, int v) { o.SetShape(v); }, nullptr, nullptr, nullptr, nullptr,
     ON(kDefaultsRoad, nullptr)},
    // ---- The text page's scrolling and cursor ----
    {prop::FieldScrollJoin, kAll, Scope::State, Form::Number, "the state's scrolling text join, analog or digital",
     STATE_INT(GetScrollingTextJoin, SetScrollingTextJoin), ON(kDialogRoad, nullptr)},
    {prop::FieldScrollRate, kAll, Scope::State, Form::Number, "the state's scroll rate word (join and number packed)",
     STATE_INT(GetScrollRateWord, SetScrollRateWord), ON(kDialogRoad, nullptr)},
    {prop::FieldScrollDelay, kAll, Scope::State, Form::Number, "the state's scroll delay word (join and number packed)",
     STATE_INT(GetScrollDelayWord, SetScrollDelayWord), ON(kDialogRoad, nullptr)},
    {prop::FieldScrollVertical, kAll, Scope::State, Form::Number, "the state's vertical scrolling flag",
     STATE_INT(GetScrollVertical, SetScrollVertical), ON(kDialogRoad, nullptr)},
    {prop::FieldCursorJoin, kAll, Scope::State, Form::Number, "the state's second option whole (the text cursor join)",
     STATE_INT(GetSecondStateOption, SetSecondStateOption), ON(kDialogRoad, nullptr)},
    // ---- The graphic pages' picture fields ----
    {prop::FieldGraphicForeColourFlag, kAll, Scope::State, Form::Number, "the state's ForeColorFlag",
     STATE_WORD(GetForeColorFlag, SetForeColorFlag), ON(kDialogRoad, &StateIs<qv::model::ContainerPropState>)},
    {prop::FieldGraphicBackColourFlag, kAll, Scope::State, Form::Number, "the state's BackColorFlag",
     STATE_WORD(GetBackColorFlag, SetBackColorFlag), ON(kDialogRoad, &StateIs<qv::model::ContainerPropState>)},
    {prop::FieldImageBorder, kAll, Scope::State, Form::Number, "the state's image size mode (its border allowance)",
     STATE_INT(GetImageSizeMode, SetImageSizeMode), ON(kDialogRoad, &KeepsPicturePlacement)},
    {prop::FieldImageInsideFrame, kAll, Scope::State, Form::Number, "the state's inside-frame flag",
     STATE_INT(IsInsideFrame, SetInsideFrame), ON(kDialogRoad, &KeepsPicturePlacement)},
    {prop::FieldImageListJoin, kAll, Scope::State, Form::Number, "the state's image extra (its animation list join)",
     STATE_INT(GetImageExtra, SetImageExtra), ON(kDialogRoad, &KeepsImageExtra)},
    {prop::FieldImageName, kAll, Scope::State, Form::Text, "the state's image name (CDrawObjPropState::SetImageName)",
     nullptr, nullptr, [](O&, S* s) { return s->GetImageName(); },
     [](O&, S* s, const CString& t) { s->SetImageName(t); }, nullptr, nullptr, ON(kDialogRoad, nullptr)},
    // ---- A state's picture container: its colours (handed to its bound picture) and its name ----
    {prop::FieldPictureForeColour, kAll, Scope::State, Form::Number, "CResContainer::m_crFore (SetForeColor)",
     PICTURE_VALUE(m_crFore, SetForeColor, COLORREF), ON(kDialogRoad, &KeepsPicture)},
    {prop::FieldPictureForeColourFlag, kAll, Scope::State, Form::Number,
     "CResContainer::m_wForeFlag (SetForeColorFlag)", PICTURE_VALUE(m_wForeFlag, SetForeColorFlag, WORD),
     ON(kDialogRoad, &KeepsPicture)},
    {prop::FieldPictureBackColour, kAll, Scope::State, Form::Number, "CResContainer::m_crBack (SetBackColor)",
     PICTURE_VALUE(m_crBack, SetBackColor, COLORREF), ON(kDialogRoad, &KeepsPicture)},
    {prop::FieldPictureBackColourFlag, kAll, Scope::State, Form::Number,
     "CResContainer::m_wBackFlag (SetBackColorFlag)", PICTURE_VALUE(m_wBackFlag, SetBackColorFlag, WORD),
     ON(kDialogRoad, &KeepsPicture)},
    {prop::FieldPictureName, kAll, Scope::State, Form::Text, "CResContainer::m_strName (the bound picture's name)",
     nullptr, nullptr,
     [](O&, S* s) {
       // Reads through a const pointer, since asking for the name must not change the container.
       // Picture also takes a null state and gives null for it.
       const CResContainer* c = Picture(s);
       // The name comes from GetResourceName() of the container. FieldImageName is a different
       // field: it asks the state for its image name and is open to states without a container.
       return c ? c->GetResourceName() : CString();
     },
     [](O&, S* s, const CString& t) {
       // The container is looked up again for the write, so a container exchanged since the last
       // read is the one that gets the name. Without a container nothing happens, though
       // KeepsPicture will have refused that state earlier.
       if (CResContainer* c = Picture(s)) c->SetResourceName(t);
     },
     nullptr, nullptr, ON(kDialogRoad | kToolRoad, &KeepsPicture)},
    // ---- Lists of texts, the tool's operations' values and the slider's key click ----
    {prop::FieldNavigationForwardUp, kAll, Scope::Object, Form::TextList, "KeyNavigation::ForwardList(up)",
     NO_NUMBER_OR_TEXT, ON(kDialogRoad, &IsNavigation), nullptr, &ForwardListOf<qv::objects::kDirectionUp>},
    {prop::FieldNavigationForwardRight, kAll, Scope::Object, Form::TextList, "KeyNavigation::ForwardList(right)",
     NO_NUMBER_OR_TEXT, ON(kDialogRoad, &IsNavigation), nullptr, &ForwardListOf<qv::objects::kDirectionRight>},
    {prop::FieldNavigationForwardDown, kAll, Scope::Object, Form::TextList, "KeyNavigation::ForwardList(down)",
     NO_NUMBER_OR_TEXT, ON(kDialogRoad, &IsNavigation), nullptr, &ForwardListOf<qv::objects::kDirectionDown>},
    {prop::FieldNavigationForwardLeft, kAll, Scope::Object, Form::TextList, "KeyNavigation::ForwardList(left)",
     NO_NUMBER_OR_TEXT, ON(kDialogRoad, &IsNavigation), nullptr, &ForwardListOf<qv::objects::kDirectionLeft>},
    // The image names of an animation's frames (the configuration tool's
    // ANIMFRAMES, which also loads the frames' pictures).
    {prop::FieldAnimationFrames, kAll, Scope::Object, Form::TextList, "CAnimatedObject::m_frameNames",
     NO_NUMBER_OR_TEXT, ON(kToolRoad, &ObjectIs<CAnimatedObject>), nullptr, &FrameNamesOf},
    {prop::FieldFeedbackKind, kAll, Scope::Object, Form::Number, "CDrawObj::m_nOptionA (local feedback kind)",
     BASE_INT(m_nOptionA), ON(kToolRoad, nullptr)},
    {prop::FieldSliderKeyClick, kAll, Scope::Object, Form::Number, "CPanelSlider::m_bSuppressKeyClick",
     OBJECT_OF(CPanelSlider, m_bSuppressKeyClick), ON(kDialogRoad, &ObjectIs<CPanelSlider>)},
};

// ---- Page settings ----------------------------------------------------------------------------------

constexpr unsigned kPage = kPageKind, kSubpage = kSubpageKind, kSystemBar = kSystemBarKind, kPopup = kPopupKind;
// The four page kinds are bits, and both names stand for the same mask of all four. An entry with
// it fits whatever page it is asked for.
constexpr unsigned kAllPages = kPage | kSubpage | kSystemBar | kPopup, kAllKinds = kAllPages;
// The kinds that have a window's place and its joins. The entries for left, top and the four joins
// of m_popup use it, so FindPageEntry gives null for them on a page or subpage.
constexpr unsigned kWindows = kSystemBar | kPopup;

// One function gives the address of the member and so serves for reading as well as writing. The
// second initialiser leaves the text slot empty. An array element such as m_popup[3] works as well
// as a plain member, but its type has to be the very type the slot's pointer names, because a
// pointer to another type does not convert.
#define PAGE_INT(MEMBER) [](CPageData& d) { return &d.MEMBER; }, nullptr
// The order is reversed against PAGE_INT: the number slot is null and the text slot gives the
// address of a CString in the page.
#define PAGE_TEXT(MEMBER) nullptr, [](CPageData& d) { return &d.MEMBER; }
// A setting whose own rules read and apply it.
#define PAGE_RULES(READ, APPLY) nullptr, nullptr, 0, false, READ, APPLY

// Searched from front to back, not by halving, so the table needs no order by number. Order
// matters only among entries with the same number that fit the same kind. DisplayMode has two
// entries that do not compete: a system bar takes m_nRow17, a popup takes m_nSubpageDisplayMode.
const PageCatalogueEntry kPageEntries[] = {
    {setting::Join, kAllKinds, PageForm::Rule, "the page join (CPageData::GetJoin)",
     PAGE_RULES(&R::ReadSettingJoin, &R::ApplySettingJoin)},
    {setting::Title, kAllKinds, PageForm::Rule, "CPageData::m_strTitle",
     PAGE_RULES(&R::ReadSettingTitle, &R::ApplySettingTitle)},
    {setting::TitleCopy, kAllKinds, PageForm::Rule, "CPageData::m_strTitle (the hidden copy of the title row)",
     PAGE_RULES(&R::ReadSettingTitleCopy, &R::ApplySettingTitleCopy)},
    {setting::Compile, kAllKinds, PageForm::Rule, "CPageData::m_bCompile",
     PAGE_RULES(&R::ReadSettingCompile, &R::ApplySettingCompile)},
    {setting::Row12, kAllKinds, PageForm::Rule, "CPageData::m_nRow12",
     PAGE_RULES(&R::ReadSettingRow12, &R::ApplySettingRow12)},
    {setting::Row27, kPage, PageForm::Number, "CPageData::m_nRow27", PAGE_INT(m_nRow27), 0, false},
    {setting::Row29, kPage | kSubpage, PageForm::Index, "CPageData::m_nRow29", PAGE_INT(m_nRow29), 0, false},
    {setting::Width, kAllKinds, PageForm::Rule, "CPageData::m_nWidth (CPrjItem::SetPageSize)",
     PAGE_RULES(&R::ReadSettingSizes, &R::ApplySettingSizes)},
    {setting::NavigationWidth, kAllKinds, PageForm::Rule, "CPageData::m_nWidth (CPrjItem::SetPageSize)",
     PAGE_RULES(&R::ReadSettingSizes, &R::ApplySettingSizes)},
    {setting::Height, kAllKinds, PageForm::Rule, "CPageData::m_nHeight (CPrjItem::SetPageSize)",
     PAGE_RULES(&R::ReadSettingSizes, &R::ApplySettingSizes)},
    {setting::NavigationHeight, kAllKinds, PageForm::Rule, "CPageData::m_nHeight (CPrjItem::SetPageSize)",
     PAGE_RULES(&R::ReadSettingSizes, &R::ApplySettingSizes)},
    {setting::GridX, kAllKinds, PageForm::Rule, "CPageData::m_nGridX",
     PAGE_RULES(&R::ReadSettingGridSpacing, &R::ApplySettingGridSpacing)},
    {setting::GridY, kAllKinds, PageForm::Rule, "CPageData::m_nGridY",
     PAGE_RULES(&R::ReadSettingGridSpacing, &R::ApplySettingGridSpacing)},
    {setting::GridVisible, kAllPages, PageForm::Index, "CPageData::m_bGridVisible", PAGE_INT(m_bGridVisible), 0, false},
    {setting::SnapToGrid, kAllKinds, PageForm::Rule, "CPageData::m_bSnapToGrid (hidden on panel code 11)",
     PAGE_RULES(&R::ReadSettingSnapToGrid, &R::ApplySettingSnapToGrid)},
    {setting::Flag3, kAllPages, PageForm::Index, "CPageData::m_nFlag3", PAGE_INT(m_nFlag3), 0, false},
    {setting::Scaling, kSubpage, PageForm::Number, "CPageData::m_nScaling", PAGE_INT(m_nScaling), 0, false},
    {setting::BackColour, kAllKinds, PageForm::Rule, "CPageData::m_crBack",
     PAGE_RULES(&R::ReadSettingBackColour, &R::ApplySettingBackColour)},
    {setting::BackColourFlag, kAllKinds, PageForm::Rule, "CPageData::m_wBack",
     PAGE_RULES(&R::ReadSettingBackColourFlag, &R::ApplySettingBackColourFlag)},
    {setting::GraphicsMode, kAllKinds, PageForm::Rule, "background CResContainer::m_nGraphicsMode",
     PAGE_RULES(&R::ReadSettingGraphicsMode, &R::ApplySettingGraphicsMode)},
    {setting::Dithering, kAllKinds, PageForm::Rule, "background CResContainer::m_bDither, m_nDitherStyle",
     PAGE_RULES(&R::ReadSettingDithering, &R::ApplySettingDithering)},
    {setting::DitheringStyle, kAllKinds, PageForm::Rule, "background CResContainer::m_bDither, m_nDitherStyle",
     PAGE_RULES(&R::ReadSettingDithering, &R::ApplySettingDithering)},
    {setting::HighColour, kAllKinds, PageForm::Rule, "CPageData::m_b16Bit",
     PAGE_RULES(&R::ReadSettingHighColour, &R::ApplySettingHighColour)},
    {setting::Image, kAllKinds, PageForm::Rule, "background CResContainer::m_strName and its resource item",
     PAGE_RULES(&R::ReadSettingImage, &R::ApplySettingImage)},
    {setting::FillMode, kAllKinds, PageForm::Rule, "background CResContainer::m_nFillMode (and m_nGraphicsMode)",
     PAGE_RULES(&R::ReadSettingFillMode, &R::ApplySettingFillMode)},
    {setting::AnimationJoin, kAllKinds, PageForm::Rule,
     "the background animation's main join and CDrawObj::m_bPanelDescribedJoin",
     PAGE_RULES(&R::ReadSettingAnimationJoin, &R::ApplySettingAnimationJoin)},
    {setting::AnimationImages, kAllKinds, PageForm::Rule, "the background animation's shown frame (not stored)",
     PAGE_RULES(&R::ReadSettingAnimationImages, &R::ApplySettingAnimationImages)},
    {setting::DynamicPathJoin, kAllKinds, PageForm::Rule, "CPageData::m_nDynamicPathJoin",
     PAGE_RULES(&R::ReadSettingDynamicPathJoin, &R::ApplySettingDynamicPathJoin)},
    {setting::DynamicDefaultPath, kAllKinds, PageForm::Rule, "CPageData::m_strDynamicDefaultPath",
     PAGE_RULES(&R::ReadSettingDynamicDefaultPath, &R::ApplySettingDynamicDefaultPath)},
    {setting::DynamicErrorJoin, kAllKinds, PageForm::Rule, "CPageData::m_nDynamicErrorJoin",
     PAGE_RULES(&R::ReadSettingDynamicErrorJoin, &R::ApplySettingDynamicErrorJoin)},
    {setting::DynamicRefreshRate, kAllKinds, PageForm::Rule, "CPageData::m_nRow27",
     PAGE_RULES(&R::ReadSettingDynamicRefreshRate, &R::ApplySettingDynamicRefreshRate)},
    {setting::Left, kWindows, PageForm::Number, "CPageData::m_popup[1] (left)", PAGE_INT(m_popup[1]), 0, false},
    {setting::LeftJoin, kWindows, PageForm::Number, "CPageData::m_popup[3] (left join)", PAGE_INT(m_popup[3]), 401,
     true},
    {setting::Top, kWindows, PageForm::Number, "CPageData::m_popup[2] (top)", PAGE_INT(m_popup[2]), 0, false},
    {setting::TopJoin, kWindows, PageForm::Number, "CPageData::m_popup[4] (top join)", PAGE_INT(m_popup[4]), 403, true},
    {setting::WindowWidth, kAllKinds, PageForm::Rule, "CPageData::m_nWidth of a window",
     PAGE_RULES(&R::ReadSettingWindowSizes, &R::ApplySettingSizes)},
    {setting::WidthJoin, kWindows, PageForm::Number, "CPageData::m_popup[5] (width join)", PAGE_INT(m_popup[5]), 405,
     true},
    {setting::WindowHeight, kAllKinds, PageForm::Rule, "CPageData::m_nHeight of a window",
     PAGE_RULES(&R::ReadSettingWindowSizes, &R::ApplySettingSizes)},
    {setting::HeightJoin, kWindows, PageForm::Number, "CPageData::m_popup[6] (height join)", PAGE_INT(m_popup[6]), 407,
     true},
    {setting::PressLocation, kWindows, PageForm::Number, "CPageData::m_popup[7] (press location)", PAGE_INT(m_popup[7]),
     0, false},
    {setting::DisplayMode, kSystemBar, PageForm::Index, "CPageData::m_nRow17", PAGE_INT(m_nRow17), 0, false},
    {setting::DisplayMode, kPopup, PageForm::Number, "CPageData::m_nSubpageDisplayMode",
     PAGE_INT(m_nSubpageDisplayMode), 0, false},
    {setting::Row19First, kPage | kPopup, PageForm::Number, "CPageData::m_nRow19[0]", PAGE_INT(m_nRow19[0]), 0, false},
    {setting::Row19Second, kPage | kPopup, PageForm::Number, "CPageData::m_nRow19[1]", PAGE_INT(m_nRow19[1]), 0, false},
    {setting::InitialEffect, kAllKinds, PageForm::Rule, "CPageData::m_nInitialEffect",
     PAGE_RULES(&R::ReadSettingEffects, &R::ApplySettingEffects)},
    {setting::InitialTime, kPage | kPopup, PageForm::Number, "CPageData::m_nInitialTime (effect time)",
     PAGE_INT(m_nInitialTime), 0, false},
    {setting::FinalEffect, kAllKinds, PageForm::Rule, "CPageData::m_nFinalEffect",
     PAGE_RULES(&R::ReadSettingEffects, &R::ApplySettingEffects)},
    {setting::DisplayJoin, kPage, PageForm::Number, "CPageData::m_nDisplayJoin", PAGE_INT(m_nDisplayJoin), 0, false},
    {setting::Row24TextFirst, kPage | kSubpage, PageForm::Text, "CPageData::m_strRow24[0]", PAGE_TEXT(m_strRow24[0]), 0,
     false},
    {setting::Row30First, kPage | kSubpage, PageForm::Number, "CPageData::m_nRow30[0]", PAGE_INT(m_nRow30[0]), 611,
     true},
    {setting::Row24TextSecond, kPage | kSubpage, PageForm::Text, "CPageData::m_strRow24[1]", PAGE_TEXT(m_strRow24[1]),
     0, false},
    {setting::Row30Second, kPage | kSubpage, PageForm::Number, "CPageData::m_nRow30[1]", PAGE_INT(m_nRow30[1]), 621,
     true},
    {setting::Row24HighFirst, kPage, PageForm::High, "CPageData::m_nRow24[0], high word", PAGE_INT(m_nRow24[0]), 627,
     false},
    {setting::Row24HighSecond, kPage, PageForm::HighText, "CPageData::m_nRow24[1], high word", PAGE_INT(m_nRow24[1]), 0,
     false},
    {setting::Row24LowFirst, kPage, PageForm::Low, "CPageData::m_nRow24[0], low word", PAGE_INT(m_nRow24[0]), 629,
     false},
    {setting::Row24LowSecond, kPage, PageForm::LowText, "CPageData::m_nRow24[1], low word", PAGE_INT(m_nRow24[1]), 0,
     false},
    {setting::FlipEffect, kAllKinds, PageForm::Rule, "CPageData::m_nFinalEffect and m_nFinalTime (the page flip)",
     PAGE_RULES(&R::ReadSettingEffects, &R::ApplySettingFlipEffect)},
    {setting::FlipTime, kAllKinds, PageForm::Rule, "CPageData::m_nFinalTime",
     PAGE_RULES(&R::ReadSettingFlipTime, &R::ApplySettingFlipTime)},
    {setting::FlipTimed, kAllKinds, PageForm::Rule, "CPageData::m_nFinalTime (on or off)",
     PAGE_RULES(&R::ReadSettingFlipTimed, &R::ApplySettingFlipTimed)},
};

// Rows that have a rule on one side only. The flag says which side is there: true for the three
// group rows, whose entries have a read rule and a null apply, and false for ModeNumber, which has
// only an apply rule. When a rule is added to or taken from one of these entries, this table has
// to follow.
const OneSidedRow kOneSidedRows[] = {
    {prop::Frames, true, "the group of an animation's frames: each frame row below it is applied"},
    {prop::ListItems, true, "the group of a list's items: each item's rows below it are applied"},
    {prop::ModeList, true, "the group of a state's modes: reading adds the missing mode rows, each applied on its own"},
    {prop::ModeNumber, false, "a mode's number: the mode row gives it its number when the row is built"},
};

}  // namespace

// Finds the plain description of a setting: a member of the page, not a rule. A setting with
// PageForm::Rule gives null here, and the caller has to ask FindPageRule for it.
const PageCatalogueEntry* FindPageEntry(int n, unsigned kind) {
  // The kind is tested as a bit, so an entry marked kPage | kPopup answers for either. A kind of 0
  // shares no bit with any entry and finds nothing.
  for (const PageCatalogueEntry& e : kPageEntries)
    if (e.n == n && (e.kinds & kind) && e.form != PageForm::Rule) return &e;
  // Null means that the number is unknown, that it does not apply to this kind of page, or that it
  // is served by rules. The three are not told apart.
  return nullptr;
}

// With `apply` true it looks for an entry that can apply the setting, otherwise for one that can
// read it. The caller thus gets an entry whose needed rule is known to be there and can call it
// without another test.
const PageCatalogueEntry* FindPageRule(int n, unsigned kind, bool apply) {
  // An entry whose wanted side is null is passed over and the search goes on, so the read and the
  // apply rule of a setting may stand in different entries.
  for (const PageCatalogueEntry& e : kPageEntries)
    if (e.n == n && (e.kinds & kind) && (apply ? e.apply != nullptr : e.read != nullptr)) return &e;
  // Reached as well for settings that are plain members, since PAGE_INT and PAGE_TEXT entries set
  // no rules of their own; FindPageEntry is the way to those.
  return nullptr;
}

// The table is local to this source, so a caller that wants to walk all settings uses this pointer
// and PageCatalogueEnd as a half-open range. The walk meets rule entries and plain ones alike, and
// a number can come up more than once.
const PageCatalogueEntry* PageCatalogueBegin() { return std::begin(kPageEntries); }
// One past the last entry: a limit to compare with, not an entry to read.
const PageCatalogueEntry* PageCatalogueEnd() { return std::end(kPageEntries); }

// Start of a half-open range over the one-sided rows, for a caller that checks the whole table and
// not a single id.
const OneSidedRow* OneSidedRowsBegin() { return std::begin(kOneSidedRows); }
// One past the last row, so the number of rows is the difference of the two pointers.
const OneSidedRow* OneSidedRowsEnd() { return std::end(kOneSidedRows); }
// Tells a caller that met an entry with a missing rule whether that is intended, and which side is
// there. It takes the base id, as stored in the catalogue, so a row id derived from it has to be
// brought back to the base first.
const OneSidedRow* FindOneSidedRow(int baseId) {
  // The address of an element of a static table is returned, so it stays valid for the whole run.
  // The loop variable is a reference for that reason: with a copy the pointer would be left
  // dangling.
  for (const OneSidedRow& r : kOneSidedRows)
    if (r.id == baseId) return &r;
  // For most ids this is the normal answer and says that the row is not listed as one-sided.
  return nullptr;
}

// Decides whether a following row is listed, from the value of the row before it and the test
// stored with the row. For {1010, When::Above, 1} a style of 2 lists row 1010 and a style of 1
// does not. NonZero and Zero do not look at the operand, so a row with one of them can leave it
// out.
bool IsShown(When when, int value, int operand) {
  // There is no default case on purpose of the tests: each one returns, and a test added to When
  // without a case here ends at the false below and hides its row.
  switch (when) {
    case When::NonZero: return value != 0;
    case When::Zero: return value == 0;
    // Strictly greater, the exact opposite of AtMost. With operand 0, as in {1082, When::Above,
    // 0}, a negative value does not list the row, which is where it differs from NonZero.
    case When::Above: return value > operand;
    // Strictly less. {1902, When::Below, 1} lists its row for a join of 0 and for a negative one,
    // whereas Zero would list it for 0 alone.
    case When::Below: return value < operand;
    // An exact match, as in {1477, When::Equal, 2}: text style 2 lists the row, 1 and 3 do not.
    case When::Equal: return value == operand;
    case When::NotEqual: return value != operand;
    // The limit itself counts, so with operand 3 the values 3 and below list the row and 4 does
    // not.
    case When::AtMost: return value <= operand;
  }
  // Only reached with a value that is none of the named tests, for example a number cast to When.
  // Such a row stays hidden.
  return false;
}

namespace {

// The class side of every catalogue search. A mask of 0 is open to all, including an id that no
// mask could name.
bool TakesClass(const CatalogueEntry& e, int classId) {
  // The range test has to stand before the shift, because shifting a 64-bit value by a negative
  // count or by 64 and more is undefined. Class 17 against kSliders gives bit 1 and passes; class
  // -1 or 70 fails against any mask other than 0.
  return e.classes == 0 || (classId >= 0 && classId < 64 && (e.classes >> classId) & 1);
}

// The first entry of the id for the class that passes `wanted`, in a
// table ordered by id.
template <std::size_t N, typename Wanted>
const CatalogueEntry* FindEntry(const CatalogueEntry (&table)[N], int baseId, int classId, Wanted wanted) {
  // Binary search for the first entry of the id. It is right only while the table is ordered by
  // id: an entry put in the wrong place may not be found, or may hide its neighbours, with no
  // error. The comparison looks at the id alone, so entries with one id keep the order in which
  // they are written.
  const auto* first = std::lower_bound(std::begin(table), std::end(table), baseId,
                                       [](const CatalogueEntry& e, int id) { return e.id < id; });
  // Goes through the run of entries with the same id and takes the first that fits both the class
  // and the caller's test. The end is checked before e->id is read, since the last id's run goes
  // up to the end of the table. An entry that fails `wanted` does not stop the search, which is
  // how a rule entry and a plain one can share an id.
  for (const auto* e = first; e != std::end(table) && e->id == baseId; ++e)
    if (TakesClass(*e, classId) && wanted(*e)) return e;
  // Null covers an unknown id, an id with no entry for the class, and one whose entries all failed
  // the caller's test.
  return nullptr;
}
// The short form for searches that concern the grid's own rows only. kFields is left out, so the
// rules and plain entries of the grid cannot be mixed up with fields that share an id, such as
// ListJoin.
template <typename Wanted>
const CatalogueEntry* FindEntry(int baseId, int classId, Wanted wanted) {
  // The explicit table argument selects the four-argument template, so this call does not lead
  // back to itself.
  return FindEntry(kEntries, baseId, classId, wanted);
}

}  // namespace

// Gives the grid the plain entry of a row: one open to the grid road that has a getter for a
// number or a text. It knows only the class id, not the object, so it cannot ask `holds`; a caller
// that has the object at hand gets that check from FindField.
const CatalogueEntry* FindCatalogueEntry(int baseId, int classId) {
  // Entries made only of rules have neither getter and are skipped. For Font the search passes the
  // rule entry and stops at the next one, whose getText gives the description. Entries for list
  // items are skipped too, because their values sit in the item slots.
  return FindEntry(baseId, classId,
                   [](const CatalogueEntry& e) { return (e.roads & kGridRoad) && (e.get || e.getText); });
}

// The central search for roads: ReadField, WriteField and their text versions all go through it,
// so they agree on which entry an id means. `state` may be null when the caller wants a value of
// the object itself.
const CatalogueEntry* FindField(Road road, int id, CDrawObj& object, CDrawObjPropState* state) {
  // Captures by reference, which is fine as the test is used only during the searches below and is
  // not kept.
  const auto reaches = [&](const CatalogueEntry& e) {
    // The order of the conditions matters. The scope is tested before `holds`, so a state entry is
    // dropped when there is no state and its accessors, many of which use the state without a
    // test, are not reached. An object entry passes with a null state. A `holds` that is null
    // means no further condition.
    return (e.roads & road) && (e.get || e.getText) && (e.scope == Scope::Object || state) &&
           (!e.holds || e.holds(object, state));
  };
  // The grid's rows come first, so where both tables have an entry that fits, the row's wins. The
  // road keeps most of them apart: DigitalJoinOther has only a rule in kEntries, so the tool's
  // request goes on to the touch animation's entry in kFields.
  if (const CatalogueEntry* e = FindEntry(kEntries, id, object.GetClassID(), reaches)) return e;
  // Several entries of one id are told apart by road and type. FieldVideoInput on the defaults
  // road needs a CVideo, while on the dialog road any CVideoWindowBase will do.
  return FindEntry(kFields, id, object.GetClassID(), reaches);
}

namespace {

// The entry of an item's text field (or number field) on a road, the
// rows' first.
const CatalogueEntry* FindItemField(Road road, int id, CObject& item, bool number = false) {
  // The item itself is part of the test: an entry fits only if its function gives an address for
  // this item. That is what separates a list item from a hard key under the same id.
  const auto reaches = [&](const CatalogueEntry& e) {
    // Groups as number ? (itemNumber test) : (itemText test). The slot is checked before it is
    // called because an entry fills one of the two and leaves the other null. ItemDigitalJoin, for
    // instance, is found with `number` set and not without.
    const bool keeps = number ? e.itemNumber && e.itemNumber(item) : e.itemText && e.itemText(item);
    // The scope test keeps out object and state entries that might share the id, and the road test
    // works as in FindField.
    return (e.roads & road) && e.scope == Scope::Item && keeps;
  };
  // An item is not a CDrawObj and has no class id to give, so -1 is passed. TakesClass lets that
  // through only for entries open to all classes, which means an item entry must use kAll to be
  // found.
  if (const CatalogueEntry* e = FindEntry(kEntries, id, -1, reaches)) return e;
  // This is where a hard key's page flip and template data are found, after the list entries of
  // the same ids have refused the item.
  return FindEntry(kFields, id, -1, reaches);
}

}  // namespace

// Returns false and leaves `text` alone when no entry fits the road, the id and the item. An empty
// text with true is thus a real, empty value.
bool ReadItemTextField(Road road, int id, CObject& item, CString& text) {
  const CatalogueEntry* e = FindItemField(road, id, item);
  if (!e) return false;
  // No null test is needed: the search accepted the entry because this same function gave an
  // address for this same item. The text is copied out, so later changes to the item do not reach
  // the caller.
  text = *e->itemText(item);
  return true;
}

// Counterpart of ReadItemTextField with the same search, so an item field that can be read on a
// road can also be written on it.
bool WriteItemTextField(Road road, int id, CObject& item, const CString& text) {
  const CatalogueEntry* e = FindItemField(road, id, item);
  if (!e) return false;
  *e->itemText(item) = text;
  // True says that the text was stored in the item. No rule such as ApplyListItemRow runs on this
  // way; anything that depends on the new text is the caller's concern.
  return true;
}

// The number version, for an item's digital and serial joins. A page flip or a text asked for here
// gives false, because the search looks at itemNumber only.
bool ReadItemField(Road road, int id, CObject& item, int& value) {
  // The last argument switches the search to the number slot. Left out, it would look for a text
  // and return an entry whose itemNumber may be null.
  const CatalogueEntry* e = FindItemField(road, id, item, true);
  if (!e) return false;
  // The address is asked for again and not carried over from the search; it is not null for the
  // reason given at the text version.
  value = *e->itemNumber(item);
  return true;
}

// Stores the number unchecked: neither a negative join nor one already in use is refused here.
bool WriteItemField(Road road, int id, CObject& item, int value) {
  const CatalogueEntry* e = FindItemField(road, id, item, true);
  if (!e) return false;
  *e->itemNumber(item) = value;
  // The value is now in the item itself, as the pointer led straight to its member.
  return true;
}

// Gives the live list of the object, not a copy. Null means that no field fits or that the field's
// own function found no list. The object keeps ownership, so the pointer is for use at once.
CStringArray* TextListField(Road road, int id, CDrawObj& object, CDrawObjPropState* state) {
  // Same conditions as in FindField, except that textList has to be filled where that one asks for
  // get or getText. Because of this an id with a list is not found by FindField, and a number or
  // text field is not found here.
  const auto reaches = [&](const CatalogueEntry& e) {
    return (e.roads & road) && e.textList && (e.scope == Scope::Object || state) &&
           (!e.holds || e.holds(object, state));
  };
  // Only kFields is searched, since the lists of texts are kept there. A list entry added to
  // kEntries would not be found by this function.
  const CatalogueEntry* e = FindEntry(kFields, id, object.GetClassID(), reaches);
  return e ? e->textList(object, state) : nullptr;
}

// Copies the texts out for a caller that wants to keep or change them without touching the object.
bool ReadTextListField(Road road, int id, CDrawObj& object, CDrawObjPropState* state, std::vector<CString>& list) {
  const CStringArray* kept = TextListField(road, id, object, state);
  // Returns before `list` is touched, so on failure the caller still has what it passed in.
  if (!kept) return false;
  // Replaces whatever the caller's vector held. An empty list gives an empty vector and true,
  // which is different from the false of a field that does not exist.
  list.assign(kept->begin(), kept->end());
  return true;
}

// Sets the whole list at once; there is no way here to change a single entry. A caller that wants
// that reads the list, changes it and writes it back.
bool WriteTextListField(Road road, int id, CDrawObj& object, CDrawObjPropState* state,
                        const std::vector<CString>& list) {
  // The list is found before anything is removed, so a refused field leaves the object as it was.
  CStringArray* kept = TextListField(road, id, object, state);
  if (!kept) return false;
  // Cleared first, because Add appends: without this line each write would leave the former
  // entries in front. Writing an empty vector therefore just empties the list.
  kept->RemoveAll();
  // Keeps the order and the duplicates of the input. For an animation the position in the list is
  // the number of the frame.
  for (const CString& entry : list) kept->Add(entry);
  return true;
}

// An int reaches one further down than up, so -INT_MIN does not fit and would overflow. It gives
// INT_MAX instead, one short of the true value. Negating twice thus restores every number except
// INT_MIN, which comes back as -INT_MAX.
int Negated(int value) { return value == INT_MIN ? INT_MAX : -value; }

// The absolute value without the overflow that std::abs has for INT_MIN: -5 gives 5, 0 stays 0,
// and INT_MIN gives INT_MAX by way of Negated. The refresh-rate setters depend on the result not
// being negative.
int Magnitude(int value) { return value < 0 ? Negated(value) : value; }

// Adds and stops at the limits of int. The fill number uses it in both directions: a stored 5 is
// shown as 4 by adding -1, and an entered 4 is stored as 5 by adding 1. At the edge the two are no
// longer exact opposites: INT_MIN is shown as INT_MIN and stored back as INT_MIN + 1.
int Sum(int value, int add) {
  // One operand is widened before the addition, so the sum is formed in long long, where two ints
  // cannot overflow. Widening the finished sum would be too late.
  const long long sum = static_cast<long long>(value) + add;
  // The template argument makes all three values of clamp long long; with mixed types it would not
  // compile. After the clamp the cast to int cannot lose anything.
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// Finds the entry that reads or applies a grid row by a rule of its own. A null result tells the
// caller to use the plain entry from FindCatalogueEntry. VideoEffectDuration shows both cases: it
// has an apply rule but no read rule, so it is read plainly and applied by rule.
const CatalogueEntry* FindCatalogueRule(int baseId, int classId, bool apply) {
  // Neither roads nor `holds` are tested, as rules belong to the grid's rows. What a rule needs of
  // the object or state is for the rule to check.
  return FindEntry(baseId, classId,
                   [apply](const CatalogueEntry& e) { return apply ? e.apply != nullptr : e.read != nullptr; });
}

// Reads a field kept as a number. False means that the road, the object or the state does not give
// the field, and `value` is then untouched, so a 0 with true is a stored 0 or the fallback of an
// accessor whose entry has no `holds` test.
bool ReadField(Road road, int id, CDrawObj& object, CDrawObjPropState* state, int& value) {
  const CatalogueEntry* e = FindField(road, id, object, state);
  // An id can lead to an entry that keeps a text; its `get` is null and the read is refused, not
  // converted.
  if (!e || !e->get) return false;
  value = e->get(object, state);
  return true;
}

// Writes the plain value, with no rule and no check of its range. The rules of the grid, such as
// sizing a video window to the page for a size preset, do not run on this way.
bool WriteField(Road road, int id, CDrawObj& object, CDrawObjPropState* state, int value) {
  const CatalogueEntry* e = FindField(road, id, object, state);
  // The setter is tested apart from the search, because FindField asks only for a getter. An entry
  // that can be read but not written would be refused here.
  if (!e || !e->set) return false;
  // The setter returns nothing, so true means that it was called. Some setters change what they
  // store, as the refresh rate's drops the sign, so a caller that needs the kept value should read
  // it again.
  e->set(object, state, value);
  return true;
}

// The text version of ReadField. A colour or a join, kept as a number, is refused here and is not
// turned into text.
bool ReadTextField(Road road, int id, CDrawObj& object, CDrawObjPropState* state, CString& text) {
  const CatalogueEntry* e = FindField(road, id, object, state);
  if (!e || !e->getText) return false;
  // getText returns its text by value, so the caller's copy does not depend on the object
  // afterwards.
  text = e->getText(object, state);
  return true;
}

// The text is handed on whole. For a font the text must be a complete description; one that cannot
// be read leaves the font as it was, and the result is still true because a field took the call.
bool WriteTextField(Road road, int id, CDrawObj& object, CDrawObjPropState* state, const CString& text) {
  const CatalogueEntry* e = FindField(road, id, object, state);
  if (!e || !e->setText) return false;
  // For a state entry the state is known to be there, as FindField refused the call otherwise.
  e->setText(object, state, text);
  return true;
}

// Writes a font as one line that ParseFontDescription can read back: the five long values, the
// eight byte values and then the face name, with one blank between them. A font of height -16 and
// weight 700 could give "-16 0 0 0 700 0 0 0 0 3 2 1 34 My Face". The face stands last because it
// may contain blanks.
CString FontDescription(const LOGFONTA& font) {
  CString text;
  // A view into the font record, not a copy. It is used up within this function, while the
  // caller's font is still there.
  const std::string_view face = qv::FaceNameOf(font);
  // The casts make each argument fit its format: LONG need not be the same type as long on every
  // platform, and a BYTE would be passed as int where %u wants unsigned. %.*s prints exactly
  // face.size() characters, since a view need not end with a zero. The order of the thirteen
  // numbers is the order of the pointer tables in ParseFontDescription, so both must change
  // together.
  text.Format("%ld %ld %ld %ld %ld %u %u %u %u %u %u %u %u %.*s", static_cast<long>(font.lfHeight),
              static_cast<long>(font.lfWidth), static_cast<long>(font.lfEscapement),
              static_cast<long>(font.lfOrientation), static_cast<long>(font.lfWeight), unsigned{font.lfItalic},
              unsigned{font.lfUnderline}, unsigned{font.lfStrikeOut}, unsigned{font.lfCharSet},
              unsigned{font.lfOutPrecision}, unsigned{font.lfClipPrecision}, unsigned{font.lfQuality},
              unsigned{font.lfPitchAndFamily}, static_cast<int>(face.size()), face.data());
  return text;
}

// Reads back what FontDescription writes. It is strict: thirteen whole numbers in range, each
// followed by a single blank, then the rest of the text as the face name. `font` is also an input,
// as its name bytes are kept when the face is the same, and it is changed only when everything
// could be read.
bool ParseFontDescription(const CString& text, LOGFONTA& font) {
  const char* p = text.GetString();
  // Five long values and eight bytes, collected first and checked for range afterwards, before any
  // of them goes into a font record.
  long numbers[13] = {};
  for (long& n : numbers) {
    // strtol would skip blanks and accept a plus sign; this test allows only a minus or a digit at
    // the start. Two blanks in a row are thus refused, and so is a text that ends too early,
    // because the closing zero is neither.
    if (*p != '-' && (*p < '0' || *p > '9')) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE from
    // another call would make a good number look bad.
    errno = 0;
    // Base 10 is given outright, so a leading zero does not turn the number into an octal one:
    // "010" is 10.
    n = std::strtol(p, &end, 10);
    // Three ways to fail: the number is too large for long, there was no digit at all (a lone
    // minus leaves end at p), or something other than a blank follows, as in "12.5". The
    // thirteenth number needs its blank as well, even when the face name is empty.
    if (errno == ERANGE || end == p || *end != ' ') return false;
    // Steps over exactly one blank. After the last number p stands at the first character of the
    // face name, which may itself begin with a blank.
    p = end + 1;
  }
  // Where long has 64 bits, strtol accepts numbers that do not fit the 32-bit LONG of the record.
  // This refuses them instead of letting the later cast cut them off.
  for (int i = 0; i < 5; ++i)
    if (numbers[i] < INT32_MIN || numbers[i] > INT32_MAX) return false;
  // The other eight go into single bytes. 256 is refused here; the cast below would have turned it
  // into 0.
  for (int i = 5; i < 13; ++i)
    if (numbers[i] < 0 || numbers[i] > 255) return false;
  // Works on a copy, so no return before the end leaves the caller with half a font. The copy also
  // carries the present face name, which the comparison further down needs.
  LOGFONTA read = font;
  // The pointers stand in the order in which FontDescription prints the values. They point into
  // the copy, not into the caller's font.
  LONG* longs[] = {&read.lfHeight, &read.lfWidth, &read.lfEscapement, &read.lfOrientation, &read.lfWeight};
  // The eight byte members, again in print order. A member moved here and not in the format would
  // silently exchange two properties of each font that is written and read back.
  BYTE* bytes[] = {&read.lfItalic,       &read.lfUnderline,     &read.lfStrikeOut, &read.lfCharSet,
                   &read.lfOutPrecision, &read.lfClipPrecision, &read.lfQuality,   &read.lfPitchAndFamily};
  // The range was checked above, so the cast keeps the value.
  for (int i = 0; i < 5; ++i) *longs[i] = static_cast<LONG>(numbers[i]);
  // The bytes begin at index 5, behind the long values: i = 0 takes numbers[5], the italic flag,
  // and i = 7 takes numbers[12], pitch and family.
  for (int i = 0; i < 8; ++i) *bytes[i] = static_cast<BYTE>(numbers[5 + i]);
  // The same face keeps the record's bytes as they are; another is put in
  // whole (cut to what the record holds).
  const std::string_view face(p);
  // An unchanged name is left alone because setting it would rewrite the name field, and bytes
  // after its end could differ although the name reads the same. The name compared is the one the
  // record had before the call.
  if (face != qv::FaceNameOf(read)) qv::SetFaceName(read, face);
  // The single place where the caller's font changes, after every check has passed.
  font = read;
  return true;
}

// Reads a font field by way of its description, so it works on any road and id whose text is one,
// such as the state's font or a list's title font. The caller should pass a font in a defined
// state, since its face bytes are kept when the name matches.
bool ReadFontField(Road road, int id, CDrawObj& object, CDrawObjPropState* state, LOGFONTA& font) {
  CString text;
  // The && stops at the first failure: without a text there is nothing to read. It returns false
  // as well for a text field that holds no description, and `font` is unchanged in both cases.
  return ReadTextField(road, id, object, state, text) && ParseFontDescription(text, font);
}

// The counterpart of ReadFontField. The font travels as text, so what arrives is what the
// description carries: the thirteen numbers and the face name, without any bytes behind the end of
// the name.
bool WriteFontField(Road road, int id, CDrawObj& object, CDrawObjPropState* state, const LOGFONTA& font) {
  // The field's own setter reads the description again and puts it into the font it already has.
  // The result says whether a field took the text.
  return WriteTextField(road, id, object, state, FontDescription(font));
}

// Start of the grid's entries, for callers that go through the whole table. An id may come up
// several times in a row, once per group of classes or once as a rule and once as a plain entry.
const CatalogueEntry* CatalogueBegin() { return std::begin(kEntries); }
// One past the last entry of kEntries; the range does not include the fields of kFields.
const CatalogueEntry* CatalogueEnd() { return std::end(kEntries); }
// Start of the second table, which FindField searches after kEntries. A caller that wants all that
// a road can reach has to walk both ranges.
const CatalogueEntry* FieldsBegin() { return std::begin(kFields); }
// End of that range, to be compared with and not read. The two tables are separate arrays, so a
// pointer from one must not be compared with the limits of the other.
const CatalogueEntry* FieldsEnd() { return std::end(kFields); }

}  // namespace qv::propgrid

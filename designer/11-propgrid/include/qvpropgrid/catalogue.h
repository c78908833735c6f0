// The property id catalogue: for each base property id of an object row,
// the value of the object or of its state record that the row shows, the
// form it is shown in, and the rows it shows or hides by that value. One
// table serves reading values into rows and applying edited rows, so that
// whatever a row shows it writes back to the same place.
//
// The catalogue is the one place a row is defined: its entry holds the
// row's id (named in catalogueids.h), the classes that have it, its scope,
// form and accessors, the rows it shows, and its read and apply rules. Ids
// whose rules go beyond "store the value and show dependent rows" (page
// flips, graphics modes, slider dimensions, images, ...) have entries that
// name their own rules (CPropertyGridManager::Rules); a plain entry's form
// and accessors are its rules. The page settings have a catalogue of the
// same kind, by setting number and page kind.
//
// The catalogue is also the one road to an object's fields for the other
// parts of the program that read and write them: Object Defaults (the
// per-panel defaults file), the configuration tool's property joins and
// the object dialogs' pages find an entry by its id with FindField and use
// its accessors. An entry names the
// roads that reach it; the ids of the fields no row of the grid shows are
// named in catalogueids.h beside the rows'. Two forms reach what is no
// number or text of a page object: an item's text (a hard key's or a list
// item's page flip, template data and text, whose accessor takes the item)
// and a list of texts (a direction's forward list, an animation's frames,
// whose accessor gives the list).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "qvproperties/catalogueids.h"
#include "qvcore/cstring.h"
#include "qvcore/logfont.h"
#include "qvcore/types.h"
#include "qvpropgrid/gridmanager.h"

class CDrawObj;
class CObject;
class CStringArray;
class CDrawObjPropState;
class CPrjItem;
class CActionStep;
class CPageData;
class CPrjDoc;

namespace qv::propgrid {

// How a row shows its value (and how an edited row gives it back).
enum class Form {
  Number,        // "%d" in the value text; applied from the value text
  NumberOnly,    // only the row's number; applied from the number
  Choice,        // the number is the index and the text the choice there
  ChoiceByCode,  // the stored value is a choice code (number only)
  Text,          // the value text itself
  Colour,        // "RGB(r,g,b)" with the encoded form; colour and flag
  ColourOnly,    // the row's colour and flag, texts left alone
  JoinDigital,   // Number, checked as a digital join when applied
  JoinAnalog,    // Number, checked as an analog join
  JoinSerial,    // Number, checked as a serial join
  Hundredths,    // hundredths of a second shown as "%.2f" (-1: empty)
  Rule,          // the entry's own read and apply rules give the form
  TextList,      // a list of texts (the entry's list accessor)
};

// When a dependent row is shown (it is hidden otherwise).
enum class When { NonZero, Zero, Above, Below, Equal, NotEqual, AtMost };

struct DependentRow {
  int row = 0;  // base id; 0 ends the list
  When when = When::NonZero;
  int operand = 0;
};

// The value is the object's (whatever the row's state), the state
// record's chosen for the row's state and mode, or an item's that is no
// page object (a hard key, a list's item: the entry's item accessor).
enum class Scope { Object, State, Item };

// A rule of an entry: reads the value into the row (true when it did), or
// applies the edited row to the object (or its state record).
using ObjectReadRule = bool(CPropertyGridManager&, CDrawObj*, CProperty*, CDrawObjPropState*, int id);
using ObjectApplyRule = CPropertyGridManager::Outcome(CPropertyGridManager&, CDrawObj*, CProperty*, CDrawObjPropState*,
                                                      int id);

// The roads that read and write an entry's field: the grid's rows, the
// per-panel-type object defaults file, the configuration tool's property
// joins (which number a few fields otherwise than the grid) and the
// object dialogs' pages.
enum Road : unsigned { kGridRoad = 1, kDefaultsRoad = 2, kToolRoad = 4, kDialogRoad = 8 };

struct CatalogueEntry {
  int id;
  std::uint64_t classes;  // bit n for class id n; 0: every class
  Scope scope;
  Form form;
  const char* field;  // what the row edits, in the object model's terms
  int (*get)(CDrawObj&, CDrawObjPropState*);
  void (*set)(CDrawObj&, CDrawObjPropState*, int);
  CString (*getText)(CDrawObj&, CDrawObjPropState*);
  void (*setText)(CDrawObj&, CDrawObjPropState*, const CString&);
  int (*getFlag)(CDrawObj&, CDrawObjPropState*);  // colour rows
  void (*setFlag)(CDrawObj&, CDrawObjPropState*, int);
  DependentRow rows[8];
  // The rules of a row whose value goes beyond the accessors (null: the
  // accessors and the form read or apply it).
  ObjectReadRule* read = nullptr;
  ObjectApplyRule* apply = nullptr;
  unsigned roads = kGridRoad;
  // Whether the object (and the state record) keeps the field, beyond the
  // classes: the object's or the record's own class (null: every object
  // of the classes keeps it).
  bool (*holds)(CDrawObj&, CDrawObjPropState*) = nullptr;
  // An item's text (scope Item): the item's member, null when the item
  // keeps none.
  CString* (*itemText)(CObject& item) = nullptr;
  // A list of texts the object keeps (form TextList): null when it keeps
  // none.
  CStringArray* (*textList)(CDrawObj&, CDrawObjPropState*) = nullptr;
  // An item's number (scope Item, a list item's join): the item's member,
  // null when the item keeps none.
  int* (*itemNumber)(CObject& item) = nullptr;
};

// Numbers as the rows keep them: a negation, a size and a sum whose
// result lies past the range of an int are held at its end, as a typed
// number past the range is (the negation and the size of the lowest int
// are the highest).
int Negated(int value);
int Magnitude(int value);
int Sum(int value, int add);

constexpr std::uint64_t Classes(std::initializer_list<int> ids) {
  std::uint64_t mask = 0;
  for (int id : ids) mask |= std::uint64_t{1} << id;
  return mask;
}

// The entry of a base id for a class whose accessors hold the grid row's
// value; null when the catalogue has none (the row keeps what it has).
const CatalogueEntry* FindCatalogueEntry(int baseId, int classId);
// The entry of a base id for a class with a read rule (or an apply rule);
// null when the accessors read (or apply) the row.
const CatalogueEntry* FindCatalogueRule(int baseId, int classId, bool apply);

// The entry through whose accessors a road reads and writes the field of
// an id on the object (for a state field, on the state record given); null
// when the object does not keep the field, or the road has no such id.
const CatalogueEntry* FindField(Road road, int id, CDrawObj& object, CDrawObjPropState* state);
// A road's number of a field, through the entry's accessors: false (and
// `value` left as it is, the object unchanged) when the object or the
// state does not keep the field.
bool ReadField(Road road, int id, CDrawObj& object, CDrawObjPropState* state, int& value);
bool WriteField(Road road, int id, CDrawObj& object, CDrawObjPropState* state, int value);
// The same for a field kept as a text (a page's name, a path, a target).
bool ReadTextField(Road road, int id, CDrawObj& object, CDrawObjPropState* state, CString& text);
bool WriteTextField(Road road, int id, CDrawObj& object, CDrawObjPropState* state, const CString& text);

// The text of an item that is no page object (a hard key, a list's item)
// a road names by an id: false (and `text` left as it is, the item
// unchanged) when the item keeps no such field.
bool ReadItemTextField(Road road, int id, CObject& item, CString& text);
bool WriteItemTextField(Road road, int id, CObject& item, const CString& text);
// The same for an item's number (a list item's joins).
bool ReadItemField(Road road, int id, CObject& item, int& value);
bool WriteItemField(Road road, int id, CObject& item, int value);
// A list of texts the object keeps (a direction's forward list, an
// animation's frames): the list itself, for an operation that edits it in
// place; null when the object does not keep it.
CStringArray* TextListField(Road road, int id, CDrawObj& object, CDrawObjPropState* state);
// The same list copied out and in whole.
bool ReadTextListField(Road road, int id, CDrawObj& object, CDrawObjPropState* state, std::vector<CString>& list);
bool WriteTextListField(Road road, int id, CDrawObj& object, CDrawObjPropState* state,
                        const std::vector<CString>& list);
// The font of a state as its field (prop::Font on every road) gives it:
// the record's thirteen numbers (height, width, escapement, orientation,
// weight, italic, underline, strike-out, character set, output and clip
// precision, quality, pitch and family) and its face name, each followed by
// one space but the face, which is the rest of the text.
CString FontDescription(const LOGFONTA& font);
// Reads a description into the font: false, the font unchanged, when the
// text is none. A face equal to the font's keeps the record's bytes.
bool ParseFontDescription(const CString& text, LOGFONTA& font);
// A font through a road's field of it (prop::Font, a state's; a list's
// title and item fonts): false (the font, the object left as they are)
// when the object or the state keeps none.
bool ReadFontField(Road road, int id, CDrawObj& object, CDrawObjPropState* state, LOGFONTA& font);
bool WriteFontField(Road road, int id, CDrawObj& object, CDrawObjPropState* state, const LOGFONTA& font);

// Every entry, in id order (for tests and the property-definition check).
const CatalogueEntry* CatalogueBegin();
const CatalogueEntry* CatalogueEnd();
// The entries of the fields beyond the rows (the grid has none of them),
// in id order.
const CatalogueEntry* FieldsBegin();
const CatalogueEntry* FieldsEnd();

// ---- Page settings -------------------------------------------------------------------

// Page kinds a setting belongs to.
enum PageKind : unsigned { kPageKind = 1, kSubpageKind = 2, kSystemBarKind = 4, kPopupKind = 8 };

enum class PageForm {
  Number,    // "%d" in the value text
  Index,     // the selected index
  YesNo,     // applied: "No" 0, anything else 1; read: the index
  Text,      // the value text
  High,      // the high 16 bits of the packed value, from the selected index
  Low,       // the low 16 bits, from the selected index
  HighText,  // the high 16 bits, "%d"
  LowText,   // the low 16 bits, "%d"
  Rule,      // the entry's own read and apply rules give the form
};

// A setting's rules: read the page's value into the row, or apply the
// edited row to the page (setting n of the row, without its kind's base).
using PageReadRule = void(CPropertyGridManager&, CPrjItem* page, CProperty* row, CPrjDoc* document, int n);
using PageApplyRule = CPropertyGridManager::Outcome(CPropertyGridManager&, CPrjItem* page, CProperty* row,
                                                    CPrjDoc* document, int n);

struct PageCatalogueEntry {
  int n;
  unsigned kinds;
  PageForm form;
  const char* field;
  int* (*value)(CPageData&);
  CString* (*text)(CPageData&);
  int shows;      // setting n of a row shown by the value (0: none)
  bool whenZero;  // shown when the value is 0 (else when it is not 0)
  PageReadRule* read = nullptr;
  PageApplyRule* apply = nullptr;
};

// The plain entry of setting n for a page kind (null: none).
const PageCatalogueEntry* FindPageEntry(int n, unsigned kind);
// The entry of setting n for a page kind with a read (or an apply) rule.
const PageCatalogueEntry* FindPageRule(int n, unsigned kind, bool apply);
const PageCatalogueEntry* PageCatalogueBegin();
const PageCatalogueEntry* PageCatalogueEnd();

// The ids whose rows have one side only, with the reason: read-only rows
// show a value no edit of theirs changes (a group whose children are the
// edited rows); applied-only rows are given their value when they are
// built.
struct OneSidedRow {
  int id;
  bool readOnly;  // read and never applied (else applied and never read)
  const char* reason;
};
const OneSidedRow* OneSidedRowsBegin();
const OneSidedRow* OneSidedRowsEnd();
const OneSidedRow* FindOneSidedRow(int baseId);

bool IsShown(When when, int value, int operand);

// Whether an undo or redo is putting a value back (not a new edit): rules
// that refuse some edited values take every value back then.
bool IsReplayingStep();
// The undo step of a joint edit (ApplyAsOneStep) that every applied value
// joins; null outside one.
CActionStep* JointStep();

// A frame's image path without its folder (the whole path when its only
// backslash is the first character); the page's background images too.
CString FrameFileName(const CString& path);

// The page field a plain page setting n edits on the page's kind; null
// when the setting has no plain entry (its rule is its own).
const char* PageSettingField(int n, const CPrjItem* page);

// What an undo step puts back besides the row: which state the object
// shows, its place, and the values an id's rule derives that the row's
// display form does not carry (page-flip effects, dithering, graphics
// modes, slider directions, ...). The result restores the values as they
// are now, into the object it is given (the one captured, or the one that
// took its place when the page was read back).
std::function<void(CDrawObj*)> CaptureRawValues(CDrawObj* object, int state, int item, int baseId);

}  // namespace qv::propgrid

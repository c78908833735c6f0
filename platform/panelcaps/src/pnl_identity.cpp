// Panel identity, codes, the database itself, and joins.
#include <cstring>

#include "library.h"
#include "qvpanelcaps/pnl.h"

using namespace qvpanelcaps;

namespace {

// Both panel walks run through here. The position lives in the library under "paneltype", so it
// outlasts the call, and two walks made at the same time would advance one another. With three
// panels the calls give three names, and the fourth gives PNL_ERR_END_OF_LIST and leaves the
// position at 3.
int PanelListStep(LPTSTR buf, int nSize, bool first) {
  if (!buf || nSize <= 0) return PNL_ERR_BUFFER;
  ClearText(buf, nSize);
  // Loading has to succeed before Db() is dereferenced below; a load error goes back unchanged,
  // with the buffer already cleared.
  int rc = Lib().EnsureLoaded();
  if (rc != PNL_OK) return rc;
  // Held by reference, so the cur++ below moves the stored position and not a local copy.
  size_t& cur = Lib().Cursor("paneltype");
  if (first) cur = 0;
  const auto& panels = Lib().Db()->Panels();
  if (cur >= panels.size()) return PNL_ERR_END_OF_LIST;
  PutText(buf, nSize, panels[cur++]->Name());
  return PNL_OK;
}

// ---- joins -----------------------------------------------------------------

const char* JoinKindName(int kind0) {
  switch (kind0) {
    case 0: return "digital";
    case 1: return "analog";
    case 2: return "serial";
    default: return nullptr;
  }
}

// Reads the limits of one join kind from the current panel. Both outputs are set to 0 before
// anything can fail, so a missing panel or a missing "joins." text reads as the range 0 to 0.
void JoinRange(const char* kind, int* lo, int* hi) {
  *lo = 0;
  *hi = 0;
  const Panel* p = Lib().Current();
  if (!p) return;
  auto t = p->Text(std::string("joins.") + kind);
  if (t) ParseRange(*t, lo, hi);
}

// The locals need no initial values because JoinRange writes both before it does anything else.
int JoinMin(const char* kind) {
  int lo;
  int hi;
  JoinRange(kind, &lo, &hi);
  return lo;
}

int JoinMax(const char* kind) {
  int lo;
  int hi;
  JoinRange(kind, &lo, &hi);
  return hi;
}

// Turns a join number into its name by scanning the name and value pairs under the key. When
// several names carry the same number, the first in the list is used. With no panel or no match
// the buffer is left cleared and the result is FALSE.
BOOL DescribeJoin(const Panel* p, const std::string& key, LPTSTR buf, int nSize, int join) {
  ClearText(buf, nSize);
  if (!p) return FALSE;
  for (const auto& nv : NamedValues(*p, key)) {
    if (nv.value == join) return PutText(buf, nSize, nv.name);
  }
  return FALSE;
}

// One step of the walk over the join names of the current panel. Each kind has a position of its
// own, so a digital walk and an analog walk can be interleaved.
BOOL JoinNameStep(const char* kind, LPTSTR buf, int nSize, bool first) {
  ClearText(buf, nSize);
  const Panel* p = Lib().Current();
  size_t& cur = Lib().Cursor(std::string("joinname.") + kind);
  // The reset comes before the panel test, so a First call rewinds the walk even when no panel is
  // current.
  if (first) cur = 0;
  if (!p) return FALSE;
  // The list is built anew on each call and only the index is kept between calls, so no pointer
  // into an old list can survive.
  auto list = NamedValues(*p, std::string("joinname.") + kind);
  if (cur >= list.size()) return FALSE;
  return PutText(buf, nSize, list[cur++].name);
}

// Works like JoinNameStep for the keyboard joins, but reports 1 for a name and -1 for the end, an
// unknown category or no current panel. Callers therefore can't treat the result as a BOOL,
// because -1 would count as true.
int KeyboardStep(LPTSTR buf, int nSize, int cat, bool first) {
  ClearText(buf, nSize);
  const char* kind = JoinKindName(cat);
  const Panel* p = Lib().Current();
  size_t& cur = Lib().Cursor("keyboard." + std::to_string(cat));
  if (first) cur = 0;
  if (!p || !kind) return -1;
  auto list = NamedValues(*p, std::string("keyboard.") + kind);
  if (cur >= list.size()) return -1;
  PutText(buf, nSize, list[cur++].name);
  return 1;
}

// The reserved analog entry covering a join (the narrowest one when ranges
// overlap), or null.
const std::string* ResAnalogEntry(const Panel& p, int join, std::string* range) {
  const std::string* best = nullptr;
  // The span is held in long long because hi - lo can exceed an int when the limits lie far apart
  // on both sides of zero.
  long long bestSpan = 0;
  for (const auto& e : p.List("resanalog")) {
    size_t eq = e.find('=');
    if (eq == std::string::npos) continue;
    int lo = 0;
    int hi = 0;
    if (!ParseRange(e.substr(0, eq), &lo, &hi) || join < lo || join > hi) continue;
    long long span = static_cast<long long>(hi) - lo;
    // A strict comparison, so of two equally narrow ranges the earlier one stays. For join 45, a
    // range 1 to 100 has span 99 and a range 40 to 50 has span 10, so the second wins. The text
    // after '=' is copied to range only here, so range is unchanged when nothing covers the join.
    if (!best || span < bestSpan) {
      best = &e;
      bestSpan = span;
      *range = Trim(std::string_view(e).substr(eq + 1));
    }
  }
  return best;
}

}  // namespace

// ---- identity ----------------------------------------------------------------

int pnlSetCurrentPanelType(LPCTSTR lpszPanel) { return Lib().SetCurrent(lpszPanel); }

// The returned code covers only the buffer and the load; the current name is then copied as the
// library gives it.
int pnlGetCurrentPanelType(LPTSTR lpszBuf, int nSize) {
  if (!lpszBuf || nSize <= 0) return PNL_ERR_BUFFER;
  ClearText(lpszBuf, nSize);
  int rc = Lib().EnsureLoaded();
  if (rc != PNL_OK) return rc;
  PutText(lpszBuf, nSize, Lib().CurrentName());
  return PNL_OK;
}

int pnlGetPanelCode() { return Lib().CurrentInt(Library::CurrentScalar::code); }
int pnlGetPanelCodeForPanel(LPCTSTR lpszPanel) { return IntFor(lpszPanel, "code"); }
int pnlGetCompilerType() { return Lib().CurrentInt(Library::CurrentScalar::compiler); }
int pnlGetCompilerTypeForPanel(LPCTSTR lpszPanel) { return IntFor(lpszPanel, "compiler"); }
int pnlGetPanelType(LPCTSTR lpszPanel) { return IntFor(lpszPanel, "typenumber"); }
int pnlGetPanelID() { return IntFor(nullptr, "id"); }
int pnlGetPanelIDForPanel(LPCTSTR lpszPanel) { return IntFor(lpszPanel, "id"); }

// Looks the panel up by its number in the whole database, independent of which panel is current.
// Without a database or a match the buffer stays cleared and the result is FALSE.
BOOL pnlGetPanelNameFromID(LPTSTR lpszBuf, int nID, int nSize) {
  ClearText(lpszBuf, nSize);
  const Database* db = Lib().Db();
  const Panel* p = db ? db->FindById(nID) : nullptr;
  return p ? PutText(lpszBuf, nSize, p->Name()) : FALSE;
}

// An empty name is refused up front, so the question is only answered for a panel the caller
// names. Entries under "formerid" that don't parse as numbers are passed over. The panel's present
// id isn't consulted, so it gives TRUE only if it is listed there too.
BOOL pnlIsFormerPanelID(LPCTSTR lpszPanel, int nID) {
  if (IsEmptyName(lpszPanel)) return FALSE;
  const Panel* p = Lib().For(lpszPanel);
  if (!p) return FALSE;
  for (const std::string& former : p->List("formerid")) {
    int v = 0;
    if (ParseInt(former, &v) && v == nID) return TRUE;
  }
  return FALSE;
}

BOOL pnlIsValidPanelType(LPCTSTR lpszPanel) { return Lib().For(lpszPanel) ? TRUE : FALSE; }
BOOL pnlIsValidSBPanelType(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "sbvalid", true); }
int pnlGetCurrentDisplayType() { return Lib().CurrentInt(Library::CurrentScalar::display); }
int pnlGetPanelSizeType() { return IntFor(nullptr, "sizetype"); }
int pnlGetPanelSizeTypeForPanel(LPCTSTR lpszPanel) { return IntFor(lpszPanel, "sizetype"); }
int pnlGetFirstPanelType(LPTSTR lpszBuf, int nSize) { return PanelListStep(lpszBuf, nSize, true); }
int pnlGetNextPanelType(LPTSTR lpszBuf, int nSize) { return PanelListStep(lpszBuf, nSize, false); }
BOOL pnlGetShowInTargetListForPanel(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "showintargetlist", true); }
int pnlGetTargetAppVersion(LPCTSTR lpszPanel) { return IntFor(lpszPanel, "targetappversion"); }

BOOL pnlGetDescriptionForPanel(LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel) {
  return TextFor(lpszPanel, "description", lpszBuf, nSize);
}

int pnlGetRackNameForPanel(LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel) {
  if (!lpszBuf || nSize <= 0) return PNL_ERR_BUFFER;
  ClearText(lpszBuf, nSize);
  int rc = Lib().EnsureLoaded();
  if (rc != PNL_OK) return rc;
  const Panel* p = Lib().For(lpszPanel);
  // The two errors separate the cases for the caller: an empty name that finds nothing means no
  // panel is current, while a given name that finds nothing means the panel is unknown.
  if (!p) return IsEmptyName(lpszPanel) ? PNL_ERR_NONE_CURRENT : PNL_ERR_UNKNOWN_PANEL;
  auto rack = p->Text("rack");
  // A panel without a rack, or with an empty one, reports PNL_ERR_END_OF_LIST, so this code here
  // means "no rack" and not the end of a walk.
  if (!rack || rack->empty()) return PNL_ERR_END_OF_LIST;
  PutText(lpszBuf, nSize, *rack);
  return PNL_OK;
}

BOOL pnlGetProjEquType(LPCTSTR lpszTarget, LPTSTR lpszBuf, int nSize) {
  return TextFor(lpszTarget, "equivalent", lpszBuf, nSize);
}

// Decides by "convertgroup" whether one panel type can be saved as another. Both panels in group 3
// give 1, groups 3 and 4 give 0, and two panels in group 0 give 0 because 0 stands for no group.
int pnlCanSaveAs2ThisPanel(LPCTSTR lpszTargetPanel, LPCTSTR lpszSourcePanel) {
  const Panel* target = Lib().For(lpszTargetPanel);
  const Panel* source = Lib().For(lpszSourcePanel);
  if (!target || !source) return 0;
  // A panel is compatible with itself even when its group is 0, so this test has to come before
  // the group test.
  if (target == source) return 1;
  int group = target->Int("convertgroup");
  return group != 0 && group == source->Int("convertgroup") ? 1 : 0;
}

BOOL pnlPanelIsHomeVersion(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "homeversion"); }

// Has three results: -1 when no panel is current, otherwise 1 or 0 from the flag. A plain truth
// test would take -1 for a home version.
int pnlIsHomeVersion() {
  const Panel* p = Lib().Current();
  if (!p) return -1;
  return p->Flag("homeversion") ? 1 : 0;
}

int pnlGetPanelDatabaseName(LPTSTR lpszBuf, int nSize) {
  if (!lpszBuf || nSize <= 0) return PNL_ERR_BUFFER;
  ClearText(lpszBuf, nSize);
  int rc = Lib().EnsureLoaded();
  if (rc != PNL_OK) return rc;
  PutText(lpszBuf, nSize, Lib().Db()->Name());
  return PNL_OK;
}

int pnlGetLoadPanels() { return Lib().EnsureLoaded(); }

int pnlOpenNewDatabase(LPCTSTR lpszFolder) {
  // An empty folder is turned away before Open is called, so such a call doesn't reach the library
  // at all.
  if (IsEmptyName(lpszFolder)) return PNL_ERR_NO_FOLDER;
  return Lib().Open(lpszFolder);
}

void pnlSetQVPropVersion(int nFileVersion) { Lib().qvPropVersion = nFileVersion; }

DWORD pnlGetVersionNumeric(LPCTSTR lpszPanel) {
  const Database* db = Lib().Db();
  if (!db) return 0;
  const Panel* p = Lib().For(lpszPanel);
  // A version that the panel holds itself goes before that of the database. A panel without one,
  // and a name that isn't found, both fall back to the database version; 0 is returned when there
  // is no database.
  if (p && p->OwnText("version")) return static_cast<DWORD>(p->Int("version"));
  return static_cast<DWORD>(db->Version());
}

BOOL pnlGetPropsVersion(LPCTSTR lpszProperty, LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel) {
  // Without this test an empty property would look up the bare key "propsversion.". The buffer is
  // cleared by hand because TextFor isn't reached on this path.
  if (IsEmptyName(lpszProperty)) {
    ClearText(lpszBuf, nSize);
    return FALSE;
  }
  return TextFor(lpszPanel, ("propsversion." + Str(lpszProperty)).c_str(), lpszBuf, nSize);
}

namespace {

// Converts a stored text to the type its key calls for. A null target is accepted, which lets
// callers walk the field names without asking for values.
void FillVariant(const std::string& key, const std::string& value, PNLVARIANT* v) {
  if (!v) return;
  // Both members are reset before the type is chosen, so a variant used again for the next field
  // doesn't carry over the number or text of the last one.
  v->lVal = 0;
  v->strVal.Empty();
  // The key "name" is treated as text without asking KindOfKey.
  switch (key == "name" ? ValueKind::Text : KindOfKey(key)) {
    case ValueKind::Int:
      v->vt = PNL_VT_I4;
      ParseInt(value, &v->lVal);
      break;
    case ValueKind::Flag:
      v->vt = PNL_VT_BOOL;
      // Only the exact text "1" counts as set; any other text gives 0.
      v->lVal = value == "1" ? 1 : 0;
      break;
    default:
      v->vt = PNL_VT_BSTR;
      v->strVal = value.c_str();
      break;
  }
}

// Returns the size needed for the field name with its terminator, or 0 at the end. For a field
// named "code" that is 5: with nSize 4 the call writes nothing and returns 5, and a repeat with
// nSize 5 delivers the same field.
int FieldStep(LPTSTR lpszName, int nSize, PNLVARIANT* pValue, const Panel* p) {
  size_t& cur = Lib().Cursor("field");
  if (!p) return 0;
  const auto& fields = p->Fields();
  if (cur >= fields.size()) return 0;
  const auto& f = fields[cur];
  int needed = static_cast<int>(f.first.size()) + 1;
  if (!lpszName || needed > nSize) return needed;  // the caller retries with a larger buffer
  PutText(lpszName, nSize, f.first);
  FillVariant(f.first, f.second, pValue);
  // The position moves only after the name has been copied, so a call with too small a buffer
  // doesn't skip the field.
  ++cur;
  return needed;
}

}  // namespace

BOOL pnlGetPanelField(LPCTSTR lpszField, PNLVARIANT* pValue, LPCTSTR lpszPanel) {
  const Panel* p = Lib().For(lpszPanel);
  if (!p || IsEmptyName(lpszField)) return FALSE;
  for (const auto& f : p->Fields()) {
    // Field names are compared exactly, including case.
    if (f.first == lpszField) {
      FillVariant(f.first, f.second, pValue);
      return TRUE;
    }
  }
  return FALSE;
}

int pnlGetPanelFirstField(LPTSTR lpszName, int nSize, PNLVARIANT* pValue, LPCTSTR lpszPanel) {
  const Panel* p = Lib().For(lpszPanel);
  Lib().Cursor("field") = 0;
  // The panel is remembered by name so that pnlGetPanelNextField, which has no panel parameter,
  // can find it again. An empty name marks a walk that began without a panel, and the next call
  // then ends at once.
  Lib().CursorPanel("field") = p ? p->Name() : std::string();
  return FieldStep(lpszName, nSize, pValue, p);
}

int pnlGetPanelNextField(LPTSTR lpszName, int nSize, PNLVARIANT* pValue) {
  const std::string& name = Lib().CursorPanel("field");
  const Panel* p = name.empty() ? nullptr : Lib().For(name.c_str());
  return FieldStep(lpszName, nSize, pValue, p);
}

BOOL pnlGetFirmwarePrefix(LPTSTR lpszBuf, int nSize) { return TextFor(nullptr, "firmwareprefix", lpszBuf, nSize); }

BOOL pnlGetFirmwareVerMsg(LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel) {
  return TextFor(lpszPanel, "firmwaremsg", lpszBuf, nSize);
}

BOOL pnlIsShowUpload(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "showupload"); }

// ---- joins -------------------------------------------------------------------------

int pnlGetMinDigitalJoin() { return JoinMin("digital"); }
int pnlGetMaxDigitalJoin() { return JoinMax("digital"); }
int pnlGetMinAnalogJoin() { return JoinMin("analog"); }
int pnlGetMaxAnalogJoin() { return JoinMax("analog"); }
int pnlGetMinSerialJoin() { return JoinMin("serial"); }
int pnlGetMaxSerialJoin() { return JoinMax("serial"); }

BOOL pnlGetJoinDescription(LPTSTR lpszBuf, int nSize, int nJoin, int nKind) {
  return pnlGetJoinDescriptionForPanel(nullptr, lpszBuf, nSize, nJoin, nKind);
}

BOOL pnlGetJoinDescriptionForPanel(LPCTSTR lpszPanel, LPTSTR lpszBuf, int nSize, int nJoin, int nKind) {
  const char* kind = JoinKindName(nKind);
  if (!kind) {
    ClearText(lpszBuf, nSize);
    return FALSE;
  }
  return DescribeJoin(Lib().For(lpszPanel), std::string("joinname.") + kind, lpszBuf, nSize, nJoin);
}

// Searches the digital, analog and serial names in that order and returns the first exact match,
// so a name used by both an analog and a serial join gives the analog number. An unknown name
// gives 0.
int pnlGetJoinValue(LPCTSTR lpszName) {
  const Panel* p = Lib().Current();
  if (!p || IsEmptyName(lpszName)) return 0;
  for (const char* kind : {"digital", "analog", "serial"}) {
    for (const auto& nv : NamedValues(*p, std::string("joinname.") + kind)) {
      if (nv.name == lpszName) return nv.value;
    }
  }
  return 0;
}

BOOL pnlGetFirstDigitalJoinDescription(LPTSTR lpszBuf, int nSize) {
  return JoinNameStep("digital", lpszBuf, nSize, true);
}
BOOL pnlGetNextDigitalJoinDescription(LPTSTR lpszBuf, int nSize) {
  return JoinNameStep("digital", lpszBuf, nSize, false);
}
BOOL pnlGetFirstAnalogJoinDescription(LPTSTR lpszBuf, int nSize) {
  return JoinNameStep("analog", lpszBuf, nSize, true);
}
BOOL pnlGetNextAnalogJoinDescription(LPTSTR lpszBuf, int nSize) {
  return JoinNameStep("analog", lpszBuf, nSize, false);
}
BOOL pnlGetFirstSerialJoinDescription(LPTSTR lpszBuf, int nSize) {
  return JoinNameStep("serial", lpszBuf, nSize, true);
}
BOOL pnlGetNextSerialJoinDescription(LPTSTR lpszBuf, int nSize) {
  return JoinNameStep("serial", lpszBuf, nSize, false);
}

BOOL pnlIsReservedJoin(int nJoin, int nKind) {
  // Here the kind counts from 1: 1 is digital, 2 analog and 3 serial. pnlIsKeyboardJoin and
  // pnlGetJoinDescription count from 0, so the same number means another kind there.
  const char* kind = JoinKindName(nKind - 1);
  const Panel* p = Lib().Current();
  if (!p || !kind) return FALSE;
  for (const auto& r : p->List(std::string("reserved.") + kind)) {
    int lo = 0;
    int hi = 0;
    // Both ends of a reserved range belong to it; entries that don't parse as a range are ignored.
    if (ParseRange(r, &lo, &hi) && nJoin >= lo && nJoin <= hi) return TRUE;
  }
  return FALSE;
}

BOOL pnlIsKeyboardJoin(int nJoin, int nKind) {
  const char* kind = JoinKindName(nKind);
  const Panel* p = Lib().Current();
  if (!p || !kind) return FALSE;
  for (const auto& nv : NamedValues(*p, std::string("keyboard.") + kind)) {
    if (nv.value == nJoin) return TRUE;
  }
  return FALSE;
}

int pnlGetFirstKeyboardJoin(LPTSTR lpszBuf, int nSize, int nCategory) {
  return KeyboardStep(lpszBuf, nSize, nCategory, true);
}

int pnlGetNextKeyboardJoin(LPTSTR lpszBuf, int nSize, int nCategory) {
  return KeyboardStep(lpszBuf, nSize, nCategory, false);
}

// The reverse of pnlGetKeyboardJoinDescription, limited to one category. The name must match
// exactly, and 0 is returned for an unknown name, an unknown category or no current panel.
int pnlGetKeyboardJoinValue(LPCTSTR lpszName, int nCategory) {
  const char* kind = JoinKindName(nCategory);
  const Panel* p = Lib().Current();
  if (!p || !kind || IsEmptyName(lpszName)) return 0;
  for (const auto& nv : NamedValues(*p, std::string("keyboard.") + kind)) {
    if (nv.name == lpszName) return nv.value;
  }
  return 0;
}

BOOL pnlGetKeyboardJoinDescription(LPTSTR lpszBuf, int nSize, int nJoin, int nKind) {
  const char* kind = JoinKindName(nKind);
  if (!kind) {
    ClearText(lpszBuf, nSize);
    return FALSE;
  }
  return DescribeJoin(Lib().Current(), std::string("keyboard.") + kind, lpszBuf, nSize, nJoin);
}

// Yields 2 when a reserved range covers the join and 0 otherwise, so callers should test for
// non-zero and not compare with TRUE. The text found on the way is dropped; pnlGetResAnalogValue
// returns it.
int pnlGetResAnalogFlag(int nJoin) {
  const Panel* p = Lib().Current();
  std::string range;
  return p && ResAnalogEntry(*p, nJoin, &range) ? 2 : 0;
}

BOOL pnlGetResAnalogValue(int nJoin, LPTSTR lpszBuf, int nSize) {
  ClearText(lpszBuf, nSize);
  const Panel* p = Lib().Current();
  std::string range;
  if (!p || !ResAnalogEntry(*p, nJoin, &range)) return FALSE;
  return PutText(lpszBuf, nSize, range);
}

int pnlGetFeedbackType() { return IntFor(nullptr, "feedback"); }
int pnlGetFeedbackTypeForPanel(LPCTSTR lpszPanel) { return IntFor(lpszPanel, "feedback"); }

// ---- model rules of named panel types ----

BOOL pnlIsReducedModel(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "reducedmodel"); }
// Unlike the flags around it, this passes the stored number through as an int, as does the page
// size query below.
int pnlGetKeepsCornerRadius(LPCTSTR lpszPanel) { return IntFor(lpszPanel, "keepsradius"); }
int pnlGetKeepsPageSize(LPCTSTR lpszPanel) { return IntFor(lpszPanel, "keepspagesize"); }
BOOL pnlIsTranslucencyAsGiven(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "translucentvalue"); }
BOOL pnlHasOddColours(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "oddcolours"); }
BOOL pnlWarnsOfIntlTextFirmware(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "intltextwarning"); }
BOOL pnlIsPcRuntime(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "pcruntime"); }
BOOL pnlHasNoHardKeyPage(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "nohardkeys"); }
BOOL pnlIsReducedIniEquivalent(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "reducediniequivalent"); }
BOOL pnlIsFullColourModel(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "fullcolourmodel"); }
BOOL pnlIsDirectUploadModel(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "directupload"); }
BOOL pnlHasLimitedEmbedApps(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "limitedapps"); }
BOOL pnlHasNoSampleAppPath(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "nosampleapppath"); }
BOOL pnlHasNoAppAutoStart(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "noappautostart"); }
BOOL pnlHasWideKeyboardApp(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "widekeyboardapp"); }
BOOL pnlHasAppDisplayMode(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "appdisplaymode"); }
BOOL pnlHasOfficeAppWindows(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "officeappwindows"); }
BOOL pnlHasFullOfficeNames(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "fullofficenames"); }
BOOL pnlDropsTransparentColor(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "droptransparency"); }

int pnlGetDefaultPanelType(LPTSTR lpszBuf, int nSize) {
  if (!lpszBuf || nSize <= 0) return PNL_ERR_BUFFER;
  ClearText(lpszBuf, nSize);
  const int rc = Lib().EnsureLoaded();
  if (rc != PNL_OK) return rc;
  const std::string& name = Lib().Db()->DefaultPanel();
  // A database that names no default panel is reported as PNL_ERR_UNKNOWN_PANEL, with the buffer
  // already cleared.
  if (name.empty()) return PNL_ERR_UNKNOWN_PANEL;
  PutText(lpszBuf, nSize, name);
  return PNL_OK;
}

// Translates a former panel name to the present one with a single pass over the rename pairs. The
// match is exact and isn't followed further: if the present name is itself listed as a former
// name, the caller has to ask again.
BOOL pnlGetRenamedPanelType(LPCTSTR lpszFormerName, LPTSTR lpszBuf, int nSize) {
  if (!lpszBuf || nSize <= 0) return FALSE;
  ClearText(lpszBuf, nSize);
  if (!lpszFormerName || Lib().EnsureLoaded() != PNL_OK) return FALSE;
  for (const auto& [former, panel] : Lib().Db()->Renamed())
    if (former == lpszFormerName) return PutText(lpszBuf, nSize, panel);
  return FALSE;
}

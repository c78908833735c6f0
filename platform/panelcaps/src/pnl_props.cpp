// Object properties: support answers, class tables, initial values, choice
// lists, property-grid definitions, object lists and limits.
#include <algorithm>
#include <sstream>

#include "library.h"
#include "qvpanelcaps/pnl.h"

using namespace qvpanelcaps;

namespace {

// Answers questions about object properties by building text keys from a property ID, object kind
// and value, taking the first key the panel has and parsing its text. The calls work on the panel
// named or the current one and give their own "none" result (-1, 0, 1 or FALSE) when there is no
// panel or entry. Where ObjectKind is used, -1 stands for currentObject, which pnlSetCurrectObjID
// sets and the property-grid reader relies on. Frequent questions go through the library's cache,
// where the address of a static object tells the kinds of question apart.
int ObjectKind(int nObject) { return nObject == -1 ? Lib().currentObject : nObject; }

// Keys of a property entry, most specific first: ID@OBJ/VALUE, ID@OBJ,
// ID/VALUE, ID.
std::vector<std::string> PropKeys(const std::string& prefix, int id, int obj, int value) {
  std::string base = prefix + std::to_string(id);
  std::string o = "@" + std::to_string(obj);
  std::string v = "/" + std::to_string(value);
  // With prefix "prop.", property 121, object 20 and value 3 the order is prop.121@20/3,
  // prop.121@20, prop.121/3, prop.121. An object's entry beats a value's here; the initial values
  // and strings further down try them the other way round.
  return {base + o + v, base + o, base + v, base};
}

int Answer(const std::string& prefix, int nID, int nValue, int nObject, LPCTSTR lpszPanel) {
  Library& lib = Lib();
  const Panel* p = lib.For(lpszPanel);
  if (!p) return -1;
  // The kind is resolved before the cache is asked. If -1 itself were the cache key, an answer
  // given for one current object would be returned after pnlSetCurrectObjID had chosen another.
  const int object = ObjectKind(nObject);
  // The prefix's address tells the two kinds of question apart.
  const int cached = lib.CachedAnswer(&prefix, p, nID, nValue, object);
  // -2 means nothing is cached yet; -1 is a real answer that is remembered like the others.
  if (cached != -2) return cached;
  const std::string* v = LookupFirst(*p, PropKeys(prefix, nID, object, nValue));
  int answer = -1;
  if (!v || !ParseInt(*v, &answer)) answer = -1;
  lib.RememberAnswer(&prefix, p, nID, nValue, object, answer);
  return answer;
}

// The value of index nIndex in the class table of nClass ("class.N =
// INDEX[:VALUE], ..."; an index without a value has 1); 0 when absent.
int ClassTableValue(const Panel& p, int nClass, int nIndex) {
  const std::string* table = LookupFirst(p, {"class." + std::to_string(nClass)});
  if (!table) return 0;
  std::string t = *table;
  // Commas become blanks so that the stream splits at either: "1, 2:7" gives the tokens "1" and
  // "2:7". Index 1 then has the value 1, index 2 has 7 and index 3 has 0.
  for (char& c : t) {
    if (c == ',') c = ' ';
  }
  std::istringstream is(t);
  std::string tok;
  while (is >> tok) {
    size_t colon = tok.find(':');
    int index = 0;
    // Without a colon, substr(0, npos) is the whole token. Tokens whose index is no number are
    // skipped, and the first match wins when an index is listed twice.
    if (!ParseInt(tok.substr(0, colon), &index) || index != nIndex) continue;
    int value = 1;
    if (colon != std::string::npos) ParseInt(tok.substr(colon + 1), &value);
    return value;
  }
  return 0;
}

// propinfo.ID = NAME | SHORT | DESCRIPTION | SIGNAL | IO | SYNC
std::vector<std::string> PropInfo(int nID, LPCTSTR lpszPanel) {
  const Panel* p = Lib().For(lpszPanel);
  if (!p) return {};
  const std::string* v = LookupFirst(*p, {"propinfo." + std::to_string(nID)});
  if (!v) return {};
  auto f = SplitRecord(*v);
  // A record without exactly six fields counts as absent, which lets the callers index fields 0 to
  // 5 after checking for empty only.
  return f.size() == 6 ? f : std::vector<std::string>{};
}

int PropInfoNumber(int nID, LPCTSTR lpszPanel, size_t field) {
  auto f = PropInfo(nID, lpszPanel);
  int v = 0;
  if (f.empty() || !ParseInt(f[field], &v)) return 0;
  return v;
}

BOOL PropInfoText(int nID, LPTSTR buf, int nSize, LPCTSTR lpszPanel, size_t field) {
  ClearText(buf, nSize);
  auto f = PropInfo(nID, lpszPanel);
  if (f.empty() || f[field].empty()) return FALSE;
  return PutText(buf, nSize, f[field]);
}

// The position lives in the library under "objectid", so one enumeration runs at a time. With the
// IDs 20 and 23, first gives 20, next gives 23, and further calls give 0 because the position
// stops at the end of the list.
int ObjectIdStep(bool first) {
  size_t& cur = Lib().Cursor("objectid");
  if (first) cur = 0;
  const Panel* p = Lib().Current();
  if (!p) return 0;
  const std::vector<int>& ids = p->ObjectIds();
  return cur < ids.size() ? ids[cur++] : 0;
}

// control = NAME=PAGEMAX | SUBPAGEMAX | ALLOW | MESSAGE
std::vector<std::string> Control(LPCTSTR lpszControl, LPCTSTR lpszPanel, int* pageMax) {
  const Panel* p = Lib().For(lpszPanel);
  if (!p || IsEmptyName(lpszControl)) return {};
  for (const auto& f : Records(*p, "control")) {
    size_t eq = f[0].find('=');
    if (eq == std::string::npos) continue;
    // The name must match exactly after trimming, and the first record with it wins.
    // "Clock=4|2|1|Text" sets pageMax to 4 and returns the fields with "2" at index 1; without a
    // match pageMax keeps the caller's value.
    if (Trim(std::string_view(f[0]).substr(0, eq)) == lpszControl) {
      ParseInt(f[0].substr(eq + 1), pageMax);
      return f;
    }
  }
  return {};
}

// The property-grid definitions of an object: its own (def.OBJ), then those
// of the shared sets it names (defuse.OBJ = SET, SET; defset.SET = ...).
const std::vector<std::vector<std::string>>& Definitions(const Panel& p, int object) {
  return p.KeptRecords("definitions " + std::to_string(object), [&p, object] {
    auto defs = Records(p, "def." + std::to_string(object));
    const std::string* sets = LookupFirst(p, {"defuse." + std::to_string(object)});
    if (!sets) return defs;
    std::string names = *sets;
    for (char& c : names) {
      if (c == ',') c = ' ';
    }
    std::istringstream is(names);
    std::string name;
    while (is >> name) {
      // Sets are appended in the order they are named, after the object's own definitions. The
      // indexes of pnlGetObjPropData follow this order, and a set named twice is added twice.
      const auto& more = Records(p, "defset." + name);
      defs.insert(defs.end(), more.begin(), more.end());
    }
    return defs;
  });
}

}  // namespace

void pnlSetCurrectObjID(int nKind) { Lib().currentObject = nKind; }
int pnlGetCurrectObjID() { return Lib().currentObject; }

int pnlIsPropSupport(int nID, int nValue, int nObject, LPCTSTR lpszPanel) {
  // Static because Answer uses the address as part of the cache key: it must stay the same between
  // calls and differ from that of any other question.
  static const std::string kPrefix = "prop.";
  return Answer(kPrefix, nID, nValue, nObject, lpszPanel);
}

int pnlIsLimitedObjPropSupport(int nID, int nValue, int nObject, LPCTSTR lpszPanel) {
  static const std::string kPrefix = "limitedprop.";
  return Answer(kPrefix, nID, nValue, nObject, lpszPanel);
}

int pnlGetPropsSupportForPrj(int nID, int nValue, LPCTSTR lpszPanel) {
  const Panel* p = Lib().For(lpszPanel);
  if (!p) return -1;
  std::string base = "prjprop." + std::to_string(nID);
  const std::string* v = LookupFirst(*p, {base + "/" + std::to_string(nValue), base});
  int answer = -1;
  if (!v || !ParseInt(*v, &answer)) return -1;
  return answer;
}

int pnlGetPropValue(int nClass, int nIndex) {
  Library& lib = Lib();
  const Panel* p = lib.Current();
  if (!p) return 0;
  // Asked for every object read; the table is parsed once per question.
  static const char kKind = 'c';
  const int cached = lib.CachedAnswer(&kKind, p, nClass, nIndex, 0);
  if (cached != -2) return cached;
  const int value = ClassTableValue(*p, nClass, nIndex);
  lib.RememberAnswer(&kKind, p, nClass, nIndex, 0, value);
  return value;
}

// Returns 2 when an entry was found and 1 otherwise. An entry with empty text still gives 2,
// whereas pnlGetPropString reports it as FALSE.
int pnlGetPropInitialValue(int nID, LPTSTR lpszBuf, int nSize, int nObject, int nMode, LPCTSTR lpszPanel) {
  ClearText(lpszBuf, nSize);
  Library& lib = Lib();
  const Panel* p = lib.For(lpszPanel);
  if (!p || !lpszBuf || nSize <= 0) return 1;
  static const char kKind = 'i';
  const int object = ObjectKind(nObject);
  const std::string* v = lib.CachedEntry(&kKind, p, nID, nMode, object, [&] {
    // For property 122, object 20 and mode 2 the keys run propinit.122@20/2, propinit.122/2,
    // propinit.122@20, propinit.122, so a mode counts for more than an object.
    std::string base = "propinit." + std::to_string(nID);
    std::string o = "@" + std::to_string(object);
    std::string m = "/" + std::to_string(nMode);
    // Without a mode an entry is the mode-0 value and the fallback of every mode.
    return LookupFirst(*p, {base + o + m, base + m, base + o, base});
  });
  if (!v) return 1;
  PutText(lpszBuf, nSize, *v);
  return 2;
}

BOOL pnlGetPropString(int nID, int nSelector, LPTSTR lpszBuf, int nSize, int nObject, LPCTSTR lpszPanel) {
  ClearText(lpszBuf, nSize);
  Library& lib = Lib();
  const Panel* p = lib.For(lpszPanel);
  if (!p) return FALSE;
  static const char kKind = 's';
  const int object = ObjectKind(nObject);
  const std::string* v = lib.CachedEntry(&kKind, p, nID, nSelector, object, [&] {
    std::string base = "propstr." + std::to_string(nID);
    std::string o = "@" + std::to_string(object);
    std::string s = "/" + std::to_string(nSelector);
    return LookupFirst(*p, {base + o + s, base + s, base + o, base});
  });
  if (!v || v->empty()) return FALSE;
  return PutText(lpszBuf, nSize, *v);
}

int pnlGetObjPropCount(int nObject, LPCTSTR lpszPanel) {
  const Panel* p = Lib().For(lpszPanel);
  if (!p) return 0;
  // Three definitions give a count of 4 and the valid indexes 1 to 3; an object without any gives
  // 0, not 1.
  size_t n = Definitions(*p, ObjectKind(nObject)).size();
  // Index 0 is a header callers never fetch: definitions are 1..count-1.
  return n == 0 ? 0 : static_cast<int>(n + 1);
}

// There is no object parameter: the definitions are those of currentObject. Set it to the kind
// whose count was asked, or the indexes will run over another object's list.
BOOL pnlGetObjPropData(PanelPropertyRecord* pRecord, int nIndex, LPCTSTR lpszPanel) {
  const Panel* p = Lib().For(lpszPanel);
  if (!pRecord || !p || nIndex < 1) return FALSE;
  const auto& defs = Definitions(*p, Lib().currentObject);
  if (static_cast<size_t>(nIndex) > defs.size()) return FALSE;
  const auto& f = defs[static_cast<size_t>(nIndex) - 1];
  // id | parent | kind | name | choices | default | help | sync | shown | placement
  ParseInt(f[0], &pRecord->id);
  ParseInt(f[1], &pRecord->parentId);
  ParseInt(f[2], &pRecord->kind);
  pRecord->name = f[3].c_str();
  pRecord->choices = f[4].c_str();
  pRecord->defaultValue = f[5].c_str();
  pRecord->help = f[6].c_str();
  pRecord->spare.Empty();
  ParseInt(f[7], &pRecord->synchronized);
  ParseInt(f[8], &pRecord->shown);
  ParseInt(f[9], &pRecord->placementId);
  return TRUE;
}

BOOL pnlGetObjProps(int nObject, int nGroup, LPTSTR lpszBuf, int nSize, int /*nCode*/, LPCTSTR lpszPanel) {
  ClearText(lpszBuf, nSize);
  const Panel* p = Lib().For(lpszPanel);
  if (!p) return FALSE;
  // The object kind goes into the key as given, so -1 is not replaced by the current object here.
  // Object 20 and group 3 read objprops.20.3.
  const std::string* v = LookupFirst(*p, {"objprops." + std::to_string(nObject) + "." + std::to_string(nGroup)});
  if (!v || v->empty()) return FALSE;
  return PutText(lpszBuf, nSize, *v);
}

int pnlGetPropSignal(int nID, LPCTSTR lpszPanel) { return PropInfoNumber(nID, lpszPanel, 3); }
int pnlGetPropIO(int nID, LPCTSTR lpszPanel) { return PropInfoNumber(nID, lpszPanel, 4); }
int pnlGetPropSynchronize(int nID, LPCTSTR lpszPanel) { return PropInfoNumber(nID, lpszPanel, 5); }

BOOL pnlGetPropertyName(int nID, LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel) {
  return PropInfoText(nID, lpszBuf, nSize, lpszPanel, 0);
}
BOOL pnlGetPropertyShortName(int nID, LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel) {
  return PropInfoText(nID, lpszBuf, nSize, lpszPanel, 1);
}
BOOL pnlGetPropDescription(int nID, LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel) {
  return PropInfoText(nID, lpszBuf, nSize, lpszPanel, 2);
}

int pnlGetObjectsHelpID() { return IntFor(nullptr, "help.objects"); }
BOOL pnlIsNewFormat() { return FlagFor(nullptr, "newformat"); }

int pnlGetFirstObjectID() { return ObjectIdStep(true); }
int pnlGetNextObjectID() { return ObjectIdStep(false); }
BOOL pnlIsObjectIDInList(int nObjectID) {
  const Panel* p = Lib().Current();
  if (!p || nObjectID == 0) return FALSE;
  const std::vector<int>& ids = p->ObjectIds();
  return std::find(ids.begin(), ids.end(), nObjectID) != ids.end() ? TRUE : FALSE;
}

int pnlGetObjectID(LPCTSTR lpszTypeName) {
  const Database* db = Lib().Db();
  if (!db || IsEmptyName(lpszTypeName)) return -1;
  const Panel* p = Lib().Current();
  // With no current panel the type names come from the database's defaults, so names resolve
  // before a panel is chosen.
  for (const auto& nv : NamedValues(p ? *p : db->Defaults(), "objecttype")) {
    if (nv.name == lpszTypeName) return nv.value;
  }
  return -1;
}

int pnlGetObjMaxNumber(int nType, int nPageKind, int /*nDevice*/, LPCTSTR lpszPanel) {
  const Panel* p = Lib().For(lpszPanel);
  if (!p) return -1;
  const std::string* v = LookupFirst(*p, {"objmax." + std::to_string(nType)});
  if (!v) return -1;
  // The list is ordered by page kind 22, 21, 37, 38: "10, 5, 0, -1" gives 10 for kind 22 and 5 for
  // kind 21. An unknown kind, a short list or a field that is no number gives -1.
  auto limits = SplitFields(*v, ',');
  size_t slot;
  switch (nPageKind) {
    case 22: slot = 0; break;
    case 21: slot = 1; break;
    case 37: slot = 2; break;
    case 38: slot = 3; break;
    default: return -1;
  }
  int limit = -1;
  if (slot < limits.size()) ParseInt(limits[slot], &limit);
  return limit;
}

int pnlGetControlsMaxNumber(LPCTSTR lpszControl, int nPageKind, LPCTSTR lpszPanel) {
  int pageMax = -1;
  auto f = Control(lpszControl, lpszPanel, &pageMax);
  if (f.empty()) return -1;
  if (nPageKind != 21) return pageMax;
  int subMax = -1;
  ParseInt(f[1], &subMax);
  return subMax;
}

int pnlAllowAddControl(LPCTSTR lpszControl, LPCTSTR lpszPanel) {
  int pageMax = -1;
  auto f = Control(lpszControl, lpszPanel, &pageMax);
  if (f.empty()) {
    const Panel* p = Lib().For(lpszPanel);
    return p ? p->Int("controlallow") : -1;
  }
  int allow = 0;
  ParseInt(f[2], &allow);
  return allow;
}

BOOL pnlGetControlMsg(LPTSTR lpszBuf, LPCTSTR lpszPanel, LPCTSTR lpszControl, int nSize) {
  ClearText(lpszBuf, nSize);
  int pageMax = -1;
  auto f = Control(lpszControl, lpszPanel, &pageMax);
  if (f.size() < 4 || f[3].empty()) return FALSE;
  // The message's own pieces are separated by '|' as well; rejoin them.
  std::string msg = f[3];
  // With "Clock=4|2|1|A|B" the fields 3 and 4 are "A" and "B", which give "A|B" again; blanks next
  // to the '|' were trimmed by the split and do not come back.
  for (size_t i = 4; i < f.size(); ++i) msg += "|" + f[i];
  return PutText(lpszBuf, nSize, msg);
}

BOOL pnlIsSupportZOrder() { return FlagFor(nullptr, "zorder"); }

BOOL pnlGetZOrderMsg(LPTSTR lpszBuf, int nSize) { return TextFor(nullptr, "zordermsg", lpszBuf, nSize); }

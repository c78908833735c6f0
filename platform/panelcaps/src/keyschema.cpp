// Key schema of the device database: which keys a section may hold, the
// syntax of their values and their canonical names.
#include "keyschema.h"

#include <algorithm>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "tokenizer.h"

namespace qvpanelcaps {

namespace {

// How the text after '=' must look. CheckSyntax has a case for each; a new syntax needs one too,
// or its values are refused without a reason. The check converts nothing: the loader stores the
// value as text.
enum class Syntax {
  Int,         // a number
  Flag,        // 0 or 1
  Text,        // any text
  Range,       // N or N-M
  Size,        // WxH
  IntTriple,   // a,b,c
  NameInt,     // NAME=NUMBER
  NameText,    // NAME=TEXT
  IntTokens,   // numbers separated by commas or blanks
  IdList,      // numbers separated by ';'
  ClassTable,  // INDEX or INDEX:VALUE tokens
  PropAnswer,  // 0, 1 or 2
  FormatOneS,  // a text with exactly one %s (and %% for a percent sign)
  Record,      // '|' fields, checked by a record checker
};

using RecordCheck = bool (*)(const std::vector<std::string>& f, std::string* why);

// One plain key. With `list` true a section may repeat the key and its entries add up; otherwise
// the loader refuses a second line. `record` must be set where the syntax is Record, because
// CheckSyntax calls it without testing for null.
struct KeySpec {
  const char* name;
  Syntax syntax;
  bool list;
  ValueKind kind;
  RecordCheck record = nullptr;
};

// Both limits are inclusive. The record checkers call this before they index into `f`, so the
// field count must be settled here first.
bool NeedFields(const std::vector<std::string>& f, size_t lo, size_t hi, std::string* why) {
  if (f.size() < lo || f.size() > hi) {
    std::ostringstream os;
    if (lo == hi) {
      os << "expected " << lo << " fields separated by '|', found " << f.size();
    } else {
      os << "expected " << lo << " to " << hi << " fields separated by '|', found " << f.size();
    }
    *why = os.str();
    return false;
  }
  return true;
}

// `what` opens the message, as in "font id 'x' is not a number". `why` is written on failure only,
// so a chain of checks joined by && leaves the reason of the first one that failed.
bool NeedInt(const std::string& s, const char* what, std::string* why, bool allowEmpty = false) {
  if (allowEmpty && s.empty()) return true;
  if (!IsIntText(s)) {
    *why = std::string(what) + " '" + s + "' is not a number";
    return false;
  }
  return true;
}

bool NeedSize(const std::string& s, const char* what, std::string* why, bool allowEmpty = false) {
  // The parsed numbers are thrown away; only the form matters here.
  int w;
  int h;
  if (allowEmpty && s.empty()) return true;
  if (!ParseSize(s, &w, &h)) {
    *why = std::string(what) + " '" + s + "' is not a size of the form WxH";
    return false;
  }
  return true;
}

bool NeedText(const std::string& s, const char* what, std::string* why) {
  if (s.empty()) {
    *why = std::string(what) + " is empty";
    return false;
  }
  return true;
}

// resolution = NAME | SIZE | RATES
bool CheckResolution(const std::vector<std::string>& f, std::string* why) {
  // The order in the condition matters: f[0] is read after NeedFields has shown that it exists.
  if (!NeedFields(f, 1, 3, why) || !NeedText(f[0], "resolution name", why)) return false;
  if (f.size() > 1 && !NeedSize(f[1], "resolution size", why, true)) return false;
  // Without a size field the name itself has to give the size: "800x600" passes alone, "Wide"
  // alone fails, and "Wide | 800x600" passes.
  if (f.size() < 2 || f[1].empty()) {
    if (!NeedSize(f[0], "resolution without a size: name", why)) return false;
  }
  if (f.size() > 2 && !f[2].empty()) {
    // The third field may hold several rates separated by ';', as in "60;75", and each must be a
    // number.
    for (const auto& r : SplitFields(f[2], ';')) {
      if (!NeedInt(r, "refresh rate", why)) return false;
    }
  }
  return true;
}

// hardkey = LABEL | INITIALJOIN | WAKEUP
bool CheckHardKey(const std::vector<std::string>& f, std::string* why) {
  // The label and the initial join are taken as they are. The wake-up value is optional, and an
  // empty third field counts as none.
  if (!NeedFields(f, 1, 3, why)) return false;
  if (f.size() > 2 && !NeedInt(f[2], "wake-up value", why, true)) return false;
  return true;
}

// builtinfont = ID | FACE | HEIGHT | WEIGHT | ITALIC | CHARSET | FIRMWARE
bool CheckBuiltInFont(const std::vector<std::string>& f, std::string* why) {
  if (!NeedFields(f, 7, 7, why) || !NeedInt(f[0], "font id", why) || !NeedText(f[1], "font face", why)) return false;
  // A face name and its closing NUL must fit in 32 characters, so 31 characters pass and 32 fail.
  if (f[1].size() >= 32) {
    *why = "font face '" + f[1] + "' is longer than 31 characters";
    return false;
  }
  // The last five fields, from the height to the firmware, must all be present as numbers; none of
  // them may be left empty.
  for (size_t i = 2; i < 7; ++i) {
    if (!NeedInt(f[i], "font field", why)) return false;
  }
  return true;
}

// image = ID | FILE | DISPLAY | SIZE | SUBFOLDER [| VERSION]
bool CheckImage(const std::vector<std::string>& f, std::string* why) {
  if (!NeedFields(f, 5, 6, why) || !NeedInt(f[0], "image id", why) || !NeedText(f[1], "image file", why)) return false;
  int id = 0;
  // NeedInt has already accepted this text, so the result of ParseInt is not tested.
  ParseInt(f[0], &id);
  if (id < 1) {
    *why = "image id must be 1 or more";
    return false;
  }
  // The size may be left empty, and so may the version in the optional sixth field. The display
  // name and the subfolder are not checked.
  if (!NeedSize(f[3], "image size", why, true)) return false;
  if (f.size() > 5 && !NeedInt(f[5], "image version", why, true)) return false;
  return true;
}

// aolist = FILE | DISPLAY | SIZE
bool CheckAoList(const std::vector<std::string>& f, std::string* why) {
  // The display text in the middle is free, and the size may be empty. Evaluation stops at the
  // first failure, which has then filled `why`.
  return NeedFields(f, 3, 3, why) && NeedText(f[0], "list file", why) && NeedSize(f[2], "list size", why, true);
}

// embedapp = TYPE | WIDTH | HEIGHT | MEMORY | PROPS | HELPID
bool CheckEmbedApp(const std::vector<std::string>& f, std::string* why) {
  if (!NeedFields(f, 6, 6, why)) return false;
  int type = 0;
  if (!NeedInt(f[0], "application type", why)) return false;
  ParseInt(f[0], &type);
  // Type 0 is allowed; only negative types are refused.
  if (type < 0) {
    *why = "application type must not be negative";
    return false;
  }
  // Width, height and memory are required numbers, unlike the property list after them, which may
  // be empty.
  for (size_t i = 1; i < 4; ++i) {
    if (!NeedInt(f[i], "application size or memory", why)) return false;
  }
  if (!f[4].empty()) {
    for (const auto& p : SplitFields(f[4], ';')) {
      if (!NeedInt(p, "application property id", why)) return false;
    }
  }
  return NeedInt(f[5], "help id", why);
}

// effect.video = NAME=VALUE | MIN | MAX | DIRID:OFFSET,...
bool CheckVideoEffect(const std::vector<std::string>& f, std::string* why) {
  if (!NeedFields(f, 1, 4, why)) return false;
  std::string name;
  std::string value;
  // The number after the name is required even when the record has no further fields.
  if (!SplitNameValue(f[0], &name, &value) || !IsIntText(value)) {
    *why = "expected NAME=VALUE before the first '|'";
    return false;
  }
  // The fields after the first are optional in two ways: they can be left off the end, or left
  // empty to reach a later one, as in "NAME=3 | | | 1:16".
  if (f.size() > 1 && !NeedInt(f[1], "minimum duration", why, true)) return false;
  if (f.size() > 2 && !NeedInt(f[2], "maximum duration", why, true)) return false;
  if (f.size() > 3 && !f[3].empty()) {
    // Each direction is a pair. "1:16,2:32" passes, while "1:0" fails for its zero offset and "1"
    // fails because it has no ':'.
    for (const auto& d : SplitFields(f[3], ',')) {
      auto parts = SplitFields(d, ':');
      int id = 0;
      int off = 0;
      if (parts.size() != 2 || !ParseInt(parts[0], &id) || !ParseInt(parts[1], &off) || id < 0 || off == 0) {
        *why = "direction '" + d + "' is not of the form ID:OFFSET with a nonzero offset";
        return false;
      }
    }
  }
  return true;
}

// pad = NAME=VALUE | COMM,COMM
bool CheckPad(const std::vector<std::string>& f, std::string* why) {
  if (!NeedFields(f, 1, 2, why)) return false;
  std::string name;
  std::string value;
  // Just the part before the '|' is checked; the second field is accepted as it stands.
  if (!SplitNameValue(f[0], &name, &value) || !IsIntText(value)) {
    *why = "expected NAME=VALUE before the first '|'";
    return false;
  }
  return true;
}

// comm = NAME | SERIALJOIN | DEVICEID   (each -1, 0 or 1)
bool CheckComm(const std::vector<std::string>& f, std::string* why) {
  if (!NeedFields(f, 3, 3, why) || !NeedText(f[0], "method name", why)) return false;
  for (size_t i = 1; i < 3; ++i) {
    int v = 0;
    // Text that is not a number and a number outside -1 to 1 end in the same message. Here -1 is a
    // regular value, so a test for negative numbers alone would be wrong.
    if (!ParseInt(f[i], &v) || v < -1 || v > 1) {
      *why = "method property '" + f[i] + "' is not -1, 0 or 1";
      return false;
    }
  }
  return true;
}

// layout.KIND = NAME | IMAGE | DESCRIPTION | SUBPAGES | MAXPAGES | MAXLIST
bool CheckLayout(const std::vector<std::string>& f, std::string* why) {
  // Image, description and subpages are free text and may be empty. The two maxima may be empty
  // too, but the fields must be there, so that a record has five '|' in it.
  return NeedFields(f, 6, 6, why) && NeedText(f[0], "layout name", why) && NeedInt(f[4], "maximum pages", why, true) &&
         NeedInt(f[5], "maximum list items", why, true);
}

// appsize = NAME | WxH [| RESERVED]
bool CheckAppSize(const std::vector<std::string>& f, std::string* why) {
  // The size is required here, unlike in a resolution record, where the name can stand in for it.
  // A third field is accepted without a check.
  return NeedFields(f, 2, 3, why) && NeedText(f[0], "page size name", why) && NeedSize(f[1], "page size", why);
}

// appdevicename = NAME | PORTRAIT WxH | LANDSCAPE WxH | FIXED
bool CheckAppDeviceName(const std::vector<std::string>& f, std::string* why) {
  // Portrait and landscape sizes are both required, also for a device that is marked as fixed.
  return NeedFields(f, 4, 4, why) && NeedText(f[0], "device name", why) && NeedSize(f[1], "portrait size", why) &&
         NeedSize(f[2], "landscape size", why) && NeedInt(f[3], "fixed flag", why);
}

// appdevice = NAME | PW | PH | LW | LH | OFFSET | Phone/Tablet | 1
bool CheckAppDevice(const std::vector<std::string>& f, std::string* why) {
  if (!NeedFields(f, 8, 8, why) || !NeedText(f[0], "device name", why)) return false;
  // Fields 1 to 5 are the two width and height pairs and the offset, each given as a plain number
  // instead of the WxH form used by appdevicename.
  for (size_t i = 1; i < 6; ++i) {
    if (!NeedInt(f[i], "device size", why)) return false;
  }
  // The comparison is exact, so "phone" or "PHONE" is refused.
  if (f[6] != "Phone" && f[6] != "Tablet") {
    *why = "device kind '" + f[6] + "' is neither Phone nor Tablet";
    return false;
  }
  return NeedInt(f[7], "device flag", why);
}

// control = NAME=PAGEMAX | SUBPAGEMAX | ALLOW | MESSAGE   (the message's
// own pieces are separated by '|' too)
bool CheckControl(const std::vector<std::string>& f, std::string* why) {
  // The upper limit is wide because the message comes last and is itself cut at each '|': a
  // message "a|b" arrives as f[3] and f[4]. The first three fields carry the checked values.
  if (!NeedFields(f, 3, 64, why)) return false;
  std::string name;
  std::string value;
  if (!SplitNameText(f[0], &name, &value) || !IsIntText(value)) {
    *why = "expected NAME=PAGEMAX before the first '|'";
    return false;
  }
  return NeedInt(f[1], "subpage maximum", why) && NeedInt(f[2], "allow answer", why);
}

// builtinobj = PAGE | TOP;LEFT;RIGHT;BOTTOM | TEXT | TYPE | JOIN | EXTRA1 | EXTRA2
bool CheckBuiltInObj(const std::vector<std::string>& f, std::string* why) {
  if (!NeedFields(f, 7, 7, why) || !NeedText(f[0], "page name", why)) return false;
  // The second field is split again at ';' and must give exactly four numbers, in the order top,
  // left, right, bottom.
  auto g = SplitFields(f[1], ';');
  if (g.size() != 4 || !IsIntText(g[0]) || !IsIntText(g[1]) || !IsIntText(g[2]) || !IsIntText(g[3])) {
    *why = "geometry '" + f[1] + "' is not four numbers separated by ';'";
    return false;
  }
  // Type, join and the two extra values must all be numbers; the text in f[2] is free and may be
  // empty.
  for (size_t i = 3; i < 7; ++i) {
    if (!NeedInt(f[i], "object field", why)) return false;
  }
  return true;
}

// def.OBJ = ID | PARENT | KIND | NAME | CHOICES | DEFAULT | HELP | SYNC | SHOWN | PLACEMENT
bool CheckDefinition(const std::vector<std::string>& f, std::string* why) {
  if (!NeedFields(f, 10, 10, why)) return false;
  // These are the numeric columns. Columns 3 to 6 hold text, of which just the name in column 3
  // must not be empty. A change in the order of the columns has to be repeated in this list.
  for (size_t i : {0u, 1u, 2u, 7u, 8u, 9u}) {
    if (!NeedInt(f[i], "definition field", why)) return false;
  }
  return NeedText(f[3], "definition name", why);
}

// propinfo.ID = NAME | SHORT | DESCRIPTION | SIGNAL | IO | SYNC
bool CheckPropInfo(const std::vector<std::string>& f, std::string* why) {
  // The three texts at the front may be empty, while the three numbers behind them may not.
  return NeedFields(f, 6, 6, why) && NeedInt(f[3], "signal", why) && NeedInt(f[4], "direction", why) &&
         NeedInt(f[5], "synchronize flag", why);
}

// resanalog = FROM[-TO] = MIN;MAX
bool CheckResAnalog(const std::vector<std::string>& f, std::string* why) {
  // One field means that the value holds no '|'; its parts are separated by '=' and ';' instead.
  if (!NeedFields(f, 1, 1, why)) return false;
  std::string joins;
  std::string range;
  int lo = 0;
  int hi = 0;
  // For "10-20=0;100" the joins are "10-20" and the range is "0;100". A single join such as "10"
  // is a valid range as well. The bounds in lo and hi are not used further.
  if (!SplitNameText(f[0], &joins, &range) || !ParseRange(joins, &lo, &hi)) {
    *why = "expected JOINS=MIN;MAX";
    return false;
  }
  auto mm = SplitFields(range, ';');
  if (mm.size() != 2 || !IsIntText(mm[0]) || !IsIntText(mm[1])) {
    *why = "range '" + range + "' is not MIN;MAX";
    return false;
  }
  return true;
}

// objmax.TYPE = PAGE, SUBPAGE, POPUP, SYSTEMBAR
bool CheckObjMax(const std::vector<std::string>& f, std::string* why) {
  if (!NeedFields(f, 1, 1, why)) return false;
  // The four limits are one '|' field cut at the commas, so the record count above is 1 and the
  // limit count here is 4.
  auto v = SplitFields(f[0], ',');
  if (v.size() != 4) {
    *why = "expected four limits separated by ','";
    return false;
  }
  for (const auto& s : v) {
    if (!NeedInt(s, "limit", why)) return false;
  }
  return true;
}

// remoteop.KIND = NAME[=VALUE]
bool CheckRemoteOp(const std::vector<std::string>& f, std::string* why) {
  if (!NeedFields(f, 1, 1, why) || !NeedText(f[0], "operation name", why)) return false;
  // The value is optional: "NAME" passes without one. Where there is an '=', the text after the
  // last one must be a number.
  size_t p = f[0].rfind('=');
  if (p != std::string::npos && !NeedInt(f[0].substr(p + 1), "operation value", why)) return false;
  return true;
}

// systemfont = FACE[/CHARSET] = ANSWER   (and fontfirmware, noqvfon alike)
bool CheckFaceKey(const std::string& face, std::string* why) {
  // The part after the last '/' is the number, so "Face/2" is the face "Face" with 2. A '/' in
  // first place leaves no face name and is refused like an empty text.
  size_t slash = face.rfind('/');
  if (face.empty() || slash == 0) {
    *why = "font face is empty";
    return false;
  }
  if (slash != std::string::npos && !NeedInt(face.substr(slash + 1), "character set or style", why)) return false;
  return true;
}
bool CheckSystemFont(const std::vector<std::string>& f, std::string* why) {
  std::string face;
  std::string value;
  if (!NeedFields(f, 1, 1, why)) return false;
  // The answer is split off first; what stands before it is then checked as a face with its
  // optional '/' number.
  if (!SplitNameValue(f[0], &face, &value) || !IsIntText(value)) {
    *why = "expected FACE=ANSWER";
    return false;
  }
  return CheckFaceKey(face, why);
}
bool CheckFaceText(const std::vector<std::string>& f, std::string* why) {
  std::string face;
  std::string value;
  if (!NeedFields(f, 1, 1, why)) return false;
  // Here the part after the '=' may be any text, where CheckSystemFont wants a number.
  if (!SplitNameText(f[0], &face, &value)) {
    *why = "expected FACE=TEXT";
    return false;
  }
  return CheckFaceKey(face, why);
}
bool CheckFaceOnly(const std::vector<std::string>& f, std::string* why) {
  return NeedFields(f, 1, 1, why) && CheckFaceKey(f[0], why);
}

bool CheckAppOffset(const std::vector<std::string>& f, std::string* why) {
  std::string size;
  std::string value;
  if (!NeedFields(f, 1, 1, why)) return false;
  // For "800x600=12" the name part is "800x600", which must itself be a size, and the offset is
  // 12.
  if (!SplitNameValue(f[0], &size, &value) || !IsIntText(value)) {
    *why = "expected WxH=OFFSET";
    return false;
  }
  return NeedSize(size, "page size", why);
}

bool CheckFirmwareMsg(const std::vector<std::string>& f, std::string* why) {
  // The section name is required. The message may be empty, but its '|' must be there.
  return NeedFields(f, 2, 2, why) && NeedText(f[0], "section", why);
}

// The plain keys, found by exact name through FindKey, so their order has no effect. Names with a
// '.', such as "effect.flip", are plain keys too and are tried before the prefixes of kParamKeys.
// In these rows a true list column goes with ValueKind::List; the loader uses the column to decide
// between replacing and appending.
const KeySpec kKeys[] = {
    // identity
    {"code", Syntax::Int, false, ValueKind::Int},
    {"compiler", Syntax::Int, false, ValueKind::Int},
    {"typenumber", Syntax::Int, false, ValueKind::Int},
    {"id", Syntax::Int, false, ValueKind::Int},
    {"formerid", Syntax::Int, true, ValueKind::List},
    {"rack", Syntax::Text, false, ValueKind::Text},
    {"display", Syntax::Int, false, ValueKind::Int},
    {"sizetype", Syntax::Int, false, ValueKind::Int},
    {"description", Syntax::Text, false, ValueKind::Text},
    {"targetappversion", Syntax::Int, false, ValueKind::Int},
    {"showintargetlist", Syntax::Flag, false, ValueKind::Flag},
    {"sbvalid", Syntax::Flag, false, ValueKind::Flag},
    {"homeversion", Syntax::Flag, false, ValueKind::Flag},
    {"equivalent", Syntax::Text, false, ValueKind::Text},
    {"convertgroup", Syntax::Int, false, ValueKind::Int},
    {"version", Syntax::Int, false, ValueKind::Int},
    {"firmwareprefix", Syntax::Text, false, ValueKind::Text},
    {"firmwaremsg", Syntax::Record, false, ValueKind::Text, CheckFirmwareMsg},
    {"showupload", Syntax::Flag, false, ValueKind::Flag},
    // model rules the programs once keyed on panel names
    {"reducedmodel", Syntax::Flag, false, ValueKind::Flag},
    {"keepsradius", Syntax::Int, false, ValueKind::Int},
    {"keepspagesize", Syntax::Int, false, ValueKind::Int},
    {"translucentvalue", Syntax::Flag, false, ValueKind::Flag},
    {"oddcolours", Syntax::Flag, false, ValueKind::Flag},
    {"intltextwarning", Syntax::Flag, false, ValueKind::Flag},
    {"pcruntime", Syntax::Flag, false, ValueKind::Flag},
    {"nohardkeys", Syntax::Flag, false, ValueKind::Flag},
    {"reducediniequivalent", Syntax::Flag, false, ValueKind::Flag},
    {"fullcolourmodel", Syntax::Flag, false, ValueKind::Flag},
    {"directupload", Syntax::Flag, false, ValueKind::Flag},
    {"limitedapps", Syntax::Flag, false, ValueKind::Flag},
    {"nosampleapppath", Syntax::Flag, false, ValueKind::Flag},
    {"noappautostart", Syntax::Flag, false, ValueKind::Flag},
    {"widekeyboardapp", Syntax::Flag, false, ValueKind::Flag},
    {"appdisplaymode", Syntax::Flag, false, ValueKind::Flag},
    {"officeappwindows", Syntax::Flag, false, ValueKind::Flag},
    {"fullofficenames", Syntax::Flag, false, ValueKind::Flag},
    {"droptransparency", Syntax::Flag, false, ValueKind::Flag},
    // joins
    {"feedback", Syntax::Int, false, ValueKind::Int},
    {"resanalog", Syntax::Record, true, ValueKind::List, CheckResAnalog},
    // pages and outputs
    {"pagesize", Syntax::Size, true, ValueKind::List},
    {"allowpagesize", Syntax::Flag, false, ValueKind::Flag},
    {"resolution", Syntax::Record, true, ValueKind::List, CheckResolution},
    {"clip", Syntax::NameInt, true, ValueKind::List},
    {"pointer", Syntax::NameInt, true, ValueKind::List},
    {"winlayout", Syntax::Flag, false, ValueKind::Flag},
    {"popups", Syntax::Flag, false, ValueKind::Flag},
    {"popupsize", Syntax::Int, false, ValueKind::Int},
    {"popupsubref", Syntax::Flag, false, ValueKind::Flag},
    {"systembar", Syntax::Flag, false, ValueKind::Flag},
    {"systembartemplate", Syntax::Text, false, ValueKind::Text},
    {"dswtemplate", Syntax::Text, false, ValueKind::Text},
    {"pagegroups", Syntax::Int, false, ValueKind::Int},
    {"pagetitle", Syntax::Flag, false, ValueKind::Flag},
    {"pagetemplate", Syntax::Text, false, ValueKind::Text},
    {"builtinproject", Syntax::Text, false, ValueKind::Text},
    {"builtinobj", Syntax::Record, true, ValueKind::List, CheckBuiltInObj},
    {"theme", Syntax::Text, false, ValueKind::Text},
    {"padareas", Syntax::Int, false, ValueKind::Int},
    {"pad", Syntax::Record, true, ValueKind::List, CheckPad},
    {"comm", Syntax::Record, true, ValueKind::List, CheckComm},
    {"appsize", Syntax::Record, true, ValueKind::List, CheckAppSize},
    {"appdevicename", Syntax::Record, true, ValueKind::List, CheckAppDeviceName},
    {"appoffset", Syntax::Record, true, ValueKind::List, CheckAppOffset},
    {"appoffsetdefault", Syntax::Int, false, ValueKind::Int},
    {"appdevice", Syntax::Record, true, ValueKind::List, CheckAppDevice},
    // display list, memory, compile
    {"maxdisplaylist", Syntax::Int, false, ValueKind::Int},
    {"memorymsg", Syntax::FormatOneS, false, ValueKind::Text},
    {"prerender", Syntax::Int, false, ValueKind::Int},
    {"fontscale", Syntax::Int, false, ValueKind::Int},
    {"onetimefontpath", Syntax::Text, false, ValueKind::Text},
    {"keyclickfile", Syntax::Text, false, ValueKind::Text},
    // objects
    {"objects", Syntax::IntTokens, true, ValueKind::List},
    {"objecttype", Syntax::NameInt, true, ValueKind::List},
    {"control", Syntax::Record, true, ValueKind::List, CheckControl},
    {"controlallow", Syntax::Int, false, ValueKind::Int},
    {"newformat", Syntax::Flag, false, ValueKind::Flag},
    {"zorder", Syntax::Flag, false, ValueKind::Flag},
    {"zordermsg", Syntax::Text, false, ValueKind::Text},
    // fonts
    {"builtinfont", Syntax::Record, true, ValueKind::List, CheckBuiltInFont},
    {"maxfonts", Syntax::Int, false, ValueKind::Int},
    {"limitedfonts", Syntax::Flag, false, ValueKind::Flag},
    {"fontname", Syntax::Text, true, ValueKind::List},
    {"supportfont", Syntax::Text, true, ValueKind::List},
    {"compilefont", Syntax::NameText, true, ValueKind::List},
    {"similarfont", Syntax::NameText, true, ValueKind::List},
    {"systemfont", Syntax::Record, true, ValueKind::List, CheckSystemFont},
    {"systemfontdefault", Syntax::Int, false, ValueKind::Int},
    {"fontfirmware", Syntax::Record, true, ValueKind::List, CheckFaceText},
    {"noqvfon", Syntax::Record, true, ValueKind::List, CheckFaceOnly},
    {"languagepack", Syntax::Flag, false, ValueKind::Flag},
    {"oldfonttable", Syntax::Flag, false, ValueKind::Flag},
    // effects
    {"effecttype", Syntax::Int, false, ValueKind::Int},
    {"translucent", Syntax::Int, false, ValueKind::Int},
    {"effect.flip", Syntax::NameInt, true, ValueKind::List},
    {"effect.video", Syntax::Record, true, ValueKind::List, CheckVideoEffect},
    {"fillmode", Syntax::NameInt, true, ValueKind::List},
    {"fillmodedefault", Syntax::Int, false, ValueKind::Int},
    // hard keys and navigation
    {"hardkey", Syntax::Record, true, ValueKind::List, CheckHardKey},
    {"pagekeys", Syntax::Int, false, ValueKind::Int},
    {"hardkeyjoins", Syntax::Flag, false, ValueKind::Flag},
    {"hardkeyimage", Syntax::Text, false, ValueKind::Text},
    {"nav", Syntax::IntTriple, false, ValueKind::Text},
    {"navigation", Syntax::Int, false, ValueKind::Int},
    // images and graphics
    {"bpp", Syntax::Int, false, ValueKind::Int},
    {"png", Syntax::Flag, false, ValueKind::Flag},
    {"16bit", Syntax::Flag, false, ValueKind::Flag},
    {"dyngraphic", Syntax::Flag, false, ValueKind::Flag},
    {"image", Syntax::Record, true, ValueKind::List, CheckImage},
    {"imagedefaultfolder", Syntax::Text, false, ValueKind::Text},
    {"aolist", Syntax::Record, true, ValueKind::List, CheckAoList},
    // video and sound
    {"video", Syntax::Flag, false, ValueKind::Flag},
    {"rgb", Syntax::Flag, false, ValueKind::Flag},
    {"videoimage", Syntax::Flag, false, ValueKind::Flag},
    {"sourceselect", Syntax::Flag, false, ValueKind::Flag},
    {"videosourcetype", Syntax::Int, false, ValueKind::Int},
    {"videoinput", Syntax::NameInt, true, ValueKind::List},
    {"videodefault", Syntax::Text, false, ValueKind::Text},
    {"mother", Syntax::NameInt, true, ValueKind::List},
    {"daughter", Syntax::NameInt, true, ValueKind::List},
    {"blackbar", Syntax::Flag, false, ValueKind::Flag},
    {"aspectratio", Syntax::Flag, false, ValueKind::Flag},
    {"aspectratiojoin", Syntax::Flag, false, ValueKind::Flag},
    {"videoserialjoin", Syntax::Int, true, ValueKind::List},
    {"sounddef", Syntax::Text, true, ValueKind::List},
    {"keyclick", Syntax::Flag, false, ValueKind::Flag},
    {"soundonly", Syntax::Flag, false, ValueKind::Flag},
    // logic, embedded applications, widgets
    {"logic", Syntax::Flag, false, ValueKind::Flag},
    {"locallogic", Syntax::Flag, false, ValueKind::Flag},
    {"horiscroll", Syntax::Int, false, ValueKind::Int},
    {"annotation", Syntax::Flag, false, ValueKind::Flag},
    {"embedapp", Syntax::Record, true, ValueKind::List, CheckEmbedApp},
    {"widgets", Syntax::Flag, false, ValueKind::Flag},
};

// Parametrised keys: "prefix" followed by the parameter text.
enum class Param {
  PropKey,     // ID[@OBJ][/VALUE]
  PrjPropKey,  // ID[/VALUE]
  InfoKey,     // ID
  ObjPair,     // OBJ.GROUP
  JoinKind,    // digital | analog | serial
  EffectSet,   // 0 | 1
  LayoutKind,  // 21 | 22
  Word,        // any name without blanks
  HelpName,    // one of the help names
  Speed,       // 0 | 1
};

// Like KeySpec, but for a family of keys. The prefix includes its last '.', and `param` says how
// the text behind it is checked and brought to its canonical form.
struct ParamSpec {
  const char* prefix;
  Param param;
  Syntax syntax;
  bool list;
  ValueKind kind;
  RecordCheck record = nullptr;
};

// Searched from the top, and the first prefix that fits decides. As each prefix ends in '.', none
// of these is the beginning of another; a new one that extends an existing prefix would have to
// stand before it.
const ParamSpec kParamKeys[] = {
    {"prop.", Param::PropKey, Syntax::PropAnswer, false, ValueKind::Int},
    {"limitedprop.", Param::PropKey, Syntax::PropAnswer, false, ValueKind::Int},
    {"prjprop.", Param::PrjPropKey, Syntax::PropAnswer, false, ValueKind::Int},
    {"propinit.", Param::PropKey, Syntax::Text, false, ValueKind::Text},
    {"propstr.", Param::PropKey, Syntax::Text, false, ValueKind::Text},
    {"propinfo.", Param::InfoKey, Syntax::Record, false, ValueKind::Text, CheckPropInfo},
    {"class.", Param::InfoKey, Syntax::ClassTable, false, ValueKind::Text},
    {"def.", Param::InfoKey, Syntax::Record, true, ValueKind::List, CheckDefinition},
    {"defset.", Param::Word, Syntax::Record, true, ValueKind::List, CheckDefinition},
    {"defuse.", Param::InfoKey, Syntax::Text, false, ValueKind::Text},
    {"objprops.", Param::ObjPair, Syntax::IdList, false, ValueKind::Text},
    {"objmax.", Param::InfoKey, Syntax::Record, false, ValueKind::Text, CheckObjMax},
    {"propsversion.", Param::Word, Syntax::Int, false, ValueKind::Int},
    {"template.", Param::Word, Syntax::Text, false, ValueKind::Text},
    {"joins.", Param::JoinKind, Syntax::Range, false, ValueKind::Text},
    {"joinname.", Param::JoinKind, Syntax::NameInt, true, ValueKind::List},
    {"reserved.", Param::JoinKind, Syntax::Range, true, ValueKind::List},
    {"keyboard.", Param::JoinKind, Syntax::NameInt, true, ValueKind::List},
    {"effect.page.", Param::EffectSet, Syntax::NameInt, true, ValueKind::List},
    {"effect.object.", Param::EffectSet, Syntax::NameInt, true, ValueKind::List},
    {"layout.", Param::LayoutKind, Syntax::Record, true, ValueKind::List, CheckLayout},
    {"remoteop.", Param::InfoKey, Syntax::Record, true, ValueKind::List, CheckRemoteOp},
    {"help.", Param::HelpName, Syntax::Int, false, ValueKind::Int},
    {"speed.", Param::Speed, Syntax::Int, false, ValueKind::Int},
};

// Compared exactly by CanonicalParam; a help key with a name outside this list is refused.
const char* const kHelpNames[] = {"project", "projectprop",   "pageprop",      "subpageprop", "popupwin",
                                  "system",  "winlayoutprop", "hardbuttonmgr", "objects"};

// Canonical form of a parameter, or false with a reason.
bool CanonicalParam(Param p, const std::string& text, std::string* out, std::string* why) {
  // Sets the reason and returns false, so that a failing case is one return statement. CheckEntry
  // puts the full key in front of the reason.
  auto bad = [&](const char* what) {
    *why = std::string(what);
    return false;
  };
  switch (p) {
    case Param::PropKey:
    case Param::PrjPropKey: {
      // The value is cut off at the '/' first and the object at the '@' next. "1012@39/5" gives
      // the value "5", then the object "39", and leaves the id "1012". An '@' behind the '/' stays
      // in the value, which is then not a number.
      std::string rest = text;
      std::string valuePart;
      std::string objPart;
      size_t slash = rest.find('/');
      if (slash != std::string::npos) {
        valuePart = rest.substr(slash + 1);
        rest.resize(slash);
      }
      size_t at = rest.find('@');
      if (at != std::string::npos) {
        if (p == Param::PrjPropKey) return bad("project property keys take no object ('@')");
        objPart = rest.substr(at + 1);
        rest.resize(at);
      }
      int id = 0;
      int obj = 0;
      int value = 0;
      if (!ParseInt(rest, &id)) return bad("property id is not a number");
      // The key is rebuilt from the parsed numbers, so different spellings of a number end as one
      // key. A lookup must form its key the same way, without blanks or extra digits.
      std::string c = std::to_string(id);
      // Tests the position and not whether objPart is empty, so an '@' with nothing behind it is
      // handed to ParseInt instead of passing as a key without an object. The '/' below is treated
      // alike.
      if (at != std::string::npos) {
        if (!ParseInt(objPart, &obj)) return bad("object kind after '@' is not a number");
        c += "@" + std::to_string(obj);
      }
      if (slash != std::string::npos) {
        if (!ParseInt(valuePart, &value)) return bad("value after '/' is not a number");
        c += "/" + std::to_string(value);
      }
      *out = c;
      return true;
    }
    case Param::InfoKey: {
      int id = 0;
      if (!ParseInt(text, &id)) return bad("key parameter is not a number");
      *out = std::to_string(id);
      return true;
    }
    case Param::ObjPair: {
      // Exactly two numbers: "7.2" passes, "7" and "7.2.1" do not. Both are written back from
      // their parsed values.
      auto parts = SplitFields(text, '.');
      int a = 0;
      int b = 0;
      if (parts.size() != 2 || !ParseInt(parts[0], &a) || !ParseInt(parts[1], &b)) {
        return bad("expected OBJECT.GROUP numbers");
      }
      *out = std::to_string(a) + "." + std::to_string(b);
      return true;
    }
    case Param::JoinKind:
      // These parameters are words, so they are kept as they are and must match exactly, in lower
      // case.
      if (text != "digital" && text != "analog" && text != "serial") {
        return bad("join kind must be digital, analog or serial");
      }
      *out = text;
      return true;
    case Param::EffectSet:
    case Param::Speed:
      // Compared as text, so no other spelling of 0 or 1 is accepted. Effect sets and speeds share
      // this rule and its message.
      if (text != "0" && text != "1") return bad("set must be 0 or 1");
      *out = text;
      return true;
    case Param::LayoutKind:
      if (text != "21" && text != "22") return bad("layout kind must be 21 (subpage) or 22 (page)");
      *out = text;
      return true;
    case Param::Word:
      // Spaces and tabs are refused, but a '.' is allowed and becomes part of the name.
      if (text.empty() || text.find_first_of(" \t") != std::string::npos) return bad("name is empty or holds blanks");
      *out = text;
      return true;
    case Param::HelpName:
      for (const char* n : kHelpNames) {
        if (text == n) {
          *out = text;
          return true;
        }
      }
      return bad("unknown help name");
  }
  // Each case above returns, so this is reached only by a value outside the enumeration.
  return bad("bad key");
}

// Checks the form of one value and leaves the reason in `why`. `record` is used for Syntax::Record
// alone and may be null for the others.
bool CheckSyntax(Syntax s, RecordCheck record, const std::string& value, std::string* why) {
  switch (s) {
    case Syntax::Int: return NeedInt(value, "value", why);
    case Syntax::Flag:
      if (!IsFlagText(value)) {
        *why = "value '" + value + "' is not 0 or 1";
        return false;
      }
      return true;
    // An empty value is accepted too, so a key of this kind can be set to nothing on purpose, for
    // example to override an inherited text.
    case Syntax::Text: return true;
    case Syntax::Range: {
      int lo;
      int hi;
      // The bounds are parsed for the check only; the stored value stays text.
      if (!ParseRange(value, &lo, &hi)) {
        *why = "value '" + value + "' is not a join range N-M";
        return false;
      }
      return true;
    }
    case Syntax::Size: return NeedSize(value, "value", why);
    case Syntax::IntTriple: {
      auto v = SplitFields(value, ',');
      // Exactly three numbers, so "1,2,3" passes while "1,2" and "1,2,3,4" fail.
      if (v.size() != 3 || !IsIntText(v[0]) || !IsIntText(v[1]) || !IsIntText(v[2])) {
        *why = "value '" + value + "' is not three numbers separated by ','";
        return false;
      }
      return true;
    }
    case Syntax::NameInt: {
      std::string n;
      std::string v;
      if (!SplitNameValue(value, &n, &v) || !IsIntText(v)) {
        *why = "value '" + value + "' is not of the form NAME=NUMBER";
        return false;
      }
      return true;
    }
    case Syntax::NameText: {
      std::string n;
      std::string v;
      if (!SplitNameText(value, &n, &v)) {
        *why = "value '" + value + "' is not of the form NAME=TEXT";
        return false;
      }
      return true;
    }
    case Syntax::IntTokens: {
      std::string t = value;
      // Commas become blanks, and the stream then skips runs of them: "1, 2 3" gives three tokens.
      // Panel::ObjectIds reads its lines by the same rule, so the two have to change together.
      std::replace(t.begin(), t.end(), ',', ' ');
      std::istringstream is(t);
      std::string tok;
      bool any = false;
      while (is >> tok) {
        if (!NeedInt(tok, "entry", why)) return false;
        any = true;
      }
      // Reached with no token for an empty value or one that holds just commas. Such a line would
      // otherwise replace an inherited list with nothing.
      if (!any) {
        *why = "list is empty";
        return false;
      }
      return true;
    }
    case Syntax::IdList:
      for (const auto& p : SplitFields(value, ';')) {
        // Empty pieces are passed over, so "5;7;" is accepted, and so is an empty value.
        if (!p.empty() && !NeedInt(p, "id", why)) return false;
      }
      return true;
    case Syntax::ClassTable: {
      std::string t = value;
      std::replace(t.begin(), t.end(), ',', ' ');
      std::istringstream is(t);
      std::string tok;
      while (is >> tok) {
        size_t c = tok.find(':');
        // Without a ':' c is npos and substr(0, c) is the whole token. "3 5:2" is thus the index 3
        // alone and the index 5 with the value 2. No tokens at all is accepted as an empty table.
        if (!NeedInt(tok.substr(0, c), "class index", why)) return false;
        if (c != std::string::npos && !NeedInt(tok.substr(c + 1), "class value", why)) return false;
      }
      return true;
    }
    case Syntax::PropAnswer: {
      int v = 0;
      // The three answers are the whole range for property keys; a number such as 3 is refused
      // just like text.
      if (!ParseInt(value, &v) || v < 0 || v > 2) {
        *why = "property answer '" + value + "' is not 0, 1 or 2";
        return false;
      }
      return true;
    }
    case Syntax::FormatOneS: {
      // Counts the %s conversions so that the text can serve as a printf format with a single
      // string argument; another conversion would read an argument that is not passed.
      int strings = 0;
      for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') continue;
        if (i + 1 < value.size() && value[i + 1] == '%') {
          // Steps over the second '%', so that it does not start a conversion of its own. In "%%s"
          // the 's' is then plain text, the count stays 0 and the message is refused.
          ++i;
        } else if (i + 1 < value.size() && value[i + 1] == 's') {
          ++strings;
          ++i;
        } else {
          *why = "the message may hold only %s and %% conversions";
          return false;
        }
      }
      if (strings != 1) {
        *why = "the message must hold exactly one %s";
        return false;
      }
      return true;
    }
    // The value is cut at its '|' and handed to the checker of the key's row, which judges the
    // number of fields as well as their content.
    case Syntax::Record: return record(SplitRecord(value), why);
  }
  return false;
}

// The plain key of that name, looked up in a table made on first use: every
// line of the database is checked against it, so a scan of the key list for
// each line would cost a program's start a good part of its time.
const KeySpec* FindKey(std::string_view key) {
  // The initialisation of a local static runs once even if several threads arrive together. The
  // views and pointers in the map lead to string literals and to kKeys, which last as long as the
  // program.
  static const std::unordered_map<std::string_view, const KeySpec*> byName = [] {
    std::unordered_map<std::string_view, const KeySpec*> m;
    for (const auto& k : kKeys) m.emplace(k.name, &k);
    return m;
  }();
  auto it = byName.find(key);
  return it == byName.end() ? nullptr : it->second;
}

}  // namespace

// Checks one key and value; false with a reason when either is wrong.
bool CheckEntry(const std::string& key, const std::string& value, KeyInfo* info, std::string* why) {
  // Plain keys come first, and their name is already canonical. `info` is filled before the value
  // is checked, so it has no meaning when the answer is false.
  if (const KeySpec* k = FindKey(key)) {
    info->canonical = key;
    info->list = k->list;
    info->kind = k->kind;
    return CheckSyntax(k->syntax, k->record, value, why);
  }
  for (const auto& k : kParamKeys) {
    size_t n = std::char_traits<char>::length(k.prefix);
    // The key must be longer than the prefix: "prop." with nothing behind it matches no row and
    // ends as an unknown key.
    if (key.size() > n && key.compare(0, n, k.prefix) == 0) {
      std::string param;
      // The first fitting prefix is final. A bad parameter is reported at once with the whole key
      // in front, and the later rows are not tried.
      if (!CanonicalParam(k.param, key.substr(n), &param, why)) {
        *why = "key '" + key + "': " + *why;
        return false;
      }
      // This is the name under which the loader stores the value and finds repeated keys, so
      // lookups in a Panel must use this form and not the spelling of the file.
      info->canonical = std::string(k.prefix) + param;
      info->list = k.list;
      info->kind = k.kind;
      return CheckSyntax(k.syntax, k.record, value, why);
    }
  }
  *why = "unknown key '" + key + "'";
  return false;
}

// Expects a key in the form that CheckEntry produced and does not check its parameter again. A key
// that fits no row counts as text and is not reported as a fault.
ValueKind KindOfKey(const std::string& canonicalKey) {
  if (const KeySpec* k = FindKey(canonicalKey)) return k->kind;
  for (const auto& k : kParamKeys) {
    size_t n = std::char_traits<char>::length(k.prefix);
    // A key shorter than the prefix compares as different, so no length test is needed before it.
    if (canonicalKey.compare(0, n, k.prefix) == 0) return k.kind;
  }
  return ValueKind::Text;
}

}  // namespace qvpanelcaps

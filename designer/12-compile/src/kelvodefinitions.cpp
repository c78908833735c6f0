// The definitions of a Kelvo Graphics project's Kelvo Objects for the
// outside programming tool: the GUIDs of the control records, one
// control-definition file (".ced") per Kelvo Object and the project's
// definition file (".zkgd") in the companion folder beside the project,
// and the copies of both that the compile leaves beside the project.
// Files are 8-bit text with CR LF line ends.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

#include "qvapp/app.h"
#include "qvcore/nocase.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcompile/compiledriver.h"
#include "qvconvert/panelflashpage.h"
#include "qvcore/paths.h"
#include "qvcore/version.h"
#include "qvdocument/docutil.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/pathname.h"
#include "qvsettings/profile.h"

namespace qv::compile {

namespace {

namespace fs = std::filesystem;

// The leading semicolon makes this a comment line in the definition files. It ends in a bare line
// feed because WriteText adds the carriage return.
constexpr const char kSeparator[] =
    ";================================================================================\n";

// A null root or a missing property gives an empty text, so callers can compare the result or pass
// it to atoi without a test of their own.
CString DefinitionValue(const CProperty* root, const char* name) {
  const CProperty* found = root ? root->FindPropertyByName(name, 1) : nullptr;
  return found ? found->GetValue() : CString();
}

// The characters a definition file name cannot hold become underscores.
CString CleanFileName(const CString& name) { return qv::document::CleanDefinitionFileName(name); }

// The text with CR LF line ends, appended to (or written as) the file.
bool WriteText(const CString& path, const std::string& text, bool append) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  // Each line feed gets a carriage return, so texts must arrive with bare line feeds; one that
  // already held CR LF would end up with two carriage returns. Binary mode below keeps the stream
  // from translating the line ends again.
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  std::ofstream file(qv::NativePath(path), std::ios::binary | (append ? std::ios::app : std::ios::trunc));
  if (!file) return false;
  file << out;
  return static_cast<bool>(file);
}

// The design program's file version as its definition files write it.
std::string VersionLine() {
  // Dots and spaces are dropped and the digits read as one number, which is then cut by position:
  // 4213 gives "4.2.13", the last two digits being padded to two places.
  std::string digits;
  for (const char* c = qv::kFileVersion; *c; ++c)
    if (*c != '.' && *c != ' ') digits += *c;
  const int v = std::atoi(digits.c_str());
  CString line;
  line.Format("QuorvelVer=%d.%d.%02d\n", v / 1000, (v % 1000) / 100, v % 100);
  return line.GetString();
}

// One join command as a cue. The input and output names are kept apart because an "In/Out" command
// stands in both lists and may be named differently in each.
struct Cue {
  CString type, direction;
  int number = 0;
  CString in, out;
};

// Keeps the list in ascending join number, which the range count and the merge in
// WriteControlDefinition depend on. A cue goes before the first greater number, so cues of equal
// number keep the order in which they came.
void InsertCue(std::vector<Cue>& list, const Cue& cue) {
  auto at = std::find_if(list.begin(), list.end(), [&](const Cue& c) { return c.number > cue.number; });
  list.insert(at, cue);
}

// Each "#" is written as "/#". "%i" becomes the item number of the command's parent, or 0 without
// a parent: "Key%i" under item 4 gives "Key4".
CString SignalText(CString text, const CProperty* command) {
  text.Replace("#", "/#");
  if (text.Find("%i") >= 0) {
    CString index;
    index.Format("%d", command->GetParent() ? command->GetParent()->GetItemNumber() : 0);
    text.Replace("%i", index);
  }
  return text;
}

// ---- join groups ----

constexpr const char kSingleJoin[] = "Type=\"EncapsulatedJoin\"";
// These texts are matched as attributes by Collect, so they must agree with the object's property
// tree character for character, quotes included.
constexpr const char kJoinGroup[] = "Type=\"EncapsulatedJoinGroup\"";
constexpr const char kListGroup[] = "Type=\"SubpageReferenceListEncapsulatedJoinGroup\"";
constexpr const char kReservedListGroup[] = "Type=\"ReservedSubpageReferenceListEncapsulatedJoinGroup\"";

// The collecting call is not const, hence the cast. A null root gives an empty list, so callers
// can loop over the result directly.
CPropertyList Collect(const CProperty* root, const char* attribute) {
  CPropertyList list;
  if (root) const_cast<CProperty*>(root)->CollectPropertiesByAttribute(attribute, list);
  return list;
}

// Gives 0 both for a missing property and for one that holds 0; where the difference matters,
// callers ask FindPropertyByName first.
int NumberOf(const CProperty* node, const char* name) { return std::atoi(DefinitionValue(node, name)); }

// The groups of the object's mode: the reserved and the subpage-list
// groups in subpage-list mode, the join groups otherwise; reserved counts
// how many of them come first as reserved groups.
CPropertyList GroupList(const CProperty* root, bool listMode, int& reserved) {
  if (!listMode) {
    reserved = 0;
    return Collect(root, kJoinGroup);
  }
  CPropertyList list = Collect(root, kReservedListGroup);
  reserved = static_cast<int>(list.size());
  const CPropertyList groups = Collect(root, kListGroup);
  // The reserved groups must stay in front: CountGroupJoins and BuildGroupCueTable tell the two
  // sorts apart only by comparing the position with the reserved count.
  list.insert(list.end(), groups.begin(), groups.end());
  return list;
}

// This order is shared by the increment names, kSideKeys and the arrays indexed by kind, so they
// must change together.
const char* const kKinds[3] = {"Digital", "Analog", "Serial"};

// The match is exact, case included. An unknown kind gives -1, which must be tested before it is
// used as an index.
int KindIndex(const CString& kind) {
  for (int k = 0; k < 3; ++k)
    if (kind == kKinds[k]) return k;
  return -1;
}

// A kind of -1 gives an increment of 0, which keeps the result of KindIndex usable here without a
// test.
int Increment(const CProperty* node, int k) {
  static const char* const kNames[3] = {"DigitalJoinIncrement", "AnalogJoinIncrement", "SerialJoinIncrement"};
  return k < 0 ? 0 : NumberOf(node, kNames[k]);
}

// Works out the highest number the kind's list joins reach. One group that starts at 11, with 5
// references and an increment of 2, gives 11 + 10 + 2 - 1 = 22, the number at which GroupLines
// puts that group's end marker.
int CountSubpageListJoins(const CProperty* root, const CString& kind) {
  int last = 0, start = 0, extra = 0, inc = 0, refs = 0;
  for (const CProperty* join : Collect(root, kSingleJoin))
    if (DefinitionValue(join, "JoinType") == kind && join->FindPropertyByName("JoinNumber", 1))
      last = NumberOf(join, "JoinNumber");
  int reserved = 0;
  for (const CProperty* group : GroupList(root, true, reserved))
    if (DefinitionValue(group, "JoinType") == kind && group->FindPropertyByName("StartJoinNumber", 1)) {
      start = NumberOf(group, "StartJoinNumber");
      // Each group takes two numbers beyond its joins, one for its begin marker and one for its
      // end marker.
      extra += 2;
    }
  const CProperty* properties = root ? root->FindPropertyByName("Properties", 1) : nullptr;
  if (properties && properties->FindPropertyByName("JoinType", 1)) {
    inc = Increment(properties, KindIndex(kind));
    refs = NumberOf(properties, "NumSubpageReferences");
  }
  // Without references or an increment the list takes no joins, and the number of the last single
  // join decides, or 0 when there is none.
  if (refs * inc > 0) return start + refs * inc + extra - 1;
  return last >= 1 ? last : 0;
}

// Both results are the same number, because the cue lines give inputs and outputs a common
// numbering. A null root leaves both at 0.
void CountGroupJoins(const CProperty* root, const CString& kind, bool listMode, int& inputs, int& outputs) {
  inputs = outputs = 0;
  if (!root) return;
  int singles = 0, lastSingle = 0, accumulated = 0, reserved = 0, start = 0;
  bool first = true;
  for (const CProperty* join : Collect(root, kSingleJoin)) {
    if (DefinitionValue(join, "JoinType") != kind) continue;
    ++singles;
    if (join->FindPropertyByName("JoinNumber", 1)) lastSingle = NumberOf(join, "JoinNumber");
  }
  int reservedGroups = 0;
  const CPropertyList groups = GroupList(root, listMode, reservedGroups);
  const int digitalIncrement = listMode ? Increment(root, 0) : 0;
  int i = 0;
  for (const CProperty* group : groups) {
    ++i;
    if (DefinitionValue(group, "JoinType") != kind) continue;
    bool press = false;
    if (listMode && i > reservedGroups) {
      const int inc = listMode ? Increment(root, KindIndex(kind)) : 0;
      if (kind == "Digital") press = DefinitionValue(group, "GroupNameOut") == "Press";
      // An increment for the kind means the list's joins are laid out by reference, so
      // CountSubpageListJoins gives the whole answer and the sums made so far are dropped.
      if (inc > 0) {
        inputs = outputs = CountSubpageListJoins(root, kind);
        return;
      }
    } else if (group->FindPropertyByName("NumReservedJoins", 1)) {
      reserved = NumberOf(group, "NumReservedJoins");
    }
    // Without a digital increment a "Press" group adds nothing: it is left before its start number
    // and its markers are counted.
    if (digitalIncrement <= 0 && press) continue;
    if (group->FindPropertyByName("StartJoinNumber", 1)) start = NumberOf(group, "StartJoinNumber");
    if (reserved != 0 && first) {
      // For the first group with reserved joins, the remainder of the numbers in front of it
      // replaces the count of single joins when it is above 0. A start of 14 with 10 reserved
      // gives 13 % 10 = 3; a start of 11 gives 0 and the counted singles stay. The test for
      // reserved != 0 also guards the division.
      const std::uint32_t r = (static_cast<std::uint32_t>(start) - 1u) % static_cast<std::uint32_t>(reserved);
      if (static_cast<std::int32_t>(r) > 0) singles = static_cast<int>(r);
      first = false;
    }
    accumulated += reserved;
    // Two more for the begin and end markers. Two groups of 10 run 10, 12, 22, 24, and with 3
    // single joins the total is 27.
    if (accumulated > 0) accumulated += 2;
  }
  inputs = outputs = accumulated + singles;
  // The total may not lie below the last single join's number: 3 joins of which the last has
  // number 8 give 8, so that its cue line stays within the declared count.
  if (static_cast<std::uint32_t>(inputs) < static_cast<std::uint32_t>(lastSingle)) inputs = outputs = lastSingle;
}

// One single join or one group, as read from the property tree, before it is given its place among
// the cue lines.
struct JoinEntry {
  int number = 0;
  bool group = false;
  // Set only when the kind is known and a number property is present; entries without it never
  // reach the finished table.
  bool numbered = false;
  CString kind, direction, in, out, groupName, inGroup, outGroup;
  // The count of numbers held between the group's markers, whether or not all of them are in use.
  int reserved = 0;
  // True for join groups and reserved list groups, whose size comes from NumReservedJoins; false
  // for list groups, whose size is worked out from the references.
  bool fixed = false;
};

void ReadCueNames(const CProperty* node, JoinEntry& e) {
  e.direction = DefinitionValue(node, "Direction");
  auto name = [&](const char* key) {
    const CProperty* p = node->FindPropertyByName(key, 1);
    if (!p) return CString();
    // A property that is present but empty marks the cue as unused, while a missing one gives an
    // empty text. A direction other than the three below leaves both names empty.
    return p->GetValue().IsEmpty() ? CString("[~UNUSED3~]") : p->GetValue();
  };
  if (e.direction == "In/Out") {
    e.in = name("InCueName");
    e.out = name("OutCueName");
  } else if (e.direction == "In") {
    e.in = name("InCueName");
    e.out = "[~UNUSED3~]";
  } else if (e.direction == "Out") {
    e.out = name("OutCueName");
    e.in = "[~UNUSED3~]";
  }
}

// The root must not be null; BuildGroupCues tests it first. Single joins are gathered before the
// groups, and the stable sort below keeps a single join ahead of a group with the same number.
std::vector<JoinEntry> BuildGroupCueTable(const CProperty* root, bool listMode) {
  std::vector<JoinEntry> local;
  for (const CProperty* join : Collect(root, kSingleJoin)) {
    JoinEntry e;
    ReadCueNames(join, e);
    e.kind = DefinitionValue(join, "JoinType");
    if (KindIndex(e.kind) >= 0 && join->FindPropertyByName("JoinNumber", 1)) {
      e.number = NumberOf(join, "JoinNumber");
      e.numbered = true;
    }
    local.push_back(e);
  }
  int reservedGroups = 0;
  const CPropertyList groups = GroupList(root, listMode, reservedGroups);
  const CProperty* properties = root->FindPropertyByName("Properties", 1);
  int increment = 0, references = 0;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const CProperty* group = groups[g];
    JoinEntry e;
    e.group = true;
    e.fixed = !(listMode && static_cast<int>(g) >= reservedGroups);
    e.kind = DefinitionValue(group, "JoinType");
    if (KindIndex(e.kind) >= 0 && group->FindPropertyByName("StartJoinNumber", 1)) {
      e.number = NumberOf(group, "StartJoinNumber");
      e.numbered = true;
    }
    if (!e.fixed) {
      e.inGroup = DefinitionValue(group, "GroupNameIn");
      e.outGroup = DefinitionValue(group, "GroupNameOut");
      if (properties) {
        const CString names[3] = {"DigitalJoinIncrement", "AnalogJoinIncrement", "SerialJoinIncrement"};
        const int k = KindIndex(e.kind);
        if (k >= 0 && properties->FindPropertyByName(names[k], 1)) increment = NumberOf(properties, names[k]);
        if (properties->FindPropertyByName("NumSubpageReferences", 1))
          references = NumberOf(properties, "NumSubpageReferences");
        // The list's size is its increment times its references: 2 digital joins for each of 5
        // references reserve 10 numbers.
        e.reserved = increment * references;
      }
    } else {
      if (group->FindPropertyByName("NumReservedJoins", 1)) e.reserved = NumberOf(group, "NumReservedJoins");
      // A fixed group has one name for both sides; a list group has a name for each side and
      // leaves groupName empty.
      if (group->FindPropertyByName("GroupName", 1))
        e.groupName = e.inGroup = e.outGroup = DefinitionValue(group, "GroupName");
    }
    ReadCueNames(group, e);
    local.push_back(e);
  }
  std::vector<JoinEntry> table;
  // The table runs kind by kind and by rising number within a kind. GroupLines fills gaps upward
  // from the last number it wrote, so it needs this order.
  for (int k = 0; k < 3; ++k) {
    std::vector<JoinEntry> ofKind;
    for (const JoinEntry& e : local)
      if (e.numbered && e.kind == kKinds[k]) ofKind.push_back(e);
    std::stable_sort(ofKind.begin(), ofKind.end(),
                     [](const JoinEntry& a, const JoinEntry& b) { return a.number < b.number; });
    table.insert(table.end(), ofKind.begin(), ofKind.end());
  }
  return table;
}

// Indexed by kind, then by side (0 output, 1 input), then by line (0 the cue, 1 its signal type).
// The digital keys carry no list number.
const char* const kSideKeys[3][2][2] = {
    {{"OutputCue", "OutputSigType"}, {"InputCue", "InputSigType"}},
    {{"OutputList2Cue", "OutputList2SigType"}, {"InputList2Cue", "InputList2SigType"}},
    {{"OutputList3Cue", "OutputList3SigType"}, {"InputList3Cue", "InputList3SigType"}}};

// The number follows the key directly: key "InputCue", number 3 and text "Press" give
// "InputCue3=Press".
std::string CueLine(const char* key, int number, const CString& text) {
  CString line;
  line.Format("%s%d=%s\n", key, number, text.GetString());
  return line.GetString();
}

// The lines of one group on one side (1 input, 0 output), real or
// placeholder; last is the side's last number before and after.
std::string GroupLines(const JoinEntry& e, int n, int side, int& last, bool real) {
  std::string out;
  // An empty group writes nothing, markers included, and leaves last as it was.
  if (n <= 0) return out;
  const int k = KindIndex(e.kind);
  const char* cue = kSideKeys[k][side][0];
  const char* type = kSideKeys[k][side][1];
  int begin = last + 1;
  if (last + 1 < e.number) {
    for (int j = last + 1; j < e.number; ++j) out += CueLine(cue, j, "[~UNUSED2~]") + CueLine(type, j, e.kind);
    begin = e.number;
  }
  const CString name = real ? (side ? e.inGroup : e.outGroup) : e.groupName;
  // The begin marker takes a number of its own, so the group's members stand at begin + 1 to begin
  // + n.
  out += CueLine(cue, begin, "[~BeginGroup~]" + name) + CueLine(type, begin, e.kind);
  for (int j = 1; j <= n; ++j) {
    CString text = "[~UNUSED3~]";
    if (real) {
      text = side ? e.in : e.out;
      if (text.IsEmpty()) text = "[~UNUSED3~]";
      if (text != "[~UNUSED3~]") {
        CString number;
        number.Format("%d", j);
        // "%i" becomes the member's position within the group, counted from 1, not its join
        // number: "Key%i" gives "Key2" for the second member.
        text.Replace("%i", number);
      }
    }
    out += CueLine(cue, begin + j, text) + CueLine(type, begin + j, e.kind);
  }
  // One placeholder that admits every signal type stands for the whole unused rest of the reserve.
  // With begin 6, 10 reserved and 4 in use, the members are 7 to 10, the placeholder is 11 and the
  // end marker is 17.
  if (n < e.reserved && (!real || e.fixed))
    out += CueLine(cue, begin + n + 1, "[~UNUSED2~]") + CueLine(type, begin + n + 1, "Digital|Analog|Serial|String");
  // The end marker goes behind the full reserve, not behind the members in use, so a change in the
  // number of items does not move the groups that follow.
  const int end = begin + e.reserved + 1;
  out += CueLine(cue, end, "[~EndGroup~]" + name) + CueLine(type, end, e.kind);
  last = end;
  return out;
}

std::string BuildGroupCues(const CProperty* root, bool listMode) {
  if (!root) return std::string();
  const std::vector<JoinEntry> table = BuildGroupCueTable(root, listMode);
  std::string texts[3][2];
  // The last number written for each kind and side. GroupLines continues from it, and the two
  // sides are kept level so that input n and output n belong together.
  int lastNumbers[3][2] = {};
  int n = 0;
  for (const JoinEntry& e : table) {
    const int k = KindIndex(e.kind);
    if (k < 0) continue;
    if (!e.group) {
      // A single join writes both sides under its own number, the side it does not use being a
      // placeholder already set by ReadCueNames.
      texts[k][1] += CueLine(kSideKeys[k][1][0], e.number, e.in) + CueLine(kSideKeys[k][1][1], e.number, e.kind);
      texts[k][0] += CueLine(kSideKeys[k][0][0], e.number, e.out) + CueLine(kSideKeys[k][0][1], e.number, e.kind);
      lastNumbers[k][0] = lastNumbers[k][1] = e.number;
      continue;
    }
    int reservedGroups = 0;
    const CPropertyList groups = GroupList(root, listMode, reservedGroups);
    const CProperty* parent = groups.empty() ? nullptr : groups.front()->GetParent();
    // Three sources for the number of members: a list group uses its full reserve, a reserved list
    // group has one per subpage reference, and a join group has one per item of its parent.
    if (listMode && !e.fixed) {
      n = e.reserved;
    } else if (listMode) {
      if (parent && parent->FindPropertyByName("NumSubpageReferences", 1)) n = NumberOf(parent, "NumSubpageReferences");
    } else if (parent) {
      // The parent's count property is named after the parent without its last letter: a parent
      // "Buttons" is counted by "ButtonCount".
      const CString countName = parent->GetName().Left(parent->GetName().GetLength() - 1) + "Count";
      if (const CProperty* count = parent->FindPropertyByName(countName, 0)) n = std::atoi(count->GetValue());
    }
    if (n == 0) continue;
    if (e.direction == "In" || e.direction == "In/Out") {
      const int before = lastNumbers[k][1];
      texts[k][1] += GroupLines(e, n, 1, lastNumbers[k][1], true);
      if (e.direction == "In") {
        // The other side gets a placeholder group of the same shape. It starts from the number the
        // input side had before its own group, so both sides cover the same range.
        int last = before;
        texts[k][0] += GroupLines(e, n, 0, last, false);
        lastNumbers[k][0] = last;
      }
    }
    if (e.direction == "Out" || e.direction == "In/Out") {
      const int before = lastNumbers[k][0];
      texts[k][0] += GroupLines(e, n, 0, lastNumbers[k][0], true);
      if (e.direction == "Out") {
        // The mirror case: the real output group is written first, and the input placeholder
        // starts from the output side's earlier number.
        int last = before;
        texts[k][1] += GroupLines(e, n, 1, last, false);
        lastNumbers[k][1] = last;
      }
    }
  }
  std::string out;
  // The kinds come out in the order digital, analog, serial, with the inputs of each kind ahead of
  // its outputs.
  for (int k = 0; k < 3; ++k) out += texts[k][1] + texts[k][0];
  return out;
}

}  // namespace

CString CProjectCompiler::NewGuidText() { return qv::document::NewGuidText(); }

int CProjectCompiler::EnsureGuid(mySWF& record) {
  // The id serves only the wording of the log line: -1 is the project, 0 a page, anything else a
  // control.
  const char* kind = record.SwfId == -1 ? "project" : record.SwfId == 0 ? "page" : "control";
  CString line;
  // A GUID once given is kept, so a control stays the same one to the outside tool from compile to
  // compile. The result is 1 only when a new one was assigned, which tells the caller that the
  // document has changed.
  if (record.Guid.IsEmpty()) {
    record.Guid = NewGuidText();
    line.Format("Quorvel MESSAGE: Assigned guid %s to %s %s", record.Guid.GetString(), kind, record.Name.GetString());
    m_doc.LogMessage(line);
    return 1;
  }
  line.Format("Quorvel MESSAGE: Retaing guid %s in %s %s", record.Guid.GetString(), kind, record.Name.GetString());
  m_doc.LogMessage(line);
  return 0;
}

int CProjectCompiler::AssignControlGuids(BOOL clearNames) {
  CPrjDocIterator it(&m_doc);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (!page->IsFlashPage() || page->GetPageName() == CPrjItem::kDummyFlashPage || page->IsSoundManagerPage())
      continue;
    for (const auto& child : page->GetFlashContainer().Children()) {
      if (!child || child->Removed || !child->PropertyRoot) continue;
      // Only children with a ControlJoin property are given a GUID; removed ones and those without
      // properties are passed over before that.
      if (!child->PropertyRoot->FindPropertyByName("ControlJoin", 1)) continue;
      if (clearNames) child->Name.Empty();
      if (EnsureGuid(*child)) page->SetModified(TRUE);
    }
  }
  return 1;
}

// For a project titled "Lobby" this is the folder "Lobby.zkge" beside the project file. The files
// are built up there and reach the project's folder only through PlaceDefinitionFiles.
CString CProjectCompiler::CompanionFolder() const { return ProjectFolder() + "/" + ProjectTitle() + ".zkge"; }

void CProjectCompiler::DeleteOldDefinitionFiles() {
  std::error_code ec;
  const std::string folder = qv::NativePath(ProjectFolder());
  const std::string title = ProjectTitle().GetString();
  if (fs::is_directory(folder, ec)) {
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      const std::string name = entry.path().filename().string();
      // The underscore must follow the title directly, so for "Lobby" the file
      // "Lobby_Main_Slider.ced" matches and "Lobby2_Main.ced" does not. The length is tested first
      // because name.size() - 4 would wrap around for a shorter name.
      const bool ced = name.size() >= title.size() + 5 && name.compare(0, title.size() + 1, title + "_") == 0 &&
                       name.compare(name.size() - 4, 4, ".ced") == 0;
      if ((ced || name == title + ".zkgd") && entry.is_regular_file(ec)) fs::remove(entry.path(), ec);
    }
  }
  const std::string older = folder + "/" + title + ".ced";
  if (fs::is_directory(older, ec)) {
    for (const auto& entry : fs::directory_iterator(older, ec))
      if (!entry.is_directory(ec)) fs::remove(entry.path(), ec);
    // fs::remove takes away a folder only when it is empty, so one that still holds subfolders
    // stays.
    fs::remove(older, ec);
  }
}

void CProjectCompiler::PlaceDefinitionFiles(bool compiled) {
  if (!m_definitionsStaged) return;
  // Cleared before anything else happens, so a second call without new staging does nothing.
  m_definitionsStaged = false;
  // After a failed compile only the companion folder goes; the definition files of an earlier
  // compile beside the project are left in place.
  if (!compiled) {
    RemoveCompanionFolder();
    return;
  }
  // This must come before the copying: the new files go to the same folder under the same naming
  // pattern and would otherwise be deleted with the old ones.
  DeleteOldDefinitionFiles();
  if (!CollectDefinitionFiles())
    AddCompileOutputLine("Could not create zip file of kelvo objects generated ced, zkge and zkgd files.", 0, CString(),
                         TRUE);
}

// Gives 0 only when an old zip file beside the companion folder could not be removed; a missing
// companion folder counts as success.
int CProjectCompiler::CollectDefinitionFiles() {
  std::error_code ec;
  const std::string companion = qv::NativePath(CompanionFolder());
  const std::string stale = companion + ".zip";
  auto removeStale = [&] {
    if (!fs::exists(stale, ec)) return true;
    return fs::remove(stale, ec) && !ec;
  };
  auto emptyCompanion = [&] {
    for (const auto& entry : fs::directory_iterator(companion, ec))
      if (!entry.is_directory(ec)) fs::remove(entry.path(), ec);
    fs::remove(companion, ec);
  };
  // With no Kelvo definitions in this compile, whatever the companion folder holds is removed
  // without being copied.
  if (m_kelvoDefinitions.empty() && fs::is_directory(companion, ec)) {
    emptyCompanion();
    return removeStale() ? 1 : 0;
  }
  if (!removeStale()) return 0;
  if (!fs::is_directory(companion, ec)) return 1;
  const CString setting =
      qv::GetProfileText(m_doc.GetProgram().GetIniFilePath(), "Properties", "GenerateCEDFiles", "True");
  // The setting counts as on when its first letter is T in either case, and it is on by default.
  // It governs only the .ced files; the .zkgd file is copied regardless.
  const bool ced = !setting.IsEmpty() && (setting[0] == 'T' || setting[0] == 't');
  bool any = false;
  for (const auto& entry : fs::directory_iterator(companion, ec)) {
    any = true;
    const std::string name = entry.path().string();
    const bool isCed = qv::EndsWithNoCase(name, ".ced");
    const bool isZkgd = qv::EndsWithNoCase(name, ".zkgd");
    if ((isCed && ced) || isZkgd) {
      // The copy has an error code of its own, so a failed copy does not touch the one the folder
      // walk uses, and the remaining files are still tried.
      std::error_code copied;
      fs::copy_file(entry.path(), fs::path(qv::NativePath(ProjectFolder())) / entry.path().filename(),
                    fs::copy_options::overwrite_existing, copied);
    }
  }
  if (any) emptyCompanion();
  return 1;
}

int CProjectCompiler::WriteDefinitionFileHeader(CPanelFlashPageConversion* conv, mySWF* project) {
  auto fail = [&](const CString& text) {
    SendMessage(qv::kCompileError, 0, text);
    SendMessage(qv::kCompileFail, 0, nullptr);
    return 0;
  };
  if (!project || !conv) return 0;
  const CString fileName = CPathName(m_doc.GetProjectFilePath()).GetFileName();
  if (project->Guid.IsEmpty()) {
    CString line;
    line.Format("Unassigned GUID for project %s ", fileName.GetString());
    return fail(line);
  }
  if (!conv->GetProject()) return 0;
  // The running numbers of the symbol, section and parameter blocks are unique within one .zkgd
  // file and start again with each header.
  m_definitionCode = m_definitionSection = m_definitionParameter = 0;
  const CString folder = CompanionFolder();
  std::error_code ec;
  fs::create_directories(qv::NativePath(folder), ec);
  if (!fs::is_directory(qv::NativePath(folder), ec)) {
    CString line;
    line.Format("Unable to create zkgd folder %s for Kelvo Object compilation.", folder.GetString());
    return fail(line);
  }
  const CString path = folder + "/" + CleanFileName(ProjectTitle() + ".zkgd");
  const CString crc = m_doc.GetPrjData()->m_strGuid;
  // Schema 0 means the project has no GUID of its own in its data, 2 that object type GUIDs are
  // present as well, and 1 the case between. WriteControlDefinition writes the type lines only for
  // schema 2.
  m_definitionSchema = crc.IsEmpty() ? 0 : m_hasObjectTypeGuids ? 2 : 1;
  std::string text = "[\nObjTp=FSgntr\nSgntr=ZKGD\nRelVrs=3\n" + VersionLine();
  CString line;
  line.Format("%s=%d\n%s=%s\n", "Schema", m_definitionSchema, "CRCGUID", crc.GetString());
  text += line.GetString();
  text += std::string("]\n") + kSeparator + "[\nObjTp=Hd\n";
  line.Format("ProjectFile=%s\nQvpGuid=%s\n]\n", fileName.GetString(), project->Guid.GetString());
  text += line.GetString();
  if (!WriteText(path, text, true)) {
    line.Format("Unable to open zkgd file %s for Kelvo Object compilation.", path.GetString());
    return fail(line);
  }
  m_dataFileWritten = TRUE;
  m_definitionsChanged = FALSE;
  return 1;
}

// ---- data sources ----

CProperty* CProjectCompiler::FindDataSource(const mySWF& project, int n) {
  CProperty* root = project.PropertyRoot;
  CProperty* sources = root ? root->FindPropertyByNameAndParent("DataSources", "Properties", 1) : nullptr;
  if (!sources) return nullptr;
  CString label;
  // The node is found by its display text, so the label must match it exactly, quotes included:
  // number 3 looks for DataSource uid="3".
  label.Format("DataSource uid=\"%d\"", n);
  return sources->FindPropertyByDisplayName(label);
}

int CProjectCompiler::GetDataSourceCount(const mySWF& project) {
  CProperty* root = project.PropertyRoot;
  CProperty* sources = root ? root->FindPropertyByNameAndParent("DataSources", "Properties", 1) : nullptr;
  // A project without a DataSources node, or without the count in it, gives 0.
  return std::atoi(DefinitionValue(sources, "DataSourceCount"));
}

void CProjectCompiler::ClearDataSourceTable() {
  m_dataSources.clear();
  m_exportedDataSourceKeys.clear();
}

void CProjectCompiler::AddDataSource(const mySWF& project, int n) {
  const CProperty* node = FindDataSource(project, n);
  if (!node) return;
  const CProperty* help = node->FindPropertyByName("HelpID", 1);
  const CProperty* guid = node->FindPropertyByName("DSPGUID", 1);
  const CProperty* join = node->FindPropertyByName("ControlJoin", 1);
  // A data source lacking its help ID, GUID or control join is left out without a message; a
  // missing friendly name only leaves that field empty.
  if (!help || !guid || !join) return;
  DataSourceRecord record;
  record.uid = n;
  record.guid = guid->GetValue();
  record.friendlyName = DefinitionValue(node, "FriendlyName");
  record.helpId = help->GetValue();
  record.name = node->GetName();
  record.controlJoin = std::atoi(join->GetValue());
  m_dataSources.emplace(record.friendlyName, record);
}

// Describes one object, or with a project record one of its data sources, and adds the same blocks
// to its own .ced file and to the shared .zkgd file. It gives 1 also when there is nothing to
// describe. The page must be set for an object; for a data source it is not used.
int CProjectCompiler::WriteControlDefinition(CPrjItem* page, CPanelFlashPageConversion* conv, const mySWF& object,
                                             int dataSource) {
  auto fail = [&](const CString& text) {
    SendMessage(qv::kCompileError, 0, text);
    SendMessage(qv::kCompileFail, 0, nullptr);
    return 0;
  };
  if (!conv || !conv->GetProject()) return 0;
  const CProperty* root = object.PropertyRoot;
  if (!root) return 1;
  CString name = DefinitionValue(root, "ObjectName");
  const CString linkedModule = DefinitionValue(root, "LinkedModule");
  // The project's own record describes one of its data sources.
  const bool source = DefinitionValue(root, "CategoryName") == "Project";
  const DataSourceRecord* record = nullptr;
  // The table is keyed by friendly name, so the uid has to be searched for; the first match is
  // taken, and record stays null when there is none.
  for (const auto& entry : m_dataSources)
    if (entry.second.uid == dataSource && !record) record = &entry.second;
  const CProperty* sourceNode = source ? FindDataSource(object, dataSource) : nullptr;
  if (source) name.Format("%s (Device %d)", record ? record->friendlyName.GetString() : "", dataSource);
  const int id = std::atoi(DefinitionValue(source ? sourceNode : root, "ControlJoin"));
  CString typeGuid, typeVersion;
  if (m_hasObjectTypeGuids && !source) {
    typeGuid = DefinitionValue(root, "ObjectTypeGUID");
    typeVersion = DefinitionValue(root, "ObjectTypeVersion");
  }
  // Objects with join groups are described by a variant of their own;
  // subpage-reference lists put the object in subpage-list mode.
  const bool listMode = !source && !Collect(root, kListGroup).empty();
  const bool grouped = !source && (!Collect(root, kJoinGroup).empty() || listMode);
  std::vector<Cue> inputs[3], outputs[3];
  const char* kinds[3] = {"Digital", "Analog", "Serial"};
  CPropertyList commands;
  const_cast<CProperty*>(root)->CollectPropertiesByAttribute("Type=\"JoinCommand\"", commands);
  for (const CProperty* command : commands) {
    Cue cue;
    cue.direction = DefinitionValue(command, "Direction");
    cue.type = DefinitionValue(command, "JoinType");
    cue.number = std::atoi(DefinitionValue(command, "JoinNumber"));
    // SignalName supplies both sides first, then a nonempty InSignalName or OutSignalName replaces
    // its own side, so the order of these three steps matters.
    if (const CProperty* signal = command->FindPropertyByName("SignalName", 1))
      cue.in = cue.out = SignalText(signal->GetValue(), command);
    if (const CProperty* in = command->FindPropertyByName("InSignalName", 1); in && !in->GetValue().IsEmpty())
      cue.in = SignalText(in->GetValue(), command);
    if (const CProperty* out = command->FindPropertyByName("OutSignalName", 1); out && !out->GetValue().IsEmpty())
      cue.out = SignalText(out->GetValue(), command);
    int kind = -1;
    for (int k = 0; k < 3; ++k)
      if (cue.type.CompareNoCase(kinds[k]) == 0) kind = k;
    if (kind < 0) continue;
    const bool in = cue.direction.CompareNoCase("In") == 0 || cue.direction.CompareNoCase("In/Out") == 0;
    const bool out = cue.direction.CompareNoCase("Out") == 0 || cue.direction.CompareNoCase("In/Out") == 0;
    // An "In/Out" command goes into both lists under the same number, and the merge below brings
    // the two back together on one step.
    if (in) InsertCue(inputs[kind], cue);
    if (out) InsertCue(outputs[kind], cue);
  }
  // The object's own name stands in when it has no ObjectName. This must be settled before the
  // file name is built from it.
  if (name.IsEmpty()) name = object.Name;
  // An object that is not listed for its page is skipped as a success, before any file is touched.
  if (!source && !IsKelvoObjectListed(&object, page)) return 1;

  const CString title = ProjectTitle();
  const CString fileName = source ? CleanFileName(title + "_" + name + ".ced")
                                  : CleanFileName(title + "_" + page->GetPageName() + "_" + name + ".ced");
  // The single joins of a data source, in their order.
  CPropertyList sourceJoins;
  if (sourceNode) sourceNode->CollectPropertiesByAttribute("Type=\"EncapsulatedJoin\"", sourceJoins);
  const CString folder = CompanionFolder();
  std::error_code ec;
  fs::create_directories(qv::NativePath(folder), ec);
  if (!fs::is_directory(qv::NativePath(folder), ec)) {
    CString line;
    line.Format("Unable open or create folder %s for Kelvo Object compilation", folder.GetString());
    return fail(line);
  }
  const CString definitionPath = folder + "/" + CleanFileName(title + ".zkgd");
  const CString cedPath = folder + "/" + fileName;
  auto cannotOpen = [&](const CString& path, const char* shortForm) {
    CString line;
    if (path.GetLength() > 260)
      line.Format("Unable to open %s for Kelvo Object compilation. Path name exceeds %d characters", path.GetString(),
                  260);
    else
      line.Format(shortForm, path.GetString());
    return fail(line);
  };
  // The blocks are appended to this file, so without the test a missing file would be created with
  // no header in it.
  if (!fs::is_regular_file(qv::NativePath(definitionPath), ec))
    return cannotOpen(definitionPath, "Unable Open %s for Kelvo Object compilation.");
  // Writing an empty file first shows whether the path can be written before any running number is
  // used up; the real content replaces it at the end.
  if (!WriteText(cedPath, "", false)) return cannotOpen(cedPath, "Unable to open %s for Kelvo Object compilation.");

  std::string ced =
      "[\nObjTp=FSgntr\nSgntr=FlashComposite\n;Increment this version when CED file format changes\n"
      "RelVrs=3\nIntStrVrs=1\n" +
      VersionLine() + "]\n";
  std::string definition = kSeparator;
  CString line;
  std::string symbol = "[\n";
  if (m_definitionSchema == 2) {
    line.Format("ObjTp=Symbol\n%s=%s\n%s=%s\nName=%s\nHint=%s (Kelvo Object ID=%d)\n", "ObjectTypeGUID",
                typeGuid.GetString(), "ObjectTypeVersion", typeVersion.GetString(), fileName.GetString(),
                name.GetString(), id);
  } else {
    line.Format("ObjTp=Symbol\nName=%s\nHint=%s (Kelvo Object ID=%d)\n", fileName.GetString(), name.GetString(), id);
  }
  symbol += line.GetString();
  const int code = ++m_definitionCode;
  const CString guid = source ? (record ? record->guid : CString()) : object.Guid;
  // Without a GUID the object cannot be identified to the outside tool. Both files get what has
  // been built so far, and the compile is reported as failed.
  if (guid.IsEmpty()) {
    WriteText(cedPath, ced, false);
    WriteText(definitionPath, definition, true);
    line.Format("Unassigned GUID for %s (Kelvo Object ID = %d).", name.GetString(), id);
    return fail(line);
  }
  line.Format("Code=%d\nZKGControlType=%s\nZKGControlName=%s\nGUID=%s\nVexlCName=%s\n", code,
              root->GetName().GetString(), name.GetString(), guid.GetString(), fileName.GetString());
  symbol += line.GetString();
  symbol += source || grouped ? "XVWRev=4.02.20\nExpand=expand_random\n" : "XVWRev=4.02.19\nExpand=expand_random\n";
  const CProperty* help = root->FindPropertyByName("HelpID", 1);
  // An object's help number is moved up by 10000, so 25 becomes 10025, while a data source's is
  // written as it stands. Either falls back to 1000 when there is none.
  if (source)
    line = "HelpID=" + (record && !record->helpId.IsEmpty() ? record->helpId : CString("1000")) + "\n";
  else if (help)
    line.Format("HelpID=%d\n", std::atoi(help->GetValue()) + 10000);
  else
    line = "HelpID=1000\n";
  symbol += line.GetString();
  if (grouped) symbol += "Render=8\n";
  symbol += ";Define the number of inputs, outputs and parameters\n";
  static const char* const kCountFormats[3][4] = {
      {"MinVariableInputs=%d\n", "MaxVariableInputs=%d\n", "MinVariableOutputs=%d\n", "MaxVariableOutputs=%d\n"},
      {"MinVariableInputsList2=%d\n", "MaxVariableInputsList2=%d\n", "MinVariableOutputsList2=%d\n",
       "MaxVariableOutputsList2=%d\n"},
      {"MinVariableInputsList3=%d\n", "MaxVariableInputsList3=%d\n", "MinVariableOutputsList3=%d\n",
       "MaxVariableOutputsList3=%d\n"}};
  for (int k = 0; k < 3; ++k) {
    const std::vector<Cue>& in = inputs[k];
    const std::vector<Cue>& out = outputs[k];
    // lo becomes the smallest join number of either list, which is simply the front element
    // because InsertCue keeps both sorted; a 0 gives way to the other list's number.
    int lo = in.empty() ? 0 : in.front().number;
    if (!out.empty() && (out.front().number < lo || lo == 0 || in.empty())) lo = out.front().number;
    const int hi = std::max(in.empty() ? 0 : in.back().number, out.empty() ? 0 : out.back().number);
    // The count covers the whole span, gaps included: inputs 1 and 3 with outputs 2 and 5 give 5 -
    // 1 + 1 = 5 for both sides. When lo is 0 the count is hi itself.
    int inCount = hi > 0 ? hi - lo + (lo > 0 ? 1 : 0) : 0;
    int outCount = inCount;
    if (grouped) CountGroupJoins(root, kinds[k], listMode, inCount, outCount);
    if (source) {
      // A data source counts its joins.
      inCount = outCount = 0;
      for (const CProperty* join : sourceJoins) {
        if (DefinitionValue(join, "JoinType") != kinds[k] || !join->FindPropertyByName("Direction", 1)) continue;
        const CString direction = DefinitionValue(join, "Direction");
        if (direction == "In" || direction == "In/Out") ++inCount;
        if (direction == "Out" || direction == "In/Out") ++outCount;
      }
    }
    for (int f = 0; f < 4; ++f) {
      // The minimum and the maximum are the same number, so the symbol has a fixed size in the
      // outside tool.
      line.Format(kCountFormats[k][f], f < 2 ? inCount : outCount);
      symbol += line.GetString();
    }
    if (k == 0) symbol += "NumFixedParams=1\n";
  }
  if (source || grouped)
    symbol +=
        "InputSigType1=Digital\nOutputSigType1=Digital\nInputList2SigType1=Analog\nOutputList2SigType1=Analog\n"
        "InputList3SigType1=Serial\nOutputList3SigType1=Serial\n\n";
  symbol += ";Define the cues, and signal types  each input, output and parameter.\n";
  static const char* const kCueFormats[3][4] = {
      {"InputCue%d=%s\n", "InputSigType%d=%s\n", "OutputCue%d=%s\n", "OutputSigType%d=%s\n"},
      {"InputList2Cue%d=%s\n", "InputList2SigType%d=%s\n", "OutputList2Cue%d=%s\n", "OutputList2SigType%d=%s\n"},
      {"InputList3Cue%d=%s\n", "InputList3SigType%d=%s\n", "OutputList3Cue%d=%s\n", "OutputList3SigType%d=%s\n"}};
  // A data source's cue lines follow its joins' order.
  for (const CProperty* join : sourceJoins) {
    const CString type = DefinitionValue(join, "JoinType");
    int k = -1;
    for (int kind = 0; kind < 3; ++kind)
      if (type == kinds[kind]) k = kind;
    if (k < 0) continue;
    const int number = std::atoi(DefinitionValue(join, "JoinNumber"));
    const CString direction = DefinitionValue(join, "Direction");
    const CString inName = DefinitionValue(join, "InCueName");
    const CString outName = DefinitionValue(join, "OutCueName");
    CString inCue, outCue;
    if (direction == "In") {
      inCue = inName;
      outCue = "[~UNUSED3~]";
    } else if (direction == "Out") {
      inCue = "[~UNUSED3~]";
      outCue = outName;
    } else if (direction == "In/Out") {
      inCue = inName;
      outCue = outName;
    } else {
      // A join with any other direction writes no cue lines, just as the count above leaves it
      // out.
      continue;
    }
    // The numbers 0 to 3 pick the formats in kCueFormats: input cue, input type, output cue,
    // output type. The kind's name is the type on both sides.
    for (const auto& [format, text] :
         {std::pair<int, CString>{0, inCue}, {1, CString(kinds[k])}, {2, outCue}, {3, CString(kinds[k])}}) {
      line.Format(kCueFormats[k][format], number, text.GetString());
      symbol += line.GetString();
    }
  }
  if (grouped) symbol += BuildGroupCues(root, listMode);
  for (int k = 0; k < 3 && !source && !grouped; ++k) {
    const std::vector<Cue>& in = inputs[k];
    const std::vector<Cue>& out = outputs[k];
    std::size_t i = 0, o = 0;
    auto put = [&](const char* format, int number, const CString& text) {
      line.Format(format, number, text.GetString());
      symbol += line.GetString();
    };
    // Merges the two sorted lists so that each pass writes all four lines for the lowest number
    // left. Inputs 1 and 3 with outputs 1 and 2 give a full pair at 1, a placeholder input at 2
    // and a placeholder output at 3.
    while (i < in.size() || o < out.size()) {
      bool nextIn = false, nextOut = false;
      if (i < in.size() && (o >= out.size() || in[i].number <= out[o].number)) {
        put(kCueFormats[k][0], in[i].number, in[i].in);
        put(kCueFormats[k][1], in[i].number, kinds[k]);
        nextIn = true;
      } else {
        put(kCueFormats[k][0], out[o].number, "[~UNUSED3~]");
        put(kCueFormats[k][1], out[o].number, kinds[k]);
      }
      if (o < out.size() && (i >= in.size() || out[o].number <= in[i].number)) {
        CString cueName = out[o].out;
        if (k == 0 && cueName.IsEmpty()) cueName = name == "DPad" ? "Center" : "[~UNUSED~]";
        put(kCueFormats[k][2], out[o].number, cueName);
        put(kCueFormats[k][3], out[o].number, kinds[k]);
        nextOut = true;
      } else {
        put(kCueFormats[k][2], in[i].number, "[~UNUSED3~]");
        put(kCueFormats[k][3], in[i].number, kinds[k]);
      }
      // Both positions move only after both sides are written. Moving i earlier would make the
      // output test compare with the next input and split a pair of equal numbers.
      if (nextIn) ++i;
      if (nextOut) ++o;
    }
  }
  const int parameter = ++m_definitionParameter;
  // CedH is written from the parameter number, while the CED block below carries the section
  // number. The two counters are reset together and rise together here, so the numbers agree. The
  // letter d after the object ID is part of the value: 12 is written as "12d".
  line.Format("ParamCue1=%s\nParamSigType1=Constant\nMPp=1\nPp1=%d\nCedH=%d\nKelvoObjId=%dd\n]\n", "KelvoObjectId",
              parameter, parameter, id);
  symbol += line.GetString();
  line.Format(
      "; Parameter Properties for Kelvo Object ID\n[\nObjTp=Dp\nH=%d\nTp=1\nHD=TRUE\nDV=%dd\n"
      "NF=1\nDNF=1\nEncFmt=0\nDVLF=1\nSgn=0\n]\n",
      parameter, id);
  const std::string parameters = line.GetString();
  const int section = ++m_definitionSection;
  line.Format(
      "; Kelvo Objects Definition section\n[\nObjTp=CED\nH=%d\nName=%s\n"
      ";Cedver is the version of the Kelvo Graphics control, not the CED file format.\n"
      ";If the control definition changes, increment this.\nCedVer=%d\n",
      section, fileName.GetString(), 1);
  std::string cedSection = line.GetString();
  // The module line appears only for an object that names a linked module; the closing bracket
  // must follow it to end the block.
  if (!linkedModule.IsEmpty()) cedSection += std::string("CedMod=") + linkedModule.GetString() + "\n";
  cedSection += "]\n";
  ced += symbol + parameters + cedSection;
  definition += symbol + parameters + cedSection;
  // The .ced file is written anew, with its own header in front, while the .zkgd file only grows
  // by this object's blocks, so the order of the calls is the order in that file.
  if (!WriteText(cedPath, ced, false)) return cannotOpen(cedPath, "Unable to open %s for Kelvo Object compilation.");
  if (!WriteText(definitionPath, definition, true))
    return cannotOpen(definitionPath, "Unable Open %s for Kelvo Object compilation.");
  return 1;
}

}  // namespace qv::compile

// The model of the handheld remote's project properties.
#include "qvcompile/remoteprops.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace qv::remote {
namespace {

// Cuts the field to five characters first, then strips blanks from one side: the leading ones for
// the right column, the trailing ones for the left. So "   TV" gives "TV" on the right, and "TV
// " gives "TV" on the left. strnlen stops at the field's length, so a field filled to its last
// byte needs no terminator. An all-blank field gives an empty string, which Open takes as no
// group.
std::string Trim(const char* field, int length, bool rightColumn) {
  std::string s(field, strnlen(field, static_cast<std::size_t>(length)));
  if (s.size() > 5) s.resize(5);
  if (rightColumn) {
    const std::size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
  }
  const std::size_t last = s.find_last_not_of(' ');
  return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

bool Differ(const std::string& a, const std::string& b) { return a != b; }

}  // namespace

// The favourites hold at least one page from the start. Open clamps to one or more and
// RemoveFavouritesPage refuses the last, so the rule holds afterwards too.
CRemoteProperties::CRemoteProperties() { m_favourites.resize(1); }

// Replaces the whole model with the contents of a record. A null record still sets the id, slot
// and main page settings, but leaves every group unused and one empty favourites page.
void CRemoteProperties::Open(const RemoteData* record, int idWord, int favouritesSlot, bool secondMain) {
  // Bit 15 of the word marks infrared and the low 15 bits are the index into IdChoices: 0x8001
  // means infrared with index 1. Commit packs the word the same way.
  m_infrared = (idWord & 0x8000) != 0;
  m_idIndex = idWord & 0x7FFF;
  m_favSlot = favouritesSlot;
  m_secondMain = secondMain;
  m_changed = false;
  // Must follow the infrared and second main page settings, because IdChoices builds its list from
  // both.
  ClampIdIndex();
  m_groups = {};
  m_favourites.assign(1, GroupPage{});
  if (!record) return;
  for (int g = 0; g < (secondMain ? 20 : 10); ++g) {
    const RemoteGroup& source = record->Groups[g];
    // Within each block of ten slots the first five are the left column and the last five the
    // right one. The side decides which blanks are padding, and Commit writes the fields back by
    // the same test.
    const std::string name = Trim(source.Name, 8, (g % 10) >= 5);
    if (name.empty()) continue;
    // Flips name a group by its text, so a name may occur once within a main page. The first slot
    // keeps it and a later duplicate is dropped. The same name on the other main page is allowed,
    // since PageTarget tells the two apart.
    bool taken = false;
    for (int o = (g / 10) * 10; o < g; ++o)
      taken =
          taken || (m_groups[static_cast<std::size_t>(o)].used && m_groups[static_cast<std::size_t>(o)].name == name);
    if (taken) continue;
    Group& group = m_groups[static_cast<std::size_t>(g)];
    group.used = true;
    group.name = name;
    // The clamp keeps a damaged count from reading beyond the labels and jumps of four pages.
    group.pages.resize(static_cast<std::size_t>(std::clamp(source.PageCount, 0, 4)));
    for (std::size_t p = 0; p < group.pages.size(); ++p)
      for (int i = 0; i < 10; ++i)
        group.pages[p].labels[static_cast<std::size_t>(i)] =
            Trim(source.Labels[10 * p + static_cast<std::size_t>(i)], 6, i >= 5);
  }
  // Jumps are turned into text in a second pass, because PageTarget needs the names of all groups:
  // a flip in slot 0 may lead to slot 14, and its text depends on whether both main pages use that
  // name.
  for (int g = 0; g < 20; ++g) {
    Group& group = m_groups[static_cast<std::size_t>(g)];
    if (!group.used) continue;
    const RemoteGroup& source = record->Groups[g];
    // Jump 35 is power off and jump 0 is power on. The page keys start at 36 with ten per page, so
    // key 3 of page index 1 is jump 49.
    group.powerOff = JumpToTarget(source.Jumps[35]);
    group.powerOn = JumpToTarget(source.Jumps[0]);
    for (std::size_t p = 0; p < group.pages.size(); ++p)
      for (int i = 0; i < 10; ++i)
        group.pages[p].flips[static_cast<std::size_t>(i)] =
            JumpToTarget(source.Jumps[36 + 10 * p + static_cast<std::size_t>(i)]);
  }
  // Also done after the groups are loaded, since a favourite's flip goes through JumpToTarget and
  // would come out as none for a group not yet marked used.
  m_favourites.assign(static_cast<std::size_t>(std::clamp(record->FavPageCount, 1, 5)), GroupPage{});
  for (std::size_t p = 0; p < m_favourites.size(); ++p)
    for (int i = 0; i < 10; ++i) {
      const RemoteFavorite& f = record->Favorites[10 * p + static_cast<std::size_t>(i)];
      m_favourites[p].labels[static_cast<std::size_t>(i)] = Trim(f.Name, 8, i >= 5);
      m_favourites[p].flips[static_cast<std::size_t>(i)] = JumpToTarget(KeyJump{f.Group, f.Page});
    }
}

// Builds a fresh record from the model and is the reverse of Open. The model itself stays as it
// is, so it can be called repeatedly.
RemoteData CRemoteProperties::Commit() const {
  RemoteData d;
  d.FavPageCount = static_cast<int>(m_favourites.size());
  InitRemoteData(d);
  d.MainCount = m_secondMain ? 2 : 1;
  d.IdWord = m_idIndex | (m_infrared ? 0x8000 : 0);
  d.RfFlag = m_infrared ? 0 : 1;
  d.FavGroup = m_favSlot;
  // The second id is the next index with the same infrared bit: index 3 by radio gives 3 and 4.
  // SecondIdText shows the same successor to the user.
  d.SecondId = d.IdWord + 1;
  for (int g = 0; g < 20; ++g) {
    const Group& group = m_groups[static_cast<std::size_t>(g)];
    // An unused slot keeps whatever InitRemoteData put there.
    if (!group.used) continue;
    WriteFixedField(d.Groups[g].Name, group.name.c_str(), (g % 10) >= 5);
    d.Groups[g].PageCount = static_cast<int>(group.pages.size());
    d.Groups[g].Jumps[35] = TargetToJump(group.powerOff);
    d.Groups[g].Jumps[0] = TargetToJump(group.powerOn);
    for (std::size_t p = 0; p < group.pages.size(); ++p)
      for (int i = 0; i < 10; ++i) {
        // Labels lie flat in the record, ten to a page, so label 3 of page index 1 goes to entry
        // 13.
        WriteFixedField(d.Groups[g].Labels[10 * p + static_cast<std::size_t>(i)],
                        group.pages[p].labels[static_cast<std::size_t>(i)].c_str(), i >= 5);
        d.Groups[g].Jumps[36 + 10 * p + static_cast<std::size_t>(i)] =
            TargetToJump(group.pages[p].flips[static_cast<std::size_t>(i)]);
      }
  }
  for (std::size_t p = 0; p < m_favourites.size(); ++p)
    for (int i = 0; i < 10; ++i) {
      RemoteFavorite& f = d.Favorites[10 * p + static_cast<std::size_t>(i)];
      WriteFixedField(f.Name, m_favourites[p].labels[static_cast<std::size_t>(i)].c_str(), i >= 5);
      // The text is resolved against the groups as they are now. A target whose group no longer
      // exists is written as -1, -1.
      const KeyJump j = TargetToJump(m_favourites[p].flips[static_cast<std::size_t>(i)]);
      f.Group = j.Group;
      f.Page = j.Page;
    }
  return d;
}

// Returns an empty string on success and the message for the user otherwise. Main page 2 owns
// slots 10 to 19, and any other value means slots 0 to 9.
std::string CRemoteProperties::AddGroup(int mainPage, const std::string& name) {
  if (name.empty()) return "Group names could not be empty.";
  const int base = mainPage == 2 ? 10 : 0;
  for (int s = base; s < base + 10; ++s)
    if (m_groups[static_cast<std::size_t>(s)].used && m_groups[static_cast<std::size_t>(s)].name == name)
      return "Duplicate Group names are not allowed.";
  for (int s = base; s < base + 10; ++s) {
    Group& g = m_groups[static_cast<std::size_t>(s)];
    // The favourites occupy one slot, which must stay free of groups. The main page that holds it
    // therefore has room for nine groups.
    if (g.used || s == m_favSlot) continue;
    g = Group{};
    g.used = true;
    g.name = name.substr(0, 5);
    m_changed = true;
    return "";
  }
  return "You have reached the limit of 10 groups.";
}

// Flips store their target as text, so whoever removes, renames or renumbers a page must call this
// to keep them in step. It matches the whole text and covers power flips, page flips and
// favourites. Both strings come in by reference, so pass a copy and not a flip out of the model,
// which could change halfway through the sweep. Setting m_changed is left to the caller.
void CRemoteProperties::ReplaceFlips(const std::string& target, const std::string& replacement) {
  for (Group& g : m_groups) {
    if (!g.used) continue;
    for (std::string* f : {&g.powerOff, &g.powerOn})
      if (*f == target) *f = replacement;
    for (GroupPage& p : g.pages)
      for (std::string& f : p.flips)
        if (f == target) f = replacement;
  }
  for (GroupPage& p : m_favourites)
    for (std::string& f : p.flips)
      if (f == target) f = replacement;
}

// An unused or out-of-range slot is ignored without marking a change, so callers can run this over
// a whole range of slots.
void CRemoteProperties::RemoveGroup(int slot) {
  if (slot < 0 || slot >= 20 || !m_groups[static_cast<std::size_t>(slot)].used) return;
  // The flips must be cleared while the group still has its name and pages, because PageTarget
  // builds the text to look for from them.
  for (int p = 0; p < static_cast<int>(m_groups[static_cast<std::size_t>(slot)].pages.size()); ++p)
    ReplaceFlips(PageTarget(slot, p), kNone);
  m_groups[static_cast<std::size_t>(slot)] = Group{};
  m_changed = true;
}

// The slot indexes the array unchecked and must be 0 to 19. An unused slot returns the empty
// string as success does, but gets no page.
std::string CRemoteProperties::AddGroupPage(int slot) {
  Group& g = m_groups[static_cast<std::size_t>(slot)];
  if (!g.used) return "";
  if (g.pages.size() >= 4) return "You have reached the maximum number of pages.";
  g.pages.emplace_back();
  m_changed = true;
  return "";
}

std::string CRemoteProperties::AddFavouritesPage() {
  if (m_favourites.size() >= 5) return "You have reached the maximum number of pages.";
  m_favourites.emplace_back();
  m_changed = true;
  return "";
}

void CRemoteProperties::RemoveGroupPage(int slot, int page) {
  Group& g = m_groups[static_cast<std::size_t>(slot)];
  if (!g.used || page < 0 || page >= static_cast<int>(g.pages.size())) return;
  // Flips to the removed page are cleared before the others shift. The other way round, PAGE3
  // would become PAGE2 and then be cleared with it. The shift runs upwards for a like reason: with
  // PAGE2 gone, PAGE3 becomes PAGE2 and then PAGE4 becomes PAGE3, whereas downwards both would end
  // as PAGE2.
  ReplaceFlips(PageTarget(slot, page), kNone);
  // Later pages move down by one, and the flips naming them follow.
  for (int p = page + 1; p < static_cast<int>(g.pages.size()); ++p)
    ReplaceFlips(PageTarget(slot, p), PageTarget(slot, p - 1));
  g.pages.erase(g.pages.begin() + page);
  m_changed = true;
}

// No flips need rewriting here, since a favourites page is not something a flip can lead to;
// FlipChoices offers main pages and group pages only.
void CRemoteProperties::RemoveFavouritesPage(int page) {
  if (m_favourites.size() <= 1 || page < 0 || page >= static_cast<int>(m_favourites.size())) return;
  m_favourites.erase(m_favourites.begin() + page);
  m_changed = true;
}

// Brings the ten slots of a main page in line with the labels: a label on an unused slot makes a
// group, an empty label on a used one removes it, and a different label renames it with its pages
// kept. The duplicate check runs before anything is touched, so a refused call changes nothing.
// Empty labels may repeat.
std::string CRemoteProperties::SaveMainLabels(int mainPage, const std::array<std::string, 10>& labels) {
  for (std::size_t i = 0; i < labels.size(); ++i)
    for (std::size_t j = i + 1; j < labels.size(); ++j)
      if (!labels[i].empty() && labels[i] == labels[j])
        return "Group names do not allow duplicates. Please change the name and save again.";
  const int base = mainPage == 2 ? 10 : 0;
  for (int i = 0; i < 10; ++i) {
    const int slot = base + i;
    Group& g = m_groups[static_cast<std::size_t>(slot)];
    const std::string& label = labels[static_cast<std::size_t>(i)];
    if (!g.used && !label.empty()) {
      g = Group{};
      g.used = true;
      g.name = label.substr(0, 5);
    } else if (g.used && label.empty()) {
      RemoveGroup(slot);
    } else if (g.used && Differ(g.name, label)) {
      // The old targets must be collected before the name changes, since PageTarget reads the
      // current name. With "TV" renamed to "DVD", a flip to "TV:PAGE1" then becomes "DVD:PAGE1".
      std::vector<std::string> before;
      for (int p = 0; p < static_cast<int>(g.pages.size()); ++p) before.push_back(PageTarget(slot, p));
      g.name = label.substr(0, 5);
      for (int p = 0; p < static_cast<int>(g.pages.size()); ++p)
        ReplaceFlips(before[static_cast<std::size_t>(p)], PageTarget(slot, p));
    }
  }
  m_changed = true;
  return "";
}

// Switching off deletes the groups in slots 10 to 19 along with the flips to their pages, then
// clears the flips to the page itself. Switching on only allows the page and creates no groups.
void CRemoteProperties::SetSecondMainPage(bool on) {
  if (!on)
    for (int s = 10; s < 20; ++s) RemoveGroup(s);
  if (!on) ReplaceFlips("MAIN_2", kNone);
  m_secondMain = on;
  // With infrared the choice "10" exists only without a second main page, so index 1 falls back to
  // 0 when the page is switched on.
  ClampIdIndex();
  m_changed = true;
}

void CRemoteProperties::SetInfrared(bool ir) {
  m_infrared = ir;
  // Going from radio to infrared shortens the list from sixteen choices to one or two, so an index
  // such as 5 would point past its end.
  ClampIdIndex();
  m_changed = true;
}

// An index outside the current list becomes 0, not the nearest valid one. Call it after any change
// to m_infrared or m_secondMain.
void CRemoteProperties::ClampIdIndex() {
  if (m_idIndex < 0 || m_idIndex >= static_cast<int>(IdChoices().size())) m_idIndex = 0;
}

void CRemoteProperties::SetFavouritesSlot(int slot) {
  if (slot < 0 || slot >= 20) return;
  // The slot cannot hold a group and the favourites at once, so its group goes, together with the
  // flips to its pages. The former slot becomes free for AddGroup.
  RemoveGroup(slot);
  m_favSlot = slot;
  m_changed = true;
}

// The position in this list is the id index kept in the model and the record. Radio gives sixteen
// entries from "00" to "F0" in steps of 16, so index 3 is "30" and index 15 is "F0".
std::vector<std::string> CRemoteProperties::IdChoices() const {
  std::vector<std::string> out{"00"};
  if (m_infrared) {
    if (!m_secondMain) out.push_back("10");
    return out;
  }
  char text[8];
  for (int i = 1; i <= 15; ++i) {
    std::snprintf(text, sizeof text, "%2X", i * 16);
    out.push_back(text);
  }
  return out;
}

// Makes the text that flips store. The page index counts from 0 and the text from 1. When the
// other main page has a group of the same name, a suffix tells which one is meant: with "TV" in
// slots 2 and 14, their first pages are "TV:PAGE1(1)" and "TV:PAGE1(2)". With only one "TV" it is
// plain "TV:PAGE1".
std::string CRemoteProperties::PageTarget(int slot, int page) const {
  const Group& g = m_groups[static_cast<std::size_t>(slot)];
  std::string target = g.name + ":PAGE" + std::to_string(page + 1);
  const int other = slot < 10 ? 10 : 0;
  for (int s = other; s < other + 10; ++s)
    if (m_groups[static_cast<std::size_t>(s)].used && m_groups[static_cast<std::size_t>(s)].name == g.name) {
      target += slot < 10 ? "(1)" : "(2)";
      break;
    }
  return target;
}

// A group without pages is not offered, since a flip leads to a page and not to a group.
std::vector<std::string> CRemoteProperties::FlipChoices() const {
  std::vector<std::string> out{kNone, "MAIN_1"};
  if (m_secondMain) out.push_back("MAIN_2");
  for (int s = 0; s < 20; ++s)
    for (int p = 0; p < static_cast<int>(m_groups[static_cast<std::size_t>(s)].pages.size()); ++p)
      if (m_groups[static_cast<std::size_t>(s)].used) out.push_back(PageTarget(s, p));
  return out;
}

// Group 20, one past the last slot, stands for the main pages, with page 0 or 1 choosing between
// them. No target, or one that cannot be resolved, gives -1 for both numbers.
KeyJump CRemoteProperties::TargetToJump(const std::string& target) const {
  if (target == "MAIN_1") return KeyJump{20, 0};
  if (target == "MAIN_2") return KeyJump{20, 1};
  if (target.empty() || target == kNone) return KeyJump{-1, -1};
  const std::size_t colon = target.find(':');
  if (colon == std::string::npos) return KeyJump{-1, -1};
  const std::string name = target.substr(0, colon);
  std::string rest = target.substr(colon + 1);
  int first = 0, last = 20;
  // A suffix narrows the search to one main page and is then cut off. For "TV:PAGE2(2)" the search
  // covers slots 10 to 19 and "PAGE2" remains, whose last digit gives page index 1. Without a
  // suffix all twenty slots are searched and the lowest match wins.
  if (rest.size() >= 3 && rest[rest.size() - 3] == '(') {
    last = rest.substr(rest.size() - 3) == "(1)" ? 10 : 20;
    first = last == 10 ? 0 : 10;
    rest.resize(rest.size() - 3);
  }
  int group = -1;
  for (int s = first; s < last && group < 0; ++s)
    if (m_groups[static_cast<std::size_t>(s)].used && m_groups[static_cast<std::size_t>(s)].name == name) group = s;
  // Reading one digit is enough because a group has at most four pages.
  const int page = rest.empty() ? -1 : rest.back() - '1';
  return KeyJump{group, group < 0 ? -1 : page};
}

// The reverse of TargetToJump. A negative page, a slot out of range or an unused group becomes
// none, so the used flags and names must be loaded before this is called.
std::string CRemoteProperties::JumpToTarget(const KeyJump& jump) const {
  if (jump.Group == 20) return jump.Page == 1 ? "MAIN_2" : "MAIN_1";
  if (jump.Group < 0 || jump.Group >= 20 || jump.Page < 0) return kNone;
  if (!m_groups[static_cast<std::size_t>(jump.Group)].used) return kNone;
  return PageTarget(jump.Group, jump.Page);
}

// ---- the dialog's model ------------------------------------------------------------

namespace {
constexpr const char* kSaveChanges = "Do you want to save the changes?";
}  // namespace

// Both callbacks are called without a test for being set, so the caller must supply them. The
// answer from m_ask decides whether an action goes ahead; m_tell only shows a message.
CZDLProjPropertiesModel::CZDLProjPropertiesModel(Ask ask, Tell tell) : m_ask(std::move(ask)), m_tell(std::move(tell)) {}

void CZDLProjPropertiesModel::Open(const RemoteData* record, int idWord, int favouritesSlot, bool secondMain,
                                   const std::string& panelName) {
  m_data.Open(record, idWord, favouritesSlot, secondMain);
  m_panelName = panelName.empty() ? "ZDL-500" : panelName;
  // The selection must go back to the root before Load, since the old one could name a group page
  // that the new data does not have.
  m_selected = CItemInfo{};
  m_changed = false;
  m_committed = false;
  Load();
}

// Lists the tree in display order, with unused slots left out. It also defines what may be
// selected, as Exists searches this list. The default item comes first, so a fallback to
// CItemInfo{} lands on an entry that exists.
std::vector<CItemInfo> CZDLProjPropertiesModel::Items() const {
  std::vector<CItemInfo> out{CItemInfo{}};
  for (int main = 1; main <= (m_data.HasSecondMainPage() ? 2 : 1); ++main) {
    out.push_back(CItemInfo{main == 1 ? CItemInfo::kMain1 : CItemInfo::kMain2, -1, -1});
    for (int slot = (main - 1) * 10; slot < main * 10; ++slot) {
      const auto& group = m_data.GroupAt(slot);
      if (!group.used) continue;
      out.push_back(CItemInfo{CItemInfo::kGroup, slot, -1});
      for (int p = 0; p < static_cast<int>(group.pages.size()); ++p)
        out.push_back(CItemInfo{CItemInfo::kGroupPage, slot, p});
    }
  }
  out.push_back(CItemInfo{CItemInfo::kFavourites, -1, -1});
  for (int p = 0; p < static_cast<int>(m_data.Favourites().size()); ++p)
    out.push_back(CItemInfo{CItemInfo::kFavouritesPage, -1, p});
  return out;
}

bool CZDLProjPropertiesModel::Exists(const CItemInfo& item) const {
  const std::vector<CItemInfo> items = Items();
  return std::find(items.begin(), items.end(), item) != items.end();
}

std::string CZDLProjPropertiesModel::ItemText(const CItemInfo& item) const {
  switch (item.m_nKind) {
    case CItemInfo::kRoot: return m_panelName;
    case CItemInfo::kMain1: return "MAIN_1";
    case CItemInfo::kMain2: return "MAIN_2";
    case CItemInfo::kGroup: return m_data.GroupAt(item.m_nSlot).name;
    case CItemInfo::kFavourites: return "FAV";
    default: return "PAGE" + std::to_string(item.m_nPage + 1);
  }
}

// Numbers run on across pages: the second main page starts at GRP11, and page index 2 of a group
// shows KEY21 to KEY30. Selections without labels get blank titles.
std::array<std::string, 10> CZDLProjPropertiesModel::LabelTitles() const {
  std::array<std::string, 10> out{};
  std::string prefix;
  int base = 0;
  switch (m_selected.m_nKind) {
    case CItemInfo::kMain1:
    case CItemInfo::kMain2:
      prefix = "GRP";
      base = m_selected.m_nKind == CItemInfo::kMain2 ? 10 : 0;
      break;
    case CItemInfo::kGroupPage:
      prefix = "KEY";
      base = 10 * m_selected.m_nPage;
      break;
    case CItemInfo::kFavouritesPage:
      prefix = "FAV";
      base = 10 * m_selected.m_nPage;
      break;
    default: return out;
  }
  for (int i = 0; i < 10; ++i) out[static_cast<std::size_t>(i)] = prefix + std::to_string(base + i + 1);
  return out;
}

std::string CZDLProjPropertiesModel::Title() const {
  switch (m_selected.m_nKind) {
    case CItemInfo::kRoot: return m_panelName;
    case CItemInfo::kMain1:
    case CItemInfo::kMain2: return m_panelName + ":" + ItemText(m_selected);
    case CItemInfo::kGroup:
      // A group's main page follows from its slot, so "TV" in slot 14 is titled "MAIN_2:TV".
      return std::string(m_selected.m_nSlot < 10 ? "MAIN_1" : "MAIN_2") + ":" + ItemText(m_selected);
    case CItemInfo::kGroupPage: return m_data.GroupAt(m_selected.m_nSlot).name + ":" + ItemText(m_selected);
    case CItemInfo::kFavourites: return "FAV";
    default: return "FAV:" + ItemText(m_selected);
  }
}

CZDLProjPropertiesModel::Controls CZDLProjPropertiesModel::GetControls() const {
  Controls c;
  const CRemoteProperties& data = m_data;
  switch (m_selected.m_nKind) {
    case CItemInfo::kRoot: break;
    case CItemInfo::kMain1:
    case CItemInfo::kMain2: {
      const int base = m_selected.m_nKind == CItemInfo::kMain2 ? 10 : 0;
      int groups = 0;
      for (int s = base; s < base + 10; ++s) groups += m_data.GroupAt(s).used ? 1 : 0;
      c.addGroup = groups < 10;
      c.saveLabels = c.clearLabels = c.labels = true;
      const int slot = m_data.GetFavouritesSlot();
      // The label of the favourites slot is hidden because no group may go there. Slot 13 hides
      // label 3 on the second main page and nothing on the first.
      if (slot >= base && slot < base + 10) c.hiddenLabel = slot - base;
      break;
    }
    case CItemInfo::kGroup:
      c.removeGroup = true;
      c.addPage = m_data.GroupAt(m_selected.m_nSlot).pages.size() < 4;
      c.saveLabels = c.clearLabels = c.flips = true;
      // A group has just two flips of its own, power off and power on, which Load puts into the
      // first two entries.
      c.powerFlipsOnly = true;
      break;
    case CItemInfo::kGroupPage:
      c.removePage = true;
      c.saveLabels = c.clearLabels = c.labels = c.flips = true;
      break;
    case CItemInfo::kFavourites: c.addPage = data.Favourites().size() < 5; break;
    case CItemInfo::kFavouritesPage:
      c.removePage = data.Favourites().size() > 1;
      c.saveLabels = c.clearLabels = c.labels = c.flips = true;
      break;
    default: break;
  }
  return c;
}

// Shows the id after the chosen one: index 3, which is "30", gives "40".
std::string CZDLProjPropertiesModel::SecondIdText() const {
  char text[8];
  std::snprintf(text, sizeof text, "%2X", (m_data.GetIdIndex() + 1) * 16);
  return text;
}

// Fills the shown labels and flips from the model and discards what was typed. Both are blanked
// first, so a selection that lacks one of them shows it empty. The selected slot and page are used
// as indexes unchecked, so the selection must be made valid before this is called.
void CZDLProjPropertiesModel::Load() {
  m_labels.fill("");
  m_flips.fill(CRemoteProperties::kNone);
  auto& data = m_data;
  switch (m_selected.m_nKind) {
    case CItemInfo::kMain1:
    case CItemInfo::kMain2: {
      const int base = m_selected.m_nKind == CItemInfo::kMain2 ? 10 : 0;
      for (int i = 0; i < 10; ++i) {
        const auto& group = data.GroupAt(base + i);
        m_labels[static_cast<std::size_t>(i)] = group.used ? group.name : "";
      }
      break;
    }
    case CItemInfo::kGroup:
      m_flips[0] = data.GroupAt(m_selected.m_nSlot).powerOff;
      m_flips[1] = data.GroupAt(m_selected.m_nSlot).powerOn;
      break;
    case CItemInfo::kGroupPage: {
      const auto& page = data.GroupAt(m_selected.m_nSlot).pages[static_cast<std::size_t>(m_selected.m_nPage)];
      m_labels = page.labels;
      m_flips = page.flips;
      break;
    }
    case CItemInfo::kFavouritesPage: {
      const auto& page = data.Favourites()[static_cast<std::size_t>(m_selected.m_nPage)];
      m_labels = page.labels;
      m_flips = page.flips;
      break;
    }
    default: break;
  }
}

// Finds edits by loading the stored values over the shown ones and comparing, then puts the shown
// ones back. Any field that Load fills is thus covered without a separate comparison.
bool CZDLProjPropertiesModel::HasPendingEdits() const {
  auto* self = const_cast<CZDLProjPropertiesModel*>(this);
  const std::array<std::string, 10> labels = m_labels, flips = m_flips;
  const CItemInfo selected = m_selected;
  self->Load();
  const bool differ = labels != m_labels || flips != m_flips;
  self->m_labels = labels;
  self->m_flips = flips;
  self->m_selected = selected;
  return differ;
}

// Writes the shown fields into the model, in the same layout that Load reads. If the labels of a
// main page are refused, the user gets the message and the model stays unchanged.
void CZDLProjPropertiesModel::StoreShown(bool commit) {
  switch (m_selected.m_nKind) {
    case CItemInfo::kMain1:
    case CItemInfo::kMain2: {
      const int main = m_selected.m_nKind == CItemInfo::kMain2 ? 2 : 1;
      // Must be noted before SaveMainLabels, which marks the new groups as used; afterwards they
      // could not be told from the old ones.
      std::vector<bool> wasUsed;
      for (int i = 0; i < 10; ++i) wasUsed.push_back(m_data.GroupAt((main - 1) * 10 + i).used);
      const std::string message = m_data.SaveMainLabels(main, m_labels);
      if (!message.empty()) {
        m_tell(message);
        return;
      }
      // On commit a new group gets its first page.
      if (commit)
        for (int i = 0; i < 10; ++i)
          if (!wasUsed[static_cast<std::size_t>(i)] && m_data.GroupAt((main - 1) * 10 + i).used)
            m_data.AddGroupPage((main - 1) * 10 + i);
      break;
    }
    case CItemInfo::kGroup:
      m_data.GroupAt(m_selected.m_nSlot).powerOff = m_flips[0];
      m_data.GroupAt(m_selected.m_nSlot).powerOn = m_flips[1];
      m_changed = true;
      break;
    case CItemInfo::kGroupPage: {
      auto& page = m_data.GroupAt(m_selected.m_nSlot).pages[static_cast<std::size_t>(m_selected.m_nPage)];
      page.labels = m_labels;
      page.flips = m_flips;
      m_changed = true;
      break;
    }
    case CItemInfo::kFavouritesPage: {
      auto& page = m_data.Favourites()[static_cast<std::size_t>(m_selected.m_nPage)];
      page.labels = m_labels;
      page.flips = m_flips;
      m_changed = true;
      break;
    }
    default: break;
  }
}

void CZDLProjPropertiesModel::Select(const CItemInfo& item) {
  if (!Exists(item)) return;
  if (HasPendingEdits() && m_ask(kSaveChanges)) StoreShown(false);
  // Checked again because storing can remove the very item asked for: clearing a label on the main
  // page and then clicking that group deletes the group. The root is selected in that case.
  m_selected = Exists(item) ? item : CItemInfo{};
  Load();
}

// Everything but the second main page counts as main page 1, even a selected group in slot 10 or
// above.
int CZDLProjPropertiesModel::MainOfSelection() const { return m_selected.m_nKind == CItemInfo::kMain2 ? 2 : 1; }

void CZDLProjPropertiesModel::AddGroup(const CZDLAddDeviceModel& name) {
  if (const std::string empty = name.Validate(); !empty.empty()) {
    m_tell(empty);
    return;
  }
  const std::string message = m_data.AddGroup(MainOfSelection(), name.GetName());
  if (!message.empty()) {
    m_tell(message);
    return;
  }
  if (m_selected.m_nKind == CItemInfo::kMain1 || m_selected.m_nKind == CItemInfo::kMain2) {
    // The new name shows in its label; other edits stay as typed.
    const int base = MainOfSelection() == 2 ? 10 : 0;
    for (int i = 0; i < 10; ++i) {
      const auto& group = m_data.GroupAt(base + i);
      if (group.used && group.name == name.GetName()) m_labels[static_cast<std::size_t>(i)] = group.name;
    }
  }
}

void CZDLProjPropertiesModel::RemoveGroup() {
  if (m_selected.m_nKind != CItemInfo::kGroup) return;
  const int slot = m_selected.m_nSlot;
  m_data.RemoveGroup(slot);
  // The selected group is gone, so the selection moves to the main page that held it before Load
  // reads the model again.
  m_selected = CItemInfo{slot < 10 ? CItemInfo::kMain1 : CItemInfo::kMain2, -1, -1};
  Load();
}

void CZDLProjPropertiesModel::AddPage() {
  std::string message;
  CItemInfo added;
  if (m_selected.m_nKind == CItemInfo::kGroup) {
    message = m_data.AddGroupPage(m_selected.m_nSlot);
    // Worked out after the page was added, so the size less one is the index of the new page. If
    // adding failed, the item is dropped unused.
    added = CItemInfo{CItemInfo::kGroupPage, m_selected.m_nSlot,
                      static_cast<int>(m_data.GroupAt(m_selected.m_nSlot).pages.size()) - 1};
  } else if (m_selected.m_nKind == CItemInfo::kFavourites) {
    message = m_data.AddFavouritesPage();
    added = CItemInfo{CItemInfo::kFavouritesPage, -1, static_cast<int>(m_data.Favourites().size()) - 1};
  } else {
    return;
  }
  if (!message.empty()) {
    m_tell(message);
    return;
  }
  m_selected = added;
  Load();
}

void CZDLProjPropertiesModel::RemovePage() {
  if (m_selected.m_nKind == CItemInfo::kGroupPage) {
    m_data.RemoveGroupPage(m_selected.m_nSlot, m_selected.m_nPage);
    // The removed index may now be past the end or name the page that moved down, so the selection
    // goes up to the parent before Load.
    m_selected = CItemInfo{CItemInfo::kGroup, m_selected.m_nSlot, -1};
  } else if (m_selected.m_nKind == CItemInfo::kFavouritesPage && m_data.Favourites().size() > 1) {
    m_data.RemoveFavouritesPage(m_selected.m_nPage);
    m_selected = CItemInfo{CItemInfo::kFavourites, -1, -1};
  } else {
    return;
  }
  Load();
}

void CZDLProjPropertiesModel::SaveLabels() {
  StoreShown(false);
  // Reloading shows what was really stored, for example "LIGHT" after typing "LIGHTS", since names
  // are cut to five characters.
  Load();
}

// On a main page this deletes the groups from the model at once, with their pages and the flips to
// them. On a group or favourites page it only blanks the shown fields, and the model changes when
// they are stored.
void CZDLProjPropertiesModel::ClearLabels() {
  if (m_selected.m_nKind == CItemInfo::kMain1 || m_selected.m_nKind == CItemInfo::kMain2) {
    const int base = MainOfSelection() == 2 ? 10 : 0;
    for (int s = base; s < base + 10; ++s) m_data.RemoveGroup(s);
  }
  m_labels.fill("");
  if (m_selected.m_nKind == CItemInfo::kGroupPage || m_selected.m_nKind == CItemInfo::kFavouritesPage)
    m_flips.fill(CRemoteProperties::kNone);
}

void CZDLProjPropertiesModel::EnableSecondMainPage(bool on) {
  if (on == m_data.HasSecondMainPage()) return;
  m_changed = true;
  if (!on && !m_ask("Are you sure you want to remove MAIN2.")) return;
  m_data.SetSecondMainPage(on);
  // Load runs only if the selected item vanished with the page. Otherwise the fields stay as
  // typed.
  if (!Exists(m_selected)) {
    m_selected = CItemInfo{};
    Load();
  }
}

void CZDLProjPropertiesModel::SelectId(int index) {
  if (index < 0 || index >= static_cast<int>(IdChoices().size())) return;
  // Index 15 is "F0", which has no following id left for a second main page. The page is therefore
  // removed first, and a refusal leaves the id as it was.
  if (index == 15 && m_data.HasSecondMainPage()) {
    if (!m_ask("MAIN2 is not avalible if ID is F0. Are you sure you want to remove MAIN2.")) return;
    EnableSecondMainPageAfterYes();
  }
  m_data.SetIdIndex(index);
  m_changed = true;
}

// Removes the page without asking, because SelectId has already put its own question.
void CZDLProjPropertiesModel::EnableSecondMainPageAfterYes() {
  m_data.SetSecondMainPage(false);
  if (!Exists(m_selected)) {
    m_selected = CItemInfo{};
    Load();
  }
}

void CZDLProjPropertiesModel::SetInfrared(bool infrared) {
  m_data.SetInfrared(infrared);
  m_changed = true;
}

void CZDLProjPropertiesModel::SetFavouritesSlot(int slot) {
  if (slot < 0 || slot >= 20 || slot == m_data.GetFavouritesSlot()) return;
  const auto& group = m_data.GroupAt(slot);
  // The user is asked only if the slot holds a group, since taking the slot deletes that group and
  // its pages.
  if (group.used &&
      !m_ask("The group " + group.name + " and pages will not available to use. Do you wand to delete them?"))
    return;
  m_data.SetFavouritesSlot(slot);
  m_changed = true;
  if (!Exists(m_selected)) {
    m_selected = CItemInfo{};
    Load();
  }
}

RemoteData CZDLProjPropertiesModel::CommitToProject() {
  m_committed = true;
  // Edits still on screen are offered for saving before the record is built, or they would be
  // missing from it. Passing true gives each group newly made from a label its first page.
  if (HasPendingEdits() && m_ask(kSaveChanges)) StoreShown(true);
  m_record = m_data.Commit();
  return m_record;
}

}  // namespace qv::remote

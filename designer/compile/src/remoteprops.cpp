// The model of the handheld remote's project properties.
#include "qvcompile/remoteprops.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace qv::remote {
namespace {

// Reads a fixed-width field that need not end in a null. At most five characters are kept, then
// the padding goes: "   TV" in the right column gives "TV", "A    " in the left gives "A", and
// blanks alone give an empty string.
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

CRemoteProperties::CRemoteProperties() { m_favourites.resize(1); }

// Works in two passes over the groups: names, pages and labels first, then flips. With no record
// the model keeps 20 unused groups and one blank favourites page.
void CRemoteProperties::Open(const RemoteData* record, int idWord, int favouritesSlot, bool secondMain) {
  // Bit 15 holds the mode and the lower 15 bits the index, so 0x8003 opens as infrared with index
  // 3.
  m_infrared = (idWord & 0x8000) != 0;
  m_idIndex = idWord & 0x7FFF;
  m_favSlot = favouritesSlot;
  m_secondMain = secondMain;
  m_groups = {};
  m_favourites.assign(1, GroupPage{});
  if (!record) return;
  // Without a second main page only slots 0 to 9 are read; slots 10 to 19 stay unused, and jumps
  // to them open as "(NONE)".
  for (int g = 0; g < (secondMain ? 20 : 10); ++g) {
    const RemoteGroup& source = record->Groups[g];
    // Slots 5 to 9 of each main page form the right column, whose names are padded on the left;
    // slot 16 gives 6 and belongs there.
    const std::string name = Trim(source.Name, 8, (g % 10) >= 5);
    if (name.empty()) continue;
    bool taken = false;
    // Only earlier slots of the same main page are compared, and the first group keeps the name.
    // The same name on the other main page is allowed, because PageTarget tells the two apart with
    // a suffix.
    for (int o = (g / 10) * 10; o < g; ++o) taken = taken || (m_groups[static_cast<std::size_t>(o)].used && m_groups[static_cast<std::size_t>(o)].name == name);
    if (taken) continue;
    Group& group = m_groups[static_cast<std::size_t>(g)];
    group.used = true;
    group.name = name;
    group.pages.resize(static_cast<std::size_t>(std::clamp(source.PageCount, 0, 4)));
    for (std::size_t p = 0; p < group.pages.size(); ++p)
      for (int i = 0; i < 10; ++i)
        group.pages[p].labels[static_cast<std::size_t>(i)] =
            Trim(source.Labels[10 * p + static_cast<std::size_t>(i)], 6, i >= 5);
  }
  // Flips are held as text made from group names, so this pass must wait until all groups are in
  // place: group 0 may jump to group 6, and a jump to an unused group would turn into "(NONE)".
  for (int g = 0; g < 20; ++g) {
    Group& group = m_groups[static_cast<std::size_t>(g)];
    if (!group.used) continue;
    const RemoteGroup& source = record->Groups[g];
    // Jump 35 is the power-off flip, jump 0 the power-on flip, and the soft keys start at 36 with
    // ten per page: key 2 of the second page is 36 + 10 + 2 = 48. Commit uses the same layout.
    group.powerOff = JumpToTarget(source.Jumps[35]);
    group.powerOn = JumpToTarget(source.Jumps[0]);
    for (std::size_t p = 0; p < group.pages.size(); ++p)
      for (int i = 0; i < 10; ++i)
        group.pages[p].flips[static_cast<std::size_t>(i)] = JumpToTarget(source.Jumps[36 + 10 * p + static_cast<std::size_t>(i)]);
  }
  // At least one favourites page exists even when the record counts none, and a count above 5 is
  // cut to 5.
  m_favourites.assign(static_cast<std::size_t>(std::clamp(record->FavPageCount, 1, 5)), GroupPage{});
  for (std::size_t p = 0; p < m_favourites.size(); ++p)
    for (int i = 0; i < 10; ++i) {
      const RemoteFavorite& f = record->Favorites[10 * p + static_cast<std::size_t>(i)];
      m_favourites[p].labels[static_cast<std::size_t>(i)] = Trim(f.Name, 8, i >= 5);
      m_favourites[p].flips[static_cast<std::size_t>(i)] = JumpToTarget(KeyJump{f.Group, f.Page});
    }
}

// Reverses Open: the text targets are resolved to group and page numbers here, so a flip that
// names no existing group is stored as -1, -1.
RemoteData CRemoteProperties::Commit() const {
  RemoteData d;
  d.FavPageCount = static_cast<int>(m_favourites.size());
  InitRemoteData(d);
  d.MainCount = m_secondMain ? 2 : 1;
  // Joins what Open took apart: index 3 with infrared gives 0x8003 again.
  d.IdWord = m_idIndex | (m_infrared ? 0x8000 : 0);
  d.RfFlag = m_infrared ? 0 : 1;
  d.FavGroup = m_favSlot;
  d.SecondId = d.IdWord + 1;
  for (int g = 0; g < 20; ++g) {
    const Group& group = m_groups[static_cast<std::size_t>(g)];
    // An unused slot keeps what InitRemoteData put there.
    if (!group.used) continue;
    WriteFixedField(d.Groups[g].Name, group.name.c_str(), (g % 10) >= 5);
    d.Groups[g].PageCount = static_cast<int>(group.pages.size());
    d.Groups[g].Jumps[35] = TargetToJump(group.powerOff);
    d.Groups[g].Jumps[0] = TargetToJump(group.powerOn);
    for (std::size_t p = 0; p < group.pages.size(); ++p)
      for (int i = 0; i < 10; ++i) {
        WriteFixedField(d.Groups[g].Labels[10 * p + static_cast<std::size_t>(i)],
                        group.pages[p].labels[static_cast<std::size_t>(i)].c_str(), i >= 5);
        d.Groups[g].Jumps[36 + 10 * p + static_cast<std::size_t>(i)] = TargetToJump(group.pages[p].flips[static_cast<std::size_t>(i)]);
      }
  }
  for (std::size_t p = 0; p < m_favourites.size(); ++p)
    for (int i = 0; i < 10; ++i) {
      RemoteFavorite& f = d.Favorites[10 * p + static_cast<std::size_t>(i)];
      WriteFixedField(f.Name, m_favourites[p].labels[static_cast<std::size_t>(i)].c_str(), i >= 5);
      const KeyJump j = TargetToJump(m_favourites[p].flips[static_cast<std::size_t>(i)]);
      f.Group = j.Group;
      f.Page = j.Page;
    }
  return d;
}

// Takes the lowest free slot of the main page; a mainPage other than 2 means the first. Names need
// to be unique within one main page only.
std::string CRemoteProperties::AddGroup(int mainPage, const std::string& name) {
  if (name.empty()) return "Group names could not be empty.";
  const int base = mainPage == 2 ? 10 : 0;
  for (int s = base; s < base + 10; ++s)
    if (m_groups[static_cast<std::size_t>(s)].used && m_groups[static_cast<std::size_t>(s)].name == name)
      return "Duplicate Group names are not allowed.";
  for (int s = base; s < base + 10; ++s) {
    Group& g = m_groups[static_cast<std::size_t>(s)];
    // The favourites slot is reserved, so the main page that holds it has room for nine groups
    // here.
    if (g.used || s == m_favSlot) continue;
    g = Group{};
    g.used = true;
    g.name = name.substr(0, 5);
    m_changed = true;
    return "";
  }
  return "You have reached the limit of 10 groups.";
}

// Matches the full target text in the power flips and soft keys of used groups and in the
// favourites. Callers that rename or remove something must build the old target before they change
// the name it is made from.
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

void CRemoteProperties::RemoveGroup(int slot) {
  if (slot < 0 || slot >= 20 || !m_groups[static_cast<std::size_t>(slot)].used) return;
  // Runs while the group still has its name, since PageTarget reads it; once the slot is reset the
  // old targets could not be built.
  for (int p = 0; p < static_cast<int>(m_groups[static_cast<std::size_t>(slot)].pages.size()); ++p)
    ReplaceFlips(PageTarget(slot, p), kNone);
  m_groups[static_cast<std::size_t>(slot)] = Group{};
  m_changed = true;
}

// The slot must be 0 to 19. An unused slot answers "" although no page is added.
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
  // This must come before the shift. When PAGE2 is removed, its flips are cleared first and only
  // then does PAGE3 become PAGE2; the other way round the moved flips would be cleared too. The
  // shift runs upwards for the same reason, so that PAGE4 does not fall through to PAGE2.
  ReplaceFlips(PageTarget(slot, page), kNone);
  // Later pages move down by one, and the flips naming them follow.
  for (int p = page + 1; p < static_cast<int>(g.pages.size()); ++p)
    ReplaceFlips(PageTarget(slot, p), PageTarget(slot, p - 1));
  g.pages.erase(g.pages.begin() + page);
  m_changed = true;
}

void CRemoteProperties::RemoveFavouritesPage(int page) {
  // The last favourites page cannot be removed, which keeps the count at 1 to 5.
  if (m_favourites.size() <= 1 || page < 0 || page >= static_cast<int>(m_favourites.size())) return;
  // No flips need changing, as no target names a favourites page.
  m_favourites.erase(m_favourites.begin() + page);
  m_changed = true;
}

// The position of a label decides its slot: label 6 of main page 2 is slot 16. Duplicates are
// looked for before anything changes, so a refused call leaves the model as it was.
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
      // The old targets are collected before the new name is set, because flips are found by their
      // text. Renaming "TV" to "Tele" then turns "TV:PAGE1" into "Tele:PAGE1".
      std::vector<std::string> before;
      for (int p = 0; p < static_cast<int>(g.pages.size()); ++p) before.push_back(PageTarget(slot, p));
      g.name = label.substr(0, 5);
      for (int p = 0; p < static_cast<int>(g.pages.size()); ++p)
        ReplaceFlips(before[static_cast<std::size_t>(p)], PageTarget(slot, p));
    }
  }
  // An accepted save counts as a change even when the labels are the same as before.
  m_changed = true;
  return "";
}

void CRemoteProperties::SetSecondMainPage(bool on) {
  // Going through RemoveGroup also clears the flips that lead to these groups' pages.
  if (!on)
    for (int s = 10; s < 20; ++s) RemoveGroup(s);
  if (!on) ReplaceFlips("MAIN_2", kNone);
  m_secondMain = on;
  m_changed = true;
}

void CRemoteProperties::SetFavouritesSlot(int slot) {
  if (slot < 0 || slot >= 20) return;
  // Any group in the chosen slot is dropped with its pages, and flips to them become "(NONE)".
  RemoveGroup(slot);
  m_favSlot = slot;
  m_changed = true;
}

std::vector<std::string> CRemoteProperties::IdChoices() const {
  std::vector<std::string> out{"00"};
  if (m_infrared) {
    if (!m_secondMain) out.push_back("10");
    return out;
  }
  char text[8];
  for (int i = 1; i <= 15; ++i) {
    // The values are multiples of 16 in hexadecimal: 1 gives "10" and 15 gives "F0", so there are
    // always two digits.
    std::snprintf(text, sizeof text, "%2X", i * 16);
    out.push_back(text);
  }
  return out;
}

// Builds the text form of a page, counted from 1: slot 0 named "TV", page 0, gives "TV:PAGE1".
// When the other main page has a group of the same name, "(1)" or "(2)" is added for the main page
// meant.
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

std::vector<std::string> CRemoteProperties::FlipChoices() const {
  std::vector<std::string> out{kNone, "MAIN_1"};
  if (m_secondMain) out.push_back("MAIN_2");
  for (int s = 0; s < 20; ++s)
    for (int p = 0; p < static_cast<int>(m_groups[static_cast<std::size_t>(s)].pages.size()); ++p)
      if (m_groups[static_cast<std::size_t>(s)].used) out.push_back(PageTarget(s, p));
  return out;
}

// Group 20 stands for the main pages, with page 0 or 1. Other targets are taken apart:
// "TV:PAGE2(2)" searches slots 10 to 19 for "TV" and gives page 1. Without a suffix all 20 slots
// are searched and the lowest match wins.
KeyJump CRemoteProperties::TargetToJump(const std::string& target) const {
  if (target == "MAIN_1") return KeyJump{20, 0};
  if (target == "MAIN_2") return KeyJump{20, 1};
  if (target.empty() || target == kNone) return KeyJump{-1, -1};
  const std::size_t colon = target.find(':');
  if (colon == std::string::npos) return KeyJump{-1, -1};
  const std::string name = target.substr(0, colon);
  std::string rest = target.substr(colon + 1);
  int first = 0, last = 20;
  if (rest.size() >= 3 && rest[rest.size() - 3] == '(') {
    last = rest.substr(rest.size() - 3) == "(1)" ? 10 : 20;
    first = last == 10 ? 0 : 10;
    rest.resize(rest.size() - 3);
  }
  int group = -1;
  for (int s = first; s < last && group < 0; ++s)
    if (m_groups[static_cast<std::size_t>(s)].used && m_groups[static_cast<std::size_t>(s)].name == name) group = s;
  // One digit is enough, since a group has at most four pages; '2' minus '1' gives page 1.
  const int page = rest.empty() ? -1 : rest.back() - '1';
  return KeyJump{group, group < 0 ? -1 : page};
}

// The reverse of TargetToJump. It reads the current group names, so the groups must be loaded
// before it is called.
std::string CRemoteProperties::JumpToTarget(const KeyJump& jump) const {
  if (jump.Group == 20) return jump.Page == 1 ? "MAIN_2" : "MAIN_1";
  if (jump.Group < 0 || jump.Group >= 20 || jump.Page < 0) return kNone;
  if (!m_groups[static_cast<std::size_t>(jump.Group)].used) return kNone;
  return PageTarget(jump.Group, jump.Page);
}

}  // namespace qv::remote

// The handheld remote's screens as the configuration tool arranges them:
// a main page whose soft keys open up to twenty page groups of up to four
// pages of ten soft keys, and up to five favourites pages whose keys flip
// to a group's page. All of it lives in the project's remote block; its
// texts are fixed five-character fields, left-aligned for the first five
// groups and keys, right-aligned for the others.
#include <algorithm>

#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvpanelcaps/pnl.h"
#include "qvshell/toolremote.h"
#include "qvshell/toollink.h"

namespace qv::automation {

namespace {

constexpr int kGroups = CRemoteData::kDevices;  // 20
constexpr int kGroupPages = 4;
constexpr int kFavouritePages = 5;
constexpr int kKeysPerPage = 10;
constexpr int kLabel = 5;
constexpr const char* kFavourites = "ZDL500FAV";
constexpr const char* kMain = "ZDL500MAIN";
constexpr const char* kNoFlip = "(NONE)";

// The first five groups, and the first five keys of a page, are
// left-aligned.
bool LeftAligned(int zeroBased) { return zeroBased < 5; }

// Strips spaces from the padded side only, so a space typed at the other end of the text survives.
// A field of nothing but blanks becomes empty, which is how an unnamed group is recognised.
CString Trimmed(const CString& field, bool left) {
  CString text = field;
  if (left)
    text.TrimRight(' ');
  else
    text.TrimLeft(' ');
  return text;
}

// The group number is zero-based and goes unchecked into the array, so callers must keep it within
// 0 to 19.
CString GroupName(const CRemoteData& remote, int group) {
  return Trimmed(remote.devices[static_cast<size_t>(group)].label, LeftAligned(group));
}

// The stored text begins with the given one (byte for byte over its
// length); a longer given text never matches.
bool BeginsWith(const CString& stored, const CString& given) {
  // An empty given text matches any stored text, an empty one included; callers that care must
  // test for that themselves.
  return given.GetLength() <= stored.GetLength() && stored.Left(given.GetLength()) == given;
}

// A soft key's label place: key k of page p.
int KeyIndex(int page, int key) { return (page - 1) * kKeysPerPage + (key - 1); }

// Page and key are both one-based, and KeyIndex relies on this check having passed. With a page
// count of 0 no page is valid.
bool ValidKey(int page, int pages, int key) { return page >= 1 && page <= pages && key >= 1 && key <= kKeysPerPage; }

}  // namespace

// Does nothing when the block already exists, so setters can call it first without losing data.
void CToolRemote::EnsureRemoteData(CPrjData& data) {
  if (data.m_pRemote) return;
  auto remote = std::make_unique<CRemoteData>();
  remote->header[4] = 1;  // main pages
  remote->header[5] = 1;  // favourites pages
  data.m_nDeviceBanks = 1;
  // The number of favourites pages is held twice, here and in header[5]. SetSoftkeyLabel checks
  // against this one, GetSoftkeyLabel and RemoveGroupOrPage against header[5], so both must change
  // together.
  data.m_nMacroBanks = 1;
  for (CRemoteData::Device& group : remote->devices)
    for (CString& label : group.names) WriteRemoteLabel(label, CString(), true);
  for (CRemoteData::Macro& key : remote->macros) WriteRemoteLabel(key.label, CString(), true);
  data.m_pRemote = std::move(remote);
}

// Pads or cuts to exactly five characters. "AB" is stored as "AB" plus three blanks when
// left-aligned and as three blanks plus "AB" otherwise; "VOLUME" becomes "VOLUM" either way, as
// the cut keeps the beginning.
void CToolRemote::WriteRemoteLabel(CString& field, const CString& text, bool left) {
  const int n = std::min(text.GetLength(), kLabel);
  if (left)
    field = text.Left(n) + CString(' ', kLabel - n);
  else
    field = CString(' ', kLabel - n) + text.Left(n);
}

// The page is zero-based here, unlike in KeyIndex: page 1 covers labels 10 to 19. Numbers out of
// range are ignored silently.
void CToolRemote::BlankGroupPage(CPrjData& data, int group, int page) {
  if (!data.m_pRemote || group < 0 || group >= kGroups || page < 0 || page >= kGroupPages) return;
  CRemoteData::Device& g = data.m_pRemote->devices[static_cast<size_t>(group)];
  for (int k = 0; k < kKeysPerPage; ++k)
    WriteRemoteLabel(g.names[static_cast<size_t>(page * kKeysPerPage + k)], CString(), true);
}

// Returns the field with its padding, whereas GroupName trims it.
CString CToolRemote::GetRemoteGroupName(int group) const {
  const CPrjData* data = m_link.m_pDocument ? m_link.m_pDocument->GetPrjData() : nullptr;
  if (!data || !data->m_pRemote || group < 0 || group >= kGroups) return CString();
  return data->m_pRemote->devices[static_cast<size_t>(group)].label;
}

// The name may be just the beginning of a label, and the lowest matching group wins: "TV" finds
// "TV2" if that comes before "TV". The search covers the first `groups` places, which must not
// exceed kGroups.
int CToolRemote::FindRemoteGroup(const CString& name, int groups) const {
  const CPrjData* data = m_link.m_pDocument ? m_link.m_pDocument->GetPrjData() : nullptr;
  if (!data || !data->m_pRemote) return -1;
  for (int g = 0; g < groups; ++g)
    if (BeginsWith(GroupName(*data->m_pRemote, g), name)) return g;
  return -1;
}

namespace {

// A group emptied: no name, no pages, its labels blank (its hard-key
// flips stay).
void ClearGroup(CPrjData& data, int group) {
  CRemoteData::Device& g = data.m_pRemote->devices[static_cast<size_t>(group)];
  // Taken before the count is reset below, because the loop needs it to know how many labels to
  // blank. The clamp keeps a bad stored count from running past the label array.
  const int pages = std::clamp(g.pageCount, 0, kGroupPages);
  CToolRemote::WriteRemoteLabel(g.label, CString(), true);
  g.pageCount = 0;
  for (int i = 0; i < pages * kKeysPerPage; ++i)
    CToolRemote::WriteRemoteLabel(g.names[static_cast<size_t>(i)], CString(), true);
}

// Moves the labels of the pages after `page` one page down and blanks the
// last one.
void ShiftPagesDown(std::array<CString, CRemoteData::kNamesPerDevice>& labels, int page, int count) {
  // Pages must be copied in ascending order, so that each one is read before it is overwritten.
  // Removing page 2 of 4 copies 3 to 2 and 4 to 3, then blanks 4; removing the last page only
  // blanks it. A key keeps its number, and therefore its alignment.
  for (int p = page + 1; p <= count; ++p)
    for (int k = 1; k <= kKeysPerPage; ++k)
      CToolRemote::WriteRemoteLabel(labels[static_cast<size_t>(KeyIndex(p - 1, k))],
                                    Trimmed(labels[static_cast<size_t>(KeyIndex(p, k))], LeftAligned(k - 1)),
                                    LeftAligned(k - 1));
  for (int k = 1; k <= kKeysPerPage; ++k)
    CToolRemote::WriteRemoteLabel(labels[static_cast<size_t>(KeyIndex(count, k))], CString(), true);
}

}  // namespace

// With number 0 a page is appended to the group already bearing the name; with 1 to 20 that group
// is given the name. The favourites name adds a favourites page and ignores the number.
BOOL CToolRemote::AddPageOrGroup(const CString& name, int number) {
  if (!m_link.m_pDocument) return FALSE;
  CPrjData& data = *m_link.m_pDocument->GetPrjData();
  EnsureRemoteData(data);
  CRemoteData& remote = *data.m_pRemote;
  if (name == kFavourites) {
    if (data.m_nMacroBanks >= kFavouritePages) return FALSE;
    ++data.m_nMacroBanks;
    ++remote.header[5];
    m_link.m_pDocument->SetProjectModified(TRUE, FALSE);
    return TRUE;
  }
  if (name == kMain) return FALSE;
  if (number == 0) {
    for (int g = 0; g < kGroups; ++g) {
      CRemoteData::Device& group = remote.devices[static_cast<size_t>(g)];
      // The whole trimmed label must match here, not just its beginning. A group that already has
      // four pages is passed over, so a later one of the same name can still take the page.
      if (GroupName(remote, g) != name || group.pageCount >= kGroupPages) continue;
      // The old count is also the zero-based index of the new page, so the blanking has to come
      // before the increment: with 2 pages, labels 20 to 29 are blanked and the count becomes 3.
      BlankGroupPage(data, g, std::max(group.pageCount, 0));
      group.pageCount = std::max(group.pageCount, 0) + 1;
      m_link.m_pDocument->SetProjectModified(TRUE, FALSE);
      return TRUE;
    }
    return FALSE;
  }
  if (number < 1 || number > kGroups) return FALSE;
  CRemoteData::Device& group = remote.devices[static_cast<size_t>(number - 1)];
  // A group that already has pages keeps them and their labels, so the same call also renames a
  // group.
  if (group.pageCount == 0) group.pageCount = 1;
  WriteRemoteLabel(group.label, name, LeftAligned(number - 1));
  m_link.m_pDocument->SetProjectModified(TRUE, FALSE);
  return TRUE;
}

// Page 0 removes a whole group, any other number one page of it. Favourites pages can only be
// removed singly.
BOOL CToolRemote::RemoveGroupOrPage(const CString& name, int page) {
  if (!m_link.m_pDocument || !m_link.m_pDocument->GetPrjData()->m_pRemote) return FALSE;
  CPrjData& data = *m_link.m_pDocument->GetPrjData();
  CRemoteData& remote = *data.m_pRemote;
  if (name == kFavourites) {
    const int n = std::clamp(remote.header[5], 0, kFavouritePages);
    // The last remaining page cannot be removed, so the count does not drop to zero here.
    if (page < 1 || page > n || (page == 1 && n == 1)) return FALSE;
    for (int p = page + 1; p <= n; ++p)
      for (int k = 1; k <= kKeysPerPage; ++k) {
        CRemoteData::Macro& to = remote.macros[static_cast<size_t>(KeyIndex(p - 1, k))];
        const CRemoteData::Macro& from = remote.macros[static_cast<size_t>(KeyIndex(p, k))];
        // The flip target moves along with the label, so each key still does what it says.
        to.values[0] = from.values[0];
        to.values[1] = from.values[1];
        WriteRemoteLabel(to.label, Trimmed(from.label, LeftAligned(k - 1)), LeftAligned(k - 1));
      }
    for (int k = 1; k <= kKeysPerPage; ++k) {
      CRemoteData::Macro& last = remote.macros[static_cast<size_t>(KeyIndex(n, k))];
      // -1 in both values means no flip; FormatPageFlip turns it into "(NONE)".
      last.values[0] = last.values[1] = -1;
      WriteRemoteLabel(last.label, CString(), true);
    }
    --remote.header[5];
    --data.m_nMacroBanks;
    m_link.m_pDocument->SetProjectModified(TRUE, FALSE);
    return TRUE;
  }
  if (name == kMain) return FALSE;
  if (page != 0) {
    const int g = FindRemoteGroup(name, kGroups);
    if (g < 0) return FALSE;
    CRemoteData::Device& group = remote.devices[static_cast<size_t>(g)];
    const int c = std::clamp(group.pageCount, 0, kGroupPages);
    if (page < 1 || page > c || (page == 1 && c == 1)) return FALSE;
    ShiftPagesDown(group.names, page, c);
    group.pageCount = c - 1;
    m_link.m_pDocument->SetProjectModified(TRUE, FALSE);
    return TRUE;
  }
  // Clears the first group whose label begins with the name. The others keep their places, because
  // page flips refer to groups by index. Unnamed groups are skipped, since an empty name would
  // match them.
  for (int g = 0; g < kGroups; ++g) {
    const CString stored = GroupName(remote, g);
    if (stored.IsEmpty() || !BeginsWith(stored, name)) continue;
    ClearGroup(data, g);
    m_link.m_pDocument->SetProjectModified(TRUE, FALSE);
    return TRUE;
  }
  return FALSE;
}

BOOL CToolRemote::SetMain2(BOOL flag) {
  if (!m_link.m_pDocument) return FALSE;
  CPrjData& data = *m_link.m_pDocument->GetPrjData();
  EnsureRemoteData(data);
  // header[0] holds the id that SetRFID stores; with this value the second main page is refused
  // before anything is changed.
  if (flag && data.m_pRemote->header[0] == 240) return FALSE;
  data.m_bSecondMainPage = flag ? 1 : 0;
  if (flag)
    for (int g = 10; g < kGroups; ++g) ClearGroup(data, g);
  m_link.m_pDocument->SetProjectModified(TRUE, FALSE);
  return TRUE;
}

// The slot is zero-based, and -1 means none. Choosing a place empties the group there, with its
// name and soft key labels; choosing -1 later does not restore it.
BOOL CToolRemote::SetDeviceNumToUseForFav(int slot) {
  if (!m_link.m_pDocument) return FALSE;
  // A slot names one of the main page's twenty places, or none.
  if (slot < -1 || slot >= kGroups) return FALSE;
  CPrjData& data = *m_link.m_pDocument->GetPrjData();
  EnsureRemoteData(data);
  data.m_pRemote->header[3] = slot;
  data.m_nFavouritesGroup = slot;
  if (slot != -1) {
    ClearGroup(data, slot);
    m_link.m_pDocument->SetProjectModified(TRUE, FALSE);
  }
  return TRUE;
}

// ---- Soft keys, page flips, hard keys, RF and IR ids --------------------------------------

int CToolRemote::FindFlipGroup(const CString& text) const {
  // Leading colons are skipped and the name ends at the next one: ":TV:PAGE2" and "TV" both give
  // "TV". A text of colons alone gives -1.
  int start = 0;
  while (start < text.GetLength() && text[start] == ':') ++start;
  if (start >= text.GetLength()) return -1;
  const int colon = text.Find(':', start);
  const CString token = colon < 0 ? text.Mid(start) : text.Mid(start, colon - start);
  // Only the first ten groups are searched, so a name found solely in groups 11 to 20 gives -1.
  return FindRemoteGroup(token, 10);
}

// Reads just the last character and returns a zero-based page: "TV:PAGE2" gives 1. A text ending
// in 0 or in no digit gives -1. One digit is enough, as a group has at most four pages.
int CToolRemote::GetFlipPage(const CString& text) {
  if (text.IsEmpty()) return -1;
  const char last = text[text.GetLength() - 1];
  return last >= '0' && last <= '9' ? last - '0' - 1 : -1;
}

// The reverse of FindFlipGroup and GetFlipPage: group 0 named "TV" with page 1 gives "TV:PAGE2".
// The name is looked up at each call, so a renamed group shows its new name and an emptied one
// "(NONE)".
CString CToolRemote::FormatPageFlip(int group, int page) const {
  const CPrjData* data = m_link.m_pDocument ? m_link.m_pDocument->GetPrjData() : nullptr;
  if (group == -1 || page == -1 || group < 0 || group >= kGroups || !data || !data->m_pRemote) return kNoFlip;
  const CString name = GroupName(*data->m_pRemote, group);
  if (name.IsEmpty()) return kNoFlip;
  CString text;
  text.Format("%s:PAGE%d", name.GetString(), page + 1);
  return text;
}

BOOL CToolRemote::SetSoftkeyLabel(const CString& name, int page, int key, const CString& label) {
  if (!m_link.m_pDocument) return FALSE;
  CPrjData& data = *m_link.m_pDocument->GetPrjData();
  EnsureRemoteData(data);
  CRemoteData& remote = *data.m_pRemote;
  // The main page's key labels are the group names, which AddPageOrGroup sets.
  if (name == kMain) return FALSE;
  CString* field = nullptr;
  if (name == kFavourites) {
    if (!ValidKey(page, std::min(data.m_nMacroBanks, kFavouritePages), key)) return FALSE;
    field = &remote.macros[static_cast<size_t>(KeyIndex(page, key))].label;
  } else {
    const int g = FindRemoteGroup(name, kGroups);
    if (g < 0) return FALSE;
    CRemoteData::Device& group = remote.devices[static_cast<size_t>(g)];
    if (!ValidKey(page, std::min(group.pageCount, kGroupPages), key)) return FALSE;
    field = &group.names[static_cast<size_t>(KeyIndex(page, key))];
  }
  // Alignment follows the key, not the group: key 5 is left-aligned and key 6 right-aligned.
  WriteRemoteLabel(*field, label, LeftAligned(key - 1));
  m_link.m_pDocument->SetProjectModified(TRUE, FALSE);
  return TRUE;
}

CString CToolRemote::GetSoftkeyLabel(const CString& name, int page, int key) const {
  const CPrjData* data = m_link.m_pDocument ? m_link.m_pDocument->GetPrjData() : nullptr;
  if (!data || !data->m_pRemote || key == 0) return CString();
  const CRemoteData& remote = *data->m_pRemote;
  // The page is ignored here; keys 1 to 20 stand for the twenty groups.
  if (name == kMain) return key >= 1 && key <= kGroups ? GroupName(remote, key - 1) : CString();
  if (name == kFavourites) {
    if (!ValidKey(page, std::clamp(remote.header[5], 0, kFavouritePages), key)) return CString();
    return Trimmed(remote.macros[static_cast<size_t>(KeyIndex(page, key))].label, LeftAligned(key - 1));
  }
  const int g = FindRemoteGroup(name, kGroups);
  if (g < 0) return CString();
  const CRemoteData::Device& group = remote.devices[static_cast<size_t>(g)];
  if (!ValidKey(page, std::min(group.pageCount, kGroupPages), key)) return CString();
  return Trimmed(group.names[static_cast<size_t>(KeyIndex(page, key))], LeftAligned(key - 1));
}

BOOL CToolRemote::SetSoftkeyPageflip(const CString& name, int page, int key, const CString& target) {
  if (!m_link.m_pDocument || target.IsEmpty() || name.IsEmpty()) return FALSE;
  CPrjData& data = *m_link.m_pDocument->GetPrjData();
  EnsureRemoteData(data);
  // Checked against the five possible pages, not those in use, so a flip can be stored for a page
  // that has yet to be added.
  if (name != kFavourites || !ValidKey(page, kFavouritePages, key)) return FALSE;
  const bool none = target == kNoFlip;
  CRemoteData::Macro& soft = data.m_pRemote->macros[static_cast<size_t>(KeyIndex(page, key))];
  soft.values[0] = none ? -1 : FindFlipGroup(target);
  soft.values[1] = none ? -1 : GetFlipPage(target);
  m_link.m_pDocument->SetProjectModified(TRUE, FALSE);
  return TRUE;
}

CString CToolRemote::GetSoftkeyPageflip(const CString& name, int page, int key) const {
  const CPrjData* data = m_link.m_pDocument ? m_link.m_pDocument->GetPrjData() : nullptr;
  if (!data || !data->m_pRemote || name != kFavourites || !ValidKey(page, kFavouritePages, key)) return CString();
  const CRemoteData::Macro& soft = data->m_pRemote->macros[static_cast<size_t>(KeyIndex(page, key))];
  return FormatPageFlip(soft.values[0], soft.values[1]);
}

BOOL CToolRemote::SetGroupHardKeys(const CString& name, int kind, const CString& target) {
  if (!m_link.m_pDocument) return FALSE;
  CPrjData& data = *m_link.m_pDocument->GetPrjData();
  EnsureRemoteData(data);
  // The flips lie in one flat array as pairs of group and page. Kind 1 uses slot 35, elements 70
  // and 71; any other kind uses slot 0, elements 0 and 1.
  const int slot = kind == 1 ? 35 : 0;
  const int group = FindFlipGroup(target);
  if (group == -1) return FALSE;
  const int page = GetFlipPage(target);
  // Both groups are looked up before anything is written, so a failed call leaves the stored flips
  // as they were.
  const int owner = FindFlipGroup(name);
  if (owner == -1) return FALSE;
  auto& flips = data.m_pRemote->devices[static_cast<size_t>(owner)].learned;
  flips[static_cast<size_t>(2 * slot)] = group;
  flips[static_cast<size_t>(2 * slot + 1)] = page;
  return TRUE;
}

CString CToolRemote::GetGroupHardKeys(const CString& name, int kind) {
  if (!m_link.m_pDocument) return CString();
  CPrjData& data = *m_link.m_pDocument->GetPrjData();
  // Creates the block if need be, which is why this getter is not const.
  EnsureRemoteData(data);
  const int slot = kind == 1 ? 35 : 0;
  const int owner = FindFlipGroup(name);
  if (owner == -1) return CString();
  const auto& flips = data.m_pRemote->devices[static_cast<size_t>(owner)].learned;
  return FormatPageFlip(flips[static_cast<size_t>(2 * slot)], flips[static_cast<size_t>(2 * slot + 1)]);
}

BOOL CToolRemote::SetRFID(int id) {
  if (!m_link.m_pDocument) return FALSE;
  CPrjData& data = *m_link.m_pDocument->GetPrjData();
  // The older remotes take the id at their compile only.
  if (pnlGetCompilerTypeForPanel(m_link.m_pDocument->GetPanelType()) == 12) {
    data.m_nRFID = id;
    return TRUE;
  }
  EnsureRemoteData(data);
  data.m_nRemoteRFID = id;
  data.m_nRFID = id;
  // Keep this copy in step with the two above: SetMain2 tests the header, GetRFID reads
  // m_nRemoteRFID and SetIR alters m_nRFID.
  data.m_pRemote->header[0] = id;
  m_link.m_pDocument->SetProjectModified(TRUE, FALSE);
  return TRUE;
}

int CToolRemote::GetRFID() const {
  const CPrjData* data = m_link.m_pDocument ? m_link.m_pDocument->GetPrjData() : nullptr;
  // Read from this copy because SetIR may have put its flag into m_nRFID. Without a remote block
  // the result is 0.
  return data && data->m_pRemote ? data->m_nRemoteRFID : 0;
}

BOOL CToolRemote::SetIR(BOOL flag) {
  if (!m_link.m_pDocument) return FALSE;
  CPrjData& data = *m_link.m_pDocument->GetPrjData();
  constexpr int kInfrared = 0x8000;
  int value = data.m_nRFID;
  if (flag) {
    // The flag shares its field with the id, and a value above 1 is dropped first: 37 becomes
    // 0x8000, while 1 becomes 0x8001. Switching off clears just the flag, so 0x8001 returns to 1
    // but the 37 is not restored.
    if (value > 1) value = 0;
    value |= kInfrared;
  } else {
    value &= ~kInfrared;
  }
  data.m_nRFID = value;
  return TRUE;
}

}  // namespace qv::automation

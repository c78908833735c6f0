// The GRN project's hard-key records, signal and animation lists, and the
// frame of the XML application file.

#include <algorithm>
#include <cstring>

#include "qvconvert/compilemessages.h"
#include "qvconvert/grn.h"
#include "qvcore/codec.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"

namespace {

// Capacity only reserves room here. Callers fill the data and then set size themselves, because
// size is what tells later code how many bytes the block holds. The block belongs to the caller
// until AppendTo links it into a list.
CDataBlock* NewBlock(size_t capacity) {
  auto* b = new CDataBlock;
  b->Allocate(capacity);
  return b;
}

// FormatXMLText hands back a buffer that has to go back through FreeString, so the text is copied
// into a string first. A null input is escaped as an empty text, and a null result becomes an
// empty string.
std::string Escaped(const char* text) {
  char* escaped = CProjectConversion::FormatXMLText(text ? text : "");
  std::string out = escaped ? escaped : "";
  CProjectConversion::FreeString(escaped);
  return out;
}

// Three spellings mean that there is no flip: an empty name, "(None)" and "None". "(Return)" is
// not among them and is handled by GetPageFlipNumber.
bool IsNoPageFlip(const std::string& name) { return name.empty() || name == "(None)" || name == "None"; }

}  // namespace

// ---------------------------------------------------------------------------
// Hard keys

int CGRNProjectConversion::GetDataSize(int k, int list, int up, int down, int select, int totalItems,
                                       int localDigitalJoin, int visible) const {
  // Computes the byte length of the record that CreateHardKeys writes for key k, so both must
  // change together. The plain record is six shorts, 12 bytes. A local digital join puts two more
  // 12-byte parts in front, hence 24.
  const int choice = localDigitalJoin ? 24 : 0;
  if (!list) return 12;
  if (!m_oneKeyPerVisibleItem) {
    // The select key adds two shorts (1 and the item count) and 8 bytes per item. With 5 items
    // that is 12 + 4 + 40 = 56, or 80 with the choice part.
    if (k == select) return 16 + 8 * totalItems + choice;
    if (k == up || k == down) return 16 + choice;
    return 12;
  }
  // Up and down carry four extra shorts in this mode instead of two: the visible count and a zero
  // come on top.
  if (k == up || k == down) return 20 + choice;
  // Key select + n lists the items from n onward, so the records shrink along the row. With select
  // 5, 3 visible and 6 items, key 6 gets 16 + 8 * 5 = 56 bytes.
  if (k >= select && k <= select + visible - 1 && totalItems >= 1) return 16 + 8 * (totalItems - (k - select)) + choice;
  return 12;
}

int CGRNProjectConversion::GetHardKeyActionType(int k, int list, int up, int down, int select, int wrapped, int,
                                                int visible) const {
  // The tests run in sequence and a later match overwrites an earlier one. A key that matches none
  // of them keeps action 1.
  int action = 1;
  if (!list) {
    if (k == pnlGetPrevNavButton() || k == pnlGetNextNavButton()) action = 2;
    if (k == pnlGetSelectNavButton()) action = 1;
    return action;
  }
  // The scroll actions come in two sets, 9 to 12 for a single select key and 18 to 21 for one key
  // per visible item. Within a set, the wrapped code is two above the unwrapped one, for example
  // 10 and 12 for up.
  if (!m_oneKeyPerVisibleItem) {
    if (k == up) action = wrapped ? 12 : 10;
    if (k == down) action = wrapped ? 11 : 9;
    if (k == select) action = 3;
  } else {
    if (k == up) action = wrapped ? 21 : 19;
    if (k == down) action = wrapped ? 20 : 18;
    if (k >= select && k <= select + visible - 1) action = 3;
  }
  return action;
}

int CGRNProjectConversion::GetBatterySavingActionType(int action, int value) {
  // Just actions 1 and 3 have a battery-saving counterpart, 2 and 4. Scroll actions and the 0 of
  // an unused key pass through unchanged, whatever the value is.
  if (value == 0) return action;
  if (action == 1) return 2;
  if (action == 3) return 4;
  return action;
}

unsigned short CGRNProjectConversion::GetJoinTransmissionFlag(int list, int k, int listIsLocal, int logicNumberStatic,
                                                              int fileHeaderSupported, int up, int down, int, int) {
  // Only the up and down keys of a local list get flags. With file header support and a logic
  // number of 0, down yields 0x5000 and up 0x4800; otherwise both yield 0x4000. Other keys yield
  // 0.
  unsigned short flags = 0;
  if (list && listIsLocal && (k == up || k == down)) {
    flags = 0x4000;
    if (fileHeaderSupported == 1 && logicNumberStatic == 0) flags |= k == down ? 0x1000 : 0x800;
  }
  return flags;
}

unsigned short CGRNProjectConversion::GetFlag(int optionA, int optionB, unsigned short flags, int) const {
  // The bits are added, not ORed, and the result depends on it. With option B under wake operation
  // 6 or 7, 0x220 plus 0x20 carries to 0x240, where an OR would leave 0x220. The sum is cut to 16
  // bits at the end.
  unsigned flag = flags;
  if (optionA) flag += 0x400;
  if (optionB) flag += 0x220;
  if (m_remoteWakeOperation == 6 || m_remoteWakeOperation == 7) {
    if (optionA && !optionB) flag += 0x10;
    if (optionB) flag += 0x20;
  }
  return static_cast<unsigned short>(flag);
}

int CGRNProjectConversion::GetPageFlipNumber(const char* name) {
  // Turns a flip target into the number stored in records: 0 for no flip, 0xFFFF for "(Return)",
  // otherwise the page's index in the file list. Fonts are numbered ahead of the other files, so
  // their count is added.
  if (!name || IsNoPageFlip(name)) return 0;
  if (std::strcmp(name, "(Return)") == 0) return 0xFFFF;
  return AddFileName2FileList(name) + m_totalFontsFile;
}

// Appends one binary record per hard key to the page's hard key list. The settings come in as a
// const reference and are copied, since the scroll keys and the list object may be replaced below.
void CGRNProjectConversion::CreateHardKeys(CGRNPageConversion* page, std::vector<_PANELHARDKEYS>& keys,
                                           const GrnListKeys& in) {
  if (!page) return;
  GrnListKeys l = in;
  const int keyCount = static_cast<int>(keys.size());
  if (keyCount == 0 && !l.listObject) return;
  // A list that is not local is treated as no list from here on, so its keys get plain 12-byte
  // records.
  if (!l.listIsLocal) l.listObject = 0;
  // Keys beyond the number of items must not count as list keys: with 4 visible rows and 3 items,
  // only 3 select keys take part.
  const int visible = std::min(l.visibleItems, l.totalItems);
  const int header = pnlIsPropSupport(pnl::kPropLegendList, 0, 39, "") == 2 ? 1 : 0;
  const bool projectScroll = m_supportBatterySaving && m_overrideScrollSettings;
  // The project's scroll keys replace the page's own when the override is on. This has to happen
  // before the lambdas run, as they read the keys from l by reference.
  if (projectScroll) {
    l.up = m_pageUpKey;
    l.down = m_pageDownKey;
    l.select = m_pageSelectKey;
  }
  // Tells whether k selects a list row: one of a run of visible keys starting at select, or just
  // the select key itself.
  auto inRange = [&](int k) {
    if (m_oneKeyPerVisibleItem && l.totalItems >= 1) return k >= l.select && k <= l.select + visible - 1;
    return k == l.select;
  };
  // Missing tables and indexes past their end give join 0, and itemFlip below gives null, which
  // GetPageFlipNumber turns into 0. The total may thus exceed the table length without a read out
  // of bounds.
  auto itemJoin = [&](int i) {
    return l.itemJoins && i < static_cast<int>(l.itemJoins->size()) ? (*l.itemJoins)[static_cast<size_t>(i)] : 0;
  };
  auto itemFlip = [&](int i) -> const char* {
    return l.itemPageFlips && i < static_cast<int>(l.itemPageFlips->size())
               ? (*l.itemPageFlips)[static_cast<size_t>(i)].c_str()
               : nullptr;
  };
  // The list data behind a key's entry.
  auto listData = [&](int k, BYTE*& at) {
    // With header support the range ends at the display item number, otherwise at the total.
    const int d = header ? l.displayItemNumber : l.totalItems;
    if (k == l.up || k == l.down) {
      const bool upKey = k == l.up;
      // Writes the end of the range that the key runs into, then the position to wrap to, or 0
      // without wrapping. For 8 items with wrapping, up writes 1 and 8, and down writes 8 and 1.
      WriteShort(static_cast<short>(upKey ? 1 : d), at);
      WriteShort(static_cast<short>(upKey ? (l.wrapped ? d : 0) : (l.wrapped ? 1 : 0)), at);
      if (m_oneKeyPerVisibleItem) {
        WriteShort(static_cast<short>(visible), at);
        WriteShort(0, at);
      }
      return;
    }
    // A first item of -1 marks a key that has no list data. CreateHardKeys can therefore call this
    // for ordinary keys too, and nothing is written for them.
    int first = -1;
    if (!m_oneKeyPerVisibleItem && k == l.select) first = 0;
    if (m_oneKeyPerVisibleItem && l.totalItems >= 1 && inRange(k)) first = k - l.select;
    if (first < 0) return;
    WriteShort(1, at);
    WriteShort(static_cast<short>(l.totalItems), at);
    // Writes 8 bytes per item: join, flip number and a flag word. The total written before the
    // loop remains the full item count, even when the key starts at a later item.
    for (int i = first; i < l.totalItems; ++i) {
      const int join = itemJoin(i);
      WriteShort(static_cast<short>(join), at);
      WriteShort(static_cast<short>(GetPageFlipNumber(itemFlip(i))), at);
      WriteDWord(join > 17000 && pnlIsReservedJoin(join, 1) ? 0xC0000000ul : 0, at);
    }
  };
  auto append = [&](std::vector<BYTE>& bytes, long written, int size) {
    CDataBlock* block = NewBlock(static_cast<size_t>(std::max<long>(written, size)));
    std::memcpy(block->data, bytes.data(), static_cast<size_t>(written));
    // A record longer than its computed size keeps all its bytes.
    block->size = static_cast<DWORD>(std::max<long>(written, size));
    block->AppendTo(&page->GetHardKeyList());
  };

  // A page without hard key entries of its own can still hold a local list. Its up, down and
  // select keys then get records, with the panel's key count setting the loop range. The flip
  // number is 0 and the join is the list's analog join.
  if (keyCount == 0 && l.listObject) {
    for (int k = 1; k <= pnlGetHardKeysForPage(""); ++k) {
      if (k != l.up && k != l.down && k != l.select) continue;
      // The choice entries are not written here, so they are not counted.
      const int size = GetDataSize(k, 1, l.up, l.down, l.select, l.totalItems, 0, visible);
      // The slack of 64 bytes plus 8 per item lets a record run past its computed size without
      // leaving the buffer.
      std::vector<BYTE> bytes(static_cast<size_t>(size) + 64 + 8 * static_cast<size_t>(l.totalItems));
      BYTE* at = bytes.data();
      WriteShort(static_cast<short>(size), at);
      WriteShort(static_cast<short>(
                     GetHardKeyActionType(k, 1, l.up, l.down, l.select, l.wrapped, l.localDigitalJoin, visible)),
                 at);
      WriteShort(static_cast<short>(k), at);
      WriteShort(0, at);
      WriteShort(static_cast<short>(l.listAnalogJoin), at);
      WriteShort(static_cast<short>(GetJoinTransmissionFlag(1, k, 1, l.logicNumberStatic, header, l.up, l.down, 0, 0)),
                 at);
      listData(k, at);
      append(bytes, at - bytes.data(), size);
    }
    return;
  }
  const int prev = pnlGetPrevNavButton(), next = pnlGetNextNavButton(), selectNav = pnlGetSelectNavButton();
  // Looks up a join by key number, which starts at 1, while the vector starts at 0. Numbers
  // outside the range, such as 0 for a button that is not there, give join 0.
  auto keyJoin = [&](int k) { return k >= 1 && k <= keyCount ? keys[static_cast<size_t>(k - 1)].join : 0; };
  for (int i = 0; i < keyCount; ++i) {
    _PANELHARDKEYS& key = keys[static_cast<size_t>(i)];
    const int k = i + 1;
    // Keys that follow the project settings get no record of the page's own, unless the project's
    // scroll override is in force.
    if (key.projectSettings && !projectScroll) continue;
    const int list = l.listObject;
    const bool listKey = list && (k == l.up || k == l.down || inRange(k));
    // The choice part is counted for list keys alone, the same condition under which it is written
    // below. If the two conditions differed, the size check at the end would report a mismatch.
    const int size =
        GetDataSize(k, list, l.up, l.down, l.select, l.totalItems, listKey ? l.localDigitalJoin : 0, visible);
    std::vector<BYTE> bytes(static_cast<size_t>(size) + 64 + 8 * static_cast<size_t>(l.totalItems));
    BYTE* at = bytes.data();
    // A choice record wraps two entries: an outer 12-byte head with action 13, a 12-byte entry
    // with the key's digital join, then the usual list record. For an up key with a single select
    // key that makes 12 + 12 + 16 = 40 bytes.
    if (listKey && l.localDigitalJoin) {
      const int mode = (k == prev || k == next) ? 2 : 1;
      int choiceJoin = 0;
      // The list takes over this key, so the digital join comes from the matching navigation
      // button: previous for up, next for down, select for select. With one key per visible item,
      // a row key uses its own join.
      if (k == l.up)
        choiceJoin = keyJoin(prev);
      else if (k == l.down)
        choiceJoin = keyJoin(next);
      else if (m_oneKeyPerVisibleItem && inRange(k))
        choiceJoin = key.join;
      else if (k == l.select)
        choiceJoin = keyJoin(selectNav);
      const unsigned short choiceFlags =
          m_supportBatterySaving ? GetFlag(key.batteryOptionA, key.batteryOptionB, 0xA000, k) : 0xA000;
      WriteShort(static_cast<short>(size), at);
      WriteShort(13, at);
      WriteShort(static_cast<short>(k), at);
      WriteShort(0, at);
      WriteShort(static_cast<short>(l.localDigitalJoin), at);
      WriteShort(static_cast<short>(choiceFlags), at);
      WriteShort(12, at);
      WriteShort(static_cast<short>(mode), at);
      WriteShort(static_cast<short>(k), at);
      WriteShort(0, at);
      WriteShort(static_cast<short>(choiceJoin), at);
      WriteShort(0, at);
      // The nested list record starts with its own size, computed without the choice part. Its
      // remaining fields are written by the code after the branch, which plain records share.
      WriteShort(static_cast<short>(GetDataSize(k, list, l.up, l.down, l.select, l.totalItems, 0, visible)), at);
    } else {
      WriteShort(static_cast<short>(size), at);
    }
    // Action 0 marks a key with neither a join nor a list on the page.
    int action = 0;
    if (key.join != 0 || list)
      action = GetHardKeyActionType(k, list, l.up, l.down, l.select, l.wrapped, l.localDigitalJoin, visible);
    if (m_supportBatterySaving) action = GetBatterySavingActionType(action, key.batterySavingAction);
    WriteShort(static_cast<short>(action), at);
    WriteShort(static_cast<short>(k), at);
    WriteShort(static_cast<short>(GetPageFlipNumber(key.hasPageFlip ? key.pageFlip.c_str() : nullptr)), at);
    // List keys send the list's analog join in place of their own join.
    WriteShort(static_cast<short>(listKey ? l.listAnalogJoin : key.join), at);
    unsigned short flags =
        GetJoinTransmissionFlag(list, k, l.listIsLocal, l.logicNumberStatic, header, l.up, l.down, prev, next);
    if (m_supportBatterySaving) {
      // This addition comes before GetFlag, which adds its bits on top. For a local list's key,
      // 0x4000 and 0xA000 do not overlap and give 0xE000.
      if (key.wakeUp == 1) flags = static_cast<unsigned short>(flags + 0xA000);
      flags = GetFlag(key.batteryOptionA, key.batteryOptionB, flags, k);
    }
    WriteShort(static_cast<short>(flags), at);
    if (list) listData(k, at);
    const long written = at - bytes.data();
    // A mismatch means that GetDataSize and the writes above no longer agree. It is reported as a
    // warning, and the compile goes on with the real length.
    if (written != size) {
      char text[160];
      std::snprintf(text, sizeof text, "Index = [%i]:Compiled Hardkey iTotalSize =[%li]:PDO->m_iDataSize Size=[%i]", k,
                    written, size);
      SendCompileMessage(qv::kCompileWarning, 10, text);
    }
    // Replaces the leading size with the bytes really written. WriteShort moves the pointer it is
    // given, so a separate one is used. In a choice record this changes the outer size, not the
    // nested one.
    BYTE* first = bytes.data();
    WriteShort(static_cast<short>(written), first);
    append(bytes, written, size);
  }
}

// ---------------------------------------------------------------------------
// Page flips, joins and initial signals

void CGRNProjectConversion::AddReturnJoin() {
  // Registers the project's own join as a flip to 0xFFFF, the number GetPageFlipNumber gives for
  // "(Return)". The join also goes into the join set that ExportAllJoinsListData writes out. A
  // join of 0 means there is none.
  if (GetJoin() == 0) return;
  CDataBlock* entry = NewBlock(4);
  BYTE* at = entry->data;
  WriteShort(static_cast<short>(GetJoin()), at);
  WriteShort(static_cast<short>(0xFFFF), at);
  entry->size = 4;
  entry->wordA = 0xFFFF;
  entry->AppendTo(&m_pageFlipList);
  auto* join = new CDataBlock;
  join->wordA = static_cast<DWORD>(GetJoin());
  join->AppendTo(&m_pageFlipJoinSet);
}

void CGRNProjectConversion::ExportAllJoinsListData(CGRNPageConversion* page) {
  if (!page) return;
  // The flip joins must be complete before this runs, as the count and the joins are written just
  // once. The block is 16 bytes of head, 2 per join and two closing zeros: 3 joins make 16 + 6 + 8
  // = 30 bytes.
  const int n = m_pageFlipJoinSet ? m_pageFlipJoinSet->CountBlocks() : 0;
  CDataBlock* block = NewBlock(24 + 2 * static_cast<size_t>(n) + 4);
  BYTE* at = block->data;
  WriteDWord(0, at);
  WriteDWord(3, at);
  WriteDWord(1, at);
  WriteDWord(static_cast<unsigned long>(n), at);
  for (const CDataBlock* b = m_pageFlipJoinSet; b; b = b->next) WriteShort(static_cast<short>(b->wordA), at);
  WriteDWord(0, at);
  WriteDWord(0, at);
  const DWORD size = static_cast<DWORD>(at - block->data);
  // The first dword was written as 0 to hold the place and now receives the block's full length.
  WriteLong2Buffer(static_cast<long>(size), block->data);
  block->size = size;
  block->AppendTo(&page->GetPageJoinList());
}

void CGRNProjectConversion::SetTotalListObjs(int count) {
  // Must run before AddListAnalogJoin, which drops its data while the total is 0. A new positive
  // count clears earlier entries, whereas zero or less leaves everything as it was.
  if (count <= 0) return;
  m_totalListObjs = count;
  for (auto& a : m_listArrays) a.assign(static_cast<size_t>(count), 0);
}

void CGRNProjectConversion::AddListAnalogJoin(int join, int index, int slot, int initialValue, int secondJoin) {
  // The arrays are parallel, one position per list: 0 holds the join, 1 the second join, 2 the
  // page slot and 3 the initial value. This is not the parameter order, so take care when adding a
  // field.
  if (m_totalListObjs == 0 || index < 0 || index >= m_totalListObjs) return;
  const size_t i = static_cast<size_t>(index);
  m_listArrays[0][i] = join;
  m_listArrays[1][i] = secondJoin;
  m_listArrays[2][i] = slot;
  m_listArrays[3][i] = initialValue;
}

int CGRNProjectConversion::IsAnalogJoinInList(int join, int slot) const {
  // A join counts as listed only together with its slot, so the same number on another page does
  // not match. Entries not yet filled in hold zeros and therefore match join 0 in slot 0.
  for (int i = 0; i < m_totalListObjs; ++i) {
    const size_t x = static_cast<size_t>(i);
    if (m_listArrays[2][x] == slot && (m_listArrays[0][x] == join || m_listArrays[1][x] == join)) return 1;
  }
  return 0;
}

void CGRNProjectConversion::ExportListAnalogData() {
  // Writes the project's initial analog values into the signal list of the signal page, and does
  // nothing when there is no such page.
  if (!m_signalPage) return;
  const int n = m_totalListObjs;
  // Room for two entries per list plus 16 more covers the fixed ones, which number at most 9: two
  // RF, one wake, four light and timeout, two battery.
  CDataBlock* block = NewBlock(16 + 8 * (2 * static_cast<size_t>(n) + 16));
  BYTE* at = block->data;
  auto entry = [&](int slot, int join, long value) {
    WriteShort(static_cast<short>(slot), at);
    WriteShort(static_cast<short>(join), at);
    WriteDWord(static_cast<unsigned long>(value), at);
  };
  const int rf = m_supportBatterySaving && m_overrideRFSetting ? 1 : 0;
  WriteDWord(2, at);
  WriteDWord(static_cast<unsigned long>(rf), at);
  // The second dword tells whether two RF entries follow: the same join, with value 0 and then 1.
  // They stand before the entry count and are not part of it.
  if (rf) {
    const int rfJoin = m_rfPowerSetting == 1 ? 17508 : m_rfPowerSetting == 2 ? 17562 : 17507;
    entry(0, rfJoin, 0);
    entry(0, rfJoin, 1);
  }
  const bool light = m_supportBatterySaving && m_overrideLightAndTimeout;
  const bool battery = m_supportBatterySaving && m_overrideBatterySetting;
  // The count has to match the entries written below. With 3 lists, light settings on and battery
  // settings off it is 6 + 1 + 4 = 11; the 1 is the wake entry, which is written in either case.
  WriteDWord(static_cast<unsigned long>(2 * n + 1 + (light ? 4 : 0) + (battery ? 2 : 0)), at);
  for (int i = 0; i < n; ++i)
    entry(m_listArrays[2][static_cast<size_t>(i)], m_listArrays[0][static_cast<size_t>(i)],
          m_listArrays[3][static_cast<size_t>(i)]);
  // A second pass gives the lists' second joins the same slot and initial value as the first
  // joins.
  for (int i = 0; i < n; ++i)
    entry(m_listArrays[2][static_cast<size_t>(i)], m_listArrays[1][static_cast<size_t>(i)],
          m_listArrays[3][static_cast<size_t>(i)]);
  entry(0, 18349, m_supportBatterySaving ? 9 : m_remoteWakeOperation);
  if (light) {
    entry(0, 17201, m_screenLight);
    entry(0, 17900, m_keypadLight);
    entry(0, 17203, m_screenTimeout);
    entry(0, 17202, m_keypadTimeout);
  }
  if (battery) {
    entry(0, 18351, m_batteryWarningLevel);
    entry(0, 18352, m_batteryCriticalLevel);
  }
  block->size = static_cast<DWORD>(at - block->data);
  block->AppendTo(&m_signalPage->GetSignalList());
}

void CGRNProjectConversion::AddSubpageJoin2(const char* subPageName, int join, int kind) {
  if (!subPageName) return;
  const size_t n = std::strlen(subPageName);
  // The same name, join and kind are stored once, since a subpage may report a join repeatedly.
  // CGRNPageConversion::AddJoinList2Page reads these entries back to give a page the joins of its
  // subpages.
  for (const CDataBlock* b = m_subPageJoinList; b; b = b->next)
    if (b->size == n && std::memcmp(b->data, subPageName, n) == 0 && static_cast<int>(b->wordA) == join &&
        static_cast<int>(b->wordB) == kind)
      return;
  CDataBlock* block = CDataBlock::CopyOf(subPageName, n);
  block->wordA = static_cast<DWORD>(join);
  block->wordB = static_cast<DWORD>(kind);
  block->AppendTo(&m_subPageJoinList);
}

// ---------------------------------------------------------------------------
// Animation lists

int CGRNProjectConversion::CreateAnmiationFile(CVerticalScrollingChildItemAoList* list, RECT rect, int dither,
                                               unsigned long ditherStyle, CGRNPageConversion* page) {
  if (!list) return -1;
  // The prefixed name serves as the key in the file list. A list whose name is already there
  // returns its number at once, so its data is written a single time however many controls use it.
  const std::string name = std::string("~.AnimationList_") + (list->GetAOListName() ? list->GetAOListName() : "");
  const int known = IsFileNameInFileList(name.c_str());
  if (known >= 0) return known + m_totalFontsFile;
  // The images must be written first, because the loop below stores the index each of them
  // received.
  SetAOListImageIndex(list, rect, dither, ditherStyle, page);
  const int fileIndex = AddFileName2FileList(name.c_str()) + m_totalFontsFile;
  const int count = list->GetTotalImages();
  CDataBlock* block = NewBlock(24 + 8 * static_cast<size_t>(std::max(count, 0)));
  BYTE* at = block->data;
  // The length passed is the body: 4 bytes for the count and 8 per image. With the 20-byte header,
  // 5 images give 20 + 4 + 40 = 64 bytes.
  WriteFileHeader2Buffer(4 + 8 * count, 10, fileIndex, 0, at);
  WriteDWord(static_cast<unsigned long>(count), at);
  for (int j = 0; j < count; ++j) {
    WriteShort(static_cast<short>(list->GetAnimationLowValue(j)), at);
    WriteShort(static_cast<short>(list->GetAnimationHighValue(j)), at);
    WriteShort(static_cast<short>(list->GetImageIndex(j)), at);
    WriteShort(0, at);
  }
  const DWORD size = static_cast<DWORD>(at - block->data);
  // Both length fields of the header, at offsets 0 and 8, get the full size including the header.
  // They are equal since this data is not compressed.
  WriteLong2Buffer(static_cast<long>(size), block->data);
  WriteLong2Buffer(static_cast<long>(size), block->data + 8);
  block->size = size;
  // The data list identifies its blocks by file index and by type, where 10 is the animation list
  // and pages use 1 or 2.
  block->wordA = static_cast<DWORD>(fileIndex);
  block->wordB = 10;
  block->AppendTo(&m_dataList);
  return fileIndex;
}

void CGRNProjectConversion::SetAOListImageIndex(CVerticalScrollingChildItemAoList* list, RECT rect, int dither,
                                                unsigned long ditherStyle, CGRNPageConversion* page) {
  if (!list) return;
  // Writes every image of the list through WriteImageData and stores the index it returns in the
  // list itself, where CreateAnmiationFile picks it up. The page may be null; its name is then
  // passed as empty.
  for (int j = 0; j < list->GetTotalImages(); ++j) {
    const int index = CGRNImageConversion::WriteImageData(
        rect, 1, dither, ditherStyle, 0, 0, list->GetIconImageRes(j), list->GetIconImageResName(j), page,
        page ? page->GetName() : "", 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0);
    list->SetImageIndex(index, j);
  }
}

// ---------------------------------------------------------------------------
// The XML application file

void CGRNProjectConversion::XmlWrite(const std::string& text) {
  // Without an open XML file the text is dropped silently, so callers need no check of their own.
  if (!m_xml || text.empty()) return;
  // The file declares UTF-8; the project's texts are in the program's
  // code page.
  if (qv::IsAscii(text)) {
    std::fwrite(text.data(), 1, text.size(), m_xml);
    return;
  }
  const std::string utf8 = qv::AnsiToUtf8(text);
  std::fwrite(utf8.data(), 1, utf8.size(), m_xml);
}

void CGRNProjectConversion::WriteXMLHeader() {
  // Leaves the application and Pages elements open, so that the Page elements can follow. Whoever
  // finishes the file has to close both.
  XmlWrite(
      "<?xml version='1.0' encoding='utf-8' ?>\n<application>\n<RQLConnection>\n"
      "<Host><![CDATA[127.0.0.1]]></Host>\n<IPID>03</IPID>\n<Port>41794</Port>\n</RQLConnection>\n<Pages>\n");
}

void CGRNProjectConversion::WriteAoListXMLFormat() {
  if (!m_aoLists) return;
  XmlWrite("<AnimationLists>\n");
  for (CVerticalScrollingChildItemAoList* l = m_aoLists; l; l = l->m_next) {
    XmlWrite("<Resource name='" + Escaped(l->GetAOListName()) + "'" + " >\n");
    XmlWrite("<ImageList Total='" + std::to_string(l->GetUsedImages()) + "'" + " Max='" +
             std::to_string(l->GetMaxImages()) + "'" + " >\n");
    for (int j = 0; j < l->GetTotalImages(); ++j) {
      // An image without a built-in ID has nothing the XML could refer to and is passed over.
      const int id = GetBuildInImageID(l->GetIconImageResName(j));
      if (id == 0) continue;
      XmlWrite("<Image ID='" + std::to_string(id) + "'" + " AnalogValue='" +
               std::to_string(l->GetAnimationLowValue(j)) + "' />\n");
    }
    XmlWrite("</ImageList>\n</Resource>\n");
  }
  XmlWrite("</AnimationLists>\n");
}

const char* CGRNProjectConversion::AddAoList(CVerticalScrollingChildItemAoList* list, int) {
  if (!list) return nullptr;
  // Works on a copy, so the caller keeps its own list. The name returned comes from the list kept
  // in m_aoLists, either an equal one found there or the new copy, and callers should refer to the
  // list by that name.
  auto* copy = new CVerticalScrollingChildItemAoList(list->GetTotalImages(), list->GetAoIndex());
  copy->CopyAOList(list);
  if (!m_aoLists) {
    m_aoLists = copy;
    return copy->GetAOListName();
  }
  if (CVerticalScrollingChildItemAoList* found = copy->LookupAoList(m_aoLists)) {
    delete copy;
    return found->GetAOListName();
  }
  // Appending at the tail keeps the lists in the order they were first added, which is also the
  // order WriteAoListXMLFormat writes them in.
  CVerticalScrollingChildItemAoList* tail = m_aoLists;
  while (tail->m_next) tail = tail->m_next;
  tail->m_next = copy;
  return copy->GetAOListName();
}

void CGRNProjectConversion::WriteHardkeysXMLFormat(int count, const std::vector<_PANELHARDKEYS>& keys) {
  XmlWrite("<FunctionKeys>\n");
  // The count is capped by the vector's length. Labels are looked up with an index from 0, unlike
  // the key numbers from 1 in the binary records.
  for (int i = 0; i < count && i < static_cast<int>(keys.size()); ++i) {
    const _PANELHARDKEYS& key = keys[static_cast<size_t>(i)];
    char label[PNL_TEXT_SIZE + 1] = {0};
    if (!pnlGetHardkeyLabel(label, i, "", PNL_TEXT_SIZE)) label[0] = 0;
    std::string line = "<Key Name='" + Escaped(label) + "'";
    line += key.projectSettings ? " ProjectSettings='Y'" : " ProjectSettings='N'";
    if (key.hasPageFlip && key.pageFlip != "(None)" && key.pageFlip != "None") {
      // The XML names a page by its slot, not by file index, and "(Return)" becomes -1. A page
      // whose slot is not registered yet comes out as 0, so AddPageSlotNum must have run for the
      // targets before this.
      const int slot = key.pageFlip == "(Return)" ? -1 : GetPageSlotNumber(key.pageFlip.c_str());
      line += " PageFlip='" + std::to_string(slot) + "' />\n";
    } else {
      line += " />\n";
    }
    XmlWrite(line);
  }
  XmlWrite("</FunctionKeys>\n");
}

void CGRNProjectConversion::AddPageSlotNum(const char* pageName, int slot) {
  if (!pageName) return;
  // Duplicates are not checked for. If a name is added twice, GetPageSlotNumber finds the first
  // entry.
  CDataBlock* block = CDataBlock::CopyOf(pageName, std::strlen(pageName));
  block->wordA = static_cast<DWORD>(slot);
  block->AppendTo(&m_pageSlotList);
}

int CGRNProjectConversion::GetPageSlotNumber(const char* pageName) const {
  if (!pageName || !*pageName) return 0;
  const size_t n = std::strlen(pageName);
  for (const CDataBlock* b = m_pageSlotList; b; b = b->next)
    if (b->size == n && std::memcmp(b->data, pageName, n) == 0) return static_cast<int>(b->wordA);
  return 0;
}

// The GRN page conversion: the binary page record of the data file, or the
// page's element of the XML application file.

#include <algorithm>
#include <cstring>

#include "qvconvert/compilemessages.h"
#include "qvconvert/grn.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvprogress/progress.h"

namespace {

// The new block's size is left for the caller to set after writing. ListSize and AddData2PageList
// go by size, so data in a block without it would be left out of the page record.
CDataBlock* NewBlock(size_t capacity) {
  auto* b = new CDataBlock;
  b->Allocate(capacity);
  return b;
}

std::string Escaped(const char* text) {
  char* escaped = CProjectConversion::FormatXMLText(text ? text : "");
  std::string out = escaped ? escaped : "";
  CProjectConversion::FreeString(escaped);
  return out;
}

std::string Num(long v) { return std::to_string(v); }

// An empty list is a null head, which counts as 0 bytes and so gets offset 0 in the page record.
DWORD ListSize(const CDataBlock* head) { return head ? head->TotalSize() : 0; }

}  // namespace

CGRNPageConversion::CGRNPageConversion(CGRNProjectConversion* project) : CPanelPageConversion(project), m_grn(project) {
  Initialize();
}

CGRNPageConversion::~CGRNPageConversion() {
  // Frees the three join sets, the page join list and the subpage names. The array holds the
  // addresses of the heads, so that DeleteList works on the members themselves.
  for (CDataBlock** list : {&m_joinSets[0], &m_joinSets[1], &m_joinSets[2], &m_pageJoinList, &m_subPageNameList})
    CDataBlock::DeleteList(*list);
}

void CGRNPageConversion::Initialize() {
  // The base class is reset first, then the fields of this class. Not everything starts at 0: a
  // page is returnable, its list is local with 4 visible rows, and the display item number is 1.
  CPanelPageConversion::Initialize();
  CDataBlock::DeleteList(GetDisplayList());
  CDataBlock::DeleteList(m_pageJoinList);
  m_listObj = 0;
  m_totalItems = 0;
  m_wrapped = 0;
  m_retainLastPos = 0;
  m_itemJoinTable.clear();
  m_itemPageFlipTable.clear();
  m_itemTables = false;
  m_listAnalogJoin = 0;
  m_logicNumberStatic = 0;
  m_displayItemNum = 1;
  m_slotNumber = 0;
  m_pageReturnable = 1;
  m_topListItemJoin = 0;
  m_listIsLocal = 1;
  m_localDigitalJoin = 0;
  m_visibleItems = 4;
  m_layoutIndex = 0;
  m_supportBatterySaving = 0;
  m_hasWakeUpKey = 0;
}

// Panel type 6 selects the XML output in place of the binary record. BeginConvertPage and Convert
// both ask here, so the two halves of a page take the same form.
bool CGRNPageConversion::IsXml() const { return m_grn && m_grn->GetPanelType() == 6; }

// ---------------------------------------------------------------------------
// Item tables, joins, flips

void CGRNPageConversion::SetTotalItems(int count) {
  // Allocates both item tables and clears what they held, so it has to run before AddListJoin and
  // AddListPageFlip, which ignore their input until then. A count of zero or less changes nothing.
  if (count <= 0) return;
  m_totalItems = count;
  m_itemJoinTable.assign(static_cast<size_t>(count), 0);
  m_itemPageFlipTable.assign(static_cast<size_t>(count), std::string());
  m_itemTables = true;
}

void CGRNPageConversion::AddListJoin(int index, int join) {
  if (!m_itemTables || index < 0 || index >= m_totalItems) return;
  m_itemJoinTable[static_cast<size_t>(index)] = join;
}

void CGRNPageConversion::AddListPageFlip(int index, const char* name) {
  if (!m_itemTables || !name || index < 0 || index >= m_totalItems) return;
  m_itemPageFlipTable[static_cast<size_t>(index)] = name;
}

void CGRNPageConversion::AddJoin2List(int join, int kind) {
  // Kind picks one of three join sets. In this class, kind 0 takes the page join, the item joins
  // and the local digital join, and kind 1 takes analog joins.
  if (kind < 0 || kind > 2 || !m_grn) return;
  // An analog join that the project already lists for this slot is left out of the page's set. The
  // return also keeps it out of the subpage list below.
  if (kind == 1 && m_grn->IsAnalogJoinInList(join, m_slotNumber)) return;
  bool listed = false;
  for (const CDataBlock* b = m_joinSets[kind]; b && !listed; b = b->next)
    listed = static_cast<int>(b->wordA) == join && b->wordB == 0;
  if (!listed) {
    auto* block = new CDataBlock;
    block->wordA = static_cast<DWORD>(join);
    block->AppendTo(&m_joinSets[kind]);
  }
  // Runs even when the page had the join already, since AddSubpageJoin2 makes its own check for
  // duplicates. The entry lets pages that show this subpage take over its joins.
  if (IsSubPage()) m_grn->AddSubpageJoin2(GetName(), join, kind);
}

void CGRNPageConversion::AddJoinList2Page() {
  // A page also takes the joins of the subpages it names. They are read from the project's list,
  // so those subpages must have been converted before the page. Joins the page has already are not
  // added twice.
  if (!IsSubPage()) {
    for (const CDataBlock* name = m_subPageNameList; name; name = name->next)
      for (const CDataBlock* r = m_grn->GetSubPageJoinList(); r; r = r->next)
        if (r->size == name->size && (r->size == 0 || std::memcmp(r->data, name->data, r->size) == 0))
          AddJoin2List(static_cast<int>(r->wordA), static_cast<int>(r->wordB));
  }
  int counts[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) counts[k] = m_joinSets[k] ? m_joinSets[k]->CountBlocks() : 0;
  const int total = counts[0] + counts[1] + counts[2];
  // Without joins no block is made, and the section stays empty in the page record.
  if (total == 0) return;
  // The head is three dwords, followed by a dword count and 2-byte joins for each of the three
  // kinds. Counts of 2, 1 and 0 give 12 + 12 + 6 = 30 bytes. An empty kind still writes its count
  // of 0.
  CDataBlock* block = NewBlock(24 + 2 * static_cast<size_t>(total));
  BYTE* at = block->data;
  m_grn->WriteDWord(0, at);
  m_grn->WriteDWord(1, at);
  m_grn->WriteDWord(3, at);
  for (int k = 0; k < 3; ++k) {
    m_grn->WriteDWord(static_cast<unsigned long>(counts[k]), at);
    for (const CDataBlock* b = m_joinSets[k]; b; b = b->next) m_grn->WriteShort(static_cast<short>(b->wordA), at);
  }
  block->size = static_cast<DWORD>(at - block->data);
  m_grn->WriteLong2Buffer(static_cast<long>(block->size), block->data);
  block->AppendTo(&m_pageJoinList);
}

void CGRNPageConversion::AddListAnalogData() {
  // Three dwords and two 8-byte entries make the 28 bytes. The layout is that of
  // ExportListAnalogData: 2, no RF entries, a count of 2, then slot, join and value. Both list
  // joins start at 1, the first item.
  CDataBlock* block = NewBlock(28);
  BYTE* at = block->data;
  m_grn->WriteDWord(2, at);
  m_grn->WriteDWord(0, at);
  m_grn->WriteDWord(2, at);
  for (int join : {m_listAnalogJoin, m_topListItemJoin}) {
    m_grn->WriteShort(static_cast<short>(m_slotNumber), at);
    m_grn->WriteShort(static_cast<short>(join), at);
    m_grn->WriteDWord(1, at);
  }
  block->size = 28;
  block->AppendTo(&GetSignalList());
}

void CGRNPageConversion::AddPageFlip2List(int fileIndex) {
  // Reads the join from the page, so Export has to call SetJoin first. The flip list gets one
  // entry per call, pairing the join with the page's file index.
  CDataBlock* entry = NewBlock(4);
  BYTE* at = entry->data;
  m_grn->WriteShort(static_cast<short>(GetJoin()), at);
  m_grn->WriteShort(static_cast<short>(fileIndex), at);
  entry->size = 4;
  entry->wordA = static_cast<DWORD>(fileIndex);
  entry->AppendTo(&m_grn->GetPageFlipList());
  auto* join = new CDataBlock;
  join->wordA = static_cast<DWORD>(GetJoin());
  // The join set holds a join once, even when several pages share it. A duplicate was not linked
  // into the list and is deleted here.
  if (join->HasWordPair(m_grn->GetPageFlipJoinSet()) == 1)
    delete join;
  else
    join->AppendTo(&m_grn->GetPageFlipJoinSet());
}

void CGRNPageConversion::SetBettarySavingHardkeys(int index, int value1, int value2, int value3, int value4) {
  if (index < 0 || index >= GetMaxHardKeys()) return;
  // The table grows at the first setting, so a page without battery settings keeps it empty and
  // PageHardKeys leaves those fields at their defaults.
  if (m_battery.size() < static_cast<size_t>(GetMaxHardKeys())) m_battery.resize(static_cast<size_t>(GetMaxHardKeys()));
  Battery& b = m_battery[static_cast<size_t>(index)];
  b.action = value1;
  b.wakeUp = value2;
  // The third value is option B and the fourth option A. The getter uses the same order, so swap
  // neither alone. A nonzero option B marks the page as having a wake-up key, which Export checks
  // before it warns.
  b.optionB = value3;
  b.optionA = value4;
  if (value3 != 0) m_hasWakeUpKey = 1;
}

void CGRNPageConversion::GetBettarySavingHardkeys(int index, int& value1, int& value2, int& value3, int& value4) const {
  // The outputs are zeroed first, so an index outside the table reads as no settings.
  value1 = value2 = value3 = value4 = 0;
  if (index < 0 || static_cast<size_t>(index) >= m_battery.size()) return;
  const Battery& b = m_battery[static_cast<size_t>(index)];
  value1 = b.action;
  value2 = b.wakeUp;
  value3 = b.optionB;
  value4 = b.optionA;
}

// Gathers joins, page flips and battery settings by index. Index i becomes key number i + 1 in
// CreateHardKeys, so entries must not be dropped even when a key is unused.
std::vector<_PANELHARDKEYS> CGRNPageConversion::PageHardKeys() const {
  std::vector<_PANELHARDKEYS> keys(static_cast<size_t>(std::max(GetMaxHardKeys(), 0)));
  for (int i = 0; i < GetMaxHardKeys(); ++i) {
    _PANELHARDKEYS& key = keys[static_cast<size_t>(i)];
    key.join = GetHardKeysJoin(i);
    const char* flip = GetHardKeysPageFlip(i);
    // A null or empty name counts as no flip. The test also keeps a null pointer from being
    // assigned to the string.
    key.hasPageFlip = flip && *flip;
    key.pageFlip = key.hasPageFlip ? flip : "";
    if (static_cast<size_t>(i) < m_battery.size()) {
      const Battery& b = m_battery[static_cast<size_t>(i)];
      key.batterySavingAction = b.action;
      key.wakeUp = b.wakeUp;
      key.batteryOptionB = b.optionB;
      key.batteryOptionA = b.optionA;
    }
  }
  return keys;
}

void CGRNPageConversion::AddData2PageList(const CDataBlock* head, BYTE*& at) const {
  // Copies the blocks one after another without separators and moves the caller's pointer past
  // them. The buffer must have room for ListSize(head) bytes, as nothing is checked here.
  for (const CDataBlock* b = head; b; b = b->next) {
    if (b->size && b->data) std::memcpy(at, b->data, b->size);
    at += b->size;
  }
}

// ---------------------------------------------------------------------------
// The compile of the page

int CGRNPageConversion::BeginConvertPage() {
  if (CCmplProgressDlg* dlg = m_grn ? m_grn->GetProgressDlg() : nullptr)
    dlg->BeginCmplPage(GetName(), GetControlCountTotal());
  // For XML just the opening of the Page element is written here. WritePage closes it at the end
  // of Convert, so the two calls belong together.
  if (IsXml()) {
    WritePageHerder();
    return 1;
  }
  if (GetImageRes() && GetImageFileName()) {
    CGRNImageConversion::WriteImageData(RECT{0, 0, GetPageWidth(), GetPageHeight()}, IsCompress(), IsDither(),
                                        GetDitherStyle(), 0, 0, GetImageRes(), GetImageFileName(), this, GetName(), 1,
                                        0, 0, GetImageType() == 2 ? 0 : 1, 0, GetGraphicSerialJoin(),
                                        GetGraphicAnalogJoin(), GetRefreshRate(), GetDynamicGraphicPath(), 0, 1, 0);
  } else {
    // Without an image the background is a 12-byte display record: two dwords, the colour as a
    // 16-bit word and a zero word. Colour flag 2 uses the fixed word 0x0060 and ignores the page's
    // colour.
    CDataBlock* block = NewBlock(12);
    BYTE* at = block->data;
    m_grn->WriteDWord(12, at);
    m_grn->WriteDWord(6, at);
    const unsigned short colour =
        GetBackgourndColorFlag() == 2
            ? 0x0060
            : CPanelControlConversion::LongColor2Word(static_cast<long>(GetBackgroundColor()));
    m_grn->WriteShort(static_cast<short>(colour), at);
    m_grn->WriteShort(0, at);
    block->size = 12;
    block->AppendTo(&GetDisplayList());
  }
  return 1;
}

int CGRNPageConversion::Convert() {
  if (CCmplProgressDlg* dlg = m_grn ? m_grn->GetProgressDlg() : nullptr) dlg->PeekMsgLoop();
  if (IsXml()) {
    WritePage();
    return 1;
  }
  return Export();
}

int CGRNPageConversion::Export() {
  if (!m_grn) return 0;
  const int fileIndex = m_grn->AddFileName2FileList(GetName()) + m_grn->GetTotalFontsFile();
  int join = GetJoin();
  const bool offset = pnlIsPropSupport(pnl::kPropPageNumber, 0, 22, "") == 2;
  if (pnlIsPropSupport(pnl::kPropPageJoin, 0, 22, "") == 1) {
    // On such panels the join follows from the slot. With the offset, page slot 5 becomes 261,
    // while a subpage in slot 5 keeps 5. Slot 0 stays 0 and then gets no flip entry.
    join = (m_slotNumber != 0 && !IsSubPage() && offset) ? m_slotNumber + 256 : m_slotNumber;
    // Stored back in the page because AddPageFlip2List reads it through GetJoin.
    SetJoin(join);
  }
  if (join != 0) {
    AddPageFlip2List(fileIndex);
    AddJoin2List(join, 0);
  }
  // The first page exported that is not a subpage becomes the start page. Clearing the flag keeps
  // later pages from replacing it.
  if (m_grn->IsFirstPage() && !IsSubPage()) {
    m_grn->SetFirstPageIndex(fileIndex);
    m_grn->SetFirstPage(0);
  }
  std::vector<_PANELHARDKEYS> keys = PageHardKeys();
  GrnListKeys list;
  list.totalItems = m_totalItems;
  list.listObject = m_listObj;
  list.up = m_hardButtonUp;
  list.down = m_hardButtonDown;
  list.select = m_hardButtonSelect;
  list.wrapped = m_wrapped;
  // The tables are passed as pointers to the page's members, not copied. Null tells CreateHardKeys
  // that SetTotalItems was not called, and its items then have join 0 and no flip.
  list.itemPageFlips = m_itemTables ? &m_itemPageFlipTable : nullptr;
  list.itemJoins = m_itemTables ? &m_itemJoinTable : nullptr;
  list.listAnalogJoin = m_listAnalogJoin;
  list.listIsLocal = m_listIsLocal;
  list.logicNumberStatic = m_logicNumberStatic;
  list.displayItemNumber = m_displayItemNum;
  list.localDigitalJoin = m_localDigitalJoin;
  list.visibleItems = m_visibleItems;
  m_grn->CreateHardKeys(this, keys, list);
  if (m_listObj) {
    if (m_listAnalogJoin) AddJoin2List(m_listAnalogJoin, 1);
    // Stops at the first item without a join, so items after a gap are not added here.
    if (m_itemTables)
      for (int i = 0; i < m_totalItems && m_itemJoinTable[static_cast<size_t>(i)] > 0; ++i)
        AddJoin2List(m_itemJoinTable[static_cast<size_t>(i)], 0);
    if (m_localDigitalJoin) AddJoin2List(m_localDigitalJoin, 0);
  }
  // Has to follow the AddJoin2List calls above, since the sets are turned into their final block
  // at this point.
  AddJoinList2Page();
  if (m_retainLastPos == 0 && m_listObj) AddListAnalogData();

  // Sections 1 to 14 and their framing (4 for a count or a closing 0, 8 for
  // the script list, nothing for the page join list).
  CDataBlock* lists[14] = {GetDisplayList(),        List(kSubpageList),    GetTouchList(),   GetTextList(),
                           GetStringPool(),         GetStyleList(),        GetSoundList(),   GetPageTable(),
                           GetSignalList(),         List(kExitSignalList), GetHardKeyList(), GetScriptList(),
                           List(kPagePropertyList), m_pageJoinList};
  if (lists[8]) lists[8]->SortByData();
  DWORD total = 0;
  for (CDataBlock* l : lists) total += ListSize(l);
  // The extra 180 bytes cover what comes besides the list data: 20 of header, 68 of offsets, up to
  // 56 of framing, 8 for the two closing dwords and up to 3 of padding, 155 in total.
  std::vector<BYTE> record(static_cast<size_t>(total) + 4 + 136 + 40, 0);
  const int kind = IsSubPage() ? 2 : 1;
  const bool compressing = pnlIsPropSupport(pnl::kPropCompressedPages, 0, 1, "") == 2;
  BYTE* at = record.data();
  // When compressing, the header is written later into the final block, because the packed length
  // is not known yet and the header itself stays unpacked.
  if (!compressing) m_grn->WriteFileHeader2Buffer(0, kind, fileIndex, 0, at);
  BYTE* body = at;
  // The body starts with the number of offsets, 16, and the offsets themselves: 17 dwords or 68
  // bytes. Offsets count from the start of the body, so the first section lies at 68.
  m_grn->WriteDWord(16, at);
  DWORD running = 68;
  for (int s = 0; s < 14; ++s) {
    const DWORD size = ListSize(lists[s]);
    if (size == 0) {
      m_grn->WriteDWord(0, at);
      continue;
    }
    m_grn->WriteDWord(running, at);
    // The framing added here must equal what the loop below writes for the section. With 100 bytes
    // of display data and 20 of touch data, the offsets are 68 and 172, and the sections end at
    // 172 + 20 + 4 = 196.
    running += size + (s == 11 ? 8 : s == 13 ? 0 : 4);
  }
  // The last two offsets point at the slot number and the return flag, which follow the sections.
  m_grn->WriteDWord(running, at);
  m_grn->WriteDWord(running + 4, at);
  for (int s = 0; s < 14; ++s) {
    CDataBlock* l = lists[s];
    const DWORD size = ListSize(l);
    if (size == 0) continue;
    const unsigned long count = static_cast<unsigned long>(l->CountBlocks());
    switch (s) {
      case 3:
      case 4:
      case 5:
        // Texts, strings and styles have no count in front; a zero dword ends them instead.
        AddData2PageList(l, at);
        m_grn->WriteDWord(0, at);
        break;
      case 11:
        // The script list carries its byte size as well as its count, which accounts for its 8
        // bytes of framing.
        m_grn->WriteDWord(size, at);
        m_grn->WriteDWord(count, at);
        AddData2PageList(l, at);
        break;
      // The page join blocks hold their own lengths and counts, so they are copied as they are.
      case 13: AddData2PageList(l, at); break;
      default:
        if (s == 0 && m_grn->IsExporting() && m_grn->IsCompileLog())
          m_grn->SendCompileMessage(qv::kCompileMessage, 0, ".");
        m_grn->WriteDWord(count, at);
        AddData2PageList(l, at);
        break;
    }
  }
  // Subpages store -1 as their slot. This must come after the joins and list signals are written,
  // because those use the real slot number.
  if (IsSubPage()) m_slotNumber = -1;
  m_grn->WriteDWord(static_cast<unsigned long>(m_slotNumber), at);
  // The stored flag is inverted: 1 stands for a page that cannot be returned to.
  m_grn->WriteDWord(m_pageReturnable == 0 ? 1 : 0, at);
  while ((at - record.data()) % 4) *at++ = 0;

  CDataBlock* block = nullptr;
  if (compressing) {
    const long bodyLength = static_cast<long>(at - body);
    // Packed data may come out longer than its input, so the buffer gets 1.2 times the body
    // length. The limit passed on is one byte below that.
    const long capacity = static_cast<long>(1.2 * static_cast<double>(bodyLength));
    std::vector<BYTE> packed(static_cast<size_t>(capacity) + 4, 0);
    const int n = CompressLzss(body, packed.data(), bodyLength, capacity - 1);
    if (n > 0) {
      // The packed length is rounded up to a multiple of 4, for example 1001 to 1004, and header
      // and block use the rounded value. The copy takes just the n real bytes.
      const int rounded = (n + 3) & ~3;
      block = NewBlock(static_cast<size_t>(rounded) + 20);
      BYTE* h = block->data;
      m_grn->WriteFileHeader2Buffer(rounded, kind, fileIndex, 1, h);
      // The field at offset 8 holds the length the page has when unpacked, header included, so
      // here it differs from the stored length.
      m_grn->WriteLong2Buffer(bodyLength + 20, block->data + 8);
      std::memcpy(h, packed.data(), static_cast<size_t>(n));
      block->size = static_cast<DWORD>(rounded + 20);
    } else {
      // If packing yields nothing, the body is stored as it is, and the header's last argument is
      // 0 instead of 1 to say so.
      block = NewBlock(static_cast<size_t>(bodyLength) + 20);
      BYTE* h = block->data;
      m_grn->WriteFileHeader2Buffer(static_cast<int>(bodyLength), kind, fileIndex, 0, h);
      std::memcpy(h, body, static_cast<size_t>(bodyLength));
      block->size = static_cast<DWORD>(bodyLength + 20);
    }
  } else {
    const DWORD length = static_cast<DWORD>(at - record.data());
    // The header was written with length 0, as the size was open at that time. Both length fields
    // now get the total.
    m_grn->WriteLong2Buffer(static_cast<long>(length), record.data());
    m_grn->WriteLong2Buffer(static_cast<long>(length), record.data() + 8);
    block = CDataBlock::CopyOf(record.data(), length);
  }
  block->wordA = static_cast<DWORD>(fileIndex);
  block->wordB = static_cast<DWORD>(kind);
  block->AppendTo(&m_grn->GetDataList());
  // This is a warning only; the page has already joined the data list and the export still
  // succeeds. Subpages are exempt.
  if (m_supportBatterySaving && !m_hasWakeUpKey && !IsSubPage()) {
    const std::string text = std::string(GetName() ? GetName() : "") + " Page does not have screen wake up key.";
    m_grn->SendCompileMessage(qv::kCompileWarning, 10, text.c_str());
  }
  return 1;
}

// ---------------------------------------------------------------------------
// The page's XML

void CGRNPageConversion::WriteString(const char* text) {
  if (m_grn && text) m_grn->XmlWrite(text);
}

void CGRNPageConversion::WritePageHerder() {
  std::string s = "<Page Pagename='" + Escaped(GetName()) + "'" + " SlotNumber='" + Num(m_slotNumber) + "'";
  char layout[101] = {0};
  // The layout name is left out when the lookup fails, while the layout ID is written in either
  // case.
  if (pnlGetPagelayoutFromIndex(layout, 100, m_layoutIndex, "")) s += " LayoutName='" + Escaped(layout) + "'";
  s += " LayoutID='" + Num(m_layoutIndex) + "'";
  if (IsSubPage()) s += " SubPage='Yes'";
  if (m_grn->IsFirstPage() && !IsSubPage()) {
    // Clears the project's flag, so that one page alone is marked as first, as Export does for the
    // binary file.
    m_grn->SetFirstPage(0);
    s += " FirstPage='Y'";
  }
  if (!IsSubPage()) s += m_pageReturnable ? " Returnable='Y'" : " Returnable='N'";
  s += " >\n";
  s += "<Position top='0' Left='0' Width='" + Num(GetPageWidth()) + "' Height='" + Num(GetPageHeight()) +
       "' lock='Yes'/>\n";
  m_grn->XmlWrite(s);
}

void CGRNPageConversion::WritePage() {
  if (GetImageRes() && GetImageFileName()) {
    WriteBeginObject(nullptr, 19, "Image", nullptr, 0);
    m_grn->XmlWrite("<Position top='0' Left='0' Width='" + Num(GetPageWidth()) + "' Height='" + Num(GetPageHeight()) +
                    "' />\n");
    m_grn->XmlWrite("<InactiveState>\n");
    WriteGraphic(GetImageFileName(), nullptr, 0, 0);
    m_grn->XmlWrite("</InactiveState>\n");
    WriteEndObject(nullptr, "Image");
  }
  if (!IsSubPage()) {
    // Enters the page in the project's file list; the index returned is not needed in the XML.
    // Subpages are not entered here and write no function keys.
    m_grn->AddFileName2FileList(GetName());
    const std::vector<_PANELHARDKEYS> keys = PageHardKeys();
    m_grn->WriteHardkeysXMLFormat(static_cast<int>(keys.size()), keys);
  }
  m_grn->XmlWrite("</Page>\n");
}

void CGRNPageConversion::WriteBeginObject(const char*, int objectId, const char* tag, const char* attribute,
                                          int value) {
  if (!tag) return;
  std::string s = std::string("<") + tag + " Objectid='" + Num(objectId) + "'";
  // The attribute text must bring its leading space, name, equals sign and opening quote; the
  // value and the closing quote are added here. A value of 0 leaves the attribute out.
  if (attribute && value != 0) s += std::string(attribute) + Num(value) + "'";
  s += " >\n";
  m_grn->XmlWrite(s);
}

void CGRNPageConversion::WriteEndObject(const char*, const char* tag) {
  if (!tag) return;
  m_grn->XmlWrite(std::string("</") + tag + " >\n");
}

void CGRNPageConversion::WriteObjectPosition(RECT r) {
  m_grn->XmlWrite("<Position top='" + Num(r.top) + "'" + " Left='" + Num(r.left) + "'" + " Height='" +
                  Num(r.bottom - r.top) + "'" + " Width='" + Num(r.right - r.left) + "'" + " />\n");
}

void CGRNPageConversion::WriteObjectModeJoin(const char* prefix, int join) {
  // Finishes a tag that is already open: the prefix supplies the start of an attribute up to its
  // opening quote, and this adds the number, the quote and the closing bracket.
  m_grn->XmlWrite(std::string(prefix ? prefix : "") + Num(join) + "'" + " >\n");
}

void CGRNPageConversion::WriteText(const char* text, const LOGFONTA& font, int wrap, unsigned long textColor,
                                   const char* alignment, int indirect, int textJoin, const char* reserved) {
  std::string s;
  // A reserved argument that is not null suppresses the Text attribute altogether, whereas a null
  // text still writes it, but empty.
  if (reserved)
    s = "<Text";
  else
    s = "<Text Text='" + (text ? Escaped(text) : std::string()) + "'";
  // The extra byte keeps the face name terminated even if it fills its whole field in the
  // LOGFONTA.
  char face[LF_FACESIZE + 1] = {0};
  std::memcpy(face, font.lfFaceName, LF_FACESIZE);
  s += " Font='" + Escaped(face) + "'" + " Size='" + Num(font.lfHeight) + "'" + " Weight='" + Num(font.lfWeight) + "'";
  // Bold means a weight of exactly 700; a weight of 800 gives False here, though the Weight
  // attribute still shows it.
  s += std::string(" Bold=") + (font.lfWeight == 700 ? "'True'" : "'False'");
  s += std::string(" Italic=") + (font.lfItalic ? "'True'" : "'False'");
  s += std::string(" Underline=") + (font.lfUnderline ? "'True'" : "'False'");
  s += std::string(" Strike=") + (font.lfStrikeOut ? "'True'" : "'False'");
  s += std::string(" Wrap=") + (wrap ? "'Yes'" : "'No'");
  s += " TextColor='" + std::to_string(textColor) + "'" + " Alignment='" + Escaped(alignment) + "'" + " />\n";
  // The indirect text is an element of its own after Text, and it needs a join above 0.
  if (indirect && textJoin > 0) s += "<IndirectText Enable='Yes' TextJoin='" + Num(textJoin) + "'" + " />\n";
  m_grn->XmlWrite(s);
}

// Leaves the tag open on purpose. WriteStateProps or WriteObjectModeJoin must follow to add
// attributes and close it.
void CGRNPageConversion::WriteBeginMode(int mode) { m_grn->XmlWrite("<Mode SelectMode='" + Num(mode) + "'"); }

void CGRNPageConversion::WriteStateProps(unsigned long faceColor, int faceColorFlag, unsigned long frameColor,
                                         int frameWidth) {
  m_grn->XmlWrite(" FaceColor='" + std::to_string(faceColor) + "'" + " FaceColorTag='" + Num(faceColorFlag) + "'" +
                  " FrameColor='" + std::to_string(frameColor) + "'" + " FrameThickness='" + Num(frameWidth) + "'" +
                  " >\n");
}

namespace {

// Accepts both kinds of slash, so "a\b/c.png" gives "c.png". A name without a slash is returned
// whole, and null gives an empty string.
std::string LastComponent(const char* name) {
  const std::string s = name ? name : "";
  const size_t at = s.find_last_of("\\/");
  return at == std::string::npos ? s : s.substr(at + 1);
}

}  // namespace

void CGRNPageConversion::WriteGraphic(const char* imageFileName, const char* alignment, int listJoin, int listFlag) {
  const int id = m_grn->GetBuildInImageID(imageFileName);
  // Without a built-in ID there is nothing to refer to, unless the graphic comes from an animation
  // list. In that case the list join is written in place of the ID.
  if (id == 0 && listFlag == 0) return;
  std::string s = "<Graphic GraphicResource='" + Escaped(LastComponent(imageFileName).c_str()) + "'";
  if (listFlag == 0) s += " GraphicResourceid='" + Num(id) + "'";
  if (alignment) s += " Alignment='" + Escaped(alignment) + "'";
  if (listFlag != 0) s += " AOListJoin='" + Num(listJoin) + "'";
  s += " />\n";
  m_grn->XmlWrite(s);
}

void CGRNPageConversion::WriteAnimaiotnFrame(const char* imageFileName, int) {
  const int id = m_grn->GetBuildInImageID(imageFileName);
  // A frame has no list join to fall back on, so one without a built-in ID is left out.
  if (id == 0) return;
  m_grn->XmlWrite("<Frame Frame='" + Escaped(LastComponent(imageFileName).c_str()) + "'" + " GraphicResourceid='" +
                  Num(id) + "'" + " />\n");
}

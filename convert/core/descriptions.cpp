#include "qvconvert/descriptions.h"

#include <cstring>
#include <string>

#include "qvconvert/projectconversion.h"
#include "text.h"

namespace {

// The setters of these records keep the field for a null or empty text.
void KeepCopy(qv::OwnedText& field, const char* s) {
  if (s && *s) field.Set(s);
}

int Length(const qv::OwnedText& s) { return static_cast<int>(s.Text().size()); }

}  // namespace

// ---- CDependencyList -------------------------------------------------------

void CDependencyList::Clear() {
  m_items.clear();
  m_view.clear();
  m_capacity = 0;
}

void CDependencyList::Grow() {
  m_capacity += 8;
  m_items.reserve(m_capacity);
}

// The handed-out array: every text, then nulls up to the capacity.
void CDependencyList::Refresh() {
  m_view.assign(m_capacity, nullptr);
  for (size_t i = 0; i < m_items.size(); ++i) m_view[i] = m_items[i].data();
}

void CDependencyList::Set(const char* text) {
  if (text && !*text) return;
  m_items.clear();
  if (text) {
    if (m_capacity == 0) Grow();
    m_items.emplace_back(text);
  }
  Refresh();
}

void CDependencyList::Add(const char* text) {
  if (!text || !*text) return;
  if (m_items.size() == m_capacity) Grow();
  m_items.emplace_back(text);
  Refresh();
}

// ---- CFlashObjInfo, CScriptObjInfo -----------------------------------------

CFlashObjInfo::~CFlashObjInfo() = default;

void CFlashObjInfo::SetName(const char* s) { KeepCopy(m_name, s); }
void CFlashObjInfo::SetRunFile(const char* s) { KeepCopy(m_runFile, s); }
void CFlashObjInfo::SetSrcPath(const char* s) { KeepCopy(m_srcPath, s); }
void CFlashObjInfo::SetTrgDir(const char* s) { KeepCopy(m_trgDir, s); }
void CFlashObjInfo::SetPropDump(const char* s) { KeepCopy(m_propDump, s); }

CScriptObjInfo::~CScriptObjInfo() = default;

void CScriptObjInfo::SetName(const char* s) { KeepCopy(m_name, s); }
void CScriptObjInfo::SetRunFile(const char* s) { KeepCopy(m_runFile, s); }
void CScriptObjInfo::SetPropDump(const char* s) { KeepCopy(m_propDump, s); }
void CScriptObjInfo::SetPkgExtractPath(const char* s) { KeepCopy(m_pkgExtractPath, s); }

// ---- CWidgetObj, CEmbedAppObj ----------------------------------------------

namespace {

const char* ReplaceDefault(qv::OwnedText& field, const char* s) {
  if (!s || !*s) return nullptr;
  field.Set(s);
  return field.Get();
}

}  // namespace

CWidgetObj::~CWidgetObj() = default;

const char* CWidgetObj::SetDefaultPath(const char* s) { return ReplaceDefault(m_defaultPath, s); }

int CWidgetObj::GetTotalDefaultPathLen() const {
  int total = 0;
  for (const CWidgetObj* w = this; w; w = w->m_next)
    if (!w->m_defaultPath.IsEmpty() && w->m_serialJoin == 0) total += Length(w->m_defaultPath);
  return total;
}

CEmbedAppObj::~CEmbedAppObj() = default;

const char* CEmbedAppObj::SetDefaultPath(const char* s) { return ReplaceDefault(m_defaultPath, s); }
const char* CEmbedAppObj::SetDefaultSerialIPAddress(const char* s) {
  return ReplaceDefault(m_defaultSerialIPAddress, s);
}
const char* CEmbedAppObj::SetDefaultSerialUsername(const char* s) { return ReplaceDefault(m_defaultSerialUsername, s); }
const char* CEmbedAppObj::SetDefaultSerialPassword(const char* s) { return ReplaceDefault(m_defaultSerialPassword, s); }
const char* CEmbedAppObj::SetDefaultSerialHTTPCommand(const char* s) {
  return ReplaceDefault(m_defaultSerialHTTPCommand, s);
}

int CEmbedAppObj::GetTotalDefaultPathLen() const {
  int total = 0;
  for (const CEmbedAppObj* a = this; a; a = a->m_next)
    if (!a->m_defaultPath.IsEmpty() && a->m_serialJoin == 0) total += Length(a->m_defaultPath);
  return total;
}

int CEmbedAppObj::GetTotalDefaultMJPEGLen() const {
  int total = 0;
  for (const CEmbedAppObj* a = this; a; a = a->m_next) {
    if (a->m_appType != 23) continue;
    if (!a->m_defaultSerialIPAddress.IsEmpty() && a->m_serialIPAddressJoin == 0)
      total += Length(a->m_defaultSerialIPAddress);
    if (!a->m_defaultSerialUsername.IsEmpty() && a->m_serialUsernameJoin == 0)
      total += Length(a->m_defaultSerialUsername);
    if (!a->m_defaultSerialPassword.IsEmpty() && a->m_serialPasswordJoin == 0)
      total += Length(a->m_defaultSerialPassword);
    if (!a->m_defaultSerialHTTPCommand.IsEmpty() && a->m_serialHTTPCommandJoin == 0)
      total += Length(a->m_defaultSerialHTTPCommand);
  }
  return total;
}

// ---- CSubrefOffsetObject ---------------------------------------------------

CSubrefOffsetObject::~CSubrefOffsetObject() = default;

int* CSubrefOffsetObject::CopyIntList(int* old, const int* source, int count) {
  if (!source) return old;
  delete[] old;
  if (count <= 0) return nullptr;
  int* copy = new int[static_cast<size_t>(count)];
  std::memcpy(copy, source, sizeof(int) * static_cast<size_t>(count));
  return copy;
}

int CSubrefOffsetObject::SlotOf(int direction) {
  switch (direction) {
    case 2: return 0;
    case 1: return 1;
    case 3: return 2;
    case 0: return 3;
    default: return -1;
  }
}

void CSubrefOffsetObject::InitialSubrefForwardData(int count, int direction) {
  const int slot = SlotOf(direction);
  if (slot < 0) return;
  const size_t n = count > 0 ? static_cast<size_t>(count) : 0;
  m_forward[slot].assign(n, _SUBREFFORWARDDATA{});
  m_forwardLists[slot].assign(n, std::vector<int>());
}

void CSubrefOffsetObject::SetSubrefForwardData(int slot, int index, int listLength, int chainValue, int valueA,
                                               int setMark, const int* list) {
  _SUBREFFORWARDDATA& entry = m_forward[slot][static_cast<size_t>(index)];
  if (entry.setMark != 0) return;
  std::vector<int>& own = m_forwardLists[slot][static_cast<size_t>(index)];
  if (list && listLength > 0)
    own.assign(list, list + listLength);
  else
    own.clear();
  entry.list = own.empty() ? nullptr : own.data();
  entry.listLength = entry.list ? listLength : 0;
  entry.setMark = setMark;
  entry.valueA = valueA;
  entry.chainValue = chainValue;
}

void CSubrefOffsetObject::SetSubrefForwardDataForDir(int index, int listLength, int direction, int chainValue,
                                                     int valueA, int setMark, const int* list) {
  const int slot = SlotOf(direction);
  if (slot < 0) return;
  // Only entries of the table that InitialSubrefForwardData made.
  if (index < 0 || static_cast<size_t>(index) >= m_forward[slot].size()) return;
  if (index != 0 && m_forward[slot][static_cast<size_t>(index) - 1].chainValue == 0) return;
  SetSubrefForwardData(slot, index, listLength, chainValue, valueA, setMark, list);
}

void CSubrefOffsetObject::SetForwardValues(int direction, int conditionJoin, int forwardIndex) {
  const int slot = SlotOf(direction);
  if (slot < 0) return;
  m_forwardConditionJoin[slot] = conditionJoin;
  m_forwardIndex[slot] = forwardIndex;
}

int CSubrefOffsetObject::GetForwardConditionJoin(int direction) const {
  const int slot = SlotOf(direction);
  return slot < 0 ? 0 : m_forwardConditionJoin[slot];
}

int CSubrefOffsetObject::GetForwardIndex(int direction) const {
  const int slot = SlotOf(direction);
  return slot < 0 ? 0 : m_forwardIndex[slot];
}

const _SUBREFFORWARDDATA* CSubrefOffsetObject::GetSubrefForwardData(int direction, int* count) const {
  const int slot = SlotOf(direction);
  if (count) *count = slot < 0 ? 0 : static_cast<int>(m_forward[slot].size());
  return slot < 0 || m_forward[slot].empty() ? nullptr : m_forward[slot].data();
}

// ---- CVerticalScrollingChildItemAoList ------------------------------------

CVerticalScrollingChildItemAoList::CVerticalScrollingChildItemAoList(int totalImages, int aoIndex) {
  SetTotalImages(totalImages, aoIndex);
}

CVerticalScrollingChildItemAoList::~CVerticalScrollingChildItemAoList() = default;

void CVerticalScrollingChildItemAoList::SetTotalImages(int total, int aoIndex) {
  if (total <= 0) return;
  m_icons.assign(static_cast<size_t>(total), Image{});
  m_totalImages = total;
  m_aoIndex = aoIndex;
}

void CVerticalScrollingChildItemAoList::SetIconImageRes(CImageResource* r, int i) {
  if (InRange(i)) m_icons[static_cast<size_t>(i)].resource = r;
}
CImageResource* CVerticalScrollingChildItemAoList::GetIconImageRes(int i) const {
  return InRange(i) ? m_icons[static_cast<size_t>(i)].resource : nullptr;
}
void CVerticalScrollingChildItemAoList::SetIconImageResName(const char* name, int i) {
  if (InRange(i)) m_icons[static_cast<size_t>(i)].name.Set(name);
}
const char* CVerticalScrollingChildItemAoList::GetIconImageResName(int i) const {
  return InRange(i) ? m_icons[static_cast<size_t>(i)].name.Get() : nullptr;
}
void CVerticalScrollingChildItemAoList::SetAnimationLowValue(int v, int i) {
  if (InRange(i)) m_icons[static_cast<size_t>(i)].low = v;
}
int CVerticalScrollingChildItemAoList::GetAnimationLowValue(int i) const {
  return InRange(i) ? m_icons[static_cast<size_t>(i)].low : 0;
}
void CVerticalScrollingChildItemAoList::SetAnimationHighValue(int v, int i) {
  if (InRange(i)) m_icons[static_cast<size_t>(i)].high = v;
}
int CVerticalScrollingChildItemAoList::GetAnimationHighValue(int i) const {
  return InRange(i) ? m_icons[static_cast<size_t>(i)].high : 0;
}
void CVerticalScrollingChildItemAoList::SetImageIndex(int v, int i) {
  if (InRange(i)) m_icons[static_cast<size_t>(i)].index = v;
}
int CVerticalScrollingChildItemAoList::GetImageIndex(int i) const {
  return InRange(i) ? m_icons[static_cast<size_t>(i)].index : 0;
}

void CVerticalScrollingChildItemAoList::SetAOListName(const char* s) { m_listName.Set(s); }

std::string CVerticalScrollingChildItemAoList::FormattedAOListName(const char* name) {
  std::string out;
  for (const char* p = name; *p && *p != '.'; ++p)
    if (*p != '~' && *p != ' ') out += *p;
  return out;
}

char* CVerticalScrollingChildItemAoList::GetFormatAOListName(const char* name) {
  return name ? qv::NewText(FormattedAOListName(name)) : nullptr;
}

int CVerticalScrollingChildItemAoList::FormatAOListName(const char* name) {
  if (!name) return 0;
  m_listName.Set(std::string_view(FormattedAOListName(name)));
  return 1;
}

CVerticalScrollingChildItemAoList* CVerticalScrollingChildItemAoList::LookupAoList(
    CVerticalScrollingChildItemAoList* head) {
  if (m_listName.IsEmpty()) return nullptr;
  const std::string mine = FormattedAOListName(m_listName.Get());
  for (CVerticalScrollingChildItemAoList* l = head; l; l = l->m_next)
    if (!l->m_listName.IsEmpty() && l->m_listName.Text() == mine) return l;
  return nullptr;
}

void CVerticalScrollingChildItemAoList::CopyAOList(const CVerticalScrollingChildItemAoList* source) {
  if (!source || !FormatAOListName(source->m_listName.Get())) return;
  // Only the images both lists have.
  for (int i = 0; i < m_totalImages && i < source->m_totalImages; ++i) {
    m_icons[static_cast<size_t>(i)].name = source->m_icons[static_cast<size_t>(i)].name;
    m_icons[static_cast<size_t>(i)].low = source->m_icons[static_cast<size_t>(i)].low;
  }
  m_usedImages = source->m_usedImages;
  m_maxImages = source->m_maxImages;
}

// ---- CVerticalScrollingChildItem ------------------------------------------

CVerticalScrollingChildItem::~CVerticalScrollingChildItem() { qv::detail::DeleteRecords(m_aoLists); }

void CVerticalScrollingChildItem::SetText(const char* s) { m_text.Set(s); }
void CVerticalScrollingChildItem::SetPageFlip(const char* s) { m_pageFlip.Set(s); }
void CVerticalScrollingChildItem::SetIconImageRes(CImageResource* r, int i) {
  if (r && Ok(i)) m_iconImages[i] = r;
}
void CVerticalScrollingChildItem::SetIconGraphicName(const char* s, int i) {
  if (Ok(i)) m_iconNames[i].Set(s);
}

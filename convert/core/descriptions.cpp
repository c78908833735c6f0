#include "qvconvert/descriptions.h"

#include <cstring>
#include <string>

#include "qvconvert/projectconversion.h"
#include "text.h"

namespace {

// The setters of these records keep the field for a null or empty text.
void KeepCopy(char*& field, const char* s) {
  if (!s || !*s) return;
  field = CProjectConversion::CopyString(field, s);
}


int Length(const char* s) { return s ? static_cast<int>(std::strlen(s)) : 0; }

}  // namespace

// ---- CDependencyList -------------------------------------------------------

void CDependencyList::Clear() {
  for (unsigned int i = 0; i < m_count; ++i) CProjectConversion::FreeString(m_items[i]);
  delete[] m_items;
  m_items = nullptr;
  m_count = m_capacity = 0;
}

void CDependencyList::Set(const char* text) {
  if (text && !*text) return;
  for (unsigned int i = 0; i < m_count; ++i) qv::FreeText(m_items[i]);
  m_count = 0;
  if (!text) return;
  if (!m_items) {
    m_items = new char*[8]();
    m_capacity = 8;
  }
  m_items[0] = CProjectConversion::CopyString(nullptr, text);
  m_count = 1;
}

void CDependencyList::Add(const char* text) {
  if (!text || !*text) return;
  if (!m_items || m_count == m_capacity) {
    char** grown = new char*[m_capacity + 8]();
    for (unsigned int i = 0; i < m_count; ++i) grown[i] = m_items[i];
    delete[] m_items;
    m_items = grown;
    m_capacity += 8;
  }
  m_items[m_count++] = CProjectConversion::CopyString(nullptr, text);
}

// ---- CFlashObjInfo, CScriptObjInfo -----------------------------------------

CFlashObjInfo::~CFlashObjInfo() {
  qv::FreeText(m_name);
  qv::FreeText(m_runFile);
  qv::FreeText(m_srcPath);
  qv::FreeText(m_trgDir);
  qv::FreeText(m_propDump);
}

void CFlashObjInfo::SetName(const char* s) { KeepCopy(m_name, s); }
void CFlashObjInfo::SetRunFile(const char* s) { KeepCopy(m_runFile, s); }
void CFlashObjInfo::SetSrcPath(const char* s) { KeepCopy(m_srcPath, s); }
void CFlashObjInfo::SetTrgDir(const char* s) { KeepCopy(m_trgDir, s); }
void CFlashObjInfo::SetPropDump(const char* s) { KeepCopy(m_propDump, s); }

CScriptObjInfo::~CScriptObjInfo() {
  qv::FreeText(m_name);
  qv::FreeText(m_runFile);
  qv::FreeText(m_propDump);
  qv::FreeText(m_pkgExtractPath);
}

void CScriptObjInfo::SetName(const char* s) { KeepCopy(m_name, s); }
void CScriptObjInfo::SetRunFile(const char* s) { KeepCopy(m_runFile, s); }
void CScriptObjInfo::SetPropDump(const char* s) { KeepCopy(m_propDump, s); }
void CScriptObjInfo::SetPkgExtractPath(const char* s) { KeepCopy(m_pkgExtractPath, s); }

// ---- CWidgetObj, CEmbedAppObj ----------------------------------------------

namespace {

const char* ReplaceDefault(char*& field, const char* s) {
  if (!s || !*s) return nullptr;
  field = CProjectConversion::CopyString(field, s);
  return field;
}

}  // namespace

CWidgetObj::~CWidgetObj() { qv::FreeText(m_defaultPath); }

const char* CWidgetObj::SetDefaultPath(const char* s) { return ReplaceDefault(m_defaultPath, s); }

int CWidgetObj::GetTotalDefaultPathLen() const {
  int total = 0;
  for (const CWidgetObj* w = this; w; w = w->m_next)
    if (w->m_defaultPath && w->m_serialJoin == 0) total += Length(w->m_defaultPath);
  return total;
}

CEmbedAppObj::~CEmbedAppObj() {
  qv::FreeText(m_defaultPath);
  qv::FreeText(m_defaultSerialIPAddress);
  qv::FreeText(m_defaultSerialUsername);
  qv::FreeText(m_defaultSerialPassword);
  qv::FreeText(m_defaultSerialHTTPCommand);
}

const char* CEmbedAppObj::SetDefaultPath(const char* s) { return ReplaceDefault(m_defaultPath, s); }
const char* CEmbedAppObj::SetDefaultSerialIPAddress(const char* s) {
  return ReplaceDefault(m_defaultSerialIPAddress, s);
}
const char* CEmbedAppObj::SetDefaultSerialUsername(const char* s) {
  return ReplaceDefault(m_defaultSerialUsername, s);
}
const char* CEmbedAppObj::SetDefaultSerialPassword(const char* s) {
  return ReplaceDefault(m_defaultSerialPassword, s);
}
const char* CEmbedAppObj::SetDefaultSerialHTTPCommand(const char* s) {
  return ReplaceDefault(m_defaultSerialHTTPCommand, s);
}

int CEmbedAppObj::GetTotalDefaultPathLen() const {
  int total = 0;
  for (const CEmbedAppObj* a = this; a; a = a->m_next)
    if (a->m_defaultPath && a->m_serialJoin == 0) total += Length(a->m_defaultPath);
  return total;
}

int CEmbedAppObj::GetTotalDefaultMJPEGLen() const {
  int total = 0;
  for (const CEmbedAppObj* a = this; a; a = a->m_next) {
    if (a->m_appType != 23) continue;
    if (a->m_defaultSerialIPAddress && a->m_serialIPAddressJoin == 0) total += Length(a->m_defaultSerialIPAddress);
    if (a->m_defaultSerialUsername && a->m_serialUsernameJoin == 0) total += Length(a->m_defaultSerialUsername);
    if (a->m_defaultSerialPassword && a->m_serialPasswordJoin == 0) total += Length(a->m_defaultSerialPassword);
    if (a->m_defaultSerialHTTPCommand && a->m_serialHTTPCommandJoin == 0)
      total += Length(a->m_defaultSerialHTTPCommand);
  }
  return total;
}

// ---- CSubrefOffsetObject ---------------------------------------------------

CSubrefOffsetObject::~CSubrefOffsetObject() {
  for (int d = 0; d < 4; ++d) InitialSubrefForwardData(0, d);
}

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
  if (m_forward[slot]) {
    for (int i = 0; i < m_forwardCount[slot]; ++i) delete[] m_forward[slot][i].list;
    delete[] m_forward[slot];
  }
  m_forward[slot] = nullptr;
  m_forwardCount[slot] = 0;
  if (count <= 0) return;
  m_forward[slot] = new _SUBREFFORWARDDATA[static_cast<size_t>(count)]();
  m_forwardCount[slot] = count;
}

void CSubrefOffsetObject::SetSubrefForwardData(_SUBREFFORWARDDATA& entry, int listLength, int chainValue,
                                               int valueA, int setMark, const int* list) {
  if (entry.setMark != 0) return;
  if (list && listLength > 0) {
    entry.list = CopyIntList(entry.list, list, listLength);
  } else {
    delete[] entry.list;
    entry.list = nullptr;
  }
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
  if (index < 0 || index >= m_forwardCount[slot]) return;
  _SUBREFFORWARDDATA* table = m_forward[slot];
  if (index != 0 && table[index - 1].chainValue == 0) return;
  SetSubrefForwardData(table[index], listLength, chainValue, valueA, setMark, list);
}

const _SUBREFFORWARDDATA* CSubrefOffsetObject::GetSubrefForwardData(int direction, int* count) const {
  const int slot = SlotOf(direction);
  if (count) *count = slot < 0 ? 0 : m_forwardCount[slot];
  return slot < 0 ? nullptr : m_forward[slot];
}

// ---- CVerticalScrollingChildItemAoList ------------------------------------

CVerticalScrollingChildItemAoList::CVerticalScrollingChildItemAoList(int totalImages, int aoIndex) {
  SetTotalImages(totalImages, aoIndex);
}

CVerticalScrollingChildItemAoList::~CVerticalScrollingChildItemAoList() {
  FreeArrays();
  qv::FreeText(m_listName);
}

void CVerticalScrollingChildItemAoList::FreeArrays() {
  for (int i = 0; m_imageNames && i < m_totalImages; ++i) qv::FreeText(m_imageNames[i]);
  delete[] m_images;
  delete[] m_imageNames;
  delete[] m_low;
  delete[] m_high;
  delete[] m_imageIndex;
  m_images = nullptr;
  m_imageNames = nullptr;
  m_low = m_high = m_imageIndex = nullptr;
  m_totalImages = 0;
}

void CVerticalScrollingChildItemAoList::SetTotalImages(int total, int aoIndex) {
  if (total <= 0) return;
  FreeArrays();
  const auto n = static_cast<size_t>(total);
  m_images = new CImageResource*[n]();
  m_imageNames = new char*[n]();
  m_low = new int[n]();
  m_high = new int[n]();
  m_imageIndex = new int[n]();
  m_totalImages = total;
  m_aoIndex = aoIndex;
}

void CVerticalScrollingChildItemAoList::SetIconImageRes(CImageResource* r, int i) {
  if (InRange(i)) m_images[i] = r;
}
CImageResource* CVerticalScrollingChildItemAoList::GetIconImageRes(int i) const {
  return InRange(i) ? m_images[i] : nullptr;
}
void CVerticalScrollingChildItemAoList::SetIconImageResName(const char* name, int i) {
  if (InRange(i)) m_imageNames[i] = CProjectConversion::CopyString(m_imageNames[i], name);
}
const char* CVerticalScrollingChildItemAoList::GetIconImageResName(int i) const {
  return InRange(i) ? m_imageNames[i] : nullptr;
}
void CVerticalScrollingChildItemAoList::SetAnimationLowValue(int v, int i) {
  if (InRange(i)) m_low[i] = v;
}
int CVerticalScrollingChildItemAoList::GetAnimationLowValue(int i) const { return InRange(i) ? m_low[i] : 0; }
void CVerticalScrollingChildItemAoList::SetAnimationHighValue(int v, int i) {
  if (InRange(i)) m_high[i] = v;
}
int CVerticalScrollingChildItemAoList::GetAnimationHighValue(int i) const { return InRange(i) ? m_high[i] : 0; }
void CVerticalScrollingChildItemAoList::SetImageIndex(int v, int i) {
  if (InRange(i)) m_imageIndex[i] = v;
}
int CVerticalScrollingChildItemAoList::GetImageIndex(int i) const { return InRange(i) ? m_imageIndex[i] : 0; }

void CVerticalScrollingChildItemAoList::SetAOListName(const char* s) {
  m_listName = CProjectConversion::CopyString(m_listName, s);
}

char* CVerticalScrollingChildItemAoList::GetFormatAOListName(const char* name) {
  if (!name) return nullptr;
  std::string out;
  for (const char* p = name; *p && *p != '.'; ++p)
    if (*p != '~' && *p != ' ') out += *p;
  return qv::NewText(out);
}

int CVerticalScrollingChildItemAoList::FormatAOListName(const char* name) {
  char* formatted = GetFormatAOListName(name);
  if (!formatted) return 0;
  qv::FreeText(m_listName);
  m_listName = formatted;
  return 1;
}

CVerticalScrollingChildItemAoList* CVerticalScrollingChildItemAoList::LookupAoList(
    CVerticalScrollingChildItemAoList* head) {
  char* mine = GetFormatAOListName(m_listName);
  if (!mine) return nullptr;
  CVerticalScrollingChildItemAoList* found = nullptr;
  for (CVerticalScrollingChildItemAoList* l = head; l && !found; l = l->m_next)
    if (l->m_listName && std::strcmp(l->m_listName, mine) == 0) found = l;
  delete[] mine;
  return found;
}

void CVerticalScrollingChildItemAoList::CopyAOList(const CVerticalScrollingChildItemAoList* source) {
  if (!source || !FormatAOListName(source->m_listName)) return;
  // Only the images both lists have.
  for (int i = 0; i < m_totalImages && i < source->m_totalImages; ++i) {
    m_imageNames[i] = CProjectConversion::CopyString(m_imageNames[i], source->m_imageNames[i]);
    m_low[i] = source->m_low[i];
  }
  m_usedImages = source->m_usedImages;
  m_maxImages = source->m_maxImages;
}

// ---- CVerticalScrollingChildItem ------------------------------------------

CVerticalScrollingChildItem::~CVerticalScrollingChildItem() {
  for (char*& n : m_iconNames) qv::FreeText(n);
  qv::FreeText(m_text);
  qv::FreeText(m_pageFlip);
  qv::detail::DeleteRecords(m_aoLists);
}

void CVerticalScrollingChildItem::SetText(const char* s) { m_text = CProjectConversion::CopyString(m_text, s); }
void CVerticalScrollingChildItem::SetPageFlip(const char* s) {
  m_pageFlip = CProjectConversion::CopyString(m_pageFlip, s);
}
void CVerticalScrollingChildItem::SetIconImageRes(CImageResource* r, int i) {
  if (r && Ok(i)) m_iconImages[i] = r;
}
void CVerticalScrollingChildItem::SetIconGraphicName(const char* s, int i) {
  if (Ok(i)) m_iconNames[i] = CProjectConversion::CopyString(m_iconNames[i], s);
}

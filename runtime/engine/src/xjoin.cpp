#include "velkorengine/xjoin.h"

#include <algorithm>
#include <cstring>
#include <new>

// ---- records ------------------------------------------------------------

CXJoin* CXJoin::New(unsigned long kind) {
  switch (kind) {
    case 0: return new (std::nothrow) CXJoinDigital;
    case 1: return new (std::nothrow) CXJoinAnalog;
    case 2:
    case 18:
    case 21: return new (std::nothrow) CXJoinSerial;
    default: return new (std::nothrow) CXJoin;
  }
}

int CXJoin::Create(CPageX* page, CObjX* object, int join, void* user, int special) {
  m_special = special;
  if (!page && !object && !user) {
    m_pPage = nullptr;
    m_pObj = nullptr;
    m_pVoid = nullptr;
    m_join = 0;
    return 0;
  }
  m_pPage = page;
  m_pObj = object;
  m_join = join;
  m_pVoid = user;
  return 1;
}

CXJoinSerial::~CXJoinSerial() { delete[] m_pValue; }

void CXJoinSerial::SetValue(const char* text, int size) {
  delete[] m_pValue;
  m_pValue = nullptr;
  // Without a buffer the record holds no text at all (size 0), so that no
  // reader takes a size for bytes that are not there.
  m_size = 0;
  if (!text || size <= 0) return;
  m_pValue = new (std::nothrow) char[static_cast<std::size_t>(size) + 3];
  if (!m_pValue) return;
  m_size = size;
  std::memcpy(m_pValue, text, static_cast<std::size_t>(size));
  m_pValue[size] = m_pValue[size + 1] = m_pValue[size + 2] = 0;
}

void CXJoinSerial::GetValue(char* out, int&) const {
  if (!out || !m_pValue || m_size == 0) return;
  std::memcpy(out, m_pValue, static_cast<std::size_t>(m_size));
  out[m_size] = out[m_size + 1] = out[m_size + 2] = 0;
}

int CXJoinSerial::IsValueChanged(const char* text) const {
  const char* held = m_pValue ? m_pValue : "";
  const char* given = text ? text : "";
  return std::strcmp(held, given) != 0;
}

// ---- update lists ----------------------------------------------------------

CXJoinUpdateList::CXJoinUpdateList(CXJoinUpdateList* source) {
  if (!source) return;
  if (source->m_pDigital) CreateXDigitalJoinList(&source->m_pDigital, 1);
  if (source->m_pAnalog) CreateXAnalogJoinList(&source->m_pAnalog, 1);
  if (source->m_pSerial) CreateXSerialJoinList(&source->m_pSerial, 1);
}

CXJoinUpdateList::~CXJoinUpdateList() {
  Clean(&m_pAnalog);
  Clean(&m_pDigital);
  Clean(&m_pSerial);
}

CXJoinUpdateList::CXJoinExt* CXJoinUpdateList::Ext(CXJoin* j) { return dynamic_cast<CXJoinExt*>(j); }

CXJoin* CXJoinUpdateList::CreateJoin(unsigned long kind) {
  switch (kind) {
    case 0: return new (std::nothrow) CXJoinDigitalExt;
    case 1: return new (std::nothrow) CXJoinAnalogExt;
    case 18: return new (std::nothrow) CXJoinSerialExt;
    default: return nullptr;
  }
}

CXJoin* CXJoinUpdateList::DestroyJoin(CXJoin* join) {
  delete join;
  return nullptr;
}

int CXJoinUpdateList::FindJoin(int join, CXJoin* const* array, int count) {
  if (!array || count < 1) return -1;
  int low = 0, high = count - 1;
  while (low <= high) {
    const int middle = (low + high) / 2;
    const int j = array[middle] ? array[middle]->GetJoin() : 0;
    if (join < j)
      high = middle - 1;
    else if (join > j)
      low = middle + 1;
    else
      return middle;
  }
  return -1;
}

int CXJoinUpdateList::Clean(CXJoinList** list) {
  if (!list) return 0;
  if (*list) {
    for (CXJoin* j : (*list)->Slots()) delete j;
    delete *list;
    *list = nullptr;
  }
  return 1;
}

CXJoinList* CXJoinUpdateList::CopyFromMultiple(int** arrays, int* counts, int n, unsigned long kind) {
  long long total = 0;
  for (int i = 0; i < n; ++i) {
    if (arrays[i] && counts[i] > 0) {
      std::sort(arrays[i], arrays[i] + counts[i]);
      total += counts[i];
    }
  }
  if (total == 0) return nullptr;
  auto* list = new (std::nothrow) CXJoinList;
  if (!list) return nullptr;
  list->Slots().reserve(static_cast<std::size_t>(total));
  std::vector<int> cursor(static_cast<std::size_t>(n), 0);
  int last = 0;
  bool any = false;
  for (long long step = 0; step < total; ++step) {
    int best = -1;
    for (int i = 0; i < n; ++i) {
      if (!arrays[i] || cursor[i] >= counts[i]) continue;
      if (best < 0 || arrays[i][cursor[i]] < arrays[best][cursor[best]]) best = i;
    }
    if (best < 0) break;
    const int join = arrays[best][cursor[best]++];
    if (join == 0 || (any && join == last)) continue;
    CXJoin* record = CreateJoin(kind);
    if (!record) continue;
    record->SetJoin(join);
    list->Slots().push_back(record);
    last = join;
    any = true;
  }
  list->SetCount(static_cast<int>(list->Slots().size()));
  return list;
}

CXJoinList* CXJoinUpdateList::CopyFromMultiple(CXJoinList** lists, int n, unsigned long kind) {
  long long total = 0;
  for (int i = 0; i < n; ++i)
    if (lists[i]) total += lists[i]->GetCount();
  if (total == 0) return nullptr;
  auto* list = new (std::nothrow) CXJoinList;
  if (!list) return nullptr;
  std::vector<int> cursor(static_cast<std::size_t>(n), 0);
  auto next = [&](int i) -> CXJoin* { return lists[i] ? lists[i]->GetAt(cursor[i]) : nullptr; };
  int last = 0;
  bool any = false;
  for (long long step = 0; step < total; ++step) {
    int best = -1;
    for (int i = 0; i < n; ++i) {
      CXJoin* r = next(i);
      if (!r) continue;
      if (best < 0 || r->GetJoin() < next(best)->GetJoin()) best = i;
    }
    if (best < 0) break;
    const int join = next(best)->GetJoin();
    ++cursor[best];
    if (join == 0 || (any && join == last)) continue;
    CXJoin* record = CreateJoin(kind);
    if (!record) continue;
    record->SetJoin(join);
    list->Slots().push_back(record);
    last = join;
    any = true;
  }
  list->SetCount(static_cast<int>(list->Slots().size()));
  return list;
}

namespace {
template <class F>
int Build(CXJoinList*& target, int n, bool valid, F make) {
  if (!valid || n == 0) return 0;
  CXJoinList* list = make();
  if (!list) return 0;
  if (target) {
    for (CXJoin* j : target->Slots()) delete j;
    delete target;
  }
  target = list;
  return 1;
}
}  // namespace

int CXJoinUpdateList::CreateXDigitalJoinList(int** arrays, int* counts, int n) {
  return Build(m_pDigital, n, arrays && counts, [&] { return CopyFromMultiple(arrays, counts, n, 0); });
}
int CXJoinUpdateList::CreateXAnalogJoinList(int** arrays, int* counts, int n) {
  return Build(m_pAnalog, n, arrays && counts, [&] { return CopyFromMultiple(arrays, counts, n, 1); });
}
int CXJoinUpdateList::CreateXSerialJoinList(int** arrays, int* counts, int n) {
  return Build(m_pSerial, n, arrays && counts, [&] { return CopyFromMultiple(arrays, counts, n, 18); });
}
int CXJoinUpdateList::CreateXDigitalJoinList(CXJoinList** lists, int n) {
  return Build(m_pDigital, n, lists != nullptr, [&] { return CopyFromMultiple(lists, n, 0); });
}
int CXJoinUpdateList::CreateXAnalogJoinList(CXJoinList** lists, int n) {
  return Build(m_pAnalog, n, lists != nullptr, [&] { return CopyFromMultiple(lists, n, 1); });
}
int CXJoinUpdateList::CreateXSerialJoinList(CXJoinList** lists, int n) {
  return Build(m_pSerial, n, lists != nullptr, [&] { return CopyFromMultiple(lists, n, 18); });
}

int CXJoinUpdateList::Record(CXJoinList* list, int join, int mapped, int mappedOk, int tag, CXJoin** found,
                             int* source) {
  const int key = mappedOk ? mapped : join;
  const int at = FindJoin(key, list->GetArray(), list->GetCount());
  if (at < 0) return 0;
  *found = list->GetAt(at);
  *source = mappedOk ? join : 0;
  CXJoinExt* ext = Ext(*found);
  if (!ext) return 0;
  ext->m_changed = 1;
  ext->m_tag = tag;
  ext->m_sourceJoin = *source;
  return 1;
}

int CXJoinUpdateList::OnXDigital(int join, int value, int tag) {
  if (!m_pDigital || !m_pDigital->GetArray()) return 0;
  int mapped = 0;
  const int ok = MapDigitalJoin(join, &mapped, tag);
  CXJoin* found = nullptr;
  int source = 0;
  if (!Record(m_pDigital, join, mapped, ok, tag, &found, &source)) return 0;
  static_cast<CXJoinDigital*>(found)->SetValue(value);
  return 1;
}

int CXJoinUpdateList::OnXAnalog(int join, unsigned short value, int tag) {
  if (!m_pAnalog || !m_pAnalog->GetArray()) return 0;
  int mapped = 0;
  const int ok = MapAnalogJoin(join, &mapped, tag);
  CXJoin* found = nullptr;
  int source = 0;
  if (!Record(m_pAnalog, join, mapped, ok, tag, &found, &source)) return 0;
  static_cast<CXJoinAnalog*>(found)->SetValue(value);
  return 1;
}

int CXJoinUpdateList::OnXSerial(int join, char* text, int size, int tag, bool, bool) {
  if (!m_pSerial || !m_pSerial->GetArray()) return 0;
  int mapped = 0;
  const int ok = MapSerialJoin(join, &mapped, tag);
  CXJoin* found = nullptr;
  int source = 0;
  if (!Record(m_pSerial, join, mapped, ok, tag, &found, &source)) return 0;
  static_cast<CXJoinSerial*>(found)->SetValue(text, size);
  return 1;
}

namespace {
template <class F>
void ResetList(CXJoinList* list, int tag, F reset) {
  if (!list) return;
  for (int i = 0; i < list->GetCount(); ++i) {
    CXJoin* j = list->GetAt(i);
    if (!j || j->GetJoin() >= 17000) continue;
    reset(j);
    if (auto* ext = dynamic_cast<CXJoinUpdateList::CXJoinExt*>(j)) {
      ext->m_changed = 1;
      ext->m_tag = tag;
      ext->m_sourceJoin = 0;
    }
  }
}
}  // namespace

void CXJoinUpdateList::ResetDigitalList(int tag) {
  ResetList(m_pDigital, tag, [](CXJoin* j) { static_cast<CXJoinDigital*>(j)->SetValue(1); });
}
void CXJoinUpdateList::ResetAnalogList(int tag) {
  ResetList(m_pAnalog, tag, [](CXJoin* j) { static_cast<CXJoinAnalog*>(j)->SetValue(0); });
}
void CXJoinUpdateList::ResetSerialList(int tag) {
  ResetList(m_pSerial, tag, [](CXJoin* j) { static_cast<CXJoinSerial*>(j)->SetValue(nullptr, 0); });
}

int CXJoinUpdateList::OnClearAllJoins(int tag) {
  ResetDigitalList(tag);
  ResetAnalogList(tag);
  ResetSerialList(tag);
  return 1;
}

namespace {
// Takes the changed flag; the join to report and the tag when it was set.
bool TakeChange(CXJoin* j, int& join, int& tag) {
  auto* ext = dynamic_cast<CXJoinUpdateList::CXJoinExt*>(j);
  if (!ext) return false;
  const int changed = ext->m_changed;
  ext->m_changed = 0;
  join = ext->m_sourceJoin ? ext->m_sourceJoin : j->GetJoin();
  tag = ext->m_tag;
  ext->m_sourceJoin = 0;
  return changed == 1;
}
}  // namespace

int CXJoinUpdateList::OnUpdateDigitalList() {
  if (!m_pDigital || !m_pDigital->GetArray()) return 0;
  for (int i = 0; i < m_pDigital->GetCount(); ++i) {
    CXJoin* j = m_pDigital->GetAt(i);
    int join = 0, tag = 0;
    if (TakeChange(j, join, tag)) OnDigitalJoinUpdate(join, static_cast<CXJoinDigital*>(j)->GetValue(), tag);
  }
  return 1;
}

int CXJoinUpdateList::OnUpdateAnalogList() {
  if (!m_pAnalog || !m_pAnalog->GetArray()) return 0;
  for (int i = 0; i < m_pAnalog->GetCount(); ++i) {
    CXJoin* j = m_pAnalog->GetAt(i);
    int join = 0, tag = 0;
    if (TakeChange(j, join, tag)) OnAnalogJoinUpdate(join, static_cast<CXJoinAnalog*>(j)->GetValue(), tag);
  }
  return 1;
}

int CXJoinUpdateList::OnUpdateSerialList() {
  if (!m_pSerial || !m_pSerial->GetArray()) return 0;
  for (int i = 0; i < m_pSerial->GetCount(); ++i) {
    auto* j = static_cast<CXJoinSerial*>(m_pSerial->GetAt(i));
    int join = 0, tag = 0;
    if (TakeChange(j, join, tag)) {
      OnSerialJoinUpdate(join, nullptr, 0, tag);
      OnSerialJoinUpdate(join, j->GetValue(), j->GetSize(), tag);
    }
  }
  return 1;
}

int CXJoinUpdateList::OnUpdate() {
  OnUpdateDigitalList();
  OnUpdateAnalogList();
  OnUpdateSerialList();
  return 1;
}

/*
 * Keeps ordered lists of the analog, digital and serial joins and exports their values as one
 * binary snapshot. While the debug mode is on, InitDebugInfo builds the lists once, from the
 * engine's join lists plus joins of the popups and project data, then writes and exports a block.
 * Entries either borrow an engine record or own one made here, and those flagged for local update
 * take values through OnXDigital and OnXAnalog. SnapshotSize has to cover what the section writers
 * put out, since the block is allocated from it beforehand.
 */
#include "velkorengine/debuginfo.h"

#include <cstring>
#include <memory>
#include <new>

#include "velkordata/datatool.h"
#include "velkorengine/popups.h"
#include "velkorengine/xengine.h"

namespace {

// The text of a serial record as the snapshot writes it: the bytes before
// the first zero, at most what a 16-bit length can count.
std::size_t SerialLength(const CXJoinSerial* j) {
  if (!j || !j->GetValue()) return 0;
  const std::size_t n = ::strnlen(j->GetValue(), static_cast<std::size_t>(j->GetSize()));
  return std::min<std::size_t>(n, 65535);
}

}  // namespace

// ---- entries and lists -------------------------------------------------------------------

CDebugJoinInfo::CDebugJoinInfo(CXJoinAnalog* analog, CXJoinDigital* digital, CXJoinSerial* serial, int localCreate,
                               int localUpdate)
    : m_pAnalog(analog),
      m_pDigital(digital),
      m_pSerial(serial),
      m_localCreate(localCreate),
      m_localUpdate(localUpdate) {}

// Only an entry made with localCreate owns its record. Entries built from an engine list pass 0,
// so deleting them leaves the engine's records alone.
CDebugJoinInfo::~CDebugJoinInfo() {
  if (m_localCreate) {
    delete m_pAnalog;
    delete m_pDigital;
    delete m_pSerial;
  }
}

int CDebugJoinInfo::GetJoin() const {
  if (m_pAnalog) return m_pAnalog->GetJoin();
  if (m_pDigital) return m_pDigital->GetJoin();
  if (m_pSerial) return m_pSerial->GetJoin();
  return 0;
}

// Binary search over a linked list, which needs ascending joins. atLow stays at the element with
// index low, so a probe walks only from there to the middle. Searching 3, 7, 9 for 9 first hits 7
// at index 1; low becomes 2, atLow moves on to 9 and the second probe returns it.
CDebugJoinInfo* CDebugJoinList::GetEntry(int join) {
  const int n = GetCount();
  int low = 0, high = n - 1;
  CElement* atLow = GetHead();
  while (low <= high && atLow) {
    const int middle = (low + high) / 2;
    CElement* e = atLow;
    for (int i = low; i < middle && e; ++i) e = e->m_pNext;
    auto* entry = static_cast<CDebugJoinInfo*>(e);
    if (!entry) return nullptr;
    const int j = entry->GetJoin();
    if (join < j) {
      high = middle - 1;
    } else if (join > j) {
      low = middle + 1;
      atLow = entry->m_pNext;
    } else {
      return entry;
    }
  }
  return nullptr;
}

// Returns 0 for a null entry or a join already present, and the caller then still owns the entry.
// The walk starts at the middle and goes one way only: inserting 6 into 2, 5, 8 starts at 5, goes
// forward and links 6 before 8.
int CDebugJoinList::InsertJoinEntryByOrder(CDebugJoinInfo* entry) {
  if (!entry) return 0;
  if (GetCount() == 0) {
    AddTail(entry);
    return 1;
  }
  const int join = entry->GetJoin();
  auto* pivot = static_cast<CDebugJoinInfo*>(GetAt(GetCount() / 2));
  const int pj = pivot->GetJoin();
  if (join == pj) return 0;
  if (join < pj) {
    for (CElement* e = pivot->m_pPrev; e; e = e->m_pPrev) {
      const int j = static_cast<CDebugJoinInfo*>(e)->GetJoin();
      if (j == join) return 0;
      if (j < join) {
        InsertAfter(entry, e);
        return 1;
      }
    }
    AddHead(entry);
    return 1;
  }
  for (CElement* e = pivot->m_pNext; e; e = e->m_pNext) {
    const int j = static_cast<CDebugJoinInfo*>(e)->GetJoin();
    if (j == join) return 0;
    if (j > join) {
      InsertBefore(entry, e);
      return 1;
    }
  }
  AddTail(entry);
  return 1;
}

void CDebugJoinList::RemoveEntry(int join) {
  if (join == 0) return;
  if (CDebugJoinInfo* e = GetEntry(join)) {
    Remove(e);
    delete e;
  }
}

// ---- debug information ---------------------------------------------------------------------------

CDebugInfo::CDebugInfo(CXEngine* engine) : m_pEngine(engine) {}

CDebugInfo::~CDebugInfo() { CleanupJoinInfo(); }

// The pointers must become null, because InitDebugInfo takes a null m_pAnalog as the sign to build
// the lists again.
void CDebugInfo::CleanupJoinInfo() {
  delete m_pAnalog;
  m_pAnalog = nullptr;
  m_analogLength = 0;
  delete m_pDigital;
  m_pDigital = nullptr;
  m_digitalLength = 0;
  delete m_pSerial;
  m_pSerial = nullptr;
  m_serialLength = 0;
}

// An unchanged mode returns early and causes no repaint. The project data gets the new mode before
// the windows are invalidated, so the repaint finds it in place.
void CDebugInfo::SetDebugMode(int mode) {
  if (mode == m_debugMode) return;
  m_debugMode = mode;
  if (!m_pEngine) return;
  if (CPrjXDataPC* data = m_pEngine->GetPrjXData()) data->SetDebugMode(mode);
  m_pEngine->InvalidateRect(nullptr, false);
  if (CPopupWndList* popups = m_pEngine->GetPopupWndList()) popups->InvalidateAllPopupWnds();
}

void CDebugInfo::InitDebugInfo() {
  if (!m_debugMode) return;
  // m_pAnalog stands for all three lists, which are built together here and dropped together by
  // CleanupJoinInfo. Later calls only take a fresh snapshot.
  if (!m_pAnalog) {
    BuildDebugJoinListAnalog();
    BuildDebugJoinListDigital();
    BuildDebugJoinListSerial();
  }
  InitDebugJoinInfo();
}

unsigned long CDebugInfo::SnapshotSize() const {
  // The spare 256 bytes cover the three 4-byte section lengths and the closing zero. Serial texts
  // are measured at each call, as their length may have changed since the list was built.
  unsigned long size = 256;
  if (m_pAnalog) size += m_pAnalog->GetTextSize();
  if (m_pDigital) size += m_pDigital->GetTextSize();
  if (m_pSerial)
    for (CElement* e = m_pSerial->GetHead(); e; e = e->m_pNext)
      size += 6 + static_cast<unsigned long>(SerialLength(static_cast<CDebugJoinInfo*>(e)->GetXJoinSerial()));
  return size;
}

// The writers share out and each moves it forward, so the order of these calls is the order of the
// sections. The closing zero is not part of the exported length. If the block cannot be allocated,
// nothing is exported.
void CDebugInfo::InitDebugJoinInfo() {
  const unsigned long size = SnapshotSize();
  std::unique_ptr<char[]> block(new (std::nothrow) char[size]());
  if (!block) return;
  char* out = block.get();
  WriteDebugJoinInfoAnalog(out);
  WriteDebugJoinInfoDigital(out);
  WriteDebugJoinInfoSerial(out);
  *out = 0;
  ExportDebugJoinList(block.get(), static_cast<unsigned long>(out - block.get()));
}

namespace {
// Writes a 4-byte length, then the 4-byte join and the value of each entry whose join is not 0.
// The length is known only at the end, so its place is skipped first and filled in last; it counts
// its own 4 bytes. Two analog entries give 4 + 2 * (4 + 2) = 16, a null list gives 4.
template <class F>
unsigned long WriteSection(CDebugJoinList* list, char*& out, F value) {
  char* start = out;
  out += 4;
  if (list)
    for (CElement* e = list->GetHead(); e; e = e->m_pNext) {
      auto* entry = static_cast<CDebugJoinInfo*>(e);
      const int join = entry->GetJoin();
      if (join == 0) continue;
      CDataTool::WriteDWord(static_cast<DWORD>(join), out);
      value(entry, out);
    }
  const auto length = static_cast<unsigned long>(out - start);
  char* at = start;
  CDataTool::WriteDWord(static_cast<DWORD>(length), at);
  return length;
}
}  // namespace

void CDebugInfo::WriteDebugJoinInfoAnalog(char*& out) {
  m_analogLength = WriteSection(m_pAnalog, out, [](CDebugJoinInfo* e, char*& p) {
    CDataTool::WriteWord(e->GetXJoinAnalog() ? e->GetXJoinAnalog()->GetValue() : 0, p);
  });
}

void CDebugInfo::WriteDebugJoinInfoDigital(char*& out) {
  m_digitalLength = WriteSection(m_pDigital, out, [](CDebugJoinInfo* e, char*& p) {
    CDataTool::WriteByte(static_cast<char>(e->GetXJoinDigital() ? e->GetXJoinDigital()->GetValue() : 1), p);
  });
}

// Each text follows its 16-bit length and has no closing zero. SnapshotSize measures with the same
// SerialLength, which keeps the reserved and the written size equal.
void CDebugInfo::WriteDebugJoinInfoSerial(char*& out) {
  m_serialLength = WriteSection(m_pSerial, out, [](CDebugJoinInfo* e, char*& p) {
    CXJoinSerial* j = e->GetXJoinSerial();
    const std::size_t n = SerialLength(j);
    CDataTool::WriteWord(static_cast<WORD>(n), p);
    if (n) CDataTool::WriteBlock(j->GetValue(), p, static_cast<DWORD>(n));
  });
}

int CDebugInfo::OnXDigital(int join, int value) {
  CDebugJoinInfo* e = m_pDigital ? m_pDigital->GetEntry(join) : nullptr;
  if (e && e->IsLocalUpdate() && e->GetXJoinDigital()) e->GetXJoinDigital()->SetValue(value);
  return 1;
}

int CDebugInfo::OnXAnalog(int join, unsigned short value) {
  CDebugJoinInfo* e = m_pAnalog ? m_pAnalog->GetEntry(join) : nullptr;
  if (e && e->IsLocalUpdate() && e->GetXJoinAnalog()) e->GetXJoinAnalog()->SetValue(value);
  return 1;
}

// Kind 1 adds an analog join, kind 2 a digital one. The entry owns the new record, so deleting it
// after a refused insert frees both. The text size grows by what WriteSection puts out: 4 + 2
// bytes or 4 + 1.
void CDebugInfo::CreateDebugJoinInfo(int join, int kind) {
  if (join == 0) return;
  if (kind == 1) {
    if (!m_pAnalog || m_pAnalog->GetEntry(join)) return;
    auto* record = new CXJoinAnalog;
    record->SetJoin(join);
    auto* entry = new CDebugJoinInfo(record, nullptr, nullptr, 1, 1);
    if (!m_pAnalog->InsertJoinEntryByOrder(entry)) {
      delete entry;
      return;
    }
    m_pAnalog->AddTextSize(6);
  } else if (kind == 2) {
    if (!m_pDigital || m_pDigital->GetEntry(join)) return;
    auto* record = new CXJoinDigital;
    record->SetJoin(join);
    auto* entry = new CDebugJoinInfo(nullptr, record, nullptr, 1, 1);
    if (!m_pDigital->InsertJoinEntryByOrder(entry)) {
      delete entry;
      return;
    }
    m_pDigital->AddTextSize(5);
  }
}

namespace {
// Appends one entry per distinct join of an engine list.
template <class F>
void FromEngineList(CDebugJoinList* list, CXJoinList* joins, F make) {
  if (!list || !joins) return;
  // Only neighbours are compared, so equal joins must be adjacent in the engine list. Starting
  // from 0 also drops leading records without a join: 0, 4, 4, 7 gives entries for 4 and 7.
  int previous = 0;
  for (int i = 0; i < joins->GetCount(); ++i) {
    CXJoin* r = joins->GetAt(i);
    if (!r || r->GetJoin() == previous) continue;
    previous = r->GetJoin();
    make(r);
  }
}
}  // namespace

void CDebugInfo::BuildDebugJoinListAnalog() {
  delete m_pAnalog;
  m_pAnalog = new CDebugJoinList;
  FromEngineList(m_pAnalog, m_pEngine ? m_pEngine->GetAnalogJoinList() : nullptr, [&](CXJoin* r) {
    m_pAnalog->AppendEntry(new CDebugJoinInfo(static_cast<CXJoinAnalog*>(r), nullptr, nullptr, 0, 0));
    m_pAnalog->AddTextSize(6);
  });
  // The popup joins come after the engine's, since CreateDebugJoinInfo skips joins already listed
  // and inserts the others in order.
  if (CPopupWndList* popups = m_pEngine ? m_pEngine->GetPopupWndList() : nullptr)
    for (CElement* e = popups->GetHead(); e; e = e->m_pNext) {
      auto* p = static_cast<CPopupWnd*>(e);
      CreateDebugJoinInfo(static_cast<int>(p->GetJoinLeft()), 1);
      CreateDebugJoinInfo(static_cast<int>(p->GetJoinTop()), 1);
      CreateDebugJoinInfo(static_cast<int>(p->GetJoinWidth()), 1);
      CreateDebugJoinInfo(static_cast<int>(p->GetJoinHeight()), 1);
    }
}

void CDebugInfo::BuildDebugJoinListDigital() {
  delete m_pDigital;
  m_pDigital = new CDebugJoinList;
  FromEngineList(m_pDigital, m_pEngine ? m_pEngine->GetDigitalJoinList() : nullptr, [&](CXJoin* r) {
    m_pDigital->AppendEntry(new CDebugJoinInfo(nullptr, static_cast<CXJoinDigital*>(r), nullptr, 0, 0));
    m_pDigital->AddTextSize(5);
  });
  if (CPrjXDataPC* data = m_pEngine ? m_pEngine->GetPrjXData() : nullptr) {
    CreateDebugJoinInfo(static_cast<int>(data->GetSoundFeedbackJoin()), 2);
    CreateDebugJoinInfo(static_cast<int>(data->GetSoundMuteJoin()), 2);
    CreateDebugJoinInfo(static_cast<int>(data->GetClickMuteJoin()), 2);
    CreateDebugJoinInfo(static_cast<int>(data->GetReturnPageJoin()), 2);
  }
  // The flag is set even where the entry borrows an engine record; OnXDigital then writes the
  // value into that record.
  if (CPopupWndList* popups = m_pEngine ? m_pEngine->GetPopupWndList() : nullptr)
    for (CElement* e = popups->GetHead(); e; e = e->m_pNext)
      if (CDebugJoinInfo* entry = m_pDigital->GetEntry(static_cast<CPopupWnd*>(e)->GetJoin()))
        entry->SetLocalUpdateFlag(1);
}

void CDebugInfo::BuildDebugJoinListSerial() {
  delete m_pSerial;
  m_pSerial = new CDebugJoinList;
  FromEngineList(m_pSerial, m_pEngine ? m_pEngine->GetSerialJoinList() : nullptr, [&](CXJoin* r) {
    auto* serial = static_cast<CXJoinSerial*>(r);
    m_pSerial->AppendEntry(new CDebugJoinInfo(nullptr, nullptr, serial, 0, 0));
    m_pSerial->AddTextSize(6 +
                           static_cast<unsigned long>(serial->GetValue() ? SerialLength(serial) : serial->GetSize()));
  });
}

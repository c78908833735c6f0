// The keypad families' pages: the page record (header, offset table and
// the drawing, sub-page reference and touch-area sections), hard-key
// records, page flips, and the ZKT reserved names and background.
#include <cstring>

#include "qvconvert/zkt.h"
#include "qvprogress/progress.h"

namespace {

DWORD RoundUp4(DWORD n) { return (n + 3) & ~DWORD{3}; }

}  // namespace

CZKTDataFilePage::CZKTDataFilePage(CZKTDataFileProject* project) : CPanelPageConversion(project) {}

CZKTDataFilePage::~CZKTDataFilePage() = default;

CZKTDataFileProject* CZKTDataFilePage::GetFileProject() const {
  return dynamic_cast<CZKTDataFileProject*>(GetProject());
}

int CZKTDataFilePage::Convert() {
  CZKTDataFileProject* project = GetFileProject();
  if (project && project->GetProgressDlg()) project->GetProgressDlg()->PeekMsgLoop();
  return Export();
}

int CZKTDataFilePage::EndConvertPage() {
  CZKTDataFileProject* project = GetFileProject();
  CCmplProgressDlg* dlg = project ? project->GetProgressDlg() : nullptr;
  return dlg ? dlg->EndCmplPage() : 1;
}

void CZKTDataFilePage::BeginCommon() {
  CZKTDataFileProject* project = GetFileProject();
  if (project->IsFirstPage() && !IsSubPage()) {
    project->SetFirstPageName(GetName());
    project->SetFirstPage(0);
  }
  if (GetBackgourndColorFlag() != 2) AddBackground();
}

void CZKTDataFilePage::AddTouchData() {
  CZKTDataFileProject* project = GetFileProject();
  for (int i = 0; i < GetMaxHardKeys(); ++i) {
    if (i == m_enterButton - 1) continue;
    const char* flip = GetHardKeysPageFlip(i);
    unsigned target = 0;
    if (flip && std::strcmp(flip, "(Return)") == 0) {
      target = 0xFFFF;
    } else if (flip && *flip) {
      const int index = project->AddFileName2FileList(flip);
      target = index > 0 ? static_cast<unsigned>(index) : 0;
    }
    CZKTBytes record(project);
    record.U8(8);
    record.U8(0);
    record.U16(static_cast<unsigned>(i + 1));
    record.U16(static_cast<unsigned>(GetHardKeysJoin(i)) & 0xFFFF);
    record.U16(target);
    CDataBlock::CopyOf(record.Data().data(), record.Data().size())->AppendTo(&GetTouchAreaList());
  }
}

void CZKTDataFilePage::AddPageFlip2List(int fileIndex) {
  CZKTDataFileProject* project = GetFileProject();
  CZKTBytes entry(project);
  entry.U16(static_cast<unsigned>(GetJoin()));
  entry.U16(static_cast<unsigned>(fileIndex));
  CDataBlock::CopyOf(entry.Data().data(), entry.Data().size())->AppendTo(&project->GetPageFlipList());
}

std::vector<BYTE> CZKTDataFilePage::BuildPageHeader(int fileIndex) const {
  auto* self = const_cast<CZKTDataFilePage*>(this);
  CDataBlock* lists[3] = {self->GetDrawingList(), self->GetSubPageRefList(), self->GetTouchAreaList()};
  DWORD dataSize = 8;
  unsigned offsets[3] = {0, 0, 0};
  for (int s = 0; s < 3; ++s) {
    if (!lists[s]) continue;
    offsets[s] = dataSize;
    dataSize += 4 + RoundUp4(lists[s]->TotalSize());
  }
  CZKTBytes out(GetFileProject());
  GetFileProject()->WriteFileHeader2Buffer(dataSize, 1, 1, GetName(), fileIndex, out);
  for (unsigned o : offsets) out.U16(o);
  out.U16(0);
  for (CDataBlock* list : lists) {
    if (!list) continue;
    out.U32(static_cast<DWORD>(list->CountBlocks()));
    for (const CDataBlock* b = list; b; b = b->next) out.Raw(b->data, b->size);
    out.PadTo4();
  }
  return out.Data();
}

int CZKTDataFilePage::Export() {
  CZKTDataFileProject* project = GetFileProject();
  if (project->IsExportHardKeys()) AddTouchData();
  const int index = project->AddFileName2FileList(GetName());
  if (index < 0) return 0;
  if (GetJoin() != 0) AddPageFlip2List(index);
  const std::vector<BYTE> record = BuildPageHeader(index);
  CDataBlock::CopyOf(record.data(), record.size())->AppendTo(&project->GetPageDataList());
  return 1;
}

// ---------------------------------------------------------------------------
// ZKT

CZKTProjectConversion* CZKTPageConversion::GetZKTProject() const {
  return dynamic_cast<CZKTProjectConversion*>(GetProject());
}

int CZKTPageConversion::BeginConvertPage() {
  CZKTProjectConversion* project = GetZKTProject();
  if (!project) return 0;
  if (project->IsBuitInPrj())
    project->AddBuiltInPage(GetName());
  else if (project->IsReservedPageName(GetName()))
    return 0;
  BeginCommon();
  if (CCmplProgressDlg* dlg = project->GetProgressDlg()) dlg->BeginCmplPage(GetName(), GetControlCountTotal());
  return 1;
}

void CZKTPageConversion::AddBackground() { AddBorderBackground<CZKTBorderConversion>(); }

/*
 * Turns a panel page into the binary sections of its page file. BeginConvertPage checks the page
 * and adds its background, then Convert has the project copy the page and runs Export on that
 * copy. Controls, focus signals and hard keys append data blocks to m_lists, one list per section,
 * and the page owns those blocks. WriteMultiStateTP2File comes last and writes the lists out.
 * Window layouts and popups also leave a record in lists of the project.
 */
#include "qvconvert/panelpage.h"

#include <cstdio>
#include <cstring>
#include <typeinfo>
#include <string>
#include <vector>

#include "qvconvert/controlconversion.h"
#include "qvconvert/fileheader.h"
#include "qvconvert/oldconverter.h"
#include "qvconvert/panelcontrol.h"
#include "qvconvert/panellogic.h"
#include "qvconvert/panelproject.h"
#include "qvcore/nocase.h"
#include "qvpanelcaps/pnl.h"
#include "qvprogress/progress.h"

namespace {

constexpr char kSoundManagerPage[] = "_QUORVEL_Sound_Manager_QUORVEL_";

// The picture is a PNG file (by its name).
bool IsGraphicPNG(const char* fileName) {
  if (!fileName) return false;
  return qv::EndsWithNoCase(fileName, ".png");
}

// Rounds up to a multiple of four: 35 gives 36, while 36 stays 36.
DWORD RoundUp4(DWORD n) { return (n + 3) & ~DWORD{3}; }

// The built bytes as a new block.
CDataBlock* BlockOf(const qv::ByteBuilder& b) { return CDataBlock::CopyOf(b.Data().data(), b.Size()); }

}  // namespace

// ---------------------------------------------------------------------------
// Construction and copies

CPanelPageConversion::CPanelPageConversion() : CPageConversion() { CPanelPageConversion::Initialize(); }

CPanelPageConversion::CPanelPageConversion(CPanelProjectConversion* project) : CPageConversion(project) {
  CPanelPageConversion::Initialize();
}

CPanelPageConversion::CPanelPageConversion(const CPanelPageConversion& other) : CPageConversion(other) {
  // CopyPage frees the lists before it clones, so their heads have to be null first.
  CPanelPageConversion::Initialize();
  CPanelPageConversion::CopyPage(other);
}

CPanelPageConversion& CPanelPageConversion::operator=(const CPanelPageConversion& other) {
  if (this == &other) return *this;
  CPageConversion::CopyPage(other);
  CopyPage(other);
  return *this;
}

CPanelPageConversion::~CPanelPageConversion() {
  FreeLists();
  FreeHardKeys();
}

void CPanelPageConversion::FreeLists() {
  for (CDataBlock*& list : m_lists) CDataBlock::DeleteList(list);
}

// The list takes over the block, and FreeLists deletes it with the page. Null is ignored.
void CPanelPageConversion::AppendToDisplayList(CDataBlock* block) {
  if (block) block->AppendTo(&m_lists[kDisplayList]);
}

void CPanelPageConversion::FreeHardKeys() {
  m_hardKeys.clear();
  m_hardKeyCount = 0;
}

void CPanelPageConversion::Initialize() {
  // The heads are set to null without deleting anything, so this is meant for a page that owns no
  // blocks yet.
  for (CDataBlock*& list : m_lists) list = nullptr;
  m_signalListsFlag = 1;
  m_popup = m_popupLeft = m_popupTop = 0;
  m_popupJoinLeft = m_popupJoinTop = m_popupJoinWidth = m_popupJoinHeight = 0;
  m_popupPressLocation = m_displayDigitalJoin = 0;
  m_showSysBar = 1;
  m_hardKeys.clear();
  m_hardKeyCount = 0;
  m_windowLayout = m_defaultWindowLayout = 0;
  m_noVideoColor1 = m_noVideoColor2 = 0;
  m_firstPage = 0;
}

void CPanelPageConversion::CopyPage(const CPageConversion& base) {
  const auto* other = dynamic_cast<const CPanelPageConversion*>(&base);
  if (!other || other == this) return;
  m_project = other->m_project;
  m_pageWidth = other->m_pageWidth;
  m_pageHeight = other->m_pageHeight;
  m_popup = other->m_popup;
  m_popupLeft = other->m_popupLeft;
  m_popupTop = other->m_popupTop;
  m_popupJoinLeft = other->m_popupJoinLeft;
  m_popupJoinTop = other->m_popupJoinTop;
  m_popupJoinWidth = other->m_popupJoinWidth;
  m_popupJoinHeight = other->m_popupJoinHeight;
  m_popupPressLocation = other->m_popupPressLocation;
  m_displayDigitalJoin = other->m_displayDigitalJoin;
  m_showSysBar = other->m_showSysBar;
  m_windowLayout = other->m_windowLayout;
  m_defaultWindowLayout = other->m_defaultWindowLayout;
  m_noVideoColor1 = other->m_noVideoColor1;
  m_noVideoColor2 = other->m_noVideoColor2;
  m_signalListsFlag = other->m_signalListsFlag;
  m_firstPage = other->m_firstPage;
  InitialHardKeys(other->m_hardKeyCount);
  for (int i = 0; i < m_hardKeyCount; ++i) {
    const HardKey& k = other->m_hardKeys[static_cast<size_t>(i)];
    HardKey& mine = m_hardKeys[static_cast<size_t>(i)];
    // A key whose flip is empty or "(None)" keeps the empty flip that InitialHardKeys gave it.
    if (!k.pageFlip.IsEmpty() && k.pageFlip.Text() != "(None)") {
      mine.pageFlip = k.pageFlip;
      mine.pageFlipValue = k.pageFlipValue;
    }
    mine.join = k.join;
  }
  // Blocks from an earlier use are deleted first; CloneList then gives this page blocks of its
  // own, so that both pages can free their lists.
  FreeLists();
  for (int s = 0; s < kSectionCount; ++s)
    if (other->m_lists[s]) other->m_lists[s]->CloneList(&m_lists[s]);
  if (other->m_handControlsToCopy) {
    // The page being converted is done with its controls: they move.
    auto* source = const_cast<CPanelPageConversion*>(other);
    // TakeFirstControl empties the source while the loop relinks each control here, so no control
    // belongs to two pages.
    while (CControlConversion* c = source->TakeFirstControl()) {
      LinkControl(c);
      c->SetPage(this);
    }
    return;
  }
  for (CControlConversion* c = other->GetFirstControl(); c; c = c->GetNext()) {
    if (CControlConversion* copy = AddControl(c)) copy->SetPage(this);
  }
}

// The copy is made empty and filled by the assignment, so CopyPage decides whether the controls
// are cloned or moved.
CPageConversion* CPanelPageConversion::CreateCopy() {
  auto* copy = new CPanelPageConversion(GetPanelProject());
  *copy = *this;
  return copy;
}

// The cast is unchecked: m_project has to be a panel project or null, and null passes through for
// the callers to test.
CPanelProjectConversion* CPanelPageConversion::GetPanelProject() const {
  return static_cast<CPanelProjectConversion*>(m_project);
}

CCmplProgressDlg* CPanelPageConversion::Progress() const { return m_project ? m_project->GetProgressDlg() : nullptr; }

// Links a clone and leaves the given control with its owner. The clone is returned so that the
// caller can set its page; null means that nothing was added.
CControlConversion* CPanelPageConversion::AddControl(CControlConversion* control) {
  if (!control) return nullptr;
  CControlConversion* copy = control->CreateCopy();
  if (!copy) return nullptr;
  LinkControl(copy);
  return copy;
}

int CPanelPageConversion::RemoveControl(CControlConversion* control) { return UnlinkControl(control); }

void CPanelPageConversion::ProcessingBar() {
  if (CCmplProgressDlg* dlg = Progress()) dlg->ProcessingPgBar();
}

// ---------------------------------------------------------------------------
// The page slots

int CPanelPageConversion::BeginConvertPage() {
  // A window layout needs no preparation here; Export builds its record from the display list.
  if (m_windowLayout) return 1;
  CPanelProjectConversion* project = GetPanelProject();
  if (!project) return 0;
  // Project types other than 3 go through the old converter. The rest of this method serves type
  // 3, where a page becomes a .qvpage file.
  if (project->GetProjectType() != 3) {
    if (CCmplProgressDlg* dlg = Progress()) dlg->BeginCmplPage(GetName(), GetControlCountTotal());
    return oldcvt::BeginConvertPage(m_pageWidth, m_pageHeight, m_join, m_backgroundColor, m_backgroundColorFlag,
                                    GetName(), m_imageRes, m_imageFileName.Get(), m_compress, m_dither, m_ditherStyle,
                                    m_imageType);
  }
  const std::string fileName = std::string(GetName() ? GetName() : "") + ".qvpage";
  // The name is checked before anything is added, so a refused page leaves no block and no page
  // table entry behind.
  if (!GetName() || !IsPlainFileName(fileName.c_str())) {
    const std::string text = std::string("The page name \"") + (GetName() ? GetName() : "") +
                             "\" cannot be used as a file name; the page has not been compiled.";
    project->ReportCompileError(text.c_str());
    return 0;
  }

  const bool hasImage = m_imageRes && !m_imageFileName.IsEmpty();
  // A colour block is made when there is no picture, or when the picture is a PNG and the panel
  // supports that format; the colour is then queued ahead of the picture. Any other picture goes
  // without one. Colour flag 2 turns the block off in both cases.
  const bool background = (m_backgroundColorFlag != 2 && !hasImage) ||
                          (hasImage && pnlIsSupportPNGFormat() && IsGraphicPNG(m_imageFileName.Get()));
  if (background && m_backgroundColorFlag != 2) {
    auto* block = new CDataBlock;
    BYTE* at = block->Allocate(12);
    // Size and kind least significant byte first on panel type 5 only, most
    // significant byte first on every other type (type 14 included); the
    // colour in the panel's order.
    const bool lsbHeader = project->GetPanelType() == 5;
    for (const DWORD v : {DWORD{12}, DWORD{6}}) {
      if (lsbHeader)
        project->WriteReservedLong2Buffer(static_cast<long>(v), at);
      else
        StoreULongBigEndian(at, v);
      at += 4;
    }
    // The write position is now at byte 8. A ColdFire panel takes one 32-bit colour with alpha
    // 255, the others a 16-bit colour and a zero word, so the block is 12 bytes either way.
    if (project->IsColdfirePanel()) {
      project->WriteULong2Buffer(
          CPanelControlConversion::AddAlphaValue2Color(static_cast<long>(m_backgroundColor), 255), at);
    } else {
      project->WriteUShort2Buffer(CPanelControlConversion::LongColor2Word(static_cast<long>(m_backgroundColor)), at);
      project->WriteUShort2Buffer(0, at + 2);
    }
    block->size = 12;
    block->AppendTo(&GetDisplayList());
  }

  // Popups and pages without a positive join get no entry. The entry goes to the project's info
  // page, not into this page's own lists.
  if (m_join > 0 && !m_popup) project->GetInfoPage()->AddPageTableEntry(m_join, fileName);

  if (m_firstPage && !WriteFirstPageInfo()) return 0;
  if (hasImage && !PrepareBackgroundImage()) return 0;

  // One touch area covers the whole page for a sub page in display mode 1 and for a popup whose
  // colour flag is not 2. It is added here, before Export reaches the controls.
  if ((m_subPage && m_subPageDisplayMode == 1 && !m_popup) || (m_popup && m_backgroundColorFlag != 2)) {
    CPanelControlConversion::AddTouchArea(RECT{0, 0, m_pageWidth, m_pageHeight}, 0, 0, 0, 0, 0, 0, 0, this, 0, 0);
  }
  if (pnlAllowChangePageSize()) AddPageProps();
  if (CCmplProgressDlg* dlg = Progress()) dlg->BeginCmplPage(GetName(), GetControlCountTotal());
  return 1;
}

// Stores the file name in the string pool and a four-byte entry in the page table: the low 16 bits
// of the join, then the pool position that AddDataBlock returned.
void CPanelPageConversion::AddPageTableEntry(int join, const std::string& fileName) {
  if (!m_project) return;
  const int pos = AddDataBlock(&m_lists[kStringPool], reinterpret_cast<const BYTE*>(fileName.data()),
                               static_cast<DWORD>(fileName.size()), 1, 1, nullptr);
  auto* entry = new CDataBlock;
  entry->Allocate(4);
  m_project->WriteUShort2Buffer(static_cast<unsigned short>(join & 0xFFFF), entry->data);
  m_project->WriteUShort2Buffer(static_cast<unsigned short>(pos), entry->data + 2);
  entry->size = 4;
  entry->AppendTo(&m_lists[kPageTable]);
}

// Writes the first page's file name as a length and zero-padded text. For a page named Main,
// "Main.qvpage" has 11 characters, so the length field holds 12, and the body and totalLength are
// 16. The page name must not be null.
int CPanelPageConversion::WriteFirstPageInfo() {
  CPanelProjectConversion* project = GetPanelProject();
  project->SetFirstPage(0);
  const std::string text = std::string(GetName()) + ".qvpage";
  const DWORD padded = RoundUp4(static_cast<DWORD>(text.size()));
  CPANELFileHeader writer(project);
  writer.SetCompiledFile(12, "FirstPage.qvinfo");
  writer.totalLength = 4 + padded;
  if (!writer.Open(project->GetProjectName(), nullptr)) {
    project->ReportCompileError("Could not create the file \"FirstPage.qvinfo\".");
    return 0;
  }
  writer.WriteRecordHeader();
  std::vector<BYTE> body(4 + padded, 0);
  project->WriteULong2Buffer(padded, body.data());
  std::memcpy(body.data() + 4, text.data(), text.size());
  writer.Write(body.data(), static_cast<DWORD>(body.size()));
  const DWORD crc = writer.Close(1);
  if (writer.HasFailed()) {
    writer.Discard();
    project->ReportCompileError("Could not write the file \"FirstPage.qvinfo\".");
    return 0;
  }
  // A second first page (a built-in project's template has one of its
  // own) writes the file anew; the package takes it once.
  if (project->IsFileAlreadyInFileList("FirstPage.qvinfo", 0, 0) != 1)
    project->AddToFileList("FirstPage.qvinfo", 0, 0, 0, 0, crc, project->GetTime32(), 0, 0);
  return 1;
}

int CPanelPageConversion::Convert() {
  if (!m_project) return 0;
  // The project keeps a copy of the page; the generic page hands its
  // controls over to it rather than having each one copied (a family's
  // page may still read its own controls after converting).
  m_handControlsToCopy = typeid(*this) == typeid(CPanelPageConversion);
  // Export runs on the project's copy, not on this page. The flag is reset straight after AddPage,
  // so that later copies clone the controls again.
  CPageConversion* copy = m_project->AddPage(this);
  m_handControlsToCopy = false;
  return copy ? copy->Export() : 0;
}

// The order matters: the controls fill the lists, the window layout record reads the display list,
// signals and hard keys add their blocks, and the page file is written last. Anything appended
// after that would be missing from the file. A cancel stops before any of the later steps.
int CPanelPageConversion::Export() {
  CCmplProgressDlg* dlg = Progress();
  for (CControlConversion* c = GetFirstControl(); c; c = c->GetNext()) {
    c->Export();
    if (dlg) {
      dlg->PeekMsgLoop();
      if (dlg->IsCanceled()) return 0;
    }
  }
  int result = 1;
  if (m_windowLayout)
    result = WriteWindonLayout2List();
  else if (m_popup)
    result = WritePopupWindows2File();
  if (m_signalListsFlag && pnlGetNavigation("")) {
    // The exit pair is appended before FormatSignalList, which replaces a list by one packed block
    // and would leave a later pair outside it.
    if (m_lists[kExitSignalList]) SetExitFocusJoin(18118, 2);
    FormatSignalList(1);
    FormatSignalList(2);
  }
  ExportHardKeys();
  if (m_project && m_project->GetProjectType() == 3) return WriteMultiStateTP2File();
  return result;
}

int CPanelPageConversion::EndConvertPage() {
  CCmplProgressDlg* dlg = Progress();
  return dlg ? dlg->EndCmplPage() : 1;
}

// ---------------------------------------------------------------------------
// The page file

int CPanelPageConversion::WriteMultiStateTP2File() {
  const char* name = GetName();
  if (name && std::strcmp(name, kSoundManagerPage) == 0) return 1;
  CPanelProjectConversion* project = GetPanelProject();
  if (!project) return 0;
  const std::string fileName = std::string(name ? name : "") + ".qvpage";
  if (!name || !IsPlainFileName(fileName.c_str())) {
    const std::string text = std::string("The page name \"") + (name ? name : "") +
                             "\" cannot be used as a file name; the page has not been compiled.";
    project->ReportCompileError(text.c_str());
    return 0;
  }

  DWORD sizes[kSectionCount] = {};
  DWORD total = 0;
  int nonEmpty = 0;
  for (int s = 0; s < kSectionCount; ++s) {
    if (!m_lists[s]) continue;
    // Each section also has a four-byte count or closing zero, added through nonEmpty below; the
    // script list carries its size as well, hence the extra 4. With two lists of 12 and 10 bytes,
    // neither of them the script list, total is 22, pad is 2 and dataLength is 64 + 22 + 2 + 8 =
    // 96.
    sizes[s] = m_lists[s]->TotalSize() + (s == kScriptList ? 4 : 0);
    total += sizes[s];
    nonEmpty++;
  }
  const DWORD pad = (4 - total % 4) % 4;
  const DWORD dataLength = 64 + total + pad + 4 * static_cast<DWORD>(nonEmpty);

  CPANELFileHeader writer(project);
  writer.SetCompiledFile(m_subPage ? 2 : 1, fileName.c_str());
  writer.payloadLength = dataLength;
  writer.totalLength = dataLength;
  if (!writer.Open(project->GetProjectName(), nullptr)) {
    const std::string text = "Could not create the file \"" + fileName + "\".";
    project->ReportCompileError(text.c_str());
    return 0;
  }
  writer.WriteRecordHeader();

  BYTE table[64] = {};
  // Offsets count from the start of the table, so the first section lies at 64; if it holds 12
  // bytes of blocks, the next lies at 80. An empty list keeps offset 0. The table has room for 16
  // sections.
  DWORD offset = 64;
  for (int s = 0; s < kSectionCount; ++s) {
    if (!m_lists[s]) continue;
    project->WriteULong2Buffer(offset, table + 4 * s);
    offset += sizes[s] + 4;
  }
  writer.Write(table, sizeof table);

  auto u32 = [&](DWORD v) {
    BYTE b[4];
    project->WriteULong2Buffer(v, b);
    writer.Write(b, 4);
  };
  bool cancelled = false;
  for (int s = 0; s < kSectionCount && !cancelled; ++s) {
    CDataBlock* list = m_lists[s];
    if (!list) continue;
    if (s == kDisplayList && project->IsExporting() && project->IsCompileLog())
      project->SendCompileMessage(qv::kCompileMessage, 0, ".");
    switch (s) {
      case kTouchList:
        u32(static_cast<DWORD>(list->CountBlocks()));
        // The touch area appended last is written first, unlike the other sections, which keep
        // their list order.
        list->WriteAllReversed(writer);
        break;
      case kTextList:
      case kStringPool:
      case kStyleList:
      case kHardKeyList:
      case kPagePropertyList:
        // These sections have no count in front; a zero word after the last block ends them and
        // takes the four bytes reserved in dataLength.
        cancelled = !list->WriteAll(writer, project);
        if (!cancelled) u32(0);
        break;
      case kSignalList:
        list->SortByData();
        u32(static_cast<DWORD>(list->CountBlocks()));
        cancelled = !list->WriteAll(writer, project);
        break;
      case kScriptList:
        // Two words precede the scripts: the size of the blocks alone, then their count.
        u32(list->TotalSize());
        u32(static_cast<DWORD>(list->CountBlocks()));
        cancelled = !list->WriteAll(writer, project);
        break;
      default:
        u32(static_cast<DWORD>(list->CountBlocks()));
        cancelled = !list->WriteAll(writer, project);
        break;
    }
    if (writer.HasFailed()) cancelled = true;
  }
  if (!cancelled) {
    const BYTE zeros[4] = {0, 0, 0, 0};
    writer.Write(zeros, pad);
  }
  const DWORD crc = writer.Close(1);
  if (cancelled || writer.HasFailed()) {
    // A cut file is never listed: the compile keeps the previous output.
    writer.Discard();
    // A cancel ends quietly; a failed write is also reported to the compile.
    if (writer.HasFailed()) {
      const std::string text = "Could not write the file \"" + fileName + "\".";
      project->ReportCompileError(text.c_str());
    }
    return 0;
  }
  project->AddToFileList(fileName.c_str(), 0, 0, 0, 0, crc, project->GetTime32(), 0, 0);
  return 1;
}

// The fixed part takes 72 bytes, and its last 28 form a record that starts with its own size; that
// record is the extra one in n + 1. The size field relies on display blocks of 60 bytes each: two
// of them give 192 and a count of 3.
int CPanelPageConversion::WriteWindonLayout2List() {
  CPanelProjectConversion* project = GetPanelProject();
  if (!project) return 1;
  const DWORD n = m_lists[kDisplayList] ? static_cast<DWORD>(m_lists[kDisplayList]->CountBlocks()) : 0;
  qv::ByteBuilder b;
  b.U32(60 * n + 72);
  b.U16(static_cast<WORD>(m_join));
  b.U16(0);
  b.U32(m_noVideoColor1);
  b.U32(m_noVideoColor2);
  b.U32(n + 1);
  for (int i = 0; i < 6; ++i) b.U32(0);
  b.U32(28);
  b.U32(100);
  b.U32(m_backgroundColorFlag);
  for (int i = 0; i < 4; ++i) b.U32(0);
  for (const CDataBlock* d = m_lists[kDisplayList]; d; d = d->next) b.Bytes(d->data, d->size);
  // The value AppendTo returns for the new record is what the project keeps as its default layout
  // index.
  const int pos = BlockOf(b)->AppendTo(&project->GetWindowLayoutList());
  if (m_defaultWindowLayout) project->SetDefaultWinLayoutIndex(pos);
  return 1;
}

// The fields before the name take 30 bytes, so a name of five characters gives 35, rounded up to
// 36, and one zero byte follows it. Height goes before width in both groups. The name length is
// cut to 16 bits to fit its field.
int CPanelPageConversion::WritePopupWindows2File() {
  CPanelProjectConversion* project = GetPanelProject();
  if (!project) return 1;
  const char* name = GetName() ? GetName() : "";
  const DWORD length = static_cast<DWORD>(std::strlen(name) & 0xFFFF);
  const DWORD size = RoundUp4(30 + length);
  qv::ByteBuilder b;
  b.U32(size);
  b.U16(static_cast<WORD>(m_join));
  b.U16(0);
  b.U16(static_cast<WORD>(m_popupLeft));
  b.U16(static_cast<WORD>(m_popupTop));
  b.U16(static_cast<WORD>(m_pageHeight));
  b.U16(static_cast<WORD>(m_pageWidth));
  b.U16(static_cast<WORD>(m_popupJoinLeft));
  b.U16(static_cast<WORD>(m_popupJoinTop));
  b.U16(static_cast<WORD>(m_popupJoinHeight));
  b.U16(static_cast<WORD>(m_popupJoinWidth));
  b.U8(static_cast<BYTE>(m_iniTransitionEffect));
  b.U8(static_cast<BYTE>(static_cast<int>(m_transitionSpeedIni)));
  b.U8(static_cast<BYTE>(m_finalTransitionEffect));
  b.U8(static_cast<BYTE>(static_cast<int>(m_transitionSpeedFinal)));
  b.U16(static_cast<WORD>(length));
  b.Bytes(reinterpret_cast<const BYTE*>(name), length);
  b.Data().resize(size, 0);
  BlockOf(b)->AppendTo(&project->GetPopupList());
  return 1;
}

// Seven words make up the 28 bytes named in the first field: the size itself, width, height and
// four zeros.
void CPanelPageConversion::AddPageProps() {
  qv::ByteBuilder b;
  b.U32(28);
  b.U32(static_cast<DWORD>(m_pageWidth));
  b.U32(static_cast<DWORD>(m_pageHeight));
  for (int i = 0; i < 4; ++i) b.U32(0);
  BlockOf(b)->AppendTo(&m_lists[kPagePropertyList]);
}

// ---------------------------------------------------------------------------
// Focus signals

namespace {

// The kind stays in wordA and is not part of the eight data bytes; FormatSignalList uses it to put
// the pairs into groups.
CDataBlock* PairBlock(const CProjectConversion* project, long a, long b, DWORD kind) {
  auto* block = new CDataBlock;
  block->Allocate(8);
  project->WriteLong2Buffer(a, block->data);
  project->WriteLong2Buffer(b, block->data + 4);
  block->size = 8;
  block->wordA = kind;
  return block;
}

}  // namespace

// A join gives two pairs: join 5 adds (5, 1) of kind 1 and (18100, 5) of kind 2. Join 0 and sub
// pages add nothing.
void CPanelPageConversion::SetDefaultFocusJoin(int join) {
  if (join == 0 || m_subPage || !m_project) return;
  PairBlock(m_project, join, 1, 1)->AppendTo(&m_lists[kSignalList]);
  PairBlock(m_project, 18100, join, 2)->AppendTo(&m_lists[kSignalList]);
}

void CPanelPageConversion::SetExitFocusJoin(int join, int kind) {
  if (join == 0 || m_subPage || !m_project) return;
  PairBlock(m_project, join, 0, static_cast<DWORD>(kind))->AppendTo(&m_lists[kExitSignalList]);
}

// Packs a list into one block: the number of groups, then for kind 1 and kind 2 a count and the
// pairs in list order. The two pairs of join 5 become 2, 1, (5, 1), 1, (18100, 5), which is 28
// bytes. A kind without pairs still gets its zero count, while an empty list stays empty.
void CPanelPageConversion::FormatSignalList(int which) {
  if ((which != 1 && which != 2) || !m_project) return;
  CDataBlock*& list = m_lists[which == 1 ? kSignalList : kExitSignalList];
  if (!list) return;
  std::vector<BYTE> bytes;
  auto u32 = [&](DWORD v) {
    BYTE b[4];
    m_project->WriteULong2Buffer(v, b);
    bytes.insert(bytes.end(), b, b + 4);
  };
  u32(2);
  for (DWORD kind : {DWORD{1}, DWORD{2}}) {
    DWORD count = 0;
    for (const CDataBlock* b = list; b; b = b->next)
      if (b->wordA == kind) count++;
    u32(count);
    for (const CDataBlock* b = list; b; b = b->next)
      if (b->wordA == kind) bytes.insert(bytes.end(), b->data, b->data + b->size);
  }
  // The pairs have been copied into the byte vector, so the old blocks can go before the packed
  // one takes their place.
  CDataBlock::DeleteList(list);
  CDataBlock::CopyOf(bytes.data(), bytes.size())->AppendTo(&list);
}

// ---------------------------------------------------------------------------
// Hard keys

void CPanelPageConversion::InitialHardKeys(int count) {
  // Earlier keys are dropped, and a count of zero or less leaves the page without hard keys.
  FreeHardKeys();
  if (count <= 0) return;
  m_hardKeys.resize(static_cast<size_t>(count));
  m_hardKeyCount = count;
}

void CPanelPageConversion::SetHardKeys(int join, const char* pageFlip, int index, int pageFlipValue, int extraValue) {
  // InitialHardKeys sets the range and has to run first; an index outside it is ignored.
  if (index < 0 || index >= m_hardKeyCount) return;
  HardKey& k = m_hardKeys[static_cast<size_t>(index)];
  // "(None)" is stored as an empty flip, so the export has one test for both. "(Return)" is kept
  // as text and resolved there.
  if (pageFlip && *pageFlip && std::strcmp(pageFlip, "(None)") != 0) {
    k.pageFlip.Set(pageFlip);
    k.pageFlipValue = pageFlipValue;
  } else {
    k.pageFlip.Clear();
  }
  k.join = join;
  k.extraValue = extraValue;
}

const char* CPanelPageConversion::GetHardKeysPageFlip(int index) const {
  return index >= 0 && index < m_hardKeyCount ? m_hardKeys[static_cast<size_t>(index)].pageFlip.Get() : nullptr;
}

int CPanelPageConversion::GetHardKeysJoin(int index) const {
  return index >= 0 && index < m_hardKeyCount ? m_hardKeys[static_cast<size_t>(index)].join : 0;
}

// Adds one leading block and then a block per key, in key order. A key's block holds 8, 1, the low
// 16 bits of its join and a page reference: 0 for no flip, 0xFFFF for "(Return)", otherwise the
// string pool position of the target's file name. The pool has to be still unwritten at this
// point.
void CPanelPageConversion::ExportHardKeys() {
  CPanelProjectConversion* project = GetPanelProject();
  if (m_hardKeyCount == 0 || !project) return;
  if (pnlLogicEnabled()) {
    CPanelLogic* logic = project->GetOrCreateLogic();
    // AddHardKeyLogic passes over join 0 and any join that already has its logic, so a join shared
    // by several keys or pages gets its lines once.
    for (const HardKey& k : m_hardKeys) logic->AddHardKeyLogic(k.join);
  }
  auto block = [&](WORD a, WORD b, WORD c, WORD d) {
    auto* blk = new CDataBlock;
    blk->Allocate(8);
    project->WriteUShort2Buffer(a, blk->data);
    project->WriteUShort2Buffer(b, blk->data + 2);
    project->WriteUShort2Buffer(c, blk->data + 4);
    project->WriteUShort2Buffer(d, blk->data + 6);
    blk->size = 8;
    blk->AppendTo(&m_lists[kHardKeyList]);
  };
  block(8, 1, 0, 0);
  for (int i = 0; i < m_hardKeyCount; ++i) {
    const HardKey& k = m_hardKeys[static_cast<size_t>(i)];
    WORD ref = 0;
    if (k.pageFlip.Text() == "(Return)") {
      ref = 0xFFFF;
    } else if (!k.pageFlip.IsEmpty()) {
      // A reference of 0 means no flip, so an empty pool first gets a filler entry and the target
      // name does not take the first place.
      if (!m_lists[kStringPool]) {
        static const char kPlaceHolder[] = "PlaceHolder";
        AddDataBlock(&m_lists[kStringPool], reinterpret_cast<const BYTE*>(kPlaceHolder), sizeof kPlaceHolder - 1, 1, 1,
                     project);
      }
      const std::string target = k.pageFlip.Text() + ".qvpage";
      ref = static_cast<WORD>(AddDataBlock(&m_lists[kStringPool], reinterpret_cast<const BYTE*>(target.data()),
                                           static_cast<DWORD>(target.size()), 1, 1, nullptr));
    }
    block(8, 1, static_cast<WORD>(k.join & 0xFFFF), ref);
  }
}

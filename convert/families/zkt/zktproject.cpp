// The keypad families' project conversions: the data file (record framing,
// panel and compile information, page flips, text fields, lists, end
// marker) and the ZKT S-record output.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "qvcore/byteorder.h"
#include "qvcore/nocase.h"
#include "qvconvert/bytestream.h"
#include "qvconvert/compilemessages.h"
#include "qvconvert/datablock.h"
#include "qvconvert/panelzipfile.h"
#include "qvconvert/textfonts.h"
#include "qvconvert/zkt.h"
#include "qvcore/atomicfile.h"
#include "qvcore/paths.h"
#include "qvpanelcaps/pnl.h"
#include "qvprogress/progress.h"

namespace fs = std::filesystem;

namespace {

std::string Native(const std::string& p) { return qv::NativePath(p.c_str()); }

DWORD Pad4(DWORD n) { return (4 - n % 4) % 4; }

}  // namespace

// ---------------------------------------------------------------------------
// Record bytes

CZKTFourColorPalette::CZKTFourColorPalette() {
  const BYTE greens[4] = {0x00, 0x55, 0xAA, 0xFF};
  for (int i = 0; i < 4; ++i) m_entries[i] = Entry{0, greens[i], 0, 0};
}

int CZKTFourColorPalette::Nearest(COLORREF colour) const {
  const int green = static_cast<int>((colour >> 8) & 0xFF);
  int best = 0;
  for (int i = 1; i < 4; ++i)
    if (std::abs(green - m_entries[i].green) < std::abs(green - m_entries[best].green)) best = i;
  return best;
}

// ---------------------------------------------------------------------------
// The shared data file

CZKTDataFileProject::CZKTDataFileProject() = default;

CZKTDataFileProject::~CZKTDataFileProject() { ClearUpData(); }

void CZKTDataFileProject::ClearUpData() {
  CDataBlock::DeleteList(m_pageData);
  CDataBlock::DeleteList(m_textFields);
  CDataBlock::DeleteList(m_fileNames);
  CDataBlock::DeleteList(m_pageFlips);
}

void CZKTDataFileProject::ReportError(const std::string& text) { ReportCompileError(text.c_str()); }

int CZKTDataFileProject::AddFileName2FileList(const char* name) {
  if (!name) return -2;
  const std::size_t n = std::strlen(name);
  if (n == 0) return 1;
  if (n > 255) {
    ReportError(std::string("The name \"") + name +
                "\" is longer than the 255 characters a file name of this panel can hold.");
    return -1;
  }
  std::vector<BYTE> entry;
  entry.push_back(static_cast<BYTE>(n));
  entry.insert(entry.end(), name, name + n);
  CDataBlock* block = CDataBlock::CopyOf(entry.data(), entry.size());
  const int found = block->FindInList(m_fileNames);
  if (found >= 0) {
    delete block;
    return found + 1;
  }
  const int count = m_fileNames ? m_fileNames->CountBlocks() : 0;
  if (count >= 0xFFFE) {
    delete block;
    ReportError("The project names more files than the 65534 that this panel's data file can number.");
    return -1;
  }
  return block->AppendTo(&m_fileNames) + 1;
}

int CZKTDataFileProject::FindFileName(const char* name) const {
  const int count = m_fileNames ? m_fileNames->CountBlocks() : 0;
  if (!name) return count;
  const std::size_t n = std::strlen(name);
  int position = 1;
  for (const CDataBlock* b = m_fileNames; b; b = b->next, ++position)
    if (b->size == n + 1 && b->data && b->data[0] == static_cast<BYTE>(n) && std::memcmp(b->data + 1, name, n) == 0)
      return position;
  return count;
}

void CZKTDataFileProject::WriteFileHeader2Buffer(DWORD dataSize, int type, int subtype, const char* name, int fileIndex,
                                                 CZKTBytes& out) const {
  const DWORD n = name ? static_cast<DWORD>(std::strlen(name)) & 0xFF : 0;
  const DWORD h = n + 10;
  const DWORD total = dataSize + h + Pad4(h) + Pad4(dataSize);
  out.U32(total);
  out.U8(static_cast<unsigned>(type));
  out.U8(static_cast<unsigned>(subtype));
  out.U16(static_cast<unsigned>(fileIndex));
  out.U8(0);
  out.U8(n);
  out.Raw(name, n);
  for (DWORD i = 0; i < Pad4(h); ++i) out.U8(0);
}

int CZKTDataFileProject::Write2File(const void* bytes, std::size_t count) {
  if (!bytes || count == 0) return 0;
  const BYTE* p = static_cast<const BYTE*>(bytes);
  m_file.insert(m_file.end(), p, p + count);
  return static_cast<int>(count);
}

int CZKTDataFileProject::ExportDataList(const CDataBlock* list) {
  for (const CDataBlock* b = list; b; b = b->next)
    if (b->data && b->size) Write2File(b->data, b->size);
  return 1;
}

int CZKTDataFileProject::ExportPageFlipList() {
  if (!m_pageFlips) return 1;
  m_pageFlips->SortByData();
  const int count = m_pageFlips->CountBlocks();
  const DWORD size = m_pageFlips->TotalSize();
  const int names = m_fileNames ? m_fileNames->CountBlocks() : 0;
  CZKTBytes out(this);
  WriteFileHeader2Buffer(4 + size, 6, 1, "~.PageFlips", names ? names + 1 : 0, out);
  out.U32(static_cast<DWORD>(count));
  for (const CDataBlock* b = m_pageFlips; b; b = b->next) out.Raw(b->data, b->size);
  out.PadTo4();
  Write2File(out.Data().data(), out.Data().size());
  return 1;
}

int CZKTDataFileProject::ExportTextList(const char* name, const CDataBlock* list, int type) {
  if (!list) return 1;
  const DWORD c = static_cast<DWORD>(list->CountBlocks());
  const DWORD size = list->TotalSize();
  const int names = m_fileNames ? m_fileNames->CountBlocks() : 0;
  CZKTBytes out(this);
  WriteFileHeader2Buffer(4 + 4 * c + size, type, 1, name, names ? names + 2 : 0, out);
  out.U32(c);
  DWORD offset = 4 + 4 * c;
  for (const CDataBlock* b = list; b; b = b->next) {
    out.U32(offset);
    offset += b->size;
  }
  for (const CDataBlock* b = list; b; b = b->next) out.Raw(b->data, b->size);
  out.PadTo4();
  Write2File(out.Data().data(), out.Data().size());
  return 1;
}

int CZKTDataFileProject::ExportMenuList(const CDataBlock* list, const char* name, int type) {
  if (!list) return 1;
  const int index = m_fileNames ? FindFileName(name) : 0;
  CZKTBytes out(this);
  WriteFileHeader2Buffer(list->TotalSize(), type, 1, name, index, out);
  Write2File(out.Data().data(), out.Data().size());
  ExportDataList(list);
  AppendBytes();
  return 1;
}

void CZKTDataFileProject::AppendBytes() {
  while (m_file.size() % 4) m_file.push_back(0);
}

void CZKTDataFileProject::WriteEndofFileIndicator() {
  AppendBytes();
  CZKTBytes out(this);
  out.U32(0xFFFFFFFF);
  Write2File(out.Data().data(), out.Data().size());
}

void CZKTDataFileProject::WritePanelInfo() {
  char prefix[40] = {0};
  pnlGetFirmwarePrefix(prefix, sizeof prefix);
  prefix[sizeof prefix - 1] = 0;
  const DWORD m = static_cast<DWORD>(std::strlen(prefix));
  CZKTBytes out(this);
  WriteFileHeader2Buffer(2 + m, 8, 0, "~.INFO.02", 0, out);
  out.U16(m);
  out.Raw(prefix, m);
  out.PadTo4();
  Write2File(out.Data().data(), out.Data().size());
}

std::string CZKTDataFileProject::CompileInfoText() const {
  const SYSTEMTIME& t = GetSavedSystemTime();
  char text[64];
  std::snprintf(text, sizeof text, "%02u/%02u/%u %02u:%02u:%02u", t.wMonth, t.wDay, t.wYear, t.wHour, t.wMinute,
                t.wSecond);
  std::string name = GetProjectNameOnly() ? GetProjectNameOnly() : "";
  char* replaced = ReplaceExtension(nullptr, name.c_str(), ".qvp");
  name = replaced ? replaced : "";
  FreeString(replaced);
  return std::string(text) + " " + name;
}

int CZKTDataFileProject::CreateInfoPage() {
  const std::string text = CompileInfoText();
  const DWORD t = static_cast<DWORD>(text.size());
  const int index = AddFileName2FileList("~.INFO.01");
  CZKTBytes out(this);
  WriteFileHeader2Buffer(t + 2, 7, 1, "~.INFO.01", index, out);
  out.U16(t);
  out.Raw(text.data(), t);
  out.PadTo4();
  Write2File(out.Data().data(), out.Data().size());
  return static_cast<int>(t + Pad4(t + 2));
}

void CZKTDataFileProject::AddReturnJoin() {
  if (GetJoin() == 0) return;
  CZKTBytes entry(this);
  entry.U16(static_cast<unsigned>(GetJoin()));
  entry.U16(0xFFFF);
  CDataBlock::CopyOf(entry.Data().data(), entry.Data().size())->AppendTo(&m_pageFlips);
}

int CZKTDataFileProject::PostCmplCleanup() {
  int result = 0;
  if (m_progressDlg) {
    result = m_progressDlg->EndCmplPrj();
    m_progressDlg.reset();
  }
  m_exporting = 0;
  return result;
}

int CZKTDataFileProject::OpenProgress() {
  m_progressDlg = std::make_unique<CCmplProgressDlg>(m_hwnd, GetProjectName(), GetTarget(), "MyProject",
                                                     GetPageCountTotal(), m_progressView);
  m_progressDlg->SetShowDlgFlag(GetCompileDialog());
  return m_progressDlg->Open();
}

int CZKTDataFileProject::EndCompileEarly() {
  if (GetErrorCount() != 0) {
    if (m_progressDlg) m_progressDlg->SetFailed(1);
    TextFonts().Free();
    PostCmplCleanup();
    SendCompileMessage(qv::kCompileFail, 0, nullptr);
    return 0;
  }
  if (m_progressDlg && m_progressDlg->IsCanceled()) {
    TextFonts().Free();
    return PostCmplCleanup();
  }
  return -1;
}

int CZKTDataFileProject::SaveFile(const std::string& path) {
  // A failed write never leaves a cut data file under the output's name.
  const std::string_view bytes(reinterpret_cast<const char*>(m_file.data()), m_file.size());
  const std::string failure = qv::WriteFileAtomically(Native(path), bytes);
  if (!failure.empty()) {
    ReportFileNotWritten(failure, errno);
    SetErrorCount(GetErrorCount() + 1);
    return 0;
  }
  return 1;
}

// ---------------------------------------------------------------------------
// ZKT

CZKTProjectConversion::CZKTProjectConversion() { m_displayType = pnlGetCurrentDisplayType(); }

CZKTProjectConversion::~CZKTProjectConversion() {
  CDataBlock::DeleteList(m_imageFiles);
  for (auto* v : {&m_textLists, &m_joinLists, &m_flipLists, &m_indicatorLists, &m_aoLists})
    for (CDataBlock*& head : *v) CDataBlock::DeleteList(head);
}

CZKTFourColorPalette* CZKTProjectConversion::GetFourColorPalette() {
  if (!m_palette) m_palette = std::make_unique<CZKTFourColorPalette>();
  return m_palette.get();
}

std::string CZKTProjectConversion::DataFilePath() const {
  char* path = ReplaceExtension(nullptr, GetProjectName() ? GetProjectName() : "", ".bin");
  std::string out = path ? path : "";
  FreeString(path);
  return out;
}

int CZKTProjectConversion::BeginConvertProject() {
  if (!CheckFileAttr(GetProjectName())) return 0;
  const std::string data = DataFilePath();
  if (!CheckFileAttr(data.c_str())) return 0;
  if (!IsOK2CreateProject(data.c_str(), 1)) return 0;
  SetFirstPage(1);
  const int result = OpenProgress();
  if (m_totalScrollLists) {
    for (auto* v : {&m_textLists, &m_joinLists, &m_flipLists, &m_indicatorLists})
      v->assign(static_cast<std::size_t>(m_totalScrollLists), nullptr);
  }
  if (m_totalAO) m_aoLists.assign(static_cast<std::size_t>(m_totalAO), nullptr);
  const char* target = GetTarget() ? GetTarget() : "";
  for (const char* name : {"TOVRA", "TOVRE", "TOVRI", "TOVRU"})
    if (std::strcmp(target, name) == 0) SetPanelType(5);
  SetOutputFilesPath();
  return result;
}

void CZKTProjectConversion::CreateBuiltInPageList() {
  if (!m_builtInListMade) {
    m_builtInNames.reserve(static_cast<std::size_t>(GetPageCountTotal() + 1));
    m_builtInListMade = true;
  }
}

void CZKTProjectConversion::AddBuiltInPage(const char* name) {
  CreateBuiltInPageList();
  m_builtInNames.emplace_back(name ? name : "");
}

int CZKTProjectConversion::IsReservedPageName(const char* name) {
  if (!name) return 0;
  const std::size_t n = std::strlen(name);
  const std::size_t count = m_builtInNames.size();
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const std::string& builtIn = m_builtInNames[i];
    // The first n bytes of both, letter case ignored: a name that begins a
    // built-in name is taken.
    if (qv::StartsWithNoCase(builtIn, std::string_view(name, n))) {
      if (m_progressDlg) m_progressDlg->Cancel();
      char text[200];
      std::snprintf(text, sizeof text, "%s is reserved page name", name);
      SendCompileMessage(qv::kCompileError, 10, text);
      SendCompileMessage(qv::kCompileFail, 0, nullptr);
      return 1;
    }
  }
  return 0;
}

void CZKTProjectConversion::WriteCompiledFonts() {
  if (m_progressDlg && m_progressDlg->IsCanceled()) {
    TextFonts().Free();
    return;
  }
  for (CCompiledFont* f = TextFonts().Head(); f; f = f->next) {
    f->RasterizeFont(this, 0, 0, 1, nullptr, 0);
    CZKTBytes data(this);
    BYTE header[16] = {0};
    const int headerSize = f->FormatFontHeader(header);
    data.Raw(header, static_cast<std::size_t>(headerSize));
    BYTE descriptor[32];
    for (const CCompiledGlyph* g = f->glyphs; g; g = g->next) {
      const int n = g->FormatDescriptor(descriptor, 0, this, 0);
      data.Raw(descriptor, static_cast<std::size_t>(n));
    }
    std::vector<BYTE> plain;
    for (const CCompiledGlyph* g = f->glyphs; g; g = g->next) {
      plain.assign(static_cast<std::size_t>(g->PlainBytes()) + 16, 0);
      const int n = g->CopyBitmap(plain.data(), static_cast<int>(plain.size()));
      if (n > 0) data.Raw(plain.data(), static_cast<std::size_t>(n));
    }
    f->FreeGlyphs();
    const char* name = f->compiledName ? f->compiledName : "";
    const int index = AddFileName2FileList(name);
    CZKTBytes out(this);
    WriteFileHeader2Buffer(static_cast<DWORD>(data.Data().size()), 3, 1, name, index, out);
    out.Raw(data.Data().data(), data.Data().size());
    out.PadTo4();
    Write2File(out.Data().data(), out.Data().size());
  }
  TextFonts().Free();
}

int CZKTProjectConversion::Convert2S_Record() {
  const std::string dataPath = DataFilePath();
  std::ifstream in(Native(dataPath), std::ios::binary);
  if (!in) return 1;
  std::vector<BYTE> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  if (data.empty()) return 1;
  const std::string text = qv::srec::MakeImage(data);
  if (!qv::WriteFileAtomically(Native(GetProjectName() ? GetProjectName() : ""), text).empty()) return 1;
  std::error_code ec;
  if (!m_keepDataFile) fs::remove(Native(dataPath), ec);
  return 0;
}

int CZKTProjectConversion::EndConvertProject() {
  const int early = EndCompileEarly();
  if (early >= 0) return early;
  ParseProjectName();
  AddReturnJoin();
  m_file.clear();
  WritePanelInfo();
  ExportDataList(GetPageDataList());
  CreateInfoPage();
  ExportDataList(m_imageFiles);
  WriteCompiledFonts();
  ExportPageFlipList();
  ExportTextList("~.TextFields", GetTextFieldList(), 5);
  AppendBytes();
  char name[64];
  for (auto* v : {&m_textLists, &m_joinLists, &m_flipLists, &m_indicatorLists})
    v->resize(static_cast<std::size_t>(m_totalScrollLists), nullptr);
  m_aoLists.resize(static_cast<std::size_t>(m_totalAO), nullptr);
  for (int i = 0; i < m_totalScrollLists; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    std::snprintf(name, sizeof name, "%s%i", "~.JoinList", i + 1);
    ExportMenuList(m_joinLists[k], name, 9);
    std::snprintf(name, sizeof name, "%s%i", "~.FlipsList", i + 1);
    ExportMenuList(m_flipLists[k], name, 10);
    std::snprintf(name, sizeof name, "%s%i", "~.TextList", i + 1);
    ExportMenuList(m_textLists[k], name, 11);
    std::snprintf(name, sizeof name, "%s%i", "~.IndicatorList", i + 1);
    ExportMenuList(m_indicatorLists[k], name, 11);
  }
  for (int j = 0; j < m_totalAO; ++j) {
    std::snprintf(name, sizeof name, "%s%i", "~.AnimationList", j + 1);
    ExportMenuList(m_aoLists[static_cast<std::size_t>(j)], name, 12);
  }
  WriteEndofFileIndicator();
  if (GetErrorCount() != 0) {
    // A limit broken while the lists were written: nothing is kept.
    if (m_progressDlg) m_progressDlg->SetFailed(1);
    PostCmplCleanup();
    SendCompileMessage(qv::kCompileFail, 0, nullptr);
    return 0;
  }
  if (SaveFile(DataFilePath())) {
    if (GetPanelType() == 7)
      SetTotalUncompressFileSize(static_cast<long>(m_file.size()));
    else
      Convert2S_Record();
  }
  return PostCmplCleanup();
}

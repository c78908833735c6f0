// The project conversion of the runtime family: the compile from
// BeginConvertProject to EndConvertProject, the display list and the start
// file "VAzar.qvx".
#include "qvcore/nocase.h"
#include "qvcore/byteorder.h"
#include "qvconvert/velkorproject.h"

#include <unistd.h>

#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>

#include "bytes.h"
#include "qvconvert/velkorpage.h"
#include "qvcore/paths.h"
#include "qvpanelcaps/pnl.h"
#include "qvprogress/progress.h"
#include "qvsettings/registry.h"
#include "qvzip/zip.h"

namespace fs = std::filesystem;
using qv::velkor::ByteWriter;

namespace {

std::string Native(const std::string& path) { return qv::NativePath(path.c_str()); }

// Either kind of slash counts as an ending. An empty folder stays empty, as a slash added to it
// would make it the root.
std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

std::string Lower(std::string s) { return qv::LowerCase(s); }

}  // namespace

// ---------------------------------------------------------------------------
// Block lists stored once

std::size_t CUniqueBlockList::Hash(const CDataBlock* b) {
  return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(b->data), b->size));
}

// Takes over the block, which Clear later deletes, and returns its zero-based position, or -1 for
// null. Equal blocks are kept apart here, and the hash index is not touched: IndexAppended catches
// up when AddUnique next needs it.
int CUniqueBlockList::Append(CDataBlock* block) {
  if (!block) return -1;
  block->next = nullptr;
  if (m_tail)
    m_tail->next = block;
  else
    m_head = block;
  m_tail = block;
  m_totalSize += block->size;
  return m_count++;
}

// Goes on from the last indexed block instead of the head, so each block is hashed once. With one
// block indexed and two appended since, it starts at the second block and gives the positions 1
// and 2.
void CUniqueBlockList::IndexAppended() {
  for (const CDataBlock* b = m_lastIndexed ? m_lastIndexed->next : m_head; b; b = b->next) {
    m_index.emplace(Hash(b), Indexed{b, m_indexed++});
    m_lastIndexed = b;
  }
}

// Stores a block unless an equal one is present, and returns the position of the stored one.
// Adding A, B and A again to an empty list gives 0, 1, 0. A duplicate is deleted here, so the
// caller must not use its pointer afterwards.
int CUniqueBlockList::AddUnique(CDataBlock* block) {
  if (!block) return -1;
  IndexAppended();
  const std::size_t h = Hash(block);
  // The first stored of the equal blocks (Append may have stored several).
  int equal = -1;
  const auto range = m_index.equal_range(h);
  for (auto it = range.first; it != range.second; ++it) {
    const CDataBlock* b = it->second.block;
    // An equal hash is no proof of equal bytes, so size and content are compared too. The lowest
    // position wins, since the order of entries with the same hash is not to be relied on.
    if ((equal < 0 || it->second.index < equal) && b->size == block->size &&
        (b->size == 0 || std::memcmp(b->data, block->data, b->size) == 0))
      equal = it->second.index;
  }
  if (equal >= 0) {
    delete block;
    return equal;
  }
  const int index = Append(block);
  // The new block is indexed at once and the marks move past it; otherwise the next IndexAppended
  // would enter it a second time.
  m_index.emplace(h, Indexed{block, index});
  m_lastIndexed = block;
  m_indexed = index + 1;
  return index;
}

void CUniqueBlockList::Clear() {
  CDataBlock::DeleteList(m_head);
  m_head = m_tail = nullptr;
  m_count = 0;
  m_totalSize = 0;
  m_index.clear();
  m_lastIndexed = nullptr;
  m_indexed = 0;
}

// ---------------------------------------------------------------------------
// What the two project conversions share

CRuntimeProjectConversion::CRuntimeProjectConversion() { SetSoundPageFlag(0); }

CRuntimeProjectConversion::~CRuntimeProjectConversion() {
  qv::detail::DeleteRecords(m_embedApps);
  qv::detail::DeleteRecords(m_widgets);
}

// Adds to the list and replaces nothing, despite the name. The destructor deletes the records, so
// the object must come from the heap and belongs to the project from here on.
void CRuntimeProjectConversion::SetEmbedApp(CEmbedAppObj* app) {
  if (app) app->AddMe2List(&m_embedApps);
}

void CRuntimeProjectConversion::SetWidgetApp(CWidgetObj* widget) {
  if (widget) widget->AddMe2List(&m_widgets);
}

void CRuntimeProjectConversion::AddScriptObjInfoToList(CScriptObjInfo* info) { AppendScriptObjInfo(info); }

void CRuntimeProjectConversion::AddFlashObjInfoToList(CFlashObjInfo* info) {
  if (info) info->AddMe2List(&GetFlashObjList());
}

void CRuntimeProjectConversion::WriteProjectSettings(qv::velkor::ByteWriter& w, const char* firstPage) const {
  w.U32(static_cast<std::uint32_t>(GetVersion()));
  w.S32(GetSoundFeedBack());
  w.S32(GetSoundMute());
  w.S32(GetClickMute());
  w.S32(GetJoin());
  // This byte is the reverse of the debug flag: 0 when debugging, 1 when not.
  w.U8(IsDebug() ? 0u : 1u);
  w.U8(IsShowToolTips() ? 1u : 0u);
  w.U32(static_cast<std::uint32_t>(GetGatewayPortAddress()));
  unsigned char address[4];
  // Without a gateway address this writes the four 0x30 bytes that ParseDottedAddress gives for
  // empty text.
  ParseDottedAddress(GetGatewayIPAddress(), address);
  w.Raw(address, 4);
  w.Text(firstPage, "The first page name");
}

// A negative member means the mode has not been asked for yet. The answer is kept, so later page
// records use the same mode without another query.
int CRuntimeProjectConversion::GetNavigationMode() const {
  if (m_navigationMode < 0) m_navigationMode = pnlGetNavigation("");
  return m_navigationMode;
}

// Builds "[page]:[object]:text", with empty brackets for a null or empty part. The first line is
// also kept in m_firstRecordError; later ones are reported but do not replace it.
void CRuntimeProjectConversion::ReportRecordError(const char* page, const char* object, const char* text) {
  const std::string line = std::string("[") + (page ? page : "") + "]:[" + (object ? object : "") + "]:" + text;
  if (m_firstRecordError.empty()) m_firstRecordError = line;
  ReportCompileError(line.c_str());
}

// Faces are compared without regard to case and the first spelling is kept, so EndConvertProject
// names each missing font once.
void CRuntimeProjectConversion::AddMissingFont(const char* face) {
  if (!face) return;
  for (const std::string& f : m_missingFonts)
    if (qv::EqualNoCase(f, face)) return;
  m_missingFonts.emplace_back(face);
}

// Makes an image name that depends on the source and on every conversion setting, so one picture
// converted in two ways gets two names. "logo.png" at 320 by 240 becomes "logo_320x240_" with
// eight hex digits and ".png". The caller releases the result with FreeString.
char* CRuntimeProjectConversion::GenerateIamgeName(const char* imageName, int colourDepth, int transparencyFlag,
                                                   int ditherFlag, unsigned long ditherStyle, RECT r,
                                                   COLORREF background, COLORREF foreground, COLORREF transparent,
                                                   int flag) const {
  std::string name = imageName ? imageName : "";
  name = qv::FileNamePart(name);
  std::string extension;
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) {
    extension = name.substr(dot);
    name.resize(dot);
  }
  char params[160];
  // The bars keep neighbouring numbers apart: without them 1 and 23 would read the same as 12 and
  // 3. Left and top are included because the visible part of the name shows only the width and
  // height.
  std::snprintf(params, sizeof params, "%d|%d|%d|%lu|%ld|%ld|%ld|%ld|%lx|%lx|%lx|%d", colourDepth, transparencyFlag,
                ditherFlag, ditherStyle, static_cast<long>(r.left), static_cast<long>(r.top),
                static_cast<long>(r.right), static_cast<long>(r.bottom), static_cast<unsigned long>(background),
                static_cast<unsigned long>(foreground), static_cast<unsigned long>(transparent), flag);
  // FNV-1a of the source name and the parameters.
  std::uint32_t h = 2166136261u;
  // The whole source name is hashed, folder included, so files of the same name from different
  // folders do not share a result.
  for (const char* p : {imageName ? imageName : "", static_cast<const char*>(params)})
    for (; *p; ++p) h = (h ^ static_cast<unsigned char>(*p)) * 16777619u;
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, "_%ldx%ld_%08x", static_cast<long>(r.right - r.left),
                static_cast<long>(r.bottom - r.top), h);
  return CopyString(nullptr, (name + suffix + extension).c_str());
}

// Keys are looked up in lower case, as NoteImageConverted stores them. The colour is written only
// when the key is found; otherwise the caller's variable stays as it was.
bool CRuntimeProjectConversion::IsImageConverted(const char* key, DWORD* transparentColour) const {
  const auto it = m_convertedImages.find(Lower(key ? key : ""));
  if (it == m_convertedImages.end()) return false;
  if (transparentColour) *transparentColour = it->second;
  return true;
}

void CRuntimeProjectConversion::NoteImageConverted(const char* key, DWORD transparentColour) {
  // emplace leaves an existing entry alone, so the first colour noted for a key stays.
  m_convertedImages.emplace(Lower(key ? key : ""), transparentColour);
}

// Each record begins with its own length, reserved at start and filled in by CloseLength. The
// records are collected in w and added to out at the end, so a path over the limit throws before
// out has changed.
void CRuntimeProjectConversion::WriteEmbedAppRecords(std::vector<BYTE>& out) const {
  ByteWriter w;
  for (const CEmbedAppObj* a = m_embedApps; a; a = a->GetNext()) {
    const std::size_t start = w.Reserve32();
    w.U8(a->GetAppType());
    w.S32(a->GetLeft());
    w.S32(a->GetTop());
    w.S32(a->GetWidth());
    w.S32(a->GetHeight());
    w.S32(a->GetJoinLeft());
    w.S32(a->GetJoinTop());
    w.S32(a->GetJoinWidth());
    w.S32(a->GetJoinHeight());
    w.S32(a->GetDigitalJoin());
    w.U8(static_cast<unsigned>(a->GetTranslucent()));
    w.U16(static_cast<unsigned>(a->GetTransEffectInit()));
    w.U16(static_cast<unsigned>(a->GetTransEffectFinal()));
    w.S32(a->GetSerialJoin());
    w.U8(static_cast<unsigned>(a->IsHideTitleBar()));
    w.U8(static_cast<unsigned>(a->IsDisableMinButton()));
    w.U8(static_cast<unsigned>(a->IsDisableMaxButton()));
    w.U8(static_cast<unsigned>(a->IsDisableCloseButton()));
    w.U8(static_cast<unsigned>(a->IsDisableResizeButton()));
    w.S32(a->GetOpenCloseAnalogJoin());
    w.U8(static_cast<unsigned>(a->GetOpenCloseJoinType()));
    w.S32(a->GetFileDialogDigitalJoin());
    w.Text(a->GetDefaultPath(), "The default path of an embedded application");
    w.U8(static_cast<unsigned>(a->GetDisplayMode()));
    w.S32(a->GetDiaplayModeJoin());
    w.U8(static_cast<unsigned>(a->IsAutoStart()));
    w.CloseLength(start);
  }
  out.insert(out.end(), w.Bytes().begin(), w.Bytes().end());
}

// Year, month, day, hour and minute as 12 characters: month 3, day 7 and 9:05 give "03070905"
// after the year. The width must stay fixed, because the length field that EndConvertProject fills
// at byte 14 stands behind this stamp.
std::string CRuntimeProjectConversion::SavedTimeStamp() const {
  const SYSTEMTIME& t = GetSavedSystemTime();
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%4i%02d%02d%02d%02d", static_cast<int>(t.wYear), static_cast<int>(t.wMonth),
                static_cast<int>(t.wDay), static_cast<int>(t.wHour), static_cast<int>(t.wMinute));
  return std::string(buffer, 12);
}

// Runs a made-up page through the same three steps as a page of the project. The name goes first,
// since BeginConvertPage and TakeKeyClickOnSoundPage know the sound page by it.
void CRuntimeProjectConversion::ConvertSoundManagerPage(CPanelPageConversion& page) {
  page.SetName(kSoundManagerPageName);
  page.SetJoin(0);
  page.SetPageHeight(240);
  page.SetPageWidth(320);
  page.SetBackgroundColor(0xFFFFFF);
  page.BeginConvertPage();
  page.Convert();
  page.EndConvertPage();
}

void CRuntimeProjectConversion::WriteWidgetRecords(std::vector<BYTE>& out) const {
  ByteWriter w;
  for (const CWidgetObj* x = m_widgets; x; x = x->GetNext()) {
    const std::size_t start = w.Reserve32();
    w.S32(x->GetLeft());
    w.S32(x->GetTop());
    w.S32(x->GetWidth());
    w.S32(x->GetHeight());
    w.S32(x->GetJoinLeft());
    w.S32(x->GetJoinTop());
    w.S32(x->GetJoinWidth());
    w.S32(x->GetJoinHeight());
    w.S32(x->GetSerialJoin());
    w.S32(x->GetPopupMenuJoin());
    // The default path is passed only when the serial join is 0; with any other join the field is
    // written without it.
    w.Text(x->GetSerialJoin() == 0 ? x->GetDefaultPath() : nullptr, "The default path of a widget");
    w.U8(static_cast<unsigned>(x->GetTranslucent()));
    w.CloseLength(start);
  }
  out.insert(out.end(), w.Bytes().begin(), w.Bytes().end());
}

// ---------------------------------------------------------------------------
// CVelkorProjectConversion

CVelkorProjectConversion::CVelkorProjectConversion() = default;

CVelkorProjectConversion::~CVelkorProjectConversion() {
  // The file is still open here only if EndConvertProject did not get as far as closing it, since
  // it clears the handle after fclose.
  if (m_displayList) std::fclose(m_displayList);
  for (char** s : {&m_mainHtm, &m_packageFolder, &m_projectHtm, &m_runtimeFiles, &m_defaultGateway}) {
    FreeString(*s);
    *s = nullptr;
  }
  for (auto* table : {&m_gatewayAliases, &m_gatewayAddresses, &m_gatewayPorts})
    for (char* s : *table) FreeString(s);
}

// Sets the size of the three tables and drops all earlier entries, so it must come before
// SetAddittonGateway. Pointers obtained from the getters are dead after this call. A negative n
// counts as 0, and the one slot beyond the count stays null and out of the getters' reach.
void CVelkorProjectConversion::SetTotalAdditionGateway(int n) {
  for (auto* table : {&m_gatewayAliases, &m_gatewayAddresses, &m_gatewayPorts}) {
    for (char* s : *table) FreeString(s);
    table->assign(static_cast<std::size_t>(n > 0 ? n : 0) + 1, nullptr);
  }
  m_gatewayCount = n > 0 ? n : 0;
}

// An index outside the count set by SetTotalAdditionGateway is ignored. The three tables share the
// index, so one gateway is the same position in each.
void CVelkorProjectConversion::SetAddittonGateway(int index, const char* alias, const char* address, const char* port) {
  if (index < 0 || index >= m_gatewayCount) return;
  const auto i = static_cast<std::size_t>(index);
  m_gatewayAliases[i] = CopyString(m_gatewayAliases[i], alias);
  m_gatewayAddresses[i] = CopyString(m_gatewayAddresses[i], address);
  m_gatewayPorts[i] = CopyString(m_gatewayPorts[i], port);
}

const char* CVelkorProjectConversion::GetAdditionAlias(int i) const {
  return (i >= 0 && i < m_gatewayCount) ? m_gatewayAliases[static_cast<std::size_t>(i)] : nullptr;
}
const char* CVelkorProjectConversion::GetAdditionIPAddress(int i) const {
  return (i >= 0 && i < m_gatewayCount) ? m_gatewayAddresses[static_cast<std::size_t>(i)] : nullptr;
}
const char* CVelkorProjectConversion::GetAdditionPort(int i) const {
  return (i >= 0 && i < m_gatewayCount) ? m_gatewayPorts[static_cast<std::size_t>(i)] : nullptr;
}

// Takes the runtime files folder from the registry and falls back to the program folder when there
// is no entry.
void CVelkorProjectConversion::SetDefaultDLlsPath() {
  FreeString(m_runtimeFiles);
  m_runtimeFiles = nullptr;
  m_runtimeFiles = GetRegPath("SOFTWARE\\Norvane\\Device Database\\Apps", "VELKOR");
  if (!m_runtimeFiles) m_runtimeFiles = CopyString(nullptr, WithSlash(qv::ProgramFolder()).c_str());
}

// Resolves a name against the runtime files folder, unlike GetFilePath, which goes to the base
// class. Trailing slashes are removed before one is added, so the folder may be stored with or
// without them. The caller releases the result.
char* CVelkorProjectConversion::GetFullFilePath(char* old, const char* relativeName) {
  if (!m_runtimeFiles) SetDefaultDLlsPath();
  std::string folder = m_runtimeFiles ? m_runtimeFiles : "";
  while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  const std::string path = folder + "/" + (relativeName ? relativeName : "");
  // The old string is freed after the path is built, so relativeName may point into it.
  FreeString(old);
  return CopyString(nullptr, path.c_str());
}

char* CVelkorProjectConversion::GetFilePath(char* old, const char* relativeName) {
  return CProjectConversion::GetFullFilePath(old, relativeName);
}

// The package is 64-bit when the 64-bit drawing library is present among the runtime files, and
// never for panel type 8. The answer decides about the "bin/" folder and the entries of the start
// file, so it must be known before CreateSimulationDir and ProgramFolder are called.
void CVelkorProjectConversion::Set64Bit() {
  if (GetPanelType() == 8) {
    m_64Bit = 0;
    return;
  }
  char* path = GetFullFilePath(nullptr, "Velkor-PC/velkordraw64.dll");
  std::error_code ec;
  m_64Bit = fs::exists(Native(path), ec) ? 1 : 0;
  FreeString(path);
}

void CVelkorProjectConversion::CreateSimulationDir(const char* kindFolder) {
  // The package folder stands beside the project file: its name with the
  // extension replaced by the kind ("Lobby.qvp" -> "Lobby.xexe/"). Only a
  // dot of the file name counts; a name without one gets the kind added.
  std::string path = GetProjectName() ? GetProjectName() : "";
  const std::size_t dot = qv::ExtensionDot(path);
  if (dot == std::string::npos)
    path += '.';
  else
    path.resize(dot + 1);
  // kindFolder has to end in a slash, because "bin" is joined straight onto the path below.
  path += kindFolder;
  std::error_code ec;
  fs::create_directories(Native(path), ec);
  // Panel type 8 packs the whole folder into its archive, and the folder
  // keeps what an earlier compile packed: its files go first, so that the
  // archive holds this compile's files only.
  if (GetPanelType() == 8)
    for (const auto& entry : fs::directory_iterator(Native(path), ec)) {
      std::error_code fileError;
      // Only plain files directly in the folder are removed; subfolders and what they hold stay.
      if (entry.is_regular_file(fileError)) fs::remove(entry.path(), fileError);
    }
  SetSimulationDir(path.c_str());
  if (m_64Bit && m_outputKind == 0) fs::create_directories(Native(path + "bin"), ec);
}

// The folder for the display list and the start file. It depends on m_64Bit and m_outputKind, so
// its result is final only after BeginConvertProject has set both.
std::string CVelkorProjectConversion::ProgramFolder() const {
  std::string folder = m_packageFolder ? m_packageFolder : "";
  if (m_64Bit && m_outputKind == 0) folder += "bin/";
  return folder;
}

// "Lobby.qvp" gives "Lobby.qvx", while "vazar.qvp" gives "vazar1.qvx". The comparison ignores case
// because the two names would be one file on a file system that does so.
std::string CVelkorProjectConversion::DisplayListName() const {
  std::string name = GetProjectNameOnly() ? GetProjectNameOnly() : "";
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  // The display list never takes the start file's name.
  if (qv::EqualNoCase(name, "VAzar")) name += "1";
  return name + ".qvx";
}

// Not a plain getter: it runs the dialog's message loop first, so that the flag is up to date when
// read. Without a dialog nothing counts as canceled.
int CVelkorProjectConversion::IsCanceled() const {
  if (!m_progressDlg) return 0;
  m_progressDlg->PeekMsgLoop();
  return m_progressDlg->IsCanceled();
}

// Prepares the compile and returns 0 when it cannot start. The order matters: panel type 8 fixes
// the target before it is read, the bitness and output kind come before the folders, and the
// folders before the display list path. The progress dialog is made last, and EndConvertProject
// gives up at once when there is none.
int CVelkorProjectConversion::BeginConvertProject() {
  CheckFileAttr(GetProjectName());
  ParseProjectName();
  SetDefaultDLlsPath();
  if (GetPanelType() == 8) {
    SetCompileTarget("Executable - PC");
    SetSimulateMode(0);
  }
  const char* target = GetCompileTarget() ? GetCompileTarget() : "";
  if (qv::EqualNoCase(target, "Browser") && !IsSimulateMode()) {
    bool failed = false;
    const char* mainHtm = GetMainHtmFileName();
    const char* projectHtm = GetProjectHtmFileName();
    // A name of ".html" alone has no file name in it and counts as empty. Both names are checked
    // before giving up, so one attempt reports both.
    const bool mainEmpty = !mainHtm || std::strcmp(mainHtm, ".html") == 0;
    const bool projectEmpty = !projectHtm || std::strcmp(projectHtm, ".html") == 0;
    if (mainEmpty) {
      SendCompileMessage(qv::kCompileError, 10, "Initialization HTML file name can not be empty.");
      failed = true;
    }
    if (projectEmpty) {
      SendCompileMessage(qv::kCompileError, 10, "Project HTML file name can not be empty.");
      failed = true;
    }
    // The names are compared only when neither is empty, which keeps null pointers out of the
    // comparison.
    if (!failed && qv::EqualNoCase(mainHtm, projectHtm)) {
      SendCompileMessage(qv::kCompileError, 10,
                         "Project HTML file name and Initialization HTML file name can not be same.");
      failed = true;
    }
    if (failed) {
      SendCompileMessage(qv::kCompileFail, 0, nullptr);
      return 0;
    }
  }
  // Arms the flag that BeginConvertPage clears at the first page that is not a subpage.
  SetFirstPage(1);
  Set64Bit();
  if (qv::EqualNoCase(target, "Executable - PC"))
    m_outputKind = 0;
  else if (qv::EqualNoCase(target, "Executable - HPC"))
    m_outputKind = 1;
  else if (qv::EqualNoCase(target, "Executable - PPC"))
    m_outputKind = 2;
  else if (qv::EqualNoCase(target, "Browser"))
    m_outputKind = 3;

  // The row is the simulate mode and the column is m_outputKind: simulating kind 1 gives "hsim/",
  // compiling it gives "hexe/".
  static const char* const kFolders[2][4] = {{"xexe/", "hexe/", "pexe/", "xweb/"}, {"sim/", "hsim/", "psim/", "sim/"}};
  CreateSimulationDir(kFolders[IsSimulateMode() ? 1 : 0][m_outputKind]);
  if (m_outputKind == 3 && !IsSimulateMode())
    CopyFiles2XWebDir();
  else
    CopyFiles2SimulationDir();

  m_displayListPath = ProgramFolder() + DisplayListName();
  if (!IsOK2CreateProject(m_displayListPath.c_str(), 1)) return 0;

  m_progressDlg = std::make_unique<CCmplProgressDlg>(m_hwnd, GetProjectName(), GetTarget(), GetProjectNameOnly(),
                                                     GetPageCountTotal(), m_progressView);
  m_progressDlg->SetShowDlgFlag(GetCompileDialog());
  const int result = m_progressDlg->Open();
  FillAllFontsInSystem();
  return result;
}

// For panel type 8 the result is the archive named after the project, otherwise the display list.
// Before BeginConvertProject has set a path, the base class answers.
std::string CVelkorProjectConversion::GetCompiledOutput() const {
  if (GetPanelType() == 8) {
    char* archive = ReplaceExtension(nullptr, GetProjectName() ? GetProjectName() : "", ".qvz");
    const std::string path = archive ? archive : "";
    FreeString(archive);
    return path;
  }
  return m_displayListPath.empty() ? CProjectConversion::GetCompiledOutput() : m_displayListPath;
}

// Finishes the compile: the sections are gathered in memory, the display list is written in one
// go, then come the start file, the side files for the output kind and, for panel type 8, the
// archive. Each stage runs only if the one before it succeeded.
int CVelkorProjectConversion::EndConvertProject() {
  if (GetErrorCount() != 0) {
    if (m_progressDlg) m_progressDlg->SetFailed(1);
    PostCmplCleanup();
    SendCompileMessage(qv::kCompileFail, 0, nullptr);
    return 0;
  }
  if (!m_progressDlg) return 0;
  // The sound page has to be added before the header is written, because the header holds the
  // number of pages.
  if (!HasSoundPage()) CreateSoundPage();

  bool written = false;
  if (!IsCanceled()) {
    const int errorsBefore = GetErrorCount();
    WriteProjectHeader();
    const bool opened = m_displayList != nullptr;
    bool complete = opened;
    if (complete) complete = ExportAllPages() && !IsCanceled();
    if (complete) complete = ExportImages() && !IsCanceled();
    if (complete) complete = ExportSounds() && !IsCanceled();
    if (complete) {
      WriteFontInfo();
      ExportEmbededAppObj();
      ExportNewMembers();
      ExportWidgets();
      ExportNewMembers2();
    }
    // A section that could not be written (its handle is gone after a
    // failed write) or that was refused leaves the file incomplete.
    bool writeFailed = opened && !m_displayList;
    if (GetErrorCount() != errorsBefore || writeFailed) complete = false;
    if (m_displayList) {
      const long length = static_cast<long>(m_displayBytes.size());
      // A list shorter than 18 bytes has no complete length field, and the subtraction below would
      // wrap round. A list of 1018 bytes stores 1000.
      bool ok = complete && length >= 18;
      if (ok) {
        // The frame's length field counts what follows its first 18 bytes.
        qv::StoreBE32(m_displayBytes.data() + 14, static_cast<std::uint32_t>(length - 18));
        // The archive of panel type 8 deflates the list while the rest of
        // the package is written.
        const std::vector<std::uint8_t>& bytes =
            GetPanelType() == 8 ? DeflateAheadForPackage(m_displayListPath, std::move(m_displayBytes)) : m_displayBytes;
        ok = std::fwrite(bytes.data(), 1, bytes.size(), m_displayList) == bytes.size();
      }
      // fclose stands first so that the file is closed even after a failed write. Its result
      // counts too, as buffered bytes may fail only at closing.
      ok = (std::fclose(m_displayList) == 0) && ok;
      m_displayList = nullptr;
      m_displayBytes = {};
      if (!ok) ForgetDeflatedAhead(m_displayListPath);
      if (ok && complete) {
        // length was taken before the bytes could be moved away for deflating, so this is the
        // uncompressed size for panel type 8 as well.
        SetTotalUncompressFileSize(length);
        written = true;
      } else if (complete) {
        writeFailed = true;
      }
    }
    if (opened && !written) {
      // A display list that was not finished is not left for the runtime
      // to read.
      std::error_code ec;
      fs::remove(Native(m_displayListPath), ec);
      // Canceling and a refused section also remove the file, but neither is reported as a write
      // failure.
      if (writeFailed) ReportCompileError(("Could not write the file \"" + DisplayListName() + "\".").c_str());
    }
    if (!written) m_progressDlg->SetFailed(1);
    // Without its start file the runtime cannot open the package.
    if (written) written = WriteDataFile();
  }
  if (written && !IsCanceled()) {
    if (IsSimulateMode()) {
      CreateVelkorIniFile();
    } else if (m_outputKind != 3) {
      CreateVelkorIniFile();
      CreateGatewayIniFile();
    } else {
      WriteMainHtmFile();
      ProjectHtmFile();
      WriteConfigFile();
    }
  }
  if (IsCompileLog()) {
    for (const std::string& face : GetMissingFonts()) {
      const std::string line = "[Missing Font:]:" + face;
      SendCompileMessage(qv::kCompileMessage, 0, line.c_str());
    }
  }
  if (written && !IsCanceled() && GetScriptObjList()) ExportScriptInfo(ProgramFolder().c_str());
  // The archive comes last, when the files it has to hold have been written.
  if (written && GetPanelType() == 8) {
    SetOutputFolder(ProgramFolder().c_str());
    CreateInfoPage();
    CreateZozFile();
  }
  return PostCmplCleanup();
}

// The page object lives only for this call; what remains is the record that Export appended to the
// page list. Reduced model targets get no sound page.
void CVelkorProjectConversion::CreateSoundPage() {
  if (qv::velkor::IsReducedModelTarget(GetTarget())) return;
  CVelkorPageConversion page(this);
  ConvertSoundManagerPage(page);
}

// ---------------------------------------------------------------------------
// The display list

unsigned long CVelkorProjectConversion::GetTotalFileSize(int extra) const {
  unsigned long long n = m_pages.TotalSize() + m_images.TotalSize() + m_sounds.TotalSize() + m_fonts.TotalSize();
  n += static_cast<unsigned long long>(extra) + 4;
  n += 72ull * static_cast<unsigned long long>(m_embedApps ? m_embedApps->GetListCount() : 0);
  return static_cast<unsigned long>(n);
}

// Adds to the buffer, not to the file, which gets its bytes in EndConvertProject. When memory runs
// out the file is closed and the handle cleared; later calls then return false, and a null handle
// is how EndConvertProject learns of the failure.
bool CVelkorProjectConversion::WriteOut(const void* bytes, std::size_t n) {
  if (!m_displayList) return false;
  try {
    const auto* from = static_cast<const std::uint8_t*>(bytes);
    m_displayBytes.insert(m_displayBytes.end(), from, from + n);
  } catch (const std::bad_alloc&) {
    std::fclose(m_displayList);
    m_displayList = nullptr;
    m_displayBytes = {};
    return false;
  }
  return true;
}

bool CVelkorProjectConversion::WriteCount(int count) {
  unsigned char bytes[2];
  // The cast keeps the low 16 bits, so 65537 would be written as 1. ExportImages and ExportSounds
  // therefore refuse larger lists before they call this.
  qv::StoreBE16(bytes, static_cast<std::uint16_t>(count));
  return WriteOut(bytes, sizeof bytes);
}

// The header is built before the file is opened: opening empties an existing file, and a field
// over its limit should not cost that. After an error m_displayList stays null, which
// EndConvertProject takes as not opened.
void CVelkorProjectConversion::WriteProjectHeader() {
  const char* first = GetFirstPageName();
  ByteWriter w(128);
  try {
    const std::string stamp = SavedTimeStamp();
    w.Text(stamp.data(), stamp.size(), "The date stamp");
    w.U32(static_cast<std::uint32_t>(GetTotalFileSize(static_cast<int>((first ? std::strlen(first) : 0) + 37))));
    WriteProjectSettings(w, first);
    w.Count(m_pages.Count(), "pages");
  } catch (const qv::velkor::RecordLimitError& e) {
    ReportRecordError("", "", e.what());
    if (m_progressDlg) m_progressDlg->SetFailed(1);
    return;
  }
  CheckFileAttr(m_displayListPath.c_str());
  m_displayList = std::fopen(Native(m_displayListPath).c_str(), "w+b");
  if (!m_displayList) {
    Fail2CreateFileMsg();
    return;
  }
  m_displayBytes.clear();
  try {
    // The blocks and this record, with room for the counts and the short
    // sections after the blocks: the list is not moved while it grows.
    const std::size_t blocks = GetTotalFileSize(static_cast<int>(w.Size()));
    m_displayBytes.reserve(blocks + blocks / 64 + (64u << 10));
  } catch (const std::exception&) {
    // Room is made as the sections come instead.
  }
  WriteOut(w.Bytes().data(), w.Size());
}

namespace {
// Stops at the first block for which write returns false and then gives 0. An empty list gives 1.
template <class F>
int WriteBlocks(const CUniqueBlockList& list, F&& write) {
  for (const CDataBlock* b = list.Head(); b; b = b->next)
    if (!write(b)) return 0;
  return 1;
}
}  // namespace

// No count is written here, as the header already ends with the number of pages. Canceling is
// checked after each page.
int CVelkorProjectConversion::ExportAllPages() {
  return WriteBlocks(m_pages, [&](const CDataBlock* b) { return WriteOut(b->data, b->size) && !IsCanceled(); });
}

int CVelkorProjectConversion::ExportImages() {
  if (m_images.Count() > 0xFFFF) {
    ReportRecordError("", "", "The project holds more than 65535 images.");
    return 0;
  }
  if (!WriteCount(m_images.Count())) return 0;
  return WriteBlocks(m_images, [&](const CDataBlock* b) { return WriteOut(b->data, b->size); });
}

int CVelkorProjectConversion::ExportSounds() {
  if (m_sounds.Count() > 0xFFFF) {
    ReportRecordError("", "", "The project holds more than 65535 sounds.");
    return 0;
  }
  if (!WriteCount(m_sounds.Count())) return 0;
  return WriteBlocks(m_sounds, [&](const CDataBlock* b) { return WriteOut(b->data, b->size); });
}

// Returns nothing: a failed write shows in the cleared m_displayList, which EndConvertProject
// tests after the last section.
void CVelkorProjectConversion::WriteFontInfo() {
  if (!WriteCount(m_fonts.Count())) return;
  WriteBlocks(m_fonts, [&](const CDataBlock* b) { return WriteOut(b->data, b->size); });
}

void CVelkorProjectConversion::ExportEmbededAppObj() {
  std::vector<BYTE> out;
  const int n = m_embedApps ? m_embedApps->GetListCount() : 0;
  // The count is written even when it is 0, so the section is present in every finished list.
  // Count and records go out in one call, and a refused record leaves the whole section unwritten.
  qv::AppendBE16(out, static_cast<std::uint16_t>(n));
  try {
    WriteEmbedAppRecords(out);
  } catch (const qv::velkor::RecordLimitError& e) {
    ReportRecordError("", "", e.what());
    return;
  }
  WriteOut(out.data(), out.size());
}

void CVelkorProjectConversion::ExportNewMembers() {
  ByteWriter w;
  try {
    w.U8(ISGatewayDHCP() ? 1u : 0u);
    w.Text(ISGatewayDHCP() ? GetGatewayHostName() : nullptr, "The controller's host name");
    w.U16(static_cast<unsigned>(GetHeartBeatTime()));
    w.Text(GetWarningMsg(), "The connection warning");
  } catch (const qv::velkor::RecordLimitError& e) {
    ReportRecordError("", "", e.what());
    return;
  }
  WriteOut(w.Bytes().data(), w.Size());
}

void CVelkorProjectConversion::ExportWidgets() {
  std::vector<BYTE> out;
  const int n = m_widgets ? m_widgets->GetListCount() : 0;
  qv::AppendBE16(out, static_cast<std::uint16_t>(n));
  try {
    WriteWidgetRecords(out);
  } catch (const qv::velkor::RecordLimitError& e) {
    ReportRecordError("", "", e.what());
    return;
  }
  WriteOut(out.data(), out.size());
}

void CVelkorProjectConversion::ExportNewMembers2() {
  const unsigned char z = static_cast<unsigned char>(GetSubPageZOrder());
  WriteOut(&z, 1);
}

// ---------------------------------------------------------------------------
// The start file

char* CVelkorProjectConversion::GetFileVersion(char* old, const char* fileName) {
  FreeString(old);
  static const char* const kKindFolders[4] = {"Velkor-PC/", "Velkor-HPC/", "Velkor-PPC/", "Velkor-Browser/"};
  // The mask keeps the index within the four folders.
  const std::string relative = std::string(kKindFolders[m_outputKind & 3]) + (fileName ? fileName : "");
  char* path = GetFullFilePath(nullptr, relative.c_str());
  const std::string native = Native(path);
  FreeString(path);
  std::error_code ec;
  if (!fs::exists(native, ec)) return nullptr;
  // The version of a runtime file is kept beside it in "<file>.version"
  // (one line, the file's version text).
  std::ifstream in(native + ".version");
  std::string line;
  if (!in || !std::getline(in, line)) return nullptr;
  std::string version;
  for (char c : line)
    if (c != ' ' && c != '\t' && c != '\r') version += c;
  if (version.empty() || version.size() > 200) return nullptr;
  return CopyString(nullptr, version.c_str());
}

void CVelkorProjectConversion::WriteFileVersion(std::vector<BYTE>& out, const char* fileName, int noVersion) {
  ByteWriter w;
  w.Text(fileName, "A runtime file name");
  char* version = noVersion ? nullptr : GetFileVersion(nullptr, fileName);
  if (version) {
    w.Text(version, "A runtime file version");
  } else {
    // In place of a version text stands a field of the same form, a length of 7 and seven zero
    // bytes, so a reader can step over it like any other.
    w.U16(7);
    for (int i = 0; i < 7; ++i) w.U8(0);
  }
  FreeString(version);
  out.insert(out.end(), w.Bytes().begin(), w.Bytes().end());
}

// Writes the start file: a length, the display list name, the date stamp, the page name, then the
// runtime files with their versions. Everything is put together in memory first, so the file is
// opened only when its content is complete.
bool CVelkorProjectConversion::WriteDataFile() {
  if (!GetProjectHtmFileName()) {
    char* html = ReplaceExtension(nullptr, GetProjectNameOnly() ? GetProjectNameOnly() : "", ".html");
    SetProjectHtmFileName(html);
    FreeString(html);
  }
  // The project page is written into the package under its file name; the
  // start file names that same file.
  std::string page = GetProjectHtmFileName() ? GetProjectHtmFileName() : "";
  page = qv::FileNamePart(page);
  std::vector<BYTE> out;
  try {
    ByteWriter w;
    w.U32(0);
    const std::string name = DisplayListName();
    w.Text(name.data(), name.size(), "The display list name");
    const std::string stamp = SavedTimeStamp();
    w.Text(stamp.data(), stamp.size(), "The date stamp");
    w.Text(page.data(), page.size(), "The project page name");
    w.Text("Velkor.inf", "The runtime information file");
    // The number of entries that follow and must match the calls below: five libraries and
    // js32.dll make 6; the 64-bit set adds Velkor64.inf, five libraries and js64.dll, which makes
    // 13.
    w.U8(m_64Bit ? 13u : 6u);
    out = w.Bytes();
  } catch (const qv::velkor::RecordLimitError& e) {
    ReportRecordError("", "", e.what());
    return false;
  }
  static const char* const k32[] = {"velkorpanel.dll", "velkordraw.dll", "velkorcomm.dll", "velkorengine.dll",
                                    "velkordata.dll"};
  for (const char* f : k32) WriteFileVersion(out, f, 0);
  WriteFileVersion(out, "js32.dll", 1);
  if (m_64Bit) {
    WriteFileVersion(out, "Velkor64.inf", 1);
    static const char* const k64[] = {"velkorpanel64.dll", "velkordraw64.dll", "velkorcomm64.dll", "velkorengine64.dll",
                                      "velkordata64.dll"};
    for (const char* f : k64) WriteFileVersion(out, f, 0);
    WriteFileVersion(out, "js64.dll", 1);
  }
  // The length does not count its own four bytes, which were written as 0 above: 300 bytes in all
  // store 296.
  const std::uint32_t n = static_cast<std::uint32_t>(out.size() - 4);
  qv::StoreBE32(out.data(), n);
  const std::string path = ProgramFolder() + "VAzar.qvx";
  CheckFileAttr(path.c_str());
  std::FILE* f = std::fopen(Native(path).c_str(), "w+b");
  if (!f) {
    Fail2CreateFileMsg();
    if (m_progressDlg) m_progressDlg->SetFailed(1);
    return false;
  }
  const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  if (std::fclose(f) != 0 || !ok) {
    // The file was made but did not take its bytes (a full disk): said as
    // the display list's failed write is, not as a path too long.
    ReportCompileError("Could not write the file \"VAzar.qvx\".");
    if (m_progressDlg) m_progressDlg->SetFailed(1);
    std::error_code ec;
    fs::remove(Native(path), ec);
    return false;
  }
  return true;
}

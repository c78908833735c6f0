// The ODN family: project, pages, image and font files, sound files, the
// display list, the package files, the Flash environment and the archive.
#include "qvcore/nocase.h"
#include "qvconvert/odn.h"
#include "qvconvert/panelflashpage.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <iterator>
#include <set>

#include "../velkor/bytes.h"
#include "../velkor/fontfaces.h"
#include "../velkor/imageconvert.h"
#include "qvconvert/datablock.h"
#include "qvconvert/fileheader.h"
#include "qvconvert/panelzipfile.h"
#include "qvconvert/velkorpage.h"
#include "qvcore/codec.h"
#include "qvcore/logfont.h"
#include "qvcore/atomicfile.h"
#include "qvcore/paths.h"
#include "qvimageres/imageres.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvprogress/progress.h"
#include "qvsettings/profile.h"
#include "qvzip/zip.h"

namespace fs = std::filesystem;
using qv::velkor::ByteWriter;
using qv::velkor::RecordLimitError;

namespace {

// Goes in front of file system calls: names are kept in the project's own form and turned into the
// platform's form at the point of use.
std::string Native(const std::string& p) { return qv::NativePath(p.c_str()); }

// Text files of the package end their lines with CR LF.
std::string Crlf(const std::string& text) {
  // Input must use bare LF: "a\nb" becomes "a\r\nb", while text that already holds CR LF would end
  // up with two CRs.
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// An entry's position here is also its index in m_appMemoryAdded, so the order and the length of
// 17 belong together with that array. Type 7, for example, uses slot 4.
constexpr int kAppTypes[17] = {0, 1, 2, 3, 7, 10, 13, 16, 17, 18, 19, 21, 22, 23, 24, 26, 28};

}  // namespace

// ---------------------------------------------------------------------------
// Project

COdnProjectConversion::COdnProjectConversion() = default;
// m_staging is empty until PreparePaths has run, hence the test. The error code version of remove
// is used so that a folder that still holds files, or is already gone, raises nothing here.
COdnProjectConversion::~COdnProjectConversion() {
  std::error_code ec;
  if (!m_staging.empty()) fs::remove(Native(m_staging), ec);  // only when empty
}

// At most 99 bytes are kept, and strnlen reads no further than that, so a longer name is cut. Null
// clears the slot. An empty slot has a meaning later: CreateIniFile stops at the first one, so
// names have to be filled from index 0 without gaps.
void COdnProjectConversion::SetFontName(int index, const char* name) {
  if (index < 0 || index > 5) return;
  m_fontNames[index] = name ? std::string(name, strnlen(name, 99)) : std::string();
}
void COdnProjectConversion::SetFontSize(int index, int size) {
  if (index >= 0 && index <= 5) m_fontSizes[index] = size;
}
// Eight slots, red in no special order here: the value is stored as given and turned into a signed
// 32-bit number when CreateIniFile writes it. An index outside 0 to 7 is ignored.
void COdnProjectConversion::SetColor(int index, unsigned long colour) {
  if (index >= 0 && index <= 7) m_colours[index] = colour;
}
void COdnProjectConversion::SetFillColor(int index, unsigned long colour) {
  if (index >= 0 && index <= 7) m_fillColours[index] = colour;
}
void COdnProjectConversion::SetLineThinkness(int index, int thickness) {
  if (index >= 0 && index <= 5) m_lineThicknesses[index] = thickness;
}
// A type that is not in kAppTypes gives 1, the same answer as a type already marked, so a caller
// sees nothing left to add for it. SetEmbeddedAppMemoryAdded ignores such a type.
int COdnProjectConversion::IsEmbeddedAppMemoryAdded(int type) const {
  for (int i = 0; i < 17; ++i)
    if (kAppTypes[i] == type) return m_appMemoryAdded[i];
  return 1;
}
void COdnProjectConversion::SetEmbeddedAppMemoryAdded(int type) {
  for (int i = 0; i < 17; ++i)
    if (kAppTypes[i] == type) m_appMemoryAdded[i] = 1;
}
// Has to run before SetHardKeys, which drops indexes beyond the size set here. Calling it again
// discards earlier entries, and a negative count gives an empty table.
void COdnProjectConversion::InitialHardKeys(int count) {
  m_hardKeys.assign(static_cast<std::size_t>(count > 0 ? count : 0), {});
}
void COdnProjectConversion::SetHardKeys(int join, const char* pageFlip, int index) {
  if (index < 0 || index >= static_cast<int>(m_hardKeys.size())) return;
  m_hardKeys[static_cast<std::size_t>(index)].pageFlip = pageFlip ? pageFlip : "";
  m_hardKeys[static_cast<std::size_t>(index)].join = join;
}

// A name matches either the whole listed name or its last part after a slash or backslash; case
// counts. With "swf/swf.ini" listed, both "swf/swf.ini" and "swf.ini" are found. The reverse does
// not hold: asking for "swf/a.wav" does not find a listed "a.wav".
int COdnProjectConversion::IsFileAlreadyInFileList(const char* name) const {
  if (!name) return 0;
  for (const CFileEntry* e = GetFileList(); e; e = e->next) {
    if (!e->name) continue;
    if (std::strcmp(e->name, name) == 0) return 1;
    const char* last = e->name;
    for (const char* p = e->name; *p; ++p)
      if (*p == '\\' || *p == '/') last = p + 1;
    if (std::strcmp(last, name) == 0) return 1;
  }
  return 0;
}

// An estimate that WriteProjectHeader uses to size its buffer, with 256 bytes added there. It
// counts the blocks of the four lists, 72 bytes for each embedded application plus the default
// paths, and 60 more when type 23 is valid. The sum is built in 64 bits and narrowed on return.
unsigned long COdnProjectConversion::GetTotalFileSize(int extra) const {
  unsigned long long n = static_cast<unsigned long long>(extra) + 4 + m_pages.TotalSize() + m_images.TotalSize() +
                         m_sounds.TotalSize() + m_fonts.TotalSize();
  for (const CEmbedAppObj* a = m_embedApps; a; a = a->GetNext()) n += 72;
  if (m_embedApps) n += static_cast<unsigned long long>(m_embedApps->GetTotalDefaultPathLen());
  if (pnlIsValidEmbedApp("", 23)) n += 60;
  return static_cast<unsigned long>(n);
}

// The message loop has to run first, or a click on the cancel button would not yet have reached
// the dialog. A compile without a dialog, as started by BeginConvertProjectQ, cannot be cancelled
// here and gives false.
bool COdnProjectConversion::IsCanceledNow() const {
  if (!m_progressDlg) return false;
  m_progressDlg->PeekMsgLoop();
  return m_progressDlg->IsCanceled() != 0;
}

void COdnProjectConversion::SetZipedFilePath() { SetFileZipedPath(m_staging.c_str()); }

void COdnProjectConversion::PackageFileFailed(const std::string& failure, int error) {
  // The other files are still written, but a package without this file is
  // not packed: the compile fails and the earlier archive stays.
  ReportFileNotWritten(failure, error);
  // EndConvertProject looks at this flag just before CreateQvzFile and leaves the packing out when
  // it is set.
  m_packageFileFailed = 1;
  SetProjectFailed();
}

// The name is relative to the staging folder and may hold subfolders, as in "swf/Dimensions.xml";
// they are made on the way. On success the file is in the file list, which is what CreateFileInfo
// and CreateQvzFile work from, and the largest file size has been passed on. False means the file
// was refused or not written, with the error already reported.
bool COdnProjectConversion::WritePackageFile(const std::string& name, const void* data, std::size_t size) {
  // Every file of the package stays inside the staging folder.
  if (!qv::ConfinedJoin(CString(m_staging.c_str()), CString(name.c_str()))) {
    ReportCompileError(("The file name \"" + name + "\" cannot be used; the file has not been written.").c_str());
    return false;
  }
  const std::string path = m_staging + name;
  std::error_code ec;
  // Errors are not looked at here: if the folder could not be made, the write below fails and
  // reports it.
  fs::create_directories(fs::path(Native(path)).parent_path(), ec);
  CheckFileAttr(path.c_str());
  // The staged files are packed at the end of the compile: they need not
  // reach the disk before that.
  const std::string failure =
      qv::WriteFileAtomically(Native(path), std::string_view(static_cast<const char*>(data), size), false);
  if (!failure.empty()) {
    // errno is read at once, before another call can change it.
    PackageFileFailed(failure, errno);
    return false;
  }
  // Writing the same name twice replaces the file but leaves one entry in the list.
  if (!IsFileAlreadyInFileList(name.c_str()))
    AddToFileList(name.c_str(), 0, 0, 0, 0, 0, 0, 0, static_cast<DWORD>(size));
  SetMaxFileSize(static_cast<long>(size));
  return true;
}

// Works out the two paths the rest of the compile depends on, the archive (".qvz") and the staging
// folder (".Odn/"), both beside the project and with its name. It has to succeed before a file is
// written; both Begin methods stop with 0 otherwise.
bool COdnProjectConversion::PreparePaths() {
  if (!IsOK2CreateProject(GetProjectName(), 1)) return false;
  ParseProjectName();
  char* archive = ReplaceExtension(nullptr, GetProjectName() ? GetProjectName() : "", ".qvz");
  m_archive = archive;
  FreeString(archive);
  // The slash at the end is part of the value: file names are appended to m_staging directly, so
  // without it "Velkor.ini" would land beside the folder instead of in it.
  char* staging = ReplaceExtension(nullptr, GetProjectName() ? GetProjectName() : "", ".Odn/");
  m_staging = staging;
  // ReplaceExtension hands over a string that is released with FreeString; m_staging has its own
  // copy by then.
  FreeString(staging);
  std::error_code ec;
  fs::create_directories(Native(m_staging), ec);
  // The staging folder is the output folder of the common files (info
  // page, manifest, load-logic file).
  SetOutputFolder(m_staging.c_str());
  return true;
}

void COdnProjectConversion::PrepareOutput() {
  SetFirstPage(1);
  FillAllFontsInSystem();
  SetZipedFilePath();
}

// The paths come first because nothing else makes sense without them. The output is prepared even
// when the dialog's Open gives 0; that result is handed to the caller unchanged.
int COdnProjectConversion::BeginConvertProject() {
  if (!PreparePaths()) return 0;
  m_progressDlg = std::make_unique<CCmplProgressDlg>(m_hwnd, GetProjectName(), GetTarget(), GetProjectNameOnly(),
                                                     GetPageCountTotal(), m_progressView);
  m_progressDlg->SetShowDlgFlag(GetCompileDialog());
  const int result = m_progressDlg->Open();
  PrepareOutput();
  return result;
}

// The same start without a progress dialog. EndConvertProject then gets past its dialog test only
// for a save-as compile; a normal compile without errors returns 0 there before writing its files.
int COdnProjectConversion::BeginConvertProjectQ() {
  if (!PreparePaths()) return 0;
  PrepareOutput();
  return 1;
}

// Nothing is compiled again: the existing archive gets a new manifest, file information and, if
// needed, a new info page. When no archive exists under the project name there is nothing to
// update, and that counts as success.
int COdnProjectConversion::EndSaveAsCompile() {
  const char* name = GetProjectName();
  std::error_code ec;
  if (!name || !*name || !fs::is_regular_file(Native(name), ec)) return 1;
  SetOutputFilesPath();
  // A working copy of the package replaces it only when every step
  // succeeded.
  BeginPackageWork();
  CreateManitestPage();
  UpdateFileInfo();
  // The info page is replaced only when the project had no earlier name or a different one.
  const char* oldName = GetOldProjectName();
  if (!oldName || std::strcmp(oldName, name) != 0) CreateInfoPage();
  // The steps above return nothing, so the error count is the one sign that a step failed. It is
  // read again after the commit, which can add an error of its own.
  if (GetErrorCount() != 0) {
    RollbackPackageWork();
    return 0;
  }
  CommitPackageWork();
  return GetErrorCount() == 0 ? 1 : 0;
}

// One of the three conditions is enough. EndConvertProject uses the answer to choose between
// displaylist.ini and the pair Velkor.ini and Annotation.ini.
bool COdnProjectConversion::IsReducedIniTarget(const char* equivalentType) const {
  return qv::velkor::IsReducedModelTarget(GetTarget()) ||
         pnlIsPropSupport(pnl::kPropDisplayListPanel, 0, -1, "") == 2 ||
         (equivalentType && *equivalentType && pnlIsReducedIniEquivalent(equivalentType));
}

// Last stage of a compile. The order of the steps matters: the sound page adds to the lists that
// the display list copies, the settings files hold counts and the largest size known after that,
// the file information lists what has been written so far, and the archive takes up everything
// listed. IsCanceledNow is asked between the steps so that a cancel takes effect soon.
int COdnProjectConversion::EndConvertProject() {
  if (GetErrorCount() != 0) {
    if (m_progressDlg) m_progressDlg->SetFailed(1);
    // Only files in the list are deleted, and the remove below takes the staging folder away only
    // if it is empty then. The archive of an earlier compile is not touched on this path.
    RemoveAllFileInFileList(GetFileList(), m_staging.c_str());
    std::error_code ec;
    fs::remove(Native(m_staging), ec);
    PostCmplCleanup();
    SendCompileMessage(qv::kCompileFail, 0, nullptr);
    return 0;
  }
  if (IsSaveAsCompile()) return EndSaveAsCompile();
  if (!m_progressDlg) return 0;
  char equivalent[50] = {0};
  pnlGetProjEquType(GetTarget(), equivalent, sizeof equivalent);
  // Has to come before WriteProjectHeader, because converting the sound page appends to the page
  // and sound lists that the header writes out.
  if (!HasSoundPage()) CreateSoundPage();
  if (!IsCanceledNow()) WriteProjectHeader();
  if (!IsCanceledNow()) CreateInfoPage();
  if (!IsCanceledNow()) {
    // Velkor.ini names the .qvx file, so it is written only if WriteProjectHeader has stored that
    // file.
    if (IsReducedIniTarget(equivalent))
      CreateIniFileForHMDX10();
    else if (m_displayListWritten)
      CreateIniFile();
  }
  if (!(GetTarget() && *GetTarget() && pnlHasNoHardKeyPage(GetTarget()))) CreateHardkeys();
  if (!IsCanceledNow()) {
    if (GetScriptObjList()) ExportScriptInfo(m_staging.c_str());
    if (GetFlashObjList()) ExportFlashInfo(m_staging.c_str());
    CreateManitestPage();
    const int level = GetFontScaleLevel(nullptr);
    if (level == 16 || level == 18) CreateLoadLogic();
    // Last file before the archive: a file added to the list after this point would be missing
    // from it. It does not list itself, since its own entry is added only once it has been
    // written.
    CreateFileInfo();
    if (!m_packageFileFailed) CreateQvzFile();
  }
  // A cancel can also come while the archive is being packed; the staged files are still there
  // then and are cleared here.
  if (IsCanceledNow()) DiscardStagedFiles();
  if (!IsCanceledNow()) {
    for (const std::string& face : GetMissingFonts()) {
      std::string text = "Missing Font:" + face + ". Replaced " + qv::kDefaultFaceName;
      // The message is cut to 199 characters, so a very long font name may lose the end of the
      // text.
      if (text.size() > 199) text.resize(199);
      SendCompileMessage(qv::kCompileWarning, 10, text.c_str());
    }
  }
  return PostCmplCleanup();
}

// ---------------------------------------------------------------------------
// The display list

std::vector<BYTE> COdnProjectConversion::BuildEmbedAppRecords() const {
  // Records are laid one after the other without a count; WriteProjectHeader writes the count in
  // front. Reserve32 leaves room for the record's length and CloseLength fills it in when the
  // record is complete. The order and width of the fields are the file format, so a field cannot
  // be moved or resized alone.
  ByteWriter w;
  for (const CEmbedAppObj* a = m_embedApps; a; a = a->GetNext()) {
    const std::size_t start = w.Reserve32();
    const int joinType = a->GetOpenCloseJoinType();
    w.U8(a->GetAppType());
    w.S32(a->GetLeft());
    w.S32(a->GetTop());
    w.S32(a->GetWidth());
    w.S32(a->GetHeight());
    w.S32(a->GetJoinLeft());
    w.S32(a->GetJoinTop());
    w.S32(a->GetJoinWidth());
    w.S32(a->GetJoinHeight());
    // The kind of open/close join decides which of the two joins counts: type 0 writes 0 for the
    // digital one, type 1 writes 0 for the analog one further down. Other types write both.
    w.S32(joinType == 0 ? 0 : a->GetDigitalJoin());
    w.U8(static_cast<unsigned>(a->GetTranslucent()));
    w.U16(static_cast<unsigned>(a->GetTransEffectInit()));
    w.U16(static_cast<unsigned>(a->GetTransEffectFinal()));
    w.S32(a->GetSerialJoin());
    w.U8(static_cast<unsigned>(a->IsHideTitleBar()));
    w.U8(1);
    w.U8(static_cast<unsigned>(a->IsDisableMaxButton()));
    w.U8(static_cast<unsigned>(a->IsDisableCloseButton()));
    w.U8(static_cast<unsigned>(a->IsDisableResizeButton()));
    w.S32(joinType == 1 ? 0 : a->GetOpenCloseAnalogJoin());
    w.U8(static_cast<unsigned>(joinType));
    w.S32(a->GetFileDialogDigitalJoin());
    // The stored path is handed over only when the serial join is 0; otherwise a null goes in its
    // place. The camera address, command, user name and password below follow the same pattern
    // with their own joins.
    w.Text(a->GetSerialJoin() == 0 ? a->GetDefaultPath() : nullptr, "The default path of an embedded application");
    w.U8(static_cast<unsigned>(a->GetDisplayMode()));
    w.S32(a->GetDiaplayModeJoin());
    // Type 23 alone carries this extra block. The type byte near the start of the record tells
    // such a record from the shorter ones.
    if (a->GetAppType() == 23) {
      w.S32(a->GetDefaultAnalogCameraType());
      w.S32(a->GetAnalogCameraTypeJoin());
      w.Text(a->GetSerialIPAddressJoin() == 0 ? a->GetDefaultSerialIPAddress() : nullptr, "The camera address");
      w.S32(a->GetSerialIPAddressJoin());
      w.S32(a->GetDefaultAnalogPortNumber());
      w.S32(a->GetAnalogPortNumberJoin());
      w.U8(static_cast<unsigned>(a->GetDefaultAnalogVideoCompression()));
      w.S32(a->GetAnalogVideoCompressionJoin());
      w.U8(static_cast<unsigned>(a->GetDefaultAnalogFPS()));
      w.S32(a->GetAnalogFPSJoin());
      w.U8(static_cast<unsigned>(a->GetDefaultAnalogBrightness()));
      w.S32(a->GetAnalogBrightnessJoin());
      w.U8(static_cast<unsigned>(a->GetDefaultDigitalStretchToFit()));
      w.S32(a->GetDigitalStretchToFitJoin());
      w.Text(a->GetSerialHTTPCommandJoin() == 0 ? a->GetDefaultSerialHTTPCommand() : nullptr, "The camera command");
      w.S32(a->GetSerialHTTPCommandJoin());
      w.Text(a->GetSerialUsernameJoin() == 0 ? a->GetDefaultSerialUsername() : nullptr, "The camera user name");
      w.S32(a->GetSerialUsernameJoin());
      w.Text(a->GetSerialPasswordJoin() == 0 ? a->GetDefaultSerialPassword() : nullptr, "The camera password");
      w.S32(a->GetSerialPasswordJoin());
    }
    w.U8(static_cast<unsigned>(a->IsAutoStart()));
    w.CloseLength(start);
  }
  return w.Bytes();
}

// Builds the whole display list in memory and writes it in one go. If a count or text exceeds its
// limit, ByteWriter throws, the error is reported and no file is written; m_displayListWritten
// then stays as it was, which also keeps CreateIniFile from running.
void COdnProjectConversion::WriteProjectHeader() {
  const char* first = GetFirstPageName();
  std::vector<BYTE> bytes;
  try {
    ByteWriter w(static_cast<std::size_t>(GetTotalFileSize(0)) + 256);
    const std::string stamp = SavedTimeStamp();
    w.Text(stamp.data(), stamp.size(), "The date stamp");
    // Place for the length, filled at the end when the size is known.
    w.U32(0);
    WriteProjectSettings(w, first);
    w.U32(static_cast<std::uint32_t>(m_videoSourceJoin));
    w.U8(m_defaultOutput);
    // With this panel code the field in front of the pages holds 1 or 0 for the sound page instead
    // of the number of pages. The page blocks that follow are written in both cases.
    if (GetPanelCode() == pnl::kCodeRichControls)
      w.U16(GetSoundPageFlag() ? 1u : 0u);
    else
      w.Count(m_pages.Count(), "pages");
    for (const CDataBlock* b = m_pages.Head(); b; b = b->next) w.Raw(b->data, b->size);
    // Images, sounds, fonts: this order is part of the format. Each kind is a count followed by
    // its blocks, and the blocks were added while the pages were converted.
    for (const CUniqueBlockList* list : {&m_images, &m_sounds, &m_fonts}) {
      w.Count(list->Count(), "files of one kind");
      for (const CDataBlock* b = list->Head(); b; b = b->next) w.Raw(b->data, b->size);
    }
    w.Count(m_embedApps ? m_embedApps->GetListCount() : 0, "embedded applications");
    const std::vector<BYTE> apps = BuildEmbedAppRecords();
    w.Raw(apps.data(), apps.size());
    w.U8(ISGatewayDHCP() ? 1u : 0u);
    w.Text(ISGatewayDHCP() ? GetGatewayHostName() : nullptr, "The controller's host name");
    w.U16(static_cast<unsigned>(GetHeartBeatTime()));
    w.U16(0);
    w.S32(GetConnectionJoin());
    w.S32(GetAnnotationJoin());
    w.S32(GetOtherJoin());
    w.S32(GetScreenCaptureJoin());
    w.Count(m_widgets ? m_widgets->GetListCount() : 0, "widgets");
    std::vector<BYTE> widgets;
    WriteWidgetRecords(widgets);
    w.Raw(widgets.data(), widgets.size());
    w.U8(static_cast<unsigned>(GetSubPageZOrder()));
    w.U8(static_cast<unsigned>(GetTranslucent()));
    // The length sits at offset 14, right behind the date stamp, so the stamp's record must take
    // exactly 14 bytes. It counts what follows the field: 14 plus its own 4 bytes is 18, and a
    // list of 1018 bytes stores 1000.
    w.Put32(14, static_cast<std::uint32_t>(w.Size() - 18));
    bytes = std::move(w.Bytes());
  } catch (const RecordLimitError& e) {
    ReportRecordError("", "", e.what());
    return;
  }
  std::string name = GetProjectNameOnly() ? GetProjectNameOnly() : "";
  // Only the part after the last dot goes: "Lobby.v2.abc" becomes "Lobby.v2", and the file
  // "Lobby.v2.qvx". The settings files build the name the same way and have to agree with it.
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  if (WritePackageFile(name + ".qvx", bytes.data(), bytes.size())) m_displayListWritten = 1;
}

// ---------------------------------------------------------------------------
// The package files

void COdnProjectConversion::CreateSoundPage() {
  // Reduced models get no sound page here, and neither does a panel with no sound definition and
  // no key click. The page object lives only for this call; what it produces stays in the
  // project's lists and in the staging folder.
  if (qv::velkor::IsReducedModelTarget(GetTarget())) return;
  char definition[95] = {0};
  if (!pnlGetFirstSoundDef(definition, sizeof definition, "") && !pnlHasKeyClick("")) return;
  COdnPageConversion page(this);
  ConvertSoundManagerPage(page);
}

// Writes Velkor.ini and Annotation.ini. It runs after the display list because the page, image,
// sound and font counts and the largest file size have to be final.
void COdnProjectConversion::CreateIniFile() {
  const std::string path = Native(m_staging + "Velkor.ini");
  const std::string annotation = Native(m_staging + "Annotation.ini");
  // Each settings file holds the keys of this compile only: a file left in
  // the staging folder by an earlier compile goes first.
  std::error_code ec;
  fs::remove(path, ec);
  fs::remove(annotation, ec);
  const SIZE size = GetPanelSize();
  std::string name = GetProjectNameOnly() ? GetProjectNameOnly() : "";
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  // Three pages, five images, one sound, no fonts and two embedded applications give 11.
  const int dataReads = m_pages.Count() + m_images.Count() + m_sounds.Count() + m_fonts.Count() +
                        (m_embedApps ? m_embedApps->GetListCount() : 0);
  auto w = [&](const char* section, const char* key, const std::string& value) {
    WritePrivateProfileString(section, key, value.c_str(), path.c_str());
  };
  w("Velkor", "width", std::to_string(size.cx));
  w("Velkor", "height", std::to_string(size.cy));
  w("Title", "ProjectName", name + ".qvx");
  if (GetPanelCode() == pnl::kCodeRichControls) w("Title", "FlashEnabled", "1");
  // The value runs against the flag: a debug compile writes 0, a normal one 1.
  w("Debug", "mode", IsDebug() ? "0" : "1");
  w("FileAttribute", "maxsize", std::to_string(GetMaxFileSize()));
  w("FileAttribute", "fileinfo", "1");
  w("Velkor", "simulation", IsSimulateMode() ? "1" : "0");
  w("Velkor", "scripting", GetScriptObjList() ? "1" : "0");
  w("FileAttribute", "PageCount", std::to_string(m_pages.Count()));
  w("FileAttribute", "DataReadCount", std::to_string(dataReads));
  // The file was not written through WritePackageFile, so it has to be listed by hand;
  // CreateQvzFile packs listed files only. The same goes for Annotation.ini below.
  AddToFileList("Velkor.ini", 0, 0, 0, 0, 0, 0, 0, 0);

  auto a = [&](int key, long value) {
    WritePrivateProfileString("DIGITAL", std::to_string(key).c_str(), std::to_string(value).c_str(),
                              annotation.c_str());
  };
  // The first empty name ends the list. With names at 0, 1 and 3, just the keys 21817 and 21818
  // are written; the name at 3 is left out.
  for (int i = 0; i < 6; ++i) {
    if (m_fontNames[i].empty()) break;
    WritePrivateProfileString("DIGITAL", std::to_string(21817 + i).c_str(), m_fontNames[i].c_str(), annotation.c_str());
  }
  for (int i = 0; i < 6; ++i) a(21824 + i, m_fontSizes[i]);
  // Going through a signed 32-bit value gives the same text whatever the width of long: 0xFFFFFFFF
  // is written as -1 and not as 4294967295. The fill colours use the same cast.
  for (int i = 0; i < 8; ++i) a(21837 + i, static_cast<long>(static_cast<std::int32_t>(m_colours[i])));
  for (int i = 0; i < 8; ++i) a(21873 + i, static_cast<long>(static_cast<std::int32_t>(m_fillColours[i])));
  for (int i = 0; i < 6; ++i) a(21846 + i, m_lineThicknesses[i]);
  AddToFileList("Annotation.ini", 0, 0, 0, 0, 0, 0, 0, 0);
}

void COdnProjectConversion::CreateIniFileForHMDX10() {
  const std::string path = Native(m_staging + "displaylist.ini");
  std::error_code ec;
  fs::remove(path, ec);
  const SIZE size = GetPanelSize();
  std::string name = GetProjectNameOnly() ? GetProjectNameOnly() : "";
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  const int dataReads = m_pages.Count() + m_images.Count() + m_sounds.Count() + m_fonts.Count() +
                        (m_embedApps ? m_embedApps->GetListCount() : 0);
  auto w = [&](const char* section, const char* key, const std::string& value) {
    WritePrivateProfileString(section, key, value.c_str(), path.c_str());
  };
  w("Velkor", "width", std::to_string(size.cx));
  w("Velkor", "height", std::to_string(size.cy));
  w("Title", "ProjectName", name + ".qvx");
  if (GetPanelCode() == pnl::kCodeRichControls) w("Title", "FlashEnabled", "1");
  w("FileAttribute", "PageCount", std::to_string(m_pages.Count()));
  w("FileAttribute", "DataReadCount", std::to_string(dataReads));
  w("FileAttribute", "maxsize", std::to_string(GetMaxFileSize()));
  w("Velkor", "simulation", IsSimulateMode() ? "1" : "0");
  w("Velkor", "scripting", GetScriptObjList() ? "1" : "0");
  // These two panel types also need the prefix of their firmware as the project type.
  if (GetPanelType() == 9 || GetPanelType() == 10) {
    char prefix[50] = {0};
    pnlGetFirmwarePrefix(prefix, sizeof prefix);
    w("NWXServer", "ProjectType", prefix);
  }
  AddToFileList("displaylist.ini", 0, 0, 0, 0, 0, 0, 0, 0);
}

// The project's hard keys as one file: total length, count, then one record per key with a 16-bit
// length in front. An empty table still gives a valid file with a count of 0. Pages with keys of
// their own write the same kind of record in WritePageInfo.
void COdnProjectConversion::CreateHardkeys() {
  ByteWriter w;
  try {
    w.U32(0);
    w.Count(static_cast<long>(m_hardKeys.size()), "hard keys");
    const bool joins = pnlIsSupportHardButtonJoin("") != 0;
    for (std::size_t i = 0; i < m_hardKeys.size(); ++i) {
      // Both arms of the condition give a temporary string, and binding it to the reference keeps
      // it alive to the end of the loop body.
      const std::string& flip = m_hardKeys[i].pageFlip == "(Return)" ? std::string("Return") : m_hardKeys[i].pageFlip;
      const std::size_t start = w.Size();
      w.U16(0);
      // Keys are numbered from 1 in the file but from 0 in the table. The join is written only for
      // panels that support it, so the record is two bytes shorter on the others.
      w.U16(static_cast<unsigned>(i + 1));
      w.Text(flip.data(), flip.size(), "The page name of a hard key");
      if (joins) w.U16(static_cast<unsigned>(m_hardKeys[i].join));
      w.CloseLength16(start);
    }
    // This total includes its own four bytes, unlike the length in the display list, which counts
    // only what follows it.
    w.Put32(0, static_cast<std::uint32_t>(w.Size()));
  } catch (const RecordLimitError& e) {
    ReportRecordError("~.HardKey.qvpage", "", e.what());
    return;
  }
  WritePackageFile("~.HardKey.qvpage", w.Bytes().data(), w.Size());
}

// A count, then name and size of every listed file that has a name. The count is set at the end
// because entries without a name are skipped, so the length of the list is not known to be right
// beforehand. Names are written without their folder: "swf/swf.ini" is stored as "swf.ini".
void COdnProjectConversion::CreateFileInfo() {
  ByteWriter w;
  w.U32(0);
  std::uint32_t n = 0;
  try {
    for (const CFileEntry* e = GetFileList(); e; e = e->next) {
      if (!e->name || !*e->name) continue;
      const char* last = e->name;
      for (const char* p = e->name; *p; ++p)
        if (*p == '\\' || *p == '/') last = p + 1;
      w.Text(last, "A file name");
      w.U32(e->size);
      ++n;
    }
  } catch (const RecordLimitError& e) {
    ReportRecordError("~.FileInfo.dat", "", e.what());
    return;
  }
  w.Put32(0, n);
  WritePackageFile("~.FileInfo.dat", w.Bytes().data(), w.Size());
}

// The save-as version of CreateFileInfo: there is no compile and so no full file list, and the
// names and sizes are read from the archive itself. The new file is written to a temporary folder,
// put into the archive and deleted again.
void COdnProjectConversion::UpdateFileInfo() {
  CPanelZipFile zip(this, 1);
  zip.SetTargetPath(GetProjectName());  // makes the folder the file is written in
  const std::string folder = zip.GetStagingFolder();
  std::error_code ec;
  auto removeFolder = [&] {
    // Only an empty folder is removed, so files of others in it stay.
    if (fs::is_directory(Native(folder), ec) && fs::is_empty(Native(folder), ec)) fs::remove(Native(folder), ec);
  };
  // The archive's entries come newest first, as the compile's file list
  // does.
  CFileEntry* entries = nullptr;
  // The list belongs to this method from here on and is released with DeleteList on the error path
  // as well as on the normal one.
  zip.ReadArchiveList(&entries, 0);
  ByteWriter w;
  w.U32(0);
  std::uint32_t n = 0;
  try {
    for (const CFileEntry* e = entries; e; e = e->next) {
      // The old file information is left out, so the new one does not list itself, just as in
      // CreateFileInfo.
      if (!e->name || !*e->name || std::strcmp(e->name, "~.FileInfo.dat") == 0) continue;
      w.Text(e->name, "A file name");
      w.U32(e->size);
      ++n;
    }
  } catch (const RecordLimitError& e) {
    CFileEntry::DeleteList(entries);
    ReportRecordError("~.FileInfo.dat", "", e.what());
    removeFolder();
    return;
  }
  CFileEntry::DeleteList(entries);
  w.Put32(0, n);
  const std::string path = folder + "~.FileInfo.dat";
  const std::string failure = qv::WriteFileAtomically(
      Native(path), std::string_view(reinterpret_cast<const char*>(w.Bytes().data()), w.Size()), false);
  if (!failure.empty()) {
    // Saved first, because removeFolder calls the file system and can change errno before it is
    // reported.
    const int error = errno;
    removeFolder();
    PackageFileFailed(failure, error);
    return;
  }
  zip.AddFile(path.c_str(), nullptr, GetTime());
  zip.WriteArchive();  // a failure is reported as a compile error
  // Only after WriteArchive: until then the file is still needed as the source of the entry.
  fs::remove(Native(path), ec);
  removeFolder();
}

// Turns a name from the file list into its name in the archive: forward slashes, no folder of this
// compile in front, no leading slash. With the staging folder "/tmp/Demo.Odn/", the listed
// "/tmp/Demo.Odn\swf\a.swf" becomes "swf/a.swf", and "/a.wav" becomes "a.wav". Null, or a name
// made of slashes alone, gives an empty string. CreateQvzFile and DiscardStagedFiles both rely on
// it, so they agree on the files they mean.
std::string COdnProjectConversion::ArchiveName(const char* listed) const {
  std::string name = listed ? listed : "";
  for (char& c : name)
    if (c == '\\') c = '/';
  // A file in a folder may be listed with the output folder in front of its
  // name, or with a separator alone when the compile has none: in the
  // archive it keeps its place inside the staging folder.
  std::string output = GetOutputFolder() ? GetOutputFolder() : "";
  for (char& c : output)
    if (c == '\\') c = '/';
  std::string staging = m_staging;
  for (char& c : staging)
    if (c == '\\') c = '/';
  for (const std::string& prefix : {staging, output})
    if (!prefix.empty() && name.compare(0, prefix.size(), prefix) == 0) name.erase(0, prefix.size());
  const std::size_t first = name.find_first_not_of('/');
  return first == std::string::npos ? std::string() : name.substr(first);
}

// Clears up after a cancelled compile: first the listed files, then the folders they leave empty,
// at last the staging folder itself. Files that are not listed stay, and with them their folder,
// except for the swf folder.
void COdnProjectConversion::DiscardStagedFiles() {
  std::error_code ec;
  std::vector<fs::path> folders;
  for (const CFileEntry* e = GetFileList(); e; e = e->next) {
    if (!e->name || !*e->name) continue;
    const std::string name = ArchiveName(e->name);
    // A listed name that leads out of the staging folder is passed over, so a cancel deletes
    // nothing elsewhere.
    if (qv::zip::ConfinedPath(m_staging, name).empty()) continue;
    const fs::path path = Native(m_staging + name);
    fs::remove(path, ec);
    folders.push_back(path.parent_path());
  }
  // Removed as a whole, since ExportFlashInfo makes subfolders there that may never hold a listed
  // file; the loop below would not reach those.
  if (IsSupportFlash()) fs::remove_all(Native(m_staging + "swf"), ec);
  const std::size_t staging = Native(m_staging).size();
  for (fs::path folder : folders) {
    // Climbs from each file's folder upwards for as long as the folders are empty. The length test
    // ends the climb at the staging folder: with "/tmp/Demo.Odn/" (14 characters),
    // "/tmp/Demo.Odn/swf" (17) may go, while its parent "/tmp/Demo.Odn" (13) stops the loop.
    while (!folder.empty() && folder.string().size() > staging && fs::is_directory(folder, ec) &&
           fs::is_empty(folder, ec)) {
      fs::remove(folder, ec);
      folder = folder.parent_path();
    }
  }
  if (fs::is_directory(Native(m_staging), ec) && fs::is_empty(Native(m_staging), ec)) fs::remove(Native(m_staging), ec);
}

// Packs the staged files and then deletes them; returns 1 only if the archive is in place. On a
// cancel or an error it returns 0 before the clean-up, so the staged files are still there for the
// caller to deal with.
int COdnProjectConversion::CreateQvzFile() {
  // Every listed file, oldest first, under its folder in the archive.
  std::vector<const CFileEntry*> entries;
  for (const CFileEntry* e = GetFileList(); e; e = e->next)
    if (e->name && *e->name) entries.push_back(e);
  if (m_progressDlg) m_progressDlg->SetFinalPhaseCount(static_cast<int>(entries.size()));
  if (IsCompileLog()) SendCompileMessage(qv::kCompileMessage, 0, "[Adding Data]");
  // An archive that cannot be finished fails the compile; the archive of an
  // earlier compile stays as it was and the staged files stay for the next.
  const char* const kArchiveError =
      "An unknown error occurred while creating the compiled QVZ file. Project may need to be recompiled.";
  long total = 0;
  std::set<std::string> added;
  bool canceled = false;
  std::string writerError;
  // The callback writes to a temporary name. A text returned from it means failure, and only an
  // empty one lets the temporary file take the place of the earlier archive.
  const std::string failed = qv::WriteFileAtomically(Native(m_archive), [&](const std::string& temp) -> std::string {
    qv::zip::Writer zip;
    // The writer is closed before the failure is handed back, so the temporary file is no longer
    // held open. The text is also kept apart, for the report after the call.
    auto fail = [&](const std::string& text) {
      if (zip.IsOpen()) zip.Close();
      writerError = text;
      return text;
    };
    if (!zip.Open(temp)) return fail(kArchiveError);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
      const CFileEntry* e = *it;
      const std::string name = ArchiveName(e->name);
      if (qv::zip::ConfinedPath(m_staging, name).empty())
        return fail(std::string("The file \"") + e->name + "\" lies outside the package; it is not added.");
      // Compared after ArchiveName, so "swf\a.swf" and "swf/a.swf" count as one file and go in
      // once.
      if (!added.insert(name).second) continue;
      const std::string source = Native(m_staging + name);
      std::error_code ec;
      // This happens in a normal compile too: CreateFlashManifestFile deletes Environment.xml once
      // Environment.zip holds it, but its entry in the list remains.
      if (!fs::is_regular_file(source, ec)) continue;  // a listed file that is gone
      if (!zip.AddFile(name, source, GetTime())) return fail(kArchiveError);
      total += static_cast<long>(fs::file_size(source, ec));
      if (m_progressDlg) m_progressDlg->UpdateFinalPhaseData();
      // Asked after each file, so a long packing can be stopped. The flag is needed because a
      // cancel leaves the callback the same way as an error but must not be reported as one.
      if (IsCanceledNow()) {
        canceled = true;
        return fail("canceled");
      }
    }
    // Closing completes the archive, so a failure here counts like a failed file.
    if (!zip.Close()) return fail(kArchiveError);
    return {};
  });
  if (canceled) return 0;
  if (!failed.empty()) {
    // writerError is empty when the callback succeeded but the temporary file could not be put in
    // place; the general text is used then.
    ReportCompileError(writerError.empty() ? kArchiveError : writerError.c_str());
    return 0;
  }
  std::error_code ec;
  // Prerendered images count with their size in memory instead of their size on disk. Files of
  // 1,000,000 bytes, of which 200,000 are such images that take 800,000 when decoded, give
  // 1,600,000.
  SetTotalUncompressFileSize(total - GetPrerenderImagesFileSize() + GetPrerenderImagesSize() +
                             GetPrerenderMaxImagesSize());
  // The staged files are in the archive now.
  for (const std::string& name : added) fs::remove(Native(m_staging + name), ec);
  if (IsSupportFlash()) fs::remove_all(Native(m_staging + "swf"), ec);
  // The same climb as in DiscardStagedFiles. The staging folder itself is left here and goes with
  // the destructor if it is empty.
  for (const std::string& name : added) {
    fs::path folder = fs::path(Native(m_staging + name)).parent_path();
    while (!folder.empty() && folder.string().size() > Native(m_staging).size() && fs::is_empty(folder, ec)) {
      fs::remove(folder, ec);
      folder = folder.parent_path();
    }
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Scripts and the Flash environment

void COdnProjectConversion::ExportScriptInfo(const char* folder) {
  // Writes Index.js, a single function OnDocOpen: first an include for each script file, then the
  // variables, then the property text of each control. The property texts come last because the
  // variables are declared in front of them.
  if (!GetScriptObjList() || !folder || !*folder) return;
  const std::string target = folder;
  std::string js = "function OnDocOpen(Document)\n{\n    /* include all files required by all used controls */\n";
  auto include = [&](const std::string& f) {
    // Each include has its own try block, so one file that fails to load does not stop the others.
    js += "    try {\n        Include(\"" + f + "\")\n    }\n    catch (e) {\n        DebugPrint(e)\n    }\n";
  };
  auto safe = [](const char* n) {
    if (!n || !*n) return false;
    // The name ends up between double quotes in the generated script, where a quote or a line
    // break would end the string early. Such names are left out, as are names that lead out of the
    // folder.
    for (const char* p = n; *p; ++p)
      if (*p == '"' || static_cast<unsigned char>(*p) < 0x20) return false;
    return qv::ConfinedJoin(CString("."), CString(n)).has_value();
  };
  auto copyIn = [&](const CScriptObjInfo* info, const char* file) {
    std::error_code ec;
    fs::copy_file(Native(std::string(info->GetPkgExtractPath() ? info->GetPkgExtractPath() : "") + "/" + file),
                  Native(target + file), fs::copy_options::overwrite_existing, ec);
  };
  std::set<std::string> seen;
  for (const CScriptObjInfo* info = GetScriptObjList(); info; info = info->GetNext()) {
    if (safe(info->GetRunFile())) {
      copyIn(info, info->GetRunFile());
      // Several controls may share a run file; it is listed and included the first time only.
      if (seen.insert(info->GetRunFile()).second) {
        AddToFileList(info->GetRunFile(), 0, 0, 0, 0, 0, 0, 0, 0);
        include(info->GetRunFile());
      }
    }
    for (unsigned i = 0; i < info->GetDependencyCount(); ++i) {
      const char* dep = info->GetDependency(i);
      if (!safe(dep)) continue;
      copyIn(info, dep);
      AddToFileList(dep, 0, 0, 0, 0, 0, 0, 0, 0);
      include(dep);
    }
  }
  js += "\n    /* declare variables that will be used for all controls */\n    var Properties\n    var Control\n";
  js +=
      "\n    // references to all the controls we create\n    var Controls = new Object\n\n    /* for each control "
      "*/\n";
  for (const CScriptObjInfo* info = GetScriptObjList(); info; info = info->GetNext())
    js += std::string(info->GetPropDump() ? info->GetPropDump() : "") + "\n";
  js += "}\n";
  // The text gets its CR LF here and the stream is binary, so the line ends are not converted a
  // second time.
  const std::string text = Crlf(js);
  std::ofstream(Native(target + "Index.js"), std::ios::binary) << text;
  AddToFileList("Index.js", 0, 0, 0, 0, 0, 0, 0, 0);
}

void COdnProjectConversion::ExportFlashInfo(const char* folder) {
  // Fills the swf folder: the container and its companion files, Environment.xml with the page
  // list, and the files of the Flash objects. The folder argument has to end in a slash, because
  // names are appended to it directly.
  if (!GetFlashObjList() || !folder || !*folder) return;
  const std::string base = folder;
  char rack[100] = {0};
  pnlGetRackNameForPanel(rack, sizeof rack, "");
  // Web panels take another route: they do without KelvoGraphics.swf and the shared object
  // library, and get the manifest files instead.
  const bool web = std::strcmp(rack, "PELIXUI_VELKOR-WEB") == 0;
  // The container and the texts around the page list are the project's
  // settings (handed over through any pointer to the project).
  auto setting = [](const char* s) { return std::string(s ? s : ""); };
  const std::string container = setting(GetFlashContainerName());
  const std::string containerSrc = setting(GetFlashContainerSrcPath());
  const std::string rslPath = setting(GetFlashObjSrcPatRSLPath());
  const std::string pre = setting(GetFlashPropDumpPre());
  const std::string post = setting(GetFlashPropDumpPost());
  std::error_code ec;
  for (const char* sub : {"swf", "swf/themes", "swf/icons", "swf/images", "swf/controls", "swf/sounds", "swf/swfs"})
    fs::create_directories(Native(base + sub), ec);
  // Environment.xml: UTF-16LE with a byte-order mark, CR LF line ends.
  CopyFlashFiles(containerSrc, base, container, 1, 0);
  if (!web) CopyFlashFiles(containerSrc, base, "KelvoGraphics.swf", 0, 1);
  CopyFlashFiles(containerSrc, base, "KelvoGraphics.xml", 0, 1);
  // A result of 0 means the source has no swf.ini, and a minimal one naming the container is
  // written in its place. A copy that was tried and failed gives 1 and does not come here.
  if (!CopyFlashFiles(containerSrc, base, "swf.ini", 0, 1)) {
    const std::string ini = Crlf("[SWF]\nFilename=" + container + "\n");
    WritePackageFile("swf/swf.ini", ini.data(), ini.size());
  }
  std::string xml = "<Norvane>\n";
  if (!pre.empty()) xml += pre + "\n";
  if (GetPageCount() > 0) {
    xml += "<Page_Count>" + std::to_string(GetPageCount()) + "</Page_Count>\n<Pages>\n";
    for (const std::string& page : FlashPageTexts(*this)) xml += page + "\n";
    xml += "</Pages>\n";
  }
  if (!post.empty()) xml += post + "\n";
  xml += "</Norvane>\n";
  // Line ends are completed before the conversion, so each CR becomes a UTF-16 unit of its own.
  // The two bytes FF FE in front are the little-endian mark.
  const std::u16string wide = qv::AnsiToUtf16(Crlf(xml));
  std::string utf16 = "\xFF\xFE";
  for (char16_t c : wide) qv::AppendLE16(utf16, c);
  // Without the environment file the rest is pointless: Flash support stays unset and no object
  // files are copied.
  if (!WritePackageFile("swf/Environment.xml", utf16.data(), utf16.size())) return;
  SetFlashSupport(1);
  std::set<std::string> taken;
  for (const CFlashObjInfo* f = GetFlashObjList(); f; f = f->GetNext()) {
    const char* run = f->GetRunFile();
    if (!run || !*run || qv::EqualNoCase(run, "<None>") || !f->GetSrcPath()) continue;
    std::string target = f->GetTrgDir() ? f->GetTrgDir() : "";
    for (char& c : target)
      if (c == '\\') c = '/';
    std::string file = run;
    // Runs of spaces in image names shrink to one, so "a   b.png" is stored as "a b.png". The
    // source path below still uses the name as it is on disk.
    if (target == "swf/images") {
      std::string reduced;
      for (char c : file)
        if (!(c == ' ' && !reduced.empty() && reduced.back() == ' ')) reduced += c;
      file = reduced;
    }
    const std::string source = std::string(f->GetSrcPath()) + "/" + run;
    // Objects that share a source file have it copied once, for the first of them.
    if (!taken.insert(source).second) continue;
    if (!qv::ConfinedJoin(CString("."), CString((target + "/" + file).c_str()))) continue;
    fs::create_directories(Native(base + target), ec);
    fs::copy_file(Native(source), Native(base + target + "/" + file), fs::copy_options::overwrite_existing, ec);
    if (ec) {
      std::string text =
          "Failed to copy file \"" + source + "\" To: \"" + base + target + "/" + file + "\". " + ec.message();
      if (text.size() > 1023) text.resize(1023);
      SendCompileMessage(qv::kCompileError, 0, text.c_str());
    } else {
      AddToFileList((target + "/" + file).c_str(), 0, 0, 0, 0, 0, 0, 0, 0);
    }
  }
  // The shared library is needed only if at least one object has a file of its own.
  if (!taken.empty() && !web) CopyFlashFiles(rslPath, base, "controls/BaseObjectsRSL_AIR.swf", 0, 1);
  if (web) CreateFlashManifestFile();
}

void COdnProjectConversion::WriteConfigFile(const std::string& name) {
  const std::string config = Crlf("webdefault=PelixVelkor.html\n");
  WritePackageFile(name, config.data(), config.size());
}

// The extra files of a web panel. Called at the end of ExportFlashInfo, because it packs the
// Environment.xml written there.
void COdnProjectConversion::CreateFlashManifestFile() {
  std::string stem = GetProjectNameOnly() ? GetProjectNameOnly() : "";
  if (const std::size_t dot = stem.rfind('.'); dot != std::string::npos) stem.resize(dot);
  const std::string manifest = Crlf(
      "<?xml version='1.0' encoding='ISO-8859-1' ?>\n<File Type='Manifest' Version='3.1.0'>\n"
      "<Project DeviceType='VelkorForPelix' >\n</Project>\n</File>\n");
  WritePackageFile("swf/" + stem + "_Manifest.xml", manifest.data(), manifest.size());
  WriteConfigFile("swf/_config_ini_");
  const SIZE size = GetPanelSize();
  const std::string dims = Crlf(
      "<?xml version='1.0' encoding='utf-8' ?>\n<Properties>\n"
      "<PositionAndSize Type='Locale' >\n<Width>" +
      std::to_string(size.cx) + "</Width>\n<Height>" + std::to_string(size.cy) +
      "</Height>\n</PositionAndSize>\n</Properties>\n");
  WritePackageFile("swf/Dimensions.xml", dims.data(), dims.size());
  // The environment file goes into an archive of its own; it leaves the
  // folder only once the archive holds it.
  const std::string environment = Native(m_staging + "swf/Environment.xml");
  qv::zip::Writer zip;
  const std::string envZip = Native(m_staging + "swf/Environment.zip");
  // The steps run in this order and stop at the first that fails. In that case Environment.xml
  // stays in the folder and, being listed already, goes into the package as it is.
  if (zip.Open(envZip) && zip.AddFile("Environment.xml", environment, GetTime()) && zip.Close()) {
    AddToFileList("swf/Environment.zip", 0, 0, 0, 0, 0, 0, 0, 0);
    std::error_code ec;
    fs::remove(environment, ec);
  }
}

// Returns 0 in one case only: the file is optional and its source does not exist. Each other way
// out gives 1, a failed copy too, so the result tells whether there was a source and not whether
// the copy worked. Failures are reported only when reportFailure is set.
int COdnProjectConversion::CopyFlashFiles(const std::string& sourceFolder, const std::string& folder,
                                          const std::string& name, int reportFailure, int onlyIfPresent) {
  const std::string source = sourceFolder + "/" + name;
  std::error_code ec;
  if (onlyIfPresent && !fs::is_regular_file(Native(source), ec)) return 0;
  if (name.empty() || !qv::ConfinedJoin(CString("."), CString(name.c_str()))) return 1;
  const std::string target = folder + "swf/" + name;
  fs::create_directories(fs::path(Native(target)).parent_path(), ec);
  fs::copy_file(Native(source), Native(target), fs::copy_options::overwrite_existing, ec);
  if (ec) {
    if (reportFailure) {
      std::string text = "Failed to copy file \"" + source + "\" to \"" + target + "\". " + ec.message();
      if (text.size() > 1023) text.resize(1023);
      SendCompileMessage(qv::kCompileError, 0, text.c_str());
    }
    return 1;
  }
  AddToFileList(("swf/" + name).c_str(), 0, 0, 0, 0, 0, 0, 0, 0);
  return 1;
}

// ---------------------------------------------------------------------------
// Images and fonts

unsigned long COdnProjectConversion::WriteImageFile(CImageResource* image, const char* name, CPanelPageConversion* page,
                                                    int transparent, int dither, unsigned long ditherStyle,
                                                    int copyMode, int compress, unsigned long transparentColor,
                                                    RECT target, unsigned long background, unsigned long foreground) {
  // The image's file name in the package, which is also the name the file list is searched by. An
  // image leaves two traces: a short entry in m_images for the display list, and this file with
  // the pixel data.
  const std::string key = std::string(name) + ".qvimg";
  NoteImageConverted(key.c_str(), static_cast<DWORD>(transparentColor));
  const int prerender = GetPrerenderFlag();
  if (prerender > 0) {
    long w = std::labs(target.right - target.left), h = std::labs(target.bottom - target.top);
    if (prerender == 2 || prerender == 4) {
      // Rounds up to whole blocks of 128: 200 by 100 becomes 256 by 128, which at four bytes a
      // pixel is 131,072 bytes. A side that is already a multiple of 128 stays as it is.
      w = (w + 127) / 128 * 128;
      h = (h + 127) / 128 * 128;
    }
    // With flag 4 the size of this image is handed over by itself; with the other values the sizes
    // add up over all images.
    if (prerender == 4)
      SetPrerenderMaxImagesSize(w * h * 4);
    else
      SetPrerenderImagesSize(GetPrerenderImagesSize() + w * h * 4);
  }
  // The colour passed in is what the caller gets back on every way out, also when the image could
  // not be converted.
  unsigned long result = transparentColor;
  const int panelDepth = pnlGetBitsPerPixel("");
  const bool png = qv::velkor::HasExtension4(name, ".png");
  const bool hasExtension = std::strrchr(name, '.') != nullptr;
  // Masking needs a name with an extension other than .png, a transparent image and a panel that
  // supports it. A name without a dot is never masked.
  const bool masked =
      transparent && hasExtension && !png && pnlIsPropSupport(pnl::kPropMaskedImageOutput, 0, -1, "") == 2;
  qv::velkor::ImageJob job;
  job.resource = image;
  job.copyMode = copyMode;
  job.dither = dither;
  job.ditherStyle = ditherStyle;
  job.foreground = foreground;
  job.background = background;
  job.target = target;
  // Only depths from 1 to 23 are passed on; 24, 32 and unusable values become 0.
  job.panelDepth = panelDepth > 0 && panelDepth < 24 ? panelDepth : 0;
  qv::image::Image converted;
  std::string error;
  // A failed conversion is a warning: the image is missing from the package, but the compile goes
  // on.
  if (!qv::velkor::ConvertImage(job, converted, &error)) {
    const std::string text = std::string("[") + (page && page->GetName() ? page->GetName() : "") + "]:[" + name +
                             "]:The image cannot be converted (" + error + ").";
    SendCompileMessage(qv::kCompileWarning, 10, text.c_str());
    return result;
  }
  if (png && pnlIsSupportPNGFormat("")) SetPGN(1);
  std::vector<std::uint8_t> data;
  int format = 1;
  if (masked) {
    // 32-bit pixel data with the transparent colour cleared.
    const qv::image::Rgba clearColour{static_cast<std::uint8_t>(transparentColor & 0xFF),
                                      static_cast<std::uint8_t>((transparentColor >> 8) & 0xFF),
                                      static_cast<std::uint8_t>((transparentColor >> 16) & 0xFF), 255};
    for (const qv::image::Rgba& p : converted.Pixels()) {
      // The comparison is exact, so a pixel one step away from the transparent colour stays
      // visible. Bytes are stored as blue, green, red, alpha: a clear pixel is four zeros, and a
      // red one is 0, 0, 255, 255.
      const bool clear = p.r == clearColour.r && p.g == clearColour.g && p.b == clearColour.b;
      data.push_back(clear ? 0 : p.b);
      data.push_back(clear ? 0 : p.g);
      data.push_back(clear ? 0 : p.r);
      data.push_back(clear ? 0 : 255);
    }
  } else if (png) {
    format = 3;
  } else if (qv::velkor::HasExtension4(name, ".jpg") ||
             (qv::velkor::HasExtension4(name, ".bmp") && !dither && !transparent && compress)) {
    // A bitmap changes to format 2 only if it is neither dithered nor transparent and compression
    // is wanted. What is not covered by a branch keeps format 1.
    format = 2;
  }
  if (!masked && !qv::velkor::EncodeImage(converted, format, data)) data.clear();
  if (data.empty()) return result;
  const int depth = masked ? 32 : qv::velkor::EncodedDepth(converted, format);
  ByteWriter file(data.size() + 32);
  file.U32(static_cast<std::uint32_t>(data.size()));
  file.Raw(data.data(), data.size());
  file.S32(converted.Width());
  file.S32(converted.Height());
  file.U8(0);
  file.U16(static_cast<unsigned>(depth));
  file.U16(static_cast<unsigned>(format));
  try {
    ByteWriter entry;
    // The entry holds just this length and the name, but the length also counts the image file.
    // The 6 is this field plus the two bytes in front of the name. For "logo.png" with 1000 bytes
    // of data, the file has 1017 bytes and the length is 6 + 8 + 1017 = 1031.
    entry.U32(static_cast<std::uint32_t>(6 + std::strlen(name) + file.Size()));
    entry.Text(name, "The image name");
    m_images.Append(entry.TakeBlock());
  } catch (const RecordLimitError& e) {
    ReportRecordError(page && page->GetName() ? page->GetName() : "", name, e.what());
    return result;
  }
  if (prerender != 0) SetPrerenderImagesFileSize(GetPrerenderImagesFileSize() + static_cast<long>(data.size()));
  const std::string fileName = key;
  const std::string path = m_staging + fileName;
  const std::string failure = qv::WriteFileAtomically(
      Native(path), std::string_view(reinterpret_cast<const char*>(file.Bytes().data()), file.Size()), false);
  if (!failure.empty()) PackageFileFailed(failure, errno);
  // Listed here and not through WritePackageFile, because the entry also carries the transparent
  // colour.
  AddToFileList(fileName.c_str(), 0, 0, 0, static_cast<DWORD>(result), 0, 0, 0, static_cast<DWORD>(file.Size()));
  SetMaxFileSize(static_cast<long>(file.Size()));
  return result;
}

// Hands the work to the page's project, which owns the image list and the staging folder. Without
// a page or project it gives the colour back and writes nothing.
unsigned long COdnControlConversion::WriteImageFile(CImageResource* image, const char* name, COdnPageConversion* page,
                                                    int transparent, int dither, unsigned long ditherStyle,
                                                    int copyMode, int compress, unsigned long transparentColor,
                                                    RECT target, unsigned long background, unsigned long foreground) {
  if (!page || !page->GetOdnProject()) return transparentColor;
  return page->GetOdnProject()->WriteImageFile(image, name, page, transparent, dither, ditherStyle, copyMode, compress,
                                               transparentColor, target, background, foreground);
}

// Puts a font into the package once: an entry for the display list and a .qvfon file with the
// font's own file in it. A font that is not on this computer is skipped, with a warning if the
// compile log is on.
void COdnControlConversion::WriteFontData(const char* face, CPanelPageConversion* page) {
  auto* project = page ? dynamic_cast<COdnProjectConversion*>(page->GetProject()) : nullptr;
  if (!project || !face) return;
  // The font file beside the program: the program's folder (a system path,
  // at most PATH_MAX bytes), "/Fonts/" and the file's name.
  char path[PATH_MAX + 260] = {0};
  char fileName[260] = {0};
  int nameLength = 0;
  project->GetFontFileOnDisk(face, path, sizeof path, nameLength);
  project->GetFontName(face, fileName, sizeof fileName);
  std::error_code ec;
  if (!*path || !fs::is_regular_file(Native(path), ec)) {
    if (project->IsCompileLog()) {
      const std::string text = std::string("The font ") + face + " does not exist on your computer";
      project->SendCompileMessage(qv::kCompileWarning, 10, text.c_str());
    }
    return;
  }
  const std::string q = std::string(face) + ".qvfon";
  // Controls that use the same face end here, after the first has stored it.
  if (project->IsFileAlreadyInFileList(q.c_str())) return;
  std::ifstream in(Native(path), std::ios::binary);
  if (!in) {
    project->Fail2CreateFileMsg();
    return;
  }
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    ByteWriter entry;
    // As with images, the length covers the contents of the font file too. The 12 is four bytes
    // for this field, two in front of each name and four for the data size. "Arial" with
    // "arial.ttf" and 1000 bytes gives 5 + 9 + 12 + 1000 = 1026.
    entry.U32(static_cast<std::uint32_t>(std::strlen(face) + std::strlen(fileName) + 12 + bytes.size()));
    entry.Text(face, "The font name");
    project->GetFontList().Append(entry.TakeBlock());
    ByteWriter file(bytes.size() + 64);
    file.Text(fileName, "The font file name");
    file.U32(static_cast<std::uint32_t>(bytes.size()));
    file.Raw(bytes.data(), bytes.size());
    project->WritePackageFile(q, file.Bytes().data(), file.Size());
  } catch (const RecordLimitError& e) {
    project->ReportRecordError(page->GetName() ? page->GetName() : "", face, e.what());
  }
}

// ---------------------------------------------------------------------------
// Pages

COdnPageConversion::COdnPageConversion(COdnProjectConversion* project) : CRuntimePageConversion(project) {}
COdnPageConversion::~COdnPageConversion() = default;

// Writes the page only when it has a key click for the sound page or when the target is a reduced
// model. Otherwise it reports success without writing.
int COdnPageConversion::Convert() {
  if (TakeKeyClickOnSoundPage() != 0) return Export();
  COdnProjectConversion* project = GetOdnProject();
  if (project && qv::velkor::IsReducedModelTarget(project->GetTarget())) return Export();
  return 1;
}

int COdnPageConversion::Export() {
  WritePageInfo();
  return 1;
}

// Writes the page's own file, adds its entry to the project's page list, and stores the background
// image last. The file goes first, so a page that could not be written has no entry in the display
// list.
void COdnPageConversion::WritePageInfo() {
  COdnProjectConversion* project = GetOdnProject();
  if (!project) return;
  // The page is written to a file named after it, inside the staging
  // folder.
  const std::string fileName = std::string(GetName() ? GetName() : "") + ".qvpage";
  // The name must be a plain file name without folders; a page that has no name or an unsuitable
  // one is reported and skipped.
  if (!GetName() || !IsPlainFileName(fileName.c_str())) {
    const std::string text = std::string("The page name \"") + (GetName() ? GetName() : "") +
                             "\" cannot be used as a file name; the page has not been compiled.";
    project->ReportCompileError(text.c_str());
    return;
  }
  const bool hasImage = GetImageFileName() && GetImageRes();
  const RECT full{0, 0, GetPageWidth(), GetPageHeight()};
  char* imageName = nullptr;
  bool imageListed = false;
  if (hasImage) {
    imageName = project->GenerateIamgeName(GetImageFileName(), 24, 0, IsDither(), GetDitherStyle(), full, 0, 0, 0,
                                           GetImageType() != 2);
    // Looked up before anything is written. A background shared with an earlier page is already
    // listed, and the end of this method then does not convert it again.
    imageListed = project->IsFileAlreadyInFileList((std::string(imageName) + ".qvimg").c_str()) != 0;
  }
  // Has to happen before the page head is written, so that the changed colour is the one stored.
  if (qv::velkor::HasOddColoursTarget(project->GetTarget()))
    SetBackgroundColor(qv::velkor::OddColour(GetBackgroundColor()));
  try {
    ByteWriter w(4096);
    // Part A.
    WritePageHead(w);
    WritePageDisplay(w);
    CVelkorControlConversion::PrepareGraphic(w, hasImage, imageName, 0, 0, 0, 0, GetDitherStyle(), full, IsDither(),
                                             this, hasImage ? 24 : 0, GetGraphicSerialJoin(), GetGraphicAnalogJoin(),
                                             GetDynamicGraphicPath(), GetRefreshRate(), 0, 0);
    // The count stands in front of the records, so the list is walked once to count and again to
    // copy.
    int records = 0;
    for (const CDataBlock* b = GetDisplayList(); b; b = b->next) ++records;
    w.Count(records, "objects on the page");
    // Part B.
    for (const CDataBlock* b = GetDisplayList(); b; b = b->next) w.Raw(b->data, b->size);
    // Part C.
    w.U16(static_cast<unsigned>(static_cast<long>(GetTransitionSpeedIni())));
    w.U16(static_cast<unsigned>(static_cast<long>(GetTransitionSpeedFinal())));
    w.S32(GetDisplayDigitalJoin());
    w.U8(static_cast<unsigned>(IsShowSysBar()));
    // Part D.
    const std::size_t beforeKeys = w.Size();
    std::size_t hardKeyBlock = 0;
    const int keys = pnlGetHardKeysForPage("");
    const bool soundPage = GetName() && std::strcmp(GetName(), kSoundManagerPageName) == 0;
    // Sub pages and the sound page have no hard keys of their own. For them nothing at all is
    // written if the panel has keys; only a panel without keys gets a 16-bit zero below, and not
    // on the sound page.
    if (keys != 0 && !IsSubPage() && !soundPage) {
      const std::size_t start = w.Reserve32();
      w.Count(keys, "hard keys");
      const bool joins = pnlIsSupportHardButtonJoin("") != 0;
      for (int i = 0; i < keys; ++i) {
        const char* flip = GetHardKeysPageFlip(i);
        const std::string name = (flip && std::strcmp(flip, "(Return)") == 0) ? "Return" : (flip ? flip : "");
        const std::size_t e = w.Size();
        w.U16(0);
        w.U16(static_cast<unsigned>(i + 1));
        w.Text(name.data(), name.size(), "The page name of a hard key");
        // A negative join means that none was set, and the key's number takes its place: the third
        // key without a join writes 3.
        if (joins) w.U16(static_cast<unsigned>(GetHardKeysJoin(i) >= 0 ? GetHardKeysJoin(i) : i + 1));
        w.CloseLength16(e);
      }
      w.CloseLength(start);
      hardKeyBlock = w.Size() - beforeKeys;
    } else if (keys == 0 && !soundPage) {
      w.U16(0);
    }
    // The image name was allocated above and has to be released on this early way out too.
    if (!project->WritePackageFile(fileName, w.Bytes().data(), w.Size())) {
      CProjectConversion::FreeString(imageName);
      return;
    }
    // The page entry: its own 6 bytes and name, the page head and extra
    // settings, the control records and the hard-key block.
    ByteWriter entry;
    const std::size_t name = GetName() ? std::strlen(GetName()) : 0;
    // For a page named "Main" with 800 bytes before the hard keys and a key block of 60 bytes this
    // is 6 + 4 + 800 + 60 = 870.
    entry.U32(static_cast<std::uint32_t>(6 + name + beforeKeys + hardKeyBlock));
    entry.Text(GetName(), "The page name");
    project->GetPageList().Append(entry.TakeBlock());
  } catch (const RecordLimitError& e) {
    // No return here: the image is still stored and its name released below.
    project->ReportRecordError(GetName() ? GetName() : "", "", e.what());
  }
  if (hasImage && !imageListed)
    COdnControlConversion::WriteImageFile(GetImageRes(), imageName, this, 0, IsDither(), GetDitherStyle(),
                                          GetImageType() != 2, IsCompress(), 0, full, 0, 0);
  CProjectConversion::FreeString(imageName);
}

// Adds the key click to this page as a sound without a control of its own. Returns 1 when the
// sound was handed over, and 0 when the panel has none, the target is a reduced model or the file
// cannot be read.
int COdnPageConversion::AddKeyClickData() {
  COdnProjectConversion* project = GetOdnProject();
  if (!project) return 0;
  char keyClick[100] = {0};
  bool asked = false, none = false;
  // From this version number on the panel names its own key click file, and an empty answer means
  // it has no click. Below it the default file is used without asking.
  if (pnlGetVersionNumeric("") >= 1005013) {
    asked = true;
    if (!pnlGetKeyclickFileName(keyClick, sizeof keyClick, "") || !*keyClick) none = true;
  }
  if (qv::velkor::IsReducedModelTarget(project->GetTarget()) || none) return 0;
  const std::string file = asked ? keyClick : "DefaultKeyClick.wav";
  const std::string path = qv::ProgramFolder() + "/" + file;
  std::ifstream in(Native(path), std::ios::binary);
  std::vector<char> bytes;
  if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A missing file and an empty one are treated alike: a warning, and no sound.
  if (bytes.empty()) {
    project->SendCompileMessage(qv::kCompileWarning, 10, ("[Missing Sound file]:" + path).c_str());
    return 0;
  }
  COdnSoundControlConversion sound(this, 1);
  sound.SetFileName(file.c_str());
  sound.SetDataSize(static_cast<int>(bytes.size()));
  sound.SetData(bytes.data());
  // A negative join is what marks the key click: Convert stores it in the mark field and sets the
  // project's key click flag. The byte vector outlives the sound object, so the pointer set above
  // holds during Convert.
  sound.SetJoin(-1);
  sound.Convert();
  return 1;
}

// ---------------------------------------------------------------------------
// Sound and RGB video

COdnSoundControlConversion::COdnSoundControlConversion(CPanelPageConversion* page, int)
    : CVelkorControlConversion(page, 0, 0) {
  // Creating a sound is enough to set this flag. WriteProjectHeader reads it for panels with rich
  // controls.
  if (auto* project = GetRuntimeProject()) project->SetSoundPageFlag(1);
}

// Stores a sound in three places: an entry in the project's sound list, a .qvsnd file in the
// package and a record on the page. The page record comes after the file, so a sound that could
// not be written leaves no record there.
int COdnSoundControlConversion::Convert() {
  auto* project = dynamic_cast<COdnProjectConversion*>(GetRuntimeProject());
  if (!project) return 0;
  std::string name = m_fileName + ".qvsnd";
  if (name.size() > 259 || !qv::ConfinedJoin(CString("."), CString(name.c_str()))) {
    const char* page = m_page ? m_page->GetName() : nullptr;
    project->ReportRecordError(page ? page : "", m_fileName.c_str(), "The sound file name cannot be used.");
    return 0;
  }
  // A sound that is already listed counts as done, and nothing is added for it a second time.
  if (project->IsFileAlreadyInFileList(name.c_str())) return 1;
  const int size = m_data && m_dataSize > 0 ? m_dataSize : 0;
  const int join = GetJoin();
  // The low 16 bits of a negative join: -1 gives 65535. For a join of 0 or more the mark is 0, and
  // the join itself goes into the file instead.
  const unsigned mark = join < 0 ? static_cast<unsigned>(join) & 0xFFFF : 0u;
  ByteWriter entry;
  // The 16 is made up of 6 bytes in the entry (this field and the name's length) and 10 in the
  // file besides the data. "click.wav.qvsnd" has 15 characters, so 5000 bytes of sound give 5031.
  entry.U32(static_cast<std::uint32_t>(16 + name.size() + static_cast<std::size_t>(size)));
  entry.Text(name.data(), name.size(), "The sound file name");
  project->GetSoundList().Append(entry.TakeBlock());
  if (m_page) m_page->SetControlCountTotal(m_page->GetControlCountTotal() + 1);
  ByteWriter file(static_cast<std::size_t>(size) + 16);
  file.U32(static_cast<std::uint32_t>(size));
  file.Raw(m_data, static_cast<std::size_t>(size));
  file.U16(mark);
  file.S32(join > 0 ? join : 0);
  if (!project->WritePackageFile(name, file.Bytes().data(), file.Size())) return 0;
  WriteRecord([&](ByteWriter& w) {
    PrepareGeneric(w);
    w.Text(name.data(), name.size(), "The sound file name");
    w.U16(mark);
  });
  if (join < 0) project->SetKeyClick(1);
  return 1;
}

COdnRGBVideoConversion::COdnRGBVideoConversion(CPanelPageConversion* page, int inactiveStateCount, int activeStateCount)
    : CVelkorVideoConversion(page, inactiveStateCount, activeStateCount) {
  SetDefInput(0);
}

// A control whose position is not valid is left out with 0 before anything has been written, so
// the page holds no part of it.
int COdnRGBVideoConversion::Export() {
  if (!IsValidPosition(GetPosition(), 0, 0)) return 0;
  int blockIndex = 0;
  const int result = PrepareVideo(&blockIndex);
  ProcessingBarOfPage();
  return result;
}

// One state of the video control as a record with its length in front. The parts have to stay in
// this order: head, video settings, appearance, text.
void COdnRGBVideoConversion::WriteRGBVideoState(CPanelVideoState* s, ByteWriter& w) {
  const std::size_t start = w.Reserve32();
  PrepareStateHead(s, w);
  WriteVideoSettings(w);
  PrepareAppear(s, w);
  PrepareText(s, w, 0);
  w.CloseLength(start);
}

int COdnRGBVideoConversion::PrepareVideo(int*) {
  // One record for the whole control, with the inactive states before the active ones and each
  // group behind its own count. The states are records of their own inside it.
  WriteRecord([&](ByteWriter& w) {
    PrepareGeneric(w);
    w.S32(m_joinLeft);
    w.S32(m_joinTop);
    w.S32(m_joinWidth);
    w.S32(m_joinHeight);
    w.Count(m_inactiveStateCount, "inactive states");
    for (int i = 0; i < m_inactiveStateCount; ++i) WriteRGBVideoState(GetInactiveState(i), w);
    w.Count(m_activeStateCount, "active states");
    for (int i = 0; i < m_activeStateCount; ++i) WriteRGBVideoState(GetActiveState(i), w);
  });
  return 1;
}

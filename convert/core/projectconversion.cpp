#include "qvconvert/projectconversion.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "qvcore/controlsystem.h"
#include "qvconvert/controlconversion.h"
#include "qvconvert/linkedlist.h"
#include "qvconvert/textfonts.h"
#include "qvprogress/progress.h"
#include "text.h"
#include "qvcore/codec.h"
#include "qvcore/paths.h"
#include "qvsettings/registry.h"
#include "qvpanelcaps/pnl.h"
#include "qvprogress/progress.h"

namespace {

struct PanelFont {
  const char* name;
  const char* file;
};

// The maker's panel fonts and their TrueType files. A name matches a row
// when it equals the row's name over the name's own length, so a name
// matches every row of which it is a prefix; the first such row wins.
constexpr PanelFont kPanelFonts[] = {
    {"Norvane Transport", "NTrans.ttf"},
    {"Norvane Transport Outline", "NTransO.ttf"},
    {"Pellhand", "Pellhand.ttf"},
    {"XJT Bd Cn CondensedBold", "XJBDCCB_.TTF"},
    {"XJT Bd Ex Bold", "XJBDEB__.TTF"},
    {"XJT Black ExtraBlackExt", "XJBLEBLE.TTF"},
    {"XJT Md Cn", "XJMDCB__.TTF"},
    {"Ventra Gui Cons 01", "VEGUC___.TTF"},
    {"Ventra LCD", "VE-LCD.TTF"},
    {"Ventra Black Condensed", "VE-BLC.TTF"},
    {"Ventra Black Extended", "VE-BLE.TTF"},
    {"Ventra Gui Transports", "VEGUT___.TTF"},
};

const PanelFont* FindPanelFont(const char* name) {
  if (!name) return nullptr;
  // Every text of the compile asks with its face, and most faces are not
  // the maker's: a row whose first character differs is passed over
  // without measuring either name.
  if (!*name) return &kPanelFonts[0];
  const size_t n = std::strlen(name);
  for (const PanelFont& row : kPanelFonts) {
    if (row.name[0] != name[0]) continue;
    // The row must be at least as long as the name to match over n bytes.
    if (std::strlen(row.name) >= n && std::strncmp(row.name, name, n) == 0) return &row;
  }
  return nullptr;
}

bool IsEastAsianCodePage(int cp) { return cp == 936 || cp == 950 || cp == 932 || cp == 949 || cp == 1361; }

}  // namespace

// ---------------------------------------------------------------------------
// CProjectConversion

CProjectConversion::CProjectConversion() : m_textFonts(std::make_unique<CTextFontList>()) {
  m_panelType = pnlGetPanelType("");
  m_panelCode = pnlGetPanelCode();
  GetSystemLanguage();
  BuildOneTimeFontPath();
  m_flashSupport = 0;
}

CProjectConversion::~CProjectConversion() {
  qv::list::DeleteAll(m_firstPage, &CPageConversion::m_next);
  m_lastPage = m_pageCursor = nullptr;
}

char* CProjectConversion::CopyString(char* old, const char* source) {
  char* copy = nullptr;
  if (source && *source) {
    const size_t n = std::strlen(source);
    copy = new char[n + 1];
    std::memcpy(copy, source, n + 1);
  }
  delete[] old;
  return copy;
}

char* CProjectConversion::MemCopyString(char* old, const char* source, long length) {
  delete[] old;
  if (!source || length < 0) return nullptr;
  char* copy = new char[static_cast<size_t>(length) + 1];
  std::memcpy(copy, source, static_cast<size_t>(length));
  copy[length] = 0;
  return copy;
}

void CProjectConversion::FreeString(char* s) { delete[] s; }

char* CProjectConversion::ReplaceExtension(char* old, const char* path, const char* extension) {
  delete[] old;
  if (!path) path = "";
  if (!extension) extension = "";
  const char* dot = std::strrchr(path, '.');
  std::string out = dot ? std::string(path, static_cast<size_t>(dot - path)) : std::string(path);
  out += extension;
  return qv::NewText(out);
}

char* CProjectConversion::FormatXMLText(const char* text) {
  if (!text) text = "";
  bool needsWork = false;
  for (const char* p = text; *p; ++p) {
    if (std::strchr("&<>\"'\n", *p)) {
      needsWork = true;
      break;
    }
  }
  if (!needsWork) return qv::NewText(text);
  std::string out;
  out.reserve(std::strlen(text) + 16);
  for (const char* p = text; *p; ++p) {
    switch (*p) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      case '\r': break;
      default: out += *p; break;
    }
  }
  return qv::NewText(out);
}

CPageConversion* CProjectConversion::AddPage(CPageConversion* page) {
  if (!page) return nullptr;
  CPageConversion* copy = page->CreateCopy();
  m_pageCursor = copy;
  if (!copy) return nullptr;
  qv::list::AppendAtTail(copy, m_firstPage, m_lastPage, &CPageConversion::m_next);
  m_pageCount++;
  return copy;
}

int CProjectConversion::RemovePage(CPageConversion* page) {
  if (!qv::list::Unlink(page, m_firstPage, m_lastPage, &CPageConversion::m_next)) return 0;
  if (m_pageCursor == page) m_pageCursor = nullptr;
  delete page;
  m_pageCount--;
  return 1;
}

char* CProjectConversion::GetFullFilePath(char* old, const char* fileName) {
  FreeString(old);
  // The folder comes from the system (UTF-8); the path is program text.
  const CString folder = qv::FromNativePath(qv::ProgramFolder());
  return qv::NewText(folder.str() + "/" + (fileName ? fileName : ""));
}

void CProjectConversion::SendCompileMessage(const char* name, WPARAM wParam, const char* text) const {
  if (m_sink) m_sink->Send(name, wParam, text);
}

void CProjectConversion::SetProjectFailed() {
  if (m_progressDlg) m_progressDlg->OnCmplFailed();
}

void CProjectConversion::Fail2CreateFileMsg() {
  SendCompileMessage(qv::kCompileError, 10, "Could not compile this project because the project pathname is too long.");
}

void CProjectConversion::ReportFileNotWritten(const std::string& failure, int error) {
  if (error == ENAMETOOLONG || failure.empty()) {
    Fail2CreateFileMsg();
    return;
  }
  SendCompileMessage(qv::kCompileError, 10, failure.c_str());
}

int CProjectConversion::IsOK2CreateProject(const char* path, int binary) {
  const std::string native = qv::NativePath(path ? path : "");
  if (!native.empty() && access(native.c_str(), F_OK) == 0) return 1;
  std::FILE* f = native.empty() ? nullptr : std::fopen(native.c_str(), binary ? "w+b" : "w");
  if (!f) {
    Fail2CreateFileMsg();
    return 0;
  }
  std::fclose(f);
  // Only a probe: an empty file must not stand where the package goes.
  std::remove(native.c_str());
  return 1;
}

void CProjectConversion::ParseProjectName() {
  const char* name = GetProjectName();
  if (!name) {
    SetProjectNameOnly(nullptr);
    return;
  }
  const char* last = name;
  for (const char* p = name; *p; ++p)
    if (qv::IsPathSeparator(*p)) last = p + 1;
  SetProjectNameOnly(last);
}

void CProjectConversion::SetPrerenderMaxImagesSize(long v) {
  m_prerenderMaxImagesSize = v > m_prerenderImagesFileSize ? v : m_prerenderImagesFileSize;
}

int CProjectConversion::PrjHasImages() const {
  if (m_prjHasImagesQuestion) {
    // Taken first: the question is asked once, whatever it does.
    const std::function<int()> question = std::move(m_prjHasImagesQuestion);
    m_prjHasImagesQuestion = nullptr;
    m_prjHasImages = question();
  }
  return m_prjHasImages;
}

void CProjectConversion::SetFontFirmwareVersion(const char* version) {
  if (!version || !*version) return;
  if (m_fontFirmwareVersion.IsEmpty() || std::strcmp(m_fontFirmwareVersion.Get(), version) < 0)
    m_fontFirmwareVersion.Set(version);
}

int CProjectConversion::GetFontScaleLevel(const char* fontName) const { return pnlGetFontScaleLevel(fontName); }

int CProjectConversion::IsFontExport(const char* fontName) const { return FindPanelFont(fontName) ? 1 : 0; }

char* CProjectConversion::GetFontName(const char* fontName, char* out, size_t outSize) const {
  const PanelFont* row = FindPanelFont(fontName);
  if (row && out && std::strlen(row->file) < outSize) qv::CopyToBuffer(out, outSize, row->file);
  return out;
}

char* CProjectConversion::GetFontFileOnDisk(const char* fontName, char* out, size_t outSize,
                                            int& fileNameLength) const {
  const PanelFont* row = FindPanelFont(fontName);
  if (!row || !out) return out;
  // The maker's fonts are installed in the "Fonts" folder beside the program.
  const std::string path = qv::FromNativePath(qv::ProgramFolder()).str() + "/Fonts/" + row->file;
  if (path.size() >= outSize) return out;
  qv::CopyToBuffer(out, outSize, path);
  fileNameLength = static_cast<int>(std::strlen(row->file));
  return out;
}

unsigned int CProjectConversion::DetectLanguage(int ansiCodePage, int oemCodePage) {
  if (IsEastAsianCodePage(ansiCodePage)) return static_cast<unsigned int>(ansiCodePage);
  if (IsEastAsianCodePage(oemCodePage)) return static_cast<unsigned int>(oemCodePage);
  return 0;
}

void CProjectConversion::GetSystemLanguage() {
  // The program has one code page; it stands for both system pages.
  const int cp = qv::GetAnsiCodePage();
  SetLanguage(DetectLanguage(cp, cp));
  const char* locale = "Engilish";
  switch (m_language) {
    case 949:
    case 1361: locale = "Korean"; break;
    case 932: locale = "Japanese"; break;
    case 936: locale = "chinese-simplified"; break;
    case 950: locale = "chinese-traditional"; break;
    default: break;
  }
  SetLocaleString(locale);
}

char* CProjectConversion::GetRegPath(const char* keyPath, const char* valueName) const {
  // The machine settings are the settings store's HKEY_LOCAL_MACHINE. The
  // value is read into 260 bytes: a longer one is not taken.
  constexpr size_t kValueBuffer = 260;
  if (!keyPath || !valueName) return nullptr;
  const auto value = RegGetText(HKEY_LOCAL_MACHINE, keyPath, valueName);
  if (!value || value->empty() || value->size() + 1 > kValueBuffer) return nullptr;
  return qv::NewText(*value);
}

void CProjectConversion::BuildOneTimeFontPath() {
  char sub[100] = {0};
  if (!pnlGetOneTimeFontPath(sub, sizeof sub, "")) return;
  const std::string appData = qv::XdgDataHome();
  if (appData.empty() || !*sub) return;
  std::string relative = std::string("Norvane/Quorvel/Fonts/") + sub;
  if (m_language != 0 && !m_localeString.IsEmpty()) relative += "/" + m_localeString.Text();
  // The sub-folder comes from the device database: keep it inside.
  const auto confined = qv::ConfinedJoin(qv::FromNativePath(appData), relative.c_str());
  if (!confined) return;
  std::string path = qv::NativePath(*confined) + "/";
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  m_oneTimeFontPath.Set(qv::FromNativePath(path).view());
}

// Byte order ----------------------------------------------------------------

void CProjectConversion::WriteLong2Buffer(long v, BYTE* at) const {
  qv::Store32(at, static_cast<DWORD>(v), PanelOrder());
}

void CProjectConversion::WriteReservedLong2Buffer(long v, BYTE* at) const { qv::StoreLE32(at, static_cast<DWORD>(v)); }

void CProjectConversion::WriteShort2Buffer(short v, BYTE* at) const {
  qv::Store16(at, static_cast<WORD>(v), PanelOrder());
}

void CProjectConversion::WriteReversedShort2Buffer(short v, BYTE* at) const { qv::StoreLE16(at, static_cast<WORD>(v)); }

void CProjectConversion::WriteDWord(unsigned long v, BYTE*& at) const {
  WriteULong2Buffer(v, at);
  at += 4;
}

void CProjectConversion::WriteShort(short v, BYTE*& at) const {
  WriteShort2Buffer(v, at);
  at += 2;
}

void CProjectConversion::WriteDWordReverse(unsigned long v, BYTE*& at) const {
  WriteDWordReverse2Buf(v, at);
  at += 4;
}

void CProjectConversion::WriteWordReverse(unsigned short v, BYTE*& at) const {
  WriteReversedShort2Buffer(static_cast<short>(v), at);
  at += 2;
}

void CProjectConversion::WriteDWordReverse2Buf(unsigned long v, BYTE* at) const {
  WriteReservedLong2Buffer(static_cast<long>(v), at);
}

void CProjectConversion::WriteString(const char* text, BYTE*& at, int wideLength) const {
  const size_t n = text ? std::strlen(text) : 0;
  if (wideLength)
    WriteShort(static_cast<short>(n & 0xFFFF), at);
  else
    WriteByte(static_cast<BYTE>(n & 0xFF), at);
  if (n) std::memcpy(at, text, n);
  at += n;
}

void CProjectConversion::WriteStringWithoutLength(const char* text, BYTE*& at, int count) const {
  if (count <= 0) return;
  // The text's bytes up to its terminator, then zeros up to the count.
  const size_t n = text ? strnlen(text, static_cast<size_t>(count)) : 0;
  if (n) std::memcpy(at, text, n);
  std::memset(at + n, 0, static_cast<size_t>(count) - n);
  at += count;
}

void CProjectConversion::ReadDWord(unsigned long& v, BYTE*& at) const {
  v = qv::Load32(at, PanelOrder());
  at += 4;
}

void CProjectConversion::ReadDWordReverse(unsigned long& v, BYTE*& at) const {
  v = qv::LoadLE32(at);
  at += 4;
}

void CProjectConversion::ReadWord(unsigned short& v, char*& at) const {
  v = qv::Load16(at, PanelOrder());
  at += 2;
}

void CProjectConversion::ReadWordReverse(unsigned short& v, char*& at) const {
  v = qv::LoadLE16(at);
  at += 2;
}

// ---------------------------------------------------------------------------
// CPageConversion

CPageConversion::CPageConversion() { CPageConversion::Initialize(); }

CPageConversion::CPageConversion(CProjectConversion* project) {
  CPageConversion::Initialize();
  m_project = project;
}

CPageConversion::CPageConversion(const CPageConversion& other) {
  CPageConversion::Initialize();
  CPageConversion::CopyPage(other);
}

CPageConversion::~CPageConversion() {
  qv::list::DeleteAll(m_firstControl, &CControlConversion::m_next);
  m_lastControl = m_controlCursor = nullptr;
}

void CPageConversion::Initialize() {
  m_next = nullptr;
  m_controlCount = 0;
  m_controlCountTotal = 0;
  m_imageType = 1;
  m_controlCursor = m_firstControl = m_lastControl = nullptr;
  m_subPage = 0;
  m_pageWidth = m_pageHeight = 0;
  m_imageRes = nullptr;
  m_dither = 0;
  m_ditherStyle = 0;
  m_subPageDisplayMode = 0;
  m_cid = 0;
  m_virtualFeedback = 1;
  m_portAddress = qv::kDefaultControllerPort;
  m_finalTransitionEffect = m_iniTransitionEffect = 0;
  m_translucent = 0;
  m_transitionSpeedFinal = m_transitionSpeedIni = 0.0;
  m_16BitsGraphic = 0;
  m_graphicSerialJoin = m_graphicAnalogJoin = 0;
  m_refreshRate = 0;
  m_scriptObjBegin = 0;
  m_cancelled = 0;
}

void CPageConversion::CopyPage(const CPageConversion& other) {
  // The output stream is not shared (a copy opens its own), and the control
  // count follows the controls that the copy actually holds.
  m_join = other.m_join;
  m_pageWidth = other.m_pageWidth;
  m_pageHeight = other.m_pageHeight;
  m_name = other.m_name;
  m_backgroundColor = other.m_backgroundColor;
  m_backgroundColorFlag = other.m_backgroundColorFlag;
  m_subPage = other.m_subPage;
  m_imageType = other.m_imageType;
  m_dither = other.m_dither;
  m_ditherStyle = other.m_ditherStyle;
  m_subPageDisplayMode = other.m_subPageDisplayMode;
  m_transitionSpeedFinal = other.m_transitionSpeedFinal;
  m_transitionSpeedIni = other.m_transitionSpeedIni;
  m_finalTransitionEffect = other.m_finalTransitionEffect;
  m_iniTransitionEffect = other.m_iniTransitionEffect;
  m_translucent = other.m_translucent;
  m_16BitsGraphic = other.m_16BitsGraphic;
  m_graphicSerialJoin = other.m_graphicSerialJoin;
  m_graphicAnalogJoin = other.m_graphicAnalogJoin;
  m_dynamicGraphicPath = other.m_dynamicGraphicPath;
  m_refreshRate = other.m_refreshRate;
  m_scriptObjBegin = other.m_scriptObjBegin;
}

void CPageConversion::LinkControl(CControlConversion* control) {
  qv::list::AppendAtTail(control, m_firstControl, m_lastControl, &CControlConversion::m_next);
  m_controlCursor = control;
  m_controlCount++;
}

int CPageConversion::UnlinkControl(CControlConversion* control) {
  if (!qv::list::Unlink(control, m_firstControl, m_lastControl, &CControlConversion::m_next)) return 0;
  if (m_controlCursor == control) m_controlCursor = nullptr;
  delete control;
  m_controlCount--;
  return 1;
}

CControlConversion* CPageConversion::TakeFirstControl() {
  CControlConversion* control = m_firstControl;
  if (!control) return nullptr;
  qv::list::Unlink(control, m_firstControl, m_lastControl, &CControlConversion::m_next);
  control->m_next = nullptr;
  if (m_controlCursor == control) m_controlCursor = nullptr;
  m_controlCount--;
  return control;
}

void CPageConversion::PeekMsgInCompileProcess() {
  if (m_project && m_project->GetProgressDlg()) m_project->GetProgressDlg()->PeekMsgLoop();
}

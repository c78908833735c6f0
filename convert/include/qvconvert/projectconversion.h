// The two abstract bases through which the design program drives one
// compile: the project conversion and the page conversion. Every string a
// setter receives is copied (CopyString) and owned by the object; a null or
// empty text clears the field.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "qvcore/controlsystem.h"
#include "qvconvert/compilemessages.h"
#include "qvconvert/convtypes.h"
#include "qvcore/byteorder.h"

namespace qv {
class IProgressView;
}

class CPageConversion;
class CControlConversion;

class CTextFontList;

class CProjectConversion {
 public:
  virtual ~CProjectConversion();
  CProjectConversion(const CProjectConversion&) = delete;
  CProjectConversion& operator=(const CProjectConversion&) = delete;

  virtual int BeginConvertProject() = 0;
  virtual int Convert() = 0;
  virtual int EndConvertProject() = 0;
  // Keeps a copy of the page (its CreateCopy) at the end of the page list;
  // returns the copy, or null.
  virtual CPageConversion* AddPage(CPageConversion* page);
  virtual int RemovePage(CPageConversion* page);
  virtual void SetJoin(int join) { m_join = join; }
  virtual int GetJoin() const { return m_join; }
  virtual void SetProjectName(const char* name) { m_projectName.Set(name); }
  virtual const char* GetProjectName() const { return m_projectName.Get(); }
  // The file a successful compile of this project leaves (its archive, data
  // file or display list), so that the compile driver can tell a compile
  // that wrote nothing; empty when such a compile writes no file. Here the
  // project name; the families that write elsewhere say where.
  virtual std::string GetCompiledOutput() const { return GetProjectName() ? GetProjectName() : ""; }
  virtual void SetTarget(const char* target) { m_target.Set(target); }
  virtual const char* GetTarget() const { return m_target.Get(); }
  virtual void SetPageCountTotal(int n) { m_pageCountTotal = n; }
  virtual int GetPageCountTotal() const { return m_pageCountTotal; }
  virtual void SetCompileLog(int on) { m_compileLog = on; }
  virtual int IsCompileLog() const { return m_compileLog; }
  virtual void SetLanguage(unsigned int language) { m_language = language; }
  virtual unsigned int GetLanguage() const { return m_language; }
  virtual int IsExporting() const { return m_exporting; }
  virtual int GetFarEastFontNumber() const { return m_farEastFontNumber; }
  virtual void SetFarEastFontNumber(int n) { m_farEastFontNumber = n; }
  // A new string: the folder of the running program, a separator and the
  // file name. The old string is released.
  virtual char* GetFullFilePath(char* old, const char* fileName);
  // The fonts the texts of this compile use, made as its pages are
  // converted and taken by its font compile.
  CTextFontList& TextFonts() { return *m_textFonts; }

  // ---- string helpers ----
  // A heap copy of the source, or null for a null or empty source; the old
  // string is released in both cases.
  static char* CopyString(char* old, const char* source);
  // A heap copy of exactly length bytes (plus a zero byte), or null for a
  // null source; the old buffer is released.
  static char* MemCopyString(char* old, const char* source, long length);
  // Releases a string made by CopyString, MemCopyString or the other
  // helpers that return new strings.
  static void FreeString(char* s);
  // The path up to its last '.' followed by the extension (which carries
  // its own dot); the old string is released.
  static char* ReplaceExtension(char* old, const char* path, const char* extension);
  // XML text of a plain text (new string).
  static char* FormatXMLText(const char* text);

  // ---- messages and progress ----
  void SetHwnd(void* hwnd) { m_hwnd = hwnd; }
  void* GetHwnd() const { return m_hwnd; }
  // Where the compile messages go (not owned). Without a sink they are
  // dropped.
  void SetCompileSink(qv::ICompileSink* sink) { m_sink = sink; }
  qv::ICompileSink* GetCompileSink() const { return m_sink; }
  void SendCompileMessage(const char* name, WPARAM wParam, const char* text) const;
  // How the progress of a compile is shown (not owned); without a view it
  // is not shown and never cancelled.
  void SetProgressView(qv::IProgressView* view) { m_progressView = view; }
  qv::IProgressView* GetProgressView() const { return m_progressView; }
  CCmplProgressDlg* GetProgressDlg() const { return m_progressDlg.get(); }
  void SetProjectFailed();
  void Fail2CreateFileMsg();
  // A file of the output that could not be written: `failure` is the
  // writer's message (the file and the system's reason), `error` the cause.
  // A name longer than the file system takes is said as the project
  // pathname too long (Fail2CreateFileMsg), any other cause by `failure`.
  void ReportFileNotWritten(const std::string& failure, int error);
  int IsOK2CreateProject(const char* path, int binary);

  // ---- plain settings ----
  int GetPageCount() const { return m_pageCount; }
  CPageConversion* GetFirstPage() const { return m_firstPage; }
  void SetSubPageZOrder(int v) { m_subPageZOrder = v; }
  int GetSubPageZOrder() const { return m_subPageZOrder; }
  void SetTotalUncompressFileSize(long v) { m_totalUncompressFileSize = v; }
  long GetTotalUncompressFileSize() const { return m_totalUncompressFileSize; }
  void SetCompileDialog(int v) { m_compileDialog = v; }
  int GetCompileDialog() const { return m_compileDialog; }
  void SetLocaleString(const char* s) { m_localeString.Set(s); }
  const char* GetLocaleString() const { return m_localeString.Get(); }
  void SetVersion(unsigned long v) { m_version = v; }
  unsigned long GetVersion() const { return m_version; }
  void SetFirstPage(int v) { m_isFirstPage = v; }
  int IsFirstPage() const { return m_isFirstPage; }
  void SetSoundFeedBack(int v) { m_soundFeedBack = v; }
  int GetSoundFeedBack() const { return m_soundFeedBack; }
  void SetSoundMute(int v) { m_soundMute = v; }
  int GetSoundMute() const { return m_soundMute; }
  void SetClickMute(int v) { m_clickMute = v; }
  int GetClickMute() const { return m_clickMute; }
  void SetPanelSize(SIZE s) { m_panelSize = s; }
  SIZE GetPanelSize() const { return m_panelSize; }
  void SetFirstPageName(const char* s) { m_firstPageName.Set(s); }
  const char* GetFirstPageName() const { return m_firstPageName.Get(); }
  void SetProjectNameOnly(const char* s) { m_projectNameOnly.Set(s); }
  const char* GetProjectNameOnly() const { return m_projectNameOnly.Get(); }
  // The project name only becomes the part of the project name after its
  // last separator.
  void ParseProjectName();
  void SetShowToolTipsFlag(int v) { m_showToolTips = v; }
  int IsShowToolTips() const { return m_showToolTips; }
  void SetPortAddress(unsigned long v) { m_portAddress = v; }
  unsigned long GetPortAddress() const { return m_portAddress; }
  void SetDebugFlag(int v) { m_debug = v; }
  int IsDebug() const { return m_debug; }
  void SetIPAddress(const char* s) { m_ipAddress.Set(s); }
  const char* GetIPAddress() const { return m_ipAddress.Get(); }
  void SetHostName(const char* s) { m_hostName.Set(s); }
  const char* GetHostName() const { return m_hostName.Get(); }
  void SetDHCP(int v) { m_dhcp = v; }
  int ISDHCP() const { return m_dhcp; }
  void SetGatewayIPAddress(const char* s) { m_gatewayIPAddress.Set(s); }
  const char* GetGatewayIPAddress() const { return m_gatewayIPAddress.Get(); }
  void SetGatewayPortAddress(unsigned long v) { m_gatewayPortAddress = v; }
  unsigned long GetGatewayPortAddress() const { return m_gatewayPortAddress; }
  void SetGatewayHostName(const char* s) { m_gatewayHostName.Set(s); }
  const char* GetGatewayHostName() const { return m_gatewayHostName.Get(); }
  void SetGatewayDHCP(int v) { m_gatewayDHCP = v; }
  int ISGatewayDHCP() const { return m_gatewayDHCP; }
  void SetDoubleByteConvert(int v) { m_doubleByteConvert = v; }
  int GetDoubleByteConvert() const { return m_doubleByteConvert; }
  void SetNumOfDefaultImage(int v) { m_numOfDefaultImage = v; }
  int GetNumOfDefaultImage() const { return m_numOfDefaultImage; }
  void SetQuorvelVersion(const char* s) { m_quorvelVersion.Set(s); }
  const char* GetQuorvelVersion() const { return m_quorvelVersion.Get(); }
  void SetDatabaseVersion(const char* s) { m_databaseVersion.Set(s); }
  const char* GetDatabaseVersion() const { return m_databaseVersion.Get(); }
  void SetOldProjectName(const char* s) { m_oldProjectName.Set(s); }
  const char* GetOldProjectName() const { return m_oldProjectName.Get(); }
  void SetErrorCount(int v) { m_errorCount = v; }
  int GetErrorCount() const { return m_errorCount; }
  void SetNativeLangFont(int v) { m_nativeLangFont = v; }
  int IsNativeLangFont() const { return m_nativeLangFont; }
  void SetPanelType(int v) { m_panelType = v; }
  int GetPanelType() const { return m_panelType; }
  void SetPanelCode(int v) { m_panelCode = v; }
  int GetPanelCode() const { return m_panelCode; }
  void SetXMLFileSize(long v) { m_xmlFileSize = v; }
  long GetXMLFileSize() const { return m_xmlFileSize; }
  void SetPrerenderImagesSize(long v) { m_prerenderImagesSize = v; }
  long GetPrerenderImagesSize() const { return m_prerenderImagesSize; }
  void SetPrerenderImagesFileSize(long v) { m_prerenderImagesFileSize = v; }
  long GetPrerenderImagesFileSize() const { return m_prerenderImagesFileSize; }
  // Keeps the larger of the size and the prerender images file size.
  void SetPrerenderMaxImagesSize(long v);
  long GetPrerenderMaxImagesSize() const { return m_prerenderMaxImagesSize; }
  void SetBuildBothFonts(int v) { m_buildBothFonts = v; }
  int IsBuildBothFonts() const { return m_buildBothFonts; }
  void SetForceBuildFonts(int v) { m_forceBuildFonts = v; }
  int IsForceBuildFonts() const { return m_forceBuildFonts; }
  // Keeps the greatest version text set during a compile.
  void SetFontFirmwareVersion(const char* version);
  const char* GetFontFirmwareVersion() const { return m_fontFirmwareVersion.Get(); }
  void SetPIVRASupport(int v) { m_pivraSupport = v; }
  int IsSupportPIVRA() const { return m_pivraSupport; }
  const char* GetOneTimeFontPath() const { return m_oneTimeFontPath.Get(); }
  // Whether the project names any image. Working it out walks every object
  // of the project, so the compile hands it over as a question instead,
  // asked once when the answer is first wanted; a value set replaces it.
  void SetPrjHasImages(int v) {
    m_prjHasImages = v;
    m_prjHasImagesQuestion = nullptr;
  }
  void SetPrjHasImagesQuestion(std::function<int()> question) { m_prjHasImagesQuestion = std::move(question); }
  int PrjHasImages() const;
  void SetFlashSupport(int v) { m_flashSupport = v; }
  int IsSupportFlash() const { return m_flashSupport; }
  // Keeps a copy of the version text.
  void SetFlashFirmwareVersion(const char* s) { m_flashFirmwareVersion.Set(s); }
  const char* GetFlashFirmwareVersion() const { return m_flashFirmwareVersion.Get(); }
  void SetProjectType(unsigned short v) { m_projectType = v; }
  unsigned short GetProjectType() const { return m_projectType; }

  // ---- panel fonts of the maker and the system's code page ----
  int GetFontScaleLevel(const char* fontName) const;
  int IsFontExport(const char* fontName) const;
  // The panel font's file name, or its full path, into a buffer of outSize
  // bytes; a text that does not fit leaves the buffer (and the length) as
  // when the font is not a panel font.
  char* GetFontName(const char* fontName, char* out, size_t outSize) const;
  char* GetFontFileOnDisk(const char* fontName, char* out, size_t outSize, int& fileNameLength) const;
  void GetSystemLanguage();
  // The language for an ANSI and an OEM code page: the first of the two that
  // is an East-Asian page, else 0.
  static unsigned int DetectLanguage(int ansiCodePage, int oemCodePage);
  // Machine-wide setting of the given key; null when there is none.
  char* GetRegPath(const char* keyPath, const char* valueName) const;

  // ---- numbers in the panel's byte order ----
  // Panel order: least significant byte first for panel types 5 and 14,
  // most significant byte first otherwise.
  bool IsLsbFirst() const { return m_panelType == 5 || m_panelType == 14; }
  qv::ByteOrder PanelOrder() const { return IsLsbFirst() ? qv::ByteOrder::LittleEndian : qv::ByteOrder::BigEndian; }
  void WriteULong2Buffer(unsigned long v, BYTE* at) const { WriteLong2Buffer(static_cast<long>(v), at); }
  void WriteLong2Buffer(long v, BYTE* at) const;
  void WriteReservedLong2Buffer(long v, BYTE* at) const;
  void WriteUShort2Buffer(unsigned short v, BYTE* at) const { WriteShort2Buffer(static_cast<short>(v), at); }
  void WriteShort2Buffer(short v, BYTE* at) const;
  void WriteReversedShort2Buffer(short v, BYTE* at) const;
  void WriteByte2Buffer(BYTE v, BYTE* at) const { *at = v; }
  void WriteDWord(unsigned long v, BYTE*& at) const;
  void WriteShort(short v, BYTE*& at) const;
  void WriteByte(BYTE v, BYTE*& at) const { *at++ = v; }
  void WriteDWordReverse(unsigned long v, BYTE*& at) const;
  void WriteWordReverse(unsigned short v, BYTE*& at) const;
  void WriteDWordReverse2Buf(unsigned long v, BYTE* at) const;
  void WriteString(const char* text, BYTE*& at, int wideLength) const;
  void WriteStringWithoutLength(const char* text, BYTE*& at, int count) const;
  void ReadDWord(unsigned long& v, BYTE*& at) const;
  void ReadDWordReverse(unsigned long& v, BYTE*& at) const;
  void ReadWord(unsigned short& v, char*& at) const;
  void ReadWordReverse(unsigned short& v, char*& at) const;

 protected:
  CProjectConversion();

  std::unique_ptr<CCmplProgressDlg> m_progressDlg;  // made by the family for each compile
  void* m_hwnd = nullptr;
  int m_join = 0;
  int m_pageCount = 0;
  int m_pageCountTotal = 0;
  qv::OwnedText m_projectName;
  qv::OwnedText m_target;
  CPageConversion* m_pageCursor = nullptr;
  CPageConversion* m_firstPage = nullptr;
  CPageConversion* m_lastPage = nullptr;
  int m_compileLog = 0;
  unsigned int m_language = 0;
  int m_exporting = 1;
  int m_farEastFontNumber = 1;
  long m_totalUncompressFileSize = 0;
  int m_subPageZOrder = 0;
  int m_compileDialog = 1;
  qv::OwnedText m_localeString;
  unsigned long m_version = 0;
  int m_isFirstPage = 1;
  int m_soundFeedBack = 0;
  int m_soundMute = 0;
  int m_clickMute = 0;
  SIZE m_panelSize{0, 0};
  qv::OwnedText m_firstPageName;
  qv::OwnedText m_projectNameOnly;
  int m_showToolTips = 0;
  unsigned long m_portAddress = qv::kDefaultControllerPort;
  int m_debug = 0;
  qv::OwnedText m_ipAddress;
  qv::OwnedText m_hostName;
  int m_dhcp = 0;
  qv::OwnedText m_gatewayIPAddress;
  unsigned long m_gatewayPortAddress = qv::kDefaultControllerPort;
  qv::OwnedText m_gatewayHostName;
  int m_gatewayDHCP = 0;
  int m_doubleByteConvert = 0;
  int m_numOfDefaultImage = 1;
  qv::OwnedText m_quorvelVersion;
  qv::OwnedText m_databaseVersion;
  qv::OwnedText m_oldProjectName;
  int m_errorCount = 0;
  int m_nativeLangFont = 1;
  int m_panelType = 0;
  int m_panelCode = 0;
  long m_xmlFileSize = 0;
  long m_prerenderImagesSize = 0;
  long m_prerenderImagesFileSize = 0;
  long m_prerenderMaxImagesSize = 0;
  int m_buildBothFonts = 0;
  int m_forceBuildFonts = 0;
  qv::OwnedText m_fontFirmwareVersion;
  int m_pivraSupport = 0;
  qv::OwnedText m_oneTimeFontPath;
  mutable int m_prjHasImages = 1;
  mutable std::function<int()> m_prjHasImagesQuestion;
  int m_flashSupport = 0;
  qv::OwnedText m_flashFirmwareVersion;
  unsigned short m_projectType = 1;

  qv::ICompileSink* m_sink = nullptr;
  qv::IProgressView* m_progressView = nullptr;

 private:
  void BuildOneTimeFontPath();
  std::unique_ptr<CTextFontList> m_textFonts;
};

class CPageConversion {
 public:
  explicit CPageConversion(CProjectConversion* project);
  CPageConversion(const CPageConversion& other);
  CPageConversion& operator=(const CPageConversion&) = delete;
  virtual ~CPageConversion();

  virtual int BeginConvertPage() = 0;
  virtual int Convert() = 0;
  virtual int Export() = 0;
  virtual int EndConvertPage() = 0;
  virtual int GetPageID() const { return 22; }
  virtual int GetSubPageID() const { return 21; }
  virtual CPageConversion* CreateCopy() = 0;
  virtual void SetJoin(int join) { m_join = join; }
  virtual int GetJoin() const { return m_join; }
  virtual void SetName(const char* name) { m_name.Set(name); }
  virtual const char* GetName() const { return m_name.Get(); }
  virtual void SetSubPage(int v) { m_subPage = v; }
  virtual int IsSubPage() const { return m_subPage; }
  virtual void SetBackgroundColor(unsigned long c) { m_backgroundColor = c; }
  virtual unsigned long GetBackgroundColor() const { return m_backgroundColor; }
  virtual void SetBackgroundColorFlag(unsigned short f) { m_backgroundColorFlag = f; }
  virtual unsigned short GetBackgourndColorFlag() const { return m_backgroundColorFlag; }
  virtual void SetControlCountTotal(int n) { m_controlCountTotal = n; }
  virtual int GetControlCountTotal() const { return m_controlCountTotal; }
  virtual void ProcessingBar() {}
  virtual void SetCompress(int v) { m_compress = v; }
  virtual int IsCompress() const { return m_compress; }
  virtual void SetImageFileName(const char* s) { m_imageFileName.Set(s); }
  virtual const char* GetImageFileName() const { return m_imageFileName.Get(); }
  virtual void SetImageType(int v) { m_imageType = v; }
  virtual int GetImageType() const { return m_imageType; }
  virtual void SetPageHeight(int v) { m_pageHeight = v; }
  virtual int GetPageHeight() const { return m_pageHeight; }
  virtual void SetPageWidth(int v) { m_pageWidth = v; }
  virtual int GetPageWidth() const { return m_pageWidth; }
  virtual void SetDither(int v) { m_dither = v; }
  virtual int IsDither() const { return m_dither; }
  virtual void SetDitherStyle(unsigned long v) { m_ditherStyle = v; }
  virtual unsigned long GetDitherStyle() const { return m_ditherStyle; }
  virtual void Set16BitsGraphic(int v) { m_16BitsGraphic = v; }
  virtual int Is16BitsGraphic() const { return m_16BitsGraphic; }
  virtual int GetGraphicSerialJoin() const { return m_graphicSerialJoin; }
  virtual void SetGraphicSerialJoin(int v) { m_graphicSerialJoin = v; }
  virtual int GetGraphicAnalogJoin() const { return m_graphicAnalogJoin; }
  virtual void SetGraphicAnalogJoin(int v) { m_graphicAnalogJoin = v; }
  virtual const char* GetDynamicGraphicPath() const { return m_dynamicGraphicPath.Get(); }
  virtual void SetDynamicGraphicPath(const char* s) { m_dynamicGraphicPath.Set(s); }
  virtual int GetRefreshRate() const { return m_refreshRate; }
  virtual void SetRefreshRate(int v) { m_refreshRate = v; }
  virtual void ScriptObjectDone() {}
  virtual void SetCancel() { m_cancelled = 1; }
  virtual void PrjCanceled() {}

  // Dispatches waiting events through the compile's progress.
  void PeekMsgInCompileProcess();
  CProjectConversion* GetProject() const { return m_project; }
  // The page's output stream of the families (not shared by copies).
  std::FILE*& GetFile() { return m_file; }
  int GetControlCount() const { return m_controlCount; }
  CControlConversion* GetFirstControl() const { return m_firstControl; }
  int IsCanceled() const { return m_cancelled; }
  CPageConversion* GetNextPage() const { return m_next; }

  void SetImageRes(CImageResource* r) { m_imageRes = r; }
  CImageResource* GetImageRes() const { return m_imageRes; }
  void SetSubPageDisplayMode(int v) { m_subPageDisplayMode = v; }
  int GetSubPageDisplyMode() const { return m_subPageDisplayMode; }
  void SetIPAddress(const char* s) { m_ipAddress.Set(s); }
  const char* GetIPAddress() const { return m_ipAddress.Get(); }
  void SetCID(unsigned char v) { m_cid = v; }
  unsigned char GetCID() const { return m_cid; }
  void SetVirtualFeedback(int v) { m_virtualFeedback = v; }
  int IsVirtualFeedback() const { return m_virtualFeedback; }
  void SetPortAddress(unsigned long v) { m_portAddress = v; }
  unsigned long GetPortAddress() const { return m_portAddress; }
  void SetFinalTransitionEffect(unsigned short v) { m_finalTransitionEffect = v; }
  unsigned short GetFinalTransitionEffect() const { return m_finalTransitionEffect; }
  void SetIniTransitionEffect(unsigned short v) { m_iniTransitionEffect = v; }
  unsigned short GetIniTransitionEffect() const { return m_iniTransitionEffect; }
  void SetTranslucent(int v) { m_translucent = v; }
  int GetTranslucent() const { return m_translucent; }
  void SetTransitionSpeedFinal(double v) { m_transitionSpeedFinal = v; }
  double GetTransitionSpeedFinal() const { return m_transitionSpeedFinal; }
  void SetTransitionSpeedIni(double v) { m_transitionSpeedIni = v; }
  double GetTransitionSpeedIni() const { return m_transitionSpeedIni; }
  void SetScriptObjBegin(int v) { m_scriptObjBegin = v; }
  int GetScriptObjBegin() const { return m_scriptObjBegin; }

 protected:
  CPageConversion();
  virtual void Initialize();
  virtual void CopyPage(const CPageConversion& other);
  // Appends a control that the page owns from now on.
  void LinkControl(CControlConversion* control);
  // Unlinks and deletes a control of the list; 0 when it is not there.
  int UnlinkControl(CControlConversion* control);
  // Unlinks the first control and hands it to the caller; null when the
  // page has none.
  CControlConversion* TakeFirstControl();

 private:
  friend class CProjectConversion;
  CPageConversion* m_next = nullptr;

 protected:
  std::FILE* m_file = nullptr;
  int m_join = 0;
  int m_controlCount = 0;
  int m_controlCountTotal = 0;
  qv::OwnedText m_name;
  qv::OwnedText m_imageFileName;
  int m_imageType = 1;
  int m_compress = 0;
  unsigned long m_backgroundColor = 0;
  unsigned short m_backgroundColorFlag = 0;
  CControlConversion* m_controlCursor = nullptr;
  CControlConversion* m_firstControl = nullptr;
  CControlConversion* m_lastControl = nullptr;
  CProjectConversion* m_project = nullptr;
  int m_subPage = 0;
  int m_pageWidth = 0;
  int m_pageHeight = 0;
  CImageResource* m_imageRes = nullptr;
  int m_dither = 0;
  unsigned long m_ditherStyle = 0;
  int m_subPageDisplayMode = 0;
  qv::OwnedText m_ipAddress;
  unsigned char m_cid = 0;
  int m_virtualFeedback = 1;
  unsigned long m_portAddress = qv::kDefaultControllerPort;
  unsigned short m_finalTransitionEffect = 0;
  unsigned short m_iniTransitionEffect = 0;
  int m_translucent = 0;
  double m_transitionSpeedFinal = 0.0;
  double m_transitionSpeedIni = 0.0;
  int m_16BitsGraphic = 0;
  int m_graphicSerialJoin = 0;
  int m_graphicAnalogJoin = 0;
  qv::OwnedText m_dynamicGraphicPath;
  int m_refreshRate = 0;
  int m_scriptObjBegin = 0;
  int m_cancelled = 0;
};

// The project conversion of the generic panel family: runs the compile from
// BeginConvertProject to EndConvertProject, owns the internal pages that
// carry project-wide records, the logic-script writer, the record lists,
// the output folders and the list of the files written.
#pragma once

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "qvcore/atomicfile.h"
#include "qvconvert/datablock.h"
#include "qvconvert/descriptions.h"
#include "qvconvert/projectconversion.h"

class CPanelPageConversion;
class CPanelLogic;
class CPanelMsgScript;
class CPANELFileHeader;

class CPanelProjectConversion : public CProjectConversion {
 public:
  CPanelProjectConversion();
  ~CPanelProjectConversion() override;

  int BeginConvertProject() override;
  int Convert() override;
  int EndConvertProject() override;
  int PostCmplCleanup();
  // The package archive beside the project name.
  std::string GetCompiledOutput() const override;

  // 1 when the current panel's compiler type is 11 (ColdFire).
  int IsColdfirePanel() const;
  // 1 when the current panel's compiler type is 5.
  int IsODN() const;
  // Makes an existing read-only file writable; returns 1.
  int CheckFileAttr(const char* path);
  void ExportSignalData();
  static int* CopyIntList(int* old, const int* source, int count);
  void ExportSystemSounds();
  void WriteSystemSounds(const char* fileName, int join);

  CPanelLogic* GetLogic() const { return m_logic.get(); }
  // Creates the logic writer when there is none yet.
  CPanelLogic* GetOrCreateLogic();
  CPanelPageConversion* GetInfoPage() const { return m_infoPage.get(); }
  CPanelPageConversion* GetSoundPage() const { return m_soundPage.get(); }
  CPanelPageConversion* GetInitialSignalsPage() const { return m_initialSignalsPage.get(); }
  CPanelPageConversion* GetHardKeyPage() const { return m_hardKeyPage.get(); }
  CDataBlock*& GetWindowLayoutList() { return m_windowLayoutList; }
  CDataBlock*& GetPopupList() { return m_popupList; }
  CDataBlock*& GetSubpageFocusList() { return m_subpageFocusList; }
  CDataBlock*& GetMissingFontList() { return m_missingFontList; }
  CDataBlock*& GetSystemFontList() { return m_systemFontList; }
  CEmbedAppObj* GetEmbedAppList() const { return m_embedAppList; }
  CWidgetObj* GetWidgetList() const { return m_widgetList; }
  CScriptObjInfo* GetScriptObjList() const { return m_scriptObjList; }
  // Puts the record at the end of the script records; the list keeps its
  // last record, so that a project of many scripted controls adds each
  // without walking the records before it.
  void AppendScriptObjInfo(CScriptObjInfo* record);
  CFlashObjInfo*& GetFlashObjList() { return m_flashObjList; }
  const CFlashObjInfo* GetFlashObjList() const { return m_flashObjList; }

  // A project-wide failure of the compile: counted, and sent as a
  // "CompileError" line with code 10.
  void ReportCompileError(const char* text);
  // Reports a compile step that is not built: the compile error "The
  // compile step '<step>' is not built yet; the project cannot be
  // compiled." Gives 0.
  int ReportNotBuilt(const char* step);

  // ---- focus navigation ----
  // The records of the focus navigation, one list per direction, the
  // select list and the subpage forward list; the project owns them.
  enum NavigationList { kNavTop = 0, kNavLeft, kNavBottom, kNavRight, kNavSelect, kNavSubpageForward, kNavListCount };
  CPanelMsgScript*& GetNavigationList(NavigationList which) { return m_navigation[which]; }

  // ---- fonts of the machine ----
  // 1 when the face name begins with an installed face name.
  int IsFontsInSystem(const char* faceName) const;
  // Notes a face that is not installed (each name once).
  void AddEmptyFontToList(const char* faceName);

  // ---- time ----
  std::time_t GetTime() const { return m_time; }
  // The compile's time, stamped on every file (set at construction).
  void SetCompileTime(std::time_t t);
  DWORD GetTime32() const { return static_cast<DWORD>(static_cast<unsigned long long>(m_time)); }
  const SYSTEMTIME& GetSavedSystemTime() const { return m_savedSystemTime; }

  // ---- files written ----
  CFileEntry* AddToFileList(const char* name, int kind, int compressed, int transparency, DWORD transparentColor,
                            DWORD checksum, DWORD timeStamp, DWORD payloadSize, DWORD size);
  // 0 absent, 1 listed, 2 listed compressed while an uncompressed image is
  // asked for. The listed names are compared without their folder part,
  // ignoring case.
  int IsFileAlreadyInFileList(const char* name, int kind, int compressed, int transparency = 0,
                              DWORD transparentColor = 0) const;
  void ChangeCompressedState(const char* name, int compressed);
  DWORD GetTransparentColor(const char* name) const;
  void RemoveAllFileInFileList(CFileEntry* first, const char* folder);
  CFileEntry* GetFileList() const { return m_fileList; }
  int GetFileCount() const { return m_fileCount; }
  long GetMaxFileSize() const { return m_maxFileSize; }
  void SetMaxFileSize(long v) {
    if (v > m_maxFileSize) m_maxFileSize = v;
  }
  const char* GetFileZipedPath() const { return m_fileZipedPath.Get(); }
  // The folder into which a family writes the files of its package.
  void SetFileZipedPath(const char* folder) { m_fileZipedPath.Set(folder); }

  // ---- the package ----
  // Where the package archive is read and written now (program text): a
  // working copy while a compile writes it, which replaces the package
  // only when the compile succeeds; the package itself otherwise.
  std::string PackageArchivePath() const;
  long long GetArchiveContentSize() const { return m_archiveContentSize; }
  // The info page text: CR LF lines padded with zero bytes to a multiple
  // of 4; returns the padded length.
  int GetInfoPageData(std::string& text, int video, int rgb, int png) const;
  void WriteVideoInput(std::string& text) const;
  // One part of the manifest: 0 at the package root, 1 in the legacy font
  // folder, 2 in the Type-3 font folder.
  void CreateManifestPage2(int part);
  void WriteLoadLogic(const char* section, char* text, const char* file);
  void SetVideoSourceInput(int count, const int* ids);
  int GetVideoSourceInputCount() const { return static_cast<int>(m_videoInputs.size()); }

  // ---- script files ----
  void AddScriptObjInfoToList(const CScriptObjInfo* record);
  void AddFlashObjInfoToList(const CFlashObjInfo* record);
  // Copies every script file into the output and writes "Index.js".
  virtual void ExportScriptInfo(const char* folder);
  virtual void ExportFlashInfo(const char* folder);
  // Writes the text, taken from the ANSI code page, as UTF-16 (least
  // significant byte first) to the file; the characters written, 0 without
  // a file or text.
  virtual int WriteFlashString(std::FILE* file, const char* text);
  // The Flash container settings: a copy of a non-empty text; a missing or
  // empty one leaves the setting as it was.
  void SetFlashPropDumpPre(const char* s) { SetIfGiven(m_flashPropDumpPre, s); }
  const char* GetFlashPropDumpPre() const { return m_flashPropDumpPre.Get(); }
  void SetFlashPropDumpPost(const char* s) { SetIfGiven(m_flashPropDumpPost, s); }
  const char* GetFlashPropDumpPost() const { return m_flashPropDumpPost.Get(); }
  void SetFlashContainerName(const char* s) { SetIfGiven(m_flashContainerName, s); }
  const char* GetFlashContainerName() const { return m_flashContainerName.Get(); }
  void SetFlashContainerSrcPath(const char* s) { SetIfGiven(m_flashContainerSrcPath, s); }
  const char* GetFlashContainerSrcPath() const { return m_flashContainerSrcPath.Get(); }
  void SetFlashObjSrcPatRSLPath(const char* s) { SetIfGiven(m_flashObjSrcRslPath, s); }
  const char* GetFlashObjSrcPatRSLPath() const { return m_flashObjSrcRslPath.Get(); }
  void SetFlashLockProp(const char* s) { SetIfGiven(m_flashLockProp, s); }
  const char* GetFlashLockProp() const { return m_flashLockProp.Get(); }
  // Creates the folder path + sub-folder (joined as given); 0 when either
  // is missing.
  static int MakeFlashFolder(const char* path, const char* subFolder);
  // Empties and removes the folder path (+ separator + sub-folder), with
  // its sub-folders first when recurse is set; 0 when the path is missing.
  static int RemoveFlashFolder(const char* path, const char* subFolder, int recurse);
  // The text with "&" as "&amp;" and "'" as "&apos;" (a new string).
  static char* FormatPageName(const char* text);
  // Copies a file into the output behind the compiled-file frame (kind 36
  // unless the writer says otherwise); the CRC in *crc.
  void CopyFileWithHeader(const char* source, const char* name, int unused, DWORD* crc, CPANELFileHeader* writer);

  // Duplicates the focus records of a subpage reference's focus join in
  // each of the five focus lists, moved by the reference's offset.
  void SetOffsetObject(const CSubrefOffsetObject* record);
  // A copy of the list's first original record of the focus join (one
  // with a pulse or target in select mode), its joins moved by the offset
  // and given the enter list and forward entries; none when there is none.
  static CPanelMsgScript* DuplicatScript(int focusJoin, CPanelMsgScript* list, const int* enterList, int enterCount,
                                         int offset, int forwardConditionJoin, int forwardIndex, int forwardEntryCount,
                                         const void* forwardEntries, int selectMode);

  // ---- embedded applications and widgets ----
  // Each keeps a copy of the record, appended in the order given.
  void SetEmbedApp(const CEmbedAppObj* record);
  void SetWidgetApp(const CWidgetObj* record);

  // ---- hard keys ----
  void InitialHardKeys(int count);
  void SetHardKeys(int join, const char* pageFlip, int index, int pageFlipValue, int extraValue);
  const char* GetHardKeys(const void* unused, int index) const;
  int IsHardKeysPageNeeded() const;
  virtual void ExportHardKeys();

  // ---- image names ----
  // The name under which a converted image is stored: the base name, a
  // bracketed group of its rendering (size, depth, transparency, dither,
  // colours) and the extension. A new string (FreeString).
  char* GenerateIamgeName(const char* imageName, int bitsPerPixel, int transparency, int dither,
                          unsigned long ditherStyle, RECT rect, COLORREF first, COLORREF second, COLORREF third,
                          int last) const;
  // The panel's built-in image id for the file's base name; 0 for none.
  virtual int GetBuildInImageID(const char* imageName);

  // ---- output folders ----
  // Output folder: the project name with its extension replaced by "pnl"
  // ("Odn" for compiler type 5); at font scale level 16 or 18 also the
  // common, Type-3 font and legacy font folders inside it. 0 when the
  // project name has no extension or a folder cannot be created.
  int SetOutputFilesPath();
  // A family that stages its files in a folder of its own names it here,
  // so that the files written through the common frame land there too.
  void SetOutputFolder(const char* folder);
  void ClearOutputPath();
  // Writes a compile's single output file whole: one that cannot be
  // written is reported, counted as an error and fails the project. True
  // when it was written.
  bool WriteWholeOutputFile(const std::string& nativePath, const std::vector<BYTE>& bytes);
  const char* GetOutputFolder() const { return m_outputFolder.Get(); }
  const char* GetOutputExt() const { return m_outputExt.Get(); }
  const char* GetCommonFolder() const { return m_commonFolder.Get(); }
  const char* GetLegacyFontFolder() const { return m_legacyFontFolder.Get(); }
  const char* GetType3FontFolder() const { return m_type3FontFolder.Get(); }
  static char* SetZipFolder(char* old, const char* name);
  static char* SetFlashZipFolder(char* old, const char* name, const char* prefix);
  static int GetFlashZipName(const char* name);
  static int IsAntiAliasFont(const char* fontFileName);
  // Where a file of the given name is written (native path), or none when
  // the name would leave the output folders. A name that carries a folder
  // of a manifest part is written as "~.Manifest.dat" there.
  std::optional<std::string> OutputPathOf(const char* name, bool& recordIsManifest) const;
  // Notes a file written by this compile (removed when the compile fails).
  void NoteOutputFile(const std::string& nativePath);
  // The bytes of a file just written whole (native path): the packaging
  // takes them from here instead of reading the file back. A file written
  // anew or removed is forgotten. A file held only in memory (onDisk
  // false) has no file yet; time is the file time it gets when written.
  void KeepFileBytes(const std::string& nativePath, std::vector<BYTE> bytes, bool onDisk = true,
                     std::time_t time = static_cast<std::time_t>(-1));
  void ForgetFileBytes(const std::string& nativePath);
  // The kept bytes of the file, handed over (and forgotten), when the file
  // is held only in memory or still has their size on disk; false
  // otherwise. *heldOnly (when given) tells that no file exists.
  bool TakeFileBytes(const std::string& nativePath, std::vector<BYTE>& out, bool* heldOnly = nullptr);

  // While a package is written anew, the files of the compile are held in
  // memory until the package takes them in: no staging file is created,
  // written, read back and removed. Their names are still noted for the
  // rollback. Files the package does not take are written out when the
  // package is done (or before an existing package is updated).
  bool IsHoldingFilesInMemory() const { return m_holdFilesInMemory; }
  // The file (native path) exists only in memory.
  bool IsHeldInMemoryOnly(const std::string& nativePath) const;
  // Appends to a file held in memory; false when the file is not held so.
  bool AppendToHeldFile(const std::string& nativePath, const void* bytes, std::size_t count);
  // Writes a file held in memory to another path; false when the file is
  // not held so or the write failed.
  bool WriteHeldFileTo(const std::string& nativePath, const std::string& targetNative) const;
  // Writes every file held only in memory to its place and stops holding
  // new ones; false when a file could not be written (reported).
  bool WriteHeldFiles();

  // One-time image hooks (the generic compile uses none of them).
  char* GetOneTimeImageSourceFile(const char* name) const;
  char* GetOneTimeImageTargetFile(const char* name) const;
  int CopyOneTimeImage(const char* name, long* size) const;
  char* GetOneTimeImageData(const char* name, long* size) const;
  void CopyImageFile2OneTimeImage(const char* name) const;

  // ---- project settings and lists ----
  void IniInterlockGroup(int count);
  void SetInterlockGroup(const char* name, int index, int memberCount, const int* joins);
  void IniSequenceGroup(int count);
  void SetSequenceGroup(int triggerJoin, int index, const char* members);
  void SetConfig(const char* text);
  const char* GetConfig() const;
  void SetRefreshRate(const char* text);
  int GetRefreshRate() const { return m_refreshRate; }
  void IniPadArea(int count);
  void SetPadData(int index, int a, int b, int c, int d);
  int WritePadData2Buf(int first, int second, BYTE*& at) const;
  static int GetCommTypeValue(int type, int value);
  void SetTranslucent(int percent) { m_translucent = percent; }
  int GetTranslucent() const { return m_translucent * 65535 / 100; }
  void SetAdditionalOutput(int output, int first, int second);
  void GetAdditionalOutput(int output, int& first, int& second) const;

  // ---- plain settings ----
  void SetVideo(int v) { m_video = v; }
  int IsVideo() const { return m_video; }
  void SetRGB(int v) { m_rgb = v; }
  int IsRGB() const { return m_rgb; }
  void SetPadType_1(int v) { m_padType[0] = v; }
  int GetPadType_1() const { return m_padType[0]; }
  void SetPadType_2(int v) { m_padType[1] = v; }
  int GetPadType_2() const { return m_padType[1]; }
  void SetComm_1(int v) { m_comm[0] = v; }
  int GetComm_1() const { return m_comm[0]; }
  void SetComm_2(int v) { m_comm[1] = v; }
  int GetComm_2() const { return m_comm[1]; }
  void SetSerialNum_1(int v) { m_serialNum[0] = v; }
  int GetSerialNum_1() const { return m_serialNum[0]; }
  void SetSerialNum_2(int v) { m_serialNum[1] = v; }
  int GetSerialNum_2() const { return m_serialNum[1]; }
  void SetDeviceID_1(int v) { m_deviceId[0] = v; }
  int GetDeviceID_1() const { return m_deviceId[0]; }
  void SetDeviceID_2(int v) { m_deviceId[1] = v; }
  int GetDeviceID_2() const { return m_deviceId[1]; }
  void SetPadArea(int v) { m_padArea = v; }
  int GetPadArea() const { return m_padArea; }
  int GetToalPadArea() const { return m_padAreaCount; }
  void SetInsertRemapFile(int v) { m_insertRemapFile = v; }
  int IsInsertRemapFile() const { return m_insertRemapFile; }
  void SetRemapFile(const char* s) { m_remapFile.Set(s); }
  const char* GetRemapFile() const { return m_remapFile.Get(); }
  void SetWarningMsg(const char* s) { m_warningMsg.Set(s); }
  const char* GetWarningMsg() const { return m_warningMsg.Get(); }
  void SetHeartBeatTime(int v) { m_heartBeatTime = v; }
  int GetHeartBeatTime() const { return m_heartBeatTime; }
  void SetKeyboard(int v) { m_keyboard = v; }
  int IsKeyboard() const { return m_keyboard; }
  void SetKeyboardSerialJoin(int v) { m_keyboardSerialJoin = v; }
  int GetKeyboardSerialJoin() const { return m_keyboardSerialJoin; }
  void SetSoundPageFlag(int v) { m_soundPageFlag = v; }
  int GetSoundPageFlag() const { return m_soundPageFlag; }
  int GetMaxHardKeys() const { return static_cast<int>(m_hardKeys.size()); }
  // Hard key i of the table (from 0): its page-flip name (null for none),
  // its join and its page-flip value; false outside the table.
  bool GetHardKeyEntry(int index, const char** pageFlip, int* join, int* pageFlipValue) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_hardKeys.size()) return false;
    const auto& k = m_hardKeys[static_cast<std::size_t>(index)];
    if (pageFlip) *pageFlip = k.hasPageFlip && !k.pageFlip.empty() ? k.pageFlip.c_str() : nullptr;
    if (join) *join = k.join;
    if (pageFlipValue) *pageFlipValue = k.pageFlipValue;
    return true;
  }
  void SetConnectionJoin(int v) { m_connectionJoin = v; }
  int GetConnectionJoin() const { return m_connectionJoin; }
  void SetAnnotationJoin(int v) { m_annotationJoin = v; }
  int GetAnnotationJoin() const { return m_annotationJoin; }
  void SetOtherJoin(int v) { m_otherJoin = v; }
  int GetOtherJoin() const { return m_otherJoin; }
  void SetScreenCaptureJoin(int v) { m_screenCaptureJoin = v; }
  int GetScreenCaptureJoin() const { return m_screenCaptureJoin; }
  void SetSimulateMode(int v) { m_simulateMode = v; }
  int IsSimulateMode() const { return m_simulateMode; }
  void SetKeyClick(int v) { m_keyClick = v; }
  int HasKeyClick() const { return m_keyClick; }
  void SetSoundPage(int v) { m_soundPage2 = v; }
  int HasSoundPage() const { return m_soundPage2; }
  void SetSaveAsCompileOnly(int v) { m_saveAsCompileOnly = v; }
  int IsSaveAsCompile() const { return m_saveAsCompileOnly; }
  void SetPGN(int v) { m_png = v; }
  int IsPNG() const { return m_png; }
  void SetResolutionX(int v) { m_resolutionX = v; }
  int GetResolutionX() const { return m_resolutionX; }
  void SetResolutionY(int v) { m_resolutionY = v; }
  int GetResolutionY() const { return m_resolutionY; }
  void SetFocusJoin(int v) { m_focusJoin = v; }
  int GetFocusJoin() const { return m_focusJoin; }
  void SetDefaultWinLayoutIndex(int v) { m_defaultWinLayoutIndex = v; }
  int GetDefaultWinLayoutIndex() const { return m_defaultWinLayoutIndex; }
  void SetOSDType(int v) { m_osdType = v; }
  int GetOSDType() const { return m_osdType; }
  void SetMousePointerType(int v) { m_mousePointerType = v; }
  int GetMousePointerType() const { return m_mousePointerType; }
  void SetResolution(const char* s) { m_resolution.Set(s); }
  const char* GetResolution() const { return m_resolution.Get(); }
  void SetCompileTarget(const char* s) { m_compileTarget.Set(s); }
  const char* GetCompileTarget() const { return m_compileTarget.Get(); }
  int GetPrerenderFlag() const { return m_prerender; }
  int IsType3Fallback() const { return m_type3Fallback; }
  void SetType3Fallback(int v) { m_type3Fallback = v; }

 protected:
  // The compile-wide text-font list and the system-font list. The text
  // writers register the fonts their texts use; turning them into font
  // files is not built yet, so a compile that registered a font fails with
  // a "not built" compile error (and the list is emptied). Virtual, like
  // the output files below.
  virtual int CompileTextFonts(const char* projectName);
  void FreeTextFonts();
  void FillAllFontsInSystem();
  // The files that describe the package, and the package itself. A file
  // that cannot be written is a compile error. Virtual, so that a test can
  // read the output folder before the package takes the files in.
  virtual int CreateLoadLogic();
  virtual int CreateInfoPage();
  virtual int WriteWindowLayout2File();
  virtual int WritePopupWindows2File();
  virtual int CreateManitestPage();
  virtual int PackageOutput();
  // Whether the generic package takes in every file this conversion
  // stages, so that they may be held in memory while the package is
  // written anew. Only the generic conversion itself: a family (or a test)
  // deriving from it may read its staged files from disk.
  virtual bool PackagesStagedFiles() const;
  // The package is changed in a working copy (PackageArchivePath) that
  // replaces it when committed; a rollback drops the copy.
  void BeginPackageWork();
  void CommitPackageWork();
  void RollbackPackageWork();

 private:
  static void SetIfGiven(qv::OwnedText& field, const char* s) {
    if (s && *s) field.Set(s);
  }
  // Keeps the previous output until the new one is complete. Committing
  // answers false (and puts the previous output back) when a file the
  // compile still held could not be written.
  void BeginOutputTransaction();
  bool CommitOutput();
  void RollbackOutput();
  // At the start of the compile: holds the staged files in memory when the
  // package will be written anew.
  void DecideHoldingFiles();
  std::unique_ptr<CPanelPageConversion> NewInternalPage(const char* name);
  void AppendSignal(std::vector<DWORD>& group, DWORD signal, DWORD value) const;

  std::unique_ptr<CPanelPageConversion> m_infoPage;
  std::unique_ptr<CPanelPageConversion> m_soundPage;
  std::unique_ptr<CPanelPageConversion> m_initialSignalsPage;
  std::unique_ptr<CPanelPageConversion> m_hardKeyPage;
  std::unique_ptr<CPanelLogic> m_logic;
  CEmbedAppObj* m_embedAppList = nullptr;
  CDataBlock* m_missingFontList = nullptr;
  CDataBlock* m_systemFontList = nullptr;
  CWidgetObj* m_widgetList = nullptr;
  CScriptObjInfo* m_scriptObjList = nullptr;
  CScriptObjInfo* m_scriptObjLast = nullptr;
  CFlashObjInfo* m_flashObjList = nullptr;
  CDataBlock* m_windowLayoutList = nullptr;
  CDataBlock* m_popupList = nullptr;
  CDataBlock* m_subpageFocusList = nullptr;
  CPanelMsgScript* m_navigation[kNavListCount] = {};
  CFileEntry* m_fileList = nullptr;
  int m_fileCount = 0;
  int m_type3Fallback = 0;
  int m_prerender = 0;
  std::time_t m_time = 0;
  SYSTEMTIME m_savedSystemTime{};
  int m_video = 0;
  int m_rgb = 0;
  int m_finalPhaseCount = 0;
  int m_padType[2] = {0, 0};
  int m_comm[2] = {0, 0};
  int m_serialNum[2] = {0, 0};
  int m_deviceId[2] = {0, 0};
  int m_padArea = 0;
  int m_insertRemapFile = 0;
  qv::OwnedText m_remapFile;
  qv::OwnedText m_warningMsg;
  int m_heartBeatTime = 5;
  int m_keyboard = 0;
  int m_keyboardSerialJoin = 0;
  int m_soundPageFlag = 0;
  struct HardKeyEntry {
    std::string pageFlip;  // empty: no page flip
    bool hasPageFlip = false;
    int join = 0;
    int pageFlipValue = 0;
    int extraValue = 0;
  };
  std::vector<HardKeyEntry> m_hardKeys;
  std::vector<int> m_videoInputs;
  long long m_archiveContentSize = 0;
  std::string m_packageFinal;     // program text
  qv::PendingFile m_packageWork;  // the working copy, when one is open
  int m_connectionJoin = 0;
  int m_annotationJoin = 0;
  int m_otherJoin = 0;
  int m_screenCaptureJoin = 0;
  long m_maxFileSize = 0;
  int m_simulateMode = 0;
  qv::OwnedText m_fileZipedPath;
  int m_keyClick = 0;
  int m_soundPage2 = 0;
  int m_saveAsCompileOnly = 0;
  int m_png = 0;
  int m_config = 0;
  int m_refreshRate = 0;
  int m_resolutionX = 0;
  int m_resolutionY = 0;
  std::vector<int> m_padTable;  // four values per entry
  int m_padAreaCount = 2;
  int m_translucent = 0;
  int m_focusJoin = 0;
  int m_defaultWinLayoutIndex = 0;
  int m_osdType = 0;
  int m_mousePointerType = 0;
  qv::OwnedText m_resolution;
  qv::OwnedText m_compileTarget;
  qv::OwnedText m_commonFolder;
  qv::OwnedText m_legacyFontFolder;
  qv::OwnedText m_type3FontFolder;
  qv::OwnedText m_outputFolder;
  qv::OwnedText m_outputExt;
  int m_additionalOutput[3][2] = {{0, 0}, {0, 0}, {0, 0}};
  qv::OwnedText m_flashPropDumpPre;
  qv::OwnedText m_flashPropDumpPost;
  qv::OwnedText m_flashContainerName;
  qv::OwnedText m_flashContainerSrcPath;
  qv::OwnedText m_flashObjSrcRslPath;
  qv::OwnedText m_flashLockProp;
  qv::OwnedText m_oneTimeImageSource;
  qv::OwnedText m_oneTimeImageTarget;

  // The output being written: the previous output waits in the backup
  // folder until the new one is complete.
  bool m_outputPending = false;
  std::string m_outputNative;
  std::string m_backupNative;
  std::vector<std::string> m_writtenFiles;
  std::vector<std::string> m_createdFolders;
  struct KeptFile {
    std::vector<BYTE> bytes;
    bool onDisk = true;
    std::time_t time = static_cast<std::time_t>(-1);
  };
  std::unordered_map<std::string, KeptFile> m_keptFileBytes;
  bool m_holdFilesInMemory = false;
};

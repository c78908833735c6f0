// The runtime-panel target family: the project conversions that compile a
// project for the PC runtime (CVelkorProjectConversion) and for the ODN
// devices (COdnProjectConversion, odn.h), and what the two share.
//
// The compiled records travel from the controls and pages to the project in
// four block lists: page records, image records, sound records and font
// records. Images, sounds and fonts are stored once each (a record whose
// bytes equal a stored one is dropped); the lists keep their blocks in the
// order of first use. Every count and length that the display list carries
// is taken from what was actually written: a list of more records than a
// 16-bit count holds, or a text longer than a 16-bit length holds, fails the
// compile with the page and object named, so a compiled display list is
// always one that the runtime's bounded reader accepts.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "qvconvert/datablock.h"
#include "qvconvert/panelproject.h"

class CPanelPageConversion;
namespace qv::velkor {
class ByteWriter;
}
namespace qv::zip {
class DeflateAhead;
}

// A block list whose blocks are stored once: AddUnique keeps the first of
// equal blocks. Counting and finding are constant time, so projects with
// thousands of images compile in linear time.
class CUniqueBlockList {
 public:
  CUniqueBlockList() = default;
  CUniqueBlockList(const CUniqueBlockList&) = delete;
  CUniqueBlockList& operator=(const CUniqueBlockList&) = delete;
  ~CUniqueBlockList() { Clear(); }

  // Takes the block over: stored at the end of the list, or deleted when an
  // equal block is stored already. The index of the stored block (of the
  // first of the equal ones).
  int AddUnique(CDataBlock* block);
  // Takes the block over and stores it at the end of the list.
  int Append(CDataBlock* block);
  CDataBlock* Head() const { return m_head; }
  int Count() const { return m_count; }
  unsigned long long TotalSize() const { return m_totalSize; }
  void Clear();

 private:
  // A stored block and its index.
  struct Indexed {
    const CDataBlock* block;
    int index;
  };
  static std::size_t Hash(const CDataBlock* b);
  // Hashes the blocks stored by Append since the last AddUnique: a list
  // that only ever appends (the page records) hashes none of its bytes.
  void IndexAppended();
  CDataBlock* m_head = nullptr;
  CDataBlock* m_tail = nullptr;
  int m_count = 0;
  unsigned long long m_totalSize = 0;
  std::unordered_multimap<std::size_t, Indexed> m_index;
  const CDataBlock* m_lastIndexed = nullptr;  // the last block in m_index
  int m_indexed = 0;                          // the blocks in m_index
};

// What the two project conversions of the family share: the four block
// lists, the compiled image names, the embedded-application and widget
// records and the checks of the display list's limits.
class CRuntimeProjectConversion : public CPanelProjectConversion {
 public:
  CRuntimeProjectConversion();
  ~CRuntimeProjectConversion() override;

  CUniqueBlockList& GetPageList() { return m_pages; }
  CUniqueBlockList& GetImageList() { return m_images; }
  CUniqueBlockList& GetSoundList() { return m_sounds; }
  CUniqueBlockList& GetFontList() { return m_fonts; }
  // The page records written so far.
  int GetPagesWritten() const { return m_pages.Count(); }

  // A compiled image name that carries the conversion parameters, so that
  // one image converted two ways gives two names and one image converted
  // one way gives one name. The extension of the source name is kept (the
  // runtime and the image writer choose by it). The caller frees the name.
  char* GenerateIamgeName(const char* imageName, int colourDepth, int transparencyFlag, int ditherFlag,
                          unsigned long ditherStyle, RECT imageRect, COLORREF background, COLORREF foreground,
                          COLORREF transparent, int flag) const;

  // Images converted by this compile, by compiled name + ".qvimg" (compared
  // without regard to case), with the transparent colour recorded for each.
  bool IsImageConverted(const char* key, DWORD* transparentColour = nullptr) const;
  void NoteImageConverted(const char* key, DWORD transparentColour);

  // The embedded applications, widgets, scripted and Flash objects of the
  // project; each record is taken over (freed with the project).
  void SetEmbedApp(CEmbedAppObj* app);
  void SetWidgetApp(CWidgetObj* widget);
  void AddScriptObjInfoToList(CScriptObjInfo* info);
  void AddFlashObjInfoToList(CFlashObjInfo* info);
  CEmbedAppObj* GetEmbedApps() const { return m_embedApps; }
  CWidgetObj* GetWidgets() const { return m_widgets; }

  // The navigation mode of the panel (pnlGetNavigation), asked once per
  // compile; 2 adds the key-navigation data.
  int GetNavigationMode() const;
  // A failure of the compile that names a page and an object: counted as an
  // error and sent as "CompileError" (code 10) in the form
  // "[page]:[object]:text".
  void ReportRecordError(const char* page, const char* object, const char* text);
  // The first failure reported for the display list, or empty.
  const std::string& GetFirstRecordError() const { return m_firstRecordError; }

  // Stores one converted image as the family does: the runtime family as an
  // image record of the display list (the default here does nothing), the
  // ODN family as an image file. The transparent colour to write.
  virtual unsigned long WriteImageFile(CImageResource* image, const char* name, CPanelPageConversion* page,
                                       int transparent, int dither, unsigned long ditherStyle, int copyMode,
                                       int compress, unsigned long transparentColor, RECT target,
                                       unsigned long background, unsigned long foreground);

  // The runtime family's own missing-font list (faces in the order found).
  void AddMissingFont(const char* face);
  const std::vector<std::string>& GetMissingFonts() const { return m_missingFonts; }

 protected:
  // The embedded-application records of the runtime family (Part of the
  // display list after the fonts).
  void WriteEmbedAppRecords(std::vector<BYTE>& out) const;
  void WriteWidgetRecords(std::vector<BYTE>& out) const;
  // The fields of the project record from the version to the first page's
  // name: the version, the key-feedback, mute and click-mute joins, the
  // project's join, the debug and tool-tip flags, and the gateway's port
  // and address.
  void WriteProjectSettings(qv::velkor::ByteWriter& w, const char* firstPage) const;
  // The compile's saved time as the project record dates it: year, month,
  // day, hour and minute in twelve digits ("YYYYMMDDhhmm").
  std::string SavedTimeStamp() const;
  // Converts the page of the sound manager through `page`, the family's own
  // page conversion: a blank white 320 x 240 page without a join.
  static void ConvertSoundManagerPage(CPanelPageConversion& page);

  CUniqueBlockList m_pages;
  CUniqueBlockList m_images;
  CUniqueBlockList m_sounds;
  CUniqueBlockList m_fonts;
  CEmbedAppObj* m_embedApps = nullptr;
  CWidgetObj* m_widgets = nullptr;
  std::unordered_map<std::string, DWORD> m_convertedImages;
  std::vector<std::string> m_missingFonts;
  std::string m_firstRecordError;
  mutable int m_navigationMode = -1;
};

class CVelkorProjectConversion : public CRuntimeProjectConversion {
 public:
  CVelkorProjectConversion();
  ~CVelkorProjectConversion() override;

  int BeginConvertProject() override;
  int Convert() override { return 1; }
  int EndConvertProject() override;
  // The project's archive for panel type 8, else the display list.
  std::string GetCompiledOutput() const override;
  // The runtime-files folder, a separator and the name (new string; the old
  // one is released).
  char* GetFullFilePath(char* old, const char* relativeName) override;
  // The folder of the running design program, a separator and the name.
  char* GetFilePath(char* old, const char* relativeName);
  void ExportScriptInfo(const char* folder) override;

  // ---- settings ----
  CDataBlock* GetDataList() const { return m_pages.Head(); }
  void SetMainHtmFileName(const char* s) { m_mainHtm = CopyString(m_mainHtm, s); }
  const char* GetMainHtmFileName() const { return m_mainHtm; }
  void SetProjectHtmFileName(const char* s) { m_projectHtm = CopyString(m_projectHtm, s); }
  const char* GetProjectHtmFileName() const { return m_projectHtm; }
  void SetSimulationDir(const char* s) { m_packageFolder = CopyString(m_packageFolder, s); }
  const char* GetSimulationDir() const { return m_packageFolder; }
  // Borrowed: the caller keeps the texts alive during the compile.
  void SetPrjHtmlBeforeXCtrlText(const char* s) { m_htmlBefore = s; }
  void SetPrjHtmlAfterXCtrlText(const char* s) { m_htmlAfter = s; }
  void SetDefaultGatway(const char* s) { m_defaultGateway = CopyString(m_defaultGateway, s); }
  const char* GetDefaultGatway() const { return m_defaultGateway; }
  void SetKioskMode(int v) { m_kiosk = v; }
  int IsKioskMode() const { return m_kiosk; }
  void SetRightClick(int v) { m_rightClick = v; }
  int IsRightClick() const { return m_rightClick; }
  void SetRightClickSimulation(int v) { m_rightClickSimulation = v; }
  int IsRightClickSimulation() const { return m_rightClickSimulation; }
  void SetRightClickSimPeriod(int v) { m_rightClickSimPeriod = v; }
  int GetRightClickSimPeriod() const { return m_rightClickSimPeriod; }
  // 1 when the package carries the 64-bit runtime: never for panel type 8,
  // else when the runtime files hold "Velkor-PC/velkordraw64.dll".
  void Set64Bit();
  int Get64Bit() const { return m_64Bit; }
  // The runtime-files folder: the machine setting "VELKOR" of the key
  // "SOFTWARE\Norvane\Device Database\Apps", else the program's folder.
  void SetDefaultDLlsPath();
  const char* GetDefaultDLlsPath() const { return m_runtimeFiles; }
  void SetTotalAdditionGateway(int n);
  int GetTotalAdditionGateway() const { return m_gatewayCount; }
  void SetAddittonGateway(int index, const char* alias, const char* address, const char* port);
  const char* GetAdditionAlias(int i) const;
  const char* GetAdditionIPAddress(int i) const;
  const char* GetAdditionPort(int i) const;
  // 0 "Executable - PC", 1 "Executable - HPC", 2 "Executable - PPC", 3 "Browser".
  int GetOutputKind() const { return m_outputKind; }
  // The folder of the display list, the start file and the settings files.
  std::string ProgramFolder() const;
  // The display list's file name ("<project>.qvx").
  std::string DisplayListName() const;

  // ---- the display list and the start file ----
  void WriteProjectHeader();
  int ExportAllPages();
  int ExportImages();
  int ExportSounds();
  void WriteFontInfo();
  void ExportEmbededAppObj();
  void ExportNewMembers();
  void ExportWidgets();
  void ExportNewMembers2();
  // The start file; false (reported, the compile failed) when it cannot be
  // written.
  bool WriteDataFile();
  unsigned long GetTotalFileSize(int extra) const;
  // The blank-free version text of a runtime file, or null (new string; the
  // old one is released).
  char* GetFileVersion(char* old, const char* fileName);

  // ---- the package files ----
  void CopyFiles2SimulationDir();
  void CopyFiles2XWebDir();
  void CreateVelkorIniFile();
  void CreateGatewayIniFile();
  void WriteConfigFile();
  void WriteMainHtmFile();
  void ProjectHtmFile();
  void CreateSoundPage();
  int CreateZozFile();

 protected:
  void CreateSimulationDir(const char* kindFolder);
  // Adds bytes to the display list, which is written to its file whole once
  // complete; false when the file could not be made.
  bool WriteOut(const void* bytes, std::size_t n);
  // The bytes of a file of the package, deflated for the archive of panel
  // type 8 on threads while the compile goes on and writes them: the
  // archive takes them from here instead of reading the file back. Returns
  // the bytes (the deflate's) to write.
  const std::vector<std::uint8_t>& DeflateAheadForPackage(const std::string& path, std::vector<std::uint8_t> bytes);
  // The deflate of a file of the package folder given to
  // DeflateAheadForPackage and not written over since; null for others.
  qv::zip::DeflateAhead* DeflatedAhead(const std::string& nativePath) const;
  // A file written over (or not written): the archive reads it.
  void ForgetDeflatedAhead(const std::string& path);
  // A record count, 16 bits most significant byte first.
  bool WriteCount(int count);
  int IsCanceled() const;
  void WriteFileVersion(std::vector<BYTE>& out, const char* fileName, int noVersion);

  std::FILE* m_displayList = nullptr;
  std::vector<std::uint8_t> m_displayBytes;
  std::string m_displayListPath;
  // The files written ahead, by native path.
  std::vector<std::pair<std::string, std::unique_ptr<qv::zip::DeflateAhead>>> m_deflatedAhead;
  char* m_mainHtm = nullptr;
  char* m_packageFolder = nullptr;
  char* m_projectHtm = nullptr;
  const char* m_htmlBefore = nullptr;
  const char* m_htmlAfter = nullptr;
  int m_outputKind = 0;
  char* m_runtimeFiles = nullptr;
  int m_gatewayCount = 0;
  char* m_defaultGateway = nullptr;
  std::vector<char*> m_gatewayAliases;
  std::vector<char*> m_gatewayAddresses;
  std::vector<char*> m_gatewayPorts;
  int m_kiosk = 0;
  int m_rightClick = 0;
  int m_rightClickSimulation = 0;
  int m_rightClickSimPeriod = 1;
  int m_64Bit = 0;
};

// The ODN family of the runtime-panel target: devices that run a display
// list of their own and take the compiled project as one package archive.
// Pages, images, fonts and sounds become files of their own in the staging
// folder; the display list carries an entry (name and size) for each; the
// device settings files, the file information, the hard-key page and the
// Flash environment complete the package, which is packed into the ".qvz"
// archive.
#pragma once

#include <string>
#include <vector>

#include "qvconvert/velkorcontrols.h"
#include "qvconvert/velkorpage.h"
#include "qvconvert/velkorproject.h"

class COdnPageConversion;

class COdnProjectConversion : public CRuntimeProjectConversion {
 public:
  COdnProjectConversion();
  ~COdnProjectConversion() override;

  int BeginConvertProject() override;
  // The same without a progress dialog: 1 when the output can be created
  // (the staging folder made), else 0.
  int BeginConvertProjectQ();
  int Convert() override { return 1; }
  int EndConvertProject() override;
  virtual void SetZipedFilePath();
  void ExportScriptInfo(const char* folder) override;
  void ExportFlashInfo(const char* folder) override;

  void SetVideoSourceJoin(unsigned long v) { m_videoSourceJoin = v; }
  unsigned long GetVideoSourceJoin() const { return m_videoSourceJoin; }
  void SetDefaultOutput(unsigned char v) { m_defaultOutput = v; }
  unsigned char GetDefaultOutput() const { return m_defaultOutput; }
  // Annotation settings ("Annotation.ini"); an index outside the table is
  // ignored.
  void SetFontName(int index, const char* name);
  void SetFontSize(int index, int size);
  void SetColor(int index, unsigned long colour);
  void SetFillColor(int index, unsigned long colour);
  void SetLineThinkness(int index, int thickness);
  // Copies a file of a source folder into the "swf" folder; 0 only when
  // asked to copy only a present file and it is missing.
  int CopyFlashFiles(const std::string& sourceFolder, const std::string& folder, const std::string& name,
                     int reportFailure, int onlyIfPresent);
  // The web variant's companions of the Flash environment, in the "swf"
  // folder of the package: the manifest, the configuration line, the
  // dimensions file and "Environment.zip", which takes "Environment.xml"
  // (the file leaves the folder once packed).
  void CreateFlashManifestFile();
  // The configuration line naming the web start page, as a package file.
  void WriteConfigFile(const std::string& name);
  int IsEmbeddedAppMemoryAdded(int type) const;
  void SetEmbeddedAppMemoryAdded(int type);
  // The hard keys of the project ("~.HardKey.qvpage").
  void InitialHardKeys(int count);
  void SetHardKeys(int join, const char* pageFlip, int index);

  // 1 when a listed file has the name (whole, or after its last folder).
  int IsFileAlreadyInFileList(const char* name) const;
  unsigned long GetTotalFileSize(int extra) const;
  // The display list in one piece (its leading fields are the runtime
  // family's project record).
  void WriteProjectHeader();
  int IsDisplayListWritten() const { return m_displayListWritten; }
  std::vector<BYTE> BuildEmbedAppRecords() const;

  // The package files.
  void CreateSoundPage();
  void CreateIniFile();
  void CreateIniFileForHMDX10();
  void CreateHardkeys();
  void CreateFileInfo();
  // On a save-as compile: "~.FileInfo.dat" made anew from the entries of
  // the existing package archive (itself left out) and put into it.
  void UpdateFileInfo();
  int CreateQvzFile();
  // The working files of a compile that was cancelled: the listed files and
  // the rich pages' tree go from the working folder, then the folders
  // left empty.
  void DiscardStagedFiles();
  // The name in the archive of a file of the compile's file list: its path
  // inside the staging folder, '/' between folders.
  std::string ArchiveName(const char* listed) const;
  // The folder of the package's files (ends with a separator) and the
  // archive.
  const std::string& GetStagingFolder() const { return m_staging; }
  const std::string& GetArchivePath() const { return m_archive; }
  // Writes a file of the package and lists it; false (reported) when it
  // cannot be written.
  bool WritePackageFile(const std::string& name, const void* data, std::size_t size);
  // A file of the package could not be written (the writer's message and
  // its cause): reported, and the compile fails without packing the archive.
  void PackageFileFailed(const std::string& failure, int error);

  unsigned long WriteImageFile(CImageResource* image, const char* name, CPanelPageConversion* page, int transparent,
                               int dither, unsigned long ditherStyle, int copyMode, int compress,
                               unsigned long transparentColor, RECT target, unsigned long background,
                               unsigned long foreground) override;

 private:
  bool IsCanceledNow() const;
  // The begin steps around the progress dialog: the paths first (false
  // when the output cannot be created), the folders and fonts after.
  bool PreparePaths();
  void PrepareOutput();
  // The end of a save-as compile: the package's manifest, file
  // information and (under a new name) info page rewritten in place.
  int EndSaveAsCompile();
  bool IsReducedIniTarget(const char* equivalentType) const;

  std::string m_staging;
  std::string m_archive;
  int m_displayListWritten = 0;
  int m_packageFileFailed = 0;
  unsigned long m_videoSourceJoin = 0;
  unsigned char m_defaultOutput = 0;
  std::string m_fontNames[6];
  int m_fontSizes[6] = {};
  unsigned long m_colours[8] = {};
  unsigned long m_fillColours[8] = {};
  int m_lineThicknesses[6] = {};
  int m_appMemoryAdded[17] = {};
  struct HardKey {
    std::string pageFlip;
    int join = 0;
  };
  std::vector<HardKey> m_hardKeys;
};

// One page or sub-page: a page file of its own and a page entry.
class COdnPageConversion : public CRuntimePageConversion {
 public:
  explicit COdnPageConversion(COdnProjectConversion* project);
  ~COdnPageConversion() override;
  COdnPageConversion(const COdnPageConversion&) = delete;
  COdnPageConversion& operator=(const COdnPageConversion&) = delete;

  int Convert() override;
  int Export() override;
  CPageConversion* CreateCopy() override { return nullptr; }
  // The page file, its entry and its background image.
  void WritePageInfo();
  int AddKeyClickData() override;
  COdnProjectConversion* GetOdnProject() const { return static_cast<COdnProjectConversion*>(m_project); }
};

// The control base of the family: the image and font writers.
class COdnControlConversion : public CVelkorControlConversion {
 public:
  using CVelkorControlConversion::CVelkorControlConversion;
  static unsigned long WriteImageFile(CImageResource* image, const char* name, COdnPageConversion* page,
                                      int transparent, int dither, unsigned long ditherStyle, int copyMode,
                                      int compress, unsigned long transparentColor, RECT target,
                                      unsigned long background, unsigned long foreground);
  // A TrueType font as a font file with a font entry.
  using CVelkorControlConversion::WriteFontData;  // the runtime family's form stays visible
  static void WriteFontData(const char* face, CPanelPageConversion* page);
  CControlConversion* CreateCopy() override { return nullptr; }
  int Convert() override { return 0; }
  int Export() override { return 0; }
};

// The control kinds: the runtime family's records on an ODN page.
class COdnButtonConversion : public CVelkorButtonConversion {
 public:
  using CVelkorButtonConversion::CVelkorButtonConversion;
  int Export() override {
    PrepareControl(1);
    AddEmbeddAppMemoryUsage();
    return 1;
  }
  void AddEmbeddAppMemoryUsage() {}
};
class COdnAnalogGaugeConversion : public CVelkorAnalogGaugeConversion {
 public:
  using CVelkorAnalogGaugeConversion::CVelkorAnalogGaugeConversion;
};
class COdnAnimationConversion : public CVelkorAnimationConversion {
 public:
  using CVelkorAnimationConversion::CVelkorAnimationConversion;
};
class COdnBorderConversion : public CVelkorBorderConversion {
 public:
  using CVelkorBorderConversion::CVelkorBorderConversion;
};
class COdnClockConversion : public CVelkorClockConversion {
 public:
  using CVelkorClockConversion::CVelkorClockConversion;
};
class COdnDigitalGaugeConversion : public CVelkorDigitalGaugeConversion {
 public:
  using CVelkorDigitalGaugeConversion::CVelkorDigitalGaugeConversion;
};
class COdnHexGaugeConversion : public CVelkorHexGaugeConversion {
 public:
  using CVelkorHexGaugeConversion::CVelkorHexGaugeConversion;
};
class COdnImageConversion : public CVelkorImageConversion {
 public:
  using CVelkorImageConversion::CVelkorImageConversion;
};
class COdnLegendConversion : public CVelkorLegendConversion {
 public:
  using CVelkorLegendConversion::CVelkorLegendConversion;
};
class COdnLineConversion : public CVelkorLineConversion {
 public:
  using CVelkorLineConversion::CVelkorLineConversion;
};
class COdnPercentConversion : public CVelkorPercentConversion {
 public:
  using CVelkorPercentConversion::CVelkorPercentConversion;
};
class COdnScriptConversion : public CVelkorScriptConversion {
 public:
  using CVelkorScriptConversion::CVelkorScriptConversion;
};
class COdnSliderConversion : public CVelkorSliderConversion {
 public:
  using CVelkorSliderConversion::CVelkorSliderConversion;
};
class COdnSubPageRefConversion : public CVelkorSubPageRefConversion {
 public:
  using CVelkorSubPageRefConversion::CVelkorSubPageRefConversion;
};
class COdnTextConversion : public CVelkorTextConversion {
 public:
  using CVelkorTextConversion::CVelkorTextConversion;
};
class COdnTimeConversion : public CVelkorTimeConversion {
 public:
  using CVelkorTimeConversion::CVelkorTimeConversion;
};
class COdnVideoConversion : public CVelkorVideoConversion {
 public:
  using CVelkorVideoConversion::CVelkorVideoConversion;
};

// The RGB video window: the video's settings without page jump and ratio.
class COdnRGBVideoConversion : public CVelkorVideoConversion {
 public:
  COdnRGBVideoConversion(CPanelPageConversion* page, int inactiveStateCount, int activeStateCount);
  int Export() override;
  const char* GetControlType() const override { return "RGB Video"; }
  int GetClassID() const override { return 24; }
  int PrepareVideo(int* blockIndex) override;
  void WriteRGBVideoState(CPanelVideoState* state, ByteWriter& w);
};

// A sound: a sound file, a sound entry and a small control record.
class COdnSoundControlConversion : public CVelkorControlConversion {
 public:
  COdnSoundControlConversion(CPanelPageConversion* page, int unused);
  CControlConversion* CreateCopy() override { return nullptr; }
  int Convert() override;
  int Export() override { return 0; }
  const char* GetControlType() const override { return "Sound"; }
  int GetClassID() const override { return 26; }
  void SetFileName(const char* s) { m_fileName = s ? s : ""; }
  const char* GetFileName() const { return m_fileName.c_str(); }
  void SetData(const char* d) { m_data = d; }
  const char* GetData() const { return m_data; }
  void SetDataSize(int n) { m_dataSize = n; }
  int GetDataSize() const { return m_dataSize; }

 private:
  std::string m_fileName;
  const char* m_data = nullptr;
  int m_dataSize = 0;
};

// The compile driver: the design program's side of compiling a project.
// It checks the project, prepares its content, picks the target family
// from what the device database says of the panel, builds and feeds that
// family's project conversion and one page conversion per page and
// subpage, receives every compile message of the conversion library in
// the compile log (counting warnings and errors), and closes each compile
// with its outcome: a banner, the output, the sizes, a summary line and
// the compile stamp file.
//
// One CProjectCompiler compiles one project document; the state that a
// compile keeps (the current conversions, the counters, the canceled flag,
// the pending context, the compiled size) lives in it. Everything runs on
// the calling thread; the conversion library delivers its messages
// synchronously through the compiler (a qv::ICompileSink), and a Cancel of
// the progress view arrives as "CompileCancel".
#pragma once

#include <cstddef>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qvarchive/collections.h"
#include "qvconvert/compilemessages.h"
#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvmodel/pathname.h"

class CPrjDoc;
class CQuorvelApp;
class CPrjItem;
struct CompileBuiltInObjData;
class CDrawObj;
class CProjectConversion;
class CPanelProjectConversion;
class CRuntimeProjectConversion;
class CVelkorProjectConversion;
class CGRNProjectConversion;
class CGRNPageConversion;
class CPageConversion;
class CPanelPageConversion;
class CPanelFlashPageConversion;
class CImageResource;
class CProperty;
class mySWF;
class HARDKEYS;

namespace qv {
class IProgressView;
}

namespace qv::compile {

class CompilePageIndex;

class CCompileLogWindow;

// What the compile asks of the application around it. The defaults suit a
// compile without windows: no configuration tool, no command-line action,
// no keys held, no notices shown and no upload offered.
class ICompileHost {
 public:
  virtual ~ICompileHost() = default;
  // The outside configuration tool drives the program.
  virtual BOOL IsConfigToolMode() const { return FALSE; }
  // The folders of the rich-control packages: 0 the system controls, 1 the
  // user controls, 2 the temporary folder (empty: not known). Without the
  // program around it the folders of the project's rich-page state are used.
  virtual CString GetControlsFolder(const CPrjDoc& project, int which) const;
  // A command-line action drives the program.
  virtual BOOL IsCommandLineAction() const { return FALSE; }
  // The Ctrl key, and the right Ctrl key, are held down.
  virtual BOOL IsControlKeyDown() const { return FALSE; }
  virtual BOOL IsRightControlKeyDown() const { return FALSE; }
  // A firmware notice of the section with its message (empty: the notice's
  // own text).
  virtual void ShowFirmwareNotice(const CString& section, const CString& message) {
    (void)section;
    (void)message;
  }
  // The folder of the page templates of the panels (empty: none).
  virtual CString GetTemplatesFolder() const { return CString(); }
  // The folder of the device database (empty: not known); newer databases
  // keep the panels' built-in projects below it.
  virtual CString GetDatabaseFolder() const { return CString(); }
  // The folder of the panels' built-in images (empty: not known).
  virtual CString GetBuiltInImagesFolder() const { return CString(); }
  // The Upload Project command on the compiled project.
  virtual void UploadProject(CPrjDoc& document) { (void)document; }
  // Why the compile of the project cannot write its output file (empty:
  // it can). Without the program around it only a missing output folder
  // stops the compile.
  virtual CString CheckOutputWritable(const CString& projectPath, const CString& outputPath) const;
  // The time the compile stamps on the files it writes: now.
  virtual std::time_t GetCompileTime() const { return std::time(nullptr); }
  // A numbered compile line of the document (index -1: a progress tick, 0:
  // the compile ended) for the configuration tool.
  virtual void NotifyConfigTool(CPrjDoc& document, int messageIndex, int group) {
    (void)document;
    (void)messageIndex;
    (void)group;
  }
  // The runtime program that Run As starts (empty: there is none): the one
  // the running program's places hold (qvcompile/runtimeprogram.h).
  virtual CString RuntimeProgram() const;
  // The options the runtime program is started with ahead of the project
  // it opens (the design program's settings of it, RuntimeDiscoveryOptions
  // in qvcompile/runas.h); none here: the runtime's own defaults. False
  // with the reason in error when the settings cannot be used.
  virtual bool RuntimeOptions(std::vector<std::string>& options, CString& error) const {
    options.clear();
    error.Empty();
    return true;
  }
};

// The compile texts the driver itself reports.
inline constexpr const char kNoFirstPage[] = "A page in the project must be marked as first.";
inline constexpr const char kFirstPageNotCompiled[] = "The first page must be compiled.";
inline constexpr const char kPageNameNotEnglish[] = "The Page name must be all English.";
inline constexpr const char kCannotCreateOutput[] = "Could not create output files. %s";
inline constexpr const char kBuiltInProjectMissing[] = "The built-in project was not found or is invalid.";
inline constexpr const char kNotBuiltStep[] = "The compile step '%s' is not built yet; the project cannot be compiled.";
inline constexpr const char kBuiltInProjectFailed[] = "The built-in project could not be compiled.";

// The password of the panels' built-in project archives: an application
// setting (section and key below in the INI file) with this default. It is
// handed to the archive reader only and never written to a log.
inline constexpr const char kBuiltInPasswordSection[] = "Properties";
inline constexpr const char kBuiltInPasswordKey[] = "BuiltInProjectPassword";
inline constexpr const char kDefaultBuiltInPassword[] = "583pondwhyr19";
CString BuiltInProjectPassword(const CQuorvelApp& program);

// The key state of the compiles that a held Ctrl key starts in the design
// program (Ctrl: the ZKT family keeps its data file and a panel's built-in
// project is left out; right Ctrl: the GRN family's built-in mode), for
// callers that cannot read a held key: the command line and tests. The
// host answers the keys given here or held on the inner host, and forwards
// everything else.
struct CompileKeys {
  BOOL control = FALSE;
  BOOL rightControl = FALSE;
};
class CKeyedCompileHost : public ICompileHost {
 public:
  CKeyedCompileHost(ICompileHost* inner, CompileKeys keys) : m_inner(inner ? inner : &m_default), m_keys(keys) {}
  BOOL IsConfigToolMode() const override { return m_inner->IsConfigToolMode(); }
  BOOL IsCommandLineAction() const override { return m_inner->IsCommandLineAction(); }
  BOOL IsControlKeyDown() const override {
    return m_keys.control || m_keys.rightControl || m_inner->IsControlKeyDown();
  }
  BOOL IsRightControlKeyDown() const override { return m_keys.rightControl || m_inner->IsRightControlKeyDown(); }
  void ShowFirmwareNotice(const CString& section, const CString& message) override {
    m_inner->ShowFirmwareNotice(section, message);
  }
  CString GetTemplatesFolder() const override { return m_inner->GetTemplatesFolder(); }
  CString GetDatabaseFolder() const override { return m_inner->GetDatabaseFolder(); }
  CString GetBuiltInImagesFolder() const override { return m_inner->GetBuiltInImagesFolder(); }
  void UploadProject(CPrjDoc& document) override { m_inner->UploadProject(document); }
  CString CheckOutputWritable(const CString& projectPath, const CString& outputPath) const override {
    return m_inner->CheckOutputWritable(projectPath, outputPath);
  }
  void NotifyConfigTool(CPrjDoc& document, int messageIndex, int group) override {
    m_inner->NotifyConfigTool(document, messageIndex, group);
  }
  CString GetControlsFolder(const CPrjDoc& project, int which) const override {
    return m_inner->GetControlsFolder(project, which);
  }
  CString RuntimeProgram() const override { return m_inner->RuntimeProgram(); }
  bool RuntimeOptions(std::vector<std::string>& options, CString& error) const override {
    return m_inner->RuntimeOptions(options, error);
  }

 private:
  ICompileHost m_default;
  ICompileHost* m_inner;
  CompileKeys m_keys;
};

class CProjectCompiler : public qv::ICompileSink {
 public:
  // The document, the log that receives the compile's lines (not owned;
  // may be null: then nothing is logged or counted, as without a log
  // window), the progress view (not owned; may be null) and the host (not
  // owned; null: the defaults above).
  CProjectCompiler(CPrjDoc& document, CCompileLogWindow* log, qv::IProgressView* progress = nullptr,
                   ICompileHost* host = nullptr);
  CProjectCompiler(const CProjectCompiler&) = delete;
  CProjectCompiler& operator=(const CProjectCompiler&) = delete;
  ~CProjectCompiler() override;

  // ---- The compile command -----------------------------------------------------------
  // 1 when the compile succeeded (or the save question was cancelled), 0
  // when it did not run or failed.
  int RunCompile(BOOL offerUpload, BOOL askToSave);
  int CompileProject(BOOL offerUpload, BOOL askToSave);
  // 0 when the designer chose Cancel, else 1.
  int PromptSaveBeforeCompile();
  void ResetNavigationJoinCounter() { m_navigationJoinCounter = 7999; }
  // The key-navigation focus of the project for the conversion just made
  // (nothing on a panel without key navigation).
  void PrepareNavigationFocus();
  int GetNavigationJoinCounter() const { return m_navigationJoinCounter; }

  // ---- Family selection and set-up ----------------------------------------------------
  int ConvertProject(CPrjItem* firstPage, const CString& outputPath, int pageNameCode);
  int SetBasicProjectProperties(CProjectConversion* conv, const CString& outputPath);
  // A family's step that hands the project's hard keys to its project
  // conversion while the conversion begins.
  using HardKeyStep = void (*)(CProjectCompiler& compiler, CPanelProjectConversion& conversion);
  // Begins the project conversion with the document's settings; hardKeys
  // is the family's hard-key step (null: the family takes no project keys
  // here).
  int BeginProjectConversion(CPanelProjectConversion* conv, const CString& outputPath, HardKeyStep hardKeys = nullptr);
  // The project HTML file name of the runtime family for the setting.
  static CString MakeProjectHtmlName(const CString& setting, const CString& projectTitle);
  // The GRN family's built-in mode: the panel's built-in images (from the
  // project, else from the built-in images folder) and built-in fonts go
  // to the conversion; an image that cannot be had is reported in a
  // message box ("file_id") and left out.
  void CompileBuiltInResources(CGRNProjectConversion* conv);

  // ---- The page loop --------------------------------------------------------------------
  int ConvertPages(CPrjItem* firstPage);
  // 0 when no page template applies; else the page loop ends with the
  // answer (the conversion has then been ended).
  int CompileWithPageTemplate(CPrjItem* firstPage);
  // The GRN family's page of the template route: the page's own objects
  // and, for each subpage-reference entry of the device database's
  // built-in objects, a temporary reference at the entry's place with its
  // main join, bound to the page it names (the project's, else the
  // template's), kept in place and never on the page. 0 when the page
  // failed.
  int CompilePageWithBuiltInRefs(CPrjItem* page, const CompileBuiltInObjData& data, CPrjDoc* templateDoc);
  int ConvertRemainingPages();
  // The pages of a Kelvo Graphics project (panel code 14).
  int ConvertFlashPages(CPrjItem* firstPage);
  // The first page through the conversion given, or its "not compiled"
  // line; the page's result (1 for the line, 0 for a log-exempt page).
  int ConvertFirstPage(CPrjItem* firstPage, const std::function<int(CPrjItem*)>& convert);
  int ConvertPage(CPrjItem* page);
  CPageConversion* CreatePageConversion(CPrjItem* page);
  int AssignTouchIndexes(CPageConversion* conv, CPrjItem* page);
  int IsCompileCanceled() const { return m_canceled; }
  int SetCommonPageProperties(CPanelPageConversion* conv, CPrjItem* page);
  // 0 when the name is reserved, else 1.
  static int CheckReservedName(const CString& name);
  // Hands every object of the page to the page conversion; 0 when one
  // failed (reported).
  int ConvertObjects(CPrjItem* page, CPanelPageConversion* conv);
  // The error line of an object that was not compiled and said nothing.
  void ReportUncompiledObject(CPrjItem* page, CDrawObj* obj, int answer);

  // ---- Page conversion properties ---------------------------------------------------------
  BOOL SetPanelPageProperties(CPanelPageConversion* conv, CPrjItem* page);
  BOOL SetRuntimePageProperties(CPanelPageConversion* conv, CPrjItem* page);
  // Hands the page's background image to its conversion: name, picture
  // (tiled to the page's size first unless it is stretched), compress flag,
  // image type and dithering; the runtime and panel forms add the 16-bit
  // flag, the panel form the dynamic graphic's values. In the panel form a
  // page whose background animation shows the same picture as its first
  // frame hands none. TRUE when one was handed.
  enum class BackgroundForm { kRemote, kRuntime, kPanel };
  BOOL SetPageBackgroundImage(CPanelPageConversion* conv, CPrjItem* page, BackgroundForm form);
  // The GRN family's project values after its conversion has begun: the
  // battery-saving flag, the page slots (panel type 6) or the lists'
  // analog joins (a list without one takes a free analog join), the remote
  // wake operation and the controller's IP table, and in a battery-saving
  // project the light, battery, RF and list-key settings with the project
  // keys' battery values. FALSE (with the compile error) when the list
  // keys override the panel's and two of them are the same key.
  BOOL SetGrnProjectOptions(CGRNProjectConversion* conv, int panelType);
  // The GRN family's page values: slot, returnable flag, layout index,
  // incoming data and, on a page of a battery-saving project, the battery
  // saving of its hard keys.
  void SetGrnPageValues(CGRNPageConversion* conv, CPrjItem* page);
  // The GRN family's battery-saving values of a page's hard keys (the
  // project's keys where the page uses them); nothing for a project
  // without battery saving or for a subpage.
  void SetPageBatterySavingHardKeys(CGRNPageConversion* conv, CPrjItem* page);

  // ---- Output path and connection settings ---------------------------------------------------
  int BuildCompileOutputPath(CPathName& path);
  void SetConnectionSettings(CProjectConversion* conv, BOOL withGateway);
  // With a page: its controller address (into a buffer of addressSize
  // bytes, cut to fit) and IP id; with neither page nor buffer: the check
  // of the project's defaults.
  int ResolveIPTableEntry(CPrjItem* page, char* addressBuffer, std::size_t addressSize, BYTE* ipId);
  BOOL IsIPAddressEmpty() const;

  // ---- Support operations ------------------------------------------------------------------
  void AddWidgetsToConversion(CRuntimeProjectConversion* conv);
  // The project's embedded applications (the web runtime family only).
  void AddEmbedAppsToConversion(CRuntimeProjectConversion* conv);
  int CountObjectsOfType(int typeId);
  // Whether a page that is compiled has an object of the kind: the walk
  // stops at the first.
  bool ProjectHasObjectOfType(int typeId);
  int CountScrollLists() { return CountObjectsOfType(36); }
  int CountAnimations() { return CountObjectsOfType(25); }
  BOOL ProjectUsesImages();
  void ValidateOutputKind();
  static CString EncodeSpaces(const CString& text);
  static CString EscapeXmlText(const CString& text);

  // ---- Compile log and outcome -----------------------------------------------------------------
  void AddCompileOutputLine(const CString& text, int kind, const CString& context, BOOL newLine);
  void ReportCompileMessage(WPARAM code, const char* text);
  void ReportCompileWarning(WPARAM code, const char* text);
  void ReportCompileError(WPARAM code, const char* text);
  void OnCompileSuccess();
  void OnCompileCancel();
  void OnCompileFail();
  void LogCompileSuccessful();
  void LogCompileFailed();
  // The handheld-remote data file of a panel-code-7 project (no page is
  // converted); 1 also when the project has no remote record.
  int CompileRemoteDataFile();
  CString GetRuntimeOutputSubfolder() const;
  // The output file or folder that a successful compile of the target
  // names in the log, and the base of its stamp file.
  CString CompiledOutputPath(CString* hashBase);
  void ClearCompilerMessages();
  void WriteHashFile(const CString& base);
  // Decimal with "," between groups of three digits from the right.
  static CString GroupDigits(long value);
  // The compile messages of the conversion library arrive here.
  void Send(const char* name, WPARAM wParam, const char* text) override;

  // ---- Built-in project ----------------------------------------------------------------
  // The archive of the panel's built-in project: in the device database's
  // template folder (newer databases), else beside the INI file; empty
  // when there is none.
  CString LocateBuiltInProject(const CString& builtInName) const;
  // Extracts the archive into its "BuiltInTemp" folder, compiles its
  // template project and then the designer's pages into one output. The
  // temporary folder (also when extracting or compiling failed), or empty
  // when the archive does not exist. Whether the output was written:
  // WasBuiltInProjectCompiled.
  CString CompileBuiltInProject(const char* builtInName);
  BOOL WasBuiltInProjectCompiled() const { return m_builtInCompiled; }

  // ---- Archive-only compile and companion folder --------------------------------------
  // The archive-only compile of the join-number remap (compiler types 5
  // and 11; nothing for the others): the set-up of a save-as-only
  // conversion and its end step.
  void RunSaveAsCompile(const CString& archivePath, const CString& outputPath);
  // The quiet background compile of projects with Kelvo Graphics pages
  // (nothing for other projects): "<title>.bkg" beside the project and,
  // when it fits the panel, the rack's output folder built from it. That
  // folder is "<title>.bkg.pkxprj", so the backup never replaces the
  // package of the last real compile.
  void RunQuietBackup();
  BOOL IsQuietBackupRunning() const { return m_quietBackup; }
  // Removes the project's companion folder (the project title with
  // ".zkge" beside the project) with its files; always 1.
  int RemoveCompanionFolder();

  // ---- Display-list size check -----------------------------------------------------------------
  BOOL CheckDisplayListSize(const CString& outputPath);

  // ---- Compile preparation ---------------------------------------------------------------------
  void LinkPageGroupHardKeys();
  // 0 nothing to do, 1 names were replaced, 2 the designer declined.
  int ConvertPageNamesToEnglish();

  // ---- Run As -------------------------------------------------------------------------------------
  // The arguments of the runtime program for the run path.
  static CString MakeRunAsArguments(const CString& runPath, const CString& address, int ipId, int port, BOOL secure);

  // ---- State that callers and tests read ------------------------------------------------------
  // ---- Kelvo Graphics projects (panel code 14; pelixcompile.cpp, kelvolisting.cpp) ----
  // One listed Kelvo Object (an object that carries a Kelvo Object ID, or
  // a project data source).
  struct KelvoObjectRecord {
    CString objectName, targetControl;
    int dataSource = 0;
    CString typeGuid, typeVersion;
    int id = 0;
    int itemCount = 0;
    CString pageName;
    int uid = 0;
    CString guid, controlName, controlType;
  };
  // 1 when the compiled project keeps every theme with its own number.
  int NeedsThemeJoin();
  int GetThemeJoin() const { return m_themeJoin; }
  // Every Kelvo Graphics page's theme must be one of the project's theme
  // items; else one compile error lists the pages (0).
  int CheckPageThemes(const CProperty* projectRoot);
  // The highest "MinFirmwareVersion" of the pages' objects ("1.0" when none
  // is higher), kept for the conversion.
  CString ComputeMinFirmwareVersion();
  // The environment text and the support files of the project for its
  // conversion; 0 stops the compile.
  int PrepareFlashProjectInfo(CPanelProjectConversion* conv);
  // One rich page: its conversion, its XML text and its objects; 0 stops
  // the compile.
  int CompileFlashPage(CPrjItem* page, CPanelProjectConversion* conv);
  int SetFlashPageImage(CPanelFlashPageConversion* conv, CPrjItem* page);
  // The page's XML text with its objects, handed to the conversion; the
  // files it names registered for copying. 0 when the page failed.
  int ExportFlashPage(CPrjItem* page, CPanelFlashPageConversion* conv);
  // Names each drawing object of a rich page in a warning: only the page's
  // Kelvo Graphics controls are compiled.
  void ReportObjectsLeftOut(CPrjItem* page);
  // Numbers the join commands of an object (digital, analog, serial from
  // 1 each); 0 when the tree has no "ControlJoin".
  static int NumberJoinCommands(CProperty* root);
  // Escapes every ampersand that does not start a known reference, then
  // gives CDATA sections their plain ampersands back; a text that does not
  // read back as XML keeps its form (*readBack false).
  static CString EscapeXmlAmpersands(const CString& text, bool* readBack = nullptr);
  // The output folders of the Pelix racks, and the project archive.
  int BuildPanelOutputFolder(CProjectConversion* conv);
  int BuildWebOutputFolder(CProjectConversion* conv);
  void ZipProjectOutput(const CString& extension);
  // Run As of the web and app racks: the output repacked under "swf/" into
  // "<temporary folder>/<title>.pkxp" for the runtime; the archive's path.
  CString MakeRunArchive(const CString& rack, const CString& compileOutput);
  // The Kelvo Object definitions (kelvodefinitions.cpp): GUIDs of the
  // control records, the definition files in the companion folder and
  // their copies beside the project.
  static CString NewGuidText();
  int EnsureGuid(mySWF& record);
  int AssignControlGuids(BOOL clearNames);
  CString CompanionFolder() const;
  void DeleteOldDefinitionFiles();
  int CollectDefinitionFiles();
  // Once the compile's outcome is known: a compile that succeeded puts
  // its definition files beside the project in place of the previous
  // ones; a cancelled or failed one drops them and leaves the previous
  // ones. Nothing when the pages wrote no definitions.
  void PlaceDefinitionFiles(bool compiled);
  int WriteDefinitionFileHeader(CPanelFlashPageConversion* conv, mySWF* project);
  // An object's definition, or (dataSource above 0, object the project's
  // record) that data source's.
  int WriteControlDefinition(CPrjItem* page, CPanelFlashPageConversion* conv, const mySWF& object, int dataSource = 0);
  BOOL IsDataFileWritten() const { return m_dataFileWritten; }
  // The project's data sources (datasources in the project record's
  // tree): the table the page export fills, keyed by friendly name, the
  // keys whose definition files this compile wrote, and the compile's check
  // of their Kelvo Object IDs.
  struct DataSourceRecord {
    int uid = 0;
    CString guid, friendlyName, helpId, name;
    int controlJoin = 0;
  };
  void ClearDataSourceTable();
  void AddDataSource(const mySWF& project, int n);
  const std::map<CString, DataSourceRecord>& GetDataSourceTable() const { return m_dataSources; }
  // The node of data source n below the record's "DataSources"; null
  // without one.
  static CProperty* FindDataSource(const mySWF& project, int n);
  static int GetDataSourceCount(const mySWF& project);
  // The data sources' devices: with checkOnly the compile's check of
  // their Kelvo Object IDs; without it every data source's DSP files are
  // written as ".dsx" files and packed into the devices archive beside the
  // project ("<project>.Devices", or a numbered name when the designer
  // keeps an older one).
  void ProcessDataSourceDevices(CProperty* root, int checkOnly);
  int ExportOrCheckDataSources(CProperty* root, int exportFiles, int check);
  // The DSP files of one data-source node (its display name must be the
  // name given); 1 when at least one file was written.
  int ExportDataSourceDspFiles(const CProperty* node, const CString& name);
  int PackDevicesArchive();
  // The grid's export of the rows selected (selectionKind as the grid
  // counts them: -1 the "DataSources" list with data sources, else the
  // data sources selected): the list exports every data source and packs
  // them; each selected data source's files are written and packed into
  // one archive (GetPackedDevicesArchive, empty when the designer kept an
  // archive there). False when the rows had no device file to write.
  bool ExportDataSourceRows(const std::vector<CProperty*>& rows, int selectionKind);
  void CheckDataSourceKelvoObjectId(const CProperty* root, const CString& name, int n);
  // The folder the device files are written to and the archive's path.
  CString DevicesFolder() const;
  CString DevicesArchivePath() const;
  // The archive last packed (empty when none was).
  const CString& GetPackedDevicesArchive() const { return m_packedDevicesArchive; }
  int GetDefinitionSchema() const { return m_definitionSchema; }
  // The working folder's pictures fitted to the panel (shrinkimages.cpp):
  // the fit size of a picture (1 when the project shows it somewhere),
  // the shrinking before the first page and the restore after the
  // conversion.
  CString WorkingImagesFolder() const;
  int GetImageFitSize(const CString& name, int& width, int& height);
  void ShrinkImagesToFitPanel(CPanelProjectConversion* conv);
  void RestoreShrunkImages();
  // The Kelvo Object listing and its findings.
  int ListKelvoObjects();
  int ListKelvoObject(const mySWF& record, const CPrjItem* page);
  int ReportKelvoObjectFindings();
  int IsKelvoObjectListed(const mySWF* record, const CPrjItem* page) const;
  // The record of the definition list the project keeps between compiles,
  // and whether the list differs from it (count or a GUID, in order).
  void RecordDefinitionGuids();
  BOOL HaveDefinitionGuidsChanged() const;
  BOOL IsDefinitionsChanged() const { return m_definitionsChanged; }
  const std::vector<KelvoObjectRecord>& GetKelvoObjectTable() const { return m_kelvoTable; }
  const std::vector<KelvoObjectRecord>& GetKelvoDefinitions() const { return m_kelvoDefinitions; }
  const CStringArray& GetKelvoWarnings() const { return m_kelvoWarnings; }
  const CStringArray& GetKelvoErrors() const { return m_kelvoErrors; }
  void SetKelvoCheck(BOOL on) { m_kelvoCheck = on; }
  // The Kelvo Object keys recorded by the page export (id, page_object).
  const std::vector<std::pair<int, CString>>& GetKelvoObjectKeys() const { return m_kelvoKeys; }

  int GetWarningCount() const { return m_warnings; }
  int GetErrorCount() const { return m_errors; }
  int GetInternationalWarningCount() const { return m_internationalWarnings; }
  long GetCompiledSize() const { return m_compiledSize; }
  void SetCompiledSize(long size) { m_compiledSize = size; }
  const CString& GetPendingContext() const { return m_pendingContext; }
  void SetPendingContext(const CString& context) { m_pendingContext = context; }
  // An error line of the compile output (the objects' compile context
  // reports through it).
  void SendCompileError(const CString& text);
  const CStringArray& GetPageGroupWarnings() const { return m_pageGroupWarnings; }
  CProjectConversion* GetCurrentProjectConversion() const { return m_project.get(); }
  CPageConversion* GetCurrentPageConversion() const { return m_page.get(); }
  void SetPageLineFlag(BOOL on) { m_pageLine = on; }
  void SetBuiltInFlag(BOOL on) { m_builtIn = on; }
  BOOL IsRecompileNeeded() const { return m_recompileNeeded; }
  void SetRecompileNeeded(BOOL on) { m_recompileNeeded = on; }
  // The outcome banner the compile ended with: 0 none, 1 successful, 2
  // failed, 3 canceled.
  int GetOutcome() const { return m_outcome; }
  CPrjDoc& GetDocument() const { return m_doc; }
  ICompileHost& GetHost() const { return *m_host; }

  // Takes the project conversion that a test or a family set-up made as
  // the current one.
  void SetCurrentProjectConversion(std::unique_ptr<CProjectConversion> conv);
  // Hands the current project conversion over (null when there is none).
  std::unique_ptr<CProjectConversion> ReleaseCurrentProjectConversion();
  // Makes the generic family's project conversion (default: a
  // CPanelProjectConversion).
  using GenericFactory = std::function<std::unique_ptr<CPanelProjectConversion>()>;
  void SetGenericConversionFactory(GenericFactory factory) { m_genericFactory = std::move(factory); }
  // The same for the runtime-panel family (default: a
  // CVelkorProjectConversion).
  using RuntimeFactory = std::function<std::unique_ptr<CVelkorProjectConversion>()>;
  void SetRuntimeConversionFactory(RuntimeFactory factory) { m_runtimeFactory = std::move(factory); }
  // The same for the GRN family (default: a CGRNProjectConversion).
  using GrnFactory = std::function<std::unique_ptr<CGRNProjectConversion>()>;
  void SetGrnConversionFactory(GrnFactory factory) { m_grnFactory = std::move(factory); }
  void DeleteCurrentProjectConversion();
  // The document's pages by name for the objects' lookups while the pages
  // convert (read once per conversion of the project).
  const CompilePageIndex& PageIndex();

 private:
  // Each conversion family's set-up of its project and pages.
  friend class FamilySetups;
  class CancelWatch;
  // The view this compiler's conversions report their progress to.
  qv::IProgressView* ProgressWatch() const;

  // Reports the text as an error and fails.
  void StopWithError(const CString& text);
  void SendMessage(const char* name, WPARAM code, const char* text) { Send(name, code, text); }

  void RestoreAfterCompile();
  // Ends the current project conversion with its outcome, the size check
  // and the banner; deletes it. The compile's result.
  int FinishConversion(int result);
  // The output folder or archive of the Pelix racks after the conversion.
  int FinishPelixOutput(int result);
  void ShowFirmwareNotices();
  void OfferUpload(BOOL offerUpload, int result);
  int GetHardKeyJoin(const HARDKEYS* key, int index) const;
  BOOL IsPageToCompile(const CString& name) const;
  BOOL IsSubpageFirstFamily() const;
  void EndPageConversion();
  CString ProjectTitle() const;
  CString ProjectFolder() const;

  CPrjDoc& m_doc;
  CCompileLogWindow* m_log;
  std::unique_ptr<ICompileHost> m_defaultHost;
  ICompileHost* m_host;
  std::unique_ptr<CancelWatch> m_cancelWatch;
  // The progress view that this compiler's conversions report to when it
  // works for another compile (the built-in project's template): that
  // compile's, which outlives this one.
  qv::IProgressView* m_sharedWatch = nullptr;

  GenericFactory m_genericFactory;
  RuntimeFactory m_runtimeFactory;
  GrnFactory m_grnFactory;
  std::unique_ptr<CProjectConversion> m_project;
  // The page background brought to the page's size for the current page
  // conversion (declared before it: it outlives the conversion).
  std::unique_ptr<CImageResource> m_pageBackground;
  std::unique_ptr<CPageConversion> m_page;
  std::unique_ptr<CompilePageIndex> m_pageIndex;
  int m_warnings = 0;
  int m_errors = 0;
  int m_internationalWarnings = 0;
  int m_spinnerTicks = 0;
  int m_spinnerIndex = 0;
  int m_canceled = 0;
  long m_compiledSize = 0;
  long m_displayListSize = 0;
  CString m_pendingContext;
  int m_nextMessageIndex = 1;
  int m_contextGroup = 1;
  CString m_lastContext;
  CStringArray m_pageGroupWarnings;
  int m_navigationJoinCounter = 7999;
  int m_generatedNameCounter = 1;
  BOOL m_pageLine = TRUE;
  BOOL m_builtIn = FALSE;
  BOOL m_builtInCompiled = FALSE;
  CPrjItem* m_convertedFirstPage = nullptr;  // the first page, once the page loop converted it
  BOOL m_recompileNeeded = FALSE;
  BOOL m_converting = FALSE;
  int m_outcome = 0;
  int m_finishedResult = -1;
  BOOL m_generic = FALSE;
  int m_savedCompileLog = 1;
  CString m_savedPanelType;
  CString m_savedDocPanelType;
  CString m_savedTarget;
  // Kelvo Graphics projects.
  int m_themeJoin = 1;
  BOOL m_quietBackup = FALSE;
  CString m_minFirmwareVersion{"1.0"};
  std::vector<KelvoObjectRecord> m_kelvoTable;
  std::vector<KelvoObjectRecord> m_kelvoDefinitions;
  CStringArray m_kelvoWarnings;
  CStringArray m_kelvoErrors;
  BOOL m_kelvoCheck = FALSE;
  BOOL m_hasObjectTypeGuids = FALSE;
  std::vector<std::pair<int, CString>> m_kelvoKeys;
  BOOL m_dataFileWritten = FALSE;
  // The pages' definition files wait in the companion folder for the
  // compile's outcome.
  bool m_definitionsStaged = false;
  BOOL m_definitionsChanged = FALSE;
  int m_definitionCode = 0;
  int m_definitionSection = 0;
  int m_definitionParameter = 0;
  int m_definitionSchema = 0;
  std::map<CString, DataSourceRecord> m_dataSources;
  CString m_packedDevicesArchive;
  std::vector<CString> m_exportedDataSourceKeys;
};

// The compile of a command-line action: runs the compile of the document
// with its log, then saves the log beside the project. The result of the
// compile (1 done, 0 not compiled); *logSaved (when given) tells whether
// the log was written.
int CompileFromCommandLine(CPrjDoc& document, CCompileLogWindow& log, qv::IProgressView* progress,
                           ICompileHost* host = nullptr, BOOL* logSaved = nullptr);

// Run As: starts the runtime program that the compiler's host finds
// (ICompileHost::RuntimeProgram) on the compiled project. Compiles first
// when the project is modified, its output is missing or a recompile is
// needed, then stops a running runtime and starts it on the output. 1 when
// the program was started; 0 when it is not installed (the reason in
// message).
int RunAs(CProjectCompiler& compiler, CString& message);

// Removes the companion folder of the project at the path (the project
// title with ".zkge" beside it) with its files: an earlier compile's
// definitions that were never collected. Always 1.
int RemoveCompanionFolderOf(const CString& projectPath);

}  // namespace qv::compile

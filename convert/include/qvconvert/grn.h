// The GRN family: a binary data file of numbered records (with its
// S-record image) or, on panel type 6, one XML application file
// ("swf/Environment.xml"). The project conversion collects the records of
// the pages, images, fonts, hard keys, signals, animation lists and list
// objects in block lists and lays them out at the end of the compile.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "qvconvert/datablock.h"
#include "qvconvert/descriptions.h"
#include "qvconvert/panelbutton.h"
#include "qvconvert/panelgauges.h"
#include "qvconvert/imageobjects.h"
#include "qvconvert/panelmedia.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvconvert/paneltexts.h"
#include "qvconvert/xmlfamily.h"

// Compiles a panel project of the GRN family into one of two forms, a binary data file of numbered
// records or an XML application file. The project object holds the state that the whole compile
// shares: block lists for the data file, the open streams and the hard-key tables. A page keeps a
// typed pointer back to its project, and its controls reach the project through the page. Controls
// convert themselves first and export afterwards, either as bytes or through the page's XML writer
// methods. The settings and lists have to be filled before the output stage lays them out, because
// record order and file indices come from them.
class CGRNPageConversion;

// One entry of a hard-key table: what the key does and its battery-saving
// settings.
struct _PANELHARDKEYS {
  // An empty string alone does not say whether a page flip was given, so hasPageFlip carries that
  // answer separately. Set the two together.
  std::string pageFlip;  // a page name, "(Return)", "(None)", "None"
  bool hasPageFlip = false;
  int join = 0;
  int pageFlipValue = 0;
  int projectSettings = 0;
  // These four values stand in the same order as the fields of the page's Battery struct: action,
  // wake-up, option B, option A. Option B comes before option A here, while GetFlag takes A first.
  // All are plain ints, so a swapped pair still compiles.
  int batterySavingAction = 0;
  int wakeUp = 0;
  int batteryOptionB = 0;
  int batteryOptionA = 0;
};

// The list settings of a page that its hard keys work on.
struct GrnListKeys {
  // The zeros describe a page without a list, so a default-constructed value can be handed to
  // CreateHardKeys for a page whose keys work on no list.
  int totalItems = 0;
  int listObject = 0;
  int up = 0;
  int down = 0;
  int select = 0;
  int wrapped = 0;
  // Both pointers are borrowed, not owned. They stay null when there are no per-item tables, so
  // test them before use, and the vectors they point to must outlive this struct. A resize of a
  // vector keeps the pointer valid but not references to its elements.
  const std::vector<std::string>* itemPageFlips = nullptr;
  const std::vector<int>* itemJoins = nullptr;
  int listAnalogJoin = 0;
  // Starts at 1, unlike its neighbours, to agree with the page's own default for m_listIsLocal.
  int listIsLocal = 1;
  int logicNumberStatic = 0;
  int displayItemNumber = 0;
  int localDigitalJoin = 0;
  int visibleItems = 0;
};

// ---------------------------------------------------------------------------
// The project

class CGRNProjectConversion : public CPanelProjectConversion, public IXmlProjectWriter {
 public:
  // The fixed file indices of the data file.
  static constexpr int kFixedFiles = 6;
  // This is 32784 in decimal, above the largest signed 16-bit value of 32767. An index based on it
  // must be kept in an int or an unsigned 16-bit field; in a signed short it would turn negative.
  static constexpr int kFileIndexOffset = 0x8010;

  // Defined out of line because the class has unique_ptr members of CGRNPageConversion, which is
  // only forward declared here. An inline body would need the complete page type to be able to
  // destroy those members.
  CGRNProjectConversion();
  // Must stay out of line for the same reason as the constructor. The two owned pages are
  // destroyed as members, after the destructor's body has run, so a page's destructor must not
  // depend on project data that the body has already released.
  ~CGRNProjectConversion() override;

  // The three steps run in this order: the begin step prepares the project state, Convert works on
  // it, and the end step finishes the output from what the conversion collected.
  int BeginConvertProject() override;
  int Convert() override;
  int EndConvertProject() override;
  // The archive (the XML application file, or package mode), else the
  // S-record image or the data file.
  std::string GetCompiledOutput() const override;
  // Ends the compile in the progress dialog; its result.
  int PostCmplCleanup();

  // The flag is read back through IsBuiltInProject, which overrides a function of the base class,
  // so shared code can also branch on it. Set it before the conversion starts, or parts of the
  // compile could see different answers.
  void SetBuiltInProjectFlag(int flag);
  int IsBuiltInProject() const override { return m_builtInProject; }
  // Accepts the call and writes nothing, so callers can use it on this family without any effect
  // on the output.
  void WriteFileString(const char*) {}

  // ---- settings ----
  void SetFirstPageIndex(int v) { m_firstPageIndex = v; }
  int GetFirstPageIndex() const { return m_firstPageIndex; }
  // This and the other inline setters store the value unchecked. Range checks belong to the caller
  // or to the code that later reads the value.
  void SetTotalFontsFile(int v) { m_totalFontsFile = v; }
  int GetTotalFontsFile() const { return m_totalFontsFile; }
  int GetTotalListObjs() const { return m_totalListObjs; }
  void SetRemoteWakeOperation(int v) { m_remoteWakeOperation = v; }
  int GetRemoteWakeOperation() const { return m_remoteWakeOperation; }
  // Overrides the base class's offset, so shared conversion code numbers its files from this
  // family's base. It returns the member rather than the constant, so a changed offset reaches
  // every caller of this method.
  int GetFileIndexOffset() const override { return m_fileIndexOffset; }
  // Adds to a running total instead of replacing it, unlike the setters around it. Starting from
  // 0, a call with 4 and a call with 6 leave 10, so adding the same list twice counts its items
  // twice.
  void AddListItems(int n) { m_totalListItems += n; }
  int GetTotalListItems() const { return m_totalListItems; }
  void SetSupportBatterySaving(int v) { m_supportBatterySaving = v; }
  int IsSupportBatterySaving() const { return m_supportBatterySaving; }
  // Goes with the light and timeout values of the screen and keypad. Storing one of those does not
  // raise this flag: after SetScreenLight(50) alone, GetOverrideLightAndTimeout still returns 0.
  void SetOverrideLightAndTimeout(int v) { m_overrideLightAndTimeout = v; }
  int GetOverrideLightAndTimeout() const { return m_overrideLightAndTimeout; }
  // Covers the warning and critical battery levels in the same way. The levels and the flag are
  // independent members and have to be set together.
  void SetOverrideBatterySetting(int v) { m_overrideBatterySetting = v; }
  int GetOverrideBatterySetting() const { return m_overrideBatterySetting; }
  void SetOverrideRFSetting(int v) { m_overrideRFSetting = v; }
  int GetOverrideRFSetting() const { return m_overrideRFSetting; }
  // Belongs to the page up, page down and page select keys below, which are stored whether or not
  // the flag is set.
  void SetOverrideScrollSettings(int v) { m_overrideScrollSettings = v; }
  int IsOverrideScrollSettings() const { return m_overrideScrollSettings; }
  void SetScreenLight(int v) { m_screenLight = v; }
  int GetScreenLight() const { return m_screenLight; }
  void SetScreenTimeout(int v) { m_screenTimeout = v; }
  int GetScreenTimeout() const { return m_screenTimeout; }
  void SetKeypadLight(int v) { m_keypadLight = v; }
  int GetKeypadLight() const { return m_keypadLight; }
  void SetKeypadTimeout(int v) { m_keypadTimeout = v; }
  int GetKeypadTimeout() const { return m_keypadTimeout; }
  void SetBatteryWarningLevel(int v) { m_batteryWarningLevel = v; }
  int GetBatteryWarningLevel() const { return m_batteryWarningLevel; }
  void SetBatteryCriticalLevel(int v) { m_batteryCriticalLevel = v; }
  int GetBatteryCriticalLevel() const { return m_batteryCriticalLevel; }
  void SetRFPowerSetting(int v) { m_rfPowerSetting = v; }
  int GetRFPowerSetting() const { return m_rfPowerSetting; }
  void SetPageUpKey(int v) { m_pageUpKey = v; }
  int GetPageUpKey() const { return m_pageUpKey; }
  void SetPageDownKey(int v) { m_pageDownKey = v; }
  int GetPageDownKey() const { return m_pageDownKey; }
  void SetPageSelectKey(int v) { m_pageSelectKey = v; }
  int GetPageSelectKey() const { return m_pageSelectKey; }
  int IsOneKeyPerVisibleItem() const { return m_oneKeyPerVisibleItem; }
  void SetOneKeyPerVisibleItem(int v) { m_oneKeyPerVisibleItem = v; }
  // The state of the Control keys at the start of the compile (keep the
  // ".bin" beside the S-record image).
  void SetKeepBinary(int v) { m_keepBinary = v; }

  // ---- the project's hard keys ----
  void InitialHardKeys(int count);
  // The join comes first and the key's index third, whereas SetBatteryHardKeys starts with the
  // index. With so many int parameters a mixed-up order compiles silently. InitialHardKeys sizes
  // the table and therefore has to run before keys are set.
  void SetHardKeys(int join, const char* pageFlip, int index, int pageFlipValue = 0, int extraValue = 0);
  void SetBatteryHardKeys(int index, int value1, int value2, int value3, int value4);
  // Hands out the table itself, so changes through the reference alter the project's keys.
  // Anything that grows the vector invalidates references to single entries taken earlier.
  std::vector<_PANELHARDKEYS>& HardKeyTable() { return m_grnHardKeys; }

  // ---- the data file (names, records, layout) ----
  static int WriteFileHeader2Buffer(const CProjectConversion* project, int bodyLength, int kind, int fileIndex,
                                    int compressed, BYTE*& at);
  // Forwards to the static form with this project. The write position is passed by reference so
  // that it can move past the header and the body can follow directly. No buffer size is passed,
  // so the caller must have reserved room for header and body.
  int WriteFileHeader2Buffer(int bodyLength, int kind, int fileIndex, int compressed, BYTE*& at) const {
    return WriteFileHeader2Buffer(this, bodyLength, kind, fileIndex, compressed, at);
  }
  int Write2File(const void* bytes, long count);
  // Takes the address of the list head so that the first name added to an empty list can become
  // the head. FindDataList takes the head by value and so cannot change which block the caller's
  // list starts with.
  static int AddName2FileList(const char* name, CDataBlock** head);
  // Names added here go to the file-name list. Font file names have their own list and their own
  // method, so a name put in through the wrong one ends up in the wrong list.
  int AddFileName2FileList(const char* name) { return AddName2FileList(name, &m_fileNameList); }
  int AddFontName2FileList(const char* fontFileName) override;
  int IsFileNameInFileList(const char* name) const;
  static CDataBlock* FindDataList(int fileIndex, CDataBlock* head);
  // The sizes have the type that CompileGrnFonts returns, and those follow font-name order.
  // Reordering the vector in between would pair sizes with the wrong fonts.
  void WritePanelInfo(int fontCount, const std::vector<DWORD>& fontSizes);
  void WriteSpecialRef();
  void CresteInfoPage(int package);
  int ExportList(const CDataBlock* head);
  void ExportFirstPage();
  int ExportPageFlipList();
  void ExportLogicList();
  void ExportFontList(int fontCount);
  // The export methods write through the one open data file, one after another, so their order
  // decides where the records land. Offsets computed for the directory hold only while the
  // sequence of exports matches the layout they were computed for.
  int ExportDataList();
  void ExportBuildInFiles();
  // The built-in files in the order of their directory entries.
  std::vector<const CDataBlock*> BuiltInFiles() const;
  void AddBuiltInImage(CImageResource* image, CGRNPageConversion* page, const char* fileName, int number);
  void AddBuiltInFonts(const LOGFONTA* fonts, int count, int firstNumber);
  // Writes the S-record image of the data file (path with ".hex"); 1 when
  // it was written.
  int hex2avrS3(const char* dataFilePath);
  // One S3 record of n bytes at the address, with its line end.
  static std::string makeSrecord(unsigned long address, const BYTE* bytes, int n);
  // The fixed first line of the image.
  static constexpr const char* kSRecordHeader = "S20CDEADBE000000CF00000009E8";

  // ---- hard keys ----
  void CreateHardKeys(CGRNPageConversion* page, std::vector<_PANELHARDKEYS>& keys, const GrnListKeys& list);
  // The sixth argument is the item count here, but the wrap flag in GetHardKeyActionType, although
  // the two lists are otherwise alike. An argument list copied from one call to the other compiles
  // and gives a wrong result.
  int GetDataSize(int k, int list, int up, int down, int select, int totalItems, int localDigitalJoin,
                  int visible) const;
  // The action type and the data size describe the same key, so both calls need the same values
  // for key, list and the up, down and select keys. A size that belongs to another action would
  // shift the bytes that follow.
  int GetHardKeyActionType(int k, int list, int up, int down, int select, int wrapped, int localDigitalJoin,
                           int visible) const;
  // Static, so its result depends on the two arguments alone and no project setting has to be in
  // place first.
  static int GetBatterySavingActionType(int action, int value);
  // The list comes before the key number k here, the reverse of GetDataSize and
  // GetHardKeyActionType. Both are ints, so the compiler does not notice a swap.
  static unsigned short GetJoinTransmissionFlag(int list, int k, int listIsLocal, int logicNumberStatic,
                                                int fileHeaderSupported, int up, int down, int prevNav, int nextNav);
  // Takes the flags gathered so far and returns the new value. The argument is passed by value, so
  // the caller has to store the result; ignoring it drops the battery options.
  unsigned short GetFlag(int optionA, int optionB, unsigned short flags, int k) const;
  int GetPageFlipNumber(const char* name);

  // ---- signals and animation lists ----
  void AddReturnJoin();
  void ExportAllJoinsListData(CGRNPageConversion* page);
  // Declared apart from the inline setters and defined out of line, with the list-object methods
  // that work by index. Set the count before AddListAnalogJoin is called with an index below it.
  void SetTotalListObjs(int count);
  void AddListAnalogJoin(int join, int index, int slot, int initialValue, int secondJoin);
  int IsAnalogJoinInList(int join, int slot) const;
  void ExportListAnalogData();
  void AddSubpageJoin2(const char* subPageName, int join, int kind);
  int CreateAnmiationFile(CVerticalScrollingChildItemAoList* list, RECT rect, int dither, unsigned long ditherStyle,
                          CGRNPageConversion* page);
  void SetAOListImageIndex(CVerticalScrollingChildItemAoList* list, RECT rect, int dither, unsigned long ditherStyle,
                           CGRNPageConversion* page);

  // ---- load logic, display list, pre-compiled project ----
  using CPanelProjectConversion::CreateLoadLogic;
  // Without the using declaration above, this overload would hide the base class's functions of
  // the same name, and calls with their arguments through this class would no longer find them.
  void CreateLoadLogic(const char* extension);
  void CreateLoadLogicForXML();
  void CreateDisplayFile();
  void CreateZipFile();
  void InsertProCompiledPrj(const char* folder);
  void CopyProCompileFilesFile(const char* archivePath, const char* folder);
  void UpdateFileInfoPage(const char* name);
  void UpdateLocalInfoPage(const char* name);

  // ---- the XML application file ----
  void WriteXMLHeader();
  void WriteAoListXMLFormat();
  const char* AddAoList(CVerticalScrollingChildItemAoList* list, int stateIndex);
  // Takes the same key table type as CreateHardKeys, so one table can feed the binary or the XML
  // form. The count is passed separately and must not exceed the number of entries in the vector.
  void WriteHardkeysXMLFormat(int count, const std::vector<_PANELHARDKEYS>& keys);
  void AddPageSlotNum(const char* pageName, int slot);
  // Looks up what AddPageSlotNum recorded, so the slots have to be added before XML that refers to
  // them is written.
  int GetPageSlotNumber(const char* pageName) const;
  // Appends text (markup and the project's texts, in the program's code
  // page) to the XML stream in UTF-8, the encoding the file declares.
  void XmlWrite(const std::string& text);
  // The stream's text (for the size and for tests).
  std::FILE* GetXmlStream() const { return m_xml; }

  // IXmlProjectWriter: the pictures of the generic writers.
  int WriteImageData(RECT rect, int compressed, int dither, unsigned long ditherStyle, unsigned long backColor,
                     CImageResource* image, const char* name, CPanelPageConversion* page, const char* pageName,
                     unsigned long transparentColor, int transparentFlag) override;

  // ---- lists, for the pages and the tests ----
  CDataBlock*& GetDataList() { return m_dataList; }
  // These getters return a reference to the list head, so a caller can insert in front or start an
  // empty list. The project still owns the blocks. Assigning a new head without linking in the old
  // one loses the old blocks.
  CDataBlock*& GetInfoList() { return m_infoList; }
  CDataBlock*& GetFileNameList() { return m_fileNameList; }
  CDataBlock*& GetFontNameList() { return m_fontNameList; }
  CDataBlock*& GetPageFlipList() { return m_pageFlipList; }
  CDataBlock*& GetPageFlipJoinSet() { return m_pageFlipJoinSet; }
  CDataBlock*& GetSubPageJoinList() { return m_subPageJoinList; }
  CDataBlock*& GetFontList() { return m_fontList; }
  CDataBlock*& GetLogicList() { return m_logicList; }
  int GetDirectoryEntryCount() const { return m_directoryEntryCount; }
  // The open data file (tests write single records through it).
  void SetDataFile(std::FILE* f) { m_dataFile = f; }
  // The matching setter only exchanges the pointer and does not close a stream that was set
  // before. Whoever replaces the stream must keep track of the old one.
  std::FILE* GetDataFile() const { return m_dataFile; }
  // The signal page of the project (list objects).
  CGRNPageConversion* GetSignalPage() const { return m_signalPage.get(); }

 protected:
  // Not marked as an override, unlike the page's method of the same name. It sets up this class's
  // own part of the project state.
  void Initialize();
  // Compiles the collected text fonts into font records of the font list;
  // the record sizes in font-name order.
  virtual std::vector<DWORD> CompileGrnFonts();

 private:
  // The lists are raw pointers, so nothing releases them automatically. A new list member has to
  // be added here as well, and a head must be null after its blocks are freed, or a second call
  // would free them again.
  void FreeLists();
  int WriteBinaryOutput(int package);
  // Both arguments are taken by reference: the running total and the write position carry over
  // from the entries written before to those written after. They must advance in step, in the
  // order that BuiltInFiles gives.
  void WriteBuildInFiles(DWORD& running, BYTE*& at);
  // Returns ownership to the caller, in the form in which the hard-key page and the signal page
  // are held below.
  std::unique_ptr<CGRNPageConversion> NewOwnPage(const char* name);

  CDataBlock* m_infoList = nullptr;
  CDataBlock* m_dataList = nullptr;
  CDataBlock* m_fileNameList = nullptr;
  CDataBlock* m_pageFlipList = nullptr;
  CDataBlock* m_fifthList = nullptr;
  CDataBlock* m_pageFlipJoinSet = nullptr;
  CDataBlock* m_subPageJoinList = nullptr;
  CDataBlock* m_fontNameList = nullptr;
  CDataBlock* m_fontList = nullptr;
  CDataBlock* m_logicList = nullptr;
  CDataBlock* m_pageSlotList = nullptr;
  CVerticalScrollingChildItemAoList* m_aoLists = nullptr;
  // A raw stream, null until it is opened. It is separate from the data file because a compile
  // writes XML or binary records, not both through one stream.
  std::FILE* m_xml = nullptr;
  std::FILE* m_dataFile = nullptr;
  int m_keepBinary = 0;
  int m_directoryEntryCount = 0;
  int m_firstPageIndex = 0;
  int m_totalFontsFile = 0;
  // Four arrays in parallel: one index selects the entry of a list object in each, so they have to
  // be kept at the same length.
  std::vector<int> m_listArrays[4];
  int m_totalListObjs = 0;
  int m_remoteWakeOperation = 0;
  int m_builtInProject = 0;
  int m_builtInFontCount = 0;
  int m_builtInFontBase = 0;
  // Has a value from construction, so file indices can be worked out before any setting is made.
  int m_fileIndexOffset = kFileIndexOffset;
  int m_oneKeyPerVisibleItem = 0;
  int m_totalListItems = 0;
  int m_overrideLightAndTimeout = 0;
  int m_screenLight = 0;
  int m_screenTimeout = 0;
  int m_keypadLight = 0;
  int m_keypadTimeout = 0;
  int m_overrideBatterySetting = 0;
  int m_batteryWarningLevel = 0;
  int m_overrideRFSetting = 0;
  int m_rfPowerSetting = 0;
  int m_overrideScrollSettings = 0;
  int m_pageUpKey = 0;
  int m_pageDownKey = 0;
  int m_pageSelectKey = 0;
  int m_supportBatterySaving = 0;
  int m_batteryCriticalLevel = 0;
  std::vector<_PANELHARDKEYS> m_grnHardKeys;
  // Pages that the project makes for itself. They are owned here, and the raw pointer from
  // GetSignalPage is valid only as long as this member keeps its page.
  std::unique_ptr<CGRNPageConversion> m_grnHardKeyPage;
  std::unique_ptr<CGRNPageConversion> m_signalPage;
  std::string m_xmlPath;
};

// ---------------------------------------------------------------------------
// The page

class CGRNPageConversion : public CPanelPageConversion, public IXmlPageWriter {
 public:
  explicit CGRNPageConversion(CGRNProjectConversion* project);
  ~CGRNPageConversion() override;

  int BeginConvertPage() override;
  int Convert() override;
  int Export() override;
  // Writes only the controls of the family's own classes.
  bool TakesGenericControls() const override { return false; }

  // Gives controls the project with its GRN type, so they need no cast from the base class's
  // pointer. The page does not own the project, which must outlive it.
  CGRNProjectConversion* GetGrnProject() const { return m_grn; }
  // The switch between the two output forms. Code that writes bytes and code that writes markup
  // must both ask here, so that a page never mixes them.
  bool IsXml() const;

  // Copies the list into the caller's buffer and takes the write position by reference. No length
  // is passed, so the buffer must already have been sized for the whole list.
  void AddData2PageList(const CDataBlock* head, BYTE*& at) const;
  void AddPageFlip2List(int fileIndex);
  void SetTotalItems(int count);
  int GetTotalItems() const { return m_totalItems; }
  // The index names the same list item here and in AddListPageFlip. For example, index 2 with join
  // 15 and index 2 with a page name together describe one item. SetTotalItems comes first, because
  // it sets how many items there are.
  void AddListJoin(int index, int join);
  void AddListPageFlip(int index, const char* name);
  void AddJoin2List(int join, int kind) override;
  void AddJoinList2Page();
  void AddListAnalogData();
  void SetBettarySavingHardkeys(int index, int value1, int value2, int value3, int value4);
  // The four battery-saving values of a key (0 for a key never set).
  void GetBettarySavingHardkeys(int index, int& value1, int& value2, int& value3, int& value4) const;
  int IsSupportBatterySaving() const { return m_supportBatterySaving; }

  void SetListObj(int v) { m_listObj = v; }
  int GetListObj() const { return m_listObj; }
  void SetWrappedFlag(int v) { m_wrapped = v; }
  int IsWrapped() const { return m_wrapped; }
  void SetRetainLastPos(int v) { m_retainLastPos = v; }
  int GetRetainLastPos() const { return m_retainLastPos; }
  void SetListAnalogJoin(int v) { m_listAnalogJoin = v; }
  int GetListAnalogJoin() const { return m_listAnalogJoin; }
  void SetLogicNumberStatic(int v) { m_logicNumberStatic = v; }
  int IsUseLogicNumberStatic() const { return m_logicNumberStatic; }
  void SetDislpayItemNum(int v) { m_displayItemNum = v; }
  int GetDislpayItemNum() const { return m_displayItemNum; }
  void SetSlotNumber(int v) { m_slotNumber = v; }
  int GetSlotNumber() const { return m_slotNumber; }
  void SetPageReturable(int v) { m_pageReturnable = v; }
  int GetPageReturable() const { return m_pageReturnable; }
  void SetTopListItemJoin(int v) { m_topListItemJoin = v; }
  int GetTopListItemJoin() const { return m_topListItemJoin; }
  void SetHardButtonUp(int v) { m_hardButtonUp = v; }
  int GetHardButtonUp() const { return m_hardButtonUp; }
  void SetHardButtonDown(int v) { m_hardButtonDown = v; }
  int GetHardButtonDown() const { return m_hardButtonDown; }
  void SetHardButtonSelect(int v) { m_hardButtonSelect = v; }
  int GetHardButtonSelect() const { return m_hardButtonSelect; }
  void SetListIsLocal(int v) { m_listIsLocal = v; }
  int IsListIsLocal() const { return m_listIsLocal; }
  void SetLocalDigitalJoin(int v) { m_localDigitalJoin = v; }
  int GetLocalDigitalJoin() const { return m_localDigitalJoin; }
  void SetVisibleItems(int v) { m_visibleItems = v; }
  int GetVisibleItems() const { return m_visibleItems; }
  void SetLayoutIndex(int v) { m_layoutIndex = v; }
  int GetLayoutIndex() const { return m_layoutIndex; }
  // The page's incoming-data value (kept; no file of the family writes it).
  void SetInComingData(int v) { m_incomingData = v; }
  int GetInComingData() const { return m_incomingData; }
  void SetSupportBatterySaving(int v) { m_supportBatterySaving = v; }

  // Returned by reference, so callers may change the list's head. The three join-set getters below
  // return a plain copy of the pointer and leave the heads to the page.
  CDataBlock*& GetSubPageNameList() { return m_subPageNameList; }
  CDataBlock*& GetPageJoinList() { return m_pageJoinList; }
  CDataBlock* GetDigitalJoinSet() const { return m_joinSets[0]; }
  CDataBlock* GetAnalogJoinSet() const { return m_joinSets[1]; }
  CDataBlock* GetSerialJoinSet() const { return m_joinSets[2]; }

  // ---- the page's XML (panel type 6) ----
  void WritePageHerder();
  void WritePage();
  // Opens an element that WriteEndObject must close with the same object name and tag. Position,
  // mode joins and strings go between the two calls, and nested objects have to be closed in
  // reverse order for the XML to be well formed.
  void WriteBeginObject(const char* objectName, int objectId, const char* tag, const char* attribute,
                        int value) override;
  void WriteEndObject(const char* objectName, const char* tag) override;
  void WriteObjectPosition(RECT position) override;
  void WriteObjectModeJoin(const char* prefix, int join) override;
  void WriteString(const char* text) override;
  void WriteText(const char* text, const LOGFONTA& font, int wrap, unsigned long textColor, const char* alignment,
                 int indirect, int textJoin, const char* reserved);
  // Not part of the IXmlPageWriter interface, so code that holds only the interface pointer cannot
  // call it. The same goes for WriteStateProps, WriteGraphic and WriteAnimaiotnFrame.
  void WriteBeginMode(int mode);
  void WriteStateProps(unsigned long faceColor, int faceColorFlag, unsigned long frameColor, int frameWidth);
  void WriteGraphic(const char* imageFileName, const char* alignment, int listJoin, int listFlag);
  void WriteAnimaiotnFrame(const char* imageFileName, int frame);

 protected:
  void Initialize() override;

 private:
  // Returns a fresh table by value, so the caller may change it without touching the page's stored
  // keys.
  std::vector<_PANELHARDKEYS> PageHardKeys() const;

  CGRNProjectConversion* m_grn = nullptr;
  CDataBlock* m_subPageNameList = nullptr;
  int m_listObj = 0;
  int m_totalItems = 0;
  int m_wrapped = 0;
  int m_retainLastPos = 0;
  std::vector<int> m_itemJoinTable;
  std::vector<std::string> m_itemPageFlipTable;
  // Kept beside the two vectors because their being empty does not tell a list of zero items from
  // a page that has no tables.
  bool m_itemTables = false;
  int m_listAnalogJoin = 0;
  int m_logicNumberStatic = 0;
  // The defaults that are not 0 matter for pages that never call the setter: one display item,
  // returnable, a local list and four visible items.
  int m_displayItemNum = 1;
  int m_slotNumber = 0;
  int m_pageReturnable = 1;
  int m_topListItemJoin = 0;
  int m_hardButtonUp = 0;
  int m_hardButtonDown = 0;
  int m_hardButtonSelect = 0;
  int m_listIsLocal = 1;
  int m_localDigitalJoin = 0;
  int m_visibleItems = 4;
  // Index 0 holds the digital joins, 1 the analog and 2 the serial ones, as the getters above
  // show. Changing the order changes what they return.
  CDataBlock* m_joinSets[3] = {nullptr, nullptr, nullptr};
  CDataBlock* m_pageJoinList = nullptr;
  int m_layoutIndex = 0;
  int m_incomingData = 0;
  int m_supportBatterySaving = 0;
  int m_hasWakeUpKey = 0;
  struct Battery {
    // Entries added by a vector resize start with four zeros, which is what the getter promises
    // for a key that was never set.
    int action = 0, wakeUp = 0, optionB = 0, optionA = 0;
  };
  std::vector<Battery> m_battery;
};

// ---------------------------------------------------------------------------
// Pictures

class CGRNImageConversion : public CPanelImageConversion {
 public:
  CGRNImageConversion(CPanelPageConversion* page, int count) : CPanelImageConversion(page, count) {}
  int GetClassID() const override { return 19; }
  int Convert() override;
  int Export() override;
  // Virtual beside Export, so a derived picture class can replace the XML form and keep the binary
  // one.
  virtual int ExportXML();

  // Writes the picture as an image record of the project's data list; its
  // file index, 0 when it is larger than the page, -1 on failure.
  static int WriteImageData(RECT rect, int compressed, int dither, unsigned long ditherStyle, unsigned long backColor,
                            unsigned long foreColor, CImageResource* image, const char* name, CGRNPageConversion* page,
                            const char* pageName, int placeOnPage, unsigned long transparentColor, int transparentFlag,
                            int backgroundMode, int translucent, int graphicSerialJoin, int graphicAnalogJoin,
                            int refreshRate, const char* dynamicPath, int aspectJoin, int keepAspectRatio,
                            int builtInFileIndex);
  // The row padding in bits of a row of the width at the depth; -1 for a
  // depth without a row alignment.
  static int RowPaddingBits(int width, int bitsPerPixel);
};

// ---------------------------------------------------------------------------
// Object kinds

class CGRNAnalogGaugeConversion : public CPanelAnalogGaugeConversion {
 public:
  CGRNAnalogGaugeConversion(CPanelPageConversion* page, int inactive, int active)
      : CPanelAnalogGaugeConversion(page, inactive, active) {}
  int Convert() override;
  const char* GetControlType() const override { return "AnalogGauge"; }
  static const char* GetGaugeStyle(int value);
  const char* BarDirection(int direction);

 protected:
  // The markup counterpart of the binary state writer. It gets no byte writer, since its output
  // goes through the page's XML methods.
  int WriteControlStateXMLFormat(CPanelControlState* state) override;
};

class CGRNAnimationConversion : public CPanelAnimationConversion {
 public:
  CGRNAnimationConversion(CPanelPageConversion* page, int count) : CPanelAnimationConversion(page, count) {}
  int Convert() override;

 protected:
  int WriteControlStateXMLFormat(CPanelControlState* state) override;
  // Receives the picture and the frame number of a single state. The caller has to number the
  // frames consistently, because this method sees one frame at a time.
  int WriteAnimationState(CPanelAnimationState* state, RECT rect, qv::ByteWriter& out, unsigned short shapeCode,
                          CImageResource* image, const char* name, int frame) override;
};

class CGRNBorderConversion : public CPanelBorderConversion {
 public:
  CGRNBorderConversion(CPanelPageConversion* page, int count) : CPanelBorderConversion(page, count) {}
  int Convert() override;
  int GetClassID() const override { return 2; }

 protected:
  int WriteControlStateXMLFormat(CPanelControlState* state) override;
};

class CGRNButtonConversion : public CPanelButtonConversion {
 public:
  CGRNButtonConversion(CPanelPageConversion* page, int inactive, int active)
      : CPanelButtonConversion(page, inactive, active) {}
  int Convert() override;
  int Export() override;
  // The page-flip value of a page jump name.
  int PageFlipValue();

 protected:
  // Work that must be finished before the states are written, since WriteControlState gets only
  // the state, the writer and the shape code.
  int PrepareGrnButton();
  int WriteControlState(CPanelControlState* state, qv::ByteWriter& out, unsigned short shapeCode, int active) override;
};

class CGRNClockConversion : public CPanelClockConversion {
 public:
  CGRNClockConversion(CPanelPageConversion* page, int count) : CPanelClockConversion(page, count) {}
  int Convert() override;
};

class CGRNDigitalGaugeConversion : public CPanelDigitalGaugeConversion {
 public:
  CGRNDigitalGaugeConversion(CPanelPageConversion* page, int count) : CPanelDigitalGaugeConversion(page, count) {}
  int Convert() override;
  const char* GetControlType() const override { return "DigitalGauge"; }
};

class CGRNHexGaugeConversion : public CPanelHexGaugeConversion {
 public:
  CGRNHexGaugeConversion(CPanelPageConversion* page, int count) : CPanelHexGaugeConversion(page, count) {}
  int Convert() override;
};

class CGRNLegendConversion : public CPanelLegendConversion {
 public:
  CGRNLegendConversion(CPanelPageConversion* page, int inactive, int active)
      : CPanelLegendConversion(page, inactive, active) {}
  int Convert() override;
  // Decides whether a state is shown at all. The size count and the state writer must follow the
  // same answer, or the counted length and the bytes written differ.
  int IsDisplayable(CPanelControlState* state) override;

 protected:
  // Counts the bytes of a state that WriteControlState later writes. A field added to one of the
  // two needs the same change in the other.
  int GetControlBufferSizeCount(CPanelControlState* state) override;
  int WriteControlState(CPanelControlState* state, qv::ByteWriter& out, unsigned short shapeCode, int active) override;
  int WriteControlStateXMLFormat(CPanelControlState* state) override;
};

class CGRNLineConversion : public CPanelLineConversion {
 public:
  CGRNLineConversion(CPanelPageConversion* page, int count) : CPanelLineConversion(page, count) {}
  int Convert() override;
};

class CGRNPercentConversion : public CPanelPercentConversion {
 public:
  CGRNPercentConversion(CPanelPageConversion* page, int count) : CPanelPercentConversion(page, count) {}
  int Convert() override;
  static const char* GetPercentPrecision(int digits);
  static const char* GetPercentRaneg(int range);

 protected:
  int WriteControlStateXMLFormat(CPanelControlState* state) override;
};

class CGRNSubPageRefConversion : public CPanelSubPageRefConversion {
 public:
  CGRNSubPageRefConversion(CPanelPageConversion* page, int count) : CPanelSubPageRefConversion(page, count) {}
  int Convert() override;
  int Export() override;
  // The class ID is 0 here, so 0 is a valid ID and cannot be used as a test for a missing one.
  int GetClassID() const override { return 0; }
};

class CGRNTextConversion : public CPanelTextConversion {
 public:
  CGRNTextConversion(CPanelPageConversion* page, int count) : CPanelTextConversion(page, count) {}
  int Convert() override;
};

class CGRNTimeConversion : public CPanelTimeConversion {
 public:
  CGRNTimeConversion(CPanelPageConversion* page, int count) : CPanelTimeConversion(page, count) {}
  int Convert() override;
};

// The GRN base of list-type controls.
class CGRNControlConversion : public CPanelControlConversion {
 public:
  CGRNControlConversion(CPanelPageConversion* page, int inactive, int active)
      : CPanelControlConversion(page, inactive, active) {}
  ~CGRNControlConversion() override = default;
};

// ---------------------------------------------------------------------------
// The vertical scrolling list

class CGRNVerticalScrollingListConversion : public CGRNControlConversion {
 public:
  CGRNVerticalScrollingListConversion(CPanelPageConversion* page, int stateCount);
  // Copying is disabled because the list owns its chain of items through a raw pointer; two
  // objects sharing the chain would both try to free it. CreateCopy is the way to duplicate a
  // list.
  CGRNVerticalScrollingListConversion(const CGRNVerticalScrollingListConversion&) = delete;
  CGRNVerticalScrollingListConversion& operator=(const CGRNVerticalScrollingListConversion&) = delete;
  ~CGRNVerticalScrollingListConversion() override;

  // The result is owned by the caller. The copy needs items of its own, since both the original
  // and the copy release theirs.
  CControlConversion* CreateCopy() override;
  int Convert() override;
  int Export() override;
  const char* GetControlType() const override { return "List"; }
  int GetClassID() const override { return 39; }
  // Sends the base class's state access to the list's own array, so shared code that asks for an
  // inactive state gets a CPanelButtonState from here.
  CPanelControlState* GetInactiveState(int index) override { return GetState(index); }
  CPanelButtonState* GetState(int index) {
    // An index outside the array gives null. With three states, 0 to 2 return a state, while -1
    // and 3 return null, so callers can loop until null but must check before use.
    return index >= 0 && index < m_stateCount ? &m_states[static_cast<size_t>(index)] : nullptr;
  }

  // The list owns the item from now on.
  void AddChildItem(CVerticalScrollingChildItem* item);
  void AddChildItemAoList(CVerticalScrollingChildItem* item, CVerticalScrollingChildItemAoList* list);
  // The chain stays owned by the list. Callers may walk it but must not delete an item.
  CVerticalScrollingChildItem* GetItems() const { return m_items; }

  void SetTotalItems(int v) { m_totalItems = v; }
  int GetTotalItems() const { return m_totalItems; }
  void SetWrappedFlag(int v) { m_wrapped = v; }
  int IsWrapped() const { return m_wrapped; }
  void SetItemHeight(int v) { m_itemHeight = v; }
  int GetItemHeight() const { return m_itemHeight; }
  void SetRetainLastPos(int v) { m_retainLastPos = v; }
  int GetRetainLastPos() const { return m_retainLastPos; }
  void SetTopListItem(int v) { m_topListItem = v; }
  int GetTopListItem() const { return m_topListItem; }
  void SetExternalCtlItemJoin(int v) { m_externalCtlItemJoin = v; }
  int GetExternalCtlItemJoin() const { return m_externalCtlItemJoin; }
  void SetExternalHighlightedJoin(int v) { m_externalHighlightedJoin = v; }
  int GetExternalHighlightedJoin() const { return m_externalHighlightedJoin; }
  void SetLogicNumberStatic(int v) { m_logicNumberStatic = v; }
  int IsUseLogicNumberStatic() const { return m_logicNumberStatic; }
  void SetDislpayItemNum(int v) { m_displayItemNum = v; }
  int GetDislpayItemNum() const { return m_displayItemNum; }
  void SetListHasText(int v) { m_listHasText = v; }
  int GetListHasText() const { return m_listHasText; }
  void SetExternalTopHighlighJoin(int v) { m_externalTopHighlightJoin = v; }
  int GetExternalTopHighlighJoin() const { return m_externalTopHighlightJoin; }
  void SetFeedbackAnalogJoin(int v) { m_feedbackAnalogJoin = v; }
  int GetFeedbackAnalogJoin() const { return m_feedbackAnalogJoin; }

  static CVerticalScrollingChildItemAoList* GetAoListFromIndex(CVerticalScrollingChildItem* item, int state);

 protected:
  int PrepareList();
  // The total has to match what WriteListState and WriteIconState put out, with GetStateSize
  // giving the part of one state. Change the count and the writers together.
  int GetControlBufferSizeCount(CPanelControlState* state) override;
  int GetStateSize(CPanelButtonState* state) const;
  void WriteListState(CPanelButtonState* state, qv::ByteWriter& out, int index);
  void WriteIconState(CVerticalScrollingChildItem* item, qv::ByteWriter& out);
  void WriteExternalJoin();
  int GetImageIndex(CVerticalScrollingChildItem* item, int state, CImageResource* image, const char* name);
  int WriteAnimationList(CVerticalScrollingChildItem* item, int state);
  // The XML form.
  int WriteListStateXMLFormat(CPanelButtonState* state, int index);
  void WriteIconStateXMLFormat(CVerticalScrollingChildItem* item, int number);
  void WriteIconStateIconXMLFormat(CVerticalScrollingChildItem* item, int state);

 private:
  void Initialize() override;
  CGRNPageConversion* GrnPage() const;

  // The array is not resizable, and m_stateCount is its only record of length. Both must be set
  // together, or the bounds test in GetState is wrong.
  std::unique_ptr<CPanelButtonState[]> m_states;
  int m_stateCount = 0;
  CVerticalScrollingChildItem* m_items = nullptr;
  int m_totalItems = 0;
  int m_wrapped = 0;
  int m_itemHeight = 30;
  // Starts at 1, while the page's member of the same name starts at 0. The page shows the list's
  // value only once it has been passed on.
  int m_retainLastPos = 1;
  int m_topListItem = 1;
  int m_externalCtlItemJoin = 0;
  int m_externalHighlightedJoin = 0;
  int m_logicNumberStatic = 0;
  int m_displayItemNum = 1;
  int m_listHasText = 1;
  int m_externalTopHighlightJoin = 0;
  int m_feedbackAnalogJoin = 0;
};

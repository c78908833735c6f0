// The keypad families: ZKT (older touch panels with small displays, one
// binary data file delivered as an S-record file) and ZDLX (handheld
// remotes with a character display, the data file itself). Both share the
// data file's record framing, the page record and the object records; they
// differ in coordinates (ZKT pixels, ZDLX character cells), in the records
// each writes and in the files around the data file.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "qvconvert/panelcontrol.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvconvert/panelstates.h"
#include "qvcore/byteorder.h"

class CCompiledFont;
class CPanelZipFile;

// Bytes of one record in the project's byte order (least significant byte
// first for target types 5 and 14).
class CZKTBytes : public qv::ByteBuilder {
 public:
  explicit CZKTBytes(const CProjectConversion* project)
      : ByteBuilder(project && project->IsLsbFirst() ? qv::ByteOrder::LittleEndian : qv::ByteOrder::BigEndian) {}
  // A coordinate: 16 bits in the wide form, else its low 8 bits.
  void Coord(long v, bool wide) {
    if (wide)
      U16(static_cast<std::uint16_t>(v));
    else
      U8(static_cast<std::uint8_t>(v));
  }
  void Raw(const void* data, std::size_t n) {
    if (data) Bytes(data, n);
  }
  void PadTo4() {
    while (Size() % 4) U8(0);
  }
};

// The four greens of a four-colour display.
class CZKTFourColorPalette {
 public:
  struct Entry {
    BYTE blue, green, red, zero;
  };
  CZKTFourColorPalette();
  const Entry& At(int i) const { return m_entries[i & 3]; }
  // The entry nearest to a colour (by its green level).
  int Nearest(COLORREF colour) const;

 private:
  Entry m_entries[4];
};

// ---------------------------------------------------------------------------
// The data file shared by both families.

class CZKTDataFileProject : public CPanelProjectConversion {
 public:
  CZKTDataFileProject();
  ~CZKTDataFileProject() override;
  CZKTDataFileProject(const CZKTDataFileProject&) = delete;
  CZKTDataFileProject& operator=(const CZKTDataFileProject&) = delete;

  int Convert() override { return 1; }
  // The S-record or data file at the project name.
  std::string GetCompiledOutput() const override { return CProjectConversion::GetCompiledOutput(); }
  // 1 for the ZDLX family (character cells, no frames).
  virtual int IsZDLX() const = 0;
  // 1 for the wide-coordinate variant (ZKT panel code 13).
  int IsWide() const { return !IsZDLX() && GetPanelCode() == 13; }

  // The 1-based position of the name in the file-name list (added when
  // new); 1 for an empty name and -2 for none. A name longer than a length
  // byte holds, or a list past 16-bit numbers, fails the compile (-1).
  int AddFileName2FileList(const char* name);
  // The 1-based position of a name already listed, or the list's count.
  int FindFileName(const char* name) const;

  // The record header: total size, type, subtype, file index, 0, name
  // length, the name, zero bytes to a multiple of 4.
  void WriteFileHeader2Buffer(DWORD dataSize, int type, int subtype, const char* name, int fileIndex,
                              CZKTBytes& out) const;
  // Appends bytes to the data file being written; the count, or 0.
  int Write2File(const void* bytes, std::size_t count);
  int ExportDataList(const CDataBlock* list);
  int ExportPageFlipList();
  int ExportTextList(const char* name, const CDataBlock* list, int type);
  int ExportMenuList(const CDataBlock* list, const char* name, int type);
  void AppendBytes();
  void WriteEndofFileIndicator();
  void WritePanelInfo();
  // The compile information text ("MM/DD/YYYY hh:mm:ss Name.qvp").
  std::string CompileInfoText() const;
  int CreateInfoPage() override;
  void AddReturnJoin();
  int PostCmplCleanup();

  void SetExportHardKeys(int v) { m_exportHardKeys = v; }
  int IsExportHardKeys() const { return m_exportHardKeys; }

  CDataBlock*& GetPageDataList() { return m_pageData; }
  CDataBlock*& GetTextFieldList() { return m_textFields; }
  CDataBlock*& GetFileNameList() { return m_fileNames; }
  CDataBlock*& GetPageFlipList() { return m_pageFlips; }
  // The data file written so far (in memory until the compile writes it).
  const std::vector<BYTE>& GetDataFile() const { return m_file; }

  // A failure of the compile: counted and reported as "CompileError".
  void ReportError(const std::string& text);

 protected:
  // Starts the compile's progress dialog; its start result.
  int OpenProgress();
  // The failure and cancel steps at the end of a compile; -1 when the
  // compile goes on.
  int EndCompileEarly();
  // Writes the data file at the path in one piece; 0 (reported) when it
  // cannot be written.
  int SaveFile(const std::string& path);
  void ClearUpData();

  std::vector<BYTE> m_file;
  int m_exportHardKeys = 1;

 private:
  CDataBlock* m_pageData = nullptr;
  CDataBlock* m_textFields = nullptr;
  CDataBlock* m_fileNames = nullptr;
  CDataBlock* m_pageFlips = nullptr;
};

// The ZKT project: the data file with images, fonts, scroll-list and
// animation lists, converted into an S-record file.
class CZKTProjectConversion : public CZKTDataFileProject {
 public:
  CZKTProjectConversion();
  ~CZKTProjectConversion() override;

  int BeginConvertProject() override;
  int EndConvertProject() override;
  int IsZDLX() const override { return 0; }

  void SetTotalScrollList(int n) { m_totalScrollLists = n > 0 ? n : 0; }
  int GetTotalScrollList() const { return m_totalScrollLists; }
  void SetTotalAO(int n) { m_totalAO = n > 0 ? n : 0; }
  int GetTotalAO() const { return m_totalAO; }
  int GetScrollListIndext() const { return m_scrollListIndex; }
  void IncreaseScrollListIndex() { ++m_scrollListIndex; }
  int GetAOListIndext() const { return m_aoListIndex; }
  void IncreaseAOListIndex() { ++m_aoListIndex; }
  void SetBuiltInPrj(int v) { m_builtIn = v; }
  int IsBuitInPrj() const { return m_builtIn; }
  // Keeps the ".bin" file beside the S-record file (Ctrl held at start).
  void SetKeepDataFile(int v) { m_keepDataFile = v; }
  int IsKeepDataFile() const { return m_keepDataFile; }
  int GetDisplayType() const { return m_displayType; }
  CZKTFourColorPalette* GetFourColorPalette();

  CDataBlock*& GetImageFileList() { return m_imageFiles; }
  // The lists of scroll list i and animation object j (none outside the
  // totals).
  CDataBlock** GetTextList(int i) { return Slot(m_textLists, i, m_totalScrollLists); }
  CDataBlock** GetJoinList(int i) { return Slot(m_joinLists, i, m_totalScrollLists); }
  CDataBlock** GetFlipList(int i) { return Slot(m_flipLists, i, m_totalScrollLists); }
  CDataBlock** GetIndicatorList(int i) { return Slot(m_indicatorLists, i, m_totalScrollLists); }
  CDataBlock** GetAnimationList(int j) { return Slot(m_aoLists, j, m_totalAO); }

  void CreateBuiltInPageList();
  void AddBuiltInPage(const char* name);
  int IsReservedPageName(const char* name);
  // The font records (type 3) of the fonts the objects entered.
  void WriteCompiledFonts();
  // The data file's path (the project name with ".bin").
  std::string DataFilePath() const;
  // Writes the S-record file of the data file; 0 done, 1 not made.
  int Convert2S_Record();

 private:
  // The list of index i; the lists grow when the objects need more than
  // the totals the design program counted (an animation has one list per
  // state), so that no list is lost.
  static CDataBlock** Slot(std::vector<CDataBlock*>& v, int i, int& n) {
    if (i < 0) return nullptr;
    if (static_cast<std::size_t>(i) >= v.size()) v.resize(static_cast<std::size_t>(i) + 1, nullptr);
    if (i >= n) n = i + 1;
    return &v[static_cast<std::size_t>(i)];
  }
  CDataBlock* m_imageFiles = nullptr;
  std::vector<CDataBlock*> m_textLists, m_joinLists, m_flipLists, m_indicatorLists, m_aoLists;
  std::unique_ptr<CZKTFourColorPalette> m_palette;
  int m_displayType = 0;
  int m_builtIn = 0;
  std::vector<std::string> m_builtInNames;
  bool m_builtInListMade = false;
  int m_keepDataFile = 0;
  int m_totalScrollLists = 0;
  int m_scrollListIndex = 0;
  int m_totalAO = 0;
  int m_aoListIndex = 0;
};

// The ZDLX project: the data file itself at the project name.
class CZDLXProjectConversion : public CZKTDataFileProject {
 public:
  CZDLXProjectConversion();
  ~CZDLXProjectConversion() override;

  int BeginConvertProject() override;
  int EndConvertProject() override;
  int IsZDLX() const override { return 1; }
  void CreateInforPage() { CreateInfoPage(); }
  // The load-logic text of a package of both builds of the data file.
  static std::string LoadLogicText(const char* projectFileName);
  // Writes "~.LoadLogic.ini" into the folder and lists it; 0 when it cannot
  // be written.
  int CreateLoadLogic(const std::string& folder);
  // The same in the package archive's folder; 0 without an archive.
  int CreateLoadLogic() override;
  long GetPackageSize() const { return m_packageSize; }

  // The package archive that the two packaging operations fill. The
  // compile makes none: the caller sets it and keeps it (null: none).
  void SetPackageArchive(CPanelZipFile* archive) { m_archive = archive; }
  CPanelZipFile* GetPackageArchive() const { return m_archive; }
  // Adds every file of the compile's output-file list to the archive
  // ("~.LocalInfo.qvpage" from the archive's folder) and writes it; the
  // package size becomes the compile's uncompressed size. 1, or 0 without
  // an archive or when the archive cannot be written (reported).
  int CreateZozFile();

 private:
  long m_packageSize = 0;
  CPanelZipFile* m_archive = nullptr;
};

// ---------------------------------------------------------------------------
// Pages

class CZKTDataFilePage : public CPanelPageConversion {
 public:
  explicit CZKTDataFilePage(CZKTDataFileProject* project);
  ~CZKTDataFilePage() override;
  CZKTDataFilePage(const CZKTDataFilePage&) = delete;
  CZKTDataFilePage& operator=(const CZKTDataFilePage&) = delete;

  int Convert() override;
  int Export() override;
  // Writes only the controls of the family's own classes.
  bool TakesGenericControls() const override { return false; }
  int EndConvertPage() override;
  CPageConversion* CreateCopy() override { return nullptr; }

  CZKTDataFileProject* GetFileProject() const;
  void SetEnterButton(int v) { m_enterButton = v; }
  int GetEnterButton() const { return m_enterButton; }
  CDataBlock*& GetDrawingList() { return List(kDisplayList); }
  CDataBlock*& GetSubPageRefList() { return List(kSubpageList); }
  CDataBlock*& GetTouchAreaList() { return List(kTouchList); }

  void AddTouchData();
  void AddPageFlip2List(int fileIndex);
  // The page record header and offset table, as one block.
  std::vector<BYTE> BuildPageHeader(int fileIndex) const;

 protected:
  // The page background: a border object over the whole page.
  virtual void AddBackground() = 0;
  // The background as a border of the family's class over the whole page,
  // in the page's background colour, without a frame.
  template <class Border>
  void AddBorderBackground() {
    Border border(this, 1);
    border.SetPosition(RECT{0, 0, GetPageWidth(), GetPageHeight()});
    auto* state = border.GetInactiveState(0);
    state->SetFaceColor(GetBackgroundColor());
    state->SetFaceColorFlag(GetBackgourndColorFlag());
    state->SetFrame(0);
    border.Convert();
  }
  // Shared start of a page: first page and background.
  void BeginCommon();

 private:
  int m_enterButton = -1;
};

class CZKTPageConversion : public CZKTDataFilePage {
 public:
  explicit CZKTPageConversion(CZKTProjectConversion* project) : CZKTDataFilePage(project) {}
  int BeginConvertPage() override;
  CZKTProjectConversion* GetZKTProject() const;

 protected:
  void AddBackground() override;
};

class CZDLXPageConversion : public CZKTDataFilePage {
 public:
  explicit CZDLXPageConversion(CZDLXProjectConversion* project) : CZKTDataFilePage(project) {}
  int BeginConvertPage() override;

  void SetHeaderData(int v) { m_headerData = v; }
  int HasHeaderData() const { return m_headerData; }
  void SetHeaderText(const char* s) { m_headerText.Set(s); }
  const char* GetHeaderText() const { return m_headerText.Get(); }
  void SetHeaderJoin(int v) { m_headerJoin = v; }
  int GetHeaderJoin() const { return m_headerJoin; }
  void SetHeaderAlign(int v) { m_headerAlign = v; }
  int GetHeaderAlign() const { return m_headerAlign; }
  void SetFooterData(int v) { m_footerData = v; }
  int HasFooterData() const { return m_footerData; }
  void SetFooterText(const char* s) { m_footerText.Set(s); }
  const char* GetFooterText() const { return m_footerText.Get(); }
  void SetFooterJoin(int v) { m_footerJoin = v; }
  int GetFooterJoin() const { return m_footerJoin; }
  void SetFooterAlign(int v) { m_footerAlign = v; }
  int GetFooterAlign() const { return m_footerAlign; }
  void SetFooterLeftArrowFlag(int v) { m_leftArrowFlag = v; }
  int GetFooterLeftArrowFlag() const { return m_leftArrowFlag; }
  void SetFooterRightArrowFlag(int v) { m_rightArrowFlag = v; }
  int GetFooterRightArrowFlag() const { return m_rightArrowFlag; }
  void SetFooterLeftArrowJoin(int v) { m_leftArrowJoin = v; }
  int GetFooterLeftArrowJoin() const { return m_leftArrowJoin; }
  void SetFooterRightArrowJoin(int v) { m_rightArrowJoin = v; }
  int GetFooterRightArrowJoin() const { return m_rightArrowJoin; }
  // 1: the header row and the left arrow; 0: the footer row and the right
  // arrow.
  void AddFootAndHeader(int which);

 protected:
  void AddBackground() override;

 private:
  void AddTextBox(const RECT& r, const char* text, int join, int align);
  void AddArrow(const RECT& r, int join, const char* sign, int align);
  int m_headerData = 0;
  qv::OwnedText m_headerText;
  int m_headerJoin = 0;
  int m_headerAlign = 0;
  int m_footerData = 0;
  qv::OwnedText m_footerText;
  int m_footerJoin = 0;
  int m_footerAlign = 0;
  int m_leftArrowFlag = 0;
  int m_rightArrowFlag = 0;
  int m_leftArrowJoin = 0;
  int m_rightArrowJoin = 0;
};

// ---------------------------------------------------------------------------
// Object records

class CZKTFamilyControl : public CPanelControlConversion {
 public:
  CZKTFamilyControl(CPanelPageConversion* page, int inactiveCount, int activeCount);
  ~CZKTFamilyControl() override;

  CControlConversion* CreateCopy() override { return nullptr; }
  int Convert() override { return 0; }
  int Export() override { return 0; }

  using CPanelControlConversion::PrepareControl;
  // Writes the records of every state: inactive states last first, then
  // active states last first. With check, a control whose position is not
  // usable writes nothing. 1, or 0 when a record broke a limit of the
  // format (reported).
  virtual int PrepareControl(int check);
  using CPanelControlConversion::WriteControlState;
  virtual int WriteControlState(CPanelControlState*, int) { return 1; }
  virtual int IsDigital() const { return 0; }
  virtual int HasText() const { return 0; }

  CZKTDataFileProject* GetFileProject() const;
  CZKTDataFilePage* GetFilePage() const;
  int IsZDLX() const;
  int IsWide() const;

  using CPanelControlConversion::GetObjectSize;
  int GetObjectSize(int type) const;
  int GetColorByte(COLORREF colour, int flag) const;
  void WriteObjectHeader(CZKTBytes& out, int type, COLORREF colour, int flag, int mode, int active);
  void WriteColor(int type, COLORREF colour, unsigned short flag, int mode, RECT r, int active);
  void WriteFrame(CPanelControlState* state, int type, RECT r, int active);
  static BYTE TextJustifyCode(int justify);
  // The text-field entry number of a text (0-based), -1 for none; -2 when
  // the text does not fit an entry (reported).
  int Add2TextList(const char* text, int lines);
  const char* Add2FontList(CPanelControlState* state);
  // ZKT pixel placement.
  static long GetTextXPosition(CPanelControlState* state, const RECT& r);
  static long GetTextYPosition(CPanelControlState* state, const RECT& r, int multiLine);
  // ZDLX character cells.
  static long CellRow(const RECT& r);
  static long CellColumn(const RECT& r);
  static long CellWidth(const RECT& r);
  static long CellHeight(const RECT& r);
  static int GetNumOfLinesOfTextString(const char* text);
  static std::string GetIndexOfTextString(const char* text, int n);

  void WriteText(CPanelControlState* state, int type, int active);
  void WriteTextObj(CPanelControlState* state, int type, int active, const char* text, int font, RECT r);
  void WriteScrollText(CPanelControlState* state, int active) { WriteHScrollText(state, active); }
  void WriteHScrollText(CPanelControlState* state, int active);
  void WriteVScrollText(CPanelControlState* state, int active);

  enum class Target { drawing, subpages, touch };
  // Appends a finished record to one of the page's lists.
  void AddRecord(const CZKTBytes& record, Target target = Target::drawing);

 protected:
  // The font number of a state's font (1-based file-list position), -1
  // for none.
  int FontNumber(CPanelControlState* state);
  // A record value that must fit 16 bits; 0 (reported) when not.
  bool CheckWord(long value, const char* what);
  bool m_failed = false;
};

class CZKTControlConversion : public CZKTFamilyControl {
 public:
  using CZKTFamilyControl::CZKTFamilyControl;
};
class CZDLXControlConversion : public CZKTFamilyControl {
 public:
  using CZKTFamilyControl::CZKTFamilyControl;
};

// An object kind with an array of inactive states of its own (and, with
// active states, a second array).
template <class Base, class State>
class CZKTStateObject : public Base {
 public:
  CZKTStateObject(CPanelPageConversion* page, int inactiveCount, int activeCount)
      : Base(page, inactiveCount, activeCount),
        m_inactive(std::make_unique<State[]>(static_cast<std::size_t>(inactiveCount > 0 ? inactiveCount : 0))),
        m_active(std::make_unique<State[]>(static_cast<std::size_t>(activeCount > 0 ? activeCount : 0))) {}
  CPanelControlState* GetInactiveState(int i) override {
    return i >= 0 && i < this->GetInactiveStateCount() ? &m_inactive[static_cast<std::size_t>(i)] : nullptr;
  }
  CPanelControlState* GetActiveState(int i) override {
    return i >= 0 && i < this->GetActiveStateCount() ? &m_active[static_cast<std::size_t>(i)] : nullptr;
  }
  State* InactiveState(int i) { return static_cast<State*>(GetInactiveState(i)); }
  State* ActiveState(int i) { return static_cast<State*>(GetActiveState(i)); }

 private:
  std::unique_ptr<State[]> m_inactive;
  std::unique_ptr<State[]> m_active;
};

// Borders, texts and legends.
template <class Base, class State, int kKind>
class CZKTPlainObject : public CZKTStateObject<Base, State> {
 public:
  CZKTPlainObject(CPanelPageConversion* page, int inactiveCount, int activeCount = 0)
      : CZKTStateObject<Base, State>(page, inactiveCount, activeCount) {}
  int Convert() override {
    this->SetControlType(GetControlType());
    return Export();
  }
  int Export() override {
    const int result = this->PrepareControl(1);
    this->GetPage()->ProcessingBar();
    return result;
  }
  const char* GetControlType() const override { return kKind == 2 ? "Border" : kKind == 5 ? "Text" : "Legend"; }
  int GetClassID() const override { return kKind; }
  int IsDigital() const override { return kKind == 11; }
  int HasText() const override { return kKind == 11; }
  using CZKTFamilyControl::WriteControlState;
  int WriteControlState(CPanelControlState* state, int active) override;
};

using CZKTBorderConversion = CZKTPlainObject<CZKTControlConversion, CPanelBorderState, 2>;
using CZDLXBorderConversion = CZKTPlainObject<CZDLXControlConversion, CPanelBorderState, 2>;
using CZKTTextConversion = CZKTPlainObject<CZKTControlConversion, CPanelTextState, 5>;
using CZDLXTextConversion = CZKTPlainObject<CZDLXControlConversion, CPanelTextState, 5>;
using CZKTLegendConversion = CZKTPlainObject<CZKTControlConversion, CPanelLegendState, 11>;
using CZDLXLegendConversion = CZKTPlainObject<CZDLXControlConversion, CPanelLegendState, 11>;

// Lines: one line record per state between the first two points.
template <class Base>
class CZKTLineObject : public CZKTStateObject<Base, CPanelLineState> {
 public:
  CZKTLineObject(CPanelPageConversion* page, int count) : CZKTStateObject<Base, CPanelLineState>(page, count, 0) {}
  int Convert() override {
    this->SetControlType(GetControlType());
    return Export();
  }
  int Export() override;
  const char* GetControlType() const override { return "Line"; }
  int GetClassID() const override { return 4; }
  int IsDigital() const override { return this->IsZDLX(); }
  void SetNumPoints(int n) { m_numPoints = n; }
  int GetNumPoints() const { return m_numPoints; }
  void SetPoints(const POINT* points, int count) {
    if (!m_points.empty() || !points || count <= 0) return;
    m_points.assign(points, points + count);
  }
  const POINT* GetPoints() const { return m_points.empty() ? nullptr : m_points.data(); }
  using CZKTFamilyControl::WriteControlState;
  int WriteControlState(CPanelControlState* state, int active) override;

 private:
  int m_numPoints = 0;
  std::vector<POINT> m_points;
};
using CZKTLineConversion = CZKTLineObject<CZKTControlConversion>;
using CZDLXLineConversion = CZKTLineObject<CZDLXControlConversion>;

// Subpage references: one record in the page's sub-page reference list.
template <class Base>
class CZKTSubPageRefObject : public CZKTStateObject<Base, CPanelSubPageRefState> {
 public:
  CZKTSubPageRefObject(CPanelPageConversion* page, int count)
      : CZKTStateObject<Base, CPanelSubPageRefState>(page, count, 0) {}
  int Convert() override { return Export(); }
  int Export() override {
    this->GetPage()->ProcessingBar();
    return PrepareSubPage();
  }
  const char* GetControlType() const override { return "Sub Page"; }
  int GetClassID() const override { return 10; }
  int PrepareSubPage();
};
using CZKTSubPageRefConversion = CZKTSubPageRefObject<CZKTControlConversion>;
using CZDLXSubPageRefConversion = CZKTSubPageRefObject<CZDLXControlConversion>;

// ---------------------------------------------------------------------------
// Gauges, percent, clock and time

class CImageResource;

// Analog gauges: a colour box, a text, the bar or needle record and (ZKT)
// a frame per state.
template <class Base>
class CZKTAnalogGaugeObject : public CZKTStateObject<Base, CPanelAnalogGaugeState> {
 public:
  CZKTAnalogGaugeObject(CPanelPageConversion* page, int count)
      : CZKTStateObject<Base, CPanelAnalogGaugeState>(page, count, 0) {}
  int Convert() override {
    this->SetControlType(GetControlType());
    Export();
    return 1;
  }
  int Export() override {
    const int result = this->PrepareControl(1);
    this->GetPage()->ProcessingBar();
    return result;
  }
  const char* GetControlType() const override { return "Analog Gauge"; }
  int GetClassID() const override { return 18; }
  using CZKTFamilyControl::WriteControlState;
  int WriteControlState(CPanelControlState* state, int active) override;
  void AddBarOrLine(CPanelAnalogGaugeState* state, COLORREF colour, int flag, int active);
};
using CZKTAnalogGaugeConversion = CZKTAnalogGaugeObject<CZKTControlConversion>;
using CZDLXAnalogGaugeConversion = CZKTAnalogGaugeObject<CZDLXControlConversion>;

// The kinds that show a value in a display field: digital gauge (14),
// hex gauge (15), percent (13), clock (16) and time (12), by record type.
template <class Base, class State, int kType>
class CZKTDisplayObject : public CZKTStateObject<Base, State> {
 public:
  CZKTDisplayObject(CPanelPageConversion* page, int count) : CZKTStateObject<Base, State>(page, count, 0) {}
  int Convert() override {
    this->SetControlType(GetControlType());
    return Export();
  }
  int Export() override {
    const int result = this->PrepareControl(1);
    if (kType == 13 || kType == 12) this->GetPage()->ProcessingBar();
    return result;
  }
  const char* GetControlType() const override {
    switch (kType) {
      case 14: return "Digital Gauge";
      case 15: return "Hex Gauge";
      case 13: return "Percent";
      case 16: return "Clock";
      default: return "Time";
    }
  }
  int GetClassID() const override {
    switch (kType) {
      case 14: return 12;
      case 15: return 27;
      case 13: return 16;
      case 16: return 13;
      default: return 14;
    }
  }
  int HasText() const override { return 1; }
  using CZKTFamilyControl::WriteControlState;
  int WriteControlState(CPanelControlState* state, int active) override;
  // The display field: x, y, width, justification, font number.
  void WriteDisplayField(CZKTBytes& out, CPanelControlState* state, bool byteWidth);
};
using CZKTDigitalGaugeConversion = CZKTDisplayObject<CZKTControlConversion, CPanelDigitalGaugeState, 14>;
using CZDLXDigitalGaugeConversion = CZKTDisplayObject<CZDLXControlConversion, CPanelDigitalGaugeState, 14>;
using CZKTHexGaugeConversion = CZKTDisplayObject<CZKTControlConversion, CPanelHexGaugeState, 15>;
using CZDLXHexGaugeConversion = CZKTDisplayObject<CZDLXControlConversion, CPanelHexGaugeState, 15>;
using CZKTPercentConversion = CZKTDisplayObject<CZKTControlConversion, CPanelPercentState, 13>;
using CZDLXPercentConversion = CZKTDisplayObject<CZDLXControlConversion, CPanelPercentState, 13>;
using CZKTClockConversion = CZKTDisplayObject<CZKTControlConversion, CPanelClockState, 16>;
using CZDLXClockConversion = CZKTDisplayObject<CZDLXControlConversion, CPanelClockState, 16>;
using CZKTTimeConversion = CZKTDisplayObject<CZKTControlConversion, CPanelTimeState, 12>;
using CZDLXTimeConversion = CZKTDisplayObject<CZDLXControlConversion, CPanelTimeState, 12>;

// ---------------------------------------------------------------------------
// ZKT pictures, animations and scroll lists

class CZKTImageConversion : public CZKTStateObject<CZKTControlConversion, CPanelImageState> {
 public:
  CZKTImageConversion(CPanelPageConversion* page, int count);
  int Convert() override {
    SetControlType(GetControlType());
    return Export();
  }
  int Export() override { return PrepareControl(1); }
  const char* GetControlType() const override { return "Image"; }
  int GetClassID() const override { return 19; }
  using CZKTFamilyControl::WriteControlState;
  int WriteControlState(CPanelControlState* state, int active) override;

  // Prepares the bitmap of a picture at the position's size and stores it
  // in the project's image-file list; its file index, or -1.
  static int PrepareBitmap(RECT position, COLORREF background, int backgroundFlag, COLORREF foreground,
                           int foregroundFlag, CImageResource* image, const char* fileName,
                           CZKTProjectConversion* project);
  // One bit per pixel, rows last first, each byte complemented; the byte
  // count or -1.
  static int WriteImage2Buffer(std::vector<BYTE>& out, CImageResource* image);
  // Two bits per pixel against the project's four greens; the byte count
  // or -1.
  static int WriteFourColorImage2Buffer(std::vector<BYTE>& out, CImageResource* image, CZKTProjectConversion* project);
  static std::string GenerateBitmapName(const char* fileName, int width, int height, unsigned first, unsigned second);
};

class CZKTAnimationConversion : public CZKTStateObject<CZKTControlConversion, CPanelAnimationState> {
 public:
  CZKTAnimationConversion(CPanelPageConversion* page, int count);
  int Convert() override {
    SetControlType(GetControlType());
    return Export();
  }
  int Export() override { return PrepareControl(1); }
  const char* GetControlType() const override { return "Animation"; }
  int GetClassID() const override { return 25; }
  using CZKTFamilyControl::WriteControlState;
  int WriteControlState(CPanelControlState* state, int active) override;
};

class CZKTScrollListConversion : public CZKTStateObject<CZKTControlConversion, CPanelScrollListState> {
 public:
  CZKTScrollListConversion(CPanelPageConversion* page, int count)
      : CZKTStateObject<CZKTControlConversion, CPanelScrollListState>(page, count, 0) {}
  int Convert() override {
    SetControlType(GetControlType());
    Export();
    return 1;
  }
  int Export() override {
    const int result = PrepareControl(1);
    GetPage()->ProcessingBar();
    return result;
  }
  const char* GetControlType() const override { return "Scroll List"; }
  int PrepareScrollList() { return PrepareControl(1); }
  using CZKTFamilyControl::WriteControlState;
  int WriteControlState(CPanelControlState* state, int active) override;

  // The list files of a state and their file numbers (0 when not made).
  struct MenuLists {
    int text = 0, join = 0, flip = 0, indicator = 0;
  };
  MenuLists CreateAllMenuLists(CPanelScrollListState* state);
  static int FindFontHeight(const LOGFONTA& font);
  int FindLinesThickness(CPanelScrollListState* state);
  void WriteTitleText(CPanelScrollListState* state);
  void WriteVScrollTextMenu(CPanelScrollListState* state, int kind, int first, int second);
  void WriteScaledAnalogLine(CPanelScrollListState* state);
  void WriteAnalogSelector(CPanelScrollListState* state);
  void WriteScrollEnterButton(CPanelScrollListState* state, int joinList, int flipList);
  CZKTProjectConversion* GetZKTProject() const;
};

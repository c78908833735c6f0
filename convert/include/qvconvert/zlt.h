// The ZLT handheld-remote family: one ".hex" byte file for the remote
// (remote codes, pictures, sounds, pages with their objects, the main
// record, sixteen hard keys and the device record), least significant byte
// first apart from four header fields.
#pragma once

#include <string>
#include <vector>

#include "qvconvert/panelcontrol.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvconvert/panelstates.h"

class CImageResource;
class CZLTPageConversion;

// Bytes of a ".hex" record, written with the byte-stream writers.
class CZLTBytes {
 public:
  void U8(unsigned v);
  void LE(DWORD v);
  void BE(DWORD v);
  void BE16(unsigned v);
  void Raw(const void* data, std::size_t n);
  // A length byte and the characters; false (nothing written) for a text
  // longer than a length byte holds.
  bool Text(const char* text);
  // This is the record's length so far; read before a write, it gives the offset at which the next
  // field starts.
  std::size_t Size() const { return bytes.size(); }
  // Keep offsets into this vector rather than pointers, because growth can move its storage. The
  // page-id position that AddActiveObj returns is likewise an offset, so it still holds after more
  // bytes have been added.
  std::vector<BYTE> bytes;
};

// Holds what the pages and controls of one remote share: the block lists, the running counters,
// the radio settings and the file's bytes in memory. Pages and controls reach it through their
// GetZLTProject methods.
class CZLTProjectConversion : public CPanelProjectConversion {
 public:
  CZLTProjectConversion();
  ~CZLTProjectConversion() override;
  // The list heads are raw pointers, so a memberwise copy would leave two projects pointing at the
  // same blocks. Copying is therefore ruled out at compile time.
  CZLTProjectConversion(const CZLTProjectConversion&) = delete;
  CZLTProjectConversion& operator=(const CZLTProjectConversion&) = delete;

  int BeginConvertProject() override;
  // Does no work and reports 1; a project's own steps are in BeginConvertProject and
  // EndConvertProject.
  int Convert() override { return 1; }
  int EndConvertProject() override;

  void SetRfId(int v) { m_rfId = v; }
  int GetRfId() const { return m_rfId; }
  void SetRFMode(int v) { m_rfMode = v; }
  // Returns the stored number itself. It starts at 1, so a project is in RF mode until
  // SetRFMode(0) is called.
  int IsRFMode() const { return m_rfMode; }
  void SetWaveOrBeepSound(int v) { m_waveSound = v; }
  int IsWaveSound() const { return m_waveSound; }
  // The counter starts at 0 and has no setter here, so it only moves up: after three calls
  // GetButtonID gives 3. The page counter below works the same way.
  void IncreaseButtonID() { ++m_buttonId; }
  int GetButtonID() const { return m_buttonId; }
  void IncreasePageNumber() { ++m_pageNumber; }
  int GetPageNumber() const { return m_pageNumber; }

  // ---- remote codes ----
  // The index of the key's code in the code list (made once per key); -1
  // when the key number cannot be carried by a code (reported).
  int CreateRFCodeOneWay(int key);
  int GenIRCode(int key);
  // The 5 in the parameter is not checked by the compiler, since an array parameter is really a
  // pointer. The caller must supply room for five bytes.
  static void EncodeData(unsigned value, BYTE out[5]);
  // The 160-byte code blocks.
  static void BuildRFBlock(int rfId, int codeKey, BYTE block[160]);
  // As with EncodeData, the array size is only a promise by the caller: block must have room for
  // the full 160 bytes.
  static void BuildIRBlock(int rfId, int codeKey, BYTE block[160]);
  void CreateHardkeysRF();

  // Appends an action block; the page-id field's offset from the block's
  // start, or -1 without a page. -2 when the key's code could not be made.
  int AddActiveObj(CZLTBytes& out, int pageId, int pageFlipValue, int key, int kind);
  static void AddDumyFont(CZLTBytes& out);
  int GetHarkKeyPageJumpID(const char* name) const;
  static const char* GetHarkKeyIDString(int index);

  // Returns the head pointer by reference, so that code adding the first block can change the head
  // itself. A copy of the pointer would leave the project's list empty. The other list getters
  // follow the same pattern.
  CDataBlock*& GetImageList() { return m_images; }
  CDataBlock*& GetObjectList() { return m_objects; }
  CDataBlock*& GetSoundList() { return m_sounds; }
  CDataBlock*& GetCodeList() { return m_codes; }
  CDataBlock*& GetPageDirectory() { return m_pages; }
  // Gives a view, not a copy: the reference is good only while the project exists, and it shows
  // later changes to the bytes.
  const std::vector<BYTE>& GetFileBytes() const { return m_file; }
  std::string OutputPath() const;
  std::string GetCompiledOutput() const override { return OutputPath(); }

  // A failure that stops the compile: counted and reported.
  void ReportError(const std::string& text);

  // The parts of the file, in file order.
  void WriteFileHeader();
  int WriteRFData();
  int WriteImageData();
  int WriteSoundData();
  int WriteMainDataMgr();
  int WritePageData();
  int WriteMainData();
  int WriteHardButtonData();
  int WriteHardKeyObject(int key);
  int WriteDeviceData();
  int Write2File(const void* bytes, std::size_t count);
  int PostCmplCleanup();

 private:
  // What hard key k sends: its page, page-flip value, key number and kind.
  struct HardKeyAction {
    // The default page is -1 and not 0, so an action without a page can be told from one with page
    // id 0. PlanHardKey has to set only the values that differ from these defaults.
    int pageId = -1, pageFlip = 0, code = 0, kind = 6;
  };
  // Being const, planning a key cannot replace a list head or move a counter of the project; it
  // only hands back the values by copy.
  HardKeyAction PlanHardKey(int key) const;
  int FindOrAddCode(int key, bool rf);
  // A null head means an empty list. All five start that way, so the lists can be walked or added
  // to before anything has been converted.
  CDataBlock* m_images = nullptr;
  CDataBlock* m_objects = nullptr;
  CDataBlock* m_sounds = nullptr;
  CDataBlock* m_codes = nullptr;
  CDataBlock* m_pages = nullptr;
  std::vector<BYTE> m_file;
  int m_buttonId = 0;
  int m_rfId = 0;
  int m_waveSound = 0;
  int m_rfMode = 1;
  int m_pageNumber = 0;
};

// Collects what the controls of one page produce in three lists of its own. Like the project it
// holds raw list heads and so cannot be copied.
class CZLTPageConversion : public CPanelPageConversion {
 public:
  explicit CZLTPageConversion(CZLTProjectConversion* project);
  ~CZLTPageConversion() override;
  CZLTPageConversion(const CZLTPageConversion&) = delete;
  CZLTPageConversion& operator=(const CZLTPageConversion&) = delete;

  int BeginConvertPage() override;
  int Convert() override;
  int Export() override;
  // Writes only the controls of the family's own classes.
  bool TakesGenericControls() const override { return false; }
  int EndConvertPage() override;
  // Pages of this family cannot be duplicated. A caller of the general CreateCopy interface has to
  // expect null here.
  CPageConversion* CreateCopy() override { return nullptr; }
  void ProcessingBar() override;

  CZLTProjectConversion* GetZLTProject() const;
  // Takes its own copy of the text, so the caller's buffer may go away afterwards. Null is stored
  // as an empty string.
  void SetCaptureData(const char* data) { m_captureData = data ? data : ""; }
  // Gives null for an empty string, so "never set", "set to null" and "set to empty" all look
  // alike to the caller. The pointer holds only until the next SetCaptureData or the end of the
  // page.
  const char* GetCaptureData() const { return m_captureData.empty() ? nullptr : m_captureData.c_str(); }
  void SetCaptureDataSize(int n) { m_captureSize = n; }
  int GetCaptureDataSize() const { return m_captureSize; }
  void SetPageNumber(int n) { m_pageNumber = n; }
  int GetPageNumber() const { return m_pageNumber; }
  CDataBlock*& GetObjectList() { return m_objects; }
  CDataBlock*& GetBatteryList() { return m_batteries; }
  CDataBlock*& GetRFIndicatorList() { return m_indicators; }

  int WritePageData();
  void AddObjectData();
  void AddBatteryData(CZLTBytes& out);
  void AddRFIndicatorData(CZLTBytes& out);
  static void WriteEmptyObj(CZLTBytes& out, int rfIndicator);
  static bool IsSoundManagerPage(const char* name);

 private:
  CDataBlock* m_objects = nullptr;
  // Batteries and indicators stay out of m_objects because they belong to the page's trailer,
  // which has its own writers, AddBatteryData and AddRFIndicatorData.
  CDataBlock* m_batteries = nullptr;
  CDataBlock* m_indicators = nullptr;
  int m_pageNumber = 0;
  std::string m_captureData;
  int m_captureSize = 0;
};

// The family base: object records, image records and fonts.
class CZLTControlConversion : public CPanelControlConversion {
 public:
  CZLTControlConversion(CPanelPageConversion* page, int inactiveCount, int activeCount)
      : CPanelControlConversion(page, inactiveCount, activeCount) {}
  // The family's controls cannot be duplicated either; callers get null.
  CControlConversion* CreateCopy() override { return nullptr; }
  // Stores the type name first, then runs Export, which leads to the derived class's
  // PrepareControl. The name cannot be stored in this class's constructor, because a virtual call
  // made there would not yet reach the derived GetControlType.
  int Convert() override {
    SetControlType(GetControlType());
    return Export();
  }
  int Export() override { return PrepareControl(1); }
  using CPanelControlConversion::PrepareControl;
  // The default produces nothing and returns 0, so a concrete control has to override it.
  // Declaring this overload would hide the base class's PrepareControl versions, which the using
  // line above keeps visible.
  virtual int PrepareControl(int) { return 0; }

  CZLTPageConversion* GetZLTPage() const;
  CZLTProjectConversion* GetZLTProject() const;

  // One object record into the page's object list; 0, or -1 when a value
  // broke a limit of the file (reported).
  int PrepareButtonObject(CPanelControlState* inactive, CPanelControlState* active, CZLTPageConversion* page, int,
                          int inactiveImage, int activeImage, int pageId, int pageFlipValue, int buttonType,
                          const char* text, int inactiveTransparent, int activeTransparent, const char* jumpName,
                          const char* inactiveCapture, int inactiveCaptureSize, const char* activeCapture,
                          int activeCaptureSize);
  // The picture as an image record; its index, or -1. With fromFile the
  // bytes are the file's (or the given bytes) as they are.
  int PrepareImageData(CImageResource* image, const char* fileName, CZLTPageConversion* page, int fromFile, int dither,
                       unsigned long ditherStyle, const std::vector<BYTE>* fileBytes = nullptr);
  std::string GenerateIamgeName(const char* fileName, int depth) const;
  static int IsFileExist(const std::string& name, CZLTProjectConversion* project);
  static DWORD GetTransparency(int inactive, int active);
  static void AddFont(const LOGFONTA& font, int justification, CZLTBytes& out);
  static DWORD FormatAlign(int justification);

 protected:
  bool m_failed = false;
};

class CZLTButtonConversion : public CZLTControlConversion {
 protected:
  using CPanelControlConversion::PrepareControl;

 public:
  CZLTButtonConversion(CPanelPageConversion* page, int inactiveCount, int activeCount);
  const char* GetControlType() const override { return "Button"; }
  // The entry is handed out as its base type for the general code; InactiveState and ActiveState
  // give the same entry with its full type, so family code needs no cast.
  CPanelControlState* GetInactiveState(int i) override { return State(m_inactive, i); }
  CPanelControlState* GetActiveState(int i) override { return State(m_active, i); }
  CPanelButtonState* InactiveState(int i) { return State(m_inactive, i); }
  CPanelButtonState* ActiveState(int i) { return State(m_active, i); }
  int PrepareControl(int check) override;

  void SetJumpEffectType(int v) { m_jumpEffect = v; }
  int GetJumpEffectType() const { return m_jumpEffect; }
  void SetPageJumpName(const char* s) { m_jumpName = s ? s : ""; }
  // An empty name comes back as null, so callers test the pointer and need not look at the text.
  const char* GetPageJumpName() const { return m_jumpName.empty() ? nullptr : m_jumpName.c_str(); }
  void SetPageJumpID(int v) { m_jumpId = v; }
  int GetPageJumpID() const { return m_jumpId; }
  void SetButtonType(int v) { m_buttonType = v; }
  int GetButtonType() const { return m_buttonType; }

 private:
  // An index outside the vector gives null: with two states, 0 and 1 give entries while -1 and 2
  // give null. The pointer goes straight into the vector, so it is good only while the vector
  // keeps its size.
  static CPanelButtonState* State(std::vector<CPanelButtonState>& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? &v[static_cast<std::size_t>(i)] : nullptr;
  }
  std::vector<CPanelButtonState> m_inactive, m_active;
  int m_jumpEffect = 0;
  std::string m_jumpName;
  int m_jumpId = 0;
  int m_buttonType = 0;
};

class CZLTClockConversion : public CZLTControlConversion {
 protected:
  using CPanelControlConversion::PrepareControl;

 public:
  // A negative count is turned into 0 before the cast. Otherwise -1 would become the largest
  // size_t and the vector's constructor would throw. The clock has inactive states only, hence the
  // 0 for the active count.
  CZLTClockConversion(CPanelPageConversion* page, int count)
      : CZLTControlConversion(page, count, 0), m_states(static_cast<std::size_t>(count > 0 ? count : 0)) {}
  const char* GetControlType() const override { return "Clock"; }
  CPanelControlState* GetInactiveState(int i) override {
    return i >= 0 && static_cast<std::size_t>(i) < m_states.size() ? &m_states[static_cast<std::size_t>(i)] : nullptr;
  }
  int PrepareControl(int check) override;
  // The buffer is taken by reference to an array of exactly 20 characters, so passing one of
  // another size does not compile.
  static const char* Format(const CPanelClockState& state, char (&buffer)[20]);

 private:
  std::vector<CPanelClockState> m_states;
};

class CZLTDateConversion : public CZLTControlConversion {
 protected:
  using CPanelControlConversion::PrepareControl;

 public:
  // Uses the same guard as the clock: a count of 0 or less gives an empty vector, and
  // GetInactiveState then returns null for every index.
  CZLTDateConversion(CPanelPageConversion* page, int count)
      : CZLTControlConversion(page, count, 0), m_states(static_cast<std::size_t>(count > 0 ? count : 0)) {}
  const char* GetControlType() const override { return "Date"; }
  CPanelControlState* GetInactiveState(int i) override {
    return i >= 0 && static_cast<std::size_t>(i) < m_states.size() ? &m_states[static_cast<std::size_t>(i)] : nullptr;
  }
  int PrepareControl(int check) override;
  static const char* Format(int format);

 private:
  std::vector<CPanelDateState> m_states;
};

// The page trailer's indicators: pictures of the active state.
class CZLTIndicatorConversion : public CZLTControlConversion {
 public:
  // The count goes to the active side and the inactive count is 0, the reverse of clock and date.
  // That is why GetActiveState is the method overridden here.
  CZLTIndicatorConversion(CPanelPageConversion* page, int count)
      : CZLTControlConversion(page, 0, count), m_states(static_cast<std::size_t>(count > 0 ? count : 0)) {}
  CPanelControlState* GetActiveState(int i) override {
    return i >= 0 && static_cast<std::size_t>(i) < m_states.size() ? &m_states[static_cast<std::size_t>(i)] : nullptr;
  }
  // The downcast is sound because m_states holds nothing but CPanelAnimationState entries; a null
  // from a bad index stays null.
  CPanelAnimationState* AnimationState(int i) { return static_cast<CPanelAnimationState*>(GetActiveState(i)); }

 private:
  std::vector<CPanelAnimationState> m_states;
};

class CZLTBatteryConversion : public CZLTIndicatorConversion {
 protected:
  using CPanelControlConversion::PrepareControl;

 public:
  using CZLTIndicatorConversion::CZLTIndicatorConversion;
  const char* GetControlType() const override { return "Battery"; }
  int PrepareControl(int check) override;
  void WriteNoBatteryObj();
};

class CZLTRfIndicatorConversion : public CZLTIndicatorConversion {
 protected:
  using CPanelControlConversion::PrepareControl;

 public:
  using CZLTIndicatorConversion::CZLTIndicatorConversion;
  const char* GetControlType() const override { return "RF Indicator"; }
  int PrepareControl(int check) override;
};

class CZLTSoundControlConversion : public CZLTControlConversion {
 public:
  CZLTSoundControlConversion(CPanelPageConversion* page, int unused);
  const char* GetControlType() const override { return "Sound"; }
  int Convert() override;
  // Sound has its own Convert, so the family's path through Export to PrepareControl is not used,
  // and Export has nothing to do.
  int Export() override { return 0; }
  // Keeps the pointer and not a copy, unlike the button's SetPageJumpName. The caller's string
  // must live as long as this control may read it.
  void SetFileName(const char* s) { m_fileName = s; }
  const char* GetFileName() const { return m_fileName; }
  void SetData(const char* d) { m_data = d; }
  const char* GetData() const { return m_data; }
  // The length is not worked out from the data, so it has to be set together with SetData.
  void SetDataSize(int n) { m_dataSize = n; }
  int GetDataSize() const { return m_dataSize; }

 private:
  const char* m_fileName = nullptr;
  // Borrowed like the file name: the class declares no destructor, and nothing is freed when the
  // control goes.
  const char* m_data = nullptr;
  int m_dataSize = 0;
};

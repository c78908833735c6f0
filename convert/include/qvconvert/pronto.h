// The Pronto remote family: one ".hex" configuration file for a touch-screen
// remote that sends one-way RF codes: pictures, texts, RF codes, action
// lists, hard-key assignments, buttons and frames on pages, the home module
// (its generated home page) and the device module (the project's pages).
// Every integer wider than a byte is most significant byte first.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "qvconvert/controlconversion.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvimage/image.h"

class CImageResource;
class CProntoPageConversion;

class CProntoProjectConversion : public CPanelProjectConversion {
 public:
  CProntoProjectConversion();
  ~CProntoProjectConversion() override;
  CProntoProjectConversion(const CProntoProjectConversion&) = delete;
  CProntoProjectConversion& operator=(const CProntoProjectConversion&) = delete;

  int BeginConvertProject() override;
  int Convert() override { return 1; }
  int EndConvertProject() override;

  // Four hard-key labels and four jump page names (null entries empty).
  void SetHardKeysLableArray(const char* const* labels);
  const std::vector<std::string>* GetHardKeysLableArray() const { return m_labels ? &*m_labels : nullptr; }
  void SetHardKeysJumpArray(const char* const* jumps);
  const std::vector<std::string>* GetHardKeysJumpArray() const { return m_jumps ? &*m_jumps : nullptr; }
  void SetRfId(int v) { m_rfId = v; }
  int GetRfId() const { return m_rfId; }
  void IncreasePageNumber() { ++m_pageCounter; }
  int GetPageNumber() const { return m_pageCounter; }

  // The 256-colour palette: the 6 x 6 x 6 cube, 24 blues and purples, 16
  // greys.
  static const std::vector<qv::image::Rgba>& Palette();
  static int GetNearestIndex(COLORREF colour);
  // The 74 code words of an RF command; false (words untouched) when the
  // command is 0 or its device number is outside 16 to 255.
  bool CreateRFCodeOneWay(int command, WORD words[74]) const;
  // The index of the RF code record of the command (equal records shared);
  // a command whose code the remote cannot send gets 74 zero words.
  int PrepareRF(int command);

  // ---- records collected while pages convert ----
  struct Picture {
    std::vector<BYTE> bytes;
  };
  struct Text {
    std::string text;
    int label = 0;  // 1 to 4 for a hard-key label
  };
  struct Object {
    bool button = false;
    int inactivePicture = -1, activePicture = -1, actionList = -1;
    std::vector<BYTE> bytes;
  };
  struct Entry {
    int left = 0, top = 0, page = 0;
    bool button = false;
  };
  struct PageRecord {
    int number = 0, entries = 0, nameText = 0;
    std::string name;
  };
  struct ActionList {
    bool rf = false, jump = true;
    int count = 1, rfIndex = -1;
    std::string target;  // the target page's name ("" on the home page)
  };
  struct HardKeyList {
    int key = 0, rfIndex = -1;
    std::string target;  // empty: no jump
  };
  std::vector<Picture>& Pictures() { return m_pictures; }
  std::vector<Text>& Texts() { return m_texts; }
  std::vector<Object>& Objects() { return m_objects; }
  std::vector<Entry>& Entries() { return m_entries; }
  std::vector<PageRecord>& Pages() { return m_pages; }
  std::vector<ActionList>& Actions() { return m_actions; }
  std::vector<std::vector<WORD>>& RFCodes() { return m_rfCodes; }
  const std::vector<HardKeyList>& HardKeyLists() const { return m_hardKeyLists; }
  // The text's index (equal texts shared, labels never).
  int AddText(const std::string& text);
  // The shared picture of the dummy RF buttons (2 x 2, white).
  CImageResource* GetDummyPicture();

  void CreateDefaultHomePage();
  void ExportHardKeysLable();
  void ExportHardKeysJump();
  // The file in memory (empty until EndConvertProject writes it).
  const std::vector<BYTE>& GetFileBytes() const { return m_file; }
  std::string OutputPath() const;
  std::string GetCompiledOutput() const override { return OutputPath(); }
  void ReportError(const std::string& text);
  int PostCmplCleanup();
  // The position in the file of the page of the name (-1 for none).
  long PagePosition(const std::string& name) const;

 private:
  void BuildFile();
  std::vector<Picture> m_pictures;
  std::vector<Text> m_texts;
  std::vector<Object> m_objects;
  std::vector<Entry> m_entries;
  std::vector<PageRecord> m_pages;
  std::vector<ActionList> m_actions;
  std::vector<HardKeyList> m_hardKeyLists;
  std::vector<std::vector<WORD>> m_rfCodes;
  std::unique_ptr<std::vector<std::string>> m_labels, m_jumps;
  std::unique_ptr<CImageResource> m_dummyPicture;
  std::vector<long> m_pagePositions;
  std::vector<BYTE> m_file;
  SYSTEMTIME m_created{};
  int m_rfId = 0;
  int m_pageCounter = 0;
};

class CProntoPageConversion : public CPanelPageConversion {
 public:
  explicit CProntoPageConversion(CProntoProjectConversion* project);
  int BeginConvertPage() override;
  int Convert() override;
  int Export() override;
  // Writes only the controls of the family's own classes.
  bool TakesGenericControls() const override { return false; }
  int EndConvertPage() override;
  CPageConversion* CreateCopy() override { return nullptr; }
  void ProcessingBar() override;

  CProntoProjectConversion* GetProntoProject() const;
  int GetPageNumber() const { return m_pageNumber; }
  void SetPageNumber(int n) { m_pageNumber = n; }
  int HasAction() const { return m_hasAction; }
  void SetAction(int v) { m_hasAction = v; }
  void WritePageData();
  void WriteBackGroundColor();
  void CreateDummyRf();
  // "home..." becomes "Home...", then "HOME..." becomes "hOME...".
  static void RenameHome(std::string& name);

 private:
  int m_pageNumber = 0;
  int m_hasAction = 0;
};

class CProntoButtonState : public CControlState {
 public:
  void SetImageRes(CImageResource* image) {
    if (!m_image && image) m_image = image;
  }
  CImageResource* GetImageRes() const { return m_image; }

 private:
  CImageResource* m_image = nullptr;
};

class CProntoButtonConversion : public CControlConversion {
 public:
  CProntoButtonConversion(CPageConversion* page, int inactiveCount, int activeCount);
  CControlConversion* CreateCopy() override { return nullptr; }
  int Convert() override {
    SetControlType(GetControlType());
    return Export();
  }
  int Export() override { return PrepareControl(1); }
  const char* GetControlType() const override { return "Button"; }
  CProntoButtonState* GetInactiveState(int i) { return State(m_inactive, i); }
  CProntoButtonState* GetActiveState(int i) { return State(m_active, i); }
  void SetPageJumpName(const char* s) { m_jumpName = s ? s : ""; }
  const char* GetPageJumpName() const { return m_jumpName.empty() ? nullptr : m_jumpName.c_str(); }
  void SetDummyObject(int v) { m_dummy = v; }
  int IsDummyObject() const { return m_dummy; }
  // 1, or 0 when the position is refused or a limit of the file broken.
  int PrepareControl(int check);
  int PrepareActions(int count, bool hasJump, bool homePage, bool hasJoin);
  // The picture's record index, -1 without picture, -2 when it breaks a
  // limit of the file (reported).
  static int PrepareImageData(CImageResource* image, RECT r, CProntoPageConversion* page);
  static std::vector<BYTE> WriteBitmap2Buffer(const qv::image::Image& indexed);

 private:
  static CProntoButtonState* State(std::vector<CProntoButtonState>& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? &v[static_cast<std::size_t>(i)] : nullptr;
  }
  std::vector<CProntoButtonState> m_inactive, m_active;
  std::string m_jumpName;
  int m_dummy = 0;
};

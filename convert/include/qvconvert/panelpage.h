// The page conversion of the generic panel family: collects the records of
// its page in thirteen block lists and writes them as one page file
// ("<page>.qvpage") behind the common file frame.
#pragma once

#include <vector>

#include <string>

#include "qvconvert/datablock.h"
#include "qvconvert/projectconversion.h"

class CPanelProjectConversion;

class CPanelPageConversion : public CPageConversion {
 public:
  // Sections of the page file, in table order.
  enum Section {
    kDisplayList = 0,
    kSubpageList,
    kTouchList,
    kTextList,
    kStringPool,
    kStyleList,
    kSoundList,
    kPageTable,
    kSignalList,
    kExitSignalList,
    kHardKeyList,
    kScriptList,
    kPagePropertyList,
    kSectionCount
  };

  explicit CPanelPageConversion(CPanelProjectConversion* project);
  CPanelPageConversion(const CPanelPageConversion& other);
  CPanelPageConversion& operator=(const CPanelPageConversion& other);
  ~CPanelPageConversion() override;

  int BeginConvertPage() override;
  int Convert() override;
  int Export() override;
  int EndConvertPage() override;
  CPageConversion* CreateCopy() override;
  void ProcessingBar() override;
  // Keeps a copy of the control (its CreateCopy) at the end of the list;
  // the copy, or null.
  virtual CControlConversion* AddControl(CControlConversion* control);
  virtual int RemoveControl(CControlConversion* control);
  // Whether the page writes the controls of the generic classes (those that
  // hand themselves to the page, ConvertControl). The pages of the families
  // with classes of their own write only those: a generic control handed to
  // them has no place in the family's files; it is not kept, only counted.
  virtual bool TakesGenericControls() const { return true; }
  void CountControlWithoutPlace() { ++m_controlsWithoutPlace; }
  // The generic controls the page had no place for since the last call.
  int TakeControlsWithoutPlace() {
    const int n = m_controlsWithoutPlace;
    m_controlsWithoutPlace = 0;
    return n;
  }

  int WriteWindonLayout2List();
  int WritePopupWindows2File();
  void AddPageProps();
  // Enters a page in this page's page table: the file name goes into the
  // string pool, the table gets the join and the name's position.
  void AddPageTableEntry(int join, const std::string& fileName);
  void FormatSignalList(int which);
  void SetDefaultFocusJoin(int join);
  void SetExitFocusJoin(int join, int kind);
  void InitialHardKeys(int count);
  void SetHardKeys(int join, const char* pageFlip, int index, int pageFlipValue, int extraValue);
  const char* GetHardKeysPageFlip(int index) const;
  int GetHardKeysJoin(int index) const;
  int GetMaxHardKeys() const { return m_hardKeyCount; }
  void ExportHardKeys();

  CPanelProjectConversion* GetPanelProject() const;
  CDataBlock*& List(Section s) { return m_lists[s]; }
  CDataBlock*& GetDisplayList() { return m_lists[kDisplayList]; }
  void AppendToDisplayList(CDataBlock* block);
  CDataBlock*& GetTouchList() { return m_lists[kTouchList]; }
  CDataBlock*& GetStringPool() { return m_lists[kStringPool]; }
  CDataBlock*& GetTextList() { return m_lists[kTextList]; }
  CDataBlock*& GetStyleList() { return m_lists[kStyleList]; }
  CDataBlock*& GetSoundList() { return m_lists[kSoundList]; }
  CDataBlock*& GetHardKeyList() { return m_lists[kHardKeyList]; }
  CDataBlock*& GetPageTable() { return m_lists[kPageTable]; }
  CDataBlock*& GetSignalList() { return m_lists[kSignalList]; }
  CDataBlock*& GetScriptList() { return m_lists[kScriptList]; }
  void SetSignalListsFlag(int v) { m_signalListsFlag = v; }
  int GetSignalListsFlag() const { return m_signalListsFlag; }

  void SetPopupFlag(int v) { m_popup = v; }
  int GetPopupFlag() const { return m_popup; }
  void SetPopupLeft(int v) { m_popupLeft = v; }
  int GetPopupLeft() const { return m_popupLeft; }
  void SetPopupTop(int v) { m_popupTop = v; }
  int GetPopupTop() const { return m_popupTop; }
  void SetPopupJoinLeft(int v) { m_popupJoinLeft = v; }
  int GetPopupJoinLeft() const { return m_popupJoinLeft; }
  void SetPopupJoinTop(int v) { m_popupJoinTop = v; }
  int GetPopupJoinTop() const { return m_popupJoinTop; }
  void SetPopupJoinWidth(int v) { m_popupJoinWidth = v; }
  int GetPopupJoinWidth() const { return m_popupJoinWidth; }
  void SetPopupJoinHeight(int v) { m_popupJoinHeight = v; }
  int GetPopupJoinHeight() const { return m_popupJoinHeight; }
  void SetPopupPressLocation(int v) { m_popupPressLocation = v; }
  int GetPopupPressLocation() const { return m_popupPressLocation; }
  void SetDisplayDigitalJoin(int v) { m_displayDigitalJoin = v; }
  int GetDisplayDigitalJoin() const { return m_displayDigitalJoin; }
  void SetShowSysBar(int v) { m_showSysBar = v; }
  int IsShowSysBar() const { return m_showSysBar; }
  void SetWindonLayout(int v) { m_windowLayout = v; }
  int IsWindonLayout() const { return m_windowLayout; }
  void SetDefaultWindonLayout(int v) { m_defaultWindowLayout = v; }
  int IsDefaultWindonLayout() const { return m_defaultWindowLayout; }
  void SetNoVideoColor1(COLORREF c) { m_noVideoColor1 = c; }
  COLORREF GetNoVideoColor1() const { return m_noVideoColor1; }
  void SetNoVideoColor2(COLORREF c) { m_noVideoColor2 = c; }
  COLORREF GetNoVideoColor2() const { return m_noVideoColor2; }
  void SetFirstPage(int v) { m_firstPage = v; }
  int IsFirstPage() const { return m_firstPage; }

 protected:
  CPanelPageConversion();
  void Initialize() override;
  void CopyPage(const CPageConversion& other) override;
  int WriteMultiStateTP2File();
  // The background picture of the page, written as a compiled image file
  // by the image conversion; a picture that cannot be read fails the page.
  int PrepareBackgroundImage();

 private:
  struct HardKey {
    qv::OwnedText pageFlip;
    int join = 0;
    int pageFlipValue = 0;
    int extraValue = 0;
  };

 protected:
  int WriteFirstPageInfo();
  CCmplProgressDlg* Progress() const;

 private:
  void FreeHardKeys();
  void FreeLists();

  CDataBlock* m_lists[kSectionCount] = {};
  int m_signalListsFlag = 1;
  // Set while the project copies the page that is being converted: the
  // copy takes the page's controls instead of copying them.
  bool m_handControlsToCopy = false;
  int m_controlsWithoutPlace = 0;
  int m_popup = 0;
  int m_popupLeft = 0;
  int m_popupTop = 0;
  int m_popupJoinLeft = 0;
  int m_popupJoinTop = 0;
  int m_popupJoinWidth = 0;
  int m_popupJoinHeight = 0;
  int m_popupPressLocation = 0;
  int m_displayDigitalJoin = 0;
  int m_showSysBar = 1;
  std::vector<HardKey> m_hardKeys;
  int m_hardKeyCount = 0;
  int m_windowLayout = 0;
  int m_defaultWindowLayout = 0;
  COLORREF m_noVideoColor1 = 0;
  COLORREF m_noVideoColor2 = 0;
  int m_firstPage = 0;
};

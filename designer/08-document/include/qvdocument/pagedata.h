// CPageData: one page of a project: its name, join, size and kind, its
// background and page-level settings, its hard keys, its resource container
// and its objects. Every page item owns one. Its archive record is a file
// format: order, widths, defaults and version gates are fixed.
#pragma once

#include <memory>

#include "qvpanelcaps/panelref.h"
#include "qvcore/controlsystem.h"
#include "qvarchive/archive.h"
#include "qvcore/cstring.h"
#include "qvcore/object.h"
#include "qvdocument/hardkeys.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/rescontainer.h"

class CPrjDoc;
class CPrjItem;

class CPageData : public CObject {
  DECLARE_SERIAL(CPageData)
 public:
  // The defaults of the panel of the page's project.
  explicit CPageData(const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  // Copies the settings (not the hard keys, the page join, the string of
  // row 2, the ints of row 17, the page-group place, nor the objects).
  explicit CPageData(const CPageData& other);
  CPageData& operator=(const CPageData&) = delete;
  ~CPageData() override;

  void Serialize(CArchive& ar) override;
  // The assignment of page settings into this record (see the definition);
  // rebuilds the hard keys for this record's count and copies the keys'
  // settings. Returns this record.
  CPageData& CopySettings(const CPageData& other);

  // Attaches the record to its page item and document: nothing when the
  // document is given and the item is the current one; else the item is
  // stored and every key is detached from its Kelvo Graphics id and given
  // the owners.
  void SetOwner(CPrjDoc* document, CPrjItem* pageItem);
  CPrjItem* GetOwner() const { return m_pPageItem; }
  // The panel the record is read or written for: its page's, else the
  // project's of the archive.
  const qvpanelcaps::PanelRef& PanelOf(CArchive& ar) const;
  void ResetHardKeys();
  int CopyHardKeys(const CPageData& other);
  void ApplyHardKeyWakeUp();

  CObjectList& GetObjectList() { return m_objects; }
  const CObjectList& GetObjectList() const { return m_objects; }
  CResContainer& GetResContainer() { return *m_pResContainer; }
  CJoinNumber& GetJoin() { return m_join; }

  int m_nVersion = 0;
  // ---- Identity and layout --------------------------------------------------
  CString m_strName;
  CString m_strTitle;  // the string of row 1
  CString m_strDescription;
  int m_nWidth = 320, m_nHeight = 240;
  int m_nGridX = 32, m_nGridY = 32;
  // The five page flags: grid visible, subpage, a third flag, the page
  // scaling value, snap to grid.
  int m_bGridVisible = 1;
  int m_bSubpage = 0;
  int m_nFlag3 = 0;
  int m_nScaling = 1;
  int m_bSnapToGrid = 1;
  // ---- Appearance ---------------------------------------------------------------
  COLORREF m_crBack = 0x00FFFFFF;
  WORD m_wBack = 0;
  CString m_strThemeStyle{"None"};
  int m_nTranslucency = 0;
  int m_b16Bit = 0;
  // The dynamic graphic of the page's background (panels with dynamic
  // graphics), stored after the 16-bit flag: the analog join that reports
  // load errors, the path shown while the serial join gives none, and the
  // serial join that gives the graphic's path. The seconds between reloads
  // are m_nRow27.
  int m_nDynamicErrorJoin = 0;
  CString m_strDynamicDefaultPath;
  int m_nDynamicPathJoin = 0;
  // ---- Kind -----------------------------------------------------------------------
  int m_nKind = 0;  // 4 docking release page, 5 window layout, 6 default window layout, 7 page-group indicator
  int m_bShowSystemBar = 1;
  int m_bSystemBar = 0;
  int m_bPageGroup = 0;
  CString m_strPageGroupName;  // not stored
  CString m_strPageGroup[3];   // the strings of row 22
  int m_popup[8] = {};         // popup flag, left, top, join left, top, width, height, press location
  int m_nSubpageDisplayMode = 1;
  int m_nRow17 = 0;
  int m_nDisplayJoin = 0;
  int m_nLayoutIndex = 0;
  // The sound of the page's own page join (1, the default sound); kept
  // while the program runs.
  int m_nPageSound = 1;
  CString m_strRow31;
  // ---- Transitions ------------------------------------------------------------------
  int m_nInitialEffect = 0, m_nFinalEffect = 0;
  int m_nInitialTime = 1, m_nFinalTime = 1;
  // ---- Compile ------------------------------------------------------------------------
  int m_bCompile = 1;
  int m_nFocusNumber = 0;        // not stored
  int m_bHighlightSubpages = 0;  // the view frames every subpage reference; not stored
  int m_bShowRuler = 0;          // the view shows its rulers; not stored
  // ---- Project tree (not stored) ---------------------------------------------------------
  // A folder kept by an empty page named with the folder path alone
  // ("[Media] [Icons]"), never compiled; a page read back with that name,
  // no objects and no compile flag is one again.
  int m_bFolderPlaceholder = 0;
  // An item the project tree shows for a moment while something is added.
  int m_bTreePlaceholder = 0;
  // Locked from the project tree: the tree neither opens, renames nor
  // edits the page, and takes no drop onto it.
  int m_bLocked = 0;
  // How the project tree orders the page's subpage references: 0 as the
  // object list stacks them, 1 by their labels.
  int m_nObjectSort = 0;
  // ---- Connection ---------------------------------------------------------------------
  int m_bVirtualFeedback = 0;
  BYTE m_nIPID = 0;
  BYTE m_address[4] = {0, 0, 0, 0};
  int m_nRow2 = 0;
  CString m_strRow2;
  int m_bUseProjectSettings = 0;
  DWORD m_nPort = qv::kDefaultControllerPort;
  CString m_strHostName;
  int m_bDHCP = 0;
  // ---- Values of the target families -------------------------------------------------
  int m_bHeaderData = 0, m_nHeaderJoin = 0, m_nHeaderAlign = 0;
  CString m_strHeader;
  DWORD m_nIndicatorFlags = 0;
  int m_bFooterData = 0, m_nFooterJoin = 0, m_nFooterAlign = 0;
  CString m_strFooter;
  DWORD m_nIndicatorJoins = 0;
  int m_nSlot = 0, m_bReturnable = 1;
  int m_nIncomingData = 0;
  // ---- Values kept by position ---------------------------------------------------------
  int m_nRow3 = 1, m_nRow6 = 1, m_nRow12 = 0, m_nRow19[2] = {0, 0}, m_nRow27 = 0, m_nRow29 = 0;
  int m_nRow24[2] = {0, 0};
  int m_nBlockSwitch = 0;     // row 24's third int from 3917 on: the header-and-footer block follows
  int m_nRow24A = 0;          // row 24's third int of older records
  int m_nRow24Default = 1;    // row 24's fourth int in its default place
  int m_nPageGroupPlace = 0;  // row 24's fourth int in its page-group place
  CString m_strRow24[2];
  // Row 30: the first is the page's remote wake operation (the panel
  // library's index among the operations its Join page offers; a new page
  // takes the panel's default), the second kept by position.
  int m_nRow30[2] = {0, 1};
  // ---- Hard keys -------------------------------------------------------------------------
  int m_bUseProjectKeys = 1;
  int m_nHardKeyCount = 0;
  HardKeyArray m_hardKeys;
  // ---- Not stored -------------------------------------------------------------------------
  int m_bIncludeObjects = 1;  // cleared while the page item writes a record without objects
  CObList m_secondList;       // a working list of the page views

 private:
  void CopyCommon(const CPageData& other);

  CObjectList m_objects;
  CJoinNumber m_join;
  std::unique_ptr<CResContainer> m_pResContainer;
  CPrjItem* m_pPageItem = nullptr;  // not owned
};

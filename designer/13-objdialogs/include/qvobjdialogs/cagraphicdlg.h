// "Assign Graphic": the click-assign tool's graphic chooser, without its
// window. An object dialog whose only page is the button graphic page, over
// a scratch push button that the tool owns: the designer edits the graphic
// of the states the choice names ("&Inactive State", "&Active State",
// "B&oth", and on panels with navigation "Hi/Inactive state" and
// "Hi/Active state"), and on OK the page's values sit in the scratch
// button's states. The tool then reads the four assign flags and copies the
// scratch button's graphics into the objects the designer clicks.
//
// With "Both" the "Inactive"/"Active" pair (or, with navigation, the state
// list) switches the state the page edits, storing the page into the state
// left and loading the one chosen; OK stays disabled until the active
// state has been visited, whose first visit shows an empty page.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvobjdialogs/objectpropdlg.h"

class CDrawObjPropState;

namespace qv::objdialogs {

class CButtonGraphicPage;

class CAGraphicDlg : public CObjectPropDialog {
 public:
  // The choice buttons and the state switch, by their ids.
  static constexpr int kAssignInactive = 1581, kAssignActive = 1576, kAssignBoth = 1577;
  static constexpr int kAssignHiInactive = 1679, kAssignHiActive = 1680;
  static constexpr int kEditStateList = 1681;
  static constexpr const char* kCaption = "Assign Graphic";

  // What the window shows besides the page.
  struct Controls {
    BOOL okEnabled = FALSE;
    // The "Inactive"/"Active" pair and its group box.
    BOOL pairShown = TRUE;
    BOOL groupShown = TRUE;
    // Navigation: the state list and the highlighted choices.
    BOOL editListShown = FALSE;
    BOOL hiChoicesShown = FALSE;
    int checkedChoice = kAssignBoth;
    int checkedPair = kInactiveStateId;
    CString bothLabel = "B&oth";
    std::vector<CString> editEntries;
    int editSelection = -1;
  };

  // The tool's scratch button (not owned) and the page flag.
  CAGraphicDlg(CDrawObj* scratch, int pageFlag);
  ~CAGraphicDlg() override;

  const char* GetDialogClassName() const override { return "CAGraphicDlg"; }
  CDrawObj* GetObject() const override { return m_scratch; }
  // Makes the graphic page (once) and resets it.
  void LoadFromObject() override;
  // The page's values go into the state it shows.
  void StoreToObject() override;
  void RefreshSubDialogs() override;
  void OnStateButton(int controlId) override;
  void CollectControls(std::vector<NavControlRef>& list) override;
  void OnInitDialog() override;
  BOOL OnOK() override;

  void OnAssignInactive();
  void OnAssignActive();
  void OnAssignHiInactive();
  void OnAssignHiActive();
  void OnAssignBoth();
  void OnEditStateChanged(int index);

  BOOL AssignsActive() const { return m_assignActive; }
  BOOL AssignsInactive() const { return m_assignInactive; }
  BOOL AssignsHiActive() const { return m_assignHiActive; }
  BOOL AssignsHiInactive() const { return m_assignHiInactive; }
  BOOL IsNavigationMode() const { return m_navigationMode; }
  int GetPageFlag() const { return m_pageFlag; }
  const Controls& GetControls() const { return m_controls; }
  CButtonGraphicPage* GetGraphicPage() const { return m_page; }
  // The state the page edits now (null when the button has none).
  CDrawObjPropState* ShownState() const;

 private:
  void LoadStateGraphic();
  void StoreStateGraphic();
  void ResetGraphicPage();
  void ShowState(BOOL active, BOOL highlighted);
  void TakeSingleChoice(int choice, BOOL active, BOOL inactive, BOOL hiActive, BOOL hiInactive, BOOL showActive,
                        BOOL showHighlight);
  void Changed();

  CDrawObj* m_scratch;
  int m_pageFlag;
  BOOL m_assignActive = TRUE;
  BOOL m_assignInactive = TRUE;
  BOOL m_assignHiActive = TRUE;
  BOOL m_assignHiInactive = TRUE;
  BOOL m_pageShown = FALSE;
  BOOL m_navigationMode = FALSE;
  CButtonGraphicPage* m_page = nullptr;
  Controls m_controls;
};

}  // namespace qv::objdialogs

// The "Project Graphic Resources" panel of a graphic page, without its
// window: the state's picture taken from the pictures the project already
// holds instead of from a file, one chosen from a sorted drop-down list;
// or, on the animation's page, several chosen in a list box in the order
// they were picked and confirmed as the frame-list editor's new files.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvobjdialogs/graphicpage.h"

namespace qv::objdialogs {

class CGraphPrjRes : public CGraphicPanel {
 public:
  static constexpr int kSingleTemplate = 430;
  static constexpr const char* kListName = "m_resourceList";
  static constexpr int kMultipleTemplate = 453;
  static constexpr const char* kMultipleListName = "m_resourceChoice";
  static constexpr const char* kConfirmName = "m_confirm";

  explicit CGraphPrjRes(CObjectGraphicPage& page, BOOL single = TRUE) : m_page(page), m_bSingle(single) {}
  BOOL IsSingle() const { return m_bSingle; }
  // The title of the panel's group: the theme's graphics for a theme's
  // style, else the project's.
  CString GetGroupCaption() const { return m_page.GetResourcesToolName(); }

  // ---- What the window shows ----
  // The project's picture names, sorted (letter case aside), each once.
  const std::vector<CString>& GetNames() const { return m_names; }
  int GetSelection() const { return m_nSelection; }
  BOOL IsListEnabled() const { return m_bEnabled; }

  // ---- The panel protocol ----
  void Refresh() override { SyncSelection(FALSE); }
  void Enable() override { m_bEnabled = TRUE; }
  void Disable() override { m_bEnabled = FALSE; }
  std::vector<const char*> GetControlNames() const override {
    return m_bSingle ? std::vector<const char*>{kListName} : std::vector<const char*>{kMultipleListName, kConfirmName};
  }

  // The window exists: the list is filled and the page's picture, when
  // the project holds it, selected (its name taken as the start of an
  // entry).
  void OnInitDialog() { FillList(); }
  void FillList();
  // With `clear` no entry is selected; else the entry of exactly the
  // page's picture name (or none).
  void SyncSelection(BOOL clear);
  // An entry chosen: it becomes the page's picture, whose own colours the
  // two-colour palette takes.
  void OnSelchangeResourceCombo(int index);

  // ---- The multiple-choice form ----
  // Which entries are selected, the order they were picked in.
  const std::vector<BOOL>& GetSelected() const { return m_selected; }
  const std::vector<int>& GetOrder() const { return m_order; }
  BOOL IsConfirmEnabled() const { return m_bConfirmEnabled; }
  // The list's selection changed: the entries now selected (ascending)
  // and the one under the caret. A range picked at once is taken in list
  // order, single picks in the order they came.
  void OnSelchangeResourceList(const std::vector<int>& selected, int caret);
  // "&Confirm File Selection": the picked names go to the page as its new
  // files and the frame-list editor comes up.
  void OnConfirm();

 private:
  CObjectGraphicPage& m_page;
  std::vector<CString> m_names;
  int m_nSelection = -1;
  BOOL m_bEnabled = TRUE;
  BOOL m_bSingle = TRUE;
  std::vector<BOOL> m_selected;
  std::vector<int> m_order;
  BOOL m_bConfirmEnabled = FALSE;
};

}  // namespace qv::objdialogs

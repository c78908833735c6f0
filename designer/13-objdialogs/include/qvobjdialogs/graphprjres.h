// The "Project Graphic Resources" panel of a graphic page, without its
// window: the state's picture taken from the pictures the project already
// holds instead of from a file, one chosen from a sorted drop-down list.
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

  explicit CGraphPrjRes(CObjectGraphicPage& page) : m_page(page) {}

  // ---- What the window shows ----
  // The project's picture names, sorted (letter case aside), each once.
  const std::vector<CString>& GetNames() const { return m_names; }
  int GetSelection() const { return m_nSelection; }
  BOOL IsListEnabled() const { return m_bEnabled; }

  // ---- The panel protocol ----
  void Refresh() override { SyncSelection(FALSE); }
  void Enable() override { m_bEnabled = TRUE; }
  void Disable() override { m_bEnabled = FALSE; }
  std::vector<const char*> GetControlNames() const override { return {kListName}; }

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

 private:
  CObjectGraphicPage& m_page;
  std::vector<CString> m_names;
  int m_nSelection = -1;
  BOOL m_bEnabled = TRUE;
};

}  // namespace qv::objdialogs

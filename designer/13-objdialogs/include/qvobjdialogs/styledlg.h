// The values of the "Style and Shape" sub-dialog (template 134): the
// object's control style, shape, corner radius and aliasing, and the two
// lists the frames fill for it (the style list and the shape list). The
// frames move the values between the object and this holder and refill
// the lists; the page that lets the user choose (the control style base
// page) shows them.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvmodel/drawrect.h"
#include "qvobjdialogs/subdialog.h"

namespace qv::objdialogs {

// A drop-down list as a frame fills it.
class CChoiceList : public CComboTarget {
 public:
  void AddEntry(const CString& text) override { m_entries.push_back(text); }
  void SelectEntry(int index) override { m_selection = index; }
  void EnableBox(BOOL enable) override { m_enabled = enable; }
  void ResetContent() {
    m_entries.clear();
    m_selection = -1;
  }
  const std::vector<CString>& GetEntries() const { return m_entries; }
  int GetSelection() const { return m_selection; }
  BOOL IsEnabled() const { return m_enabled; }

 private:
  std::vector<CString> m_entries;
  int m_selection = -1;
  BOOL m_enabled = TRUE;
};

class CDlgStyle : public CSubDialog {
 public:
  static constexpr int kTemplate = 134;
  // Shape indexes.
  static constexpr int kRectangular = 0, kElliptical = 1, kObround = 2, kRadius = 3;

  CDlgStyle() : CSubDialog(kTemplate) {}
  int GetStyle() const { return m_style; }
  void SetStyle(int style) { m_style = style; }
  int GetShape() const { return m_shape; }
  void SetShape(int shape) { m_shape = shape; }
  int GetAliased() const { return m_aliased; }
  void SetAliased(int aliased) { m_aliased = aliased; }
  int GetRadius() const { return m_radius; }
  void SetRadius(int radius) { m_radius = radius; }

  CChoiceList& StyleList() { return m_styleList; }
  CChoiceList& ShapeList() { return m_shapeList; }

 private:
  int m_style = -1;
  int m_shape = -1;
  int m_aliased = 1;
  int m_radius = 0;
  CChoiceList m_styleList;
  CChoiceList m_shapeList;
};

}  // namespace qv::objdialogs

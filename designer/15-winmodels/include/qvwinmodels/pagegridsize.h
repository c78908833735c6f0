// "Page Grid Size" without its window: the spacing of a page's placement
// grid, typed or picked in two combos that offer the usual spacings. OK
// hands back what was typed; the page takes it only when both numbers are
// above 0.
#pragma once

#include <vector>

#include "qvcore/cstring.h"

namespace qv::windows {

class CPageGridSizeModel {
 public:
  static constexpr const char kTitle[] = "Page Grid Size";
  // The entries of both combos.
  static const std::vector<CString>& Entries();

  // The dialog starts on the page's spacing.
  void SetGridSize(int width, int height);
  const CString& GetWidthText() const { return m_width; }
  const CString& GetHeightText() const { return m_height; }
  void SetWidthText(const CString& text) { m_width = text; }
  void SetHeightText(const CString& text) { m_height = text; }
  // The texts read as whole numbers (0 for a text that is none).
  int GetWidth() const;
  int GetHeight() const;

 private:
  CString m_width, m_height;
};

}  // namespace qv::windows

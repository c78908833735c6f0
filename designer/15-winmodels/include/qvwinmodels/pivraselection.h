// "Pivra Selection": the list from which the designer picks the package of
// the scripted control to place. Every item is 66 pixels high: the
// package's picture (64 x 64, the default picture when it has none) and,
// right of it, its display name above its description and version. With
// no package at all the list holds one notice item, which chooses no
// package.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvobjects/script.h"

class CPivraSelectionModel {
 public:
  static constexpr int kItemHeight = 66;
  static constexpr int kTextIndent = 69;
  static constexpr const char* kNoPackages = "You do not have Norvane Pivra Controls installed.";

  explicit CPivraSelectionModel(std::vector<CPivraPkgInfo> packages) : m_packages(std::move(packages)) {}

  int GetItemCount() const { return m_packages.empty() ? 1 : static_cast<int>(m_packages.size()); }
  // The package of an item; null for the notice.
  const CPivraPkgInfo* GetPackage(int item) const;
  // The display name (the notice's text for the notice).
  CString GetTitle(int item) const;
  // The description and "Version <v>", each when not empty, one per line.
  CString GetDetails(int item) const;

  // The list's current item changed (-1: none): the result is its package
  // (none for the notice), and OK is enabled once an item is current.
  void SetCurrent(int item);
  const CPivraPkgInfo* GetResult() const { return m_result; }
  bool IsOkEnabled() const { return m_okEnabled; }

  // The text rectangle of an item: right of the picture, at most to the
  // right edge; its upper part (to the centre + 1) takes the title, its
  // lower part (from the upper part's bottom - 1) the details; an upper
  // part of 2 pixels or less becomes the whole text rectangle.
  static CRect TextRect(const CRect& item);
  static void SplitText(const CRect& text, CRect& upper, CRect& lower);

 private:
  std::vector<CPivraPkgInfo> m_packages;
  const CPivraPkgInfo* m_result = nullptr;
  bool m_okEnabled = false;
};

/*
 * Keeps the grid's width and height as the text of their boxes and reads them back as whole
 * numbers, with 0 for unusable text.
 */
#include "qvwinmodels/pagegridsize.h"

#include <cstdlib>

namespace qv::windows {

namespace {

int WholeNumber(const CString& text) {
  const char* begin = text.GetString();
  char* end = nullptr;
  const long value = std::strtol(begin, &end, 10);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  // Blanks after the number are allowed: "12 " gives 12, while "12a", empty text and 100001 give
  // 0.
  if (end == begin || (end && *end != '\0') || value < -100000 || value > 100000) return 0;
  return static_cast<int>(value);
}

}  // namespace

const std::vector<CString>& CPageGridSizeModel::Entries() {
  static const std::vector<CString> entries{"4", "8", "12", "24", "32"};
  return entries;
}

void CPageGridSizeModel::SetGridSize(int width, int height) {
  m_width.Format("%d", width);
  m_height.Format("%d", height);
}

int CPageGridSizeModel::GetWidth() const { return WholeNumber(m_width); }

int CPageGridSizeModel::GetHeight() const { return WholeNumber(m_height); }

}  // namespace qv::windows

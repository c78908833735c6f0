/*
 * Holds the product and file version texts and turns them into comparable numbers by removing
 * separators and reading the leading digits.
 */
#include "qvmodel/versioninfo.h"

#include <climits>

#include "qvcore/version.h"

namespace {

// Decimal digits from the start of the text; stops at the first other
// character; 0 when there is none. Saturates instead of overflowing.
int ReadDecimal(const CString& text) {
  long long value = 0;
  for (char c : text.view()) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    // Checked after each digit, so the long long itself cannot overflow.
    if (value > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(value);
}

CString WithoutDotsAndBlanks(const CString& text) {
  CString s(text);
  s.Remove('.');
  s.Remove(' ');
  return s;
}

}  // namespace

CVersionInfo::CVersionInfo() : CVersionInfo(Block{CString(qv::kProductVersion), CString(qv::kFileVersion)}) {}

CVersionInfo::CVersionInfo(const std::optional<Block>& block) {
  // Without a block neither text is set.
  if (!block) return;
  ReadProductVersion(*block);
  ReadFileVersion(*block);
}

void CVersionInfo::ReadProductVersion(const Block& block) {
  // The placeholder text starts with a non-digit, so its number is 0.
  m_productVersion = block.productVersion.value_or(CString("?.?"));
}

void CVersionInfo::ReadFileVersion(const Block& block) { m_fileVersion = block.fileVersion.value_or(CString("?.?.?")); }

int CVersionInfo::GetFileVersionNumber() const { return ReadDecimal(WithoutDotsAndBlanks(m_fileVersion)); }

// "3.1" becomes "3100" and gives 3100.
int CVersionInfo::GetProductVersionNumber() const { return ReadDecimal(WithoutDotsAndBlanks(m_productVersion) + "00"); }

CString CVersionInfo::GetFileVersionMajor() const {
  // Cuts at the first dot or blank, whichever comes first; without either the whole text is
  // returned.
  const int end = m_fileVersion.FindOneOf(". ");
  return end < 0 ? m_fileVersion : m_fileVersion.Left(end);
}

int CVersionInfo::GetMajorVersionNumber() {
  // "3.1.2" gives "3000", so 3000. The text is kept in a member, hence no const.
  m_majorVersion = GetFileVersionMajor() + "000";
  return ReadDecimal(m_majorVersion);
}

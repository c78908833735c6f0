// The face names installed on the machine and the faces a compile missed.
#include <cstring>
#include <string>

#include "qvconvert/panelproject.h"
#include "qvgdi/gdi.h"

void CPanelProjectConversion::FillAllFontsInSystem() {
  for (const std::string& face : qv::gdi::InstalledFaceNames()) {
    if (face.empty()) continue;
    const auto* bytes = reinterpret_cast<const BYTE*>(face.data());
    const auto n = static_cast<DWORD>(face.size());
    if (m_systemFontList && m_systemFontList->FindData(bytes, n) >= 0) continue;
    AddDataBlock(&m_systemFontList, bytes, n, 0, 0, nullptr);
  }
}

int CPanelProjectConversion::IsFontsInSystem(const char* faceName) const {
  if (!faceName) return 0;
  const size_t length = std::strlen(faceName);
  for (const CDataBlock* b = m_systemFontList; b; b = b->next)
    if (b->size && b->size <= length && std::memcmp(b->data, faceName, b->size) == 0) return 1;
  return 0;
}

void CPanelProjectConversion::AddEmptyFontToList(const char* faceName) {
  if (!faceName || !*faceName) return;
  AddDataBlock(&m_missingFontList, reinterpret_cast<const BYTE*>(faceName), static_cast<DWORD>(std::strlen(faceName)),
               0, 0, nullptr);
}

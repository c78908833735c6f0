#include "qvmodel/imagefiles.h"

#include <string_view>

#include "qvcore/paths.h"

namespace {

// TRUE when the file name's last extension begins with the given one
// (".png"), ASCII letters compared without case.
BOOL HasExtensionPrefix(LPCTSTR name, std::string_view extension) {
  if (!name || !*name) return FALSE;
  const std::string_view s(name);
  size_t start = 0;
  for (size_t i = s.size(); i > 0; --i) {
    if (qv::IsPathSeparator(s[i - 1])) {
      start = i;
      break;
    }
  }
  const size_t dot = s.rfind('.');
  if (dot == std::string_view::npos || dot < start) return FALSE;
  const std::string_view rest = s.substr(dot);
  if (rest.size() < extension.size()) return FALSE;
  return qv::CompareNoCase(rest.substr(0, extension.size()), extension) == 0 ? TRUE : FALSE;
}

}  // namespace

BOOL IsPngFileName(LPCTSTR name) { return HasExtensionPrefix(name, ".png"); }

BOOL IsJpgFileName(LPCTSTR name) { return HasExtensionPrefix(name, ".jpg"); }

BOOL NewImageResource(std::unique_ptr<CImageResource>& resource, LPCTSTR fileName) {
  if (IsPngFileName(fileName))
    resource = std::make_unique<CImageResourceX>();
  else
    resource = std::make_unique<CImageResource>();
  return resource != nullptr;
}

BOOL NewImageResourceOfType(std::unique_ptr<CImageResource>& resource, int resourceType, LPCTSTR fileName) {
  const CString name(fileName);
  if (resourceType == kImageResourceType && IsPngFileName(fileName))
    resource = std::make_unique<CImageResourceX>(resourceType, name);
  else
    resource = std::make_unique<CImageResource>(resourceType, name);
  return resource != nullptr;
}

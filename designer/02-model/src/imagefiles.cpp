/*
 * Chooses the resource class for an image by its file name: PNG names get CImageResourceX and
 * others CImageResource. The new object replaces whatever the caller's pointer owned.
 */
#include "qvmodel/imagefiles.h"

#include <string_view>

#include "qvcore/nocase.h"
#include "qvcore/paths.h"

namespace {

// TRUE when the file name's last extension begins with the given one
// (".png"), compared without regard to case.
BOOL HasExtensionPrefix(LPCTSTR name, std::string_view extension) {
  // A null or empty name matches no extension.
  if (!name || !*name) return FALSE;
  // A prefix is enough, so ".pngx" also counts as ".png".
  return qv::StartsWithNoCase(qv::ExtensionPart(name), extension) ? TRUE : FALSE;
}

}  // namespace

BOOL IsPngFileName(LPCTSTR name) { return HasExtensionPrefix(name, ".png"); }

BOOL IsJpgFileName(LPCTSTR name) { return HasExtensionPrefix(name, ".jpg"); }

BOOL NewImageResource(std::unique_ptr<CImageResource>& resource, LPCTSTR fileName) {
  if (IsPngFileName(fileName))
    resource = std::make_unique<CImageResourceX>();
  else
    resource = std::make_unique<CImageResource>();
  // make_unique throws when memory runs out, so a normal return gives TRUE.
  return resource != nullptr;
}

BOOL NewImageResourceOfType(std::unique_ptr<CImageResource>& resource, int resourceType, LPCTSTR fileName) {
  const CString name(fileName);
  // A PNG name with another resource type still gets the plain class.
  if (resourceType == kImageResourceType && IsPngFileName(fileName))
    resource = std::make_unique<CImageResourceX>(resourceType, name);
  else
    resource = std::make_unique<CImageResource>(resourceType, name);
  return resource != nullptr;
}

// Image files of a project: the file-name tests and the choice of the
// image-resource class that holds one.
#pragma once

#include <memory>

#include "qvcore/cstring.h"
#include "qvimageres/imageres.h"

// TRUE when the file name's last extension begins with ".png" (ASCII
// letters compared without case). Dots in folder names do not count.
BOOL IsPngFileName(LPCTSTR name);
// The same with ".jpg".
BOOL IsJpgFileName(LPCTSTR name);

// A new, default-constructed image resource for the file: a
// CImageResourceX for a PNG name, a CImageResource for any other or an
// empty or missing name. Returns whether one was made; the caller owns it.
BOOL NewImageResource(std::unique_ptr<CImageResource>& resource, LPCTSTR fileName);
// A new image resource constructed with the type and file name: a
// CImageResourceX only for type kImageResourceType (100) with a PNG name,
// a CImageResource otherwise. Returns whether one was made.
BOOL NewImageResourceOfType(std::unique_ptr<CImageResource>& resource, int resourceType, LPCTSTR fileName);

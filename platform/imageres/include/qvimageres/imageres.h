// Image resources of a project: the resource item that holds one image
// file, and its PNG-capable form.
//
// Only construction and the resource's identity live here so far: which
// type of resource it is, which file it names, and whether the class
// handles PNG files. Loading pixels is the image layer's business and is
// added when a caller first needs it.
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/object.h"

// Resource type of a project image (graphics of pages and objects).
inline constexpr int kImageResourceType = 100;

class CImageResource : public CObject {
  DECLARE_DYNAMIC(CImageResource)
 public:
  // An empty resource: no type (0) and no file.
  CImageResource() = default;
  CImageResource(int resourceType, const CString& fileName)
      : m_resourceType(resourceType), m_fileName(fileName) {}
  ~CImageResource() override = default;

  int GetResourceType() const { return m_resourceType; }
  const CString& GetFileName() const { return m_fileName; }

  // TRUE for the class that handles PNG files (CImageResourceX).
  virtual BOOL IsPngCapable() const { return FALSE; }

 private:
  int m_resourceType = 0;
  CString m_fileName;
};

// The image resource that also handles PNG files (alpha channel included).
class CImageResourceX : public CImageResource {
  DECLARE_DYNAMIC(CImageResourceX)
 public:
  CImageResourceX() = default;
  CImageResourceX(int resourceType, const CString& fileName) : CImageResource(resourceType, fileName) {}

  BOOL IsPngCapable() const override { return TRUE; }
};

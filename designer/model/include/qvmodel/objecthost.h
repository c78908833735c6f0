// What a page object needs of the page it lies on and of the project that
// holds the page, and what an object's image reference needs of the project
// resource it is bound to. The project document implements them (its page
// items, the document itself, its resource items); the drawing model and
// the object classes know the document only through them.
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/object.h"
#include "qvcore/types.h"

class CImageResource;
class CObjectResource;

class CObjectProject {
 public:
  // The version number of the project file being read, or this program's
  // product version once the project is read or new.
  virtual int GetFileVersion() const = 0;
  // The project's panel type.
  virtual CString GetPanelType() const = 0;
  // The path the project is saved to.
  virtual const CString& GetProjectFilePath() const = 0;
  // Gives back the outside graphics tool's id of an object being deleted.
  virtual void UnregisterKelvoObjectId(int id) = 0;
  // The project's image resource of that path (matched by file name
  // without case); with `create`, a missing one is made from the file of
  // that name inside the project's folders. Null when there is none.
  virtual CObjectResource* FindImageResource(const CString& path, BOOL create) {
    (void)path;
    (void)create;
    return nullptr;
  }

 protected:
  ~CObjectProject() = default;
};

class CObjectPage {
 public:
  // The project that holds the page (null for a page of none).
  virtual CObjectProject* GetProject() const = 0;
  virtual CSize GetPageSize() const = 0;
  virtual CString GetPageName() const = 0;

 protected:
  ~CObjectPage() = default;
};

class CObjectResource {
 public:
  // The resource's file name reduced to name and extension.
  virtual CString GetFileName() const = 0;
  // Counts how many image references of each object are bound to the
  // resource.
  virtual void AddObjectRef(const CObject* object) = 0;
  virtual void ReleaseObjectRef(const CObject* object) = 0;
  // The decoded image of an image resource; null when it holds none (a
  // missing or damaged file).
  virtual CImageResource* GetImageResource() { return nullptr; }

 protected:
  ~CObjectResource() = default;
};

// What the drawing model asks of particular object kinds. The object
// classes implement these roles; the model's states and object list find a
// role on an object with dynamic_cast and do without it when the object
// has none.
#pragma once

#include "qvarchive/collections.h"
#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CObjectPage;

// The image object: the values that its image state shows and sets.
class CImageObjectValues {
 public:
  virtual BOOL IsCompressed() const = 0;
  virtual void SetCompressed(BOOL on) = 0;
  virtual int Is16BitsGraphic() const = 0;
  virtual void Set16BitsGraphic(int on) = 0;
  virtual int GetSerialPathJoin() const = 0;
  virtual void SetSerialPathJoin(int join) = 0;
  virtual int GetErrorReportJoin() const = 0;
  virtual void SetErrorReportJoin(int join) = 0;
  virtual CString GetDefaultPath() const = 0;
  virtual void SetDefaultPath(const CString& path) = 0;
  virtual int GetRefreshRate() const = 0;
  virtual void SetRefreshRate(int rate) = 0;
  virtual int GetAspectRatioJoin() const = 0;
  virtual void SetAspectRatioJoin(int join) = 0;
  virtual int GetDynamicGraphicValue() const = 0;
  virtual void SetDynamicGraphicValue(int value) = 0;

 protected:
  ~CImageObjectValues() = default;
};

// The animation object: its frames' image names and the values that its
// animation state shows and sets.
class CAnimationObjectValues {
 public:
  virtual const CStringArray& GetFrameNames() const = 0;
  // The first frame's name (empty without frames).
  virtual CString GetFirstFrameName() const = 0;
  virtual int GetGraphicsMode() const = 0;
  virtual void SetGraphicsMode(int mode) = 0;
  virtual BOOL IsDither() const = 0;
  virtual void SetDither(BOOL dither) = 0;
  virtual int GetDitherStyle() const = 0;
  virtual void SetDitherStyle(int style) = 0;
  virtual BOOL IsCompressed() const = 0;
  virtual void SetCompressed(BOOL on) = 0;
  virtual int GetTranslucency() const = 0;
  virtual void SetTranslucency(int translucency) = 0;
  virtual int Is16BitsGraphic() const = 0;
  virtual void Set16BitsGraphic(int on) = 0;

 protected:
  ~CAnimationObjectValues() = default;
};

// An object that can use image files besides those of its states'
// containers (animations, scripts).
class CImageFileUser {
 public:
  // TRUE when the object uses an image file of that name.
  virtual BOOL UsesImageFile(const CString& fileName) const = 0;

 protected:
  ~CImageFileUser() = default;
};

// An object with a design-time script engine, shut down before the object
// is deleted.
class CScriptEngineOwner {
 public:
  virtual void ShutdownScriptEngine() = 0;

 protected:
  ~CScriptEngineOwner() = default;
};

// The subpage reference: the subpage it refers to, found again by name when
// pages are relinked.
class CSubpageReference {
 public:
  // Sets the referenced subpage and takes its name; null clears both.
  virtual void SetSubpage(CObjectPage* page) = 0;
  virtual CObjectPage* GetSubpage() const = 0;
  virtual const CString& GetSubpageName() const = 0;

 protected:
  ~CSubpageReference() = default;
};

// The line object: the thickness its hit tests widen a flat line by.
class CLineObjectValues {
 public:
  virtual int GetLineWidth() const = 0;

 protected:
  ~CLineObjectValues() = default;
};

// An object class whose tagged record adds a level of its own after the
// rectangle's level: the number of fields of that level as this program
// writes it (0 when the written version has none). Whoever copies tagged
// records field by field (the theme files) counts both levels.
class CTaggedOwnLevel {
 public:
  virtual int GetOwnTaggedFieldCount(int version) = 0;

 protected:
  ~CTaggedOwnLevel() = default;
};

// Push buttons and navigation sliders: the four direction targets (0 up,
// 1 right, 2 down, 3 left) and, on panels of navigation mode 2, the four
// per-direction entry lists.
class CNavigationTargets {
 public:
  virtual CString GetNavigateTarget(int direction) const = 0;
  virtual void SetNavigateTarget(int direction, const CString& target) = 0;
  // The direction's entry list (null when the object has none).
  virtual CStringArray* GetDirectionEntries(int direction) = 0;
  virtual BOOL SupportsNavigation() const = 0;

 protected:
  ~CNavigationTargets() = default;
};

// Subpage references: their navigation entries.
class CNavigationEntries {
 public:
  virtual CStringArray& GetNavigationEntries() = 0;

 protected:
  ~CNavigationEntries() = default;
};

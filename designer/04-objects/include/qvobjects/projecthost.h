// What the project document offers the object kinds of this library
// beyond the model's project interface: its lists of embedded applications
// and widgets. The project document implements it; an object finds it
// through its document. (Protected joins are the model's project question,
// `CObjectProject::IsProtectedJoin`.)
#pragma once

#include "qvcore/types.h"

class CEmbedAppList;
class CWidgetList;

// What a project document offers the placeholders: its lists of embedded
// applications and widgets (the project document implements it).
class CProjectAppLists {
 public:
  virtual CEmbedAppList* GetEmbedAppList() = 0;
  virtual CWidgetList* GetWidgetList() = 0;

 protected:
  ~CProjectAppLists() = default;
};

// What the project document offers the object kinds of this library
// beyond the model's project interface: its lists of embedded applications
// and widgets, and its protected join ranges. The project document
// implements both; an object finds them through its document.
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

// What a project document offers its objects about protection: whether a
// join lies in the project's protected range of its kind (the project
// document implements it).
class CProjectJoinProtection {
 public:
  virtual BOOL IsProtectedDigitalJoin(int join) const = 0;
  virtual BOOL IsProtectedAnalogJoin(int join) const = 0;
  virtual BOOL IsProtectedSerialJoin(int join) const = 0;

 protected:
  ~CProjectJoinProtection() = default;
};


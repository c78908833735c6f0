// CQWNObjectFactory: turns an object type id into a new page object of the
// matching class, placed at a rectangle, with its default property states,
// made for the factory's panel (the project's the object is made for).
//
// The object classes register their creation by type id (each class's
// module does so when it is linked in). A type id without a registered
// class gives the placeholder object (CUnknown) that keeps the id; type
// ids 21 and 22 (pages) give no object.
#pragma once

#include <memory>

#include "qvcore/geometry.h"
#include "qvcore/types.h"
#include "qvpanelcaps/panelref.h"

class CDrawObj;

class CQWNObjectFactory {
 public:
  // Creates an object of the class, at the rectangle, made for the panel,
  // creating its default states when the flag is set.
  using Creator = CDrawObj* (*)(const CRect& rect, BOOL createDefaultStates, const qvpanelcaps::PanelRef& panel);

  // Objects made for no panel (see CDrawObj::GetPanel), or for the panel.
  CQWNObjectFactory() = default;
  explicit CQWNObjectFactory(const qvpanelcaps::PanelRef& panel) : m_panel(panel) {}
  virtual ~CQWNObjectFactory() = default;

  // A new object of the type id at (left, top, right, bottom) that the
  // caller owns, or null for type ids 21 and 22 and when no object can be
  // made.
  CDrawObj* NewObject(int typeId, BOOL createDefaultStates, int left, int top, int right, int bottom);

  // Registers the class of a type id and returns the creator it replaces.
  static Creator RegisterClass(int typeId, Creator creator);
  static Creator FindClass(int typeId);

 private:
  qvpanelcaps::PanelRef m_panel;
};

namespace qv::model {
// Registers a creator at static initialisation:
//   static qv::model::ObjectClassRegistrar reg(20, &CreatePushButton);
struct ObjectClassRegistrar {
  ObjectClassRegistrar(int typeId, CQWNObjectFactory::Creator creator) {
    CQWNObjectFactory::RegisterClass(typeId, creator);
  }
};
}  // namespace qv::model

/*
 * Makes panel objects by type id from a table of creator functions. An id without a creator yields
 * a CUnknown placeholder, and the object made is then given its panel and states and, outside the
 * rich family, aliased drawing with shape 0.
 */
#include "qvmodel/objfactory.h"

#include <map>
#include <new>

#include "qvmodel/drawobj.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/unknown.h"
#include "qvpanelcaps/pnl.h"

namespace {

std::map<int, CQWNObjectFactory::Creator>& Registry() {
  // Built at first use, so registrations made during static initialisation find it ready.
  static std::map<int, CQWNObjectFactory::Creator> registry;
  return registry;
}

}  // namespace

CQWNObjectFactory::Creator CQWNObjectFactory::RegisterClass(int typeId, Creator creator) {
  // An id not seen before gets a null slot here, so its first registration returns null;
  // registering null sends the id back to CUnknown.
  Creator& slot = Registry()[typeId];
  Creator previous = slot;
  slot = creator;
  return previous;
}

CQWNObjectFactory::Creator CQWNObjectFactory::FindClass(int typeId) {
  const auto it = Registry().find(typeId);
  return it == Registry().end() ? nullptr : it->second;
}

CDrawObj* CQWNObjectFactory::NewObject(int typeId, BOOL createDefaultStates, int left, int top, int right, int bottom) {
  pnlSetCurrectObjID(typeId);
  if (typeId == 21 || typeId == 22) return nullptr;
  const CRect rect(left, top, right, bottom);
  CDrawObj* object = nullptr;
  try {
    if (Creator creator = FindClass(typeId))
      object = creator(rect, createDefaultStates, m_panel);
    else
      object = new CUnknown(rect, typeId, CString("Unknown"), nullptr, m_panel);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  if (!object) return nullptr;
  object->SetMadeForPanel(m_panel);
  object->CreateDefaultStates();
  if (!IsRichPanelFamily(object->GetPanel())) {
    object->m_bAliased = 1;
    object->SetShape(0);
  }
  return object;
}

// A control placed on a rich page as its record is stored: the record in
// the page's container with its place, size and a "Label" in its tree.
// Shared by the tests of the document, the page view and the windows.
#pragma once

#include <memory>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcore/geometry.h"
#include "qvdocument/prjitem.h"
#include "qvproperties/property.h"

namespace richtest {

inline mySWF& AddControl(CPrjItem& page, int id, const char* name, const CRect& place, const char* label) {
  auto child = std::make_unique<mySWF>();
  child->PageItem = &page;
  child->SwfId = id;
  child->Name = name;
  child->Left = place.left;
  child->Top = place.top;
  child->Width = place.Width();
  child->Height = place.Height();
  child->CreateRootProperty(&page, name);
  child->PropertyRoot->AddChildProperty("Label", "Label", 1, 0)->SetValue(label);
  page.GetFlashContainer().Children().push_back(std::move(child));
  return *page.GetFlashContainer().Children().back();
}

}  // namespace richtest

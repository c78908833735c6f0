// The object dialogs' pages read and write an object's fields (and its
// state records') through the property catalogue's road for dialogs: a
// field the object or the state does not keep reads 0 (a text: empty)
// and takes no value.
#pragma once

#include "qvcore/cstring.h"
#include "qvproperties/catalogueids.h"
#include "qvpropgrid/catalogue.h"

class CDrawObj;
class CDrawObjPropState;

namespace qv::objdialogs {

namespace prop = qv::propgrid::prop;

inline int DialogField(CDrawObj& object, int id, CDrawObjPropState* state = nullptr) {
  int value = 0;
  qv::propgrid::ReadField(qv::propgrid::kDialogRoad, id, object, state, value);
  return value;
}

inline void SetDialogField(CDrawObj& object, int id, int value, CDrawObjPropState* state = nullptr) {
  qv::propgrid::WriteField(qv::propgrid::kDialogRoad, id, object, state, value);
}

inline CString DialogText(CDrawObj& object, int id, CDrawObjPropState* state = nullptr) {
  CString text;
  qv::propgrid::ReadTextField(qv::propgrid::kDialogRoad, id, object, state, text);
  return text;
}

inline void SetDialogText(CDrawObj& object, int id, const CString& text, CDrawObjPropState* state = nullptr) {
  qv::propgrid::WriteTextField(qv::propgrid::kDialogRoad, id, object, state, text);
}

}  // namespace qv::objdialogs

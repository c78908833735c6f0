// The object dialogs' pages read and write an object's fields (and its
// state records') through the property catalogue's road for dialogs: a
// field the object or the state does not keep reads 0 (a text: empty)
// and takes no value.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvproperties/catalogueids.h"
#include "qvpropgrid/catalogue.h"

class CDrawObj;
class CDrawObjPropState;

namespace qv::objdialogs {

namespace prop = qv::propgrid::prop;

// A video window's joins of its window in the order its dialogs list them:
// left, top, width, height.
inline constexpr int kVideoWindowJoins[4] = {prop::VideoLeftJoin, prop::VideoTopJoin, prop::VideoWidthJoin,
                                             prop::VideoHeightJoin};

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

// A list of texts (a direction's forward list): empty when the object keeps
// none.
inline std::vector<CString> DialogTextList(CDrawObj& object, int id) {
  std::vector<CString> list;
  qv::propgrid::ReadTextListField(qv::propgrid::kDialogRoad, id, object, nullptr, list);
  return list;
}

inline void SetDialogTextList(CDrawObj& object, int id, const std::vector<CString>& list) {
  qv::propgrid::WriteTextListField(qv::propgrid::kDialogRoad, id, object, nullptr, list);
}

}  // namespace qv::objdialogs

// The configuration tool's property ids: what one id means, what an item
// offers, the joins behind the ids and the states and modes of page objects.
#pragma once

#include "qvshell/toollink.h"

namespace qv::automation {

class CToolPropertyIds {
 public:
  explicit CToolPropertyIds(const CToolLink& link) : m_link(link) {}

  // ---- Property ids of the tool: what one id means, what an item offers -----
  // Ids above 0 are the panel library's; the program's own: -1 press, -2
  // analog input, -3 indirect text (a scripted control's join row), 2703
  // a list item's select join, 2706 a vertical-list item's indirect text,
  // 2756, 2766, 2776, 2786 its four icon joins. Every query makes the link
  // document's panel type current first; without one it answers 0 or "".
  CPrjDoc* SelectDocumentPanel() const;
  int GetPropertySignal(int id) const;
  CString GetPropertyName(int id) const;
  CString GetPropertyShortName(int id) const;
  CString GetPropertyDecription(int id) const;
  int GetPropertyHasInput(int id) const;
  int GetPropertyHasOutput(int id) const;
  int GetPropertyIsSynchronizable(int id) const;
  // The ";"-separated ids the item offers in a state group (-1 the object
  // itself, 0 to 3 the four state lists) and mode; a negative id without an
  // item asks of the current page. The ids are appended to ids as well.
  CString GetObjectProperties(int id, int group, int mode, CObject* item, std::vector<int>* ids) const;
  static CString FilterPropertyList(const CString& list, const std::vector<int>& excluded, std::vector<int>* ids);

  // ---- The joins behind property ids -----------------------------------------
  // Reads answer 0 for an id the item does not keep; writes answer 1 when
  // stored, else 0 and nothing changes. indirect (in and out): with a
  // non-zero value a written indirect-text join also switches the state's
  // indirect text; on return 1 when that changed a state.
  int GetObjectPropertyJoin(int id, int propertyId, int mode, CObject* item) const;
  int SetObjectPropertyJoin(int id, int propertyId, int join, int mode, CObject* item, int* indirect);
  static int GetDrawObjPropertyJoin(int propertyId, CDrawObj& object, int mode);
  static int SetDrawObjPropertyJoin(int propertyId, int join, CDrawObj& object, int mode, int* indirect);
  int GetItemPropertyJoin(int propertyId, CObject* item) const;
  int SetItemPropertyJoin(int propertyId, int join, CObject*& item, CPrjDoc** document);

  // ---- States and modes of page objects ---------------------------------------
  // "0;1;2;3" as far as the object has the lists (a slider never 1; an
  // animation, line or subpage reference no 0); "" for a scripted control.
  CString GetObjectStateList(int id, CDrawObj* object, std::vector<int>* states) const;
  // The same for an object at hand.
  static CString ObjectStateList(CDrawObj& object, std::vector<int>* states);
  CString GetObjectModes(int id, int group, CDrawObj* object, std::vector<int>* modes) const;
  // 1 for a slider or gauge whose first inactive state is two-dimensional
  // (its line style 2-D and its indicator a line or none); supported is set
  // for every slider and gauge.
  static int IsObject2D(const CObject* item, int* supported);

  // The join-property entries (PP<id>NAME ...) of the ids, then the PP list.
  void AppendPropertyRecords(CObject* item, CString& record, int exact, const CString& list,
                             const std::vector<int>& ids, int mode, const CString& prefix) const;
  // A scripted control's entries, from its property tree:
  // its join rows numbered 1, 2, ... as a walk of the tree meets them, a
  // dynamic graphic's two joins (".Path", ".Error") two numbers; then the
  // PP list of the numbers.
  static void AppendScriptPropertyRecords(const CProperty& root, CString& record);

 private:
  const CToolLink& m_link;
};

}  // namespace qv::automation

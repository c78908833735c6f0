// What the image, animation, media and embedded kinds share: the target
// family of a compile, the common part of a control conversion, compile
// warnings, join-list lines and file names of image paths.
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"

class CDrawObj;
class CObjectProject;
class CPanelControlConversion;
class CPanelPageConversion;

namespace qv::objects {

// The runtime-panel family: panel code 4 with the project's panel type
// "VELKOR", or compiler type 9.
bool IsRuntimeFamily(const CDrawObj& object);

// The object's common data on its conversion: position, main join, name,
// description, shape, style, touch index and aliasing.
void FillCommonConversion(CDrawObj& object, CPanelControlConversion& conv);

// Sends a compile warning of the page's project ("CompileWarning").
void ReportCompileWarning(CPanelPageConversion* page, int code, const CString& text);

// The text after the last '\' or '/'.
CString FileNameOf(const CString& path);

// "|JOIN=<join>~IO=<io>~TYPE=<type>~DESC=<desc>" (nothing for join 0).
CString JoinLine(int join, const char* io, const char* type, const char* desc);

// The object's rectangle with ordered corners.
CRect NormalRect(const CRect& rect);

}  // namespace qv::objects

#include "qvarchive/archive.h"
#include "qvcore/exceptions.h"
#include "qvmodel/propstate.h"

class CDrawRect;

namespace qv::objects {

// Refuses a stored state count that is negative or that the rest of the
// record cannot hold (each state record takes more than 16 bytes).
void CheckStoredStateCount(CArchive& ar, int count);

// The state-list record of the image and video windows. Storing: each
// state of the list, up to the count, writes its record. Loading into a
// list without states: `count` new states (owner, list kind) read their
// records and are added in key order; into a list with states: they read
// their records in list order, surplus states are removed and missing ones
// made, read and added.
template <class State>
void SerializeStateList(CDrawRect* owner, CDrawObjPropStateList* list, int count, int kind, CArchive& ar) {
  if (!list) return;
  if (ar.IsStoring()) {
    int written = 0;
    for (POSITION pos = list->GetHeadPosition(); pos && written < count; ++written)
      static_cast<CDrawObjPropState*>(list->GetNext(pos))->Serialize(ar);
    return;
  }
  CheckStoredStateCount(ar, count);
  int read = 0;
  for (POSITION pos = list->GetHeadPosition(); pos && read < count; ++read)
    static_cast<CDrawObjPropState*>(list->GetNext(pos))->Serialize(ar);
  while (list->GetCount() > count) {
    auto* last = static_cast<CDrawObjPropState*>(list->RemoveTail());
    delete last;
  }
  for (; read < count; ++read) {
    auto state = std::make_unique<State>(owner, kind);
    state->Serialize(ar);
    list->AddState(state.release());
  }
}

}  // namespace qv::objects

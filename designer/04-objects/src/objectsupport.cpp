/*
 * Keeps the current compile context in one pointer per thread, which a scope object sets and its
 * destructor puts back, so code deep in a compile can reach it without a parameter. The remaining
 * functions are stateless helpers for panel colours and message texts.
 */
#include "qvobjects/objectsupport.h"

#include <cctype>
#include <cstdlib>

#include "qvmodel/drawrect.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/pnl.h"

namespace qv::objects {

namespace {
CObjectCompileContext*& CurrentContext() {
  static thread_local CObjectCompileContext* context = nullptr;
  return context;
}
}  // namespace

COLORREF AdjustColorForPanel(const qvpanelcaps::PanelRef& panel, COLORREF colour) {
  // An 18-bit panel shows six bits per channel, so the two low bits of each are cleared: 0xFF
  // becomes 0xFC.
  if (panel.GetBitsPerPixel() == 18) return colour & 0xFCFCFC;
  return colour;
}

void ApplyIndirectTextMarker(CDrawObjPropState& state) { CDrawRect::ApplyIndirectTextMarker(&state); }

CObjectCompileContext* CompileContext() { return CurrentContext(); }

// The old pointer is saved before the body overwrites it, so nested scopes must end in reverse
// order.
CompileContextScope::CompileContextScope(CObjectCompileContext* context) : m_previous(CurrentContext()) {
  CurrentContext() = context;
}
CompileContextScope::~CompileContextScope() { CurrentContext() = m_previous; }

CString NotBuiltText(const char* step) {
  CString text;
  text.Format("The compile step '%s' is not built yet; the project cannot be compiled.", step);
  return text;
}

CString NotBuiltWindowText(const char* step, const char* reason) {
  CString text;
  text.Format("'%s' is not built yet: %s.", step, reason);
  return text;
}

}  // namespace qv::objects

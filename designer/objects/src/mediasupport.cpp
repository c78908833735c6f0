/*
 * Holds small helpers for the media kinds: the runtime-family test, the common part of a control
 * conversion, compile warnings, text for join lists and a check on stored state counts. They keep
 * no state between calls, and NormalRect gives FillCommonConversion a rectangle with ordered
 * corners without changing the object's own.
 */
#include "mediasupport.h"

#include "qvconvert/compilemessages.h"
#include "qvconvert/panelcontrol.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/projectconversion.h"
#include "qvcore/paths.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objecthost.h"
#include "qvpanelcaps/pnl.h"

namespace qv::objects {

// Compiler type 9 decides alone, without a project. Otherwise an object that has no document is
// not of this family, even with panel code 4.
bool IsRuntimeFamily(const CDrawObj& object) {
  if (pnlGetCompilerType() == 9) return true;
  if (pnlGetPanelCode() != 4) return false;
  const CObjectProject* doc = object.GetDocument();
  return doc && doc->GetPanelType() == "VELKOR";
}

void FillCommonConversion(CDrawObj& object, CPanelControlConversion& conv) {
  const CRect r = NormalRect(object.m_position);
  RECT rect{r.left, r.top, r.right, r.bottom};
  conv.SetPosition(rect);
  conv.SetJoin(object.GetMainJoin());
  conv.SetShape(object.GetShape());
  conv.SetStyle(object.GetStyle());
  conv.SetDescription(object.GetDescription());
  conv.SetObjectName(object.GetObjectName());
  conv.SetScriptChildFlag(object.m_bScriptChild);
  conv.SetTouchIndex(object.m_nTouchIndex);
  conv.SetAliasedFlag(object.m_bAliased);
  conv.SetRadiusValue(object.m_nCornerRadius);
  conv.SetAnchorType(object.m_nAnchorFlags);
}

void ReportCompileWarning(CPanelPageConversion* page, int code, const CString& text) {
  // A warning without a page or project has no receiver and is dropped silently.
  if (!page || !page->GetProject()) return;
  page->GetProject()->SendCompileMessage(qv::kCompileWarning, static_cast<WPARAM>(code), text);
}

CString FileNameOf(const CString& path) {
  // The std::string in between supplies the terminating zero that c_str() promises and a
  // string_view does not.
  return CString(std::string(qv::FileNamePart(std::string_view(path.GetString(), path.GetLength()))).c_str());
}

CString JoinLine(int join, const char* io, const char* type, const char* desc) {
  CString line;
  if (join != 0) line.Format("|JOIN=%u~IO=%s~TYPE=%s~DESC=%s", static_cast<unsigned>(join), io, type, desc);
  return line;
}

CRect NormalRect(const CRect& rect) {
  CRect r = rect;
  r.NormalizeRect();
  return r;
}

}  // namespace qv::objects

namespace qv::objects {
void CheckStoredStateCount(CArchive& ar, int count) {
  // Widening before the multiplication avoids int overflow for large counts. With 40 bytes
  // remaining, a count of 2 needs 32 and passes, while 3 needs 48 and is refused.
  if (count < 0 || static_cast<ULONGLONG>(count) * 16 > ar.BytesRemaining())
    throw CArchiveException(CArchiveException::badIndex, CString(), "state count beyond the record");
}
}  // namespace qv::objects

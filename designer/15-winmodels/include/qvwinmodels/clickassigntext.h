// The click-assign tool's text editor, without its window: a borderless
// editor that the tool lays over the clicked object's text area. The
// designer types the text in place; leaving the editor writes it into the
// state the object shows, as one undo step of the object's page; Esc
// leaves the text as it was.
#pragma once

#include <memory>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/logfont.h"

class CActionStep;
class CDrawObj;
class CDrawObjPropState;

namespace qv::windows {

class CCATextModel {
 public:
  // Starts an edit of the object (nothing without one): the text and font
  // of the state it shows.
  void BeginEdit(CDrawObj* object);
  BOOL IsEditing() const { return m_object != nullptr; }
  CDrawObj* GetObject() const { return m_object; }
  const CString& GetText() const { return m_text; }
  const LOGFONTA& GetFont() const { return m_font; }
  // The editor over the object's rectangle in the view's client pixels,
  // inside a frame of `thickness` pixels, and the edit inside the editor.
  static CRect EditorRect(const CRect& objectClientRect, int thickness);
  static CRect EditRect(const CRect& editorRect);
  int GetFrameThickness() const;
  // The edit's text after a change: on compiler type 12 a state whose
  // text scrolls (scroll direction 2 with a scroll-text join) takes no
  // line breaks, each becoming a blank; otherwise the text as typed.
  CString OnEditChange(const CString& text, int compilerType) const;

  // The editor lost the focus: unless Esc came first, the text goes into
  // the object; the step to record (null when nothing was edited).
  std::unique_ptr<CActionStep> OnKillFocus(const CString& text);
  // Esc: the edit ends without writing.
  void OnCancel();

 private:
  CDrawObjPropState* EditedState() const;
  std::unique_ptr<CActionStep> EndEdit(const CString& text);

  CDrawObj* m_object = nullptr;
  CString m_text;
  LOGFONTA m_font{};
  BOOL m_cancelled = FALSE;
};

}  // namespace qv::windows

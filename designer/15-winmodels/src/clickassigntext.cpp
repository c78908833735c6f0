/*
 * Edits an object's text in place and turns the result into an undoable step. BeginEdit takes the
 * object and loads its text and font; OnKillFocus then commits through EndEdit, unless OnCancel
 * came first. m_object marks an open edit: commit and cancel both clear it, so a later EndEdit
 * returns null.
 */
#include "qvwinmodels/clickassigntext.h"

#include "qvdocument/actions.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/propstate.h"
#include "qvundo/actionhistory.h"

namespace qv::windows {

CDrawObjPropState* CCATextModel::EditedState() const {
  if (!m_object) return nullptr;
  return m_object->m_bShowsActive ? m_object->GetActivePropState(-1) : m_object->GetInactivePropState(-1);
}

void CCATextModel::BeginEdit(CDrawObj* object) {
  m_object = object;
  m_cancelled = FALSE;
  CDrawObjPropState* state = EditedState();
  if (!state) {
    m_object = nullptr;
    return;
  }
  m_text = state->GetText();
  // A state without a font leaves m_font as it was.
  if (const LOGFONTA* font = state->GetFont()) m_font = *font;
}

int CCATextModel::GetFrameThickness() const {
  const CDrawObjPropState* state = EditedState();
  return state ? state->GetFrameThickness() : 0;
}

CRect CCATextModel::EditorRect(const CRect& objectClientRect, int thickness) {
  CRect rect = objectClientRect;
  rect.NormalizeRect();
  // Thickness 3 turns (10, 10, 50, 30) into (12, 12, 49, 29).
  rect.left += thickness - 1;
  rect.top += thickness - 1;
  rect.right -= thickness - 2;
  rect.bottom -= thickness - 2;
  return rect;
}

CRect CCATextModel::EditRect(const CRect& editorRect) {
  CRect rect = editorRect;
  rect.DeflateRect(1, 1);
  return rect;
}

CString CCATextModel::OnEditChange(const CString& text, int compilerType) const {
  const CDrawObjPropState* state = compilerType == 12 ? EditedState() : nullptr;
  // Line breaks become spaces only for compiler type 12 with vertical scroll 2 and a scroll text
  // join; otherwise the text passes unchanged.
  if (!state || state->GetScrollVertical() != 2 || state->TextDisplay().m_nScrollTextJoin == 0) return text;
  CString flat = text;
  flat.Replace("\r\n", " ");
  return flat;
}

std::unique_ptr<CActionStep> CCATextModel::OnKillFocus(const CString& text) {
  std::unique_ptr<CActionStep> step;
  if (!m_cancelled) step = EndEdit(text);
  // A cancel counts for one loss of focus only.
  m_cancelled = FALSE;
  return step;
}

void CCATextModel::OnCancel() {
  m_cancelled = TRUE;
  m_object = nullptr;
}

std::unique_ptr<CActionStep> CCATextModel::EndEdit(const CString& text) {
  CDrawObjPropState* state = EditedState();
  if (!state) return nullptr;
  m_text = text;
  CModelHost* host = m_object ? qv::model::HostOf(*m_object) : nullptr;
  if (host) host->NotifyPropertiesChanged(m_object, 0, 0);
  // Built while the state still holds the old text.
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CActionObj>(m_object, ACTION_TEXT));
  state->SetText(m_text);
  m_object->OnPropertyChanged(ACTION_TEXT);
  if (host) host->NotifyPropertiesChanged(m_object, 1, 0);
  m_object->Invalidate();
  m_object = nullptr;
  return step;
}

}  // namespace qv::windows

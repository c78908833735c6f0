// The push button's state synchronisation: an edit of one state carried
// into the other states of its mode.
#include "qvmodel/imagestates.h"
#include "qvobjects/kindsupport.h"
#include "qvobjects/pushbutton.h"
#include "qvpanelcaps/pnl.h"

namespace {

// The synchronised values of a button state: the shared look and the
// translucency.
void CopySynchronised(CDrawObjPropState* from, CDrawObjPropState* to) {
  // Callers pass lookup results without testing them, so a mode that has no partner in another
  // list is simply passed over, as is a state copied onto itself.
  if (!from || !to || from == to) return;
  qv::objects::CopySynchronisedLook(*from, *to);
  to->SetTranslucency(from->GetTranslucency());
}

CDrawObjPropState* ByKey(CDrawObjPropStateList* list, int key) { return qv::objects::StateOfKey(list, key); }

// Neither pointer is tested here; the caller has returned already if one of the two states is
// missing.
void CopyPlacement(CDrawObjPropState* from, CDrawObjPropState* to) {
  to->SetGraphicSector(from->GetGraphicSector());
  to->SetImageOffsetX(from->GetImageOffsetX());
  to->SetImageOffsetY(from->GetImageOffsetY());
  to->SetInsideFrame(from->IsInsideFrame());
}

}  // namespace

// Carries an edit along one of three paths: single properties on panel code 1, all modes at once
// for code 7, and otherwise the edited state into the states of the same mode in the other lists.
void CPanelPushButton::OnPropertyChanged(int code) {
  CDrawObjPropState* inactive = ByKey(GetInactiveStateList(), m_nCurrentInactiveKey);
  CDrawObjPropState* active = ByKey(GetActiveStateList(), m_nCurrentActiveKey);
  // On this panel only the property named by the code moves, between the current inactive and
  // active states. The path is taken before m_bSyncStates is looked at, so it works with that
  // option off, and the highlighted lists are not touched.
  if (GetPanel().GetPanelCode() == 1) {
    CDrawObjPropState* shown = m_bShowsActive ? active : inactive;
    CDrawObjPropState* other = m_bShowsActive ? inactive : active;
    if (!shown || !other) return;
    switch (code) {
      case 11: other->SetStyle(shown->GetStyle()); break;
      case 13: other->SetFrameWidth(shown->GetFrameWidth()); break;
      case 14:
        other->SetFrameStyle(shown->GetFrameStyle());
        other->SetFrameStyleContrast(shown->GetFrameStyleContrast());
        break;
      case 15:
        if (m_nStyle == 1) {
          other->SetFaceColor(shown->GetFaceColor());
          other->SetFaceColorFlag(shown->GetFaceColorFlag());
        }
        // Flag 2 is kept equal on both sides whatever the object style. With 2 shown the other
        // state gets 2; with 1 shown and 2 on the other side, the other falls back to 0. Other
        // differences in the flag stay as they are.
        if (shown->GetFaceColorFlag() == 2)
          other->SetFaceColorFlag(2);
        else if (other->GetFaceColorFlag() == 2)
          other->SetFaceColorFlag(0);
        break;
      case 17:
        if (m_nStyle == 2 || m_nStyle == 3) {
          other->SetFrameColor(shown->GetFrameColor());
          other->SetFrameColorFlag(shown->GetFrameColorFlag());
        }
        break;
      case 24:
      case 25:
      case 26:
      case 27:
      // The five codes share one result: the whole font record is copied, not just the part that
      // was edited.
      case 28: other->TextDisplay().m_font = shown->TextDisplay().m_font; break;
      case 29: other->TextDisplay().m_strText = shown->TextDisplay().m_strText; break;
      case 32: other->TextDisplay().m_bFringe = shown->TextDisplay().m_bFringe; break;
      case 33:
      case 34:
      case 35:
        other->SetGraphicsMode(shown->GetGraphicsMode());
        other->SetImageWidth(shown->GetImageWidth());
        other->SetImageHeight(shown->GetImageHeight());
        CopyPlacement(shown, other);
        break;
      case 37: CopyPlacement(shown, other); break;
      case 42:
        other->SetIndirectTextFlag(shown->GetIndirectTextFlag());
        other->SetIndirectTextJoin(shown->GetIndirectTextJoin());
        break;
      default: break;
    }
    return;
  }
  if (!m_bSyncStates) return;
  CDrawObjPropStateList* hiInactive = GetHighlightedInactiveStateList();
  CDrawObjPropStateList* hiActive = GetHighlightedActiveStateList();
  // The highlighted lists take part only when both exist; one alone is ignored.
  const bool highlighted = hiInactive && hiActive;
  // For this code the inactive list is the source for every mode, whichever state is on show, so
  // values in the other lists are overwritten.
  if (code == 7) {
    for (POSITION pos = GetInactiveStateList()->GetHeadPosition(); pos;) {
      auto* source = static_cast<CDrawObjPropState*>(GetInactiveStateList()->GetNext(pos));
      const int key = source->GetMode();
      CopySynchronised(source, ByKey(GetActiveStateList(), key));
      if (highlighted) {
        CopySynchronised(source, ByKey(hiInactive, key));
        CopySynchronised(source, ByKey(hiActive, key));
      }
    }
    return;
  }
  // While a highlighted state is being edited, that state is the source and the three other lists
  // receive its values. The mode of the source is the key looked up in each of them.
  if (m_bHighlighted && highlighted) {
    if (m_bShowsActive) {
      CDrawObjPropState* source = ByKey(hiActive, m_nCurrentHighlightedActiveKey);
      if (!source) return;
      const int key = source->GetMode();
      CopySynchronised(source, ByKey(GetActiveStateList(), key));
      CopySynchronised(source, ByKey(hiInactive, key));
      CopySynchronised(source, ByKey(GetInactiveStateList(), key));
    } else {
      CDrawObjPropState* source = ByKey(hiInactive, m_nCurrentHighlightedInactiveKey);
      if (!source) return;
      const int key = source->GetMode();
      CopySynchronised(source, ByKey(GetInactiveStateList(), key));
      CopySynchronised(source, ByKey(GetActiveStateList(), key));
      CopySynchronised(source, ByKey(hiActive, key));
    }
    return;
  }
  // In the ordinary case the shown state is the source; its opposite list comes first, then the
  // highlighted pair if there is one.
  CDrawObjPropState* source = m_bShowsActive ? active : inactive;
  if (!source) return;
  const int key = source->GetMode();
  CopySynchronised(source, ByKey(m_bShowsActive ? GetInactiveStateList() : GetActiveStateList(), key));
  if (highlighted) {
    CopySynchronised(source, ByKey(hiInactive, key));
    CopySynchronised(source, ByKey(hiActive, key));
  }
}

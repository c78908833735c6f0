// Reading an object's values into the rows of its tree: the frame that
// picks the state record and the id, the shared display forms, and the
// catalogue entries of the values every object keeps in its common base
// (object kinds read through the base until their own entries are built).
#include <cctype>
#include <cstdio>
#include <cstring>

#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/pnl.h"
#include "qvpickers/colourpicker.h"
#include "qvpropgrid/gridmanager.h"

namespace qv::propgrid {

// The choice at an index of the row's list; empty outside it.
CString ChoiceAt(const CProperty* row, int index) {
  if (index < 0 || index >= row->GetChoiceCount()) return CString();
  return row->GetChoiceText(index);
}

void SetChoice(CProperty* row, int index) {
  row->SetSelectedIndex(index);
  row->SetValue(ChoiceAt(row, index));
}

// The join shown as the panel's description of it, or as its number.
void SetJoinText(CDrawObj* object, CProperty* row, int join, int kind) {
  char text[100] = {};
  if (join > 0 && pnlGetJoinDescription(text, sizeof text, join, kind) && text[0]) {
    row->SetValue(text);
    if (object) object->m_bPanelDescribedJoin = 1;
    return;
  }
  row->SetValue(CPropertyGridManager::FormatNumber(join));
}

}  // namespace qv::propgrid

using qv::propgrid::ChoiceAt;
using qv::propgrid::SetChoice;
using qv::propgrid::SetJoinText;

// ---- Display forms ---------------------------------------------------------------------------------

CString CPropertyGridManager::EncodeColor(COLORREF color, WORD flag, int extra) {
  CString text;
  text.Format("|%ld|%d|%d", static_cast<long>(color), static_cast<int>(flag), extra);
  return text;
}

CString CPropertyGridManager::FormatRgbText(COLORREF color) { return qv::pickers::RgbText(color); }

void CPropertyGridManager::FormatColorRow(CProperty* row, COLORREF color, WORD flag, int extra) {
  row->SetValue(FormatRgbText(color));
  row->SetEditorText(EncodeColor(color, flag, extra));
  row->SetColor(color);
  row->SetColorFlag(flag);
  row->SetColorExtra(extra);
}

bool CPropertyGridManager::ParseRgbText(const CString& text, COLORREF& color) {
  return qv::pickers::ParseRgbText(text, color);
}

CString CPropertyGridManager::ColourRefusal(const CString& text) {
  CString message;
  message.Format("\"%s\" is not a colour. Type a colour as RGB(red,green,blue), each part from 0 to 255, "
                 "for example RGB(255,0,0) for red.",
                 text.GetString());
  return message;
}

CString CPropertyGridManager::FormatFontName(const LOGFONTA& font, BOOL limitedFonts) {
  char face[sizeof font.lfFaceName + 1] = {};
  std::memcpy(face, font.lfFaceName, sizeof font.lfFaceName);
  CString name = face;
  if (limitedFonts) {
    if (font.lfWeight == 700 && name.Find("Bold") < 0) name += " Bold";
    if (font.lfItalic && name.Find("Italic") < 0) name += " Italic";
  }
  return name;
}

CString CPropertyGridManager::EncodeFont(const LOGFONTA& font, BOOL limitedFonts) {
  CString name = FormatFontName(font, limitedFonts);
  if (name.IsEmpty()) name = "none";
  const char* charset = font.lfCharSet == 0 ? "Western" : font.lfCharSet == 161 ? "Greek" : font.lfCharSet == 178 ? "Arabic" : "";
  CString text;
  text.Format("|%s|%d|%d|%d|%d|%d|%d|%s", name.GetString(), static_cast<int>(font.lfHeight),
              font.lfWeight == 700 ? 1 : 0, static_cast<int>(font.lfStrikeOut), static_cast<int>(font.lfItalic),
              static_cast<int>(font.lfUnderline), font.lfQuality == 4 ? 1 : 0, charset);
  return text;
}

CString CPropertyGridManager::FormatHundredths(int value) {
  if (value == -1) return CString();
  CString text;
  text.Format("%.2f", value * 0.01);
  return text;
}

// ---- The frame ------------------------------------------------------------------------------------------

CDrawObjPropState* CPropertyGridManager::TargetState(CDrawObj* object, int state, int item, bool select,
                                                     const CProperty* row) {
  CDrawObjPropState* target = nullptr;
  switch (state) {
    case 1:
      target = object->GetInactivePropState(item);
      if (target && select) {
        object->SelectInactiveState(item);
        object->m_bShowsActive = 0;
        object->m_bHighlighted = 0;
      }
      break;
    case 2:
      target = object->GetActivePropState(item);
      if (target && select && row && row->IsVisible()) {
        object->SelectActiveState(item);
        object->m_bShowsActive = 1;
        object->m_bHighlighted = 0;
      }
      break;
    case 3:
      if (!object->GetHighlightedInactiveStateList()) return nullptr;
      target = object->GetHighlightedInactivePropState(item);
      if (target && select && row && row->IsVisible()) {
        object->m_bShowsActive = 0;
        object->m_bHighlighted = 1;
      }
      break;
    case 4:
      // The highlighted active list, as the other three states do.
      if (!object->GetHighlightedActiveStateList()) return nullptr;
      target = object->GetHighlightedActivePropState(item);
      if (target && select && row && row->IsVisible()) {
        object->m_bShowsActive = 1;
        object->m_bHighlighted = 1;
      }
      break;
    default:
      break;
  }
  return target;
}

void CPropertyGridManager::ReadPropertyValue(CDrawObj* object, CProperty* row, CPrjDoc* document,
                                             BOOL useGivenState, int state) {
  if (!row || !object || !document || document->IsFlashPageProject()) return;
  if (object->IsProtected()) return;
  if (!m_pCurrentTree) m_pCurrentTree = row->GetRoot();
  if (!m_pCurrentTree || !m_pGrid) return;
  m_nCurrentState = row->GetStateNumber();
  if (!m_bNavigation && m_nCurrentState >= 3) return;
  if (useGivenState) m_nCurrentState = state;
  const int item = row->GetItemNumber();
  CDrawObjPropState* target = TargetState(object, m_nCurrentState, item, false, row);
  if (!target) target = object->GetInactivePropState(item);
  if (!target) return;
  const int id = row->GetPropertyId() - GetStateOffset(m_nCurrentState);
  ReadObjectRule(object, row, target, id);
}

void CPropertyGridManager::RefreshObjectRows(CProperty* node, CDrawObj* object) {
  if (!node || !object || !object->GetDocument()) return;
  CPrjDoc* document = dynamic_cast<CPrjDoc*>(object->GetDocument());
  for (int i = 0; i < node->GetChildCount(); ++i) {
    CProperty* row = node->GetChildAt(i);
    if (!row || row->IsReadOnly()) continue;
    if (row->GetKind() != 0) {
      ReadPropertyValue(object, row, document, 0, 0);
      if (row->GetKind() == 10) row->FillChoicesFromList(row->GetSelectedIndex());
      continue;
    }
    const int base = GetBasePropertyId(row);
    if (base == 2308 || base == 2700 || base == 3900) ReadPropertyValue(object, row, document, 0, 0);
    RefreshObjectRows(row, object);
  }
}

// ---- The catalogue entries of the common object base ------------------------------------------------------

bool CPropertyGridManager::ReadObjectRule(CDrawObj* object, CProperty* row, CDrawObjPropState* target, int id) {
  const int classId = object->GetClassID();
  const int item = row->GetItemNumber();
  const int panelCode = pnlGetPanelCode();
  // Only the summary of several objects leaves their place and size
  // empty; an object's own tree always holds its own values (the summary
  // is compared with them).
  const bool several = m_selected.size() > 1 && m_pMultiTree && row->GetRoot() == m_pMultiTree.get();
  const CRect& rc = object->GetPosition();
  auto positionRow = [&](int value) {
    row->SetValue(several ? CString() : FormatNumber(value));
    if (!several && !row->IsReadOnly()) RefreshPropertyRow(row);
  };
  switch (id) {
    case 2:
      SetChoice(row, object->m_bSyncStates);
      m_bSyncStates = object->m_bSyncStates;
      return true;
    case 3:
      row->SetValue(object->GetDescription());
      return true;
    case 4:
    case 5:
      SetJoinText(object, row, object->GetMainJoin(), 0);
      return true;
    case 6:
    case 7:
    case 8:
      SetJoinText(object, row, object->GetMainJoin(), 1);
      return true;
    case 24:
      row->SetValue(several ? CString() : object->GetObjectName());
      return true;
    case 101:
      positionRow(rc.top);
      if (classId == 10 && panelCode == 11) SetRowVisible(101, item, 0, 1);
      return true;
    case 102:
      positionRow(rc.left);
      if (classId == 10 && panelCode == 11) SetRowVisible(102, item, 0, 1);
      return true;
    case 103:
      positionRow(rc.Height());
      if (classId == 10 || panelCode == 11) SetRowVisible(103, item, 0, 1);
      return true;
    case 104:
      positionRow(rc.Width());
      if (classId == 10) SetRowVisible(104, item, 0, 1);
      return true;
    case 105: {
      const int locked = object->IsLockedFlag() ? 1 : 0;
      SetChoice(row, locked);
      if (classId == 4) {
        const int lineLocked = panelCode == 11 ? 1 : locked;
        SetRowVisible(107, item, !locked, 1);
        SetRowVisible(109, item, !locked, 1);
        SetRowVisible(106, item, !lineLocked, 1);
        SetRowVisible(108, item, !lineLocked, 1);
        return true;
      }
      SetRowVisible(101, item, !locked, 1);
      SetRowVisible(102, item, !locked, 1);
      if (classId == 10) {
        SetRowVisible(104, item, 0, 1);
        SetRowVisible(103, item, 0, 1);
      } else if (classId == 19) {
        for (int dep : {104, 103, 1602, 1603}) SetRowVisible(dep, item, !locked, 1);
      } else {
        SetRowVisible(104, item, !locked, 1);
        SetRowVisible(103, item, !locked, 1);
      }
      if (panelCode == 11) SetRowVisible(103, item, 0, 1);
      return true;
    }
    case 122: {
      const int shape = object->GetShape();
      const int shown = shape == 3 ? (object->GetStyle() == 2 ? 5 : 3 + object->m_nCornerRadius) : shape;
      SetChoice(row, shown);
      return true;
    }
    case 130:
      SetChoice(row, object->GetStyle());
      return true;
    case 1012:
    case 1086:
      FormatColorRow(row, target->GetFaceColor(), target->GetFaceColorFlag(), 0);
      return true;
    case 1024: {
      const int flag = target->GetFaceColorFlag();
      row->SetSelectedIndex(row->GetChoiceIndexOfCode(flag));
      SetRowVisible(1012, item, flag == 0, 1);
      if (classId == 23 || classId == 24) SetRowVisible(1041, item, flag == 1, 1);
      return true;
    }
    case 1042:
      FormatColorRow(row, target->GetFrameColor(), target->GetFrameColorFlag(), 0);
      return true;
    case 1054: {
      const int flag = target->GetFrameColorFlag();
      row->SetSelectedIndex(row->GetChoiceIndexOfCode(flag));
      SetRowVisible(1042, item, flag == 0, 1);
      return true;
    }
    case 1077: {
      const int width = target->GetFrameWidth();
      SetChoice(row, width);
      SetRowVisible(1042, item, width > 0 && target->GetFrameColorFlag() == 0, 1);
      SetRowVisible(1054, item, width > 0, 1);
      return true;
    }
    case 1401:
      row->SetValue(target->GetText());
      return true;
    case 1402:
      if (const LOGFONTA* font = target->GetFont()) {
        const BOOL limited = pnlIsLimitedFontPanel();
        row->SetFont(*font);
        row->SetValue(FormatFontName(*font, limited));
        row->SetEditorText(EncodeFont(*font, limited));
      }
      return true;
    case 1414: {
      const WORD code = target->GetTextColorFlag();
      FormatColorRow(row, target->GetTextColor(), code, 0);
      if (code == 2) row->SetValue("TRANSPARENT");
      if (code == 64) row->SetValue("OPAQUE");
      row->SetSelectedIndex(row->GetChoiceIndexOfCode(code));
      return true;
    }
    case 1426: {
      const int code = target->GetTextColorFlag();
      row->SetSelectedIndex(row->GetChoiceIndexOfCode(code));
      SetRowVisible(1414, item, code < 1, 1);
      return true;
    }
    case 3900:
      AddModeRows(row, object);
      return true;
    default:
      return ReadKindRule(object, row, target, id);
  }
}

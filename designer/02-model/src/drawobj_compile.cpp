// What the compile asks of an object beside its conversion: indirect-text
// markers, the image-size note, text columns and fitting, the join tags'
// places, the default font and the warnings of texts that do not fit.
#include <cstdlib>
#include <cstring>

#include "qvcore/stringtable.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/propstate.h"
#include "qvmodel/recordform.h"
#include "qvpanelcaps/pnl.h"
#include "qvcore/logfont.h"

// Prepares an object for the compile: it turns marker text into join settings, works out text
// columns, fonts and image sizes, and hands the object's values to the conversion sink. Join tags
// pass through a chain in which AddJoinTags picks the kinds, and AddJoinTag gets the number to
// show and the rectangle for it before adding the control to the page. Warnings and tags need the
// object's document and are dropped without one. Some steps write back to the object or its state,
// so they do more than read.
void CDrawRect::ApplyIndirectTextMarker(CDrawObjPropState* state) {
  if (!state) return;
  const CString text = state->GetText();
  // Nothing is written until every character after the '@' has proved to be a digit. "@12" gives
  // flag 1, join 12 and empty text, while "@", "@1a" and "12" leave the state as it was.
  if (text.GetLength() < 2 || text[0] != '@') return;
  for (int i = 1; i < text.GetLength(); ++i)
    if (text[i] < '0' || text[i] > '9') return;
  state->SetIndirectTextFlag(1);
  state->SetIndirectTextJoin(std::atoi(text.GetString() + 1));
  state->SetText(CString());
}

// Reads a note such as "ImageSize=64x32" as width 64 and height 32; atoi stops at the 'x' by
// itself. With no 'x' the height is 0 and the result is still TRUE, so TRUE does not promise two
// usable numbers. Either pointer may be null, and on FALSE neither target is touched.
BOOL CDrawRect::GetImageSizeFromInfo(int* width, int* height) {
  const CString& info = m_strExtraF;
  if (info.IsEmpty() || info.Find("ImageSize=") < 0) return FALSE;
  const char* text = info.GetString();
  const char* equals = std::strchr(text, '=');
  const char* x = equals ? std::strchr(equals, 'x') : nullptr;
  if (width) *width = equals ? std::atoi(equals + 1) : 0;
  if (height) *height = x ? std::atoi(x + 1) : 0;
  return TRUE;
}

// Justify values 0 to 8 fall into three columns by their remainder on division by 3: 7 gives 1, 5
// gives 2, 3 gives 0. A missing state or a value outside that range gives 0.
int CDrawObj::GetTextColumnClass(CDrawObjPropState* state) {
  const int align = state ? state->TextDisplay().m_nTextJustify : 0;
  if (align == 1 || align == 4 || align == 7) return 1;
  if (align == 2 || align == 5 || align == 8) return 2;
  return 0;
}

// Covers the inactive and the active states alike; either list may be missing.
void CDrawObj::SetAll16BitsGraphic(int value) {
  for (CDrawObjPropStateList* list : {GetInactiveStateList(), GetActiveStateList()}) {
    if (!list) continue;
    for (POSITION pos = list->GetHeadPosition(); pos;)
      static_cast<CDrawObjPropState*>(list->GetNext(pos))->Set16BitsGraphic(value);
  }
}

void CDrawObj::GetDefaultFont(LOGFONTA* font) {
  if (!font) return;
  // Cleared first, so every field not set below is 0, including height and width when only the
  // face name is filled in.
  std::memset(font, 0, sizeof *font);
  if (GetPanel().GetCompilerType() == 13) {
    qv::SetFaceName(*font, "ZDLX-2 font");
    font->lfHeight = 12;
    // Matches the 8 pixels per character that TextFitsByWidth counts for this compiler type;
    // change both together.
    font->lfWidth = 8;
    font->lfQuality = 3;
    return;
  }
  qv::SetFaceName(*font, qv::kDefaultFaceName);
}

// Kinds 0 and 1 sit at the bottom right and grow to the left, the others at the bottom left and
// grow to the right, so two tags can share one object. The number 123 on a rectangle with right
// 100 and bottom 50 gives left 91 - 16 = 75, right 99, top 35 and bottom 49.
CRect CDrawObj::GetJoinTagRect(int kind, const CRect& position, int number) const {
  CRect tag;
  tag.top = position.bottom - 15;
  tag.bottom = position.bottom - 1;
  if (kind == 0 || kind == 1) {
    tag.left = position.right - 9;
    tag.right = position.right - 1;
  } else {
    tag.left = position.left + 1;
    tag.right = position.left + 9;
  }
  CString digits;
  digits.Format("%d", number);
  const int extra = 8 * (digits.GetLength() - 1);
  if (kind == 0 || kind == 1)
    tag.left -= extra;
  else
    tag.right += extra;
  return tag;
}

// The passed number counts only for kind 3, and for kind 2 on class 2. Otherwise the tag shows a
// join of the object itself.
int CDrawObj::GetJoinTagNumber(int kind, int number) const {
  if (kind == 2) return GetClassID() == 2 ? number : m_nInactiveModeJoin;
  if (kind == 3) return number;
  return GetMainJoin();
}

BOOL CDrawRect::TextFitsByWidth(const CString& text) const {
  // Panels of compiler type 13 draw 8 pixels per character.
  return m_position.Width() >= 8 * text.GetLength() ? TRUE : FALSE;
}

void CDrawRect::WarnTextDoesNotFit(int which, const CString& text, int) {
  CObjectProject* document = GetDocument();
  if (!document) return;
  const CString type =
      qv::LookupString(qv::model::kTypeNameBaseId + static_cast<UINT>(GetClassID())).value_or(CString("Unknown"));
  // A text of exactly 20 characters is shown whole; a longer one keeps its first 20 and gains
  // three dots.
  const CString shown = text.GetLength() > 20 ? text.Left(20) + "..." : text;
  const CString page = GetPageItem() ? GetPageItem()->GetPageName() : CString();
  CString line;
  // 2 speaks of the whole object, 1 of the active state, and any other value of the inactive
  // state.
  if (which == 2) {
    line.Format("[%s]:[%s %s%s%s]:%s", page.GetString(), type.GetString(), "\"", shown.GetString(), "\"",
                "Text does not fit on the object, but has been compiled.");
  } else {
    CString reason;
    reason.Format("Text does not fit on the object's %s, but has been compiled.",
                  which == 1 ? "active state" : "inactive state");
    line.Format("[%s]:[%s with Text %s%s%s]:%s", page.GetString(), type.GetString(), "\"", shown.GetString(), "\"",
                reason.GetString());
  }
  document->ReportCompileWarning(line, 12);
}

void CDrawObj::AddJoinTags(CJoinTagTarget* page, int kind, int number) {
  // Join tags belong to the debug output of a project's compile; an object
  // compiled outside a project has no such output.
  CObjectProject* document = GetDocument();
  if (!page || !document || document->IsReleaseOutput()) return;
  const int compiler = GetPanel().GetCompilerType();
  if (compiler == 5 || compiler == 6 || compiler == 9 || compiler == 10 || compiler == 14) return;
  const int tagKind = (kind == 1 || kind == 4) ? 1 : kind == 2 ? 2 : 0;
  AddJoinTag(page, tagKind, m_position, number);
  // Kinds 3 and 4 get a second tag unless the number is 0. Kind 3 with number 7 puts the main join
  // at the bottom right as kind 0 and then 7 at the bottom left.
  if ((kind == 3 || kind == 4) && number != 0) AddJoinTag(page, kind, m_position, number);
}

CRect CDrawObj::AddJoinTag(CJoinTagTarget* page, int kind, const CRect& rect, int number) {
  const int shown = GetJoinTagNumber(kind, number);
  // Sized from the number that is printed, not the one passed in, since the two can differ in
  // length.
  const CRect tag = GetJoinTagRect(kind, rect, shown);
  // Without a page the rectangle is still returned, so a caller can ask for the place alone.
  if (!page) return tag;
  LOGFONTA font{};
  font.lfHeight = -14;
  font.lfOutPrecision = 3;
  font.lfClipPrecision = 2;
  font.lfQuality = 1;
  font.lfPitchAndFamily = 0x22;
  qv::SetFaceName(font, qv::kDefaultFaceName);
  // A COLORREF keeps red in its lowest byte, so kind 0 is blue, kind 1 red and the rest black.
  const COLORREF colour = kind == 0 ? 0xFF0000 : kind == 1 ? 0x0000FF : 0;
  CString text;
  text.Format("%d", shown);
  page->AddJoinTagControl(tag, text, font, colour);
  return tag;
}

void CDrawRect::FillControlConversion(CControlConversionSink& conversion) {
  conversion.SetPosition(m_position);
  const qvpanelcaps::PanelRef& panel = GetPanel();
  conversion.SetShape(CheckShapeSupport(m_nShape, panel.Name(), TRUE));
  conversion.SetStyle(ConvertedObjectStyle(m_nStyle, GetPanel().GetPanelCode()));
  conversion.SetJoin(m_nOptionK && m_bScriptChild ? 0 : GetMainJoin());
  conversion.SetInactiveStateJoin(m_nInactiveModeJoin);
  conversion.SetActiveStateJoin(m_nActiveModeJoin);
  if (!m_strObjectName.IsEmpty()) conversion.SetObjectName(m_strObjectName);
  if (!m_strDescription.IsEmpty()) conversion.SetDescription(m_strDescription);
  conversion.SetSimFeedbackType(m_nSimulationMode);
  // This changes the object as well: once set, the flag stays on after the conversion. It has to
  // happen before the flag is passed on.
  if (PanelDrawsAliased(panel)) m_bAliased = 1;
  conversion.SetAliasedFlag(m_bAliased);
  conversion.SetRadiusValue(GetCornerRadiusPixels());
  conversion.SetScriptName(m_strObjectName);
  conversion.SetScriptChildFlag(m_bScriptChild);
  conversion.SetTouchIndex(m_nTouchIndex);
  pnlSetCurrectObjID(GetClassID());
  // Only values up to 63 are passed on; a larger one is sent as 0.
  conversion.SetAnchorType(m_nAnchorFlags > 63 ? 0 : m_nAnchorFlags);
  // One int holds both values, the index in the upper 16 bits and the edit type in the lower:
  // 0x00030002 gives index 3 and edit type 2. The mask removes the sign bits that the shift can
  // bring in.
  conversion.SetObjectIndex((m_nIndexAndEditType >> 16) & 0xFFFF);
  conversion.SetObjectEditType(m_nIndexAndEditType & 0xFFFF);
}

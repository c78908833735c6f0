#include "compilesupport.h"

#include "qvconvert/controlconversion.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/propstate.h"
#include "qvobjects/objectsupport.h"
#include "qvpanelcaps/pnl.h"

namespace qv::objects {

Family ChooseFamily(KindTable kind, int panelCode, int compilerType, const CString& panelType) {
  if ((panelCode == 4 && panelType == "VELKOR") || compilerType == 9) return Family::runtime;
  if (kind == KindTable::button && panelCode == 5) return Family::remote;
  if (compilerType == 5) return Family::odn;
  if (kind == KindTable::button && compilerType == 10) return Family::handheld;
  if (kind == KindTable::gauge && compilerType == 12) return Family::zkt;
  if (kind == KindTable::gauge && compilerType == 13) return Family::zdlx;
  if (compilerType == 14) return Family::fennik;
  if (kind != KindTable::slider && compilerType == 15) return Family::grn;
  return Family::generic;
}

const char* FamilyStep(Family family, const char* kind) {
  static thread_local CString step;
  const char* name = nullptr;
  switch (family) {
    case Family::remote:
      name = "Pronto";
      break;
    case Family::handheld:
      name = "ZLT";
      break;
    case Family::zkt:
      name = "ZKT";
      break;
    case Family::zdlx:
      name = "ZDLX";
      break;
    case Family::fennik:
      name = "Fennik";
      break;
    case Family::grn:
      name = "GRN";
      break;
    default:
      return "";
  }
  step.Format("%s %s conversion", name, kind);
  return step.GetString();
}

void FillCommonConversion(CControlConversion& conversion, CDrawObj& object) {
  conversion.SetPosition(object.m_position);
  conversion.SetShape(object.GetShape());
  const int code = pnlGetPanelCode();
  int style = object.GetStyle();
  if (code == 3 || code == 4) style = style == 1 ? 2 : style == 2 ? 3 : 0;
  conversion.SetStyle(style);
  conversion.SetJoin(object.m_nOptionK && object.m_bScriptChild ? 0 : object.GetMainJoin());
  conversion.SetInactiveStateJoin(object.m_nInactiveModeJoin);
  conversion.SetActiveStateJoin(object.m_nActiveModeJoin);
  if (!object.m_strObjectName.IsEmpty()) conversion.SetObjectName(object.m_strObjectName.GetString());
  if (!object.m_strDescription.IsEmpty()) conversion.SetDescription(object.m_strDescription.GetString());
  conversion.SetSimFeedbackType(object.m_nSimulationMode);
  const CString panelType = ContextPanelType();
  const int aliased = !IsRichPanelFamily() || panelType == "HMDX-10" || panelType == "HMDX-4X" ||
                              panelType == "HMDX-4XG"
                          ? 1
                          : object.m_bAliased;
  conversion.SetAliasedFlag(aliased);
  conversion.SetRadiusValue(object.m_nCornerRadius);
  conversion.SetScriptName(object.m_strObjectName.GetString());
  conversion.SetScriptChildFlag(object.m_bScriptChild);
  conversion.SetTouchIndex(object.m_nTouchIndex);
  pnlSetCurrectObjID(object.GetClassID());
  conversion.SetAnchorType(object.m_nAnchorFlags > 63 ? 0 : object.m_nAnchorFlags);
  conversion.SetObjectIndex(static_cast<int>(static_cast<unsigned>(object.m_nIndexAndEditType) >> 16));
  conversion.SetObjectEditType(object.m_nIndexAndEditType & 0xFFFF);
}

CString PageNameOf(const CDrawObj& object) {
  CObjectPage* page = object.GetPageItem();
  return page ? page->GetPageName() : CString();
}

CString ContextPanelType() {
  if (CObjectCompileContext* context = CompileContext()) return context->GetPanelType();
  return CurrentPanelTypeName();
}

int ReportFamilyNotBuilt(const CDrawObj& object, const char* step) {
  CString line;
  line.Format("[%s]:%s", PageNameOf(object).GetString(), NotBuiltText(step).GetString());
  if (CObjectCompileContext* context = CompileContext()) context->ReportError(line);
  return -1;
}

void FillTextValues(CControlState& target, CDrawObjPropState& record, int compilerType, bool forceFringeZero,
                    bool withScroll, const char* label, int index, CDrawObj& object) {
  const CTextDisplay& t = record.TextDisplay();
  target.SetText(t.m_strText.GetString());
  target.SetFont(t.m_font);
  target.SetFringe(forceFringeZero && compilerType == 1 ? 0 : (t.m_bFringe ? 1 : 0));
  target.SetTextJustify(static_cast<JUSTIFICATION>(t.m_nTextJustify));
  target.SetScrollTextJoin(t.m_nScrollTextJoin);
  target.SetTextStyle(object.CheckTextStyleSupport(t.m_nTextStyle, 0, 1, label, index, CString()));
  target.SetFringeColor(AdjustColorForPanel(t.m_crFringeColor));
  target.SetScrollTextOffset(t.m_nScrollTextOffset);
  target.SetWordWrappedFlag(t.m_bWordWrapped);
  target.SetScrollLimitFlag(t.m_bScrollLimit);
  target.SetTextContrast(t.m_nTextContrast);
  if (withScroll) {
    target.SetHScrollMode(t.m_nHScrollMode);
    target.SetScrollDelayTime(t.m_nScrollDelayTime);
    target.SetScrollRate(t.m_nScrollRate);
    target.SetScrollDirectory(t.m_bScrollVertical);
    target.SetHoriScrollOnce(t.m_bScrollOnce);
  }
}

}  // namespace qv::objects

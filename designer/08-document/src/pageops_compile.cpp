// The page's hand-off to the compile: its objects compile themselves into
// the page conversion, in two passes (subpage references last), and a page
// of a debug compile carries its page join in its bottom-right corner.
#include <cstdio>
#include <cstring>
#include <map>

#include "qvconvert/panelpage.h"
#include "qvconvert/paneltexts.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvpanelcaps/pnl.h"
#include "pageops_internal.h"
#include "qvcore/logfont.h"

namespace {

constexpr int kSubpageReference = 10;
constexpr int kSubpageReferenceAlt = 90;
constexpr int kVideo = 23;
constexpr int kSoundObject = 26;
constexpr int kEmbeddedApp = 30;
constexpr int kWidget = 34;
constexpr int kScriptedControl = 35;

bool IsSubpageReference(int type) { return type == kSubpageReference || type == kSubpageReferenceAlt; }

// The number of decimal digits of the join's text (the sign not counted).
int DecimalDigits(int join) {
  char text[16];
  const int n = std::snprintf(text, sizeof text, "%d", join);
  return join < 0 ? n - 1 : n;
}

}  // namespace

int CPrjItem::CompilePage(CPanelPageConversion* conversion, CompileObserver* observer) {
  if (!conversion) return 0;
  CPrjDoc* document = GetDocument();
  const int compilerType = GetPanel().GetCompilerType();
  // An empty page has no focus to hand on (its "join" -1 is no join).
  if (GetPanel().GetNavigation() == 1 && !IsWindowLayout()) {
    const int focus = GetDefaultFocusJoin(1);
    if (focus > 0) conversion->SetDefaultFocusJoin(focus);
  }
  BOOL itemsFollowOwner = TRUE;
  if (document) {
    const CString& target = document->GetPrjData()->m_strTargetMode;
    if (target == "Executable - PPC" || target == "Executable - HPC") itemsFollowOwner = FALSE;
  }
  if (compilerType == 14) itemsFollowOwner = FALSE;
  BOOL scriptOpen = FALSE;
  BOOL scriptAbandoned = FALSE;

  // Whether the project supports a type, asked once per type.
  std::map<int, BOOL> supported;
  auto isSupported = [&](int type) {
    auto it = supported.find(type);
    if (it == supported.end()) it = supported.emplace(type, IsObjectTypeSupported(type)).first;
    return it->second;
  };
  // After each object: waiting events run, and a cancelled compile ends
  // the page.
  auto canceled = [&]() {
    conversion->PeekMsgInCompileProcess();
    if (!document || !document->IsCompileCancelled()) return false;
    conversion->PrjCanceled();
    return true;
  };
  // An object whose control is of the generic classes, on the page of a
  // family that writes only its own classes' controls, is not in the
  // output: it is left out with the warning of kinds the project does not
  // support, as a kind the family has no conversion for.
  auto compile = [&](CDrawObj* object) {
    conversion->TakeControlsWithoutPlace();
    const int answer = object->CompileForPanel(conversion);
    if (conversion->TakeControlsWithoutPlace() > 0 && document) {
      CString text;
      text.Format("The project does not support %s object.", object->GetTypeName().GetString());
      document->ReportCompileWarning(text, 14);
    }
    return answer;
  };

  const std::vector<CDrawObj*> objects = qv::document::detail::PageObjects(*this);
  std::vector<CDrawObj*> references;
  for (CDrawObj* object : objects) {
    const int type = object->GetClassID();
    if (type != kSoundObject && type != kEmbeddedApp && type != kWidget && !isSupported(type)) {
      CString text;
      text.Format("The project does not support %s object.", object->GetTypeName().GetString());
      if (document) document->ReportCompileWarning(text, 14);
      continue;
    }
    if (IsWindowLayout() && type != kVideo) {
      if (IsSubpageReference(type)) references.push_back(object);
      continue;
    }
    if (IsSubpageReference(type) || type == kEmbeddedApp || type == kWidget) {
      if (IsSubpageReference(type)) references.push_back(object);
      if (canceled()) return 0;
      continue;
    }
    const BOOL item = object->m_bScriptChild ? TRUE : FALSE;
    if (type == kScriptedControl) {
      // A scripted control closes the one before it and opens its own:
      // every list it opens is closed again.
      if (scriptOpen) conversion->ScriptObjectDone();
      scriptOpen = TRUE;
    } else if (!item && scriptOpen) {
      conversion->ScriptObjectDone();
      scriptOpen = FALSE;
    }
    if (item && (scriptAbandoned || (!itemsFollowOwner && scriptOpen))) {
      if (canceled()) return 0;
      continue;
    }
    if (observer) observer->BeforeObject(object);
    const int answer = compile(object);
    if (answer == -2 && scriptOpen) {
      scriptOpen = FALSE;
      scriptAbandoned = TRUE;
    } else if (observer && !observer->AfterObject(object, answer)) {
      return 0;
    }
    if (canceled()) return 0;
  }
  if (scriptOpen && !scriptAbandoned) conversion->ScriptObjectDone();

  for (CDrawObj* reference : references) {
    reference->NormalizePosition();
    if (observer) observer->BeforeObject(reference);
    const int answer = compile(reference);
    if (observer && !observer->AfterObject(reference, answer)) return 0;
    if (canceled()) return 0;
  }
  AddPageJoinLabel(conversion);
  return 1;
}

CRect CPrjItem::GetPageJoinLabelRect(int width, int height, int join) {
  return CRect(width - 9 - 8 * (DecimalDigits(join) - 1), height - 15, width - 1, height - 1);
}

void CPrjItem::AddPageJoinLabel(CPanelPageConversion* conversion) {
  if (!conversion || IsSubpage() || IsWindowLayout()) return;
  CPrjDoc* document = GetDocument();
  if (!document || document->GetDebugFlag() == 1) return;
  // A family page that writes only its own classes has no place for it.
  if (!conversion->TakesGenericControls()) return;
  CPanelBorderConversion label(conversion, 1);
  CControlState* state = label.GetInactiveState(0);
  if (!state) return;
  LOGFONTA font{};
  font.lfHeight = -14;
  font.lfCharSet = 0;            // ANSI
  font.lfOutPrecision = 3;       // stroke precision
  font.lfClipPrecision = 2;      // stroke clipping
  font.lfQuality = 1;            // draft
  font.lfPitchAndFamily = 0x22;  // Swiss, variable pitch
  qv::SetFaceName(font, qv::kDefaultFaceName);
  label.SetShape(0);
  state->SetTextColorFlag(0);
  state->SetFaceColorFlag(0);
  state->SetFont(font);
  state->SetTextJustify(static_cast<JUSTIFICATION>(4));
  state->SetFaceColor(0xFFFFFF);
  state->SetTextColor(0xFF0000);
  label.SetStyle(0);
  const int width = conversion->GetPageWidth();
  const int height = conversion->GetPageHeight();
  const int join = conversion->GetJoin();
  label.SetPosition(GetPageJoinLabelRect(width, height, join));
  CString text;
  text.Format("%d", join);
  state->SetText(text.GetString());
  label.Convert();
}

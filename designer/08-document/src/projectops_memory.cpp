// The pre-render memory estimate: the bytes of the image buffers a panel
// that draws object looks ahead of time needs for the whole project. A
// look shared by several objects is counted once: one list of inactive and
// one of active looks already counted serves every page and object.
//
// The state values the tests read (named in the panel's terms by the
// property that governs their default):
// - the image: the state's image container (name, its zero-offset flag as
//   the placement flag, the rectangle its owner set);
// - the image mode: the state's graphics mode;
// - the style of property 1072: the frame style; the flag of property
//   1077: a frame width other than 0;
// - the fill style (property 1002): the state style, 2 = transparent;
// - the image placement value and the two image-use flags (32-bit modes):
//   the image size mode and the state's two state options.
#include <vector>

#include "qvdocument/prerendermemory.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/propstate.h"
#include "qvmodel/rescontainer.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"

namespace qv::document {
namespace {

constexpr int kBorder = 2, kLine = 4, kText = 5, kSubpageRef = 10, kLegend = 11, kDigitalGauge = 12, kClock = 13,
              kTime = 14, kPercent = 16, kImage = 19, kButton = 20, kAnimation = 25, kHexGauge = 27;

ULONGLONG RoundUp(int value, int step) {
  const ULONGLONG v = value < 0 ? 0 : static_cast<ULONGLONG>(value);
  return (v + static_cast<ULONGLONG>(step) - 1) / static_cast<ULONGLONG>(step) * static_cast<ULONGLONG>(step);
}

bool IsPng(const CString& name) { return name.GetLength() >= 4 && name.Right(4).CompareNoCase(".png") == 0; }

bool HasActiveStates(const qvpanelcaps::PanelRef& panel, int type) {
  return panel.IsPropSupport(pnl::kPropHasActiveState, 0, type) == 2;
}

int Count(int cached) { return cached < 1 ? 1 : cached; }

struct Estimate {
  qvpanelcaps::PanelRef panel;  // the project's
  int mode = 0;
  std::vector<CDrawObjPropState*> inactive;  // looks already counted (not owned)
  std::vector<CDrawObjPropState*> active;
  CStringArray referencedPages;
};

bool InList(CDrawObjPropState* state, const std::vector<CDrawObjPropState*>& list) {
  for (CDrawObjPropState* other : list)
    if (other == state || other->IsSameAppearance(state)) return true;
  return false;
}

CResContainer* ImageOf(CDrawObjPropState* state) {
  CResContainer* image = state->GetImageContainer();
  return image && !image->GetResourceName().IsEmpty() ? image : nullptr;
}

bool StateNeedsPreRender16(CDrawObj& object, CDrawObjPropState* state) {
  CResContainer* image = ImageOf(state);
  const bool framed = state->GetFrameWidth() != 0 && (state->GetFrameStyle() == 1 || state->GetFrameStyle() == 2);
  if (state->GetGraphicsMode() == 2) return image && IsPng(image->GetResourceName()) && framed;
  if (image && image->m_nImageSizeMode == 0) {
    CRect r = image->m_imagePosition;
    if (auto* rect = dynamic_cast<CDrawRect*>(&object)) r = rect->ComputeImageRect(state);
    const int w = object.m_position.Width(), h = object.m_position.Height();
    if ((r.Width() == w && r.Height() == h) || (r.Width() > w && r.Height() > h)) return false;
  }
  const int fill = state->GetStyle();
  return (fill == 1 && state->GetFillMode() != 0) || fill == 2 || framed;
}

// Whether a state's look is counted in the 32-bit modes.
bool Counts32(CDrawObj& object, CDrawObjPropState* state) {
  const bool firstUse = state->GetStateOption() != 0;
  const bool secondUse = state->GetSecondStateOption() != 0;
  if (object.GetClassID() != kButton) return !(firstUse && !secondUse);
  CResContainer* image = ImageOf(state);
  if (!image) return true;
  const CRect& r = image->m_imagePosition;
  if (r.IsRectEmpty() || r != object.m_position) return true;
  if (!IsPng(image->GetResourceName())) return true;
  if (image->m_nImageSizeMode != 2) return false;
  return !(firstUse && !secondUse);
}

int WalkStates(Estimate& e, CDrawObj& object, CDrawObjPropStateList* list, int limit,
               std::vector<CDrawObjPropState*>& counted) {
  if (!list) return 0;
  int added = 0;
  int n = 0;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* state = static_cast<CDrawObjPropState*>(list->GetNext(pos));
    if (e.mode == 1 || e.mode == 3) {
      if (n++ >= limit) break;
      if (!StateNeedsPreRender16(object, state)) continue;
      if (!counted.empty() && InList(state, counted)) continue;
    } else {
      if (!Counts32(object, state) || InList(state, counted)) continue;
    }
    counted.push_back(state);
    ++added;
  }
  return added;
}

int CountNewLooks(Estimate& e, CDrawObj& object) {
  int n = WalkStates(e, object, object.GetInactiveStateList(), Count(object.m_nInactiveStateCount), e.inactive);
  if (HasActiveStates(e.panel, object.GetClassID()))
    n += WalkStates(e, object, object.GetActiveStateList(), Count(object.m_nActiveStateCount), e.active);
  return n;
}

}  // namespace

int AddRemoveUniqueName(CStringArray& names, const CString& name, BOOL add) {
  if (!add && names.GetSize() == 0) return 0;
  for (int i = 0; i < names.GetSize(); ++i) {
    if (names[i] != name) continue;
    if (!add) names.RemoveAt(i);
    return 1;
  }
  if (add) names.Add(name);
  return 0;
}

int FindNameIndex(const CStringArray& names, const CString& name) {
  for (int i = 0; i < names.GetSize(); ++i)
    if (names[i] == name) return i;
  return -1;
}

ULONGLONG EstimatePreRenderMemory(CPrjDoc& document) {
  Estimate e;
  e.panel = document.GetPanel();
  e.mode = e.panel.IsNeedPreRender();
  if (e.mode < 1 || e.mode > 4) return 0;
  ULONGLONG total = 0;
  CPrjDocIterator it(&document);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (!page->GetPageData()->m_bCompile || page->IsSoundManagerPage()) continue;
    CObList& list = *page->GetDrawObjList();
    for (POSITION pos = list.GetHeadPosition(); pos;) {
      CDrawObj& object = *static_cast<CDrawObj*>(list.GetNext(pos));
      const int type = object.GetClassID();
      const int width = object.m_position.Width();
      const int height = object.m_position.Height();
      const int inactive = Count(object.m_nInactiveStateCount);
      const int active = Count(object.m_nActiveStateCount);
      if (e.mode == 2 || e.mode == 4) {
        if (width == 0 || height == 0) continue;
        if (type == kSubpageRef) {
          auto* reference = DYNAMIC_DOWNCAST(CSubObject, &object);
          const CString name = reference ? reference->GetSubpageName() : CString();
          const CPrjItem* referenced = document.FindPageByName(name);
          const bool plain = referenced && referenced->GetPageData()->GetResContainer().GetResourceName().IsEmpty();
          if (!plain && !AddRemoveUniqueName(e.referencedPages, name, TRUE))
            total += RoundUp(width, 128) * RoundUp(height, 128) * 4;
          continue;
        }
        if (type == kImage || type == kAnimation || type == kText || type == kLine) continue;
        const int n = CountNewLooks(e, object);
        if (n > 0) total += static_cast<ULONGLONG>(n) * RoundUp(width, 128) * RoundUp(height, 128) * 4;
        continue;
      }
      // 16-bit modes.
      if (e.mode == 3) total += static_cast<ULONGLONG>(inactive + (HasActiveStates(e.panel, type) ? active : 0)) * 3072;
      switch (type) {
        case kButton:
        case kBorder:
        case kLegend:
        case kClock:
        case kDigitalGauge:
        case kHexGauge:
        case kPercent:
        case kTime: {
          if (object.m_nStyle == 1 || object.m_nStyle == 2) {
            total += RoundUp(width + 8, 2) * static_cast<ULONGLONG>(height + 8) * 2 *
                     static_cast<ULONGLONG>(inactive + active);
          } else {
            const int n = CountNewLooks(e, object);
            if (n > 0) total += RoundUp(width, 2) * static_cast<ULONGLONG>(height) * 2 * static_cast<ULONGLONG>(n);
          }
          break;
        }
        default: break;
      }
    }
  }
  return total;
}

}  // namespace qv::document

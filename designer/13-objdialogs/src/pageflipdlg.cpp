/*
 * Edits where a button flips to (a page, a URL or an anchor) and with which effect and duration.
 * Opening fills the page list, shows the control for the current link type and then fills the
 * effect list. After that the handlers change the held values and the enabled states follow from
 * them. GetTarget, GetEffect and GetDuration turn the held values into the results. A duration of
 * -1.0 and an effect of -1 both stand for no value chosen here.
 */
#include "qvobjdialogs/pageflipdlg.h"

#include <cstdlib>

#include "qvcore/cstring.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"

namespace qv::objdialogs {

namespace {

constexpr const char* kNoneEntry = "(None)";
constexpr const char* kReturnEntry = "(Return)";
constexpr int kEffectNameSize = 80;

}  // namespace

std::vector<const char*> CDlgPageFlip::GetControlNames() const {
  std::vector<const char*> names = {controls::kPageList, controls::kUrlBox,  controls::kAnchorList,
                                    controls::kPageLink, controls::kUrlLink, controls::kAnchorLink};
  for (const char* radio : controls::kEffectRadios) names.push_back(radio);
  names.push_back(controls::kEffectList);
  return names;
}

CString CDlgPageFlip::GetTarget() const {
  switch (m_linkType) {
    case 1: return m_url;
    case 2: return m_anchor;
    default: return m_pageName;
  }
}

// Without usable effect controls the held effect number passes through unchanged. Otherwise the
// panel translates the selected name to its number, and -1 is returned when the target's effect is
// used.
int CDlgPageFlip::GetEffect() const {
  if (!m_effectsEnabled || !m_effectControlsShown) return m_effect;
  if (m_useTarget) return -1;
  return GetPanel().GetPageFlipEffectValue(m_effectName);
}

int CDlgPageFlip::GetDuration() const {
  // An exact comparison works because -1.0 is a marker that is assigned, not calculated.
  if (m_duration == -1.0) return -1;
  // Where the duration box is not shown the held duration stays as it was
  // (read as a whole number of seconds it would be lost).
  if (!m_effectsEnabled || !m_effectControlsShown) return static_cast<int>(m_duration * 100.0 + 0.5);
  // The result is in hundredths of a second: "1.50" gives 150, and text without a leading number
  // gives 0.
  return static_cast<int>(std::atof(m_durationText.GetString()) * 100.0);
}

// Decides whether index 1 of the page list is the return entry. FillPageList and OnSelchangePage
// both rely on it, so the list order and the index handling must change together.
BOOL CDlgPageFlip::HasReturnEntry() const { return GetPanel().GetPanelCode() != 5; }

// ---- Opening ------------------------------------------------------------------------------------

void CDlgPageFlip::OnInitDialog() {
  Controls& c = m_controls;
  // Only pages are targets but on panel code 4 (not on compiler type 5).
  if (GetPanel().GetPanelCode() != 4 || GetPanel().GetCompilerType() == 5) {
    c.pageRadioShown = c.urlRadioShown = FALSE;
    m_linkType = 0;
  }
  c.anchorRadioShown = FALSE;
  // A default object has no target to pick, so the lists stay unfilled and only the values are
  // shown.
  if (IsDefaultObject()) {
    c.pageListEnabled = c.urlEnabled = c.radiosEnabled = FALSE;
    c.pageListShown = c.anchorListShown = FALSE;
    ShowValues();
    return;
  }
  if (GetPanel().Name() == "ZLT-1000C") c.effectRadiosShown = TRUE;
  // Must run before FillEffectList: it can reset m_pageName to kNone, and the effect controls are
  // enabled according to that name.
  FillPageList();
  ShowTargetControls();
  FillEffectList();
  ShowValues();
}

void CDlgPageFlip::FillPageList() {
  // Index 0 is always "(None)"; "(Return)" follows where the panel has it, and the object's pages
  // come last.
  m_pages.assign(1, kNoneEntry);
  if (HasReturnEntry()) m_pages.emplace_back(kReturnEntry);
  if (CDrawObj* object = GetObject()) {
    CStringArray names;
    object->FillPageComboBox(m_pageName, names);
    for (int i = 0; i < names.GetSize(); ++i) m_pages.push_back(names[i]);
  }
  // The held name uses kNone and kReturn, while the list holds display labels, so those two are
  // translated before the search.
  const CString wanted = m_pageName == kNone     ? CString(kNoneEntry)
                         : m_pageName == kReturn ? CString(kReturnEntry)
                                                 : m_pageName;
  m_pageSelection = -1;
  for (size_t i = 0; i < m_pages.size() && m_pageSelection < 0; ++i)
    if (m_pages[i] == wanted) m_pageSelection = static_cast<int>(i);
  // A page the project no longer has is no flip.
  if (m_pageSelection < 0) {
    m_pageName = kNone;
    m_pageSelection = 0;
  }
}

void CDlgPageFlip::ShowTargetControls() {
  Controls& c = m_controls;
  switch (m_linkType) {
    case 0:
      c.pageListShown = TRUE;
      c.urlShown = c.anchorListShown = FALSE;
      break;
    case 1:
      c.urlShown = TRUE;
      c.pageListShown = c.anchorListShown = FALSE;
      break;
    case 2:
      c.anchorListShown = TRUE;
      c.pageListShown = c.urlShown = FALSE;
      break;
    default: break;
  }
}

void CDlgPageFlip::FillEffectList() {
  char name[kEffectNameSize + 1] = {};
  // With no effect name from the panel the effect controls are not switched on, and GetEffect
  // keeps returning the held number.
  if (!GetPanel().GetFirstPageFlipEffectName(name, kEffectNameSize)) return;
  m_effectControlsShown = TRUE;
  m_controls.effectControlsShown = TRUE;
  m_effects.clear();
  // The buffer already holds the first name, so the loop stores before it asks for the next one.
  for (BOOL more = TRUE; more; more = GetPanel().GetNextPageFlipEffectName(name, kEffectNameSize))
    m_effects.emplace_back(name);
  // This entry does not come from the panel; it is added last and stands for the target page's own
  // effect.
  m_effects.emplace_back(kUseTarget);
  RefreshEffectControls();
}

// Selects the first match and leaves -1 when the name is not in the list.
void CDlgPageFlip::SelectEffect(const CString& name) {
  m_effectSelection = -1;
  for (size_t i = 0; i < m_effects.size() && m_effectSelection < 0; ++i)
    if (m_effects[i] == name) m_effectSelection = static_cast<int>(i);
}

// Derives the effect controls from the page, effect and duration held. The blocks run in order and
// later ones override the enabled states set earlier, so they can't be swapped freely.
void CDlgPageFlip::RefreshEffectControls() {
  Controls& c = m_controls;
  const bool noPage = m_pageName == kNone;
  c.durationEnabled = c.defaultDurationEnabled = !(noPage || m_effect == -1 || m_useTarget);
  c.effectListEnabled = !noPage;
  // Either sign of "use target" sets the other state too: the flag goes on and the duration
  // becomes -1.0, which sends the last block into its default branch.
  if (m_effect == -1 || m_useTarget) {
    m_useTarget = TRUE;
    c.durationEnabled = FALSE;
    m_duration = -1.0;
    SelectEffect(kUseTarget);
  } else {
    char name[kEffectNameSize + 1] = {};
    if (GetPanel().GetPageFlipEffectName(m_effect, name, kEffectNameSize)) {
      m_effectName = name;
      SelectEffect(m_effectName);
      // An effect the panel can name but the list lacks falls back to the first entry.
      if (m_effectSelection < 0) m_effectSelection = 0;
      c.durationEnabled = c.defaultDurationEnabled = m_effectName != kNone && !noPage;
    }
  }
  if (m_duration != -1.0) {
    c.defaultDurationChecked = FALSE;
    c.durationEnabled = TRUE;
    // Two decimals match the hundredths that GetDuration returns; 0.25 is shown as "0.25" and read
    // back as 25.
    m_durationText.Format("%.2f", m_duration);
  } else {
    c.defaultDurationChecked = TRUE;
    c.durationEnabled = FALSE;
    if (m_useTarget) c.defaultDurationEnabled = FALSE;
  }
}

// ---- The designer's actions ---------------------------------------------------------------------

void CDlgPageFlip::OnSelchangePage(int index) {
  // Also drops -1, the index a list box gives for no selection.
  if (index < 0 || index >= static_cast<int>(m_pages.size())) return;
  m_pageSelection = index;
  // With a return entry, index 1 means kReturn and index 2 is the first page; without one, index 1
  // is already a page name.
  if (HasReturnEntry() && (index == 0 || index == 1))
    m_pageName = index == 0 ? kNone : kReturn;
  else if (!HasReturnEntry() && index == 0)
    m_pageName = kNone;
  else
    m_pageName = m_pages[static_cast<size_t>(index)];
  // Choosing or clearing the page changes which effect controls are usable, so they are refreshed
  // before the values are shown.
  if (m_effectControlsShown) RefreshEffectControls();
  ShowValues();
  ApplyChanges(0);
}

// The first entry is stored as kNone whatever text it shows.
void CDlgPageFlip::OnSelchangeAnchor(int index, const CString& text) { m_anchor = index == 0 ? CString(kNone) : text; }

void CDlgPageFlip::OnKillfocusUrl(const CString& text) { m_url = text; }

void CDlgPageFlip::OnLinkTypeClicked(int type) {
  m_linkType = type;
  ShowTargetControls();
  ShowValues();
}

void CDlgPageFlip::OnSelchangeEffect(const CString& text) {
  m_effectName = text;
  SelectEffect(text);
  Controls& c = m_controls;
  if (text == kUseTarget) {
    // The flip takes the target page's own effect and time.
    if (CDrawObj* object = GetObject())
      if (auto* page = dynamic_cast<CPrjItem*>(object->GetPageItem()); page && page->GetPageData()) {
        m_effect = page->GetPageData()->m_nInitialEffect;
        m_duration = page->GetPageData()->m_nInitialTime;
      }
    // Must be set before the refresh, which then selects the target entry and disables both
    // duration controls.
    m_useTarget = TRUE;
    RefreshEffectControls();
  } else {
    m_useTarget = FALSE;
    // The chosen effect is held as its value too: the effect controls
    // shown again (after another page was chosen) name it, not the one
    // the button had.
    if (const int value = GetPanel().GetPageFlipEffectValue(text); value != -1) m_effect = value;
    if (text == kNone) {
      c.durationEnabled = c.defaultDurationEnabled = FALSE;
    } else {
      c.durationEnabled = c.defaultDurationEnabled = TRUE;
      // Applies the box's present state to the new effect: ticked gives -1.0, unticked starts
      // again at 0.25.
      OnUseDefaultDuration(c.defaultDurationChecked);
    }
  }
  ShowValues();
}

void CDlgPageFlip::OnChangeDuration(const CString& text) {
  m_durationText = text;
  // While the default duration is in use, typed text does not replace the -1.0 marker.
  if (m_duration != -1.0) m_duration = std::atof(text.GetString());
}

// Ticking stores the marker and empties the text; unticking starts from 0.25 seconds, which
// GetDuration reports as 25.
void CDlgPageFlip::OnUseDefaultDuration(BOOL checked) {
  Controls& c = m_controls;
  c.defaultDurationChecked = checked;
  if (checked) {
    c.durationEnabled = FALSE;
    m_duration = -1.0;
    m_durationText.Empty();
  } else {
    c.durationEnabled = TRUE;
    m_durationText = "0.25";
    m_duration = 0.25;
  }
  ShowValues();
}

}  // namespace qv::objdialogs

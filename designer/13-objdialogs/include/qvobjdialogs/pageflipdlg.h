// The "Page Flip" sub-dialog (template 139): where a touch on the object
// leads (a page of the project, "(None)" or "(Return)"; on panel code 4 a
// web address), and where the panel lists page-flip effects, the effect
// of the flip ("Use Target Setting": the target page's own) and its
// duration. It only holds values; a page chosen goes into the object at
// once through the frame.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvobjdialogs/subdialog.h"

namespace qv::objdialogs {

namespace controls {
inline constexpr const char* kPageList = "m_pageList";
inline constexpr const char* kUrlBox = "m_url";
inline constexpr const char* kAnchorList = "m_anchorList";
inline constexpr const char* kPageLink = "m_pageLink";
inline constexpr const char* kUrlLink = "m_urlLink";
inline constexpr const char* kAnchorLink = "m_anchorLink";
inline constexpr const char* kEffectRadios[4] = {"m_effectReplace", "m_effectRightToLeft", "m_effectLeftToRight",
                                                 "m_effectTopToBottom"};
inline constexpr const char* kEffectList = "m_effectList";
inline constexpr const char* kDuration = "m_duration";
inline constexpr const char* kDefaultDuration = "m_defaultDuration";
}  // namespace controls

class CDlgPageFlip : public CSubDialog {
 public:
  static constexpr int kTemplate = 139;
  static constexpr const char* kNone = "None";
  static constexpr const char* kReturn = "Return";
  static constexpr const char* kUseTarget = "Use Target Setting";

  CDlgPageFlip() : CSubDialog(kTemplate) {}

  // The frames' transfers.
  void SetPageName(const CString& name) { m_pageName = name; }
  const CString& GetPageName() const { return m_pageName; }
  void SetUrl(const CString& url) { m_url = url; }
  const CString& GetUrl() const { return m_url; }
  void SetLinkType(int type) { m_linkType = type; }
  int GetLinkType() const { return m_linkType; }
  // The page name, the web address or the anchor by the link type.
  CString GetTarget() const;
  void SetEffect(int value) { m_effect = value; }
  // The held value, or with effects enabled on a panel that lists them:
  // -1 for "Use Target Setting", else the panel's value of the name.
  int GetEffect() const;
  // In hundredths of a second; -1 the default duration. Without the
  // duration box (effects not enabled, or a panel without effects) the
  // held duration comes back unchanged.
  void SetDuration(int hundredths) { m_duration = hundredths == -1 ? -1.0 : hundredths * 0.01; }
  int GetDuration() const;
  void SetEffectsEnabled(int on) { m_effectsEnabled = on; }

  void OnInitDialog() override;
  // Nothing to refresh after a load.
  void Refresh() override {}
  std::vector<const char*> GetControlNames() const override;

  // The designer's actions.
  void OnSelchangePage(int index);
  void OnSelchangeAnchor(int index, const CString& text);
  void OnKillfocusUrl(const CString& text);
  void OnLinkTypeClicked(int type);
  void OnSelchangeEffect(const CString& text);
  void OnUseDefaultDuration(BOOL checked);
  // The typed duration is held too, so that the effect controls shown
  // again (after another page was chosen) keep it.
  void OnChangeDuration(const CString& text);
  void OnEffectRadio(int index) { m_effect = index; }

  // What the window shows.
  struct Controls {
    BOOL pageRadioShown = TRUE, urlRadioShown = TRUE, anchorRadioShown = FALSE;
    BOOL radiosEnabled = TRUE;
    BOOL pageListShown = TRUE, pageListEnabled = TRUE;
    BOOL urlShown = FALSE, urlEnabled = TRUE;
    BOOL anchorListShown = FALSE;
    BOOL effectRadiosShown = FALSE;    // and their group box
    BOOL effectControlsShown = FALSE;  // list, duration, its labels and check box
    BOOL effectListEnabled = TRUE;
    BOOL durationEnabled = TRUE;
    BOOL defaultDurationEnabled = TRUE;
    BOOL defaultDurationChecked = FALSE;
  };
  const Controls& GetControls() const { return m_controls; }
  const std::vector<CString>& GetPageEntries() const { return m_pages; }
  int GetPageSelection() const { return m_pageSelection; }
  const std::vector<CString>& GetEffectEntries() const { return m_effects; }
  int GetEffectSelection() const { return m_effectSelection; }
  const CString& GetDurationText() const { return m_durationText; }
  BOOL IsUsingTargetSetting() const { return m_useTarget; }

 private:
  void FillPageList();
  void ShowTargetControls();
  void FillEffectList();
  void RefreshEffectControls();
  void SelectEffect(const CString& name);
  BOOL HasReturnEntry() const;

  CString m_pageName = kNone;
  CString m_url = "http://";
  CString m_anchor;
  int m_linkType = 0;
  int m_effect = 0;
  CString m_effectName = kNone;
  int m_effectsEnabled = 0;
  double m_duration = -1.0;
  BOOL m_useTarget = FALSE;
  BOOL m_effectControlsShown = FALSE;
  CString m_durationText;
  Controls m_controls;
  std::vector<CString> m_pages;
  int m_pageSelection = -1;
  std::vector<CString> m_effects;
  int m_effectSelection = -1;
};

}  // namespace qv::objdialogs

// The gauge and the slider: CGauge (type id 6) and CSlider (type id 7),
// the older classes that old projects hold, and CPanelGauge (type id 18)
// and CPanelSlider (type id 17), the classes of every current panel. A
// gauge shows the value of its analog join (the main join) as a bar or a
// line over a face, one- or two-dimensional; the slider adds a digital
// join, touch options and key navigation.
#pragma once

#include <functional>

#include "qvmodel/drawrect.h"
#include "qvobjects/pushbutton.h"

class CAnalogGaugePropState;
class CPanelGauge;
class CPanelSlider;
class CSliderPropState;

namespace qv::model {
class GaugeLikePropState;
}

namespace qv::objects {
// The look a copied gauge or slider state takes from its source: key,
// frame width, colour and contrast, face colour and flag, indicator colour
// and flag, direction, fill direction and translucency; the frame colour
// flag too when `frameColorFlag` is set.
void CopyGaugeLook(const qv::model::GaugeLikePropState& from, qv::model::GaugeLikePropState& to, bool frameColorFlag);

// What a gauge or slider converted into the other class of its kind takes
// besides its page item, position, main join and per inactive state the
// face and indicator colours with their flags, frame width and colour,
// direction, fill direction and translucency: the state's key, the frame
// contrast, and the panel classes' line (one-dimensional bar, thickness 1,
// line orientation of the direction).
enum ConvertedValues : unsigned { kConvertKey = 1, kConvertFrameContrast = 2, kConvertToPanelLine = 4 };
void ConvertGaugeObject(CDrawRect& from, CDrawRect& to, const std::function<qv::model::GaugeLikePropState*()>& make,
                        unsigned values);
}  // namespace qv::objects

class CGauge : public CDrawRect {
  DECLARE_SERIAL(CGauge)
 public:
  // The kind carries a text (its font commands apply to it).
  BOOL HasText() const override { return TRUE; }
  CGauge();
  CGauge(const CRect& rect, BOOL createDefaults, const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  // The older gauge made of a panel gauge for a panel that knows only
  // type id 6.
  explicit CGauge(CPanelGauge& panel);
  ~CGauge() override;

  void Serialize(CArchive& ar) override;
  void SerializeCurrentFormat(CArchive& ar) override;
  void CreateDefaultStates() override;
  void Draw(CDC* dc, int left, int top, int right, int bottom) override;
  CDrawObj* Clone(CObjectPage* pageItem, BOOL addToPage = FALSE, BOOL createStates = TRUE) override;
  int GetClassID() const override { return 6; }
  // The kind's "... Properties" dialog over the live object (Cancel
  // restores it); 1 after OK, 0 after Cancel or for a protected object.
  int ShowPropertiesDialog(HWND parent) override;
  // The older gauge and slider have no compile step of their own: a
  // panel that lists them (the PC runtime does) compiles nothing for them,
  // and the compile says so with a warning; answers 1 (left out).
  int CompileForPanel(CPanelPageConversion* page) override;
  // The panel-type change: kept on a panel that knows the gauge's type
  // (indicator colours, indirect text, fringe and line thickness follow
  // it), else the other gauge class or a placeholder takes its place. 0
  // when the gauge stays, 1 when it was replaced on its page.
  int CheckPanelSupport(int newWidth, int newHeight, int newCode, const CString& newType, int oldWidth, int oldHeight,
                        int oldCode, const CString& oldType, int scaling) override;

  // The direction rule: vertical (1) when the rectangle (corners in
  // order) is at least as tall as it is wide, unless the compiler type is
  // 13; horizontal (0) otherwise.
  int DirectionOfShape() const;
  // Gives the current inactive state the direction of the shape (not a
  // panel gauge's one-dimensional line).
  void ApplyDirectionRule();
  // A state record of the kind's class (gauge or slider states).
  virtual qv::model::GaugeLikePropState* NewState(int kind);

  // 0 once the panel does not know the object's type (it then draws as
  // the placeholder with its type name).
  int m_bSupported = 1;

 protected:
  // The state list of the current record: `count` records.
  void SerializeGaugeStateList(CArchive& ar, CDrawObjPropStateList* list, BOOL hasCurrent, int kind, int count);
  // The legacy record; `panel` adds the four ints of the panel gauge.
  void SerializeLegacy(CArchive& ar, bool panel);
  const char* m_typeName = "Gauge";
};

class CPanelGauge : public CGauge {
  DECLARE_SERIAL(CPanelGauge)
 public:
  explicit CPanelGauge(int sliderPart = 0);
  CPanelGauge(const CRect& rect, BOOL createDefaults, int sliderPart = 0,
              const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  // The upgrade of an older gauge.
  explicit CPanelGauge(CGauge& older);
  ~CPanelGauge() override;

  void Serialize(CArchive& ar) override;
  void SerializeCurrentFormat(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  // The number of top-level fields of the whole tagged record (the base
  // level's and the kind's), and of the kind's own level alone.
  int GetTaggedFieldCount(int version) override {
    return CDrawObj::GetTaggedFieldCount(version) + GetKindTaggedFieldCount(version);
  }
  int GetKindTaggedFieldCount(int version);
  int GetObjectKindCode() const override { return 34; }
  int GetClassID() const override { return 18; }
  // The gauge's (and slider's) main join is an analog join.
  BOOL HasAnalogMainJoin() const override { return TRUE; }
  BOOL AddPropState(int key) override;
  void Draw(CDC* dc, int left, int top, int right, int bottom) override;
  CDrawObj* Clone(CObjectPage* pageItem, BOOL addToPage = FALSE, BOOL createStates = TRUE) override;
  void CopyPropertiesTo(CDrawObj* target) override;
  int CompileForPanel(CPanelPageConversion* page) override;
  int CheckPanelSupport(int newWidth, int newHeight, int newCode, const CString& newType, int oldWidth, int oldHeight,
                        int oldCode, const CString& oldType, int scaling) override;
  BOOL GetAnalogJoins(CObList* list, int offset) override;
  BOOL MatchAnalogJoin(int join, BOOL show, int tag, BOOL* found1, BOOL* found2, BOOL* found3, int offset) override;
  void GetJoinInfoText(CStringArray& lines, const CString& label, const CString& label2, const int* offsets) override;
  // Protected when the analog join, the second analog join of a
  // two-dimensional gauge, a text join of the first state or, with a mode
  // join, that join and the text joins of the states it selects lie in the
  // project's protected ranges.
  BOOL IsProtected() const override;
  // The base copy of a style object's looks, then the state images again.
  void CopyStatesFrom(CDrawObj* source, int key, int option) override;
  // The "Gauge Properties" ("Slider Properties") dialog over the live
  // object (Cancel restores it); 1 after OK, 0 after Cancel or for a
  // protected object.
  int ShowPropertiesDialog(HWND parent) override;
  // The "Theme Gauge Properties" ("Theme Slider Properties") dialog.
  void ShowThemePropertiesDialog(int value) override;

  // The state shown by the design view.
  virtual CDrawObjPropState* ShownState();
  // The current inactive state as a gauge state (null when none).
  qv::model::GaugeLikePropState* CurrentGaugeState();
  // Image names of the states (face before indicator, states in order).
  void ListStateImages(CStringArray& names);
  void ChangeImageExtensionsToJpg();
  int CountStateImageUses(const CString& fileName);

  int m_bSliderPart = 0;

 protected:
  // Copies the inactive states into a target gauge.
  void CopyGaugeStates(CPanelGauge& target);
};

class CSlider : public CGauge {
  DECLARE_SERIAL(CSlider)
 public:
  CSlider();
  CSlider(const CRect& rect, BOOL createDefaults, const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  // The older slider made of a panel slider for a panel that knows only
  // type id 7.
  explicit CSlider(CPanelSlider& panel);
  ~CSlider() override;
  int GetClassID() const override { return 7; }
  int CheckPanelSupport(int newWidth, int newHeight, int newCode, const CString& newType, int oldWidth, int oldHeight,
                        int oldCode, const CString& oldType, int scaling) override;
  CDrawObj* Clone(CObjectPage* pageItem, BOOL addToPage = FALSE, BOOL createStates = TRUE) override;
};

class CPanelSlider : public CPanelGauge, public qv::objects::KeyNavigation {
  DECLARE_SERIAL(CPanelSlider)
 public:
  CPanelSlider();
  CPanelSlider(const CRect& rect, BOOL createDefaults, const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  // The upgrade of an older slider.
  explicit CPanelSlider(CSlider& older);
  ~CPanelSlider() override;

  void Serialize(CArchive& ar) override;
  void SerializeCurrentFormat(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  // The number of top-level fields of the whole tagged record (the base
  // level's and the kind's), and of the kind's own level alone.
  int GetTaggedFieldCount(int version) override {
    return CDrawObj::GetTaggedFieldCount(version) + GetKindTaggedFieldCount(version);
  }
  int GetKindTaggedFieldCount(int version);
  int GetObjectKindCode() const override { return 41; }
  int GetClassID() const override { return 17; }
  void CreateDefaultStates() override;
  qv::model::GaugeLikePropState* NewState(int kind) override;
  void Draw(CDC* dc, int left, int top, int right, int bottom) override;
  CDrawObj* Clone(CObjectPage* pageItem, BOOL addToPage = FALSE, BOOL createStates = TRUE) override;
  void CopyPropertiesTo(CDrawObj* target) override;
  int CompileForPanel(CPanelPageConversion* page) override;
  BOOL GetDigitalJoins(CObList* list, int offset) override;
  BOOL MatchDigitalJoin(int join, BOOL show, int tag, int offset) override;
  CDrawObjPropState* ShownState() override;
  // The panel-type change: the states follow the new panel, the
  // highlighted states come and go with its key navigation; on a panel
  // without type id 17 the older slider or a placeholder takes its place.
  int CheckPanelSupport(int newWidth, int newHeight, int newCode, const CString& newType, int oldWidth, int oldHeight,
                        int oldCode, const CString& oldType, int scaling) override;
  // The highlighted lists, a highlighted inactive state per key and the
  // highlighted active state of key 0 (and, with `newName`, a new
  // navigation name from the page).
  void GainHighlightedStates(BOOL newName);
  // A highlighted state of a new key, with the default highlighted look.
  BOOL CanAddHighlightedInactiveState(int key) override;
  BOOL CanAddHighlightedActiveState(int key) override;
  // On a panel with key navigation an edit of one state is carried into
  // the states of its key: always the gauge values, with "Synchronize
  // States" also the look (code 7: every inactive state into its
  // highlighted states).
  void OnPropertyChanged(int code) override;
  // Protected as the gauge, or by its digital join or a navigation join.
  BOOL IsProtected() const override;
  // Clears the digital and navigation joins for kinds 0 and 1.
  void ClearJoins(int kind, CObjectEditStep* step);
  // Paste Special: the digital join takes its offset, then the gauge's.
  void OffsetJoinsForPaste() override;
  // A style object's looks: the base copy, the highlighted looks of the
  // key, spring return and key click, then the state images.
  void CopyStatesFrom(CDrawObj* source, int key, int option) override;
  CString GetNavigationName() const override { return m_strNavigationName; }
  void StoreNavigationName(const CString& name) override { m_strNavigationName = name; }
  void AssignNavigationName(const CString& name) { m_strNavigationName = name; }
  // The "Navigation" dialog: navigation name, targets, joins and types.
  int ShowNavigationDialog(HWND parent);

  CString m_strNavigationName;
  CJoinNumber m_digitalJoin;
  int m_bSpringReturned = 0;
  int m_bSuppressKeyClick = 0;
  int m_nSelFocusJoin = 0;
  int m_nSlewRate = 80;

 private:
  void EnsureHighlightedStateLists();
  void SerializeTaggedFields(CArchive& ar);
  void AddHighlightedKeyState(CDrawObjPropStateList* list, int kind, int key);
  // Before a record that holds the highlighted lists is read or written:
  // lists the slider lacks are made (and, `withStates`, given a
  // highlighted state per key).
  void ProvideHighlightedStates(bool withStates);
};

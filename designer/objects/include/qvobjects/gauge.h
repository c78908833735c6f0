// The gauge and the slider: CGauge (type id 6) and CSlider (type id 7),
// the older classes that old projects hold, and CPanelGauge (type id 18)
// and CPanelSlider (type id 17), the classes of every current panel. A
// gauge shows the value of its analog join (the main join) as a bar or a
// line over a face, one- or two-dimensional; the slider adds a digital
// join, touch options and key navigation.
#pragma once

#include "qvmodel/drawrect.h"
#include "qvobjects/pushbutton.h"

class CAnalogGaugePropState;
class CSliderPropState;

namespace qv::model {
class GaugeLikePropState;
}

class CGauge : public CDrawRect {
  DECLARE_SERIAL(CGauge)
 public:
  CGauge();
  CGauge(const CRect& rect, BOOL createDefaults);
  ~CGauge() override;

  void Serialize(CArchive& ar) override;
  void SerializeCurrentFormat(CArchive& ar) override;
  void CreateDefaultStates() override;
  void Draw(CDC* dc, int left, int top, int right, int bottom) override;
  CDrawObj* Clone(CObjectPage* pageItem, BOOL addToPage = FALSE, BOOL createStates = TRUE) override;
  int GetClassID() const override { return 6; }
  int CompileForPanel(CPanelPageConversion*) override { return 0; }

  // The direction rule: vertical (1) when the rectangle (corners in
  // order) is at least as tall as it is wide, unless the compiler type is
  // 13; horizontal (0) otherwise.
  int DirectionOfShape() const;
  // Gives the current inactive state the direction of the shape (not a
  // panel gauge's one-dimensional line).
  void ApplyDirectionRule();
  // A state record of the kind's class (gauge or slider states).
  virtual qv::model::GaugeLikePropState* NewState(int kind);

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
  CPanelGauge(const CRect& rect, BOOL createDefaults, int sliderPart = 0);
  // The upgrade of an older gauge.
  explicit CPanelGauge(CGauge& older);
  ~CPanelGauge() override;

  void Serialize(CArchive& ar) override;
  void SerializeCurrentFormat(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  // The number of top-level fields of the whole tagged record (the base
  // level's and the kind's), and of the kind's own level alone.
  int GetTaggedFieldCount() override { return CDrawObj::GetTaggedFieldCount() + GetKindTaggedFieldCount(); }
  int GetKindTaggedFieldCount();
  int GetObjectKindCode() const override { return 34; }
  int GetClassID() const override { return 18; }
  BOOL AddPropState(int key) override;
  void Draw(CDC* dc, int left, int top, int right, int bottom) override;
  CDrawObj* Clone(CObjectPage* pageItem, BOOL addToPage = FALSE, BOOL createStates = TRUE) override;
  void CopyPropertiesTo(CDrawObj* target) override;
  int CompileForPanel(CPanelPageConversion* page) override;
  BOOL GetAnalogJoins(CObList* list, int offset) override;
  BOOL MatchAnalogJoin(int join, BOOL show, int tag, BOOL* found1, BOOL* found2, BOOL* found3, int offset) override;
  void GetJoinInfoText(CStringArray& lines, const CString& label, const CString& label2, const int* offsets) override;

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
  CSlider(const CRect& rect, BOOL createDefaults);
  ~CSlider() override;
  int GetClassID() const override { return 7; }
  CDrawObj* Clone(CObjectPage* pageItem, BOOL addToPage = FALSE, BOOL createStates = TRUE) override;
};

class CPanelSlider : public CPanelGauge, public qv::objects::KeyNavigation {
  DECLARE_SERIAL(CPanelSlider)
 public:
  CPanelSlider();
  CPanelSlider(const CRect& rect, BOOL createDefaults);
  ~CPanelSlider() override;

  void Serialize(CArchive& ar) override;
  void SerializeCurrentFormat(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  // The number of top-level fields of the whole tagged record (the base
  // level's and the kind's), and of the kind's own level alone.
  int GetTaggedFieldCount() override { return CDrawObj::GetTaggedFieldCount() + GetKindTaggedFieldCount(); }
  int GetKindTaggedFieldCount();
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

  CJoinNumber m_digitalJoin;
  int m_bSpringReturned = 0;
  int m_bSuppressKeyClick = 0;
  int m_nSelFocusJoin = 0;
  int m_nSlewRate = 80;

 private:
  void EnsureHighlightedStateLists();
  void SerializeTaggedFields(CArchive& ar);
};

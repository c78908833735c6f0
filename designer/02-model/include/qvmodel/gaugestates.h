// The property states of the analog gauge and the slider: a face image
// (image 0), an indicator image (image 1), an indicator colour and the
// gauge geometry. The two differ in their archive gates, the order of two
// tagged fields, the tag of one field and the indicator colour's default.
#pragma once

#include "qvmodel/imagestates.h"

namespace qv::model {

class GaugeLikePropState : public ContainerPropState {
 public:
  GaugeLikePropState();
  GaugeLikePropState(CDrawRect* owner, int active);
  ~GaugeLikePropState() override;

  void SerializeTaggedFormat(CArchive& ar) override;
  void CopyFromObject(const CDrawObjPropState* other) override;
  void CollectImageNames(CStringArray& names) override;
  void SetIndicatorColor(COLORREF color) override { m_crIndicator = color; }
  COLORREF GetIndicatorColor() const override { return m_crIndicator; }
  void SetIndicatorColorFlag(WORD flag) override { m_wIndicatorFlag = flag; }
  WORD GetIndicatorColorFlag() const override { return m_wIndicatorFlag; }
  BOOL IsCompressed() const override { return m_compressed[m_nSelected]; }
  void SetCompressed(BOOL on) override { m_compressed[m_nSelected] = on; }
  void SelectImage(int index) override { m_nSelected = index == 1 ? 1 : 0; }
  int GetSelectedImage() const override { return m_nSelected; }
  int GetImageExtra() const override { return m_imageExtra[m_nSelected]; }
  void SetImageExtra(int value) override { m_imageExtra[m_nSelected] = value; }

  COLORREF m_crIndicator = 0;
  WORD m_wIndicatorFlag = 0;
  int m_nBarFillDirection = 0;
  int m_nDirection = 0;
  int m_nLineStyle = 0;
  int m_nBarOrLine = 0;
  int m_nLineThickness = 1;
  int m_nLineOrientation = 0;
  CResContainer m_containers[2];  // face, indicator
  int m_compressed[2] = {0, 0};
  int m_nValueA = 0;
  int m_nValueB = 255;
  int m_bIndicator16Bit = 0;
  int m_imageExtra[2] = {0, 0};

 protected:
  // What tells the gauge and the slider apart.
  virtual bool IsSlider() const = 0;
  void SerializeClassic(CArchive& ar);
  CResContainer& Current() override { return m_containers[m_nSelected]; }

 private:
  int m_nSelected = 0;  // not stored
};

}  // namespace qv::model

class CAnalogGaugePropState : public qv::model::GaugeLikePropState {
  DECLARE_SERIAL(CAnalogGaugePropState)
 public:
  CAnalogGaugePropState() = default;
  CAnalogGaugePropState(CDrawRect* owner, int active);
  void Serialize(CArchive& ar) override;
  int GetTypeFieldCount(int version, BOOL withBase) override;

 protected:
  bool IsSlider() const override { return false; }
};

class CSliderPropState : public qv::model::GaugeLikePropState {
  DECLARE_SERIAL(CSliderPropState)
 public:
  CSliderPropState() = default;
  CSliderPropState(CDrawRect* owner, int active);
  void Serialize(CArchive& ar) override;
  int GetTypeFieldCount(int version, BOOL withBase) override;

 protected:
  bool IsSlider() const override { return true; }
};

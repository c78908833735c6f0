// The property states whose looks carry one image: push button, legend,
// video window, image and animation.
#pragma once

#include "qvmodel/drawrect.h"
#include "qvmodel/rescontainer.h"

// A forward declaration is enough here because the states only hold or pass pointers to these
// classes; code that reads through those pointers has to include the full definition.
class CAnimationObjectValues;
class CImageObjectValues;

namespace qv::model {

// The graphic-state operations answered by an image container: the one
// container of a state, or the one a two-image state has selected.
class ContainerPropState : public CDrawRectPropState {
 public:
  ContainerPropState() = default;
  // While this constructor runs, the derived state's container does not exist yet and Current() is
  // still pure virtual, so nothing here may call the image operations; a derived constructor can
  // do so once its members are built.
  ContainerPropState(CDrawRect* owner, int active) : CDrawRectPropState(owner, active) {}

  void SetImageName(const CString& name) override;
  CString GetImageName() const override;
  // The address points into the state itself, so it is valid only as long as the state lives. In a
  // two-image state it stays on the image selected at the time of the call: a pointer taken with
  // image 0 selected still names image 0 after SelectImage(1).
  const CString* StoredImageName() const override { return &Current().m_strName; }
  void SetGraphicsMode(int mode) override;
  int GetGraphicsMode() const override;
  BOOL IsDither() const override;
  void SetDither(BOOL dither) override;
  int GetDitherStyle() const override;
  void SetDitherStyle(int style) override;
  void SetForeColor(COLORREF color) override;
  COLORREF GetForeColor() const override;
  void SetForeColorFlag(WORD flag) override;
  WORD GetForeColorFlag() const override;
  void SetBackColor(COLORREF color) override;
  COLORREF GetBackColor() const override;
  void SetBackColorFlag(WORD flag) override;
  WORD GetBackColorFlag() const override;
  BOOL IsTransparent() const override;
  void SetTransparent(BOOL transparent) override;
  int GetGraphicSector() const override;
  void SetGraphicSector(int sector) override;
  // Unlike the getters around it this one is not const, so it cannot be called through a const
  // state.
  COLORREF GetTransparentColor() override;
  void SetTransparentColor(COLORREF color) override;
  int GetImageWidth() const override;
  void SetImageWidth(int width) override;
  int GetImageHeight() const override;
  void SetImageHeight(int height) override;
  void SetImageOffsetX(int x) override;
  int GetImageOffsetX() const override;
  void SetImageOffsetY(int y) override;
  int GetImageOffsetY() const override;
  void SetImagePosition(const CRect& rect) override;
  CRect GetImagePosition(CRect& rect) const override;
  int GetSourceImageHeight() const override;
  int GetSourceImageWidth() const override;
  BOOL IsInsideFrame() const override;
  void SetInsideFrame(BOOL inside) override;
  void SetFillMode(int mode) override;
  int GetFillMode() const override;
  CObjectResource* GetResourceItem() const override;
  CResContainer* GetImageContainer() override;
  void SetImageSizeMode(int mode) override;
  int GetImageSizeMode() const override;

 protected:
  // The one hook a concrete state must supply. It returns a reference to a container the state
  // holds by value, so the reference must not outlive the state. The gauge states return
  // m_containers[m_nSelected], so there the same setter changes the face or the indicator
  // depending on the last SelectImage call.
  virtual CResContainer& Current() = 0;
  // Lets the const getters reach the container through the same virtual hook. The cast holds up
  // only while overrides do nothing but return a reference; one that changed the state would do so
  // behind a const call. Derived classes that declare their own Current() hide this overload, so
  // their const methods use the container member directly.
  const CResContainer& Current() const { return const_cast<ContainerPropState*>(this)->Current(); }
};

// The dynamic-graphic values of the button, legend and video states.
struct DynamicGraphicValues {
  // The button, legend and video states each hold a set of these by value, whereas the image state
  // reads and writes those of its image object.
  int serialJoin = 0;
  int errorJoin = 0;
  CString defaultPath;
  int refreshRate = 0;
  int keepAspectRatio = 0;
  int aspectRatioJoin = 0;
};

}  // namespace qv::model

class CButtonPropState : public qv::model::ContainerPropState {
  // The class needs its default constructor for this macro: loading creates an empty state first
  // and then has Serialize fill it.
  DECLARE_SERIAL(CButtonPropState)
 public:
  CButtonPropState();
  CButtonPropState(CDrawRect* owner, int active);
  ~CButtonPropState() override;
  void Serialize(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  int GetTypeFieldCount(int version, BOOL withBase) override;
  // The source is passed as the general state type and may be of another kind, so its button
  // fields can be read only after its class is established.
  void CopyFromObject(const CDrawObjPropState* other) override;
  BOOL IsCompressed() const override { return m_bCompressed; }
  void SetCompressed(BOOL on) override { m_bCompressed = on; }
  // The sector is kept in the state instead of being asked of the container. Getter and setter are
  // replaced together; with only one of them replaced, a value set would not be the value read.
  int GetGraphicSector() const override { return m_nGraphicSector; }
  void SetGraphicSector(int sector) override { m_nGraphicSector = sector; }
  int GetImageExtra() const override { return m_nImageExtra; }
  void SetImageExtra(int value) override { m_nImageExtra = value; }

  CResContainer m_container;
  CString m_strButton1;
  CString m_strButton2;
  CString m_strButton4;  // never stored
  int m_nGraphicSector = 4;
  int m_bCompressed = 0;
  int m_nButtonValue = 0;
  qv::model::DynamicGraphicValues m_dynamic;
  int m_nImageExtra = 0;

 protected:
  CResContainer& Current() override { return m_container; }
};

class CLegendPropState : public qv::model::ContainerPropState {
  DECLARE_SERIAL(CLegendPropState)
 public:
  CLegendPropState();
  CLegendPropState(CDrawRect* owner, int active);
  void Serialize(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  int GetTypeFieldCount(int version, BOOL withBase) override;
  void CopyFromObject(const CDrawObjPropState* other) override;
  BOOL IsCompressed() const override { return m_bCompressed; }
  void SetCompressed(BOOL on) override { m_bCompressed = on; }
  int GetGraphicSector() const override { return m_nGraphicSector; }
  void SetGraphicSector(int sector) override { m_nGraphicSector = sector; }
  // A legend has no fill mode: the setter drops the value and the getter answers 0, so after
  // SetFillMode(3) GetFillMode() still gives 0. Code that works through the common interface can
  // call both without testing the kind.
  void SetFillMode(int) override {}
  int GetFillMode() const override { return 0; }
  // The qualified call goes straight to CDrawRectPropState, so an override added to
  // ContainerPropState later would not affect legends.
  COLORREF GetTextColor() const override { return CDrawRectPropState::GetTextColor(); }
  int GetImageExtra() const override { return m_nImageExtra; }
  void SetImageExtra(int value) override { m_nImageExtra = value; }

  CResContainer m_container;
  CString m_strLegend1;
  CString m_strLegend2;
  CString m_strLegend4;  // never stored
  int m_nGraphicSector = 4;
  int m_bCompressed = 0;
  qv::model::DynamicGraphicValues m_dynamic;
  int m_nImageExtra = 0;

 protected:
  CResContainer& Current() override { return m_container; }
};

class CVideoPropState : public qv::model::ContainerPropState {
  DECLARE_SERIAL(CVideoPropState)
 public:
  CVideoPropState();
  CVideoPropState(CDrawRect* owner, int active);
  ~CVideoPropState() override;
  void Serialize(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  int GetTypeFieldCount(int version, BOOL withBase) override;
  void CopyFromObject(const CDrawObjPropState* other) override;
  BOOL IsCompressed() const override { return m_bCompressed; }
  void SetCompressed(BOOL on) override { m_bCompressed = on; }
  int GetGraphicSector() const override { return m_nGraphicSector; }
  void SetGraphicSector(int sector) override { m_nGraphicSector = sector; }
  // As with the legend, the value is dropped and the mode read back is 0.
  void SetFillMode(int) override {}
  int GetFillMode() const override { return 0; }

  CResContainer m_container;
  CString m_strVideo1;
  CString m_strVideo2;
  int m_nGraphicSector = 4;
  int m_bCompressed = 0;
  int m_nVideoValue = 0;
  qv::model::DynamicGraphicValues m_dynamic;

 protected:
  CResContainer& Current() override { return m_container; }
};

class CImagePropState : public qv::model::ContainerPropState {
  DECLARE_SERIAL(CImagePropState)
 public:
  CImagePropState();
  CImagePropState(CDrawRect* owner, int active);
  // For an owner that knows it is the image object whose values it names.
  CImagePropState(CDrawRect* owner, CImageObjectValues* image, int active);
  ~CImagePropState() override;
  void Serialize(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  int GetTypeFieldCount(int version, BOOL withBase) override;
  void CopyFromObject(const CDrawObjPropState* other) override;

  // Graphics mode 2 is the stretch flag; every other mode clears it.
  void SetGraphicsMode(int mode) override { m_bStretch = mode == 2 ? 1 : 0; }
  // Only 0 and 2 can come back: SetGraphicsMode(1) clears the flag and is read as 0,
  // SetGraphicsMode(2) is read as 2.
  int GetGraphicsMode() const override { return m_bStretch ? 2 : 0; }
  // The colours and their flags live in the state, not in the container, so changing them leaves
  // m_container untouched.
  void SetForeColor(COLORREF color) override { m_crFore = color; }
  COLORREF GetForeColor() const override { return m_crFore; }
  void SetForeColorFlag(WORD flag) override { m_wForeFlag = flag; }
  WORD GetForeColorFlag() const override { return m_wForeFlag; }
  void SetBackColor(COLORREF color) override { m_crBack = color; }
  COLORREF GetBackColor() const override { return m_crBack; }
  void SetBackColorFlag(WORD flag) override { m_wBackFlag = flag; }
  WORD GetBackColorFlag() const override { return m_wBackFlag; }
  // This class has no compression field, unlike the button, legend and video states, which answer
  // from m_bCompressed.
  BOOL IsCompressed() const override;
  void SetCompressed(BOOL on) override;
  void Set16BitsGraphic(int on) override;
  int Is16BitsGraphic() const override;
  int GetImageExtra() const override { return m_nImageExtra; }
  void SetImageExtra(int value) override { m_nImageExtra = value; }
  // Kept at the defaults of every state: the image lays itself out.
  int GetGraphicSector() const override { return 0; }
  // The empty setters from here to the image size mode ignore what they are given, so general code
  // that lays out an image through the base interface cannot change the container's values.
  void SetGraphicSector(int) override {}
  int GetImageWidth() const override { return 0; }
  void SetImageWidth(int) override {}
  int GetImageHeight() const override { return 0; }
  void SetImageHeight(int) override {}
  void SetImageOffsetX(int) override {}
  int GetImageOffsetX() const override { return 0; }
  void SetImageOffsetY(int) override {}
  int GetImageOffsetY() const override { return 0; }
  void SetImagePosition(const CRect&) override {}
  // The caller's rectangle is returned exactly as it came in, so it must be initialised before the
  // call; an input of (1, 2, 3, 4) comes back as (1, 2, 3, 4).
  CRect GetImagePosition(CRect& rect) const override { return rect; }
  BOOL IsInsideFrame() const override { return FALSE; }
  void SetInsideFrame(BOOL) override {}
  void SetImageSizeMode(int) override {}
  int GetImageSizeMode() const override { return 0; }

  // The image object's dynamic-graphic values.
  int GetSerialPathJoin() const;
  void SetSerialPathJoin(int value);
  int GetErrorReportJoin() const;
  void SetErrorReportJoin(int value);
  CString GetDefaultPath() const;
  void SetDefaultPath(const CString& value);
  int GetRefreshRate() const;
  void SetRefreshRate(int value);
  int GetAspectRatioJoin() const;
  void SetAspectRatioJoin(int value);
  int GetDynamicGraphicValue() const;
  void SetDynamicGraphicValue(int value);

  CResContainer m_container;
  int m_bStretch = 0;
  int m_nImageValue = 0;
  // White foreground on black background, as COLORREF values; both flags start at 0.
  COLORREF m_crFore = 0xFFFFFF;
  WORD m_wForeFlag = 0;
  COLORREF m_crBack = 0;
  WORD m_wBackFlag = 0;
  int m_nImageExtra = 0;
  // Null unless a constructor or later code sets it, so it needs a test before use. The state does
  // not keep the image object alive; the pointer must not be followed after that object is gone.
  CImageObjectValues* m_pImage = nullptr;  // the owning image object; not owned

 protected:
  CResContainer& Current() override { return m_container; }
};

class CAnimationPropState : public qv::model::ContainerPropState {
  DECLARE_SERIAL(CAnimationPropState)
 public:
  CAnimationPropState();
  CAnimationPropState(CDrawRect* owner, int active);
  // For an owner that knows it is the animation object whose values it names.
  CAnimationPropState(CDrawRect* owner, CAnimationObjectValues* animation, int active);
  void Serialize(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  int GetTypeFieldCount(int version, BOOL withBase) override;
  void CopyFromObject(const CDrawObjPropState* other) override;
  // With StoredImageName answering null, there is no stored string to point to for an animation,
  // and names have to be obtained by value, here or from GetImageName.
  void CollectImageNames(CStringArray& names) override;
  // The animation object's first frame and image values.
  CString GetImageName() const override;
  // The first frame's name is made when asked.
  const CString* StoredImageName() const override { return nullptr; }
  void SetGraphicsMode(int mode) override;
  int GetGraphicsMode() const override;
  BOOL IsDither() const override;
  void SetDither(BOOL dither) override;
  int GetDitherStyle() const override;
  void SetDitherStyle(int style) override;
  BOOL IsCompressed() const override;
  void SetCompressed(BOOL on) override;
  int GetTranslucency() const override;
  void SetTranslucency(int translucency) override;
  void Set16BitsGraphic(int on) override;

  // Still serves the inherited operations that this class does not override, such as the colours,
  // offsets and image position; the graphics mode, dither and compression have overrides of their
  // own.
  CResContainer m_container;
  // Not kept alive by the state and null until set, so the same care applies as for the image
  // state's m_pImage.
  CAnimationObjectValues* m_pAnimation = nullptr;  // the owning animation object; not owned

 protected:
  CResContainer& Current() override { return m_container; }
};

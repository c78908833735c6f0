// CAnimatedObject: the page object that shows one of a list of images (its
// frames) and, on panels that run animation logic, plays through them.
// CBattery and CRfIndicator are its two indicators of the handheld remote
// family with a fixed number of frames.
#pragma once

#include <memory>
#include <vector>

#include "qvmodel/drawrect.h"
#include "qvmodel/objectroles.h"
#include "qvmodel/rescontainer.h"

class CImageResource;

class CAnimatedObject : public CDrawRect, public CAnimationObjectValues, public CImageFileUser, public CTaggedOwnLevel {
  DECLARE_SERIAL(CAnimatedObject)
 public:
  CAnimatedObject();
  CAnimatedObject(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  explicit CAnimatedObject(const CRect& rect) : CAnimatedObject(rect, FALSE) {}
  ~CAnimatedObject() override;

  // ---- records ----
  void Serialize(CArchive& ar) override;
  void SerializeCurrentFormat(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  // The own tagged field count for the written version and frame count.
  static int OwnTaggedFieldCount(int version, int frames);
  // The count of the written version for the frames that are written.
  int GetOwnTaggedFieldCount(int version) override;

  // ---- object operations ----
  int GetClassID() const override { return 25; }
  // The kind's "... Properties" dialog over the live object (Cancel
  // restores it); 1 after OK, 0 after Cancel or for a protected object.
  int ShowPropertiesDialog(HWND parent) override;
  // Its style's properties in theme mode ("Theme Animation Properties");
  // Cancel puts the style back.
  void ShowThemePropertiesDialog(int value) override;
  void CreateDefaultStates() override;
  int GetHandleCount() override;
  BOOL GetDigitalJoins(CObList* list, int offset) override;
  BOOL MatchDigitalJoin(int join, BOOL show, int tag, int offset) override;
  void GetImageNames(CStringArray& names) override;
  int CountImageUses(const CString& fileName) override;
  void CopyPropertiesTo(CDrawObj* target) override;
  CDrawObj* Clone(CObjectPage* pageItem, BOOL addToPage = FALSE, BOOL createStates = TRUE) override;
  int CompileForPanel(CPanelPageConversion* page) override;
  void Draw(CDC* dc, int left, int top, int right, int bottom) override;
  // A panel change: on a panel whose document holds animations the
  // rectangle's check and the frames bound again (0); otherwise an
  // unknown-object placeholder takes the object's place and the answer is
  // non-zero (the caller disposes of the object). A theme sample takes the
  // rectangle's check alone.
  int CheckPanelSupport(int newWidth, int newHeight, int mode, const CString& targetType, int oldWidth, int oldHeight,
                        int targetCode, const CString& sourceType, int scaling) override;
  // Applying a style (the one the object names when none is given): the
  // base part, then the drawing flags, translucency, every logic field and
  // those frame names whose pictures the project theme holds; except in
  // mode -2 and while the theme is applied, those graphics become images
  // of the project and the frames are bound again.
  void CopyStatesFrom(CDrawObj* source, int key, int option) override;
  // Cleared, a plain animation (not an indicator) switches the
  // aspect-keeping resize on, following its own resize handle.
  void SetResizing(int on) override;
  // Replays the record an image kept of the frames that let go of it.
  // The frames' places.
  void ReplaceResourceRefs(CObjectResource* oldItem, CObjectResource* newItem) override;
  void RestoreResourceUses(CObjectResource* item, const std::vector<int>& frames, const std::vector<int>& active,
                           int imageIndex, BOOL highlighted) override;
  // Paste Special: the digital offset on every set logic join.
  void ApplyPasteOffsets(int digitalOffset);
  // Paste Special: the document's offsets on the own joins, with the base part.
  void OffsetJoinsForPaste() override;
  void ConstrainResizeRect(int width, int height, CRect& rect, int handle);
  // While the aspect-keeping resize is on, the rectangle follows the
  // image's ratio by the handle the resize follows.
  void ConstrainResizeRect(int width, int height, CRect& rect) override;
  // The selection tool names the handle under the pointer: the handle the
  // aspect-keeping resize follows once the resizing flag is cleared.
  void SetResizeHandle(int handle) { m_nResizeHandle = handle; }
  // The single image of an object that stands in a theme style (one given
  // here is not owned).
  void SetThemeImage(CImageResource* image);
  CImageResource* GetThemeImage() const { return m_pThemeImage; }
  // The base part, then the theme image is a copy the object keeps of the
  // first image it yields (the caller's images may go before it draws).
  void LoadImageResources(std::vector<std::unique_ptr<CImageResource>>& images, CThemeImageSource* theme) override;

  // ---- frames ----
  void AddFrameName(const CString& name) { m_frameNames.Add(name); }
  CString GetFrameName(int index) const;
  void ClearFrameNames() { m_frameNames.RemoveAll(); }
  void RemoveFrameName(const CString& name);
  void RemoveFrameAt(int index);
  BOOL IsFrameImage(const CString& fileName) const;
  int GetFrameCount() const { return static_cast<int>(m_frameNames.GetSize()); }
  // Rebuilds the frame containers and binds each to the project's image.
  void LoadFrameResources();
  // The image of frame i (null when it has none).
  CImageResource* GetFrameImage(int index) const;
  int GetFrameContainerCount() const { return static_cast<int>(m_containers.size()); }
  // The project replaces (new item given) or deletes (none) an image: the
  // frames of the old item's file name (letter case aside), or without an
  // old item the frame at the index, take the new item's file name or are
  // dropped; with a new item and no old one the frames reach up to the
  // index. Answers the frame positions it changed (for the undo that
  // RestoreImageUses makes); nothing changes when none matched.
  std::vector<int> ReplaceImageUses(CObjectResource* oldItem, CObjectResource* newItem, int index);
  // The undo of a removal: the item's file name back at each recorded
  // position (ascending; appended past the end), then the frames bound.
  void RestoreImageUses(CObjectResource* item, const int* indices, int count);

  // ---- roles ----
  CString GetFirstFrameName() const override { return GetFrameName(0); }
  const CStringArray& GetFrameNames() const override { return m_frameNames; }
  CStringArray& GetFrameNames() { return m_frameNames; }
  BOOL UsesImageFile(const CString& fileName) const override { return IsFrameImage(fileName); }
  int GetGraphicsMode() const override { return m_nImageSizeMode; }
  void SetGraphicsMode(int v) override { m_nImageSizeMode = v; }
  BOOL IsDither() const override { return m_bDither; }
  void SetDither(BOOL v) override { m_bDither = v; }
  int GetDitherStyle() const override { return m_nDitherStyle; }
  void SetDitherStyle(int v) override { m_nDitherStyle = v; }
  BOOL IsCompressed() const override { return m_bCompressed; }
  void SetCompressed(BOOL v) override { m_bCompressed = v; }
  int GetTranslucency() const override { return m_nTranslucent; }
  void SetTranslucency(int v) override { m_nTranslucent = v; }
  void Set16BitsGraphic(int on) override { m_b16Bit = on; }
  int Is16BitsGraphic() const override { return m_b16Bit; }

  // ---- fields, in their record order ----
  CStringArray m_frameNames;
  int m_nImageSizeMode = 0;
  int m_bKeepAspectRatio = 0;
  CString m_strLegacyName;
  BOOL m_bDither = FALSE;
  int m_nDitherStyle = 0;
  BOOL m_bCompressed = FALSE;
  int m_nReserved1 = 0, m_nReserved2 = 0, m_nReserved3 = 0;
  int m_nTouchDigitalJoin = 0;
  int m_nFwdJoin = 0, m_nStopAtFrame = 0, m_bRunAlways = 0, m_nNumOfTimes = 1, m_nRunFwdType = 0, m_nRunReverseType = 0,
      m_nFrameSpeed = 1, m_nStopJoin = 0, m_nReverseJoin = 0, m_nStopType = 0;
  int m_bRunFwd = 0, m_bRunReverse = 0, m_bStopAfterNTimes = 0, m_bStopWhenStopJoin = 0, m_bStopAtFirstFrame = 0,
      m_bStopAlwaysComplete = 0, m_bBounce = 0, m_bFbToCtrl = 0, m_bFbSetJoinHigh = 0, m_bRunLocal = 0;
  int m_nFeedbackJoin = 0;
  int m_b16Bit = 0;
  int m_nTranslucent = 0;
  int m_bPageImage = 0;
  int m_nGraphicFillMode = -1;
  int m_nAOListAnalogJoin = 0;
  int m_nResizeHandle = 5;
  int m_nShownFrame = 0;
  // Cleared when the panel type cannot hold the object: it then draws as
  // the rectangle's placeholder.
  int m_bSupported = 1;
  CImageResource* m_pThemeImage = nullptr;  // not owned, or m_ownThemeImage
  std::unique_ptr<CImageResource> m_ownThemeImage;

 protected:
  // The frame images that the compile hands over, and their names.
  int CollectFrames(std::vector<CImageResource*>& images, std::vector<CString>& names, BOOL usableOnly) const;
  void DrawFrames(CDC* dc, int left, int top, int right, int bottom, BOOL indicator, const char* placeholder);
  // The indicators' compile: the handheld family's battery or RF indicator
  // with every frame; the warning and nothing compiled without exactly
  // `frames` frames.
  int CompileIndicatorFrames(CPanelPageConversion* page, int frames, const char* message, bool battery);
  std::vector<std::unique_ptr<CResContainer>> m_containers;
  // The frame images handed to the last compile: the conversion keeps
  // pointing at this array until its page is written.
  std::vector<CImageResource*> m_compiledImages;

 private:
  void SerializeLegacy(CArchive& ar);
  void DropEmptyNames();
};

// The battery level of a handheld remote: six frames.
class CBattery : public CAnimatedObject {
  DECLARE_SERIAL(CBattery)
 public:
  CBattery() = default;
  CBattery(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef())
      : CAnimatedObject(rect, createStates, panel) {}
  int GetClassID() const override { return 32; }
  void SetDefaultProperties() override;
  int CompileForPanel(CPanelPageConversion* page) override;
  void Draw(CDC* dc, int left, int top, int right, int bottom) override;
};

// Whether a handheld remote transmits: two frames.
class CRfIndicator : public CAnimatedObject {
  DECLARE_SERIAL(CRfIndicator)
 public:
  CRfIndicator() = default;
  CRfIndicator(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef())
      : CAnimatedObject(rect, createStates, panel) {}
  int GetClassID() const override { return 33; }
  void SetDefaultProperties() override;
  int CompileForPanel(CPanelPageConversion* page) override;
  void Draw(CDC* dc, int left, int top, int right, int bottom) override;
};

namespace qv::objects {
// The folder of the program's own graphics (the indicators' default
// frames); set by the program, empty until then.
void SetProgramGraphicsFolder(const CString& folder);
const CString& GetProgramGraphicsFolder();
}  // namespace qv::objects

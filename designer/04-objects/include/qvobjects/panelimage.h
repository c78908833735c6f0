// CPanelImage: the image object. It shows a picture of the project's
// graphic resources, an animation list or a dynamic graphic that the panel
// fetches from a path sent on a serial join. Its looks are CImagePropState
// records in the first state list; the object keeps the dynamic-graphic
// values and the flags the compile hands on.
#pragma once

#include "qvmodel/drawrect.h"
#include "qvmodel/objectroles.h"

class CImagePropState;
class CImageResource;

class CPanelImage : public CDrawRect, public CImageObjectValues, public CTaggedOwnLevel {
  DECLARE_SERIAL(CPanelImage)
 public:
  CPanelImage();
  // With the flag the default states are made first.
  CPanelImage(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  explicit CPanelImage(const CRect& rect) : CPanelImage(rect, FALSE) {}
  ~CPanelImage() override;

  // ---- records ----
  void Serialize(CArchive& ar) override;
  void SerializeCurrentFormat(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  // The own tagged field count by the written version: 11 above 3710, 9
  // from 3403, 4 from 2400, 0 below.
  static int OwnTaggedFieldCount(int version);
  int GetOwnTaggedFieldCount(int version) override;

  // ---- object operations ----
  int GetClassID() const override { return 19; }
  // The kind's "... Properties" dialog over the live object (Cancel
  // restores it); 1 after OK, 0 after Cancel or for a protected object.
  int ShowPropertiesDialog(HWND parent) override;
  // Its style's properties in theme mode ("Theme Image Properties");
  // Cancel puts the style back.
  void ShowThemePropertiesDialog(int value) override;
  void CreateDefaultStates() override;
  BOOL AddPropState(int key) override;
  int GetHandleCount() override;
  CString ExportJoinList() override;
  // Paste Special offsets (digital, analog, serial) of the document.
  void ApplyPasteOffsets(int digitalOffset, int analogOffset, int serialOffset);
  // Paste Special: the document's offsets on the own joins, with the base part.
  void OffsetJoinsForPaste() override;
  BOOL GetDigitalJoins(CObList* list, int offset) override;
  BOOL GetSerialJoins(CObList* list, int offset) override;
  BOOL GetAnalogJoins(CObList* list, int offset) override;
  BOOL MatchDigitalJoin(int join, BOOL show, int tag, int offset) override;
  BOOL MatchSerialJoin(int join, BOOL show, int tag, int offset) override;
  void GetImageNames(CStringArray& names) override;
  void CopyPropertiesTo(CDrawObj* target) override;
  CDrawObj* Clone(CObjectPage* pageItem, BOOL addToPage = FALSE, BOOL createStates = TRUE) override;
  int CompileForPanel(CPanelPageConversion* page) override;
  void Draw(CDC* dc, int left, int top, int right, int bottom) override;
  // Kind 0 all, 2 analog, 3 serial (on panels with dynamic graphics).
  void ClearJoins(int kind);
  // The keep-aspect resizing: changes the edge the resize handle names.
  void ConstrainResizeRect(int width, int height, CRect& rect, int handle);
  // While the aspect-keeping resize is on, by the handle it follows.
  void ConstrainResizeRect(int width, int height, CRect& rect) override {
    if (m_bAspectResize) ConstrainResizeRect(width, height, rect, m_nAspectResizeHandle);
  }
  // The selection tool names the handle under the pointer.
  void SetResizeAnchor(int handle) { m_nResizeAnchor = handle; }
  // Binds the first state to the project's image of its name (the given
  // document, else the object's); FALSE when no resource is found for it.
  // With both panel type names given and different, the image first
  // follows the panel change: a dynamic graphic on a panel without them is
  // cleared, dithering on a compiler-type-11 panel is dropped (both noted
  // as unsupported features of the document), and a built-in image's
  // display name takes the file the new panel has at the object's size.
  BOOL RelinkImages(CObjectProject* document = nullptr, const CString& oldPanel = CString(),
                    const CString& newPanel = CString());
  // A panel change: the rectangle's check, then the image re-linked for
  // the new panel type; 0 (a theme sample takes the rectangle's check
  // alone).
  int CheckPanelSupport(int newWidth, int newHeight, int mode, const CString& targetType, int oldWidth, int oldHeight,
                        int targetCode, const CString& sourceType, int scaling) override;
  // TRUE when the project protects the error report join (analog) or the
  // serial path join (never without a document).
  BOOL IsProtected() const override;
  // Applying a style: the base part, then the keep-aspect, compressed and
  // 16-bit flags of the source, and the image re-linked (not in mode -2).
  void CopyStatesFrom(CDrawObj* source, int key, int option) override;

  // The first image state (null before the states exist).
  CImagePropState* GetImageState() const;
  // The image of the first state's resource item (null when unbound).
  CImageResource* GetBoundImage() const;

  // ---- values the states show ----
  BOOL IsCompressed() const override { return m_bCompressed; }
  void SetCompressed(BOOL on) override { m_bCompressed = on; }
  int Is16BitsGraphic() const override { return m_b16Bit; }
  void Set16BitsGraphic(int on) override { m_b16Bit = on; }
  int GetSerialPathJoin() const override { return m_nSerialPathJoin; }
  void SetSerialPathJoin(int v) override { m_nSerialPathJoin = v; }
  int GetErrorReportJoin() const override { return m_nErrorReportJoin; }
  void SetErrorReportJoin(int v) override { m_nErrorReportJoin = v; }
  CString GetDefaultPath() const override { return m_strDefaultPath; }
  void SetDefaultPath(const CString& v) override { m_strDefaultPath = v; }
  int GetRefreshRate() const override { return m_nRefreshRate; }
  void SetRefreshRate(int v) override { m_nRefreshRate = v; }
  int GetAspectRatioJoin() const override { return m_nAspectRatioJoin; }
  void SetAspectRatioJoin(int v) override { m_nAspectRatioJoin = v; }
  int GetDynamicGraphicValue() const override { return m_bKeepAspectRatio; }
  void SetDynamicGraphicValue(int v) override { m_bKeepAspectRatio = v; }

  int m_bKeepAspectOnResize = 0;
  BOOL m_bCompressed = FALSE;
  int m_b16Bit = 0;
  int m_nSerialPathJoin = 0;
  int m_nErrorReportJoin = 0;
  CString m_strDefaultPath;
  int m_nRefreshRate = 0;
  int m_nResizeAnchor = 5;
  int m_nAspectRatioJoin = 0;
  int m_bKeepAspectRatio = 0;

 private:
  void SerializeLegacy(CArchive& ar);
};

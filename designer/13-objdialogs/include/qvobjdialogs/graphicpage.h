// The "Graphic" page of the object property dialogs, without its window:
// the picture of the state the dialog edits (which file it shows, how it is
// prepared for the panel, where it comes from), the preview, "&Browse...",
// "C&lear", "&Compress", "16 Bits" and the tool list "Select Property to
// Modify" whose entries switch between the page's panels.
//
// The page never writes the object: after every change it asks its dialog
// to apply (ApplyChanges with 0), and the dialog stores the page's values
// into the edited state (StoreGraphicPage) and redraws the object, so the
// page shows each change at once. While the dialog is open a chosen file
// that the project does not hold yet is shown through a temporary resource
// of the project (at most one is kept, and no project walk sees it); the
// dialog's OK takes it into the project's resources.
//
// Which panels exist is decided by the derived page's constructor (the
// button page for buttons and legends); the page owns them, shows the one
// of the selected tool and refreshes them. The window shows the page's
// values through IGraphicPageView and hands every click to the page; the
// file dialog and the few services of the program above this library come
// through IGraphicPageHost.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/handles.h"
#include "qvcore/types.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvpickers/colourpicker.h"
#include "qvpanelcaps/panelref.h"

class CDrawObj;
class CDrawObjPropState;
class CImageResource;
class CPrjDoc;
class CResourceItem;
class CTheme;

namespace qv::objdialogs {

class CAOListAnalogJoin;
class CDynamicGraphics;
class CGraphAlign;
class CGraphBkg;
class CGraphFileDlg;
class CGraphPalette;
class CGraphPrjRes;
class CGraphSize;

// A panel of the graphic page (the tool list shows one at a time).
class CGraphicPanel {
 public:
  virtual ~CGraphicPanel() = default;
  virtual void Refresh() {}
  virtual void Enable() {}
  virtual void Disable() {}
  virtual std::vector<const char*> GetControlNames() const { return {}; }
  BOOL IsShown() const { return m_shown; }
  void SetShown(BOOL shown) { m_shown = shown; }

 private:
  BOOL m_shown = FALSE;
};

// The program's services the page needs.
class IGraphicPageHost {
 public:
  virtual ~IGraphicPageHost() = default;
  // Runs the graphic file dialog modally; the chosen path, or nothing when
  // the user cancelled. While it runs the dialog tells the page of the
  // file under the cursor.
  virtual std::optional<CString> RunGraphicFileDialog(CGraphFileDlg& dialog) = 0;
  // The graphics folder of the application settings.
  virtual CString GetGraphicsFolderSetting() = 0;
  // The program's own "Graphics" folder (ends with its separator).
  virtual CString GetProgramGraphicsFolder() = 0;
  // The panels' built-in images folder (empty when there is none).
  virtual CString GetBuiltInImagesFolder() { return CString(); }
  // The PNG translucency warning for the file (once per project).
  virtual void ShowPngWarning(const CString& /*path*/) {}
  // The project's stored image of the file's name takes the file's bytes
  // for every object that uses it, as one undoable step; FALSE when it
  // could not.
  virtual BOOL ReplaceProjectImage(CPrjDoc& /*document*/, CResourceItem& /*existing*/, const CString& /*path*/) {
    return FALSE;
  }
  // The program's colour picker, opened under the pointer with the kinds
  // offered: the choice, or nothing when the designer cancelled.
  virtual std::optional<qv::pickers::ColourChoice> PickColour(const qv::pickers::ColourChoice& current,
                                                              WORD offered) = 0;
};

// The page's window.
class IGraphicPageView {
 public:
  virtual ~IGraphicPageView() = default;
  // Shows the page's values and the controls' states.
  virtual void ShowValues() = 0;
  // The preview area is painted again.
  virtual void RepaintPreview() = 0;
};

class CObjectGraphicPage : public CObjectPropPage {
 public:
  // The panel the page asks about: its dialog's (CObjectPropDialog::GetPanel).
  const qvpanelcaps::PanelRef& GetPanel() const;
  // Resource names of the page's controls.
  static constexpr const char* kImageGroupName = "m_imageGroup";
  static constexpr const char* kPreviewName = "m_preview";
  static constexpr const char* kCompressName = "m_compress";
  static constexpr const char* k16BitsName = "m_16Bits";
  static constexpr const char* kBrowseName = "m_browse";
  static constexpr const char* kClearName = "m_clear";
  static constexpr const char* kToolGroupName = "m_toolGroup";
  static constexpr const char* kToolListName = "m_toolList";
  static constexpr const char* kDynamicListName = "m_dynamicList";

  static constexpr const char* kJpegTransparencyWarning =
      "Warning: JPEG is a lossy image format and may not correctly handle thespecified transparent color's RGB "
      "value";
  static constexpr const char* kReplaceImageQuestion =
      "The image '%s' already exists in the project.\nThis will replace the existing image file and assign the new "
      "file to all objects that use it.\nThis action is irreversible! Do you wish to continue?";
  static constexpr const char* kDynamicPlaceholder = "~Norvane Dynamic Graphic.jpg";
  // Asked (yes or no) when a file chosen for a theme's style has the name
  // of a different graphic of the theme.
  static constexpr const char* kReplaceThemeGraphicQuestion =
      "The selected graphic %s  is different in theme. \nDo you want to replace the graphic in theme? This action "
      "cannot be undone.\n";

  explicit CObjectGraphicPage(CObjectPropDialog& dialog);
  ~CObjectGraphicPage() override;

  CString GetTitle() const override { return "Graphic"; }
  SheetSlot GetSheetSlot() const override { return SheetSlot::kGraphic; }
  std::vector<const char*> GetControlNames() const override;
  void OnOK() override;

  void SetHost(IGraphicPageHost* host) { m_host = host; }
  IGraphicPageHost* GetHost() const { return m_host; }
  void SetView(IGraphicPageView* view) { m_view = view; }
  CObjectPropDialog& GetDialog() const { return m_dialog; }
  CDrawObj* GetObject() const { return m_dialog.GetObject(); }
  // The project document of the edited object (null off a page).
  CPrjDoc* GetDocument() const;
  // The edited object is a theme's style (not an object of a page).
  BOOL IsThemeObject() const;
  // The theme whose graphics the page takes and keeps in step while its
  // dialog edits a theme's style (null otherwise).
  CTheme* GetEditedTheme() const { return m_dialog.GetEditedTheme(); }
  // While a theme's style is edited: the picture now named replaced the
  // one of the old name (nothing when the names are the same), so the
  // theme counts one use less of that and one more of this.
  void OnThemeGraphicChosen(const CString& oldName);
  // The tool-list entry of the resources panel: "Theme Graphic Resources"
  // for a theme's style, else "Project Graphic Resources".
  CString GetResourcesToolName() const;

  // ---- The page's operations, in their fixed order -----------------------------------
  virtual void UpdateControls();
  virtual void FillPropertyList();
  virtual void UpdateImage();
  virtual void UpdateDynamicGraphic();
  virtual void SetConfirmedFiles(const std::vector<CString>& /*files*/) {}
  // The files chosen for the frame-list editor (none on most pages).
  virtual std::vector<CString> GetFrameList() const { return {}; }
  virtual void OnFilesConfirmed() {}
  virtual void OnStretchChanged() {}
  virtual void OnResourceSelected() {}
  virtual void OnPlacementChanged() {}
  virtual void OnFillModeChanged(int /*mode*/) {}
  virtual BOOL IsImageShown() const { return FALSE; }
  virtual void OnBrowse();
  virtual void OnClear();
  virtual void On16Bits();
  // The path chosen in the graphic file dialog; the name the page showed
  // when the user cancelled.
  virtual CString BrowseForFile();

  // The window exists: the panels are placed and the tool list filled.
  void OnInitDialog();
  void OnCompress();
  // A tool chosen in the list (its index in the sorted list).
  void OnSelchangePropertyList(int index);
  // The first tool whose entry begins with the text becomes the selected
  // one and its panel is shown (nothing when none does).
  void SelectToolStartingWith(const CString& text);
  // In dynamic-graphic mode: the list of the project's picture names is
  // filled again, the page's picture selected when the list holds it.
  void FillDynamicList();
  // An entry of that list chosen: it becomes the state's picture, whose
  // own colours the two-colour palette takes.
  void OnSelchangeDynamicList(int index);
  // The names of the project's pictures, sorted (letter case aside), each
  // once; none without a document.
  static std::vector<CString> ProjectPictureNames(CPrjDoc* document);

  // ---- Accessors of the dialogs ---------------------------------------------------------
  void SetImageFile(const CString& name);
  CString GetImageFile() const;
  const CString& GetDisplayName() const { return m_strDisplayName; }
  void SetCompress(int on) { m_bCompress = on; }
  int GetCompress() const { return m_bCompress; }
  void Set16Bits(int on) { m_b16Bits = on; }
  int Get16Bits() const { return m_b16Bits; }
  CImageResource* GetImageResource() const { return m_pImageRes.get(); }
  void SetDynamicMode(int on) { m_bDynamicMode = on; }
  int IsDynamicMode() const { return m_bDynamicMode; }
  void SetImageChosen(int chosen) { m_bBrowsed = chosen; }
  int IsImageChosen() const { return m_bBrowsed; }
  void SetImageSlot(int slot) { m_nImageSlot = slot; }
  int GetImageSlot() const { return m_nImageSlot; }
  // The colour count: -1 unknown, 0 true colour, n a palette of n colours.
  int GetColourCount() const { return m_nColors; }
  void SetColourCount(int count) { m_nColors = count; }
  // The two-colour palette takes the colours of the next picture loaded
  // (nothing without a palette panel).
  void SetTakeColoursFromImage(BOOL take = TRUE);
  // The background panel's choice of a transparent colour (FALSE without
  // that panel).
  BOOL IsBackgroundTransparent() const;
  // The panels (null when the page has none of the kind).
  CGraphicPanel* GetDitherPanel() const { return m_pDitherDlg.get(); }
  CGraphicPanel* GetDrawingPanel() const { return m_pDrawDlg.get(); }
  CGraphicPanel* GetAnimationPanel() const { return m_pAnimationDlg.get(); }
  CGraphBkg* GetBackgroundPanel() const;
  CGraphAlign* GetAlignPanel() const;
  CGraphSize* GetSizePanel() const;
  CGraphPalette* GetPalettePanel() const;
  CGraphPrjRes* GetResourcesPanel() const;
  CDynamicGraphics* GetDynamicPanel() const;
  // "Animation List Analog Join" (null where the panel type has none).
  CAOListAnalogJoin* GetListJoinPanel() const;
  // The dynamic graphic's values (without that panel: none, and setting
  // them does nothing).
  CString GetDynamicPath() const;
  void SetDynamicPath(const CString& path);
  int GetDynamicPathJoin() const;
  void SetDynamicPathJoin(int join);
  int GetDynamicErrorJoin() const;
  void SetDynamicErrorJoin(int join);
  int GetDynamicRefreshRate() const;
  void SetDynamicRefreshRate(int seconds);
  int GetDynamicKeepAspect() const;
  void SetDynamicKeepAspect(int keep);
  int GetDynamicAspectJoin() const;
  void SetDynamicAspectJoin(int join);
  // The placeholder picture that stands in a state whose picture comes
  // from outside: its path in the program's graphics folder, and whether
  // that file is there (without it no page offers "Dynamic Graphic").
  CString GetDynamicPlaceholderPath() const;
  BOOL HasDynamicPlaceholder() const;
  // The folder a file dialog starts in for the path.
  CString GetInitialFolder(const CString& path) const;

  // ---- What the window shows -------------------------------------------------------------
  const CString& GetImageCaption() const { return m_strImageCaption; }
  const CString& GetToolGroupCaption() const { return m_strToolGroupCaption; }
  // The tool list: its entries in their sorted order, the selection.
  const std::vector<CString>& GetTools() const { return m_tools; }
  int GetSelectedTool() const { return m_nSelTool; }
  // The entry the list shows selected: none while the page is locked (its
  // tool is chosen again when the page is offered again).
  int GetShownTool() const { return m_bControlsEnabled && !m_tools.empty() ? m_nSelTool : -1; }
  BOOL IsToolListShown() const { return m_tools.size() > 1; }
  BOOL IsDynamicListShown() const { return m_bDynamicMode; }
  const std::vector<CString>& GetDynamicFiles() const { return m_dynamicFiles; }
  int GetSelectedDynamicFile() const { return m_nDynamicFile; }
  BOOL Is16BitsShown() const { return m_b16BitsShown; }
  BOOL IsCompressEnabled() const { return m_bCompressEnabled; }
  BOOL Is16BitsEnabled() const { return m_b16BitsEnabled; }
  BOOL AreControlsEnabled() const { return m_bControlsEnabled; }
  // "&Browse..." (a page may offer it only in some states).
  BOOL IsBrowseEnabled() const { return m_bControlsEnabled && m_bBrowseEnabled; }
  // The sub-panel that the selected tool shows (null: none).
  CGraphicPanel* GetShownPanel() const;
  std::vector<CGraphicPanel*> GetPanels() const;

  // The preview painted into the rectangle of the context (nothing while
  // the page is disabled or without picture).
  void PaintPreview(HDC dc, const CRect& rect) const;

  void EnableControls();
  void DisableControls();

  // The filter text of the file dialog for the object; the filter index of
  // a file name (1 BMP, 2 PCX, 3 DIB, 4 JPG, 5 PNG, 6 GIF, else 7).
  CString BuildFileFilter() const;
  static int FilterIndexOf(const CString& name);

  // The page's values as the state takes them when the dialog stores.
  BOOL IsClosing() const { return m_bClosing; }

 protected:
  void SetImageCaption(const CString& caption) { m_strImageCaption = caption; }
  void SetBrowseEnabled(BOOL enabled) { m_bBrowseEnabled = enabled; }
  // The size and alignment panels take the state's fitted picture size,
  // border choice and offsets and show them.
  void TakePlacementFromState(CDrawObjPropState& state);
  // Adds a tool-list entry where the sorted list puts it.
  void AddTool(const CString& text);
  void RemoveTool(const CString& text);
  void ShowSelectedTool();
  void Update16BitsState();
  void UpdateCompressState();
  void ConvertImage(COLORREF fore, COLORREF back);
  void LoadImageResource(COLORREF& fore, COLORREF& back);
  // The picture of the edited theme's graphic of the page's file name; a
  // file just chosen that differs from it replaces it only when the user
  // agrees.
  void LoadThemeImage(const CTheme& theme, COLORREF& fore, COLORREF& back);
  // Keeps the edited theme's graphics in step with the state: the page's
  // picture added (or taken again from its file when the user agreed to
  // replace it), or the named picture (the page's when empty) given up.
  // A graphic given up leaves the theme only with the dialog's OK (Cancel
  // puts the style back, which may still use it).
  void SyncThemeGraphic(BOOL add, const CString& name);
  // The dynamic-graphic panel, where the panel type has dynamic graphics
  // and the object is not a theme's style.
  void CreateDynamicPanel();
  // "Dynamic Graphic" goes into the tool list where the panel exists and
  // its placeholder picture is there.
  void AddDynamicTool();
  // With a picture from outside and none chosen, the placeholder comes to
  // stand in the state (kShown); without one, a placeholder standing there
  // is cleared (kCleared). A picture the designer chose is never touched.
  enum class DynamicChange { kNone, kShown, kCleared };
  DynamicChange ApplyDynamicPlaceholder();
  void RepaintPreview() {
    if (m_view) m_view->RepaintPreview();
  }
  void ShowValues() {
    if (m_view) m_view->ShowValues();
  }

  // The panels a derived page creates (each may stay null).
  std::unique_ptr<CGraphicPanel> m_pAlignDlg;
  std::unique_ptr<CGraphicPanel> m_pBkgDlg;
  std::unique_ptr<CGraphicPanel> m_pPaletteDlg;
  std::unique_ptr<CGraphicPanel> m_pSizeDlg;
  std::unique_ptr<CGraphicPanel> m_pDrawDlg;
  std::unique_ptr<CGraphicPanel> m_pDitherDlg;
  std::unique_ptr<CGraphicPanel> m_pResDlg;
  std::unique_ptr<CGraphicPanel> m_pAnimationDlg;
  std::unique_ptr<CGraphicPanel> m_pDynamicDlg;
  std::unique_ptr<CGraphicPanel> m_pAOJoinDlg;

  int m_b16Bits = 0;
  int m_bBrowsed = 0;
  int m_bCompress = 0;
  CString m_strImageFile;
  CString m_strDisplayName;
  int m_nSelTool = 0;
  std::unique_ptr<CImageResource> m_pImageRes;
  int m_nColors = 0;
  int m_bSingleResource = 1;
  int m_nImageSlot = 0;
  CString m_strAOListFile;
  int m_bDynamicMode = 0;
  int m_bNewFile = 0;
  int m_bFromFileDialog = 0;
  // The user agreed that the chosen file replaces the theme's graphic.
  BOOL m_bReplaceThemeGraphic = FALSE;
  // The theme's graphics the style gave up, released on OK.
  std::vector<CString> m_themeReleases;

 private:
  CObjectPropDialog& m_dialog;
  IGraphicPageHost* m_host = nullptr;
  IGraphicPageView* m_view = nullptr;
  std::vector<CString> m_tools;
  std::vector<CString> m_dynamicFiles;
  int m_nDynamicFile = -1;
  CString m_strImageCaption = "Image";
  CString m_strToolGroupCaption = "Select Property to Modify";
  BOOL m_b16BitsShown = FALSE;
  BOOL m_bCompressEnabled = TRUE;
  BOOL m_b16BitsEnabled = TRUE;
  BOOL m_bControlsEnabled = TRUE;
  BOOL m_bBrowseEnabled = TRUE;
  BOOL m_bClosing = FALSE;
};

// The "Graphic" page of buttons and legends (of every other kind it is the
// base page).
class CButtonGraphicPage : public CObjectGraphicPage {
 public:
  explicit CButtonGraphicPage(CObjectPropDialog& dialog);
  void FillPropertyList() override;
  void OnBrowse() override;
  void OnClear() override;
  // The alignment or size panel changed: their values go into the edited
  // state, the object fits its picture again and the panels show the
  // result.
  void OnPlacementChanged() override;
  // A project picture chosen on the resources panel: the object fits it.
  void OnResourceSelected() override;
  // The placeholder shown (the object fits it, and dithering and the
  // background are off) or taken away (they are on again).
  void UpdateDynamicGraphic() override;

 private:
  BOOL IsButtonOrLegend() const;
  // After Browse (withImages) and after a resource choice: the object fits
  // the edited state's picture.
  void ApplyPlacementFromState(BOOL afterBrowse);
};

// The state the dialog edits: the one the object shows (active or
// inactive, of the highlighted group while the object shows that), of its
// current key.
CDrawObjPropState* EditedState(CDrawObj& object);
// The dialog's transfers between the edited state and the page.
void LoadGraphicPage(CObjectGraphicPage& page, CDrawObj& object);
void StoreGraphicPage(const CObjectGraphicPage& page, CDrawObj& object);
// The same with another state of the object (a highlighted one).
void LoadGraphicPage(CObjectGraphicPage& page, CDrawObj& object, CDrawObjPropState& state);
void StoreGraphicPage(const CObjectGraphicPage& page, CDrawObj& object, CDrawObjPropState& state);
// The size and alignment panels' placement into the state (size mode,
// picture size, border allowance, position and offsets).
void StorePlacement(const CObjectGraphicPage& page, CDrawObjPropState& state);

}  // namespace qv::objdialogs

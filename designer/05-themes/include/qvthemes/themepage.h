// The page and subpage styles of a theme: CThemePage ("Page", theme type
// 25, also the style of web pages) and CThemeSubpage ("Subpage", 26, also
// the style of web subpages). A page style holds nothing but a page
// background: a colour, the background options (2: the colour is not
// painted) and a background graphic, kept in its inactive state of key 0,
// a CThemePagePropState: the state's face colour is the background colour,
// its face-colour flag the background options, its container the graphic.
#pragma once

#include <memory>

#include "qvgdi/gdi.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/rescontainer.h"
#include "qvthemes/stylekinds.h"

class CImageResource;
class CThemePage;
class CThemedPage;

class CThemePagePropState : public CDrawRectPropState {
  DECLARE_SERIAL(CThemePagePropState)
 public:
  CThemePagePropState();
  // A state of the page style for the list (0 inactive, 1 active): its
  // background graphic's container belongs to the page style.
  CThemePagePropState(CThemePage* page, int active);
  ~CThemePagePropState() override;

  // Page states are stored in their tagged record only.
  void Serialize(CArchive& ar) override;
  // The common level, then the state's own level: its field count (2) and
  // the container as a nested record.
  void SerializeTaggedFormat(CArchive& ar) override;
  // 2 (0 below version 2400); with the base flag the common level's count
  // is added.
  int GetTypeFieldCount(int version, BOOL withBase) override;
  // The background graphic's file name.
  void SetImageName(const CString& name) override;
  CString GetImageName() const override;
  void SetGraphicFile(const CString& name) { SetImageName(name); }
  // How the background graphic fills the page (2 stretched, else tiled),
  // kept with the graphic and given to the pages that take the style.
  void SetGraphicsMode(int mode) override { m_container.m_nGraphicsMode = mode; }
  int GetGraphicsMode() const override { return m_container.m_nGraphicsMode; }
  // Takes the other page state's background graphic only.
  void CopyFromObject(const CDrawObjPropState* other) override;
  // The background graphic's name when it has one.
  void CollectImageNames(CStringArray& names) override;
  CResContainer* GetImageContainer() override { return &m_container; }

  CResContainer m_container;
};

class CThemePage : public CDrawRect, public CThemeStyleRecord {
  DECLARE_SERIAL(CThemePage)
 public:
  // White default states of key 0 in both lists, made for the panel.
  explicit CThemePage(const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  ~CThemePage() override;

  // The page style record (tagged): the base record, the style's field
  // count (2) and its inactive state of key 0 as a nested record. The
  // active state is not stored.
  void Serialize(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  int GetStyleFieldCount(int version) override;
  static int OwnFieldCount(int version);
  // Creates the inactive and the active state of key 0 when missing.
  void CreateDefaultStates() override;
  CString GetTypeName() const override { return CString("Page"); }
  int GetObjectKindCode() const override { return qv::themes::kThemePage; }
  // The base check; a page style keeps what it has.
  int CheckPanelSupport(int newWidth, int newHeight, int newValue, const CString& targetType, int oldWidth,
                        int oldHeight, int oldValue, const CString& sourceType, int scaling) override;
  // A page style shows no active state and always takes graphics.
  BOOL HasActiveState() override { return FALSE; }
  BOOL SupportsGraphics() override { return TRUE; }

  // The inactive state of key 0 (the one the style stores).
  CThemePagePropState* GetPageState();
  // Takes a page's background (colour, options and graphic) into the
  // inactive state of key 0.
  void CopyFromPageItem(CThemedPage& page);
  // Gives a page the style's background.
  void CopyToPage(CThemedPage& page);

  // The background picture the view loaded for the preview (not owned).
  void SetLoadedImage(CImageResource* image) { m_pLoadedImage = image; }
  CImageResource* GetLoadedImage() const { return m_pLoadedImage; }
  // Draws the preview into the rectangle: without a graphic name the
  // colour (unless option 2 is set) and the type name centred in one line
  // in the stock variable-pitch font; with one, the loaded picture
  // stretched into the rectangle, or nothing when none is loaded.
  void DrawPreview(HDC dc, const RECT& rect);

  // Keeps a copy of the style while its properties are edited; Restore
  // reads it back (restore set) and drops it, or takes a new one (keep).
  void SaveSnapshot();
  void RestoreSnapshot(BOOL restore, BOOL keep);
  BOOL HasSnapshot() const { return !m_snapshot.empty(); }

 protected:
  // The background options of new default states.
  virtual WORD DefaultOptions() const { return 0; }

 private:
  CImageResource* m_pLoadedImage = nullptr;  // not owned
  std::vector<BYTE> m_snapshot;
};

class CThemeSubpage : public CThemePage {
  DECLARE_SERIAL(CThemeSubpage)
 public:
  // Default states whose colour is not painted (options 2).
  explicit CThemeSubpage(const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  CString GetTypeName() const override { return CString("Subpage"); }
  int GetObjectKindCode() const override { return qv::themes::kThemeSubpage; }

 protected:
  WORD DefaultOptions() const override { return 2; }
};

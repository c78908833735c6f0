// The page properties command (what it gives the property sheet and what
// it takes back), the page's background for its size and panel, and the
// theme the page uses.
#include <cstdlib>

#include "pageops_internal.h"
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvdocument/pageprops.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/rescontainer.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvsettings/profile.h"

namespace {

// Matched without regard to letter case in ConvertBackgroundForPanel. A background of this name is
// dropped when the page goes from a panel with dynamic graphics to one without.
constexpr const char* kDynamicGraphic = "~Norvane Dynamic Graphic.jpg";

}  // namespace

namespace qv::document {
// ShowPropertiesDialog makes the same test before it opens the sheet, so a caller can learn here
// whether the command would end in a report instead.
bool HasPagePropertySheetPresenter(const CPrjDoc& document) {
  return static_cast<bool>(document.GetContext().pagePropertySheet);
}
}  // namespace qv::document

namespace {

using qv::document::PagePropertySheet;

// Which pages the sheet has, but the hard keys' page.
void ChooseSheetPages(CPrjItem& page, const CString& panel, int code, PagePropertySheet& sheet) {
  // Just the answer 2 opens the effects page to pages that are not popup windows; 0 and 1 both
  // leave it to the popup rule below.
  const BOOL effectsEverywhere = pnlIsPropSupport(pnl::kPropPageTransitionEffects, 0, 1, panel) == 2;
  sheet.hasTitle = !page.IsSubpage() && code != 5 && code != 8 && qvpanelcaps::PanelRef(panel).HasPageTitle() == 1;
  sheet.hasJoin = !page.IsSubpage() && code != 5 && code != 8;
  // For a window layout hasImage keeps the default of the sheet structure, and
  // StoreSheetImageAndTexts goes by that flag as well.
  if (!page.IsWindowLayout()) {
    // The system bar is asked about before the popup window because it is itself a popup window:
    // in the other order it would take 50300 and never reach 40300.
    const int imageProperty = !page.IsSubpage()      ? 20300
                              : page.IsSystemBar()   ? 40300
                              : page.IsPopupWindow() ? 50300
                                                     : 30300;
    // This test is looser than those for the effects: only the answer 1 withholds the image page,
    // while the effects need exactly 2.
    sheet.hasImage = pnlIsPropSupport(imageProperty, 0, 1, panel) != 1;
  }
  sheet.hasCompile = !page.IsPopupWindow() && !page.IsSystemBar() && !page.IsDockingReleasePage();
  sheet.hasDisplayMode = (code == 3 || code == 4 || code == 8) && pnlGetNavigation(panel) == 0 && page.IsSubpage() &&
                         !page.IsPopupWindow() && !page.IsSystemBar() && !page.IsDockingReleasePage() &&
                         !page.IsWindowLayout();
  // Only popup windows (the system bar and docking-station windows among
  // them) have the window's position page.
  sheet.hasPopup = page.IsPopupWindow();
  // A system bar is a popup window but gets no effects page of its own; it has one only where
  // effectsEverywhere holds.
  sheet.hasEffect = (page.IsPopupWindow() && !page.IsSystemBar()) || effectsEverywhere;
  sheet.hasHeaderFooter = code == 11;
  // On a page that is no subpage this can be true together with hasEffect. Both flags then write
  // the same two fields, and StoreSheetWindowAndEffects settles which one stays.
  sheet.hasJumpEffect = !page.IsSubpage() && pnlIsPropSupport(pnl::kPropPageJumpEffect, 0, 1, panel) == 2;
}

// The sheet's values from the page.
void FillSheet(const CPrjItem& page, CPageData& data, PagePropertySheet& sheet) {
  // All values are filled in whatever the has flags say. The flags matter on the way back, where
  // the store functions skip what the sheet did not show.
  sheet.width = data.m_nWidth;
  sheet.height = data.m_nHeight;
  // The grid travels as text and is read back with atoi after OK.
  sheet.gridX.Format("%d", data.m_nGridX);
  sheet.gridY.Format("%d", data.m_nGridY);
  sheet.displayGrid = data.m_bGridVisible;
  sheet.snapToGrid = data.m_bSnapToGrid;
  sheet.resizeMode = page.GetPageResizeMode();
  sheet.background = data.m_crBack;
  sheet.background16 = data.m_wBack;
  sheet.outputResolution16 = data.m_b16Bit;
  sheet.title = page.GetPageName();  // the title page starts from the page's name
  sheet.join = data.GetJoin().GetNumber();
  sheet.slot = data.m_nSlot;
  sheet.joinName = data.GetJoin().GetName();
  sheet.remoteWake = data.m_nRow30[0];
  CResContainer& back = data.GetResContainer();
  sheet.imageName = back.GetResourceName();
  // The graphics mode shrinks to a flag here: 2 becomes 1 and any other mode becomes 0. On the way
  // back the flag gives mode 2 or 1.
  sheet.stretch = back.m_nGraphicsMode == 2 ? 1 : 0;
  sheet.fillMode = back.m_nFillMode;
  sheet.dither = back.m_bDither;
  sheet.ditherStyle = back.m_nDitherStyle;
  sheet.dynamicPathJoin = data.m_nDynamicPathJoin;
  sheet.dynamicErrorJoin = data.m_nDynamicErrorJoin;
  sheet.dynamicDefaultPath = data.m_strDynamicDefaultPath;
  sheet.dynamicRefreshRate = data.m_nRow27;
  sheet.description = data.m_strDescription;
  sheet.compile = data.m_bCompile;
  sheet.returnable = data.m_bReturnable;
  sheet.displayMode = data.m_nSubpageDisplayMode;
  // Slots of m_popup as the sheet uses them: 1 and 2 are left and top, 3 to 6 the four joins, 7
  // the corner. StoreSheetWindowAndEffects must keep the same numbering.
  sheet.popupLeft = data.m_popup[1];
  sheet.popupTop = data.m_popup[2];
  sheet.popupWidth = data.m_nWidth;
  sheet.popupHeight = data.m_nHeight;
  for (int i = 0; i < 4; ++i) sheet.popupJoins[i] = data.m_popup[3 + i];
  sheet.popupCorner = data.m_popup[7];
  sheet.displayJoin = data.m_nDisplayJoin;
  sheet.showSystemBar = data.m_bShowSystemBar;
  sheet.effectType = data.m_nInitialEffect;
  sheet.effectDuration = data.m_nInitialTime;
  sheet.finalEffect = data.m_nFinalEffect;
  sheet.finalDuration = data.m_nFinalTime;
  sheet.translucency = data.m_nTranslucency;
  // The page flip effect shares the activation effect's values; -1 there
  // is the project's setting.
  sheet.jumpEffectType = static_cast<short>(data.m_nInitialEffect) == -1 ? -1 : data.m_nInitialEffect;
  sheet.jumpEffectDuration = data.m_nInitialTime;
}

// The sheet's hard keys from the page's, first brought to the panel's count.
void FillSheetHardKeys(CPrjItem& page, CPrjDoc* document, CPageData& data, const CString& panel, int code,
                       int panelKeys, PagePropertySheet& sheet) {
  // A page whose key count differs from the panel's is brought in line before its keys are read.
  // Without a document this is left out, and the minimum below keeps the loop inside the keys
  // there are: 10 panel keys and 6 on the page give 6.
  if (data.m_nHardKeyCount != panelKeys && document) document->SyncPageHardKeys(&page);
  const size_t n = std::min<size_t>(static_cast<size_t>(panelKeys), data.m_hardKeys.size());
  for (size_t i = 0; i < n; ++i) {
    const HARDKEYS& key = *data.m_hardKeys[i];
    PagePropertySheet::Key k;
    k.pageFlip = key.m_strPageFlip;
    k.label = key.m_strLabel;
    k.templateData = key.m_strTemplateData;
    // On a panel without hard button joins the sheet's join stays empty, and StoreSheetHardKeys
    // skips it under the same condition.
    if (pnlIsSupportHardButtonJoin(panel)) k.join = key.m_strJoin;
    k.value = key.m_nKeyInt0;
    if (code == 8) k.scroll = key.m_nPageFlipEffect;
    sheet.keys.push_back(k);
  }
  sheet.useProjectKeys = data.m_bUseProjectKeys;
}

// The sheet's background image, description, compile and join pages into
// the page.
void StoreSheetImageAndTexts(const CPrjItem& page, CPageData& data, const PagePropertySheet& sheet) {
  if (sheet.hasImage) {
    CResContainer& back = data.GetResContainer();
    // Only the name is stored here. The picture itself is looked up and bound later by
    // ConvertBackgroundForPanel, which works from this name, so this has to run first.
    back.SetResourceName(sheet.imageName);
    back.m_nGraphicsMode = sheet.stretch ? 2 : 1;
    back.m_nFillMode = sheet.fillMode;
    back.m_bDither = sheet.dither;
    back.m_nDitherStyle = sheet.ditherStyle;
    data.m_nDynamicPathJoin = sheet.dynamicPathJoin;
    data.m_nDynamicErrorJoin = sheet.dynamicErrorJoin;
    data.m_strDynamicDefaultPath = sheet.dynamicDefaultPath;
    data.m_nRow27 = sheet.dynamicRefreshRate;
  }
  if (sheet.hasDisplayMode) data.m_nSubpageDisplayMode = sheet.displayMode;
  // The description has no flag of its own and is taken back from every accepted sheet.
  data.m_strDescription = sheet.description;
  if (sheet.hasCompile) {
    data.m_bCompile = sheet.compile;
    data.m_bReturnable = sheet.returnable;
  }
  // A subpage keeps its slot and remote wake value as they were, although FillSheet showed them to
  // the sheet. The join's number is stored by ShowPropertiesDialog, not here.
  if (!page.IsSubpage()) {
    data.m_nSlot = sheet.slot;
    data.m_nRow30[0] = sheet.remoteWake;
    if (sheet.hasJoin) data.GetJoin().SetName(sheet.joinName);
  }
}

// The sheet's hard keys into the page; a page flip to a page that is not
// there becomes none.
void StoreSheetHardKeys(CPrjDoc* document, CPageData& data, const CString& panel, int code, int panelKeys,
                        const PagePropertySheet& sheet) {
  data.m_nHardKeyCount = panelKeys;
  data.ResetHardKeys();
  // Counted after ResetHardKeys, so that it measures the list as the reset leaves it. The smaller
  // of the two sizes keeps the loop inside both lists.
  const size_t n = std::min(sheet.keys.size(), data.m_hardKeys.size());
  for (size_t i = 0; i < n; ++i) {
    HARDKEYS& key = *data.m_hardKeys[i];
    const auto& k = sheet.keys[i];
    // An empty page flip leaves the key with what the reset gave it; it is not turned into
    // "(None)".
    if (!k.pageFlip.IsEmpty()) {
      // A flip stays if it is one of the two fixed texts, names a page of the document, or holds
      // "(Return)" anywhere. With no page called "Lobby", a flip to "Lobby" is stored as "(None)".
      // Without a document the page test fails, so only the texts can stay.
      const bool kept = k.pageFlip == "(Page Flip to First Page)" || k.pageFlip == "<Project-Level>" ||
                        (document && document->FindPageByName(k.pageFlip)) || k.pageFlip.Find("(Return)") >= 0;
      key.m_strPageFlip = kept ? k.pageFlip : CString("(None)");
    }
    key.m_nKeyInt0 = k.value;
    if (pnlIsSupportHardButtonJoin(panel)) key.m_strJoin = k.join;
    // An empty label does not overwrite the one left by the reset.
    if (!k.label.IsEmpty()) key.m_strLabel = k.label;
    key.m_strTemplateData = k.templateData;
    if (code == 8) key.m_nPageFlipEffect = k.scroll;
  }
  data.m_bUseProjectKeys = sheet.useProjectKeys;
}

// The sheet's window position and effects into the page.
void StoreSheetWindowAndEffects(const CPrjItem& page, CPageData& data, const PagePropertySheet& sheet) {
  // The window's size is not stored here: it is the page's size, which ShowPropertiesDialog sets
  // through SetPageSize.
  if (sheet.hasPopup) {
    data.m_popup[1] = sheet.popupLeft;
    data.m_popup[2] = sheet.popupTop;
    for (int i = 0; i < 4; ++i) data.m_popup[3 + i] = sheet.popupJoins[i];
    data.m_popup[7] = sheet.popupCorner;
    data.m_nDisplayJoin = sheet.displayJoin;
    data.m_bShowSystemBar = sheet.showSystemBar;
  }
  if (sheet.hasEffect) {
    data.m_nInitialEffect = sheet.effectType;
    data.m_nInitialTime = sheet.effectDuration;
    data.m_nFinalEffect = sheet.finalEffect;
    data.m_nFinalTime = sheet.finalDuration;
    // The effects page can be shown for pages that are no popup windows; their translucency is
    // left alone.
    if (page.IsPopupWindow()) data.m_nTranslucency = sheet.translucency;
  }
  // Stored last: where a page has both, the page flip effect is the one kept.
  if (sheet.hasJumpEffect) {
    // With both flags set, an effectType of 3 and a jumpEffectType of 5 leave 5 on the page. A
    // jumpEffectType of -1 is stored as it is and read back as the project's setting by FillSheet.
    data.m_nInitialEffect = sheet.jumpEffectType;
    data.m_nInitialTime = sheet.jumpEffectDuration;
  }
}

}  // namespace

// Runs the command from snapshot to stored values. The page is snapshotted, the sheet is filled
// from it and shown, and the answer decides: anything but OK restores the snapshot and returns 0,
// OK writes the sheet into the page and returns 1. A flash page returns 0 before anything is
// touched.
int CPrjItem::ShowPropertiesDialog() {
  if (IsFlashPage()) return 0;
  CPrjDoc* document = GetDocument();
  // A page of no project asks with a program of none: the default
  // settings, no tool.
  CQuorvelApp none;
  CQuorvelApp& app = document ? document->GetProgram() : none;
  {
    // The warning is held back just while the snapshot is taken. The former value is put back, not
    // FALSE, because the caller may have suppressed it already.
    const BOOL saved = app.m_bPngWarningSuppressed;
    app.m_bPngWarningSuppressed = TRUE;
    TakeSnapshot();
    app.m_bPngWarningSuppressed = saved;
  }
  // This reference is used again after RestoreSnapshot below, so the code relies on the page's
  // data object staying in place across that call.
  CPageData& data = *GetPageData();
  const CString panel = document ? document->GetPanelType() : CString();
  const int code = pnlGetPanelCodeForPanel(panel);
  PagePropertySheet sheet;
  sheet.pageItem = this;
  sheet.caption = IsSubpage() ? "Subpage Properties" : "Page Properties";
  sheet.startIndex = qv::GetProfileNumber(app.GetIniFilePath(), "PageProps", "LastIndex", 0);
  // Kept from before the sheet opens: it decides whether the size changed and is the source size
  // for ConvertToPanel.
  const CSize oldSize = GetPageSize();
  pnlSetCurrectObjID(GetTreeImageIndex());
  ChooseSheetPages(*this, panel, code, sheet);
  const int panelKeys = pnlGetHardKeysForPage(panel);
  // The hard keys' page is left out while a hard button manager is open for the project, and in
  // wizard mode or with a configuration tool linked, even if the panel has keys.
  sheet.hasHardKeys = panelKeys > 0 && !IsSubpage() && !app.IsWizardMode() && !app.GetConfigToolLink() &&
                      !(document && document->GetHardButtonMgr());
  FillSheet(*this, data, sheet);
  if (sheet.hasHardKeys) FillSheetHardKeys(*this, document, data, panel, code, panelKeys, sheet);
  // The sheet of the project's owner; without one the designer is told
  // and the page stays as it was.
  const auto* presenter = document ? &document->GetContext().pagePropertySheet : nullptr;
  if (document && !*presenter)
    document->Report("The page's properties cannot be shown: there is no window for the property sheet.", MB_ICONSTOP);
  // A page without a document has no presenter either. It counts as cancelled without a message,
  // and the snapshot is undone below.
  const int answer = presenter && *presenter ? (*presenter)(sheet) : IDCANCEL;
  if (answer != IDOK) {
    // Back to the state of the opening, the objects untouched.
    RestoreSnapshot(1, 0, 0);
    UpdateObjectViews(ViewUpdate::kEverything, nullptr);
    return 0;
  }
  // The snapshot is closed before the first value is stored, so that nothing written from here on
  // is taken back with it.
  RestoreSnapshot(0, 0, 0);
  StoreSheetImageAndTexts(*this, data, sheet);
  if (sheet.hasHardKeys) StoreSheetHardKeys(document, data, panel, code, panelKeys, sheet);
  // The sheet's last tab is remembered on OK alone; a cancelled sheet leaves the old index in the
  // profile.
  qv::WriteProfileNumber(app.GetIniFilePath(), "PageProps", "LastIndex", sheet.activeIndex);
  m_nResizeMode = sheet.resizeMode;
  data.m_crBack = sheet.background;
  data.m_wBack = sheet.background16;
  const bool sizeChanged = sheet.width != oldSize.cx || sheet.height != oldSize.cy;
  // A page of no size is never made: the size stays as it was.
  if (sizeChanged && sheet.width > 0 && sheet.height > 0) {
    if (CConfigToolLink* tool = app.GetDrivingTool()) tool->NotifyPageSizePropertiesChanging();
    SetPageSize(sheet.width, sheet.height);
  }
  // Has to be stored before ConvertBackgroundForPanel, which copies this flag into the
  // background's container.
  data.m_b16Bit = sheet.outputResolution16;
  // Text that does not start with a number gives a grid of 0.
  data.m_nGridX = std::atoi(sheet.gridX.GetString());
  data.m_nGridY = std::atoi(sheet.gridY.GetString());
  data.m_bGridVisible = sheet.displayGrid;
  data.m_bSnapToGrid = sheet.snapToGrid;
  data.m_strTitle = sheet.hasTitle ? sheet.title : CString();
  data.GetJoin().SetNumber(sheet.join);
  // Two empty panel types skip the dynamic graphic case, so this just binds the picture for the
  // new name. The result is also 1 for an empty name; FitBackgroundToPage then finds no resource
  // and does nothing.
  if (ConvertBackgroundForPanel(document, CString(), CString()) && data.GetResContainer().m_nGraphicsMode != 2)
    FitBackgroundToPage();
  // Subpages go through the conversion even at an unchanged size. Code and panel are the same on
  // both sides, so the sizes are all that can differ, and the new one is read back from the page
  // because SetPageSize may have been skipped.
  if ((sizeChanged || IsSubpage()) && code != 2 && code != 4) {
    const CSize now = GetPageSize();
    ConvertToPanel(now.cx, now.cy, code, panel, oldSize.cx, oldSize.cy, code, panel, 0, nullptr);
  }
  // Comes after the conversion, so the window position and effects chosen in the sheet are what
  // the page ends up with.
  StoreSheetWindowAndEffects(*this, data, sheet);
  SetModified(TRUE);
  if (document) document->SetProjectModified(TRUE, TRUE);
  return 1;
}

// Binds the background's resource by its name and sets its colours and rectangle for the page. The
// result is 0 in one case, a named picture that is not found; the name then stays. No name, no
// document and a dropped dynamic graphic all give 1.
int CPrjItem::ConvertBackgroundForPanel(CPrjDoc* document, const CString& sourceType, const CString& targetType) {
  CResContainer& back = GetPageData()->GetResContainer();
  if (back.GetResourceName().IsEmpty()) {
    back.SetResourceItem(nullptr, FALSE);
    return 1;
  }
  // The page's own document goes first; the argument serves a page that does not belong to one
  // yet.
  CPrjDoc* doc = GetDocument() ? GetDocument() : document;
  if (!doc) return 1;
  // Both types must be given and differ. Then the dynamic graphic loses resource and name
  // together, and the document notes the unsupported feature.
  if (!sourceType.IsEmpty() && !targetType.IsEmpty() && !(sourceType == targetType) &&
      pnlHasDynamicGraphicForPanel(sourceType) && !pnlHasDynamicGraphicForPanel(targetType) &&
      back.GetResourceName().CompareNoCase(kDynamicGraphic) == 0) {
    back.SetResourceItem(nullptr, FALSE);
    back.SetResourceName(CString());
    doc->AddUnsupportedFeature("Dynamic Graphic");
    return 1;
  }
  CObjectResource* item = doc->FindImageResource(back.GetResourceName(), TRUE);
  if (!item) return 0;
  back.BindOwnedByPage(this, item);
  back.m_b16Bit = GetPageData()->m_b16Bit;
  back.m_crFore = 0xFFFFFF;
  back.m_crBack = 0;
  const CSize size = GetPageSize();
  back.m_imagePosition = CRect(0, 0, size.cx, size.cy);
  return 1;
}

// Rebinds the picture without touching colours, depth or rectangle, unlike
// ConvertBackgroundForPanel. A picture that is not found leaves the present binding, and one
// already bound is not bound again.
void CPrjItem::BindBackgroundPicture() {
  CResContainer& back = GetPageData()->GetResContainer();
  CPrjDoc* document = GetDocument();
  if (!document || back.GetResourceName().IsEmpty()) return;
  CObjectResource* picture = document->FindImageResource(back.GetResourceName(), FALSE);
  if (picture && back.GetResourceItem() != picture) back.BindOwnedByPage(this, picture);
}

// Needs a bound resource, so it must follow the binding; without one it returns 0 and changes
// nothing.
int CPrjItem::FitBackgroundToPage() {
  CResContainer& back = GetPageData()->GetResContainer();
  if (!back.GetResourceItem()) return 0;
  const CSize size = GetPageSize();
  back.m_nWidth = size.cx;
  back.m_nHeight = size.cy;
  back.m_imagePosition = CRect(0, 0, size.cx, size.cy);
  return 1;
}

// Compares the resource object, not its name. The null test comes first because a page without a
// background would otherwise match a null resource.
int CPrjItem::UsesAsBackground(const CObjectResource* resource) {
  return resource && GetPageData()->GetResContainer().GetResourceItem() == resource ? 1 : 0;
}

// The name is cleared with the pointer; otherwise the next lookup by name would try to bind the
// picture again.
void CPrjItem::ReleaseBackgroundResource(CObjectResource* resource) {
  CResContainer& back = GetPageData()->GetResContainer();
  if (!resource || back.GetResourceItem() != resource) return;
  back.SetResourceItem(nullptr, FALSE);
  back.SetResourceName(CString());
}

// The name follows the new resource, since BindBackgroundPicture and ConvertBackgroundForPanel
// find the picture by name and would go back to the old one.
void CPrjItem::ReplaceResource(CObjectResource* oldResource, CObjectResource* newResource) {
  CResContainer& back = GetPageData()->GetResContainer();
  if (!oldResource || !newResource || back.GetResourceItem() != oldResource) return;
  back.BindOwnedByPage(this, newResource);
  back.SetResourceName(newResource->GetFileName());
}

// Gives the name at the page's theme index, or an empty string when there is no document or no
// theme. An index outside the list is corrected in the page itself: index 4 with three themes
// becomes 0 and stays 0.
CString CPrjItem::GetThemeName() {
  CPrjDoc* document = GetDocument();
  if (!document) return CString();
  const std::vector<CString>& themes = document->GetProjectThemes();
  if (themes.empty()) return CString();
  if (m_themeState.themeIndex < 0 || m_themeState.themeIndex >= static_cast<int>(themes.size()))
    m_themeState.themeIndex = 0;
  return themes[static_cast<size_t>(m_themeState.themeIndex)];
}

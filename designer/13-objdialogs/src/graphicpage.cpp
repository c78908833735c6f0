/*
 * Runs the graphic page of an object's property dialog: it takes a picture choice from a state
 * record, prepares the picture for the target panel, previews it and stores the choice back.
 * LoadGraphicPage fills the page and its sub-panels, UpdateImage loads and converts the picture
 * into m_pImageRes, and StoreGraphicPage writes the values and binds a project resource. The
 * sub-panels sit in owning slots that may be empty, so their users test for null. A browse tells
 * the loading code its circumstances through m_bNewFile and m_bFromFileDialog. The button and
 * legend page adds the refitting of size and position.
 */
#include "qvobjdialogs/graphicpage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "dialogfields.h"
#include "qvapp/app.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/resourceitem.h"
#include "qvimageres/imageres.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/objectroles.h"
#include "qvmodel/propstate.h"
#include "qvmodel/rescontainer.h"
#include "qvobjdialogs/aolistjoin.h"
#include "qvobjdialogs/appearancepage.h"
#include "qvobjdialogs/graphalign.h"
#include "qvobjdialogs/graphanimation.h"
#include "qvobjdialogs/graphbkg.h"
#include "qvobjdialogs/graphdither.h"
#include "qvobjdialogs/graphdraw.h"
#include "qvobjdialogs/graphdynamic.h"
#include "qvobjdialogs/graphpalette.h"
#include "qvobjdialogs/graphprjres.h"
#include "qvobjdialogs/graphsize.h"
#include "qvobjdialogs/graphfiledlg.h"
#include "qvobjdialogs/imagegraphicpage.h"
#include "qvobjects/animatedobject.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvsettings/profile.h"
#include "qvthemes/stylekinds.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeres.h"

namespace qv::objdialogs {

namespace {

constexpr int kClassLegend = 11;
constexpr int kClassButton = 20;
// The longest folder the settings keep, and the longest sub-folder of
// the built-in pictures the panel names (each without its end).
constexpr int kFolderChars = 260;
constexpr int kSubfolderChars = 100;

BOOL EndsWithNoCase(const CString& text, const char* tail) {
  const int length = static_cast<int>(std::strlen(tail));
  return text.GetLength() >= length && text.Right(length).CompareNoCase(tail) == 0 ? TRUE : FALSE;
}

// -1 stands for no object, so comparisons with class numbers simply fail.
int ClassOf(const CObjectGraphicPage& page) {
  const CDrawObj* object = page.GetObject();
  return object ? object->GetClassID() : -1;
}

}  // namespace

// ---- Construction -----------------------------------------------------------------------------

CObjectGraphicPage::CObjectGraphicPage(CObjectPropDialog& dialog) : m_dialog(dialog) {}

CObjectGraphicPage::~CObjectGraphicPage() = default;

// Null when the page has no object or the object's document is not a CPrjDoc; callers treat both
// as having no project.
CPrjDoc* CObjectGraphicPage::GetDocument() const {
  CDrawObj* object = GetObject();
  return object ? dynamic_cast<CPrjDoc*>(object->GetDocument()) : nullptr;
}

BOOL CObjectGraphicPage::IsThemeObject() const {
  const CDrawObj* object = GetObject();
  return object && qv::themes::IsThemeObject(*object) ? TRUE : FALSE;
}

// ShowSelectedTool knows this tool by the first four letters, PROJ or THEM, so a new wording has
// to keep them.
CString CObjectGraphicPage::GetResourcesToolName() const {
  return IsThemeObject() ? "Theme Graphic Resources" : "Project Graphic Resources";
}

std::vector<const char*> CObjectGraphicPage::GetControlNames() const {
  std::vector<const char*> names = {kCompressName, kBrowseName, kClearName, kToolListName};
  for (CGraphicPanel* panel : GetPanels())
    for (const char* name : panel->GetControlNames()) names.push_back(name);
  return names;
}

// The order is fixed and empty slots are left out, so a loop over the result needs no null test.
// The pointers are borrowed from the slots, and the list is built anew at each call.
std::vector<CGraphicPanel*> CObjectGraphicPage::GetPanels() const {
  std::vector<CGraphicPanel*> panels;
  for (const std::unique_ptr<CGraphicPanel>* slot :
       {&m_pAlignDlg, &m_pBkgDlg, &m_pPaletteDlg, &m_pSizeDlg, &m_pDrawDlg, &m_pDitherDlg, &m_pResDlg, &m_pAnimationDlg,
        &m_pDynamicDlg, &m_pAOJoinDlg})
    if (*slot) panels.push_back(slot->get());
  return panels;
}

// The slots hold the base type; the cast yields the concrete panel, or null for an empty slot.
CGraphBkg* CObjectGraphicPage::GetBackgroundPanel() const { return dynamic_cast<CGraphBkg*>(m_pBkgDlg.get()); }
CAOListAnalogJoin* CObjectGraphicPage::GetListJoinPanel() const {
  return dynamic_cast<CAOListAnalogJoin*>(m_pAOJoinDlg.get());
}
CGraphAlign* CObjectGraphicPage::GetAlignPanel() const { return dynamic_cast<CGraphAlign*>(m_pAlignDlg.get()); }
CGraphSize* CObjectGraphicPage::GetSizePanel() const { return dynamic_cast<CGraphSize*>(m_pSizeDlg.get()); }
CGraphPrjRes* CObjectGraphicPage::GetResourcesPanel() const { return dynamic_cast<CGraphPrjRes*>(m_pResDlg.get()); }
CGraphPalette* CObjectGraphicPage::GetPalettePanel() const { return dynamic_cast<CGraphPalette*>(m_pPaletteDlg.get()); }

CDynamicGraphics* CObjectGraphicPage::GetDynamicPanel() const {
  return dynamic_cast<CDynamicGraphics*>(m_pDynamicDlg.get());
}

// Without a dynamic panel the getters from here on give an empty text or 0 and the setters do
// nothing, so callers need not know whether the panel was made.
CString CObjectGraphicPage::GetDynamicPath() const {
  const CDynamicGraphics* dynamic = GetDynamicPanel();
  return dynamic ? dynamic->GetDefaultPath() : CString();
}
void CObjectGraphicPage::SetDynamicPath(const CString& path) {
  if (CDynamicGraphics* dynamic = GetDynamicPanel()) dynamic->SetDefaultPath(path);
}
int CObjectGraphicPage::GetDynamicPathJoin() const {
  const CDynamicGraphics* dynamic = GetDynamicPanel();
  return dynamic ? dynamic->GetPathJoin() : 0;
}
void CObjectGraphicPage::SetDynamicPathJoin(int join) {
  if (CDynamicGraphics* dynamic = GetDynamicPanel()) dynamic->SetPathJoin(join);
}
int CObjectGraphicPage::GetDynamicErrorJoin() const {
  const CDynamicGraphics* dynamic = GetDynamicPanel();
  return dynamic ? dynamic->GetErrorJoin() : 0;
}
void CObjectGraphicPage::SetDynamicErrorJoin(int join) {
  if (CDynamicGraphics* dynamic = GetDynamicPanel()) dynamic->SetErrorJoin(join);
}
int CObjectGraphicPage::GetDynamicRefreshRate() const {
  const CDynamicGraphics* dynamic = GetDynamicPanel();
  return dynamic ? dynamic->GetRefreshRate() : 0;
}
void CObjectGraphicPage::SetDynamicRefreshRate(int seconds) {
  if (CDynamicGraphics* dynamic = GetDynamicPanel()) dynamic->SetRefreshRate(seconds);
}
int CObjectGraphicPage::GetDynamicKeepAspect() const {
  const CDynamicGraphics* dynamic = GetDynamicPanel();
  return dynamic ? dynamic->GetKeepAspect() : 0;
}
void CObjectGraphicPage::SetDynamicKeepAspect(int keep) {
  if (CDynamicGraphics* dynamic = GetDynamicPanel()) dynamic->SetKeepAspect(keep);
}
int CObjectGraphicPage::GetDynamicAspectJoin() const {
  const CDynamicGraphics* dynamic = GetDynamicPanel();
  return dynamic ? dynamic->GetAspectJoin() : 0;
}
void CObjectGraphicPage::SetDynamicAspectJoin(int join) {
  if (CDynamicGraphics* dynamic = GetDynamicPanel()) dynamic->SetAspectJoin(join);
}

CString CObjectGraphicPage::GetDynamicPlaceholderPath() const {
  CString folder = m_host ? m_host->GetProgramGraphicsFolder() : qv::objects::GetProgramGraphicsFolder();
  // A separator is added only where one is missing: "pics" becomes "pics/", while "pics/" stays.
  // An empty folder gives the bare placeholder name.
  if (!folder.IsEmpty() && folder.Right(1) != "/" && folder.Right(1) != "\\") folder += "/";
  return folder + kDynamicPlaceholder;
}

BOOL CObjectGraphicPage::HasDynamicPlaceholder() const {
  return CGraphFileDlg::PathExists(GetDynamicPlaceholderPath(), FALSE);
}

void CObjectGraphicPage::CreateDynamicPanel() {
  if (GetPanel().HasDynamicGraphic() && !IsThemeObject()) m_pDynamicDlg = std::make_unique<CDynamicGraphics>(*this);
}

void CObjectGraphicPage::AddDynamicTool() {
  // Having the panel is not enough: the tool is offered only when the placeholder exists as a
  // file, since that is the picture ApplyDynamicPlaceholder shows.
  if (m_pDynamicDlg && !IsThemeObject() && HasDynamicPlaceholder()) AddTool("Dynamic Graphic");
}

// Brings the page's picture in line with the dynamic source and reports what changed. A source
// fills only an empty picture name, so a picture already chosen stays; a missing source clears
// only a name that contains the placeholder.
CObjectGraphicPage::DynamicChange CObjectGraphicPage::ApplyDynamicPlaceholder() {
  const CDynamicGraphics* dynamic = GetDynamicPanel();
  if (!dynamic) return DynamicChange::kNone;
  if (dynamic->HasSource() && m_strImageFile.IsEmpty()) {
    m_strImageFile = GetDynamicPlaceholderPath();
    m_strDisplayName = m_strImageFile;
    UpdateImage();
    m_dialog.ApplyChanges(0);
    return DynamicChange::kShown;
  }
  // The placeholder goes once nothing comes from outside any more (while
  // something does, it stays as it is).
  if (!dynamic->HasSource() && m_strImageFile.Find(kDynamicPlaceholder) >= 0) {
    // HasSource is false here, so the button page's clear does not call back into
    // UpdateDynamicGraphic.
    OnClear();
    return DynamicChange::kCleared;
  }
  return DynamicChange::kNone;
}

void CObjectGraphicPage::SetTakeColoursFromImage(BOOL take) {
  if (CGraphPalette* palette = GetPalettePanel()) palette->SetTakeFromImage(take);
}

BOOL CObjectGraphicPage::IsBackgroundTransparent() const {
  const CGraphBkg* background = GetBackgroundPanel();
  return background && background->IsTransparent() ? TRUE : FALSE;
}

// ---- The tool list ---------------------------------------------------------------------------

void CObjectGraphicPage::AddTool(const CString& text) {
  // The list is sorted (letter case aside), whatever order the entries
  // come in.
  const auto at = std::upper_bound(m_tools.begin(), m_tools.end(), text,
                                   [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  // The entry goes before the first greater one: "Dithering" lands between "Background" and
  // "Size". Duplicates are not refused, so the list has to be cleared before it is filled again.
  m_tools.insert(at, text);
}

void CObjectGraphicPage::RemoveTool(const CString& text) { std::erase(m_tools, text); }

void CObjectGraphicPage::FillPropertyList() {
  // An index that is still valid is kept; with 5 tools, 7 or -1 becomes 0.
  if (m_tools.empty())
    m_nSelTool = -1;
  else if (m_nSelTool >= static_cast<int>(m_tools.size()) || m_nSelTool < 0)
    m_nSelTool = 0;
}

CGraphicPanel* CObjectGraphicPage::GetShownPanel() const {
  for (CGraphicPanel* panel : GetPanels())
    if (panel->IsShown()) return panel;
  return nullptr;
}

void CObjectGraphicPage::ShowSelectedTool() {
  for (CGraphicPanel* panel : GetPanels()) panel->SetShown(FALSE);
  // With an empty list the index becomes 0 here, and the range test below then returns with the
  // panels hidden.
  if (m_nSelTool < 0) m_nSelTool = 0;
  if (m_nSelTool >= static_cast<int>(m_tools.size())) return;
  const CString text = m_tools[static_cast<size_t>(m_nSelTool)];
  // Four upper-case letters pick the panel. ANIM stands for two tools: the exact text "Animation
  // Frame List" opens the frame list, and another ANIM entry falls through to the analog join at
  // the end, so the exact test has to stay first.
  CString code = text.Left(4);
  code.MakeUpper();
  CGraphicPanel* shown = nullptr;
  bool dither = false;
  if (code == "ALIG")
    shown = m_pAlignDlg.get();
  else if (code == "ANIM" && text == "Animation Frame List")
    shown = m_pAnimationDlg.get();
  else if (code == "BACK")
    shown = m_pBkgDlg.get();
  else if (code == "2-CO")
    shown = m_pPaletteDlg.get();
  else if (code == "DITH")
    shown = m_pDitherDlg.get(), dither = true;
  else if (code == "DRAW")
    shown = m_pDrawDlg.get();
  else if (code == "PROJ" || code == "THEM")
    shown = m_pResDlg.get();
  else if (code == "SIZE")
    shown = m_pSizeDlg.get();
  else if (code == "DYNA")
    shown = m_pDynamicDlg.get();
  else if (code == "ANIM")
    shown = m_pAOJoinDlg.get();
  if (shown) shown->SetShown(TRUE);
  // On a panel with 16-bit graphics the dithering panel is usable only while 16 bits are chosen,
  // so its state is set again when it is shown.
  if (dither) Update16BitsState();
}

// The start of an entry is compared with letter case; the first match wins, and without one the
// selection stays.
void CObjectGraphicPage::SelectToolStartingWith(const CString& text) {
  for (size_t i = 0; i < m_tools.size(); ++i)
    if (m_tools[i].Left(text.GetLength()) == text) {
      OnSelchangePropertyList(static_cast<int>(i));
      return;
    }
}

void CObjectGraphicPage::OnSelchangePropertyList(int index) {
  if (index < 0 || index >= static_cast<int>(m_tools.size())) return;
  m_nSelTool = index;
  ShowSelectedTool();
  ShowValues();
}

std::vector<CString> CObjectGraphicPage::ProjectPictureNames(CPrjDoc* document) {
  std::vector<CString> names;
  if (!document) return names;
  CPrjDocIterator it(document);
  for (CResourceItem* item = it.GetFirstResource(); item; item = it.GetNextResource()) {
    if (item->GetType() != CResourceItem::kImage) continue;
    const CString name = item->GetFileName();
    // Names that differ only in letter case count as one: with Logo.bmp held, LOGO.BMP is skipped
    // and the first spelling stays.
    const bool known =
        std::any_of(names.begin(), names.end(), [&](const CString& held) { return held.CompareNoCase(name) == 0; });
    if (!name.IsEmpty() && !known) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  return names;
}

void CObjectGraphicPage::FillDynamicList() {
  m_dynamicFiles = ProjectPictureNames(GetDocument());
  // -1 remains when the page's picture is not among the project's, so no entry is chosen.
  m_nDynamicFile = -1;
  const CString picture = qv::FileNameOf(m_strImageFile);
  if (!picture.IsEmpty())
    for (size_t i = 0; i < m_dynamicFiles.size(); ++i)
      if (m_dynamicFiles[i].CompareNoCase(picture) == 0) {
        m_nDynamicFile = static_cast<int>(i);
        break;
      }
  ShowValues();
}

void CObjectGraphicPage::OnSelchangeDynamicList(int index) {
  if (index < 0 || index >= static_cast<int>(m_dynamicFiles.size())) return;
  m_nDynamicFile = index;
  SetImageFile(m_dynamicFiles[static_cast<size_t>(index)]);
  m_bBrowsed = 0;
  // Set before UpdateImage: ConvertImage offers the picture's own two colours to the palette and
  // clears the request afterwards.
  SetTakeColoursFromImage(TRUE);
  UpdateImage();
  m_dialog.ApplyChanges(0);
  OnResourceSelected();
  ShowValues();
}

// ---- The page's life ---------------------------------------------------------------------------

void CObjectGraphicPage::OnInitDialog() {
  if (CGraphSize* size = GetSizePanel()) size->OnInitDialog();
  if (CGraphPalette* palette = GetPalettePanel()) palette->OnInitDialog();
  if (CGraphPrjRes* resources = GetResourcesPanel()) resources->OnInitDialog();
  if (auto* draw = dynamic_cast<CGraphDraw*>(m_pDrawDlg.get())) draw->OnInitDialog();
  // AddTool does not look for duplicates; without the clear, a second opening of the page would
  // list the tools twice.
  m_tools.clear();
  FillPropertyList();
  ShowSelectedTool();
  m_b16BitsShown = GetPanel().IsSupport16BitsGraphic();
  if (m_b16BitsShown) Update16BitsState();
  ShowValues();
}

// The order matters: EnableControls opens the panels broadly, UpdateImage then adjusts dithering
// and compression to the picture, and the restrictions after it have the last word.
void CObjectGraphicPage::UpdateControls() {
  EnableControls();
  m_bBrowsed = 0;
  // An animation list is shown under its own name, since m_strImageFile may by then hold the
  // list's display image.
  m_strDisplayName = m_strAOListFile.IsEmpty() ? m_strImageFile : m_strAOListFile;
  if (!GetPanel().IsSupport16BitsGraphic() || m_b16Bits) {
    for (CGraphicPanel* panel : GetPanels()) panel->Refresh();
  } else {
    for (CGraphicPanel* panel : GetPanels())
      if (panel != m_pDitherDlg.get()) panel->Refresh();
  }
  UpdateImage();
  m_dialog.ApplyChanges(0);
  const int code = GetPanel().GetPanelCode();
  // UpdateImage may have turned compression on again through UpdateCompressState, which does not
  // look at the panel codes; this takes it back.
  if (code == 5 || code == 8 || GetPanel().IsPropSupport(pnl::kPropGraphicCompress, 0, ClassOf(*this)) == 1)
    m_bCompressEnabled = FALSE;
  // A state that shows the placeholder of a picture from outside has no
  // picture to dither or to make transparent.
  if (const CDynamicGraphics* dynamic = GetDynamicPanel();
      dynamic && dynamic->HasSource() && m_strImageFile.Find(kDynamicPlaceholder) >= 0)
    for (CGraphicPanel* panel : {m_pDitherDlg.get(), m_pBkgDlg.get()})
      if (panel) panel->Disable();
  if (m_bDynamicMode) FillDynamicList();
  ShowValues();
}

void CObjectGraphicPage::EnableControls() {
  m_bControlsEnabled = TRUE;
  m_strToolGroupCaption = m_bDynamicMode ? "Dynamic Graphics" : "Select Property to Modify";
  const int code = GetPanel().GetPanelCode();
  // Compiler type 12 also rules compression out here, besides the two panel codes and a support
  // answer of 1.
  m_bCompressEnabled = !(code == 5 || code == 8 || GetPanel().GetCompilerType() == 12 ||
                         GetPanel().IsPropSupport(pnl::kPropGraphicCompress, 0, ClassOf(*this)) == 1);
  for (CGraphicPanel* panel : GetPanels()) {
    if (panel == m_pDitherDlg.get() && GetPanel().IsSupport16BitsGraphic() && !m_b16Bits)
      panel->Disable();
    else
      panel->Enable();
  }
  ShowValues();
}

// Blanks only what is shown: m_strImageFile stays, so UpdateControls can bring the page back.
// PaintPreview draws nothing while m_bControlsEnabled is FALSE.
void CObjectGraphicPage::DisableControls() {
  m_bControlsEnabled = FALSE;
  m_bCompressEnabled = FALSE;
  for (CGraphicPanel* panel : GetPanels()) panel->Disable();
  m_nColors = 0;
  m_strImageCaption = "Image";
  m_strDisplayName.Empty();
  ShowValues();
  RepaintPreview();
}

void CObjectGraphicPage::OnOK() {
  // The dialog stores once more after its OK: the chosen picture then
  // goes into the project's resources for good.
  m_bClosing = TRUE;
  CDrawObj* object = GetObject();
  if (!object) return;
  if (CDrawObjPropState* state =
          object->m_bShowsActive ? object->GetActivePropState(0) : object->GetInactivePropState(0))
    state->SelectImage(0);
  // An animation style's frames become graphics of the edited theme, in
  // the list's order.
  CTheme* theme = GetEditedTheme();
  auto* frames = dynamic_cast<CGraphAnimation*>(m_pAnimationDlg.get());
  // The frames are added before the releases below, so a graphic that is both a frame and given up
  // gains its new use before it loses the old one.
  if (theme && frames && object->GetClassID() == 25)
    for (int i = 0; i < frames->GetFrameCount(); ++i) theme->AddGraphic(frames->GetFramePath(i), nullptr, nullptr);
  // The graphics the style gave up while the dialog was open.
  if (theme)
    for (const CString& name : m_themeReleases) theme->ReleaseGraphic(name);
  // SyncThemeGraphic only queues the names, and they are released at OK; the clear keeps a later
  // OK from releasing them twice.
  m_themeReleases.clear();
}

// ---- Accessors ------------------------------------------------------------------------------------

void CObjectGraphicPage::SetImageFile(const CString& name) {
  m_strImageFile = name;
  // An .ao name is kept in both members, since LoadImageResource may replace m_strImageFile by the
  // list's display image. Another name empties m_strAOListFile, or GetImageFile would go on
  // returning the old list.
  if (EndsWithNoCase(name, ".ao")) {
    m_strDisplayName = name;
    m_strAOListFile = name;
  } else {
    m_strAOListFile.Empty();
  }
}

CString CObjectGraphicPage::GetImageFile() const {
  // The list name wins: with clock.ao chosen and clock1.bmp as its display image, the result is
  // still clock.ao.
  return EndsWithNoCase(m_strAOListFile, ".ao") ? m_strAOListFile : m_strImageFile;
}

// "c:/pics/a.bmp" has ':' at index 1 and gives "c:/pics" with a slash; "a.bmp" falls back to the
// folder of the last browse. The length test keeps path[1] inside the text.
CString CObjectGraphicPage::GetInitialFolder(const CString& path) const {
  // A path with a drive or a root gives its own folder.
  if (path.GetLength() > 1 && (path[1] == ':' || path[0] == '/')) return qv::FolderOf(path) + "/";
  char text[kFolderChars + 1] = {};
  GetPrivateProfileString("Folders", "LastGraphicsDirSelected", "", text, sizeof text, m_dialog.GetSettingsFile());
  return text;
}

// ---- The picture ----------------------------------------------------------------------------------

void CObjectGraphicPage::LoadImageResource(COLORREF& fore, COLORREF& back) {
  // The results are m_pImageRes, left null when no picture is named, and m_nColors. A list name is
  // first turned into its display image; then an edited theme supplies the picture, otherwise the
  // project's copy or, failing that, the file.
  if (m_pImageRes) {
    m_pImageRes.reset();
    m_dialog.ApplyChanges(0);
  }
  CPrjDoc* document = GetDocument();
  if (document && !m_strAOListFile.IsEmpty()) {
    // An animation list shows its display image.
    const CString display = document->GetImageListDisplayImage(m_strAOListFile);
    if (!display.IsEmpty()) m_strImageFile = display;
  }
  m_bReplaceThemeGraphic = FALSE;
  if (CTheme* theme = GetEditedTheme(); theme && !m_strImageFile.IsEmpty()) {
    // A theme's style shows the theme's graphics, not the project's.
    LoadThemeImage(*theme, fore, back);
    return;
  }
  // At most two passes are made: a No below sets m_bNewFile to 0 and continues, and the second
  // pass then takes the project's copy, which needs that flag at 0.
  for (;;) {
    const CString shortName = qv::FileNameOf(m_strImageFile);
    CResourceItem* item =
        document && !m_strImageFile.IsEmpty() ? document->FindResource(CResourceItem::kImage, shortName) : nullptr;
    if (item && !m_bNewFile) {
      // The project's copy of the picture.
      CImageResource* stored = item->GetImageResource();
      // The page works on a copy because ConvertImage recolours and converts m_pImageRes itself;
      // the project's picture has to stay as stored.
      m_pImageRes = stored ? stored->CreateImageResCopy() : nullptr;
      m_nColors = m_pImageRes ? m_pImageRes->GetColors() : -1;
      // Counting 2 colours sends the picture through the palette branch of ConvertImage.
      if (GetPanel().GetCompilerType() == 12 && GetPanel().GetDisplayType() != 15) m_nColors = 2;
      break;
    }
    // Without a name m_pImageRes stays null, and UpdateImage skips the conversion.
    if (m_strImageFile.IsEmpty()) break;
    // The file itself; an unreadable one leaves a picture-less resource.
    m_pImageRes.reset(GetImageClass(m_strImageFile.GetString()));
    m_pImageRes->LoadImageFile(m_strImageFile);
    m_nColors = m_pImageRes->GetColors();
    m_pImageRes->GetTwoColor(fore, back);
    // The question comes only for a new file from the file dialog whose short name the project
    // already holds, and not for a list's display image.
    if (item && m_bNewFile && m_bFromFileDialog && m_strAOListFile.IsEmpty()) {
      CString question;
      question.Format(kReplaceImageQuestion, shortName.GetString());
      if (AppMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        // No: the project's picture stays and is shown.
        m_bNewFile = 0;
        m_pImageRes.reset();
        continue;
      }
      if (m_host) m_host->ReplaceProjectImage(*document, *item, m_strImageFile);
    }
    break;
  }
}

// Chooses between the theme's picture and a differing file of the same short name. A new file from
// the dialog is put to the user, a new one from elsewhere is taken directly, and one that is not
// new yields to the theme's picture. Only a Yes sets m_bReplaceThemeGraphic, which OnBrowse and
// SyncThemeGraphic read to reload the graphic.
void CObjectGraphicPage::LoadThemeImage(const CTheme& theme, COLORREF& fore, COLORREF& back) {
  const CString shortName = qv::FileNameOf(m_strImageFile);
  std::unique_ptr<CImageResource> stored = theme.FindGraphicImage(shortName, FALSE, 0, 0, 0, TRUE);
  // The file of a full path, to compare with the theme's picture.
  std::unique_ptr<CImageResource> file;
  if (stored && m_strImageFile != shortName && CGraphFileDlg::PathExists(m_strImageFile, FALSE)) {
    file.reset(GetImageClass(m_strImageFile.GetString()));
    // A file that cannot be read is dropped and so counts as no difference.
    if (!file->LoadImageFile(m_strImageFile)) file.reset();
  }
  // file is set only when stored is, so stored can be used here without a test of its own.
  const bool differs = file && !stored->IsSameImageResource(*file);
  if (differs && m_bNewFile && m_bFromFileDialog) {
    CString question;
    question.Format(kReplaceThemeGraphicQuestion, shortName.GetString());
    if (AppMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES) {
      m_pImageRes = std::move(file);
      m_bReplaceThemeGraphic = TRUE;
    } else {
      m_pImageRes = std::move(stored);
    }
  } else if (differs && m_bNewFile) {
    m_pImageRes = std::move(file);
  } else {
    m_pImageRes = std::move(stored);
  }
  if (!m_pImageRes) {
    // A graphic the theme does not hold yet comes from its file.
    m_pImageRes.reset(GetImageClass(m_strImageFile.GetString()));
    m_pImageRes->LoadImageFile(m_strImageFile);
  }
  m_nColors = m_pImageRes->GetColors();
  m_pImageRes->GetTwoColor(fore, back);
}

// With add, the edited state takes the page's current graphic and its two colours. Without it the
// state's picture name is emptied and the graphic is queued for release in OnOK; an empty name
// argument then means the page's current picture.
void CObjectGraphicPage::SyncThemeGraphic(BOOL add, const CString& name) {
  CTheme* theme = GetEditedTheme();
  CDrawObj* object = GetObject();
  CDrawObjPropState* state = object ? EditedState(*object) : nullptr;
  if (!theme || !state) return;
  // A slider's or gauge's state holds several pictures: the page's one.
  const int classId = object->GetClassID();
  if (classId == 17 || classId == 18) state->SelectImage(m_nImageSlot);
  const CString shortName = qv::FileNameOf(m_strImageFile);
  if (add) {
    if (shortName.IsEmpty()) return;
    COLORREF first = 0, second = 0;
    // One more use of a graphic the theme holds (a graphic in use is never
    // dropped by another style's release), or the file added as a new one.
    theme->AddGraphic(m_strImageFile, &first, &second);
    if (m_bReplaceThemeGraphic) theme->ReloadGraphic(m_strImageFile, &first, &second);
    // The colours the theme holds replace those from AddGraphic. State and palette panel both get
    // them, so that a later store writes the same pair.
    if (const CThemeRes* graphic = theme->FindGraphic(shortName)) {
      first = graphic->GetFirstColor();
      second = graphic->GetSecondColor();
    }
    state->SetImageName(shortName);
    state->SetForeColor(first);
    state->SetBackColor(second);
    if (CGraphPalette* palette = GetPalettePanel()) {
      palette->SetFore(first, palette->GetForeFlags());
      palette->SetBack(second, palette->GetBackFlags());
    }
  } else {
    state->SetImageName(CString());
    m_themeReleases.push_back(name.IsEmpty() ? shortName : name);
  }
  state->SelectImage(0);
}

void CObjectGraphicPage::ConvertImage(COLORREF fore, COLORREF back) {
  // A two-colour picture is drawn in the palette's colours (a newly chosen
  // one hands its own over first).
  if (CGraphPalette* palette = GetPalettePanel(); palette && m_nColors == 2) {
    // The order counts: the picture's colours are read, offered to the palette, and the palette's
    // result is drawn into the picture. The request is cleared afterwards so that it serves one
    // picture only.
    m_pImageRes->GetTwoColor(fore, back);
    palette->SetColorsFromImage(fore, back);
    m_pImageRes->ResTwoColor(palette->GetForeColour(), palette->GetBackColour(), nullptr, 0);
    palette->SetTakeFromImage(FALSE);
  }
  // Dithering applies where the panel has it on, except on compiler type
  // 11 without 16 bits.
  auto* dither = dynamic_cast<CGraphDither*>(m_pDitherDlg.get());
  // PaintPreview works out the same condition; the two have to agree, or the preview would be
  // painted for another conversion than the one made here.
  const bool dithering = dither && dither->IsEnabled() && !(GetPanel().GetCompilerType() == 11 && !m_b16Bits);
  if (dithering) {
    m_pImageRes->ResConvertBitmap(dither->GetMethod(), CImageResource::kModeDither);
  } else {
    // Only the undithered branch carries transparency, and its settings are made before the
    // conversion call.
    if (GetPanel().GetBitsPerPixel() == 18) m_pImageRes->Set18BitColour(TRUE);
    if (const CGraphBkg* background = GetBackgroundPanel()) {
      m_pImageRes->SetTransparency(background->IsTransparent());
      m_pImageRes->SetTransparencyColor(background->GetTransparentColour());
    }
    m_pImageRes->ResConvertBitmap(CImageResource::kMethodPlain, 0);
  }
  // This follows the conversion because it may reduce the depth of the converted picture.
  Update16BitsState();
  UpdateCompressState();
}

// Leads from a picture name to a shown picture: load, convert, caption, dithering state, repaint.
// The page's own handlers follow it with ApplyChanges.
void CObjectGraphicPage::UpdateImage() {
  COLORREF fore = 0, back = 0;
  LoadImageResource(fore, back);
  if (m_pImageRes) ConvertImage(fore, back);
  // Repeated for a picture from a file or a theme, where the loading code sets the count without
  // this rule.
  if (GetPanel().GetCompilerType() == 12 && GetPanel().GetDisplayType() != 15) m_nColors = 2;
  // -1 gives "Image", 256 gives "Image: 256 colors", and 0 with a picture gives "Image: True
  // color". 0 without a picture leaves the caption alone.
  if (m_nColors < 0) {
    m_strImageCaption = "Image";
  } else if (m_nColors > 0) {
    m_strImageCaption.Format("Image: %d colors", m_nColors);
  } else if (m_pImageRes) {
    m_strImageCaption = "Image: True color";
  }
  // Dithering applies only to some pictures (on a panel with 16-bit
  // graphics only once 16 bits are chosen).
  if (auto* dither = dynamic_cast<CGraphDither*>(m_pDitherDlg.get());
      dither && (!GetPanel().IsSupport16BitsGraphic() || m_b16Bits))
    dither->UpdateApplicability();
  const int code = GetPanel().GetPanelCode();
  if (m_pBkgDlg && (code == 3 || code == 4 || code == 8)) m_pBkgDlg->Enable();
  ShowValues();
  RepaintPreview();
}

void CObjectGraphicPage::Update16BitsState() {
  if (!GetPanel().IsSupport16BitsGraphic()) return;
  // The 16-bit choice is open without a picture or for true colour (count 0 or less); a picture of
  // 256 colours closes it.
  m_b16BitsEnabled = !m_pImageRes || m_nColors <= 0;
  if (!m_b16Bits) {
    // The reduction changes m_pImageRes itself, so On16Bits has to load the picture anew through
    // UpdateImage to get a greater depth back.
    if (m_pImageRes && m_pImageRes->GetBitsPerPixel() > 16) m_pImageRes->ReduceToBits(16, FALSE);
    if (m_pDitherDlg) m_pDitherDlg->Disable();
  } else if (m_pDitherDlg) {
    m_pDitherDlg->Enable();
  }
}

void CObjectGraphicPage::UpdateCompressState() {
  if (GetPanel().GetCompilerType() == 15) {
    m_bCompressEnabled = TRUE;
    return;
  }
  // Indexes 1 to 3 are BMP, PCX and DIB: "a.pcx" gives 2 and can be compressed, "a.png" gives 5
  // and cannot. Compiler type 15 has left before this test.
  const int index = FilterIndexOf(m_strImageFile);
  m_bCompressEnabled =
      index >= 1 && index <= 3 && GetPanel().IsPropSupport(pnl::kPropGraphicCompress, 0, ClassOf(*this)) != 1;
}

void CObjectGraphicPage::PaintPreview(HDC dc, const CRect& rect) const {
  if (!m_bControlsEnabled) return;
  const CGraphBkg* background = GetBackgroundPanel();
  const BOOL transparent = background && background->IsTransparent();
  // A transparent picture is seen over the face colour chosen for it.
  if (transparent && m_pImageRes) {
    // The colour belongs to another page of the sheet; when that page is not found, nothing is
    // filled.
    if (const auto* appearance =
            dynamic_cast<const CObjectAppearancePage*>(m_dialog.GetSheet().FindPage(SheetSlot::kAppearance))) {
      HBRUSH face = ::CreateSolidBrush(appearance->GetFaceColor());
      ::FillRect(dc, &rect, face);
      ::DeleteObject(face);
    }
  }
  // A resource whose file could not be read may exist without an image. The test comes after the
  // fill, so the face colour shows even then.
  if (!m_pImageRes || !m_pImageRes->HasImage()) return;
  auto* dither = dynamic_cast<CGraphDither*>(m_pDitherDlg.get());
  const BOOL dithering = dither && dither->IsEnabled() && !(GetPanel().GetCompilerType() == 11 && !m_b16Bits);
  COLORREF colour = background ? background->GetTransparentColour() : 0;
  // Below 24 bits the transparent colour is adjusted for the panel first; at 24 bits and above it
  // is used as chosen.
  if (const CPrjDoc* document = GetDocument(); document && m_pImageRes->GetBitsPerPixel() < 24)
    colour = document->AdjustColorForPanel(colour);
  m_pImageRes->PaintDIB(dc, rect, 0, 0, transparent ? 2 : 0, colour, 0, dithering);
}

// The reported change is not needed here; the button page's version uses it to refit the picture
// and switch its panels.
void CObjectGraphicPage::UpdateDynamicGraphic() { ApplyDynamicPlaceholder(); }

// ---- The buttons ------------------------------------------------------------------------------------

int CObjectGraphicPage::FilterIndexOf(const CString& name) {
  // The index counts from 1 in the order of BuildFileFilter: "logo.png" gives PNG and 5. An empty
  // name or an extension outside the table gives 7.
  if (name.IsEmpty()) return 7;
  CString extension = name.Right(3);
  extension.MakeUpper();
  const char* const kinds[] = {"BMP", "PCX", "DIB", "JPG", "PNG", "GIF"};
  for (int i = 0; i < 6; ++i)
    if (extension == kinds[i]) return i + 1;
  return 7;
}

// The first six entries must keep the order of the table in FilterIndexOf, since that index is
// stored and later preselects an entry. An entry is a text and a pattern, each ended by a bar; the
// doubled bar closes the list.
CString CObjectGraphicPage::BuildFileFilter() const {
  CString filter = "Bitmap Files (*.BMP)|*.bmp|PCX Files (*.PCX)|*.pcx|";
  filter += "DIB Files (*.DIB)|*.dib|JPEG Files (*.JPG)|*.jpg|";
  filter += "PNG Files (*.PNG)|*.png|";
  filter += "GIF Files (*.GIF)|*.gif|";
  if (GetPanel().IsPropSupport(pnl::kPropImageListJoin, 0, ClassOf(*this)) == 2) {
    filter += "Animation List Files (*.AO)|*.ao|";
    filter += "All Graphic Files (*.BMP;*.PCX;*.DIB;*.JPG;*.PNG;*.GIF;*.AO)|*.bmp;*.pcx;*.dib;*.jpg;*.png;*.gif;*.ao||";
  } else {
    filter += "All Graphic Files (*.BMP;*.PCX;*.DIB;*.JPG;*.PNG;*.GIF)|*.bmp;*.pcx;*.dib;*.jpg;*.png;*.gif||";
  }
  return filter;
}

// Returns the chosen path, or the name on show when the dialog is cancelled or the file does not
// exist. The flags it sets tell the loading code that the name came from the file dialog.
CString CObjectGraphicPage::BrowseForFile() {
  const CString ini = m_dialog.GetSettingsFile();
  // 7 is the default when no type was stored, and a stored value above 7 is cut to 7.
  const int index = std::min<int>(static_cast<int>(GetPrivateProfileInt("Graphics", "TypeIndex", 7, ini)), 7);
  char text[kFolderChars + 1] = {};
  GetPrivateProfileString("Folders", "LastGraphicsDirSelected", "", text, sizeof text, ini);
  CString folder = text;
  if (folder.IsEmpty() && m_host) folder = m_host->GetGraphicsFolderSetting();
  CGraphFileDlg dialog(TRUE, CString(), CString(),
                       CGraphFileDlg::kHideReadOnly | CGraphFileDlg::kShowHelp | CGraphFileDlg::kPathMustExist |
                           CGraphFileDlg::kFileMustExist | CGraphFileDlg::kNoNetworkButton | CGraphFileDlg::kExplorer,
                       BuildFileFilter(), GetTitle(), CGraphFileDlg::kModeGraphicPage, this);
  dialog.SetFilterIndex(index);
  if (GetPanel().IsPropSupport(pnl::kPropBuiltInImages, 0, 1) == 2) {
    const CString builtIn = m_host ? m_host->GetBuiltInImagesFolder() : CString();
    if (!builtIn.IsEmpty()) dialog.SetBuiltInFolder(builtIn + "/");
    char sub[kSubfolderChars + 1] = {};
    // The panel's default sub-folder replaces the remembered folder, but only when the built-in
    // folder itself is known.
    if (GetPanel().GetBuiltInImageDefaultFolder(sub, kSubfolderChars, pnl::kPropBuiltInImages, 1) && sub[0] &&
        !builtIn.IsEmpty())
      folder = builtIn + "/" + sub;
  }
  dialog.SetInitialFolder(folder);
  // Cleared before the dialog runs: after a cancel it stays 0, and OnBrowse copies it into
  // m_bNewFile, so no question about replacing is asked.
  m_bFromFileDialog = 0;
  const std::optional<CString> chosen = m_host ? m_host->RunGraphicFileDialog(dialog) : std::nullopt;
  if (!chosen) {
    m_bBrowsed = 0;
    return m_strDisplayName;
  }
  m_bBrowsed = 1;
  m_bFromFileDialog = 1;
  m_bNewFile = 1;
  if (!CGraphFileDlg::PathExists(*chosen, FALSE)) return m_strDisplayName;
  // A file from outside: no project picture is the chosen one.
  if (CGraphPrjRes* resources = GetResourcesPanel()) resources->SyncSelection(TRUE);
  CString number;
  number.Format("%d", FilterIndexOf(*chosen));
  // Type and folder are written only for an existing file, so a cancel leaves the last settings in
  // place. A .jpg file is stored as 4.
  WritePrivateProfileString("Graphics", "TypeIndex", number, ini);
  WritePrivateProfileString("Folders", "LastGraphicsDirSelected", qv::FolderOf(*chosen), ini);
  return *chosen;
}

void CObjectGraphicPage::OnBrowse() {
  m_bNewFile = 1;
  // Taken before the browse, as SetImageFile overwrites the name; the theme step below needs it to
  // give up the old graphic. It is empty when no picture was loaded.
  const CString oldName = m_pImageRes ? m_strImageFile : CString();
  const CString path = BrowseForFile();
  // A lossy picture may miss the transparent colour (said, not refused).
  if (m_pBkgDlg && path.GetLength() >= 4 && path.Right(4) == ".jpg" && IsBackgroundTransparent())
    AppMessageBox(kJpegTransparencyWarning, MB_OK | MB_ICONINFORMATION);
  SetImageFile(path);
  m_strDisplayName = m_strImageFile;
  m_bNewFile = m_bFromFileDialog;
  UpdateImage();
  Update16BitsState();
  // The flag holds for this one load. Left on, a later update would read the file again in place
  // of the project's copy.
  m_bNewFile = 0;
  m_dialog.ApplyChanges(0);
  if (GetDocument() && m_host && m_bFromFileDialog) m_host->ShowPngWarning(m_strImageFile);
  if (CTheme* theme = GetEditedTheme(); theme && m_bFromFileDialog) {
    // A new name moves the style to another graphic; the same name is reloaded only after a Yes in
    // LoadThemeImage. That answer has to be used before the next load, which resets it.
    if (qv::FileNameOf(oldName).CompareNoCase(qv::FileNameOf(m_strImageFile)) != 0)
      OnThemeGraphicChosen(oldName);
    else if (m_bReplaceThemeGraphic)
      theme->ReloadGraphic(m_strImageFile, nullptr, nullptr);
    m_bReplaceThemeGraphic = FALSE;
  }
  ShowValues();
}

// The old name is passed in because m_strImageFile already names the new picture. Names equal
// apart from folder and letter case mean the same graphic and change nothing.
void CObjectGraphicPage::OnThemeGraphicChosen(const CString& oldName) {
  if (!GetEditedTheme() || qv::FileNameOf(oldName).CompareNoCase(qv::FileNameOf(m_strImageFile)) == 0) return;
  // The style gives up its old graphic and uses the new one.
  if (!oldName.IsEmpty()) SyncThemeGraphic(FALSE, qv::FileNameOf(oldName));
  SyncThemeGraphic(TRUE, CString());
}

void CObjectGraphicPage::OnClear() {
  m_nColors = 0;
  m_strImageCaption = "Image";
  // This has to precede the emptying of the name, since SyncThemeGraphic takes the graphic to
  // release from m_strImageFile.
  if (GetEditedTheme() && !m_strImageFile.IsEmpty()) SyncThemeGraphic(FALSE, CString());
  if (m_pImageRes) {
    m_pImageRes.reset();
    m_strImageFile.Empty();
  }
  m_strAOListFile.Empty();
  m_strDisplayName.Empty();
  RepaintPreview();
  m_dialog.ApplyChanges(0);
  ShowValues();
}

void CObjectGraphicPage::OnCompress() {
  m_bCompress = m_bCompress ? 0 : 1;
  m_dialog.ApplyChanges(0);
  ShowValues();
}

void CObjectGraphicPage::On16Bits() {
  m_b16Bits = m_b16Bits ? 0 : 1;
  // The picture is prepared again at the depth chosen.
  UpdateImage();
  m_dialog.ApplyChanges(0);
  ShowValues();
}

// ---- The button and legend page -----------------------------------------------------------------

CButtonGraphicPage::CButtonGraphicPage(CObjectPropDialog& dialog) : CObjectGraphicPage(dialog) {
  if (!IsButtonOrLegend()) return;
  m_pAlignDlg = std::make_unique<CGraphAlign>(*this);
  m_pBkgDlg = std::make_unique<CGraphBkg>(*this);
  const int twoColour = GetPanel().IsPropSupport(pnl::kPropVideoTwoColour, 0, ClassOf(*this));
  // 2 and -1 both make the palette, and dithering follows the same rule; the list join below needs
  // exactly 2.
  if (twoColour == 2 || twoColour == -1) m_pPaletteDlg = std::make_unique<CGraphPalette>(*this);
  m_pSizeDlg = std::make_unique<CGraphSize>(*this);
  m_pResDlg = std::make_unique<CGraphPrjRes>(*this);
  const int dithering = GetPanel().IsPropSupport(pnl::kPropGraphicDithering, 1, ClassOf(*this));
  if (dithering == 2 || dithering == -1) m_pDitherDlg = std::make_unique<CGraphDither>(*this);
  CreateDynamicPanel();
  if (GetPanel().IsPropSupport(pnl::kPropImageListJoin, 0, ClassOf(*this)) == 2)
    m_pAOJoinDlg = std::make_unique<CAOListAnalogJoin>(*this);
}

BOOL CButtonGraphicPage::IsButtonOrLegend() const {
  const int id = ClassOf(*this);
  return id == kClassButton || id == kClassLegend;
}

void CButtonGraphicPage::FillPropertyList() {
  // In dynamic mode the list holds at most the dynamic tool and the analog join.
  if (IsButtonOrLegend() && !m_bDynamicMode) {
    if (m_pAlignDlg) {
      AddTool("Alignment");
      // An answer of 1 takes the tool out of the list, but the panel stays, so its values are
      // still loaded and stored.
      if (GetPanel().IsPropSupport(pnl::kPropGraphicAlignment, 0, ClassOf(*this)) == 1) RemoveTool("Alignment");
    }
    if (m_pBkgDlg) AddTool("Background");
    if (m_pPaletteDlg) AddTool("2-Color Palette");
    if (m_pDitherDlg) AddTool("Dithering");
    if (m_pResDlg) AddTool(GetResourcesToolName());
    if (m_pSizeDlg) AddTool("Size");
  }
  if (IsButtonOrLegend()) {
    AddDynamicTool();
    if (m_pAOJoinDlg) AddTool("Animation List Analog Join");
  }
  // The base call comes last because it checks the selected index against the finished list.
  CObjectGraphicPage::FillPropertyList();
}

// Refits after a change of picture: FitStateImage works on the state record, and the size and
// offsets are then copied back into the page. Without the copy, the next store would write the
// page's old values over the fitted ones.
void CButtonGraphicPage::ApplyPlacementFromState(BOOL afterBrowse) {
  for (CGraphicPanel* panel : {m_pPaletteDlg.get()})
    if (panel) panel->Refresh();
  if (m_strImageFile.IsEmpty()) return;
  auto* object = dynamic_cast<CDrawRect*>(GetObject());
  CDrawObjPropState* state = object ? EditedState(*object) : nullptr;
  if (!state) return;
  object->FitStateImage(state);
  TakePlacementFromState(*state);
  if (afterBrowse && m_pBkgDlg) m_pBkgDlg->Refresh();
}

void CObjectGraphicPage::TakePlacementFromState(CDrawObjPropState& state) {
  // The page's object tells the state's kind to its fields.
  if (CDrawObj* object = GetObject()) {
    // Width, height, border and offsets come back from the record. The size mode and the sector
    // are not read, so the panels keep theirs.
    const auto field = [&](int id) { return DialogField(*object, id, &state); };
    if (CGraphSize* size = GetSizePanel()) {
      size->SetWidth(field(prop::GraphicWidth));
      size->SetHeight(field(prop::GraphicHeight));
      size->SetBorderValue(field(prop::FieldImageBorder));
    }
    if (CGraphAlign* align = GetAlignPanel()) {
      align->SetOffsetX(field(prop::GraphicX));
      align->SetOffsetY(field(prop::GraphicY));
    }
  }
  for (CGraphicPanel* panel : {m_pAlignDlg.get(), m_pSizeDlg.get()})
    if (panel) panel->Refresh();
  ShowValues();
}

void CButtonGraphicPage::OnResourceSelected() {
  if (IsButtonOrLegend()) ApplyPlacementFromState(FALSE);
}

void CButtonGraphicPage::OnPlacementChanged() {
  if (!IsButtonOrLegend()) return;
  auto* object = dynamic_cast<CDrawRect*>(GetObject());
  CDrawObjPropState* state = object ? EditedState(*object) : nullptr;
  if (!state) return;
  // A round trip: page values into the record, the fit, and the record's values back. Without the
  // store first, the read-back would overwrite the new entry with the former values.
  StorePlacement(*this, *state);
  object->FitStateImage(state);
  TakePlacementFromState(*state);
}

void CButtonGraphicPage::OnBrowse() {
  CObjectGraphicPage::OnBrowse();
  if (IsButtonOrLegend()) ApplyPlacementFromState(TRUE);
}

void CButtonGraphicPage::OnClear() {
  CObjectGraphicPage::OnClear();
  if (!IsButtonOrLegend()) return;
  for (CGraphicPanel* panel : {m_pPaletteDlg.get(), m_pAlignDlg.get(), m_pSizeDlg.get()})
    if (panel) panel->Refresh();
  // A picture from outside keeps its placeholder.
  if (const CDynamicGraphics* dynamic = GetDynamicPanel(); dynamic && dynamic->HasSource()) UpdateDynamicGraphic();
}

void CButtonGraphicPage::UpdateDynamicGraphic() {
  // kNone leaves at once, so a change that neither shows nor removes the placeholder causes no
  // refit and leaves the dithering and background panels as they are.
  const DynamicChange change = ApplyDynamicPlaceholder();
  if (change == DynamicChange::kNone || !IsButtonOrLegend()) return;
  if (change == DynamicChange::kShown) {
    if (m_pPaletteDlg) m_pPaletteDlg->Refresh();
    auto* object = dynamic_cast<CDrawRect*>(GetObject());
    if (CDrawObjPropState* state = object ? EditedState(*object) : nullptr) {
      object->FitStateImage(state);
      TakePlacementFromState(*state);
    }
  }
  // The placeholder is no picture to dither or to make transparent.
  for (CGraphicPanel* panel : {m_pDitherDlg.get(), m_pBkgDlg.get()})
    if (panel) change == DynamicChange::kShown ? panel->Disable() : panel->Enable();
  ShowValues();
}

// ---- The dialog's transfers -----------------------------------------------------------------------

void StorePlacement(const CObjectGraphicPage& page, CDrawObjPropState& state) {
  // A page without a size or alignment panel leaves the fields of that panel as they are in the
  // record.
  CDrawObj* object = page.GetObject();
  if (!object) return;
  const auto set = [&](int id, int value) { SetDialogField(*object, id, value, &state); };
  if (const CGraphSize* size = page.GetSizePanel()) {
    set(prop::FieldGraphicsMode, size->GetSizeMode());
    set(prop::GraphicWidth, size->GetWidth());
    set(prop::GraphicHeight, size->GetHeight());
    // A gauge's or slider's pictures keep no border allowance.
    if (!dynamic_cast<const qv::model::GaugeLikePropState*>(&state)) set(prop::FieldImageBorder, size->GetBorder());
  }
  if (const CGraphAlign* align = page.GetAlignPanel()) {
    set(prop::GraphicSector, align->GetPosition());
    set(prop::GraphicX, align->GetOffsetX());
    set(prop::GraphicY, align->GetOffsetY());
  }
}

// Picks the record by two flags of the object: highlighted or not, active or not. Loading and
// storing both come through here, so the flags must not change between them, or the values of one
// state would land in another. Callers test the result for null.
CDrawObjPropState* EditedState(CDrawObj& object) {
  // The highlighted group, where the object shows it (as the page draws it).
  if (object.m_bHighlighted && object.HasHighlightedLists())
    return object.m_bShowsActive ? object.GetActiveThemePropState(-1) : object.GetInactiveThemePropState(-1);
  return object.m_bShowsActive ? object.GetActivePropState(-1) : object.GetInactivePropState(-1);
}

namespace {

// Whether the object keeps a dynamic graphic for the state: an image in
// the object (whatever its state), a push button and a legend in each
// state record.
bool KeepsDynamicGraphic(CDrawObj& object, CDrawObjPropState* state) {
  // The serial join stands for the whole group: where this field is found, all the dynamic values
  // are loaded and stored.
  return qv::propgrid::FindField(qv::propgrid::kDialogRoad, prop::DynamicSerialJoin, object, state) != nullptr;
}

// Mirrors StoreDynamicValues; a field added to one belongs in the other, or it would be lost
// between load and store.
void LoadDynamicValues(CObjectGraphicPage& page, CDrawObj& object, CDrawObjPropState* state) {
  const auto field = [&](int id) { return DialogField(object, id, state); };
  page.SetDynamicPath(DialogText(object, prop::DynamicDefaultPath, state));
  page.SetDynamicPathJoin(field(prop::DynamicSerialJoin));
  page.SetDynamicErrorJoin(field(prop::DynamicErrorJoin));
  page.SetDynamicRefreshRate(field(prop::DynamicRefreshRate));
  page.SetDynamicKeepAspect(field(prop::DynamicKeepAspect));
  page.SetDynamicAspectJoin(field(prop::DynamicAspectJoin));
}

void StoreDynamicValues(const CObjectGraphicPage& page, CDrawObj& object, CDrawObjPropState* state) {
  const auto set = [&](int id, int value) { SetDialogField(object, id, value, state); };
  SetDialogText(object, prop::DynamicDefaultPath, page.GetDynamicPath(), state);
  set(prop::DynamicSerialJoin, page.GetDynamicPathJoin());
  set(prop::DynamicErrorJoin, page.GetDynamicErrorJoin());
  set(prop::DynamicRefreshRate, page.GetDynamicRefreshRate());
  set(prop::DynamicKeepAspect, page.GetDynamicKeepAspect());
  set(prop::DynamicAspectJoin, page.GetDynamicAspectJoin());
}

}  // namespace

// Loads the record now being edited, and the drawing panel as well, which the overload with an
// explicit state does not do.
void LoadGraphicPage(CObjectGraphicPage& page, CDrawObj& object) {
  CDrawObjPropState* state = EditedState(object);
  if (!state) return;
  LoadGraphicPage(page, object, *state);
  LoadDrawingPanel(page, object);
}

// Fills in values only; the picture itself is not loaded until UpdateImage runs. A sub-panel that
// was not made is passed over.
void LoadGraphicPage(CObjectGraphicPage& page, CDrawObj& object, CDrawObjPropState& edited) {
  CDrawObjPropState* state = &edited;
  const auto field = [&](int id) { return DialogField(object, id, state); };
  // The slot has to be selected before the first field is read, since a state may hold several
  // pictures; picture 0 is selected again at the end.
  state->SelectImage(page.GetImageSlot());
  page.SetImageFile(DialogText(object, prop::FieldImageName, state));
  page.SetCompress(field(prop::Compression));
  page.Set16Bits(field(prop::Graphic16Bit));
  if (auto* dither = dynamic_cast<CGraphDither*>(page.GetDitherPanel())) {
    dither->SetEnabled(field(prop::FieldStateDither));
    dither->SetMethod(field(prop::FieldStateDitherStyle));
  }
  if (CGraphBkg* background = page.GetBackgroundPanel()) {
    background->SetTransparent(field(prop::Transparent));
    background->SetTransparentColour(static_cast<COLORREF>(field(prop::FieldBleedColour)));
  }
  if (CGraphPalette* palette = page.GetPalettePanel()) {
    palette->SetFore(static_cast<COLORREF>(field(prop::ForeColour)),
                     static_cast<WORD>(field(prop::FieldGraphicForeColourFlag)));
    palette->SetBack(static_cast<COLORREF>(field(prop::BackColour)),
                     static_cast<WORD>(field(prop::FieldGraphicBackColourFlag)));
  }
  if (CGraphSize* size = page.GetSizePanel()) {
    size->SetSizeModeValue(field(prop::FieldGraphicsMode));
    size->SetWidth(field(prop::GraphicWidth));
    size->SetHeight(field(prop::GraphicHeight));
    size->SetBorderValue(field(prop::FieldImageBorder));
  }
  if (CGraphAlign* align = page.GetAlignPanel()) {
    align->SetPosition(field(prop::GraphicSector));
    align->SetOffsetX(field(prop::GraphicX));
    align->SetOffsetY(field(prop::GraphicY));
    align->SetInnerEdge(field(prop::FieldImageInsideFrame));
  }
  // Both are needed: a panel to take the values and an object that keeps them for this state.
  if (page.GetDynamicPanel() && KeepsDynamicGraphic(object, state)) LoadDynamicValues(page, object, state);
  // The state's extra value is the join that picks its animation list's frame.
  if (CAOListAnalogJoin* listJoin = page.GetListJoinPanel()) listJoin->SetJoin(field(prop::FieldImageListJoin));
  state->SelectImage(0);
}

void StoreGraphicPage(const CObjectGraphicPage& page, CDrawObj& object) {
  if (CDrawObjPropState* state = EditedState(object)) StoreGraphicPage(page, object, *state);
}

// Writes the page's values into the record, then finds or makes the project resource for the
// picture and binds it. It runs for previews while the dialog is open and once more after OK, and
// IsClosing tells the two apart.
void StoreGraphicPage(const CObjectGraphicPage& page, CDrawObj& object, CDrawObjPropState& edited) {
  CDrawObjPropState* state = &edited;
  // A state of two pictures takes the page's one.
  state->SelectImage(page.GetImageSlot());
  // The picture is bound through this container, so without one nothing is stored.
  CResContainer* container = state ? state->GetImageContainer() : nullptr;
  if (!state || !container) return;
  const auto set = [&](int id, int value) { SetDialogField(object, id, value, state); };
  set(prop::Compression, page.GetCompress());
  set(prop::Graphic16Bit, page.Get16Bits());
  if (auto* dither = dynamic_cast<const CGraphDither*>(page.GetDitherPanel())) {
    set(prop::FieldStateDither, dither->IsEnabled());
    set(prop::FieldStateDitherStyle, dither->GetMethod());
  }
  if (const CGraphBkg* background = page.GetBackgroundPanel()) {
    set(prop::Transparent, background->IsTransparent());
    set(prop::FieldBleedColour, static_cast<int>(background->GetTransparentColour()));
  }
  StorePlacement(page, *state);
  if (const CGraphAlign* align = page.GetAlignPanel()) set(prop::FieldImageInsideFrame, align->IsInnerEdge());
  if (const CAOListAnalogJoin* listJoin = page.GetListJoinPanel()) set(prop::FieldImageListJoin, listJoin->GetJoin());
  StoreDrawingPanel(page, object);
  if (page.GetDynamicPanel() && KeepsDynamicGraphic(object, state)) StoreDynamicValues(page, object, state);
  const CString path = page.GetImageFile();
  const CString name = qv::FileNameOf(path);
  CPrjDoc* document = page.GetDocument();
  auto* current = dynamic_cast<CResourceItem*>(container->GetResourceItem());
  CResourceItem* item = nullptr;
  // A theme's style takes its pictures from the theme's graphics, never
  // into a project's resources.
  if (!path.IsEmpty() && document && !page.GetEditedTheme()) {
    // The project is searched by short name, so a file from another folder with a known name uses
    // the resource already there.
    item = document->FindResource(CResourceItem::kImage, name);
    // Without this case, repeated stores of the same preview would each go on to add a resource.
    // It is barred while closing, so that the lasting resource is then made.
    if (!item && current && current->GetCreationFlag() && current->GetSourcePath() == path && !page.IsClosing()) {
      // The picture being previewed stays the temporary one.
      item = current;
    } else if (!item && CGraphFileDlg::PathExists(path, FALSE)) {
      // A picture chosen from outside the project: a temporary resource
      // while the dialog is open, the project's own after its OK.
      container->BindOwned(&object, nullptr);
      // The container was just unbound, so the pointer is cleared and the test below binds the new
      // item.
      current = nullptr;
      item = document->AddResource(CResourceItem::kImage, path, page.IsClosing() ? FALSE : TRUE);
    }
  }
  // An unchanged resource is not bound again. A null item, from an empty path or an edited theme,
  // always unbinds.
  if (item != current || !item) container->BindOwned(&object, item);
  if (const CGraphPalette* palette = page.GetPalettePanel()) {
    // The container hands the colours to the bound picture as well, which
    // the page view draws.
    set(prop::FieldPictureForeColour, static_cast<int>(palette->GetForeColour()));
    set(prop::FieldPictureForeColourFlag, palette->GetForeFlags());
    set(prop::FieldPictureBackColour, static_cast<int>(palette->GetBackColour()));
    set(prop::FieldPictureBackColourFlag, palette->GetBackFlags());
    // An image's state keeps its two colours itself (the drawing and the
    // compile take them from there).
    set(prop::ForeColour, static_cast<int>(palette->GetForeColour()));
    set(prop::FieldGraphicForeColourFlag, palette->GetForeFlags());
    set(prop::BackColour, static_cast<int>(palette->GetBackColour()));
    set(prop::FieldGraphicBackColourFlag, palette->GetBackFlags());
  }
  // Both name fields get the short name, without its folder; for an animation list that is the .ao
  // name, as GetImageFile prefers it.
  SetDialogText(object, prop::FieldImageName, path.IsEmpty() ? CString() : name, state);
  SetDialogText(object, prop::FieldPictureName, path.IsEmpty() ? CString() : name, state);
  if (page.IsClosing() && document) {
    // The temporary resource of the preview is no longer needed.
    CPrjDocIterator it(document);
    // Looks for a resource with the creation flag that no object refers to, leaving out the one
    // just bound. The loop stops after one removal, so the iterator is not used on the changed
    // list.
    for (CResourceItem* temp = it.GetFirstAnyResource(); temp; temp = it.GetNextAnyResource())
      if (temp->GetCreationFlag() && temp != item && temp->GetObjectRefCount() == 0) {
        document->RemoveItem(temp);
        break;
      }
  }
  state->SelectImage(0);
  object.Invalidate();
}

const qvpanelcaps::PanelRef& CObjectGraphicPage::GetPanel() const { return m_dialog.GetPanel(); }

}  // namespace qv::objdialogs

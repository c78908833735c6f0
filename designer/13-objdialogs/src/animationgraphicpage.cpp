/*
 * Runs the picture page of an animated object's property dialog and moves its settings between the
 * page's panels and the object. Files chosen in BrowseForFile, directly or through an .ao list,
 * land in m_arrNewSelections, and OnFilesConfirmed turns that list into the text and preview state
 * shown. LoadAnimationPage fills the panels from the object and StoreAnimationPage writes them
 * back, both while the dialog is open and with OK. While it is open, outside files join the
 * project as temporary pictures; with OK they join as lasting ones, and temporaries without
 * references are taken out.
 */
#include "qvobjdialogs/animationgraphicpage.h"

#include "dialogfields.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "qvapp/app.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/resourceitem.h"
#include "qvimageres/imageres.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/rescontainer.h"
#include "qvobjdialogs/graphanimation.h"
#include "qvobjdialogs/graphdither.h"
#include "qvobjdialogs/graphdraw.h"
#include "qvobjdialogs/graphfiledlg.h"
#include "qvobjdialogs/graphprjres.h"
#include "qvobjdialogs/positiondlg.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/legend.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"

namespace qv::objdialogs {

namespace {

constexpr int kAnimationClass = 25;
constexpr int kBatteryClassId = 32;
constexpr int kRfClassId = 33;
constexpr int kImageListHelpTopic = 2313;

// Takes the later of the two separator kinds, so mixed paths work: "a/b\c.png" gives "a/b". A bare
// file name gives an empty string.
CString AnimationFolderOf(const CString& path) {
  const int separator = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
  return separator < 0 ? CString() : path.Left(separator);
}

// Reads at most size - 1 characters, since the call counts its terminator in size; a missing key
// gives an empty string. The extra byte keeps the buffer terminated for c_str().
CString ProfileText(const char* section, const char* key, const CString& file, size_t size) {
  std::string text(size + 1, '\0');
  GetPrivateProfileString(section, key, "", text.data(), static_cast<DWORD>(size), file);
  return CString(text.c_str());
}

// Takes the temporary pictures that nothing shows any more out of the
// project.
void RemoveUnusedTemporaryPictures(CPrjDoc& document) {
  // Each removal is followed by a fresh scan, so no iterator is used after the project has changed
  // under it. The loop ends when a scan finds nothing, which relies on RemoveItem taking the item
  // out of what the iterator visits.
  for (;;) {
    CResourceItem* unused = nullptr;
    CPrjDocIterator it(&document);
    for (CResourceItem* item = it.GetFirstAnyResource(); item && !unused; item = it.GetNextAnyResource())
      if (item->GetCreationFlag() && item->GetObjectRefCount() == 0) unused = item;
    if (!unused) return;
    document.RemoveItem(unused);
  }
}

}  // namespace

CAnimationGraphicPage::CAnimationGraphicPage(CObjectPropDialog& dialog) : CObjectGraphicPage(dialog) {
  m_bSingleResource = 0;
  m_pDrawDlg = std::make_unique<CGraphDraw>(*this);
  // The dithering panel exists for the answers 2 and -1 alone. Elsewhere a null m_pDitherDlg means
  // "not offered", as a null m_pAOJoinDlg does for the list join.
  const int dither = GetPanel().IsPropSupport(prop::AnimationDither, 1, -1);
  if (dither == 2 || dither == -1) m_pDitherDlg = std::make_unique<CGraphDither>(*this);
  m_pResDlg = std::make_unique<CGraphPrjRes>(*this, FALSE);
  m_pAnimationDlg = std::make_unique<CGraphAnimation>(*this);
  if (GetPanel().IsPropSupport(CAOListAnalogJoin::kProperty, 0, -1) == 2)
    m_pAOJoinDlg = std::make_unique<CAOListAnalogJoin>(*this);
}

// Gives null when the slot is empty or holds another kind of panel, which is why the callers test
// the result before using it.
CGraphAnimation* CAnimationGraphicPage::GetFramePanel() const {
  return dynamic_cast<CGraphAnimation*>(m_pAnimationDlg.get());
}

void CAnimationGraphicPage::FillPropertyList() {
  const CDrawObj* object = GetObject();
  // Without an object the id is -1, which matches none of the classes, so just the base page's
  // tools are listed.
  const int id = object ? object->GetClassID() : -1;
  if (id == kAnimationClass || id == kBatteryClassId || id == kRfClassId) {
    AddTool("Animation Frame List");
    if (m_pDitherDlg) AddTool("Dithering");
    AddTool("Drawing");
    AddTool(GetResourcesToolName());
    if (m_pAOJoinDlg) AddTool("Animation List Analog Join");
  }
  CObjectGraphicPage::FillPropertyList();
}

void CAnimationGraphicPage::UpdateControls() {
  if (CGraphAnimation* frames = GetFramePanel(); frames && !frames->IsLevelShown()) frames->OnInitDialog();
  CObjectGraphicPage::UpdateControls();
  if (CDlgPosition* position = GetDialog().GetPositionDialog()) {
    // The order matters: OnStretchChanged may enable the size boxes, and the default object then
    // has to switch them off again.
    OnStretchChanged();
    if (GetDialog().IsDefaultObject()) position->EnableSizeBoxes(FALSE);
  }
  OnFilesConfirmed();
}

void CAnimationGraphicPage::UpdateImage() {
  CObjectGraphicPage::UpdateImage();
  m_bImageShown = TRUE;
  if (CGraphAnimation* frames = GetFramePanel()) frames->UpdateButtons();
  ShowValues();
}

void CAnimationGraphicPage::SetConfirmedFiles(const std::vector<CString>& files) { m_arrNewSelections = files; }

CString CAnimationGraphicPage::GetFileTitle(const CString& path) {
  const int separator = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
  return separator < 0 ? path : path.Mid(separator + 1);
}

void CAnimationGraphicPage::OnFilesConfirmed() {
  m_pImageRes.reset();
  m_strImageFile.Empty();
  m_strDisplayName.Empty();
  m_strSelectionsText.Empty();
  for (const CString& file : m_arrNewSelections) m_strSelectionsText += GetFileTitle(file) + "\r\n";
  m_bImageShown = FALSE;
  SetImageCaption("Image: New Selections");
  if (CGraphAnimation* frames = GetFramePanel()) frames->UpdateButtons();
  RepaintPreview();
  ShowValues();
}

void CAnimationGraphicPage::OnStretchChanged() {
  CDlgPosition* position = GetDialog().GetPositionDialog();
  const auto* draw = dynamic_cast<const CGraphDraw*>(m_pDrawDlg.get());
  const CDrawObj* object = GetObject();
  if (!position || !draw) return;
  // Size boxes need both a stretched picture and an object that is not locked; having no object
  // counts as not locked.
  position->EnableSizeBoxes(draw->GetStretch() != CGraphDraw::kNotStretched && !(object && object->IsLocked()));
}

void CAnimationGraphicPage::OnResourceSelected() {
  if (CGraphAnimation* frames = GetFramePanel()) frames->UpdateButtons();
  ShowValues();
}

// Writes straight into the object, without waiting for StoreAnimationPage; a non-zero mode is
// stored as 1.
void CAnimationGraphicPage::OnFillModeChanged(int mode) {
  if (CDrawObj* object = GetObject()) SetDialogField(*object, prop::FieldKeepAspect, mode ? 1 : 0);
}

void CAnimationGraphicPage::OnBrowse() {
  m_strImageFile = BrowseForFile();
  // The choice travels in m_arrNewSelections, not in the returned path, which this call empties
  // again. After a cancel the list is unchanged, so the earlier selection is what appears.
  OnFilesConfirmed();
  SelectToolStartingWith("Animation Frame List");
}

void CAnimationGraphicPage::OnClear() {
  m_pImageRes.reset();
  m_strImageFile.Empty();
  m_strDisplayName.Empty();
  // Unlike OnFilesConfirmed, clearing also forgets the chosen files. The frames already in the
  // frame panel are not removed here.
  m_arrNewSelections.clear();
  m_strSelectionsText.Empty();
  m_bImageShown = FALSE;
  RepaintPreview();
  SelectToolStartingWith("Animation Frame List");
  if (CGraphAnimation* frames = GetFramePanel()) frames->UpdateButtons();
  ShowValues();
}

BOOL CAnimationGraphicPage::IsAnimationListFile(const CString& path) {
  const CString name = GetFileTitle(path);
  return name.GetLength() >= 3 && name.Right(3).CompareNoCase(".ao") == 0 ? TRUE : FALSE;
}

// Reads an .ao file as an INI file and replaces m_arrNewSelections with the frames it names.
// Returns the first named frame, or an empty string when the file, its Max entry, the object or
// the document is missing; in those cases the old selection is kept.
CString CAnimationGraphicPage::LoadAnimationList(const CString& path, const CString& builtInFolder) {
  if (!GetObject() || !GetDocument() || !CGraphFileDlg::PathExists(path, FALSE)) return CString();
  const CString max = ProfileText("Image Props", "Max", path, 10);
  if (max.IsEmpty()) return CString();
  CString folder = builtInFolder + "\\";
  const CString sub = ProfileText("SubFolder", "Dir", path, 200);
  if (!sub.IsEmpty()) folder += sub;
  m_arrNewSelections.clear();
  CString first;
  const int last = std::atoi(max.GetString());
  // Max is the last index, not a count. With Max=2 and no entry for 1, the list becomes frame 0,
  // kNoFrame, frame 2, so later frames keep their positions.
  for (int i = 0; i <= last; ++i) {
    const CString value = ProfileText("Images List", std::to_string(i).c_str(), path, 200);
    if (value.IsEmpty()) {
      m_arrNewSelections.push_back(kNoFrame);
      continue;
    }
    m_arrNewSelections.push_back(folder + "\\" + value);
    if (first.IsEmpty()) first = m_arrNewSelections.back();
  }
  return first;
}

CString CAnimationGraphicPage::BrowseForFile() {
  // The saved TypeIndex is a position in this list, so reordering or inserting entries changes
  // what a number already in the settings file selects.
  CString filter = "Bitmap Files (*.BMP)|*.bmp|PCX Files (*.PCX)|*.pcx|";
  filter += "DIB Files (*.DIB)|*.dib|JPEG Files (*.JPG)|*.jpg|";
  filter += "PNG Files (*.PNG)|*.png|";
  filter += "GIF Files (*.GIF)|*.gif|";
  filter += "Animation List Files (*.AO)|*.ao|";
  filter += "All Graphic Files (*.BMP;*.PCX;*.DIB;*.JPG;*.PNG;*.GIF;*.AO)|*.bmp;*.pcx;*.dib;*.jpg;*.png;*.gif;*.ao||";
  const CString ini = GetDialog().GetSettingsFile();
  CGraphFileDlg dialog(TRUE, CString(), CString(),
                       CGraphFileDlg::kHideReadOnly | CGraphFileDlg::kAllowMultiSelect | CGraphFileDlg::kPathMustExist |
                           CGraphFileDlg::kFileMustExist | CGraphFileDlg::kNoNetworkButton | CGraphFileDlg::kExplorer,
                       filter, GetTitle(), CGraphFileDlg::kModeImageList, this);
  dialog.SetFilterIndex(static_cast<int>(GetPrivateProfileInt("Graphics", "TypeIndex", 7, ini)));
  dialog.SetInitialFolder(GetInitialFolder(GetImageFile()));
  dialog.SetHelpTopic(kImageListHelpTopic);
  IGraphicPageHost* host = GetHost();
  const std::optional<CString> answer = host ? host->RunGraphicFileDialog(dialog) : std::nullopt;
  // A null host ends here as well, just like a cancelled dialog, so the code below can use host
  // without testing it.
  if (!answer) {
    m_bBrowsed = 0;
    return GetDisplayName();
  }
  m_bBrowsed = 1;
  std::vector<CString> paths = dialog.GetChosenPaths();
  if (paths.empty()) paths.push_back(*answer);
  CString result;
  std::vector<CString> collected;
  for (const CString& path : paths) {
    if (IsAnimationListFile(path)) {
      // An animation list is taken alone.
      result = LoadAnimationList(path, host->GetBuiltInImagesFolder());
      // Pictures collected before the list was met are dropped; otherwise the block below would
      // overwrite the frames LoadAnimationList has just put in m_arrNewSelections.
      collected.clear();
      break;
    }
    if (CGraphFileDlg::PathExists(path, FALSE)) collected.push_back(path);
  }
  if (!collected.empty()) {
    // With the dialog's own order the result is its first file; otherwise the collected order is
    // kept and the result is the last file.
    if (dialog.IsInSelectionOrder(collected)) {
      SetConfirmedFiles(dialog.GetSelectionOrder());
      result = m_arrNewSelections.front();
    } else {
      SetConfirmedFiles(collected);
      result = collected.back();
    }
    host->ShowPngWarning(result);
  }
  CString number;
  // After an .ao list, result is the first frame it names, so that frame's type and folder are
  // remembered, not the list's. An empty result still updates the type but leaves the folder
  // alone.
  number.Format("%d", FilterIndexOf(result));
  WritePrivateProfileString("Graphics", "TypeIndex", number, ini);
  if (!result.IsEmpty())
    WritePrivateProfileString("Folders", "LastGraphicsDirSelected", AnimationFolderOf(result), ini);
  if (CGraphPrjRes* resources = GetResourcesPanel()) resources->SyncSelection(TRUE);
  return result;
}

// ---- The dialog's transfers -----------------------------------------------------------------------

namespace {

// The size mode the page stores for a stretched picture (any mode but 0
// draws the picture into the object's rectangle).
constexpr int kStretchedSizeMode = 1;
// The off value is -1, not 0. Loading compares with 1, so a stored 0 and a stored -1 both show as
// off.
constexpr int kKeepAspectOnRotation = 1, kFreeOnRotation = -1;

}  // namespace

void LoadAnimationPage(CAnimationGraphicPage& page, CDrawObj& object) {
  auto* animation = dynamic_cast<CAnimatedObject*>(&object);
  if (!animation) return;
  if (auto* draw = dynamic_cast<CGraphDraw*>(page.GetDrawingPanel())) {
    // Different non-zero size modes are not kept apart: a mode of 2 loads as stretched and is
    // stored back as 1.
    draw->SetStretch(DialogField(object, prop::FieldAnimationSizeMode) != 0);
    draw->SetKeepAspect(DialogField(object, prop::FieldKeepAspect));
    draw->SetKeepAspectOnRotation(DialogField(object, prop::FieldAnimationFillMode) == kKeepAspectOnRotation);
  }
  if (auto* dither = dynamic_cast<CGraphDither*>(page.GetDitherPanel())) {
    dither->SetEnabled(DialogField(object, prop::FieldDither));
    dither->SetMethod(DialogField(object, prop::FieldDitherStyle));
  }
  page.SetCompress(DialogField(object, prop::FieldCompressed));
  page.Set16Bits(DialogField(object, prop::FieldAnimationHighColour));
  if (CAOListAnalogJoin* listJoin = page.GetListJoinPanel())
    listJoin->SetJoin(DialogField(object, prop::ToolAnimationListJoin));
  if (CGraphAnimation* frames = page.GetFramePanel()) {
    // The panel is emptied before the object's frames are added, so a second load does not double
    // them. InitFrames comes after the last frame is in.
    frames->ClearFrames();
    for (int i = 0; i < animation->GetFrameCount(); ++i) frames->AddFrame(animation->GetFrameName(i));
    frames->InitFrames();
  }
}

// Counterpart of LoadAnimationPage. With closing FALSE it refreshes the object for the open
// dialog; with TRUE it makes the result lasting. If the object is no animation or the frame panel
// is missing, nothing is written at all.
void StoreAnimationPage(const CAnimationGraphicPage& page, CDrawObj& object, BOOL closing) {
  auto* animation = dynamic_cast<CAnimatedObject*>(&object);
  const CGraphAnimation* frames = page.GetFramePanel();
  if (!animation || !frames) return;
  if (const auto* draw = dynamic_cast<const CGraphDraw*>(page.GetDrawingPanel())) {
    SetDialogField(object, prop::FieldAnimationSizeMode,
                   draw->GetStretch() != CGraphDraw::kNotStretched ? kStretchedSizeMode : 0);
    SetDialogField(object, prop::FieldKeepAspect, draw->GetKeepAspect() ? 1 : 0);
    if (draw->IsRotationShown())
      SetDialogField(object, prop::FieldAnimationFillMode,
                     draw->GetKeepAspectOnRotation() ? kKeepAspectOnRotation : kFreeOnRotation);
  }
  if (const auto* dither = dynamic_cast<const CGraphDither*>(page.GetDitherPanel())) {
    SetDialogField(object, prop::FieldDither, dither->IsEnabled());
    SetDialogField(object, prop::FieldDitherStyle, dither->GetMethod());
  }
  SetDialogField(object, prop::FieldCompressed, page.GetCompress());
  SetDialogField(object, prop::FieldAnimationHighColour, page.Get16Bits());
  if (const CAOListAnalogJoin* listJoin = page.GetListJoinPanel())
    SetDialogField(object, prop::ToolAnimationListJoin, listJoin->GetJoin());
  CPrjDoc* document = page.GetDocument();
  // Pictures are added to or removed from the project just when there is a document and no theme
  // is being edited.
  const BOOL project = document && !page.GetEditedTheme();
  animation->ClearFrameNames();
  // With OK the frames let go of the preview's temporary pictures first, so
  // that they find the project's own ones.
  if (closing && project) {
    // The name list is empty at this point, so loading releases the old pictures. Their reference
    // counts must fall before the removal pass, which skips anything still referenced.
    animation->LoadFrameResources();
    RemoveUnusedTemporaryPictures(*document);
  }
  // The temporary pictures added here are held until the frames hold them
  // (a picture added later would otherwise drop an earlier one nobody shows).
  std::vector<std::unique_ptr<CResContainer>> held;
  for (int i = 0; i < frames->GetFrameCount(); ++i) {
    const CString path = frames->GetFramePath(i);
    // Pictures are matched by file title alone. C:\a\x.png and C:\b\x.png are both "x.png", so the
    // second one finds the first and is not added.
    const CString name = CAnimationGraphicPage::GetFileTitle(path);
    // A file from outside becomes one of the project's pictures with OK
    // (a theme's style takes it into the theme's graphics instead); while
    // the dialog is open a temporary one shows it on the page.
    if (project && !document->FindResource(CResourceItem::kImage, name) && CGraphFileDlg::PathExists(path, FALSE)) {
      // For a new C:\pics\fan.png, OK adds a lasting picture. While the dialog is open a temporary
      // one is added, and the next store finds it by name and adds no second copy.
      if (closing) {
        document->AddResource(CResourceItem::kImage, path, FALSE);
      } else if (!document->FindImageResource(name, FALSE)) {
        if (CResourceItem* temporary = document->AddResource(CResourceItem::kImage, path, TRUE)) {
          held.push_back(std::make_unique<CResContainer>());
          held.back()->BindOwned(&object, temporary);
        }
      }
    }
    animation->AddFrameName(name);
  }
  // The frames find their pictures in the project (which takes in those
  // it lacks), except while a theme's style is edited.
  if (!document || !page.GetEditedTheme()) animation->LoadFrameResources();
  // Comes after LoadFrameResources, because until then these containers may be the sole holders of
  // the temporary pictures.
  held.clear();
  // A second pass, since temporaries can be left without references once the frames have settled
  // on their final pictures.
  if (closing && project) RemoveUnusedTemporaryPictures(*document);
  object.Invalidate();
}

}  // namespace qv::objdialogs

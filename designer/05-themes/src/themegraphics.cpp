// The graphics of a theme: adding, releasing, reloading and finding them,
// their sharing through the program's pool, and the browser panel type's
// graphic files.
#include <filesystem>
#include <system_error>
#include <vector>

#include "qvcore/paths.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/imagefiles.h"
#include "qvmodel/pathname.h"
#include "qvmodel/propstate.h"
#include "qvthemes/objectlooks.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/thememgr.h"
#include "qvthemes/themeproject.h"
#include "qvthemes/themeres.h"

namespace {

// The folder is dropped because a theme tells its graphics apart by file name: "a\lamp.bmp" and
// "b\lamp.bmp" mean the same graphic.
CString FileNameOf(const CString& path) { return CPathName(path).GetFileName(); }

}  // namespace

CThemeRes* CTheme::FindGraphic(const CString& path) const {
  if (path.IsEmpty()) return nullptr;
  const CString name = FileNameOf(path);
  for (POSITION pos = m_graphics.GetHeadPosition(); pos;) {
    auto* graphic = static_cast<CThemeRes*>(m_graphics.GetNext(pos));
    if (graphic->GetName().CompareNoCase(name) == 0) return graphic;
  }
  return nullptr;
}

// Counts one more use of a graphic, taking it from this theme, then from the program's pool, then
// from the given object or the file. Null is also the result when an existing graphic was used, so
// it doesn't mean failure. The theme takes over a given graphic only if that pointer is returned;
// otherwise it stays the caller's.
CThemeRes* CTheme::AddGraphic(const CString& path, COLORREF* first, COLORREF* second, CThemeRes* given) {
  if (path.IsEmpty()) return nullptr;
  const CString name = FileNameOf(path);
  for (POSITION pos = m_graphics.GetHeadPosition(); pos;) {
    auto* graphic = static_cast<CThemeRes*>(m_graphics.GetNext(pos));
    if (graphic->GetName().CompareNoCase(path) != 0 && graphic->GetName().CompareNoCase(name) != 0) continue;
    if (first) *first = graphic->GetFirstColor();
    if (second) *second = graphic->GetSecondColor();
    graphic->AddUse(1, m_pOwner);
    return nullptr;
  }
  // A theme without a project keeps its graphics to itself here, even if a pool can be reached.
  CThemeResPool* pool = m_pOwner ? GraphicPool() : nullptr;
  if (pool) {
    if (CThemeRes* pooled = pool->FindByName(name)) {
      CThemeMgr* manager = m_pOwner->GetProjectThemeMgr();
      std::vector<BYTE> data;
      int format = 0;
      if (manager && manager->IsRedefiningStyle() && m_pOwner->GetProjectImageData(name, data, format)) {
        // The style is being redefined from the project: the pooled graphic
        // takes the project's picture.
        std::unique_ptr<CImageResource> image;
        NewImageResource(image, name.GetString());
        if (image->SetData(std::move(data))) {
          image->SetFileName(name);
          pooled->SetImage(std::move(image), format);
        }
      }
      // The theme's list holds the pooled object itself, so the same graphic can stand in several
      // lists. It must be given back through the pool and not simply deleted.
      m_graphics.AddTail(pooled);
      pooled->AddUse(1, m_pOwner);
      if (first) *first = pooled->GetFirstColor();
      if (second) *second = pooled->GetSecondColor();
      return nullptr;
    }
  }
  std::unique_ptr<CThemeRes> owned;
  CThemeRes* graphic = given;
  if (!graphic) {
    owned = std::make_unique<CThemeRes>();
    graphic = owned.get();
    graphic->LoadFromFile(path, first, second);
  }
  graphic->SetTotalUseCount(1);
  // Stored without its folder, as FindGraphic compares bare file names.
  graphic->SetName(name);
  if (pool) {
    // The pool holds no graphic of the name (see above): the graphic joins
    // it, or stays the theme's own.
    if (CThemeRes* pooled = pool->Merge(graphic, m_pOwner)) {
      m_graphics.AddTail(pooled);
      return nullptr;  // the caller's graphic (or ours, deleted with owned) stays out
    }
  }
  // The list owns the graphic from here on. For a given graphic, owned is empty and this does
  // nothing.
  owned.release();
  m_graphics.AddTail(graphic);
  ExportWebGraphic(graphic);
  return graphic;
}

// The counterpart of AddGraphic: takes one use off and drops the graphic when none is left. With a
// project its own count decides, since other projects may still use the same graphic; without one
// the total count does.
void CTheme::ReleaseGraphic(const CString& path) {
  if (path.IsEmpty()) return;
  const CString name = FileNameOf(path);
  for (POSITION pos = m_graphics.GetHeadPosition(); pos;) {
    // GetNext moves pos on, so the graphic's own position is kept for RemoveAt.
    const POSITION at = pos;
    auto* graphic = static_cast<CThemeRes*>(m_graphics.GetNext(pos));
    if (graphic->GetName().CompareNoCase(name) != 0) continue;
    graphic->ReleaseUse(1, m_pOwner);
    if (m_pOwner) {
      if (graphic->GetOwnerUseCount(m_pOwner) <= 0) {
        m_graphics.RemoveAt(at);
        CThemeResPool* pool = GraphicPool();
        if (!pool) {
          delete graphic;
          return;
        }
        // Gone from this theme's list but still used elsewhere, so the pool keeps the object.
        if (graphic->GetTotalUseCount() > 0 && pool->Contains(graphic)) return;
        if (pool->Release(graphic, m_pOwner)) delete graphic;
      }
      return;
    }
    if (graphic->GetTotalUseCount() <= 0) {
      m_graphics.RemoveAt(at);
      delete graphic;
    }
    return;
  }
}

// Adds or releases one use for each name. When adding, the graphic's two colours are also copied
// into those states of the style that show it.
void CTheme::UpdateStyleGraphics(CDrawObj* style, const CStringArray* names, BOOL add) {
  if (!names) return;
  if (!add) {
    for (const CString& name : *names) ReleaseGraphic(name);
    return;
  }
  for (const CString& name : *names) {
    COLORREF first = 0;
    COLORREF second = 0;
    AddGraphic(name, &first, &second);
    if (!style) continue;
    CDrawObjPropState* states[] = {style->GetInactivePropState(0), style->GetActivePropState(0),
                                   style->GetInactiveThemePropState(0), style->GetActiveThemePropState(0)};
    for (CDrawObjPropState* state : states) {
      // States showing another picture keep their colours. The names are compared as they stand,
      // folder and case included.
      if (!state || state->GetImageName() != name) continue;
      state->SetForeColor(first);
      state->SetBackColor(second);
    }
  }
}

// Reads the file again into the same object, so everything that points to the graphic sees the new
// picture. The lookup uses the file name, the loading the whole path; a graphic not in the theme
// is not added.
CThemeRes* CTheme::ReloadGraphic(const CString& path, COLORREF* first, COLORREF* second) {
  if (path.IsEmpty()) return nullptr;
  CThemeRes* graphic = FindGraphic(path);
  if (!graphic) return nullptr;
  const int uses = graphic->GetTotalUseCount();
  graphic->LoadFromFile(path, first, second);
  // A reload changes the picture, not how often it is used.
  graphic->SetTotalUseCount(uses);
  return graphic;
}

// Returns a new picture that the caller owns, or null if the theme has no such graphic. With
// asStored the dithering and colours are not used; the bit depth is ignored in both cases.
std::unique_ptr<CImageResource> CTheme::FindGraphicImage(const CString& path, BOOL dither, int /*bitDepth*/,
                                                         COLORREF first, COLORREF second, BOOL asStored) const {
  const CThemeRes* graphic = FindGraphic(path);
  if (!graphic) return nullptr;
  if (asStored) return graphic->CreateImageCopy();
  return graphic->CreateConvertedImage(dither, 0, first, second);
}

// Counts afresh from the styles, without looking at the stored counts, which lets SyncGraphics
// correct them.
int CTheme::CountGraphicUses(CThemeRes* graphic) {
  int uses = 0;
  for (POSITION pos = m_styles.GetHeadPosition(); pos;)
    uses += qv::themes::CountImageUses(*static_cast<CDrawObj*>(m_styles.GetNext(pos)), graphic->GetName());
  return uses;
}

// Brings the list in line with the styles: counts are set anew, unused graphics leave, and those
// not yet shared go into the pool. GetPrev has already moved pos to the predecessor, so the
// current entry can be removed or replaced during the walk.
void CTheme::SyncGraphics() {
  CThemeResPool* shared = GraphicPool();
  for (POSITION pos = m_graphics.GetTailPosition(); pos;) {
    const POSITION at = pos;
    auto* graphic = static_cast<CThemeRes*>(m_graphics.GetPrev(pos));
    // The layout picture is kept apart because CountGraphicUses looks at styles alone; a count of
    // 0 would remove it.
    if (!m_strLayoutFileName.IsEmpty() && graphic->GetName().CompareNoCase(m_strLayoutFileName) == 0) {
      if (!shared || !shared->Contains(graphic)) graphic->SetTotalUseCount(1);
      continue;
    }
    const int uses = CountGraphicUses(graphic);
    if (!shared) {
      // Without a program the graphics stay the theme's own: only their
      // counts are brought up to date.
      if (uses > 0) {
        graphic->SetTotalUseCount(uses);
        continue;
      }
      m_graphics.RemoveAt(at);
      delete graphic;
      continue;
    }
    CThemeResPool& pool = *shared;
    if (pool.Contains(graphic)) {
      // Already shared: only this project's count is brought up to date.
      const int previous = graphic->GetOwnerUseCount(m_pOwner);
      // The project's old share was read above, before its owner entry goes. It is then taken off
      // and the new count added: with an old share of 2 and 3 uses now, the total rises by 1 and
      // the uses of other projects stay.
      graphic->RemoveOwner(m_pOwner);
      graphic->ReleaseUse(previous, nullptr);
      if (uses > 0) {
        graphic->AddUse(uses, m_pOwner);
        continue;
      }
      m_graphics.RemoveAt(at);
      if (pool.Release(graphic, m_pOwner)) delete graphic;
      continue;
    }
    // The graphic leaves its place and comes back to it, shared.
    const POSITION before = pos;  // its predecessor, null at the head
    m_graphics.RemoveAt(at);
    if (uses == 0) {
      // The pool doesn't know this graphic, so the theme alone owns it and deletes it directly.
      delete graphic;
      continue;
    }
    graphic->SetTotalUseCount(uses);
    // A result from Merge means that the pool has its own graphic for this one: ours is deleted
    // and the pooled one takes its place in the list.
    if (CThemeRes* pooled = pool.Merge(graphic, m_pOwner)) {
      delete graphic;
      graphic = pooled;
    }
    // The predecessor hasn't been visited yet, so its position is still valid and the order of the
    // list is kept.
    if (before)
      m_graphics.InsertAfter(before, graphic);
    else
      m_graphics.AddHead(graphic);
  }
}

// Empties the list. Release returning true hands the object back to be deleted; otherwise the pool
// goes on holding it. Without a pool the theme deletes each graphic itself.
void CTheme::ReleaseGraphicsToPool() {
  CThemeResPool* pool = GraphicPool();
  while (!m_graphics.IsEmpty()) {
    auto* graphic = static_cast<CThemeRes*>(m_graphics.RemoveTail());
    if (!pool || pool->Release(graphic, m_pOwner)) delete graphic;
  }
}

// Graphics that may be shared must go back through the pool, as another theme's list can still
// point to them; deleting directly is left to a theme that is neither pooled nor in a project.
void CTheme::DeleteGraphics() {
  if (m_bPooled || m_pOwner) {
    ReleaseGraphicsToPool();
    return;
  }
  while (!m_graphics.IsEmpty()) delete m_graphics.RemoveHead();
}

// Appends in list order and doesn't clear the array first.
void CTheme::FillGraphicList(CStringArray& names) const {
  for (POSITION pos = m_graphics.GetHeadPosition(); pos;)
    names.Add(static_cast<CThemeRes*>(m_graphics.GetNext(pos))->GetName());
}

// ---- Graphics as files -------------------------------------------------------------------------

CThemeResPool* CTheme::GraphicPool() const {
  qv::themes::CProgramThemes* themes = GetProgramThemes();
  return themes ? &themes->GetGraphicPool() : nullptr;
}

// Creates the folder if it isn't there, so asking for the path can change the disk. An empty
// result means that there is no place to write, and the callers then skip the export.
CString CTheme::GraphicsFolder(const CString& panelType) const {
  const CString panelFolder = GetThemeFolder(panelType);
  if (panelFolder.IsEmpty()) return CString();
  const std::optional<CString> folder = qv::ConfinedJoin(panelFolder, "Graphics");
  if (!folder) return CString();
  if (!FolderExists(*folder, TRUE) && mkdir32(*folder) != 0) return CString();
  return *folder;
}

void CTheme::ExportWebGraphics() {
  if (GetPanelCode(m_strPanelType) == 2) ExtractGraphics();
}

void CTheme::ExtractGraphics() {
  // Returns before GraphicsFolder is called, so a theme without graphics doesn't create an empty
  // folder.
  if (m_graphics.IsEmpty()) return;
  const CString folder = GraphicsFolder(m_strPanelType);
  if (folder.IsEmpty()) return;
  for (POSITION pos = m_graphics.GetHeadPosition(); pos;) {
    auto* graphic = static_cast<CThemeRes*>(m_graphics.GetNext(pos));
    // A name that can't be joined inside the folder is skipped, and the other graphics are still
    // written.
    if (const std::optional<CString> path = qv::ConfinedJoin(folder, graphic->GetName())) graphic->SaveToFile(*path);
  }
}

// Writes a single graphic, under the same panel code condition as ExportWebGraphics. AddGraphic
// calls it for a graphic that enters as a new object, so its file appears at once.
void CTheme::ExportWebGraphic(CThemeRes* graphic) {
  if (!graphic || GetPanelCode(m_strPanelType) != 2) return;
  const CString folder = GraphicsFolder(m_strPanelType);
  if (folder.IsEmpty()) return;
  // The mark covers just this save and is taken off again even if the name is refused.
  graphic->SetExporting(TRUE);
  if (const std::optional<CString> path = qv::ConfinedJoin(folder, graphic->GetName())) graphic->SaveToFile(*path);
  graphic->SetExporting(FALSE);
}

// Converts each graphic unless its .jpg twin is already in the theme. With both "lamp.bmp" and
// "lamp.jpg" present, the latter gets one more use and the former is dropped.
void CTheme::ConvertGraphicsToJpeg() {
  // Graphics to drop are collected and removed after the walk, so that the list doesn't lose
  // entries while it is being walked.
  std::vector<CThemeRes*> replaced;
  for (POSITION pos = m_graphics.GetTailPosition(); pos;) {
    auto* graphic = static_cast<CThemeRes*>(m_graphics.GetPrev(pos));
    const CString& name = graphic->GetName();
    // Looks at the last three letters: "LAMP.JPG" is left alone, while "lamp.jpeg" ends in "peg"
    // and goes on to become "lamp.jpg".
    if (name.Right(3).CompareNoCase("jpg") == 0) continue;
    CPathName jpeg(name);
    jpeg.SetExtension("jpg");
    if (CThemeRes* existing = FindGraphic(jpeg.GetPath())) {
      existing->AddUse(1, nullptr);
      replaced.push_back(graphic);
    } else {
      graphic->ConvertToJpeg(GetThemeFolder("BROWSER"));
    }
  }
  CThemeResPool* pool = m_pOwner ? GraphicPool() : nullptr;
  for (CThemeRes* graphic : replaced) {
    m_graphics.RemoveAt(m_graphics.Find(graphic));
    if (!pool || pool->Release(graphic, m_pOwner)) delete graphic;
  }
}

// Deletes the files directly in the folder; subfolders and their contents stay. Files that can't
// be deleted are passed over without a message.
void CTheme::ClearBrowserGraphics() const {
  const CString folder = GetThemeFolder("BROWSER/Graphics");
  if (folder.IsEmpty() || !FolderExists(folder, TRUE)) return;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(qv::NativePath(folder), ec))
    if (entry.is_regular_file(ec)) std::filesystem::remove(entry.path(), ec);
}

// Saves the layout picture under the theme's name, so a theme called "Blue" gives "Blue.jpg". It
// works for themes outside a project, and an empty folder argument stands for the folder of the
// panel type.
BOOL CTheme::SaveLayoutPicture(const CString& folder) {
  if (m_pOwner || !IsValidFileName(m_strName)) return FALSE;
  const CString f = folder.IsEmpty() ? GetThemeFolder(m_strPanelType) : folder;
  if (f.IsEmpty()) return FALSE;
  CThemeRes* graphic = FindGraphic(m_strLayoutFile);
  if (!graphic) return FALSE;
  return graphic->SaveToFile(qv::JoinPath(f, m_strName + ".jpg"));
}

// The project's working folder of the rich-page platform: the folder with
// its sub folders, the media placed in it one by one, the pictures a
// record brought from elsewhere registered with the project, and the
// export of every page, control and image resource into it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

#include <tinyxml.h>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcore/paths.h"
#include "qvdocument/actions.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvmodel/convertwarning.h"
#include "qvmodel/pathname.h"
#include "qvpanelcaps/pnl.h"
#include "qvprogress/progresswnd.h"
#include "qvproperties/property.h"
#include "qvxml/xmlread.h"
#include "richpanelchecks.h"

namespace fs = std::filesystem;

using qv::document::detail::PanelAllows;
using qv::document::detail::RoomFor;
using qv::document::detail::RowValue;

namespace {

// CopyMediaToPelixFolder returns this text in place of a path when it fails, so its result must be
// compared with it before it is used as a file name.
constexpr const char kFailed[] = "ERROR!";
// CopyMediaToPelixFolder spells "images", "sounds", "swfs" and "controls" out again when it builds
// a destination, so a name changed here must change there too, or the copies go to a folder that
// was not created.
constexpr const char* kSubFolders[] = {"images", "icons", "themes", "controls", "sounds", "swfs"};
// The quality factor the export asks of a JPEG: on the imaging kit's scale
// 2 is the finest and 255 the smallest file; our encoder takes a quality
// from 1 (smallest) to 100 (finest), to which the factor is mapped
// linearly.
constexpr int kJpegQualityFactor = 16;
// The division is in whole numbers: factor 2 gives 100, factor 255 gives 100 - 99 = 1, and the
// export's 16 gives 14 * 99 / 253 = 5, hence quality 95.
constexpr int JpegQuality(int factor) { return 100 - (factor - 2) * 99 / 253; }
// A control movie's shared library in the system controls folder.
constexpr const char kSharedLibrary[] = "BaseObjectsRSL.swf";

// The last `count` characters of the text in lower case.
CString LowerTail(const CString& text, int count) {
  // A text no longer than count is taken whole, so "a.b" with count 4 stays "a.b". With count 4,
  // "Logo.PNG" gives ".png", which lets the callers compare endings without regard to case.
  CString tail = text.GetLength() > count ? text.Right(count) : text;
  tail.MakeLower();
  return tail;
}

// Joined to a folder, an empty name or "." would mean the folder itself and ".." the one above it,
// so none of them may name a file to be written.
bool UsableFileName(const CString& name) { return !name.IsEmpty() && name != "." && name != ".."; }

// Copies the file over any file at the destination.
bool CopyReplacing(const CString& source, const CString& destination) {
  // The error_code forms keep a missing or locked file from throwing; the caller gets false
  // instead.
  std::error_code error;
  const fs::path from(qv::NativePath(source)), to(qv::NativePath(destination));
  // A source that already is the destination counts as copied, because copy_file reports an error
  // when both paths name the same file. When the destination does not exist yet the comparison may
  // set the error, which is cleared before the real copy.
  if (fs::equivalent(from, to, error)) return true;
  error.clear();
  return fs::copy_file(from, to, fs::copy_options::overwrite_existing, error) && !error;
}

// A file already there is cut to nothing first. The folder must exist, since opening the stream
// does not create one.
bool WriteBytes(const CString& path, const char* data, std::size_t size) {
  std::ofstream out(qv::NativePath(path), std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(data, static_cast<std::streamsize>(size));
  return out.good();
}

// The image in the form its file name's ending asks for: "bmp" 8 bits per
// pixel, "jpg" JPEG, "png" 32 bits per pixel, any other ending (and
// "pcx") 24-bit PCX. The imaging layer has no metafile writer, so "wmf"
// takes the PCX form of the unknown endings.
bool EncodeForEnding(qv::image::Image image, const CString& ending, std::vector<std::uint8_t>& bytes) {
  // The image arrives by value, so reducing or raising its depth here leaves the caller's picture
  // as it was.
  if (ending == "bmp") {
    // A picture with a palette of up to 256 entries keeps its own colours; one without a palette,
    // or with a larger one, is reduced to 256 colours without dithering.
    if (!image.HasPalette() || image.Palette().size() > 256)
      qv::image::ApplyPalette(image, qv::image::MakePalette(image, 256), 8, qv::image::Dither::None);
    return qv::image::EncodeBmp(image, bytes);
  }
  if (ending == "jpg") return qv::image::EncodeJpeg(image, JpegQuality(kJpegQualityFactor), bytes);
  if (ending == "png") {
    // A palette picture is brought to full colour before the PNG encoder gets it; one without a
    // palette goes in unchanged.
    if (image.HasPalette()) image.IncreaseBpp24();
    return qv::image::EncodePng(image, bytes);
  }
  return qv::image::EncodePcx(image, bytes);
}

}  // namespace

// ---- The folder -----------------------------------------------------------------------------

CString CPrjDoc::GetPelixProjectFolder() {
  // The folder is worked out anew on each call, from the project's title and the Kelvo controls
  // folder. An empty result means there is no usable folder, and the methods that write or delete
  // here test for it first.
  const CString title = CPathName(GetProjectFilePath()).GetFileTitle();
  // The title is a file name: it never names a folder above the Pelix one.
  if (!UsableFileName(title) || title.FindOneOf("/\\") >= 0) return CString();
  const CString temp = GetKelvo().ControlsFolder(2);
  if (temp.IsEmpty()) return CString();
  return qv::JoinPath(qv::JoinPath(temp, "Pelix"), title);
}

// The outcome of create_directories is not used: what counts is whether a folder stands at the
// path afterwards. A folder that existed before therefore gives TRUE, while a plain file of the
// same name gives FALSE.
BOOL CPrjDoc::CreateFolderPath(const CString& path) {
  if (path.IsEmpty()) return FALSE;
  std::error_code error;
  const fs::path folder(qv::NativePath(path));
  fs::create_directories(folder, error);
  return fs::is_directory(folder, error) ? TRUE : FALSE;
}

// Calling this again is harmless, because create_directory does not treat an existing folder as an
// error. That is why CopyMediaToPelixFolder can call it before each file. A sub folder that cannot
// be made is passed over here and shows up later as a failed write.
void CPrjDoc::EnsurePelixProjectFolder() {
  const CString folder = GetPelixProjectFolder();
  if (folder.IsEmpty() || !CreateFolderPath(folder)) return;
  for (const char* sub : kSubFolders) {
    std::error_code error;
    fs::create_directory(fs::path(qv::NativePath(folder)) / sub, error);
  }
}

void CPrjDoc::RemovePelixProjectFolder() {
  const CString folder = GetPelixProjectFolder();
  if (folder.IsEmpty()) return;
  // The contents go first because fs::remove deletes a directory only when it is empty. If
  // something inside could not be deleted, the folder stays and the error is dropped.
  DeleteFolderContents(folder);
  std::error_code error;
  fs::remove(fs::path(qv::NativePath(folder)), error);
}

// ---- One media file -------------------------------------------------------------------------

CString CPrjDoc::CopyMediaToPelixFolder(mySWF* object, const CString& source, int kind) {
  // The kind picks the route: 47 copies a sound, 36 copies a movie to "swfs", 1 finds the library
  // of a control movie, and the other kinds write a picture from the project's resources. The
  // record may be null except for kind 1, which fails without one. The result is the path in use
  // or the failure text.
  if (m_bProgressShown && m_progressWnd) m_progressWnd->PeekAndPump();
  EnsurePelixProjectFolder();
  const CString folder = GetPelixProjectFolder();
  // Only the file name of the source is used, whichever separator it has.
  const CString name = qv::FileNameOf(source);
  if (folder.IsEmpty() || !UsableFileName(name)) return kFailed;
  const CString ending = LowerTail(name, 4);
  // The ending decides the folder: "intro.mp3" goes to "sounds" and "logo.png" to "images". Kinds
  // 36 and 1 choose their own place below.
  const CString mediaFolder = qv::JoinPath(folder, ending == ".mp3" || ending == ".mp4" ? "sounds" : "images");
  CString destination = qv::JoinPath(mediaFolder, name);
  // This path is provisional: the picture route below clears it when the project has no such
  // resource, or replaces it with one built from the resource's own name.
  if (object && kind == 0) object->ImagePath = destination;
  switch (kind) {
    case 47:
      // The record gets the path before the copy is tried, so it names the destination even when
      // the copy fails; the return value tells the two apart.
      if (object) object->SoundPath = destination;
      return CopyReplacing(source, destination) ? destination : CString(kFailed);
    case 36:
      destination = qv::JoinPath(qv::JoinPath(folder, "swfs"), name);
      if (object) object->SwfPath = destination;
      return CopyReplacing(source, destination) ? destination : CString(kFailed);
    case 1: {
      if (!object) return kFailed;
      // For a record whose name ends in ".swf" only the path in the project's "controls" folder is
      // worked out: nothing is copied and the record is not changed.
      if (LowerTail(object->Name, 4) == ".swf") return qv::JoinPath(qv::JoinPath(folder, "controls"), name);
      const CString system = GetKelvo().ControlsFolder(0);
      if (system.IsEmpty()) return kFailed;
      const CString library = qv::JoinPath(qv::JoinPath(system, "controls"), kSharedLibrary);
      std::error_code error;
      // The shared library is written from the record's data only when the system folder lacks it,
      // so a library already there is not replaced by what one record carries.
      if (!fs::exists(fs::path(qv::NativePath(library)), error)) {
        // The movie's data, as far as the record holds it.
        const int length = std::min(object->LegacyDataLength, object->LegacyData.GetLength());
        // Taking the smaller length keeps the write inside the buffer: a record that declares 5000
        // bytes but holds 1200 writes 1200.
        if (length > 0) WriteBytes(library, object->LegacyData.GetString(), static_cast<std::size_t>(length));
      }
      object->SetLibraryPath(library);
      return library;
    }
    default: break;
  }
  // A picture is looked up among the project's resources by file name and written from the
  // resource's data, not copied from the source path. It must be registered with the project
  // first, as ReimportKelvoImages does.
  CResourceItem* resource = FindResource(CResourceItem::kImage, name);
  if (!resource) {
    // A record whose picture the project does not have loses both the name and the path, so it
    // does not go on pointing to a file that was not exported. For other kinds the record is left
    // alone.
    if (object && kind == 0) {
      object->ImageFile.Empty();
      object->ImagePath.Empty();
    }
    return kFailed;
  }
  // From here on the resource's own file name counts: it names the written file, and its ending
  // selects the encoding.
  const CString ownName = qv::FileNameOf(resource->GetFileName());
  if (!UsableFileName(ownName)) return kFailed;
  destination = qv::JoinPath(mediaFolder, ownName);
  if (object) object->ImagePath = destination;
  resource->SetImagePath(destination);
  std::error_code error;
  // An existing file is kept unless the replace flag is set. Record and resource have their path
  // by now, so they are updated even when nothing is written.
  if (fs::exists(fs::path(qv::NativePath(destination)), error) && !GetReplaceFlag()) return destination;
  bool saved = false;
  {
    // The picture decoded for this save only, and let go after it.
    qv::image::Image image;
    const std::vector<BYTE>& data = resource->GetData();
    std::vector<std::uint8_t> bytes;
    // Empty data, an unreadable picture, a failed encoding and a failed write all leave saved
    // false and end in the failure text.
    if (!data.empty() && qv::image::Decode(data.data(), data.size(), qv::image::Format::Unknown, image) &&
        EncodeForEnding(std::move(image), LowerTail(ownName, 3), bytes))
      saved = WriteBytes(destination, reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  if (m_bProgressShown && m_progressWnd) m_progressWnd->PeekAndPump();
  return saved ? destination : CString(kFailed);
}

// ---- Records --------------------------------------------------------------------------------

void CPrjDoc::UpdateObjectXml(mySWF& object) {
  if (!object.PropertyRoot) return;
  // The tree is tied to this record and its page item before it is turned into XML. If the XML
  // comes back empty, the record keeps its earlier text.
  object.PropertyRoot->SetLinkedObjectRecursive(&object, object.PageItem);
  const CString xml = GetKelvo().TreeXml(object.PropertyRoot);
  if (!xml.IsEmpty()) object.SetPropertyXml(xml);
}

// Each picture property gets a path in the project's "images" folder, keeping just the file name
// of its value: a value "D:/art/logo.png" becomes "logo.png" in that folder. The tree is changed
// but the record's XML text is not rebuilt here; the export makes that text before it calls this.
void CPrjDoc::RepointImageProperties(mySWF& object) {
  if (!object.PropertyRoot) return;
  const CString folder = GetPelixProjectFolder();
  if (folder.IsEmpty()) return;
  const CString images = qv::JoinPath(folder, "images");
  CPropertyList pictures;
  object.PropertyRoot->CollectPropertiesById(6, pictures, 1, 0);
  for (CProperty* picture : pictures) picture->SetImagePath(qv::JoinPath(images, qv::FileNameOf(picture->GetValue())));
}

// ---- The whole project ----------------------------------------------------------------------

int CPrjDoc::ExportPelixProject() {
  // The result is the number of pages exported, so 0 also stands for an auto save, a project of
  // another kind, or a project without a folder.
  if (m_bAutoSave || !IsKelvoGraphicsProject()) return 0;
  EnsurePelixProjectFolder();
  const CString folder = GetPelixProjectFolder();
  if (folder.IsEmpty()) return 0;
  CPrjKelvo& kelvo = GetKelvo();
  CQuorvelApp& app = GetProgram();
  if (m_bProgressShown && m_progressWnd) m_progressWnd->SetText("Exporting resources to disk. Please wait.");
  mySWF& project = GetProjectSWF();
  if (project.PropertyRoot) kelvo.Manager().UpdateObjectSchema(project.PropertyRoot, &project);
  // A project the program converts by itself is checked against the panel
  // it is converted for.
  const bool checkPanel = app.m_bInternalOperation != FALSE;
  const CString panel = app.m_strSelectedPanelType;
  if (!project.ImageFile.IsEmpty()) CopyMediaToPelixFolder(&project, project.ImageFile, 0);

  // Pages and images are gathered before any work so that the progress has its full total: 12
  // pages and 30 images make 42 steps.
  const std::vector<CPrjItem*> pages = kelvo.PageItems();
  std::vector<CResourceItem*> images;
  {
    CPrjDocIterator it(this);
    for (CResourceItem* item = it.GetFirstResource(); item; item = it.GetNextResource())
      if (item->GetType() == CResourceItem::kImage) images.push_back(item);
  }
  ResetProgress(static_cast<int>(pages.size() + images.size()));

  const bool debugging = kelvo.IsFlashDebugging();
  int exported = 0;
  for (CPrjItem* page : pages) {
    // The step is taken before the page is tested, since skipped pages were counted in the total
    // as well.
    StepProgress();
    if (!page->IsFlashPage()) continue;
    const CString pageName = page->GetPageName();
    CFlashContainer& container = page->GetFlashContainer();
    mySWF& record = container.GetPageRecord();
    // Placeholder pages, page groups and the sound manager's page are not exported, nor is a
    // record that has neither a page item nor a property tree.
    if (page == m_pDummyFlashPage || pageName == CPrjItem::kDummyFlashPage || page->IsPageGroup() ||
        page->IsSoundManagerPage() || (!record.PageItem && !record.PropertyRoot))
      continue;
    if (debugging && record.PropertyRoot) {
      // The page's record as the platform reads it, through the XML
      // reader and writer.
      TiXmlDocument xml;
      const CString text = kelvo.PropertyXml(record.PropertyRoot, "root", true);
      // ConfinedJoin gives no path for a page name that would lead out of the project folder; the
      // file name is then empty and the XML is not saved.
      const CString file = qv::ConfinedJoin(folder, pageName + ".xml").value_or(CString());
      const bool read = qv::xml::Parse(xml, text.str(), TIXML_DEFAULT_ENCODING, nullptr);
      if (!file.IsEmpty() && !text.IsEmpty() && read) xml.SaveFile(qv::NativePath(file).c_str());
    }
    if (!record.ImageFile.IsEmpty()) CopyMediaToPelixFolder(&record, record.ImageFile, 0);
    UpdateObjectXml(record);
    RepointImageProperties(record);

    // These counts and the map start afresh on each page, so the limits given to RoomFor are
    // applied page by page.
    int videos = 0, enhancedVideos = 0;
    std::map<CString, int> placed;
    for (const auto& owned : container.Children()) {
      mySWF& child = *owned;
      if (child.Removed) continue;
      // An object with a negative position, or without its page item or property tree, is marked
      // as removed rather than erased, which keeps the loop over the children valid. The tests
      // also let the code below use PropertyRoot without checking it again.
      if (child.Left < 0 || child.Top < 0 || !child.PageItem || !child.PropertyRoot) {
        CString line;
        line.Format("Found a suspicious swf '%s' object on page %s. It will be removed.", child.Name.GetString(),
                    pageName.GetString());
        kelvo.Manager().LogMessage(line, 0);
        child.Removed = 1;
        continue;
      }
      if (checkPanel) {
        const CProperty* root = child.PropertyRoot;
        const CString control = RowValue(root, "ControlName");
        const CString description = qv::JoinPath(qv::JoinPath(kelvo.ControlsFolder(0), "controls"), control + ".xml");
        CString warning;
        const auto unsupported = [&] {
          warning.Format("Could not copy %s from %s because it is not supported by the %s", control.GetString(),
                         pageName.GetString(), panel.GetString());
        };
        const auto full = [&] {
          warning.Format("Could not copy %s from %s because number of %s is reached max.", control.GetString(),
                         pageName.GetString(), control.GetString());
        };
        bool video = false;
        if (RowValue(root, "CategoryName") == "EmbeddedApps") {
          video = control == "EmbeddedVideo" || control == "EnhancedEmbeddedVideo";
          if (video) {
            const bool plain = control == "EmbeddedVideo";
            int& counted = plain ? videos : enhancedVideos;
            // The order of the two tests matters: the count goes up only for a video that is
            // supported, so a refused one takes no room. The number handed to RoomFor includes the
            // video being checked.
            if (!container.CheckEmbeddedVideoSupport(description, 0, CString()))
              unsupported();
            else if (!RoomFor(control, plain ? 23 : 40, ++counted, page->IsSubpage() != 0, panel))
              full();
          } else if (!pnlIsValidEmbedAppForPanel(panel, GetEmbeddedAppIdFromName(control))) {
            unsupported();
          }
        } else {
          // Other controls are counted under their display name, or under the control name when
          // that is empty. Two controls with the same label therefore share one count.
          const CString label = root->GetDisplayName().IsEmpty() ? control : root->GetDisplayName();
          if (!PanelAllows(label, panel))
            unsupported();
          else if (!RoomFor(label, -1, ++placed[label], page->IsSubpage() != 0, panel))
            full();
        }
        // The warning text doubles as the sign of refusal. Quiet mode keeps the message from the
        // log, but the object is removed all the same.
        if (!warning.IsEmpty()) {
          if (!IsQuietMode()) LogMessage("Warning!  " + warning);
          child.Removed = 1;
          continue;
        }
        // A kept video's source becomes one the selected panel has.
        if (video) child.PropertyRoot->SelectVideoSource(qvpanelcaps::PanelRef(panel));
      }
      // The media come before UpdateObjectXml because copying them can change the record's paths
      // and file name, and the XML is to be made from the settled record.
      if (!child.ImageFile.IsEmpty()) CopyMediaToPelixFolder(&child, child.ImageFile, 0);
      if (!child.SwfPath.IsEmpty()) CopyMediaToPelixFolder(&child, child.SwfPath, 1);
      UpdateObjectXml(child);
      RepointImageProperties(child);
    }
    page->SetModified(FALSE);
    ++exported;
  }
  // This pass reaches the images that no record uses. With no record given, the resource alone
  // gets its path, and a file the pages already wrote is left in place unless the replace flag is
  // set.
  for (CResourceItem* image : images) {
    StepProgress();
    CopyMediaToPelixFolder(nullptr, image->GetFileName(), 0);
  }
  ExportSoundManagerSounds();
  UpdateObjectXml(project);
  if (m_bProgressShown && m_progressWnd) m_progressWnd->PeekAndPump();
  return exported;
}

namespace {

// The same property id that RepointImageProperties passes when it collects pictures.
constexpr int kImageRowKind = 6;

}  // namespace

// With a record, that record's tree is worked on; without one, the page's own tree. The result
// counts the rows whose picture the project has in the end, both those found and those newly
// added.
int CPrjItem::ReimportKelvoImages(CPrjDoc* document, const CString&, const CString&, mySWF* record) {
  if (!document) return 0;
  CProperty* tree = record ? record->PropertyRoot : GetFlashContainer().GetPagePropertyTree();
  if (!tree) return 0;
  CPropertyList rows;
  tree->CollectPropertiesById(kImageRowKind, rows, document->GetKelvo().RotationSupported() ? 1 : 0, 0);
  const CString folder = document->GetPelixProjectFolder();
  int registered = 0;
  for (CProperty* row : rows) {
    // Rows that are read-only, not saved to XML or without an image path are left alone and not
    // counted.
    if (row->IsReadOnly() || !row->IsSavedXml() || row->GetImagePath().IsEmpty()) continue;
    // The picture is the project's: found by its file name, else added
    // from where the record names it (its own undo step).
    const CString source = row->GetImagePath();
    CResourceItem* resource = document->FindResource(CResourceItem::kImage, qv::FileNameOf(source));
    if (!resource) {
      resource = document->AddResource(CResourceItem::kImage, source, FALSE);
      // The undo step is made only for a resource added here, so undoing it does not take away a
      // picture the project had before.
      if (resource) {
        auto step = std::make_unique<CActionStep>();
        step->SetType(ACTION_IMPORT_RESOURCES);
        step->AddAction(std::make_unique<CActionResItem>(resource, ACTION_IMPORT_RESOURCES));
        document->AddUndoAction(std::move(step));
        document->SetProjectModified(TRUE, TRUE);
      }
    }
    if (!resource) continue;
    ++registered;
    // The record's row takes the resource's file name, and the path below is built from that
    // value. Without a record the row's present value is used unchanged.
    if (record) row->SetValue(qv::FileNameOf(resource->GetFileName()));
    const CString placed = folder.IsEmpty() ? CString() : qv::JoinPath(qv::JoinPath(folder, "images"), row->GetValue());
    if (record) {
      record->ImagePath = placed;
      row->SetImagePath(placed);
      // The copy comes after the registration because CopyMediaToPelixFolder looks the picture up
      // by name. Run earlier, it would find no resource and clear the record's image.
      document->CopyMediaToPelixFolder(record, placed, 0);
    } else if (auto* owner = dynamic_cast<mySWF*>(row->GetLinkedChild())) {
      owner->ImagePath = placed;
      document->CopyMediaToPelixFolder(owner, placed, 0);
    }
  }
  return registered;
}

// Image lists: the ".ao" files that describe a numbered series of images,
// where they are found, how a list is loaded into the project (its images
// become image resources), its display image, the user lists written to
// the shared folder and the use checks that let unused lists go.
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "qvcore/paths.h"
#include "qvprojectrecords/projectrecords.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvobjects/vscrolllist.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvsettings/registry.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDatabaseKey = "SOFTWARE\\Norvane Electronics Inc.\\Device Database";

// Only a regular file counts, so a folder whose name ends in ".ao" is refused. stat follows
// symbolic links, so a link to a regular file is accepted.
bool FileExists(const CString& path) {
  struct stat st {};
  return !path.IsEmpty() && ::stat(qv::NativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The last 3 characters are ".ao" (without regard to case).
bool IsImageListPath(const CString& path) { return path.GetLength() >= 3 && path.Right(3).CompareNoCase(".ao") == 0; }

// The part after the last separator ('\' or '/').
using qv::FileNameOf;

// The size handed over includes the terminator, so 100 yields at most 99 characters. The buffer
// has one more zero byte, which keeps the text terminated in any case. A missing key reads as an
// empty text, the same as an empty value.
CString ReadValue(const CString& file, const char* section, const char* key, DWORD size = 100) {
  std::string buffer(size + 1, '\0');
  GetPrivateProfileString(section, key, "", buffer.data(), size, file);
  return CString(buffer.c_str());
}

// The built-in images folder of the panel database.
CString BuiltInImagesFolder() {
  auto value = RegGetText(HKEY_LOCAL_MACHINE, kDatabaseKey, "Built In Images");
  return value ? CString(value->c_str()) : CString();
}

// The path of an image of a list: the images folder, the list's sub
// folder (when it has one) and the file name, kept inside the images
// folder.
CString ImagePath(const CString& directory, const CString& name) {
  // An empty result means either that the images folder is not known or that the joined path was
  // refused. Directory and name are read from the list file, so callers must expect it.
  const CString folder = BuiltInImagesFolder();
  if (folder.IsEmpty()) return CString();
  const CString relative = directory.IsEmpty() ? name : directory + "/" + name;
  const auto joined = qv::ConfinedJoin(folder, relative);
  return joined ? *joined : CString();
}

}  // namespace

// The result ends in a separator, so a file name can be appended directly. It is empty when the
// registry names no images folder, and callers have to test for that before appending.
CString CPrjDoc::GetAoFilesFolder() {
  const CString folder = BuiltInImagesFolder();
  return folder.IsEmpty() ? CString() : qv::JoinPath(folder, "Common/AO Files") + "/";
}

CString CPrjDoc::GetAoUserListsFolder() {
  const auto confined = qv::ConfinedJoin(qv::FromNativePath(qv::XdgDataHome()), "Norvane/Quorvel/AO User Lists");
  return confined ? *confined + "/" : CString();
}

// A path that is no list, or that exists as given, comes back unchanged. Otherwise only its file
// name is looked up in the two list folders, and an empty text says that neither has it.
CString CPrjDoc::ResolveImageListPath(const CString& path) {
  if (!IsImageListPath(path) || FileExists(path)) return path;
  const CString name = FileNameOf(path);
  if (name.IsEmpty() || name == "." || name == "..") return CString();
  // The order matters: when both folders hold a list of the same name, the one under the built-in
  // images wins over the user's.
  for (const CString& folder : {GetAoFilesFolder(), GetAoUserListsFolder()}) {
    if (folder.IsEmpty()) continue;
    // The name as the project gives it, found in whatever case the file has.
    const std::optional<std::string> real = qv::ResolveRealName(folder + name);
    if (real && FileExists(qv::FromNativePath(*real))) return qv::FromNativePath(*real);
  }
  return CString();
}

// Folders and case are ignored on both sides, so "D:/Jobs/LAMP.ao" finds a list stored as
// "Lamp.ao". The list stays owned by the project data; do not delete the returned pointer.
CAOListObject* CPrjDoc::FindImageList(const CString& name) const {
  const CString fileName = FileNameOf(name);
  for (int i = 0; i < m_prjData.m_aoLists.GetCount(); ++i) {
    CAOListObject* list = m_prjData.m_aoLists.GetAt(i);
    if (FileNameOf(list->m_strName).CompareNoCase(fileName) == 0) return list;
  }
  return nullptr;
}

CString CPrjDoc::GetImageListDisplayImage(const CString& path) {
  if (!IsImageListPath(path)) return path;
  // A loaded list answers with the bare image name, whereas the lookup on disk further down
  // answers with a full path. Callers must cope with both forms.
  if (const CAOListObject* list = FindImageList(path)) return list->m_strDisplayImageName;
  const CString file = ResolveImageListPath(path);
  if (file.IsEmpty()) return CString();
  const CString display =
      ImagePath(ReadValue(file, "SubFolder", "Dir", 260), FileNameOf(ReadValue(file, "Display Image", "Display", 260)));
  return FileExists(display) ? display : CString();
}

// Fills a new list completely before the project takes it over, so the early null returns leave
// the project's lists unchanged. A file that is already loaded gives back the existing list
// instead of a second one.
CAOListObject* CPrjDoc::LoadImageList(const CString& path) {
  if (!IsImageListPath(path)) return nullptr;
  CString file = path;
  if (!FileExists(file)) {
    file = ResolveImageListPath(path);
    if (file.IsEmpty()) return nullptr;
  }
  // Compared by file name only, so a file of the same name in another folder also yields the list
  // loaded earlier. This keeps names unique, which the lookup and removal by name rely on.
  if (CAOListObject* known = FindImageList(file)) return known;
  // A missing or non-numeric "Total" converts to 0, and the file is then not taken as a list.
  const int total = std::atoi(ReadValue(file, "Image Props", "Total").GetString());
  if (total <= 0) return nullptr;
  int max = std::atoi(ReadValue(file, "Image Props", "Max").GetString());
  // A damaged file cannot make the list endless: the slots are the keys of
  // one INI section.
  if (max < 0) max = 0;
  // "Max" is the highest index, not a count, hence the limit of one less: the max + 1 slots
  // allocated below never exceed kMaxImageListSlots. A "Max" of 7 gives 8 slots, 0 to 7.
  if (max > kMaxImageListSlots - 1) max = kMaxImageListSlots - 1;
  auto created = std::make_unique<CAOListObject>();
  CAOListObject* list = created.get();
  list->m_strName = FileNameOf(file);
  list->m_nImageCount = max + 1;
  list->m_nTotal = total;
  list->m_imageNames.SetSize(max + 1);
  // Every slot starts as null, so gaps in the numbering keep their place and the resources stay
  // parallel to the names.
  list->m_imageResources.assign(static_cast<size_t>(max + 1), nullptr);
  const CString directory = ReadValue(file, "SubFolder", "Dir");
  list->m_strDisplayImageName = FileNameOf(ReadValue(file, "Display Image", "Display"));
  for (int index = 0; index <= max; ++index) {
    CString key;
    key.Format("%d", index);
    char probe[4] = {};
    // The default "\x01" comes back only when the key is absent, which tells a missing key from
    // one with an empty value: the latter returns length 0 and goes on to the name step.
    if (GetPrivateProfileString("Images List", key, "\x01", probe, sizeof probe, file) == 1 && probe[0] == '\x01')
      continue;  // no such key
    const CString name = FileNameOf(ReadValue(file, "Images List", key));
    list->m_imageNames[index] = name;
    if (name.IsEmpty()) continue;
    // An image the project already has under this name is reused; the file is loaded only when
    // none is found, so lists that share images do not load them twice.
    CObjectResource* resource = FindImageResource(name, FALSE);
    if (!resource) {
      const CString imagePath = ImagePath(directory, name);
      if (!imagePath.IsEmpty()) resource = LoadImageFileResource(imagePath);
    }
    // Null when nothing was found or loaded, or when the resource is of another class. The slot
    // then has a name but no resource, so readers must check for null.
    auto* item = dynamic_cast<CResourceItem*>(resource);
    list->m_imageResources[static_cast<size_t>(index)] = item;
    if (item && name.CompareNoCase(list->m_strDisplayImageName) == 0) list->m_pDisplayResource = item;
  }
  // Ownership passes to the project here; the raw pointer taken earlier is what the caller gets.
  m_prjData.m_aoLists.Add(std::move(created));
  return list;
}

// Never reads the list file: a list that is not loaded gives null. When the display resource is
// missing, the slots are linked again by name to the resources the project holds now.
CAOListObject* CPrjDoc::GetLoadedImageList(const CString& path) {
  CAOListObject* list = FindImageList(path);
  if (!list || list->m_pDisplayResource) return list;
  // Falls back to the number of names when the image count is not set.
  const int slots = list->m_nImageCount > 0 ? list->m_nImageCount : static_cast<int>(list->m_imageNames.GetSize());
  list->m_imageResources.assign(static_cast<size_t>(slots > 0 ? slots : 0), nullptr);
  const CString display = FileNameOf(list->m_strDisplayImageName);
  for (int index = 0; index < slots && index < list->m_imageNames.GetSize(); ++index) {
    const CString& name = list->m_imageNames[index];
    if (name.IsEmpty()) continue;
    // Unlike LoadImageList this does not load from disk, so an image the project no longer holds
    // leaves its slot null.
    auto* item = dynamic_cast<CResourceItem*>(FindImageResource(name, FALSE));
    list->m_imageResources[static_cast<size_t>(index)] = item;
    if (item && name.CompareNoCase(display) == 0) list->m_pDisplayResource = item;
  }
  return list;
}

namespace {

// The image name made relative to the list's sub folder.
CString RelativeToSubFolder(const CString& name, const CString& subFolder, const CString& panelType) {
  char buffer[101] = {};
  // An image without a known sub folder keeps its name as it is.
  if (!pnlGetImageSubFolder(buffer, 100, name, -1, panelType)) return name;
  const CString own(buffer);
  if (own.IsEmpty() || subFolder.IsEmpty() || own.CompareNoCase(subFolder) == 0) return name;
  const int at = own.Find(subFolder);
  if (at > 0) {
    // Cuts through the sub folder and the separator behind it. With own "A\Icons\48x48" and
    // subFolder "Icons\48x48" the match is at 2 and the cut at 2 + 11 + 1 = 14, so
    // "A\Icons\48x48\x.png" becomes "x.png". A name no longer than the cut gives an empty text.
    const int cut = at + subFolder.GetLength() + 1;
    return cut < name.GetLength() ? name.Mid(cut) : CString();
  }
  // The search starts at 1 so that a leading separator does not count. For own "Icons\48x48" the
  // last part is "\48x48", and "lamp.png" becomes "48x48\lamp.png" unless the name already
  // contains that part.
  const int slash = own.Find('\\', 1);
  if (slash > 0) {
    const CString last = own.Mid(own.ReverseFind('\\'));
    if (name.Find(last) < 0) return last.Mid(1) + "\\" + name;
  }
  return name;
}

}  // namespace

// Writes each loaded list that is not built in as an INI file of the form LoadImageList reads.
// Nothing already on disk is changed, so later edits to a list of the same name are not written
// out.
void CPrjDoc::SaveUserImageLists() {
  const CString folder = GetAoUserListsFolder();
  if (folder.IsEmpty()) return;
  for (int i = 0; i < m_prjData.m_aoLists.GetCount(); ++i) {
    const CAOListObject* list = m_prjData.m_aoLists.GetAt(i);
    if (IsBuiltInImageList(*list, m_strPanelType)) continue;
    const CString name = FileNameOf(list->m_strName);
    if (name.IsEmpty() || name == "." || name == "..") continue;
    std::error_code ec;
    fs::create_directories(qv::NativePath(folder), ec);
    const CString file = folder + name;
    // Has to stay ahead of the first write below, because that write creates the file.
    if (FileExists(file)) continue;  // a list already there is the user's: left alone
    const int slots = list->m_nImageCount > 0 ? list->m_nImageCount : static_cast<int>(list->m_imageNames.GetSize());
    CString number;
    // Stored as the highest index, to which the loader adds one again: 8 slots are written as "7".
    number.Format("%d", slots - 1);
    WritePrivateProfileString("Image Props", "Max", number, file);
    number.Format("%d", list->m_nTotal);
    WritePrivateProfileString("Image Props", "Total", number, file);
    CString subFolder;
    char size[101] = {};
    // subFolder is set only if both the image size and the default folder are known. Otherwise it
    // stays empty, no "Dir" key is written and the names below are stored unchanged.
    if (pnlGetImageSize(size, 100, list->m_strDisplayImageName, m_strPanelType)) {
      WritePrivateProfileString("Display Image", "Size", size, file);
      char base[101] = {};
      if (pnlGetBuiltInImageDefaultFolder(base, 100, 90854, 0, m_strPanelType)) {
        subFolder = CString(base) + "\\" + size;
        WritePrivateProfileString("SubFolder", "Dir", subFolder, file);
      }
    }
    WritePrivateProfileString("Display Image", "Display",
                              RelativeToSubFolder(list->m_strDisplayImageName, subFolder, m_strPanelType), file);
    for (int index = 0; index < list->m_imageNames.GetSize(); ++index) {
      // Empty slots get no key, but the others keep their index, so the gaps return at the same
      // places on loading.
      if (list->m_imageNames[index].IsEmpty()) continue;
      CString key;
      key.Format("%d", index);
      WritePrivateProfileString("Images List", key,
                                RelativeToSubFolder(list->m_imageNames[index], subFolder, m_strPanelType), file);
    }
  }
}

// Searches the objects of each page for the list's file name and returns 1 at the first hit.
// RemoveUnusedImageLists drops a list on a 0, so a new place that can name a list must be added
// here as well.
int CPrjDoc::IsImageListUsed(const CString& listName) {
  const CString wanted = FileNameOf(listName);
  if (wanted.IsEmpty()) return 0;
  // A containment test, because the texts may carry a folder or other data around the name. A
  // longer name that contains the wanted one also counts as use.
  auto contains = [&](const CString& text) { return !text.IsEmpty() && text.Find(wanted) >= 0; };
  CPrjDocIterator it(this);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    CObList& objects = *page->GetDrawObjList();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
      auto* object = static_cast<CDrawObj*>(objects.GetNext(pos));
      if (!object) continue;
      if (auto* list = dynamic_cast<CVerticalScrollList*>(object)) {
        for (int i = 0; i < list->GetListItemCount(); ++i) {
          const CVerticalScrollListChildItem* item = list->GetListItem(i);
          if (item && (contains(item->m_strText) || contains(item->m_strPageFlip) ||
                       contains(item->m_strItemTemplateData) || contains(item->GetIconName(0))))
            return 1;
        }
        // A scroll list is judged by its items alone; its state lists are not visited.
        continue;
      }
      for (CDrawObjPropStateList* states : {object->GetInactiveStateList(), object->GetActiveStateList()}) {
        if (!states) continue;
        for (POSITION s = states->GetHeadPosition(); s;) {
          auto* state = static_cast<CDrawObjPropState*>(states->GetNext(s));
          if (!state) continue;
          CStringArray names;
          state->CollectImageNames(names);
          for (int n = 0; n < names.GetSize(); ++n)
            if (contains(names[n])) return 1;
        }
      }
    }
  }
  return 0;
}

// Removes the first match only, which is enough while LoadImageList keeps file names unique.
// Pointers to the removed list obtained earlier must not be used afterwards.
void CPrjDoc::RemoveImageList(const CString& listName) {
  CAOList& lists = m_prjData.m_aoLists;
  for (int i = 0; i < lists.GetCount(); ++i)
    if (FileNameOf(lists.GetAt(i)->m_strName).CompareNoCase(FileNameOf(listName)) == 0) {
      lists.RemoveAt(i);
      return;
    }
}

void CPrjDoc::RemoveUnusedImageLists() {
  // Names are collected first and removed afterwards, since removing inside the loop would shift
  // the indexes and skip the list that follows.
  std::vector<CString> unused;
  for (int i = 0; i < m_prjData.m_aoLists.GetCount(); ++i)
    if (!IsImageListUsed(m_prjData.m_aoLists.GetAt(i)->m_strName))
      unused.push_back(m_prjData.m_aoLists.GetAt(i)->m_strName);
  for (const CString& name : unused) RemoveImageList(name);
}

BOOL CPrjDoc::IsBuiltInImageList(const CAOListObject& list, const CString& panelType) {
  return pnlIsAoListSupport(FileNameOf(list.m_strName), panelType) ? TRUE : FALSE;
}

// Reads the list file itself, so the answer does not depend on whether the list is loaded. An
// image ID of 0 means the panel does not have the image built in.
BOOL CPrjDoc::HasBuiltInDisplayImage(const CString& path) {
  const CString file = ResolveImageListPath(path);
  if (file.IsEmpty()) return FALSE;
  const CString display = FileNameOf(ReadValue(file, "Display Image", "Display", 260));
  return !display.IsEmpty() && pnlGetImageID(display, m_strPanelType) != 0 ? TRUE : FALSE;
}

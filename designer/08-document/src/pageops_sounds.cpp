// The sounds of the sound-manager page on the clipboard: copying, pasting
// with the checks that guard a sound (format, name, join, length), and
// deleting sounds with undo; image resources on the clipboard.
#include <cstring>
#include <fstream>
#include <optional>

#include "pageops_internal.h"
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/byteorder.h"
#include "qvcore/paths.h"
#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvdocument/pageops.h"
#include "qvdocument/actions.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectops.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/recordform.h"
#include "qvobjects/soundobj.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/property.h"
#include "qvbridge/myswf.h"
#include "qvui/clipboard.h"

using qv::document::detail::DocumentPages;
using qv::document::detail::PageObjects;

namespace {

constexpr const char* kSoundFormat = qv::document::kSoundClipboardFormat;
constexpr BYTE kSoundMagic[4] = {'Q', 'W', 'S', 'D'};
constexpr const char* kImageFormat = qv::document::kImageClipboardFormat;
constexpr BYTE kImageMagic[4] = {'Q', 'W', 'I', 'M'};
constexpr const char* kDamagedImages =
    "The images on the clipboard cannot be pasted: the clipboard data is damaged or was not made by this program.";
// The longest sound a project takes, in the milliseconds lengths are
// measured in (the message speaks of the 10 seconds it stands for).
constexpr int kMaxSoundLength = 11000;

bool IsMp3(const CString& name) {
  CString ending = name.Right(4);
  ending.MakeLower();
  return ending == ".mp3";
}

CSoundObj* AsSound(CDrawObj* object) { return dynamic_cast<CSoundObj*>(object); }

// Reads a block of a clipboard format: its header, then the panel type,
// version and count of its archive, and each item through `readItem`
// (which throws on a damaged record). 0 damaged (the message is shown),
// 1 read.
template <typename ReadItem>
int ReadClipboardBlock(CPrjDoc& document, const std::vector<BYTE>& block, const BYTE (&magic)[4], const char* damaged,
                       ReadItem&& readItem) {
  if (block.size() < 12 || std::memcmp(block.data(), magic, 4) != 0 || qv::LoadLE32(block.data() + 4) != 1 ||
      qv::LoadLE32(block.data() + 8) != block.size() - 12) {
    document.Report(damaged, MB_ICONEXCLAMATION);
    return 0;
  }
  CMemFile file(block.data() + 12, block.size() - 12);
  CArchive ar(&file, CArchive::load, 4096);
  try {
    CString panel;
    int version = 0, count = 0;
    ar >> panel >> version >> count;
    if (version <= 0 || count < 0 || count > 100000) throw CArchiveException(CArchiveException::badIndex);
    ar.m_pDocument = &document;
    ar.Context().fileVersion = version;
    for (int i = 0; i < count; ++i) readItem(ar);
  } catch (const CException&) {
    document.Report(damaged, MB_ICONEXCLAMATION);
    return 0;
  }
  return 1;
}

std::optional<std::vector<BYTE>> ClipboardBlock(const char* format) {
  return qv::ui::GetClipboardData(format, size_t(512) << 20);
}

constexpr const char* kDamagedSounds =
    "The sounds on the clipboard cannot be pasted: the clipboard data is damaged or was not made by this program.";

}  // namespace

CPrjItem* CPrjDoc::FindSoundManagerPage() const { return FindPageByName(CPrjItem::kSoundManagerPage); }

int CPrjDoc::GetSoundLength(const CSoundObj& sound) {
  const std::vector<BYTE>& data = sound.GetSoundData();
  if (IsMp3(sound.GetSoundName())) {
    const long length = Mp3LengthMs(data.data(), data.size());
    return length > 0 ? static_cast<int>(length) : -1;
  }
  const WaveFormat format = ReadWaveHeader(data.data(), data.size());
  if (!format.valid || format.avgBytesPerSec <= 0) return -1;
  return static_cast<int>(static_cast<long long>(format.dataLength) * 1000 / format.avgBytesPerSec);
}

void CPrjDoc::CopySoundsToClipboard(const CObList& list) {
  std::vector<CSoundObj*> sounds;
  for (POSITION pos = list.GetHeadPosition(); pos;)
    if (CSoundObj* sound = AsSound(dynamic_cast<CDrawObj*>(const_cast<CObList&>(list).GetNext(pos))))
      sounds.push_back(sound);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store, 4096);
    const int version = qv::model::WrittenVersion(ar);
    ar.m_pDocument = this;
    ar.Context().fileVersion = version;
    ar << GetPanelType() << version << static_cast<int>(sounds.size());
    for (CSoundObj* sound : sounds) sound->Serialize(ar);
    ar.Close();
  }
  std::vector<BYTE> body = file.Detach();
  std::vector<BYTE> block(kSoundMagic, kSoundMagic + 4);
  qv::AppendLE32(block, 1);
  qv::AppendLE32(block, static_cast<UINT>(body.size()));
  block.insert(block.end(), body.begin(), body.end());
  // What the resource tree pastes is what was copied last: pictures copied
  // before give way.
  qv::ui::ClearClipboardData(kImageFormat);
  qv::ui::SetClipboardData(kSoundFormat, block);
}

int CPrjDoc::CheckSoundClash(CPrjItem* page, CSoundObj* sound) {
  if (!page || !sound) return 1;
  bool joinClash = false;
  for (CDrawObj* object : PageObjects(*page)) {
    CSoundObj* other = AsSound(object);
    if (!other || other == sound) continue;
    if (other->GetSoundName().CompareNoCase(sound->GetSoundName()) == 0) {
      CString text;
      text.Format("The sound %s already exists.", sound->GetSoundName().GetString());
      Report(text, MB_ICONEXCLAMATION);
      return 0;
    }
    if (sound->GetMainJoin() != 0 && other->GetMainJoin() == sound->GetMainJoin()) joinClash = true;
  }
  if (joinClash) {
    sound->SetMainJoin(0);
    CString text;
    text.Format("A sound with the same join number already exists, the join number for %s has been set to 0.",
                sound->GetSoundName().GetString());
    AppMessageBox(text, MB_ICONINFORMATION);
  }
  return 1;
}

int CPrjDoc::PasteSounds() {
  const std::optional<std::vector<BYTE>> block = ClipboardBlock(kSoundFormat);
  return block ? PasteSoundsFromData(*block) : 0;
}

int CPrjDoc::PasteSoundsFromData(const std::vector<BYTE>& block) {
  std::vector<std::unique_ptr<CSoundObj>> read;
  if (ReadClipboardBlock(*this, block, kSoundMagic, kDamagedSounds, [&](CArchive& ar) {
        auto sound = std::make_unique<CSoundObj>();
        sound->Serialize(ar);
        read.push_back(std::move(sound));
      }) != 1)
    return 0;
  CPrjItem* page = FindSoundManagerPage();
  auto step = std::make_unique<CActionStep>();
  int added = 0;
  for (auto& owned : read) {
    CSoundObj* sound = owned.get();
    if (!IsSoundSupported(GetPanel(), *sound, IsKelvoGraphicsProject(), nullptr)) {
      CString text =
          "Could not add sound resource.  The format of this sound resource is not supported by the "
          "target.\nThe following formats are supported by the target:\n\nFormat\tBits\tChannel\t"
          "Frequency (Hz)\n\n";
      char buffer[96] = {};
      if (pnlGetFirstSoundDef(buffer, 95, GetPanelType()))
        for (int index = 1;; ++index) {
          CString line = buffer;
          line.Replace(',', '\t');
          text += line + "\n";
          std::memset(buffer, 0, sizeof buffer);
          if (!pnlGetNextSoundDef(buffer, 95, index, GetPanelType())) break;
        }
      Report(text, MB_ICONERROR);
      continue;
    }
    if (page && !CheckSoundClash(page, sound)) continue;
    if (IsMp3(sound->GetSoundName())) {
      // A length that cannot be measured is refused as well.
      const int length = GetSoundLength(*sound);
      if (length < 0 || length > kMaxSoundLength) {
        CString text;
        text.Format(
            "The sound file %s is longer than 10 seconds, which is the maximum length allowed. The file will "
            "not be added.",
            sound->GetSoundName().GetString());
        Report(text, MB_ICONERROR);
        continue;
      }
    }
    if (!page) {
      // The first sound of the project makes its sound page, in the same
      // step: the paste's undo takes the page away with the sounds.
      page = CreatePageItem(CPrjItem::kSoundManagerPage, FALSE);
      if (!page) break;
      page->SetNewPage(FALSE);
      step->AddAction(std::make_unique<CActionItem>(page, ACTION_NEW_PAGE));
    }
    page->GetObjectList()->AddTail(owned.release());
    sound->SetPageItem(page);
    page->NotifyObjectAdded(sound);
    if (IsMp3(sound->GetSoundName())) {
      // The sound resource of its name plays this file now; the rich
      // pages play it from the project's sound folder.
      if (CResourceItem* resource = FindResource(CResourceItem::kSound, sound->GetSoundName()))
        resource->SetSoundPath(sound->GetSoundName());
      if (IsKelvoGraphicsProject()) WriteSoundToPelixFolder(sound->GetSoundName());
    }
    step->AddAction(std::make_unique<CActionObj>(sound, ACTION_PASTE_OBJECTS));
    SetProjectModified(TRUE, TRUE);
    ++added;
  }
  AddUndoAction(std::move(step));
  return added;
}

namespace {

// A row that names a sound file.
constexpr int kSoundRow = 47;

}  // namespace

int CPrjDoc::IsSoundUnused(const CString& name) {
  const CProperty* project = IsKelvoGraphicsProject() ? GetProjectSWF().PropertyRoot : nullptr;
  if (!project || name.IsEmpty()) return 1;
  CPropertyList rows;
  project->CollectPropertiesById(kSoundRow, rows, 1, 0);
  for (const CProperty* row : rows)
    if (row->GetValue() == name) return 0;
  return 1;
}

BOOL CPrjDoc::DeleteSoundObjects(const CObList& list) {
  CPrjItem* page = FindSoundManagerPage();
  if (!page) return FALSE;
  auto step = std::make_unique<CActionStep>();
  step->SetType(ACTION_DELETE_OBJECTS);
  BOOL all = TRUE;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    CSoundObj* sound = AsSound(dynamic_cast<CDrawObj*>(const_cast<CObList&>(list).GetNext(pos)));
    if (!sound || !page->FindObjectPosition(sound)) continue;
    if (!IsSoundUnused(sound->GetSoundName())) {
      CString text;
      text.Format("Cannot delete %s as it is being used as a sound file in the property grid",
                  sound->GetSoundName().GetString());
      Report(text, MB_ICONWARNING);
      all = FALSE;
      break;
    }
    if (m_pUndoHistory) m_pUndoHistory->PurgeRedoDeletedObject(sound, ACTION_DELETE_OBJECTS);
    // The action takes the sound off its page and keeps it.
    step->AddAction(std::make_unique<CActionObj>(sound, ACTION_DELETE_OBJECTS));
    SetProjectModified(TRUE, TRUE);
  }
  // The page goes with its last sound (and comes back with the undo).
  if (step->GetActionCount() > 0 && page->GetObjectList()->GetCount() == 0) {
    auto remove = std::make_unique<CActionItem>(page, ACTION_DELETE_PAGE);
    if (remove->DeleteFromDocument()) step->AddAction(std::move(remove));
  }
  AddUndoAction(std::move(step));
  return all;
}

// ---- Image resources on the clipboard -------------------------------------------------------------

void CPrjDoc::CopyImagesToClipboard(const std::vector<CResourceItem*>& images) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store, 4096);
    const int version = qv::model::WrittenVersion(ar);
    ar.m_pDocument = this;
    ar.Context().fileVersion = version;
    int count = 0;
    for (CResourceItem* image : images) count += image && image->GetType() == CResourceItem::kImage ? 1 : 0;
    ar << GetPanelType() << version << count;
    for (CResourceItem* image : images)
      if (image && image->GetType() == CResourceItem::kImage) {
        ar << image->GetFileName();
        image->Serialize(ar);
      }
    ar.Close();
  }
  std::vector<BYTE> body = file.Detach();
  std::vector<BYTE> block(kImageMagic, kImageMagic + 4);
  qv::AppendLE32(block, 1);
  qv::AppendLE32(block, static_cast<UINT>(body.size()));
  block.insert(block.end(), body.begin(), body.end());
  qv::ui::ClearClipboardData(kSoundFormat);
  qv::ui::SetClipboardData(kImageFormat, block);
}

int CPrjDoc::ConfirmImageReplace(CResourceItem* image, BOOL skipItself) {
  if (!image) return 0;
  CPrjDocIterator it(this);
  for (CResourceItem* other = it.GetFirstResource(); other; other = it.GetNextResource()) {
    if (other->GetType() != CResourceItem::kImage || other->GetFileName().CompareNoCase(image->GetFileName()) != 0)
      continue;
    if (skipItself && other == image) continue;
    // "Apply to all." gives the same answer to the rest of the paste.
    if (m_nReplaceAllChoice != 0) return m_bReplaceFlag ? 1 : 0;
    BOOL applyToAll = FALSE;
    int answer = 0;
    if (const auto& ask = GetContext().windows.confirmFileReplace) {
      answer = ask(other->GetFileName(), "image", applyToAll);
    } else {
      answer = AppMessageBox(other->GetFileName() + " already exists. Would you like to replace with new image?",
                             MB_YESNO | MB_ICONQUESTION) == IDYES
                   ? IDOK
                   : IDNO;
    }
    if (answer == IDNO) {
      m_bReplaceFlag = FALSE;
      if (applyToAll) m_nReplaceAllChoice = 1;
      return 0;
    }
    if (answer == IDOK) {
      m_bReplaceFlag = TRUE;
      if (applyToAll) m_nReplaceAllChoice = 1;
      return 1;
    }
  }
  return 1;
}

int CPrjDoc::PasteImages() {
  const std::optional<std::vector<BYTE>> block = ClipboardBlock(kImageFormat);
  return block ? PasteImagesFromData(*block) : 0;
}

int CPrjDoc::PasteImagesFromData(const std::vector<BYTE>& block) {
  std::vector<std::pair<CString, std::unique_ptr<CResourceItem>>> read;
  if (ReadClipboardBlock(*this, block, kImageMagic, kDamagedImages, [&](CArchive& ar) {
        CString name;
        ar >> name;
        auto image = std::make_unique<CResourceItem>(this, CResourceItem::kImage, name, FALSE);
        image->Serialize(ar);
        read.emplace_back(name, std::move(image));
      }) != 1)
    return 0;
  // The "Apply to all." answer holds for this paste only.
  m_nReplaceAllChoice = 0;
  m_bReplaceFlag = FALSE;
  auto step = std::make_unique<CActionStep>();
  int pasted = 0;
  for (auto& [name, owned] : read) {
    CResourceItem* existing = FindResource(CResourceItem::kImage, name);
    if (!ConfirmImageReplace(owned.get(), TRUE)) continue;
    if (existing && m_bReplaceFlag) {
      // The action takes the old image out and keeps it for the undo.
      PurgeRedoResource(existing);
      auto taken = std::make_unique<CActionResItem>(existing, ACTION_DELETE_RESOURCES);
      if (FindResource(CResourceItem::kImage, name) == existing) continue;  // still held: it stays
      step->AddAction(std::move(taken));
    } else if (existing) {
      continue;
    }
    CResourceItem* image = static_cast<CResourceItem*>(AddItem(std::move(owned)));
    step->AddAction(std::make_unique<CActionResItem>(image, ACTION_PASTE_IMAGES));
    ++pasted;
  }
  m_nReplaceAllChoice = 0;
  if (step->GetActionCount() == 0) return 0;
  LoadPageResources(0, FALSE);
  SetProjectModified(TRUE, TRUE);
  AddUndoAction(std::move(step));
  return pasted;
}

// ---- Sounds written for the rich pages, and the replace questions --------------------------------

void CPrjDoc::WriteSoundToPelixFolder(const CString& name) {
  if (!IsKelvoGraphicsProject()) return;
  CPrjItem* page = FindSoundManagerPage();
  const CString folder = GetSoundExportFolder();
  if (!page || folder.IsEmpty()) return;
  CString wanted = name;
  wanted.MakeLower();
  for (CDrawObj* object : PageObjects(*page)) {
    const CSoundObj* sound = AsSound(object);
    if (!sound) continue;
    CString own = sound->GetSoundName();
    own.MakeLower();
    if (own != wanted) continue;
    // Only the file name: a name from the project names no other folder.
    const CString file = qv::FileNameOf(sound->GetSoundName());
    if (file.IsEmpty() || file == "." || file == "..") return;
    std::ofstream out(qv::NativePath(folder + file), std::ios::binary | std::ios::trunc);
    if (!out) return;
    const std::vector<BYTE>& data = sound->GetSoundData();
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return;
  }
}

namespace {

// The first resource of the type and file name (any case) other than
// `self` asks the question; 1 without one or for Yes.
int ConfirmNamedReplace(CPrjDoc& document, int type, const CString& fileName, const CResourceItem* self,
                        const char* question) {
  CPrjDocIterator it(&document);
  for (CResourceItem* other = it.GetFirstResource(); other; other = it.GetNextResource()) {
    if (other == self || other->GetType() != type || other->GetFileName().CompareNoCase(fileName) != 0) continue;
    CString text;
    text.Format(question, fileName.GetString());
    return AppMessageBox(text, MB_YESNOCANCEL | MB_ICONQUESTION) == IDYES ? 1 : 0;
  }
  return 1;
}

}  // namespace

int CPrjDoc::ConfirmSoundReplace(const CString& fileName, const CResourceItem* self) {
  return ConfirmNamedReplace(*this, CResourceItem::kSound, fileName, self,
                             "Sound '%s' already exists. Would you like to replace with new sound?");
}

int CPrjDoc::ConfirmSwfReplace(const CString& fileName, const CResourceItem* self) {
  return ConfirmNamedReplace(*this, CResourceItem::kFlash, fileName, self,
                             "Swf '%s' already exists. Would you like to replace with new swf?");
}

// What the objects that press one join share: the pages whose page join
// it is and the objects of the join share one sound, the push buttons of
// the join one feedback type.
#include <cstring>
#include <fstream>
#include <vector>

#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"

#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/pathname.h"
#include "qvmodel/drawobj.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/soundobj.h"

namespace {

// Every object of every page, in document order.
template <class F>
bool ForEachObject(CPrjDoc& document, F f) {
  // The return value tells whether the walk ran to its end: false means the callback stopped it by
  // returning false, and later pages are then not visited either.
  CPrjDocIterator it(&document);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    CObList& list = *page->GetDrawObjList();
    for (POSITION pos = list.GetHeadPosition(); pos;) {
      // GetNext moves pos on before the callback runs, so pos already refers to the following
      // entry while f works on this object.
      auto* object = static_cast<CDrawObj*>(list.GetNext(pos));
      if (object && !f(*object)) return false;
    }
  }
  return true;
}

}  // namespace

void CPrjItem::SetPageSound(int sound) { GetPageData()->m_nPageSound = sound; }

// Compares the main join as it is, so a join of 0 matches sound objects whose main join is 0;
// CollectSoundJoins skips those. The const_cast is there because the list getter is not const.
int CPrjItem::HasSoundWithJoin(int join) const {
  CObList& list = *const_cast<CPrjItem*>(this)->GetDrawObjList();
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    auto* object = static_cast<CDrawObj*>(list.GetNext(pos));
    if (object && object->GetClassID() == 26 && object->GetMainJoin() == join) return 1;
  }
  return 0;
}

// Returns a flag, not a count, and keeps duplicates: sound objects with main joins 5, 0 and 5
// append two entries of 5 and return 1. The entries are allocated here and CObList does not delete
// what it points to, so the caller has to free them.
int CPrjItem::CollectSoundJoins(CObList& joins) const {
  int appended = 0;
  CObList& list = *const_cast<CPrjItem*>(this)->GetDrawObjList();
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    auto* object = static_cast<CDrawObj*>(list.GetNext(pos));
    if (!object || object->GetClassID() != 26 || object->GetMainJoin() <= 0) continue;
    joins.AddTail(new CJoinNumber(object->GetMainJoin(), CString()));
    appended = 1;
  }
  return appended;
}

// joinClash is only ever set to TRUE here, so the caller must clear it first. A name match ends
// the search at once, and a clash on an object further down then goes unreported. With A (join 5)
// below B (join 7), asking for "b" and 5 returns 1 with joinClash untouched; asking for "c" and 5
// returns 0 with joinClash TRUE.
int CPrjItem::FindSoundObject(const CString& name, int join, BOOL& joinClash) const {
  CObList& list = *const_cast<CPrjItem*>(this)->GetDrawObjList();
  // From the topmost object down.
  for (POSITION pos = list.GetTailPosition(); pos;) {
    auto* sound = dynamic_cast<CSoundObj*>(static_cast<CDrawObj*>(list.GetPrev(pos)));
    if (!sound) continue;
    if (sound->GetSoundName().CompareNoCase(name) == 0) return 1;
    if (join != 0 && sound->GetMainJoin() == join) joinClash = TRUE;
  }
  return 0;
}

// The object passed in gives its feedback type to the other push buttons of this page only. Main
// join 0 counts as no join; without that test all unjoined buttons would be tied together.
int CPrjItem::SyncJoinSharedField(CDrawObj* object) {
  auto* button = dynamic_cast<CPushButton*>(object);
  if (!button || button->GetMainJoin() == 0) return 0;
  int changed = 0;
  CObList& list = *GetDrawObjList();
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    auto* other = dynamic_cast<CPushButton*>(static_cast<CDrawObj*>(list.GetNext(pos)));
    // Buttons that already agree are skipped, so the count holds real changes and a page where
    // nothing differs is not marked modified.
    if (!other || other == button || other->GetMainJoin() != button->GetMainJoin() ||
        other->GetFeedbackType() == button->GetFeedbackType())
      continue;
    other->SetFeedbackType(button->GetFeedbackType());
    ++changed;
  }
  if (changed) SetModified(TRUE);
  return changed;
}

// Works in two directions: the object's sound goes out to the others of its join, or, with
// takeFromOthers, the object receives the sound of the first other one in document order. The
// pages follow in both cases. The result only says whether a page has this page join, not whether
// an object changed.
int CPrjDoc::SyncSoundsForJoin(CDrawObj* object, BOOL takeFromOthers) {
  if (!object) return 0;
  const int join = object->GetPrimaryJoin();
  const int sound = object->GetSoundNumber();
  const CObject* data = object->GetSoundData();
  ForEachObject(*this, [&](CDrawObj& other) {
    if (!other.CanCarrySound() || other.GetPrimaryJoin() != join) return true;
    if (takeFromOthers) {
      // The first object of the join gives its sound (the object itself
      // gives nothing new).
      if (&other == object) return true;
      object->SetSoundNumber(other.GetSoundNumber());
      object->SetSoundData(other.GetSoundData());
      return false;
    }
    other.SetSoundNumber(sound);
    other.SetSoundData(data);
    return true;
  });
  // The number is read from the object again, because the walk may have replaced the one held in
  // sound.
  return SetPageSoundForJoin(join, object->GetSoundNumber(), FALSE);
}

// Objects get only the number here; their sound data stays as it was. The result is 1 when at
// least one page or, with alsoObjects, one object matched.
int CPrjDoc::SetPageSoundForJoin(int join, int sound, BOOL alsoObjects) {
  int matched = 0;
  CPrjDocIterator it(this);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (page->GetPageJoin() != join) continue;
    page->SetPageSound(sound);
    matched = 1;
  }
  if (alsoObjects) {
    ForEachObject(*this, [&](CDrawObj& object) {
      if (object.CanCarrySound() && object.GetPrimaryJoin() == join) {
        object.SetSoundNumber(sound);
        matched = 1;
      }
      return true;
    });
  }
  return matched;
}

// Only objects are reset, to number 1 without data; the sound of pages with this page join is left
// alone.
void CPrjDoc::ResetSoundsForJoin(int join) {
  ForEachObject(*this, [&](CDrawObj& object) {
    if (object.CanCarrySound() && object.GetPrimaryJoin() == join) {
      object.SetSoundNumber(1);
      object.SetSoundData(nullptr);
    }
    return true;
  });
}

// ---- Sound files written out for the rich-page platform --------------------------------------------

namespace {

bool Readable(const CString& path) {
  std::ifstream in(qv::NativePath(path), std::ios::binary);
  return in.good();
}

}  // namespace

// The result ends in a slash, so callers append a file name directly. It is empty when there is no
// project folder, which callers must test before appending.
CString CPrjDoc::GetSoundExportFolder() {
  const CString folder = GetPelixProjectFolder();
  return folder.IsEmpty() ? CString() : folder + "/sounds/";
}

int CPrjDoc::ExportSoundManagerSounds() {
  CPrjItem* page = FindSoundManagerPage();
  if (!page) return 0;
  const CString folder = GetSoundExportFolder();
  if (folder.IsEmpty()) return 0;
  int written = 0;
  CObList& list = *page->GetDrawObjList();
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const auto* sound = dynamic_cast<const CSoundObj*>(static_cast<CObject*>(list.GetNext(pos)));
    // Only the file name: a name from the project names no other folder.
    const CString name = sound ? qv::FileNameOf(sound->GetSoundName()) : CString();
    // The name is also empty for an object that is not a sound, so this test keeps the null
    // pointer from being used below.
    if (name.IsEmpty() || name == "." || name == "..") continue;
    // Opening a stream creates no folder, so with the folder absent each sound is skipped and not
    // counted. An existing file is overwritten, and of two sounds with one file name the later in
    // the list remains.
    std::ofstream out(qv::NativePath(folder + name), std::ios::binary | std::ios::trunc);
    const std::vector<BYTE>& data = sound->GetSoundData();
    if (!out || !out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size())))
      continue;
    ++written;
  }
  return written;
}

// The path in the export folder is returned without a check that the file exists; GetSoundLength
// finds that out when it opens it.
CString CPrjDoc::GetSoundFilePath(const CString& path) {
  if (Readable(path)) return path;
  const CString folder = GetSoundExportFolder();
  return folder.IsEmpty() ? path : folder + qv::FileNameOf(path);
}

// Returns milliseconds when positive, 0 when the file opened but gave no length, and -1 when it
// could not be opened. The -1 case returns before anything is logged or shown.
int CPrjDoc::GetSoundLength(const CString& path, BOOL showErrors) {
  const CString file = GetSoundFilePath(path);
  std::ifstream in(qv::NativePath(file), std::ios::binary);
  if (!in) return -1;
  // A sound longer than any the panels take is not read whole.
  constexpr std::streamsize kMostRead = 64 << 20;
  std::vector<BYTE> bytes(static_cast<size_t>(kMostRead));
  in.read(reinterpret_cast<char*>(bytes.data()), kMostRead);
  // Reading a file shorter than the buffer sets the stream's fail state, but gcount still gives
  // the bytes that arrived.
  bytes.resize(static_cast<size_t>(in.gcount()));
  long length = 0;
  const WaveFormat format = ReadWaveHeader(bytes.data(), bytes.size());
  // 88200 data bytes at 44100 bytes per second give 2000 ms. The product is formed in long long
  // because the factor 1000 would overflow 32 bits from about 2.1 million bytes on. A RIFF file
  // without a usable header is not tried as MP3 and keeps length 0.
  if (format.valid && format.avgBytesPerSec > 0)
    length = static_cast<long>(static_cast<long long>(format.dataLength) * 1000 / format.avgBytesPerSec);
  else if (!(bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0))
    length = Mp3LengthMs(bytes.data(), bytes.size());
  if (length > 0) return static_cast<int>(length);
  CString text;
  text.Format("The sound file %s encountered an error and its length cannot be determined by Quorvel",
              file.GetString());
  LogMessage(text);
  if (showErrors) AppMessageBox(text, MB_OK);
  return 0;
}

CResourceItem* CPrjDoc::AddSoundFileChecked(const CString& path, int limitMs) {
  if (path.IsEmpty()) return nullptr;
  const int length = GetSoundLength(path, FALSE);
  if (length > limitMs) {
    CString text;
    text.Format(
        "The sound file %s is longer than 10 seconds, which is the maximum length allowed. The file will "
        "not be added.",
        path.GetString());
    LogMessage(text);
    return nullptr;
  }
  // Covers both 0 and -1 from GetSoundLength, so a file that could not be opened also gets past
  // this point with a warning.
  if (length < 1) {
    // Taken all the same: the panel measures it again when it plays.
    CString text;
    text.Format("WARNING! The size of sound file %s could not be determined.", path.GetString());
    LogMessage(text);
  }
  const CString name = CPathName(path).GetFileName();
  CString kept = CPathName(path).GetDirectory();
  // The match is by file name alone, so a file of the same name from another folder also counts as
  // a replacement. Declining leaves the project as it was.
  if (CResourceItem* existing = FindResource(CResourceItem::kSound, name)) {
    if (!ConfirmSoundReplace(name)) return nullptr;
    // The old sound leaves the sound manager and the resources.
    if (CPrjItem* page = FindSoundManagerPage())
      if (CObList* objects = page->GetDrawObjList())
        for (POSITION pos = objects->GetHeadPosition(); pos;) {
          // GetNext advances pos, so the entry's own position is kept for RemoveAt.
          const POSITION at = pos;
          auto* sound = dynamic_cast<CSoundObj*>(static_cast<CObject*>(objects->GetNext(pos)));
          if (!sound || sound->GetSoundName().CompareNoCase(name) != 0) continue;
          objects->RemoveAt(at);
          delete sound;
          break;
        }
    RemoveItem(existing);
    kept = path;
  }
  CResourceItem* item = AddResource(CResourceItem::kSound, path, FALSE);
  if (!item) return nullptr;
  item->SetSoundPath(kept);
  item->SetSourcePath(kept);
  // The sound manager lists it (its page is made with the first sound).
  CPrjItem* page = FindSoundManagerPage();
  if (!page) {
    page = CreatePageItem(CPrjItem::kSoundManagerPage, FALSE);
    if (page) page->SetNewPage(FALSE);
  }
  if (page) {
    // The object is built from the resource's data, so the resource has to be added first. It
    // carries the same file name, by which a later replacement finds it.
    auto* sound = new CSoundObj(name, item->GetData().data(), item->GetData().size());
    page->GetObjectList()->AddTail(sound);
    sound->SetPageItem(page);
    // Sent last, when the object is already in the list and knows its page.
    page->NotifyObjectAdded(sound);
  }
  SetProjectModified(TRUE, TRUE);
  return item;
}

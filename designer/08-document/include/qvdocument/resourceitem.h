// CResourceItem: an image, sound or Flash resource of the project, an item
// of the project document's item list. It keeps the resource's file data
// as stored in the project, its description (type, name, colours, format)
// and the counts of the objects whose image containers are bound to it.
// Decoding the data into an image belongs to the image resources; the
// record keeps the bytes exactly as read. To the image containers of the
// objects' states it is their resource (CObjectResource).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/parallel.h"
#include "qvcore/pooledalloc.h"
#include "qvdocument/docitem.h"
#include "qvimageres/imageres.h"
#include "qvmodel/objecthost.h"

class CResourceItem : public CDocItem, public CObjectResource {
  DECLARE_SERIAL(CResourceItem)
 public:
  // Resource type codes.
  static constexpr int kImage = 100;
  static constexpr int kSound = 104;
  static constexpr int kFlash = 105;

  // A free item for an image of that name (used by the objects' states).
  explicit CResourceItem(const CString& fileName = CString()) : m_strFileName(fileName) {}
  // An item of the document: its type, its file name and its creation flag
  // (set for items the program makes for its own use; the resource walks
  // that skip them test it).
  CResourceItem(CPrjDoc* document, int type, const CString& fileName, BOOL created);
  ~CResourceItem() override = default;

  // The record: the program's build number, the data size and bytes, the
  // type, the file name, transparency, format, colours, fore and back
  // colours and (from 2300) the two colour flags.
  void Serialize(CArchive& ar) override;

  // The image's name reduced to name and extension.
  CString GetFileName() const override;
  void SetImageName(const CString& name) { m_strFileName = name; }
  // The name as set (a path the item was made from included).
  const CString& GetStoredName() const { return m_strFileName; }
  int GetType() const { return m_nType; }
  BOOL GetCreationFlag() const { return m_bCreated; }
  const std::vector<BYTE>& GetData() const { return m_data; }
  void SetData(std::vector<BYTE> data) {
    m_data = std::move(data);
    m_pImage.reset();
    m_bImageTried = FALSE;
    DropImageMadeAhead();
  }

  // How many containers of each object are bound to the item.
  void AddObjectRef(const CObject* object) override;
  void ReleaseObjectRef(const CObject* object) override;
  // How many backgrounds of each page are bound to the item; a page's
  // count stops at 0 and its entry stays.
  void AddPageRef(const CObject* page) override;
  void ReleasePageRef(const CObject* page) override;
  int GetPageRefCount() const;
  int GetPageRefCount(const CObject* page) const;
  // The objects and pages that refer to the item, one after the other
  // (the item keeps the position); null at the end.
  const CObject* GetFirstObjectRef();
  const CObject* GetNextObjectRef();
  const CObject* GetFirstPageRef();
  const CObject* GetNextPageRef();

  // The bytes of a resource file of the type: a regular file no larger
  // than the type's bound (64 MiB for images and sounds alike); FALSE
  // when it is missing, larger or cannot be read.
  static BOOL ReadResourceFile(const CString& path, int type, std::vector<BYTE>& bytes);
  // Reads the image or sound file at the path into the item (bounded as
  // every import is); 0 without a name, for another type or when the file
  // cannot be read or (an image) does not decode: the name is then
  // emptied. Unless `keepName`, the name becomes the path's file name.
  int LoadResourceFile(const CString& path, BOOL keepName);
  // Takes another item's bytes and name (a PNG name also sets the PNG
  // format).
  void CopyImageFrom(const CResourceItem& other);
  // The decoded image's colour count and depth; 0 without one.
  int GetColors();
  int GetBitsPerPixel();

  // The colours the containers give the image.
  void SetForeColor(COLORREF colour) override { m_crFore = colour; }
  void SetBackColor(COLORREF colour) override { m_crBack = colour; }
  void SetForeColorFlag(WORD flag) override { m_wForeFlag = flag; }
  void SetBackColorFlag(WORD flag) override { m_wBackFlag = flag; }

  // The item's node in the resource tree (0: none).
  void SetTreeItem(int item) { m_nTreeItem = item; }
  int GetTreeItem() const { return m_nTreeItem; }
  // The full path of a sound's or a Flash file's source (not stored).
  const CString& GetSoundPath() const { return m_strSoundPath; }
  void SetSoundPath(const CString& path) { m_strSoundPath = path; }
  const CString& GetFlashPath() const { return m_strFlashPath; }
  void SetFlashPath(const CString& path) { m_strFlashPath = path; }
  // The decoded picture of an image item, made from its bytes when first
  // asked for; null when the bytes do not decode (the image layer bounds
  // every size before it takes pixel memory).
  CImageResource* GetImageResource() override;
  // While one lives, the items given (each once) that nobody asked for a
  // picture yet hold the pictures GetImageResource would make, made
  // beforehand on this thread and on others at once: each item's first
  // GetImageResource takes the one made for it as long as the item's bytes
  // and name are still those it was made from, and what nobody took is
  // dropped when this ends, so that every item is left as if its picture
  // had been made when first asked for. This thread never waits for another: once it finds no
  // picture left to start, a picture another thread is still making is
  // made when asked, as are the pictures of a few items, and what another
  // thread finishes later is dropped by it. The other threads work on
  // copies and touch no item; `threads` keeps them until the next
  // ImagesMadeAhead, the document's DeleteContents or its own end waits for
  // them.
  class ImagesMadeAhead {
   public:
    ImagesMadeAhead(CPrjDoc& document, const std::vector<CResourceItem*>& items,
                    std::unique_ptr<qv::ParallelJob>& threads);
    ~ImagesMadeAhead();
    ImagesMadeAhead(const ImagesMadeAhead&) = delete;
    ImagesMadeAhead& operator=(const ImagesMadeAhead&) = delete;

   private:
    CPrjDoc& m_document;
  };
  // Forgets a picture made ahead that nobody took, so that the item is as
  // if it had never been made.
  void DropImageMadeAhead() {
    m_pImageAhead.reset();
    m_strImageAheadName.Empty();
    m_bImageAhead = FALSE;
  }
  // TRUE for an image item whose picture was made ahead and not yet taken.
  BOOL HasImageMadeAhead() const { return m_bImageAhead; }
  // TRUE once GetImageResource has made (or failed to make) the picture.
  BOOL WasImageAskedFor() const { return m_bImageTried; }
  int GetObjectRefCount() const;
  int GetObjectRefCount(const CObject* object) const;

  // The restore list: one record per object that let go of the item (the
  // positions of its states or frames that used it, the image index and
  // the highlighted-list flag), kept while the item is out of the project
  // so that undo can put it back where it was used. An object records
  // itself only when it had such places.
  struct RestoreRecord {
    CDrawObj* object = nullptr;
    std::vector<int> inactive;
    std::vector<int> active;
    int imageIndex = 0;
    BOOL highlighted = FALSE;
  };
  void AddObjectUser(CDrawObj* object, const std::vector<int>& inactive, const std::vector<int>& active, int imageIndex,
                     BOOL highlighted) override;
  const std::vector<RestoreRecord>& GetRestoreRecords() const { return m_restoreRecords; }
  // Takes over another item's records (an equal item that comes back while
  // this one stands in the project).
  void TakeRestoreRecords(CResourceItem& other);
  // Replays every record whose object or page is still in the item's
  // document (the object binds the listed places to this item again, the
  // page shows it as its background again), then forgets them all.
  void ApplyRestoreRecords();
  // Binds the recorded places to `target` instead (a replacement in this
  // item's place), keeping the records; the places take its file name.
  void ReplayRestoreRecordsOn(CResourceItem& target) const;
  void ClearRestoreRecords() {
    m_restoreRecords.clear();
    m_backgroundUsers.clear();
  }
  // The pages that showed the item as their background when it left the
  // project (their backgrounds come back with it).
  void AddBackgroundUser(CObject* page) { m_backgroundUsers.push_back(page); }
  const std::vector<CObject*>& GetBackgroundUsers() const { return m_backgroundUsers; }

  // Set while the item is out of the project but kept by an undo step
  // (DeleteResource then hands it back instead of deleting it).
  BOOL IsRemoved() const { return m_bRemoved; }
  void SetRemoved(BOOL removed) { m_bRemoved = removed; }
  // The file came from the panel's built-in images.
  BOOL IsBuiltIn() const { return m_bBuiltIn; }
  void SetBuiltIn(BOOL builtIn) { m_bBuiltIn = builtIn; }
  // The path the file was imported from (not stored).
  const CString& GetSourcePath() const { return m_strSourcePath; }
  void SetSourcePath(const CString& path) { m_strSourcePath = path; }
  // Where the image was last written for the rich-page platform (not
  // stored).
  const CString& GetImagePath() const { return m_strImagePath; }
  void SetImagePath(const CString& path) { m_strImagePath = path; }

  int m_nVersion = 0;
  int m_nTransparency = 0;
  int m_nFormat = 0;
  int m_nColors = 0;
  COLORREF m_crFore = 0;
  COLORREF m_crBack = 0;
  WORD m_wForeFlag = 0;
  WORD m_wBackFlag = 0;

 private:
  CString m_strFileName;
  int m_nType = kImage;
  BOOL m_bCreated = FALSE;
  std::vector<BYTE> m_data;
  // Every state showing the picture is a user: an open adds them by the
  // ten thousand.
  using RefMap = std::map<const CObject*, WORD, std::less<const CObject*>,
                          qv::PoolAllocator<std::pair<const CObject* const, WORD>>>;
  RefMap m_objectRefs;
  RefMap m_pageRefs;
  // The iterations' last keys (null: at the start or ended).
  const CObject* m_pObjectRefAt = nullptr;
  const CObject* m_pPageRefAt = nullptr;
  int m_nTreeItem = 0;
  CString m_strSoundPath;
  CString m_strFlashPath;
  static void ReplayRestoreRecords(const std::vector<RestoreRecord>& records, const std::vector<CObject*>& backgrounds,
                                   CResourceItem& target);
  std::vector<RestoreRecord> m_restoreRecords;
  std::vector<CObject*> m_backgroundUsers;  // not owned
  std::unique_ptr<CImageResource> m_pImage;
  BOOL m_bImageTried = FALSE;
  // The picture GetImageResource makes of bytes under a name (null when
  // they make none).
  static std::unique_ptr<CImageResource> MakeImage(const CString& name, std::vector<BYTE> bytes);
  // A picture made ahead (null: the bytes make none) and the name it was
  // made under.
  std::unique_ptr<CImageResource> m_pImageAhead;
  CString m_strImageAheadName;
  BOOL m_bImageAhead = FALSE;
  BOOL m_bRemoved = FALSE;
  BOOL m_bBuiltIn = FALSE;
  CString m_strSourcePath;
  CString m_strImagePath;
};

// The clipboard form of page objects and the paste rules.
#include "qvmodel/designerasks.h"
#include "qvmodel/objectclipboard.h"

#include <cstring>

#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvcore/byteorder.h"
#include "qvcore/stringtable.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/objectroles.h"
#include "qvmodel/recordform.h"
#include "qvmodel/panelquery.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/clipboard.h"
#include "qvui/msgbox.h"
#include "qvmodel/designerasks.h"

namespace {

// These ids are compared with what GetClassID() returns. Types 10, 32, 33 and 35 also stand as
// bare numbers in objectlist.cpp, so a changed id has to be changed in both places.
constexpr int kTypeSubpageRef = 10;
constexpr int kTypeVideo = 23;
constexpr int kTypeRgbVideo = 24;
constexpr int kTypeEmbeddedApp = 30;
constexpr int kTypeBattery = 32;
constexpr int kTypeRfIndicator = 33;
constexpr int kTypeScript = 35;
constexpr int kTypeScrollList = 36;
constexpr UINT kNoSubpageTextId = 51468;

// Deletes the objects as well as the entries, so it suits only a selection that owns its objects,
// such as one filled from the clipboard. Each entry leaves the list before its object goes.
void DeleteObjects(CObjectSelection& selection) {
  while (!selection.IsEmpty()) delete static_cast<CDrawObj*>(selection.RemoveHead());
}

}  // namespace

namespace qv::model {

// Builds the block as a fixed header followed by the archived payload. The header holds four
// letters, the form's version at offset 4 and the payload length at offset 8, both little-endian.
// A payload of 100 bytes gives a block of the header size plus 100, with 100 stored at offset 8.
// ReadObjectClipboard checks these same fields, so the two must change together.
std::vector<BYTE> WriteObjectClipboard(CObjectSelection& selection, const ObjectCopyContext& context, int fileVersion) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.Context().fileVersion = fileVersion;
    // The records are those of the source panel: the reader takes its type
    // from the header and reads what was written for it.
    ar.Context().panelType = context.panelType;
    // The reader extracts these four values in this same order before it touches the records.
    ar << context.panelType << context.panelCode << context.pageValue << fileVersion;
    selection.Serialize(ar);
    // Closing flushes what the archive still buffers, so it has to come before the file's bytes
    // are detached.
    ar.Close();
  }
  std::vector<BYTE> payload = file.Detach();
  std::vector<BYTE> block(kObjectClipboardHeader + payload.size());
  if (!payload.empty()) std::memcpy(block.data() + kObjectClipboardHeader, payload.data(), payload.size());
  block[0] = 'Q';
  block[1] = 'W';
  block[2] = 'O';
  block[3] = 'B';
  qv::StoreLE32(&block[4], kObjectClipboardVersion);
  qv::StoreLE32(&block[8], static_cast<UINT>(payload.size()));
  return block;
}

// Deletes whatever the selection held, even when the block is then refused, so the caller must
// pass a selection that owns its objects. On failure the selection is empty and the context keeps
// its old values; on success the selection owns the new objects.
BOOL ReadObjectClipboard(const BYTE* data, std::size_t size, CObjectProject* document, CObjectSelection& selection,
                         ObjectCopyContext& context) {
  DeleteObjects(selection);
  // The size test comes first because the checks below read fixed offsets in the header.
  if (!data || size < kObjectClipboardHeader) return FALSE;
  if (data[0] != 'Q' || data[1] != 'W' || data[2] != 'O' || data[3] != 'B') return FALSE;
  if (qv::LoadLE32(data + 4) != kObjectClipboardVersion) return FALSE;
  // The stored length must match exactly: a block that was cut short or carries extra bytes is
  // refused before any record is read.
  if (qv::LoadLE32(data + 8) != size - kObjectClipboardHeader) return FALSE;
  CMemFile file(data + kObjectClipboardHeader, size - kObjectClipboardHeader);
  CArchive ar(&file, CArchive::load);
  ar.m_pDocument = dynamic_cast<CObject*>(document);
  ObjectCopyContext read;
  try {
    int fileVersion = 0;
    ar >> read.panelType >> read.panelCode >> read.pageValue >> fileVersion;
    // Only the current field lists travel on the clipboard.
    if (fileVersion < 2200 || fileVersion > 99999) return FALSE;
    // The version and panel type must be in the archive's context before the records are read, as
    // the writer set them before storing.
    ar.Context().fileVersion = fileVersion;
    ar.Context().panelType = read.panelType;
    selection.Serialize(ar);
  } catch (const CException&) {
    DeleteObjects(selection);
    return FALSE;
  }
  // Bytes left over mean that the records were not read as they were written, so the whole result
  // is thrown away instead of keeping a part of it.
  if (RecordFailed(ar) || ar.BytesRemaining() != 0) {
    DeleteObjects(selection);
    return FALSE;
  }
  selection.m_pDocument = document;
  context = read;
  return TRUE;
}

// Works on a second list that borrows the pointers, so the caller's selection stays as it is and
// no object changes hands.
BOOL CopyObjectsToClipboard(CObjectSelection& selection, const ObjectCopyContext& context) {
  // A selected script object takes the objects that belong to it along.
  CObjectSelection copy;
  for (POSITION pos = selection.GetHeadPosition(); pos;) {
    auto* object = static_cast<CDrawObj*>(selection.GetNext(pos));
    copy.AddTail(object);
    if (object->GetClassID() != kTypeScript || !object->GetPageItem()) continue;
    CObList* list = object->GetPageItem()->GetDrawObjList();
    if (!list) continue;
    POSITION at = list->Find(object);
    if (!at) continue;
    // The objects belonging to a script follow it directly in the page's list. With script S,
    // children a and b and then a plain object c, the walk adds a and b and stops at c.
    list->GetNext(at);
    while (at) {
      auto* child = static_cast<CDrawObj*>(list->GetNext(at));
      if (!child->m_bScriptChild) break;
      // Both lists are searched so that no child is added twice: one that is selected itself gets
      // its turn in the outer loop.
      if (!selection.Find(child) && !copy.Find(child)) copy.AddTail(child);
    }
  }
  const std::vector<BYTE> block = WriteObjectClipboard(copy, context, 6200);
  copy.RemoveAll();
  return qv::ui::SetClipboardData(kObjectClipboardFormat, block);
}

// Returns the objects through the vector, which then owns them; they are not added to the page
// here. An absent block fails silently, a damaged one is reported to the designer. TRUE can come
// with no objects when the page or panel rules dropped them all.
BOOL PasteObjectsFromClipboard(CObjectPage* page, int pageValue, std::vector<std::unique_ptr<CDrawObj>>& objects) {
  if (!page) return FALSE;
  const auto block = qv::ui::GetClipboardData(kObjectClipboardFormat, kObjectClipboardMaxBytes);
  if (!block) return FALSE;
  CObjectSelection selection;
  ObjectCopyContext context;
  CObjectProject* document = page->GetProject();
  if (!ReadObjectClipboard(block->data(), block->size(), document, selection, context)) {
    TellDesigner(document, kDamagedClipboardMessage, MB_ICONWARNING);
    return FALSE;
  }
  // The page has to be set before the rules run, since ApplyPasteRules takes the page from each
  // object.
  selection.SetPageItem(page);
  selection.m_nPageValue = pageValue;
  selection.FilterForPage(page);
  CPasteContext paste;
  const CSize size = page->GetPageSize();
  paste.pageWidth = size.cx;
  paste.pageHeight = size.cy;
  const qvpanelcaps::PanelRef& target = document ? document->GetPanel() : qv::model::CurrentPanel();
  paste.targetPanelCode = target.GetPanelCode();
  paste.targetPanelType = target.Name();
  paste.sourcePanelCode = context.panelCode;
  paste.sourcePanelType = context.panelType;
  selection.ApplyPasteRules(paste);
  selection.SetPageItem(page);
  // Taking from the head and adding at the back keeps the order of the selection.
  while (!selection.IsEmpty()) {
    std::unique_ptr<CDrawObj> object(static_cast<CDrawObj*>(selection.RemoveHead()));
    if (object->GetClassID() != kTypeScript) object->CheckSizeAgainstPage();
    objects.push_back(std::move(object));
  }
  return TRUE;
}

}  // namespace qv::model

// ---- The selection's paste steps --------------------------------------------------------------

namespace {

// Removes the object at the position from the selection and deletes it.
void Drop(CObjectSelection& selection, POSITION at) {
  auto* object = static_cast<CDrawObj*>(selection.GetAt(at));
  selection.RemoveAt(at);
  delete object;
}

// The objects of a type on the page, with those of the paste kept so far.
int CountOnPage(CObjectPage* page, const std::vector<int>& kept, int type) {
  int n = page ? page->CountObjectsOfType(type) : 0;
  for (int t : kept) n += t == type ? 1 : 0;
  return n;
}

}  // namespace

// Drops what this kind of page cannot hold, without a message. A window layout page takes only
// type 23, at most two with those already there: with one on the page and two in the paste, the
// last is kept (1 + 0 < 2) and the first dropped (1 + 1 = 2).
void CObjectSelection::FilterForPage(CObjectPage* page) {
  if (!page) return;
  std::vector<int> kept;
  for (POSITION pos = GetTailPosition(); pos;) {
    // The walk moves on before the entry can be dropped, so pos does not stand on a removed entry.
    const POSITION at = pos;
    auto* object = static_cast<CDrawObj*>(GetPrev(pos));
    const int type = object->GetClassID();
    if (page->IsSubpage() && (type == kTypeSubpageRef || type == 90)) {
      Drop(*this, at);
      continue;
    }
    if (page->IsWindowLayout()) {
      if (type != kTypeVideo || CountOnPage(page, kept, kTypeVideo) >= 2) {
        Drop(*this, at);
        continue;
      }
      kept.push_back(type);
      continue;
    }
    if (dynamic_cast<CSubpageReference*>(object)) {
      CString path = page->GetPagePath();
      path.MakeLower();
      ResolveSubpageRef(m_pDocument, object, path);
    }
  }
}

// Links a pasted reference to the subpage of the same name in this project. If there is none, the
// designer is told and the object stays as a container.
void CObjectSelection::ResolveSubpageRef(CObjectProject* document, CDrawObj* reference, const CString& pagePath) {
  auto* ref = dynamic_cast<CSubpageReference*>(reference);
  if (!ref) return;
  const CString name = ref->GetSubpageName();
  CObjectPage* subpage = document ? document->FindObjectPage(name) : nullptr;
  if (subpage) {
    ref->SetSubpage(subpage);
    const CRect pos = reference->GetPosition();
    // The corner stays and the size follows the subpage: a reference at (10, 20) to a 300 by 200
    // subpage becomes (10, 20, 310, 220).
    reference->MoveToRect(CRect(pos.TopLeft(), subpage->GetPageSize()));
    return;
  }
  // A text from the string table needs the same two %s as the fallback: first the subpage name,
  // then the path.
  const CString format = qv::LookupString(kNoSubpageTextId)
                             .value_or(CString("You are attempting to paste a SubObject referencing a sub-page %s but "
                                               "there is no such sub-page in the project %s. Quorvel will therefore "
                                               "only create a container for this SubObject."));
  CString text;
  text.Format(format.GetString(), name.GetString(), pagePath.GetString());
  qv::model::TellDesigner(document, text, MB_ICONINFORMATION);
  reference->m_nLegacyOption = 0;
}

// Decides for each object, from the tail, whether it is kept or refused. The first matching branch
// wins, so special types come before the general limit. Refused objects are deleted and noted with
// the project, and one warning at the end shows them all.
void CObjectSelection::ApplyPasteRules(const CPasteContext& context) {
  if (m_pDocument) m_pDocument->ClearUnsupportedLists();
  std::vector<int> kept;  // types of the objects this paste keeps, for the per-page limits
  const qvpanelcaps::PanelRef target(context.targetPanelType);
  const bool targetCompiles14 = target.GetCompilerType() == 14;
  const bool sourceCompiles14 = pnlGetCompilerTypeForPanel(context.sourcePanelType.GetString()) == 14;
  for (POSITION pos = GetTailPosition(); pos;) {
    const POSITION at = pos;
    auto* object = static_cast<CDrawObj*>(GetPrev(pos));
    CObjectProject* document = object->GetDocument() ? object->GetDocument() : m_pDocument;
    CObjectPage* page = object->GetPageItem();
    const int type = object->GetClassID();
    const CString typeName = object->GetTypeName();
    // The object is gone after this call. Type, name and project were therefore fetched
    // beforehand, and no branch may use the object once it is refused.
    auto refuse = [&](const CString& text) {
      if (document) document->AddUnsupportedObject(text);
      Drop(*this, at);
    };
    auto onlyOne = [&]() {
      CString text;
      text.Format("Only one %s%s", typeName.GetString(), " allows in the page");
      refuse(text);
    };
    // Keeping an object also records its type, because CountOnPage needs the kept ones to apply
    // the limits within a single paste.
    auto check = [&](bool themes) {
      if (themes) object->ReconcileThemeStyles();
      const CSize recorded = object->GetPageSize();
      object->CheckPanelSupport(context.pageWidth, context.pageHeight, context.targetPanelCode, context.targetPanelType,
                                recorded.cx, recorded.cy, context.sourcePanelCode, context.sourcePanelType,
                                GetPageValue());
      kept.push_back(type);
    };
    // Without a page the type counts as supported.
    const BOOL supported = page ? page->IsObjectTypeSupported(type) : TRUE;
    if (type == kTypeEmbeddedApp) {
      refuse("Embedded Applications are not allowed copied/pasted");
    } else if (type == kTypeSubpageRef && dynamic_cast<CSubpageReference*>(object) &&
               dynamic_cast<CSubpageReference*>(object)->GetSubpage() &&
               dynamic_cast<CSubpageReference*>(object)->GetSubpage()->IsPopupWindow()) {
      refuse("Popup Windows are not allowed copied/pasted");
    } else if (type == kTypeBattery || type == kTypeRfIndicator) {
      if (context.targetPanelCode != 8)
        refuse(typeName);
      else if (CountOnPage(page, kept, type) > 0)
        onlyOne();
      else
        check(false);
    } else if (type == kTypeScrollList) {
      if (CountOnPage(page, kept, type) > 0) {
        onlyOne();
      } else if (page && page->IsSubpage()) {
        CString text;
        text.Format("%s is not allowed in the Subpage", typeName.GetString());
        refuse(text);
      } else if (supported) {
        check(false);
      } else {
        refuse(typeName);
      }
    } else if (type == kTypeSubpageRef && supported) {
      kept.push_back(type);
    } else if (!supported || ((type == kTypeVideo || type == kTypeRgbVideo) && page && !page->IsWindowLayout() &&
                              target.GetWinLayout() != 0)) {
      refuse(typeName);
    } else if ((type == kTypeVideo || type == kTypeRgbVideo) && page && page->IsPopupWindow()) {
      refuse(typeName);
    } else if (type == kTypeScript) {
      // Scripts pass only if both panels have compiler type 14 or neither has: 14 to 14 is kept,
      // 14 to any other is refused.
      if (targetCompiles14 != sourceCompiles14)
        refuse(typeName);
      else
        kept.push_back(type);
    } else {
      const int limit = target.GetObjMaxNumber(type, page ? page->GetTreeImageIndex() : 22,
                                               document ? document->GetProjectDeviceValue() : 0);
      // A limit of -1 means no limit. With a limit of 3, two on the page and one kept so far, the
      // next is refused since 2 + 1 >= 3.
      if (limit != -1 && CountOnPage(page, kept, type) >= limit) {
        CString text;
        text.Format("Only %i %s allows in the page", limit, typeName.GetString());
        refuse(text);
      } else {
        check(true);
      }
    }
  }
  if (!m_pDocument) return;
  CStringArray objects;
  CStringArray features;
  m_pDocument->GetUnsupportedLists(objects, features);
  if (objects.IsEmpty() && features.IsEmpty()) return;
  if (CModelHost* host = qv::model::HostOf(m_pDocument)) host->ShowConversionWarning(m_pDocument, objects, features);
}

// KEY=value fields with which the configuration tool changes one item of
// its project (a page object, a hard key or a list item): the same keys it
// reads in the item's record. The first failing field ends the run; what
// came before it stays applied.
#include <cstdlib>
#include <filesystem>

#include "qvcore/paths.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/pagedata.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/drawview.h"
#include "qvmodel/objectlist.h"
#include "qvobjects/projectapps.h"
#include "qvmodel/objectroles.h"
#include "qvmodel/pathname.h"
#include "qvmodel/propstate.h"
#include "qvmodel/rescontainer.h"
#include "qvmodel/scrolllistitem.h"
#include "qvdocument/resourceitem.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/script.h"
#include "qvobjects/subobject.h"
#include "qvobjects/vscrolllist.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/catalogueids.h"
#include "qvpropgrid/catalogue.h"
#include "qvproperties/property.h"
#include "qvshell/toollink.h"
#include "qvshell/toolrecordfields.h"
#include "qvshell/toolrecords.h"
#include "toolitems.h"
#include "qvshell/toolpropertyids.h"

namespace prop = qv::propgrid::prop;

namespace qv::automation {

using namespace toolitems;

namespace {

bool AllDigits(const CString& text) {
  if (text.IsEmpty()) return false;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

std::string FileNameOf(const CString& path) { return std::filesystem::path(qv::NativePath(path)).filename().string(); }

// The frames of an animation from a ";" list of image resource names and
// image file paths (a path holds a folder separator): a file the project
// lacks becomes an image resource; with replace, a picture the project
// holds under the file's name is replaced by the file when it differs.
// The list is rebuilt when it brings more than twice the frames there are
// (replacing: also for an empty list, or when at least half the entries
// are paths); otherwise frames that differ are set and the surplus
// removed. 0, -11 for a missing resource or file, -6 for a file the
// project could not take.
int SetAnimationFrames(CAnimatedObject& animation, CPrjDoc* document, const CString& value, bool replace,
                       bool& rebuilt) {
  // The frames are the catalogue's field of the animation's frame names;
  // loading their pictures is the operation's own.
  CStringArray* frames =
      qv::propgrid::TextListField(qv::propgrid::kToolRoad, prop::FieldAnimationFrames, animation, nullptr);
  if (!document || !frames) return answer::kNoSuchItem;
  const auto count = [frames] { return static_cast<int>(frames->GetSize()); };
  std::vector<CString> entries;
  SplitRecordText(value, kListSeparator, entries);
  const int n = static_cast<int>(entries.size());
  int pathCount = 0;
  for (const CString& entry : entries)
    if (entry.FindOneOf("\\/") >= 0) ++pathCount;
  rebuilt = n / 2 > count() || (replace && (n == 0 || (pathCount > 0 && pathCount >= n / 2)));
  if (rebuilt) {
    frames->RemoveAll();
    animation.LoadFrameResources();
  }
  int result = 0;
  for (int m = 0; m < n; ++m) {
    CString name = entries[m];
    bool replaced = false;
    if (name.FindOneOf("\\/") >= 0) {
      std::error_code missing;
      if (!std::filesystem::is_regular_file(qv::NativePath(name), missing)) {
        result = answer::kNoSuchItem;
        break;
      }
      const CString path = name;
      name = FileNameOf(path).c_str();
      CResourceItem* held = document->FindResource(CResourceItem::kImage, name);
      if (!held) {
        if (!document->AddResource(CResourceItem::kImage, path, FALSE)) {
          result = -6;
          break;
        }
      } else if (replace) {
        // The file's picture takes the place of the one the project holds
        // when it reads and differs; otherwise the project's stays.
        auto fresh = std::make_unique<CResourceItem>(document, CResourceItem::kImage, name, FALSE);
        if (fresh->LoadResourceFile(path, FALSE) && fresh->GetImageResource() && held->GetImageResource() &&
            (held->GetData().empty() || fresh->GetData() != held->GetData())) {
          // The project's picture takes the file's bytes in place: every
          // holder of it (objects, pages, the steps of the undo history)
          // keeps holding a live picture.
          held->SetData(fresh->GetData());
          held->SetSourcePath(path);
          document->RefreshResourceUsers(held);
          document->SetProjectModified(TRUE, TRUE);
          document->Notify(qv::document::CDocumentEvent::kResourceChanged, nullptr, held);
          replaced = true;
        }
      }
    } else if (!document->FindResource(CResourceItem::kImage, name)) {
      result = answer::kNoSuchItem;
      break;
    }
    if (rebuilt || m >= count())
      frames->Add(name);
    else if (replaced || CString(FileNameOf((*frames)[m]).c_str()).CompareNoCase(name) != 0)
      (*frames)[m] = name;
  }
  if (!rebuilt && n > 0)
    while (count() > n) frames->RemoveAt(count() - 1);
  animation.LoadFrameResources();
  return result;
}

struct JoinField {
  CString key, value, prefix;
  int mode = 0;
};

}  // namespace

// One "PP" field: PP<id>JOIN (after the key prefix) stores the value as the
// join behind the property id; a scripted control takes a dotted path of
// its property tree in place of the id. 0, or -11 for a key without JOIN,
// an id the item does not keep, or a path the control does not have.
int CToolLink::SetPropertyJoinByKey(CObject* item, const CString& key, const CString& value, const CString& prefix,
                                    int mode, int& related) {
  const int asked = related;
  related = 0;
  const CString head = prefix + "PP";
  const int joinAt = key.Find("JOIN", head.GetLength());
  if (!BeginsWith(key, head) || joinAt < 0) return answer::kNoSuchItem;
  const CString part = key.Mid(head.GetLength(), joinAt - head.GetLength());
  const int join = ReadNumber(value);
  if (AllDigits(part)) {
    int flag = asked;
    const int stored = CToolPropertyIds(*this).SetObjectPropertyJoin(0, std::atoi(part), join, mode, item, &flag);
    if (!stored) return answer::kNoSuchItem;
    related = dynamic_cast<CDrawObj*>(item) ? flag : 0;
    return 0;
  }
  auto* control = dynamic_cast<CScript*>(item);
  CProperty* tree = control ? control->GetPropertyTree() : nullptr;
  auto* row = tree ? const_cast<CProperty*>(tree->FindByNamePath(part, ".")) : nullptr;
  if (!row || !CProperty::IsJoinKind(row->GetKind())) return answer::kNoSuchItem;
  row->SetValue(ReadNumber(value) > 0 ? value : CString("0"));
  return 0;
}

int CToolLink::SetObjectRecord(int id, const CString& keysText, const CString& valuesText) {
  CObject* item = FindObject(id);
  if (!item) return answer::kNoSuchItem;
  std::vector<CString> keys, values;
  ParseRecord(keysText, valuesText, keys, values);
  if (keys.size() != values.size()) return answer::kNoSuchItem;
  auto* object = dynamic_cast<CDrawObj*>(item);
  auto* key = dynamic_cast<HARDKEYS*>(item);
  auto* scrollItem = dynamic_cast<CScrollListChildItem*>(item);
  auto* verticalItem = dynamic_cast<CVerticalScrollListChildItem*>(item);
  if (!object && !key && !scrollItem && !verticalItem) return answer::kRefused;
  CPrjDoc* document = object ? ObjectDocument(object) : key ? key->m_pDocument : ObjectDocument(ListOf(item));

  int result = 0;
  std::vector<std::pair<CString, CString>> paths;
  std::vector<JoinField> joins;
  int left = -1, top = -1;
  bool moved = false;
  int toggle = 1;
  int pathCount = 0;
  int changedBits = 0;
  int processed = 0;
  bool framesRebuilt = false;
  for (size_t i = 0; i < keys.size() && result == 0; ++i) {
    ++processed;
    const CString& k = keys[i];
    const CString& v = values[i];
    if (k.Find('.') >= 0 && !BeginsWith(k, "PP")) {
      paths.emplace_back(k, v);
      ++pathCount;
      continue;
    }
    if (key || scrollItem || verticalItem) {
      // A hard key's or list item's own fields (a hard key keeps no text).
      const RecordField* field = FindItemRecordField(k);
      if (!field || !WriteItemRecordField(*field, *item, v))
        result = answer::kNoSuchItem;
      else if (key)
        changedBits |= field->field == prop::ItemPageFlip ? 2 : 8;
      continue;
    }
    // A page object.
    const int type = object->GetClassID();
    if (k == "PAGEFLIP") {
      result = EditPageFlipName(0, v, object);
    } else if (k == "TDATA") {
      result = type == kScriptedControlType ? answer::kNoSuchItem : answer::kRefused;
      if (auto* control = dynamic_cast<CScript*>(object); control && control->GetPropertyTree())
        if (CProperty* row = control->GetPropertyTree()->FindPropertyByIdAndItem(prop::TemplateData, 0, 0)) {
          row->SetValue(v);
          result = 0;
        }
    } else if (k == "LOCALFEEDBACK") {
      if (object->HasDigitalJoin()) result = SetObjectFeedback(0, ReadNumber(v), object) < 0 ? answer::kRefused : 0;
    } else if (const RecordField* field = FindRecordField(k, false)) {
      // The object's own fields; its navigation only where the panel
      // navigates, its indirect-text flag in the first state of each list.
      if (field->field == prop::FieldNavigationEnabled &&
          !(IsNavigationKind(*object) && document && pnlGetNavigation(document->GetPanelType()) != 0)) {
        result = answer::kRefused;
      } else if (field->field == prop::IndirectText) {
        for (int s = 0; s < 4; ++s)
          if (CDrawObjPropStateList* list = StateListOf(*object, s); list && list->FindState(0))
            WriteRecordField(*field, *object, list->FindState(0), v);
      } else if (!WriteRecordField(*field, *object, nullptr, v)) {
        result = answer::kNoSuchItem;
      }
    } else if (k == "SUBPAGEREF") {
      result = type == kSubpageReferenceType ? SetObjectSubPageRef(0, v, object) : answer::kNoSuchItem;
    } else if (k == "SUBPAGEREFVISIBLE" || k == "VISIBLE") {
      result = type == kSubpageReferenceType ? SetSubPageVisible(0, IsOn(v), object) : answer::kNoSuchItem;
    } else if (k == "TEXT") {
      int hasText = 0;
      GetObjectText(0, object, TRUE, &hasText);
      result = hasText ? EditObjectCaption(0, v, object) : answer::kNoSuchItem;
    } else if (k == "STATE") {
      result = SetObjectState(0, ReadNumber(v), object);
    } else if (BeginsWith(k, "ANIMFRAMES_LIST")) {
      // The image list (".ao" file) an image's first state shows.
      CDrawObjPropState* head = object->GetInactivePropState(0);
      if (head && qv::propgrid::FindField(qv::propgrid::kToolRoad, prop::FieldPictureName, *object, head)) {
        if (document) qv::propgrid::WriteTextField(qv::propgrid::kToolRoad, prop::FieldPictureName, *object, head, v);
        if (auto* page = dynamic_cast<CPrjItem*>(object->GetPageItem())) page->ImportPastedObjectResources(object);
      }
    } else if (BeginsWith(k, "ANIMFRAMES")) {
      // An object that is no animation takes no frames and ends the run
      // unchanged.
      auto* animation = dynamic_cast<CAnimatedObject*>(object);
      if (!animation) return 0;
      result = SetAnimationFrames(*animation, document, v, BeginsWith(k, "ANIMFRAMES_IMGREPLACE"), framesRebuilt);
    } else if (BeginsWith(k, "LEFT")) {
      left = ReadNumber(v);
      moved = true;
    } else if (BeginsWith(k, "TOP")) {
      top = ReadNumber(v);
      moved = true;
    } else if (k == "TOGGLE_RELATED_PROPS") {
      toggle = IsOn(v) ? 1 : 0;
      ++pathCount;
    } else if (BeginsWith(k, "PP")) {
      joins.push_back({k, v, CString(), 0});
    } else if (const int at = k.Find("STATE"); at >= 0 && k.Find("MODE", at) > at) {
      const int modeAt = k.Find("MODE", at);
      const int state = std::atoi(k.Mid(at + 5, modeAt - at - 5));
      const CString rest = k.Mid(modeAt + 4);
      int suffixAt = -1;
      CString suffix;
      for (const char* s : {"INDIRECTTEXT", "TEXT", "PP"})
        if ((suffixAt = rest.Find(s)) >= 0) {
          suffix = s;
          break;
        }
      if (suffix.IsEmpty()) {
        result = answer::kNoSuchItem;
        continue;
      }
      const int mode = std::atoi(rest.Left(suffixAt));
      CDrawObjPropStateList* list = StateListOf(*object, state);
      CDrawObjPropState* record = list ? list->FindState(mode) : nullptr;
      if (!record) {
        result = answer::kNoSuchItem;
      } else if (const RecordField* stateField = FindRecordField(suffix, true)) {
        if (!WriteRecordField(*stateField, *object, record, v)) result = answer::kNoSuchItem;
      } else {
        CString prefix;
        prefix.Format("STATE%dMODE%d", state, mode);
        joins.push_back({k.Mid(at), v, prefix, mode});
      }
    } else {
      result = answer::kNoSuchItem;
    }
  }
  if (object && moved) {
    const CRect& at = object->GetPosition();
    object->MoveToRect(CRect(left, top, left + at.Width(), top + at.Height()));
  }
  const bool loopFailed = result != 0;
  int joinsStored = 0;
  bool related = false;
  for (size_t i = 0; i < joins.size() && result == 0; ++i) {
    int flag = toggle;
    result = SetPropertyJoinByKey(item, joins[i].key, joins[i].value, joins[i].prefix, joins[i].mode, flag);
    if (result == 0) ++joinsStored;
    if (flag) related = true;
  }
  // The fields applied before a failure stay; the project is marked for
  // them as well, so that a save keeps what the tool changed.
  const int fieldsApplied = processed - pathCount - (loopFailed ? 1 : 0) - static_cast<int>(joins.size()) + joinsStored;
  const int otherFields = static_cast<int>(keys.size()) - pathCount;
  const bool marked = framesRebuilt || (result == 0 && otherFields > 0) || (result != 0 && fieldsApplied > 0);
  if (marked && document) {
    document->SetProjectModified(TRUE, FALSE);
    if (object)
      document->Notify(qv::document::CDocumentEvent::kObjectChanged, dynamic_cast<CPrjItem*>(object->GetPageItem()),
                       object, ViewUpdate::kEverything);
    if (key && changedBits) {
      // The open hard-key manager shows the key's row again.
      HardKeyChange change;
      change.kind = key->m_pPageItem ? 1 : 2;
      if (key->m_pPageItem) change.firstName = key->m_pPageItem->GetPageName();
      change.keyIndex = key->m_nIndex;
      change.mask = changedBits;
      document->NotifyHardButtonMgr(change);
    }
  }
  // Property paths: a scripted control's own tree, or the tree the object
  // property grid keeps for the object.
  for (size_t i = 0; i < paths.size() && result == 0; ++i) {
    if (!object) {
      result = answer::kRefused;
      break;
    }
    result = ApplyPropertyValue(PropertyTreeOf(*object), paths[i].first, paths[i].second, 0, TRUE, FALSE, object);
  }
  if (!paths.empty() && result == 0 && document) document->SetProjectModified(TRUE, FALSE);
  return related && result == 0 ? 1 : result;
}

CProperty* CToolLink::PropertyTreeOf(CDrawObj& object) {
  if (auto* control = dynamic_cast<CScript*>(&object)) return control->GetPropertyTree();
  if (!object.GetPropertyTree() && m_window.buildPropertyTree) m_window.buildPropertyTree(object);
  return object.GetPropertyTree();
}

int CToolLink::ApplyPropertyValue(CProperty* tree, const CString& path, const CString& value, int propertyId,
                                  BOOL refreshGrid, BOOL applied, CDrawObj* owner) {
  if (!tree) return answer::kRefused;
  CProperty* node = path.IsEmpty() ? tree->FindPropertyByIdAndItem(propertyId, 0, 0)
                                   : const_cast<CProperty*>(tree->FindByNamePath(path, "."));
  if (!node) return answer::kNoSuchItem;
  if (!owner) owner = tree->GetOwningObject();
  auto* control = dynamic_cast<CScript*>(owner);
  const CProperty previous(*node);
  if (control && node->GetKind() == 14) {
    // A picture row: the tool names the picture as GRAPHIC=name. The row
    // shows the name unless the designer chose another picture since the
    // tool's last one.
    std::vector<CString> keys, values;
    ParseRecord(value, CString(), keys, values, ";", kEquals);
    if (keys.size() != values.size()) return answer::kRefused;
    if (keys.empty()) return 0;
    if (keys[0] != "GRAPHIC") return answer::kNoSuchItem;
    if (node->GetToolValue() == node->GetValue()) node->SetValue(values[0]);
    node->SetToolValue(values[0]);
  } else if (!applied) {
    node->SetValue(value);
    // Another object's row reaches the object as the designer's edit in
    // the grid would (the row alone would be read back from the object).
    // A value the object refuses is put back into the row: the tool learns
    // of the refusal.
    if (owner && !control && m_window.applyPropertyRow) {
      m_window.applyPropertyRow(*owner, *node);
      if (node->GetValue() != value && node->GetValue() == previous.GetValue()) return answer::kRefused;
    }
  }
  // The grid reads the object's values again after the call.
  if (owner && refreshGrid && !m_bMultiPropUpdate)
    if (CPrjDoc* document = ObjectDocument(owner))
      document->Notify(qv::document::CDocumentEvent::kObjectChanged, dynamic_cast<CPrjItem*>(owner->GetPageItem()),
                       owner, ViewUpdate::kEverything);
  // The control's design script hears of the change (and the objects the
  // row is linked to take the value). A change it refuses is put back, as
  // the grid does for the designer, and the tool learns of the refusal.
  CScript::ApplyRowToObject applyToListed;
  if (m_window.applyPropertyRow)
    applyToListed = [this](CProperty& row, CDrawObj& object) { m_window.applyPropertyRow(object, row); };
  if (control && !control->OnPropertyChanged(node, const_cast<CProperty*>(&previous), 0, applyToListed)) {
    node->SetValue(previous.GetValue());
    node->SetToolValue(previous.GetToolValue());
    return answer::kRefused;
  }
  return 0;
}

}  // namespace qv::automation

namespace qv::automation {

// ---- The fields of a page item, widget or embedded application ---------------------------

int CToolLink::SelectPageObjects(const std::vector<int>& ids, BOOL only, CObject* item, BOOL showInGrid) {
  // Each object in turn, the first alone when asked, the grid shown for
  // the last one when asked.
  int result = 0;
  for (size_t i = 0; i < ids.size(); ++i) {
    const int done = SetObjectSelected(ids[i], i == 0 && only, item, showInGrid && i + 1 == ids.size());
    if (done != 0) result = done;
  }
  return result;
}

}  // namespace qv::automation

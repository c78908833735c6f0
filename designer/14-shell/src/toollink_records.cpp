// The KEY=value records through which the configuration tool reads the
// items of its project: page objects, hard keys and the items of both
// kinds of list, one record per selector of a request.
#include <cstdlib>

#include "qvcore/stringtable.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/liststates.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/objectroles.h"
#include "qvmodel/propstate.h"
#include "qvmodel/scrolllistitem.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/script.h"
#include "qvobjects/scrolllist.h"
#include "qvobjects/subobject.h"
#include "qvobjects/vscrolllist.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/catalogueids.h"
#include "qvproperties/property.h"
#include "qvpropgrid/catalogue.h"
#include "qvshell/toollink.h"
#include "qvpropgrid/catalogue.h"
#include "qvshell/toolrecordfields.h"
#include "qvshell/toolrecords.h"
#include "toolitems.h"
#include "qvshell/toolpropertyids.h"
#include "qvshell/toolpagerecords.h"

namespace qv::automation {

using namespace toolitems;

namespace {

// The name of type n is string kTypeNameBase + n, so type 20 loads string 51254.
constexpr int kTypeNameBase = 51234;
constexpr int kAnimationType = 25;

CString TypeName(int type) {
  CString name;
  // A negative type or an id without a string gives an empty name, so the callers still write
  // their NAME entry, with nothing or only their suffix in it.
  if (type < 0 || !name.LoadString(kTypeNameBase + type)) name.Empty();
  return name;
}

// A negative value wraps: -1 prints as 4294967295 with a 32-bit int. Values that may be below
// zero, such as LEFT, TOP or CHILD, go through DecimalText instead.
CString Unsigned(int value) {
  CString text;
  text.Format("%u", static_cast<unsigned>(value));
  return text;
}

CString Flag(int on) { return on ? "1" : "0"; }

// The index is the state group: 0 inactive, 1 active, 2 and 3 their theme states. Any other number
// gives an empty name rather than a read past the array.
const char* StateName(int state) {
  static const char* const kNames[] = {"Inactive", "Active", "Hi/Inactive", "Hi/Active"};
  return state >= 0 && state <= 3 ? kNames[state] : "";
}

// Finds the item by its address among the items of the owner's first state. The answer is -1 when
// the owner is no CScrollList, has no first state or does not hold the item there.
int ListIndexOf(const CScrollListChildItem& item) {
  auto* list = dynamic_cast<CScrollList*>(item.GetOwner());
  const CScrollListPropState* state = list ? list->FirstState() : nullptr;
  for (int i = 0; state && i < state->GetItemCount(); ++i)
    if (state->GetItem(i) == &item) return i;
  return -1;
}

// A drawing object's tool data: a scripted control keeps it as its
// template data row; other objects keep none.
CString ToolDataOf(CDrawObj* object) {
  auto* script = dynamic_cast<CScript*>(object);
  // Each lookup passes a null on to the next, so an object that is no script, a script without a
  // tree and a tree without the row all end in an empty text.
  const CProperty* tree = script ? script->GetPropertyTree() : nullptr;
  const CProperty* row = tree ? tree->FindPropertyByIdAndItem(qv::propgrid::prop::TemplateData, 0, 0) : nullptr;
  return row ? row->GetValue() : CString();
}

}  // namespace

// Ids are handed out lazily: one below 1 counts as unassigned and is drawn from the item's
// document the first time a record needs it, so reading records can change the items. Without a
// document nothing is assigned and the id the item holds comes back, which may be below 1. Null
// and other classes answer 0.
int CToolLink::EnsureItemId(CObject* item) {
  if (auto* object = dynamic_cast<CDrawObj*>(item)) {
    CPrjDoc* document = ObjectDocument(object);
    if (object->m_nKelvoObjectId < 1 && document) object->SetUniqueId(document->AllocateObjectId());
    return object->m_nKelvoObjectId;
  }
  if (auto* key = dynamic_cast<HARDKEYS*>(item)) {
    if (key->GetKelvoObjectId() < 1 && key->m_pDocument) key->SetKelvoObjectId(key->m_pDocument->AllocateObjectId(), 1);
    return key->GetKelvoObjectId();
  }
  // A list item's id is entered in the document's id map too, so that the
  // tool can name the item by it (the item takes it out again when it goes).
  if (auto* row = dynamic_cast<CScrollListChildItem*>(item)) {
    CPrjDoc* document = ObjectDocument(row->GetOwner());
    // Allocation and registration belong together and run once per item: a later call finds the id
    // at 1 or above and enters nothing again.
    if (row->GetUniqueId() < 1 && document) {
      row->SetUniqueId(document->AllocateObjectId());
      document->RegisterKelvoObjectId(row, row->GetUniqueId());
    }
    return row->GetUniqueId();
  }
  if (auto* row = dynamic_cast<CVerticalScrollListChildItem*>(item)) {
    CPrjDoc* document = ObjectDocument(row->GetOwner());
    if (row->GetUniqueId() < 1 && document) {
      row->SetUniqueId(document->AllocateObjectId());
      document->RegisterKelvoObjectId(row, row->GetUniqueId());
    }
    return row->GetUniqueId();
  }
  return 0;
}

// A given item wins; the id is looked up only when item is null. Each selector of the request
// gives one record, and the records are joined in request order.
CString CToolLink::GetObjectInfoRecords(int id, const CString& request, CObject* item, BOOL shortForm) {
  if (!item) item = FindObject(id);
  if (!item) return CString();
  std::vector<CString> selectors;
  SplitSelectors(request, selectors);
  CString answer;
  // Lives for this one request and is filled on first use, so several selectors do not put the
  // same question to the panel library again.
  RecordPanel panel;
  for (const CString& selector : selectors) {
    CString record;
    if (auto* object = dynamic_cast<CDrawObj*>(item))
      record = GetObjectRecord(object, shortForm, selector, panel);
    else if (auto* key = dynamic_cast<HARDKEYS*>(item))
      record = GetHardButtonRecord(key, shortForm, selector, panel);
    else if (auto* scrollRow = dynamic_cast<CScrollListChildItem*>(item))
      record = GetListItemRecord(scrollRow, selector);
    else if (auto* row = dynamic_cast<CVerticalScrollListChildItem*>(item))
      record = GetVerticalListItemInfo(row, selector);
    // One selector without a record voids the whole answer, including the records already
    // gathered. An item of none of the four classes ends here too.
    if (record.IsEmpty()) return CString();
    answer += record;
  }
  return answer;
}

namespace {

// What the later entries of an object's record take from the earlier ones.
struct ObjectAbilities {
  // PutObjectAbilities sets these as it goes. When it returns early the rest keep their defaults,
  // but GetObjectRecord then stops too, so PutObjectPlacement does not see a half-filled set.
  bool reference = false;
  int visible = 0;
  bool script = false;
  // The first inactive state's record. It can be null, so both the indirect text and the picture
  // name test it before they rely on it.
  CDrawObjPropState* head = nullptr;
};

// A record key's value, read through the catalogue's field of the key
// (`absent` when the object, or the state, keeps none).
CString FieldText(const char* key, CDrawObj& object, CDrawObjPropState* state = nullptr, bool ofState = false,
                  const char* absent = "") {
  // ReadRecordField leaves the value alone when it fails, so `absent` survives both an unknown key
  // and a field the object does not have. NAV_ENABLED uses this to answer "0" instead of an empty
  // text.
  CString value = absent;
  if (const RecordField* field = FindRecordField(key, ofState)) ReadRecordField(*field, object, state, value);
  return value;
}

// A hard key's or list item's key, read through the catalogue's field.
CString ItemFieldText(const char* key, CObject& item) {
  // An unknown key leaves the value empty.
  CString value;
  if (const RecordField* field = FindItemRecordField(key)) ReadItemRecordField(*field, item, value);
  return value;
}

// NAME to LOCALFBDURATION: what the object is and what the tool labels it
// with. True when the record is complete.
bool PutObjectNaming(CToolLink& link, RecordWriter& w, CDrawObj& object, const CString& typeName) {
  const int type = object.GetClassID();
  // Put answers true once the record is complete, and the || chain then skips the rest. The order
  // of the calls is therefore the order of the entries. A value is worked out before its own Put
  // is called, wanted or not, so costly ones need a Wants test first.
  if (w.Put("NAME", typeName) || w.Put("DISPLAY_NAME", typeName) ||
      w.Put("OBJECT_NAME", FieldText("OBJECT_NAME", object)) || w.Put("JOIN", Unsigned(object.GetMainJoin())) ||
      w.Put("JOINTYPE", Unsigned(link.GetObjectJoinType(0, &object))) || w.Put("OBJTYPE", Unsigned(type)))
    return true;
  // A subpage reference's icon number is the one the project tree shows it
  // with; other kinds, and every object without a tree, write it empty.
  CString icon;
  // The tree is asked only when the selector wants ICON; otherwise the empty text goes to Put,
  // which has no use for it.
  if (type == kSubpageReferenceType && w.Wants("ICON"))
    if (const std::optional<CTreeIcon> shown = CToolPageRecords(link).TreeIconOf(object)) icon = DecimalText(shown->id);
  if (w.Put("ICON", icon)) return true;
  // GetObjectPageFlipName also reports through flips whether the object can flip pages. The
  // SUPPORTS_ entry is offered for all objects, the PAGEFLIP entry only where it applies or when
  // the selector is a pattern. The 2D, visible, text and navigation pairs below work the same way.
  int flips = 0;
  const CString flip = link.GetObjectPageFlipName(0, &object, &flips);
  if (w.Put("SUPPORTS_PAGEFLIP", Flag(flips)) || ((flips || w.IsPattern()) && w.Put("PAGEFLIP", flip))) return true;
  return w.Put("TDATA", ToolDataOf(&object)) || w.Put("DESCR", FieldText("DESCR", object)) ||
         w.Put("LOCALFEEDBACK", FieldText("LOCALFEEDBACK", object)) ||
         w.Put("LOCALFBDURATION", FieldText("LOCALFBDURATION", object));
}

// SUPPORTS_2D to CHILDREN: what the object can show and hold.
bool PutObjectAbilities(CToolLink& link, RecordWriter& w, CDrawObj& object, CPrjDoc* document,
                        ObjectAbilities& abilities) {
  const int type = object.GetClassID();
  int twoDKind = 0;
  // Two answers: the out value says whether the object has a 2D setting at all, the return value
  // whether it is on.
  const int twoD = CToolPropertyIds(link).IsObject2D(&object, &twoDKind);
  if (w.Put("SUPPORTS_2D", Flag(twoDKind)) || ((twoDKind || w.IsPattern()) && w.Put("2D", Flag(twoD)))) return true;
  const bool reference = abilities.reference = type == kSubpageReferenceType;
  // Only a subpage reference is asked for its visibility; for other objects it stays 0.
  const int visible = abilities.visible = reference ? link.IsSubPageVisible(0, &object) : 0;
  if (w.Put("SUPPORTS_VISIBLE", Flag(reference)) || ((reference || w.IsPattern()) && w.Put("VISIBLE", Flag(visible))))
    return true;
  int hasText = 0;
  const CString text = link.GetObjectText(0, &object, TRUE, &hasText);
  if (w.Put("SUPPORTS_TEXT", Flag(hasText)) || ((hasText || w.IsPattern()) && w.Put("TEXT", text))) return true;
  CDrawObjPropState* head = abilities.head = object.GetInactivePropState(0);
  // Text alone is not enough: the flag is read through the first inactive state, so an object
  // without that state reports no support.
  const bool indirect = hasText && head;
  if (w.Put("SUPPORTS_INDIRECTTEXT", Flag(indirect)) ||
      ((indirect || w.IsPattern()) && w.Put("INDIRECTTEXT", FieldText("INDIRECTTEXT", object, head))))
    return true;
  const bool script = abilities.script = type == kScriptedControlType;
  // A scripted control reports PROPGRID 1 and PROPGRIDMULTI 0 whatever the panel library says. For
  // other objects both flags follow the property count, so a count of 0 gives 0 for both.
  const int gridRows = script ? 1 : (pnlGetObjPropCount(type, "") > 0 ? 1 : 0);
  const bool children = !script && HasChildItems(object);
  // Navigation must be on in the object and known to the document's panel type. It raises HASCHILD
  // only, so an object may report HASCHILD 1 with SUPPORTSCHILDREN 0 and then has no CHILDREN
  // entry.
  const bool navigationOn = object.IsNavigationEnabled() && document && pnlGetNavigation(document->GetPanelType()) != 0;
  if (w.Put("PROPDLG", Flag(!script)) || w.Put("PROPGRID", Flag(gridRows)) ||
      w.Put("PROPGRIDMULTI", Flag(script ? 0 : gridRows)) || w.Put("PARENT", CString()) ||
      w.Put("HASCHILD", Flag(!script && (children || navigationOn))) || w.Put("SUPPORTSCHILDREN", Flag(children)))
    return true;
  // False means the record is not complete yet, so the caller goes on to the placement entries.
  if (!children) return false;
  CString ids;
  for (int i = 0; i < ChildItemCount(object); ++i) {
    CObject* child = ChildItemAt(object, i);
    // Each kind of list accepts only its own item class and any other container only drawing
    // objects. A null or foreign child fails the cast and is left out.
    const bool expected = type == kScrollListType     ? dynamic_cast<CScrollListChildItem*>(child) != nullptr
                          : type == kVerticalListType ? dynamic_cast<CVerticalScrollListChildItem*>(child) != nullptr
                                                      : dynamic_cast<CDrawObj*>(child) != nullptr;
    // Listing a child gives it an id if it had none, so the tool can use the number in a later
    // call. The separator follows each id, the last one included.
    if (expected) ids += Unsigned(CToolLink::EnsureItemId(child)) + kListSeparator;
  }
  return w.Put("CHILDREN", ids);
}

// HARDBUTTON to NAV_ENABLED: where the object stands on its page and what
// its kind adds.
bool PutObjectPlacement(CToolLink& link, RecordWriter& w, CDrawObj& object, CPrjDoc* document,
                        const ObjectAbilities& abilities, CToolLink::RecordPanel& panel) {
  const int type = object.GetClassID();
  const CRect& rect = object.GetPosition();
  auto* pageItem = dynamic_cast<CPrjItem*>(object.GetPageItem());
  // The position in the page's object list. An object without a page item reports 0, the same as
  // the first object of a page.
  const int zorder = pageItem ? pageItem->GetObjectList()->IndexOf(&object) : 0;
  // A page object writes -1 for HARDBUTTON, where a hard key's record writes its index from 0 up.
  // The size is taken from the edges: left 10 and right 110 give WIDTH 100.
  if (w.Put("HARDBUTTON", "-1") || w.Put("LEFT", DecimalText(rect.left)) || w.Put("TOP", DecimalText(rect.top)) ||
      w.Put("WIDTH", DecimalText(rect.right - rect.left)) || w.Put("HEIGHT", DecimalText(rect.bottom - rect.top)) ||
      w.Put("ZORDER", DecimalText(zorder)))
    return true;
  if (abilities.reference && (w.Put("SUBPAGEREF", link.GetObjectSubPageRef(0, &object)) ||
                              w.Put("SUBPAGEREFVISIBLE", Flag(abilities.visible))))
    return true;
  if (CString name; type == kImageType && abilities.head &&
                    qv::propgrid::ReadTextField(qv::propgrid::kToolRoad, qv::propgrid::prop::FieldPictureName, object,
                                                abilities.head, name)) {
    // The ending is compared without regard to case, so "sky.AO" counts as well. Images with other
    // names get no ANIMFRAMES_LIST entry at all.
    if (name.GetLength() >= 3 && name.Right(3).CompareNoCase(".ao") == 0 && w.Put("ANIMFRAMES_LIST", name)) return true;
  }
  if (type == kAnimationType) {
    // The frames' image names, each followed by the list separator.
    CString frames;
    std::vector<CString> names;
    // When the list cannot be read the entry is still written, with whatever names were gathered,
    // normally none.
    if (qv::propgrid::ReadTextListField(qv::propgrid::kToolRoad, qv::propgrid::prop::FieldAnimationFrames, object,
                                        nullptr, names))
      for (const CString& name : names) frames += name + kListSeparator;
    if (w.Put("ANIMFRAMES", frames)) return true;
  }
  if (type == kVerticalListType && dynamic_cast<CVerticalScrollList*>(&object) &&
      w.Put("LIST_STATICITEM_COUNT", FieldText("LIST_STATICITEM_COUNT", object)))
    return true;
  if (w.Put("USES_DYNAMIC_PROPS", Flag(abilities.script))) return true;
  // The test asks whether the answer has been fetched yet, not whether it is yes: a stored false
  // is kept and the library is not asked again. The value itself is read with the star below.
  if (!panel.navigation) panel.navigation = document && pnlGetNavigation(document->GetPanelType()) != 0;
  const bool navigationKind = *panel.navigation && IsNavigationKind(object);
  return w.Put("SUPPORTS_NAV", Flag(navigationKind)) ||
         ((navigationKind || w.IsPattern()) &&
          w.Put("NAV_ENABLED", FieldText("NAV_ENABLED", object, nullptr, false, "0")));
}

// The join properties of the object itself, then its states and modes
// (names, texts and each mode's properties).
void AppendObjectStates(CToolLink& link, RecordWriter& w, CDrawObj& object) {
  const bool wantsPP = w.Wants("PP");
  // Property entries are appended straight to the record's text and do not pass through Put, so
  // the selector's exact match has to be handed along to AppendPropertyRecords.
  const int exact = w.Exact();
  CToolPropertyIds properties(link);
  // A scripted control's entries come from its property tree.
  auto* script = dynamic_cast<CScript*>(&object);
  // A script without a property tree falls through to the other branch and is listed like an
  // ordinary object.
  if (wantsPP && script && script->GetPropertyTree()) {
    CToolPropertyIds::AppendScriptPropertyRecords(*script->GetPropertyTree(), w.Text());
  } else if (wantsPP) {
    std::vector<int> ids;
    // State -1 asks for the object's own properties; the loop below asks again for each state and
    // mode. The call gives the list both as text and as ids, and AppendPropertyRecords needs the
    // two together.
    const CString list = properties.GetObjectProperties(0, -1, 0, &object, &ids);
    properties.AppendPropertyRecords(&object, w.Text(), exact, list, ids, 0, CString());
  }
  const bool wantsState = w.Wants("STATE");
  // The state lists are needed for STATE and for PP alike, so the walk is skipped only when
  // neither is wanted.
  if (!wantsState && !wantsPP) return;
  std::vector<int> states;
  const CString stateList = properties.GetObjectStateList(0, &object, &states);
  if (stateList.IsEmpty()) return;
  if (wantsState) {
    w.Raw(FormatRecordEntry("STATES", stateList));
    w.Raw(FormatRecordEntry("STATE", DecimalText(link.GetObjectState(0, &object))));
    if (object.SupportsStateSync()) w.Raw(FormatRecordEntry("STATESSYNCD", Flag(object.m_bSyncStates)));
  }
  // The state number k and the mode number m build the keys. State 1 with mode 2 gives STATE1NAME,
  // STATE1MODES and then STATE1MODE2TEXT and STATE1MODE2INDIRECTTEXT.
  for (int k : states) {
    CString key;
    if (wantsState) {
      key.Format("STATE%dNAME", k);
      w.Raw(FormatRecordEntry(key, StateName(k)));
    }
    std::vector<int> modes;
    const CString modeList = properties.GetObjectModes(0, k, &object, &modes);
    // The name is already written at this point, so a state without modes still shows its
    // STATEnNAME.
    if (modeList.IsEmpty()) continue;
    if (wantsState) {
      key.Format("STATE%dMODES", k);
      w.Raw(FormatRecordEntry(key, modeList));
    }
    for (int m : modes) {
      CDrawObjPropStateList* records = StateListOf(object, k);
      CDrawObjPropState* state = records ? records->FindState(m) : nullptr;
      // A mode may be listed without having a record in the state's list; it then adds nothing.
      if (!state) continue;
      CString prefix;
      prefix.Format("STATE%dMODE%d", k, m);
      if (wantsState) {
        w.Raw(FormatRecordEntry(prefix + "TEXT", FieldText("TEXT", object, state, true)));
        w.Raw(FormatRecordEntry(prefix + "INDIRECTTEXT", FieldText("INDIRECTTEXT", object, state, true)));
      }
      if (wantsPP) {
        std::vector<int> ids;
        const CString list = properties.GetObjectProperties(0, k, m, &object, &ids);
        properties.AppendPropertyRecords(&object, w.Text(), exact, list, ids, m, prefix);
      }
    }
  }
}

}  // namespace

// Builds the record in a fixed order: NUMBER, naming, abilities, placement, states, property tree.
// The short form stops after JOIN. The Put helpers end it early once a single wanted key has been
// found.
CString CToolLink::GetObjectRecord(CDrawObj* object, BOOL shortForm, const CString& selector, RecordPanel& panel) {
  if (!object) return CString();
  // Runs before any entry is written, so the object has its number even when the selector does not
  // ask for it.
  const int id = EnsureItemId(object);
  CPrjDoc* document = ObjectDocument(object);
  RecordWriter w(selector);
  const CString typeName = TypeName(object->GetClassID());
  // The bare type name in capitals heads a short record. It is no KEY=value entry, so a selector
  // for one key does not get it.
  if ((selector.IsEmpty() || w.IsPattern()) && shortForm) {
    CString upper = typeName;
    upper.MakeUpper();
    w.Raw(upper + kEntrySeparator);
  }
  if (w.Put("NUMBER", Unsigned(id))) return w.Text();
  if (shortForm) {
    w.Put("JOIN", Unsigned(object->GetMainJoin()));
    return w.Text();
  }
  ObjectAbilities abilities;
  if (PutObjectNaming(*this, w, *object, typeName) || PutObjectAbilities(*this, w, *object, document, abilities) ||
      PutObjectPlacement(*this, w, *object, document, abilities, panel))
    return w.Text();
  AppendObjectStates(*this, w, *object);
  // The property tree's values: all of them for "+PROPS", one by its
  // dotted path for a selector that holds ".".
  if (w.Wants("+PROPS") || selector.Find('.') >= 0) {
    // An empty walk selector matches all the values; otherwise the selector itself is the dotted
    // path to look for.
    const CString walk = w.Wants("+PROPS") ? CString() : selector;
    if (CProperty* tree = PropertyTreeOf(*object)) w.Raw(GetPropertyTreeRecord(tree, walk));
  }
  return w.Text();
}

// Walks the tree depth first. A node of kind 0 is a group and adds only what its children give;
// any other node is a value, keyed by its dotted path. The node must not be null.
CString CToolLink::GetPropertyTreeRecord(const CProperty* node, const CString& selector) {
  const int multi = IsMultiKeySelector(selector);
  CString record;
  for (ChildPosition pos = node->GetFirstChildPosition(); pos;) {
    const CProperty* child = node->GetNextChild(pos);
    if (!child) continue;
    if (child->GetKind() == 0) {
      record += GetPropertyTreeRecord(child, selector);
    } else {
      const CString key = child->GetNamePath(".");
      CString current;
      int exact = 0;
      if (IsRecordKeyWanted(key, current, multi, selector, exact)) {
        record += FormatRecordEntry(key, child->GetValue());
        // A selector for one key ends the loop of this level at its first match. An empty or
        // multi-key selector runs through all the children.
        if (!selector.IsEmpty() && !multi) return record;
      }
    }
  }
  return record;
}

// Here the naming entries come before NUMBER, the other way round from a page object's record, and
// only the long form has them.
CString CToolLink::GetHardButtonRecord(HARDKEYS* key, BOOL shortForm, const CString& selector, RecordPanel& panel) {
  if (!key) return CString();
  const int id = EnsureItemId(key);
  CPrjDoc* document = key->m_pDocument;
  const CString panelType = document ? document->GetPanelType() : CString();
  RecordWriter w(selector);
  if ((selector.IsEmpty() || w.IsPattern()) && shortForm) {
    CString upper = TypeName(20);
    upper.MakeUpper();
    w.Raw(upper + kEntrySeparator);
  }
  if (!shortForm) {
    char label[260] = {};
    CString display;
    // The label is cut off at the end of the buffer so that it is terminated whatever the library
    // wrote. Without a label the index is used: key 3 shows as "Hard Button #3".
    if (pnlGetHardkeyLabel(label, key->m_nIndex, panelType, sizeof label)) {
      label[sizeof label - 1] = '\0';
      display = label;
    } else {
      display.Format("Hard Button #%d", key->m_nIndex);
    }
    if (w.Put("NAME", "Hard Button") || w.Put("DISPLAY_NAME", display) || w.Put("OBJECT_NAME", "Hard Button"))
      return w.Text();
  }
  if (w.Put("NUMBER", Unsigned(id))) return w.Text();
  if (!panel.hardKeyJoins) panel.hardKeyJoins = pnlIsSupportHardButtonJoin(panelType) != 0;
  CString join = "0";
  if (*panel.hardKeyJoins) {
    // With joins supported, an empty join text means the key's default, its index plus 1: key 4
    // gives 5. For compiler type 12 the empty text is kept as it is. "None" gives 0 and "27" gives
    // 27. On a panel without hard key joins the answer stays 0.
    const bool hasJoin = !key->m_strJoin.IsEmpty() || (document && pnlGetCompilerTypeForPanel(panelType) == 12);
    if (!hasJoin)
      join = Unsigned(key->m_nIndex + 1);
    else
      join = key->m_strJoin.CompareNoCase("None") == 0 ? CString("0") : key->m_strJoin;
  }
  if (w.Put("JOIN", join) || shortForm) return w.Text();
  // A page's key that follows the project's keys shows the project key's
  // page flip and tool data.
  const bool usesProject = key->m_pPageItem && key->m_pPageItem->GetPageData()->m_bUseProjectKeys;
  // Stays the page's own key when there is no document, the index is outside the project's keys or
  // that slot is empty. Only PAGEFLIP and TDATA come from the source; the number, join and
  // properties remain the page key's own.
  HARDKEYS* source = key;
  if (usesProject && document) {
    const HardKeyArray& keys = document->GetPrjData()->m_hardKeys;
    if (key->m_nIndex >= 0 && key->m_nIndex < static_cast<int>(keys.size()) && keys[key->m_nIndex])
      source = keys[key->m_nIndex].get();
  }
  if (w.Put("JOINTYPE", "1") || w.Put("OBJTYPE", "20") || w.Put("SUPPORTS_PAGEFLIP", "1") ||
      w.Put("PAGEFLIP", ItemFieldText("PAGEFLIP", *source)) || w.Put("TDATA", ItemFieldText("TDATA", *source)) ||
      w.Put("HARDBUTTON", Unsigned(key->m_nIndex)) || w.Put("HARDBUTTONUSINGPRJ", Flag(usesProject)))
    return w.Text();
  PutProperties(*this, w, key);
  return w.Text();
}

CString CToolLink::GetListItemRecord(CScrollListChildItem* item, const CString& selector) {
  if (!item) return CString();
  const int id = EnsureItemId(item);
  CDrawObj* owner = item->GetOwner();
  // An item without an owner reports type 0 here and PARENT 0 below.
  const int ownerType = owner ? owner->GetClassID() : 0;
  RecordWriter w(selector);
  // PARENT assigns the owner an id too if it has none. CHILD is the position in the list and may
  // be -1, which is why it is written with DecimalText.
  if (w.Put("NAME", TypeName(kScrollListType) + " Item") || w.Put("NUMBER", Unsigned(id)) ||
      w.Put("JOIN", DecimalText(ItemJoin(prop::ItemDigitalJoin, *item))) || w.Put("JOINTYPE", "1") ||
      w.Put("OBJTYPE", Unsigned(ownerType)) || w.Put("SUPPORTS_PAGEFLIP", "1") ||
      w.Put("PAGEFLIP", ItemFieldText("PAGEFLIP", *item)) || w.Put("TDATA", ItemFieldText("TDATA", *item)) ||
      w.Put("SUPPORTS_TEXT", "1") || w.Put("TEXT", ItemFieldText("TEXT", *item)) ||
      w.Put("PROPGRID", Flag(pnlGetObjPropCount(ownerType, "") > 0)) ||
      w.Put("PARENT", DecimalText(owner ? EnsureItemId(owner) : 0)) || w.Put("CHILD", DecimalText(ListIndexOf(*item))))
    return w.Text();
  PutProperties(*this, w, item);
  return w.Text();
}

CString CToolLink::GetVerticalListItemInfo(CVerticalScrollListChildItem* item, const CString& selector) {
  if (!item) return CString();
  const int id = EnsureItemId(item);
  CDrawObj* owner = item->GetOwner();
  const int ownerType = owner ? owner->GetClassID() : 0;
  RecordWriter w(selector);
  // INDIRECTTEXT is not stored with the item but derived: an item with an empty text reports 1,
  // one with a text 0. The icon joins 0 to 3 are those of the inactive, active, highlight and
  // select looks.
  if (w.Put("NAME", TypeName(kVerticalListType) + " Item") || w.Put("NUMBER", Unsigned(id)) ||
      w.Put("JOIN", DecimalText(ItemJoin(prop::ItemDigitalJoin, *item))) ||
      w.Put("SERIALJOIN", DecimalText(ItemJoin(prop::ItemSerialJoin, *item))) || w.Put("JOINTYPE", "1") ||
      w.Put("OBJTYPE", Unsigned(ownerType)) || w.Put("SUPPORTS_PAGEFLIP", "1") ||
      w.Put("PAGEFLIP", ItemFieldText("PAGEFLIP", *item)) || w.Put("TDATA", ItemFieldText("TDATA", *item)) ||
      w.Put("SUPPORTS_TEXT", "1") || w.Put("TEXT", ItemFieldText("TEXT", *item)) ||
      w.Put("SUPPORTS_INDIRECTTEXT", "1") || w.Put("INDIRECTTEXT", Flag(ItemFieldText("TEXT", *item).IsEmpty())) ||
      w.Put("INACTIVEICONJOIN", DecimalText(item->GetIconAnalogJoin(0))) ||
      w.Put("ACTIVEICONJOIN", DecimalText(item->GetIconAnalogJoin(1))) ||
      w.Put("HIGHLIGHTICONJOIN", DecimalText(item->GetIconAnalogJoin(2))) ||
      w.Put("SELECTICONJOIN", DecimalText(item->GetIconAnalogJoin(3))) ||
      w.Put("PROPGRID", Flag(pnlGetObjPropCount(ownerType, "") >= 1)) ||
      w.Put("PARENT", DecimalText(owner ? EnsureItemId(owner) : 0)) || w.Put("CHILD", DecimalText(item->GetIndex())))
    return w.Text();
  PutProperties(*this, w, item);
  return w.Text();
}

// Goes through the children depth first: a child's record, then, if it is a drawing object with
// children of its own, the block of those. Records and blocks are closed by the same rule.
CString CToolLink::GetChildItemRecords(CDrawObj* object, const CString& request) {
  if (!object || !HasChildItems(*object)) return CString();
  // A record that already ends in the entry separator gets one more bar, any other gets two.
  auto closed = [](const CString& record) { return record.Right(1) == kEntrySeparator ? record + "|" : record + "||"; };
  CString list;
  for (int i = 0; i < ChildItemCount(*object); ++i) {
    CObject* child = ChildItemAt(*object, i);
    const CString record = GetObjectInfoRecords(0, request, child, FALSE);
    if (!record.IsEmpty()) list += closed(record);
    // List items are no drawing objects, so the recursion ends at them.
    if (auto* nested = dynamic_cast<CDrawObj*>(child)) {
      const CString inner = GetChildItemRecords(nested, request);
      if (!inner.IsEmpty()) list += closed(inner);
    }
  }
  return list;
}

// ---- The object walk of the current page ------------------------------------------------------
// The link's one walk (m_objectWalk): where the next object is, whether the
// page's join entry was given, the next hard key.

namespace {

bool IsUnlistedObject(const CDrawObj& object) {
  const int type = object.GetClassID();
  return object.m_bScriptChild || type == 30 || type == 34;
}

}  // namespace

// Gives one record per call: start with first TRUE, then go on with FALSE. A page yields its
// objects, then with extras its join entry, then its hard keys; a project yields hard keys only.
// The position is kept in the link, so starting a second walk loses the place of the first. extras
// also selects the short form of the records.
CString CToolLink::EnumObjectRecord(BOOL first, BOOL extras, CObject* pageItem, const CString& selectors,
                                    CDrawObj** taken) {
  if (taken) *taken = nullptr;
  if (!m_pDocument) return CString();
  CObject* item = pageItem ? pageItem : m_pCurrentPage;
  const CString panel = m_pDocument->GetPanelType();
  if (auto* project = dynamic_cast<CPrjDoc*>(item)) {
    if (first) m_objectWalk.keyCounter = 0;
    // The caller's extras flag decides which of the panel's two key counts limits the walk.
    const int count = extras ? pnlGetHardKeysForPageForPanel(panel) : pnlGetMaxHardKeysForPanel(panel);
    if (m_objectWalk.keyCounter >= count) return CString();
    // The counter moves on before the key is tested, so a missing key answers empty once and the
    // next call asks for the following one.
    HARDKEYS* key = KeyAt(*project->GetPrjData(), project, count, m_objectWalk.keyCounter++);
    return key ? GetObjectInfoRecords(0, selectors, key, extras) : CString();
  }
  auto* page = dynamic_cast<CPrjItem*>(item);
  if (!page) return CString();
  CObList* list = page->GetDrawObjList();
  // A walk that belongs to another page's list is over.
  if (!first && m_objectWalk.list != list) m_objectWalk.next = -1;
  // The list may have become shorter since the last call; the object part then counts as finished.
  // A next of -1 means exactly that.
  if (!first && list && m_objectWalk.next >= static_cast<int>(list->GetCount())) m_objectWalk.next = -1;
  if (!first && m_objectWalk.next < 0) {
    // Given once per walk, between the objects and the hard keys, and without regard to the
    // selectors.
    if (!m_objectWalk.pageJoinGiven && extras && m_objectWalk.list == list) {
      m_objectWalk.pageJoinGiven = 1;
      CString entry;
      entry.Format("Page|JOIN=%u", static_cast<unsigned>(page->GetPageJoin()));
      return entry;
    }
    if (m_objectWalk.list != list) return CString();
    const int count = pnlGetHardKeysForPageForPanel(panel);
    // Subpages list no hard keys.
    if (m_objectWalk.keyCounter >= count || page->IsSubpage()) return CString();
    CPageData* data = page->GetPageData();
    // The page's keys are brought in line with the panel before one is read: an empty set is built
    // and given its owner, a set of another size is synced. So listing a page can change its page
    // data.
    if (data->m_hardKeys.empty()) {
      data->m_nHardKeyCount = count;
      data->ResetHardKeys();
      data->SetOwner(m_pDocument, page);
    } else if (static_cast<int>(data->m_hardKeys.size()) != count) {
      m_pDocument->SyncPageHardKeys(page);
    }
    // Such a page lists no keys of its own; they appear when the project itself is walked.
    if (data->m_bUseProjectKeys) return CString();
    const int index = m_objectWalk.keyCounter++;
    HARDKEYS* key = index < static_cast<int>(data->m_hardKeys.size()) ? data->m_hardKeys[index].get() : nullptr;
    return key ? GetObjectInfoRecords(0, selectors, key, extras) : CString();
  }
  if (!list || list->IsEmpty()) {
    // Leaves the walk finished with its objects but tied to this list, so that the next call goes
    // straight to the hard keys. The join entry is marked as given and does not appear for such a
    // page.
    m_objectWalk.keyCounter = 0;
    m_objectWalk.list = list;
    m_objectWalk.next = -1;
    m_objectWalk.pageJoinGiven = 1;
    return CString();
  }
  if (first) {
    m_objectWalk.list = list;
    m_objectWalk.next = 0;
    m_objectWalk.keyCounter = 0;
    m_objectWalk.pageJoinGiven = 0;
  }
  const int count = static_cast<int>(list->GetCount());
  // Takes the object at the current index and always moves on by one. An entry that is no drawing
  // object comes back as null, and the loop below steps past it.
  auto take = [&] {
    POSITION at = list->FindIndex(m_objectWalk.next);
    ++m_objectWalk.next;
    return at ? dynamic_cast<CDrawObj*>(list->GetAt(at)) : nullptr;
  };
  CDrawObj* object = take();
  while (m_objectWalk.next < count && (!object || IsUnlistedObject(*object))) object = take();
  // The end is noted together with the last object. With three listed objects the third call
  // leaves next at 3, it becomes -1 here, and the fourth call starts on the later parts.
  if (m_objectWalk.next >= count) m_objectWalk.next = -1;
  if (!object) return CString();
  if (taken) *taken = object;
  return GetObjectInfoRecords(0, selectors, object, extras);
}

CString CToolLink::GetProjectObjects(const CString& selectors) {
  return m_pDocument ? GetPageObjects(m_pDocument->GetProjectFilePath(), selectors) : CString();
}

// Drives EnumObjectRecord over one page or the project and adds the records of child items after
// their object. An empty path stands for the current page. It restarts the link's one walk, so a
// walk in progress is lost.
CString CToolLink::GetPageObjects(const CString& path, const CString& selectors) {
  int kind = -1;
  CObject* item = nullptr;
  if (!path.IsEmpty()) {
    if (FindPageItem(path, &kind, &item).IsEmpty()) return CString();
  } else {
    item = m_pCurrentPage;
    if (!item) return CString();
    kind = GetItemKind(item);
  }
  if (kind != -2 && kind != -3) return CString();
  // The walk takes the panel type and the key layout from m_pDocument, so a page of another
  // project is refused.
  if (auto* page = dynamic_cast<CPrjItem*>(item); page && page->GetDocument() != m_pDocument) return CString();
  auto ended = [](const CString& record) { return record.Right(1) == kEntrySeparator ? record + "|" : record + "||"; };
  CString list;
  // EnumObjectRecord resets this on each call and sets it only for a drawing object. After a hard
  // key it is null and no children are looked for.
  CDrawObj* object = nullptr;
  CString record = EnumObjectRecord(TRUE, FALSE, item, selectors, &object);
  // A page without objects still lists its hard keys.
  if (record.IsEmpty()) record = EnumObjectRecord(FALSE, FALSE, item, selectors, &object);
  // The first empty record ends the list.
  while (!record.IsEmpty()) {
    list += ended(record);
    if (object && HasChildItems(*object)) {
      const CString children = GetChildItemRecords(object, selectors);
      if (!children.IsEmpty()) list += ended(children);
    }
    record = EnumObjectRecord(FALSE, FALSE, item, selectors, &object);
  }
  return list;
}

namespace toolitems {

int ItemJoin(int id, CObject& item) {
  // The read's result is not checked; 0 is the value the join starts from.
  int join = 0;
  qv::propgrid::ReadItemField(qv::propgrid::kToolRoad, id, item, join);
  return join;
}

// Adds the property entries of a hard key or list item directly to the record's text. The callers
// run it after their Put chain, so the properties stand last and are skipped when a single key has
// already completed the record.
void PutProperties(const CToolLink& link, RecordWriter& w, CObject* item) {
  if (!w.Wants("PP")) return;
  const int exact = w.Exact();
  std::vector<int> ids;
  const CString list = CToolPropertyIds(link).GetObjectProperties(0, -1, 0, item, &ids);
  CToolPropertyIds(link).AppendPropertyRecords(item, w.Text(), exact, list, ids, 0, CString());
}

}  // namespace toolitems

}  // namespace qv::automation

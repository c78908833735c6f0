// The rows the program adds to a Kelvo Graphics tree itself, and the
// panel's and the document's facts written into a tree when it is built
// again or brought up to a newer schema.
#include <cstdlib>
#include <memory>

#include "kelvopanel.h"
#include "qvbridge/myswf.h"
#include "qvkelvo/flashobj.h"
#include "qvproperties/property.h"

namespace {

using kelvo_panel::ForEachSizeRow;
using kelvo_panel::NodeUnder;
using kelvo_panel::Number;

constexpr int kGroup = 0, kText = 2, kCheckBox = 16, kSizePopup = 46;

// A missing row counts as off. Any value except "false", in whatever case, counts as on, and that
// includes an empty one.
bool IsOn(const CProperty* row) { return row && row->GetValue().CompareNoCase("false") != 0; }

// A direct child of the parent by its element name.
bool HasChild(const CProperty* parent, const char* name) {
  for (int i = 0; i < parent->GetChildCount(); ++i)
    if (parent->GetChildAt(i)->GetDisplayName() == name) return true;
  return false;
}

// The first child, depth first through groups, modes and choices, that
// numbers itself by its item's uid.
CProperty* FirstIncrementing(CProperty* node) {
  // A child is tested before its own children, so an outer numbered row wins over a nested one.
  // Only kinds 0, 44 and 51 are descended into.
  for (int i = 0; i < node->GetChildCount(); ++i) {
    CProperty* child = node->GetChildAt(i);
    if (child->Schema().increment > 0) return child;
    const int kind = child->GetKind();
    if (kind == 0 || kind == 44 || kind == 51)
      if (CProperty* found = FirstIncrementing(child)) return found;
  }
  return nullptr;
}

}  // namespace

// Works in two stages: 0 adds the device rows to a project, 1 adds the page-resize group to a
// project or page. Each stage first looks for its own row, so a repeated call adds nothing.
void CFlashObj::AddBuiltInProperties(CProperty* parent, int stage) {
  mySWF* record = m_pCurrentRecord;
  if (!parent || !record || !m_pDocument) return;
  // Gives a new row the links that the tree builder's current record, root and page supply. While
  // no root is set, the parent serves as root.
  const auto own = [&](CProperty* row, CProperty* under) {
    row->SetRoot(m_pCurrentRoot ? m_pCurrentRoot : parent);
    row->SetLinkedChild(record);
    row->SetPageItem(m_pCurrentPageItem);
    row->SetParent(under);
    // The program's own rows are not part of what is compiled or sent.
    row->SetSavedXml(FALSE);
    return row;
  };
  if (stage == 0) {
    // The panel facts are read last, only for a project that has no device row yet.
    if (record->SwfId != -1 || HasChild(parent, "DeviceName") || m_pDocument->ReadPanelFacts().compilerType != 16)
      return;
    CString type, name;
    m_pDocument->TakeNewProjectDevice(type, name);
    CProperty* device = own(parent->AddChildProperty("Device Type", "DeviceName", kText, 0), parent);
    device->SetValue(type);
    device->SetReadOnly(TRUE);
    device->SetVisible(FALSE);
    CProperty* named = own(parent->AddChildProperty("Device Name", "DeviceName2", kText, 0), parent);
    // A device without a name of its own shows its type instead.
    named->SetValue(name.IsEmpty() ? type : name);
    named->SetVisible(FALSE);
    return;
  }
  if (stage != 1 || record->SwfId > 0 || HasChild(parent, "PageResize")) return;
  // The kind of record decides the options: a project gets all three, a subpage gets the two scale
  // options, and an ordinary page only "ResizeControls".
  const bool project = record->SwfId == -1;
  const bool subpage = !project && m_pDocument->IsSubpage(m_pCurrentPageItem);
  CProperty* group = own(parent->AddChildProperty("Page Resize", "PageResize", kGroup, 0), parent);
  group->SetDescription("These properties define subpage and control scaling.");
  // Each option starts as "TRUE". The label is the title shown and the name is the element name,
  // which is also what the key lookups in ApplyPanelFacts rely on.
  const auto option = [&](const char* name, const char* label, const char* help) {
    CProperty* row = own(group->AddChildProperty(label, name, kCheckBox, 0), group);
    row->SetValue("TRUE");
    row->SetDescription(help);
  };
  if (project)
    option("ApplyToAllPages", "Apply to entire project",
           "Select the Apply to entire project to supersede any page level settings for scaling and resizing.");
  if (project || subpage)
    option(
        "ResizeSubpages", "Scale Subpages",
        "Select Scale Subpage checkbox to scale the subpage when it is resized (default = selected).\nNote: the Scale "
        "Subpage checkbox must be selected prior to copying a subpage from a source project to another project.");
  option(
      "ResizeControls", "Scale Controls",
      "Select Scale Controls checkbox to scale the subpage's controls when the subpage is resized (default = "
      "selected).\nNote: the Select Scale Controls checkbox must be selected prior to copying a subpage\xE2\x80\x99s "
      "controls from a source project to another project.");
}

// Fits a built tree to the panel, with record and document state changed along the way. The
// project part comes first, then rotation, origin and resize options, page facts, size rows, hard
// keys and finally the rows of objects. The facts are read once, so all parts work from the same
// set.
void CFlashObj::ApplyPanelFacts(CProperty* root, mySWF* record) {
  if (!root || !record || !m_pDocument || !m_pDocument->HasDocument(record->PageItem)) return;
  const IKelvoDocument::PanelFacts facts = m_pDocument->ReadPanelFacts();
  const bool manySizes = kelvo_panel::TakesManySizes(facts);
  IKelvoDocument::ProjectPanelState* state = m_pDocument->PanelState();
  const bool project = record->SwfId == -1, page = record->SwfId == 0;
  // True for a page record that is a subpage and also for an object that refers to one, so page
  // and subpage can both be true.
  const bool subpage = (page && (record->IsSubpageRef || m_pDocument->IsSubpage(record->PageItem))) ||
                       (record->SwfId > 0 && record->IsSubpageRef);

  if (project) {
    if (state) {
      const CProperty* lock = root->FindPropertyByName("LockOrientation", 1);
      if (lock) {
        // Without a LockOrientation row the document keeps the lock state it had.
        state->hasLockOrientation = true;
        state->orientationLocked = lock->GetValue().CompareNoCase("true") == 0;
      }
      state->rotation = facts.rotation;
    }
    // The runtime's connection: its own panels show it; a project made for
    // another panel takes the shipped defaults and keeps them hidden.
    const CString defaults = m_pDocument->ControlsFolder(0) + "/Project.xml";
    const auto takeDefault = [&](const char* name) {
      CProperty* row = NodeUnder(root, name, "RQLConnection");
      // FindXmlFileValue leaves what it found in m_strLookupResult, so the value is taken straight
      // after a successful lookup, before another one can replace it. When nothing is found, the
      // row keeps its value.
      if (row && FindXmlFileValue(defaults, name, "RQLConnection")) row->SetValue(m_strLookupResult);
      return row;
    };
    CProperty* runtime = root->FindPropertyByName("Velkor", 1);
    CProperty* connection = root->FindPropertyByName("RQLConnection", 1);
    const bool settingUp = m_pDocument->IsSettingUpProject();
    if (kelvo_panel::IsRuntimeRack(facts.rackName)) {
      if (runtime && facts.rackName == "PELIXUI_VELKOR") runtime->SetReadOnly(FALSE);
      if (connection) connection->SetReadOnly(FALSE);
      // Only an empty port is filled in, and only during setup; a port already entered stays.
      if (CProperty* port = NodeUnder(root, "Port", "RQLConnection"); port && settingUp && port->GetValue().IsEmpty())
        takeDefault("Port");
    } else if (settingUp) {
      // Applies during setup only, so opening an existing project for another panel does not
      // overwrite its connection values.
      if (runtime) runtime->SetReadOnly(TRUE);
      if (connection) connection->SetReadOnly(TRUE);
      for (const char* name : {"Host", "IPID", "Port"}) takeDefault(name);
    }
    if (CProperty* ssl = NodeUnder(root, "EnableSSL", "RQLConnection"))
      ssl->SetReadOnly(facts.secureConnection ? FALSE : TRUE);
  }

  // Without rotation the marked rows stay in the tree but cannot be edited.
  if (!facts.rotation) kelvo_panel::MarkRotationRows(root);

  if (project || page) {
    kelvo_panel::PinAtOrigin(root, *record);
    // The project's page-resize options: the scale options are its own
    // only while it decides for every page.
    if (CProperty* all = root->FindPropertyByKey("Root.PageResize.ApplyToAllPages", 0); all && state) {
      // The scale rows are stored in the state even when they are hidden; visibility depends only
      // on ApplyToAllPages.
      state->resizeAllPages = IsOn(all);
      CProperty* subpages = root->FindPropertyByKey("Root.PageResize.ResizeSubpages", 0);
      CProperty* controls = root->FindPropertyByKey("Root.PageResize.ResizeControls", 0);
      if (subpages) {
        state->resizeSubpages = IsOn(subpages);
        subpages->SetVisible(state->resizeAllPages ? TRUE : FALSE);
      }
      if (controls) {
        state->resizeControls = IsOn(controls);
        controls->SetVisible(state->resizeAllPages ? TRUE : FALSE);
      }
    }
  }

  if (page) {
    // If either turned dimension is missing, both are taken from the upright layout. With 800 by
    // 600 upright and 0 by 600 turned, the record and its rows become 800 by 600.
    if (record->RotatedWidth <= 0 || record->RotatedHeight <= 0) {
      record->RotatedWidth = record->Width;
      record->RotatedHeight = record->Height;
      if (CProperty* p = NodeUnder(root, "Width", "RotatedPositionAndSize")) p->SetValue(Number(record->RotatedWidth));
      if (CProperty* p = NodeUnder(root, "Height", "RotatedPositionAndSize"))
        p->SetValue(Number(record->RotatedHeight));
    }
    const CProperty* subpages = root->FindPropertyByKey("Root.PageResize.ResizeSubpages", 0);
    const CProperty* controls = root->FindPropertyByKey("Root.PageResize.ResizeControls", 0);
    // A page with neither row leaves the document's options untouched. If only one exists, the
    // other counts as on, unlike a null row given to IsOn.
    if (subpages || controls)
      m_pDocument->SetPageResizeOptions(record->PageItem, subpages ? IsOn(subpages) : true,
                                        controls ? IsOn(controls) : true);
    // The theme rows can be edited only while the document's page theme flag is set.
    for (const char* name : {"UseProjectTheme", "ThemeID", "PageThemeJoin"})
      if (CProperty* p = NodeUnder(root, name, "Properties"))
        p->SetReadOnly(m_pDocument->PageThemeFlag() ? FALSE : TRUE);
  }

  // Size rows: only a subpage, a subpage reference and the project of a
  // panel of many sizes are sized in their trees.
  if (project || page || subpage) {
    // An ordinary page never shows its size rows, though on a panel of many sizes their kind is
    // still changed below.
    const bool sized = subpage || (project && manySizes);
    ForEachSizeRow(root, [&](CProperty* p) {
      p->SetVisible(sized ? TRUE : FALSE);
      if (subpage || ((project || page) && manySizes)) p->SetKind(kSizePopup);
    });
  }

  // Passes false for joins, so the key list is resized and labelled but no initial joins are
  // written.
  if (NodeUnder(root, "NumHardkeys", "Hardkeys")) kelvo_panel::ApplyHardKeys(root, *m_pDocument, facts, false);

  if (record->SwfId > 0) {
    // Objects that are not subpage references missed the block above, so their size rows get the
    // popup kind here.
    ForEachSizeRow(root, [](CProperty* p) { p->SetKind(kSizePopup); });
    if (record->IsSubpageRef) {
      // The record keeps its own copy of the scale, so it is refreshed from the rows. Text that is
      // not a number reads as 0.
      if (const CProperty* x = NodeUnder(root, "ScaleX", "PositionAndSize"))
        record->ScaleX = static_cast<float>(std::atof(x->GetValue().GetString()));
      if (const CProperty* y = NodeUnder(root, "ScaleY", "PositionAndSize"))
        record->ScaleY = static_cast<float>(std::atof(y->GetValue().GetString()));
    }
  }

  if (CProperty* join = root->FindPropertyByName("ControlJoin", 1)) {
    // Limits the join to 0 through 99999, on whichever tree has such a row.
    join->Schema().rangeMin = 0;
    join->Schema().rangeMax = 99999;
    join->Schema().restrictionKind = "xs:maxInclusive";
  }
}

// Grows or shrinks a numbered list to the wanted count. The result is 1 when the count differs and
// the list could be handled, and 0 when nothing changes, the count is negative or there is no item
// to copy. Text without a number reads as 0 and therefore empties the list.
int CFlashObj::SetListItemCount(CProperty* list, const CString& count, const CString& base) {
  if (!list) return 0;
  const int wanted = std::atoi(count.GetString());
  if (wanted < 0) return 0;
  const int old = list->Schema().itemCount;
  list->Schema().itemCount = wanted;
  const int difference = wanted - old;
  if (difference == 0) return 0;
  if (difference < 0) {
    // Items go from the end: from 5 to 3 the last two are removed. The second test stops the loop
    // when the list holds fewer children than its stored count.
    for (int i = 0; i < -difference && list->GetChildCount() > 0; ++i)
      list->RemoveChild(list->GetChildAt(list->GetChildCount() - 1), 1, 1);
    return 1;
  }
  // The pattern is the child named by the bare base, or failing that the numbered item with the
  // lowest uid from 0 up to the old count.
  CProperty* pattern = list->FindPropertyByDisplayName(base);
  const auto label = [&](int uid) {
    CString text;
    text.Format("%s uid=\"%d\"", base.GetString(), uid);
    return text;
  };
  for (int i = 0; !pattern && i <= old; ++i) pattern = list->FindPropertyByDisplayName(label(i));
  if (!pattern) return 0;
  // A bare pattern tied to a count property is only a template, so it is hidden and locked instead
  // of being shown as an item.
  if (pattern->GetDisplayName() == base && !pattern->GetCountPropertyName().IsEmpty()) {
    pattern->SetReadOnly(TRUE);
    pattern->SetVisible(FALSE);
  }
  // New uids continue from the pattern's. With a first uid of 1, an old count of 2 and 4 wanted,
  // the loop adds uids 3 and 4 with item numbers 2 and 3.
  const int first = pattern->Schema().uid;
  CString firstUid;
  firstUid.Format("uid=\"%d\"", first);
  for (int i = 0; i < difference; ++i) {
    const int uid = first + old + i;
    // A uid already in the list is kept as it is, so its contents survive and no duplicate is
    // made.
    if (list->FindPropertyByDisplayName(label(uid))) continue;
    CString name, itemUid;
    name.Format("%s-%d", pattern->GetName().GetString(), uid);
    itemUid.Format("uid=\"%d\"", uid);
    std::unique_ptr<CProperty> item =
        list->CreateChildProperty(name.GetString(), label(uid).GetString(), pattern->GetKind(), 0);
    item->CopyFrom(*pattern);
    // These must follow CopyFrom: the pattern carries its own name and uid and may just have been
    // hidden and locked, none of which the new item should keep.
    item->SetName(name);
    item->SetDisplayName(label(uid));
    item->SetReadOnly(FALSE);
    item->SetVisible(TRUE);
    item->SetSuppressed(FALSE);
    item->Schema().uid = uid;
    item->Schema().itemNumber = old + i;
    item->DuplicateChildrenOf(pattern, 0);
    // The copied attributes still name the pattern's uid, so uid="1" is exchanged for, say,
    // uid="3"; a pattern without attributes gives just the new uid.
    CString attributes = pattern->GetAttributes();
    if (attributes.IsEmpty())
      attributes = itemUid;
    else
      attributes.Replace(firstUid, itemUid);
    item->SetAttributes(attributes);
    // The numbered row gets a multiple of the uid: an increment of 10 in item 3 gives 30.
    if (CProperty* numbered = FirstIncrementing(item.get()))
      numbered->SetValue(Number(static_cast<long>(numbered->Schema().increment) * uid));
    // Ownership moves to the list here and item is null afterwards, so the item has to be complete
    // by this point.
    CProperty* added = list->AddChild(std::move(item));
    if (auto* record = dynamic_cast<mySWF*>(pattern->GetLinkedChild()); record && record->PropertyRoot)
      record->AssignUniquePropId(record->PropertyRoot);
    (void)added;
  }
  return 1;
}

// Sets the count row to the panel's maximum, then goes through the keys. With joins false it first
// sizes the list, and with joins true it writes each key's initial join instead. A tree without
// the count row is left alone.
void kelvo_panel::ApplyHardKeys(CProperty* root, IKelvoDocument& document, const IKelvoDocument::PanelFacts& facts,
                                bool joins) {
  CProperty* count = NodeUnder(root, "NumHardkeys", "Hardkeys");
  if (!count) return;
  CProperty* keys = count->GetParent();
  const int most = document.MaxHardKeys();
  count->SetValue(Number(most));
  if (!joins) {
    // The count row may name the element it counts; "Hardkey" is the fallback.
    const CString base = count->Schema().partnerName.IsEmpty() ? CString("Hardkey") : count->Schema().partnerName;
    CFlashObj::SetListItemCount(keys, Number(most), base);
  }
  // Keys are numbered from 1 but the document counts from 0, so key 1 takes label 0. A key missing
  // from the list is skipped.
  for (int n = 1; n <= most; ++n) {
    CString label;
    label.Format("Hardkey uid=\"%d\"", n);
    CProperty* key = keys->FindPropertyByName(label, 1);
    if (!key) continue;
    key->SetValue(document.HardKeyLabel(n - 1));
    if (CProperty* join = key->FindPropertyByName("JoinNumber", 1)) {
      if (joins) join->SetValue(document.HardKeyInitialJoin(n - 1));
      if (!facts.hardKeysPerPage) join->SetVisible(FALSE);
    }
  }
  // Goes over all children again, because the loop above reaches only keys whose uid lies between
  // 1 and the maximum. A template or any other leftover item has its join hidden here too.
  if (!facts.hardKeysPerPage)
    for (int i = 0; i < keys->GetChildCount(); ++i)
      if (CProperty* join = keys->GetChildAt(i)->FindPropertyByName("JoinNumber", 1)) join->SetVisible(FALSE);
}

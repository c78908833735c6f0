// Building the property tree of a new Kelvo Graphics record from its
// description and schema, and the program's own adjustments of it.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include <tinyxml.h>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcore/paths.h"
#include "qvcore/types.h"
#include "qvui/msgbox.h"
#include "qvkelvo/flashobj.h"
#include "qvmodel/pathname.h"
#include "qvproperties/property.h"
#include "kelvopanel.h"

namespace {

using kelvo_panel::ForEachSizeRow;
using kelvo_panel::NodeUnder;
using kelvo_panel::Number;

CString DescriptionFolder(const CString& path) {
  const CPathName name(path);
  return name.GetFileName() == path ? CString() : name.GetDirectory();
}

}  // namespace

CProperty* CFlashObj::BuildObjectProperties(CProperty* root, mySWF* record, int /*unused*/) {
  if (!record || !record->PageItem || !m_pDocument || !m_pDocument->HasDocument(record->PageItem)) return nullptr;
  if (!root) {
    m_pDocument->MessageBox("Property Root is NULL", MB_OK);
    return nullptr;
  }
  m_listTemplateKeys.clear();
  m_pCurrentRecord = record;
  m_pCurrentRoot = root;
  m_pCurrentPageItem = record->PageItem;
  m_bFirstBuild = 1;
  root->SetLinkedChild(record);
  root->DeleteChildren();
  struct Forget {
    CFlashObj& obj;
    ~Forget() {
      obj.m_xmlFile->Clear();
      obj.m_schema->Clear();
      obj.m_propertyDef->Clear();
      obj.m_pCurrentRoot = nullptr;
    }
  } forget{*this};

  m_strControlFolder = DescriptionFolder(record->ControlXmlPath);
  if (m_strControlFolder.Find("Pelix\\UserCtrls") >= 0 || m_strControlFolder.Find("Pelix/UserCtrls") >= 0)
    record->IsUserControl = 1;
  const CString system = m_pDocument->ControlsFolder(0);
  const bool subpagePage = record->SwfId == 0 && m_pDocument->IsSubpage(record->PageItem);
  const bool control = record->SwfId > 0 && !record->IsSubpageRef;
  const CString folder = record->IsUserControl ? m_pDocument->ControlsFolder(1) : system;
  const char* kind = record->SwfId == -1    ? "Project"
                     : record->SwfId == 0   ? (subpagePage || record->IsSubpageRef ? "Subpage" : "Page")
                     : record->IsSubpageRef ? "SubpageRef"
                                            : nullptr;
  CString descriptionFile;
  if (kind)
    descriptionFile.Format("%s/%s.xml", system.GetString(), kind);
  else
    descriptionFile = folder + "/controls/" + CPathName(record->ControlXmlPath).GetFileName();
  if (!LoadSchemaFile(*m_xmlFile, descriptionFile)) return nullptr;

  // The first pass over the description names the schema.
  m_strTargetSchema.Empty();
  ApplyControlXml(1);
  if (m_strTargetSchema.IsEmpty()) {
    m_pDocument->MessageBox(
        "ERROR! TargetXSD not found.\nMake sure that <TargetXSD>Name.xsd</TargetXSD> looks like this in the XML file.",
        MB_OK);
    return nullptr;
  }
  CString schemaFile;
  if (kind) {
    schemaFile.Format("%s/%s.xsd", system.GetString(), kind);
  } else {
    // The schema a description names stays inside its controls folder.
    const std::optional<CString> confined = qv::ConfinedJoin(folder + "/controls", m_strTargetSchema);
    if (!confined) {
      LogMessage("ERROR! The TargetXSD \"" + m_strTargetSchema + "\" of " + descriptionFile +
                     " names a file outside its controls folder.",
                 0);
      return nullptr;
    }
    schemaFile = *confined;
  }
  if (!LoadSchemaFile(*m_schema, schemaFile) || !LoadSchemaFile(*m_propertyDef, system + "/PropertyDef.xsd"))
    return nullptr;

  if (!ReadSchemaRoot(m_schema->FirstChild(), root)) {
    // Refused (and logged): no part of such a tree is kept.
    root->DeleteChildren();
    return nullptr;
  }
  ApplyControlXml(0);

  const IKelvoDocument::PanelFacts facts = m_pDocument->ReadPanelFacts();
  const bool manySizes = kelvo_panel::TakesManySizes(facts);
  if (record->SwfId == -1) {
    // A runtime panel's project keeps its connection: the group is shown
    // and its port starts at the runtime's; the secure connection only
    // where the panel has one.
    if (kelvo_panel::IsRuntimeRack(facts.rackName)) {
      if (facts.rackName == "PELIXUI_VELKOR")
        if (CProperty* runtime = root->FindPropertyByName("Velkor", 1)) runtime->SetReadOnly(FALSE);
      if (CProperty* connection = root->FindPropertyByName("RQLConnection", 1)) {
        connection->SetReadOnly(FALSE);
        if (CProperty* port = NodeUnder(root, "Port", "RQLConnection")) port->SetValue("41794");
        if (CProperty* ssl = NodeUnder(root, "EnableSSL", "RQLConnection"))
          ssl->SetReadOnly(facts.secureConnection ? FALSE : TRUE);
      }
    }
    if (IKelvoDocument::ProjectPanelState* state = m_pDocument->PanelState()) {
      const CProperty* lock = root->FindPropertyByName("LockOrientation", 1);
      state->hasLockOrientation = lock != nullptr;
      state->orientationLocked = lock && lock->GetValue() == "true";
      state->rotation = facts.rotation;
      if (facts.rotation) {
        m_pDocument->SyncControlSizeProperties(*record, 0);
        UpdateAndroidOffset(m_pDocument, *record);
      }
    }
    root->SetSynchronized(FALSE);
  }

  // Hard keys: as many as the panel has.
  CProperty* hardKeys = NodeUnder(root, "NumHardkeys", "Hardkeys");
  if (hardKeys) hardKeys->SetValue(Number(m_pDocument->MaxHardKeys()));

  record->AssignUniquePropId(root);
  if (!m_listTemplateKeys.empty()) {
    // The lists take as many items as their count rows say; the
    // description's items then give each its values.
    ExpandAllLists();
    record->AssignUniquePropId(root);
    ApplyControlXml(2);
    record->AssignUniquePropId(root);
  }

  // Each listed hard key takes the panel's label and first join.
  if (hardKeys) kelvo_panel::ApplyHardKeys(root, *m_pDocument, facts, true);

  if (subpagePage) {
    record->IsSubpageRef = 1;
    if (CProperty* flag = root->FindPropertyByName("IsSubpage", 1)) flag->SetValue("true");
  }

  // Z order: above every record of the page.
  if (record->SwfId >= 0) {
    if (CProperty* z = NodeUnder(root, "Z", "PositionAndSize")) {
      const CFlashContainer* container = m_pDocument->Container(record->PageItem);
      record->ZOrder = container ? GetNextZOrder(*container) : 1;
      z->SetValue(Number(record->ZOrder));
      if (CProperty* rotated = NodeUnder(root, "Z", "RotatedPositionAndSize"))
        rotated->SetValue(Number(record->ZOrder));
    }
  }

  if (CProperty* join = root->FindPropertyByName("ControlJoin", 1)) {
    join->Schema().rangeMin = 0;
    join->Schema().rangeMax = 99999;
    join->Schema().restrictionKind = "xs:maxInclusive";
  }

  // A page's theme rows are the project's business until a page of the
  // project takes a theme of its own.
  if (record->SwfId == 0 && !m_pDocument->PageThemeFlag())
    for (const char* name : {"UseProjectTheme", "ThemeID", "PageThemeJoin"})
      if (CProperty* p = NodeUnder(root, name, "Properties")) p->SetReadOnly(TRUE);

  if (record->SwfId <= 0) {
    // Pages and the project stand at the origin and take the page's size;
    // the rotated layout turns it, less the room an app panel keeps free.
    kelvo_panel::PinAtOrigin(root, *record);
    int width = 0, height = 0;
    m_pDocument->PageItemSize(record->PageItem, width, height);
    const IKelvoDocument::ProjectPanelState* state = m_pDocument->PanelState();
    // A project whose rotated size was given keeps the sizes it was given.
    const bool given = state && state->rotatedSizeGiven;
    if (width && !given) record->Width = width;
    if (height && !given) record->Height = height;
    if (CProperty* p = NodeUnder(root, "Width", "PositionAndSize"); p && width) p->SetValue(Number(record->Width));
    if (CProperty* p = NodeUnder(root, "Height", "PositionAndSize"); p && height) p->SetValue(Number(record->Height));
    const int offset = state ? state->rotationOffset : 0;
    if (given && !subpagePage) {
      // Its turned size is the one given, unless the record has one.
      if (record->RotatedWidth <= 0) record->RotatedWidth = state->givenRotatedSize.cx;
      if (record->RotatedHeight <= 0) record->RotatedHeight = state->givenRotatedSize.cy;
      if (CProperty* p = NodeUnder(root, "Width", "RotatedPositionAndSize")) p->SetValue(Number(record->RotatedWidth));
      if (CProperty* p = NodeUnder(root, "Height", "RotatedPositionAndSize"))
        p->SetValue(Number(record->RotatedHeight));
    } else if (subpagePage) {
      // A subpage keeps a turned size of its own.
      if (record->RotatedWidth <= 0) record->RotatedWidth = record->Height;
      if (record->RotatedHeight <= 0) record->RotatedHeight = record->Width;
      if (CProperty* p = NodeUnder(root, "Width", "RotatedPositionAndSize")) p->SetValue(Number(record->RotatedWidth));
      if (CProperty* p = NodeUnder(root, "Height", "RotatedPositionAndSize"))
        p->SetValue(Number(record->RotatedHeight));
    } else {
      if (CProperty* p = NodeUnder(root, "Width", "RotatedPositionAndSize")) p->SetValue(Number(height + offset));
      if (CProperty* p = NodeUnder(root, "Height", "RotatedPositionAndSize"); p && height)
        p->SetValue(Number(width - offset));
    }
    // Only a subpage, and the project of a panel of many sizes, is sized
    // in its tree (in the grid's size popup); the other size rows are
    // shown greyed.
    const bool sized = subpagePage || (record->SwfId == -1 && manySizes);
    ForEachSizeRow(root, [&](CProperty* p) {
      p->SetVisible(sized ? TRUE : FALSE);
      if (subpagePage || manySizes) p->SetKind(46);
    });
  }
  // A control's width and height are set in the grid's size popup.
  if (control) ForEachSizeRow(root, [](CProperty* p) { p->SetKind(46); });
  if (control) {
    if (root->FindPropertyByName("Synchronize", 1)) root->SetSynchronized(TRUE);
    // The record takes its size from its description.
    auto number = [&](const char* name, const char* layout, int& into) {
      if (const CProperty* p = NodeUnder(root, name, layout); p && !p->GetValue().IsEmpty())
        into = std::atoi(p->GetValue().GetString());
    };
    number("Width", "PositionAndSize", record->Width);
    number("Height", "PositionAndSize", record->Height);
    number("Width", "RotatedPositionAndSize", record->RotatedWidth);
    number("Height", "RotatedPositionAndSize", record->RotatedHeight);
    if (CProperty* name = root->FindPropertyByName("ObjectName", 1))
      MakeObjectNameUnique(name, record->PageItem, *record);
  }

  // Without rotation the rows of the turned layout are not offered.
  if (!facts.rotation) kelvo_panel::MarkRotationRows(root);

  kelvo_panel::NameRowsByLabel(root);

  record->SetPropertyXml(m_pDocument->TreeXml(root));
  if (record->SwfId >= 0) SaveDebugXml(record->PropertyXml, record->Name);
  if (CProperty* properties = root->FindPropertyByName("Properties", 1)) properties->SetExpanded(FALSE);
  if (record->Name.IsEmpty()) record->SetLibraryPath(system + "/controls/BaseObjectsRSL.swf");
  record->SchemaFlag = 1;
  return root;
}

void CFlashObj::ExpandListTemplate(CProperty* list, const CString& count, const CString& name) {
  if (!list) return;
  CProperty* pattern = nullptr;
  for (int i = 0; i < list->GetChildCount() && !pattern; ++i)
    if (list->GetChildAt(i)->GetDisplayName() == name) pattern = list->GetChildAt(i);
  if (!pattern) return;
  const int n = std::atoi(count.GetString());
  auto keepHidden = [pattern] {
    pattern->SetReadOnly(TRUE);
    pattern->SetVisible(FALSE);
    pattern->SetSuppressed(TRUE);
  };
  if (n <= 0) {
    keepHidden();
    return;
  }
  if (n == list->Schema().itemCount) return;
  pattern->SetReadOnly(FALSE);
  pattern->SetVisible(TRUE);
  list->Schema().itemCount = n;
  pattern->Schema().schemaName = name;
  const int first = pattern->Schema().uid;
  for (int i = 0; i < n; ++i) AppendListItem(list, pattern, name, first + i, i);
  keepHidden();
}

CProperty* CFlashObj::AppendListItem(CProperty* list, const CProperty* pattern, const CString& name, int uid,
                                     int number) {
  CString itemName, label, attributes;
  itemName.Format("%s-%d", name.GetString(), uid);
  label.Format("%s uid=\"%d\"", name.GetString(), uid);
  attributes.Format("uid=\"%d\"", uid);
  std::unique_ptr<CProperty> item =
      list->CreateChildProperty(itemName.GetString(), label.GetString(), pattern->GetKind(), 0);
  item->CopyFrom(*pattern);
  item->SetName(itemName);
  item->SetDisplayName(label);
  item->SetAttributes(attributes);
  item->Schema().uid = uid;
  item->Schema().itemNumber = number;
  item->DuplicateChildrenOf(pattern, 0);
  return list->AddChild(std::move(item));
}

int CFlashObj::ExpandAllLists() {
  CProperty* root = m_pCurrentRoot;
  if (!root) return 0;
  int examined = 0;
  for (const CString& key : m_listTemplateKeys) {
    ++examined;
    CProperty* pattern = root->FindPropertyByKey(key, 1);
    CProperty* list = pattern ? pattern->GetParent() : nullptr;
    if (!list || pattern->GetCountPropertyName().IsEmpty()) continue;
    const CProperty* count = list->FindPropertyByName(pattern->GetCountPropertyName(), 1);
    // The count row stands beside its list as often as below it.
    if (!count && list->GetParent() && list->GetParent() != list)
      count = list->GetParent()->FindPropertyByName(pattern->GetCountPropertyName(), 1);
    if (!count) continue;
    ExpandListTemplate(list, count->GetValue(), pattern->GetDisplayName());
  }
  return examined;
}

int* CFlashObj::UpdateAndroidOffset(IKelvoDocument* document, const mySWF& record) {
  IKelvoDocument::ProjectPanelState* state = document ? document->PanelState() : nullptr;
  if (!state) return nullptr;
  state->rotationOffset = document->RotationOffset(record.Width, record.Height);
  return &state->rotationOffset;
}

// Bringing a placed Kelvo Graphics object up to its installed schema, and
// the check against the control library's manifest that marks it due.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <fstream>
#include <sstream>

#include <tinyxml.h>

#include "kelvopanel.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcore/paths.h"
#include "qvkelvo/flashobj.h"
#include "qvmodel/pathname.h"
#include "qvproperties/property.h"
#include "qvui/msgbox.h"
#include "qvxml/xmlread.h"

namespace {

// A bare file name has no folder part, so it gives an empty string: "Clock.xml" yields "", while a
// path with directories yields its directory.
CString FolderOf(const CString& path) {
  const CPathName name(path);
  return name.GetFileName() == path ? CString() : name.GetDirectory();
}

CString FileOf(const CString& path) { return CPathName(path).GetFileName(); }

CString TitleOf(const CString& path) { return CPathName(path).GetFileTitle(); }

// Both tags are searched from the start of the text, so a close tag standing before the open one
// gives an empty string. For "<T>ab</T>", a is 0, from is 3 and b is 5, which takes two
// characters, "ab". An empty element also gives an empty string; HasTags is what tells that apart
// from a missing one.
CString Between(const CString& text, const char* open, const char* close) {
  const int a = text.Find(open);
  const int b = text.Find(close);
  const int from = a + static_cast<int>(std::strlen(open));
  if (a < 0 || b < 0 || b < from) return CString();
  return text.Mid(from, b - from);
}

bool HasTags(const CString& text, const char* open, const char* close) {
  return text.Find(open) >= 0 && text.Find(close) >= 0;
}

// Every node below `node`, parents before children.
void Walk(CProperty* node, const std::function<void(CProperty*)>& visit) {
  // The child count is read afresh on each step, so children appended to this node by the visitor
  // are visited too. The visitor must not remove the child it is given, because the walk goes down
  // into it right afterwards.
  for (int i = 0; i < node->GetChildCount(); ++i) {
    CProperty* child = node->GetChildAt(i);
    visit(child);
    Walk(child, visit);
  }
}

// Items made from a list template are known only by the uid="..." text in their display name.
// GrowListsToCounts uses the absence of it to find templates, and MergeOldValues uses its presence
// to find old items to bring over.
bool IsListItem(const CProperty* p) { return p->GetDisplayName().Find("uid=\"") >= 0; }

}  // namespace

CString CFlashObj::ReadXmlFileText(const CString& path) {
  // The path comes from a project: only a file, and only as much of it as
  // a description can be.
  std::string text;
  if (!qv::xml::ReadFileText(qv::NativePath(path), text, nullptr)) {
    LogMessage("WARNING! File Not Found : " + path, 0);
    return CString();
  }
  // Anything ahead of the first '<', such as a byte order mark, is dropped. A file without a '<'
  // gives an empty string just as an unreadable one does, but without the log line.
  const std::size_t open = text.find('<');
  return open == std::string::npos ? CString() : CString(text.substr(open));
}

void CFlashObj::SaveDebugXml(const CString& xml, const CString& name) {
  if (!m_pHost || !m_pHost->IsFlashDebugging() || m_pHost->IsCompiling() || !m_pDocument) return;
  CString title = FileOf(name);
  // "Page.xsd" is saved as "~Page.xml"; a name without the extension only gains the prefix and
  // ".xml".
  title.Replace(".xsd", "");
  const CString folder = m_pDocument->ControlsFolder(2) + "/TempXml";
  std::error_code error;
  // A failure here is not reported by itself; it shows up when the stream is tested after writing.
  std::filesystem::create_directories(qv::NativePath(folder), error);
  const CString path = folder + "/~" + title + ".xml";
  std::ofstream out(qv::NativePath(path), std::ios::binary);
  out << xml.GetString();
  // Closing before the test flushes the buffer, so a failed write is caught as well as a failed
  // open.
  out.close();
  if (!out) {
    CString line;
    line.Format("File '%s' was not saved", path.GetString());
    LogMessage(line, 1);
  }
}

// The three-argument overload makes the items; this one then fills in the data source items among
// those just added. Items that were there before the call are left alone.
int CFlashObj::SetListItemCount(CProperty* list, const CString& count, const CString& base, CProperty* dataSourceRoot) {
  const int before = list ? list->GetChildCount() : 0;
  const int result = SetListItemCount(list, count, base);
  if (!result || !dataSourceRoot) return result;
  for (int i = before; i < list->GetChildCount(); ++i) {
    CProperty* item = list->GetChildAt(i);
    // Data source items also get a "DSP n" value from their schema uid: uid 3 gives "DSP 3".
    if (item->GetDisplayName().Find("DataSource uid=") < 0) continue;
    CString number;
    number.Format("DSP %d", item->Schema().uid);
    item->SetValue(number);
    // The row with the same display name in the given tree serves as the model. When that tree is
    // the one being grown, the search can land on the new item itself, hence the comparison; a
    // model without children has nothing to copy.
    const CProperty* source = dataSourceRoot->FindPropertyByDisplayName(item->GetDisplayName());
    if (!source || source == item || source->GetChildCount() == 0) continue;
    if (CFlashContainer* container = m_pDocument ? m_pDocument->Container(m_pCurrentPageItem) : nullptr)
      container->BuildDataSourceProperties(item, 0, CString());
    CopyDataSourceLists(item, source, -1);
    CopyDataSourceLists(item, source, 1);
  }
  return result;
}

// Returns how many lists were grown. It runs before the old values are merged, so that the items
// they belong to already have rows.
int CFlashObj::GrowListsToCounts(CProperty* newRoot, CProperty* oldRoot) {
  if (!newRoot) return 0;
  // The templates first: the items made from them copy their marks.
  std::vector<CProperty*> templates;
  // The templates are gathered in a pass of their own because growing a list adds children to the
  // very nodes being walked.
  Walk(newRoot, [&](CProperty* p) {
    if (!IsListItem(p) && !p->GetCountPropertyName().IsEmpty() && !p->Schema().maxOccurs.IsEmpty() && p->GetParent())
      templates.push_back(p);
  });
  int grown = 0;
  for (CProperty* pattern : templates) {
    CProperty* list = pattern->GetParent();
    const CString name = pattern->GetCountPropertyName();
    // The count row is looked for from the list first, then from the list's parent. The comparison
    // with the list itself covers a node that is its own parent.
    const CProperty* count = list->FindPropertyByName(name, 1);
    if (!count && list->GetParent() && list->GetParent() != list)
      count = list->GetParent()->FindPropertyByName(name, 1);
    if (!count) continue;
    // The placed object's count wins over the new schema's default: with an old count of 5 and a
    // default of 2, five items are asked for. A count row the old tree lacks leaves the default in
    // force.
    const CProperty* old = oldRoot ? oldRoot->FindPropertyByKey(count->BuildKey("."), 0) : nullptr;
    // The template row stays in the tree, hidden and locked, even if the growth below does
    // nothing.
    pattern->SetReadOnly(TRUE);
    pattern->SetVisible(FALSE);
    if (!SetListItemCount(list, old ? old->GetValue() : count->GetValue(), pattern->GetDisplayName(), newRoot))
      continue;
    ++grown;
    // The items are found by their keys when the old values come over.
    Walk(list, [](CProperty* p) { p->SetKey(p->BuildKey(".")); });
  }
  return grown;
}

namespace {
// The same number is used as a kind with GetKind and as an id with FindPropertyById.
constexpr int kKelvoObjectIdKind = 48;
// A mode selector, and the two other choices that hold rows (a script
// file, the devices).
constexpr int kModeChoiceKind = 44;
constexpr int kScriptFileKind = 50;
constexpr int kDevicesKind = 51;
}  // namespace

// Mode 1 brings over missing list items, any other mode brings over values. Mode 1 has to run
// first, since the value pass finds its rows by key and creates none. Only the new tree is
// changed.
void CFlashObj::MergeOldValues(CProperty* newRoot, CProperty* oldRoot, int mode) {
  if (!newRoot || !oldRoot) return;
  if (mode == 1) {
    // List items the placed object had and the new schema's lists lack.
    Walk(oldRoot, [&](CProperty* old) {
      if (!IsListItem(old) || !old->GetParent()) return;
      const CString key = old->BuildKey(".");
      // An item the new tree already has is not duplicated; its value comes over in the value
      // pass.
      if (newRoot->FindPropertyByKey(key, 0)) return;
      // The root is named "Root" here instead of being looked up by key. An item whose list is
      // gone from the new schema is dropped.
      const CString parentKey = old->GetParent() == oldRoot ? CString("Root") : old->GetParent()->BuildKey(".");
      CProperty* list = parentKey == "Root" ? newRoot : newRoot->FindPropertyByKey(parentKey, 0);
      if (!list) return;
      // A copy of the item with its subtree.
      auto copy = std::make_unique<CProperty>(*old);
      copy->DuplicateChildrenOf(old, 0);
      CProperty* placed = list->AddChild(std::move(copy));
      // The copy still refers to the old tree, so its root and key are set again for its new
      // place.
      placed->SetRoot(newRoot);
      placed->SetKey(placed->BuildKey("."));
    });
    return;
  }
  Walk(newRoot, [&](CProperty* p) {
    // The Kelvo Object ID goes over wherever the new schema keeps its row:
    // from the old tree's ID row, else from its "ControlJoin".
    if (p->GetKind() == kKelvoObjectIdKind) {
      const CProperty* id = oldRoot->FindPropertyById(kKelvoObjectIdKind);
      if (!id) id = oldRoot->FindPropertyByName("ControlJoin", 1);
      if (id) p->SetValue(id->GetValue());
    }
    // Rows pair up by their full key. A row the old tree lacks keeps the default of the new
    // schema.
    const CProperty* old = oldRoot->FindPropertyByKey(p->BuildKey("."), 0);
    if (!old) return;
    // The row the designer chose for quick edit stays chosen (the root
    // keeps its own note of the row's key).
    if (!old->GetControlCommandValue().IsEmpty()) p->SetControlCommandValue(old->GetControlCommandValue(), 0);
    // This test comes after the quick edit command is copied, so a row whose value is not carried
    // still keeps its command.
    if (!IsCarriedProperty(p)) return;
    const int kind = p->GetKind();
    if (kind == kModeChoiceKind || kind == kScriptFileKind || kind == kDevicesKind) {
      // A choice goes over by its text: the new schema may list it in
      // another place. A mode the new schema no longer offers leaves the
      // new choice; the rows of the mode chosen are the ones shown.
      const int at = p->GetChoiceIndex(old->GetValue(), 1);
      // With new choices A, B, C, an old mode "B" is found and selected at its new position. An
      // old mode "D" is not found, so the new default stays and is selected. A script file or
      // devices row keeps its old text even when it is not among the choices, and its selected
      // index is then left alone.
      if (at >= 0 || kind != kModeChoiceKind) p->SetValue(old->GetValue());
      if (at >= 0)
        p->SetSelectedIndex(at);
      else if (kind == kModeChoiceKind)
        p->SetSelectedIndex(std::max(0, p->GetChoiceIndex(p->GetValue(), 1)));
      // This must follow the selection above, since the visible rows are decided by the text of
      // the selected choice.
      if (kind == kModeChoiceKind && p->GetChoiceCount() > 1)
        p->ApplyModeVisibility(p->GetChoiceText(std::max(0, p->GetSelectedIndex())));
    } else {
      p->SetValue(old->GetValue());
      p->SetSelectedIndex(old->GetSelectedIndex());
    }
    p->SetColor(old->GetColor());
    // An empty old path does not wipe out a path that the new schema supplies; the same goes for
    // the sound.
    if (!old->GetImagePath().IsEmpty()) p->SetImagePath(old->GetImagePath());
    if (!old->GetSoundPath().IsEmpty()) p->SetSoundPath(old->GetSoundPath());
  });
}

// Answers whether the old value may overwrite the new one. Rows that identify the control or state
// its requirements must come from the installed schema, otherwise an update would put the outdated
// facts back.
int CFlashObj::IsCarriedProperty(const CProperty* property) const {
  static const char* const kIdentity[] = {
      "TargetControl",       "TargetXSD",       "ControlName",        "CategoryName",         "Thumbnail",
      "MinContainerVersion", "MinFlashVersion", "EmbeddedAppSupport", "EmbeddedVideoSupport", "VersionNumber",
      "ParentSWF",           "IsRSL",           "LinkedModule"};
  if (!property) return 0;
  const CString& name = property->GetDisplayName();
  // Decided ahead of the table: the old version number survives only on the project record. For
  // other records UpdateObjectSchema writes the installed version instead.
  if (name == "VersionNumber") return m_pCurrentRecord && m_pCurrentRecord->SwfId == -1 ? 1 : 0;
  for (const char* identity : kIdentity)
    if (name == identity) return 0;
  // In a project without rotation the new tree's own value stands.
  if (name == "LockOrientation" && m_pDocument && !m_pDocument->RotationSupported()) return 0;
  return 1;
}

// Copying happens only when both the property and its root are marked as synchronized. The root
// itself is never copied, and 0 means nothing was done.
int CFlashObj::SyncLinkedProperty(CProperty* property) {
  if (!property || !property->IsSynchronized()) return 0;
  CProperty* root = property->GetRoot();
  if (!root || root == property || !root->IsSynchronized()) return 0;
  return root->CopyToSynchronized(property, 1);
}

// Returns 1 when the value may stand and 0 after restoring the saved one. Mode 0 checks against
// the schema's facet, other modes treat the value as an item count and check it against the
// occurrence limits.
int CFlashObj::CheckValueRange(CProperty* property, int mode) {
  if (!property) return 1;
  const auto& schema = property->Schema();
  int value = 0, low = 0, high = 0;
  if (mode == 0) {
    // Length facets measure the text and inclusive facets its number, so "250" counts as 3 for the
    // first and 250 for the second. Other facets are accepted unchecked.
    const CString& facet = schema.restrictionKind;
    if (facet == "xs:minLength" || facet == "xs:maxLength")
      value = property->GetValue().GetLength();
    else if (facet == "xs:minInclusive" || facet == "xs:maxInclusive")
      value = std::atoi(property->GetValue().GetString());
    else
      return 1;
    low = schema.rangeMin;
    high = schema.rangeMax;
  } else {
    low = std::atoi(schema.minOccurs.GetString());
    if (schema.maxOccurs == "unbounded") return 1;
    high = std::atoi(schema.maxOccurs.GetString());
    value = std::atoi(property->GetValue().GetString());
  }
  // An upper limit of 0 stands for no range at all. With a range of 1 to 8, 8 passes, while 12
  // brings up the message and goes back to the saved value.
  if (high == 0 || (low <= value && value <= high)) return 1;
  CString text;
  text.Format(
      "Value entered '%d' is outside of specified range (min = %d to max = %d).\nSetting back to previous value.",
      value, low, high);
  if (m_pDocument) m_pDocument->MessageBox(text, MB_OK);
  property->SetValue(property->GetSavedValue());
  return 0;
}

// Builds a second tree from the installed schema, merges the placed object's values into it, then
// swaps the children under the existing root, so pointers to the root stay valid. A null result
// means the update could not be done; an object that is not due gets its root back.
CProperty* CFlashObj::UpdateObjectSchema(CProperty* root, mySWF* record) {
  if (!record) return nullptr;
  if (!root) root = record->PropertyRoot;
  mySWF& o = *record;
  m_pCurrentRecord = record;
  // The page item has to be current before lists are grown, because SetListItemCount uses it to
  // find the container.
  m_pCurrentPageItem = o.PageItem;
  m_pCurrentRoot = root;
  if (!o.PageItem || !root || !m_pDocument || !m_pDocument->HasDocument(o.PageItem)) return nullptr;
  int pageWidth = 0, pageHeight = 0;
  m_pDocument->ProjectPageSize(pageWidth, pageHeight);
  if (o.Width < 1) o.Width = pageWidth;
  if (o.Height < 1) o.Height = pageHeight;
  // Ties the whole tree to its record and page. It is needed after the children are replaced, and
  // also on exits that keep the old tree.
  const auto relink = [&] {
    root->SetLinkedChild(record);
    root->SetLinkedObjectRecursive(record, o.PageItem);
    root->SetOwnerRecursive(o.PageItem);
  };
  if (!m_pDocument->UpdateRequested(o.PageItem)) {
    relink();
    ApplyPanelFacts(root, &o);
    return root;
  }
  // CheckForUpdate sets this mark. SchemaFlag is 0 from here until the update completes, so a
  // failed attempt leaves it 0 and the object still pending.
  if (!o.UpdatePending) return root;
  o.SchemaFlag = 0;
  m_pDocument->SetPageModified(o.PageItem);

  m_strControlFolder = FolderOf(o.ControlXmlPath);
  if (m_strControlFolder.Find("Pelix\\UserCtrls") >= 0 || m_strControlFolder.Find("Pelix/UserCtrls") >= 0)
    o.IsUserControl = 1;
  const CString system = m_pDocument->ControlsFolder(0);
  CString xmlFile, schemaFile;
  // The record's kind picks the files: the project, a page or subpage, a subpage reference, or
  // else a control with its own description and schema.
  if (o.SwfId == -1) {
    xmlFile = system + "/Project.xml";
    schemaFile = system + "/Project.xsd";
    o.Name = m_pDocument->PanelType();
    root->SetName(o.Name);
    root->SetDisplayName(o.Name);
  } else if (o.SwfId == 0) {
    const char* kind = o.IsSubpageRef ? "Subpage" : "Page";
    xmlFile.Format("%s/%s.xml", system.GetString(), kind);
    schemaFile.Format("%s/%s.xsd", system.GetString(), kind);
  } else if (o.IsSubpageRef) {
    xmlFile = system + "/SubpageRef.xml";
    schemaFile = system + "/SubpageRef.xsd";
    // The reference suffix is cut off: "Logo-Ref 2" becomes "Logo".
    const int ref = o.Name.Find("-Ref ");
    if (ref >= 0) o.Name = o.Name.Left(ref);
    o.Name.TrimRight();
  } else {
    const CProperty* target = root->FindPropertyByName("TargetXSD", 1);
    m_strTargetSchema = target ? target->GetValue() : CString();
    bool named = true;
    // The schema name in the placed tree is preferred. The description file is read only when that
    // name is empty or is not an .xsd, and the name found there is written back to the tree.
    if (m_strTargetSchema.IsEmpty() || m_strTargetSchema.Find(".xsd") < 0) {
      const CString text = ReadXmlFileText(o.ControlXmlPath);
      named = HasTags(text, "<TargetXSD>", "</TargetXSD>");
      m_strTargetSchema = named ? Between(text, "<TargetXSD>", "</TargetXSD>") : CString();
      if (named)
        if (CProperty* p = root->FindPropertyByKey("Root.TargetXSD", 0)) p->SetValue(m_strTargetSchema);
    }
    if (named) {
      // The schema a description names stays inside its controls folder.
      const CString folder = o.IsUserControl ? m_pDocument->ControlsFolder(1) : system;
      xmlFile = folder + "/controls/" + TitleOf(o.ControlXmlPath) + ".xml";
      // A name that would lead outside the folder gives no path, which leaves the schema file
      // empty for the load below.
      const std::optional<CString> confined = qv::ConfinedJoin(folder + "/controls", m_strTargetSchema);
      schemaFile = confined ? *confined : CString();
    }
  }

  if (!LoadSchemaFile(*m_xmlFile, xmlFile)) {
    relink();
    return nullptr;
  }
  // Both loads come before any change to the tree, so a failure here leaves the object's rows as
  // they were.
  if (!LoadSchemaFile(*m_schema, schemaFile) || !LoadSchemaFile(*m_propertyDef, system + "/PropertyDef.xsd")) {
    CString line;
    line.Format(
        "ERROR! Control did not update correctly. Delete the control and add it again. Located on Page: '%s' , "
        "Control: '%s' , Loc at: Top %d Left %d",
        m_pDocument->PageName(o.PageItem).GetString(), o.Name.GetString(), o.Top, o.Left);
    LogMessage(line, 0);
    return nullptr;
  }

  mySWF scratch;
  // The new tree hangs on a local record, so nothing may keep a pointer into it after this
  // function; what is needed is copied to the real root further down.
  CProperty* fresh = scratch.CreateRootProperty(o.PageItem, o.Name);
  m_pCurrentRoot = fresh;
  m_bFirstBuild = 0;
  if (!ReadSchemaRoot(m_schema->FirstChild(), fresh)) {
    // Refused (and logged): the record keeps the tree it had.
    m_pCurrentRoot = root;
    relink();
    return nullptr;
  }
  ApplyControlXml(3);

  m_removalList.clear();
  // The order matters: lists are grown to the old counts, old items still missing are added, rows
  // on the removal list are taken out, and only then are values copied to the rows that remain.
  GrowListsToCounts(fresh, root);
  MergeOldValues(fresh, root, 1);
  for (CProperty* p : m_removalList)
    if (CProperty* parent = p->GetParent()) parent->RemoveChild(p, 1, 1);
  m_removalList.clear();
  MergeOldValues(fresh, root, 0);

  root->DeleteChildren();
  root->DuplicateChildrenOf(fresh, 0);
  kelvo_panel::NameRowsByLabel(root);
  relink();
  o.AssignUniquePropId(root);
  // It pointed into the temporary tree, which is about to go away.
  m_pCurrentRoot = nullptr;

  o.SetPropertyXml(m_pDocument->TreeXml(root));
  if (o.SwfId >= 0) SaveDebugXml(o.PropertyXml, o.Name);
  if (o.Name.IsEmpty()) o.SetLibraryPath(system + "/controls/BaseObjectsRSL.swf");
  if (CProperty* p = root->FindPropertyByName("Properties", 1)) p->SetExpanded(0);
  if (o.SwfId >= 0 && o.Version != "0.0.0.0")
    if (CProperty* p = root->FindPropertyByName("VersionNumber", 1)) p->SetValue(o.Version);
  ApplyPanelFacts(root, &o);
  if (o.SwfId == -1) m_pDocument->UpdateRotationSupport(o);
  // Asked for only after the project record has refreshed its rotation support, since the steps
  // below depend on the answer.
  const bool rotation = m_pDocument->RotationSupported();
  if (rotation && (o.SwfId <= 0 || o.IsSubpageRef)) m_pDocument->SyncControlSizeProperties(o, 1);
  if (o.SwfId > 0 && (!m_pDocument->HasLockOrientation() || m_pDocument->OrientationLocked()))
    m_pDocument->ResetRotatedPlacement(o);
  if (!rotation)
    Walk(root, [](CProperty* p) {
      if (p->Schema().rotationMark && p->Schema().rotatableProjectVisibility) p->SetVisible(0);
    });
  if (root->FindPropertyById(45)) m_pDocument->ApplyStyleFontInfo(o);
  if (m_bLogShown && m_pHost && m_pHost->IsFlashDebugging()) m_pHost->ShowOutputLog(1);
  if (CProperty* sync = root->FindPropertyByDisplayName("Synchronize"); sync && sync->IsSynchronized())
    sync->SetValue("false");
  o.SchemaFlag = 1;
  // With the mark cleared, a further call returns at the pending test instead of rebuilding the
  // tree.
  o.UpdatePending = 0;
  m_xmlFile->Clear();
  m_schema->Clear();
  m_propertyDef->Clear();
  ApplyQuickEditCommand(o.PageItem, o);
  return root;
}

// Gives the object a unique name and marks the row chosen for quick edit. The root holds the key
// of that row, and the row holds the command itself.
void CFlashObj::ApplyQuickEditCommand(CPrjItem* page, mySWF& record) {
  if (!m_pDocument || !m_pDocument->QuickEditEnabled() || !record.PropertyRoot) return;
  CProperty* root = record.PropertyRoot;
  CProperty* name = root->FindPropertyByName("ObjectName", 1);
  if (!name) return;
  MakeObjectNameUnique(name, page, record);
  const CString type = record.IsSubpageRef ? CString("SubpageRef") : root->GetName();
  CString key, command;
  if (!m_pDocument->FindControlCommand(type, key, command)) return;
  const CString oldKey = root->GetControlCommandValue();
  // When the choice has moved to another row, the command is cleared from the former one so that
  // the two do not both carry it.
  if (!oldKey.IsEmpty() && oldKey != key)
    if (CProperty* old = root->FindPropertyByKey(oldKey, 0)) old->SetControlCommandValue("", 0);
  if (CProperty* p = root->FindPropertyByKey(key, 0)) {
    root->SetControlCommandValue(key, 0);
    p->SetControlCommandValue(command, 0);
  }
}

namespace {

// The entry test of one manifest element (see CFlashObj::CheckForUpdate).
bool TestEntry(const TiXmlElement* element, const CString& file, const CString& version, bool force, CString& last) {
  CString entryFile, entryVersion;
  // File and version are gathered over all the children and compared at the end, so either may
  // come first. Elements with children of their own are searched as entries in turn, and a match
  // inside ends the search.
  for (const TiXmlElement* c = element->FirstChildElement(); c; c = c->NextSiblingElement()) {
    const CString tag = c->Value();
    const char* text = c->GetText();
    if (tag == "ControlXML") {
      entryFile = text ? text : "";
      last = entryFile;
    } else if (tag == "Version") {
      entryVersion = text ? text : "";
      last = entryVersion;
    } else if (c->FirstChildElement() && TestEntry(c, file, version, force, last)) {
      return true;
    }
  }
  // Any difference in version counts, not just a higher one: a placed "1.3" against a manifest
  // "1.2" is due. Equal versions are due only when forced.
  return !entryVersion.IsEmpty() && !entryFile.IsEmpty() && entryFile == file && (entryVersion != version || force);
}

}  // namespace

// Compares the placed object's version row with the manifest and marks the record as pending,
// which UpdateObjectSchema acts on later. Without a version row or a manifest nothing is marked.
void CFlashObj::CheckForUpdate(mySWF& record) {
  if (!m_pDocument || !record.PageItem || m_pDocument->VersionCheckSuspended(record.PageItem)) return;
  const CString file = FileOf(record.ControlXmlPath);
  if (!record.PropertyRoot) return;
  const CProperty* versionProperty = record.PropertyRoot->FindPropertyByName("VersionNumber", 1);
  if (!versionProperty) return;
  const CString version = versionProperty->GetValue();
  IKelvoDocument::PageUpdateFlags* flags = m_pDocument->UpdateFlags(record.PageItem);
  if (!flags) return;
  // A page whose tree has no PageResize row is due even at an equal version. Clearing queued lets
  // the page be listed again.
  if (record.SwfId == 0 && !record.PropertyRoot->FindPropertyByName("PageResize", 1)) {
    flags->queued = 0;
    flags->force = 1;
  }
  const TiXmlDocument* manifest = m_pDocument->Manifest();
  if (!manifest) return;
  const TiXmlNode* first = manifest->FirstChild();
  for (const TiXmlNode* node = first; node; node = node->NextSiblingElement()) {
    const TiXmlElement* element = node->ToElement();
    // Declarations and comments are not elements and are passed over, as are empty elements.
    if (!element || !element->FirstChild()) continue;
    CString last;
    if (!TestEntry(element, file, version, flags->force != 0, last)) continue;
    record.UpdatePending = 1;
    m_pDocument->AddControlToUpdate(record.Name);
    // The flags belong to the page, so several due objects on it list the page just once.
    if (!flags->queued) {
      const CString page = m_pDocument->PageName(record.PageItem);
      if (!m_pDocument->IsPageListedForUpdate(page)) {
        flags->hasUpdates = 1;
        m_pDocument->ListPageForUpdate(page, m_pDocument->IsSubpage(record.PageItem));
      }
      flags->queued = 1;
    }
    record.Version = last;
    return;
  }
}

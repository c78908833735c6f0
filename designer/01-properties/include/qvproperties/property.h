// CProperty: a node of a property tree (one row of the property grid). A
// container node (kinds 0 list, 32 link, 44 choice, 50 script file, 51
// devices) owns its children; a leaf holds one value as text (a font row,
// kind 11, also its font; a colour row, kind 12, its colour).
//
// Rules every operation keeps:
// - a node is in at most one child list, and its parent is the node whose
//   list holds it; all nodes of one tree share one root; the key is built
//   after the parent link is set;
// - positions (ChildPosition) are the children themselves: a position stays
//   valid while other children are inserted or removed;
// - the root, parent, grid-root, owning-object, page-item and linked-child
//   links are never owned; deleting a node deletes its subtree;
// - text comparisons are exact and case-sensitive.
//
// The property model sits below the object model: what a row needs of the
// object that owns its tree (its class id, its page, its project's image
// resources, its design script) it asks that object through IPropertyOwner,
// which the drawing objects implement. A row of no owner counts as class 0.
#pragma once

#include <array>
#include <cstdio>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "qvarchive/archive.h"
#include "qvarchive/collections.h"
#include "qvcore/cstring.h"
#include "qvcore/logfont.h"
#include "qvcore/pooledalloc.h"
#include "qvcore/types.h"

namespace qvpanelcaps {
class PanelRef;
}  // namespace qvpanelcaps

class CDrawObj;
class CObjectResource;
class CPrjItem;
class CProperty;

// The record of a rich control's container child that a tree belongs to
// (opaque to the property model).
class CLinkedContainerChild;

// What a scripted control's design script answers for the rows of the
// control's tree (the control implements it through the script engine of
// the project it lies in; without one every answer is no and a drop or a
// change is told to nobody).
class IPropertyScript {
 public:
  virtual bool CanDragRow(CProperty* row) = 0;
  virtual bool CanDropRow(CProperty* target, CProperty* dropped) = 0;
  virtual bool CanPasteRow(CProperty* target, CProperty* copied) = 0;
  virtual void RowDropped(CProperty* target, CProperty* dropped) = 0;
  // A pasted value: the row and a copy of what it held before.
  virtual void RowChanged(CProperty* row, const CProperty& old) = 0;

 protected:
  ~IPropertyScript() = default;
};

// The object that owns a property tree, as its rows see it.
class IPropertyOwner {
 public:
  // The owner as the drawing object it is.
  virtual CDrawObj* GetOwnerObject() = 0;
  // The owner's class id (kScriptedControlClassId, kAnimationClassId, ...).
  virtual int GetOwnerClassId() const = 0;
  // The page item the owner lies on (null while it lies on none), and
  // whether that is the rich project's hidden page.
  virtual CPrjItem* GetOwnerPageItem() const = 0;
  virtual bool IsOwnerOnHiddenPage() const = 0;
  // The image resource of that file name in the owner's project (null
  // without a project or such a resource).
  virtual CObjectResource* FindOwnerImageResource(const CString& fileName) const = 0;
  // The owner's design script (null for an object that has none).
  virtual IPropertyScript* GetOwnerScript() = 0;

 protected:
  ~IPropertyOwner() = default;
};

// Told of a node about to be deleted, before its children go: whoever
// keeps the node's address (the design script host's wrapper of the row)
// watches it (CProperty::WatchDeletion) and forgets it.
class IPropertyDeleteWatcher {
 public:
  virtual void PropertyDeleted(CProperty* node) = 0;

 protected:
  ~IPropertyDeleteWatcher() = default;
};

using ChildPosition = CProperty*;
using CPropertyList = std::vector<CProperty*>;

// The owning object's class id of a scripted control: its rows take their
// visibility and read-only state from their script flags.
constexpr int kScriptedControlClassId = 35;
constexpr int kAnimationClassId = 25;

class CProperty {
  // A project's objects hold their rows by the ten thousand.
  QV_POOLED_ALLOCATION

 public:
  // The full constructor: a null name or label gives an empty text; a font
  // row gets the default font (Arial, height 16).
  CProperty(int kind, const char* name, const char* label, DWORD extraData);
  CProperty();
  // A free-standing snapshot of one node's values (no children, no place):
  // visible and read-only take the node's effective state; item and state
  // number, the synchronized flag and the working values are reset.
  CProperty(const CProperty& other);
  CProperty& operator=(const CProperty&) = delete;
  virtual ~CProperty();

  // Copies other's values into this node, which keeps its place and its
  // children; a link is taken from other only while this node's own is null.
  CProperty* CopyFrom(const CProperty& other);

  // ---- Kinds ----------------------------------------------------------------
  static bool IsContainerKind(int kind) { return kind == 0 || kind == 32 || kind == 44 || kind == 50 || kind == 51; }
  bool IsContainer() const { return IsContainerKind(m_nKind); }
  // The fixed name of the node's kind ("prop_list" ... "prop_devices");
  // "NULL" outside 0 to 51.
  CString GetKindName() const;
  static CString KindName(int kind);
  bool IsValidKind() const { return m_nKind >= 0 && m_nKind <= 51; }
  static bool IsJoinKind(int kind);

  // ---- Children ---------------------------------------------------------------
  int GetChildCount() const { return static_cast<int>(m_children.size()); }
  // Zero-based; null outside the list.
  CProperty* GetChildAt(int index) const;
  CProperty* GetFirstChild() const { return m_children.empty() ? nullptr : m_children.front().get(); }
  CProperty* GetLastChild() const { return m_children.empty() ? nullptr : m_children.back().get(); }
  ChildPosition GetFirstChildPosition() const { return GetFirstChild(); }
  ChildPosition GetLastChildPosition() const { return GetLastChild(); }
  // The child at the position; the position moves on (null after the last).
  CProperty* GetNextChild(ChildPosition& position) const;
  // The child after `child`; null when it is the last or no child.
  CProperty* GetChildAfter(const CProperty* child) const;
  // Whether the node is this one or one of its rows at any depth (pointers
  // compared only: the node may be gone).
  bool HoldsNode(const CProperty* node) const;
  // Null when `child` is no child of this node.
  ChildPosition FindChildPosition(const CProperty* child) const;
  CProperty* FindChildBySubItem(int subItem) const;
  // Adds the node at the end; sets no link.
  ChildPosition AppendChild(std::unique_ptr<CProperty> node);

  // Creates a child at the end of the list. A label "Create_ID_Name" becomes
  // "#" and the name without blanks. The first child added to a node
  // without root makes the node its own root.
  CProperty* AddChildProperty(const char* name, const char* label, int kind, DWORD extraData);
  // where: 0 head, 1 tail, 2 before anchor, 3 after anchor (2 or 3 without
  // anchor: tail); any other value inserts nothing and gives null.
  CProperty* InsertChildProperty(const char* name, const char* label, int kind, int where, ChildPosition anchor);
  // A node linked to this one as parent but in no list: the caller owns it.
  std::unique_ptr<CProperty> CreateChildProperty(const char* name, const char* label, int kind, DWORD extraData);
  // Places an existing node (where as above, but 2 without anchor puts it
  // at the head). The key is not rebuilt. Always 0.
  int InsertChild(std::unique_ptr<CProperty> node, ChildPosition anchor, int where);
  // Takes a node at the end of the list, linking it to this node.
  CProperty* AddChild(std::unique_ptr<CProperty> child);
  // Appends copies of source's children (and their subtrees). Unlike the
  // literal rule, source is never changed: item uids are given to the copies.
  void DuplicateChildrenOf(const CProperty* source, int ignored);
  // Appends copies made with CopyFrom, placed in this tree.
  void CloneChildrenFrom(const CProperty* source, int copyValues);
  // The owning object (and its page item) of every node below this one.
  void SetOwningObjectRecursive(IPropertyOwner* object);

  // 1 when removed, 0 when child is null or no child (a child that is no
  // child of this node is left whole). The removed node is handed to
  // `removed` when deleteChild is 0 and `removed` is given; otherwise it is
  // deleted.
  int RemoveChild(CProperty* child, int deleteChild, int deleteGrandchildren,
                  std::unique_ptr<CProperty>* removed = nullptr);
  // Takes the child out of the list and deletes it; 0 when it is no child.
  int DeleteChild(CProperty* child);
  // Deletes every child (with its subtree).
  void DeleteChildren() {
    m_children.clear();
    m_nCursorIndex = -1;
  }

  // ---- Searches (only below this node; first match in visiting order) ----------
  CProperty* FindPropertyByName(const CString& text, int mode) const;
  CProperty* FindPropertyByDisplayName(const CString& text) const;
  CProperty* FindPropertyByKey(const CString& key, int skipHidden) const;
  CProperty* FindPropertyByKeyAndMode(const CString& text, const CProperty* reference) const;
  CProperty* FindPropertyByLabelAndMode(const CString& label, const CString& mode, int useParentChoice) const;
  CProperty* FindPropertyByNameAndParent(const CString& name, const CString& parentName, int includeHidden) const;
  CProperty* FindPropertyByIdAndItem(int id, int item, int exact) const;
  CProperty* FindPropertyByRawId(int rawId) const;
  // Searches by kind code; a container's subtree before the container.
  CProperty* FindPropertyById(int kind) const;
  int DeleteDescendantByDisplayName(const CString& text);
  int CollectMarkedProperties(CPropertyList& list) const;
  int CollectPropertiesById(int kind, CPropertyList& list, int includeHidden, int positiveOnly) const;
  int CollectPropertiesByAttribute(const CString& text, CPropertyList& list) const;
  // Edited flag := whether the property id is in the list.
  void MarkEditedProperties(const std::vector<int>& changedIds);

  // ---- Row state, paths and keys -----------------------------------------------
  bool IsVisible() const;
  bool IsReadOnly() const;
  CString GetCollapsedKey() const;
  bool RestoreExpandedState();
  void RecordCollapsed(int collapsed);
  void RenameCollapsedKey(const CString& newName);
  void SetAllExpanded(int collapse);
  void CopyExpandedState(const CProperty* other);
  void SetOwnerRecursive(CPrjItem* pageItem);
  void SetLinkedObjectRecursive(CLinkedContainerChild* child, CPrjItem* childPageItem);
  CProperty* FindLinkAncestor() const;
  CString GetNamePath(const CString& separator) const;
  const CProperty* FindByNamePath(const CString& path, const CString& separator) const;
  CString BuildKey(const CString& separator, int flag = 0) const;
  const CProperty* FindByKeyPath(const CString& key, const CString& mode = CString(),
                                 const CProperty* reference = nullptr) const;
  CProperty* FindFirstChanged() const;
  CProperty* FindFirstWithUidFactor() const;
  CProperty* FindFirstControlCommand() const;
  CProperty* FindFirstSynchronized() const;
  int CountLeaves(int start) const;
  int CollectPropertiesByLabel(const CString& label, CPropertyList& list, int positiveOnly) const;
  int CollectPropertiesByTag(const CString& tag, CPropertyList& list, int positiveOnly) const;
  // Stores the value; with `record` also the node's key as the root's
  // control-command value, and gives back the record for the program's
  // control-command list (the root name, key and value cut to 99, 199 and
  // 29 characters; empty texts without `record`).
  struct ControlCommand {
    CString rootName, key, value;
  };
  ControlCommand SetControlCommandValue(const CString& value, int record);

  // ---- Choice lists -------------------------------------------------------------
  int GetChoiceCount() const;
  int GetChoiceIndex(const CString& text, int missingAsMinusOne) const;
  CString GetChoiceText(int index) const;
  void ParseChoiceCodes();
  void SetChoiceCode(int code, int slot);
  int GetChoiceCode(int index) const;
  int GetChoiceIndexOfCode(int code);
  // Bounded: an index outside the choice texts selects nothing.
  void SelectChoice(int index);
  CString GetChoiceTextAt(int index) const;
  int FindChoiceText(const CString& text) const;
  int FindChoiceValueIndex(const CString& text) const;
  // Fills the choice texts from the choice list (the panel-library lists of
  // the effect, fill-mode, hard-key and video rows are filled by the grid
  // manager's choice builder).
  void FillChoicesFromList(int select);
  void ApplyModeVisibility(const CString& mode);
  // The video input sources of the panel, each "id-name", appended to
  // `list`; with `selectFirst` the first becomes the value.
  void BuildVideoSourceList(const qvpanelcaps::PanelRef& panel, std::vector<CString>& list, int selectFirst);
  // Re-selects the video source of the first row labelled "SourceID" below
  // this node for another panel: a source the panel does not know becomes
  // the panel's default source (a panel of none has neither: the row is
  // left as it is).
  void SelectVideoSource(const qvpanelcaps::PanelRef& panel);
  const CStringArray& GetChoiceTexts() const { return m_choiceTexts; }
  void AddChoiceText(const CString& text) { m_choiceTexts.Add(text); }
  void ClearChoiceTexts() { m_choiceTexts.RemoveAll(); }

  // ---- Copy, paste, drag and drop ------------------------------------------------------
  // Copies this row's values into the target (nothing for a missing or
  // fixed target, or a target "Select Mode" row, id 3902 plus its state's
  // offset). A row of a scripted control also takes the state number, and
  // the script hears of the change (IPropertyScript::RowChanged).
  void CopyValuesTo(CProperty* target) const;
  bool IsSameKind(const CProperty* other) const;
  // Pastes this node's children into the target's tree: rows with the same
  // id (translated between states) and item; a scripted control's rows by
  // position. 0 for a missing target. A scripted control's design script
  // hears of every value as it is pasted and may take rows away meanwhile:
  // the paste stops where the rows it pairs up are gone or moved.
  int PasteSubtree(CProperty* target) const;
  void PasteNode(CProperty* target) const;
  void PasteChildrenInto(CProperty* targetTree) const;
  void PasteInto(CProperty* target) const;
  // A row of a scripted control asks its control's script (OnPropCanDrag,
  // OnPropCanDrop); without a script the answer is no.
  bool CanDrag() const;
  bool CanDrop(const CProperty* target) const;
  // A scripted control's row dropped on the target row: the row is marked
  // as dropped and the control's script hears of the drop (OnPropDrop);
  // 1. A row of no object is unmarked and gives 0.
  int DropOnScript(CProperty* target);
  BOOL IsScriptDropped() const { return m_nAux16; }
  // Whether the copied row of a scripted control may be pasted onto the
  // target row, a row of a scripted control: both controls are of one kind
  // (the copy's control kind equals the target tree's "#CtrlName" row) and
  // the copy's control is still there; its script decides
  // (OnPropCanPaste). A clipboard copy keeps no link into its control, so
  // the caller gives what the copy remembered of it (null when it is gone).
  bool CanPasteOnScript(const CProperty* target, IPropertyOwner* copiedControl, const CString& copiedKind) const;
  // The value of the "#CtrlName" row of this node's tree (empty without).
  CString ScriptControlKind() const;
  // Whether a copied ordinary row may be pasted onto the target row.
  bool CanPasteRow(const CProperty* target, int panelCode) const;
  // Moves this row next to the target row (0 first, 1 last, 2 before, 3
  // after); moved frames (2309) and page images (20321) renumber their
  // siblings and refill `frameNames`. 0 when refused.
  int MoveTo(CProperty* target, int where, std::vector<CString>* frameNames = nullptr);
  // Gives the edited row's value to every visible synchronized row of the
  // same label below this node (scope 0 anywhere, 1 same parent label, 2
  // same key tail); the number changed.
  int CopyToSynchronized(const CProperty* edited, int scope);
  int CopyAllSynchronized(CProperty* targetTree, int scope) const;
  // A resource renamed or replaced: every row below (containers too, their
  // subtrees first) of a scripted control's tree holding the old name takes
  // the new one (and the path of its kind; a font row the object's font),
  // and the control hears of each change. The number of rows changed; 0
  // for another object.
  int ReplaceResourceValue(IPropertyOwner* object, const CString& oldName, const CString& newName, int resourceKind,
                           const LOGFONTA* objectFont);
  // The watcher told when this node is about to be deleted (null: none).
  // A copy of the node is watched by no one.
  void WatchDeletion(IPropertyDeleteWatcher* watcher) { m_pDeleteWatcher = watcher; }
  IPropertyDeleteWatcher* GetDeletionWatcher() const { return m_pDeleteWatcher; }

  // ---- Composite values -------------------------------------------------------------
  // The dynamic-graphic value of a kind-14 row, kept in its editor text as
  // "|%ld|%d|%s|%d|%s|%d" (first number, path join, first text, error
  // join, second text, flag). Parsing resets every output given and reads
  // what is there; true when all six fields are present ("(null)" reads as
  // an empty text). Updating replaces the fields given; false, changing
  // nothing, for another kind or an incomplete text.
  static CString FormatDynamicGraphicValue(long first, int pathJoin, const CString& text1, int errorJoin,
                                           const CString& text2, int flag);
  bool ParseDynamicGraphicValue(long* first, int* pathJoin, CString* text1, int* errorJoin, CString* text2,
                                int* flag) const;
  bool UpdateDynamicGraphicValue(const long* first, const int* pathJoin, const CString* text1, const int* errorJoin,
                                 const CString* text2, const int* flag);
  // The option-bit rows 301 to 306 (bit 0 to 5) beside this row: -1 when
  // the row of the id is missing, 1 when it reads "Yes", else 0; the six as
  // a set, 0 when any row is missing.
  int GetYesRowValue(int id) const;
  int ReadOptionBits() const;
  // The option set with the bit of row `id` (301 to 306) taken from that
  // row ("Yes" sets it) and the other five from `bits` (a set of 64 or
  // more counts as none); `bits` as it is when the row is missing.
  int UpdateOptionBit(int bits, int id) const;
  // Sets every join row below (set 0 all, 1 digital, 2 analog, 3 serial;
  // kind 48 counts as a join of set 0) to "0", telling `changed` of each
  // with a copy of its old state. The number of rows cleared.
  int ClearJoinValues(int set, void (*changed)(CProperty* row, const CProperty& old));
  // Object lists of link rows (kind 32): the names of the choice list
  // (separated by ";") and the objects the owner finds by name.
  void AddObjectName(const CString& name) { m_objectNames.Add(name); }
  void AddObject(CDrawObj* object) { m_objects.push_back(object); }
  int GetObjectNameCount() const { return static_cast<int>(m_objectNames.GetSize()); }
  const CStringArray& GetObjectNames() const { return m_objectNames; }
  const std::vector<CDrawObj*>& GetObjects() const { return m_objects; }
  // For every link row below (through list rows only): the names and the
  // objects `find` gives for them. Returns the number of objects found.
  int ResolveObjectLists(CDrawObj* (*find)(void* owner, const CString& name), void* owner);
  // What rebuilding a link row's object list needs of the grid manager
  // that shows the row: the owner's objects by name, the manager's
  // selection, its current tree and applying that tree (or one row) to an
  // object.
  class IObjectListHost {
   public:
    virtual ~IObjectListHost() = default;
    virtual CDrawObj* FindChildObject(CDrawObj* owner, const CString& name) = 0;
    virtual void ClearSelectedObjects() = 0;
    // Adds the object to the selection and shows its properties.
    virtual void SelectAndShowObject(CDrawObj* object) = 0;
    virtual CProperty* GetCurrentTree() = 0;
    // Applies the current tree to the object with the state copy switched
    // off, keeping which state the object shows.
    virtual void ApplyCurrentTree(CDrawObj* object) = 0;
    // Applies one changed row (its value text) to the object, as an edit
    // of one object of a multiple selection.
    virtual void ApplyRowToObject(CProperty* row, CDrawObj* object) = 0;
  };
  // A link row of a scripted control: the names of its choice list
  // (separated by ";"), the objects the owning control finds by them, and
  // the rows below copied from the tree the grid manager shows for them
  // (applied back to each object when the row had rows before), all
  // through the host of the grid that shows the row. Nothing without an
  // owning object.
  void RebuildObjectList(IObjectListHost& host);

  // The project's image resource whose file name is the file-name part of
  // this row's value, in the owning object's project; null without an
  // owning object or such a resource.
  CObjectResource* GetImageResource() const;

  // ---- Fields -------------------------------------------------------------------
  CString GetDisplayName() const { return m_strLabel.IsEmpty() ? m_strName : m_strLabel; }
  int GetKind() const { return m_nKind; }
  void SetKind(int kind) { m_nKind = kind; }
  const CString& GetName() const { return m_strName; }
  void SetName(const CString& name) { m_strName = name; }
  const CString& GetLabel() const { return m_strLabel; }
  void SetDisplayName(const CString& label) { m_strLabel = label; }
  const CString& GetValue() const { return m_strValue; }
  void SetValue(const CString& value) { m_strValue = value; }
  // The value the configuration tool last gave the row (not stored).
  const CString& GetToolValue() const { return m_strToolValue; }
  void SetToolValue(const CString& value) { m_strToolValue = value; }
  const CString& GetSavedValue() const { return m_strAuxText1; }
  void SetSavedValue(const CString& value) { m_strAuxText1 = value; }
  const CString& GetChoiceList() const { return m_strChoiceList; }
  void SetChoiceList(const CString& list) { m_strChoiceList = list; }
  const CString& GetDescription() const { return m_strDescription; }
  void SetDescription(const CString& text) { m_strDescription = text; }
  const CString& GetEditorText() const { return m_strEditorText; }
  void SetEditorText(const CString& text) { m_strEditorText = text; }
  // A colour row's picker options as a decimal number (2 transparent,
  // 4 video, 8 RGB input, 16 opaque); empty: a plain colour only.
  const CString& GetParamText() const { return m_strParamText; }
  void SetParamText(const CString& text) { m_strParamText = text; }
  const CString& GetImagePath() const { return m_strImagePath; }
  void SetImagePath(const CString& path) { m_strImagePath = path; }
  // A dynamic-graphic row: whether its graphic's path comes on the serial
  // path join (set when its dialog closes with "Serial Path Join:"
  // checked). A working value, not stored.
  BOOL UsesSerialPath() const { return m_bSerialPath; }
  void SetUsesSerialPath(BOOL on) { m_bSerialPath = on; }
  const CString& GetSoundPath() const { return m_strSoundPath; }
  void SetSoundPath(const CString& path) { m_strSoundPath = path; }
  const CString& GetSwfPath() const { return m_strSwfPath; }
  void SetSwfPath(const CString& path) { m_strSwfPath = path; }
  const CString& GetCountPropertyName() const { return m_strCountPropertyName; }
  void SetCountPropertyName(const CString& name) { m_strCountPropertyName = name; }
  const CString& GetAttributes() const { return m_strAttributes; }
  void SetAttributes(const CString& text) { m_strAttributes = text; }
  const CString& GetXmlTag() const { return m_strXmlTag; }
  void SetXmlTag(const CString& tag) { m_strXmlTag = tag; }
  const CString& GetModeName() const { return m_strModeName; }
  void SetModeName(const CString& mode) { m_strModeName = mode; }
  const CString& GetKey() const { return m_strKey; }
  void SetKey(const CString& key) { m_strKey = key; }
  const CString& GetControlCommandValue() const { return m_strControlCommandValue; }
  DWORD GetExtraData() const { return m_dwExtraData; }
  DWORD GetScriptFlags() const { return m_dwScriptFlags; }
  void SetScriptFlags(DWORD flags) { m_dwScriptFlags = flags; }
  int GetPropertyId() const { return m_nPropertyId; }
  void SetPropertyId(int id) { m_nPropertyId = id; }
  int GetRawId() const { return m_nRawId; }
  void SetRawId(int id) { m_nRawId = id; }
  int GetSelectedIndex() const { return m_nSelectedIndex; }
  void SetSelectedIndex(int index) { m_nSelectedIndex = index; }
  int GetPreviousSelectedIndex() const { return m_nPreviousSelectedIndex; }
  int GetItemNumber() const { return m_nItemNumber; }
  void SetItemNumber(int item) { m_nItemNumber = item; }
  int GetSubItemNumber() const { return m_nSubItem; }
  void SetSubItemNumber(int item) { m_nSubItem = item; }
  int GetStateNumber() const { return m_nStateNumber; }
  void SetStateNumber(int state) { m_nStateNumber = state; }
  int GetItemUid() const { return m_nItemUid; }
  void SetItemUid(int uid) { m_nItemUid = uid; }
  int GetOption() const { return m_nAuxFlag1; }
  void SetOption(int value) { m_nAuxFlag1 = value; }
  int GetEditorKind() const { return m_nEditorKind; }
  void SetEditorKind(int kind) { m_nEditorKind = kind; }
  int GetUidFactor() const { return m_nAux12; }
  void SetUidFactor(int factor) { m_nAux12 = factor; }
  int GetNextItemUid() const { return m_nAux11; }
  void SetNextItemUid(int uid) { m_nAux11 = uid; }
  BOOL GetReadOnlyFlag() const { return m_bReadOnly; }
  void SetReadOnly(BOOL on) { m_bReadOnly = on; }
  BOOL GetVisibleFlag() const { return m_bVisible; }
  void SetVisible(BOOL on) { m_bVisible = on; }
  BOOL IsSuppressed() const { return m_bSuppressed; }
  void SetSuppressed(BOOL on) { m_bSuppressed = on; }
  BOOL IsExpanded() const { return m_bExpanded; }
  void SetExpanded(BOOL on) { m_bExpanded = on; }
  BOOL IsFixed() const { return m_bFixed; }
  void SetFixed(BOOL on) { m_bFixed = on; }
  BOOL IsSavedXml() const { return m_bSavedXml; }
  void SetSavedXml(BOOL on) { m_bSavedXml = on; }
  BOOL IsChanged() const { return m_bChanged; }
  void SetChanged(BOOL on) { m_bChanged = on; }
  BOOL IsMarked() const { return m_bMark; }
  void SetMarked(BOOL on) { m_bMark = on; }
  BOOL IsSynchronized() const { return m_bSynchronized; }
  void SetSynchronized(BOOL on) { m_bSynchronized = on; }
  BOOL IsSyncEnabled() const { return m_bSyncEnabled; }
  void SetSyncEnabled(BOOL on) { m_bSyncEnabled = on; }
  BOOL IsEdited() const { return m_bEdited; }
  void SetEdited(BOOL on) { m_bEdited = on; }
  BOOL IsValuesDiffer() const { return m_bValuesDiffer; }
  void SetValuesDiffer(BOOL on) { m_bValuesDiffer = on; }
  BOOL IsLastEntry() const { return m_bLastEntry; }
  BOOL HasChoiceCodes() const { return m_bValueCodes; }
  BOOL CanBePasted() const { return m_nCanPaste; }
  void SetCanBePasted(BOOL on) { m_nCanPaste = on; }
  BOOL IsKeyRoot() const { return m_bKeyRoot; }
  void SetKeyRoot(BOOL on) { m_bKeyRoot = on; }
  BOOL IsUidKeys() const { return m_bUidKeys; }
  void SetUidKeys(BOOL on) { m_bUidKeys = on; }
  BOOL IsNestedParameter() const { return m_bNestedParameter; }
  void SetNestedParameter(BOOL on) { m_bNestedParameter = on; }
  DWORD GetOwnPage() const { return m_nOwnPage; }
  void SetOwnPage(DWORD on) { m_nOwnPage = on; }
  const LOGFONTA& GetFont() const { return m_font; }
  void SetFont(const LOGFONTA& font) { m_font = font; }
  COLORREF GetColor() const { return m_crColor; }
  void SetColor(COLORREF color) { m_crColor = color; }
  WORD GetColorFlag() const { return m_wColorFlag; }
  void SetColorFlag(WORD flag) { m_wColorFlag = flag; }
  int GetColorExtra() const { return m_nColorExtra; }
  void SetColorExtra(int extra) { m_nColorExtra = extra; }
  const CStringArray& GetChoiceValues() const { return m_choiceValues; }
  void AddChoiceValue(const CString& value) { m_choiceValues.Add(value); }
  void ClearChoiceValues() { m_choiceValues.RemoveAll(); }
  const CStringArray& GetCollapsedKeys() const { return m_collapsedKeys; }

  CProperty* GetRoot() const { return m_pRoot; }
  void SetRoot(CProperty* root) { m_pRoot = root; }
  CProperty* GetParent() const { return m_pParent; }
  // Only for a free-standing copy of a row, to name the tree it acts in.
  void SetParent(CProperty* parent) { m_pParent = parent; }
  CProperty* GetGridRoot() const { return m_pGridRoot; }
  void SetGridRoot(CProperty* root) { m_pGridRoot = root; }
  // The grid's selected line and top line last left on this tree, so that
  // reading the tree again stands where it stood; -1 while the tree was
  // never left on a row. Neither stored nor copied.
  void SetRememberedRows(int line, int topLine) {
    m_nRememberedRow = line;
    m_nRememberedTopRow = topLine;
  }
  int GetRememberedRow() const { return m_nRememberedRow; }
  int GetRememberedTopRow() const { return m_nRememberedTopRow; }
  CDrawObj* GetOwningObject() const { return m_pOwner ? m_pOwner->GetOwnerObject() : nullptr; }
  IPropertyOwner* GetOwner() const { return m_pOwner; }
  void SetOwningObject(IPropertyOwner* object) { m_pOwner = object; }
  CPrjItem* GetPageItem() const { return m_pPageItem; }
  void SetPageItem(CPrjItem* item) { m_pPageItem = item; }
  CLinkedContainerChild* GetLinkedChild() const { return m_pLinkedChild; }
  void SetLinkedChild(CLinkedContainerChild* child) { m_pLinkedChild = child; }
  // The class id of the owning object (0 without owner).
  int OwnerClassId() const;
  static int ClassIdOf(const IPropertyOwner* object) { return object ? object->GetOwnerClassId() : 0; }

  // ---- What a rich control's schema says of a node ------------------------------------
  // Read from the control's schema when its tree is built (and built again
  // by a schema update); carried by every copy, not archived. The title of
  // the mode a node belongs to is its mode name (SetModeName).
  struct SchemaFields {
    CString schemaName;              // the schema element the node came from
    std::vector<CString> modeNames;  // of a mode selector: its modes' names
    CString partnerName;             // a list template's count property, or a count's template
    CString minOccurs, maxOccurs;
    CString fontStyle;
    CString restrictionKind, pattern;
    int uid = 0;
    int itemNumber = -1;  // -1: the node is no list item
    int itemCount = 0;    // of a list property: how many items it has
    int increment = 0;
    int rangeMin = 0, rangeMax = 0, rangeIncrement = 0;
    int defaultIndex = -1;
    BOOL boolValue = 0;  // of a check box filled from control XML
    BOOL canProgram = 0, canStyle = 0, compile = 1, includeSelf = 0, synchronizable = 0;
    BOOL fromDefinition = 0, definitionLeaf = 0, groupDependency = 0;
    BOOL rotationMark = 0, rotatableProjectVisibility = 0;
  };
  SchemaFields& Schema() { return m_schema; }
  const SchemaFields& Schema() const { return m_schema; }

  // ---- Archive record ---------------------------------------------------------
  // Writes or reads the node and its stored children (kinds 0, 32, 44 and
  // 51; a script-file node, kind 50, is stored without its children). The
  // version written is the archive's (qv::WrittenVersion); records of
  // versions below 3700 hold nothing but the version. While the archive is
  // in the tagged form nothing is written or read. Counts are checked against the bytes left; a failure is
  // passed on to the caller (a broken record is never taken as loaded).
  void Serialize(CArchive& ar);

  // ---- Property file ("|"-separated text, one row a line) ------------------------
  // Writes the rows below this node: containers as "NAME|id", others as
  // "name|id|value|colour|flag|extra" (an empty value as " "). Hidden and
  // read-only rows are left out with their subtrees; with editedOnly only
  // edited rows.
  void WritePropertyFile(std::string& out, int depth, int editedOnly) const;
  // The outcome of reading a property file: how many rows took a value, and
  // an error ("<file>: line N: ...") when reading stopped early.
  struct FileReadResult {
    int stored = 0;
    CString error;
  };
  // Stores the values of the lines into the rows of this node's tree with
  // the same property id (plus this node's state offset) and item. Lines
  // naming no row are passed over; a malformed line refuses the whole file
  // with an error naming the file and line, and no row takes a value (the
  // file is checked before anything is stored). A file larger than kMaxPropertyFileBytes or a line longer than
  // kMaxPropertyLineBytes is refused.
  FileReadResult ReadPropertyFile(const std::string& text, const CString& fileName);
  static constexpr size_t kMaxPropertyFileBytes = 16u << 20;
  static constexpr size_t kMaxPropertyLineBytes = 64u << 10;
  // The id offset of a state number: 3000, 6000, 9000 for 2, 3, 4; else 0.
  static int GetModeIdOffset(int state) { return state >= 2 && state <= 4 ? (state - 1) * 3000 : 0; }

 private:
  // The tree the node is a row of (itself at the top).
  const CProperty* TopOfTree() const;
  // A scripted control's rows, paired by their place, a group's rows
  // before the group's own value.
  void PasteScriptedRows(CProperty* target, const CProperty* tree) const;
  int ReplaceResourceRows(const CProperty* tree, const CString& oldName, const CString& newName, int resourceKind,
                          const LOGFONTA* objectFont, IPropertyScript* script);
  void SerializeFields(CArchive& ar, int version);
  std::unique_ptr<CProperty> NewChildFor();
  CProperty* Place(std::unique_ptr<CProperty> node, ChildPosition anchor, int where, bool anchorlessHead);
  void DuplicateInto(const CProperty* source, int uid);
  CString KeyPart(const CProperty* root) const;
  using ChildList = std::list<std::unique_ptr<CProperty>>;
  ChildList::iterator IteratorOf(const CProperty* child);
  ChildList::const_iterator IteratorOf(const CProperty* child) const;

  int m_nKind = 0;
  int m_nRememberedRow = -1, m_nRememberedTopRow = -1;
  ChildList m_children;
  // The child GetChildAt reached last, so that walking the children by
  // index takes one step a child (the list has no index of its own);
  // forgotten whenever a child is inserted or removed.
  mutable int m_nCursorIndex = -1;
  mutable ChildList::const_iterator m_cursor;
  CString m_strName;
  CString m_strValue;
  CString m_strAuxText1;
  CString m_strLabel;
  CString m_strChoiceList;
  CString m_strEditorText;
  CString m_strParamText;
  CString m_strImagePath;
  BOOL m_bSerialPath = 0;
  CString m_strSoundPath;
  CString m_strSwfPath;
  CString m_strAuxText2;
  CString m_strCountPropertyName;
  CString m_strAuxText3;
  CString m_strAuxText4;
  CString m_strAttributes;
  CString m_strXmlTag;
  CString m_strModeName;
  CString m_strAuxText5;
  CString m_strKey;
  CString m_strDescription;
  CString m_strAuxText6;
  CString m_strAuxText7;
  CString m_strControlCommandValue;
  CString m_strToolValue;
  CStringArray m_choiceTexts;
  CStringArray m_objectNames;
  DWORD m_dwExtraData = 0;
  BOOL m_bVisible = 1;
  BOOL m_bReadOnly = 0;
  BOOL m_bSuppressed = 0;
  int m_nAuxFlag1 = 1;
  int m_bExpanded = 1;
  int m_nAux1 = 0;
  int m_nAux2 = 0;
  int m_nAux3 = 0;
  int m_bKeyRoot = 0;
  int m_nAux4 = 0;
  int m_nAux5 = 0;
  int m_bFixed = 0;
  int m_bSavedXml = 1;
  int m_bChanged = 0;
  int m_bMark = 0;
  int m_nAux6 = 0;
  int m_bSynchronized = 0;
  int m_bSyncEnabled = 1;
  DWORD m_nOwnPage = 0;
  int m_nStateNumber = 0;
  int m_nColorExtra = 0;
  int m_nRawId = 0;
  int m_nPropertyId = 0;
  int m_nSelectedIndex = -1;
  int m_nItemNumber = 0;
  int m_nAux7 = 0;
  int m_nPreviousSelectedIndex = 0;
  int m_nAux8 = 0;
  int m_nAux9 = 0;
  int m_nAux10 = 0;
  int m_bNestedParameter = 0;
  int m_nItemUid = -1;
  int m_nAux11 = 0;
  int m_nAux12 = 0;
  int m_nAuxRef1 = 0;
  int m_nAux13 = 0;
  LOGFONTA m_font{};
  COLORREF m_crColor = 0xC0C0C0;
  WORD m_wColorFlag = 0;
  std::array<WORD, 20> m_choiceCodes{};
  DWORD m_dwScriptFlags = 0;
  CLinkedContainerChild* m_pLinkedChild = nullptr;     // not owned
  CProperty* m_pRoot = nullptr;                        // not owned
  CProperty* m_pParent = nullptr;                      // not owned
  CProperty* m_pGridRoot = nullptr;                    // not owned
  IPropertyOwner* m_pOwner = nullptr;                  // not owned
  IPropertyDeleteWatcher* m_pDeleteWatcher = nullptr;  // not owned, not copied
  std::vector<CDrawObj*> m_objects;                    // not owned
  CPrjItem* m_pPageItem = nullptr;                     // not owned
  int m_nAux14 = 0;
  int m_nAux15 = 0;
  void* m_pAuxRef2 = nullptr;
  CString m_strAuxText8;
  int m_nAux16 = 0;
  int m_nAux17 = 0;
  int m_nAux18 = 0;
  int m_bEdited = 0;
  int m_nAux19 = 0;
  int m_nAux20 = 0;
  int m_bValuesDiffer = 0;
  int m_bLastEntry = 0;
  int m_bValueCodes = 0;
  int m_nCanPaste = 0;
  int m_bUidKeys = 0;
  int m_nSubItem = 0;
  int m_nAux22 = 0;
  int m_nAux23 = 0;
  int m_nAux24 = 0;
  int m_nEditorKind = -1;
  int m_nAux25 = -1;
  CStringArray m_collapsedKeys;
  CStringArray m_choiceValues;
  CString m_strAuxText9;
  CString m_strAuxText10;
  void* m_pAuxRef3 = nullptr;
  SchemaFields m_schema;
};

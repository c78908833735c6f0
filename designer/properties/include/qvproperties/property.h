// CProperty: a node of a property tree (one row of the property grid). A
// container node (kinds 0 list, 32 link, 44 choice, 50 script file, 51
// devices) owns its children; a leaf holds one value as text (a font row,
// kind 11, also its font; a colour row, kind 12, its colour).
//
// The stored fields and the archive record: see Serialize. The tree is
// owned by whoever made its root (a scripted control keeps its own); the
// root, parent and owning-object links are not owned.
#pragma once

#include <list>
#include <memory>
#include <vector>

#include "qvarchive/archive.h"
#include "qvarchive/collections.h"
#include "qvcore/cstring.h"
#include "qvcore/logfont.h"
#include "qvcore/types.h"

class CDrawObj;

class CProperty {
 public:
  // The full constructor: a null name or label gives an empty text; a font
  // row gets the default font (Arial, height 16).
  CProperty(int kind, const char* name, const char* label, DWORD extraData);
  CProperty();
  // A free-standing snapshot of one node's values (no children, no place).
  CProperty(const CProperty& other);
  CProperty& operator=(const CProperty&) = delete;
  virtual ~CProperty();

  // ---- Children ---------------------------------------------------------------
  static bool IsContainerKind(int kind) { return kind == 0 || kind == 32 || kind == 44 || kind == 50 || kind == 51; }
  int GetChildCount() const { return static_cast<int>(m_children.size()); }
  // Zero-based; null outside the list.
  CProperty* GetChildAt(int index) const;
  CProperty* GetFirstChild() const { return m_children.empty() ? nullptr : m_children.front().get(); }
  // The child after `child`; null when it is the last or no child.
  CProperty* GetChildAfter(const CProperty* child) const;
  // Creates a child at the end of the list. A label "Create_ID_Name" becomes
  // "#" and the name without blanks. The first child added to a node
  // without root makes the node its own root.
  CProperty* AddChildProperty(const char* name, const char* label, int kind, DWORD extraData);
  // Takes a node at the end of the list, linking it to this node.
  CProperty* AddChild(std::unique_ptr<CProperty> child);
  // Deletes every child (with its subtree).
  void DeleteChildren() { m_children.clear(); }
  // Takes the child out of the list and deletes it; 0 when it is no child.
  int DeleteChild(CProperty* child);

  // The first property below this node whose display name (mode 1: the
  // label, or the name where the label is empty) or name (other modes)
  // equals the text; containers are searched depth first, suppressed nodes
  // skipped; null for an empty text or when none matches.
  CProperty* FindPropertyByName(const CString& text, int mode) const;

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
  const CString& GetChoiceList() const { return m_strChoiceList; }
  void SetChoiceList(const CString& list) { m_strChoiceList = list; }
  const CString& GetDescription() const { return m_strDescription; }
  void SetDescription(const CString& text) { m_strDescription = text; }
  DWORD GetScriptFlags() const { return m_dwScriptFlags; }
  void SetScriptFlags(DWORD flags) { m_dwScriptFlags = flags; }
  int GetPropertyId() const { return m_nPropertyId; }
  void SetPropertyId(int id) { m_nPropertyId = id; }
  int GetSelectedIndex() const { return m_nSelectedIndex; }
  void SetSelectedIndex(int index) { m_nSelectedIndex = index; }
  int GetOption() const { return m_nAuxFlag1; }
  void SetOption(int value) { m_nAuxFlag1 = value; }
  BOOL IsReadOnly() const { return m_bReadOnly; }
  void SetReadOnly(BOOL on) { m_bReadOnly = on; }
  BOOL IsVisible() const { return m_bVisible; }
  void SetVisible(BOOL on) { m_bVisible = on; }
  BOOL IsSuppressed() const { return m_bSuppressed; }
  void SetSuppressed(BOOL on) { m_bSuppressed = on; }
  const LOGFONTA& GetFont() const { return m_font; }
  void SetFont(const LOGFONTA& font) { m_font = font; }
  COLORREF GetColor() const { return m_crColor; }
  void SetColor(COLORREF color) { m_crColor = color; }
  const CStringArray& GetChoiceValues() const { return m_choiceValues; }
  void AddChoiceValue(const CString& value) { m_choiceValues.Add(value); }

  CProperty* GetRoot() const { return m_pRoot; }
  void SetRoot(CProperty* root) { m_pRoot = root; }
  CProperty* GetParent() const { return m_pParent; }
  CDrawObj* GetOwningObject() const { return m_pOwner; }
  void SetOwningObject(CDrawObj* object) { m_pOwner = object; }
  // The owning object of this node and of every node below it.
  void SetOwningObjectRecursive(CDrawObj* object);

  // ---- Archive record ---------------------------------------------------------
  // Writes or reads the node and its stored children (kinds 0, 32, 44 and
  // 51; a script-file node, kind 50, is stored without its children). The
  // version written is the program's archive version (see
  // SetWrittenVersionSource); records of versions below 3700 hold nothing
  // but the version. While the archive is in the tagged form nothing is
  // written or read. A child count is checked against the bytes left; a
  // failure is passed on to the caller.
  void Serialize(CArchive& ar);
  // Where the version written comes from (the model's written version).
  static void SetWrittenVersionSource(int (*source)());

 private:
  void SerializeFields(CArchive& ar, int version);
  std::unique_ptr<CProperty> NewChildFor();

  int m_nKind = 0;
  std::list<std::unique_ptr<CProperty>> m_children;
  CString m_strName;
  CString m_strValue;
  CString m_strLabel;
  CString m_strChoiceList;
  CString m_strEditorText;
  CString m_strImagePath;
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
  CStringArray m_choiceValues;
  DWORD m_dwExtraData = 0;
  BOOL m_bVisible = 1;
  BOOL m_bReadOnly = 0;
  BOOL m_bSuppressed = 0;
  int m_nAuxFlag1 = 1;
  int m_bExpanded = 1;
  int m_nAux1 = 0;
  int m_nAux2 = 0;
  int m_nAux3 = 0;
  int m_bFixed = 0;
  int m_bSavedXml = 1;
  int m_bChanged = 0;
  int m_bMark = 0;
  int m_nAux6 = 0;
  int m_bSynchronized = 0;
  int m_bSyncEnabled = 1;
  int m_nOwnPage = 0;
  int m_nStateNumber = 0;
  int m_nColorExtra = 0;
  int m_nRawId = 0;
  int m_nPropertyId = 0;
  int m_nSelectedIndex = -1;
  int m_nItemNumber = 0;
  int m_nAux7 = 0;
  int m_nPreviousSelectedIndex = 0;
  int m_bNestedParameter = 0;
  int m_nItemUid = -1;
  int m_nAux11 = 0;
  int m_nAux12 = 0;
  int m_nAuxRef1 = 0;
  int m_nAux13 = 0;
  LOGFONTA m_font{};
  COLORREF m_crColor = 0xC0C0C0;
  WORD m_wColorFlag = 0;
  DWORD m_dwScriptFlags = 0;
  CProperty* m_pRoot = nullptr;    // not owned
  CProperty* m_pParent = nullptr;  // not owned
  CDrawObj* m_pOwner = nullptr;    // not owned
};

/*
 * Builds and searches the property tree and moves it to and from an archive. A node owns its
 * children through its list, and adding or loading a child hands down the root and owning object.
 * Serialize handles the version and passes the rest to SerializeFields, which calls Serialize
 * again for each child, so nested records follow their parent's fixed fields. The writing and
 * reading halves of SerializeFields must keep the same field order and version steps. The written
 * version comes from a process-wide callback that has to be set before a tree is stored.
 */
#include "qvproperties/property.h"

#include <cstring>

namespace {

// While this is null, version 0 is written, and a version below 3700 ends the record after the
// version number.
int (*g_versionSource)() = nullptr;

// The default font of a font row.
LOGFONTA DefaultFont() {
  // Zeroing the structure first also ends the face name, because the copy below stops one byte
  // short of the array.
  LOGFONTA f{};
  f.lfHeight = 16;
  f.lfWeight = 400;
  f.lfOutPrecision = 4;
  f.lfClipPrecision = 2;
  f.lfQuality = 1;
  f.lfPitchAndFamily = 0x22;
  std::strncpy(f.lfFaceName, "Arial", sizeof(f.lfFaceName) - 1);
  return f;
}

// The smallest record of a child: its version.
constexpr ULONGLONG kMinChildBytes = 4;

}  // namespace

CProperty::CProperty(int kind, const char* name, const char* label, DWORD extraData)
    : m_nKind(kind), m_strName(name ? name : ""), m_strLabel(label ? label : ""), m_dwExtraData(extraData) {
  if (kind == 11) m_font = DefaultFont();
}

CProperty::CProperty() = default;

// Fields missing from this list take the initial values in the header, so the copy has null root,
// parent and owner links and is not suppressed, whatever the source was.
CProperty::CProperty(const CProperty& other)
    : m_nKind(other.m_nKind),
      m_strName(other.m_strName),
      m_strValue(other.m_strValue),
      m_strLabel(other.m_strLabel),
      m_strChoiceList(other.m_strChoiceList),
      m_strDescription(other.m_strDescription),
      m_dwExtraData(other.m_dwExtraData),
      m_bVisible(other.m_bVisible),
      m_bReadOnly(other.m_bReadOnly),
      m_nPropertyId(other.m_nPropertyId),
      m_nSelectedIndex(other.m_nSelectedIndex),
      m_font(other.m_font),
      m_crColor(other.m_crColor),
      m_wColorFlag(other.m_wColorFlag),
      m_dwScriptFlags(other.m_dwScriptFlags) {
  m_choiceValues.Copy(other.m_choiceValues);
}

CProperty::~CProperty() = default;

// The list is walked from its front, so a loop over indexes costs more with each step;
// GetFirstChild is the cheap way to the first child.
CProperty* CProperty::GetChildAt(int index) const {
  if (index < 0 || index >= GetChildCount()) return nullptr;
  auto it = m_children.begin();
  std::advance(it, index);
  return it->get();
}

CProperty* CProperty::GetChildAfter(const CProperty* child) const {
  for (auto it = m_children.begin(); it != m_children.end(); ++it)
    if (it->get() == child) return ++it == m_children.end() ? nullptr : it->get();
  return nullptr;
}

// The node settles its own root before passing it on, so a first child already gets the right one.
// An owning object the child brought along is kept, and only a child without one takes this
// node's. The result is read from the list because the pointer passed in is empty after the move.
CProperty* CProperty::AddChild(std::unique_ptr<CProperty> child) {
  if (!child) return nullptr;
  if (!m_pRoot) m_pRoot = this;
  child->m_pParent = this;
  child->m_pRoot = m_pRoot;
  if (!child->m_pOwner) child->m_pOwner = m_pOwner;
  m_children.push_back(std::move(child));
  return m_children.back().get();
}

// The name "Page Title" with the label "Create_ID_Name" gives the label "#PageTitle", while the
// stored name keeps its blank. Other labels pass unchanged.
CProperty* CProperty::AddChildProperty(const char* name, const char* label, int kind, DWORD extraData) {
  CString shown = label ? label : "";
  if (shown == "Create_ID_Name") {
    CString bare = name ? name : "";
    bare.Remove(' ');
    shown = "#" + bare;
  }
  return AddChild(std::make_unique<CProperty>(kind, name, shown.GetString(), extraData));
}

int CProperty::DeleteChild(CProperty* child) {
  for (auto it = m_children.begin(); it != m_children.end(); ++it) {
    if (it->get() != child) continue;
    // Erasing destroys the child with its subtree, so the caller's pointer is dead afterwards. The
    // loop has to end here because the iterator is no longer valid.
    m_children.erase(it);
    return 1;
  }
  return 0;
}

// This node itself is not compared. A child is tested before the nodes below it, so a container
// wins over a descendant of the same name, and skipping a suppressed container hides its whole
// subtree.
CProperty* CProperty::FindPropertyByName(const CString& text, int mode) const {
  if (text.IsEmpty()) return nullptr;
  for (const auto& child : m_children) {
    if (child->m_bSuppressed) continue;
    // The two arms give a temporary string, which the reference keeps alive until the end of the
    // loop pass.
    const CString& shown = mode == 1 ? child->GetDisplayName() : child->m_strName;
    if (shown == text) return child.get();
    if (IsContainerKind(child->m_nKind))
      if (CProperty* found = child->FindPropertyByName(text, mode)) return found;
  }
  return nullptr;
}

void CProperty::SetOwningObjectRecursive(CDrawObj* object) {
  for (auto& child : m_children) {
    child->SetOwningObjectRecursive(object);
    child->m_pOwner = object;
    child->m_pRoot = m_pRoot ? m_pRoot : this;
  }
}

void CProperty::SetWrittenVersionSource(int (*source)()) { g_versionSource = source; }

// The links must be in place before the child is read, since children loaded further down take
// their root and owner from it.
std::unique_ptr<CProperty> CProperty::NewChildFor() {
  // The child's own record overwrites these at once.
  auto child = std::make_unique<CProperty>(m_nKind, m_strName.GetString(), m_strLabel.GetString(), m_dwExtraData);
  child->m_pRoot = m_pRoot ? m_pRoot : this;
  child->m_pOwner = m_pOwner;
  child->m_pParent = this;
  return child;
}

void CProperty::Serialize(CArchive& ar) {
  // Trees are not part of the tagged form.
  if (ar.Context().taggedFormat) return;
  int version = 0;
  if (ar.IsStoring()) {
    version = g_versionSource ? g_versionSource() : 0;
    ar << version;
  } else {
    ar >> version;
  }
  // This holds for both directions: an old record stops after its four version bytes, and the node
  // keeps the values it had.
  if (version < 3700) return;
  SerializeFields(ar, version);
}

// The kind is the last of the fixed fields because it decides what follows: a child count with the
// children, a font, or nothing. Fields added by later versions come at the end, so a version 4000
// record is read without them and they keep their present values.
void CProperty::SerializeFields(CArchive& ar, int version) {
  if (ar.IsStoring()) {
    ar << m_strName << m_strValue << m_strLabel << m_strChoiceList << m_strEditorText << m_strImagePath
       << m_strCountPropertyName << m_strAuxText3 << m_strAuxText4 << m_strAttributes << m_strXmlTag << m_strModeName
       << static_cast<int>(m_dwExtraData) << m_bVisible << m_bReadOnly << m_nAuxFlag1 << m_nStateNumber << m_bExpanded
       << m_nAux1 << m_nAux2 << m_nAux3 << m_nRawId << m_nSelectedIndex << m_nItemNumber << m_nPropertyId << m_nAux7
       << m_nPreviousSelectedIndex << m_bNestedParameter << m_dwScriptFlags << static_cast<DWORD>(m_crColor)
       << m_wColorFlag << m_nColorExtra << m_nKind;
    if (m_nKind == 0 || m_nKind == 32 || m_nKind == 44 || m_nKind == 51) {
      ar << GetChildCount();
      for (auto& child : m_children) child->Serialize(ar);
    } else if (m_nKind == 11) {
      // The font is stored as the raw bytes of the structure, so its size and layout are part of
      // the record format.
      ar.Write(&m_font, sizeof(m_font));
    }
    if (version >= 5000) {
      ar << static_cast<int>(m_choiceValues.GetSize());
      for (INT_PTR i = 0; i < m_choiceValues.GetSize(); ++i) ar << m_choiceValues[i];
      ar << m_bSavedXml << m_strAuxText5 << m_strKey << m_strDescription << m_strAuxText6 << m_strAuxText7
         << m_strControlCommandValue << m_bFixed << m_bChanged << m_bMark << m_nAux6 << m_bSynchronized
         << m_bSyncEnabled << m_nItemUid << m_nAux11 << m_nAux12 << m_nOwnPage << m_nAuxRef1 << m_nAux13;
    }
    if (version >= 6110) ar << m_strAuxText2;
    return;
  }
  int extra = 0;
  DWORD color = 0;
  ar >> m_strName >> m_strValue >> m_strLabel >> m_strChoiceList >> m_strEditorText >> m_strImagePath >>
      m_strCountPropertyName >> m_strAuxText3 >> m_strAuxText4 >> m_strAttributes >> m_strXmlTag >> m_strModeName >>
      extra >> m_bVisible >> m_bReadOnly >> m_nAuxFlag1 >> m_nStateNumber >> m_bExpanded >> m_nAux1 >> m_nAux2 >>
      m_nAux3 >> m_nRawId >> m_nSelectedIndex >> m_nItemNumber >> m_nPropertyId >> m_nAux7 >>
      m_nPreviousSelectedIndex >> m_bNestedParameter >> m_dwScriptFlags >> color >> m_wColorFlag >> m_nColorExtra >>
      m_nKind;
  m_dwExtraData = static_cast<DWORD>(extra);
  m_crColor = color;
  if (m_nKind == 0 || m_nKind == 32 || m_nKind == 44 || m_nKind == 51) {
    int count = 0;
    ar >> count;
    if (count < 0) throw CArchiveException(CArchiveException::badIndex, CString(), "a negative count of properties");
    // The count is tested before anything is allocated: 1000 children need at least 4000 bytes
    // left in the archive, at one version number each.
    ar.CheckAvailable(static_cast<ULONGLONG>(count) * kMinChildBytes, "of properties");
    for (int i = 0; i < count; ++i) {
      std::unique_ptr<CProperty> child = NewChildFor();
      // The plain pointer is taken before ownership moves to the list. The child is already in the
      // tree while it is read, so a failure part way leaves it owned by its parent.
      CProperty* placed = child.get();
      m_children.push_back(std::move(child));
      placed->Serialize(ar);
    }
  } else if (m_nKind == 11) {
    if (ar.Read(&m_font, sizeof(m_font)) != sizeof(m_font))
      throw CArchiveException(CArchiveException::endOfFile, CString(), "a font cut short");
  }
  if (version >= 5000) {
    int choices = 0;
    ar >> choices;
    if (choices < 0) throw CArchiveException(CArchiveException::badIndex, CString(), "a negative count of choices");
    // Each string is counted as at least one byte, which keeps a damaged count from starting a
    // huge loop.
    ar.CheckAvailable(static_cast<ULONGLONG>(choices), "of choice values");
    m_choiceValues.RemoveAll();
    for (int i = 0; i < choices; ++i) {
      CString value;
      ar >> value;
      m_choiceValues.Add(value);
    }
    ar >> m_bSavedXml >> m_strAuxText5 >> m_strKey >> m_strDescription >> m_strAuxText6 >> m_strAuxText7 >>
        m_strControlCommandValue >> m_bFixed >> m_bChanged >> m_bMark >> m_nAux6 >> m_bSynchronized >>
        m_bSyncEnabled >> m_nItemUid >> m_nAux11 >> m_nAux12 >> m_nOwnPage >> m_nAuxRef1 >> m_nAux13;
  }
  if (version >= 6110) ar >> m_strAuxText2;
}

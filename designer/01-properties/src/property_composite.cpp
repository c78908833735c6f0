// Values packed into one row: the dynamic-graphic value of kind 14 (in the
// editor text, "|%ld|%d|%s|%d|%s|%d"), the object lists of link rows and
// the choice codes.
#include <cstdlib>
#include <vector>

#include "qvcore/paths.h"
#include "qvproperties/property.h"

namespace {

// The names of a ";"-separated list; a last piece after the final ";"
// counts when it is not empty (blanks are kept).
std::vector<CString> ListNames(const CString& list) {
  std::vector<CString> names;
  int start = 0;
  while (start < list.GetLength()) {
    int semi = list.Find(';', start);
    if (semi < 0) semi = list.GetLength();
    names.push_back(list.Mid(start, semi - start));
    start = semi + 1;
  }
  return names;
}

// The non-empty pieces of the text between "|" (empty pieces are skipped,
// so an empty field cannot be read back).
std::vector<CString> Pieces(const CString& text) {
  std::vector<CString> out;
  int start = 0;
  while (start <= text.GetLength()) {
    int bar = text.Find('|', start);
    if (bar < 0) bar = text.GetLength();
    if (bar > start) out.push_back(text.Mid(start, bar - start));
    start = bar + 1;
  }
  return out;
}

}  // namespace

CString CProperty::FormatDynamicGraphicValue(long first, int pathJoin, const CString& text1, int errorJoin,
                                             const CString& text2, int flag) {
  CString text;
  text.Format("|%ld|%d|%s|%d|%s|%d", first, pathJoin, text1.GetString(), errorJoin, text2.GetString(), flag);
  return text;
}

bool CProperty::ParseDynamicGraphicValue(long* first, int* pathJoin, CString* text1, int* errorJoin, CString* text2,
                                         int* flag) const {
  if (first) *first = 0;
  if (pathJoin) *pathJoin = 0;
  if (text1) text1->Empty();
  if (errorJoin) *errorJoin = 0;
  if (text2) text2->Empty();
  if (flag) *flag = 0;
  if (m_nKind != 14) return false;
  const std::vector<CString> f = Pieces(m_strEditorText);
  const size_t n = f.size();
  if (n > 0 && first) *first = std::atol(f[0].GetString());
  if (n > 1 && pathJoin) *pathJoin = std::atoi(f[1].GetString());
  if (n > 2 && text1) *text1 = f[2] == "(null)" ? CString() : f[2];
  if (n > 3 && errorJoin) *errorJoin = std::atoi(f[3].GetString());
  if (n > 4 && text2) *text2 = f[4];
  if (n > 5 && flag) *flag = std::atoi(f[5].GetString()) != 0 ? 1 : 0;
  return n >= 6;
}

bool CProperty::UpdateDynamicGraphicValue(const long* first, const int* pathJoin, const CString* text1,
                                          const int* errorJoin, const CString* text2, const int* flag) {
  long f1 = 0;
  int f2 = 0, f4 = 0, f6 = 0;
  CString f3, f5;
  if (!ParseDynamicGraphicValue(&f1, &f2, &f3, &f4, &f5, &f6)) return false;
  if (first) f1 = *first;
  if (pathJoin) f2 = *pathJoin;
  if (text1) f3 = *text1;
  if (errorJoin) f4 = *errorJoin;
  if (text2) f5 = *text2;
  if (flag) f6 = *flag;
  m_strEditorText = FormatDynamicGraphicValue(f1, f2, f3, f4, f5, f6);
  return true;
}

int CProperty::ResolveObjectLists(CDrawObj* (*find)(void* owner, const CString& name), void* owner) {
  int resolved = 0;
  for (auto& child : m_children) {
    if (child->m_nKind == 0) {
      resolved += child->ResolveObjectLists(find, owner);
      continue;
    }
    if (child->m_nKind != 32) continue;
    for (const CString& name : ListNames(child->m_strChoiceList)) {
      child->m_objectNames.Add(name);
      if (CDrawObj* object = find ? find(owner, name) : nullptr) {
        child->m_objects.push_back(object);
        ++resolved;
      }
    }
  }
  return resolved;
}

int CProperty::GetYesRowValue(int id) const {
  const CProperty* parent = m_pParent ? m_pParent : this;
  const CProperty* row = parent->FindPropertyByIdAndItem(id, 0, 0);
  if (!row) return -1;
  return row->m_strValue == "Yes" ? 1 : 0;
}

int CProperty::ReadOptionBits() const {
  int bits = 0;
  for (int id = 301; id <= 306; ++id) {
    const int yes = GetYesRowValue(id);
    if (yes < 0) return 0;  // a missing row clears the whole set
    if (yes) bits |= 1 << (id - 301);
  }
  return bits;
}

int CProperty::UpdateOptionBit(int bits, int id) const {
  if (id < 301 || id > 306) return bits;
  const int yes = GetYesRowValue(id);
  if (yes < 0) return bits;
  if (bits >= 64 || bits < 0) bits = 0;
  const int bit = 1 << (id - 301);
  return yes ? bits | bit : bits & ~bit;
}

int CProperty::ClearJoinValues(int set, void (*changed)(CProperty* row, const CProperty& old)) {
  if (set < 0 || set > 3) return 0;
  int cleared = 0;
  for (auto& child : m_children) {
    CProperty& c = *child;
    const int k = c.m_nKind;
    if (k == 0 || k == 44 || k == 32 || k == 50 || k == 51) {
      cleared += c.ClearJoinValues(set, changed);
      continue;
    }
    const bool digital = k == 8 || k == 28 || k == 29;
    const bool analog = k == 7 || k == 26 || k == 27;
    const bool serial = k == 9 || k == 30 || k == 31;
    const bool member = set == 0   ? (digital || analog || serial || k == 48)
                        : set == 1 ? digital
                        : set == 2 ? analog
                                   : serial;
    if (!member) continue;
    static const CString kZero("0");
    CProperty old;
    old.CopyFrom(c);
    c.m_strValue = kZero;
    if (changed) changed(&c, old);
    ++cleared;
  }
  return cleared;
}

void CProperty::RebuildObjectList(IObjectListHost& host) {
  if (!m_pOwner) return;
  const bool hadChildren = !m_children.empty();
  DeleteChildren();
  host.ClearSelectedObjects();
  m_objectNames.RemoveAll();
  m_objects.clear();
  for (const CString& name : ListNames(m_strChoiceList)) {
    m_objectNames.Add(name);
    if (CDrawObj* object = host.FindChildObject(GetOwningObject(), name)) {
      host.SelectAndShowObject(object);
      m_objects.push_back(object);
    }
  }
  if (m_objectNames.GetSize() == 0) return;
  CProperty* shown = host.GetCurrentTree();
  if (!shown || shown == this) return;
  CloneChildrenFrom(shown, 1);
  if (!hadChildren) return;
  for (CDrawObj* object : m_objects) host.ApplyCurrentTree(object);
}

CObjectResource* CProperty::GetImageResource() const {
  if (!m_pOwner) return nullptr;
  const CString file = qv::FileNameOf(m_strValue);
  if (file.IsEmpty()) return nullptr;
  return m_pOwner->FindOwnerImageResource(file);
}

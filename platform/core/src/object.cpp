/*
 * Tells what class an object is by walking a chain of static CRuntimeClass records through their
 * base pointers, and makes objects by class name through a registry filled at run time. Creating
 * by name is a lookup followed by a factory call, so an unknown name and a class without a factory
 * both end in a null pointer.
 */
#include "qvcore/object.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr};

namespace {
struct Registry {
  std::mutex lock;
  std::map<std::string, const CRuntimeClass*> byName;
};
// Built on first use, so a Register call from another file's static initialiser finds a
// constructed map and mutex.
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

void CObject::Serialize(CArchive&) {}

bool CObject::IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

// A class counts as derived from itself, since the walk starts at this.
bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
    if (c == base) return true;
  return false;
}

void CRuntimeClass::Register(const CRuntimeClass* cls) {
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  r.byName.emplace(cls->m_lpszClassName, cls);  // the first registration of a name wins
}

const CRuntimeClass* CRuntimeClass::FromName(const char* className) {
  if (!className) return nullptr;
  if (std::strcmp(className, "CObject") == 0) return &CObject::classCObject;
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  auto it = r.byName.find(className);
  return it == r.byName.end() ? nullptr : it->second;
}

CObject* CRuntimeClass::CreateObject(const char* className) {
  const CRuntimeClass* cls = FromName(className);
  return cls ? cls->CreateObject() : nullptr;
}

// CObject and CRuntimeClass: run-time class information, dynamic creation
// by class name and the archive schema of serializable classes.
//
// A class registers itself by name when its IMPLEMENT_* macro is linked in.
// Classes that are only ever created by name from an archive must be linked
// whole (the build links such libraries with WHOLE_ARCHIVE).
#pragma once

#include "qvcore/types.h"

class CArchive;
class CObject;

// Set in the schema of a class whose readers handle older schemas themselves.
constexpr UINT VERSIONABLE_SCHEMA = 0x80000000u;

struct CRuntimeClass {
  const char* m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;  // 0xFFFF: not serializable
  CObject* (*m_pfnCreateObject)();
  const CRuntimeClass* m_pBaseClass;

  CObject* CreateObject() const;
  bool IsDerivedFrom(const CRuntimeClass* base) const;
  bool IsSerializable() const { return m_wSchema != 0xFFFF; }

  // The registered class of that name, or null.
  static const CRuntimeClass* FromName(const char* className);
  // A new object of the named class, or null when unknown or not creatable.
  static CObject* CreateObject(const char* className);
  static void Register(const CRuntimeClass* cls);
};

class CObject {
 public:
  virtual ~CObject() = default;
  virtual const CRuntimeClass* GetRuntimeClass() const;
  virtual void Serialize(CArchive& ar);
  bool IsKindOf(const CRuntimeClass* cls) const;
  bool IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }

  static const CRuntimeClass classCObject;
  static const CRuntimeClass* GetThisClass() { return &classCObject; }

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(cls) (&cls::class##cls)

#define DECLARE_DYNAMIC(cls)                                         \
 public:                                                             \
  static const CRuntimeClass class##cls;                             \
  static const CRuntimeClass* GetThisClass() { return &class##cls; } \
  const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(cls) \
  DECLARE_DYNAMIC(cls)         \
  static CObject* CreateObject();

#define DECLARE_SERIAL(cls) DECLARE_DYNCREATE(cls)

namespace qv::detail {
struct ClassRegistrar {
  explicit ClassRegistrar(const CRuntimeClass* cls) { CRuntimeClass::Register(cls); }
};
}  // namespace qv::detail

#define QV_IMPLEMENT_RUNTIMECLASS(cls, base, schema, create)                                      \
  const CRuntimeClass cls::class##cls = {#cls, static_cast<int>(sizeof(cls)), (schema), (create), \
                                         RUNTIME_CLASS(base)};                                    \
  const CRuntimeClass* cls::GetRuntimeClass() const { return RUNTIME_CLASS(cls); }                \
  static const ::qv::detail::ClassRegistrar qv_registrar_##cls(RUNTIME_CLASS(cls));

#define IMPLEMENT_DYNAMIC(cls, base) QV_IMPLEMENT_RUNTIMECLASS(cls, base, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(cls, base)             \
  CObject* cls::CreateObject() { return new cls; } \
  QV_IMPLEMENT_RUNTIMECLASS(cls, base, 0xFFFF, cls::CreateObject)

#define IMPLEMENT_SERIAL(cls, base, schema)        \
  CObject* cls::CreateObject() { return new cls; } \
  QV_IMPLEMENT_RUNTIMECLASS(cls, base, schema, cls::CreateObject)

// Checked downcast: null when the object is not of that class.
template <class T>
T* DYNAMIC_DOWNCAST_T(CObject* obj) {
  return (obj && obj->IsKindOf(T::GetThisClass())) ? static_cast<T*>(obj) : nullptr;
}
#define DYNAMIC_DOWNCAST(cls, obj) DYNAMIC_DOWNCAST_T<cls>(obj)

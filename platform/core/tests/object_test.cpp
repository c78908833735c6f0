/*
 * Checks creating objects from a class name and asking them for their type, on a circle derived
 * from a shape and on a class outside that branch.
 */
#include <gtest/gtest.h>

#include <memory>

#include "qvcore/object.h"

// Test classes live at namespace scope, as every registered class does.
class CTestShape : public CObject {
  DECLARE_SERIAL(CTestShape)
};
class CTestCircle : public CTestShape {
  DECLARE_SERIAL(CTestCircle)
};
class CTestAbstract : public CObject {
  // Declared dynamic only: the class has type information, but CreateObject returns null for its
  // name and IsSerializable is false.
  DECLARE_DYNAMIC(CTestAbstract)
};

IMPLEMENT_SERIAL(CTestShape, CObject, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CTestCircle, CTestShape, 1)
IMPLEMENT_DYNAMIC(CTestAbstract, CObject)

TEST(RuntimeClass, CreatesByNameAndKnowsItsBases) {
  // The caller owns the new object, hence the unique_ptr.
  std::unique_ptr<CObject> o(CRuntimeClass::CreateObject("CTestCircle"));
  ASSERT_TRUE(o);
  EXPECT_STREQ(o->GetRuntimeClass()->m_lpszClassName, "CTestCircle");
  EXPECT_TRUE(o->IsKindOf(RUNTIME_CLASS(CTestShape)));
  EXPECT_TRUE(o->IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(o->IsKindOf(RUNTIME_CLASS(CTestAbstract)));
  EXPECT_NE(DYNAMIC_DOWNCAST(CTestShape, o.get()), nullptr);
  EXPECT_EQ(DYNAMIC_DOWNCAST(CTestAbstract, o.get()), nullptr);
  // The schema is kept as declared, with the flag still joined to the number 102.
  EXPECT_EQ(RUNTIME_CLASS(CTestShape)->m_wSchema, VERSIONABLE_SCHEMA | 102);
}

TEST(RuntimeClass, UnknownAndAbstractClassesCreateNothing) {
  EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
  EXPECT_EQ(CRuntimeClass::CreateObject("CTestAbstract"), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
  EXPECT_FALSE(RUNTIME_CLASS(CTestAbstract)->IsSerializable());
}

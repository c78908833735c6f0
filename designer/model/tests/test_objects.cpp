#include "test_objects.h"

IMPLEMENT_SERIAL(CTestObject, CDrawRect, VERSIONABLE_SCHEMA | 102)

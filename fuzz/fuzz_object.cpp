/*
 * Registers CFuzzObject for serialization, so archives can create it by class.
 */
#include "fuzz_object.h"

IMPLEMENT_SERIAL(CFuzzObject, CDrawRect, VERSIONABLE_SCHEMA | 102)

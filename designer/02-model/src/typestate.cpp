/*
 * Shared helpers for the property states: they work out tagged field counts, wrap nested objects
 * in a level, and decide on copying and attaching resource containers.
 */
#include "qvmodel/typestate.h"

#include "qvmodel/modelhost.h"
#include "qvmodel/rescontainer.h"
#include "qvmodel/textdisplay.h"

namespace qv::model {

// Versions below 2400 have no type level: 2399 gives 0, 2400 gives count.
int TypeLevelCount(int version, int count) { return version < 2400 ? 0 : count; }

int WithBaseCount(CDrawObjPropState& state, int version, int typeCount, BOOL withBase) {
  if (!withBase) return typeCount;
  return typeCount + 0 + state.GetTaggedFieldCount(version);
}

bool WriteNested(TaggedLevelWriter& out, CArchive& ar, CTextDisplay& display) {
  // The nested level must be announced before its content, and a refusal leaves the content
  // unwritten.
  if (!out.Nested(display.GetTaggedFieldCount(qv::model::WrittenVersion(ar)))) return false;
  display.SerializeTagged(ar);
  return true;
}

bool ReadNested(TaggedLevelReader& in, CArchive& ar, CTextDisplay& display) {
  int nested = 0;
  if (!in.Nested(nested)) return false;
  display.SerializeTagged(ar);
  return true;
}

bool WriteNested(TaggedLevelWriter& out, CArchive& ar, CResContainer& container) {
  if (!out.Nested(container.GetSerializeLevel(qv::model::WrittenVersion(ar)))) return false;
  container.SerializeTagged(ar);
  return true;
}

bool ReadNested(TaggedLevelReader& in, CArchive& ar, CResContainer& container) {
  int nested = 0;
  if (!in.Nested(nested)) return false;
  container.SerializeTagged(ar);
  return true;
}

bool ImagePartCopyAllowed(const CResContainer& source) {
  const CDrawObj* owner = DYNAMIC_DOWNCAST(CDrawObj, source.GetOwner());
  if (!qv::model::GraphicsCopyOption(owner ? owner->GetDocument() : nullptr)) return true;
  // With the option on, only an owner whose flag is 0 blocks the copy; a source without a CDrawObj
  // owner is allowed.
  return !(owner && owner->GetGraphicsCopyFlag() == 0);
}

void AttachContainer(CResContainer& container, CDrawRect* owner) {
  // The old resource item is dropped before the container gets its new owner.
  container.SetResourceItem(nullptr, FALSE);
  container.SetOwner(owner);
}

}  // namespace qv::model

/*
 * Reads the project's device size into texts for editing and writes the chosen size back.
 * StartDeviceSize fills a DeviceSizeTexts from the property tree, SizesOfDevice turns such texts
 * into numbers, and ApplyDeviceSize checks them and stores them in the pages, the rows and the
 * project's SWF record. "First" and "second" depend on the orientation being shown, and
 * firstIsLayout tells which of the two is the unrotated layout.
 */
#include "qvpropgrid/devicesize.h"

#include <cstdlib>

#include "qvbridge/myswf.h"
#include "qvcore/decimaltext.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjkelvo.h"
#include "qvproperties/property.h"

namespace qv::propgrid {

namespace {

constexpr const char* kAppRoot = "Norvane App";

// Both layout groups have rows named "Width" and "Height", so the parent group must be part of the
// search. A null root gives null.
CProperty* SizeRow(CProperty* root, const char* name, const char* group) {
  return root ? root->FindPropertyByNameAndParent(name, group, 1) : nullptr;
}

CString ValueOf(const CProperty* row) { return row ? row->GetValue() : CString(); }

}  // namespace

// The record must be the project's own object, compared by address and not by content.
bool OpensDeviceList(const mySWF& record, CPrjDoc& document) {
  if (record.SwfId != -1 || &document.GetProjectSWF() != &record || !record.PropertyRoot) return false;
  const CProperty* root = record.PropertyRoot;
  return root->GetName() == kAppRoot || root->FindPropertyByName("DeviceName", 1) != nullptr;
}

DeviceSizeTexts StartDeviceSize(CPrjDoc& document, bool rotated) {
  DeviceSizeTexts texts;
  CProperty* root = document.GetProjectSWF().PropertyRoot;
  const char* first = rotated ? "RotatedPositionAndSize" : "PositionAndSize";
  const char* second = rotated ? "PositionAndSize" : "RotatedPositionAndSize";
  texts.firstWidth = ValueOf(SizeRow(root, "Width", first));
  texts.firstHeight = ValueOf(SizeRow(root, "Height", first));
  texts.secondWidth = ValueOf(SizeRow(root, "Width", second));
  texts.secondHeight = ValueOf(SizeRow(root, "Height", second));
  // A tree without rows for the rotated layout: its record keeps its size.
  const mySWF& record = document.GetProjectSWF();
  // The references point at whichever pair holds the rotated size, so the fallback below works for
  // both orientations.
  CString& rotatedWidth = rotated ? texts.firstWidth : texts.secondWidth;
  CString& rotatedHeight = rotated ? texts.firstHeight : texts.secondHeight;
  if (!SizeRow(root, "Width", "RotatedPositionAndSize") && record.RotatedWidth > 0)
    rotatedWidth = qv::DecimalText(record.RotatedWidth);
  if (!SizeRow(root, "Height", "RotatedPositionAndSize") && record.RotatedHeight > 0)
    rotatedHeight = qv::DecimalText(record.RotatedHeight);
  texts.firstIsLayout = !rotated;
  if (root) {
    const CProperty* named = root->FindPropertyByName("DeviceName2", 1);
    // "DeviceName" is read only when there is no "DeviceName2" row; an empty "DeviceName2" still
    // wins.
    if (!named) named = root->FindPropertyByName("DeviceName", 1);
    texts.deviceName = ValueOf(named);
  }
  return texts;
}

// The reserved height comes off both heights. With 40 reserved, 800 by 480 first and 480 by 800
// second give 800 by 440 and 480 by 760; when the first is not the layout, the pairs swap places.
DeviceSizes SizesOfDevice(const DeviceSizeTexts& chosen) {
  const int r = chosen.reservedHeight;
  const int w1 = std::atoi(chosen.firstWidth.GetString()), h1 = std::atoi(chosen.firstHeight.GetString()) - r;
  const int w2 = std::atoi(chosen.secondWidth.GetString()), h2 = std::atoi(chosen.secondHeight.GetString()) - r;
  DeviceSizes sizes;
  if (chosen.firstIsLayout) {
    sizes = {w1, h1, w2, h2};
  } else {
    sizes = {w2, h2, w1, h1};
  }
  return sizes;
}

bool ApplyDeviceSize(CPrjDoc& document, const DeviceSizeTexts& chosen) {
  mySWF& record = document.GetProjectSWF();
  CProperty* root = record.PropertyRoot;
  if (!root || record.Locked) return false;
  const DeviceSizes sizes = SizesOfDevice(chosen);
  // An empty or non-numeric text counts as 0 in atoi and is refused here, before anything has been
  // written.
  if (sizes.width < 1 || sizes.height < 1 || sizes.rotatedWidth < 1 || sizes.rotatedHeight < 1) return false;
  // The pages first: declined there, the project keeps its device too.
  if (!document.GetKelvo().SetProjectPageSize(sizes.width, sizes.height)) return false;
  if (CProperty* p = SizeRow(root, "Width", "RotatedPositionAndSize")) p->SetValue(qv::DecimalText(sizes.rotatedWidth));
  if (CProperty* p = SizeRow(root, "Height", "RotatedPositionAndSize"))
    p->SetValue(qv::DecimalText(sizes.rotatedHeight));
  // Stored even when the tree has no rotated rows, since StartDeviceSize then reads the size from
  // the record.
  record.RotatedWidth = sizes.rotatedWidth;
  record.RotatedHeight = sizes.rotatedHeight;
  // An empty name leaves the stored names alone; otherwise both rows that exist get the same text.
  if (!chosen.deviceName.IsEmpty())
    for (const char* name : {"DeviceName", "DeviceName2"})
      if (CProperty* p = root->FindPropertyByName(name, 1)) p->SetValue(chosen.deviceName);
  return true;
}

}  // namespace qv::propgrid

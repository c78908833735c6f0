// The page size of an app project comes from the device it is made for:
// the project's width and height rows open the device list instead of the
// size popup, and the device chosen there sets the size of both
// orientations and the device's name.
//
// Runs on the user-interface thread only.
#pragma once

#include "qvcore/cstring.h"

class CPrjDoc;
class mySWF;

namespace qv::propgrid {

// Whether a width or height row of this record opens the device list: the
// project's own record, in a project whose size comes from a device (its
// tree names the device, or is an app's).
bool OpensDeviceList(const mySWF& record, CPrjDoc& document);

// What the device list opens on and gives back. The first pair is the
// list's portrait size, the second its landscape size; `firstIsLayout`
// (the list's portrait choice) says that the first pair is the layout
// the pages are shown in ("PositionAndSize"), else the rotated one.
// `reservedHeight` is taken off both heights (the device's bar).
struct DeviceSizeTexts {
  CString firstWidth, firstHeight, secondWidth, secondHeight;
  bool firstIsLayout = true;
  CString deviceName;
  int reservedHeight = 0;
};

// The project's sizes and device as the list opens on them: the shown
// layout first unless the page is shown rotated; the device named by the
// project's "Device Name" row.
DeviceSizeTexts StartDeviceSize(CPrjDoc& document, bool rotated);

// The sizes a confirmed device gives: the layout's and the rotated
// layout's width and height (texts read by their leading digits, heights
// less the reserved height).
struct DeviceSizes {
  int width = 0, height = 0, rotatedWidth = 0, rotatedHeight = 0;
};
DeviceSizes SizesOfDevice(const DeviceSizeTexts& chosen);

// OK in the device list: the project's device rows take the device's
// name, its rotated size rows and record the rotated size, and every page
// is scaled to the layout's size. A locked project record, a size below 1
// or a rescale the designer declines changes nothing (false).
bool ApplyDeviceSize(CPrjDoc& document, const DeviceSizeTexts& chosen);

}  // namespace qv::propgrid

// What a project reaches above the document library, handed down by its
// owner: the shell fills one for the projects it opens and hands it to its
// document template, which hands it to every project it makes or takes
// over. What it names stays its owner's and outlives the projects; two
// shells (two frames) each give their projects their own. A project made
// without one (tests, the command line, the scratch projects of some
// dialogs) reaches none of it, and what needs it says so.
#pragma once

#include <functional>

#include "qvarchive/collections.h"
#include "qvcore/cstring.h"
#include "qvdocument/windowservices.h"

class CFlashCtrlMgr;
class CPrjDoc;
struct AddDeviceRequest;
struct DSPParam;

namespace qv::document {

// What the upload needs of the layers above the document: the compile of a
// project (1 when it succeeded), the path of its compiled file, whether
// the upload tool is installed and the upload request (the text handed to
// the tool). Without them nothing compiles and no tool is installed.
struct UploadServices {
  std::function<int(CPrjDoc&)> compile;
  std::function<CString(CPrjDoc&)> compiledFilePath;
  std::function<BOOL()> uploadToolInstalled;
  std::function<void(const CString&)> requestUpload;
};

// What the frame's windows lend the import of device files into a
// project's data sources; a missing dialog cancels it.
struct DspImportHooks {
  std::function<bool(CPrjDoc&, AddDeviceRequest&)> addDeviceDialog;
  std::function<void(const CString& groupName, int position)> addCategory;
  std::function<void(const DSPParam& record)> generateControl;
  std::function<void()> refreshControlBar;
  // Removes the library's categories of data-source controls whose names
  // begin with the prefix, with their controls.
  std::function<void(const CString& prefix)> unloadControls;
  // The slot count the library's DSPDataSource control carries; false
  // without one.
  std::function<bool(int& slots)> dataSourceSlots;
};

struct ProjectContext {
  // The shell's control library, where the data sources put the controls
  // made for their parameters; null without one.
  CFlashCtrlMgr* controlLibrary = nullptr;
  // The shell's compile and upload tool.
  UploadServices upload;
  // The frame's subpage-reference manager: shown for the pages (names)
  // that refer to a subpage being deleted, it answers one of the
  // SubpageRefChoice results (qvdocument/pageops.h). Without it (and in
  // quiet mode) the dialog's preselected choice, deleting the references,
  // is taken.
  std::function<int(const CString& subpage, const CStringArray& referringPages)> subpageRefManager;
  // The frame's part of the device-file import.
  DspImportHooks dspImport;

  // The frame's windows: the busy window, the join manager, the page
  // editors, the project tree and views, the property grid, the theme
  // style dialogs and the status bar.
  WindowServices windows;
};

}  // namespace qv::document

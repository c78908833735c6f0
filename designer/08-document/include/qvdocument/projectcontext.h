// What a project reaches above the document library, handed down by its
// owner: the shell fills one for the projects it opens and hands it to its
// document template, which hands it to every project it makes or takes
// over. What it names stays its owner's and outlives the projects; two
// shells (two frames) each give their projects their own. A project made
// without one (tests, the command line, the scratch projects of some
// dialogs) reaches none of it, and what needs it says so.
#pragma once

class CFlashCtrlMgr;

namespace qv::document {

struct ProjectContext {
  // The shell's control library, where the data sources put the controls
  // made for their parameters; null without one.
  CFlashCtrlMgr* controlLibrary = nullptr;
};

}  // namespace qv::document

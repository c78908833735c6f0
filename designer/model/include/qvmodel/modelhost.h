// What the drawing model asks of the program it runs in: the version number
// it writes into records, the options that change how looks are copied,
// the panel model of the moment, and the notice that a page object is
// deleted. The application object implements it and installs itself; until
// a host is installed the model writes the program's build number, uses no
// option, knows no panel model and tells no one.
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/object.h"
#include "qvcore/types.h"

class CModelHost {
 public:
  // The version written into every object and property-state record.
  virtual int GetArchiveVersion() const = 0;
  // Graphics-copy option: with it on, copying the looks of a state whose
  // image container belongs to an object with its graphics-copy flag
  // cleared leaves the image part alone.
  virtual BOOL GetGraphicsCopyOption() const = 0;
  // The model name of the current panel type; FALSE while there is none.
  virtual BOOL GetCurrentPanelModel(CString& model) const = 0;
  // TRUE while a theme style's looks are copied onto an object or a style
  // is taken from one: copies of a text display then take its text.
  virtual BOOL IsStyleTransfer() const = 0;
  // A page object is being deleted.
  virtual void OnObjectDeleted(const CObject* object) = 0;

 protected:
  ~CModelHost() = default;
};

namespace qv::model {

// Installs the host (null: none). The host stays the caller's.
void SetModelHost(CModelHost* host);
CModelHost* GetModelHost();

// The program's own build number: the version written when the host sets
// none.
int ProgramBuildNumber();

// The host's answers, or the defaults without a host (the version written
// into records is WrittenVersion, in recordform.h).
BOOL GraphicsCopyOption();
BOOL CurrentPanelModel(CString& model);
BOOL StyleTransfer();
void NotifyObjectDeleted(const CObject* object);

}  // namespace qv::model

// CScript: the script object, as far as the page's object list uses it:
// its design-time script engine is shut down before the object is
// deleted, and it tells whether it uses an image file.
#pragma once

#include "qvmodel/drawrect.h"
#include "qvmodel/objectroles.h"

class CScript : public CDrawRect, public CScriptEngineOwner, public CImageFileUser {
  DECLARE_DYNAMIC(CScript)
 public:
  CScript() = default;
  explicit CScript(const CRect& rect) : CDrawRect(rect) {}
  int GetClassID() const override { return 35; }

  // Shuts down the object's design-time script engine.
  void ShutdownScriptEngine() override { m_bEngineShutDown = TRUE; }
  BOOL IsEngineShutDown() const { return m_bEngineShutDown; }
  BOOL UsesImageFile(const CString&) const override { return FALSE; }

 private:
  BOOL m_bEngineShutDown = FALSE;
};

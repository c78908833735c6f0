// What the object classes share: the design view's display options, the colour adjustment for the panel, and
// the compile context through which a compiling object reaches its project
// (pages, logic, compile output) without knowing the document.
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvmodel/modelhost.h"
#include "qvpanelcaps/panelref.h"

class CDrawObj;
class CDrawObjPropState;

namespace qv::objects {

// ---- Design view options ---------------------------------------------------------------
// The program's display options (CModelHost::GetDisplayOptions); an object
// reads its own program's (qv::model::DisplayOptionsOf).
using qv::model::DisplayOptions;

// ---- Panel colours ------------------------------------------------------------------------
// A colour as the panel shows it: on panels of 18 bits per pixel the two
// low bits of each channel are cleared.
COLORREF AdjustColorForPanel(const qvpanelcaps::PanelRef& panel, COLORREF colour);

// The drawing base's indirect-text marker (CDrawRect::ApplyIndirectTextMarker).
void ApplyIndirectTextMarker(CDrawObjPropState& state);

// ---- Compile context -----------------------------------------------------------------------
// What a page of the project tells a compiling object about it.
struct CompilePageInfo {
  CString name;
  BOOL compile = TRUE;  // the page is compiled
  BOOL subpage = FALSE;
  CString substituteFlip;  // the page's substitute flip name ("" for none)
  int pageJoin = 0;
  int effect = -1;  // the page's jump effect and its duration
  int effectDuration = -1;
  int slot = 0;  // the page's slot on a panel that numbers its pages
};

class CObjectCompileContext {
 public:
  virtual ~CObjectCompileContext() = default;
  // The project's panel type name.
  virtual CString GetPanelType() const = 0;
  // The page of that name (exact name or differing in case); FALSE when
  // the project has none.
  virtual BOOL FindPage(const CString& name, CompilePageInfo& info) const = 0;
  // The project's default page effect and its duration.
  virtual void GetDefaultPageEffect(int& effect, int& duration) const = 0;
  // The name of the interlock that holds the digital join ("" for none).
  virtual CString FindInterlock(int join) const = 0;
  // The document compiles every state of every object.
  virtual BOOL CompilesAllStates() const = 0;
  // Calls f for every object of every page of the project.
  virtual void ForEachObject(void (*f)(CDrawObj* object, void* data), void* data) const = 0;
  // A warning line of the compile output (code 13 or the "CompileWarning"
  // message id) and an error line.
  virtual void ReportWarning(WPARAM code, const CString& text) = 0;
  virtual void ReportError(const CString& text) = 0;
  // An analog join no object of the project uses yet (0 when none is
  // free or the context cannot tell).
  virtual int GetFreeAnalogJoin() { return 0; }
};

// The context of the compile that runs (null when none).
CObjectCompileContext* CompileContext();
// Installs a context for the life of the scope.
class CompileContextScope {
 public:
  explicit CompileContextScope(CObjectCompileContext* context);
  ~CompileContextScope();
  CompileContextScope(const CompileContextScope&) = delete;
  CompileContextScope& operator=(const CompileContextScope&) = delete;

 private:
  CObjectCompileContext* m_previous;
};

// The code of compile warnings sent as the "CompileWarning" message.
inline constexpr WPARAM kCompileWarningCode = 0xC000;
// The text of a compile step that is not built yet.
CString NotBuiltText(const char* step);
// The text of a window step the program has no window for: what it would
// have done, and why it did not.
CString NotBuiltWindowText(const char* step, const char* reason);

}  // namespace qv::objects

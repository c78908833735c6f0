// The questions and reports of page objects, through the project the
// object lies in (CObjectProject::AskDesigner / TellDesigner). The drawing
// model shows no box of its own: the project's owner asks in its windows.
#pragma once

#include <functional>
#include <utility>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CDrawObj;
class CObjectProject;

namespace qv::model {

// The answer of the project's owner. An object on no page of a project
// (null project) has no one to ask: the safe answer of the buttons, and a
// line on the error output that names the text nobody saw.
int AskDesigner(CObjectProject* project, const CString& text, UINT style);
int AskDesigner(const CDrawObj& object, const CString& text, UINT style);
void TellDesigner(CObjectProject* project, const CString& text, UINT style);
void TellDesigner(const CDrawObj& object, const CString& text, UINT style);

// The error-output line of a box nobody saw, for the caption that says why.
int UnseenMessage(const char* why, const CString& text, UINT style);

// Where a dialog's model says what it refused or what failed (an error or
// a warning, no question): to the reporter the model's window gives it,
// which shows it there; else to the project the dialog edits
// (TellDesigner), which with no project says it on the error output as a
// message nobody saw. A model never shows a box itself.
using Reporter = std::function<void(const CString& text, UINT style)>;
void ReportTo(const Reporter& reporter, const CString& text, UINT style, CObjectProject* project = nullptr);

// A model that its window hands a reporter.
class CModelReports {
 public:
  void SetReporter(Reporter reporter) { m_reporter = std::move(reporter); }
  const Reporter& GetReporter() const { return m_reporter; }

 protected:
  void Report(const CString& text, UINT style, CObjectProject* project = nullptr) const {
    ReportTo(m_reporter, text, style, project);
  }

 private:
  Reporter m_reporter;
};

}  // namespace qv::model

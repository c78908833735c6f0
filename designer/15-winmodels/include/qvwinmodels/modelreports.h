// Where a dialog's model says what it refused or what failed (an error or
// a warning for the designer to read, no question): to the reporter the
// model's window gives it, which shows it there; else to the reporter of
// the project the dialog edits; else, with neither, on the error output as
// a message nobody saw. A model never shows a box itself.
#pragma once

#include <functional>
#include <utility>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CObjectProject;

namespace qv::windows {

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

}  // namespace qv::windows

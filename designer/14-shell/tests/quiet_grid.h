// A property grid that shows nothing (the tests read the rows from the
// grid manager) and the grid's messages recorded instead of shown.
#pragma once

#include <string>
#include <vector>

#include "qvpropgrid/gridmanager.h"

namespace shelltest {

class QuietGrid : public IPropertyGrid {
 public:
  void LoadProperties(CProperty*) override {}
  BOOL IsLoaded() const override { return loaded; }
  void SetLoaded(BOOL on) override { loaded = on; }
  void RedrawRow(CProperty*) override {}
  void ShowPropertyHelp(CProperty*) override {}
  void RestoreSelectedRow(int, int) override {}
  BOOL loaded = FALSE;
};

// Every question is answered with the first button.
class RecordedGridMessages : public IPropertyMessages {
 public:
  void Show(const CString& text, UINT) override { texts.push_back(text.GetString()); }
  int Ask(const CString&, UINT) override { return 1; }
  std::vector<std::string> texts;
};

}  // namespace shelltest

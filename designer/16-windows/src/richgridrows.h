// The rich pages' rows in the frame's property grid: what a tree's values
// read, the summary of several selected controls, and the rows read again
// from the tree they show with the selected row kept (the frame's grid and
// its rich-page windows tool use them alike).
#pragma once

#include <vector>

#include "qvcore/cstring.h"

class CProperty;
class CRichPageSession;

namespace qv::propgrid {
class CPropertyGridRows;
}

namespace qv::windows {

// The value texts of a tree, parents before children.
std::vector<CString> RichTreeValues(const CProperty* root);
// The summary of the controls selected on a rich page when there are
// several, else null.
CProperty* RichSummaryOf(CRichPageSession& rich);
// What a summary stands for: its own values and those of every control
// selected (an undone edit changes only the latter).
std::vector<CString> RichSummaryValues(CRichPageSession& rich);
// The grid's rows read again from the tree they show, the selected row
// selected again (its groups stay open).
void ReadRowsKeepingSelection(qv::propgrid::CPropertyGridRows& rows);

}  // namespace qv::windows

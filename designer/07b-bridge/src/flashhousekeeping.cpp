// Bookkeeping of a container's children: sorting, counting, the panel
// library's control messages and the matching of state choices.
#include <algorithm>

#include "qvapp/appmsgbox.h"
#include "qvbridge/flashcontainer.h"
#include "qvpanelcaps/pnl.h"

namespace {

// Builds "category(name)", so sorting by label groups children by category first. A missing
// property leaves its part empty, as in "Button()", and a record without a property tree has an
// empty label.
CString ChildLabel(const mySWF& r) {
  if (!r.PropertyRoot) return CString();
  const CProperty* name = r.PropertyRoot->FindPropertyByName("ObjectName", 0);
  const CProperty* category = r.PropertyRoot->FindPropertyByName("CategoryName", 0);
  CString label;
  label.Format("%s(%s)", category ? category->GetValue().GetString() : "", name ? name->GetValue().GetString() : "");
  return label;
}

// The sort is stable, so records that compare equal keep their order. Only the owning pointers
// move, and pointers to the records stay valid.
void SortRecords(std::vector<std::unique_ptr<mySWF>>& records, CFlashContainer::ChildComparer compare) {
  std::stable_sort(records.begin(), records.end(),
                   [compare](const auto& a, const auto& b) { return compare(*a, *b) < 0; });
}

}  // namespace

// Compares instead of subtracting, which could overflow for values far apart.
int CFlashContainer::CompareChildZ(const mySWF& a, const mySWF& b) {
  return a.ZOrder < b.ZOrder ? -1 : a.ZOrder > b.ZOrder ? 1 : 0;
}

int CFlashContainer::CompareChildLabel(const mySWF& a, const mySWF& b) {
  if (!a.PropertyRoot || !b.PropertyRoot) return 0;
  const int order = ChildLabel(a).str().compare(ChildLabel(b).str());
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Reorders the live list, and with it the z values that GetChildZ reads from list positions. Any
// flag value other than 1 leaves the order alone.
void CFlashContainer::SortChildren(ChildComparer compare) {
  if (m_bSortAllowed == 1) SortRecords(m_children, compare);
}

// Sorts copies, so the live order is kept. The copies are made only when the list is empty; later
// calls sort the same copies again and do not pick up changes to the children.
void CFlashContainer::SortReportCopy(ChildComparer compare) {
  if (m_reportCopy.empty())
    for (const auto& child : m_children) m_reportCopy.push_back(std::make_unique<mySWF>(*child));
  SortRecords(m_reportCopy, compare);
}

// Returns the count for a and puts the count for b in countB, whose old value is discarded.
// Children marked Removed or lacking the name are left out. If a and b are equal, each match
// counts in both.
int CFlashContainer::CountChildrenByControlName(const CString& a, const CString& b, int& countB) const {
  int countA = 0;
  countB = 0;
  for (const auto& child : m_children) {
    if (child->Removed || !child->PropertyRoot) continue;
    const CProperty* name = child->PropertyRoot->FindPropertyByName("ControlName", 0);
    if (!name) continue;
    if (name->GetValue() == a) ++countA;
    if (name->GetValue() == b) ++countB;
  }
  return countA;
}

// The library's text separates paragraphs with bars: "A|B" is shown as A, an empty line, then B.
// The result is 1 whether or not there was a message.
int CFlashContainer::ShowControlMessage(const CString& panelType, const CString& control) {
  char buffer[PNL_MSG_SIZE] = {};
  if (!pnlGetControlMsg(buffer, panelType, control, PNL_MSG_SIZE)) return 1;
  CString message;
  CString pieces(buffer);
  int from = 0;
  for (;;) {
    const int bar = pieces.Find('|', from);
    message += (bar < 0 ? pieces.Mid(from) : pieces.Mid(from, bar - from)) + "\n\n";
    if (bar < 0) break;
    from = bar + 1;
  }
  // The loop puts two line ends after every piece, so the last pair is cut off here.
  message.TrimRight('\n');
  AppMessageBox(message, MB_OK);
  return 1;
}

// Finds the listed choice that fits a "first-second" text. Text without a dash, unless empty, is
// returned as it is, and so is any text when there is no choice list; index is left unset in both
// cases.
CString CFlashContainer::MatchStateChoice(const CString& text, const CProperty* property, int& index) {
  const int dash = text.Find('-');
  if (!text.IsEmpty() && dash < 0) return text;
  if (!property || property->GetChoiceList().IsEmpty()) return text;
  const CString a = dash < 0 ? text : text.Left(dash);
  const CString b = dash < 0 ? CString() : text.Mid(dash + 1);
  std::vector<CString> choices;
  CString list = property->GetChoiceList();
  int from = 0;
  for (;;) {
    const int bar = list.Find('|', from);
    choices.push_back(bar < 0 ? list.Mid(from) : list.Mid(from, bar - from));
    if (bar < 0) break;
    from = bar + 1;
  }
  // Second parts are tested before first parts.
  for (int pass = 0; pass < 2; ++pass) {
    // With choices "0-Off|1-On", the text "1-Off" gives "0-Off" and index 0, because the second
    // part wins in the first pass. "1-Run" matches no second part, so the second pass finds "1-On"
    // by its first part, index 1.
    for (std::size_t i = 0; i < choices.size(); ++i) {
      const int d = choices[i].Find('-');
      if (d < 0) continue;
      if (pass == 0 ? choices[i].Mid(d + 1) == b : choices[i].Left(d) == a) {
        index = static_cast<int>(i);
        return choices[i];
      }
    }
  }
  // When neither part matches, the first choice stands in, even if it has no dash.
  index = 0;
  return choices.front();
}

void CFlashContainer::LogChildPositions() {
  if (!GetApp() || !GetApp()->verboseContainerLog || !m_pPageHost || !m_pPageHost->HasDocument()) return;
  const bool rotated = m_pPageHost->IsRotatedLayout();
  CString line = "Quorvel MESSAGE: ";
  for (const auto& owned : m_children) {
    const mySWF& child = *owned;
    const int x = rotated ? child.RotatedLeft : child.Left;
    const int y = rotated ? child.RotatedTop : child.Top;
    if (child.IsSubpageRef)
      line.AppendFormat("S%d'%s' (x%d,y%d,z%d) , ", child.SwfId, child.Name.GetString(), x, y, child.ZOrder);
    else
      line.AppendFormat("C%d (x%d,y%d,z%d) , ", child.SwfId, x, y, child.ZOrder);
  }
  LogMessage(line);
}

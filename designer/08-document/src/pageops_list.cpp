// Page-list commands of the project tree: compiling pages or leaving them
// out, the subpage display mode of a selection, the preview page.
#include "pageops_internal.h"
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvdocument/actions.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvobjects/kinddraw.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"

using qv::document::detail::DocumentPages;

namespace {

// Entries that are not pages are passed over, so the result can be shorter than the list; the
// order is kept. GetNext moves pos on, which is why the loop header has no step.
std::vector<CPrjItem*> Listed(const CObList& list) {
  std::vector<CPrjItem*> out;
  for (POSITION pos = list.GetHeadPosition(); pos;)
    if (auto* page = dynamic_cast<CPrjItem*>(const_cast<CObList&>(list).GetNext(pos))) out.push_back(page);
  return out;
}

bool Contains(const std::vector<CPrjItem*>& pages, const CPrjItem* page) {
  return std::find(pages.begin(), pages.end(), page) != pages.end();
}

}  // namespace

// Returns 1 only when a subpage had to stay compiled and the notice about it was shown. An empty
// list, a cancelled run and a full success all return 0.
int CPrjDoc::SetPagesCompileFlag(const CObList& list, BOOL compile) {
  const std::vector<CPrjItem*> pages = Listed(list);
  if (pages.empty()) return 0;
  auto step = std::make_unique<CActionStep>();
  // The undo item is built while the page still holds its old flag, so these two lines must stay
  // in this order. A page that already has the wanted value adds nothing to the step.
  auto set = [&](CPrjItem* page, int value) {
    if (page->GetPageData()->m_bCompile == value) return;
    step->AddAction(std::make_unique<CActionItem>(page, ACTION_PAGE_PROPERTIES));
    page->GetPageData()->m_bCompile = value;
  };
  if (compile) {
    for (CPrjItem* page : pages) set(page, 1);
    AddUndoAction(std::move(step));
    return 0;
  }
  const CString option = qv::GetProfileText(GetProgram().GetIniFilePath(), "Compile", "CompileOption", "True");
  // Only the first letter counts: "True", "true" and "T" turn the question on. With any other text
  // a page that is still referenced is switched off without asking.
  const bool askOnFlips = !option.IsEmpty() && (option[0] == 'T' || option[0] == 't');
  bool cancelled = false;
  bool notice = false;
  for (CPrjItem* page : pages) {
    if (cancelled) break;
    if (page->IsSubpage()) continue;
    if (!m_strFirstPageName.IsEmpty() && page->GetPageName() == m_strFirstPageName) {
      AppMessageBox("Must compile first page.", MB_OK);
      continue;
    }
    if (page->GetPageData()->m_nKind == 6) {
      AppMessageBox("Must compile default window layout.", MB_OK);
      continue;
    }
    bool referenced = false;
    // Each search goes on from the previous hit until null comes back. Pages of the same selection
    // do not count as references, nor do pages that are not compiled themselves.
    for (CPrjItem* from = FindPageFlipReference(page->GetPageName(), nullptr); from;
         from = FindPageFlipReference(page->GetPageName(), from))
      if (from->GetPageData()->m_bCompile && !Contains(pages, from)) {
        referenced = true;
        break;
      }
    if (!referenced) {
      // Bounded by both the panel's key count and the stored keys: a panel with 10 keys and a
      // project with 6 stored ones checks 6. A negative count becomes 0.
      const int keys = std::min<int>(std::max(0, pnlGetMaxHardKeysForPanel(m_strPanelType)),
                                     static_cast<int>(m_prjData.m_hardKeys.size()));
      for (int i = 0; i < keys; ++i)
        if (m_prjData.m_hardKeys[i] && !m_prjData.m_hardKeys[i]->m_strPageFlip.IsEmpty() &&
            m_prjData.m_hardKeys[i]->m_strPageFlip == page->GetPageName())
          referenced = true;
    }
    if (referenced && askOnFlips) {
      CString text;
      text.Format(
          "The page '%s' is currently referenced as a page flip.\nTurning off compilation may break page "
          "flips.\n\nDo you wish to do it anyway?",
          page->GetPageName().GetString());
      const int answer = AppMessageBox(text, MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION);
      // Cancel ends the whole run, subpages included, but pages switched off before it stay off
      // and remain in the undo step.
      if (answer == IDCANCEL) {
        cancelled = true;
        continue;
      }
      if (answer != IDYES) continue;
    }
    set(page, 0);
  }
  // Subpages come after the pages because the test reads the flags as they are now. A subpage
  // shown only by a page that the first loop has just switched off is no longer in use and can be
  // switched off too.
  for (CPrjItem* page : pages) {
    if (cancelled) break;
    if (!page->IsSubpage()) continue;
    bool used = false;
    for (CPrjItem* from = FindSubpageReference(page, nullptr); from; from = FindSubpageReference(page, from))
      if (from->GetPageData()->m_bCompile) {
        used = true;
        break;
      }
    if (used) {
      notice = true;
      continue;
    }
    set(page, 0);
  }
  // The count is read before the move, which leaves step null.
  if (step->GetActionCount() > 0) SetProjectModified(TRUE, TRUE);
  AddUndoAction(std::move(step));
  if (notice && !cancelled) {
    AppMessageBox("The Subpage(s) is currently referenced\nand must be compiled", MB_OK);
    return 1;
  }
  return 0;
}

// Result: 0 when the subpages in the list all have display mode 0, 1 when they all have another
// mode, 2 for a mixture and 3 when the list holds no subpage.
int CPrjDoc::GetSelectionSubpageMode(const CObList& list) {
  bool additive = false, exclusive = false;
  for (CPrjItem* page : Listed(list)) {
    if (!page->IsSubpage()) continue;
    if (page->GetPageData()->m_nSubpageDisplayMode)
      additive = true;
    else
      exclusive = true;
  }
  if (additive && exclusive) return 2;
  if (additive) return 1;
  if (exclusive) return 0;
  return 3;
}

void CPrjDoc::TogglePreviewPage(CPrjItem* page) {
  if (!page) return;
  // The pictures show the page without the marks of its groups; the
  // views show them again afterwards as the designer set them.
  // A project of no program draws no group marks.
  struct GroupMarksOff {
    // Members are initialised in this order, before the constructor body runs, so joins and groups
    // hold the settings from before the marks are switched off. The destructor puts them back on
    // leaving the function.
    CModelHost* program;
    bool joins = qv::objects::DisplaysJoins(program), groups = qv::objects::DisplaysGroups(program);
    explicit GroupMarksOff(CModelHost* p) : program(p) {
      if (program) qv::objects::SetDisplayMarks(*program, joins, false);
    }
    ~GroupMarksOff() {
      if (program) qv::objects::SetDisplayMarks(*program, joins, groups);
    }
  } marksOff(GetModelHost());
  CString& preview = m_prjData.m_strPreviewPage;
  // Must be a copy: preview refers to the field that the next line overwrites. Choosing the
  // current preview page again clears the field.
  const CString former = preview;
  preview = preview == page->GetPageName() ? CString() : page->GetPageName();
  page->WriteProjectPreviewImage(former);
  // The page's own preview pictures (when it has them) show it as it is now.
  page->UpdatePreviewImages(FALSE);
  SetProjectModified(TRUE, TRUE);
  if (CConfigToolLink* tool = GetProgram().GetDrivingTool()) tool->NotifyProjectPageChanged(page);
}

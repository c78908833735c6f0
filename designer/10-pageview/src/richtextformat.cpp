// The font toolbar's commands on a rich page: the labels of the selected
// controls take a face, size, colour, style or alignment (their markup and
// their text format), one undo step, and the container shows them.
#include <algorithm>

#include "qvbridge/myswf.h"
#include "qvdocument/prjitem.h"
#include "qvpageview/pageview.h"
#include "qvpageview/richpagesession.h"
#include "qvproperties/property.h"

namespace {

constexpr int kLabelProperty = 45;

// The order of the result matters: CActionSwfText stores label texts by position and puts them
// back by position. A control without a property tree has no labels and so counts as having no
// text.
CPropertyList Labels(const mySWF& child) {
  CPropertyList labels;
  if (child.PropertyRoot) child.PropertyRoot->CollectPropertiesById(kLabelProperty, labels, 1, 0);
  return labels;
}

// The size after (grow) or before (shrink) the current one in the list;
// the current one without a list or beyond its ends.
CString NeighbourSize(const std::vector<CString>& sizes, const CString& current, bool grow) {
  // Sizes are compared as numbers and the list is expected in ascending order. With 8, 10, 12 and
  // 14, a current 11 grows to 12 and shrinks to 10, while 14 stays 14 when grown.
  const int value = std::atoi(current.GetString());
  if (grow) {
    for (const CString& size : sizes)
      if (std::atoi(size.GetString()) > value) return size;
  } else {
    for (auto it = sizes.rbegin(); it != sizes.rend(); ++it)
      if (std::atoi(it->GetString()) < value) return *it;
  }
  return current;
}

CRichPageSession* SessionOfPage(CPrjItem& page) {
  auto* view = dynamic_cast<CPageView*>(page.GetView());
  return view ? view->GetRichPage() : nullptr;
}

}  // namespace

// The first selected control with a label speaks for the whole selection, even if the others
// differ.
CString CRichPageSession::SelectedTextFormat() const {
  const CFlashContainer& container = Container();
  for (int id : container.m_selection)
    if (const mySWF* child = container.FindChildById(id); child && !child->Removed && !Labels(*child).empty())
      return child->FontInfo;
  return CString();
}

int CRichPageSession::SelectedCount() const { return static_cast<int>(Container().m_selection.size()); }

CString CRichPageSession::PageThemeFontNames() { return Container().GetPageThemeFontNames(); }

// Returns how many controls were changed. Removed, locked and label-less ones are skipped, and a
// command outside the range gives 0. Commands are turned into table indexes by subtraction, so the
// order of the command constants must match the tables below.
int CRichPageSession::ApplyTextFormat(int command, const CString& value, bool on, const std::vector<CString>& sizes) {
  if (command < kTextFace || command > kTextAlignRight) return 0;
  CFlashContainer& container = Container();
  auto step = std::make_unique<CActionStep>();
  std::vector<std::pair<mySWF*, CActionSwfText*>> changed;
  for (int id : container.m_selection) {
    mySWF* child = container.FindChildById(id);
    if (!child || child->Removed || child->Locked) continue;
    const CPropertyList labels = Labels(*child);
    if (labels.empty()) continue;
    // The action has to be made before the first edit, as its constructor records the state that
    // undo returns to. The step owns it; the plain pointer in changed is used only until the step
    // is handed over.
    auto action = std::make_unique<CActionSwfText>(m_page, *child);
    changed.emplace_back(child, action.get());
    step->AddAction(std::move(action));
    // The page's text format is the child's, with the command applied.
    m_page.ClearSelectedControlInfo();
    // The format is cleared and read afresh for each control, so nothing of the previous one
    // carries over.
    m_page.ParseSelectedControlFormat(child->FontInfo);
    CPrjItem::TextFormat& format = m_page.GetSelectedFormat();
    for (CProperty* label : labels) {
      CString markup = label->GetValue();
      switch (command) {
        case kTextFace:
        case kTextSize:
        case kTextColour: {
          // The page format's field, the label's rewrite and the text
          // format's edit of each.
          using Format = CPrjItem::TextFormat;
          static const struct {
            CString Format::*field;
            int mode, kind;
          } kRows[] = {{&Format::face, 4, 2}, {&Format::size, 3, 3}, {&Format::color, 5, 4}};
          // For kTextSize the index is 1, which picks the size field, rewrite mode 3 and edit kind
          // 3.
          const auto& row = kRows[command - kTextFace];
          // The field is set first because the label's rewrite is not given the value and works on
          // the page's selected format.
          format.*row.field = value;
          m_page.ApplyTextFormatToLabel(markup, row.mode, sizes);
          label->SetValue(markup);
          child->UpdateFontInfo(value, label, row.kind);
          break;
        }
        case kTextBold:
        case kTextItalic:
        case kTextUnderline: {
          static const char* const kOpen[] = {"<B>", "<I>", "<U>"};
          static const char* const kClose[] = {"</B>", "</I>", "</U>"};
          static const char* const kMark[] = {"<B>|", "<I>|", "<U>|"};
          const int which = command - kTextBold;
          (which == 0 ? format.bold : which == 1 ? format.italic : format.underline) = on ? 1 : 0;
          // Switching on rewrites the label from the page's format; switching off just strips the
          // opening and closing marks from the text.
          if (on) {
            m_page.ApplyTextFormatToLabel(markup, 0, sizes);
          } else {
            markup.Replace(kOpen[which], "");
            markup.Replace(kClose[which], "");
          }
          label->SetValue(markup);
          child->UpdateFontInfo(kMark[which], label, on ? 1 : 0);
          break;
        }
        case kTextGrow:
        case kTextShrink: {
          const CString size = NeighbourSize(sizes, child->GetFontSize(), command == kTextGrow);
          format.size = size;
          m_page.ApplyTextFormatToLabel(markup, command == kTextGrow ? 1 : 2, sizes);
          label->SetValue(markup);
          child->UpdateFontInfo(size, label, 3);
          break;
        }
        default: {
          static const char* const kAlign[] = {"<AL>|", "<AC>|", "<AR>|"};
          const int which = command - kTextAlignLeft;
          // Alignment leaves the label's markup alone and goes only into the text format: centred
          // is index 1 and so kind 6.
          child->UpdateFontInfo(kAlign[which], label, 5 + which);
          break;
        }
      }
    }
  }
  if (changed.empty()) return 0;
  for (auto& [child, action] : changed) {
    // The state for redo is taken once all labels of the control are edited; taken earlier, redo
    // would bring back a half-changed control.
    action->Done(*child);
    // The container shows the child's labels as they are now.
    if (container.CanSend()) container.UpdateChildXml(*child);
  }
  step->SetType(ACTION_EDIT_PROPERTIES);
  step->SetPageItem(&m_page);
  m_page.AddUndoAction(std::move(step));
  SetModified();
  Changed();
  return static_cast<int>(changed.size());
}

// The action keeps the control's id, not its pointer, and a token of the page's lifetime. Until
// Done is called the after state equals the before state.
CActionSwfText::CActionSwfText(CPrjItem& page, const mySWF& child)
    : m_page(page), m_pageLifetime(page.GetLifetime()), m_nId(child.SwfId), m_before(Take(child)), m_after(m_before) {
  m_nType = ACTION_EDIT_PROPERTIES;
}

void CActionSwfText::Done(const mySWF& child) { m_after = Take(child); }

BOOL CActionSwfText::RefersToPageItem(const CObject* pageItem, int) const { return pageItem == &m_page; }

CActionSwfText::State CActionSwfText::Take(const mySWF& child) {
  State state;
  state.format = child.FontInfo;
  for (const CProperty* label : Labels(child)) state.labels.push_back(label->GetValue());
  return state;
}

BOOL CActionSwfText::Set(const State& state) {
  // The page is held by reference, so its lifetime is checked before anything else touches it. The
  // control is then looked up anew by id, and if it is gone nothing is changed.
  if (m_pageLifetime.expired()) return FALSE;
  CFlashContainer& container = m_page.GetFlashContainer();
  mySWF* child = container.FindChildById(m_nId);
  if (!child || !child->PropertyRoot) return FALSE;
  child->FontInfo = state.format;
  const CPropertyList labels = Labels(*child);
  // Texts go back by position and stop at the shorter list, so a label count that has changed
  // meanwhile cannot run past either end.
  for (std::size_t i = 0; i < labels.size() && i < state.labels.size(); ++i) labels[i]->SetValue(state.labels[i]);
  m_page.SetModified(TRUE);
  // Without an open rich view the data is still restored; only the container's display and the
  // notices are left out.
  if (CRichPageSession* session = SessionOfPage(m_page)) {
    if (container.CanSend()) container.UpdateChildXml(*child);
    session->RequestPageUpdate();
    session->NotifyPageChanged();
  }
  return TRUE;
}

// Reading a page's settings into the rows of its tree and applying edited
// page rows. A setting n has the row 20000 + n on a page, 30000 + n on a
// subpage, 40000 + n on a system bar and 50000 + n on a popup window; the
// background colour is n = 148 (system bar 149) with its flag row 168
// (169).
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "qvpropgrid/catalogue.h"
#include "qvproperties/catalogueids.h"
#include "rules.h"
#include "qvapp/appmsgbox.h"
#include "qvapp/projectpanel.h"
#include "qvcore/paths.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/pagegroup.h"
#include "qvmodel/rescontainer.h"
#include "qvobjects/animatedobject.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvpanelcaps/pnl.h"
#include "qvpropgrid/gridmanager.h"
#include "qvundo/actionhistory.h"

namespace prop = qv::propgrid::prop;
namespace setting = qv::propgrid::setting;

namespace qv::propgrid {
void SetChoice(CProperty* row, int index);
}
using qv::propgrid::PageCatalogueEntry;
using qv::propgrid::PageForm;
using qv::propgrid::SetChoice;

namespace {

// Indexed by the choice of the spacing rows: choice 2 stores 12, and a stored 12 selects choice 2.
// The order must match the choices of those rows, and the length 5 is written out again in both
// grid spacing rules.
constexpr int kGridSpacings[5] = {4, 8, 12, 24, 32};

// The setting a row stands for: its id less the base of its page kind,
// with the system bar's background rows brought onto the others'.
int SettingOf(int id, int base, bool systemBar) {
  // On a system bar 40149 gives 149 and then 148, and 40169 gives 169 and then 168, so the rules
  // need to know one number only. A rule that addresses the colour row itself has to turn it back
  // into the system bar's own number.
  int n = id - base;
  if (systemBar && n == setting::SystemBarBackColour) n = setting::BackColour;
  if (systemBar && n == setting::SystemBarBackColourFlag) n = setting::BackColourFlag;
  return n;
}

// Set while an undo or redo puts a value back: that is no new edit.
bool g_inPageUndo = false;

// A page row's edit, a step of the page's history (Property Grid Change).
class CPageValueAction : public CActionBase {
 public:
  // The effects and their times, which the effect rows derive from one
  // another, are put back as they were besides the row.
  // So are the background graphic's drawing and dithering values and the
  // fill mode, which the image rows read in their own forms.
  struct Effects {
    int initial, final, initialTime, finalTime;
    int graphicsMode, dither, ditherStyle, fillMode;
    // The background's picture: the dynamic-graphic rows bind or empty it.
    CString imageName;
    // A plain pointer that To compares with the bound picture, so that only a changed picture is
    // bound again.
    CObjectResource* image;
    // The join of the page's background animation and whether the panel
    // describes it (the animation row shows either form).
    int animationJoin, animationDescribed;
    // The braces fill the members by position, so this list must keep the order in which they are
    // declared; two swapped ints would compile without an error. A page without an owner or an
    // animation gives 0 for both animation values.
    static Effects Of(CPageData& d) {
      const CResContainer& back = d.GetResContainer();
      const CAnimatedObject* animation = d.GetOwner() ? d.GetOwner()->GetBackgroundAnimation() : nullptr;
      return {d.m_nInitialEffect,
              d.m_nFinalEffect,
              d.m_nInitialTime,
              d.m_nFinalTime,
              back.m_nGraphicsMode,
              back.m_bDither,
              back.m_nDitherStyle,
              back.m_nFillMode,
              back.GetResourceName(),
              back.GetResourceItem(),
              animation ? animation->GetMainJoin() : 0,
              animation ? animation->m_bPanelDescribedJoin : 0};
    }
    // Writes the snapshot straight into the page data and the animation. No rule runs and no row
    // is touched, which leaves the caller to refresh the rows afterwards.
    void To(CPageData& d) const {
      if (CAnimatedObject* animation = d.GetOwner() ? d.GetOwner()->GetBackgroundAnimation() : nullptr) {
        animation->SetMainJoin(animationJoin);
        animation->m_bPanelDescribedJoin = animationDescribed;
      }
      d.m_nInitialEffect = initial;
      d.m_nFinalEffect = final;
      d.m_nInitialTime = initialTime;
      d.m_nFinalTime = finalTime;
      CResContainer& back = d.GetResContainer();
      back.m_nGraphicsMode = graphicsMode;
      back.m_bDither = dither;
      back.m_nDitherStyle = ditherStyle;
      back.m_nFillMode = fillMode;
      // An unchanged picture is left bound as it is. Otherwise the old picture is bound for the
      // page again, or the container is emptied if there was none before.
      if (back.GetResourceItem() != image) {
        if (image) {
          back.BindOwnedByPage(d.GetOwner(), image);
        } else {
          back.SetResourceItem(nullptr, FALSE);
        }
      }
      // The name goes back last and in every case, because it can change without a picture:
      // ApplySettingImage stores the name of an image it could not bind, with a null resource.
      back.SetResourceName(imageName);
    }
  };
  // Takes over two copies of the row, one with the old value and one with the new, and the effects
  // on either side of the edit. Manager and page are plain pointers that Undo and Redo use, so
  // both must live as long as the action.
  CPageValueAction(CPropertyGridManager* manager, CPrjItem* page, std::unique_ptr<CProperty> before,
                   std::unique_ptr<CProperty> after, Effects effectsBefore, Effects effectsAfter)
      : m_pManager(manager),
        m_pPage(page),
        m_before(std::move(before)),
        m_after(std::move(after)),
        m_effectsBefore(effectsBefore),
        m_effectsAfter(effectsAfter) {
    m_nType = ACTION_PROPERTY_GRID_CHANGE;
    Init();
  }
  int GetKind() const override { return 2; }
  BOOL Undo() override {
    Put(*m_before, m_effectsBefore);
    return TRUE;
  }
  BOOL Redo() override {
    Put(*m_after, m_effectsAfter);
    return TRUE;
  }
  void Init() override {}  // the constructor is given both states
  BOOL RefersToPageItem(const CObject* pageItem, int) const override { return pageItem == m_pPage; }

 private:
  // Puts a value back by sending the saved row through the same rule as an edit, under a flag that
  // keeps it out of the history. The effects follow because some rules derive values. With a flip
  // time of 80, switching Flip Timed off stores -1; undoing it makes the rule store its fixed 25,
  // and only the effects bring back 80.
  void Put(CProperty& row, const Effects& effects) {
    g_inPageUndo = true;
    m_pManager->ApplyPagePropertyValue(&row, m_pPage->GetDocument());
    g_inPageUndo = false;
    if (m_pPage->GetPageData()) effects.To(*m_pPage->GetPageData());
    // Rows are refreshed only if the manager is showing this page; otherwise the tree belongs to
    // something else.
    if (m_pManager->GetCurrentPage() == m_pPage) m_pManager->RefreshTreeValues(m_pPage, 0);
  }
  CPropertyGridManager* m_pManager;
  CPrjItem* m_pPage;
  std::unique_ptr<CProperty> m_before, m_after;
  Effects m_effectsBefore, m_effectsAfter;
};

// A group row's edit: the group's name (and its members' names of it).
class CGroupNameAction : public CActionBase {
 public:
  // Both names are kept because RenameGroup is given the name to set first and the name it
  // replaces second. Undo and Redo differ only in the order of the two, while the id tells which
  // group is meant.
  CGroupNameAction(CPrjItem* page, int id, const CString& before, const CString& after)
      : m_pPage(page), m_nId(id), m_before(before), m_after(after) {
    m_nType = ACTION_PROPERTY_GRID_CHANGE;
    Init();
  }
  int GetKind() const override { return 2; }
  BOOL Undo() override {
    m_pPage->RenameGroup(m_before, m_after, m_nId);
    return TRUE;
  }
  BOOL Redo() override {
    m_pPage->RenameGroup(m_after, m_before, m_nId);
    return TRUE;
  }
  void Init() override {}
  BOOL RefersToPageItem(const CObject* pageItem, int) const override { return pageItem == m_pPage; }

 private:
  CPrjItem* m_pPage;
  int m_nId;
  CString m_before, m_after;
};

// The name of the picture that stands on a page while a join or a path supplies the real one.
// ApplySettingDynamicPathJoin compares names with it, ignoring case, to tell this placeholder from
// a picture the user chose.
constexpr const char* kDynamicGraphicFile = "~Norvane Dynamic Graphic.jpg";

// Whether a picture of that name is dithered when compiled.
bool TakesDithering(const CString& name) {
  // Looks at the last three characters only, in lower case: "PLAN.BMP" gives "bmp" and true,
  // "plan.png" gives "png" and false. A shorter name, the empty one included, is false.
  if (name.GetLength() < 3) return false;
  CString ending = name.Right(3);
  ending.MakeLower();
  return ending == "bmp" || ending == "pcx" || ending == "dib" || ending == "jpg" || ending == "gif";
}

// The group id a group selector text names: what follows the first "["
// without its trailing "]"; 0 without "[" ("Show All").
int SelectedGroupId(const CString& text) {
  // "Buttons [12]" has its bracket at 8, which leaves "12]", then "12" and the number 12. If no
  // digits follow the bracket, atoi gives 0, which the caller takes as a request to show all
  // groups.
  const int open = text.Find('[');
  if (open < 0) return 0;
  CString rest = text.Mid(open + 1);
  rest.TrimRight(']');
  return std::atoi(rest.GetString());
}

// ---- Page kinds ------------------------------------------------------------------------------------------

constexpr unsigned kPage = qv::propgrid::kPageKind, kSubpage = qv::propgrid::kSubpageKind,
                   kSystemBar = qv::propgrid::kSystemBarKind, kPopup = qv::propgrid::kPopupKind;

// The first test that holds decides, so a page that answers to several counts as a system bar
// before a popup window, and as a popup window before a subpage. PageBase tests in the same order
// and must stay in step. The results are combined as bit masks in the rules, such as kPage |
// kPopup.
unsigned KindOf(const CPrjItem* page) {
  if (page->IsSystemBar()) return kSystemBar;
  if (page->IsPopupWindow()) return kPopup;
  if (page->IsSubpage()) return kSubpage;
  return kPage;
}

// The join of a page's background animation as the panel describes it,
// else its number.
CString BackgroundJoinText(int join) {
  // An empty description counts as none, so the row shows the join's number instead of a blank.
  char text[100] = {};
  if (pnlGetJoinDescription(text, sizeof text, join, 1) && text[0]) return text;
  return CPropertyGridManager::FormatNumber(join);
}

// Two settings share one int, 16 bits each. From 0x00050003 the high half is 5 and the low half 3;
// the mask after the shift removes a copied sign, so a half reads as 0 to 65535. Writing 7 to the
// high half gives 0x00070003 and to the low half 0x00050007. Larger values are cut to 16 bits.
int HalfOf(int packed, bool high) { return high ? (packed >> 16) & 0xFFFF : packed & 0xFFFF; }
int WithHalf(int packed, int value, bool high) {
  return high ? ((value & 0xFFFF) << 16) | (packed & 0xFFFF) : (packed & ~0xFFFF) | (value & 0xFFFF);
}

}  // namespace

// Expects a setting number, not a row id, and folds the popup's image number into the common one.
// A catalogue entry is tried first, then an apply rule, then a read rule. Null means that there is
// no page or that nothing handles the setting for this kind of page.
const char* qv::propgrid::PageSettingField(int n, const CPrjItem* page) {
  if (!page) return nullptr;
  if (n == setting::PopupImage) n = setting::Image;
  const unsigned kind = KindOf(page);
  const PageCatalogueEntry* e = FindPageEntry(n, kind);
  if (!e) e = FindPageRule(n, kind, true);
  if (!e) e = FindPageRule(n, kind, false);
  return e ? e->field : nullptr;
}

// Must test in the order of KindOf, so that a page's row ids and its rules agree. Setting 148 thus
// becomes row 30148 on a subpage and 50148 on a popup window.
int CPropertyGridManager::PageBase(const CPrjItem* page) const {
  if (page->IsSystemBar()) return setting::SystemBarRows;
  if (page->IsPopupWindow()) return setting::PopupRows;
  if (page->IsSubpage()) return setting::SubpageRows;
  return setting::PageRows;
}

// Mode 0 reads the page into the rows and mode 1 applies the rows to the page; with any other mode
// plain rows are left alone. A read-only group is skipped together with everything below it, since
// the test comes before the descent.
void CPropertyGridManager::RefreshPageValueRows(CProperty* node, CPrjItem* page, int mode) {
  if (!node || !page || !page->GetDocument()) return;
  for (int i = 0; i < node->GetChildCount(); ++i) {
    CProperty* row = node->GetChildAt(i);
    if (!row || row->IsReadOnly()) continue;
    if (row->GetKind() == 0) {
      if (GetBasePropertyId(row) == prop::PageImageItem) {
        // ReadSettingAnimationImages rebuilds the image rows only while this flag is up. It has to
        // be raised before the read, and the descent that follows then walks the new children.
        m_bReloadNeeded = 1;
        GetPagePropertyText(row, page->GetDocument());
      }
      RefreshPageValueRows(row, page, mode);
      continue;
    }
    if (mode == 0)
      GetPagePropertyText(row, page->GetDocument());
    else if (mode == 1)
      ApplyPagePropertyValue(row, page->GetDocument());
  }
}

// Works on the groups directly below the tree: plain rows and read-only groups at that level are
// passed over. The values themselves are handled by RefreshPageValueRows with the same mode.
void CPropertyGridManager::RefreshPageGroups(CProperty* tree, CPrjItem* page, int mode) {
  if (!tree || !page) return;
  for (int i = 0; i < tree->GetChildCount(); ++i) {
    CProperty* group = tree->GetChildAt(i);
    if (!group || group->GetKind() != 0 || group->IsReadOnly()) continue;
    if (GetBasePropertyId(group) == prop::PageImageItem) m_bReloadNeeded = 1;
    RefreshPageValueRows(group, page, mode);
  }
}

// Applies the rows that can be seen, so a setting that is hidden for this page is not written. A
// group's own visibility does not matter when there are rows below it: the walk goes in and tests
// each plain row. A node without children is applied itself, unless it is a group or hidden.
void CPropertyGridManager::ApplyVisibleRows(CProperty* node, CPrjItem* page, CPrjDoc* document, int refresh) {
  if (!node) return;
  if (node->GetChildCount() == 0) {
    if (node->GetKind() != 0 && node->IsVisible()) ApplyPagePropertyValue(node, document);
    return;
  }
  for (int i = 0; i < node->GetChildCount(); ++i) {
    CProperty* row = node->GetChildAt(i);
    if (row->GetKind() == 0) {
      ApplyVisibleRows(row, page, document, refresh);
      continue;
    }
    if (!row->IsVisible()) continue;
    ApplyPagePropertyValue(row, document);
    if (refresh) RefreshPropertyRow(row);
  }
}

// Fills a row from its page. The group rows are told apart by their full id first; for the others
// the id is reduced to a setting number, and either a read rule or the plain catalogue entry
// supplies the value. A row without a page item, or a page without data, is left as it is.
void CPropertyGridManager::GetPagePropertyText(CProperty* row, CPrjDoc* document) {
  if (!row) return;
  CPrjItem* page = row->GetPageItem();
  if (!page || !m_pGrid) return;
  if (!document) document = page->GetDocument();
  // The rules ask pnlGetPanelCode and similar functions without naming a document, so the scope
  // must be set up before them and last until the return.
  const CProjectPanelScope panel(document);
  m_nCurrentState = row->GetStateNumber();
  CPageData* data = page->GetPageData();
  if (!data) return;
  const int base = PageBase(page);
  const bool systemBar = page->IsSystemBar() != 0;
  int n = SettingOf(row->GetPropertyId(), base, systemBar);
  const int item = row->GetItemNumber();
  // The group names below the selector are built anew. TRUE makes RebuildPageGroupRows work on the
  // selector's parent, where the selector has to be the first child to survive.
  if (row->GetPropertyId() == prop::GroupSelector) {
    page->UpdateGroupSelector(row);
    RebuildPageGroupRows(row, page, TRUE);
    return;
  }
  if (row->GetPropertyId() == prop::GroupItem) {
    // If the group no longer exists, the row keeps the text it has.
    if (CGroup* group = page->FindGroupById(row->GetSubItemNumber())) row->SetValue(group->GetName());
    return;
  }
  // On a popup window the plain Image number is not read at all; PopupImage takes its place and is
  // turned into Image, so that one rule serves every kind of page. Swapping these two lines would
  // make the popup's image row return here.
  if (page->IsPopupWindow() && n == setting::Image) return;  // a popup's image row is its own
  if (page->IsPopupWindow() && n == setting::PopupImage) n = setting::Image;
  const unsigned kind = KindOf(page);
  // A rule is looked up before the catalogue entry and wins if there are both. The entry covers
  // settings that are a plain field of the page data.
  if (const auto* rule = qv::propgrid::FindPageRule(n, kind, false)) {
    rule->read(*this, page, row, document, n);
    return;
  }
  if (const PageCatalogueEntry* e = qv::propgrid::FindPageEntry(n, kind)) {
    // Kept outside the switch because the visibility test after it needs the value. The Text form
    // leaves it at 0.
    int value = 0;
    switch (e->form) {
      case PageForm::Rule: break;  // read by the entry's rule
      case PageForm::Number:
        value = *e->value(*data);
        row->SetValue(FormatNumber(value));
        break;
      case PageForm::Index:
      case PageForm::YesNo:
        value = *e->value(*data);
        SetChoice(row, value);
        break;
      case PageForm::Text: row->SetValue(*e->text(*data)); break;
      case PageForm::High:
      case PageForm::Low:
        value = HalfOf(*e->value(*data), e->form == PageForm::High);
        row->SetSelectedIndex(value);
        break;
      case PageForm::HighText:
      case PageForm::LowText:
        value = HalfOf(*e->value(*data), e->form == PageForm::HighText);
        row->SetValue(FormatNumber(value));
        break;
    }
    // One setting can govern the row of another. With whenZero unset, a value of 3 shows that row
    // and 0 hides it; with whenZero set it is the other way round.
    if (e->shows) SetRowVisible(base + e->shows, item, e->whenZero ? value == 0 : value != 0, 1);
  }
}

// Takes an edited row into its page and records the step. The old state is captured first, then
// ApplyPageRule does the work, and only the outcome Stored leads to an entry in the history.
void CPropertyGridManager::ApplyPagePropertyValue(CProperty* row, CPrjDoc* document) {
  if (!row) return;
  CPrjItem* page = row->GetPageItem();
  if (!page || !m_pGrid) return;
  if (!document) document = page->GetDocument();
  const CProjectPanelScope panel(document);
  m_nCurrentState = row->GetStateNumber();
  const int base = PageBase(page);
  const int n = SettingOf(row->GetPropertyId(), base, page->IsSystemBar() != 0);
  // What the page had, read into a copy of the row, for the undo step.
  auto before = std::make_unique<CProperty>();
  // The old value is read into a copy, since the row itself already holds the new one and a read
  // would overwrite it. The copy must carry the ids and the page item, as both the read and a
  // later undo find their way by them.
  before->CopyFrom(*row);
  GetPagePropertyText(before.get(), document);
  m_nCurrentState = row->GetStateNumber();
  CPageData* data = page->GetPageData();
  if (!data) return;
  // Has to be taken before the rule runs. It comes after the read above because reading a fill
  // mode row also derives the graphics mode, which the snapshot should hold.
  const auto effectsBefore = CPageValueAction::Effects::Of(*data);
  // Refused and NoRule both leave the history alone. During an undo or redo the value is stored
  // all the same, but recording it again would add a new step for a step being taken back.
  if (ApplyPageRule(page, row, n) != Outcome::Stored || g_inPageUndo) return;
  // Copied only now because a rule may correct the row: a refresh rate typed as -5 is 5 by this
  // point, and a redo should bring back the 5.
  auto after = std::make_unique<CProperty>();
  after->CopyFrom(*row);
  auto action = std::make_unique<CPageValueAction>(this, page, std::move(before), std::move(after), effectsBefore,
                                                   CPageValueAction::Effects::Of(*data));
  // Inside a joint edit (a paste, a property file) the value joins its step.
  if (CActionStep* joint = qv::propgrid::JointStep()) {
    // The action moves into the step that is already open. This call then adds no step of its own
    // and does not mark the page as modified.
    joint->AddAction(std::move(action));
    return;
  }
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::move(action));
  page->AddUndoAction(std::move(step));
  page->SetModified(TRUE);
}

// Stores one edited value. Stored means that the page changed and the edit belongs in the history;
// Refused means that the value was turned down or needs no entry; NoRule means that nothing
// handles the setting here. The order of the tests mirrors GetPagePropertyText, so that a setting
// is read and written by matching code.
CPropertyGridManager::Outcome CPropertyGridManager::ApplyPageRule(CPrjItem* page, CProperty* row, int setting) {
  // A copy, since the popup's image number is changed below. The parameter's name does not get in
  // the way of setting::Image, as a name before :: is looked up among namespaces and types only.
  int n = setting;
  CPageData* data = page->GetPageData();
  CPrjDoc* document = page->GetDocument();
  if (!data) return Outcome::NoRule;
  const int item = row->GetItemNumber();
  const int base = PageBase(page);
  const int number = ParseNumber(row->GetValue());
  const int index = row->GetSelectedIndex();
  if (row->GetPropertyId() == prop::GroupSelector) {
    // A text ending in "[12]" shows group 12, and a text without a bracket gives 0 and shows all
    // groups.
    const int group = SelectedGroupId(row->GetValue());
    if (group == 0)
      page->ShowAllGroups(TRUE);
    else if (group > 0)
      page->ShowGroup(group, TRUE);
    return Outcome::Refused;  // what is shown is no edit of the page
  }
  if (row->GetPropertyId() == prop::GroupItem) return ApplyGroupRows(page, row);
  if (page->IsPopupWindow() && n == setting::Image) return Outcome::NoRule;
  if (page->IsPopupWindow() && n == setting::PopupImage) n = setting::Image;
  const unsigned kind = KindOf(page);
  if (const auto* rule = qv::propgrid::FindPageRule(n, kind, true)) return rule->apply(*this, page, row, document, n);
  const PageCatalogueEntry* e = qv::propgrid::FindPageEntry(n, kind);
  if (!e) return Outcome::NoRule;
  int value = 0;
  switch (e->form) {
    // An entry of this form relies on an apply rule, and the lookup above found none, so the value
    // can be shown but not edited.
    case PageForm::Rule: return Outcome::NoRule;
    case PageForm::Number:
      value = number;
      *e->value(*data) = value;
      break;
    case PageForm::Index:
      // A negative index means that no choice is selected, and the page keeps its value.
      if (index < 0) return Outcome::Refused;
      value = index;
      *e->value(*data) = value;
      break;
    case PageForm::YesNo:
      // Decided by the text, not the index: "No" is 0 and anything else, even an empty text, is 1.
      // Reading uses the number as the index, so "No" has to be the first choice and "Yes" the
      // second.
      value = row->GetValue() == "No" ? 0 : 1;
      *e->value(*data) = value;
      break;
    case PageForm::Text: *e->text(*data) = row->GetValue(); break;
    case PageForm::High:
    case PageForm::Low:
      if (index < 0) return Outcome::Refused;
      // Only one half of the packed field is replaced; the other setting in the same int stays as
      // it was.
      value = index;
      *e->value(*data) = WithHalf(*e->value(*data), value, e->form == PageForm::High);
      break;
    case PageForm::HighText:
    case PageForm::LowText:
      // As with the index forms the neighbouring half is kept. The visibility test below sees the
      // number as typed, before it is cut to 16 bits.
      value = number;
      *e->value(*data) = WithHalf(*e->value(*data), value, e->form == PageForm::HighText);
      break;
  }
  if (e->shows) SetRowVisible(base + e->shows, item, e->whenZero ? value == 0 : value != 0, 1);
  return Outcome::Stored;
}

// ---- The rules of the page settings ----------------------------------------------------------------

void CPropertyGridManager::Rules::ReadSettingHighColour(CPropertyGridManager& m, CPrjItem* page, CProperty* row,
                                                        CPrjDoc*, int) {
  CPageData* data = page->GetPageData();
  const bool systemBar = page->IsSystemBar() != 0;
  const int item = row->GetItemNumber();
  // Only a subpage has its image rows addressed from SubpageRows here. System bars and popup
  // windows go with PageRows, so this is not the same as PageBase. The other rules with an
  // imageBase choose it in the same way.
  const int imageBase =
      page->IsSubpage() && !systemBar && !page->IsPopupWindow() ? setting::SubpageRows : setting::PageRows;
  SetChoice(row, data->m_b16Bit ? 1 : 0);
  m.SetRowVisible(imageBase + setting::Dithering, item, data->m_b16Bit != 0, 0);
}

void CPropertyGridManager::Rules::ReadSettingAnimationJoin(CPropertyGridManager&, CPrjItem* page, CProperty* row,
                                                           CPrjDoc*, int) {
  // The join belongs to ordinary pages only. Without a background animation the row keeps its
  // text.
  if (KindOf(page) != kPage) return;
  if (const CAnimatedObject* animation = page->GetBackgroundAnimation())
    row->SetValue(BackgroundJoinText(animation->GetMainJoin()));
}

void CPropertyGridManager::Rules::ReadSettingAnimationImages(CPropertyGridManager& m, CPrjItem* page, CProperty* row,
                                                             CPrjDoc*, int) {
  // The group of the background animation's images, rebuilt when the
  // page's rows are read anew.
  if (KindOf(page) != kPage || row->GetKind() != 0 || !m.m_bReloadNeeded) return;
  // The flag drops after the rebuild, so that later reads of the row leave its children standing.
  m.BuildImageRows(row, page, 0);
  m.m_bReloadNeeded = 0;
}

void CPropertyGridManager::Rules::ReadSettingGraphicsMode(CPropertyGridManager&, CPrjItem* page, CProperty* row,
                                                          CPrjDoc*, int) {
  CPageData* data = page->GetPageData();
  CResContainer& back = data->GetResContainer();
  // Mode 1 is the first choice and every other mode the second. ApplySettingGraphicsMode writes
  // back 1 or 2.
  SetChoice(row, back.m_nGraphicsMode != 1 ? 1 : 0);
}

void CPropertyGridManager::Rules::ReadSettingDithering(CPropertyGridManager&, CPrjItem* page, CProperty* row, CPrjDoc*,
                                                       int) {
  CPageData* data = page->GetPageData();
  CResContainer& back = data->GetResContainer();
  // Choice 0 is off and the styles follow from 1: with dithering on, style 2 selects choice 3.
  // ApplySettingDithering takes the 1 off again.
  SetChoice(row, back.m_bDither ? back.m_nDitherStyle + 1 : 0);
}

void CPropertyGridManager::Rules::ReadSettingImage(CPropertyGridManager& m, CPrjItem* page, CProperty* row, CPrjDoc*,
                                                   int) {
  CPageData* data = page->GetPageData();
  const int base = m.PageBase(page);
  const bool systemBar = page->IsSystemBar() != 0;
  const int item = row->GetItemNumber();
  const int panelCode = pnlGetPanelCode();
  CResContainer& back = data->GetResContainer();
  const int imageBase =
      page->IsSubpage() && !systemBar && !page->IsPopupWindow() ? setting::SubpageRows : setting::PageRows;
  const CString name = qv::FileNameOf(back.GetResourceName());
  // Without a picture the rows that only qualify one are hidden, and the rule ends before the
  // panel tests can show them again.
  if (name.IsEmpty()) {
    row->SetValue("<None>");
    for (int hidden : {setting::HighColour, setting::ImageOption, setting::Dithering})
      m.SetRowVisible(imageBase + hidden, item, 0, 1);
    return;
  }
  m.SetRowVisible(base + setting::Dithering, item, TakesDithering(name), 1);
  // Panel code 8 goes without the image option, and its high colour row is not touched here.
  if (panelCode == 8) {
    m.SetRowVisible(imageBase + setting::ImageOption, item, 0, 1);
  } else {
    m.SetRowVisible(imageBase + setting::ImageOption, item, 1, 1);
    m.SetRowVisible(imageBase + setting::HighColour, item, 1, 1);
  }
  row->SetValue(name);
  // Has to come last: for code 9 the branch above has just shown the image option, and the
  // dithering row may have been shown from the file's ending.
  if (panelCode == 9) {
    m.SetRowVisible(imageBase + setting::ImageOption, item, 0, 1);
    m.SetRowVisible(imageBase + setting::Dithering, item, 0, 1);
  }
}

void CPropertyGridManager::Rules::ReadSettingFillMode(CPropertyGridManager&, CPrjItem* page, CProperty* row, CPrjDoc*,
                                                      int) {
  CPageData* data = page->GetPageData();
  CResContainer& back = data->GetResContainer();
  if (!(KindOf(page) & (kPage | kSubpage))) return;
  char name[PNL_TEXT_SIZE] = {};
  // The stored mode is turned into the panel's name for it, and the name into a place in the row's
  // list. A name that is not in the list gives a negative index, which max raises to the first
  // choice.
  if (pnlGetImageFillModeName(back.m_nFillMode, name, -1, sizeof name))
    SetChoice(row, std::max(0, row->FindChoiceText(CString(name))));
  // This read also writes. Graphics mode follows from the fill mode, 2 for fill mode 0 and 1 for
  // the others, as in ApplySettingFillMode.
  back.m_nGraphicsMode = back.m_nFillMode == 0 ? 2 : 1;
}

void CPropertyGridManager::Rules::ReadSettingDynamicPathJoin(CPropertyGridManager& m, CPrjItem* page, CProperty* row,
                                                             CPrjDoc*, int) {
  CPageData* data = page->GetPageData();
  const int base = m.PageBase(page);
  const int item = row->GetItemNumber();
  row->SetValue(FormatNumber(data->m_nDynamicPathJoin));
  // Join 0 means that no join supplies the path. Only then do the default path and the dithering
  // apply, and their rows are shown or hidden accordingly. On a panel with 16-bit graphics this
  // read leaves both rows as they are.
  if (!pnlIsSupport16BitsGraphic()) {
    m.SetRowVisible(base + setting::DynamicDefaultPath, item, data->m_nDynamicPathJoin == 0, 1);
    m.SetRowVisible(base + setting::Dithering, item, data->m_nDynamicPathJoin == 0, 1);
  }
}

void CPropertyGridManager::Rules::ReadSettingDynamicDefaultPath(CPropertyGridManager&, CPrjItem* page, CProperty* row,
                                                                CPrjDoc*, int) {
  CPageData* data = page->GetPageData();
  row->SetValue(data->m_strDynamicDefaultPath);
}

void CPropertyGridManager::Rules::ReadSettingDynamicErrorJoin(CPropertyGridManager&, CPrjItem* page, CProperty* row,
                                                              CPrjDoc*, int) {
  CPageData* data = page->GetPageData();
  row->SetValue(FormatNumber(data->m_nDynamicErrorJoin));
}

void CPropertyGridManager::Rules::ReadSettingDynamicRefreshRate(CPropertyGridManager&, CPrjItem* page, CProperty* row,
                                                                CPrjDoc*, int) {
  CPageData* data = page->GetPageData();
  // The refresh rate is kept in the field m_nRow27; ApplySettingDynamicRefreshRate writes the same
  // one.
  row->SetValue(FormatNumber(data->m_nRow27));
}

void CPropertyGridManager::Rules::ReadSettingJoin(CPropertyGridManager& m, CPrjItem* page, CProperty* row,
                                                  CPrjDoc* document, int) {
  CPageData* data = page->GetPageData();
  const int item = row->GetItemNumber();
  const int join = data->GetJoin().GetNumber();
  row->SetValue(FormatNumber(join));
  // A protected join is not offered for editing, so its row is hidden after the number is filled
  // in. The first argument differs by rule: 0 for the page join, 1 for the animation and error
  // joins, 2 for the dynamic path join.
  if (document && document->IsProtectedJoin(0, join))
    m.SetRowVisible(page->IsSubpage() ? setting::SubpageRows + setting::Join : setting::PageRows + setting::Join, item,
                    0, 1);
}

void CPropertyGridManager::Rules::ReadSettingTitle(CPropertyGridManager&, CPrjItem* page, CProperty* row, CPrjDoc*,
                                                   int) {
  CPageData* data = page->GetPageData();
  row->SetValue(data->m_strTitle);
}

void CPropertyGridManager::Rules::ReadSettingSizes(CPropertyGridManager& m, CPrjItem* page, CProperty* row,
                                                   CPrjDoc* document, int n) {
  CPageData* data = page->GetPageData();
  const bool systemBar = page->IsSystemBar() != 0;
  const int item = row->GetItemNumber();
  const CString panelType = document ? document->GetPanelType() : CString();
  // Serves the plain and the navigation rows of both directions. The window rows are read by
  // ReadSettingWindowSizes, whereas ApplySettingSizes stores all three pairs.
  const bool width = n == setting::Width || n == setting::NavigationWidth;
  row->SetValue(FormatNumber(width ? data->m_nWidth : data->m_nHeight));
  const int first = width ? setting::Width : setting::Height;
  const int navigation = width ? setting::NavigationWidth : setting::NavigationHeight;
  // The plain size row is hidden on system bars and popup windows, which show their size in the
  // window rows. On a panel with navigation the navigation row is shown instead, except for a
  // window layout; in the remaining cases the plain row is hidden.
  if (systemBar) {
    m.SetRowVisible(setting::SystemBarRows + first, item, 0, 1);
  } else if (page->IsPopupWindow()) {
    m.SetRowVisible(setting::PopupRows + first, item, 0, 1);
  } else if (pnlGetNavigation(panelType.GetString()) && !page->IsWindowLayout()) {
    m.SetRowVisible(setting::PageRows + navigation, item, 1, 1);
  } else {
    m.SetRowVisible(setting::PageRows + first, item, 0, 1);
  }
}

void CPropertyGridManager::Rules::ReadSettingWindowSizes(CPropertyGridManager&, CPrjItem* page, CProperty* row,
                                                         CPrjDoc*, int n) {
  CPageData* data = page->GetPageData();
  const bool systemBar = page->IsSystemBar() != 0;
  // The window rows carry the size on system bars and popup windows only; on other pages they stay
  // as they are.
  if (systemBar || page->IsPopupWindow())
    row->SetValue(FormatNumber(n == setting::WindowWidth ? data->m_nWidth : data->m_nHeight));
}

void CPropertyGridManager::Rules::ReadSettingGridSpacing(CPropertyGridManager& m, CPrjItem* page, CProperty* row,
                                                         CPrjDoc*, int n) {
  CPageData* data = page->GetPageData();
  const int item = row->GetItemNumber();
  const int panelCode = pnlGetPanelCode();
  const int spacing = n == setting::GridX ? data->m_nGridX : data->m_nGridY;
  // A spacing of 24 gives index 3. A GridY spacing outside the table, say 10, keeps index -1 and
  // is shown as the plain number with no choice selected.
  int index = -1;
  for (int i = 0; i < 5; ++i)
    if (kGridSpacings[i] == spacing) index = i;
  if (index >= 0) {
    SetChoice(row, index);
  } else if (n == setting::GridY) {
    row->SetSelectedIndex(-1);
    row->SetValue(FormatNumber(spacing));
  }
  if (panelCode == 11)
    m.SetRowVisible(page->IsSubpage() ? setting::SubpageRows + n : setting::PageRows + n, item, 0, 1);
}

void CPropertyGridManager::Rules::ReadSettingBackColour(CPropertyGridManager& m, CPrjItem* page, CProperty* row,
                                                        CPrjDoc*, int) {
  CPageData* data = page->GetPageData();
  const int item = row->GetItemNumber();
  // A window layout has its background row hidden, but the colour is still filled in below.
  if (page->IsWindowLayout()) m.SetRowVisible(setting::PageRows + setting::BackColour, item, 0, 1);
  FormatColorRow(row, data->m_crBack, data->m_wBack, 0);
}

void CPropertyGridManager::Rules::ReadSettingBackColourFlag(CPropertyGridManager& m, CPrjItem* page, CProperty* row,
                                                            CPrjDoc*, int) {
  CPageData* data = page->GetPageData();
  const int base = m.PageBase(page);
  const bool systemBar = page->IsSystemBar() != 0;
  const int item = row->GetItemNumber();
  // SettingOf has folded the system bar's numbers into the common ones, so the row's real id must
  // be formed again here: 40149 on a system bar, 20148 on a page.
  const int colourRow = systemBar ? setting::SystemBarRows + setting::SystemBarBackColour : base + setting::BackColour;
  if (page->IsWindowLayout()) m.SetRowVisible(setting::PageRows + setting::BackColourFlag, item, 0, 1);
  row->SetColorFlag(data->m_wBack);
  // A stored 2 is choice 1 and any other flag choice 0. Whether the colour row is shown depends on
  // the code of that choice, not its index: a code of 1 or more hides it.
  const int number = data->m_wBack == 2 ? 1 : 0;
  row->SetSelectedIndex(number);
  m.SetRowVisible(colourRow, item, row->GetChoiceCode(number) < 1, 1);
}

void CPropertyGridManager::Rules::ReadSettingCompile(CPropertyGridManager& m, CPrjItem* page, CProperty* row, CPrjDoc*,
                                                     int) {
  CPageData* data = page->GetPageData();
  const int item = row->GetItemNumber();
  // A window layout has no compile setting to show; the row is hidden and keeps its value.
  if (page->IsWindowLayout()) {
    m.SetRowVisible(page->IsSubpage() ? setting::SubpageRows + setting::Compile : setting::PageRows + setting::Compile,
                    item, 0, 1);
    return;
  }
  SetChoice(row, data->m_bCompile);
}

void CPropertyGridManager::Rules::ReadSettingRow12(CPropertyGridManager& m, CPrjItem* page, CProperty* row,
                                                   CPrjDoc* document, int) {
  CPageData* data = page->GetPageData();
  const int item = row->GetItemNumber();
  SetChoice(row, data->m_nRow12);
  // The document's first page is found by its name, and this row is hidden there. Without a
  // document the visibility is left alone.
  if (document)
    m.SetRowVisible(setting::PageRows + setting::Row12, item, data->m_strName != document->GetFirstPageName(), 1);
}

void CPropertyGridManager::Rules::ReadSettingEffects(CPropertyGridManager& m, CPrjItem* page, CProperty* row, CPrjDoc*,
                                                     int n) {
  CPageData* data = page->GetPageData();
  const int item = row->GetItemNumber();
  // Subpages and system bars have no effects, and a flip effect exists on ordinary pages only.
  if (!(KindOf(page) & (kPage | kPopup)) || (n == setting::FlipEffect && KindOf(page) != kPage)) return;
  // The flip effect and the final effect share one field, so either row changes what the other
  // would read.
  const int effect = n == setting::InitialEffect ? data->m_nInitialEffect : data->m_nFinalEffect;
  if (n == setting::FlipEffect) {
    char name[PNL_TEXT_SIZE] = {};
    // -1 defers to the project and 0 is no effect; other numbers are looked up by the panel's name
    // for them. An unknown number gives an empty text, and the index then falls back to the first
    // choice if that text is not found.
    CString text = effect == -1                                          ? CString("Use Project Setting")
                   : effect == 0                                         ? CString("None")
                   : pnlGetPageFlipEffectName(effect, name, sizeof name) ? CString(name)
                                                                         : CString();
    row->SetValue(text);
    row->SetSelectedIndex(std::max(0, row->GetChoiceIndex(text, 0)));
    // The time rows make sense only for an effect of the page's own, so both -1 and 0 hide them.
    m.SetRowVisible(setting::PageRows + setting::FlipTime, item, effect != -1 && effect != 0, 1);
    m.SetRowVisible(setting::PageRows + setting::FlipTimed, item, effect != -1 && effect != 0, 1);
    return;
  }
  const CString name = GetPageEffectName(effect, n == setting::InitialEffect ? 0 : 1);
  // For an effect without a name the row keeps what it shows.
  if (name.IsEmpty()) return;
  row->SetValue(name);
  row->SetSelectedIndex(std::max(0, row->GetChoiceIndex(name, 0)));
}

void CPropertyGridManager::Rules::ReadSettingFlipTime(CPropertyGridManager&, CPrjItem* page, CProperty* row, CPrjDoc*,
                                                      int) {
  CPageData* data = page->GetPageData();
  // The time is held in hundredths of a second, so 25 is shown as 0.25.
  if (KindOf(page) == kPage) row->SetValue(FormatHundredths(data->m_nFinalTime));
}

void CPropertyGridManager::Rules::ReadSettingFlipTimed(CPropertyGridManager& m, CPrjItem* page, CProperty* row,
                                                       CPrjDoc*, int) {
  CPageData* data = page->GetPageData();
  const int item = row->GetItemNumber();
  if (KindOf(page) != kPage) return;
  // A time of -1 stands for untimed. The time row needs more than a time: the page must also have
  // an effect of its own, neither -1 nor 0.
  row->SetSelectedIndex(data->m_nFinalTime != -1 ? 1 : 0);
  m.SetRowVisible(setting::PageRows + setting::FlipTime, item,
                  data->m_nFinalTime != -1 && data->m_nFinalEffect != -1 && data->m_nFinalEffect != 0, 1);
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySettingHighColour(CPropertyGridManager& m,
                                                                                  CPrjItem* page, CProperty* row,
                                                                                  CPrjDoc*, int) {
  CPageData* data = page->GetPageData();
  const int item = row->GetItemNumber();
  const int index = row->GetSelectedIndex();
  const bool systemBar = page->IsSystemBar() != 0;
  const int imageBase =
      page->IsSubpage() && !systemBar && !page->IsPopupWindow() ? setting::SubpageRows : setting::PageRows;
  // The upper limit is tested only if the row has choices at all. A bad index puts the stored
  // choice back into the row, so that row and page agree after the refusal.
  if (index < 0 || (row->GetChoiceCount() > 0 && index >= row->GetChoiceCount())) {
    SetChoice(row, data->m_b16Bit ? 1 : 0);
    return Outcome::Refused;
  }
  data->m_b16Bit = index;
  m.SetRowVisible(imageBase + setting::Dithering, item, index != 0, 1);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySettingAnimationJoin(CPropertyGridManager& m,
                                                                                     CPrjItem* page, CProperty* row,
                                                                                     CPrjDoc* document, int) {
  const int item = row->GetItemNumber();
  const int number = ParseNumber(row->GetValue());
  // Null for every kind but an ordinary page, so one test below covers both a wrong kind and a
  // page without an animation.
  CAnimatedObject* animation = KindOf(page) == kPage ? page->GetBackgroundAnimation() : nullptr;
  if (!animation) return Outcome::NoRule;
  char text[100] = {};
  if (document && document->IsProtectedJoin(1, number)) {
    CString message;
    message.Format("Join %d is protected join", number);
    m.ShowMessage(message, MB_OK | MB_ICONEXCLAMATION);
    // The old join stays. Its described flag is worked out again, and the text goes both to the
    // row in the tree, found by id, and to the row passed in, which during an undo is a saved copy
    // and not the one on screen.
    const int kept = animation->GetMainJoin();
    animation->m_bPanelDescribedJoin = pnlGetJoinDescription(text, sizeof text, kept, 1) && text[0] ? 1 : 0;
    m.SetRowText(setting::PageRows + setting::AnimationJoin, item, 1, BackgroundJoinText(kept));
    row->SetValue(BackgroundJoinText(kept));
    return Outcome::Refused;
  }
  // Flag and join change together: the flag says whether the panel has a text for this number, and
  // an empty text counts as none. Effects saves both for the same reason.
  animation->m_bPanelDescribedJoin = pnlGetJoinDescription(text, sizeof text, number, 1) && text[0] ? 1 : 0;
  animation->SetMainJoin(number);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySettingAnimationImages(CPropertyGridManager&,
                                                                                       CPrjItem* page, CProperty* row,
                                                                                       CPrjDoc*, int) {
  // An image row shows its frame on the page: no edit of the page.
  CAnimatedObject* animation = KindOf(page) == kPage ? page->GetBackgroundAnimation() : nullptr;
  // The heading above the images has the same setting but no frame, so it is turned away by its
  // kind.
  if (!animation || row->GetKind() == 0) return Outcome::NoRule;
  const int frame = row->GetSubItemNumber();
  // Frames count from 0. A number outside the animation is ignored, and the page goes on showing
  // the frame it has.
  if (frame >= 0 && frame < animation->GetFrameCount()) {
    animation->m_nShownFrame = frame;
    animation->Invalidate();
  }
  return Outcome::Refused;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySettingGraphicsMode(CPropertyGridManager&,
                                                                                    CPrjItem* page, CProperty* row,
                                                                                    CPrjDoc*, int) {
  CPageData* data = page->GetPageData();
  const int index = row->GetSelectedIndex();
  CResContainer& back = data->GetResContainer();
  if (index < 0) return Outcome::Refused;
  // The inverse of ReadSettingGraphicsMode: choice 0 stores 1 and any other choice stores 2.
  back.m_nGraphicsMode = index != 0 ? 2 : 1;
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySettingDithering(CPropertyGridManager&, CPrjItem* page,
                                                                                 CProperty* row, CPrjDoc*, int) {
  CPageData* data = page->GetPageData();
  const int index = row->GetSelectedIndex();
  CResContainer& back = data->GetResContainer();
  if (index < 0) return Outcome::Refused;
  // The field holds the index itself, and any value but 0 means on. Choice 3 stores 3 here and
  // style 2; choice 0 switches dithering off and leaves the style alone, so the last one used is
  // kept.
  back.m_bDither = index != 0 ? index : 0;
  if (index != 0) back.m_nDitherStyle = index - 1;
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySettingImage(CPropertyGridManager& m, CPrjItem* page,
                                                                             CProperty* row, CPrjDoc*, int) {
  CPageData* data = page->GetPageData();
  const int item = row->GetItemNumber();
  const bool systemBar = page->IsSystemBar() != 0;
  const int panelCode = pnlGetPanelCode();
  CResContainer& back = data->GetResContainer();
  const int imageBase =
      page->IsSubpage() && !systemBar && !page->IsPopupWindow() ? setting::SubpageRows : setting::PageRows;
  CString name = row->GetValue();
  CString shortName = name;
  // With a path join set, the page is meant to show a supplied picture, which changes what
  // choosing "<None>" does below.
  const bool dynamic = data->m_nDynamicPathJoin != 0;
  if (name == "<None>") {
    // On such a page "<None>" falls back to the placeholder picture. On any other page the name is
    // emptied, which leads to ClearPageBackground.
    if (dynamic) {
      shortName = kDynamicGraphicFile;
      name = DynamicGraphicPath();
    } else {
      name.Empty();
      for (int hidden : {setting::HighColour, setting::ImageOption, setting::Dithering})
        m.SetRowVisible(imageBase + hidden, item, 0, 1);
    }
  }
  if (name.IsEmpty()) {
    ClearPageBackground(page);
  } else if (!m.BindPageBackground(page, qv::FileNameOf(name), false)) {
    // Reached when the document has no image of that name. Only a page with a path join may fall
    // back to the picture loaded from disk, and its rows are then given the name that was bound.
    if (dynamic && m.BindPageBackground(page, shortName, true)) {
      row->SetValue(shortName);
      m.SetRowText(setting::PageRows + setting::Image, item, 1, shortName);
    } else {
      // The name is kept although nothing could be bound, so the row still tells which image the
      // page asks for when it is read again.
      back.SetResourceName(qv::FileNameOf(name));
      back.SetResourceItem(nullptr, FALSE);
    }
  }
  m.SetRowVisible(imageBase + setting::Dithering, item, TakesDithering(name), 1);
  if (panelCode == 8) {
    m.SetRowVisible(imageBase + setting::ImageOption, item, 0, 1);
  } else {
    m.SetRowVisible(imageBase + setting::ImageOption, item, 1, 1);
    m.SetRowVisible(imageBase + setting::HighColour, item, 1, 1);
  }
  // Must follow the branch above, which has just shown the image option for this code.
  if (panelCode == 9) {
    m.SetRowVisible(imageBase + setting::ImageOption, item, 0, 1);
    m.SetRowVisible(imageBase + setting::Dithering, item, 0, 1);
  }
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySettingFillMode(CPropertyGridManager&, CPrjItem* page,
                                                                                CProperty* row, CPrjDoc*, int) {
  CPageData* data = page->GetPageData();
  CResContainer& back = data->GetResContainer();
  if (!(KindOf(page) & (kPage | kSubpage))) return Outcome::NoRule;
  // The text is looked up as a fill mode name, and a negative result means that the panel does not
  // know it. The page then keeps its mode.
  const int mode = pnlGetImageFillModeValue(row->GetValue().GetString(), -1);
  if (mode < 0) return Outcome::Refused;
  back.m_nFillMode = mode;
  // Written together with the fill mode, by the same mapping that ReadSettingFillMode applies: 0
  // gives 2, the others give 1.
  back.m_nGraphicsMode = mode == 0 ? 2 : 1;
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySettingDynamicPathJoin(CPropertyGridManager& m,
                                                                                       CPrjItem* page, CProperty* row,
                                                                                       CPrjDoc* document, int) {
  CPageData* data = page->GetPageData();
  const int item = row->GetItemNumber();
  const int base = m.PageBase(page);
  const int number = ParseNumber(row->GetValue());
  const bool systemBar = page->IsSystemBar() != 0;
  CResContainer& back = data->GetResContainer();
  const int imageBase =
      page->IsSubpage() && !systemBar && !page->IsPopupWindow() ? setting::SubpageRows : setting::PageRows;
  // Each kind keeps its image row under another id, and a popup window also uses another setting
  // number. The text written below must go to the row the user sees.
  const int imageRow = systemBar               ? setting::SystemBarRows + setting::Image
                       : page->IsPopupWindow() ? setting::PopupRows + setting::PopupImage
                                               : base + setting::Image;
  if (document && document->IsProtectedJoin(2, number)) {
    CString text;
    text.Format("Join %d is protected join", number);
    m.ShowMessage(text, MB_OK | MB_ICONWARNING);
    // The stored number goes back to the row in the tree and to the row passed in, which can be a
    // saved copy.
    m.SetRowText(imageBase + setting::DynamicPathJoin, item, 1, FormatNumber(data->m_nDynamicPathJoin));
    row->SetValue(FormatNumber(data->m_nDynamicPathJoin));
    return Outcome::Refused;
  }
  CString image = number != 0 ? CString(kDynamicGraphicFile) : CString();
  data->m_nDynamicPathJoin = number;
  // A page that already has a loaded picture keeps it, and only the text of the image row is
  // worked out. With "logo.bmp" bound, setting join 5 stores the 5 and leaves "logo.bmp" in the
  // row.
  if (back.GetResourceItem() && back.GetResourceItem()->GetImageResource()) {
    if (qv::FileNameOf(back.GetResourceName()).CompareNoCase(kDynamicGraphicFile) != 0)
      image = qv::FileNameOf(back.GetResourceName());
  } else {
    // Without a picture the join decides: 0 leaves image empty and clears the background, any
    // other number binds the placeholder.
    if (image.IsEmpty())
      ClearPageBackground(page);
    else
      m.BindPageBackground(page, image, true);
    // Comes after the test above, which relies on the empty text; "<None>" is meant for the row
    // only and must not reach BindPageBackground.
    if (image.IsEmpty()) image = "<None>";
  }
  m.SetRowText(imageRow, item, 1, image);
  // The default path and the dithering apply only while no join supplies the picture.
  m.SetRowVisible(base + setting::DynamicDefaultPath, item, number == 0, 1);
  m.SetRowVisible(base + setting::Dithering, item, number == 0, 1);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySettingDynamicDefaultPath(CPropertyGridManager& m,
                                                                                          CPrjItem* page,
                                                                                          CProperty* row, CPrjDoc*,
                                                                                          int) {
  CPageData* data = page->GetPageData();
  const int item = row->GetItemNumber();
  const int base = m.PageBase(page);
  const bool systemBar = page->IsSystemBar() != 0;
  const int imageRow = systemBar               ? setting::SystemBarRows + setting::Image
                       : page->IsPopupWindow() ? setting::PopupRows + setting::PopupImage
                                               : base + setting::Image;
  data->m_strDynamicDefaultPath = row->GetValue();
  CString shortName;
  // Any path at all puts the placeholder on the page, as the real picture is not loaded here; an
  // empty path removes the background. If the placeholder cannot be bound, shortName stays empty
  // and the image row shows "<None>".
  if (!row->GetValue().IsEmpty()) {
    if (m.BindPageBackground(page, kDynamicGraphicFile, true)) shortName = kDynamicGraphicFile;
  } else {
    ClearPageBackground(page);
  }
  m.SetRowText(imageRow, item, 1, shortName.IsEmpty() ? CString("<None>") : shortName);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySettingDynamicErrorJoin(CPropertyGridManager& m,
                                                                                        CPrjItem* page, CProperty* row,
                                                                                        CPrjDoc* document, int) {
  CPageData* data = page->GetPageData();
  const int item = row->GetItemNumber();
  const int number = ParseNumber(row->GetValue());
  const bool systemBar = page->IsSystemBar() != 0;
  const int imageBase =
      page->IsSubpage() && !systemBar && !page->IsPopupWindow() ? setting::SubpageRows : setting::PageRows;
  // Checked as join type 1, like the animation's join. A refusal leaves the stored number and
  // writes it back to both rows.
  if (document && document->IsProtectedJoin(1, number)) {
    CString text;
    text.Format("Join %d is protected join", number);
    m.ShowMessage(text, MB_OK | MB_ICONWARNING);
    m.SetRowText(imageBase + setting::DynamicErrorJoin, item, 1, FormatNumber(data->m_nDynamicErrorJoin));
    row->SetValue(FormatNumber(data->m_nDynamicErrorJoin));
    return Outcome::Refused;
  }
  data->m_nDynamicErrorJoin = number;
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySettingDynamicRefreshRate(CPropertyGridManager& m,
                                                                                          CPrjItem* page,
                                                                                          CProperty* row, CPrjDoc*,
                                                                                          int) {
  CPageData* data = page->GetPageData();
  const int item = row->GetItemNumber();
  const int base = m.PageBase(page);
  const int number = ParseNumber(row->GetValue());
  const bool systemBar = page->IsSystemBar() != 0;
  const int imageBase =
      page->IsSubpage() && !systemBar && !page->IsPopupWindow() ? setting::SubpageRows : setting::PageRows;
  // A rate has no sign: -5 is stored as 5. The rows are rewritten only in that case, since
  // otherwise they already show the stored number.
  const int rate = qv::propgrid::Magnitude(number);
  data->m_nRow27 = rate;
  if (number < 0) {
    m.SetRowText(imageBase == setting::SubpageRows ? setting::SubpageRows + setting::DynamicRefreshRate
                                                   : base + setting::DynamicRefreshRate,
                 item, 1, FormatNumber(rate));
    row->SetValue(FormatNumber(rate));
  }
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySettingJoin(CPropertyGridManager& m, CPrjItem* page,
                                                                            CProperty* row, CPrjDoc* document, int) {
  CPageData* data = page->GetPageData();
  const int item = row->GetItemNumber();
  const int number = ParseNumber(row->GetValue());
  // Checked before anything is stored, as join type 0. On refusal the page's present join returns
  // to the row.
  if (document && document->IsProtectedJoin(0, number)) {
    CString text;
    text.Format("Join %d is protected join", number);
    m.ShowMessage(text, MB_OK | MB_ICONWARNING);
    m.SetRowText(page->IsSubpage() ? setting::SubpageRows + setting::Join : setting::PageRows + setting::Join, item, 1,
                 FormatNumber(data->GetJoin().GetNumber()));
    row->SetValue(FormatNumber(data->GetJoin().GetNumber()));
    return Outcome::Refused;
  }
  data->GetJoin().SetNumber(number);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySettingTitle(CPropertyGridManager& m, CPrjItem* page,
                                                                             CProperty* row, CPrjDoc*, int) {
  CPageData* data = page->GetPageData();
  const int item = row->GetItemNumber();
  const int base = m.PageBase(page);
  data->m_strTitle = row->GetValue();
  m.SetRowText(base + 3, item, 1, row->GetValue());
  return Outcome::Stored;
}

// Snapping to the grid, as the grid spacing rows, is hidden on panel code 11.
void CPropertyGridManager::Rules::ReadSettingSnapToGrid(CPropertyGridManager& m, CPrjItem* page, CProperty* row,
                                                        CPrjDoc*, int) {
  SetChoice(row, page->GetPageData()->m_bSnapToGrid);
  if (pnlGetPanelCode() == 11)
    m.SetRowVisible(
        page->IsSubpage() ? setting::SubpageRows + setting::SnapToGrid : setting::PageRows + setting::SnapToGrid,
        row->GetItemNumber(), 0, 1);
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySettingSnapToGrid(CPropertyGridManager& m,
                                                                                  CPrjItem* page, CProperty* row,
                                                                                  CPrjDoc*, int) {
  // The index is stored as the flag, so choice 0 is off. With no choice selected the page keeps
  // its setting.
  const int index = row->GetSelectedIndex();
  if (index < 0) return Outcome::Refused;
  page->GetPageData()->m_bSnapToGrid = index;
  if (pnlGetPanelCode() == 11)
    m.SetRowVisible(
        page->IsSubpage() ? setting::SubpageRows + setting::SnapToGrid : setting::PageRows + setting::SnapToGrid,
        row->GetItemNumber(), 0, 1);
  return Outcome::Stored;
}

// The copy of the title row is kept hidden on every kind of page.
void CPropertyGridManager::Rules::ReadSettingTitleCopy(CPropertyGridManager& m, CPrjItem* page, CProperty* row,
                                                       CPrjDoc*, int) {
  for (int hidden : {setting::PageRows + setting::TitleCopy, setting::SubpageRows + setting::TitleCopy,
                     setting::SystemBarRows + setting::TitleCopy, setting::PopupRows + setting::TitleCopy})
    m.SetRowVisible(hidden, row->GetItemNumber(), 0, 1);
  row->SetValue(page->GetPageData()->m_strTitle);
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySettingTitleCopy(CPropertyGridManager&, CPrjItem* page,
                                                                                 CProperty* row, CPrjDoc*, int) {
  CPageData* data = page->GetPageData();
  // Writes the same field as ApplySettingTitle but updates no other row.
  data->m_strTitle = row->GetValue();
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySettingSizes(CPropertyGridManager& m, CPrjItem* page,
                                                                             CProperty* row, CPrjDoc* document, int n) {
  CPageData* data = page->GetPageData();
  const int number = ParseNumber(row->GetValue());
  const bool systemBar = page->IsSystemBar() != 0;
  const CString panelType = document ? document->GetPanelType() : CString();
  // Width and height come packed in one DWORD, width in the low word: 0x03000400 is 1024 by 768.
  const DWORD maxSize = pnlGetMaxPageSizeForPanel(panelType.GetString());
  const int panelWidth = static_cast<int>(maxSize & 0xFFFF), panelHeight = static_cast<int>(maxSize >> 16);
  const bool width = n == setting::Width || n == setting::NavigationWidth || n == setting::WindowWidth;
  // Kept to be put back into the row if the new number is turned down.
  const int stored = width ? data->m_nWidth : data->m_nHeight;
  const int limit = width ? panelWidth : panelHeight;
  const char* what = width ? "width" : "height";
  const bool window = systemBar || page->IsPopupWindow();
  CString message;
  // Numbers below 1 are refused on every kind of page. The upper limit counts only if the panel
  // reports one; a limit of 0 switches that test off.
  if (number < 1) {
    // The shorter text for system bars and popup windows uses just the first of the two arguments;
    // an extra one is ignored by the formatting.
    message.Format(window ? "Incorrect %s value has been entered."
                          : "Incorrect %s value has been entered.\nminimum %s value has been set for you",
                   what, what);
  } else if (limit > 0 && number > limit) {
    if (page->IsSubpage() && !window)
      message.Format("Sub page %s can not be bigger than panel %s.\nSub page %s has been set to page %s for you.", what,
                     what, what, what);
    else
      message.Format("The page %s %i can not be bigger than panel %s(%i).", what, number, what, limit);
  }
  // An empty message is the sign that the number passed both tests.
  if (!message.IsEmpty()) {
    m.ShowMessage(message, MB_OK);
    row->SetValue(FormatNumber(stored));
    m.RefreshPropertyRow(row);
    return Outcome::Refused;
  }
  // Both dimensions go through SetPageSize, the other one taken from the page unchanged. The size
  // is not part of Effects: an undo sends the old number through this rule again.
  if (width)
    page->SetPageSize(number, data->m_nHeight);
  else
    page->SetPageSize(data->m_nWidth, number);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySettingGridSpacing(CPropertyGridManager& m,
                                                                                   CPrjItem* page, CProperty* row,
                                                                                   CPrjDoc*, int n) {
  CPageData* data = page->GetPageData();
  const int item = row->GetItemNumber();
  const int index = row->GetSelectedIndex();
  const int panelCode = pnlGetPanelCode();
  if (index < 0) return Outcome::Refused;
  // Choice 3 stores 24, the inverse of ReadSettingGridSpacing. The test against 5 keeps the lookup
  // inside the table.
  const int spacing = index < 5 ? kGridSpacings[index] : index;
  (n == setting::GridX ? data->m_nGridX : data->m_nGridY) = spacing;
  if (panelCode == 11)
    m.SetRowVisible(page->IsSubpage() ? setting::SubpageRows + n : setting::PageRows + n, item, 0, 1);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySettingBackColour(CPropertyGridManager& m,
                                                                                  CPrjItem* page, CProperty* row,
                                                                                  CPrjDoc*, int) {
  CPageData* data = page->GetPageData();
  const int item = row->GetItemNumber();
  const int base = m.PageBase(page);
  const bool systemBar = page->IsSystemBar() != 0;
  // Only the lower three bytes, the colour itself, are stored: 0x02123456 becomes 0x123456. The
  // flag lives in m_wBack and is passed on to FormatColorRow separately.
  data->m_crBack = row->GetColor() & 0xFFFFFF;
  FormatColorRow(row, data->m_crBack, data->m_wBack, 0);
  m.SetRowValue(systemBar ? setting::SystemBarRows + setting::SystemBarBackColourFlag : base + setting::BackColourFlag,
                item, 5, 0, 0);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySettingBackColourFlag(CPropertyGridManager& m,
                                                                                      CPrjItem* page, CProperty* row,
                                                                                      CPrjDoc*, int) {
  CPageData* data = page->GetPageData();
  const int item = row->GetItemNumber();
  const int base = m.PageBase(page);
  const int index = row->GetSelectedIndex();
  const bool systemBar = page->IsSystemBar() != 0;
  if (index < 0) return Outcome::Refused;
  // The choice's code decides, not its place in the list. Any code but 0 is stored as 2, which
  // ReadSettingBackColourFlag shows as choice 1.
  const int code = row->GetChoiceCode(index);
  data->m_wBack = code != 0 ? 2 : 0;
  const int colourRow = systemBar ? setting::SystemBarRows + setting::SystemBarBackColour : base + setting::BackColour;
  m.SetRowValue(colourRow, item, 0, code, 0);
  // A colour of the page's own is needed only for a code of 0 or less, so a positive code hides
  // the colour row.
  m.SetRowVisible(colourRow, item, code <= 0, 1);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySettingCompile(CPropertyGridManager& m, CPrjItem* page,
                                                                               CProperty* row, CPrjDoc*, int) {
  CPageData* data = page->GetPageData();
  const int item = row->GetItemNumber();
  const int base = m.PageBase(page);
  const int index = row->GetSelectedIndex();
  if (index < 0) return Outcome::Refused;
  // Only switching off can be denied: index 0 together with a negative answer. The row then
  // returns to "Yes", both in the tree and in the row passed in, and the page keeps its setting.
  if (!m.CanChangePageCompile(page, row->GetValue() == "No" ? 0 : 1) && index == 0) {
    m.SetRowText(base + 4, item, 1, "Yes");
    row->SetSelectedIndex(1);
    return Outcome::Refused;
  }
  data->m_bCompile = index;
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySettingRow12(CPropertyGridManager&, CPrjItem* page,
                                                                             CProperty* row, CPrjDoc*, int) {
  CPageData* data = page->GetPageData();
  // Decided by the text, so anything but "No" counts as yes.
  data->m_nRow12 = row->GetValue() == "No" ? 0 : 1;
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySettingEffects(CPropertyGridManager&, CPrjItem* page,
                                                                               CProperty* row, CPrjDoc*, int n) {
  CPageData* data = page->GetPageData();
  // The initial effect has its own field, and any other setting sent here writes the final one.
  // The number comes from the effect's name in the row.
  if (!(KindOf(page) & (kPage | kPopup))) return Outcome::NoRule;
  (n == setting::InitialEffect ? data->m_nInitialEffect : data->m_nFinalEffect) =
      pnlGetPageEffectValue(row->GetValue().GetString());
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySettingFlipEffect(CPropertyGridManager& m,
                                                                                  CPrjItem* page, CProperty* row,
                                                                                  CPrjDoc*, int) {
  CPageData* data = page->GetPageData();
  const int item = row->GetItemNumber();
  if (KindOf(page) != kPage) return Outcome::NoRule;
  // "Use Project Setting" leaves both at -1. "None" stores effect 0 and time -1. Any other name
  // stores the panel's number for it and keeps the page's time.
  int time = -1;
  int effect = -1;
  const CString text = row->GetValue();
  if (text != "Use Project Setting") {
    effect = text == "None" ? 0 : pnlGetPageFlipEffectValue(text.GetString());
    if (text != "None") {
      // Going from one effect to another keeps the time. The row for the time appears only if
      // there is one, that is if it is not -1, while the timed row appears in any case.
      time = data->m_nFinalTime;
      m.SetRowVisible(setting::PageRows + setting::FlipTime, item, time != -1, 1);
      m.SetRowVisible(setting::PageRows + setting::FlipTimed, item, 1, 1);
    }
  } else {
    // With the project's setting in force, the page has no time of its own to edit.
    m.SetRowVisible(setting::PageRows + setting::FlipTime, item, 0, 1);
    m.SetRowVisible(setting::PageRows + setting::FlipTimed, item, 0, 1);
  }
  data->m_nFinalEffect = effect;
  data->m_nFinalTime = time;
  m.SetRowText(setting::PageRows + setting::FlipTime, item, 1, FormatHundredths(time));
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySettingFlipTime(CPropertyGridManager& m, CPrjItem* page,
                                                                                CProperty* row, CPrjDoc*, int) {
  CPageData* data = page->GetPageData();
  if (KindOf(page) != kPage) return Outcome::NoRule;
  // "0.25" gives 25. An empty result means that the text was not accepted, and TimeOutOfRange then
  // answers with the stored time at hand; the page's time is not changed.
  const std::optional<int> time = ParseHundredths(row->GetValue());
  if (!time) return TimeOutOfRange(m, row, data->m_nFinalTime);
  data->m_nFinalTime = *time;
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySettingFlipTimed(CPropertyGridManager& m,
                                                                                 CPrjItem* page, CProperty* row,
                                                                                 CPrjDoc*, int) {
  CPageData* data = page->GetPageData();
  const int item = row->GetItemNumber();
  const int index = row->GetSelectedIndex();
  if (KindOf(page) != kPage || index < 0) return Outcome::NoRule;
  // Switching on starts from 25, and switching off writes -1. The time set before is lost to this
  // rule, which is why the undo step saves the times besides the row.
  data->m_nFinalTime = index != 0 ? 25 : -1;
  m.SetRowVisible(setting::PageRows + setting::FlipTime, item, index != 0, 1);
  // The text must agree with the 25 stored above.
  m.SetRowText(setting::PageRows + setting::FlipTime, item, 1, index != 0 ? CString("0.25") : CString());
  return Outcome::Stored;
}

// ---- The images of the background animation ----------------------------------------------------------

int CPropertyGridManager::BuildImageRows(CProperty* group, CPrjItem* page, int) {
  // Builds a row for each frame of the background animation, below the group. m_frameFiles is
  // filled alongside, with the frame number as its index. Both are emptied first, so a page
  // without an animation ends with neither rows nor file names. Returns 1 only if there is an
  // animation.
  if (!group || !page) return 0;
  group->DeleteChildren();
  m_frameFiles.clear();
  const CAnimatedObject* animation = page->GetBackgroundAnimation();
  if (!animation) return 0;
  m_frameFiles.assign(static_cast<size_t>(animation->GetFrameCount()), CString());
  for (int i = 0; i < animation->GetFrameCount(); ++i) {
    const CString file = qv::propgrid::FrameFileName(animation->GetFrameName(i));
    m_frameFiles[static_cast<size_t>(i)] = file;
    CString name;
    // The label counts from 1 and the index from 0: frame 0 is "Image 1".
    name.Format("Image %d", i + 1);
    // Without a page item the row would be ignored by GetPagePropertyText and
    // ApplyPagePropertyValue, as both find the page through it.
    if (CProperty* row = AddImageItemRow(group, name, file, i)) row->SetPageItem(page);
  }
  return 1;
}

// ---- The background graphic ----------------------------------------------------------------------------

CString CPropertyGridManager::DynamicGraphicPath() {
  CString folder = qv::objects::GetProgramGraphicsFolder();
  // A separator is added only if the folder ends in neither kind of slash. An empty folder gives
  // the bare file name instead of a path from the root.
  if (!folder.IsEmpty() && folder.Right(1) != "/" && folder.Right(1) != "\\") folder += "/";
  return folder + kDynamicGraphicFile;
}

void CPropertyGridManager::ClearPageBackground(CPrjItem* page) {
  // Expects a page with data; it is not tested here, and the rules that call this have already
  // gone through that test in ApplyPageRule.
  CResContainer& back = page->GetPageData()->GetResContainer();
  back.SetResourceName(CString());
  // Unbinding lets go of the page's reference (once).
  back.SetResourceItem(nullptr, FALSE);
}

// Looks the picture up in the document by name. With placeholder set, a missing one is loaded from
// the program's graphics folder, whatever name was asked for. On false the page's background is as
// it was, so the caller can try something else.
bool CPropertyGridManager::BindPageBackground(CPrjItem* page, const CString& name, bool placeholder) {
  CPrjDoc* document = page->GetDocument();
  if (!document) return false;
  CObjectResource* item = document->FindImageResource(name, FALSE);
  if (!item && placeholder) {
    item = document->LoadImageFileResource(DynamicGraphicPath());
    if (item) AddImportName(name, 0);
  }
  if (!item) return false;
  CResContainer& back = page->GetPageData()->GetResContainer();
  // The page becomes the owner of the binding, and ClearPageBackground lets go of it again. The
  // name is set after binding and is the one asked for, not the path the file came from.
  back.BindOwnedByPage(page, item);
  back.SetResourceName(name);
  const CSize size = page->GetPageSize();
  // The picture is laid over the whole page: 800 by 600 gives the rectangle 0, 0, 800, 600.
  back.m_imagePosition = CRect(0, 0, size.cx, size.cy);
  return true;
}

// ---- Groups ----------------------------------------------------------------------------------------------

void CPropertyGridManager::DeleteChildrenButFirst(CProperty* node) {
  // Removes from the end, so the first child keeps its place; in a group list that is the
  // selector, which would otherwise have to be built again.
  if (!node) return;
  while (node->GetChildCount() > 1) node->DeleteChild(node->GetLastChild());
}

void CPropertyGridManager::RebuildPageGroupRows(CProperty* node, CPrjItem* page, BOOL useParent) {
  // A caller that holds the selector passes TRUE, because the group rows are its siblings and not
  // its children.
  if (useParent && node) node = node->GetParent();
  if (!node || !page) return;
  DeleteChildrenButFirst(node);
  for (CGroup* group = page->GetFirstGroup(); group; group = page->GetGroupAfter(group)) {
    // Groups that are not in use or have no name get no row.
    if (!group->IsInUse() || group->GetName().IsEmpty()) continue;
    CProperty* row = AddGroupItemRow(node, group->GetName(), group->GetId());
    if (!row) continue;
    row->SetPageItem(page);
    // The saved value keeps the name the row started with. ApplyGroupRows passes it to RenameGroup
    // as the old name once the visible value has been edited.
    row->SetSavedValue(group->GetName());
  }
}

// Shows the groups of the selected rows and stores their edited names. If several rows are
// selected they are all handled, and the row passed in counts only through the selection;
// otherwise it alone is used. All renames go into one step.
CPropertyGridManager::Outcome CPropertyGridManager::ApplyGroupRows(CPrjItem* page, CProperty* row) {
  std::vector<CProperty*> rows;
  if (m_pGrid) rows = m_pGrid->GetSelectedRows();
  const bool several = rows.size() > 1;
  if (!several) rows.assign(1, row);
  if (several) {
    // Everything is hidden first, so that just the selected groups are on view; each is then shown
    // with FALSE. A single group is shown with TRUE and needs no hiding here.
    page->HideAllGroups(FALSE);
    page->HideUngroupedObjects(FALSE);
  }
  auto step = std::make_unique<CActionStep>();
  for (CProperty* each : rows) {
    // Rows without a group number, which a selection may contain as well, give 0 and are skipped.
    const int groupId = each ? each->GetSubItemNumber() : 0;
    if (groupId <= 0) continue;
    page->ShowGroup(groupId, several ? FALSE : TRUE);
    CGroup* group = page->FindGroupById(groupId);
    if (!group) continue;
    const CString before = group->GetName();
    page->RenameGroup(each->GetValue(), each->GetSavedValue(), groupId);
    // The group itself is asked whether the name changed. A row that was only selected, or a name
    // that was not taken, leaves no action.
    if (group->GetName() == before) continue;
    step->AddAction(std::make_unique<CGroupNameAction>(page, groupId, before, group->GetName()));
    // The row takes the name the group ended up with, and the saved value follows so that the next
    // rename starts from it.
    each->SetValue(group->GetName());
    each->SetSavedValue(group->GetName());
  }
  // An empty step is dropped, so merely selecting a group neither adds an undo step nor marks the
  // page as modified.
  if (step->GetActionCount() > 0) {
    page->AddUndoAction(std::move(step));
    page->SetModified(TRUE);
  }
  return Outcome::Refused;  // the step (if any) is recorded here
}

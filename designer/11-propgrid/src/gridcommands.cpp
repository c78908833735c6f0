#include "qvpropgrid/gridcommands.h"
#include "qvproperties/catalogueids.h"
#include "qvpropgrid/richgridcommands.h"

#include "qvpropgrid/catalogue.h"
#include "gridmenurows.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "qvapp/app.h"
#include "qvapp/configtoollink.h"
#include "qvcore/paths.h"
#include "qvdocument/actions.h"
#include "qvdocument/joinusage.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/liststates.h"
#include "qvmodel/propstate.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/vscrolllist.h"
#include "qvundo/actionhistory.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/objectlist.h"
#include "qvdocument/pagedata.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/msgbox.h"

namespace prop = qv::propgrid::prop;

namespace qv::propgrid {

namespace {

int FrameCountOf(const CProperty* row) {
  const auto* animation = dynamic_cast<const CAnimatedObject*>(row ? row->GetOwningObject() : nullptr);
  return animation ? animation->GetFrameCount() : 0;
}

// Where a row stands, to find it again once the rows are read back.
CPropertyGridRows::RowPlace PlaceOf(const CProperty* row, int index) {
  CPropertyGridRows::RowPlace place;
  place.index = index;
  if (row) {
    place.id = row->GetPropertyId();
    place.item = row->GetItemNumber();
    place.sub = row->GetSubItemNumber();
    place.name = row->GetName();
  }
  return place;
}

// The project an object or a page belongs to (none for one of no project,
// which no tool hears of).
const CPrjDoc* ProjectOfObject(const CObject* object) {
  if (const auto* drawn = dynamic_cast<const CDrawObj*>(object))
    return dynamic_cast<const CPrjDoc*>(drawn->GetDocument());
  if (const auto* page = dynamic_cast<const CPrjItem*>(object)) return page->GetDocument();
  return nullptr;
}

// Tells a tool that drives its program about an object's change (after:
// false before the change, true once it is made). A change made in the grid
// is told as the designer's own, not as an undo or redo.
void NoticeChange(const CObject* object, bool after) {
  if (CConfigToolLink* tool = qv::document::DrivingToolOf(ProjectOfObject(object)))
    tool->NotifyPropertiesChanged(object, after ? 1 : 0, 0);
}

// Changes an object as one undo step of its page (its whole record kept
// before the change); false, with nothing recorded, when `change` leaves
// it.
bool ChangeAsOneStep(CDrawObj* object, const std::function<bool()>& change) {
  auto* page = object ? dynamic_cast<CPrjItem*>(object->GetPageItem()) : nullptr;
  if (!page) return false;
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CActionObj>(object, ACTION_EDIT_PROPERTIES));
  if (!change()) return false;
  object->Invalidate();
  page->AddUndoAction(std::move(step));
  page->SetModified(TRUE);
  return true;
}

bool IsInactiveGroup(int state) { return state == 1 || state == 3; }

// The state records of a new mode of a state group: the plain group's,
// and on panels with navigation (always for the highlighted groups) the
// highlighted group's; a slider's active and inactive lists go together.
void AddModeStates(CDrawObj& object, int state, int mode) {
  const bool navigation = object.HasHighlightedLists() && object.GetPanel().GetNavigation() != 0;
  const bool slider = object.GetClassID() == 17;
  switch (state) {
    case 1:
      object.AddPropState(mode);
      if (navigation) {
        object.CanAddHighlightedInactiveState(mode);
        if (slider) object.CanAddHighlightedActiveState(mode);
      }
      break;
    case 2:
      object.AddSecondPropState(mode);
      if (navigation) {
        object.CanAddHighlightedActiveState(mode);
        if (slider) object.CanAddHighlightedInactiveState(mode);
      }
      break;
    case 3:
      object.AddPropState(mode);
      object.CanAddHighlightedInactiveState(mode);
      if (slider) object.CanAddHighlightedActiveState(mode);
      object.SelectInactiveThemeState(mode);
      break;
    default:
      object.AddSecondPropState(mode);
      object.CanAddHighlightedActiveState(mode);
      if (slider) object.CanAddHighlightedInactiveState(mode);
      object.SelectActiveThemeState(mode);
      break;
  }
}

// Whether a video object on the two panels that switch video by mode
// rather than by state may hold modes: it may not.
bool ModesAllowedFor(const CDrawObj* object) {
  const int classId = object ? object->GetClassID() : 0;
  if (classId != 23 && classId != 24) return true;
  const auto* document = dynamic_cast<const CPrjDoc*>(object->GetDocument());
  const CString panel = document ? document->GetPanelType() : CString();
  return panel != "QLT-6X" && panel != "QLT-6IR";
}

void Detach(CProperty& node, CProperty* root) {
  node.SetOwningObject(nullptr);
  node.SetPageItem(nullptr);
  node.SetGridRoot(nullptr);
  node.SetLinkedChild(nullptr);
  node.SetRoot(root);
  for (int i = 0; i < node.GetChildCount(); ++i) Detach(*node.GetChildAt(i), root);
}

}  // namespace

bool IsGroupSelectorRow(int id) { return id == prop::GroupList || id == prop::GroupSelector || id == prop::GroupItem; }

bool IsModeRow(const CProperty& row) { return row.GetItemNumber() >= 1 && row.GetName().Left(4) == "Mode"; }

bool IsImageToReplace(const CProperty& row) {
  const CString& value = row.GetValue();
  return row.GetKind() == 6 && row.GetOwningObject() && row.OwnerClassId() != kScriptedControlClassId &&
         !value.IsEmpty() && value != "<None>";
}

CGridCommands::CGridCommands(CPropertyGridRows& rows, CPropertyGridManager& manager, PropertyClipboard& clipboard)
    : m_rows(rows),
      m_manager(manager),
      m_clipboard(clipboard),
      m_rich(std::make_unique<CRichGridCommands>(rows, manager)) {}

CGridCommands::~CGridCommands() = default;

CProperty* CGridCommands::SelectedProperty(int* line) const {
  const int index = m_rows.GetSelectedRow();
  const GridRow* row = m_rows.GetRow(index);
  if (line) *line = row ? m_rows.GetRowIndex(index) : -1;
  return row ? row->property : nullptr;
}

CPrjDoc* CGridCommands::DocumentOf(const CProperty* property) const {
  if (!property) return nullptr;
  if (CDrawObj* owner = property->GetOwningObject()) return dynamic_cast<CPrjDoc*>(owner->GetDocument());
  // A rich page's control keeps its rows in its page's container.
  if (RichControlOf(property)) return RichPageOf(property)->GetDocument();
  CPrjItem* page = property->GetPageItem();
  return page && m_manager.GetCurrentPage() == page ? page->GetDocument() : nullptr;
}

std::vector<GridMenuEntry> CGridCommands::BuildMenu(bool imagePreview) const {
  return BuildGridMenu(MenuContext(imagePreview));
}

GridMenuContext CGridCommands::MenuContext(bool imagePreview) const {
  GridMenuContext context;
  context.imagePreview = imagePreview;
  context.checkBoxes = m_manager.IsCheckBoxMode() != 0;
  context.applyMode = m_manager.IsApplyMode() != 0;
  context.row = SelectedProperty(&context.line);
  context.pasteAccepted = CanPaste();
  context.frameCount = FrameCountOf(context.row);
  CDrawObj* owner = context.row ? context.row->GetOwningObject() : nullptr;
  context.singleObject = owner && m_manager.GetSelectionCount() <= 1;
  context.modesAllowed = ModesAllowedFor(owner);
  context.modeJoin = GetModeJoinValue(context.row);
  m_rich->FillMenuContext(context);
  return context;
}

int GetModeJoinValue(const CProperty* row) {
  const int state = row ? row->GetStateNumber() : 0;
  const CProperty* parent = row ? row->GetParent() : nullptr;
  if (state < 1 || state > 4 || !parent) return 0;
  const CProperty* join = nullptr;
  for (int i = 0; i < parent->GetChildCount() && !join; ++i) {
    const CProperty* child = parent->GetChildAt(i);
    if (child->GetPropertyId() == prop::ModeJoin + CPropertyGridManager::GetStateOffset(state) &&
        child->GetItemNumber() == 0)
      join = child;
  }
  return join ? std::atoi(join->GetValue().GetString()) : 0;
}

// ---- Copy and paste ------------------------------------------------------------------------------------------

bool CGridCommands::Copy() {
  // The rows in list order: the first decides whether anything is copied;
  // the grid's first row (the whole tree) is no row of several.
  const std::vector<int> selected = m_rows.GetSelectedIndexes();
  std::vector<CProperty*> copied;
  for (int index : selected)
    if (const GridRow* row = m_rows.GetRow(index); row && row->property && m_rows.GetRowIndex(index) != 0)
      copied.push_back(row->property);
  const GridRow* first = selected.empty() ? nullptr : m_rows.GetRow(selected.front());
  const int line = first ? m_rows.GetRowIndex(selected.front()) : -1;
  CProperty* property = first ? first->property : nullptr;
  m_clipboard.rowsCopied = static_cast<int>(selected.size());
  if (!property || line == 0 || !property->IsVisible()) return false;
  CPrjDoc* document = DocumentOf(property);
  if (!document) return false;
  m_clipboard.document = document;
  // A scripted control's script is asked before its rows are pasted.
  const bool scripted = property->OwnerClassId() == kScriptedControlClassId;
  m_clipboard.scriptedControl = scripted ? property->GetOwningObject() : nullptr;
  m_clipboard.scriptedKind = scripted ? property->ScriptControlKind() : CString();
  auto root = std::make_unique<CProperty>(0, "Object", nullptr, 1);
  // The copies keep their ids, items and states: a pasted group finds its
  // rows by them. Several rows are the children of a plain root, each a
  // copy of its row with the rows below it.
  if (m_clipboard.rowsCopied == 1) {
    root->CopyFrom(*property);
    root->CloneChildrenFrom(property, 1);
  } else {
    for (CProperty* row : copied) {
      auto each = std::make_unique<CProperty>(0, "Object", nullptr, 1);
      each->CopyFrom(*row);
      each->CloneChildrenFrom(row, 1);
      root->AddChild(std::move(each));
    }
  }
  // The clipboard outlives the object it was copied from: it holds no link
  // into the object's tree or page.
  Detach(*root, root.get());
  root->SetParent(nullptr);
  // The mark of a clipboard copy: only marked rows are pasted.
  root->SetCanBePasted(1);
  m_clipboard.root = std::move(root);
  return true;
}

bool CGridCommands::CanPaste() const {
  int line = -1;
  const CProperty* target = SelectedProperty(&line);
  if (!target || line == 0 || !m_clipboard.root || !DocumentOf(target)) return false;
  if (RichControlOf(target)) return m_rich->CanPasteCopied(*m_clipboard.root, m_clipboard.rowsCopied);
  if (target->OwnerClassId() == kScriptedControlClassId && !RichControlOf(target))
    return m_clipboard.root->CanPasteOnScript(target, CopiedScriptedControl(), m_clipboard.scriptedKind);
  return m_clipboard.root->CanPasteRow(target, qv::document::PanelOf(DocumentOf(target)).GetPanelCode());
}

CDrawObj* CGridCommands::CopiedScriptedControl() const {
  CDrawObj* control = m_clipboard.scriptedControl;
  CPrjDoc* document = m_clipboard.document;
  if (!control || !document) return nullptr;
  for (int i = 0; i < document->GetObjectPageCount(); ++i) {
    CObjectPage* page = document->GetObjectPageAt(i);
    CObList* objects = page ? page->GetDrawObjList() : nullptr;
    if (objects && objects->Find(control)) return control;
  }
  return nullptr;
}

bool CGridCommands::Paste() {
  int line = -1;
  CProperty* target = SelectedProperty(&line);
  if (!target || line == 0) return false;
  CPrjItem* page = target->GetPageItem();
  CDrawObj* owner = target->GetOwningObject();
  if (!page && owner) page = dynamic_cast<CPrjItem*>(owner->GetPageItem());
  CPrjDoc* document = DocumentOf(target);
  if (!page || !document || !m_clipboard.root) return false;
  // Rich pages' controls take their values through their container.
  if (document->IsKelvoGraphicsProject())
    return RichControlOf(target) && m_rich->PasteCopied(*m_clipboard.root, m_clipboard.rowsCopied);
  if (owner && PasteModeRow(target, *owner)) return true;
  const CPropertyGridRows::RowPlace place = PlaceOf(target, m_rows.GetSelectedRow());
  std::vector<CDrawObj*> selected = m_manager.GetSelectedObjects();
  if (selected.empty() && owner) selected.push_back(owner);
  // A scripted control's design script hears of the pasted values and may
  // take rows away meanwhile, the pasted one among them.
  const bool scripted = owner && target->OwnerClassId() == kScriptedControlClassId;
  const CProperty* tree = scripted ? owner->GetPropertyTree() : nullptr;
  if (tree && !tree->HoldsNode(target)) tree = nullptr;  // rows of another tree stay
  m_manager.ApplyAsOneStep(page, [&] {
    m_clipboard.root->PasteNode(target);
    page->SetModified(TRUE);
    if (scripted) {
      // The script has taken the values with the paste; the grid reads the
      // control's rows again when the row went.
      if (!tree || tree->HoldsNode(target))
        m_manager.RefreshPropertyRow(target);
      else
        m_manager.UpdateObjectValues(owner);
      return;
    }
    m_manager.RefreshPropertyRow(target);
    if (owner) {
      for (CDrawObj* object : selected) {
        m_manager.ApplyTreeToObject(target, object, dynamic_cast<CPrjDoc*>(object->GetDocument()), 0);
        object->Invalidate();
      }
      if (selected.size() == 1) m_manager.UpdateObjectValues(owner);
    } else if (target->IsContainer()) {
      m_manager.ApplyVisibleRows(target, page, document, 0);
    } else {
      m_manager.ApplyPagePropertyValue(target, document);
    }
  });
  if (!owner) m_manager.RefreshTreeValues(page, 0);
  page->UpdateObjectViews(ViewUpdate::kEverything, nullptr);
  m_rows.ReadRowsAgain(place);
  return true;
}

CProperty* CGridCommands::AddListItemRow(CProperty* listRow, int item) {
  CDrawObj* object = listRow ? listRow->GetOwningObject() : nullptr;
  const int state = listRow ? listRow->GetStateNumber() : 0;
  if (!object || state < 1 || state > 4 || item < 1 || item > 99) return nullptr;
  AddModeStates(*object, state, item);
  return m_manager.CreateModeRow(listRow, state, item, 1);
}

bool CGridCommands::PasteModeRow(CProperty* target, CDrawObj& owner) {
  const CProperty* copied = m_clipboard.root.get();
  if (!copied || CPropertyGridManager::GetBasePropertyId(target) != prop::ModeList ||
      CPropertyGridManager::GetBasePropertyId(copied) != prop::ModeRow)
    return false;
  // A mode the object does not have yet is added first (its state records
  // and its row); the copied mode's rows then give their values to it.
  const int mode = copied->GetItemNumber();
  const int offset = CPropertyGridManager::GetStateOffset(target->GetStateNumber());
  if (target->FindPropertyByIdAndItem(prop::ModeRow + offset, mode, 1)) return false;
  if (mode < 1 || mode > 99) return false;
  const int id = target->GetPropertyId();
  NoticeChange(&owner, false);
  auto* page = dynamic_cast<CPrjItem*>(owner.GetPageItem());
  if (!page) return false;
  bool pasted = false;
  // One step: the object's record as it was (the new mode's state records
  // go with its undo), then what applying the pasted rows records.
  m_manager.ApplyAsOneStep(page, [&] {
    if (CActionStep* step = JointStep()) step->AddAction(std::make_unique<CActionObj>(&owner, ACTION_EDIT_PROPERTIES));
    if (!AddListItemRow(target, mode)) return;
    copied->PasteNode(target);
    m_manager.ApplyTreeToObject(target, &owner, dynamic_cast<CPrjDoc*>(owner.GetDocument()), 0);
    owner.Invalidate();
    pasted = true;
  });
  if (!pasted) return false;
  NoticeChange(&owner, true);
  page->UpdateObjectViews(ViewUpdate::kEverything, nullptr);
  ShowModeRows(owner, id, 0);
  return true;
}

bool CGridCommands::PasteFromKeyboard() {
  int line = -1;
  CProperty* target = SelectedProperty(&line);
  if (!target || line == 0 || !DocumentOf(target)) return false;
  if (!CanPaste()) {
    m_manager.Tell("Unable to paste property", MB_OK);
    return false;
  }
  return Paste();
}

// ---- Expansion ------------------------------------------------------------------------------------------------

void CGridCommands::SetAllExpanded(bool expand) {
  // Depth first: a group is opened before the groups below it are listed
  // and opened; a hidden group ends the walk of its branch.
  for (int i = 0; i < m_rows.GetRowCount();) {
    const GridRow& row = m_rows.Rows()[static_cast<size_t>(i)];
    if (row.property && !row.property->IsVisible()) {
      int end = i + 1;
      while (end < m_rows.GetRowCount() && m_rows.IsInSubtree(i, end)) ++end;
      i = end;
      continue;
    }
    if (row.group && row.collapsed == expand) m_rows.SetRowCollapsed(i, !expand);
    ++i;
  }
}

void CGridCommands::ExpandAll() {
  SetAllExpanded(true);
  m_rich->SetKelvoTreesExpanded(m_rows.GetRootProperty(), true);
}

void CGridCommands::CollapseAll() {
  // Closed from the deepest group up, so that each group closes only
  // what lies below it.
  for (int i = m_rows.GetRowCount() - 1; i >= 0; --i) {
    const GridRow& row = m_rows.Rows()[static_cast<size_t>(i)];
    bool hidden = false;
    for (int p = i; p >= 0 && !hidden; p = m_rows.Rows()[static_cast<size_t>(p)].parent) {
      const CProperty* property = m_rows.Rows()[static_cast<size_t>(p)].property;
      hidden = property && !property->IsVisible();
    }
    if (!hidden && row.group && !row.collapsed) m_rows.SetRowCollapsed(i, true);
  }
  m_rich->SetKelvoTreesExpanded(m_rows.GetRootProperty(), false);
}

// ---- Frames --------------------------------------------------------------------------------------------------

bool CGridCommands::CheckFrameLimit(const CDrawObj* object, int count) {
  const int classId = object ? object->GetClassID() : 0;
  if (classId == 32 && count > 5) {
    m_manager.Tell("Battery only allows 6 frames", MB_OK);
    return false;
  }
  if (classId == 33 && count >= 2) {
    m_manager.Tell("RF Indicator only allows 2 frames", MB_OK);
    return false;
  }
  return true;
}

bool CGridCommands::ChangeFrames(const std::function<bool(CAnimatedObject&, int& select)>& change) {
  CProperty* row = SelectedProperty();
  auto* animation = dynamic_cast<CAnimatedObject*>(row ? row->GetOwningObject() : nullptr);
  int select = -1;
  if (!animation) return false;
  NoticeChange(animation, false);
  if (!ChangeAsOneStep(animation, [&] { return change(*animation, select); })) return false;
  animation->LoadFrameResources();
  m_manager.UpdateObjectValues(animation);
  // The frame rows were built anew: the row to select is found by its place.
  const CProperty* root = m_manager.GetCurrentTree();
  const CProperty* list = root ? root->FindPropertyByName("#Frames", 1) : nullptr;
  m_rows.ReadRowsAgain(PlaceOf(list && select >= 0 ? list->GetChildAt(select) : list, m_rows.GetSelectedRow()));
  NoticeChange(animation, true);
  return true;
}

bool CGridCommands::AddBlankFrame() {
  const CProperty* row = SelectedProperty();
  if (!row || row->GetDisplayName() != "#Frames" || !CheckFrameLimit(row->GetOwningObject(), FrameCountOf(row)))
    return false;
  return ChangeFrames([](CAnimatedObject& animation, int& select) {
    animation.AddFrameName("");
    select = animation.GetFrameCount() - 1;
    return true;
  });
}

bool CGridCommands::CanAddFrames() {
  const CProperty* row = SelectedProperty();
  return row && row->GetDisplayName() == "#Frames" && dynamic_cast<CAnimatedObject*>(row->GetOwningObject()) &&
         CheckFrameLimit(row->GetOwningObject(), FrameCountOf(row));
}

bool CGridCommands::AddFrames(const std::vector<CString>& names) {
  if (names.empty() || !CanAddFrames()) return false;
  return ChangeFrames([&](CAnimatedObject& animation, int& select) {
    for (const CString& name : names) animation.AddFrameName(name);
    select = animation.GetFrameCount() - 1;
    return true;
  });
}

bool CGridCommands::DeleteFrame() {
  const CProperty* row = SelectedProperty();
  if (!row || row->GetDisplayName() != "#AnimationFrame" || !row->GetParent()) return false;
  const int k = row->GetSubItemNumber();
  return ChangeFrames([k](CAnimatedObject& animation, int& select) {
    const int count = animation.GetFrameCount();
    if (k < 0 || k >= count) return false;
    animation.RemoveFrameAt(k);
    // The last frame deleted: the one above it is selected.
    select = k + 1 == count && k > 0 ? k - 1 : k;
    if (select >= animation.GetFrameCount()) select = -1;
    return true;
  });
}

bool CGridCommands::DeleteAllFrames() {
  const CProperty* row = SelectedProperty();
  if (!row || row->GetDisplayName() != "#Frames") return false;
  return ChangeFrames([](CAnimatedObject& animation, int&) {
    if (animation.GetFrameCount() == 0) return false;
    animation.ClearFrameNames();
    return true;
  });
}

// ---- Modes ------------------------------------------------------------------------------------------------

void CGridCommands::ShowModeRows(CDrawObj& object, int id, int item) {
  m_manager.RebuildObjectRows(&object);
  CPropertyGridRows::RowPlace place;
  place.index = m_rows.GetSelectedRow();
  place.id = id;
  place.item = item;
  const CProperty* root = m_manager.GetCurrentTree();
  if (const CProperty* row = root ? root->FindPropertyByIdAndItem(id, item, 1) : nullptr)
    place = PlaceOf(row, place.index);
  m_rows.ReadRowsAgain(place);
}

bool CGridCommands::AddMode() {
  CProperty* target = SelectedProperty();
  const int state = target ? target->GetStateNumber() : 0;
  CDrawObj* object = target ? target->GetOwningObject() : nullptr;
  if (!object || state < 1 || state > 4 || CPropertyGridManager::GetBasePropertyId(target) != prop::ModeList)
    return false;
  const int join = IsInactiveGroup(state) ? object->m_nInactiveModeJoin : object->m_nActiveModeJoin;
  if (join == 0) {
    m_manager.Tell("Can't add mode. Analog Mode Join is 0.", MB_OK);
    return false;
  }
  // The list row opens, so the new mode is seen.
  const int index = m_rows.GetSelectedRow();
  if (const GridRow* row = m_rows.GetRow(index); row && row->group && row->collapsed)
    m_rows.SetRowCollapsed(index, false);
  const int mode = m_manager.GetFirstFreeModeNumber(target);
  if (mode < 1) {
    m_manager.Tell("Maximum number of modes reached.", MB_OK);
    return false;
  }
  const int id = target->GetPropertyId();
  NoticeChange(object, false);
  const bool added = ChangeAsOneStep(object, [&] {
    AddModeStates(*object, state, mode);
    return true;
  });
  if (!added) return false;
  NoticeChange(object, true);
  ShowModeRows(*object, id, 0);
  return true;
}

void CGridCommands::RemoveModeStates(CDrawObj& object, const CProperty& row, bool all) {
  const int state = row.GetStateNumber();
  const bool inactive = IsInactiveGroup(state);
  CDrawObjPropStateList* plain = inactive ? object.GetInactiveStateList() : object.GetActiveStateList();
  const int mode = all ? 0 : row.GetItemNumber();
  // The nearest mode below the deleted one is shown next.
  int lower = 0;
  for (INT_PTR i = 0; plain && i < plain->GetCount(); ++i)
    if (const CDrawObjPropState* s = plain->GetStateAt(static_cast<int>(i)); s && s->GetMode() < mode)
      lower = std::max(lower, s->GetMode());
  // The highlighted lists go with the plain ones on panels with navigation,
  // and always for the highlighted groups.
  const bool themes = object.HasHighlightedLists() && (state >= 3 || object.GetPanel().GetNavigation() != 0);
  const bool slider = object.GetClassID() == 17;
  const auto removeThemes = [&](bool inactiveList) {
    if (all)
      inactiveList ? object.RemoveHighlightedInactiveStates() : object.RemoveHighlightedActiveStates();
    else
      inactiveList ? object.RemoveHighlightedInactiveState(mode) : object.RemoveHighlightedActiveState(mode);
  };
  if (themes) {
    removeThemes(inactive);
    if (slider) removeThemes(!inactive);
  }
  if (all)
    inactive ? object.RemoveExtraPropStates() : object.RemoveExtraSecondPropStates();
  else
    inactive ? object.RemovePropState(mode) : object.RemoveSecondPropState(mode);
  const int shown = all ? 0 : lower;
  if (inactive)
    object.SelectInactiveState(shown);
  else
    object.SelectActiveState(shown);
  if (themes) {
    const auto selectTheme = [&](bool inactiveList) {
      inactiveList ? object.SelectInactiveThemeState(shown) : object.SelectActiveThemeState(shown);
    };
    selectTheme(inactive);
    if (slider) selectTheme(!inactive);
  }
}

bool CGridCommands::DeleteMode() {
  CProperty* target = SelectedProperty();
  const int state = target ? target->GetStateNumber() : 0;
  CDrawObj* object = target ? target->GetOwningObject() : nullptr;
  CProperty* parent = target ? target->GetParent() : nullptr;
  if (!object || !parent || state < 1 || state > 4 || !IsModeRow(*target)) return false;
  // The normal state is never deleted.
  const CDrawObjPropStateList* plain =
      IsInactiveGroup(state) ? object->GetInactiveStateList() : object->GetActiveStateList();
  if (!plain || plain->GetCount() < 2) return false;
  if (m_manager.Ask("This will delete this Mode permanently. Proceed?", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  const int listId = parent->GetPropertyId();
  NoticeChange(object, false);
  if (!ChangeAsOneStep(object, [&] {
        RemoveModeStates(*object, *target, false);
        return true;
      }))
    return false;
  NoticeChange(object, true);
  ShowModeRows(*object, listId, 0);
  return true;
}

bool CGridCommands::DeleteAllModes() {
  CProperty* target = SelectedProperty();
  const int state = target ? target->GetStateNumber() : 0;
  CDrawObj* object = target ? target->GetOwningObject() : nullptr;
  if (!object || !target->GetParent() || state < 1 || state > 4 ||
      CPropertyGridManager::GetBasePropertyId(target) != prop::ModeList)
    return false;
  const CDrawObjPropStateList* plain =
      IsInactiveGroup(state) ? object->GetInactiveStateList() : object->GetActiveStateList();
  if (!plain || plain->GetCount() < 2) return false;
  if (m_manager.Ask("This will delete All Modes in this state permanently. Proceed?", MB_YESNO | MB_ICONQUESTION) !=
      IDYES)
    return false;
  const int id = target->GetPropertyId();
  NoticeChange(object, false);
  if (!ChangeAsOneStep(object, [&] {
        RemoveModeStates(*object, *target, true);
        return true;
      }))
    return false;
  NoticeChange(object, true);
  ShowModeRows(*object, id, 0);
  return true;
}

// ---- Replacing an image ------------------------------------------------------------------------------------

CResourceItem* CGridCommands::GetImageToReplace() const {
  const CProperty* row = SelectedProperty();
  if (!row || !IsImageToReplace(*row)) return nullptr;
  auto* document = dynamic_cast<CPrjDoc*>(row->GetOwningObject()->GetDocument());
  return document ? document->FindResource(CResourceItem::kImage, row->GetValue()) : nullptr;
}

void CGridCommands::ImageReplaced() {
  const CProperty* row = SelectedProperty();
  CDrawObj* owner = row ? row->GetOwningObject() : nullptr;
  if (!owner) return;
  const CPropertyGridRows::RowPlace place = PlaceOf(row, m_rows.GetSelectedRow());
  m_manager.UpdateObjectValues(owner);
  m_rows.ReadRowsAgain(place);
  owner->Invalidate();
}

// ---- Check boxes ------------------------------------------------------------------------------------------

void CGridCommands::SetCheckBoxes(bool on) {
  m_manager.SetCheckBoxMode(on ? 1 : 0);
  m_rows.ReadRowsAgain(PlaceOf(SelectedProperty(), m_rows.GetSelectedRow()));
}

namespace {

void ClearTicks(CProperty& node) {
  node.SetEdited(FALSE);
  for (int i = 0; i < node.GetChildCount(); ++i) ClearTicks(*node.GetChildAt(i));
}

// The ticked rows that hold values, depth first.
void CollectTicked(CProperty& node, std::vector<CProperty*>& rows) {
  for (int i = 0; i < node.GetChildCount(); ++i) {
    CProperty& child = *node.GetChildAt(i);
    if (!child.IsVisible()) continue;
    if (child.IsContainer())
      CollectTicked(child, rows);
    else if (child.IsEdited() && !child.IsReadOnly())
      rows.push_back(&child);
  }
}

void CheckBelow(CProperty& group, bool checked, CPropertyGridManager& manager) {
  for (int i = 0; i < group.GetChildCount(); ++i) {
    CProperty& child = *group.GetChildAt(i);
    if (child.IsContainer()) CheckBelow(child, checked, manager);
    if (!child.IsVisible()) continue;
    child.SetEdited(checked ? TRUE : FALSE);
    manager.MarkChangedId(child.GetPropertyId(), checked ? 1 : 0);
  }
}

}  // namespace

void CGridCommands::SetApplyMode(bool on) {
  if (!on && !m_manager.IsApplyMode()) return;
  m_manager.SetApplyMode(on ? 1 : 0);
  m_manager.SetCheckBoxMode(on ? 1 : 0);
  if (!on) {
    for (int id : std::vector<int>(m_manager.GetChangedIds())) m_manager.MarkChangedId(id, 0);
    if (CProperty* tree = m_manager.GetCurrentTree()) ClearTicks(*tree);
  }
  m_rows.ReadRowsAgain(PlaceOf(SelectedProperty(), m_rows.GetSelectedRow()));
}

bool CGridCommands::ApplyTickedRows(CDrawObj& object) {
  CProperty* tree = m_manager.GetCurrentTree();
  if (!m_manager.IsApplyMode() || !tree || &object == m_manager.GetCurrentObject()) return false;
  auto* page = dynamic_cast<CPrjItem*>(object.GetPageItem());
  auto* document = dynamic_cast<CPrjDoc*>(object.GetDocument());
  if (!page || !document || object.GetClassID() == kScriptedControlClassId) return false;
  std::vector<CProperty*> ticked;
  CollectTicked(*tree, ticked);
  if (ticked.empty()) return false;
  NoticeChange(&object, false);
  m_manager.ApplyAsOneStep(page, [&] {
    for (CProperty* row : ticked) m_manager.ApplyPropertyValue(&object, row, document, 0, 0, 1);
    page->SetModified(TRUE);
  });
  NoticeChange(&object, true);
  // The object's views paint it whole (its place or size may be another).
  page->UpdateObjectViews(ViewUpdate::kEverything, &object);
  return true;
}

void CGridCommands::SetRowChecked(int index, bool checked) {
  const GridRow* row = m_rows.GetRow(index);
  if (!row || !row->property || !m_manager.IsCheckBoxMode()) return;
  CProperty& property = *row->property;
  property.SetEdited(checked ? TRUE : FALSE);
  m_manager.MarkChangedId(property.GetPropertyId(), checked ? 1 : 0);
  if (property.IsContainer()) CheckBelow(property, checked, m_manager);
  // A file reaches a ticked row only through ticked groups: the groups
  // above it are ticked with it.
  if (checked)
    for (CProperty* group = property.GetParent(); group && group->GetParent(); group = group->GetParent())
      group->SetEdited(TRUE);
}

// ---- Page images ----------------------------------------------------------------------------------------

namespace {

// Records a page's step and marks the page changed.
void RecordPageStep(CPrjItem& page, std::unique_ptr<CActionStep> step) {
  page.AddUndoAction(std::move(step));
  page.SetModified(TRUE);
  page.UpdateObjectViews(ViewUpdate::kEverything, nullptr);
}

// Takes the page's background animation off the page within the step (the
// action keeps it for undo) and, when `image` is the page's background
// picture, the picture with it; whether the picture went.
bool RemoveBackgroundAnimation(CPrjItem& page, CAnimatedObject* animation, const CString& image, CActionStep& step) {
  const bool background = !image.IsEmpty() && page.GetPageData()->GetResContainer().GetResourceName() == image;
  if (background) step.AddAction(std::make_unique<CActionItem>(&page, ACTION_PAGE_PROPERTIES));
  step.AddAction(std::make_unique<CActionObj>(animation, ACTION_DELETE_OBJECTS));
  if (background) CPropertyGridManager::ClearPageBackground(&page);
  return background;
}

}  // namespace

void CGridCommands::ShowPageImageRows(CPrjItem& page, int image) {
  m_manager.SetReloadFlag(1);
  m_manager.RefreshTreeValues(&page, 0);
  const CProperty* root = m_manager.GetCurrentTree();
  const CProperty* list = root ? root->FindPropertyByName("#Images", 1) : nullptr;
  const CProperty* chosen = list && image >= 0 ? list->FindChildBySubItem(image) : nullptr;
  m_rows.ReadRowsAgain(PlaceOf(chosen ? chosen : list, m_rows.GetSelectedRow()));
}

bool CGridCommands::CanAddPageImages() const {
  const CProperty* row = SelectedProperty();
  return row && row->GetDisplayName() == "#Images" && row->GetPageItem() && row->GetPageItem()->GetDocument();
}

bool CGridCommands::AddPageImages(const std::vector<CString>& names) {
  if (names.empty() || !CanAddPageImages()) return false;
  CPrjItem& page = *SelectedProperty()->GetPageItem();
  CAnimatedObject* animation = page.GetBackgroundAnimation();
  auto step = std::make_unique<CActionStep>();
  step->SetType(ACTION_PROPERTY_GRID_CHANGE);
  const bool made = animation == nullptr;
  if (made) {
    // The page's background picture becomes the first image: the page's
    // settings are kept for undo with the new animation.
    step->AddAction(std::make_unique<CActionItem>(&page, ACTION_PAGE_PROPERTIES));
    const CSize size = page.GetPageSize();
    std::unique_ptr<CDrawObj> object(CQWNObjectFactory().NewObject(25, TRUE, 0, 0, size.cx, size.cy));
    auto* fresh = dynamic_cast<CAnimatedObject*>(object.get());
    if (!fresh) return false;
    fresh->m_bPageImage = 1;
    // Its pictures are stretched over the page, whatever their size.
    fresh->SetGraphicsMode(1);
    for (const CString& name : names) fresh->AddFrameName(name);
    if (!page.AddObject(object.get())) return false;
    animation = static_cast<CAnimatedObject*>(object.release());
    // Behind every other object of the page.
    CObjectList& objects = page.GetPageData()->GetObjectList();
    if (objects.Remove(animation)) objects.AddHead(animation);
    animation->LoadFrameResources();
    step->AddAction(std::make_unique<CActionObj>(animation, ACTION_DRAW_OBJECT));
    if (!m_manager.BindPageBackground(&page, FrameFileName(animation->GetFrameName(0)), false))
      m_manager.BindPageBackground(&page, animation->GetFrameName(0), false);
  } else {
    NoticeChange(animation, false);
    step->AddAction(std::make_unique<CActionObj>(animation, ACTION_EDIT_PROPERTIES));
    for (const CString& name : names) animation->AddFrameName(name);
    animation->SetGraphicsMode(1);
    animation->LoadFrameResources();
  }
  animation->Invalidate();
  RecordPageStep(page, std::move(step));
  NoticeChange(animation, true);
  if (made) NoticeChange(&page, false);
  ShowPageImageRows(page, -1);
  return true;
}

bool CGridCommands::DeletePageImage() {
  const CProperty* row = SelectedProperty();
  CPrjItem* page =
      row && row->GetDisplayName() == "#PageMultiImages" && row->GetParent() ? row->GetPageItem() : nullptr;
  CAnimatedObject* animation = page ? page->GetBackgroundAnimation() : nullptr;
  if (!animation) return false;
  const int count = animation->GetFrameCount();
  int i = row->GetSubItemNumber();
  if (i < 0 || i >= count) return false;
  const CString removed = FrameFileName(animation->GetFrameName(i));
  NoticeChange(animation, false);
  auto step = std::make_unique<CActionStep>();
  step->SetType(ACTION_PROPERTY_GRID_CHANGE);
  step->AddAction(std::make_unique<CActionObj>(animation, ACTION_EDIT_PROPERTIES));
  animation->RemoveFrameAt(i);
  // The last image deleted: the one above it is shown.
  if (i == count - 1 && i > 0) --i;
  animation->m_nShownFrame = i < animation->GetFrameCount() ? i : 0;
  animation->LoadFrameResources();
  bool background = false;
  if (animation->GetFrameCount() == 0) {
    // The page's last image: the animation goes, and with it the page's
    // background picture when that was this image.
    background = RemoveBackgroundAnimation(*page, animation, removed, *step);
    animation = nullptr;
  } else {
    animation->Invalidate();
  }
  RecordPageStep(*page, std::move(step));
  NoticeChange(animation, true);
  if (background) NoticeChange(page, false);
  ShowPageImageRows(*page, animation ? i : -1);
  return true;
}

bool CGridCommands::DeleteAllPageImages() {
  const CProperty* row = SelectedProperty();
  CPrjItem* page = row && row->GetDisplayName() == "#Images" ? row->GetPageItem() : nullptr;
  CAnimatedObject* animation = page ? page->GetBackgroundAnimation() : nullptr;
  if (!animation) return false;
  const CString first = animation->GetFrameCount() > 0 ? FrameFileName(animation->GetFrameName(0)) : CString();
  NoticeChange(animation, false);
  auto step = std::make_unique<CActionStep>();
  step->SetType(ACTION_PROPERTY_GRID_CHANGE);
  const bool background = RemoveBackgroundAnimation(*page, animation, first, *step);
  RecordPageStep(*page, std::move(step));
  if (background) NoticeChange(page, false);
  ShowPageImageRows(*page, -1);
  return true;
}

// ---- Text items -----------------------------------------------------------------------------------------------

namespace {

constexpr int kMaxTextItems = 50;

CScrollListPropState* FirstListState(CDrawObj* list) {
  CDrawObjPropStateList* states = list ? list->GetInactiveStateList() : nullptr;
  return states ? dynamic_cast<CScrollListPropState*>(states->GetStateAt(0)) : nullptr;
}

// The row's list object when it is a scroll list (36) or a vertical
// scroll list (39).
CDrawObj* TextItemList(const CProperty* row) {
  CDrawObj* owner = row ? row->GetOwningObject() : nullptr;
  const int classId = owner ? owner->GetClassID() : 0;
  if (classId == 36 && FirstListState(owner)) return owner;
  if (classId == 39 && dynamic_cast<CVerticalScrollList*>(owner)) return owner;
  return nullptr;
}

// A scrolling list's or a vertical list's text item at the index.
CObject* TextItemAt(CDrawObj* list, int index) {
  if (auto* vertical = dynamic_cast<CVerticalScrollList*>(list)) return vertical->GetListItem(index);
  CScrollListPropState* state = FirstListState(list);
  return state ? state->GetItem(index) : nullptr;
}

}  // namespace

bool CGridCommands::ChangeTextItems(CDrawObj* list, const std::function<bool(int& select)>& change) {
  int select = -1;
  if (!ChangeAsOneStep(list, [&] { return change(select); })) return false;
  m_manager.RebuildObjectRows(list);
  // The item rows were built anew: the one to select is found by its place.
  const CProperty* root = m_manager.GetCurrentTree();
  const CProperty* items = root ? root->FindPropertyByIdAndItem(prop::ListItems, 0, 1) : nullptr;
  const CProperty* chosen = items && select >= 0 ? items->FindChildBySubItem(select) : nullptr;
  m_rows.ReadRowsAgain(PlaceOf(chosen ? chosen : items, m_rows.GetSelectedRow()));
  return true;
}

bool CGridCommands::AddRemoveListItem(bool add) {
  CProperty* count = SelectedProperty();
  if (!count || count->GetKind() != 37 || !CanAddRemoveCountedItem(*count, add)) return false;
  if (RichControlOf(count)) return m_rich->AddRemoveListItem(add);
  CProperty* root = count->GetRoot() ? count->GetRoot() : count;
  const CDrawObj* owner = count->GetOwningObject();
  // The rows let go of the tree while its rows change.
  m_rows.LoadProperties(nullptr);
  const bool changed = AddRemoveCountedItem(*count, add);
  m_rows.LoadProperties(root);
  m_rows.SetLoaded(TRUE);
  // The row the owner remembers is selected again (an object that keeps no
  // row: none is).
  m_rows.RestoreSelectedRow(owner ? owner->GetGridSelectedRow() : 0, owner ? owner->GetGridTopRow() : 0);
  return changed;
}

bool CGridCommands::AddTextItem() {
  const CProperty* row = SelectedProperty();
  CDrawObj* list = row && row->GetPropertyId() == prop::ListItems ? TextItemList(row) : nullptr;
  if (!list) return false;
  auto* vertical = dynamic_cast<CVerticalScrollList*>(list);
  CScrollListPropState* state = vertical ? nullptr : FirstListState(list);
  const int n = vertical ? vertical->GetListItemCount() : state->GetItemCount();
  if (n >= kMaxTextItems) {
    m_manager.Tell("Maximum number of Items reached.", MB_OK);
    return false;
  }
  int join = 0;
  if (!vertical) {
    auto* document = dynamic_cast<CPrjDoc*>(list->GetDocument());
    join = document ? document->Joins().GetFreeDigitalJoin(0) : 0;
    if (join < 1) {
      // The document's search has told the designer why.
      if (!document) m_manager.Tell("Maximum number of joins reached.", MB_OK);
      return false;
    }
  }
  CString text;
  text.Format("Item %d", n + 1);
  CObject* added = nullptr;
  std::function<void(int)> giveId;
  const bool changed = ChangeTextItems(list, [&](int& select) {
    if (vertical) {
      CVerticalScrollListChildItem* item = vertical->InsertListItem(n);
      if (!item) return false;
      item->m_strText = text;
      item->m_nDigitalJoin = 0;
      item->m_strPageFlip = "(None)";
      item->m_strItemTemplateData = "";
      item->m_nSerialJoin = 0;
      added = item;
      giveId = [item](int id) { item->SetUniqueId(id); };
    } else {
      CScrollListChildItem* item = state->InsertItem(n);
      if (!item) return false;
      item->m_strText = text;
      item->m_nNumber = join;
      item->m_strExtra1 = "(None)";
      item->m_strExtra2 = "";
      added = item;
      giveId = [item](int id) { item->SetUniqueId(id); };
    }
    select = n;
    return true;
  });
  // The configuration tool keeps the items apart by an id of their own,
  // and hears of the new item and its join.
  CConfigToolLink* link = qv::document::ToolLinkOf(ProjectOfObject(list));
  if (changed && link && added) {
    if (auto* document = dynamic_cast<CPrjDoc*>(list->GetDocument())) giveId(document->AllocateObjectId());
    link->NotifyObjectJoinAdded(added, 1, 0, 1);
    link->NotifyObjectJoinAdded(nullptr, 1, 0, 1);
  }
  return changed;
}

bool CGridCommands::DeleteAllTextItems() {
  const CProperty* row = SelectedProperty();
  CDrawObj* list = row && row->GetPropertyId() == prop::ListItems ? TextItemList(row) : nullptr;
  if (!list) return false;
  auto* vertical = dynamic_cast<CVerticalScrollList*>(list);
  CScrollListPropState* state = vertical ? nullptr : FirstListState(list);
  const int count = vertical ? vertical->GetListItemCount() : state->GetItemCount();
  if (count == 0) return false;
  // The configuration tool hears of every item going, then of the end.
  CConfigToolLink* link = qv::document::ToolLinkOf(ProjectOfObject(list));
  if (link)
    for (int i = 0; i < count; ++i) link->NotifyObjectDeleted(TextItemAt(list, i), 0);
  const bool changed = ChangeTextItems(list, [&](int&) {
    if (vertical)
      vertical->RemoveAllListItems();
    else
      state->RemoveAllItems();
    return true;
  });
  if (link) link->NotifyObjectDeleted(nullptr, 0);
  return changed;
}

bool CGridCommands::DeleteTextItem() {
  const CProperty* row = SelectedProperty();
  CDrawObj* list = row && row->GetPropertyId() == prop::ListItemGroup ? TextItemList(row) : nullptr;
  if (!list) return false;
  auto* vertical = dynamic_cast<CVerticalScrollList*>(list);
  CScrollListPropState* state = vertical ? nullptr : FirstListState(list);
  const int i = row->GetSubItemNumber();
  const int n = vertical ? vertical->GetListItemCount() : state->GetItemCount();
  if (i < 0 || i >= n) return false;
  CConfigToolLink* link = qv::document::ToolLinkOf(ProjectOfObject(list));
  if (link) link->NotifyObjectDeleted(TextItemAt(list, i), 0);
  const bool changed = ChangeTextItems(list, [&](int& select) {
    if (vertical)
      vertical->RemoveListItem(i);
    else
      state->RemoveItemAt(i);
    // The item now in its place, else the one above, else the list row.
    select = i < n - 1 ? i : i - 1;
    return true;
  });
  if (link) link->NotifyObjectDeleted(nullptr, 0);
  return changed;
}

// ---- Dragging rows -------------------------------------------------------------------------------------------

bool CGridCommands::CanDragRow(int index) const {
  const GridRow* row = m_rows.GetRow(index);
  if (!row || !row->property || row->parent < 0) return false;
  // A rich control's list items move within their list.
  if (RichControlOf(row->property))
    return IsListItem(row->property) && row->property->GetAttributes().Find("Theme") < 0;
  if (!row->property->CanDrag()) return false;
  // A scripted control's script has said yes.
  if (row->property->OwnerClassId() == kScriptedControlClassId) return true;
  // Only the entries whose lists the grid reorders: an animation's frames
  // (a battery's or an RF indicator's frames stand for fixed levels).
  CDrawObj* owner = row->property->GetOwningObject();
  const int classId = owner ? owner->GetClassID() : 0;
  switch (row->property->GetPropertyId()) {
    case prop::Frame: return dynamic_cast<CAnimatedObject*>(owner) && classId != 32 && classId != 33;
    case prop::ListItemGroup:
      // A scrolling list's or a vertical list's text items.
      return TextItemList(row->property) != nullptr && row->property->GetSubItemNumber() >= 0;
    case prop::PageImageItem: {
      // The images of a page's background animation.
      const CPrjItem* page = row->property->GetPageItem();
      const CAnimatedObject* animation = page ? page->GetBackgroundAnimation() : nullptr;
      const int at = row->property->GetSubItemNumber();
      return animation && at >= 0 && at < animation->GetFrameCount();
    }
    default: return false;
  }
}

bool CGridCommands::CanDropRow(int dragged, int target) const {
  const GridRow* from = m_rows.GetRow(dragged);
  const GridRow* to = m_rows.GetRow(target);
  if (!CanDragRow(dragged) || !to || !to->property || dragged == target || from->parent == target) return false;
  if (m_rows.IsInSubtree(dragged, target)) return false;
  if (RichControlOf(from->property)) return m_rich->CanDropListItem(from->property, to->property);
  // A scripted control's script decides where its rows may be dropped.
  if (from->property->OwnerClassId() == kScriptedControlClassId) return from->property->CanDrop(to->property);
  return from->property->CanDrop(to->property) && from->property->GetParent() == to->property->GetParent();
}

bool CGridCommands::DropRow(int dragged, int target) {
  if (!CanDropRow(dragged, target)) return false;
  CProperty* src = m_rows.GetRow(dragged)->property;
  CProperty* dst = m_rows.GetRow(target)->property;
  if (RichControlOf(src)) return m_rich->MoveListItem(src, dst);
  // A scripted control's script does with the drop what its rows mean.
  if (src->OwnerClassId() == kScriptedControlClassId) {
    CDrawObj* control = src->GetOwningObject();
    const CPropertyGridRows::RowPlace place = PlaceOf(dst, target);
    // A driving tool hears of the control before and after the drop.
    NoticeChange(control, false);
    const bool dropped = ChangeAsOneStep(control, [&] { return src->DropOnScript(dst) != 0; });
    if (dropped) m_rows.ReadRowsAgain(place);
    NoticeChange(control, true);
    return dropped;
  }
  if (src->GetPropertyId() == prop::ListItemGroup)
    return DropTextItem(src->GetSubItemNumber(), dst->GetSubItemNumber(), src);
  if (src->GetPropertyId() == prop::PageImageItem)
    return DropPageImage(src->GetSubItemNumber(), dst->GetSubItemNumber(), src);
  auto* owner = dynamic_cast<CAnimatedObject*>(src->GetOwningObject());
  auto* page = owner ? dynamic_cast<CPrjItem*>(owner->GetPageItem()) : nullptr;
  CProperty* list = src->GetParent();
  if (!owner || !page || !list) return false;
  // The frames as the object keeps them (with their folders), in the
  // order of the rows before the move.
  std::vector<std::pair<const CProperty*, CString>> frames;
  for (int i = 0; i < list->GetChildCount(); ++i) {
    const CProperty* row = list->GetChildAt(i);
    if (row->GetPropertyId() != prop::Frame) continue;
    const int at = row->GetSubItemNumber();
    if (at < 0 || at >= owner->GetFrameCount()) return false;
    frames.emplace_back(row, owner->GetFrameName(at));
  }
  const int mode = target < dragged ? 2 : 3;
  NoticeChange(owner, false);
  ChangeAsOneStep(owner, [&] {
    std::vector<CString> names;
    src->MoveTo(dst, mode, &names);
    owner->ClearFrameNames();
    for (int i = 0; i < list->GetChildCount(); ++i)
      for (const auto& [row, name] : frames)
        if (row == list->GetChildAt(i)) owner->AddFrameName(name);
    return true;
  });
  owner->LoadFrameResources();
  const CPropertyGridRows::RowPlace place = PlaceOf(src, target);
  m_manager.UpdateObjectValues(owner);
  m_rows.ReadRowsAgain(place);
  NoticeChange(owner, true);
  return true;
}

bool CGridCommands::DropTextItem(int from, int to, const CProperty* row) {
  CDrawObj* list = TextItemList(row);
  if (!list || to < 0 || from == to) return false;
  auto* vertical = dynamic_cast<CVerticalScrollList*>(list);
  CScrollListPropState* state = vertical ? nullptr : FirstListState(list);
  const int n = vertical ? vertical->GetListItemCount() : state->GetItemCount();
  if (from < 0 || from >= n || to >= n) return false;
  // The item takes the target's place: before it when the target stands
  // higher, after it otherwise.
  if (!ChangeTextItems(list, [&](int& select) {
        if (vertical)
          vertical->MoveItem(from, to);
        else
          state->MoveItem(from, to);
        select = to;
        return true;
      }))
    return false;
  // A connected configuration tool hears where the item went.
  if (CConfigToolLink* link = qv::document::ToolLinkOf(ProjectOfObject(list))) {
    CObject* moved = vertical ? static_cast<CObject*>(vertical->GetListItem(to)) : state->GetItem(to);
    if (moved) link->NotifyChildObjectOrderChanged(moved, to);
  }
  return true;
}

bool CGridCommands::DropPageImage(int from, int to, const CProperty* row) {
  CPrjItem* page = row->GetPageItem();
  CAnimatedObject* animation = page ? page->GetBackgroundAnimation() : nullptr;
  if (!animation || from == to) return false;
  const int n = animation->GetFrameCount();
  if (from < 0 || from >= n || to < 0 || to >= n) return false;
  std::vector<CString> names;
  for (int i = 0; i < n; ++i) names.push_back(animation->GetFrameName(i));
  const CString moved = names[static_cast<size_t>(from)];
  names.erase(names.begin() + from);
  names.insert(names.begin() + to, moved);
  NoticeChange(animation, false);
  auto step = std::make_unique<CActionStep>();
  step->SetType(ACTION_PROPERTY_GRID_CHANGE);
  // The page's background picture is its first image.
  step->AddAction(std::make_unique<CActionItem>(page, ACTION_PAGE_PROPERTIES));
  step->AddAction(std::make_unique<CActionObj>(animation, ACTION_EDIT_PROPERTIES));
  animation->ClearFrameNames();
  for (const CString& name : names) animation->AddFrameName(name);
  animation->LoadFrameResources();
  if (!m_manager.BindPageBackground(page, FrameFileName(names.front()), false))
    m_manager.BindPageBackground(page, names.front(), false);
  animation->Invalidate();
  RecordPageStep(*page, std::move(step));
  NoticeChange(animation, true);
  NoticeChange(page, false);
  ShowPageImageRows(*page, to);
  return true;
}

// ---- Property files -------------------------------------------------------------------------------------------

bool CGridCommands::CanUsePropertyFile() const {
  const CProperty* property = SelectedProperty();
  return property && property->GetOwningObject();
}

bool CGridCommands::BuildPropertyFile(std::string& text) const {
  const CProperty* property = SelectedProperty();
  if (!property || !property->GetOwningObject()) return false;
  // With check boxes the ticked rows of the whole tree are written.
  const bool checked = m_manager.IsCheckBoxMode() != 0;
  if (checked && property->GetRoot()) property = property->GetRoot();
  text.clear();
  property->WritePropertyFile(text, 0, checked ? 1 : 0);
  return true;
}

CString CGridCommands::ExportPropertyFile(const CString& path) const {
  std::string text;
  if (!BuildPropertyFile(text)) return "Only an object's properties are saved to a property file.";
  std::ofstream out(qv::NativePath(path), std::ios::binary | std::ios::trunc);
  if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (out) out.close();
  if (!out) {
    CString error;
    error.Format("Unable to write the property file \"%s\".", path.GetString());
    return error;
  }
  return "";
}

CString CGridCommands::ImportPropertyFile(const CString& path) {
  std::ifstream in(qv::NativePath(path), std::ios::binary);
  std::string text;
  if (in) {
    // A file far larger than any property file is not read whole.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > static_cast<std::streamoff>(CProperty::kMaxPropertyFileBytes)) {
      CString error;
      error.Format("%s: line 0: the file is too large for a property file", path.GetString());
      return error;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (!in && !in.eof()) {
    CString error;
    error.Format("Unable to read the property file \"%s\".", path.GetString());
    return error;
  }
  return ImportPropertyText(text, path);
}

CString CGridCommands::ImportPropertyText(const std::string& text, const CString& fileName) {
  CProperty* target = SelectedProperty();
  CDrawObj* owner = target ? target->GetOwningObject() : nullptr;
  if (!owner) return "Only an object's properties are read from a property file.";
  auto* page = dynamic_cast<CPrjItem*>(owner->GetPageItem());
  auto* document = dynamic_cast<CPrjDoc*>(owner->GetDocument());
  if (!page || !document) return "Only an object's properties are read from a property file.";
  // The rows' values before the file is read: the rows it changes are the
  // ones applied to the object, each as its own edit would be (applying
  // the whole tree would write every other row too, whatever it holds).
  CProperty* root = target->GetRoot() ? target->GetRoot() : target;
  struct Held {
    CProperty* row;
    CString value;
    COLORREF colour;
    WORD flag;
    int extra;
    int selected;
  };
  std::vector<Held> held;
  std::vector<CProperty*> open{root};
  while (!open.empty()) {
    CProperty* node = open.back();
    open.pop_back();
    if (node->GetKind() != 0 && !node->IsContainer())
      held.push_back({node, node->GetValue(), node->GetColor(), node->GetColorFlag(), node->GetColorExtra(),
                      node->GetSelectedIndex()});
    for (int i = node->GetChildCount() - 1; i >= 0; --i) open.push_back(node->GetChildAt(i));
  }
  const CProperty::FileReadResult read = target->ReadPropertyFile(text, fileName);
  if (!read.error.IsEmpty()) return read.error;
  std::vector<CProperty*> changed;
  for (const Held& h : held)
    if (h.row->GetValue() != h.value || h.row->GetColor() != h.colour || h.row->GetColorFlag() != h.flag ||
        h.row->GetColorExtra() != h.extra)
      changed.push_back(h.row);
  // A value is taken as the grid takes it from the designer: one it would
  // refuse there refuses the file, which then changes nothing.
  for (CProperty* row : changed) {
    const int index = m_rows.FindRow(row);
    const CString why = index >= 0 ? m_rows.TakeOutsideValue(index) : CString();
    if (why.IsEmpty()) continue;
    for (const Held& h : held) {
      h.row->SetValue(h.value);
      h.row->SetColor(h.colour);
      h.row->SetColorFlag(h.flag);
      h.row->SetColorExtra(h.extra);
      h.row->SetSelectedIndex(h.selected);
    }
    return fileName + ": " + why + "; nothing was read";
  }
  const CPropertyGridRows::RowPlace place = PlaceOf(target, m_rows.GetSelectedRow());
  // A tool that drives the program hears of the object before its values
  // change and once they have.
  NoticeChange(owner, false);
  m_manager.ApplyAsOneStep(page, [&] {
    for (CProperty* row : changed) m_manager.ApplyPropertyValue(owner, row, document, 0, 0, 1);
  });
  owner->Invalidate();
  m_manager.UpdateObjectValues(owner);
  m_rows.ReadRowsAgain(place);
  NoticeChange(owner, true);
  return "";
}

}  // namespace qv::propgrid

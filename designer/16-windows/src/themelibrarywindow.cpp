// The theme library dialog, its three pages and the theme and style name
// dialogs: each moves values between its XRC controls and its model; the
// previews and the sample layout picture are drawn through the raster
// layer and only blitted here.
#include "qvwindows/themelibrarywindows.h"

#include <wx/dcclient.h>
#include <wx/dirdlg.h>
#include <wx/menu.h>
#include <wx/filedlg.h>
#include <wx/notebook.h>
#include <wx/settings.h>

#include "qvapp/appmsgbox.h"
#include "qvdocument/prjdoc.h"
#include "qvgdi/cdc.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/pathname.h"
#include "qvshell/objectdefaults.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/themeconvertini.h"
#include "qvthemes/themelibdialog.h"
#include "qvthemes/themelibpages.h"
#include "qvthemes/thememgr.h"
#include "qvthemes/thememgrdialog.h"
#include "qvthemes/themenamedialogs.h"
#include "qvuiwx/icons.h"
#include "qvwindows/pickers.h"
#include "qvwindows/surface.h"
#include "qvwindows/windowdialogs.h"
#include "qvwinmodels/themestylemenu.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"

#include "themestyledialogwindows.h"

#include "treemenupopup.h"
#include "wxtext.h"

namespace qv::windows {

namespace {

using qv::themes::CThemeDlgModel;
using qv::themes::CThemeLibDialogModel;
using qv::themes::StateButton;
using StyleRef = qv::themes::CThemeStylePageModel::StyleRef;

// Paints a picture of the raster layer into a window: white, then what
// draw puts into the window's client rectangle.
void PaintThroughRaster(wxWindow* window, const std::function<void(CDC&, const CRect&)>& draw) {
  // The paint DC is made before the size check because a paint handler must create one even when
  // it draws nothing; on Windows the area would otherwise stay invalid and paint events would keep
  // coming.
  wxPaintDC dc(window);
  const wxSize size = window->GetClientSize();
  // A window squeezed to nothing has no picture to make: a client size of 0 x 20 leaves here,
  // before a raster surface is asked for.
  if (size.x <= 0 || size.y <= 0) return;
  const wxImage picture = DrawToImage(size.x, size.y, [&](HDC hdc) {
    CDC surface(hdc);
    draw(surface, CRect(0, 0, size.x, size.y));
  });
  // The finished picture covers the whole client area in one step. The callers set
  // wxBG_STYLE_PAINT, so no background is erased first and the window doesn't flicker.
  dc.DrawBitmap(wxBitmap(picture), 0, 0);
}

// The folder browser of the theme dialogs, starting in the library folder
// unless that lies on the network; empty for Cancel.
CString BrowseThemeFolder(wxWindow* parent, const CString& title, const CString& start) {
  CString folder = start;
  // Both spellings of a network path are caught by their first two characters: "//server/themes"
  // becomes empty, and the browser then gets no starting folder.
  if (folder.Left(2) == "\\\\" || folder.Left(2) == "//") folder.Empty();
  // Trailing separators are cut one at a time, "/themes//" to "/themes". The length test keeps the
  // last character, so the root "/" stays "/" and doesn't turn into an empty path.
  while (folder.GetLength() > 1 && (folder.Right(1) == "/" || folder.Right(1) == "\\"))
    folder = folder.Left(folder.GetLength() - 1);
  wxDirDialog dialog(parent, U(title), U(folder), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return CString();
  const CString chosen = A(dialog.GetPath());
  // OK with an empty path is reported here, and the empty string then goes back, which the caller
  // can't tell from Cancel.
  if (chosen.IsEmpty()) AppMessageBox("Failed to get directory", MB_ICONERROR);
  return chosen;
}

// ---- Style ------------------------------------------------------------------------------------------------

// The theme's styles by object type; a click on a style shows it in the
// preview, in the state its buttons choose.
class CThemeDefPage : public CThemeDefPageBase, public CThemeStyleTreeHost {
 public:
  // The style dialogs keep the graphic files' folder in the settings file
  // ini.
  CThemeDefPage(wxWindow* parent, qv::themes::CThemeStylePageModel& model, const CString& ini,
                std::function<void(int)> help)
      : CThemeDefPageBase(parent), m_model(model), m_ini(ini), m_help(std::move(help)) {
    m_preview->SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The model draws the preview anew at each paint, so a change to the style needs only a
    // Refresh of this window to become visible.
    m_preview->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      PaintThroughRaster(m_preview, [this](CDC& dc, const CRect& rect) { m_model.DrawPreview(dc, rect); });
    });
    const std::pair<wxRadioButton*, StateButton> buttons[] = {{m_inactiveState, StateButton::kInactive},
                                                              {m_activeState, StateButton::kActive},
                                                              {m_hiInactiveState, StateButton::kHiInactive},
                                                              {m_hiActiveState, StateButton::kHiActive}};
    // The init-capture copies the state into each handler: C++17 lets no lambda capture a
    // structured binding directly, and a reference into the local array would dangle once the
    // constructor returns.
    for (const auto& [button, state] : buttons)
      button->Bind(wxEVT_RADIOBUTTON, [this, state = state](wxCommandEvent&) {
        m_model.ChooseState(state);
        UpdateControls();
      });
    // The tick goes straight to the model. Whether the box can be clicked at all is decided in
    // UpdateControls, which disables it for a read-only theme.
    m_replaceGraphics->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      m_model.SetReplaceGraphics(m_replaceGraphics->GetValue() ? TRUE : FALSE);
    });
    // Several styles can be selected (Ctrl and Shift with the click); the
    // style commands act on all of them and the scroll bar beside the
    // preview steps through them.
    m_styleTree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& event) {
      // Reload, ReloadSelecting and SetReadOnly change the tree's selection item by item. Without
      // this test each step would hand the model a half-made selection, or one read while the
      // items are being deleted.
      if (m_filling) return;
      // The item whose selection changed becomes the one previewed, provided it is still selected
      // afterwards; TakeSelection checks that.
      TakeSelection(event.GetItem());
    });
    // AssignImageList hands the list over to the tree, which deletes it; SetImageList would leave
    // it to this page.
    m_styleTree->AssignImageList(MakeThemeTreeImages());
    // A range of 101 with a thumb of 1 gives the positions 0 to 100. The range is set only here;
    // UpdateControls moves just the thumb.
    m_previewScroll->SetScrollbar(0, 1, 101, 10);
    // Line and page steps are the same single step to the next or previous style. Dragging and
    // letting go of the thumb both go to the position the event carries.
    const std::pair<wxEventTypeTag<wxScrollEvent>, int> steps[] = {
        {wxEVT_SCROLL_LINEUP, CThemeDlgModel::kScrollUp},     {wxEVT_SCROLL_LINEDOWN, CThemeDlgModel::kScrollDown},
        {wxEVT_SCROLL_PAGEUP, CThemeDlgModel::kScrollUp},     {wxEVT_SCROLL_PAGEDOWN, CThemeDlgModel::kScrollDown},
        {wxEVT_SCROLL_TOP, CThemeDlgModel::kScrollTop},       {wxEVT_SCROLL_BOTTOM, CThemeDlgModel::kScrollBottom},
        {wxEVT_SCROLL_THUMBTRACK, CThemeDlgModel::kScrollTo}, {wxEVT_SCROLL_THUMBRELEASE, CThemeDlgModel::kScrollTo}};
    for (const auto& [type, step] : steps)
      m_previewScroll->Bind(type, [this, step = step](wxScrollEvent& event) {
        // The model moves on to another style first; ShowCaret then asks it which one that is and
        // brings the tree and the controls into line.
        m_model.Scroll(step, event.GetPosition());
        ShowCaret();
      });
    // The style edits: the item's context menu, renaming in place, keys.
    m_styleTree->Bind(wxEVT_TREE_ITEM_MENU, [this](wxTreeEvent& event) {
      // The item is invalid when the menu was asked for over no item. Both branches below are
      // skipped then, and the menu works on the selection as it is.
      const wxTreeItemId item = event.GetItem();
      // An item outside the selection becomes the selection; within it,
      // the item clicked is the one previewed.
      if (item.IsOk() && !m_styleTree->IsSelected(item)) {
        // SelectItem sends the selection event, whose handler passes the new selection to the
        // model before the menu is built from it.
        m_styleTree->UnselectAll();
        m_styleTree->SelectItem(item);
      } else if (item.IsOk()) {
        // The selection doesn't change here, so no event comes; the model is told directly that
        // this item is now the one previewed.
        TakeSelection(item);
      }
      ShowContextMenu(event.GetPoint(), item);
    });
    // A double click on a style shows all its properties; on a kind or the
    // root the tree opens or closes the item. With Ctrl or Shift held it
    // does nothing.
    // (The toolkit may take two quick clicks on two items for a double
    // click: those stay two clicks.)
    m_styleTree->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
      int flags = 0;
      // Remembered for the double click handler, which compares the item it is given with the one
      // pressed first. The flags are needed by the call and not looked at.
      m_pressed = m_styleTree->HitTest(event.GetPosition(), flags);
      event.Skip();
    });
    m_styleTree->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& event) {
      int flags = 0;
      const wxTreeItemId item = m_styleTree->HitTest(event.GetPosition(), flags);
      // The double click is left to the tree when a key is held, when its two clicks hit different
      // items, when it isn't on a style, or when it misses the label and the picture. IsStyleItem
      // also turns down an invalid item.
      if (event.ControlDown() || event.ShiftDown() || item != m_pressed || !IsStyleItem(item) ||
          !(flags & (wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMICON))) {
        // The refused double click counts as a press on its item. Click A, then quickly B: the
        // event names B while m_pressed is A, so B is recorded, and a further double click on B is
        // accepted.
        m_pressed = item;
        event.Skip();
        return;
      }
      // A style outside the selection replaces it. A style within a selection of several leaves
      // the others selected and only becomes the one previewed.
      if (!m_styleTree->IsSelected(item)) {
        m_styleTree->UnselectAll();
        m_styleTree->SelectItem(item);
      }
      // Called in either case: if the item was selected already, no selection event has told the
      // model to preview it.
      TakeSelection(item);
      // After the click's own handling is over.
      CallAfter([this] { ShowProperties(); });
    });
    m_styleTree->Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, [this](wxTreeEvent& event) {
      // Names can be edited on styles only. The root and the kinds are refused, and so is
      // everything in a read-only theme.
      if (m_readOnly || !IsStyleItem(event.GetItem())) event.Veto();
    });
    m_styleTree->Bind(wxEVT_TREE_END_LABEL_EDIT, [this](wxTreeEvent& event) {
      // Escape in the edit box ends here; the label and the model keep the old name.
      if (event.IsEditCancelled()) return;
      // The tree takes over the new label only after this event, so the item's text is still the
      // old name and the event carries the new one. The kind is needed as well, because a style is
      // looked up by kind and name.
      const CString category = A(m_styleTree->GetItemText(m_styleTree->GetItemParent(event.GetItem())));
      const CString from = A(m_styleTree->GetItemText(event.GetItem()));
      const CString to = A(event.GetLabel());
      // When the model refuses the name, the veto makes the tree keep the old label, so tree and
      // model go on agreeing.
      if (!m_model.RenameStyle(category, from, to)) {
        event.Veto();
        return;
      }
      // The tree is read again once the edit has ended.
      CallAfter([this, category, to] { ReloadAt(category, to); });
    });
    m_styleTree->Bind(wxEVT_TREE_KEY_DOWN, [this](wxTreeEvent& event) {
      const int key = event.GetKeyCode();
      // With Ctrl held a letter can arrive as itself or as its control code, the letter's place in
      // the alphabet: Ctrl+R as 'R' or as 18. Each test below takes both forms.
      const bool control = event.GetKeyEvent().ControlDown();
      if (key == WXK_DELETE)
        RunKey(themestyle::kDelete);
      else if (control && (key == 'A' || key == 1))
        RunKey(themestyle::kAdd);
      else if ((control && (key == 'R' || key == 18)) || key == WXK_F2)
        RunKey(themestyle::kRename);
      else if (control && (key == 'C' || key == 3))
        RunKey(themestyle::kCopy);
      else if (control && (key == 'V' || key == 22))
        RunKey(themestyle::kPaste);
      else if (control && (key == 'X' || key == 24))
        return;  // nothing is cut from a theme
      else
        event.Skip();
    });
  }
  // The theme's tree again with the style item selected (the root for an
  // empty style).
  void ReloadAt(const CString& category, const CString& style) override {
    // Reload leaves the root selected. If the item isn't found below, that is how the tree stays.
    Reload();
    // With an empty style FindItem returns the kind's own item, so the kind is selected and, being
    // no style, isn't previewed.
    const wxTreeItemId item = FindItem(category, style);
    if (!item.IsOk()) return;
    m_styleTree->EnsureVisible(item);
    m_styleTree->UnselectAll();
    // m_filling is off again by now, so this selection reaches the model through the tree's own
    // event, unlike the many selections in ReloadSelecting.
    m_styleTree->SelectItem(item);
    m_styleTree->SetFocusedItem(item);
  }
  // The theme's tree again with these styles selected, the first previewed
  // (a copy: reading the tree again empties the model's selection).
  void ReloadSelecting(std::vector<StyleRef> styles) override {
    Reload();
    m_styleTree->UnselectAll();
    // The items are selected with the handler silenced and passed on once, by TakeSelection at the
    // end. With three styles the model gets one list of three and not lists of one, two and three.
    m_filling = true;
    for (const StyleRef& ref : styles) {
      const wxTreeItemId item = FindItem(ref.category, ref.style);
      // A name that the rebuilt tree doesn't hold is passed over; the remaining styles are still
      // selected.
      if (!item.IsOk()) continue;
      m_styleTree->EnsureVisible(item);
      m_styleTree->SelectItem(item);
    }
    m_filling = false;
    // Invalid for an empty list, or when the first name isn't in the tree. TakeSelection then
    // matches no item with it and keeps the style the model names.
    const wxTreeItemId first =
        styles.empty() ? wxTreeItemId() : FindItem(styles.front().category, styles.front().style);
    if (first.IsOk()) m_styleTree->SetFocusedItem(first);
    TakeSelection(first);
  }
  // The theme's tree and the preview again (nothing selected).
  void Reload() {
    // Set before the old items go and cleared after the root is selected: deleting and selecting
    // both can send selection events while the tree is only partly filled.
    m_filling = true;
    // The model reads the theme first; the enabled state, the root's text and the categories used
    // below all come from this reading.
    m_model.Rebuild();
    m_styleTree->DeleteAllItems();
    // A theme without styles leaves the tree empty and disabled.
    if (m_model.IsTreeEnabled()) {
      const wxTreeItemId root = m_styleTree->AddRoot(U(m_model.GetRootText()), kThemeImageRoot);
      for (const auto& category : m_model.GetCategories()) {
        const wxTreeItemId item = m_styleTree->AppendItem(root, U(category.name), kThemeImageKind);
        m_styleTree->SetItemImage(item, kThemeImageKindOpen, wxTreeItemIcon_Expanded);
        for (const CString& style : category.styles) {
          // A kind's default style is bold, with its own picture.
          const bool isDefault = style == category.defaultStyle;
          const wxTreeItemId child =
              m_styleTree->AppendItem(item, U(style), isDefault ? kThemeImageDefaultStyle : kThemeImageStyle);
          // Bold only marks the default style for the eye. Nothing here reads it back from the
          // tree; the model remains the one who knows the default.
          if (isDefault) m_styleTree->SetItemBold(child, true);
        }
      }
      // Only the root is opened, so the kinds show closed. The root is then selected alone, which
      // means no style is chosen.
      m_styleTree->Expand(root);
      m_styleTree->UnselectAll();
      m_styleTree->SelectItem(root);
    }
    // Enables the tree again too if SetReadOnly had disabled it for the theme shown before.
    m_styleTree->Enable(m_model.IsTreeEnabled() != FALSE);
    m_filling = false;
    UpdateControls();
  }
  wxTreeCtrl* Tree() { return m_styleTree; }
  // A theme that is only looked at (the theme manager showing another
  // theme than the project's): nothing of it can be changed; every kind
  // is open and every style selected, and the scroll bar steps the
  // preview through them.
  void SetReadOnly(bool readOnly) {
    // Stored first, because the TakeSelection below ends in UpdateControls, which reads this flag
    // to disable the replace-graphics box.
    m_readOnly = readOnly;
    // A theme without styles has no root item. It takes the path at the end, where the model's
    // answer keeps the tree disabled.
    if (readOnly && m_styleTree->GetRootItem().IsOk()) {
      // As in ReloadSelecting, the many selections are made silently and handed over in one piece.
      m_filling = true;
      m_styleTree->UnselectAll();
      wxTreeItemId first;
      // Each level of the walk needs a cookie of its own; sharing one would lose the place among
      // the kinds while their styles are visited.
      wxTreeItemIdValue types;
      const wxTreeItemId root = m_styleTree->GetRootItem();
      for (wxTreeItemId type = m_styleTree->GetFirstChild(root, types); type.IsOk();
           type = m_styleTree->GetNextChild(root, types)) {
        m_styleTree->Expand(type);
        wxTreeItemIdValue styles;
        for (wxTreeItemId item = m_styleTree->GetFirstChild(type, styles); item.IsOk();
             item = m_styleTree->GetNextChild(type, styles)) {
          m_styleTree->SelectItem(item);
          // The first style of the first kind that has any becomes the one previewed, so the
          // scroll bar starts at the top of the list.
          if (!first.IsOk()) first = item;
        }
      }
      m_filling = false;
      // Opening the kinds and selecting the styles can move the view; this brings the top of the
      // tree back into sight.
      m_styleTree->ScrollTo(root);
      TakeSelection(first);
      // A disabled tree takes no clicks or keys, so the full selection stays as made. The scroll
      // bar is a control of its own and keeps working.
      m_styleTree->Disable();
      return;
    }
    // This path doesn't undo a selection of all the styles. The theme manager calls Reload before
    // SetReadOnly, and that has already rebuilt the tree.
    m_styleTree->Enable(m_model.IsTreeEnabled() != FALSE);
    UpdateControls();
  }

 private:
  // Brings all controls but the tree in line with the model. Setting a radio button, the check box
  // or the scroll bar from code sends no command event, so the handlers that call this aren't
  // entered again.
  void UpdateControls() {
    m_previewCaption->SetLabel(U(m_model.GetPreviewCaption()));
    const qv::themes::StateButtonsView states = m_model.GetStateButtons();
    m_inactiveState->Enable(states.inactiveEnabled);
    m_activeState->Enable(states.activeEnabled);
    m_hiInactiveState->Enable(states.hiInactiveEnabled);
    m_hiActiveState->Enable(states.hiActiveEnabled);
    m_inactiveState->SetValue(states.inactive);
    m_activeState->SetValue(states.active);
    m_hiInactiveState->SetValue(states.hiInactive);
    m_hiActiveState->SetValue(states.hiActive);
    // Two conditions: the theme can be changed at all, and the model allows the option for what is
    // selected.
    m_replaceGraphics->Enable(!m_readOnly && m_model.CanReplaceGraphics() != FALSE);
    m_replaceGraphics->SetValue(states.replaceGraphics);
    const qv::themes::ScrollBarView bar = m_model.GetScrollBar();
    m_previewScroll->SetThumbPosition(bar.position);
    m_previewScroll->Enable(bar.enabled != FALSE);
    // This only marks the preview for painting later. Callers that need the picture at once, while
    // another dialog is open, follow it with Update.
    m_preview->Refresh();
  }
  // The tree's selected style items, in the tree's order, to the model;
  // the item given previewed when it is one of them.
  void TakeSelection(const wxTreeItemId& caret) {
    std::vector<StyleRef> styles;
    // The fallback is the style previewed so far. If Ctrl+click takes style A out of the
    // selection, A is the caret but no longer among the selected items, so the model is given its
    // former style again.
    StyleRef shown{m_model.GetSelectedCategory(), m_model.GetSelectedStyle()};
    for (const wxTreeItemId& item : Selected()) {
      // The root and the kinds can be selected along with styles. They have no style to preview
      // and are left out of the list.
      if (!IsStyleItem(item)) continue;
      StyleRef ref{A(m_styleTree->GetItemText(m_styleTree->GetItemParent(item))), A(m_styleTree->GetItemText(item))};
      // The reference is copied before the next line moves it into the list; the other way round,
      // shown would take emptied strings.
      if (item == caret) shown = ref;
      styles.push_back(std::move(ref));
    }
    m_model.SetSelection(std::move(styles), shown);
    UpdateControls();
  }
  // The style previewed after a scroll: the tree's focus goes to it.
  void ShowCaret() {
    // The reverse way of TakeSelection: the model has chosen, and the tree follows. Only the focus
    // moves, because changing the selection would change the very list the scroll bar steps
    // through.
    const wxTreeItemId item = FindItem(m_model.GetSelectedCategory(), m_model.GetSelectedStyle());
    if (item.IsOk()) {
      m_styleTree->EnsureVisible(item);
      m_styleTree->SetFocusedItem(item);
    }
    UpdateControls();
  }

  // Every property of the style previewed, in its own dialog (a page
  // style's sheet); the preview follows each change.
  void ShowProperties() override {
    // Nothing to show for a read-only theme or when no style is current, for example with only a
    // kind selected.
    if (m_readOnly || !m_model.GetCurrentStyle()) return;
    ShowThemeStyleProperties(
        wxGetTopLevelParent(this), m_model, m_ini,
        [this] {
          // Update paints the preview at once, so each change made in the open dialog is seen
          // without waiting for the next paint event.
          UpdateControls();
          m_preview->Update();
        },
        m_help);
    // Once more after the dialog has closed, so that the controls show the state in which it left
    // the style.
    UpdateControls();
  }

  // The tree has three levels: root, kinds, styles. A style is an item whose parent is valid and
  // isn't the root; the root is ruled out first because it has no parent to ask for.
  bool IsStyleItem(const wxTreeItemId& item) const {
    if (!item.IsOk() || item == m_styleTree->GetRootItem()) return false;
    const wxTreeItemId parent = m_styleTree->GetItemParent(item);
    return parent.IsOk() && parent != m_styleTree->GetRootItem();
  }
  // A kind is a direct child of the root. The validity test comes first, since the tree can't be
  // asked for the parent of an invalid item.
  bool IsCategoryItem(const wxTreeItemId& item) const {
    return item.IsOk() && item != m_styleTree->GetRootItem() &&
           m_styleTree->GetItemParent(item) == m_styleTree->GetRootItem();
  }
  // Finds an item by the texts shown, kind first and then style, so equal style names under two
  // kinds are kept apart. The result is invalid when nothing matches, and callers test it with
  // IsOk or IsStyleItem.
  wxTreeItemId FindItem(const CString& category, const CString& style) const {
    // A theme without styles leaves the tree without a root, and there is nothing to walk through.
    if (!m_styleTree->GetRootItem().IsOk()) return wxTreeItemId();
    wxTreeItemIdValue types;
    for (wxTreeItemId type = m_styleTree->GetFirstChild(m_styleTree->GetRootItem(), types); type.IsOk();
         type = m_styleTree->GetNextChild(m_styleTree->GetRootItem(), types)) {
      if (m_styleTree->GetItemText(type) != U(category)) continue;
      // An empty style name asks for the kind itself.
      if (style.IsEmpty()) return type;
      wxTreeItemIdValue styles;
      for (wxTreeItemId item = m_styleTree->GetFirstChild(type, styles); item.IsOk();
           item = m_styleTree->GetNextChild(type, styles))
        if (m_styleTree->GetItemText(item) == U(style)) return item;
    }
    return wxTreeItemId();
  }
  std::vector<wxTreeItemId> Selected() const {
    wxArrayTreeItemIds items;
    m_styleTree->GetSelections(items);
    return std::vector<wxTreeItemId>(items.begin(), items.end());
  }
  // What the menu's rules and handlers look at: the model, the tree as
  // this page, the kinds selected and how many items are.
  ThemeStyleMenuContext MenuContext() {
    // A snapshot of the selection at this moment. It holds names and a count and no tree items, so
    // it must be taken again once the tree or its selection has changed.
    ThemeStyleMenuContext context;
    context.model = &m_model;
    context.tree = this;
    const std::vector<wxTreeItemId> selected = Selected();
    // Counts every selected item, the root and kinds included. With one kind and two of its styles
    // selected this is 3, while categories holds one name.
    context.selectedItems = static_cast<int>(selected.size());
    for (const wxTreeItemId& item : selected)
      if (IsCategoryItem(item)) context.categories.push_back(A(m_styleTree->GetItemText(item)));
    return context;
  }
  void RunKey(UINT id) {
    // Covers all the key commands in one place. The key handler has already consumed the key, so
    // in a read-only theme it simply does nothing.
    if (m_readOnly) return;
    ThemeStyleMenuContext context = MenuContext();
    RunThemeStyleKey(id, context);
  }
  void ShowContextMenu(const wxPoint& at, const wxTreeItemId& clicked) {
    if (m_readOnly) return;
    const std::vector<wxTreeItemId> selected = Selected();
    // No menu without a selection, nor when the root was clicked and is all that is selected. A
    // click on the root with other items selected still opens it.
    if (selected.empty() || (clicked == m_styleTree->GetRootItem() && selected.size() == 1)) return;
    ThemeStyleMenuContext context = MenuContext();
    const qvui::CommandRegistry& actions = ThemeStyleMenuActions();
    // The value entries and "&Set Default" are check entries, ticked or not.
    const int chosen = TrackTreeMenu(*m_styleTree, BuildThemeStyleMenu(context), at, [&actions](UINT id) {
      // Find gives null for an id the registry doesn't know; such an entry is treated as a plain
      // one.
      const qvui::CommandInfo* action = actions.Find(id);
      return action && action->kind == qvui::CommandKind::kCheck;
    });
    // The menu was closed without a choice.
    if (chosen == wxID_NONE) return;
    // The tree as it stands after the menu closed.
    context = MenuContext();
    actions.Run(static_cast<UINT>(chosen), &context);
  }

  // ---- What the menu's handlers ask of the tree ----
  void StartRename(const CString& category, const CString& style) override {
    // EditLabel only opens the edit box; the renaming itself happens in the handler for the end of
    // the edit. IsStyleItem stops a kind, which FindItem returns for an empty style, and a name
    // not found.
    const wxTreeItemId item = FindItem(category, style);
    if (IsStyleItem(item)) m_styleTree->EditLabel(item);
  }
  void ShowStyle() override { UpdateControls(); }
  // The colour picker, the font chooser or the style's dialog (its
  // graphic dialog for the graphic files) first.
  void AskStyleValue(int command) override {
    using Page = qv::themes::CThemeStylePageModel;
    // The command is looked up in the model's lists to choose the picker: colour first, then the
    // style dialogs, then the font. A command in none of them only refreshes the controls.
    if (std::find(std::begin(Page::kColourCommands), std::end(Page::kColourCommands), command) !=
        std::end(Page::kColourCommands)) {
      const Page::Colour start = m_model.GetColourStart(command);
      const std::optional<qv::pickers::ColourChoice> chosen =
          ChooseColour(wxGetTopLevelParent(this), {start.colour, start.kind, 0}, m_model.GetOfferedColourKinds(),
                       wxGetMousePosition());
      // Cancel leaves before anything is written, so the style keeps its colour. The font branch
      // below does the same.
      if (!chosen) return;
      m_model.SetColour(command, {chosen->colour, chosen->kind});
    } else if (std::find(std::begin(Page::kDialogCommands), std::end(Page::kDialogCommands), command) !=
               std::end(Page::kDialogCommands)) {
      // The dialog previews its changes on the style as they are made.
      RunThemeStyleDialog(wxGetTopLevelParent(this), m_model, m_ini, command, [this] {
        UpdateControls();
        m_preview->Update();
      });
    } else if (command == Page::kTextFontCommand) {
      const LOGFONTA start = m_model.GetFontStart();
      // The model decides which chooser fits: the limited one when built-in fonts are in use,
      // otherwise the full one. Both start from the current font and give nothing on Cancel.
      const std::optional<LOGFONTA> chosen = m_model.UsesBuiltInFonts()
                                                 ? ChooseLimitedFont(wxGetTopLevelParent(this), start, {})
                                                 : ChooseFont(wxGetTopLevelParent(this), start);
      if (!chosen) return;
      m_model.SetFont(*chosen);
    }
    UpdateControls();
  }

  // Not owned. The model belongs to CThemePages, whose Create passes it in, and the handlers bound
  // above all work on it.
  qv::themes::CThemeStylePageModel& m_model;
  const CString m_ini;
  std::function<void(int)> m_help;
  wxTreeItemId m_pressed;  // under the last press of the left button
  // True while code, not the user, is changing the tree; the selection handler then does nothing.
  // Whoever sets it must clear it and then pass the result to the model or update the controls.
  bool m_filling = false;
  bool m_readOnly = false;
};

// ---- Sample layout ----------------------------------------------------------------------------------------

class CThemeLayoutFullSizeDlg : public CThemeLayoutFullSizeBase {
 public:
  // The paint handler keeps a reference to the picture, so the picture must outlive the dialog.
  // The layout page meets this by running the dialog modally from its own stack.
  CThemeLayoutFullSizeDlg(wxWindow* parent, const CImageResource& picture) : CThemeLayoutFullSizeBase(parent) {
    // The client area of the display leaves out the taskbar and the like, so the picture is fitted
    // into the space a window can really use.
    const wxRect screen = wxGetClientDisplayRect();
    m_rect = qv::themes::CThemeLayoutPageModel::FullSizeRect(picture, screen.width, screen.height);
    // The minimum size has to be set before SetSizerAndFit, which works out the dialog's size from
    // it.
    m_picture->SetMinSize(wxSize(m_rect.Width(), m_rect.Height()));
    m_picture->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_picture->Bind(wxEVT_PAINT, [this, &picture](wxPaintEvent&) {
      PaintThroughRaster(m_picture, [&](CDC& dc, const CRect&) {
        // Painted into the rectangle fixed at the start, not into the client rectangle handed
        // over, so the picture keeps its scale whatever size the control ends up with.
        picture.PaintDIB(dc.GetSafeHdc(), m_rect, m_rect.Width(), m_rect.Height(), 0, 0, 0, FALSE);
      });
    });
    SetSizerAndFit(GetSizer());
    InitDialogBase("ThemeLayoutFullSize", m_picture);
  }

 private:
  CRect m_rect;
};

// Shows a theme's sample layout picture and lets the user choose, remove or enlarge it. Each
// command goes to the model, and Reload then reads file name, picture and enabled states back from
// it.
class CThemeLayoutPage : public CThemeLayoutPageBase {
 public:
  CThemeLayoutPage(wxWindow* parent, qv::themes::CThemeLayoutPageModel& model)
      : CThemeLayoutPageBase(parent), m_model(model) {
    m_picture->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_picture->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      PaintThroughRaster(m_picture, [this](CDC& dc, const CRect& rect) {
        // The picture is asked for at each paint and not kept, so a newly chosen or cleared one is
        // taken up at the next Refresh. Without a picture the area stays white.
        if (const CImageResource* picture = m_model.GetPicture())
          picture->PaintDIB(dc.GetSafeHdc(), rect, rect.Width(), rect.Height(), 0, 0, 0, FALSE);
      });
    });
    m_browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
    m_clearImage->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      // Any answer but Yes leaves the picture alone. The page is read again only if the model did
      // clear it.
      if (AppMessageBox("Delete current Layout Image", MB_ICONWARNING | MB_YESNO) != IDYES) return;
      if (m_model.ClearImage()) Reload();
    });
    m_fullSize->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      // Without a picture the button does nothing. Otherwise ShowModal blocks here, so the
      // reference given to the dialog is used only while this handler runs.
      if (const CImageResource* picture = m_model.GetPicture()) {
        CThemeLayoutFullSizeDlg full(nullptr, *picture);
        full.ShowModal();
      }
    });
  }
  void Reload() {
    // The model reads the theme first, since every value below is taken from it.
    m_model.Refresh();
    m_layoutFile->ChangeValue(U(m_model.GetLayoutFile()));
    m_noLayout->Show(m_model.IsNoLayoutTextShown() != FALSE);
    m_browse->Enable(m_model.IsBrowseEnabled() != FALSE);
    // Showing or hiding the "no layout" text changes what the sizer has to place, so the page is
    // laid out again before the picture is repainted.
    Layout();
    m_picture->Refresh();
  }

 private:
  void OnBrowse() {
    const CString start = CPathName(m_model.GetLayoutFile()).GetDirectory();
    wxFileDialog dialog(this, "Sample Layout Picture", U(start), wxString(), "JPEG Files (*.JPG)|*.jpg",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // Cancel isn't left out: the model is called with an empty path for it, and the page is read
    // again in both cases.
    m_model.ChooseFile(dialog.ShowModal() == wxID_OK ? A(dialog.GetPath()) : CString());
    Reload();
  }

  qv::themes::CThemeLayoutPageModel& m_model;
};

// ---- Description ------------------------------------------------------------------------------------------

class CThemeDescrPage : public CThemeDescrPageBase {
 public:
  CThemeDescrPage(wxWindow* parent, qv::themes::CThemeDescriptionPageModel& model)
      : CThemeDescrPageBase(parent), m_model(model) {
    m_description->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      // A copy that the model can write to. When Change refuses the text, it puts the last
      // accepted one in its place, and that goes back into the box.
      CString text = A(m_description->GetValue());
      if (m_model.Change(text)) return;
      // A colon or a bar is refused: the text goes back as it was.
      const long at = std::max(0L, m_description->GetInsertionPoint() - 1);
      // ChangeValue sends no text event. SetValue would send one and enter this handler again.
      m_description->ChangeValue(U(text));
      // Typing ":" into "ab" after the a gives "a:b" with the cursor at 2; it goes back to 1,
      // where it was. After a longer paste the old position can lie beyond the restored text, and
      // min then puts the cursor at its end.
      m_description->SetInsertionPoint(std::min(at, m_description->GetLastPosition()));
    });
    m_description->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
      // The model gets the whole text when the box is left. The event is skipped so that the
      // control can finish its own loss of focus.
      m_model.LeaveBox(A(m_description->GetValue()));
      event.Skip();
    });
  }
  void Reload() {
    CString text;
    // When the model has nothing new to show, the box keeps its text and cursor.
    if (!m_model.Refresh(text)) return;
    m_description->ChangeValue(U(text));
    // ChangeValue sent no event, so the model is told of the new text by hand, as it would have
    // been for typed text.
    m_model.Change(text);
  }
  wxTextCtrl* Box() { return m_description; }

 private:
  qv::themes::CThemeDescriptionPageModel& m_model;
};

// ---- The three pages ----------------------------------------------------------------------------------------

// The Style, Sample Layout and Description pages of a theme dialog over
// its theme record, in the dialog's notebook.
class CThemePages {
 public:
  // (The pages are windows of the notebook, destroyed after this.)
  ~CThemePages() { m_styles.Close(); }
  void Create(wxNotebook* tabs, CTheme& theme, const CString& ini, std::function<void(int)> help) {
    // All the models get the theme before the pages over them are made. They keep its address, so
    // the record must stay in place for as long as the pages are used.
    m_styles.SetTheme(&theme);
    m_styles.SetReporter(ShowReportBox);
    m_layout.SetTheme(&theme);
    m_description.SetTheme(&theme);
    // The notebook is the parent of the three pages and destroys them; the pointers kept here are
    // only for calling them. The help function can be moved because no other page needs it.
    m_stylePage = new CThemeDefPage(tabs, m_styles, ini, std::move(help));
    m_layoutPage = new CThemeLayoutPage(tabs, m_layout);
    m_descriptionPage = new CThemeDescrPage(tabs, m_description);
    tabs->AddPage(m_stylePage, "Style", true);
    tabs->AddPage(m_layoutPage, "Sample Layout");
    tabs->AddPage(m_descriptionPage, "Description");
  }
  // Every page reads the theme again.
  void Reload(const CString& panelType) {
    // The panel type comes before the reloads, so that the style page rebuilds its tree for the
    // right type. Create must have been called, as the page pointers are null until then.
    m_styles.SetPanelType(panelType);
    m_stylePage->Reload();
    m_layoutPage->Reload();
    m_descriptionPage->Reload();
  }
  // The description typed so far.
  CString Description() const { return A(m_descriptionPage->Box()->GetValue()); }
  qv::themes::CThemeStylePageModel& Styles() { return m_styles; }
  CThemeDefPage* StylePage() const { return m_stylePage; }
  CThemeDescrPage* DescriptionPage() const { return m_descriptionPage; }

 private:
  qv::themes::CThemeStylePageModel m_styles;
  qv::themes::CThemeLayoutPageModel m_layout;
  qv::themes::CThemeDescriptionPageModel m_description;
  // Null until Create has run, and never deleted here, since the windows belong to the notebook.
  CThemeDefPage* m_stylePage = nullptr;
  CThemeLayoutPage* m_layoutPage = nullptr;
  CThemeDescrPage* m_descriptionPage = nullptr;
};

// ---- Theme Library ----------------------------------------------------------------------------------------

class CThemeLibDlg : public CThemeLibBase {
 public:
  CThemeLibDlg(wxWindow* parent, CThemeLibDialogModel& model, const CString& ini, std::function<void(int)> help)
      : CThemeLibBase(parent), m_model(model), m_help(std::move(help)) {
    m_newTheme->SetBitmap(qvuiwx::ToolIcon("document-new", 16));
    m_saveAsNewTheme->SetBitmap(qvuiwx::ToolIcon("document-save-as", 16));
    m_deleteTheme->SetBitmap(qvuiwx::ToolIcon("edit-delete", 16));
    // The model asks its questions over this dialog while it is open.
    CThemeLibDialogModel::Hooks& hooks = m_model.GetHooks();
    // Both hooks hold this dialog's address, so that the questions appear over it. They are set
    // before Open, which may already ask, and emptied again in the destructor.
    hooks.askThemeName = [this](qv::themes::CThemeNameModel& names) { return RunThemeNameDialog(this, names); };
    hooks.browseFolder = [this](const CString& title, const CString& start) {
      return BrowseThemeFolder(this, title, start);
    };
    // Stays until the constructor ends, so opening the library and filling the pages both show the
    // busy cursor.
    wxBusyCursor busy;
    // Opened before the pages are made, because they are given the model's theme record. The help
    // function is copied to them and not moved: the dialog's own Help button uses it too.
    m_model.Open();
    m_pages.Create(m_tabs, m_model.GetTheme(), ini, m_help);

    m_panelTypeCombo->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      // The choice is read inside the command, before ShowModel clears and refills this same combo
      // box.
      Act([this] { m_model.ChoosePanelType(A(m_panelTypeCombo->GetStringSelection())); });
    });
    m_themeCombo->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      Act([this] { m_model.ChooseTheme(A(m_themeCombo->GetStringSelection())); });
    });
    m_newTheme->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_model.NewTheme(); }); });
    m_saveAsNewTheme->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_model.SaveAsNewTheme(); }); });
    m_deleteTheme->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_model.DeleteTheme(); }); });
    m_browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_model.Browse(); }); });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          // The description is stored first, so that the text in the box belongs to what the
          // model's OK works on.
          LeaveDescription();
          m_model.OK();
          EndModal(wxID_OK);
        },
        wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); }, wxID_CANCEL);
    // The window's close button takes the same way as Cancel, so the model is told before the
    // dialog ends.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Cancel(); });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          // The help function may be empty, as it is for the dialogs made in
          // MakeThemeLibraryDialogs.
          if (m_help) m_help(qv::themes::kThemeLibraryHelpContext);
        },
        wxID_HELP);
    // The controls are filled before the sizer is fitted, so the dialog's size allows for their
    // contents.
    ShowModel();
    SetSizerAndFit(GetSizer());
    InitDialogBase("ThemeLibrary", m_themeCombo);
  }
  // The model lives on after the dialog. Hooks left in place would call into a destroyed window
  // the next time the model asks something.
  ~CThemeLibDlg() override { m_model.GetHooks() = {}; }

 private:
  // A command of the dialog, then everything it shows again. The
  // description typed so far belongs to the theme left.
  void Act(const std::function<void()>& command) {
    // The order matters: the command may put another theme into the record, and the old theme's
    // text would then be stored in the new one. ShowModel comes last because it overwrites the
    // box.
    LeaveDescription();
    command();
    ShowModel();
  }
  void LeaveDescription() { m_model.GetTheme().SetDescription(m_pages.Description()); }
  void Cancel() {
    m_model.Cancel();
    EndModal(wxID_CANCEL);
  }
  void ShowModel() {
    // The lists can have changed with any command, so they are filled afresh. Selecting by text
    // from code sends no choice event, so this doesn't start another Act.
    m_panelTypeCombo->Clear();
    for (const CString& type : m_model.GetPanelTypes()) m_panelTypeCombo->Append(U(type));
    m_panelTypeCombo->SetStringSelection(U(m_model.GetPanelType()));
    m_themeCombo->Clear();
    const CStringArray& names = m_model.GetThemeNames();
    for (INT_PTR i = 0; i < names.GetSize(); ++i) m_themeCombo->Append(U(names[i]));
    m_themeCombo->SetStringSelection(U(m_model.GetCurrentThemeName()));
    // One answer of the model rules the theme list and the two buttons that need a theme from it.
    // "New" and "Browse" aren't touched.
    const bool themes = m_model.CanUseThemeList() != FALSE;
    m_themeCombo->Enable(themes);
    m_saveAsNewTheme->Enable(themes);
    m_deleteTheme->Enable(themes);
    m_location->ChangeValue(U(m_model.GetLocation()));
    m_pages.Reload(m_model.GetPanelType());
  }
  CThemeLibDialogModel& m_model;
  std::function<void(int)> m_help;
  CThemePages m_pages;
};

// ---- Theme Manager ----------------------------------------------------------------------------------------

class CThemeMgrDlg : public CThemeMgrBase {
 public:
  CThemeMgrDlg(wxWindow* parent, qv::themes::CThemeMgrDialogModel& model, const CString& ini,
               std::function<void(int)> help)
      : CThemeMgrBase(parent), m_model(model), m_help(std::move(help)) {
    m_setProjectTheme->SetBitmap(qvuiwx::ToolIcon("theme-set-project", 16));
    m_exportTheme->SetBitmap(qvuiwx::ToolIcon("document-save-as", 16));
    // The model asks its questions over this dialog while it is open.
    qv::themes::CThemeMgrDialogModel::Hooks& hooks = m_model.GetHooks();
    // As in the library dialog, the hooks hold this dialog's address: set before Open, emptied in
    // the destructor.
    hooks.askThemeName = [this](qv::themes::CThemeNameModel& names) { return RunThemeNameDialog(this, names); };
    hooks.browseFolder = [this](const CString& title, const CString& start) {
      return BrowseThemeFolder(this, title, start);
    };
    {
      // The block ends the busy cursor as soon as the model is open.
      wxBusyCursor busy;
      m_model.Open();
    }
    // Asked for only after Open, when the model has read its project.
    SetTitle(U(m_model.GetTitle()));
    m_pages.Create(m_tabs, m_model.GetTheme(), ini, m_help);
    // Every style edit made on the style page is reported on to the manager's model with its name
    // and operation, which is how the manager learns of changes made inside a page.
    m_pages.Styles().onStyleChanged = [this](CDrawObj* style, const CString& name, int operation) {
      m_model.OnStyleChanged(style, name, operation);
    };
    m_themeCombo->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      Act([this] { m_model.ChooseTheme(A(m_themeCombo->GetStringSelection())); });
    });
    m_setProjectTheme->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_model.SetProjectTheme(); }); });
    m_exportTheme->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_model.ExportTheme(); }); });
    m_browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_model.Browse(); }); });
    // Not run through Act: the tick is simply stored, and nothing else in the dialog is read
    // again.
    m_applyToExisting->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      m_model.SetApplyToObjects(m_applyToExisting->GetValue() ? TRUE : FALSE);
    });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          LeaveDescription();
          wxBusyCursor busy;
          // The model decides how the dialog goes on. OK can end as Cancel, or not end at all; in
          // that case everything is read again, since the attempt may have changed what the model
          // holds.
          switch (m_model.OK()) {
            case qv::themes::CThemeMgrDialogModel::Closing::kClosed: EndModal(wxID_OK); return;
            case qv::themes::CThemeMgrDialogModel::Closing::kCancelled: EndModal(wxID_CANCEL); return;
            case qv::themes::CThemeMgrDialogModel::Closing::kStaysOpen: ShowModel(); return;
          }
        },
        wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Cancel(); });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          if (m_help) m_help(qv::themes::kThemeManagerHelpContext);
        },
        wxID_HELP);
    ShowModel();
    SetSizerAndFit(GetSizer());
    InitDialogBase("ThemeManager", m_themeCombo);
  }
  ~CThemeMgrDlg() override { m_model.GetHooks() = {}; }

 private:
  void Act(const std::function<void()>& command) {
    // The same order as in the library dialog: keep the text, run the command, show the result.
    LeaveDescription();
    command();
    ShowModel();
  }
  // Only the project theme's description can be changed.
  void LeaveDescription() {
    if (m_model.IsDescriptionEnabled()) m_model.GetTheme().SetDescription(m_pages.Description());
  }
  void Cancel() {
    m_model.Cancel();
    EndModal(wxID_CANCEL);
  }
  void ShowModel() {
    m_themeCombo->Clear();
    for (const CString& name : m_model.GetThemeChoices()) m_themeCombo->Append(U(name));
    // Sends no choice event, so refilling the list doesn't run ChooseTheme again.
    m_themeCombo->SetStringSelection(U(m_model.GetSelectedName()));
    m_setProjectTheme->Enable(m_model.CanSetProjectTheme() != FALSE);
    m_setProjectTheme->SetToolTip(U(m_model.GetSetProjectThemeTip()));
    m_exportTheme->Enable(m_model.CanExport() != FALSE);
    m_applyToExisting->Enable(m_model.CanApplyToObjects() != FALSE);
    m_applyToExisting->SetValue(m_model.GetApplyToObjects() != FALSE);
    m_location->ChangeValue(U(m_model.GetLocation()));
    m_pages.Reload(m_model.GetPanelType());
    // Must follow the reload, which rebuilds the tree with the root selected and enables it.
    // Called earlier, the selection of all styles and the disabled state would be lost.
    m_pages.StylePage()->SetReadOnly(!m_model.IsShowingProjectTheme());
    m_pages.DescriptionPage()->Enable(m_model.IsDescriptionEnabled() != FALSE);
  }

  qv::themes::CThemeMgrDialogModel& m_model;
  std::function<void(int)> m_help;
  CThemePages m_pages;
};

// ---- Name dialogs -----------------------------------------------------------------------------------------

class CThemeNameDlg : public CThemeNameBase {
 public:
  CThemeNameDlg(wxWindow* parent, qv::themes::CThemeNameModel& model) : CThemeNameBase(parent), m_model(model) {
    // Opened first, since the panel types, the name and the location shown below are read from the
    // model.
    m_model.Open();
    for (const CString& type : m_model.GetPanelTypes()) m_panelTypeCombo->Append(U(type));
    m_panelTypeCombo->SetStringSelection(U(m_model.GetPanelType()));
    m_themeName->ChangeValue(U(m_model.GetThemeName()));
    m_folder->SetLabel(U(m_model.GetLocationText()));
    m_panelTypeCombo->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      // The location depends on the panel type, so its text is read again after each choice.
      m_model.ChoosePanelType(A(m_panelTypeCombo->GetStringSelection()));
      m_folder->SetLabel(U(m_model.GetLocationText()));
      FindWindow(wxID_OK)->Enable();
    });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          // The model judges the name. If it refuses, the dialog stays open with the name the
          // model holds now, selected so that typing replaces it.
          if (m_model.Accept(A(m_themeName->GetValue()))) {
            m_folder->SetLabel(U(m_model.GetLocationText()));
            EndModal(wxID_OK);
            return;
          }
          m_themeName->ChangeValue(U(m_model.GetThemeName()));
          m_themeName->SetFocus();
          m_themeName->SelectAll();
        },
        wxID_OK);
    SetSizerAndFit(GetSizer());
    InitDialogBase("ThemeName", m_themeName);
  }

 private:
  qv::themes::CThemeNameModel& m_model;
};

// Asks for the name of a new style. The box is checked by the model on OK; the caller reads the
// accepted name from the model afterwards.
class CThemeStyleNameDlg : public CThemeStyleNameBase {
 public:
  CThemeStyleNameDlg(wxWindow* parent, qv::themes::CThemeStyleNameModel& model)
      : CThemeStyleNameBase(parent), m_model(model) {
    // The label names the kind: for the category "Button" it reads "Button Theme Style Name:".
    m_category->SetLabel(U(m_model.GetCategory() + " Theme Style Name:"));
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          if (m_model.Accept(A(m_styleName->GetValue()))) {
            EndModal(wxID_OK);
            return;
          }
          // Refused: the box takes the name the model holds, and the dialog stays open for another
          // try.
          m_styleName->ChangeValue(U(m_model.GetStyleName()));
          m_styleName->SetFocus();
        },
        wxID_OK);
    SetSizerAndFit(GetSizer());
    InitDialogBase("ThemeStyleName", m_styleName);
  }

 private:
  qv::themes::CThemeStyleNameModel& m_model;
};

// Asks how a style is to be redefined. The answers are written into the model's public fields,
// which the caller reads after OK.
class CThemeRedefineStyleDlg : public CThemeRedefineStyleBase {
 public:
  CThemeRedefineStyleDlg(wxWindow* parent, qv::themes::CThemeRedefineStyleModel& model)
      : CThemeRedefineStyleBase(parent), m_model(model) {
    SetTitle(U(m_model.GetTitle()));
    m_backup->SetLabel(U(m_model.GetBackupText()));
    m_applyToAll->SetValue(m_model.applyToAll != FALSE);
    // Starts ticked, whatever the model's field says; the field is written only on OK.
    m_replaceGraphics->SetValue(true);
    m_replaceGraphics->Enable(m_model.IsReplaceGraphicsEnabled() != FALSE);
    m_backup->SetValue(m_model.backup != FALSE);
    m_applyToAll->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      // Stored at once and not only on OK, so that the model's answer about the graphics box
      // already takes the new tick into account.
      m_model.applyToAll = m_applyToAll->GetValue() ? TRUE : FALSE;
      m_replaceGraphics->Enable(m_model.IsReplaceGraphicsEnabled() != FALSE);
    });
    SetSizerAndFit(GetSizer());
    InitDialogBase("ThemeRedefineStyle", m_applyToAll);
  }
  // wxDialog calls this when OK is pressed, before it closes. After Cancel replaceGraphics and
  // backup are unchanged, but applyToAll may already differ through the handler above, so the
  // model counts only after OK.
  bool TransferDataFromWindow() override {
    m_model.applyToAll = m_applyToAll->GetValue() ? TRUE : FALSE;
    // A disabled box still gives its tick, so this can be TRUE while the option is greyed out.
    m_model.replaceGraphics = m_replaceGraphics->GetValue() ? TRUE : FALSE;
    m_model.backup = m_backup->GetValue() ? TRUE : FALSE;
    return true;
  }

 private:
  qv::themes::CThemeRedefineStyleModel& m_model;
};

}  // namespace

int RunThemeManagerDialog(wxWindow* parent, qv::themes::CThemeMgrDialogModel& model, const CString& ini,
                          std::function<void(int)> help) {
  // The resources must be loaded before the constructor runs, since the generated base class
  // builds its controls from them. The same holds for each function below that makes a dialog.
  LoadDialogResources();
  // The dialog lives on the stack: it is gone when this returns, and its destructor has emptied
  // the hooks of the model, which the caller keeps.
  CThemeMgrDlg dialog(parent, model, ini, std::move(help));
  return dialog.ShowModal();
}

int RunThemeLibraryDialog(wxWindow* parent, CThemeLibDialogModel& model, const CString& ini,
                          std::function<void(int)> help) {
  LoadDialogResources();
  CThemeLibDlg dialog(parent, model, ini, std::move(help));
  return dialog.ShowModal();
}

bool RunThemeNameDialog(wxWindow* parent, qv::themes::CThemeNameModel& model) {
  LoadDialogResources();
  CThemeNameDlg dialog(parent, model);
  // True only for OK. The name and panel type entered are then in the model.
  return dialog.ShowModal() == wxID_OK;
}

bool RunThemeStyleNameDialog(wxWindow* parent, qv::themes::CThemeStyleNameModel& model) {
  LoadDialogResources();
  CThemeStyleNameDlg dialog(parent, model);
  return dialog.ShowModal() == wxID_OK;
}

bool RunThemeRedefineStyleDialog(wxWindow* parent, qv::themes::CThemeRedefineStyleModel& model) {
  LoadDialogResources();
  CThemeRedefineStyleDlg dialog(parent, model);
  return dialog.ShowModal() == wxID_OK;
}

// ---- INI theme conversion ---------------------------------------------------------------------------------

// The three boxes as the model opens them; OK asks its backup question
// over the dialog and stays open when Cancel answers it. Escape ends
// nothing: the dialog has no Cancel.
class CThemeConvertIniDlg : public CThemeConvertIniBase {
 public:
  CThemeConvertIniDlg(wxWindow* parent, qv::themes::CThemeConvertIniModel& model)
      : CThemeConvertIniBase(parent), m_model(model) {
    SetTitle(U(m_model.GetCaption()));
    m_convert->SetLabel(U(m_model.GetConvertText()));
    m_convert->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
      // Each tick goes to the model, which may change the ticks or enabled states of the other
      // boxes; so all three are read back after each click.
      m_model.SetConvert(event.IsChecked() ? TRUE : FALSE);
      ShowModel();
    });
    m_setProjectTheme->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
      m_model.SetProjectTheme(event.IsChecked() ? TRUE : FALSE);
      ShowModel();
    });
    m_apply->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
      m_model.SetApply(event.IsChecked() ? TRUE : FALSE);
      ShowModel();
    });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          // The model calls the function only if it has something to ask, and gets the button
          // pressed as the answer. A result of FALSE keeps the dialog open.
          const bool closes = m_model.OK([](const CString& question) {
            return AppMessageBox(question, MB_YESNOCANCEL | MB_ICONWARNING);
          }) != FALSE;
          if (closes) EndModal(wxID_OK);
        },
        wxID_OK);
    // The close button is refused, which leaves OK as the way out.
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) { event.Veto(); });
    ShowModel();
    SetSizerAndFit(GetSizer());
    InitDialogBase("ThemeConvertIni", m_convert);
    // Bound after the base's keys, so that it comes first.
    Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
      // Handlers bound later are tried first. Escape isn't skipped and so goes no further, while
      // all other keys pass on to the base's handler.
      if (event.GetKeyCode() != WXK_ESCAPE) event.Skip();
    });
    // Done last, when the dialog has its final size.
    CentreOnParent();
  }

 private:
  // Writes the model's state into the boxes. SetValue sends no check box event, so the handlers
  // that call this aren't started again.
  void ShowModel() {
    m_convert->SetValue(m_model.IsConvertTicked() != FALSE);
    m_setProjectTheme->SetValue(m_model.IsSetProjectThemeTicked() != FALSE);
    m_setProjectTheme->Enable(m_model.IsSetProjectThemeEnabled() != FALSE);
    m_apply->SetValue(m_model.IsApplyTicked() != FALSE);
    m_apply->Enable(m_model.IsApplyEnabled() != FALSE);
  }
  qv::themes::CThemeConvertIniModel& m_model;
};

void UseThemeStyleDialogs(wxWindow* parent, ThemeStyleDialogs& dialogs) {
  // Without a window to stand over, the hooks are emptied. The functions below keep the parent's
  // address, so a caller must come back with null, or stop using them, before that window is
  // destroyed.
  if (!parent) {
    dialogs = ThemeStyleDialogs();
    return;
  }
  dialogs.iniConversion = [parent](CThemeMgr& themes, const CString& ini, const CString& themeFile,
                                   const CString& themeName, const CString& panelType, const CString& title) {
    LoadDialogResources();
    // The function given last fills a style with the defaults read from a settings file; the model
    // calls it with the path and the object.
    qv::themes::CThemeConvertIniModel model(
        themes, {ini, themeFile, themeName, panelType, title},
        [](const CString& path, CDrawObj& style) { qv::shell::CPanelObjectIniSettings(path).ReadDefaults(&style); });
    CThemeConvertIniDlg dialog(parent, model);
    // The answer isn't needed: the dialog ends only with OK, and its choices have gone to the
    // model while it was open.
    dialog.ShowModal();
  };
  dialogs.newStyleName = [parent](CTheme& theme, const CString& category, CString& name) {
    qv::themes::CThemeStyleNameModel model(theme.GetStyleList(), category);
    // FALSE tells the theme code that the user cancelled; name is left as it came in.
    if (!RunThemeStyleNameDialog(parent, model)) return FALSE;
    name = model.GetStyleName();
    return TRUE;
  };
  dialogs.redefine = [parent](const CString& style, const CString& category, const CString& path, const CString& backup,
                              CThemeMgr::RedefineChoice& choice) {
    // A fresh model for each question, so no tick is carried over from the last one. It is filled
    // from the arguments before the dialog reads it.
    qv::themes::CThemeRedefineStyleModel model;
    model.styleName = style;
    model.category = category;
    model.projectPath = path;
    model.backupFileName = backup;
    if (!RunThemeRedefineStyleDialog(parent, model)) return FALSE;
    // Copied only after OK; on Cancel choice keeps what the caller put there.
    choice.applyToAll = model.applyToAll;
    choice.replaceGraphics = model.replaceGraphics;
    choice.backup = model.backup;
    return TRUE;
  };
}

// Makes one of each dialog without showing it, over sample models. The models are static because
// the dialogs hold references to them after this returns; a second call makes new dialogs over the
// same models.
std::vector<wxDialog*> MakeThemeLibraryDialogs(wxWindow* parent, const CString& ini) {
  LoadDialogResources();
  // The models live as long as the dialogs made here: the process.
  static qv::themes::CProgramThemes themes;
  // Declared after themes, which it refers to: static locals are destroyed in reverse order, so it
  // goes first.
  static CThemeLibDialogModel library(themes);
  // A panel type without a folder: opening it leaves no backups behind.
  library.SetPanelType("-");
  static qv::themes::CThemeNameModel name;
  static qv::themes::CThemeStyleNameModel styleName(nullptr, "Button");
  static qv::themes::CThemeRedefineStyleModel redefine;
  // The sample values are set before the dialogs are made, because the constructors read them into
  // their controls.
  name.SetThemeName("Theme1");
  redefine.styleName = "Style1";
  redefine.category = "Button";
  redefine.backupFileName = "demo_Backup.qvp";
  // A project of its own for the theme manager.
  static CPrjDoc* project = new CPrjDoc();
  // The project is allocated and never deleted, so this model and the conversion below can refer
  // to its parts until the process ends.
  static qv::themes::CThemeMgrDialogModel manager(*project->GetThemeProject());
  static qv::themes::CThemeConvertIniModel conversion(
      *project->GetThemeMgr(), {"/themes/qlt5000.INI", "qlt5000.thm", "qlt5000", "QLT-5000", "demo"}, {});
  // The constructors of the library and manager dialogs open their models, so the models must be
  // fully set up by here. The empty braces at the end of their arguments stand for no help
  // function.
  std::vector<wxDialog*> dialogs = {new CThemeLibDlg(parent, library, ini, {}),
                                    new CThemeMgrDlg(parent, manager, ini, {}),
                                    new CThemeNameDlg(parent, name),
                                    new CThemeStyleNameDlg(parent, styleName),
                                    new CThemeRedefineStyleDlg(parent, redefine),
                                    new CThemeConvertIniDlg(parent, conversion)};
  // The style dialogs come from their own maker and are added to the same list.
  for (wxDialog* dialog : MakeThemeStyleDialogs(parent, ini)) dialogs.push_back(dialog);
  return dialogs;
}

}  // namespace qv::windows

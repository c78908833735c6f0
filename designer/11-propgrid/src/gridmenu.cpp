/*
 * Builds the property grid's context menu for one row and runs what is picked from it. Two tables
 * keyed by the same command ids divide the work: the action records say when a command is enabled
 * or checked and what it does, while the item list sets the menu's order, the condition for
 * showing an entry and its text. BuildGridMenu walks the items against a GridMenuContext and asks
 * the action registry for each shown entry's state; RunGridMenuAction later runs one by id through
 * the same registry. Handlers work through the context's commands and host.
 */
#include "qvpropgrid/gridmenu.h"

#include <functional>
#include <utility>

#include "gridmenurows.h"
#include "qvdocument/prjitem.h"
#include "qvobjects/animatedobject.h"
#include "qvpropgrid/richgridcommands.h"

namespace qv::propgrid {

namespace {

using C = const GridMenuContext&;

// The rows' kinds the conditions look at.
bool Owned(C c) { return c.row->GetOwningObject() != nullptr; }
// The label is how a row is recognised as a list head or list entry, so changing a display name
// such as "#Frames" in the property model makes its menu entries vanish.
bool Labelled(C c, const char* label) { return c.row->GetDisplayName() == label; }
// A scripted control's rows offer no list commands, whatever their labels
// or ids (its script names them).
bool ListsOffered(C c) { return c.row->OwnerClassId() != kScriptedControlClassId; }
// Needs all three at once: a row outside a scripted control, modes allowed by the context, and a
// single selected object.
bool ModesOffered(C c) { return ListsOffered(c) && c.modesAllowed && c.singleObject; }
// Null both for a row without a page item and for a page without a background animation, so
// callers test the result before asking for its frames.
const CAnimatedObject* PageImagesOf(C c) {
  return c.row->GetPageItem() ? c.row->GetPageItem()->GetBackgroundAnimation() : nullptr;
}

// A change of the rows that shows them again once made.
void Shown(GridMenuContext& c, bool changed) {
  // Commands report whether they changed anything; on false the host is left alone and the grid is
  // not refreshed.
  if (changed) c.host->AfterCommand();
}

// Add Frame(s) and Add Image(s): when the selected row `can` take
// pictures, the designer picks them and `add` appends them.
void AddChosenPictures(GridMenuContext& c, const std::function<bool()>& can,
                       const std::function<bool(const std::vector<CString>&)>& add) {
  // Both tests come before the dialog, so the user is never asked for pictures that the selected
  // row could not take.
  if (!c.host->CanChoosePictures() || !can()) return;
  const std::vector<CString> names = c.host->ChoosePictures();
  // An empty choice, as from a cancelled dialog, ends here without touching the rows.
  if (names.empty()) return;
  // The rows may have gone while the dialog was open.
  c.host->CheckBinding();
  Shown(c, add(names));
}

// Import and export share the dialog and the error path; `import` picks the caption, the last
// argument of AskFile, the command and whether the grid is refreshed.
void UsePropertyFile(GridMenuContext& c, bool import) {
  if (!c.commands->CanUsePropertyFile()) return;
  const CString path = c.host->AskFile(import ? "Import" : "Export", "Property Files (*.prp)|*.prp", ".prp", import);
  if (path.IsEmpty()) return;
  // The binding is checked again after the file dialog, before the commands use the rows, for the
  // same reason as after the picture dialog.
  c.host->CheckBinding();
  // An empty string means success; any other text is shown to the user as it stands.
  const CString error = import ? c.commands->ImportPropertyFile(path) : c.commands->ExportPropertyFile(path);
  if (!error.IsEmpty()) c.host->Tell(error);
  // An import can change the values on show, so the grid is refreshed after a successful one. An
  // export leaves the rows as they were and needs no refresh.
  if (import && error.IsEmpty()) c.host->AfterCommand();
}

void ExportXml(GridMenuContext& c, bool includeHidden) {
  CRichGridCommands& rich = c.commands->Rich();
  // Asks for the XML without hidden properties even when includeHidden is set. A selection that
  // yields none stops here, before a file name is asked for.
  if (rich.SelectedRowXml(false).IsEmpty()) return;
  const CString path = c.host->AskFile("Export to XML", "XML Files (*.xml)|*.xml", ".xml", false);
  if (path.IsEmpty()) return;
  c.host->CheckBinding();
  const CString error = rich.ExportXml(path, includeHidden);
  if (!error.IsEmpty()) c.host->Tell(error);
}

void ExportDataSources(GridMenuContext& c, bool selectedAlone) {
  CRichGridCommands& rich = c.commands->Rich();
  std::vector<CProperty*> selected = rich.SelectedProperties();
  // Export Data Source: the selected row alone.
  if (selectedAlone) selected = rich.SelectedRowAlone();
  // The export needs one document. It is taken from the first selected property that has a page,
  // and later properties do not replace it.
  CPrjDoc* document = nullptr;
  for (const CProperty* property : selected)
    if (CPrjItem* page = RichPageOf(property); page && !document) document = page->GetDocument();
  // With nothing selected, or no selected property on a page, there is no document and the command
  // does nothing.
  if (!document) return;
  // The last argument tells the host what kind of selection it gets: a row exported alone counts
  // as kind 1, otherwise the rich commands work the kind out from the selection.
  c.host->ExportDataSources(*document, selected, selectedAlone ? 1 : rich.DataSourceSelectionKind());
}

}  // namespace

// Makes the records that GridMenuActions turns into a registry. No record holds a context: `reach`
// finds the current one from the pointer passed at each call, so the same records serve any row.
std::vector<qvui::CommandInfo> GridMenuActionRecords(GridMenuReach reach) {
  std::vector<qvui::CommandInfo> made;
  {
    using Test = std::function<bool(C)>;
    using Run = std::function<void(GridMenuContext&)>;
    // Without the menu's situation (no grid menu is open) an action is
    // greyed and does nothing.
    auto test = [reach](Test condition) {
      // The rule keeps its own copies of reach and condition, because it is called long after this
      // function has returned. References to the locals would dangle by then.
      return qvui::CommandRule([reach, condition = std::move(condition)](const void* c) {
        const GridMenuContext* situation = reach(c);
        // The null test comes first, so a condition can use its context without checking it.
        return situation && condition(*situation);
      });
    };
    // Captures `made` and `test` by reference, which is sound because `add` is called only while
    // this function runs. What it stores in a record is moved or copied in.
    auto add = [&made, &test, reach](int id, const char* name, const char* label, Test enabled, Run run,
                                     Test checked = nullptr) {
      qvui::CommandInfo info(static_cast<UINT>(id), name, label);
      info.enabledWhen = test(std::move(enabled));
      // Giving a `checked` test is what turns a command into a check command. Set Quick Edit is
      // the one record here that does so.
      if (checked) {
        info.kind = qvui::CommandKind::kCheck;
        info.checkedWhen = test(std::move(checked));
      }
      // Running looks the context up afresh and does not repeat the enabled test, so a handler
      // that depends on that test has to make it itself, as Set Quick Edit does.
      info.run = [reach, run = std::move(run)](void* c) {
        if (GridMenuContext* situation = reach(c)) run(*situation);
      };
      made.push_back(std::move(info));
    };
    const Test always = [](C) { return true; };
    // Copy and paste of values.
    add(
        kGridCmdCopy, "grid.copy", "Copy", [](C c) { return c.row->GetKind() != 51; },
        [](GridMenuContext& c) { c.commands->Copy(); });
    // Whether the clipboard suits the row is read from the context's pasteAccepted, not worked out
    // here, so the answer is as fresh as the context is.
    add(
        kGridCmdPaste, "grid.paste", "Paste", [](C c) { return c.pasteAccepted; },
        [](GridMenuContext& c) { Shown(c, c.commands->Paste()); });
    // The tree's groups.
    add(kGridCmdExpandAll, "grid.expandall", "Expand All", always, [](GridMenuContext& c) {
      // Expanding changes which rows are open and no value, so the host hears ExpansionChanged and
      // not AfterCommand. Collapse All does the same.
      c.commands->ExpandAll();
      c.host->ExpansionChanged();
    });
    add(kGridCmdCollapseAll, "grid.collapseall", "Collapse All", always, [](GridMenuContext& c) {
      c.commands->CollapseAll();
      c.host->ExpansionChanged();
    });
    // The modes of a state group.
    add(
        kGridCmdAddMode, "grid.addmode", "Add Mode", [](C c) { return c.modeJoin != 0; },
        [](GridMenuContext& c) { Shown(c, c.commands->AddMode()); });
    // Greyed when the mode list has no child rows, though the entry itself still shows on the
    // "#Modes" row.
    add(
        kGridCmdDeleteAllModes, "grid.deleteallmodes", "Delete All Modes",
        [](C c) { return c.row->GetChildCount() > 0; },
        [](GridMenuContext& c) { Shown(c, c.commands->DeleteAllModes()); });
    add(kGridCmdDeleteMode, "grid.deletemode", "Delete Mode", always,
        [](GridMenuContext& c) { Shown(c, c.commands->DeleteMode()); });
    // The frames of an animation, a battery or an RF indicator.
    add(kGridCmdAddFrames, "grid.addframes", "Add Frame(s)", always, [](GridMenuContext& c) {
      // Both lambdas capture the context by reference. They are called before AddChosenPictures
      // returns, so the reference cannot outlive the context.
      AddChosenPictures(
          c, [&c] { return c.commands->CanAddFrames(); },
          [&c](const std::vector<CString>& names) { return c.commands->AddFrames(names); });
    });
    add(kGridCmdAddBlankFrame, "grid.addblankframe", "Add Blank Frame", always,
        [](GridMenuContext& c) { Shown(c, c.commands->AddBlankFrame()); });
    add(
        kGridCmdDeleteAllFrames, "grid.deleteallframes", "Delete All Frames", [](C c) { return c.frameCount > 0; },
        [](GridMenuContext& c) { Shown(c, c.commands->DeleteAllFrames()); });
    add(kGridCmdDeleteFrame, "grid.deleteframe", "Delete Frame", always,
        [](GridMenuContext& c) { Shown(c, c.commands->DeleteFrame()); });
    // A rich control's list items.
    add(kGridCmdInsertItemBefore, "grid.insertitembefore", "Insert Item Before", always,
        [](GridMenuContext& c) { Shown(c, c.commands->Rich().InsertListItem(false)); });
    // The flag is the side of the selected item: true inserts after it, false before it.
    add(kGridCmdInsertItemAfter, "grid.insertitemafter", "Insert Item After", always,
        [](GridMenuContext& c) { Shown(c, c.commands->Rich().InsertListItem(true)); });
    add(kGridCmdDeleteItem, "grid.deleteitem", "Delete Item", always,
        [](GridMenuContext& c) { Shown(c, c.commands->Rich().DeleteListItem()); });
    add(kGridCmdRemoveListItem, "grid.removelistitem", "Remove Item", always,
        [](GridMenuContext& c) { Shown(c, c.commands->Rich().RemoveListItem()); });
    // The page's images.
    add(kGridCmdAddPageImages, "grid.addpageimages", "Add Image(s)", always, [](GridMenuContext& c) {
      AddChosenPictures(
          c, [&c] { return c.commands->CanAddPageImages(); },
          [&c](const std::vector<CString>& names) { return c.commands->AddPageImages(names); });
    });
    // Tests the animation for null as well as for frames, since the enabled state can be asked for
    // on a row that has no page images.
    add(
        kGridCmdDeleteAllPageImages, "grid.deleteallpageimages", "Delete All Image",
        [](C c) { return PageImagesOf(c) && PageImagesOf(c)->GetFrameCount() > 0; },
        [](GridMenuContext& c) { Shown(c, c.commands->DeleteAllPageImages()); });
    add(kGridCmdDeletePageImage, "grid.deletepageimage", "Delete Image", always,
        [](GridMenuContext& c) { Shown(c, c.commands->DeletePageImage()); });
    // The text items of scrolling lists.
    add(kGridCmdAddTextItem, "grid.addtextitem", "Add Text Item", always,
        [](GridMenuContext& c) { Shown(c, c.commands->AddTextItem()); });
    add(kGridCmdDeleteAllTextItems, "grid.deletealltextitems", "Delete All Items", always,
        [](GridMenuContext& c) { Shown(c, c.commands->DeleteAllTextItems()); });
    add(kGridCmdDeleteTextItem, "grid.deletetextitem", "Delete Text Item", always,
        [](GridMenuContext& c) { Shown(c, c.commands->DeleteTextItem()); });
    // The picture behind an image.
    add(kGridCmdReplaceImage, "grid.replaceimage", "Replace Image", always, [](GridMenuContext& c) {
      CResourceItem* image = c.commands->GetImageToReplace();
      // Stops when the row has no image to replace, or when the host reports that no replacement
      // was made. In both cases the steps below must not run.
      if (!image || !c.host->ReplaceImage(*image)) return;
      // The order matters: the binding is checked after the host's work, then the commands learn
      // that the picture changed, and last the grid shows the result.
      c.host->CheckBinding();
      c.commands->ImageReplaced();
      c.host->AfterCommand();
    });
    // Property files, check boxes and the apply mode.
    add(kGridCmdExportFile, "grid.exportfile", "Export Property File...", always,
        [](GridMenuContext& c) { UsePropertyFile(c, false); });
    add(kGridCmdImportFile, "grid.importfile", "Import Property File...", always,
        [](GridMenuContext& c) { UsePropertyFile(c, true); });
    // Leaving the apply mode also sends ApplyModeEnded, after the grid has been refreshed.
    // Entering it has no matching call to the host.
    add(kGridCmdApplyModeOff, "grid.applymodeoff", "End Apply Checked Properties", always, [](GridMenuContext& c) {
      c.commands->SetApplyMode(false);
      c.host->AfterCommand();
      c.host->ApplyModeEnded();
    });
    add(kGridCmdCheckBoxesOff, "grid.checkboxesoff", "Hide Check Boxes", always, [](GridMenuContext& c) {
      c.commands->SetCheckBoxes(false);
      c.host->AfterCommand();
    });
    add(kGridCmdCheckBoxesOn, "grid.checkboxeson", "Show Check Boxes", always, [](GridMenuContext& c) {
      c.commands->SetCheckBoxes(true);
      c.host->AfterCommand();
    });
    add(kGridCmdApplyModeOn, "grid.applymodeon", "Apply Checked Properties to Objects", always, [](GridMenuContext& c) {
      c.commands->SetApplyMode(true);
      c.host->AfterCommand();
    });
    // The grid's own settings.
    add(kGridCmdDisableImagePreview, "grid.disableimagepreview", "Disable Image Preview", always,
        [](GridMenuContext& c) { c.host->SetImagePreview(false); });
    add(kGridCmdEnableImagePreview, "grid.enableimagepreview", "Enable Image Preview", always,
        [](GridMenuContext& c) { c.host->SetImagePreview(true); });
    add(kGridCmdAutoColumnSize, "grid.autocolumnsize", "Auto Column Size", always,
        [](GridMenuContext& c) { c.host->AutoColumnSize(); });
    add(kGridCmdSettings, "grid.settings", "Settings", always,
        [](GridMenuContext& c) { c.host->EditColourSettings(); });
    // A rich page's rows: the quick-edit row and the XML. The key runs as
    // the menu does: not while the setting is off.
    add(
        kGridCmdSetQuickEdit, "grid.setquickedit", "Set Quick Edit \tCtrl+Q", [](C c) { return c.quickEditEnabled; },
        [](GridMenuContext& c) {
          // Tests both flags again because a key press can arrive on a row whose menu would not
          // offer the entry. For example, with the setting on but quickEditOffered false, Ctrl+Q
          // does nothing.
          if (c.quickEditOffered && c.quickEditEnabled) Shown(c, c.commands->Rich().SetQuickEdit(false));
        },
        [](C c) { return c.quickEditRow; });
    // The argument of SetQuickEdit means clear: true takes the quick-edit row away, false sets it.
    add(kGridCmdClearQuickEdit, "grid.clearquickedit", "Clear Quick Edit", always,
        [](GridMenuContext& c) { Shown(c, c.commands->Rich().SetQuickEdit(true)); });
    // Registers the XML commands in two passes, first without and then with hidden properties. The
    // handlers capture `hidden` by value, as the loop variable is gone when they run.
    for (const bool hidden : {false, true}) {
      add(hidden ? kGridCmdShowXmlWithHidden : kGridCmdShowXml, hidden ? "grid.showxmlwithhidden" : "grid.showxml",
          hidden ? "Show XML with Hidden Properties..." : "Show XML...", always, [hidden](GridMenuContext& c) {
            const CString xml = c.commands->Rich().SelectedRowXml(hidden);
            // An empty result means there is nothing to show, so no window opens.
            if (!xml.IsEmpty()) c.host->ShowXml(xml);
          });
      add(hidden ? kGridCmdExportXmlWithHidden : kGridCmdExportXml,
          hidden ? "grid.exportxmlwithhidden" : "grid.exportxml",
          hidden ? "Export to XML with Hidden Properties..." : "Export to XML...", always,
          [hidden](GridMenuContext& c) { ExportXml(c, hidden); });
    }
    // A rich project's data sources.
    add(kGridCmdExportDataSources, "grid.exportdatasources", "Export Data Sources", always,
        [](GridMenuContext& c) { ExportDataSources(c, false); });
    add(kGridCmdExportDataSource, "grid.exportdatasource", "Export Data Source", always,
        [](GridMenuContext& c) { ExportDataSources(c, true); });
    // Enabled and shown are separate questions here: the entry shows whenever the context has a
    // text for it, and is greyed when dataSourceDeletable is false.
    add(
        kGridCmdDeleteDataSources, "grid.deletedatasources", "Delete Data Sources",
        [](C c) { return c.dataSourceDeletable; },
        [](GridMenuContext& c) { Shown(c, c.commands->Rich().DeleteDataSources()); });
    // A rich control's modes.
    add(kGridCmdSyncStatesInMode, "grid.syncstatesinmode", "Sync States in Mode", always,
        [](GridMenuContext& c) { Shown(c, c.commands->Rich().SyncStatesInMode()); });
    // The item list shows this entry for any syncKind but 0, while it is enabled for 1 alone. A
    // syncKind of 2 therefore gives a visible but greyed entry.
    add(
        kGridCmdSyncAcrossModes, "grid.syncacrossmodes", "Sync Across all Modes", [](C c) { return c.syncKind == 1; },
        [](GridMenuContext& c) { Shown(c, c.commands->Rich().SyncAcrossModes()); });
  }
  return made;
}

// Built on the first call and then kept for the life of the program. Sharing it is possible
// because the records hold conditions and no row or selection.
const qvui::CommandRegistry& GridMenuActions() {
  static const qvui::CommandRegistry registry = qvui::OwnMenuRegistry(GridMenuActionRecords);
  return registry;
}

// Passes the address of the situation to the actions, so it must stay alive and in place until
// `use` has returned.
void WithGridMenuActions(GridMenuContext& situation, const qvui::ActionUse& use) {
  qvui::UseLentActions(situation.actions, GridMenuActions(), &situation, use);
}

// The order of this list is the order of the menu. An action without an item, such as Remove Item
// or Clear Quick Edit, never appears in BuildGridMenu's result but can still be run by its id.
const std::vector<GridMenuItem>& GridMenuItems() {
  using Test = std::function<bool(C)>;
  // A missing `shown` means the entry is always offered, and a missing `text` means it takes the
  // label of its action record.
  auto item = [](int id, Test shown = nullptr, std::function<CString(C)> text = nullptr) {
    return GridMenuItem{id, std::move(shown), std::move(text)};
  };
  // Several entries exclude each other by their conditions. On an owned row in apply mode only End
  // Apply shows of the four check box and apply entries; out of it, either Hide or Show Check
  // Boxes appears. A dataSourceExport of 1 gives "Export All Data Sources", 3 gives "Export Data
  // Sources" and 2 the single-source entry.
  static const std::vector<GridMenuItem> items = {
      // A rich control's mode synchronisation heads the menu.
      item(
          kGridCmdSyncStatesInMode, [](C c) { return c.syncKind != 0; },
          [](C c) {
            CString text;
            // The name goes through GetString because a variadic call needs a plain character
            // pointer for %s. With syncMode 2 and syncName "Main" the text is "Sync States in
            // Mode-2 using Main".
            text.Format("Sync States in Mode-%d using %s", c.syncMode, c.syncName.GetString());
            return text;
          }),
      item(
          kGridCmdSyncAcrossModes, [](C c) { return c.syncKind != 0; },
          [](C c) {
            CString text;
            text.Format("Sync Across all Modes using %s", c.syncName.GetString());
            return text;
          }),
      // Copy and paste: not on the grid's first row (the whole tree) nor on
      // the page's group selector.
      item(kGridCmdCopy, [](C c) { return c.line != 0 && !IsGroupSelectorRow(c.row->GetPropertyId()); }),
      item(kGridCmdPaste, [](C c) { return c.line != 0 && !IsGroupSelectorRow(c.row->GetPropertyId()); }),
      // A rich project's data sources.
      item(
          kGridCmdExportDataSources, [](C c) { return c.dataSourceExport == 1 || c.dataSourceExport == 3; },
          [](C c) { return CString(c.dataSourceExport == 1 ? "Export All Data Sources" : "Export Data Sources"); }),
      item(kGridCmdExportDataSource, [](C c) { return c.dataSourceExport == 2; }),
      item(
          kGridCmdDeleteDataSources, [](C c) { return !c.dataSourceDelete.IsEmpty(); },
          [](C c) { return c.dataSourceDelete; }),
      // The lists a row belongs to.
      item(kGridCmdExpandAll, ListsOffered),
      item(kGridCmdCollapseAll, ListsOffered),
      item(kGridCmdAddMode, [](C c) { return ModesOffered(c) && Labelled(c, "#Modes"); }),
      item(kGridCmdDeleteAllModes, [](C c) { return ModesOffered(c) && Labelled(c, "#Modes"); }),
      item(kGridCmdDeleteMode, [](C c) { return ModesOffered(c) && IsModeRow(*c.row); }),
      item(kGridCmdAddFrames, [](C c) { return ListsOffered(c) && Owned(c) && Labelled(c, "#Frames"); }),
      item(kGridCmdAddBlankFrame, [](C c) { return ListsOffered(c) && Owned(c) && Labelled(c, "#Frames"); }),
      item(kGridCmdDeleteAllFrames, [](C c) { return ListsOffered(c) && Owned(c) && Labelled(c, "#Frames"); }),
      item(kGridCmdInsertItemBefore, [](C c) { return ListsOffered(c) && c.listItemInsert; }),
      item(kGridCmdInsertItemAfter, [](C c) { return ListsOffered(c) && c.listItemInsert; }),
      item(kGridCmdDeleteItem, [](C c) { return ListsOffered(c) && c.listItemDelete; }),
      item(kGridCmdDeleteFrame, [](C c) { return ListsOffered(c) && Owned(c) && Labelled(c, "#AnimationFrame"); }),
      item(kGridCmdAddPageImages,
           [](C c) { return ListsOffered(c) && Labelled(c, "#Images") && c.row->GetPageItem() != nullptr; }),
      item(kGridCmdDeleteAllPageImages,
           [](C c) { return ListsOffered(c) && Labelled(c, "#Images") && PageImagesOf(c) != nullptr; }),
      item(kGridCmdDeletePageImage, [](C c) { return ListsOffered(c) && Labelled(c, "#PageMultiImages"); }),
      item(kGridCmdAddTextItem, [](C c) { return ListsOffered(c) && Owned(c) && c.row->GetPropertyId() == 2700; }),
      item(kGridCmdDeleteAllTextItems,
           [](C c) { return ListsOffered(c) && Owned(c) && c.row->GetPropertyId() == 2700; }),
      item(kGridCmdDeleteTextItem, [](C c) { return ListsOffered(c) && Owned(c) && c.row->GetPropertyId() == 2701; }),
      item(kGridCmdReplaceImage, [](C c) { return ListsOffered(c) && IsImageToReplace(*c.row); }),
      // An object's rows go to a property file and come back from one;
      // their check boxes tick what a file takes, and what the apply mode
      // gives the objects selected next.
      item(kGridCmdExportFile, Owned),
      item(kGridCmdImportFile, Owned),
      item(kGridCmdApplyModeOff, [](C c) { return Owned(c) && c.applyMode; }),
      item(kGridCmdCheckBoxesOff, [](C c) { return Owned(c) && !c.applyMode && c.checkBoxes; }),
      item(kGridCmdCheckBoxesOn, [](C c) { return Owned(c) && !c.applyMode && !c.checkBoxes; }),
      item(kGridCmdApplyModeOn, [](C c) { return Owned(c) && !c.applyMode && ListsOffered(c); }),
      // The grid's own.
      item(kGridCmdDisableImagePreview, [](C c) { return c.imagePreview; }),
      item(kGridCmdEnableImagePreview, [](C c) { return !c.imagePreview; }),
      item(kGridCmdAutoColumnSize),
      // A rich page's rows.
      item(kGridCmdSetQuickEdit, [](C c) { return c.quickEditOffered; }),
      item(kGridCmdShowXml, [](C c) { return c.richPage; }),
      item(kGridCmdShowXmlWithHidden, [](C c) { return c.richPage; }),
      item(kGridCmdExportXml, [](C c) { return c.richPage; }),
      item(kGridCmdExportXmlWithHidden, [](C c) { return c.richPage; }),
      item(kGridCmdSettings),
  };
  return items;
}

std::vector<GridMenuEntry> BuildGridMenu(const GridMenuContext& context) {
  std::vector<GridMenuEntry> menu;
  // The item conditions read the row without testing it, so a context without one gives an empty
  // menu instead.
  if (!context.row) return menu;
  // Works on a copy, because lending the situation to the actions takes a non-const reference and
  // the caller's context is const.
  GridMenuContext situation = context;
  WithGridMenuActions(situation, [&](const qvui::CommandRegistry& actions, void* owned) {
    for (const GridMenuItem& item : GridMenuItems()) {
      // An entry whose condition fails is left out altogether; one that is shown but not enabled
      // stays in the menu, greyed.
      if (item.shown && !item.shown(situation)) continue;
      const qvui::CommandInfo* action = actions.Find(static_cast<UINT>(item.id));
      const qvui::CommandState state = actions.Update(static_cast<UINT>(item.id), owned);
      GridMenuEntry entry;
      entry.id = item.id;
      // The item's own text wins over the action's label. Should an id have no record, the entry
      // gets an empty text and no null pointer is followed.
      entry.text = item.text ? item.text(situation) : CString(action ? action->label.c_str() : "");
      entry.enabled = state.enabled;
      entry.checked = state.checked;
      menu.push_back(std::move(entry));
    }
  });
  return menu;
}

bool RunGridMenuAction(int id, GridMenuContext& context) {
  // The handlers use commands and host without testing them, so nothing is run unless both are
  // there. BuildGridMenu needs neither.
  if (!context.commands || !context.host) return false;
  return qvui::RunLentAction(context.actions, GridMenuActions(), &context, static_cast<UINT>(id));
}

}  // namespace qv::propgrid

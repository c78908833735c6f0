// The resource tree without its window: for every open project the
// images, sounds, fonts and built-in images it uses, below the root
// "Quorvel Resources".
//
// Rules the resource tree keeps:
// - Below a project item up to four folders appear with their first
//   child: "Built-In Image Files", "Fonts", "Image Files", "Sound Files"
//   (every item below the root is in sorted place, letter case ignored).
// - An item's kind is its image (the Image table); a project item (a
//   child of the root) is never any of the kinds.
// - The link between a resource and its item lives on the resource's
//   side: an image resource and a sound object store their item; a font
//   item is found by its label, the font's key ("Arial(12,Bold)"); a
//   font a rich page's theme names is listed by its face alone.
// - Built-in images come from the panel's device database; a display
//   name with backslashes becomes a chain of sub-folders.
// - The tree follows the documents' notices: resources added, replaced
//   or removed (undo included) and objects whose fonts change.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvgdi/gdi.h"
#include "qvdocument/docevents.h"
#include "qvwinmodels/prjtree.h"

class CDrawObj;
class CImageResource;
class CPrjDoc;
class CPrjItem;
class CQuorvelShell;
class CResourceItem;
class CSoundObj;

namespace qv::windows {

// What the "Image Property" dialog shows of an image item: the image as
// the panel shows it and as it was imported, with their texts.
struct CResImageProperties {
  CString title;                        // "<file> Properties", " Properties" without a file
  CString width, height, colors, size;  // of the image as imported
  CString displayColors, displaySize;   // of the image as the panel shows it
  CString displayBits, originalBits;    // "Display: 24 Bits", "Original: 24 Bits"
  CImageResource* displayed = nullptr;  // not owned
  CImageResource* original = nullptr;   // not owned
};

// What the "Font Property" dialog shows of a font item.
struct CResFontProperties {
  CString name, size, style, useCount;
  // "AaBbYyZz" in the font, or "Font Not Available" in italic.
  CString sample;
  LOGFONTA font{};
  bool installed = false;
};

class CResourceExportModel;
class CSoundExportModel;

// The tree's property and export dialogs, which the window opens.
class IResTreeDialogs {
 public:
  virtual ~IResTreeDialogs() = default;
  virtual void ShowImageProperties(const CResImageProperties& properties) = 0;
  virtual void ShowFontProperties(const CResFontProperties& properties) = 0;
  // "Export Resource" for a picture or a sound: true for OK.
  virtual bool RunImageExport(CResourceExportModel& model) = 0;
  virtual bool RunSoundExport(CSoundExportModel& model) = 0;
  // Opens a written file with the desktop's program for it.
  virtual void OpenFile(const CString& path) = 0;
  // "Replace Image": the designer picks the replacement picture file and
  // the image takes it (one undo step); false when nothing was replaced.
  virtual bool ReplaceImage(CResourceItem& /*image*/) { return false; }
  // "Replace Font": the font picker (the panel's own fonts on a panel that
  // has them) starting from the font; nothing for Cancel.
  virtual std::optional<LOGFONTA> ChooseFont(CPrjDoc& /*document*/, const LOGFONTA& /*font*/) { return std::nullopt; }
  // Picture or sound files dropped on the tree, imported into the project
  // as the program's Import Image and Import Sound do.
  virtual void ImportImageFiles(CPrjDoc& /*document*/, const std::vector<CString>& /*paths*/) {}
  virtual void ImportSoundFiles(CPrjDoc& /*document*/, const std::vector<CString>& /*paths*/) {}
};

// The colour description and size text of an image ("16.7 Million
// Colors", "2 Colors"; "3.1 KB" of its file bytes, or of its pixels as the
// panel holds them for the display size).
CString DescribeImageColors(const CImageResource& image);
CString FormatImageSize(const CImageResource& image, bool display);

class CResTreeModel : public CTreeModel, public qv::document::CDocumentListener {
 public:
  enum Image {
    kImageRoot = 0,
    kImageProject = 2,
    kImageImage = 6,
    kImageJpeg = 7,
    kImageSound = 8,
    kImageImageFolder = 9,
    kImageImageFolderOpen = 10,
    kImageSoundFolder = 11,
    kImageSoundFolderOpen = 12,
    kImageFont = 13,
    kImageFontFolder = 14,
    kImageFontFolderOpen = 15,
    kImageFontMissing = 16,
    kImageBuiltInFolder = 18,
    kImageFontMissingLimited = 20,
    kImageCount = 21
  };
  static constexpr const char* kImageFolderLabel = "Image Files";
  static constexpr const char* kSoundFolderLabel = "Sound Files";
  static constexpr const char* kFontFolderLabel = "Fonts";
  static constexpr const char* kBuiltInFolderLabel = "Built-In Image Files";

  // Context-menu command ids (one numbering with the project tree's).
  enum Command : UINT {
    kCmdNewProject = 1645,
    kCmdOpenProject = 1646,
    kCmdToggleToolTips = 1647,
    kCmdClose = 1648,
    kCmdSave = 1649,
    kCmdSaveAs = 1650,
    kCmdCompile = 1671,
    kCmdImportImage = 1687,
    kCmdCopyImages = 1689,
    kCmdPasteImages = 1690,
    kCmdCopySounds = 1700,
    kCmdPasteSounds = 1701,
    kCmdDeleteImages = 1692,
    kCmdDeleteUnusedImages = 1693,
    kCmdOpenImagePages = 1695,
    kCmdImportSound = 1699,
    kCmdOpenFontPages = 1730,
    kCmdImageProperties = 1698,
    kCmdMouseOverPreview = 1694,
    kCmdFontProperties = 1731,
    kCmdExportImages = 1688,
    kCmdDeleteSounds = 1702,
    kCmdSoundProperties = 1703,
    kCmdPlaySound = 1704,
    kCmdExportSounds = 1705,
    kCmdStopSound = 1706,
    kCmdReplaceImage = 1691,
    kCmdCompressImages = 1696,
    kCmdUncompressImages = 1697,
    kCmdConvert16Bit = 1714,
    kCmdReplaceFont = 1729,
  };

  CResTreeModel(CQuorvelShell& shell, IPrjTreeHost* host);
  ~CResTreeModel() override;

  // ---- Projects -------------------------------------------------------------------------
  TreeItem GetRootItem() const { return m_root; }
  // Attaches an opened project with its resources, fonts and built-in
  // images; detaches a closed one. SyncProjects does both for the
  // program's project list and keeps the current project bold.
  TreeItem AddProject(CPrjDoc& document);
  void RemoveDocument(CPrjDoc& document);
  void SyncProjects();
  // As the project tree's: no project while detached.
  void SetDetached(bool detached);
  TreeItem GetProjectItemOf(const CPrjDoc* document) const;
  CPrjDoc* GetProjectOfItem(TreeItem item) const;
  // Brings the project's items in line with its resources and fonts.
  void Refresh(CPrjDoc& document);

  // ---- Kinds ----------------------------------------------------------------------------
  bool IsRootItem(TreeItem item) const { return item != kNoTreeItem && item == m_root; }
  bool IsProjectItem(TreeItem item) const { return item != kNoTreeItem && GetParent(item) == m_root; }
  bool IsImageFolder(TreeItem item) const { return HasImage(item, {9, 10}); }
  bool IsSoundFolder(TreeItem item) const { return HasImage(item, {11, 12}); }
  bool IsFontFolder(TreeItem item) const { return HasImage(item, {14, 15}); }
  bool IsImageItem(TreeItem item) const { return HasImage(item, {6, 7}); }
  bool IsSoundItem(TreeItem item) const { return HasImage(item, {8}); }
  bool IsFontItem(TreeItem item) const { return HasImage(item, {13, 16, 20}); }
  // An image item below "Built-In Image Files" or one of its sub-folders.
  bool IsBuiltInImageItem(TreeItem item) const;
  // The project item that holds the item: the item itself for a project,
  // the parent of a folder, the grandparent of an image, sound or font;
  // kNoTreeItem for anything else (built-in folders and images included).
  TreeItem GetProjectItem(TreeItem item) const;
  // The child of the project item with exactly that label, or none.
  TreeItem FindFolder(TreeItem project, const char* label) const;
  // Font items of a face not installed show their label in red (not on
  // a panel of a limited font set, whose image is 20).
  bool ShowsInRed(TreeItem item) const { return GetImage(item) == kImageFontMissing; }

  // ---- Items ----------------------------------------------------------------------------
  // The folders are made with their first child. Without `noExpand` the
  // folder opens to show the new item.
  TreeItem InsertImageItem(TreeItem project, const CString& name, bool jpeg, bool noExpand);
  TreeItem InsertSoundItem(TreeItem project, const CString& name, bool noExpand);
  // A font item: image 13 when the face is installed, else 20 on a
  // limited-font panel, else 16.
  TreeItem InsertFontItem(TreeItem project, const CString& key, bool noExpand);
  // Image 13 without the installed test; none when the key is there.
  TreeItem InsertFontItemIfMissing(TreeItem project, const CString& key, bool noExpand);
  TreeItem InsertBuiltInImageItem(TreeItem project, const CString& displayName, bool jpeg, bool noExpand);
  // The resource of an image item (the document's item that stores it).
  CResourceItem* GetResourceOfItem(TreeItem item) const;
  // The sound object of a sound item (on the project's sound-manager page).
  CSoundObj* GetSoundOfItem(TreeItem item) const;
  TreeItem GetItemOfResource(const CResourceItem* resource) const;
  // The font items of a project's fonts folder with their keys.
  std::vector<TreeItem> GetFontItems(TreeItem project) const;

  // ---- Selection -------------------------------------------------------------------------
  const std::vector<TreeItem>& GetSelection() const { return m_selected; }
  TreeItem GetFirstSelected() const { return m_selected.empty() ? kNoTreeItem : m_selected.front(); }
  bool IsSelected(TreeItem item) const;
  void ClearSelection() { m_selected.clear(), Touch(); }
  // A left click (Ctrl adds or takes the item away); the item's project
  // becomes the current one.
  void OnLeftDown(TreeItem item, bool ctrl);
  // A right click selects the item unless it is selected already.
  void OnRightDown(TreeItem item);
  // A middle click makes the item's project the current one and leaves
  // the selection as it is.
  void OnMiddleDown(TreeItem item);
  CPrjDoc* GetCurrentProject() const;
  bool IsActive() const { return m_bActive; }
  void SetActive(bool active) { m_bActive = active; }
  // Opening and closing a folder changes its image too.
  void SetExpanded(TreeItem item, bool expanded) override;

  // ---- What the selection allows ---------------------------------------------------------
  // Every selected item is an image (a sound, a font) item of one folder.
  bool AreAllSelectedImages() const { return AllOfOneFolder(&CResTreeModel::IsImageItem); }
  bool AreAllSelectedSounds() const { return AllOfOneFolder(&CResTreeModel::IsSoundItem); }
  bool AreAllSelectedFonts() const { return AllOfOneFolder(&CResTreeModel::IsFontItem); }
  bool IsBuiltInImageSelected() const;
  // The project is protected (or a Kelvo Graphics project): its images
  // and fonts cannot be changed.
  bool IsProjectLocked(TreeItem item) const;
  bool CanDeleteImages() const;
  bool CanOpenImageReferringPages() const;
  bool CanOpenFontReferringPages() const;
  // Every selected item is a picture of the project (no built-in one).
  bool CanExportImages() const;
  bool CanDeleteSounds() const;
  bool IsSingleSoundSelected() const;
  // Copy and paste of pictures and sounds between projects: pictures of
  // an unlocked project (no built-in ones) of one folder; pasted onto the
  // project, its picture folder or one of its pictures (not on panels of
  // code 11); sounds of one folder, pasted onto the project or its sound
  // folder.
  bool CanCopyImages() const;
  bool CanPasteImages() const;
  bool CanCopySounds() const;
  bool CanPasteSounds() const;
  // Replace and compress pictures of an unlocked project (no built-in
  // ones): one picture to replace, pictures of one folder to compress.
  bool CanReplaceImage() const;
  bool CanCompressImages() const;
  // One font of an unlocked project, on a panel whose compiler takes
  // other fonts.
  bool CanReplaceFont() const;

  // ---- Commands -------------------------------------------------------------------------
  std::vector<CTreeMenuEntry> BuildContextMenu(TreeItem hit);
  // The menu as actions and conditions: the tree's actions (the menu's ids,
  // their names and texts; each runs through RunCommand) and the items of
  // the menu in their order (TreeMenuItem), walked over the situation of
  // the selection (a MenuContext).
  struct MenuContext;
  using MenuItem = TreeMenuItem<MenuContext>;
  // How the menu's actions find the menu's situation in the context their
  // registry runs them with (null: the tree's menu is not open; its
  // actions are greyed then and do nothing).
  using MenuReach = MenuContext* (*)(const void* context);
  // The records of the menu's actions over the situation the reach finds
  // (the frame's one registry holds them); MenuActions holds them over a
  // bare MenuContext, for a tree no frame lends its registry to.
  static std::vector<qvui::CommandInfo> MenuActionRecords(MenuReach reach);
  static const qvui::CommandRegistry& MenuActions();
  static const std::vector<MenuItem>& MenuItems();
  // The registry the menu is built and run from, lent around the menu's
  // situation (the frame's one registry); empty: the menu's own.
  void SetMenuActions(qvui::ActionLender lender) { m_menuActions = std::move(lender); }
  // Runs an entry the menu offered: its action through the registry, an
  // entry the menu made of its own (previews, theme styles, the
  // configuration tool's) through RunCommand.
  bool RunMenuEntry(UINT id);
  bool RunCommand(UINT id);
  // The keys Delete, Enter, Ctrl+T, Ctrl+N, Ctrl+O and F12: true when the
  // key was the tree's; a refused key warns through the host.
  bool OnKey(int key, bool ctrl, bool shift);
  // Deletes the selected images as one undo step: one that objects or
  // pages still use is deleted only when the user says so. The images
  // deleted.
  int DeleteImages();
  // Ctrl+C and Ctrl+V: the selected pictures (else sounds) to the
  // clipboard; the clipboard's pictures (else sounds) into the selected
  // project, each paste one undo step. 0 when the selection allows none.
  int CopySelection();
  int Paste();
  // "Replace Image" of the one picture selected; 0 when the selection
  // allows none.
  int ReplaceImage();
  // Ctrl+M and Ctrl+U: the selected pictures compressed (uncompressed)
  // wherever objects show them.
  int CompressImages(bool compress);
  // "Convert to 16 Bits Images" of the selected picture folder's project.
  int Toggle16BitConversion();
  bool Is16BitConversionOn(TreeItem item) const;
  // "Replace Font" of the one font selected: the picker's font takes its
  // place in every object of the project (one undo step).
  int ReplaceFont();
  // Opens every page that shows one of the selected images.
  int OpenImageReferringPages();
  int OpenFontReferringPages();
  void OnDoubleClick(TreeItem item);
  // Each selected picture through "Export Resource" (Cancel skips it, a
  // file that cannot be written is told); 0 when the selection allows no
  // export.
  int ExportImages();
  // Each selected sound, the same.
  int ExportSounds();
  // Deletes the selected sounds from the sound-manager page (one undo
  // step).
  int DeleteSounds();
  // The selected sound's properties dialog; a join another sound (or an
  // audio join) has is refused by the sound manager's rule and put back.
  int ShowSoundProperties();
  // Plays the selected sound's bytes (told when it cannot), stops it.
  int PlaySound();
  int StopSound();
  // Ctrl+P: the properties of the one image or font selected (0 else).
  int ShowProperties();
  // The property dialogs' contents for an image or font item.
  CResImageProperties GetImageProperties(TreeItem item);
  CResFontProperties GetFontProperties(TreeItem item);
  bool IsSingleImageSelected() const;
  bool IsSingleFontSelected() const;
  void SetDialogs(IResTreeDialogs* dialogs) { m_dialogs = dialogs; }

  // ---- Hover previews ---------------------------------------------------------------------
  // The previews of pictures and fonts under the pointer: on unless the
  // application INI's [ProjectTree] MouseOverPreviewImage is "0"; F4 and
  // "Mouse Over Preview Image" switch and store them. After the image
  // properties closed they stay off until switched on again (the stored
  // setting unchanged).
  bool IsMouseOverPreviewOn() const;
  void ToggleMouseOverPreview();
  // What the pointer over an item previews: the picture of an image item
  // (null for none), and whether a font item shows its sample.
  CImageResource* GetPreviewImage(TreeItem item) const;
  bool HasFontPreview(TreeItem item) const { return IsMouseOverPreviewOn() && IsFontItem(item); }
  // The sample of a font item's preview: "AaBbCc" in the font (or in a
  // similar font the panel knows), else "Uninstalled Font" in 16-pixel
  // Times New Roman.
  CResFontProperties GetFontPreview(TreeItem item);

  // ---- Drag and drop ----------------------------------------------------------------------
  // The kind of the selection as a drag: 6 image items of one folder, 8
  // sound items of one folder, 9 image folders and 11 sound folders of
  // one parent, 2 with a project item; 1 when it cannot be dragged
  // (empty, the root, mixed kinds or parents, fonts only).
  int ClassifyDragSelection() const;
  // One picture of a project is dragged: it can go onto a page.
  bool CanDragImageToPage() const;
  // Pictures or sounds of one folder are dragged.
  bool CanDrag() const;
  // The cursor for the drag over a target (kNoTreeItem: outside the
  // tree's items, `overPageView` telling whether a page view is under
  // the pointer): 5 (link) for one picture over a page view; 2 (copy)
  // for pictures over another project's item or picture folder, or sounds
  // over another project's item or sound folder, when that project takes
  // them; else 4.
  int GetDropAction(TreeItem target, bool overPageView) const;
  // Pictures or sounds dropped on another project: copied there through
  // the clipboard (as Copy and Paste do), the target becoming the
  // current project. True when something was copied.
  bool DropOnProject(TreeItem target);
  // Files dropped from the desktop, imported into the current project by
  // their extensions (".BMP", ".PCX", ".DIB", ".JPG", ".PNG", ".GIF"
  // pictures; ".WAV" and ".MP3" sounds; others skipped).
  void OnDropFiles(const std::vector<CString>& paths);
  // The dragged picture and its project (null when none).
  CResourceItem* GetDraggedImage() const;

  void OnDocumentChanged(const qv::document::CDocumentEvent& event) override;

 private:
  bool HasImage(TreeItem item, std::initializer_list<int> images) const;
  bool AllOfOneFolder(bool (CResTreeModel::*kind)(TreeItem) const) const;
  TreeItem FindOrMakeFolder(TreeItem project, const char* label, int image);
  TreeItem InsertBuiltInImagePath(const CString& displayName, TreeItem folder);
  void Expand(TreeItem folder, bool noExpand);
  void ForgetItem(TreeItem item);
  void ForgetDocument(CPrjDoc* document);
  void SyncImages(CPrjDoc& document, TreeItem project);
  void SyncSounds(CPrjDoc& document, TreeItem project);
  void SyncFonts(CPrjDoc& document, TreeItem project);
  void AddBuiltInImages(CPrjDoc& document, TreeItem project);
  void SetCurrentProject(TreeItem project);
  std::vector<CResourceItem*> SelectedResources() const;

  CQuorvelShell& m_shell;
  IPrjTreeHost* m_host;
  qvui::ActionLender m_menuActions;
  IResTreeDialogs* m_dialogs = nullptr;
  TreeItem m_root = kNoTreeItem;
  std::map<CPrjDoc*, TreeItem> m_projects;
  // Image and sound items and what they show (the resources keep their
  // item too).
  std::map<TreeItem, CResourceItem*> m_imageItems;
  std::map<TreeItem, CSoundObj*> m_soundItems;
  std::vector<TreeItem> m_selected;
  TreeItem m_boldItem = kNoTreeItem;
  bool m_bDetached = false;
  bool m_bActive = false;
  bool m_bRefreshing = false;
  // The previews are held off after the image properties closed.
  bool m_bPreviewSuspended = false;
};

}  // namespace qv::windows

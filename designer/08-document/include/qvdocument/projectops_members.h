// The project document's operations on the content of a whole project:
// panel-type change and panel compatibility, join sounds, unused
// resources, folder clean-up (join usage, the remap file and the
// pre-render memory estimate have classes of their own).
//
// This file is part of the declaration of CPrjDoc (it is included inside
// the class body, in its public part, by qvdocument/prjdoc.h) and is not
// meant to be included anywhere else. The definitions are in
// src/projectops*.cpp.

// ---- Conversion report and pastes from other projects --------------------------------
// The texts of the conversion warning a panel-type change, a paste or a
// Save As for another panel showed last (empty when it showed none).
const CString& GetConversionWarning() const { return m_strConversionWarning; }
void ClearConversionWarning() { m_strConversionWarning.Empty(); }
// 1 when pages copied from the application's copy source may be pasted
// into this project.
int CanPasteFromSource() const;
// 1 when the first page may be changed (see the definition).
static int IsEditAllowed(BOOL ctrlDown = FALSE);
// Saves a copy of the project for another panel type (the four
// refusals are told to the user). 1 when the copy was written.
int SaveCopyForPanel(const CString& targetPanelType, const CString& targetPath);

// ---- Join sounds ---------------------------------------------------------------------------
// Objects with the same primary join, and the pages whose page join it
// is, share one sound. takeFromOthers: the object takes the sound of the
// first other object of its join; else every object of the join takes
// the object's sound. Then the pages of the join take it; 1 when a page
// did.
// ---- Subpage references of rich pages ------------------------------------------------------
// Whether adding or removing a subpage must be refused because a
// subpage reference or a subpage host uses it (mode 1: a host shows it,
// 2: a reference shows it, 3: a host on another page shows it, 4: a host
// on another page shows any subpage); the refusal said in the message
// log with `output`, else in a box. 1 when refused.
int CheckSubpageRefListUse(const CString& subpage, CPrjItem* page, int mode, BOOL output);
// Every subpage reference's "PageID" row written as the position of the
// page it shows (before the project is written).
void UpdateSubpageReferencePageIds();
// The pages counted again by kind into the document's counters (popup
// windows, other subpages, ordinary pages; the project-level container
// page and the sound-manager page not counted); a kind without pages
// counts 1.
void CountPagesByKind();
struct PageKindCounts {
  int popups = 1, subpages = 1, pages = 1;
};
const PageKindCounts& GetPageKindCounts() const { return m_pageKindCounts; }
PageKindCounts m_pageKindCounts;

// ---- Work files, folders and text ---------------------------------------------------------
// The work files of a project imported into a temporary folder (the
// runtime's and the compile's files beside it, its "swf" folder and its
// own file) deleted; one that cannot go is passed over.
void DeleteWorkFiles();
// A folder tree copied to the target (folders made, files overwritten),
// then deleted where it was.
static void MoveFolderTree(const CString& source, const CString& target);
// The project record's "Sounds" and "KeyClicks" rows brought to what a
// panel type (empty: the project's) has: taken off a panel of version
// 21290000 or later without them; missing ones, when a panel type is
// given, added from the project's schema.
void SyncSoundProperties(const CString& panelType);
// Text of the control container in the program's code page: characters
// the code page lacks are dropped, and a run of n blanks (n >= 2) is
// kept as n-1 times "!#160;" and one blank.
static CString ConvertWideText(std::u16string_view wide, int language);

// ---- The project's working folder of the rich-page platform --------------------------------
// "<temporary folder>/Pelix/<project title>" (the title is the project
// file's name without its extension); empty when the project has no
// file yet, or its title is no name a folder can take ("." or "..").
CString GetPelixProjectFolder();
// Makes every level of the folder path; whether the folder is there
// afterwards (existing levels are no error).
static BOOL CreateFolderPath(const CString& path);
// The project's working folder with its six sub folders, in this
// order: "images", "icons", "themes", "controls", "sounds", "swfs".
// Failures are passed over.
void EnsurePelixProjectFolder();
// The working folder and all it holds removed (the project closes); a
// file that cannot be removed stays.
void RemovePelixProjectFolder();
// Everything the platform needs to show the project written into the
// working folder: each page's record (its XML file too while the
// container's verbose log is on) with its images, each control of each
// page with its image and movie, every image resource, the sound
// manager's sounds. A control at a negative place, or without a page
// or tree, is logged as suspicious and marked removed; while the
// program converts a project by itself (internal operation) the
// controls the selected panel cannot take are logged and marked
// removed too. Nothing during an automatic save. The number of pages
// exported.
int ExportPelixProject();
// The record's tree linked to the record, and the tree's XML (root
// "root") kept as the record's XML text (kept as it was when no XML can
// be written).
void UpdateObjectXml(mySWF& object);
// Every picture row (property kind 6) of the record's tree takes the
// path of its picture in the working folder's "images" folder.
void RepointImageProperties(mySWF& object);
// One media file placed in the working folder, by kind: 0 an image
// (the object's, or a resource's without an object), 1 a control's
// movie (its shared library), 36 a movie file, 47 a media file copied
// as it is. Only the source's file name is used (either separator).
// The path placed, or "ERROR!".
CString CopyMediaToPelixFolder(mySWF* object, const CString& source, int kind);

// ---- Sound files written out for the rich-page platform ----------------------------------
// The project's sound folder: "<temporary folder>/Pelix/<project title>/sounds/".
CString GetSoundExportFolder();
// Every sound of the sound-manager page written, byte for byte, into the
// project's sound folder under its file name (the folder is made by
// whoever prepares it); a file that cannot be written is passed over.
// The number written; nothing without a sound-manager page.
int ExportSoundManagerSounds();
// The path when that file can be read, else the sound folder's copy of
// its file name.
CString GetSoundFilePath(const CString& path);
// A sound file's length in milliseconds (a WAVE file's from its header,
// an MP3 file's from its frames): -1 when the file is not found, 0 when
// it cannot be measured, said in the message log and, when asked, in a
// box naming the file measured.
int GetSoundLength(const CString& path, BOOL showErrors);
// A sound file of an imported package added to the project's sounds and
// the sound manager's list, without asking for files: one longer than
// the limit is named in the message log and left out, one whose length
// cannot be measured is taken with a warning line; one whose name the
// project has already replaces it when the user agrees. The sound's
// resource, or null when nothing was added.
CResourceItem* AddSoundFileChecked(const CString& path, int limitMs);
int SyncSoundsForJoin(CDrawObj* object, BOOL takeFromOthers);
// The pages of the join (and, with alsoObjects, its objects) take the
// sound number; 1 when anything matched.
int SetPageSoundForJoin(int join, int sound, BOOL alsoObjects);
// The objects of the join go back to the default sound (pages stay).
void ResetSoundsForJoin(int join);

// ---- Upload readiness ----------------------------------------------------------------------
// 1 when the compiled file may be used as it is now (or as just
// compiled): asks to save and compile a modified project, to compile one
// never compiled and to re-compile one whose compiled file is older. 0
// when the designer cancelled or declined a needed compile.
int EnsureCompiledForUpload();
// The "Upload Project..." command: the compiled file's path (with
// "\nDeviceContext=OSD" for OSD devices) handed to the upload tool.
void UploadProject(int unused);

// ---- Resources -------------------------------------------------------------------------------
// The resource of the type whose file name equals the name's file part
// (without regard to case) among the visible ones; null when none.
CResourceItem* FindResource(int type, const CString& name);
// Plays the project's sound resource of that name through the preview
// player (what played before stops); an empty name only stops. A name no
// sound resource has is told with "Sound file not found", a sound the
// player cannot take with its reason.
void PreviewSound(const CString& name);
// The resource of the file at the path: the project's of that type and
// file name, else a new one read from the file (an image must decode, a
// sound must be a WAVE or MP3 file). A temporary resource is left out of
// the resource walks (at most one is kept). Null for an empty path or a
// file that cannot be read or is not of the kind.
CResourceItem* AddResource(int type, const CString& path, BOOL temporary);
// Every image resource of this project (sounds left out) becomes an
// image resource of the same file name, size and bytes in the target;
// the number copied.
int CopyResourcesTo(CPrjDoc* target);
// The new resource (already in the project, or handed over) takes the
// old one's place in the list and everywhere the old one is used; with
// removeOld the old one leaves the list and is handed back.
std::unique_ptr<CResourceItem> ReplaceResource(CResourceItem* newItem, CResourceItem*& oldItem, BOOL removeOld);
// Every visible resource's file name, then (on panels whose objects may
// name animation lists) the ".ao" files the objects name, without their
// folders.
void CollectResourceNames(CStringArray& names);

// ---- Resource edits of the resource tree ------------------------------------------------
// Every object state that shows one of the images takes the compression
// flag (1 compress, 0 uncompress); the project is marked modified when
// one changed. The number of objects changed.
int CompressImages(const std::vector<CResourceItem*>& images, BOOL compress);
// The project's setting for converting its images to 16 bits, and its
// switch: after the question, every page and every object that takes
// the graphics depth follows the project (one undo step). FALSE when the
// designer said No.
BOOL Is16BitConversionOn() const;
BOOL Toggle16BitConversion();
// "Replace Font": the chooser (given the font in use, nothing for Cancel)
// picks a font for every state of the project whose font has the key;
// one undo step. 1 when the font was replaced, 0 when nothing changed
// (cancelled, an empty face refused with its message, the same key).
int ReplaceFont(const CString& key, const std::function<std::optional<LOGFONTA>(const LOGFONTA&)>& chooser);

// ---- Unused resources --------------------------------------------------------------------
// Takes out every resource nothing uses, as one undo step, once a changed
// project is saved. The number taken out; -1 when the save was declined
// or failed (nothing is taken out then).
int DeleteUnusedResources();
// The resource tree's Delete Unused Resources: a rich project purges the
// images nothing names (PurgeUnusedImages), another project deletes its
// unused resources; the views that list the resources are told. The
// number taken out; -1 when the save it asks for first was declined.
int DeleteUnusedResourcesCommand();
// Replaces the resource by the replacement (not in the project yet,
// named by its file) wherever it is used, as one undo step. A
// replacement named as another resource of the project is refused with
// its message: 0; else 1.
int ReplaceResourceWithUndo(CResourceItem* resource, std::unique_ptr<CResourceItem> replacement);
// The replacement as one action of a step: it takes the resource's place
// in the list and every place that used it (undo brings the old one
// back to them). A resource the project cannot let go of takes the bytes
// itself and keeps its name; the action keeps the old bytes for undo.
void ReplaceResourceInStep(CActionStep& step, CResourceItem* resource, std::unique_ptr<CResourceItem> replacement);
// Opens or selects the pages that use each resource.
void ShowResourceUsage(const std::vector<CResourceItem*>& resources);
// Whether a picture row of the rich page's own record or of one of its
// controls' names the resource's file (any case).
int IsResourceUsedOnFlashPage(CResourceItem* resource, CPrjItem* page);
int CountUnusedResources();
// A rich project's Delete Unused Resources: asks to save a modified
// project first (not while a conversion runs), then takes out every image
// nothing uses under the progress window (one undo step, none while a
// conversion runs), which tells how many went before it closes. The
// number taken out.
int PurgeUnusedImages();

// ---- Folder clean-up and compiled-file check --------------------------------------------
// Deletes the files this program writes into the folder's Java and
// Java/Media output folders (and, with the flag, into the folder itself).
// 1 when every such file found was deleted.
int DeleteJavaFolderFiles(const CString& folder, BOOL includeFolder);
// 1 when the file exists; else tells the user to compile and gives 0.
static int CheckCompiledFileExists(const CString& path);

// ---- Widgets -------------------------------------------------------------------------------
int GetWidgetCounter() const { return m_nWidgetCounter; }
void SetWidgetCounter(int counter) { m_nWidgetCounter = counter; }
int WidgetNameExists(const CString& name) const;
int HasWidgets() const;
// Proposes the first free name "Widget<n>" from the counter and lets
// askName change it (FALSE: cancelled, nothing changes); the widget is
// appended to the project's list and its name given back.
CWidget* AddWidget(CString& name, const std::function<BOOL(CString&)>& askName);
// After the user's confirmation deletes the widgets and, on every page,
// the first widget object showing each; returns how many went.
int DeleteWidgets(const std::vector<CWidget*>& widgets);
void SetWidgetsTranslucent(const std::vector<CWidget*>& widgets, int flag);

// ---- Font names and unreferenced resources ---------------------------------------------
// Font names of the project's objects, each once (without regard to case).
int AddRemoveFontName(const CString& name, BOOL add);
void ClearFontNames() { m_fontNames.RemoveAll(); }
const CStringArray& GetFontNames() const { return m_fontNames; }
int IsImageInImageLists(const CString& name) const;
// Deletes resource items with data that no object, page or image list
// uses; returns how many.
int DeleteUnreferencedResources();

// ---- Records kept for the configuration tool --------------------------------------------
// (qvdocument/toolsession.h)
int IsJoinWithoutAction(CDrawObj* object) override;

// ---- Pad areas -----------------------------------------------------------------------------
void SetPadAreaCount(int count);
void AdjustPadAreasForPanel(const CString& previousPanelType);

// ---- Additional outputs --------------------------------------------------------------------
// The project's additional outputs as the project properties show them:
// exactly three records (the legacy output of 3900-4099 projects first).
CPrjMultiOutputList& PrepareAdditionalOutputs();
void SetFlashPageProject(BOOL flag) { m_bFlashPageProject = flag; }

// ---- Colour and page queries -------------------------------------------------------------
static COLORREF AdjustColorForPanel(COLORREF color);
int IsFirstPageCompiled() const;

// ---- Pages from other projects and template projects -----------------------------------
// Copies the page of another open project into this one under the new
// name (with the lowest free page slot unless keepSlot); null when the
// source or its page is missing.
CPrjItem* CopyPageFromProject(CPrjDoc* source, const CString& pageName, const CString& newName,
                              const CString& panelType, BOOL keepSlot, BOOL quiet);
// After a save to the project's own file: the archive of that file when
// the "Automatically Archive on Save" preference is on
// (qvdocument/projectarchive.h).
void ArchiveAfterSave();
int FindFreePageSlotNumber() const;
// Copies, from the project the pages were copied from (opened for the
// time of the copy when it is not open), the subpages the pasted page
// references and this project lacks; each copied page is added to the
// step when one is given. The number of pages copied.
int CopyMissingSubpagesFromSource(CPrjItem* page, CActionStep* step = nullptr);
int IsPageSlotNumberFree(int slot, const CString& pageName) const;
int HasSystemBarPage() const;
// A new project's page colour as the panel gives it (a text such as
// "RGB(10,20,30)": the numbers from its fifth character, after its first
// and after its last comma); nothing on panels that give none.
void ApplyPanelDefaultColor();
// A new project takes the project settings of the page template project
// of its panel. 1 when they were taken (or while the configuration tool
// drives the program), 0 when the panel names none or it cannot be opened.
int ApplyPanelPageTemplate(const CString& panelType);
// Projects of builds 4300-5228 made from the panel's page template take
// the object texts of the template page each page was made from.
void TakeObjectTextsFromPageTemplate();
// The page (not a subpage) made from the template page of the id; null
// when there is none.
CPrjItem* FindPageByTemplateId(int id) const;
// A new project without a theme takes the default theme the device
// database names for its panel ("<name>" or "<name>.thm" in the panel's
// theme folder) and is saved with it. Nothing (FALSE) when the panel
// names none, the file is not there, the project has a theme already or
// the theme cannot be read.
BOOL ApplyDefaultPanelTheme();
// The folder of the template projects.
static CString GetTemplateFolder();
// The template project of the panel's system bar (or docking release
// page) as the device database names it; empty when there is none.
static CString FindSpecialTemplate(const CString& panelType, BOOL dockingRelease);
// Copy "System Bar" / "Wallmount Docking Station Release" from the
// panel's template project into this project (empty target path) or the
// open project of the path; the new page, or null.
CPrjItem* ImportSystemBarPage(const CString& panelType, const CString& targetPath, const CString& templatePath);
CPrjItem* ImportDockingReleasePage(const CString& panelType, const CString& targetPath, const CString& templatePath);

// A new page copied from a page template (or, with a layout name, the
// page of a page layout with the subpages it needs) of the template
// project the panel names; null when there is none or it cannot be
// copied.
CPrjItem* CreatePageFromTemplate(const CString& templateName, const CString& newName, BOOL secondVariant,
                                 const CString& layoutName);

// ---- Special pages and panel features ----------------------------------------------------
int HasPopupWindows();
void RemoveSystemBarPages();
void RemoveDockingReleasePages();
void RemoveWindowLayoutPages();
// Remove every subpage reference to a popup window (not the system bar)
// or to a docking release page.
void RemovePopupWindowReferences();
void RemoveDockingReleaseReferences();
// The system bar of a panel: imported from its template when the device
// database names one, else a default page; null when none was made.
CPrjItem* CreateSystemBarPage(const CString& panelType);
// Cuts the first system bar page down to the panel's largest page.
void FitSystemBarToPanel(const CString& panelType);
// Makes the layout the one default window layout.
void SetDefaultWindowLayout(CPrjItem* layout);

// ---- Page groups ----------------------------------------------------------------------------
int GetPageGroupCount() const;
CPageGroup* FindPageGroup(const CString& name) const;
CPageGroup* FindPageGroupOfPage(const CString& pageName) const;
BOOL IsPageInAnyPageGroup(const CPrjItem* page) const;
// Puts the pages into new groups of at most six (askGroupName gives each
// new group's name; empty cancels); no pages: one empty group.
void AddPagesToPageGroups(const std::vector<CPrjItem*>& pages, const std::function<CString()>& askGroupName);
void AddPageToPageGroup(CPrjItem* page, const CString& groupName);
void RemovePageFromPageGroup(CPrjItem* page, const CString& groupName);
void DeletePageGroup(const CString& name);
// askName gets the current name and gives the new one (empty: cancel);
// returns the group's name afterwards.
CString RenamePageGroup(const CString& current, const std::function<CString(const CString&)>& askName);
BOOL MovePageInPageGroup(const CString& groupName, const CString& pageName, const CString& after);
void RenamePageInPageGroup(CPrjItem* page, const CString& oldName, const CString& newName);
void RemoveAllPageGroups();
// The groups as (name, page names) in their order, and the groups put
// back from such a list: a page that leaves every group loses its
// indicator reference, a page that joins one gets it (when the project
// has the indicator page); pages that stay keep theirs. Undo and redo of
// the group commands exchange the two.
using PageGroupSnapshot = std::vector<std::pair<CString, std::vector<CString>>>;
PageGroupSnapshot GetPageGroupSnapshot() const;
void RestorePageGroups(const PageGroupSnapshot& groups);
void ReportPagesAlreadyGrouped(const CString& names);
CPrjItem* FindPageGroupIndicatorPage();
// The indicator page, imported from the panel's template project when
// the panel's page groups have one and the project lacks it; null when
// there is none (also right after an import, as the import reports
// nothing).
CPrjItem* EnsurePageGroupIndicator();
// Copies "PageGroupIndicator" from the panel's template project into
// this project (empty target path) or the open project of the path.
void ImportPageGroupIndicator(const CString& panelType, const CString& targetPath, const CString& templatePath);

// ---- Image lists -----------------------------------------------------------------------------
// The most image slots a list file may give (its "Max" is cut to it).
static constexpr int kMaxImageListSlots = 10000;
// The built-in image-list folder (the built-in images folder's
// "Common/AO Files/") and the user image-list folder; both end with "/".
static CString GetAoFilesFolder();
static CString GetAoUserListsFolder();
// An ".ao" path that does not exist is looked for by its file name in
// the built-in and then the user folder (empty when in neither); any
// other path is given back unchanged.
static CString ResolveImageListPath(const CString& path);
// The display image of a list (its name for a list of the project, its
// path for a list file); other paths unchanged; empty when not found.
CString GetImageListDisplayImage(const CString& path);
// The project's list of the file, loaded (its images made resources)
// when new; null when the file is no image list.
CAOListObject* LoadImageList(const CString& path);
// The project's list of the file name with its resources; null when the
// project has no such list.
CAOListObject* GetLoadedImageList(const CString& path);
CAOListObject* FindImageList(const CString& name) const;
// Writes each list that is not one of the panel's built-in lists into the
// user folder (a file already there is left alone).
void SaveUserImageLists();
int IsImageListUsed(const CString& listName);
void RemoveUnusedImageLists();
void RemoveImageList(const CString& listName);
static BOOL IsBuiltInImageList(const CAOListObject& list, const CString& panelType);
BOOL HasBuiltInDisplayImage(const CString& path);

// ---- Themes of the project ---------------------------------------------------------------
// The project's theme list (theme file names): set (appended beyond the
// end; a negative index does nothing), read (empty outside the list) and
// found by file name (-1 when none).
void SetProjectThemePath(const CString& path, int index);
CString GetProjectThemeName(int index) const;
int FindProjectThemeIndex(const CString& name) const;
// The installed theme of exactly that file name (-1 for none, for an
// empty name and while the project lists no theme).
int FindInstalledTheme(const CString& name) const;
// The installed theme of the project's theme at the index: 0 for a
// negative index, the first project theme's for one beyond the list,
// -1 while the project lists no theme or that theme is not installed.
int GetInstalledThemeIndex(int index) const;
// What the project's tree says of its themes: the index in the list of
// the "ProjectTheme" file; the "Path" of each numbered theme item up to
// "NumThemes", each followed by ";"; the "NumThemes" number (-1 without
// a tree or that row); the first item whose "Path" is the text (-1).
int GetProjectThemeId() const;
CString GetProjectThemeListText() const;
int GetProjectThemeCount() const;
int FindProjectThemeEntry(const CString& path) const;
// A theme choice changed in the property grid: every page (not the
// hidden page) whose "ThemeID" names the old theme names the new one
// (the property's own value and choice when the new name is empty), the
// old one kept as its previous value, and takes the new theme's index.
void ReassignPageThemes(const CProperty& property, const CString& oldName, const CString& newName);
// Keeps only the first font of the international standard theme's fonts
// section (the untrimmed file stays beside it as "<name>_original.xml",
// whose presence marks a trimmed theme).
void TrimThemeFonts(const CString& path);

// ---- Compiled image and font caches -----------------------------------------------------
// Whether the current panel's compiler keeps converted images.
static BOOL HasImageCache();
// The project's image cache: its path with the extension "Image".
CString GetImageCacheFolder() const;
// Deletes the cached conversions of one image (entries whose name holds
// the image's title) or, with `all`, the whole cache.
void ClearImageCache(const CString& imageName, BOOL all);
// The converted fonts of the current panel and language (ends with "/";
// empty when the panel keeps none).
static CString GetFontCacheFolder();
static void ClearFontCache();
// Deletes the folder with everything below it (links as links).
static void DeleteFolderTree(const CString& folder);

private:
BOOL AddPageToGroup(CPageGroup& group, CPrjItem& page);
void DeletePagesWhere(const std::function<bool(CPrjItem&)>& test);
// Removes the subpage references to the pages the test picks; the
// references removed, as (page, referenced page).
std::vector<std::pair<CString, CString>> RemoveReferencesWhere(const std::function<bool(CPrjItem&)>& referencedTest);

CString m_strConversionWarning;
int m_nWidgetCounter = 1;
CStringArray m_fontNames;

public:
// ---- Document windows ----------------------------------------------------------------------
// 1 when the busy window is shown or not needed (quiet mode, the
// configuration tool drives the program), 0 when it could not be made.
int ShowHourGlass();
// Shows the text in the busy window (only while there is one).
void SetHourGlassWindowText(const CString& text);
void CloseHourGlass();
BOOL IsHourGlassShown() const { return m_bHourGlassShown; }
// The join manager with the pages of the joins the panel has (and the
// control joins of rich projects); an open one comes to the front.
void OpenJoinManager(HWND parent, BOOL notify);
void CloseJoinManager(BOOL notify);
void RefreshJoinManager();
BOOL IsJoinManagerOpen() const { return m_bJoinManagerOpen; }
BOOL IsJoinManagerSuspended() const { return m_bJoinManagerSuspended; }
void SetJoinManagerSuspended(BOOL suspended) { m_bJoinManagerSuspended = suspended; }
// Every page drops its objects' unowned join highlights; each page that
// had any is told changed, so its views redraw without them.
void RemoveJoinAnimateCtrls();
// Prints every page (pages without an editor get one for the print and
// lose it again).
void PrintAllPages();
void MinimizeAllPages();
// Every page window of the project closes (the pages stay in the project).
void CloseAllPageWindows();
// Every page's frame moves to the main frame's top-left corner, as wide
// as the client area beside the docked bars less 15.
void ArrangePageWindows();
void ClearProjectViewSelection();
void ClearResourcesViewSelection();
// Opens (and makes active) every page whose background or objects use
// the resource.
void SelectPagesUsingResource(CObjectResource* resource);
// The resource tree's Open Image Referring Pages: the pages that use
// each resource, one resource after the other in the given order.
void OpenReferringPages(const std::vector<CResourceItem*>& resources);

// ---- Popup windows in menus and trees, window layouts ------------------------------------
// Hands every popup window page to the tree's relabelling (with its name).
void RefreshPopupWindowLabels(const std::function<void(CPrjItem*, const CString&)>& relabel);
// One item per popup window page, in page order: its name, firstId + n,
// checked when the page already shows that popup window.
void AppendPopupWindowMenu(std::vector<qv::document::PopupMenuItem>& menu, UINT firstId, CPrjItem* page);
// Closes the editor of every page and converts every window layout with
// the page conversion (the arguments handed through).
void RescaleWindowLayouts(int targetWidth, int targetHeight, int targetCode, const CString& targetType, int sourceWidth,
                          int sourceHeight, int sourceCode, const CString& sourceType, int projectWide);

// ---- The document's progress window ------------------------------------------------------
// One progress window at a time per project: opened by ShowProgress for
// long work on the project (copying and pasting pages, converting them
// for another panel), stepped and closed by the work. While it is shown
// the main window takes no input.
//
// Opens the window ("Progress", range 0..range, step 1, Cancel enabled
// by cancelEnabled, prompt "Would you like to stop the process?") and
// steps it once; nothing when one is shown already.
void ShowProgress(int range, int cancelEnabled);
// Starts a shown window again at 0 with a new range.
void ResetProgress(int range);
// Advances a shown window by one step.
void StepProgress();
// The caption of a shown window.
void SetProgressTitle(const CString& title);
// The text line of a shown window; the value is kept for the work that
// set it.
void SetProgressText(const CString& text, int value = 0);
int GetProgressValue() const { return m_nProgressValue; }
void SetProgressValue(int value) { m_nProgressValue = value; }
// Closes the window and clears the control-update flag.
CPrjDoc* EndProgress();
// Destroys the window (the compile's as well) and marks it not shown.
void CloseCompileProgress();
BOOL IsProgressShown() const { return m_bProgressShown; }
void SetProgressShown(BOOL shown) { m_bProgressShown = shown; }
// Destroys the window without the compile's clean-up.
void DropProgressWindow();
// Puts a new progress window with that caption in place of any other
// (not shown yet) and counts it as the shown one.
CProgressWnd& NewProgressWindow(const char* caption, bool cancel);
CProgressWnd* GetProgressWindow() const { return m_progressWnd.get(); }
// Lets the waiting events through the shown window; TRUE once the user
// cancelled (FALSE without a window).
BOOL IsProgressCancelled();
// Keeps the window's last text in view for the time (the context's
// progressHoldPause, else the window's events let through for that long
// while it is on screen); nothing without a window.
void HoldProgressFor(int ms);

// The texts a save of a Kelvo Graphics project shows: the page text in
// the window it opens, the resource text while the resources are written.
// Mode 0 restores both defaults ("Saving pages. Please wait..." and
// "Saving resources. Please wait..."), 1 sets the page text, 2 the
// resource text; any other mode changes nothing.
void SetSaveProgressTexts(const CString& text, int mode);
const CString& GetSavePageText() const { return m_strSavePageText; }
const CString& GetSaveResourceText() const { return m_strSaveResourceText; }
void SetControlUpdate(BOOL on) { m_bControlUpdate = on; }
BOOL IsControlUpdate() const { return m_bControlUpdate; }

private:
std::unique_ptr<CProgressWnd> m_progressWnd;
BOOL m_bProgressShown = FALSE;
BOOL m_bControlUpdate = FALSE;
int m_nProgressValue = 0;
CString m_strSavePageText = "Saving pages. Please wait...";
CString m_strSaveResourceText = "Saving resources. Please wait...";
// Opens the save's own window: cancellable, captioned "Progress",
// showing the text, in place of any other.
void OpenSaveProgress(const CString& text);
// Opens the "Progress" window over the main window in place of any
// other: cleared, range 0..range with step 1, the general cancel prompt,
// owned by the document; not stepped.
CProgressWnd& OpenModalProgress(int range, bool cancel);

public:
// ---- Definition files of Kelvo Graphics projects ------------------------------------------
// The compile writes one control-definition file ("<title>_<page>_<object>.ced")
// per Kelvo Graphics object and the project definition file
// ("<title>.zkgd") into the companion folder "<folder>/<title>.zkge".
// Checks the length of every such path against the file-system limit of
// the project's target machines (260 characters): the objects whose path
// is above it, or close to it (above 210), are listed in the message
// log, and one warning box tells what to do. Only for projects of Kelvo
// Graphics pages.
void CheckDefinitionFilePaths();
// Gives the project a new GUID (registry form without its braces).
void NewProjectGuid();
// ---- GUIDs of Kelvo Graphics objects and data sources ------------------------------------------
// Whether an object of the pages (not the hidden page nor the sound
// manager's) carries the GUID, or a data source of the project as its
// "DSPGUID".
BOOL IsGuidInUse(const CString& guid) const;
// Whether a "DSPGUID" below the project's "Properties" > "DataSources"
// holds exactly that GUID.
BOOL IsDspGuidUsedByDataSource(const CString& guid) const;
// A new GUID for a DSP control's "DSPGUID" property: 0 when it was
// stored, 1 when the GUID made is in use already (nothing stored). The
// second form takes the GUID made.
int AssignNewDspGuid(CProperty* property);
int AssignNewDspGuid(CProperty* property, const CString& made);
// Empties the property's value; always 0.
int ClearPropertyValue(CProperty* property);
// ---- Themes a Kelvo Graphics project names that are not installed --------------------------
// Run when such a project has been read: each theme file its property
// tree names (the theme properties, kind 41) that no installed theme
// has is put to the designer, who picks a replacement (the missing-theme
// chooser; none picked leaves the reference). The references, the theme
// list and the project theme take the replacement; a replacement the
// project already uses drops the missing theme's slot and renumbers the
// others; every page follows to its theme's new place.
void ReplaceMissingThemes();
// Makes the theme the project theme ("ProjectTheme") and one of the
// project's themes; nothing for an empty name.
void SetProjectTheme(const CString& name);
// What each missing theme was replaced with (empty: left as it was), in
// the order asked.
const std::vector<std::pair<CString, CString>>& GetThemeReplacements() const { return m_themeReplacements; }

private:
std::vector<std::pair<CString, CString>> m_themeReplacements;

public:

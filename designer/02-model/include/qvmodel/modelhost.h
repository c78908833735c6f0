// What the drawing model asks of the program that owns a project: the
// options that change how looks are copied, the notice that a page object
// is deleted, the program's settings, windows and defaults. A project hands
// its owner's host to its objects (CObjectProject::GetModelHost), so that
// two open projects each reach their own owner; an object in no project, or
// in a project no program owns, reaches none and the model takes the
// answers of a program without windows (HostOf below).
#pragma once

#include "qvarchive/collections.h"
#include "qvcore/cstring.h"
#include "qvcore/object.h"
#include "qvcore/types.h"

class CDrawObj;
class CProperty;
class CObjectProject;
class CObjectResource;

namespace qv::model {
// How the design view draws objects (the program's View settings): with
// their styles, frame styles, text styles and smoothing, with their join
// numbers marked, with their group numbers marked.
struct DisplayOptions {
  BOOL objectDisplay = TRUE;
  BOOL displayJoins = FALSE;
  BOOL displayGroups = FALSE;
};
}  // namespace qv::model

class CModelHost {
 public:
  // Graphics-copy option: with it on, copying the looks of a state whose
  // image container belongs to an object with its graphics-copy flag
  // cleared leaves the image part alone.
  virtual BOOL GetGraphicsCopyOption() const = 0;
  // TRUE while a theme style's looks are copied onto an object or a style
  // is taken from one: copies of a text display then take its text.
  virtual BOOL IsStyleTransfer() const = 0;
  // Raised and lowered by the copy of a style's looks for its own time
  // (qvthemes/objectlooks.h and the style copy of the property dialogs).
  virtual void SetStyleTransfer(BOOL on) = 0;
  virtual void SetGraphicsCopyOption(BOOL on) = 0;
  // A page object is being deleted.
  virtual void OnObjectDeleted(const CObject* object) = 0;

  // The program's settings file (the application INI file).
  virtual CString GetProfileString(const CString& section, const CString& key, const CString& def) = 0;
  virtual void WriteProfileString(const CString& section, const CString& key, const CString& value) = 0;
  // Editing settings: the direct-move flag, whether descriptions are kept
  // when looks are copied, the copy-context value, the applying-style
  // switch, showing template data. (The group opened for editing is the
  // project's own: CObjectProject::GetCurrentGroup.)
  virtual int GetDirectMoveFlag() const = 0;
  virtual BOOL GetKeepDescriptions() const = 0;
  virtual void SetCopyContext(int value) = 0;
  virtual void SetApplyingStyle(BOOL on) = 0;
  virtual BOOL ShowsTemplateData() const = 0;
  // The program's "Do not show this message again" choice of the warning
  // that a button's feedback type became Momentary: TRUE while it is shown.
  virtual BOOL ShowsFeedbackWarning() const = 0;
  virtual void SetShowsFeedbackWarning(BOOL show) = 0;
  // The program's display options of the objects of its projects (a
  // compile changes them for its own time and puts them back).
  virtual qv::model::DisplayOptions& GetDisplayOptions() = 0;
  // The name of the panel's own image for a built-in image name (the name
  // itself when it is none).
  virtual CString ResolveBuiltInImageName(const CString& name, const CString& panelType) = 0;
  // The full path of a file among the panel's built-in images; empty when
  // the program has no built-in image folder.
  virtual CString GetBuiltInImagePath(const CString& fileName, const CString& panelType) = 0;
  // The image of a file for a document: the document's own resource of
  // that file, else the file loaded as one (from the folder of the project
  // the object was made in, `sourceProject`, or the document's own
  // folders). Null when the file has no image extension or cannot be read.
  virtual CObjectResource* GetProjectImage(CObjectProject* document, const CString& sourceProject,
                                           const CString& path) = 0;
  // TRUE while the outside configuration tool drives the program.
  virtual BOOL IsConfigToolMode() const = 0;
  // The configuration tool: whether a properties-changed notice to it is
  // pending, and its name (as its messages name it).
  virtual BOOL IsConfigToolNotificationPending() const = 0;
  virtual CString GetConfigToolName() const = 0;
  virtual BOOL IsQuiet() const = 0;
  virtual BOOL HasMainWindow() const = 0;
  // The object-off-page dialog: 1 Yes, 3 No, 2 Yes All, 4 No All, and
  // whether to warn again.
  virtual int ShowObjectOffPageDialog(const CObject* object, BOOL& warnAgain) = 0;
  // The "Object Already Joined" dialog: 1 Replace, 2 Skip, 0 closed; the
  // flag tells whether "Don't show this message again" was ticked.
  virtual int AskReplaceJoin(BOOL& dontAskAgain) = 0;
  // The property grid: shows the object (FALSE without a grid), clears it.
  virtual BOOL ShowObjectProperties(CObject* object) = 0;
  virtual void ClearObjectProperties(CObjectProject* project) = 0;
  // The property grid bar is shown (a shown one stays), for objects whose
  // properties live in the grid.
  virtual void ShowPropertyGridBar() = 0;
  // Whether there is an object-properties grid, and that grid put on the
  // row of a property of what is selected, every other group closed, its
  // editor open (with `openEditor`; else the row is only selected); the
  // row's index and the grid's top line into `selectedRow` and `topRow`
  // when given.
  virtual BOOL HasPropertyGrid() const = 0;
  virtual BOOL OpenPropertyRow(CProperty* row, BOOL openEditor = TRUE, int* selectedRow = nullptr,
                               int* topRow = nullptr) = 0;
  // The conversion warning dialog with the two lists (either may be empty)
  // of what the project could not take; without the dialog the project
  // reports the warning's text.
  virtual void ShowConversionWarning(CObjectProject* project, const CStringArray& objects,
                                     const CStringArray& features) = 0;
  // The configuration tool is told that an object's properties are about
  // to change (0) or changed (1), and whether an undo or redo changes them
  // (1) or the designer (0); or that its stacking order changed.
  virtual void NotifyPropertiesChanged(const CObject* object, int phase, int undoRedo) = 0;
  virtual void NotifyZOrderChanged(const CObject* object) = 0;
  // The project tree selects the item of a subpage reference (after the
  // reference moved in its page's stacking order).
  virtual void ReselectSubpageRefItem(CDrawObj* object) = 0;
  // The resource tree lets go of the object's resources before a change
  // (before TRUE) and takes them, and the fonts, again after it.
  virtual void RefreshObjectResources(CObject* object, BOOL before) = 0;
  // The property grid re-reads the object and reloads its rows.
  virtual void RefreshObjectProperties(CObject* object) = 0;
  // The screen's pixels per inch (font sizes in points become pixel
  // heights with it).
  virtual int GetScreenPixelsPerInchY() const = 0;
  virtual int GetScreenPixelsPerInchX() const = 0;
  // TRUE when a font family of the face is installed (the drawing layer's
  // faces unless the program knows better).
  virtual BOOL IsFaceInstalled(const CString& face) const;
  // Reads the object defaults of the object's kind for the panel type of
  // `project` (the project the new object is made for; null: the panel
  // type current now) into a new object; 0 when nothing could be read (no
  // program settings).
  virtual int ApplyObjectDefaults(CDrawObj* object, const CObjectProject* project) = 0;

 protected:
  ~CModelHost() = default;
};

namespace qv::model {

// The host of the project's owner; null for no project or a project no
// program owns (an object: the host of the project its page lies in).
CModelHost* HostOf(const CObjectProject* project);
CModelHost* HostOf(const CDrawObj& object);

// The host's answers, or the answers of a program without windows when
// there is none (the version written into records is the archive's,
// WrittenVersion in recordform.h).
BOOL GraphicsCopyOption(const CObjectProject* project);
BOOL StyleTransfer(const CObjectProject* project);
// The display options of the object's program; an object of no program
// draws with the default options (DisplayOptions{}).
DisplayOptions DisplayOptionsOf(const CDrawObj& object);
DisplayOptions DisplayOptionsOf(const CObjectProject* project);
// The host of the project the object was last put in hears that it is
// deleted.
void NotifyObjectDeleted(const CDrawObj& object);

}  // namespace qv::model

// The host's services, or the answers of a program without windows and
// settings when the project has no host.
namespace qv::model::host {
CString ProfileString(const CObjectProject* project, const CString& section, const CString& key, const CString& def);
void WriteProfile(const CObjectProject* project, const CString& section, const CString& key, const CString& value);
int DirectMoveFlag(const CObjectProject* project);
BOOL ConfigToolMode(const CObjectProject* project);
BOOL Quiet(const CObjectProject* project);
BOOL MainWindow(const CObjectProject* project);
// The screen's pixels per inch (96 without a host).
int PixelsPerInchX(const CObjectProject* project);
int PixelsPerInchY(const CObjectProject* project);
// A file name with an image extension (".bmp", ".gif", ".jpg", ".jpeg",
// ".png", any case).
BOOL HasImageExtension(const CString& path);
// The document's own image resource of a file with an image extension.
CObjectResource* DocumentImage(CObjectProject* document, const CString& path);
// The host's GetProjectImage (the document's own resources without a host).
CObjectResource* ProjectImage(CObjectProject* document, const CString& sourceProject, const CString& path);
// The panel's built-in image file for a name (a name without extension the
// panel knows, or a file name among its built-in images) as the project's
// owner knows it; empty when the project has no host.
CString BuiltInImagePath(const CObjectProject* project, const CString& name, const CString& panelType);

}  // namespace qv::model::host

// What the drawing model asks of the program it runs in: the options that
// change how looks are copied, and the notice that a page object is deleted.
// The application object implements it and installs itself; until a host is
// installed the model uses no option and tells no one.
#pragma once

#include "qvarchive/collections.h"
#include "qvcore/cstring.h"
#include "qvcore/object.h"
#include "qvcore/types.h"

class CDrawObj;
class CProperty;
class CObjectProject;
class CObjectResource;

class CModelHost {
 public:
  // Graphics-copy option: with it on, copying the looks of a state whose
  // image container belongs to an object with its graphics-copy flag
  // cleared leaves the image part alone.
  virtual BOOL GetGraphicsCopyOption() const = 0;
  // TRUE while a theme style's looks are copied onto an object or a style
  // is taken from one: copies of a text display then take its text.
  virtual BOOL IsStyleTransfer() const = 0;
  // A page object is being deleted.
  virtual void OnObjectDeleted(const CObject* object) = 0;

  // The services below answer as a program without windows does unless the
  // application gives its own.
  // The application INI file.
  virtual CString GetProfileString(const CString& /*section*/, const CString& /*key*/, const CString& def) {
    return def;
  }
  virtual void WriteProfileString(const CString& /*section*/, const CString& /*key*/, const CString& /*value*/) {}
  // Editing settings: the direct-move flag, whether descriptions are kept
  // when looks are copied, the copy-context value, the applying-style
  // switch, showing template data. (The group opened for editing is the
  // project's own: CObjectProject::GetCurrentGroup.)
  virtual int GetDirectMoveFlag() const { return 0; }
  virtual BOOL GetKeepDescriptions() const { return FALSE; }
  virtual void SetCopyContext(int /*value*/) {}
  virtual void SetApplyingStyle(BOOL /*on*/) {}
  virtual BOOL ShowsTemplateData() const { return FALSE; }
  // The name of the panel's own image for a built-in image name (the name
  // itself when it is none).
  virtual CString ResolveBuiltInImageName(const CString& name, const CString& /*panelType*/) { return name; }
  // The full path of a file among the panel's built-in images; empty when
  // the program has no built-in image folder.
  virtual CString GetBuiltInImagePath(const CString& /*fileName*/, const CString& /*panelType*/) { return CString(); }
  // The image of a file for a document: the document's own resource of
  // that file, else the file loaded as one (from the folder of the project
  // the object was made in, `sourceProject`, or the document's own
  // folders). Null when the file has no image extension or cannot be read.
  // Without the program's own answer the document's resources alone are
  // looked in.
  virtual CObjectResource* GetProjectImage(CObjectProject* document, const CString& sourceProject, const CString& path);
  // TRUE while the outside configuration tool drives the program.
  virtual BOOL IsConfigToolMode() const { return FALSE; }
  // The configuration tool: whether a properties-changed notice to it is
  // pending, and its name (as its messages name it).
  virtual BOOL IsConfigToolNotificationPending() const { return FALSE; }
  virtual CString GetConfigToolName() const { return CString(); }
  virtual BOOL IsQuiet() const { return FALSE; }
  virtual BOOL HasMainWindow() const { return FALSE; }
  // The object-off-page dialog: its answer, and whether to warn again.
  virtual int ShowObjectOffPageDialog(const CObject* /*object*/, BOOL& /*warnAgain*/) { return 3; }
  // The "Object Already Joined" dialog: 1 Replace, 2 Skip, 0 closed; the
  // flag tells whether "Don't show this message again" was ticked.
  virtual int AskReplaceJoin(BOOL& dontAskAgain) {
    dontAskAgain = FALSE;
    return 2;
  }
  // The property grid: shows the object (FALSE without a grid), clears it.
  virtual BOOL ShowObjectProperties(CObject* /*object*/) { return FALSE; }
  virtual void ClearObjectProperties() {}
  // The property grid bar is shown (a shown one stays), for objects whose
  // properties live in the grid.
  virtual void ShowPropertyGridBar() {}
  // Whether there is an object-properties grid, and that grid put on the
  // row of a property of what is selected, every other group closed, its
  // editor open (with `openEditor`; else the row is only selected); the
  // row's index and the grid's top line into `selectedRow` and `topRow`
  // when given.
  virtual BOOL HasPropertyGrid() const { return FALSE; }
  virtual BOOL OpenPropertyRow(CProperty* /*row*/, BOOL /*openEditor*/ = TRUE, int* /*selectedRow*/ = nullptr,
                               int* /*topRow*/ = nullptr) {
    return FALSE;
  }
  // The conversion warning dialog with the two lists (either may be empty).
  virtual void ShowConversionWarning(const CStringArray& /*objects*/, const CStringArray& /*features*/) {}
  // The configuration tool is told that an object's properties are about
  // to change (0) or changed (1), and whether an undo or redo changes them
  // (1) or the designer (0); or that its stacking order changed.
  virtual void NotifyPropertiesChanged(const CObject* /*object*/, int /*phase*/, int /*undoRedo*/) {}
  virtual void NotifyZOrderChanged(const CObject* /*object*/) {}
  // The project tree selects the item of a subpage reference (after the
  // reference moved in its page's stacking order).
  virtual void ReselectSubpageRefItem(CDrawObj* /*object*/) {}
  // The resource tree lets go of the object's resources before a change
  // (before TRUE) and takes them, and the fonts, again after it.
  virtual void RefreshObjectResources(CObject* /*object*/, BOOL /*before*/) {}
  // The property grid re-reads the object and reloads its rows.
  virtual void RefreshObjectProperties(CObject* /*object*/) {}
  // The screen's vertical pixels per inch (font sizes in points become
  // pixel heights with it).
  virtual int GetScreenPixelsPerInchY() const { return 96; }
  virtual int GetScreenPixelsPerInchX() const { return 96; }
  // TRUE when a font family of the face is installed (the drawing layer's
  // faces unless the application knows better).
  virtual BOOL IsFaceInstalled(const CString& face) const;
  // Reads the object defaults of the object's kind for the panel type of
  // `project` (the project the new object is made for; null: the panel
  // type current now) into a new object; 0 when nothing could be read (no
  // program settings).
  virtual int ApplyObjectDefaults(CDrawObj* /*object*/, const CObjectProject* /*project*/) { return 0; }

 protected:
  ~CModelHost() = default;
};

namespace qv::model {

// Installs the host (null: none). The host stays the caller's.
void SetModelHost(CModelHost* host);
CModelHost* GetModelHost();

// The host's answers, or the defaults without a host (the version written
// into records is the archive's, WrittenVersion in recordform.h).
BOOL GraphicsCopyOption();
BOOL StyleTransfer();
void NotifyObjectDeleted(const CObject* object);

}  // namespace qv::model

// The host's services, or their defaults without a host.
namespace qv::model::host {
CString ProfileString(const CString& section, const CString& key, const CString& def);
void WriteProfile(const CString& section, const CString& key, const CString& value);
int DirectMoveFlag();
BOOL ConfigToolMode();
BOOL Quiet();
BOOL MainWindow();
// A file name with an image extension (".bmp", ".gif", ".jpg", ".jpeg",
// ".png", any case).
BOOL HasImageExtension(const CString& path);
// The host's GetProjectImage (the document's own resources without a host).
CObjectResource* ProjectImage(CObjectProject* document, const CString& sourceProject, const CString& path);
// The panel's built-in image file for a name (a name without extension the
// panel knows, or a file name among its built-in images); empty when the
// program has none.
CString BuiltInImagePath(const CString& name, const CString& panelType);

}  // namespace qv::model::host

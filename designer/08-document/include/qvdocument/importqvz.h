// CImportQvz: the reader of a compiled Kelvo Graphics package's project
// description ("Environment.xml"), which turns it back into a project of
// the design program.
//
// The import command loads the description (LoadXml), asks it for single
// values (GetValue, under a wanted parent element when one is set), makes
// the empty project, and then lets the reader fill it: the project's own
// record (ImportProjectProperties) and every page and subpage with its
// controls (ImportPages), which also selects the first page to load.
//
// The description is outside input: it is read whole up to a bound, a
// UTF-16 text (with its byte-order mark, as the compile writes it) or a
// UTF-8 one (a byte-order mark or its declaration says so) is turned into
// the program's code page, everything before the first "<" is
// dropped, and a text that does not parse is refused with the parser's
// reason, row and column on the output. Names read from it (graphics,
// sounds) stay inside the package's "swf" folder. Controls the Controls
// Manager does not know are skipped with a warning line.
//
// Values reach a record's property tree through the property reader: each
// shown row looks for the element of its own name below the element of
// its parent row (a list item's element by its uid), the record's own rows
// directly below the record's element; a page's controls are not searched
// for the page's rows, nor the pages for the project's. The text is turned
// into the row's kind (page links, files, colours, themes, flags, ...).
//
// UI thread only; every walk asks the host for a cancel and lets it pump
// its messages between elements; once cancelled every later walk ends at
// once.
#pragma once

#include <memory>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/object.h"

class CFlashCtrlMgr;
class CPrjDoc;
class CPrjItem;
class CProperty;
class TiXmlDocument;
class TiXmlElement;
class TiXmlNode;
class mySWF;

// What the reader needs of the program around it.
class IImportQvzHost {
 public:
  virtual ~IImportQvzHost() = default;
  // The progress window's cancel; its text.
  virtual bool IsCancelled() { return false; }
  virtual void SetProgressText(const CString& /*text*/) {}
  virtual void StepProgress() {}
  virtual void PumpMessages() {}
  // A line of the main frame's output window.
  virtual void Output(const CString& /*line*/) {}
  // Makes a new page or subpage of the name in the project (the
  // application's new page); the reader then takes the page of that name.
  virtual void CreatePage(CPrjDoc& project, const CString& name, bool subpage);
  // Adds a graphic or a sound file to the project; true when it is one.
  virtual bool AddImage(CPrjDoc& project, const CString& path);
  virtual bool AddSound(CPrjDoc& project, const CString& path);
};

class CImportQvz : public CObject {
 public:
  CImportQvz();
  ~CImportQvz() override;
  CImportQvz(const CImportQvz&) = delete;
  CImportQvz& operator=(const CImportQvz&) = delete;

  // The largest description read (16 MiB).
  static constexpr size_t kMaxXmlBytes = 16u << 20;

  void SetHost(IImportQvzHost* host) { m_pHost = host; }
  // The folder the package was unpacked into: its files are below "swf".
  void SetImportFolder(const CString& folder) { m_strImportFolder = folder; }
  const CString& GetImportFolder() const { return m_strImportFolder; }
  void SetProject(CPrjDoc* project) { m_pProject = project; }
  void SetControlsManager(CFlashCtrlMgr* manager) { m_pControls = manager; }

  // 1 when the file was read and parsed; 0 for a file that cannot be read
  // (no message) and for one that does not parse ("File Read Error! : ..."
  // on the output).
  BYTE LoadXml(const CString& path);
  // The text of the first element of the name in document order (under a
  // parent of the wanted name when one is set; the wanted parent is
  // cleared by every query); a "PanelType" holding "Project" is passed
  // over. Empty when none matches.
  void SetWantedParent(const CString& name) { m_strWantedParent = name; }
  CString GetValue(const CString& elementName);

  // The project's record from the description's project rows; its root
  // takes the panel type as its name and label.
  void ImportProjectProperties(const CString& panelType);
  // The pages, subpages and their controls, then the first page.
  void ImportPages();

  // Mode 0: the first element of the name; mode 1: the first of the name
  // whose attribute text holds the match text. Depth first, document order.
  const TiXmlElement* FindElement(const CString& matchText, const CString& elementName, int mode) const;
  // "name=\"value\" " for each attribute, joined, trailing blanks removed.
  static CString GetAttributeText(const TiXmlElement* element);
  // The value of a row of the record read from the record's element; the
  // row's element found (null when there is none).
  const TiXmlElement* FindValue(const TiXmlElement* recordElement, const CProperty* property, int listMode,
                                CString& value) const;
  // Reads a record's rows from its element.
  void ReadProperties(CProperty* holder, const TiXmlElement* recordElement, mySWF* record, int listMode = 0);

  bool IsCancelled() const { return m_bCancelled; }
  // The subpage references read, each with the page it is on and the name
  // of the page it shows.
  struct PendingReference {
    CPrjItem* page = nullptr;
    const TiXmlElement* element = nullptr;
    CString subpageName;
  };

 private:
  enum class Mode { Value, Project, Pages, Children, Control };
  // Walks the children of `node`; false once the walk is to stop.
  bool Visit(const TiXmlNode* node, Mode mode);
  bool Tick();
  void ImportPage(const TiXmlElement* page);
  void ImportControl(const TiXmlElement* control);
  mySWF* CreateControl(const CString& controlName, int wantedId);
  void CreateSubpageReferences();
  CString PageNameOfUid(int uid) const;
  CString PageNameOf(const TiXmlElement* page) const;
  void ConvertValue(CProperty* property, const CString& value, mySWF* record);
  void ApplyPlacement(const CProperty* property, const CString& value, mySWF* record);

  std::unique_ptr<TiXmlDocument> m_pDocument;
  CString m_strWantedName, m_strWantedParent, m_strFoundValue;
  CString m_strImportFolder;
  CPrjDoc* m_pProject = nullptr;
  CPrjItem* m_pPage = nullptr;
  mySWF* m_pProjectSwf = nullptr;
  CProperty* m_pProjectRoot = nullptr;
  CFlashCtrlMgr* m_pControls = nullptr;
  IImportQvzHost* m_pHost = nullptr;
  IImportQvzHost m_noHost;
  bool m_bCancelled = false;
  std::vector<PendingReference> m_references;
};

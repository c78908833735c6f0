// The data sources of a Kelvo Graphics project as its page containers
// handle them: the DSP parameter record, and what the container needs of
// the document, the control library and the windows to add a device file
// (".dsx") to one or several data sources.
//
// A data source lives in the project record's tree:
//   DataSources / DataSourceCount      the number of data sources; its
//                                       partner name names the items
//   DataSources / DataSource uid="n"   value: the label ("DSP n")
//     FriendlyName, DSPGUID, id-48 Kelvo Object ID,
//     DSPFiles / NumFiles, File uid="k" (value: the file's title; its
//       choice list every DSP file name of the document; child XMLScript:
//       the file's prepared XML text).
#pragma once

#include <vector>

#include "qvcore/cstring.h"

class CProperty;
class mySWF;
struct FlashLibraryEntry;

// One DSP parameter of a data source.
struct DSPParam {
  DSPParam() = default;
  // The members the property grid's data-source selection reads.
  DSPParam(const CString& id, int dataSource, const CString& join, const CString& snippet, const CString& controlName)
      : controlId(id), number(dataSource), controlJoin(join), exportSnippet(snippet), name(controlName) {}

  CString controlId;
  int number = 0;  // the data-source number (the uid of its DataSource item)
  CString controlJoin;
  CString exportSnippet;
  CString name;  // the generated control's name: the parameter id
  CString projectPath;
  CString groupName;  // "DSP<number>-[<device type>]-<file title>"
  CString fileTitle;
  CString deviceType;   // the root's DeviceType without "DSP-"
  CString controlType;  // the ZKGObject's Type
  CString spare;
  int readOnly = 0;    // ReadOnly "true" (any case)
  CString elementXml;  // the ZKGObject element, printed with 4-space indents
  CString controlTitle;
  CString parameterId;
  CString spare2;

  // Every text empty, both numbers 0.
  void Clear();
  // The entry a control's selection shows: "name:DSP(number)".
  CString Entry() const;
};

// Adds the record unless its parameter id or element XML is empty or a
// record has the same group name, data-source number and parameter id.
// True when added.
bool AddDspParameterRecord(std::vector<DSPParam>& records, const DSPParam& record);

// What the "Add DSP Device" dialog is given (in) and chose (out).
struct AddDeviceRequest {
  CString title, message, path, xml;
  int kind = 1;
  int firstNumber = 1;  // the first data-source number offered
  int slotEnd = 3;      // one past the last number offered
  // Out: a new data source (with its number) or the data sources chosen.
  int addAsNew = 1;
  int number = 0;
  std::vector<int> checkedNumbers;
  // Out: an enumeration text to hand to the document with the number.
  int enumeration = 0;
  CString enumerationText;
};

class IFlashDataSourceHost {
 public:
  virtual ~IFlashDataSourceHost() = default;
  // The project record's tree (null without one), the project's file and
  // whether the document is closing.
  virtual CProperty* ProjectTree() = 0;
  virtual CString ProjectPath() const = 0;
  virtual bool DocumentClosing() const = 0;
  // A count row changed: its list grows or shrinks.
  virtual void OnPropertyChanged(CProperty* property) = 0;
  // The document's DSP parameter records and DSP file names.
  virtual std::vector<DSPParam>& DspParameters() = 0;
  virtual std::vector<CString>& DspFileNames() = 0;
  // The "Add DSP Device" dialog; false when cancelled.
  virtual bool RunAddDeviceDialog(AddDeviceRequest& request) = 0;
  // The slot count the library's DSPDataSource control carries; false
  // when the library has no such control.
  virtual bool DataSourceSlots(int& slots) const = 0;
  // Whether the data source holds a file of that title already; when it
  // does, its old controls and parameters go (the file comes again).
  virtual bool ReplaceHeldDspFile(int number, const CString& fileTitle) = 0;
  // The control library's entry of that name in the "DataSources"
  // category; false when the library has none.
  virtual bool FindDataSourceControl(const CString& controlName, FlashLibraryEntry& entry) = 0;
  // A library control's whole property tree built into the scratch record
  // (which owns it); null when it cannot be built.
  virtual CProperty* BuildControlTree(const FlashLibraryEntry& entry, mySWF& scratch) = 0;
  // The next free join written into the property.
  virtual void AssignFreeJoin(CProperty* property) = 0;
  // A new data source's own GUID in its "DSPGUID" row: the row is made
  // from the list's first item and starts with its values, so a GUID that
  // another data source or object of the project holds, or none, is
  // replaced by a new one.
  virtual void AssignDataSourceGuid(CProperty* guid) = 0;
  // A record of the document's Kelvo Object ID table for the hidden page.
  virtual void AddKelvoObjectRecord(const CString& friendlyName, const CString& guid, const CString& id) = 0;
  virtual void HandleEnumeration(const CString& text, int number) = 0;
  // The control library's category of a data source's file, and one
  // control generated for a parameter.
  virtual void AddDspCategory(const CString& groupName, int position) = 0;
  virtual void GenerateDspControl(const DSPParam& record) = 0;
  // The running mark of a data-source operation.
  virtual void SetDataSourceOperation(int running) = 0;
  // The progress window: its text, its range.
  virtual void SetProgressText(const CString& text) = 0;
  virtual void StepProgress(int count) = 0;
  virtual void PumpMessages() {}
  virtual bool MemoryWatchdogTripped() const { return false; }
  virtual void RedrawProjectGrid() {}
  virtual void RefreshControlBar() {}
  // The locale's ANSI code page, and the document's conversion of a text
  // for a single-byte code page other than 1252.
  virtual int AnsiCodePage() const { return 1252; }
  virtual CString ConvertForCodePage(const CString& text) const { return text; }
  // A data-source file that cannot be read, for the designer to read (its
  // text, its icon MB_ICONSTOP ...): the document's reporter.
  virtual void ReportDataSourceError(const CString& text, UINT icon) = 0;
};

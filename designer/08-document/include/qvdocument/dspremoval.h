// Deleting data sources and their device files from a Kelvo Graphics
// project: the rows the designer selected in the project record's tree
// ("DataSource uid=..." items and "File uid=..." items below a data
// source's "DSPFiles"), the controls on the pages whose DSP parameter the
// deletion leaves without a source, and the deletion itself.
//
// A data source that goes keeps its item in the list, emptied (a free slot
// that a later import fills); a file that goes leaves the files after it
// renumbered; the project's DSP parameter records of what went are
// dropped, and every control that used them gets "(None)" as its
// parameter, "0" as its "DataSourceInstance" and an empty "ExportSnipit".
// There is no undo step for it: the dialog says what will change first.
#pragma once

#include <functional>
#include <vector>

#include "qvcore/cstring.h"

class CPrjDoc;
class CPrjItem;
class CProperty;
class mySWF;

namespace qv::document {

// The grid's menu entry for the selected rows (in row order): "Delete
// Data Sources", "Delete <name> && Files", ... ("&&" is one "&" on the
// screen); empty when no data-source or file row is selected. `kind`: 0
// data sources only, 1 files only, 2 both, 3 nothing to delete (the
// entry is grayed); left as it was for an empty text.
CString DataSourceDeleteText(const std::vector<CProperty*>& rows, int& kind);

// The controls on the project's pages (not the hidden page nor the sound
// page) whose DSP parameter reads "<parameter>:DSP(<number>)" and, with a
// file name, whose "DSPControlId" is that file: their parameter rows are
// appended to `found`; the names of their pages, each followed by ";".
CString DspControlsUsing(CPrjDoc& document, const CString& parameter, int number, std::vector<CProperty*>& found,
                         const CString& fileName);

class CDataSourceRemoval {
 public:
  // One line of the dialog's list: the device file, the parameter, the
  // pages whose controls use it ("Control is not in use" when none).
  struct Row {
    CString fileName, controlId, pages;
  };

  // The rows selected for deletion, in row order; `title` is the menu
  // entry's text.
  CDataSourceRemoval(CPrjDoc& document, const std::vector<CProperty*>& rows, const CString& title);

  // Nothing left to delete once a data source's own files are folded into
  // it (the dialog is not shown).
  bool IsEmpty() const { return m_items.empty(); }
  // The project the rows are deleted from.
  CPrjDoc& Document() const { return m_document; }
  // The window title: the menu text with "&&" as "&".
  CString Title() const;
  // "Deleting [the selected File(s) from ]DSP <uids> will affect the
  // following controls.", without double quotes.
  const CString& Message() const { return m_strMessage; }
  const std::vector<Row>& Rows() const { return m_rows; }
  // The parameter rows of the controls that lose their source.
  const std::vector<CProperty*>& ControlsToReset() const { return m_controls; }

  // OK: the controls reset, the rows deleted, the project's DSP records
  // dropped, the project marked modified and its data-source controls
  // loaded again. The number of controls sent again to an open page.
  int Apply();

 private:
  void Collect(const CString& dataSourceName, const CString& fileName);
  // Takes a file or a data source out of the tree; true when its data
  // source has no file left.
  bool RemoveItem(CProperty* item);
  void ClearDataSource(CProperty* dataSource, bool resetJoin);
  void RemoveFileItem(CProperty* file);
  int ResetControls();

  CPrjDoc& m_document;
  CString m_strTitle, m_strMessage;
  std::vector<CProperty*> m_items;
  std::vector<CProperty*> m_controls;
  std::vector<mySWF*> m_controlRecords;
  std::vector<CPrjItem*> m_controlPages;
  std::vector<Row> m_rows;
};

// A device file added under the name of one already imported, or as a
// new data source into a number that holds files: what the warning says
// (the data sources that hold a file of that name, the parameters of the
// old file the new one lacks, the files the chosen data source loses) and,
// on OK, the change: the chosen data source emptied, the controls of the
// lacking parameters reset, and the file read again from the new one into
// every data source that holds it.
class CDataSourceReplacement {
 public:
  // One line of the warning's list: a data source, a control.
  struct Row {
    CString dataSource, controlId;
  };
  // The new file (its path, and its XML text when the opener has it), its
  // device type, the number chosen and whether it is added as a new data
  // source.
  CDataSourceReplacement(CPrjDoc& document, const CString& path, const CString& xml, const CString& deviceType,
                         int number, bool addAsNew);

  // Nothing to warn of: the file goes in as chosen.
  bool IsNeeded() const { return m_bNeeded; }
  const CString& Message() const { return m_strMessage; }
  const std::vector<Row>& Rows() const { return m_rows; }
  // The files of the chosen data source that go (sorted).
  const std::vector<CString>& RemovedFiles() const { return m_removedFiles; }
  // OK. True when a held file was read again from the new one.
  bool Apply();

 private:
  void ClearChosenSource(bool collect);
  void ResetControlsOf(const std::vector<CString>& ids, const std::vector<int>& numbers);

  CPrjDoc& m_document;
  CString m_strPath, m_strXml, m_strDeviceType, m_strTitle;
  int m_nNumber = 0;
  bool m_bNeeded = false;
  CProperty* m_pSource = nullptr;  // the chosen data source that loses its files
  std::vector<int> m_numbers;      // the data sources that hold the file (sorted)
  std::vector<CString> m_controlIds;
  std::vector<CString> m_removedFiles;
  CString m_strMessage;
  std::vector<Row> m_rows;
};

// The check of the "Add DSP Device" dialog's OK: 1 go on (nothing to warn
// of, or the warning shown by `warn` accepted and its change made), 2 the
// warning cancelled (the dialog stays open).
int CheckNewDspFile(CPrjDoc& document, const CString& path, const CString& xml, const CString& deviceType, int number,
                    bool addAsNew, const std::function<bool(CDataSourceReplacement&)>& warn);

// Shows the removal in the dialog of its project's owner (its context's);
// true when the designer chose OK. Without a dialog nothing is deleted and
// the designer is told so.
bool PresentDataSourceRemoval(CDataSourceRemoval& removal);

// The grid's "Delete ..." of data-source rows: the removal built, shown,
// and applied on OK. True when something was deleted.
bool DeleteDataSourceRows(CPrjDoc& document, const std::vector<CProperty*>& rows, const CString& title);

}  // namespace qv::document

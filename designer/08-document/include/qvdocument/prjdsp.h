// Device files (".dsx") imported into the data sources of a Kelvo
// Graphics project: the document's side of the page container's data-source
// work (its tree, parameter records and file names, the free Kelvo Object
// ids), with what only the windows have (the "Add DSP Device" dialog and
// the control library's generated controls) lent through hooks.
#pragma once

#include <functional>

#include "qvbridge/flashdatasources.h"
#include "qvdocument/projectcontext.h"

class CPrjDoc;

namespace qv::document {

class CPrjDspHost : public IFlashDataSourceHost {
 public:
  explicit CPrjDspHost(CPrjDoc& document) : m_document(document) {}

  CProperty* ProjectTree() override;
  CString ProjectPath() const override;
  bool DocumentClosing() const override;
  void OnPropertyChanged(CProperty* property) override;
  std::vector<DSPParam>& DspParameters() override;
  std::vector<CString>& DspFileNames() override;
  bool RunAddDeviceDialog(AddDeviceRequest& request) override;
  bool DataSourceSlots(int& slots) const override;
  bool ReplaceHeldDspFile(int number, const CString& fileTitle) override;
  bool FindDataSourceControl(const CString& controlName, FlashLibraryEntry& entry) override;
  CProperty* BuildControlTree(const FlashLibraryEntry& entry, mySWF& scratch) override;
  void AssignFreeJoin(CProperty* property) override;
  void AssignDataSourceGuid(CProperty* guid) override;
  void AddKelvoObjectRecord(const CString& friendlyName, const CString& guid, const CString& id) override;
  void HandleEnumeration(const CString&, int) override {}
  void AddDspCategory(const CString& groupName, int position) override;
  void GenerateDspControl(const DSPParam& record) override;
  void SetDataSourceOperation(int running) override { m_nRunning = running; }
  // The progress window the caller shows: its text, its range reset; the
  // window's events let through between the walk's steps.
  void SetProgressText(const CString& text) override;
  void StepProgress(int count) override;
  void PumpMessages() override;
  // The program's memory watchdog has tripped.
  bool MemoryWatchdogTripped() const override;
  // The property grid for the project object drawn again.
  void RedrawProjectGrid() override;
  void RefreshControlBar() override;
  void ReportDataSourceError(const CString& text, UINT icon) override;
  int IsRunning() const { return m_nRunning; }

 private:
  CPrjDoc& m_document;
  int m_nRunning = 0;
};

}  // namespace qv::document

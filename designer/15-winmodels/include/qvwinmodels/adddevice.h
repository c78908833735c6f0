// "Add DSP Device": what the designer decides for a device configuration
// file (".dsx") being added to a Kelvo Graphics project, as a plain model
// of the dialog: a new data source of a number chosen in the "DSP :" list,
// or the file appended to the checked data sources of the same device
// type. The window (qvwindows) shows it.
#pragma once

#include <functional>
#include <vector>

#include "qvbridge/flashdatasources.h"
#include "qvcore/cstring.h"

namespace qv::windows {

class CAddDeviceModel {
 public:
  static constexpr int kHelpTopic = 6131;
  struct Row {
    CString name;  // "DSP-<number>"
    int number = 0;
    bool checked = false;
  };

  // The request (the opener's texts in, the choice out) and the project's
  // DSP parameter records; both outlive the model.
  CAddDeviceModel(AddDeviceRequest& request, const std::vector<DSPParam>& records);

  // Reads the file and fills the numbers and the rows. Empty when the
  // dialog may show; otherwise the text of the box the dialog shows
  // before it cancels itself.
  CString Initialize();
  // The project's answer whether a data source of the device type may be
  // added with at most the given number of data sources (without one: a
  // number left to choose or a data source to append to).
  void SetSlotCheck(std::function<bool(int slots, const CString& deviceType)> check) { m_slotCheck = std::move(check); }
  // The project's check of OK for a file of a name already imported, or a
  // new data source of a number that holds files (the number in the "DSP
  // :" list, the choice, the file's device type): 1 go on, 2 the warning
  // was cancelled and the dialog stays open.
  void SetReplaceCheck(std::function<int(int number, bool addAsNew, const CString& deviceType)> check) {
    m_replaceCheck = std::move(check);
  }

  const CString& Caption() const { return m_request.title; }
  const CString& Message() const { return m_strMessage; }
  const CString& DeviceType() const { return m_strDeviceType; }
  const CString& FileTitle() const { return m_strFileTitle; }
  // The numbers the "DSP :" list offers and the text it shows.
  const std::vector<int>& Numbers() const { return m_numbers; }
  const CString& NumberText() const { return m_strNumberText; }
  void SetNumberText(const CString& text) { m_strNumberText = text; }
  // The data sources of the same device type, by number.
  const std::vector<Row>& Rows() const { return m_rows; }

  // "Add file as new DSP" (true) or "Append information to existing
  // DSP(s)" (false): every row unchecked, or a single row checked.
  void SetAddAsNew(bool addAsNew);
  bool AddAsNew() const { return m_bAddAsNew; }
  void CheckRow(int index, bool checked);
  void CheckAll(bool checked);
  bool IsAppendEnabled() const { return !m_rows.empty(); }
  bool IsListEnabled() const { return !m_bAddAsNew && !m_rows.empty(); }
  bool IsNumberEnabled() const { return m_bAddAsNew; }
  bool IsSelectAllEnabled() const { return !m_bAddAsNew && !m_rows.empty(); }
  bool IsOkEnabled() const;

  // OK: true when the request holds the choice and the dialog closes;
  // false when it stays open (the message then says why and OK is off).
  bool Accept();

 private:
  AddDeviceRequest& m_request;
  const std::vector<DSPParam>& m_records;
  CString m_strMessage, m_strDeviceType, m_strFileTitle, m_strNumberText;
  std::vector<int> m_numbers;
  std::vector<Row> m_rows;
  bool m_bAddAsNew = true;
  int m_nCheckResult = 0;
  std::function<bool(int, const CString&)> m_slotCheck;
  std::function<int(int, bool, const CString&)> m_replaceCheck;
};

}  // namespace qv::windows

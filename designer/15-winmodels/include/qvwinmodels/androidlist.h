// "Select Resolutions": the device list of app projects without its window.
// Built-in devices come from the device database (four rows of our own when
// it has none); the designer's own devices are kept in the file
// "AndroidResolution.bin" of the user controls folder.
//
// A row is one text of eight fields separated by "|": device name,
// portrait width and height, landscape width and height, bar offset,
// device type ("Phone" or "Tablet"), default flag ("1" built-in, "0" the
// designer's). The file is a string array as the project archives write
// one: a 16-bit count (0xFFFF and a 32-bit count from 65535 rows up), then
// each row with its length prefix (one byte below 255; 0xFF and a 16-bit
// length; 0xFF 0xFFFF and a 32-bit length) and its bytes, all little-endian.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"

namespace qv::windows {

class CAndroidListModel {
 public:
  static constexpr int kHelpTopic = 9110;
  static constexpr int kMinimumSize = 240;
  static constexpr const char* kFileName = "AndroidResolution.bin";
  static constexpr const char* kAppName = "Norvane App";
  enum Field {
    kName = 0,
    kPortraitWidth,
    kPortraitHeight,
    kLandscapeWidth,
    kLandscapeHeight,
    kBarOffset,
    kType,
    kDefault
  };
  using Row = std::array<CString, 8>;
  // The list's columns: title, width (0: hidden), right-aligned.
  struct Column {
    const char* title;
    int width;
    bool right;
  };
  static const std::array<Column, 8>& Columns();
  // The rows used when the device database has none.
  static const std::vector<CString>& FallbackRows();

  // The folders of the designer's file and of the built-in copy.
  CAndroidListModel(const CString& userFolder, const CString& systemFolder);

  // Reads a device file: the rows, or false for a file that does not open
  // or is damaged (no rows then).
  static bool ReadDeviceFile(const CString& path, std::vector<CString>& rows);
  static bool WriteDeviceFile(const CString& path, const std::vector<CString>& rows);
  // A row's fields: the part before the first "|" is the name, each
  // further part the next field; false for a text without "|".
  static bool ParseRow(const CString& text, Row& row);
  static CString FormatRow(const Row& row);
  // Where the list opens, in screen pixels, for a list of the size given
  // inside the monitor's work area: anchored under a cell (the anchor
  // grown to the list's size where smaller, kept on the monitor, then 2
  // pixels left, its top 17 and its bottom 25 pixels down), else beside the
  // dialog that opened it (the anchor): its left at the anchor's right
  // edge, its top 210 pixels below the anchor's top, kept on the monitor.
  static CRect Placement(const CRect& anchor, bool anchored, const CSize& list, const CRect& workArea);

  // Opening: the built-in rows (from the database, else the fallback rows,
  // which mark the list changed), then the designer's file; the row of the
  // device name (the first when none matches) becomes current.
  void Open(const CString& deviceName);

  const std::vector<Row>& GetRows() const { return m_rows; }
  int GetCurrentRow() const { return m_current; }
  // Whether the current row is the designer's (Update Row and Delete).
  bool IsCurrentEditable() const;
  // The edited device (the edit boxes).
  Row& Fields() { return m_fields; }
  const Row& Fields() const { return m_fields; }
  bool IsPortrait() const { return m_portrait; }
  void SetPortrait(bool portrait) { m_portrait = portrait; }
  bool IsShowingDefaults() const { return m_showDefaults; }
  bool IsDirty() const { return m_dirty; }

  // A row chosen in the list: its fields into the edits.
  void SelectRow(int index);
  // A size edit left: a value below 240 (by its leading digits) becomes
  // "240"; the text as it stands then.
  static CString CheckSize(const CString& text);
  // Add: the edits as a new row of the designer's at the end.
  void AddRow();
  // Update Row: the edits in place of the current row.
  void UpdateRow();
  // Delete: the current row goes; the row now at its place is selected.
  void DeleteRow();
  // "Show default resolutions": the built-in rows at the top, or gone.
  void ShowDefaults(bool show);
  // OK: the designer's rows, in list order, into the designer's file, and
  // the built-in rows into the system folder's copy (each when changed).
  void Accept();
  // Cancel: the list closes and nothing is written.
  void Cancel() { m_closing = true; }
  // Whether another window taking the activation cancels the list: only
  // while it is not already closing through OK or Cancel.
  bool CancelsWhenLeft() const { return !m_closing; }

 private:
  void InsertRow(const CString& text, int index);
  CString m_userFolder, m_systemFolder;
  std::vector<CString> m_builtIn, m_user;
  std::vector<Row> m_rows;
  Row m_fields;
  int m_current = -1;
  bool m_portrait = true;
  bool m_showDefaults = true;
  bool m_dirty = false;
  bool m_closing = false;
};

}  // namespace qv::windows

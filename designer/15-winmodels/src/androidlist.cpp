/*
 * Keeps a table of Android devices whose rows are texts of eight fields separated by '|'. Open
 * joins the built-in devices with those of the user's file, the edit methods change rows through
 * InsertRow, and Accept writes the files back. The last field tells the two kinds apart: "1" for a
 * built-in row, which can be hidden but not changed, and "0" for a user's row. The current index,
 * the edit fields and the dirty flag are shared by all of these steps, so Open has to come first.
 */
#include "qvwinmodels/androidlist.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "qvarchive/archive.h"
#include "qvarchive/collections.h"
#include "qvarchive/file.h"
#include "qvcore/exceptions.h"
#include "qvcore/paths.h"
#include "qvpanelcaps/pnl.h"

namespace qv::windows {

// The entries stand in the order of a row's fields, which ParseRow and FormatRow rely on by
// position.
const std::array<CAndroidListModel::Column, 8>& CAndroidListModel::Columns() {
  static const std::array<Column, 8> columns = {{{"Device Name", 160, false},
                                                 {"Width Por", 60, true},
                                                 {"Height Por", 65, true},
                                                 {"Width Lnd", 60, true},
                                                 {"Height Lnd", 65, true},
                                                 {"0", 0, true},
                                                 {"Device Type", 65, false},
                                                 {"Def", 0, true}}};
  return columns;
}

// Stand in when the panel library lists no devices. Their last field is "1", so they behave like
// any other built-in row.
const std::vector<CString>& CAndroidListModel::FallbackRows() {
  static const std::vector<CString> rows = {"Nexus 5|1080|1701|1794|1005|0|Phone|1",
                                            "Nexus 7(2012)|800|1180|1280|711|0|Tablet|1",
                                            "Nexus 7(2013)|1200|1774|1920|1054|0|Phone|1",
                                            "Samsung Galaxy Note 10.1(SM-P600)|1600|2510|2560|1550|0|Tablet|1"};
  return rows;
}

CAndroidListModel::CAndroidListModel(const CString& userFolder, const CString& systemFolder)
    : m_userFolder(userFolder), m_systemFolder(systemFolder) {
  m_fields[kPortraitWidth] = m_fields[kPortraitHeight] = m_fields[kLandscapeWidth] = m_fields[kLandscapeHeight] = "240";
  m_fields[kBarOffset] = "0";
}

// False with no rows when the file can't be opened or the archive throws, so a damaged file never
// leaves part of its rows behind.
bool CAndroidListModel::ReadDeviceFile(const CString& path, std::vector<CString>& rows) {
  rows.clear();
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::typeBinary)) return false;
  try {
    CArchive ar(&file, CArchive::load, 4096);
    CStringArray array;
    array.Serialize(ar);
    for (INT_PTR i = 0; i < array.GetSize(); ++i) rows.push_back(array[i]);
    return true;
  } catch (const CException&) {
    rows.clear();
    return false;
  }
}

bool CAndroidListModel::WriteDeviceFile(const CString& path, const std::vector<CString>& rows) {
  std::error_code ec;
  // An error here is not reported by itself; if the folder is really missing, opening the file
  // fails and gives the false result.
  std::filesystem::create_directories(std::filesystem::path(qv::NativePath(path)).parent_path(), ec);
  CFile file;
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) return false;
  try {
    CArchive ar(&file, CArchive::store, 4096);
    CStringArray array;
    for (const CString& row : rows) array.Add(row);
    array.Serialize(ar);
    // Closing the archive writes out its buffer, so it comes before closing the file, and both
    // stay inside the try so that a late write error still returns false.
    ar.Close();
    file.Close();
    return true;
  } catch (const CException&) {
    return false;
  }
}

// Text without a '|' is refused and leaves the row untouched. Missing fields stay empty and
// anything after the eighth is dropped: "A|800" sets the first two fields.
bool CAndroidListModel::ParseRow(const CString& text, Row& row) {
  if (text.Find('|') < 0) return false;
  row = Row();
  int field = 0;
  int start = 0;
  for (int bar = text.Find('|'); bar >= 0 && field < 8; bar = text.Find('|', start)) {
    row[static_cast<size_t>(field++)] = text.Mid(start, bar - start);
    start = bar + 1;
  }
  // The last field has no bar after it, so the loop leaves it over. After eight bars the row is
  // full and the rest is ignored.
  if (field < 8 && start < text.GetLength()) row[static_cast<size_t>(field)] = text.Mid(start);
  return true;
}

CString CAndroidListModel::FormatRow(const Row& row) {
  CString text;
  text.Format("%s|%s|%s|%s|%s|%s|%s|%s", row[0].GetString(), row[1].GetString(), row[2].GetString(), row[3].GetString(),
              row[4].GetString(), row[5].GetString(), row[6].GetString(), row[7].GetString());
  return text;
}

CRect CAndroidListModel::Placement(const CRect& anchor, bool anchored, const CSize& list, const CRect& workArea) {
  // Keeps the size; the left and top edges stay on the work area when the
  // rectangle is larger than it.
  auto fit = [&](CRect r) {
    const int width = r.right - r.left, height = r.bottom - r.top;
    r.left = std::max(workArea.left, std::min(r.left, workArea.right - width));
    r.top = std::max(workArea.top, std::min(r.top, workArea.bottom - height));
    r.right = r.left + width;
    r.bottom = r.top + height;
    return r;
  };
  // To the right of the anchor and 210 below its top: an anchor of (100, 50, 300, 400) and a list
  // of 200 by 150 give (300, 260, 500, 410) when the work area has room.
  if (!anchored) return fit(CRect(anchor.right, anchor.top + 210, anchor.right + list.cx, anchor.top + 210 + list.cy));
  CRect r = anchor;
  if (r.right - r.left < list.cx) r.right = r.left + list.cx;
  if (r.bottom - r.top < list.cy) r.bottom = r.top + list.cy;
  r = fit(r);
  // The offsets are applied after fitting and add 8 to the height. An anchor of (100, 100, 300,
  // 300) with a list of 250 by 150 first widens to a right edge of 350, then becomes (98, 117,
  // 348, 325).
  return CRect(r.left - 2, r.top + 17, r.right - 2, r.bottom + 25);
}

// Every row enters the table here. An index outside the table appends, the new row becomes the
// current one, and the table counts as changed.
void CAndroidListModel::InsertRow(const CString& text, int index) {
  Row row;
  if (!ParseRow(text, row)) return;
  if (index < 0 || index > static_cast<int>(m_rows.size())) index = static_cast<int>(m_rows.size());
  m_rows.insert(m_rows.begin() + index, row);
  m_current = index;
  m_dirty = true;
}

void CAndroidListModel::Open(const CString& deviceName) {
  m_builtIn.clear();
  char buffer[200] = {};
  if (pnlGetFirstAndroidDevice(buffer, sizeof buffer, kAppName)) {
    m_builtIn.push_back(buffer);
    for (int i = 1;; ++i) {
      // Cleared before each call so that nothing of the previous device's text remains.
      std::fill(std::begin(buffer), std::end(buffer), 0);
      if (!pnlGetNextAndroidDevice(buffer, sizeof buffer, i, kAppName)) break;
      m_builtIn.push_back(buffer);
    }
  }
  const bool fallback = m_builtIn.empty();
  if (fallback) m_builtIn = FallbackRows();
  m_rows.clear();
  // The built-in rows go in first; ShowDefaults counts on their being at the top when it puts them
  // back.
  for (const CString& row : m_builtIn) InsertRow(row, -1);
  if (!m_userFolder.IsEmpty()) ReadDeviceFile(m_userFolder + "/" + kFileName, m_user);
  for (const CString& row : m_user) InsertRow(row, -1);
  m_showDefaults = true;
  // Loading went through InsertRow and set the flag, so it is reset here. The fallback list counts
  // as a change, which makes Accept write it to the system folder.
  m_dirty = fallback;
  m_fields[kBarOffset] = "0";
  int chosen = 0;
  for (size_t i = 0; i < m_rows.size(); ++i)
    if (m_rows[i][kName] == deviceName) {
      chosen = static_cast<int>(i);
      break;
    }
  // SelectRow ignores the row that is already current, and loading left the last row current.
  // Without this a table of one row would never fill the edit fields.
  m_current = -1;
  if (!m_rows.empty()) SelectRow(chosen);
}

bool CAndroidListModel::IsCurrentEditable() const {
  return m_current >= 0 && m_current < static_cast<int>(m_rows.size()) &&
         m_rows[static_cast<size_t>(m_current)][kDefault] == "0";
}

void CAndroidListModel::SelectRow(int index) {
  // Selecting the current row again keeps what has been typed into the fields.
  if (index < 0 || index >= static_cast<int>(m_rows.size()) || index == m_current) return;
  m_fields = m_rows[static_cast<size_t>(index)];
  m_current = index;
}

CString CAndroidListModel::CheckSize(const CString& text) {
  // Text that isn't a number counts as 0 and so becomes "240" too.
  if (std::atoi(text.GetString()) < kMinimumSize) return CString("240");
  return text;
}

void CAndroidListModel::AddRow() {
  for (Field f : {kPortraitWidth, kPortraitHeight, kLandscapeWidth, kLandscapeHeight})
    m_fields[f] = CheckSize(m_fields[f]);
  m_fields[kDefault] = "0";
  InsertRow(FormatRow(m_fields), -1);
}

void CAndroidListModel::UpdateRow() {
  if (!IsCurrentEditable()) return;
  for (Field f : {kPortraitWidth, kPortraitHeight, kLandscapeWidth, kLandscapeHeight})
    m_fields[f] = CheckSize(m_fields[f]);
  m_fields[kDefault] = "0";
  const int at = m_current;
  // The row is taken out and put back at the same index, so its place and the selection are kept
  // even when it was the last one.
  m_rows.erase(m_rows.begin() + at);
  InsertRow(FormatRow(m_fields), at);
}

void CAndroidListModel::DeleteRow() {
  if (!IsCurrentEditable()) return;
  const int at = m_current;
  m_rows.erase(m_rows.begin() + at);
  m_dirty = true;
  // The fields keep the deleted row's values; the row now at its place
  // (the last, when it was the last) is selected.
  m_current = m_rows.empty() ? -1 : std::min(at, static_cast<int>(m_rows.size()) - 1);
}

void CAndroidListModel::ShowDefaults(bool show) {
  // Without this test a second call to show would insert the built-in rows twice.
  if (show == m_showDefaults) return;
  m_showDefaults = show;
  if (show) {
    for (size_t i = 0; i < m_builtIn.size(); ++i) InsertRow(m_builtIn[i], static_cast<int>(i));
  } else {
    std::erase_if(m_rows, [](const Row& row) { return row[kDefault] == "1"; });
  }
  // The row count has changed, so the index is brought back into range; -1 stands for an empty
  // table.
  m_current = m_rows.empty() ? -1 : std::min(std::max(m_current, 0), static_cast<int>(m_rows.size()) - 1);
}

void CAndroidListModel::Accept() {
  m_closing = true;
  // Rebuilt before the dirty test, so the user's list matches the table even when no file is
  // written. The system file takes m_builtIn instead of the table, and so keeps rows that are
  // hidden at the moment.
  m_user.clear();
  for (const Row& row : m_rows)
    if (row[kDefault] == "0") m_user.push_back(FormatRow(row));
  if (!m_dirty) return;
  // A folder the program does not know is left alone.
  if (!m_systemFolder.IsEmpty()) WriteDeviceFile(m_systemFolder + "/" + kFileName, m_builtIn);
  if (!m_userFolder.IsEmpty()) WriteDeviceFile(m_userFolder + "/" + kFileName, m_user);
}

}  // namespace qv::windows

#include "qvwinmodels/outputlist.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "qvcore/codec.h"
#include "qvcore/paths.h"

namespace qv::windows {

namespace {

bool IsSpinnerChar(char c) { return c == '|' || c == '/' || c == '-' || c == '\\'; }

bool EndsWithSpinnerChar(const CString& text) { return !text.IsEmpty() && IsSpinnerChar(text[text.GetLength() - 1]); }

// Removes the first n characters (all when fewer).
CString Drop(const CString& text, int n) { return n >= text.GetLength() ? CString() : text.Mid(n); }

CString TrimRight(CString text) {
  text.TrimRight();
  return text;
}

}  // namespace

void COutputListModel::AddLine(const CString& text, BOOL newLine) {
  CString carry;
  if (!newLine && !m_lines.empty()) {
    carry = m_lines.back();
    m_lines.pop_back();
  } else if (newLine && !m_lines.empty() && m_lastWasFrame && EndsWithSpinnerChar(m_lines.back())) {
    // A new line takes the spinner's character off the line before; a
    // line that only ends in one of its characters (a banner of hyphens)
    // stays as it is.
    CString& last = m_lines.back();
    last = last.Left(last.GetLength() - 1);
  }
  m_lastWasFrame = m_spinner && text.GetLength() == 2 && text[0] == ' ' && IsSpinnerChar(text[1]);
  // The previous spinner frame gives way to the new one (frames have
  // equal length).
  if (m_spinner && !carry.IsEmpty() && EndsWithSpinnerChar(carry))
    carry = carry.Left(std::max(0, carry.GetLength() - text.GetLength()));
  m_lines.push_back(carry + text);
  Changed();
}

void COutputListModel::InsertLine(int index, const CString& text) {
  if (index < 0) return;
  if (index > GetLineCount()) {
    AddLine(text, TRUE);
    return;
  }
  if (index == GetLineCount())
    m_lines.push_back(text);
  else
    m_lines[static_cast<size_t>(index)] = text;
  Changed();
}

void COutputListModel::ClearLog() {
  while (!m_lines.empty()) m_lines.pop_back();
  m_lastWasFrame = false;
  Changed();
}

BOOL COutputListModel::SaveLog(const CString& projectPath) const {
  if (m_lines.empty()) return TRUE;
  std::string text;
  // Lines end with CR LF, as a text-mode write gives them.
  for (const CString& line : m_lines) text += AnsiToUtf8(line.view()) + "\r\n";
  const int keep = projectPath.GetLength() - 3;
  const CString logPath = (keep > 0 ? projectPath.Left(keep) : CString()) + "log";
  std::FILE* f = std::fopen(NativePath(logPath).c_str(), "wb");
  if (!f) return FALSE;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return (std::fclose(f) == 0 && written) ? TRUE : FALSE;
}

CString COutputListModel::CopyText(std::vector<int> selected) const {
  std::sort(selected.begin(), selected.end());
  CString text;
  for (int index : selected)
    if (index >= 0 && index < GetLineCount()) text += m_lines[static_cast<size_t>(index)] + "\r\n";
  return text;
}

bool COutputListModel::IsHelpLine(const CString& line) {
  if (line.IsEmpty()) return false;
  return line.Find(kObjectMarker) >= 0 || line.Find("[ WARNING ]: ") >= 0 || line.Find("[ ERROR ]: ") >= 0 ||
         line.Find("Warning!") >= 0;
}

CString CompiledProjectPath(const std::vector<CString>& lines) {
  if (lines.empty()) return CString();
  CString text = lines.front();
  const int header = text.Find(COutputListModel::kCompileHeader);
  if (header < 0) return CString();
  text = Drop(text, header + 25);
  const int open = text.Find(": [");
  if (open < 0) return CString();
  text = Drop(text, open + 3);
  const int close = text.Find(']');
  if (close < 0) return CString();
  return text.Left(close);
}

OutputLineAction ParseOutputLine(const CString& line, bool isKelvoProject) {
  OutputLineAction action;
  CString text = line;
  // 1. An output file.
  if (const int at = text.Find(COutputListModel::kOutputMarker); at >= 0) {
    action.kind = OutputLineAction::kShowFile;
    action.path = Drop(text, at + 16);
    return action;
  }
  // 2. A diagnostic prefix. The prefix is dropped by its length from the
  // start: a line written with four blanks keeps one.
  bool diagnostic = false;
  if (const int at = text.Find(COutputListModel::kWarningMarker); at >= 0) {
    diagnostic = at >= 0;
    text = Drop(text, 16);
  } else if (text.Find(COutputListModel::kErrorMarker) >= 0) {
    diagnostic = true;
    text = Drop(text, 14);
  }
  // 3. The fields of an object line.
  int fields = 0;
  CString fallback;
  if (const int at = text.Find(COutputListModel::kObjectMarker); at >= 0) {
    fields = 1;
    CString rest = Drop(text, at + 30);
    if (const int name = rest.Find("Object Name:"); name >= 0) {
      action.page = TrimRight(rest.Left(name));
      rest = rest.Mid(name);
      ++fields;
    }
    if (isKelvoProject) {
      rest = Drop(rest, 12);
      if (const int type = rest.Find("Control Type:"); type >= 0) {
        action.object = TrimRight(rest.Left(type));
        rest = rest.Mid(type);
        ++fields;
      }
      rest = Drop(rest, 13);
      if (const int id = rest.Find("Kelvo Object ID:"); id >= 0) {
        action.controlType = TrimRight(rest.Left(id));
        action.id = Drop(rest, id + 16);
        ++fields;
      }
    }
  } else {
    // The page a diagnostic names: "[page]: message" gives the name
    // between the brackets; otherwise the text before the first colon
    // without its last character.
    const int colon = text.Find(':');
    const CString before = colon >= 0 ? text.Left(colon) : CString();
    CString trimmed = before;
    trimmed.TrimLeft();
    if (trimmed.Left(1) == "[" && trimmed.Find(']') > 1)
      fallback = trimmed.Mid(1, trimmed.Find(']') - 1);
    else
      fallback = before.IsEmpty() ? CString() : before.Left(before.GetLength() - 1);
  }
  // 4. An exported device file.
  if (const int at = text.Find(COutputListModel::kExportMarker); at >= 0) {
    action = OutputLineAction();
    action.kind = OutputLineAction::kShowFile;
    action.path = Drop(text, at + 16);
    action.path.TrimLeft();
    return action;
  }
  // 5. A Kelvo Graphics object.
  if (isKelvoProject && fields == 4) {
    action.kind = OutputLineAction::kSelectObject;
    return action;
  }
  // 6. A reassigned Kelvo Object ID (in the project of the title).
  if (const int at = text.Find("Warning! ["); at >= 0) {
    CString rest = Drop(text, at + 10);
    const int close = rest.Find(']');
    if (close >= 0) {
      OutputLineAction reassign;
      reassign.kind = OutputLineAction::kSelectInProject;
      reassign.projectTitle = rest.Left(close);
      rest = Drop(rest, close + 2);
      int i = rest.Find("Reassigning");
      if (i < 0) return OutputLineAction();
      rest = Drop(rest, i + 12);
      i = rest.Find("Kelvo Object ID ");
      if (i < 0) return OutputLineAction();
      rest = Drop(rest, i + 16);
      if (rest.Left(3) == "to ") rest = Drop(rest, 3);
      const int blank = rest.Find(' ');
      reassign.id = TrimRight(blank >= 0 ? rest.Left(blank) : rest);
      i = rest.Find("Object Name ");
      if (i < 0) return OutputLineAction();
      rest = Drop(rest, i + 12);
      if (rest.Left(3) == "to ") rest = Drop(rest, 3);
      i = rest.Find("for control ");
      if (i < 0) return OutputLineAction();
      reassign.object = TrimRight(rest.Left(i));
      rest = Drop(rest, i + 12);
      i = rest.Find("on page ");
      if (i < 0) return OutputLineAction();
      reassign.controlType = TrimRight(rest.Left(i));
      rest = Drop(rest, i + 8);
      rest.TrimRight('.');
      reassign.page = rest;
      return reassign;
    }
  }
  // 7. An object without a Kelvo Object ID.
  const char* unassigned = "has an unassigned Kelvo Object ID";
  if (diagnostic && text.Find(unassigned) >= 0) {
    // " Object TYPE with name ...": the blank left by step 2, the word and
    // the blank after it (and an opening quote, should the type carry one).
    CString rest = text;
    rest.TrimLeft();
    if (rest.Left(7) == "Object ") rest = Drop(rest, 7);
    if (rest.Left(1) == "\"") rest = Drop(rest, 1);
    const int with = rest.Find("with name");
    if (with < 0) return OutputLineAction();
    OutputLineAction select;
    select.kind = OutputLineAction::kSelectObject;
    select.controlType = TrimRight(rest.Left(with));
    rest = Drop(rest, with + 10);
    const int onPage = rest.Find("on Page ");
    if (onPage < 0) return OutputLineAction();
    select.object = rest.Left(onPage);
    select.object.TrimRight(" \"");
    rest = Drop(rest, select.object.GetLength() + 10);
    select.object.TrimLeft('"');
    const int has = rest.Find(unassigned);
    select.page = has >= 0 ? rest.Left(has) : rest;
    select.page.TrimRight(" \"");
    select.page.TrimLeft('"');
    select.id = "0";
    return select;
  }
  // 8. The page a diagnostic names.
  if (!fallback.IsEmpty()) {
    action = OutputLineAction();
    action.kind = OutputLineAction::kOpenPage;
    action.page = fallback;
    return action;
  }
  return OutputLineAction();
}

}  // namespace qv::windows

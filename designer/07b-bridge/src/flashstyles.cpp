// The styles a child's XML names checked against the page's theme when the
// page or the child comes into a container under a theme other than the
// one the XML was written for.
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <vector>

#include "qvapp/appmsgbox.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/flashpagehost.h"
#include "qvbridge/myswf.h"
#include "qvproperties/property.h"

namespace {

// Verify_Or_Update_SWF_Styles and RecordChildStyleIds both pick their rows by this kind.
constexpr int kStyleIdKind = 38;
// The tags are found as plain text. A style row is paired with its element by order alone, so the
// rows must be visited in the order in which the XML lists them.
const CString kOpen = "<StyleID>";
const CString kClose = "</StyleID>";

// The fields of an entry, each ended by "$" (a last field without one
// counts too).
std::vector<CString> DollarFields(const CString& entry) {
  // Both "a$b$" and "a$b" give a and b, while "a$$b" keeps the empty field in the middle. An empty
  // entry gives no fields, so callers check the count before they index.
  std::vector<CString> fields;
  int start = 0;
  for (int at = entry.Find('$'); at >= 0; at = entry.Find('$', start)) {
    fields.push_back(entry.Mid(start, at - start));
    start = at + 1;
  }
  if (start < entry.GetLength()) fields.push_back(entry.Mid(start));
  return fields;
}

// A style reads id, dollar, name: "12$Blue" gives Blue. Without a dollar the result is empty,
// which the caller takes as having no name to compare.
CString NamePart(const CString& style) {
  const int dollar = style.Find('$');
  return dollar < 0 ? CString() : style.Mid(dollar + 1);
}

// Takes the first match only. A missing tag and an empty element both give an empty string.
CString Between(const CString& text, const CString& open, const CString& close) {
  const int at = text.Find(open);
  if (at < 0) return CString();
  const int from = at + open.GetLength();
  const int end = text.Find(close, from);
  return end < 0 ? CString() : text.Mid(from, end - from);
}

// The "styleType=" value in the text (from the attribute's name up to the
// closing quote of its value, before `limit` when one is given) replaced by
// the title; false when there is none.
bool ReplaceStyleType(CString& text, const CString& replacement, int limit) {
  const int at = text.Find("styleType=");
  if (at < 0 || (limit >= 0 && at >= limit)) return false;
  const int open = text.Find('"', at);
  const int close = open < 0 ? -1 : text.Find('"', open + 1);
  if (close < 0) return false;
  // The old closing quote is kept, so the replacement must bring an opening quote but no closing
  // one: styleType="7" replaced by title="Box ends up as title="Box".
  text = text.Left(at) + replacement + text.Mid(close);
  return true;
}

// A row is listed before the rows beneath it, which gives the tree order that the pairing with the
// XML relies on.
void CollectStyleRows(CProperty* node, std::vector<CProperty*>& rows) {
  for (int i = 0; i < node->GetChildCount(); ++i) {
    CProperty* child = node->GetChildAt(i);
    if (child->GetKind() == kStyleIdKind) rows.push_back(child);
    CollectStyleRows(child, rows);
  }
}

}  // namespace

// Walks the child's style rows and the StyleID elements of the text side by side, and brings both
// to ids of the installed theme. The text comes back as given for a subpage reference, or when the
// page's theme equals the previous one.
CString CFlashContainer::Verify_Or_Update_SWF_Styles(const CString& given, mySWF& child, int oldTheme) {
  if (!m_pFlashControl || !m_pPageHost || !m_pPageHost->HasDocument() || child.IsSubpageRef) return given;
  try {
    IFlashPageHost& host = *m_pPageHost;
    int pageTheme = -1, previous = -1;
    if (!host.PageThemeIndices(pageTheme, previous)) return given;
    if (pageTheme < 0) {
      pageTheme = 0;
      host.SetPageThemeIndex(0);
    }
    if (pageTheme == previous) return given;
    int installed = host.InstalledThemeIndexOf(pageTheme);
    // An oldTheme of -1 means the caller names none, and the page's previous theme is used. If
    // that is -1 too, oldName stays empty below and no style is matched by name.
    const int oldIndex = oldTheme != -1 ? oldTheme : previous;
    const int old = oldIndex != -1 ? host.InstalledThemeIndexOf(oldIndex) : -1;
    const int loaded = host.LoadedThemeCount();
    if (loaded <= 0) {
      AppMessageBox("Error! No themes are loaded! Cannot display the page.", MB_OK);
      return given;
    }
    // Valid positions run from 0 to loaded - 1. The check above made sure that at least one theme
    // is loaded, so falling back to 0 gives a valid position.
    if (installed < 0 || installed >= loaded) {
      AppMessageBox(
          "The page is referencing a theme which is not installed. The default theme will be be used instead, but it "
          "may display incorrectly.",
          MB_OK);
      host.SetPageThemeIndex(0);
      installed = 0;
    }
    if (!child.PropertyRoot) return given;
    std::vector<CProperty*> rows;
    CollectStyleRows(child.PropertyRoot, rows);
    const CString whole = host.WholeTreeXml(child.PropertyRoot);
    const CString control = Between(whole, "<ControlName>", "</ControlName>");
    const CString category = Between(whole, "<CategoryName>", "</CategoryName>");
    const std::vector<CString> entries = host.ThemeControlStyles(installed);
    CString xml = given;
    // Moves past the element of each row handled, so that the second style row reads the second
    // element and not the first again.
    int searchFrom = 0;
    for (CProperty* row : rows) {
      CString result, fallback;
      bool idFound = false, controlFound = false, titleFound = false, titleMatch = false;
      // start stays -1 unless both tags are found. The changes to the text below depend on anchor,
      // which begins with this value, so a row without an element changes only the tree.
      const int open = xml.Find(kOpen, searchFrom);
      const int close = open < 0 ? -1 : xml.Find(kClose, open + kOpen.GetLength());
      const int start = close < 0 ? -1 : open;
      // A row the XML carries no element for is checked by the id it holds.
      const CString held =
          row->GetValue().Find('-') < 0 ? row->GetValue() : row->GetValue().Left(row->GetValue().Find('-'));
      const CString current = start < 0 ? held : xml.Mid(open + kOpen.GetLength(), close - open - kOpen.GetLength());
      // The name the current id had in the old theme. It lets the same style be found under a
      // different id in the new one.
      const CString oldName = old >= 0 ? NamePart(host.ThemeStyleById(old, current)) : CString();
      CProperty* group = row->GetParent();
      const CString groupTitle = group ? group->GetName() : CString();
      int anchor = start;  // the current <StyleID>, moved by changes before it
      bool done = false;
      for (const CString& entry : entries) {
        if (done) break;
        // An entry lists category, control, element name and title, then the ids, with "d=" before
        // the default. For "Cat$Btn$Part$Face$4$d=5$" and control Btn, i goes from 1 to 3, the
        // title is Face, and the ids 4 and 5 follow.
        const std::vector<CString> f = DollarFields(entry);
        if (f.empty() || f[0] != category) continue;
        std::size_t i = 1;
        while (i < f.size() && f[i] != control) ++i;
        if (i >= f.size()) continue;
        i += 2;  // the control name, then the element name
        if (i >= f.size()) continue;
        const CString title = f[i++];
        for (; i < f.size() && !done; ++i) {
          const bool isDefault = f[i].Find("d=") == 0;
          const CString id = isDefault ? f[i].Mid(2) : f[i];
          controlFound = true;
          const CString style = host.ThemeStyleById(installed, id);
          const CString name = NamePart(style);
          if (title == groupTitle) {
            titleFound = true;
            // Under the group's own title the first hit in list order wins, be it the default, the
            // current id or an id with the old name.
            if (isDefault) {
              result = style;
              done = true;
              break;
            }
          } else if (!id.IsEmpty()) {
            fallback = style;
            if (group && group->GetAttributes().Find("styleType=") >= 0) {
              CString attributes = group->GetAttributes();
              if (ReplaceStyleType(attributes, "title=\"" + title, -1)) group->SetAttributes(attributes);
              const int before = xml.GetLength();
              // Only an attribute that stands before the element is changed, hence the limit. The
              // element then shifts with the text: if the text grows by 6, an anchor of 200
              // becomes 206.
              if (anchor >= 0 && ReplaceStyleType(xml, " title=\"" + title, anchor)) anchor += xml.GetLength() - before;
            }
          }
          if (id == current) {
            idFound = true;
            result = style.IsEmpty() ? host.ThemeStyleById(installed, id) : style;
            // An id found under another title is kept as the result, but the search goes on,
            // because a later entry may carry the group's title.
            if (titleFound) {
              done = true;
              break;
            }
          }
          // With 12$Blue in the old theme and 30$Blue in the new one, id 12 is replaced by 30.
          // titleMatch forces the rewrite below even when the current id was seen as well.
          if (!oldName.IsEmpty() && oldName == name) {
            result = host.ThemeStyleByName(installed, name);
            titleMatch = true;
            done = true;
            break;
          }
        }
      }
      // When no entry has the group's title, a style already found by id or name is used. Failing
      // that, the last style met under another title stands in.
      CString line;
      if (!titleFound && !result.IsEmpty())
        line.Format(
            "Style title %s for control %s is not found in the theme but the styleID %s was found and will be used",
            groupTitle.GetString(), control.GetString(), current.GetString());
      else if (!titleFound)
        result = fallback;
      if (!controlFound)
        line.Format("Control %s is not found in the theme. This control may display incorrectly or not at all",
                    control.GetString());
      if (!line.IsEmpty()) LogMessage(line);
      if (!result.IsEmpty()) {
        const int dollar = result.Find('$');
        const CString newId = dollar < 0 ? result : result.Left(dollar);
        CString shown = result;
        // Rows show a style with a dash, "30-Blue" for "30$Blue", and the id is read back from
        // before that dash.
        shown.Replace('$', '-');
        if (!idFound || titleMatch) {
          if (anchor >= 0) {
            const int end = xml.Find(kClose, anchor + kOpen.GetLength());
            const int next = xml.Find("</", end + kClose.GetLength());
            const int stop = next < 0 ? xml.GetLength() : std::min(xml.GetLength(), next + 10);
            // Replace works by text and not by position, so the stretch takes in what follows the
            // element and matches more narrowly than the id alone would.
            const CString stretch = xml.Mid(anchor, stop - anchor);
            // end - anchor is the offset of the closing tag within the stretch, so the old id
            // drops out while the closing tag and the text behind it stay.
            const CString replaced = kOpen + newId + stretch.Mid(end - anchor);
            xml.Replace(stretch.GetString(), replaced.GetString());
          }
          row->SetValue(shown);
          CString replacedLine;
          replacedLine.Format(
              "StyleID %s not found for control %s with style title '%s'. Will replace it with the category default "
              "StyleID",
              current.GetString(), control.GetString(), groupTitle.GetString());
          LogMessage(replacedLine);
        } else {
          shown.Remove(';');
          row->SetValue(shown);
        }
      }
      if (anchor >= 0) {
        // The closing tag is looked up again because the new id may differ in length. A row
        // without an element leaves searchFrom where it was.
        const int end = xml.Find(kClose, anchor + kOpen.GetLength());
        searchFrom = end < 0 ? xml.GetLength() : end + kClose.GetLength();
      }
    }
    return xml;
  } catch (const std::exception&) {
    LogMessage("Error occured in Verify_Or_Update_SWF_Styles");
    return given;
  }
}

namespace {

constexpr int kStateStyleKind = 42;

// The id part of a style or state value: before its first "-", else
// before its first "$" (the whole value without either).
CString StyleIdPart(const CString& value) {
  // Both "12-Blue" and "12$Blue" give 12. The dash is tried first, so a dollar before it stays in
  // the result.
  const int dash = value.Find('-');
  if (dash >= 0) return value.Left(dash);
  const int dollar = value.Find('$');
  return dollar >= 0 ? value.Left(dollar) : value;
}

// The choice at a position of a "|"-separated list; empty past its end.
CString ChoiceAt(const CString& list, int index) {
  // Positions count from 0: in "a|b|c" position 2 gives c and position 3 gives an empty string.
  int from = 0;
  for (int i = 0; i < index; ++i) {
    const int bar = list.Find('|', from);
    if (bar < 0) return CString();
    from = bar + 1;
  }
  const int bar = list.Find('|', from);
  return bar < 0 ? list.Mid(from) : list.Mid(from, bar - from);
}

}  // namespace

// Adds one entry per filled style row to the child's history and returns the XML unchanged.
CString CFlashContainer::RecordChildStyleIds(const CString& xml, int uid) {
  mySWF* child = FindChildById(uid);
  if (child && child->PropertyRoot) {
    const CString theme = m_pPageHost ? m_pPageHost->PageThemeName() : CString();
    CPropertyList rows;
    child->PropertyRoot->CollectPropertiesById(kStyleIdKind, rows, 1, 0);
    // Each row keeps its own slot, in tree order (as a control just added
    // records them): rows of one child never share a history.
    int slot = 0;
    for (CProperty* row : rows) {
      const CString value = row->GetValue();
      if (value.IsEmpty()) {
        // An empty row still uses up its slot, so the rows after it keep the same slot numbers
        // when it is filled or emptied.
        ++slot;
        continue;
      }
      CString entry;
      // An entry reads theme, id and position, such as "Sky$12$3$;". A selected index below zero
      // is recorded as 0.
      entry.Format("%s$%s$%d$;", theme.GetString(), StyleIdPart(value).GetString(),
                   std::max(0, row->GetSelectedIndex()));
      child->AddThemeStyleString(slot++, entry);
    }
  }
  // RecordChildStateStyles does its work only while this mark is set, so for the same theme change
  // it has to run before this method. The mark is cleared even when the child is not found.
  if (m_pPageHost) m_pPageHost->SetPageThemeChanged(false);
  return xml;
}

// Records the state style of each row under the current theme and, where the slot's earlier entry
// belongs to that same theme, puts the earlier choice back. The text before the TargetControl tag
// is kept, and the rest is written anew from the property tree.
CString CFlashContainer::RecordChildStateStyles(const CString& xml, const CString&, int uid) {
  if (!m_pPageHost || !m_pPageHost->PageThemeChanged()) return xml;
  mySWF* child = FindChildById(uid);
  const int target = xml.Find("<TargetControl>");
  if (!child || !child->PropertyRoot || target < 0) return xml;
  const CString prefix = xml.Left(target);
  const CString theme = m_pPageHost->PageThemeName();
  CPropertyList rows;
  child->PropertyRoot->CollectPropertiesById(kStateStyleKind, rows, 1, 0);
  int slot = 0;
  for (CProperty* row : rows) {
    int index = row->GetSelectedIndex();
    const CString value = MatchStateChoice(row->GetValue(), row, index);
    // A negative position means there is no choice to record, and the XML goes back as it came,
    // without being rebuilt.
    if (index < 0) return xml;
    // An empty value is stored as id 0 at position 0, so that its slot is filled too and the
    // following rows keep theirs.
    CString entry;
    if (value.IsEmpty())
      entry.Format("%s$0$0$;", theme.GetString());
    else
      entry.Format("%s$%s$%d$;", theme.GetString(), StyleIdPart(value).GetString(), index);
    const CString earlier = child->AddThemeStateString(slot++, entry);
    // The style the row had under this theme before another theme's.
    const std::vector<CString> fields = DollarFields(earlier);
    // "Sky$12$3$;" splits into Sky, 12, 3 and a last field holding the semicolon, so at least
    // three fields are needed. An earlier entry equal to the new one has nothing to restore.
    if (earlier != entry && fields.size() >= 3 && fields[0] == theme) {
      const int number = std::atoi(fields[2].GetString());
      // If the list no longer reaches the recorded position, the choice is empty and the recorded
      // id alone becomes the row's value.
      const CString choice = ChoiceAt(row->GetChoiceList(), number);
      row->SetValue(choice.IsEmpty() ? fields[1] : choice);
      row->SetSelectedIndex(number);
      if (value.IsEmpty()) m_pPageHost->SetModified();
    }
  }
  // The tree is written out only after the loop, so the new text carries the restored values. The
  // closing Child tag is added by hand because the prefix was cut off before it.
  return prefix + m_pPageHost->WholeTreeXml(child->PropertyRoot) + "</Child>";
}

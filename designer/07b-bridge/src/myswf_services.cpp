// The services of a rich-page item's record: recent theme texts, its font
// text and a label's paragraph, its DSP parameters and its size rows.
#include "qvbridge/myswf.h"

#include "qvcore/decimaltext.h"

namespace {

// "Carbon.xml$7$2$;" gives "Carbon.xml". Text without a '$' is its own key.
CString KeyOf(const CString& text) {
  const int dollar = text.Find('$');
  return dollar >= 0 ? text.Left(dollar) : text;
}

}  // namespace

// Each slot holds a list with the latest entry in front, where the part before the first '$' is
// the key. A non-empty result is the entry a state slot now has in front; style calls get an empty
// string. While compiling nothing is recorded.
CString mySWF::AddThemeString(std::vector<std::unique_ptr<std::vector<CString>>>& lists, int slot, const CString& text,
                              bool state, bool compiling) {
  if (compiling) return CString();
  const int count = static_cast<int>(lists.size());
  // A slot out of range becomes a new list at the end: with two lists, slot 5 or -1 turns into
  // slot 2.
  if (slot > count || slot < 0) slot = count;
  if (slot == count) lists.push_back(std::make_unique<std::vector<CString>>());
  std::vector<CString>& list = *lists[static_cast<std::size_t>(slot)];
  if (list.empty()) {
    list.push_back(text);
    return state ? text : CString();
  }
  const CString key = KeyOf(text);
  for (std::size_t i = 0; i < list.size(); ++i) {
    // An entry without a '$' never matches, not even a text equal to it.
    if (list[i].Find('$') < 0 || KeyOf(list[i]) != key) continue;
    if (i == 0) {
      list[0] = text;
      return CString();
    }
    // A state found further down moves to the front as it was stored, and the new text is dropped:
    // {A$1, B$2} with B$9 becomes {B$2, A$1} and returns B$2. A style leaves the list as it is.
    if (!state) return CString();
    // Copied first, because erase destroys the element.
    const CString moved = list[i];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    list.insert(list.begin(), moved);
    return moved;
  }
  list.insert(list.begin(), text);
  return CString();
}

CString mySWF::AddThemeStyleString(int slot, const CString& text, bool compiling) {
  return AddThemeString(ThemeStyleStrings, slot, text, false, compiling);
}

CString mySWF::AddThemeStateString(int slot, const CString& text, bool compiling) {
  return AddThemeString(ThemeStateStrings, slot, text, true, compiling);
}

// Edits one part of a text such as "Verdana|18|#00FF00|<B>|<AL>|". Command 0 removes a token, 1
// sets one, 2 changes the face, 3 the size, 4 the colour, and 5 to 7 the alignment. Other commands
// change nothing.
void mySWF::UpdateFontInfo(const CString& text, CProperty* label, int command) {
  switch (command) {
    case 0: FontInfo.Replace(text, ""); break;
    case 1:
      // Removed before it is appended, so the token is there once however often it is set.
      FontInfo.Replace(text, "");
      FontInfo += text;
      break;
    case 2: {
      const int bar = FontInfo.Find('|');
      const CString name = bar >= 0 ? FontInfo.Left(bar) : CString();
      if (!name.IsEmpty()) FontInfo.Replace(name, text);
      break;
    }
    case 3: {
      const int first = FontInfo.Find('|');
      const int second = first >= 0 ? FontInfo.Find('|', first + 1) : -1;
      // In "Verdana|18|#00FF00|" the bars stand at 7 and 10, so "24" gives "Verdana|24|#00FF00|".
      // Without a second bar nothing changes.
      if (second > first) FontInfo = FontInfo.Left(first + 1) + text + FontInfo.Mid(second);
      break;
    }
    case 4: {
      const int at = FontInfo.Find("|#");
      if (at < 0) break;
      const int end = FontInfo.Find('|', at + 1);
      // The colour starts at its '#', one past the bar, and runs to the next bar or, if there is
      // none, to the end.
      const CString colour = end > at ? FontInfo.Mid(at + 1, end - at - 1) : FontInfo.Mid(at + 1);
      CString upper = text;
      upper.MakeUpper();
      if (!colour.IsEmpty()) FontInfo.Replace(colour, upper);
      break;
    }
    case 5:
    case 6:
    case 7: {
      static const char* const kTokens[] = {"<AL>|", "<AC>|", "<AR>|"};
      // Commands 5, 6 and 7 become 0, 1 and 2: left, centre and right, the order of the tokens
      // here and of the paragraph tags.
      const int alignment = command - 5;
      for (int i = 0; i < 3; ++i)
        if (i != alignment) FontInfo.Replace(kTokens[i], "");
      FontInfo += text;
      if (label) label->SetValue(SetParagraphAtributes(text, label, alignment));
      break;
    }
    default: break;
  }
}

// Returns the changed text without storing it; the caller sets it on the label. An alignment
// outside 0 to 2 returns the label's value unchanged.
CString mySWF::SetParagraphAtributes(const CString&, const CProperty* label, int alignment) {
  static const char* const kTags[] = {"<P align=\"left\">", "<P align=\"center\">", "<P align=\"right\">"};
  CString value = label ? label->GetValue() : CString();
  if (alignment < 0 || alignment > 2) return value;
  const char* tag = kTags[alignment];
  if (value.Find("<P>") >= 0) {
    value.Replace("<P>", tag);
  } else if (value.Find("<P ") >= 0) {
    // Only the three known tags are looked for, and the first one found ends the search. A
    // paragraph tag with other attributes stays as it is.
    for (const char* old : kTags)
      if (value.Replace(old, tag) > 0) break;
  } else {
    value = CString(tag) + value + "</P>";
  }
  return value;
}

// The text between the first two bars: "Verdana|18|#00FF00|" gives "18". With fewer than two bars
// the result is empty.
CString mySWF::GetFontSize() const {
  const int first = FontInfo.Find('|');
  const int second = first >= 0 ? FontInfo.Find('|', first + 1) : -1;
  return second > first ? FontInfo.Mid(first + 1, second - first - 1) : CString();
}

CProperty* mySWF::ShownPageRow() const {
  // The page-name row's property id.
  constexpr int kShownPageRow = 49;
  return PropertyRoot ? PropertyRoot->FindPropertyById(kShownPageRow) : nullptr;
}

CString mySWF::ShownPageName() const {
  if (IsSubpageRef) return Name;
  const CProperty* row = ShownPageRow();
  return row ? row->GetValue() : CString();
}

// The order of the names decides when a tree has more than one of these rows; null means it has
// none.
CProperty* mySWF::FindDspParameter() const {
  if (!PropertyRoot) return nullptr;
  for (const char* name : {"NumberParameter", "OnOffParameter", "MeterParameter", "PresetParameter"})
    if (CProperty* p = PropertyRoot->FindPropertyByName(name, 1)) return p;
  return nullptr;
}

// Rows that are not found under the group are skipped, not created.
void mySWF::WriteSizeRows(const char* group, int width, int height) {
  if (!PropertyRoot) return;
  if (CProperty* p = PropertyRoot->FindPropertyByNameAndParent("Width", group, 1)) p->SetValue(qv::DecimalText(width));
  if (CProperty* p = PropertyRoot->FindPropertyByNameAndParent("Height", group, 1))
    p->SetValue(qv::DecimalText(height));
}

int mySWF::SetDspInstance(CProperty* property, int instance) {
  if (property) {
    const CString old = property->GetValue();
    const int at = old.Find(":DSP(");
    // "Gain:DSP(1)" with instance 3 becomes "Gain:DSP(3)". A value without ":DSP(" is replaced as
    // a whole, leaving ":DSP(3)".
    CString value = at >= 0 ? old.Left(at) : CString();
    value.AppendFormat(":DSP(%d)", instance);
    property->SetValue(value);
  }
  // The 0 speaks only of the missing tree: the property passed in has its new value by then. A
  // tree without a DataSourceInstance row still gives 1.
  if (!PropertyRoot) return 0;
  if (CProperty* p = PropertyRoot->FindPropertyByName("DataSourceInstance", 1)) {
    CString number;
    number.Format("%d", instance);
    p->SetValue(number);
  }
  return 1;
}

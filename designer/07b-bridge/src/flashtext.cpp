// Label markup and the text format of a rich page's children: the format
// from a label's theme style, label fonts scaled with their child, faces
// replaced when the theme changes, and the check of a reported transform.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "qvbridge/flashcontainer.h"
#include "qvcore/filetext.h"
#include "qvcore/logfont.h"
#include "qvproperties/property.h"

namespace {

constexpr int kLabelProperty = 45;
constexpr int kStyleIdProperty = 38;
// The floor that ScaledFontSize applies unless small fonts are to be kept.
constexpr int kMinimumFontSize = 12;
// A FontInfo that equals this text exactly is swapped for kDefaultFontInfo in ScaleChildText
// before any field is read.
constexpr char kUnformatted[] = "Arial|16|#000000|";

// These are the kinds ScaleLabelFonts descends into; a row of any other kind is looked at as a
// possible label.
bool IsGroup(const CProperty* node) {
  const int kind = node->GetKind();
  return kind == 0 || kind == 32 || kind == 44;
}

// Only the word "true", in any case, counts; an empty text or "1" is false.
bool IsTrue(const CString& text) { return text.CompareNoCase("true") == 0; }

// The text after "name=" and its quote up to the next double quote, from
// `from` (the tag as written or its lower-case copy); empty when absent.
bool QuotedAfter(const CString& search, const CString& from, const char* name, CString& value) {
  // The position found in one string is used in the other, so both must have the same length and
  // layout, as a tag and its lower-case copy do.
  const int at = search.Find(name);
  if (at < 0) return false;
  // The extra 1 steps over the opening quote. In <FONT size="12"> the name is found at 6, so the
  // value begins at 6 + 5 + 1 = 12 and ends before the quote at 14.
  const int begin = at + static_cast<int>(std::strlen(name)) + 1;
  const int end = from.Find('"', begin);
  if (begin > from.GetLength() || end < 0) return false;
  value = from.Mid(begin, end - begin);
  return true;
}

// The "|"-separated field of a text format, empty when missing.
CString Field(const CString& format, int index) {
  // In "Arial|16|#000000|" field 1 starts at 6, after the first bar, and ends before the bar at 8,
  // giving "16".
  int start = 0;
  for (int i = 0; i < index; ++i) {
    const int bar = format.Find('|', start);
    if (bar < 0) return CString();
    start = bar + 1;
  }
  const int end = format.Find('|', start);
  // A last field without a closing bar is still returned, so "Arial|16" has "16" as field 1. A
  // text with no bar at all is not taken as a format, and its field 0 is empty.
  if (end < 0) return index == 0 ? CString() : format.Mid(start);
  return format.Mid(start, end - start);
}

// The StyleID of the label's style group: the first StyleID whose parent
// is the group (the label's parent) and whose value reads "uid-name".
const CProperty* LabelStyleId(const CProperty* root, const CProperty* label) {
  const CProperty* group = label->GetParent();
  if (!root || !group) return nullptr;
  CPropertyList ids;
  root->CollectPropertiesById(kStyleIdProperty, ids, 1, 0);
  // Groups are compared by display name and not by pointer. Requiring the dash lets
  // ScaleLabelFonts split the returned value at Find('-') without testing the position.
  for (const CProperty* id : ids)
    if (id->GetParent() && id->GetParent()->GetDisplayName() == group->GetDisplayName() &&
        id->GetValue().Find('-') >= 0)
      return id;
  return nullptr;
}

}  // namespace

// The text after `name` up to the end of the element's start tag (the
// first ">"), its double quotes trimmed; `end` bounds the search.
static CString AttributeUpToTagEnd(const CString& text, int from, int end, const char* name) {
  // The name is passed with its "=", so the value starts right after it. A negative end means the
  // search has no bound.
  const int at = text.Find(name, from);
  if (at < 0 || (end >= 0 && at > end)) return CString();
  const int begin = at + static_cast<int>(std::strlen(name));
  // Everything up to ">" is taken, so the attribute has to be the last one in its tag for the
  // trimmed result to be the bare value.
  const int close = text.Find('>', begin);
  CString value = close < 0 ? text.Mid(begin) : text.Mid(begin, close - begin);
  value.Trim('"');
  return value;
}

// Finds the face by plain text search and not by parsing, so the file must spell the elements
// exactly as written here, down to the order of their attributes.
CString CFlashContainer::GetThemeStyleFontFace(const CString& themeFilePath, const CString& uid) {
  CString text;
  if (themeFilePath.IsEmpty() || !qv::ReadFileText(themeFilePath, 64u << 20, text)) return CString();
  const int styles = text.Find("<Styles>");
  if (styles < 0) return CString();
  CString mark;
  // The closing quote is part of the mark, so that uid 1 does not match a style with uid 12.
  mark.Format("Style uid=\"%s\"", uid.GetString());
  const int style = text.Find(mark, styles);
  // Each search starts where the one before it hit, and a miss passes -1 down the chain, so a
  // missing piece ends in the empty string.
  const int name = style < 0 ? -1 : text.Find("Name=", style);
  const int font = name < 0 ? -1 : text.Find("<Font Type=\"Font\">", name);
  const int open = font < 0 ? -1 : text.Find("<Name>", font);
  const int close = open < 0 ? -1 : text.Find("</Name>", open);
  // 6 is the length of "<Name>".
  return close < 0 ? CString() : text.Mid(open + 6, close - open - 6);
}

namespace {

// Reads a theme file for its font names; false (the system's reason
// logged, as opening the file gives it) when it cannot be read.
bool ReadThemeFontFile(CFlashContainer& container, const CString& path, CString& text) {
  if (qv::ReadFileText(path, 64u << 20, text)) return true;
  // Library calls do not reset errno on success, so it is cleared before the file is opened again
  // just to learn the reason. If that opening works although the read failed, errno is normally
  // still 0 and EIO is reported.
  errno = 0;
  if (std::FILE* file = std::fopen(path.GetString(), "rb")) std::fclose(file);
  container.LogMessage("Theme file " + path + " cannot be read: " + std::strerror(errno ? errno : EIO));
  return false;
}

// The font names of a theme file's text, each once: the font library's
// display names; without any, its font families. The resource tree's
// reading bounds a family's search by the library's end for the first
// and by the element's end for the later ones; the font bar's by the
// element's start tag.
std::vector<CString> ThemeFontNames(const CString& text, bool forResources) {
  std::vector<CString> names;
  CString joined;
  for (int at = text.Find("<FontName"); at >= 0; at = text.Find("<FontName", at + 1)) {
    const int end = text.Find("</FontName>", at);
    const CString name = AttributeUpToTagEnd(text, at, end, "displayName=");
    if (name.IsEmpty() || joined.Find(name) >= 0) continue;
    names.push_back(name);
    joined += name + ";";
  }
  // Families are a fallback only: a single display name is enough to skip them.
  if (!names.empty()) return names;
  bool first = true;
  for (int at = text.Find("<FontClasses"); at >= 0; at = text.Find("<FontClasses", at + 1)) {
    const int end = !forResources ? text.Find('>', at) : text.Find(first ? "</Library>" : "</FontClasses>", at);
    first = false;
    const CString name = AttributeUpToTagEnd(text, at, end, "FontFamily=");
    // Compared with its separator, so "Arial" is not mistaken for a listed "Arial Black;".
    if (name.IsEmpty() || joined.Find(name + ";") >= 0) continue;
    names.push_back(name);
    joined += name + ";";
  }
  return names;
}

}  // namespace

CString CFlashContainer::GetPageThemeFontNames() {
  // Emptied before any early return, so a page without a theme, or an unreadable file, does not
  // keep the fonts of the theme before.
  m_fontNames.clear();
  const CString path = m_pPageHost ? m_pPageHost->PageThemeFilePath() : CString();
  if (!m_pPageItem || path.IsEmpty()) return CString();
  CString text;
  if (!ReadThemeFontFile(*this, path, text)) return CString();
  m_fontNames = ThemeFontNames(text, false);
  CString joined;
  for (const CString& name : m_fontNames) {
    // The separator goes between names only, as in "Arial;Verdana", with none at the end.
    if (!joined.IsEmpty()) joined += ";";
    joined += name;
  }
  return joined;
}

void CFlashContainer::AddThemeFontsToResources(const CString& fileName) {
  const CString path = m_pPageHost ? m_pPageHost->InstalledThemePath(fileName) : CString();
  // A path that is not empty also proves that m_pPageHost is set, which is why the loop below uses
  // it without a test.
  if (path.IsEmpty()) return;
  CString text;
  if (!ReadThemeFontFile(*this, path, text)) return;
  for (const CString& name : ThemeFontNames(text, true)) m_pPageHost->AddPageFont(name);
}

// The result points at the stored style, so the defaults that callers fill in through it remain
// for later look-ups. Both uid and theme must match, since themes can use the same uid.
CFlashContainer::FontStyle* CFlashContainer::FindFontStyle(int uid, const CString& theme) {
  for (FontStyle& style : m_fontStyles)
    if (style.uid == uid && style.theme == theme) return &style;
  return nullptr;
}

// 2.5 becomes 3 and -2.5 becomes -3, while -2.4 becomes -2. The rounded value must fit an int,
// because the cast is undefined beyond that range.
int CFlashContainer::RoundHalfAwayFromZero(double value) {
  return static_cast<int>(value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5));
}

// Brings hand-written tags to the one spelling that the case-sensitive searches for "<FONT " and
// "</FONT>" expect. It works on its own copy, and the replacements reach the label's visible text
// as well as its tags.
CString CFlashContainer::NormalizeFontTags(CString label) {
  label.Replace("  ", " ");
  // The spaces around "=" go first, because the loop below looks for a quote followed directly by
  // "face=", "size=" or "color=".
  label.Replace("= ", "=");
  label.Replace(" =", "=");
  for (const char* name : {"face=", "size=", "color="}) {
    const CString quoted = CString("\"") + name;
    // Parts attributes that were run together: "Arial"size= becomes "Arial" size=. The next search
    // starts at + 2, beyond the quote and the new space.
    for (int at = label.Find(quoted); at >= 0; at = label.Find(quoted, at + 2)) label.Insert(at + 1, ' ');
  }
  label.Replace("<font", "<FONT");
  label.Replace("<Font", "<FONT");
  label.Replace("</font>", "</FONT>");
  label.Replace("</Font>", "</FONT>");
  return label;
}

int CFlashContainer::ScaledFontSize(int size, double factor) const {
  // The cast cuts the fraction off: 16 at 0.9 is 14.4 and gives 14. At 0.5 it is 8, which is
  // raised to 12 unless small fonts are kept. The floor applies when enlarging too, so 5 at 2.0
  // also gives 12.
  const int scaled = static_cast<int>(size * factor);
  return !m_bKeepSmallFonts && scaled < kMinimumFontSize ? kMinimumFontSize : scaled;
}

// Builds the tag anew from face, size and colour, in that order, and drops any other attribute. At
// 0.75, <FONT color="#FF0000" size="20" face="Arial"> becomes <FONT face="Arial" size="15"
// color="#ff0000">; the colour is read from the lower-case copy. A size that is zero or not a
// number is left out.
CString CFlashContainer::ScaleFontTag(const CString& tag, double factor) const {
  CString lower = tag;
  lower.MakeLower();
  CString colour, size, face;
  const bool hasColour = QuotedAfter(lower, lower, "color=", colour);
  const bool hasSize =
      QuotedAfter(hasColour ? tag : lower, hasColour ? tag : lower, "size=", size) && std::atoi(size.GetString()) > 0;
  const bool asWritten = hasColour || hasSize;
  const bool hasFace = QuotedAfter(asWritten ? tag : lower, asWritten ? tag : lower, "face=", face);
  CString out = "<FONT";
  if (hasFace) out += " face=\"" + face + "\"";
  if (hasSize) {
    CString text;
    text.Format(" size=\"%d\"", ScaledFontSize(std::atoi(size.GetString()), factor));
    out += text;
  }
  if (hasColour) out += " color=\"" + colour + "\"";
  return out + ">";
}

// Expects a label that has been through NormalizeFontTags, since tags in another spelling are
// passed over.
CString CFlashContainer::ScaleLabelFontTags(const CString& label, double factor) const {
  CString out = label;
  int at = out.Find("<FONT ");
  while (at >= 0) {
    const int close = out.Find('>', at);
    // A tag that is never closed ends the walk, and the text from there on stays as it was.
    if (close < 0) break;
    const CString scaled = ScaleFontTag(out.Mid(at, close - at + 1), factor);
    out = out.Left(at) + scaled + out.Mid(close + 1);
    // The search goes on behind the rewritten tag, so that no tag is scaled twice.
    const int after = at + scaled.GetLength();
    const int next = out.Find("<FONT ", after);
    // Every run is closed before the next one starts, and at the end.
    const CString between = next < 0 ? out.Mid(after) : out.Mid(after, next - after);
    // At 0.75, <FONT size="20">A<FONT size="40">B becomes <FONT size="15">A</FONT><FONT
    // size="30">B</FONT>.
    if (between.Find("</FONT>") < 0) {
      if (next < 0) {
        out += "</FONT>";
      } else {
        out.Insert(next, "</FONT>");
      }
    }
    // Searched again and not taken from next, because an inserted closing tag has moved the
    // following one by seven characters.
    at = out.Find("<FONT ", after);
  }
  return out;
}

// Walks the property tree depth first. The size passed in is already scaled and is used for labels
// without font tags; the factor is for sizes that are still to be read from the tree.
void CFlashContainer::ScaleLabelFonts(CProperty* node, double factor, const CString& name, const CString& face,
                                      int size, const CString& colour, mySWF& child) {
  if (!node) return;
  // Where the node offers a size choice, that choice alone is scaled and the labels below the node
  // are left untouched.
  if (CProperty* choice = node->FindPropertyByDisplayName("FontSizeChoice")) {
    CString text;
    text.Format("%d", ScaledFontSize(std::atoi(choice->GetValue().GetString()), factor));
    CString list = choice->GetChoiceList();
    int index = -1, position = 0;
    // In the list "12|14|16|" the text "14" gives index 1. "18" is not found, position has then
    // counted to 3, and the list becomes "12|14|16|18|" with index 3 selected. This count relies
    // on the list ending in a bar.
    for (int start = 0; start < list.GetLength(); ++position) {
      const int bar = list.Find('|', start);
      const CString entry = bar < 0 ? list.Mid(start) : list.Mid(start, bar - start);
      if (entry == text) {
        index = position;
        break;
      }
      if (bar < 0) break;
      start = bar + 1;
    }
    if (index < 0) {
      index = position;
      list += text + "|";
      choice->SetChoiceList(list);
    }
    choice->SetValue(text);
    choice->SetSavedValue(text);
    choice->SetSelectedIndex(index);
    return;
  }
  // At most one label is changed per group; each recursive call has its own flag. Empty labels do
  // not use up the turn.
  bool labelDone = false;
  for (int i = 0; i < node->GetChildCount(); ++i) {
    CProperty* row = node->GetChildAt(i);
    if (IsGroup(row)) {
      ScaleLabelFonts(row, factor, name, face, size, colour, child);
      continue;
    }
    if (labelDone || (row->GetDisplayName() != name && row->GetDisplayName() != "TextLabel") ||
        row->GetValue().IsEmpty())
      continue;
    labelDone = true;
    CString markup = NormalizeFontTags(row->GetValue());
    if (markup.Find("<FONT ") < 0) {
      CString built;
      // Starts with a plain tag that carries the size alone, which stays in use when the label has
      // no style id or the style is not known.
      built.Format("<FONT size=\"%d\">%s</FONT>", size, markup.GetString());
      if (const CProperty* styleId = LabelStyleId(child.PropertyRoot, row)) {
        const CString value = styleId->GetValue();
        const int dash = value.Find('-');
        // A value "12-Blue" is split into uid 12 and theme "Blue".
        if (FontStyle* style = FindFontStyle(std::atoi(value.Left(dash).GetString()), value.Mid(dash + 1))) {
          const bool bold = IsTrue(style->bold), italic = IsTrue(style->italic), underline = IsTrue(style->underline);
          // The style gives face, colour and marks, but the size is the child's scaled one. A
          // bold, underlined "Hi" at 14 reads <FONT face="Arial" size="14"
          // color="#000000"><B><U>Hi</U></B></FONT>, with the marks closed in reverse order.
          built.Format("<FONT face=\"%s\" size=\"%d\" color=\"%s\">%s%s%s%s%s%s%s</FONT>", style->face.GetString(),
                       size, style->colour.GetString(), bold ? "<B>" : "", italic ? "<I>" : "", underline ? "<U>" : "",
                       markup.GetString(), underline ? "</U>" : "", italic ? "</I>" : "", bold ? "</B>" : "");
          if (style->face.IsEmpty()) style->face = qv::kDefaultFaceName;
          if (style->size.IsEmpty()) style->size = "16";
          if (style->colour.IsEmpty()) style->colour = "#FFFFFF";
          // Replaces the format that ScaleChildText has just written, so that FontInfo follows the
          // label's style, for example "Arial|14|#000000|<B>|<U>|".
          child.FontInfo.Format("%s|%d|%s|%s%s%s", style->face.GetString(), size, style->colour.GetString(),
                                bold ? "<B>|" : "", italic ? "<I>|" : "", underline ? "<U>|" : "");
        }
      }
      markup = built;
    } else {
      markup = ScaleLabelFontTags(markup, factor);
    }
    row->SetValue(markup);
  }
  (void)face;
  (void)colour;
}

void CFlashContainer::ScaleChildText(mySWF& child, double factor, bool keepSmallFonts) {
  // Must be set before the first size is computed, because ScaledFontSize reads the flag from the
  // container. It keeps this value after the call.
  m_bKeepSmallFonts = keepSmallFonts ? 1 : 0;
  if (child.FontInfo == kUnformatted) child.FontInfo = kDefaultFontInfo;
  // This is a reference to FontInfo itself, so face, size and colour are copied out before the
  // Format call below overwrites it.
  const CString& format = child.FontInfo;
  CString face = format.Find('|') < 0 ? CString() : Field(format, 0);
  if (face.IsEmpty()) face = qv::kDefaultFaceName;
  CString size = Field(format, 1);
  if (size.IsEmpty() || size == "0") size = "16";
  CString colour = Field(format, 2);
  if (colour.IsEmpty()) colour = "#FFFFFF";
  const int scaled = ScaledFontSize(std::atoi(size.GetString()), factor);
  // "Verdana|20|#112233|<B>|" at 0.75 becomes "Verdana|15|#112233|". Marks after the third field
  // are dropped here and return only if ScaleLabelFonts finds a style for a label without font
  // tags.
  child.FontInfo.Format("%s|%d|%s|", face.GetString(), scaled, colour.GetString());
  ScaleLabelFonts(child.PropertyRoot, factor, "Label", face, scaled, colour, child);
}

void CFlashContainer::SetChildTextFormatFromStyle(mySWF& child) {
  if (!child.PropertyRoot) return;
  CPropertyList labels;
  child.PropertyRoot->CollectPropertiesById(kLabelProperty, labels, 1, 0);
  // Each label with a known style overwrites FontInfo, so with several of them the last one
  // decides.
  for (const CProperty* label : labels) {
    const CProperty* styleId = LabelStyleId(child.PropertyRoot, label);
    if (!styleId) continue;
    SetChildTextFormatFromStyleValue(child, styleId->GetValue());
  }
}

// Answers false, with FontInfo untouched, when the value has no dash or names a style that is not
// stored.
bool CFlashContainer::SetChildTextFormatFromStyleValue(mySWF& child, const CString& value) {
  const int dash = value.Find('-');
  if (dash < 0) return false;
  // Only the first dash separates, so "3-Dark-Blue" means uid 3 in the theme "Dark-Blue".
  FontStyle* style = FindFontStyle(std::atoi(value.Left(dash).GetString()), value.Mid(dash + 1));
  if (!style) return false;
  // The defaults are written into the stored style and not just into this format, so later users
  // of the style see them as well.
  if (style->face.IsEmpty()) style->face = qv::kDefaultFaceName;
  if (style->size.IsEmpty()) style->size = "16";
  if (style->colour.IsEmpty()) style->colour = "#FFFFFF";
  CString format;
  // A bold, centred style without face, size or colour of its own gives the default face followed
  // by "|16|#FFFFFF|<B>|<AC>|". The order of the fields matters, since Field reads them by
  // position; an unknown alignment adds no mark.
  format.Format("%s|%s|%s|", style->face.GetString(), style->size.GetString(), style->colour.GetString());
  if (IsTrue(style->bold)) format += "<B>|";
  if (IsTrue(style->italic)) format += "<I>|";
  if (IsTrue(style->underline)) format += "<U>|";
  if (style->horizontalAlign.CompareNoCase("left") == 0)
    format += "<AL>|";
  else if (style->horizontalAlign.CompareNoCase("center") == 0)
    format += "<AC>|";
  else if (style->horizontalAlign.CompareNoCase("right") == 0)
    format += "<AR>|";
  child.FontInfo = format;
  return true;
}

void CFlashContainer::SendAdjustedLabels(CProperty* tree, mySWF& child) {
  // Before the page is loaded nothing is sent, but the new label values are already in the tree.
  if (!m_bPageLoaded || !m_pFlashControl) return;
  CString document;
  document.Format("<Child uid='%d'>\n<TargetControl>%s</TargetControl>\n", child.SwfId,
                  child.PropertyRoot ? child.PropertyRoot->GetName().GetString() : "");
  const CString xml = m_pPageHost ? m_pPageHost->TreeXml(tree, false) : CString();
  // The properties element, whole (an empty one is written "<Properties/>").
  const int start = xml.Find("<Properties");
  const int end = start >= 0 ? xml.Find("</Properties>", start) : -1;
  // An element counts as empty only if the first ">" after its name belongs to "/>". In
  // "<Properties><A/>" the first ">" comes earlier, so the child's "/>" is not mistaken for the
  // end of Properties.
  const int empty = start >= 0 ? xml.Find("/>", start) : -1;
  // 13 is the length of "</Properties>", so the closing tag is sent too.
  if (end > start)
    document += xml.Mid(start, end + 13 - start);
  else if (empty > start && xml.Find('>', start) == empty + 1)
    document += xml.Mid(start, empty + 2 - start);
  if (child.SwfId > 0) document += "\n</Child>\n";
  SetObjectXml("UpdateChildXML", document, child.SwfId, 1);
}

int CFlashContainer::AdjustLabelHTMLForNewTheme(CProperty* tree, mySWF* child) {
  if (!m_pPageHost) return 0;
  // No value means that the theme's fonts are not known, and the labels are then left alone. An
  // empty list is a value and goes on to the overload that takes the fonts.
  const std::optional<CString> fonts = m_pPageHost->PageThemeFonts();
  return fonts ? AdjustLabelHTMLForNewTheme(tree, child, *fonts) : 0;
}

namespace {

// Each "face=" of the tree's labels (any case), in order, given to `visit`
// with the label's text and where the face's value starts and ends; visit
// may rewrite the text and answers false to end that label's walk. True
// when a label changed (it has its new value).
template <typename Visit>
bool RewriteLabelFaces(CProperty* tree, int labelKind, Visit visit) {
  CPropertyList labels;
  tree->CollectPropertiesById(labelKind, labels, 1, 0);
  bool changed = false;
  for (CProperty* label : labels) {
    CString value = label->GetValue();
    const CString original = value;
    CString lower = value;
    lower.MakeLower();
    for (int at = lower.Find("face="); at >= 0; at = lower.Find("face=", at + 1)) {
      // 6 covers "face=" and the opening quote.
      const int begin = at + 6;
      const int end = value.Find('"', begin);
      if (begin > value.GetLength() || end < 0) break;
      if (!visit(value, begin, end)) break;
      // A new face can change the length of the text, so the lower-case copy is rebuilt to keep
      // its positions valid for the next search.
      lower = value;
      lower.MakeLower();
    }
    // Compared with the text at the start, so a walk that ends with the same text is not reported
    // as a change and causes no update.
    if (value != original) {
      label->SetValue(value);
      changed = true;
    }
  }
  return changed;
}

}  // namespace

int CFlashContainer::AdjustLabelHTMLForNewTheme(CProperty* tree, mySWF* child, const CString& fonts) {
  if (!tree) return 0;
  // The theme's names are separated by semicolons, and a face is looked up together with its
  // semicolon. With "Arial;Verdana;" the face "Verdana" stays and "Times" becomes "Arial". The
  // extra comparison with the first name covers a list of one name without a separator.
  const int separator = fonts.Find(';');
  const CString first = separator < 0 ? fonts : fonts.Left(separator);
  const bool changed = RewriteLabelFaces(tree, kLabelProperty, [&](CString& value, int begin, int end) {
    const CString face = value.Mid(begin, end - begin);
    // A face the theme has stays; any other gives way to the theme's
    // first font (or goes when the theme names none).
    if ((face.IsEmpty() || fonts.Find(face + ";") < 0) && face != first)
      value = value.Left(begin) + first + value.Mid(end);
    return true;
  });
  // Without a child the tree is still changed and 1 returned, but nothing is sent to the
  // container.
  if (changed && child) SendAdjustedLabels(tree, *child);
  return changed ? 1 : 0;
}

int CFlashContainer::AdjustLabelHTMLForThemeChange(CProperty* tree, mySWF* child, const CString& face) {
  if (!tree) return 0;
  const bool changed = RewriteLabelFaces(tree, kLabelProperty, [&](CString& value, int begin, int end) {
    const CString old = value.Mid(begin, end - begin);
    // Meeting the wanted face ends the walk through this label.
    if (old == face) return false;
    // The quotes are part of the search, so replacing "Arial" touches neither "Arial Black" nor
    // the bare word in the label's text. An empty face is skipped, because a pair of quotes could
    // match any empty attribute.
    if (!old.IsEmpty()) value.Replace("\"" + old + "\"", "\"" + face + "\"");
    return true;
  });
  if (changed && child) SendAdjustedLabels(tree, *child);
  return changed ? 1 : 0;
}

// Compares a reported rectangle with the one stored for the current layout; an unknown uid counts
// as changed.
int CFlashContainer::IsChildTransformUnchanged(int uid, int x, int y, int width, int height) const {
  const mySWF* child = FindChildById(uid);
  if (!child) return 0;
  // The rotated layout has a rectangle of its own, so position and size must both come from the
  // same set.
  const bool rotated = RotatedLayout();
  const int left = rotated ? child->RotatedLeft : child->Left, top = rotated ? child->RotatedTop : child->Top;
  const int w = rotated ? child->RotatedWidth : child->Width, h = rotated ? child->RotatedHeight : child->Height;
  if (left == x && top == y && w == width && h == height) return 1;
  const int pageWidth = EditedPageSize().cx, pageHeight = EditedPageSize().cy;
  // A child at the origin that is larger than the page in either direction counts as unchanged
  // whatever was reported. On an 800 by 600 page, a stored 1024 by 500 at 0,0 gives 1 even for a
  // report of 10,10,800,500.
  return left == 0 && top == 0 && (pageWidth < w || pageHeight < h) ? 1 : 0;
}

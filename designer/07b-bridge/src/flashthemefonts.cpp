// The font styles of the themes a page loads, read from their theme files,
// and the one-time cut of a theme's font library that names the
// "Arial Unicode MS" family.
#include <tinyxml.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>

#include "qvbridge/flashcontainer.h"
#include "qvcore/filetext.h"
#include "qvxml/xmlread.h"

namespace {

// 64 shifted left by 20 bits is 67,108,864 bytes, the most that ReadFileText is asked to take from
// one theme file.
constexpr std::uintmax_t kMaxThemeFontFile = 64u << 20;

// GetText gives null for an element without text, so this yields an empty string that the IsEmpty
// tests below can rely on.
CString ThemeElementText(const TiXmlElement* element) {
  const char* text = element->GetText();
  return text ? CString(text) : CString();
}

// Upper case; "#AARRGGBB" loses its alpha pair.
CString ThemeColour(CString colour) {
  colour.MakeUpper();
  // Nine characters are '#' and four pairs: "#ff00cc10" becomes "#FF00CC10" and then "#00CC10".
  // Text of another length is only put in upper case.
  if (colour.GetLength() == 9) colour.Delete(1, 2);
  return colour;
}

bool IsThemeNode(const TiXmlNode* node, const char* name) { return std::strcmp(node->Value(), name) == 0; }

// Collects one record at a time while walking the tree. The level says what is being looked for: 0
// the theme's Name and Styles, 1 Style elements, 2 fields inside the states, 3 fields of the
// style's own Font. A finished record goes into the caller's table, which must outlive the reader.
class FontStyleReader {
 public:
  explicit FontStyleReader(std::vector<CFlashContainer::FontStyle>& table) : m_table(table) {}

  void Read(const TiXmlDocument& document) {
    CFlashContainer::ClearFontStyle(m_record);
    // Top-level nodes without children, such as the XML declaration, are passed over; the walk
    // starts below the root element.
    for (const TiXmlNode* node = document.FirstChild(); node; node = node->NextSibling())
      if (!node->NoChildren()) Walk(node, 0);
  }

 private:
  // An unmatched node is descended into with the level unchanged, so a wanted element may sit at
  // any depth below its section. A matched element is consumed and not walked any further.
  void Walk(const TiXmlNode* parent, int level) {
    for (const TiXmlNode* node = parent->FirstChild(); node; node = node->NextSibling()) {
      const TiXmlElement* element = node->ToElement();
      if (level == 0 && element && IsThemeNode(element, "Name")) {
        // The theme's name is kept outside the record as well, because clearing the record after
        // each stored style wipes it there.
        m_theme = ThemeElementText(element);
        m_record.theme = m_theme;
      } else if (level == 0 && element && IsThemeNode(element, "Styles")) {
        Walk(element, 1);
        // Siblings after Styles are not visited. A Name must therefore come before Styles to reach
        // the records.
        return;
      } else if (level == 1 && element && IsThemeNode(element, "Style")) {
        ReadStyle(*element);
      } else if (level == 2 && element && node->Parent() && IsThemeNode(node->Parent(), "Font") &&
                 SetStateField(*element)) {
      } else if (level == 3 && element && SetFontField(*element)) {
      } else if (!node->NoChildren()) {
        Walk(node, level);
      }
    }
  }

  // The order of the style's children matters. States come first and fill the record, the Font
  // then completes it and ends the style. With "#FF112233" as a state's Color, "#112233" is stored
  // and the Font's own Color is ignored.
  void ReadStyle(const TiXmlElement& style) {
    // A uid that does not begin with a number reads as 0, as atoi does.
    if (const char* uid = style.Attribute("uid")) m_record.uid = std::atoi(uid);
    if (const char* name = style.Attribute("Name")) m_record.name = name;
    for (const TiXmlNode* node = style.FirstChild(); node; node = node->NextSibling()) {
      if (IsThemeNode(node, "States") && node->ToElement()) {
        Walk(node, 2);
      } else if (IsThemeNode(node, "Font") && node->ToElement()) {
        Walk(node, 3);
        m_record.theme = m_theme;
        // A uid and theme pair is stored once and the first one wins. The table outlives a single
        // document, so loading the same theme again adds no second copy.
        bool known = false;
        for (const CFlashContainer::FontStyle& held : m_table)
          known = known || (held.uid == m_record.uid && held.theme == m_record.theme);
        if (!known) {
          m_table.push_back(m_record);
          CFlashContainer::ClearFontStyle(m_record);
        }
        // The first Font element completes the style; whatever follows it inside the Style is not
        // read.
        return;
      } else if (!node->NoChildren()) {
        Walk(node, 1);
      }
    }
  }

  // The states' bold, italic, colour and alignment; false for any other element.
  bool SetStateField(const TiXmlElement& element) {
    // Each match overwrites the field, so among several states the last one in document order
    // stands.
    if (IsThemeNode(&element, "IsBold"))
      m_record.bold = ThemeElementText(&element);
    else if (IsThemeNode(&element, "IsItalic"))
      m_record.italic = ThemeElementText(&element);
    else if (IsThemeNode(&element, "Color"))
      m_record.colour = ThemeColour(ThemeElementText(&element));
    else if (IsThemeNode(&element, "HorizontalAlign"))
      m_record.horizontalAlign = ThemeElementText(&element);
    else
      return false;
    return true;
  }

  // The style's own font: its face, and each other text where the states
  // left it empty; false for any other element.
  bool SetFontField(const TiXmlElement& element) {
    if (IsThemeNode(&element, "Name")) {
      m_record.face = ThemeElementText(&element);
      return true;
    }
    // Each row ties an element's name to the member it fills, so another text field needs only
    // another row here.
    static constexpr struct {
      const char* element;
      CString CFlashContainer::FontStyle::*field;
    } kFields[] = {{"IsBold", &CFlashContainer::FontStyle::bold},
                   {"IsItalic", &CFlashContainer::FontStyle::italic},
                   {"Size", &CFlashContainer::FontStyle::size},
                   {"Color", &CFlashContainer::FontStyle::colour},
                   {"HorizontalAlign", &CFlashContainer::FontStyle::horizontalAlign},
                   {"VerticalAlign", &CFlashContainer::FontStyle::verticalAlign},
                   {"AntiAliasing", &CFlashContainer::FontStyle::antiAliasing},
                   {"Orientation", &CFlashContainer::FontStyle::orientation},
                   {"Rotation", &CFlashContainer::FontStyle::rotation},
                   {"IsUnderline", &CFlashContainer::FontStyle::underline}};
    for (const auto& [name, field] : kFields) {
      if (!IsThemeNode(&element, name)) continue;
      CString& value = m_record.*field;
      // A field the states have filled is kept, yet the element still counts as handled, so Walk
      // does not descend into it.
      if (value.IsEmpty())
        value = field == &CFlashContainer::FontStyle::colour ? ThemeColour(ThemeElementText(&element))
                                                             : ThemeElementText(&element);
      return true;
    }
    return false;
  }

  std::vector<CFlashContainer::FontStyle>& m_table;
  CFlashContainer::FontStyle m_record;
  CString m_theme;
};

}  // namespace

void CFlashContainer::ClearFontStyle(FontStyle& style) { style = FontStyle{}; }

// Matches on uid and theme together and returns the entry's uid, not its position in the table; -1
// means no match.
int CFlashContainer::FindFontStyleIndex(const FontStyle& style) const {
  for (const FontStyle& held : m_fontStyles)
    if (held.uid == style.uid && held.theme == style.theme) return held.uid;
  return -1;
}

// Adds to the table without emptying it first. Text that does not parse leaves the table as it was
// and puts the parser's row and column in the log.
void CFlashContainer::LoadThemeFontStyles(const CString& themeXml) {
  TiXmlDocument document;
  std::string why;
  if (!qv::xml::Parse(document, themeXml.str(), TIXML_ENCODING_LEGACY, &why)) {
    CString line;
    line.Format("%s. Examine code at Row=%d , Col=%d.", qv::xml::ErrorText(document, why).c_str(), document.ErrorRow(),
                document.ErrorCol());
    LogMessage(line);
    return;
  }
  FontStyleReader(m_fontStyles).Read(document);
}

// The path comes back unchanged on every way out, so the result does not tell whether the file was
// cut.
CString CFlashContainer::TrimThemeFontLibrary(const CString& themeFilePath) {
  try {
    CString text;
    if (!qv::ReadFileText(themeFilePath, kMaxThemeFontFile, text)) {
      // The file is opened once more just to learn the reason. errno is zeroed first so that an
      // older error is not reported, and EIO stands in when the open leaves it at zero, as it may
      // for a file over the size limit.
      errno = 0;
      if (std::FILE* file = std::fopen(themeFilePath.GetString(), "rb")) std::fclose(file);
      LogMessage("Theme file " + themeFilePath + " cannot be read: " + std::strerror(errno ? errno : EIO));
      return themeFilePath;
    }
    // The styles are read before any cut, and also from themes that need none.
    LoadThemeFontStyles(text);
    if (text.Find("FontFamily=\"Arial Unicode MS\"") < 0) return themeFilePath;
    const int fonts = text.Find("<Fonts");
    const int fontsEnd = fonts < 0 ? -1 : text.Find("</Fonts>", fonts);
    if (fontsEnd < 0) return themeFilePath;
    CString kept;
    // Keeps the library up to its first closing FontName and then closes the open elements by
    // hand. "<Fonts><Library><FontName>A</FontName><FontName>B</FontName></Library></Fonts>" keeps
    // only the entry A. Without a FontName the cut falls at the closing Library, and without
    // either the file stays untouched.
    if (const int fontName = text.Find("</FontName", fonts); fontName >= 0)
      kept = text.Mid(fonts, fontName - fonts) + "</FontName></Library></Fonts>";
    else if (const int library = text.Find("</Library", fonts); library >= 0)
      kept = text.Mid(fonts, library - fonts) + "</Library></Fonts>";
    else
      return themeFilePath;
    // 8 is the length of "</Fonts>", so the text resumes right behind the old section.
    text = text.Left(fonts) + kept + text.Mid(fontsEnd + 8);
    CString original = themeFilePath;
    original.Replace(".xml", "_original.xml");
    // "Carbon.xml" is copied to "Carbon_original.xml". The copy has to come before the stream
    // below truncates the file; if it fails, copy_file throws and the theme file is still whole.
    std::filesystem::copy_file(themeFilePath.GetString(), original.GetString(),
                               std::filesystem::copy_options::overwrite_existing);
    // Anything behind the first closing Theme tag is dropped; the tag is 8 characters long.
    if (const int end = text.Find("</Theme>"); end >= 0) text = text.Left(end + 8);
    std::ofstream out(themeFilePath.GetString(), std::ios::out | std::ios::trunc);
    out << text.GetString();
    // Closing flushes the buffer, so a write that fails only then still shows in the stream's
    // state tested next.
    out.close();
    if (!out) {
      LogMessage("Unhandled exception while parsing theme file " + themeFilePath);
      return themeFilePath;
    }
    if (m_pPageHost) m_pPageHost->SetModified();
  } catch (const std::exception&) {
    LogMessage("Unhandled exception while parsing theme file " + themeFilePath);
  }
  return themeFilePath;
}

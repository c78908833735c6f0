/*
 * Reads the COORDS XML that describes a panel picture and works out that XML's name and path. The
 * two read methods load the document afresh, take rectangles from BTN or PAGE_SCREEN elements
 * directly under the root, and return 1 or 0. A malformed number travels up as BadCoordinate to
 * the read method, which shows one message and returns 0.
 */
#include "qvwinmodels/hardbuttonsetup.h"

#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "qvapp/appmsgbox.h"
#include "qvcore/exceptions.h"
#include "qvcore/paths.h"
#include "qvxml/xmlread.h"

namespace qv::windows::hardkeys {

namespace {

// A coordinate that is missing, empty or no 32-bit number.
struct BadCoordinate : CException {
  BadCoordinate() : CException("a coordinate is missing, empty or no 32-bit number") {}
};

bool SameNoCase(const char* a, const char* b) { return CString(a ? a : "").CompareNoCase(b) == 0; }

// The first element of the name below the node, in document order.
const TiXmlElement* FindBelow(const TiXmlNode* node, const char* name) {
  // Depth first: a match nested in an earlier sibling wins over a later direct child. The name is
  // compared case-sensitively, unlike the BTN and PAGE_SCREEN tags.
  for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
    if (const TiXmlElement* element = child->ToElement()) {
      if (element->ValueStr() == name) return element;
      if (const TiXmlElement* deeper = FindBelow(element, name)) return deeper;
    }
  }
  return nullptr;
}

int Coordinate(const TiXmlElement* parent, const char* name) {
  const TiXmlElement* element = FindBelow(parent, name);
  const TiXmlNode* first = element ? element->FirstChild() : nullptr;
  if (!first) throw BadCoordinate{};
  std::string text = first->ValueStr();
  const size_t begin = text.find_first_not_of(" \t\r\n");
  const size_t end = text.find_last_not_of(" \t\r\n");
  if (begin == std::string::npos) throw BadCoordinate{};
  // Number parsing stops at a trailing blank, so both ends are trimmed: " 12 " gives 12, while
  // "12px" throws because stop rests on the p.
  text = text.substr(begin, end - begin + 1);
  errno = 0;
  char* stop = nullptr;
  const long long value = std::strtoll(text.c_str(), &stop, 10);
  // errno catches what overflows long long; the INT limits catch what fits there but not in an
  // int, such as 3000000000.
  if (errno != 0 || stop == text.c_str() || *stop != '\0' || value < INT_MIN || value > INT_MAX) throw BadCoordinate{};
  return static_cast<int>(value);
}

RECT RectOf(const TiXmlElement* element) {
  const int x = Coordinate(element, "X"), y = Coordinate(element, "Y");
  const int width = Coordinate(element, "WIDTH"), height = Coordinate(element, "HEIGHT");
  // Right and bottom lie just outside the area: X 10 with WIDTH 30 gives left 10 and right 40.
  return RECT{x, y, x + width, y + height};
}

// The file's root element when it is a setup file. Null otherwise: with
// no message for a file that is missing or not well-formed, with the
// message for one whose root is not COORDS.
const TiXmlElement* LoadRoot(TiXmlDocument& document, const CString& path, const char* notSetup) {
  std::string bytes;
  if (!qv::xml::ReadFileText(qv::NativePath(path), bytes, nullptr)) return nullptr;
  if (!qv::xml::Parse(document, bytes, TIXML_DEFAULT_ENCODING, nullptr)) return nullptr;
  // The root points into the caller's document, which must outlive the returned pointer.
  const TiXmlElement* root = document.RootElement();
  if (!root || !SameNoCase(root->Value(), "COORDS")) {
    AppMessageBox(notSetup, MB_OK);
    return nullptr;
  }
  return root;
}

void ReportBadCoordinate() { AppMessageBox("HardButtonDlgSetup - Internal COM Error: Type mismatch.", MB_OK); }

}  // namespace

int CHardButtonImageSetup::ReadButtonRects(const CString& path, std::vector<RECT>& rects) {
  m_buttonsFound = 0;
  TiXmlDocument document;
  const TiXmlElement* root = LoadRoot(document, path, "Not a recognized HardButton Setup file");
  if (!root) return 0;
  const char* frame = root->Attribute("FRAME_COLOR");
  const std::string colour = frame ? frame : "";
  // The match is exact; a missing attribute or another spelling means the white frame.
  m_frameStyle = colour == "BLACK" ? kBlackFrame : colour == "THICKBLACK" ? kThickBlackFrame : kWhiteFrame;
  size_t filled = 0;
  try {
    for (const TiXmlElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
      if (!SameNoCase(child->Value(), "BTN")) continue;
      m_buttonsFound = 1;
      const RECT rect = RectOf(child);
      // The caller's vector size is the limit. Surplus buttons are still parsed, so a bad
      // coordinate in one fails the read; with too few, the remaining entries keep the caller's
      // values.
      if (filled < rects.size()) rects[filled++] = rect;
    }
  } catch (const BadCoordinate&) {
    ReportBadCoordinate();
    return 0;
  }
  return 1;
}

// Uses the first PAGE_SCREEN. A file without one still returns 1 and leaves rect untouched, so the
// caller must preset it.
int CHardButtonImageSetup::ReadPageScreenRect(const CString& path, RECT& rect) {
  TiXmlDocument document;
  const TiXmlElement* root = LoadRoot(document, path, "Page Image Coordinates Not found HardButton Setup file");
  if (!root) return 0;
  try {
    for (const TiXmlElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
      if (!SameNoCase(child->Value(), "PAGE_SCREEN")) continue;
      rect = RectOf(child);
      break;
    }
  } catch (const BadCoordinate&) {
    ReportBadCoordinate();
    return 0;
  }
  return 1;
}

// "Panel.bmp" becomes "Panel_Bmp.xml". A name with none of the four listed spellings comes back
// unchanged.
CString SetupFileName(const CString& pictureName) {
  CString name = pictureName;
  static const struct {
    const char* from;
    const char* to;
  } kSuffixes[] = {{".bmp", "_Bmp.xml"}, {".BMP", "_Bmp.xml"}, {".png", "_Png.xml"}, {".PNG", "_Png.xml"}};
  for (const auto& suffix : kSuffixes) {
    if (name.Find(suffix.from) < 0) continue;
    name.Replace(suffix.from, suffix.to);
    break;
  }
  return name;
}

CString SetupFilePath(const CString& folder, const CString& pictureName) {
  const CString name = SetupFileName(pictureName);
  // Separators, a drive colon and dot names could lead out of the folder; they yield an empty
  // path.
  if (name.IsEmpty() || name.Find('/') >= 0 || name.Find('\\') >= 0 || name.Find(':') >= 0 || name == "." ||
      name == "..")
    return CString();
  return folder + "/" + name;
}

}  // namespace qv::windows::hardkeys

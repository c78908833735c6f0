// What the container draws a page's controls with: the state pictures of
// the control packages it is given, and the look of each theme (its named
// colours and the font of each style).
//
// A control library names, in its "LibraryManifest.xml", each control's
// description and one picture per state, and the colours its pictures are
// drawn in (<PictureColors>, by name as a theme names its <Colors>). A page
// in a theme draws those pictures with each such colour replaced by the
// theme's colour of the same name, and a control's label in the font of
// its style: the style the control names (StyleID), else the one the
// theme gives that control (<ControlStyles>).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qvcore/geometry.h"
#include "qvcore/handles.h"
#include "qvcore/types.h"
#include "qvimage/image.h"

namespace qv::container {

// A picture larger than this either way is not drawn (a package's pictures
// are a control's size).
inline constexpr int kMaxPictureSide = 2048;

// One control's pictures, in the order its package lists its states.
struct ControlPictures {
  std::vector<std::pair<std::string, std::shared_ptr<const qv::image::Image>>> states;
  // The picture of a state: by its name ("Pressed", any case), or by its
  // number ("State 1" is the second listed); null when the package has
  // none for it.
  const qv::image::Image* Find(const std::string& state) const;
  // The first state's picture (the normal look); null without states.
  const qv::image::Image* Normal() const;
};

// The state pictures of the control libraries, by the control's movie name
// (its description file's name without the extension) and by its name.
class PictureLibrary {
 public:
  // Reads each folder's manifest ("Controls/LibraryManifest.xml", else
  // "LibraryManifest.xml" as earlier libraries kept it); its picture paths
  // are the folder's. A picture that does not read, or lies outside the
  // folder, is left out and named in `problems`. A folder without a
  // manifest adds nothing.
  void Read(const std::vector<std::string>& folders, std::vector<std::string>& problems);
  // The pictures of a child by its movie (a path or a name, with or
  // without extension), else by its control name; null when none.
  const ControlPictures* Find(const std::string& target, const std::string& controlName) const;
  // The colours the pictures are drawn in, by name.
  const std::map<std::string, COLORREF>& Colours() const { return m_colours; }
  bool Empty() const { return m_controls.empty(); }

 private:
  std::map<std::string, ControlPictures> m_controls;  // by lower-case movie or control name
  std::map<std::string, COLORREF> m_colours;
};

// The font of a theme style, as its <Font> gives it.
struct FontLook {
  std::string face;
  int size = 0;
  bool bold = false, italic = false, underline = false;
  bool coloured = false;
  COLORREF colour = 0;
  std::string align;   // "Left", "Center" or "Right" as written; empty: centred
  std::string valign;  // "Top", "Middle" or "Bottom" as written; empty: middle
};

// What a theme file gives the drawing.
struct ThemeLook {
  std::map<std::string, COLORREF> colours;   // <Colors><Color name value>
  std::map<std::string, int> controlStyles;  // control name -> its default style uid
  std::map<int, FontLook> styles;            // style uid -> its font
  // Reads a theme file (its native path); false with the reason when it
  // does not read. Colours are "0xRRGGBB" or "#RRGGBB" ("#AARRGGBB" loses
  // its alpha); unreadable ones are left out.
  bool Read(const std::string& nativePath, std::string& why);
  // The font of the style a child names (uid above 0), else of the style
  // the theme gives its movie or control name; null when none.
  const FontLook* StyleFor(int styleUid, const std::string& target, const std::string& controlName) const;
};

// Each colour of `from` mapped to the colour of the same name in `to`,
// where the two differ.
std::map<COLORREF, COLORREF> ColourSwap(const std::map<std::string, COLORREF>& from,
                                        const std::map<std::string, COLORREF>& to);

// Draws a picture into a box of the device context: its corners as they
// are, its edges and middle stretched to fill the box; transparent pixels
// leave what is below, half-transparent ones are blended; each colour found
// in `swap` is drawn as the colour it maps to.
void DrawPicture(HDC dc, const qv::image::Image& picture, const RECT& box, const std::map<COLORREF, COLORREF>& swap);

}  // namespace qv::container

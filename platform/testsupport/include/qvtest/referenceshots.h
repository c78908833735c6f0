// Reference pictures of windows, for the window tests: a picture taken of a
// window is compared with a reviewed picture kept in the repository, within
// a small tolerance per pixel and a small share of pixels that may differ
// (edges of smoothed text); parts that change from run to run (a clock, a
// caret) are left out by masks. A picture that differs more fails the test,
// and a difference picture is written beside the picture taken for a person
// to look at.
//
// A reference is renewed only on purpose: with QV_RENEW_SHOTS=1 in the
// environment the picture taken is stored as the reference instead (at the
// levels below), and the difference from the old one is written for the
// person renewing it to look at before committing.
//
// A reference is stored at 16 levels a channel (each value rounded to the
// nearest multiple of 17) and with a palette where it has few colours,
// which takes about a sixth of the bytes of the picture as taken; it then
// lies within half a level (8) of the picture, and is compared with that
// half level allowed beyond the tolerance.
//
// The fonts and the toolkit's look the pictures are drawn with are pinned
// by PinWindowLook before the toolkit starts, so that a picture does not
// depend on the fonts and settings of the machine running the tests.
// Header only; the test links the toolkit.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/image.h>

namespace qvtest {

// How two pictures may differ and still be alike.
struct ShotTolerance {
  // A pixel differs when one of its colour channels differs by more.
  int channel = 24;
  // The share of pixels that may differ (outside the masks). With the fonts
  // and the look pinned, pictures taken again differ by less than the
  // channel's tolerance wherever they differ (a scroll bar's fading, the
  // edge of a smoothed letter): the share is kept that small that a colour
  // changed in a few dozen pixels of a dialog (the frames of its colour
  // swatches) is not taken as alike.
  double share = 0.00003;
  // Rectangles of the picture left out of the comparison.
  std::vector<wxRect> masks;
};

// What comparing a picture with its reference found.
struct ShotComparison {
  bool sameSize = false;
  long differing = 0;  // pixels outside the masks that differ
  long compared = 0;   // pixels outside the masks
  wxImage difference;  // the reference dimmed, differing pixels red
};

// The step between the levels of a reference's channels, and the most a
// value moves to its level.
inline constexpr int kReferenceLevelStep = 17;
inline constexpr int kReferenceLevelError = kReferenceLevelStep / 2;

// The picture at the levels of a reference, to be written with a palette
// when it has no more than 256 colours (most windows' pictures at these
// levels have fewer), which halves its bytes again.
inline wxImage AtReferenceLevels(const wxImage& image) {
  wxImage out = image.Copy();
  if (out.HasAlpha()) out.ClearAlpha();
  unsigned char* p = out.GetData();
  const size_t n = static_cast<size_t>(out.GetWidth()) * static_cast<size_t>(out.GetHeight()) * 3;
  for (size_t i = 0; i < n; ++i)
    p[i] = static_cast<unsigned char>((p[i] + kReferenceLevelError) / kReferenceLevelStep * kReferenceLevelStep);
  out.SetOption(wxIMAGE_OPTION_PNG_FORMAT, wxPNG_TYPE_PALETTE);
  out.SetOption(wxIMAGE_OPTION_PNG_COMPRESSION_LEVEL, 9);
  return out;
}

// Whether every channel value of the picture is a level of a reference.
inline bool AtReferenceLevelsAlready(const wxImage& image) {
  if (!image.IsOk()) return false;
  const unsigned char* p = image.GetData();
  const size_t n = static_cast<size_t>(image.GetWidth()) * static_cast<size_t>(image.GetHeight()) * 3;
  for (size_t i = 0; i < n; ++i)
    if (p[i] % kReferenceLevelStep != 0) return false;
  return true;
}

inline bool Masked(const std::vector<wxRect>& masks, int x, int y) {
  for (const wxRect& m : masks)
    if (m.Contains(x, y)) return true;
  return false;
}

inline ShotComparison CompareShots(const wxImage& reference, const wxImage& shot, const ShotTolerance& tolerance) {
  ShotComparison out;
  out.sameSize = reference.IsOk() && shot.IsOk() && reference.GetSize() == shot.GetSize();
  if (!out.sameSize) {
    // Side by side, the reference on the left: what a person compares.
    const int rw = reference.IsOk() ? reference.GetWidth() : 0, rh = reference.IsOk() ? reference.GetHeight() : 0;
    const int sw = shot.IsOk() ? shot.GetWidth() : 0, sh = shot.IsOk() ? shot.GetHeight() : 0;
    out.difference = wxImage(std::max(1, rw + sw), std::max({1, rh, sh}), true);
    if (rw) out.difference.Paste(reference, 0, 0);
    if (sw) out.difference.Paste(shot, rw, 0);
    return out;
  }
  const int w = reference.GetWidth(), h = reference.GetHeight();
  // A reference at its levels lies within half a level of the picture.
  const int channel = tolerance.channel + (AtReferenceLevelsAlready(reference) ? kReferenceLevelError : 0);
  out.difference = wxImage(w, h, false);
  const unsigned char* a = reference.GetData();
  const unsigned char* b = shot.GetData();
  unsigned char* d = out.difference.GetData();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x, a += 3, b += 3, d += 3) {
      const bool masked = Masked(tolerance.masks, x, y);
      bool differs = false;
      if (!masked) {
        ++out.compared;
        for (int c = 0; c < 3; ++c)
          if (std::abs(int(a[c]) - int(b[c])) > channel) differs = true;
      }
      if (differs) {
        ++out.differing;
        d[0] = 255, d[1] = 0, d[2] = 0;
      } else {
        // The reference at a third of its light, masks in dark blue.
        const unsigned char grey = static_cast<unsigned char>((int(a[0]) + a[1] + a[2]) / 9);
        d[0] = grey, d[1] = grey, d[2] = static_cast<unsigned char>(masked ? 96 : grey);
      }
    }
  return out;
}

// Whether the picture taken is alike to the reference by the tolerance.
inline bool Alike(const ShotComparison& c, const ShotTolerance& tolerance) {
  return c.sameSize && static_cast<double>(c.differing) <= tolerance.share * static_cast<double>(c.compared);
}

// The toolkit reads and writes PNG files once its handler is added.
inline void EnsurePngHandler() {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
}

// QV_RENEW_SHOTS=1 renews every reference that departs; a list of names
// separated by commas renews those alone.
inline bool RenewingShots(const std::string& name) {
  const char* renew = std::getenv("QV_RENEW_SHOTS");
  if (!renew || !*renew) return false;
  const std::string names(renew);
  if (names == "0") return false;
  if (names == "1") return true;
  return ("," + names + ",").find("," + name + ",") != std::string::npos;
}

inline std::string ShotSize(const wxImage& image) {
  return image.IsOk() ? std::to_string(image.GetWidth()) + "x" + std::to_string(image.GetHeight()) : "none";
}

// Compares the picture taken with the reference `name` (a PNG) of the
// folder `references`; the picture taken is written to the folder
// `artifacts` as `name`, and when it departs from the reference the
// difference picture as "diff-" `name`. Returns "" when the picture is alike
// to its reference (or was stored as the reference by QV_RENEW_SHOTS=1),
// otherwise what differs and where the pictures are.
inline std::string CheckShotIn(const std::string& references, const std::string& artifacts, const wxImage& shot,
                               const std::string& name, const ShotTolerance& tolerance = {}) {
  EnsurePngHandler();
  std::error_code ignored;
  std::filesystem::create_directories(artifacts, ignored);
  const std::string taken = artifacts + "/" + name;
  const std::string differencePath = artifacts + "/diff-" + name;
  const std::string referencePath = references + "/" + name;
  {
    // The picture taken is for a person to look at once: written quickly.
    wxImage quick = shot;
    quick.SetOption(wxIMAGE_OPTION_PNG_COMPRESSION_LEVEL, 1);
    quick.SaveFile(taken, wxBITMAP_TYPE_PNG);
  }
  std::filesystem::remove(differencePath, ignored);
  wxImage reference;
  const bool stored = std::filesystem::exists(referencePath);
  if (stored) {
    wxLogNull quiet;
    reference.LoadFile(referencePath, wxBITMAP_TYPE_PNG);
    if (reference.IsOk() && reference.HasAlpha()) reference.ClearAlpha();
  }
  const ShotComparison comparison = CompareShots(reference, shot, tolerance);
  const bool alike = reference.IsOk() && Alike(comparison, tolerance);
  if (alike) return "";
  if (reference.IsOk() || stored) comparison.difference.SaveFile(differencePath, wxBITMAP_TYPE_PNG);
  if (RenewingShots(name)) {
    std::filesystem::create_directories(references, ignored);
    if (!AtReferenceLevels(shot).SaveFile(referencePath, wxBITMAP_TYPE_PNG))
      return "could not write the reference picture " + referencePath;
    std::fprintf(stderr, "renewed the reference picture %s%s%s\n", referencePath.c_str(),
                 reference.IsOk() ? "; look at what changed in " : "", reference.IsOk() ? differencePath.c_str() : "");
    return "";
  }
  if (!stored)
    return "no reference picture " + referencePath + ": look at " + taken +
           " and store it with QV_RENEW_SHOTS=1 when it is right";
  if (!reference.IsOk()) return "the reference picture " + referencePath + " cannot be read";
  if (!comparison.sameSize)
    return "the picture " + name + " is " + ShotSize(shot) + ", its reference " + ShotSize(reference) +
           " (side by side in " + differencePath + ")";
  char share[32];
  std::snprintf(
      share, sizeof share, "%.2f%%",
      100.0 * static_cast<double>(comparison.differing) / static_cast<double>(std::max(1L, comparison.compared)));
  return "the picture " + name + " differs from its reference in " + std::to_string(comparison.differing) +
         " pixels (" + share + "): look at " + differencePath + " (in red) and " + taken +
         "; renew the reference with QV_RENEW_SHOTS=1 only when the new picture is right";
}

// Pins what the windows are drawn with, before the toolkit starts: the
// fonts (the file of the font configuration given, which names the font
// folders and the rendering) and the toolkit's own theme. Changes nothing
// once the toolkit has started (the fonts are then those pinned by the
// first call); the caret is stilled by the caller once it has
// (StillWindowLook in the window tests).
inline void PinWindowLook(const std::string& fontConfiguration) {
  setenv("FONTCONFIG_FILE", fontConfiguration.c_str(), 1);
  setenv("GTK_THEME", "Adwaita", 1);
}

}  // namespace qvtest

// Writes the seed inputs of the theme fuzz target: the shipped theme with
// a graphic, read as a theme of its own panel type and of another one, and
// a theme manager record carrying it.
//   fuzz_theme_seeds <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvarchive/file.h"
#include "qvarchive/writtenversion.h"
#include "qvimage/image.h"
#include "qvmodel/modelhost.h"
#include "qvpanelcaps/pnl.h"
#include "qvthemes/defaulttheme.h"
#include "qvthemes/theme.h"
#include "qvthemes/thememgr.h"

namespace {

bool WriteSeed(const std::string& path, BYTE mode, const std::vector<BYTE>& record) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  bool ok = std::fputc(mode, out) != EOF;
  ok = ok && std::fwrite(record.data(), 1, record.size(), out) == record.size();
  return std::fclose(out) == 0 && ok;
}

template <typename Write>
std::vector<BYTE> Record(Write write) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.Context().fileVersion = qv::ProgramBuildNumber();
    ar.Context().taggedFormat = true;
    write(ar);
    ar.Close();
  }
  return file.Detach();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_theme_seeds <folder>\n");
    return 2;
  }
  SetQuietMode(1);
  pnlGetLoadPanels();
  GetQuorvelApp();
  const std::string folder = argv[1];
  auto theme = qv::themes::MakeDefaultTheme(qv::themes::kDefaultThemePanelType, qv::themes::kDefaultThemeName);
  // A small picture as the theme's layout graphic.
  qv::image::Image image(2, 2, {10, 200, 30, 255});
  std::vector<std::uint8_t> png;
  qv::image::EncodePng(image, png);
  const std::string picture = folder + "/layout.png";
  if (FILE* out = std::fopen(picture.c_str(), "wb")) {
    std::fwrite(png.data(), 1, png.size(), out);
    std::fclose(out);
  }
  theme->AddGraphic(picture.c_str(), nullptr, nullptr);
  theme->SetLayoutFile("layout.png");
  std::remove(picture.c_str());
  const std::vector<BYTE> record = Record([&](CArchive& ar) { theme->Serialize(ar); });
  CThemeMgr manager(nullptr);
  manager.SetProjectTheme(std::move(theme));
  manager.SetProjectThemeName("Standard for Lobby");
  const std::vector<BYTE> managed = Record([&](CArchive& ar) { manager.Serialize(ar); });
  const bool ok = WriteSeed(folder + "/theme", 0, record) && WriteSeed(folder + "/theme_other_panel", 1, record) &&
                  WriteSeed(folder + "/theme_manager", 2, managed);
  return ok ? 0 : 1;
}

// Writes the scripted-control packages shipped with the program from their
// sources (data/pivra, one folder per package):
//   make_pivra_packages <source folder> <package folder>
// Every folder becomes "<folder>.zip" holding its files (in name order);
// the picture its manifest's Icon names is drawn here when the folder has
// no such file. Entries carry a fixed time, so a package is the same at
// every build and an unpacked copy stays current.
#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "qvimage/image.h"
#include "qvzip/zip.h"

namespace fs = std::filesystem;
using qv::image::Image;
using qv::image::Rgba;

namespace {

constexpr std::time_t kPackageTime = 1767225600;  // 2026-01-01

// The package picture: a meter's bar, filled to the middle, with a
// caption strip below it.
Image DrawPicture(int size) {
  const Rgba back{0xF4, 0xF6, 0xF8, 255}, frame{0x5A, 0x64, 0x70, 255}, empty{0xD9, 0xDE, 0xE4, 255},
      level{0x1F, 0x6E, 0xB4, 255}, caption{0x8A, 0x94, 0xA0, 255};
  Image img(size, size, back);
  const int x0 = size / 4, x1 = size - size / 4, y0 = size / 8, y1 = size - size / 4;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const bool edge = x == x0 || x == x1 - 1 || y == y0 || y == y1 - 1;
      img.SetPixel(x, y, edge ? frame : (y >= (y0 + y1) / 2 ? level : empty));
    }
  for (int y = y1 + size / 16; y < y1 + size / 16 + size / 12; ++y)
    for (int x = x0; x < x1; ++x) img.SetPixel(x, y, caption);
  return img;
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "make_pivra_packages: %s\n", what.c_str());
  return 1;
}

// The member the manifest names as the package's picture (empty: none).
std::string IconOf(const fs::path& manifest) {
  TiXmlDocument doc;
  if (!doc.LoadFile(manifest.string().c_str()) || !doc.RootElement()) return std::string();
  const TiXmlElement* control = doc.RootElement()->FirstChildElement("Control");
  const TiXmlElement* icon = control ? control->FirstChildElement("Icon") : nullptr;
  return icon && icon->GetText() ? icon->GetText() : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_pivra_packages <source folder> <package folder>\n");
    return 2;
  }
  const fs::path source(argv[1]), target(argv[2]);
  std::error_code ec;
  fs::create_directories(target, ec);
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(source, ec))
    if (entry.is_directory()) folders.push_back(entry.path());
  if (ec) return Fail("cannot read " + source.string());
  std::sort(folders.begin(), folders.end());
  for (const fs::path& folder : folders) {
    if (!fs::is_regular_file(folder / "Manifest.xml")) return Fail(folder.string() + " has no Manifest.xml");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
      if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    const fs::path package = target / (folder.filename().string() + ".zip");
    qv::zip::Writer writer;
    if (!writer.Open(package.string())) return Fail("cannot write " + package.string());
    for (const fs::path& file : files)
      if (!writer.AddFile(file.filename().string(), file.string(), kPackageTime))
        return Fail("cannot pack " + file.string());
    const std::string icon = IconOf(folder / "Manifest.xml");
    if (!icon.empty() && !fs::exists(folder / icon)) {
      std::vector<std::uint8_t> bytes;
      if (!qv::image::EncodeBmp(DrawPicture(64), bytes) ||
          !writer.AddBytes(icon, bytes.data(), bytes.size(), kPackageTime))
        return Fail("cannot draw the picture " + icon);
    }
    if (!writer.Close()) return Fail("cannot finish " + package.string());
  }
  return 0;
}

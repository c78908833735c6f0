// Writes the seed inputs of the Kelvo Graphics import fuzz target: a
// project description with its record, pages, a subpage and controls, as
// the compile writes it (UTF-16 with its byte-order mark) and as plain
// text, and a package holding it with a graphic below "swf".
//   fuzz_kelvo_import_seeds <folder>
#include <cstdio>
#include <string>

#include "qvzip/zip.h"

namespace {

// The parts refer to each other: PageCount matches the three Page elements, SubpageId 3 points to
// the page with uid 3, which is marked as a subpage, and swf/logo.png is the entry main adds to
// the package.
const char kDescription[] =
    "<?xml version=\"1.0\"?>\n<Norvane>\n<PanelType>DOC-KELVO</PanelType>\n<PageCount>3</PageCount>\n"
    "<Properties><RQLConnection><IPID>1F</IPID></RQLConnection></Properties>\n<Pages>\n"
    "<Page uid=\"1\"><ObjectName>Main</ObjectName><Children>"
    "<Child uid=\"3\"><ControlName>Button</ControlName><Properties><PositionAndSize><Left>10</Left><Top>20</Top>"
    "<Width>100</Width><Height>40</Height></PositionAndSize><PressJoin>12</PressJoin>"
    "<Label>&lt;HTML&gt;Go&lt;/HTML&gt;</Label></Properties></Child>"
    "<Child uid=\"5\"><ControlName>Subpage Reference</ControlName><Properties><SubpageId>3</SubpageId></Properties>"
    "</Child><Child uid=\"6\"><ControlName>Image</ControlName><Properties><Graphic>swf/logo.png</Graphic>"
    "</Properties></Child></Children></Page>\n"
    "<Page uid=\"2\"><ObjectName>Lights</ObjectName><Children><Child uid=\"1\"><ControlName>Slider</ControlName>"
    "<Properties><Level>75%</Level></Properties></Child></Children></Page>\n"
    "<Page uid=\"3\" Name=\"Keys\"><IsSubpage>TRUE</IsSubpage></Page>\n</Pages>\n</Norvane>\n";

// Puts the mode byte in front of the contents, because the fuzz target reads it to tell a
// description (0) from a package (1).
bool WriteSeed(const std::string& path, unsigned char mode, const std::string& bytes) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  bool ok = std::fputc(mode, out) != EOF;
  ok = ok && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // fclose is called first so that the file is closed even after a failed write, and an error
  // while flushing still counts.
  return std::fclose(out) == 0 && ok;
}

// Follows the byte-order mark with two bytes per character, low byte first: "A" becomes 41 00.
// This is right for plain ASCII text such as kDescription, but would garble multi-byte UTF-8.
std::string Utf16(const std::string& text) {
  std::string out = "\xFF\xFE";
  for (unsigned char c : text) {
    out += static_cast<char>(c);
    out += '\0';
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = WriteSeed(folder + "/description", 0, kDescription);
  // The call stands before "&& ok" so that this seed is still written when an earlier one failed.
  ok = WriteSeed(folder + "/description_utf16", 0, Utf16(kDescription)) && ok;
  // The archive is built in a temporary file, then read back so it can be stored behind its mode
  // byte.
  const std::string zip = folder + "/package.tmp";
  qv::zip::Writer writer;
  const std::string description = Utf16(kDescription);
  const std::string png = "\x89PNG\r\n\x1a\n";
  ok = writer.Open(zip) && ok;
  ok = writer.AddBytes("Environment.xml", description.data(), description.size(), 1767225600) && ok;
  ok = writer.AddBytes("swf/logo.png", png.data(), png.size(), 1767225600) && ok;
  ok = writer.Close() && ok;
  // Reading has to wait for Close, since a zip archive's directory of entries comes at its end.
  FILE* in = std::fopen(zip.c_str(), "rb");
  std::string bytes;
  if (in) {
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, got);
    std::fclose(in);
  }
  std::remove(zip.c_str());
  // An empty read counts as a failure, and no package seed is written then.
  ok = !bytes.empty() && WriteSeed(folder + "/package", 1, bytes) && ok;
  return ok ? 0 : 1;
}

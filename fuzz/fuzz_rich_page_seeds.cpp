// Writes the seed inputs of the rich-page fuzz target: a document of each
// kind the host sends its container, a whole request, and a control's
// record written as a project of each file version holds it.
//   fuzz_rich_page_seeds <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvbridge/myswf.h"
#include "qvcontainer/invoke.h"
#include "qvproperties/property.h"

namespace {

// The leading byte is what the fuzz target takes modulo 11 to choose its reader; the bytes after
// it reach that reader unchanged.
bool WriteSeed(const std::string& path, unsigned char mode, const std::string& bytes) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  bool ok = std::fputc(mode, out) != EOF;
  ok = ok && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // The close stands first in the condition so that the file is closed even after a failed write,
  // and so that buffered bytes that fail to go out at the close count as a failure too.
  return std::fclose(out) == 0 && ok;
}

// Fills a record and a small property tree by hand, then stores them under the given file version.
// The target must load the bytes with that same version, since the version is set on the archive's
// context and is not added to the bytes here.
std::string RecordBytes(int version) {
  mySWF record;
  record.SwfId = 3;
  record.Name = "Button";
  record.Left = 10;
  record.Top = 20;
  record.Width = 120;
  record.Height = 50;
  record.ControlXmlPath = "controls/Button.xml";
  CProperty* root = record.CreateRootProperty(nullptr, "Button");
  CProperty* properties = root->AddChildProperty("Properties", "Properties", 0, 0);
  properties->AddChildProperty("Label", "Label", 2, 0)->SetValue("Lights");
  properties->AddChildProperty("Width", "Width", 1, 0)->SetValue("120");
  CMemFile file;
  {
    // The inner block ends the archive's life before the file's buffer is detached below.
    CArchive ar(&file, CArchive::store);
    ar.Context().fileVersion = version;
    record.Serialize(ar);
    ar.Close();
  }
  const std::vector<BYTE> bytes = file.Detach();
  // Built from a range, so zero bytes inside the record do not cut the string short.
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const std::string page =
      "<Norvane><Properties><Pages><Page uid='0'><Properties><ObjectName>Second</ObjectName><PositionAndSize>"
      "<Width>640</Width><Height>480</Height></PositionAndSize></Properties></Page></Pages></Properties></Norvane>";
  const std::string child =
      "<Child uid='1'>\n<TargetControl>controls/Slider.swf</TargetControl>\n<ControlName>Slider</ControlName>\n"
      "<Properties><PositionAndSize><Left>5</Left><Top>6</Top><Width>200</Width><Height>30</Height>"
      "</PositionAndSize><RotatedPositionAndSize><Left>6</Left><Top>5</Top><Width>30</Width><Height>200</Height>"
      "</RotatedPositionAndSize><Label>Volume &amp; tone</Label></Properties>\n</Child>";
  const std::string themes = "<Themes><Theme uid='1' name='Carbon' path='themes/Carbon.xml'/></Themes>";
  const std::string libraries = "<Libraries><Library name='Buttons' path='controls/Buttons.swf'/></Libraries>";
  // The uid is 2 because the target passes id 2 with kind 6, and 1 with the other kinds.
  const std::string subpage =
      "<Subpage uid='2'><Properties><ObjectName>Popup</ObjectName><PositionAndSize><Width>100</Width>"
      "<Height>80</Height></PositionAndSize></Properties></Subpage>";
  // The position is the mode byte and also the index into the target's list of kinds, so the order
  // must match there: docs[3] is a page because kind 3 is "UpdatePageXML".
  const std::string docs[8] = {page, child, child, page, themes, libraries, subpage, child};
  bool ok = true;
  // The write comes before "&& ok", so one failed seed does not keep the later ones from being
  // written; the failure still shows in the exit code.
  for (int kind = 0; kind < 8; ++kind) ok = WriteSeed(folder + "/kind" + std::to_string(kind), kind, docs[kind]) && ok;
  // Mode 8 hands its text to the container as it stands, so this seed carries the whole invoke
  // wrapping that the target adds itself for modes 0 to 7.
  ok = WriteSeed(folder + "/request", 8,
                 qv::container::FormatInvoke("Set_Object_XML", {qv::container::InvokeArg::String("UpdateChildXML"),
                                                                qv::container::InvokeArg::String(child),
                                                                qv::container::InvokeArg::Number(1)})) &&
       ok;
  // A child whose properties carry 200,000 attributes on one element.
  std::string crowded = "<Child uid='1'>\n<ControlName>Crowd</ControlName><Properties";
  // Each name is distinct and each value one digit: i = 12 adds a12='2'.
  for (int i = 0; i < 200000; ++i) crowded += " a" + std::to_string(i) + "='" + std::to_string(i % 10) + "'";
  crowded += "/></Child>";
  ok = WriteSeed(folder + "/crowded_attributes", 1, crowded) && ok;
  // The same nan and infinite sizes as numbers.
  ok = WriteSeed(folder + "/sizes_of_no_number", 2,
                 "<Child uid='1'>\n<Properties><PositionAndSize><Left>nan</Left><Top>-nan</Top><Width>inf</Width>"
                 "<Height>1e309</Height></PositionAndSize></Properties>\n</Child>") &&
       ok;
  // Mode 9 loads as version 5300 and mode 10 as kSwfMarkerVersion, so the mode and the version
  // passed here must change together.
  ok = WriteSeed(folder + "/record5300", 9, RecordBytes(5300)) && ok;
  ok = WriteSeed(folder + "/record5400", 10, RecordBytes(kSwfMarkerVersion)) && ok;
  return ok ? 0 : 1;
}

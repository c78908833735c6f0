// Fuzz target for the rich pages' XML: the page's XML exchange with its
// graphics container (a document of each kind the host sends, or a whole
// request as it arrives), and a rich control's record as a project holds
// it (the archive record with its property tree, read, written and read
// again). Refused input is refused with a reason; nothing crashes and the
// container's events all arrive.
//
// The first input byte chooses what the rest is: one of the documents of
// "Set_Object_XML" (after a page with one child was loaded), a raw request,
// or a record (of the file version before or from the one with markers).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvbridge/myswf.h"
#include "qvcontainer/container.h"
#include "qvcontainer/invoke.h"
#include "qvcore/exceptions.h"
#include "qvui/msgloop.h"

namespace {

using qv::container::InvokeArg;

const char kPage[] =
    "<Norvane><Properties><Pages><Page uid='0'><Properties><ObjectName>Main</ObjectName><PositionAndSize>"
    "<Width>320</Width><Height>240</Height></PositionAndSize></Properties></Page></Pages></Properties></Norvane>";
const char kChild[] =
    "<Child uid='1'><TargetControl>controls/Button.swf</TargetControl><ControlName>Button</ControlName><Properties>"
    "<PositionAndSize><Left>10</Left><Top>10</Top><Width>100</Width><Height>40</Height></PositionAndSize>"
    "<Label>Lights</Label></Properties></Child>";

const char* const kKinds[] = {"SetDefaultPage",   "addChildToCurrentPage", "UpdateChildXML", "UpdatePageXML",
                              "SetDefaultThemes", "SetDefaultLibraries",   "LoadSubpage",    "LoadSubpageRef"};

std::string SetXml(const std::string& kind, const std::string& doc, int id) {
  return qv::container::FormatInvoke("Set_Object_XML",
                                     {InvokeArg::String(kind), InvokeArg::String(doc), InvokeArg::Number(id)});
}

void Exchange(int kind, const std::string& text) {
  qv::container::Container box;
  box.SetEventSink([](const std::string&) {});
  box.SetLogSink([](const std::string&) {});
  box.Call(SetXml("SetDefaultPage", kPage, 0));
  box.Call(SetXml("addChildToCurrentPage", kChild, 1));
  if (kind < 8)
    box.Call(SetXml(kKinds[kind], text, kind == 6 ? 2 : 1));
  else
    box.Call(text);
  if (!qvui::PumpUntil([&] { return box.PendingEvents() == 0; }, 5000)) std::abort();
}

void Record(int version, const uint8_t* data, size_t size) {
  CMemFile file(data, size);
  CArchive ar(&file, CArchive::load);
  ar.Context().fileVersion = version;
  mySWF record;
  try {
    record.Serialize(ar);
  } catch (const CException&) {
    return;  // refused: the archive's context says why
  }
  // What was read writes and reads back.
  CMemFile out;
  {
    CArchive store(&out, CArchive::store);
    store.Context().fileVersion = version;
    record.Serialize(store);
    store.Close();
  }
  std::vector<BYTE> bytes = out.Detach();
  CMemFile again(bytes.data(), bytes.size());
  CArchive reload(&again, CArchive::load);
  reload.Context().fileVersion = version;
  mySWF copy;
  try {
    copy.Serialize(reload);
  } catch (const CException&) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int mode = data[0] % 11;
  if (mode == 9 || mode == 10) {
    Record(mode == 9 ? 5300 : kSwfMarkerVersion, data + 1, size - 1);
    return 0;
  }
  Exchange(mode, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  return 0;
}

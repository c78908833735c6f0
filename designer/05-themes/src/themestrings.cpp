// The string-table texts of the themes.
#include "qvcore/stringtable.h"

namespace {

// Registers, during static initialization, the message that CThemeRes::LoadFromFile shows for a
// format it does not accept; the %s takes the path of the file.
const bool g_registered = [] {
  qv::RegisterStrings({
      {51480,
       "The graphics file format for the resource %s is not currently supported by this application.  Quorvel can "
       "only load BMP, PCX, DIB, JPG and PNG files. One solution might be to open your old project file (PRJ), then "
       "manually convert the resource in question and then re-insert it into the PRJ file."},
  });
  return true;
}();

}  // namespace

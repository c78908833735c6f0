// The string-table texts of the project document.
#include "qvcore/stringtable.h"

namespace {

// The lambda runs while this file's static objects are initialized, so the texts are registered
// without an explicit call. The bool only gives that call a variable to initialize.
const bool g_registered = [] {
  // Callers find a text by its number and may use it as a format: OpenProjectDocument fills the %s
  // of 51463 with the project path, so placeholders must keep matching the arguments.
  qv::RegisterStrings({
      {51217, "*.QVP"},
      {51227, "HEX"},
      {32907, "QVL"},
      {51443, "ASV"},
      {51448, "The selected file is not a valid Norvane project file."},
      {51457, "The page %s has been modified. Would you like to keep your changes ?"},
      {51463, "Do you want to save the changes you made to project %s ?"},
      {51464,
       "The project you are saving as (%s) is already loaded by Quorvel. Do you wish to overwrite this project ?"},
      {51481,
       "This project was created with version %s of Quorvel.  Contact Norvane (www.norvane.com) to obtain version "
       "%s or later of this product."},
      {51497, "QVI"},
      {51526, "You have made changes in %s.  Would you like to keep your changes ?"},
      {51562, "Project"},
      {51563, "Template"},
      {51564, "qvp"},
      {51565, "qvt"},
      {51572, "QVZ"},
      {51573, "WEB"},
      {51582,
       "This project was created with an older version of Quorvel (%s). If you open the project and save it with "
       "this current version, it can no longer be used in a previous version.\n\nDo you wish to continue?"},
      {61700, "Failed to create empty document."},
  });
  return true;
}();

}  // namespace

/*
 * Reads a whole file into a CString, refusing a size above the limit before loading any content.
 */
#include "qvcore/filetext.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "qvcore/paths.h"

namespace qv {

bool ReadFileText(const CString& path, std::uintmax_t limit, CString& text) {
  // Emptied first, so a failure leaves no old text behind.
  text.Empty();
  std::error_code error;
  const std::string native = NativePath(path);
  const std::uintmax_t size = std::filesystem::file_size(native, error);
  if (error || size > limit) return false;
  std::ifstream in(native, std::ios::binary);
  if (!in) return false;
  std::ostringstream whole;
  whole << in.rdbuf();
  text = CString(whole.str());
  return true;
}

}  // namespace qv

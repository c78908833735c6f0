// The program's own version texts and the numbers made from them.
//
// The program carries no version resource: the texts come from the
// build-time constants of qvcore/version.h ("6.2" and "6.2.02"). A version
// block can also be given directly; a block without a text gives the
// placeholder "?.?" (product) or "?.?.?" (file), and no block at all leaves
// both texts empty.
#pragma once

#include <optional>

#include "qvcore/cstring.h"

class CVersionInfo {
 public:
  // The texts of a version block; a missing text is one the block lacks.
  struct Block {
    std::optional<CString> productVersion;
    std::optional<CString> fileVersion;
  };

  // The program's own version.
  CVersionInfo();
  // The version of the given block; no block leaves the texts empty.
  explicit CVersionInfo(const std::optional<Block>& block);
  virtual ~CVersionInfo() = default;

  const CString& GetProductVersion() const { return m_productVersion; }
  const CString& GetFileVersion() const { return m_fileVersion; }

  // The file version without dots and blanks, read as a decimal number
  // ("6.2.02": 6202): the program's build number.
  int GetFileVersionNumber() const;
  // The product version without dots and blanks, followed by "00", read
  // as a decimal number ("6.2": 6200): the program's product version number.
  int GetProductVersionNumber() const;
  // The file version up to its first dot or blank ("6").
  CString GetFileVersionMajor() const;
  // Keeps GetFileVersionMajor() followed by "000" as the major version text
  // and returns it read as a decimal number (6000).
  int GetMajorVersionNumber();
  const CString& GetMajorVersionText() const { return m_majorVersion; }

 private:
  void ReadProductVersion(const Block& block);
  void ReadFileVersion(const Block& block);

  CString m_productVersion;
  CString m_fileVersion;
  CString m_majorVersion;
};

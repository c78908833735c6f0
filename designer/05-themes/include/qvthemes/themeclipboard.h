// The clipboard through which theme styles travel between themes (format
// "QWN32.ThemeStyle"), as the theme style commands use it: data under a
// format name. Only styles this running program copied are pasted (the
// styles-copied flag starts cleared and is set by every copy), so the
// clipboard is the process's own: every frame of the program shares it.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

namespace qv::themes {

inline constexpr const char* kStyleClipboardFormat = "QWN32.ThemeStyle";

class CStyleClipboard {
 public:
  virtual ~CStyleClipboard() = default;
  virtual void SetData(const CString& format, std::vector<BYTE> data) = 0;
  virtual BOOL HasData(const CString& format) const = 0;
  // FALSE when the clipboard holds nothing of the format.
  virtual BOOL GetData(const CString& format, std::vector<BYTE>& data) const = 0;
};

// The process's clipboard of styles.
CStyleClipboard& GetStyleClipboard();

BOOL StylesCopied();
void SetStylesCopied(BOOL copied);

}  // namespace qv::themes

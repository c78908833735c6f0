// The clipboard: blocks of bytes under format names, shared by every
// process of the user on this machine (two running copies of the design
// program exchange data through it). Each format holds one block; setting
// a format replaces its block. The blocks live as files in one folder of
// the user's: $XDG_RUNTIME_DIR/quorvel-clipboard, else
// /tmp/quorvel-clipboard-<uid> (made with owner-only access).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "qvcore/types.h"

namespace qv::ui {

// Puts the block under the format; FALSE when it cannot be stored.
BOOL SetClipboardData(const char* format, const std::vector<BYTE>& data);
// The block of the format; none when there is none or it is larger than
// maxBytes (a larger block is never read).
std::optional<std::vector<BYTE>> GetClipboardData(const char* format, std::size_t maxBytes);
// Removes the format's block.
void ClearClipboardData(const char* format);
// Removes the block of every format.
void EmptyClipboard();
// TRUE when the format holds a block.
BOOL IsClipboardFormatAvailable(const char* format);

// The folder of the blocks; tests point it elsewhere (empty: the default).
void SetClipboardFolder(const std::string& folder);
std::string ClipboardFolder();

}  // namespace qv::ui

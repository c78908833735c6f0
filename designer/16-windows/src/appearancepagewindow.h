// The window of an object dialog's "Appearance" page.
#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

#include <functional>

#include "qvcore/handles.h"

#include "qvobjdialogs/objectpropdlg.h"

namespace qv::windows {

// The page's window, or null when the page is no appearance page.
wxWindow* MakeAppearancePageWindow(wxWindow* parent, qv::objdialogs::CObjectPropPage& page);

// A colour button's swatch as the paint puts it on the button's face (what
// the paint leaves untouched is see-through).
wxBitmap SwatchBitmap(const std::function<void(HDC)>& paint);

}  // namespace qv::windows

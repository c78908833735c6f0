// What the grid's commands and its menu's conditions both ask of a row.
#pragma once

class CProperty;

namespace qv::propgrid {

// The page's group selector and its group rows (never copied).
bool IsGroupSelectorRow(int id);
// A mode's own row below a state group's mode list.
bool IsModeRow(const CProperty& row);
// An object's image row naming an image (not a scripted control's row:
// its script keeps its own images).
bool IsImageToReplace(const CProperty& row);

}  // namespace qv::propgrid

// The kinds' own pages of an object dialog's sheet beside "Appearance",
// "Text" and the graphic pages: the "Design" pages of gauges, digital and
// hex gauges, clocks and timers, the video window's "Design" page, the
// subpage reference's pages and the "Effect" page. The single-state and the multi-mode dialogs add them,
// move their values and refresh them through these calls alike.
#pragma once

class CDrawObj;

namespace qv::objdialogs {

class CObjectPropDialog;

// Adds the pages the object's kind gets on the panel, after the pages
// the dialog added before (the effect page last).
void AddKindPages(CObjectPropDialog& dialog, CDrawObj& object);
// The values from the state the object shows (or the object) into the
// pages, and back.
void LoadKindPages(CObjectPropDialog& dialog, CDrawObj& object);
void StoreKindPages(CObjectPropDialog& dialog, CDrawObj& object);
// The pages show their values with their enabling again.
void RefreshKindPages(CObjectPropDialog& dialog);
// A multi-mode dialog locks and unlocks its pages.
void DisableKindPages(CObjectPropDialog& dialog);
// The width (or height) typed into "Position and Size" reaches the video
// window's "Design" page, which keeps its aspect.
void FollowPositionSize(CObjectPropDialog& dialog, bool width);

}  // namespace qv::objdialogs

// A page with one object of every kind the drawers handle, and its render.
#pragma once

#include "fixture.h"

namespace drawtest {

// The page: 320 x 240, with a button, text, border, legend, gauge bars and
// lines, a slider-like line gauge, a combo box, an edit box, lines, images,
// a clock-like digital display and rendered text styles.
std::unique_ptr<LoadedProject> SamplePage();
// A page of the size with count objects of mixed kinds in a grid.
std::unique_ptr<LoadedProject> GridPage(int width, int height, int count);
// Draws one object in its first state, with the drawer of its kind.
void DrawObject(CObjXData* object, CDibDC& surface);
// Draws the page and every object (as the engine's renderer walks them) on
// a surface over the rectangle; returns the number of objects drawn.
int RenderPage(LoadedProject& project, CDibDC& surface, const RECT& area);

// The same painted band after band: bands of bandRows rows across the
// area, each with the surface confined to it, the page background drawn
// and then, in their order, the objects whose rectangle grown by 16 rows
// reaches it (shadows and extrusions lie 8 below their objects). Returns
// the drawings made, an object counted once for each band it reaches.
int RenderPageInBands(LoadedProject& project, CDibDC& surface, const RECT& area, int bandRows);

}  // namespace drawtest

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
// How the objects whose look follows the controller's values are drawn:
// gauges and sliders at levels of their size and combos over their whole
// rectangle (the sample), or as the runtime's engine shows the page before
// the controller sends a value (gauges and sliders at their start levels,
// combos as their header row, the list opening below it).
enum class Shown { kSample, kAsTheEngineStarts };
// Draws one object in its first state, with the drawer of its kind.
void DrawObject(CObjXData* object, CDibDC& surface, Shown shown = Shown::kSample);
// Draws the page and every object (as the engine's renderer walks them) on
// a surface over the rectangle; returns the number of objects drawn.
int RenderPage(LoadedProject& project, CDibDC& surface, const RECT& area, Shown shown = Shown::kSample);

// The same painted band after band: bands of bandRows rows across the
// area, each with the surface confined to it, the page background drawn
// and then, in their order, the objects whose rectangle grown by 16 rows
// reaches it (shadows and extrusions lie 8 below their objects). Returns
// the drawings made, an object counted once for each band it reaches.
int RenderPageInBands(LoadedProject& project, CDibDC& surface, const RECT& area, int bandRows,
                      Shown shown = Shown::kSample);

}  // namespace drawtest

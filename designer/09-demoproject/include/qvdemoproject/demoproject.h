// Projects made in code: the demo project that the build writes, the
// generated projects of the benchmark, and the text summary that the
// design program prints of a project.
#pragma once

#include <functional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CPrjDoc;

namespace qv::demo {

// The panel type of the demo project.
inline constexpr const char* kDemoPanelType = "QLT-5000";

// The object type ids the factory knows (every id but the two page kinds).
std::vector<int> FactoryTypeIds();

// Fills a new project (NewProjectOfType done) with the room-control demo
// that the program writes for a user: a living room's panel (home, lights,
// audio, sources with a keypad subpage, climate, a volume popup where the
// project's panel has popup windows) drawn with the program's own objects
// and pictures made in code; it compiles for the PC runtime.
void BuildRoomControlDemo(CPrjDoc& document);

// Fills a new project (NewProjectOfType done) with the projects' test
// fixture: pages and subpages, one object of every kind the factory makes
// (built or not) on the first page and the kinds' variants on the others, a
// resource, hard keys of the project and of a page, and interlock and
// sequence groups.
void BuildDemoProject(CPrjDoc& document);

// Adds the page "Media" with images, an animation, video windows and a
// sound, the pictures and the sound they use (made in code), a widget and
// an embedded application.
void AddMediaKinds(CPrjDoc& document, bool withVideoWindows = true);
// A 24-bit BMP file of the size whose pixels `colour(x, y)` gives (y from
// the top).
std::vector<BYTE> MakeBitmap(int width, int height, const std::function<COLORREF(int x, int y)>& colour);
// A 24-bit BMP file of the size: a diagonal band of a shade on white.
std::vector<BYTE> MakeDemoBitmap(int width, int height, int shade);
// Adds the picture (BMP bytes) to the project's image resources.
void AddImageResource(CPrjDoc& document, const char* name, std::vector<BYTE> bytes);
// A short 8-bit mono WAVE tone at 11025 samples per second.
std::vector<BYTE> MakeDemoWave();

// Adds the page "Rooms" showing the subpages "Room Controls" and "Keypad"
// through subpage references, with a group of buttons, a page flip and
// key navigation targets.
void AddPageOperationKinds(CPrjDoc& document);

// Fills a new project with `pages` pages of `objectsPerPage` objects each,
// of every kind the factory makes in turn (only of those the project's panel
// takes, when asked).
void BuildGeneratedProject(CPrjDoc& document, int pages, int objectsPerPage, bool onlyKindsOfThePanel = false);

// The panel type, the pages with their objects, the hard keys and the
// interlock groups, as lines of text; then what opening the project left
// out because its panel cannot show it (the file still holds it) and what
// opening added for the panel (the file does not hold it yet).
CString SummarizeProject(CPrjDoc& document);

}  // namespace qv::demo

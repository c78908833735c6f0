// What the page properties command exchanges with its property sheet: the
// values of the sheet's pages, which pages the sheet shows, and the
// sheet's answer. The sheet window belongs to the dialogs; tests and the
// command line hand a presenter of their own.
#pragma once

#include <functional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CPrjDoc;
class CPrjItem;

namespace qv::document {

struct PagePropertySheet {
  CPrjItem* pageItem = nullptr;  // the page the sheet edits
  CString caption;               // "Page Properties" or "Subpage Properties"
  int startIndex = 0;
  int activeIndex = 0;  // the page active when the sheet closed
  // Which pages the sheet has.
  BOOL hasTitle = FALSE, hasJoin = FALSE, hasImage = FALSE, hasCompile = FALSE, hasDisplayMode = FALSE;
  BOOL hasPopup = FALSE, hasEffect = FALSE, hasHeaderFooter = FALSE, hasJumpEffect = FALSE, hasHardKeys = FALSE;
  // Display.
  int width = 0, height = 0;
  CString gridX, gridY;
  int displayGrid = 0, snapToGrid = 0, resizeMode = 1;
  COLORREF background = 0;
  WORD background16 = 0;
  int outputResolution16 = 0;
  // Title, join.
  CString title;
  int join = 0, slot = 0, remoteWake = 0;
  CString joinName;  // the page join's name
  // Image.
  CString imageName;
  int stretch = 0, fillMode = 0, dither = 0, ditherStyle = 0, compress = 0, bits16 = 0;
  // The dynamic graphic that replaces the background at run time.
  int dynamicPathJoin = 0, dynamicErrorJoin = 0, dynamicRefreshRate = 0;
  CString dynamicDefaultPath;
  // Description, compile, display mode.
  CString description;
  int compile = 1, returnable = 1;
  int displayMode = 1;  // a subpage shown 0 additively, 1 exclusively
  // Popup window, effects.
  int popupLeft = 0, popupTop = 0, popupWidth = 0, popupHeight = 0;
  int popupJoins[4] = {};  // the analog joins that drive left, top, width, height
  int popupCorner = 0, displayJoin = 0, showSystemBar = 1;
  // Activation (effectType, effectDuration) and inactivation effects; the
  // page flip effect of a page (-1: the project's).
  int effectType = 0, effectDuration = 0, finalEffect = 0, finalDuration = 0, translucency = 0;
  int jumpEffectType = 0, jumpEffectDuration = 0;
  // Hard keys.
  struct Key {
    CString name, pageFlip, join, label, templateData;
    int value = 0;   // the key takes the project's key
    int scroll = 0;  // how the flipped-to page comes in (panel code 8)
  };
  std::vector<Key> keys;
  int useProjectKeys = 1;
};

// Whether the sheet has a window to show it in: the page sheet of the
// project's owner (its context's).
bool HasPagePropertySheetPresenter(const CPrjDoc& document);

}  // namespace qv::document

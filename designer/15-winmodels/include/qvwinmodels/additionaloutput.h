// "Additional Output": the second, third and fourth video outputs of a
// panel that has them. Each of the three blocks chooses a resolution of the
// panel (or a custom width and height with a typed index), a refresh rate
// for a listed resolution and a clip position. No output may be larger
// than the project's own resolution. The model holds what the window shows
// (list entries, selections, which controls are visible) and decides every
// step; the window only mirrors it.
#pragma once

#include <array>
#include <vector>

#include "qvcore/cstring.h"
#include "qvmodel/designerasks.h"

class CPrjDoc;
class CPrjMultiOutputList;

namespace qv::windows {

inline constexpr const char kCustomSetting[] = "Custom Setting";
inline constexpr const char kOutputTooLarge[] = "Output Resolution cannot be larger than project resolution.";
inline constexpr const char kCustomWidthRange[] = "Page width should be between 320-1920.\n";
inline constexpr const char kCustomHeightRange[] = "Page height should be between 240-1200.\n";
inline constexpr const char kCustomIndexEmpty[] = "Index cannot be 0.\n";

class CPrjAdditionalOutputModel : public qv::model::CModelReports {
 public:
  // One output block: "Second Output:", "Third Output:", "Fourth Output:".
  struct Block {
    // The resolution list (kept sorted, as its box sorts) and its selection.
    std::vector<CString> resolutions;
    int resolutionSel = -1;
    std::vector<CString> rates;  // in the panel's order
    int rateSel = -1;
    std::vector<CString> clips;  // kept sorted
    int clipSel = -1;
    CString widthText, heightText, indexText;
    // What shows: the refresh-rate list with "Hz" and "Refresh rate:"; the
    // custom size ("X:", "Y:", the width and height boxes and "Confirm");
    // the index box with "Index:" and the "Custom Setting" group.
    bool ratesShown = true, customSizeShown = false, indexShown = false;
    bool confirmEnabled = true;
    // The values the block stands for.
    CString resolutionText;
    int rateIndex = 0, clipValue = 0, custom = 0;

    CString SelectedResolution() const;
  };

  // The project's own resolution ("Custom Setting" or a resolution name),
  // refresh rate, and custom width and height.
  void SetProjectResolution(const CString& text) { m_projectResolution = text; }
  void SetProjectRefreshRate(const CString& text) { m_projectRefreshRate = text; }
  CString projectCustomWidth, projectCustomHeight;
  // The project whose outputs are edited: while its program works for the
  // configuration tool a refused custom size is not reported. Not owned.
  void SetDocument(CPrjDoc* document) { m_pDocument = document; }

  // Copies records 1, 2 and 3 of the list into the blocks (nothing for a
  // null list; further records are not read). The list is not owned.
  void LoadOutputs(CPrjMultiOutputList* list);
  // Writes the blocks into records 1, 2 and 3 (missing records and further
  // ones are left alone); null when no list was loaded.
  CPrjMultiOutputList* StoreOutputs();

  // Fills the lists from the panel and shows each block's values.
  void OnInitDialog();
  // A resolution chosen in block b's list (its selection already set).
  void OnResolutionChange(int b);
  // "Confirm" of block b: the typed custom size.
  void OnConfirm(int b);
  // OK: takes the chosen resolution, rate and clip position of each block.
  void OnOK();

  // Whether an output of the text fits the project's resolution; when not
  // and asked, says so.
  bool FitsProjectResolution(const CString& outputText, bool showMessage) const;

  std::array<Block, 3> blocks;
  bool initialising = true;

 private:
  void FillRefreshRates(Block& block, const CString& resolution);
  CString UpdateCustomControls(Block& block);
  static void ShowIndexControls(Block& block, bool custom);

  CString m_projectResolution, m_projectRefreshRate;
  CPrjMultiOutputList* m_pList = nullptr;
  CPrjDoc* m_pDocument = nullptr;
};

// Adds the text to a sorted list unless it holds it (exact match); returns
// its position.
int AddSortedOnce(std::vector<CString>& list, const CString& text);
// The position of the text in the list (exact match), -1 when absent.
int FindExact(const std::vector<CString>& list, const CString& text);

}  // namespace qv::windows

/*
 * Edits up to three additional outputs of a panel project, one block of controls for each.
 * LoadOutputs copies the outputs into the blocks, and OnInitDialog then fills the choices from the
 * panel tables and finds the stored values in them, so it has to run second. The change and
 * confirm handlers work on one block at a time and test sizes against the project's resolution.
 * OnOK turns the selections back into table indexes, after which StoreOutputs writes the blocks to
 * the list that LoadOutputs remembered.
 */
#include "qvwinmodels/additionaloutput.h"

#include <algorithm>
#include <cstdlib>

#include "qvapp/app.h"
#include "qvdocument/projectcontext.h"
#include "qvapp/appmsgbox.h"
#include "qvpanelcaps/pnl.h"
#include "qvprojectrecords/projectrecords.h"

namespace qv::windows {

namespace {

constexpr int kBuffer = 100;

// Width and height of a size text: the parts before and after its first
// "x"; a name without one stands for the page size the panel gives it.
void SizeOf(CString text, int& width, int& height) {
  if (text.Find('x') < 0) {
    char real[kBuffer] = {};
    // A name the panel tables don't know becomes empty text and so counts as 0 by 0. "1024x768"
    // never gets here and splits into 1024 and 768 below.
    text = pnlGetRealPageSize(text, real, kBuffer) ? CString(real) : CString();
  }
  const int x = text.Find('x');
  width = x < 0 ? std::atoi(text.GetString()) : std::atoi(text.Left(x).GetString());
  height = x < 0 ? 0 : std::atoi(text.Mid(x + 1).GetString());
}

// Both ends belong to the range. Text that doesn't start with a number counts as 0.
bool InRange(const CString& text, int low, int high) {
  const int value = std::atoi(text.GetString());
  return value >= low && value <= high;
}

}  // namespace

// Case matters here, unlike in the sort order of AddSortedOnce; -1 means not found.
int FindExact(const std::vector<CString>& list, const CString& text) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == text) return static_cast<int>(i);
  return -1;
}

// Returns the text's index whether it was found or inserted. The order is that of text, not of
// size: "640x480" added to "1024x768", "800x600" lands at index 1. An insertion moves the later
// entries, so an index taken from the list before it may no longer fit.
int AddSortedOnce(std::vector<CString>& list, const CString& text) {
  const int found = FindExact(list, text);
  if (found >= 0) return found;
  auto at = std::find_if(list.begin(), list.end(), [&](const CString& item) { return text.CompareNoCase(item) < 0; });
  const auto inserted = list.insert(at, text);
  return static_cast<int>(inserted - list.begin());
}

CString CPrjAdditionalOutputModel::Block::SelectedResolution() const {
  return resolutionSel >= 0 && resolutionSel < static_cast<int>(resolutions.size())
             ? resolutions[static_cast<size_t>(resolutionSel)]
             : CString();
}

// A null list leaves the blocks and the remembered list alone. Outputs after the third are not
// read.
void CPrjAdditionalOutputModel::LoadOutputs(CPrjMultiOutputList* list) {
  if (!list) return;
  m_pList = list;
  int b = 0;
  for (CPrjMultiOutput* output = list->GetFirst(); output && b < 3; output = list->GetNext(), ++b) {
    Block& block = blocks[static_cast<size_t>(b)];
    block.rateIndex = output->m_nResolutionIndex;
    block.clipValue = output->m_nClipValue;
    block.indexText.Format("%d", output->m_nIndex);
    block.custom = output->m_nCustom;
    block.resolutionText = output->m_strText;
  }
}

CPrjMultiOutputList* CPrjAdditionalOutputModel::StoreOutputs() {
  if (!m_pList) return nullptr;
  for (int b = 0; b < 3; ++b) {
    CPrjMultiOutput* output = m_pList->GetAt(b);
    if (!output) continue;
    const Block& block = blocks[static_cast<size_t>(b)];
    output->m_nClipValue = block.clipValue;
    output->m_nIndex = std::atoi(block.indexText.GetString());
    // A custom output has no entry in the rate table, so the index typed by the user takes the
    // place of the rate index.
    output->m_nResolutionIndex = block.custom ? output->m_nIndex : block.rateIndex;
    output->m_nCustom = block.custom;
    output->m_strText = block.resolutionText;
  }
  return m_pList;
}

// Both dimensions have to fit: for a project of 1024x768 an output of 1280x720 is refused because
// of its width, though it is lower. Equal sizes fit.
bool CPrjAdditionalOutputModel::FitsProjectResolution(const CString& outputText, bool showMessage) const {
  int outputWidth = 0, outputHeight = 0, projectWidth = 0, projectHeight = 0;
  SizeOf(outputText, outputWidth, outputHeight);
  CString project = m_projectResolution;
  // The custom setting is a label without a size of its own; the size comes from the project's two
  // custom fields.
  if (project == kCustomSetting)
    project.Format("%sx%s", projectCustomWidth.GetString(), projectCustomHeight.GetString());
  SizeOf(project, projectWidth, projectHeight);
  if (projectWidth >= outputWidth && projectHeight >= outputHeight) return true;
  if (showMessage) AppMessageBox(kOutputTooLarge, MB_OK);
  return false;
}

// The rates arrive as one text separated by semicolons: "60;75" gives two entries, and a semicolon
// at the end adds none. The first becomes the selection. When the panel knows no rates for the
// resolution, the block keeps its old list and selection.
void CPrjAdditionalOutputModel::FillRefreshRates(Block& block, const CString& resolution) {
  char buffer[kBuffer] = {};
  if (!pnlGetRefreshRate(resolution, buffer, kBuffer)) return;
  block.rates.clear();
  CString rest = buffer;
  while (!rest.IsEmpty()) {
    const int semicolon = rest.Find(';');
    block.rates.push_back(semicolon < 0 ? rest : rest.Left(semicolon));
    rest = semicolon < 0 ? CString() : rest.Mid(semicolon + 1);
  }
  block.rateSel = block.rates.empty() ? -1 : 0;
}

CString CPrjAdditionalOutputModel::UpdateCustomControls(Block& block) {
  // While the dialog is being set up the block has no selection yet, so the project's resolution
  // stands in for it.
  const CString text = initialising ? m_projectResolution : block.SelectedResolution();
  const bool custom = text == kCustomSetting;
  block.ratesShown = !custom;
  block.customSizeShown = custom;
  if (custom) block.confirmEnabled = true;
  return text;
}

void CPrjAdditionalOutputModel::ShowIndexControls(Block& block, bool custom) {
  block.ratesShown = !custom;
  block.indexShown = custom;
}

void CPrjAdditionalOutputModel::OnInitDialog() {
  char buffer[kBuffer] = {};
  std::vector<CString> resolutions;
  for (BOOL more = pnlGetFirstResolution(buffer, kBuffer); more; more = pnlGetNextResolution(buffer, kBuffer))
    resolutions.push_back(buffer);
  for (Block& block : blocks)
    for (const CString& name : resolutions) AddSortedOnce(block.resolutions, name);
  // Looking in the first block is enough, since all blocks have been given the same names up to
  // here.
  if (FindExact(blocks[0].resolutions, m_projectResolution) < 0)
    for (Block& block : blocks) AddSortedOnce(block.resolutions, m_projectResolution);
  std::vector<CString> clips;
  // The first position comes from its own call and is judged by the buffer; the following ones are
  // asked for by number from 1 until the call fails.
  pnlGetFirstClipPosition(buffer, kBuffer);
  if (buffer[0]) clips.push_back(buffer);
  for (int k = 1; pnlGetNextClipPosition(buffer, kBuffer, k); ++k) clips.push_back(buffer);
  for (Block& block : blocks)
    for (const CString& name : clips) AddSortedOnce(block.clips, name);
  for (Block& block : blocks) {
    char clip[kBuffer] = {};
    if (pnlGetClipPosition(block.clipValue, clip, kBuffer)) block.clipSel = FindExact(block.clips, clip);
    // Has to come before the custom branch: it may enable the confirm button, which a stored
    // custom size then turns off again.
    UpdateCustomControls(block);
    if (block.custom) {
      block.confirmEnabled = false;
      // A stored custom size is usually not in the panel's table, so it is added to be selectable.
      block.resolutionSel = AddSortedOnce(block.resolutions, block.resolutionText);
      ShowIndexControls(block, true);
      continue;
    }
    char resolution[kBuffer] = {}, rate[kBuffer] = {};
    if (pnlGetResolutionAndRateFromIndex(block.rateIndex, resolution, rate, kBuffer)) {
      if (FitsProjectResolution(resolution, false)) {
        block.resolutionSel = FindExact(block.resolutions, resolution);
        FillRefreshRates(block, resolution);
        // Filling the rates selected the first one; the stored rate replaces that choice, and -1
        // results when the list lacks it.
        block.rateSel = FindExact(block.rates, rate);
      } else {
        block.resolutionSel = FindExact(block.resolutions, m_projectResolution);
        FillRefreshRates(block, m_projectResolution);
      }
    }
    ShowIndexControls(block, false);
  }
  // Cleared last, so that every UpdateCustomControls call above used the project's resolution and
  // later ones use the block's selection.
  initialising = false;
}

// b is an index into the three blocks, from 0 to 2; the caller has to keep to that range.
void CPrjAdditionalOutputModel::OnResolutionChange(int b) {
  Block& block = blocks[static_cast<size_t>(b)];
  const CString text = block.SelectedResolution();
  if (FitsProjectResolution(text, true))
    FillRefreshRates(block, text);
  else
    block.resolutionSel = block.resolutions.empty() ? -1 : 0;
  block.resolutionText = text;
  block.custom = text == kCustomSetting ? 1 : 0;
  UpdateCustomControls(block);
  ShowIndexControls(block, text == kCustomSetting);
}

void CPrjAdditionalOutputModel::OnConfirm(int b) {
  Block& block = blocks[static_cast<size_t>(b)];
  const bool widthOk = InRange(block.widthText, 320, 1920);
  const bool heightOk = InRange(block.heightText, 240, 1200);
  const bool indexOk = !block.indexText.IsEmpty();
  if (widthOk && heightOk && indexOk) {
    CString size;
    size.Format("%s%s%s", block.widthText.GetString(), "x", block.heightText.GetString());
    block.resolutionSel = AddSortedOnce(block.resolutions, size);
  } else if (!qv::document::ToolLinkOf(m_pDocument)) {
    // Each failed test adds its own sentence to one message: a width of 300 with a good height and
    // no index reports the width range and the empty index together. With a tool link on the
    // document no message appears.
    CString text;
    if (!widthOk) text += kCustomWidthRange;
    if (!heightOk) text += kCustomHeightRange;
    if (!indexOk) text += kCustomIndexEmpty;
    Report(text, MB_ICONWARNING | MB_OK);
  }
  block.resolutionText = kCustomSetting;
  block.custom = 1;
  block.rates.clear();
  block.rateSel = -1;
  // UpdateCustomControls returns the block's selected text, which replaces the label set a few
  // lines earlier.
  block.resolutionText = UpdateCustomControls(block);
  ShowIndexControls(block, true);
}

void CPrjAdditionalOutputModel::OnOK() {
  for (size_t b = 0; b < blocks.size(); ++b) {
    Block& block = blocks[b];
    // A block without a resolution keeps the rate index and clip value it was loaded with.
    if (block.resolutionSel < 0) continue;
    CString resolution = block.SelectedResolution();
    CString rate;
    if (block.rateSel >= 0 && block.rateSel < static_cast<int>(block.rates.size())) {
      rate = block.rates[static_cast<size_t>(block.rateSel)];
      if (!FitsProjectResolution(resolution, true)) {
        resolution = block.resolutionText;
        if (b == 0) rate = m_projectRefreshRate;
      }
    }
    // Custom blocks arrive here with an empty rate after OnConfirm; StoreOutputs later prefers
    // their typed index to this result.
    block.rateIndex = pnlGetRefreshRateIndex(resolution, rate, "");
    if (block.clipSel >= 0 && block.clipSel < static_cast<int>(block.clips.size()))
      block.clipValue = pnlGetClipPositionValue(block.clips[static_cast<size_t>(block.clipSel)]);
  }
}

}  // namespace qv::windows

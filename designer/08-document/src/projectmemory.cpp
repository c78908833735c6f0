// The panel memory estimate of a Kelvo Graphics project: every page,
// subpage, control and imported image counted against the panel's
// display-list capacity, items of one name and size counted once, and the
// share shown in the status bar. In the container's diagnostic mode every
// counted item is written to the memory log beside the project.
#include <filesystem>
#include <map>

#include "qvapp/app.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/projectops.h"
#include "qvdocument/resourceitem.h"
#include "qvimageres/imageres.h"
#include "qvproperties/property.h"

namespace {

// The record's value of a program-owned number, as the record keeps it.
long long Bytes(int value) { return static_cast<long long>(value); }

// The result is empty when the record has no property tree or the key is not found.
// FindCountedPage then finds no match, so such a page does not share another page's entry.
CString FillTypeOf(const mySWF& record) {
  const CProperty* fill = record.PropertyRoot ? record.PropertyRoot->FindPropertyByKey(
                                                    "Root.Properties.Backgrounds.Background uid=\"0\".FillType", 0)
                                              : nullptr;
  return fill ? fill->GetValue() : CString();
}

}  // namespace

// The result tells the caller whether its byte total must change: 0 means yes, 1 means the item is
// already accounted for. Mode 0 adds a use, mode 1 takes one away, and mode 2 looks without
// changing counts. Two controls of one name and size with ids 3 and 7: the first stores an entry
// and gives 0, the second raises the count to 2 and gives 1. Removing one leaves 1 and gives 1;
// removing the other erases the entry and gives 0.
int CPrjDoc::FindCountedControl(mySWF* record, int mode) {
  if (!record) return 1;
  // Such a record gets no table entry, yet the 0 still lets the caller work out its contribution.
  if (record->SwfId < 1 || (record->Width == 0 && record->Height == 0)) return 0;
  for (auto it = m_memoryTable.begin(); it != m_memoryTable.end(); ++it) {
    if (it->name != record->Name || it->width != record->Width || it->height != record->Height) continue;
    // Meeting the stored id again does not raise the count, so a control reached first through a
    // subpage reference and later through its own page stays one use.
    if (mode == 0 && it->id != record->SwfId)
      ++it->count;
    else if (mode == 1)
      --it->count;
    if (it->count > 0) return 1;
    // Stored entries have a count of at least 1, so one that drops to 0 goes. The erase
    // invalidates the iterator, hence the immediate return.
    m_memoryTable.erase(it);
    return 0;
  }
  if (mode == 0)
    m_memoryTable.push_back(
        {record->Name, record->ImageFile, CString(), record->Width, record->Height, record->SwfId, 1});
  return 0;
}

// Pages share an entry by background image and fill type, not by name, with the same results and
// modes as FindCountedControl. Records with a positive SwfId belong to that method and are turned
// away with 1.
int CPrjDoc::FindCountedPage(mySWF* record, int mode) {
  if (!record || record->SwfId > 0) return 1;
  if (mode == 2) return 0;
  const CString fill = FillTypeOf(*record);
  const bool subpage = record->PageItem && record->PageItem->IsSubpage();
  for (auto it = m_memoryTable.begin(); it != m_memoryTable.end(); ++it) {
    if (it->id > 0 || record->ImageFile.IsEmpty() || fill.IsEmpty() || it->image != record->ImageFile ||
        it->fillType != fill)
      continue;
    // Subpages must also agree in size; for other pages the image and fill type are enough.
    if (subpage && (it->width != record->Width || it->height != record->Height)) continue;
    if (mode == 0)
      ++it->count;
    else if (mode == 1)
      --it->count;
    if (it->count > 0) return 1;
    m_memoryTable.erase(it);
    return 0;
  }
  if (mode != 0) return 0;
  // A new page without an image is not stored and gives 1, so it adds nothing to the total. The
  // record with SwfId -1 is stored even without one.
  if (record->SwfId == -1 || !record->ImageFile.IsEmpty()) {
    m_memoryTable.push_back({record->Name, record->ImageFile, fill, record->Width, record->Height, record->SwfId, 1});
    return 0;
  }
  return 1;
}

// Images share the table with pages and controls: the byte size sits in the width field, and id 0
// with an empty image field marks the entry. A page entry with id 0 has an image name, so the two
// kinds are not confused.
int CPrjDoc::FindCountedImage(CResourceItem* image, int mode) {
  if (!image) return 1;
  CImageResource* picture = image->GetImageResource();
  const int size = picture ? static_cast<int>(picture->GetSize()) : 0;
  const CString name = image->GetFileName();
  for (auto it = m_memoryTable.begin(); it != m_memoryTable.end(); ++it) {
    if (it->id != 0 || !it->image.IsEmpty() || it->name != name || it->width != size) continue;
    if (mode == 0)
      ++it->count;
    else if (mode == 1)
      --it->count;
    if (it->count > 0) return 1;
    m_memoryTable.erase(it);
    return 0;
  }
  if (mode == 0) m_memoryTable.push_back({name, CString(), CString(), size, 0, 0, 1});
  return 0;
}

namespace {

// The bar for a share of the capacity: green to a third, yellow to two
// thirds, red above, dark red (and 100 %) past the capacity when capped.
CPrjDoc::ProjectMemoryBar MemoryBar(long long used, int capacity, bool capped, const char* format) {
  CPrjDoc::ProjectMemoryBar bar;
  // Multiplying by 100.0 works in floating point and keeps fractions of a percent. 500 used of
  // 1000 gives 50 and a yellow bar.
  double percent = capacity > 0 ? static_cast<double>(used) * 100.0 / capacity : 0;
  if (percent <= 33.33)
    bar.colour = RGB(0, 255, 0);
  else if (percent <= 66.66)
    bar.colour = RGB(255, 255, 0);
  else
    bar.colour = RGB(200, 0, 0);
  if (capped && percent > 100) {
    bar.colour = RGB(160, 0, 0);
    percent = 100;
  }
  // The bar's number is held to 0 to 100, but the text takes the percent as it stands. At 1200 of
  // 1000 the capped form shows 100, while the uncapped one fills the bar and writes 120.00.
  bar.percent = percent < 0 ? 0 : percent > 100 ? 100 : static_cast<int>(percent);
  bar.text.Format(format, percent);
  return bar;
}

}  // namespace

// Mode 0 adds the record, mode 1 takes it out, and mode 2 just refreshes the bar. The result is 1
// when the total and bar were left alone, 0 when the bar was updated.
int CPrjDoc::CalcProjectMemory(mySWF* record, int mode) {
  const int capacity = GetMaxDisplayListSize();
  if (!IsKelvoGraphicsProject() || IsCompileRunning() || GetProgram().GetSerializeError() ||
      !GetProgram().IsMemoryCheckOn() || !record || capacity <= 0)
    return 1;
  if (!record->PageItem || record->PageItem->IsSoundManagerPage()) return 1;
  // The lookup also updates the table's use counts, so it must run once per change, even when it
  // ends the call here.
  if (mode != 2 && (record->SwfId > 0 ? FindCountedControl(record, mode) : FindCountedPage(record, mode))) return 1;
  CFlashObj& log = GetKelvo().Manager();
  // What the record takes, in bytes.
  long long contribution = 0;
  if (mode != 2) {
    if (record->SwfId == -1) {
      contribution = Bytes(record->ControlSize) / 1000;
    } else if (record->SwfId == 0) {
      // Widening the width first makes the whole product 64-bit. An 800 x 480 page adds 1,536,000
      // to its ControlSize.
      contribution = Bytes(record->ControlSize) + Bytes(record->Width) * record->Height * 4;
    } else if (record->IsSubpageRef) {
      contribution = record->ControlSize;
      // The controls of the page the reference shows.
      CPrjItem* shown = FindPageByName(record->PropertyRoot ? record->PropertyRoot->GetName() : record->Name);
      // Each child's lookup changes the table in the same mode, so a child counted elsewhere adds
      // nothing here. The multiplier comes from the reference, not from the child.
      if (shown && shown->IsFlashPage())
        for (const std::unique_ptr<mySWF>& child : shown->GetFlashContainer().Children())
          if (child && !FindCountedControl(child.get(), mode))
            contribution += Bytes(child->Width) * child->Height * 4 * record->GraphicSizeMultiplier;
    } else {
      contribution =
          Bytes(record->ControlSize) + Bytes(record->Width) * record->Height * 4 * record->GraphicSizeMultiplier;
    }
    // Removal recomputes the amount from the record, so its sizes must still be those it was added
    // with.
    m_nProjectMemoryUsed += static_cast<int>(mode == 0 ? contribution : -contribution);
  }
  // An empty bar text means nothing has been logged yet. It must be read before the bar is
  // replaced below, which fills the text. CalcImageMemory uses the same sign for its own opening
  // line.
  const bool first = m_memoryBar.text.IsEmpty();
  if (first)
    log.LogMessage(
        "#Mem:Project/Page/Subpage,Control Name,Width x Height,Memory useage per control,Image used,Fill "
        "Type,Memory used on Panel",
        0);
  m_memoryBar = MemoryBar(m_nProjectMemoryUsed, capacity, true, "Project Memory %0.0f%%");
  Notify(qv::document::CDocumentEvent::kMemoryEstimateChanged, nullptr);
  if (mode == 0) {
    // The log line's last column is in units of 1024: 1,536,000 is written as 1500.
    const double kilobytes = static_cast<double>(contribution) / 1024;
    CString line;
    if (record->SwfId == -1) {
      line.Format("#Mem:%s,-,-,%u,-,-,%0.0f", record->Name.GetString(),
                  static_cast<unsigned>(record->ControlSize / 1000), kilobytes);
    } else if (record->SwfId > 0) {
      line.Format("#Mem:%s,%s,%u x %u,%u,%s,-,%0.0f", record->PageItem->GetPageName().GetString(),
                  record->Name.GetString(), static_cast<unsigned>(record->Width), static_cast<unsigned>(record->Height),
                  static_cast<unsigned>(record->ControlSize), record->ImageFile.GetString(), kilobytes);
    } else {
      line.Format(record->PageItem->IsSubpage() ? "#Mem:(SP)%s,-,%u x %u,%u,%s,%s,%0.0f"
                                                : "#Mem:(P)%s,-,%u x %u,%u,%s,%s,%0.0f",
                  record->Name.GetString(), static_cast<unsigned>(record->Width), static_cast<unsigned>(record->Height),
                  static_cast<unsigned>(record->ControlSize), record->ImageFile.GetString(),
                  FillTypeOf(*record).GetString(), kilobytes);
    }
    log.LogMessage(line, 0);
  }
  return 0;
}

// Takes the same modes and results as CalcProjectMemory and works on the same total. An image
// without a loaded resource counts as 0 bytes but still gets a table entry.
int CPrjDoc::CalcImageMemory(CResourceItem* image, int mode) {
  const int capacity = GetMaxDisplayListSize();
  if (!IsKelvoGraphicsProject() || IsCompileRunning() || !GetProgram().IsMemoryCheckOn() || !image || capacity <= 0)
    return 1;
  CFlashObj& log = GetKelvo().Manager();
  CImageResource* picture = image->GetImageResource();
  const long long size = picture ? static_cast<long long>(picture->GetSize()) : 0;
  if (mode == 0 || mode == 1) {
    if (FindCountedImage(image, mode)) return 1;
    m_nProjectMemoryUsed += static_cast<int>(mode == 0 ? size : -size);
  }
  if (m_memoryBar.text.IsEmpty()) {
    CString line;
    line.Format("#Mem: Project Memory = %u bytes", static_cast<unsigned>(capacity));
    log.LogMessage(line, 0);
  }
  // Images show two decimals and are not capped, so the text can pass 100 % here.
  m_memoryBar = MemoryBar(m_nProjectMemoryUsed, capacity, false, "Project Memory %0.2f%%");
  Notify(qv::document::CDocumentEvent::kMemoryEstimateChanged, nullptr);
  if (mode == 0) {
    CString line;
    line.Format("#Mem: Resource Name = %s , Mem Used = %0.2f", image->GetFileName().GetString(),
                static_cast<double>(size) / 1024);
    log.LogMessage(line, 0);
  }
  return 0;
}

void CPrjDoc::RecalcProjectMemory() {
  if (!IsKelvoGraphicsProject()) return;
  // Table and total are cleared together: an entry left behind would make its item look counted
  // while its bytes were gone.
  m_memoryTable.clear();
  m_nProjectMemoryUsed = 0;
  CalcProjectMemory(&GetProjectSWF(), 0);
  for (CPrjItem* page : GetKelvo().PageItems()) {
    // The page kind is tested before the container is asked for.
    if (!page->IsFlashPage() || page->GetPageName() == CPrjItem::kDummyFlashPage || page->IsSoundManagerPage())
      continue;
    CFlashContainer& container = page->GetFlashContainer();
    CalcProjectMemory(&container.GetPageRecord(), 0);
    // Children marked as removed stay in the container's list and are skipped here.
    for (const std::unique_ptr<mySWF>& child : container.Children())
      if (child && !child->Removed) CalcProjectMemory(child.get(), 0);
  }
  const int capacity = GetMaxDisplayListSize();
  // The percentage below divides by the capacity, so a capacity of 0 must end here.
  if (capacity <= 0 || !GetProgram().IsMemoryCheckOn()) return;
  CFlashObj& log = GetKelvo().Manager();
  CString line;
  line.Format("#Mem:AVAILABLE MEMORY ON PANEL,-,-,-,-,-,%0.2f", static_cast<double>(capacity) / 1024);
  log.LogMessage(line, 0);
  line.Format("#Mem:MEMORY USED BY PROJECT,-,-,-,-,-,%0.2f", static_cast<double>(m_nProjectMemoryUsed) / 1024);
  log.LogMessage(line, 0);
  line.Format("#Mem:MEMORY USED BY PROJECT %%,-,-,-,-,-,%0.2f%%",
              static_cast<double>(m_nProjectMemoryUsed) * 100 / capacity);
  log.LogMessage(line, 0);
}

// Listeners hear of the request first; the recount follows at once unless the window context
// defers it.
void CPrjDoc::RequestMemoryUpdate() {
  Notify(qv::document::CDocumentEvent::kMemoryRecountWanted, nullptr);
  if (!GetContext().windows.defersMemoryRecount) RecalcProjectMemory();
}

// With the error code overloads a log that is absent or cannot be deleted raises no exception, and
// the outcome is ignored.
void CPrjDoc::DeleteMemoryLogs(BOOL debugLog) {
  const std::filesystem::path folder(GetProjectFolder().GetString());
  std::error_code ec;
  std::filesystem::remove(folder / "pelix_Memory.log", ec);
  if (debugLog) std::filesystem::remove(folder / "pelixdbg.log", ec);
}

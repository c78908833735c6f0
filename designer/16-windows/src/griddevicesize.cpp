// The property grid's device list: an app project's width and height rows
// drop the list of devices under their cell instead of the size popup.
#include <wx/app.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/prjitem.h"
#include "qvpropgrid/devicesize.h"
#include "qvwindows/mainframe.h"
#include "qvwindows/projectdialogwindows.h"
#include "qvwindows/propertybar.h"
#include "qvwinmodels/androidlist.h"

namespace qv::windows {

// Runs the drop list of devices for one grid row and writes the chosen device's sizes to the row's
// document. It goes from the row to its property, record and page, and returns without opening
// anything if the record or document is missing or OpensDeviceList declines. The list runs while
// other events are handled, so the document found before it is used afterwards only if
// m_generation has not moved.
void CObjPropGrid::EditDeviceSize(int index) {
  const qv::propgrid::GridRow* row = m_rows.GetRow(index);
  CProperty* property = row ? row->property : nullptr;
  auto* record = property ? dynamic_cast<mySWF*>(property->GetLinkedChild()) : nullptr;
  CPrjItem* page = property ? property->GetPageItem() : nullptr;
  if (!page && record) page = record->PageItem;
  CPrjDoc* document = page ? page->GetDocument() : nullptr;
  if (!record || !document || !qv::propgrid::OpensDeviceList(*record, *document)) return;
  qv::propgrid::DeviceSizeTexts texts =
      qv::propgrid::StartDeviceSize(*document, page->GetFlashContainer().RotatedLayout());
  // The row is kept as index, id and name, so the reread after the edit needs no row or property
  // pointer from before the list.
  qv::propgrid::CPropertyGridRows::RowPlace place;
  place.index = index;
  place.id = property->GetPropertyId();
  place.name = property->GetName();
  auto* frame = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  const unsigned opened = m_generation;
  const std::optional<AndroidListChoice> choice =
      RunAndroidListUnderCell(wxGetTopLevelParent(this), frame ? &frame->GetShell() : nullptr, texts.deviceName,
                              texts.firstIsLayout, ValueCellOnScreen(index));
  SetFocus();
  if (!choice) return;
  // The project may have gone while the list was open.
  if (m_checkBinding) m_checkBinding();
  if (opened != m_generation) return;
  using Field = CAndroidListModel::Field;
  const auto& f = choice->fields;
  texts.firstWidth = f[Field::kPortraitWidth];
  texts.firstHeight = f[Field::kPortraitHeight];
  texts.secondWidth = f[Field::kLandscapeWidth];
  texts.secondHeight = f[Field::kLandscapeHeight];
  texts.firstIsLayout = choice->portrait;
  // atoi gives 0 for text that does not start with a number, and max lifts a negative offset to 0:
  // "48" stays 48, "-5" becomes 0.
  texts.reservedHeight = std::max(0, std::atoi(f[Field::kBarOffset].GetString()));
  texts.deviceName = f[Field::kName];
  if (!qv::propgrid::ApplyDeviceSize(*document, texts)) return;
  // If the generation moved during the apply, place no longer fits the rows and the reread is
  // skipped; m_committed is still told.
  if (opened == m_generation) m_rows.ReadRowsAgain(place);
  if (m_committed) m_committed();
}

}  // namespace qv::windows

// Rich-page records as they are stored, for the tests of the document, the
// page view and the windows: a control placed on a rich page (its record in
// the page's container with its place, size and a "Label" in its tree), and
// the data-source rows of a project record's tree.
#pragma once

#include <memory>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcore/geometry.h"
#include "qvdocument/prjitem.h"
#include "qvproperties/property.h"

namespace richtest {

inline mySWF& AddControl(CPrjItem& page, int id, const char* name, const CRect& place, const char* label) {
  auto child = std::make_unique<mySWF>();
  child->PageItem = &page;
  child->SwfId = id;
  child->Name = name;
  child->Left = place.left;
  child->Top = place.top;
  child->Width = place.Width();
  child->Height = place.Height();
  child->CreateRootProperty(&page, name);
  child->PropertyRoot->AddChildProperty("Label", "Label", 1, 0)->SetValue(label);
  page.GetFlashContainer().Children().push_back(std::move(child));
  return *page.GetFlashContainer().Children().back();
}

// The data-source rows of a project record's tree, as a control library
// with data sources gives them.
inline void AddDataSourceRows(CProperty* root) {
  CProperty* sources = root->AddChildProperty("DataSources", "DataSources", 0, 0);
  sources->AddChildProperty("DataSourceCount", "DataSourceCount", 1, 0)->SetValue("0");
  CProperty* source = sources->AddChildProperty("DataSource", "DataSource", 0, 0);
  source->SetCountPropertyName("DataSourceCount");
  source->Schema().uid = 1;
  source->AddChildProperty("FriendlyName", "FriendlyName", 1, 0);
  source->AddChildProperty("DSPGUID", "DSPGUID", 1, 0)->SetValue("{5E1D}");
  source->AddChildProperty("KelvoObjectID", "KelvoObjectID", 48, 0)->SetValue("0");
  CProperty* files = source->AddChildProperty("DSPFiles", "DSPFiles", 0, 0);
  files->AddChildProperty("NumFiles", "NumFiles", 1, 0)->SetValue("0");
  CProperty* file = files->AddChildProperty("File", "File", 0, 0);
  file->SetCountPropertyName("NumFiles");
  file->Schema().uid = 1;
  file->AddChildProperty("XMLScript", "XMLScript", 1, 0);
}

// Data source n of a project record's tree, with its friendly name and one
// device file serving the DSP control id with its script (an empty script:
// a file that does not read).
inline void AddDataSource(CProperty* root, int n, const char* friendly, const char* controlId, const char* script) {
  CProperty* sources = root->FindPropertyByName("DataSources", 1);
  if (!sources) {
    sources = root->AddChildProperty("DataSources", "DataSources", 0, 0);
    sources->AddChildProperty("DataSourceCount", "DataSourceCount", 1, 0)->SetValue("0");
  }
  CString label;
  label.Format("DataSource uid=\"%d\"", n);
  CProperty* source = sources->AddChildProperty(label, label, 0, 0);
  source->AddChildProperty("FriendlyName", "FriendlyName", 1, 0)->SetValue(friendly);
  CProperty* files = source->AddChildProperty("DSPFiles", "DSPFiles", 0, 0);
  files->AddChildProperty("NumFiles", "NumFiles", 1, 0)->SetValue("1");
  CProperty* file = files->AddChildProperty("File uid=\"1\"", "File uid=\"1\"", 0, 0);
  file->SetValue(controlId);
  file->AddChildProperty("XMLScript", "XMLScript", 1, 0)->SetValue(script);
}

}  // namespace richtest

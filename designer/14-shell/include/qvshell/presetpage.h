// The "New Page" dialog of panels with preset page layouts, as a model: the
// layouts the panel offers, the one chosen with its description and
// preview picture, and the free page name made from the layout's name. The
// window (a list, a preview and a description) only shows the model and
// passes on the designer's choice.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/types.h"

class CPrjDoc;

namespace qv::shell {

class CNewPresetPage {
 public:
  // The project (may be null: no name is made then), the name proposed,
  // the folder prefix of the project tree's selection ("[A] [B] ") and the
  // device database's picture folder.
  CNewPresetPage(CPrjDoc* document, const CString& proposedName, const CString& folderPrefix,
                 const CString& pictureFolder);

  // Fills the list with the panel's page layouts and selects the first.
  void Open();
  const std::vector<CString>& GetLayouts() const { return m_layouts; }
  BOOL LayoutsAvailable() const { return m_bLayoutsAvailable; }
  BOOL IsOpen() const { return m_bOpened; }

  // The designer picks an entry of the list: its layout, the panel's
  // index of it, its description and its picture.
  void SelectLayout(int listIndex);
  int GetSelection() const { return m_nSelection; }
  const CString& GetLayout() const { return m_strLayout; }
  int GetLayoutIndex() const { return m_nLayoutIndex; }
  // The text of the "Description" group (empty when the layout has none).
  const CString& GetDescription() const { return m_strDescription; }
  // The picture file of the preview; empty without one.
  const CString& GetPreviewPath() const { return m_strPreviewPath; }

  // OK (or a double click on the list): with layouts, the selected layout
  // and a free name made from it ("Standard3").
  void OnOK();
  const CString& GetName() const { return m_strName; }
  // The panel type of the project, "Unknown" without one.
  const CString& GetProjectText() const { return m_strProjectText; }

  // The first free name from the layout: layout1, layout2, ... whose name
  // with the prefix in front no page has and no undo step holds.
  static CString MakeFreeName(CPrjDoc& document, const CString& layout, const CString& prefix);
  // The preview area fitted to a picture of that size and centred in it
  // (the area itself when a size is 0).
  static CRect FitPreview(const CRect& area, int pictureWidth, int pictureHeight);

  // The help topic of the dialog's Help button.
  static constexpr int kHelpTopic = 45;

 private:
  CPrjDoc* m_pDocument;
  CString m_strName;
  CString m_strPrefix;
  CString m_strPictureFolder;
  CString m_strProjectText;
  std::vector<CString> m_layouts;
  BOOL m_bLayoutsAvailable = FALSE;
  BOOL m_bOpened = FALSE;
  int m_nSelection = -1;
  CString m_strLayout;
  int m_nLayoutIndex = 0;
  CString m_strDescription;
  CString m_strPreviewPath;
};

}  // namespace qv::shell

// The "Graphic" page of an object dialog on the screen and the graphic
// file dialog it opens: windows over their models (qvobjdialogs). The page
// shows what its model holds and hands every click to it; the file dialog
// tells its model of every selection, so the page previews the picture
// under the cursor, and previews it beside the files as well.
#include "graphicpagewindow.h"

#include "appearancepagewindow.h"
#include "effectpagewindow.h"
#include "graphicpanelwindow.h"
#include "linepagewindow.h"
#include "percentpagewindow.h"
#include "animationlogicwindow.h"
#include "subpagepagewindows.h"
#include "textpagewindow.h"
#include "typepagewindows.h"
#include "videopagewindows.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/filectrl.h>
#include <wx/notebook.h>
#include <wx/statbox.h>

#include <memory>

#include "qvgdi/gdi.h"
#include "qvimageres/imageres.h"
#include "qvobjdialogs/animationgraphicpage.h"
#include "qvobjdialogs/graphdither.h"
#include "qvobjdialogs/graphfiledlg.h"
#include "qvobjdialogs/graphicpage.h"
#include "qvshell/shell.h"
#include "qvwinmodels/framecommands.h"
#include "qvwinmodels/importcheck.h"
#include "qvwindows/pickers.h"
#include "qvwindows/surface.h"
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

using namespace qv::objdialogs;

// A picture fitted into the area with its aspect kept, centred.
CRect FittedRect(int pictureWidth, int pictureHeight, const wxSize& area) {
  if (pictureWidth <= 0 || pictureHeight <= 0 || area.x <= 0 || area.y <= 0) return CRect();
  // The full width is tried first, and the full height only if that comes out too tall. A 400 x
  // 300 picture in a 200 x 100 area gives 200 x 150, which is too tall, so it becomes 133 x 100 at
  // left 33, top 0.
  int width = area.x, height = area.x * pictureHeight / pictureWidth;
  if (height > area.y) height = area.y, width = area.y * pictureWidth / pictureHeight;
  // Integer division can round a very flat or narrow picture down to nothing: 1000 x 2 in a 100 x
  // 100 area gives a height of 0, raised here to 1 so that a line still shows.
  width = std::max(width, 1), height = std::max(height, 1);
  const int left = (area.x - width) / 2, top = (area.y - height) / 2;
  return CRect(left, top, left + width, top + height);
}

// ---- The graphic file dialog --------------------------------------------------------------------

class CGraphFileWindow : public CGraphFileDlgBase {
 public:
  // The model is held by reference and must outlive the window. The order below matters: the list
  // may first be swapped for another control, then gets its start values and handlers, and the
  // dialog is fitted and centred last.
  CGraphFileWindow(wxWindow* parent, CGraphFileDlg& model, std::function<void(int)> help)
      : CGraphFileDlgBase(parent), m_model(model), m_help(std::move(help)) {
    if (!model.GetTitle().IsEmpty()) SetTitle(U(model.GetTitle()));
    wxString wildcard;
    // wxWidgets wants labels and patterns in turn with bars only between them, such as "Bitmap
    // Files (*.BMP)|*.bmp|PNG Files (*.PNG)|*.png". The loop leaves a bar after the last pattern,
    // which is then removed.
    for (const auto& [label, pattern] : FilterEntries(model.GetFilter())) wildcard += U(label) + "|" + U(pattern) + "|";
    if (!wildcard.empty()) wildcard.RemoveLast();
    m_fileList->SetWildcard(wildcard);
    // The model counts filters from 1 and the control from 0, so 2 becomes index 1. An index of 0
    // would give -1 and is held at the first entry.
    m_fileList->SetFilterIndex(std::max(model.GetFilterIndex() - 1, 0));
    if (model.GetFlags() & CGraphFileDlg::kAllowMultiSelect) {
      // Several files at once: the chooser of a multiple selection in the
      // same place.
      auto* multiple = new wxFileCtrl(m_fileList->GetParent(), wxID_ANY, wxEmptyString, wxEmptyString, wildcard,
                                      wxFC_OPEN | wxFC_MULTIPLE, wxDefaultPosition, m_fileList->GetSize());
      // Found by its resource name as the one it replaces.
      multiple->SetId(m_fileList->GetId());
      multiple->SetName("m_fileList");
      // The new control takes over the old one's sizer item and with it the place and layout
      // flags. This has to happen before Destroy, while the old control is still in the sizer;
      // m_fileList is then repointed so that the code below reaches the live control.
      m_fileList->GetContainingSizer()->Replace(m_fileList, multiple);
      m_fileList->Destroy();
      m_fileList = multiple;
      m_fileList->SetFilterIndex(std::max(model.GetFilterIndex() - 1, 0));
      m_multiple = true;
    }
    if (!model.GetInitialFolder().IsEmpty() && CGraphFileDlg::PathExists(model.GetInitialFolder(), TRUE))
      m_fileList->SetDirectory(U(model.GetInitialFolder()));
    if (!model.GetFileName().IsEmpty()) m_fileList->SetFilename(U(model.GetFileName()));
    m_fileList->Bind(wxEVT_FILECTRL_SELECTIONCHANGED, [this](wxFileCtrlEvent&) { OnSelection(); });
    m_fileList->Bind(wxEVT_FILECTRL_FOLDERCHANGED, [this](wxFileCtrlEvent&) { ShowPicture(CString()); });
    m_fileList->Bind(wxEVT_FILECTRL_FILTERCHANGED, [this](wxFileCtrlEvent&) { m_model.OnTypeChange(); });
    m_fileList->Bind(wxEVT_FILECTRL_FILEACTIVATED, [this](wxFileCtrlEvent&) { Confirm(); });
    m_filePreview->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintPicture(); });
    // The handler does not skip the event, so wxDialog's own closing on wxID_OK does not run. The
    // dialog closes only where Confirm calls EndModal and stays open when no existing file is
    // selected.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Confirm(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          if (const int topic = m_model.OnHelpCommand(); topic && m_help) m_help(topic);
        },
        wxID_HELP);
    // The button is shown or hidden before the fit below, so that a hidden one takes up no room.
    FindWindow(wxID_HELP)->Show((model.GetFlags() & CGraphFileDlg::kShowHelp) != 0);
    SetSizerAndFit(GetSizer());
    InitDialogBase("GraphicFile", m_fileList);
    if (wxWindow* main = wxTheApp->GetTopWindow(); main && main != this) {
      // GetRight and GetBottom of wxRect name the last pixel inside, while the right and bottom of
      // a CRect lie one past it. A window at x 100 that is 800 wide has GetRight() 899 and gives a
      // right edge of 900.
      const wxRect r = main->GetScreenRect();
      const CPoint place = CGraphFileDlg::CentredTopLeft(CRect(r.x, r.y, r.GetRight() + 1, r.GetBottom() + 1),
                                                         CSize(GetSize().x, GetSize().y));
      Move(place.x, place.y);
    }
  }

  const CString& GetChosenPath() const { return m_chosen; }
  // The picture the dialog previews (empty: none).
  const CString& GetPreviewedPath() const { return m_previewPath; }

 private:
  void OnSelection() {
    if (m_multiple) {
      OnMultipleSelection();
      return;
    }
    const CString path = A(m_fileList->GetPath());
    const CString name = A(m_fileList->GetFilename());
    // A selected folder shows its name without a dot.
    const bool folder = CGraphFileDlg::PathExists(path, TRUE) && !CGraphFileDlg::PathExists(path, FALSE);
    // A folder whose name has a dot is reported by the plain word "folder", so that "scans.old"
    // does not look like a file with an extension. A folder called "scans" goes by its own name.
    m_model.OnFileNameChange(path, folder && name.Find('.') >= 0 ? CString("folder") : name);
    ShowPicture(folder ? CString() : path);
  }
  // The old picture and path are dropped before anything is loaded, and m_previewPath is filled
  // only after a successful load. It is therefore empty whenever m_picture is null, be it for an
  // empty path, a missing file or one that fails to load.
  void ShowPicture(const CString& path) {
    m_previewPath.Empty();
    m_picture.reset();
    if (!path.IsEmpty() && CGraphFileDlg::PathExists(path, FALSE)) {
      m_picture.reset(GetImageClass(path.GetString()));
      if (m_picture->LoadImageFile(path))
        m_previewPath = path;
      else
        m_picture.reset();
    }
    m_previewInfo->SetLabel(m_picture ? wxString::Format("%d x %d, %d bits", m_picture->GetWidth(),
                                                         m_picture->GetHeight(), m_picture->GetBitsPerPixel())
                                      : wxString());
    m_filePreview->Refresh();
  }
  void PaintPicture() {
    // The paint DC is made before the size test because wxWidgets requires a paint handler to
    // create one even when nothing is drawn. Without it the area stays invalid on Windows and
    // paint events keep coming.
    wxPaintDC dc(m_filePreview);
    const wxSize size = m_filePreview->GetClientSize();
    if (size.x <= 0 || size.y <= 0) return;
    const wxImage image = DrawToImage(size.x, size.y, [&](HDC hdc) {
      if (m_picture)
        m_picture->PaintDIB(hdc, FittedRect(m_picture->GetWidth(), m_picture->GetHeight(), size), 0, 0, 0, 0, 0, FALSE);
    });
    dc.DrawBitmap(wxBitmap(image), 0, 0);
  }
  // The selection as the list writes it: one name, or the quoted names
  // each followed by a blank, after the folder.
  void OnMultipleSelection() {
    wxArrayString names;
    m_fileList->GetFilenames(names);
    const CString folder = A(m_fileList->GetDirectory()) + "/";
    CString rest;
    // With a.bmp and b.bmp selected in the folder pics, the model receives pics/"a.bmp" "b.bmp"
    // and a blank after the last quote. A single a.bmp arrives as pics/a.bmp, and an empty
    // selection as pics/ alone.
    if (names.size() == 1)
      rest = A(names[0]);
    else
      for (const wxString& name : names) rest += "\"" + A(name) + "\" ";
    m_model.OnFileNameChange(folder + rest, names.empty() ? CString() : A(names[0]));
    ShowPicture(names.empty() ? CString() : folder + A(names[0]));
  }
  void Confirm() {
    if (m_multiple) {
      wxArrayString paths;
      m_fileList->GetPaths(paths);
      std::vector<CString> chosen;
      // Entries that fail the file test, such as a file deleted since it was listed, are left out
      // and the rest are still taken. If none is left, the dialog stays open.
      for (const wxString& path : paths)
        if (CGraphFileDlg::PathExists(A(path), FALSE)) chosen.push_back(A(path));
      if (chosen.empty()) return;
      // The model receives the whole list, while GetChosenPath returns only the first file. A
      // caller that allows several files has to read the others from the model.
      m_model.SetChosenPaths(chosen);
      m_chosen = chosen.front();
      EndModal(wxID_OK);
      return;
    }
    const CString path = A(m_fileList->GetPath());
    // The dialog takes existing files only.
    if (!CGraphFileDlg::PathExists(path, FALSE)) return;
    m_chosen = path;
    // The filter in use goes back to the model in its own count from 1, so index 0 is passed as 1,
    // the reverse of the constructor's subtraction.
    m_model.SetFilterIndex(m_fileList->GetFilterIndex() + 1);
    EndModal(wxID_OK);
  }

  CGraphFileDlg& m_model;
  std::function<void(int)> m_help;
  bool m_multiple = false;
  CString m_chosen;
  CString m_previewPath;
  std::unique_ptr<CImageResource> m_picture;
};

// ---- The page's panels ------------------------------------------------------------------------------

class CGraphDitherWindow : public CGraphDitherBase, public CGraphicPanelWindow {
 public:
  CGraphDitherWindow(wxWindow* parent, CGraphDither& model, std::function<void()> changed)
      : CGraphDitherBase(parent), m_dither(model), m_changed(std::move(changed)) {
    m_ditherEnable->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Act([this] { m_dither.OnEnable(); }); });
    m_bits8->Bind(wxEVT_RADIOBUTTON,
                  [this](wxCommandEvent&) { Act([this] { m_dither.SetBitsPerPixel(CGraphDither::kBits8Id); }); });
    m_bits16->Bind(wxEVT_RADIOBUTTON,
                   [this](wxCommandEvent&) { Act([this] { m_dither.SetBitsPerPixel(CGraphDither::kBits16Id); }); });
    m_ditherType->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      Act([this] { m_dither.OnSelchangeMethod(m_ditherType->GetSelection()); });
    });
  }
  wxPanel* Panel() override { return this; }
  CGraphicPanel& Model() override { return m_dither; }
  void ShowValues() override {
    // m_methods is a copy of what the control lists. The list is refilled only when the model's
    // differs, and the copy is updated first because the range test below uses its size.
    if (m_methods != m_dither.GetMethodList()) {
      m_methods = m_dither.GetMethodList();
      m_ditherType->Clear();
      for (const CString& method : m_methods) m_ditherType->Append(U(method));
    }
    m_ditherType->SetSelection(
        m_dither.GetListSelection() < static_cast<int>(m_methods.size()) ? m_dither.GetListSelection() : wxNOT_FOUND);
    // Setting a wxWidgets check box or radio button from code sends no event, so showing the
    // values does not run the handlers again.
    m_ditherEnable->SetValue(m_dither.IsEnabled() != FALSE);
    (m_dither.Is16Bit() ? m_bits16 : m_bits8)->SetValue(true);
    const CGraphDither::Controls& c = m_dither.GetControls();
    m_ditherEnable->Enable(c.enableBox != FALSE);
    for (wxWindow* radio :
         {static_cast<wxWindow*>(m_bits8), static_cast<wxWindow*>(m_bits16), static_cast<wxWindow*>(m_bitsLabel)})
      radio->Enable(c.radios != FALSE);
    m_ditherType->Enable(c.list != FALSE);
    m_typeLabel->Enable(c.list != FALSE);
  }

 private:
  // The order is model, panel, page, so both refreshes show what the model made of the click. The
  // callback makes the page show its values, which calls this panel's ShowValues a second time; it
  // ends there because ShowValues does not call Act.
  template <class F>
  void Act(F act) {
    act();
    ShowValues();
    if (m_changed) m_changed();
  }
  CGraphDither& m_dither;
  std::function<void()> m_changed;
  std::vector<CString> m_methods;
};

// ---- The graphic page -----------------------------------------------------------------------------

class CGraphicPageWindow : public CObjectGraphicPageBase, public IGraphicPageView, public IGraphicPageHost {
 public:
  // The page is kept by reference and must outlive this window, while the calls are copied. View
  // and host are set first and OnInitDialog runs last, so that whatever the page asks of them
  // during its setup finds the controls and panels in place.
  CGraphicPageWindow(wxWindow* parent, CObjectGraphicPage& page, const ObjectDialogCalls& calls)
      : CObjectGraphicPageBase(parent), m_page(page), m_calls(calls) {
    m_page.SetView(this);
    m_page.SetHost(this);
    m_browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_page.OnBrowse(); });
    m_clear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_page.OnClear(); });
    m_compress->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_page.OnCompress(); });
    m_16Bits->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_page.On16Bits(); });
    m_toolList->Bind(wxEVT_CHOICE,
                     [this](wxCommandEvent&) { m_page.OnSelchangePropertyList(m_toolList->GetSelection()); });
    m_dynamicList->Bind(wxEVT_CHOICE,
                        [this](wxCommandEvent&) { m_page.OnSelchangeDynamicList(m_dynamicList->GetSelection()); });
    m_preview->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintPreview(); });
    // The panels in their common place, hidden until their tool is chosen.
    auto* place = new wxBoxSizer(wxVERTICAL);
    m_panelPlace->SetSizer(place);
    for (CGraphicPanel* panel : m_page.GetPanels()) {
      std::unique_ptr<CGraphicPanelWindow> window;
      if (auto* dither = dynamic_cast<CGraphDither*>(panel))
        window = std::make_unique<CGraphDitherWindow>(m_panelPlace, *dither, [this] { ShowValues(); });
      else
        window = MakeGraphicPanelWindow(m_panelPlace, *panel, [this] { ShowValues(); });
      if (!window) continue;
      // The place holds the largest panel, whichever is shown.
      wxSize room = m_panelPlace->GetMinSize();
      // IncTo raises width and height separately. After panels of 200 x 80 and 150 x 120 the place
      // is at least 200 x 120, so switching between them needs no more room.
      room.IncTo(window->Panel()->GetBestSize());
      m_panelPlace->SetMinSize(room);
      window->Panel()->Hide();
      place->Add(window->Panel(), 0, wxEXPAND);
      m_panels.push_back(std::move(window));
    }
    m_page.OnInitDialog();
  }
  ~CGraphicPageWindow() override {
    // The page can live longer than its window, so it must not be left with pointers to it.
    m_page.SetView(nullptr);
    m_page.SetHost(nullptr);
  }

  // ---- IGraphicPageView ----
  void ShowValues() override {
    if (wxStaticBox* group = GroupOf(m_preview)) group->SetLabel(U(m_page.GetImageCaption()));
    if (wxStaticBox* group = GroupOf(m_toolList)) group->SetLabel(U(m_page.GetToolGroupCaption()));
    if (m_tools != m_page.GetTools()) {
      m_tools = m_page.GetTools();
      m_toolList->Clear();
      for (const CString& tool : m_tools) m_toolList->Append(U(tool));
    }
    const int selected = m_page.GetShownTool();
    // An index outside the list, such as -1, shows as no selection. The list of dynamic files
    // below follows the same rule.
    m_toolList->SetSelection(selected >= 0 && selected < static_cast<int>(m_tools.size()) ? selected : wxNOT_FOUND);
    m_toolList->Show(m_page.IsToolListShown() != FALSE);
    if (m_dynamicFiles != m_page.GetDynamicFiles()) {
      m_dynamicFiles = m_page.GetDynamicFiles();
      m_dynamicList->Clear();
      for (const CString& file : m_dynamicFiles) m_dynamicList->Append(U(file));
    }
    const int file = m_page.GetSelectedDynamicFile();
    m_dynamicList->SetSelection(file >= 0 && file < static_cast<int>(m_dynamicFiles.size()) ? file : wxNOT_FOUND);
    m_dynamicList->Show(m_page.IsDynamicListShown() != FALSE);
    m_compress->SetValue(m_page.GetCompress() != 0);
    m_compress->Enable(m_page.IsCompressEnabled() != FALSE && m_page.AreControlsEnabled() != FALSE);
    m_16Bits->Show(m_page.Is16BitsShown() != FALSE);
    m_16Bits->SetValue(m_page.Get16Bits() != 0);
    m_16Bits->Enable(m_page.Is16BitsEnabled() != FALSE && m_page.AreControlsEnabled() != FALSE);
    for (wxWindow* control :
         {static_cast<wxWindow*>(m_clear), static_cast<wxWindow*>(m_toolList), static_cast<wxWindow*>(m_preview)})
      control->Enable(m_page.AreControlsEnabled() != FALSE);
    m_browse->Enable(m_page.IsBrowseEnabled() != FALSE);
    for (const auto& panel : m_panels) {
      // Hidden panels are refreshed as well, so a panel is up to date as soon as its model reports
      // it as shown.
      panel->Panel()->Show(panel->Model().IsShown() != FALSE);
      panel->ShowValues();
    }
    // The animation's page shows its newly chosen files as text until a
    // single picture is previewed.
    if (const auto* animation = dynamic_cast<const CAnimationGraphicPage*>(&m_page)) {
      const bool text = animation->IsImageShown() == FALSE;
      m_newSelections->Show(text);
      m_preview->Show(!text);
      wxString lines = U(animation->GetSelectionsText());
      // wxTextCtrl returns its lines separated by a lone "\n". Without the replacement the
      // comparison would fail for a text of several lines, and the control would be rewritten at
      // each refresh.
      lines.Replace("\r\n", "\n");
      if (m_newSelections->GetValue() != lines) m_newSelections->ChangeValue(lines);
    }
    m_panelPlace->Layout();
    Layout();
  }
  void RepaintPreview() override { m_preview->Refresh(); }

  // ---- IGraphicPageHost ----
  std::optional<CString> RunGraphicFileDialog(CGraphFileDlg& dialog) override {
    // The file dialog is modal to the whole object dialog, hence the top-level parent rather than
    // this page. A cancelled dialog gives no value, which is not the same as an empty path.
    return RunGraphicFileWindow(wxGetTopLevelParent(this), dialog, m_calls.help);
  }
  CString GetGraphicsFolderSetting() override {
    // The shell is optional. Without it the three folder queries return an empty string and the
    // PNG warning is not shown.
    return m_calls.shell ? m_calls.shell->GetGraphicsFolderSetting() : CString();
  }
  CString GetProgramGraphicsFolder() override {
    return m_calls.shell ? m_calls.shell->GetProgramGraphicsFolder() : CString();
  }
  CString GetBuiltInImagesFolder() override {
    return m_calls.shell ? m_calls.shell->GetBuiltInImagesFolder() : CString();
  }
  void ShowPngWarning(const CString& path) override {
    if (m_calls.shell) m_calls.shell->ShowPngWarning(path);
  }
  BOOL ReplaceProjectImage(CPrjDoc& document, CResourceItem& existing, const CString& path) override {
    return ReplaceProjectImageFile(document, existing, path);
  }
  std::optional<qv::pickers::ColourChoice> PickColour(const qv::pickers::ColourChoice& current, WORD offered) override {
    return ChooseColour(wxGetTopLevelParent(this), current, offered, wxGetMousePosition());
  }

 private:
  static wxStaticBox* GroupOf(wxWindow* child) {
    // Only the sizer that directly holds the control is looked at. A control in a further sizer
    // inside the box yields null, and ShowValues then leaves the caption alone.
    auto* sizer = dynamic_cast<wxStaticBoxSizer*>(child->GetContainingSizer());
    return sizer ? sizer->GetStaticBox() : nullptr;
  }
  void PaintPreview() {
    wxPaintDC dc(m_preview);
    const wxSize size = m_preview->GetClientSize();
    if (size.x <= 0 || size.y <= 0) return;
    const wxImage image =
        DrawToImage(size.x, size.y, [&](HDC hdc) { m_page.PaintPreview(hdc, CRect(0, 0, size.x, size.y)); });
    dc.DrawBitmap(wxBitmap(image), 0, 0);
  }

  CObjectGraphicPage& m_page;
  ObjectDialogCalls m_calls;
  std::vector<CString> m_tools;
  std::vector<CString> m_dynamicFiles;
  // These windows are also wxWidgets children of m_panelPlace. The member is destroyed before the
  // base class deletes its children, and a deleted panel removes itself from its parent, so none
  // is deleted twice.
  std::vector<std::unique_ptr<CGraphicPanelWindow>> m_panels;
};

}  // namespace

std::vector<wxDialog*> MakeGraphicDialogs(wxWindow* parent) {
  // The model is static because the returned dialog still refers to it after this function ends.
  // It is created on the first call and shared by the dialogs of later calls.
  static CGraphFileDlg model(TRUE, CString(), CString(), CGraphFileDlg::kShowHelp,
                             "Bitmap Files (*.BMP)|*.bmp|PNG Files (*.PNG)|*.png||", "Graphic",
                             CGraphFileDlg::kModeGraphicPage, nullptr);
  return {new CGraphFileWindow(parent, model, nullptr)};
}

std::optional<CString> RunGraphicFileWindow(wxWindow* parent, CGraphFileDlg& dialog, std::function<void(int)> help) {
  CGraphFileWindow window(parent, dialog, std::move(help));
  // ShowModal returns only when the dialog has ended, so the model is needed just for this call.
  // The path is copied into the result before the window is destroyed.
  if (window.ShowModal() != wxID_OK) return std::nullopt;
  return window.GetChosenPath();
}

// The makers are tried in turn and the first window made is returned; a null sends the page on to
// the next one. The last maker's answer is passed on as it is, null included. The window becomes a
// child of `parent`, which deletes it along with its other children.
wxWindow* MakeSheetPageWindow(wxWindow* parent, CObjectPropPage& page, const ObjectDialogCalls& calls) {
  if (auto* graphic = dynamic_cast<CObjectGraphicPage*>(&page)) return new CGraphicPageWindow(parent, *graphic, calls);
  if (wxWindow* text = MakeTextPageWindow(parent, page)) return text;
  if (wxWindow* percent = MakePercentPageWindow(parent, page)) return percent;
  if (wxWindow* line = MakeLinePageWindow(parent, page)) return line;
  if (wxWindow* effect = MakeEffectPageWindow(parent, page)) return effect;
  if (wxWindow* design = MakeTypePageWindow(parent, page)) return design;
  if (wxWindow* subpage = MakeSubpagePageWindow(parent, page)) return subpage;
  if (wxWindow* logic = MakeAnimationLogicWindow(parent, page)) return logic;
  if (wxWindow* video = MakeVideoPageWindow(parent, page)) return video;
  return MakeAppearancePageWindow(parent, page);
}

}  // namespace qv::windows

// The Remote Editor under a display: a handheld remote's project opened,
// the hard-key manager opened from the Tools menu (it comes as "Remote
// Editor"), a page picked in its tree, the page's text changed in the
// "Text" tab and a percent display's precision and percent sign in the
// "Percent" tab, OK as one undo step, and the compile (F12): the remote's
// data file carries the new text. The page commands under the tree:
// Rename through its dialog, New... through the frame's new-page dialog,
// Copy and Paste from the tree's context menu, Delete after its question.
// A page's "Image" tab (a built-in image chosen for an image object) and
// "List" tab (an item's text and page flip, the item count raised and the
// new item typed, Move Down) written on OK. The Remote Editor collapsed
// to its tree and picture with "<<" (OK and Help kept) and expanded again,
// its selected key rows kept. On the remote with a picture, the screen of the picture shows
// the shown page's layout.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/filectrl.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/choice.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "qvapp/app.h"
#include "qvapp/configtoollink.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/propstate.h"
#include "qvmodel/textstates.h"
#include "qvobjects/displays.h"
#include "qvobjects/panelimage.h"
#include "qvobjects/vscrolllist.h"
#include "qvsettings/registry.h"
#include "qvundo/actionhistory.h"
#include "qvwindows/hardbuttonmgrwindow.h"
#include "qvui/msgbox.h"
#include "qvwinmodels/commandtable.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
namespace fs = std::filesystem;

void WriteBitmap(const std::string& path, unsigned char red, unsigned char green, unsigned char blue);

class RemoteEditorUse : public SyntheticUserTest {
 protected:
  // The panel's built-in pictures "Fire16.bmp" and "Lamp16.bmp", in the
  // folder the device database names; the folder.
  std::string UseBuiltInImages() {
    const std::string images = File("builtin");
    WriteBitmap(images + "/Remote/Fire16.bmp", 0xE0, 0x40, 0x10);
    WriteBitmap(images + "/Remote/Lamp16.bmp", 0xF0, 0xE0, 0x30);
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Norvane Electronics Inc.\\Device Database", 0, nullptr, 0,
                             KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(key, "Built In Images", 0, REG_SZ, reinterpret_cast<const BYTE*>(images.c_str()),
                            static_cast<DWORD>(images.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
    return images;
  }
  // The page "Living" (the first) with the image "Icon" of 16 by 16 and
  // the list "Rooms" with its items, and the pages `others`.
  CPrjDoc* OpenIconAndListProject(const char* name, const char* listOptions, const std::vector<const char*>& items,
                                  const std::vector<const char*>& others = {}) {
    return OpenMadeProject(name, "ZDLX-4", [&](CPrjDoc& made) {
      CPrjItem* page = made.CreatePageItem("Living", FALSE);
      for (const char* other : others) made.CreatePageItem(other, FALSE);
      auto* icon = new CPanelImage(CRect(0, 0, 16, 16), TRUE);
      icon->SetObjectName("Icon");
      icon->SetHardKeyOptions("ImageSize=16x16;InactiveStateImage");
      icon->SetPageItem(page);
      EXPECT_EQ(page->AddObject(icon), 1);
      auto* rooms = new CVerticalScrollList(CRect(0, 20, 96, 120), TRUE);
      rooms->SetObjectName("Rooms");
      rooms->SetHardKeyOptions(listOptions);
      rooms->SetPageItem(page);
      for (const char* text : items) rooms->InsertListItem(-1)->m_strText = text;
      rooms->m_bLogicNumberStatic = 0;
      rooms->m_nTotalItems = static_cast<int>(items.size());
      EXPECT_EQ(page->AddObject(rooms), 1);
      made.MarkPageAsFirst(page);
    });
  }
  // A project of the character-display remote with the page "Living":
  // the text "Title" (its text editable in the tabs) and the percent
  // display "Volume"; saved and opened as a user opens it.
  CPrjDoc* OpenRemoteProject() {
    const std::string path = File("remote/Remote.qvp");
    fs::create_directories(fs::path(path).parent_path());
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    EXPECT_TRUE(made->NewProjectOfType(CString(path.c_str()), "ZDLX-4"));
    CPrjItem* page = made->CreatePageItem("Living", FALSE);
    auto* title = new CText(CRect(0, 0, 96, 16), TRUE);
    title->SetObjectName("Title");
    title->SetHardKeyOptions("InactiveStateText");
    title->GetInactivePropState(-1)->SetText("Lounge");
    title->SetPageItem(page);
    EXPECT_EQ(page->AddObject(title), 1);
    auto* volume = new CPercent(CRect(0, 32, 48, 48), TRUE);
    volume->SetObjectName("Volume");
    volume->SetPageItem(page);
    EXPECT_EQ(page->AddObject(volume), 1);
    EXPECT_TRUE(made->OnSaveDocument(CString(path.c_str())));
    DropProject(made);
    EXPECT_EQ(shell->OpenProjectFile(CString(path.c_str())), CQuorvelShell::kOpened);
    return shell->GetLastOpenedDocument();
  }
  // A project of the panel made by `fill`, saved under the name and
  // opened as a user opens it.
  CPrjDoc* OpenMadeProject(const char* name, const char* panel, const std::function<void(CPrjDoc&)>& fill) {
    const std::string path = File(std::string("remote/") + name);
    fs::create_directories(fs::path(path).parent_path());
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    EXPECT_TRUE(made->NewProjectOfType(CString(path.c_str()), panel));
    fill(*made);
    EXPECT_TRUE(made->OnSaveDocument(CString(path.c_str())));
    DropProject(made);
    EXPECT_EQ(shell->OpenProjectFile(CString(path.c_str())), CQuorvelShell::kOpened);
    CPrjDoc* project = shell->GetLastOpenedDocument();
    return project && WaitForActivePageView() ? project : nullptr;
  }
  // The manager opened from the Tools menu, once it is on the screen.
  wxDialog* OpenManager(CPrjDoc& project) {
    Choose(qv::windows::cmd::kHardButtonManager);
    wxDialog* manager = nullptr;
    EXPECT_TRUE(WaitUntil([&] {
      manager = qv::windows::FindHardButtonManager(project);
      return manager && OnScreen(manager);
    }));
    return manager;
  }
  static CDrawObj* FindObject(CPrjDoc& project, const char* page, const char* name) {
    CObjectIterator walk(project.FindPageByName(page)->GetObjectList());
    for (CDrawObj* object = walk.First(); object; object = walk.Next())
      if (object->GetObjectName() == name) return object;
    return nullptr;
  }
  // Clicks the notebook's tab of that caption.
  void ClickBookTab(wxNotebook* book, const wxString& caption) {
    ASSERT_NE(book, nullptr);
    int wanted = wxNOT_FOUND;
    for (size_t i = 0; i < book->GetPageCount(); ++i)
      if (book->GetPageText(i) == caption) wanted = static_cast<int>(i);
    ASSERT_NE(wanted, wxNOT_FOUND) << caption;
    wxPoint at(-1, -1);
    ASSERT_TRUE(WaitUntil([&] {
      for (int y = 4; y < 40 && at.x < 0; y += 3)
        for (int x = 2; x < book->GetClientSize().x && at.x < 0; x += 4)
          if (book->HitTest(wxPoint(x, y)) == wanted) at = wxPoint(x + 8, y + 4);
      return at.x >= 0;
    })) << caption;
    Click(book, at);
    ASSERT_TRUE(WaitUntil([&] { return book->GetSelection() == wanted; })) << caption;
    PumpUntilIdle();
  }
  static wxGrid* TabGrid(wxNotebook* book) {
    wxWindow* page = book->GetCurrentPage();
    return page ? dynamic_cast<wxGrid*>(page->FindWindow("m_tabGrid")) : nullptr;
  }
  // Every data file the compile wrote beside the project, read whole.
  std::string DataFiles() const {
    std::string all;
    for (const auto& entry : fs::recursive_directory_iterator(File("remote")))
      if (entry.path().extension() == ".bin") {
        std::ifstream in(entry.path(), std::ios::binary);
        all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
    return all;
  }
};

TEST_F(RemoteEditorUse, ATextEditedInTheTextTabIsInTheRemotesCompiledDataFile) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* remote = OpenRemoteProject();
  ASSERT_NE(remote, nullptr);
  ASSERT_TRUE(WaitForActivePageView());
  CDrawObj* title = nullptr;
  CPercentPropState* volume = nullptr;
  {
    CObjectIterator walk(remote->FindPageByName("Living")->GetObjectList());
    for (CDrawObj* object = walk.First(); object; object = walk.Next()) {
      if (object->GetObjectName() == "Title") title = object;
      if (object->GetObjectName() == "Volume")
        volume = dynamic_cast<CPercentPropState*>(object->GetInactivePropState(-1));
    }
  }
  ASSERT_NE(title, nullptr);
  ASSERT_NE(volume, nullptr);
  const int digits = volume->m_nDecimalDigits, symbol = volume->m_bShowSymbol;
  const int undoBefore = remote->GetUndoHistory()->GetUndoCount();

  Choose(qv::windows::cmd::kHardButtonManager);
  wxDialog* manager = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    manager = qv::windows::FindHardButtonManager(*remote);
    return manager && OnScreen(manager);
  }));
  EXPECT_EQ(manager->GetTitle(), "Remote Editor - Remote.qvp");
  auto* book = Child<wxNotebook>(*manager, "m_tabs");
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->GetPageCount(), 1u) << "the project level has the keys only";

  // The page: its Text and Percent tabs come after the keys.
  ClickTreeItem(qv::windows::HardButtonManagerTree(manager), "Living");
  ASSERT_TRUE(WaitUntil([&] { return book->GetPageCount() == 3; }));
  EXPECT_EQ(book->GetPageText(1), "Text");
  EXPECT_EQ(book->GetPageText(2), "Percent");

  ClickBookTab(book, "Text");
  wxGrid* text = TabGrid(book);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetRowLabelValue(0), "Title");
  EXPECT_EQ(text->GetColLabelValue(0), "Text");
  EXPECT_EQ(text->GetCellValue(0, 0), "Lounge");
  TypeIntoLongTextCell(text, 0, 0, "Kitchen", "remote-editor-text-popup.png");
  ASSERT_TRUE(WaitUntil([&] { return text->GetCellValue(0, 0) == "Kitchen"; })) << text->GetCellValue(0, 0);
  // Escape outside an edit leaves the manager open.
  m_sim.Char(WXK_ESCAPE);
  PumpUntilIdle();
  EXPECT_EQ(qv::windows::FindHardButtonManager(*remote), manager);
  Shoot(*manager, "remote-editor-text.png");
  EXPECT_EQ(title->GetInactivePropState(-1)->GetText(), "Lounge") << "written on OK";

  ClickBookTab(book, "Percent");
  wxGrid* percent = TabGrid(book);
  ASSERT_NE(percent, nullptr);
  EXPECT_EQ(percent->GetRowLabelValue(0), "Volume");
  EXPECT_FALSE(percent->IsColShown(0)) << "the range is never seen";
  EXPECT_EQ(percent->GetColLabelValue(1), "Precision");
  TypeIntoCell(percent, 0, 1, "9.12");
  ASSERT_TRUE(WaitUntil([&] { return percent->GetCellValue(0, 1) == "9.12"; })) << percent->GetCellValue(0, 1);
  ASSERT_TRUE(m_mouse.MoveTo(percent->GetGridWindow(), CellCentre(percent, 0, 2)));
  ASSERT_TRUE(m_mouse.Click(percent->GetGridWindow()));
  ASSERT_TRUE(WaitUntil([&] { return percent->GetCellValue(0, 2) == (symbol ? "" : "1"); }));
  Shoot(*manager, "remote-editor-percent.png");

  auto* ok = dynamic_cast<wxButton*>(manager->FindWindow(wxID_OK));
  ASSERT_NE(ok, nullptr);
  Click(ok);
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::FindHardButtonManager(*remote) == nullptr; }));
  EXPECT_EQ(title->GetInactivePropState(-1)->GetText(), "Kitchen");
  EXPECT_EQ(volume->m_nDecimalDigits, 2);
  EXPECT_EQ(volume->m_bShowSymbol, symbol ? 0 : 1);
  EXPECT_EQ(remote->GetUndoHistory()->GetUndoCount(), undoBefore + 1);

  // Saved (the compile asks for it first), then F12 on the page canvas
  // compiles; the data file carries the text.
  Choose(qv::windows::cmd::kSave);
  ASSERT_TRUE(WaitUntil([&] { return !remote->IsModified(); })) << Said();
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  Click(window, wxPoint(window->GetClientSize().x - 10, window->GetClientSize().y - 10));
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
  Press(WXK_F12);
  ASSERT_TRUE(WaitUntil([&] { return LogHas(" Successful ") || LogHas(" Failed ") || LogHas(" Canceled "); }, 60000));
  EXPECT_TRUE(LogHas("---------- Successful")) << Log() << Said();
  const std::string data = DataFiles();
  EXPECT_NE(data.find("Kitchen"), std::string::npos) << "the data file has " << data.size() << " bytes";
  EXPECT_EQ(data.find("Lounge"), std::string::npos);

  // Undo takes the page back.
  remote->Undo();
  EXPECT_EQ(title->GetInactivePropState(-1)->GetText(), "Lounge");
  EXPECT_EQ(volume->m_nDecimalDigits, digits);
}

TEST_F(RemoteEditorUse, PagesAreRenamedAddedCopiedPastedAndDeletedFromTheManager) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* remote = OpenRemoteProject();
  ASSERT_NE(remote, nullptr);
  ASSERT_TRUE(WaitForActivePageView());
  // The delete question is answered Yes.
  std::vector<std::string> boxes;
  const auto previous = qv::ui::SetMessageBoxPresenter([&](const qv::ui::MessageBoxRequest& request) {
    boxes.push_back(request.text.GetString());
    return (request.style & 0x0F) == MB_YESNO ? IDYES : IDOK;
  });
  Choose(qv::windows::cmd::kHardButtonManager);
  wxDialog* manager = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    manager = qv::windows::FindHardButtonManager(*remote);
    return manager && OnScreen(manager);
  }));
  auto* rename = Child<wxButton>(*manager, "m_renamePage");
  auto* remove = Child<wxButton>(*manager, "m_deletePage");
  ASSERT_NE(rename, nullptr);
  ASSERT_NE(remove, nullptr);
  EXPECT_TRUE(Child<wxButton>(*manager, "m_newPage")->IsShownOnScreen());
  // The project level: nothing to rename or delete.
  EXPECT_FALSE(rename->IsEnabled());
  EXPECT_FALSE(remove->IsEnabled());
  wxTreeCtrl* tree = qv::windows::HardButtonManagerTree(manager);
  ClickTreeItem(tree, "Living");
  ASSERT_TRUE(WaitUntil([&] { return rename->IsEnabled(); }));

  // Rename: the dialog takes the new name; the tree and the tabs follow.
  DialogHand renaming("Rename Page", [&](wxDialog& dialog) {
    Type(dynamic_cast<wxTextCtrl*>(dialog.FindWindow("m_newName")), "Lounge");
    Click(dialog.FindWindow(wxID_OK));
  });
  Click(rename);
  ASSERT_TRUE(WaitUntil([&] { return remote->FindPageByName("Lounge") != nullptr; })) << Said();
  EXPECT_TRUE(renaming.Seen());
  // New...: the page is named in its dialog and the manager shows it.
  {
    DialogHand naming("Enter New Page Name", [&](wxDialog& dialog) {
      Type(Child<wxTextCtrl>(dialog, "m_name"), "Porch");
      Click(dialog.FindWindow(wxID_OK));
    });
    Click(Child<wxButton>(*manager, "m_newPage"));
    ASSERT_TRUE(WaitUntil([&] { return naming.Seen() && remote->FindPageByName("Porch") != nullptr; }, 10000))
        << Said();
    ASSERT_TRUE(WaitUntil([&] { return tree->GetItemText(tree->GetSelection()) == "Porch"; }));
    ASSERT_NE(qv::windows::FindHardButtonManager(*remote), nullptr);
  }
  ClickTreeItem(tree, "Lounge");
  auto* book = Child<wxNotebook>(*manager, "m_tabs");
  ASSERT_TRUE(WaitUntil([&] { return book->GetPageCount() == 3; }));

  // Copy and Paste from the tree's context menu: a second page with the
  // same objects, shown with its tabs.
  const int before = remote->GetPageCount();
  for (int entry : {0, 1}) {
    wxRect rect;
    ASSERT_TRUE(tree->GetBoundingRect(tree->GetSelection(), rect, true));
    auto pending = std::make_shared<bool>(true);
    manager->Bind(wxEVT_MENU_OPEN, [this, pending, entry](wxMenuEvent& event) {
      event.Skip();
      if (!*pending) return;
      *pending = false;
      for (int i = 0; i <= entry; ++i) m_sim.Char(WXK_DOWN);
      m_sim.Char(WXK_RETURN);
    });
    ASSERT_TRUE(m_mouse.MoveTo(tree, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
    // A click while the last menu still holds the pointer is lost: it is
    // made again until the menu opens.
    for (int tries = 0; tries < 5 && *pending; ++tries) {
      m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
      WaitUntil([&] { return !*pending; }, 3000);
    }
    ASSERT_FALSE(*pending) << "menu " << entry;
    PumpUntilIdle();
  }
  ASSERT_TRUE(WaitUntil([&] { return remote->GetPageCount() == before + 1; })) << Said();
  ASSERT_TRUE(WaitUntil([&] {
    const wxString selected = tree->GetItemText(tree->GetSelection());
    return book->GetPageCount() == 3 && selected != "Lounge" && selected != "<Project-Level>";
  }));
  const wxString copy = tree->GetItemText(tree->GetSelection());
  Shoot(*manager, "remote-editor-pasted.png");

  // Delete: asked, then the page goes and the next one is shown.
  ASSERT_TRUE(WaitUntil([&] { return remove->IsEnabled(); }));
  Click(remove);
  ASSERT_TRUE(WaitUntil([&] { return remote->FindPageByName(copy.utf8_string().c_str()) == nullptr; })) << Said();
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(remote->GetPageCount(), before);
  Click(manager->FindWindow(wxID_OK));
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::FindHardButtonManager(*remote) == nullptr; }));
  qv::ui::SetMessageBoxPresenter(previous);
}

TEST_F(RemoteEditorUse, ANumberedRemotesTreeShowsPageNumbersAndItsMenuChangesThem) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* remote = OpenMadeProject("Numbered.qvp", "ZDLX-6", [](CPrjDoc& made) {
    const std::pair<const char*, int> pages[] = {{"Living", 12}, {"Den", 3}, {"Hall", 5}};
    for (const auto& [name, number] : pages) made.CreatePageItem(name, FALSE)->GetPageData()->m_nSlot = number;
    made.MarkPageAsFirst(made.FindPageByName("Living"));
  });
  ASSERT_NE(remote, nullptr);
  wxDialog* manager = OpenManager(*remote);
  ASSERT_NE(manager, nullptr);
  wxTreeCtrl* tree = qv::windows::HardButtonManagerTree(manager);
  auto texts = [&] {
    std::vector<std::string> shown;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
         item = tree->GetNextChild(tree->GetRootItem(), cookie))
      shown.push_back(tree->GetItemText(item).utf8_string());
    return shown;
  };
  EXPECT_EQ(texts(), (std::vector<std::string>{"Page 3 - Den", "Page 5 - Hall", "Page 12 - Living(First Page)"}));
  ClickTreeItem(tree, "Page 3 - Den");
  ASSERT_TRUE(WaitUntil([&] { return Child<wxButton>(*manager, "m_deletePage")->IsEnabled(); }));

  // The page's menu, picked by label (the pointer may light an entry).
  auto pick = [&](const wxString& label) {
    wxRect rect;
    ASSERT_TRUE(tree->GetBoundingRect(tree->GetSelection(), rect, true));
    auto pending = std::make_shared<bool>(true);
    auto labels = std::make_shared<std::vector<std::string>>();
    manager->Bind(wxEVT_MENU_OPEN, [this, pending, labels, label](wxMenuEvent& event) {
      event.Skip();
      if (!*pending || !event.GetMenu()) return;
      *pending = false;
      wxMenu* menu = event.GetMenu();
      // The keys pass over the entries that are greyed.
      int steps = 0;
      bool found = false;
      for (wxMenuItem* item : menu->GetMenuItems()) {
        labels->push_back(item->GetItemLabelText().utf8_string());
        if (found || !item->IsEnabled()) continue;
        ++steps;
        found = item->GetItemLabelText() == label;
      }
      if (!found) {
        m_sim.Char(WXK_ESCAPE);
        return;
      }
      for (int i = 0; i < steps; ++i) m_sim.Char(WXK_DOWN);
      m_sim.Char(WXK_RETURN);
    });
    ASSERT_TRUE(m_mouse.MoveTo(tree, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
    for (int tries = 0; tries < 5 && *pending; ++tries) {
      m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
      WaitUntil([&] { return !*pending; }, 3000);
    }
    ASSERT_FALSE(*pending) << label;
    EXPECT_EQ(*labels, (std::vector<std::string>{"Mark Page as First", "Change Page Number", "Don't Compile", "Copy",
                                                 "Paste", "Set Page Returnable"}));
    PumpUntilIdle();
  };
  // Change Page Number: the free numbers offered, the second taken.
  std::vector<std::string> offered;
  DialogHand numbering("Page Number", [&](wxDialog& dialog) {
    auto* numbers = Child<wxChoice>(dialog, "m_number");
    ASSERT_NE(numbers, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return OnScreen(numbers); }));
    for (unsigned i = 0; i < 3 && i < numbers->GetCount(); ++i) offered.push_back(numbers->GetString(i).utf8_string());
    Shoot(dialog, "remote-editor-page-number.png");
    Pick(numbers, "6");
    Click(dialog.FindWindow(wxID_OK));
  });
  pick("Change Page Number");
  ASSERT_TRUE(WaitUntil([&] { return numbering.Seen() && !ShownDialog("Page Number"); }));
  EXPECT_EQ(offered, (std::vector<std::string>{"4", "6", "7"}));
  ASSERT_TRUE(WaitUntil([&] { return remote->FindPageByName("Den")->GetPageData()->m_nSlot == 6; }));
  EXPECT_EQ(texts(), (std::vector<std::string>{"Page 5 - Hall", "Page 6 - Den", "Page 12 - Living(First Page)"}));
  EXPECT_EQ(tree->GetItemText(tree->GetSelection()), "Page 6 - Den");
  // Mark Page as First: the mark moves to it.
  pick("Mark Page as First");
  ASSERT_TRUE(WaitUntil([&] { return remote->GetFirstPageName() == "Den"; }));
  EXPECT_EQ(texts(), (std::vector<std::string>{"Page 5 - Hall", "Page 6 - Den(First Page)", "Page 12 - Living"}));
  Shoot(*manager, "remote-editor-numbered-tree.png");
  // Set Page Returnable and Don't Compile on another page.
  ClickTreeItem(tree, "Page 5 - Hall");
  CPageData& hall = *remote->FindPageByName("Hall")->GetPageData();
  ASSERT_EQ(hall.m_bReturnable, 1);
  pick("Set Page Returnable");
  ASSERT_TRUE(WaitUntil([&] { return hall.m_bReturnable == 0; }));
  pick("Don't Compile");
  ASSERT_TRUE(WaitUntil([&] { return hall.m_bCompile == 0; }));
  Click(manager->FindWindow(wxID_OK));
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::FindHardButtonManager(*remote) == nullptr; }));
}

// A 16 by 16 picture in 24 bits, one colour, as a BMP file.
void WriteBitmap(const std::string& path, unsigned char red, unsigned char green, unsigned char blue) {
  fs::create_directories(fs::path(path).parent_path());
  std::string file(54, '\0');
  auto put = [&](size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) file[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  const uint32_t pixels = 16 * 16 * 3;
  file[0] = 'B';
  file[1] = 'M';
  put(2, 54 + pixels, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, 16, 4);
  put(22, 16, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  put(34, pixels, 4);
  for (uint32_t i = 0; i < 16 * 16; ++i)
    file += std::string{static_cast<char>(blue), static_cast<char>(green), static_cast<char>(red)};
  std::ofstream(path, std::ios::binary) << file;
}

TEST_F(RemoteEditorUse, AnImageAndTheItemsOfAListAreEditedInTheirTabsAndWrittenOnOk) {
  MakeFrame();
  SizeFrame(1280, 900);
  UseBuiltInImages();
  // The page "Living" with the image "Icon" and the list "Rooms" of two
  // items; the page "Kitchen" to flip to.
  CPrjDoc* remote = OpenIconAndListProject("Lists.qvp", "", {"Hall", "Den"}, {"Kitchen"});
  ASSERT_NE(remote, nullptr);
  CDrawObj* icon = FindObject(*remote, "Living", "Icon");
  auto* rooms = dynamic_cast<CVerticalScrollList*>(FindObject(*remote, "Living", "Rooms"));
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(rooms, nullptr);
  wxDialog* manager = OpenManager(*remote);
  ASSERT_NE(manager, nullptr);
  auto* book = Child<wxNotebook>(*manager, "m_tabs");
  ASSERT_NE(book, nullptr);
  ClickTreeItem(qv::windows::HardButtonManagerTree(manager), "Living");
  ASSERT_TRUE(WaitUntil([&] { return book->GetPageCount() == 3; }));
  EXPECT_EQ(book->GetPageText(1), "Image");
  EXPECT_EQ(book->GetPageText(2), "List");

  // Image: the panel's "Fire" in the image's size.
  ClickBookTab(book, "Image");
  wxGrid* image = TabGrid(book);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetRowLabelValue(0), "Icon");
  EXPECT_EQ(image->GetColLabelValue(0), "Image");
  EXPECT_EQ(image->GetCellValue(0, 0), "<None>");
  // The cell's list: the mouse over an entry shows its picture beside the
  // list, "<None>" shows none; "Fire" taken with the keys.
  ASSERT_TRUE(m_mouse.MoveTo(image->GetGridWindow(), CellCentre(image, 0, 0)));
  ASSERT_TRUE(m_mouse.Click(image->GetGridWindow()));
  ASSERT_TRUE(WaitUntil([&] { return image->GetGridCursorRow() == 0 && image->GetGridCursorCol() == 0; }));
  PumpUntilIdle();
  wxListBox* entries = nullptr;
  auto listShown = [&] {
    entries = dynamic_cast<wxListBox*>(image->GetGridWindow()->FindWindow("m_imageList"));
    return entries && entries->IsShownOnScreen() && wxWindow::FindFocus() == entries;
  };
  if (!listShown()) m_sim.Char(WXK_RETURN);
  ASSERT_TRUE(WaitUntil(listShown));
  EXPECT_EQ(entries->GetString(0), "<None>");
  const int fire = entries->FindString("Fire");
  ASSERT_NE(fire, wxNOT_FOUND);
  auto entryCentre = [&](int entry) {
    // The entries stand one below the other, as high as the list's
    // height shared by what it shows.
    const int row = entries->GetCharHeight() + 6;
    wxPoint at(entries->GetClientSize().x / 3, row / 2);
    for (int y = 1; y < entries->GetClientSize().y; ++y)
      if (entries->HitTest(wxPoint(at.x, y)) == entry) return wxPoint(at.x, y + 3);
    return at;
  };
  // (The list's own view stands a pixel inside it: the pointer is moved
  // there and the preview waited for, a pixel away and back until it
  // comes.)
  auto hover = [&](int entry, const std::function<bool()>& shown) {
    const wxPoint at = entries->ClientToScreen(entryCentre(entry));
    for (int tries = 0; tries < 10; ++tries) {
      m_sim.MouseMove(at);
      if (WaitUntil(shown, 1000)) return true;
      m_sim.MouseMove(at + wxPoint(1, 0));
    }
    return false;
  };
  ASSERT_TRUE(hover(fire, [&] { return qv::windows::HardButtonManagerImagePreview(manager).EndsWith("Fire16.bmp"); }))
      << qv::windows::HardButtonManagerImagePreview(manager);
  Shoot(*manager, "remote-editor-image-preview.png");
  ASSERT_TRUE(hover(0, [&] { return qv::windows::HardButtonManagerImagePreview(manager).empty(); }));
  for (int i = entries->GetSelection(); i < fire; ++i) m_sim.Char(WXK_DOWN);
  ASSERT_TRUE(WaitUntil([&] { return entries->GetSelection() == fire; }));
  m_sim.Char(WXK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return image->GetCellValue(0, 0) == "Fire"; })) << image->GetCellValue(0, 0);
  EXPECT_TRUE(qv::windows::HardButtonManagerImagePreview(manager).empty());
  Shoot(*manager, "remote-editor-image.png");

  // List: the second item's text and page flip, then a third item.
  ClickBookTab(book, "List");
  wxGrid* list = TabGrid(book);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetColLabelValue(1), "Text");
  EXPECT_EQ(list->GetCellValue(1, 1), "Den");
  EXPECT_FALSE(list->IsReadOnly(1, 1));
  EXPECT_TRUE(list->IsReadOnly(2, 1)) << "past the count";
  TypeIntoCell(list, 1, 1, "Study");
  ASSERT_TRUE(WaitUntil([&] { return list->GetCellValue(1, 1) == "Study"; })) << list->GetCellValue(1, 1);
  TypeIntoCell(list, 1, 3, "Kitchen");
  ASSERT_TRUE(WaitUntil([&] { return list->GetCellValue(1, 3) == "Kitchen"; })) << list->GetCellValue(1, 3);
  auto* count = Child<wxComboBox>(*manager, "m_listItemCount");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->GetValue(), "2");
  // Into its text, away from its drop-down button.
  Click(count, wxPoint(12, count->GetSize().y / 2));
  ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == count; }));
  m_sim.Char('a', wxMOD_CONTROL);
  m_sim.Text("3");
  m_sim.Char(WXK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return !list->IsReadOnly(2, 1); }));
  TypeIntoCell(list, 2, 1, "Attic");
  ASSERT_TRUE(WaitUntil([&] { return list->GetCellValue(2, 1) == "Attic"; })) << list->GetCellValue(2, 1);
  // Move Down takes the first item below the second.
  auto* moveDown = Child<wxButton>(*manager, "m_listMoveDown");
  ASSERT_NE(moveDown, nullptr);
  ASSERT_TRUE(m_mouse.MoveTo(list->GetGridWindow(), CellCentre(list, 0, 1)));
  ASSERT_TRUE(m_mouse.Click(list->GetGridWindow()));
  ASSERT_TRUE(WaitUntil([&] { return moveDown->IsEnabled(); }));
  Click(moveDown);
  ASSERT_TRUE(WaitUntil([&] { return list->GetCellValue(0, 1) == "Study"; })) << list->GetCellValue(0, 1);
  EXPECT_EQ(list->GetCellValue(1, 1), "Hall");
  EXPECT_EQ(list->GetCellValue(0, 3), "Kitchen") << "the page flip moves with its item";
  Shoot(*manager, "remote-editor-list.png");
  EXPECT_EQ(rooms->GetListItemCount(), 2) << "written on OK";

  Click(manager->FindWindow(wxID_OK));
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::FindHardButtonManager(*remote) == nullptr; }));
  EXPECT_NE(icon->GetInactivePropState(0)->GetImageName().Find("Fire16.bmp"), -1)
      << icon->GetInactivePropState(0)->GetImageName().GetString();
  ASSERT_EQ(rooms->GetListItemCount(), 3);
  EXPECT_EQ(rooms->GetListItem(0)->m_strText, "Study");
  EXPECT_EQ(rooms->GetListItem(0)->m_strPageFlip, "Kitchen");
  EXPECT_EQ(rooms->GetListItem(1)->m_strText, "Hall");
  EXPECT_EQ(rooms->GetListItem(2)->m_strText, "Attic");
  EXPECT_EQ(rooms->m_nTotalItems, 3);
  // One undo step takes it all back.
  remote->Undo();
  EXPECT_EQ(rooms->m_nTotalItems, 2);
  EXPECT_EQ(icon->GetInactivePropState(0)->GetImageName(), "");
}

// The configuration tool driving the program hears which item of the
// List tab the designer's selection stands on, and that nothing is
// selected once the selection is past the items.
class SelectionTool : public CConfigToolLink {
 public:
  explicit SelectionTool(std::vector<std::string>& lines) : m_lines(lines) {}
  void NotifyBusyStateChanged(BOOL) override {}
  void NotifyHideFunctionDialog() override {}
  void NotifyShowFunctionDialog(int) override {}
  BOOL IsFunctionDialogHidden() const override { return FALSE; }
  void NotifyObjectSelected(CObject* item, BOOL, int) override {
    auto* entry = dynamic_cast<CVerticalScrollListChildItem*>(item);
    m_lines.push_back(entry ? "item " + std::string(entry->m_strText) : std::string("other"));
  }
  void NotifyNoObjectSelected(int) override { m_lines.push_back("nothing"); }

 private:
  std::vector<std::string>& m_lines;
};

TEST_F(RemoteEditorUse, WhileTheToolDrivesTheProgramTheListTabsSelectionPastTheItemsSelectsNothing) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* remote = OpenIconAndListProject("Chosen.qvp", "", {"Hall", "Den"});
  ASSERT_NE(remote, nullptr);
  std::vector<std::string> heard;
  GetQuorvelApp().SetConfigToolLink(std::make_unique<SelectionTool>(heard));
  GetQuorvelApp().SetWizardMode(TRUE);
  struct Detach {
    ~Detach() {
      GetQuorvelApp().SetWizardMode(FALSE);
      GetQuorvelApp().SetConfigToolLink(nullptr);
    }
  } detach;
  wxDialog* manager = OpenManager(*remote);
  ASSERT_NE(manager, nullptr);
  auto* book = Child<wxNotebook>(*manager, "m_tabs");
  ASSERT_NE(book, nullptr);
  ClickTreeItem(qv::windows::HardButtonManagerTree(manager), "Living");
  ASSERT_TRUE(WaitUntil([&] { return book->GetPageCount() == 3; }));
  ClickBookTab(book, "List");
  wxGrid* list = TabGrid(book);
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(m_mouse.MoveTo(list->GetGridWindow(), CellCentre(list, 0, 1)));
  ASSERT_TRUE(m_mouse.Click(list->GetGridWindow()));
  ASSERT_TRUE(WaitUntil([&] { return list->GetGridCursorRow() == 0; }));
  PumpUntilIdle();
  heard.clear();
  // Down to the second item, then past the items.
  m_sim.Char(WXK_DOWN);
  ASSERT_TRUE(WaitUntil([&] { return list->GetGridCursorRow() == 1; }));
  EXPECT_TRUE(WaitUntil([&] { return !heard.empty() && heard.back() == "item Den"; })) << heard.size();
  m_sim.Char(WXK_DOWN);
  ASSERT_TRUE(WaitUntil([&] { return list->GetGridCursorRow() == 2; }));
  EXPECT_TRUE(WaitUntil([&] { return !heard.empty() && heard.back() == "nothing"; }))
      << (heard.empty() ? std::string() : heard.back());
  Shoot(*manager, "remote-editor-list-past-the-items.png");
  // While the tool drives the program the manager closes with OK alone.
  Click(manager->FindWindow(wxID_OK));
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::FindHardButtonManager(*remote) == nullptr; }));
}

TEST_F(RemoteEditorUse, TheEditorCollapsesToItsTreeAndPictureAndExpandsWithItsKeyRowsSelected) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* remote = OpenRemoteProject();
  ASSERT_NE(remote, nullptr);
  ASSERT_TRUE(WaitForActivePageView());
  wxDialog* manager = OpenManager(*remote);
  ASSERT_NE(manager, nullptr);
  // The tabs stand to the right of the picture; OK alone, where Cancel was.
  auto* pictures = Child<wxSplitterWindow>(*manager, "m_pictureSplitter");
  ASSERT_NE(pictures, nullptr);
  EXPECT_EQ(pictures->GetSplitMode(), wxSPLIT_VERTICAL);
  EXPECT_FALSE(manager->FindWindow(wxID_CANCEL)->IsShown());
  EXPECT_TRUE(manager->FindWindow(wxID_OK)->IsShownOnScreen());
  // Key 2 selected at its label.
  wxGrid* grid = qv::windows::HardButtonManagerGrid(manager);
  ASSERT_TRUE(
      m_mouse.MoveTo(grid->GetGridRowLabelWindow(), wxPoint(grid->GetRowLabelSize() / 2, CellCentre(grid, 1, 0).y)));
  ASSERT_TRUE(m_mouse.Click(grid->GetGridRowLabelWindow()));
  ASSERT_TRUE(WaitUntil([&] { return grid->IsInSelection(1, 0); }));

  auto* collapse = Child<wxButton>(*manager, "m_collapse");
  ASSERT_NE(collapse, nullptr);
  ASSERT_TRUE(collapse->IsShownOnScreen());
  EXPECT_EQ(collapse->GetLabel(), "<<");
  const int width = manager->GetSize().x;
  Click(collapse);
  ASSERT_TRUE(WaitUntil([&] { return collapse->GetLabel() == ">>" && manager->GetSize().x < width - 100; }))
      << manager->GetSize().x;
  EXPECT_FALSE(pictures->IsSplit());
  // OK and Help stay to be seen and clicked, beside ">>".
  for (wxWindow* button : {manager->FindWindow(wxID_OK), manager->FindWindow(wxID_HELP)}) {
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsShownOnScreen()) << button->GetLabel();
    EXPECT_FALSE(button->GetScreenRect().Intersects(collapse->GetScreenRect())) << button->GetLabel();
    EXPECT_TRUE(manager->GetScreenRect().Contains(button->GetScreenRect())) << button->GetLabel();
  }
  EXPECT_TRUE(qv::windows::HardButtonManagerTree(manager)->IsShownOnScreen());
  Shoot(*manager, "remote-editor-collapsed.png");

  Click(collapse);
  ASSERT_TRUE(WaitUntil([&] { return collapse->GetLabel() == "<<" && manager->GetSize().x == width; }))
      << manager->GetSize().x;
  EXPECT_TRUE(pictures->IsSplit());
  EXPECT_TRUE(manager->FindWindow(wxID_OK)->IsShownOnScreen());
  EXPECT_TRUE(grid->IsInSelection(1, 0)) << "the key row stays selected";
  EXPECT_FALSE(grid->IsInSelection(0, 0));
  Shoot(*manager, "remote-editor-expanded.png");
  Click(manager->FindWindow(wxID_OK));
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::FindHardButtonManager(*remote) == nullptr; }));
}

TEST_F(RemoteEditorUse, ThePictureOfTheRemoteShowsThePageLayoutOfTheShownPage) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* remote = OpenMadeProject("Pictured.qvp", "ZDLX-5", [](CPrjDoc& made) {
    CPrjItem* page = made.CreatePageItem("Living", FALSE);
    page->GetPageData()->m_nLayoutIndex = 1;
    made.MarkPageAsFirst(page);
  });
  ASSERT_NE(remote, nullptr);
  wxDialog* manager = OpenManager(*remote);
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(qv::windows::HardButtonManagerKeyImage(manager), nullptr) << "the remote's picture";
  EXPECT_EQ(qv::windows::HardButtonManagerPagePreview(manager), "") << "the project level has none";
  ClickTreeItem(qv::windows::HardButtonManagerTree(manager), "Living");
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::HardButtonManagerPagePreview(manager).EndsWith("/ZDLX5Main.png"); }))
      << qv::windows::HardButtonManagerPagePreview(manager);
  // The preview fills the picture's screen: its colour there is the
  // layout's (the title bar at the top of the screen).
  wxWindow* picture = qv::windows::HardButtonManagerKeyImage(manager);
  const wxRect screen = qv::windows::HardButtonManagerPageScreen(manager);
  ASSERT_FALSE(screen.IsEmpty());
  ASSERT_TRUE(screen.GetRight() < picture->GetClientSize().x && screen.GetBottom() < picture->GetClientSize().y);
  Shoot(*manager, "remote-editor-page-preview.png");
  const wxImage shot = SettledShot(ScreenPlaceOf(picture));
  const wxPoint title = screen.GetTopLeft() + wxPoint(screen.width / 2, 2);
  EXPECT_LT(shot.GetRed(title.x, title.y), 80);
  EXPECT_GT(shot.GetBlue(title.x, title.y), 100) << "the layout's blue title bar";
  // Back at the project level the screen is empty again.
  ClickTreeItem(qv::windows::HardButtonManagerTree(manager), "<Project-Level>");
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::HardButtonManagerPagePreview(manager).empty(); }));
  Click(manager->FindWindow(wxID_OK));
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::FindHardButtonManager(*remote) == nullptr; }));
}

}  // namespace

// "Image Lists..." under the Image tab: the image key's list chosen among
// the panel's, its pictures shown in the frame strip, one picture removed
// with the strip's "--", a built-in picture browsed for and appended with
// Ctrl+A (the strip's "+"), and OK asks for the new list's name in "Save
// As"; the key shows the new user list and takes its file on the manager's OK.
TEST_F(RemoteEditorUse, AnImageKeysListIsChangedInImageListsAndSavedAsANewList) {
  MakeFrame();
  SizeFrame(1280, 900);
  const std::string images = UseBuiltInImages();
  // The library's folder of the key's size, where browsing starts.
  WriteBitmap(images + "/Common/16x16/Lamp16.bmp", 0xF0, 0xE0, 0x30);
  fs::create_directories(images + "/Common/AO Files");
  std::ofstream(images + "/Common/AO Files/~Fire.ao", std::ios::binary)
      << "[Image Props]\r\nMax=3\r\nTotal=3\r\n[Images List]\r\n1=Fire16.bmp\r\n2=Lamp16.bmp\r\n3=Fire16.bmp\r\n"
         "[SubFolder]\r\nDir=Remote\r\n[Display Image]\r\nSize=16x16\r\nDisplay=Fire16.bmp\r\n";
  ::setenv("XDG_DATA_HOME", File("data").c_str(), 1);
  struct Unset {
    ~Unset() { ::unsetenv("XDG_DATA_HOME"); }
  } unset;
  CPrjDoc* remote = OpenIconAndListProject("Keys.qvp", "ImageSize=16x16", {"Hall"});
  ASSERT_NE(remote, nullptr);
  CDrawObj* icon = FindObject(*remote, "Living", "Icon");
  auto* rooms = dynamic_cast<CVerticalScrollList*>(FindObject(*remote, "Living", "Rooms"));
  ASSERT_NE(rooms, nullptr);
  ASSERT_NE(icon, nullptr);
  wxDialog* manager = OpenManager(*remote);
  ASSERT_NE(manager, nullptr);
  auto* book = Child<wxNotebook>(*manager, "m_tabs");
  ASSERT_NE(book, nullptr);
  ClickTreeItem(qv::windows::HardButtonManagerTree(manager), "Living");
  ASSERT_TRUE(WaitUntil([&] { return book->GetPageCount() >= 2; }));
  ClickBookTab(book, "Image");
  wxGrid* image = TabGrid(book);
  ASSERT_NE(image, nullptr);
  auto* lists = dynamic_cast<wxButton*>(book->GetCurrentPage()->FindWindow("m_imageLists"));
  ASSERT_NE(lists, nullptr);
  // The image object's row takes lists: the button follows its cell.
  ASSERT_TRUE(m_mouse.MoveTo(image->GetGridWindow(), CellCentre(image, 0, 0)));
  ASSERT_TRUE(m_mouse.Click(image->GetGridWindow()));
  ASSERT_TRUE(WaitUntil([&] { return lists->IsEnabled(); }));
  // The cell's own drop-down, when the click opened it, is left with
  // Escape.
  PumpUntilIdle();
  m_sim.Char(WXK_ESCAPE);
  ASSERT_TRUE(WaitUntil([&] {
    wxWindow* dropDown = image->GetGridWindow()->FindWindow("m_imageList");
    return !dropDown || !dropDown->IsShown();
  }));
  PumpUntilIdle();

  DialogHand saveAs("Save As", [&](wxDialog& dialog) {
    auto* name = dynamic_cast<wxTextCtrl*>(dialog.FindWindow("m_listName"));
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return OnScreen(name); }));
    EXPECT_EQ(name->GetValue(), "") << "a built-in list's name is not offered";
    Type(name, "Mine");
    Shoot(dialog, "image-lists-save-as.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  DialogHand chooser("Image Lists", [&](wxDialog& dialog) {
    auto* choice = dynamic_cast<wxChoice*>(dialog.FindWindow("m_listChoice"));
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return OnScreen(choice); }));
    EXPECT_EQ(choice->GetStringSelection(), "None");
    wxWindow* strip = dialog.FindWindow("m_frameStrip");
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->IsShown()) << "no list, no strip";
    EXPECT_FALSE(dialog.FindWindow("m_browse")->IsEnabled());
    Pick(choice, "(Built-In) Fire");
    auto* frames = dynamic_cast<wxChoice*>(strip->FindWindow("m_frameList"));
    auto* total = dynamic_cast<wxStaticText*>(strip->FindWindow("m_totalLabel"));
    ASSERT_NE(frames, nullptr);
    ASSERT_NE(total, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return strip->IsShownOnScreen() && frames->GetCount() == 3; }));
    EXPECT_EQ(frames->GetString(1), "Lamp16.bmp");
    EXPECT_TRUE(dialog.FindWindow("m_browse")->IsEnabled());
    EXPECT_TRUE(total->GetLabel().StartsWith("Total images: 3")) << total->GetLabel();
    Shoot(dialog, "image-lists.png");
    // The second picture picked and removed.
    Click(strip->FindWindow("m_thumb1"));
    auto* current = dynamic_cast<wxStaticText*>(strip->FindWindow("m_currentLabel"));
    ASSERT_TRUE(WaitUntil([&] { return current->GetLabel() == "Current Frame: 2"; })) << current->GetLabel();
    Click(strip->FindWindow("m_remove"));
    ASSERT_TRUE(WaitUntil([&] { return frames->GetCount() == 2; }));
    EXPECT_TRUE(total->GetLabel().StartsWith("Total images: 2")) << total->GetLabel();
    EXPECT_EQ(frames->GetString(1), "Fire16.bmp");
    Shoot(dialog, "image-lists-removed.png");
    // A built-in picture of the key's size browsed for in the graphic
    // file dialog (it opens in the library's folder of that size), then
    // appended.
    wxString folderShown;
    DialogHand open("Open", [&](wxDialog& files) {
      auto* list = dynamic_cast<wxFileCtrl*>(files.FindWindow("m_fileList"));
      ASSERT_NE(list, nullptr);
      ASSERT_TRUE(WaitUntil([&] { return OnScreen(list); }));
      folderShown = list->GetDirectory();
      wxArrayString picked;
      ASSERT_TRUE(WaitUntil(
          [&] {
            // The second row, below "..", is the folder's one picture.
            m_sim.MouseMove(list->ClientToScreen(wxPoint(list->GetClientSize().x * 2 / 3, 78)));
            m_sim.MouseClick();
            PumpUntilIdle();
            picked.clear();
            list->GetPaths(picked);
            return picked.size() == 1;
          },
          5000));
      Click(files.FindWindow(wxID_OK));
    });
    Click(dialog.FindWindow("m_browse"));
    ASSERT_TRUE(WaitUntil([&] { return open.Seen() && !ShownDialog("Open"); }));
    EXPECT_EQ(folderShown, wxString(images + "/Common/16x16"));
    auto* chosen = dynamic_cast<wxListBox*>(dialog.FindWindow("m_newSelections"));
    ASSERT_NE(chosen, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return chosen->GetCount() == 1; }));
    EXPECT_EQ(chosen->GetString(0), "Lamp16.bmp");
    EXPECT_TRUE(dialog.FindWindow("m_clear")->IsEnabled());
    Shoot(dialog, "image-lists-browsed.png");
    // Ctrl+A is "+".
    EXPECT_TRUE(strip->FindWindow("m_append")->IsEnabled());
    m_sim.Char('a', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([&] { return frames->GetCount() == 3 && chosen->GetCount() == 0; }));
    EXPECT_EQ(frames->GetString(2), "Lamp16.bmp");
    EXPECT_EQ(current->GetLabel(), "Current Frame: 3");
    EXPECT_FALSE(dialog.FindWindow("m_clear")->IsEnabled());
    Click(dialog.FindWindow(wxID_OK));
  });
  Click(lists);
  ASSERT_TRUE(WaitUntil([&] { return chooser.Seen() && saveAs.Seen() && !ShownDialog("Image Lists"); }));
  const std::string saved = File("data") + "/Norvane/Quorvel/AO User Lists/Mine.ao";
  ASSERT_TRUE(fs::exists(saved));
  std::ifstream in(saved, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text,
            "[SubFolder]\r\nDir=Remote\r\n[Image Props]\r\nMax=3\r\nTotal=3\r\n[Display Image]\r\nSize=16x16\r\n"
            "Display=Fire16.bmp\r\n[Images List]\r\n1=Fire16.bmp\r\n2=Fire16.bmp\r\n3=Lamp16.bmp\r\n");
  ASSERT_TRUE(WaitUntil([&] { return image->GetCellValue(0, 0) == "(Image List*) Mine"; }))
      << image->GetCellValue(0, 0);
  Shoot(*manager, "remote-editor-image-list.png");

  // The List tab's item: the panel's list taken as it is (OK without a
  // change asks for no name).
  ClickBookTab(book, "List");
  wxGrid* items = TabGrid(book);
  ASSERT_NE(items, nullptr);
  auto* itemLists = dynamic_cast<wxButton*>(book->GetCurrentPage()->FindWindow("m_imageLists"));
  ASSERT_NE(itemLists, nullptr);
  ASSERT_TRUE(m_mouse.MoveTo(items->GetGridWindow(), CellCentre(items, 0, 1)));
  ASSERT_TRUE(m_mouse.Click(items->GetGridWindow()));
  ASSERT_TRUE(WaitUntil([&] { return itemLists->IsEnabled(); }));
  PumpUntilIdle();
  DialogHand itemChooser("Image Lists", [&](wxDialog& dialog) {
    auto* choice = dynamic_cast<wxChoice*>(dialog.FindWindow("m_listChoice"));
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return OnScreen(choice); }));
    EXPECT_EQ(choice->GetString(2), "Mine") << "the user's new list is offered";
    Pick(choice, "(Built-In) Fire");
    ASSERT_TRUE(WaitUntil([&] { return dialog.FindWindow("m_frameStrip")->IsShownOnScreen(); }));
    Click(dialog.FindWindow(wxID_OK));
  });
  Click(itemLists);
  ASSERT_TRUE(WaitUntil([&] { return itemChooser.Seen() && !ShownDialog("Image Lists"); }));
  ASSERT_TRUE(WaitUntil([&] { return items->GetCellValue(0, 0) == "(Image List) Fire"; })) << items->GetCellValue(0, 0);
  Shoot(*manager, "remote-editor-list-image-list.png");
  Click(manager->FindWindow(wxID_OK));
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::FindHardButtonManager(*remote) == nullptr; }));
  EXPECT_EQ(icon->GetInactivePropState(0)->GetImageName(), CString(saved.c_str()));
  EXPECT_NE(rooms->GetListItem(0)->GetIconName(0).Find("~Fire.ao"), -1)
      << rooms->GetListItem(0)->GetIconName(0).GetString();
  EXPECT_NE(remote->FindImageList("~Fire.ao"), nullptr) << "the project loads the list";
}

namespace {

// The label as drawn (the mnemonic marks taken out).
wxString Drawn(const wxString& label) { return wxControl::RemoveMnemonics(label); }

// Every shown label, check box and button of the window whose text is
// wider or taller than the control it is drawn in: "name: text".
void CollectClipped(wxWindow& window, std::vector<std::string>& clipped) {
  for (wxWindow* child : window.GetChildren()) {
    if (!child->IsShown()) continue;
    CollectClipped(*child, clipped);
    int extra = 0;
    if (dynamic_cast<wxCheckBox*>(child))
      extra = 16;  // the box before the text
    else if (!dynamic_cast<wxButton*>(child) && !dynamic_cast<wxStaticText*>(child))
      continue;
    const wxString text = Drawn(child->GetLabel());
    if (text.empty()) continue;
    const wxSize need = child->GetTextExtent(text);
    const wxSize have = child->GetClientSize();
    if (need.x + extra > have.x || need.y > have.y)
      clipped.push_back((child->GetName() + ": " + text).utf8_string() + " (" + std::to_string(need.x + extra) +
                        " wide in " + std::to_string(have.x) + ")");
  }
}

// The column labels of a grid that do not fit their columns, line by line.
void CollectClippedColumns(wxGrid& grid, std::vector<std::string>& clipped) {
  wxClientDC dc(grid.GetGridColLabelWindow());
  dc.SetFont(grid.GetLabelFont());
  for (int col = 0; col < grid.GetNumberCols(); ++col) {
    if (!grid.IsColShown(col)) continue;
    wxArrayString lines = wxSplit(grid.GetColLabelValue(col), '\n', 0);
    int lineHeight = 0;
    for (const wxString& line : lines) {
      const wxSize need = dc.GetTextExtent(line);
      lineHeight = std::max(lineHeight, need.y);
      // The label is drawn two pixels in from each side of its column.
      if (need.x + 4 > grid.GetColSize(col))
        clipped.push_back("column " + grid.GetColLabelValue(col).utf8_string() + " (" + std::to_string(need.x) +
                          " wide in " + std::to_string(grid.GetColSize(col)) + ")");
    }
    if (lineHeight * static_cast<int>(lines.size()) > grid.GetColLabelSize())
      clipped.push_back("column " + grid.GetColLabelValue(col).utf8_string() + " (too low)");
  }
}

// On the project level and on a page, in the size the editor opens with:
// no text of the editor is cut, the key grid's column labels fit their
// columns, and "<<" leaves OK and Help to be seen and clicked.
TEST_F(RemoteEditorUse, NoTextOfTheEditorIsCutAndItsButtonsStandApart) {
  MakeFrame();
  SizeFrame(1280, 900);
  // The remote with a picture, which takes the middle of the editor.
  CPrjDoc* remote = OpenMadeProject("Texts.qvp", "ZDLX-5",
                                    [](CPrjDoc& made) { made.MarkPageAsFirst(made.CreatePageItem("Living", FALSE)); });
  ASSERT_NE(remote, nullptr);
  wxDialog* manager = OpenManager(*remote);
  ASSERT_NE(manager, nullptr);
  wxGrid* grid = qv::windows::HardButtonManagerGrid(manager);
  ASSERT_NE(grid, nullptr);
  for (const char* level : {"<Project-Level>", "Living"}) {
    SCOPED_TRACE(level);
    ClickTreeItem(qv::windows::HardButtonManagerTree(manager), level);
    PumpUntilIdle();
    std::vector<std::string> clipped;
    CollectClipped(*manager, clipped);
    CollectClippedColumns(*grid, clipped);
    EXPECT_TRUE(clipped.empty()) << ::testing::PrintToString(clipped);
    auto* collapse = Child<wxButton>(*manager, "m_collapse");
    ASSERT_NE(collapse, nullptr);
    for (wxWindow* button : {manager->FindWindow(wxID_OK), manager->FindWindow(wxID_HELP)}) {
      ASSERT_NE(button, nullptr);
      ASSERT_TRUE(button->IsShownOnScreen());
      EXPECT_FALSE(button->GetScreenRect().Intersects(collapse->GetScreenRect())) << button->GetLabel();
      EXPECT_TRUE(manager->GetScreenRect().Contains(button->GetScreenRect())) << button->GetLabel();
    }
    Shoot(*manager, level[0] == '<' ? "remote-editor-texts-project.png" : "remote-editor-texts-page.png");
  }
  Click(manager->FindWindow(wxID_OK));
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::FindHardButtonManager(*remote) == nullptr; }));
}

}  // namespace

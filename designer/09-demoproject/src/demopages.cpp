// The demo's pages that refer to one another: a page showing two
// subpages through subpage references, a group of buttons, a page flip,
// key navigation targets between the buttons, and a subpage kept for the
// pages' clipboard and deletion commands to work on.
#include "qvdemoproject/demoproject.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/objfactory.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"

namespace qv::demo {

void AddPageOperationKinds(CPrjDoc& document) {
  CPrjItem* rooms = document.CreatePageItem("Rooms", FALSE);
  CPrjItem* controls = document.CreatePageItem("Room Controls", TRUE);
  controls->SetPageSize(300, 200);
  CPrjItem* keypad = document.FindPageByName("Keypad");

  CQWNObjectFactory factory(document.GetPanel());
  std::vector<CPanelPushButton*> buttons;
  for (int i = 0; i < 3; ++i) {
    auto* button = dynamic_cast<CPanelPushButton*>(factory.NewObject(20, TRUE, 20 + i * 90, 20, 100 + i * 90, 70));
    if (!button) continue;
    button->SetMainJoin(400 + i);
    button->SetDescription("Rooms button");
    rooms->GetObjectList()->AddTail(button);
    button->SetPageItem(rooms);
    buttons.push_back(button);
  }
  if (!buttons.empty()) buttons.front()->m_strPageFlip = "Lights";
  // The buttons are named and lead to one another left and right.
  for (CPanelPushButton* button : buttons) button->AssignNavigationName(rooms->MakeUniqueObjectName("Room"));
  for (CPanelPushButton* button : buttons) rooms->AssignNavigationDirections(button);
  if (buttons.size() >= 2) rooms->CreateGroup({buttons[0], buttons[1]});

  // The subpages shown on the page, placed by hand (the panel's object
  // list decides whether the page takes them).
  auto reference = [&](CPrjItem* subpage, int x, int y) {
    if (!subpage) return;
    auto* made = new CSubObject(0);
    made->SetSubpageName(subpage->GetPageName());
    made->SetPageItem(subpage);
    made->SetSubpage(subpage);
    made->CreateDefaultStates();
    const CSize size = subpage->GetPageSize();
    made->MoveToRect(CRect(x, y, x + size.cx, y + size.cy));
    rooms->GetObjectList()->AddTail(made);
    made->SetPageItem(rooms);
  };
  reference(controls, 20, 100);
  reference(keypad, 340, 100);
  for (int i = 0; i < 2; ++i) {
    CDrawObj* object = factory.NewObject(20, TRUE, 10 + i * 140, 10, 130 + i * 140, 60);
    if (!object) continue;
    object->SetMainJoin(420 + i);
    controls->GetObjectList()->AddTail(object);
    object->SetPageItem(controls);
  }
}

}  // namespace qv::demo

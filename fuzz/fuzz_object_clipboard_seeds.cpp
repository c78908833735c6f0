// Writes the seed inputs of the object-clipboard fuzz target: clipboard
// blocks of a few objects with states, as the copy command writes them.
//   fuzz_object_clipboard_seeds <folder>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_object.h"
#include "qvapp/appmsgbox.h"
#include "qvmodel/objectclipboard.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/unknown.h"

namespace {

// Gives both lists the same number of states, alternating two classes: a count of 3 yields
// CDrawRectPropState, CTextPropState, CDrawRectPropState in each.
void AddStates(CFuzzObject& object, int count) {
  auto inactive = std::make_unique<CDrawObjPropStateList>(0);
  auto active = std::make_unique<CDrawObjPropStateList>(1);
  for (int i = 0; i < count; ++i) {
    for (auto* list : {inactive.get(), active.get()}) {
      auto* state =
          static_cast<CDrawObjPropState*>(CRuntimeClass::CreateObject(i % 2 ? "CTextPropState" : "CDrawRectPropState"));
      state->SetMode(i);
      // The list takes over the raw pointer, so it is not deleted here.
      list->AddState(state);
    }
  }
  object.SetInactiveStateList(std::move(inactive));
  object.SetActiveStateList(std::move(active));
}

void WriteSeed(const std::string& path, int objects) {
  // Owns the objects while the selection merely points to them, so it must outlive the selection's
  // use.
  std::vector<std::unique_ptr<CDrawObj>> owned;
  CObjectSelection selection;
  for (int i = 0; i < objects; ++i) {
    auto object = std::make_unique<CFuzzObject>();
    // Varies the objects: the third gets 3 states per list and main join 12.
    AddStates(*object, 1 + i);
    object->SetMainJoin(10 + i);
    selection.AddTail(object.get());
    owned.push_back(std::move(object));
  }
  // An object of another class ends every block, so "one" holds two objects and "three" holds
  // four.
  owned.push_back(std::make_unique<CUnknown>(CRect(1, 2, 3, 4), 26, "Sound", nullptr));
  selection.AddTail(owned.back().get());
  qv::model::ObjectCopyContext context;
  context.panelType = "VELKOR";
  context.panelCode = 4;
  const std::vector<BYTE> block = qv::model::WriteObjectClipboard(selection, context, 6200);
  selection.RemoveAll();
  // Reads the block back as a check whose result is just printed; the file is written either way.
  // The objects read are new ones, separate from those in owned, and are deleted below.
  CObjectSelection back;
  qv::model::ObjectCopyContext read;
  const BOOL ok = qv::model::ReadObjectClipboard(block.data(), block.size(), nullptr, back, read);
  std::printf("%s: %s, %d objects\n", path.c_str(), ok ? "read" : "refused", static_cast<int>(back.GetCount()));
  while (!back.IsEmpty()) delete static_cast<CDrawObj*>(back.RemoveHead());
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(block.data(), 1, block.size(), f);
    std::fclose(f);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  SetQuietMode(1);
  const std::string folder = argv[1];
  WriteSeed(folder + "/one", 1);
  WriteSeed(folder + "/three", 3);
  return 0;
}

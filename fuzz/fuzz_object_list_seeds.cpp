// Writes the seed inputs of the object-list fuzz target: lists of objects
// with states of every class, in each form the target reads, and a list
// with a null where an object is due.
//   fuzz_object_list_seeds <folder>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_object.h"
#include "qvapp/appmsgbox.h"
#include "qvarchive/file.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/unknown.h"

namespace {

const char* const kStateClasses[] = {"CDrawObjPropState", "CDrawRectPropState",     "CBorderPropState",
                                     "CScriptPropState",  "CTextPropState",         "CLinePropState",
                                     "CDatePropState",    "CTimePropState",         "CPercentPropState",
                                     "CClockPropState",   "CDigitalGaugePropState", "CHexGaugePropState",
                                     "CButtonPropState",  "CLegendPropState",       "CVideoPropState",
                                     "CImagePropState",   "CAnimationPropState",    "CAnalogGaugePropState",
                                     "CSliderPropState",  "CScrollListPropState",   "CVerticalScrollListPropState"};

void AddStates(CFuzzObject& object, int first, int count) {
  auto inactive = std::make_unique<CDrawObjPropStateList>(0);
  auto active = std::make_unique<CDrawObjPropStateList>(1);
  for (int i = 0; i < count; ++i) {
    const char* name = kStateClasses[(first + i) % (sizeof kStateClasses / sizeof *kStateClasses)];
    for (auto* list : {inactive.get(), active.get()}) {
      auto* state = static_cast<CDrawObjPropState*>(CRuntimeClass::CreateObject(name));
      state->SetMode(i);
      list->AddState(state);
    }
  }
  object.SetInactiveStateList(std::move(inactive));
  object.SetActiveStateList(std::move(active));
}

void WriteSeed(const std::string& path, BYTE mode, bool tagged, int fileVersion, int first) {
  CObjectList list;
  for (int i = 0; i < 3; ++i) {
    auto* object = new CFuzzObject;
    AddStates(*object, first + i * 7, 7);
    object->SetMainJoin(i + 1);
    list.AddTail(object);
  }
  list.AddTail(new CUnknown(CRect(1, 2, 3, 4), 26, "Sound", nullptr));
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.Context().fileVersion = fileVersion;
    ar.Context().taggedFormat = tagged;
    ar << mode;
    list.Serialize(ar);
    ar.Close();
  }
  const std::vector<BYTE> bytes = file.Detach();
  // The seed must read back whole.
  CMemFile in(bytes.data() + 1, bytes.size() - 1);
  CArchive reader(&in, CArchive::load);
  reader.Context().fileVersion = fileVersion;
  reader.Context().taggedFormat = tagged;
  CObjectList back;
  back.Serialize(reader);
  std::printf("%s: %d objects, %llu bytes left\n", path.c_str(), back.GetCount(),
              static_cast<unsigned long long>(reader.BytesRemaining()));
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

// The "current" seed with a null object tag where the first object is
// due, counted in the list: the reader refuses it.
void WriteNullSeed(const std::string& path) {
  CObjectList list;
  auto* object = new CFuzzObject;
  AddStates(*object, 0, 3);
  list.AddTail(object);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.Context().fileVersion = 6200;
    ar << static_cast<BYTE>(25);
    list.Serialize(ar);
    ar.Close();
  }
  std::vector<BYTE> bytes = file.Detach();
  bytes[1] = 2;  // the 16-bit count after the mode byte
  bytes.insert(bytes.begin() + 3, {0x00, 0x00});
  CMemFile in(bytes.data() + 1, bytes.size() - 1);
  CArchive reader(&in, CArchive::load);
  reader.Context().fileVersion = 6200;
  CObjectList back;
  try {
    back.Serialize(reader);
    std::printf("%s: read, but must be refused\n", path.c_str());
  } catch (const CArchiveException& e) {
    std::printf("%s: refused: %s\n", path.c_str(), e.GetErrorMessage().GetString());
  }
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  SetQuietMode(1);
  const std::string folder = argv[1];
  // mode % 3: 0 legacy (mode / 3 even: 1000, odd: 2100), 1 current (6200 at
  // mode 25), 2 tagged.
  WriteSeed(folder + "/legacy", 3, false, 2100, 0);
  WriteSeed(folder + "/current", 25, false, 6200, 3);
  WriteSeed(folder + "/tagged", 2, true, 6200, 6);
  WriteNullSeed(folder + "/current-null");
  return 0;
}

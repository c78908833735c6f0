// Fuzz target for the archive reader: object form (class announcements,
// class indices, back references, schemas), strings, collection counts and
// the tagged-field skipper.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "qvarchive/archive.h"
#include "qvarchive/collections.h"
#include "qvarchive/tagged.h"

// A small leaf class that a node names as the class it wants for its second child.
class CFuzzLeaf : public CObject {
  DECLARE_SERIAL(CFuzzLeaf)
 public:
  DWORD m_a = 0;
  void Serialize(CArchive& ar) override {
    if (ar.IsLoading()) ar >> m_a;
  }
};
IMPLEMENT_SERIAL(CFuzzLeaf, CObject, 1)

class CFuzzNode : public CObject {
  DECLARE_SERIAL(CFuzzNode)
 public:
  int m_value = 0;
  CString m_name;
  std::unique_ptr<CObject> m_child;
  std::unique_ptr<CObject> m_second;
  CStringArray m_names;
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) return;
    ar >> m_value >> m_name;
    // No class is named here, so the child may be another CFuzzNode and the input decides how deep
    // the nesting goes.
    m_child = ar.ReadOwnedObject(nullptr);
    m_second = ar.ReadOwnedObject(RUNTIME_CLASS(CFuzzLeaf));
    m_names.Serialize(ar);
    // The number of fields to skip comes from the bytes left: 7 remaining give 7 % 3 = 1.
    m_skipped = ar.BytesRemaining() > 0 ? static_cast<int>(ar.BytesRemaining() % 3) : 0;
    SkipArchiveFields(ar, m_skipped);
  }

 private:
  int m_skipped = 0;
};
IMPLEMENT_SERIAL(CFuzzNode, CObject, VERSIONABLE_SCHEMA | 102)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t mode = data[0];
  CMemFile file(data + 1, size - 1);
  CArchive ar(&file, CArchive::load);
  // A CException is the expected answer to malformed input. Anything else thrown escapes and is
  // reported by the fuzzer.
  try {
    switch (mode % 4) {
      case 0: {
        // Declared inside the try block, so objects already read are freed when a later one
        // throws.
        std::vector<std::unique_ptr<CObject>> owned;
        size_t n = ar.ReadCheckedCount(2);
        while (n--) owned.push_back(ar.ReadOwnedObject(nullptr));
        break;
      }
      case 1: {
        // A signed count straight from the input, so negative and huge values reach the skipper
        // too.
        int count;
        ar >> count;
        SkipArchiveFields(ar, count);
        break;
      }
      case 2: {
        CString s;
        while (ar.BytesRemaining() > 0) ar >> s;
        break;
      }
      default: {
        CDWordArray d;
        CStringArray s;
        d.Serialize(ar);
        s.Serialize(ar);
        break;
      }
    }
  } catch (const CException&) {
  }
  return 0;
}

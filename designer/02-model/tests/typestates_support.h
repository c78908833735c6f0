// What the per-type state record tests share: image containers filled and
// written by hand, and the harness that runs a type's tables of classic
// fields and tagged levels at every version boundary.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "model_test_support.h"
#include "qvdocument/resourceitem.h"
#include "qvtest/writtenbuild.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/liststates.h"
#include "qvmodel/recordutil.h"
#include "qvmodel/textstates.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/panelimage.h"
#include "record_tables.h"
#include "state_tables.h"
#include "test_objects.h"

using namespace modeltest;
using qvtest::Hex;

namespace {

// ---- Image containers --------------------------------------------------------

inline void SetTestContainer(CResContainer& c, int variant) {
  c.m_strName = variant ? "needle.png" : "face.bmp";
  c.m_bTransparent = 1;
  c.m_crBleed = 0x0000FE + variant;
  c.m_nGraphicsMode = 1;
  c.m_nWidth = 40 + variant;
  c.m_nHeight = 30;
  c.m_bDither = 1;
  c.m_nDitherStyle = 3;
  c.m_crFore = 0x111111;
  c.m_crBack = 0x222222;
  c.m_wBackFlag = 2;
  c.m_wForeFlag = 1;
  c.m_nOffsetX = 5;
  c.m_nOffsetY = 6;
  c.m_nGraphicSector = 7;
  c.m_bInsideFrame = 0;
  c.m_nImageSizeMode = 1;
  c.m_nFillMode = 2;
}

inline std::string ContainerText(const CResContainer& c) {
  return std::string(c.m_strName.GetString()) + "/" + Str(c.m_bTransparent) + "/" + Str(c.m_crBleed) + "/" +
         Str(c.m_nGraphicsMode) + "/" + Str(c.m_nWidth) + "/" + Str(c.m_nHeight) + "/" + Str(c.m_bDither) + "/" +
         Str(c.m_nDitherStyle) + "/" + Str(c.m_crFore) + "/" + Str(c.m_crBack) + "/" + Str(c.m_wBackFlag) + "/" +
         Str(c.m_wForeFlag) + "/" + Str(c.m_nOffsetX) + "/" + Str(c.m_nOffsetY) + "/" + Str(c.m_nGraphicSector) + "/" +
         Str(c.m_bInsideFrame) + "/" + Str(c.m_nImageSizeMode) + "/" + Str(c.m_nFillMode);
}

// The fields every plain record of a container holds.
inline std::string ContainerCoreText(const CResContainer& c) {
  return std::string(c.m_strName.GetString()) + "/" + Str(c.m_bTransparent) + "/" + Str(c.m_crBleed) + "/" +
         Str(c.m_nGraphicsMode) + "/" + Str(c.m_nWidth) + "/" + Str(c.m_nHeight) + "/" + Str(c.m_bDither) + "/" +
         Str(c.m_nDitherStyle) + "/" + Str(c.m_crFore) + "/" + Str(c.m_crBack);
}

// The container's plain record at a version, from its table: a record
// of that version holds the fields its gates admit; the writer writes
// every field but the fill mode (from 4202).
inline void WriteContainerPlain(CArchive& ar, int v, int variant, bool writing) {
  CResContainer c;
  SetTestContainer(c, variant);
  ar << v << c.m_strName << c.m_bTransparent << c.m_crBleed << c.m_nGraphicsMode << c.m_nWidth << c.m_nHeight
     << c.m_bDither << c.m_nDitherStyle << c.m_crFore << c.m_crBack;
  if (writing || v >= 2300) ar << c.m_wBackFlag << c.m_wForeFlag;
  if (writing || v >= 3103) ar << c.m_nOffsetX << c.m_nOffsetY;
  if (writing || v >= 3104) ar << c.m_nGraphicSector;
  if (writing || v >= 3115) ar << c.m_bInsideFrame;
  if (writing || v >= 3302) ar << c.m_nImageSizeMode;
  if (v >= 4202) ar << c.m_nFillMode;
}

// Whether the record being built is the writer's or a stored one.
bool g_buildingWrite = false;

class TypeStateTest : public ModelTest {};

// ---- The harness ------------------------------------------------------------------

template <class S>
struct TaggedTypeField {
  std::string name;
  std::function<void(CArchive&, const S&)> bytes;  // tag and value (nested records from the source)
  std::function<void(S&)> set;
  std::function<std::string(const S&)> get;
};

template <class S>
struct TypeTables {
  Table<S> classic;                        // after the common part
  std::vector<TaggedTypeField<S>> tagged;  // after the level count
  std::function<int(int)> count;           // the level's count by build number
  std::vector<int> versions;               // for the classic record
  std::vector<int> storedCounts;           // for the tagged level
  std::vector<std::string> classicSkip;    // fields the class's own test checks
  bool classicIgnoresSwitch = false;
};

template <class S>
std::vector<BYTE> CommonPart(const S& source, bool tagged) {
  return Store([&](CArchive& ar) {
    auto& s = const_cast<S&>(source);
    if (tagged)
      s.CDrawRectPropState::SerializeTaggedFormat(ar);
    else
      s.CDrawRectPropState::Serialize(ar);
  });
}

template <class S>
std::vector<BYTE> Concat(std::vector<BYTE> a, const std::vector<BYTE>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

template <class S>
void RunClassic(const TypeTables<S>& tables) {
  for (int v : tables.versions) {
    SCOPED_TRACE("classic " + Str(v));
    qvtest::WriteAs(v);
    S source;
    SetAll(tables.classic, source);
    const auto written = Store([&](CArchive& ar) { source.Serialize(ar); });
    g_buildingWrite = true;
    EXPECT_EQ(Hex(written), Hex(Concat<S>(CommonPart(source, false), BuildRecord(tables.classic, v, true, false))));
    g_buildingWrite = false;

    // A stored record of that version: the common part of that version
    // from its own table, then the type's fields.
    S read;
    S fresh;
    S probe;
    const auto bytes =
        Concat<S>(BuildRecord(StateTable(v, false), v, false), BuildRecord(tables.classic, v, false, false));
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { read.Serialize(ar); }), 0u);
    ExpectFields(tables.classic, v, read, fresh, probe, tables.classicSkip);
  }
}

template <class S>
std::vector<BYTE> TaggedLevel(const TypeTables<S>& tables, const S& source, int count, int surplus) {
  return Store([&](CArchive& ar) {
    qv::WriteTaggedCount(ar, count);
    int written = 1;
    for (const auto& f : tables.tagged) {
      if (count > 0 && written >= count) break;
      f.bytes(ar, source);
      ++written;
    }
    for (int i = 0; i < surplus; ++i) qv::WriteTaggedLong(ar, 70 + i);
  });
}

template <class S>
void RunTagged(const TypeTables<S>& tables) {
  // Written at each build number: the common level, then the type's level
  // with the fields its count announces.
  for (int v : {2300, 2400, 3101, 3400, 3401, 3402, 3704, 3711, 3803, 3900, 4201, 4301, 4303, 6202}) {
    SCOPED_TRACE("tagged write " + Str(v));
    qvtest::WriteAs(v);
    S source;
    for (const auto& f : tables.tagged) f.set(source);
    const auto written = Store([&](CArchive& ar) { source.Serialize(ar); }, Form{6200, true});
    const auto common = CommonPart(source, true);
    EXPECT_EQ(Hex(written), Hex(Concat<S>(common, TaggedLevel(tables, source, tables.count(v), 0))));
    EXPECT_EQ(source.GetTypeFieldCount(v, FALSE), tables.count(v));
  }
  qvtest::WriteAs(0);
  const int all = static_cast<int>(tables.tagged.size()) + 1;
  std::vector<int> counts = tables.storedCounts;
  counts.push_back(all);
  counts.push_back(0);
  counts.push_back(all + 2);
  for (int count : counts) {
    SCOPED_TRACE("tagged read " + Str(count));
    S source;
    for (const auto& f : tables.tagged) f.set(source);
    const auto bytes = Concat<S>(
        Concat<S>(CommonPart(source, true), TaggedLevel(tables, source, count, count > all ? count - all : 0)),
        Store([](CArchive& ar) { ar << 0x0BADF00D; }));
    S read;
    S fresh;
    S probe;
    int next = 0;
    Load(
        bytes,
        [&](CArchive& ar) {
          read.Serialize(ar);
          ar >> next;
        },
        Form{6200, true});
    EXPECT_EQ(next, 0x0BADF00D);
    const int present = count <= 0 ? all - 1 : std::min(count, all) - 1;
    for (int i = 0; i < static_cast<int>(tables.tagged.size()); ++i) {
      const auto& f = tables.tagged[i];
      f.set(probe);
      EXPECT_EQ(f.get(read), i < present ? f.get(probe) : f.get(fresh)) << f.name;
    }
  }
}

// Field helpers.
template <class S>
Field<S> IntF(const std::string& name, Gate read, Gate write, int S::*member, int value) {
  return {name,
          read,
          write,
          [value](CArchive& ar) { ar << value; },
          [member, value](S& s) { s.*member = value; },
          [member](const S& s) { return Str(s.*member); }};
}
template <class S>
Field<S> StrF(const std::string& name, Gate read, Gate write, CString S::*member, const char* value) {
  return {name,
          read,
          write,
          [value](CArchive& ar) { ar << CString(value); },
          [member, value](S& s) { s.*member = value; },
          [member](const S& s) { return std::string((s.*member).GetString()); }};
}
template <class S>
Field<S> ContainerF(const std::string& name, Gate gate, CResContainer S::*member, int variant = 0) {
  // The container's own version is the record's; the classic tests build
  // them at the state's version.
  return {name,
          gate,
          gate,
          [](CArchive&) {},
          [member, variant](S& s) { SetTestContainer(s.*member, variant); },
          [member](const S& s) { return ContainerCoreText(s.*member); }};
}

template <class S>
TaggedTypeField<S> TInt(const std::string& name, int tag, int S::*member, int value) {
  return {name, [tag, value](CArchive& ar, const S&) { ar << tag << value; },
          [member, value](S& s) { s.*member = value; }, [member](const S& s) { return Str(s.*member); }};
}
template <class S>
TaggedTypeField<S> TStr(const std::string& name, CString S::*member, const char* value) {
  return {name, [value](CArchive& ar, const S&) { qv::WriteTaggedString(ar, CString(value)); },
          [member, value](S& s) { s.*member = value; },
          [member](const S& s) { return std::string((s.*member).GetString()); }};
}
template <class S>
TaggedTypeField<S> TDisplay() {
  return {"text display",
          [](CArchive& ar, const S& s) {
            CTextDisplay td = s.TextDisplay();
            qv::WriteTaggedNested(ar, td.GetTaggedFieldCount(qv::WrittenVersion(ar)));
            td.SerializeTagged(ar);
          },
          [](S& s) { s.TextDisplay().m_strText = "shown"; },
          [](const S& s) { return std::string(s.TextDisplay().m_strText.GetString()); }};
}
template <class S>
TaggedTypeField<S> TContainer(const std::string& name, CResContainer S::*member, int variant = 0) {
  return {name,
          [member](CArchive& ar, const S& s) {
            auto& c = const_cast<CResContainer&>(s.*member);
            qv::WriteTaggedNested(ar, c.GetSerializeLevel(qv::WrittenVersion(ar)));
            c.SerializeTagged(ar);
          },
          [member, variant](S& s) { SetTestContainer(s.*member, variant); },
          [member](const S& s) {
            // The tagged form keeps neither the zero-offset flag nor the fill mode.
            const CResContainer& c = s.*member;
            return std::string(c.m_strName.GetString()) + "/" + Str(c.m_nGraphicsMode) + "/" + Str(c.m_nOffsetX) + "/" +
                   Str(c.m_bInsideFrame);
          }};
}

inline int CountFrom(int v, std::initializer_list<std::pair<int, int>> steps) {
  if (v < 2400) return 0;
  int count = 0;
  for (const auto& [from, n] : steps)
    if (v >= from) count = n;
  return count;
}

// Container fields in the classic tables are written by the record itself:
// their bytes come from the container table at the record's version.
template <class S>
void FixContainerBytes(Table<S>& table) {
  int variant = 0;
  for (auto& f : table) {
    if (f.name.find("container") == std::string::npos) continue;
    const int v0 = variant++;
    f.bytes = nullptr;
    f.bytes = [v0](CArchive& ar) { WriteContainerPlain(ar, qv::WrittenVersion(ar), v0, g_buildingWrite); };
  }
}

inline const std::vector<int> kClassicVersions = {2305, 2306, 2407, 2408, 3099, 3100, 3101, 3103, 3104, 3107, 3108,
                                                  3399, 3400, 3401, 3402, 3703, 3704, 3801, 3802, 3803, 3899, 3900,
                                                  4200, 4201, 4300, 4301, 4302, 4303, 5000, 5004, 5005, 6202};

}  // namespace

// The page's object list, its iterators and the selection members.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model_test_support.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/unknown.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/script.h"
#include "qvobjects/subobject.h"
#include "record_tables.h"
#include "test_objects.h"

using namespace modeltest;
using qvtest::Bytes;
using qvtest::Hex;

namespace {

class ObjectListTest : public ModelTest {};

// Counts its deletions so that tests can see who deletes what.
int g_deleted = 0;
class CCountedObject : public CTestObject {
 public:
  using CTestObject::CTestObject;
  ~CCountedObject() override { ++g_deleted; }
};

TEST_F(ObjectListTest, EmptyList) {
  CObjectList list;
  CObjectIterator it(&list);
  EXPECT_EQ(it.First(), nullptr);
  EXPECT_EQ(it.Last(), nullptr);
  CTestObject loose;
  EXPECT_EQ(list.FindObject(&loose), nullptr);
  EXPECT_EQ(list.IndexOf(&loose), 0);
  EXPECT_EQ(Hex(Store([&](CArchive& ar) { list.Serialize(ar); })), "00 00");
}

TEST_F(ObjectListTest, TheListOwnsAndBindsItsObjects) {
  CPrjDoc doc;
  doc.SetFileVersion(6200);
  CPrjItem page(&doc);
  page.SetPageSize(800, 600);
  g_deleted = 0;
  {
    CObjectList list;
    list.SetPageItem(&page);
    auto* a = new CCountedObject;
    auto* b = new CCountedObject;
    auto* c = new CCountedObject;
    list.AddTail(a);
    list.AddTail(b);
    list.AddHead(c);  // c, a, b
    EXPECT_EQ(a->GetPageItem(), &page);
    EXPECT_EQ(a->GetPageSize(), CSize(800, 600));
    EXPECT_EQ(a->GetObjectFileVersion(), 6200);
    EXPECT_EQ(list.IndexOf(b), 2);
    EXPECT_EQ(list.GetCount(), 3);

    // Remove hands the object back; the list no longer deletes it.
    EXPECT_TRUE(list.Remove(a));
    EXPECT_FALSE(list.Remove(a));
    std::unique_ptr<CDrawObj> owned(a);

    // InsertAfterIndex counts from 1 and refuses 0 and count + 1.
    auto* d = new CCountedObject;
    EXPECT_FALSE(list.InsertAfterIndex(0, d));
    EXPECT_FALSE(list.InsertAfterIndex(3, d));
    EXPECT_TRUE(list.InsertAfterIndex(1, d));  // c, d, b
    EXPECT_EQ(list.IndexOf(d), 1);
    EXPECT_EQ(d->GetPageItem(), nullptr);  // not bound

    // SetAt binds the new object and hands back the one it replaces.
    auto* e = new CCountedObject;
    std::unique_ptr<CDrawObj> replaced = list.SetAt(list.FindObject(b), e);
    EXPECT_EQ(replaced.get(), b);
    EXPECT_EQ(e->GetPageItem(), &page);
    EXPECT_THROW(list.SetAt(nullptr, e), CException);
    EXPECT_EQ(g_deleted, 0);
  }
  // The list deleted c, d and e; a and b were deleted by their owners here.
  EXPECT_EQ(g_deleted, 5);
}

TEST_F(ObjectListTest, RemoveAllShutsDownScriptEngines) {
  CObjectList list;
  bool shutDown = false;
  struct Watch : CScript {
    bool* flag;
    explicit Watch(bool* f) : flag(f) {}
    void ShutdownScriptEngine() override { *flag = true; }
  };
  list.AddTail(new Watch(&shutDown));
  list.AddTail(new CTestObject);
  list.RemoveAll();
  EXPECT_TRUE(shutDown);
  EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(ObjectListTest, IteratorsWalkBothWaysAndShareTheirPosition) {
  CObjectList list;
  CTestObject* objects[3];
  for (auto*& o : objects) {
    o = new CTestObject;
    list.AddTail(o);
  }
  CObjectIterator it(&list);
  EXPECT_EQ(it.First(), objects[0]);
  EXPECT_EQ(it.Next(), objects[1]);
  // An iterator made with the continue flag steps on from where the last step ended.
  CObjectIterator cont(&list, TRUE);
  EXPECT_EQ(cont.Next(), objects[2]);
  EXPECT_EQ(cont.Next(), nullptr);
  EXPECT_EQ(it.Next(), objects[2]);
  EXPECT_EQ(it.Next(), nullptr);
  EXPECT_EQ(it.Last(), objects[2]);
  EXPECT_EQ(it.Prev(), objects[1]);
  // Removing the entry a position stands on steps the position past it.
  it.Remove(objects[0]);
  std::unique_ptr<CDrawObj> owned(objects[0]);
  EXPECT_EQ(it.Prev(), objects[1]);
  EXPECT_EQ(it.First(), objects[1]);
  it.Remove(objects[2]);
  std::unique_ptr<CDrawObj> owned2(objects[2]);
  EXPECT_EQ(it.Next(), nullptr);

  CObList mixed;
  CTestObject drawn;
  CJoinNumber notDrawn;
  mixed.AddTail(&drawn);
  mixed.AddTail(&notDrawn);
  CDrawObjIterator d(&mixed);
  EXPECT_EQ(d.First(), &drawn);
  EXPECT_EQ(d.Next(), nullptr);  // not a page object
  EXPECT_EQ(d.Next(), nullptr);  // the end
  EXPECT_EQ(d.Last(), nullptr);
  EXPECT_EQ(d.Prev(), &drawn);
}

TEST_F(ObjectListTest, SerializedListRoundTripsEveryFormAndBindsOnLoad) {
  CPrjDoc doc;
  doc.SetFileVersion(6200);
  CPrjItem page(&doc);
  for (Form form : {Form{2100, false}, Form{6200, false}, Form{6200, true}}) {
    SCOPED_TRACE(form.fileVersion);
    CObjectList source;
    auto* a = new CTestObject(CRect(1, 2, 3, 4));
    a->SetMainJoin(5);
    a->SetDescription("first");
    source.AddTail(a);
    source.AddTail(new CUnknown(CRect(5, 6, 7, 8), 26, "Sound", nullptr));
    source.AddTail(new CTestObject(CRect(9, 9, 9, 9)));
    const auto bytes = Store([&](CArchive& ar) { source.Serialize(ar); }, form);
    // The class library's list form: the count, then the objects.
    EXPECT_EQ(Hex({bytes.begin(), bytes.begin() + 8}), Hex(Bytes("03 00 FF FF 66 00 0B 00")));
    CObjectList read;
    read.SetPageItem(&page);
    EXPECT_EQ(Load(
                  bytes, [&](CArchive& ar) { read.Serialize(ar); }, form),
              0u);
    ASSERT_EQ(read.GetCount(), 3);
    CObjectIterator it(&read);
    CDrawObj* first = it.First();
    EXPECT_EQ(first->GetPageItem(), &page);
    EXPECT_NE(DYNAMIC_DOWNCAST(CUnknown, it.Next()), nullptr);
    CDrawObj* third = it.Next();
    if (form.tagged) {
      // The tagged object record holds neither position nor join: the
      // object classes write those in their own fields.
      EXPECT_EQ(first->GetDescription(), "first");
    } else {
      EXPECT_EQ(first->GetMainJoin(), 5);
      EXPECT_EQ(RectText(third->GetPosition()), "9,9,9,9");
    }
  }
}

TEST_F(ObjectListTest, HostileListsEndWithAnArchiveError) {
  CObjectList source;
  source.AddTail(new CTestObject);
  source.AddTail(new CTestObject);
  const auto bytes = Store([&](CArchive& ar) { source.Serialize(ar); });
  // Truncated at every byte: an archive error, the objects read so far kept.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    CObjectList read;
    EXPECT_NE(
        LoadError({bytes.begin(), bytes.begin() + static_cast<long>(cut)}, [&](CArchive& ar) { read.Serialize(ar); }),
        CArchiveException::none)
        << cut;
    EXPECT_LE(read.GetCount(), 1);
  }
  // A count the stream cannot hold.
  CObjectList read;
  EXPECT_EQ(LoadError(Bytes("FF FF FF FF FF 7F"), [&](CArchive& ar) { read.Serialize(ar); }),
            CArchiveException::endOfFile);
  // The same object twice (a back reference) cannot be owned twice.
  std::vector<BYTE> twice = bytes;
  twice[0] = 3;
  twice.push_back(0x01);  // object index 1: the first object again
  twice.push_back(0x00);
  CObjectList again;
  EXPECT_EQ(LoadError(twice, [&](CArchive& ar) { again.Serialize(ar); }), CArchiveException::badIndex);
  EXPECT_EQ(again.GetCount(), 2);
  // An object of a class that is not a page object.
  const auto join = Store([](CArchive& ar) {
    ar.WriteCount(1);
    CJoinNumber j;
    ar << &j;
  });
  CObjectList wrong;
  EXPECT_EQ(LoadError(join, [&](CArchive& ar) { wrong.Serialize(ar); }), CArchiveException::badClass);
  // An unknown class name.
  CObjectList unknown;
  EXPECT_EQ(LoadError(Bytes("01 00 FF FF 66 00 05 00 'CNope'"), [&](CArchive& ar) { unknown.Serialize(ar); }),
            CArchiveException::badClass);
}

TEST_F(ObjectListTest, ANullWhereAnObjectIsDueIsRefusedWithItsOffset) {
  CObjectList source;
  source.AddTail(new CTestObject(CRect(1, 2, 3, 4)));
  std::vector<BYTE> bytes = Store([&](CArchive& ar) { source.Serialize(ar); });
  // The list says two objects; a null tag stands where the second is due.
  const size_t at = bytes.size();
  bytes[0] = 2;
  bytes.push_back(0x00);
  bytes.push_back(0x00);
  CObjectList read;
  std::string message;
  try {
    Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
    message = e.GetErrorMessage().GetString();
  }
  EXPECT_EQ(message,
            "Archive error: the data holds an invalid object or class index (a null object where a page object "
            "is due, at offset " +
                std::to_string(at) + ").");
  EXPECT_EQ(read.GetCount(), 1);  // what was read before is kept for the caller to free
}

TEST_F(ObjectListTest, CopyRelinkAndResourceUse) {
  CObjectList list;
  auto* ref = new CSubObject;
  ref->SetSubpageName("Sub A");
  list.AddTail(ref);
  CPrjItem subA;
  subA.SetPageName("Sub A");
  CPrjItem other;
  other.SetPageName("sub a");
  CObList wrappers;
  CPageWrapper w1(&subA, "Sub A");
  CPageWrapper w2(&other, "sub a");
  wrappers.AddTail(&w1);
  wrappers.AddTail(&w2);
  EXPECT_TRUE(list.RelinkSubpageRefs(wrappers));
  EXPECT_EQ(ref->GetSubpage(), &subA);
  // A reference whose subpage is missing makes the relink fail.
  auto* lost = new CSubObject;
  lost->SetSubpageName("Gone");
  list.AddTail(lost);
  EXPECT_FALSE(list.RelinkSubpageRefs(wrappers));

  CResourceItem picture("images/dial.png");
  struct Slider : CTestObject {
    int GetClassID() const override { return 17; }
  };
  auto* s = new Slider;
  auto states = std::make_unique<CDrawObjPropStateList>(0);
  auto* state = new CSliderPropState(s, 0);
  state->SetMode(0);
  state->m_containers[1].SetResourceItem(&picture, TRUE);
  states->AddState(state);
  s->SetInactiveStateList(std::move(states));
  list.AddTail(s);
  auto* animation = new CAnimatedObject(CRect());
  animation->GetFrameNames().Add("DIAL.PNG");
  list.AddTail(animation);
  EXPECT_EQ(picture.GetObjectRefCount(s), 1);
  EXPECT_EQ(list.CountResourceUsers(&picture), 2);
  CResourceItem unused("none.png");
  EXPECT_EQ(list.CountResourceUsers(&unused), 0);
  list.RemoveAll();
  EXPECT_EQ(picture.GetObjectRefCount(), 0);  // the state released its binding

  // Copies are made by the objects' clones; the rectangle has none.
  CObjectList copy;
  CObjectList from;
  from.AddTail(new CTestObject);
  copy.CopyFrom(from);
  EXPECT_EQ(copy.GetCount(), 0);
}

TEST_F(ObjectListTest, SelectionMembers) {
  CObjectSelection selection;
  EXPECT_EQ(selection.GetPrimary(), nullptr);
  CTestObject a;
  CTestObject b;
  struct Button : CTestObject {
    int GetClassID() const override { return 20; }
  } button;
  selection.Append(&a);
  selection.Append(&b);
  EXPECT_TRUE(selection.IsPrimary(&a));
  EXPECT_FALSE(selection.HasPushButton());
  EXPECT_FALSE(selection.HasTextObject());
  selection.ReplaceObject(&b, &button);
  EXPECT_TRUE(selection.HasPushButton());
  selection.ReplaceObject(&b, &a);  // b is no longer selected: nothing
  EXPECT_EQ(selection.GetCount(), 2);
  selection.Remove(&a);
  EXPECT_EQ(selection.GetPrimary(), &button);
  EXPECT_FALSE(selection.GroupSeen(7, 0));
  EXPECT_TRUE(selection.GroupSeen(7, 0));
  EXPECT_FALSE(selection.GroupSeen(7, 1));
  EXPECT_FALSE(selection.GroupSeen(7, 2));
  EXPECT_FALSE(selection.GroupSeen(7, 2));
  CPrjItem page;
  selection.SetPageItem(&page);
  EXPECT_EQ(button.GetPageItem(), &page);
}

TEST_F(ObjectListTest, SelectionReadsTheClipboardFormAndRemembersTheDocument) {
  CObjectList source;
  source.AddTail(new CTestObject(CRect(1, 1, 2, 2)));
  const auto bytes = Store([&](CArchive& ar) { source.Serialize(ar); });
  CPrjDoc doc;
  CObjectSelection selection;
  Load(bytes, [&](CArchive& ar) {
    ar.m_pDocument = &doc;
    selection.Serialize(ar);
  });
  ASSERT_EQ(selection.GetCount(), 1);
  EXPECT_EQ(selection.m_pDocument, &doc);
  delete selection.GetPrimary();
  // A failed read deletes what it made.
  g_deleted = 0;
  CObjectSelection failed;
  std::vector<BYTE> cut(bytes.begin(), bytes.end() - 1);
  EXPECT_NE(LoadError(cut, [&](CArchive& ar) { failed.Serialize(ar); }), CArchiveException::none);
  EXPECT_EQ(failed.GetCount(), 0);
}

TEST_F(ObjectListTest, EverySerializedClassIsCreatableByName) {
  for (const char* name : {"CDrawObj", "CDrawRect", "CUnknown", "CJoinNumber", "CTextDisplay", "CObjectList",
                           "CObjectSelection", "CDrawObjPropState", "CDrawRectPropState", "CTestObject"}) {
    std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(name));
    EXPECT_NE(object, nullptr) << name;
  }
}

}  // namespace

namespace {

TEST_F(ObjectListTest, RelinkAfterReadingSeesEveryReferenceAddedLater) {
  CPrjItem subA;
  subA.SetPageName("Sub A");
  CPageWrapper wrapper(&subA, "Sub A");
  CObList wrappers;
  wrappers.AddTail(&wrapper);
  auto lostReference = [] {
    auto* ref = new CSubObject;
    ref->SetSubpageName("Gone");
    return ref;
  };

  CObjectList plain;
  plain.AddTail(new CTestObject(CRect(1, 2, 3, 4)));
  const auto plainBytes = Store([&](CArchive& ar) { plain.Serialize(ar); });

  // A list read without references, then given one in each way a caller can.
  using Add = void (*)(CObjectList&, CDrawObj*);
  const Add adds[] = {
      [](CObjectList& l, CDrawObj* o) { l.AddTail(o); },
      [](CObjectList& l, CDrawObj* o) { l.AddHead(o); },
      [](CObjectList& l, CDrawObj* o) { l.InsertAfterIndex(1, o); },
      [](CObjectList& l, CDrawObj* o) { delete l.SetAt(l.GetList().GetHeadPosition(), o).release(); },
      [](CObjectList& l, CDrawObj* o) { l.GetList().AddTail(o); },
      [](CObjectList& l, CDrawObj* o) { CObjectIterator(&l).AddTail(o); },
  };
  for (size_t i = 0; i < std::size(adds); ++i) {
    SCOPED_TRACE(i);
    CObjectList list;
    EXPECT_EQ(Load(plainBytes, [&](CArchive& ar) { list.Serialize(ar); }), 0u);
    EXPECT_TRUE(list.RelinkSubpageRefs(wrappers));
    adds[i](list, lostReference());
    EXPECT_FALSE(list.RelinkSubpageRefs(wrappers));
  }
}

// A list read with references relinks those it read; once one is taken
// out (and freed by its new owner), the relink goes by what the list holds.
TEST_F(ObjectListTest, RelinkAfterReadingGoesByTheReferencesTheListStillHolds) {
  CPrjItem subA;
  subA.SetPageName("Sub A");
  CPageWrapper wrapper(&subA, "Sub A");
  CObList wrappers;
  wrappers.AddTail(&wrapper);
  CObjectList written;
  written.AddTail(new CTestObject(CRect(1, 2, 3, 4)));
  for (const char* name : {"Sub A", "Gone", "Sub A"}) {
    auto* ref = new CSubObject;
    ref->SetSubpageName(name);
    written.AddTail(ref);
  }
  const auto bytes = Store([&](CArchive& ar) { written.Serialize(ar); });

  using Take = bool (*)(CObjectList&, CDrawObj*);
  const Take takes[] = {
      [](CObjectList& l, CDrawObj* o) { return l.Remove(o) == TRUE; },
      [](CObjectList& l, CDrawObj* o) {
        CObjectIterator(&l).Remove(o);
        return true;
      },
      [](CObjectList& l, CDrawObj* o) {
        CObList& objects = l.GetList();
        POSITION at = objects.Find(o);
        if (at) objects.RemoveAt(at);
        return at != nullptr;
      },
  };
  for (size_t i = 0; i < std::size(takes); ++i) {
    SCOPED_TRACE(i);
    CObjectList list;
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { list.Serialize(ar); }), 0u);
    std::vector<CSubObject*> refs;
    for (POSITION pos = list.GetList().GetHeadPosition(); pos;)
      if (auto* ref = dynamic_cast<CSubObject*>(list.GetList().GetNext(pos))) refs.push_back(ref);
    ASSERT_EQ(refs.size(), 3u);
    EXPECT_FALSE(list.RelinkSubpageRefs(wrappers)) << "\"Gone\" names no page";
    EXPECT_EQ(refs[0]->GetSubpage(), &subA);
    EXPECT_EQ(refs[2]->GetSubpage(), &subA);
    ASSERT_TRUE(takes[i](list, refs[1]));
    delete refs[1];
    EXPECT_TRUE(list.RelinkSubpageRefs(wrappers));
    EXPECT_EQ(list.GetCount(), 3);
  }
}

}  // namespace

// The placeholders of embedded applications and widgets: the border's
// record under their own class, the records they find by name, their
// dialogs moving them, their drawing, and what they refuse (copies,
// states, joins, compiling, panel checks).
#include <gtest/gtest.h>

#include "kinds_support.h"
#include "qvgdi/cdc.h"
#include "qvgditesting/testing.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/drawview.h"
#include "qvmodel/objectlist.h"
#include "qvobjects/appdialogs.h"
#include "qvobjects/placeholders.h"
#include "qvobjects/projectapps.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/projectcontext.h"
#include "../../02-model/tests/stub_view.h"

using namespace kindstest;
using qv::gdi::testing::Surface;
using qvtest::Hex;

namespace {

// The tests build a project, put placeholders on its "Main" page and compare what comes back:
// bytes, positions, names and pixels. A placeholder is tied to its widget or application record by
// nothing but the text of its inactive state 0, so tests choose the record by choosing that text.
// Dialogs never open; a test stores a lambda in the fixture's context, whose return value plays OK
// or Cancel and whose counter shows whether it was called. The lambdas capture locals by
// reference, so they must be replaced before a local they use goes out of scope. Tests without a
// project serialize or draw the objects directly.
class PlaceholdersTest : public KindsTest {
 protected:
  // A project whose owner's dialogs are the test's.
  std::unique_ptr<CPrjDoc> Owned(const char* panel) {
    auto doc = Project(panel);
    // The document gets the address of the fixture's member, so a lambda assigned to the context
    // after this call still takes effect. The tests keep the document in a local variable, which
    // dies before the fixture does.
    doc->UseProjectContext(&context);
    return doc;
  }
  qv::document::ProjectContext context;
  // A project with one page "Main" and a placeholder of the class on it
  // whose inactive state names the record.
  template <class T>
  T* Place(CPrjDoc& doc, const CRect& rect, const char* name) {
    CPrjItem* page = doc.FindPageByName("Main");
    // The first placement creates the page and later ones reuse it, so several placeholders of one
    // test share a single object list.
    if (!page) page = doc.CreatePageItem("Main", FALSE);
    auto* object = new T(rect, TRUE);
    // GetRecordName answers with this text, and the lookups of the widget or application start
    // from it.
    object->GetInactiveState(0)->TextDisplay().m_strText = name;
    // The test does not delete the object after this; the returned pointer is borrowed from the
    // page's list.
    page->GetObjectList()->AddTail(object);
    return object;
  }
  CWidget* AddWidget(CPrjDoc& doc, const char* name, int left, int top, int width, int height) {
    auto widget = std::make_unique<CWidget>(&doc);
    widget->m_strName = name;
    widget->m_nLeft = left;
    widget->m_nTop = top;
    widget->m_nWidth = width;
    widget->m_nHeight = height;
    // The plain pointer has to be taken before the move below, which leaves the unique_ptr null.
    CWidget* kept = widget.get();
    doc.GetWidgetList()->Add(std::move(widget));
    return kept;
  }
};

// Serializes through the object's own class, so records of different classes can be compared as
// bytes. Without a form it writes the current one.
template <class T>
std::vector<BYTE> Record(T& object, Form form = {}) {
  return Store([&](CArchive& ar) { object.Serialize(ar); }, form);
}

}  // namespace

TEST_F(PlaceholdersTest, TheFactoryMakesBothPlaceholdersWithTheBordersDefaultStates) {
  CQWNObjectFactory factory;
  // The last four arguments are left, top, right and bottom, not a width and height: 1, 2, 51, 42
  // gives a box 50 wide and 40 high.
  std::unique_ptr<CDrawObj> embed(factory.NewObject(30, FALSE, 1, 2, 51, 42));
  std::unique_ptr<CDrawObj> widget(factory.NewObject(34, FALSE, 1, 2, 51, 42));
  // These must stop the test on failure: the loop below uses static_cast, which does not check the
  // type.
  ASSERT_NE(dynamic_cast<CEmbedObj*>(embed.get()), nullptr);
  ASSERT_NE(dynamic_cast<CWidgetObject*>(widget.get()), nullptr);
  EXPECT_EQ(embed->GetClassID(), 30);
  EXPECT_EQ(widget->GetClassID(), 34);
  EXPECT_EQ(widget->GetTypeName(), "Widget Object");
  // Built with states whatever the flag said.
  CBorder sample(CRect(1, 2, 51, 42), TRUE);
  // The border built with TRUE is the yardstick for the number of states, while the factory was
  // called with FALSE.
  for (CDrawObj* object : {embed.get(), widget.get()}) {
    auto* placeholder = static_cast<CRecordPlaceholder*>(object);
    EXPECT_EQ(placeholder->GetInactiveStateList()->GetCount(), sample.GetInactiveStateList()->GetCount());
    EXPECT_EQ(placeholder->GetPosition(), CRect(1, 2, 51, 42));
    // No further states, joins, compile output or back-quoted text.
    EXPECT_TRUE(placeholder->AddPropState(1));
    // AddPropState(1) reported success although no state 1 exists, so its result does not tell a
    // caller that a state was added.
    EXPECT_EQ(placeholder->GetInactivePropState(1), nullptr);
    placeholder->SetMainJoin(17);
    EXPECT_EQ(placeholder->ExportJoinList(), "");
    EXPECT_EQ(placeholder->CompileForPanel(nullptr), 0);
    // A leading back-quote is put into the very text the check would look at, so the FALSE below
    // is not due to an empty name.
    placeholder->GetInactiveState(0)->TextDisplay().m_strText = "`x";
    EXPECT_FALSE(placeholder->HasBacktickText());
    EXPECT_EQ(placeholder->GetOwnTaggedFieldCount(qv::ProgramBuildNumber()), 0);
  }
}

TEST_F(PlaceholdersTest, ThePlaceholdersStoreTheBordersRecordAndReadItBack) {
  // The three objects share one rectangle and one text, so a difference in their records can come
  // only from their classes.
  CBorder border(CRect(10, 20, 110, 70), TRUE);
  border.GetInactiveState(0)->TextDisplay().m_strText = "Clock Widget";
  CWidgetObject widget(CRect(10, 20, 110, 70), TRUE);
  widget.GetInactiveState(0)->TextDisplay().m_strText = "Clock Widget";
  CEmbedObj embed(CRect(10, 20, 110, 70), TRUE);
  embed.GetInactiveState(0)->TextDisplay().m_strText = "Clock Widget";
  // The current form is the border's, byte for byte.
  EXPECT_EQ(Hex(Record(widget)), Hex(Record(border)));
  EXPECT_EQ(Hex(Record(embed)), Hex(Record(border)));
  // The tagged form differs only in the own level's count: 0 (every field
  // follows) where the border writes 3.
  const std::vector<BYTE> tagged = Record(widget, {6200, true});
  const std::vector<BYTE> borderTagged = Record(border, {6200, true});
  // The slices below use the size of one record as the end of both, so unequal sizes must end the
  // test here.
  ASSERT_EQ(tagged.size(), borderTagged.size());
  // The qualified call skips virtual dispatch and writes just the CDrawRect part. Its length is
  // the offset at which the own level starts in the full records.
  const std::vector<BYTE> base =
      Store([&](CArchive& ar) { widget.CDrawRect::SerializeTaggedFormat(ar); }, {6200, true});
  // The eight bytes read as two little-endian 32-bit numbers, 6 and then the count: 0 here, 3 in
  // the border's record.
  EXPECT_EQ(Hex(Slice(tagged, base.size(), 8)), "06 00 00 00 00 00 00 00");
  EXPECT_EQ(Hex(Slice(borderTagged, base.size(), 8)), "06 00 00 00 03 00 00 00");
  EXPECT_EQ(Hex(Slice(tagged, base.size() + 8, tagged.size())),
            Hex(Slice(borderTagged, base.size() + 8, tagged.size())));
  // Two file versions untagged and one tagged are written, read into a fresh object and written
  // again.
  for (Form form : {Form{6200, false}, Form{6200, true}, Form{2100, false}}) {
    const std::vector<BYTE> first = Record(widget, form);
    CWidgetObject copy;
    // Load returns the number of bytes left unread, so 0 means the reader consumed exactly what
    // the writer produced.
    EXPECT_EQ(Load(
                  first, [&](CArchive& ar) { copy.Serialize(ar); }, form),
              0u)
        << form.fileVersion;
    // Comparing the second writing with the first also catches a field that was read wrongly but
    // has no getter checked here.
    EXPECT_EQ(Hex(Record(copy, form)), Hex(first)) << form.fileVersion << form.tagged;
    EXPECT_EQ(copy.GetRecordName(), "Clock Widget");
    // A record cut short is refused.
    CWidgetObject cut;
    // The last three bytes are missing, so the reader runs out of data inside the record and must
    // throw instead of keeping half of it.
    EXPECT_THROW(Load(
                     Slice(first, 0, first.size() - 3), [&](CArchive& ar) { cut.Serialize(ar); }, form),
                 CArchiveException);
  }
  // A state record is neither written nor read.
  EXPECT_EQ(Store([&](CArchive& ar) { EXPECT_TRUE(widget.WriteStateToArchive(0, ar)); }).size(), 0u);
  // Three bytes go in and three remain: the call reports success without touching the archive.
  EXPECT_EQ(Load({1, 2, 3}, [&](CArchive& ar) { EXPECT_TRUE(embed.ReadStateFromArchive(0, ar)); }), 3u);
}

TEST_F(PlaceholdersTest, AWidgetsPlaceholderFollowsItsWidgetAfterOkAndStaysOnCancel) {
  auto doc = Owned("QV-3500");
  // The decoy is added first and has another rectangle, so a search that ignored case would return
  // it and fail the test.
  AddWidget(*doc, "clock", 1, 1, 5, 5);
  CWidget* clock = AddWidget(*doc, "Clock", 10, 20, 100, 50);
  auto* placeholder = Place<CWidgetObject>(*doc, CRect(0, 0, 40, 40), "Clock");
  // Names differing in letter case are told apart.
  EXPECT_EQ(placeholder->FindWidget(), clock);
  int runs = 0;
  // FALSE stands for Cancel. ShowPropertiesDialog still returns TRUE, so its result does not
  // distinguish OK from Cancel.
  context.objectDialogs.widgetDialog = [&](CWidgetPropModel&) {
    ++runs;
    return FALSE;
  };
  EXPECT_EQ(placeholder->ShowPropertiesDialog(nullptr), TRUE);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(placeholder->GetPosition(), CRect(0, 0, 40, 40));
  // Clears whatever the setup marked as modified, so the flag checked below must come from the
  // accepted dialog.
  doc->SetProjectModified(FALSE, FALSE);
  context.objectDialogs.widgetDialog = [&](CWidgetPropModel&) { return TRUE; };
  EXPECT_EQ(placeholder->ShowPropertiesDialog(nullptr), TRUE);
  // The lambda changed nothing; the rectangle comes from the widget's stored values: 10 + 100 =
  // 110 and 20 + 50 = 70.
  EXPECT_EQ(placeholder->GetPosition(), CRect(10, 20, 110, 70));
  EXPECT_TRUE(doc->IsModified());
  // A renamed widget is no longer found: the dialog does nothing.
  clock->m_strName = "Timer";
  runs = 0;
  // This one would accept, so a dialog opened by mistake would show in the counter.
  context.objectDialogs.widgetDialog = [&](CWidgetPropModel&) {
    ++runs;
    return TRUE;
  };
  // The lower-case "clock" is still in the list, so null here confirms again that case counts.
  EXPECT_EQ(placeholder->FindWidget(), nullptr);
  EXPECT_EQ(placeholder->ShowPropertiesDialog(nullptr), TRUE);
  EXPECT_EQ(runs, 0);
}

TEST_F(PlaceholdersTest, AnEmbeddedApplicationsPlaceholderFindsItsRecordByTheTypesName) {
  auto doc = Owned("QV-3500");
  auto app = std::make_unique<CEmbedApp>(doc.get());
  // The record holds a type number, not a name; the lookup has to turn the placeholder's text into
  // this number first.
  app->SetAppType(26);
  app->m_nLeft = 5;
  app->m_nTop = 6;
  app->m_nWidth = 200;
  app->m_nHeight = 100;
  CEmbedApp* skype = app.get();
  doc->GetEmbedAppList()->Add(std::move(app));
  auto* placeholder = Place<CEmbedObj>(*doc, CRect(0, 0, 40, 40), "Skype");
  EXPECT_EQ(placeholder->FindEmbedApp(), skype);
  context.objectDialogs.embedAppSheet = [](CEmbedAppPropModel& m) {
    // The edit goes into the sheet's model as text, and reaches the record once the sheet returns
    // TRUE.
    m.SetPositionText(CEmbedAppPropModel::kWidth, "300");
    return TRUE;
  };
  EXPECT_EQ(placeholder->ShowPropertiesDialog(nullptr), 1);
  // The new width moves the right edge to 5 + 300 = 305; the untouched height gives 6 + 100 = 106.
  EXPECT_EQ(placeholder->GetPosition(), CRect(5, 6, 305, 106));
  // A name that is no application's, and a type the project has no record
  // of, find nothing and open nothing (type 0 is a valid type: an unknown
  // name must not fall back to it).
  auto browser = std::make_unique<CEmbedApp>(doc.get());
  browser->SetAppType(0);
  // With this record present, a fallback to type 0 would find something and open the sheet, which
  // the checks below would notice.
  doc->GetEmbedAppList()->Add(std::move(browser));
  int runs = 0;
  context.objectDialogs.embedAppSheet = [&](CEmbedAppPropModel&) {
    ++runs;
    return TRUE;
  };
  auto* unknown = Place<CEmbedObj>(*doc, CRect(0, 0, 40, 40), "Not An Application");
  EXPECT_EQ(unknown->FindEmbedApp(), nullptr);
  EXPECT_EQ(unknown->ShowPropertiesDialog(nullptr), 1);
  auto* removed = Place<CEmbedObj>(*doc, CRect(0, 0, 40, 40), "NetMeeting");
  EXPECT_EQ(removed->FindEmbedApp(), nullptr);
  EXPECT_EQ(removed->ShowPropertiesDialog(nullptr), 1);
  // One counter covers both placeholders, the unknown name and the type without a record.
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(removed->GetPosition(), CRect(0, 0, 40, 40));
}

TEST_F(PlaceholdersTest, CopiesPanelChangesAndThemesLeaveThePlaceholdersAlone) {
  auto doc = Owned("QV-3500");
  auto* embed = Place<CEmbedObj>(*doc, CRect(10, 10, 60, 60), "Skype");
  auto* widget = Place<CWidgetObject>(*doc, CRect(10, 10, 60, 60), "Clock");
  CPrjItem* page = doc->FindPageByName("Main");
  // An embedded application's placeholder yields no copy, so a caller of Clone must cope with
  // null.
  EXPECT_EQ(embed->Clone(page, TRUE, TRUE), nullptr);
  // The clone belongs to the caller. It is not put on the page passed in, as the count of 2 below
  // shows.
  std::unique_ptr<CDrawObj> copy(widget->Clone(page, TRUE, FALSE));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetPosition(), CRect(10, 10, 60, 60));
  // The copy has the border's default text, not the widget's name.
  EXPECT_EQ(static_cast<CWidgetObject*>(copy.get())->GetRecordName(),
            CBorder(CRect(), TRUE).GetInactiveState(0)->GetText());
  EXPECT_EQ(page->GetObjectList()->GetCount(), 2);
  // Styles copy nothing into a placeholder.
  CBorder styled(CRect(0, 0, 5, 5), TRUE);
  styled.GetInactiveState(0)->TextDisplay().m_strText = "style";
  widget->CopyStatesFrom(&styled, 0, 0);
  EXPECT_EQ(widget->GetRecordName(), "Clock");
  // The opposite direction is checked too: the placeholder's "Clock" must not replace the border's
  // text.
  widget->CopyPropertiesTo(&styled);
  EXPECT_EQ(styled.GetInactiveState(0)->GetText(), "style");
  for (const char* panel : {"QLT-5000", "HMDX-10"}) {
    // Two differing sizes are passed, yet the result is 0 and the rectangle checked after the loop
    // is not scaled.
    EXPECT_EQ(embed->CheckPanelSupport(800, 600, 0, panel, 640, 480, 0, "QV-3500", 0), 0);
    EXPECT_EQ(widget->CheckPanelSupport(800, 600, 0, panel, 640, 480, 0, "QV-3500", 0), 0);
  }
  EXPECT_EQ(embed->GetPosition(), CRect(10, 10, 60, 60));
}

TEST_F(PlaceholdersTest, APlaceholderIsDrawnAsAGreyBoxWithAFrameOfTwoWhateverItsStateSays) {
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  Surface s(60, 40);
  CDC dc(s.dc());
  CWidgetObject widget(CRect(5, 5, 55, 35), TRUE);
  CDrawObjPropState* state = widget.GetInactiveState(0);
  state->TextDisplay().m_strText = "W";
  // Red and green appear in none of the expected pixels, so a state colour used by the drawing
  // would fail the checks.
  state->SetFaceColor(RGB(255, 0, 0));
  state->SetFrameColor(RGB(0, 255, 0));
  widget.Draw(&dc, 0, 0, 0, 0);
  EXPECT_EQ(s.Pixel(4, 4), RGB(255, 255, 255));
  EXPECT_EQ(s.Pixel(5, 5), RGB(0, 0, 0));  // frame, 2 pixels
  EXPECT_EQ(s.Pixel(6, 6), RGB(0, 0, 0));
  EXPECT_EQ(s.Pixel(7, 7), RGB(192, 192, 192));  // face
  // Right and bottom are exclusive: the box ends at 55 and 35, so its last pixel is (54, 34).
  EXPECT_EQ(s.Pixel(54, 34), RGB(0, 0, 0));
  // The name in black at the centre.
  int dark = 0;
  // The window spans x 20 to 39 and y 10 to 29, clear of the black frame, so dark pixels in it
  // belong to the text. The count is a loose lower bound, not an exact glyph shape.
  for (int y = 10; y < 30; ++y)
    for (int x = 20; x < 40; ++x) dark += s.Pixel(x, y) == RGB(0, 0, 0) ? 1 : 0;
  EXPECT_GT(dark, 5);
}

namespace {

// A page view that holds a style for the next new object.
class PendingStyleView : public CStubView {
 public:
  CString GetThemeStyleName() const override { return style; }
  void SetThemeStyle(const CString& s) override { style = s; }
  // "None" is the value for no pending style; the test sets the member directly and expects
  // drawing to put "None" back.
  CString style = "None";
};

}  // namespace

TEST_F(PlaceholdersTest, DrawingUsesUpTheViewsPendingStyleKeepsTheLooksAndSetsTheResizingFlag) {
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  auto doc = Owned("QV-3500");
  auto* widget = Place<CWidgetObject>(*doc, CRect(5, 5, 55, 35), "Clock");
  auto* embed = Place<CEmbedObj>(*doc, CRect(5, 40, 55, 70), "Skype");
  CPrjItem* page = doc->FindPageByName("Main");
  PendingStyleView view;
  page->SetView(&view);
  Surface s(60, 80);
  CDC dc(s.dc());
  for (CRecordPlaceholder* placeholder :
       {static_cast<CRecordPlaceholder*>(widget), static_cast<CRecordPlaceholder*>(embed)}) {
    // Name and face colour are remembered before drawing, to show that the pending style was
    // dropped and not applied.
    const CString name = placeholder->GetRecordName();
    const COLORREF face = placeholder->GetInactiveState(0)->GetFaceColor();
    // Set again for each placeholder, because drawing the previous one reset it.
    view.style = "Blue Frame";
    EXPECT_EQ(placeholder->IsResizing(), 0);
    placeholder->Draw(&dc, 0, 0, 0, 0);
    EXPECT_EQ(view.style, "None");
    EXPECT_EQ(placeholder->IsResizing(), 1);
    EXPECT_EQ(placeholder->GetRecordName(), name);
    EXPECT_EQ(placeholder->GetInactiveState(0)->GetFaceColor(), face);
    EXPECT_EQ(placeholder->GetPageSize(), page->GetPageSize());
    // The click-assign tool's style option leaves it alone.
    EXPECT_FALSE(placeholder->SupportsStyle());
  }
  // The view is a local that is destroyed before the document, so the page must let go of its
  // pointer first.
  page->SetView(nullptr);
}

// The camera viewer's sheet carries the camera page's ten joins and
// defaults both ways (the hidden user name and password unchanged), names
// itself after the application and locks the joins the project protects.
TEST_F(PlaceholdersTest, TheCameraViewersSheetCarriesTheCameraValuesAndTheProjectsProtection) {
  auto doc = Owned("HMDX-10");
  CPrjProtect& protect = doc->GetPrjData()->m_protect;
  // The open join 7 set below lies within 5 to 9, which is why its box is expected to be locked.
  protect.SetAnalogRange(5, 9);
  protect.m_bActive = TRUE;
  auto made = std::make_unique<CEmbedApp>(doc.get());
  made->SetAppType(23);
  made->m_nOpenCloseAnalogJoin = 7;
  // The port gets a join and its default is expected to be disabled; the type gets none here and
  // its default stays enabled.
  made->m_cameraJoins[CEmbedAppPropModel::kCameraPort] = 31;
  made->m_nDefaultAnalogPortNumber = 8080;
  made->m_strDefaultSerialIPAddress = "10.0.0.2";
  made->m_strDefaultSerialUsername = "viewer";
  made->m_strDefaultSerialPassword = "kept";
  CEmbedApp* app = made.get();
  doc->GetEmbedAppList()->Add(std::move(made));
  CString caption;
  // Each flag starts as the opposite of the expected answer, so a sheet that never ran cannot
  // pass.
  bool analogBoxEnabled = true, portDefaultEnabled = true, typeDefaultEnabled = false;
  int portJoin = 0, port = 0;
  context.objectDialogs.embedAppSheet = [&](CEmbedAppPropModel& m) {
    caption = m.GetCaption();
    analogBoxEnabled = m.IsEnabled(CEmbedAppPropModel::kOpenAnalogBox);
    portDefaultEnabled = m.IsCameraDefaultEnabled(CEmbedAppPropModel::kCameraPort);
    typeDefaultEnabled = m.IsCameraDefaultEnabled(CEmbedAppPropModel::kCameraType);
    portJoin = m.m_cameraJoins[CEmbedAppPropModel::kCameraPort];
    port = m.m_cameraPort;
    m.m_cameraAddress = "10.0.0.9";
    m.m_cameraJoins[CEmbedAppPropModel::kCameraStretch] = 44;
    m.m_cameraStretch = 1;
    return TRUE;
  };
  // The record's own dialog is opened here without a placeholder; it returns 1 for OK and 0 for
  // Cancel.
  ASSERT_EQ(app->EditProperties(CSize(800, 600)), 1);
  EXPECT_STREQ(caption.GetString(), (app->GetDisplayName() + " Embedded Application Properties").GetString());
  EXPECT_FALSE(analogBoxEnabled);
  EXPECT_FALSE(portDefaultEnabled);
  EXPECT_TRUE(typeDefaultEnabled);
  EXPECT_EQ(portJoin, 31);
  EXPECT_EQ(port, 8080);
  EXPECT_STREQ(app->m_strDefaultSerialIPAddress.GetString(), "10.0.0.9");
  // The value was written under kCameraStretch and is read at index 6, which pins the enumerator
  // to its place in the record's array.
  EXPECT_EQ(app->m_cameraJoins[6], 44);
  EXPECT_EQ(app->m_bDefaultDigitalStretchToFit, 1);
  EXPECT_EQ(app->m_nDefaultAnalogPortNumber, 8080);
  EXPECT_STREQ(app->m_strDefaultSerialUsername.GetString(), "viewer");
  EXPECT_STREQ(app->m_strDefaultSerialPassword.GetString(), "kept");
  // Cancel takes nothing back.
  context.objectDialogs.embedAppSheet = [](CEmbedAppPropModel& m) {
    // The model is changed before Cancel, so the check below shows that the record is written only
    // after OK.
    m.m_cameraAddress = "gone";
    return FALSE;
  };
  EXPECT_EQ(app->EditProperties(CSize(800, 600)), 0);
  EXPECT_STREQ(app->m_strDefaultSerialIPAddress.GetString(), "10.0.0.9");
}

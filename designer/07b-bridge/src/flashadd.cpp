// Adding a control of the control library to the page's container, and
// the checks that admit it.
#include <algorithm>
#include <cstring>

#include "qvapp/appmsgbox.h"
#include "qvbridge/flashcontainer.h"
#include "qvcore/filetext.h"
#include "qvpanelcaps/panelref.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/property.h"

namespace {

// Puts a library control on the page in two stages. AddControlFromLibrary first runs the admission
// checks, which search the control's description file for tags and ask the panel capability
// functions; then it fills a record and its property tree and hands their XML text to
// Load_Base_SWF. A refusal returns 0 before any record exists, and a failed property build or load
// takes a new record out again. Once the control is loaded, RepairAddedChildStyles replaces
// unusable style values, and a changed tree is sent to the container a second time.
constexpr const char kNotSupported[] = "This control is not supported by the panel";
// A control's style rows (its parts' theme styles).
constexpr int kStyleRow = 38;
// Descriptions are small; a larger file is not read.
constexpr std::uintmax_t kMaxDescriptionBytes = 16u << 20;

// The whole description as text; false when it cannot be read.
bool ReadDescription(const CString& path, CString& text) { return qv::ReadFileText(path, kMaxDescriptionBytes, text); }

// The text between an element's opening and closing tags; false when
// either is missing.
bool ElementText(const CString& text, const char* open, const char* close, CString& value) {
  // Tags are matched literally and at their first occurrence, so a self-closing element counts as
  // missing. An element with nothing inside succeeds with an empty value, which
  // CheckEmbeddedAppSupport treats differently from a missing one.
  const int a = text.Find(open), b = text.Find(close);
  if (a < 0 || b < 0) return false;
  const int from = a + static_cast<int>(std::strlen(open));
  value = b > from ? text.Mid(from, b - from) : CString();
  return true;
}

void Say(const CString& text) { AppMessageBox(text, MB_OK); }

// The first node of the tree of that property type.
CProperty* FirstOfKind(CProperty* node, int kind) {
  if (node->GetKind() == kind) return node;
  for (int i = 0; i < node->GetChildCount(); ++i)
    if (CProperty* found = FirstOfKind(node->GetChildAt(i), kind)) return found;
  return nullptr;
}

}  // namespace

int CFlashContainer::IsValidEmbedApp(int number) {
  if (number == -19 || number == -1) return 0;
  const CString panel = m_pPageHost ? m_pPageHost->PanelType() : CString();
  return pnlIsValidEmbedApp(panel, number) ? 1 : 0;
}

int CFlashContainer::CheckEmbeddedAppSupport(const CString& descriptionFile) {
  CString text;
  if (!ReadDescription(descriptionFile, text)) return 0;
  CString value;
  if (ElementText(text, "<EmbeddedAppSupport>", "</EmbeddedAppSupport>", value)) {
    if (value.IsEmpty()) return 1;
    int from = 0;
    // One number the panel refuses is enough to refuse the control. For "7|12" the first pass
    // finds the bar at 1, checks 7 and moves from to 2; the second finds no bar, checks 12 and
    // returns 1. An empty piece is checked as 0, which is what atoi gives for it.
    for (;;) {
      const int bar = value.Find('|', from);
      const CString number = bar < 0 ? value.Mid(from) : value.Mid(from, bar - from);
      if (!IsValidEmbedApp(std::atoi(number.GetString()))) return 0;
      if (bar < 0) return 1;
      from = bar + 1;
    }
  }
  // Reached when there is no open and close pair. The self-closing form matters here just for the
  // enhanced video control, which then depends on the panel's control list; show is 0 because
  // AddControlFromLibrary reports the refusal itself.
  if (text.Find("<EmbeddedAppSupport/>") >= 0 &&
      text.Find("<TargetControl>Enhanced_Embedded_Video</TargetControl>") >= 0)
    return CheckPanelAllowsControl("EnhancedEmbeddedVideo", CString(), 0);
  return 1;
}

int CFlashContainer::CheckEmbeddedVideoSupport(const CString& descriptionFile, int show, const CString& videoInput) {
  CString text;
  if (!ReadDescription(descriptionFile, text)) return 0;
  CString value;
  if (!ElementText(text, "<EmbeddedVideoSupport>", "</EmbeddedVideoSupport>", value) || value.IsEmpty()) return 1;
  value.MakeLower();
  if (value != "true" || !m_pPageItem) return 1;
  const bool document = m_pPageHost && m_pPageHost->HasDocument();
  const int code = document ? m_pPageHost->PanelCode() : 0;
  // The panel of the page's project.
  const qvpanelcaps::PanelRef panel(document ? m_pPageHost->PanelType() : CString());
  if (panel.VideoEnabled(code, videoInput)) return 1;
  if (show) Say(kNotSupported);
  return 0;
}

int CFlashContainer::CheckMobileAppControl(const CString& descriptionFile) {
  if (!m_pPageHost || m_pPageHost->PanelType() != "Norvane App") return 1;
  CString text;
  if (!ReadDescription(descriptionFile, text)) return 0;
  CString value;
  // On this panel type a missing element refuses the control, whereas in the app and video checks
  // a missing element does not.
  if (!ElementText(text, "<MobileAppIncluded>", "</MobileAppIncluded>", value)) return 0;
  value.MakeLower();
  return value == "true" ? 1 : 0;
}

int CFlashContainer::CheckControlCount(const CString& kind, int objectType, int disregard, int show,
                                       CString panelType) {
  if (!m_pPageHost || !m_pPageHost->HasDocument()) return 0;
  if (panelType.IsEmpty()) panelType = m_pPageHost->PanelType();
  const int pageKind = m_pPageHost->IsSubpage() ? 21 : 22;
  const int maximum = objectType == -1 ? pnlGetControlsMaxNumber(kind, pageKind, panelType)
                                       : pnlGetObjMaxNumber(objectType, pageKind, 1, panelType);
  // A limit of -1 means unlimited and returns before the children are counted, so the test for
  // another kind of video further down is not reached either. A limit of 0 means the panel takes
  // none at all.
  if (maximum == -1) return 1;
  if (maximum == 0) {
    if (show) Say(kNotSupported);
    return 0;
  }
  const CString other = kind == "EnhancedEmbeddedVideo" ? CString("EmbeddedVideo") : CString("EnhancedEmbeddedVideo");
  int countB = 0;
  const int countA = CountChildrenByControlName(kind, other, countB);
  // Here disregard lowers the count before the comparison. With a maximum of 1 and one such child
  // present, disregard 0 gives 1 >= 1 and refuses, while disregard 1 gives 0 >= 1 and goes on to
  // the next test.
  if (countA - disregard >= maximum) {
    if (show) {
      CString text;
      text.Format("Only %i %s allows on the page", maximum, kind.GetString());
      Say(text);
    }
    return 0;
  }
  if (countB >= 1) {
    if (show) Say("EnhancedEmbeddedVideo does not allow other type of video on the same page.");
    return 0;
  }
  return 1;
}

int CFlashContainer::CheckPanelAllowsControl(CString name, CString panelType, int show) {
  if (!m_pPageItem || !m_pPageHost || !m_pPageHost->HasDocument()) return 0;
  if (name == "Enhanced_Embedded_Video") name = "EnhancedEmbeddedVideo";
  if (panelType.IsEmpty()) panelType = m_pPageHost->PanelType();
  const int answer = pnlAllowAddControl(name, panelType);
  if (answer == 0 || answer == 1 || answer == -2) return 1;
  if (show) Say(kNotSupported);
  return 0;
}

int CFlashContainer::AddControlFromLibrary(const FlashLibraryEntry& entry, int x, int y, const CString& xml,
                                           int userAdded) {
  // The id is read now, but the counter is raised near the end, so an add that is refused or fails
  // to load leaves the number for the next one.
  const int id = m_nNextChildId;
  IFlashPageHost* host = m_pPageHost;
  if (!host || !host->HasDocument()) return 0;
  m_bPasteLoad = 0;
  m_bSuppressSelectionEcho = 0;
  if (GetApp()) GetApp()->pendingCommandProperty = 0;
  try {
    // Admission: the panel, the page's other controls and the themes.
    if (!CheckEmbeddedAppSupport(entry.descriptionFile)) {
      Say(kNotSupported);
      return 0;
    }
    // This check and the count checks report their own refusal because show is 1; the app and
    // mobile checks take no such parameter, so their message comes from here.
    if (!CheckEmbeddedVideoSupport(entry.descriptionFile, 1, CString())) return 0;
    if (entry.movieName == "Embedded_Video" && !CheckControlCount("EmbeddedVideo", 23, 0, 1, CString())) return 0;
    if (!CheckMobileAppControl(entry.descriptionFile)) {
      Say(kNotSupported);
      return 0;
    }
    if (!host->HasProjectTheme()) {
      Say("No theme was loaded, so the control cannot be added");
      return 0;
    }
    if (entry.movieName == "Enhanced_Embedded_Video") {
      if (!CheckControlCount("EnhancedEmbeddedVideo", 40, 0, 1, CString())) return 0;
    } else {
      if (!CheckPanelAllowsControl(entry.movieName, CString(), 1)) return 0;
      if (!CheckControlCount(entry.movieName, -1, 0, 1, CString())) return 0;
      ShowControlMessage(host->PanelType(), entry.movieName);
    }

    // The record: a new control's joins the children, a pasted one's is
    // the caller's text on a local record.
    mySWF local;
    mySWF* record = &local;
    const bool fresh = xml.IsEmpty();
    // The record pointer outlasts later growth of m_children, because the vector moves its
    // unique_ptr elements and not the records they own.
    if (fresh) {
      m_children.push_back(std::make_unique<mySWF>());
      record = m_children.back().get();
      m_addedIds.push_back(id);
    }
    // Takes a new record out again when the add fails after all.
    auto dropRecord = [&] {
      // A pasted record is the local one and was not put into either list, so there is nothing to
      // take out.
      if (!fresh) return;
      m_children.erase(
          std::remove_if(m_children.begin(), m_children.end(), [&](const auto& c) { return c.get() == record; }),
          m_children.end());
      m_addedIds.erase(std::remove(m_addedIds.begin(), m_addedIds.end(), id), m_addedIds.end());
    };
    record->Name = entry.movieName;
    record->SwfPath = entry.moviePath;
    record->ControlXmlPath = entry.descriptionFile;
    record->SwfId = id;
    record->IsSubpageRef = 0;
    // Just the layout in view gets the given position; at this point the other layout's fields
    // still hold their initial -1.
    const bool rotated = RotatedLayout();
    (rotated ? record->RotatedLeft : record->Left) = x;
    (rotated ? record->RotatedTop : record->Top) = y;

    CString document = xml;
    bool restyled = false;
    if (m_pPageItem) {
      record->PageItem = m_pPageItem;
      record->CreateRootProperty(m_pPageItem, entry.movieName);
      if (userAdded) {
        if (!host->BuildChildProperties(*record) || !record->PropertyRoot) {
          dropRecord();
          return 0;
        }
        // The position rows can be set once BuildChildProperties has made the tree, and must be
        // set before TreeXml turns it into text, or the text given to the container would lack the
        // place chosen for the control.
        CString text;
        text.Format("%d", y);
        SetChildPositionProperty(*record, "Top", text, 0);
        text.Format("%d", x);
        SetChildPositionProperty(*record, "Left", text, 0);
        if (entry.isDsp)
          if (CProperty* devices = FirstOfKind(record->PropertyRoot, 51)) {
            devices->SetValue(entry.dspLabel);
            devices->SetSelectedIndex(-1);
          }
        document = host->TreeXml(record->PropertyRoot);
        ApplyRememberedCommand(*record);
      }
      if (!Load_Base_SWF(entry.movieName, document, *record, userAdded)) {
        CString line;
        line.Format("Failed to load %s swf control.", entry.movieName.GetString());
        LogMessage(line);
        dropRecord();
        return 0;
      }
      if (userAdded) host->SetModified();
      if (fresh) host->RecordChildAdded(*record);
      SetChildTextFormatFromStyle(*record);
      restyled = RepairAddedChildStyles(*record);
    }
    m_nLastSelectedId = id;
    SelectChildObjects(id);
    m_selection.assign(1, id);
    ++m_nNextChildId;
    if (fresh && record->PropertyRoot) host->RegisterAddedChild(*record);
    // A style put right is shown by the container too.
    if (restyled && record->PropertyRoot) {
      // Load_Base_SWF was given the text from before the repair, so the container has to receive
      // the tree again to learn the new style value.
      CString update;
      update.Format("<Child uid='%d'>\n%s", id, host->TreeXml(record->PropertyRoot, false).GetString());
      if (id > 0) update += "\n</Child>\n";
      SetObjectXml("UpdateChildXML", update, id, 0);
    }
    if (host->IsSubpage()) host->RequestPageUpdate();
    // A data-source control brings a data source of its own.
    if (entry.isDataSourceControl && !entry.isDsp) AddDataSource(entry);
    return 1;
  } catch (const std::exception&) {
    CString line;
    line.Format("Quorvel MESSAGE: Could not load %s into the container", entry.movieName.GetString());
    LogMessage(line);
    return 0;
  }
}

bool CFlashContainer::RepairAddedChildStyles(mySWF& child) {
  if (!child.PropertyRoot) return false;
  const CString theme = m_pPageHost ? m_pPageHost->PageThemeName() : CString();
  const std::vector<CString> categories = m_pPageHost ? m_pPageHost->PageThemeCategories() : std::vector<CString>();
  CPropertyList styles;
  child.PropertyRoot->CollectPropertiesById(kStyleRow, styles, 1, 0);
  bool changed = false;
  int slot = 0;
  for (CProperty* style : styles) {
    const int choice = std::max(0, style->GetSelectedIndex());
    if (style->GetValue() == "0") {
      // The category the row's schema element names.
      CString category;
      const CString& attributes = style->GetAttributes();
      const int at = attributes.Find("categoryName=");
      if (at >= 0) {
        const int open = attributes.Find('"', at);
        const int close = open >= 0 ? attributes.Find('"', open + 1) : -1;
        if (close > open) category = attributes.Mid(open + 1, close - open - 1);
      }
      CString first;
      bool found = false;
      for (const CString& entry : categories) {
        // An entry is a category name and then its styles, split by semicolons. In
        // "Button;12$Round;15$Flat" semi is 6 and next is 15, so first becomes the eight
        // characters "12$Round".
        const int semi = entry.Find(';');
        if (semi < 0 || entry.Left(semi) != category) continue;
        found = true;
        const int next = entry.Find(';', semi + 1);
        first = next < 0 ? entry.Mid(semi + 1) : entry.Mid(semi + 1, next - semi - 1);
        break;
      }
      CString line;
      // The theme list joins id and title with a dollar sign, the property value with a dash:
      // "12$Round" is stored as "12-Round". A category that is found but has no such style keeps
      // the 0 and logs nothing.
      const int dollar = first.Find('$');
      if (found && dollar >= 0) {
        style->SetValue(first.Left(dollar) + "-" + first.Mid(dollar + 1));
        changed = true;
        line.Format(
            "Quorvel MESSAGE: Control %s has invalid StyleID 0, and the style title was not found. "
            "Replacing with the first StyleID found for category %s ",
            child.Name.GetString(), category.GetString());
      } else if (!found) {
        line.Format("Quorvel MESSAGE: Control %s has invalid StyleID 0, it may not display properly.",
                    child.Name.GetString());
      }
      if (!line.IsEmpty()) LogMessage(line);
    }
    const CString value = style->GetValue();
    if (!value.IsEmpty()) {
      // With theme "Dark", value "12-Round" and choice 0 the entry reads "Dark$12$0$;". A value
      // without a dash leaves the middle part empty.
      const int dash = value.Find('-');
      CString entry;
      entry.Format("%s$%s$%d$;", theme.GetString(), dash < 0 ? "" : value.Left(dash).GetString(), choice);
      child.AddThemeStyleString(slot, entry);
    }
    // Rows with an empty value are counted too, so slot stays equal to the row's position in
    // styles.
    ++slot;
  }
  return changed;
}

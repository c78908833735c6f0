// What a control's row of certain kinds makes of the project when the
// designer edits it: the object name and the Kelvo Object ID in the
// document's index, the text format a style gives, the movie and sound
// files, a DSP control's device and data-source join, and the subpage a
// subpage-reference list shows.
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvmodel/pathname.h"
#include "qvpageview/pageview.h"
#include "qvpageview/richpagesession.h"
#include "qvproperties/property.h"

bool CActionSwfProperty::ApplyToProject(CPrjItem& page, mySWF& child, CProperty& property, const CString& before) {
  CPrjDoc* document = page.GetDocument();
  if (!document) return true;
  CPrjKelvo& kelvo = document->GetKelvo();
  const CString kind = property.GetKindName();
  const CString value = property.GetValue();
  if (property.GetDisplayName() == "ObjectName")
    return kelvo.ApplyObjectNameRow(child, page, property, before) != FALSE;
  if (kind == "prop_kelvoobjectid") {
    if (!kelvo.ApplyControlIdRow(child, page, property, before)) return false;
    // The join of a data source's numbered item goes to that data source.
    kelvo.Manager().UpdateDataSourceControlJoin(&property);
    return true;
  }
  if (kind == "prop_stylescombo") {
    page.GetFlashContainer().SetChildTextFormatFromStyleValue(child, value);
    return true;
  }
  if (kind == "prop_swf" || kind == "prop_sound") {
    const bool sound = kind == "prop_sound";
    CString path;
    if (!value.IsEmpty() && value.CompareNoCase("<None>") != 0) {
      // The file goes into the project's working folder; a copy that
      // fails leaves the row naming where the project keeps it.
      path = kelvo.PlaceMediaFile(sound ? 104 : 105, value, true);
      if (path == "ERROR!") path = kelvo.PlaceMediaFile(sound ? 104 : 105, value, false);
    }
    if (sound) {
      property.SetSoundPath(path);
      child.SoundFile = path.IsEmpty() ? CString() : CPathName(path).GetFileName();
      child.SoundPath = path;
    } else {
      property.SetSwfPath(path);
    }
    return true;
  }
  // A DSP control's device: the rows that follow its data source.
  if (kind == "prop_devices") {
    property.SetSavedValue(before);
    kelvo.Manager().ApplyDataSourceSelection(&property);
    return true;
  }
  if (property.GetDisplayName() == "ControlJoin") kelvo.Manager().UpdateDataSourceControlJoin(&property);
  if (kind == "prop_subreflist") {
    CPrjItem* subpage = document->FindPageByName(value);
    if (!subpage || !subpage->IsSubpage()) return true;
    if (document->CheckSubpageRefListUse(value, &page, 3, FALSE)) {
      property.SetValue(before);
      property.SetSavedValue(before);
      return false;
    }
    // The list shows the subpage once its container has confirmed it.
    if (auto* view = dynamic_cast<CPageView*>(page.GetView()))
      if (CRichPageSession* session = view->GetRichPage())
        session->ReloadSubpageForList(*subpage, document->GetPageIndex(value), child, 1);
    return true;
  }
  return true;
}

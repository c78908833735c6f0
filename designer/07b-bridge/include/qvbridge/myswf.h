// mySWF: the record of one rich-page item: the project (id -1), a page or
// subpage (id 0), or a control or subpage reference placed on a page (its
// id, above 0). It holds the item's identity and placement in the normal
// and the rotated layout, its texts, its kind flags and its property tree,
// which it owns.
//
// Archive record (Serialize), little endian, texts in the archive's string
// form; rows marked 5400 are present from file version 5400 on (the
// archive context's file version, both ways):
//   5400: "SWF-<id>-START"
//   7 ints: Spare1 Spare2 SwfId Left Top Width Height
//   10 texts: Name SwfPath ImageFile ImagePath FontInfo Guid RslPath
//             SpareText1 ControlXmlPath SpareText2
//   int IsSubpageRef; floats ScaleX ScaleY
//   7 ints: RotatedLeft RotatedTop RotatedWidth RotatedHeight IsUserControl
//           ControlSize GraphicSizeMultiplier
//   float RotatedScaleX; 3 ints Visible Locked Spare3; float RotatedScaleY
//   int LegacyDataLength, then that many raw bytes of LegacyData
//   5400: 12 ints ExtValue1 IsSubpageHost IsDsp IsDataSource KelvoObjectId
//         ExtValue6..ExtValue12; 7 texts ExtText1..ExtText7
//   the property tree (CProperty::Serialize of the root)
//   5400: "SWF-<id>-END"
// A load makes a fresh root named Name, empties a Guid holding an old
// property block ("<Properties") and ExtText5, and restores a FontInfo
// without a colour field to "Arial|16|#FFFFFF|"; in both directions the
// tree is then linked to the record and every key is renewed. Counts are
// checked against the bytes left; a record that fails is noted in the
// archive's context and the failure is passed on.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "qvcore/cstring.h"
#include "qvproperties/property.h"

class CArchive;
class CPrjItem;

// What a property node knows of the container child it belongs to.
class CLinkedContainerChild {
 public:
  virtual ~CLinkedContainerChild() = default;
};

inline constexpr int kSwfMarkerVersion = 5400;
inline constexpr const char kDefaultFontInfo[] = "Arial|16|#FFFFFF|";

class mySWF : public CLinkedContainerChild {
 public:
  mySWF() = default;
  mySWF(const mySWF& other);
  mySWF& operator=(const mySWF& other);
  ~mySWF() override;

  // The undo history's copy: the fields it carries, and the children of
  // the source's tree under this record's own root (which must exist).
  void Copy(const mySWF& source);
  void Serialize(CArchive& ar);
  // Replaces the tree by a new group root with the name as name and label.
  CProperty* CreateRootProperty(CPrjItem* pageItem, const CString& name);
  void DeletePropertyTree();
  // Gives every node below `node` its dotted key from "Root".
  void AssignUniquePropId(CProperty* node);
  // The tree becomes a copy of `source`'s tree (none without a source).
  void CloneProperties(const CProperty* source);
  // ---- Services -------------------------------------------------------------------
  // The most recent theme style and state texts of a slot ("key$rest"): a
  // slot beyond the lists adds one list; a new key goes to the front, a
  // style key already there changes nothing (the first entry is replaced),
  // a state key already there moves its entry to the front and is
  // returned. Nothing while compiling.
  CString AddThemeStyleString(int slot, const CString& text, bool compiling = false);
  CString AddThemeStateString(int slot, const CString& text, bool compiling = false);
  // Edits FontInfo: 0 a token off, 1 a token on, 2 the font name, 3 the
  // size, 4 the colour (upper case), 5-7 left, centre and right alignment
  // (the label's paragraph follows).
  void UpdateFontInfo(const CString& text, CProperty* label, int command);
  // The label's value with its paragraph aligned (0 left, 1 centre, 2
  // right; any other value leaves it as it is).
  static CString SetParagraphAtributes(const CString& unused, const CProperty* label, int alignment);
  CString GetFontSize() const;
  // The first DSP parameter property of the tree (number, on/off, meter,
  // preset, in that order); null without one.
  CProperty* FindDspParameter() const;
  // The row naming the page a page-referencing control shows; null
  // without one.
  CProperty* ShownPageRow() const;
  // The page the control shows: a subpage reference its subpage, another
  // control the page its page-name row names; empty for none.
  CString ShownPageName() const;
  // The tree's "Width" and "Height" rows of the group ("PositionAndSize",
  // "RotatedPositionAndSize") take the size, those that exist.
  void WriteSizeRows(const char* group, int width, int height);
  // The property's value names the instance (":DSP(n)"), and so does the
  // tree's "DataSourceInstance". 0 without a tree.
  int SetDspInstance(CProperty* property, int instance);
  void SetPropertyXml(const CString& xml) { PropertyXml = xml; }
  void SetLibraryPath(const CString& path) { RslPath = path; }

  // Where a failed load or store is reported (the page container's log).
  void SetLog(std::function<void(const CString&)> log) { m_log = std::move(log); }

  CPrjItem* PageItem = nullptr;
  void* ContainerLink = nullptr;
  CProperty* PropertyRoot = nullptr;
  int Spare1 = 0, Spare2 = 0;
  int SwfId = 0;
  int Left = -1, Top = -1, Width = 0, Height = 0;
  int RotatedLeft = -1, RotatedTop = -1, RotatedWidth = 0, RotatedHeight = 0;
  float ScaleX = 1.0f, ScaleY = 1.0f, RotatedScaleX = 1.0f, RotatedScaleY = 1.0f;
  int LegacyDataLength = 0;
  int IsUserControl = 0;
  int ControlSize = 0, GraphicSizeMultiplier = 1;
  int IsSubpageRef = 0;
  int Visible = 1;
  int Locked = 0;
  int Spare3 = 0;
  CString LegacyData, ImageFile, ImagePath, SoundFile, SoundPath, Name, SwfPath, ControlXmlPath;
  CString FontInfo = kDefaultFontInfo;
  CString PropertyXml, RslPath, SpareText1, SpareText2;
  CString Version = "0.0.0.0";
  CString Guid;
  // The project record's rotated-size flag: 1 when its rotated size is
  // the one the program was given (an app package's), not its page size
  // turned. Kept in this archived field.
  int ExtValue1 = 0;
  bool IsRotatedSizeGiven() const { return ExtValue1 == 1; }
  void SetRotatedSizeGiven(bool given) { ExtValue1 = given ? 1 : 0; }
  int IsSubpageHost = 0;
  int IsDsp = 0, IsDataSource = 0;
  int KelvoObjectId = -1;
  std::array<int, 7> ExtValue6to12{};
  std::array<CString, 7> ExtText1to7{};
  std::vector<std::unique_ptr<std::vector<CString>>> ThemeStyleStrings, ThemeStateStrings;
  int RefPageId = 0;
  int SchemaFlag = 0;
  int UpdatePending = 0;
  int ZOrder = 0;
  int IsUnsupported = 0;
  CString ParentSwf;
  int IsRsl = 0;
  int Spare4 = 0, Spare5 = 0, Spare6 = 0;
  // Set while the child has left its container but its record stays in
  // the array (not archived, not copied).
  int Removed = 0;
  // The record's entry in the project tree (subpage references).
  void* TreeItem = nullptr;

 private:
  void CopyShared(const mySWF& other);
  CString AddThemeString(std::vector<std::unique_ptr<std::vector<CString>>>& lists, int slot, const CString& text,
                         bool state, bool compiling);
  void LinkTree();
  std::function<void(const CString&)> m_log;
};

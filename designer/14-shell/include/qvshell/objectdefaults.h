// The per-panel-type object defaults file: one private-profile INI file per
// panel type ("<folder of quorvel.ini>/<panel database name>.INI") that
// holds the default look of every kind of page object, one section per
// kind, and the store classes that read one object's defaults from it or
// write them into it.
//
// The store reaches the values of an object through IObjectDefaultsTarget:
// the object's first inactive state (I), its first active state (A) and the
// object itself (O), each value named by its role. An object class that
// implements the interface itself is used as it is; any other page object is
// reached through CKindDefaultsTarget: the roles that every object and
// state record carries (CDrawObjDefaultsTarget: colours, frame, shading,
// text, font, image settings, join number, shape, description) and those
// that the object's own class or state class keeps (formats, digits, bar
// or line, border styles, presets, picture settings, mode), which are the
// property catalogue's fields, read and written through its accessors. A
// role the target does not hold is neither read nor written.
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/logfont.h"
#include "qvcore/types.h"

class CDrawObj;
class CDrawObjPropState;

namespace qv::propgrid {
struct CatalogueEntry;
}

namespace qv::shell {

// Which record of the object a value belongs to.
enum class DefaultsHolder { kInactive, kActive, kObject };

// The values the defaults file stores, by the role they play.
enum class DefaultsRole {
  // State records.
  kFaceColor,
  kFaceColorFlags,
  kFillColor,  // the bar or indicator colour of gauges and sliders
  kFrameColor,
  kFrameWidth,
  kLoopLiter,
  kLoopDarker,
  kDeltaLiter,
  kDeltaDarker,
  kMultiBorderStyle,
  kTextColor,
  kText,
  kTextSector,
  kTextFringing,
  kIndirectTextJoin,
  kIndirectTextFlag,
  kGraphicsMode,
  kBleedColor,
  kTransparent,
  kDither,
  kDitherStyle,
  kForeColor,
  kForeColorFlag,
  kBackColor,
  kBackColorFlag,
  kGraphicSector,
  kCompression,
  kStretch,
  kTimeFormat,
  kTimerFormat,
  kBlinking,
  kDigits,
  kDecimalPos,
  kHexDecimal,
  kPrefix,
  kSuffix,
  kRange,
  kPrecision,
  kSymbol,
  kGaugeType,
  kDimension,
  kLineThickness,
  kLineDirection,
  kPolarity,
  kDirection,
  // The object.
  kJoinNumber,
  kShape,
  kBorderStyle,
  kShowActive,
  kSyncStates,
  kDescription,
  kSizeBase,
  kLineWidth,
  kVideoInput,
  kSizePreset,
  kAspectPreset,
  kTouchAndGrow,
  kKeepAspect,
  kPreset,
  kDisplayMode,
  kPercentX,
  kPercentY,
  kOffsetX,
  kOffsetY,
  kDitherMode,
  kMode,
  kVisible,
  kWidth,
  kHeight,
};

// The values of one page object as the defaults file sees them.
class IObjectDefaultsTarget {
 public:
  virtual ~IObjectDefaultsTarget() = default;
  virtual int GetClassID() const = 0;
  // Whether the object holds the value (the state record exists and has
  // the role). Font: role kText's holder is asked with HasFont.
  virtual bool HasValue(DefaultsHolder holder, DefaultsRole role) const = 0;
  virtual long GetValue(DefaultsHolder holder, DefaultsRole role) const = 0;
  virtual void SetValue(DefaultsHolder holder, DefaultsRole role, long value) = 0;
  // Texts: kText (states) and kDescription (the object).
  virtual CString GetText(DefaultsHolder holder, DefaultsRole role) const = 0;
  virtual void SetText(DefaultsHolder holder, DefaultsRole role, const CString& text) = 0;
  virtual bool HasFont(DefaultsHolder holder) const = 0;
  virtual LOGFONTA GetFont(DefaultsHolder holder) const = 0;
  virtual void SetFont(DefaultsHolder holder, const LOGFONTA& font) = 0;
  // A video window applies its size and aspect presets after reading them.
  virtual void ApplySizePreset() {}
};

// The target of a page object that does not implement the interface: the
// roles of every object and state record, each read and written through
// the property catalogue's field of the role.
class CDrawObjDefaultsTarget : public IObjectDefaultsTarget {
 public:
  explicit CDrawObjDefaultsTarget(CDrawObj& object);
  int GetClassID() const override;
  bool HasValue(DefaultsHolder holder, DefaultsRole role) const override;
  long GetValue(DefaultsHolder holder, DefaultsRole role) const override;
  void SetValue(DefaultsHolder holder, DefaultsRole role, long value) override;
  CString GetText(DefaultsHolder holder, DefaultsRole role) const override;
  void SetText(DefaultsHolder holder, DefaultsRole role, const CString& text) override;
  bool HasFont(DefaultsHolder holder) const override;
  LOGFONTA GetFont(DefaultsHolder holder) const override;
  void SetFont(DefaultsHolder holder, const LOGFONTA& font) override;

 private:
  CDrawObjPropState* State(DefaultsHolder holder) const;
  CDrawObj& m_object;
  CDrawObjPropState* m_inactive;
  CDrawObjPropState* m_active;
};

// The target of a page object of this program: the roles of every object
// and those its kind keeps.
class CKindDefaultsTarget : public CDrawObjDefaultsTarget {
 public:
  explicit CKindDefaultsTarget(CDrawObj& object);
  bool HasValue(DefaultsHolder holder, DefaultsRole role) const override;
  long GetValue(DefaultsHolder holder, DefaultsRole role) const override;
  void SetValue(DefaultsHolder holder, DefaultsRole role, long value) override;
  // A video window resizes itself by its size and aspect presets.
  void ApplySizePreset() override;

 private:
  // The property catalogue's entry of the role's field, when the object
  // (or the holder's state record) keeps it.
  const qv::propgrid::CatalogueEntry* Field(DefaultsHolder holder, DefaultsRole role) const;
  static bool IsWindowSize(DefaultsHolder holder, DefaultsRole role);
  CDrawObjPropState* KindState(DefaultsHolder holder) const;
  CDrawObj& m_kindObject;
};

// The store: the path of one defaults file. Lives for one read or write of
// one object and caches nothing.
class CObjectIniSettings {
 public:
  explicit CObjectIniSettings(const CString& path) : m_strPath(path) {}
  virtual ~CObjectIniSettings() = default;
  CObjectIniSettings(const CObjectIniSettings&) = delete;
  CObjectIniSettings& operator=(const CObjectIniSettings&) = delete;

  // Loads the object's defaults into it; 1, or 0 for a kind without a
  // section (nothing read, nothing changed).
  virtual int ReadDefaults(CDrawObj* object) = 0;
  // Stores the object's values; 1, or 0 for a kind without a section.
  virtual int WriteDefaults(CDrawObj* object) = 0;

  // The fourteen font keys of a section (FontHeight ... FontFaceName).
  void ReadFont(const char* section, LOGFONTA& font) const;
  // Thirteen of them: FontOutPrecision is not written.
  void WriteFont(const char* section, const LOGFONTA& font) const;

  const CString& GetPath() const { return m_strPath; }

 protected:
  CString m_strPath;
};

// The store for the current panel type: the section of the object's kind,
// key by key, with the keys of panel codes 1 and 3 asked of the
// panel-capability library.
class CPanelObjectIniSettings : public CObjectIniSettings {
 public:
  using CObjectIniSettings::CObjectIniSettings;
  int ReadDefaults(CDrawObj* object) override;
  int WriteDefaults(CDrawObj* object) override;
  // The same on a target of the caller's.
  int ReadDefaults(IObjectDefaultsTarget& target);
  int WriteDefaults(IObjectDefaultsTarget& target);

  // The section of a class id; null when the kind has none.
  static const char* SectionOf(int classId);
};

}  // namespace qv::shell

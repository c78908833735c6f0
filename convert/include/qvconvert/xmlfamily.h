// What the generic record writers ask of the XML page family (compiler
// type 15), whose page and project conversions derive from the generic ones
// and implement these interfaces. On a compile of that family the writers
// find them on the control's page and project; without them they keep the
// generic form.
#pragma once

#include "qvconvert/convtypes.h"

class CPanelPageConversion;

// The page's part of the project's XML page text.
class IXmlPageWriter {
 public:
  virtual ~IXmlPageWriter() = default;
  // "<tag Objectid='id'[attribute value']" " >\n"; nothing without a tag.
  virtual void WriteBeginObject(const char* objectName, int objectId, const char* tag, const char* attribute,
                                int value) = 0;
  // "</tag >\n"; nothing without a tag.
  virtual void WriteEndObject(const char* objectName, const char* tag) = 0;
  virtual void WriteObjectPosition(RECT position) = 0;
  virtual void WriteObjectModeJoin(const char* prefix, int join) = 0;
  virtual void WriteString(const char* text) = 0;
  // Notes a join the page's compiled text uses (kind 2: the serial join of
  // an indirect text).
  virtual void AddJoin2List(int join, int kind) = 0;
};

// The project's font list and picture writer of the family.
class IXmlProjectWriter {
 public:
  virtual ~IXmlProjectWriter() = default;
  // Adds the font file name to the family's font list; the font reference.
  virtual int AddFontName2FileList(const char* fontFileName) = 0;
  virtual int GetFileIndexOffset() const = 0;
  virtual int IsBuiltInProject() const = 0;
  // Writes the picture for the family; its picture reference.
  virtual int WriteImageData(RECT rect, int compressed, int dither, unsigned long ditherStyle, unsigned long backColor,
                             CImageResource* image, const char* name, CPanelPageConversion* page, const char* pageName,
                             unsigned long transparentColor, int transparentFlag) = 0;
};

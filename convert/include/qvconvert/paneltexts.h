// Borders, texts, clocks, legends, lines and scripted controls of the
// generic panel family.
#pragma once

#include "qvconvert/panelcontrol.h"
#include "qvconvert/panelstatearray.h"

// A framed rectangle, optionally with a text; texts compile through it.
class CPanelBorderConversion : public CPanelStateArrayConversion<CPanelBorderState> {
 public:
  CPanelBorderConversion(CPanelPageConversion* page, int stateCount) : CPanelStateArrayConversion(page, stateCount) {}
  // The class adds no fields, so the memberwise copy amounts to the base's copy constructor. A
  // field added here would be picked up by this copy, though a raw pointer would then be shared by
  // both objects.
  CPanelBorderConversion(const CPanelBorderConversion& other) = default;
  // The hand-written body copies only what AssignFrom covers. A field added to this class has to
  // be assigned here as well, because the defaulted copy constructor would take it over and this
  // operator would not.
  CPanelBorderConversion& operator=(const CPanelBorderConversion& other) {
    AssignFrom(other);
    return *this;
  }

  CControlConversion* CreateCopy() override;
  // The argument has the concrete class as its static type, not a base, which is why each class of
  // the family repeats this one-line override.
  int Convert() override { return ConvertControl(*this); }
  int Export() override;
  const char* GetControlType() const override { return "Border"; }

 protected:
  int GetControlBufferSizeCount(CPanelControlState* state) override;
  int WriteControlState(CPanelControlState* state, qv::ByteWriter& out, unsigned short shapeCode, int active) override;
};

// The state block of a border: the 12-byte header, the state's text
// entries and its style.
int WriteBorderState(CPanelControlConversion& control, CPanelControlState* state, qv::ByteWriter& out,
                     unsigned short shapeCode, int active);

class CPanelTextConversion : public CPanelStateArrayConversion<CPanelTextState> {
 public:
  CPanelTextConversion(CPanelPageConversion* page, int stateCount) : CPanelStateArrayConversion(page, stateCount) {}
  CPanelTextConversion(const CPanelTextConversion& other) = default;
  CPanelTextConversion& operator=(const CPanelTextConversion& other) {
    AssignFrom(other);
    return *this;
  }

  CControlConversion* CreateCopy() override;
  int Convert() override { return ConvertControl(*this); }
  int Export() override;
  const char* GetControlType() const override { return "Text"; }
  int GetClassID() const override { return 5; }

 protected:
  // Leaves the writer untouched and returns 1 whatever the state, so a text adds no bytes of its
  // own through this route.
  int WriteControlState(CPanelControlState*, qv::ByteWriter&, unsigned short, int) override { return 1; }
  // The text record of the older page layout (record kind 2).
  int PrepareText(int* objectIndex);
};

class CPanelClockConversion : public CPanelStateArrayConversion<CPanelClockState> {
 public:
  CPanelClockConversion(CPanelPageConversion* page, int stateCount) : CPanelStateArrayConversion(page, stateCount) {}
  CPanelClockConversion(const CPanelClockConversion& other) = default;
  CPanelClockConversion& operator=(const CPanelClockConversion& other) {
    AssignFrom(other);
    return *this;
  }

  CControlConversion* CreateCopy() override;
  int Convert() override { return ConvertControl(*this); }
  int Export() override;
  const char* GetControlType() const override { return "Clock"; }
  int GetClassID() const override { return 13; }
  int IsNoDrawObject() override { return 0; }

 protected:
  int GetControlBufferSizeCount(CPanelControlState* state) override;
  int WriteControlState(CPanelControlState* state, qv::ByteWriter& out, unsigned short shapeCode, int active) override;
};

// Derives from the plain control rather than the state array template, because it keeps inactive
// and active states apart, each with its own count.
class CPanelLegendConversion : public CPanelControlConversion {
 public:
  CPanelLegendConversion(CPanelPageConversion* page, int inactiveStateCount, int activeStateCount);
  // Written out because the class holds raw pointers: a memberwise copy would leave two legends
  // pointing at the same states. The assignment operator and the destructor are declared for the
  // same reason.
  CPanelLegendConversion(const CPanelLegendConversion& other);
  CPanelLegendConversion& operator=(const CPanelLegendConversion& other);
  ~CPanelLegendConversion() override;

  CControlConversion* CreateCopy() override;
  // Gives the page a copy (the control type shown stays as it is).
  int Convert() override;
  int Export() override;
  const char* GetControlType() const override { return "Legend"; }
  int GetClassID() const override { return 11; }
  // The generic accessors forward to the typed ones, so callers that know only the base class and
  // callers that need CPanelLegendState reach the same object.
  CPanelControlState* GetInactiveState(int index) override { return GetInactive(index); }
  CPanelControlState* GetActiveState(int index) override { return GetActive(index); }
  CPanelLegendState* GetInactive(int index);
  CPanelLegendState* GetActive(int index);

 protected:
  // Declaring this overload hides the base's CopyControl overloads by name; the using-declaration
  // after it keeps them callable on a legend.
  virtual void CopyControl(const CPanelLegendConversion& other);
  using CPanelControlConversion::CopyControl;
  int GetControlBufferSizeCount(CPanelControlState* state) override;
  int WriteControlState(CPanelControlState* state, qv::ByteWriter& out, unsigned short shapeCode, int active) override;

 private:
  // Both pointers start as null, so a legend has no states until code sets them.
  CPanelLegendState* m_inactive = nullptr;
  CPanelLegendState* m_active = nullptr;
};

class CPanelLineConversion : public CPanelStateArrayConversion<CPanelLineState> {
 public:
  CPanelLineConversion(CPanelPageConversion* page, int stateCount) : CPanelStateArrayConversion(page, stateCount) {}
  // Not defaulted as in the sibling classes, since m_points is a raw pointer and a memberwise copy
  // would make two lines share one point buffer.
  CPanelLineConversion(const CPanelLineConversion& other);
  CPanelLineConversion& operator=(const CPanelLineConversion& other);
  ~CPanelLineConversion() override;

  CControlConversion* CreateCopy() override;
  int Convert() override { return ConvertControl(*this); }
  int Export() override;
  const char* GetControlType() const override { return "Line"; }
  int GetClassID() const override { return 4; }

  // Stores the number alone and leaves the held points as they are. After SetNumPoints(5) on a new
  // line, GetNumPoints gives 5 while GetPoints is still null.
  virtual void SetNumPoints(int v) { m_numPoints = v; }
  virtual int GetNumPoints() const { return m_numPoints; }
  // Keeps a copy of the points when the line holds none yet.
  virtual void SetPoints(const POINT* points, int count);
  // Gives out the line's own buffer, not a copy, and null while no points are held. GetNumPoints
  // is set separately, so it does not prove that points are there.
  virtual const POINT* GetPoints() const { return m_points; }

 protected:
  int PrepareLine(int* recordIndex);

 private:
  // Set independently of m_pointCount, which goes with the buffer; walking m_points must be
  // bounded by that count and not by this one.
  int m_numPoints = 0;
  POINT* m_points = nullptr;
  int m_pointCount = 0;  // the points held
};

// A scripted control: its script files reach the output through the
// project's script list; the control itself writes nothing.
class CPanelScriptConversion : public CPanelStateArrayConversion<CPanelScriptState> {
 public:
  CPanelScriptConversion(CPanelPageConversion* page, int stateCount) : CPanelStateArrayConversion(page, stateCount) {}
  CPanelScriptConversion(const CPanelScriptConversion& other) = default;
  CPanelScriptConversion& operator=(const CPanelScriptConversion& other) {
    AssignFrom(other);
    return *this;
  }

  CControlConversion* CreateCopy() override;
  int Convert() override;
  int Export() override { return 1; }
  const char* GetControlType() const override { return "Script"; }
  // Public here, while the border, clock and legend declare their overrides protected.
  int GetControlBufferSizeCount(CPanelControlState* state) override;

 protected:
  // Shares the border's state block although this class is not a border: WriteBorderState is a
  // free function that takes any CPanelControlConversion. A change to the border's block layout
  // therefore changes what is written here too.
  int WriteControlState(CPanelControlState* state, qv::ByteWriter& out, unsigned short shapeCode, int active) override {
    return WriteBorderState(*this, state, out, shapeCode, active);
  }
};

// Subpage references: objects that show another page of the project, a
// subpage, inside their rectangle.
//
// One subpage may be shown by several references at once; each adds its
// own digital, analog and serial join offsets to the joins of the
// subpage's objects. A reference keeps local records of the subpage
// objects' own joins (without offset) and registers the offset joins with
// the engine under its own name; while it delivers an update or draws, it
// binds the shared subpage objects to its local records and unbinds them
// afterwards. It is shown and hidden by its own digital join, may run a
// show effect, and routes touches to the subpage's objects in subpage
// coordinates.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "qvui/clock.h"

#include "velkorengine/objx.h"

class CEffect;

class CSubpageX : public CObjX {
 public:
  CSubpageX();
  ~CSubpageX() override;

  // ---- drawing ----
  void OnDraw(CDibDC* dib) override;
  virtual void OnDraw(CDibDC* dib, const RECT* area);
  void Draw(CDibDC* dib) override;
  void DrawTranslucent(CDibDC* dib, unsigned char level) override;
  void DrawX(CDibDC* dib);

  // ---- touches ----
  int OnLButtonDown(int x, int y) override;
  int OnLButtonUp(int x, int y) override;
  int OnLButtonMove(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;

  // ---- joins ----
  int OnXAnalog(CXJoinAnalog* record, unsigned short value) override;
  int OnXDigital(CXJoinDigital* record, int value) override;
  int OnXSerial(CXJoinSerial* record, char* text, int length, bool a, bool b, bool c) override;
  virtual int AddJoinOffset(CObjX* object, int analog, int digital, int serial);
  virtual int AddJoinOffsetEx(CObjX* object, CObjStateXData* state, int analog, int digital, int serial);
  virtual void ResetDigitalInfo(CObjX* object);
  virtual void ResetAnalogInfo(CObjX* object);
  virtual void ResetSerialInfo(CObjX* object);
  CXJoinDigital* AddJoinDigital(CObjX* object, int join);
  CXJoinAnalog* AddJoinAnalog(CObjX* object, int join);
  CXJoinSerial* AddJoinSerial(CObjX* object, int join);

  // ---- geometry, values, visibility ----
  CObjX* IsHit(POINT& point) override;
  int IsHit(int x, int y) override;
  void GetToolTipTextJoinOffsetInfo(HDC dc, char* buffer, int& width) override;
  void GetToolTipTextStateJoinInfo(HDC, char*, int&, int, CObjStateXData*, CObjX*) override {}
  unsigned long GetAdjustedJoin(unsigned long join, int kind, CObjX* object) override;
  int GetFeedback(int join) const override;
  int GetValue(int join, int& value) override;
  int GetValue(int join, unsigned short& value) override;
  int IsVisible() override;
  void SetVisible(int on) override;
  void ClearVisible() override;
  void SetPosition(const RECT& rect) { SetPositionOverride(rect); }
  virtual int Update(CObjX* object, int dx, int dy);
  int UpdateX(CObjX* object, int dx, int dy);
  using CObjX::Update;

  // ---- show effects ----
  void DrawEffect(CDibDC* dib);
  int DrawEffectDissolve(int effect, int speed);
  int DrawEffectFly(int direction, int speed);
  void DrawDissolve(CDibDC* dib);
  // Stops a running effect and waits for its thread.
  void StopEffect();

  CPageX* GetPageXRef() const { return m_pPageRef; }
  CSubpageXData* GetSubpageData() const { return static_cast<CSubpageXData*>(m_pData); }
  int IsBecommingVisible() const { return m_showing; }
  int IsHiding() const { return m_hiding; }
  int GetInEffect() const { return m_inEffect.load(); }
  void SetInEffect(int on) { m_inEffect.store(on); }
  int IsVisibleFlag() const { return m_visible; }
  CObjX* GetTouchedObj() const { return m_pTouched; }
  CEffect* GetCurrentEffect() const { return m_pEffect.get(); }
  CXJoinList* GetLocalAnalogList() const { return m_pAnalogLocal.get(); }
  CXJoinList* GetLocalDigitalList() const { return m_pDigitalLocal.get(); }
  CXJoinList* GetLocalSerialList() const { return m_pSerialLocal.get(); }
  // Binds the referenced page's objects (for a page built after this
  // reference's own page).
  int CompleteBuild() { return BuildEx(); }
  // The pieces of the effect thread, run on the UI thread (open for tests).
  void EffectThreadBody();

 protected:
  int Build() override;
  using CObjX::Format;
  int Format() override { return 1; }
  int BuildEx();
  void Offset(int set);
  // The local records of the object's current state.
  int GetCurrentMode(CObjX* object, CXJoinDigital*& digital, CXJoinAnalog*& analog);
  using CObjX::GetCurrentMode;

 private:
  friend class CFlySubpageX;
  void OnVisibilityChange(int value);
  // Sets the referenced page's offsets and join to this reference's.
  void PrepareReferencedPage();
  template <class Rec, class F>
  int Deliver(CXJoinList* list, int local, F bindAndCall);
  // From the effect thread: runs fn on the UI thread and waits for it;
  // false when the effect is stopping (fn may then not run).
  bool RunOnUI(const std::function<void()>& fn);
  // From the effect thread: the area repainted on the UI thread, then one
  // frame of the process clock; false when the effect is stopping.
  bool Repaint(const RECT& area);

  std::unique_ptr<CXJoinList> m_pAnalogLocal, m_pDigitalLocal, m_pSerialLocal;
  CPageX* m_pPageRef = nullptr;
  CObjX* m_pTouched = nullptr;
  int m_showing = 0;
  int m_hiding = 0;
  std::atomic<int> m_inEffect{0};
  std::thread m_effectThread;
  std::unique_ptr<CEffect> m_pEffect;
  std::atomic<bool> m_stopEffect{false};
  qvui::Event m_stopEvent{true};
};

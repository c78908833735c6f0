// CPropGridPreviewDlg: the small caption-less popup that shows the image,
// image list or rich control a drop-down list points at. The popup keeps
// the picture and its rectangle; the project and the window are reached
// through interfaces (the window is a topmost popup of template 760,
// 92 x 78 dialog units, in the design program's shell).
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"

class CImageResource;

class IPreviewProject {
 public:
  virtual ~IPreviewProject() = default;
  virtual bool HasCurrentDocument() const = 0;
  // The image of the project's image resource of that name (type 100);
  // `found` tells whether the resource exists (it may hold no image).
  virtual CImageResource* FindImage(const CString& name, bool& found) = 0;
  // The image of an image list's display image ("<name>.ao"); null when the
  // list or its resource item is missing.
  virtual CImageResource* FindImageListImage(const CString& name) = 0;
  // Adds the image to the project's resources (type 100, add flag 1) and
  // returns its image; null when that fails.
  virtual CImageResource* AddImage(const CString& name) = 0;
  // The definition path of the installed control of exactly that name; ""
  // for none.
  virtual CString FindControlDefinition(const CString& name) = 0;
};

class IPreviewWindow {
 public:
  virtual ~IPreviewWindow() = default;
  virtual void MakeTopmost() = 0;
  virtual void Invalidate(const CRect& rect) = 0;
  virtual void Update() = 0;
  // Creates the rich-control window ("FlashClass", "FlashWindow", id 1836).
  virtual void CreateControlWindow(const CRect& rect, int id) = 0;
  virtual void LoadMovie(int layer, const CString& path) = 0;
  virtual void DrawImage(CImageResource* image, const CRect& rect) = 0;
};

class CPropGridPreviewDlg {
 public:
  static constexpr int kTemplateId = 760;
  static constexpr int kControlWindowId = 1836;

  CPropGridPreviewDlg(IPreviewProject* project, IPreviewWindow* window) : m_pProject(project), m_pWindow(window) {}
  virtual ~CPropGridPreviewDlg() = default;

  int OnInitDialog();
  int ShowImage(const CString& name);
  int ShowKeyImage(const CString& name);
  int ShowControl(const CString& name);
  void OnPaint();

  CImageResource* GetImage() const { return m_pImage; }
  const CRect& GetPreviewRect() const { return m_rect; }
  bool IsControlWindowCreated() const { return m_bWindowCreated; }

 private:
  int Show(const CString& name, bool keyImage);
  IPreviewProject* m_pProject;         // not owned
  IPreviewWindow* m_pWindow;           // not owned
  CImageResource* m_pImage = nullptr;  // not owned: a project resource's image
  bool m_bWindowCreated = false;
  CRect m_rect{0, 0, 0, 0};
};

#pragma once
// The base of every window of a form: the properties all windows share,
// read from the wx window and applied to it.

#include "VWECtrlBase.h"

class wxPaintDC;

namespace KOLVEX {
namespace VWE {

class CWindowCtrlBase : public CCtrlBase
{
public:
  static const TPropertyTable atControlPropertyTable[];

  CWindowCtrlBase(IDesignCanvas* pDisplayPanel, CCtrlBase* pParent, TCtrlType eCtrlType,
                  TChildrenType eChildrenType)
    : CCtrlBase(pDisplayPanel, pParent, eCtrlType, eChildrenType), m_bDefaultWidth(true), m_bDefaultHeight(true)
  {
  }

  bool IsSizer() override { return false; }
  void GetProperties(CProperties& properties) override;
  void UpdateFromProperties(CProperties& properties) override;

  // The red frame around the canvas's selected control.
  void PaintSelectionHandles(wxPaintDC& dc);

  bool IsDefaultWidth() const { return m_bDefaultWidth; }
  bool IsDefaultHeight() const { return m_bDefaultHeight; }

private:
  void AddFieldProperty(CProperties& properties);
  void AddBorderProperty(CProperties& properties, int nStyle);
  void ApplyBackground(CProperties& properties, wxWindow& window);
  void ApplySize(CProperties& properties, wxWindow& window);

  // "Width" and "Height" were -1: the control keeps its natural extent.
  bool m_bDefaultWidth;
  bool m_bDefaultHeight;
};

} // namespace VWE
} // namespace KOLVEX

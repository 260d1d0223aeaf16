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

  // A click on the canvas selects the control instead of operating it.
  void SelectOnClick();

  // The red frame around the canvas's selected control.
  void PaintSelectionHandles(wxPaintDC& dc);

  bool IsDefaultWidth() const { return m_bDefaultWidth; }
  bool IsDefaultHeight() const { return m_bDefaultHeight; }

  // A kind's own choice property over its style bits.
  struct TOwnChoice
  {
    const wchar_t* pszCategory;
    const wchar_t* pszName;
    const wchar_t* pszHelp;
    const TStyleChoice* pChoices;
    size_t nChoices;
  };

protected:
  // The common properties, less the one switched off (may be null), then the
  // kind's choice (may be null) and its style rows.
  void GetOwnProperties(CProperties& properties, const TOwnChoice* pChoice, const TPropertyTable* pTable,
                        const wchar_t* pszSwitchedOff);
  // The kind's own first, so a common name it has taken is not applied twice.
  void UpdateOwnProperties(CProperties& properties, const TOwnChoice* pChoice, const TPropertyTable* pTable);
  // The best size grown to the least the toolkit's own widget of the window
  // can be given, from the widget itself and not the size last asked of it.
  static wxSize AtLeastToolkitMinimum(const wxWindow& window, wxSize tBest);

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

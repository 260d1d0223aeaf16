#pragma once
// The designer harness inside the hosted client: the designer frame with its
// own control tree and canvas on a real window, and a scripted driver for
// the tree's commands, their update-UI answers and its context menu.

#include "CanvasHarness.h"
#include "KitFixture.h"

#include <memory>
#include <string>
#include <vector>

class wxMenu;

namespace KOLVEX {
namespace TEST {

class CStructureFixture : public CKitFixture
{
protected:
  void SetUp() override;
  void TearDown() override;

  // The designer shown on screen, or kept hidden for the replay cases.
  void MakeDesigner(bool bShown);

  VWE::CDisplayPanel& Canvas() { return m_pDesigner->Canvas(); }
  VWE::CCtrlBase* Root() { return m_pDesigner->Root(); }
  VWE::CHistory& History() { return m_pDesigner->History(); }
  VWE::CDisplayTree& Tree() { return m_pDesigner->Tree(); }
  VWE::CCtrlBase* Add(VWE::CCtrlBase* pParent, VWE::CCtrlBase::TCtrlType eKind)
  {
    return m_pDesigner->Add(pParent, eKind);
  }

  // Selects through the tree, as a click on the item would.
  void Select(VWE::CCtrlBase* pCtrl);
  // The command as the menu sends it to the tree.
  void Command(int nId);
  // The tree's update-UI answer; true when it gives none.
  bool Enabled(int nId);
  // The context menu as the tree builds it for the current selection.
  std::unique_ptr<wxMenu> BuildMenu();
  // A label as the built menu holds it; empty when there is no such entry.
  static std::string Label(wxMenu& tMenu, int nId);
  static int CountItems(wxMenu& tMenu, int nId);

  // Where the tree's items and the model differ in order, image or the
  // control each item shows; texts are made once and may be older.
  std::string CheckTreeItems();
  // The model, the tree and the history in one text, to compare states.
  std::string Snapshot();

  std::unique_ptr<CCanvasFixture> m_pDesigner;
};

// A label text set through the control's properties.
void SetLabel(VWE::CCtrlBase* pCtrl, const wchar_t* pszLabel);
// A named property's text, number or yes/no value.
std::string PropertyText(VWE::CCtrlBase* pCtrl, const wchar_t* pszName);
int PropertyNumber(VWE::CCtrlBase* pCtrl, const wchar_t* pszName);

} // namespace TEST
} // namespace KOLVEX

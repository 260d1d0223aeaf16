#pragma once
// The base of every wizard and property-sheet page: a panel built in code or
// filled from a panel resource of its own file, which the page unloads when
// it goes. When shown, a page gives the focus to its first usable control.

#include "VCMString.h"

#include <wx/panel.h>

namespace KOLVEX {
namespace VWX {

class CPageBase : public wxPanel
{
public:
  // Two-step creation: the derived page creates the window from the
  // resource of this name (CreateFromResource).
  explicit CPageBase(const VCM::CString& strResourceName);
  // A page built in code; its sizers decide its final size.
  CPageBase(wxWindow* pParent, const wxSize& tSize);
  ~CPageBase() override;

  // The first enabled text control that can be edited (its text selected),
  // check box, choice, combo box or checked radio button among the direct
  // children, in creation order, takes the focus; else nothing changes.
  virtual void SelectFirstCtrl();

  const VCM::CString& GetResourceName() const { return m_strResourceName; }
  // A page whose resource could not be loaded is a plain empty panel, and
  // the window holding it is never shown.
  bool IsResourceMissing() const { return m_bResourceMissing; }

protected:
  // Loads the resource's file into the application's resource set and
  // creates the panel from it; when either fails the page becomes a plain
  // empty panel so that it can still be placed and destroyed.
  bool CreateFromResource(wxWindow* pParent);

private:
  static bool TakesFocus(wxWindow* pChild);

  VCM::CString m_strResourceName;
  bool m_bResourceMissing;
};

} // namespace VWX
} // namespace KOLVEX

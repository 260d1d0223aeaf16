#pragma once
// The merge wizard's "Merge Type" page, for a merge into a workspace:
// every change of the source (the page is then the last), selected
// changesets, or selected changesets merged again; whether the changesets'
// descriptions become the merge's, and the merge options. The description
// choice is kept in the client options when the page goes, Cancel or not.

#include "VWXWizardPage.h"

#include <initializer_list>

class wxCommandEvent;

namespace KOLVEX {
namespace VWX {

class CMergeWizard;

class CMergeWizTypePage : public CWizardPage
{
public:
  explicit CMergeWizTypePage(CMergeWizard* pWizard);
  ~CMergeWizTypePage() override;

  CWizardPage* GetNext() override;

  // A CMergeWizard::TMergeType value.
  int GetMergeType() const;
  bool EnableBaselessMerges() const;
  bool Allow4WayMerge() const;
  bool Accept4WayMergeConflicts() const;
  // True without its check box.
  bool KeepChangesetDescriptions() const;
  // Gives the page's named radio buttons their bold font and at once the
  // room of their bold labels, sets the one named pszChosen and lays the
  // page out. Shared by the type pages of both merge wizards.
  static void SetBoldChoices(wxWindow* pPage, std::initializer_list<const wchar_t*> aNames, const wchar_t* pszChosen);

private:
  void OnRadioButton(wxCommandEvent& event);
  bool IsOn(const wchar_t* pszName, bool bMissing) const;

  CMergeWizard* m_pWizard;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX

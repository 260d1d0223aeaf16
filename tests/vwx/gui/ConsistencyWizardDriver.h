#pragma once
// What the consistency wizard's window tests read of a running wizard:
// the page shown, a result page's rows and header once its list caught up,
// the farewell text, and a step that waits for a task to end.

#include "ModalDriver.h"
#include "VWXConsistencyWizard.h"

#include <functional>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VWX {
class CConsistencyWizPageBase;
}
namespace TEST {

typedef std::vector<std::string> TTexts;

VCM::CArray<VCM::CFilePath> WizardPaths(std::initializer_list<const wchar_t*> aTexts);
// The title of the page shown.
std::string Shown(VWX::CConsistencyWizard& tWizard);
// Waits until the wizard is enabled again (its task ended).
CModalDriver::TStep WaitUntilEnabled(VWX::CConsistencyWizard& tWizard);
// The rows once the list has caught up: "[x] col0 | col1", in the list's
// order.
TTexts PageRows(VWX::CConsistencyWizPageBase& page);
// The column headers, or nothing when the header is hidden.
TTexts PageHeaders(VWX::CConsistencyWizPageBase& page);
std::string FarewellText(VWX::CConsistencyWizard& tWizard);
// Presses Check All (true) or Uncheck All on the page shown, as a click
// would: every result page has the two buttons.
CModalDriver::TStep CheckAll(VWX::CConsistencyWizard& tWizard, bool bCheck);

// A wizard whose analysis is the test's: the lists of the check filled by
// the function, on the task, as the core would.
class CSeamedConsistencyWizard : public VWX::CConsistencyWizard
{
public:
  typedef std::function<bool(VRW::CConsistencyCheck&)> TAnalyse;
  CSeamedConsistencyWizard(wxWindow* pParent, VWX::CMappingNodeFactory* pFactory, TAnalyse fnAnalyse)
    : CConsistencyWizard(pParent, WizardPaths({L""}), pFactory, VCM::CString(), 0), m_fnAnalyse(fnAnalyse)
  {
  }

protected:
  bool Analyse(VRW::CConsistencyCheck& check, const VCM::CArray<VCM::CFilePath>&, unsigned int, bool,
               const VCM::CArray<VCM::CFilePath>&, const VCM::CArray<VCM::CFilePath>&) override
  {
    return m_fnAnalyse(check);
  }

private:
  TAnalyse m_fnAnalyse;
};

} // namespace TEST
} // namespace KOLVEX

#include "VWXConsistencyRenamedWizPg.h"

#include "VWXConsistencyRenamedResultsNode.h"

#include "VWXHelpDefsHelper.h"

namespace KOLVEX {
namespace VWX {

namespace {

const int HELP_CHAPTER = 5;
const int HELP_SECTION = 2;

} // namespace

// Its help is the missing files' section: a rename is a missing file found
// again.
CConsistencyRenamedWizPage::CConsistencyRenamedWizPage(CConsistencyWizard* pWizard)
  : CConsistencyWizPageBase(
      pWizard, 3, L"Renamed Files", L"The following files have been renamed or moved to a different folder.",
      L"Check the files you want to move.", true,
      CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION, L"#missing"))
{
}

void CConsistencyRenamedWizPage::SetFiles(const VCM::CArray<VCM::CFilePath>& aNewPaths,
                                          const VCM::CArray<VCM::CFilePath>& aOrigPaths)
{
  if (GetResultsNode() == nullptr)
    InstallNode(new CConsistencyRenamedResultsNode());
  static_cast<CConsistencyRenamedResultsNode*>(GetResultsNode())->SetResults(aNewPaths, aOrigPaths);
  MarkRefresh();
}

void CConsistencyRenamedWizPage::GetSelectedFiles(VCM::CArray<VCM::CFilePath>& aNewPaths,
                                                  VCM::CArray<VCM::CFilePath>& aOrigPaths) const
{
  if (GetResultsNode() != nullptr)
    static_cast<CConsistencyRenamedResultsNode*>(GetResultsNode())->GetSelectedFiles(aNewPaths, aOrigPaths);
}

} // namespace VWX
} // namespace KOLVEX

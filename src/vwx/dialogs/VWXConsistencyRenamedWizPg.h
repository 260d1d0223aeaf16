#pragma once
// The consistency wizard's page of renamed files: a missing file whose
// bytes lie at a new path, one row a pair, the new path first.

#include "VWXConsistencyWizPgBase.h"

namespace KOLVEX {
namespace VWX {

class CConsistencyRenamedWizPage : public CConsistencyWizPageBase
{
public:
  explicit CConsistencyRenamedWizPage(CConsistencyWizard* pWizard);

  // The pairs pair up by index.
  void SetFiles(const VCM::CArray<VCM::CFilePath>& aNewPaths, const VCM::CArray<VCM::CFilePath>& aOrigPaths);
  // The checked pairs, in the order given; unchanged before any results.
  void GetSelectedFiles(VCM::CArray<VCM::CFilePath>& aNewPaths, VCM::CArray<VCM::CFilePath>& aOrigPaths) const;
};

} // namespace VWX
} // namespace KOLVEX

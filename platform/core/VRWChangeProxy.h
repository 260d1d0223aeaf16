#pragma once
// The changes one operation makes to a workspace's files, recorded until
// Commit. Held through TObjectInvokeRef. The stand-in records nothing yet:
// every operation answers that it failed, and a workspace hands none out.

#include "VCMFilePath.h"
#include "VCMString.h"
#include "VRWFileResult.h"
#include "VRWRefCounted.h"

namespace KOLVEX {
namespace VCM {
struct TIntegrations;
}
namespace VRW {

class CChangeProxy : public CRefCounted
{
public:
  CChangeProxy() {}
  ~CChangeProxy() override;

  // Checks the file at the workspace path out; nOptions as the callers
  // pass them, pIntegrations may be null, an empty changeset text means the
  // default local changeset.
  virtual TFileResult EditFile(VCM::CFilePath& path, unsigned int nOptions, const VCM::TIntegrations* pIntegrations,
                               const VCM::CString& strChangeset, bool bFlag);
  // Puts what was recorded into effect; false when it took effect.
  virtual bool Commit(bool bProgress);
};

} // namespace VRW
} // namespace KOLVEX

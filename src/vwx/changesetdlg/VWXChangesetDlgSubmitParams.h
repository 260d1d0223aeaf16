#pragma once
// The record of one submit from the changeset window of a workspace: what
// Submit() took on the GUI thread for the worker (the description, the
// checked items, the issue wizard), the workspace's own view and
// connection the submit's clone stands in for, and what the worker found.
// CChangesetDlgSubmitGuard owns it.

#include "VCMArray.h"
#include "VCMString.h"
#include "VROIssue.h"
#include "VRMIConnectionProxyBase.h"
#include "VRWObjectRef.h"
#include "VRWWorkspacePtr.h"

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
}
namespace VWX {

class CConnectionNodeFactory;
class CIssueSubmitWizard;
class CMappingNodeFactory;

struct TSubmitParams
{
  // The finished wizard of a repository that tracks issues, whose details
  // the worker reads; the guard destroys it when the submit is over.
  CIssueSubmitWizard* pWizard = nullptr;
  VCM::CString strDescription;
  bool bChecksShown = false;
  VCM::CArray<unsigned int> aCheckedItems;
  VRO::CReposViewProxy* pPreviousView = nullptr;
  VRM::IConnectionProxyBase* pPreviousConnection = nullptr;
  VRW::TObjectInvokeRef<VRM::IConnectionProxyBase> submitConnection;
  bool bDone = false;
  bool bPostSubmitUpdate = false;

  // Taken on the GUI thread, so that the worker asks no factory.
  VRW::CWorkspacePtr workspace;
  // Asked on the GUI thread only.
  CMappingNodeFactory* pFactory = nullptr;
  VCM::CString strChangeID;
  bool bIssueTracking = false;
  CConnectionNodeFactory* pConnectionFactory = nullptr;
  // The wizard's details, collected on the worker.
  bool bDetails = false;
  VCM::CArray<VRO::TIssue> aIssues;
  VCM::CArray<unsigned int> aActions;
  VCM::CArray<unsigned int> aOwners;
  VCM::CString strIssueText;
  VCM::CString strHours;
};

} // namespace VWX
} // namespace KOLVEX

#pragma once
// What a revert of workspace items carries from its questions to its work
// and on to its completion. Made on the heap by the questions; once the
// work is started the completion owns it and frees it. The work only reads
// it, apart from its own result.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VRWChangeProxy.h"
#include "VRWObjectInvokeRef.h"
#include "VRWWorkspacePtr.h"
#include "VWXNodePtr.h"

namespace KOLVEX {
namespace VRM {
class IConnectionProxyBase;
}
namespace VWX {

struct TFileRevertParams
{
  TFileRevertParams() = default;
  TFileRevertParams(const TFileRevertParams&) = delete;
  TFileRevertParams& operator=(const TFileRevertParams&) = delete;

  // The selection, renewed at completion.
  VCM::CArray<CNodePtr> nodes;
  // The connection whose multi-step progress the completion ends; made
  // just before the work starts, null before.
  VRM::IConnectionProxyBase** progress = nullptr;
  VRW::CWorkspacePtr workspace;
  // Every revert of the call goes through it and is committed once.
  VRW::TObjectInvokeRef<VRW::CChangeProxy> changeProxy;
  // Workspace-relative paths, in selection order.
  VCM::CArray<VCM::CFilePath> files;
  VCM::CArray<VCM::CFilePath> folders;
  bool refresh = false;
  // The local copies of added items go too; only after the user's Yes.
  bool deleteAdded = false;
  // Written by the work: every item reverted and the commit took effect.
  bool reverted = false;
};

} // namespace VWX
} // namespace KOLVEX

#pragma once
// What a merge of changesets between two streams hands its worker: made on
// the GUI thread before the worker starts, filled in by the worker's task
// and read again only by its completion, which destroys it.

#include "VCMArray.h"
#include "VCMString.h"
#include "VROChange.h"
#include "VROReposView.h"
#include "VRWObjectInvokeRef.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

struct TMergeWorkerParams
{
  // The online view, taken once on the GUI thread.
  VRW::TObjectInvokeRef<VRO::CReposView> tReposView;
  // The caller's changesets, ascending by number.
  VCM::CArray<VRO::TChange> aChanges;
  // The ID texts of the changesets for the interactive merge.
  VCM::CArray<VCM::CString> astrChangeIDs;
  // The source stream's interactive merge node, once one was set up.
  CSlowMergeChangesetNodePtr tMergeNode;
  unsigned int nDstStreamID = 0;
  unsigned int nSrcStreamID = 0;
  // Merge on the server, changeset by changeset.
  bool bAutomatic = false;
  // An interactive merge may be loaded, instead of the automatic one or
  // after it failed.
  bool bInteractiveAllowed = false;
  // The caller chose; no question was asked.
  bool bChoicePreset = false;
  // The caller's option, passed on to the merges.
  bool bMergeOption = false;
  // Whether the changeset at hand merged on the server.
  bool bChangeMerged = false;
  // The interactive merge was loaded and is to be shown.
  bool bMergeLoaded = false;
  // At least one changeset merged on the server.
  bool bAnyMerged = false;
};

} // namespace VWX
} // namespace KOLVEX

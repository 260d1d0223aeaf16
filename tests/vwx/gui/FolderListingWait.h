#pragma once
// A list view that opens a workspace folder not yet listed has the listing
// read on a worker and shows the rows once it is in: a test that reads the
// rows right after opening the folder turns the event loop until then.

#include "VWXApplication.h"
#include "VWXListView.h"
#include "VWXMappingFolderNode.h"
#include "WaitFor.h"

namespace KOLVEX {
namespace TEST {

// False when the shown folder's listing or the view's merge of it is still
// under way after the wait's bound.
inline bool WaitForFolderListing(VWX::CListView& view)
{
  return WaitFor([&view] {
    const auto* pFolder = dynamic_cast<const VWX::CMappingFolderNode*>(static_cast<VWX::CNode*>(view.GetNode()));
    const VWX::CApplication* pApp = VWX::CApplication::GetInstance();
    const bool bListing = pFolder != nullptr && (pFolder->IsListingPending() || !pFolder->IsInitialised());
    const bool bMerge = pApp != nullptr && pApp->GetDeferredRefreshes().Find(static_cast<VWX::IWndDetail*>(&view));
    return !bListing && !bMerge && !view.HasPendingWork();
  });
}

} // namespace TEST
} // namespace KOLVEX

#pragma once
// The data behind a changeset window of a changeset held on the server for
// review. The items and their contents come from the held changeset; in
// place of Submit the toolbar offers the review issue's workflow actions
// and "Perform Action", which performs the chosen one on the issue. Opened
// for viewing, the choice and the tool are off. The description is never
// editable.

#include "VCMArray.h"
#include "VROIssue.h"
#include "VWXChangesetDlgStreamData.h"

class wxChoice;

namespace KOLVEX {
namespace VWX {

class CChangesetDlgReviewData : public CChangesetDlgStreamData
{
public:
  CChangesetDlgReviewData(const TChangesetDlgAction& nAction, const VRO::TChange& change,
                          CStreamNodeFactory* pStreamFactory, const VRO::TIssue& issue, unsigned int nInitialActionID);
  ~CChangesetDlgReviewData() override;

  // Only a review with an action to choose performs one: a toolbar built
  // offline has no choice, and an issue with no valid action an empty one.
  bool CanSubmit() const override;
  bool CanEditDescription() const override { return false; }
  // The chosen action through the action manager. Done: My Reviews and the
  // issue's parents are refreshed, the functor runs and the window closes.
  // Cancelled or refused: the window stays open and nothing else happens.
  void Submit() override;
  // The review issue's history, asked by the review changeset's number.
  bool GetIssueHistories(VCM::CArray<VRO::TIssueHistory>& aOut) const override;
  // The review changeset's node, its items listed at once.
  CNodePtr GetNode(bool& bEnableChecks) override;
  // Its node lists the review's own items: nothing is fetched beforehand.
  void DoInitialise() override {}
  bool GetFileOptions(unsigned short& nOptions) const override;
  bool AddReviewTools(wxToolBar* pToolbar, int nToolbarState) override;
  wxWindow* CreateWindowFromAddChangeItem(const VRO::TChangeItem& item, const unsigned short& nOptions) override;
  wxWindow* CreateWindowFromEditChangeItem(const VRO::TChangeItem& item, const unsigned short& nOptions) override;

  const VRO::TIssue& GetIssue() const { return m_tIssue; }
  wxChoice* GetActionChoice() const { return m_pActionChoice; }
  const VCM::CArray<unsigned int>& GetActionIDs() const { return m_arrActionIDs; }

  // One side of a review item (bBefore: the server's version the change
  // was made against, else the new one) written into the window's
  // temporary directory, with its encoding. False offline or when the
  // server or the core refused it. A test seam.
  virtual bool FetchReviewFile(const VRO::TChangeItem& item, bool bBefore, VCM::CString& strFile,
                               VFH::TEncoding& nEncoding);
  // Performs the action on the review issue; true when the server took it.
  // A test seam: the real one asks the user in the action sheet.
  virtual bool PerformAction(unsigned int nUserID, unsigned int nActionID);

private:
  VDB::TMIMERecord ItemType(const VRO::TChangeItem& item) const;
  void AfterPerformed();

  VRO::TIssue m_tIssue;
  unsigned int m_nInitialActionID;
  wxChoice* m_pActionChoice;
  VCM::CArray<unsigned int> m_arrActionIDs;
};

} // namespace VWX
} // namespace KOLVEX

#pragma once
// The data behind a changeset window of a workspace: one of its local
// changesets (amended, submitted, shelved) or a changeset it received
// (viewed). For now the window only shows it: saving, submitting,
// shelving and adding items are not offered, and the items show no
// window of their own.

#include "VDBWSStreamRecord.h"
#include "VWXChangesetDlgData.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CChangesetDlgWorkspaceData : public CChangesetDlgData
{
public:
  CChangesetDlgWorkspaceData(const TChangesetDlgAction& nAction, const VRO::TChange& change,
                             CMappingNodeFactory* pFactory, const VCM::CArray<unsigned int>& aItemIDs);
  ~CChangesetDlgWorkspaceData() override;

  bool EnableChecks() const override;
  bool SetFocusDescription() const override;
  bool SaveDescription(const VCM::CString& strDescription) override;
  bool CanSave() const override { return false; }
  bool CanSubmit() const override { return false; }
  bool CanShelve() const override { return false; }
  bool CanAddItems() const override { return false; }
  bool CanEditDescription() const override { return false; }
  VCM::CString GetDisplayChange() const override;
  VCM::CString GetDisplayStream() const override;
  CNodePtr GetNode(bool& bEnableChecks) override;
  bool SetFocusOnDescription() const override;
  CReposNodeFactory* GetReposFactory() const override;
  VRM::IConnectionProxyBase* GetConnectionProxy() const override;
  void DoInitialise() override;
  bool GetFileOptions(unsigned short& nOptions) const override;
  wxWindow* CreateWindowFromAddChangeItem(const VRO::TChangeItem& item, const unsigned short& nOptions) override;
  wxWindow* CreateWindowFromEditChangeItem(const VRO::TChangeItem& item, const unsigned short& nOptions) override;
  wxWindow* CreateWindowFromDeleteChangeItem(const VRO::TChangeItem& item, const unsigned short& nOptions) override;
  void FormatTitle(VCM::CString& strTitle) const override;

  CMappingNodeFactory* GetFactory() const { return m_pFactory; }
  const VDB::TWSStreamRecord& GetChangeStream() const { return m_tChangeStream; }
  const VDB::TWSStreamRecord& GetParentStream() const { return m_tParentStream; }

protected:
  // The repository's connection is up or may be brought up on demand.
  bool IsConnectionUsable() const;
  // Submit, shelve and shelve-and-revert: the actions that make a new
  // changeset of the workspace's local changes.
  bool IsNewChangeset() const;

private:
  CMappingNodeFactory* m_pFactory;
  VDB::TWSStreamRecord m_tChangeStream;
  VDB::TWSStreamRecord m_tParentStream;
};

} // namespace VWX
} // namespace KOLVEX

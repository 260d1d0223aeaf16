#pragma once
// One of a workspace file's own revisions in its history: the revision
// record and the file's path, and the commands on it: view, save and
// compare it, revert the file back to it.

#include "VCMFilePath.h"
#include "VDBFileRevRecord.h"
#include "VRWWorkspacePtr.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CWSFileHistoryBaseRevNode : public CNode
{
public:
  CWSFileHistoryBaseRevNode(CMappingNodeFactory* pFactory, TNodeType nType, const VDB::TFileRevRecord& revision,
                            const VCM::CFilePath& path);
  // Takes the record's properties over rather than copying them: a history
  // of thousands of revisions makes as many rows on its first listing.
  CWSFileHistoryBaseRevNode(CMappingNodeFactory* pFactory, TNodeType nType, VDB::TFileRevRecord&& revision,
                            const VCM::CFilePath& path);

  // "Local", the date, the file's path for revision 1, the file type.
  VCM::CString GetListColTxt(int nColumn) override;
  EImageId GetTreeImage(bool bState) const override;
  void PopulateTreeMenu(CCommonMenu& menu) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  // Revision 0 or 1 opens in the default editor, a later one compares
  // with the one before it.
  bool OnTreeActivateItem(CPerspectivePtr perspective) override;

  // With the revision before it, in a new floating frame.
  virtual void Compare(CPerspectivePtr perspective, bool bDefaultDiff);
  virtual void View(CPerspectivePtr perspective, bool bDefaultEditor);
  // Takes the revision's change out of the file, keeping the later ones;
  // the file checked out first when it is not.
  virtual void Undo(CPerspectivePtr perspective);
  // Checks the file in (keeping it out) or out, then writes the revision
  // over it.
  virtual void Revert(CPerspectivePtr perspective);
  // Asks where, then writes the revision there.
  virtual void Save(CPerspectivePtr perspective);
  virtual void CompareWithLocal(CPerspectivePtr perspective, bool bDefaultDiff);
  // Only a row a submitted changeset made has a changeset to show.
  virtual bool CanShowChangeset() const { return false; }
  virtual void ShowChangeset(CPerspectivePtr /*perspective*/) {}

  const VDB::TFileRevRecord& GetRevision() const { return m_tRevision; }
  const VCM::CFilePath& GetPath() const { return m_tPath; }

protected:
  VRW::CWorkspacePtr GetWorkspace() const;
  // The workspace's nodes and the histories showing this row.
  void RefreshAfterChange();
  CMappingNodeFactory* GetMappingFactory() const;

private:
  VDB::TFileRevRecord m_tRevision;
  VCM::CFilePath m_tPath;
};

} // namespace VWX
} // namespace KOLVEX

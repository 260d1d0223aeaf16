#pragma once
// Carries a commit plan out: the server first (locks and the files marked
// as being changed), then the disk through a journal, then the database in
// one transaction. When a step fails, what was done before it is undone in
// the opposite order, so a failing commit changes neither disk, database
// nor server. A record of the steps (CCommitRecord) lies beside the
// database from before the server is told until the transaction is done,
// so that a commit cut short is repaired when the workspace next opens.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace KOLVEX {
class EBaseException;
namespace VRO {
class CChangeCalls;
class CReposView;
}
namespace VRW {

class CCommitPlan;
class CCommitRecord;
class CDiskJournal;
class CWorkspace;

class CCommitWriter
{
public:
  CCommitWriter(CWorkspace& workspace, const CCommitPlan& plan) : m_workspace(workspace), m_plan(plan) {}

  // True when everything took effect. A database error is thrown on to
  // the caller once the disk and the server are back as they were.
  bool Run(bool bProgress);

private:
  // Whatever the layers below throw becomes an EBaseException with its
  // text: the commit's failure, never an escape past its rollback.
  bool RunServer(VRO::CReposView* pView, std::vector<size_t>& aDone);
  bool TellServer(VRO::CReposView* pView, std::vector<size_t>& aDone);
  // The files now being changed, one call per local changeset.
  bool MarkChanging(VRO::CChangeCalls& calls) const;
  void UndoServer(VRO::CReposView* pView, const std::vector<size_t>& aDone);
  // The failure's one error row, through the workspace's connection.
  void Report(const EBaseException& failure) const;
  // The disk's steps of those numbers, in order.
  bool RunDisk(CDiskJournal& journal, const std::vector<size_t>& aSteps);
  // Whether the disk's steps may run beside the database's writes: steps
  // that only change modes, and a transaction of the commit's own.
  bool CanOverlap() const;
  class CDiskSteps;
  // Both false when a file checked in cannot be read as it was hashed, or
  // when fnDiskDone, asked before the rows are committed, answers false.
  bool WriteDatabase(const std::function<bool()>& fnDiskDone);
  bool StoreContents();
  void Progress(int nStep);
  // What the commit is about to do, on disk beside the database before the
  // server is told; true when there is nothing to record or it is written.
  bool Record(CCommitRecord& record);
  // The finished commit's record and its row gone.
  void Forget(CCommitRecord& record);

  CWorkspace& m_workspace;
  const CCommitPlan& m_plan;
  bool m_bProgress = false;
  // The id of the commit's record, empty when it needs none.
  std::string m_strCommit;
};

} // namespace VRW
} // namespace KOLVEX

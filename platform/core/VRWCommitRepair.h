#pragma once
// Brings a workspace back to one state after a commit that was cut short
// (CCommitRecord): when the database took the commit's rows, the disk
// lets go of what the commit had put aside; when not, every step the disk
// may have taken is undone from the record, newest first, and the server
// is told which files are being changed as the database holds them. One
// log row names the workspace and the number of files. Paths from the
// record are used only inside the workspace folder.

#include <cstddef>
#include <string>

namespace KOLVEX {
namespace VRW {

class CCommitRecord;
class CWorkspace;

class CCommitRepair
{
public:
  explicit CCommitRepair(CWorkspace& workspace) : m_workspace(workspace) {}

  // Every unfinished commit the workspace's folder records; a record that
  // another process holds (its commit still runs) is left.
  void Run();

private:
  // The rows of commits whose records are gone (they finished).
  void ForgetFinished(const std::string& strDB);
  // The number of files the commit held.
  size_t Repair(CCommitRecord& record);
  void Finish(const CCommitRecord& record) const;
  void UndoDisk(const CCommitRecord& record) const;
  // False when the server cannot be asked.
  bool TellServer(const CCommitRecord& record);
  bool IsInside(const std::string& strPath) const;

  CWorkspace& m_workspace;
  std::string m_strRoot;
};

} // namespace VRW
} // namespace KOLVEX

#pragma once
// What a commit is about to do, kept in a file beside the workspace
// database ("<database file>.commit-<id>") from before the server is told
// until the database's transaction is done, so that a commit cut short (a
// killed process, a lost machine) is finished or undone when the workspace
// next opens (CCommitRepair). The file is written whole under another name,
// synced and then renamed, so a record found is always complete; the
// process that writes it holds a lock on it while the commit runs.
//
// Layout: "KVXCOMMIT1", a flag byte (1: the disk was put back already, the
// server is still to be told), the id, the server steps (kind byte, file
// ID), the disk steps (kind byte, whether the path existed and its mode
// when the record was made, the path, the other path). Numbers are 32-bit
// little-endian, texts a length and their bytes.

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace KOLVEX {
namespace VRW {

class CCommitRecord
{
public:
  struct TServer
  {
    uint8_t nKind;
    uint32_t nFileID;
  };
  struct TDisk
  {
    uint8_t nKind;
    bool bExisted;
    uint32_t nMode;
    std::string strPath;
    std::string strOther;
  };

  CCommitRecord() = default;
  CCommitRecord(const CCommitRecord&) = delete;
  CCommitRecord& operator=(const CCommitRecord&) = delete;
  // Lets go of the lock; the file stays unless Remove was called.
  ~CCommitRecord();

  // The records beside that database file, complete ones only; records
  // whose writing was cut short (nothing was done after them) are removed
  // when no process holds them.
  static std::vector<std::string> Find(const std::string& strDBFile);
  // A fresh record of the steps, synced, and locked: false when it cannot
  // be written.
  bool Write(const std::string& strDBFile, std::vector<TServer> aServer, std::vector<TDisk> aDisk);
  // A found record, locked: false when another process holds it or it does
  // not read as a record.
  bool Read(const std::string& strFile);
  // Notes that the disk is as the database says; the server is left.
  bool MarkDiskDone();
  void Remove();

  const std::string& ID() const { return m_strID; }
  bool IsDiskDone() const { return m_bDiskDone; }
  const std::vector<TServer>& Server() const { return m_aServer; }
  const std::vector<TDisk>& Disk() const { return m_aDisk; }

private:
  bool Store(const std::string& strFile);
  // Takes the descriptor (and its lock) of that file, letting go of the last.
  void Hold(int nFd, const std::string& strFile);
  std::string Encode() const;
  bool Decode(const std::string& strBytes);

  std::string m_strFile;
  std::string m_strID;
  bool m_bDiskDone = false;
  std::vector<TServer> m_aServer;
  std::vector<TDisk> m_aDisk;
  int m_nFd = -1;
};

} // namespace VRW
} // namespace KOLVEX

/*
 * Writes, finds and reads back the record file that lets a cut-short commit be settled later.
 * Store is the one path to disk: it encodes the members, writes them under a temporary name and
 * renames the result, both for a fresh record from Write and for the changed flag from
 * MarkDiskDone. Read goes the other way, taking the lock before it decodes. Both end in Hold, so
 * the object keeps the locked descriptor until Remove, the next Hold or its destructor closes it.
 */
#include "VRWCommitRecord.h"

#include "VRWWriteBehind.h"

#include <cctype>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace VRW {

namespace {

const char MAGIC[] = "KVXCOMMIT1";
const char INFIX[] = ".commit-";
const char NEW_SUFFIX[] = ".new";
// Far more than any commit's steps; a longer count is no record of ours.
const uint32_t MOST_ITEMS = 1u << 26;

std::string FolderOf(const std::string& strPath)
{
  const size_t nSlash = strPath.rfind('/');
  return nSlash == std::string::npos ? std::string(".") : strPath.substr(0, nSlash);
}

void PutNumber(std::string& strOut, uint32_t nValue)
{
  // Lowest byte first, whatever the machine's own order: 258 goes out as 02 01 00 00.
  for (int n = 0; n < 4; ++n)
    strOut.push_back(static_cast<char>((nValue >> (8 * n)) & 0xFF));
}

void PutText(std::string& strOut, const std::string& strText)
{
  PutNumber(strOut, static_cast<uint32_t>(strText.size()));
  strOut += strText;
}

// Reads from a record's bytes, failing once past their end.
class CReader
{
public:
  explicit CReader(const std::string& strBytes) : m_strBytes(strBytes) {}
  bool Byte(uint8_t& nValue)
  {
    if (m_nAt + 1 > m_strBytes.size())
      return false;
    nValue = static_cast<uint8_t>(m_strBytes[m_nAt++]);
    return true;
  }
  bool Number(uint32_t& nValue)
  {
    if (m_nAt + 4 > m_strBytes.size())
      return false;
    nValue = 0;
    for (int n = 0; n < 4; ++n)
      nValue |= static_cast<uint32_t>(static_cast<uint8_t>(m_strBytes[m_nAt++])) << (8 * n);
    return true;
  }
  bool Text(std::string& strText)
  {
    uint32_t nSize = 0;
    // Number leaves m_nAt at or before the end, so the subtraction cannot wrap, and comparing with
    // what remains avoids adding a large nSize to the position.
    if (!Number(nSize) || nSize > m_strBytes.size() - m_nAt)
      return false;
    strText = m_strBytes.substr(m_nAt, nSize);
    m_nAt += nSize;
    return true;
  }
  bool AtEnd() const { return m_nAt == m_strBytes.size(); }

private:
  // Held by reference: the string must outlive the reader, which is why Decode keeps the body in a
  // local of its own.
  const std::string& m_strBytes;
  size_t m_nAt = 0;
};

std::string FreshID()
{
  uint8_t aBytes[8] = {};
  // A short or failed read gives an empty id, which Write takes as failure; success gives 16 hex
  // digits, two for each byte.
  if (getrandom(aBytes, sizeof(aBytes), 0) != static_cast<ssize_t>(sizeof(aBytes)))
    return std::string();
  std::string strID;
  char szHex[3];
  for (uint8_t nByte : aBytes)
  {
    snprintf(szHex, sizeof(szHex), "%02x", nByte);
    strID += szHex;
  }
  return strID;
}

// Syncing a file does not make its name durable: after a rename the folder itself has to be synced
// as well.
bool SyncFolder(const std::string& strFolder)
{
  const int nFd = open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (nFd < 0)
    return false;
  const bool bOk = fsync(nFd) == 0;
  close(nFd);
  return bOk;
}

void RemoveUnheld(const std::string& strFile)
{
  const int nFd = open(strFile.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (nFd < 0)
    return;
  // The lock is tried without waiting: a process still writing this file holds it, so the attempt
  // fails and the file stays.
  if (flock(nFd, LOCK_EX | LOCK_NB) == 0)
    unlink(strFile.c_str());
  close(nFd);
}

} // namespace

CCommitRecord::~CCommitRecord()
{
  if (m_nFd >= 0)
    close(m_nFd);
}

std::vector<std::string> CCommitRecord::Find(const std::string& strDBFile)
{
  std::vector<std::string> aFiles;
  const std::string strFolder = FolderOf(strDBFile);
  // For "/w/a.db" the folder is "/w" and the prefix "a.db.commit-", so records of other databases
  // in the same folder are passed over.
  const std::string strPrefix = strDBFile.substr(strFolder.size() + 1) + INFIX;
  DIR* pFolder = opendir(strFolder.c_str());
  if (pFolder == nullptr)
    return aFiles;
  while (const dirent* pEntry = readdir(pFolder))
  {
    const std::string strName = pEntry->d_name;
    const size_t nSuffix = sizeof(NEW_SUFFIX) - 1;
    if (strName.compare(0, strPrefix.size(), strPrefix) != 0)
      continue;
    if (strName.size() > nSuffix && strName.compare(strName.size() - nSuffix, nSuffix, NEW_SUFFIX) == 0)
    {
      RemoveUnheld(strFolder + "/" + strName);
      continue;
    }
    // Only the name was matched; whether the contents form a record is decided by Read.
    aFiles.push_back(strFolder + "/" + strName);
  }
  closedir(pFolder);
  return aFiles;
}

bool CCommitRecord::Write(const std::string& strDBFile, std::vector<TServer> aServer, std::vector<TDisk> aDisk)
{
  // Drawn before Store, since the id goes into both the file name and the encoded bytes.
  m_strID = FreshID();
  if (m_strID.empty())
    return false;
  m_aServer = std::move(aServer);
  m_aDisk = std::move(aDisk);
  m_bDiskDone = false;
  return Store(strDBFile + INFIX + m_strID);
}

bool CCommitRecord::Store(const std::string& strFile)
{
  const std::string strNew = strFile + NEW_SUFFIX;
  const int nFd = open(strNew.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (nFd < 0)
    return false;
  const std::string strBytes = Encode();
  // The order matters: the lock comes before the first byte, and the bytes are synced before the
  // rename gives them the final name. The lock belongs to the open file, not to its name, so it
  // carries over the rename.
  bool bOk = flock(nFd, LOCK_EX) == 0 &&
             CWriteBehind::WriteAll(nFd, reinterpret_cast<const uint8_t*>(strBytes.data()), strBytes.size()) &&
             fsync(nFd) == 0 && rename(strNew.c_str(), strFile.c_str()) == 0;
  bOk = bOk && SyncFolder(FolderOf(strFile));
  if (!bOk)
  {
    close(nFd);
    unlink(strNew.c_str());
    return false;
  }
  Hold(nFd, strFile);
  return true;
}

void CCommitRecord::Hold(int nFd, const std::string& strFile)
{
  // When MarkDiskDone stores again, the new file is already locked by now, so the record is never
  // without a lock between the two.
  if (m_nFd >= 0)
    close(m_nFd);
  m_nFd = nFd;
  m_strFile = strFile;
}

bool CCommitRecord::Read(const std::string& strFile)
{
  const int nFd = open(strFile.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (nFd < 0)
    return false;
  if (flock(nFd, LOCK_EX | LOCK_NB) != 0)
  {
    close(nFd);
    return false;
  }
  std::string strBytes;
  char aBuffer[1 << 16];
  ssize_t nRead = 0;
  while ((nRead = read(nFd, aBuffer, sizeof(aBuffer))) > 0)
    strBytes.append(aBuffer, static_cast<size_t>(nRead));
  // Decode fills the members as it goes, so after a failure they may hold part of a record and
  // should not be used.
  if (nRead < 0 || !Decode(strBytes))
  {
    close(nFd);
    return false;
  }
  Hold(nFd, strFile);
  return true;
}

bool CCommitRecord::MarkDiskDone()
{
  // Set before Store because Encode writes it. The rename replaces the old record in one step, so
  // a later reader finds either the old flag or the new one.
  m_bDiskDone = true;
  return !m_strFile.empty() && Store(m_strFile);
}

void CCommitRecord::Remove()
{
  // Nothing was stored or read, or the record was removed already; a commit without steps gets
  // here too.
  if (m_strFile.empty())
    return;
  // Not synced: a record that comes back after a crash finds its row in
  // the database, and its repair only lets go of what is already gone.
  unlink(m_strFile.c_str());
  // The id is kept, unlike the file name: CCommitRepair still asks for it after Remove to forget
  // the commit's row.
  m_strFile.clear();
  if (m_nFd >= 0)
    close(m_nFd);
  m_nFd = -1;
}

// Must match Decode field by field. With a 16-digit id and no steps it gives 39 bytes: 10 of
// magic, 1 flag, 4 + 16 for the id and 4 for each count.
std::string CCommitRecord::Encode() const
{
  std::string strOut(MAGIC);
  strOut.push_back(m_bDiskDone ? 1 : 0);
  PutText(strOut, m_strID);
  PutNumber(strOut, static_cast<uint32_t>(m_aServer.size()));
  for (const TServer& step : m_aServer)
  {
    strOut.push_back(static_cast<char>(step.nKind));
    PutNumber(strOut, step.nFileID);
  }
  PutNumber(strOut, static_cast<uint32_t>(m_aDisk.size()));
  for (const TDisk& step : m_aDisk)
  {
    strOut.push_back(static_cast<char>(step.nKind));
    strOut.push_back(step.bExisted ? 1 : 0);
    PutNumber(strOut, step.nMode);
    PutText(strOut, step.strPath);
    PutText(strOut, step.strOther);
  }
  return strOut;
}

bool CCommitRecord::Decode(const std::string& strBytes)
{
  const size_t nMagic = sizeof(MAGIC) - 1;
  // Input shorter than the magic compares unequal, so the substr below always starts within the
  // string.
  if (strBytes.compare(0, nMagic, MAGIC) != 0)
    return false;
  const std::string strBody = strBytes.substr(nMagic);
  CReader reader(strBody);
  uint8_t nFlag = 0;
  uint32_t nCount = 0;
  // The count is checked before assign allocates that many steps.
  if (!reader.Byte(nFlag) || !reader.Text(m_strID) || m_strID.empty() || !reader.Number(nCount) ||
      nCount > MOST_ITEMS)
    return false;
  m_bDiskDone = nFlag == 1;
  m_aServer.assign(nCount, TServer{});
  for (TServer& step : m_aServer)
    if (!reader.Byte(step.nKind) || !reader.Number(step.nFileID))
      return false;
  if (!reader.Number(nCount) || nCount > MOST_ITEMS)
    return false;
  m_aDisk.assign(nCount, TDisk{});
  for (TDisk& step : m_aDisk)
  {
    uint8_t nExisted = 0;
    if (!reader.Byte(step.nKind) || !reader.Byte(nExisted) || !reader.Number(step.nMode) ||
        !reader.Text(step.strPath) || !reader.Text(step.strOther))
      return false;
    step.bExisted = nExisted != 0;
  }
  // An id is hex digits only: it goes into file names.
  for (char c : m_strID)
    if (!isxdigit(static_cast<unsigned char>(c)))
      return false;
  // Bytes left over after the last step also make the record unreadable.
  return reader.AtEnd();
}

} // namespace VRW
} // namespace KOLVEX

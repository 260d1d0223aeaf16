#pragma once
// A local workspace. Held through TObjectRef, which counts in m_nRefCount and
// frees the object with plain delete when the last reference goes.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"
#include "VRWObjectInvokeRef.h"

#include <atomic>
#include <cstdint>

namespace KOLVEX {
namespace VDB {
class CTransaction;
class TMappingRecord;
} // namespace VDB
namespace VRM {
class IConnectionProxyBase;
} // namespace VRM
namespace VRO {
class CReposViewProxy;
struct TFile;
} // namespace VRO

namespace VRW {

class CChangeProxy;
class CFile;

class CWorkspace
{
public:
  CWorkspace() : m_nRefCount(0) {}
  // A workspace over the local folder at the root path.
  explicit CWorkspace(const VCM::CFilePath& root);
  CWorkspace(const CWorkspace&) = delete;
  CWorkspace& operator=(const CWorkspace&) = delete;
  virtual ~CWorkspace();

  // Whether the local path lies in the workspace's folder; pServerPath and
  // pRelative, when given, receive the path on the server (the stand-in has
  // none: it stays empty) and the path below the workspace root.
  virtual bool ManagesPath(const VCM::CFilePath& path, VCM::CFilePath* pServerPath, VCM::CFilePath* pRelative);
  // The record of the file at the path below the root, false when the
  // workspace holds none. May raise EWorkspaceNotInitialised.
  virtual bool GetFileDetails(const VCM::CFilePath& relative, unsigned int& nID, VRO::TFile& file);

  // The change proxy through which one operation records its changes,
  // within the transaction when one is given; an empty reference when none
  // can be had (the stand-in has none yet).
  virtual TObjectInvokeRef<CChangeProxy> GetChangeProxy(VDB::CTransaction* pTransaction, bool bCreate);
  // The file at the path below the root; an empty reference when the
  // workspace lists none there (the stand-in lists none yet).
  virtual TObjectInvokeRef<CFile> GetFile(const VCM::CFilePath& relative);

  const VCM::CFilePath& GetRoot() const { return m_tRoot; }
  // The ID of the workspace's record in the local workspace database; 0
  // for one that has none.
  uint32_t GetWorkspaceID() const { return m_nWorkspaceID; }
  void SetWorkspaceID(uint32_t nID) { m_nWorkspaceID = nID; }
  uint32_t GetStreamID() const { return m_nStreamID; }
  const VCM::CString& GetName() const { return m_strName; }
  const VCM::CString& GetFriendlyName() const { return m_strFriendlyName; }
  bool IsStreamLocked() const { return m_bStreamLocked; }
  // One map, of the stream's root: the workspace is the stream as a whole
  // in one local folder. Any other workspace is a multipath one.
  bool IsSimpleWorkspace() const;
  int GetPathMapCount() const { return m_aLocalPaths.GetCount(); }
  // Map n's local folder and stream path; map 0's folder is the root.
  const VCM::CFilePath& GetPathMapLocal(int nMap) const { return m_aLocalPaths[nMap]; }
  const VCM::CFilePath& GetPathMapStream(int nMap) const { return m_aStreamPaths[nMap]; }
  // Takes the names, stream and maps of the record; the root follows map 0.
  void SetFromRecord(const VDB::TMappingRecord& record);

  // The server connection and the repository view through which the
  // workspace's server calls go; null once the view that handed the
  // workspace out has gone. Neither is owned.
  VRM::IConnectionProxyBase* GetConnection() const { return m_pConnection; }
  VRO::CReposViewProxy* GetReposViewProxy() const { return m_pReposView; }
  void SetReposViewProxy(VRO::CReposViewProxy* pView, VRM::IConnectionProxyBase* pConnection)
  {
    m_pReposView = pView;
    m_pConnection = pConnection;
  }

  // Lets go of the workspace's files and records while an outside program
  // may change them, and takes them up again afterwards.
  virtual void Detach() { m_bDetached = true; }
  virtual void Attach() { m_bDetached = false; }
  bool IsDetached() const { return m_bDetached; }

  std::atomic<int32_t> m_nRefCount;

private:
  VCM::CFilePath m_tRoot;
  bool m_bDetached = false;
  uint32_t m_nWorkspaceID = 0;
  uint32_t m_nStreamID = 0;
  VCM::CString m_strName;
  VCM::CString m_strFriendlyName;
  bool m_bStreamLocked = false;
  VCM::CArray<VCM::CFilePath> m_aStreamPaths;
  VCM::CArray<VCM::CFilePath> m_aLocalPaths;
  VRO::CReposViewProxy* m_pReposView = nullptr;
  VRM::IConnectionProxyBase* m_pConnection = nullptr;
};

} // namespace VRW
} // namespace KOLVEX

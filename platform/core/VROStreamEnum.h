#pragma once
// Remote object of type 10: the streams of a repository. The server creates
// it on request and addresses it by its handle; the records are listed in
// docs/wire-format.md.

#include "VROEnumBase.h"
#include "VCMArray.h"
#include "VROStream.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace KOLVEX {
namespace VRO {

class CReposView;

class CStreamEnum : public CEnumBase<TStream>
{
  wxDECLARE_ABSTRACT_CLASS(CStreamEnum);

public:
  CStreamEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  // The parent ID that walks every entry.
  static constexpr uint32_t ALL_ENTRIES = 0xFFFFFFFFu;
  using CEnumBase<TStream>::GetFirst;
  using CEnumBase<TStream>::GetNext;
  // The streams and folders a folder holds directly (0: the top level,
  // ALL_ENTRIES: every entry), in ID order; fetched once, then found through
  // an index by holding folder.
  bool GetFirst(unsigned int& nPosition, uint32_t nParentID, TStream& record);
  bool GetNext(unsigned int& nPosition, uint32_t nParentID, TStream& record);
  // The same walk over the stream folders alone, for a tree of folders
  // that would skip every stream.
  bool GetFirstFolder(unsigned int& nPosition, uint32_t nParentID, TStream& record);
  bool GetNextFolder(unsigned int& nPosition, uint32_t nParentID, TStream& record);
  // How many entries the folder holds directly, from the listing fetched
  // already; 0 while it is not, as the count fetches nothing.
  size_t GetFetchedEntryCount(uint32_t nParentID);
  // Through the index by ID rather than a scan.
  bool GetByID(unsigned int nID, TStream& record);

  // The stream's path from the repository's root, "/demo/demo_dev"; with
  // bRelative without the leading separator, "demo/demo_dev". Empty for a
  // stream the enumeration does not hold.
  VCM::CString GetPathFromID(unsigned int nStreamID, bool bRelative);
  // The stream's made-from chain from the top down, then the stream itself
  // (demo_dev gives demo, demo_dev; a folder its holding folders); false,
  // the array empty, for a stream the enumeration does not hold. A link it
  // does not hold, or a cycle, ends the walk where it is.
  bool GetStreamPathRecords(unsigned int nStreamID, VCM::CArray<TStream>& aPath);
  // The stream folders that hold the stream or folder, the top one first
  // and the record itself left out (demo_old in releases/archive gives
  // releases, archive; a top-level entry none): true. False, the array
  // empty, for a record the enumeration does not hold, a holding folder it
  // does not hold, or a folder chain that comes back to itself.
  bool GetStreamPathRecords(const TStream& stream, VCM::CArray<TStream>& aPath);
  // The stream or folder of that repository path ("demo/demo_dev" or
  // "/demo/demo_dev", "releases/archive"), ignoring case as the server's
  // names are unique that way; false, the record untouched, for a path no
  // entry has.
  bool GetStreamFromPath(const VCM::CString& strPath, TStream& record);
  // Locks the whole stream for the user's submits alone (or unlocks it):
  // 0 (false) when done; 4 without the right, 10 another user holds the
  // lock, 1 unlocking a stream the caller does not lock or an enumeration
  // that belongs to no view.
  uint8_t LockStream(unsigned int nStreamID, bool bLock);
  // The stream's description, lock holder (0: none) and merge word at
  // once: 0 when the server took them; 4 without the permissions right on
  // the stream, 1 for a lock holder that is no user or a merge word with
  // bits no rule has, another status for other failures or an
  // enumeration that belongs to no view.
  uint32_t UpdateStream(unsigned int nStreamID, const VCM::CString& strDescription, unsigned int nLockUserID,
                        unsigned int nMergeWord);
  // Makes a child stream of the parent, in the folder (0 the top level),
  // holding the parent's files as they were after its changeset nStartRef,
  // which the server records as its source: 0 and the new stream's ID in
  // *pNewID; 4 without the right to submit to the parent; 1 for a name
  // another stream or folder bears or that breaks the name rule, a
  // changeset of another stream, lists that are not empty (the stand-in
  // server takes no such settings) or an enumeration of no view. The
  // records stay as they are until the enumeration is fetched again.
  uint8_t CreateStream(unsigned int nFolderID, unsigned int nParentID, unsigned int nStartRef,
                       const VCM::CString& strName, const VCM::CString& strDescription,
                       const VCM::CArray<unsigned int>& aList1, const VCM::CArray<unsigned int>& aList2,
                       const VCM::CArray<unsigned int>& aList3, const VCM::CArray<unsigned int>& aList4, bool bFlag,
                       unsigned int* pNewID);
  // Moves the stream or folder into the folder (0 the top level) and names
  // it, in one server call: 0 done, 4 without the right, any other status
  // refused (1 also when the enumeration belongs to no view). The records
  // stay as they are until the enumeration is fetched again.
  uint8_t MoveStream(unsigned int nStreamID, unsigned int nFolderID, const VCM::CString& strName);
  // Deletes the stream, or the folder with everything it holds, on the
  // server: 0 done, 4 without the Delete right, any other status refused
  // (1 also when the enumeration belongs to no view). The records stay as
  // they are until the enumeration is fetched again.
  uint8_t DeleteStream(unsigned int nStreamID);
  uint8_t DeleteStreamFolder(unsigned int nFolderID);
  // Test seam: the next DeleteStream of any enumeration runs the function
  // first, on the caller's thread, before its request goes out.
  static void RunInNextDelete(std::function<void()> fnRun);
  // The view that handed the enumeration out; it is not counted, as the
  // view holds the enumeration: the view unsets it when it lets go.
  void SetReposView(CReposView* pView) { m_pView = pView; }
  // The ID of the stream (not a stream folder) at that path from the
  // repository's root, with or without the leading separator; 0 when the
  // enumeration holds none there.
  unsigned int GetStreamID(const VCM::CString& strPath);

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TStream& record) override;
  bool ReadRec(TStream& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TStream& record) override { return record.nID; }

private:
  const std::vector<int>& EntriesOf(uint32_t nParentID, bool bFoldersOnly = false);
  void BuildIndex();

  CReposView* m_pView = nullptr;
  bool m_bIndexed = false;
  std::vector<int> m_aAll;
  unsigned int m_nIndexedChanges = 0;
  std::map<uint32_t, int> m_mapByID;
  std::map<uint32_t, std::vector<int>> m_mapByParent;
  std::map<uint32_t, std::vector<int>> m_mapFoldersByParent;
};

} // namespace VRO
} // namespace KOLVEX

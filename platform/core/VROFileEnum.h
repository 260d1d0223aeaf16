#pragma once
// Remote object of type 0: files of a folder. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.
// A workspace's listing of one of its folders uses the same class, filled
// from the workspace database (no handle): its folders, deleted folders,
// files and deleted files, each with its state bits, and what it saw of the
// files it looked at on disk.
//
// The four lists may be shared with the workspace's own copy of a folder's
// rows, which a later listing of the unchanged folder hands out again
// rather than reading them anew: a listing changes shared lists only after
// taking a copy of its own, and letting go of shared lists frees nothing
// another holder still reads.

#include "VCMArray.h"
#include "VCMString.h"
#include "VRMMsgTarget.h"
#include "VRODeletedFile.h"
#include "VRODeletedFolder.h"
#include "VRODiskLook.h"
#include "VROFile.h"
#include "VROFolder.h"
#include "VRWObjectInvokeRef.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace KOLVEX {
namespace VRO {

class CReposView;

class CFileEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CFileEnum);

public:
  // The state bits a listing computes; never stored.
  enum : uint32_t
  {
    STATE_CHECKED_OUT = 1,
    STATE_LOCKED_BY_OTHER = 2,
    STATE_BEING_ADDED = 16,
    STATE_BEING_CHANGED = 32,
    STATE_LOCKED_BY_ME = 64,
    STATE_OUT_OF_DATE = 128,
    STATE_MODIFIED = 256
  };

  struct TEntry
  {
    uint32_t nID = 0;
    VCM::CString strName;
    uint32_t nRevision = 0;
    // The newest revision the server last told of (0: not asked).
    uint32_t nHeadRevision = 0;
    uint32_t nChangesetID = 0;
    uint32_t nState = 0;
    uint32_t nSize = 0;
    VCM::CString strMIMEType;
    // The other users who lock or change the file, as the server last told.
    VCM::CString strUsedBy;
    // The time of the revision's changeset, seconds since 1970 (UTC); 0
    // when the server told none.
    uint32_t nTime = 0;
  };

  // The four lists of a listing, as a workspace may keep them.
  struct TLists
  {
    VCM::CArray<TEntry> aFolders;
    VCM::CArray<TEntry> aDeletedFolders;
    VCM::CArray<TEntry> aFiles;
    VCM::CArray<TEntry> aDeletedFiles;
  };

  CFileEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
  ~CFileEnum() override;

  int GetFolderCount() const { return m_pLists->aFolders.GetCount(); }
  const TEntry& GetFolder(int n) const { return m_pLists->aFolders[n]; }
  int GetDeletedFolderCount() const { return m_pLists->aDeletedFolders.GetCount(); }
  const TEntry& GetDeletedFolder(int n) const { return m_pLists->aDeletedFolders[n]; }
  int GetFileCount() const { return m_pLists->aFiles.GetCount(); }
  const TEntry& GetFile(int n) const { return m_pLists->aFiles[n]; }
  int GetDeletedFileCount() const { return m_pLists->aDeletedFiles.GetCount(); }
  const TEntry& GetDeletedFile(int n) const { return m_pLists->aDeletedFiles[n]; }
  // Names are compared exactly.
  bool GetFileByName(const VCM::CString& strName, TEntry& entry) const;
  bool GetDeletedFileByName(const VCM::CString& strName, TEntry& entry) const;
  // The file of that ID, of a stream listing.
  bool GetFileByID(uint32_t nID, TEntry& entry) const;
  // The folder of that ID among the listed folders, as a folder record.
  bool GetFolderByID(uint32_t nID, TFolder& folder) const;

  void AddFolder(const TEntry& entry) { Own().aFolders.Add(entry); }
  void AddDeletedFolder(const TEntry& entry) { Own().aDeletedFolders.Add(entry); }
  void AddFile(const TEntry& entry) { Own().aFiles.Add(entry); }
  void AddDeletedFile(const TEntry& entry) { Own().aDeletedFiles.Add(entry); }
  // A new empty file or deleted file entry at the end, to be filled in
  // place before the next one is added.
  TEntry& AddFile() { return *Own().aFiles.Extend(1); }
  TEntry& AddDeletedFile() { return *Own().aDeletedFiles.Extend(1); }
  // Sets state bits of the n-th file, which a listing learns after adding it.
  void AddFileState(int n, uint32_t nBits);
  // Sets or clears the state bits of the mask on the n-th file; lists
  // shared with another holder are copied only when a bit changes.
  void SetFileState(int n, uint32_t nMask, uint32_t nBits);
  // The lists, to be kept and handed to a later listing; from then on
  // neither holder changes them without a copy of its own.
  std::shared_ptr<const TLists> ShareLists() const { return m_pLists; }
  // Stands for those lists, in place of what it held.
  void TakeLists(std::shared_ptr<const TLists> pLists);
  // What the listing saw on disk of the n-th file, when it looked at it;
  // null otherwise.
  const TDiskLook* GetFileLook(int n) const;
  void SetFileLook(int n, const TDiskLook& look);
  // The four walks a folder node makes over a listing, each with a cursor
  // of its own: false past the last entry, the record left as it was.
  bool GetFirstFolder(TFolder& folder);
  bool GetNextFolder(TFolder& folder);
  bool GetFirstDeletedFolder(TDeletedFolder& folder);
  bool GetNextDeletedFolder(TDeletedFolder& folder);
  bool GetFirstFile(TFile& file);
  bool GetNextFile(TFile& file);
  bool GetFirstDeletedFile(TDeletedFile& file);
  bool GetNextDeletedFile(TDeletedFile& file);
  // The listing is done with; a local one holds nothing of the server's.
  void Release();
  // Lets go of up to nMost entries, the last of the last list first, and
  // answers how many are left: a listing of a large folder let go of all
  // at once holds its thread for as long as a few thousand files take to
  // list.
  int ReleaseLastEntries(int nMost);
  // Test seams: the stream listings any repository view handed out, and
  // those of them never released, whether or not they still live.
  static int GetStreamListingCount();
  static int GetUnreleasedStreamListingCount();

  // Removes the lock on a file of the stream, another user's too when the
  // connection's access word has 0x2000. True when it failed (no stream
  // listing, the server refused or could not be asked).
  bool UnlockFile(uint32_t nStreamID, uint32_t nFileID);
  // The repository view a stream listing was made by (held while the
  // listing lives).
  void SetReposView(CReposView* pView);

private:
  VRW::TObjectInvokeRef<CReposView> m_view;
  int m_nAtFolder = 0;
  int m_nAtDeletedFolder = 0;
  int m_nAtFile = 0;
  int m_nAtDeletedFile = 0;
  // The lists, made the listing's own before any change.
  TLists& Own();
  // Drops the lists when another holder shares them; true when it did.
  bool LetGoOfShared();

  // A stream listing not yet released.
  bool m_bHeld = false;
  // Never null; held by this listing alone unless shared.
  std::shared_ptr<const TLists> m_pLists;
  std::vector<TDiskLook> m_aFileLooks;
};

} // namespace VRO
} // namespace KOLVEX

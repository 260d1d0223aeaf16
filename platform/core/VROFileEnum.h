#pragma once
// Remote object of type 0: files of a folder. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.
// A workspace's listing of one of its folders uses the same class, filled
// from the workspace database (no handle): its folders, deleted folders,
// files and deleted files, each with its state bits.

#include "VCMArray.h"
#include "VCMString.h"
#include "VRODeletedFile.h"
#include "VRODeletedFolder.h"
#include "VROFile.h"
#include "VROFolder.h"
#include "VRMMsgTarget.h"
#include "VRWObjectInvokeRef.h"

#include <cstdint>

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

  CFileEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
  ~CFileEnum() override;

  int GetFolderCount() const { return m_aFolders.GetCount(); }
  const TEntry& GetFolder(int n) const { return m_aFolders[n]; }
  int GetDeletedFolderCount() const { return m_aDeletedFolders.GetCount(); }
  const TEntry& GetDeletedFolder(int n) const { return m_aDeletedFolders[n]; }
  int GetFileCount() const { return m_aFiles.GetCount(); }
  const TEntry& GetFile(int n) const { return m_aFiles[n]; }
  int GetDeletedFileCount() const { return m_aDeletedFiles.GetCount(); }
  const TEntry& GetDeletedFile(int n) const { return m_aDeletedFiles[n]; }
  // Names are compared exactly.
  bool GetFileByName(const VCM::CString& strName, TEntry& entry) const;
  bool GetDeletedFileByName(const VCM::CString& strName, TEntry& entry) const;
  // The file of that ID, of a stream listing.
  bool GetFileByID(uint32_t nID, TEntry& entry) const;
  // The folder of that ID among the listed folders, as a folder record.
  bool GetFolderByID(uint32_t nID, TFolder& folder) const;

  void AddFolder(const TEntry& entry) { m_aFolders.Add(entry); }
  void AddDeletedFolder(const TEntry& entry) { m_aDeletedFolders.Add(entry); }
  void AddFile(const TEntry& entry) { m_aFiles.Add(entry); }
  void AddDeletedFile(const TEntry& entry) { m_aDeletedFiles.Add(entry); }
  // A new empty file or deleted file entry at the end, to be filled in
  // place before the next one is added.
  TEntry& AddFile() { return *m_aFiles.Extend(1); }
  TEntry& AddDeletedFile() { return *m_aDeletedFiles.Extend(1); }
  // Sets state bits of the n-th file, which a listing learns after adding it.
  void AddFileState(int n, uint32_t nBits) { m_aFiles[n].nState |= nBits; }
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
  // A stream listing not yet released.
  bool m_bHeld = false;
  VCM::CArray<TEntry> m_aFolders;
  VCM::CArray<TEntry> m_aDeletedFolders;
  VCM::CArray<TEntry> m_aFiles;
  VCM::CArray<TEntry> m_aDeletedFiles;
};

} // namespace VRO
} // namespace KOLVEX

// Getting files from a server the test plays: contents that must reach the
// disk byte for byte, a revision whose bytes do not match its SHA-1, and
// hostile answers (unsafe names, a folder replaced by a link out of the
// workspace) that must leave the workspace and everything outside it as
// they were; names and folders this computer cannot take, left out with a
// warning while the rest is written.

#include "PeerServer.h"
#include "WorkspaceFixture.h"

#include "VCMSHA1Digest.h"
#include "VDBFileRecord.h"
#include "VDBMIMERecord.h"
#include "VRMServerInfo.h"
#include "VROFileEnum.h"
#include "VRWPathRules.h"
#include "VRWRevisionFetch.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspacePtr.h"
#include "kolvex/wire/WIRERecordCodec.h"
#include "kolvex/wire/WIRESHA1.h"
#include "kolvex/wire/WIREUtf8.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace KOLVEX {
namespace TEST {
namespace {

// Both messages that answer request 4 carry this handle, so they have to agree on it.
const uint16_t VIEW_HANDLE = 7;
// The most one reply of a piece holds after its status and count.
const uint32_t PIECE = 65520;

// One row of the list the played server sends. The tests use kind 0 for a folder, 1 for a file and
// 3 for a file deleted on the server; the root is ID 1 with parent 0. strPath goes out as the
// record's name exactly as it stands here, however malformed.
struct TPeerItem
{
  uint8_t nKind;
  uint32_t nID;
  uint32_t nParent;
  std::string strPath;
  std::string strBytes;
  bool bBadSHA1 = false;
};

// Every path below the folder, with its kind and bytes, links not followed,
// sorted; the workspaces' metadata folders left out, but not a temporary
// file beside the files, which is what some checks look for.
std::string Listing(const std::string& strFolder)
{
  // lstat describes a link itself, so a folder swapped for a link changes its row from d to l. The
  // size is part of the row, as in "f ./a.txt 5", so a file rewritten with another length shows up
  // too.
  const auto Row = [](const std::filesystem::path& path, const std::string& strName) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0)
      return "? " + strName;
    const char cKind = S_ISDIR(info.st_mode) ? 'd' : S_ISLNK(info.st_mode) ? 'l' : S_ISREG(info.st_mode) ? 'f' : '?';
    return std::string(1, cKind) + " " + strName + " " + std::to_string(info.st_size);
  };
  std::vector<std::string> aRows{Row(strFolder, ".")};
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(strFolder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
  {
    if (it->path().filename() == VCM::CString(VRW::CPathRules::DB_FOLDER_NAME).ToUTF8String())
    {
      // Going on to the next entry is not enough: the iterator would still descend into the
      // metadata folder and list what lies in it.
      it.disable_recursion_pending();
      continue;
    }
    aRows.push_back(Row(it->path(), "./" + std::filesystem::relative(it->path(), strFolder).string()));
  }
  EXPECT_FALSE(error) << error.message();
  // The iterator gives entries in no fixed order; sorted rows let two listings be compared as
  // plain strings.
  std::sort(aRows.begin(), aRows.end());
  std::string strList;
  for (const std::string& strRow : aRows)
    strList += strRow + "\n";
  return strList;
}

// A client on a real connection against a server that answers from m_aItems and m_nHead. The
// handlers read both when a request arrives, so a test changes what the server holds by assigning
// to them between two updates.
class WorkspacePeerTest : public WorkspaceTest
{
protected:
  // The members of this class, m_peer among them, are destroyed before those of the base. The view
  // and the proxy's connection are let go here, view first, while the peer still exists to talk
  // to.
  ~WorkspacePeerTest() override
  {
    m_pView = VRW::TObjectInvokeRef<VRO::CReposViewProxy>();
    m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>();
  }

  // The order counts: handlers are in place before the client connects, and the view is made and
  // taken online only once the connection is authenticated, since going online already needs
  // answers.
  void Play(const std::vector<TPeerItem>& aItems)
  {
    m_aItems = aItems;
    // Request 4 gets two messages, in this order: one of its own that carries the handle and a
    // flag, then the reply with the same handle.
    m_peer.On(4, [](CPeerServer& server, const VCM::CBuffer& request) {
      VCM::CBuffer made = Message(0, 6);
      made.Add(VIEW_HANDLE);
      made.Add(uint8_t{1});
      server.Send(made);
      VCM::CBuffer reply = CPeerServer::ReplyTo(request, 0);
      reply.Add(VIEW_HANDLE);
      server.Send(reply);
    });
    m_peer.On(60, [](CPeerServer& server, const VCM::CBuffer& request) {
      // The counter is static and so outlives the fixture: it starts at 1 and goes on through the
      // tests of one process. A test therefore cannot count on a particular number.
      static uint32_t s_nNext = 1;
      VCM::CBuffer reply = CPeerServer::ReplyTo(request, 0);
      reply.Add(s_nNext++);
      server.Send(reply);
    });
    m_peer.On(62, [](CPeerServer& server, const VCM::CBuffer& request) {
      server.Send(CPeerServer::ReplyTo(request, 0));
    });
    // The way of a file to the client: 66 lists the items with their digests, 67 gives the size,
    // digest and piece size of one file by its ID, and 68 gives one piece by digest and index. All
    // three take the digest from SHA1Of, or the pieces would not be found.
    m_peer.On(66, [this](CPeerServer& server, const VCM::CBuffer& request) { Changes(server, request); });
    m_peer.On(67, [this](CPeerServer& server, const VCM::CBuffer& request) { Revision(server, request); });
    m_peer.On(68, [this](CPeerServer& server, const VCM::CBuffer& request) { Piece(server, request); });
    // An update that completes asks for the stream's changesets to keep what
    // it took in; unanswered, each such update waited out the call's time
    // limit. None of these tests reads that list, so it is empty.
    m_peer.On(83, [](CPeerServer& server, const VCM::CBuffer& request) {
      VCM::CBuffer reply = CPeerServer::ReplyTo(request, 0);
      reply.AddWire([](WIRE::CWriter& out) { out.PutU16(0); });
      server.Send(reply);
    });
    MakeConnection();
    m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>(m_tConnection.GetObject());
    m_tConnection->SetRegistered(false);
    Register(m_peer.Port(), VRM::CServerInfo::AUTH_PASSWORD, L"A");
    m_tProxy.m_tInfo.SetPassword(L"pwA");
    ASSERT_TRUE(m_tConnection->Connect(true) && m_tConnection->Authenticate(L"workstation", L"A", L"pwA"));
    VDB::TUserReposRecord record;
    record.ConnectionID = 1;
    record.ReposID = 1;
    record.ReposName = L"demo";
    m_pView = VRW::TObjectInvokeRef<VRO::CReposViewProxy>(new VRO::CReposViewProxy(&m_tProxy, record));
    m_pView->GoOnline();
  }

  WIRE::TRaw20 SHA1Of(const TPeerItem& item) const
  {
    WIRE::TRaw20 digest = WIRE::CSHA1::Of(item.strBytes.data(), item.strBytes.size());
    // Flipping the first byte (0x3A becomes 0xC5) gives a wrong digest that is the same at each
    // call. List, revision and pieces then agree with each other, and the client can find the
    // mismatch only by hashing the bytes it got.
    if (item.bBadSHA1)
      digest[0] ^= 0xFF;
    return digest;
  }

  void Changes(CPeerServer& server, const VCM::CBuffer& request)
  {
    VCM::CBuffer in = request;
    uint32_t nStream = 0, nSince = 0, nFirst = 0;
    in.Get(nStream);
    in.Get(nSince);
    in.Get(nFirst);
    VCM::CBuffer reply = CPeerServer::ReplyTo(request, 0);
    reply.AddWire([&](WIRE::CWriter& out) {
      out.PutU32(m_nHead);
      // A client at the head gets an empty list, one behind it the whole table, whatever changeset
      // it names. With the head at 10, since 0 brings every row and since 10 none; a test that
      // wants a second list served must raise the head or set the client back.
      const std::vector<TPeerItem> aItems = nSince >= m_nHead ? std::vector<TPeerItem>() : m_aItems;
      out.PutU32(static_cast<uint32_t>(aItems.size()));
      // The total comes first, then the number of rows in this reply, counted from nFirst: of 12
      // rows, a first of 10 leaves 2. The min keeps a first beyond the end from wrapping below
      // zero; the count is then 0 and the loop does not run.
      out.PutU16(static_cast<uint16_t>(aItems.size() - std::min<size_t>(nFirst, aItems.size())));
      for (size_t n = nFirst; n < aItems.size(); ++n)
      {
        const TPeerItem& item = aItems[n];
        WIRE::TFileItemRecord record;
        record.kind = item.nKind;
        record.id = item.nID;
        record.parentId = item.nParent;
        record.name = item.strPath;
        record.revision = 1;
        record.changesetId = m_nHead;
        record.sha1 = SHA1Of(item);
        record.size = static_cast<uint32_t>(item.strBytes.size());
        record.mimeType = "application/octet-stream";
        PutItem(out, record);
      }
    });
    server.Send(reply);
  }

  // Our writer sends UTF-8 names only: other bytes go out field by field,
  // as another server might send them.
  static void PutItem(WIRE::CWriter& out, const WIRE::TFileItemRecord& record)
  {
    if (WIRE::CUtf8::IsValid(record.name.data(), record.name.size()))
    {
      WIRE::CRecordCodec::Put(out, record);
      return;
    }
    // The order and widths of these fields have to be those the client reads, because nothing on
    // the wire marks where a field begins. The name is a 16-bit length and raw bytes, which skips
    // the check for UTF-8.
    out.PutU8(record.kind);
    out.PutU32(record.id);
    out.PutU32(record.parentId);
    out.PutU16(static_cast<uint16_t>(record.name.size()));
    out.PutRaw(reinterpret_cast<const uint8_t*>(record.name.data()), record.name.size());
    out.PutU32(record.revision);
    out.PutU32(record.changesetId);
    out.PutSHA1(record.sha1);
    out.PutU32(record.size);
    out.PutString(record.mimeType);
    out.PutU32(record.time);
    out.PutU16(record.state);
    out.PutString(record.lockedBy);
  }

  void Revision(CPeerServer& server, const VCM::CBuffer& request)
  {
    VCM::CBuffer in = request;
    uint32_t nStream = 0, nID = 0, nRevision = 0;
    in.Get(nStream);
    in.Get(nID);
    in.Get(nRevision);
    // The file is found by its ID alone: each item has one content, sent for whatever revision is
    // asked. An unknown ID gets status 1.
    for (const TPeerItem& item : m_aItems)
      if (item.nID == nID)
      {
        VCM::CBuffer reply = CPeerServer::ReplyTo(request, 0);
        reply.AddWire([&](WIRE::CWriter& out) {
          out.PutU32(m_nHead);
          out.PutU32(static_cast<uint32_t>(item.strBytes.size()));
          out.PutSHA1(SHA1Of(item));
          // The client is told the piece size and works out the number of pieces from it. The 3
          // MiB of big.bin are 3145728 bytes: 48 pieces of 65520 and a last one of 768.
          out.PutU32(PIECE);
        });
        server.Send(reply);
        return;
      }
    server.Send(CPeerServer::ReplyTo(request, 1));
  }

  void Piece(CPeerServer& server, const VCM::CBuffer& request)
  {
    VCM::CBuffer in = request;
    WIRE::TRaw20 digest{};
    uint32_t nIndex = 0;
    in.GetWire([&](WIRE::CReader& reader) {
      digest = reader.GetSHA1();
      nIndex = reader.GetU32();
    });
    // Pieces are asked for by digest, so the first item with that content answers. An index at or
    // past the end gets status 1: 65525 bytes have index 0 with 65520 bytes and index 1 with 5,
    // while index 2 would start at 131040. An empty file has no piece, not even index 0.
    for (const TPeerItem& item : m_aItems)
      if (SHA1Of(item) == digest && static_cast<size_t>(nIndex) * PIECE < item.strBytes.size())
      {
        if (item.nID == m_nRefusedFile && nIndex == m_nRefusedPiece)
        {
          // Cleared before the answer goes out, so the refusal happens once and a later request
          // for the same piece is served.
          m_nRefusedFile = 0;
          server.Send(CPeerServer::ReplyTo(request, 1));
          return;
        }
        const size_t nStart = static_cast<size_t>(nIndex) * PIECE;
        const size_t nSize = std::min<size_t>(PIECE, item.strBytes.size() - nStart);
        {
          // The test reads the maximum under the same lock. The block ends before the reply is
          // built, so the lock is not held while sending.
          std::lock_guard<std::mutex> lock(m_lock);
          m_nLargestPiece = std::max(m_nLargestPiece, nSize);
        }
        VCM::CBuffer reply = CPeerServer::ReplyTo(request, 0);
        reply.AddWire([&](WIRE::CWriter& out) {
          out.PutBinary(reinterpret_cast<const uint8_t*>(item.strBytes.data()) + nStart, nSize);
        });
        server.Send(reply);
        return;
      }
    server.Send(CPeerServer::ReplyTo(request, 1));
  }

  // True does not mean that every item arrived: files left out with a warning still let an update
  // succeed, while a refused path, a refused piece or a wrong digest makes it fail. Tests
  // therefore look at the disk and the root's changeset as well.
  bool Update(VRW::TObjectRef<VRW::CWorkspace>& workspace)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
    EXPECT_TRUE(view.IsOk());
    VCM::CArray<VCM::CString> aConflicts;
    return view.IsOk() && view->UpdateToLatest(VRW::CWorkspacePtr(workspace), 1, aConflicts, true);
  }

  // AddMain gives 0 when it fails. That is only noted here, as a function returning a value cannot
  // use ASSERT, so each caller checks IsOk before going on.
  VRW::TObjectRef<VRW::CWorkspace> Make(const std::string& strFolder)
  {
    const uint32_t nID = AddMain(strFolder);
    EXPECT_NE(nID, 0u);
    return Workspaces().GetWorkspaceByID(nID);
  }

  CPeerServer m_peer;
  // Atomic because a test sets it while the peer's handlers may read it. The start of 10 is the
  // changeset a completed first update leaves in the workspace.
  std::atomic<uint32_t> m_nHead{10};
  // Has no lock of its own: the tests replace it only between updates, when no request for items
  // is under way.
  std::vector<TPeerItem> m_aItems;
  std::mutex m_lock;
  size_t m_nLargestPiece = 0;
  // The piece of that file refused once (0: none).
  std::atomic<uint32_t> m_nRefusedFile{0};
  // Set this before m_nRefusedFile, since a file ID other than 0 is what arms the refusal.
  std::atomic<uint32_t> m_nRefusedPiece{0};
};

// The files of the workspace's content folder (its bytes of more than one
// piece), none when it is missing.
size_t ContentFiles(const std::string& strW)
{
  size_t nFiles = 0;
  std::error_code error;
  // A missing folder sets the error at once, so the loop does not run and the count is 0.
  for (auto it = std::filesystem::recursive_directory_iterator(strW + "/.kolvex", error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    if (it->is_regular_file() && it->path().string().find(".content/") != std::string::npos)
      ++nFiles;
  return nFiles;
}

std::string RandomBytes(size_t nSize)
{
  // The fixed seed gives the same bytes in each run and each call, so a shorter result is the
  // beginning of a longer one: exact.bin is over.bin without its last byte. Their digests differ
  // all the same.
  std::mt19937 generator(46);
  std::string strBytes(nSize, '\0');
  for (char& c : strBytes)
    c = static_cast<char>(generator() & 0xFF);
  return strBytes;
}

// Text of several pieces, which packs well.
std::string LongText()
{
  std::string strText;
  // The limit is 5 * 65520 / 2 = 163800 bytes, passed by less than one line, so the text takes
  // three pieces: two full ones and a rest of about half a piece.
  for (int n = 0; strText.size() < 5 * PIECE / 2; ++n)
    strText += "line " + std::to_string(n) + " of a text that packs well\n";
  return strText;
}

std::vector<TPeerItem> ContentTable()
{
  std::string strHigh;
  for (int c = 0x80; c <= 0xFF; ++c)
    strHigh += static_cast<char>(c);
  // The contents are ones a conversion of line ends, text or terminators would damage: a lone CR,
  // NULs at the end of a run, bytes from 0x80 up that are not UTF-8. exact.bin and over.bin take
  // two pieces, the second of 5 and 6 bytes, and empty.txt takes none.
  const std::vector<std::pair<std::string, std::string>> aContents = {
    {"empty.txt", ""},
    {"lf.txt", "\n"},
    {"crlf.txt", "one\r\ntwo\rthree\r\n"},
    {"nul.bin", std::string("a\0b\0\0c", 6)},
    {"high.bin", strHigh},
    {"nofinal.txt", "no final newline"},
    {"exact.bin", RandomBytes(65525)},
    {"over.bin", RandomBytes(65526)},
    {"big.bin", RandomBytes(3 * 1024 * 1024)},
    {"long.txt", LongText()},
    {"\xC3\xA4 b.txt", "umlaut\n"},
  };
  std::vector<TPeerItem> aItems = {{0, 1, 0, "", ""}};
  // The root has ID 1, so the files count from 2 in the order of the table, which makes big.bin
  // 10.
  uint32_t nID = 2;
  for (const auto& content : aContents)
    aItems.push_back({1, nID++, 1, content.first, content.second});
  return aItems;
}

TEST_F(WorkspacePeerTest, EveryContentReachesTheDiskByteForByteInAnUpdateAndAsARevision)
{
  const std::vector<TPeerItem> aTable = ContentTable();
  Play(aTable);
  const std::string strW = NewFolder("W");
  VRW::TObjectRef<VRW::CWorkspace> workspace = Make(strW);
  ASSERT_TRUE(workspace.IsOk());
  // A revision on its own first, into a workspace that holds none yet.
  const std::string strTemp = NewFolder("temp");
  for (const TPeerItem& item : aTable)
  {
    if (item.nKind != 1)
      continue;
    SCOPED_TRACE(item.strPath);
    VCM::CFilePath out;
    VDB::TMIMERecord mime;
    const VCM::CString strName = VCM::CString::FromUTF8Strict(item.strPath);
    ASSERT_TRUE(workspace.GetObject()->GetFileRevisionFile(
      DEMO_DEV, item.nID, 1, VCM::CFilePath(strName), out,
      VCM::CFilePath(VCM::CString::FromUTF8Strict(strTemp)), mime, false));
    // Compared inside EXPECT_TRUE so that a failure does not print megabytes of binary content.
    EXPECT_TRUE(ReadFile(strTemp + "/" + item.strPath) == item.strBytes);
  }
  ASSERT_TRUE(Update(workspace));
  for (const TPeerItem& item : aTable)
  {
    if (item.nKind != 1)
      continue;
    SCOPED_TRACE(item.strPath);
    const std::string strOnDisk = ReadFile(strW + "/" + item.strPath);
    EXPECT_EQ(strOnDisk.size(), item.strBytes.size());
    EXPECT_TRUE(strOnDisk == item.strBytes);
  }
  std::lock_guard<std::mutex> lock(m_lock);
  // Equality also proves that a full piece was sent, so the files above did go through the path of
  // several pieces.
  EXPECT_EQ(m_nLargestPiece, PIECE);
  EXPECT_LE(m_nLargestPiece, 65525u);
}

// Every file of the table in one update, many pieces in flight: one piece
// in the middle of the large file refused leaves that file out and the
// others in place; the next update brings it; deleting the workspace takes
// its kept bytes along.
TEST_F(WorkspacePeerTest, AnUpdateGetsEveryContentAtOnceAndAPieceRefusedMidwayLeavesOnlyItsFileOut)
{
  const std::vector<TPeerItem> aTable = ContentTable();
  Play(aTable);
  const std::string strW = NewFolder("W");
  const uint32_t nWorkspace = AddMain(strW);
  VRW::TObjectRef<VRW::CWorkspace> workspace = Workspaces().GetWorkspaceByID(nWorkspace);
  ASSERT_TRUE(workspace.IsOk());
  const auto big = std::find_if(aTable.begin(), aTable.end(), [](const TPeerItem& item) { return item.strPath == "big.bin"; });
  ASSERT_NE(big, aTable.end());
  // Piece 20 of big.bin's 49 covers the bytes from 1310400 up to 1375920, so pieces before and
  // after it can be on their way when it is refused.
  m_nRefusedPiece = 20;
  m_nRefusedFile = big->nID;
  EXPECT_FALSE(Update(workspace));
  EXPECT_FALSE(Exists(strW + "/big.bin"));
  // Listing leaves out the metadata folder but keeps temporary files beside the workspace's files,
  // so one left by the failed get would be found here.
  EXPECT_EQ(Listing(strW).find(".kolvex-get-"), std::string::npos) << "no temporary file stays";
  for (const TPeerItem& item : aTable)
  {
    if (item.nKind != 1 || item.strPath == "big.bin")
      continue;
    SCOPED_TRACE(item.strPath);
    EXPECT_TRUE(ReadFile(strW + "/" + item.strPath) == item.strBytes);
  }
  EXPECT_EQ(ContentFiles(strW), 3u) << "exact.bin, over.bin and long.txt: the refused bytes are not kept";
  // This works only because the failed update did not record the head: Changes answers a client
  // already at 10 with an empty list, and big.bin would stay missing. The refusal itself was used
  // up by the first attempt.
  ASSERT_TRUE(Update(workspace));
  EXPECT_TRUE(ReadFile(strW + "/big.bin") == big->strBytes);
  EXPECT_EQ(ContentFiles(strW), 4u) << "and big.bin";
  // The test lets go of its own reference before the workspace is deleted by its ID.
  workspace = VRW::TObjectRef<VRW::CWorkspace>();
  EXPECT_EQ(Workspaces().DeleteWorkspace(nWorkspace), 0);
  EXPECT_EQ(ContentFiles(strW), 0u);
}

TEST_F(WorkspacePeerTest, ARevisionWhoseBytesDoNotMatchItsSHA1IsNotWritten)
{
  // The two files take different ways: bad.txt fits in one piece, while bad.bin has 3 * 65520 + 7
  // = 196567 bytes and needs four, the last of 7 bytes.
  std::vector<TPeerItem> aItems = {{0, 1, 0, "", ""},
                                   {1, 2, 1, "bad.txt", "what the digest does not say\n"},
                                   {1, 3, 1, "bad.bin", RandomBytes(3 * PIECE + 7)}};
  aItems[1].bBadSHA1 = true;
  aItems[2].bBadSHA1 = true;
  Play(aItems);
  const std::string strW = NewFolder("W");
  VRW::TObjectRef<VRW::CWorkspace> workspace = Make(strW);
  ASSERT_TRUE(workspace.IsOk());
  EXPECT_FALSE(Update(workspace));
  EXPECT_FALSE(Exists(strW + "/bad.txt"));
  // The whole listing is the root's own row, so neither file nor temporary file is there. 4096 is
  // the size of a small folder on file systems such as ext4.
  EXPECT_EQ(Listing(strW), "d . 4096\n");
  EXPECT_EQ(ContentFiles(strW), 0u) << "the store keeps none of the bytes";
  // Asks under the true digest of the bytes, not the one the server announced; the count above
  // covers bytes kept under another name.
  EXPECT_FALSE(workspace.GetObject()->GetDB()->GetContentStore().Has(
    VRW::CRevisionFetch::HexOf(WIRE::CSHA1::Of(aItems[2].strBytes.data(), aItems[2].strBytes.size()))));
  EXPECT_EQ(workspace.GetObject()->GetRootSyncChangesetRef(), 0u) << "the workspace is not at the head";
  const std::string strTemp = NewFolder("temp");
  VCM::CFilePath out;
  VDB::TMIMERecord mime;
  // Asks for the revision directly by file ID, without an update, so the digest has to be checked
  // on this way too.
  EXPECT_FALSE(workspace.GetObject()->GetFileRevisionFile(DEMO_DEV, 2, 1, VCM::CFilePath(L"bad.txt"), out,
                                                          VCM::CFilePath(VCM::CString::FromUTF8Strict(strTemp)), mime,
                                                          false));
  EXPECT_FALSE(Exists(strTemp + "/bad.txt"));
  // Many pieces, checked on the thread that writes them behind.
  EXPECT_FALSE(workspace.GetObject()->GetFileRevisionFile(DEMO_DEV, 3, 1, VCM::CFilePath(L"bad.bin"), out,
                                                          VCM::CFilePath(VCM::CString::FromUTF8Strict(strTemp)), mime,
                                                          false));
  EXPECT_FALSE(Exists(strTemp + "/bad.bin"));
  EXPECT_EQ(ContentFiles(strW), 0u);
}

TEST_F(WorkspacePeerTest, UnsafeNamesMakeTheUpdateWriteNothingAndAreRefusedOnceEach)
{
  const std::vector<std::string> aHostile = {"..", "a/b", "", ".kolvex", "_KOLVEX", std::string("n\0l", 3),
                                             "x/../../escape", ".kolvex/ws.db"};
  // good.txt stands before the bad rows, so it would be on the disk if names were checked one at a
  // time while writing.
  std::vector<TPeerItem> aItems = {{0, 1, 0, "", ""}, {1, 2, 1, "good.txt", "good\n"}};
  uint32_t nID = 10;
  for (const std::string& strName : aHostile)
  {
    // Each name comes under two file IDs, which shows that a refusal is reported once for a name
    // and not once for a row.
    aItems.push_back({1, nID++, 1, strName, "hostile\n"});
    aItems.push_back({1, nID++, 1, strName, "twice\n"});
  }
  Play(aItems);
  const std::string strW = NewFolder("W");
  VRW::TObjectRef<VRW::CWorkspace> workspace = Make(strW);
  ASSERT_TRUE(workspace.IsOk());
  // Taken of the folder around W, not of W alone: x/../../escape joined to W would end up as
  // escape beside it.
  const std::string strBefore = Listing(m_tDir.Path());
  EXPECT_FALSE(Update(workspace));
  EXPECT_EQ(Listing(m_tDir.Path()), strBefore) << "nothing in W or beside it changed";
  EXPECT_FALSE(Exists(strW + "/good.txt")) << "not even the safe file";
  std::vector<std::wstring> aRefused = Errors();
  for (const std::string& strName : aHostile)
  {
    std::string strShown;
    // The error row shows a NUL as the characters \0, so the expected text is built the same way.
    // The empty name is expected as ''.
    for (char c : strName)
      strShown += c == 0 ? std::string("\\0") : std::string(1, c);
    const std::wstring strLine =
      L"Refused unsafe path '" + VCM::CString::FromUTF8Strict(strShown).ToStdWstring() + L"' from the server.";
    EXPECT_EQ(std::count(aRefused.begin(), aRefused.end(), strLine), 1) << strShown;
  }
}

TEST_F(WorkspacePeerTest, AFolderReplacedByALinkOutOfTheWorkspaceIsNotWrittenThrough)
{
  Play({{0, 1, 0, "", ""}, {0, 2, 1, "dir", ""}, {1, 3, 2, "dir/a.txt", "first\n"}});
  const std::string strW = NewFolder("W");
  const std::string strOutside = NewFolder("outside");
  VRW::TObjectRef<VRW::CWorkspace> workspace = Make(strW);
  ASSERT_TRUE(workspace.IsOk());
  ASSERT_TRUE(Update(workspace));
  ASSERT_EQ(ReadFile(strW + "/dir/a.txt"), "first\n");
  // The folder goes and a link to a folder outside takes its place; the
  // server has a new revision of the file in it.
  std::error_code error;
  ASSERT_GT(std::filesystem::remove_all(strW + "/dir", error), 0u) << error.message();
  std::filesystem::create_directory_symlink(strOutside, strW + "/dir", error);
  ASSERT_FALSE(error) << error.message();
  m_aItems = {{0, 1, 0, "", ""}, {0, 2, 1, "dir", ""}, {1, 3, 2, "dir/a.txt", "second\n"}};
  {
    // The head is still 10, and so is the workspace after its first update; the peer would send it
    // an empty list. Setting the stream back to changeset 0 makes the next update ask for
    // everything and meet the link.
    VRW::CWSDatabase* pDB = workspace.GetObject()->GetDB();
    VDB::TWSStreamRecord stream;
    ASSERT_TRUE(pDB->GetStreamRecord(1, stream));
    stream.SyncChangesetID = 0;
    pDB->PutStreamRecord(stream);
  }
  // Taken after the swap, so the link belongs to the state that must not change; the outside
  // folder is covered as well.
  const std::string strBefore = Listing(m_tDir.Path());
  EXPECT_FALSE(Update(workspace));
  EXPECT_EQ(Listing(m_tDir.Path()), strBefore);
  EXPECT_FALSE(Exists(strOutside + "/a.txt"));
  const std::vector<std::wstring> aRefused = Errors();
  EXPECT_EQ(std::count(aRefused.begin(), aRefused.end(), std::wstring(L"Refused unsafe path 'dir/a.txt' from the server.")),
            1);
}

TEST_F(WorkspacePeerTest, AFileDeletedOnTheServerLeavesTheDiskAndListsAsDeleted)
{
  Play({{0, 1, 0, "", ""}, {1, 2, 1, "keep.txt", "keep\n"}, {1, 3, 1, "gone.txt", "gone\n"}});
  const std::string strW = NewFolder("W");
  VRW::TObjectRef<VRW::CWorkspace> workspace = Make(strW);
  ASSERT_TRUE(workspace.IsOk());
  ASSERT_TRUE(Update(workspace));
  ASSERT_TRUE(Exists(strW + "/gone.txt"));
  m_nHead = 11;
  // The second list holds only what changed since 10. keep.txt is not in it and must stay: a file
  // missing from a list is not a deleted one, only a row of kind 3 is.
  m_aItems = {{0, 1, 0, "", ""}, {3, 3, 1, "gone.txt", ""}};
  ASSERT_TRUE(Update(workspace));
  EXPECT_FALSE(Exists(strW + "/gone.txt"));
  EXPECT_EQ(ReadFile(strW + "/keep.txt"), "keep\n");
  EXPECT_EQ(workspace.GetObject()->GetRootSyncChangesetRef(), 11u);
  // The true asks for deleted items too. gone.txt then counts as a deleted file only and is not
  // found among the present ones.
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = workspace.GetObject()->GetFileEnum(L"", true, 3);
  ASSERT_TRUE(files.IsOk());
  VRO::CFileEnum::TEntry entry;
  EXPECT_TRUE(files->GetDeletedFileByName(L"gone.txt", entry));
  EXPECT_FALSE(files->GetFileByName(L"gone.txt", entry));
  EXPECT_TRUE(files->GetFileByName(L"keep.txt", entry));
  EXPECT_FALSE(workspace.GetObject()->GetFileEnum(L"", false, 3)->GetDeletedFileByName(L"gone.txt", entry))
    << "deleted items only when asked for";
}

TEST_F(WorkspacePeerTest, TheListingNeverShowsAnUnsafeNameTheDatabaseHolds)
{
  Play({{0, 1, 0, "", ""}, {1, 2, 1, "good.txt", "good\n"}});
  const std::string strW = NewFolder("W");
  VRW::TObjectRef<VRW::CWorkspace> workspace = Make(strW);
  ASSERT_TRUE(workspace.IsOk());
  ASSERT_TRUE(Update(workspace));
  VRW::CWSDatabase* pDB = workspace.GetObject()->GetDB();
  uint32_t nID = 100;
  // The records go straight into the tables, past the check an update makes on names. Each name is
  // stored as a file and as a folder below the root, under IDs of their own from 100 on, so no
  // record replaces another.
  for (const VCM::CString& strName : {VCM::CString(L".."), VCM::CString(L"a/b"), VCM::CString(L""),
                                      VCM::CString(L".kolvex"), VCM::CString(L"_KOLVEX"), VCM::CString(L"n\0l", 3)})
  {
    VDB::TFileRecord file;
    file.FileID = nID++;
    file.FolderID = 1;
    file.Name = strName;
    pDB->Update(pDB->GetFileTable(), file);
    VDB::TFolderRecord folder;
    folder.nID = nID++;
    folder.nParentID = 1;
    folder.strName = strName;
    pDB->Update(pDB->GetFolderTable(), folder);
  }
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = workspace.GetObject()->GetFileEnum(L"", true, 3);
  ASSERT_TRUE(files.IsOk());
  // Checked before the first file is read, as index 0 needs at least one entry.
  ASSERT_EQ(files->GetFileCount(), 1);
  EXPECT_EQ(files->GetFile(0).strName, VCM::CString(L"good.txt"));
  EXPECT_EQ(files->GetFolderCount(), 0);
}

// Runs the work on a thread of its own that has lost the powers that let
// root write past a folder's mode: the tests run as root, where a mode
// alone stops nothing. A thread's capabilities are its own (the threads
// it starts inherit them), so the rest of the process keeps its powers.
void WithoutOverride(const std::function<void()>& fnWork)
{
  std::thread worker([&fnWork] {
    // A process ID of 0 means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct aData[_LINUX_CAPABILITY_U32S_3] = {};
    // A failed ASSERT leaves only this lambda, so the work is then not run and the caller's
    // variables keep their first values. A caller has to choose those so that its own checks
    // notice.
    ASSERT_EQ(syscall(SYS_capget, &header, aData), 0);
    const uint32_t nDropped = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    // The two capabilities are numbers 1 and 2, so the mask is 6 and lies in the first of the two
    // 32-bit words. They go from the permitted set too, as the thread could otherwise raise them
    // again.
    aData[0].effective &= ~nDropped;
    aData[0].permitted &= ~nDropped;
    aData[0].inheritable &= ~nDropped;
    ASSERT_EQ(syscall(SYS_capset, &header, aData), 0) << strerror(errno);
    fnWork();
  });
  // Joining here keeps what the work captured by reference alive while it runs, and lets the
  // caller read the results without a lock.
  worker.join();
}

// A 256-byte name, a name that is not UTF-8 and a file where the stream
// also has a folder of that name, beside four good files: the update
// writes and lists the four, names each bad item once, and the next update
// brings the bad ones again.
TEST_F(WorkspacePeerTest, NamesThisComputerCannotTakeAreLeftOutWithAWarningEachAndTriedAgain)
{
  // One byte more than the 255 that Linux file systems commonly allow for a name.
  const std::string strLong = std::string(252, 'n') + ".txt";
  ASSERT_EQ(strLong.size(), 256u);
  const std::vector<std::string> aGood = {"one.txt", "two.txt", "three.txt", "four.txt"};
  std::vector<TPeerItem> aItems = {{0, 1, 0, "", ""}};
  uint32_t nID = 2;
  for (const std::string& strName : aGood)
    aItems.push_back({1, nID++, 1, strName, strName + " bytes\n"});
  aItems.push_back({1, nID++, 1, strLong, "long\n"});
  // The byte 0xFF does not occur in UTF-8, so this row takes PutItem's way field by field. The
  // warning shows the byte as the four characters \xff.
  aItems.push_back({1, nID++, 1, "bad\xFF.txt", "not UTF-8\n"});
  aItems.push_back({0, nID++, 1, "twin", ""});
  aItems.push_back({1, nID++, 1, "twin", "a file of the folder's name\n"});
  Play(aItems);
  const std::string strW = NewFolder("W");
  VRW::TObjectRef<VRW::CWorkspace> workspace = Make(strW);
  ASSERT_TRUE(workspace.IsOk());
  const std::vector<std::wstring> aExpected = {
    L"Failed to get file '" + std::wstring(252, L'n') + L".txt'. The name cannot be used on this computer.",
    L"Failed to get file 'bad\\xff.txt'. The name cannot be used on this computer.",
    L"Failed to get file 'twin'. A folder of that name is in its place."};

  // Both rounds expect the same: the workspace stays behind the head, so the server sends the full
  // list again and each bad item is tried and warned about anew.
  for (int nRound = 1; nRound <= 2; ++nRound)
  {
    SCOPED_TRACE("update " + std::to_string(nRound));
    // Warnings pile up over the rounds, so only the rows after this count belong to the update
    // below.
    const size_t nBefore = Warnings().size();
    ASSERT_TRUE(Update(workspace)) << "the rest of the update completes";
    const std::vector<std::wstring> aWarnings = Warnings();
    ASSERT_EQ(aWarnings.size() - nBefore, aExpected.size()) << "one row per bad item";
    for (const std::wstring& strRow : aExpected)
      EXPECT_EQ(std::count(aWarnings.begin() + nBefore, aWarnings.end(), strRow), 1) << VCM::CString(strRow.c_str());
    for (const std::string& strName : aGood)
      EXPECT_EQ(ReadFile(strW + "/" + strName), strName + " bytes\n");
    struct stat info;
    ASSERT_EQ(lstat((strW + "/twin").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    std::istringstream listing(Listing(strW));
    std::vector<std::string> aLines;
    for (std::string strLine; std::getline(listing, strLine);)
      aLines.push_back(strLine);
    std::sort(aLines.begin(), aLines.end());
    // The sizes follow from the contents, the name and 7 more bytes: one.txt has 14, four.txt 15
    // and three.txt 16. The folder twin is there, the file of that name is not.
    EXPECT_EQ(aLines, (std::vector<std::string>{"d . 4096", "d ./twin 4096", "f ./four.txt 15", "f ./one.txt 14",
                                                "f ./three.txt 16", "f ./two.txt 14"}))
      << "nothing else reached the disk";
    // The root's record is written, so the workspace lists what it holds.
    VRW::TObjectInvokeRef<VRO::CFileEnum> files = workspace.GetObject()->GetFileEnum(L"", false, 3);
    ASSERT_TRUE(files.IsOk());
    EXPECT_EQ(files->GetFileCount(), 4);
    VRO::CFileEnum::TEntry entry;
    for (const std::string& strName : aGood)
      EXPECT_TRUE(files->GetFileByName(VCM::CString::FromUTF8Strict(strName), entry)) << strName;
    EXPECT_FALSE(files->GetFileByName(L"twin", entry)) << "the file left out is not listed as on the client";
    // The update reported success and yet the changeset is still 0. Recording 10 would make the
    // next list empty, and the items left out would not be tried again.
    EXPECT_EQ(workspace.GetObject()->GetRootSyncChangesetRef(), 0u) << "the workspace stays behind the head";
  }
}

// A folder of the workspace that cannot be written: the new file in it is
// left out with its warning, the other new file written; once the folder
// can be written again the next update brings it.
TEST_F(WorkspacePeerTest, AFileInAFolderThatCannotBeWrittenIsLeftOutUntilItCanBe)
{
  Play({{0, 1, 0, "", ""}, {0, 2, 1, "locked", ""}, {1, 3, 1, "free.txt", "free\n"}});
  const std::string strW = NewFolder("W");
  VRW::TObjectRef<VRW::CWorkspace> workspace = Make(strW);
  ASSERT_TRUE(workspace.IsOk());
  ASSERT_TRUE(Update(workspace));
  const std::string strLocked = strW + "/locked";
  // Mode 0555 still lets the folder be listed and entered; only making or removing entries in it
  // is refused.
  ASSERT_EQ(chmod(strLocked.c_str(), 0555), 0);
  m_aItems = {{0, 1, 0, "", ""},
              {0, 2, 1, "locked", ""},
              {1, 3, 1, "free.txt", "free\n"},
              {1, 4, 2, "locked/in.txt", "in\n"},
              {1, 5, 1, "more.txt", "more\n"}};
  // The workspace is at 10 after the first update, so the head has to rise for the new list to be
  // sent.
  m_nHead = 11;
  const size_t nBefore = Warnings().size();
  // Starts at 0 so that a worker that stopped before its work fails the check for a negative
  // result below.
  int nProbe = 0;
  bool bUpdated = false;
  WithoutOverride([&] {
    // The folder's mode now binds this thread, as it binds any user.
    nProbe = open((strLocked + "/probe").c_str(), O_CREAT | O_WRONLY, 0644);
    if (nProbe >= 0)
      close(nProbe);
    bUpdated = Update(workspace);
  });
  // Comes before the other checks, because they say nothing if the folder could still be written.
  ASSERT_LT(nProbe, 0) << "the folder must refuse a write here";
  EXPECT_TRUE(bUpdated);
  EXPECT_EQ(ReadFile(strW + "/more.txt"), "more\n");
  EXPECT_FALSE(Exists(strLocked + "/in.txt"));
  const std::vector<std::wstring> aWarnings = Warnings();
  ASSERT_EQ(aWarnings.size() - nBefore, 1u);
  EXPECT_EQ(aWarnings.back(), L"Failed to get file 'locked/in.txt'. Its folder cannot be written.");
  EXPECT_EQ(workspace.GetObject()->GetRootSyncChangesetRef(), 10u) << "it stays at the changeset of before";

  ASSERT_EQ(chmod(strLocked.c_str(), 0755), 0);
  // This update runs on the test's own thread, which kept its powers. It fetches in.txt because
  // the workspace stayed at 10, adds no warning and now reaches 11.
  EXPECT_TRUE(Update(workspace));
  EXPECT_EQ(ReadFile(strLocked + "/in.txt"), "in\n");
  EXPECT_EQ(Warnings().size(), aWarnings.size());
  EXPECT_EQ(workspace.GetObject()->GetRootSyncChangesetRef(), 11u);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX

#include "SRVAnnotateStateObject.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <thread>
#include <memory>

#include "SRVChangeTable.h"
#include "SRVFileTree.h"
#include "SRVHub.h"
#include "SRVReply.h"
#include "SRVStatement.h"
#include "SRVStatus.h"
#include "SRVWorkspaceSubmit.h"
#include "VCMLineKeys.h"

namespace KOLVEX::SRV {

namespace {

// The file type's flags say Latin-1 ("i"); every other text is read as
// UTF-8, as the client reads it.
bool IsLatin1(sqlite3* db, const std::string& mimeType) {
  CStatement type(db, "SELECT flags FROM file_type WHERE type = ?1");
  type.Bind(1, mimeType);
  return type.Step() && type.Text(0).find('i') != std::string::npos;
}

// A revision's pieces as stored, read on the store's thread; inflated
// later by Inflate, on any.
std::vector<CFileTree::TStoredPiece> StoredPieces(const CFileTree& tree, const CFileTree::TRevision& revision) {
  std::vector<CFileTree::TStoredPiece> pieces;
  const std::uint32_t count = (revision.size + CFileTree::kPieceSize - 1) / CFileTree::kPieceSize;
  pieces.resize(count);
  for (std::uint32_t index = 0; index < count; ++index) {
    if (!tree.StoredPiece(revision.sha1, index, pieces[index])) {
      pieces.resize(index);
      break;
    }
  }
  return pieces;
}

std::string Inflate(const std::vector<CFileTree::TStoredPiece>& pieces, std::uint32_t size) {
  std::string bytes;
  bytes.reserve(size);
  for (const CFileTree::TStoredPiece& piece : pieces) {
    CFileTree::AppendPiece(piece, bytes);
  }
  return bytes;
}

// Runs fn for every index below count on up to eight threads, this one
// among them; back when all are done.
void InParallel(std::size_t count, const std::function<void(std::size_t)>& fn) {
  std::atomic<std::size_t> next{0};
  auto work = [&]() {
    for (std::size_t k = next++; k < count; k = next++) {
      fn(k);
    }
  };
  const std::size_t helpers =
      std::min<std::size_t>({7, count > 0 ? count - 1 : 0, std::thread::hardware_concurrency()});
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < helpers; ++t) {
    threads.emplace_back(work);
  }
  work();
  for (std::thread& thread : threads) {
    thread.join();
  }
}

}  // namespace

bool CAnnotateStateObject::OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                                  WIRE::CMessage& call) {
  if (call.GetCode() != kBegin) {
    return false;
  }
  auto object = std::make_shared<CAnnotateStateObject>(context, repositoryId);
  const std::optional<std::uint16_t> handle = context.announce ? context.announce(object) : std::nullopt;
  WIRE::CMessage reply = ReplyTo(call, handle ? TStatus::kOk : TStatus::kFailed);
  if (handle) {
    reply.Writer().PutU16(*handle);
  }
  io.Send(reply);
  return true;
}

void CAnnotateStateObject::OnMessage(ISessionIo& io, WIRE::CMessage& message) {
  if (message.GetCallerId() == 0) {
    return;
  }
  if (message.GetCode() == kMoreValues) {
    std::size_t offset = m_values.size() + 1;
    try {
      WIRE::CReader& in = message.Reader();
      offset = in.GetU32();
      if (!in.AtEnd()) {
        offset = m_values.size() + 1;
      }
    } catch (const std::exception&) {
    }
    WIRE::CMessage reply = ReplyTo(message, offset <= m_values.size() ? TStatus::kOk : TStatus::kFailed);
    if (offset <= m_values.size()) {
      WIRE::CWriter out = reply.Writer();
      PutPage(out, offset);
    }
    io.Send(reply);
    return;
  }
  if (message.GetCode() != kInitialise) {
    io.Send(ReplyTo(message, TStatus::kNotSupported));
    return;
  }
  bool known = false;
  try {
    known = Annotate(message);
  } catch (const std::exception&) {
    known = false;
  }
  if (!known) {
    m_values.clear();
    m_entries = 0;
  }
  io.Note("annotate state: " + std::to_string(m_entries) + " entries, " + std::to_string(m_values.size()) + " values");
  WIRE::CMessage reply = ReplyTo(message, known ? TStatus::kOk : TStatus::kFailed);
  if (known) {
    WIRE::CWriter out = reply.Writer();
    out.PutU32(m_entries);
    out.PutU32(static_cast<std::uint32_t>(m_values.size()));
    PutPage(out, 0);
  }
  io.Send(reply);
}

void CAnnotateStateObject::PutPage(WIRE::CWriter& out, std::size_t offset) const {
  const std::size_t count = std::min(kPageValues, m_values.size() - offset);
  out.PutU32(static_cast<std::uint32_t>(count));
  for (std::size_t n = 0; n < count; ++n) {
    out.PutU32(m_values[offset + n]);
  }
}

bool CAnnotateStateObject::Annotate(WIRE::CMessage& call) {
  m_values.clear();
  m_entries = 0;
  WIRE::CReader& in = call.Reader();
  const std::uint32_t fileId = in.GetU32();
  const std::uint32_t streamId = in.GetU32();
  const std::uint32_t revision = in.GetU32();
  in.GetBool();
  const bool ignoreWhitespace = in.GetBool();
  const bool ignoreCase = in.GetBool();
  sqlite3* db = m_context.hub->Store().Handle();
  const std::optional<std::uint32_t> repository = CChangeTable(db).RepositoryOf(streamId);
  if (!in.AtEnd() || !repository || *repository != m_repositoryId || revision == 0) {
    return false;
  }
  CFileTree tree(db);
  const std::vector<CFileTree::TItem> items = tree.Items(streamId);
  const auto file = std::find_if(items.begin(), items.end(),
                                 [fileId](const CFileTree::TItem& item) { return !item.folder && item.id == fileId; });
  if (file == items.end() || revision > file->last.revision) {
    return false;
  }
  const bool latin1 = IsLatin1(db, file->mimeType);
  // Newest first, a batch of revisions at a time: the store is read in
  // turn, each text once, and the texts of a batch are split and compared
  // with their older neighbours on several threads. The newest text of a
  // batch is kept to be compared with the next batch's first.
  // A file deleted and added again begins its history at the re-add: the
  // walk stops below it, at the deletion. The asked revision itself must
  // hold text.
  const std::vector<CFileTree::TRevision> revisions = tree.RevisionsDown(streamId, fileId, revision);
  if (revisions.empty() || revisions.front().revision != revision ||
      std::any_of(revisions.begin(), revisions.end(),
                  [](const CFileTree::TRevision& at) { return at.size > CWorkspaceSubmit::kMaxUpload; })) {
    return false;
  }
  std::vector<std::vector<VCM::TMatchRun>> runs(revisions.size());
  std::unique_ptr<VCM::CLineKeys> newer;
  for (std::size_t first = 0; first < revisions.size(); first += kBatch) {
    const std::size_t count = std::min(kBatch, revisions.size() - first);
    std::vector<std::vector<CFileTree::TStoredPiece>> stored(count);
    for (std::size_t k = 0; k < count; ++k) {
      stored[k] = StoredPieces(tree, revisions[first + k]);
    }
    // A piece that does not inflate fails the call on this thread, as a
    // store error does anywhere else.
    std::vector<std::unique_ptr<VCM::CLineKeys>> keys(count);
    std::vector<std::exception_ptr> failures(count);
    InParallel(count, [&](std::size_t k) {
      try {
        keys[k] = std::make_unique<VCM::CLineKeys>(Inflate(stored[k], revisions[first + k].size), latin1,
                                                   ignoreWhitespace, ignoreCase);
      } catch (...) {
        failures[k] = std::current_exception();
      }
      stored[k].clear();
    });
    for (const std::exception_ptr& failure : failures) {
      if (failure) {
        std::rethrow_exception(failure);
      }
    }
    // Entry i's runs are its text against entry i + 1's.
    InParallel(count, [&](std::size_t k) {
      const VCM::CLineKeys* pNewer = k == 0 ? newer.get() : keys[k - 1].get();
      if (pNewer != nullptr) {
        runs[first + k - 1] = VCM::CLineKeys::Diff(*pNewer, *keys[k]);
      }
    });
    newer = std::move(keys[count - 1]);
  }
  for (std::size_t i = 0; i < revisions.size(); ++i) {
    m_values.insert(m_values.end(), {0, 0, revisions[i].changesetId,
                                     static_cast<std::uint32_t>(i + 1 < revisions.size() ? runs[i].size() : 0)});
    if (i + 1 < revisions.size()) {
      for (const VCM::TMatchRun& run : runs[i]) {
        m_values.insert(m_values.end(),
                        {static_cast<std::uint32_t>(run.nStart1), static_cast<std::uint32_t>(run.nStart2),
                         static_cast<std::uint32_t>(run.nLength)});
      }
    }
  }
  m_entries = static_cast<std::uint32_t>(revisions.size());
  return true;
}

}  // namespace KOLVEX::SRV

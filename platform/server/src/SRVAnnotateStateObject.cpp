#include "SRVAnnotateStateObject.h"

#include <algorithm>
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

std::string Bytes(const CFileTree& tree, const CFileTree::TRevision& revision) {
  std::string bytes;
  bytes.reserve(revision.size);
  for (std::uint32_t index = 0; bytes.size() < revision.size; ++index) {
    if (!tree.Piece(revision.sha1, index, [&bytes](const std::uint8_t* data, std::size_t size) {
          bytes.append(reinterpret_cast<const char*>(data), size);
        })) {
      break;
    }
  }
  return bytes;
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
  // Newest first; each text read once and kept until the next older one
  // is compared with it. An entry's runs follow its head, which says how
  // many there are.
  std::unique_ptr<VCM::CLineKeys> newer;
  std::size_t head = 0;
  for (std::uint32_t n = revision; n >= 1; --n) {
    const std::optional<CFileTree::TRevision> at = tree.Revision(streamId, fileId, n);
    if (!at || at->size > CWorkspaceSubmit::kMaxUpload) {
      return false;
    }
    auto lines = std::make_unique<VCM::CLineKeys>(Bytes(tree, *at), latin1, ignoreWhitespace, ignoreCase);
    if (m_entries > 0) {
      const std::vector<VCM::TMatchRun> runs = VCM::CLineKeys::Diff(*newer, *lines);
      m_values[head + 3] = static_cast<std::uint32_t>(runs.size());
      for (const VCM::TMatchRun& run : runs) {
        m_values.insert(m_values.end(),
                        {static_cast<std::uint32_t>(run.nStart1), static_cast<std::uint32_t>(run.nStart2),
                         static_cast<std::uint32_t>(run.nLength)});
      }
    }
    head = m_values.size();
    m_values.insert(m_values.end(), {0, 0, at->changesetId, 0});
    ++m_entries;
    newer = std::move(lines);
  }
  return true;
}

}  // namespace KOLVEX::SRV

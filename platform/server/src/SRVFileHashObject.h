#pragma once

#include <cstdint>

#include "SRVObjectContext.h"

namespace KOLVEX::SRV {

// The file hashes of stream snapshots (type 42), handed out by a repository
// view (method 72). Its method 1 (u32 stream, u32 folder or 0 for the root,
// string changeset ID text or "" for the latest state) sends the snapshot's
// entries to its handle, one message 0 each (u8 folder, u32 id, u32 parent
// id, u32 revision, string name, 20-byte hash), then answers 0; 1 for an
// unknown stream, folder or changeset, 4 without read permission on the
// stream, and then no entry is sent.
class CFileHashObject : public IServerObject {
public:
  static constexpr std::uint8_t kType = 42;
  static constexpr std::uint16_t kGetFileHashEnum = 72;
  static constexpr std::uint16_t kGenerate = 1;
  static constexpr std::uint16_t kEntry = 0;

  CFileHashObject(TObjectContext context, std::uint32_t repositoryId)
      : m_context(std::move(context)), m_repositoryId(repositoryId) {}
  std::uint8_t Type() const override { return kType; }
  bool IsPerQuery() const override { return true; }
  void OnMessage(ISessionIo& io, WIRE::CMessage& message) override;

  // Method 72 of a repository view: false for any other call.
  static bool OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                     WIRE::CMessage& call);

private:
  std::uint8_t Generate(ISessionIo& io, WIRE::CMessage& call);

  TObjectContext m_context;
  std::uint32_t m_repositoryId;
};

}  // namespace KOLVEX::SRV

#pragma once
// Fetches the pieces of many revisions over one connection with a bounded
// number of requests in flight: the round trip of one piece overlaps the
// transfer of the others, and many small files cost about one round trip
// per window rather than one per file. Pieces and results reach the caller
// in order, one revision after another, so that only one file need be open
// at a time; a revision that fails stops only itself.

#include "kolvex/wire/WIRERaw20.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace KOLVEX {
namespace VCM {
class CBuffer;
}

namespace VRO {

class CReposView;

class CPieceQueue
{
public:
  // The most bytes one piece may hold: what one data chunk carries.
  static constexpr uint32_t MAX_PIECE = 65525;
  // Requests in flight at most: 64 pieces keep the server sending while
  // the client hashes and writes, holding about 4 MiB of replies (just
  // under what the server queues for a session before it stops reading).
  static constexpr size_t DEFAULT_WINDOW = 64;

  struct TDownload
  {
    WIRE::TRaw20 sha1{};
    uint32_t nSize = 0;
    // 0 when unknown: the first piece tells, when it is not the whole.
    uint32_t nPieceSize = 0;
  };

  // Keeps the bytes of a piece alive for as long as a copy of it lives:
  // whoever writes them later need not copy them.
  typedef std::shared_ptr<const void> TKeep;
  // A piece of the n-th download, in order; false stops that download.
  typedef std::function<bool(size_t, const uint8_t*, size_t, const TKeep&)> TPieceSink;
  // The end of the n-th download, in order, with the server's status (0 when
  // every byte came in pieces of the right size).
  typedef std::function<void(size_t, uint8_t)> TDoneSink;

  explicit CPieceQueue(CReposView& view, size_t nWindow = DEFAULT_WINDOW);

  // Throws as a method call does when the connection is lost or a reply
  // does not come in time.
  void Run(const std::vector<TDownload>& aDownloads, const TPieceSink& fnPiece, const TDoneSink& fnDone);

private:
  struct TState;
  typedef std::pair<size_t, uint32_t> TKey;

  static uint32_t PieceCount(const TDownload& download, uint32_t nPieceSize);
  // Sends the most urgent request there is room for; false when none is.
  bool IssueOne(TState& state);
  // Waits until the reply of that piece came, taking every reply that did.
  void WaitFor(TState& state, const TKey& key);
  // Reads a piece reply: its status, and the bytes when 0.
  static uint8_t ReadPiece(VCM::CBuffer& reply, const std::function<uint8_t(const uint8_t*, size_t)>& fnBytes);

  CReposView& m_view;
  size_t m_nWindow;
};

} // namespace VRO
} // namespace KOLVEX

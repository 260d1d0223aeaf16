/*
 * Carries a message too large for one frame as a run of pieces and joins them again. Each piece is
 * a message with handle 0, caller id 0 and kPieceCode; the first also holds the whole size in four
 * bytes. Split hands the pieces to a callback in order, and Add has to get them in that order,
 * since a piece has no number. Once Add returns true, Take hands over the message.
 */
#include "kolvex/wire/WIRELongMessage.h"

#include <algorithm>
#include <string>

#include "kolvex/wire/WIREByteOrder.h"
#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIREEncodeError.h"
#include "kolvex/wire/WIREFrame.h"
#include "kolvex/wire/WIREMessage.h"

namespace KOLVEX::WIRE {

namespace {

constexpr std::size_t kSizeField = 4;

}  // namespace

bool CLongMessage::IsLong(std::size_t size) { return size > CFrame::kMaxLengthField; }

bool CLongMessage::IsPiece(const std::uint8_t* message, std::size_t size) {
  return size >= CMessage::kHeaderSize && LoadU16(message + CMessage::kHandleOffset) == 0 &&
         LoadU16(message + CMessage::kCodeOffset) == kPieceCode;
}

void CLongMessage::Split(const std::uint8_t* message, std::size_t size,
                         const std::function<void(const std::uint8_t*, std::size_t)>& put) {
  if (!IsLong(size) || size > kMaxSize) {
    throw EEncodeError("a long message takes " + std::to_string(CFrame::kMaxLengthField + 1) + " to " +
                       std::to_string(kMaxSize) + " bytes, not " + std::to_string(size));
  }
  // One buffer serves all pieces, so put must use or copy the bytes before it returns. Its zeroes
  // supply the handle and caller id.
  std::vector<std::uint8_t> piece(CFrame::kMaxLengthField, 0);
  StoreU16(piece.data() + CMessage::kCodeOffset, kPieceCode);
  std::size_t done = 0;
  while (done < size) {
    std::size_t at = CMessage::kHeaderSize;
    if (done == 0) {
      StoreU32(piece.data() + at, static_cast<std::uint32_t>(size));
      at += kSizeField;
    }
    const std::size_t take = std::min(size - done, CFrame::kMaxLengthField - at);
    std::copy(message + done, message + done + take, piece.begin() + static_cast<std::ptrdiff_t>(at));
    put(piece.data(), at + take);
    done += take;
  }
}

bool CLongMessage::Add(const std::uint8_t* piece, std::size_t size) {
  if (!IsPiece(piece, size) || LoadU32(piece + CMessage::kCallerIdOffset) != 0) {
    throw EDecodeError("a piece of a long message must be a one-way connection message of code " +
                       std::to_string(kPieceCode));
  }
  std::size_t at = CMessage::kHeaderSize;
  if (!IsOpen()) {
    if (size < at + kSizeField) {
      throw EDecodeError("the first piece of a long message lacks its size");
    }
    const std::size_t whole = LoadU32(piece + at);
    if (!IsLong(whole) || whole > kMaxSize) {
      throw EDecodeError("a long message of " + std::to_string(whole) + " bytes: it takes " +
                         std::to_string(CFrame::kMaxLengthField + 1) + " to " + std::to_string(kMaxSize));
    }
    at += kSizeField;
    // Reserved only after the range check, so a size field cannot ask for more than kMaxSize. An
    // earlier message not yet taken is dropped.
    m_bytes.clear();
    m_bytes.reserve(whole);
    m_expected = whole;
  }
  const std::size_t take = size - at;
  // An open message still lacks at least one byte, so an empty piece is refused as well as one
  // that overshoots.
  if (take == 0 || take > m_expected - m_bytes.size()) {
    throw EDecodeError("a piece of " + std::to_string(take) + " bytes does not fit the " +
                       std::to_string(m_expected - m_bytes.size()) + " bytes its long message still lacks");
  }
  m_bytes.insert(m_bytes.end(), piece + at, piece + size);
  if (m_bytes.size() < m_expected) {
    return false;
  }
  m_expected = 0;
  if (IsPiece(m_bytes.data(), m_bytes.size())) {
    throw EDecodeError("a long message cannot itself be a piece of one");
  }
  return true;
}

// Swaps the bytes out without copying. Call it only after Add returned true, as it would empty a
// half-joined message too.
std::vector<std::uint8_t> CLongMessage::Take() {
  std::vector<std::uint8_t> whole;
  whole.swap(m_bytes);
  return whole;
}

}  // namespace KOLVEX::WIRE

// Feeds arbitrary bytes to one decoder of the wire codec, picked by the
// first byte: values, property sets, each record kind of the enumerations
// and of the workspace, lock, submit, change, history and stream calls, the
// inflater, the deflate round trip, the frame queue with and without
// compression, and the rule of a name at submit.
// A decoder may only refuse (EDecodeError); what it accepts must encode
// back to exactly the bytes it consumed, and what the deflater makes must
// inflate back to what went in.

#include "FuzzFault.h"
#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIREDeflateFilter.h"
#include "kolvex/wire/WIREFrame.h"
#include "kolvex/wire/WIREInflateFilter.h"
#include "kolvex/wire/WIREMessage.h"
#include "kolvex/wire/WIREPlainPath.h"
#include "kolvex/wire/WIREPropertySet.h"
#include "kolvex/wire/WIREReader.h"
#include "kolvex/wire/WIRERecordCodec.h"
#include "kolvex/wire/WIRERingBuffer.h"
#include "kolvex/wire/WIREUtf8.h"
#include "kolvex/wire/WIREWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;
using namespace KOLVEX::WIRE;
using TBytes = std::vector<std::uint8_t>;

// What was accepted must be what the encoder writes for the value.
void ExpectSame(const TBytes& aEncoded, const std::uint8_t* pData, std::size_t nConsumed, const char* pszWhat)
{
  if (aEncoded.size() != nConsumed || !std::equal(aEncoded.begin(), aEncoded.end(), pData))
    FUZZ::Fault(pszWhat);
}

// Every value type, chosen by a u8 read before it.
void DecodeValues(const std::uint8_t* pData, std::size_t nSize)
{
  CReader reader(pData, nSize);
  TBytes aEncoded;
  CWriter writer(aEncoded);
  std::size_t nAccepted = 0;
  try
  {
    while (!reader.AtEnd())
    {
      const std::uint8_t nType = reader.GetU8();
      writer.PutU8(nType);
      switch (nType % 9)
      {
      case 0: writer.PutBool(reader.GetBool()); break;
      case 1: writer.PutU8(reader.GetU8()); break;
      case 2: writer.PutU16(reader.GetU16()); break;
      case 3: writer.PutU32(reader.GetU32()); break;
      case 4: writer.PutString(reader.GetString()); break;
      case 5: writer.PutIdentity(reader.GetIdentity()); break;
      case 6: writer.PutSHA1(reader.GetSHA1()); break;
      case 7:
      {
        const TBytes aBinary = reader.GetBinary();
        writer.PutBinary(aBinary.data(), aBinary.size());
        break;
      }
      default: writer.PutProperties(reader.GetProperties()); break;
      }
      nAccepted = aEncoded.size();
    }
  }
  catch (const EDecodeError&)
  {
    aEncoded.resize(nAccepted);
  }
  ExpectSame(aEncoded, pData, nAccepted, "a value does not encode back to its bytes");
}

// The typed getters agree with the bytes each entry holds.
void CheckGetters(const CPropertySet& set)
{
  for (const auto& entry : set.Entries())
  {
    const TBytes& aValue = entry.second;
    bool bText = false;
    try
    {
      set.GetText(entry.first);
      bText = true;
    }
    catch (const EDecodeError&)
    {
    }
    if (bText != CUtf8::IsValid(aValue.data(), aValue.size()))
      FUZZ::Fault("a property's text disagrees with the UTF-8 check");
    for (auto get : {+[](const CPropertySet& s, std::uint16_t k) { s.GetInt(k); },
                     +[](const CPropertySet& s, std::uint16_t k) { s.GetU16(k); },
                     +[](const CPropertySet& s, std::uint16_t k) { s.GetBool(k); }})
    {
      try
      {
        get(set, entry.first);
      }
      catch (const EDecodeError&)
      {
      }
    }
  }
}

void DecodePropertySet(const std::uint8_t* pData, std::size_t nSize)
{
  CReader reader(pData, nSize);
  CPropertySet set;
  try
  {
    set = CPropertySet::Decode(reader);
  }
  catch (const EDecodeError&)
  {
    return;
  }
  CheckGetters(set);
  TBytes aEncoded;
  CWriter writer(aEncoded);
  set.Encode(writer);
  ExpectSame(aEncoded, pData, reader.Position(), "a property set does not encode back to its bytes");
}

template <class TRecord>
void DecodeRecords(const std::uint8_t* pData, std::size_t nSize)
{
  CReader reader(pData, nSize);
  TBytes aEncoded;
  CWriter writer(aEncoded);
  while (!reader.AtEnd())
  {
    const std::size_t nStart = reader.Position();
    TRecord record;
    try
    {
      CRecordCodec::Get(reader, record);
    }
    catch (const EDecodeError&)
    {
      return;
    }
    aEncoded.clear();
    if (!CRecordCodec::Put(writer, record))
      FUZZ::Fault("a decoded record does not encode");
    ExpectSame(aEncoded, pData + nStart, reader.Position() - nStart, "a record does not encode back to its bytes");
  }
}

// Cuts the bytes into pieces as a socket might deliver them: each piece's
// size comes from the byte before it.
template <class TSink>
void InPieces(const std::uint8_t* pData, std::size_t nSize, TSink sink)
{
  while (nSize > 0)
  {
    const std::size_t nPiece = std::min<std::size_t>(nSize - 1, pData[0] * 16u + 1u);
    sink(pData + 1, nPiece);
    pData += 1 + nPiece;
    nSize -= 1 + nPiece;
  }
}

void Inflate(const std::uint8_t* pData, std::size_t nSize)
{
  CInflateFilter inflater;
  TBytes aOut;
  try
  {
    InPieces(pData, nSize, [&](const std::uint8_t* p, std::size_t n) { inflater.Filter(p, n, aOut); });
  }
  catch (const EDecodeError&)
  {
  }
}

void DeflateRoundTrip(const std::uint8_t* pData, std::size_t nSize)
{
  if (nSize == 0)
    return;
  CDeflateFilter deflater((pData[0] & 1) != 0);
  TBytes aIn;
  TBytes aCompressed;
  InPieces(pData + 1, nSize - 1, [&](const std::uint8_t* p, std::size_t n) {
    aIn.insert(aIn.end(), p, p + n);
    deflater.Filter(p, n, aCompressed);
    if (n % 2 == 0)
      deflater.Flush(aCompressed);
  });
  deflater.Flush(aCompressed);
  CInflateFilter inflater;
  TBytes aOut;
  inflater.Filter(aCompressed.data(), aCompressed.size(), aOut);
  if (aOut != aIn)
    FUZZ::Fault("deflated bytes do not inflate to what went in");
}

// Whatever a frame holds, its header fields and chunk data read or refuse.
void Inspect(CMessage& message)
{
  try
  {
    message.GetChecksum();
    message.GetHandle();
    message.GetCode();
    message.GetCallerId();
    std::size_t nChunk = 0;
    message.GetChunk(nChunk);
  }
  catch (const EDecodeError&)
  {
  }
}

// The incoming queue of a connection: frames taken out as they complete.
void ReadFrames(const std::uint8_t* pData, std::size_t nSize, bool bCompressed)
{
  // Small, so that growing and wrapping around happen early.
  CRingBuffer queue(16);
  if (bCompressed)
    queue.EnableDecompression();
  bool bIllegal = false;
  auto take = [&] {
    while (!bIllegal)
    {
      const auto length = queue.PeekMsg();
      if (!length)
        return;
      if (*length < CFrame::kMinLengthField)
      {
        bIllegal = true;
        return;
      }
      CMessage message;
      if (queue.ReadMsg(message.GetWritePtr(*length), *length) != *length)
        FUZZ::Fault("a frame was read short");
      Inspect(message);
      queue.CheckForShrink();
    }
  };
  try
  {
    InPieces(pData, nSize, [&](const std::uint8_t* p, std::size_t n) {
      if (bIllegal)
        return;
      if (n % 2 == 0)
      {
        queue.Write(p, n);
      }
      else
      {
        // The socket's way in: straight into the free block.
        const CRingBuffer::TBlock block = queue.GetPtrForWrite();
        const std::size_t nCopy = std::min(n, block.size);
        std::memcpy(block.data, p, nCopy);
        queue.FinaliseWrite(nCopy);
      }
      take();
      // However much the input inflates to, the queue holds a few frames:
      // two of the largest and one inflation's bound, at the ring's doubling.
      if (queue.Capacity() > 256 * 1024)
        FUZZ::Fault("the queue grew past a few frames");
    });
  }
  catch (const EDecodeError&)
  {
  }
}

// The rule of a name at submit: what it accepts is short enough, valid
// UTF-8 and free of the characters it refuses, whatever the bytes.
void CheckPlainPath(const std::uint8_t* pData, std::size_t nSize)
{
  const std::string strPath(reinterpret_cast<const char*>(pData), nSize);
  if (!CPlainPath::IsPlain(strPath))
    return;
  if (nSize > CPlainPath::kMaxPath || !CUtf8::IsValid(pData, nSize))
    FUZZ::Fault("a plain path is too long or not UTF-8");
  for (std::size_t i = 0; i < nSize; ++i)
  {
    if (pData[i] < 0x20 || pData[i] == 0x7F)
      FUZZ::Fault("a plain path holds a control character");
    if (i + 2 < nSize && pData[i] == 0xE2 &&
        ((pData[i + 1] == 0x80 && pData[i + 2] >= 0xAA && pData[i + 2] <= 0xAE) ||
         (pData[i + 1] == 0x81 && pData[i + 2] >= 0xA6 && pData[i + 2] <= 0xA9)))
      FUZZ::Fault("a plain path turns the direction of its text");
  }
  std::size_t nItem = 0;
  for (std::size_t i = 0; i <= nSize; ++i)
  {
    if (i == nSize || pData[i] == '/')
    {
      if (nItem == 0 || nItem > CPlainPath::kMaxItem)
        FUZZ::Fault("a plain path has an empty or too long item");
      nItem = 0;
    }
    else
      ++nItem;
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
  if (nSize == 0)
    return 0;
  const std::uint8_t* pRest = pData + 1;
  const std::size_t nRest = nSize - 1;
  switch (pData[0] % 26)
  {
  case 0: DecodeValues(pRest, nRest); break;
  case 1: DecodePropertySet(pRest, nRest); break;
  case 2: DecodeRecords<TUserRecord>(pRest, nRest); break;
  case 3: DecodeRecords<TGroupRecord>(pRest, nRest); break;
  case 4: DecodeRecords<TClientConnectionRecord>(pRest, nRest); break;
  case 5: DecodeRecords<TNamedRecord>(pRest, nRest); break;
  case 6: DecodeRecords<TEventRecord>(pRest, nRest); break;
  case 7: DecodeRecords<TCustomActionRecord>(pRest, nRest); break;
  case 8: DecodeRecords<TFileTypeRecord>(pRest, nRest); break;
  case 9: Inflate(pRest, nRest); break;
  case 10: DeflateRoundTrip(pRest, nRest); break;
  case 11: ReadFrames(pRest, nRest, false); break;
  case 12: ReadFrames(pRest, nRest, true); break;
  case 13: DecodeRecords<TStreamRecord>(pRest, nRest); break;
  case 14: DecodeRecords<TStreamDataRecord>(pRest, nRest); break;
  case 16: DecodeRecords<TWorkspaceRecord>(pRest, nRest); break;
  case 17: DecodeRecords<TFileItemRecord>(pRest, nRest); break;
  case 18: DecodeRecords<TFileStatusRecord>(pRest, nRest); break;
  case 19: DecodeRecords<TSubmitItemRecord>(pRest, nRest); break;
  case 15:  // the changeset enumeration's record, once a record of its own
  case 20: DecodeRecords<TChangesetSummaryRecord>(pRest, nRest); break;
  case 21: DecodeRecords<TChangeItemRecord>(pRest, nRest); break;
  case 22: DecodeRecords<TFileHistoryRecord>(pRest, nRest); break;
  case 24: DecodeRecords<TMergePathRecord>(pRest, nRest); break;
  case 25: DecodeRecords<TMergePathChangeRecord>(pRest, nRest); break;
  default: CheckPlainPath(pRest, nRest); break;
  }
  return 0;
}

#include "archive/zipformat.h"

#include <algorithm>
#include <limits>

#include "core/binary.h"
#include "core/cp1250.h"
#include "core/textfile.h"

namespace zunda::zip {

namespace {

const unsigned char* at(std::string_view bytes, std::size_t pos) {
  return reinterpret_cast<const unsigned char*>(bytes.data() + pos);
}

[[noreturn]] void damaged(const std::string& what) { throw ArchiveError("archiv je poškozen: " + what); }

// The end record: the last one whose comment reaches exactly to the end of the file, or else the
// last one whose comment fits in the file.
std::optional<std::size_t> findEndRecord(std::string_view bytes) {
  if (bytes.size() < kEndRecordSize) return std::nullopt;
  std::size_t last = bytes.size() - kEndRecordSize;
  std::size_t first = last > 0xFFFF ? last - 0xFFFF : 0;
  std::optional<std::size_t> loose;
  for (std::size_t pos = last + 1; pos-- > first;) {
    if (le::u32(at(bytes, pos)) != kEndSignature) continue;
    std::size_t commentLength = le::u16(at(bytes, pos + 20));
    if (pos + kEndRecordSize + commentLength == bytes.size()) return pos;
    if (!loose && pos + kEndRecordSize + commentLength <= bytes.size()) loose = pos;
  }
  return loose;
}

struct CentralRecord {
  std::uint16_t versionMadeBy, versionNeeded, flags, method, time, date;
  std::uint32_t crc, compressedSize, size;
  std::uint16_t internalAttributes;
  std::uint32_t externalAttributes, localOffset;
  std::string_view name, extra, comment;
};

}  // namespace

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string storedTextToUtf8(std::string_view raw, bool flaggedUtf8) {
  if (flaggedUtf8 || isAscii(raw) || looksLikeUtf8(raw)) return std::string(raw);
  return fromCp1250(raw);
}

ZipImage parseArchive(std::string_view bytes) {
  ZipImage image;
  if (bytes.empty()) throw ArchiveError("prázdný soubor (0 B) není archiv zip");
  auto endPos = findEndRecord(bytes);
  if (!endPos) throw ArchiveError("není to archiv zip (chybí konec centrálního adresáře)");
  const unsigned char* end = at(bytes, *endPos);
  std::uint16_t thisDisk = le::u16(end + 4), directoryDisk = le::u16(end + 6);
  std::uint16_t entriesHere = le::u16(end + 8), entriesTotal = le::u16(end + 10);
  std::uint32_t directorySize = le::u32(end + 12), directoryOffset = le::u32(end + 16);
  std::uint16_t commentLength = le::u16(end + 20);
  // A ZIP64 end record matters only when the plain one is saturated; some writers add it anyway.
  if (entriesTotal == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF)
    if (*endPos >= 20 && le::u32(at(bytes, *endPos - 20)) == 0x07064B50)
      throw ArchiveError("archiv ve formátu ZIP64 není podporován");
  if (thisDisk != 0 || directoryDisk != 0 || entriesHere != entriesTotal)
    throw ArchiveError("archiv rozdělený na více disků není podporován");
  if (directorySize > *endPos || directoryOffset > *endPos - directorySize)
    damaged("centrální adresář leží mimo soubor");
  // The directory is where its offset says; failing that, bytes before the first member (a
  // self-extracting stub) shift every offset alike, and it ends right before the end record.
  std::size_t base = 0;
  if (directorySize > 0 && le::u32(at(bytes, directoryOffset)) != kCentralSignature)
    base = *endPos - directorySize - directoryOffset;
  const std::size_t directoryStart = base + directoryOffset;
  image.rawComment = std::string(bytes.substr(*endPos + kEndRecordSize, commentLength));

  std::vector<CentralRecord> records;
  records.reserve(entriesTotal);
  std::size_t pos = directoryStart;
  for (unsigned i = 0; i < entriesTotal; ++i) {
    if (directoryStart + directorySize - pos < kCentralHeaderSize || le::u32(at(bytes, pos)) != kCentralSignature)
      damaged("centrální adresář má méně záznamů, než uvádí (" + std::to_string(i) + " z " +
              std::to_string(entriesTotal) + ")");
    const unsigned char* h = at(bytes, pos);
    CentralRecord r{};
    r.versionMadeBy = le::u16(h + 4);
    r.versionNeeded = le::u16(h + 6);
    r.flags = le::u16(h + 8);
    r.method = le::u16(h + 10);
    r.time = le::u16(h + 12);
    r.date = le::u16(h + 14);
    r.crc = le::u32(h + 16);
    r.compressedSize = le::u32(h + 20);
    r.size = le::u32(h + 24);
    std::size_t nameLength = le::u16(h + 28), extraLength = le::u16(h + 30), commentLen = le::u16(h + 32);
    r.internalAttributes = le::u16(h + 36);
    r.externalAttributes = le::u32(h + 38);
    r.localOffset = le::u32(h + 42);
    std::size_t total = kCentralHeaderSize + nameLength + extraLength + commentLen;
    if (directoryStart + directorySize - pos < total) damaged("záznam centrálního adresáře přesahuje adresář");
    r.name = bytes.substr(pos + kCentralHeaderSize, nameLength);
    r.extra = bytes.substr(pos + kCentralHeaderSize + nameLength, extraLength);
    r.comment = bytes.substr(pos + kCentralHeaderSize + nameLength + extraLength, commentLen);
    if (r.compressedSize == 0xFFFFFFFF || r.size == 0xFFFFFFFF || r.localOffset == 0xFFFFFFFF)
      throw ArchiveError("archiv ve formátu ZIP64 není podporován");
    records.push_back(r);
    pos += total;
  }

  struct Span {
    std::size_t start, data, end, index;
  };
  std::vector<Span> spans;
  spans.reserve(records.size());
  image.entries.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const CentralRecord& r = records[i];
    std::string shownName = storedTextToUtf8(r.name, (r.flags & kFlagUtf8) != 0);
    std::size_t local = base + r.localOffset;
    if (local > directoryStart || directoryStart - local < kLocalHeaderSize || le::u32(at(bytes, local)) != kLocalSignature)
      damaged("místní hlavička souboru " + shownName + " chybí");
    const unsigned char* h = at(bytes, local);
    ZipEntry e;
    e.header.versionNeeded = le::u16(h + 4);
    e.header.flags = le::u16(h + 6);
    e.header.method = le::u16(h + 8);
    e.header.time = le::u16(h + 10);
    e.header.date = le::u16(h + 12);
    std::uint32_t localCrc = le::u32(h + 14), localCompressed = le::u32(h + 18), localSize = le::u32(h + 22);
    std::size_t nameLength = le::u16(h + 26), extraLength = le::u16(h + 28);
    std::size_t dataStart = local + kLocalHeaderSize + nameLength + extraLength;
    if (dataStart > directoryStart || directoryStart - dataStart < r.compressedSize)
      damaged("data souboru " + shownName + " přesahují archiv");
    if (bytes.substr(local + kLocalHeaderSize, nameLength) != r.name)
      damaged("jméno souboru " + shownName + " v místní hlavičce nesouhlasí s adresářem");
    // Sizes of 0xFFFFFFFF in the local header stand for the ZIP64 extra field, which some writers
    // add even to small members; the directory's sizes are the ones that count.
    bool zip64Local = localCompressed == 0xFFFFFFFF && localSize == 0xFFFFFFFF;
    if (!(e.header.flags & kFlagDataDescriptor) &&
        (localCrc != r.crc || (!zip64Local && (localCompressed != r.compressedSize || localSize != r.size))))
      damaged("velikosti souboru " + shownName + " v místní hlavičce nesouhlasí s adresářem");
    // Sizes and CRC written after the data (streamed members) are taken from the directory and
    // written into the local header; the member is then written without the trailing descriptor.
    e.header.flags &= static_cast<std::uint16_t>(~kFlagDataDescriptor);
    e.header.crc = r.crc;
    e.header.compressedSize = r.compressedSize;
    e.header.size = r.size;
    e.rawName = std::string(r.name);
    e.name = std::move(shownName);
    e.extra = std::string(bytes.substr(local + kLocalHeaderSize + nameLength, extraLength));
    e.rawComment = std::string(r.comment);
    e.central = CentralFields{r.versionMadeBy, r.internalAttributes, r.externalAttributes, std::string(r.extra)};
    e.zip64LocalSizes = zip64Local && !(r.flags & kFlagDataDescriptor);
    spans.push_back({local, dataStart, dataStart + r.compressedSize, i});
    image.entries.push_back(std::move(e));
  }
  // Members that share bytes would let a small file unpack into many large ones; this is checked
  // before any data are copied, so memory stays within the file's size.
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
  for (std::size_t i = 1; i < spans.size(); ++i)
    if (spans[i].start < spans[i - 1].end)
      damaged("soubory " + image.entries[spans[i - 1].index].name + " a " + image.entries[spans[i].index].name +
              " se překrývají");
  for (const Span& span : spans) image.entries[span.index].data = std::string(bytes.substr(span.data, span.end - span.data));
  return image;
}

void writeArchive(const std::vector<ZipEntry>& entries, std::string_view rawComment,
                  const std::function<void(std::string_view)>& out) {
  constexpr std::uint64_t kMax32 = std::numeric_limits<std::uint32_t>::max();
  if (entries.size() > 0xFFFF) throw ArchiveError("archiv zip pojme nejvýše 65535 souborů");
  if (rawComment.size() > 0xFFFF) throw ArchiveError("komentář archivu je delší než 65535 bajtů");
  for (const auto& e : entries)
    if (e.rawName.size() > 0xFFFF || e.extra.size() > 0xFFFF || e.rawComment.size() > 0xFFFF ||
        (e.central && e.central->extra.size() > 0xFFFF) || e.data.size() > kMax32)
      throw ArchiveError("soubor " + e.name + " se do archivu zip nevejde");
  // Check the total before writing anything, so that no partial archive is ever produced.
  std::uint64_t offset = 0;
  std::vector<std::uint32_t> offsets;
  offsets.reserve(entries.size());
  for (const auto& e : entries) {
    if (offset > kMax32) throw ArchiveError("archiv zip nesmí přesáhnout 4 GiB");
    offsets.push_back(static_cast<std::uint32_t>(offset));
    offset += kLocalHeaderSize + e.rawName.size() + e.extra.size() + e.data.size();
  }
  std::uint64_t directorySize = 0;
  for (const auto& e : entries)
    directorySize += kCentralHeaderSize + e.rawName.size() + (e.central ? e.central->extra : e.extra).size() +
                     e.rawComment.size();
  if (offset > kMax32 || directorySize > kMax32 || offset + directorySize > kMax32)
    throw ArchiveError("archiv zip nesmí přesáhnout 4 GiB");

  for (const auto& e : entries) {
    le::Writer w;
    w.put<std::uint32_t>(kLocalSignature);
    w.put<std::uint16_t>(e.header.versionNeeded);
    w.put<std::uint16_t>(e.header.flags);
    w.put<std::uint16_t>(e.header.method);
    w.put<std::uint16_t>(e.header.time);
    w.put<std::uint16_t>(e.header.date);
    w.put<std::uint32_t>(e.header.crc);
    w.put<std::uint32_t>(e.zip64LocalSizes ? 0xFFFFFFFF : e.header.compressedSize);
    w.put<std::uint32_t>(e.zip64LocalSizes ? 0xFFFFFFFF : e.header.size);
    w.put<std::uint16_t>(static_cast<std::uint16_t>(e.rawName.size()));
    w.put<std::uint16_t>(static_cast<std::uint16_t>(e.extra.size()));
    w.bytes(e.rawName);
    w.bytes(e.extra);
    out(w.data());
    out(e.data);
  }
  le::Writer d;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ZipEntry& e = entries[i];
    const std::string& extra = e.central ? e.central->extra : e.extra;
    d.put<std::uint32_t>(kCentralSignature);
    d.put<std::uint16_t>(e.central ? e.central->versionMadeBy : e.header.versionNeeded);
    d.put<std::uint16_t>(e.header.versionNeeded);
    d.put<std::uint16_t>(e.header.flags);
    d.put<std::uint16_t>(e.header.method);
    d.put<std::uint16_t>(e.header.time);
    d.put<std::uint16_t>(e.header.date);
    d.put<std::uint32_t>(e.header.crc);
    d.put<std::uint32_t>(e.header.compressedSize);
    d.put<std::uint32_t>(e.header.size);
    d.put<std::uint16_t>(static_cast<std::uint16_t>(e.rawName.size()));
    d.put<std::uint16_t>(static_cast<std::uint16_t>(extra.size()));
    d.put<std::uint16_t>(static_cast<std::uint16_t>(e.rawComment.size()));
    d.put<std::uint16_t>(0);
    d.put<std::uint16_t>(e.central ? e.central->internalAttributes : 0);
    d.put<std::uint32_t>(e.central ? e.central->externalAttributes : kArchiveAttribute);
    d.put<std::uint32_t>(offsets[i]);
    d.bytes(e.rawName);
    d.bytes(extra);
    d.bytes(e.rawComment);
  }
  d.put<std::uint32_t>(kEndSignature);
  d.put<std::uint16_t>(0);
  d.put<std::uint16_t>(0);
  d.put<std::uint16_t>(static_cast<std::uint16_t>(entries.size()));
  d.put<std::uint16_t>(static_cast<std::uint16_t>(entries.size()));
  d.put<std::uint32_t>(static_cast<std::uint32_t>(directorySize));
  d.put<std::uint32_t>(static_cast<std::uint32_t>(offset));
  d.put<std::uint16_t>(static_cast<std::uint16_t>(rawComment.size()));
  d.bytes(rawComment);
  out(d.data());
}

void toDosDateTime(std::time_t t, std::uint16_t& date, std::uint16_t& time) {
  std::tm tm{};
  if (!::localtime_r(&t, &tm) || tm.tm_year < 80) {
    date = (1 << 5) | 1;  // 1 January 1980, 00:00:00
    time = 0;
    return;
  }
  if (tm.tm_year > 207) {
    date = static_cast<std::uint16_t>((127 << 9) | (12 << 5) | 31);
    time = static_cast<std::uint16_t>((23 << 11) | (59 << 5) | 29);
    return;
  }
  date = static_cast<std::uint16_t>(((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
  time = static_cast<std::uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
}

std::time_t fromDosDateTime(std::uint16_t date, std::uint16_t time) {
  std::tm tm{};
  tm.tm_year = 80 + (date >> 9);
  tm.tm_mon = std::max(1, (date >> 5) & 0x0F) - 1;
  tm.tm_mday = std::max(1, date & 0x1F);
  tm.tm_hour = time >> 11;
  tm.tm_min = (time >> 5) & 0x3F;
  tm.tm_sec = (time & 0x1F) * 2;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

std::string absurdMember(const ZipEntry& e) {
  const std::uint64_t size = e.header.size, packed = e.header.compressedSize;
  if (size <= kRatioFreeSize || size <= kMaxRatio * packed) return {};
  return "Soubor " + e.name + " by se rozbalil z " + std::to_string(packed) + " B na " + std::to_string(size) +
         " B (více než " + std::to_string(kMaxRatio) + "krát); takový archiv je podvržený (zip bomb). Překračuji...";
}

std::string absurdArchive(const std::vector<ZipEntry>& entries, std::uint64_t archiveSize) {
  // Members refused on their own count for nothing here: the others may still be unpacked.
  std::uint64_t total = 0;
  for (const auto& e : entries)
    if (absurdMember(e).empty()) total += e.header.size;
  if (total <= kRatioFreeSize) return {};
  if (total <= kMaxTotalSize && total <= kMaxRatio * archiveSize) return {};
  return "Archiv by se rozbalil z " + std::to_string(archiveSize) + " B na " + std::to_string(total) +
         " B; takový archiv je podvržený (zip bomb) a nic z něj nebude rozbaleno.";
}

}  // namespace zunda::zip

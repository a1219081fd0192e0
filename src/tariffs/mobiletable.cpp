#include "tariffs/mobiletable.h"

#include <algorithm>
#include <fstream>

#include "core/error.h"
#include "core/safefile.h"
#include "core/strutil.h"

namespace zunda {

int TMobileTable::findByName(std::string_view name) const {
  std::string wanted = upperCz(trimView(name));
  if (wanted.empty()) return -1;
  for (int i = 0; i < kOperators; ++i) {
    const TMobileOperator& op = ops_[static_cast<std::size_t>(i)];
    if (!op.empty() && upperCz(trim(op.name())) == wanted) return i;
  }
  return -1;
}

int TMobileTable::count() const {
  int n = 0;
  for (const auto& op : ops_)
    if (!op.empty()) ++n;
  return n;
}

int TMobileTable::firstEmptySlot() const {
  for (int i = 0; i < kOperators; ++i)
    if (ops_[static_cast<std::size_t>(i)].empty()) return i;
  return -1;
}

std::array<std::string, TMobileTable::kOperators> TMobileTable::names() const {
  std::array<std::string, kOperators> n;
  for (int i = 0; i < kOperators; ++i)
    if (!ops_[static_cast<std::size_t>(i)].empty()) n[static_cast<std::size_t>(i)] = trim(ops_[static_cast<std::size_t>(i)].name());
  return n;
}

std::string TMobileTable::bytes() const {
  std::string out;
  out.reserve(kFileSize);
  for (const auto& op : ops_) out.append(op.bytes());
  return out;
}

namespace {

// Reads at most `limit` bytes of a file; nothing when it cannot be read. The size of the whole
// file is returned beside, so that an over-long file is told apart from a whole one.
std::optional<std::string> readHead(const fs::path& file, std::size_t limit, std::uintmax_t& size) {
  std::error_code ec;
  size = fs::file_size(file, ec);
  if (ec) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string data(static_cast<std::size_t>(std::min<std::uintmax_t>(size, limit)), '\0');
  in.read(data.data(), static_cast<std::streamsize>(data.size()));
  if (in.bad()) return std::nullopt;
  data.resize(static_cast<std::size_t>(in.gcount()));
  return data;
}

}  // namespace

MobileTableLoad loadMobileTable(const fs::path& file, TMobileTable& table) {
  MobileTableLoad r;
  table = TMobileTable::builtinDefaults();
  std::error_code ec;
  if (!fs::exists(file, ec)) return r;

  std::uintmax_t size = 0;
  auto data = readHead(file, TMobileTable::kFileSize, size);
  if (!data) {
    r.status = MobileTableLoad::Status::Unreadable;
    r.message = "Tabulku mobilů " + file.string() + " nelze číst, platí výchozí tabulka";
    return r;
  }
  if (size == TMobileTable::kFileSize && data->size() == TMobileTable::kFileSize) {
    for (int i = 0; i < TMobileTable::kOperators; ++i)
      table[i] = TMobileOperator::fromBytes(
          std::string_view(*data).substr(static_cast<std::size_t>(i) * TMobileOperator::kSize, TMobileOperator::kSize));
    r.status = MobileTableLoad::Status::Whole;
    r.blocksRead = TMobileTable::kOperators;
    return r;
  }

  // The older layout: six blocks of 1668 bytes, each the head of a record. Only whole blocks are
  // taken; a shorter file leaves the records it does not reach at their defaults.
  std::size_t whole = std::min<std::size_t>(data->size() / TMobileOperator::kOldSize, TMobileTable::kOperators);
  for (std::size_t i = 0; i < whole; ++i) {
    TMobileOperator& op = table[static_cast<int>(i)];
    std::copy_n(data->data() + i * TMobileOperator::kOldSize, TMobileOperator::kOldSize, op.data());
  }
  r.blocksRead = static_cast<int>(whole);
  if (size == TMobileTable::kOldFileSize) {
    r.status = MobileTableLoad::Status::OlderLayout;
    r.message = "Tabulka mobilů " + file.string() + " je ve starším formátu, doplněna výchozími hodnotami";
  } else {
    r.status = MobileTableLoad::Status::OddSize;
    r.message = "Tabulka mobilů " + file.string() + " má neočekávanou délku " + std::to_string(size) +
                " bajtů (očekáváno 11616): načteno celých záznamů staršího formátu: " + std::to_string(whole) +
                ", ostatní mají výchozí hodnoty";
  }
  return r;
}

void writeMobileTable(const fs::path& file, const TMobileTable& table) { writeFileAtomic(file, table.bytes()); }

MobileSave SaveMobiles(const fs::path& file, const TMobileTable& table, const TMobileTable& atStart,
                       std::string& error) {
  if (table == atStart) return MobileSave::NotNeeded;
  std::error_code ec;
  if (table == TMobileTable::builtinDefaults() && !fs::exists(file, ec)) return MobileSave::NotNeeded;
  try {
    writeMobileTable(file, table);
  } catch (const std::exception&) {
    error = "Chyba ukládání tabulky mobilů (" + file.string() + ")";
    return MobileSave::Failed;
  }
  return MobileSave::Written;
}

}  // namespace zunda

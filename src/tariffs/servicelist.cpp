#include "tariffs/servicelist.h"

#include "core/commatext.h"
#include "core/strutil.h"

namespace zunda {

namespace {
bool hasWildcard(std::string_view p) { return p.find_first_of("Xx") != std::string_view::npos; }
std::string_view withoutTrunkZero(std::string_view p) { return !p.empty() && p[0] == '0' ? p.substr(1) : p; }
}  // namespace

void ServiceList::assign(const std::vector<std::string>& lines, std::string_view table,
                         std::vector<TableProblem>* problems) {
  form1_.clear();
  form2_.clear();
  lines1_.clear();
  lines2_.clear();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (trimView(lines[i]).empty()) continue;
    auto fields = parseCommaText(lines[i]);
    std::string error;
    int lineNo = static_cast<int>(i + 1);
    if (fields.size() == 8) {
      if (auto r = parseService1Fields(fields, &error)) {
        form1_.push_back(std::move(*r));
        lines1_.push_back(lineNo);
        continue;
      }
    } else if (fields.size() == 24) {
      if (auto r = parseService2Fields(fields, &error)) {
        form2_.push_back(std::move(*r));
        lines2_.push_back(lineNo);
        continue;
      }
    } else {
      error = std::to_string(fields.size()) + " fields where 8 (form 1) or 24 (form 2) are expected";
    }
    if (problems) problems->push_back({std::string(table), lineNo, lines[i], error});
  }
  rebuild();
}

void ServiceList::assignForm(int form, const std::vector<std::string>& lines, std::string_view table,
                             std::vector<TableProblem>* problems) {
  if (form == 1) {
    form1_.clear();
    lines1_.clear();
  } else {
    form2_.clear();
    lines2_.clear();
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (trimView(lines[i]).empty()) continue;
    auto fields = parseCommaText(lines[i]);
    std::string error;
    int lineNo = static_cast<int>(i + 1);
    if (form == 1) {
      if (auto r = parseService1Fields(fields, &error)) {
        form1_.push_back(std::move(*r));
        lines1_.push_back(lineNo);
        continue;
      }
    } else if (auto r = parseService2Fields(fields, &error)) {
      form2_.push_back(std::move(*r));
      lines2_.push_back(lineNo);
      continue;
    }
    if (problems) problems->push_back({std::string(table), lineNo, lines[i], error});
  }
  rebuild();
}

void ServiceList::add(Indexes& idx, const std::string& pattern, std::size_t i) {
  auto id = static_cast<std::uint32_t>(i);
  idx.old.add(pattern, id, true);
  idx.closed.add(withoutTrunkZero(pattern), id, true);
}

void ServiceList::rebuild() {
  index1_ = Indexes{};
  index2_ = Indexes{};
  patterns1_.clear();
  patterns2_.clear();
  for (std::size_t i = 0; i < form1_.size(); ++i) {
    patterns1_.push_back(form1_[i].pattern);
    add(index1_, form1_[i].pattern, i);
  }
  for (std::size_t i = 0; i < form2_.size(); ++i) {
    patterns2_.push_back(form2_[i].pattern);
    add(index2_, form2_[i].pattern, i);
  }
}

std::optional<ServiceMatch> ServiceList::find(const Indexes& idx, int form, const std::vector<std::string>& patterns,
                                              std::string_view number, bool closedNumbering) const {
  auto hit = (closedNumbering ? idx.closed : idx.old).first(number);
  if (!hit) return std::nullopt;
  ServiceMatch m;
  m.form = form;
  m.index = hit->id;
  m.length = hasWildcard(patterns[hit->id]) ? hit->length : 0;
  return m;
}

int ServiceList::lineOf(int form, std::size_t index) const {
  const auto& l = form == 1 ? lines1_ : lines2_;
  return index < l.size() ? l[index] : static_cast<int>(index + 1);
}

}  // namespace zunda

#include "app/cli/billingcli.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "app/cli/callselection.h"
#include "base/programfiles.h"
#include "core/strutil.h"
#include "output/listingprices.h"
#include "output/pdfpages.h"
#include "shell/systeminfo.h"

namespace zunda::cli {

FileTargets fileTargets(Args& args, const std::string& offered,
                        const std::function<void(TTargetOfPrintRec&, const fs::path&)>& defaults) {
  FileTargets t;
  t.rec.toPrinter = false;
  const auto kinds = split(offered, ',');
  auto offers = [&](const std::string& k) { return std::find(kinds.begin(), kinds.end(), k) != kinds.end(); };
  if (auto dir = args.option("--write")) {
    if (!defaults) throw UsageError("--write is not offered here");
    defaults(t.rec, fs::path(*dir));
    t.rec.toFile = offers("text");
    t.rec.toHtml = offers("html");
    t.rec.toRtf = offers("rtf");
    t.rec.toDbf = offers("dbf");
    t.rec.toXml = offers("xml");
  }
  struct Opt {
    const char* kind;
    const char* option;
    bool TTargetOfPrintRec::*on;
    std::string TTargetOfPrintRec::*path;
  };
  const Opt opts[] = {{"text", "--text", &TTargetOfPrintRec::toFile, &TTargetOfPrintRec::filePath},
                      {"html", "--html", &TTargetOfPrintRec::toHtml, &TTargetOfPrintRec::htmlPath},
                      {"rtf", "--rtf", &TTargetOfPrintRec::toRtf, &TTargetOfPrintRec::rtfPath},
                      {"dbf", "--dbf", &TTargetOfPrintRec::toDbf, &TTargetOfPrintRec::dbfPath},
                      {"xml", "--xml", &TTargetOfPrintRec::toXml, &TTargetOfPrintRec::xmlPath}};
  for (const auto& o : opts) {
    if (!offers(o.kind)) continue;
    if (auto v = args.option(o.option)) {
      t.rec.*(o.on) = true;
      t.rec.*(o.path) = *v;
    }
  }
  t.any = t.rec.toFile || t.rec.toHtml || t.rec.toRtf || t.rec.toDbf || t.rec.toXml;
  return t;
}

BillingOutput billingOutput(const TConfig& config) {
  BillingOutput out(config);
  out.author = {programAuthorName(), TSystemInfo().RegOwner};
  out.today = today();
  out.now = timeOfDayNow();
  return out;
}

TgetDodDataRec supplierOf(const Workspace& ws) {
  return supplierBlock(supplierFromUsr(ws.data.USR));
}

InvoiceStore invoiceStore(Context& ctx) {
  return InvoiceStore::ofProgram(ProgramFiles::instance(), [&ctx](const TornRecordFile& t) {
    ctx.err << "warning: " << t.file.string() << " ends with " << t.tornBytes
            << " bytes of a cut-short record; read its " << t.wholeRecords << " whole records\n";
  });
}

std::vector<UnitRow> settlementRows(Context& ctx, const CallSelection& sel, UnitKind kind) {
  const TConfig& c = sel.ws.config;
  const ListingServices services = tariffListingServices(c, sel.lists);
  std::vector<TPhoneX> calls;
  calls.reserve(sel.selected.size());
  for (std::size_t i : sel.selected) calls.push_back(sel.records[i]);
  InvoiceStore store = invoiceStore(ctx);
  const auto customers = store.customers();
  return buildUnitRows(
      kind, calls, sel.ws.data, c, [&](const TPhoneX& r) { return services.price(r).summedPrice; },
      [&](std::string_view name) {
        for (const auto& cu : customers)
          if (cu.name == name) return cu.flatFee;
        return 0.0;
      });
}

std::string issuedBy(Args& args) {
  if (auto v = args.option("--issued-by")) return *v;
  return TSystemInfo().UserName;
}

namespace {
// "HH:MM" or "HH:MM:SS".
bool looksLikeTime(const std::string& w) {
  if (w.size() != 5 && w.size() != 8) return false;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const bool colon = i % 3 == 2;
    if (colon ? w[i] != ':' : !(w[i] >= '0' && w[i] <= '9')) return false;
  }
  return true;
}
}  // namespace

std::optional<std::string> arrivalOption(Args& args) {
  // A time written as a word of its own after the date joins the date: the two spellings
  // --arrival "DATE HH:MM" and --arrival DATE HH:MM are one.
  std::vector<std::string> rest = args.remaining();
  for (std::size_t i = 0; i + 2 < rest.size() && rest[i] != "--"; ++i) {
    if (rest[i] == "--arrival" && rest[i + 1].find(' ') == std::string::npos && looksLikeTime(rest[i + 2])) {
      rest[i + 1] += " " + rest[i + 2];
      rest.erase(rest.begin() + static_cast<long>(i) + 2);
      args = Args(std::move(rest));
      break;
    }
  }
  return args.option("--arrival");
}

std::optional<fs::path> pdfOption(Args& args) {
  auto v = args.option("--pdf");
  if (!v) return std::nullopt;
  if (!pdfAvailable()) throw UsageError("this build cannot write PDF files (no cairo)");
  return fs::path(*v);
}

void printToPdf(BillingOutput& out, const fs::path& path) {
  auto pdf = std::make_shared<PdfPages>(path);
  out.printDialog = [](int) { return true; };
  // The metrics refer to the document, which the print function below keeps alive.
  out.metrics = pdf->metrics();
  out.print = [pdf](const PrintJob& job) {
    for (const auto& page : job.pages) pdf->add(page);
    if (pdf->pageCount() == 0) pdf->add(PrintPage{});
    pdf->finish();
  };
}

void reportWritten(Context& ctx, const WrittenFiles& written, const std::optional<fs::path>& pdf) {
  for (const auto& f : written.files) ctx.out << "Wrote " << f.string() << "\n";
  if (written.printed && pdf) ctx.out << "Wrote " << pdf->string() << "\n";
}

}  // namespace zunda::cli

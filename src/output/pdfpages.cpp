#include "output/pdfpages.h"

#include <array>
#include <exception>
#include <map>

#include "core/cp1250.h"
#include "core/error.h"

#if ZUNDA_HAVE_PDF
#include <cairo-pdf.h>
#include <cairo.h>
#endif

namespace zunda {

#if ZUNDA_HAVE_PDF

namespace {

constexpr double kUnitsPerPoint = 100.0;
constexpr double kPageWidth = 595.2756;  // A4 in points
constexpr double kPageHeight = 841.8898;
constexpr double kMargin = 15.0 / 25.4 * 72.0;  // 15 mm

// Cairo accepts only valid UTF-8; control characters would show as empty boxes.
std::string drawable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = nextUtf8(text, i);
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) cp = ' ';
    appendUtf8(out, cp);
  }
  return out;
}

}  // namespace

struct PdfPages::Impl {
  AtomicFileWriter writer;
  std::exception_ptr writeError;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  std::array<cairo_font_face_t*, 4> faces{};                    // regular, bold, italic, bold italic
  std::map<std::array<int, 3>, std::array<double, 2>> extents;  // size, bold, italic → ascent, descent
  PrintMetrics metrics;
  std::size_t pages = 0;
  bool finished = false;

  explicit Impl(const fs::path& target) : writer(target) {}

  ~Impl() {
    finished = true;
    if (cr) cairo_destroy(cr);
    if (surface) {
      // An unfinished document is abandoned: whatever cairo still writes goes nowhere.
      cairo_surface_finish(surface);
      cairo_surface_destroy(surface);
    }
    for (auto* f : faces)
      if (f) cairo_font_face_destroy(f);
  }

  static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<Impl*>(closure);
    if (self->writeError || self->finished) return CAIRO_STATUS_WRITE_ERROR;
    try {
      self->writer.write(std::string_view(reinterpret_cast<const char*>(data), length));
      return CAIRO_STATUS_SUCCESS;
    } catch (...) {
      self->writeError = std::current_exception();
      return CAIRO_STATUS_WRITE_ERROR;
    }
  }

  void setFont(const PrintFont& f) {
    cairo_set_font_face(cr, faces[(f.bold ? 1 : 0) + (f.italic ? 2 : 0)]);
    cairo_set_font_size(cr, f.size > 0 ? f.size : 9);
  }

  const std::array<double, 2>& fontExtents(const PrintFont& f) {
    const std::array<int, 3> key{f.size, f.bold, f.italic};
    auto it = extents.find(key);
    if (it != extents.end()) return it->second;
    setFont(f);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    return extents.emplace(key, std::array<double, 2>{fe.ascent, fe.descent}).first->second;
  }

  double advance(const PrintFont& f, const std::string& text) {
    setFont(f);
    cairo_text_extents_t te;
    cairo_text_extents(cr, text.c_str(), &te);
    return te.x_advance;
  }

  void check(const fs::path& target) {
    if (writeError) std::rethrow_exception(writeError);
    const cairo_status_t s = cr ? cairo_status(cr) : cairo_surface_status(surface);
    if (s != CAIRO_STATUS_SUCCESS) throw FileError(target.string(), cairo_status_to_string(s));
  }
};

bool pdfAvailable() {
  return true;
}

PdfPages::PdfPages(const fs::path& target, std::string_view title) : impl_(std::make_unique<Impl>(target)) {
  Impl& d = *impl_;
  d.surface = cairo_pdf_surface_create_for_stream(&Impl::write, &d, kPageWidth, kPageHeight);
  const std::string t = drawable(title);
  cairo_pdf_surface_set_metadata(d.surface, CAIRO_PDF_METADATA_TITLE, t.c_str());
  cairo_pdf_surface_set_metadata(d.surface, CAIRO_PDF_METADATA_CREATOR, "Zunda");
  d.cr = cairo_create(d.surface);
  const std::string family(kPrintFontName);
  int k = 0;
  for (auto slant : {CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_SLANT_ITALIC})
    for (auto weight : {CAIRO_FONT_WEIGHT_NORMAL, CAIRO_FONT_WEIGHT_BOLD})
      d.faces[k++] = cairo_toy_font_face_create(family.c_str(), slant, weight);
  // Unhinted metrics: the widths measured are those the PDF viewer lays out at any zoom.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(d.cr, options);
  cairo_font_options_destroy(options);
  d.check(target);

  d.metrics.pageHeight = static_cast<int>((kPageHeight - 2 * kMargin) * kUnitsPerPoint);
  Impl* self = &d;
  d.metrics.lineHeight = [self](const PrintFont& f) {
    const auto& e = self->fontExtents(f);
    return static_cast<int>((e[0] + e[1]) * kUnitsPerPoint + 0.5);
  };
  d.metrics.textWidth = [self](const PrintFont& f, std::string_view text) {
    return static_cast<int>(self->advance(f, drawable(text)) * kUnitsPerPoint + 0.5);
  };
}

PdfPages::~PdfPages() = default;

const PrintMetrics& PdfPages::metrics() const {
  return impl_->metrics;
}
std::size_t PdfPages::pageCount() const {
  return impl_->pages;
}

void PdfPages::add(const PrintPage& page) {
  Impl& d = *impl_;
  cairo_set_source_rgb(d.cr, 0, 0, 0);
  for (const PrintText& t : page.texts) {
    if (t.text.empty()) continue;
    const std::string text = drawable(t.text);
    const auto& e = d.fontExtents(t.font);
    const double x = kMargin + t.x / kUnitsPerPoint;
    const double baseline = kMargin + t.y / kUnitsPerPoint + e[0];
    d.setFont(t.font);
    cairo_move_to(d.cr, x, baseline);
    cairo_show_text(d.cr, text.c_str());
    if (t.font.underline) {
      const double size = t.font.size > 0 ? t.font.size : 9;
      cairo_text_extents_t te;
      cairo_text_extents(d.cr, text.c_str(), &te);
      cairo_set_line_width(d.cr, size / 16.0);
      cairo_move_to(d.cr, x, baseline + size / 8.0);
      cairo_line_to(d.cr, x + te.x_advance, baseline + size / 8.0);
      cairo_stroke(d.cr);
    }
  }
  cairo_show_page(d.cr);
  ++d.pages;
  d.check(d.writer.target());
}

void PdfPages::finish() {
  Impl& d = *impl_;
  cairo_destroy(d.cr);
  d.cr = nullptr;
  cairo_surface_finish(d.surface);
  d.check(d.writer.target());
  cairo_surface_destroy(d.surface);
  d.surface = nullptr;
  d.finished = true;
  d.writer.commit();
}

#else

struct PdfPages::Impl {};

bool pdfAvailable() {
  return false;
}

PdfPages::PdfPages(const fs::path&, std::string_view) {
  throw Error("Tato sestava programu neumí zapsat soubor PDF (chybí knihovna cairo).");
}
PdfPages::~PdfPages() = default;
const PrintMetrics& PdfPages::metrics() const {
  static const PrintMetrics none;
  return none;
}
void PdfPages::add(const PrintPage&) {}
std::size_t PdfPages::pageCount() const {
  return 0;
}
void PdfPages::finish() {}

#endif

void writePdfPages(const fs::path& target, const std::vector<PrintPage>& pages, std::string_view title) {
  PdfPages pdf(target, title);
  for (const auto& p : pages) pdf.add(p);
  pdf.finish();
}

}  // namespace zunda

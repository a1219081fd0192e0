/*
 * Registers the billing dialogs with the window gallery, each built over the gallery's sample
 * engine and calls and over one invoice store in the sample folder. The store is created on first
 * use and seeded with two customers and three invoices only when it holds no customers. Later runs
 * therefore reuse what earlier runs wrote. The invoice wizard is registered once per page, and
 * each entry reaches its page by stepping a fresh wizard forward.
 */
#include "ui/billing/billinggallery.h"

#include <QPushButton>
#include <QTreeWidget>

#include "billing/invoicestore.h"
#include "billing/receipt.h"
#include "engine/tarificator.h"
#include "ui/billing/addressdialog.h"
#include "ui/billing/customerdialog.h"
#include "ui/billing/directaccountdialog.h"
#include "ui/billing/invoicelistdialog.h"
#include "ui/billing/invoicewizarddialog.h"
#include "ui/billing/receiptdialog.h"
#include "ui/billing/supplierdialog.h"
#include "ui/common/gallerysample.h"
#include "ui/common/windowgallery.h"

namespace zunda::ui {

namespace {

GallerySample& sample() { return GallerySample::instance(); }

// Customers, addresses and invoices of a small hotel's clients, in files of their own in the
// sample folder.
InvoiceStore& sampleStore() {
  // A function-local static, so the store is opened and possibly seeded once per process, on the
  // first window that asks for it.
  static InvoiceStore store = [] {
    InvoiceStore s(sample().folder(), "GalerieFaktur");
    // Seeding happens only into an empty store, so the sample files are not filled twice.
    if (s.customers().empty()) {
      CustomerRecord c;
      c.name = "Cestovní kancelář Modrý pták s.r.o.";
      c.ico = "25123456";
      c.dic = "CZ25123456";
      c.account = "1234567890";
      c.bankCode = "0800";
      c.bankName = "Česká spořitelna a.s.";
      c.vatPayer = true;
      c.flatFee = 150;
      AddressRecord a;
      a.name = c.name;
      a.street = "Na Příkopě";
      a.houseNumber = "12";
      a.town = "Praha 1";
      a.postalCode = "11000";
      a.countryName = "ČESKO (ČESKÁ REPUBLIKA)";
      a.contactPerson = "Nováková Jana";
      a.phone = "224 123 456";
      s.createCustomer(c, a);
      CustomerRecord d;
      d.name = "Ing. Petr Dvořák";
      AddressRecord b;
      b.name = d.name;
      b.street = "Lidická";
      b.houseNumber = "5";
      b.town = "Brno";
      b.postalCode = "60200";
      s.createCustomer(d, b);
      const DayNumber day = dayNumber(2024, 6, 3);
      // Three invoices; the first and third belong to the first customer, the second to the other.
      const std::pair<const char*, const CustomerRecord*> invoices[] = {
          {"1/2024", &c}, {"2/2024", &d}, {"3/2024", &c}};
      int i = 0;
      for (const auto& [number, customer] : invoices) {
        InvoiceRecord r;
        r.customer = customer->name;
        r.invoiceNumber = number;
        // Each invoice is dated a week after the one before, with its due day 14 days later; for
        // example, i = 2 gives day + 14 and is due on day + 28.
        r.issueDate = r.orderDate = r.storedDate = day + 7 * i;
        r.dueDate = day + 7 * i + 14;
        // Only the first invoice is paid (10 days after the base day, with a payment document);
        // the others carry kNoDate and no document.
        r.paymentDate = i == 0 ? day + 10 : kNoDate;
        r.paymentDocument = i == 0 ? "VBV 0612" : "";
        // The amounts rise by 100 per invoice: 1250.5, 1350.5, 1450.5.
        r.amount = 1250.5 + 100 * i;
        r.constantSymbol = "0308";
        r.text = "Úhrada hovorného za pobočku 21 [Pokoj 21]";
        s.appendInvoice(r);
        ++i;
      }
    }
    return s;
  }();
  return store;
}

QWidget* wizardOnPage(int page) {
  TTarificator& engine = sample().engine();
  InvoiceWizardSetup setup{sampleStore(), engine.config(), engine.data()};
  setup.issuer = "Recepce";
  auto* w = new InvoiceWizardDialog(setup);
  auto* customers = w->findChild<QTreeWidget*>(QStringLiteral("lvCustomers"));
  // Any page past the first needs a current customer before next() can leave the customer page, so
  // the first customer is selected.
  if (page > 0 && customers->topLevelItemCount() > 0) customers->setCurrentItem(customers->topLevelItem(0));
  // Page p takes p calls of next(); for example, p = 3 reaches the fourth page.
  for (int i = 0; i < page; ++i) w->next();
  return w;
}

}  // namespace

void registerBillingWindows() {
  registerGalleryWindow([] {
    const RecordStore& calls = sample().calls();
    std::vector<std::size_t> picked;
    // Up to six calls of the first call's extension, call 0 included; each is priced at a fixed
    // 12.4 rather than by the tariff.
    for (std::size_t i = 0; i < calls.size() && picked.size() < 6; ++i)
      if (calls[i].extension() == calls[0].extension()) picked.push_back(i);
    ReceiptInput input = receiptOfCalls(CallSequence(calls, picked), "Pokoj " + calls[0].extension(),
                                        [](const TPhoneX&) { return 12.4; });
    return new ReceiptDialog(input, sample().engine().config());
  });
  static const char* pages[] = {"odberatel", "adresa", "faktura", "doklad"};
  // The four page names are passed, in order, as the gallery names of the wizard entries.
  for (int p = 0; p < 4; ++p) registerGalleryWindow([p] { return wizardOnPage(p); }, QString::fromLatin1(pages[p]));
  registerGalleryWindow([] {
    return new InvoiceListDialog(sampleStore(), sample().engine().config(), InvoiceListDialog::Mode::Browse);
  });
  registerGalleryWindow([] {
    return new CustomerDialog(sampleStore(), "Cestovní kancelář Modrý pták s.r.o.", true);
  });
  // Record number 0 rather than -1, so the dialog opens an existing address instead of a new one.
  registerGalleryWindow([] { return new AddressDialog(sampleStore(), 0, "Cestovní kancelář Modrý pták s.r.o."); });
  registerGalleryWindow([] {
    // Starts from the engine's supplier data, or a default record when there is none, then
    // overwrites the address, company and bank fields with sample values.
    SupplierData d = supplierFromUsr(sample().engine().data().USR).value_or(SupplierData{});
    d.street = "Vodičkova";
    d.houseNumber = "8";
    d.postalCode = "11000";
    d.town = "Praha 1";
    d.ico = "12345678";
    d.bankCode = "0100";
    d.bankName = "Komerční banka a.s.";
    d.account = "19123456";
    return new SupplierDialog(d);
  });
  registerGalleryWindow([] { return new DirectAccountDialog(sample().engine()); });
}

}  // namespace zunda::ui

/*
 * Builds the fixed inputs of the billing tests: a configuration read with no settings and then
 * pinned to March 2024, a supplier, a customer with its address, and single call records. Each
 * helper returns a fresh value, so a test may change it freely. The default customer name holds an
 * ampersand and braces, which the XML and RTF output must escape.
 */
#pragma once
// Shared pieces of the billing tests: a configuration with the defaults and a fixed period, a
// supplier, a customer with an address and calls.
#include <cstdlib>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/phonex.h"
#include "billing/billingrecords.h"
#include "billing/supplier.h"
#include "core/daynumber.h"
#include "test_support.h"

namespace zunda::test {

inline TConfig billingConfig() {
  TConfig c;
  ReadConfig(c, {});
  // The period runs from 1 March at 0 seconds to 31 March at 86399 seconds (23:59:59), so calls
  // dated in March fall inside it.
  c.fiDateFrom = dayNumber(2024, 3, 1);
  c.fiTimeFrom = 0;
  c.fiDateTo = dayNumber(2024, 3, 31);
  c.fiTimeTo = 23 * 3600 + 59 * 60 + 59;
  // A space for thousands and a dot for decimals give amounts like "1 000.00".
  c.syThousandKcSep = " ";
  c.syDotKcFloat = ".";
  return c;
}

inline SupplierData sampleSupplier() {
  SupplierData s;
  s.name = "Hotel U Zlaté štiky";
  s.contactPerson = "Šťastná Jiřina";
  s.street = "Náměstí";
  s.houseNumber = "12";
  s.postalCode = "11000";
  s.town = "Praha 1";
  s.trunkPrefix = "2";
  s.phone = "24000000";
  s.ico = "12345678";
  s.dic = "CZ12345678";
  s.bankName = "Komerční banka a.s.";
  s.bankCode = "0100";
  s.account = "1234567890";
  s.vatPayer = true;
  s.web = "www.stika.cz";
  return s;
}

inline CustomerRecord sampleCustomer(const std::string& name = "Novák & syn {s.r.o.}") {
  CustomerRecord c;
  c.name = name;
  c.ico = "87654321";
  c.dic = "CZ87654321";
  c.flatFee = 100;
  return c;
}

inline AddressRecord sampleAddress(const std::string& name = "Novák & syn {s.r.o.}") {
  AddressRecord a;
  a.name = name;
  a.street = "Dlouhá";
  a.houseNumber = "5";
  a.town = "Brno";
  a.postalCode = "60200";
  a.countryName = "ČESKO (ČESKÁ REPUBLIKA)";
  a.trunkPrefix = "602";
  a.phone = "123456";
  a.contactPerson = "Novák Jan";
  a.title = "Ing.";
  a.email = "jan@novak.cz";
  return a;
}

// Each call lasts 60 seconds and starts at 10:00 (36000 seconds) on the given date, to a fixed
// number. Only the extension, line, price, date and impulses vary.
inline TPhoneX call(const char* ext, const char* line, double price, DayNumber date, int impulses = 0) {
  TPhoneX r;
  r.setKind(2);
  r.setExtension(ext);
  r.setLine(line);
  r.setNumber("224000000");
  r.setImpulses(impulses);
  r.setDuration(60);
  r.setTime(10 * 3600);
  r.setDate(date);
  r.setPrice(price);
  return r;
}

}  // namespace zunda::test

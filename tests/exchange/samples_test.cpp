// Decoding the sample output of every exchange type gives back exactly what was generated.
#include <gtest/gtest.h>

#include "core/safefile.h"
#include "core/strutil.h"
#include "core/textfile.h"
#include "exchange/decodefile.h"
#include "exchange/exchangetable.h"
#include "exchange/installation.h"
#include "exchange/sampleoutput.h"
#include "test_support.h"

namespace zunda {
namespace {

const fs::path kFixtures = fs::path(ZUNDA_TEST_DATA) / "exchanges";
const SampleOptions kFixtureOptions{12, 1, 2024};

// Collects every built-in definition plus WELL5 read from its definition file; if that read fails,
// the failure is recorded and the list comes out one short, so the count check below fails too.
std::vector<ExchangeDefinition> allDefinitions() {
  std::vector<ExchangeDefinition> out;
  for (const auto& b : builtinExchanges()) out.push_back(ExchangeDefinition::fromBuiltin(b));
  auto well5 = readDefinitionFile(kFixtures / "WELL5.DEF");
  EXPECT_TRUE(well5);
  if (well5) out.push_back(*well5);
  return out;
}

// Returns the rows of <key>.expected.tsv; a missing file records a failure and yields no rows.
std::vector<std::string> fixtureRows(const std::string& key) {
  auto bytes = readFileBytes(kFixtures / (key + ".expected.tsv"));
  EXPECT_TRUE(bytes) << key;
  return bytes ? splitLines(*bytes) : std::vector<std::string>{};
}

class Samples : public test::TempFolderTest {
 protected:
  // The clock is pinned to 31 December 2024 at noon (12 * 3600 seconds).
  test::PinnedClock clock{dayNumber(2024, 12, 31), 12 * 3600};
};

TEST_F(Samples, EveryTypeDecodesToWhatWasGenerated) {
  auto definitions = allDefinitions();
  ASSERT_EQ(definitions.size(), 34u);
  for (const auto& d : definitions) {
    SCOPED_TRACE(d.typeKey);
    // The configuration an installation of the type has at its first start.
    InstallRequest request;
    request.definition = d;
    request.operation = 'P';
    // Builds the installation lines of a 'P' install, parses them and applies the first start to
    // default settings, so decoding runs with a fresh installation's config; the decoder takes the
    // lower-cased first DEF entry.
    ConfigData data = configDataFromLines(buildInstallationLines(request, {}));
    TConfig config;
    ReadConfig(config, {});
    ASSERT_TRUE(applyFirstStart(data, config));
    LineDecoder decoder(lowerAscii(data.DEF[0]), DecoderSettings::fromConfig(config));

    SampleOutput sample = generateSamples(d, kFixtureOptions);
    fs::path input = folder() / sample.fileName;
    fs::copy_file(kFixtures / sample.fileName, input);
    // The header starts the rows, so the fixture's header line is compared as well.
    std::vector<std::string> rows = {decodedTsvHeader()};
    std::int64_t incoming = 0;
    auto result = decodeFile(input, config, decoder, folder() / "Zunda.idx", [&](const DecodedLine& line) {
      rows.push_back(decodedTsvRow(line.number, line.ok, line.record));
      incoming += line.incoming;
    });
    EXPECT_EQ(result.conversionError, "");
    EXPECT_EQ(rows, fixtureRows(d.typeKey));
    EXPECT_FALSE(fs::exists(convertedFileName(input)));  // the converter's output is not left behind
    // Only these three types must yield incoming calls; every other type must decode with none.
    if (d.typeKey == "OMEGA" || d.typeKey == "KXTD816" || d.typeKey == "BOSCHI3E") {
      EXPECT_GT(incoming, 0);
    } else {
      EXPECT_EQ(incoming, 0);
    }
  }
}

TEST(SampleGenerator, IsDeterministicAndWroteTheFixtures) {
  for (const auto& d : allDefinitions()) {
    SCOPED_TRACE(d.typeKey);
    SampleOutput a = generateSamples(d, kFixtureOptions);
    SampleOutput b = generateSamples(d, kFixtureOptions);
    EXPECT_EQ(a.bytes, b.bytes);
    EXPECT_EQ(readFileBytes(kFixtures / a.fileName).value_or(""), a.bytes);
    EXPECT_EQ(a.expected, fixtureRows(d.typeKey));
    // Changing the second option from 1 to 2 must change the bytes, which shows the options reach
    // the output.
    EXPECT_NE(generateSamples(d, {12, 2, 2024}).bytes, a.bytes);
  }
}

}  // namespace
}  // namespace zunda

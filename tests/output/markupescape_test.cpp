#include "output/markupescape.h"

#include <gtest/gtest.h>

namespace zunda {
namespace {

TEST(MarkupEscape, HtmlTable) {
  struct {
    const char* text;
    const char* html;
  } cases[] = {
      {"a<b>&\"c\"", "a&lt;b&gt;&amp;&quot;c&quot;"},
      {"it's ~ ok", "it&#39;s ~ ok"},
      {"„Praha“ – ‚x‘ — y", "&bdquo;Praha&ldquo; &ndash; &sbquo;x&lsquo; &mdash; y"},
      {"§ © ® ° µ ¶ · ¦ ¬ « » † ‡ ‹ › ™ ’ ”", "&sect; &copy; &reg; &deg; &micro; &para; &middot; &brvbar; &not; &laquo; "
                                              "&raquo; &dagger; &Dagger; &lsaquo; &rsaquo; &trade; &rsquo; &rdquo;"},
      {"soft\xC2\xADhyphen", "soft&shy;hyphen"},
      {"Žluťoučký ? ¨", "Žluťoučký ? ¨"},  // letters and the question mark stay as they are
      {"Ω 😀", "&#937; &#128512;"},
  };
  for (const auto& c : cases) EXPECT_EQ(htmlEscape(c.text), c.html) << c.text;
}

TEST(MarkupEscape, XmlUsesOnlyWhatXmlDefines) {
  struct {
    const char* text;
    const char* xml;
  } cases[] = {
      {"a<b>&\"c\"'", "a&lt;b&gt;&amp;&quot;c&quot;&apos;"},
      {"„Praha“ ~", "„Praha“ ~"},       // Windows-1250 has them: written as they are
      {"tab\tnl\ncr\r", "tab\tnl\ncr\r"},
      {"\x01\x1f\xEF\xBF\xBE", "???"},  // not allowed in XML at all
      {"\xC2\x81 Ω", "&#129; &#937;"},  // C1 control and a letter outside Windows-1250
      {"bad \xFF byte", "bad &#65533; byte"},
  };
  for (const auto& c : cases) EXPECT_EQ(xmlEscape(c.text), c.xml) << c.text;
}

}  // namespace
}  // namespace zunda

/*
 * Checks the text that jsonText makes of a Json value: one test reads it back through a separate
 * reader and compares the values, the other compares the exact bytes.
 */
#include "json_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "json_reader.h"

namespace slotsim {
namespace {

TEST(JsonTextTest, KeepsKeyOrderEscapesAndRoundTripsNumbers) {
  Json json = {{"text", "a \"quoted\"\\ line\n\x01"},
               {"big", std::uint64_t{18446744073709551615u}},
               {"third", 1.0 / 3},
               {"nan", std::nan("")},
               {"inf", std::numeric_limits<double>::infinity()},
               {"list", {1, Json::object(), Json::array(), false}}};
  const std::string text = jsonText(json);

  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find("{\"text\":"), 0u) << "keys stay in the order they were set: " << text;
  const auto root = testing::JsonReader::parse(text);
  EXPECT_EQ(std::get<std::string>(root["text"].v), "a \"quoted\"\\ line\n\x01");
  // Exact equality is meant: enough digits must be written for the same double to come back.
  EXPECT_EQ(root["third"].number(), 1.0 / 3);
  // JSON has no notation for NaN or infinity, so both are written as null.
  EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(root["nan"].v));
  EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(root["inf"].v));
  ASSERT_EQ(root["list"].array().size(), 4u);
  EXPECT_TRUE(root["list"].array()[1].object().empty());
  // This is looked for in the text because a double cannot hold 2^64 - 1 and would round it to
  // 2^64.
  EXPECT_NE(text.find("\"big\":18446744073709551615"), std::string::npos);
}

TEST(JsonTextTest, ReplacesBytesThatAreNotUtf8) {
  const std::string text = jsonText({{"file", "ma\xff.json"}, {"name", "Jaguar \xc3\xa9"}});
  // The byte ff never occurs in UTF-8 and becomes the replacement character U+FFFD, the bytes ef
  // bf bd. The valid pair c3 a9 passes through untouched.
  EXPECT_EQ(text, "{\"file\":\"ma\xef\xbf\xbd.json\",\"name\":\"Jaguar \xc3\xa9\"}\n");
}

}  // namespace
}  // namespace slotsim

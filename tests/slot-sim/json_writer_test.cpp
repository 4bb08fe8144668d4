/*
 * Builds one nested document with JsonWriter and parses it back with the strict JsonReader, so
 * both the syntax and the values written are checked.
 */
#include "json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "json_reader.h"

namespace slotsim {
namespace {

TEST(JsonWriterTest, NestsEscapesAndRoundTripsNumbers) {
  JsonWriter json;
  json.beginObject().field("text", "a \"quoted\"\\ line\n\x01").field("big", std::uint64_t{18446744073709551615u});
  json.field("third", 1.0 / 3).field("nan", std::nan("")).field("inf", std::numeric_limits<double>::infinity());
  json.key("list").beginArray().value(1).beginObject().endObject().beginArray().endArray().value(false).endArray();
  json.endObject();

  const auto root = testing::JsonReader::parse(json.text());
  EXPECT_EQ(std::get<std::string>(root["text"].v), "a \"quoted\"\\ line\n\x01");
  // Exact equality: the writer must print enough digits for the same double to return.
  EXPECT_EQ(root["third"].number(), 1.0 / 3);
  EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(root["nan"].v));
  EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(root["inf"].v));
  ASSERT_EQ(root["list"].array().size(), 4u);
  EXPECT_TRUE(root["list"].array()[1].object().empty());
  // Looked for in the text, because the reader's double cannot hold 2^64 - 1 exactly.
  EXPECT_NE(json.text().find("\"big\":18446744073709551615"), std::string::npos);
}

}  // namespace
}  // namespace slotsim

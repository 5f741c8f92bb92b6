// The definitions file delivered beside the program: every tag's attribute
// has an editor of a kind the program knows, with help, and the file keeps
// the CR LF line ends its reader needs.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/FileIO.h"
#include "tavelone/grid/AttributeEditors.h"
#include "tavelone/grid/TagParse.h"
#include "tavelone/shell/DefinitionsFile.h"

namespace tavelone {
namespace {

class ShippedDefinitionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::ReadWholeFile(TAVELLINE_DATA "/tavelone/tavelone.DEF", &bytes_));
    tables_ = ParseDefinitions(bytes_);
  }

  std::string bytes_;
  DefinitionTables tables_;
};

TEST_F(ShippedDefinitionsTest, EveryLineEndsInCrLf) {
  std::string withoutCrLf;
  for (std::size_t i = 0; i < bytes_.size(); ++i) {
    if (bytes_.compare(i, 2, "\r\n") == 0) {
      ++i;
    } else {
      withoutCrLf += bytes_[i];
    }
  }
  EXPECT_EQ(withoutCrLf.find_first_of("\r\n"), std::string::npos);
  EXPECT_TRUE(bytes_.ends_with("\r\n"));
}

TEST_F(ShippedDefinitionsTest, EveryAttributeHasAnEditorOfAKnownKindWithHelp) {
  const std::set<std::string> kinds = {"ANY", "COLOR", "DROP", "DROPANY", "DROPVALUE", "FILE", "NONE", "VALUE"};
  ASSERT_GE(tables_.LST.size(), 30u);
  for (const std::string& entry : tables_.LST) {
    const std::vector<std::string> words = DefinitionWords(TagDefinition(tables_.LST, entry));
    for (std::size_t i = 1; i < words.size(); ++i) {
      ASSERT_FALSE(words[i].empty()) << entry;
      const std::optional<OptionDefinition> option = FindOption(tables_.SPINFO, words[i]);
      ASSERT_TRUE(option) << entry << ": " << words[i];
      EXPECT_TRUE(kinds.count(option->kind)) << words[i] << " has kind " << option->kind;
      EXPECT_FALSE(option->description.empty()) << words[i];
      EXPECT_NE(BuildHelpText(option->description, option->kind, tables_.SPIX).find(tables_.SPIX.front()),
                std::string::npos);
    }
  }
  // Each kind has help lines of its own before the footer.
  for (const std::string& kind : kinds) {
    EXPECT_NE(BuildHelpText("", kind, tables_.SPIX), "\r" + tables_.SPIX.front()) << kind;
  }
}

// Each attribute's editor lets a real value of it be typed, key by key.
TEST_F(ShippedDefinitionsTest, EveryEditorTakesATypicalValue) {
  const struct {
    const char* attribute;
    const char* value;
  } values[] = {
      {"href=", "http://www.example.org/docs/page_2.htm?lang=en#top"},
      {"href=", "mailto:info@example.org"},
      {"src=", "../images/logo-1.gif"},
      {"action=", "/cgi-bin/send.pl"},
      {"background=", "paper.jpg"},
      {"usemap=", "#map1"},
      {"alt=", "The Caf\xE9 \"Blue\" at night"},
      {"title=", "Opens in a new window"},
      {"content=", "text/html; charset=windows-1252"},
      {"style=", "margin: 0 auto; color: #333"},
      {"class=", "note wide"},
      {"width=", "50%"},
      {"height=", "120"},
      {"size=", "3"},
      {"border=", "0"},
      {"cellpadding=", "4"},
      {"colspan=", "2"},
      {"maxlength=", "40"},
      {"face=", "Times New Roman"},
      {"type=", "text/css"},
      {"name=", "description"},
      {"value=", "Send it"},
      {"rows=", "*,2*"},
      {"lang=", "en-GB"},
  };
  const auto filterOf = [](const std::string& kind) {
    if (kind == "VALUE" || kind == "DROPVALUE") return KeyFilter::Digits;
    if (kind == "FILE") return KeyFilter::FileName;
    return KeyFilter::Any;
  };
  for (const auto& v : values) {
    const std::optional<OptionDefinition> option = FindOption(tables_.SPINFO, v.attribute);
    ASSERT_TRUE(option) << v.attribute;
    ASSERT_NE(option->kind, "NONE") << v.attribute;
    for (const char c : std::string(v.value)) {
      EXPECT_TRUE(KeyAccepted(filterOf(option->kind), static_cast<unsigned char>(c)))
          << v.attribute << " (" << option->kind << ") refuses '" << c << "' of " << v.value;
    }
  }
}

TEST_F(ShippedDefinitionsTest, TrackedTagsAreDefinedAndHelpLinesNameTheirKind) {
  for (const std::string& name : tables_.DAT) EXPECT_FALSE(TagDefinition(tables_.LST, name).empty()) << name;
  ASSERT_FALSE(tables_.SPIX.empty());
  for (std::size_t i = 1; i < tables_.SPIX.size(); ++i) {
    EXPECT_NE(tables_.SPIX[i].find('='), std::string::npos) << tables_.SPIX[i];
  }
}

}  // namespace
}  // namespace tavelone

#include "tavel/completion/Completion.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tavel/definitions/Definitions.h"
#include "tavel/inspector/CaretInspection.h"

namespace tavel {
namespace {

// A small definition file: enough tags, kinds and presets for every list.
const DefinitionTables& Definitions() {
  static const DefinitionTables tables = ParseDefinitions(
      "[tags]\r\n"
      "a href= name= id= class= title= target=|phrase|Link\r\n"
      "b id= class=|phrase|Bold\r\n"
      "dd id=|lists|Definition\r\n"
      "div align= id= class= title=|blocks|Block\r\n"
      "dl id=|lists|Definition list\r\n"
      "font color= size= face=|phrase|Font\r\n"
      "img src= alt= width= ismap id=|media|Image\r\n"
      "li id= class=|lists|List item\r\n"
      "p align= id= class=|blocks|Paragraph\r\n"
      "script src= type=|scripting|Script\r\n"
      "table border= width= bgcolor= id=|tables|Table\r\n"
      "td bgcolor= nowrap width= id=|tables|Cell\r\n"
      "tr id=|tables|Row\r\n"
      "ul id= class=|lists|List\r\n"
      "[checkfinish]\r\ndiv\r\nli\r\np\r\nscript\r\ntable\r\ntd\r\ntr\r\nul\r\n"
      "[options]\r\n"
      "href=ANY|Address|Second line\r\n"
      "src=ANY|Address of the file\r\n"
      "id=ANY|Unique name\r\n"
      "class=TEXT|Class names\r\n"
      "title=TEXT|Tooltip\r\n"
      "align=DROP:left,center,right|Alignment\r\n"
      "target=DROPANY:_blank,_self,_top|Where to open\r\n"
      "color=COLOR|Text colour\r\n"
      "bgcolor=COLOR|Background colour\r\n"
      "size=DROPSIZE:1-7,+1,-1|Font size\r\n"
      "width=DROPVALUE:0-0,100%,50%|Width\r\n"
      "nowrap=KEYWORD|No wrapping\r\n"
      "ismap=KEYWORD|Server map\r\n"
      "[unformatedtags]\r\nscript\r\npre\r\n"
      "[presets]\r\ntable border=1\r\na href=\"\"\r\ntd valign=top\r\n");
  return tables;
}

// page holds "|" where the caret stands; it is taken out.
CompletionList At(std::string page, std::map<std::string, std::vector<FolderItem>> folders = {},
                  html::Encoding encoding = html::Encoding::Western) {
  const std::size_t caret = page.find('|');
  page.erase(caret, 1);
  static std::string text;
  text = page;
  CompletionRequest request;
  request.text = text;
  request.encoding = encoding;
  request.caret = static_cast<long>(caret);
  request.definitions = &Definitions();
  if (!folders.empty()) {
    request.listFolder = [folders](const std::string& folder) {
      const auto it = folders.find(folder);
      return it == folders.end() ? std::vector<FolderItem>{} : it->second;
    };
  }
  return Complete(request);
}

std::vector<std::string> Labels(const CompletionList& list, std::size_t count = 100) {
  std::vector<std::string> labels;
  for (const CompletionEntry& entry : list.entries) {
    if (labels.size() == count) break;
    labels.push_back(entry.label);
  }
  return labels;
}

using V = std::vector<std::string>;

TEST(Completion, ContextAtEachPlace) {
  const struct {
    const char* page;
    CompletionContext context;
    const char* prefix;
  } cases[] = {
      {"<|", CompletionContext::TagName, ""},
      {"x<ta|", CompletionContext::TagName, "ta"},
      {"<ta|ble>", CompletionContext::TagName, "ta"},
      {"<table>x</|", CompletionContext::EndTag, ""},
      {"<table>x</ta|", CompletionContext::EndTag, "ta"},
      {"<td |", CompletionContext::AttributeName, ""},
      {"<td no|", CompletionContext::AttributeName, "no"},
      {"<td bgcolor=\"#fff\" w|>", CompletionContext::AttributeName, "w"},
      {"<td align=|", CompletionContext::AttributeValue, ""},
      {"<td align=\"ce|\">", CompletionContext::AttributeValue, "ce"},
      {"<td align='ri|", CompletionContext::AttributeValue, "ri"},
      {"<td align=le|", CompletionContext::AttributeValue, "le"},
      {"<p class=\"big sm|\">", CompletionContext::AttributeValue, "sm"},
      // The traps: no list in text, in a comment, in a script, after a
      // finished value's blank-free text, at offset 0, in a declaration.
      {"|<p>", CompletionContext::None, ""},
      {"text |here", CompletionContext::None, ""},
      {"<!-- <ta|", CompletionContext::None, ""},
      {"<!-- x --><ta|", CompletionContext::TagName, "ta"},
      {"<script>if (a <b|", CompletionContext::None, ""},
      {"<script>x</|", CompletionContext::EndTag, ""},
      {"<p title=\"a <b|\">", CompletionContext::AttributeValue, "a <b"},
      {"<p title=\"x\"|>", CompletionContext::None, ""},
      {"a < b|", CompletionContext::None, ""},
      {"<!-|", CompletionContext::None, ""},
  };
  for (const auto& c : cases) {
    const CompletionList list = At(c.page);
    EXPECT_EQ(list.context, c.context) << c.page;
    EXPECT_EQ(list.prefix, c.prefix) << c.page;
  }
}

TEST(Completion, TagNamesFollowTheCaseBegunAndOfferPresets) {
  CompletionList list = At("<T|");
  EXPECT_EQ(Labels(list), (V{"table", "table border=1", "td", "td valign=top", "tr"}));
  EXPECT_EQ(list.entries[0].insert, "TABLE");
  EXPECT_EQ(list.entries[1].insert, "TABLE border=1");
  EXPECT_EQ(list.entries[0].help, "Table");
  list = At("<a|");
  ASSERT_EQ(Labels(list), (V{"a", "a href=\"\""}));
  EXPECT_EQ(list.entries[1].caret, 8u);  // between the preset's empty quotes
  list = At("<tA|");
  EXPECT_EQ(list.entries[0].insert, "table");  // mixed case: as defined
  EXPECT_EQ(Labels(At("<x|")), V{});
}

TEST(Completion, RankingPutsWhatThePageUsesFirst) {
  // Defined order is dd, div, dl; the page uses div most, then dl.
  EXPECT_EQ(Labels(At("<d|")), (V{"dd", "div", "dl"}));
  EXPECT_EQ(Labels(At("<div></div><dl></dl><div></div>\n<d|\n<div>")), (V{"div", "dl", "dd"}));
  // Attributes the page writes on the same tag.
  EXPECT_EQ(Labels(At("<td width=1><td nowrap width=2><td |"), 3), (V{"width", "nowrap", "bgcolor"}));
  // Values: the page's own come first, then the definition's list.
  EXPECT_EQ(Labels(At("<p align=right><div align=right><p align=|")), (V{"right", "left", "center"}));
}

TEST(Completion, EndTagsInnermostFirstIncludingUntrackedAndOmittable) {
  // li is left open twice; b is not tracked by the path but still open.
  CompletionList list = At("<div><ul><li>one<li>two <b>x</|");
  EXPECT_EQ(Labels(list, 4), (V{"/b", "/li", "/ul", "/div"}));
  EXPECT_EQ(list.entries[0].insert, "b>");
  list = At("<div><ul><li>one</li></ul></|");
  EXPECT_EQ(Labels(list, 1), V{"/div"});
  // Letters narrow; a closed inline element is not offered.
  EXPECT_EQ(Labels(At("<ul><li><b>x</b></u|"), 1), V{"/ul"});
  // Inside a script only its own end tag.
  EXPECT_EQ(Labels(At("<div><script>if (a<b) x</|")), V{"/script"});
  // The start tag's own case.
  EXPECT_EQ(At("<TABLE><TR>x</|").entries[0].insert, "TR>");
}

TEST(Completion, AttributeNamesLeaveOutThosePresent) {
  CompletionList list = At("<td bgcolor=\"#fff\" |width=3>");
  EXPECT_EQ(Labels(list), (V{"nowrap", "id"}));
  EXPECT_EQ(list.entries[0].insert, "nowrap");  // a flag alone
  list = At("<td |");
  EXPECT_EQ(list.entries[0].insert, "bgcolor=\"\"");
  EXPECT_EQ(list.entries[0].caret, 9u);  // between the quotes
  EXPECT_EQ(list.entries[0].help, "Background colour");
  EXPECT_EQ(At("<TD BG|").entries[0].insert, "BGCOLOR=\"\"");
  EXPECT_EQ(At("<a |").entries[0].help, "Address\nSecond line");
  EXPECT_EQ(Labels(At("<blink |")), V{});  // no definition
}

TEST(Completion, ValuesByKind) {
  // DROP list after "name=": quoted, caret behind the closing quote.
  CompletionList list = At("<p align=|");
  EXPECT_EQ(Labels(list), (V{"left", "center", "right"}));
  EXPECT_EQ(list.entries[1].insert, "\"center\"");
  EXPECT_EQ(list.entries[1].caret, 8u);
  // Inside quotes the value alone; a closing quote after the caret is stepped over.
  list = At("<p align=\"c|\">");
  EXPECT_EQ(list.entries[0].insert, "center");
  EXPECT_EQ(list.entries[0].caret, 7u);
  // DROPANY offers the page's own values too; DROP does not.
  EXPECT_EQ(Labels(At("<a target=main><a target=\"|")), (V{"main", "_blank", "_self", "_top"}));
  EXPECT_EQ(Labels(At("<p align=top><p align=\"|")), (V{"left", "center", "right"}));
  // DROPSIZE and DROPVALUE ranges.
  EXPECT_EQ(Labels(At("<font size=\"|")), (V{"1", "2", "3", "4", "5", "6", "7", "+1", "-1"}));
  EXPECT_EQ(Labels(At("<td width=\"|")), (V{"100%", "50%"}));
  // Free values: what the page writes for the attribute, class word by word.
  EXPECT_EQ(Labels(At("<p class=\"big red\"><b class=red>x</b><p class=\"small |")), (V{"red", "big"}));  // not the tag's own
  EXPECT_EQ(At("<p class=\"big red\"><p class=\"small r|\">").entries[0].caret, 3u);  // stays in the list
  EXPECT_EQ(Labels(At("<p title=\"|")), V{});
}

TEST(Colors, NamesWithSwatchesAndThePagesColours) {
  CompletionList list = At("<td bgcolor=\"#E0E8F0\"><font color=#1f4e9a><td bgcolor=\"#E0E8F0\"><td bgcolor=\"|");
  ASSERT_GE(list.entries.size(), 3u);
  EXPECT_EQ(Labels(list, 3), (V{"#E0E8F0", "#1f4e9a", "aliceblue"}));
  EXPECT_EQ(list.entries[0].color, 0xE0E8F0);
  EXPECT_EQ(list.entries[2].color, 0xF0F8FF);
  EXPECT_EQ(list.entries[2].help, "#F0F8FF");
  EXPECT_EQ(Labels(At("<font color=\"re|")), (V{"rebeccapurple", "red"}));
  EXPECT_EQ(CssColorNames().size(), 148u);
}

TEST(Files, FolderBesidePageWalkedAndRankedByLinks) {
  const std::map<std::string, std::vector<FolderItem>> folders = {
      {"", {{"about.htm", false}, {"img", true}, {"index.htm", false}, {"my page.htm", false}}},
      {"img/", {{"logo.png", false}, {"photo.jpg", false}}},
      {"../", {{"other", true}}},
  };
  CompletionList list = At("<a href=\"|", folders);
  EXPECT_EQ(Labels(list), (V{"../", "about.htm", "img/", "index.htm", "my%20page.htm"}));
  // A folder keeps the caret inside the value, to walk on.
  list = At("<a href=|", folders);
  EXPECT_EQ(list.entries[2].insert, "\"img/\"");
  EXPECT_EQ(list.entries[2].caret, 5u);
  EXPECT_EQ(Labels(At("<img src=\"img/|", folders)), (V{"img/logo.png", "img/photo.jpg"}));
  EXPECT_EQ(Labels(At("<a href=\"../|", folders)), (V{"../../", "../other/"}));
  // The links the page already has come first.
  EXPECT_EQ(Labels(At("<a href=index.htm><a href=index.htm><img src=img/logo.png><a href=\"|", folders), 3),
            (V{"index.htm", "img/", "img/logo.png"}));
  // Full addresses: only those the page writes.
  EXPECT_EQ(Labels(At("<a href=\"https://e.org/\"><a href=\"https:|", folders)), V{"https://e.org/"});
}

TEST(Files, NamesBeyondAsciiFollowThePageEncoding) {
  const std::map<std::string, std::vector<FolderItem>> folders = {{"", {{"caf\xC3\xA9.htm", false}}}};
  EXPECT_EQ(Labels(At("<a href=\"|", folders, html::Encoding::Western)), (V{"../", "caf%C3%A9.htm"}));
  EXPECT_EQ(Labels(At("<a href=\"|", folders, html::Encoding::Utf8)), (V{"../", "caf\xC3\xA9.htm"}));
}

TEST(Fragments, IdsOfThePageAfterHash) {
  CompletionList list = At("<h1 id=top>T</h1><a name=notes></a><p id=\"end\"><a href=\"#end\">e</a><a href=\"#|");
  EXPECT_EQ(Labels(list), (V{"#end", "#top", "#notes"}));
  EXPECT_EQ(list.entries[0].kind, CompletionKind::Fragment);
  EXPECT_EQ(Labels(At("<h1 id=top><a href=\"#n|")), V{});
}

TEST(Completion, Utf8PageAndCaretInsideACharacter) {
  // "é" is two bytes; a caret between them counts as before it.
  CompletionList list = At("<p title=\"\xC3|\xA9\">", {}, html::Encoding::Utf8);
  EXPECT_EQ(list.context, CompletionContext::AttributeValue);
  EXPECT_EQ(list.prefix, "");
  list = At("<p>\xC3\xA9</|", {}, html::Encoding::Utf8);
  EXPECT_EQ(Labels(list, 1), V{"/p"});
}

TEST(Completion, CutTagsAndEdgesOfThePage) {
  EXPECT_EQ(At("<td wi|").context, CompletionContext::AttributeName);  // cut by the end of the page
  EXPECT_EQ(At("<td wi|\n<p>").context, CompletionContext::AttributeName);  // cut by the next tag
  EXPECT_EQ(At("|").context, CompletionContext::None);
  CompletionRequest request;
  request.definitions = &Definitions();
  request.text = "<p>";
  request.caret = 9;
  EXPECT_EQ(Complete(request).context, CompletionContext::None);
}

TEST(Completion, CheckpointsGiveTheSameLists) {
  std::string page;
  for (int i = 0; i < 2000; ++i) page += "<div class=c" + std::to_string(i % 7) + "><p>text</p>\r\n";
  page += "<ul><li><b>x</";
  CaretCheckpoints checkpoints(256);
  CompletionRequest request;
  request.text = page;
  request.caret = static_cast<long>(page.size());
  request.definitions = &Definitions();
  const CompletionList plain = Complete(request);
  request.checkpoints = &checkpoints;
  for (int pass = 0; pass < 2; ++pass) {
    const CompletionList resumed = Complete(request);
    EXPECT_EQ(Labels(resumed), Labels(plain));
  }
  EXPECT_EQ(Labels(plain, 4), (V{"/b", "/li", "/ul", "/div"}));
}

TEST(Completion, NarrowAndPrefixFits) {
  CompletionList list = At("<t|");
  Narrow(list, "TR");
  ASSERT_EQ(Labels(list), V{"tr"});
  EXPECT_EQ(list.entries[0].insert, "TR");
  Narrow(list, "");
  EXPECT_EQ(list.entries.size(), list.candidates.size());
  std::string prefix;
  EXPECT_TRUE(PrefixStillFits(list, "<tab", 4, &prefix));
  EXPECT_EQ(prefix, "tab");
  EXPECT_FALSE(PrefixStillFits(list, "<ta ", 4, &prefix));
  EXPECT_FALSE(PrefixStillFits(list, "<ta>", 4, &prefix));
  EXPECT_FALSE(PrefixStillFits(list, "<", 0, &prefix));  // the caret left the name
  CompletionList value = At("<a href=\"|");
  EXPECT_TRUE(PrefixStillFits(value, "<a href=\"ab", 11, &prefix));
  EXPECT_FALSE(PrefixStillFits(value, "<a href=\"a/", 11, &prefix));
  EXPECT_FALSE(PrefixStillFits(value, "<a href=\"a\"", 11, &prefix));
}

TEST(CloseElements, EndTagBehindTheGreaterThanOfAStartTag) {
  const struct {
    const char* page;  // "|" marks the caret
    const char* expected;
  } cases[] = {
      {"<table>|", "</table>"},
      {"<TD width=\"a>b\">|", "</TD>"},  // ">" in a value ends nothing
      {"<b>|", ""},                      // not in the check-finish list
      {"<td/>|", ""},
      {"</td>|", ""},
      {"<td>|\r\n </td>", ""},            // its end tag already follows
      {"<td>|</tdx>", "</td>"},
      {"<!-- <td>|", ""},
      {"<script>x = '<div>|", ""},       // unformatted content
      {"<p>x<td>|", "</td>"},
      {"<td>x|", ""},
      {">|", ""},
  };
  for (const auto& c : cases) {
    std::string text = c.page;
    const std::size_t caret = text.find('|');
    text.erase(caret, 1);
    EXPECT_EQ(EndTagToClose(text, static_cast<long>(caret), Definitions()), c.expected) << c.page;
  }
}

TEST(RenameTagPairs, NameAndPartnerName) {
  const struct {
    const char* page;  // "|" marks the caret
    long nameStart, nameLength, partnerStart, partnerLength;  // -1: none
  } cases[] = {
      {"<di|v class=x>a</div>", 1, 3, 16, 3},
      {"<|div>a</div>", 1, 3, 8, 3},
      {"<div>a</DIV|>", 8, 3, 1, 3},
      {"<div>a<div>b</div>|</div>", -1, 0, 0, 0},  // not in a name
      {"<div cl|ass=x></div>", -1, 0, 0, 0},          // in an attribute
      {"<b|>x</b>", -1, 0, 0, 0},                     // b does not pair
      {"<td|>x", -1, 0, 0, 0},                        // unpaired
      {"<!-- <div|></div> -->", -1, 0, 0, 0},
      {"|", -1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    std::string text = c.page;
    const std::size_t caret = text.find('|');
    text.erase(caret, 1);
    const std::optional<TagNamePair> pair = PairedTagName(text, static_cast<long>(caret), Definitions());
    ASSERT_EQ(pair.has_value(), c.nameStart >= 0) << c.page;
    if (!pair) continue;
    EXPECT_EQ(pair->nameStart, c.nameStart) << c.page;
    EXPECT_EQ(pair->nameLength, c.nameLength) << c.page;
    EXPECT_EQ(pair->partnerStart, c.partnerStart) << c.page;
    EXPECT_EQ(pair->partnerLength, c.partnerLength) << c.page;
  }
}

}  // namespace
}  // namespace tavel

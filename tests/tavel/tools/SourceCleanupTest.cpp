#include "tavel/tools/SourceCleanup.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tavel {
namespace {

const std::vector<std::string> kUnformatted = {"script", "style", "pre", "textarea"};

struct Case {
  const char* name;
  std::string input;
  std::string expected;
  int count;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

using Command = CleanupResult (*)(std::string_view, const std::vector<std::string>&);

// Every command must give the expected bytes, and change nothing more when
// run on its own result.
void ExpectCase(Command command, const Case& c) {
  const CleanupResult result = command(c.input, kUnformatted);
  EXPECT_EQ(result.text, c.expected);
  EXPECT_EQ(result.count, c.count);
  const CleanupResult again = command(result.text, kUnformatted);
  EXPECT_EQ(again.text, result.text) << "not idempotent";
  EXPECT_EQ(again.count, 0);
}

class RemoveRemarksTest : public testing::TestWithParam<Case> {};
TEST_P(RemoveRemarksTest, RemovesOnlyRemarks) { ExpectCase(RemoveRemarks, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveRemarksTest,
    testing::Values(
        Case{"plain", "a<!-- x -->b<!---->c", "abc", 2},
        Case{"ended at once", "<div><!--> <div> --></div><!--->x", "<div> <div> --></div>x", 2},
        Case{"dashes inside", "<p><!-- a -- b - c --->x", "<p>x", 1},
        Case{"tags inside", "<!-- <table> --></table>", "</table>", 1},
        Case{"lines kept around it", "a\r\n<!-- x\r\ny -->\r\nb", "a\r\n\r\nb", 1},
        Case{"cr only", "a\r<!--\rx\r-->\rb\r", "a\r\rb\r", 1},
        Case{"unclosed", "a<!-- x -->b<!-- open <p> <!-- y --", "ab<!-- open <p> <!-- y --", 1},
        Case{"in a quoted value", "<a title=\"<!-- x -->\">t</a><!--y-->", "<a title=\"<!-- x -->\">t</a>", 1},
        Case{"in a single-quoted value", "<a title='<!--x-->'>", "<a title='<!--x-->'>", 0},
        Case{"gt in a value", "<a title=\"a>b<!--c-->\">", "<a title=\"a>b<!--c-->\">", 0},
        Case{"script", "<SCRIPT><!-- hide() --></SCRIPT><!--x-->", "<SCRIPT><!-- hide() --></SCRIPT>", 1},
        Case{"style, pre, textarea",
             "<style>/*<!--*/</style><pre><!--a--></PRE><textarea><!--b--></textarea>",
             "<style>/*<!--*/</style><pre><!--a--></PRE><textarea><!--b--></textarea>", 0},
        Case{"unformatted never closed", "<pre><!--a-->", "<pre><!--a-->", 0},
        Case{"only the real end tag ends a script", "<script>x('</script'+'>');<!--c--></script ><!--d-->",
             "<script>x('</script'+'>');<!--c--></script >", 1},
        Case{"conditional", "<!--[if IE]><p>x</p><![endif]--><!--r-->", "<!--[if IE]><p>x</p><![endif]-->", 1},
        Case{"revealed conditional", "<!--[if !IE]><!--><p>x</p><!--<![endif]-->",
             "<!--[if !IE]><!--><p>x</p><!--<![endif]-->", 0},
        Case{"joined by removal", "<<!-- a -->!-- b -->c", "c", 2},
        Case{"doctype stays", "<!DOCTYPE html><?xml x?>", "<!DOCTYPE html><?xml x?>", 0},
        Case{"utf-8 and nul bytes", std::string("\xC3\xA9<!--\xC3\x89-->\0z", 13), std::string("\xC3\xA9\0z", 4), 1},
        Case{"empty", "", "", 0}));

class LowercaseTagsTest : public testing::TestWithParam<Case> {};
TEST_P(LowercaseTagsTest, LowersTagNamesOnly) { ExpectCase(LowercaseTags, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Cases, LowercaseTagsTest,
    testing::Values(
        Case{"start and end", "<P ALIGN=Left>X</P><BR/><Hr >", "<p ALIGN=Left>X</p><br/><hr >", 4},
        Case{"name ends at a line break", "<TD\r\nWIDTH=1></TD\r>", "<td\r\nWIDTH=1></td\r>", 2},
        Case{"already lower", "<p>a</p>", "<p>a</p>", 0},
        Case{"comment", "<!-- <B>X</B> --><B>", "<!-- <B>X</B> --><b>", 1},
        Case{"unclosed comment", "<I><!-- <B>", "<i><!-- <B>", 1},
        Case{"declaration and instruction", "<!DOCTYPE HTML PUBLIC \"X\"><?XML V?><HTML>",
             "<!DOCTYPE HTML PUBLIC \"X\"><?XML V?><html>", 1},
        Case{"quoted gt", "<A TITLE=\"<B>\">x</A>", "<a TITLE=\"<B>\">x</a>", 2},
        Case{"script content", "<SCRIPT>if(a<B)x='<P>'</SCRIPT><P>",
             "<script>if(a<B)x='<P>'</script><p>", 3},
        Case{"not a tag", "a < B and <3 and </ X>", "a < B and <3 and </ X>", 0},
        Case{"unfinished tag", "<B>x<I TITLE=\"open", "<b>x<I TITLE=\"open", 1},
        Case{"stray quote", "<A TITLE=\"x>y</A>", "<a TITLE=\"x>y</a>", 2},
        Case{"utf-8 name bytes", "<M\xC3\x89M>", "<m\xC3\x89m>", 1},
        Case{"cr only page", "<HTML>\r<BODY>\r</BODY>\r", "<html>\r<body>\r</body>\r", 3}));

class LowercaseTagParametersTest : public testing::TestWithParam<Case> {};
TEST_P(LowercaseTagParametersTest, LowersAttributeNamesOnly) { ExpectCase(LowercaseTagParameters, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Cases, LowercaseTagParametersTest,
    testing::Values(
        Case{"values keep their case", "<TD WIDTH=\"50%\" ALIGN=Left NOWRAP BgColor='Red'>",
             "<TD width=\"50%\" align=Left nowrap bgcolor='Red'>", 4},
        Case{"spaces around the equals sign", "<A HREF = \"X.HTM\"  ID\t=\rY>", "<A href = \"X.HTM\"  id\t=\rY>", 2},
        Case{"quoted gt and equals", "<A TITLE=\"a>B C=D\" HREF=x>", "<A title=\"a>B C=D\" href=x>", 2},
        Case{"comment in a value", "<A TITLE=\"<!-- X=Y -->\" ID=Z>", "<A title=\"<!-- X=Y -->\" id=Z>", 2},
        Case{"self-closing", "<IMG SRC=A.GIF/><BR CLEAR=ALL />", "<IMG src=A.GIF/><BR clear=ALL />", 2},
        Case{"comment and script", "<!-- <A HREF=X> --><SCRIPT>x='<A HREF=Y>'</SCRIPT>",
             "<!-- <A HREF=X> --><SCRIPT>x='<A HREF=Y>'</SCRIPT>", 0},
        Case{"doctype", "<!DOCTYPE HTML SYSTEM=X>", "<!DOCTYPE HTML SYSTEM=X>", 0},
        Case{"end tag", "</TD CLASS=X>", "</TD class=X>", 1},
        Case{"cr only page", "<P\rCLASS=A\rID=B>\r", "<P\rclass=A\rid=B>\r", 2}));

// Remarks joined into remarks level by level cost a walk each: one run takes
// a few levels and says when more are left, and further runs take the rest.
TEST(RemoveRemarksDepth, ARunSaysWhenRemarksJoinedDeeperThanItsWalksAreLeft) {
  std::string page = std::string(20, '<') + "<!---->";
  for (int level = 0; level < 20; ++level) page += "!---->";
  page += "x";
  CleanupResult result = RemoveRemarks(page, kUnformatted);
  EXPECT_FALSE(result.settled);
  int runs = 1;
  while (!result.settled && runs < 10) {
    result = RemoveRemarks(result.text, kUnformatted);
    ++runs;
  }
  EXPECT_TRUE(result.settled);
  EXPECT_EQ(result.text, "x");
  EXPECT_EQ(RemoveRemarks("<<!-- a -->!-- b -->c", kUnformatted).settled, true);
}

}  // namespace
}  // namespace tavel

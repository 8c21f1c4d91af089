/*
 * Checks percent-encoding against literal pairs, and then how a link reaches the program that
 * opens it. For the second part a small shell script plays the opener and records its arguments in
 * a file, which the test reads back.
 */
#include "engine/host/link_opener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/temporary_folder.h"

namespace engine {
namespace {

TEST(LinkOpenerTest, PercentEncodingLeavesOnlyWhatCannotEndAPartOfALink) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Intel Core i7", "Intel%20Core%20i7"},
      {"a&cc=x@y.z", "a%26cc%3Dx%40y.z"},
      {"?subject=", "%3Fsubject%3D"},
      {"#1", "%231"},
      {"100%", "100%25"},
      {"line\r\nnext", "line%0D%0Anext"},
      {"Gerät ü", "Ger%C3%A4t%20%C3%BC"},
      {"AZaz09-._~", "AZaz09-._~"},
      {"", ""},
  };
  for (const auto& [text, encoded] : cases) EXPECT_EQ(PercentEncode(text), encoded) << text;
}

TEST(LinkOpenerTest, TheOpenerGetsTheLinkAsItsOneArgumentAndNoShellReadsIt) {
  TemporaryFolder folder;
  const std::filesystem::path opener = folder.path() / "opener";
  const std::filesystem::path heard = folder.path() / "heard";
  // Writes how many arguments it was given, then each on its own line.
  std::ofstream(opener) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > '"
                        << heard.string() << "'\n";
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);

  LinkOpener links(opener.string());
  const std::string link = "https://example.com/a b?q=1&r=$(touch x);`touch y`|'\"";
  ASSERT_TRUE(links.Open(link));
  // The script runs as a process of its own, so it has to be finished before its output file is
  // read.
  links.Reap(true);
  std::stringstream text;
  text << std::ifstream(heard).rdbuf();
  EXPECT_EQ(text.str(), "1\n" + link + "\n");
  // Had a shell read the link, the two `touch` commands would have left files named x and y in the
  // working directory.
  for (const char* made : {"x", "y"}) EXPECT_FALSE(std::filesystem::exists(made));

  // A program that cannot be started is reported through the return value.
  EXPECT_FALSE(LinkOpener((folder.path() / "missing").string()).Open(link));
}

}  // namespace
}  // namespace engine

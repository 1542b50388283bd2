#pragma once
// RichText: a UTF-8 string with its inline link tags taken out, leaving the shown characters
// and the runs each link covers. Depends on Utf8 and the log for malformed tags.
//
// Tags: <link="id">shown text</link>, also <link=id> and <link='id'>. A new <link> closes the
// open one; an unclosed link runs to the end; a stray </link> is dropped. Everything else,
// other tags included, is shown as written.

#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct LinkRun {
  std::string id;
  int first = 0;  // index of the first shown character of the run
  int count = 0;  // number of shown characters

  friend bool operator==(const LinkRun&, const LinkRun&) = default;
};

struct RichText {
  std::u32string text;  // the shown characters
  std::vector<LinkRun> links;

  static RichText Parse(std::string_view utf8);
};

}  // namespace plat

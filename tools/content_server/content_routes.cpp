/*
 * Registers the handlers that serve online parameters, url.php redirects, card book PDFs, small
 * pages and content packs out of the data folder. JSON files are read anew for each request, and
 * nothing is cached between requests. Text from a request becomes part of a file name only after
 * IsSafeName or an equally narrow route pattern has accepted it; ServeFile then sends the bytes or
 * a 404. An url.php action takes one of two ways: card books are looked up on disk, everything
 * else goes through urls.json to RedirectTo.
 */
#include "tools/content_server/content_routes.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tools/content_server/form_text.h"
#include "tools/content_server/params_reply.h"

namespace contentserver {

namespace {

namespace fs = std::filesystem;

// Leaves `bytes` untouched when the file cannot be opened. Binary mode keeps packs and pictures
// byte for byte.
bool ReadWholeFile(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream out;
  out << in.rdbuf();
  bytes = out.str();
  return true;
}

// Logs the reason and returns JSON null on failure, so callers test is_object and choose the
// status themselves.
nlohmann::json ReadJsonFile(const fs::path& path) {
  std::string text;
  if (!ReadWholeFile(path, text)) {
    std::cerr << "content_server: cannot read " << path << "\n";
    return nullptr;
  }
  // The false argument turns exceptions off: broken text yields a discarded value, which the next
  // test catches.
  nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
  if (data.is_discarded() || !data.is_object()) {
    std::cerr << "content_server: " << path << " is not a JSON object\n";
    return nullptr;
  }
  return data;
}

// The comparison is case-sensitive, so ".PNG" falls through to the generic binary type.
std::string MimeFor(const fs::path& path) {
  const std::string ext = path.extension().string();
  if (ext == ".html") return "text/html; charset=utf-8";
  if (ext == ".json") return "application/json; charset=utf-8";
  if (ext == ".pdf") return "application/pdf";
  if (ext == ".png") return "image/png";
  if (ext == ".jpg") return "image/jpeg";
  return "application/octet-stream";
}

void NotFound(httplib::Response& res) {
  res.status = 404;
  res.set_content("not found\n", "text/plain; charset=utf-8");
}

void BadRequest(httplib::Response& res, const char* why) {
  res.status = 400;
  res.set_content(std::string(why) + "\n", "text/plain; charset=utf-8");
}

// Plain ASCII ranges keep the answer independent of the locale, and leave out "/" and ".", which
// could lead a name into another folder.
bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Names that reach the file system: short, letters, digits, "_" and "-" only.
bool IsSafeName(const std::string& name) {
  if (name.empty() || name.size() > 40) return false;
  for (char c : name) {
    if (!IsNameChar(c)) return false;
  }
  return true;
}

// A relative data path from urls.json: names joined by "/", the last with one extension.
bool IsSafeRelative(const std::string& path) {
  // Traced for "pages/help.html": "pages" is checked as a name, start moves to 6, then "help.html"
  // is split at its first dot and both halves are checked. "a.b.c" fails because "b.c" still holds
  // a dot, and an empty path, a leading "/" or a ".." part fails as well.
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (slash == std::string::npos) {
      const size_t dot = part.find('.');
      if (dot != std::string::npos) {
        if (!IsSafeName(part.substr(dot + 1))) return false;
        part = part.substr(0, dot);
      }
      return IsSafeName(part);
    }
    if (!IsSafeName(part)) return false;
    start = slash + 1;
  }
}

void ServeFile(httplib::Response& res, const fs::path& path) {
  std::string bytes;
  // The regular-file test comes before the read because on some systems a folder can be opened as
  // a stream.
  if (!fs::is_regular_file(path) || !ReadWholeFile(path, bytes)) {
    NotFound(res);
    return;
  }
  res.status = 200;
  res.set_content(bytes, MimeFor(path));
}

// The request path up to its last "/", kept only when it is plain text, so a redirect
// never carries anything odd from the request into a header.
std::string PathPrefix(const std::string& path) {
  // "/game/v2/url.php" gives "/game/v2/". A path that fails a check falls back to "/", so the
  // redirect still has a usable start.
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos || path[0] != '/') return "/";
  const std::string prefix = path.substr(0, slash + 1);
  for (char c : prefix) {
    if (!IsNameChar(c) && c != '/' && c != '.') return "/";
  }
  return prefix.find("..") == std::string::npos ? prefix : "/";
}

void RedirectTo(const httplib::Request& req, httplib::Response& res, const std::string& target) {
  // rfind with position 0 tests only the start of the text. Full addresses go out as urls.json
  // writes them; the rest must pass as relative paths.
  if (target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0) {
    res.set_redirect(target, 302);
    return;
  }
  if (!IsSafeRelative(target)) {
    std::cerr << "content_server: urls.json holds an unusable address\n";
    NotFound(res);
    return;
  }
  // The target is put beside the page that was asked: "/game/url.php" with "pages/help.html" leads
  // to "/game/pages/help.html", which the pages route matches under any prefix.
  res.set_redirect(PathPrefix(req.path) + target, 302);
}

void AnswerUrlPage(const httplib::Request& req, httplib::Response& res, const fs::path& root,
                   const std::vector<fs::path>& cardBookFolders) {
  const FieldList query = ParseFields(QueryOf(req.target));
  const std::string action = FieldValue(query, "action");
  // Card books are answered before urls.json is read, so they work even when that file is absent.
  if (action == "getCardBook") {
    const std::string world = FieldValue(query, "module");
    const std::string lang = FieldValue(query, "lang");
    if (!IsSafeName(world)) return BadRequest(res, "bad module");
    // The first folder that holds the world's book: its language version, else its default one.
    for (const fs::path& folder : cardBookFolders) {
      // An absent or unfit language fails IsSafeName and leaves the default book. Both names are
      // tried in one folder before the next, so a default book in an earlier folder wins over a
      // language version in a later one.
      if (IsSafeName(lang) && fs::is_regular_file(folder / (world + "_cardBook_" + lang + ".pdf"))) {
        return ServeFile(res, folder / (world + "_cardBook_" + lang + ".pdf"));
      }
      if (fs::is_regular_file(folder / (world + "_cardBook.pdf"))) return ServeFile(res, folder / (world + "_cardBook.pdf"));
    }
    return NotFound(res);
  }
  const nlohmann::json urls = ReadJsonFile(root / "urls.json");
  if (!urls.is_object()) {
    res.status = 500;
    res.set_content("server data unavailable\n", "text/plain; charset=utf-8");
    return;
  }
  // Store links are keyed by the "dest" field in their own table; every other action is itself the
  // key in "pages".
  const char* table = "pages";
  std::string key = action;
  if (action == "urlstorebygame") {
    table = "stores";
    key = FieldValue(query, "dest");
  }
  const auto group = urls.find(table);
  if (group == urls.end() || !group->is_object()) return NotFound(res);
  const auto entry = group->find(key);
  if (entry == group->end() || !entry->is_string()) return NotFound(res);
  RedirectTo(req, res, entry->get<std::string>());
}

// Both groups are present in the reply even when they are empty, so a reader can rely on the two
// keys.
nlohmann::json PackCatalog(const fs::path& root) {
  nlohmann::json catalog = {{"lang", nlohmann::json::object()}, {"world", nlohmann::json::object()}};
  for (const char* kind : {"lang", "world"}) {
    // With the error code a missing folder gives an empty iteration instead of an exception.
    std::error_code ec;
    for (const auto& file : fs::directory_iterator(root / "packs" / kind, ec)) {
      if (!file.is_regular_file() || file.path().extension() != ".pack") continue;
      const std::string name = file.path().stem().string();
      // The same characters and the same limit of 40 as in the pack route, so a listed name is one
      // that route can match.
      if (IsSafeName(name)) catalog[kind][name] = file.file_size();
    }
  }
  return catalog;
}

}  // namespace

void AddContentRoutes(httplib::Server& server, const ServerConfig& config, const int& port) {
  const fs::path root = config.root;

  // `port` is captured by reference because the caller learns the real number only after binding,
  // later than this registration. The variable must outlive the server; `root` is copied and has
  // no such condition.
  server.Post(R"((.*/)?params\.php)", [root, &port](const httplib::Request& req, httplib::Response& res) {
    const FieldList query = ParseFields(QueryOf(req.target));
    if (FieldValue(query, "action") != "getParams") return BadRequest(res, "unknown action");
    const nlohmann::json data = ReadJsonFile(root / "params.json");
    if (!data.is_object()) {
      res.status = 500;
      res.set_content("server data unavailable\n", "text/plain; charset=utf-8");
      return;
    }
    // The form is parsed only to log how many fields came; the reply does not depend on it.
    const FieldList form = ParseFields(req.body);
    std::cerr << "content_server: online parameters asked with " << form.size() << " fields\n";
    const std::string server = "http://127.0.0.1:" + std::to_string(port);
    res.set_header("Cache-Control", "no-store");
    res.set_content(BuildParamsReply(data, server).dump(), "application/json; charset=utf-8");
  });

  server.Get(R"((.*/)?url\.php)", [root, folders = config.cardBookFolders](const httplib::Request& req,
                                                                           httplib::Response& res) {
    AnswerUrlPage(req, res, root, folders.empty() ? std::vector<fs::path>{root / "cardbooks"} : folders);
  });

  // The optional prefix is group 1, so the page name is group 2; adding a group before it would
  // shift the index.
  server.Get(R"((.*/)?pages/([A-Za-z0-9_-]{1,40})\.html)", [root](const httplib::Request& req, httplib::Response& res) {
    ServeFile(res, root / "pages" / (req.matches[2].str() + ".html"));
  });

  server.Get(R"((.*/)?packs/catalog\.json)", [root](const httplib::Request&, httplib::Response& res) {
    res.set_content(PackCatalog(root).dump(), "application/json; charset=utf-8");
  });

  // Group 2 can only be one of the two folder names and group 3 holds no slash or dot, so the path
  // stays inside the packs folder.
  server.Get(R"((.*/)?packs/(lang|world)/([A-Za-z0-9_-]{1,40})\.pack)",
             [root](const httplib::Request& req, httplib::Response& res) {
               ServeFile(res, root / "packs" / req.matches[2].str() / (req.matches[3].str() + ".pack"));
             });
}

}  // namespace contentserver

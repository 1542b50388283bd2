#pragma once
// The content server's pages: online parameters, url.php pages and card books, content packs.
// Depends on cpp-httplib (routes) and nlohmann-json (data files and replies).

#include <httplib.h>

#include "tools/content_server/server_config.h"

namespace contentserver {

// Every page is matched at the end of the path, so any download-path prefix works:
//   POST  <prefix>params.php?action=getParams      JSON from params.json
//   GET   <prefix>url.php?action=<page>            redirect to the page named in urls.json
//   GET   <prefix>url.php?action=urlstorebygame&dest=<game>
//   GET   <prefix>url.php?action=getCardBook&module=<world>[&lang=<code>]   a PDF
//   GET   <prefix>pages/<name>.html                small pages
//   GET   <prefix>packs/catalog.json               every pack with its size in bytes
//   GET   <prefix>packs/lang/<code>.pack, <prefix>packs/world/<world>.pack
// `port` is where the server listens, for "{server}" in the ads' addresses.
void AddContentRoutes(httplib::Server& server, const ServerConfig& config, const int& port);

}  // namespace contentserver

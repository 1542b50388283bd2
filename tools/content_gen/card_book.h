#pragma once
// The card books the content server hands out: for each world's target database and each
// language of the names table, a PDF with one page per animal card (its name in that language
// over its card figure, head on body). Depends on the PDF composer (platform/pdf), nlohmann-json
// and the card figures drawn into the generated sprites.

#include <string>

namespace contentgen {

// Writes "<world>_cardBook_<lang>.pdf" and "<world>_cardBook.pdf" (English) into
// `outFolder` for every "<world>.json" of `targetsFolder`, with the names of `namesTable`
// (Name_strings.json) and the figures "<target>1b_body.png" / "1b_head.png" of
// `spritesFolder`, then "index.json" listing each world's page count. The number of failures.
int WriteCardBooks(const std::string& targetsFolder, const std::string& namesTable, const std::string& spritesFolder,
                   const std::string& outFolder);

}  // namespace contentgen

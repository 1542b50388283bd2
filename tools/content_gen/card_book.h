#pragma once
// The card books the content server hands out: for each world's target database and each
// language of the names table, a PDF with one page per animal card (its name in that language
// over its whole card: the animal standing, head on body, in the card's frame). Depends on the
// PDF composer (platform/pdf), nlohmann-json and the card pictures drawn by its caller.

#include <functional>
#include <string>

namespace contentgen {

// The PNG file of a target's whole card ("dino_trex"), drawn on first asking; empty when the
// target has no card picture.
using CardPicture = std::function<std::string(const std::string& target)>;

// Writes "<world>_cardBook_<lang>.pdf" and "<world>_cardBook.pdf" (English) into
// `outFolder` for every "<world>.json" of `targetsFolder`, with the names of `namesTable`
// (Name_strings.json) and each target's card from `card` (without one, its figures
// "<target>1b_body.png" / "1b_head.png" of `spritesFolder`), then "index.json" listing each
// world's page count. The number of failures.
int WriteCardBooks(const std::string& targetsFolder, const std::string& namesTable, const CardPicture& card,
                   const std::string& spritesFolder, const std::string& outFolder);

}  // namespace contentgen

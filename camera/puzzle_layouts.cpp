/*
 * Turns JSON layout files into object factories. RegisterAll gets the layouts from ReadAll, which
 * passes each file's text through Parse, and registers for each one a factory that calls Build.
 * Parse is the gate: Build divides by the photo size and relies on the positive sizes checked
 * there. The factories share ownership of their layout, which therefore outlives the list it was
 * read into.
 */
#include "camera/puzzle_layouts.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "camera/piece.h"
#include "common/json_fields.h"
#include "frame/screen/scene_layout.h"
#include "platform/input/draggable.h"
#include "platform/runtime/file_util.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/resources.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace {

using scene_layout::Rect;

// Both anchors sit at the parent's centre, so position is an offset from that centre and size is
// the full size, whatever the parent measures.
void Place(plat::Object* o, plat::Vector2 position, plat::Vector2 size) {
  plat::RectTransform* r = Rect(o);
  r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(position);
}

PuzzlePieceLayout ReadPiece(const nlohmann::json& object, const std::string& context) {
  PuzzlePieceLayout piece;
  JsonFields fields(object, context);
  fields.Read("num", piece.num);
  fields.Read("home", piece.home);
  fields.Read("size", piece.size);
  fields.Read("mask", piece.mask);
  // Edges are taken all or nothing: [0, 1, 2, 0] gives a warning and leaves all four at 0, but the
  // piece is kept. A missing key leaves the zeros without a warning here. The integer test comes
  // before get<int>(), which throws on a string or an array.
  if (const auto it = object.find("edges"); it != object.end()) {
    if (it->is_array() && it->size() == 4 && std::all_of(it->begin(), it->end(), [](const nlohmann::json& e) {
          return e.is_number_integer() && e.get<int>() >= -1 && e.get<int>() <= 1;
        })) {
      for (std::size_t i = 0; i < 4; ++i) piece.edges[i] = (*it)[i].get<int>();
    } else {
      plat::Log::Warning("Attention: " + context + ".edges n'est pas une liste de quatre valeurs -1, 0 ou 1");
    }
  }
  return piece;
}

}  // namespace

std::string PuzzleLayouts::NameOf(int count) { return "Puzzle" + std::to_string(count) + "Pieces"; }

std::optional<PuzzleLayout> PuzzleLayouts::Parse(std::string_view text, const std::string& origin) {
  std::optional<nlohmann::json> root = JsonFields::ParseObject(text, origin);
  if (!root) return std::nullopt;
  PuzzleLayout layout;
  JsonFields fields(*root, origin);
  fields.Read("name", layout.name);
  fields.Read("count", layout.count);
  fields.Read("columns", layout.columns);
  fields.Read("rows", layout.rows);
  fields.Read("photoSize", layout.photoSize);
  fields.Read("tab", layout.tab);
  fields.Read("maskPixelsPerUnit", layout.maskPixelsPerUnit);
  fields.ReadObjects<PuzzlePieceLayout>("pieces", layout.pieces, &ReadPiece);
  // The text is dropped; reading it marks the key as known before WarnUnreadKeys runs.
  std::string notes;
  fields.Read("notes", notes);
  fields.WarnUnreadKeys();

  // The first failed check supplies the reason. The comparisons are written as !(x > 0) so that a
  // NaN is refused along with zero and negative sizes.
  std::string fault;
  if (layout.name.empty())
    fault = "sans nom";
  else if (layout.pieces.empty() || static_cast<int>(layout.pieces.size()) != layout.count)
    fault = std::to_string(layout.pieces.size()) + " pièces pour un compte de " + std::to_string(layout.count);
  else if (!(layout.photoSize.x > 0) || !(layout.photoSize.y > 0))
    fault = "taille de photo nulle";
  else if (std::any_of(layout.pieces.begin(), layout.pieces.end(),
                       [](const PuzzlePieceLayout& p) { return !(p.size.x > 0) || !(p.size.y > 0); }))
    fault = "une pièce de taille nulle";
  if (!fault.empty()) {
    plat::Log::Error("Attention: modèle de puzzle illisible (" + fault + ") : " + origin);
    return std::nullopt;
  }
  return layout;
}

std::vector<PuzzleLayout> PuzzleLayouts::ReadAll(const std::string& contentFolder) {
  const std::filesystem::path folder =
      std::filesystem::path(contentFolder.empty() ? plat::Paths::ContentPath() : contentFolder) / "puzzles";
  std::vector<std::filesystem::path> files;
  // With an error code, a missing folder gives an empty list instead of an exception.
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec))
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
      if (entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified, so sorting makes the result repeatable. The order is by text,
  // not by number: Puzzle12Pieces.json comes before Puzzle4Pieces.json.
  std::sort(files.begin(), files.end());
  std::vector<PuzzleLayout> layouts;
  for (const auto& file : files) {
    const std::optional<std::string> text = plat::ReadWholeFile(file.string());
    if (!text) {
      plat::Log::Error("Attention: modèle de puzzle illisible : " + file.string());
      continue;
    }
    if (std::optional<PuzzleLayout> layout = Parse(*text, file.string())) layouts.push_back(std::move(*layout));
  }
  return layouts;
}

int PuzzleLayouts::RegisterAll(const std::string& contentFolder) {
  int count = 0;
  for (PuzzleLayout& layout : ReadAll(contentFolder)) {
    // The factory can be called long after this loop has ended, so it holds its own shared
    // reference to the layout instead of pointing into the temporary list.
    auto shared = std::make_shared<const PuzzleLayout>(std::move(layout));
    // The key is the name written inside the JSON, which nothing here compares with the file name.
    plat::Resources::Register(shared->name, [shared](plat::Object* parent) { return Build(*shared, parent); });
    ++count;
  }
  return count;
}

plat::Object* PuzzleLayouts::Build(const PuzzleLayout& layout, plat::Object* parent) {
  plat::Object* root = plat::Object::Create(layout.name, parent);
  Place(root, {0, 0}, layout.photoSize);
  const float w = layout.photoSize.x, h = layout.photoSize.y;
  for (const PuzzlePieceLayout& p : layout.pieces) {
    const std::shared_ptr<const plat::Sprite> mask = p.mask.empty() ? nullptr : scene_layout::Picture(p.mask);
    plat::Object* o = plat::Object::Create("Piece" + std::to_string(p.num), root);
    // At home before the piece wakes: the piece takes its home from there.
    Place(o, p.home, p.size);
    // Alpha 0 keeps the outline invisible at first. It stays a raycast target, while the shadow
    // and the photo below it are switched off as targets so that touches reach the piece itself.
    auto* maskImage = o->AddComponent<plat::UiImage>();
    maskImage->sprite = mask;
    maskImage->color = {1, 1, 1, 0};
    auto* group = o->AddComponent<plat::CanvasGroup>();

    plat::Object* shadowObject = plat::Object::Create("Ombre", o);
    Place(shadowObject, kShadowOffset, p.size);
    auto* shadow = shadowObject->AddComponent<plat::UiImage>();
    shadow->sprite = mask;
    shadow->color = {0, 0, 0, kShadowAlpha};
    shadow->raycastTarget = false;

    plat::Object* photoObject = plat::Object::Create("Photo", o);
    Place(photoObject, {0, 0}, p.size);
    auto* photo = photoObject->AddComponent<plat::UiImage>();
    // No sprite is set on the photo here; the Piece receives this image together with the part of
    // the photo it covers.
    photo->raycastTarget = false;

    o->AddComponent<plat::Draggable>();
    o->AddComponentWith<Piece>([&](Piece& piece) {
      piece._photo = photo;
      piece._ombre = shadow;
      piece._mask = maskImage;
      piece._canvasGroup = group;
      piece._numPiece = p.num;
      // Lower-left corner and size as fractions of the photo, the origin moved from its centre to
      // its corner. For an 800 x 600 photo, a piece at (-200, 150) of size 480 x 380 gives x =
      // -40/800 = -0.05, y = 260/600 = 0.43, width 0.6 and height 0.63. Tabs reaching past the
      // photo's border make values below 0 or sums above 1 normal.
      piece._photoRect = {(p.home.x - p.size.x * 0.5f + w * 0.5f) / w, (p.home.y - p.size.y * 0.5f + h * 0.5f) / h,
                          p.size.x / w, p.size.y / h};
    });
  }
  return root;
}

/*
 * Turns the server's JSON reply into a PreferenceParamsOnline. FromJson hands ReadParams to the
 * JSON reader; ReadParams maps the top-level fields and passes ReadAd on for the entries of
 * zubAds.
 */
#include "profiles/preference_params_online.h"

#include <string>

#include "platform/net/json_reader.h"

namespace {

void ReadAd(plat::JsonReader& reader, ZubAdsParamsOnLine& ad) {
  // Read as a plain integer and cast only after the check below, so adsType never takes a number
  // without a matching enumerator. Other numbers go to Reject with the field's name, which makes
  // the whole reply fail instead of dropping one ad.
  int type = static_cast<int>(ad.adsType);
  if (reader.Read("adsType", type)) {
    if (type == static_cast<int>(ZubAdsParamsOnLineType::HTML) ||
        type == static_cast<int>(ZubAdsParamsOnLineType::Video)) {
      ad.adsType = static_cast<ZubAdsParamsOnLineType>(type);
    } else {
      reader.Reject("adsType", "unknown ad type " + std::to_string(type));
    }
  }
  reader.Read("adsUrl", ad.adsUrl);
  reader.Read("adsClickUrl", ad.adsClickUrl);
  reader.Read("adsID", ad.adsID);
  reader.Read("adsPosInQueue", ad.adsPosInQueue);
  reader.Read("adsBackgroundColor", ad.adsBackgroundColor);
  reader.Read("adsCloseTimer", ad.adsCloseTimer);
}

void ReadParams(plat::JsonReader& reader, PreferenceParamsOnline& params) {
  reader.Read("idNews", params.idNews);
  reader.Read("isGameAnimalAvailable", params.isGameAnimalAvailable);
  reader.Read("isGameDinoAvailable", params.isGameDinoAvailable);
  reader.Read("isGameConteAvailable", params.isGameConteAvailable);
  reader.Read("isGamePetAvailable", params.isGamePetAvailable);
  reader.ReadList("zubAds", params.zubAds, ReadAd);
}

}  // namespace

bool PreferenceParamsOnline::FromJson(std::string_view text, PreferenceParamsOnline& params) {
  return plat::JsonReader::MapOnto(text, params, ReadParams, "online parameters");
}

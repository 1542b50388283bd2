/*
 * Holds a tween's parameters as a flat list of key and value pairs and reads them back by type.
 * The typed getters go through one lookup: an absent key gives the fallback silently, while a
 * value of another type is logged first.
 */
#include "platform/tween/tween_args.h"

#include <cctype>

#include "platform/runtime/log.h"

namespace plat {
namespace {

std::string Lower(std::string_view key) {
  std::string out(key);
  // std::tolower is undefined for negative values other than EOF, and a plain char outside ASCII
  // can be negative, hence the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

void WrongKind(std::string_view key, const char* wanted) {
  Log::Warning("Tween: the value of \"" + std::string(key) + "\" is not " + wanted +
               "; its default is used");
}

}  // namespace

TweenArgs::TweenArgs(std::initializer_list<std::pair<std::string_view, TweenArg>> entries) {
  // A key listed twice keeps one entry with the later value: {"Time", 1}, {"time", 2} leaves
  // "time" = 2.
  for (const auto& [key, value] : entries) Set(key, value);
}

TweenArgs& TweenArgs::Set(std::string_view key, TweenArg value) {
  std::string k = Lower(key);
  for (auto& [existing, v] : _entries)
    if (existing == k) {
      // Overwriting in place keeps the key's position, which Keys() reports.
      v = std::move(value.value);
      return *this;
    }
  _entries.emplace_back(std::move(k), std::move(value.value));
  return *this;
}

// The pointer leads into _entries, so it must not be kept across a Set, which may reallocate the
// list.
const TweenValue* TweenArgs::Find(std::string_view key) const {
  std::string k = Lower(key);
  for (const auto& [existing, v] : _entries)
    if (existing == k) return &v;
  return nullptr;
}

bool TweenArgs::Has(std::string_view key) const { return Find(key) != nullptr; }

float TweenArgs::Float(std::string_view key, float fallback) const {
  const TweenValue* v = Find(key);
  if (!v) return fallback;
  // Matches the stored type exactly: an integer was made a float on entry, but true or "2" counts
  // as a wrong kind.
  if (auto* f = std::get_if<float>(v)) return *f;
  WrongKind(key, "a number");
  return fallback;
}

bool TweenArgs::Bool(std::string_view key, bool fallback) const {
  const TweenValue* v = Find(key);
  if (!v) return fallback;
  if (auto* b = std::get_if<bool>(v)) return *b;
  WrongKind(key, "a flag");
  return fallback;
}

std::string TweenArgs::String(std::string_view key, const std::string& fallback) const {
  const TweenValue* v = Find(key);
  if (!v) return fallback;
  if (auto* s = std::get_if<std::string>(v)) return *s;
  WrongKind(key, "a name");
  return fallback;
}

std::optional<Vector3> TweenArgs::Vector(std::string_view key) const {
  const TweenValue* v = Find(key);
  if (!v) return std::nullopt;
  if (auto* p = std::get_if<Vector3>(v)) return *p;
  WrongKind(key, "a vector");
  return std::nullopt;
}

Object* TweenArgs::ObjectArg(std::string_view key) const {
  const TweenValue* v = Find(key);
  if (!v) return nullptr;
  // The reference is resolved at each read, so an object destroyed since gives null without a
  // warning.
  if (auto* r = std::get_if<ObjectRef>(v)) return r->Get();
  WrongKind(key, "a scene object");
  return nullptr;
}

std::vector<std::string> TweenArgs::Keys() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : _entries) out.push_back(k);
  return out;
}

}  // namespace plat

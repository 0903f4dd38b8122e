/*
 * Keeps the registered scenes in a list and holds at most one requested load. LoadScene copies the
 * entry it finds into pending_, replacing a request not yet taken, while a failed call leaves that
 * request standing.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>
#include <charconv>

#include "platform/core/Log.h"

namespace rv {

void SceneManager::Register(int index, const std::string& name, SceneBuilder build) {
  // One call can drop two entries: with (1, a) and (2, b) registered, adding (1, b) removes both.
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [&](const Entry& e) { return e.index == index || e.name == name; }),
                 entries_.end());
  entries_.push_back({index, name, std::move(build)});
}

const SceneManager::Entry* SceneManager::Lookup(int index) const {
  for (const auto& e : entries_)
    if (e.index == index) return &e;
  return nullptr;
}

const SceneManager::Entry* SceneManager::Lookup(const std::string& name) const {
  for (const auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

const SceneManager::Entry* SceneManager::LookupText(const std::string& text) const {
  int index = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, index);
  // Text counts as an index only if it is a number to its last character: 12 is, 12a is a name.
  if (ec == std::errc() && ptr == end) return Lookup(index);
  return Lookup(text);
}

bool SceneManager::LoadScene(int index) {
  const Entry* e = Lookup(index);
  if (!e) {
    log::Error("there is no scene with index " + std::to_string(index));
    return false;
  }
  pending_ = *e;
  return true;
}

bool SceneManager::LoadScene(const std::string& name) {
  const Entry* e = Lookup(name);
  if (!e) {
    log::Error("there is no scene named \"" + name + "\"");
    return false;
  }
  pending_ = *e;
  return true;
}

std::optional<SceneManager::Entry> SceneManager::TakePending() {
  auto p = std::move(pending_);
  // A moved-from optional still holds a value, so loadPending would stay true without this.
  pending_.reset();
  return p;
}

}  // namespace rv

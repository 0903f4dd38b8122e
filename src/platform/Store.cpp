// Temporary in-memory store so the core builds; replaced by the SQLite store.
#include "platform/Store.h"

#include <map>
#include <variant>

namespace rv {
// The variant remembers the kind each value was stored as, which the getters below rely on.
struct Store::Impl {
  std::map<std::string, std::variant<int, float, std::string>> values;
  std::string path;
};
// The argument is ignored and no file is opened, so values last only as long as this object.
Store::Store(const std::string&) : impl_(std::make_unique<Impl>()) {}
Store::~Store() = default;
// The kind is checked first because std::get throws on a mismatch. An int 1 read through GetFloat
// therefore gives the caller's default, not 1.0.
int Store::GetInt(const std::string& k, int d) const {
  auto it = impl_->values.find(k);
  return it != impl_->values.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : d;
}
float Store::GetFloat(const std::string& k, float d) const {
  auto it = impl_->values.find(k);
  return it != impl_->values.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second) : d;
}
std::string Store::GetString(const std::string& k, const std::string& d) const {
  auto it = impl_->values.find(k);
  return it != impl_->values.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second) : d;
}
// True for a value of any kind, so a getter may still return its default for a key that exists.
bool Store::HasKey(const std::string& k) const { return impl_->values.count(k) > 0; }
// Assignment replaces the old kind along with the value.
void Store::SetInt(const std::string& k, int v) { impl_->values[k] = v; }
void Store::SetFloat(const std::string& k, float v) { impl_->values[k] = v; }
void Store::SetString(const std::string& k, const std::string& v) { impl_->values[k] = v; }
void Store::DeleteKey(const std::string& k) { impl_->values.erase(k); }
void Store::DeleteAll() { impl_->values.clear(); }
const std::string& Store::path() const { return impl_->path; }
std::string Store::DefaultDirectory() { return ""; }
}  // namespace rv

#pragma once
// A component that writes "<name>.<hook>" into a shared journal for every hook it sees, for tests of
// the order the scene and the loop call the hooks in.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace rv::test {

class HookRecorder : public Component {
 public:
  HookRecorder(std::vector<std::string>& journal, std::string name)
      : journal_(journal), name_(std::move(name)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnGUI(GuiPass pass) override { Note(pass == GuiPass::Layout ? "GUI.Layout" : "GUI.Repaint"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  int setByCreator = 0;
  int seenAtStart = -1;

 private:
  void Note(const char* hook) {
    journal_.push_back(name_ + "." + hook);
    if (std::string(hook) == "Start") seenAtStart = setByCreator;
  }
  std::vector<std::string>& journal_;
  std::string name_;
};

inline size_t IndexOf(const std::vector<std::string>& journal, const std::string& entry) {
  for (size_t i = 0; i < journal.size(); ++i)
    if (journal[i] == entry) return i;
  return journal.size();
}

}  // namespace rv::test

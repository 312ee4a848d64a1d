// A component that writes every lifecycle call it receives into a shared journal.
#pragma once

#include "platform/scene/scene.h"

#include <string>
#include <vector>

namespace rl::testing {

using Journal = std::vector<std::string>;

class Probe : public Component {
 public:
  Probe(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  const std::string& label() const { return label_; }

 protected:
  void Note(const char* call) { journal_.push_back(label_ + "." + call); }

 private:
  Journal& journal_;
  std::string label_;
};

/// A probe that also notes its fixed steps (the frame's step count depends on the frame time).
class FixedProbe : public Probe {
 public:
  using Probe::Probe;
  void FixedUpdate() override { Note("FixedUpdate"); }
};

/// The journal lines that start with `label.`, in order.
inline Journal Of(const Journal& journal, const std::string& label) {
  Journal out;
  for (const auto& line : journal)
    if (line.rfind(label + ".", 0) == 0) out.push_back(line.substr(label.size() + 1));
  return out;
}

/// The journal lines that end with `.call`, in order (which objects got that call).
inline Journal Who(const Journal& journal, const std::string& call) {
  Journal out;
  const std::string suffix = "." + call;
  for (const auto& line : journal)
    if (line.size() > suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
      out.push_back(line.substr(0, line.size() - suffix.size()));
  return out;
}

}  // namespace rl::testing

#include "ControlsTab.h"

#include <cmath>
#include <string>

#include "garage/Garage.h"
#include "garage/GarageLook.h"
#include "garage/GarageWidgets.h"
#include "persistence/ControlsRecord.h"
#include "platform/core/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Text.h"
#include "ui/ScreenKit.h"

namespace rv::garage {

namespace {

using Kind = PadControl::Kind;

constexpr const char* kUnbound = "·";
constexpr const char* kWaitingMark = "…";

// Shares of the panel: the title and the defaults button on top, the column heads, the rows, and
// the message at the foot.
constexpr float kTopBottom = 0.9f;
constexpr float kTopTop = 0.99f;
constexpr float kHeadBottom = 0.845f;
constexpr float kRowsTop = 0.84f;
constexpr float kRowsBottom = 0.1f;
constexpr float kRowGap = 0.1f;  // of a row's height, between two rows' places
constexpr float kFootTop = 0.09f;
constexpr float kFootBottom = 0.01f;
constexpr float kLeft = 0.03f;
constexpr float kRight = 0.97f;
// Where the action names end and each place's column spans.
constexpr float kNameRight = 0.4f;
constexpr float kPlaceLeft[Binding::kSlots] = {0.42f, 0.6f, 0.78f};
constexpr float kPlaceWidth = 0.17f;
constexpr float kDefaultsLeft = 0.6f;

// The actions as the page names them, Russian and English.
struct ActionCaption {
  const char* ru;
  const char* en;
};
constexpr ActionCaption kActionCaptions[kActionCount] = {
    {"газ", "accelerate"},
    {"тормоз / назад", "brake / reverse"},
    {"руль влево", "steer left"},
    {"руль вправо", "steer right"},
    {"ручник", "handbrake"},
    {"передача вверх", "shift up"},
    {"передача вниз", "shift down"},
    {"вид камеры", "next camera"},
    {"пауза / назад", "pause / back"},
    {"наклон влево", "tilt left"},
    {"наклон вправо", "tilt right"},
};

const char* InLanguage(const ActionCaption& c, bool ru) { return ru ? c.ru : c.en; }

std::string PlaceName(Action action, int slot) {
  const char* places[Binding::kSlots] = {"key 1", "key 2", "pad"};
  return std::string("Bind ") + ActionName(action) + " " + places[slot];
}

std::string PlaceCaption(const Binding& b, int slot) {
  if (slot == Binding::kPadSlot) return b.pad.bound() ? PadControlName(b.pad) : kUnbound;
  return b.keys[slot] != Key::Unknown ? KeyName(b.keys[slot]) : kUnbound;
}

}  // namespace

void ControlsTab::Build(Scene& s, GameObject* canvas) {
  MakePanel(s, canvas, "ElementsControls");
  menuControls& m = ui;
  GameObject* p = root_;
  m.Title =
      Label(s, p, "Controls", Span(kLeft, kTopBottom, kDefaultsLeft, kTopTop), kAccent, TextAlign::Left);
  m.Defaults = PushButton(
      s, p, "ControlsDefaults", Span(kDefaultsLeft, kTopBottom, kRight, kTopTop), kButton,
      [this] { RestoreDefaults(); }, &m.DefaultsText);
  for (int slot = 0; slot < Binding::kSlots; ++slot)
    m.Headers[slot] =
        Label(s, p, "ControlsHead",
              Span(kPlaceLeft[slot], kHeadBottom, kPlaceLeft[slot] + kPlaceWidth, kTopBottom), kDimText);
  const float pitch = (kRowsTop - kRowsBottom) / kActionCount;
  for (int i = 0; i < kActionCount; ++i) {
    const float top = kRowsTop - pitch * static_cast<float>(i);
    const float bottom = top - pitch * (1.0f - kRowGap);
    menuControls::Row& row = m.Rows[i];
    row.name = Label(s, p, "ControlsAction", Span(kLeft, bottom, kNameRight, top), kWhite, TextAlign::Left);
    for (int slot = 0; slot < Binding::kSlots; ++slot) {
      const std::string name = PlaceName(ActionAt(i), slot);
      row.places[slot] = PushButton(
          s, p, name.c_str(), Span(kPlaceLeft[slot], bottom, kPlaceLeft[slot] + kPlaceWidth, top), kButton,
          [this, i, slot] { Wait(ActionAt(i), slot); }, &row.captions[slot]);
    }
  }
  m.Message =
      Label(s, p, "ControlsMessage", Span(kLeft, kFootBottom, kRight, kFootTop), kGold, TextAlign::Left);
}

void ControlsTab::Layout(const GarageLayout& l) {
  Width(Root(root_), l.controlsMenu);
  Font(ui.Title, l.tabTitle);
  for (Text* t : ui.Headers) Font(t, l.controlsTexts);
  for (const menuControls::Row& row : ui.Rows) {
    Font(row.name, l.controlsTexts);
    for (Text* t : row.captions) Font(t, l.controlsTexts);
  }
  Font(ui.DefaultsText, l.controlsTexts);
  Font(ui.Message, l.controlsTexts);
}

void ControlsTab::Caption(bool ru) {
  russian_ = ru;
  const Bilingual captions[] = {
      {ui.Title, "управление", "controls"},          {ui.Headers[0], "клавиша 1", "key 1"},
      {ui.Headers[1], "клавиша 2", "key 2"},         {ui.Headers[Binding::kPadSlot], "геймпад", "gamepad"},
      {ui.DefaultsText, "по умолчанию", "defaults"},
  };
  SetCaptions(captions, ru);
  for (int i = 0; i < kActionCount; ++i) SetText(ui.Rows[i].name, InLanguage(kActionCaptions[i], ru));
  if (!waiting()) SetText(ui.Message, "");
}

void ControlsTab::Opened() {
  StopWaiting();
  ShowBindings();
}

void ControlsTab::ShowBindings() {
  const Bindings& bindings = garage_.input().bindings();
  for (int i = 0; i < kActionCount; ++i)
    for (int slot = 0; slot < Binding::kSlots; ++slot)
      SetText(ui.Rows[i].captions[slot], PlaceCaption(bindings[ActionAt(i)], slot));
}

void ControlsTab::Wait(Action action, int slot) {
  ShowBindings();
  waitingAction_ = static_cast<int>(action);
  waitingSlot_ = slot;
  const Input& in = garage_.input();
  for (size_t k = 0; k < std::size(PadControl::kAllKinds); ++k)
    for (int i = 0; i < PadControl::CountOf(PadControl::kAllKinds[k]); ++i)
      rest_[k][i] = in.PadValue(PadControl::kAllKinds[k], i);
  SetText(ui.Rows[waitingAction_].captions[slot], kWaitingMark);
  const bool pad = slot == Binding::kPadSlot;
  SetText(ui.Message,
          russian_ ? (pad ? "нажмите кнопку или отклоните ось геймпада; Esc: отмена, Backspace: очистить"
                          : "нажмите клавишу; Esc: отмена, Backspace: очистить")
                   : (pad ? "press a gamepad button or push an axis; Esc cancels, Backspace clears"
                          : "press a key; Esc cancels, Backspace clears"));
}

void ControlsTab::StopWaiting() {
  if (!waiting()) return;
  waitingAction_ = -1;
  SetText(ui.Message, "");
  ShowBindings();
}

std::optional<PadControl> ControlsTab::MovedPadControl(const Input& in, Action action) const {
  for (size_t k = 0; k < std::size(PadControl::kAllKinds); ++k) {
    const Kind kind = PadControl::kAllKinds[k];
    for (int i = 0; i < PadControl::CountOf(kind); ++i) {
      const float rest = rest_[k][i];
      const float now = in.PadValue(kind, i);
      PadControl c{kind, i};
      if (!c.isAxis() && now >= Input::kButtonHeld && rest < Input::kButtonHeld) return c;
      if (c.isAxis() && std::fabs(now - rest) >= kCaptureTravel) {
        c.direction = now > rest ? 1 : -1;
        // The action keeps the share of travel its own default pad control counts from.
        c.threshold = Bindings::Defaults()[action].pad.threshold;
        return c;
      }
    }
  }
  return std::nullopt;
}

void ControlsTab::Frame(Input& in) {
  if (!waiting() || !open()) return;
  // While a place waits, the back key and the pad's Start are the page's, not the garage's.
  in.ConsumeBack();
  const Action action = ActionAt(waitingAction_);
  const int slot = waitingSlot_;
  const bool pad = slot == Binding::kPadSlot;
  Bindings changed = in.bindings();
  if (in.GetKeyDown(Key::Escape)) {
    StopWaiting();
  } else if (in.GetKeyDown(Key::Backspace)) {
    Take(in, changed,
         pad ? changed.BindPad(action, PadControl{}) : changed.BindKey(action, slot, Key::Unknown));
  } else if (pad) {
    if (const auto control = MovedPadControl(in, action))
      Take(in, changed, changed.BindPad(action, *control));
  } else {
    for (int k = static_cast<int>(Key::Unknown) + 1; k < static_cast<int>(Key::Count); ++k)
      if (in.GetKeyDown(static_cast<Key>(k))) {
        Take(in, changed, changed.BindKey(action, slot, static_cast<Key>(k)));
        break;
      }
  }
}

void ControlsTab::Take(Input& in, const Bindings& changed, std::optional<Action> refusedFor) {
  StopWaiting();
  if (refusedFor) {
    const char* name = InLanguage(kActionCaptions[static_cast<int>(*refusedFor)], russian_);
    SetText(ui.Message, russian_
                            ? std::string("нельзя: у действия «") + name + "» не останется ни одной кнопки"
                            : std::string("refused: \"") + name + "\" would be left with nothing bound");
    return;
  }
  in.SetBindings(changed);
  ControlsRecord::Write(garage_.store(), changed);
  ShowBindings();
}

void ControlsTab::RestoreDefaults() { Take(garage_.input(), Bindings::Defaults(), std::nullopt); }

}  // namespace rv::garage

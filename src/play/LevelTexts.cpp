#include "play/LevelTexts.h"

#include <cstdio>

#include "persistence/Keys.h"

namespace rv {

LevelTexts LoadLevelTexts(int lang) {
  if (lang == keys::kRussian)
    return LevelTexts{" км/ч",
                      "км",
                      "ПАУЗА",
                      "продолжить",
                      "настройки",
                      "гараж",
                      "управление",
                      {"стрелки", "наклон"},
                      "чувствительность",
                      "опции",
                      "поворотники",
                      "ручной тормоз",
                      "актив. камера",
                      "время 0-100",
                      "повороты трассы",
                      {"вкл", "выкл"},
                      "ок",
                      "ИГРА ОКОНЧЕНА",
                      "заработано: ",
                      "пройдено: ",
                      "назад",
                      "сначала",
                      "осталось: 1 мин ",
                      "осталось: ",
                      " сек",
                      "время вышло",
                      "собрано за проезд: ",
                      "пассажиры через ",
                      " м",
                      "призрак: ",
                      "мёртвая зона",
                      "калибровать"};
  if (lang == keys::kEnglish)
    return LevelTexts{" km/h",
                      "km",
                      "PAUSE",
                      "continue",
                      "settings",
                      "garage",
                      "control",
                      {"arrows", "tilt"},
                      "sensitivity",
                      "options",
                      "turn signals",
                      "handbrake",
                      "active camera",
                      "0-100 time",
                      "turns of the road",
                      {"on", "off"},
                      "ok",
                      "GAME OVER",
                      "earned: ",
                      "distance: ",
                      "back",
                      "anew",
                      "remaining: 1 min ",
                      "remaining: ",
                      " sec",
                      "time is up",
                      "fares collected: ",
                      "passengers in ",
                      " m",
                      "ghost: ",
                      "dead zone",
                      "calibrate"};
  return LevelTexts{};
}

std::string ShortFloat(float value) {
  constexpr int kSignificantDigits = 7;
  char text[32];
  std::snprintf(text, sizeof text, "%.*g", kSignificantDigits, static_cast<double>(value));
  return text;
}

}  // namespace rv

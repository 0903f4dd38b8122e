#include "play/ChartTexts.h"

#include "persistence/Keys.h"

namespace rv {

ChartTexts LoadChartTexts(int lang) {
  if (lang == keys::kRussian)
    return ChartTexts{"скорость, км/ч",
                      "газ",
                      "тормоз",
                      "обороты",
                      "передача",
                      "ABS",
                      "ПБС",
                      "ESP",
                      "впритирку",
                      "этот заезд",
                      "лучший заезд $",
                      "лучшего заезда на этом уровне ещё нет",
                      "сравнить с лучшим",
                      "скрыть лучший"};
  if (lang == keys::kEnglish)
    return ChartTexts{"speed, km/h",
                      "throttle",
                      "brake",
                      "rpm",
                      "gear",
                      "ABS",
                      "TC",
                      "ESP",
                      "near miss",
                      "this run",
                      "best run $",
                      "no best run of this level yet",
                      "compare with best",
                      "hide best"};
  return ChartTexts{};
}

}  // namespace rv

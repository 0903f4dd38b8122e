#include "garage/GarageTexts.h"

#include "persistence/Keys.h"

namespace rv {

namespace {

// Some Russian texts hold Latin letters that look Cyrillic ("Cкорость": a Latin C); they are kept
// as the game has always shown them.
const GarageTexts kRussian{
    "цена: ",
    "пробег машины: ",
    " км",
    "Масса: ",
    " кг",
    "Cкорость: ",
    " км/ч",
    "Разгон: ",
    " с",
    "купить",
    "выбрать",
    "выбран",
    "не хватает $",
    "",
    ' ',
    "нужно ",
    " XP",
    "сначала купите эту машину",
    "БОНУС",
    "выход",
    "вперед",
    "вы хотите выйти?",
    "да",
    "нет",
    "ПЛОТНОСТЬ ТРАФИКА",
    "нет",
    "слабая",
    "средняя",
    "высокая",
    "Лето",
    "Зима",
    " полосы",
    " полос",
    "Загрузка...",
    "назад",
    "призрак: вкл",
    "призрак: выкл",
    "дорога дня",
    "лучшее за день: $ ",
    "ПОЛЬЗОВАТЕЛЬСКОЕ СОГЛАШЕНИЕ",
    "Roadvane 2 - бесплатная игра для пользователей старше 13 лет, которая содержит рекламу.\n\n"
    "Принимая настоящее Соглашение, Вы подтверждаете, что:\n\n"
    "- Вы достигли 13-летнего возраста;\n\n"
    "- Вы согласны, что данное приложение может использовать Ваши персональные данные для показа рекламы "
    "на основе Ваших интересов, используя Cookies файлы и сервисы Google Play;\n\n"
    "- Приложение хранит данные только в памяти Вашего устройства.",
    "отказаться и закрыть",
    "принять соглашение",
};

const GarageTexts kEnglish{
    "price: ",
    "car mileage: ",
    " km",
    "Mass: ",
    " kg",
    "Speed: ",
    " km/h",
    "Acceleration: ",
    " s",
    "pay",
    "select",
    "selected",
    "$",
    " more",
    ',',
    "needs ",
    " XP",
    "buy this car first",
    "BONUS",
    "exit",
    "next",
    "do you want to exit?",
    "yes",
    "no",
    "TRAFFIC DENSITY",
    "no",
    "low",
    "medium",
    "high",
    "Summer",
    "Winter",
    " lanes",
    " lanes",
    "Loading...",
    "back",
    "ghost: on",
    "ghost: off",
    "today's road",
    "today's best: $ ",
    "USER AGREEMENT",
    "Roadvane 2 is a free game for users over 13 years old. It contains ads.\n\n"
    "By accepting this Agreement, you confirm that:\n\n"
    "- You are at least 13 years old;\n\n"
    "- You agree that this app may use your personal data to serve ads based on your interests using cookies "
    "(only outside of the EEA and UK) and Google Play services;\n\n"
    "- The app stores data only in your device's memory.",
    "refuse and close",
    "accept the agreement",
};

}  // namespace

const GarageTexts* GarageTextsFor(int lang) {
  if (lang == keys::kRussian) return &kRussian;
  if (lang == keys::kEnglish) return &kEnglish;
  // Code 0, a language not yet chosen, also ends here, so callers must test the result before
  // reading a field.
  return nullptr;
}

}  // namespace rv

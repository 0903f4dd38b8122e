#pragma once
// Every text of the garage screen in one language: the fragments the sheet joins with numbers and
// the captions of the widgets.
namespace rv {

struct GarageTexts {
  // Fragments.
  const char* Price;
  const char* mileageCaption;
  const char* km;
  const char* mass;
  const char* kg;
  const char* speed;
  const char* kmh;
  const char* acceleration;
  const char* sec;
  const char* Pay;
  const char* Select;
  const char* Selected;
  // What a purchase lacks: "$1,340 more" (the money short between these two, its thousands apart by
  // `thousands`), "needs 5 XP", and the car tabs' answer for a car not owned.
  const char* moneyShortBefore;
  const char* moneyShortAfter;
  char thousands;
  const char* xpShortBefore;
  const char* xpShortAfter;
  const char* buyCarFirst;
  // The main screen.
  const char* bonus;
  const char* back;
  const char* next;
  // The exit dialog.
  const char* exitQuestion;
  const char* yes;
  const char* no;
  // The level choice.
  const char* traffic;
  const char* trafficNo;
  const char* trafficLow;
  const char* trafficMedium;
  const char* trafficHigh;
  const char* summer;
  const char* winter;
  const char* lanesFew;   // after a count of two to four lanes
  const char* lanesMany;  // after more
  const char* loading;
  const char* choiceBack;  // the way back from the level and bonus choice
  const char* ghostOn;     // the level is raced against its best run's ghost
  const char* ghostOff;
  const char* todaysRoad;  // the day's road, the same for every player on that date
  const char* todaysBest;  // before the day's best money
  // The user agreement.
  const char* agreeTitle;
  const char* agreeText;
  const char* refuse;
  const char* accept;
};

// The texts for language code `lang` (1 Russian, 2 English); null for any other value, which leaves
// the scene's own texts.
const GarageTexts* GarageTextsFor(int lang);

}  // namespace rv

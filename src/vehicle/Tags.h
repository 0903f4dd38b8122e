#pragma once
// Every tag the game gives its objects, in one place: components of different folders find each
// other's objects by them, and templates carry them. The camera the renderer looks for has its tag
// beside the camera (kMainCameraTag in platform/render/Camera.h), since the engine looks it up.
namespace rv {

inline constexpr const char* kPlayerTag = "Player";          // the player car
inline constexpr const char* kSunTag = "Sun";                // the level's directional light
inline constexpr const char* kTrafficTag = "traffic";        // every traffic car
inline constexpr const char* kRoadGeneratorTag = "Generic";  // the road generator's object
inline constexpr const char* kPassengerTag = "Passanger";    // people waiting by the road
inline constexpr const char* kGarageTag = "Gar";             // the car on display in the garage
inline constexpr const char* kAudioTag = "audio";            // the object that plays the music

// Road pieces, one tag per kind.
inline constexpr const char* kRoadStraightTag = "Road0";
inline constexpr const char* kRoadTurnRightTag = "Road+30";
inline constexpr const char* kRoadTurnLeftTag = "Road-30";
inline constexpr const char* kRoadUpTag = "RoadUp";
inline constexpr const char* kRoadDownTag = "RoadDown";

}  // namespace rv

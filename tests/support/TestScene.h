#pragma once
// The index under which test fixtures register the scene a test builds, clear of the game's own.
namespace rv::test {

inline constexpr int kTestSceneIndex = 100;

}  // namespace rv::test

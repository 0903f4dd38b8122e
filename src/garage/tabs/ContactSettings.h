#pragma once
// Where the info tab's links lead: the contact e-mail address and the maker's social-network page,
// settings of the build.
namespace rv::garage {

inline constexpr const char* kApplicationName = "Roadvane 2";
inline constexpr const char* kContactMail = "roadvane.game@gmail.com";
inline constexpr const char* kSocialPage = "https://vk.com/roadvane";
inline constexpr const char* kSocialPageCaption = "vk.com/roadvane";

}  // namespace rv::garage

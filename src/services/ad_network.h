#pragma once
// The ad network slots a sequence can hold; the value is what a sequence stores. Values without a
// network (1, 6, 7, EMPTY) show nothing and count as shown.
namespace sl {

enum class AdNetwork : int {
    EMPTY = -1,
    ADMOBINTERSTITIAL = 0,
    VENDORADS = 2,
    FACEBOOKINTERSTITIAL = 3,
    ADMOBREWARDEDVIDEO = 4,
    VENDORADSREWARDEDVIDEO = 5,
    FACEBOOKREWARDEDVIDEO = 7,
};

}  // namespace sl

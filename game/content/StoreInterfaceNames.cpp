/*
 * Lists the names the store screen uses for its rectangles, fonts and colours.
 */
#include "game/content/InterfaceContent.h"

namespace game {

const std::vector<std::string> kStoreRectNames = {
    "StoreTitle",     "StoreCloseButton", "StoreList",     "StoreCard",      "StoreCardPicture",
    "StoreCardIndex", "StoreCardNew",     "StoreCardName", "StoreCardPrice", "StoreCardButton",
};

// Each of these is also a rectangle name in the list above, so a rename has to be made in both.
const std::vector<std::string> kStoreFontNames = {
    "StoreTitle",
    "StoreCardIndex",
    "StoreCardName",
    "StoreCardPrice",
};

const std::vector<std::string> kStoreColorNames = {
    "StoreCard",
    "StoreSelect",
    "StoreDisabled",
};

}  // namespace game

#pragma once

#include <string>

namespace game {

// Writes a whole number by a custom numeric format: '0' and '#' are digit places ('0' always
// shows a digit), a ',' between them groups thousands, anything before or after the digit
// places is written as it stands. "$#,0" gives $1,234,567; "0000" gives 0042.
std::string FormatMoney(long long value, const std::string& format);

}  // namespace game

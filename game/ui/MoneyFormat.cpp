/*
 * Splits the format once into prefix, digit places and suffix, taking all from the first to the
 * last '0' or '#' as the places. The digits are built lowest first, padded with zeros, grouped and
 * then reversed.
 */
#include "game/ui/MoneyFormat.h"

#include <algorithm>

namespace game {

std::string FormatMoney(long long value, const std::string& format) {
    const size_t first = format.find_first_of("0#");
    // Without a digit place the format comes back unchanged and the value is not shown.
    if (first == std::string::npos) return format;
    const size_t last = format.find_last_of("0#");
    const std::string prefix = format.substr(0, first);
    const std::string suffix = format.substr(last + 1);
    const std::string places = format.substr(first, last - first + 1);
    const bool grouped = places.find(',') != std::string::npos;
    // Zeros from the first '0' to the end are the digits always shown.
    const size_t firstZero = places.find('0');
    size_t minimumDigits = 0;
    if (firstZero != std::string::npos) {
        // In "$#,0" the places are "#,0" and the count is 1, so zero gives "$0"; with "#" it stays
        // 0 and zero gives no digit.
        minimumDigits = static_cast<size_t>(
            std::count_if(places.begin() + static_cast<long>(firstZero), places.end(),
                          [](char c) { return c == '0' || c == '#'; }));
    }

    const bool negative = value < 0;
    // Negating as unsigned also works for the lowest long long, whose magnitude has no signed
    // counterpart.
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
    std::string digits;
    while (magnitude > 0) {
        digits.push_back(static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    }
    while (digits.size() < minimumDigits)
        digits.push_back('0');

    std::string body;
    for (size_t i = 0; i < digits.size(); ++i) {
        // Counting from the low end, 1234567 becomes "765,432,1" before the reversal.
        if (grouped && i > 0 && i % 3 == 0) body.push_back(',');
        body.push_back(digits[i]);
    }
    std::reverse(body.begin(), body.end());
    // The sign goes before the prefix: -5 with "$#,0" gives "-$5".
    return (negative && !body.empty() ? "-" : "") + prefix + body + suffix;
}

}  // namespace game

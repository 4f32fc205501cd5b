#pragma once
#include <optional>
#include <string>

namespace sl {

// A local calendar date-time, to the second.
struct DateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    auto operator<=>(const DateTime&) const = default;
    // Local midnight at the start of the given day, or nothing when it is not a real date.
    static std::optional<DateTime> midnight(int year, int month, int day);
    // "YYYY-MM-DD HH:MM:SS"
    static std::optional<DateTime> parse(const std::string& text);
    std::string str() const;
    // Seconds since 0001-01-01 00:00:00 (proleptic Gregorian), for adding elapsed time.
    long long totalSeconds() const;
    static DateTime fromTotalSeconds(long long seconds);
    DateTime plusSeconds(long long seconds) const { return fromTotalSeconds(totalSeconds() + seconds); }
    static DateTime minValue() { return {}; }
};

bool isValidDate(int year, int month, int day);

}  // namespace sl

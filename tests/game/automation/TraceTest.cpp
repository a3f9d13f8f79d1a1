#include "game/automation/Trace.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// Every line's time is the frame's clock as a double in its shortest round-trip form: at 159
// frames of 1/60 s, 2.65, not the float clock widened (2.6500000953674316) beside an exact 2.5.
TEST(TraceTest, EveryTimeIsTheFramesClockInDouble) {
    engine::Time time;
    std::ostringstream out;
    game::Trace trace(out, time);
    for (const int frames : {150, 9}) {
        for (int i = 0; i < frames; ++i)
            time.BeginFrame(1.0 / 60.0);
        trace.Vibrate(20);
    }
    std::istringstream lines(out.str());
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_NE(line.find("\"time\":2.5,"), std::string::npos) << line;
    ASSERT_TRUE(std::getline(lines, line));
    const std::string expected = nlohmann::json(time.timeAsDouble()).dump();
    EXPECT_NE(line.find("\"time\":" + expected + ","), std::string::npos) << line;
    EXPECT_EQ(nlohmann::json::parse(line)["time"].get<double>(), time.timeAsDouble());
    EXPECT_EQ(expected.size(), 4u) << "2.65 in its shortest form: " << expected;
}

}  // namespace

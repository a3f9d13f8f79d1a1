/*
 * Checks how a sequence lays tweens, gaps and callbacks on one timeline and how it plays, loops
 * and ends them. Each test builds its sequence first and then advances the manager by chosen
 * steps, because a started sequence takes no more items. Results are read from plain floats that
 * the tweens write to, and from a journal of strings that callbacks append to, which shows both
 * the order and the number of calls. Most items are linear, so expected values can be worked out
 * from the elapsed time alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

class SequenceTest : public ::testing::Test {
protected:
    Time time;
    Random random{3};
    // Must stay below time and random: members are initialised in declaration order, and the
    // manager is constructed from both.
    TweenManager tweens{time, random};
    std::vector<std::string> journal;

    // Feeds the same dt as both of Update's time arguments. The frame count matters: Step(1) is
    // one large update, while Step(0.1f, 10) is ten small ones.
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            tweens.Update(dt, dt);
    }
    Tween Linear(float& value, float to, float duration) {
        // The accessors copy this pointer, not the value, so the caller's float has to outlive the
        // tween.
        float* p = &value;
        return tweens.To([p] { return *p; }, [p](float v) { *p = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
    TweenCallback Note(std::string text) {
        // The text is copied into the callback, so it stays valid after Note returns; the journal
        // is reached through the fixture.
        return [this, text] { journal.push_back(text); };
    }
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceItemsOnTheTimeline) {
    float a = 0, b = 0, c = 0, d = 0;
    Sequence s = tweens.NewSequence();
    s.Append(Linear(a, 1, 1))            // 0 – 1
        .Join(Linear(b, 1, 2))           // 0 – 2, with the last appended
        .AppendInterval(0.5f)            // nothing until 2.5
        .Append(Linear(c, 1, 1))         // 2.5 – 3.5
        .Insert(0.5f, Linear(d, 1, 1));  // 0.5 – 1.5
    // The latest end decides the length: b ends at 2, the gap runs to 2.5 and c to 3.5, while d
    // ends at 1.5 and adds nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 3.5f);
    // At 0.75, b is 0.75 / 2 = 0.375 through and d has run for 0.75 - 0.5 = 0.25.
    Step(0.75f);
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_FLOAT_EQ(b, 0.375f);
    EXPECT_FLOAT_EQ(d, 0.25f);
    EXPECT_EQ(c, 0);
    Step(2.25f);  // at 3.0
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(d, 1);
    EXPECT_FLOAT_EQ(c, 0.5f);
}

TEST_F(SequenceTest, JoinFollowsTheLastInsertAndPrependPushesEverythingBack) {
    float a = 0, b = 0, c = 0;
    Sequence s = tweens.NewSequence();
    s.Insert(1, Linear(a, 1, 1)).Join(Linear(b, 1, 1)).Prepend(Linear(c, 1, 2));
    // Join puts b beside a at 1 – 2. Prepending 2 s moves both to 3 – 4, so the total is 4 and at
    // 3.5 both are halfway.
    EXPECT_FLOAT_EQ(s.Duration(), 4);
    Step(1);
    EXPECT_FLOAT_EQ(c, 0.5f);
    EXPECT_EQ(a, 0);
    Step(2.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(SequenceTest, CallbacksFireOnceInTimelineOrderEvenWhenOneStepPassesThemAll) {
    Sequence s = tweens.NewSequence();
    s.AppendCallback(Note("start"))
        .AppendInterval(1)
        .AppendCallback(Note("one"))
        .InsertCallback(0.5f, Note("half"))
        .AppendInterval(1)
        .AppendCallback(Note("end"))
        .OnComplete(Note("complete"));
    // One step covers the whole 2 s timeline. "half" was added after "one" but sits at 0.5, so it
    // has to come out first; the extra step below would expose a repeated call.
    Step(5);
    Step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "half", "one", "end", "complete"}));
}

TEST_F(SequenceTest, LaterItemsStartFromWhereEarlierOnesLeftTheValue) {
    // The caption pop: scale up, settle, hold, shrink, all on one value.
    float scale = 0;
    Sequence s = tweens.NewSequence();
    s.Append(Linear(scale, 1.2f, 0.2f))
        .Append(Linear(scale, 1, 0.1f))
        .Append(Linear(scale, 1, 0.7f))
        .Append(Linear(scale, 0, 0.2f));
    Step(0.1f);
    EXPECT_FLOAT_EQ(scale, 0.6f);
    // Reaches 0.25, halfway through the settle that starts from 1.2 and not from 0, hence 1.1.
    Step(0.15f);
    EXPECT_NEAR(scale, 1.1f, 1e-5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(scale, 1);
    // Reaches 1.1, halfway through the shrink that occupies 1.0 – 1.2.
    Step(0.35f);
    EXPECT_NEAR(scale, 0.5f, 1e-5f);
    Step(0.1f);
    EXPECT_EQ(scale, 0);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ItemsBelongToTheirSequence) {
    float a = 0, b = 0;
    Tween item = Linear(a, 1, 1);
    Sequence s = tweens.NewSequence();
    s.Append(item);
    EXPECT_EQ(tweens.ActiveCount(), 1) << "only the sequence runs on its own";
    // While the sequence owns the item, its own handle can't end or pause it: the next step still
    // moves a to 0.5.
    item.Kill();
    item.Pause();
    item.Complete();
    EXPECT_TRUE(item.IsActive());
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);

    Sequence other = tweens.NewSequence();
    other.Append(item);  // already taken
    EXPECT_FLOAT_EQ(other.Duration(), 0);
    s.Append(Linear(b, 1, 1));  // the sequence has started: no more items
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    // Ends the sequence at 1.0 and, in the same update, takes the refused tween of b from 0 to
    // 0.5.
    Step(0.5f);
    EXPECT_FALSE(item.IsActive());
    EXPECT_FLOAT_EQ(b, 0.5f) << "a tween left out runs on its own";
}

TEST_F(SequenceTest, AStartedTweenCannotJoinASequence) {
    float a = 0;
    Tween running = Linear(a, 1, 1);
    Step(0.25f);
    Sequence s = tweens.NewSequence();
    s.Append(running);
    EXPECT_FLOAT_EQ(s.Duration(), 0);
    // The refused tween goes on undisturbed: 0.25 + 0.25 = 0.5.
    Step(0.25f);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, ItemCallbacksRunAndKillingTheSequenceKillsItsItems) {
    float a = 0, b = 0;
    Tween first = Linear(a, 1, 1).OnComplete(Note("a done")).OnKill(Note("a killed"));
    Tween second = Linear(b, 1, 1).OnComplete(Note("b done")).OnKill(Note("b killed"));
    Sequence s = tweens.NewSequence();
    s.Append(first).Append(second).OnComplete(Note("sequence done"));
    // At 1.5 the first item is over and the second is halfway. The kill therefore yields "b
    // killed" without "b done", and no "sequence done".
    Step(1.5f);
    s.Kill();
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    Step(1);
    EXPECT_FLOAT_EQ(b, 0.5f) << "stops where it is";
    EXPECT_EQ(journal, (std::vector<std::string>{"a done", "a killed", "b killed"}));
}

TEST_F(SequenceTest, CompleteRunsWhatIsLeftAndEndsEveryItem) {
    float a = 0, b = 0;
    Sequence s = tweens.NewSequence();
    s.Append(Linear(a, 1, 1)).AppendCallback(Note("between")).Append(Linear(b, 2, 1));
    s.OnComplete(Note("done"));
    Step(0.5f);
    // From 0.5 the rest is played out in order: a reaches its end, the callback between the items
    // still runs, then b ends and "done" follows.
    s.Complete();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"between", "done"}));
}

TEST_F(SequenceTest, ACallbackThatKillsItsSequenceStopsTheRest) {
    float a = 0;
    Sequence s = tweens.NewSequence();
    // The handle is captured by reference, so s has to stay alive while the sequence can run. The
    // kill comes in the middle of an update that would otherwise pass every later item.
    s.AppendCallback([&] { s.Kill(); })
        .AppendCallback(Note("never"))
        .Append(Linear(a, 1, 1))
        .OnComplete(Note("never either"));
    Step(2);
    Step(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(a, 0);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, InfiniteYoyoBobsAndTurnsLikeTheBoosterIdle) {
    float height = 0.5f, angle = 0;
    Sequence s = tweens.NewSequence();
    s.Append(Linear(height, 1.5f, 1)).Join(Linear(angle, 350, 1)).SetLoops(-1, LoopType::Yoyo);
    Step(0.5f);
    EXPECT_FLOAT_EQ(height, 1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(height, 1.5f);
    EXPECT_FLOAT_EQ(angle, 350);
    // Now at 1.25, which is 0.25 into the backward loop: 1.5 - 0.25 = 1.25.
    Step(0.25f);
    EXPECT_FLOAT_EQ(height, 1.25f) << "plays back from where it ended";
    Step(0.75f);
    EXPECT_FLOAT_EQ(height, 0.5f);
    EXPECT_FLOAT_EQ(angle, 0);
    // A thousand small steps make about a hundred loops. Rounding adds up over them, so only the
    // range is checked.
    Step(0.1f, 1000);
    EXPECT_TRUE(s.IsActive());
    EXPECT_GE(height, 0.5f);
    EXPECT_LE(height, 1.5f);
}

TEST_F(SequenceTest, RestartLoopsReplayItemsAndCallbacks) {
    float a = 0;
    Sequence s = tweens.NewSequence();
    s.AppendCallback(Note("start")).Append(Linear(a, 1, 1).OnComplete(Note("a")));
    s.SetLoops(3).OnComplete(Note("done"));
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    // At 1.5, halfway through the second loop; a must restart from 0, not from the 1 that the
    // first loop left.
    Step(1);
    EXPECT_FLOAT_EQ(a, 0.5f) << "second loop, from the start value again";
    // A single update crosses the rest of the second loop and all of the third, yet each loop's
    // callbacks are still due, with "done" once at the end.
    Step(10);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"start", "a", "start", "a", "start", "a", "done"}));
}

TEST_F(SequenceTest, YoyoRunsCallbacksOnTheWayBackToo) {
    Sequence s = tweens.NewSequence();
    s.AppendInterval(1).InsertCallback(0.25f, Note("quarter")).SetLoops(2, LoopType::Yoyo);
    // The steps reach 0.5, 1.5 and 2.5. The callback is passed going forward at 0.25 and again
    // going back at 1.75, so the middle step adds nothing.
    Step(0.5f);
    Step(1);
    Step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"quarter", "quarter"}));
}

TEST_F(SequenceTest, EaseOfASequenceWarpsItsWholeTimeline) {
    float a = 0;
    Sequence s = tweens.NewSequence();
    s.Append(Linear(a, 1, 1)).SetEase(Ease::InQuad);
    // InQuad turns half the time into 0.5 * 0.5 = 0.25 of the timeline, and the linear item shows
    // that position directly.
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.25f);

    // Flash with its default shape is a plain ramp, as the coin flight uses it.
    float b = 0;
    Sequence flight = tweens.NewSequence();
    flight.Append(Linear(b, 1, 0.2f)).Append(Linear(b, 2, 0.6f)).SetEase(Ease::Flash);
    // The timeline lasts 0.8 s. At 0.5 the second item is (0.5 - 0.2) / 0.6 = half done, so b lies
    // midway between 1 and 2.
    Step(0.5f);
    EXPECT_FLOAT_EQ(b, 1.5f);
}

TEST_F(SequenceTest, AnEasedSequenceStillReachesItsEnd) {
    for (Ease ease : {Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InCubic, Ease::OutBounce,
                      Ease::InElastic, Ease::OutBack}) {
        SCOPED_TRACE(static_cast<int>(ease));
        journal.clear();
        float a = 0;
        Sequence s = tweens.NewSequence();
        s.Append(Linear(a, 0.3f, 1).OnComplete(Note("item"))).AppendCallback(Note("end"));
        s.SetEase(ease);
        // Eleven steps add up to 1.1 s, so rounding can't leave the one-second sequence short of
        // its end. Eases such as OutBack and OutBounce don't rise steadily, yet each callback may
        // appear only once.
        Step(0.1f, 11);
        EXPECT_EQ(a, 0.3f);
        EXPECT_EQ(journal, (std::vector<std::string>{"item", "end"}));
    }
}

TEST_F(SequenceTest, NestedSequencesAndDelayedItems) {
    float a = 0, b = 0;
    Sequence inner = tweens.NewSequence();
    inner.Append(Linear(a, 1, 1)).AppendCallback(Note("inner end"));
    Sequence outer = tweens.NewSequence();
    outer.Append(inner).Append(Linear(b, 1, 1).SetDelay(0.5f));
    // The delay counts as part of the item: 1 + 0.5 + 1 = 2.5. At 1.75 b has been moving for 0.25,
    // since its delay ended at 1.5.
    EXPECT_FLOAT_EQ(outer.Duration(), 2.5f);
    Step(1.75f);
    EXPECT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0.25f);
    EXPECT_EQ(journal, (std::vector<std::string>{"inner end"}));
}

TEST_F(SequenceTest, KillByTargetFindsSequencesHoldingTheTarget) {
    int body = 0;
    float a = 0;
    Sequence s = tweens.NewSequence();
    s.Append(Linear(a, 1, 1).SetTarget(&body));
    // Only the item carries the target, but the match ends the whole sequence and counts as one.
    EXPECT_EQ(tweens.Kill(&body), 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, EmptyAndCallbackOnlySequencesEndOnTheirFirstUpdate) {
    Sequence empty = tweens.NewSequence();
    empty.OnComplete(Note("empty"));
    Sequence calls = tweens.NewSequence();
    calls.AppendCallback(Note("call"));
    // Even a step of zero time ends both, in the order in which they were created.
    Step(0);
    EXPECT_EQ(journal, (std::vector<std::string>{"empty", "call"}));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
}  // namespace engine

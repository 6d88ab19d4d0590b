/*
 * Tests the older popup base through a subclass that counts its show hooks: one popup with a body
 * is followed from Show to its delayed destruction, another closes itself inside its own begin
 * hook.
 */
#include <stdexcept>
#include <string>

#include "engine/core/Handle.h"
#include "framework/popups/BasePopup.h"
#include "framework/popups/PopupFixture.h"

namespace fwtest {

/// An older-style popup that records its show hooks.
class RewardPopup : public framework::common::BasePopup<RewardPopup> {
public:
    int begins = 0, completes = 0;
    bool closeInBegin = false;

protected:
    void PopupShowBegin() override {
        ++begins;
        if (closeInBegin) Close();
    }
    void PopupShowComplete() override { ++completes; }
};

}  // namespace fwtest

namespace {

using engine::GameObject;
using fwtest::RewardPopup;
using PopupTest = popuptest::PopupTest;

TEST_F(PopupTest, BasePopupScalesItsBodyInAndOutOnRealTime) {
    // Game time stands still at scale 0, so the body can reach full size only if it is scaled on
    // real time.
    engine.time().SetTimeScale(0.0f);
    RewardPopup* popup = RewardPopup::INSTANCE();
    ASSERT_NE(popup, nullptr);
    // popup dangles once its object is destroyed, so the checks after closing go through this
    // handle.
    engine::Handle<GameObject> object = &popup->gameObject();
    popup->body = &GameObject::Create("Body", &popup->gameObject());

    popup->Show({{"gems", 20}, {"title", std::string("Night 3")}});
    EXPECT_EQ(popup->GetData("gems", 0), 20);
    EXPECT_EQ(popup->GetData<std::string>("title", ""), "Night 3");
    EXPECT_EQ(popup->GetData("missing", 7), 7);
    EXPECT_EQ(popup->GetData("title", 7), 7) << "a value of another type gives the default";
    EXPECT_EQ(popup->begins, 1);
    EXPECT_EQ(popup->completes, 0);
    Run(0.3);
    EXPECT_EQ(popup->completes, 1);
    EXPECT_FLOAT_EQ(popup->body->transform().localScale().x, 1.0f);

    // A repeated key is refused with an exception; neither value silently wins.
    EXPECT_THROW(popup->Show({{"gems", 1}, {"gems", 2}}), std::invalid_argument);

    popup->Close();
    Run(0.1);
    EXPECT_TRUE(object);
    // Five more frames bring the total to 0.2 s, by which time the shrinking must be over.
    Run(0.1);
    EXPECT_FALSE(object) << "destroyed once the body has shrunk";
}

TEST_F(PopupTest, BasePopupThatClosesWhileBeginningShowsNothingMore) {
    RewardPopup* popup = RewardPopup::INSTANCE();
    popup->closeInBegin = true;  // no body: closing destroys it at once
    popup->Show({});
    // Show must notice, after its begin hook returns, that the popup was closed, and skip the
    // completion hook.
    EXPECT_EQ(popup->completes, 0);
    EXPECT_TRUE(popup->gameObject().isDestroying());
}

}  // namespace

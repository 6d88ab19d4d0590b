/*
 * Checks the confirm dialog and two button components. The dialog is answered by yes, no or the
 * back key, and its callback is expected only after the closing has run. The button that opens a
 * popup is driven through its click event, while the web address filter is called directly and
 * needs no engine.
 */
#include <optional>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/popups/PopupFixture.h"
#include "framework/popups/UIButtonOpenPopup.h"
#include "framework/popups/UIButtonOpenURL.h"
#include "framework/popups/UIPopupConfirm.h"
#include "framework/popups/UIPopupTransitionFade.h"

namespace {

using engine::GameObject;
using engine::Handle;
using framework::UIPopupConfirm;
using framework::UIPopupHelper;
using PopupTest = popuptest::PopupTest;

// The fields are wired while the template is built, so the texts and buttons already exist when
// CreateConfirm fills in the strings.
framework::Prefab ConfirmTemplate() {
    return framework::Prefab("Confirm", [](GameObject* parent) -> GameObject& {
        auto& root = GameObject::Create("Confirm", parent);
        auto& popup = root.AddComponent<UIPopupConfirm>();
        root.AddComponent<framework::UIPopupTransitionFade>();  // 0.2 s of opening
        popup._txtHeader = &GameObject::Create("Header", &root).AddComponent<engine::Text>();
        popup._txtContent = &GameObject::Create("Content", &root).AddComponent<engine::Text>();
        popup._btnYes = &GameObject::Create("Yes", &root).AddComponent<engine::Button>();
        popup._btnNo = &GameObject::Create("No", &root).AddComponent<engine::Button>();
        return root;
    });
}

TEST_F(PopupTest, ConfirmReportsTheAnswerOnceClosed) {
    struct Case {
        const char* how;
        std::optional<bool> expected;
    };
    // The back key has to report the same answer as the no button.
    for (const Case& c : {Case{"yes", true}, Case{"no", false}, Case{"back", false}}) {
        // Empty means that the callback has not run yet, which a plain bool could not tell from a
        // no.
        std::optional<bool> answer;
        Handle<UIPopupConfirm> popup = UIPopupHelper::CreateConfirm(
            ConfirmTemplate(), "标题", "内容", [&](bool ok) { answer = ok; });
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->_txtHeader->text(), "标题");
        EXPECT_EQ(popup->_txtContent->text(), "内容");
        if (std::string_view(c.how) == "yes")
            popup->_btnYes->onClick.Invoke();  // during the opening: ignored
        // Ten frames cover the 0.2 s of opening. The answer must still be empty afterwards, in the
        // yes case too, where a click came too early.
        Run(0.2);
        EXPECT_FALSE(answer) << c.how;
        if (std::string_view(c.how) == "yes") popup->_btnYes->onClick.Invoke();
        if (std::string_view(c.how) == "no") popup->_btnNo->onClick.Invoke();
        if (std::string_view(c.how) == "back") input().PushKeyPress(engine::kBackKey);
        // Leaves time for the closing to finish, since the dialog must be gone and the answer
        // delivered by the checks below.
        Run(0.3);
        EXPECT_FALSE(popup) << c.how;
        EXPECT_EQ(answer, c.expected) << c.how;
    }
}

TEST_F(PopupTest, OpenPopupButtonSpawnsAndReports) {
    auto& canvas = *engine.Find("Canvas");
    auto& buttonObject = engine::UIFactory::CreateButton(canvas, "BtnGift", "Gift", {0, 0},
                                                         {200, 80}, engine::Color::White());
    auto& opener = buttonObject.AddComponent<framework::UIButtonOpenPopup>();
    opener._popup = popuptest::PopupTemplate("DailyGift");
    framework::UIPopupBehaviour* spawned = nullptr;
    // The event fires within the click itself, so spawned can be checked without stepping a frame.
    opener.eventSpawnPopup = [&](framework::UIPopupBehaviour* p) { spawned = p; };
    buttonObject.GetComponent<engine::Button>()->onClick.Invoke();
    ASSERT_NE(spawned, nullptr);
    // The popup lands beside the button under the canvas, not under the button that opened it.
    EXPECT_EQ(spawned->gameObject().Path(), "Canvas/DailyGift");
}

TEST(UIButtonOpenURLTest, OnlyPlainWebAddressesAreOpened) {
    EXPECT_TRUE(framework::UIButtonOpenURL::IsOpenableURL("https://example.com/privacy"));
    EXPECT_TRUE(framework::UIButtonOpenURL::IsOpenableURL("http://example.com"));
    // A scheme other than http or https is refused. The last two addresses have a good scheme but
    // contain a space or a line break, which is enough to refuse them.
    EXPECT_FALSE(framework::UIButtonOpenURL::IsOpenableURL("file:///etc/passwd"));
    EXPECT_FALSE(framework::UIButtonOpenURL::IsOpenableURL("javascript:alert(1)"));
    EXPECT_FALSE(framework::UIButtonOpenURL::IsOpenableURL("https://a.com/ x"));
    EXPECT_FALSE(framework::UIButtonOpenURL::IsOpenableURL("https://a.com/\n"));
}

}  // namespace

/*
 * Checks that a tap on a link inside a label sends an address over a shared event channel. The
 * fixture lays out a label with two links, adds the component and records in heard what the
 * channel delivers. A test finds a screen point on a link from the label's layout, taps there and
 * compares the record in order.
 */
#include "frame/screen/text_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/core/so_manager.h"
#include "platform/ui/text_label.h"
#include "tests/platform/ui/ui_fixture.h"

namespace {

class TextLinkTest : public testsupport::UiFixture {
 protected:
  TextLinkTest() {
    label = Element<plat::TextLabel>("legal", root, {0, 0}, {0, 0}, {0, 0}, {600, 100}, {0, 0});
    label->text = "<link=\"https://a.example\">terms</link> and <link=\"https://b.example\">privacy</link>";
    link = label->GetObject().AddComponent<TextLink>();
    channel = SOManager::Channel<StringGameEvent>("OnAskParentalControlForUrl");
    // The handler is registered under this fixture and a name, the same pair the destructor needs
    // to remove it.
    if (channel) channel->AddHandler(this, "heard", [this](const std::string& url) { heard.push_back(url); });
    rt.Step(0.02);
  }
  ~TextLinkTest() override {
    // The handler captures this, so it must go before the fixture does; the channel is shared and
    // may live longer.
    if (channel) channel->RemoveHandler(this, "heard");
  }

  // The screen point at the middle of the link's first rectangle.
  plat::Vector2 PointOn(const std::string& id) {
    // Link rectangles are relative to this corner of the label, so adding it turns a rectangle's
    // centre into a screen point.
    const plat::Vector3 corner = label->Rect().WorldCorners()[0];
    for (const plat::LinkRegion& region : label->Layout().links) {
      if (region.id == id && !region.rects.empty()) {
        const plat::Vector2 c = region.rects.front().Center();
        return {corner.x + c.x, corner.y + c.y};
      }
    }
    ADD_FAILURE() << "no link " << id;
    return {};
  }
  void Tap(plat::Vector2 at) {
    plat::PointerEvent event;
    event.position = at;
    // The component is called directly, without passing through the pointer hit test.
    link->OnPointerClick(event);
  }

  plat::TextLabel* label = nullptr;
  TextLink* link = nullptr;
  std::shared_ptr<StringGameEvent> channel;
  std::vector<std::string> heard;
};

TEST_F(TextLinkTest, EachTapSendsTheAddressOfTheLinkTapped) {
  ASSERT_NE(channel, nullptr);
  Tap({590, 95});  // beside the text: no link
  EXPECT_TRUE(heard.empty());
  Tap(PointOn("https://b.example"));
  Tap(PointOn("https://a.example"));
  Tap(PointOn("https://b.example"));
  EXPECT_EQ(heard, (std::vector<std::string>{"https://b.example", "https://a.example", "https://b.example"}));
  EXPECT_TRUE(link->_url.empty()) << "a tap authors nothing";
}

TEST_F(TextLinkTest, AnAuthoredAddressIsSentForAnyLink) {
  ASSERT_NE(channel, nullptr);
  // The tap still has to land on a link, but the authored address replaces the link's own.
  link->_url = "https://studio.example";
  Tap(PointOn("https://a.example"));
  EXPECT_EQ(heard, (std::vector<std::string>{"https://studio.example"}));
}

}  // namespace

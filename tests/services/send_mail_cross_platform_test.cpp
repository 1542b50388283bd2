// The support mail's address: every byte outside the unreserved ones escaped, a space as %20.

#include "services/send_mail_cross_platform.h"

#include <gtest/gtest.h>

TEST(SendMailCrossPlatformTest, EscapesTheSubjectAndTheBody) {
  EXPECT_EQ(SendMailCrossPlatform::BuildMailTo("a@b.c", "Support request", "é & ?"),
            "mailto:a@b.c?subject=Support%20request&body=%C3%A9%20%26%20%3F");
  EXPECT_EQ(SendMailCrossPlatform::BuildMailTo("a@b.c", "", ""), "mailto:a@b.c?subject=&body=");
}

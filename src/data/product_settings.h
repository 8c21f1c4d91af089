// What a publisher sets before shipping. Changing a password makes existing files unreadable.
#pragma once

#include <string_view>

struct ProductSettings {
  static constexpr std::string_view kVersion = "0.1.0";

  static constexpr std::string_view kSavePassword =
      "Hq2vLm81TzpR4wNe7cKdTr5XbnQ2uVw8LkYe0PfZ3mGh6AsJc1DoRt4EyNq9";
  static constexpr std::string_view kRankingPassword = "Zelkorn";

  // For the AES text cipher. The IV has 16 characters.
  static constexpr std::string_view kCipherPassPhrase = "gulls-count-the-masts-at-dawn";
  static constexpr std::string_view kCipherSalt = "t7Kq2mWx9d";
  static constexpr std::string_view kCipherIv = "R4nd8Lw2Zc6Hy1Pv";

  // The advertising network's application keys.
  static constexpr std::string_view kAndroidAdvertisingKey = "0a1b2c3d4";
  static constexpr std::string_view kIosAdvertisingKey = "5e6f7a8b9";

  // Asked in turn at launch; the Date header of the first answer anchors the game clock.
  static constexpr std::string_view kTimeServers[] = {"http://example.com/", "http://example.org/"};

  // The reminder five minutes after the player quits.
  static constexpr std::string_view kQuitReminderTitle = "Olvie liked";
  static constexpr std::string_view kQuitReminderBody = "Your Photo 5m ago";

  static constexpr std::string_view kSupportAddress = "support@example.com";
  static constexpr std::string_view kPrivacyPage = "https://example.com/harborfold/privacy";
};
